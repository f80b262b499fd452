#include "receiving/frmPurchaseRecording.h"

#include "business/clsEmployee.h"
#include "business/clsPurchaseOrder.h"
#include "business/clsSupplier.h"
#include "database/procedures/PickListEntry.h"
#include "platform/core/Error.h"
#include "platform/signon/NamedWidget.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "receiving/LineChecks.h"
#include "receiving/LineCosting.h"
#include "receiving/ReceivingItems.h"
#include "receiving/ReceivingLinesModel.h"
#include "receiving/ReceivingReport.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/employee_picker/EmployeeCode.h"
#include "shell/entry/BoxKeys.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid/Barcode.h"
#include "shell/grid/GridHelpers.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"
#include "shell/pricing/DocumentChecks.h"

#include <QCheckBox>
#include <QCloseEvent>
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
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace receiving {

namespace {

using signon::named;
using Model = ReceivingLinesModel;

const QString kCaption = QStringLiteral("Receiving Stock Entry");
const QString kManualSuffix = QStringLiteral(" (Manual Entry)");
const QString kMessage = QStringLiteral("MESSAGE");
const QString kDateTimeFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");

enum Field { FieldItemCode, FieldQuantity, FieldListCost, FieldPacking };

void information(const QString& text, const QString& title = kMessage) {
    ui::showMessage(text, ui::Icon::Information, ui::Buttons::Ok, title);
}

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

QToolButton* pickButton(QWidget* parent, const char* name) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QDateTimeEdit* dateTimePicker(QWidget* parent, const char* name) {
    auto* picker = named(new QDateTimeEdit(parent), name);
    picker->setDisplayFormat(kDateTimeFormat);
    picker->setCalendarPopup(true);
    return picker;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretch = false) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        line->addWidget(w);
    if (stretch)
        line->addStretch();
    return line;
}

void setLocked(QLineEdit* b, bool locked) { b->setReadOnly(locked); }

}  // namespace

frmPurchaseRecording::frmPurchaseRecording(QWidget* parent)
    : QDialog(parent), lines_(new ReceivingLinesModel(this)) {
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
    layout->addWidget(grdDetails, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(fraItem, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Frame5);
    side->addWidget(fraButton1);
    side->addLayout(row({fraButton2, cmdExit}));
    auto* counters = new QGridLayout;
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
const int kRedLabels[] = {6, 0, 20, 1, 2, 11, 14, 9, 13, 19, 7};
}  // namespace

void frmPurchaseRecording::buildTypeArea() {
    for (const auto& [index, text] : kLabels) {
        Label1[std::size_t(index)] = new QLabel(QString::fromLatin1(text), this);
        Label1[std::size_t(index)]->setObjectName(QStringLiteral("Label1_%1").arg(index));
    }
    for (const int index : kRedLabels) {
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
    txtSupplierName = shownBox(f, "txtSupplierName", 3600);
    txtPONumber = box(f, "txtPONumber", 20, 1800);
    cmdPO = pickButton(f, "cmdPO");
    dpPO = dateTimePicker(f, "dpPO");
    txtDocNum = box(f, "txtDocNum", 20, 1800);
    cmdInvoice = pickButton(f, "cmdInvoice");
    dpInvoice = dateTimePicker(f, "dpInvoice");
    txtTransDate = dateTimePicker(f, "txtTransDate");
    txtRIV = box(f, "txtRIV", 10, 1400);
    dpRIV = dateTimePicker(f, "dpRIV");
    txtReq = box(f, "txtReq", 10, 1200);
    cmdReq = pickButton(f, "cmdReq");
    lblReq = named(new QLabel(f), "lblReq");
    lblReq->setMinimumWidth(ui::twipsToPixels(3000));
    txtRemarks = box(f, "txtRemarks", 50, 4500);
    txtDeliveryNum = box(f, "txtDeliveryNum", 20, 1800);
    dtpDeliveryDate = named(new QDateEdit(f), "dtpDeliveryDate");
    dtpDeliveryDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpDeliveryDate->setCalendarPopup(true);

    auto* grid = new QGridLayout(fraTrans);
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
    setLocked(txtProdCode, true);
    cmdCode = pickButton(f, "cmdCode");
    cmdCode->setEnabled(false);
    txtProdName = shownBox(f, "txtProdName", 5000);
    txtUnitCost = box(f, "txtUnitCost", 0, 1300);
    txtWithdraw = box(f, "txtWithdraw", 0, 1200);
    txtNewPacking = box(f, "txtNewPacking", 0, 900);
    txtExpiration = box(f, "txtExpiration", 0, 1300);
    txtExpiration->setInputMask(QStringLiteral("99/99/9999"));
    txtLotNumber = box(f, "txtLotNumber", 30, 1300);
    txtBackOrder = box(f, "txtBackOrder", 0, 1000);
    setLocked(txtBackOrder, true);
    txtDiscount = box(f, "txtDiscount", 0, 800);
    txtVAT = box(f, "txtVAT", 0, 800);
    txtDeal1 = box(f, "txtDeal1", 0, 700);
    txtDeal2 = box(f, "txtDeal2", 0, 700);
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
    const std::pair<int, QLineEdit*> figures[] = {
        {4, txtOnHand}, {3, Text2}, {15, txtListCost}, {16, txtPacking}, {5, txtAverageCost}};
    int r = 0;
    for (const auto& [label, figure] : figures) {
        grid->addWidget(Label1[std::size_t(label)], r, 0);
        grid->addWidget(figure, r++, 1);
    }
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
    cmdAdd->setVisible(false);
    fraButton2 = named(new QFrame(this), "fraButton2");
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), fraButton2), "cmdSave");
    (new QHBoxLayout(fraButton2))->addWidget(cmdSave);
    cmdExit = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdExit");
    for (QPushButton* b : {cmdDelete, cmdAdd, cmdSave, cmdExit})
        b->setAutoDefault(false);
    shell::SkipValidationFor(*cmdExit);
    txtLineCounter = shownBox(this, "txtLineCounter", 1200);
    txtTotalCounter = shownBox(this, "txtTotalCounter", 2000);
    txtTotalCounter->setAlignment(Qt::AlignRight);
}

