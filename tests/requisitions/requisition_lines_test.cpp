/*
 * Checks the requisition line rules and the line model's arithmetic without a database.
 * missingCell and lineFindings name the first required cell a line lacks, in grid order.
 * saveProblem decides, before anything is written, which entry or line blocks a save. The model's
 * cellText and takeCellText turn figures into grid text and typed text back into figures. The free
 * functions work out totals and take what the packing dialog and the For Order detail hand back.
 * Each case starts from complete(), a line that passes every check, and changes one thing.
 */
#include "requisitions/RequisitionArithmetic.h"
#include "requisitions/RequisitionChecks.h"
#include "requisitions/RequisitionLineColumns.h"
#include "requisitions/RequisitionLinesModel.h"
#include "support/Decimals.h"
#include "support/LineFindingsCheck.h"

#include <gtest/gtest.h>

using namespace requisitions;
using test_support::dec;

namespace {

// A line that passes every check: code, description, packing 100, quantity 4 and price 2.5, a
// total of 10.00; it has no delivery, AMC or dates.
RequisitionLine complete() {
    RequisitionLine l;
    l.itemID = "10001";
    l.description = "AMOXIL 500MG CAP";
    l.packing = dec("100");
    l.qty = dec("4");
    l.unitCost = dec("2.5");
    return l;
}

}  // namespace

// OKRow and Add name the first required cell that the grid shows empty, in the grid's order; a
// line from the item search (code, description, price, even a list cost of 0) is complete once its
// quantity is typed.
TEST(RequisitionLineChecks, TheFirstMissingCellIsNamed) {
    // okRow is missingCell's answer: 0 for a complete line, otherwise the cell's number (1 code, 2
    // description, 4 quantity). When two cells are empty, the earlier one in grid order is named,
    // so a line with no code and no quantity gives 1. A code of blanks counts as empty. A price or
    // packing of 0 and a decimal quantity do not block the line.
    const struct {
        const char* what;
        void (*change)(RequisitionLine&);
        int okRow;
        const char* message;
        Field focus;
    } cases[] = {
        {"complete", [](RequisitionLine&) {}, 0, nullptr, Field::Code},
        {"no code", [](RequisitionLine& l) { l.itemID = "  "; }, 1, "No Item Code.", Field::Code},
        {"no code nor quantity", [](RequisitionLine& l) { l.itemID.clear(), l.qty = {}; }, 1, "No Item Code.", Field::Code},
        {"no description", [](RequisitionLine& l) { l.description.clear(); }, 2, "No Description.", Field::Description},
        {"no quantity", [](RequisitionLine& l) { l.qty = {}; }, 4, "No Quantity.", Field::Qty},
        {"no description nor quantity", [](RequisitionLine& l) { l.description.clear(), l.qty = {}; }, 2,
         "No Description.", Field::Description},
        {"price of 0 and packing of 0", [](RequisitionLine& l) { l.unitCost = {}, l.packing = {}; }, 0, nullptr,
         Field::Code},
        {"decimal quantity", [](RequisitionLine& l) { l.qty = dec("0.5"); }, 0, nullptr, Field::Code},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RequisitionLine line = complete();
        c.change(line);
        EXPECT_EQ(missingCell(line), c.okRow);
        // With no message the line must give an empty message list, with the focus left on Code.
        test_support::expectOneFinding(lineFindings(line),
                                       c.message ? QStringList{c.message, "PLEASE CHECK!"} : QStringList(), c.focus);
    }
}

