#pragma once

#include "platform/db/HeldRecord.h"
#include "settings/RightDependencies.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;

namespace db {
class Recordset;
}
namespace shell {
class RecordsetModel;
}

namespace settings {

// "User Settings": per user of the suite, the menu rights (written as each box is changed,
// with the heading rules of RightDependencies), the report rights (written by Save), the
// locations (written by Add and Remove) and the purchase-order suffix (written when its box is
// left). The user edited is the current row of the user list; choosing one only reads. Until a
// user is chosen nothing can be edited. Escape or the close box closes it.
class frmUserSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmUserSettings(QWidget* parent = nullptr);

    // Clears the user list to its headings ("Employee #", "Name").
    void InitializeGrid();
    // Fill the controls of one tab from the stored rows of the employee, which the window then
    // holds for its saves.
    void LoadUserLocationList(const QString& employee);
    void LoadUserProfile(const QString& employee);
    void LoadUserReports(const QString& employee);

    // Column 0 of the user list's current row; empty when the list has none.
    QString selectedEmployee() const;
    // The box of a menu right, by its code 1 to 29.
    QCheckBox* menuRightBox(int code) const;

    QGroupBox* fraUserList = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* flexMSH = nullptr;
    QTabWidget* sstab = nullptr;
    QTreeWidget* lvLocations = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QTreeWidget* lvAdded = nullptr;
    QCheckBox *chkPOTransaction = nullptr, *chkPODelete = nullptr, *chkPU = nullptr, *chkWD = nullptr,
              *chkRT = nullptr, *chkAD = nullptr, *chkMaster = nullptr, *chkMasterIPM = nullptr,
              *chkMasterOPM = nullptr, *chkMasterLC = nullptr, *chkAC = nullptr,
              *chkMasterPacking = nullptr, *chkLocation = nullptr, *chkLocationIPM = nullptr,
              *chkLocationOPM = nullptr, *chkLocationIPP = nullptr, *chkLocationOPP = nullptr,
              *chkLocationTable = nullptr, *chkSupplierTable = nullptr, *chkProdClassTable = nullptr,
              *chkTermsTable = nullptr, *chkUOMTable = nullptr, *chkUpdateIPP = nullptr,
              *chkUpdateOPP = nullptr, *chkRecomputeInvBalance = nullptr,
              *chkUpdateStockCardBalance = nullptr, *chkSystemSettings = nullptr, *chkRIV = nullptr,
              *chkRIVDelete = nullptr;
    QLineEdit* txtPrefixPO = nullptr;
    std::array<QCheckBox*, 24> chkReports{};
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdSaveRepSet = nullptr;
    QPushButton* cmdClearAll = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLocationTab();
    QWidget* buildRestrictionsTab();
    QWidget* buildReportsTab();
    void connectControls();

    void showUsers(const db::Recordset& users);
    void loadEmployee();
    void setEditable(bool editable);
    void applyRightStates();
    MenuRightTicks shownRights() const;
    void menuRightClicked(int code, bool ticked);
    void storeSuffix();
    void moveLocations(QTreeWidget& list, const QString& noneMessage,
                       const std::function<void(const QString&, const QStringList&)>& move);
    void saveReports();
    // Runs work; a failure is shown and false returned.
    bool guarded(const std::function<void()>& work);

    shell::RecordsetModel* model_ = nullptr;
    QString storedSuffix_;
    // The employee's rights rows as last read or saved (none while nobody is chosen).
    std::optional<db::HeldRecord> heldProfile_;
    std::optional<db::HeldRecord> heldReports_;
    bool editable_ = false;
    bool listing_ = false;
};

}  // namespace settings
