/*
 * Builds the two-list picker dialog and runs it. Each showing the program asks for resets the
 * subclass's outputs, loads the documents, makes the first one current and loads its lines. It
 * then colours the frame being picked from and focuses its list. Changing the current document
 * reloads the lines. Select, a double-click or Enter on the list being picked from hands the
 * current rows to takeSelection and accepts; any rejection calls takeNoSelection. Whatever the
 * result, closing clears the subclass's inputs and the item to open on, so the next showing starts
 * from defaults.
 */
#include "receiving/TwoListPicker.h"

#include "platform/signon/NamedWidget.h"
#include "platform/ui/Twips.h"
#include "shell/ErrorHandling.h"
#include "shell/grid/GridHelpers.h"
#include "shell/grid/ListControls.h"
#include "shell/grid/RecordsetModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace receiving {

namespace {

// Smallest width in twips that arrange gives a shown column; wider requests are kept as they are,
// so a request of 800 becomes 1100.
constexpr int kNarrowestTwips = 1100;

QTableView* listIn(QGroupBox* frame, shell::RecordsetModel* model, const char* name) {
    auto* list = signon::named(new QTableView(frame), name);
    shell::SetUpListGrid(*list, model);
    list->setWordWrap(false);
    // The arrows choose the row; Tab goes on to the next control.
    list->setTabKeyNavigation(false);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(list);
    return list;
}

// When nothing is current the first row stands in, so -1 is returned only for an empty list, and
// takeSelection and loadLines receive that -1 as it is.
int rowOf(const QTableView& list) {
    const QModelIndex current = list.currentIndex();
    if (current.isValid())
        return current.row();
    return list.model()->rowCount() > 0 ? 0 : -1;
}

}  // namespace

TwoListPicker::TwoListPicker(const Names& names, QWidget* parent)
    : QDialog(parent),
      documents_(new shell::RecordsetModel(this)),
      lines_(new shell::RecordsetModel(this)) {
    using signon::named;
    setObjectName(QString::fromLatin1(names.window));
    setWindowTitle(names.caption);
    // Opening size is given in twips and converted, 12000 by 7200 twips being 8.33 by 5 inches at
    // 1440 twips per inch.
    resize(ui::twipsToPixels(12000), ui::twipsToPixels(7200));

    documentFrame_ = named(new QGroupBox(names.documentFrameCaption, this), names.documentFrame);
    documentList_ = listIn(documentFrame_, documents_, names.documentList);
    lineFrame_ = named(new QGroupBox(names.lineFrameCaption, this), names.lineFrame);
    lineList_ = listIn(lineFrame_, lines_, names.lineList);

    select_ = named(new QPushButton(this), names.selectButton);
    close_ = named(new QPushButton(QStringLiteral("&Close"), this), names.closeButton);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    for (QPushButton* button : {select_, close_}) {
        // Neither button becomes the default, so Return does not press one by itself; Return on
        // the list being picked from is handled in eventFilter instead.
        button->setAutoDefault(false);
        button->setMinimumWidth(ui::twipsToPixels(1500));
        buttons_->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(documentFrame_, 1);
    layout->addWidget(lineFrame_, 1);
    layout->addLayout(buttons_);

    // The filter recolours a list as it gains or loses focus and turns Return or Enter into
    // Select.
    for (QTableView* list : {documentList_, lineList_})
        list->installEventFilter(this);
    connect(select_, &QPushButton::clicked, this, &TwoListPicker::select);
    connect(close_, &QPushButton::clicked, this, &TwoListPicker::reject);
    // Every change of current document recolours the list and reloads the lines; reloadDocuments
    // blocks this signal while it sets the first row.
    connect(documentList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] {
                shell::SetGridFocusColors(*documentList_, true);
                reloadLines();
            });
    // A double-click selects only on the list being picked from; on the other list it merely moves
    // the current row.
    connect(documentList_, &QTableView::doubleClicked, this, [this] {
        if (!pickingLines())
            select();
    });
    connect(lineList_, &QTableView::doubleClicked, this, [this] {
        if (pickingLines())
            select();
    });
}

// A zero width hides the column and a positive one is raised to kNarrowestTwips at least. A
// negative width shows the column at the width it already has. Columns past the end of widthsTwips
// are left as they are.
void TwoListPicker::arrange(QTableView& list, const QString& format, const QList<int>& widthsTwips) {
    if (auto* model = qobject_cast<shell::RecordsetModel*>(list.model()))
        model->setFormat(format);
    for (int column = 0; column < widthsTwips.size(); ++column) {
        const int twips = widthsTwips.at(column);
        list.setColumnHidden(column, twips == 0);
        // A narrow window still shows a number whole.
        if (twips > 0)
            list.setColumnWidth(column, ui::twipsToPixels(std::max(twips, kNarrowestTwips)));
    }
}

// Integer division of the viewport width in twips: 7200 twips across in 5 parts gives 1440 each.
int TwoListPicker::widthShare(const QTableView& list, int parts) {
    return ui::pixelsToTwips(list.viewport()->width()) / parts;
}

void TwoListPicker::addBesideButtons(QWidget* widget) {
    // Index 0 is before the stretch added in the constructor, so the widget sits at the far left
    // of the button row.
    buttons_->insertWidget(0, widget);
    // Tab meets it after the lists, left of those added before it, as it stands on the screen.
    QWidget::setTabOrder(lineList_, widget);
}

