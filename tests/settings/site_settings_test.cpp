/*
 * Tests System Settings: the site row in tbHospitalInfo, the default officers in
 * tbInvDefaultOfficer (type 1 receiving, type 2 validating), and workstation values stored in
 * QSettings under "Settings". Values flow from settings::LoadSiteSettings or frmOptions::load,
 * through each box's check on leaving it, to SaveSiteSettings with a record held from before the
 * change. RefreshSharedSiteSettings and the workstation loaders then update the globals in
 * session::current() and shell. Those globals outlive a test, so prepare() sets them afresh. A
 * save compares what the window read with what is stored now, so several tests change rows through
 * a second connection between load and save.
 */
#include "SettingsFixture.h"
#include "business/clsEmployee.h"
#include "lookup/WindowDriving.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "settings/SiteSettings.h"
#include "settings/frmOptions.h"
#include "shell/SharedState.h"
#include "shell/WorkstationSettings.h"
#include "shell/picklists/DataCombo.h"
#include "support/SameRow.h"
#include "support/WindowDriving.h"
#include "support/WindowReadability.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using settings::frmOptions;

// The site of the fixture with its settings row (1 month, ceiling 1, minimum stock, average
// cost), two employees, SANTOS the receiving officer, and this workstation's default settings.
class SiteSettingsTest : public settings_test::SettingsFixture {
protected:
    void prepare() override {
        // The fixture's site first; the settings row, employees and officer go on top of it.
        SettingsFixture::prepare();
        test_support::addSite(db());
        for (const auto& [id, last, first] : {std::tuple{"00077", "SANTOS", "ANA"}, std::tuple{"00088", "CRUZ", "PEDRO"}})
            db().execute(QStringLiteral("INSERT INTO tbInvEmployee (EmployeeID, LastName, FirstName) VALUES (?, ?, ?)"),
                         {id, last, first});
        // SANTOS as the receiving officer; no validating officer row exists.
        db().execute(QStringLiteral("INSERT INTO tbInvDefaultOfficer (OfficerType, EmployeeID) VALUES (1, '00077')"));
        // Removes every workstation key, so LoadWorkstationSettings reads its defaults and not an
        // earlier test's save.
        QSettings().remove(QStringLiteral("Settings"));
        shell::LoadWorkstationSettings();
        shell::gDeptAccess = QStringLiteral("A");
        // 1 is the mode RefreshSharedSiteSettings sets when floorCeiling is false, matching the
        // stored row.
        session::current().gComputationMode = 1;
        shell::gEmployee = std::make_shared<business::clsEmployee>();
        // A fresh employee object, reloaded from the default officers, so officer IDs from an
        // earlier test do not carry over.
        shell::gEmployee->GetDefaultEmployee();
    }
    db::Recordset siteRow() {
        // Only the four columns the tests check after a save.
        return db().open(QStringLiteral("SELECT POMonthsToDeliver, MinimumOrAverage, SSL, isListCost FROM tbHospitalInfo"));
    }
    QString officer(int type) {
        return db().scalar(QStringLiteral("SELECT EmployeeID FROM tbInvDefaultOfficer WHERE OfficerType = ?"), {type})
            .toString();
    }
    QString registry(const char* key) {
        // Read as text, so a boolean saved by the window comes back as "True" or "False".
        return QSettings().value(QStringLiteral("Settings/") + QLatin1String(key)).toString();
    }
    // Leaves a box for the next control, as Tab does.
    static void leave(QWidget* box, QWidget* next) {
        // Focusing the box and then the next control, with events processed after each, fires the
        // box's focus-out check as Tab would.
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

// A save from a window that has just read the settings.
settings::SaveOutcome save(const settings::SiteSettings& site) {
    // The held record is read just before the save, so nothing changes between the read and the
    // write.
    db::HeldRecord held = settings::HeldSiteSettings();
    return settings::SaveSiteSettings(held, site);
}

TEST_P(SiteSettingsTest, SavedSettingsRoundTripAndEveryOneIsRefreshedInMemory) {
    shell::gEmployee->ValidatingOfficerID = QStringLiteral("00066");  // held from before: must not linger
    // Delivery 2.345, ceiling 1.5, floor/ceiling and list cost on, receiving officer " 00088 "
    // with spaces, and no validating officer.
    const settings::SiteSettings saved{2.345, 1.5, true, true, QStringLiteral(" 00088 "), QString()};
    ASSERT_EQ(save(saved), settings::SaveOutcome::Saved);
    const std::optional<settings::SiteSettings> loaded = settings::LoadSiteSettings();
    ASSERT_TRUE(loaded);
    // Stored at two decimals: 2.345 comes back as 2.35.
    EXPECT_DOUBLE_EQ(loaded->deliveryMonths, 2.35);  // two decimals
    EXPECT_DOUBLE_EQ(loaded->ceilingBuffer, 1.5);
    EXPECT_TRUE(loaded->floorCeiling);
    EXPECT_TRUE(loaded->listCost);
    // The officer code is trimmed before it is stored.
    EXPECT_EQ(officer(1), QStringLiteral("00088"));
    // An empty validating officer leaves no type-2 row, and the lookup reads an empty string.
    EXPECT_EQ(officer(2), QString());
    // A single audit line: months and ceiling at two decimals, the trimmed receiving officer, and
    // an empty value after VO.
    EXPECT_EQ(auditTexts(), QStringList{"Save System Settings.. Delivery 2.35 Mode 1 Ceiling 1.50 ListCost 1 RO 00088 VO "});

    // Refreshing is a separate step from saving. floorCeiling true gives mode 2, and the officer's
    // name is read from tbInvEmployee as "LAST, FIRST".
    settings::RefreshSharedSiteSettings(saved);
    EXPECT_DOUBLE_EQ(session::current().gPOMonthsToDeliver, 2.35);
    EXPECT_DOUBLE_EQ(session::current().gSSL, 1.5);
    EXPECT_TRUE(session::current().gIsListCost);
    EXPECT_TRUE(session::current().gMinimumOrAverage);
    EXPECT_EQ(session::current().gComputationMode, 2);
    EXPECT_EQ(shell::gEmployee->ReceivingOfficerID, QStringLiteral("00088"));
    EXPECT_EQ(shell::gEmployee->ReceivingOfficer, QStringLiteral("CRUZ, PEDRO"));
    EXPECT_EQ(shell::gEmployee->ValidatingOfficerID, QString());

    // All false sets the mode back to 1.
    settings::RefreshSharedSiteSettings({0, 0, false, false, {}, {}});
    EXPECT_EQ(session::current().gComputationMode, 1);
}

TEST_P(SiteSettingsTest, WithoutASettingsRowNothingIsWritten) {
    db().execute(QStringLiteral("DELETE FROM tbHospitalInfo"));
    // Without the row, load gives nullopt, and the save below writes neither the officer nor an
    // audit line.
    EXPECT_EQ(settings::LoadSiteSettings(), std::nullopt);
    EXPECT_EQ(save({2, 1, true, false, QStringLiteral("00088"), QString()}),
              settings::SaveOutcome::NoSettingsRow);
    EXPECT_EQ(officer(1), QStringLiteral("00077"));
    EXPECT_TRUE(auditTexts().isEmpty());
}

TEST_P(SiteSettingsTest, TheWindowOpensWithTheStoredSiteOfficerAndWorkstationValues) {
    test_support::addLocation(db(), {.locationID = QStringLiteral("5"), .location = QStringLiteral("WARD 5"),
                                     .isWareHouse = 1});
    frmOptions window;
    window.load();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("System Settings"));
    // The combo shows the location's name and keeps its ID in the tag.
    EXPECT_EQ(window.cboLocation->text(), QStringLiteral("WAREHOUSE B"));
    EXPECT_EQ(window.cboLocation->tag(), QStringLiteral("19"));
    // The warehouse added above is one of the three.
    EXPECT_EQ(window.cboLocation->count(), 3);  // the active warehouses only
    // With the Settings keys removed, these are the workstation values LoadWorkstationSettings
    // supplies.
    EXPECT_EQ(window.txtMarkupIn->text(), QStringLiteral("60"));
    EXPECT_EQ(window.txtMarkupOut->text(), QStringLiteral("5"));
    EXPECT_EQ(window.txtRoundInPatient->text(), QStringLiteral("0.05"));
    EXPECT_TRUE(window.chkInPatient->isChecked() && window.chkOutPatient->isChecked());
    EXPECT_EQ(window.txtDelivery->text(), QStringLiteral("1"));
    EXPECT_EQ(window.txtSSL->text(), QStringLiteral("1"));
    EXPECT_TRUE(window.optAC->isChecked());
    EXPECT_TRUE(window.optAverage->isChecked());
    EXPECT_EQ(window.txtRO->text(), QStringLiteral("00077"));
    EXPECT_EQ(window.lblRO->text(), QStringLiteral("SANTOS, ANA"));
    EXPECT_EQ(window.txtVO->text(), QString());
    EXPECT_EQ(window.lblServer->text(), session::current().gCurrentUser->ServerName());

    db().execute(QStringLiteral("DELETE FROM tbHospitalInfo"));
    // With no row, the delivery box is empty and neither computation option is checked.
    window.load();  // each opening reads afresh: without a row, neither computation is chosen
    EXPECT_FALSE(window.optAC->isChecked() || window.optMSL->isChecked());
    EXPECT_EQ(window.txtDelivery->text(), QString());
}

// Each box is checked when it loses focus. Traced: negative values become 0, rounding boxes show
// four decimals, and markups are whole numbers (60.4 becomes 60). An empty delivery passes but an
// empty markup does not. An invalid entry keeps its text and the focus, and shows the box's own
// message.
TEST_P(SiteSettingsTest, EachBoxChecksItsValueWhenItIsLeft) {
    const struct {
        const char* box;
        const char* typed;
        const char* shown;    // after the box is left
        const char* message;  // "" for none
        bool keepsFocus;
    } cases[] = {
        {"txtRoundOutPatient", "ABC", "ABC", "Invalid entry...", true},
        {"txtRoundOutPatient", "0.05", "0.0500", "", false},
        {"txtRoundOutPatient", "-1", "0.0000", "", false},
        {"txtRoundInPatient", "0.125", "0.1250", "", false},
        {"txtMarkupIn", "60.4", "60", "", false},
        {"txtMarkupIn", "0", "0", "", false},
        {"txtMarkupOut", "-3", "0", "", false},
        {"txtMarkupOut", "", "", "Invalid entry...", true},
        {"txtDelivery", "2X", "2X", "Invalid Down Time value", true},
        {"txtDelivery", "", "", "", false},
        {"txtSSL", "1.5", "1.5", "", false},
        {"txtOtherMarkup", "Q", "Q", "Invalid number", true},
        // No number a box takes, or none that can be stored.
        {"txtMarkupIn", "1e308", "1e308", "Invalid entry...", true},
        {"txtRoundInPatient", "nan", "nan", "Invalid entry...", true},
        {"txtSSL", "31/02/2024", "31/02/2024", "Invalid Down Time value", true},
        {"txtOtherMarkup", "1e3", "1e3", "Invalid number", true},
    };
    frmOptions window;
    window.load();
    lookup_test::activate(&window);
    for (const auto& c : cases) {
        auto* box = window.findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ui::MessageScript messages;
        // Focused first, so the focus-out check fires when txtLocalServer takes the focus.
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        box->setText(QString::fromLatin1(c.typed));
        window.txtLocalServer->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const std::string what = std::string(c.box) + " '" + c.typed + "'";
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << what;
        EXPECT_EQ(messages.texts().join('|'), QString::fromLatin1(c.message)) << what;
        EXPECT_EQ(box->hasFocus(), c.keepsFocus) << what;
        // Set to "1" and left again, so a box left invalid does not keep the focus into the next
        // case.
        box->setText(QStringLiteral("1"));  // a valid value before the next case
        window.txtLocalServer->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // A control character typed or pasted into a box is refused there.
    window.txtLocalServer->setText(QStringLiteral("SRV2"));
    // A tab and a NUL inserted together leave the text as it was.
    window.txtLocalServer->insert(QStringLiteral("\t") + QChar(0));
    EXPECT_EQ(window.txtLocalServer->text(), QStringLiteral("SRV2"));

    ui::MessageScript messages;  // a name that is no location keeps the focus, without a word
    window.cboLocation->setFocus(Qt::TabFocusReason);
    window.cboLocation->setText(QStringLiteral("NOWHERE"));
    leave(window.cboLocation, window.txtLocalServer);
    EXPECT_TRUE(window.cboLocation->hasFocus());
    // An unknown name also clears the tag, so no location ID is left behind.
    EXPECT_EQ(window.cboLocation->tag(), QString());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(SiteSettingsTest, TheWindowsKeysTypeCapitalsWithoutApostrophesAndEnterMovesOn) {
    frmOptions window;
    window.load();
    lookup_test::activate(&window);
    window.txtLocalServer->setFocus();
    // Typed key by key: letters come out in capitals, the apostrophe is dropped and the hyphen
    // kept.
    lookup_test::type(window.txtLocalServer, QStringLiteral("o'brien-srv"));
    EXPECT_EQ(window.txtLocalServer->text(), QStringLiteral("OBRIEN-SRV"));
    lookup_test::press(window.txtLocalServer, Qt::Key_Return);
    EXPECT_FALSE(window.txtLocalServer->hasFocus());
}

TEST_P(SiteSettingsTest, SaveWritesTheSiteInOneGoThenTheWorkstationAndRefreshesTheRun) {
    frmOptions window;
    window.load();
    window.show();
    window.txtDelivery->setText(QStringLiteral("2"));
    window.txtSSL->setText(QStringLiteral("1.5"));
    window.optMSL->setChecked(true);
    window.optListCost->setChecked(true);
    window.txtRO->setText(QStringLiteral("00088"));  // typed, never searched: saved as typed
    window.txtLocalServer->setText(QStringLiteral("SRV2"));
    window.txtMarkupIn->setText(QStringLiteral("45"));
    window.txtRoundOutPatient->setText(QStringLiteral("0.25"));
    window.chkInPatient->setChecked(false);
    window.chkSched[0]->setChecked(true);
    // Chosen by name; saved and kept in memory as its ID, "1".
    window.cboLocation->setText(QStringLiteral("PHARMACY"));
    ui::MessageScript messages;
    window.cmdSave->click();
    // On failure, the messages shown are printed.
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(window.isVisible());

    const db::Recordset row = siteRow();
    EXPECT_DOUBLE_EQ(row.number(QStringLiteral("POMonthsToDeliver")), 2);
    EXPECT_EQ(row.integer(QStringLiteral("MinimumOrAverage")), 1);
    EXPECT_DOUBLE_EQ(row.number(QStringLiteral("SSL")), 1.5);
    EXPECT_EQ(row.integer(QStringLiteral("isListCost")), 1);
    EXPECT_EQ(officer(1), QStringLiteral("00088"));
    // One save writes one audit line.
    EXPECT_EQ(auditTexts().size(), 1);

    EXPECT_EQ(session::current().gComputationMode, 2);
    EXPECT_DOUBLE_EQ(session::current().gPOMonthsToDeliver, 2);
    EXPECT_DOUBLE_EQ(session::current().gSSL, 1.5);
    EXPECT_TRUE(session::current().gIsListCost);
    EXPECT_EQ(shell::gEmployee->ReceivingOfficer, QStringLiteral("CRUZ, PEDRO"));
    EXPECT_EQ(shell::gDefaultLocation, QStringLiteral("1"));
    EXPECT_EQ(shell::gLocalServer, QStringLiteral("SRV2"));
    EXPECT_DOUBLE_EQ(shell::gDefaultMarkupIn, 45);
    EXPECT_DOUBLE_EQ(shell::gOutPatientRounding, 0.25);
    // Unticking chkInPatient stores AutoComputePriceIn as "False".
    EXPECT_FALSE(shell::gAutoComputePriceIn);
    EXPECT_TRUE(shell::gScheduleDays[0]);
    EXPECT_EQ(registry("DefaultLocation"), QStringLiteral("1"));
    EXPECT_EQ(registry("OutPatientRounding"), QStringLiteral("0.25"));
    // Left as loaded, 0.05 is still written with the rest.
    EXPECT_EQ(registry("InPatientRounding"), QStringLiteral("0.05"));
    EXPECT_EQ(registry("AutoComputePriceIn"), QStringLiteral("False"));
    // chkSched[0] is stored under the key Monday.
    EXPECT_EQ(registry("Monday"), QStringLiteral("True"));

    window.load();  // and back to minimum stock
    window.show();
    window.optAC->setChecked(true);
    window.cmdSave->click();
    // optAC stores 0 and sets the mode back to 1.
    EXPECT_EQ(siteRow().integer(QStringLiteral("MinimumOrAverage")), 0);
    EXPECT_EQ(session::current().gComputationMode, 1);
}

// Postings and other programs may store months with more decimals than a save keeps: a save
// that does not touch the box leaves them as stored.
TEST_P(SiteSettingsTest, MonthsOfMoreDecimalsLeftAsShownStayAsStored) {
    // Five decimals, more than a save rounds to.
    db().execute(QStringLiteral("UPDATE tbHospitalInfo SET POMonthsToDeliver = 0.66667"));
    frmOptions window;
    window.load();
    window.show();
    window.optListCost->setChecked(true);
    ui::MessageScript messages;
    window.cmdSave->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    const db::Recordset row = siteRow();
    // The delivery box was not touched, so the save keeps 0.66667 rather than rounding it.
    EXPECT_DOUBLE_EQ(row.number(QStringLiteral("POMonthsToDeliver")), 0.66667);
    EXPECT_EQ(row.integer(QStringLiteral("isListCost")), 1);
}

TEST_P(SiteSettingsTest, InvalidValuesAMissingSettingsRowOrCancelChangeNothing) {
    // The state before any save: ceiling 1, mode 1, no local server in memory or in QSettings, and
    // no audit line.
    const auto unchanged = [this](const char* when) {
        EXPECT_DOUBLE_EQ(siteRow().number(QStringLiteral("SSL")), 1) << when;
        EXPECT_EQ(session::current().gComputationMode, 1) << when;
        EXPECT_EQ(shell::gLocalServer, QString()) << when;
        EXPECT_FALSE(QSettings().contains(QStringLiteral("Settings/LocalServer"))) << when;
        EXPECT_TRUE(auditTexts().isEmpty()) << when;
    };
    frmOptions window;
    window.load();
    lookup_test::activate(&window);
    window.txtLocalServer->setText(QStringLiteral("SRV2"));
    window.txtSSL->setText(QStringLiteral("ABC"));
    ui::MessageScript messages;
    window.cmdSave->click();
    // Events are processed so the focus can move to txtSSL.
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{"Invalid Down Time value"});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.txtSSL->hasFocus());
    // The ceiling is checked on save too, and the refusal comes before any write, including the
    // workstation's.
    unchanged("invalid ceiling buffer");

    window.txtSSL->setText(QStringLiteral("2"));
    window.optMSL->setChecked(true);
    // The row is deleted after the window has read it.
    db().execute(QStringLiteral("DELETE FROM tbHospitalInfo"));
    messages.clear();
    window.cmdSave->click();
    ASSERT_EQ(messages.texts(), QStringList{"No Hospital information was found"});
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("MESSAGE"));
    EXPECT_TRUE(window.isVisible());
    // The row is put back so that unchanged can read its ceiling of 1.
    test_support::addSite(db());
    unchanged("no settings row");

