/*
 * Turns the JSON text of a report file into a ReportDefinition and refuses anything it cannot use,
 * throwing inv::Error with the JSON path of the fault. A Reader wraps each JSON object, notes
 * which keys were asked for and reports the rest at finish(). The read* helpers fill the main
 * section and each subreport; a subreport may instead come from another report file of the same
 * folder, loaded recursively with a chain of open files that stops circles. Once everything is
 * read, checkSection tests each section's query with a small SQL scanner and checks the names its
 * texts use. compileQuery turns the {?Name} fields of a query into ? markers for binding.
 */
#include "platform/report/ReportDefinition.h"

#include "platform/core/Error.h"
#include "platform/report/ReportFile.h"
#include "platform/report/Template.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace report {

// Exact, case-sensitive match, unlike columnIndex and subreport; -1 when no field has the name.
// readParameters refuses exact duplicates, so at most one field matches.
int Section::parameterIndex(const QString& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return int(i);
    return -1;
}

// Case-insensitive; when two columns share a field name, the first one is found.
int Section::columnIndex(const QString& field) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Case-insensitive, so the parser's use of it to refuse a second subreport makes "Sales" and
// "sales" the same name. The pointer points into the subreports vector and lasts only while that
// vector is not changed.
const Section* ReportDefinition::subreport(const QString& name) const {
    for (const Section& s : subreports)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Copies the text, replacing each {?Name} outside quotes and line comments with markers; names and
// elements get one entry per marker, in marker order, holding the field name with its braces and
// the list element (-1 for a single value). listLength gives a list field's element count, or
// nothing for other fields; without it every field becomes one marker. Example: "id IN ({?Ids})"
// with length 3 gives "id IN (?, ?, ?)", names {?Ids} three times and elements 0, 1 and 2.
CompiledQuery compileQuery(const QString& sql, const std::function<std::optional<int>(const QString& name)>& listLength) {
    CompiledQuery result;
    result.sql.reserve(sql.size());
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql[i];
        // An unclosed quote runs to the end: j reaches n, mid copies the rest and i = n + 1 ends
        // the loop.
        if (c == '\'' || c == '"') {  // quoted text or identifier, doubled quotes inside
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // A doubled quote is part of the text and does not close it, so both
                    // characters are skipped.
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            result.sql += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // The comment is copied up to its line break but not including it; the break is copied
            // on the next pass as an ordinary character.
            const int end = sql.indexOf('\n', i);
            const int stop = end < 0 ? n : end;
            result.sql += sql.mid(i, stop - i);
            i = stop;
        } else if (c == '{' && i + 1 < n && sql[i + 1] == '?') {
            // The name runs to the first closing brace and keeps both braces, e.g. "{?From}",
            // which is the form ParameterField names take. With no closing brace the rest is
            // copied unchanged and scanning stops.
            const int close = sql.indexOf('}', i);
            if (close < 0) {
                result.sql += sql.mid(i);
                break;
            }
            const QString name = sql.mid(i, close - i + 1);
            const std::optional<int> length = listLength ? listLength(name) : std::nullopt;
            // Not a list (or no callback): one marker, element -1.
            if (!length) {
                result.names << name;
                result.elements << -1;
                result.sql += '?';
            } else if (*length == 0) {
                result.sql += QStringLiteral("NULL");
            } else {
                // One entry per element, in order, so the k-th marker of this run binds element k.
                for (int element = 0; element < *length; ++element) {
                    result.names << name;
                    result.elements << element;
                }
                QStringList marks;
                marks.fill(QStringLiteral("?"), *length);
                result.sql += marks.join(QStringLiteral(", "));
            }
            i = close + 1;
        } else {
            result.sql += c;
            ++i;
        }
    }
    return result;
}

namespace {

// Walks the JSON with a path for the messages and refuses keys it does not know, so that a
// misspelt key is reported instead of silently ignored.
class Reader {
public:
    // path is the JSON path of the object, used only to build error messages.
    Reader(const QJsonObject& object, QString path) : object_(object), path_(std::move(path)) {}

    // Every parse error is kind "Report" with code -1 and a message "where: what";
    // parseDefinitionIn later wraps it with the file name.
    [[noreturn]] static void fail(const QString& where, const QString& what) {
        throw inv::Error(-1, QStringLiteral("Report"), where + QStringLiteral(": ") + what);
    }
    // Builds a key's path, e.g. path "subreports[0]" and key "name" give "subreports[0].name"; at
    // the top level the path is empty and the key stands alone.
    QString at(const QString& key) const { return path_.isEmpty() ? key : path_ + '.' + key; }

