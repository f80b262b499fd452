/*
 * Builds the User Settings dialog: a searchable list of employees, and three tabs that edit the
 * chosen employee's assigned locations, menu rights with PO suffix, and report rights. Choosing a
 * row loads all three parts through the settings store and holds the profile and report records.
 * The tabs become editable only if every load succeeded. Menu-right ticks and suffix changes are
 * written as soon as they are made, location moves at each Add or Remove, and report ticks only on
 * Save. Store calls through guarded turn an inv::Error into a message and a false result.
 */
#include "settings/frmUserSettings.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "settings/UserRightsStore.h"
#include "shell/grid/GridHelpers.h"
#include "shell/grid/ListControls.h"
#include "shell/grid/RecordsetModel.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace settings {

namespace {

using Box = QCheckBox* frmUserSettings::*;

// The menu-right boxes by code.
struct MenuRightBox {
    // Right code, counted from 1. menuRightBox and shownRights index the table and the tick array
    // by code - 1, so the entry at position i must carry code i + 1.
    int code;
    // A member pointer, so one table both creates the boxes into this dialog's fields and reads
    // them back later.
    Box box;
    const char* name;
    const char* caption;
};

// One static table shared by every dialog; the member pointers are bound to a dialog only where
// they are used. Its order is the code order, and its captions are the labels shown on the
// Restrictions tab.
const std::array<MenuRightBox, kMenuRightCount>& menuRightBoxes() {
    using F = frmUserSettings;
    static const std::array<MenuRightBox, kMenuRightCount> boxes{{
        {1, &F::chkPOTransaction, "chkPOTransaction", "Purchase Order"},
        {2, &F::chkPODelete, "chkPODelete", "Allow Delete"},
        {3, &F::chkPU, "chkPU", "Purchase Recording"},
        {4, &F::chkWD, "chkWD", "Stock Transfer"},
        {5, &F::chkRT, "chkRT", "Return to Supplier"},
        {6, &F::chkAD, "chkAD", "Adjust Physical Count"},
        {7, &F::chkMaster, "chkMaster", "Master File"},
        {8, &F::chkMasterIPM, "chkMasterIPM", "Mark-up In-Patient"},
        {9, &F::chkMasterOPM, "chkMasterOPM", "Mark-up Out-Patient"},
        {10, &F::chkMasterLC, "chkMasterLC", "ListCost"},
        {11, &F::chkAC, "chkAC", "Average Cost"},
        {12, &F::chkMasterPacking, "chkMasterPacking", "Packing"},
        {13, &F::chkLocation, "chkLocation", "Location Build File"},
        {14, &F::chkLocationIPM, "chkLocationIPM", "Mark-up In-Patient"},
        {15, &F::chkLocationOPM, "chkLocationOPM", "Mark-up Out-Patient"},
        {16, &F::chkLocationIPP, "chkLocationIPP", "In-Patient Price"},
        {17, &F::chkLocationOPP, "chkLocationOPP", "Out-Patient Price"},
        {18, &F::chkLocationTable, "chkLocationTable", "Location Table"},
        {19, &F::chkSupplierTable, "chkSupplierTable", "Supplier Table"},
        {20, &F::chkProdClassTable, "chkProdClassTable", "Product Class Table"},
        {21, &F::chkTermsTable, "chkTermsTable", "Terms of Payment "},
        {22, &F::chkUOMTable, "chkUOMTable", "Unit of Measure"},
        {23, &F::chkUpdateIPP, "chkUpdateIPP", "Update In-Patient Price"},
        {24, &F::chkUpdateOPP, "chkUpdateOPP", "Update Out-Patient Price"},
        {25, &F::chkRecomputeInvBalance, "chkRecomputeInvBalance", "Recompute Inventory Balance"},
        {26, &F::chkUpdateStockCardBalance, "chkUpdateStockCardBalance", "Update StockCard Balance"},
        {27, &F::chkSystemSettings, "chkSystemSettings", "System Settings"},
        {28, &F::chkRIV, "chkRIV", "Purchase Requisition"},
        {29, &F::chkRIVDelete, "chkRIVDelete", "Allow Delete"},
    }};
    return boxes;
}

// Report captions in right order: caption i labels chkReports[i], and that box reads and writes
// report right i.
const char* const kReportCaptions[kReportRightCount] = {
    "Stock Card", "Master Inventory List (by Location)", "Master Inventory List (Consolidated)",
    "Master Inventory List (BIR)", "Purchase Subsidiary Ledger", "For Order", "Summary of Issuances",
    "Price List", "Formulary Report", "Expiring Drugs", "Inventory Monitoring", "Summary of Sales",
    "Print Invoice", "Print Receiving Report", "Print  MRIS", "Print Return to Supplier (by Document #)",
    "Report on Corrections", "Print Price Increase Proof List", "Print Physical Count",
    "Unprocessed PR Report", "Undelivered PO Report", "PR Query", "Report Discount from Supplier",
    "List of Receiving Report"};

// Columns of an empty user list. Column 0 holds the employee code that selectedEmployee reads.
const QStringList kUserListColumns{QStringLiteral("EmployeeCode"), QStringLiteral("EmployeeName")};

// A list of locations whose entries carry a tick box and their LocationID.
QTreeWidget* locationList(QWidget* parent, const char* name, const char* heading) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(1);
    list->setHeaderLabels({QString::fromLatin1(heading)});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void fillLocationList(QTreeWidget& list, const std::vector<LocationEntry>& locations) {
    list.clear();
    for (const LocationEntry& location : locations) {
        auto* entry = new QTreeWidgetItem(&list, {location.name});
        // The LocationID is kept in UserRole so tickedLocations can return IDs rather than names.
        entry->setData(0, Qt::UserRole, location.locationID);
        // Ticks, not the selection, choose what Add and Remove move. Every entry starts unticked
        // after each fill.
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(0, Qt::Unchecked);
    }
}

// Only top-level entries are examined, and fillLocationList adds no others.
QStringList tickedLocations(const QTreeWidget& list) {
    QStringList ids;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->checkState(0) == Qt::Checked)
            ids << list.topLevelItem(i)->data(0, Qt::UserRole).toString();
    return ids;
}

