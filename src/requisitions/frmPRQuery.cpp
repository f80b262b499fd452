/*
 * Builds the PR Query window and runs its one query. The location combo, the date range and the
 * search text are passed to database::sp_Inv_PRQuery, and the recordset that comes back replaces
 * the rows of a PRQueryModel, which a grid shows above a colour legend. A show that the program
 * requests fills the location list, sets both dates to the server date and searches once. After
 * that, a Search click, Enter in the search box or any date change searches again. A location
 * change searches only when the location passes the location list check. The opening_ flag stops
 * the signals raised while open() fills the controls from each starting a search of their own.
 */
#include "requisitions/frmPRQuery.h"

#include "database/procedures/RequisitionProcedures.h"
#include "platform/signon/NamedWidget.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Twips.h"
#include "requisitions/PRQueryRows.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/ErrorHandling.h"
#include "shell/entry/EntryWindowParts.h"
#include "shell/entry/FormRows.h"
#include "shell/grid/ListControls.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"
#include "shell/register/RegisterLegend.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace requisitions {

using signon::named;

namespace {

// Puts the controls in a captioned box laid out left to right. Each control is reparented to the
// box, so the box owns it and shows it inside itself.
QGroupBox* frame(QWidget* parent, const QString& caption, std::initializer_list<QWidget*> controls) {
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QHBoxLayout(box);
    for (QWidget* control : controls) {
        control->setParent(box);
        layout->addWidget(control);
    }
    return box;
}

}  // namespace

frmPRQuery::frmPRQuery(QWidget* parent) : QWidget(parent), rows_(new PRQueryModel(this)) {
    setObjectName(QStringLiteral("frmPRQuery"));
    setWindowTitle(QStringLiteral("PR Query"));
    cboLocation = named(new shell::DataCombo(this), "cboLocation");
    cboLocation->setMinimumWidth(ui::twipsToPixels(3500));
    dpStart = shell::newDatePicker(this, "dpStart");
    dpEnd = shell::newDatePicker(this, "dpEnd");
    txtSearch = named(new QLineEdit(this), "txtSearch");
    shell::TypeInCapitals(*txtSearch);
    cmdSearch = shell::newButton(this, QStringLiteral("&Search"), "cmdSearch");
    grdDetails = named(new QTableView(this), "grdDetails");
    shell::SetUpListGrid(*grdDetails, rows_);
    cmdClose = shell::newButton(this, QStringLiteral("&Close"), "cmdClose");

    auto* to = new QLabel(QStringLiteral("to"), this);
    auto* inputs = new QHBoxLayout;
    inputs->addWidget(frame(this, QStringLiteral("&Location"), {cboLocation}));
    inputs->addWidget(frame(this, QStringLiteral("&Date Range"), {dpStart, to, dpEnd}));
    // The search box gets stretch 1, so it takes the spare width while the location and date boxes
    // keep their natural widths.
    inputs->addWidget(frame(this, QStringLiteral("Search"), {txtSearch, cmdSearch}), 1);

    auto* report = new QGroupBox(QStringLiteral("R&eport"), this);
    auto* legend = new QHBoxLayout;
    // The two coloured samples come from prQueryRowColour itself, one for "PO" as the first
    // argument and one for "COMPLETE" as the second, so a change to its colours carries over to
    // the legend.
    legend->addWidget(shell::legendEntry(report, QColor(Qt::white), QStringLiteral("PR with no PO")));
    legend->addWidget(shell::legendEntry(report, prQueryRowColour(QStringLiteral("PO"), QString()),
                                         QStringLiteral("PR with PO")));
    legend->addWidget(shell::legendEntry(report, prQueryRowColour(QString(), QStringLiteral("COMPLETE")),
                                         QStringLiteral("Complete")));
    legend->addStretch();
    legend->addWidget(cmdClose);
    auto* reportLayout = new QVBoxLayout(report);
    grdDetails->setParent(report);
    reportLayout->addWidget(grdDetails, 1);
    reportLayout->addLayout(legend);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(report, 1);
    resize(ui::twipsToPixels(15000), ui::twipsToPixels(8000));

    // Every search trigger goes through this guard. Without it, each dateChanged raised while
    // open() sets the dates would run a query of its own before the final one.
    const auto search = [this] {
        if (!opening_)
            Search();
    };
    connect(cmdSearch, &QPushButton::clicked, this, search);
    connect(txtSearch, &QLineEdit::returnPressed, this, search);
    connect(dpStart, &QDateEdit::dateChanged, this, search);
    connect(dpEnd, &QDateEdit::dateChanged, this, search);
    connect(cboLocation, &QComboBox::currentTextChanged, this, [this] {
        if (!opening_)
            locationChanged();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    txtSearch->installEventFilter(this);
}

// Only a show the program requests resets and requeries the window. A spontaneous show raised by
// the window system leaves the controls and rows as they were.
void frmPRQuery::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        open();
}

void frmPRQuery::open() {
    shell::RunReportingErrors(
        [this] {
            {
                // The rollback restores opening_ at the end of this inner block, before Search()
                // runs, and also when loading throws.
                QScopedValueRollback<bool> opening(opening_, true);
                shell::LoadLocation(*cboLocation, true, true, true);
                // The server date is fetched only when the session does not already hold a valid
                // one.
                if (!session::current().gServerDate.isValid())
                    shell::GetServerDate();
                const QDate today = session::current().gServerDate.date();
                // The start date cannot be later than the server date. Both dates begin on that
                // day, so the first search covers today alone.
                dpStart->setMaximumDate(today);
                dpStart->setDate(today);
                dpEnd->setDate(today);
            }
            Search();
        },
        this);
}

void frmPRQuery::locationChanged() {
    shell::RunReportingErrors(
        [this] {
            if (shell::CheckLocationList(*cboLocation, true))
                Search();
        },
        this);
}

void frmPRQuery::Search() {
    shell::RunReportingErrors(
        [this] {
            const ui::BusyCursor busy;
            // The location goes to the query as the combo's tag, not its displayed text.
            db::Recordset found = database::sp_Inv_PRQuery(session::SQLConnection(), cboLocation->tag(),
                                                            dpStart->date(), dpEnd->date(), txtSearch->text());
            // An empty result returns before the model is touched. For example, a search text that
            // matches nothing leaves the previous list on screen.
            if (found.isEmpty())
                return;
            // Updates stay off while the rows are swapped and the columns are sized, so the grid
            // repaints once at the end.
            grdDetails->setUpdatesEnabled(false);
            rows_->setRecordset(std::move(found));
            grdDetails->setCurrentIndex(rows_->index(0, 0));
            grdDetails->resizeColumnsToContents();
            // Column 1 is sized to its contents but is never narrower than 3200 twips. When its
            // contents need more, the wider width is kept.
            grdDetails->setColumnWidth(1, std::max(grdDetails->columnWidth(1), ui::twipsToPixels(3200)));
            grdDetails->setUpdatesEnabled(true);
        },
        this);
}

bool frmPRQuery::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch) {
        // The select-all is queued so it runs after the line edit has handled the focus event
        // itself.
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(txtSearch, &QLineEdit::selectAll, Qt::QueuedConnection);
        // Down arrow moves focus into the grid. Returning true consumes the key, so the line edit
        // never receives it.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
            grdDetails->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace requisitions
