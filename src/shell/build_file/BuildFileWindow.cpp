/*
 * Provides the shared frame of the Build File windows: the constructor lays out a list tab, an
 * edit tab and the option and sorting frames from a BuildFileLayout, and the derived window
 * supplies the list, the record and the save through virtual hooks. The first show runs opening,
 * which resets every control, calls opened and loads the list; closing clears loaded_ and the
 * connection, so the next show starts afresh. Tab changes go through tabChanged and SetTabState,
 * which enable the controls of the tab in front and consult recordPageAllowed before
 * enterRecordPage fills the record. selectedCode_, searchText_ and hasRows_ carry state between
 * the grid, the search box and the edit tab, and every user action runs inside runAction so that a
 * failure is shown and the window stays usable.
 */
#include "shell/build_file/BuildFileWindow.h"

#include "business/ErrorReporting.h"
#include "platform/core/Error.h"
#include "platform/db/Retry.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shell/build_file/ListingModel.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid/Barcode.h"
#include "shell/grid/ListControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace shell {

namespace {

// Gives names in the form of an indexed control array: ("cmdOptions", 2) yields "cmdOptions_2".
QString arrayName(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// autoDefault is turned off so a button does not become the default button merely by taking the
// focus.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The layout's client size is in twips and is converted to pixels. A sizable window only starts at
// that size, while any other window is fixed to it.
BuildFileWindow::BuildFileWindow(BuildFileLayout layout, QWidget* parent)
    : QWidget(parent), layout_(std::move(layout)), model_(new ListingModel(this)),
      entryKeys_(installEntryConventions(this)) {
    setObjectName(layout_.name);
    setWindowTitle(layout_.caption);
    const QSize client(ui::twipsToPixels(layout_.clientTwips.width()),
                       ui::twipsToPixels(layout_.clientTwips.height()));
    if (layout_.sizable)
        resize(client);
    else
        setFixedSize(client);

    // Built in the order the user meets them, which is also the order of the Tab key.
    auto* main = new QHBoxLayout(this);
    tabBuildFile = new QTabWidget(this);
    tabBuildFile->setObjectName(QStringLiteral("tabBuildFile"));
    main->addWidget(tabBuildFile, 1);
    // The list tab is added first and buildEditTab adds its page second, so the tab indices match
    // ListTab (0) and EditTab (1).
    tabBuildFile->addTab(buildListTab(), QStringLiteral("&List"));
    buildEditTab();
    auto* side = new QVBoxLayout;
    if (layout_.sortingAboveOptions) {
        side->addWidget(buildSorting());
        side->addWidget(buildOptions());
    } else {
        side->addWidget(buildOptions());
        side->addWidget(buildSorting());
    }
    side->addStretch();
    main->addLayout(side);

    // Laid out with this tab in front; the opening brings it back.
    tabBuildFile->setCurrentIndex(layout_.listTabInFront ? ListTab : EditTab);
    // This is connected only after the first index is set, so the constructor's own change of tab
    // runs no tabChanged. During construction a virtual call would reach this class's hooks, not
    // the derived window's.
    connect(tabBuildFile, &QTabWidget::currentChanged, this, &BuildFileWindow::tabChanged);
}

BuildFileWindow::~BuildFileWindow() = default;

QWidget* BuildFileWindow::buildListTab() {
    auto* page = new QWidget(tabBuildFile);
    auto* layout = new QVBoxLayout(page);
    listTopArea_ = new QHBoxLayout;
    layout->addLayout(listTopArea_);
    auto* searchLine = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("&Search"), page);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtSearch = new QLineEdit(page);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    Label1->setBuddy(txtSearch);
    searchLine->addWidget(Label1);
    searchLine->addWidget(txtSearch, 1);
    layout->addLayout(searchLine);
    // Exactly one of the two placements runs, so chkActive always exists before its signal is
    // connected below.
    const auto inactiveBox = [this, page](QBoxLayout* line) {
        chkActive = new QCheckBox(QStringLiteral("Display Inactive Records"), page);
        chkActive->setObjectName(QStringLiteral("chkActive"));
        line->addWidget(chkActive);
    };
    if (layout_.inactiveBesideSearch)
        inactiveBox(searchLine);
    grdListing = new QTableView(page);
    grdListing->setObjectName(QStringLiteral("grdListing"));
    SetUpListGrid(*grdListing, model_);
    layout->addWidget(grdListing, 1);
    if (!layout_.inactiveBesideSearch)
        inactiveBox(layout);

    connect(grdListing, &QTableView::doubleClicked, this, [this] { editSelected(); });
    // Moving the grid's current row keeps selectedCode_ in step, so Edit opens the row the user is
    // on.
    connect(grdListing->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &BuildFileWindow::followCurrentRow);
    connect(chkActive, &QCheckBox::clicked, this, [this] { loadListing(); });
    // The filters handle Enter in the search box, Enter and typed letters in the grid, and a click
    // on the label (see eventFilter).
    txtSearch->installEventFilter(this);
    grdListing->installEventFilter(this);
    Label1->installEventFilter(this);
    return page;
}

void BuildFileWindow::buildEditTab() {
    auto* page = new QWidget(tabBuildFile);
    auto* layout = new QVBoxLayout(page);
    fraEdit = new QGroupBox(page);
    fraEdit->setObjectName(QStringLiteral("fraEdit"));
    auto* frame = new QVBoxLayout(fraEdit);
    recordArea_ = new QVBoxLayout;
    frame->addLayout(recordArea_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), fraEdit);
    cmdCancel = button(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), fraEdit);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    frame->addLayout(buttons);
    layout->addWidget(fraEdit, 1);
    tabBuildFile->addTab(page, QStringLiteral("E&dit/Add"));

    // Cancel leaves a box without its check, so that a refused entry can still be dropped.
    SkipValidationFor(*cmdCancel);
    connect(cmdSave, &QPushButton::clicked, this, &BuildFileWindow::saveChecked);
    // Cancel only brings the list tab back; tabChanged then resets the controls, and nothing is
    // written.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { tabBuildFile->setCurrentIndex(ListTab); });
}

