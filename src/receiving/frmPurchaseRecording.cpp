/*
 * Builds the "Receiving Stock Entry" dialog out of a transaction type row, a header group, an item
 * entry group, a read-only figures group, a grid of lines over ReceivingLinesModel, and buttons.
 * Then wire connects on-leave checks, picks, keys and buttons to handlers, and a final Tab chain
 * is set. The build steps must run in order, because buildTypeArea creates every Label1 entry that
 * later steps and the constructor's layout place. showReceivingEntry is the entry point: it sets
 * the document, picks posting mode, loads, shows the dialog modally and returns the saved record
 * number.
 */
#include "receiving/frmPurchaseRecording.h"

#include "platform/signon/NamedWidget.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/Twips.h"
#include "receiving/EntryMessage.h"
#include "receiving/ReceivingLinesModel.h"
#include "receiving/frmInvoiceList.h"
#include "receiving/frmListPO.h"
#include "session/Session.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/entry/BoxKeys.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace receiving {

namespace {

using signon::named;
using Model = ReceivingLinesModel;

const QString kCaption = QStringLiteral("Receiving Stock Entry");

// A maxLength of 0 leaves Qt's default limit. A width of 0 or less sets no minimum, and any other
// width is converted from twips.
QLineEdit* box(QWidget* parent, const char* name, int maxLength = 0, int widthTwips = 1200) {
    auto* b = named(new QLineEdit(parent), name);
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    if (widthTwips > 0)
        b->setMinimumWidth(ui::twipsToPixels(widthTwips));
    return b;
}

// A box the program fills: read only, skipped by Tab.
QLineEdit* shownBox(QWidget* parent, const char* name, int widthTwips = 1200) {
    QLineEdit* b = box(parent, name, 0, widthTwips);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Pick buttons take no focus, so Tab skips them. wire lets each of them be asked for from its box
// through PickOnKey instead.
QToolButton* pickButton(QWidget* parent, const char* name) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}


// Zero margins keep a nested row aligned with the grid cells around it. With stretch, the widgets
// pack to the left.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretch = false) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        line->addWidget(w);
    if (stretch)
        line->addStretch();
    return line;
}

}  // namespace

// The two pickers and the lines model are children of the dialog, so they are deleted with it.
frmPurchaseRecording::frmPurchaseRecording(QWidget* parent)
    : QDialog(parent),
      lines_(new ReceivingLinesModel(this)),
      orderPicker_(new frmListPO(this)),
      invoicePicker_(new frmInvoiceList(this)) {
    setObjectName(QStringLiteral("frmPurchaseRecording"));
    setWindowTitle(kCaption);
    buildTypeArea();
    buildHeader();
    buildItemEntry();
    buildItemFigures();
    buildGridAndButtons();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row({new QLabel(QStringLiteral("Transaction Type")), cboTransType, fraCaption, chkManual}, true));
    layout->addWidget(fraTrans);
    // Stretch factor 1 gives the lines grid all the spare height when the window grows.
    layout->addWidget(grdDetails, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(fraItem, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Frame5);
    side->addWidget(fraButton1);
    side->addLayout(row({fraButton2, cmdExit}));
    auto* counters = new QGridLayout;
    // The counter labels come from Label1, slots 21 "Line:" and 22 "Grand Total:", which
    // buildTypeArea created.
    counters->addWidget(Label1[21], 0, 0);
    counters->addWidget(txtLineCounter, 0, 1);
    counters->addWidget(Label1[22], 1, 0);
    counters->addWidget(txtTotalCounter, 1, 1);
    side->addLayout(counters);
    side->addStretch();
    lower->addLayout(side);
    layout->addLayout(lower);

    wire();
    setTabOrder();
    shell::installEntryConventions(this, cmdExit);
    resize(ui::twipsToPixels(15300), ui::twipsToPixels(10400));
}

frmPurchaseRecording::~frmPurchaseRecording() = default;

