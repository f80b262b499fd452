/*
 * Lets the user pick a requisition from a chosen date and hand its ticked lines over to the orders
 * being entered. The date box drives the requisition list through LoadHeader. Choosing a
 * requisition fills its lines grid (LoadDetails through loadRequisitionRows) and the grid of that
 * requisition's items held by other suppliers (LoadOtherDetails). Lines are ticked by
 * double-click, Space or Check/Uncheck All, and their For Order and Packing are edited in the
 * grid. OK checks them with EntryOK, then handOverTickedRows adds them to gForOrderCollection and
 * the chosen requisition is recorded. Each handler runs through run, so a failure is shown and the
 * dialog stays open.
 */
#include "purchase_orders/frmListRIV.h"

#include "database/procedures/PurchaseOrderProcedures.h"
#include "business/clsForOrderCollection.h"
#include "platform/core/Error.h"
#include "platform/signon/NamedWidget.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "purchase_orders/RequisitionLineEditing.h"
#include "session/Session.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/NumberText.h"
#include "shell/grid/GridHelpers.h"
#include "shell/grid/ListControls.h"
#include "shell/grid/RecordsetModel.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/grid_entry/TickBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace purchase_orders {

using namespace riv_line;
using signon::named;
using Shade = RequisitionPickerRow::Shade;

namespace {

// All sizes are in twips and converted with ui::twipsToPixels; the two heights differ by the
// height of the other suppliers' panel.
constexpr int kWidth = 13500;         // twips
constexpr int kNormalHeight = 5145;   // the other suppliers' items hidden
constexpr int kOpenHeight = 8310;     // and shown
constexpr int kKindRowHeight = 315;   // generic and brand rows

// Each shade has its own row background; None gives an invalid colour, which paintRow never
// applies because it returns first.
QColor shadeColour(Shade shade) {
    switch (shade) {
    case Shade::Generic:
        return QColor(192, 255, 192);
    case Shade::Requested:
        return QColor(192, 192, 255);
    case Shade::HeldByOrder:
        return QColor(255, 192, 192);
    case Shade::None:
        break;
    }
    return QColor();
}


}  // namespace

