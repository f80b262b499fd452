#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace report {

// The contents of a report file (reports/FORMAT.md describes the JSON form).

// List: a parameter holding several texts (a list of codes), bound as one "?" per element where
// the query names it.
enum class ValueType { Text, Number, Date, Boolean, List };
enum class Align { Left, Center, Right };

struct ParameterField {
    QString name;  // as the windows know it, braces included: "{?SupplierID}"
    ValueType type = ValueType::Text;
    QString format;  // how the value prints; empty: the type's default
    // A date that is the last day of a period: the query gets the day after it, so that the
    // whole day counts (start included, the day after the end excluded); texts print the day.
    bool lastDay = false;
};

// One printed line with up to three parts.
struct TextLine {
    QString left;
    QString center;
    QString right;
    bool bold = false;
    double size = 0;  // points; 0 takes the report's font size
};

struct Column {
    QString field;
    QString caption;
    double width = 25;  // millimetres
    Align align = Align::Left;
    ValueType type = ValueType::Text;  // Text, Number or Date
    QString format;
};

// A group footer or the totals: a text ({@Count} counts rows) and sums under their columns.
struct Summary {
    bool present = false;
    QString text;
    QStringList sums;
};

struct Group {
    QString field;
    bool hasHeader = true;
    TextLine header;
    Summary footer;
    bool newPage = false;
};

// Where the data of a report or subreport comes from: a query, or a database procedure.
struct DataSource {
    QString query;  // named parameters {?Name}
    QString procedure;
    QStringList arguments;  // "{?Name}" or literal text
    bool isEmpty() const { return query.isEmpty() && procedure.isEmpty(); }
};

// The part shared by the main report and its subreports.
struct Section {
    QString name;  // subreports only
    enum class Placement { ReportHeader, ReportFooter } placement = Placement::ReportFooter;
    std::vector<ParameterField> parameters;
    DataSource source;
    std::vector<Column> columns;
    bool captions = true;
    std::vector<Group> groups;
    Summary totals;
    std::vector<TextLine> header;
    std::vector<TextLine> footer;

    int parameterIndex(const QString& name) const;
    int columnIndex(const QString& field) const;
};

struct ReportDefinition {
    QString fileName;  // without folder
    QString title;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};  // millimetres
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 8;
    std::vector<TextLine> pageHeader;
    std::vector<TextLine> pageFooter;
    Section main;
    std::vector<Section> subreports;

    const Section* subreport(const QString& name) const;
};

// Reads and checks a report file. Throws inv::Error when the file is missing or unreadable or
// the definition is not valid. A subreport given as {"name", "section", "file"} is the main part
// of that report file in the same folder (folder: where parseDefinition looks for it).
std::shared_ptr<const ReportDefinition> loadDefinition(const QString& path);
std::shared_ptr<const ReportDefinition> parseDefinition(const QByteArray& json,
                                                        const QString& fileName,
                                                        const QString& folder = QString());

// The named parameters of an SQL text: the text with each {?Name} turned into "?", and the names
// in the order of the "?" marks. Quoted texts and comments are left alone. A name for which
// listLength gives a count (a list parameter) becomes that many marks "?, ?, ?" (NULL for an
// empty list, which matches nothing), its name repeated and elements[i] the element bound at
// mark i (-1 for a name that is no list).
struct CompiledQuery {
    QString sql;
    QStringList names;
    QList<int> elements;
};
CompiledQuery compileQuery(const QString& sql,
                           const std::function<std::optional<int>(const QString& name)>& listLength = {});

}  // namespace report