// A record number above 0 opens an existing document in posting mode, and 0 opens a new entry. If
// Load fails, the window is never shown and 0 is returned. 0 is also returned unless the dialog
// ends Accepted.
qint64 showReceivingEntry(const database::DocumentKey& document) {
    frmPurchaseRecording window;
    window.setDocument(document);
    window.setForPosting(document.recordNumber > 0);
    if (!window.Load())
        return 0;
    ui::showModal(&window);
    return window.result() == QDialog::Accepted ? window.RecordNumber() : 0;
}

// ---- Building ----

namespace {
// The labels of the window, red where the field must be filled.
const std::pair<int, const char*> kLabels[] = {
    {0, "Supplier"},       {1, "Invoice #"},      {2, "Date Received"},       {3, "On Order"},
    {4, "Current Stock"},  {5, "Average Cost"},   {6, "Location"},            {7, "LOT No."},
    {8, "Back Order"},     {9, "Quantity"},       {10, "Net Cost"},           {11, "Code"},
    {12, "Deal"},          {13, "Packing"},       {14, "List Cost"},          {15, "List Cost"},
    {16, "Packing"},       {17, "Total Cost"},    {18, "Discount"},           {19, "Expiry Date"},
    {20, "P.O. # (F3)"},   {21, "Line:"},         {22, "Grand Total:"},       {23, "R.I.V. #"},
    {24, "VAT"},           {25, "Qty. Ordered"},  {26, "Remarks"},            {27, "Pending"},
    {28, "Delivery # (if any)"}, {29, "Requisitioner"}, {30, "Posted"},       {31, "Delivery Date"}};
// The red labels are Location, Supplier, P.O. #, Invoice #, Date Received, Code, List Cost (14),
// Quantity, Packing (13), Expiry Date and LOT No. The second List Cost (15) and Packing (16),
// shown in the figures frame, stay black.
const int kRedLabels[] = {6, 0, 20, 1, 2, 11, 14, 9, 13, 19, 7};
}  // namespace

void frmPurchaseRecording::buildTypeArea() {
    // kLabels lists each index from 0 to 31 once, so every one of those Label1 slots exists before
    // any layout reads it.
    for (const auto& [index, text] : kLabels) {
        Label1[std::size_t(index)] = new QLabel(QString::fromLatin1(text), this);
        Label1[std::size_t(index)]->setObjectName(QStringLiteral("Label1_%1").arg(index));
    }
    for (const int index : kRedLabels) {
        // Only the text colour of the label's own palette copy changes, so other labels keep the
        // default.
        QPalette palette = Label1[std::size_t(index)]->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        Label1[std::size_t(index)]->setPalette(palette);
    }

    cboTransType = named(new shell::DataCombo(this), "cboTransType");
    cboTransType->setEditable(false);
    cboTransType->setMinimumWidth(ui::twipsToPixels(3000));
    fraCaption = named(new QFrame(this), "fraCaption");
    fraCaption->setFrameShape(QFrame::StyledPanel);
    Label2 = named(new QLabel(QStringLiteral("Please click the button to confirm the type of transaction you want to make."),
                              fraCaption),
                   "Label2");
    cmdConfirm = named(new QToolButton(fraCaption), "cmdConfirm");
    cmdConfirm->setText(QStringLiteral("&Confirm"));
    cmdConfirm->setAutoRaise(true);
    auto* panel = new QHBoxLayout(fraCaption);
    panel->setContentsMargins(6, 2, 6, 2);
    panel->addWidget(Label2);
    panel->addWidget(cmdConfirm);
    chkManual = named(new QCheckBox(QStringLiteral("<&Manual Receiving>"), this), "chkManual");
}

