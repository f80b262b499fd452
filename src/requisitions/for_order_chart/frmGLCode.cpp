/*
 * Builds and runs the For Order Chart dialog, a tree grid over a ForOrderChart with location,
 * product search, supplier filter, list options and folder, refresh, recompute and order buttons.
 * Construction only prepares the widgets: Form_Load sets loadPending_, and the first showEvent
 * copies the caller's Location and LocationID into the combo and calls LoadForOrderList, which
 * builds a ChartQuery from the widgets and swaps in the loaded chart. Each user action changes
 * chart_ and then calls showChanges so the grid, which reads chart_ through gridRows_, repaints.
 * Most handlers run through handle, so a failure is reported instead of leaving the slot. "&Order
 * Items" copies the ticked rows into gColGeneric and accepts the dialog.
 */
#include "requisitions/for_order_chart/frmGLCode.h"

#include "business/clsSupplier.h"
#include "business/colGeneric.h"
#include "database/procedures/RequisitionProcedures.h"
#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"
#include "session/Session.h"
#include "shell/ErrorHandling.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid/Barcode.h"
#include "shell/grid/ListControls.h"
#include "shell/grid/TreeGrid.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace requisitions {

using namespace chart_grid;

namespace {

// Sets the object name and hands the widget back, so creating, naming and storing a widget fit in
// one expression.
template <class Widget>
Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// cmdFolder_Click compares the button's caption with kOpenAll to decide whether to open or close,
// so the caption itself holds the folder state; change both captions together.
const QString kOpenAll = QStringLiteral("Open &All Folders");
const QString kCloseAll = QStringLiteral("Close &All Folders");
const QString kAllSuppliers = QStringLiteral("ALL SUPPLIER");
// Width of the Info column in twips; layoutColumns also takes it off the Description column so the
// two share one span.
constexpr int kTwipsOfInfoButton = 300;

// The wait panel over the grid while the list loads; hidden again on every way out.
class WaitPanel {
public:
    // Shows the panel on construction and hides it in the destructor, so it goes away whether the
    // load returns or throws; repaint draws it at once, before the synchronous load blocks the
    // event loop.
    WaitPanel(QFrame& panel, QLabel& label) : panel_(panel) {
        label.setText(QStringLiteral("Populating List..."));
        panel_.show();
        panel_.raise();
        panel_.repaint();
    }
    ~WaitPanel() { panel_.hide(); }
    WaitPanel(const WaitPanel&) = delete;
    WaitPanel& operator=(const WaitPanel&) = delete;

private:
    QFrame& panel_;
};

}  // namespace

