/*
 * Tests the menu-rights rules that need no database. settings::changesOfTick gives the writes one
 * tick or untick makes, and settings::rightEditable says whether a right's box may be changed. The
 * shell's and the database's right-column lists must name the same columns in the same order. Menu
 * rights are numbered from 1, and ticksOf turns a list of codes into the MenuRightTicks array.
 */
#include "database/procedures/UserRightColumns.h"
#include "settings/RightDependencies.h"
#include "shell/UserRights.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace {

using settings::MenuRightTicks;
using settings::RightChange;
namespace right = settings::right;

// Code c sets index c-1, so codes must run from 1 to the array's size.
MenuRightTicks ticksOf(std::initializer_list<int> codes) {
    MenuRightTicks ticks{};
    for (int code : codes)
        ticks[size_t(code - 1)] = true;
    return ticks;
}

struct TickCase {
    const char* what;
    std::initializer_list<int> before;  // rights ticked before the change
    int code;
    bool ticked;
    // Compared as a whole vector, so both the order and the number of writes count.
    std::vector<RightChange> writes;
};

TEST(RightRules, ATickWritesTheRightAndAnUntickedHeadingTakesItsTickedDependentsInOrder) {
    // Traced: unticking Master with all its dependents writes the heading first, then the
    // dependents in a fixed order that is not always rising (12 before 11). Dependents that are
    // not ticked and rights of other groups are not written, and a ticked heading writes only
    // itself.
    const TickCase cases[] = {
        {"plain right", {}, 4, true, {{4, true}}},
        {"plain right taken", {4}, 4, false, {{4, false}}},
        {"heading ticked adds nothing", {}, right::Master, true, {{right::Master, true}}},
        {"master with all its rights",
         {right::Master, right::MasterIPM, right::MasterOPM, right::MasterLC, right::MasterAC, right::MasterPacking},
         right::Master,
         false,
         {{7, false}, {8, false}, {9, false}, {10, false}, {12, false}, {11, false}}},
        {"only the ticked dependents", {right::Master, right::MasterAC, right::MasterOPM}, right::Master, false,
         {{7, false}, {9, false}, {11, false}}},
        {"location group", {right::Location, right::LocationOPP, right::LocationIPM}, right::Location, false,
         {{13, false}, {14, false}, {17, false}}},
        {"purchase order", {right::POTransaction, right::PODelete}, right::POTransaction, false,
         {{1, false}, {2, false}}},
        {"requisition", {right::RIV, right::RIVDelete}, right::RIV, false, {{28, false}, {29, false}}},
        {"a dependent alone", {right::Master, right::MasterLC}, right::MasterLC, false, {{10, false}}},
        {"another group untouched", {right::Master, right::Location, right::LocationIPM}, right::Master, false,
         {{7, false}}},
    };
    for (const TickCase& c : cases)
        EXPECT_EQ(settings::changesOfTick(c.code, c.ticked, ticksOf(c.before)), c.writes) << c.what;
}

TEST(RightRules, DependentsAreEditableOnlyUnderATickedHeading) {
    const struct {
        int heading;
        std::vector<int> dependents;
    } groups[] = {{right::POTransaction, {right::PODelete}},
                  {right::RIV, {right::RIVDelete}},
                  {right::Master, {right::MasterIPM, right::MasterOPM, right::MasterLC, right::MasterAC,
                                   right::MasterPacking}},
                  {right::Location, {right::LocationIPM, right::LocationOPM, right::LocationIPP, right::LocationOPP}}};
    // A dependent is editable only under its ticked heading: ticking the dependent alone does not
    // make it editable. A heading is editable with nothing ticked.
    for (const auto& group : groups) {
        for (int dependent : group.dependents) {
            EXPECT_FALSE(settings::rightEditable(dependent, ticksOf({dependent}))) << dependent;
            EXPECT_TRUE(settings::rightEditable(dependent, ticksOf({group.heading}))) << dependent;
        }
        EXPECT_TRUE(settings::rightEditable(group.heading, ticksOf({}))) << group.heading;
    }
    // Rights outside the four groups are editable with nothing ticked.
    for (int code : {3, 4, 5, 6, 18, 22, 27})
        EXPECT_TRUE(settings::rightEditable(code, ticksOf({}))) << code;
}

// The procedures number the rights by the database's lists; the start-up loaders read them by
// the shell's: a right out of step would be granted under one name and read under another.
TEST(RightRules, TheProceduresAndTheLoadersNumberTheRightsAlike) {
    const auto& menu = shell::MenuRights::columns();
    // Sizes are asserted first, so the loop never reads past the shorter list.
    ASSERT_EQ(menu.size(), database::kMenuRightColumns.size());
    for (size_t i = 0; i < menu.size(); ++i)
        EXPECT_STREQ(menu[i].first, database::kMenuRightColumns[i]) << "code " << i + 1;
    const auto& reports = shell::ReportRights::columns();
    ASSERT_EQ(reports.size(), database::kReportRightColumns.size());
    for (size_t i = 0; i < reports.size(); ++i)
        EXPECT_STREQ(reports[i].first, database::kReportRightColumns[i]) << "index " << i;
}

}  // namespace