void showInformation(const QString& text, QWidget* parent) {
    ui::showMessage(text, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"), parent);
}

}  // namespace

frmUserSettings::frmUserSettings(QWidget* parent) : QDialog(parent), model_(new shell::RecordsetModel(this)) {
    setObjectName(QStringLiteral("frmUserSettings"));
    setWindowTitle(QStringLiteral("User Settings"));
    resize(ui::twipsToPixels(10800), ui::twipsToPixels(9600));

    fraUserList = new QGroupBox(QStringLiteral("&User List"), this);
    fraUserList->setObjectName(QStringLiteral("fraUserList"));
    auto* searchLabel = new QLabel(QStringLiteral("Type Lastname to Search"), fraUserList);
    txtSearch = new QLineEdit(fraUserList);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchLabel->setBuddy(txtSearch);
    flexMSH = new QTableView(fraUserList);
    flexMSH->setObjectName(QStringLiteral("flexMSH"));
    shell::SetUpListGrid(*flexMSH, model_);
    flexMSH->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    flexMSH->horizontalHeader()->setStretchLastSection(true);
    flexMSH->setMinimumHeight(ui::twipsToPixels(2200));
    sstab = new QTabWidget(fraUserList);
    sstab->setObjectName(QStringLiteral("sstab"));
    sstab->addTab(buildLocationTab(), QStringLiteral("&Location"));
    sstab->addTab(buildRestrictionsTab(), QStringLiteral("Restrictions"));
    sstab->addTab(buildReportsTab(), QStringLiteral("Reports"));

    auto* search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(txtSearch, 1);
    auto* frame = new QVBoxLayout(fraUserList);
    frame->addLayout(search);
    frame->addWidget(flexMSH, 1);
    frame->addWidget(sstab, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraUserList);

    // Enter in the search box searches; no button of the window is pressed by it.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    connectControls();
    InitializeGrid();
    // The window starts locked. Only loadEmployee, after a successful load, unlocks the tabs.
    setEditable(false);
}

