#include "AdminProgram.h"
#include "FakePostgresServer.h"
#include "platform/db/Connection.h"
#include "support/FolderChanges.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

using admin_test::FakePostgresServer;

struct Outcome {
    int exitCode;
    QString err;
    QString out;
};

const QString kPassword = QStringLiteral("the role's password");

// inventory-admin run as a program from a working folder, with a home of its own, the role's
// password in PGPASSWORD and any further variables given (or taken away, without a value).
class ConnectionTarget : public ::testing::Test {
protected:
    Outcome run(const QStringList& arguments, const std::map<QString, std::optional<QString>>& variables = {}) {
        QProcess tool;
        QProcessEnvironment environment = admin_test::adminEnvironment(home_);
        environment.insert(QStringLiteral("XDG_STATE_HOME"), home_.filePath(QStringLiteral("state")));
        environment.insert(QStringLiteral("PGPASSWORD"), kPassword);
        for (const auto& [name, value] : variables)
            if (value)
                environment.insert(name, *value);
            else
                environment.remove(name);
        tool.setProcessEnvironment(environment);
        tool.setWorkingDirectory(home_.path());
        tool.start(QStringLiteral(INVENTORY_ADMIN_PROGRAM), arguments);
        tool.write("a secret 1\na secret 1\n");
        tool.closeWriteChannel();
        EXPECT_TRUE(tool.waitForFinished(60000));
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError()),
                QString::fromUtf8(tool.readAllStandardOutput())};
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

// A text in a connection string's form is a connection string, a typo in it too: every command,
// given it by --database, after the command, after the command beside another by --database, or
// as the superuser's, refuses it with libpq's reason and the way to name a file of such a name,
// never taking it as an SQLite path. Nothing is made in the working folder, which is the home too,
// and no part of the password it carries is printed or logged. A path of that form is refused
// alike, and two databases given at once are named without their passwords. A URI whose password
// holds an '@' or '/' libpq reads with a part of the password as its host or port: the connection
// fails with libpq's reason (in the log), and no part of the password shows.
TEST_F(ConnectionTarget, AConnectionStringWithATypoIsRefusedWithLibpqsReasonAndMakesNothing) {
    const QString secret = QStringLiteral("Sekrit9");
    const QString secondWord = QStringLiteral("Parole4");  // the password's, after a blank, '@' or '/'
    const struct {
        const char* name;
        QString target;
        const char* reason;
        bool read = false;  // by libpq, which refuses the connection
    } cases[] = {
        {"a URI's query key", "postgresql://inventory:" + secret + "@127.0.0.1:5432/site?sslmod=require",
         R"(invalid URI query parameter: "sslmod")"},
        {"a keyword", "hots=127.0.0.1 port=5432 dbname=site user=inventory password=" + secret,
         R"(invalid connection option "hots")"},
        {"another keyword", "host=127.0.0.1 dbnme=site user=inventory password=" + secret,
         R"(invalid connection option "dbnme")"},
        {"a % in a URI's password", "postgresql://inventory:" + secret + "%@127.0.0.1:5432/site",
         R"(invalid percent-encoded token: "***")"},
        {"a % in a URI's query password", "postgresql://inventory@127.0.0.1:5432/site?password=" + secret + "%",
         R"(invalid percent-encoded token: "***")"},
        {"a misspelt scheme", "postgressql://inventory:" + secret + "@127.0.0.1:5432/site",
         R"(missing "=" after "postgressql://inventory:***@127.0.0.1:5432/site")"},
        {"a path in the keyword form", "x=y/inventory.db", R"(invalid connection option "x")"},
        {"a URI a slash short", "postgresql:/inventory:" + secret + "@127.0.0.1:5432/site",
         R"(missing "=" after "postgresql:/inventory:***@127.0.0.1:5432/site")"},
        {"a URI without its colon", "PostgreSQL//inventory:" + secret + "@127.0.0.1:5432/site",
         R"(missing "=" after "PostgreSQL//inventory:***@127.0.0.1:5432/site")"},
        {"a URI without its slashes", "postgresql:inventory:" + secret + "@127.0.0.1/site",
         R"(missing "=" after "postgresql:inventory:***@127.0.0.1/site")"},
        {"a colon for the first =", "host:127.0.0.1 port=5432 dbname=site password=" + secret,
         R"(missing "=" after "host:127.0.0.1")"},
        {"a connection string in single quotes", "'host=127.0.0.1 dbname=site password=" + secret + "'",
         R"(invalid connection option "'host")"},
        {"a URI in double quotes", "\"postgresql://inventory:" + secret + "@127.0.0.1:5432/site\"",
         R"(missing "=" after ""postgresql://inventory:***@127.0.0.1:5432/site"")"},
        {"a password with a blank", "password=" + secret + " " + secondWord + " host=127.0.0.1 dbname=site",
         R"(missing "=" after "***")"},
        {"an @ in a URI's password", "postgresql://inventory:" + secret + "@" + secondWord + "@127.0.0.1:5432/site",
         R"(could not translate host name "***@127.0.0.1" to address)", true},
        {"a / in a URI's password", "postgresql://inventory:" + secret + "/" + secondWord + "@127.0.0.1:5432/site",
         R"(invalid integer value "***" for connection option "port")", true},
    };
    const auto showsPassword = [&](const QString& text) { return text.contains(secret) || text.contains(secondWord); };
    const std::vector<QStringList> commands = {
        {"init"}, {"upgrade"}, {"opening-counts"}, {"load-sample"}, {"set-access-code"},
        {"add-user", "ADMIN3", "DOE, ANN", "00"}, {"set-password", "ADMIN3"}, {"code-list", "procurement", "9", "BIDDING"},
        {"report", "PriceListAll.rpt", "A", "B", "--text"}, {"generate", "10", "2", "10"}};
    // All beneath the home but the tool's log, which keeps the connections refused.
    const auto made = [&] {
        QStringList entries = test_support::entriesBeneath(home_.path());
        entries.removeIf([](const QString& entry) { return entry.startsWith(QLatin1String("state")); });
        return entries.join('\n').toStdString();
    };
    const std::string before = made();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QStringList> commandLines;
        for (const QStringList& command : commands)
            commandLines.push_back(QStringList{"--database", c.target} + command);
        for (const char* command : {"init", "upgrade", "opening-counts", "load-sample"}) {
            commandLines.push_back({command, c.target});
            commandLines.push_back({"--database", "./inventory.db", command, c.target});
        }
        for (const char* command : {"init", "upgrade"})
            commandLines.push_back({command, "host=127.0.0.1 port=1 dbname=site", "--superuser", c.target});
        for (const QStringList& commandLine : commandLines) {
            SCOPED_TRACE(commandLine.join(' ').toStdString());
            const Outcome r = run(commandLine);
            EXPECT_FALSE(showsPassword(r.err) || showsPassword(r.out)) << r.err.toStdString() << r.out.toStdString();
            if (c.read) {
                EXPECT_NE(r.exitCode, 0);
                continue;
            }
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(r.err.contains(QLatin1String(c.reason))) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("given as ./ and its name"))) << r.err.toStdString();
        }
        if (c.read)
            EXPECT_TRUE(log().contains(QLatin1String(c.reason))) << log().toStdString();
    }
    // Two databases given at once, each a connection string libpq takes, are named without a password.
    const Outcome two = run({"--database", "postgresql://inventory:" + secret + "@127.0.0.1:5432/site", "upgrade",
                             "host=127.0.0.1 dbname=other password=" + secret});
    EXPECT_EQ(two.exitCode, 2);
    EXPECT_TRUE(two.err.contains(QStringLiteral("two databases were given, 127.0.0.1:5432/site by --database and "
                                                "127.0.0.1/other after the command")))
        << two.err.toStdString();
    EXPECT_FALSE(two.err.contains(secret)) << two.err.toStdString();
    EXPECT_FALSE(showsPassword(log())) << log().toStdString();
    EXPECT_EQ(made(), before);
}

