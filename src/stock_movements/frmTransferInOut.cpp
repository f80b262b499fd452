// The transfer entry window: its layout, its controls' wiring and keys, and its opening from the
// register.
#include "stock_movements/frmTransferInOut.h"

#include "platform/signon/NamedWidget.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"
#include "shell/ErrorHandling.h"
#include "shell/entry/BoxKeys.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/picklists/DataCombo.h"
#include "stock_movements/TransferLinesModel.h"
#include "stock_movements/frmIssuanceList.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace stock_movements {

using signon::named;

namespace {

// Base window title; the constructor sets it.
const QString kCaption = QStringLiteral("Stock Transfer In/Out");
// Maximum length of the document number box.
constexpr int kDocumentNumberLength = 10;

// Creates a named line edit. locked makes it read-only, for boxes that only show values.
QLineEdit* textBox(QWidget* parent, const char* name, bool locked = false) {
    auto* box = named(new QLineEdit(parent), name);
    box->setReadOnly(locked);
    return box;
}


// Plain caption label; the text is taken as Latin-1.
QLabel* label(QWidget* parent, const char* text) { return new QLabel(QString::fromLatin1(text), parent); }

}  // namespace

// The layout is installed first, because each build step appends to layout() through a cast to
// QVBoxLayout. buildLines creates cmdExit, which installEntryConventions needs. connectControls
// runs last, once every widget it wires exists.
frmTransferInOut::frmTransferInOut(QWidget* parent)
    : QDialog(parent), lines_(new TransferLinesModel(this)), issuancePicker_(std::make_unique<frmIssuanceList>(this)) {
    setObjectName(QStringLiteral("frmTransferInOut"));
    setWindowTitle(kCaption);
    new QVBoxLayout(this);
    buildHeader();
    buildItemEntry();
    buildLines();
    // The size is given in twips and converted to pixels, as the other fixed widths are.
    resize(ui::twipsToPixels(13200), ui::twipsToPixels(9600));
    shell::installEntryConventions(this, cmdExit);
    connectControls();
}

// Defined here, where frmIssuanceList.h is included, so the unique_ptr can destroy the picker.
frmTransferInOut::~frmTransferInOut() = default;