QVariant TwoListPicker::documentValue(int row, int column) const {
    // Rows are bounds-checked here, so the -1 an empty list yields gives a null QVariant instead
    // of reaching the recordset.
    return row < 0 || row >= documentCount() ? QVariant() : documents_->recordset().valueAt(row, column);
}

QVariant TwoListPicker::lineValue(int row, int column) const {
    return row < 0 || row >= lineCount() ? QVariant() : lines_->recordset().valueAt(row, column);
}

int TwoListPicker::documentCount() const { return documents_->rowCount(); }
int TwoListPicker::lineCount() const { return lines_->rowCount(); }
int TwoListPicker::currentDocumentRow() const { return rowOf(*documentList_); }

void TwoListPicker::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show, one coming from the window system such as a restore, keeps the lists as
    // they were; only a show the program asks for reloads.
    if (!event->spontaneous())
        open();
}

void TwoListPicker::open() {
    // Outputs are reset before the load, so a showing closed by Escape starts from cleared
    // outputs. In lines mode the document frame is disabled and the line list takes focus.
    resetOutputs();
    reloadDocuments();
    const bool lines = pickingLines();
    setCaptionColour(*documentFrame_, !lines);
    setCaptionColour(*lineFrame_, lines);
    select_->setText(selectCaption());
    documentFrame_->setEnabled(!lines);
    (lines ? lineList_ : documentList_)->setFocus();
}

void TwoListPicker::reloadDocuments() {
    // Clearing first means a throwing loadDocuments leaves an empty, disabled list instead of the
    // previous rows; reloadLines still runs then, with row -1.
    documents_->clear();
    shell::RunReportingErrors([this] { documents_->setRecordset(loadDocuments()); }, this);
    documentList_->setEnabled(documentCount() > 0);
    if (documentCount() > 0) {
        arrangeDocumentColumns();
        // The lines follow once, below, not from the signal too.
        const QSignalBlocker quiet(documentList_->selectionModel());
        documentList_->setCurrentIndex(documents_->index(0, 0));
        shell::SetGridFocusColors(*documentList_, true);
    }
    reloadLines();
}

void TwoListPicker::reloadLines() {
    lines_->clear();
    // The row is -1 when no document is listed, and loadLines receives it as is; frmInvoiceList
    // answers it with an empty recordset.
    const int row = currentDocumentRow();
    shell::RunReportingErrors([this, row] { lines_->setRecordset(loadLines(row)); }, this);
    lineList_->setEnabled(lineCount() > 0);
    if (lineCount() > 0) {
        arrangeLineColumns();
        // The lines open on the row of openOnItem_ when one matches, else the first. Focus colours
        // follow whether the line list already has focus.
        lineList_->setCurrentIndex(lines_->index(openingLine(), 0));
        shell::SetGridFocusColors(*lineList_, lineList_->hasFocus());
    }
    updateSelectable();
}

int TwoListPicker::openingLine() const {
    // Trimmed codes are compared exactly and the first matching row wins; an empty code skips the
    // search.
    if (!openOnItem_.isEmpty())
        for (int row = 0; row < lineCount(); ++row)
            if (db::field::text(lineValue(row, lineItemColumn())).trimmed() == openOnItem_)
                return row;
    return 0;
}

void TwoListPicker::updateSelectable() {
    // In lines mode Select needs a line. In documents mode it needs a document and, where
    // documentNeedsLines says so, at least one line of it.
    const bool selectable = pickingLines()
                                ? lineCount() > 0
                                : documentCount() > 0 && (!documentNeedsLines() || lineCount() > 0);
    select_->setEnabled(selectable);
}

void TwoListPicker::select() {
    // Enter and double-clicks also come through here, so a disabled button, an empty list for
    // instance, stops them too.
    if (!select_->isEnabled())
        return;
    takeSelection(currentDocumentRow(), rowOf(*lineList_));
    accept();
}

void TwoListPicker::done(int result) {
    // select() has already called takeSelection before accepting. A rejection by Close, Escape or
    // the window's close box records no selection.
    if (result == QDialog::Rejected)
        takeNoSelection();
    QDialog::done(result);
    clearInputs();
    openOnItem_.clear();
}

bool TwoListPicker::eventFilter(QObject* watched, QEvent* event) {
    auto* list = qobject_cast<QTableView*>(watched);
    // Focus changes only recolour. Only Return or Enter on the list being picked from is consumed:
    // the line list in lines mode, the document list otherwise.
    if (list && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        shell::SetGridFocusColors(*list, event->type() == QEvent::FocusIn);
    if (list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool pickedFrom = (list == lineList_) == pickingLines();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && pickedFrom) {
            select();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TwoListPicker::setCaptionColour(QGroupBox& frame, bool pickedFrom) {
    QPalette palette = frame.palette();
    // The frame picked from gets a red caption; the other takes the palette's highlight colour.
    palette.setColor(QPalette::WindowText,
                     pickedFrom ? QColor(0xFF, 0, 0) : palette.color(QPalette::Highlight));
    frame.setPalette(palette);
}

}  // namespace receiving
