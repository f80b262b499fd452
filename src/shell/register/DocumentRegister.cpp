/*
 * Builds the shared document-register window: a grid fed by RegisterModel, a column of option
 * buttons made from the design's captions, and a filter area for subclasses. Every button goes
 * through runAction, which applies the gRefreshList protocol or the reload-after-every-action rule
 * and then may call loadList. readList fetches the rows, sizes or hides the columns and picks the
 * current row. gone_ remembers a chosen document that vanished at an activation, so row actions
 * are refused until the user picks a row again. showEvent and closeEvent write the open and close
 * audit rows once per opening.
 */
#include "shell/register/DocumentRegister.h"

#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/grid/ListControls.h"
#include "shell/register/RegisterModel.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// The marker column keeps its state colour on the selected row too.
class MarkerDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain(option);
        // Only the copy of the option loses the selected flag, so the selection highlight does not
        // paint over the marker's state colour.
        plain.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

}  // namespace

DocumentRegister::DocumentRegister(const Design& design, QWidget* parent)
    : QWidget(parent), design_(design) {
    setWindowTitle(design.caption);

    auto* listFrame = new QGroupBox(design.listFrame, this);
    grid_ = new QTableView(listFrame);
    grid_->setObjectName(design.gridName);
    // The model gets its state colours from the subclass's stateColour through this callback.
    model_ = new RegisterModel([this](const QString& state) { return stateColour(state); }, this);
    model_->setFormat(design.format);
    // Design counts stateColumn from 1, while the model counts from 0.
    model_->setStateColumn(design.stateColumn - 1);
    model_->setColourWholeRow(design.colourWholeRow);
    SetUpListGrid(*grid_, model_);
    grid_->horizontalHeader()->setStretchLastSection(false);
    // Column 0 is the marker column.
    grid_->setItemDelegateForColumn(0, new MarkerDelegate(grid_));
    // The filter intercepts the grid's focus and Enter key; see eventFilter.
    grid_->installEventFilter(this);
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->addWidget(grid_);
    filterArea_ = new QVBoxLayout;
    listLayout->addLayout(filterArea_);

    auto* optionsFrame = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionsLayout = new QVBoxLayout(optionsFrame);
    // Only non-empty captions get a button, and the other cmdOptions slots stay null. Every later
    // use of cmdOptions therefore checks the pointer first.
    for (int index = 0; index < int(cmdOptions.size()); ++index) {
        if (design.optionCaptions[index].isEmpty())
            continue;
        auto* button = new QToolButton(optionsFrame);
        button->setObjectName(QStringLiteral("cmdOptions_%1").arg(index));
        button->setText(design.optionCaptions[index]);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(ui::twipsToPixels(500));
        optionsLayout->addWidget(button);
        cmdOptions[index] = button;
        // The index is captured by value, so each button runs its own Option.
        connect(button, &QToolButton::clicked, this, [this, index] { runAction(Option(index)); });
    }
    optionsLayout->addStretch();
    // New stays disabled until setHasEntryWindow reports the entry window.
    if (cmdOptions[New])
        cmdOptions[New]->setEnabled(false);  // until the entry window is there

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(listFrame, 1);
    layout->addWidget(optionsFrame);

    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Choosing any real row ends the no-longer-listed state, so row actions work
                // again.
                if (current.isValid())
                    gone_.reset();
                model_->setCurrentRow(current.isValid() ? current.row() : -1);
                currentRowChanged();
            });
    connect(grid_, &QTableView::doubleClicked, this, [this] { runAction(Edit); });
}

bool DocumentRegister::hasRows() const { return model_->hasRows(); }

void DocumentRegister::setKind(const QString& documentWord, const QString& openAudit, const QString& closeAudit) {
    design_.documentWord = documentWord;
    design_.openAudit = openAudit;
    design_.closeAudit = closeAudit;
}

database::DocumentKey DocumentRegister::chosenDocument() const {
    const QModelIndex current = grid_->currentIndex();
    // Falls back to row 0 when nothing is current, the same as currentCell.
    return model_->document(current.isValid() ? current.row() : 0);
}

bool DocumentRegister::stillListed(const database::DocumentKey& document) {
    // When the key is no longer in the header table, the user is told and the refresh flag is set.
    if (database::documentOnFile(session::SQLConnection(), design_.headerTable, document))
        return true;
    refuseAsDeleted();
    return false;
}

void DocumentRegister::refuseAsDeleted() { shell::refuseAsDeleted(design_.documentWord, this); }

