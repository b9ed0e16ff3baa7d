/*
 * Runs the Quotes page: a sortable, read-only grid of quotes filled from the logic's rows, with
 * Delete, Copy and Faxed beside it and labels that show the current quote's status. Every user
 * action is passed to the TMainForm and then changed() is emitted so the owner can redraw.
 * refresh() rebuilds the grid and selects the logic's current quote; while it runs, refreshing_
 * and a signal blocker stop the grid's selection from being sent back to the logic. Column widths
 * are worked out again on each resize and after each refresh.
 */
#include "ui/widgets/QuotesPageView.h"

#include <algorithm>
#include <vector>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "quote/PrQuote.h"

namespace lumenta {

// The column count and the header titles both come from quoteGridColumns(), so the grid always has
// one column per entry there.
QuotesPageView::QuotesPageView(TMainForm& logic, QWidget* parent) : QWidget(parent), logic_(logic) {
    auto* lay = new QHBoxLayout(this);
    grid_ = new QTableWidget(this);
    grid_->setObjectName("QuoteManagerGrid");
    grid_->setColumnCount(static_cast<int>(quoteGridColumns().size()));
    QStringList titles;
    for (const auto& c : quoteGridColumns()) titles << c.title;
    grid_->setHorizontalHeaderLabels(titles);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setVisible(false);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->setTabKeyNavigation(false);
    grid_->setWordWrap(false);  // one line a quote; a cut text shows whole in its tooltip  // Tab leaves the grid; the arrows move in it
    // The sort indicator is set before sorting is turned on, so the first sort is ascending by the
    // first column.
    grid_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);  // quote numbers first
    grid_->setSortingEnabled(true);
    // The row with the focus stands out, so a keyboard user sees where Enter and Delete act.
    grid_->setStyleSheet("QTableWidget:focus { border: 2px solid palette(highlight); }");
    // The filter catches Enter and Delete in the grid before the grid handles them itself.
    grid_->installEventFilter(this);
    lay->addWidget(grid_, 1);

    auto* side = new QVBoxLayout;
    delete_ = new QPushButton("&Delete", this);
    delete_->setObjectName("QuoteDeleteBtn");
    delete_->setToolTip("Delete the selected quote (Del)");
    copy_ = new QPushButton("&Copy", this);
    copy_->setObjectName("btnCopy");
    copy_->setToolTip("Copy the selected quote to a new quote");
    faxed_ = new QPushButton("F&axed", this);
    faxed_->setObjectName("btnMarkAsFaxed");
    faxed_->setToolTip("Mark the selected quote as faxed");
    roomCount_ = new QLabel(this);
    transmitted_ = new QLabel("Transmitted", this);
    transmitted_->setStyleSheet("color: green; font-weight: bold;");
    faxedLabel_ = new QLabel("Faxed", this);
    faxedLabel_->setStyleSheet("color: #ff00ff; font-weight: bold;");
    for (QWidget* w : std::initializer_list<QWidget*>{delete_, copy_, faxed_, roomCount_, transmitted_, faxedLabel_})
        side->addWidget(w);
    side->addStretch();
    lay->addLayout(side);

    // Each button calls its logic handler and then emits changed(), so the page and its owner
    // redraw from the logic's new state.
    connect(delete_, &QPushButton::clicked, this, guardedAction(logic_.port(), [this] {
                logic_.QuoteDeleteBtnClick();
                emit changed();
            }));
    connect(copy_, &QPushButton::clicked, this, guardedAction(logic_.port(), [this] {
                logic_.btnCopyClick();
                emit changed();
            }));
    connect(faxed_, &QPushButton::clicked, this, guardedAction(logic_.port(), [this] {
                logic_.btnMarkAsFaxedClick();
                emit changed();
            }));
    // This fires for both mouse and keyboard moves. The row index is only a screen position once
    // the grid is sorted, so the quote number is read from the first cell's UserRole. A row of -1
    // comes when the grid loses its current cell, for example when it is emptied.
    connect(grid_, &QTableWidget::currentCellChanged, this,
            guardedAction(logic_.port(), [this](int row, int, int, int) {
                if (refreshing_ || row < 0) return;
                QTableWidgetItem* it = grid_->item(row, 0);
                if (!it) return;
                logic_.QuoteManagerGridSelect(it->data(Qt::UserRole).toInt());
                emit changed();
            }));
}

// Enter is passed to the logic as the character '\r'. Delete with no modifier clicks the Delete
// button so it takes the same path as a mouse click. Returning true keeps the grid from acting on
// either key as well.
bool QuotesPageView::eventFilter(QObject* o, QEvent* e) {
    if (o == grid_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            guarded(logic_.port(), [this] {
                logic_.QuoteManagerGridKeyPress('\r');
                emit changed();
            });
            return true;
        }
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            delete_->click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void QuotesPageView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutColumns();
}

