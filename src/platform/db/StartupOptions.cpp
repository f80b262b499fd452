#include "platform/db/StartupOptions.h"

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
        skipBlanks();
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

QString startupOptions(const ConnectionSettings& settings, const QStringList& sessionSettings) {
    // The session's role is the one signed on as, whatever the database's settings say.
    QStringList program{serverSetting(QStringLiteral("search_path=") + QString(settings.searchPath).remove(QLatin1Char(' '))),
                        serverSetting(QStringLiteral("role=none"))};
    for (const QString& setting : sessionSettings)
        program << serverSetting(setting);
    // The driver reads ';' as a blank between the options.
    QStringList kept;
    QString siteSettings;
    for (const ConnectionStringPair& pair : connectionStringPairs(QString(settings.options).replace(QLatin1Char(';'), QLatin1Char(' ')))) {
        if (!pair.hasValue)
            kept << pair.key;
        else if (pair.key == QLatin1String("options"))
            siteSettings = pair.value;  // the last one, as libpq would take it
        else
            kept << pair.key + QLatin1Char('=') + connectionStringValue(pair.value);
    }
    program.prepend(siteSettings);
    kept << QStringLiteral("options=") + connectionStringValue(program.join(QLatin1Char(' ')).trimmed());
    return kept.join(QLatin1Char(' '));
}

}  // namespace db
