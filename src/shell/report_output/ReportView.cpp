/*
 * Shows a report one page at a time. setReport reads only the first page and then posts a
 * low-priority kReadRest event, and event() uses it to call completeDocument for the rest. Going
 * to another page, the last-page button, printing, saving and exporting all call completeDocument
 * first. Each of these swaps in the whole document, refills the group tree, repaints and refreshes
 * the controls. paintPage renders only page_ at zoom_; in fit-width mode it first works zoom_ out
 * from the scroll area's width, and the event filter repaints on each resize. updateControls syncs
 * the tool bar with signals blocked, so syncing never calls showPage again.
 */
#include "shell/report_output/ReportView.h"

#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/FilesByName.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/ReportPrinting.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

// Item data role in the group tree that holds the 0-based page index where each group starts.
constexpr int kPageRole = Qt::UserRole;
// Kept in ascending order: zoomIn takes the first level above the zoom and zoomOut takes the last
// level below it.
const int kZoomLevels[] = {50, 75, 100, 125, 150, 200, 300};
// The zoom entry that follows the view's width: the page's width fits it.
constexpr int kPageWidth = 0;
// The lowest zoom that pageWidthZoom returns. A view narrower than its scroll bar gives a negative
// room, and this turns it into 10%.
constexpr int kSmallestZoom = 10;
// The page box's top while the pages are not all counted: any page may be asked for.
constexpr int kUncountedPages = 9999;
// Reads the rest of a report whose first page is in. Posted below the priority of a paint, so
// that a page on the screen shows first, and delivered whether or not anything is painted.
const QEvent::Type kReadRest = QEvent::Type(QEvent::registerEventType());

// Sets the object name and returns the same pointer, so a widget can be made and named in one
// expression.
template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A flat tool-bar button with text and tooltip, named for lookup by object name.
QToolButton* button(const char* name, const QString& text, const QString& tip) {
    auto* b = named(new QToolButton, name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

// One folder for every file a viewer saves: the user's documents, made when missing.
QString saveFolder() {
    // mkpath's result is not checked; the folder path is returned either way.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    return folder;
}

// WidgetWithChildrenShortcut fires the keys only while focus is inside owner, so each open
// viewer's keys act on that viewer alone. Passing owner as the connection context drops the
// connection with the owner.
void addShortcut(QWidget* owner, const QKeySequence& keys, const std::function<void()>& action) {
    auto* shortcut = new QShortcut(keys, owner);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, owner, action);
}

// Runs a viewer action; its failure is shown, as the viewer's own buttons have no caller.
template <typename F>
void reporting(QWidget* parent, F&& action) {
    // Only inv::Error is caught and shown; any other exception goes on to the caller.
    try {
        action();
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Critical, ui::Buttons::Ok, QString(), parent);
    }
}

}  // namespace

