/*
 * Builds the shared report-parameter dialog, which is a two-column grid of captioned rows above
 * the OK and Cancel buttons. Subclasses add their rows in their constructor and call addButtons()
 * last, so the stretch and the button row sit under the grid. Each opening by the program refills
 * the location box and then calls load(). OK runs the check of the box being left, then check(),
 * then request() on a report connection. It then opens the report, offers the export and shows the
 * viewer.
 */
#include "reports/ReportWindow.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "reports/ReportExport.h"
#include "reports/ReportPeriod.h"
#include "shell/SharedState.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"
#include "shell/report_output/ReportConnections.h"
#include "shell/report_output/ReportOutput.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace reports {

ReportWindow::ReportWindow(const QString& name, const QString& caption, QWidget* parent)
    : QDialog(parent), grid_(new QGridLayout) {
    setObjectName(name);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid_);
    grid_->setColumnStretch(1, 1);
}

shell::DataCombo* ReportWindow::addLocationBox(LocationList list, bool checkAccess, const QString& caption) {
    // The list kind is kept so that showEvent() can refill the box at each opening. The validation
    // lambda reads cboLocation when it runs, after the assignment below.
    locations_ = list;
    cboLocation = new shell::DataCombo(this);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    // Wide enough for the longest location names.
    cboLocation->setMinimumWidth(ui::twipsToPixels(3600));
    cboLocation->setValidation([this, checkAccess] { return shell::CheckLocationList(*cboLocation, checkAccess); });
    addRow(caption, cboLocation);
    return cboLocation;
}

QDateEdit* ReportWindow::newDateBox(const char* name, DateForm form) {
    auto* box = new ui::DateBox(this);
    box->setObjectName(QString::fromLatin1(name));
    // Year boxes get no calendar popup, while Month and Day boxes do. Each form gets its own
    // display format.
    box->setCalendarPopup(form != DateForm::Year);
    box->setDisplayFormat(form == DateForm::Month  ? QStringLiteral("MM/yyyy")
                          : form == DateForm::Year ? QStringLiteral("yyyy")
                                                   : QStringLiteral("MM/dd/yyyy"));
    return box;
}

QDateEdit* ReportWindow::addDateBox(const char* name, const QString& caption, DateForm form) {
    QDateEdit* box = newDateBox(name, form);
    addRow(caption, box);
    return box;
}

std::array<QDateEdit*, 2> ReportWindow::addPeriodRow(const QString& caption, const char* startName,
                                                     const char* endName) {
    const std::array<QDateEdit*, 2> period{newDateBox(startName, DateForm::Day), newDateBox(endName, DateForm::Day)};
    auto* row = new QWidget(this);
    auto* boxes = new QHBoxLayout(row);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->addWidget(period[0]);
    boxes->addWidget(new QLabel(QStringLiteral("to"), row));
    boxes->addWidget(period[1]);
    boxes->addStretch();
    // The row container is named after the start box, so its caption becomes "lbl_fra_<start
    // name>". The caption's buddy is the start box, so the caption's shortcut focuses that box.
    row->setObjectName(QStringLiteral("fra_") + period[0]->objectName());
    addRow(caption, row)->setBuddy(period[0]);
    return period;
}

std::array<QDateEdit*, 2> ReportWindow::addPeriodFrame(const char* startName, const char* endName) {
    const std::array<QDateEdit*, 2> period{newDateBox(startName, DateForm::Day), newDateBox(endName, DateForm::Day)};
    auto* frame = new QGroupBox(QStringLiteral("Report Period"), this);
    frame->setObjectName(QStringLiteral("fraPeriod"));
    auto* boxes = new QHBoxLayout(frame);
    boxes->addWidget(new QLabel(QStringLiteral("From"), frame));
    boxes->addWidget(period[0]);
    boxes->addWidget(new QLabel(QStringLiteral("to"), frame));
    boxes->addWidget(period[1]);
    boxes->addStretch();
    // The frame spans both columns and has no caption label.
    addRow(frame);
    return period;
}

QLabel* ReportWindow::addRow(const QString& caption, QWidget* control) {
    const int row = grid_->rowCount();
    auto* label = new QLabel(caption, this);
    // Captions are found again by this name in setRowVisible(), so the control must be named
    // before it is added.
    label->setObjectName(QStringLiteral("lbl_") + control->objectName());
    label->setBuddy(control);
    grid_->addWidget(label, row, 0);
    grid_->addWidget(control, row, 1);
    return label;
}

