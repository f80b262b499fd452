#include "AdminProgram.h"
#include "FakePostgresServer.h"
#include "platform/db/Connection.h"
#include "support/FolderChanges.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

using admin_test::FakePostgresServer;

struct Outcome {
    int exitCode;
    QString err;
};

const QString kPassword = QStringLiteral("the role's password");

// inventory-admin run as a program from a working folder, with a home of its own, the role's
// password in PGPASSWORD and any further variables given.
class ConnectionTarget : public ::testing::Test {
protected:
    Outcome run(const QStringList& arguments, const std::map<QString, QString>& variables = {}) {
        QProcess tool;
        QProcessEnvironment environment = admin_test::adminEnvironment(home_);
        environment.insert(QStringLiteral("XDG_STATE_HOME"), home_.filePath(QStringLiteral("state")));
        environment.insert(QStringLiteral("PGPASSWORD"), kPassword);
        for (const auto& [name, value] : variables)
            environment.insert(name, value);
        tool.setProcessEnvironment(environment);
        tool.setWorkingDirectory(home_.path());
        tool.start(QStringLiteral(INVENTORY_ADMIN_PROGRAM), arguments);
        tool.write("a secret 1\na secret 1\n");
        tool.closeWriteChannel();
        EXPECT_TRUE(tool.waitForFinished(60000));
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
    }
    // What the tool wrote into its log: the details of a failure.
    QString log() const {
        QFile file(home_.filePath(QStringLiteral("state/Inventory System/inventory.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // An inventory database made in the working folder under the name, with its companions.
    void plant(const QString& name) { ASSERT_EQ(run({QStringLiteral("init"), QStringLiteral("./") + name}).exitCode, 0); }

    QTemporaryDir folder_;
    QDir home_{folder_.path()};
};

// A connection string names the server it says, whatever stands at its name in the working folder:
// another user's inventory database planted there (with its companions) under the very text that
// add-user and set-access-code are given is neither read nor written. The server is reached and
// refuses the password.
TEST_F(ConnectionTarget, AConnectionStringNamesTheServerWhateverFileHasItsName) {
    const FakePostgresServer server;
    const QString target = QStringLiteral("host=127.0.0.1 port=%1 dbname=inventory user=inventory").arg(server.port());
    plant(target);
    const QStringList planted = test_support::folderContents(home_.path());
    ASSERT_EQ(planted.size(), 3) << planted.join('\n').toStdString();
    for (const QStringList& command : {QStringList{"add-user", "ADMIN3", "DOE, ANN", "00"}, QStringList{"set-access-code"}}) {
        SCOPED_TRACE(command.first().toStdString());
        const std::size_t before = server.seen().size();
        const Outcome r = run(QStringList{"--database", target} + command);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Cannot connect to the database"))) << r.err.toStdString();
        const std::vector<FakePostgresServer::Seen> seen = server.seen();
        ASSERT_GT(seen.size(), before);
        EXPECT_EQ(seen.back().startup.at("database"), "inventory");
        EXPECT_EQ(seen.back().password.value_or("(none)"), kPassword.toStdString());
    }
    EXPECT_EQ(test_support::folderContents(home_.path()), planted);
}

// The same on a real server: the user is added there, and the planted files stay as they were.
TEST_F(ConnectionTarget, AConnectionStringNamesThePostgreSQLServerWhateverFileHasItsName) {
    if (!test_support::backendAvailable(db::Backend::PostgreSQL))
        GTEST_SKIP() << "INVENTORY_TEST_PG is not set";
    test_support::TestDatabase database(db::Backend::PostgreSQL);
    const QString target = qEnvironmentVariable("INVENTORY_TEST_PG") + QStringLiteral(" dbname=") +
                           database.settings().database;
    plant(target);
    const QStringList planted = test_support::folderContents(home_.path());
    const Outcome r = run({"--database", target, "add-user", "ADMIN3", "DOE, ANN", "00"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(database.connection()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM Password.tbPasswordMain WHERE EmployeeCode = 'ADMIN3'"))
                  .toInt(),
              1);
    EXPECT_EQ(test_support::folderContents(home_.path()), planted);
}

// Every keyword of a connection string, a URI's query parameters too, reaches libpq as written, and
// nothing is added that it did not say: TLS asked for is refused by a server without it, as psql
// refuses it, before any password is sent; a site's own settings reach the server's startup
// packet; a socket folder and port, a service's port and a host address are where the connection
// goes.
TEST_F(ConnectionTarget, EveryKeywordOfAConnectionStringReachesLibpqAsWritten) {
    const FakePostgresServer server;
    const QTemporaryDir sockets;
    const FakePostgresServer onSocket(sockets.path(), 6543);
    const QString port = QString::number(server.port());
    const QString services = QDir(folder_.path()).filePath(QStringLiteral("pg_service.conf"));
    {
        QFile file(services);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[site]\nhost=127.0.0.1\nport=%1\n").arg(port).toUtf8());
    }
    const std::map<std::string, std::string> siteSettings{{"application_name", "ward 3"}, {"user", "inventory"},
                                                          {"database", "inventory"}};
    const struct {
        const char* name;
        QString target;
        const FakePostgresServer& reached;
        bool tls;  // asked for: refused, nothing sent after the request
        std::map<std::string, std::string> startup;
    } cases[] = {
        {"a URI asking for TLS", "postgresql://inventory@127.0.0.1:" + port + "/inventory?sslmode=require", server,
         true, {}},
        {"the keyword form asking for TLS", "host=127.0.0.1 port=" + port + " dbname=inventory user=inventory sslmode=require",
         server, true, {}},
        {"a URI with a site's settings",
         "postgresql://inventory@127.0.0.1:" + port + "/inventory?application_name=ward%203&options=-c%20geqo%3Doff",
         server, false, siteSettings},
        {"the keyword form with a site's settings",
         "host=127.0.0.1 port=" + port + " dbname=inventory user=inventory application_name='ward 3' options='-c geqo=off'",
         server, false, siteSettings},
        {"a URI naming a socket folder and a port",
         "postgresql:///inventory?host=" + sockets.path() + "&port=6543&user=inventory", onSocket, false,
         {{"database", "inventory"}}},
        {"a service", "service=site dbname=inventory user=inventory", server, false, {{"database", "inventory"}}},
        {"a host address beside a host name", "hostaddr=127.0.0.1 host=nowhere.invalid port=" + port +
                                                  " dbname=inventory user=inventory",
         server, false, {{"database", "inventory"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = c.reached.seen().size();
        const Outcome r = run({"--database", c.target, "upgrade"}, {{QStringLiteral("PGSERVICEFILE"), services}});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Cannot connect to the database"))) << r.err.toStdString();
        const std::vector<FakePostgresServer::Seen> seen = c.reached.seen();
        ASSERT_EQ(seen.size(), before + 1) << r.err.toStdString() << log().toStdString();
        const FakePostgresServer::Seen& connection = seen.back();
        if (c.tls) {
            EXPECT_EQ(connection.requests, std::vector<std::string>{"SSLRequest"});
            EXPECT_FALSE(connection.password.has_value());
            EXPECT_TRUE(log().contains(QStringLiteral("server does not support SSL, but SSL was required")))
                << log().toStdString();
            continue;
        }
        EXPECT_EQ(connection.password.value_or("(none)"), kPassword.toStdString());
        for (const auto& [name, value] : c.startup)
            EXPECT_EQ(connection.startup.count(name) ? connection.startup.at(name) : "(none)", value) << name;
        // The site's server settings first, then the program's own.
        const std::string options = connection.startup.count("options") ? connection.startup.at("options") : "";
        EXPECT_EQ(options.rfind(c.startup.count("application_name") ? "-c geqo=off -c search_path=public"
                                                                   : "-c search_path=public",
                                0),
                  0u)
            << options;
    }
}

}  // namespace