QGroupBox* BuildFileWindow::buildOptions() {
    Frame2 = new QGroupBox(QStringLiteral("Options"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* options = new QVBoxLayout(Frame2);
    // The captions are indexed by the Option enumeration, so cmdOptions[i] is always the button
    // for option i.
    const QString captions[] = {layout_.newCaption, QStringLiteral("&Edit"), QStringLiteral("Re&fresh"),
                                QStringLiteral("&Print"), QStringLiteral("&Close")};
    for (int i = 0; i < 5; ++i) {
        // With Print absent, cmdOptions[Print] stays null from its value-initialised array, and
        // every later use tests it first.
        if (i == Print && layout_.print == PrintButton::Absent)
            continue;
        cmdOptions[i] = button(captions[i], arrayName("cmdOptions", i), Frame2);
        options->addWidget(cmdOptions[i]);
    }
    if (cmdOptions[Print] && layout_.print == PrintButton::Hidden)
        cmdOptions[Print]->setVisible(false);

    connect(cmdOptions[New], &QPushButton::clicked, this, [this] {
        // An empty code makes loadRecord call clearRecord, so the edit tab opens on a new record.
        selectedCode_.clear();
        showEditTab();
    });
    connect(cmdOptions[Edit], &QPushButton::clicked, this, [this] { editSelected(); });
    connect(cmdOptions[Refresh], &QPushButton::clicked, this, [this] { loadListing(); });
    if (cmdOptions[Print])
        connect(cmdOptions[Print], &QPushButton::clicked, this, [this] {
            // Printing runs under the busy cursor and inside runAction, so a failure of
            // printListing appears as a message.
            runAction([this] {
                const ui::BusyCursor busy;
                printListing();
            });
        });
    connect(cmdOptions[Close], &QPushButton::clicked, this, &QWidget::close);
    return Frame2;
}

QGroupBox* BuildFileWindow::buildSorting() {
    fraSorting = new QGroupBox(QStringLiteral("Sorting"), this);
    fraSorting->setObjectName(QStringLiteral("fraSorting"));
    auto* sorting = new QVBoxLayout(fraSorting);
    // One radio button is made per caption; sortIndex reports the checked one by its position
    // here.
    for (int i = 0; i < layout_.sortCaptions.size(); ++i) {
        auto* option = new QRadioButton(layout_.sortCaptions.at(i), fraSorting);
        option->setObjectName(arrayName("optSorting", i));
        sorting->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this] { loadListing(); });
        optSorting.push_back(option);
    }
    optSorting[1]->setChecked(true);
    return fraSorting;
}