void frmPurchaseRecording::setTabOrder() {
    const QWidget* order[] = {cboLocation,  txtSupplierCode, txtPONumber, dpPO,         txtDocNum,
                              dpInvoice,    txtTransDate,    txtRIV,      dpRIV,        txtReq,
                              txtRemarks,   grdDetails,      cmdAdd,      cmdDelete,    txtProdCode,
                              txtUnitCost,  txtWithdraw,     txtNewPacking, txtExpiration, txtLotNumber,
                              txtDiscount,  txtVAT,          cmdOK,       cmdSave,      cmdExit,
                              txtDeal1,     txtDeal2,        txtBackOrder, txtTotalCost, txtNetCost,
                              chkDonation,  chkFree,         cboTransType, cmdConfirm,  chkAdS,
                              chkManual,    chkTransfer,     txtDeliveryNum, dtpDeliveryDate, chkVatInclusive};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

// ---- Wiring ----

void frmPurchaseRecording::wire() {
    const auto shown = [](auto work) { return [work] { shell::RunReportingErrors(work); }; };
    connect(cboTransType, &shell::DataCombo::changed, this, shown([this] { typeChanged(); }));
    connect(cmdConfirm, &QToolButton::clicked, this, [this] { confirmType(); });
    connect(chkManual, &QCheckBox::clicked, this, [this] { manualClicked(); });
    cboLocation->setValidation([this] {
        bool accepted = false;
        shell::RunReportingErrors([&] { accepted = shell::CheckLocationList(*cboLocation, true); });
        return accepted;
    });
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
    shell::OnEnter(*txtReq, [this] {
        if (!txtReq->text().isEmpty())
            shell::RunReportingErrors([this] { searchRequisitioner(); });
    });

    check(*txtProdCode, [this] { return checkItemCode(); });
    check(*txtUnitCost, [this] { return applyBoxCheck(*txtUnitCost, checkListCost(txtUnitCost->text(), txtListCost->text())); });
    check(*txtVAT, [this] { return applyBoxCheck(*txtVAT, checkVat(txtVAT->text())); });
    check(*txtWithdraw, [this] {
        return applyBoxCheck(*txtWithdraw, checkQuantity(txtWithdraw->text(), correctionMode_, lblStockQty->text()));
    });
    for (QLineEdit* deal : {txtDeal1, txtDeal2})
        check(*deal, [this, deal] { return applyBoxCheck(*deal, checkDeal(deal->text())); });
    check(*txtDiscount, [this] { return applyBoxCheck(*txtDiscount, checkDiscount(txtDiscount->text())); });
    check(*txtNewPacking, [this] {
        return applyBoxCheck(*txtNewPacking, checkDeliveryPacking(txtNewPacking->text(), txtPacking->text()));
    });
    shell::OnEnter(*txtExpiration, [this] {
        const QString warning = expiryWarning(txtExpiration->text(), shell::gServerDate.date());
        if (!warning.isEmpty())
            information(warning);
    });

    const auto enablesCommit = [this](QLineEdit* b) {
        connect(b, &QLineEdit::textChanged, cmdOK, [this] { cmdOK->setEnabled(true); });
    };
    for (QLineEdit* b : {txtProdCode, txtLotNumber, txtNewPacking, txtDiscount, txtDeal1, txtDeal2, txtExpiration,
                         txtUnitCost, txtVAT})
        enablesCommit(b);
    connect(txtWithdraw, &QLineEdit::textChanged, this, [this] { quantityTyped(); });
    for (QLineEdit* b : {txtProdCode, txtPONumber, txtDocNum, txtBackOrder, txtDiscount, txtDeal1, txtDeal2,
                         txtNewPacking, txtUnitCost, txtVAT, txtWithdraw, txtReq, txtRIV, txtSupplierCode})
        shell::SelectAllOnEntry(*b);

    connect(chkVatInclusive, &QCheckBox::clicked, this, [this] { ComputeLineAmounts(); });
    connect(chkFree, &QCheckBox::clicked, this, [this] { exclusiveMark(chkFree, chkDonation); });
    connect(chkDonation, &QCheckBox::clicked, this, [this] { exclusiveMark(chkDonation, chkFree); });
    connect(chkRegular, &QCheckBox::toggled, this, [this] { regularChanged(); });
    connect(cmdOK, &QPushButton::clicked, this, shown([this] { commitLine(); }));

    connect(cmdAdd, &QPushButton::clicked, this, shown([this] { addLine(); }));
    connect(cmdDelete, &QPushButton::clicked, this, shown([this] { deleteLine(); }));
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitWindow(); });
    connect(grdDetails->selectionModel(), &QItemSelectionModel::currentChanged, this,
            shown([this] { gridLineEntered(); }));
    connect(grdDetails, &QTableView::doubleClicked, this, shown([this] {
                ShowGridLine();
                txtProdCode->setFocus();
                ShowLineCount();
            }));
    grdDetails->installEventFilter(this);
    txtRemarks->installEventFilter(this);
}

