#pragma once
// The "Cabinets" page: the room navigator, the catalog tree or the search list (colour marked),
// the description with the price in the room, the grid of the room's parts and the buttons that
// edit it. It draws TCabinetsPage and forwards every event to it; the Modify, custom-size and
// add-on windows open from one hook each.

#include <QWidget>

#include "ui/PrMainCabinets.h"

class QTreeWidget;
class QTreeWidgetItem;
class QListWidget;
class QLineEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QTableWidget;
class QStackedWidget;

namespace lumenta {

class TCatalogMods;
class TCL;
class Clock;
struct Session;

// What the page's windows need besides the page's rules.
struct CabinetPageDeps {
    TCabinetsPage& page;
    TQuote& quote;
    TCatalogPricing& pricing;
    TCatalogMods& mods;
    UserPort& port;
    // The cabinet list import: its log entries under the session's dealer, its report's time.
    TCL& clientLog;
    Session& session;
    Clock& clock;
};

class CabinetPageView : public QWidget {
    Q_OBJECT
public:
    CabinetPageView(CabinetPageDeps deps, QWidget* parent = nullptr);
    // Shows the rules' state of the current room; `legend` is the lead-time legend's text.
    // `replacement`: the quote is a replacement order, so its reasons are shown and entered here.
    void refresh(const std::string& legend, bool replacement = false);

    QTreeWidget* tree() const { return tree_; }
    QListWidget* searchList() const { return list_; }
    QLineEdit* searchBox() const { return search_; }
    QCheckBox* searchCheck() const { return findCheck_; }
    QTableWidget* grid() const { return grid_; }
    QComboBox* roomNavigator() const { return rooms_; }
    QLineEdit* description() const { return desc_; }
    QPushButton* replacementButton() const { return erd_; }
    QLineEdit* replacementReason() const { return ponc_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    // The windows of other parts of the program, one hook each.
    void openModifyCabinet();
    void openCustomSize(bool modify);
    void openAddOns();
    void openReplacementData();

private:
    QPushButton* button(const char* text, const char* name, const char* tip);
    void buildTree();
    void loadSearchList();
    std::string highlightedPart() const;
    void showDescription();
    // Append or insert the highlighted item with every check; Enter in the tree takes the
    // quick path.
    void add(bool append);
    void quickAdd();
    void afterAdd(const CabinetAddResult& r);
    void toggleSide(const char* field);
    void moveToRoom();
    // The grid's import menu items: a design program's list into the room, then its report.
    void importList(bool twentyTwenty);
    void layoutColumns();
    void partChanged();

    CabinetPageDeps d_;
    TCabinetsPage& logic_;
    QComboBox* rooms_;
    QLineEdit* styleName_;
    QLabel* legend_;
    QCheckBox* findCheck_;
    QLabel* searchLabel_;
    QLineEdit* search_;
    QStackedWidget* catalogStack_;
    QTreeWidget* tree_;
    QListWidget* list_;
    QPushButton* append_;
    QPushButton* insert_;
    QLineEdit* desc_;
    QTableWidget* grid_;
    QToolButton* qtyUp_;
    QToolButton* qtyDown_;
    QPushButton* finish_;
    QPushButton* hinge_;
    QPushButton* blind_;
    QPushButton* modify_;
    QPushButton* delete_;
    QPushButton* addOns_;
    QPushButton* up_;
    QPushButton* down_;
    QPushButton* move_;
    QPushButton* mcdd_;
    QPushButton* mcc_;
    QLabel* dimensions_;
    QPushButton* erd_;
    QLabel* poncLabel_;
    QLineEdit* ponc_;
    bool replacement_ = false;
    bool refreshing_ = false;
    bool treeBuilt_ = false;
};

}  // namespace lumenta