ReportView::ReportView(QWidget* parent) : QWidget(parent) {
    cmdFirstPage = button("cmdFirstPage", QStringLiteral("|<"), tr("First page"));
    cmdPreviousPage = button("cmdPreviousPage", QStringLiteral("<"), tr("Previous page"));
    txtPage = named(new QSpinBox, "txtPage");
    txtPage->setMinimum(1);
    lblPageCount = named(new QLabel, "lblPageCount");
    cmdNextPage = button("cmdNextPage", QStringLiteral(">"), tr("Next page"));
    cmdLastPage = button("cmdLastPage", QStringLiteral(">|"), tr("Last page"));
    cboZoom = named(new QComboBox, "cboZoom");
    // Data 0 marks the fit-width entry; every other entry carries its percent.
    cboZoom->addItem(tr("Page Width"), kPageWidth);
    for (int level : kZoomLevels)
        cboZoom->addItem(QStringLiteral("%1%").arg(level), level);
    // Signals are not connected yet, so this calls nothing. fitWidth_ already starts true, so the
    // view opens fitting the width.
    cboZoom->setCurrentIndex(cboZoom->findData(kPageWidth));
    // Access keys clear of the main menu's (Alt+T, M, R, W).
    cmdPrint = button("cmdPrint", tr("&Print"), tr("Print the report"));
    cmdSavePdf = button("cmdSavePdf", tr("P&DF"), tr("Save the report as a PDF file"));
    cmdExport = button("cmdExport", tr("&Export"), tr("Export the report to a spreadsheet file"));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdFirstPage, cmdPreviousPage, txtPage, lblPageCount,
                                                      cmdNextPage, cmdLastPage, cboZoom, cmdPrint,
                                                      cmdSavePdf, cmdExport})
        bar->addWidget(w);
    bar->addStretch();

    tvGroupTree = named(new QTreeWidget, "tvGroupTree");
    tvGroupTree->setHeaderHidden(true);
    lblPageImage = named(new QLabel, "lblPageImage");
    lblPageImage->setAlignment(Qt::AlignCenter);
    scrPage = named(new QScrollArea, "scrPage");
    scrPage->setWidget(lblPageImage);
    scrPage->setWidgetResizable(true);
    scrPage->setBackgroundRole(QPalette::Dark);
    splitter_ = new QSplitter;
    splitter_->addWidget(tvGroupTree);
    splitter_->addWidget(scrPage);
    splitter_->setStretchFactor(1, 1);
    // Starting widths in pixels; the stretch factor gives any extra width to the page rather than
    // the tree.
    splitter_->setSizes({200, 700});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(splitter_, 1);

    connect(cmdFirstPage, &QToolButton::clicked, this, [this] { showPage(0); });
    // showPage clamps, so stepping back from page 0 or past the last page stays in range.
    connect(cmdPreviousPage, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(cmdNextPage, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(cmdLastPage, &QToolButton::clicked, this, [this] {
        // The last page is known only once the whole report is read; if that read fails, the view
        // stays where it is.
        if (completeDocument())
            showPage(document_->pageCount() - 1);
    });
    // The spin box counts from 1 and showPage from 0.
    connect(txtPage, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    // setZoom may set the combo's index itself. It does this only after storing the new zoom, so
    // the re-entered setZoom returns at once.
    connect(cboZoom, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int level = cboZoom->itemData(index).toInt();
        if (level == kPageWidth)
            fitPageWidth();
        else
            setZoom(level);
    });
    // Lets eventFilter repaint on resizes of the scroll area while the zoom follows its width.
    scrPage->installEventFilter(this);
    // The item is null when the tree is cleared. fillGroupTree blocks signals while it builds, so
    // only a choice the user makes moves the page.
    connect(tvGroupTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            showPage(item->data(0, kPageRole).toInt());
    });
    connect(cmdPrint, &QToolButton::clicked, this, &ReportView::printReport);
    connect(cmdSavePdf, &QToolButton::clicked, this, &ReportView::saveAsPdf);
    connect(cmdExport, &QToolButton::clicked, this, &ReportView::exportToSpreadsheet);
    addKeys();
    // With no report this disables the page box, zoom, print, PDF and export, and shows "of 0".
    updateControls();
}

void ReportView::addKeys() {
    addShortcut(this, QKeySequence::ZoomIn, [this] { zoomIn(); });
    // Ctrl+= reaches zoom-in without Shift on keyboards where + shares the = key.
    addShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomIn(); });
    addShortcut(this, QKeySequence::ZoomOut, [this] { zoomOut(); });
}

// runFirstPage runs before report_ and document_ change, so if it throws, the old report and page
// stay on show. A null report clears the view.
void ReportView::setReport(std::shared_ptr<report::Report> report) {
    std::shared_ptr<report::Document> document;
    if (report) {
        ui::BusyCursor busy;
        document = report->runFirstPage();
    }
    report_ = std::move(report);
    document_ = std::move(document);
    page_ = 0;
    fillGroupTree();
    paintPage();
    updateControls();
    // The first page's reading holds the report's connection until the rest is read.
    if (document_ && !document_->isComplete())
        QCoreApplication::postEvent(this, new QEvent(kReadRest), Qt::LowEventPriority - 1);
}

bool ReportView::event(QEvent* event) {
    if (event->type() != kReadRest)
        return QWidget::event(event);
    // The result is not needed here: a failure is already shown, and the next action that needs
    // the whole report reads it again.
    completeDocument();
    return true;
}

const report::Document* ReportView::document() {
    completeDocument();
    return document_.get();
}

// report_->complete returns a new whole document. It replaces document_ only once it has returned,
// so a failed read keeps the first page and page_ as they were.
bool ReportView::completeDocument() {
    if (!document_)
        return false;
    if (document_->isComplete())
        return true;
    bool completed = false;
    reporting(this, [&] {
        std::shared_ptr<report::Document> whole;
        {
            // The busy cursor is scoped so that, on a throw, it is gone before reporting shows the
            // error.
            ui::BusyCursor busy;
            whole = report_->complete(document_);
        }
        document_ = std::move(whole);
        completed = true;
    });
    if (!completed)
        return false;
    // Only now can the tree fill, because fillGroupTree skips a document that is not complete.
    fillGroupTree();
    paintPage();
    updateControls();
    return true;
}

void ReportView::setGroupTreeVisible(bool visible) {
    tvGroupTree->setVisible(visible);
    tvGroupTree->setEnabled(visible);
}

// isHidden reports the flag set by setGroupTreeVisible even before the window is shown, when
// isVisible would still be false.
bool ReportView::groupTreeVisible() const { return !tvGroupTree->isHidden(); }