// ---- Opening, type and header ----

void frmPurchaseRecording::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (loaded_)
        return;
    loaded_ = true;
    shell::RunReportingErrors([this] { opening(); });
}

void frmPurchaseRecording::opening() {
    correctionMode_ = false;
    addFromOrder_ = false;
    orderRecordNumber_ = 0;
    shell::LoadLocation(*cboLocation, false, true, false, false, true);
    shell::LoadTransType(*cboTransType);
    for (QDateTimeEdit* picker : {txtTransDate, dpInvoice, dpPO, dpRIV}) {
        picker->setMaximumDateTime(shell::gServerDate);
        picker->setDateTime(shell::gServerDate);
    }
    dtpDeliveryDate->setDate(QDate::currentDate());
    txtDeliveryNum->clear();
    const bool qovar = isSite("QOVAR");
    if (forPosting_) {
        cboLocation->setEnabled(false);
        if (!qovar) {
            txtSupplierCode->setEnabled(false);
            cmdSearch->setEnabled(false);
        }
    }
    outsideSupplier_ = false;
    if (recordNumber_ > 0) {
        LoadRR();
        fraCaption->setVisible(false);
        cboTransType->setEnabled(false);
        cmdConfirm->setEnabled(false);
    } else {
        for (QWidget* w : {static_cast<QWidget*>(fraTrans), static_cast<QWidget*>(fraItem),
                           static_cast<QWidget*>(fraButton1), static_cast<QWidget*>(fraButton2),
                           static_cast<QWidget*>(grdDetails)})
            w->setEnabled(false);
    }
    poPicked_ = false;
    txtTotalCost->setEnabled(qovar);
    txtSupplierCode->setEnabled(qovar);
}

void frmPurchaseRecording::typeChanged() {
    cboTransType->setTag(database::pickListKey(cboTransType->text()));
    needsPO_ = false;
    if (const std::optional<TransactionType> type = transactionTypeOf(cboTransType->tag())) {
        needsPO_ = type->needsPO;
        ep_ = type->emergencyPurchase;
    }
    if (!needsPO_) {
        outsideSupplier_ = true;
        setLocked(txtProdCode, false);
        cmdAdd->setVisible(true);
    }
    cmdPO->setEnabled(needsPO_);
    txtPONumber->setEnabled(!needsPO_);
}

void frmPurchaseRecording::confirmType() {
    for (QWidget* w : {static_cast<QWidget*>(fraTrans), static_cast<QWidget*>(fraItem),
                       static_cast<QWidget*>(fraButton1), static_cast<QWidget*>(fraButton2),
                       static_cast<QWidget*>(grdDetails)})
        w->setEnabled(true);
    fraCaption->setVisible(false);
    chkManual->setEnabled(false);
    chkManual->setVisible(false);
    manualEntry_ = chkManual->isChecked();
    if (manualEntry_)
        markManualEntry();
    cboTransType->setEnabled(false);
    cmdConfirm->setEnabled(false);
    cboLocation->setFocus();
}

void frmPurchaseRecording::manualClicked() {
    manualEntry_ = false;
    if (chkManual->isChecked()) {
        manualEntry_ = true;
        markManualEntry();
    }
}

void frmPurchaseRecording::markManualEntry() {
    if (!windowTitle().endsWith(kManualSuffix))
        setWindowTitle(windowTitle() + kManualSuffix);
    txtPONumber->setEnabled(true);
}

