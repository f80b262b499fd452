#pragma once

#include "platform/report/Document.h"
#include "platform/report/Report.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell {

// The page view of a report with its tool bar: page navigation, zoom, print, save as PDF,
// export to spreadsheet, and the group tree beside the page. Each view holds its own report.
// Keys: zoom in and out with the platform's keys (Ctrl++ or Ctrl+=, Ctrl+-). It opens with the
// page's width fitting the view. A page change shows the top of the new page. Files are saved
// in the user's documents folder by default, and never over a database (report::OutputFile).
// A long report shows its first page as soon as that page is laid out, and the rest of the same
// reading goes on at once, shown or not (the page on the screen is painted first); whatever needs
// the whole report (another page, the group tree, printing, saving) reads it first when it is not
// in. A reading that failed is shown and runs again at the next of those.
class ReportView : public QWidget {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // Reads the report's first page and shows it; throws inv::Error when the data cannot be read.
    void setReport(std::shared_ptr<report::Report> report);
    const std::shared_ptr<report::Report>& report() const { return report_; }
    // The whole report, read first when only its first page is in (a failure shown).
    const report::Document* document();

    // Shown and usable, or hidden and disabled.
    void setGroupTreeVisible(bool visible);
    bool groupTreeVisible() const;

    int currentPage() const { return page_; }  // from 0
    void showPage(int index);
    int zoom() const { return zoom_; }  // percent
    void setZoom(int percent);
    // The zoom follows the view's width so that the page's width fits it (as the view opens).
    void fitPageWidth();
    bool fitsPageWidth() const { return fitWidth_; }
    // The next zoom level of the list up or down.
    void zoomIn();
    void zoomOut();

    void printReport();
    void saveAsPdf();
    void exportToSpreadsheet();

    QToolButton* cmdFirstPage;
    QToolButton* cmdPreviousPage;
    QToolButton* cmdNextPage;
    QToolButton* cmdLastPage;
    QSpinBox* txtPage;
    QLabel* lblPageCount;
    QComboBox* cboZoom;
    QToolButton* cmdPrint;
    QToolButton* cmdSavePdf;
    QToolButton* cmdExport;
    QTreeWidget* tvGroupTree;
    QScrollArea* scrPage;
    QLabel* lblPageImage;

private:
    // Reads the whole report when only its first page is in, keeping the page on show; false
    // when there is no report or the read failed (the failure shown, the first page kept).
    bool completeDocument();
    void fillGroupTree();
    void paintPage();
    void updateControls();
    // The path the user chose in a save dialog, or empty when cancelled.
    QString askSavePath(const QString& caption, const QString& filter, const QString& suffix);
    void addKeys();
    int pageWidthZoom() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

    QSplitter* splitter_;
    std::shared_ptr<report::Report> report_;
    std::shared_ptr<report::Document> document_;
    int page_ = 0;
    int zoom_ = 100;
    bool fitWidth_ = true;
};

// What both viewer windows share: the view filling the window, the group-tree flag set before
// the caption, and the load on the first caption, when the view takes the current report gReport
// (and keeps it after gReport changes).
// Escape closes a viewer's window, and so does Ctrl+F4 when it is a window of its own (inside
// the main window its frame's Ctrl+F4 does). Call once the window has its place.
void addViewerCloseKeys(QWidget& window);

class ViewerWindowState {
public:
    // Makes the window's view (CRViewer1) and gives the window its design caption.
    ReportView* attach(QWidget* window);
    void setShowGroupTree(bool show) { showGroupTree_ = show; }
    // Sets the caption; the first call loads the view. Throws inv::Error when no report is open or
    // its data cannot be read.
    void setCaption(QWidget* window, ReportView& view, const QString& caption);

private:
    bool showGroupTree_ = false;
    bool loaded_ = false;
};

}  // namespace shell
