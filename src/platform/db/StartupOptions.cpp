#include "platform/db/StartupOptions.h"

#include "platform/core/Error.h"

#include <QtGlobal>

namespace db {

std::vector<ConnectionStringPair> connectionStringPairs(const QString& text) {
    std::vector<ConnectionStringPair> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    while (true) {
        while (i < n && (text[i].isSpace() || text[i] == QLatin1Char(';')))
            ++i;
        if (i >= n)
            return pairs;
        const qsizetype start = i;
        while (i < n && text[i] != QLatin1Char('=') && !text[i].isSpace())
            ++i;
        ConnectionStringPair pair{text.mid(start, i - start), QString()};
        skipBlanks();
        if (i >= n || text[i] != QLatin1Char('=')) {
            pair.hasValue = false;  // libpq refuses it: passed on for libpq to say so
            pairs.push_back(pair);
            continue;
        }
        ++i;
        skipBlanks();
        const bool quoted = i < n && text[i] == QLatin1Char('\'');
        if (quoted)
            ++i;
        while (i < n && (quoted ? text[i] != QLatin1Char('\'') : !text[i].isSpace())) {
            if (text[i] == QLatin1Char('\\') && i + 1 < n)
                ++i;
            pair.value += text[i++];
        }
        if (quoted)
            ++i;
        pairs.push_back(pair);
    }
}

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

// libpq's environment variable of each key whose value is free text.
QByteArray environmentVariable(const QString& key) {
    static const std::pair<const char*, const char*> variables[] = {
        {"options", "PGOPTIONS"},     {"application_name", "PGAPPNAME"}, {"passfile", "PGPASSFILE"},
        {"service", "PGSERVICE"},     {"sslcert", "PGSSLCERT"},          {"sslkey", "PGSSLKEY"},
        {"sslrootcert", "PGSSLROOTCERT"}, {"sslcrl", "PGSSLCRL"},        {"sslcrldir", "PGSSLCRLDIR"},
        {"krbsrvname", "PGKRBSRVNAME"}, {"requirepeer", "PGREQUIREPEER"}};
    for (const auto& [name, variable] : variables)
        if (key == QLatin1String(name))
            return variable;
    return {};
}

void add(StartupOptions& options, const QString& key, const QString& value) {
    if (!value.contains(QLatin1Char(';'))) {
        options.connectOptions += QLatin1Char(' ') + key + QLatin1Char('=') + connectionStringValue(value);
        return;
    }
    const QByteArray variable = environmentVariable(key);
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
    explicit ScopedEnvironment(const std::vector<std::pair<QByteArray, QString>>& values) {
        for (const auto& [variable, value] : values) {
            before_.push_back({variable, qgetenv(variable.constData()), qEnvironmentVariableIsSet(variable.constData())});
            qputenv(variable.constData(), value.toUtf8());
        }
    }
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
    // The session's role is the one signed on as, whatever the database's settings say.
    QStringList program{serverSetting(QStringLiteral("search_path=") + QString(settings.searchPath).remove(QLatin1Char(' '))),
                        serverSetting(QStringLiteral("role=none"))};
    for (const QString& setting : sessionSettings)
        program << serverSetting(setting);
    StartupOptions options;
    QString siteSettings;
    for (const ConnectionStringPair& pair : connectionStringPairs(settings.options)) {
        if (!pair.hasValue)
            options.connectOptions += QLatin1Char(' ') + pair.key;  // libpq refuses it
        else if (pair.key == QLatin1String("options"))
            siteSettings = pair.value;  // the last one, as libpq would take it
        else
            add(options, pair.key, pair.value);
    }
    program.prepend(siteSettings);
    add(options, QStringLiteral("options"), program.join(QLatin1Char(' ')).trimmed());
    options.connectOptions = options.connectOptions.trimmed();
    return options;
}

StartupOptions sqliteStartupOptions(int busyTimeoutMs) {
    return {QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(busyTimeoutMs), {}};
}

bool openWith(QSqlDatabase& database, const StartupOptions& options) {
    database.setConnectOptions(options.connectOptions);
    const ScopedEnvironment environment(options.environment);
    return database.open();
}

}  // namespace db