bool frmPurchaseRecording::checkDocumentNumber() {
    if (recordNumber_ != 0)
        return true;
    if (!shell::CheckRRStatus(txtDocNum->text().trimmed(), txtSupplierCode->text().trimmed(),
                              qint16(cboTransType->tag().toInt()))) {
        information(QStringLiteral("Document number is still a pending record.  Please use the Edit button "
                                   "in Purchase Recording Area."),
                    QStringLiteral("MESSAGE'"));
        for (QWidget* w : {static_cast<QWidget*>(fraItem), static_cast<QWidget*>(cmdAdd),
                           static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(cmdSave)})
            w->setEnabled(false);
        return false;
    }
    if (!manualEntry_) {
        fraItem->setEnabled(true);
        cmdAdd->setEnabled(false);
        cmdDelete->setEnabled(false);
        cmdSave->setEnabled(true);
    }
    return true;
}

bool frmPurchaseRecording::checkSupplierCode() {
    const bool lookupAll = shell::gForceLookup;
    if (txtSupplierCode->text().trimmed().isEmpty() && !lookupAll) {
        txtSupplierName->clear();
        shell::gForceLookup = false;
        return true;
    }
    business::clsSupplier supplier;
    supplier.setActiveConnection(&shell::SQLConnection());
    const bool found = supplier.SearchSupplier(lookupAll ? QString() : txtSupplierCode->text());
    if (found) {
        txtSupplierCode->setText(supplier.SupplierID());
        txtSupplierName->setText(supplier.SupplierName());
        if (!isSite("QOVAR")) {
            txtSupplierCode->setEnabled(false);
            cmdSearch->setEnabled(false);
        }
        txtPONumber->clear();
    }
    shell::gForceLookup = false;
    return found;
}

void frmPurchaseRecording::searchSupplier() {
    shell::gForceLookup = true;
    checkSupplierCode();
}

void frmPurchaseRecording::searchRequisitioner() {
    if (!shell::gEmployee)
        shell::gEmployee = std::make_shared<business::clsEmployee>();
    if (shell::ResolveEmployeeCode(*shell::gEmployee, *txtReq, *lblReq, false) == shell::EmployeeCodeResult::Picked)
        txtRemarks->setFocus();
}

void frmPurchaseRecording::LoadRR() {
    if (const std::optional<ReceivingHeader> header = loadReceivingHeader(shell::SQLConnection(), recordNumber_))
        showHeader(*header);
    lines_->setLines(loadReceivingLines(shell::SQLConnection(), recordNumber_, locationID()));
    showHiddenRows();
    setCurrentRow(0, 0);
    ShowGridLine();
    ComputeGrandTotal();
    ShowLineCount();
}

void frmPurchaseRecording::showHeader(const ReceivingHeader& h) {
    cboLocation->setText(h.locationName);
    cboLocation->setTag(h.locationID);
    {
        const QSignalBlocker blocker(cboTransType);
        cboTransType->setText(h.transactionTypeName);
    }
    cboTransType->setTag(QString::number(h.transactionType));
    needsPO_ = h.needsPO;
    txtSupplierCode->setText(h.supplierID);
    txtSupplierName->setText(h.supplierName);
    txtDocNum->setText(h.documentNumber);
    txtTransDate->setDateTime(h.transDate);
    txtPONumber->setText(h.poNumber);
    business::clsPurchaseOrder order;
    order.setActiveConnection(&shell::SQLConnection());
    if (order.LoadPurchaseOrder(h.poNumber.trimmed(), h.locationID.trimmed()))
        orderRecordNumber_ = order.RecordNumber();
    const QDateTime now = QDateTime::currentDateTime();
    dpInvoice->setDateTime(h.invoiceDate.isValid() ? h.invoiceDate : now);
    dpPO->setDateTime(h.poDate.isValid() ? h.poDate : now);
    dpRIV->setDateTime(h.rivDate.isValid() ? h.rivDate : now);
    txtRIV->setText(h.rivNumber);
    txtReq->setText(h.requisitioner);
    if (!shell::gEmployee)
        shell::gEmployee = std::make_shared<business::clsEmployee>();
    if (shell::gEmployee->Search(txtReq->text()))
        lblReq->setText(shell::gEmployee->CompleteName);
    txtRemarks->setText(h.remarks);
    // The delivery number and date stay with the report through an edit.
    txtDeliveryNum->setText(h.deliveryNumber);
    if (h.deliveryDate.isValid())
        dtpDeliveryDate->setDate(h.deliveryDate);
    cmdInvoice->setEnabled(false);
    cmdPO->setEnabled(needsPO_);
    if (!needsPO_) {
        outsideSupplier_ = true;
        setLocked(txtProdCode, false);
        cmdInvoice->setEnabled(false);
        cmdAdd->setVisible(true);
        cmdCode->setEnabled(false);
        addFromOrder_ = false;
    }
    if (h.correctionEntry) {
        setLocked(txtPONumber, !needsPO_);
        dpInvoice->setEnabled(false);
        for (QLineEdit* locked : {txtRIV, txtReq, txtRemarks})
            setLocked(locked, true);
        cmdReq->setEnabled(false);
        txtTransDate->setEnabled(false);
        cmdAdd->setVisible(true);
        cmdCode->setEnabled(true);
        correctionMode_ = true;
        setWindowTitle(windowTitle() + QStringLiteral(" ( CORRECTION ENTRY )"));
    }
}