void QuotesPageView::layoutColumns() {
    // Every column is at least as wide as its title and what the rows on screen show (within
    // reason); the five with a share divide what the others leave in their proportions. So
    // all twelve fit on a wide screen, and on a narrow one the grid scrolls instead of cutting
    // dates and numbers.
    const auto& cols = quoteGridColumns();
    std::vector<int> width(cols.size());
    int others = 0;
    double shares = 0;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const int c = static_cast<int>(i);
        // The content width covers only the rows the grid measures. It is capped at 200 for share
        // columns and 360 for the rest, so one long cell cannot take over the row.
        grid_->resizeColumnToContents(c);
        width[i] = std::min(grid_->columnWidth(c), cols[i].widthShare > 0 ? 200 : 360);
        if (cols[i].widthShare > 0) shares += cols[i].widthShare;
        else others += width[i];
    }
    // A share column that needs more than its share keeps what it needs; the rest divide
    // what is left.
    std::vector<bool> fixed(cols.size());
    // Example: a viewport of 1000 and fixed columns of 600 leave a room of 400. If the fixed
    // columns already need more than the viewport, room is 0, every share column is fixed at its
    // own width, and the grid scrolls.
    int room = std::max(0, grid_->viewport()->width() - others);
    // Fixing a column lowers both room and shares, which changes every other column's fair part.
    // So the scan repeats until one pass fixes nothing.
    for (bool again = true; again && shares > 0;) {
        again = false;
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (cols[i].widthShare > 0 && !fixed[i] && width[i] > room * cols[i].widthShare / shares) {
                fixed[i] = true;
                room = std::max(0, room - width[i]);
                shares -= cols[i].widthShare;
                again = true;
            }
    }
    for (std::size_t i = 0; i < cols.size(); ++i) {
        // Only columns that were not fixed are widened to their part of what is left. The others
        // keep the content width measured above.
        if (cols[i].widthShare > 0 && !fixed[i]) width[i] = static_cast<int>(room * cols[i].widthShare / shares);
        grid_->setColumnWidth(static_cast<int>(i), width[i]);
    }
}

namespace {
// A cell that sorts by its value: quote numbers as numbers, dates by year, month and day.
class GridItem : public QTableWidgetItem {
public:
    // The sort key is kept in UserRole + 1, which leaves UserRole free for the quote number stored
    // in the first cell.
    GridItem(const QString& text, QVariant key) : QTableWidgetItem(text) { setData(kSortKey, key); }
    bool operator<(const QTableWidgetItem& other) const override {
        // QVariant::compare compares ints as numbers and strings by text, so each column sorts by
        // the kind of key sortKey gave it.
        return QVariant::compare(data(kSortKey), other.data(kSortKey)) < 0;
    }
    static constexpr int kSortKey = Qt::UserRole + 1;
};

QVariant sortKey(int column, const QString& text) {
    // The first column sorts as an int, so quote 10 comes after quote 9 and not after 1.
    if (column == 0) return text.toInt();
    const QString field = quoteGridColumns()[static_cast<std::size_t>(column)].field;
    if (field == "QuoteDate" || field == "InstallDate")  // mm/dd/yyyy -> yyyymmdd
        return text.size() == 10 ? text.mid(6, 4) + text.left(2) + text.mid(3, 2) : QString();
    // Other columns are compared in lower case, so the order ignores case.
    return text.toLower();
}
}  // namespace

void QuotesPageView::refresh() {
    refreshing_ = true;
    // The blocker keeps currentCellChanged quiet while rows are replaced. refreshing_ also covers
    // any change the grid reports after the blocker ends.
    const QSignalBlocker block(grid_);
    // Rows are put in place unsorted, then sorted once as the user last asked.
    grid_->setSortingEnabled(false);
    const auto rows = logic_.quoteGridRows();
    const int current = logic_.currentQuoteNo();
    grid_->setRowCount(static_cast<int>(rows.size()));
    int currentRow = -1;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QuoteGridRow& row = rows[static_cast<std::size_t>(r)];
        const RowColour colour = fRowColour(row.status);
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
            const QString text = QString::fromStdString(row.cells[static_cast<std::size_t>(c)]);
            auto* it = new GridItem(text, sortKey(c, text));
            it->setToolTip(text);
            it->setTextAlignment(quoteGridColumns()[static_cast<std::size_t>(c)].centred ? Qt::AlignCenter
                                                                                          : (Qt::AlignLeft | Qt::AlignVCenter));
            if (colour == RowColour::Green) {
                it->setBackground(QColor(0, 128, 0));
                it->setForeground(Qt::white);
            } else if (colour == RowColour::Fuchsia) {
                it->setBackground(QColor(255, 0, 255));
                it->setForeground(Qt::black);
            }
            // Only the first cell holds the quote number. The selection handler and the search for
            // the current row both read it from there.
            if (c == 0) it->setData(Qt::UserRole, row.quoteNo);
            grid_->setItem(r, c, it);
        }
    }
    // Turning sorting back on sorts once by whatever column and order the header last showed.
    grid_->setSortingEnabled(true);
    // The current quote is found after the sort, because sorting has moved the rows away from
    // their fill order.
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (grid_->item(r, 0)->data(Qt::UserRole).toInt() == current) currentRow = r;
    if (currentRow >= 0) grid_->setCurrentCell(currentRow, 0);
    const MainFormState& s = logic_.state();
    transmitted_->setVisible(s.transmittedVisible);
    faxedLabel_->setVisible(s.faxedVisible);
    // A current quote number of 0 means no quote is current, so the room count is left blank.
    roomCount_->setText(current ? QString("Rooms: %1").arg(logic_.roomCount()) : QString());
    // Widths depend on the new cell texts, so they are worked out again after every fill.
    layoutColumns();
    refreshing_ = false;
}

}  // namespace lumenta