    // Marks the key as known even when it is absent, so finish() accepts it either way.
    bool has(const QString& key) {
        known_ << key;
        return object_.contains(key);
    }
    QJsonValue value(const QString& key) {
        known_ << key;
        return object_.value(key);
    }
    // A missing or null key gives the fallback; a number, flag, list or object under the key
    // fails.
    QString text(const QString& key, const QString& fallback = QString()) {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isString())
            fail(at(key), QStringLiteral("a text is expected"));
        return v.toString();
    }
    // A text, or an array of texts joined by line breaks (long queries).
    QString longText(const QString& key) {
        // Example: ["SELECT a", "FROM t"] gives "SELECT a\nFROM t". A non-array goes through
        // text(), which refuses numbers and objects.
        const QJsonValue v = value(key);
        if (!v.isArray())
            return text(key);
        QStringList lines;
        for (const QJsonValue& line : v.toArray()) {
            if (!line.isString())
                fail(at(key), QStringLiteral("texts are expected"));
            lines << line.toString();
        }
        return lines.join('\n');
    }
    // Negative numbers fail; missing or null gives the fallback. Every JSON number counts as a
    // double here, whole numbers included.
    double number(const QString& key, double fallback) {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isDouble() || v.toDouble() < 0)
            fail(at(key), QStringLiteral("a number of zero or more is expected"));
        return v.toDouble();
    }
    bool flag(const QString& key, bool fallback) {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isBool())
            fail(at(key), QStringLiteral("true or false is expected"));
        return v.toBool();
    }
    // Missing or null gives an empty array, so callers can loop over optional lists without
    // checking.
    QJsonArray array(const QString& key) {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isArray())
            fail(at(key), QStringLiteral("a list [...] is expected"));
        return v.toArray();
    }
    template <typename T>
    T choice(const QString& key, const QList<QPair<QString, T>>& choices, T fallback) {
        const QString given = text(key);
        if (given.isEmpty())
            return fallback;
        QStringList names;
        for (const auto& [name, item] : choices) {
            if (name.compare(given, Qt::CaseInsensitive) == 0)
                return item;
            names << name;
        }
        // fail() does not return, so no return statement follows.
        fail(at(key), QStringLiteral("\"%1\" is not one of %2").arg(given, names.join(", ")));
    }
    // Call after reading: any key that was not asked for is an error.
    void finish() const {
        // Keys compare exactly here, so "Title" is unknown although choice values ignore case.
        // Each object's finish() must run after every read of that object, or a key read later is
        // reported as unknown.
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!known_.contains(it.key()))
                fail(at(it.key()), QStringLiteral("unknown key"));
    }

private:
    QJsonObject object_;
    QString path_;
    QSet<QString> known_;
};

// Fails with the given path when the value is not a JSON object, e.g. a number where a column is
// expected.
QJsonObject objectAt(const QJsonValue& v, const QString& path) {
    if (!v.isObject())
        Reader::fail(path, QStringLiteral("an object {...} is expected"));
    return v.toObject();
}

// The types a column may name; boolean is among them but readColumns refuses it afterwards.
const QList<QPair<QString, ValueType>> kValueTypes = {
    {QStringLiteral("text"), ValueType::Text},
    {QStringLiteral("number"), ValueType::Number},
    {QStringLiteral("date"), ValueType::Date},
    {QStringLiteral("boolean"), ValueType::Boolean}};

// Parameter fields may also be lists, which compileQuery expands into several markers.
const QList<QPair<QString, ValueType>> kParameterTypes = kValueTypes + QList<QPair<QString, ValueType>>{
    {QStringLiteral("list"), ValueType::List}};

const QList<QPair<QString, Align>> kAligns = {{QStringLiteral("left"), Align::Left},
                                              {QStringLiteral("center"), Align::Center},
                                              {QStringLiteral("right"), Align::Right}};

// A bare string is shorthand for a line with only left text, not bold and with size 0; the object
// form takes the same defaults for keys it lacks.
TextLine readLine(const QJsonValue& v, const QString& path) {
    TextLine line;
    if (v.isString()) {
        line.left = v.toString();
        return line;
    }
    Reader r(objectAt(v, path), path);
    line.left = r.text(QStringLiteral("left"));
    line.center = r.text(QStringLiteral("center"));
    line.right = r.text(QStringLiteral("right"));
    line.bold = r.flag(QStringLiteral("bold"), false);
    line.size = r.number(QStringLiteral("size"), 0);
    r.finish();
    return line;
}