void frmTransferInOut::buildHeader() {
    txtDocNum = textBox(this, "txtDocNum");
    txtDocNum->setMaxLength(kDocumentNumberLength);
    txtDocNum->setFixedWidth(ui::twipsToPixels(1800));
    cmdDoc = shell::newLookupButton(this, "cmdDoc");
    txtTransDate = shell::newDateTimeBox(this, "txtTransDate");
    cboLocation = named(new shell::DataCombo(this), "cboLocation");
    cboTargetLocation = named(new shell::DataCombo(this), "cboTargetLocation");
    for (shell::DataCombo* list : {cboLocation, cboTargetLocation})
        list->setMinimumWidth(ui::twipsToPixels(3600));
    lblMarkupCaption = named(new QLabel(QStringLiteral("Mark-Up Rate:"), this), "lblMarkupCaption");
    lblMarkup = named(new QLabel(this), "lblMarkup");
    // Only the caption is hidden; lblMarkup stays in the layout but has no text here.
    lblMarkupCaption->hide();

    // Two rows: number and date, then source and target locations. The markup pair sits in row 2,
    // column 3. Columns 1 and 3 take the extra width.
    auto* header = new QGridLayout;
    header->addWidget(label(this, "Document No."), 0, 0);
    auto* number = new QHBoxLayout;
    number->addWidget(txtDocNum);
    number->addWidget(cmdDoc);
    number->addStretch();
    header->addLayout(number, 0, 1);
    header->addWidget(label(this, "Transaction Date"), 0, 2);
    header->addWidget(txtTransDate, 0, 3);
    header->addWidget(label(this, "Source Location"), 1, 0);
    header->addWidget(cboLocation, 1, 1);
    header->addWidget(label(this, "Target Location"), 1, 2);
    header->addWidget(cboTargetLocation, 1, 3);
    auto* markup = new QHBoxLayout;
    markup->addWidget(lblMarkupCaption);
    markup->addWidget(lblMarkup);
    markup->addStretch();
    header->addLayout(markup, 2, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(header);
}

void frmTransferInOut::buildItemEntry() {
    fraItem = named(new QGroupBox(QStringLiteral("Item Entry"), this), "fraItem");
    txtProdCode = textBox(fraItem, "txtProdCode");
    txtProdCode->setFixedWidth(ui::twipsToPixels(1500));
    cmdCode = shell::newLookupButton(fraItem, "cmdCode");
    txtProdName = textBox(fraItem, "txtProdName", true);
    txtWithdraw = textBox(fraItem, "txtWithdraw");
    txtUnitCost = textBox(fraItem, "txtUnitCost", true);
    txtTotalCost = textBox(fraItem, "txtTotalCost", true);
    // The three figures are right-aligned with a shared width.
    for (QLineEdit* number : {txtWithdraw, txtUnitCost, txtTotalCost}) {
        number->setAlignment(Qt::AlignRight);
        number->setFixedWidth(ui::twipsToPixels(1500));
    }
    // The total is computed, so it is kept out of the tab order.
    txtTotalCost->setFocusPolicy(Qt::NoFocus);
    auto* retail = named(new QGroupBox(QStringLiteral("For Retail?"), fraItem), "fraRetail");
    // Index 0 is Yes, and it starts checked.
    optConsumed = {named(new QRadioButton(QStringLiteral("Yes"), retail), "optConsumed0"),
                   named(new QRadioButton(QStringLiteral("No"), retail), "optConsumed1")};
    optConsumed[0]->setChecked(true);
    auto* retailLayout = new QHBoxLayout(retail);
    retailLayout->addWidget(optConsumed[0]);
    retailLayout->addWidget(optConsumed[1]);
    chkAdS = named(new QCheckBox(QStringLiteral("ADS Stock"), fraItem), "chkAdS");
    lblADSStock = named(new QLabel(fraItem), "lblADSStock");
    lblADSStock->setToolTip(QStringLiteral("Quantity in Stock Card"));
    dtExpDate = named(new ui::DateBox(fraItem), "dtExpDate");
    dtExpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtExpDate->setCalendarPopup(true);
    chkTransfer = named(new QCheckBox(QStringLiteral("Transfer into Code"), fraItem), "chkTransfer");
    lblQty = named(new QLabel(fraItem), "lblQty");
    lblStockQty = named(new QLabel(fraItem), "lblStockQty");
    lblStockQty->setToolTip(QStringLiteral("Quantity in Stock Card"));
    lblStockQty->setFrameShape(QFrame::StyledPanel);
    lblStockQty->setMinimumWidth(ui::twipsToPixels(1000));
    cmdOK = shell::newButton(fraItem, QStringLiteral("&Ok"), "cmdOK");
    txtOnHand = textBox(fraItem, "txtOnHand", true);
    txtListCost = textBox(fraItem, "txtListCost", true);
    txtPacking = textBox(fraItem, "txtPacking", true);
    txtAverageCost = textBox(fraItem, "txtAverageCost", true);
    for (QLineEdit* fact : {txtOnHand, txtListCost, txtPacking, txtAverageCost}) {
        fact->setAlignment(Qt::AlignRight);
        fact->setFocusPolicy(Qt::NoFocus);
    }
    // These controls stay created and wired (chkTransfer still drives showPieces) but are not
    // shown.
    for (QWidget* hidden : {static_cast<QWidget*>(chkAdS), static_cast<QWidget*>(lblADSStock),
                            static_cast<QWidget*>(chkTransfer), static_cast<QWidget*>(lblQty)})
        hidden->hide();

    // The rows are: code and name; quantity, cost and total; expiry and stock card; the conversion
    // box with OK; then the item's facts. The retail group spans rows 1 and 2 in columns 6 and 7.
    auto* grid = new QGridLayout(fraItem);
    grid->addWidget(label(fraItem, "Code"), 0, 0);
    auto* code = new QHBoxLayout;
    code->addWidget(txtProdCode);
    code->addWidget(cmdCode);
    grid->addLayout(code, 0, 1);
    grid->addWidget(label(fraItem, "Name/Desc"), 0, 2);
    grid->addWidget(txtProdName, 0, 3, 1, 5);
    grid->addWidget(label(fraItem, "Quantity"), 1, 0);
    grid->addWidget(txtWithdraw, 1, 1);
    grid->addWidget(label(fraItem, "Unit Cost"), 1, 2);
    grid->addWidget(txtUnitCost, 1, 3);
    grid->addWidget(label(fraItem, "Total Cost"), 1, 4);
    grid->addWidget(txtTotalCost, 1, 5);
    grid->addWidget(retail, 1, 6, 2, 2);
    auto* ads = new QHBoxLayout;
    ads->addWidget(chkAdS);
    ads->addWidget(lblADSStock);
    ads->addStretch();
    grid->addLayout(ads, 2, 1);
    grid->addWidget(label(fraItem, "Exp. Date"), 2, 2);
    grid->addWidget(dtExpDate, 2, 3);
    grid->addWidget(label(fraItem, "Stock Card"), 2, 4);
    grid->addWidget(lblStockQty, 2, 5);
    auto* conversion = new QHBoxLayout;
    conversion->addWidget(chkTransfer);
    conversion->addWidget(lblQty);
    conversion->addStretch();
    grid->addLayout(conversion, 3, 1, 1, 5);
    grid->addWidget(cmdOK, 3, 6, 1, 2);
    grid->addWidget(label(fraItem, "Current Stock"), 4, 0);
    grid->addWidget(txtOnHand, 4, 1);
    grid->addWidget(label(fraItem, "List Cost"), 4, 2);
    grid->addWidget(txtListCost, 4, 3);
    grid->addWidget(label(fraItem, "Packing"), 4, 4);
    grid->addWidget(txtPacking, 4, 5);
    grid->addWidget(label(fraItem, "Average Cost"), 4, 6);
    grid->addWidget(txtAverageCost, 4, 7);
    grid->setColumnStretch(3, 1);
    static_cast<QVBoxLayout*>(layout())->addWidget(fraItem);
}

void frmTransferInOut::buildLines() {
    grdDetails = named(new QTableView(this), "grdDetails");
    grdDetails->setModel(lines_);
    grdDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDetails->verticalHeader()->hide();
    grdDetails->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Widths are in twips, one for each of the model's columns. The array must have at least
    // TransferLinesModel::ColumnCount entries, because the loop indexes it by column. A width of 0
    // hides the column, as with the seventh and eighth.
    const int widths[] = {800, 5000, 1000, 1000, 1000, 700, 0, 0, 700};
    // At least as wide as the heading needs in this font.
    const QFontMetrics metrics(grdDetails->horizontalHeader()->font());
    for (int column = 0; column < TransferLinesModel::ColumnCount; ++column) {
        // The heading's pixel width plus 12 pixels of padding. For example, a 5000-twip column
        // stays at its converted width unless its heading needs more.
        const int heading = metrics.horizontalAdvance(lines_->headerData(column, Qt::Horizontal).toString()) + 12;
        grdDetails->setColumnWidth(column, qMax(ui::twipsToPixels(widths[column]), heading));
        grdDetails->setColumnHidden(column, widths[column] == 0);
    }
    // Enter on the grid shows its line for editing.
    ui::EnterAsTab::keepEnter(grdDetails);

    txtLineCounter = textBox(this, "txtLineCounter", true);
    txtTotalCounter = textBox(this, "txtTotalCounter", true);
    txtLineCounter->setFixedWidth(ui::twipsToPixels(1200));
    txtTotalCounter->setFixedWidth(ui::twipsToPixels(2000));
    // Both counters only show values, so they are right-aligned and take no focus.
    for (QLineEdit* counter : {txtLineCounter, txtTotalCounter}) {
        counter->setAlignment(Qt::AlignRight);
        counter->setFocusPolicy(Qt::NoFocus);
    }
    fraButton1 = named(new QGroupBox(this), "fraButton1");
    cmdAdd = shell::newButton(fraButton1, QStringLiteral("&Add"), "cmdAdd");
    cmdDelete = shell::newButton(fraButton1, QStringLiteral("&Delete"), "cmdDelete");
    auto* lineButtons = new QHBoxLayout(fraButton1);
    // Narrow margins keep Add and Delete tight inside their frame.
    lineButtons->setContentsMargins(4, 2, 4, 2);
    lineButtons->addWidget(cmdAdd);
    lineButtons->addWidget(cmdDelete);
    cmdSave = shell::newButton(this, QStringLiteral("&Save"), "cmdSave");
    cmdExit = shell::newButton(this, QStringLiteral("E&xit"), "cmdExit");

    auto* footer = new QHBoxLayout;
    footer->addWidget(label(this, "Line:"));
    footer->addWidget(txtLineCounter);
    footer->addWidget(fraButton1);
    footer->addStretch();
    footer->addWidget(label(this, "Grand Total:"));
    footer->addWidget(txtTotalCounter);
    footer->addSpacing(ui::twipsToPixels(600));
    footer->addWidget(cmdSave);
    footer->addWidget(cmdExit);
    auto* main = static_cast<QVBoxLayout*>(layout());
    // Stretch factor 1 gives the grid all the spare height.
    main->addWidget(grdDetails, 1);
    main->addLayout(footer);
}

// Every handler runs through here, so its errors are reported against this window instead of
// escaping the event loop.
void frmTransferInOut::handle(const std::function<void()>& handler) { shell::RunReportingErrors(handler, this); }

void frmTransferInOut::connectControls() {
    // Wraps a member slot so that each signal runs it inside handle.
    const auto on = [this](auto* sender, auto signal, void (frmTransferInOut::*handler)()) {
        connect(sender, signal, this, [this, handler] { handle([this, handler] { (this->*handler)(); }); });
    };
    // Turns a bool validator into a callable. If the validator throws, ok stays false, so the
    // leave is refused.
    const auto check = [this](bool (frmTransferInOut::*validation)()) {
        return [this, validation] {
            bool ok = false;
            handle([&] { ok = (this->*validation)(); });
            return ok;
        };
    };
    // The location lists take their checks through setValidation; the text boxes below use the
    // leave hook.
    cboLocation->setValidation(check(&frmTransferInOut::cboLocation_Validate));
    cboTargetLocation->setValidation(check(&frmTransferInOut::cboTargetLocation_Validate));
    shell::ValidateOnLeave(*txtDocNum, check(&frmTransferInOut::txtDocNum_Validate));
    shell::ValidateOnLeave(*txtProdCode, check(&frmTransferInOut::txtProdCode_Validate));
    shell::ValidateOnLeave(*txtWithdraw, check(&frmTransferInOut::txtWithdraw_Validate));
    shell::SkipValidationFor(*cmdExit);
    for (QLineEdit* box : {txtDocNum, txtProdCode, txtWithdraw})
        shell::SelectAllOnEntry(*box);
    // A key in the document or code box opens its lookup button's picker.
    shell::PickOnKey(*txtDocNum, *cmdDoc);
    shell::PickOnKey(*txtProdCode, *cmdCode);

    on(cmdOK, &QPushButton::clicked, &frmTransferInOut::cmdOK_Click);
    on(cmdAdd, &QPushButton::clicked, &frmTransferInOut::cmdAdd_Click);
    on(cmdDelete, &QPushButton::clicked, &frmTransferInOut::cmdDelete_Click);
    on(cmdDoc, &QPushButton::clicked, &frmTransferInOut::cmdDoc_Click);
    on(cmdCode, &QPushButton::clicked, &frmTransferInOut::cmdCode_Click);
    on(cmdSave, &QPushButton::clicked, &frmTransferInOut::cmdSave_Click);
    on(cmdExit, &QPushButton::clicked, &frmTransferInOut::cmdExit_Click);
    // The pieces display follows both the quantity and the conversion box.
    on(txtWithdraw, &QLineEdit::textChanged, &frmTransferInOut::showPieces);
    on(chkTransfer, &QCheckBox::toggled, &frmTransferInOut::showPieces);
    // Any edit of code, quantity or cost enables OK again; it is disabled elsewhere once a line is
    // committed.
    for (QLineEdit* box : {txtProdCode, txtWithdraw, txtUnitCost})
        connect(box, &QLineEdit::textChanged, cmdOK, [this] { cmdOK->setEnabled(true); });
    // Moving in the grid shows that line in the entry boxes and updates the line counter.
    connect(grdDetails->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        handle([this] {
            ShowGridLine();
            ShowLineCount();
        });
    });
    // A double click also shows the line, and moves to the code box for editing.
    connect(grdDetails, &QTableView::doubleClicked, this, [this] {
        handle([this] {
            ShowGridLine();
            txtProdCode->setFocus();
            ShowLineCount();
        });
    });
    grdDetails->installEventFilter(this);
    dtExpDate->installEventFilter(this);
}

// Only key presses are handled; every other event goes to QDialog. Returning true swallows the
// key.
bool frmTransferInOut::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in the expiry box jumps to OK instead of moving to the next box.
    if (watched == dtExpDate && enter) {
        cmdOK->setFocus();
        return true;
    }
    // Enter on the grid acts like a double click.
    if (watched == grdDetails && enter) {
        handle([this] {
            ShowGridLine();
            txtProdCode->setFocus();
            ShowLineCount();
        });
        return true;
    }
    // A "." typed on the grid deletes the current line.
    if (watched == grdDetails && key->text() == QLatin1String(".")) {
        handle([this] { cmdDelete_Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The window lives on the stack for one modal session. It is shown only when Load succeeds, so a
// failed load never appears.
void showTransferEntry(const QString& requestNumber, const database::DocumentKey& document) {
    frmTransferInOut window;
    window.setRequestNumber(requestNumber);
    window.setDocument(document);
    if (window.Load())
        ui::showModal(&window);
}

}  // namespace stock_movements
