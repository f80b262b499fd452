#pragma once

#include "platform/db/Recordset.h"
#include "platform/report/OutputFile.h"
#include "platform/report/ReportDefinition.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {
class PausedRead;
}

class QPainter;
class QPagedPaintDevice;

namespace report {

class Report;
class TextMeasure;

// One piece of text on a page, in points from the page's top-left corner.
struct PageText {
    QRectF rect;
    QString text;
    Align align = Align::Left;
    bool bold = false;
    double size = 8;
    double width = 0;  // the text's advance, as it was fitted into the rect
};

struct Page {
    std::vector<PageText> texts;
    std::vector<QLineF> rules;
};

// An entry of the group tree: the group's heading and the page (from 0) where it starts.
struct GroupNode {
    QString label;
    int page = 0;
    std::vector<GroupNode> children;
};

// A report with its data read and its pages laid out. The data is read and the page breaks
// are found once, when the document is made (positions only, which is cheap); a page's text
// is placed only when that page is asked for, so the first page shows without painting the
// others. Preview, printing and PDF all paint through paint().
class Document {
public:
    // How much of the report a document holds: all of it, or its first page.
    enum class Extent { Whole, FirstPage };
    // Reads the data of the report and its subreports; for the first page, of the main report's
    // query only the rows that page can print and as many again (subreports whole), its read
    // left open for the rest. Throws inv::Error when a query fails (runs out of memory
    // included), the connection is missing or the definition names a field the data does not
    // have.
    explicit Document(const Report& report, Extent extent = Extent::Whole);
    // The whole report that a first page's document begins, its rows of the main report's data
    // read on from where that page's reading stopped (not read again: the rows the order leaves
    // tied keep their places), the subreports' taken as they were; with the same print time.
    // A failure there ends that reading (readingOpen()).
    Document(const Report& report, Document& firstPage);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const ReportDefinition& definition() const { return *definition_; }
    // Whether the document holds the whole report. One made for the first page that does not
    // (its query gave every row it was allowed) holds that page alone, printed as the whole
    // report prints it but for what only every row tells: the number of pages ({@Pages}) and
    // the report's count outside its summaries ({@Count}) print as "…" (or "?" in a font
    // without it).
    bool isComplete() const { return complete_; }
    // Whether a document that is not complete can still read on where its first page stopped.
    bool readingOpen() const { return rest_ != nullptr; }
    QDateTime printTime() const { return printTime_; }
    QString title() const;
    int pageCount() const { return int(pageStarts_.size()); }
    QSizeF pageSize() const { return pageSize_; }  // points
    QPageLayout pageLayout() const;                // the report's paper, no margins
    std::vector<GroupNode> groupTree() const;
    // Rows read by the main report's data.
    int rowCount() const;

    Page page(int index) const;
    QString pageText(int index) const;  // the page's lines of text, control characters shown
    QString text() const;               // every page, pages separated by a form feed

    // Paints a page with the painter's origin at the page's corner, scale = device units per
    // point.
    void paint(QPainter& painter, int index, double scale) const;
    // Paints pages first..last (from 0; last -1 means to the end) onto a printer or PDF
    // writer, scaled to fit its page. The device's page layout is taken as it is.
    void render(QPagedPaintDevice& device, int first = 0, int last = -1) const;
    QImage pageImage(int index, double pixelsPerPoint) const;

    // The PDF and the spreadsheet are written whole or not at all, into the output given; inv::Error
    // when they cannot be.
    void writePdf(OutputFile& file) const { writePdf(file, pageLayout()); }
    // Pages first..last (from 0; last -1 means to the end) on the paper of the layout, as a
    // printer prints them.
    void writePdf(OutputFile& file, const QPageLayout& layout, int first = 0, int last = -1) const;
    // One sheet, numbers as numbers and dates as dates, written row by row so that memory stays
    // flat.
    void writeXlsx(OutputFile& file) const;
    // The same at a path no database's file is looked for at (one the program chose).
    void writePdf(const QString& path) const;
    // Written at xlsxPath(path); returns that path.
    QString writeXlsx(const QString& path) const;

private:
    struct Dataset;
    struct Band;
    struct Aggregate;
    struct Layout;

    // The page's measures; printed at printTime (now when not valid).
    Document(const Report& report, const QDateTime& printTime);
    void readData(const Report& report, Extent extent);
    void readSection(const Report& report, Dataset& data, Extent extent);
    // Finds the fields the definition names in the data read, and places the columns.
    void describeData();
    void layOut();
    // Stops the report with a message once reading and laying it out take longer than the
    // connection's command timeout.
    void keepToTime() const;
    // Enough rows of the main report to fill its first page, with room to spare: twice as many
    // detail lines as the page's body holds.
    int firstPageRows() const;
    // A document that is not complete keeps its first page alone: the others are not all there.
    void keepFirstPage();
    void buildBands();
    void addLines(const std::vector<TextLine>& lines, int dataset);
    void addData(int dataset);
    void paginate();
    double bandHeight(const Band& band) const;
    int captionOwner(const Band& band) const;
    // The group levels of the band's section that are open before it and go on with it.
    int continuedLevels(const Band& band) const;
    void placeBand(Page& page, const Band& band, double y, int pageIndex) const;
    void placeLine(Page& page, const TextLine& line, double y, int dataset, int row, int pageIndex,
                   double indent = 0) const;
    void placeCaptions(Page& page, int dataset, double y) const;
    void placeSummary(Page& page, const Summary& summary, int dataset, int row,
                      const Aggregate& aggregate, double y, bool rule, int pageIndex) const;
    // The text cut to fit the rect, placed on the page; one placed whole (a number or a date,
    // which never loses a digit) is made smaller instead.
    void placeText(Page& page, const QRectF& rect, const QString& text, Align align, bool bold, double size,
                   bool whole = false) const;
    QString resolve(const QString& text, int dataset, int row, const Aggregate* aggregate,
                    int pageIndex) const;
    QString cellText(int dataset, int row, int column) const;
    double lineHeight(double size) const;
    QString groupLabel(const Band& band) const;

    std::shared_ptr<const ReportDefinition> definition_;
    QString company_;
    QString address_;
    QDateTime printTime_;
    QDeadlineTimer deadline_{QDeadlineTimer::Forever};
    int timeout_ = 0;  // seconds
    bool complete_ = true;
    QString unknown_;  // what a figure that needs every row prints while they are not all read
    std::vector<std::unique_ptr<Dataset>> datasets_;
    // A first page's read of the main report's data, left open for the rest of its rows.
    std::unique_ptr<db::PausedRead> rest_;
    std::vector<Band> bands_;
    std::vector<Aggregate> aggregates_;
    std::vector<const TextLine*> lines_;
    std::vector<int> pageStarts_;  // first band of each page
    // Per page: the headings of the groups that continue from the page before, printed again
    // at its top (band indices).
    std::vector<std::vector<int>> pageRepeats_;
    QSizeF pageSize_;
    std::unique_ptr<Layout> layout_;
    std::unique_ptr<TextMeasure> measure_;
    struct TreeEntry {
        int level;
        int band;
        int page;
    };
    std::vector<TreeEntry> treeEntries_;
};

}  // namespace report
