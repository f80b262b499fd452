/*
 * Builds the purchase order entry window and opens it for one order. The constructor creates the
 * header, the line grid (shown from an OrderLinesModel), the free goods grid and the action
 * buttons, in that order. buildHeader installs the dialog's vertical layout; the later builders
 * append to it through layout(), and buildButtons places the free goods frame, so the order of
 * those four calls is fixed. eventFilter handles focus and Enter in the header's boxes.
 * showOrderEntry sets every input, runs Load and shows the window modally only when Load succeeds.
 */
#include "purchase_orders/frmPODetails.h"

#include "platform/signon/NamedWidget.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/Twips.h"
#include "purchase_orders/FreeGoodsGrid.h"
#include "purchase_orders/OrderEntryChecks.h"
#include "purchase_orders/OrderLinesModel.h"
#include "purchase_orders/frmCost.h"
#include "purchase_orders/frmPOHeader.h"
#include "platform/ui/Modal.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/EntryWindowParts.h"
#include "shell/entry/FormRows.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/grid_entry/TickBox.h"
#include "shell/grid_entry/frmChangePacking.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace purchase_orders {

using signon::named;

namespace {

// Returns a named line edit that takes at most maxLength characters, for example 3 for the
// discount box and 10 for the supplier code.
QLineEdit* textBox(QWidget* parent, const char* name, int maxLength) {
    auto* box = named(new QLineEdit(parent), name);
    box->setMaxLength(maxLength);
    return box;
}


// Returns a named, bold, framed label for a total, right-aligned and at least 2800 twips wide so
// that large amounts keep their width.
QLabel* totalLabel(QWidget* parent, const char* name) {
    auto* label = named(new QLabel(parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(ui::twipsToPixels(2800));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

// The tick and untick pictures are made before any row is drawn; both come from
// shell::tickBoxPicture, with the unticked one first.
frmPODetails::frmPODetails(QWidget* parent)
    : QDialog(parent),
      lines_(new OrderLinesModel(this)),
      markPictures_{shell::tickBoxPicture(false), shell::tickBoxPicture(true)} {
    setObjectName(QStringLiteral("frmPODetails"));
    setWindowTitle(QString());
    // buildHeader must come first: it creates the layout that buildLines and buildButtons add to
    // through layout().
    buildHeader();
    buildLines();
    // The free goods frame has to exist before buildButtons puts it in the bottom row.
    buildFreeGoods();
    buildButtons();
    resize(ui::twipsToPixels(20400), ui::twipsToPixels(12600));
    // The line grid's column widths follow its width: lay the window out before it is shown.
    shell::layOutBeforeShowing(*this);
    // This needs cmdClose, which buildButtons creates.
    shell::installEntryConventions(this, cmdClose);
    // Signals are wired only once every control exists.
    connectControls();
}

frmPODetails::~frmPODetails() = default;

void frmPODetails::buildHeader() {
    auto* header = new QGridLayout;
    const auto label = [this](const char* text) { return new QLabel(QLatin1String(text), this); };
    // Lays two or three widgets in one row with no margins; only the third gets stretch 1, so a
    // name label takes the row's spare width while the code box and its button keep their own
    // size.
    const auto pair = [this](QWidget* first, QWidget* second, QWidget* third = nullptr) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(first);
        row->addWidget(second);
        if (third)
            row->addWidget(third, 1);
        return row;
    };

    cboLocation = named(new shell::DataCombo(this), "cboLocation");
    cboPOType = named(new QComboBox(this), "cboPOType");
    txtPONumber = textBox(this, "txtPONumber", kPONumberLength);
    dpPO = shell::newDatePicker(this, "dpPO");
    txtRIV = textBox(this, "txtRIV", kRIVNumberLength);
    dpRIV = shell::newDatePicker(this, "dpRIV");
    txtReq = textBox(this, "txtReq", kRequisitionerLength);
    txtReq->setReadOnly(true);
    cmdReq = shell::newLookupButton(this, "cmdReq");
    lblReq = named(new QLabel(this), "lblReq");
    txtSupplierCode = textBox(this, "txtSupplierCode", 10);
    txtSupplierCode->setFixedWidth(ui::twipsToPixels(1200));
    cmdSearch = shell::newLookupButton(this, "cmdSearch");
    lblSupplierName = named(new QLabel(this), "lblSupplierName");
    // A name box is at least as wide as the name it shows, so that the header's room goes to the
    // whole name first.
    for (QLabel* name : {lblReq, lblSupplierName}) {
        name->setFrameShape(QFrame::StyledPanel);
        name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The name labels take the text box's height, so they line up with the code boxes beside
        // them.
        name->setFixedHeight(txtReq->sizeHint().height());
    }
    cboTerms = named(new shell::DataCombo(this), "cboTerms");
    // The terms can only be picked from the list, not typed.
    cboTerms->setEditable(false);
    cboCurrency = named(new QComboBox(this), "cboCurrency");
    dpCancel = shell::newDatePicker(this, "dpCancel");
    txtRemarks = textBox(this, "txtRemarks", kRemarksLength);
    txtInvoice = textBox(this, "txtInvoice", kInvoiceNumberLength);
    // The four number boxes share one fixed width of 1800 twips, so the second and fourth columns
    // line up.
    for (QWidget* box : {static_cast<QWidget*>(txtPONumber), static_cast<QWidget*>(txtRIV),
                         static_cast<QWidget*>(txtReq), static_cast<QWidget*>(txtInvoice)})
        box->setFixedWidth(ui::twipsToPixels(1800));

    // Columns 0 and 2 hold labels and columns 1 and 3 hold fields; column 1 gets 3 parts of the
    // spare width and column 3 gets 2.
    header->addWidget(label("Location"), 0, 0);
    header->addWidget(cboLocation, 0, 1);
    header->addWidget(label("P.O. #"), 0, 2);
    header->addLayout(pair(txtPONumber, dpPO), 0, 3);
    header->addWidget(label("PO Type"), 1, 0);
    header->addWidget(cboPOType, 1, 1);
    header->addWidget(label("R.I.V. #"), 1, 2);
    header->addLayout(pair(txtRIV, dpRIV), 1, 3);
    header->addWidget(label("Supplier"), 2, 0);
    header->addLayout(pair(txtSupplierCode, cmdSearch, lblSupplierName), 2, 1);
    header->addWidget(label("Requisitioner"), 2, 2);
    header->addLayout(pair(txtReq, cmdReq, lblReq), 2, 3);
    header->addWidget(label("Terms"), 3, 0);
    header->addWidget(cboTerms, 3, 1);
    header->addWidget(label("Cancellation Date"), 3, 2);
    header->addWidget(dpCancel, 3, 3, Qt::AlignLeft);
    header->addWidget(label("Currency"), 4, 0);
    header->addWidget(cboCurrency, 4, 1);
    header->addWidget(label("INV. #"), 4, 2);
    header->addWidget(txtInvoice, 4, 3, Qt::AlignLeft);
    header->addWidget(label("Remarks"), 5, 0);
    // Remarks span the three columns from 1 to 3, so the box runs under both field columns.
    header->addWidget(txtRemarks, 5, 1, 1, 3);
    header->setColumnStretch(1, 3);
    header->setColumnStretch(3, 2);

    fraManual = named(new QGroupBox(this), "fraManual");
    // Index 0 is Manual and index 1 is Automatic; Manual starts checked.
    optManualPO = {named(new QRadioButton(QStringLiteral("Manual"), fraManual), "optManualPO0"),
                   named(new QRadioButton(QStringLiteral("Automatic"), fraManual), "optManualPO1")};
    optManualPO[0]->setChecked(true);
    auto* manual = new QHBoxLayout(fraManual);
    manual->addWidget(optManualPO[0]);
    manual->addWidget(optManualPO[1]);

    fraProcurement = named(new QGroupBox(QStringLiteral("Mode of Procurement"), this), "fraProcurement");
    cmbProcurement = named(new QComboBox(fraProcurement), "cmbProcurement");
    cmbProcurement->setMinimumWidth(ui::twipsToPixels(2400));
    // Both side frames are limited to 3600 twips, so the footer beside them gets the rest of the
    // side's width.
    for (QGroupBox* frame : {fraManual, fraProcurement})
        frame->setMaximumWidth(ui::twipsToPixels(3600));
    (new QVBoxLayout(fraProcurement))->addWidget(cmbProcurement);

    chkVAT = named(new QCheckBox(QStringLiteral("&with VAT?"), this), "chkVAT");
    chkAccredited = named(new QCheckBox(QStringLiteral("Accredited S&upplier?"), this), "chkAccredited");
    chkDelivered = named(new QCheckBox(QStringLiteral("Deli&vered?"), this), "chkDelivered");
    auto* flags = new QVBoxLayout;
    flags->addWidget(chkVAT);
    flags->addWidget(chkAccredited);
    flags->addWidget(chkDelivered);
    flags->addStretch();

    fraFooter = named(new QGroupBox(QStringLiteral("Footer"), this), "fraFooter");
    txtFooter = named(new QPlainTextEdit(fraFooter), "txtFooter");
    // Tab leaves the footer instead of typing a tab character, which keeps the tab order set in
    // buildButtons working.
    txtFooter->setTabChangesFocus(true);
    shell::EntryConventions::keepTypedCase(txtFooter);
    (new QVBoxLayout(fraFooter))->addWidget(txtFooter);

    auto* side = new QGridLayout;
    side->addWidget(fraManual, 0, 0);
    side->addWidget(fraProcurement, 1, 0);
    side->addLayout(flags, 2, 0);
    // The footer spans the three rows to its left: the two frames and the flags.
    side->addWidget(fraFooter, 0, 1, 3, 1);
    side->setColumnStretch(1, 1);

    auto* top = new QHBoxLayout;
    // The header takes 3 parts of the top row's width and the side takes 2.
    top->addLayout(header, 3);
    top->addLayout(side, 2);
    auto* layout = new QVBoxLayout(this);
    // This is the dialog's own layout; buildLines and buildButtons reach it later with a
    // static_cast.
    layout->addLayout(top);
}

void frmPODetails::buildLines() {
    fraList = named(new QGroupBox(QStringLiteral("List of Items for Order"), this), "fraList");
    geList = named(new shell::CellPad(fraList), "geList");
    // The grid shows the rows of lines_, the model created in the constructor.
    geList->showLines(*lines_);
    chkHide = named(new QCheckBox(QStringLiteral("&Hide unselected items"), fraList), "chkHide");
    cmdGenerate = shell::newButton(fraList, QStringLiteral("&List For Orders"), "cmdGenerate");
    cmdAdd = shell::newButton(fraList, QStringLiteral("&Add Item"), "cmdAdd");
    cmdDelete = shell::newButton(fraList, QStringLiteral("&Delete Item"), "cmdDelete");
    cmdChange = shell::newButton(fraList, QStringLiteral("Chan&ge Supplier"), "cmdChange");
    meDiscount = textBox(fraList, "meDiscount", 3);
    meDiscount->setFixedWidth(ui::twipsToPixels(700));
    meDiscount->setAlignment(Qt::AlignRight);
    lblOrderTotal = totalLabel(fraList, "lblOrderTotal");
    lblNet = totalLabel(fraList, "lblNet");
    lblTotal = totalLabel(fraList, "lblTotal");

    auto* tools = new QHBoxLayout;
    tools->addWidget(chkHide);
    tools->addStretch();
    // The buttons sit to the right of the stretch, and the Hide check box stays at the left.
    for (QPushButton* b : {cmdGenerate, cmdAdd, cmdDelete, cmdChange})
        tools->addWidget(b);

    auto* note = new QLabel(
        QStringLiteral("NOTE: If the item is VAT Inclusive, enter 'Y' in the rightmost column (VAT) of the grid."),
        fraList);
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    auto* totals = new QHBoxLayout;
    totals->addWidget(note);
    totals->addStretch();
    totals->addWidget(meDiscount);
    totals->addWidget(new QLabel(QStringLiteral("% discount"), fraList));
    totals->addWidget(lblOrderTotal);
    totals->addWidget(lblNet);
    totals->addWidget(new QLabel(QStringLiteral("TOTAL COST:"), fraList));
    totals->addWidget(lblTotal);

    auto* layout = new QVBoxLayout(fraList);
    layout->addLayout(tools);
    layout->addWidget(geList, 1);
    layout->addLayout(totals);
    // The cast holds because buildHeader installed a QVBoxLayout; stretch 1 gives the line list
    // all of the window's spare height.
    static_cast<QVBoxLayout*>(this->layout())->addWidget(fraList, 1);
}

void frmPODetails::buildFreeGoods() {
    fraFree = named(new QGroupBox(QStringLiteral("Free Goods ( Other Items )"), this), "fraFree");
    geFree = named(new shell::CellPad(fraFree), "geFree");
    // The free goods grid keeps between 1500 and 2400 twips of height, so the line list above gets
    // the remaining height.
    geFree->setMinimumHeight(ui::twipsToPixels(1500));
    geFree->setMaximumHeight(ui::twipsToPixels(2400));
    cmdAddFree = shell::newButton(fraFree, QStringLiteral("Add &Item"), "cmdAddFree");
    cmdDeleteFree = shell::newButton(fraFree, QStringLiteral("D&elete Item"), "cmdDeleteFree");
    lblFreeTotal = named(new QLabel(fraFree), "lblFreeTotal");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAddFree);
    buttons->addWidget(cmdDeleteFree);
    buttons->addStretch();
    buttons->addWidget(lblFreeTotal);
    auto* layout = new QHBoxLayout(fraFree);
    layout->addWidget(geFree, 1);
    layout->addLayout(buttons);

    // The grid is given its own add and delete buttons and the label where it shows its total.
    freeGoods_ = new FreeGoodsGrid(*geFree, FreeGoodsGrid::Kind::Order, *cmdAddFree, *cmdDeleteFree, lblFreeTotal);
    // The location is read from the combo each time it is asked for, so it follows a location
    // changed after this point.
    freeGoods_->setLocation([this] { return FreeGoodsGrid::Location{cboLocation->text(), cboLocation->tag()}; });
    freeGoods_->setCostLookup([this](const QString& description, const QString& itemID) {
        // The cost list window is created on the first lookup and reused for later ones; each
        // lookup sets the description and item, waits for the modal window to close and returns
        // its ListCost.
        if (!costList_)
            costList_ = std::make_unique<frmCost>(this);
        costList_->setDescription(description);
        costList_->setItemID(itemID);
        ui::showModal(costList_.get());
        return costList_->ListCost();
    });
}

void frmPODetails::buildButtons() {
    lblLoading = named(new QGroupBox(QStringLiteral("Loading List..."), this), "lblLoading");
    pbLoading = named(new QProgressBar(lblLoading), "pbLoading");
    (new QVBoxLayout(lblLoading))->addWidget(pbLoading);
    // The loading box and its bar start hidden.
    lblLoading->hide();
    pbLoading->hide();

    chkShort = named(new QCheckBox(QStringLiteral("Print Short"), this), "chkShort");
    cmdProcess = shell::newButton(this, QStringLiteral("&Save Entries"), "cmdProcess");
    cmdClose = shell::newButton(this, QStringLiteral("&Close"), "cmdClose");
    for (QPushButton* b : {cmdProcess, cmdClose})
        b->setMinimumWidth(ui::twipsToPixels(1500));

    auto* actions = new QVBoxLayout;
    actions->addWidget(lblLoading);
    actions->addStretch();
    actions->addWidget(chkShort);
    actions->addWidget(cmdProcess);
    actions->addWidget(cmdClose);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(fraFree, 1);
    bottom->addLayout(actions);
    // The free goods frame takes the bottom row's spare width, and the actions column stays on its
    // right.
    static_cast<QVBoxLayout*>(layout())->addLayout(bottom);

    // Tab follows the screen: down the header's left column, then down its right one. Enter in
    // the dates jumps as the order is filled in (frmPODetails::eventFilter).
    ui::setTabOrder({cboLocation, cboPOType, txtSupplierCode, cmdSearch, cboTerms, cboCurrency, txtRemarks,
                     txtPONumber, dpPO, txtRIV, dpRIV, txtReq, cmdReq, dpCancel, txtInvoice, optManualPO[0],
                     optManualPO[1], cmbProcurement, chkVAT, chkAccredited, chkDelivered, txtFooter});
}

// Consumes an event by returning true; every other event goes on to QDialog::eventFilter.
bool frmPODetails::eventFilter(QObject* watched, QEvent* event) {
    // The code boxes select their whole text when they are entered.
    if (event->type() == QEvent::FocusIn && (watched == txtReq || watched == txtSupplierCode)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The select-all is queued, so it runs after the focus-in event has been fully handled.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    // Enter in a date moves on to the next date or box of the order's header.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // For example, Enter in dpPO moves to txtRIV only while txtRIV is enabled. Otherwise next
        // stays null and the key goes on to normal handling, as it does for every widget other
        // than the three dates.
        QWidget* next = watched == dpPO    ? (txtRIV->isEnabled() ? static_cast<QWidget*>(txtRIV) : nullptr)
                        : watched == dpRIV ? static_cast<QWidget*>(dpCancel)
                        : watched == dpCancel ? static_cast<QWidget*>(txtSupplierCode)
                                              : nullptr;
        // Keys other than Return or Enter are never consumed here.
        if (next && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Enter in the code boxes runs their lookup instead of moving on.
    if (event->type() == QEvent::KeyPress && (watched == txtReq || watched == txtSupplierCode)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The lookup runs through handle; the key is consumed whatever the lookup does.
            handle([this, watched] {
                if (watched == txtReq)
                    cmdReq_Click();
                else
                    searchSupplier(txtSupplierCode->text());
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Sets the window's inputs, then loads the order. The title's suffix is added only after Load,
// onto whatever title Load has left.
void showOrderEntry(const POEntryRequest& request, std::function<void()> supplierChange,
                    frmPODetails::ItemSupplierChange itemSupplierChange) {
    // The window lives on the stack and is destroyed when this function returns, after the modal
    // window closes.
    frmPODetails window;
    window.setOrderStatus(request.OrderStatus);
    window.setDocument(request.Order);
    window.setRePO(request.RePO);
    window.setSupplierChange(std::move(supplierChange));
    window.setItemSupplierChange(std::move(itemSupplierChange));
    // When Load fails, the window is never shown.
    if (!window.Load())
        return;
    if (request.editing)
        window.setWindowTitle(window.windowTitle() + QStringLiteral(" (EDITING)"));
    ui::showModal(&window);
}

}  // namespace purchase_orders
