/*
 * Builds and runs the shared Build File frame. The constructor lays out the list tab, the edit
 * tab, the option buttons and the sort options, and each subclass supplies the listing query and
 * how a record is cleared, filled and saved. The first show after construction, or after a close,
 * calls opening(), which resets every control and loads the list; closing clears loaded_ and the
 * connection so the next show starts afresh. Tab changes drive SetTabState, and entering the edit
 * tab loads the record named by selectedCode_. User actions go through runAction, so an inv::Error
 * or std::exception becomes a message instead of leaving the slot.
 */
#include "reference_tables/BuildFileWindow.h"

#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shell/entry/EntryKeys.h"
#include "shell/grid/ListControls.h"
#include "shell/grid/RecordsetModel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace reference_tables {

namespace {

// Object names for controls kept in arrays: arrayName("cmdOptions", 3) gives "cmdOptions_3".
QString arrayName(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// Both the main Return key and the keypad Enter count as Enter.
bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

// Members initialise in declaration order, so layout_ is already moved in when the model, the
// entry conventions and the builders below use it.
BuildFileWindow::BuildFileWindow(BuildFileLayout layout, QWidget* parent)
    : QWidget(parent), layout_(std::move(layout)), model_(new shell::RecordsetModel(this)),
      entryKeys_(shell::installEntryConventions(this)) {
    setObjectName(layout_.name);
    setWindowTitle(layout_.caption);
    // A sizable window only gets its starting size from the twips; any other window is fixed to
    // it.
    const QSize client(ui::twipsToPixels(layout_.clientTwips.width()),
                       ui::twipsToPixels(layout_.clientTwips.height()));
    if (layout_.sizable)
        resize(client);
    else
        setFixedSize(client);

    auto* main = new QHBoxLayout(this);
    tabBuildFile = new QTabWidget(this);
    tabBuildFile->setObjectName(QStringLiteral("tabBuildFile"));
    main->addWidget(tabBuildFile, 1);
    // The list tab is added first and the edit tab second, so their indices match ListTab (0) and
    // EditTab (1).
    buildListTab();
    buildEditTab();
    buildOptions();
    // buildOptions has created Frame2 and fraSorting by now; they stack in a column to the right
    // of the tabs.
    auto* side = new QVBoxLayout;
    side->addWidget(Frame2);
    side->addWidget(fraSorting);
    side->addStretch();
    main->addLayout(side);

    // Laid out with this tab in front; the opening brings it back.
    tabBuildFile->setCurrentIndex(layout_.listTabInFront ? ListTab : EditTab);
    // Connected only after the first index is set, so laying out never runs tabChanged and its
    // record load before a connection exists.
    connect(tabBuildFile, &QTabWidget::currentChanged, this, &BuildFileWindow::tabChanged);
}

BuildFileWindow::~BuildFileWindow() = default;

void BuildFileWindow::buildListTab() {
    auto* page = new QWidget(tabBuildFile);
    auto* layout = new QVBoxLayout(page);
    auto* searchLine = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("&Search"), page);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtSearch = new QLineEdit(page);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    // The "&Search" mnemonic moves the focus to the search box through its buddy.
    Label1->setBuddy(txtSearch);
    searchLine->addWidget(Label1);
    searchLine->addWidget(txtSearch, 1);
    layout->addLayout(searchLine);

    grdListing = new QTableView(page);
    grdListing->setObjectName(QStringLiteral("grdListing"));
    shell::SetUpListGrid(*grdListing, model_);
    layout->addWidget(grdListing, 1);

    chkActive = new QCheckBox(QStringLiteral("Display Inactive Records"), page);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    layout->addWidget(chkActive);
    tabBuildFile->addTab(page, QStringLiteral("&List"));

    connect(txtSearch, &QLineEdit::returnPressed, this, &BuildFileWindow::search);
    connect(grdListing, &QTableView::doubleClicked, this, [this] { editSelected(); });
    // Keeps selectedCode_ in step with the grid's current row, so Edit and the edit tab open the
    // record the user last moved to.
    connect(grdListing->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &BuildFileWindow::followCurrentRow);
    // Toggling the inactive box reloads the list at once; a failed load shows as a message.
    connect(chkActive, &QCheckBox::clicked, this, [this] { runAction([this] { LoadListing(); }); });
    // The grid is filtered for Enter and type-ahead, and Label1 for a click that moves the focus
    // to the search box.
    grdListing->installEventFilter(this);
    Label1->installEventFilter(this);
}

void BuildFileWindow::buildEditTab() {
    auto* page = new QWidget(tabBuildFile);
    auto* layout = new QVBoxLayout(page);
    fraEdit = new QGroupBox(page);
    fraEdit->setObjectName(QStringLiteral("fraEdit"));
    auto* frame = new QVBoxLayout(fraEdit);
    editGrid_ = new QGridLayout;
    frame->addLayout(editGrid_);
    frame->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), fraEdit);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), fraEdit);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    frame->addLayout(buttons);
    layout->addWidget(fraEdit);
    tabBuildFile->addTab(page, QStringLiteral("&Edit/Add"));

    // The boxes every Build File record has; each window places them in its own order.
    txtCode = new QLineEdit(fraEdit);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    // The code is shown but never typed; saveRecord decides the code of a new record.
    txtCode->setReadOnly(true);
    txtCode->setFocusPolicy(Qt::NoFocus);
    txtDescription = new QLineEdit(fraEdit);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setMaxLength(layout_.descriptionLength);
    // Created without a parent; each subclass places them, for instance through optionRow, which
    // reparents them.
    optStatus[0] = new QRadioButton(QStringLiteral("Active"));
    optStatus[1] = new QRadioButton(QStringLiteral("Inactive"));
    for (int i = 0; i < 2; ++i)
        optStatus[i]->setObjectName(arrayName("optStatus", i));

    connect(cmdSave, &QPushButton::clicked, this, &BuildFileWindow::save);
    // Cancel only returns to the list; the edit boxes are not saved, and tabChanged then disables
    // the edit frame.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { tabBuildFile->setCurrentIndex(ListTab); });
}