// Each line's messages name its place in the list, e.g. "pageHeader[2]".
std::vector<TextLine> readLines(Reader& r, const QString& key) {
    std::vector<TextLine> lines;
    const QJsonArray list = r.array(key);
    for (int i = 0; i < list.size(); ++i)
        lines.push_back(readLine(list[i], r.at(key) + QStringLiteral("[%1]").arg(i)));
    return lines;
}

// A missing or null key leaves present false; any object, even an empty one, sets it. The key is
// read through the parent so the parent's finish() accepts it.
Summary readSummary(Reader& parent, const QString& key) {
    Summary summary;
    const QJsonValue v = parent.value(key);
    if (v.isUndefined() || v.isNull())
        return summary;
    const QString path = parent.at(key);
    Reader r(objectAt(v, path), path);
    summary.present = true;
    summary.text = r.text(QStringLiteral("text"));
    for (const QJsonValue& field : r.array(QStringLiteral("sums"))) {
        if (!field.isString())
            Reader::fail(r.at(QStringLiteral("sums")), QStringLiteral("field names are expected"));
        summary.sums << field.toString();
    }
    r.finish();
    return summary;
}

// A column's type follows its format when it is not given: digits make a number, date letters
// a date.
ValueType typeFromFormat(const QString& format) {
    // Checked in this order: "#,##0.00" gives Number, "dd.MM.yyyy" gives Date, and an empty format
    // gives Text; a format holding both 0 and d counts as Number.
    if (format.contains('0') || format.contains('#'))
        return ValueType::Number;
    if (format.contains('y') || format.contains('M') || format.contains('d'))
        return ValueType::Date;
    return ValueType::Text;
}

// Defaults: caption is the field name, width 25, type from the format, alignment right for numbers
// and left otherwise. Example: {"field": "Amount", "format": "#,##0.00"} gives a right-aligned
// Number column captioned "Amount". A given type overrides the format.
std::vector<Column> readColumns(Reader& r) {
    std::vector<Column> columns;
    const QJsonArray list = r.array(QStringLiteral("columns"));
    for (int i = 0; i < list.size(); ++i) {
        const QString path = r.at(QStringLiteral("columns")) + QStringLiteral("[%1]").arg(i);
        Reader c(objectAt(list[i], path), path);
        Column column;
        column.field = c.text(QStringLiteral("field"));
        if (column.field.isEmpty())
            Reader::fail(c.at(QStringLiteral("field")), QStringLiteral("a field name is required"));
        column.caption = c.text(QStringLiteral("caption"), column.field);
        column.width = c.number(QStringLiteral("width"), 25);
        column.format = c.text(QStringLiteral("format"));
        column.type = c.choice(QStringLiteral("type"), kValueTypes, typeFromFormat(column.format));
        // Checked after choice() because the shared type list includes boolean.
        if (column.type == ValueType::Boolean)
            Reader::fail(c.at(QStringLiteral("type")), QStringLiteral("columns are text, number or date"));
        column.align = c.choice(QStringLiteral("align"), kAligns,
                                column.type == ValueType::Number ? Align::Right : Align::Left);
        c.finish();
        columns.push_back(column);
    }
    return columns;
}

// The name must have at least one character between "{?" and "}": "{?}" has size 3 and fails,
// "{?A}" has size 4 and passes. Duplicates compare with case, so "{?From}" and "{?from}" are both
// accepted.
std::vector<ParameterField> readParameters(Reader& r) {
    std::vector<ParameterField> fields;
    QSet<QString> seen;
    const QJsonArray list = r.array(QStringLiteral("parameters"));
    for (int i = 0; i < list.size(); ++i) {
        const QString path = r.at(QStringLiteral("parameters")) + QStringLiteral("[%1]").arg(i);
        Reader p(objectAt(list[i], path), path);
        ParameterField field;
        field.name = p.text(QStringLiteral("name"));
        if (!field.name.startsWith(QLatin1String("{?")) || !field.name.endsWith('}') ||
            field.name.size() < 4)
            Reader::fail(p.at(QStringLiteral("name")),
                         QStringLiteral("a name in the form {?Name} is expected"));
        if (seen.contains(field.name))
            Reader::fail(p.at(QStringLiteral("name")),
                         QStringLiteral("%1 is declared twice").arg(field.name));
        seen << field.name;
        field.type = p.choice(QStringLiteral("type"), kParameterTypes, ValueType::Text);
        field.format = p.text(QStringLiteral("format"));
        field.lastDay = p.flag(QStringLiteral("lastDay"), false);
        // lastDay is refused on any field that is not a date, the default text type included.
        if (field.lastDay && field.type != ValueType::Date)
            Reader::fail(p.at(QStringLiteral("lastDay")), QStringLiteral("only a date can be the last day of a period"));
        p.finish();
        fields.push_back(field);
    }
    return fields;
}

