/*
 * Implements the Cabinets page as a widget over TCabinetsPage: the constructor builds the room
 * bar, the catalog tree or search list, the parts grid and its buttons, and connects every signal
 * to a call on logic_ wrapped in guardedAction. Each action that can alter the quote emits
 * changed(). refresh() reads the logic's rooms, outline, rows and part controls back into the
 * widgets, and it is also what first builds the tree. Catalog items carry their part name under
 * kPartRole, which the colour delegate, highlightedPart() and the add paths all read. The
 * refreshing_ flag keeps the grid's row handler quiet while refresh() rebuilds rows, and keys on
 * the tree, list, search box and grid go through eventFilter().
 */
#include "ui/widgets/CabinetPageView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "catalog/PrModsDialog.h"
#include "core/Session.h"
#include "pricing/PrAddOns.h"
#include "quote/PrQuote.h"
#include "ui/CabinetListImport.h"
#include "ui/DlgDimensions.h"
#include "ui/DlgReplace.h"
#include "ui/widgets/AddOnsDialog.h"
#include "ui/widgets/DimensionDialog.h"
#include "ui/widgets/DocumentOutput.h"
#include "ui/widgets/ModifyCabinetDialog.h"
#include "ui/widgets/ReplaceDialog.h"

namespace lumenta {

namespace {

// Items with an empty value here, such as outline headings and the root, are not parts: they get
// no colour and cannot be added.
constexpr int kPartRole = Qt::UserRole + 1;  // the part name of a tree or list item

// The foreground and background of one mark, shared by the delegate and the grid's Part Name cell.
struct Colours {
    QColor text, background;
};

// Fills c and returns true for Green, Yellow and Red; for Plain it returns false and leaves c
// untouched, so callers keep their default colours.
bool markColours(CabinetMark mark, Colours& c) {
    switch (mark) {
        case CabinetMark::Green:
            c = {Qt::white, QColor(0, 128, 0)};
            return true;
        case CabinetMark::Yellow:
            c = {Qt::black, Qt::yellow};
            return true;
        case CabinetMark::Red:
            c = {Qt::red, Qt::white};
            return true;
        case CabinetMark::Plain:
            break;
    }
    return false;
}

// Draws the parts of the tree and the search list in their colours, asked when drawn.
class MarkDelegate : public QStyledItemDelegate {
public:
    // Holds a reference to the page, so it asks for the current mark each time an item is painted
    // rather than storing colours in the items.
    MarkDelegate(TCabinetsPage& page, QObject* parent) : QStyledItemDelegate(parent), page_(page) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(o, index);
        const QString part = index.data(kPartRole).toString();
        // Headings have no part name and are drawn with default colours.
        if (part.isEmpty()) return;
        CabinetMark mark = CabinetMark::Plain;
        // Drawing shows no message: a part that cannot be asked about is drawn plainly, and
        // a click on it shows what is wrong.
        try {
            mark = page_.fCabinetMark(part.toStdString());
        } catch (const std::exception&) {
            mark = CabinetMark::Plain;
        }
        Colours c;
        if (!markColours(mark, c)) return;
        o->backgroundBrush = c.background;
        o->palette.setColor(QPalette::Text, c.text);
        // When the mark's text is white, selected text takes the mark's background instead, so a
        // selected Green part shows green text rather than white; Yellow and Red keep black and
        // red.
        o->palette.setColor(QPalette::HighlightedText, c.text == Qt::white ? c.background : c.text);
    }

private:
    TCabinetsPage& page_;
};

// Recursively copies the outline under parent; the root's children are level 1, so only nodes
// three levels below the root are tagged as parts in kPartRole.
void addOutline(QTreeWidgetItem* parent, const CatalogTreeNode& node, int level) {
    for (const CatalogTreeNode& child : node.children) {
        auto* it = new QTreeWidgetItem(parent, {QString::fromStdString(child.text)});
        // Only these items react to double-click and Enter by adding; headings above them only
        // expand or collapse.
        if (level == 3) it->setData(0, kPartRole, QString::fromStdString(child.text));
        addOutline(it, child, level + 1);
    }
}

// One grid column's header and its share of the grid's width; layoutColumns() scales the shares so
// they fill the viewport.
struct GridColumn {
    const char* title;
    double share;  // of the grid's width
};
// The shares add up to 0.893 (0.063+0.063+0.319+0.118+0.127+0.118+0.085), which is the divisor in
// layoutColumns().
const GridColumn kGridColumns[] = {{"No.", 0.063},        {"Qty", 0.063},     {"Part Name", 0.319},
                                   {"FinishSide", 0.118}, {"HngSide", 0.127}, {"BlnSide", 0.118},
                                   {"Mods", 0.085}};
// Indices into kGridColumns for the three side columns; refresh() and the key handling test them
// through sideFieldOfColumn().
constexpr int kFinishCol = 3, kHingeCol = 4, kBlindCol = 5;

// Maps a grid column to the side field name handed to pQuoteToggleSide. It returns nullptr for
// columns without a side, so callers use the result both as a test and as the name.
const char* sideFieldOfColumn(int col) {
    switch (col) {
        case kFinishCol:
            return "FinishSType";
        case kHingeCol:
            return "HingeSType";
        case kBlindCol:
            return "BlindSType";
        default:
            return nullptr;
    }
}

}  // namespace

