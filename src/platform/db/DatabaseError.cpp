/*
 * Sorts a QSqlError from either backend into an inv::ErrorKind and words it for the user and for
 * the log. errorKind looks at SQLite's result code or PostgreSQL's SQLSTATE, and failureMessage
 * turns that kind into a sentence that carries the path of the log. refusalReason, refusalKind and
 * loggedServerText build text from reason words and a code, and quote a name from the server's
 * message only when it is one of the statement's own words. codeOf removes the statement's
 * comments and literals before those words are collected, and beforeValues cuts the server's line
 * at the first place a value could start. tooLongMessageFor works out which bound column of an
 * INSERT or UPDATE went over its limit.
 */
#include "platform/db/DatabaseError.h"

#include "platform/db/Placeholders.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <algorithm>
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
constexpr int kSqliteFull = 13;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteAuthorization = 23;
constexpr int kSqliteNotADatabase = 26;
// Extended codes keep the primary code in their low byte: 2067 & 0xff and 1555 & 0xff give 19
// (constraint), and 517 & 0xff gives 5 (busy). These three, and 1811, are therefore checked whole
// before the low byte is looked at.
constexpr int kSqliteBusySnapshot = 517;
constexpr int kSqlitePrimaryKey = 1555;
constexpr int kSqliteUnique = 2067;
constexpr int kSqliteTrigger = 1811;

const QRegularExpression& tooLongPattern() {
    // Matches the wording longerThan produces, such as "Item Code is longer than 1 character.", so
    // a trigger that raises that text counts as TooLong.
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
    // Example: an error with code 2067 has already returned DuplicateKey above; 275 (0x113) gets
    // here and gives 19, so it counts as Constraint.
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
    case kSqliteFull:
        return ErrorKind::Full;
    case kSqliteError:
    case kSqlitePermission:
        return ErrorKind::Statement;
    default:
        return ErrorKind::General;
    }
}

ErrorKind postgresKind(const QString& state) {
    // Order matters: exact states come before the class prefixes that hold them, so 23505 gives
    // DuplicateKey ahead of the "23" prefix and 22001 gives TooLong ahead of "22".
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
    if (state.startsWith(QLatin1String("22")))  // a value the statement met: division by zero, a bad cast
        return ErrorKind::Data;
    if (state == QLatin1String("53100"))
        return ErrorKind::Full;
    // Class 08 covers connection exceptions and 57P covers a server being shut down or restarted.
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
    // A quote makes brackets and commas inside it count for nothing. Example: from just after "("
    // in "(?, 'a,b', f(?, ?))" the items are "?", " 'a,b'" and " f(?, ?)", and end is the position
    // of the last ")".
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
    // The last item is added even when it is empty, so "()" gives one empty span.
    items.emplace_back(start, i);
    end = i;
    return items;
}