frmGLCode::frmGLCode(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGLCode"));
    setWindowTitle(QStringLiteral("For Order Chart"));

    flexMSH = named(new shell::TreeGrid(this), QStringLiteral("flexMSH"));
    flexMSH->setFormat(kFormat);
    flexMSH->setPictures(pictures());
    // The grid reads its rows through gridRows_, which wraps chart_; the destructor detaches it
    // again.
    flexMSH->setRows(&gridRows_);
    flexMSH->setMinimumSize(ui::twipsToPixels(11000), ui::twipsToPixels(5000));
    // A child of the grid's viewport, so cellRect coordinates place it directly over a cell.
    cmdCom = named(new QToolButton(flexMSH->viewport()), QStringLiteral("cmdCom"));
    cmdCom->setText(QStringLiteral("..."));
    cmdCom->setAutoRaise(true);
    cmdCom->setToolTip(QStringLiteral("For Order detail of the item"));
    cmdCom->hide();

    cmdOrder = named(new QPushButton(QStringLiteral("&Order Items"), this), QStringLiteral("cmdOrder"));
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdClose"));
    cmdFolder = named(new QPushButton(kOpenAll, this), QStringLiteral("cmdFolder"));
    cmdGenerate = named(new QPushButton(QStringLiteral("&Refresh List"), this), QStringLiteral("cmdGenerate"));
    cmdRecompute = named(new QPushButton(QStringLiteral("Reco&mpute AMC"), this), QStringLiteral("cmdRecompute"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buildLegend());
    buttons->addWidget(buildListOptions());
    buttons->addStretch();
    auto* buttonGrid = new QGridLayout;
    buttonGrid->addWidget(cmdFolder, 0, 0);
    buttonGrid->addWidget(cmdGenerate, 0, 1);
    buttonGrid->addWidget(cmdRecompute, 0, 2);
    buttonGrid->addWidget(cmdOrder, 1, 1);
    buttonGrid->addWidget(cmdClose, 1, 2);
    buttons->addLayout(buttonGrid);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTopRow());
    auto* middle = new QGridLayout;
    middle->addWidget(flexMSH, 0, 0);
    // Placed in the same layout cell as the grid, centred, so the wait panel lies over the grid
    // rather than beside it.
    middle->addWidget(buildWaitPanel(), 0, 0, Qt::AlignCenter);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    connect(flexMSH, &shell::TreeGrid::cellClicked, this, [this](int row, int column) {
        handle([&] { flexMSH_Click(row, column); });
    });
    connect(flexMSH, &shell::TreeGrid::keyDown, this, [this](int& key) { flexMSH_KeyDown(key); });
    connect(flexMSH, &shell::TreeGrid::currentCellChanged, this, &frmGLCode::flexMSH_EnterCell);
    // The button's geometry came from a cell rectangle, so any scroll hides it rather than leaving
    // it over the wrong row.
    connect(flexMSH, &shell::TreeGrid::scrolled, cmdCom, &QWidget::hide);
    connect(cmdCom, &QToolButton::clicked, this, [this] { handle([this] { cmdCom_Click(); }); });
    connect(cmdOrder, &QPushButton::clicked, this, [this] { handle([this] { cmdOrder_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdFolder, &QPushButton::clicked, this, [this] { handle([this] { cmdFolder_Click(); }); });
    // Connected directly, because these two handlers call handle themselves around the load.
    connect(cmdGenerate, &QPushButton::clicked, this, &frmGLCode::cmdGenerate_Click);
    connect(cmdRecompute, &QPushButton::clicked, this, &frmGLCode::cmdRecompute_Click);
    // Switching the list option changes which generic rows are listed, so the grid is told that
    // its rows changed, not only its cells.
    connect(optForOrder, &QRadioButton::clicked, this, [this] {
        chart_.listAll(false);
        showChanges(true);
    });
    connect(optAll, &QRadioButton::clicked, this, [this] {
        chart_.listAll(true);
        showChanges(true);
    });
    // Enter belongs to the search and supplier boxes: no button takes it.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // Only prepares the dialog; the list is loaded on the first showing, after the caller has set
    // the location.
    Form_Load();
}

// The members gridRows_ and chart_ are destroyed before QDialog deletes its child grid, so the
// grid is cut loose from them first.
frmGLCode::~frmGLCode() { flexMSH->setRows(nullptr); }

QWidget* frmGLCode::buildTopRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* locationFrame = named(new QGroupBox(QStringLiteral("&Location"), row), QStringLiteral("fraLocation"));
    cboLocation = named(new shell::DataCombo(locationFrame), QStringLiteral("cboLocation"));
    cboLocation->setMinimumWidth(ui::twipsToPixels(3500));
    (new QHBoxLayout(locationFrame))->addWidget(cboLocation);
    layout->addWidget(locationFrame);

    auto* searchFrame = new QWidget(row);
    auto* search = new QGridLayout(searchFrame);
    search->setContentsMargins(0, 0, 0, 0);
    txtSearch = named(new QLineEdit(searchFrame), QStringLiteral("txtSearch"));
    txtSearch->setMinimumWidth(ui::twipsToPixels(3500));
    shell::TypeInCapitals(*txtSearch);
    // The Down arrow in the search box is handled in eventFilter.
    txtSearch->installEventFilter(this);
    cmdSearch = named(new QPushButton(QStringLiteral("&Search"), searchFrame), QStringLiteral("cmdSearch"));
    // Enabled by txtSearch_Change once the box holds text.
    cmdSearch->setEnabled(false);
    auto* product = new QLabel(QStringLiteral("Product"), searchFrame);
    product->setBuddy(txtSearch);
    search->addWidget(product, 0, 0);
    search->addWidget(txtSearch, 0, 1);
    search->addWidget(cmdSearch, 0, 2);
    // Parented to the dialog rather than the top row, so it can float over the grid at coordinates
    // mapped to the dialog; shown only by cmdSearch_Click.
    flexSubList = named(new QListWidget(this), QStringLiteral("flexSubList"));
    flexSubList->hide();
    layout->addWidget(searchFrame, 1);

    auto* supplierFrame = named(new QGroupBox(QStringLiteral("Supplier"), row), QStringLiteral("fraSupplier"));
    auto* supplier = new QGridLayout(supplierFrame);
    // Index 1 is "All Items" and index 0 is "By Supplier"; All Items starts checked, so the first
    // load covers every supplier.
    optAllSupplier[1] = named(new QRadioButton(QStringLiteral("All Items"), supplierFrame), QStringLiteral("optAllSupplier_1"));
    optAllSupplier[0] = named(new QRadioButton(QStringLiteral("By Supplier"), supplierFrame), QStringLiteral("optAllSupplier_0"));
    optAllSupplier[1]->setChecked(true);
    txtSupplierCode = named(new QLineEdit(supplierFrame), QStringLiteral("txtSupplierCode"));
    txtSupplierCode->setMaximumWidth(ui::twipsToPixels(1200));
    cmdSearch2 = named(new QPushButton(QStringLiteral("..."), supplierFrame), QStringLiteral("cmdSearch2"));
    cmdSearch2->setMaximumWidth(ui::twipsToPixels(450));
    lblSupplierName = named(new QLabel(kAllSuppliers, supplierFrame), QStringLiteral("lblSupplierName"));
    lblSupplierName->setMinimumWidth(ui::twipsToPixels(3000));
    // The code and its lookup button stay disabled until optAllSupplier_Click turns on By
    // Supplier.
    txtSupplierCode->setEnabled(false);
    cmdSearch2->setEnabled(false);
    supplier->addWidget(optAllSupplier[1], 0, 0);
    supplier->addWidget(optAllSupplier[0], 0, 1);
    supplier->addWidget(txtSupplierCode, 1, 0);
    supplier->addWidget(cmdSearch2, 1, 1);
    supplier->addWidget(lblSupplierName, 1, 2);
    layout->addWidget(supplierFrame);

    connect(txtSearch, &QLineEdit::textChanged, this, [this] { handle([this] { txtSearch_Change(); }); });
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] { handle([this] { cmdSearch_Click(); }); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { handle([this] { cmdSearch_Click(); }); });
    // Both activating and clicking a result choose it, so mouse and keyboard use (Down from the
    // search box, then Enter) lead to chooseResult.
    connect(flexSubList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { chooseResult(item->data(Qt::UserRole).toInt()); });
    connect(flexSubList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseResult(item->data(Qt::UserRole).toInt()); });
    for (int index : {0, 1})
        connect(optAllSupplier[index], &QRadioButton::clicked, this,
                [this, index] { handle([this, index] { optAllSupplier_Click(index); }); });
    // The flag makes txtSupplierCode_Validate search even when the code is empty, instead of only
    // clearing the supplier's name.
    connect(cmdSearch2, &QPushButton::clicked, this, [this] {
        supplierLookup_ = true;
        txtSupplierCode_Validate();
    });
    connect(txtSupplierCode, &QLineEdit::returnPressed, this, &frmGLCode::txtSupplierCode_Validate);
    // Leaving the code box runs the same check as Enter; the "..." button is exempt because its
    // own click runs the check with supplierLookup_ set.
    shell::ValidateOnLeave(*txtSupplierCode, [this] { return txtSupplierCode_Validate(); });
    shell::SkipValidationFor(*cmdSearch2);
    return row;
}

