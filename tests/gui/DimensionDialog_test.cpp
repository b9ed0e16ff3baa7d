// The custom item window driven with the keyboard: a size set on the bars and stored, Esc
// taking a new item out of the room again, and a metal door part asking for its door and
// insert first.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "DialogFixture.h"
#include "ui/widgets/DimensionDialog.h"

namespace lumenta::test {
namespace {

class DimensionDialogTest : public DemoDialogTest {
protected:
    Row part(int id) {
        Rows r = engine->query("SELECT * FROM QuoteParts WHERE QuoteNo = ? AND PartId = ?", {quoteNo, id});
        return r.empty() ? Row() : r[0];
    }
};

TEST_F(DimensionDialogTest, KeyboardSetsAndStoresTheSize) {
    // CD-SQIN: 6 to 36 by 6 to 60 inches, in sixteenths.
    const int id = addCatalogPart("CD-SQIN");
    TdlgDimensions logic(*q, *pricing, port);
    std::string shownPrice;
    whenModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<DimensionDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), dlg->widthInches());
        key(Qt::Key_Right, Qt::NoModifier, 3);  // 9 inches
        key(Qt::Key_Tab);
        key(Qt::Key_Right, Qt::NoModifier, 8);  // 8/16
        key(Qt::Key_H, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), dlg->heightInches());
        key(Qt::Key_PageUp);  // ten inches more: 16
        shownPrice = dlg->priceLabel()->text().toStdString();
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(runDimensionDialog(nullptr, logic, false));
    Row r = part(id);
    ASSERT_FALSE(r.empty());
    EXPECT_DOUBLE_EQ(r.d("Width"), 9.5);
    EXPECT_DOUBLE_EQ(r.d("Height"), 16);
    EXPECT_EQ(r.i("PartType"), 85);
    EXPECT_EQ(shownPrice, logic.priceText());
    EXPECT_EQ(shownPrice.rfind("$ ", 0), 0u) << shownPrice;

    // Opened again on the stored size; Esc keeps it.
    ASSERT_TRUE(q->FindPart(id));
    TdlgDimensions again(*q, *pricing, port);
    whenModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<DimensionDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->widthInches()->value(), 9);
        EXPECT_EQ(dlg->widthFraction()->value(), 8);
        key(Qt::Key_Right);
        key(Qt::Key_Escape);
    });
    EXPECT_FALSE(runDimensionDialog(nullptr, again, true));
    EXPECT_DOUBLE_EQ(part(id).d("Width"), 9.5);
}

TEST_F(DimensionDialogTest, EscTakesANewItemOutOfTheRoom) {
    const int id = addCatalogPart("CD-SQIN");
    TdlgDimensions logic(*q, *pricing, port);
    whenModal([&](QWidget*) { key(Qt::Key_Escape); });
    EXPECT_FALSE(runDimensionDialog(nullptr, logic, false));
    EXPECT_TRUE(part(id).empty());
}

TEST_F(DimensionDialogTest, MetalDoorAndInsertAskedFirst) {
    const int id = addCatalogPart("MTLD-SQFT");
    TdlgDimensions logic(*q, *pricing, port);
    bool sized = false;
    whenModal([&](QWidget* w) {
        auto* metal = dynamic_cast<MetalDoorInsertDialog*>(w);
        ASSERT_NE(metal, nullptr);
        EXPECT_EQ(w->windowTitle(), "Choose Metal Door/Drawer and Insert");
        EXPECT_FALSE(metal->okButton()->isEnabled());
        ASSERT_EQ(QApplication::focusWidget(), metal->doorBox());
        key(Qt::Key_Down);    // the first door
        key(Qt::Key_Return);  // OK is not yet enabled
        EXPECT_TRUE(metal->isVisible());
        key(Qt::Key_2, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), metal->insertBox());
        key(Qt::Key_Down);  // the first insert
        EXPECT_TRUE(metal->okButton()->isEnabled());
        // The size window follows once this one is closed.
        whenModal([&](QWidget* next) {
            sized = dynamic_cast<DimensionDialog*>(next) != nullptr;
            key(Qt::Key_Return);
        });
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(runDimensionDialog(nullptr, logic, false));
    EXPECT_TRUE(sized);
    Row r = part(id);
    EXPECT_EQ(r.s("PartStyle"), "Aluminum Narrow Frame");
    EXPECT_EQ(r.s("PartFinish"), "Acid Etched Glass");
    EXPECT_DOUBLE_EQ(r.d("Width"), 9);  // the smallest size
    EXPECT_DOUBLE_EQ(r.d("Height"), 9);
}

}  // namespace
}  // namespace lumenta::test
