/*
 * Builds the two-page product file frame and ties its buttons, sort options, inactive filter, grid
 * and keys to the hooks each product window supplies. Every listing goes through loadListing,
 * which queries with the pending search text, refills the model, clears that text and brings back
 * the list page. Every page change ends in pageChanged, which sets what is enabled with
 * SetEditMode and asks recordPageAllowed before enterRecordPage. selectedCode_ follows the grid's
 * current row and is emptied by New, so the record page knows which record to load.
 */
#include "product_master/BuildFileWindow.h"

#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/MessageBox.h"
#include "product_master/ListingModel.h"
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

namespace product_master {

BuildFileWindow::BuildFileWindow(const QString& newCaption, const QStringList& sortCaptions,
                                 int initialSort, QWidget* parent)
    : QWidget(parent), model_(new ListingModel(this)) {
    auto* layout = new QHBoxLayout(this);

    tabBuildFile = new QTabWidget(this);
    tabBuildFile->setObjectName(QStringLiteral("tabBuildFile"));
    // The pages are made without a parent; addTab gives them to the tab widget.
    auto* listPage = new QWidget;
    auto* listLayout = new QVBoxLayout(listPage);
    listTopArea_ = new QHBoxLayout;
    listLayout->addLayout(listTopArea_);
    auto* searchLine = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("&Search"), listPage);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtSearch = new QLineEdit(listPage);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    Label1->setBuddy(txtSearch);
    chkActive = new QCheckBox(QStringLiteral("Display Inactive Records"), listPage);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    searchLine->addWidget(Label1);
    searchLine->addWidget(txtSearch, 1);
    searchLine->addWidget(chkActive);
    listLayout->addLayout(searchLine);
    grdListing = new QTableView(listPage);
    grdListing->setObjectName(QStringLiteral("grdListing"));
    shell::SetUpListGrid(*grdListing, model_);
    listLayout->addWidget(grdListing, 1);
    tabBuildFile->addTab(listPage, QStringLiteral("&List"));

    auto* editPage = new QWidget;
    auto* editLayout = new QVBoxLayout(editPage);
    fraEdit = new QGroupBox(editPage);
    fraEdit->setObjectName(QStringLiteral("fraEdit"));
    editLayout->addWidget(fraEdit, 1);
    tabBuildFile->addTab(editPage, QStringLiteral("&Edit/Add"));
    layout->addWidget(tabBuildFile, 1);

    auto* side = new QVBoxLayout;
    fraSorting = new QGroupBox(QStringLiteral("Sorting"), this);
    fraSorting->setObjectName(QStringLiteral("fraSorting"));
    auto* sortLayout = new QVBoxLayout(fraSorting);
    for (int i = 0; i < sortCaptions.size(); ++i) {
        auto* option = new QRadioButton(sortCaptions.at(i), fraSorting);
        option->setObjectName(QStringLiteral("optSorting_%1").arg(i));
        // Only the option at initialSort starts checked; an initialSort outside the captions
        // leaves none checked, and sortIndex then returns -1.
        option->setChecked(i == initialSort);
        sortLayout->addWidget(option);
        optSorting.push_back(option);
    }
    side->addWidget(fraSorting);
    auto* fraOptions = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionsLayout = new QVBoxLayout(fraOptions);
    // The five captions fill cmdOptions' five slots in order; the loop count and the array size
    // must stay equal.
    const QString captions[] = {newCaption, QStringLiteral("&Edit"), QStringLiteral("&Refresh"),
                                QStringLiteral("&Print"), QStringLiteral("&Close")};
    for (int i = 0; i < 5; ++i) {
        cmdOptions[i] = new QPushButton(captions[i], fraOptions);
        cmdOptions[i]->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        // No button becomes the default on taking focus; Enter in the search box and grid is
        // handled by the event filter.
        cmdOptions[i]->setAutoDefault(false);
        optionsLayout->addWidget(cmdOptions[i]);
    }
    side->addWidget(fraOptions);
    side->addStretch();
    layout->addLayout(side);

    // New empties the selected code first, so enterRecordPage loads a blank record, not the grid's
    // current one.
    connect(cmdOptions[0], &QPushButton::clicked, this, [this] {
        selectedCode_.clear();
        showRecordPage();
    });
    connect(cmdOptions[1], &QPushButton::clicked, this, &BuildFileWindow::editClicked);
    connect(cmdOptions[2], &QPushButton::clicked, this, [this] { loadListing(); });
    connect(cmdOptions[3], &QPushButton::clicked, this, [this] {
        try {
            // The busy cursor lives only inside the try, so it is gone by the time an error's
            // message shows.
            const ui::BusyCursor busy;
            printListing();
        } catch (const inv::Error& e) {
            ui::showMessage(e.description());
        }
    });
    connect(cmdOptions[4], &QPushButton::clicked, this, &QWidget::close);
    for (QRadioButton* option : optSorting)
        connect(option, &QRadioButton::clicked, this, [this] { loadListing(); });
    connect(chkActive, &QCheckBox::clicked, this, [this] { loadListing(); });
    connect(tabBuildFile, &QTabWidget::currentChanged, this, &BuildFileWindow::pageChanged);
    connect(grdListing, &QTableView::doubleClicked, this, &BuildFileWindow::editClicked);
    connect(grdListing->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &BuildFileWindow::currentRowChanged);
    // The filter sees Enter and typed keys of the search box and grid, and clicks on the search
    // label.
    txtSearch->installEventFilter(this);
    grdListing->installEventFilter(this);
    Label1->installEventFilter(this);
    // Starts on the list side with hasRows_ false: only New and Close are enabled until a listing
    // with rows arrives.
    SetEditMode(false);
}