QWidget* frmGLCode::buildLegend() {
    auto* legend = named(new QGroupBox(QStringLiteral("Item for Order"), this), QStringLiteral("fraLegend"));
    auto* layout = new QHBoxLayout(legend);
    // Each swatch shows one of the grid's row colours from ChartGrid, so the legend matches what
    // the grid paints.
    const auto swatch = [&](const QColor& colour, const QString& label) {
        auto* box = new QLabel(legend);
        box->setFixedSize(ui::twipsToPixels(400), ui::twipsToPixels(240));
        box->setAutoFillBackground(true);
        box->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour.name()));
        layout->addWidget(box);
        layout->addWidget(new QLabel(label, legend));
    };
    swatch(kItemWithGeneric, QStringLiteral("Item with Generic"));
    swatch(kItemByBrand, QStringLiteral("Item By Brand"));
    swatch(kGeneric, QStringLiteral("Generic"));
    return legend;
}

QWidget* frmGLCode::buildListOptions() {
    auto* options = named(new QGroupBox(QStringLiteral("List Options"), this), QStringLiteral("fraListOptions"));
    optForOrder = named(new QRadioButton(QStringLiteral("For Order Items Only"), options), QStringLiteral("optForOrder"));
    optAll = named(new QRadioButton(QStringLiteral("List All"), options), QStringLiteral("optAll"));
    optForOrder->setChecked(true);
    auto* layout = new QVBoxLayout(options);
    layout->addWidget(optForOrder);
    layout->addWidget(optAll);
    return options;
}

