/*
 * Checks the pure rules behind the main window without showing it: how MainMenuState turns menu
 * rights, report rights, a site code and a department into enabled and visible entries and toolbar
 * buttons, how toolbar keys map to entries, how KeyboardIndicators follows lock states, where
 * layoutBackground places the background pieces, and how elapsed time and the balance-update
 * message are written. Each test builds its own fresh state, applies one kind of input and reads
 * named entries back, so the tests share nothing and need no order. Table-driven cases use
 * SCOPED_TRACE so a failure names its row.
 */
#include "app/BackgroundLayout.h"
#include "app/BalanceUpdateMessage.h"
#include "app/KeyboardIndicators.h"
#include "app/MainMenu.h"
#include "shell/ElapsedTime.h"

#include <QSet>
#include <cstring>
#include <gtest/gtest.h>

using app::MainMenuState;

namespace {

// One row per right column: the column's name, then the menu entries and toolbar button keys that
// this right alone must enable; empty sets mean it must enable none of those checked.
struct RightCase {
    const char* right;
    QSet<QString> entries;  // enabled by the right
    QSet<QString> buttons;
};

// Rows with both sets empty, such as isPODelete, assert that granting that right by itself leaves
// every rights-bearing entry and every keyed button disabled.
const RightCase kRightCases[] = {
    {"isRIV", {"mnuPr"}, {"RIV"}},
    {"isPOTransaction", {"mnuPO"}, {"PurchaseOrder"}},
    {"isPU", {"mnuPurchase"}, {"Purchase"}},
    {"isWD", {"mnuWithdraw"}, {"Withdraw"}},
    {"isRT", {"mnuReturn"}, {"Return"}},
    {"isAD", {"mnuCount"}, {"Count"}},
    {"isMaster", {"mnuProduct"}, {}},
    {"isLocation", {"mnuDeptProductTable"}, {}},
    {"isLocationTable", {"mnuLocation"}, {}},
    {"isSupplierTable", {"mnuSupplier"}, {}},
    {"isProdClassTable", {"mnuProductClass"}, {}},
    {"isTermsTable", {"mnuTerms"}, {}},
    {"isUOMTable", {"mnuUOM"}, {}},
    {"isUpdateIPP", {"mnuUpdateSellingPriceIn"}, {}},
    {"isUpdateOPP", {"mnuUpdateSellingPriceOut"}, {}},
    {"isRecomputeInvBalance", {"mnuRecompute"}, {}},
    {"isSystemSettings", {"mnuSetting"}, {}},
    {"isPODelete", {}, {}},
    {"isUpdateStockCardBalance", {}, {}},
    {"isStockCard", {"mnuStockCard"}, {"StockCard"}},
    {"isMILByLoc", {"mnuMasterInv"}, {}},
    {"isMILCon", {"mnuReportMasterListConsolidated"}, {}},
    {"isMILBir", {"mnuMasterBir"}, {}},
    {"isPSL", {"mnuPurchaseLedger"}, {}},
    {"isForOrder", {"mnuForOrder"}, {}},
    {"isSumOfIssuance", {"mnuPurchaseOrder"}, {}},
    {"isPriceList", {"mnuPriceList"}, {}},
    {"isFormRep", {"mnuReportFormulary"}, {}},
    {"isExpiringDrugs", {"mnuReportExpiringDrugs"}, {}},
    {"isInvMon", {"mnuReportUnderStock"}, {}},
    {"isSumOfSales", {"mnuSummaryOfSales"}, {}},
    {"isPrintInv", {"mnuPrintInvoice"}, {}},
    {"isPrintRR", {"mnuPRR"}, {}},
    {"isPrintMRIS", {"mnuPrintMRIS"}, {}},
    {"isPrintReturn", {"mnuPrintReturnsByDoc"}, {}},
    {"isRepOnCor", {"mnuReportOnCorrections"}, {}},
    {"isPrintPIP", {"mnuProofListPriceIncrease"}, {}},
    {"isPrintPC", {"mnuPhysicalOption"}, {}},
    {"isPrintPRRep", {"mnuUPR"}, {}},
    {"isUnPORep", {"mnuUndPR"}, {}},
    {"isPRQuery", {"mnuPRQuery"}, {}},
    {"isRepDiscSup", {}, {}},
    {"isRepListRR", {"mnuRR"}, {}},
};

// Walks the type's column table of name and member pointer and sets each flag to whether its
// column name equals name, so at most one flag ends true; a name that is no column of this type
// leaves every flag false.
template <class Rights>
void grantOnly(Rights& rights, const char* name) {
    for (const auto& [column, member] : Rights::columns())
        rights.*member = std::strcmp(column, name) == 0;
}

// Every entry with a right, and every button: the right alone enables exactly its own.
TEST(MainMenuRules, EachRightEnablesItsEntriesAndButtonsOnly) {
    for (const RightCase& c : kRightCases) {
        SCOPED_TRACE(c.right);
        shell::MenuRights menu;
        shell::ReportRights report;
        // The same name is granted in both rights sets, so a right that belongs to only one set
        // leaves the other set wholly false.
        grantOnly(menu, c.right);
        grantOnly(report, c.right);
        MainMenuState state;
        state.applyMenuRights(menu);
        state.applyReportRights(report);
        for (const app::MenuEntry& e : app::menuEntries()) {
            // Entries whose right name is empty carry no right and keep their design state;
            // RightsOnlyEnable checks those.
            if (!*e.right)
                continue;
            EXPECT_EQ(state.entry(e.name).enabled, c.entries.contains(e.name)) << e.name;
        }
        for (const app::ToolbarButton& b : app::toolbarButtons()) {
            // Buttons with an empty key are skipped, as toolbarCommand maps an empty key to no
            // entry.
            if (*b.key) {
                EXPECT_EQ(state.buttonEnabled(b.key), c.buttons.contains(b.key)) << b.key;
            }
        }
    }
}

// Rights never show or hide; entries without a right keep their design state.
TEST(MainMenuRules, RightsOnlyEnable) {
    // Every flag of both sets is granted, so anything still hidden or disabled below is held there
    // by design or site, not by a right.
    shell::MenuRights menu;
    shell::ReportRights report;
    for (const auto& [column, member] : shell::MenuRights::columns())
        menu.*member = true;
    for (const auto& [column, member] : shell::ReportRights::columns())
        report.*member = true;
    MainMenuState state;
    state.applyMenuRights(menu);
    state.applyReportRights(report);
    EXPECT_FALSE(state.entry("mnuLocationType").visible);
    EXPECT_FALSE(state.entry("mnuSIYR").visible);
    EXPECT_FALSE(state.entry("mnuSIYR").enabled);
    EXPECT_FALSE(state.entry("mnuInventoryReport").enabled);
    EXPECT_TRUE(state.entry("mnuCategory").enabled);
    EXPECT_TRUE(state.entry("mnuExit").enabled);
}

// One site code and the visibility expected for the entries it governs; foByGeneric covers both
// mnuFOGeneric and mnuFOBB, and locationType covers both mnuLocationType and mnuBusinessType.
struct SiteCase {
    const char* site;
    bool foByGeneric, siyr, inventoryReport, locationType;
};

TEST(MainMenuRules, SiteCodesShowAndHideEntries) {
    // Matching is exact: "jux" in lower case and "KZV " with a trailing space behave like the
    // empty code or an unknown one, so only "KZV" itself shows mnuSIYR and mnuInventoryReport.
    const SiteCase cases[] = {
        {"", true, false, false, false},   {"JUX", false, false, false, false},
        {"KZV", true, true, true, false},  {"MOQ", true, false, false, true},
        {"jux", true, false, false, false}, {"KZV ", true, false, false, false},
        {"PIRVAN", true, false, false, false},
    };
    for (const SiteCase& c : cases) {
        SCOPED_TRACE(c.site);
        MainMenuState state;
        state.applySite(domain::SiteRules(c.site));
        EXPECT_EQ(state.entry("mnuFOGeneric").visible, c.foByGeneric);
        EXPECT_EQ(state.entry("mnuFOBB").visible, c.foByGeneric);
        // mnuBelowStock stays visible whatever the site code.
        EXPECT_TRUE(state.entry("mnuBelowStock").visible);
        EXPECT_EQ(state.entry("mnuSIYR").visible, c.siyr);
        EXPECT_EQ(state.entry("mnuSIYR").enabled, c.siyr);
        EXPECT_EQ(state.entry("mnuInventoryReport").visible, c.inventoryReport);
        EXPECT_EQ(state.entry("mnuInventoryReport").enabled, c.inventoryReport);
        EXPECT_EQ(state.entry("mnuLocationType").visible, c.locationType);
        EXPECT_EQ(state.entry("mnuBusinessType").visible, c.locationType);
    }
}

// Only the exact string "00" shows user settings and its separator; "000", " 00", the empty string
// and an unreadable department all hide them.
TEST(MainMenuRules, OnlyDepartment00SeesUserSettings) {
    const std::pair<std::optional<QString>, bool> cases[] = {
        {QString("00"), true}, {QString("4"), false},  {QString(""), false},
        {QString("000"), false}, {QString(" 00"), false}, {std::nullopt, false},
    };
    for (const auto& [department, visible] : cases) {
        // The nullopt case has no text of its own, so it is traced under a fixed label.
        SCOPED_TRACE(department.value_or("(unreadable)").toStdString());
        MainMenuState state;
        state.applyDepartment(department);
        EXPECT_EQ(state.entry("mnuUserSettings").visible, visible);
        EXPECT_EQ(state.entry("mnuSep1001").visible, visible);
    }
}

// Keys match case-sensitively: "Count" runs mnuCount while "count", an unknown key and the empty
// key give an empty entry name.
TEST(MainMenuRules, ToolbarKeysRunTheirEntriesExactly) {
    const std::pair<const char*, const char*> cases[] = {
        {"RIV", "mnuPr"},          {"PurchaseOrder", "mnuPO"}, {"Purchase", "mnuPurchase"},
        {"Withdraw", "mnuWithdraw"}, {"Return", "mnuReturn"},  {"StockCard", "mnuStockCard"},
        {"Count", "mnuCount"},     {"count", ""},              {"Bogus", ""},
        {"", ""},
    };
    for (const auto& [key, entry] : cases)
        EXPECT_EQ(app::toolbarCommand(key), QString(entry)) << key;
}

// A key as delivered (code, modifiers and the text it produced), followed by the caps, num and
// insert states expected once it has been observed.
struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    bool caps, num, insert;
};

