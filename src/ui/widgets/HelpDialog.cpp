/*
 * Builds the help viewer and the client settings grid, two modal dialogs that only display rule
 * objects and forward clicks to them. In the viewer, FormShow loads the text first, and each line
 * is one list row. A click or an activation calls LineClick with the current row, and Topics calls
 * TopicsClick. Each is followed by show, which selects and scrolls to help.topLine(). Print sends
 * fPrintLines to a chosen printer. The settings grid is filled from dialog.rows(); activating a
 * User cell calls UserLabelDblClick and the whole grid is refilled. Every handler runs through
 * guardedAction with the port.
 */
#include "ui/widgets/HelpDialog.h"

#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/widgets/DialogHelpers.h"

namespace lumenta {

namespace {

// Every line in Courier 12, page after page.
void printHelp(QWidget* parent, const TdlgHelp& help) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog ask(&printer, parent);
    if (ask.exec() != QDialog::Accepted) return;
    printer.setCopyCount(1);
    QPainter p(&printer);
    p.setFont(QFont("Courier", 12));
    // y is the text baseline, so it starts one line down to keep the first line's ascent on the
    // page.
    const int lineHeight = p.fontMetrics().lineSpacing();
    const int pageHeight = p.viewport().height();
    int y = lineHeight;
    for (const auto& line : help.fPrintLines()) {
        // With lineHeight 100 and pageHeight 6600, lines sit at 100 through 6600; the next has y
        // 6700 and starts a new page at 100.
        if (y > pageHeight) {
            printer.newPage();
            y = lineHeight;
        }
        p.drawText(0, y, qs(line));
        y += lineHeight;
    }
}

}  // namespace

void runHelpDialog(QWidget* parent, TdlgHelp& help, UserPort& port, const std::string& programTitle,
                   int startLine) {
    // When FormShow returns false, no dialog is built.
    if (!help.FormShow(port, startLine)) return;
    QDialog dlg(parent);
    dlg.setObjectName("dlgHelp");
    dlg.setWindowTitle(qs(TdlgHelp::Caption(programTitle)));
    dlg.resize(720, 520);
    auto* lay = new QVBoxLayout(&dlg);
    lay->addWidget(new QLabel(kHelpTopicsHint, &dlg));
    auto* list = new QListWidget(&dlg);
    list->setObjectName("lstHelp");
    // A fixed-pitch font keeps the columns of the help text aligned.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const auto& l : help.lines())
        list->addItem(qs(l));
    lay->addWidget(list, 1);
    auto* buttons = new QHBoxLayout;
    auto* topics = new QPushButton("&Topics", &dlg);
    topics->setObjectName("btnTopics");
    auto* print = new QPushButton("&Print", &dlg);
    print->setObjectName("btnPrint");
    auto* close = new QPushButton("&Close", &dlg);
    close->setObjectName("btnClose");
    for (QPushButton* b : {topics, print, close}) {
        // With auto-default off, Enter in the list activates the line instead of pressing a
        // button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // The stretch at the front pushes the three buttons to the right.
    buttons->insertStretch(0, 1);
    lay->addLayout(buttons);
    // The top line is shown first and selected.
    auto show = [list, &help] {
        // Without lines, item(topLine) would be null.
        if (help.lines().empty()) return;
        QListWidgetItem* item = list->item(help.topLine());
        list->setCurrentItem(item);
        list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    };
    // Enter and double-click both jump; currentRow is read after the activation has set it.
    QObject::connect(list, &QListWidget::itemActivated, &dlg, guardedAction(port, [&help, list, show] {
                         help.LineClick(list->currentRow());
                         show();
                     }));
    // A single click jumps as well.
    QObject::connect(list, &QListWidget::itemClicked, &dlg, guardedAction(port, [&help, list, show] {
                         help.LineClick(list->currentRow());
                         show();
                     }));
    QObject::connect(topics, &QPushButton::clicked, &dlg, guardedAction(port, [&help, show] {
                         help.TopicsClick();
                         show();
                     }));
    QObject::connect(print, &QPushButton::clicked, &dlg,
                     guardedAction(port, [&dlg, &help] { printHelp(&dlg, help); }));
    QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::accept);
    show();
    list->setFocus();
    // exec blocks, which keeps the lambdas' references to help and dlg valid while they can fire.
    dlg.exec();
}

void runClientSettingsDialog(QWidget* parent, TdlgClient& dialog, UserPort& port) {
    QDialog dlg(parent);
    dlg.setObjectName("dlgClientEU");
    dlg.setWindowTitle(qs(dialog.Caption()));
    dlg.resize(560, 520);
    auto* lay = new QVBoxLayout(&dlg);
    // The row count is fixed here from rows().size(); fill only rewrites cells within it.
    auto* grid = new QTableWidget(static_cast<int>(dialog.rows().size()), 3, &dlg);
    grid->setObjectName("gridClientSettings");
    grid->setHorizontalHeaderLabels({"Option", "Default", "User"});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Rewrites every cell. setItem replaces the earlier item, which the table deletes.
    auto fill = [&] {
        for (std::size_t i = 0; i < dialog.rows().size(); ++i) {
            const auto& r = dialog.rows()[i];
            const int row = static_cast<int>(i);
            grid->setItem(row, 0, new QTableWidgetItem(qs(r.option)));
            auto* d = new QTableWidgetItem(qs(TdlgClient::fYesNo(r.defaultValue)));
            // Each value cell carries a key in UserRole: "cd" or "cu" followed by the option's
            // name.
            d->setData(Qt::UserRole, qs("cd" + r.option));
            grid->setItem(row, 1, d);
            auto* u = new QTableWidgetItem(qs(TdlgClient::fYesNo(r.userValue)));
            u->setData(Qt::UserRole, qs("cu" + r.option));
            grid->setItem(row, 2, u);
        }
    };
    fill();
    lay->addWidget(grid, 1);
    lay->addWidget(new QLabel("Double-click a user's value (or press Enter on its row) to change it.", &dlg));
    auto* close = new QPushButton("&Close", &dlg);
    close->setObjectName("btnClose");
    close->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    lay->addLayout(row);
    // Only the user's value changes; the default is shown beside it.
    QObject::connect(grid, &QTableWidget::cellActivated, &dlg, guardedAction(port, [&](int r, int column) {
                         // Only the User column flips; activating an Option or Default cell does
                         // nothing.
                         if (column != 2) return;
                         dialog.UserLabelDblClick(static_cast<std::size_t>(r));
                         fill();
                         // Refilling can lose the current cell, so it is put back on the same User
                         // value to let Enter flip it again.
                         grid->setCurrentCell(r, 2);
                     }));
    QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::accept);
    // Starts on the first row's User value, so Enter works at once.
    grid->setCurrentCell(0, 2);
    grid->setFocus();
    dlg.exec();
}

}  // namespace lumenta