QWidget* frmGLCode::buildWaitPanel() {
    frmLabel = named(new QFrame(this), QStringLiteral("frmLabel"));
    frmLabel->setFrameShape(QFrame::Box);
    frmLabel->setAutoFillBackground(true);
    lblLabel = named(new QLabel(QStringLiteral("Initializing List..."), frmLabel), QStringLiteral("lblLabel"));
    pb = named(new QProgressBar(frmLabel), QStringLiteral("pb"));
    // Kept hidden until a WaitPanel shows it during a load.
    pb->setRange(0, 0);  // the list comes in one piece: the bar only shows that it is on its way
    pb->setMinimumWidth(ui::twipsToPixels(4000));
    auto* layout = new QVBoxLayout(frmLabel);
    layout->addWidget(lblLabel);
    layout->addWidget(pb);
    frmLabel->hide();
    return frmLabel;
}

// Down in the search box moves into the result list, selecting its first entry, when that list is
// open and holds rows; otherwise it runs the search. Either way the key is consumed.
bool frmGLCode::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        if (flexSubList->isVisible() && flexSubList->count() > 0) {
            flexSubList->setFocus();
            flexSubList->setCurrentRow(0);
        } else {
            handle([this] { cmdSearch_Click(); });
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmGLCode::handle(const std::function<void()>& handler) { shell::RunReportingErrors(handler, this); }

// Runs from the constructor, so the caller's Location and LocationID are not set yet; loadPending_
// defers the load until showEvent.
void frmGLCode::Form_Load() {
    recomputePending_ = false;
    handle([this] {
        shell::LoadLocation(*cboLocation, false, true, false, false, true);
    });
    cboLocation->setValidation([this] { return shell::CheckLocationList(*cboLocation, true); });
    loadPending_ = true;
    // Disabled until a row is ticked; ItemCheck and LoadForOrderList keep it in step with
    // anyTicked.
    cmdOrder->setEnabled(false);
    // Emptied here so that closing the dialog any way other than "&Order Items" leaves the
    // collection empty.
    business::gColGeneric().Clear();
}

void frmGLCode::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loads only on the first showing after Form_Load; later showings keep the rows already there.
    if (!loadPending_)
        return;
    loadPending_ = false;
    {
        // Blocks the combo's signals so that writing the caller's name triggers no change handling
        // before the ID is set as its tag.
        const QSignalBlocker blocker(cboLocation);
        cboLocation->setText(location_);
    }
    // LoadForOrderList reads the location ID from this tag.
    cboLocation->setTag(locationID_);
    // Paints the dialog before the synchronous load.
    repaint();
    handle([this] { LoadForOrderList(); });
}

