/*
 * Turns a report definition and the data it reads into laid-out pages, then into text, images,
 * printed pages or a PDF. The delegated-to constructor fixes the page geometry and starts the
 * timeout; readData fills one Dataset per section, with the main one at index 0 and subreports
 * after it in their definition order. layOut then runs describeData, buildBands and paginate in
 * turn: field indexes and column positions, then a flat list of bands, then page starts with the
 * headings repeated on each page. Bands refer to lines_ and aggregates_ by their aux index, and
 * page() turns one page's bands into placed texts and rules. Every output path draws from page().
 */
#include "platform/report/Document.h"

#include "platform/core/ControlCharacters.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/PausedRead.h"
#include "platform/db/ReadOnlyReads.h"
#include "platform/report/DocumentParts.h"
#include "platform/report/ProcedureData.h"
#include "platform/report/Report.h"
#include "platform/report/Template.h"
#include "platform/report/TextMeasure.h"
#include "platform/report/ValueFormat.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <map>
#include <new>

namespace report {

namespace {

// 72 points per inch over 25.4 mm per inch: a 10 mm margin becomes about 28.35 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
// Kept free inside each column edge, on both sides, so a cell's text is 4 points narrower than its
// column.
constexpr double kCellPadding = 2;
// Points a group heading is moved right per level: a level 2 heading starts 16 points in.
constexpr double kGroupIndent = 8;
// Space between the page header or footer and the body, added only when that header or footer has
// lines.
constexpr double kSectionGap = 4;

// Every layout and printing failure in this file goes out through here, as error number -1 from
// "Report".
[[noreturn]] void fail(const QString& text) { throw inv::Error(-1, QStringLiteral("Report"), text); }

// A PDF writer that may be dropped with its painting left unfinished (render leaves it so when it
// fails): the pages it holds are thrown away with it.
class PdfWriter : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    // Clears the device's count of active painters before the base destructor runs, so the writer
    // can be destroyed while its painter is still active.
    ~PdfWriter() override { painters = 0; }
};

// Numbers and dates print whole, smaller where their column is narrow: a cut figure reads as
// another one. Only a text may lose its end.
bool printsWhole(ValueType type) { return type == ValueType::Number || type == ValueType::Date; }

// A value's own type, for fields printed outside the columns.
ValueType typeOfValue(const QVariant& value) {
    // Any type not listed prints as Text: strings, unsigned integers and an invalid (null) variant
    // included.
    switch (value.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ValueType::Date;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return ValueType::Number;
    default:
        return ValueType::Text;
    }
}

// Singular only for exactly 1: 30 gives "30 seconds".
QString seconds(int count) {
    return count == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(count);
}

// Reading the data and laying out the pages have the connection's command timeout between them.
[[noreturn]] void tookTooLong(const QString& report, int timeout) {
    // Always throws. The timeout named here is the same one that is armed in the constructor and
    // checked by keepToTime.
    fail(QStringLiteral("The report %1 was stopped: reading its data and laying out its pages took longer than "
                        "%2. Narrow it (a shorter period, one location) or correct the report file.")
             .arg(report, seconds(timeout)));
}

// A report's data that could not be read, in the report's words. ownQuery: read by the report
// file's own statement (not a procedure of the program's).
[[noreturn]] void readFailure(const inv::Error& e, const QString& name, const Report& report, bool ownQuery) {
    // Checked in this order, and every path throws. A read-only refusal is reported first,
    // whatever ran the read. Statement and Data errors get their own wording only for the report's
    // own query. A procedure's errors of those kinds fall through to the generic message.
    if (e.kind() == inv::ErrorKind::ReadOnly)
        fail(QStringLiteral("The report %1 tries to change the database, and a report may only "
                            "read it: nothing was changed. Correct the report file.")
                 .arg(name));
    // Its own statement refused as it is written, or stopped by a value it cannot work with:
    // trying again would not help.
    if (e.kind() == inv::ErrorKind::Statement && ownQuery)
        throw inv::Error(-1, QStringLiteral("Report"),
                         QStringLiteral("The database refused the report %1; correct the report file. The "
                                        "database said: %2")
                             .arg(name, e.reason()),
                         e.kind());
    // A Data error from a procedure is not handled here; it ends up in the generic message at the
    // end.
    if (e.kind() == inv::ErrorKind::Data && ownQuery)
        fail(QStringLiteral("The report %1 stopped at a value its query cannot work with: %2. It would stop "
                            "there again: correct the report file so that its query allows for such values.")
                 .arg(name, e.reason()));
    // The database reported itself busy: this is worded as the same timeout that the layout
    // deadline uses.
    if (e.kind() == inv::ErrorKind::Busy)
        tookTooLong(name, report.connection()->commandTimeout());
    // Any other error keeps the database's own error number, behind the report's wording.
    throw inv::Error(e.number(), QStringLiteral("Report"),
                     QStringLiteral("The report %1 could not read its data: %2").arg(name, e.description()));
}

// Layout loops look at the clock once in this many steps.
constexpr int kStepsBetweenClockReads = 4096;

}  // namespace

// The other two constructors delegate here. An invalid printTime means now, and the continuing
// constructor passes the first page's time so that both documents show one print time. Header and
// footer heights are the sums of their lines' heights. Example: at font size 10, two default
// header lines take 30 points plus the 4 point gap, so the body starts 34 points below the top
// margin.
Document::Document(const Report& report, const QDateTime& printTime)
    : definition_(report.sharedDefinition()), company_(report.company()), address_(report.address()),
      printTime_(printTime.isValid() ? printTime : QDateTime::currentDateTime()),
      layout_(std::make_unique<Layout>()),
      measure_(std::make_unique<TextMeasure>(definition_->fontFamily)) {
    const ReportDefinition& d = *definition_;
    const QSizeF paper = QPageSize(d.paper).size(QPageSize::Point);
    // QPageSize gives portrait dimensions; landscape swaps width and height.
    pageSize_ = d.orientation == QPageLayout::Landscape ? paper.transposed() : paper;
    Layout& l = *layout_;
    l.left = d.margins.left() * kPointsPerMm;
    l.right = pageSize_.width() - d.margins.right() * kPointsPerMm;
    l.top = d.margins.top() * kPointsPerMm;
    l.bottom = pageSize_.height() - d.margins.bottom() * kPointsPerMm;
    double header = 0;
    for (const TextLine& line : d.pageHeader)
        header += lineHeight(line.size);
    double footer = 0;
    for (const TextLine& line : d.pageFooter)
        footer += lineHeight(line.size);
    // The gap is counted only when there is a header at all, and the same holds for the footer
    // below.
    l.bodyTop = l.top + header + (header > 0 ? kSectionGap : 0);
    l.bodyBottom = l.bottom - footer - (footer > 0 ? kSectionGap : 0);
    // The body must hold at least four default lines: with font size 10 that is 60 points.
    if (l.bodyBottom - l.bodyTop < 4 * lineHeight(0))
        fail(QStringLiteral("The report %1 leaves no room between its page header and footer.")
                 .arg(d.fileName));

    // The deadline is armed only when there is a connection. It counts from construction, so
    // reading the data and laying out the pages share one budget.
    if (report.connection()) {
        timeout_ = report.connection()->commandTimeout();
        deadline_.setRemainingTime(std::chrono::seconds(timeout_));
    }
}

