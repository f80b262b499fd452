/*
 * Tests the user rights store on each database backend by making the same held-record calls a
 * settings window makes, then checking stored columns, the fixture's rights snapshot and its audit
 * texts. Each write helper first reads the employee's held record and then writes through it. The
 * tests cover reads that never write, menu rights written one box at a time, failed writes that
 * leave nothing behind, location assignment, report rights and PO suffix replacement with conflict
 * detection, and the user search.
 */
#include "SettingsFixture.h"
#include "platform/core/Error.h"
#include "platform/signon/UserAccounts.h"
#include "settings/UserRightsStore.h"

#include <gtest/gtest.h>

namespace {

using settings_test::SettingsFixture;

// Adds nothing to SettingsFixture; every TEST_P case below runs once for each instantiation made
// by the macro at the end.
class UserRightsStoreTest : public SettingsFixture {};

// Saves from a window that has just read the employee's rows.
void writeMenuRights(const QString& employee, const std::vector<settings::RightChange>& changes) {
    // The record is read and written straight away, so no other connection changes it in between
    // and these helpers never meet the RecordChanged conflict tested further down.
    db::HeldRecord held = settings::HeldUserProfile(employee);
    settings::WriteMenuRights(held, changes);
}

void saveUserReports(const QString& employee, const settings::ReportRightTicks& rights) {
    db::HeldRecord held = settings::HeldUserReports(employee);
    settings::SaveUserReports(held, rights);
}

// Loading must not create a row for a user who has none, so the snapshot and the audit list are
// compared before and after.
TEST_P(UserRightsStoreTest, ReadingAnEmployeeGivesTheStoredRightsOrNoneAndNeverWrites) {
    const QStringList before = rightsSnapshot();
    const settings::UserProfile reyes = settings::LoadUserProfile(QStringLiteral("00200"));
    EXPECT_TRUE(settings::ticked(reyes.menuRights, settings::right::Master));
    EXPECT_TRUE(settings::ticked(reyes.menuRights, settings::right::MasterAC));
    EXPECT_TRUE(settings::ticked(reyes.menuRights, settings::right::LocationIPM));  // stored under no heading
    EXPECT_FALSE(settings::ticked(reyes.menuRights, settings::right::Location));
    EXPECT_EQ(reyes.poSuffix, QStringLiteral("R"));
    EXPECT_TRUE(settings::LoadUserReports(QStringLiteral("00200"))[0]);

    // 00123 has no stored row, so every tick reads false, the suffix is empty and the report ticks
    // are all false.
    const settings::UserProfile santos = settings::LoadUserProfile(QStringLiteral("00123"));
    EXPECT_EQ(santos.menuRights, settings::MenuRightTicks{});
    EXPECT_EQ(santos.poSuffix, QString());
    EXPECT_EQ(settings::LoadUserReports(QStringLiteral("00123")), settings::ReportRightTicks{});
    EXPECT_EQ(rightsSnapshot(), before);
    EXPECT_TRUE(auditTexts().isEmpty());
}

// 00123 starts without a row, so the first write must create one, and later writes must update
// that row instead of adding another.
TEST_P(UserRightsStoreTest, EachMenuRightCodeLandsInItsOwnColumnForAUserWithoutARow) {
    // Every right ticked, then the even ones unticked, one box at a time as the window writes them.
    for (int code = 1; code <= settings::kMenuRightCount; ++code)
        writeMenuRights(QStringLiteral("00123"), {{code, true}});
    // After the first loop every code is ticked, and this loop clears only the even codes, so odd
    // codes such as 27 and 29 read 1 and even ones such as 26 read 0.
    for (int code = 2; code <= settings::kMenuRightCount; code += 2)
        writeMenuRights(QStringLiteral("00123"), {{code, false}});
    const settings::UserProfile santos = settings::LoadUserProfile(QStringLiteral("00123"));
    for (int code = 1; code <= settings::kMenuRightCount; ++code)
        EXPECT_EQ(settings::ticked(santos.menuRights, code), code % 2 == 1) << code;
    EXPECT_EQ(menuRight(QStringLiteral("00123"), QStringLiteral("isRIVDelete")), 1);  // code 29
    EXPECT_EQ(menuRight(QStringLiteral("00123"), QStringLiteral("isSystemSettings")), 1);  // code 27
    EXPECT_EQ(menuRight(QStringLiteral("00123"), QStringLiteral("isUpdateStockCardBalance")), 0);  // code 26
    const QStringList audit = auditTexts();
    // Each call writes one box and adds one audit row: kMenuRightCount rows from ticking, plus one
    // for each even code from 2 upward, which integer division by two counts.
    ASSERT_EQ(audit.size(), settings::kMenuRightCount + settings::kMenuRightCount / 2);
    // Index 3 is the fourth write, code 4, whose column is isWD; index kMenuRightCount+1 is the
    // second unticking write, which is again code 4 because that loop goes 2, 4, ...
    EXPECT_EQ(audit[3], QStringLiteral("Change User Right.. Employee# 00123 isWD = 1"));
    EXPECT_EQ(audit[settings::kMenuRightCount + 1], QStringLiteral("Change User Right.. Employee# 00123 isWD = 0"));
}

TEST_P(UserRightsStoreTest, AFailingWriteLeavesNothingBehindAndNobodyIsNeverWritten) {
    const QStringList before = rightsSnapshot();
    // Code 3 is valid but code 30 makes the call throw, and the unchanged snapshot shows code 3
    // was not kept either, so a write succeeds whole or not at all.
    EXPECT_THROW(writeMenuRights(QStringLiteral("00200"), {{3, false}, {30, true}}), inv::Error);
    EXPECT_THROW(writeMenuRights(QString(), {{3, true}}), inv::Error);
    EXPECT_THROW(saveUserReports(QString(), {}), inv::Error);
    EXPECT_THROW(settings::AddUserLocations(QString(), {QStringLiteral("2")}), inv::Error);
    // Getting a held record for an empty employee code does not throw; only the write through it
    // is refused.
    db::HeldRecord nobody = settings::HeldUserProfile(QString());
    EXPECT_THROW(settings::SetPOSuffix(nobody, QStringLiteral("X")), inv::Error);
    EXPECT_EQ(rightsSnapshot(), before);
    EXPECT_TRUE(auditTexts().isEmpty());
}

TEST_P(UserRightsStoreTest, LocationsAreAddedAndRemovedWithAnAuditRowEach) {
    // Turns each entry into "locationID name" so both fields are compared in one string.
    const auto names = [](const std::vector<settings::LocationEntry>& list) {
        QStringList out;
        for (const auto& entry : list)
            out << entry.locationID + QLatin1Char(' ') + entry.name;
        return out;
    };
    EXPECT_EQ(names(settings::LoadAvailableLocations(QStringLiteral("00123"))),
              (QStringList{"2 CENTRAL SUPPLY", "1 PHARMACY", "19 WAREHOUSE B"}));  // active ones, by name
    EXPECT_TRUE(settings::LoadAssignedLocations(QStringLiteral("00123")).empty());

    settings::AddUserLocations(QStringLiteral("00123"), {QStringLiteral("19"), QStringLiteral("1")});
    // The store returns the IDs in sorted order ("1" before "19") even though 19 was given first,
    // while the audit rows below keep the order in which they were given.
    EXPECT_EQ(assignedLocations(QStringLiteral("00123")), (QStringList{"1", "19"}));
    EXPECT_EQ(names(settings::LoadAvailableLocations(QStringLiteral("00123"))), QStringList{"2 CENTRAL SUPPLY"});
    // Given twice (another workstation got there first): kept once, no second audit row.
    settings::AddUserLocations(QStringLiteral("00123"), {QStringLiteral("1")});
    EXPECT_EQ(assignedLocations(QStringLiteral("00123")), (QStringList{"1", "19"}));

    settings::RemoveUserLocations(QStringLiteral("00123"), {QStringLiteral("1")});
    EXPECT_EQ(assignedLocations(QStringLiteral("00123")), QStringList{"19"});
    // Removing location 1 for 00123 leaves 00200's assignment of the same location in place.
    EXPECT_EQ(assignedLocations(QStringLiteral("00200")), QStringList{"1"});  // another user's stay
    EXPECT_EQ(auditTexts(), (QStringList{"Add User Location.. Employee# 00123 Location# 19",
                                         "Add User Location.. Employee# 00123 Location# 1",
                                         "Remove User Location.. Employee# 00123 Location# 1"}));
}

TEST_P(UserRightsStoreTest, ReportRightsAndSuffixReplaceWhatWasStored) {
    settings::ReportRightTicks reports{};
    // Only indices 1 and 23 are ticked; the audit text below stores one character per report, with
    // '1' at exactly those two positions.
    reports[1] = reports[23] = true;
    saveUserReports(QStringLiteral("00200"), reports);
    // 00200 had index 0 ticked before, and the stored ticks now equal the new array exactly, so a
    // save replaces the old ticks instead of merging with them.
    EXPECT_EQ(settings::LoadUserReports(QStringLiteral("00200")), reports);  // isStockCard taken away
    saveUserReports(QStringLiteral("00123"), reports);
    EXPECT_EQ(settings::LoadUserReports(QStringLiteral("00123")), reports);

    db::HeldRecord first = settings::HeldUserProfile(QStringLiteral("00123"));
    settings::SetPOSuffix(first, QStringLiteral("S"));
    db::HeldRecord second = settings::HeldUserProfile(QStringLiteral("00200"));
    settings::SetPOSuffix(second, QStringLiteral("X"));
    EXPECT_EQ(settings::LoadUserProfile(QStringLiteral("00123")).poSuffix, QStringLiteral("S"));
    EXPECT_EQ(settings::LoadUserProfile(QStringLiteral("00200")).poSuffix, QStringLiteral("X"));
    // Changing the suffix leaves the menu-right columns on the same row untouched.
    EXPECT_EQ(menuRight(QStringLiteral("00200"), QStringLiteral("isPU")), 1);  // the rights stay
    EXPECT_EQ(auditTexts().first(),
              QStringLiteral("Save User Report Rights.. Employee# 00200 010000000000000000000001"));
    EXPECT_EQ(auditTexts().last(), QStringLiteral("Change PO Suffix.. Employee# 00200 Suffix X"));

    // Changed on another workstation since the window read it: refused, nothing written.
    db::HeldRecord read = settings::HeldUserProfile(QStringLiteral("00123"));
    // The held record still carries the value read before this update by another connection, so
    // the next write through it is refused with RecordChanged.
    database().openAnother()->execute("UPDATE tbInvUserSettings SET POSuffix = 'T' WHERE UserID = '00123'");
    EXPECT_THROW(settings::SetPOSuffix(read, QStringLiteral("M")), db::RecordChanged);
    EXPECT_EQ(settings::LoadUserProfile(QStringLiteral("00123")).poSuffix, QStringLiteral("T"));

    // Set alike on another workstation: no conflict; the window then holds what it saved, so its
    // next change is not refused either.
    read = settings::HeldUserProfile(QStringLiteral("00123"));
    // The other connection stores the same value the window is about to save, so the check does
    // not treat it as a conflict.
    database().openAnother()->execute("UPDATE tbInvUserSettings SET POSuffix = 'M' WHERE UserID = '00123'");
    EXPECT_NO_THROW(settings::SetPOSuffix(read, QStringLiteral("M")));
    // This succeeds only because the held record took on 'M' after the previous save; if it still
    // held the older value, this write would be refused.
    EXPECT_NO_THROW(settings::SetPOSuffix(read, QStringLiteral("Q")));
    EXPECT_EQ(settings::LoadUserProfile(QStringLiteral("00123")).poSuffix, QStringLiteral("Q"));
}

TEST_P(UserRightsStoreTest, TheUserListSearchesByLastNameOrCodeInAnyCase) {
    // Collects the first column of each row, the employee code, in the order the recordset returns
    // them.
    const auto codes = [](db::Recordset rs) {
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    };
    EXPECT_EQ(codes(settings::ListUsers()), (QStringList{"ADMIN", "00200", "00123"}));  // by name
    EXPECT_EQ(codes(settings::SearchUsers(QString())), codes(settings::ListUsers()));
    // The match ignores case: lower-case "rey" finds the stored last name of 00200.
    EXPECT_EQ(codes(settings::SearchUsers(QStringLiteral("rey"))), QStringList{"00200"});
    // Employee codes are searched too; "001" occurs only in 00123.
    EXPECT_EQ(codes(settings::SearchUsers(QStringLiteral("001"))), QStringList{"00123"});
    // A quote in the search text gives an empty list and no exception.
    EXPECT_EQ(codes(settings::SearchUsers(QStringLiteral("O'NEIL"))), QStringList{});
    // A user added with a name of two words before the comma: found by the last name only.
    signon::addUser(db(), QStringLiteral("00300"), QStringLiteral("DELA CRUZ,  JUAN "), QStringLiteral("4"),
                    QStringLiteral("pw"));
    const db::Recordset added = db().open(
        QStringLiteral("SELECT LastName, FirstName FROM Password.tbPasswordMain WHERE EmployeeCode = ?"),
        {QStringLiteral("00300")});
    // addUser splits the full name at the comma and trims spaces, so "DELA CRUZ,  JUAN " gives the
    // last name "DELA CRUZ" and the first name "JUAN".
    EXPECT_EQ(added.text(QStringLiteral("LastName")), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(added.text(QStringLiteral("FirstName")), QStringLiteral("JUAN"));
    EXPECT_EQ(codes(settings::SearchUsers(QStringLiteral("dela c"))), QStringList{"00300"});
    // First names are not searched, so "juan" finds nobody.
    EXPECT_EQ(codes(settings::SearchUsers(QStringLiteral("juan"))), QStringList{});
}

INVENTORY_INSTANTIATE_BACKENDS(UserRightsStoreTest);

}  // namespace
