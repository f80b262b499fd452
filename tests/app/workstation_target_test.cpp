#include "app/Startup.h"
#include "platform/core/ErrorLog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "support/FolderChanges.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// Start-up as the program runs it, from a working folder of the test's own, over the workstation's
// settings as a site's administrator writes them.
class WorkstationTarget : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(working_.path()));
    }
    void TearDown() override {
        QSettings().remove(QStringLiteral("Connection"));
        QDir::setCurrent(before_);
    }
    static void configure(const std::map<QString, QString>& settings) {
        QSettings stored;
        stored.remove(QStringLiteral("Connection"));
        for (const auto& [key, value] : settings)
            stored.setValue(QStringLiteral("Connection/") + key, value);
    }
    // Every file and folder of the working folder and the home.
    QStringList everything() const {
        return test_support::entriesBeneath(working_.path()) + test_support::entriesBeneath(QDir::homePath());
    }

    QTemporaryDir working_;
    QString before_;
};

// A connection string with one typo, as the workstation's SQLite path or its further settings, is
// refused with libpq's reason (and the way to name a file of such a name), before or at the first
// attempt to sign on: nothing is made in the working folder or the home, and no part of the
// password it carries is shown, in a message or a window, or logged. One that libpq reads, a part
// of its password as the host, is refused as no SQLite path.
TEST_F(WorkstationTarget, AConnectionStringWithATypoIsRefusedWithLibpqsReasonAndMakesNothing) {
    const QString secret = QStringLiteral("Sekrit9");
    const QString secondWord = QStringLiteral("Parole4");  // the password's, after a blank, '@' or '/'
    const auto showsPassword = [&](const QString& text) { return text.contains(secret) || text.contains(secondWord); };
    const std::map<QString, QString> server{{"Backend", "PostgreSQL"}, {"Host", "127.0.0.1"}, {"Port", "1"},
                                            {"Database", "site"}, {"User", "inventory"}};
    const auto withOptions = [&](const QString& options) {
        std::map<QString, QString> settings = server;
        settings[QStringLiteral("Options")] = options;
        return settings;
    };
    const struct {
        const char* name;
        std::map<QString, QString> settings;
        const char* reason;
    } cases[] = {
        {"a URI's query key",
         {{"SQLitePath", "postgresql://inventory:" + secret + "@127.0.0.1:5432/site?sslmod=require"}},
         R"(invalid URI query parameter: "sslmod")"},
        {"a keyword", {{"SQLitePath", "hots=127.0.0.1 dbname=site user=inventory password=" + secret}},
         R"(invalid connection option "hots")"},
        {"another keyword", {{"SQLitePath", "host=127.0.0.1 dbnme=site user=inventory password=" + secret}},
         R"(invalid connection option "dbnme")"},
        {"a % in a URI's password", {{"SQLitePath", "postgresql://inventory:" + secret + "%@127.0.0.1:5432/site"}},
         R"(invalid percent-encoded token: "***")"},
        {"a misspelt scheme", {{"SQLitePath", "postgressql://inventory:" + secret + "@127.0.0.1:5432/site"}},
         R"(missing "=" after "postgressql://inventory:***@127.0.0.1:5432/site")"},
        {"a URI a slash short", {{"SQLitePath", "postgresql:/inventory:" + secret + "@127.0.0.1:5432/site"}},
         R"(missing "=" after "postgresql:/inventory:***@127.0.0.1:5432/site")"},
        {"a URI without its colon", {{"SQLitePath", "PostgreSQL//inventory:" + secret + "@127.0.0.1:5432/site"}},
         R"(missing "=" after "PostgreSQL//inventory:***@127.0.0.1:5432/site")"},
        {"a URI without its slashes", {{"SQLitePath", "postgresql:inventory:" + secret + "@127.0.0.1/site"}},
         R"(missing "=" after "postgresql:inventory:***@127.0.0.1/site")"},
        {"a colon for the first =", {{"SQLitePath", "host:127.0.0.1 dbname=site password=" + secret}},
         R"(missing "=" after "host:127.0.0.1")"},
        {"a connection string in single quotes", {{"SQLitePath", "'host=127.0.0.1 dbname=site password=" + secret + "'"}},
         R"(invalid connection option "'host")"},
        {"a URI in double quotes", {{"SQLitePath", "\"postgresql://inventory:" + secret + "@127.0.0.1:5432/site\""}},
         R"(missing "=" after ""postgresql://inventory:***@127.0.0.1:5432/site"")"},
        {"a password with a blank", {{"SQLitePath", "password=" + secret + " " + secondWord + " host=127.0.0.1"}},
         R"(missing "=" after "***")"},
        {"an @ in a URI's password",
         {{"SQLitePath", "postgresql://inventory:" + secret + "@" + secondWord + "@127.0.0.1:5432/site"}},
         "names the PostgreSQL database ***@127.0.0.1:5432/site"},
        {"a / in a URI's password",
         {{"SQLitePath", "postgresql://inventory:" + secret + "/" + secondWord + "@127.0.0.1:5432/site"}},
         "names the PostgreSQL database inventory:***@127.0.0.1:5432/site"},
        {"a keyword among the further settings", withOptions(QStringLiteral("sslmod=require")),
         R"(invalid connection option "sslmod")"},
        {"a URI's password among the further settings",
         withOptions("postgresql://inventory:" + secret + "%@127.0.0.1:5432/site"),
         R"(invalid percent-encoded token: "***")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        configure(c.settings);
        const QStringList before = everything();
        ui::MessageScript messages;
        QStringList inWindows;  // what each window shows: its labels and fields
        ui::ModalScript script([&](QWidget* window) {
            for (const QLabel* label : window->findChildren<QLabel*>())
                inWindows << label->text();
            for (const QLineEdit* field : window->findChildren<QLineEdit*>())
                inWindows << field->text();
            if (window->objectName() == QLatin1String("frmSignOn")) {
                if (auto* code = window->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode")); code->isVisible())
                    code->setText(QStringLiteral("01234"));
                window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            }
            if (window->isVisible())
                window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        EXPECT_NE(app::Main(), app::StartResult::Started);
        const QString shown = messages.texts().join('|');
        EXPECT_TRUE(shown.contains(QLatin1String(c.reason))) << shown.toStdString();
        if (c.settings.count(QStringLiteral("SQLitePath")))
            EXPECT_TRUE(shown.contains(QStringLiteral("given as ./ and its name"))) << shown.toStdString();
        EXPECT_FALSE(showsPassword(shown)) << shown.toStdString();
        EXPECT_FALSE(showsPassword(inWindows.join('|'))) << inWindows.join('|').toStdString();
        EXPECT_EQ(everything().join('\n').toStdString(), before.join('\n').toStdString());
    }
    QFile log(inv::errorLogPath());
    EXPECT_FALSE(log.open(QIODevice::ReadOnly) && showsPassword(QString::fromUtf8(log.readAll())));
}

// "~/" at the start of the workstation's SQLite path is the home folder, as a shell takes it: the
// first run offers to make the database there.
TEST_F(WorkstationTarget, AnSqlitePathFromTheHomeFolderIsInTheHomeFolder) {
    configure({{"SQLitePath", "~/x.db"}});
    QString offered;
    ui::ModalScript script([&](QWidget* window) {
        offered = window->findChild<QLabel*>(QStringLiteral("lblDatabase"))->text();
        window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_EQ(app::Main(), app::StartResult::GaveUp);
    EXPECT_EQ(offered, QDir::home().filePath(QStringLiteral("x.db")));
}

}  // namespace