// Before anything is written: the justification where the site asks for it, the location, the
// requisitioner, every entered line complete (named by its number), and at least one line; empty
// lines are passed over.
TEST(RequisitionLineChecks, SaveIsRefusedBeforeAnythingIsWritten) {
    // The entries are, in order, the location, the requisitioner, the justification and whether
    // the site asks for one.
    const SaveEntries ready{"19", "E1001", "", false};
    RequisitionLine noQuantity = complete();
    noQuantity.qty = {};
    const struct {
        const char* what;
        SaveEntries entries;
        std::vector<RequisitionLine> lines;
        std::optional<Field> field;
        int lineIndex;
        const char* message;
    } cases[] = {
        {"ready", ready, {complete(), RequisitionLine{}}, std::nullopt, 0, nullptr},
        {"justification asked", {"19", "E1001", " ", true}, {complete()}, Field::Justification, -1,
         "Please indicate the reason/justification of your request(s)."},
        {"justification given", {"19", "E1001", "WARD'S STOCK", true}, {complete()}, std::nullopt, 0, nullptr},
        {"no location", {"", "E1001", "", false}, {complete()}, Field::Location, -1,
         "Please choose the requesting location."},
        {"no requisitioner", {"19", " ", "", false}, {complete()}, Field::Requisitioner, -1,
         "Please enter the requisitioner."},
        {"incomplete second line", ready, {complete(), noQuantity}, Field::Qty, 1, "Line 2: No Quantity."},
        {"only empty lines", ready, {RequisitionLine{}, RequisitionLine{}}, Field::Code, 0,
         "Please enter at least one item."},
        {"no lines", ready, {}, Field::Code, 0, "Please enter at least one item."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<SaveProblem> problem = saveProblem(c.entries, c.lines);
        // Comparing presence first keeps *c.field from being read when no problem is expected.
        ASSERT_EQ(problem.has_value(), c.field.has_value());
        if (!problem)
            continue;
        EXPECT_EQ(problem->field, *c.field);
        EXPECT_EQ(problem->lineIndex, c.lineIndex);
        EXPECT_EQ(problem->message, c.message);
    }
}

// The figures of a line as the grid shows them, and what the packing dialog and the For Order
// detail hand back.
TEST(RequisitionLineFigures, CellsTotalsAndHandOvers) {
    RequisitionLine line = complete();
    line.qty = dec("4");
    line.unitCost = dec("2.5");
    line.dDate = QDate(2024, 2, 3);
    line.dQty = dec("120");
    line.amc = dec("33.335");
    // 4 x 2.5 gives the total 10.00; the last delivery reads month-day-year, then "/" and the
    // quantity; an AMC of 33.335 shows rounded to 33.34.
    EXPECT_EQ(RequisitionLinesModel::cellText(line, line::Total), "10.00");
    EXPECT_EQ(RequisitionLinesModel::cellText(line, line::LastDelivery), "02-03-2024/120");
    EXPECT_EQ(RequisitionLinesModel::cellText(line, line::DDate), "02/03/2024");
    EXPECT_EQ(RequisitionLinesModel::cellText(line, line::AMC), "33.34");
    // An empty quantity blanks both the quantity and the total, but an empty price shows as "0".
    line.qty = {};
    EXPECT_EQ(RequisitionLinesModel::cellText(line, line::Total), "");
    EXPECT_EQ(RequisitionLinesModel::cellText(line, line::Qty), "");
    line.unitCost = {};
    EXPECT_EQ(RequisitionLinesModel::cellText(line, line::Price1), "0");
    // A date of 1900-01-01 shows as no date, and an empty quantity shows nothing after the "/"; an
    // invalid date with a quantity of 3 gives "/3".
    EXPECT_EQ(lastDeliveryText(QDate(1900, 1, 1), {}), "/");
    EXPECT_EQ(lastDeliveryText(QDate(), dec("3")), "/3");

    // A typed figure is its leading number; a generic mark is "*" exactly.
    RequisitionLine typed;
    // The leading number of "12abc" is taken as 12 and the rest is dropped.
    EXPECT_TRUE(RequisitionLinesModel::takeCellText(typed, line::Qty, "12abc"));
    EXPECT_EQ(typed.qty, dec("12"));
    EXPECT_TRUE(RequisitionLinesModel::takeCellText(typed, line::GenericMark, "*"));
    EXPECT_TRUE(typed.generic);
    EXPECT_TRUE(RequisitionLinesModel::takeCellText(typed, line::Remarks, "DOCTOR'S ORDER"));
    EXPECT_EQ(RequisitionLinesModel::cellText(typed, line::Remarks), "DOCTOR'S ORDER");

    // 10.00 for the first line plus 3 x 0.333 = 0.999 for the second makes the total 11.00; the
    // empty third line adds nothing.
    std::vector<RequisitionLine> lines{complete(), complete(), RequisitionLine{}};
    lines[1].qty = dec("3");
    lines[1].unitCost = dec("0.333");
    EXPECT_EQ(requisitionTotal(lines), dec("11.00"));
    // The total text has thousands separators and two decimals.
    EXPECT_EQ(requisitionTotalText(dec("1234567.5")), "1,234,567.50");

    RequisitionLine packed = complete();
    // Packing, quantity and price arrive as text; the price 0.255 is kept as 0.26.
    takePacking(packed, "10", "40", "0.255");
    EXPECT_EQ(packed.packing, dec("10"));
    EXPECT_EQ(packed.qty, dec("40"));
    EXPECT_EQ(packed.unitCost, dec("0.26"));

    RequisitionLine detailed = complete();
    // The detail hands its For Order quantity in whole units.
    takeForOrderDetail(detailed, dec("12.345"), dec("38"), QDate(2024, 1, 15), QDate(2024, 7, 15));
    // The AMC 12.345 is kept as 12.35, and the quantity 38 is taken as it is; the detail's dates
    // show as month/day/year.
    EXPECT_EQ(detailed.amc, dec("12.35"));
    EXPECT_EQ(detailed.qty, dec("38"));
    EXPECT_EQ(RequisitionLinesModel::cellText(detailed, line::DetailStart), "01/15/2024");
    EXPECT_EQ(RequisitionLinesModel::cellText(detailed, line::DetailEnd), "07/15/2024");
    // A negative need of -17 becomes a quantity of 0.
    takeForOrderDetail(detailed, dec("1"), dec("-17"), QDate(2024, 1, 15), QDate(2024, 7, 15));
    EXPECT_EQ(detailed.qty, dec("0"));
}
