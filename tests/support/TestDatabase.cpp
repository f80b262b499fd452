#include "support/TestDatabase.h"

#include "database/Schema.h"
#include "platform/core/Error.h"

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
        {
            db::Connection connection(postgresDatabase(building));
            database::Schema::create(connection);
        }
        try {
            server.executeScript(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
        } catch (const inv::Error&) {
            // Another test finished its template first.
            server.executeScript(QStringLiteral("DROP DATABASE %1").arg(building));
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
        connection_ = std::make_unique<db::Connection>(settings_);
        if (content == Content::Schema)
            database::Schema::create(*connection_);
        return;
    }
    static int counter = 0;
    postgresName_ = QStringLiteral("inv_test_%1_%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(++counter);
    db::Connection server(db::ConnectionSettings::parse(postgresServer()));
    const QString source =
        content == Content::Schema ? schemaTemplate(server) : QStringLiteral("template0");
    server.executeScript(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(postgresName_, source));
    settings_ = postgresDatabase(postgresName_);
    connection_ = std::make_unique<db::Connection>(settings_);
}

TestDatabase::~TestDatabase() {
    connection_.reset();
    if (postgresName_.isEmpty())
        return;
    try {
        db::Connection server(db::ConnectionSettings::parse(postgresServer()));
        server.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(postgresName_));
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