// Lock states read from what reaches the program, one press after the other.
TEST(KeyboardIndicators, FollowTheKeysThatArrive) {
    // States carry from row to row: "A" without Shift means caps is on, and "a" with Shift also
    // means caps on; CapsLock then toggles it from off to on; a keypad 7 that types "7" means num
    // is on, a keypad Home with no text means num is off; Insert toggles insert, and a keypad
    // Insert also shows num off.
    const KeyCase presses[] = {
        {Qt::Key_A, Qt::NoModifier, "a", false, false, false},
        {Qt::Key_A, Qt::NoModifier, "A", true, false, false},
        {Qt::Key_A, Qt::ShiftModifier, "a", true, false, false},
        {Qt::Key_A, Qt::ShiftModifier, "A", false, false, false},
        {Qt::Key_CapsLock, Qt::NoModifier, "", true, false, false},
        {Qt::Key_1, Qt::NoModifier, "1", true, false, false},
        {Qt::Key_7, Qt::KeypadModifier, "7", true, true, false},
        {Qt::Key_Home, Qt::KeypadModifier, "", true, false, false},
        {Qt::Key_NumLock, Qt::NoModifier, "", true, true, false},
        {Qt::Key_Insert, Qt::NoModifier, "", true, true, true},
        {Qt::Key_Insert, Qt::KeypadModifier, "", true, false, false},
        {Qt::Key_B, Qt::NoModifier, "b", false, false, false},
    };
    app::KeyboardIndicators indicators;
    for (const KeyCase& k : presses) {
        indicators.observe(k.key, k.modifiers, k.text);
        EXPECT_EQ(indicators.capsLock(), k.caps) << k.key << " " << k.text;
        EXPECT_EQ(indicators.numLock(), k.num) << k.key << " " << k.text;
        EXPECT_EQ(indicators.insert(), k.insert) << k.key << " " << k.text;
    }
}