CabinetPageView::CabinetPageView(CabinetPageDeps deps, QWidget* parent)
    : QWidget(parent), d_(deps), logic_(deps.page) {
    setObjectName("CabinetsPage");
    auto* lay = new QVBoxLayout(this);

    // The room and its style.
    auto* top = new QHBoxLayout;
    auto* roomLabel = new QLabel("&Room:", this);
    rooms_ = new QComboBox(this);
    rooms_->setObjectName("RoomNavigator");
    // The navigator grows to fit the longest room text that refresh() adds.
    rooms_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    roomLabel->setBuddy(rooms_);
    auto* styleLabel = new QLabel("Door Style:", this);
    styleName_ = new QLineEdit(this);
    styleName_->setObjectName("txtStyleName");
    styleName_->setReadOnly(true);
    // Read-only display that Tab skips, like desc_ and ponc_.
    styleName_->setFocusPolicy(Qt::NoFocus);
    top->addWidget(roomLabel);
    top->addWidget(rooms_);
    top->addSpacing(12);
    top->addWidget(styleLabel);
    top->addWidget(styleName_, 1);
    lay->addLayout(top);
    legend_ = new QLabel(this);
    legend_->setObjectName("lblExtLeadTime");
    // Its text and visibility are set in refresh() from the legend argument and
    // extLeadTimeVisible().
    legend_->setStyleSheet("background: yellow; color: black; padding: 2px;");
    legend_->setWordWrap(true);
    lay->addWidget(legend_);

    auto* body = new QHBoxLayout;
    // The catalog: tree, or the search list in its place.
    auto* left = new QVBoxLayout;
    findCheck_ = new QCheckBox("Find &Cabinet", this);
    findCheck_->setObjectName("chkSearch");
    left->addWidget(findCheck_);
    auto* searchRow = new QHBoxLayout;
    searchLabel_ = new QLabel("Enter Cabinet here  =>", this);
    searchLabel_->setObjectName("lblSearch");
    search_ = new QLineEdit(this);
    search_->setObjectName("txtSearch");
    searchLabel_->setBuddy(search_);
    searchRow->addWidget(searchLabel_);
    searchRow->addWidget(search_, 1);
    left->addLayout(searchRow);
    // Page 0 is the tree and page 1 is the search list; the find check box switches between them.
    catalogStack_ = new QStackedWidget(this);
    tree_ = new QTreeWidget(catalogStack_);
    tree_->setObjectName("CatalogOutline");
    tree_->setHeaderHidden(true);
    tree_->setIndentation(18);
    tree_->setToolTip("Right Click for additional options.");
    // The delegate is parented to its view, so the view deletes it.
    tree_->setItemDelegate(new MarkDelegate(logic_, tree_));
    // The custom menus are built in the catalogMenu lambda below.
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_ = new QListWidget(catalogStack_);
    list_->setObjectName("lstSearch");
    list_->setItemDelegate(new MarkDelegate(logic_, list_));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    catalogStack_->addWidget(tree_);
    catalogStack_->addWidget(list_);
    left->addWidget(catalogStack_, 1);
    auto* addRow = new QHBoxLayout;
    append_ = button("Appe&nd", "btnAppend", "Add the highlighted item after the room's last part");
    insert_ = button("&Insert", "btnInsert", "Add the highlighted item before the current part");
    addRow->addWidget(append_);
    addRow->addWidget(insert_);
    left->addLayout(addRow);
    body->addLayout(left, 2);

    // The room's parts and what edits them.
    auto* right = new QVBoxLayout;
    desc_ = new QLineEdit(this);
    desc_->setObjectName("txtDesc");
    desc_->setReadOnly(true);
    desc_->setPlaceholderText("Description and price of the highlighted cabinet in this room");
    desc_->setFocusPolicy(Qt::NoFocus);
    right->addWidget(desc_);
    grid_ = new QTableWidget(this);
    grid_->setObjectName("CabinetGrid");
    grid_->setColumnCount(static_cast<int>(std::size(kGridColumns)));
    QStringList titles;
    for (const GridColumn& c : kGridColumns)
        titles << c.title;
    grid_->setHorizontalHeaderLabels(titles);
    // Nothing is edited in place: quantities, sides and modifications change only through the
    // buttons and the keys handled in eventFilter().
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setVisible(false);
    // With this off, Tab leaves the grid for the next widget instead of walking its cells.
    grid_->setTabKeyNavigation(false);
    grid_->setWordWrap(false);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->setStyleSheet("QTableWidget:focus { border: 2px solid palette(highlight); }");
    grid_->setToolTip(
        "Space: change the side of the column; Q: quantity; +/-: quantity by one; Del: delete; "
        "Enter: modify; Ctrl+Up/Down: move the part");
    right->addWidget(grid_, 1);

    auto* buttons = new QGridLayout;
    qtyUp_ = new QToolButton(this);
    qtyUp_->setObjectName("CabQtyBtnUp");
    qtyUp_->setText("+");
    qtyDown_ = new QToolButton(this);
    qtyDown_->setObjectName("CabQtyBtnDown");
    qtyDown_->setText("-");
    for (QToolButton* b : {qtyUp_, qtyDown_})
        b->setToolTip("Increase/Decrease the Quantity.");
    auto* qty = new QHBoxLayout;
    qty->addWidget(new QLabel("Qty", this));
    qty->addWidget(qtyUp_);
    qty->addWidget(qtyDown_);
    buttons->addLayout(qty, 0, 0);
    // Alt+F and Alt+H belong to the File and Help menus (a clash would silence both): the finish
    // side goes by Space in its grid column, the hinge side also by Alt+G.
    finish_ = button("FinishSide", "FinSideBtn", "Choose a Finish Side.");
    hinge_ = button("Hin&geSide", "HingeSideBtn", "Choose a Hinge Side.");
    blind_ = button("&BlindSide", "BlindSideBtn", "Choose a Blind Side.");
    modify_ = button("&Modify", "CabModifyBtn", "Modifications of the current part");
    delete_ = button("&Delete", "CabDelBtn", "Delete the current part");
    addOns_ = button("&Add Ons", "btnAddOns", "Add-ons of the quote");
    up_ = button("Up", "btnMovePartUp", "Move Part");
    down_ = button("Down", "btnMovePartDown", "Move Part");
    move_ = button("Mov&e to Room...", "btnMoveToRoom", "Move Cabinet to a Different Room");
    mcdd_ = button("M.C.D.D.", "btnModifyCustomOrderedDoors", "Modify Custom Dimension Doors, etc");
    mcc_ = button("M.C.C.", "btnModifyCustomCabinet", " Modify Custom Cabinet");
    // Row and column of each button in the button grid; the quantity row sits at (0, 0).
    const std::pair<QWidget*, std::pair<int, int>> places[] = {
        {finish_, {0, 1}}, {hinge_, {0, 2}},  {blind_, {0, 3}}, {modify_, {1, 0}},
        {delete_, {1, 1}}, {addOns_, {1, 2}}, {move_, {1, 3}},  {up_, {2, 0}},
        {down_, {2, 1}},   {mcdd_, {2, 2}},   {mcc_, {2, 3}}};
    for (const auto& [w, at] : places)
        buttons->addWidget(w, at.first, at.second);
    right->addLayout(buttons);
    dimensions_ = new QLabel(this);
    dimensions_->setObjectName("lblDimensions");
    right->addWidget(dimensions_);
    // A replacement order's reason of the current part, entered with "E.R.D."
    auto* replacement = new QHBoxLayout;
    erd_ = button("E.R.D.", "btnERD", "Enter Replacement Data (Ctrl+R)");
    erd_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    poncLabel_ = new QLabel("Replacement Reason", this);
    poncLabel_->setObjectName("lblPONC");
    ponc_ = new QLineEdit(this);
    ponc_->setObjectName("dbcPONC");
    ponc_->setReadOnly(true);
    ponc_->setFocusPolicy(Qt::NoFocus);
    replacement->addWidget(erd_);
    replacement->addWidget(poncLabel_);
    replacement->addWidget(ponc_, 1);
    right->addLayout(replacement);
    // The replacement row starts hidden; partChanged() shows it only when refresh() was told the
    // quote is a replacement order.
    for (QWidget* w : std::initializer_list<QWidget*>{erd_, poncLabel_, ponc_})
        w->hide();
    body->addLayout(right, 3);
    lay->addLayout(body, 1);

    mcc_->setEnabled(false);  // the custom cabinet designer is not part of this program

    // Tab runs from the room navigator through the catalog and its buttons to the grid, skipping
    // the read-only fields.
    setTabOrder(rooms_, findCheck_);
    setTabOrder(findCheck_, search_);
    setTabOrder(search_, tree_);
    setTabOrder(tree_, list_);
    setTabOrder(list_, append_);
    setTabOrder(append_, insert_);
    setTabOrder(insert_, grid_);

    UserPort& port = d_.port;
    // activated fires only on a user's choice, so refilling the combo in refresh() does not
    // navigate. The item data is the roomId stored when the combo is filled.
    connect(rooms_, &QComboBox::activated, this, guardedAction(port, [this](int index) {
                logic_.RoomNavigatorClick(rooms_->itemData(index).toInt());
                emit changed();
            }));
    connect(findCheck_, &QCheckBox::toggled, this, guardedAction(port, [this](bool on) {
                // The busy state lasts for the whole switch, including a search list reload.
                BusyScope busy(d_.port);
                // The old description and search text are cleared on both turns, so neither
                // outlives the view it came from.
                desc_->clear();
                search_->clear();
                // The list is filled before it is shown, so it starts with its first match
                // current.
                if (on) loadSearchList();
                catalogStack_->setCurrentWidget(on ? static_cast<QWidget*>(list_) : tree_);
                searchLabel_->setVisible(on);
                search_->setVisible(on);
                if (on)
                    search_->setFocus();
                else
                    tree_->setFocus();
            }));
    connect(search_, &QLineEdit::textEdited, this,
            guardedAction(port, [this](const QString&) { loadSearchList(); }));
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            guardedAction(port, [this](QTreeWidgetItem*, QTreeWidgetItem*) { showDescription(); }));
    connect(list_, &QListWidget::currentItemChanged, this,
            guardedAction(port, [this](QListWidgetItem*, QListWidgetItem*) { showDescription(); }));
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            guardedAction(port, [this](QTreeWidgetItem* it, int) {
                // Double-clicking a heading does nothing here; its expansion is left to the tree.
                if (!it->data(0, kPartRole).toString().isEmpty()) add(true);
            }));
    // Every search list item carries a part name, so a double-click always tries to append.
    connect(list_, &QListWidget::itemDoubleClicked, this,
            guardedAction(port, [this](QListWidgetItem*) { add(true); }));
    connect(append_, &QPushButton::clicked, this, guardedAction(port, [this] { add(true); }));
    connect(insert_, &QPushButton::clicked, this, guardedAction(port, [this] { add(false); }));
    auto catalogMenu = [this](QWidget* view, const QPoint& at, bool tree) {
        QMenu menu(this);
        QAction* a = menu.addAction(tree ? "&Append Part" : "Append");
        QAction* i = menu.addAction(tree ? "&Insert Part" : "Insert");
        // Both actions are disabled when nothing addable is highlighted, for example when the root
        // or a heading is current.
        const bool onPart = !highlightedPart().empty();
        a->setEnabled(onPart);
        i->setEnabled(onPart);
        QAction* chosen = menu.exec(view->mapToGlobal(at));
        if (chosen == a) add(true);
        if (chosen == i) add(false);
    };
    connect(tree_, &QWidget::customContextMenuRequested, this,
            guardedAction(
                port, [this, catalogMenu](const QPoint& at) { catalogMenu(tree_->viewport(), at, true); }));
    connect(list_, &QWidget::customContextMenuRequested, this,
            guardedAction(
                port, [this, catalogMenu](const QPoint& at) { catalogMenu(list_->viewport(), at, false); }));
    connect(grid_, &QWidget::customContextMenuRequested, this, guardedAction(port, [this](const QPoint& at) {
                QMenu menu(this);
                QAction* m = menu.addAction("Move Cabinet to a Different Room");
                menu.addSeparator();
                QAction* csv = menu.addAction("Import Cabinets/Parts from CSV...");
                menu.addAction("Import Cabinets/Parts from 20-20 CSV...");  // offered, does nothing
                QAction* tsv = menu.addAction("Import Cabinets/Parts from 20-20 Tab Delimited...");
                QAction* chosen = menu.exec(grid_->viewport()->mapToGlobal(at));
                if (chosen == m) moveToRoom();
                // The CSV item imports the CabVis format (false) and the tab-delimited item the
                // TwentyTwenty format (true).
                if (chosen == csv || chosen == tsv) importList(chosen == tsv);
            }));
    connect(grid_, &QTableWidget::currentCellChanged, this,
            guardedAction(port, [this](int row, int, int, int) {
                // During refresh() the grid's current cell moves while its rows are rebuilt, so
                // the handler is skipped there and refresh() calls partChanged() itself. A
                // negative row or a missing item means there is no part row to select.
                if (refreshing_ || row < 0 || !grid_->item(row, 0)) return;
                // Every cell of a row holds the part id under Qt::UserRole; column 0 is read here.
                logic_.CabinetGridCellClick(grid_->item(row, 0)->data(Qt::UserRole).toInt());
                partChanged();
            }));
    connect(grid_, &QTableWidget::cellDoubleClicked, this, guardedAction(port, [this](int, int col) {
                // Double-clicking a side column toggles that side; other columns do nothing.
                if (const char* field = sideFieldOfColumn(col)) toggleSide(field);
            }));
    connect(qtyUp_, &QToolButton::clicked, this, guardedAction(port, [this] {
                logic_.CabQtyBtnClick(+1);
                emit changed();
            }));
    connect(qtyDown_, &QToolButton::clicked, this, guardedAction(port, [this] {
                logic_.CabQtyBtnClick(-1);
                emit changed();
            }));
    connect(finish_, &QPushButton::clicked, this, guardedAction(port, [this] { toggleSide("FinishSType"); }));
    connect(hinge_, &QPushButton::clicked, this, guardedAction(port, [this] { toggleSide("HingeSType"); }));
    connect(blind_, &QPushButton::clicked, this, guardedAction(port, [this] { toggleSide("BlindSType"); }));
    connect(delete_, &QPushButton::clicked, this, guardedAction(port, [this] {
                logic_.CabDelBtnClick();
                emit changed();
                // Focus goes back to the grid so the keyboard can continue on the next part.
                grid_->setFocus();
            }));
    connect(up_, &QPushButton::clicked, this, guardedAction(port, [this] {
                logic_.btnMovePartUpClick();
                emit changed();
            }));
    connect(down_, &QPushButton::clicked, this, guardedAction(port, [this] {
                logic_.btnMovePartDownClick();
                emit changed();
            }));
    connect(move_, &QPushButton::clicked, this, guardedAction(port, [this] { moveToRoom(); }));
    connect(modify_, &QPushButton::clicked, this, guardedAction(port, [this] { openModifyCabinet(); }));
    connect(mcdd_, &QPushButton::clicked, this, guardedAction(port, [this] {
                // The custom-size window opens in modify mode only when the logic approves; after
                // an add it opens in the other mode through afterAdd().
                if (logic_.btnModifyCustomOrderedDoorsClick()) openCustomSize(true);
            }));
    connect(addOns_, &QPushButton::clicked, this, guardedAction(port, [this] { openAddOns(); }));
    connect(erd_, &QPushButton::clicked, this, guardedAction(port, [this] { openReplacementData(); }));
    // One filter serves all four widgets; eventFilter() tells them apart by the watched object.
    tree_->installEventFilter(this);
    list_->installEventFilter(this);
    search_->installEventFilter(this);
    grid_->installEventFilter(this);
    // They stay hidden until the find check box is turned on, matching its unchecked start.
    searchLabel_->hide();
    search_->hide();
}

