/*
 * Shows the department requests waiting to become transfers in an upper grid, and the lines of a
 * clicked request in a lower grid, so the user can choose one to process. Every show that the
 * program starts (not the window system) clears the chosen number and reloads the request list.
 * Process takes the trimmed first column of the list's current row as DocumentNumber and accepts.
 * Cancel rejects and leaves the number empty. pickRequest wraps the whole exchange in one call.
 */
#include "stock_movements/frmProcessRequest.h"

#include "database/procedures/StockMovementProcedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/signon/NamedWidget.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"
#include "session/Session.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/grid/ListControls.h"
#include "shell/grid/RecordsetModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace stock_movements {

namespace {
// The blanks in the headings give the columns their widths.
const QString kLineFormat = QStringLiteral(
    "Product Code  |Product Name                                                |Quantity          |Unit Cost"
    "           |Total                     |For Retail");
}  // namespace

// Both recordset models are children of the dialog. SetUpListGrid binds the request list and the
// lines grid to them.
frmProcessRequest::frmProcessRequest(QWidget* parent)
    : QDialog(parent), requests_(new shell::RecordsetModel(this)), lines_(new shell::RecordsetModel(this)) {
    using signon::named;
    setObjectName(QStringLiteral("frmProcessRequest"));
    setWindowTitle(QStringLiteral("Inventory Request"));
    // Sizes are given in twips and converted to pixels, so 11400 by 7800 twips scales with the
    // screen.
    resize(ui::twipsToPixels(11400), ui::twipsToPixels(7800));

    auto* listFrame = new QGroupBox(this);
    grdListing = named(new QTableView(listFrame), "grdListing");
    (new QVBoxLayout(listFrame))->addWidget(grdListing);
    auto* linesFrame = new QGroupBox(this);
    grdDetails = named(new QTableView(linesFrame), "grdDetails");
    (new QVBoxLayout(linesFrame))->addWidget(grdDetails);
    shell::SetUpListGrid(*grdListing, requests_);
    shell::SetUpListGrid(*grdDetails, lines_);

    cmdProcess = named(new QPushButton(QStringLiteral("&Process"), this), "cmdProcess");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Neither button becomes the default when it takes focus.
    for (QPushButton* button : {cmdProcess, cmdCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listFrame, 1);
    layout->addWidget(linesFrame, 1);
    layout->addLayout(buttons);

    // LoadDetails catches nothing itself, so a failing query is reported here instead of escaping
    // the slot.
    connect(grdListing, &QTableView::clicked, this, [this] { shell::RunReportingErrors([this] { LoadDetails(); }, this); });
    connect(cmdProcess, &QPushButton::clicked, this, &frmProcessRequest::Process);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProcessRequest::reject);
}

// Spontaneous shows, such as restoring the window from minimized, keep the list, the selection and
// any chosen number.
void frmProcessRequest::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    documentNumber_.clear();
    LoadRequests();
}

// The busy cursor lasts until the function returns. A failing query shows its description, and the
// grids keep whatever they held.
void frmProcessRequest::LoadRequests() {
    ui::BusyCursor busy;
    try {
        const db::Recordset rows = database::sp_Inv_ListofWithdrawalRequest(session::SQLConnection());
        // An empty result disables the list, so it cannot be clicked.
        grdListing->setEnabled(!rows.isEmpty());
        requests_->setRecordset(rows);
        // Shown as a flex grid shows them (dates as dates), under the result's own headings.
        requests_->setFormat(rows.captions().join(QLatin1Char('|')));
        // A heading wider than its column widens it (ui/ColumnFit.h).
        const int widths[] = {1200, 2000, 2000, 1200, 1200, 2500};
        // The widths are in twips, so the first column gets 1200 twips in pixels.
        for (int column = 0; column < 6; ++column)
            grdListing->setColumnWidth(column, ui::twipsToPixels(widths[column]));
        // The first request becomes current, so Process without a click picks it. Its lines are
        // not loaded until a click.
        if (!rows.isEmpty())
            grdListing->setCurrentIndex(requests_->index(0, 0));
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::None, ui::Buttons::Ok, QString(), this);
    }
}

// Returns an empty string when there is no valid current index or the index lies beyond the
// recordset. Otherwise the first column is trimmed, so " 123 " gives "123".
QString frmProcessRequest::currentRequest() const {
    const QModelIndex current = grdListing->currentIndex();
    if (!current.isValid() || current.row() >= requests_->recordset().recordCount())
        return QString();
    return requests_->recordset().valueAt(current.row(), 0).toString().trimmed();
}

// The lines query runs even when no request is current, with an empty number. The fixed format is
// applied after each load, and the columns are then sized to their contents.
void frmProcessRequest::LoadDetails() {
    const QString number = currentRequest();
    lines_->setRecordset(database::sp_Inv_GetInventoryRequestDetails(session::SQLConnection(), number));
    lines_->setFormat(kLineFormat);
    grdDetails->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

// The number is empty when no row is current, so the caller receives "" even after Process.
void frmProcessRequest::Process() {
    documentNumber_ = currentRequest();
    accept();
}

// The dialog lives on the stack, and DocumentNumber is read after the modal loop ends. It is ""
// after Cancel, because showEvent cleared it.
QString pickRequest() {
    frmProcessRequest picker;
    ui::showModal(&picker);
    return picker.DocumentNumber();
}

}  // namespace stock_movements