QWidget* frmUserSettings::buildLocationTab() {
    auto* page = new QWidget;
    lvLocations = locationList(page, "lvLocations", "Available Locations");
    lvAdded = locationList(page, "lvAdded", "Assigned Location");
    cmdAdd = new QPushButton(QStringLiteral("&Add >>"), page);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdRemove = new QPushButton(QStringLiteral("<< &Remove"), page);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdRemove);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(lvLocations, 1);
    layout->addLayout(buttons);
    layout->addWidget(lvAdded, 1);
    return page;
}

QWidget* frmUserSettings::buildRestrictionsTab() {
    auto* page = new QWidget;
    for (const MenuRightBox& right : menuRightBoxes()) {
        auto* box = new QCheckBox(QString::fromLatin1(right.caption), page);
        box->setObjectName(QString::fromLatin1(right.name));
        // Stores each new box in its member through the table's pointer, so the frames below and
        // the other methods can name it.
        this->*right.box = box;
    }
    // Builds one frame that lists the given boxes in order. Boxes also named in indented are
    // pushed right by 300 twips, which sets them under their heading box.
    const auto frameOf = [page](const QString& caption, std::initializer_list<QCheckBox*> boxes,
                                std::initializer_list<QCheckBox*> indented = {}) {
        auto* frame = new QGroupBox(caption, page);
        auto* layout = new QVBoxLayout(frame);
        for (QCheckBox* box : boxes) {
            auto* row = new QHBoxLayout;
            if (std::find(indented.begin(), indented.end(), box) != indented.end())
                row->addSpacing(ui::twipsToPixels(300));
            row->addWidget(box);
            layout->addLayout(row);
        }
        layout->addStretch();
        return frame;
    };
    // The two groups are headed by their bold heading box instead of a caption.
    for (QCheckBox* heading : {chkMaster, chkLocation}) {
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
    }
    // Main Transactions spans both rows of column 0. Columns 1 and 2 each hold two frames, and the
    // suffix row below spans all three columns.
    auto* layout = new QGridLayout(page);
    layout->addWidget(frameOf(QStringLiteral("Main Transactions"),
                              {chkPOTransaction, chkPODelete, chkRIV, chkRIVDelete, chkPU, chkWD, chkRT, chkAD},
                              {chkPODelete, chkRIVDelete}),
                      0, 0, 2, 1);
    layout->addWidget(frameOf(QString(), {chkMaster, chkMasterIPM, chkMasterOPM, chkMasterLC, chkAC, chkMasterPacking},
                              {chkMasterIPM, chkMasterOPM, chkMasterLC, chkAC, chkMasterPacking}),
                      0, 1);
    layout->addWidget(frameOf(QString(), {chkLocation, chkLocationIPM, chkLocationOPM, chkLocationIPP, chkLocationOPP},
                              {chkLocationIPM, chkLocationOPM, chkLocationIPP, chkLocationOPP}),
                      1, 1);
    layout->addWidget(frameOf(QStringLiteral("Build Files"),
                              {chkLocationTable, chkSupplierTable, chkProdClassTable, chkTermsTable, chkUOMTable}),
                      0, 2);
    layout->addWidget(frameOf(QStringLiteral("Others"), {chkUpdateIPP, chkUpdateOPP, chkRecomputeInvBalance,
                                                        chkUpdateStockCardBalance, chkSystemSettings}),
                      1, 2);
    auto* suffixLabel = new QLabel(QStringLiteral("PO Suffix"), page);
    txtPrefixPO = new QLineEdit(page);
    txtPrefixPO->setObjectName(QStringLiteral("txtPrefixPO"));
    // The suffix is a single character.
    txtPrefixPO->setMaxLength(1);
    txtPrefixPO->setFixedWidth(ui::twipsToPixels(600));
    suffixLabel->setBuddy(txtPrefixPO);
    auto* suffix = new QHBoxLayout;
    suffix->addWidget(suffixLabel);
    suffix->addWidget(txtPrefixPO);
    suffix->addStretch();
    layout->addLayout(suffix, 2, 0, 1, 3);
    return page;
}

