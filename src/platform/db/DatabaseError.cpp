#include "platform/db/DatabaseError.h"

#include "platform/db/Placeholders.h"

#include <QRegularExpression>
#include <QSqlError>
#include <utility>
#include <vector>

namespace db {

namespace {

using inv::ErrorKind;

// SQLite result codes (extended codes carry the primary one in their low byte).
constexpr int kSqliteError = 1;  // the statement's wording or a name it uses
constexpr int kSqlitePermission = 3;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteNoMemory = 7;
constexpr int kSqliteInterrupt = 9;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteAuthorization = 23;
constexpr int kSqliteNotADatabase = 26;
constexpr int kSqliteBusySnapshot = 517;
constexpr int kSqlitePrimaryKey = 1555;
constexpr int kSqliteUnique = 2067;
constexpr int kSqliteTrigger = 1811;

const QRegularExpression& tooLongPattern() {
    static const QRegularExpression pattern(QStringLiteral("^.+ is longer than \\d+ characters?\\.$"));
    return pattern;
}

ErrorKind sqliteKind(int code, const QString& text) {
    switch (code) {
    case kSqlitePrimaryKey:
    case kSqliteUnique:
        return ErrorKind::DuplicateKey;
    case kSqliteBusySnapshot:
        return ErrorKind::Conflict;
    case kSqliteTrigger:
        return tooLongPattern().match(text).hasMatch() ? ErrorKind::TooLong : ErrorKind::Constraint;
    default:
        break;
    }
    switch (code & 0xff) {
    case kSqliteBusy:
    case kSqliteLocked:
    case kSqliteInterrupt:  // stopped at its time-out (ReadOnlyReads)
        return ErrorKind::Busy;
    case kSqliteReadOnly:
    case kSqliteAuthorization:  // refused by the read-only reads' authorizer
        return ErrorKind::ReadOnly;
    case kSqliteConstraint:
        return ErrorKind::Constraint;
    case kSqliteCorrupt:
    case kSqliteNotADatabase:
        return ErrorKind::Damaged;
    case kSqliteError:
    case kSqlitePermission:
        return ErrorKind::Statement;
    default:
        return ErrorKind::General;
    }
}

ErrorKind postgresKind(const QString& state) {
    if (state == QLatin1String("23505"))
        return ErrorKind::DuplicateKey;
    if (state == QLatin1String("40P01") || state == QLatin1String("40001"))
        return ErrorKind::Conflict;
    if (state == QLatin1String("55P03") || state == QLatin1String("57014"))
        return ErrorKind::Busy;
    if (state == QLatin1String("22001"))
        return ErrorKind::TooLong;
    if (state == QLatin1String("25006"))
        return ErrorKind::ReadOnly;
    if (state.startsWith(QLatin1String("23")))
        return ErrorKind::Constraint;
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
        return ErrorKind::Connection;
    if (state == QLatin1String("XX001") || state == QLatin1String("XX002"))
        return ErrorKind::Damaged;
    if (state.startsWith(QLatin1String("42")))  // syntax error or access rule violation
        return ErrorKind::Statement;
    return ErrorKind::General;
}

// The items of a comma-separated list from `from` up to a closing bracket of depth 0 or the
// end, as [start, end) spans; `end` returns where the list stopped.
std::vector<std::pair<qsizetype, qsizetype>> listItems(const QString& sql, qsizetype from,
                                                       qsizetype& end) {
    std::vector<std::pair<qsizetype, qsizetype>> items;
    int depth = 0;
    QChar quote;
    qsizetype start = from;
    qsizetype i = from;
    for (; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth-- == 0)
                break;
        } else if (c == ',' && depth == 0) {
            items.emplace_back(start, i);
            start = i + 1;
        }
    }
    items.emplace_back(start, i);
    end = i;
    return items;
}