// Once the keyboard has told its locks, they are its own: a capital sent on without Shift and a
// lock key pressed change nothing until it is read again; Insert still toggles.
TEST(KeyboardIndicators, TheKeyboardsOwnLocksOverTheKeys) {
    app::KeyboardIndicators indicators;
    // read returns true here because its states differ from those the indicators held.
    EXPECT_TRUE(indicators.read({.capsLock = false, .numLock = true}));
    // After a read, letters and lock keys no longer move caps or num, and observe returns false as
    // nothing changed.
    EXPECT_FALSE(indicators.observe(Qt::Key_A, Qt::NoModifier, "A"));
    EXPECT_FALSE(indicators.observe(Qt::Key_CapsLock, Qt::NoModifier, ""));
    EXPECT_FALSE(indicators.observe(Qt::Key_Home, Qt::KeypadModifier, ""));
    EXPECT_FALSE(indicators.capsLock());
    EXPECT_TRUE(indicators.numLock());
    // Insert is still tracked from keys, and observe returns true since the insert state changed.
    EXPECT_TRUE(indicators.observe(Qt::Key_Insert, Qt::NoModifier, ""));
    EXPECT_TRUE(indicators.insert());
    EXPECT_TRUE(indicators.read({.capsLock = true, .numLock = true}));
    EXPECT_TRUE(indicators.capsLock());
    // Reading the same states again changes nothing, so read returns false.
    EXPECT_FALSE(indicators.read({.capsLock = true, .numLock = true}));
}

