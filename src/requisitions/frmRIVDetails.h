#pragma once

#include "database/documents/DocumentHeader.h"
#include "platform/core/Decimal.h"
#include "requisitions/RequisitionLine.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace shell {
class CellPad;
class DataCombo;
class frmChangePacking;
}  // namespace shell

namespace requisitions {

class RequisitionLinesModel;
class frmForOrderInfo;
struct Requisition;

// How the entry window opens: a new requisition, or the stored one of RecordNumber.
enum class RequisitionEntryOptions { New = 1, Existing = 2 };

// The requisition entry window ("R.I.V. Details"): one requisition's header and its lines (geList,
// showing the typed lines of a RequisitionLinesModel). The register sets Options and
// RecordNumber, calls Load and, when it succeeds, shows the window modally. Save and
// Print / Save check the requisition, save it in one transaction and close; a refused or failed
// save keeps the window open with everything entered. Close, Escape and the close box ask before
// they discard lines that differ from those the window opened with.
class frmRIVDetails : public QDialog {
    Q_OBJECT
public:
    explicit frmRIVDetails(QWidget* parent = nullptr);
    ~frmRIVDetails() override;

    RequisitionEntryOptions Options() const { return options_; }
    void setOptions(RequisitionEntryOptions options) { options_ = options; }
    qint64 RecordNumber() const { return recordNumber_; }
    // The requisition the register names ({0}: a new one).
    void setDocument(const database::DocumentKey& document) {
        document_ = document;
        recordNumber_ = document.recordNumber;
    }

    // Fills the window: the location list, the grid and, for a stored requisition, its header
    // and lines. False (after saying why) when it cannot open.
    bool Load();

    // Adds a line to the requisition: into the empty line at the end, else after the last line;
    // the cursor goes to its Qty. Lines from the item search and the For Order chart come here.
    void addLine(const RequisitionLine& line);
    // The requisition's location, as the For Order chart is opened for it.
    QString locationID() const;
    QString locationName() const;

    // The first required cell of the grid line that is empty, as its column plus one, or 0.
    int OKRow(int row) const;
    // Empties the grid line.
    void ClearRow(int row);
    // The sum of the lines' totals.
    inv::Decimal TotalForColumn() const;
    const RequisitionLinesModel& lines() const { return *lines_; }
    // After a save: the requisition's record and R.I.V. numbers.
    qint64 SavedRecordNumber() const { return savedRecordNumber_; }
    QString SavedRIVNumber() const { return savedRIVNumber_; }

    QLineEdit* txtRIV = nullptr;
    QDateEdit* dpRIV = nullptr;
    shell::DataCombo* cboLocation = nullptr;
    QLineEdit* txtReq = nullptr;
    QPushButton* cmdReq = nullptr;
    QLabel* lblReq = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QPushButton* cmdReason = nullptr;
    QGroupBox* fraSub = nullptr;
    QCheckBox* chkEP = nullptr;
    QGroupBox* fraList = nullptr;
    shell::CellPad* geList = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdAddGeneric = nullptr;
    QCheckBox* chkShort = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    // Closes without saving, after asking when the window holds unsaved lines.
    void reject() override;

private:
    // Layout.
    void buildHeader();
    void buildLines();
    void buildButtons();
    void connectControls();
    void InitializeGrid();

    // Header.
    void showRequisition(const Requisition& requisition);
    bool cboLocation_Validate();
    void cmdReq_Click();
    void cmdReason_Click();

    // Lines.
    void geList_CellKeyPress(int& keyAscii);
    void geList_EditChange();
    void geList_CellLookup();
    // The item of the Code cell: asked for (F4, Alt+Down, the cell's button) or by Enter on the code.
    void EnterItem(bool asked);
    void ChangePacking();
    void LookUpUnit();
    void OpenForOrderDetail();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdAddGeneric_Click();
    // Grid row `row` as the user sees it: with the text being typed in the current cell.
    RequisitionLine shownLine(int row) const;
    // The lines entered, as the user sees them, without the empty ones.
    std::vector<RequisitionLine> enteredLines() const;
    void ShowTotal();

    // Saving.
    void save(bool print);
    Requisition enteredRequisition() const;
    // The requisition's date and time: a stored one keeps its own while its day stays, the
    // server's day takes the server's time, another day its midnight.
    QDateTime requisitionDate() const;

    // Runs a handler; a failure is shown and the window goes on.
    void handle(const std::function<void()>& handler);

    RequisitionEntryOptions options_ = RequisitionEntryOptions::New;
    database::DocumentKey document_{0};
    qint64 recordNumber_ = 0;
    QDateTime rivDate_;  // as stored
    database::SaveStamp saveStamp_{};  // the requisition's save stamp when it was read or last saved here
    bool loading_ = false;
    qint64 savedRecordNumber_ = 0;
    QString savedRIVNumber_;
    RequisitionLinesModel* lines_ = nullptr;
    std::vector<RequisitionLine> openedLines_;  // enteredLines() when the window opened
    std::unique_ptr<shell::frmChangePacking> packingChange_;
    std::unique_ptr<frmForOrderInfo> forOrderDetail_;
};

// What the register's New and Edit do: a fresh entry window for the requisition, loaded and shown
// modally. Returns when the window has closed.
void showRequisitionEntry(RequisitionEntryOptions options, const database::DocumentKey& document);

}  // namespace requisitions