// ---- The line being entered ----

bool frmPurchaseRecording::checkItemCode() {
    bool accepted = true;
    const QString code = txtProdCode->text().trimmed();
    if (code.isEmpty() && !shell::gForceLookup) {
        txtProdName->clear();
    } else {
        if (manualEntry_) {
            poPicked_ = false;
            addFromOrder_ = false;
        }
        if (poPicked_ || addFromOrder_) {
            const std::optional<OrderLineFigures> line =
                orderLineOf(txtPONumber->text(), locationID(), code,
                            qint64(shell::numberValue(lblSequenceNumber->text()).roundedHalfEven(0).units()),
                            isSite("TAZP"));
            if (line) {
                const std::optional<ItemFigures> item =
                    searchItemAtLocation(line->itemID, cboLocation->text(), locationID());
                if (item)
                    fillFromOrderLine(*item, *line);
                accepted = item.has_value();
            }
        } else {
            const QString search = shell::gForceLookup ? QString() : shell::GetItemIDByBarcode(code);
            const std::optional<ItemFigures> item = searchItemAtLocation(search, cboLocation->text(), locationID());
            if (item)
                fillFromItem(*item);
            accepted = item.has_value();
        }
    }
    GetPOQuantities();
    CheckTranscode(txtProdCode->text(), locationID());
    shell::gForceLookup = false;
    return accepted;
}

void frmPurchaseRecording::showItemFigures(const ItemFigures& item) {
    txtProdCode->setText(item.itemID);
    txtProdName->setText(item.description);
    txtOnHand->setText(shell::numberText(item.onHand));
    txtAverageCost->setText(shell::formatNumber(item.averageCost, u"########0.00000"));
    facts_.markupIn = item.markupIn;
    facts_.markupOut = item.markupOut;
    facts_.sellPriceIn = item.sellPriceIn;
    facts_.sellPriceOut = item.sellPriceOut;
    showAdsStock(item.isADSStock, item.adsStock);
    chkAdS->setChecked(item.isADSStock);
}

void frmPurchaseRecording::fillFromOrderLine(const ItemFigures& item, const OrderLineFigures& line) {
    showItemFigures(item);
    txtPacking->setText(shell::numberText(line.packing));
    facts_.oldListCost = line.listCost;
    txtListCost->setText(shell::numberText(line.listCost));
    txtWithdraw->setText(shell::numberText(line.quantity + line.free));
    lblQtyOrdered->setText(shell::numberText(line.quantityOrdered));
    txtDiscount->setText(shell::numberText(line.discount));
    txtVAT->setText(shell::numberText(line.vat));
    chkVatInclusive->setChecked(!line.vat.isZero());
    txtDeal1->setText(shell::numberText(line.quantity));
    txtDeal2->setText(shell::numberText(line.free));
    txtUnitCost->setText(shell::numberText(line.listCost));
    if (txtNewPacking->text().trimmed().isEmpty())
        txtNewPacking->setText(shell::numberText(line.packing));
    chkRegular->setChecked(true);
    // The line costs as every other line does: per unit, from its boxes.
    ComputeLineAmounts();
}

void frmPurchaseRecording::fillFromItem(const ItemFigures& item) {
    showItemFigures(item);
    txtPacking->setText(QString::number(item.packing));
    facts_.oldListCost = item.listCost;
    txtListCost->setText(shell::numberText(item.listCost));
    txtUnitCost->setText(shell::numberText(item.listCost));
    txtNewPacking->setText(QString::number(item.packing));
}

void frmPurchaseRecording::showAdsStock(bool shown, const inv::Decimal& stock) {
    chkAdS->setVisible(shown);
    lblADSStock->setVisible(shown);
    if (shown)
        lblADSStock->setText(shell::numberText(stock));
}

void frmPurchaseRecording::CheckTranscode(const QString& itemID, const QString& location) {
    const TransferInto into = transferIntoOf(itemID, location);
    if (!into.itemID.isEmpty()) {
        chkTransfer->setText(QStringLiteral("Transfer into Code: (%1) %2").arg(into.itemID, into.description));
        chkTransfer->setVisible(true);
    } else {
        chkTransfer->setVisible(false);
    }
}

void frmPurchaseRecording::GetPOQuantities() {
    const QString code = txtProdCode->text().trimmed();
    const QString poNumber = txtPONumber->text().trimmed();
    if (const std::optional<inv::Decimal> ordered = orderedQuantity(recordNumber_, poNumber, code))
        lblQtyOrdered->setText(shell::numberText(*ordered) + QLatin1Char(' '));
    const qint32 sequence = qint32(shell::numberValue(lblSequenceNumber->text()).roundedHalfEven(0).units());
    const double posted = shell::GetSourceQuantity(shell::gForceLookup ? QString() : code, poNumber, locationID(),
                                                   QStringLiteral("PU"), 2, sequence);
    lblStockQty->setText(shell::formatNumber(inv::Decimal::fromDouble(posted), u"####0"));
    lblQtyPending->setText(shell::formatNumber(
        shell::numberValue(lblQtyOrdered->text()) - shell::numberValue(lblStockQty->text()), u"#####0"));
}