// (column, parameter index) of every value that is a bare "?" in an INSERT ... VALUES or an
// UPDATE ... SET statement.
std::vector<std::pair<QString, int>> boundColumns(const QString& sql) {
    const std::vector<qsizetype> marks = placeholders(sql);
    auto ordinal = [&](qsizetype position) {
        // Counts the marks before the position, which is the index of the parameter whose "?"
        // stands there, taking placeholders to return positions in ascending order.
        return int(std::lower_bound(marks.begin(), marks.end(), position) - marks.begin());
    };
    auto isBareMark = [&](qsizetype start, qsizetype end) {
        // Trimming makes " ? " bare, while "? + 1" or "lower(?)" is not.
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

    // A VALUES list may hold several rows; each item is paired with the listed column at the same
    // place, and items past the column count are ignored.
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
            // end is the row's closing bracket; the commas and spaces that follow are skipped to
            // reach the next "(".
            at = end + 1;
            while (at < sql.size() && (sql[at].isSpace() || sql[at] == ','))
                ++at;
        }
    } else if (const auto match = update.match(sql); match.hasMatch()) {
        const qsizetype from = match.capturedEnd();
        const auto whereMatch = where.match(sql, from);
        // A "?" after WHERE belongs to a condition, not to a column's value. left() keeps the text
        // from its start, so positions here are the same as in sql and ordinal stays right.
        const QString assignments =
            sql.left(whereMatch.hasMatch() ? whereMatch.capturedStart() : sql.size());
        qsizetype end = 0;
        for (const auto& [start, stop] : listItems(assignments, from, end)) {
            const qsizetype equals = assignments.indexOf('=', start);
            // An assignment such as "Qty = Qty + ?" is skipped: only a value that is nothing but
            // the mark names its column.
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
    // Trailing blanks are not counted, and a character outside the basic plane counts as one
    // through toUcs4. Example: "ab  " has length 2, so a value whose only excess is blanks is not
    // named as the one too long.
    return int(QStringView(text).left(n).toUcs4().size());
}

QString longerThan(const QString& subject, int length) {
    // Example: ("Code", 1) gives "Code is longer than 1 character."
    return QStringLiteral("%1 is longer than %2 %3.")
        .arg(subject)
        .arg(length)
        .arg(length == 1 ? QStringLiteral("character") : QStringLiteral("characters"));
}

// The statement's text without its comments and quoted texts ('...', E'...' with its backslash
// escapes, $tag$...$tag$), each left as a blank: what it says in its own words. A comment nests
// as PostgreSQL's do, which on SQLite only leaves out more.
QString codeOf(const QString& sql) {
    static const QRegularExpression dollarTag(QStringLiteral("\\$(?:[A-Za-z_][A-Za-z_0-9]*)?\\$"));
    auto inWord = [&](qsizetype at) { return at >= 0 && (sql[at].isLetterOrNumber() || sql[at] == '_' || sql[at] == '$'); };
    auto at = [&](qsizetype i, const char* text) { return QStringView(sql).mid(i).startsWith(QLatin1String(text)); };
    // Each comment or literal becomes a single blank, so words on either side stay apart. Example:
    // "WHERE a = 'Bob' -- x" gives "WHERE a =  " followed by a blank.
    QString code;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        QRegularExpressionMatch tag;
        if (at(i, "--")) {
            const qsizetype end = sql.indexOf('\n', i);
            // The newline itself is not skipped, so the next pass copies it.
            i = end < 0 ? n : end;
        } else if (at(i, "/*")) {
            for (int depth = 0; i < n;) {
                if (at(i, "/*")) {
                    ++depth;
                    i += 2;
                } else if (at(i, "*/")) {
                    i += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++i;
                }
            }
        } else if (c == '\'') {
            // E'...' takes backslash escapes only when the E is a word of its own: in "type'x'"
            // the e is preceded by a p, so no escapes are read.
            const bool escapes = i > 0 && sql[i - 1].toLower() == 'e' && !inWord(i - 2);
            for (++i; i < n && sql[i] != '\''; ++i)
                if (escapes && sql[i] == '\\')
                    ++i;
            ++i;  // past the closing quote; a doubled one opens the rest as another
        } else if (c == '$' && !inWord(i - 1) &&
                   (tag = dollarTag.match(sql, i, QRegularExpression::NormalMatch,
                                          QRegularExpression::AnchorAtOffsetMatchOption))
                       .hasMatch()) {
            const qsizetype close = sql.indexOf(tag.captured(), tag.capturedEnd());
            // A dollar quote that never closes takes the rest of the statement.
            i = close < 0 ? n : close + tag.capturedLength();
        } else {
            code += c;
            ++i;
            // Ordinary characters are copied as they are and skip the blank added after a removed
            // span.
            continue;
        }
        code += ' ';
    }
    return code;
}

// The words of a statement in its own words (its names, keywords and numbers), in lower case:
// what the server may quote of the statement itself rather than of a value.
QSet<QString> statementWords(const QString& statement) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z0-9_$]+"));
    QSet<QString> words;
    for (auto matches = word.globalMatch(codeOf(statement)); matches.hasNext();)
        words.insert(matches.next().captured().toLower());
    return words;
}

// A name the server took from the statement: an identifier that is one of its words, or such
// identifiers joined by dots ("Password.tbPasswordMain"). Anything else may be a value (of the
// statement or of a row read); a number always may.
bool isStatementName(const QString& text, const QSet<QString>& words) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    const QStringList parts = text.split(QLatin1Char('.'));
    return std::all_of(parts.begin(), parts.end(), [&](const QString& part) {
        // Every dotted part must be an identifier found among the statement's words. A number
        // fails because an identifier cannot start with a digit.
        return identifier.match(part).hasMatch() && words.contains(part.toLower());
    });
}

// A quoted text of a server's message ('...' or "..."), and where it starts and ends.
struct Quoted {
    qsizetype start = -1;
    qsizetype end = -1;  // after the closing quote; -1 when none closes it
    QString text;
};

Quoted nextQuoted(const QString& message, qsizetype from) {
    static const QRegularExpression quote(QStringLiteral("[\"']"));
    Quoted found;
    found.start = message.indexOf(quote, from);
    if (found.start < 0)
        return found;
    // The text closes at the same quote character that opened it; with no closing quote, end stays
    // -1, which ends the scan in namesOfStatement.
    const qsizetype close = message.indexOf(message[found.start], found.start + 1);
    if (close >= 0) {
        found.end = close + 1;
        found.text = message.mid(found.start + 1, close - found.start - 1);
    }
    return found;
}