QWidget* frmUserSettings::buildReportsTab() {
    auto* page = new QWidget;
    auto* boxes = new QGridLayout;
    // Reports fill columns top to bottom, perColumn to a column. With 24 reports perColumn is 12,
    // so index 13 lands in row 1 of column 1. An odd count puts its last report alone in a third
    // column: with 25, index 24 goes to row 0 of column 2.
    const int perColumn = kReportRightCount / 2;
    for (int i = 0; i < kReportRightCount; ++i) {
        chkReports[size_t(i)] = new QCheckBox(QString::fromLatin1(kReportCaptions[i]), page);
        chkReports[size_t(i)]->setObjectName(QStringLiteral("chkReports_%1").arg(i));
        boxes->addWidget(chkReports[size_t(i)], i % perColumn, i / perColumn);
    }
    cmdSelectAll = new QPushButton(QStringLiteral("Select All"), page);
    cmdSelectAll->setObjectName(QStringLiteral("cmdSelectAll"));
    cmdSaveRepSet = new QPushButton(QStringLiteral("Save"), page);
    cmdSaveRepSet->setObjectName(QStringLiteral("cmdSaveRepSet"));
    cmdClearAll = new QPushButton(QStringLiteral("Clear All"), page);
    cmdClearAll->setObjectName(QStringLiteral("cmdClearAll"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdSelectAll, cmdSaveRepSet, cmdClearAll})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(boxes);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

void frmUserSettings::connectControls() {
    // A failed search leaves the list as it was.
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        db::Recordset users;
        if (guarded([&] { users = SearchUsers(txtSearch->text().trimmed()); }))
            showUsers(users);
    });
    // Ignored while showUsers fills the grid, because showUsers loads the first row itself, once.
    // Otherwise each move to another row loads the new employee.
    connect(flexMSH->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (listing_)
            return;
        shell::SetGridFocusColors(*flexMSH, true);
        loadEmployee();
    });
    // A click reads the employee again even on the same row.
    connect(flexMSH, &QTableView::clicked, this, [this] {
        shell::SetGridFocusColors(*flexMSH, true);
        loadEmployee();
    });
    flexMSH->installEventFilter(this);
    txtPrefixPO->installEventFilter(this);

    // clicked fires only for the user's own clicks, not for setChecked, so boxes set while loading
    // or while applying changes write nothing.
    for (const MenuRightBox& right : menuRightBoxes())
        connect(this->*right.box, &QCheckBox::clicked, this,
                [this, code = right.code](bool ticked) { menuRightClicked(code, ticked); });
    // Add gives the user the ticked available locations, and Remove takes back the ticked assigned
    // ones. Both then reread the two lists.
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        moveLocations(*lvLocations, QStringLiteral("Please select at least one item to add."), AddUserLocations);
    });
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        moveLocations(*lvAdded, QStringLiteral("Please select at least one item to remove."), RemoveUserLocations);
    });
    // Select All and Clear All only change the boxes; nothing is stored until Save.
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : chkReports)
            box->setChecked(true);
    });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : chkReports)
            box->setChecked(false);
    });
    connect(cmdSaveRepSet, &QPushButton::clicked, this, &frmUserSettings::saveReports);
}

void frmUserSettings::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Each opening starts afresh: every user, the first one shown, the first tab.
    txtSearch->clear();
    db::Recordset users;
    // If listing fails, an empty list with the two columns is shown instead.
    if (guarded([&] { users = ListUsers(); }))
        showUsers(users);
    else
        showUsers(db::Recordset(kUserListColumns));
    sstab->setCurrentIndex(0);
}

void frmUserSettings::InitializeGrid() {
    model_->setRecordset(db::Recordset(kUserListColumns));
    model_->setHeaders({QStringLiteral("Employee #"), QStringLiteral("Name")});
    // Column 0 takes a fifth of the viewport width and column 1 four fifths: a 500-pixel viewport
    // gives 100 and 400.
    const int first = qRound(flexMSH->viewport()->width() / 5.0);
    flexMSH->setColumnWidth(0, first);
    flexMSH->setColumnWidth(1, first * 4);
}