void ReportWindow::setRowVisible(QWidget* control, bool visible) {
    control->setVisible(visible);
    // A control added without a caption has no label, so findChild gives null and only the control
    // is toggled.
    if (auto* label = findChild<QLabel*>(QStringLiteral("lbl_") + control->objectName()))
        label->setVisible(visible);
}

void ReportWindow::addRow(QWidget* control) { grid_->addWidget(control, grid_->rowCount(), 0, 1, 2); }

void ReportWindow::addButtons() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Index 0 is OK and index 1 is Cancel. Subclasses may rename these buttons or change their
    // text afterwards.
    const char* captions[] = {"&OK", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmdOptions[size_t(i)] = shell::newButton(this, QString::fromLatin1(captions[i]),
                                                 QStringLiteral("cmdOptions_%1").arg(i).toLatin1().constData());
        // Enter on a focused button presses it; in the boxes it moves on (the entry conventions).
        cmdOptions[size_t(i)]->setAutoDefault(true);
        buttons->addWidget(cmdOptions[size_t(i)]);
    }
    // layout() is the vertical layout made in the constructor. The stretch pushes the buttons to
    // the bottom. A second call would add a second pair of buttons.
    static_cast<QVBoxLayout*>(layout())->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    // Cancel does not run the check of the box being left, so the user can close a window whose
    // box is invalid.
    shell::SkipValidationFor(*cmdOptions[1]);
    shell::installEntryConventions(this, cmdOptions[1]);
    connect(cmdOptions[0], &QPushButton::clicked, this, &ReportWindow::ok);
    // Only OK goes through ok(). Cancel rejects the dialog directly.
    connect(cmdOptions[1], &QPushButton::clicked, this, &QDialog::reject);
}

bool ReportWindow::checkPeriod(const QDate& start, const QDate& end, const QString& message) {
    if (isValidPeriod(start, end, QDate::currentDate()))
        return true;
    ui::showMessage(message, ui::Icon::None, ui::Buttons::Ok, QString(), this);
    return false;
}

// The tag holds the LocationID that the box's check stores on leaving. A window without a location
// box gives an empty text.
QString ReportWindow::locationID() const { return cboLocation ? cboLocation->tag().trimmed() : QString(); }

QString ReportWindow::locationName() const { return cboLocation ? cboLocation->text().trimmed() : QString(); }

void ReportWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore after minimizing.
    // Returning here keeps the user's values instead of resetting them.
    if (event->spontaneous())
        return;
    if (cboLocation) {
        // Each list kind calls LoadLocation with a different set of arguments.
        switch (locations_) {
        case LocationList::WarehousesAndDispensingAreas:
            shell::LoadLocation(*cboLocation, true, true, true);
            break;
        case LocationList::Warehouses:
            shell::LoadLocation(*cboLocation, false, true, true);
            break;
        case LocationList::All:
            shell::LoadLocation(*cboLocation, false, true);
            break;
        }
        cboLocation->setEnabled(true);
        cboLocation->setFocus();
    }
    try {
        // A failing load() is shown, and the window stays open with whatever load() had set.
        load();
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Critical, ui::Buttons::Ok, QString(), this);
    }
}

void ReportWindow::ok() {
    // The check of the box being left runs before the window's own check(), and a false from
    // either stops OK.
    if (!shell::LeaveBoxFor(*cmdOptions[0]) || !check())
        return;
    try {
        // The busy object's lifetime ends with the try block, so it is gone before any error
        // message box appears.
        const ui::BusyCursor busy;
        // The connection is taken before request(), so a work table is refilled on the same
        // connection the report then reads. The connection is then moved into the shell.
        std::shared_ptr<db::Connection> connection = shell::takeReportConnection();
        const ReportRun run = request(*connection);
        // The full path is used both to open the report and by the export offer, which builds the
        // file name from it.
        const QString file = report::reportPath(run.file);
        shell::OpenReport(file, run.parameters, std::move(connection));
        if (!run.subreport.isEmpty())
            shell::OpenSubreport(run.subreport, run.subreportParameters);
        // The export is offered before the viewer appears. OfferReportExport handles its own
        // inv::Error, so a failed export still shows the report.
        if (run.offerExport)
            OfferReportExport(file, this);
        shell::ShowReport(run.groupTree, run.caption);
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Critical, ui::Buttons::Ok, QString(), this);
        return;
    } catch (const std::exception& e) {
        ui::showMessage(QString::fromUtf8(e.what()), ui::Icon::Critical, ui::Buttons::Ok, QString(), this);
        return;
    }
    // accept() is reached only when every step above succeeded.
    accept();
}

}  // namespace reports