db::Connection& BuildFileWindow::connection() const {
    // The code -1 and the window's name go with the error, and runAction shows its description
    // when the call came from a user action.
    if (!connection_)
        throw inv::Error(-1, layout_.name, QStringLiteral("The window has no database connection."));
    return *connection_;
}

// ShownFailure is swallowed because its message is already on screen. Any other std::exception
// shows its what() text, decoded as UTF-8, and an exception of another type is not caught here.
void BuildFileWindow::runAction(const std::function<void()>& action) {
    try {
        action();
    } catch (const business::ShownFailure&) {
        // The business object has shown the failure itself.
    } catch (const inv::Error& error) {
        ui::showMessage(error.description(), ui::Icon::None, ui::Buttons::Ok, QString(), this);
    } catch (const std::exception& error) {
        ui::showMessage(QString::fromUtf8(error.what()), ui::Icon::None, ui::Buttons::Ok, QString(), this);
    }
}

void BuildFileWindow::checkBeforeSave(QWidget& box, std::function<bool()> check) {
    // The checks run at Save in the order they were registered, and the first one that fails stops
    // the save.
    saveChecks_.emplace_back(&box, std::move(check));
}

void BuildFileWindow::checkOnLeaveAndSave(QWidget& box, const std::function<bool()>& check) {
    ValidateOnLeave(box, check);
    checkBeforeSave(box, check);
}

void BuildFileWindow::saveChecked() {
    // Save leaves the box being typed in as a click does, whatever pressed it (a shortcut key
    // too), and the entry checks run again: what a check refused is never saved.
    if (!LeaveBoxFor(*cmdSave))
        return;
    for (const auto& [box, check] : saveChecks_) {
        if (!box->isEnabled())
            continue;  // the user cannot change it: it holds what was loaded
        if (!check()) {
            if (box->isVisible())
                box->setFocus();
            return;
        }
    }
    // A save is a unit of work: one that met another workstation's work (or a table another
    // session changed meanwhile) runs once more by itself before its failure is shown.
    runAction([this] { db::retryOnConflict(connection(), [this] { saveRecord(); }); });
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

int BuildFileWindow::sortIndex() const {
    for (int i = 0; i < int(optSorting.size()); ++i)
        if (optSorting[i]->isChecked())
            return i;
    // The value is -1 when no sort option is checked.
    return -1;
}

void BuildFileWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // loaded_ stays true until closeEvent, so showing a window that is already open does not reset
    // it.
    if (!loaded_)
        opening();
}

