// The Rooms and Cabinets pages of the real window, by keyboard only: a two-room quote is built
// (room choices, a second room, three cabinets from the catalog tree and the search list, their
// sides, a modification, a custom-size door and an add-on), then valued by lumenta-cli and checked against
// totals worked out by hand from the demo catalog's price list.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/LumentaApp.h"
#include "quote/PrQuote.h"
#include "support/CliRun.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"
#include "ui/MainFormFixture.h"
#include "ui/PrMainRooms.h"
#include "ui/widgets/AddOnsDialog.h"
#include "ui/widgets/CabinetPageView.h"
#include "ui/widgets/DimensionDialog.h"
#include "ui/widgets/MainFormView.h"
#include "ui/widgets/ModifyCabinetDialog.h"
#include "ui/widgets/RoomPageView.h"

namespace lumenta::test {
namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}
void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(focused(), static_cast<Qt::Key>(k), m);
        if (m & Qt::AltModifier) QTest::qWait(150);  // a mnemonic clicks its button a moment later
    }
}
// Drives the next modal window once it is up, with the keys a dealer types there.
void whenModal(std::function<void(QWidget*)> drive, int tries = 200) {
    QTimer::singleShot(10, [drive = std::move(drive), tries]() mutable {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            if (tries > 0) whenModal(std::move(drive), tries - 1);
            return;
        }
        QApplication::setActiveWindow(w);
        drive(w);
        QApplication::processEvents();
        if (QApplication::activeModalWidget() == w && w->isVisible()) {
            ADD_FAILURE() << "the window was left open: " << w->metaObject()->className() << " "
                          << w->windowTitle().toStdString();
            w->close();
        }
    });
}

// A Shaker room of the standard line, in the order a dealer picks it.
const std::pair<const char*, const char*> kShakerRoom[] = {
    {"CAT", "DEF"}, {"STY", "SHM"}, {"CBX", "STD"}, {"FIN", "NAT"}, {"FOP", "NON"},
    {"FSN", "SAT"}, {"FPR", "SQ"},  {"HIN", "EHS"}, {"DRA", "DF2"}, {"HAN", "DRL"},
    {"HDO", "NH"},  {"HDR", "NH"},  {"PAK", "BW"}};

class PagesSmoke : public ::testing::Test {
protected:
    TempDir tmp;
    CwdGuard cwd;
    ScriptedUserPort port;
    ScriptedDialogs dialogs;
    std::unique_ptr<LumentaApp> app;

    void SetUp() override {
        LumentaAppOptions o;
        o.home = tmp / "home";
        o.configHome = tmp / "config";
        o.port = &port;
        o.dialogs = &dialogs;
        app = std::make_unique<LumentaApp>(o);
        ASSERT_TRUE(app->start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        key(Qt::Key_Return);  // passes the disclaimer
        ASSERT_TRUE(app->logic().GlobalStarted);
    }
    void TearDown() override {
        if (app) app->window().close();
        app.reset();
    }
    MainFormView& w() { return app->window(); }
    TQuote& q() { return app->quote(); }
    RoomPageView* rooms() { return w().roomsPage(); }
    CabinetPageView* cabinets() { return w().cabinetsPage(); }

    // A parameter row is picked with Enter, the choice taken from its list with Enter (a
    // parameter with a single possible choice takes it by itself).
    void choose(const char* code, const char* abbrev) {
        QTableWidget* grid = rooms()->parmGrid();
        int row = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->data(RoomPageView::kCodeRole).toString() == code) row = r;
        ASSERT_GE(row, 0) << code;
        grid->setCurrentCell(row, 0);
        grid->setFocus();
        key(Qt::Key_Return);
        QListWidget* list = rooms()->choiceList();
        if (list->isVisible()) {
            ASSERT_EQ(focused(), list) << code;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->data(RoomPageView::kCodeRole).toString() == abbrev) list->setCurrentRow(i);
            key(Qt::Key_Return);
            EXPECT_FALSE(list->isVisible()) << code;
            EXPECT_EQ(focused(), grid) << code;
        }
        EXPECT_EQ(q().fGetCurrRoomParmValue(code), abbrev) << code;
        // The grid shows the choice.
        EXPECT_FALSE(grid->item(row, 1)->text().isEmpty()) << code;
    }
    void chooseShakerRoom() {
        for (const auto& [code, abbrev] : kShakerRoom)
            choose(code, abbrev);
    }
    // Highlights a part of the tree and presses Enter on it.
    void enterInTree(const char* part) {
        QTreeWidget* tree = cabinets()->tree();
        const auto found = tree->findItems(part, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << part;
        tree->setCurrentItem(found.front());
        tree->setFocus();
        key(Qt::Key_Return);
    }
    // Toggles a side of a part in the grid with the space bar.
    void spaceOnSide(const QString& part, int column) {
        QTableWidget* grid = cabinets()->grid();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 2)->text() == part) grid->setCurrentCell(r, column);
        grid->setFocus();
        key(Qt::Key_Space);
    }
    QStringList gridParts() {
        QStringList out;
        QTableWidget* grid = cabinets()->grid();
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, 2)->text();
        return out;
    }
};