void BuildFileWindow::buildOptions() {
    Frame2 = new QGroupBox(QStringLiteral("Options"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* options = new QVBoxLayout(Frame2);
    const char* captions[] = {"&New", "&Edit", "&Refresh", "&Print", "&Close"};
    // The captions follow the Option order. When the window has no Print button, cmdOptions[Print]
    // stays null, and every later use checks it first.
    for (int i = 0; i < 5; ++i) {
        if (i == Print && layout_.print == PrintButton::Absent)
            continue;
        cmdOptions[i] = new QPushButton(QString::fromLatin1(captions[i]), Frame2);
        cmdOptions[i]->setObjectName(arrayName("cmdOptions", i));
        options->addWidget(cmdOptions[i]);
    }
    // A hidden Print button still exists, so its click handler and enabling work as for a shown
    // one.
    if (cmdOptions[Print] && layout_.print == PrintButton::Hidden)
        cmdOptions[Print]->setVisible(false);

    connect(cmdOptions[New], &QPushButton::clicked, this, [this] {
        // An empty code makes LoadRecord call clearRecord, so the edit tab opens for a new record.
        selectedCode_.clear();
        showEditTab();
    });
    connect(cmdOptions[Edit], &QPushButton::clicked, this, [this] { editSelected(); });
    connect(cmdOptions[Refresh], &QPushButton::clicked, this, [this] { runAction([this] { LoadListing(); }); });
    if (cmdOptions[Print])
        connect(cmdOptions[Print], &QPushButton::clicked, this, [this] {
            runAction([this] {
                // The busy cursor lasts only while printTable runs, and it is released even when
                // printTable throws.
                const ui::BusyCursor busy;
                printTable();
            });
        });
    connect(cmdOptions[Close], &QPushButton::clicked, this, &BuildFileWindow::closeWindow);

    fraSorting = new QGroupBox(QStringLiteral("Sorting"), this);
    fraSorting->setObjectName(QStringLiteral("fraSorting"));
    auto* sorting = new QVBoxLayout(fraSorting);
    optSorting[0] = new QRadioButton(QStringLiteral("Code"), fraSorting);
    optSorting[1] = new QRadioButton(QStringLiteral("Desc"), fraSorting);
    for (int i = 0; i < 2; ++i) {
        optSorting[i]->setObjectName(arrayName("optSorting", i));
        sorting->addWidget(optSorting[i]);
        connect(optSorting[i], &QRadioButton::clicked, this, [this] { runAction([this] { LoadListing(); }); });
    }
    // Sorting by description is the default; opening sets it again on every open.
    optSorting[1]->setChecked(true);
}

QLabel* BuildFileWindow::addCaption(int index, const QString& caption, int row, int column) {
    auto* label = new QLabel(caption, fraEdit);
    label->setObjectName(arrayName("Label2", index));
    // Label2 keeps each caption under its index, so a subclass can reach it later.
    Label2[index] = label;
    editGrid_->addWidget(label, row, column);
    return label;
}

// The buttons are reparented to one row widget with no margins. Radio buttons that share a parent
// form one exclusive group, separate from the other rows.
QWidget* BuildFileWindow::optionRow(const std::vector<QRadioButton*>& options) {
    auto* row = new QWidget(fraEdit);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* option : options) {
        option->setParent(row);
        layout->addWidget(option);
    }
    layout->addStretch();
    return row;
}

QString BuildFileWindow::chosenStatus() const {
    // Anything but "Active" checked, including neither button checked, gives "I".
    return optStatus[0]->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
}

void BuildFileWindow::showStatus(const QString& status) {
    // A stored status other than "I", such as "A" or an empty one, checks "Active".
    optStatus[status == QLatin1String("I") ? 1 : 0]->setChecked(true);
}

bool BuildFileWindow::requireText(QLineEdit* box, const QString& message) {
    // Text made only of spaces counts as empty.
    if (!box->text().trimmed().isEmpty())
        return true;
    ui::showMessage(message, ui::Icon::Critical, ui::Buttons::Ok, QString(), this);
    if (box->isVisible())
        box->setFocus();
    return false;
}

db::Connection& BuildFileWindow::connection() const {
    // Thrown as an inv::Error, which runAction shows as a message, for instance when the list
    // loads before setActiveConnection.
    if (!connection_)
        throw inv::Error(-1, layout_.name, QStringLiteral("The window has no database connection."));
    return *connection_;
}

// Only inv::Error and std::exception are caught; any other exception passes through.
void BuildFileWindow::runAction(const std::function<void()>& action) {
    try {
        action();
    } catch (const inv::Error& error) {
        ui::showMessage(error.description(), ui::Icon::None, ui::Buttons::Ok, QString(), this);
    } catch (const std::exception& error) {
        ui::showMessage(QString::fromUtf8(error.what()), ui::Icon::None, ui::Buttons::Ok, QString(), this);
    }
}

void BuildFileWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show while the window is already open, such as a restore, does not reset it.
    if (!loaded_)
        opening();
}