void BuildFileWindow::closeEvent(QCloseEvent* event) {
    if (loaded_) {
        loaded_ = false;
        // loaded_ is cleared before closing runs, so closing is called once per opening even if
        // the window is closed twice.
        runAction([this] { closing(); });
    }
    // The connection is dropped on every close; a window shown again needs setActiveConnection
    // before its first statement.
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
        // Signals are blocked so that putting the laid-out tab back in front runs no tabChanged
        // while the controls are still being reset.
        const QSignalBlocker blocker(tabBuildFile);
        tabBuildFile->setCurrentIndex(layout_.listTabInFront ? ListTab : EditTab);
    }
    txtSearch->clear();
    chkActive->setChecked(false);
    optSorting[1]->setChecked(true);
    for (QPushButton* option : cmdOptions)
        if (option)
            option->setEnabled(true);
    for (QWidget* control : std::initializer_list<QWidget*>{grdListing, chkActive, fraSorting, fraEdit})
        control->setEnabled(true);
    tabBuildFile->setTabEnabled(EditTab, true);
    // The entry keys start off and the Close button is the Escape target, as on the list tab;
    // SetTabState changes both on the first change of tab.
    entryKeys_->setOn(false);
    entryKeys_->setExitButton(cmdOptions[Close]);
    putRecordButtonsLast();
    // opened runs before the first load, so whatever it sets up (a location list, say) is in place
    // when listingRows is called.
    runAction([this] { opened(); });
    loadListing();
}

// The windows add their boxes after the frame has made Save and Cancel; the two buttons follow
// the boxes in the Tab order all the same.
void BuildFileWindow::putRecordButtonsLast() {
    QWidget* last = nullptr;
    // The loop walks the focus chain once, starting after Cancel and stopping on reaching it
    // again, and keeps the last Tab-focusable widget inside the record frame. For example, with
    // the chain Save, Cancel, A, B, it picks B, and the order becomes B, Save, Cancel.
    for (QWidget* w = cmdCancel->nextInFocusChain(); w != cmdCancel; w = w->nextInFocusChain())
        if (w != cmdSave && (w->focusPolicy() & Qt::TabFocus) && fraEdit->isAncestorOf(w))
            last = w;
    if (!last)
        return;
    setTabOrder(last, cmdSave);
    setTabOrder(cmdSave, cmdCancel);
}

void BuildFileWindow::loadListing() {
    runAction([this] { LoadListing(); });
}

// When listingRows throws, nothing after it runs, so the grid, hasRows_ and the search text are
// left as they were.
void BuildFileWindow::LoadListing() {
    const ui::BusyCursor busy;
    const db::Recordset rows = listingRows(searchText_);
    hasRows_ = !rows.isEmpty();
    grdListing->setEnabled(hasRows_);
    // The old row colours are cleared before the new rows arrive, so no colour from the previous
    // list applies to them.
    model_->setRowColours({});
    // Without rows the grid keeps its headings over an empty list.
    model_->setRecordset(rows);
    // The first row becomes current, and through followCurrentRow its code becomes the one Edit
    // opens.
    if (hasRows_)
        grdListing->setCurrentIndex(model_->index(0, 0));
    for (int column = 0; column < int(layout_.columnTwips.size()); ++column)
        grdListing->setColumnWidth(column, ui::twipsToPixels(layout_.columnTwips[column]));
    listingShown();
    // The search text serves this one load; the box keeps what the user typed.
    searchText_.clear();
    // When the list tab is already in front, Qt emits no currentChanged, so SetTabState does not
    // run and the option buttons keep their state.
    tabBuildFile->setCurrentIndex(ListTab);
}

void BuildFileWindow::selectListed(const QString& code) {
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex cell = model_->index(row, 0);
        // Both sides are trimmed, so "A1 " in the grid matches "A1"; the first matching row wins.
        if (cell.data().toString().trimmed() == code.trimmed()) {
            grdListing->setCurrentIndex(cell);
            grdListing->scrollTo(cell);
            return;
        }
    }
}

void BuildFileWindow::loadRecord() {
    runAction([this] {
        // A code of spaces counts as none and gives a new record.
        if (selectedCode_.trimmed().isEmpty()) {
            clearRecord();
            return;
        }
        if (!fillRecord(selectedCode_))
            ui::showMessage(QStringLiteral("Error Loading Record..."), ui::Icon::Critical, ui::Buttons::Ok,
                            QString(), this);
    });
}