db::Connection& BuildFileWindow::connection() const {
    if (!connection_)
        throw inv::Error(-1, windowTitle(), QStringLiteral("The window has no database connection."));
    return *connection_;
}

void BuildFileWindow::prepareRecordKeys() {
    ui::EnterAsTab::install(fraEdit);
    // Only the boxes already inside fraEdit are covered, so the record frame must be filled before
    // this runs.
    for (QLineEdit* box : fraEdit->findChildren<QLineEdit*>())
        shell::TypeInCapitals(*box);
}

bool BuildFileWindow::recordPageShown() const { return tabBuildFile->currentIndex() == 1; }

int BuildFileWindow::sortIndex() const {
    for (int i = 0; i < int(optSorting.size()); ++i)
        if (optSorting[i]->isChecked())
            return i;
    return -1;
}

void BuildFileWindow::loadListing(bool asPageChange) {
    const ui::BusyCursor busy;
    db::Recordset rows;
    try {
        // The search text is used by one listing only: it is emptied below, so Refresh, a sort
        // change or the filter list without it.
        rows = queryListing(searchText_);
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
        return;
    }
    // An empty result leaves the grid disabled and the model on an empty recordset.
    hasRows_ = !rows.isEmpty();
    grdListing->setEnabled(hasRows_);
    model_->setRowColours({});
    model_->setRecordset(hasRows_ ? rows : db::Recordset());
    if (hasRows_) {
        // Making the first row current runs currentRowChanged, with the grid already enabled, so
        // selectedCode_ becomes that row's code.
        grdListing->setCurrentIndex(model_->index(0, 0));
        listingShown();
    }
    searchText_.clear();
    // showListPage emits no page change when the list page is already current, as on the first
    // listing, so pageChanged(0) is run here to set the buttons.
    if (asPageChange && !recordPageShown())
        pageChanged(0);
    showListPage();
}

void BuildFileWindow::showRecordPage() {
    // The tab is enabled first, since SetEditMode disables it with no rows; when it is already
    // current no page change would come, so pageChanged(1) is run directly.
    tabBuildFile->setTabEnabled(1, true);
    if (recordPageShown())
        pageChanged(1);
    else
        tabBuildFile->setCurrentIndex(1);
}

void BuildFileWindow::showListPage() { tabBuildFile->setCurrentIndex(0); }

void BuildFileWindow::SetEditMode(bool editing) {
    // While editing the list side is locked; outside editing, the grid and Edit, Refresh and Print
    // also need rows.
    grdListing->setEnabled(!editing && hasRows_);
    cmdOptions[0]->setEnabled(!editing);
    for (int i : {1, 2, 3})
        cmdOptions[i]->setEnabled(!editing && hasRows_);
    // The record tab stays open while editing, so its own page is never disabled under the user.
    tabBuildFile->setTabEnabled(1, editing || hasRows_);
    fraEdit->setEnabled(editing);
    fraSorting->setEnabled(!editing);
    chkActive->setEnabled(!editing);
}

void BuildFileWindow::pageChanged(int index) {
    const bool editing = index == 1;
    SetEditMode(editing);
    if (!editing) {
        // The focus goes to the grid only when it can take it: disabled with no rows, or not yet
        // visible, it is left alone.
        if (grdListing->isEnabled() && grdListing->isVisible())
            grdListing->setFocus();
        return;
    }
    // SetEditMode(true) has already run; showListPage's page change runs pageChanged(0), which
    // undoes it.
    if (!recordPageAllowed()) {
        showListPage();
        return;
    }
    enterRecordPage();
}

void BuildFileWindow::searchEntered() {
    // The hook's rewrite is shown in the box and becomes the search text of the next listing only.
    txtSearch->setText(searchTextOf(txtSearch->text()));
    searchText_ = txtSearch->text();
    loadListing();
    if (grdListing->isEnabled() && grdListing->isVisible())
        grdListing->setFocus();
}

void BuildFileWindow::editClicked() {
    // With the grid disabled (no rows) the last selected code stays as it was.
    if (grdListing->isEnabled()) {
        const QModelIndex current = grdListing->currentIndex();
        if (current.isValid())
            selectedCode_ = model_->index(current.row(), 0).data().toString();
    }
    showRecordPage();
}

void BuildFileWindow::currentRowChanged() {
    const QModelIndex current = grdListing->currentIndex();
    if (grdListing->isEnabled() && current.isValid())
        selectedCode_ = model_->index(current.row(), 0).data().toString();
}

bool BuildFileWindow::eventFilter(QObject* watched, QEvent* event) {
    // A click on the label puts the focus in the search box; the click still goes on to the label.
    if (watched == Label1 && event->type() == QEvent::MouseButtonPress) {
        if (txtSearch->isEnabled())
            txtSearch->setFocus();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in the search box runs the search and goes no further.
    if (watched == txtSearch && enter) {
        searchEntered();
        return true;
    }
    if (watched == grdListing) {
        if (enter) {
            editClicked();
            return true;
        }
        // Shift is allowed and toUpper makes "a" and "A" alike; symbols, keys with longer text and
        // Ctrl or Alt combinations go on to the grid.
        const QString typed = key->text().toUpper();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && typed.size() == 1 &&
            ((typed[0] >= QLatin1Char('A') && typed[0] <= QLatin1Char('Z')) || typed[0].isDigit())) {
            // A letter or digit starts a new search text; the listing waits for Enter.
            txtSearch->setText(typed);
            // The cursor after the typed character lets the next keys add to it.
            txtSearch->setCursorPosition(1);
            txtSearch->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace product_master
