/*
 * Builds the Return To Supplier dialog: a header with location, supplier, correction number,
 * invoice, date and remarks, then an entry frame for one line and a frame of the item's figures.
 * Below these sit the lines grid on ReturnLinesModel, the line and cost counters, and the buttons.
 * The builders share one vertical layout that buildHeader creates and the later builders fetch and
 * extend. wire then connects every button, check and grid event through handle, so a failure is
 * shown and the window goes on. The grid's event filter turns Enter into opening the current line
 * for editing and "." into deleting it. showReturnEntry runs setDocument, Load and the modal show
 * in order.
 */
#include "stock_movements/frmReturnToSupplier.h"

#include "platform/signon/NamedWidget.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/Twips.h"
#include "receiving/frmInvoiceList.h"
#include "shell/ErrorHandling.h"
#include "shell/entry/BoxKeys.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/TextLength.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"
#include "stock_movements/ReturnLinesModel.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace stock_movements {

using signon::named;

namespace {

// The columns' own lengths: what is entered is refused beyond them, never cut when stored.
constexpr int kDocumentNumberLength = 20;
constexpr int kInvoiceNumberLength = 15;
constexpr int kLotNumberLength = 15;
constexpr int kRemarksLength = 255;

// A width of 0 leaves the width to the layout. A locked box is read-only but still shows its text.
QLineEdit* textBox(QWidget* parent, const char* name, bool locked = false, int widthTwips = 0) {
    auto* box = named(new QLineEdit(parent), name);
    box->setReadOnly(locked);
    if (widthTwips > 0)
        box->setFixedWidth(ui::twipsToPixels(widthTwips));
    return box;
}

// Right-aligned, with a default width of 1200 twips.
QLineEdit* numberBox(QWidget* parent, const char* name, bool locked, int widthTwips = 1200) {
    QLineEdit* box = textBox(parent, name, locked, widthTwips);
    box->setAlignment(Qt::AlignRight);
    return box;
}



// Zero margins and 2-pixel spacing keep a box next to its lookup button. The optional stretch
// pushes the widgets to the left.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretch = false) {
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    if (stretch)
        layout->addStretch();
    return layout;
}

// Stores the label in captions at index and names it Label1_<index>. The index must be below 31,
// because std::array's operator[] does not check it. Slots no caller fills stay null.
QLabel* makeCaption(QWidget* parent, std::array<QLabel*, 31>& captions, int index, const char* text) {
    auto* caption = new QLabel(QLatin1String(text), parent);
    caption->setObjectName(QStringLiteral("Label1_%1").arg(index));
    captions[index] = caption;
    return caption;
}

}  // namespace

// The builders must run in this order. Once they finish, the layout holds [header, grid, counters
// and buttons], and inserting the middle row at 1 gives [header, middle, grid, counters and
// buttons].
frmReturnToSupplier::frmReturnToSupplier(QWidget* parent)
    : QDialog(parent), lines_(new ReturnLinesModel(this)), invoicePicker_(new receiving::frmInvoiceList(this)) {
    setObjectName(QStringLiteral("frmReturnToSupplier"));
    setWindowTitle(QStringLiteral("Return To Supplier"));
    buildHeader();
    buildItemEntry();
    buildItemFigures();
    buildGridAndButtons();

    auto* middle = new QHBoxLayout;
    middle->addWidget(fraItem, 1);
    middle->addWidget(Frame5);
    // Valid only because buildHeader made a QVBoxLayout the dialog's layout. With any other
    // layout, qobject_cast would return null.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->insertLayout(1, middle);
    resize(ui::twipsToPixels(12300), ui::twipsToPixels(8700));

    // Exit is the button the entry conventions are given.
    shell::installEntryConventions(this, cmdExit);
    // Remarks keep apostrophes and case while typed; the save stores apostrophes as backquotes.
    shell::EntryConventions::keepTypedText(txtRemarks);
    // wire connects widgets that all of the builders created, so it must run after them.
    wire();
    setTabOrder();
}

frmReturnToSupplier::~frmReturnToSupplier() = default;