// Reads every section, then lays them out. With Extent::FirstPage the main read may stop early, in
// which case layOut keeps one page only.
Document::Document(const Report& report, Extent extent) : Document(report, QDateTime()) {
    readData(report, extent);
    layOut();
}

// Continues a first-page document: it copies what was read and lays everything out again.
Document::Document(const Report& report, Document& firstPage) : Document(report, firstPage.printTime_) {
    // Only the read results are copied. describeData appends to columnFields, columnX and the
    // other derived vectors, so copying those too would double them.
    for (const std::unique_ptr<Dataset>& read : firstPage.datasets_) {
        auto ds = std::make_unique<Dataset>();
        ds->section = read->section;
        ds->name = read->name;
        ds->parameterValues = read->parameterValues;
        ds->rows = read->rows;
        datasets_.push_back(std::move(ds));
    }
    if (firstPage.rest_) {
        Dataset& main = *datasets_.front();
        try {
            // The main rows come from the first page's still-open read, so row order and ties stay
            // as they were on the first page.
            main.rows = firstPage.rest_->all();
        } catch (const inv::Error& e) {
            // What failed there stays failed: the report is read again when asked once more.
            firstPage.rest_.reset();
            readFailure(e, main.name, report, true);
        }
    }
    layOut();
}

// The order matters: describeData needs the rows, buildBands needs the field indexes it finds, and
// paginate needs the bands.
void Document::layOut() {
    describeData();
    buildBands();
    paginate();
    if (!complete_)
        keepFirstPage();
}

Document::~Document() = default;

// A definition without a title is named by its file.
QString Document::title() const {
    return definition_->title.isEmpty() ? definition_->fileName : definition_->title;
}