void frmPurchaseRecording::LoadItemInfo() {
    ui::BusyCursor busy;
    if (const std::optional<ItemFigures> item = itemAtLocation(txtProdCode->text(), locationID())) {
        showItemFigures(*item);
        txtListCost->setText(shell::numberText(item->listCost));
        txtPacking->setText(QString::number(item->packing));
        return;
    }
    for (QLineEdit* b : {txtProdCode, txtProdName, txtListCost, txtPacking, txtOnHand, txtAverageCost, txtUnitCost})
        b->clear();
    facts_.markupIn = facts_.markupOut = 0;
    facts_.sellPriceIn = facts_.sellPriceOut = inv::Decimal();
    showAdsStock(false, {});
}

LineEntry frmPurchaseRecording::readEntry() const {
    LineEntry e;
    e.itemID = txtProdCode->text();
    e.description = txtProdName->text();
    e.listCost = txtUnitCost->text();
    e.quantity = txtWithdraw->text();
    e.packing = txtNewPacking->text();
    e.totalCost = txtTotalCost->text();
    e.netCost = txtNetCost->text();
    e.qtyOrdered = lblQtyOrdered->text();
    e.backOrder = txtBackOrder->text().trimmed().isEmpty() ? QStringLiteral("0") : txtBackOrder->text();
    e.expiry = txtExpiration->text();
    e.lotNumber = txtLotNumber->text();
    e.discount = txtDiscount->text();
    e.deal1 = txtDeal1->text();
    e.deal2 = txtDeal2->text();
    e.vat = txtVAT->text();
    e.averageCost = txtAverageCost->text();
    e.poRecordNumber = txtPO->text();
    e.sequenceNumber = lblSequenceNumber->text();
    e.freeGoods = chkFree->isChecked();
    e.donation = chkDonation->isChecked();
    e.regular = chkRegular->isChecked();
    e.ads = chkAdS->isChecked();
    e.transfer = chkTransfer->isChecked();
    e.vatInclusive = chkVatInclusive->isChecked();
    return e;
}

void frmPurchaseRecording::showEntry(const LineEntry& e) {
    const std::pair<QLineEdit*, const QString*> texts[] = {
        {txtProdCode, &e.itemID},     {txtProdName, &e.description}, {txtWithdraw, &e.quantity},
        {txtNewPacking, &e.packing},  {txtUnitCost, &e.listCost},    {txtTotalCost, &e.totalCost},
        {txtDiscount, &e.discount},   {txtVAT, &e.vat},              {txtDeal1, &e.deal1},
        {txtDeal2, &e.deal2},         {txtLotNumber, &e.lotNumber},  {txtBackOrder, &e.backOrder},
        {txtNetCost, &e.netCost},     {txtPO, &e.poRecordNumber},    {txtAverageCost, &e.averageCost}};
    for (const auto& [target, text] : texts)
        target->setText(*text);
    lblQtyOrdered->setText(e.qtyOrdered);
    txtExpiration->setText(expiryDate(e.expiry).isValid() ? e.expiry : QString());
    lblSequenceNumber->setText(e.sequenceNumber);
    // A regular line disables Free Goods and Donation before its tick is shown.
    chkFree->setEnabled(!e.regular);
    chkDonation->setEnabled(!e.regular);
    chkFree->setChecked(e.freeGoods);
    chkDonation->setChecked(e.donation);
    chkRegular->setChecked(e.regular);
    chkAdS->setChecked(e.ads);
    CheckTranscode(e.itemID, locationID());
    chkTransfer->setChecked(e.transfer);
    chkVatInclusive->setChecked(e.vatInclusive);
}

void frmPurchaseRecording::ShowGridLine() {
    const int r = currentRow();
    if (r < 0)
        return;
    const ReceivingLine& line = lines_->line(r);
    showEntry(entryOf(line));
    facts_ = factsOf(line);
    LoadItemInfo();
    ComputeLineAmounts();
    GetPOQuantities();
}

void frmPurchaseRecording::ComputeLineAmounts() {
    const LineAmounts amounts = costLine(figuresOf(readEntry()));
    txtTotalCost->setText(totalText(amounts.total));
    txtNetCost->setText(netCostText(amounts.netCost));
}

void frmPurchaseRecording::quantityTyped() {
    if (shell::numberValue(lblQtyOrdered->text()) > inv::Decimal())
        txtBackOrder->setText(
            backOrderText(shell::numberValue(txtDeal1->text()), shell::numberValue(txtWithdraw->text())));
    cmdOK->setEnabled(true);
}

bool frmPurchaseRecording::applyBoxCheck(QLineEdit& target, const BoxOutcome& outcome) {
    if (!outcome.message.isEmpty()) {
        if (outcome.title.isEmpty())
            ui::showMessage(outcome.message);
        else
            information(outcome.message, outcome.title);
    }
    bool accepted = !outcome.refused;
    if (target.text() != outcome.text)
        target.setText(outcome.text);
    if (!outcome.question.isEmpty() && !ui::askYesNo(outcome.question))
        accepted = false;
    if (outcome.recompute)
        ComputeLineAmounts();
    return accepted;
}