// (column, parameter index) of every value that is a bare "?" in an INSERT ... VALUES or an
// UPDATE ... SET statement.
std::vector<std::pair<QString, int>> boundColumns(const QString& sql) {
    const std::vector<qsizetype> marks = placeholders(sql);
    auto ordinal = [&](qsizetype position) {
        return int(std::lower_bound(marks.begin(), marks.end(), position) - marks.begin());
    };
    auto isBareMark = [&](qsizetype start, qsizetype end) {
        return QStringView(sql).mid(start, end - start).trimmed() == QLatin1String("?");
    };
    std::vector<std::pair<QString, int>> out;

    static const QRegularExpression insert(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+[\\w.\"]+\\s*\\(([^)]*)\\)\\s*VALUES\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\s+[\\w.\"]+\\s+SET\\s+"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression where(QStringLiteral("\\sWHERE\\s"),
                                          QRegularExpression::CaseInsensitiveOption);

    if (const auto match = insert.match(sql); match.hasMatch()) {
        QStringList columns = match.captured(1).split(',');
        for (QString& column : columns)
            column = column.trimmed().remove('"');
        qsizetype at = match.capturedEnd();
        while (at < sql.size() && sql[at] == '(') {
            qsizetype end = 0;
            const auto items = listItems(sql, at + 1, end);
            for (size_t i = 0; i < items.size() && i < size_t(columns.size()); ++i)
                if (isBareMark(items[i].first, items[i].second))
                    out.emplace_back(columns[qsizetype(i)], ordinal(items[i].first));
            at = end + 1;
            while (at < sql.size() && (sql[at].isSpace() || sql[at] == ','))
                ++at;
        }
    } else if (const auto match = update.match(sql); match.hasMatch()) {
        const qsizetype from = match.capturedEnd();
        const auto whereMatch = where.match(sql, from);
        const QString assignments =
            sql.left(whereMatch.hasMatch() ? whereMatch.capturedStart() : sql.size());
        qsizetype end = 0;
        for (const auto& [start, stop] : listItems(assignments, from, end)) {
            const qsizetype equals = assignments.indexOf('=', start);
            if (equals < 0 || equals >= stop || !isBareMark(equals + 1, stop))
                continue;
            const QString column =
                assignments.mid(start, equals - start).trimmed().remove('"');
            out.emplace_back(column, ordinal(equals + 1));
        }
    }
    return out;
}

int lengthWithoutTrailingBlanks(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return int(QStringView(text).left(n).toUcs4().size());
}

QString longerThan(const QString& subject, int length) {
    return QStringLiteral("%1 is longer than %2 %3.")
        .arg(subject)
        .arg(length)
        .arg(length == 1 ? QStringLiteral("character") : QStringLiteral("characters"));
}

// The server's message up to the first value it quotes, which shows as "?". A quoted text after
// one of these words is a name the statement used; any other may be a value, of the statement or
// of a row it met ("invalid input syntax for type integer: "..."). A value is quoted as it is,
// quotes and line breaks within it too, so nothing on the line tells where it ends: the rest of
// the line goes with it.
QString withoutValues(const QString& message) {
    static const QRegularExpression nameOrQuote(QStringLiteral(
        "\\b(?:relation|table|column|constraint|index|sequence|view|schema|function|type|domain|collation|encoding|"
        "role|database|trigger|cursor|savepoint|statement|parameter|near)\\s+\"(?:[^\"]|\"\")*\"|\""),
        QRegularExpression::CaseInsensitiveOption);
    for (auto matches = nameOrQuote.globalMatch(message); matches.hasNext();) {
        const QRegularExpressionMatch found = matches.next();
        if (found.capturedLength() == 1)
            return message.left(found.capturedStart()) + QStringLiteral("\"?\"");
    }
    return message;
}

}  // namespace

ErrorKind errorKind(Backend backend, const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (backend == Backend::PostgreSQL) {
        // A lost connection comes without a state; QSQLITE, though, reports every failed
        // step as a connection error, so only its result code counts there.
        if (code.isEmpty() && error.type() == QSqlError::ConnectionError)
            return ErrorKind::Connection;
        return postgresKind(code);
    }
    bool numeric = false;
    const int number = code.toInt(&numeric);
    return numeric ? sqliteKind(number, error.databaseText().trimmed()) : ErrorKind::General;
}

QString failureMessage(ErrorKind kind, const QString& logPath) {
    QString sentence;
    switch (kind) {
    case ErrorKind::DuplicateKey:
        sentence = QStringLiteral("The database already holds a record with the same code or number, so "
                                  "this one was not saved. Choose another, or refresh the list to see it.");
        break;
    case ErrorKind::Conflict:
        sentence = QStringLiteral("This work met another workstation's work on the same records and was "
                                  "undone. Try again.");
        break;
    case ErrorKind::Busy:
        sentence = QStringLiteral("The database is busy: another workstation holds the records this work "
                                  "needs, or the work took too long. Try again in a moment.");
        break;
    case ErrorKind::TooLong:
    case ErrorKind::Constraint:
        sentence = QStringLiteral("The database refused the change: a value is missing, out of range or "
                                  "names a record that does not exist. Check the entries and try again.");
        break;
    case ErrorKind::Connection:
        sentence = QStringLiteral("The connection to the database was lost. It is opened again at your next "
                                  "action: what you entered is kept, so try again once the server is back.");
        break;
    case ErrorKind::ReadOnly:
        sentence = QStringLiteral("The database may not be changed from here: it is open for reading only.");
        break;
    case ErrorKind::Damaged:
        sentence = QStringLiteral("The database is damaged: restore it from a backup, and show the log to "
                                  "whoever looks after the system.");
        break;
    case ErrorKind::NoRight:
    case ErrorKind::Statement:
    case ErrorKind::General:
        sentence = QStringLiteral("The database could not carry out this work. Try again; if it fails again, "
                                  "show the log to whoever looks after the system.");
        break;
    }
    return QStringLiteral("%1 (Details: %2)").arg(sentence, logPath);
}

QString columnCaption(const QString& column) {
    QString out;
    for (qsizetype i = 0; i < column.size(); ++i) {
        const QChar c = column[i];
        if (c == '_') {
            out += ' ';
            continue;
        }
        const bool upper = c.isUpper();
        const bool afterLower = i > 0 && (column[i - 1].isLower() || column[i - 1].isDigit());
        const bool endsAcronym = i > 0 && column[i - 1].isUpper() && i + 1 < column.size() &&
                                 column[i + 1].isLower();
        if (upper && (afterLower || endsAcronym) && !out.endsWith(' '))
            out += ' ';
        out += c;
    }
    return out;
}

QString loggedServerText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    QString kept = withoutValues(text.section(QLatin1Char('\n'), 0, 0).trimmed());
    const QString code = error.nativeErrorCode();
    if (!code.isEmpty())
        kept += QStringLiteral(" (%1)").arg(code);
    return kept;
}