// The server's message up to where it may first write a value: a quote, a digit, or the ": "
// before a value written as it is ("date field value out of range: 2051-13-01"). A value holds
// anything, quotes and line breaks too, so nothing after that tells where it ends.
QString beforeValues(const QString& message) {
    static const QRegularExpression valueStart(QStringLiteral("[\"'0-9]|: "));
    // The earliest match wins. Example: "date field value out of range: 2051-13-01" is cut at ": "
    // and becomes "date field value out of range ...".
    const qsizetype at = message.indexOf(valueStart);
    return at < 0 ? message : message.left(at).trimmed() + QStringLiteral(" ...");
}

// PostgreSQL's "ERROR:  " before its message.
const QRegularExpression& severityPattern() {
    static const QRegularExpression severity(QStringLiteral("^[A-Z]+:\\s+"));
    return severity;
}

// The server's first line, its message (PostgreSQL adds lines that carry values).
QString serverMessage(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    // Falls back to the driver's text when the server gave none.
    if (text.isEmpty())
        text = error.text().trimmed();
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// What went wrong, by the error's code (PostgreSQL's SQLSTATE).
QString postgresReason(const QString& state) {
    static const std::pair<const char*, const char*> reasons[] = {
        {"42601", "syntax error"},
        {"42P01", "no such table"},
        {"42703", "no such column"},
        {"42883", "no such function for these values"},
        {"42501", "permission denied"},
        {"42704", "no such collation, type or other object"},
        {"22012", "division by zero"},
        {"22P02", "a text that is not a value of its type"},
        {"22003", "a number out of range"},
        {"22007", "a date or time out of range"},
        {"22008", "a date or time out of range"},
        {"53100", "disk full"},
    };
    // An exact state is tried first, then its class, then "refused".
    for (const auto& [code, reason] : reasons)
        if (state == QLatin1String(code))
            return QString::fromLatin1(reason);
    if (state.startsWith(QLatin1String("42")))
        return QStringLiteral("the statement breaks a rule of the database");
    if (state.startsWith(QLatin1String("22")))
        return QStringLiteral("a value it cannot work with");
    return QStringLiteral("refused");
}

// What went wrong, by the error's result code; SQLite gives one code to every fault of the
// statement's wording, whose message (never quoted here) tells which it was.
QString sqliteReason(int code, const QString& message) {
    static const std::pair<const char*, const char*> wordings[] = {
        {"near ", "syntax error"},
        {"incomplete input", "syntax error"},
        {"unrecognized token", "syntax error"},
        {"no such table", "no such table"},
        {"no such column", "no such column"},
        {"no such function", "no such function"},
        {"not authorized", "permission denied"},
        {"More than one statement", "more than one statement"},
    };
    switch (code & 0xff) {
    case kSqliteError:
        // Only the opening words of the message are compared, and the message itself is never
        // returned.
        for (const auto& [start, reason] : wordings)
            if (message.startsWith(QLatin1String(start)))
                return QString::fromLatin1(reason);
        return QStringLiteral("the statement cannot run as written");
    case kSqlitePermission:
        return QStringLiteral("permission denied");
    case kSqliteFull:
        return QStringLiteral("disk full");
    default:
        return QStringLiteral("refused");
    }
}

// The names the server's message gives that are the statement's own: its quoted texts, and what
// follows its last ": " (SQLite's "no such column: Code").
QStringList namesOfStatement(const QString& message, const QSet<QString>& words) {
    QStringList candidates;
    // The scan stops at the first quote that never closes.
    for (Quoted quoted = nextQuoted(message, 0); quoted.start >= 0 && quoted.end >= 0;
         quoted = nextQuoted(message, quoted.end))
        candidates << quoted.text;
    // Example: "no such column: Code" adds "Code", which is kept only if Code is one of the
    // statement's words.
    if (const qsizetype colon = message.lastIndexOf(QLatin1String(": ")); colon >= 0)
        candidates << message.mid(colon + 2);
    QStringList names;
    for (const QString& candidate : candidates)
        if (isStatementName(candidate, words) && !names.contains(candidate))
            names << candidate;
    return names;
}

}  // namespace

bool keptStatementStale(const QSqlError& error) {
    // PostgreSQL's answer when a statement kept prepared no longer returns the shape it was
    // planned for; errorKind treats it as a Conflict.
    return error.nativeErrorCode() == QLatin1String("0A000") &&
           error.databaseText().contains(QLatin1String("cached plan must not change result type"));
}

ErrorKind errorKind(Backend backend, const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (backend == Backend::PostgreSQL) {
        // A lost connection comes without a state; QSQLITE, though, reports every failed
        // step as a connection error, so only its result code counts there.
        if (code.isEmpty() && error.type() == QSqlError::ConnectionError)
            return ErrorKind::Connection;
        if (keptStatementStale(error))
            return ErrorKind::Conflict;
        return postgresKind(code);
    }
    bool numeric = false;
    const int number = code.toInt(&numeric);
    // A code that is not a number, including an empty one, gives General.
    return numeric ? sqliteKind(number, error.databaseText().trimmed()) : ErrorKind::General;
}