void ReportView::showPage(int index) {
    // Staying on the current page needs no full read; moving to another page first reads the whole
    // report so the page count is known.
    if (!document_ || (index != page_ && !completeDocument()))
        return;
    // Example: with 12 pages, index 15 becomes 11 and index -1 becomes 0.
    index = std::clamp(index, 0, document_->pageCount() - 1);
    // The same page is repainted only when no picture is on show yet.
    if (index == page_ && !lblPageImage->pixmap().isNull())
        return;
    page_ = index;
    paintPage();
    // Each page change starts at the top of the new page.
    scrPage->verticalScrollBar()->setValue(0);
    updateControls();
}

void ReportView::setZoom(int percent) {
    // Non-positive zooms are ignored. The same zoom is ignored only outside fit-width mode, so
    // choosing 100% while the fitted zoom is 100 still leaves that mode.
    if (percent <= 0 || (percent == zoom_ && !fitWidth_))
        return;
    fitWidth_ = false;
    zoom_ = percent;
    // A zoom not in the list, such as 110, leaves the combo showing its previous entry.
    const int index = cboZoom->findData(percent);
    if (index >= 0 && index != cboZoom->currentIndex())
        cboZoom->setCurrentIndex(index);
    paintPage();
}

void ReportView::fitPageWidth() {
    fitWidth_ = true;
    // Blocked so that selecting Page Width does not call fitPageWidth again through the combo's
    // signal.
    const QSignalBlocker block(cboZoom);
    cboZoom->setCurrentIndex(cboZoom->findData(kPageWidth));
    paintPage();
}

// The zoom at which the page's width fills the view, a vertical scroll bar allowed for.
int ReportView::pageWidthZoom() const {
    // Page width in points turned into pixels. Example: 612 points at 96 dpi gives 816 pixels.
    const double pageWidth = document_ ? document_->pageSize().width() * logicalDpiX() / 72.0 : 0;
    if (pageWidth <= 0)
        return zoom_;
    // Width left for the page. Example: a 900-pixel scroll area with a 1-pixel frame, a 17-pixel
    // scroll bar and no margin gives 881, so the zoom is 881*100/816, truncated to 107.
    const int room = scrPage->width() - 2 * scrPage->frameWidth() -
                     scrPage->verticalScrollBar()->sizeHint().width() - 2 * lblPageImage->margin();
    return std::max(kSmallestZoom, int(room * 100 / pageWidth));
}

bool ReportView::eventFilter(QObject* watched, QEvent* event) {
    // Only repaints; the event still goes on to the scroll area.
    if (watched == scrPage && event->type() == QEvent::Resize && fitWidth_)
        paintPage();
    return QWidget::eventFilter(watched, event);
}

// Example: from a fitted 107 it goes to 125. At 300 or more nothing happens. Going through setZoom
// leaves fit-width mode.
void ReportView::zoomIn() {
    for (int level : kZoomLevels)
        if (level > zoom_) {
            setZoom(level);
            return;
        }
}

// Example: from a fitted 107 it goes to 100. At 50 or less nothing happens.
void ReportView::zoomOut() {
    for (auto level = std::rbegin(kZoomLevels); level != std::rend(kZoomLevels); ++level)
        if (*level < zoom_) {
            setZoom(*level);
            return;
        }
}

void ReportView::fillGroupTree() {
    tvGroupTree->clear();
    if (!document_ || !document_->isComplete())
        return;
    // A std::function rather than a bare lambda, so that it can call itself for each node's
    // children.
    const std::function<void(const std::vector<report::GroupNode>&, QTreeWidgetItem*)> add =
        [&](const std::vector<report::GroupNode>& nodes, QTreeWidgetItem* parent) {
            for (const report::GroupNode& node : nodes) {
                // Nodes with no parent item become top-level items of the tree.
                auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvGroupTree);
                item->setText(0, node.label);
                item->setData(0, kPageRole, node.page);
                add(node.children, item);
            }
        };
    // Blocked so that adding the first item does not fire currentItemChanged and jump to its page.
    const QSignalBlocker block(tvGroupTree);
    add(document_->groupTree(), nullptr);
}

// Only the page on show is painted: a long report opens at its first page at once.
void ReportView::paintPage() {
    if (!document_) {
        lblPageImage->clear();
        return;
    }
    if (fitWidth_)
        zoom_ = pageWidthZoom();
    // Example: 100% at 96 dpi gives 96/72, about 1.33 pixels per point.
    const double pixelsPerPoint = zoom_ / 100.0 * logicalDpiX() / 72.0;
    lblPageImage->setPixmap(QPixmap::fromImage(document_->pageImage(page_, pixelsPerPoint)));
}