void frmGLCode::LoadForOrderList() {
    const ui::BusyCursor busy;
    const WaitPanel wait(*frmLabel, *lblLabel);
    cmdCom->hide();
    // Every filter comes from the widgets at the moment of loading: the location ID from the
    // combo's tag, the trimmed supplier code, the By Supplier choice and a pending AMC recompute.
    const ChartQuery query{.locationID = cboLocation->tag(),
                           .supplierID = txtSupplierCode->text().trimmed(),
                           .bySupplier = optAllSupplier[0]->isChecked(),
                           .recompute = recomputePending_};
    // Cleared before the call, so a failed load does not repeat the recompute on the next refresh.
    recomputePending_ = false;
    std::optional<ForOrderChart> loaded = requisitions::LoadForOrderList(session::SQLConnection(), query);
    // An empty result leaves the previous rows in place, but their folders are still closed below.
    if (loaded)
        chart_ = std::move(*loaded);
    chart_.setAllOpen(false);
    showChanges(true);
    layoutColumns();
    // The current cell is set only when the grid shows at least one row.
    if (flexMSH->shownRowCount() > 0 && chart_.rowCount() > 0)
        flexMSH->setCurrentCell(0, Tick);
    // Ticks go with the old rows, and with them what there was to order.
    cmdOrder->setEnabled(chart_.anyTicked());
}

void frmGLCode::layoutColumns() {
    // Column widths follow the viewport: for a viewport 14000 twips wide, figure is 1000, so For
    // Order, AMC, BOH and IT get 1000 each, Description gets 7000 - 1400 = 5600, Folder, Tick and
    // Info 300 each, and each of the three last-requisition columns 1300.
    const int width = ui::pixelsToTwips(flexMSH->viewport()->width());
    const int figure = width / 14;
    flexMSH->setColumnWidthTwips(Folder, 300);
    flexMSH->setColumnWidthTwips(Tick, 300);
    flexMSH->setColumnWidthTwips(ForOrder, figure);
    flexMSH->setColumnWidthTwips(Description, 7 * figure - (kTwipsOfInfoButton + 1100));
    flexMSH->setColumnWidthTwips(Info, kTwipsOfInfoButton);
    for (int column : {AMC, BOH, IT})
        flexMSH->setColumnWidthTwips(column, figure);
    for (int column : {LastPRDate, LastPRNumber, LastPRQty})
        flexMSH->setColumnWidthTwips(column, 1300);
}

// rowsChanged when the set of shown rows changes (folders, listing, a new chart); cellsChanged
// when only values or ticks change.
void frmGLCode::showChanges(bool rowsChanged) {
    if (rowsChanged)
        flexMSH->rowsChanged();
    else
        flexMSH->cellsChanged();
}

void frmGLCode::cmdGenerate_Click() {
    repaint();
    handle([this] { LoadForOrderList(); });
}

// Only sets the flag after the user agrees; LoadForOrderList puts it into the query as recompute
// and clears it.
void frmGLCode::cmdRecompute_Click() {
    if (!ui::askYesNo(QStringLiteral("This procedure may take some time.  Do you still wish to continue?"), QString(),
                      this))
        return;
    recomputePending_ = true;
    cmdGenerate_Click();
}

void frmGLCode::cmdFolder_Click() {
    // The caption says which way the click goes; after the switch it offers the opposite.
    const bool open = cmdFolder->text() == kOpenAll;
    chart_.setAllOpen(open);
    cmdFolder->setText(open ? kCloseAll : kOpenAll);
    showChanges(true);
}

void frmGLCode::flexMSH_Click(int row, int column) {
    // A negative row is a click outside the data rows.
    if (row < 0)
        return;
    // The Folder column opens or closes only a generic's row; the Tick column toggles any row, and
    // other columns do nothing here.
    if (column == Folder && chart_.row(row).kind == ChartRow::Kind::Generic) {
        chart_.toggleFolder(row);
        showChanges(true);
    } else if (column == Tick) {
        ItemCheck(row);
    }
}

