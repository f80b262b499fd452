/*
 * Builds what the Qt SQL drivers are given to open a session. For PostgreSQL, each libpq keyword
 * of the connection settings is quoted into one connect-options string, and a value holding a
 * semicolon goes into the keyword's environment variable instead. The server settings are gathered
 * into the single options keyword: the site's own first, then the search path, the role and the
 * program's session settings. openWith sets those variables only while open() runs and puts them
 * back afterwards.
 */
#include "platform/db/StartupOptions.h"

#include "platform/core/Error.h"
#include "platform/db/PostgresSupport.h"

#include <QtGlobal>

namespace db {

// Backslashes are doubled before quotes are escaped, so the backslash put before a quote is not
// doubled again. For example, a\'b becomes a\\'b and then a\\\'b, and is returned as 'a\\\'b'.
QString connectionStringValue(QString value) {
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

namespace {

// A server setting as the server reads it from `options`: "-c name=value", a blank or backslash
// in the value escaped with a backslash.
QString serverSetting(QString setting) {
    setting.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char(' '), QLatin1String("\\ "));
    return QStringLiteral("-c ") + setting;
}

}  // namespace

QStringList postgresSessionSettings() {
    return {QStringLiteral("client_min_messages=warning"), QStringLiteral("jit=off"),
            QStringLiteral("plan_cache_mode=force_custom_plan")};
}

namespace {

// Each pair is led by a blank, and startupOptions trims the first one away. A value with a
// semicolon is kept out of the string. It is refused when keywordVariable gives no variable name
// for its key.
void add(StartupOptions& options, const QString& key, const QString& value) {
    if (!value.contains(QLatin1Char(';'))) {
        options.connectOptions += QLatin1Char(' ') + key + QLatin1Char('=') + connectionStringValue(value);
        return;
    }
    const QByteArray variable = postgres::keywordVariable(key);
    if (variable.isEmpty())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("The connection setting %1 holds a semicolon, which the PostgreSQL driver "
                                        "cannot pass on: give it without one.")
                             .arg(key));
    options.environment.emplace_back(variable, value);
}

// Sets variables while it lives, and puts back what was there.
class ScopedEnvironment {
public:
    // Records each variable's old value, and whether it was set at all, before overwriting it.
    // This lets the destructor tell an empty variable from an unset one.
    explicit ScopedEnvironment(const std::vector<std::pair<QByteArray, QString>>& values) {
        for (const auto& [variable, value] : values) {
            before_.push_back({variable, qgetenv(variable.constData()), qEnvironmentVariableIsSet(variable.constData())});
            qputenv(variable.constData(), value.toUtf8());
        }
    }
    // A variable that was set, even to empty, gets its old value back. One that was unset is unset
    // again.
    ~ScopedEnvironment() {
        for (const Before& was : before_)
            if (was.set)
                qputenv(was.variable.constData(), was.value);
            else
                qunsetenv(was.variable.constData());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    struct Before {
        QByteArray variable;
        QByteArray value;
        bool set;
    };
    std::vector<Before> before_;
};

}  // namespace

StartupOptions startupOptions(const ConnectionSettings& settings, const QStringList& sessionSettings) {
    const postgres::ConnectionString further = postgres::readConnectionString(settings.options);
    if (!further.refusal.isEmpty())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("The further connection settings of %1 are refused by PostgreSQL's client "
                                        "library: %2. Correct them.")
                             .arg(settings.displayName(), further.refusal));
    std::vector<std::pair<QString, QString>> keywords;
    for (const auto& [keyword, value] : {std::pair{QStringLiteral("host"), settings.host},
                                         std::pair{QStringLiteral("port"), settings.port},
                                         std::pair{QStringLiteral("dbname"), settings.database},
                                         std::pair{QStringLiteral("user"), settings.user}})
        if (!value.isEmpty())
            keywords.emplace_back(keyword, value);
    // The further settings' own options keyword is not passed on by itself. It goes first among
    // the server settings, so the program's settings after it win where both set the same one.
    QString siteSettings;
    for (const auto& [keyword, value] : further.keywords)
        if (keyword == QLatin1String("options"))
            siteSettings = value;
        else
            keywords.emplace_back(keyword, value);
    // The session's role is the one signed on as, whatever the database's settings say.
    QStringList program{siteSettings,
                        serverSetting(QStringLiteral("search_path=") + QString(settings.searchPath).remove(QLatin1Char(' '))),
                        serverSetting(QStringLiteral("role=none"))};
    // Each session setting is escaped and placed after the role, behind the site's settings.
    for (const QString& setting : sessionSettings)
        program << serverSetting(setting);
    // The search path above loses its blanks: "public, inv" gives search_path=public,inv.
    // trimmed() drops the blank the join leaves when siteSettings is empty.
    keywords.emplace_back(QStringLiteral("options"), program.join(QLatin1Char(' ')).trimmed());
    StartupOptions options;
    for (const auto& [keyword, value] : keywords)
        add(options, keyword, value);
    // Removes the blank that add put before the first pair.
    options.connectOptions = options.connectOptions.trimmed();
    return options;
}

// For example, 5000 gives "QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_URI" and no environment.
StartupOptions sqliteStartupOptions(int busyTimeoutMs) {
    return {QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(busyTimeoutMs), {}};
}

bool openWith(QSqlDatabase& database, const StartupOptions& options) {
    database.setConnectOptions(options.connectOptions);
    // The guard lives until open() returns, so the driver connects with these variables set and
    // they are restored on return.
    const ScopedEnvironment environment(options.environment);
    return database.open();
}

}  // namespace db