    window.txtDelivery->setText(QStringLiteral("9"));
    // Values typed before Cancel are not written.
    window.cmdCancel->click();
    EXPECT_FALSE(window.isVisible());
    unchanged("cancelled");
}

// A window that read no settings row, while another workstation makes one: the save is refused
// naming the settings, and the row made meanwhile stays as it was stored.
TEST_P(SiteSettingsTest, ASettingsRowMadeSinceTheWindowReadNoneIsNeverWrittenOver) {
    db().execute(QStringLiteral("DELETE FROM tbHospitalInfo"));
    frmOptions window;
    window.load();
    lookup_test::activate(&window);
    window.txtDelivery->setText(QStringLiteral("3"));
    window.txtSSL->setText(QStringLiteral("2"));
    window.optMSL->setChecked(true);
    // Another connection adds the row after the window has read none.
    test_support::addSite(*database().openAnother());
    // Kept so that the row after the refused save can be compared with it column by column.
    const db::Recordset theirs = db().open(QStringLiteral("SELECT * FROM tbHospitalInfo"));
    ui::MessageScript messages;
    window.cmdSave->click();
    EXPECT_EQ(messages.texts(),
              QStringList{"The system settings was added on another workstation meanwhile: take it again."});
    EXPECT_TRUE(window.isVisible());
    // The refusal leaves the other workstation's row as it was stored.
    test_support::expectSameRow(db().open(QStringLiteral("SELECT * FROM tbHospitalInfo")), theirs);
    EXPECT_TRUE(auditTexts().isEmpty());
}