void frmGLCode::flexMSH_KeyDown(int& key) {
    const int row = flexMSH->currentRow();
    // Space toggles the tick on the current row; setting key to 0 keeps the grid from handling the
    // key as well.
    if (key == Qt::Key_Space && row >= 0) {
        ItemCheck(row);
        key = 0;
    } else if (key == Qt::Key_Up && row >= 0 && flexMSH->cellRect(row, 0).top() <= 0 &&
               flexMSH->currentIndex().row() == 0) {
        txtSearch->setFocus();
        key = 0;
    }
}

void frmGLCode::ItemCheck(int row) {
    // toggleTick leaves a disabled row unchanged, and ticking one row can untick and disable
    // others, so all cells are repainted and the order button follows anyTicked.
    chart_.toggleTick(row);
    showChanges(false);
    cmdOrder->setEnabled(chart_.anyTicked());
}

void frmGLCode::flexMSH_EnterCell(int row, int column) {
    // The info button belongs only to an item whose AMC, rounded to a whole number, is not zero:
    // an AMC of 0.4 rounds to 0 and hides it, 0.5 rounds to 1 and shows it. It appears for the For
    // Order and Info columns, placed over the row's Info cell.
    const bool overItem = row >= 0 && chart_.row(row).isItem() && !chart_.row(row).amc.roundedHalfAwayFromZero(0).isZero();
    if (!overItem || (column != ForOrder && column != Info)) {
        cmdCom->hide();
        return;
    }
    cmdCom->setGeometry(flexMSH->cellRect(row, Info));
    cmdCom->show();
    cmdCom->raise();
}

void frmGLCode::cmdCom_Click() {
    const int row = flexMSH->currentRow();
    if (row < 0 || !chart_.row(row).isItem())
        return;
    // Disabled while the detail window is open; the local Enable object turns it back on when the
    // method returns or throws.
    cmdCom->setEnabled(false);
    const struct Enable {
        QToolButton* button;
        ~Enable() { button->setEnabled(true); }
    } enableAgain{cmdCom};
    const ChartRow& item = chart_.row(row);
    // The detail window starts from the row's own period, item and the chosen location.
    detail_.setStartDate(item.startDate);
    detail_.setEndDate(item.endDate);
    detail_.setItemID(item.itemID);
    detail_.setLocationID(cboLocation->tag());
    detail_.setLocation(cboLocation->currentText());
    ui::showModal(&detail_);
    // The window hands back 0 unless "&Use For Order" was pressed, and takeOver also refuses a
    // quantity equal to the one shown, so only a real change repaints.
    if (detail_.QuantityForOrder() > inv::Decimal(0) &&
        chart_.takeOver(row, detail_.QuantityForOrder(), detail_.StartDate(), detail_.EndDate(), detail_.AMC()))
        showChanges(false);
}

void frmGLCode::cmdOrder_Click() {
    const ui::BusyCursor busy;
    db::Connection& connection = session::SQLConnection();
    const std::vector<business::GenericObject> entries =
        chart_.orderedEntries([&](const QString& itemID) -> std::optional<database::GLCodeInfo> {
            return database::sp_Inv_GLCode_Info(connection, itemID, 2);
        });
    business::colGeneric& chosen = business::gColGeneric();
    // Emptied first, then filled in the chart's row order with one entry per ticked row.
    chosen.Clear();
    for (const business::GenericObject& e : entries)
        chosen.Add(e.GenericName, e.GLCode, e.LastDeliveryDate, e.LastDeliveryQuantity, e.BOH, e.AMC, e.IT,
                   e.ForOrderQuantity, e.UOM, e.UOM_ID, e.ListCost, e.GenericOrBrand, e.DT, e.SSL, e.Packing);
    accept();
}

void frmGLCode::txtSearch_Change() {
    const QString text = txtSearch->text();
    // Under this site rule each keystroke moves to the first shown row whose description begins
    // with the text, in any case, and nothing else happens.
    if (session::current().gSiteRules.searchesChartAsTyped()) {
        if (const int row = chart_.GetRow(text); row >= 0)
            flexMSH->setCurrentCell(row, Tick);
        return;
    }
    cmdSearch->setEnabled(!text.isEmpty());
    // A code or a bar code is looked for once it is typed in full (Enter or "&Search").
    if (!text.trimmed().isEmpty() && !shell::isNumeric(text.trimmed()))
        cmdSearch_Click();
}