void ReportView::updateControls() {
    const int pages = document_ ? document_->pageCount() : 0;
    // While more pages are to come, the page box accepts up to 9999 and Next and Last stay
    // enabled. The label reads, for example, "of 1+".
    const bool uncounted = document_ && !document_->isComplete();  // more pages to come
    // Blocked so that setting the value does not call showPage.
    const QSignalBlocker block(txtPage);
    // The minimum is 1, so the maximum is kept at 1 or more even with no pages.
    txtPage->setMaximum(uncounted ? kUncountedPages : std::max(1, pages));
    txtPage->setValue(page_ + 1);
    lblPageCount->setText(uncounted ? tr("of %1+").arg(pages) : tr("of %1").arg(pages));
    cmdFirstPage->setEnabled(page_ > 0);
    cmdPreviousPage->setEnabled(page_ > 0);
    cmdNextPage->setEnabled(page_ + 1 < pages || uncounted);
    cmdLastPage->setEnabled(page_ + 1 < pages || uncounted);
    for (QWidget* w : std::initializer_list<QWidget*>{txtPage, cboZoom, cmdPrint, cmdSavePdf, cmdExport})
        w->setEnabled(pages > 0);
}

QString ReportView::askSavePath(const QString& caption, const QString& filter, const QString& suffix) {
    // The suggested name is the report file's base name plus the suffix; for example, "Sales.rpt"
    // gives "Sales.pdf" in the documents folder.
    const QString base = report_ ? QFileInfo(report_->fileName()).completeBaseName() : QStringLiteral("report");
    QFileDialog dialog(this, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    ui::listFilesByName(dialog);
    const QString folder = saveFolder();
    dialog.setDirectory(folder);
    dialog.selectFile(QDir(folder).filePath(base + '.' + suffix));
    ui::showModal(&dialog);
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void ReportView::printReport() {
    if (!completeDocument())
        return;
    // PrintDocument returns false on a cancelled dialog, which needs nothing more here. Errors are
    // shown.
    reporting(this, [this] { PrintDocument(*document_, true, this); });
}

void ReportView::saveAsPdf() {
    if (!completeDocument())
        return;
    const QString path = askSavePath(tr("Save as PDF"), tr("PDF files (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    reporting(this, [&] {
        // The output file is checked against the workstation database, and the write goes through
        // it. The success message appears only after writePdf returns.
        report::OutputFile output(path, report::OutputKind::Pdf, workstationDatabase());
        {
            ui::BusyCursor busy;
            document_->writePdf(output);
        }
        ui::showMessage(tr("The report was saved as %1.").arg(QDir::toNativeSeparators(path)),
                        ui::Icon::Information, ui::Buttons::Ok, QString(), this);
    });
}

void ReportView::exportToSpreadsheet() {
    if (!completeDocument())
        return;
    const QString path =
        askSavePath(tr("Export to spreadsheet"), tr("Spreadsheet files (*.xlsx)"), QStringLiteral("xlsx"));
    if (path.isEmpty())
        return;
    reporting(this, [&] {
        // Checked against the workstation database like the PDF; the message names the path the
        // output file reports.
        report::OutputFile output(path, report::OutputKind::Spreadsheet, workstationDatabase());
        {
            ui::BusyCursor busy;
            document_->writeXlsx(output);
        }
        ui::showMessage(tr("The report was exported to %1.").arg(QDir::toNativeSeparators(output.path())),
                        ui::Icon::Information, ui::Buttons::Ok, QString(), this);
    });
}

ReportView* ViewerWindowState::attach(QWidget* window) {
    // A placeholder title until setCaption replaces it.
    window->setWindowTitle(QStringLiteral("Form1"));
    auto* view = new ReportView(window);
    view->setObjectName(QStringLiteral("CRViewer1"));
    // A margin-free layout, so the view fills the whole window.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return view;
}

// Captures a pointer to the window. isWindow is read at call time, so Ctrl+F4 is added only to
// windows that are already top-level by then.
void addViewerCloseKeys(QWidget& window) {
    QWidget* target = &window;
    const auto close = [target] { target->close(); };
    addShortcut(&window, QKeySequence(Qt::Key_Escape), close);
    if (window.isWindow())
        addShortcut(&window, QKeySequence(Qt::CTRL | Qt::Key_F4), close);
}

void ViewerWindowState::setCaption(QWidget* window, ReportView& view, const QString& caption) {
    // The title changes on every call; loading happens only on the first call that succeeds.
    window->setWindowTitle(caption);
    if (loaded_)
        return;
    if (!gReport)
        throw inv::Error(-1, QStringLiteral("Report"), QStringLiteral("No report is open to show."));
    view.setReport(gReport);
    // Applied after the report is set, using the flag given before this first caption.
    view.setGroupTreeVisible(showGroupTree_);
    loaded_ = true;
}

}  // namespace shell