TEST_P(SiteSettingsTest, AnOfficerIsSearchedByCodeOrPickedFromTheList) {
    frmOptions window;
    window.load();
    lookup_test::activate(&window);
    window.txtRO->setFocus();
    // Return opens the picker with the typed text as its search, and its OK gives 00088.
    window.txtRO->setText(QStringLiteral("CRU"));  // no such code: the picker opens with the text
    QString searched;
    ui::ModalScript pick([&](QWidget* picker) {
        searched = picker->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->text();
        picker->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    lookup_test::press(window.txtRO, Qt::Key_Return);
    EXPECT_EQ(searched, QStringLiteral("CRU"));
    EXPECT_EQ(window.txtRO->text(), QStringLiteral("00088"));
    EXPECT_EQ(window.lblRO->text(), QStringLiteral("CRUZ, PEDRO"));
    // After the pick, the focus moves on to the validating officer box.
    EXPECT_EQ(window.focusWidget(), window.txtVO);

    window.txtVO->setText(QStringLiteral("00077"));  // a known code: no picker
    window.cmdVO->click();
    EXPECT_EQ(window.lblVO->text(), QStringLiteral("SANTOS, ANA"));
    // A known code is resolved without a picker, so the count stays at one.
    EXPECT_EQ(pick.shownCount(), 1);

    // A cancelled picker clears both the box and the label.
    ui::ModalScript nothing([](QWidget* picker) { picker->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); });
    window.txtVO->setText(QStringLiteral("ZZZ"));
    window.cmdVO->click();
    EXPECT_EQ(window.txtVO->text(), QString());
    EXPECT_EQ(window.lblVO->text(), QString());
}

// Another administrator sets, changes or takes away an officer while this window is open: a
// save writes an officer only where its user changed it; both changing one refuses the save,
// naming it and both codes, unless both set the same.
TEST_P(SiteSettingsTest, AnOfficerSetElsewhereMeanwhileStaysUnlessBothChangedIt) {
    const struct {
        const char* what;
        int theirType;         // the officer the other administrator sets (0: none)
        const char* theirs;    // its code there, "" taking the officer away
        const char* myBox;     // the officer box this window changes (nullptr: none)
        const char* mine;
        const char* receiving;   // stored after the save, "" for none
        const char* validating;
        const char* refusal;     // "" when saved
    } cases[] = {
        {"their new validating officer", 2, "00088", nullptr, "", "00077", "00088", ""},
        {"their receiving officer", 1, "00088", nullptr, "", "00088", "", ""},
        {"their removal", 1, "", nullptr, "", "", "", ""},
        {"mine, theirs another", 2, "00088", "txtRO", "00088", "00088", "00088", ""},
        {"both set the same", 2, "00088", "txtVO", "00088", "00077", "00088", ""},
        {"both changed it", 2, "00088", "txtVO", "00077", "00077", "00088",
         "The system settings: Validating Officer was changed meanwhile to 00088 (yours: 00077): take it again."},
        {"taken away there, changed here", 1, "", "txtRO", "00088", "", "",
         "The system settings: Receiving Officer was changed meanwhile to  (yours: 00088): take it again."},
    };
    const auto other = database().openAnother();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with receiving officer 00077 only and months 1, so no case inherits
        // another's rows.
        db().execute(QStringLiteral("DELETE FROM tbInvDefaultOfficer"));
        db().execute(QStringLiteral("INSERT INTO tbInvDefaultOfficer (OfficerType, EmployeeID) VALUES (1, '00077')"));
        db().execute(QStringLiteral("UPDATE tbHospitalInfo SET POMonthsToDeliver = 1"));
        frmOptions window;
        window.load();
        window.show();

        // Their change comes after load, so the window holds the values from before it.
        other->execute(QStringLiteral("DELETE FROM tbInvDefaultOfficer WHERE OfficerType = ?"), {c.theirType});
        if (*c.theirs)
            other->execute(QStringLiteral("INSERT INTO tbInvDefaultOfficer (OfficerType, EmployeeID) VALUES (?, ?)"),
                           {c.theirType, QString::fromLatin1(c.theirs)});
        // Months go to 2 in every case: a save shows as 2, and a refusal leaves 1.
        window.txtDelivery->setText(QStringLiteral("2"));
        if (c.myBox)
            window.findChild<QLineEdit*>(QString::fromLatin1(c.myBox))->setText(QString::fromLatin1(c.mine));
        ui::MessageScript messages;
        window.cmdSave->click();

        // Traced: in "both changed it" the other sets validating 00088 and this window types
        // 00077; both changed it from empty and the values differ, so the save is refused. In
        // "both set the same" both chose 00088, so it is saved.
        EXPECT_EQ(messages.texts().join('|').toStdString(), c.refusal);
        EXPECT_EQ(officer(1).toStdString(), c.receiving);
        EXPECT_EQ(officer(2).toStdString(), c.validating);
        const bool saved = !*c.refusal;
        EXPECT_DOUBLE_EQ(siteRow().number(QStringLiteral("POMonthsToDeliver")), saved ? 2 : 1);
        // A refused save keeps the window open with the text typed.
        EXPECT_EQ(window.isVisible(), !saved);
        if (!saved)
            EXPECT_EQ(window.findChild<QLineEdit*>(QString::fromLatin1(c.myBox))->text().toStdString(), c.mine)
                << "the typing is kept";
    }
}

// The loaded settings show every control whole and inside the window; kept as a picture.
TEST_P(SiteSettingsTest, LoadedSettingsShowWholeAndInside) {
    frmOptions window;
    window.load();
    window.show();
    QApplication::processEvents();
    // Checks that every control can be reached and read inside the window.
    test_support::expectReachableAndReadable(window);
    test_support::keepPicture(window, QStringLiteral("frmOptions"));
}

INVENTORY_INSTANTIATE_BACKENDS(SiteSettingsTest);

}  // namespace
