#include "support/TestDatabase.h"

#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/db/QuotedIdentifier.h"
#include "platform/db/ReadOnlyReads.h"
#include "platform/db/ReaderStep.h"
#include "support/Superuser.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>

namespace test_support {

namespace {

QString postgresServer() { return qEnvironmentVariable("INVENTORY_TEST_PG"); }

db::ConnectionSettings postgresDatabase(const QString& name) {
    db::ConnectionSettings s = db::ConnectionSettings::parse(postgresServer());
    s.database = name;
    return s;
}

// Gives a new database its report reader, as a superuser, for the role `program` signs on as: the
// one step of a site's set-up that needs one. Done before the program's role makes the tables; it
// then finds the reader in place and grants it the tables.
void giveReportReader(const QString& database, db::Connection& program) {
    db::ReaderStep(superuserSettings(database)).make(program);
}

// Roles belong to the server: the reader of a database made for one test goes with it, whether
// or not the database got its tables. Its name comes from the database's, never from the
// database (the role's inv_report_reader() may say anything); each statement runs alone.
void dropDatabase(const QString& name) {
    db::Connection server(superuserSettings());
    server.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    server.execute(QStringLiteral("DROP ROLE IF EXISTS %1")
                       .arg(db::quotedIdentifier(db::ReadOnlyReads::readerName(name))));
}

// A template database per schema text (and the backend's support objects), made once by whichever test needs it first;
// each test then copies it, which is much faster than applying the DDL again.
QString schemaTemplate(db::Connection& server) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The file names count too: a step's number is the version it brings the schema to.
    for (const QString& file : database::Schema::files() + database::Schema::upgradeSteps()) {
        hash.addData(file.toUtf8());
        hash.addData(database::Schema::fileText(file).toUtf8());
    }
    hash.addData(server.dialect().schemaSupport().toUtf8());
    hash.addData(server.dialect().reportReaderRole().toUtf8());
    hash.addData(server.dialect().reportReaderTables().toUtf8());
    const QString name = QStringLiteral("inv_template_") + hash.result().toHex().left(12);
    db::Transaction lock(server);
    server.open(QStringLiteral("SELECT pg_advisory_xact_lock(4711)"));
    const bool exists =
        server.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {name})
            .toInt() > 0;
    lock.commit();
    if (!exists) {
        const QString building = name + QStringLiteral("_%1").arg(QCoreApplication::applicationPid());
        server.executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(building));
        giveReportReader(building, server);
        {
            db::Connection connection(postgresDatabase(building));
            database::Schema::create(connection);
        }
        // The copies share the template's reader, which stays as long as the template.
        try {
            server.executeScript(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
        } catch (const inv::Error&) {
            // Another test finished its template first.
            dropDatabase(building);
        }
    }
    return name;
}

}  // namespace

std::vector<db::Backend> testBackends() { return {db::Backend::SQLite, db::Backend::PostgreSQL}; }

bool backendAvailable(db::Backend backend) {
    return backend == db::Backend::SQLite || !postgresServer().isEmpty();
}

std::string backendName(const ::testing::TestParamInfo<db::Backend>& info) {
    return info.param == db::Backend::SQLite ? "SQLite" : "PostgreSQL";
}

TestDatabase::TestDatabase(db::Backend backend, Content content) {
    if (backend == db::Backend::SQLite) {
        settings_ = db::ConnectionSettings::sqlite(QDir(folder_.path()).filePath("inventory.db"));
        connection_ = std::make_unique<db::Connection>(settings_, db::Connection::Making::WhereMissing);
        if (content == Content::Schema)
            database::Schema::create(*connection_);
        return;
    }
    static int counter = 0;
    postgresName_ = QStringLiteral("inv_test_%1_%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(++counter);
    db::Connection server(db::ConnectionSettings::parse(postgresServer()));
    // A copy of the schema template shares its reader.
    const bool fromTemplate = content == Content::Schema;
    const QString source = fromTemplate ? schemaTemplate(server) : QStringLiteral("template0");
    server.executeScript(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(postgresName_, source));
    if (!fromTemplate)
        giveReportReader(postgresName_, server);
    settings_ = postgresDatabase(postgresName_);
    connection_ = std::make_unique<db::Connection>(settings_);
}

TestDatabase::~TestDatabase() {
    connection_.reset();
    if (postgresName_.isEmpty())
        return;
    try {
        dropDatabase(postgresName_);
    } catch (const inv::Error& e) {
        qWarning("Could not drop the test database: %s", e.what());
    }
}

std::unique_ptr<db::Connection> TestDatabase::openAnother() const {
    auto other = std::make_unique<db::Connection>(settings_);
    other->setSignedOnUser(connection_->signedOnUser());
    return other;
}

}  // namespace test_support