void frmPurchaseRecording::focusField(int field) {
    QLineEdit* const targets[] = {txtProdCode, txtWithdraw, txtUnitCost, txtNewPacking};
    targets[field]->setFocus();
}

void frmPurchaseRecording::commitLine() {
    const int r = currentRow();
    if (r < 0 || !shell::LeaveBoxFor(*cmdOK))
        return;
    const LineEntry entry = readEntry();
    LineCheckInput input{.entry = entry,
                         .row = r,
                         .newItem = newItem_,
                         .itemPacking = txtPacking->text(),
                         .purchasedQuantity = lblStockQty->text(),
                         .correctionMode = correctionMode_};
    for (const LineFinding& finding : lineFindings(input, *lines_)) {
        const int field = int(finding.focus);
        if (!finding.question) {
            information(finding.message, finding.title);
            focusField(field);
            return;
        }
        if (ui::showMessage(finding.message, ui::Icon::Information, ui::Buttons::YesNo, finding.title) !=
            ui::Answer::Yes) {
            focusField(field);
            return;
        }
    }
    const PriceReminder reminder =
        sellingPriceReminder(shell::numberValue(entry.listCost), facts_,
                             inv::Decimal::fromDouble(shell::gInPatientRounding),
                             inv::Decimal::fromDouble(shell::gOutPatientRounding));
    if (!reminder.message.isEmpty())
        ui::showMessage(reminder.message, ui::Icon::Critical);
    lines_->setLine(r, committedLine(entry, facts_, reminder.newPriceIn, reminder.newPriceOut, lines_->line(r)));
    cmdOK->setEnabled(false);
    ComputeGrandTotal();
    ShowLineCount();
    txtVAT->clear();
    addLine();
    if (cmdAdd->isEnabled() && cmdAdd->isVisible())
        cmdAdd->setFocus();
}

void frmPurchaseRecording::regularChanged() {
    const bool regular = chkRegular->isChecked();
    if (regular) {
        chkFree->setChecked(false);
        chkDonation->setChecked(false);
    }
    chkFree->setEnabled(!regular);
    chkDonation->setEnabled(!regular);
}

void frmPurchaseRecording::exclusiveMark(QCheckBox* ticked, QCheckBox* other) {
    if (ticked->isChecked())
        other->setChecked(false);
    cmdOK->setEnabled(true);
}

void frmPurchaseRecording::ShowLineCount() {
    txtLineCounter->setText(lineCountText(currentRow() + 1, lines_->rowCount()));
}

void frmPurchaseRecording::ComputeGrandTotal() { txtTotalCounter->setText(grandTotalText(lines_->grandTotal())); }

// ---- Buttons and grid ----

void frmPurchaseRecording::addLine() {
    const int last = lines_->ensureEmptyLastLine();
    setCurrentRow(last);
    cmdCode->setEnabled(true);
    grdDetails->scrollTo(lines_->index(last, 0));
    ShowGridLine();
    ShowLineCount();
    if (txtProdCode->isEnabled() && txtProdCode->isVisible())
        txtProdCode->setFocus();
    if (!correctionMode_ && !poPicked_) {
        addFromOrder_ = needsPO_;
        if (!needsPO_)
            cmdCode->setEnabled(false);
    }
    newItem_ = true;
    if (manualEntry_) {
        setLocked(txtProdCode, false);
        txtProdCode->setFocus();
    }
}

void frmPurchaseRecording::deleteLine() {
    const int r = currentRow();
    if (r < 0 || lines_->line(r).isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("Are you sure to delete this item?")))
        return;
    lines_->markRemoved(r);
    showHiddenRows();
    grdDetails->setFocus();
    ShowGridLine();
    ComputeGrandTotal();
    ShowLineCount();
}

bool frmPurchaseRecording::pendingEntry() const {
    const QString code = txtProdCode->text().trimmed();
    const inv::Decimal quantity = shell::numberValue(txtWithdraw->text());
    if (code.isEmpty() || quantity.isZero())
        return false;
    // The line shown as it stands in the grid is no pending entry.
    const int r = currentRow();
    return r < 0 || lines_->line(r).removed || lines_->line(r).itemID.trimmed() != code ||
           lines_->line(r).quantity != quantity;
}

ReceivingHeader frmPurchaseRecording::headerFromControls() const {
    ReceivingHeader h;
    h.recordNumber = recordNumber_;
    h.locationID = locationID();
    h.transactionType = cboTransType->tag().toInt();
    h.supplierID = txtSupplierCode->text().trimmed();
    h.documentNumber = txtDocNum->text().trimmed();
    h.transDate = txtTransDate->dateTime();
    h.poNumber = txtPONumber->text().trimmed();
    h.poRecordNumber = orderRecordNumber_;
    h.invoiceDate = dpInvoice->dateTime();
    h.poDate = dpPO->dateTime();
    h.rivDate = dpRIV->dateTime();
    h.rivNumber = txtRIV->text();
    h.requisitioner = txtReq->text();
    h.remarks = txtRemarks->text();
    h.deliveryNumber = txtDeliveryNum->text();
    h.deliveryDate = dtpDeliveryDate->date();
    h.correctionEntry = correctionMode_;
    return h;
}

