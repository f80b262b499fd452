// The spreadsheet export of a laid-out report, through libxlsxwriter.

#include "platform/core/Error.h"
#include "platform/report/DocumentParts.h"
#include "platform/report/OutputFile.h"
#include "platform/report/ValueFormat.h"

#include <QFile>
#include <QTemporaryFile>
#include <map>
#include <xlsxwriter.h>

namespace report {

namespace {

// Every export failure goes through here, so the error always names the output path; being
// noreturn, it lets callers use it after a failed check without a return value.
[[noreturn]] void fail(const QString& path, const QString& reason) { throw outputFailure(path, reason); }

// Removes each of the listed characters, trims, and keeps at most 31 characters; a title left
// empty falls back to "Report". Example: "Stock: 2/3" loses ':' and '/' and becomes "Stock 23".
QString sheetName(const QString& title) {
    QString name = title;
    for (const QChar c : {'[', ']', ':', '*', '?', '/', '\\'})
        name.remove(c);
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

// The workbook, its sheet, and the cell formats made on first use. The workbook is made in a
// scratch file and copied into the output once closed: the library writes only by file name.
class Sheet {
public:
    // Opening the scratch file first gives it a name the library can write to. Any step that fails
    // throws, naming the output path; the destructor then closes whatever workbook was started.
    Sheet(const QString& path, const QString& title) : path_(path) {
        if (!scratch_.open())
            fail(path, scratch_.errorString());
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;  // rows go to disk as they are finished
        const QByteArray file = QFile::encodeName(scratch_.fileName());
        workbook_ = workbook_new_opt(file.constData(), &options);
        if (!workbook_)
            fail(path, QStringLiteral("the workbook could not be started"));
        worksheet_ = workbook_add_worksheet(workbook_, sheetName(title).toUtf8().constData());
        if (!worksheet_)
            fail(path, QStringLiteral("the sheet could not be added"));
    }
    // Reached with an open workbook only when an exception left before close(); closing releases
    // the library's state, and QTemporaryFile removes the scratch file by default.
    ~Sheet() {
        if (workbook_)  // left by an error
            workbook_close(workbook_);
    }
    // Closes the workbook and writes it into the output.
    void close(OutputFile& output) {
        // The pointer is cleared before the error is checked, so a failing close is never repeated
        // by the destructor.
        const lxw_error error = workbook_close(workbook_);
        workbook_ = nullptr;
        if (error != LXW_NO_ERROR)
            fail(path_, QString::fromUtf8(lxw_strerror(error)));
        // Only after workbook_close has the library finished the file, so it is reopened by name
        // and copied whole into the output.
        QFile made(scratch_.fileName());
        if (!made.open(QIODevice::ReadOnly))
            fail(path_, made.errorString());
        output.write(made);
    }

    // A plain, non-bold cell gets nullptr, the library's default format. Other combinations are
    // cached by pattern and boldness, so each is added to the workbook once: two columns formatted
    // "#,##0.00" share one format.
    lxw_format* format(const QString& numberFormat, bool bold) {
        if (numberFormat.isEmpty() && !bold)
            return nullptr;
        const auto key = std::make_pair(numberFormat, bold);
        auto it = formats_.find(key);
        if (it != formats_.end())
            return it->second;
        lxw_format* f = workbook_add_format(workbook_);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        formats_.emplace(key, f);
        return f;
    }
    void setWidth(int column, double width) {
        check(worksheet_set_column(worksheet_, lxw_col_t(column), lxw_col_t(column), width, nullptr));
    }
    // Empty text writes nothing, so the cell stays blank rather than holding an empty string.
    void text(lxw_row_t row, int column, const QString& value, lxw_format* f) {
        if (!value.isEmpty())
            check(worksheet_write_string(worksheet_, row, lxw_col_t(column), value.toUtf8().constData(), f));
    }
    void number(lxw_row_t row, int column, double value, lxw_format* f) {
        check(worksheet_write_number(worksheet_, row, lxw_col_t(column), value, f));
    }
    // The library takes seconds as a fraction, so milliseconds are folded in: 12 s 500 ms becomes
    // 12.5.
    void date(lxw_row_t row, int column, const QDateTime& value, lxw_format* f) {
        lxw_datetime dt{value.date().year(), value.date().month(), value.date().day(),
                        value.time().hour(), value.time().minute(),
                        value.time().second() + value.time().msec() / 1000.0};
        check(worksheet_write_datetime(worksheet_, row, lxw_col_t(column), &dt, f));
    }

private:
    // Any library error becomes an output failure carrying the library's own message.
    void check(lxw_error error) const {
        if (error != LXW_NO_ERROR)
            fail(path_, QString::fromUtf8(lxw_strerror(error)));
    }

    QString path_;
    QTemporaryFile scratch_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* worksheet_ = nullptr;
    // Pointers returned by workbook_add_format, used only while workbook_ is open.
    std::map<std::pair<QString, bool>, lxw_format*> formats_;
};

// Each part is trimmed, blank parts are dropped and the rest are joined with two spaces: {" A ",
// "", "B"} gives "A  B".
QString joined(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    return kept.join(QStringLiteral("  "));
}

}  // namespace

// The returned path is the one OutputFile reports, not necessarily the requested text.
QString Document::writeXlsx(const QString& requested) const {
    OutputFile output(requested, OutputKind::Spreadsheet, nullptr);
    writeXlsx(output);
    return output.path();
}

// Each band takes one row, in band order, except group headers that are configured without a
// header.
void Document::writeXlsx(OutputFile& output) const {
    Sheet sheet(output.path(), title());
    lxw_format* bold = sheet.format(QString(), true);
    // Widths come from the first dataset's columns, halved with a floor of 8: a width of 30 gives
    // 15, a width of 10 gives 8.
    const Dataset& main = *datasets_.front();
    for (size_t c = 0; c < main.section->columns.size(); ++c)
        sheet.setWidth(int(c), std::max(8.0, main.section->columns[c].width / 2.0));

    // The title goes in row 0, row 1 stays empty, and bands start at row 2.
    lxw_row_t row = 0;
    sheet.text(row, 0, title(), bold);
    row += 2;
    for (const Band& band : bands_) {
        const Dataset& ds = *datasets_[band.dataset];
        const Section& s = *ds.section;
        switch (band.kind) {
        case Band::Line: {
            // The left, center and right texts are resolved for this band's row, then put together
            // in column 0.
            const TextLine& line = *lines_[size_t(band.aux)];
            QStringList parts;
            for (const QString& part : {line.left, line.center, line.right})
                parts << resolve(part, band.dataset, band.row, nullptr, 0);
            sheet.text(row, 0, joined(parts), line.bold ? bold : nullptr);
            break;
        }
        case Band::Captions:
            for (size_t c = 0; c < s.columns.size(); ++c)
                sheet.text(row, int(c), s.columns[c].caption, bold);
            break;
        case Band::GroupHeader:
            // continue also skips the ++row below, so a group without a header leaves no empty
            // row.
            if (!s.groups[band.level].hasHeader)
                continue;
            sheet.text(row, 0, groupLabel(band), bold);
            break;
        case Band::Detail:
            for (size_t c = 0; c < s.columns.size(); ++c) {
                const Column& column = s.columns[c];
                // A null value is skipped and its cell left blank.
                const QVariant value = ds.rows.valueAt(band.row, ds.columnFields[c]);
                if (value.isNull())
                    continue;
                double number = 0;
                // A Number column whose value reads as a number is written as a number, so
                // "12,345.6" becomes 12345.6. A Date column whose value reads as a date is written
                // as a spreadsheet date. Anything else is written as the report's formatted text.
                const QVariant date = column.type == ValueType::Date ? dateValue(value) : QVariant();
                if (column.type == ValueType::Number && readNumber(value, &number)) {
                    sheet.number(row, int(c), number, sheet.format(spreadsheetFormat(column.type, column.format), false));
                } else if (!date.isNull()) {
                    // A plain date becomes midnight of that day, because the cell takes a date
                    // with a time.
                    const QDateTime dt = date.metaType().id() == QMetaType::QDate
                                             ? QDateTime(date.toDate(), QTime(0, 0))
                                             : date.toDateTime();
                    sheet.date(row, int(c), dt, sheet.format(spreadsheetFormat(column.type, column.format), false));
                } else {
                    sheet.text(row, int(c), formatValue(value, column.type, column.format), nullptr);
                }
            }
            break;
        case Band::GroupFooter:
        case Band::Totals: {
            // Sums go in bold into the columns they total. The label is written in column 0 only
            // when no sum occupies that column, so it never overwrites a figure.
            const Summary& summary = band.kind == Band::Totals ? s.totals : s.groups[band.level].footer;
            const Aggregate& aggregate = aggregates_[size_t(band.aux)];
            bool labelFree = true;
            for (int k = 0; k < summary.sums.size(); ++k) {
                const int c = s.columnIndex(summary.sums[k]);
                labelFree = labelFree && c != 0;
                sheet.number(row, c, aggregate.sums[size_t(k)],
                             sheet.format(spreadsheetFormat(ValueType::Number, s.columns[size_t(c)].format), true));
            }
            if (labelFree)
                sheet.text(row, 0, resolve(summary.text, band.dataset, band.row, &aggregate, 0), bold);
            break;
        }
        // A gap still advances row, which leaves one empty row.
        case Band::Gap:
            break;
        }
        ++row;
    }
    // The workbook is copied into the output before commit, so commit sees the finished content.
    sheet.close(output);
    output.commit();
}

}  // namespace report