QString tooLongMessage(const QString& column, int length) {
    return longerThan(columnCaption(column), length);
}

QString tooLongMessageFor(const QString& sql, const QVariantList& params, const QString& driverText) {
    static const QRegularExpression limitPattern(QStringLiteral("\\((\\d+)\\)"));
    const auto limitMatch = limitPattern.match(driverText);
    if (!limitMatch.hasMatch())
        return QStringLiteral("A text is longer than its field allows.");
    const int limit = limitMatch.captured(1).toInt();
    for (const auto& [column, index] : boundColumns(sql)) {
        const QVariant& value = params.value(index);
        if (value.metaType().id() == QMetaType::QString &&
            lengthWithoutTrailingBlanks(value.toString()) > limit)
            return tooLongMessage(column, limit);
    }
    return longerThan(QStringLiteral("A text"), limit);
}

bool ranOutOfMemory(Backend backend, const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (backend == Backend::SQLite)
        return (code.toInt() & 0xff) == kSqliteNoMemory;
    // libpq's own failures come without a state.
    const QString text = error.databaseText() + error.driverText();
    return code.isEmpty() && (text.contains(QLatin1String("out of memory")) ||
                              text.contains(QLatin1String("cannot allocate memory")));
}

inv::Error outOfMemoryError() {
    return inv::Error(-1, QStringLiteral("Database"),
                      QStringLiteral("The query gives more data than this workstation's memory holds."));
}

}  // namespace db