// A numeric text is taken as a bar code or item code: it is turned into an item ID and written
// back into the box with signals blocked, so txtSearch_Change does not run again.
void frmGLCode::cmdSearch_Click() {
    QString text = txtSearch->text().trimmed();
    if (text.isEmpty())
        return;
    const bool code = shell::isNumeric(text);
    if (code) {
        text = shell::GetItemIDByBarcode(text).trimmed();
        const QSignalBlocker blocker(txtSearch);
        txtSearch->setText(text);
    }
    flexSubList->clear();
    const std::vector<int> found = chart_.search(text);
    // A code jumps straight to its first matching row; a description fills the result list with
    // every match, in chart order.
    if (code && !found.empty()) {
        chooseResult(found.front());
        return;
    }
    for (const int row : found) {
        auto* item = new QListWidgetItem(chart_.row(row).description.trimmed(), flexSubList);
        item->setData(Qt::UserRole, row);
    }
    // The list drops below the search box in dialog coordinates, as wide as the box and the Search
    // button together and 2400 twips high.
    const QPoint below = txtSearch->mapTo(this, QPoint(0, txtSearch->height()));
    flexSubList->setGeometry(below.x(), below.y(), txtSearch->width() + cmdSearch->width(), ui::twipsToPixels(2400));
    flexSubList->show();
    flexSubList->raise();
    txtSearch->setFocus();
}

void frmGLCode::chooseResult(int row) {
    try {
        // The folder opens and the rows are refreshed before the current cell is set, so that a
        // brand inside a closed folder is shown when it becomes current.
        chart_.reveal(row);
        showChanges(true);
        // Emptied first: where the box searches as typed, emptying it moves the selection.
        txtSearch->clear();
        flexMSH->setCurrentCell(row, Tick);
        flexSubList->hide();
        txtSearch->setFocus();
        // Toggles the found row's tick, the same as clicking its Tick cell.
        ItemCheck(row);
    } catch (const inv::Error&) {
        ui::showMessage(QStringLiteral("Item not found."), ui::Icon::Information, ui::Buttons::Ok,
                        QStringLiteral("Message"), this);
    }
}

void frmGLCode::optAllSupplier_Click(int index) {
    // By Supplier waits for a code to be entered; All Items reloads the list at once with the code
    // emptied.
    const bool bySupplier = index == 0;
    txtSupplierCode->setEnabled(bySupplier);
    cmdSearch2->setEnabled(bySupplier);
    txtSupplierCode->clear();
    lblSupplierName->setText(bySupplier ? QString() : kAllSuppliers);
    if (bySupplier)
        txtSupplierCode->setFocus();
    else
        LoadForOrderList();
}

bool frmGLCode::txtSupplierCode_Validate() {
    // The lookup flag is read and reset at once, so it affects one check only.
    const bool lookup = supplierLookup_;
    supplierLookup_ = false;
    // An empty code outside a lookup passes and clears the name without loading anything.
    if (txtSupplierCode->text().trimmed().isEmpty() && !lookup) {
        lblSupplierName->clear();
        return true;
    }
    bool found = false;
    try {
        business::clsSupplier supplier;
        found = supplier.SearchSupplier(txtSupplierCode->text());
        if (found) {
            // A found supplier replaces the typed text with its ID and shows its name; then the
            // list is reloaded for it.
            txtSupplierCode->setText(supplier.SupplierID());
            lblSupplierName->setText(supplier.SupplierName());
        }
    } catch (const inv::Error& error) {
        ui::showMessage(error.description(), ui::Icon::None, ui::Buttons::Ok, QString(), this);
        // A search failure is shown and the check still passes, leaving the list as it was.
        return true;
    }
    // An unknown code keeps focus in the box and fails the check, with no reload.
    if (!found) {
        txtSupplierCode->setFocus();
        return false;
    }
    handle([this] { LoadForOrderList(); });
    txtSearch->setFocus();
    return true;
}

}  // namespace requisitions