TEST_F(PagesSmoke, ATwoRoomQuoteBuiltByKeyboardIsPricedAsWorkedOutByHand) {
    // A new quote (its customer page is tested elsewhere).
    TMainForm& form = app->logic();
    form.NewQuoteBtnClick();
    ASSERT_TRUE(form.pSetCustomerField("LastName", "Okafor"));
    form.dbrgOrderTypeClick("Regular");
    form.dbrgShipMethodClick("UPS");
    form.dbrgMarketingInfoClick("Re-Modeling");
    form.AcceptBtnClick();
    w().refresh();
    const int quoteNo = q().fGetQuoteNo();
    ASSERT_GT(quoteNo, 1);

    key(Qt::Key_PageDown, Qt::ControlModifier);  // to the Rooms page
    ASSERT_EQ(w().book()->currentIndex(), kPageRooms);
    ASSERT_EQ(focused(), rooms()->parmGrid());
    chooseShakerRoom();
    // A blocked choice is listed grey with the rule that blocks it, and is not taken.
    {
        QTableWidget* grid = rooms()->parmGrid();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->data(RoomPageView::kCodeRole).toString() == "CBX")
                grid->setCurrentCell(r, 0);
        key(Qt::Key_Return);
        QListWidget* list = rooms()->choiceList();
        ASSERT_TRUE(list->isVisible());
        QListWidgetItem* frameless = nullptr;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(RoomPageView::kCodeRole).toString() == "FM") frameless = list->item(i);
        ASSERT_NE(frameless, nullptr);
        EXPECT_EQ(frameless->toolTip(), "Blocked by Door Style SHM: catalog mask position 1 is N");
        list->setCurrentItem(frameless);
        const int beeps = port.beeps();
        key(Qt::Key_Return);
        EXPECT_EQ(port.beeps(), beeps + 1);
        EXPECT_EQ(q().fGetCurrRoomParmValue("CBX"), "STD");
        key(Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(focused(), grid);
    }

    // A second room, named in the box and added with its mnemonic.
    rooms()->roomBox()->setFocus();
    QTest::keyClicks(focused(), "Pantry");
    key(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return q().NoRooms() == 2; }));
    EXPECT_EQ(q().RoomName(), "Pantry");
    EXPECT_TRUE(port.saw(TRoomsPage::kDefaultsSelected));
    EXPECT_EQ(rooms()->roomGrid()->rowCount(), 2);
    // Leaving the page with the new room half chosen is refused.
    port.clear();
    rooms()->parmGrid()->setFocus();
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(w().book()->currentIndex(), kPageRooms);
    port.expectTexts({kMsgRoomParmsIncomplete});
    chooseShakerRoom();

    key(Qt::Key_PageDown, Qt::ControlModifier);  // to the Cabinets page, in the Pantry
    ASSERT_EQ(w().book()->currentIndex(), kPageCabinets);
    ASSERT_EQ(focused(), cabinets()->tree());
    EXPECT_EQ(cabinets()->roomNavigator()->currentText(), "2 - Pantry");
    enterInTree("U2484");
    EXPECT_EQ(gridParts(), QStringList{"U2484"});
    spaceOnSide("U2484", 3);  // finished sides: 2Both
    EXPECT_EQ(cabinets()->grid()->item(0, 3)->text(), "2Both");

    // Back to the kitchen with the navigator.
    cabinets()->roomNavigator()->setFocus();
    key(Qt::Key_Up);
    EXPECT_EQ(q().RoomName(), "Kitchen");
    EXPECT_TRUE(gridParts().isEmpty());
    enterInTree("B09");
    // The search list: "Find Cabinet", a prefix, the arrow into the list, Enter.
    cabinets()->tree()->setFocus();
    key(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cabinets()->searchCheck()->isChecked(); }));
    ASSERT_EQ(focused(), cabinets()->searchBox());
    QTest::keyClicks(focused(), "w303");
    ASSERT_GE(cabinets()->searchList()->count(), 1);
    EXPECT_EQ(cabinets()->searchList()->item(0)->text(), "W3030");
    key(Qt::Key_Down);
    ASSERT_EQ(focused(), cabinets()->searchList());
    EXPECT_TRUE(cabinets()->description()->text().startsWith("Wall 30\" Wide x 30\" High"));
    EXPECT_TRUE(cabinets()->description()->text().endsWith("$302"));
    key(Qt::Key_Return);
    EXPECT_EQ(gridParts(), (QStringList{"B09", "W3030"}));
    EXPECT_EQ(focused(), cabinets()->searchBox());  // ready for the next name

    // Sides in the grid: the B09 is finished and hinged on the left, the wall cabinet both.
    spaceOnSide("B09", 3);
    spaceOnSide("B09", 4);
    spaceOnSide("W3030", 3);
    QTableWidget* grid = cabinets()->grid();
    EXPECT_EQ(grid->item(0, 3)->text(), "Left");
    EXPECT_EQ(grid->item(0, 4)->text(), "Left");
    EXPECT_EQ(grid->item(1, 3)->text(), "Both");
    // "Q" sets a quantity, and the minus key takes one off again.
    port.answerInput("3");
    spaceOnSide("B09", 1);
    key(Qt::Key_Q);
    EXPECT_EQ(grid->item(0, 1)->text(), "3");
    key(Qt::Key_Minus);
    key(Qt::Key_Minus);
    EXPECT_EQ(grid->item(0, 1)->text(), "1");

    // Enter on the B09 opens the Modify window: "Reduce Depth" taken at its minimum.
    whenModal([](QWidget* w) {
        auto* dlg = dynamic_cast<ModifyCabinetDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::keyClick(dlg->availableList(), Qt::Key_Home);
        QTest::keyClick(dlg->availableList(), Qt::Key_Return);
        QTest::keyClick(dlg->inchesBar(), Qt::Key_Return);
        QTest::keyClick(dlg->availableList(), Qt::Key_Escape);
    });
    spaceOnSide("B09", 2);
    key(Qt::Key_Return);
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_EQ(grid->item(0, 6)->text(), "1");
    EXPECT_EQ(w().focusWidget(), grid);  // back on the grid when the window is active again
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));

    // A custom-size door from the search list: its size window opens on the new part.
    whenModal([](QWidget* w) {
        auto* dlg = dynamic_cast<DimensionDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(dlg->widthInches(), Qt::Key_Right);  // 9 inches
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(dlg->widthFraction(), Qt::Key_Right);  // and 8/16
        QTest::keyClick(dlg->heightInches(), Qt::Key_PageUp);      // 16 inches high
        QTest::keyClick(dlg->heightInches(), Qt::Key_Return);
    });
    cabinets()->searchBox()->setFocus();
    key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), "cd-sq");
    key(Qt::Key_Down);
    ASSERT_NE(cabinets()->searchList()->currentItem(), nullptr)
        << cabinets()->searchBox()->text().toStdString();
    ASSERT_EQ(cabinets()->searchList()->currentItem()->text(), "CD-SQIN");
    key(Qt::Key_Return);
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_EQ(gridParts(), (QStringList{"B09", "W3030", "CD-SQIN"}));
    EXPECT_EQ(grid->item(2, 2)->text(), "CD-SQIN");
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));

    // An add-on for the kitchen from the add-on window.
    whenModal([](QWidget* w) {
        auto* dlg = dynamic_cast<AddOnsDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([dlg] { return dlg->isAncestorOf(focused()); }));
        key(Qt::Key_A, Qt::AltModifier);  // a new add-on: the room list first
        ASSERT_EQ(focused(), dlg->roomList());
        key(Qt::Key_Down);  // 1 - Kitchen
        key(Qt::Key_Tab);
        QTest::keyClicks(focused(), "Install kit");
        key(Qt::Key_Tab);
        ASSERT_EQ(focused(), dlg->price());
        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused(), "100");
        key(Qt::Key_Return);  // saved
        key(Qt::Key_Escape);  // done
    });
    grid->setFocus();
    key(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }));
    const Rows addOns = q().addOnRows();
    ASSERT_EQ(addOns.size(), 1u);
    EXPECT_EQ(addOns[0].s("AddOnName"), "Install kit");
    EXPECT_EQ(addOns[0].i("RoomId"), 1);

    // Valued by the command line as the documents value it. By hand, from the demo price
    // list's Shaker column with the standard box (no finish, profile or catalog up-charge in
    // this room) and the demo dealer's multipliers 2 (customer) and 0.5 (dealer):
    // Kitchen B09 257 + its reduced depth (24" deep x 1.30 + 28.70 = 59.90) + W3030 302 + the
    // door of 9 1/2" x 16" (152 sq in x 0.10 = 15.20, whole dollars: 15) = 633.90; Pantry
    // U2484 860; the job 1,493.90. The kitchen's add-on of 100 is taxed at the demo dealer's
    // 6.5%.
    QProcess cli;
    cli.start(cliProgramPath(),
              {"--home", QString::fromStdString(tmp / "home"), "price", QString::number(quoteNo), "--json"});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QJsonObject json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    const QJsonArray roomsJson = json["rooms"].toArray();
    ASSERT_EQ(roomsJson.size(), 2);
    struct Expected {
        const char* room;
        double list, customer, dealer;
    };
    const Expected expected[] = {{"Kitchen", 633.9, 1267.8, 316.95}, {"Pantry", 860, 1720, 430}};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject room = roomsJson[i].toObject();
        const QJsonObject totals = room["totals"].toObject();
        EXPECT_EQ(room["RoomName"].toString(), expected[i].room);
        EXPECT_NEAR(totals["varRmCabsAndPartsListPrice"].toDouble(), expected[i].list, 0.005)
            << expected[i].room;
        EXPECT_NEAR(totals["varRmSubTotal"].toDouble(), expected[i].list, 0.005) << expected[i].room;
        EXPECT_NEAR(totals["varRmCustomerPrice"].toDouble(), expected[i].customer, 0.005) << expected[i].room;
        EXPECT_NEAR(totals["varRmDealerCost"].toDouble(), expected[i].dealer, 0.005) << expected[i].room;
    }
    const QJsonObject job = json["job"].toObject();
    EXPECT_NEAR(job["varJobCabsAndPartsListPrice"].toDouble(), 1493.9, 0.005);
    EXPECT_NEAR(job["varJobCustomerPrice"].toDouble(), 2987.8, 0.005);
    EXPECT_NEAR(job["varJobDealerCost"].toDouble(), 746.95, 0.005);
    const QJsonObject kitchen = roomsJson[0].toObject()["totals"].toObject();
    EXPECT_DOUBLE_EQ(kitchen["varRmTAddOn"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(kitchen["varRmAOTax"].toDouble(), 6.5);
    // Every side was chosen through the grid.
    EXPECT_TRUE(json["messages"].toArray().isEmpty())
        << QJsonDocument(json["messages"].toArray()).toJson().toStdString();
}

}  // namespace
}  // namespace lumenta::test