void refuseAsDeleted(const QString& documentWord, QWidget* parent) {
    ui::showMessage(database::deletedMeanwhileText(documentWord), ui::Icon::Information, ui::Buttons::Ok,
                    QStringLiteral("Message"), parent);
    // runAction reads this global flag after the action and reloads the list when it is set.
    gRefreshList = true;
}

void DocumentRegister::setHasEntryWindow(bool has) {
    hasEntryWindow_ = has;
    if (cmdOptions[New])
        cmdOptions[New]->setEnabled(has);
    if (cmdOptions[Edit])
        cmdOptions[Edit]->setEnabled(has && hasRows());
}

bool DocumentRegister::optionAvailable(Option option) const {
    // Only New and Edit depend on the entry window; every other option passes.
    return (option != New && option != Edit) || hasEntryWindow_;
}

bool DocumentRegister::askToDelete() {
    return ui::askYesNo(QStringLiteral("Are you sure you want to delete this record?"), QString(), this);
}

QSize DocumentRegister::sizeHint() const {
    // The width adds up the design's column widths in twips, the grid frame on both sides, the
    // vertical scroll bar, the options frame (the Close button's parent) and a 50-pixel margin.
    // The height is at least 6000 twips.
    int twips = 0;
    for (const int width : design_.columnWidthsTwips)
        twips += width;
    const QWidget* options = cmdOptions[Close] ? cmdOptions[Close]->parentWidget() : nullptr;
    const int wanted = ui::twipsToPixels(twips) + 2 * grid_->frameWidth() +
                       grid_->verticalScrollBar()->sizeHint().width() +
                       (options ? options->sizeHint().width() : 0) + 50;
    const QSize natural = QWidget::sizeHint();
    return {qMax(natural.width(), wanted), qMax(natural.height(), ui::twipsToPixels(6000))};
}

QString DocumentRegister::currentCell(int column) const {
    const QModelIndex current = grid_->currentIndex();
    return model_->text(current.isValid() ? current.row() : 0, column);
}

void DocumentRegister::showAfterReload(int column, const QString& text) { wanted_ = Wanted{column, text}; }

int DocumentRegister::rowToShow(const std::optional<database::DocumentKey>& shown, bool atActivation) const {
    // Scans the rows from the top and returns the first one the predicate accepts, or -1 when none
    // does.
    const auto find = [this](const std::function<bool(int)>& listed) {
        for (int row = 0; row < model_->rowCount(); ++row)
            if (listed(row))
                return row;
        return -1;
    };
    // The first choice is the row showing the wanted text in the wanted column.
    if (wanted_)
        if (const int row = find([this](int row) { return model_->text(row, wanted_->column) == wanted_->text; });
            row >= 0)
            return row;
    if (shown)
        if (const int row = find([this, &shown](int row) {
                const database::DocumentKey listed = model_->document(row);
                return listed.recordNumber == shown->recordNumber && listed.firstSaveStamp == shown->firstSaveStamp;
            });
            row >= 0)
            return row;
    // At an activation, a remembered document that is not found gives -1 and no row becomes
    // current. Every other case falls back to the first row.
    return shown && atActivation ? -1 : 0;
}

int DocumentRegister::firstShownColumn() const {
    // The search starts at 1, skipping the marker column, and falls back to 0 when all other
    // columns are hidden.
    for (int column = 1; column < model_->columnCount(); ++column)
        if (!grid_->isColumnHidden(column))
            return column;
    return 0;
}

void DocumentRegister::loadList() { readList(false); }

void DocumentRegister::reloadAtActivation() { readList(true); }

void DocumentRegister::readList(bool atActivation) {
    const QModelIndex before = grid_->currentIndex();
    // A document that vanished earlier stays remembered across reloads; a valid current row
    // replaces it.
    std::optional<database::DocumentKey> shown = gone_;
    if (before.isValid() && hasRows())
        shown = model_->document(before.row());
    const ui::BusyCursor busy;
    try {
        db::Recordset rows = listRows();
        const bool any = !rows.isEmpty();
        // Edit, Print and Post are enabled only when rows came back and the option is available.
        for (const Option option : {Edit, Print, Post})
            if (cmdOptions[option])
                cmdOptions[option]->setEnabled(any && optionAvailable(option));
        // Painting is held off while rows and widths change. Both the normal path and the error
        // path turn it back on.
        grid_->setUpdatesEnabled(false);
        model_->setRows(std::move(rows));
        for (int column = 0; column < model_->columnCount(); ++column) {
            // Columns beyond the width list get 0 and are hidden.
            const int twips = column < int(design_.columnWidthsTwips.size()) ? design_.columnWidthsTwips[column] : 0;
            grid_->setColumnHidden(column, twips == 0);
            if (twips > 0)
                grid_->setColumnWidth(column, ui::twipsToPixels(twips));
        }
        grid_->setEnabled(any);
        // A cell of a shown column: from a hidden one the arrow keys go nowhere.
        const int row = rowToShow(shown, atActivation);
        // A result of -1 means the document left the list at an activation. It is kept in gone_
        // and no cell becomes current.
        gone_ = row < 0 ? shown : std::nullopt;
        grid_->setCurrentIndex(gone_ ? QModelIndex() : model_->index(row, firstShownColumn()));
        if (any && grid_->isVisible())
            grid_->setFocus();
        // The wanted row applies to one reading only, whether or not it was found.
        wanted_.reset();
        grid_->setUpdatesEnabled(true);
        currentRowChanged();
    } catch (const inv::Error& error) {
        wanted_.reset();
        grid_->setUpdatesEnabled(true);
        ui::showMessage(error.description(), ui::Icon::None, ui::Buttons::Ok, QString(), this);
    }
}