void BuildFileWindow::closeEvent(QCloseEvent* event) {
    // The next show runs opening() again; setActiveConnection must be called again before that
    // show.
    loaded_ = false;
    connection_ = nullptr;
    QWidget::closeEvent(event);
}

void BuildFileWindow::opening() {
    loaded_ = true;
    selectedCode_.clear();
    searchText_.clear();
    hasRows_ = false;
    // The controls as laid out: a window opened again starts afresh.
    {
        // The blocker keeps tabChanged from running here. A window laid out with the list tab in
        // front therefore keeps every option enabled until its first change of tab.
        const QSignalBlocker blocker(tabBuildFile);
        tabBuildFile->setCurrentIndex(layout_.listTabInFront ? ListTab : EditTab);
    }
    txtSearch->clear();
    chkActive->setChecked(false);
    optSorting[1]->setChecked(true);
    // Print may be null.
    for (QPushButton* option : cmdOptions)
        if (option)
            option->setEnabled(true);
    for (QWidget* control : std::initializer_list<QWidget*>{grdListing, chkActive, fraSorting, fraEdit})
        control->setEnabled(true);
    tabBuildFile->setTabEnabled(EditTab, true);
    entryKeys_->setOn(false);
    resetEditBoxes();
    // Through runAction, so a missing connection or a failed query shows a message.
    runAction([this] { LoadListing(); });
}

void BuildFileWindow::LoadListing() {
    const ui::BusyCursor busy;
    // Passes the one-off search text, whether the inactive box is checked, and whether sorting is
    // by description.
    const db::Recordset rows =
        readListing(connection(), listing(),
                    {searchText_, chkActive->isChecked(), optSorting[1]->isChecked()});
    // An empty result disables the grid; SetTabState then also disables Edit, Refresh, Print and
    // the edit tab.
    hasRows_ = !rows.isEmpty();
    grdListing->setEnabled(hasRows_);
    model_->setRecordset(rows);
    // Widths of the first two columns: 900 and 3000 twips.
    grdListing->setColumnWidth(0, ui::twipsToPixels(900));
    grdListing->setColumnWidth(1, ui::twipsToPixels(3000));
    if (hasRows_)
        grdListing->setCurrentIndex(model_->index(0, 0));
    // The search text serves this one load; the box keeps what the user typed.
    searchText_.clear();
    // When the list tab is already current, no signal fires and the tab state is not recomputed.
    tabBuildFile->setCurrentIndex(ListTab);
}

