#pragma once

#include "reports/ReportRun.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <array>

class QDateEdit;
class QGridLayout;
class QLabel;
class QPushButton;

namespace db {
class Connection;
}

namespace shell {
class DataCombo;
}

namespace reports {

// Which locations the location box lists (active ones, by name, the workstation's default
// location shown).
enum class LocationList { WarehousesAndDispensingAreas, Warehouses, All };

// The base of the report-parameter windows of the Reports menu. A report window is a short
// class that builds its controls with the add... members, sets their defaults in load() and
// says in request() which report it opens with which values; the base does the rest:
//
//   class frmSomeReport : public ReportWindow {
//   public:
//       frmSomeReport() : ReportWindow("frmSomeReport", "Some Report") {
//           addLocationBox(LocationList::WarehousesAndDispensingAreas);
//           dtpReportDate = addDateBox("dtpReportDate", "Report Month", DateForm::Month);
//           addButtons();
//       }
//       QDateEdit* dtpReportDate;
//   protected:
//       void load() override { dtpReportDate->setDate(QDate::currentDate()); }
//       ReportRun request(db::Connection& connection) override {
//           const ReportPeriod period = ReportPeriod::month(dtpReportDate->date());
//           shell::BuildMasterInventoryList(connection, locationID(), period.start, period.end);
//           return {.file = "rptSome.rpt", .parameters = {period.text(), locationName()},
//                   .caption = "Some Report"};
//       }
//   };
//
// What every report window does:
// - Keys: Enter moves on as Tab does (and presses a focused button), typed letters become
//   capitals, an apostrophe is dropped; Esc and Cancel close the window without checking the box
//   being left.
// - The location box: filled at each opening; when it is left, the name is looked up (with the
//   department access check unless the window says otherwise) and its LocationID goes into the
//   box's tag; a name that is not found or refused keeps the focus in the box.
// - Periods: ReportPeriod (ReportPeriod.h) works out the forms; checkPeriod() is the check.
// - OK: the box being left runs its check first; then check() (the window's own messages);
//   then, with the hourglass, request() (which refills the report's work table, if any, on the
//   connection the report then reads on, one of its own), the report opened, the export offer,
//   the viewer; then the window closes. Any failure on the way is shown, opens no report and
//   leaves the window open with its values; the pointer always comes back.
class ReportWindow : public QDialog {
    Q_OBJECT
public:
    std::array<QPushButton*, 2> cmdOptions{};  // "&OK", "&Cancel"
    shell::DataCombo* cboLocation = nullptr;   // windows with a location box

    // Shows or hides a control of a captioned row together with its caption (menu entries that
    // open a window without one of its boxes).
    void setRowVisible(QWidget* control, bool visible);

protected:
    ReportWindow(const QString& name, const QString& caption, QWidget* parent = nullptr);

    // Building the window, top to bottom: captioned rows, then the two buttons.
    shell::DataCombo* addLocationBox(LocationList list, bool checkAccess = true,
                                     const QString& caption = QStringLiteral("Location"));
    enum class DateForm { Month, Day, Year };
    QDateEdit* newDateBox(const char* name, DateForm form);
    QDateEdit* addDateBox(const char* name, const QString& caption, DateForm form);
    // A period on one row: the caption, the start box, "to" and the end box (days).
    std::array<QDateEdit*, 2> addPeriodRow(const QString& caption, const char* startName, const char* endName);
    // A period in a frame "Report Period": "From", the start box, "to" and the end box (days).
    std::array<QDateEdit*, 2> addPeriodFrame(const char* startName, const char* endName);
    // A control with a caption on its left, or one across the row (no caption).
    QLabel* addRow(const QString& caption, QWidget* control);
    void addRow(QWidget* control);
    void addButtons();
    QGridLayout& grid() const { return *grid_; }

    // The period check of the windows that have one (isValidPeriod, today from the
    // workstation's clock): an invalid period shows the window's message and gives false.
    bool checkPeriod(const QDate& start, const QDate& end, const QString& message);

    // The location chosen: its key (the box's tag, trimmed) and the name shown.
    QString locationID() const;
    QString locationName() const;

    // Each opening, after the location box is filled: the window's controls to their defaults.
    // A failure (inv::Error) is shown and leaves the window open as far as it got.
    virtual void load() {}
    // The window's own checks when OK is pressed; false stops it, the window open.
    virtual bool check() { return true; }
    // Refills the work table of the report, if it has one, on the connection given (the one the
    // report reads on), and says what to open.
    virtual ReportRun request(db::Connection& connection) = 0;

    void showEvent(QShowEvent* event) override;

private:
    void ok();

    QGridLayout* grid_;
    LocationList locations_ = LocationList::WarehousesAndDispensingAreas;
};

}  // namespace reports
