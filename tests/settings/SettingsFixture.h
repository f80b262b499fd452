/*
 * Builds the shared site for the settings tests on the database test base. prepare() writes
 * locations, users, rights and a password row, then signs ADMIN on; the helpers read the stored
 * rows back for assertions. user_ holds the signed-on user from prepare() until TearDown(), which
 * releases it before the base class tears down. rightsSnapshot, menuRight and assignedLocations
 * read tbInvUserSettings, tbInvUserSettingsReport and tbInvUserLocation directly, so tests check
 * what is stored, not what a window shows.
 */
#pragma once

#include "platform/db/Connection.h"
#include "support/Builders.h"
#include "support/AuditLog.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <QSettings>
#include <QStringList>
#include <memory>

namespace settings_test {

// A small site: four locations (one inactive), the administrator ADMIN signed on, a user with
// rights and a location (00200 REYES, JOSE) and one added today with none (00123 SANTOS, ANA).
class SettingsFixture : public test_support::DatabaseTest {
protected:
    void prepare() override {
        // Stored in the application's QSettings under the key the code reads, and set before any
        // user is added below.
        QSettings().setValue(QStringLiteral("Security/PasswordHashStrength"), QStringLiteral("minimum"));
        // Location 3 carries status "I", which makes it the inactive one; the other three are
        // active.
        for (const auto& [id, name, status] : {std::tuple{"1", "PHARMACY", "A"}, std::tuple{"2", "CENTRAL SUPPLY", "A"},
                                               std::tuple{"3", "OLD WARD", "I"}, std::tuple{"19", "WAREHOUSE B", "A"}})
            test_support::addLocation(db(), {.locationID = id, .location = name, .status = status});
        // A user with the builder's defaults, assigned locations 1 and 19.
        test_support::addUser(db(), {.locations = {QStringLiteral("1"), QStringLiteral("19")}});
        test_support::addUser(db(), {.employeeCode = QStringLiteral("00200"),
                                     .employeeName = QStringLiteral("REYES, JOSE"),
                                     .departmentID = QStringLiteral("4"),
                                     .rights = {QStringLiteral("isPU"), QStringLiteral("isMaster"),
                                                QStringLiteral("isMasterAC"), QStringLiteral("isLocationIPM"),
                                                QStringLiteral("isStockCard")},
                                     .locations = {QStringLiteral("1")}});
        // Written straight into the rights row addUser made, so 00200's row differs from a default
        // row in its suffix as well.
        db().execute(QStringLiteral("UPDATE tbInvUserSettings SET POSuffix = 'R' WHERE UserID = '00200'"));
        // 00123 gets only a password row, with no rights or location rows, which makes it the user
        // "with none".
        db().execute(QStringLiteral("INSERT INTO Password.tbPasswordMain (EmployeeCode, EmployeeName, DepartmentID, "
                                    "FailedAttempts) VALUES (?, ?, ?, 0)"),
                     {QStringLiteral("00123"), QStringLiteral("SANTOS, ANA"), QStringLiteral("4")});
        // Signs on over the same connection settings the test database uses; the object lives
        // until TearDown.
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), QStringLiteral("ADMIN"),
                                                             QStringLiteral("ADMINISTRATOR"), QStringLiteral("00"));
    }
    void TearDown() override {
        // Released first, so the sign-on is gone before the base class tears the database down.
        user_.reset();
        DatabaseTest::TearDown();
    }

    // Every stored right, suffix and location, as text: equal snapshots mean nothing changed.
    QStringList rightsSnapshot() {
        // Each row becomes its values in column order joined with '|'. The three queries run in a
        // fixed order, each with ORDER BY, so two snapshots are equal only when the same rows hold
        // the same values.
        QStringList rows;
        for (const char* sql : {"SELECT * FROM tbInvUserSettings ORDER BY UserID",
                                "SELECT * FROM tbInvUserSettingsReport ORDER BY UserID",
                                "SELECT * FROM tbInvUserLocation ORDER BY UserID, LocationID"}) {
            db::Recordset rs = db().open(QString::fromLatin1(sql));
            for (; !rs.eof(); rs.moveNext()) {
                QStringList values;
                // Every column is read by position, so a column the tests never name is still
                // compared.
                for (int i = 0; i < rs.fieldCount(); ++i)
                    values << rs.value(i).toString();
                rows << values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }
    QStringList auditTexts() { return test_support::auditTexts(db()); }
    int menuRight(const QString& user, const QString& column) {
        // The column name is put into the SQL text, not bound, so it must be a column of
        // tbInvUserSettings.
        return db().scalar(QStringLiteral("SELECT %1 FROM tbInvUserSettings WHERE UserID = ?").arg(column), {user})
            .toInt();
    }
    QStringList assignedLocations(const QString& user) {
        QStringList ids;
        // An empty list for a user with no locations, such as 00123.
        db::Recordset rs = db().open(
            QStringLiteral("SELECT LocationID FROM tbInvUserLocation WHERE UserID = ? ORDER BY LocationID"), {user});
        for (; !rs.eof(); rs.moveNext())
            ids << rs.text(QStringLiteral("LocationID"));
        return ids;
    }

private:
    // Owns the signed-on administrator for the length of one test.
    std::unique_ptr<test_support::SignedOnUser> user_;
};

}  // namespace settings_test