// Creates a push button parented to the page with the given text, object name and tool tip; an &
// in the text gives its Alt shortcut.
QPushButton* CabinetPageView::button(const char* text, const char* name, const char* tip) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
}

// The tree is built here and not in the constructor, so refresh() must run before the catalog
// shows anything.
void CabinetPageView::refresh(const std::string& legend, bool replacement) {
    // Holds off the grid's currentCellChanged handler until the end of this method.
    refreshing_ = true;
    replacement_ = replacement;
    // Read once before anything else, so the tree is rebuilt only when the logic reports a room
    // change, or on the first call.
    const bool rebuild = logic_.fRoomChanged();
    {
        // Keeps clearing and refilling from emitting the combo's index signals; the entry whose
        // roomId matches the quote's current room becomes current.
        const QSignalBlocker block(rooms_);
        rooms_->clear();
        for (const RoomEntry& e : logic_.rooms()) {
            rooms_->addItem(QString::fromStdString(e.text()), e.roomId);
            if (e.roomId == d_.quote.fGetRoomIdInteger()) rooms_->setCurrentIndex(rooms_->count() - 1);
        }
    }
    styleName_->setText(QString::fromStdString(logic_.pUpdatetxtStyleName()));
    legend_->setText(QString::fromStdString(legend));
    legend_->setVisible(logic_.extLeadTimeVisible());
    if (rebuild || !treeBuilt_) {
        buildTree();
        // The search results are reloaded for the new tree only when the search view is the one
        // showing.
        if (findCheck_->isChecked()) loadSearchList();
    }
    // The marks follow the room: the views are drawn again.
    tree_->viewport()->update();
    list_->viewport()->update();

    const int current = logic_.currentPartId();
    const auto rows = logic_.rows();
    // setRowCount trims or extends the rows, and setItem below replaces each cell, with the table
    // deleting the item it replaces.
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const CabinetRow& p = rows[static_cast<std::size_t>(r)];
        const std::string texts[] = {std::to_string(p.partId),
                                     std::to_string(p.qty),
                                     p.partName,
                                     p.finishSide,
                                     p.hingeSide,
                                     p.blindSide,
                                     std::to_string(p.modCount)};
        for (int c = 0; c < static_cast<int>(std::size(texts)); ++c) {
            auto* it = new QTableWidgetItem(QString::fromStdString(texts[c]));
            it->setData(Qt::UserRole, p.partId);
            Colours colours;
            // Only the Part Name column takes the mark's colours; the side columns can be
            // overridden just below.
            if (c == 2 && markColours(p.mark, colours)) {
                it->setForeground(colours.text);
                it->setBackground(colours.background);
            }
            // A side that still needs a decision stands out.
            if (sideFieldOfColumn(c) && texts[c] == "Choose") {
                it->setForeground(Qt::white);
                it->setBackground(Qt::red);
            }
            if (c != 2) it->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, c, it);
        }
        // Reselects the logic's current part and keeps the grid's column, using column 0 when
        // there was none (-1).
        if (p.partId == current) grid_->setCurrentCell(r, std::max(grid_->currentColumn(), 0));
    }
    layoutColumns();
    // Called directly because the cell handler was skipped while refreshing_ was set.
    partChanged();
    refreshing_ = false;
}