// Creates the dialog's top-level layout, which later builders rely on.
void frmReturnToSupplier::buildHeader() {
    const auto caption = [this](int index, const char* text) { return makeCaption(this, Label1, index, text); };
    cboLocation = named(new shell::DataCombo(this), "cboLocation");
    cboLocation->setMinimumWidth(ui::twipsToPixels(3000));
    txtSupplierCode = textBox(this, "txtSupplierCode", false, 1000);
    cmdSearch = shell::newLookupButton(this, "cmdSearch");
    txtSupplierName = textBox(this, "txtSupplierName", true);
    txtSupplierName->setMinimumWidth(ui::twipsToPixels(2600));
    txtDocNum = textBox(this, "txtDocNum", false, 1800);
    // The length limits refuse extra characters as they are typed, so nothing needs cutting when
    // stored.
    txtDocNum->setMaxLength(kDocumentNumberLength);
    cmdCM = shell::newLookupButton(this, "cmdCM");
    txtInvNum = textBox(this, "txtInvNum", true, 1800);
    txtInvNum->setMaxLength(kInvoiceNumberLength);
    cmdInvoice = shell::newLookupButton(this, "cmdInvoice");
    txtTransDate = shell::newDateTimeBox(this, "txtTransDate");
    fraRemarks = named(new QGroupBox(QStringLiteral("&Remarks"), this), "fraRemarks");
    txtRemarks = named(new QPlainTextEdit(fraRemarks), "txtRemarks");
    // Tab moves on from the remarks instead of inserting a tab character.
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setTabChangesFocus(true);
    // QPlainTextEdit has no maximum length of its own, so LimitLength enforces the 255 characters.
    shell::LimitLength(*txtRemarks, kRemarksLength);
    (new QVBoxLayout(fraRemarks))->addWidget(txtRemarks);

    // Captions sit in columns 0 and 2 and fields in columns 1 and 3. Only column 1 stretches when
    // the window widens.
    auto* fields = new QGridLayout;
    fields->addWidget(caption(6, "Location"), 0, 0);
    fields->addWidget(cboLocation, 0, 1);
    fields->addWidget(caption(0, "Supplier"), 1, 0);
    fields->addLayout(row({txtSupplierCode, cmdSearch, txtSupplierName}), 1, 1);
    fields->addWidget(caption(1, "CM No."), 0, 2);
    fields->addLayout(row({txtDocNum, cmdCM}, true), 0, 3);
    fields->addWidget(caption(8, "Inv.No."), 1, 2);
    fields->addLayout(row({txtInvNum, cmdInvoice}, true), 1, 3);
    fields->addWidget(caption(2, "Trans.Date"), 2, 2);
    fields->addLayout(row({txtTransDate}, true), 2, 3);
    fields->setColumnStretch(1, 1);

    auto* header = new QHBoxLayout;
    header->addLayout(fields, 3);
    header->addWidget(fraRemarks, 2);
    fraRemarks->setMaximumHeight(ui::twipsToPixels(1500));
    // With this as its parent, the layout becomes the dialog's layout, which the constructor and
    // buildGridAndButtons later fetch.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
}

// Every entry widget is a child of fraItem, which the constructor places in the middle row.
void frmReturnToSupplier::buildItemEntry() {
    fraItem = named(new QGroupBox(this), "fraItem");
    const auto caption = [this](int index, const char* text) { return makeCaption(fraItem, Label1, index, text); };
    txtProdCode = textBox(fraItem, "txtProdCode", false, 1300);
    cmdItem = shell::newLookupButton(fraItem, "cmdItem");
    txtWithdraw = numberBox(fraItem, "txtWithdraw", false);
    cmdOK = shell::newButton(fraItem, QStringLiteral("&Ok"), "cmdOK");
    txtProdName = textBox(fraItem, "txtProdName", true);
    txtUnitCost = numberBox(fraItem, "txtUnitCost", true);
    txtTotalCost = numberBox(fraItem, "txtTotalCost", true, 1500);
    txtLotNumber = textBox(fraItem, "txtLotNumber", true, 1500);
    txtLotNumber->setMaxLength(kLotNumberLength);
    // A calendar popup and a fixed MM/dd/yyyy format let the expiry be picked or typed.
    txtExpiration = named(new ui::DateBox(fraItem), "txtExpiration");
    txtExpiration->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    txtExpiration->setCalendarPopup(true);
    lblReceived = named(new QLabel(fraItem), "lblReceived");
    lblStockQty = named(new QLabel(fraItem), "lblStockQty");
    // Both figures are read-only framed labels, right-aligned to line up with the number boxes.
    for (QLabel* figure : {lblReceived, lblStockQty}) {
        figure->setToolTip(QStringLiteral("Quantity in Stock Card"));
        figure->setFrameShape(QFrame::StyledPanel);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figure->setMinimumWidth(ui::twipsToPixels(1000));
    }

    // The product name spans columns 3 through 7. Column 3 stretches.
    auto* grid = new QGridLayout(fraItem);
    grid->addWidget(caption(11, "Code"), 0, 0);
    grid->addLayout(row({txtProdCode, cmdItem}, true), 0, 1);
    grid->addWidget(caption(7, "Product Name"), 0, 2);
    grid->addWidget(txtProdName, 0, 3, 1, 5);
    grid->addWidget(caption(9, "Quantity"), 1, 0);
    grid->addLayout(row({txtWithdraw, cmdOK}, true), 1, 1);
    grid->addWidget(caption(14, "Unit Cost"), 1, 2);
    grid->addWidget(txtUnitCost, 1, 3);
    grid->addWidget(caption(17, "Total Cost"), 1, 4);
    grid->addWidget(txtTotalCost, 1, 5);
    grid->addWidget(caption(12, "Received"), 1, 6);
    grid->addWidget(lblReceived, 1, 7);
    grid->addWidget(caption(10, "LOT No."), 2, 0);
    grid->addWidget(txtLotNumber, 2, 1);
    grid->addWidget(caption(19, "Expiry Date"), 2, 2);
    grid->addWidget(txtExpiration, 2, 3);
    grid->addWidget(caption(30, "Returned"), 2, 6);
    grid->addWidget(lblStockQty, 2, 7);
    grid->setColumnStretch(3, 1);
}

