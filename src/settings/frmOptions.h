#pragma once

#include "platform/db/HeldRecord.h"
#include "settings/SiteSettings.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace shell {
class DataCombo;
}

namespace settings {

// "System Settings": the site settings of the For Order computation and price updates, the
// default signatories, and this workstation's settings. Each opening reads them afresh. Save
// checks every field, writes the site's part in one transaction, then refreshes the run's
// shared values and writes the workstation's part; Cancel changes nothing.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // Reads every setting into the controls; the menu command calls it before each showing. A
    // database failure reaches the caller.
    void load();

    QLineEdit* txtLocalServer = nullptr;
    shell::DataCombo* cboLocation = nullptr;
    QLineEdit* txtMarkupOut = nullptr;
    QLineEdit* txtMarkupIn = nullptr;
    QLineEdit* txtRoundOutPatient = nullptr;
    QLineEdit* txtRoundInPatient = nullptr;
    QCheckBox* chkOutPatient = nullptr;
    QCheckBox* chkInPatient = nullptr;
    QLineEdit* txtDelivery = nullptr;
    QLineEdit* txtSSL = nullptr;
    QRadioButton* optAC = nullptr;
    QRadioButton* optMSL = nullptr;
    QRadioButton* optAverage = nullptr;
    QRadioButton* optListCost = nullptr;
    QLineEdit* txtRO = nullptr;
    QPushButton* cmdRO = nullptr;
    QLabel* lblRO = nullptr;
    QLineEdit* txtVO = nullptr;
    QPushButton* cmdVO = nullptr;
    QLabel* lblVO = nullptr;
    std::array<QCheckBox*, 7> chkSched{};
    QLabel* lblServer = nullptr;
    QLineEdit* txtOtherMarkup = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The settings row and the officers as the window read them, and the officers its boxes
    // showed then, for the save.
    std::optional<db::HeldRecord> held_;
    std::optional<Signatories> officersRead_;
    Signatories officersShown_;

    QGroupBox* buildSellingPrice();
    QGroupBox* buildForOrder();
    QGroupBox* buildPriceUpdate();
    QGroupBox* buildSignatories();
    QGroupBox* buildSchedule();
    void connectControls();

    // The checks of the boxes, as when each is left; false after its message. A mark-up or a
    // rounding step is a number of 0 or more (a negative one becomes 0), shown in its form.
    bool checkNumber(QLineEdit& box, QString (*shownAs)(double));
    bool checkMonths(QLineEdit& box);
    bool checkOtherMarkup();
    bool checkLocation();
    bool checkAll();
    void searchOfficer(QLineEdit& box, QLabel& name, bool receiving);
    void cmdSave_Click();

    bool locationTyped_ = false;
};

}  // namespace settings
