/*
 * A modal employee picker: each change of the search text reloads a two-column code/name grid from
 * sp_Inv_ListEmployees. A show requested by code clears the picked code and loads the list once
 * from the preset search string. pick copies column 0 of the current row into code_ and accepts,
 * while reject clears code_, so Code() is empty unless a row was picked. An event filter on the
 * search box and the grid moves between them with Down, Up and Page Up, and takes Enter on the
 * grid as a pick. backArmed_ is shared by the click, row-change and key handlers.
 */
#include "shell/employee_picker/frmDispenser.h"

#include "database/procedures/ShellProcedures.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/grid/GridHelpers.h"
#include "shell/grid/ListControls.h"
#include "shell/grid/RecordsetModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

frmDispenser::frmDispenser(QWidget* parent) : QDialog(parent), model_(new RecordsetModel(this)) {
    setObjectName(QStringLiteral("frmDispenser"));
    setWindowTitle(QStringLiteral("List of Users"));
    setFixedSize(ui::twipsToPixels(7395), ui::twipsToPixels(5700));

    auto* layout = new QVBoxLayout(this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    layout->addWidget(txtSearch);

    Frame1 = new QGroupBox(QStringLiteral("&List"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(Frame1);
    flexMSHList = new QTableView(Frame1);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    SetUpListGrid(*flexMSHList, model_);
    flexMSHList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frameLayout->addWidget(flexMSHList);
    layout->addWidget(Frame1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* button : {cmdOK, cmdCancel}) {
        // Neither button is auto-default, so Enter alone never presses one; Enter on the grid
        // picks through the event filter instead.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmDispenser::pick);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDispenser::reject);
    connect(flexMSHList, &QTableView::doubleClicked, this, &frmDispenser::pick);
    // Every keystroke in the search box runs a fresh database query.
    connect(txtSearch, &QLineEdit::textChanged, this, &frmDispenser::LoadList);
    TypeInCapitals(*txtSearch);
    // A click on the first row arms the return to the search box; a click on any other row disarms
    // it.
    connect(flexMSHList, &QTableView::clicked, this, [this](const QModelIndex& index) {
        backArmed_ = index.row() == 0;
    });
    // Moving off row 0 disarms the return; arriving at row 0 by keyboard does not arm it, so the
    // first Up there only arms it.
    connect(flexMSHList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.row() != 0)
                    backArmed_ = false;
            });
    txtSearch->installEventFilter(this);
    flexMSHList->installEventFilter(this);
}

void frmDispenser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore, and must not wipe what
    // the user typed.
    if (event->spontaneous())
        return;
    code_.clear();
    // Blocks textChanged so that setting the text does not start a second LoadList beside the
    // explicit one below.
    const QSignalBlocker blocker(txtSearch);
    // The preset search is shown and queried in capitals.
    txtSearch->setText(searchString_.isEmpty() ? QString() : searchString_.toUpper());
    LoadList();
}

void frmDispenser::LoadList() {
    // Repaints are held until the grid is refilled and its columns are sized.
    flexMSHList->setUpdatesEnabled(false);
    // A failed query leaves list empty, which disables the grid and OK below.
    db::Recordset list;
    try {
        list = database::sp_Inv_ListEmployees(session::SQLConnection(), txtSearch->text());
    } catch (const inv::Error& error) {
        // The window stays usable; this text lists nobody.
        ui::showMessage(error.description());
    }
    // The model is cleared before each load, so a search that finds nobody leaves only the
    // headers.
    FormatList();
    const bool rows = !list.isEmpty();
    flexMSHList->setEnabled(rows);
    cmdOK->setEnabled(rows);
    if (rows) {
        model_->setRecordset(list);
        flexMSHList->setCurrentIndex(model_->index(0, 0));
        // The viewport is split 1:4; for example, a 500-pixel viewport gives Code 100 pixels and
        // Name 400.
        const int first = flexMSHList->viewport()->width() / 5;
        flexMSHList->setColumnWidth(0, first);
        flexMSHList->setColumnWidth(1, first * 4);
    }
    // Every reload disarms the return, even though the current row is reset to 0.
    backArmed_ = false;
    SetGridFocusColors(*flexMSHList, true);
    flexMSHList->setUpdatesEnabled(true);
}

void frmDispenser::FormatList() {
    model_->clear();
    model_->setHeaders({QStringLiteral("Code"), QStringLiteral("Name")});
}

void frmDispenser::pick() {
    const QModelIndex current = flexMSHList->currentIndex();
    // OK is disabled whenever the list is empty, so a double click on an empty grid or on the
    // window picks nothing.
    if (!cmdOK->isEnabled() || !current.isValid())
        return;
    // The code is always taken from column 0 of the current row, whichever column was clicked.
    code_ = model_->index(current.row(), 0).data().toString();
    accept();
}

void frmDispenser::reject() {
    // Escape and the title bar's close button also end here, so Code() is empty after any cancel.
    code_.clear();
    QDialog::reject();
}

void frmDispenser::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on the window's empty area picks, like one on the list.
    pick();
    QDialog::mouseDoubleClickEvent(event);
}

bool frmDispenser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::FocusIn) {
        // Deferred by a zero timer so that selection happens after a mouse press has placed the
        // cursor.
        QTimer::singleShot(0, txtSearch, &QLineEdit::selectAll);
    } else if (watched == flexMSHList && event->type() == QEvent::FocusIn) {
        SetGridFocusColors(*flexMSHList, true);
        // Entering the grid on row 0 (for example by Down from the search box) arms the return at
        // once, so a single Up goes back.
        backArmed_ = flexMSHList->currentIndex().row() == 0;
    } else if (watched == flexMSHList && event->type() == QEvent::FocusOut) {
        SetGridFocusColors(*flexMSHList, false);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Down is swallowed even when the grid is disabled, so the search box never sees it.
        if (watched == txtSearch && key == Qt::Key_Down) {
            if (flexMSHList->isEnabled())
                flexMSHList->setFocus();
            return true;
        }
        if (watched == flexMSHList && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            pick();
            return true;
        }
        // On row 0, Up or Page Up needs two presses, unless focus or a click already armed it: the
        // first arms, the second returns to the search box. The key is consumed either way, so the
        // view never handles it.
        if (watched == flexMSHList && (key == Qt::Key_Up || key == Qt::Key_PageUp) &&
            flexMSHList->currentIndex().row() == 0) {
            if (backArmed_) {
                backArmed_ = false;
                txtSearch->setFocus();
            } else {
                backArmed_ = true;
            }
            return true;
        }
    }
    // Every other event goes on to the dialog's normal handling.
    return QDialog::eventFilter(watched, event);
}

}  // namespace shell