void BuildFileWindow::LoadRecord() {
    // A code made only of spaces counts as a new record.
    if (selectedCode_.trimmed().isEmpty()) {
        clearRecord();
        return;
    }
    // On failure the boxes keep their previous contents and only the message shows.
    if (!fillRecord(selectedCode_))
        ui::showMessage(QStringLiteral("Error Loading Record..."), ui::Icon::Critical, ui::Buttons::Ok,
                        QString(), this);
}

void BuildFileWindow::SetTabState(int tab) {
    const bool list = tab == ListTab;
    // On the list tab, New is always enabled, while Edit, Refresh, Print and the grid need rows
    // from the last load. On the edit tab all of them are disabled.
    cmdOptions[New]->setEnabled(list);
    for (int option : {Edit, Refresh, Print})
        if (cmdOptions[option])
            cmdOptions[option]->setEnabled(list && hasRows_);
    grdListing->setEnabled(list && hasRows_);
    // The edit tab's own enabled state changes only on the list tab; leaving it alone on the edit
    // tab keeps the tab reachable.
    if (list)
        tabBuildFile->setTabEnabled(EditTab, hasRows_);
    fraEdit->setEnabled(!list);
    fraSorting->setEnabled(list);
    chkActive->setEnabled(list);
    // The entry conventions are on only while the edit tab is in front.
    entryKeys_->setOn(!list);
}

void BuildFileWindow::tabChanged(int tab) {
    SetTabState(tab);
    if (tab == EditTab) {
        runAction([this] { LoadRecord(); });
        if (txtDescription->isEnabled() && txtDescription->isVisible())
            txtDescription->setFocus();
    } else if (grdListing->isEnabled() && grdListing->isVisible()) {
        grdListing->setFocus();
    }
}

void BuildFileWindow::showEditTab() {
    // Enabled first, because SetTabState disables the edit tab after an empty load, and New must
    // still reach it.
    tabBuildFile->setTabEnabled(EditTab, true);
    tabBuildFile->setCurrentIndex(EditTab);
}

void BuildFileWindow::editSelected() {
    const QModelIndex current = grdListing->currentIndex();
    // While the grid is disabled, selectedCode_ keeps its previous value.
    if (grdListing->isEnabled() && current.isValid())
        selectedCode_ = gridCode(current.row());
    showEditTab();
}

void BuildFileWindow::search() {
    // LoadListing clears searchText_ afterwards, so a later Refresh loads without the filter even
    // though the box still shows the text.
    searchText_ = txtSearch->text();
    runAction([this] { LoadListing(); });
    if (layout_.searchMovesToGrid && grdListing->isEnabled() && grdListing->isVisible())
        grdListing->setFocus();
}

void BuildFileWindow::followCurrentRow() {
    const QModelIndex current = grdListing->currentIndex();
    // Row changes are ignored while the grid is disabled.
    if (grdListing->isEnabled() && current.isValid())
        selectedCode_ = gridCode(current.row());
}

// The text of column 0 is the code the edit tab loads.
QString BuildFileWindow::gridCode(int row) const { return model_->index(row, 0).data().toString(); }

void BuildFileWindow::closeWindow() {
    // Inside an MDI area, the subwindow frame is closed so that it goes too; otherwise the window
    // closes itself.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void BuildFileWindow::save() {
    runAction([this] {
        // The list reloads only after a successful save, and the reload switches back to the list
        // tab. A refused save stays on the edit tab.
        if (saveRecord())
            LoadListing();
    });
}

bool BuildFileWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonPress) {
        if (txtSearch->isEnabled())
            txtSearch->setFocus();
        // Returns false so the label still receives the click.
        return false;
    }
    if (watched != grdListing || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter in the grid opens the record, as a double-click does.
    if (isEnter(key)) {
        editSelected();
        return true;
    }
    // Type-ahead: a letter or digit starts a new search text in the search box.
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const int code = key->key();
    // Key codes for A–Z and 0–9 match their upper-case characters, so typing "b" puts "B" in the
    // box. Shift is not excluded, and the cursor is placed after the character so typing
    // continues.
    if (plain && ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9))) {
        txtSearch->setText(QString(QChar(code)));
        txtSearch->setCursorPosition(1);
        txtSearch->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace reference_tables
