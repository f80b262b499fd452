#include "KeyDriving.h"

#include "platform/ui/Modal.h"
#include "shell/grid_entry/PackingChange.h"
#include "shell/grid_entry/frmChangePacking.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using entry_test::enter;
using entry_test::focused;
using entry_test::tab;
using entry_test::type;
using shell::ChangePacking;
using shell::frmChangePacking;

TEST(ChangePacking, SamePiecesAtTheSameCostPerPiece) {
    const struct {
        const char *packing, *quantity, *cost, *newPacking, *newQuantity, *newCost;
    } cases[] = {
        {"10", "5", "100", "1", "50", "10"},
        {"12", "7", "60", "5", "17", "25"},      // 16.8
        {"5", "1", "100", "2", "2", "40"},       // 2.5 goes to the even neighbour
        {"5", "3", "100", "2", "8", "40"},       // 7.5
        {"3", "1", "100", "1", "3", "33.3333333333333"},
        {"10", "2.5", "100.50", "10", "2", "100.5"},  // unchanged packing still converts
        {"1", "40000", "2", "10", "4000", "20"},      // quantities beyond 16 bits
        {"10", "40000", "7.5", "1", "400000", "0.75"},
        {"2.5", "4", "10", "0.5", "20", "2"},       // decimal packings
        {"12 PCS", "", "", "6", "0", "0"},          // texts read by their leading number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packing + std::string("/") + c.newPacking);
        const auto changed = ChangePacking({QString::fromLatin1(c.packing), QString::fromLatin1(c.quantity),
                                            QString::fromLatin1(c.cost)},
                                           QString::fromLatin1(c.newPacking));
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed->Packing, QString::fromLatin1(c.newPacking));
        EXPECT_EQ(changed->Quantity, QString::fromLatin1(c.newQuantity));
        EXPECT_EQ(changed->UnitCost, QString::fromLatin1(c.newCost));
    }
}

TEST(ChangePacking, RefusesPackingsThatAreNotAboveZero) {
    const shell::PackedLine line{QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("100")};
    for (const char* packing : {"0", "-2", "BOX", "", " "})
        EXPECT_FALSE(ChangePacking(line, QString::fromLatin1(packing))) << packing;
    // An old packing of 0 would divide by zero: refused too.
    for (const char* old : {"0", "", "N/A"})
        EXPECT_FALSE(ChangePacking({QString::fromLatin1(old), QStringLiteral("5"), QStringLiteral("100")},
                                   QStringLiteral("2")))
            << old;
}

class PackingDialog : public ::testing::Test {
protected:
    // Shows the dialog for a line and lets the driver act on it.
    void use(const char* packing, const char* quantity, const char* cost,
             const std::function<void(frmChangePacking*)>& driver) {
        dialog.setPacking(QString::fromLatin1(packing));
        dialog.setQuantity(QString::fromLatin1(quantity));
        dialog.setUnitCost(QString::fromLatin1(cost));
        ui::ModalScript script([&](QWidget* window) {
            entry_test::activate(window);
            driver(static_cast<frmChangePacking*>(window));
        });
        ui::showModal(&dialog);
    }
    frmChangePacking dialog;
};

TEST_F(PackingDialog, EnterConvertsAndApplyReturnsTheNewLine) {
    use("12", "7", "60", [](frmChangePacking* w) {
        EXPECT_EQ(focused(), w->txtPacking);
        EXPECT_EQ(w->txtPacking->selectedText(), QStringLiteral("12"));
        EXPECT_EQ(w->txtOldQuantity->text(), QStringLiteral("7"));
        type(QStringLiteral("5"));
        enter();
        EXPECT_EQ(w->txtQuantity->text(), QStringLiteral("17"));
        EXPECT_EQ(w->txtUnitCost->text(), QStringLiteral("25"));
        EXPECT_EQ(focused(), w->cmdApply);
        enter();  // presses Apply
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_FALSE(dialog.isCanceled());
    EXPECT_EQ(dialog.Packing(), QStringLiteral("5"));
    EXPECT_EQ(dialog.Quantity(), QStringLiteral("17"));
    EXPECT_EQ(dialog.UnitCost(), QStringLiteral("25"));
}

TEST_F(PackingDialog, AnInvalidPackingHoldsTheFocusButCancelAlwaysWorks) {
    for (const char* packing : {"0", "-2", "BOX"}) {
        SCOPED_TRACE(packing);
        use("10", "5", "100", [&](frmChangePacking* w) {
            type(QString::fromLatin1(packing));
            tab();
            EXPECT_EQ(focused(), w->txtPacking);
            enter();
            EXPECT_EQ(focused(), w->txtPacking);
            EXPECT_EQ(w->txtQuantity->text(), QStringLiteral("5"));
            w->cmdApply->click();  // refused: the dialog stays
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(focused(), w->txtPacking);
            if (std::string(packing) == "BOX") {
                entry_test::key(Qt::Key_Escape);  // Escape cancels from the box itself
            } else {
                w->cmdCancel->setFocus();  // the focus may go to Cancel
                EXPECT_EQ(focused(), w->cmdCancel);
                w->cmdCancel->click();
            }
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_TRUE(dialog.isCanceled());
        EXPECT_EQ(dialog.Packing(), QStringLiteral("10"));
        EXPECT_EQ(dialog.Quantity(), QStringLiteral("5"));
        EXPECT_EQ(dialog.UnitCost(), QStringLiteral("100"));
    }
}

TEST_F(PackingDialog, AnOldPackingOfZeroIsRefusedAndEachUseStartsFromItsInputs) {
    use("0", "5", "100", [](frmChangePacking* w) {
        type(QStringLiteral("2"));
        enter();
        EXPECT_EQ(focused(), w->txtPacking);
        w->cmdApply->click();
        EXPECT_TRUE(w->isVisible());
        w->close();  // the close box counts as Cancel
    });
    EXPECT_TRUE(dialog.isCanceled());
    use("6", "2", "30", [](frmChangePacking* w) {
        EXPECT_EQ(w->txtPacking->text(), QStringLiteral("6"));
        EXPECT_EQ(w->txtQuantity->text(), QStringLiteral("2"));
        w->cmdApply->click();  // unchanged packing: converts with a ratio of 1
    });
    EXPECT_FALSE(dialog.isCanceled());
    EXPECT_EQ(dialog.Quantity(), QStringLiteral("2"));
    EXPECT_EQ(dialog.UnitCost(), QStringLiteral("30"));
}

}  // namespace