// Zero margins: the report's own margins are already inside the Layout coordinates, so the device
// page is the whole paper.
QPageLayout Document::pageLayout() const {
    return QPageLayout(QPageSize(definition_->paper), definition_->orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}

// With only the first page read, this is the number of rows read so far, not the report's full row
// count.
int Document::rowCount() const { return datasets_.front()->rows.recordCount(); }

// Twice the count of default lines the body holds, plus two. Example: a 700 point body with 15
// point lines holds 46 lines, giving 94 rows. The 0.01 keeps an exact fit from rounding down to
// one line fewer.
int Document::firstPageRows() const {
    const int lines = int((layout_->bodyBottom - layout_->bodyTop + 0.01) / lineHeight(0));
    return 2 * (lines + 1);
}

// Trims the document to its first page: the bands after it, the later page starts and repeats, and
// the tree entries of later pages are all dropped.
void Document::keepFirstPage() {
    // With a single page every band already lies on it, and none are removed.
    if (pageStarts_.size() > 1)
        bands_.resize(size_t(pageStarts_[1]));
    pageStarts_.resize(1);
    pageRepeats_.resize(1);
    std::erase_if(treeEntries_, [](const TreeEntry& entry) { return entry.page > 0; });
    // U+2026, the horizontal ellipsis. It or "?" stands in for page and row counts that cannot be
    // known yet, whichever the report font can draw.
    const QChar ellipsis(0x2026);
    unknown_ = measure_->glyphs(definition_->fontSize, false).font.supportsCharacter(ellipsis) ? QString(ellipsis)
                                                                                               : QStringLiteral("?");
}

// Throws the timeout once the deadline has passed; the layout loops call it every
// kStepsBetweenClockReads steps.
void Document::keepToTime() const {
    if (deadline_.hasExpired())
        tookTooLong(definition_->fileName, timeout_);
}

// One and a half times the size; a size of 0 or less means the definition's font size. Size 10
// gives 15 points.
double Document::lineHeight(double size) const {
    return (size > 0 ? size : definition_->fontSize) * 1.5;
}

// ---- data -------------------------------------------------------------------------------------

void Document::readData(const Report& report, Extent extent) {
    // Datasets are created in section order: main first, then each subreport in definition order,
    // which is the index buildBands gives them. Parameter values are all settled before any read.
    const ReportDefinition& d = *definition_;
    std::vector<const Section*> sections{&d.main};
    for (const Section& s : d.subreports)
        sections.push_back(&s);

    for (const Section* section : sections) {
        auto ds = std::make_unique<Dataset>();
        ds->section = section;
        const bool isMain = section == &d.main;
        ds->name = isMain ? d.fileName : d.fileName + ':' + section->name;
        // A subreport takes its values from the report's subreport part of the same name.
        const ReportPart& part = isMain ? report.parameters() : *report.findSubreport(section->name);
        for (int i = 0; i < part.parameterCount(); ++i) {
            QVariant value = part.value(i);
            // A subreport field left unset takes the main report's field of the same name.
            const int mainIndex = d.main.parameterIndex(section->parameters[size_t(i)].name);
            if (!isMain && !part.isSet(i) && mainIndex >= 0)
                value = datasets_.front()->parameterValues[size_t(mainIndex)];
            ds->parameterValues.push_back(value);
        }
        datasets_.push_back(std::move(ds));
    }
    // The main report's data last: the first page leaves its read open for the rest.
    for (auto ds = datasets_.rbegin(); ds != datasets_.rend(); ++ds)
        readSection(report, **ds, extent);
}

// Reads one section into data.rows, either through a program procedure or through the report's own
// query.
void Document::readSection(const Report& report, Dataset& data, Extent extent) {
    const ReportDefinition& d = *definition_;
    const Section* section = data.section;
    const bool isMain = section == &d.main;
    // Values bound by name; texts compare without surrounding blanks, as the codes are
    // stored without padding; the last day of a period binds as the day after it.
    auto fieldOf = [&](const QString& name) -> std::pair<const ParameterField*, QVariant> {
        // The section's own field is looked up first; if it has none, the main report's field of
        // that name is used.
        const int index = section->parameterIndex(name);
        if (index >= 0)
            return {&section->parameters[size_t(index)], data.parameterValues[size_t(index)]};
        const int mainIndex = d.main.parameterIndex(name);
        return {&d.main.parameters[size_t(mainIndex)], datasets_.front()->parameterValues[size_t(mainIndex)]};
    };
    // element picks one item of a list value; an index past the list's end gives an empty text.
    auto bound = [&](const QString& name, int element = -1) -> QVariant {
        auto [field, value] = fieldOf(name);
        if (element >= 0)
            value = value.toStringList().value(element);
        if (value.metaType().id() == QMetaType::QString)
            value = value.toString().trimmed();
        if (field->lastDay && !value.isNull())
            value = dateValue(value).toDate().addDays(1);
        return value;
    };
    // The item count of a List field's value, or nullopt for any other type; it is handed to
    // compileQuery.
    auto listLength = [&](const QString& name) -> std::optional<int> {
        const auto [field, value] = fieldOf(name);
        if (field->type != ValueType::List)
            return std::nullopt;
        return int(value.toStringList().size());
    };
    const DataSource& source = section->source;
    // A section without a source reads nothing: its rows stay empty, and addData makes no bands
    // for it.
    if (source.isEmpty())
        return;
    if (!report.connection())
        fail(QStringLiteral("The report %1 has no database connection.").arg(data.name));
    try {
        // The first page's rows, each printed as a detail line at least (a section without
        // columns prints none: it is read whole). The whole report goes on with the same read:
        // run again, the statement may break ties in its order otherwise.
        const bool firstPage = isMain && extent == Extent::FirstPage && !section->columns.empty();
        // A procedure is always read whole, even for the first page. An argument that starts with
        // "{?" is bound, with its whole text as the name; any other argument goes in as a literal
        // string.
        if (source.query.isEmpty()) {
            const db::ReadOnlyReads readOnly(*report.connection());
            QVariantList args;
            for (const QString& argument : source.arguments)
                args << (argument.startsWith(QLatin1String("{?")) ? bound(argument) : QVariant(argument));
            data.rows = readProcedure(*report.connection(), source.procedure, args);
            return;
        }
        // Each name the compiled query uses is bound in order, along with its list element where
        // it has one.
        const CompiledQuery compiled = compileQuery(source.query, listLength);
        QVariantList params;
        for (int i = 0; i < compiled.names.size(); ++i)
            params << bound(compiled.names[i], compiled.elements[i]);
        const db::ReadLimits limits{.rows = report.rowLimit(), .characters = report.textLimit()};
        // The paused read stops after firstPageRows rows. If the statement ended within them, the
        // document is complete and the read is closed; otherwise it stays in rest_ for the
        // continuing constructor.
        if (firstPage) {
            rest_ = std::make_unique<db::PausedRead>(*report.connection(), compiled.sql, params, limits,
                                                     firstPageRows());
            data.rows = rest_->firstRows();
            complete_ = rest_->ended();
            if (complete_)
                rest_.reset();
        } else {
            // Each read on its own, so that nothing one of them sets lasts into the next.
            const db::ReadOnlyReads readOnly(*report.connection());
            // Rows and total text length are capped by the report's row and text limits.
            data.rows = readOnly.open(compiled.sql, params, limits);
        }
    } catch (const inv::Error& e) {
        // Only a report's own query counts as ownQuery, so procedure errors get the generic
        // wording.
        readFailure(e, data.name, report, !source.query.isEmpty());
    } catch (const std::bad_alloc&) {
        // Running out of memory while reading is reported as the database's out-of-memory error,
        // in the same words as any other read failure.
        readFailure(db::outOfMemoryError(), data.name, report, !source.query.isEmpty());
    }
}

void Document::describeData() {
    const ReportDefinition& d = *definition_;
    // Every field the definition names must be in the data.
    for (size_t i = 0; i < datasets_.size(); ++i) {
        Dataset& ds = *datasets_[i];
        const Section& s = *ds.section;
        // Fails on the first name the rows lack; otherwise it gives that name's field index.
        auto field = [&](const QString& name) {
            const int index = ds.rows.fieldIndex(name);
            if (index < 0)
                fail(QStringLiteral("The report %1 prints the field %2, which its data does not have.")
                         .arg(ds.name, name));
            return index;
        };
        // These indexes follow the definition's column and group order, which addData and
        // placeBand index by.
        for (const Column& c : s.columns)
            ds.columnFields.push_back(field(c.field));
        for (const Group& g : s.groups)
            ds.groupFields.push_back(field(g.field));
        std::vector<const TextLine*> lines;
        for (const TextLine& line : s.header)
            lines.push_back(&line);
        for (const TextLine& line : s.footer)
            lines.push_back(&line);
        for (const Group& g : s.groups)
            lines.push_back(&g.header);
        // Page header and footer lines always resolve against the main dataset, so they are
        // checked against its fields only.
        if (i == 0) {
            for (const TextLine& line : d.pageHeader)
                lines.push_back(&line);
            for (const TextLine& line : d.pageFooter)
                lines.push_back(&line);
        }
        // Summary texts of totals and group footers may also name fields, resolved against a
        // group's last row.
        QStringList texts{s.totals.text};
        for (const Group& g : s.groups)
            texts << g.footer.text;
        for (const TextLine* line : lines)
            texts << line->left << line->center << line->right;
        for (const QString& text : texts)
            for (const Placeholder& p : placeholders(text))
                if (p.kind == Placeholder::Field)
                    field(p.name);

        // Column positions. A column is at least as wide as its caption, so that no heading is
        // cut; columns wider than the paper give up what they have beyond their captions, in
        // proportion (all of it in proportion when even the captions do not fit).
        std::vector<double> wanted, least;
        // Example: 500 points available, columns wanting 400 and 200, captions needing 50 each.
        // Each column keeps its caption width plus 400/500 of the rest, giving 330 and 170. If the
        // captions alone needed more than 500, every wanted width would be scaled by 500 over the
        // total.
        double total = 0, captions = 0;
        for (const Column& c : s.columns) {
            least.push_back(measure_->width(c.caption, definition_->fontSize, true) + 2 * kCellPadding);
            wanted.push_back(std::max(c.width * kPointsPerMm, least.back()));
            total += wanted.back();
            captions += least.back();
        }
        const double available = layout_->right - layout_->left;
        double x = layout_->left;
        ds.tableLeft = x;
        for (size_t c = 0; c < s.columns.size(); ++c) {
            double width = wanted[c];
            if (total > available)
                width = captions < available
                            ? least[c] + (wanted[c] - least[c]) * (available - captions) / (total - captions)
                            : wanted[c] * available / total;
            ds.columnX.push_back(x);
            ds.columnWidth.push_back(width);
            x += width;
        }
        // tableRight is where the last column ends; a section without columns spans up to the
        // right margin.
        ds.tableRight = s.columns.empty() ? layout_->right : x;
    }
}

// ---- bands ------------------------------------------------------------------------------------

void Document::addLines(const std::vector<TextLine>& lines, int dataset) {
    // One Line band per text line. aux indexes lines_, which holds pointers into the definition
    // that definition_ keeps alive.
    for (const TextLine& line : lines) {
        Band band;
        band.kind = Band::Line;
        band.dataset = quint8(dataset);
        band.row = datasets_[size_t(dataset)]->firstRow();
        band.aux = int(lines_.size());
        lines_.push_back(&line);
        bands_.push_back(band);
    }
}

// Turns a section's rows into bands: captions, then group headings, detail lines and group footers
// as the group values change, then totals. Each footer band and the totals band copies its
// aggregate into aggregates_ and keeps that copy's index in aux.
void Document::addData(int dataset) {
    const Dataset& ds = *datasets_[size_t(dataset)];
    const Section& s = *ds.section;
    if (s.source.isEmpty())
        return;
    auto band = [&](Band::Kind kind, int row, int level = 0, int aux = -1) {
        Band b;
        b.kind = kind;
        b.dataset = quint8(dataset);
        b.row = row;
        b.level = quint16(level);
        b.aux = aux;
        bands_.push_back(b);
    };
    if (s.captions && !s.columns.empty())
        band(Band::Captions, -1);

    // Summed columns are named by caption field; each is turned into its column's field index in
    // the rows.
    auto sumFields = [&](const Summary& summary) {
        std::vector<int> fields;
        for (const QString& name : summary.sums)
            fields.push_back(ds.columnFields[size_t(s.columnIndex(name))]);
        return fields;
    };
    const int groupCount = int(s.groups.size());
    std::vector<std::vector<int>> groupSums;
    for (const Group& g : s.groups)
        groupSums.push_back(sumFields(g.footer));
    const std::vector<int> totalSums = sumFields(s.totals);
    std::vector<Aggregate> running(static_cast<size_t>(groupCount));
    Aggregate totals;
    totals.sums.assign(totalSums.size(), 0);

    // Closes levels from the innermost out to downTo, so an inner footer comes before its outer
    // one. Levels whose footer is not present make no band but keep counting.
    auto closeGroups = [&](int downTo, int lastRow) {
        for (int level = groupCount - 1; level >= downTo; --level) {
            if (!s.groups[size_t(level)].footer.present)
                continue;
            aggregates_.push_back(running[size_t(level)]);
            band(Band::GroupFooter, lastRow, level, int(aggregates_.size()) - 1);
        }
    };
    // Counts every row, and adds each summed field that readNumber accepts; a value it refuses
    // adds nothing to the sum.
    auto add = [&](Aggregate& a, const std::vector<int>& fields, int row) {
        ++a.count;
        for (size_t k = 0; k < fields.size(); ++k) {
            double number = 0;
            if (readNumber(ds.rows.valueAt(row, fields[k]), &number))
                a.sums[k] += number;
        }
    };

    const int rows = ds.rows.recordCount();
    for (int row = 0; row < rows; ++row) {
        if (row % kStepsBetweenClockReads == 0)
            keepToTime();
        // Row 0 opens every level. For later rows the default groupCount means no level changed,
        // unless the loop below finds the outermost one that did.
        int changed = row == 0 ? 0 : groupCount;
        for (int level = 0; row > 0 && level < groupCount; ++level) {
            const int f = ds.groupFields[size_t(level)];
            // Example with groups Store and Dept: when only Dept changes, changed is 1 and only
            // Dept closes and reopens. When Store changes, changed is 0 and both close, Dept
            // first, and both reopen.
            if (ds.rows.valueAt(row, f) != ds.rows.valueAt(row - 1, f)) {
                changed = level;
                break;
            }
        }
        // Footers of the previous row's groups come before the new headings.
        if (row > 0)
            closeGroups(changed, row - 1);
        for (int level = changed; level < groupCount; ++level) {
            running[size_t(level)] = Aggregate{0, std::vector<double>(groupSums[size_t(level)].size(), 0)};
            band(Band::GroupHeader, row, level);
        }
        // A section without columns prints no detail lines: its lines take their fields from its rows.
        if (!s.columns.empty())
            band(Band::Detail, row);
        // Sums are added after the headings open, so the row counts into its new groups.
        for (int level = 0; level < groupCount; ++level)
            add(running[size_t(level)], groupSums[size_t(level)], row);
        add(totals, totalSums, row);
    }
    if (rows > 0)
        closeGroups(0, rows - 1);
    // Totals get a band even with no rows. Its row is then -1, where field placeholders print
    // empty and the count is 0.
    if (s.totals.present) {
        aggregates_.push_back(totals);
        band(Band::Totals, rows - 1, 0, int(aggregates_.size()) - 1);
    }
}

// Bands in print order: main header lines, subreports placed at ReportHeader (each with a gap, its
// header, data and footer), the main data, subreports placed at ReportFooter, and main footer
// lines. A subreport's dataset is its position plus one, matching readData.
void Document::buildBands() {
    const ReportDefinition& d = *definition_;
    bands_.reserve(size_t(datasets_.front()->rows.recordCount()) + 16);
    auto subreports = [&](Section::Placement placement) {
        for (size_t i = 0; i < d.subreports.size(); ++i) {
            if (d.subreports[i].placement != placement)
                continue;
            const int dataset = int(i) + 1;
            Band gap;
            gap.kind = Band::Gap;
            gap.dataset = quint8(dataset);
            bands_.push_back(gap);
            addLines(d.subreports[i].header, dataset);
            addData(dataset);
            addLines(d.subreports[i].footer, dataset);
        }
    };
    addLines(d.main.header, 0);
    subreports(Section::Placement::ReportHeader);
    addData(0);
    subreports(Section::Placement::ReportFooter);
    addLines(d.main.footer, 0);
}

// At font size 10: captions 18, detail and gap 15, group footer 17 and totals 19 points. A group
// heading without header text takes no height but is still a band, for the group tree and for page
// breaks.
double Document::bandHeight(const Band& band) const {
    const Section& s = *datasets_[band.dataset]->section;
    switch (band.kind) {
    case Band::Line:
        return lineHeight(lines_[size_t(band.aux)]->size);
    case Band::Captions:
        return lineHeight(0) + 3;
    case Band::GroupHeader: {
        const Group& g = s.groups[band.level];
        return g.hasHeader ? lineHeight(g.header.size) + 2 : 0;
    }
    case Band::Detail:
        return lineHeight(0);
    case Band::GroupFooter:
        return lineHeight(0) + 2;
    case Band::Totals:
        return lineHeight(0) + 4;
    case Band::Gap:
        return lineHeight(0);
    }
    return 0;
}

// The dataset whose captions are repeated when this band starts a new page, or -1. Line, caption
// and gap bands never repeat captions, nor does a section printed without captions or columns.
int Document::captionOwner(const Band& band) const {
    if (band.kind == Band::Line || band.kind == Band::Captions || band.kind == Band::Gap)
        return -1;
    const Section& s = *datasets_[band.dataset]->section;
    return s.captions && !s.columns.empty() ? band.dataset : -1;
}

// How many outer group levels are open around this band and get their headings repeated above it
// after a break.
int Document::continuedLevels(const Band& band) const {
    switch (band.kind) {
    case Band::GroupHeader:
        return band.level;  // the groups around it
    case Band::Detail:
        return int(datasets_[band.dataset]->section->groups.size());
    case Band::GroupFooter:
        return band.level + 1;  // its own group closes with it
    default:
        return 0;
    }
}

// Walks the bands, keeping the running y. A band that does not fit starts a new page, unless it is
// the first on its page: a band too tall for a whole page is placed anyway and does not loop.
// seenLevel and openHeading are kept per dataset and per group level.
void Document::paginate() {
    const Layout& l = *layout_;
    pageStarts_ = {0};
    pageRepeats_ = {{}};
    double y = l.bodyTop;
    int onPage = 0;
    std::vector<std::vector<bool>> seenLevel(datasets_.size());
    std::vector<std::vector<int>> openHeading(datasets_.size());  // band of each level's heading
    for (size_t i = 0; i < datasets_.size(); ++i) {
        seenLevel[i].assign(datasets_[i]->section->groups.size(), false);
        openHeading[i].assign(datasets_[i]->section->groups.size(), -1);
    }

    for (size_t i = 0; i < bands_.size(); ++i) {
        if (i % kStepsBetweenClockReads == 0)
            keepToTime();
        const Band& band = bands_[i];
        const double height = bandHeight(band);
        double needed = height;
        bool breakBefore = false;
        if (band.kind == Band::GroupHeader) {
            // A group heading stays with its first row.
            size_t j = i + 1;
            // A run of nested headings is measured together with the band that follows them, so
            // that none of them is left alone at the foot of a page.
            while (j < bands_.size() && bands_[j].kind == Band::GroupHeader)
                needed += bandHeight(bands_[j++]);
            if (j < bands_.size())
                needed += bandHeight(bands_[j]);
            const Group& g = datasets_[band.dataset]->section->groups[band.level];
            std::vector<bool>& seen = seenLevel[band.dataset];
            // A newPage group breaks before every heading of its level except the first in its
            // dataset.
            breakBefore = g.newPage && seen[band.level];
            seen[band.level] = true;
        }
        // Example: bodyBottom 800, y 790, a 15 point detail band gives 805 > 800.01, so it goes to
        // the next page. The 0.01 lets a band that fits exactly stay where it is.
        if (onPage > 0 && (breakBefore || y + needed > l.bodyBottom + 0.01)) {
            pageStarts_.push_back(int(i));
            y = l.bodyTop;
            onPage = 0;
            // The y advance here must match what page() draws before the bands: captions first,
            // then the repeated headings.
            if (captionOwner(band) >= 0)
                y += lineHeight(0) + 3;
            // A group that goes on over the break gets its heading again on the new page.
            std::vector<int> repeats;
            for (int level = 0; level < continuedLevels(band); ++level) {
                const int heading = openHeading[band.dataset][size_t(level)];
                // Headings without header text have no height and are not repeated.
                if (heading >= 0 && bandHeight(bands_[size_t(heading)]) > 0) {
                    repeats.push_back(heading);
                    y += bandHeight(bands_[size_t(heading)]);
                }
            }
            pageRepeats_.push_back(std::move(repeats));
        }
        if (band.kind == Band::GroupHeader) {
            // The latest heading of each level; inner levels keep stale values, but a later
            // heading at that level replaces them before they are repeated.
            openHeading[band.dataset][band.level] = int(i);
            if (band.dataset == 0)
                treeEntries_.push_back({band.level, int(i), int(pageStarts_.size()) - 1});
        }
        y += height;
        ++onPage;
    }
}

// ---- pages ------------------------------------------------------------------------------------

QString Document::resolve(const QString& text, int dataset, int row, const Aggregate* aggregate,
                          int pageIndex) const {
    // Expands one text's placeholders for a dataset, a row, an optional aggregate and a page.
    const Dataset& ds = *datasets_[size_t(dataset)];
    return expand(text, [&](const Placeholder& p) -> QString {
        switch (p.kind) {
        case Placeholder::Parameter: {
            const Section* owner = ds.section;
            const Dataset* values = &ds;
            // A parameter the section lacks comes from the main report; a name neither has prints
            // empty. A format in the placeholder overrides the field's own.
            int index = owner->parameterIndex(p.name);
            if (index < 0) {
                values = datasets_.front().get();
                owner = values->section;
                index = owner->parameterIndex(p.name);
            }
            if (index < 0)
                return QString();
            const ParameterField& field = owner->parameters[size_t(index)];
            return formatValue(values->parameterValues[size_t(index)], field.type,
                               p.format.isEmpty() ? field.format : p.format);
        }
        case Placeholder::Special:
            if (p.name == QLatin1String("Company"))
                return company_;
            if (p.name == QLatin1String("Address"))
                return address_;
            if (p.name == QLatin1String("Title"))
                return definition_->title;
            if (p.name == QLatin1String("Page"))
                return QString::number(pageIndex + 1);
            // Unknown while only the first page is laid out, since the page count is not known
            // yet.
            if (p.name == QLatin1String("Pages"))
                return complete_ ? QString::number(pageCount()) : unknown_;
            if (p.name == QLatin1String("PrintTime"))
                return formatValue(printTime_, ValueType::Date,
                                   p.format.isEmpty() ? QStringLiteral("MM/dd/yyyy hh:mm AP") : p.format);
            if (p.name == QLatin1String("PrintDate"))
                return formatValue(printTime_.date(), ValueType::Date, p.format);
            if (p.name == QLatin1String("Count")) {
                // A main-report count outside a footer or totals needs every row, so it too is
                // unknown on a first-page document.
                if (!aggregate && dataset == 0 && !complete_)
                    return unknown_;
                const qsizetype count = aggregate ? aggregate->count : ds.rows.recordCount();
                // "{@Count|line|lines}": the number and its noun, one or many.
                const QStringList nouns = p.format.split(QLatin1Char('|'));
                // "{@Count|line|lines}" with 3 prints "3 lines". A format without exactly one "|"
                // prints the bare number.
                if (nouns.size() != 2)
                    return QString::number(count);
                return QString::number(count) + QLatin1Char(' ') + nouns[count == 1 ? 0 : 1];
            }
            return QString();
        case Placeholder::Field: {
            // Fields have no row in captions and in totals of an empty section, and print empty
            // there.
            if (row < 0)
                return QString();
            const QVariant value = ds.rows.valueAt(row, ds.rows.fieldIndex(p.name));
            const int column = ds.section->columnIndex(p.name);
            // A field that is also a column prints as that column does, unless the placeholder
            // gives its own format.
            if (column >= 0 && p.format.isEmpty()) {
                const Column& c = ds.section->columns[size_t(column)];
                return formatValue(value, c.type, c.format);
            }
            const ValueType type = typeOfValue(value);
            // An unformatted number goes out as text, without the number formatting of a column.
            if (type == ValueType::Number && p.format.isEmpty())
                return formatValue(value, ValueType::Text, QString());
            return formatValue(value, type, p.format);
        }
        }
        return QString();
    });
}

QString Document::cellText(int dataset, int row, int column) const {
    const Dataset& ds = *datasets_[size_t(dataset)];
    const Column& c = ds.section->columns[size_t(column)];
    return formatValue(ds.rows.valueAt(row, ds.columnFields[size_t(column)]), c.type, c.format);
}

// The label of a group in the group tree. Without header text it is the group value itself.
// Otherwise it is the non-empty header parts, resolved for page 1 and joined by two spaces.
QString Document::groupLabel(const Band& band) const {
    const Dataset& ds = *datasets_[band.dataset];
    const Group& g = ds.section->groups[band.level];
    if (!g.hasHeader)
        return formatValue(ds.rows.valueAt(band.row, ds.groupFields[band.level]), ValueType::Text, QString());
    QStringList parts;
    for (const QString& part : {g.header.left, g.header.center, g.header.right}) {
        const QString text = resolve(part, band.dataset, band.row, nullptr, 0).trimmed();
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QStringLiteral("  "));
}

// whole chooses fitWhole, which keeps the whole text, over fit, which may cut it. The fitted size
// and width are stored because paint places texts by them.
void Document::placeText(Page& page, const QRectF& rect, const QString& text, Align align, bool bold,
                         double size, bool whole) const {
    TextMeasure::Fitted fitted = whole ? measure_->fitWhole(text, rect.width(), size, bold)
                                       : measure_->fit(text, rect.width(), size, bold);
    page.texts.push_back({rect, std::move(fitted.text), align, bold, fitted.size, fitted.width});
}

// All three parts share the rect, spanning the margins less the indent, and are aligned left,
// centre and right within it.
void Document::placeLine(Page& page, const TextLine& line, double y, int dataset, int row,
                         int pageIndex, double indent) const {
    const Layout& l = *layout_;
    const double size = line.size > 0 ? line.size : definition_->fontSize;
    const QRectF rect(l.left + indent, y, l.right - l.left - indent, lineHeight(line.size));
    const std::pair<const QString*, Align> parts[] = {
        {&line.left, Align::Left}, {&line.center, Align::Center}, {&line.right, Align::Right}};
    for (const auto& [part, align] : parts) {
        if (part->isEmpty())
            continue;
        placeText(page, rect, resolve(*part, dataset, row, nullptr, pageIndex), align, line.bold, size);
    }
}

// Captions are bold, padded like their cells, and underlined by a rule 1 point below them, across
// the table's width.
void Document::placeCaptions(Page& page, int dataset, double y) const {
    const Dataset& ds = *datasets_[size_t(dataset)];
    const double height = lineHeight(0);
    const double size = definition_->fontSize;
    for (size_t c = 0; c < ds.section->columns.size(); ++c) {
        const Column& column = ds.section->columns[c];
        const QRectF rect(ds.columnX[c] + kCellPadding, y, ds.columnWidth[c] - 2 * kCellPadding, height);
        placeText(page, rect, column.caption, column.align, true, size);
    }
    page.rules.emplace_back(ds.tableLeft, y + height + 1, ds.tableRight, y + height + 1);
}

// The label stops at the leftmost summed column. Sums print whole in their column's format and
// alignment; rule draws a line over the summed columns only.
void Document::placeSummary(Page& page, const Summary& summary, int dataset, int row,
                            const Aggregate& aggregate, double y, bool rule, int pageIndex) const {
    const Dataset& ds = *datasets_[size_t(dataset)];
    const Section& s = *ds.section;
    const double height = lineHeight(0);
    const double size = definition_->fontSize;
    double labelRight = ds.tableRight;
    for (const QString& field : summary.sums)
        labelRight = std::min(labelRight, ds.columnX[size_t(s.columnIndex(field))]);
    if (rule && !summary.sums.isEmpty())
        page.rules.emplace_back(labelRight, y, ds.tableRight, y);
    const QRectF label(ds.tableLeft + kCellPadding, y + 1, labelRight - ds.tableLeft - 2 * kCellPadding, height);
    const QString text = resolve(summary.text, dataset, row, &aggregate, pageIndex);
    if (!text.isEmpty())
        placeText(page, label, text, Align::Left, true, size);
    for (int k = 0; k < summary.sums.size(); ++k) {
        const size_t c = size_t(s.columnIndex(summary.sums[k]));
        const Column& column = s.columns[c];
        const QRectF rect(ds.columnX[c] + kCellPadding, y + 1, ds.columnWidth[c] - 2 * kCellPadding, height);
        placeText(page, rect, formatNumber(aggregate.sums[size_t(k)], column.format), column.align, true, size, true);
    }
}

// Draws one band at y. A group heading sits 2 points down and is indented by its level; detail
// numbers and dates print whole.
void Document::placeBand(Page& page, const Band& band, double y, int pageIndex) const {
    const Dataset& ds = *datasets_[band.dataset];
    const Section& s = *ds.section;
    switch (band.kind) {
    case Band::Line:
        placeLine(page, *lines_[size_t(band.aux)], y, band.dataset, band.row, pageIndex);
        break;
    case Band::Captions:
        placeCaptions(page, band.dataset, y);
        break;
    case Band::GroupHeader: {
        const Group& g = s.groups[band.level];
        if (g.hasHeader)
            placeLine(page, g.header, y + 2, band.dataset, band.row, pageIndex, band.level * kGroupIndent);
        break;
    }
    case Band::Detail: {
        const double height = lineHeight(0);
        const double size = definition_->fontSize;
        for (size_t c = 0; c < s.columns.size(); ++c) {
            const QRectF rect(ds.columnX[c] + kCellPadding, y, ds.columnWidth[c] - 2 * kCellPadding, height);
            placeText(page, rect, cellText(band.dataset, band.row, int(c)), s.columns[c].align, false, size,
                      printsWhole(s.columns[c].type));
        }
        break;
    }
    case Band::GroupFooter:
        placeSummary(page, s.groups[band.level].footer, band.dataset, band.row,
                     aggregates_[size_t(band.aux)], y, false, pageIndex);
        break;
    case Band::Totals:
        placeSummary(page, s.totals, band.dataset, band.row, aggregates_[size_t(band.aux)], y + 2, true, pageIndex);
        break;
    case Band::Gap:
        break;
    }
}

// Builds page index from its bands: the page header at the top margin, captions and headings
// repeated per paginate, the page's bands, then the footer just below the body. Page header and
// footer fields resolve against the main dataset's firstRow.
Page Document::page(int index) const {
    if (index < 0 || index >= pageCount())
        fail(QStringLiteral("The report %1 has no page %2.").arg(definition_->fileName).arg(index + 1));
    const Layout& l = *layout_;
    Page page;
    const int mainRow = datasets_.front()->firstRow();
    double y = l.top;
    for (const TextLine& line : definition_->pageHeader) {
        placeLine(page, line, y, 0, mainRow, index);
        y += lineHeight(line.size);
    }
    const int start = pageStarts_[size_t(index)];
    const int end = index + 1 < pageCount() ? pageStarts_[size_t(index) + 1] : int(bands_.size());
    y = l.bodyTop;
    if (start < end) {
        const int owner = captionOwner(bands_[size_t(start)]);
        // Page 1 never repeats captions: if its first band is a table's, that table's own caption
        // band already comes before it.
        if (owner >= 0 && start > 0) {
            placeCaptions(page, owner, y);
            y += lineHeight(0) + 3;
        }
    }
    for (const int heading : pageRepeats_[size_t(index)]) {
        placeBand(page, bands_[size_t(heading)], y, index);
        y += bandHeight(bands_[size_t(heading)]);
    }
    for (int i = start; i < end; ++i) {
        placeBand(page, bands_[size_t(i)], y, index);
        y += bandHeight(bands_[size_t(i)]);
    }
    y = l.bodyBottom + (definition_->pageFooter.empty() ? 0 : kSectionGap);
    for (const TextLine& line : definition_->pageFooter) {
        placeLine(page, line, y, 0, mainRow, index);
        y += lineHeight(line.size);
    }
    return page;
}

// Nests the flat tree entries by level. path keeps the last node added at each level, and is cut
// back to the entry's level before that node is added. Example: levels 0, 1, 1, 0 give two roots,
// the first with two children. An entry deeper than path reaches goes to the roots.
std::vector<GroupNode> Document::groupTree() const {
    std::vector<GroupNode> roots;
    std::vector<GroupNode*> path;
    for (const TreeEntry& entry : treeEntries_) {
        std::vector<GroupNode>& siblings =
            entry.level == 0 || path.size() < size_t(entry.level) ? roots : path[size_t(entry.level) - 1]->children;
        siblings.push_back({groupLabel(bands_[size_t(entry.band)]), entry.page, {}});
        path.resize(std::min(path.size(), size_t(entry.level)));
        path.push_back(&siblings.back());
    }
    return roots;
}

// Texts are ordered by rounded top, then left; the sort is stable, so texts placed in the same
// spot keep their order. Texts on one rounded top join into a line with two spaces between them,
// and blank texts are skipped.
QString Document::pageText(int index) const {
    Page p = page(index);
    std::stable_sort(p.texts.begin(), p.texts.end(), [](const PageText& a, const PageText& b) {
        const double ta = std::round(a.rect.top());
        const double tb = std::round(b.rect.top());
        return ta != tb ? ta < tb : a.rect.left() < b.rect.left();
    });
    QStringList lines;
    double currentTop = -1;
    QStringList parts;
    for (const PageText& t : p.texts) {
        const double top = std::round(t.rect.top());
        if (top != currentTop && !parts.isEmpty()) {
            lines << parts.join(QStringLiteral("  "));
            parts.clear();
        }
        currentTop = top;
        // A value's control characters, its line breaks too, shown rather than sent to the terminal.
        if (!t.text.trimmed().isEmpty())
            parts << inv::withControlCharactersShown(t.text.trimmed(), inv::LineBreaks::Shown);
    }
    if (!parts.isEmpty())
        lines << parts.join(QStringLiteral("  "));
    return lines.join('\n');
}

// Each page ends with a newline, and pages are separated by form feeds.
QString Document::text() const {
    QStringList pages;
    for (int i = 0; i < pageCount(); ++i)
        pages << pageText(i) + '\n';
    return pages.join('\f');
}

// ---- painting ---------------------------------------------------------------------------------

namespace {

// The glyphs of consecutive texts in one font, drawn in one call: the PDF writer puts its state
// and text object around every call, which is a good part of a page's size and time otherwise.
class GlyphBatch {
public:
    // Collects glyphs from consecutive texts sharing one Glyphs object; a change of object, and
    // destruction, draw what was collected.
    explicit GlyphBatch(QPainter& painter) : painter_(painter) {}
    ~GlyphBatch() { flush(); }

    // Adds the text in the font's own glyphs, placed along the baseline by their advances; false
    // (nothing added) when a character has none (beyond Latin-1, or missing from the font).
    bool add(const TextMeasure::Glyphs& glyphs, const PageText& t, double baseline) {
        // Every character is checked before anything is added, so a refused text leaves the batch
        // as it was. The tables are indexed by UTF-16 code unit, with glyph index 0 meaning none.
        double width = 0;
        for (const QChar c : t.text) {
            if (c.unicode() >= glyphs.indexes.size() || glyphs.indexes[c.unicode()] == 0)
                return false;
            width += glyphs.advances[c.unicode()];
        }
        // Glyphs are told apart by object, since each size and weight has its own.
        if (&glyphs != glyphs_)
            flush();
        glyphs_ = &glyphs;
        // The width is the sum of the advances, and the alignment places it within the rect.
        double x = t.align == Align::Right    ? t.rect.right() - width
                   : t.align == Align::Center ? t.rect.center().x() - width / 2
                                              : t.rect.left();
        for (const QChar c : t.text) {
            indexes_.append(glyphs.indexes[c.unicode()]);
            positions_.append(QPointF(x, baseline));
            x += glyphs.advances[c.unicode()];
        }
        return true;
    }

    // One glyph run at origin 0,0: the positions are already absolute in page points.
    void flush() {
        if (indexes_.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(glyphs_->font);
        run.setGlyphIndexes(indexes_);
        run.setPositions(positions_);
        painter_.drawGlyphRun(QPointF(0, 0), run);
        indexes_.clear();
        positions_.clear();
    }

private:
    QPainter& painter_;
    const TextMeasure::Glyphs* glyphs_ = nullptr;
    QList<quint32> indexes_;
    QList<QPointF> positions_;
};

}  // namespace

// Each text is drawn at its baseline in glyphs placed by their advances: nothing is laid out
// again, which is most of the cost of a page (the PDF writer's included). A text with a
// character the font has no glyph of its own for is laid out by the painter, placed by the width
// it was fitted with.
void Document::paint(QPainter& painter, int index, double scale) const {
    // The page is built again on every call. Rules are drawn with a 0.5 point pen, scaled along
    // with everything else.
    const Page p = page(index);
    painter.save();
    painter.scale(scale, scale);
    // Fonts are resolved at the device's resolution and then scaled with the painter: give them
    // the size that comes out right after both.
    const double fontFactor = 72.0 / painter.device()->logicalDpiY();
    painter.setPen(QPen(Qt::black, 0.5));
    painter.drawLines(p.rules.data(), int(p.rules.size()));
    {
        // The batch is scoped to end before restore, so that its last run is drawn under the
        // page's scale.
        GlyphBatch batch(painter);
        for (const PageText& t : p.texts) {
            if (t.text.isEmpty())
                continue;
            // Centred upright: the text's height (above and below its baseline) in the middle.
            const double baseline = t.rect.top() + (t.rect.height() + measure_->ascent(t.size, t.bold) -
                                                    measure_->descent(t.size, t.bold)) / 2;
            if (batch.add(measure_->glyphs(t.size, t.bold), t, baseline))
                continue;
            // Flushed first, so that texts are drawn in their placement order.
            batch.flush();
            painter.setFont(measure_->font(t.size * fontFactor, t.bold));
            const double x = t.align == Align::Right    ? t.rect.right() - t.width
                             : t.align == Align::Center ? t.rect.center().x() - t.width / 2
                                                        : t.rect.left();
            painter.drawText(QPointF(x, baseline), t.text);
        }
    }
    painter.restore();
}

// A negative or out-of-range last means the final page, and first is clamped to 0..last:
// render(device, 0, -1) prints every page. The scale fits the page into the device, keeping its
// proportions.
void Document::render(QPagedPaintDevice& device, int first, int last) const {
    if (last < 0 || last >= pageCount())
        last = pageCount() - 1;
    first = std::clamp(first, 0, last);
    QPainter painter;
    if (!painter.begin(&device))
        fail(QStringLiteral("The report %1 could not be printed: the printer or file cannot be opened.")
                 .arg(definition_->fileName));
    const double scale = std::min(device.width() / pageSize_.width(), device.height() / pageSize_.height());
    try {
        for (int i = first; i <= last; ++i) {
            // Only pages after the first ask for a new page; the device starts on one.
            if (i > first && !device.newPage())
                fail(QStringLiteral("The report %1 could not be printed: a new page was refused.")
                         .arg(definition_->fileName));
            paint(painter, i, scale);
        }
        painter.end();
    } catch (const std::bad_alloc&) {
        // Ending the painter (again) would have the device finish the page it holds, and run out
        // of memory again: the device is left unfinished, its output dropped.
        painter.paintEngine()->setActive(false);
        throw;
    }
}

// Rounded up to whole pixels on a white background; texts and rules are antialiased.
QImage Document::pageImage(int index, double pixelsPerPoint) const {
    QImage image(qCeil(pageSize_.width() * pixelsPerPoint), qCeil(pageSize_.height() * pixelsPerPoint),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paint(painter, index, pixelsPerPoint);
    return image;
}

// Written to a new output file, no database given for its check, with the other overload's
// defaults.
void Document::writePdf(const QString& path) const {
    OutputFile file(path, OutputKind::Pdf, nullptr);
    writePdf(file);
}

// The writer is scoped so that it finishes the PDF into the buffer before the buffer is read. The
// file is committed only after the whole buffer has been written.
void Document::writePdf(OutputFile& file, const QPageLayout& layout, int first, int last) const {
    try {
        // Built in memory and written at once: the PDF writer on a file is about twice as slow.
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        {
            PdfWriter writer(&buffer);
            writer.setPageLayout(layout);
            writer.setTitle(title());
            writer.setCreator(QStringLiteral("Inventory System"));
            render(writer, first, last);
        }
        buffer.seek(0);
        file.write(buffer);
        file.commit();
    } catch (const std::bad_alloc&) {
        // Running out of memory anywhere while building or writing is reported as an output
        // failure for this file.
        throw outputFailure(file.path(), QStringLiteral("the report makes more pages than this workstation's memory holds."));
    }
}

}  // namespace report