void frmPurchaseRecording::buildHeader() {
    fraTrans = named(new QGroupBox(QStringLiteral("Transaction Information"), this), "fraTrans");
    QWidget* f = fraTrans;
    cboLocation = named(new shell::DataCombo(f), "cboLocation");
    cboLocation->setMinimumWidth(ui::twipsToPixels(3600));
    txtSupplierCode = box(f, "txtSupplierCode", 10, 1000);
    cmdSearch = pickButton(f, "cmdSearch");
    // Where the supplier's code box is locked its pick is the only way in: Tab stops on it.
    cmdSearch->setFocusPolicy(Qt::TabFocus);
    // The name is only filled from the supplier lookup, never typed.
    txtSupplierName = shownBox(f, "txtSupplierName", 3600);
    txtPONumber = box(f, "txtPONumber", 20, 1800);
    cmdPO = pickButton(f, "cmdPO");
    dpPO = shell::newDateTimeBox(f, "dpPO");
    txtDocNum = box(f, "txtDocNum", 20, 1800);
    cmdInvoice = pickButton(f, "cmdInvoice");
    dpInvoice = shell::newDateTimeBox(f, "dpInvoice");
    txtTransDate = shell::newDateTimeBox(f, "txtTransDate");
    txtRIV = box(f, "txtRIV", 10, 1400);
    dpRIV = shell::newDateTimeBox(f, "dpRIV");
    txtReq = box(f, "txtReq", 10, 1200);
    cmdReq = pickButton(f, "cmdReq");
    lblReq = named(new QLabel(f), "lblReq");
    lblReq->setMinimumWidth(ui::twipsToPixels(3000));
    txtRemarks = box(f, "txtRemarks", 50, 4500);
    txtDeliveryNum = box(f, "txtDeliveryNum", 20, 1800);
    dtpDeliveryDate = named(new ui::DateBox(f), "dtpDeliveryDate");
    dtpDeliveryDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpDeliveryDate->setCalendarPopup(true);

    auto* grid = new QGridLayout(fraTrans);
    // Each call puts a label in column c and its controls in column c+1. The header therefore has
    // two label/field pairs per row, with columns 1 and 3 taking the extra width.
    const auto line = [&](int r, int c, int label, std::initializer_list<QWidget*> controls) {
        grid->addWidget(Label1[std::size_t(label)], r, c);
        grid->addLayout(row(controls, true), r, c + 1);
    };
    line(0, 0, 6, {cboLocation});
    line(1, 0, 0, {txtSupplierCode, cmdSearch, txtSupplierName});
    line(2, 0, 20, {txtPONumber, cmdPO, dpPO});
    line(3, 0, 1, {txtDocNum, cmdInvoice, dpInvoice});
    line(4, 0, 2, {txtTransDate});
    line(0, 2, 23, {txtRIV, dpRIV});
    line(1, 2, 29, {txtReq, cmdReq, lblReq});
    line(2, 2, 26, {txtRemarks});
    line(3, 2, 28, {txtDeliveryNum});
    line(4, 2, 31, {dtpDeliveryDate});
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void frmPurchaseRecording::buildItemEntry() {
    fraItem = named(new QGroupBox(QStringLiteral("Purchased Item Entry"), this), "fraItem");
    QWidget* f = fraItem;
    txtProdCode = box(f, "txtProdCode", 20, 1400);
    // The item code cannot be typed and its pick starts disabled, so an item comes in only once
    // the pick is enabled.
    txtProdCode->setReadOnly(true);
    cmdCode = pickButton(f, "cmdCode");
    cmdCode->setEnabled(false);
    txtProdName = shownBox(f, "txtProdName", 5000);
    txtUnitCost = box(f, "txtUnitCost", 0, 1300);
    txtWithdraw = box(f, "txtWithdraw", 0, 1200);
    txtNewPacking = box(f, "txtNewPacking", 0, 900);
    txtExpiration = box(f, "txtExpiration", 0, 1300);
    // The mask allows digits only, in two, two and four groups separated by slashes.
    txtExpiration->setInputMask(QStringLiteral("99/99/9999"));
    txtLotNumber = box(f, "txtLotNumber", 30, 1300);
    txtBackOrder = box(f, "txtBackOrder", 0, 1000);
    txtBackOrder->setReadOnly(true);
    txtDiscount = box(f, "txtDiscount", 0, 800);
    txtVAT = box(f, "txtVAT", 0, 800);
    txtDeal1 = box(f, "txtDeal1", 0, 700);
    txtDeal2 = box(f, "txtDeal2", 0, 700);
    // Only Deal slots 0, 1 and 6 are filled here: "%" after discount, "%" after VAT, and "/"
    // between the two deal boxes.
    const std::pair<int, const char*> deals[] = {{0, "%"}, {1, "%"}, {6, "/"}};
    for (const auto& [index, text] : deals) {
        Deal[std::size_t(index)] = new QLabel(QString::fromLatin1(text), f);
        Deal[std::size_t(index)]->setObjectName(QStringLiteral("Deal_%1").arg(index));
    }
    txtTotalCost = box(f, "txtTotalCost", 0, 1500);
    txtNetCost = box(f, "txtNetCost", 0, 1500);
    txtNetCost->setEnabled(false);
    lblQtyOrdered = named(new QLabel(f), "lblQtyOrdered");
    lblQtyPending = named(new QLabel(f), "lblQtyPending");
    lblStockQty = named(new QLabel(f), "lblStockQty");
    for (QLabel* l : {lblQtyOrdered, lblQtyPending, lblStockQty}) {
        l->setMinimumWidth(ui::twipsToPixels(800));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    chkVatInclusive = named(new QCheckBox(QStringLiteral("Vat Inclusive"), f), "chkVatInclusive");
    chkTransfer = named(new QCheckBox(QStringLiteral("Transfer into Code"), f), "chkTransfer");
    chkAdS = named(new QCheckBox(QStringLiteral("ADS Stock"), f), "chkAdS");
    lblADSStock = named(new QLabel(f), "lblADSStock");
    chkDonation = named(new QCheckBox(QStringLiteral("Donation"), f), "chkDonation");
    chkFree = named(new QCheckBox(QStringLiteral("Free Goods"), f), "chkFree");
    Frame3 = named(new QGroupBox(f), "Frame3");
    chkRegular = named(new QCheckBox(QStringLiteral("Regular"), Frame3), "chkRegular");
    (new QHBoxLayout(Frame3))->addWidget(chkRegular);
    txtPO = box(f, "txtPO");
    lblSequenceNumber = named(new QLabel(QStringLiteral("0"), f), "lblSequenceNumber");
    // These widgets are still created and placed, so their state can be set and read while they
    // are not shown.
    for (QWidget* hidden : {static_cast<QWidget*>(chkTransfer), static_cast<QWidget*>(chkAdS),
                            static_cast<QWidget*>(lblADSStock), static_cast<QWidget*>(chkDonation),
                            static_cast<QWidget*>(chkFree), static_cast<QWidget*>(Frame3),
                            static_cast<QWidget*>(txtPO), static_cast<QWidget*>(lblSequenceNumber)})
        hidden->setVisible(false);
    Frame3->setEnabled(false);
    cmdOK = named(new QPushButton(QStringLiteral("&Update List"), f), "cmdOK");
    cmdOK->setAutoDefault(false);

    auto* grid = new QGridLayout(fraItem);
    grid->addWidget(Label1[11], 0, 0);
    grid->addLayout(row({txtProdCode, cmdCode, txtProdName}), 0, 1, 1, 9);
    // Item rows hold up to five label/field pairs across grid columns 0 to 9.
    const auto pair = [grid](int r, int c, QLabel* label, QLayout* controls) {
        grid->addWidget(label, r, c);
        grid->addLayout(controls, r, c + 1);
    };
    pair(1, 0, Label1[14], row({txtUnitCost}));
    pair(1, 2, Label1[9], row({txtWithdraw}));
    pair(1, 4, Label1[13], row({txtNewPacking}));
    pair(1, 6, Label1[19], row({txtExpiration}));
    pair(1, 8, Label1[7], row({txtLotNumber}));
    pair(2, 0, Label1[8], row({txtBackOrder}));
    pair(2, 2, Label1[18], row({txtDiscount, Deal[0]}));
    pair(2, 4, Label1[24], row({txtVAT, Deal[1]}));
    pair(2, 6, Label1[12], row({txtDeal1, Deal[6], txtDeal2}));
    pair(3, 0, Label1[17], row({txtTotalCost}));
    pair(3, 2, Label1[10], row({txtNetCost}));
    pair(3, 4, Label1[25], row({lblQtyOrdered}));
    pair(3, 6, Label1[27], row({lblQtyPending}));
    pair(3, 8, Label1[30], row({lblStockQty}));
    grid->addLayout(row({chkVatInclusive, chkTransfer, chkAdS, lblADSStock, chkDonation, chkFree, Frame3, txtPO,
                         lblSequenceNumber},
                        true),
                    4, 0, 1, 8);
    grid->addWidget(cmdOK, 4, 8, 1, 2);
}

void frmPurchaseRecording::buildItemFigures() {
    Frame5 = named(new QGroupBox(this), "Frame5");
    txtOnHand = shownBox(Frame5, "txtOnHand");
    Text2 = shownBox(Frame5, "Text2");
    txtListCost = shownBox(Frame5, "txtListCost");
    txtPacking = shownBox(Frame5, "txtPacking");
    txtAverageCost = shownBox(Frame5, "txtAverageCost");
    auto* grid = new QGridLayout(Frame5);
    // Each read-only figure is paired with its label index: 4 Current Stock, 3 On Order, 15 List
    // Cost, 16 Packing and 5 Average Cost. They are stacked one row each.
    const std::pair<int, QLineEdit*> figures[] = {
        {4, txtOnHand}, {3, Text2}, {15, txtListCost}, {16, txtPacking}, {5, txtAverageCost}};
    int r = 0;
    for (const auto& [label, figure] : figures) {
        grid->addWidget(Label1[std::size_t(label)], r, 0);
        grid->addWidget(figure, r++, 1);
    }
    // Disabling the frame greys out all five figures and keeps focus out of them.
    Frame5->setEnabled(false);
}

void frmPurchaseRecording::buildGridAndButtons() {
    grdDetails = named(new QTableView(this), "grdDetails");
    grdDetails->setModel(lines_);
    grdDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDetails->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDetails->verticalHeader()->setVisible(false);
    grdDetails->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(285));
    grdDetails->setMinimumHeight(ui::twipsToPixels(2600));
    // The model gives a width in twips for each column. 0 hides the column, a positive width is
    // applied, and a negative one leaves Qt's default width.
    for (int column = 0; column < Model::ColumnCount; ++column) {
        const int width = Model::columnWidthTwips(column);
        if (width == 0)
            grdDetails->setColumnHidden(column, true);
        else if (width > 0)
            grdDetails->setColumnWidth(column, ui::twipsToPixels(width));
    }
    ui::EnterAsTab::keepEnter(grdDetails);

    fraButton1 = named(new QFrame(this), "fraButton1");
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete"), fraButton1), "cmdDelete");
    cmdAdd = named(new QPushButton(QStringLiteral("&Add"), fraButton1), "cmdAdd");
    (new QHBoxLayout(fraButton1))->addLayout(row({cmdDelete, cmdAdd}));
    // Add stays in the tab chain but is hidden, and Qt passes over hidden widgets when tabbing.
    cmdAdd->setVisible(false);
    fraButton2 = named(new QFrame(this), "fraButton2");
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), fraButton2), "cmdSave");
    (new QHBoxLayout(fraButton2))->addWidget(cmdSave);
    cmdExit = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdExit");
    for (QPushButton* b : {cmdDelete, cmdAdd, cmdSave, cmdExit})
        b->setAutoDefault(false);
    // Exit skips the on-leave checks, so the window can be left while a box holds a bad value.
    shell::SkipValidationFor(*cmdExit);
    txtLineCounter = shownBox(this, "txtLineCounter", 1200);
    txtTotalCounter = shownBox(this, "txtTotalCounter", 2000);
    txtTotalCounter->setAlignment(Qt::AlignRight);
}