QString failureMessage(ErrorKind kind, const QString& refusal, const QString& logPath) {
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
    case ErrorKind::Full:
        sentence = QStringLiteral("The disk that holds the database is full, so this work was not done. Make "
                                  "room on it (or ask whoever looks after the server to), then do the work again.");
        break;
    case ErrorKind::Data:
        sentence = QStringLiteral("The database met a value it cannot work with (such as a division by zero or "
                                  "a text that is no number), so this work was not done, and it would stop there "
                                  "again. Show the log to whoever looks after the system.");
        break;
    case ErrorKind::Statement:
        sentence = QStringLiteral("The database refused this work (%1): it would refuse it again the same way. Show "
                                  "the log to whoever looks after the system.")
                       .arg(refusal);
        break;
    case ErrorKind::NoRight:
    case ErrorKind::General:
        sentence = QStringLiteral("The database could not carry out this work. Try again; if it fails again, "
                                  "show the log to whoever looks after the system.");
        break;
    }
    // Every kind ends with the log's path in brackets.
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
        // A capital starts a new word after a lower-case letter or digit, or when it is the last
        // capital of an acronym. Examples: "ItemCode" gives "Item Code", "SKUCode" gives "SKU
        // Code", "Item2Code" gives "Item2 Code" and "unit_price" gives "unit price".
        const bool afterLower = i > 0 && (column[i - 1].isLower() || column[i - 1].isDigit());
        const bool endsAcronym = i > 0 && column[i - 1].isUpper() && i + 1 < column.size() &&
                                 column[i + 1].isLower();
        if (upper && (afterLower || endsAcronym) && !out.endsWith(' '))
            out += ' ';
        out += c;
    }
    return out;
}

QString loggedServerText(const QSqlError& error, const QString& statement) {
    const QString line = serverMessage(error);
    // The "ERROR:  " prefix is set aside so that beforeValues and the name search see only the
    // message, and it is put back in front of the result.
    const qsizetype severity = severityPattern().match(line).capturedLength();
    const QString message = line.mid(severity);
    QString kept = line.left(severity) + beforeValues(message);
    const QStringList names = namesOfStatement(message, statementWords(statement));
    if (!names.isEmpty())
        kept += QStringLiteral("; names: ") + names.join(QStringLiteral(", "));
    const QString code = error.nativeErrorCode();
    if (!code.isEmpty())
        kept += QStringLiteral(" (%1)").arg(code);
    return kept;
}

namespace {

QString reasonWords(Backend backend, const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return backend == Backend::PostgreSQL ? postgresReason(code)
                                          : sqliteReason(code.toInt(), serverMessage(error).remove(severityPattern()));
}

QString withCode(QString reason, const QSqlError& error) {
    if (const QString code = error.nativeErrorCode(); !code.isEmpty())
        reason += QStringLiteral(" (%1)").arg(code);
    return reason;
}

}  // namespace

QString refusalReason(Backend backend, const QSqlError& error, const QString& statement) {
    QString reason = reasonWords(backend, error);
    // The same name search as loggedServerText, so the user's words never carry more of the
    // server's message than the log does.
    const QStringList names =
        namesOfStatement(serverMessage(error).remove(severityPattern()), statementWords(statement));
    if (!names.isEmpty())
        reason += QStringLiteral(": ") + names.join(QStringLiteral(", "));
    return withCode(reason, error);
}

// The reason words and code alone, without any of the names the message quotes.
QString refusalKind(Backend backend, const QSqlError& error) { return withCode(reasonWords(backend, error), error); }

QString tooLongMessage(const QString& column, int length) {
    return longerThan(columnCaption(column), length);
}

QString tooLongMessageFor(const QString& sql, const QVariantList& params, const QString& driverText) {
    static const QRegularExpression limitPattern(QStringLiteral("\\((\\d+)\\)"));
    // The limit is the first bracketed number in the driver's text, as in "character varying(40)",
    // which gives 40.
    const auto limitMatch = limitPattern.match(driverText);
    if (!limitMatch.hasMatch())
        return QStringLiteral("A text is longer than its field allows.");
    const int limit = limitMatch.captured(1).toInt();
    for (const auto& [column, index] : boundColumns(sql)) {
        // An index past the list gives an invalid QVariant, which is not a string and is skipped;
        // the first bound text over the limit names the column.
        const QVariant& value = params.value(index);
        if (value.metaType().id() == QMetaType::QString &&
            lengthWithoutTrailingBlanks(value.toString()) > limit)
            return tooLongMessage(column, limit);
    }
    // No bound column was found over the limit, so the message stays general but still gives the
    // limit.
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
