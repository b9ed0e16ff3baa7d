#pragma once
// The "Quotes" page: the quote manager grid, Delete, Copy, Faxed and the status labels.

#include <QWidget>

#include "ui/PrMain.h"

class QTableWidget;
class QLabel;
class QPushButton;

namespace lumenta {

class QuotesPageView : public QWidget {
    Q_OBJECT
public:
    QuotesPageView(TMainForm& logic, QWidget* parent = nullptr);
    void refresh();
    QTableWidget* grid() const { return grid_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutColumns();
    TMainForm& logic_;
    QTableWidget* grid_;
    QPushButton* delete_;
    QPushButton* copy_;
    QPushButton* faxed_;
    QLabel* roomCount_;
    QLabel* transmitted_;
    QLabel* faxedLabel_;
    bool refreshing_ = false;
};

}  // namespace lumenta