// A group needs a field. Its header comes from the "header" key: absent gives a bold "{Field}"
// line (field Ward gives "{Ward}"), null gives no header, anything else is read as a line.
std::vector<Group> readGroups(Reader& r) {
    std::vector<Group> groups;
    const QJsonArray list = r.array(QStringLiteral("groups"));
    for (int i = 0; i < list.size(); ++i) {
        const QString path = r.at(QStringLiteral("groups")) + QStringLiteral("[%1]").arg(i);
        Reader g(objectAt(list[i], path), path);
        Group group;
        group.field = g.text(QStringLiteral("field"));
        if (group.field.isEmpty())
            Reader::fail(g.at(QStringLiteral("field")), QStringLiteral("a field name is required"));
        // has() is needed to tell an absent key, which means the default header, from an explicit
        // null, which means none.
        if (g.has(QStringLiteral("header"))) {
            const QJsonValue header = g.value(QStringLiteral("header"));
            group.hasHeader = !header.isNull();
            if (group.hasHeader)
                group.header = readLine(header, g.at(QStringLiteral("header")));
        } else {
            group.header.left = '{' + group.field + '}';
            group.header.bold = true;
        }
        group.footer = readSummary(g, QStringLiteral("footer"));
        group.newPage = g.flag(QStringLiteral("newPage"), false);
        g.finish();
        groups.push_back(group);
    }
    return groups;
}

void readSource(Reader& r, DataSource& source) {
    // The query is read first so that a procedure given alongside it can be refused. Without a
    // procedure the query stays as read, possibly empty.
    source.query = r.longText(QStringLiteral("query"));
    const QJsonValue procedure = r.value(QStringLiteral("procedure"));
    if (procedure.isUndefined() || procedure.isNull())
        return;
    const QString path = r.at(QStringLiteral("procedure"));
    if (!source.query.isEmpty())
        Reader::fail(path, QStringLiteral("give either a query or a procedure, not both"));
    Reader p(objectAt(procedure, path), path);
    source.procedure = p.text(QStringLiteral("name"));
    if (source.procedure.isEmpty())
        Reader::fail(p.at(QStringLiteral("name")), QStringLiteral("a procedure name is required"));
    // Arguments must be texts; those starting with "{?" are checked against the parameter fields
    // in checkSection, other arguments are not checked there.
    for (const QJsonValue& argument : p.array(QStringLiteral("arguments"))) {
        if (!argument.isString())
            Reader::fail(p.at(QStringLiteral("arguments")), QStringLiteral("texts are expected"));
        source.arguments << argument.toString();
    }
    p.finish();
}

// The main report reads its header and footer lines from reportHeader and reportFooter, a
// subreport from header and footer; the caller passes the key names.
void readSection(Reader& r, Section& section, const QString& headerKey, const QString& footerKey) {
    section.parameters = readParameters(r);
    readSource(r, section.source);
    section.columns = readColumns(r);
    section.captions = r.flag(QStringLiteral("captions"), true);
    section.groups = readGroups(r);
    section.totals = readSummary(r, QStringLiteral("totals"));
    section.header = readLines(r, headerKey);
    section.footer = readLines(r, footerKey);
}

// The first word of an SQL text, comments and blanks before it skipped.
QString firstWord(const QString& sql) {
    // Skips blanks, line comments and block comments (which may span lines because . matches line
    // breaks), then takes the word characters that follow. A text beginning with any other
    // character, such as a parenthesis, gives an empty word.
    static const QRegularExpression leading(
        QStringLiteral("^(?:\\s+|--[^\\n]*(?:\\n|$)|/\\*.*?\\*/)*(\\w*)"),
        QRegularExpression::DotMatchesEverythingOption);
    return leading.match(sql).captured(1);
}

// A report reads: its query is a SELECT, alone or after WITH. (The reads run read-only as well,
// which also stops a WITH that would write.)
bool isQuery(const QString& sql) {
    // The word compares without case, so "select" and "with" are accepted.
    const QString word = firstWord(sql);
    return word.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("WITH"), Qt::CaseInsensitive) == 0;
}