// Read-only boxes showing the chosen item's current stock, costs, packing and quantity on order.
void frmReturnToSupplier::buildItemFigures() {
    Frame5 = named(new QGroupBox(this), "Frame5");
    const auto caption = [this](int index, const char* text) { return makeCaption(Frame5, Label1, index, text); };
    txtOnHand = numberBox(Frame5, "txtOnHand", true);
    txtListCost = numberBox(Frame5, "txtListCost", true);
    txtPacking = numberBox(Frame5, "txtPacking", true);
    Text2 = numberBox(Frame5, "Text2", true);
    txtAverageCost = numberBox(Frame5, "txtAverageCost", true);
    auto* grid = new QGridLayout(Frame5);
    grid->addWidget(caption(4, "Current Stock"), 0, 0);
    grid->addWidget(txtOnHand, 0, 1);
    grid->addWidget(caption(15, "List Cost"), 1, 0);
    grid->addWidget(txtListCost, 1, 1);
    grid->addWidget(caption(16, "Packing"), 2, 0);
    grid->addWidget(txtPacking, 2, 1);
    grid->addWidget(caption(3, "On Order"), 0, 2);
    grid->addWidget(Text2, 0, 3);
    grid->addWidget(caption(5, "Average Cost"), 1, 2);
    grid->addWidget(txtAverageCost, 1, 3);
}

void frmReturnToSupplier::buildGridAndButtons() {
    grdDetails = named(new QTableView(this), "grdDetails");
    grdDetails->setModel(lines_);
    // Wide enough for a date and a total in this font; the lot number takes the rest.
    const int widths[] = {800, 4000, 1100, 1200, 1300, 1300, 1500};
    for (int column = 0; column < ReturnLinesModel::ColumnCount; ++column)
        grdDetails->setColumnWidth(column, ui::twipsToPixels(widths[column]));
    grdDetails->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdDetails->horizontalHeader()->setStretchLastSection(true);
    grdDetails->verticalHeader()->hide();
    grdDetails->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(285));
    // The grid is display-only. Lines change through the entry boxes above it.
    grdDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Enter and "." act on the grid's lines (see eventFilter).
    ui::EnterAsTab::keepEnter(grdDetails);
    grdDetails->installEventFilter(this);

    const auto caption = [this](int index, const char* text) { return makeCaption(this, Label1, index, text); };
    txtLineCounter = numberBox(this, "txtLineCounter", true, 900);
    txtTotalCounter = numberBox(this, "txtTotalCounter", true, 1800);
    cmdAdd = shell::newButton(this, QStringLiteral("&Add"), "cmdAdd");
    cmdDelete = shell::newButton(this, QStringLiteral("&Delete"), "cmdDelete");
    cmdSave = shell::newButton(this, QStringLiteral("&Save"), "cmdSave");
    cmdExit = shell::newButton(this, QStringLiteral("E&xit"), "cmdExit");
    // Exit works even while a field holds a value that fails validation.
    shell::SkipValidationFor(*cmdExit);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption(21, "Line:"));
    bottom->addWidget(txtLineCounter);
    bottom->addWidget(caption(22, "Total Cost:"));
    bottom->addWidget(txtTotalCounter);
    bottom->addStretch();
    for (QPushButton* b : {cmdAdd, cmdDelete, cmdSave, cmdExit})
        bottom->addWidget(b);
    // This fetches the layout buildHeader created, so it must run after buildHeader.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(grdDetails, 1);
    layout->addLayout(bottom);
}