// "~/" at the start of a path, given quoted as a script or a settings file gives it, is the home
// folder, as a shell takes it; where no home folder is set, the path is refused and nothing made.
TEST_F(ConnectionTarget, APathFromTheHomeFolderIsInTheHomeFolder) {
    ASSERT_TRUE(home_.mkdir(QStringLiteral("home")));
    const QString home = home_.filePath(QStringLiteral("home"));
    const std::map<QString, std::optional<QString>> inHome{{QStringLiteral("HOME"), home}};
    EXPECT_EQ(run({"init", "~/x.db"}, inHome).exitCode, 0);
    const Outcome added = run({"--database", "~/x.db", "add-user", "ADMIN3", "DOE, ANN", "00"}, inHome);
    EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
    db::Connection database(db::ConnectionSettings::sqlite(QDir(home).filePath(QStringLiteral("x.db"))));
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM Password.tbPasswordMain")).toInt(), 1);

    const QStringList before = test_support::entriesBeneath(home_.path());
    for (const std::optional<QString>& unset : {std::optional<QString>(), std::optional<QString>(QString())}) {
        const Outcome r = run({"init", "~/y.db"}, {{QStringLiteral("HOME"), unset}});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("no home folder is set"))) << r.err.toStdString();
    }
    EXPECT_EQ(test_support::entriesBeneath(home_.path()), before);
    EXPECT_FALSE(QFileInfo::exists(home_.filePath(QStringLiteral("~"))));
}

}  // namespace