void DocumentRegister::runAction(Option option) {
    // A missing or disabled button does nothing, and Enter or a double-click reaching a disabled
    // Edit is ignored the same way.
    if (!cmdOptions[option] || !cmdOptions[option]->isEnabled())
        return;
    if (option == Close) {
        close();
        return;
    }
    // While the chosen document is gone, only New, Refresh and Close still run, because the rest
    // would act on no row.
    if (gone_ && option != New && option != Refresh) {
        ui::showMessage(QStringLiteral("This %1 is no longer listed.").arg(design_.documentWord),
                        ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"), this);
        return;
    }
    const bool everyAction = design_.reloadAfterEveryAction;
    // The flag is cleared first, so only what this action sets causes the reload.
    if (!everyAction)
        gRefreshList = false;
    bool succeeded = false;
    try {
        if (option == Refresh) {
            // Refresh only asks for the reload.
            if (!everyAction)
                gRefreshList = true;
        } else {
            runOption(option);
        }
        succeeded = true;
    } catch (const inv::Error& error) {
        ui::showMessage(error.description(), ui::Icon::Information, ui::Buttons::Ok,
                        QStringLiteral("Message"), this);
    }
    // With reloadAfterEveryAction, only success reloads. Otherwise the flag decides, even after an
    // error if the action set it before failing.
    if (everyAction ? succeeded : gRefreshList)
        loadList();
}

bool DocumentRegister::event(QEvent* event) {
    // Top-level activation reloads only while no frame is watched; inside a frame, the
    // windowStateChanged connection does it.
    if (event->type() == QEvent::WindowActivate && design_.reloadWhenActivated && isVisible() && !watchedFrame_)
        reloadAtActivation();
    return QWidget::event(event);
}

bool DocumentRegister::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_) {
        if (event->type() == QEvent::FocusIn) {
            // The subclass updates its row-dependent controls whenever the grid takes the focus.
            currentRowChanged();
            // Taking the focus, the grid would make its first row current: not the user's choice.
            if (gone_)
                return true;
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter opens the current document like a double-click and is consumed, so the grid
            // does not handle the key itself.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                runAction(Edit);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DocumentRegister::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window, and are
    // not openings.
    if (event->spontaneous())
        return;
    // Inside the main window the register becomes active through its frame.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Connecting only when the frame differs from the watched one adds a single connection per
    // frame.
    if (frame && frame != watchedFrame_ && design_.reloadWhenActivated) {
        watchedFrame_ = frame;
        connect(frame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    // Reloads only on the change from inactive to active.
                    if (isVisible() && !(before & Qt::WindowActive) && (now & Qt::WindowActive))
                        reloadAtActivation();
                });
    }
    // A frame maximized in the workspace shows its window again each time another is activated
    // over it and it comes back: that is no new opening.
    if (open_)
        return;
    open_ = true;
    try {
        // The audit write and prepareOpening share one try, so an audit failure skips
        // prepareOpening, but the list is still read.
        SaveUserLog(design_.openAudit);
        prepareOpening();
    } catch (const inv::Error& error) {
        ui::showMessage(error.description(), ui::Icon::Information, ui::Buttons::Ok,
                        QStringLiteral("Message"), this);
    }
    loadList();
}

void DocumentRegister::closeEvent(QCloseEvent* event) {
    // The close is always accepted; a failed audit write does not keep the window open.
    event->accept();
    // Closed already: its closing was written then.
    if (!open_)
        return;
    open_ = false;
    try {
        SaveUserLog(design_.closeAudit);
    } catch (const inv::Error& error) {
        ui::showMessage(error.description(), ui::Icon::Information, ui::Buttons::Ok,
                        QStringLiteral("Message"), this);
    }
}

}  // namespace shell