// Applies the logic's controls for the current part: the edit buttons follow hasParts, and the
// dimension label and M.C.D.D. share one visibility flag.
void CabinetPageView::partChanged() {
    const CabinetPartControls c = logic_.dbPartTypeChange();
    for (QWidget* w : std::initializer_list<QWidget*>{qtyUp_, qtyDown_, finish_, hinge_, blind_, modify_,
                                                      delete_, up_, down_, move_})
        w->setEnabled(c.hasParts);
    dimensions_->setText(QString::fromStdString(c.dimensions));
    dimensions_->setVisible(c.dimensionsVisible);
    mcdd_->setVisible(c.dimensionsVisible);
    mcc_->setVisible(c.customCabinetVisible);
    for (QWidget* w : std::initializer_list<QWidget*>{erd_, poncLabel_, ponc_})
        w->setVisible(replacement_);
    // The reason is read from the quote only for a replacement order with parts; otherwise the
    // field is emptied.
    ponc_->setText(replacement_ && c.hasParts ? QString::fromStdString(d_.quote.fGetPONC()) : QString());
}

// The root is expanded and made current; it carries no part name, so Append and Insert do nothing
// until a part is highlighted.
void CabinetPageView::buildTree() {
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_);
    const CatalogTreeNode outline = logic_.outline();
    root->setText(0, QString::fromStdString(outline.text));
    addOutline(root, outline, 1);
    root->setExpanded(true);
    tree_->setCurrentItem(root);
    treeBuilt_ = true;
}