// Where the statement of an SQL text ends: just after its last word (before the blanks and
// comments that follow it and the semicolon that may end it), and whether anything but blanks and
// comments comes after that semicolon. Semicolons inside quoted texts (dollar-quoted and escape
// strings too), names and comments end nothing. It reads the text as PostgreSQL does: a line
// comment ends at a carriage return too, and in an escape string (E'...') a backslash takes the
// character after it into the text.
struct StatementEnd {
    // Index just after the statement's last character outside blanks and comments.
    qsizetype end = 0;
    // Set when anything but blanks or comments follows the first semicolon.
    bool more = false;
};

// Whether the character may stand inside a name, where a $ or a quote opens no text.
bool continuesName(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; }

// Where a dollar-quoted text ($$...$$ or $tag$...$tag$, as PostgreSQL writes them) that starts
// at i ends (just after its closing tag, or the end of the text when it is never closed), or -1
// when none starts there: a $ inside a name, or one before a digit (a parameter), opens none.
qsizetype dollarQuoteEnd(const QString& sql, qsizetype i) {
    // Precondition: i is inside the text. "$1" fails because the tag's first character may not be
    // a digit and no second $ follows; "$$" gives the empty tag; "$fn$ body $fn$" gives tag "$fn$"
    // and ends just after its second use.
    if (sql[i] != '$' || (i > 0 && continuesName(sql[i - 1])))
        return -1;
    qsizetype j = i + 1;
    while (j < sql.size() && (sql[j].isLetter() || sql[j] == '_' || (j > i + 1 && sql[j].isDigit())))
        ++j;
    if (j >= sql.size() || sql[j] != '$')
        return -1;
    // The tag includes both dollar signs, so the closing search needs the exact same tag.
    const QString tag = sql.mid(i, j - i + 1);
    const qsizetype close = sql.indexOf(tag, j + 1);
    return close < 0 ? sql.size() : close + tag.size();
}

// Where a quoted text or name that starts at i ends (just after its closing quote, or the end of
// the text), or -1 when none starts there. A doubled quote inside closes nothing; in an escape
// string (E'...' or e'...') neither does a quote after a backslash. An E that ends a name (a typed
// text such as time'12:00') opens no escape string.
qsizetype quotedEnd(const QString& sql, qsizetype i) {
    const qsizetype n = sql.size();
    // An escape string needs E or e directly before the quote and no name character before the E.
    const bool escapes = (sql[i] == 'E' || sql[i] == 'e') && i + 1 < n && sql[i + 1] == '\'' &&
                         (i == 0 || !continuesName(sql[i - 1]));
    const QChar quote = escapes ? sql[i + 1] : sql[i];
    if (quote != '\'' && quote != '"')
        return -1;
    qsizetype j = escapes ? i + 2 : i + 1;
    // Steps two characters over a doubled quote or, in an escape string, over a backslash and the
    // character after it, so E'it\'s' ends after the s and its quote. A step of two may pass the
    // end; the min below keeps the result at n.
    while (j < n && (sql[j] != quote || (j + 1 < n && sql[j + 1] == quote)))
        j += sql[j] == quote || (escapes && sql[j] == '\\') ? 2 : 1;
    return std::min(j + 1, n);
}

// Example: "SELECT 1; -- done" gives end 8 and more false; "SELECT 1; DELETE FROM t" gives more
// true.
StatementEnd statementEnd(const QString& sql) {
    const qsizetype n = sql.size();
    StatementEnd result;
    bool ended = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        // Blanks do not move end, so it stays just after the last word.
        if (c.isSpace()) {
            ++i;
        } else if (c == '-' && next == '-') {
            // The line break itself is skipped on the next pass as a blank.
            while (i < n && sql[i] != '\n' && sql[i] != '\r')
                ++i;
        } else if (c == '/' && next == '*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment runs to the end of the text.
            i = end < 0 ? n : end + 2;
        } else if (ended) {
            result.more = true;
            return result;
        } else if (c == ';') {
            ended = true;
            ++i;
        } else if (const qsizetype quoteEnd = std::max(quotedEnd(sql, i), dollarQuoteEnd(sql, i)); quoteEnd >= 0) {
            i = quoteEnd;
            result.end = i;
        } else {
            result.end = ++i;
        }
    }
    return result;
}

// An empty text is one statement, so sections without a query pass.
bool isOneStatement(const QString& sql) { return !statementEnd(sql).more; }

