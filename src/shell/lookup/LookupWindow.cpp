/*
 * Holds the dialog shared by both lookup windows: a search line, a result grid over a
 * RecordsetModel, and Select and cancel buttons. Load empties gLookupCode, fills the search box
 * and runs the first search. RunSearch asks the subclass for its statement, runs it on the session
 * connection and records a single-row result as an exact match. Picking writes the current row's
 * code into gLookupCode and accepts. An event filter on the box and the grid routes Enter, Down,
 * letters and Backspace between them.
 */
#include "shell/lookup/LookupWindow.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/grid/ListControls.h"
#include "shell/grid/RecordsetModel.h"
#include "shell/lookup/modLookup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace shell {

LookupWindow::LookupWindow(const QString& searchLabel, const QString& cancelCaption, QWidget* parent)
    : QDialog(parent), model_(new RecordsetModel(this)) {
    auto* layout = new QVBoxLayout(this);
    topArea_ = new QVBoxLayout;
    layout->addLayout(topArea_);

    auto* searchLine = new QHBoxLayout;
    Label1 = new QLabel(searchLabel, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    Label1->setBuddy(txtSearch);
    cmdSearch = new QPushButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    searchLine->addWidget(Label1);
    searchLine->addWidget(txtSearch, 1);
    searchLine->addWidget(cmdSearch);
    layout->addLayout(searchLine);

    grdLookup = new QTableView(this);
    grdLookup->setObjectName(QStringLiteral("grdLookup"));
    SetUpListGrid(*grdLookup, model_);
    layout->addWidget(grdLookup, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // cmdOptions[1] is Select and cmdOptions[0] the cancel button; they are added in that order,
    // so Select sits on the left.
    cmdOptions[1] = new QPushButton(QStringLiteral("&Select"), this);
    cmdOptions[0] = new QPushButton(cancelCaption, this);
    for (int i : {1, 0}) {
        cmdOptions[i]->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        // No button becomes the default on its own; the event filter sets the default from which
        // widget has the focus.
        cmdOptions[i]->setAutoDefault(false);
        buttons->addWidget(cmdOptions[i]);
    }
    cmdSearch->setAutoDefault(false);
    layout->addLayout(buttons);

    connect(cmdSearch, &QPushButton::clicked, this, &LookupWindow::searchClicked);
    connect(cmdOptions[1], &QPushButton::clicked, this, &LookupWindow::pick);
    connect(cmdOptions[0], &QPushButton::clicked, this, &QDialog::reject);
    connect(grdLookup, &QTableView::doubleClicked, this, &LookupWindow::pick);
    TypeInCapitals(*txtSearch);
    txtSearch->installEventFilter(this);
    grdLookup->installEventFilter(this);
}

void LookupWindow::Load() {
    // Emptied first, so a failed or cancelled lookup never returns a code left over from an
    // earlier one.
    gLookupCode.clear();
    exactMatch_ = false;
    txtSearch->setText(searchString_);
    prepareLoad();
    RunSearch(searchString_);
}

bool LookupWindow::RunSearch(const QString& searchText) {
    db::Recordset result;
    try {
        const LookupStatement search = statement(searchText);
        result = session::SQLConnection().open(search.sql, search.params);
    } catch (const inv::Error& error) {
        // The grid keeps what it showed; the user may search again or cancel.
        ui::showMessage(error.description());
        return false;
    }
    // An empty result disables the grid and Select, so pick does nothing; a subclass that keeps
    // its columns shows the empty recordset's headings instead of a blank grid.
    if (result.isEmpty()) {
        grdLookup->setEnabled(false);
        cmdOptions[1]->setEnabled(false);
        if (keepsColumnsWhenEmpty())
            model_->setRecordset(result);
        else
            model_->clear();
        return false;
    }
    // One row counts as an exact match, and its Code replaces the search string, which chooseIn
    // takes as the answer without showing the window.
    if (result.recordCount() == 1) {
        exactMatch_ = true;
        result.moveFirst();
        searchString_ = result.text(QStringLiteral("Code"));
    }
    grdLookup->setEnabled(true);
    cmdOptions[1]->setEnabled(true);
    model_->setRecordset(result);
    grdLookup->setCurrentIndex(openingRow(searchText));
    setColumnWidths();
    return true;
}

QModelIndex LookupWindow::openingRow(const QString& searchText) const {
    // With openOn set, the first row whose code, trimmed, equals openOn becomes current; openOn
    // itself is compared as given.
    if (!openOn_.isEmpty())
        for (int row = 0; row < model_->rowCount(); ++row)
            if (model_->index(row, codeColumn()).data().toString().trimmed() == openOn_)
                return model_->index(row, 0);
    // Otherwise a blank search leaves no row chosen, and any other search starts on the first row.
    return searchText.trimmed().isEmpty() ? QModelIndex() : model_->index(0, 0);
}

void LookupWindow::searchClicked() {
    // After a search that found rows the focus goes to the grid for picking; otherwise it goes
    // back to the box for a new text.
    if (RunSearch(txtSearch->text()))
        grdLookup->setFocus();
    else
        txtSearch->setFocus();
}

void LookupWindow::pick() {
    const QModelIndex current = grdLookup->currentIndex();
    // Covers an empty result (Select disabled) and a double-click or Enter with no current row.
    if (!cmdOptions[1]->isEnabled() || !current.isValid())
        return;
    gLookupCode = model_->index(current.row(), codeColumn()).data().toString();
    accept();
}

bool LookupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Enter searches from the search box and picks from the grid.
        cmdSearch->setDefault(watched == txtSearch);
        cmdOptions[1]->setDefault(watched == grdLookup);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtSearch) {
        if (enter) {
            searchClicked();
            return true;
        }
        // Only when downArrowToGrid_ is set; otherwise Down goes to the box as usual.
        if (key->key() == Qt::Key_Down && downArrowToGrid_) {
            // Down into the list lands on its first row when none is chosen yet.
            if (!grdLookup->currentIndex().isValid())
                grdLookup->setCurrentIndex(model_->index(0, 0));
            grdLookup->setFocus();
            return true;
        }
    } else if (watched == grdLookup) {
        if (enter) {
            pick();
            return true;
        }
        // Letters typed with Ctrl or Alt are left alone, so shortcuts and mnemonics such as Alt+S
        // still work.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
            // A letter starts a new search text.
            txtSearch->setFocus();
            // The key codes of A to Z are the capital letters, so the new search text starts with
            // a capital, matching the box's capitals.
            txtSearch->setText(QString(QChar(key->key())));
            txtSearch->setCursorPosition(1);
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            const QString text = txtSearch->text();
            // Backspace from the grid edits the search box without moving the focus, keeping the
            // first trimmed-length-minus-one characters. Example: "ABC" has length 3, so it
            // becomes "AB".
            const int length = text.trimmed().size();
            if (length > 0)
                txtSearch->setText(text.left(length - 1));
            // Eaten even when the box is empty, so the grid never handles Backspace itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace shell