// The search text is trimmed before it goes to the logic. Each result's text doubles as its part
// name, and making the first row current fires currentItemChanged, which shows its description.
void CabinetPageView::loadSearchList() {
    const QString text = search_->text();
    list_->clear();
    for (const std::string& n : logic_.searchList(text.trimmed().toStdString())) {
        auto* it = new QListWidgetItem(QString::fromStdString(n), list_);
        it->setData(kPartRole, it->text());
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
}

// Reads from whichever view the find check box shows; it returns an empty string when nothing is
// current or the current tree item is not a part.
std::string CabinetPageView::highlightedPart() const {
    if (findCheck_->isChecked()) {
        QListWidgetItem* it = list_->currentItem();
        return it ? it->data(kPartRole).toString().toStdString() : std::string();
    }
    QTreeWidgetItem* it = tree_->currentItem();
    return it ? it->data(0, kPartRole).toString().toStdString() : std::string();
}

void CabinetPageView::showDescription() {
    desc_->clear();
    const std::string part = highlightedPart();
    if (!part.empty()) desc_->setText(QString::fromStdString(logic_.pShowCabinetDesc(part)));
    // Puts the cursor at the start so a long description shows its beginning.
    desc_->setCursorPosition(0);
}

void CabinetPageView::add(bool append) {
    const std::string part = highlightedPart();
    // Nothing is highlighted or a heading is current: nothing is added and no dialog opens.
    if (part.empty()) return;
    afterAdd(logic_.pPreAppendOrInsertCabinet(part, append));
    // The search box keeps the focus with its text selected, ready for the next name.
    if (findCheck_->isChecked()) {
        search_->setFocus();
        search_->selectAll();
    }
}

// Enter in the tree: the highlighted part goes to CatalogOutlineKeyPress instead of
// pPreAppendOrInsertCabinet.
void CabinetPageView::quickAdd() {
    afterAdd(logic_.CatalogOutlineKeyPress(highlightedPart()));
}

// Shared tail of both add paths: nothing happens unless the part was added, and a part needing
// dimensions opens the custom-size window in add mode right away.
void CabinetPageView::afterAdd(const CabinetAddResult& r) {
    if (!r.added) return;
    emit changed();
    if (r.needsDimensions) openCustomSize(false);
}

void CabinetPageView::toggleSide(const char* field) {
    // No change signal is emitted when the logic declines the toggle.
    if (!logic_.pQuoteToggleSide(field)) return;
    emit changed();
}

void CabinetPageView::importList(bool twentyTwenty) {
    // The import gets its own TCabinetListImport over the page's dependencies, including the
    // session's dealer id.
    TCabinetListImport import(d_.quote, d_.pricing.catalog(), d_.pricing, d_.mods, d_.port, d_.clientLog,
                              d_.session.GlobalDealerId);
    const auto r =
        import.pmnImportClick(twentyTwenty ? CabinetListType::TwentyTwenty : CabinetListType::CabVis);
    // A null result or one with nothing imported ends here without a change signal.
    if (!r || !r->imported) return;
    emit changed();
    // The error report opens only when the import recorded problems.
    if (!r->problems.empty())
        QtDocumentViews(this, d_.port).showDocument(importErrorReport(*r, d_.clock), false);
}

void CabinetPageView::moveToRoom() {
    // Nothing is shown when the logic does not allow the move.
    if (!logic_.fMayMoveCabinet()) return;
    // "Select Room": the quote's other rooms; the chosen one takes the part at its end.
    QDialog dlg(this);
    dlg.setWindowTitle("Select Room");
    dlg.setObjectName("SelectARoom");
    auto* lay = new QVBoxLayout(&dlg);
    auto* label = new QLabel("&Move the part to room:", &dlg);
    auto* list = new QListWidget(&dlg);
    list->setObjectName("RoomList");
    label->setBuddy(list);
    for (const RoomEntry& e : logic_.fGetAvailRooms()) {
        auto* it = new QListWidgetItem(QString::fromStdString(e.roomNo + "  " + e.name), list);
        it->setData(Qt::UserRole, e.roomId);
    }
    // With no other room the list stays empty and has no current item, so the check after exec()
    // returns without moving.
    list->setCurrentRow(0);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    connect(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    // Double-click or Enter on a room accepts the dialog like OK.
    connect(list, &QListWidget::itemActivated, &dlg, &QDialog::accept);
    lay->addWidget(label);
    lay->addWidget(list);
    lay->addWidget(box);
    if (dlg.exec() != QDialog::Accepted || !list->currentItem()) return;
    // The roomId stored on the item selects the target room.
    logic_.pMoveCabinetToADifferentRoom(list->currentItem()->data(Qt::UserRole).toInt());
    emit changed();
}

void CabinetPageView::openModifyCabinet() {
    if (!logic_.fMayModifyCabinet()) return;
    // The dialog logic is built over the quote and catalog each time the window opens. Like the
    // other window openers below, this one emits changed() whatever the window's outcome.
    TModsDialog dlg(d_.quote, d_.pricing.catalog(), d_.pricing, d_.mods, d_.port);
    runModifyCabinetDialog(this, dlg);
    emit changed();
    grid_->setFocus();
}

void CabinetPageView::openCustomSize(bool modify) {
    TdlgDimensions dlg(d_.quote, d_.pricing, d_.port);
    runDimensionDialog(this, dlg, modify);
    emit changed();
    grid_->setFocus();
}

void CabinetPageView::openAddOns() {
    TdlgAddOns dlg(d_.quote, d_.port);
    runAddOnsDialog(this, dlg);
    emit changed();
    grid_->setFocus();
}

void CabinetPageView::openReplacementData() {
    if (!fMayEnterReplacementData(d_.quote, d_.port)) return;
    TdlgReplace dlg(d_.quote);
    runReplaceDialog(this, dlg, d_.port);
    emit changed();
    grid_->setFocus();
}

// Each width is the share scaled by the sum of the shares, with a floor of 36 pixels. For example,
// at 893 pixels Part Name gets 893*0.319/0.893 = 319; at 400 pixels No. would get 28, so it gets
// 36.
void CabinetPageView::layoutColumns() {
    const int width = grid_->viewport()->width();
    for (int c = 0; c < static_cast<int>(std::size(kGridColumns)); ++c)
        grid_->setColumnWidth(c, std::max(36, static_cast<int>(width * kGridColumns[c].share / 0.893)));
}

void CabinetPageView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Called after the base handler so the column widths follow the grid's new viewport width.
    layoutColumns();
}

bool CabinetPageView::eventFilter(QObject* o, QEvent* e) {
    // Events other than key presses go to the base filter untouched.
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    bool handled = false;
    // The key handling runs inside guarded with the port, as the connected actions run inside
    // guardedAction.
    guarded(d_.port, [&] {
        if (o == tree_ && enter) {
            QTreeWidgetItem* it = tree_->currentItem();
            // Enter on a part takes the quick add path; on a heading it opens or closes the
            // heading.
            if (it && !it->data(0, kPartRole).toString().isEmpty())
                quickAdd();
            else if (it)
                it->setExpanded(!it->isExpanded());
            handled = true;
        } else if (o == list_ && enter) {
            add(true);
            handled = true;
        } else if (o == search_ && (key == Qt::Key_Down || enter)) {
            // From the box to the list: the arrow walks it, Enter takes the highlighted item.
            if (enter)
                add(true);
            else
                list_->setFocus();
            handled = true;
        } else if (o == grid_) {
            // Ctrl is needed only for moving parts; plain Up and Down still move between rows.
            const bool ctrl = k->modifiers() & Qt::ControlModifier;
            if (key == Qt::Key_Space) {
                if (const char* field = sideFieldOfColumn(grid_->currentColumn())) toggleSide(field);
                handled = true;
            } else if (key == Qt::Key_Q) {
                if (logic_.pQuantityOverride()) emit changed();
                handled = true;
            } else if (key == Qt::Key_Plus || key == Qt::Key_Minus) {
                // The quantity changes through the logic directly, without checking whether the
                // +/- buttons are enabled.
                logic_.CabQtyBtnClick(key == Qt::Key_Plus ? +1 : -1);
                emit changed();
                handled = true;
            } else if (key == Qt::Key_Delete) {
                // Going through the button means nothing happens while it is disabled, since a
                // disabled button ignores click(); the same holds for Ctrl+Up/Down.
                delete_->click();
                handled = true;
            } else if (ctrl && (key == Qt::Key_Up || key == Qt::Key_Down)) {
                (key == Qt::Key_Up ? up_ : down_)->click();
                handled = true;
            } else if (enter && modify_->isEnabled()) {
                modify_->click();
                handled = true;
            }
        }
    });
    // Handled keys are consumed; any other key is left to the base filter and the widget.
    return handled || QWidget::eventFilter(o, e);
}

}  // namespace lumenta
