#pragma once
// The "Rooms" page: the quote's rooms with Add, Change Room Name and Delete, the parameter grid
// of the current room with the choice list of the picked parameter (a choice the rules block
// is listed grey, with its reason), the duo-tone box and the style picture. It draws
// TRoomsPage and forwards every event to it.

#include <QWidget>

#include "ui/PrMainRooms.h"

class QTableWidget;
class QListWidget;
class QComboBox;
class QPushButton;
class QCheckBox;
class QLabel;
class QScrollArea;

namespace lumenta {

class RoomPageView : public QWidget {
    Q_OBJECT
public:
    // Items of the parameter grid carry the parameter code, items of the choice list the
    // choice abbreviation, under this role.
    static constexpr int kCodeRole = Qt::UserRole + 1;
    RoomPageView(TRoomsPage& logic, UserPort& port, QWidget* parent = nullptr);
    // Shows the rules' state of the current room.
    void refresh();
    QTableWidget* roomGrid() const { return rooms_; }
    QTableWidget* parmGrid() const { return parms_; }
    QListWidget* choiceList() const { return choices_; }
    QComboBox* roomBox() const { return roomBox_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int currentParmNo() const;
    // The parameter row was picked (Enter, double click): an automatic choice is taken,
    // otherwise its choice list is shown and takes the focus.
    void parmPicked();
    void choicePicked();
    void showChoices(int parmNo);
    void hideChoices();
    void updateRoomButtons();
    void showPicture();

    TRoomsPage& logic_;
    UserPort& port_;
    QTableWidget* rooms_;
    QComboBox* roomBox_;
    QPushButton* addRoom_;
    QPushButton* changeRoom_;
    QPushButton* deleteRoom_;
    QLabel* roomPanel_;
    QTableWidget* parms_;
    QWidget* choicePanel_;
    QLabel* choiceTitle_;
    QListWidget* choices_;
    QLabel* choiceReason_;
    QCheckBox* duoTone_;
    QScrollArea* pictureArea_;
    QLabel* picture_;
    QLabel* imageShown_;
    QLabel* disclaimer_;
    int choiceParm_ = 0;
    bool refreshing_ = false;
};

}  // namespace lumenta