void frmUserSettings::showUsers(const db::Recordset& users) {
    // listing_ keeps currentRowChanged from loading anything while the model is reset and row 0 is
    // made current. loadEmployee then runs once at the end, also when the list is empty.
    listing_ = true;
    InitializeGrid();
    // An empty result keeps the empty two-column recordset that InitializeGrid set.
    if (!users.isEmpty())
        model_->setRecordset(users);
    if (model_->rowCount() > 0)
        flexMSH->setCurrentIndex(model_->index(0, 0));
    listing_ = false;
    shell::SetGridFocusColors(*flexMSH, true);
    loadEmployee();
}

QString frmUserSettings::selectedEmployee() const {
    const QModelIndex current = flexMSH->currentIndex();
    if (!current.isValid())
        return QString();
    // Column 0 is EmployeeCode. An empty string means nobody is chosen.
    return model_->index(current.row(), 0).data().toString();
}

QCheckBox* frmUserSettings::menuRightBox(int code) const {
    // Codes outside 1..kMenuRightCount give nullptr.
    return code >= 1 && code <= kMenuRightCount ? this->*menuRightBoxes()[size_t(code - 1)].box : nullptr;
}

void frmUserSettings::loadEmployee() {
    const QString employee = selectedEmployee();
    if (employee.isEmpty()) {
        // Nobody chosen (a search that found nobody): nothing shown, nothing editable.
        lvLocations->clear();
        lvAdded->clear();
        for (const MenuRightBox& right : menuRightBoxes())
            (this->*right.box)->setChecked(false);
        for (QCheckBox* box : chkReports)
            box->setChecked(false);
        txtPrefixPO->clear();
        storedSuffix_.clear();
        heldProfile_.reset();
        heldReports_.reset();
        setEditable(false);
        return;
    }
    // The three loads run in order and stop at the first error, so the tabs become editable only
    // if all three succeed. After a failure, the parts not reached keep what they showed before
    // but stay locked.
    setEditable(guarded([&] {
        LoadUserLocationList(employee);
        LoadUserProfile(employee);
        LoadUserReports(employee);
    }));
}

void frmUserSettings::LoadUserLocationList(const QString& employee) {
    // Both lists are refilled, so any ticks made before a reload are lost.
    fillLocationList(*lvLocations, LoadAvailableLocations(employee));
    fillLocationList(*lvAdded, LoadAssignedLocations(employee));
}

void frmUserSettings::LoadUserProfile(const QString& employee) {
    // The held record is taken before the profile is read. Later menu-right and suffix writes go
    // through it.
    heldProfile_ = HeldUserProfile(employee);
    // The settings:: prefix names the store's function, which the member of the same name would
    // otherwise hide.
    const UserProfile profile = settings::LoadUserProfile(employee);
    for (const MenuRightBox& right : menuRightBoxes())
        (this->*right.box)->setChecked(ticked(profile.menuRights, right.code));
    txtPrefixPO->setText(profile.poSuffix);
    storedSuffix_ = profile.poSuffix;
    // Enabling then follows the ticks just loaded.
    applyRightStates();
}

void frmUserSettings::LoadUserReports(const QString& employee) {
    // The held record is taken before the ticks are read, and saveReports writes through it.
    heldReports_ = HeldUserReports(employee);
    const ReportRightTicks rights = settings::LoadUserReports(employee);
    for (size_t i = 0; i < rights.size(); ++i)
        chkReports[i]->setChecked(rights[i]);
}

void frmUserSettings::setEditable(bool editable) {
    // editable_ is stored before applyRightStates reads it.
    editable_ = editable;
    for (QWidget* control : std::initializer_list<QWidget*>{lvLocations, lvAdded, cmdAdd, cmdRemove, txtPrefixPO,
                                                            cmdSelectAll, cmdSaveRepSet, cmdClearAll})
        control->setEnabled(editable);
    for (QCheckBox* box : chkReports)
        box->setEnabled(editable);
    // Menu-right boxes are not enabled directly. Each one is enabled only while the tabs are
    // editable and rightEditable allows its code under the current ticks.
    applyRightStates();
}