void frmPurchaseRecording::setTabOrder() {
    // The chain also lists hidden and disabled widgets, which Qt skips until they can take focus.
    ui::setTabOrder({cboLocation,  txtSupplierCode, cmdSearch,   txtPONumber,  dpPO,
                     txtDocNum,    dpInvoice,       txtTransDate, txtRIV,      dpRIV,
                     txtReq,       txtRemarks,      grdDetails,  cmdAdd,       cmdDelete,
                     txtProdCode,  txtUnitCost,     txtWithdraw, txtNewPacking, txtExpiration,
                     txtLotNumber, txtDiscount,     txtVAT,      cmdOK,        cmdSave,
                     cmdExit,      txtDeal1,        txtDeal2,    txtBackOrder, txtTotalCost,
                     txtNetCost,   chkDonation,     chkFree,     cboTransType, cmdConfirm,
                     chkAdS,       chkManual,       chkTransfer, txtDeliveryNum, dtpDeliveryDate,
                     chkVatInclusive});
}

// ---- Wiring ----

void frmPurchaseRecording::wire() {
    // shown wraps a handler so that it runs inside shell::RunReportingErrors when the signal
    // fires.
    const auto shown = [](auto work) { return [work] { shell::RunReportingErrors(work); }; };
    connect(cboTransType, &shell::DataCombo::changed, this, shown([this] { typeChanged(); }));
    connect(cmdConfirm, &QToolButton::clicked, this, [this] { confirmType(); });
    connect(chkManual, &QCheckBox::clicked, this, [this] { manualClicked(); });
    cboLocation->setValidation([this] {
        bool accepted = false;
        shell::RunReportingErrors([&] { accepted = shell::CheckLocationList(*cboLocation, true); });
        return accepted;
    });
    // accepted starts false, so a box passes its on-leave check only when the work returns true.
    const auto check = [](QWidget& control, auto work) {
        shell::ValidateOnLeave(control, [work] {
            bool accepted = false;
            shell::RunReportingErrors([&] { accepted = work(); });
            return accepted;
        });
    };
    check(*txtDocNum, [this] { return checkDocumentNumber(); });
    check(*txtSupplierCode, [this] { return checkSupplierCode(); });
    connect(cmdSearch, &QToolButton::clicked, this, shown([this] { searchSupplier(); }));
    connect(cmdReq, &QToolButton::clicked, this, shown([this] { searchRequisitioner(); }));
    // A pick button first leaves the box being typed in, so that its check cannot run later over
    // what the pick filled in.
    const auto pick = [this, shown](QToolButton* button, auto work) {
        connect(button, &QToolButton::clicked, this, shown([button, work] {
                    if (shell::LeaveBoxFor(*button))
                        work();
                }));
    };
    pick(cmdPO, [this] { pickOrder(); });
    pick(cmdInvoice, [this] { pickCorrection(); });
    pick(cmdCode, [this] { pickItem(); });
    // F3 picks the order, as its label "P.O. # (F3)" says; once it is picked, one of its lines.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] {
        // If the chosen button is disabled nothing happens. For example, with no order picked F3
        // goes to cmdPO, and it also goes there when an order was picked but the item pick is
        // still disabled.
        QToolButton* next = poPicked_ && cmdCode->isEnabled() ? cmdCode : cmdPO;
        if (next->isEnabled())
            next->animateClick();
    });
    // Each pick that Tab does not reach is asked for from its box.
    const std::pair<QLineEdit*, QToolButton*> picks[] = {
        {txtSupplierCode, cmdSearch}, {txtPONumber, cmdPO}, {txtDocNum, cmdInvoice}, {txtReq, cmdReq}, {txtProdCode, cmdCode}};
    for (const auto& [field, itsPick] : picks)
        shell::PickOnKey(*field, *itsPick);
    // Leaving the order number loads its order, unless the user went to the order's button,
    // whose click does it.
    shell::ValidateOnLeave(*txtPONumber, [this] {
        // When focus has moved to cmdPO, that button's click loads the order instead. No load
        // happens in posting mode or when outsideSupplier_ is set. Returning true means the order
        // box never holds focus.
        if (QApplication::focusWidget() != cmdPO && !forPosting_ && !outsideSupplier_)
            shell::RunReportingErrors([this] { pickOrder(); });
        return true;
    });
    shell::OnEnter(*txtReq, [this] {
        if (!txtReq->text().isEmpty())
            shell::RunReportingErrors([this] { searchRequisitioner(); });
    });

    check(*txtProdCode, [this] { return checkItemCode(); });
    // List cost is checked against the item's list cost shown in the figures frame. applyBoxCheck
    // turns the result into the box's pass or fail.
    check(*txtUnitCost, [this] { return applyBoxCheck(*txtUnitCost, checkListCost(txtUnitCost->text(), txtListCost->text())); });
    check(*txtVAT, [this] { return applyBoxCheck(*txtVAT, checkVat(txtVAT->text())); });
    check(*txtWithdraw, [this] {
        // How quantity is checked depends on correction mode and on the stock quantity held in
        // stockQty_.
        return applyBoxCheck(*txtWithdraw, checkQuantity(txtWithdraw->text(), correctionMode_, stockQty_));
    });
    for (QLineEdit* deal : {txtDeal1, txtDeal2})
        check(*deal, [this, deal] { return applyBoxCheck(*deal, checkDeal(deal->text())); });
    check(*txtDiscount, [this] { return applyBoxCheck(*txtDiscount, checkDiscount(txtDiscount->text())); });
    // The delivery's packing is checked against its item's: a line without an item has none yet,
    // and its packing box lets the keyboard go.
    check(*txtNewPacking, [this] {
        return txtProdCode->text().trimmed().isEmpty() ||
               applyBoxCheck(*txtNewPacking, checkDeliveryPacking(txtNewPacking->text(), txtPacking->text()));
    });
    shell::OnEnter(*txtExpiration, [this] {
        // An expiry warning is measured against the server's date, not the workstation's, and it
        // only informs without blocking Enter.
        const QString warning = expiryWarning(txtExpiration->text(), session::current().gServerDate.date());
        if (!warning.isEmpty())
            information(warning);
    });

    // The receiver is cmdOK, so these connections go away with that button. Any edit in these
    // boxes re-enables Update List.
    const auto enablesCommit = [this](QLineEdit* b) {
        connect(b, &QLineEdit::textChanged, cmdOK, [this] { cmdOK->setEnabled(true); });
    };
    for (QLineEdit* b : {txtProdCode, txtLotNumber, txtNewPacking, txtDiscount, txtDeal1, txtDeal2, txtExpiration,
                         txtUnitCost, txtVAT})
        enablesCommit(b);
    // Quantity gets its own handler instead of just enabling Update List.
    connect(txtWithdraw, &QLineEdit::textChanged, this, [this] { quantityTyped(); });
    for (QLineEdit* b : {txtProdCode, txtPONumber, txtDocNum, txtBackOrder, txtDiscount, txtDeal1, txtDeal2,
                         txtNewPacking, txtUnitCost, txtVAT, txtWithdraw, txtReq, txtRIV, txtSupplierCode})
        shell::SelectAllOnEntry(*b);

    connect(chkVatInclusive, &QCheckBox::clicked, this, [this] { ComputeLineAmounts(); });
    // The box just clicked is passed first, then the one it excludes, so Free and Donation are
    // never both ticked through clicks.
    connect(chkFree, &QCheckBox::clicked, this, [this] { exclusiveMark(chkFree, chkDonation); });
    connect(chkDonation, &QCheckBox::clicked, this, [this] { exclusiveMark(chkDonation, chkFree); });
    connect(chkRegular, &QCheckBox::toggled, this, [this] { regularChanged(); });
    connect(cmdOK, &QPushButton::clicked, this, shown([this] { commitLine(); }));

    connect(cmdAdd, &QPushButton::clicked, this, shown([this] { addLine(); }));
    connect(cmdDelete, &QPushButton::clicked, this, shown([this] { deleteLine(); }));
    // Save and Exit are connected directly, without the shown wrapper the other buttons use.
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitWindow(); });
    // Moving the current cell in the grid, by mouse or keys, runs gridLineEntered for the new
    // line.
    connect(grdDetails->selectionModel(), &QItemSelectionModel::currentChanged, this,
            shown([this] { gridLineEntered(); }));
    connect(grdDetails, &QTableView::doubleClicked, this, shown([this] {
                ShowGridLine();
                txtProdCode->setFocus();
                ShowLineCount();
            }));
    // The dialog's own eventFilter sees the grid's and the remarks box's events before they do.
    grdDetails->installEventFilter(this);
    txtRemarks->installEventFilter(this);
}

}  // namespace receiving