// Names a section uses must exist: parameters of its own (or, for a subreport, of the main
// report), and summed fields among its columns.
void checkSection(const Section& section, const Section& main, const QString& path,
                  const std::vector<TextLine>& pageLines) {
    // Parameter names compare exactly; a subreport may use its own fields or the main report's.
    // The main section passes itself as main.
    auto knownParameter = [&](const QString& name) {
        return section.parameterIndex(name) >= 0 || main.parameterIndex(name) >= 0;
    };
    auto checkParameter = [&](const QString& name, const QString& where) {
        if (!knownParameter(name))
            Reader::fail(where, QStringLiteral("%1 is not a parameter field of the report").arg(name));
    };
    // Only a non-empty query is tested, so a procedure source or no source skips this.
    if (!section.source.query.isEmpty() && !isQuery(section.source.query))
        Reader::fail(path + QStringLiteral("query"),
                     QStringLiteral("a report only reads: its query begins with SELECT or WITH"));
    if (!isOneStatement(section.source.query))
        Reader::fail(path + QStringLiteral("query"),
                     QStringLiteral("a report's query is one statement: only a comment may follow "
                                    "its semicolon"));
    // Without a list callback every {?Name} yields one name, so each placeholder outside quotes
    // and line comments is checked once per use.
    for (const QString& name : compileQuery(section.source.query).names)
        checkParameter(name, path + QStringLiteral("query"));
    for (const QString& argument : section.source.arguments)
        if (argument.startsWith(QLatin1String("{?")))
            checkParameter(argument, path + QStringLiteral("procedure.arguments"));

    // Parameter placeholders must name a field and special ones a name isSpecialName accepts;
    // other kinds are not checked here.
    auto checkTemplate = [&](const QString& text, const QString& where) {
        for (const Placeholder& p : placeholders(text)) {
            if (p.kind == Placeholder::Parameter)
                checkParameter(p.name, where);
            else if (p.kind == Placeholder::Special && !isSpecialName(p.name))
                Reader::fail(where, QStringLiteral("{@%1} is not a known value").arg(p.name));
        }
    };
    auto checkLines = [&](const std::vector<TextLine>& lines, const QString& where) {
        for (const TextLine& line : lines)
            for (const QString& part : {line.left, line.center, line.right})
                checkTemplate(part, where);
    };
    // Each summed field must be a column of the section (names compare without case) whose type is
    // Number.
    auto checkSummary = [&](const Summary& summary, const QString& where) {
        checkTemplate(summary.text, where);
        for (const QString& field : summary.sums) {
            const int index = section.columnIndex(field);
            if (index < 0)
                Reader::fail(where, QStringLiteral("the summed field %1 is not a column").arg(field));
            if (section.columns[size_t(index)].type != ValueType::Number)
                Reader::fail(where, QStringLiteral("the summed column %1 is not a number").arg(field));
        }
    };
    checkLines(section.header, path + QStringLiteral("header"));
    checkLines(section.footer, path + QStringLiteral("footer"));
    // Page lines are passed only with the main section, since subreports get an empty list, so
    // they are checked once and may use only the main report's fields.
    checkLines(pageLines, QStringLiteral("pageHeader/pageFooter"));
    for (const Group& group : section.groups) {
        // The group header is wrapped in a one-line list so it goes through the same check as
        // other lines.
        checkLines({group.header}, path + QStringLiteral("groups"));
        checkSummary(group.footer, path + QStringLiteral("groups.footer"));
    }
    checkSummary(section.totals, path + QStringLiteral("totals"));
    // Columns or groups in a section whose source is empty are refused.
    if (section.source.isEmpty() && (!section.columns.empty() || !section.groups.empty()))
        Reader::fail(path + QStringLiteral("columns"),
                     QStringLiteral("columns and groups need a query or a procedure"));
}

// Declared ahead because parseDefinitionIn and loadDefinitionFrom call each other for subreport
// files.
std::shared_ptr<const ReportDefinition> loadDefinitionFrom(const ReportFile& file, QStringList& chain);

