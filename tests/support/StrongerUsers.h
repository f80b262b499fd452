#pragma once

#include "platform/db/Connection.h"
#include "support/Superuser.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace test_support {

// A user of every kind that can do more than the program's role: the superuser itself, a member
// of its role with INHERIT and without, a role with CREATEROLE, one with BYPASSRLS, a member
// without INHERIT of a role with REPLICATION, and a member of pg_read_all_data, of
// pg_signal_backend and of pg_monitor. The roles of the test's own go with the object.
class StrongerUsers {
public:
    struct User {
        const char* kind;
        QString name;
    };
    explicit StrongerUsers(const db::ConnectionSettings& database);
    const std::vector<User>& all() const { return users_; }

private:
    TestRole inherits_;
    TestRole member_;
    TestRole createRole_;
    TestRole bypassesRowSecurity_;
    TestRole replicates_;
    TestRole replicatesMember_;
    TestRole readsAll_;
    TestRole signals_;
    TestRole monitors_;
    std::vector<User> users_;
};

// The connection string of `user` (the superuser when empty) in the PostgreSQL test database, as
// a user types it, whose statements give up after half a second waiting for a lock (TablesHeld).
QString lockWaitingTarget(const db::ConnectionSettings& database, const QString& user = QString());

// The program's role's test database made wholly the superuser's, as a DBA who made it and its
// tables as the superuser leaves it: everything the role made, and the database itself.
void giveToTheSuperuser(const db::ConnectionSettings& database, const QString& role);

// What another role may hold in a database wholly the superuser's, done on that role's own
// session, which stays open: nothing, a large object, default privileges of its own, a function
// of its temporary schema.
struct AnotherRolesHolding {
    const char* name;
    QString byRole;
};
const std::vector<AnotherRolesHolding>& anotherRolesHoldings();

// Every table and view of a PostgreSQL test database locked by the superuser while the object
// lives: a statement that reaches one waits, and fails where its session waits no longer than
// lockWaitingTarget's.
class TablesHeld {
public:
    explicit TablesHeld(const db::ConnectionSettings& database);

private:
    std::unique_ptr<db::Connection> superuser_;
    std::optional<db::Transaction> held_;
};

// What the program says to a user that can do more than its role, connecting to `target` (a
// connection string).
QString moreThanTheRoleRefusal(const QString& target);

}  // namespace test_support