frmListRIV::frmListRIV(QWidget* parent)
    : QDialog(parent),
      requisitions_(new shell::RecordsetModel(this)),
      il1_{shell::tickBoxPicture(false), shell::tickBoxPicture(true)} {
    setObjectName(QStringLiteral("frmListRIV"));
    setFixedSize(ui::twipsToPixels(kWidth), ui::twipsToPixels(kNormalHeight));

    fraList = named(new QGroupBox(QStringLiteral("RIV List"), this), "fraList");
    dp = named(new ui::DateBox(fraList), "dp");
    dp->setCalendarPopup(true);
    dp->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    flexMSHRIV = named(new QTableView(fraList), "flexMSHRIV");
    // The list shows requisitions_, so replacing its recordset refreshes the list.
    shell::SetUpListGrid(*flexMSHRIV, requisitions_);
    // The arrows choose the requisition; Tab goes on to its lines.
    flexMSHRIV->setTabKeyNavigation(false);
    flexMSHRIV->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* listLayout = new QVBoxLayout(fraList);
    listLayout->addWidget(dp);
    listLayout->addWidget(flexMSHRIV, 1);
    // The list keeps a fixed width; the lines grid takes the rest.
    fraList->setFixedWidth(ui::twipsToPixels(2700));

    fraDetails = named(new QGroupBox(QStringLiteral("RIV Details"), this), "fraDetails");
    flexMSHDetails = named(new shell::CellPad(fraDetails), "flexMSHDetails");
    chkCheckAll = named(new QCheckBox(QStringLiteral("Check/Uncheck All"), fraDetails), "chkCheckAll");
    cmdOpen = shell::newButton(fraDetails, QStringLiteral("View Other Items"), "cmdOpen");
    cmdOK = shell::newButton(fraDetails, QStringLiteral("&OK"), "cmdOK");
    cmdClose = shell::newButton(fraDetails, QStringLiteral("&Close"), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkCheckAll);
    buttons->addStretch();
    for (QPushButton* b : {cmdOpen, cmdOK, cmdClose})
        buttons->addWidget(b);
    auto* detailsLayout = new QVBoxLayout(fraDetails);
    detailsLayout->addWidget(flexMSHDetails, 1);
    detailsLayout->addLayout(buttons);

    fraOther = named(new QGroupBox(QStringLiteral("RIV Other Details (Click Supplier ID to change Supplier)"), this),
                     "fraOther");
    geList = named(new shell::CellPad(fraOther), "geList");
    auto* otherLayout = new QVBoxLayout(fraOther);
    otherLayout->addWidget(geList);
    // The panel is exactly as tall as the dialog grows when it opens: 8310 less 5145, which is
    // 3165 twips.
    fraOther->setFixedHeight(ui::twipsToPixels(kOpenHeight - kNormalHeight));
    // The panel stays hidden until View Other Items opens it.
    fraOther->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(fraList);
    top->addWidget(fraDetails, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(fraOther);

    connect(dp, &QDateEdit::dateChanged, this, [this] { run([this] { dp_Change(); }); });
    // A click or a keyboard move to another row loads that requisition's lines; a click on the
    // current row reloads them.
    connect(flexMSHRIV, &QTableView::clicked, this, [this] { run([this] { EnterRequisition(); }); });
    connect(flexMSHRIV->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { run([this] { EnterRequisition(); }); });
    connect(flexMSHDetails, &shell::CellPad::CellDblClick, this, [this] { run([this] { flexMSHDetails_CellDblClick(); }); });
    // Releasing Space in the lines grid works like a double-click: it ticks or unticks the line.
    connect(flexMSHDetails, &shell::CellPad::CellKeyUp, this, [this](int& keyCode, Qt::KeyboardModifiers) {
        if (keyCode == Qt::Key_Space)
            run([this] { flexMSHDetails_CellDblClick(); });
    });
    connect(flexMSHDetails, &shell::CellPad::RowColChange, this, [this] { run([this] { flexMSHDetails_RowColChange(); }); });
    connect(flexMSHDetails, &shell::CellPad::CellValidate, this,
            [this](bool& cancel) { run([&] { flexMSHDetails_CellValidate(cancel); }); });
    connect(flexMSHDetails, &shell::CellPad::StepDown, this, [this] { run([this] { flexMSHDetails_StepDown(); }); });
    connect(chkCheckAll, &QCheckBox::clicked, this, [this] { run([this] { chkCheckAll_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { run([this] { cmdOK_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &frmListRIV::reject);
    connect(cmdOpen, &QPushButton::clicked, this, &frmListRIV::cmdOpen_Click);
    connect(geList, &shell::CellPad::CellLookup, this, [this] { run([this] { geList_CellLookup(); }); });
    // Through eventFilter, Enter in the date box moves on to the list, and the list's colours
    // follow its focus.
    dp->installEventFilter(this);
    flexMSHRIV->installEventFilter(this);
}

frmListRIV::~frmListRIV() = default;

void frmListRIV::run(const std::function<void()>& handler) { shell::RunReportingErrors(handler, this); }

// ---- opening ----

void frmListRIV::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a programmatic show reopens the dialog; a show from the window system keeps what has
    // been entered.
    if (event->spontaneous())
        return;
    // Stays set until the window is activated (see event), so RowColChange does not judge the OK
    // button while the grids are being filled.
    loading_ = true;
    setWindowTitle(title_);
    fraOther->hide();
    cmdOpen->setText(QStringLiteral("View Other Items"));
    setFixedSize(ui::twipsToPixels(kWidth), ui::twipsToPixels(kNormalHeight));
    {
        // The signal is blocked so that setting today's date loads the lists once, below, and not
        // a second time through dp_Change.
        const QSignalBlocker blocker(dp);
        dp->setDate(QDate::currentDate());
    }
    InitializeHeader();
    InitializeDetails();
    InitializeOtherDetails();
    // The three loads run in this order because the last two read the requisition that LoadHeader
    // made current; a failure shows a message and skips whatever loads remain.
    run([this] {
        LoadHeader();
        LoadDetails(currentRecord(), false);
        LoadOtherDetails(currentRecord());
    });
    // The outputs are cleared after loading, so a dialog that is closed reports no requisition and
    // no entry.
    rivNumber_.clear();
    requisition_ = {0};
    theresEntry_ = false;
}

bool frmListRIV::event(QEvent* event) {
    // The first activation after a show ends the opening, and from then on RowColChange checks the
    // OK button.
    if (event->type() == QEvent::WindowActivate)
        loading_ = false;
    return QDialog::event(event);
}

bool frmListRIV::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dp && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter or Return in the date box moves the focus to the list and is consumed there.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            flexMSHRIV->setFocus();
            return true;
        }
    } else if (watched == flexMSHRIV && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The list's colours follow whether it has focus.
        shell::SetGridFocusColors(*flexMSHRIV, event->type() == QEvent::FocusIn);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the requisitions ----

void frmListRIV::InitializeHeader() {
    // Blocked so that resetting the model does not move the current row and load lines through
    // EnterRequisition.
    const QSignalBlocker blocker(flexMSHRIV->selectionModel());
    // An empty list with two columns: the number takes the full width and the record number stays
    // hidden.
    requisitions_->setRecordset(db::Recordset({QStringLiteral("RIV #"), QStringLiteral("Rec. #")}));
    flexMSHRIV->setColumnWidth(0, flexMSHRIV->viewport()->width());
    flexMSHRIV->setColumnHidden(1, true);
}

void frmListRIV::LoadHeader() {
    // With ep_ set, the list comes from sp_Inv_List_RIV_EP, which takes no supplier; otherwise
    // sp_Inv_List_RIV also filters by supplierID_.
    db::Recordset list = ep_ ? database::sp_Inv_List_RIV_EP(session::SQLConnection(), dp->date(), locationID_)
                             : database::sp_Inv_List_RIV(session::SQLConnection(), dp->date(), locationID_, supplierID_);
    // When there are no requisitions on the date, the list is reset to the empty two-column one.
    if (list.isEmpty()) {
        InitializeHeader();
        return;
    }
    const QSignalBlocker blocker(flexMSHRIV->selectionModel());
    requisitions_->setRecordset(std::move(list));
    // Column 1 holds the record number read by currentRecord, and column 3 the value that
    // cmdOK_Click stores with it; both stay hidden.
    flexMSHRIV->setColumnHidden(1, true);
    flexMSHRIV->setColumnHidden(3, true);
    flexMSHRIV->resizeColumnToContents(0);
    // The first requisition becomes current with signals blocked, and the caller loads its lines
    // itself.
    flexMSHRIV->setCurrentIndex(requisitions_->index(0, 0));
    shell::SetGridFocusColors(*flexMSHRIV, true);
}

QString frmListRIV::currentRecord() const {
    const QModelIndex current = flexMSHRIV->currentIndex();
    // Empty when no row is current; LoadOtherDetails then turns the empty text into 0.
    return current.isValid() ? requisitions_->index(current.row(), 1).data().toString() : QString();
}

void frmListRIV::dp_Change() {
    // A new date loads lines without marking items already on order; only EnterRequisition marks
    // them.
    LoadHeader();
    LoadDetails(currentRecord(), false);
    LoadOtherDetails(currentRecord());
}

void frmListRIV::EnterRequisition() {
    shell::SetGridFocusColors(*flexMSHRIV, true);
    // The lines of a chosen requisition are passed through markItemsOnOrder against
    // gForOrderCollection before they are shown.
    LoadDetails(currentRecord(), true);
    LoadOtherDetails(currentRecord());
}

// ---- its lines ----

void frmListRIV::InitializeDetails() {
    shell::CellPad& grid = *flexMSHDetails;
    // Signals are blocked so that resetting the grid runs none of its handlers.
    const QSignalBlocker blocker(grid);
    grid.Clear();
    grid.setCols(kColumnCount);
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setFormatString(kFormatString);
    grid.setTextMatrix(0, UnitCost, QStringLiteral("Unit Cost"));
    // Every shown column fits the grid: the description four units less 400, six more one unit
    // each, beside the tick box, the requested quantity and the sequence number.
    const int w = std::max(qRound((grid.Width() - 300 + 400 - 960 - 1000) / 10.0), 300);
    // Every column starts hidden at width 0; any column not listed next, Percent among them, stays
    // hidden.
    for (int column = 0; column < kColumnCount; ++column)
        grid.setColWidth(column, 0);
    const std::pair<int, int> widths[] = {{Tick, 300}, {Description, 4 * w - 400}, {Code, w}, {ForOrder, w},
                                          {Requested, 960}, {Packing, w}, {POQty, w}, {UnitCost, w},
                                          {Sequence, 1000}};
    for (const auto& [column, width] : widths)
        grid.setColWidth(column, width);
    // For Order takes whole numbers of up to 12 characters, and Percent decimals of up to 6.
    grid.ColumnType(ForOrder, shell::CellPad::InputType::Whole);
    grid.ColumnMaxLength(ForOrder, 12);
    grid.ColumnType(Percent, shell::CellPad::InputType::Decimal);
    grid.ColumnMaxLength(Percent, 6);
    grid.ColumnType(Packing, shell::CellPad::InputType::Whole);
    // Only For Order, Packing and Unit Cost can be edited; every other column is locked.
    for (int column = 0; column < kColumnCount; ++column)
        grid.LockColumn(column, column != ForOrder && column != Packing && column != UnitCost);
}

void frmListRIV::LoadDetails(const QString& recordNumber, bool markOrderLines) {
    // The busy cursor shows for the whole load, whether it succeeds or fails.
    const ui::BusyCursor busy;
    std::vector<RequisitionPickerRow> rows;
    try {
        // The site rule on ordering an item over several lines is passed along with the supplier,
        // location and ep_.
        rows = loadRequisitionRows(session::SQLConnection(), recordNumber,
                                   {supplierID_.trimmed(), locationID_, ep_, session::current().gSiteRules.ordersItemOnSeveralLines()});
    } catch (const inv::Error&) {
        writeRows({});
        throw;
    }
    // Only a chosen requisition marks items already on order; the opening and date changes do not.
    if (markOrderLines)
        markItemsOnOrder(rows, business::gForOrderCollection());
    writeRows(rows);
}

void frmListRIV::writeRows(const std::vector<RequisitionPickerRow>& rows) {
    shell::CellPad& grid = *flexMSHDetails;
    const QSignalBlocker blocker(grid);
    // Drawing stays off while the grid is rebuilt and is turned back on at the end.
    grid.setRedraw(false);
    // The grid is rebuilt from scratch each time; with no rows it keeps the single blank line that
    // InitializeDetails makes.
    InitializeDetails();
    if (!rows.empty())
        grid.setRows(int(rows.size()) + 1);
    for (int r = 1; r <= int(rows.size()); ++r) {
        const RequisitionPickerRow& row = rows[r - 1];
        // Column 0 holds the tick picture, so text starts at column 1.
        for (int column = 1; column < kColumnCount; ++column)
            grid.setTextMatrix(r, column, row[column]);
        // Generic rows, and rows that name a generic, get the fixed kind-row height.
        if (row.isGeneric() || !row[Generic].isEmpty())
            grid.setRowHeight(r, kKindRowHeight);
        grid.LockRow(r, row.locked);
        paintRow(r, row.shade);
        // The picture is set on the current cell, which is why the row and column are moved there
        // first.
        if (row.showsTick()) {
            grid.setRow(r);
            grid.setCol(Tick);
            grid.setCellPicture(il1_[row.isTicked() ? 1 : 0]);
        }
    }
    // Leaves the cursor on the first line's description.
    grid.setRow(1);
    grid.setCol(Description);
    grid.setRedraw(true);
}

std::vector<RequisitionPickerRow> frmListRIV::readRows() const {
    std::vector<RequisitionPickerRow> rows;
    // One row per line below the header, with every column read, column 0 included.
    for (int r = 1; r < flexMSHDetails->Rows(); ++r) {
        RequisitionPickerRow row;
        for (int column = 0; column < kColumnCount; ++column)
            row[column] = flexMSHDetails->TextMatrix(r, column);
        rows.push_back(row);
    }
    return rows;
}

void frmListRIV::paintRow(int row, Shade shade) {
    // Unshaded rows keep the grid's colour; a shade covers the columns from Description on.
    if (shade == Shade::None)
        return;
    const QColor colour = shadeColour(shade);
    for (int column = Description; column < kColumnCount; ++column) {
        flexMSHDetails->setRow(row);
        flexMSHDetails->setCol(column);
        flexMSHDetails->setCellBackColor(colour);
    }
}

// A ticked row gives up its quantity and closes; an unticked one opens to be edited.
void frmListRIV::Toggle(int row) {
    shell::CellPad& grid = *flexMSHDetails;
    // The state comes from CheckMark, where empty means the row is now being ticked. Ticking sets
    // CheckMark and Parent to kMark and unlocks the row. Unticking clears them along with For
    // Order and Percent, and locks the row. Grid signals stay blocked meanwhile.
    const bool tick = grid.TextMatrix(row, CheckMark).isEmpty();
    const QSignalBlocker blocker(grid);
    grid.setTextMatrix(row, CheckMark, tick ? kMark : QString());
    grid.setTextMatrix(row, Parent, tick ? kMark : QString());
    if (!tick) {
        grid.setTextMatrix(row, ForOrder, QString());
        grid.setTextMatrix(row, Percent, QString());
    }
    grid.LockRow(row, !tick);
    grid.setRow(row);
    grid.setCol(Tick);
    grid.setCellPicture(il1_[tick ? 1 : 0]);
}

void frmListRIV::flexMSHDetails_CellDblClick() {
    shell::CellPad& grid = *flexMSHDetails;
    // Only the tick cell of a data line toggles, and only when the line has an item code and is
    // not a generic row.
    if (grid.Col() == Tick && grid.Row() >= 1 && !grid.TextMatrix(grid.Row(), Code).isEmpty() &&
        grid.TextMatrix(grid.Row(), GenericRow) != kGenericMark)
        Toggle(grid.Row());
}

void frmListRIV::chkCheckAll_Click() {
    shell::CellPad& grid = *flexMSHDetails;
    const bool tick = chkCheckAll->isChecked();
    for (int row = 1; row < grid.Rows(); ++row) {
        // A blank line (an empty requisition) has nothing to tick.
        if (grid.TextMatrix(row, GenericRow) == kGenericMark || grid.TextMatrix(row, Code).isEmpty())
            continue;
        // A row is toggled only when its state differs from the box: with the box checked, rows
        // whose CheckMark is empty are toggled; with it unchecked, marked rows are.
        if (grid.TextMatrix(row, CheckMark).isEmpty() == tick)
            Toggle(row);
    }
    // Leaves the cursor in the tick column.
    grid.setCol(Tick);
}

// The check is made on the lines as the grid holds them.
bool frmListRIV::EntryOK() const { return purchase_orders::EntryOK(readRows()); }

void frmListRIV::flexMSHDetails_RowColChange() {
    shell::CellPad& grid = *flexMSHDetails;
    // During the opening the OK button is left as it is.
    if (!loading_)
        cmdOK->setEnabled(EntryOK());
    const int row = grid.Row();
    // The row's packing and For Order as they stand on entering it, kept for changePacking when
    // the packing is edited.
    keptPacking_ = shell::numberValue(grid.TextMatrix(row, Packing));
    keptForOrder_ = shell::numberValue(grid.TextMatrix(row, ForOrder));
    // Rows already ordered, and generic rows, are locked each time they are entered.
    if (grid.TextMatrix(row, Ordered) == kMark || grid.TextMatrix(row, GenericRow) == kGenericMark)
        grid.LockRow(row, true);
}

void frmListRIV::flexMSHDetails_CellValidate(bool& /*cancel*/) {
    shell::CellPad& grid = *flexMSHDetails;
    const int row = grid.Row();
    // The header row and any row with a GenericRow mark are not validated.
    if (row < 1 || !grid.TextMatrix(row, GenericRow).isEmpty())
        return;
    // A copy of the line into which the edited text is put, so the percent is worked out from the
    // value being entered.
    RequisitionPickerRow line = readRows().at(row - 1);
    if (grid.Col() == ForOrder) {
        line[ForOrder] = grid.EditText();
    } else if (grid.Col() == Packing) {
        // changePacking takes the new text together with the packing and For Order kept on
        // entering the row, and returns both values to use; the editor shows the returned packing
        // when it differs.
        const PackingChange change = changePacking(grid.EditText(), keptPacking_, keptForOrder_);
        if (change.packing != grid.EditText())
            grid.setEditText(change.packing);
        grid.setTextMatrix(row, ForOrder, change.forOrder);
        line[Packing] = change.packing;
        line[ForOrder] = change.forOrder;
    } else {
        // Edits to other columns leave the percent alone.
        return;
    }
    // Percent is recomputed from the line after a For Order or Packing edit.
    grid.setTextMatrix(row, Percent, percentOfRequested(line));
}

void frmListRIV::flexMSHDetails_StepDown() {
    shell::CellPad& grid = *flexMSHDetails;
    // For example, "5" becomes "4", while "1" or an empty box becomes empty; the emptied text is
    // also written to the cell.
    const inv::Decimal stepped = shell::numberValue(grid.EditText()) - inv::Decimal(1);
    const QString text = stepped < inv::Decimal(1) ? QString() : stepped.toString();
    grid.setEditText(text);
    if (text.isEmpty())
        grid.setTextMatrix(grid.Row(), grid.Col(), text);
}

void frmListRIV::cmdOK_Click() {
    shell::CellPad& grid = *flexMSHDetails;
    bool cancel = false;
    // The open edit is validated and committed first, so EntryOK sees the last value typed.
    flexMSHDetails_CellValidate(cancel);
    grid.EndEdit(true);
    if (!EntryOK()) {
        ui::showMessage(QStringLiteral("Transaction cannot continue because a selected item has no quantity.  "
                                       "Please check the FOR ORDER column."),
                        ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"), this);
        return;
    }
    const QModelIndex current = flexMSHRIV->currentIndex();
    // The record number comes from hidden column 1, rounded half to even to a whole number.
    const qint64 recordNumber = qint64(shell::numberValue(currentRecord()).roundedHalfEven(0).units());
    // Stored with column 3 of the same requisition, or 0 when no row is current.
    requisition_ = {recordNumber,
                    current.isValid() ? requisitions_->index(current.row(), 3).data().toLongLong() : 0};
    rivNumber_ = current.isValid() ? requisitions_->index(current.row(), 0).data().toString() : QString();
    // The ticked lines are handed over stamped with the current date and time.
    handOverTickedRows(readRows(), recordNumber, QDateTime::currentDateTime(), business::gForOrderCollection());
    // Tells the caller that lines were handed over.
    theresEntry_ = true;
    accept();
}

// ---- other suppliers' items ----

bool frmListRIV::canChangeSupplier() const {
    // All three are needed: a supplier-change callback, master rights and a supplier ID.
    return supplierChange_ && shell::gMenuRights.isMaster && !supplierID_.trimmed().isEmpty();
}

void frmListRIV::InitializeOtherDetails() {
    shell::CellPad& grid = *geList;
    const QSignalBlocker blocker(grid);
    grid.Clear();
    grid.setCols(riv_other::kColumnCount);
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setFormatString(riv_other::kFormatString);
    const std::pair<int, int> widths[] = {{riv_other::Code, 1000},        {riv_other::GLCode, 1200},
                                          {riv_other::Description, 3000}, {riv_other::SupplierID, 1000},
                                          {riv_other::SupplierName, 3000}, {riv_other::ForOrder, 1000},
                                          {riv_other::Packing, 1000}};
    // Every column is read-only.
    for (const auto& [column, width] : widths) {
        grid.setColWidth(column, width);
        grid.LockColumn(column, true);
    }
    // The supplier is the cell to click, for those who may change it.
    grid.ColumnStyle(riv_other::SupplierID,
                     canChangeSupplier() ? shell::CellPad::CellStyle::Lookup : shell::CellPad::CellStyle::Plain);
    grid.setRow(1);
    grid.setCol(riv_other::Code);
}

void frmListRIV::LoadOtherDetails(const QString& recordNumber) {
    // The grid is cleared first, so an empty result leaves the single blank row.
    InitializeOtherDetails();
    // toLongLong turns an empty or non-numeric record number into 0.
    db::Recordset items = database::sp_Inv_List_RIV_OtherSupplier(session::SQLConnection(),
                                                                   recordNumber.trimmed().toLongLong(), supplierID_);
    if (items.isEmpty())
        return;
    shell::CellPad& grid = *geList;
    const QSignalBlocker blocker(grid);
    grid.setRows(items.recordCount() + 1);
    const QString columns[] = {QStringLiteral("Code"),       QStringLiteral("GLCode"),
                               QStringLiteral("Description"), QStringLiteral("SupplierID"),
                               QStringLiteral("SupplierName"), QStringLiteral("ForOrder"),
                               QStringLiteral("Packing")};
    int row = 1;
    // Fields are read by name in the order of columns, starting at riv_other::Code; null fields
    // are left blank, and the columns from ForOrder on are shown as numbers through numberText.
    for (items.moveFirst(); !items.eof(); items.moveNext(), ++row)
        for (int column = riv_other::Code; column < riv_other::kColumnCount; ++column) {
            const QString& name = columns[column - riv_other::Code];
            const QVariant value = items.value(name);
            grid.setTextMatrix(row, column,
                               value.isNull()                     ? QString()
                               : column >= riv_other::ForOrder ? shell::numberText(items.decimal(name))
                                                                  : value.toString());
        }
}

void frmListRIV::geList_CellLookup() {
    shell::CellPad& grid = *geList;
    const int row = grid.Row();
    // Only the SupplierID cell of a row with an item code starts a change.
    if (grid.Col() != riv_other::SupplierID || row < 1 || grid.TextMatrix(row, riv_other::Code).trimmed().isEmpty())
        return;
    if (!canChangeSupplier()) {
        ui::showMessage(QStringLiteral("You are not allowed to change the supplier of items."),
                        ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"), this);
        return;
    }
    // The question names the row's current supplier and title_, the dialog's title, as the new
    // one.
    if (ui::showMessage(QStringLiteral("Do you want to change supplier from %1 to %2?")
                            .arg(grid.TextMatrix(row, riv_other::SupplierName), title_),
                        ui::Icon::Question, ui::Buttons::YesNo, QString(), this) != ui::Answer::Yes)
        return;
    // supplierChange_ gets the item code and this dialog's supplier ID; the requisition is then
    // reloaded through EnterRequisition, so both grids show the change.
    supplierChange_(grid.TextMatrix(row, riv_other::Code).trimmed(), supplierID_.trimmed());
    EnterRequisition();
}

void frmListRIV::cmdOpen_Click() {
    // Each click flips the panel between shown and hidden.
    const bool open = fraOther->isHidden();
    fraOther->setVisible(open);
    cmdOpen->setText(open ? QStringLiteral("Hide Other Items") : QStringLiteral("View Other Items"));
    // The dialog grows or shrinks by exactly the panel's height.
    setFixedSize(ui::twipsToPixels(kWidth), ui::twipsToPixels(open ? kOpenHeight : kNormalHeight));
    // The dialog is recentred vertically on its screen and keeps its x position; on a screen 1080
    // pixels high, a dialog 555 high goes to y = 262.
    if (const QScreen* display = screen())
        move(x(), (display->geometry().height() - height()) / 2);
}

}  // namespace purchase_orders