void frmPurchaseRecording::save() {
    if (!shell::LeaveBoxFor(*cmdSave))
        return;
    if (!TheresEntry()) {
        information(QStringLiteral("You have not entered any items yet."));
        grdDetails->setFocus();
        return;
    }
    if (pendingEntry()) {
        information(QStringLiteral("You have a pending entry. Please click UPDATE LIST button first to add the "
                                   "item in the list."));
        return;
    }
    if (txtDocNum->text().trimmed().isEmpty()) {
        information(QStringLiteral("Invalid document number..."));
        txtDocNum->setFocus();
        return;
    }
    if (txtSupplierCode->text().trimmed().isEmpty()) {
        information(QStringLiteral("Invalid supplier..."));
        txtSupplierCode->setFocus();
        return;
    }
    shell::RunReportingErrors([this] {
        const LotCheck lot = checkLotAndExpiry(shell::SQLConnection(), lines_->lines());
        if (lot.line > 0) {
            information(lot.message);
            setCurrentRow(lot.line - 1, 1);
            grdDetails->setFocus();
            return;
        }
        SaveOutcome outcome;
        {
            ui::BusyCursor busy;
            outcome = saveReceivingReport(shell::SQLConnection(), headerFromControls(), lines_->lines(),
                                          shell::gCurrentUser->EmployeeCode());
        }
        if (outcome.result == SaveResult::AlreadyPosted)
            information(QStringLiteral("The selected RR has already been posted."));
        else if (outcome.result == SaveResult::NoLongerOnFile)
            information(QStringLiteral("The selected RR is no longer on file."));
        else
            recordNumber_ = outcome.recordNumber;
        shell::gRefreshList = true;
        closing_ = true;
        accept();
    });
}

void frmPurchaseRecording::exitWindow() {
    if (!ui::askYesNo(QStringLiteral("Are you sure you want to exit without saving?")))
        return;
    closing_ = true;
    reject();
}

void frmPurchaseRecording::closeEvent(QCloseEvent* event) {
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    exitWindow();
}

void frmPurchaseRecording::gridLineEntered() {
    newItem_ = currentRow() >= 0 && lines_->line(currentRow()).isEmpty();
    ShowGridLine();
    ShowLineCount();
}

bool frmPurchaseRecording::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtRemarks && event->type() == QEvent::FocusIn) {
        // Remarks are added to, not typed over: the caret goes after the last character.
        QTimer::singleShot(0, txtRemarks, [this] { txtRemarks->end(false); });
        return false;
    }
    if (watched != grdDetails)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        shell::SetGridFocusColors(*grdDetails, true);
        shell::RunReportingErrors([this] {
            const int r = currentRow();
            newItem_ = r >= 0 && lines_->line(r).isEmpty();
            if (r >= 0 && lines_->line(r).regular) {
                chkFree->setChecked(false);
                chkDonation->setChecked(false);
                chkFree->setEnabled(false);
                chkDonation->setEnabled(false);
            }
            ShowGridLine();
            ShowLineCount();
        });
    } else if (event->type() == QEvent::FocusOut) {
        shell::SetGridFocusColors(*grdDetails, false);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int r = currentRow();
            shell::RunReportingErrors([&] {
                if (r < 0 || Model::cellText(lines_->line(r), Model::ListCost).isEmpty()) {
                    addLine();
                } else {
                    ShowGridLine();
                    txtProdCode->setFocus();
                    ShowLineCount();
                }
            });
            return true;
        }
        if (key->text() == QLatin1String(".")) {
            shell::RunReportingErrors([this] { deleteLine(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPurchaseRecording::showHiddenRows() {
    for (int r = 0; r < lines_->rowCount(); ++r)
        grdDetails->setRowHidden(r, lines_->line(r).removed);
}

int frmPurchaseRecording::currentRow() const {
    const QModelIndex current = grdDetails->currentIndex();
    return current.isValid() ? current.row() : (lines_->rowCount() > 0 ? 0 : -1);
}

void frmPurchaseRecording::setCurrentRow(int r, int column) {
    const QSignalBlocker blocker(grdDetails->selectionModel());
    grdDetails->setCurrentIndex(lines_->index(r, column));
    grdDetails->viewport()->update();
}

bool frmPurchaseRecording::TheresEntry() const { return lines_->hasEntry(); }

QString frmPurchaseRecording::locationID() const { return cboLocation->tag().trimmed(); }

bool frmPurchaseRecording::isSite(const char* code) const { return shell::gClientName == QLatin1String(code); }

}  // namespace receiving