// The file's path, the same however the folder was written.
QString samePath(const QString& path) {
    // canonicalFilePath is empty for a path that does not exist; the absolute path serves then.
    // Either way "reports/../reports/a.json" and "reports/a.json" give the same text.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// A subreport file is named by its bare name and lies in the report's own folder: a name with a
// folder part, or a link that leads out of the folder, would read any file of the machine.
bool isNameOfFolder(const QString& name) { return !name.contains('/') && !name.contains('\\'); }
// Compares the folder of the file's real path with the report folder in samePath form; a link
// leading elsewhere gives another folder and is refused.
bool liesInFolder(const ReportFile& file, const QString& folder) {
    return QFileInfo(file.realPath()).absolutePath() == samePath(folder);
}

// chain: the report files being read, outermost first; a subreport file already among them
// would be read again and again.
std::shared_ptr<const ReportDefinition> parseDefinitionIn(const QByteArray& json, const QString& fileName,
                                                          const QString& folder, QStringList& chain) {
    // Every inv::Error thrown while reading is caught at the end and thrown again naming this
    // file, so an error in a subreport file is wrapped once by that file's parse and again by each
    // report that loads it.
    auto definition = std::make_shared<ReportDefinition>();
    definition->fileName = fileName;
    try {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
        // JSON syntax errors are placed by character offset, as no key path exists yet.
        if (parseError.error != QJsonParseError::NoError)
            Reader::fail(QStringLiteral("at character %1").arg(parseError.offset),
                         parseError.errorString());
        if (!document.isObject())
            Reader::fail(QStringLiteral("the file"), QStringLiteral("an object {...} is expected"));
        // The top-level reader has an empty path, so its keys appear bare in messages, e.g.
        // "title".
        Reader r(document.object(), QString());
        definition->title = r.text(QStringLiteral("title"));
        // Paper names compare without case; missing gives Letter, and portrait is the default
        // orientation.
        definition->paper = r.choice(QStringLiteral("paper"),
                                     QList<QPair<QString, QPageSize::PageSizeId>>{
                                         {QStringLiteral("Letter"), QPageSize::Letter},
                                         {QStringLiteral("Legal"), QPageSize::Legal},
                                         {QStringLiteral("A4"), QPageSize::A4},
                                         {QStringLiteral("A5"), QPageSize::A5},
                                         {QStringLiteral("Folio"), QPageSize::Folio},
                                         {QStringLiteral("Executive"), QPageSize::Executive}},
                                     QPageSize::Letter);
        definition->orientation = r.choice(
            QStringLiteral("orientation"),
            QList<QPair<QString, QPageLayout::Orientation>>{
                {QStringLiteral("portrait"), QPageLayout::Portrait},
                {QStringLiteral("landscape"), QPageLayout::Landscape}},
            QPageLayout::Portrait);
        // A bare number sets all four margins alike; an object sets each side, 10 for each one it
        // lacks; any other value fails.
        const QJsonValue margins = r.value(QStringLiteral("margins"));
        if (margins.isDouble()) {
            const double m = margins.toDouble();
            definition->margins = QMarginsF(m, m, m, m);
        } else if (margins.isObject()) {
            Reader m(margins.toObject(), QStringLiteral("margins"));
            definition->margins = QMarginsF(m.number(QStringLiteral("left"), 10),
                                            m.number(QStringLiteral("top"), 10),
                                            m.number(QStringLiteral("right"), 10),
                                            m.number(QStringLiteral("bottom"), 10));
            m.finish();
        } else if (!margins.isUndefined() && !margins.isNull()) {
            Reader::fail(QStringLiteral("margins"), QStringLiteral("millimetres or {left, top, right, bottom}"));
        }
        const QJsonValue font = r.value(QStringLiteral("font"));
        // Family and size keep the definition's own defaults when not given; a size below 4 fails
        // after number() has refused negatives.
        if (!font.isUndefined() && !font.isNull()) {
            Reader f(objectAt(font, QStringLiteral("font")), QStringLiteral("font"));
            definition->fontFamily = f.text(QStringLiteral("family"), definition->fontFamily);
            definition->fontSize = f.number(QStringLiteral("size"), definition->fontSize);
            if (definition->fontSize < 4)
                Reader::fail(QStringLiteral("font.size"), QStringLiteral("at least 4 points"));
            f.finish();
        }
        definition->pageHeader = readLines(r, QStringLiteral("pageHeader"));
        definition->pageFooter = readLines(r, QStringLiteral("pageFooter"));
        readSection(r, definition->main, QStringLiteral("reportHeader"), QStringLiteral("reportFooter"));

        // Each subreport needs a name not used by an earlier one, case ignored; its placement
        // defaults to the report footer.
        const QJsonArray subreports = r.array(QStringLiteral("subreports"));
        for (int i = 0; i < subreports.size(); ++i) {
            const QString path = QStringLiteral("subreports[%1]").arg(i);
            Reader s(objectAt(subreports[i], path), path);
            Section section;
            section.name = s.text(QStringLiteral("name"));
            if (section.name.isEmpty())
                Reader::fail(s.at(QStringLiteral("name")), QStringLiteral("a name is required"));
            if (definition->subreport(section.name))
                Reader::fail(s.at(QStringLiteral("name")),
                             QStringLiteral("%1 is used twice").arg(section.name));
            section.placement = s.choice(
                QStringLiteral("section"),
                QList<QPair<QString, Section::Placement>>{
                    {QStringLiteral("reportHeader"), Section::Placement::ReportHeader},
                    {QStringLiteral("reportFooter"), Section::Placement::ReportFooter}},
                Section::Placement::ReportFooter);
            const QString file = s.text(QStringLiteral("file"));
            // Without a file the subreport is described inline with the same keys as the main
            // section, using header and footer for its lines.
            if (file.isEmpty()) {
                readSection(s, section, QStringLiteral("header"), QStringLiteral("footer"));
            } else {
                // A subreport kept in a report file of its own, shared by several reports.
                if (folder.isEmpty())
                    Reader::fail(s.at(QStringLiteral("file")), QStringLiteral("the report's folder is not known"));
                const auto outside = [&] {
                    Reader::fail(s.at(QStringLiteral("file")),
                                 QStringLiteral("%1 is not a report file of the report's folder").arg(file));
                };
                // The bare-name check comes first so that the folder join cannot be steered into
                // another folder by the name itself.
                if (!isNameOfFolder(file))
                    outside();
                const ReportFile found(QDir(folder).filePath(file));
                if (!liesInFolder(found, folder))
                    outside();
                // chain holds the real paths of the files being read, so a file already among them
                // closes a circle. Example: a.json loads b.json, which names a.json: chain [a, b]
                // gives "a.json -> b.json -> a.json".
                if (chain.contains(found.realPath())) {
                    QStringList names;
                    for (const QString& link : chain)
                        names << QFileInfo(link).fileName();
                    Reader::fail(s.at(QStringLiteral("file")),
                                 QStringLiteral("the subreports name each other in a circle: %1 -> %2")
                                     .arg(names.join(QStringLiteral(" -> ")), file));
                }
                // The shared file is read with its own folder and the same chain, so circles
                // through several files are caught.
                const auto shared = loadDefinitionFrom(found, chain);
                // Subreport files may not have subreports of their own.
                if (!shared->subreports.empty())
                    Reader::fail(s.at(QStringLiteral("file")),
                                 QStringLiteral("%1 has subreports of its own").arg(file));
                // The section is replaced whole by the shared file's main section, so the
                // placement is kept first; the name is read again from this entry, so the entry's
                // name, not the file's, is used.
                const Section::Placement placement = section.placement;
                section = shared->main;
                section.name = s.text(QStringLiteral("name"));
                section.placement = placement;
            }
            // An entry with a file reads only name, section and file, so any other key, such as a
            // query, fails here.
            s.finish();
            definition->subreports.push_back(section);
        }
        r.finish();

        // Header and footer page lines are checked together with the main section.
        std::vector<TextLine> pageLines = definition->pageHeader;
        pageLines.insert(pageLines.end(), definition->pageFooter.begin(), definition->pageFooter.end());
        checkSection(definition->main, definition->main, QString(), pageLines);
        for (const Section& s : definition->subreports)
            checkSection(s, definition->main, QStringLiteral("subreport %1: ").arg(s.name), {});
    } catch (const inv::Error& e) {
        // e.description() is put inside the new message, keeping the inner path, e.g.
        // "columns[2].field: a field name is required".
        throw inv::Error(-1, QStringLiteral("Report"),
                         QStringLiteral("The report %1 is not a valid report definition (%2).")
                             .arg(fileName, e.description()));
    }
    return definition;
}

std::shared_ptr<const ReportDefinition> loadDefinitionFrom(const ReportFile& file, QStringList& chain) {
    // The file name without its folder goes into messages, and the absolute folder is used to find
    // this file's own subreport files.
    const QByteArray json = file.read();
    const QFileInfo info(file.path());
    // The file stays on the chain only while its own definition is read, so two subreports naming
    // the same file side by side are not taken for a circle.
    chain << file.realPath();
    const auto definition = parseDefinitionIn(json, info.fileName(), info.absolutePath(), chain);
    chain.removeLast();
    return definition;
}

}  // namespace

std::shared_ptr<const ReportDefinition> parseDefinition(const QByteArray& json, const QString& fileName,
                                                        const QString& folder) {
    // With a folder, the chain starts with the report file itself, so a subreport file naming it
    // is caught as a circle. With an empty folder, subreports with a file fail.
    QStringList chain;
    if (!folder.isEmpty())
        chain << samePath(QDir(folder).filePath(fileName));
    return parseDefinitionIn(json, fileName, folder, chain);
}

std::shared_ptr<const ReportDefinition> loadDefinition(const QString& path) {
    // The chain starts empty; loadDefinitionFrom adds the file before reading it.
    QStringList chain;
    return loadDefinitionFrom(ReportFile(path), chain);
}

}  // namespace report