void BuildFileWindow::SetTabState(int tab) {
    const bool list = tab == ListTab;
    cmdOptions[New]->setEnabled(list);
    // On the list tab, Edit, Refresh and Print work only when the last load found rows. On the
    // edit tab they are all off, while Close is never disabled here.
    for (int option : {Edit, Refresh, Print})
        if (cmdOptions[option])
            cmdOptions[option]->setEnabled(list && hasRows_);
    grdListing->setEnabled(list && hasRows_);
    if (list)
        tabBuildFile->setTabEnabled(EditTab, hasRows_);
    fraEdit->setEnabled(!list);
    fraSorting->setEnabled(list);
    chkActive->setEnabled(list);
    entryKeys_->setOn(!list);
    // Escape closes the window from its list; on the edit tab it leaves the record alone.
    entryKeys_->setExitButton(list ? cmdOptions[Close] : nullptr);
}

void BuildFileWindow::tabChanged(int tab) {
    SetTabState(tab);
    if (tab == ListTab) {
        if (grdListing->isEnabled() && grdListing->isVisible())
            grdListing->setFocus();
        return;
    }
    if (!recordPageAllowed()) {
        // Setting the list tab runs tabChanged again with ListTab, which restores the list tab's
        // control state.
        tabBuildFile->setCurrentIndex(ListTab);
        return;
    }
    enterRecordPage();
}

void BuildFileWindow::showEditTab() {
    tabBuildFile->setTabEnabled(EditTab, true);
    // When the edit tab is already in front, no currentChanged fires, so tabChanged is called
    // directly to refill the record.
    if (tabBuildFile->currentIndex() == EditTab)
        tabChanged(EditTab);
    else
        tabBuildFile->setCurrentIndex(EditTab);
}

void BuildFileWindow::editSelected() {
    followCurrentRow();
    showEditTab();
}

void BuildFileWindow::search() {
    QString text = txtSearch->text();
    if (layout_.searchesBarcodes) {
        // If the bar-code lookup throws, the assignment never happens and the search runs on the
        // text as typed.
        runAction([&] { text = GetItemIDByBarcode(text); });
        txtSearch->setText(text);
    }
    searchText_ = text;
    loadListing();
    if (layout_.searchMovesToGrid && grdListing->isEnabled() && grdListing->isVisible())
        grdListing->setFocus();
}

void BuildFileWindow::followCurrentRow() {
    const QModelIndex current = grdListing->currentIndex();
    // A disabled grid, left so by a load without rows, leaves the previous selectedCode_ in place.
    if (grdListing->isEnabled() && current.isValid())
        selectedCode_ = model_->index(current.row(), 0).data().toString();
}

// A letter or digit typed in the grid starts a new search text in the search box; the list
// waits for Enter.
bool BuildFileWindow::typeAhead(const QKeyEvent& key) {
    const bool plain = !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const int code = key.key();
    // Shift is allowed, while Control and Alt let the key through to the grid.
    if (!plain || !((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9)))
        return false;
    // Qt's key codes for A to Z and 0 to 9 equal their ASCII characters, so Key_M puts "M" in the
    // box whether or not Shift was held.
    txtSearch->setText(QString(QChar(code)));
    txtSearch->setCursorPosition(1);
    txtSearch->setFocus();
    return true;
}

bool BuildFileWindow::eventFilter(QObject* watched, QEvent* event) {
    // Clicking the label puts the focus in the search box, and the click still goes on to the
    // label.
    if (watched == Label1 && event->type() == QEvent::MouseButtonPress) {
        if (txtSearch->isEnabled())
            txtSearch->setFocus();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter in the search box is consumed, so it only runs the search.
    if (watched == txtSearch && isEnter(key)) {
        search();
        return true;
    }
    if (watched == grdListing) {
        if (isEnter(key)) {
            editSelected();
            return true;
        }
        if (typeAhead(*key))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace shell
