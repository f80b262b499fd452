/*
 * These database tests cover clsEmployee on each backend the macro instantiates, and each test
 * signs on first. prepare seeds three employees: a code with leading zeros, a code and surname
 * with an apostrophe plus a null middle name, and an empty middle name. setOfficer adds default
 * officer rows by type. The tests check how Search matches codes and builds CompleteName, and what
 * a missed search clears. They also check how GetDefaultEmployee fills the receiving and
 * validating officers on each call.
 */
#include "business/clsEmployee.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class EmployeeTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        const QString insert = QStringLiteral(
            "INSERT INTO tbInvEmployee (EmployeeID, LastName, FirstName, MiddleName) VALUES (?, ?, ?, ?)");
        db().execute(insert, {QStringLiteral("01234"), QStringLiteral("DELA CRUZ"),
                              QStringLiteral("JUAN"), QStringLiteral("P.")});
        // The middle name is bound as a typed null QString variant, not an empty string. That is
        // the null case the first test reads.
        db().execute(insert, {QStringLiteral("O'NEIL"), QStringLiteral("O'NEIL"),
                              QStringLiteral("MARY"), QVariant(QMetaType(QMetaType::QString))});
        db().execute(insert, {QStringLiteral("00077"), QStringLiteral("SANTOS"),
                              QStringLiteral("ANA"), QStringLiteral("")});
    }
    // As the tests show, type 1 rows fill the receiving officer and type 2 rows fill the
    // validating officer.
    void setOfficer(int kind, const QString& code) {
        db().execute(QStringLiteral("INSERT INTO tbInvDefaultOfficer (OfficerType, EmployeeID) VALUES (?, ?)"),
                     {kind, code});
    }
};

// CompleteName is the last name, a comma, the first name, then the middle name after a space, as
// in DELA CRUZ, JUAN P.
TEST_P(EmployeeTest, SearchFillsTheFoundEmployeeWithTheCodeAsPassed) {
    auto user = test_support::signOnForTest(database());
    business::clsEmployee employee;
    ASSERT_TRUE(employee.Search(QStringLiteral("01234")));
    EXPECT_EQ(employee.EmployeeID, QStringLiteral("01234"));
    EXPECT_EQ(employee.LastName, QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(employee.FirstName, QStringLiteral("JUAN"));
    EXPECT_EQ(employee.MiddleName, QStringLiteral("P."));
    EXPECT_EQ(employee.CompleteName, QStringLiteral("DELA CRUZ, JUAN P."));

    // An apostrophe in the code; a null middle name reads as empty text.
    ASSERT_TRUE(employee.Search(QStringLiteral("o'neil")));
    // The row was stored as O'NEIL, yet the lower-case search finds it, and EmployeeID keeps the
    // text as passed.
    EXPECT_EQ(employee.EmployeeID, QStringLiteral("o'neil"));
    EXPECT_EQ(employee.MiddleName, QString());
    // With no middle name, CompleteName ends right after the first name.
    EXPECT_EQ(employee.CompleteName, QStringLiteral("O'NEIL, MARY"));
}

// A missed search clears the five fields of the found employee. The officer fields read earlier by
// GetDefaultEmployee keep their values.
TEST_P(EmployeeTest, AMissedSearchEmptiesTheFoundEmployeeButNotTheOfficers) {
    setOfficer(2, QStringLiteral("00077"));
    auto user = test_support::signOnForTest(database());
    business::clsEmployee employee;
    // Officers are read once, before both searches, so any change to them afterwards would come
    // from Search.
    employee.GetDefaultEmployee();
    ASSERT_TRUE(employee.Search(QStringLiteral("01234")));
    EXPECT_FALSE(employee.Search(QStringLiteral("99999")));
    EXPECT_EQ(employee.EmployeeID, QString());
    EXPECT_EQ(employee.CompleteName, QString());
    EXPECT_EQ(employee.LastName, QString());
    EXPECT_EQ(employee.FirstName, QString());
    EXPECT_EQ(employee.MiddleName, QString());
    EXPECT_EQ(employee.ValidatingOfficer, QStringLiteral("SANTOS, ANA"));
    EXPECT_EQ(employee.ValidatingOfficerID, QStringLiteral("00077"));
}

// With no default row for its type, an officer's name is left untouched. ReceivingOfficer keeps
// EARLIER until a type 1 row exists and the call is repeated.
TEST_P(EmployeeTest, AnOfficerWithoutARecordKeepsItsPreviousValues) {
    setOfficer(2, QStringLiteral("01234"));
    auto user = test_support::signOnForTest(database());
    business::clsEmployee employee;
    employee.ReceivingOfficer = QStringLiteral("EARLIER");
    employee.GetDefaultEmployee();
    EXPECT_EQ(employee.ReceivingOfficer, QStringLiteral("EARLIER"));
    EXPECT_EQ(employee.ReceivingOfficerID, QString());
    EXPECT_EQ(employee.ValidatingOfficer, QStringLiteral("DELA CRUZ, JUAN P."));
    EXPECT_EQ(employee.ValidatingOfficerID, QStringLiteral("01234"));

    setOfficer(1, QStringLiteral("00077"));
    // The second call picks up the newly added type 1 row, so officers are read on every call, not
    // once per object.
    employee.GetDefaultEmployee();
    EXPECT_EQ(employee.ReceivingOfficer, QStringLiteral("SANTOS, ANA"));
    EXPECT_EQ(employee.ReceivingOfficerID, QStringLiteral("00077"));
}

INVENTORY_INSTANTIATE_BACKENDS(EmployeeTest);

}  // namespace