void frmReturnToSupplier::wire() {
    // A check that throws is reported by handle and leaves accepted false, so the location is
    // refused.
    cboLocation->setValidation([this] {
        bool accepted = false;
        handle([&] { accepted = shell::CheckLocationList(*cboLocation, true); });
        return accepted;
    });
    // Each check runs when the user leaves its box. An exception counts as a failed check, through
    // check.
    shell::ValidateOnLeave(*txtSupplierCode, [this] { return check([this] { return checkSupplierCode(); }); });
    shell::ValidateOnLeave(*txtProdCode, [this] { return check([this] { return checkItemCode(); }); });
    shell::ValidateOnLeave(*txtWithdraw, [this] { return check([this] { return checkQuantity(); }); });
    shell::ValidateOnLeave(*txtUnitCost, [this] { return check([this] { return checkUnitCost(); }); });

    // Each box is paired with its lookup button, so the pick key in the box opens the same pick as
    // the button.
    const std::pair<QWidget*, QPushButton*> picks[] = {
        {txtSupplierCode, cmdSearch}, {txtDocNum, cmdCM}, {txtInvNum, cmdInvoice}, {txtProdCode, cmdItem}};
    for (const auto& [box, itsPick] : picks)
        shell::PickOnKey(*box, *itsPick);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { handle([this] { searchSupplier(); }); });
    connect(cmdInvoice, &QPushButton::clicked, this, [this] { handle([this] { pickInvoice(); }); });
    connect(cmdCM, &QPushButton::clicked, this, [this] { handle([this] { pickCorrection(); }); });
    connect(cmdItem, &QPushButton::clicked, this, [this] { handle([this] { pickItem(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { handle([this] { commitLine(); }); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { handle([this] { addLine(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { handle([this] { deleteLine(); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { handle([this] { save(); }); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { handle([this] { exitWindow(); }); });

    // Any change to the line being entered may be committed again.
    const auto reopen = [this] { cmdOK->setEnabled(true); };
    for (QLineEdit* box : {txtProdCode, txtWithdraw, txtUnitCost})
        connect(box, &QLineEdit::textChanged, this, reopen);
    connect(txtExpiration, &QDateEdit::dateChanged, this, reopen);

    // Rows the window moves itself (movingQuietly_) and invalid indexes are ignored. A user's move
    // runs gridEntered and then shows the line in the entry boxes.
    connect(grdDetails->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid() || movingQuietly_)
                    return;
                gridEntered();
                handle([this] { ShowGridLine(); });
            });
    connect(grdDetails, &QTableView::doubleClicked, this, [this] {
        handle([this] {
            ShowGridLine();
            if (txtProdCode->isEnabled())
                txtProdCode->setFocus();
        });
    });
}

// The order runs through the header, the grid and the bottom buttons, then the entry fields, which
// come after Exit.
void frmReturnToSupplier::setTabOrder() {
    ui::setTabOrder({cboLocation, txtSupplierCode, cmdSearch,  txtDocNum,    cmdCM,
                     txtInvNum,   cmdInvoice,      txtTransDate, txtRemarks, grdDetails,
                     cmdAdd,      cmdDelete,       cmdSave,    cmdExit,      txtProdCode,
                     cmdItem,     txtWithdraw,     cmdOK,      txtUnitCost,  txtLotNumber,
                     txtExpiration});
}

// Focus entering the grid runs gridEntered. Enter or Return shows the current line and moves to
// the code box when it is enabled. "." deletes the current line. Both keys are consumed so the
// view does not act on them, and every other event goes on to QDialog.
bool frmReturnToSupplier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdDetails) {
        if (event->type() == QEvent::FocusIn)
            gridEntered();
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                handle([this] {
                    ShowGridLine();
                    if (txtProdCode->isEnabled())
                        txtProdCode->setFocus();
                });
                return true;
            }
            if (key->text() == QLatin1String(".")) {
                handle([this] { deleteLine(); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Every user action passes through here, so an exception becomes a message instead of leaving the
// slot.
void frmReturnToSupplier::handle(const std::function<void()>& handler) {
    shell::RunReportingErrors(handler, this);
}

// accepted starts false, so a check that throws counts as refused.
bool frmReturnToSupplier::check(const std::function<bool()>& check) {
    bool accepted = false;
    handle([&] { accepted = check(); });
    return accepted;
}

// The window lives on the stack. If Load fails, nothing is shown and 0 is returned. Otherwise the
// result is RecordNumber only when the dialog ended Accepted, and 0 for any other close, even for
// an existing return.
qint64 showReturnEntry(const database::DocumentKey& document) {
    frmReturnToSupplier window;
    window.setDocument(document);
    if (!window.Load())
        return 0;
    ui::showModal(&window);
    return window.result() == QDialog::Accepted ? window.RecordNumber() : 0;
}

}  // namespace stock_movements