// With a 19200 by 9000 screen the window comes out 19100 wide and 10000 high, and the first image
// sits 100 down across that width.
TEST(BackgroundLayout, FollowsTheScreenAndTheMainWindow) {
    const app::BackgroundLayout l = app::layoutBackground(19200, 9000, QSize(3000, 840),
                                                          QSize(2700, 2700), QSize(4500, 300),
                                                          QSize(720, 720));
    EXPECT_EQ(l.window, QRect(0, 0, 19100, 10000));
    EXPECT_EQ(l.image1, QRect(0, 100, 19100, 840));
    // The saying label's left edge is 19100 - 3015 - 300 = 15785.
    EXPECT_EQ(l.lblSaying.left(), 19100 - 3015 - 300);
    // Worked: int((10000 - 840) / 2.3) = int(3982.6) = 3982, plus 840 gives 4822; the picture is
    // centred at (19100 - 2700) / 2 = 8200.
    const int top = int((10000 - 840) / 2.3) + 840;
    EXPECT_EQ(l.image3, QRect((19100 - 2700) / 2, top, 2700, 2700));
    // Credit line right-aligned under the picture, the animations to its left.
    EXPECT_EQ(l.label1.right(), l.image3.right());
    EXPECT_EQ(l.label1.top(), top + 2700);
    // The rectangles touch: each animation ends one unit before the next piece begins.
    EXPECT_EQ(l.animation3.right() + 1, l.label1.left());
    EXPECT_EQ(l.animation2.right() + 1, l.animation3.left());
    EXPECT_EQ(l.animation2.top(), l.label1.top());
}

}  // namespace

namespace {

TEST(BalanceUpdateMessage, ElapsedTimeShowsWhatExceedsWholeDays) {
    // The start sits ten seconds before midnight, so the ends cross a date change yet the text
    // shows only the duration.
    const QDateTime start(QDate(2024, 3, 1), QTime(23, 59, 50));
    // 86405 seconds is one day and five seconds, and only the five seconds beyond whole days
    // appear.
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00:00"}, {12, "00:00:12"}, {3 * 3600 + 61, "03:01:01"}, {86400 + 5, "00:00:05"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(shell::elapsedTime(start, start.addSecs(seconds)), text) << seconds;
}

// Shown only after a run that finished in this opening, not after leaving without running.
TEST(BalanceUpdateMessage, OnlyAfterARunOfThisOpening) {
    const QDateTime start(QDate(2024, 3, 1), QTime(9, 0));
    const QDateTime end = start.addSecs(75);
    // With a null first time, a 75-second run is written as 00:01:15; a first time equal to the
    // end, or no start and end at all, yields no message.
    EXPECT_EQ(app::balanceUpdateCompletedMessage(QDateTime(), start, end),
              "Stock card balance update has been completed (00:01:15).");
    EXPECT_EQ(app::balanceUpdateCompletedMessage(end, start, end), std::nullopt);
    EXPECT_EQ(app::balanceUpdateCompletedMessage(QDateTime(), QDateTime(), QDateTime()),
              std::nullopt);
}

}  // namespace