MenuRightTicks frmUserSettings::shownRights() const {
    MenuRightTicks ticks{};
    for (const MenuRightBox& right : menuRightBoxes())
        ticks[size_t(right.code - 1)] = (this->*right.box)->isChecked();
    return ticks;
}

void frmUserSettings::applyRightStates() {
    const MenuRightTicks ticks = shownRights();
    for (const MenuRightBox& right : menuRightBoxes())
        (this->*right.box)->setEnabled(editable_ && rightEditable(right.code, ticks));
}

void frmUserSettings::menuRightClicked(int code, bool isTicked) {
    const QString employee = selectedEmployee();
    // The click has already toggled the box, so its entry is flipped back to give the ticks as
    // they were before the click. changesOfTick turns that state and the new tick into a list of
    // changes, which may name codes other than the one clicked.
    MenuRightTicks before = shownRights();
    before[size_t(code - 1)] = !isTicked;
    const std::vector<RightChange> changes = changesOfTick(code, isTicked, before);
    // Nothing is shown as changed until the write succeeds.
    if (!guarded([&] { WriteMenuRights(*heldProfile_, changes); })) {
        // The boxes show what is stored, not what failed.
        if (!guarded([&] { LoadUserProfile(employee); }))
            setEditable(false);
        return;
    }
    // The changes reach the boxes only after the write succeeds. Enabling is then recomputed,
    // since it depends on the ticks.
    for (const RightChange& change : changes)
        menuRightBox(change.code)->setChecked(change.value);
    applyRightStates();
}

void frmUserSettings::storeSuffix() {
    const QString suffix = txtPrefixPO->text().trimmed();
    // An emptied box clears nothing; an unchanged one writes nothing.
    if (!editable_ || suffix.isEmpty() || suffix == storedSuffix_)
        return;
    // storedSuffix_ changes only after a successful write, so a failed write is tried again at the
    // next focus-out.
    if (heldProfile_ && guarded([&] { SetPOSuffix(*heldProfile_, suffix); }))
        storedSuffix_ = suffix;
}

void frmUserSettings::moveLocations(QTreeWidget& list, const QString& noneMessage,
                                    const std::function<void(const QString&, const QStringList&)>& move) {
    // If nothing is ticked, a message shows and the store is not called.
    const QStringList ticked = tickedLocations(list);
    if (ticked.isEmpty()) {
        showInformation(noneMessage, this);
        return;
    }
    const QString employee = selectedEmployee();
    guarded([&] { move(employee, ticked); });
    // The lists are reread even when the move failed, so they always show what is stored.
    guarded([&] { LoadUserLocationList(employee); });
}

void frmUserSettings::saveReports() {
    ReportRightTicks rights{};
    for (size_t i = 0; i < rights.size(); ++i)
        rights[i] = chkReports[i]->isChecked();
    // A failure shows its description with an information icon and no success message. The boxes
    // keep their ticks for another Save.
    try {
        SaveUserReports(*heldReports_, rights);
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"), this);
        return;
    }
    showInformation(QStringLiteral("Rights successfully saved!"), this);
}

bool frmUserSettings::guarded(const std::function<void()>& work) {
    // Only inv::Error is caught; any other exception reaches the caller.
    try {
        work();
        return true;
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Critical, ui::Buttons::Ok, QString(), this);
        return false;
    }
}

bool frmUserSettings::eventFilter(QObject* watched, QEvent* event) {
    // The grid's colors follow its focus.
    if (watched == flexMSH && event->type() == QEvent::FocusIn)
        shell::SetGridFocusColors(*flexMSH, true);
    else if (watched == flexMSH && event->type() == QEvent::FocusOut)
        shell::SetGridFocusColors(*flexMSH, false);
    else if (watched == txtPrefixPO && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus because the window was deactivated or a popup opened does not store the
        // suffix. Leaving the box for another control does.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            storeSuffix();
    }
    // The event is always passed on and never consumed here.
    return QDialog::eventFilter(watched, event);
}

}  // namespace settings
