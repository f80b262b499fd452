#pragma once

#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace db {
inline void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::SQLite ? "SQLite" : "PostgreSQL");
}
}  // namespace db

namespace test_support {

// The backends a database test runs on. PostgreSQL cases are skipped unless INVENTORY_TEST_PG
// holds a connection string to a server where its role may create databases (the program's
// role: it owns them, and is no superuser, as no workstation's may be; support/Superuser.h does
// what needs one). A test that needs PostgreSQL names it ("PostgreSQL" in its name): CI runs
// those again with the server up.
std::vector<db::Backend> testBackends();
bool backendAvailable(db::Backend backend);
std::string backendName(const ::testing::TestParamInfo<db::Backend>& info);

// A fresh database for one test, dropped afterwards. On PostgreSQL it is the program's role's,
// with its report reader in place: one of its own for an empty database, the one of the schema
// template it was copied from otherwise.
class TestDatabase {
public:
    enum class Content { Empty, Schema };
    explicit TestDatabase(db::Backend backend, Content content = Content::Schema);
    ~TestDatabase();

    db::Connection& connection() { return *connection_; }
    const db::ConnectionSettings& settings() const { return settings_; }
    // A second, independent connection to the same database (another workstation), working for
    // the same user as connection().
    std::unique_ptr<db::Connection> openAnother() const;

private:
    db::ConnectionSettings settings_;
    QTemporaryDir folder_;
    QString postgresName_;
    std::unique_ptr<db::Connection> connection_;
};

// Fixture base for tests that run once per backend:
//   class MyTest : public test_support::DatabaseTest {};
//   TEST_P(MyTest, Something) { db().execute(...); }
//   INVENTORY_INSTANTIATE_BACKENDS(MyTest);
class DatabaseTest : public ::testing::TestWithParam<db::Backend> {
protected:
    virtual TestDatabase::Content content() const { return TestDatabase::Content::Schema; }
    // Runs after the fresh database is in place: tables and rows the whole fixture needs, and
    // any other setup of the fixture. SetUp is final so that no fixture's setup runs on, against
    // no database, after a skip.
    virtual void prepare() {}
    void SetUp() final {
        if (!backendAvailable(GetParam()))
            GTEST_SKIP() << "INVENTORY_TEST_PG is not set";
        database_ = std::make_unique<TestDatabase>(GetParam(), content());
        prepare();
    }
    void TearDown() override { database_.reset(); }
    db::Connection& db() { return database_->connection(); }
    TestDatabase& database() { return *database_; }

private:
    std::unique_ptr<TestDatabase> database_;
};

}  // namespace test_support

#define INVENTORY_INSTANTIATE_BACKENDS(Fixture)                                         \
    INSTANTIATE_TEST_SUITE_P(Backends, Fixture,                                         \
                             ::testing::ValuesIn(test_support::testBackends()),         \
                             test_support::backendName)
