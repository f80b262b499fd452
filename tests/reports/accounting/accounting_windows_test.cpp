/*
 * Drives the accounting report windows from their main-menu entries and checks what each one hands
 * to the report viewer. Each test triggers an entry and, inside the modal window it shows, a
 * driver sets dates, locations or options and presses OK. The test then reads the newest viewer:
 * the report file, its parameter values in order, a subreport's values, the caption and whether
 * the group tree shows. Other tests cover refused periods, the supplier lookup, an empty location
 * choice, typed dates, the modeless physical-count window and entries that follow the signed-on
 * user's rights.
 */
#include "../ReportMenuTest.h"
#include "shell_entry/KeyDriving.h"

#include "platform/report/Document.h"
#include "platform/ui/MessageBox.h"
#include "reports/accounting/frmConsolidated.h"
#include "reports/accounting/frmDateRange.h"
#include "reports/accounting/frmIssuance.h"
#include "reports/accounting/frmIssuanceTransType.h"
#include "reports/accounting/frmIssuancesTabular.h"
#include "reports/accounting/frmPurchaseLedger.h"
#include "reports/accounting/frmPurchaseLedger_Supplier.h"
#include "shell/lookup/frmLookup.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace reports_test;
using namespace reports;

namespace {

QDate day(int year, int month, int dayOfMonth) { return QDate(year, month, dayOfMonth); }

// The ledgers, summaries of issuances and of sales, opened from their menu entries.
class AccountingWindowsTest : public ReportMenuTest {
protected:
    // Every test starts with these four rights granted, which is why all six entries are enabled
    // at the start of EntriesFollowRightsAndSite.
    void prepare() override { openMainWindow({"isPSL", "isSumOfIssuance", "isSumOfSales", "isPrintPC"}, "KZV"); }

    // Runs a menu entry; the driver works in its modal window, then the viewer it opened is read.
    struct Opened {
        // Read before the driver runs, because the driver closes the window.
        QString title;
        QString file;
        // Parameter values of the shown report, compared in order against the case's list.
        QVariantList values;
        // Stays empty when no subreport name is given.
        QVariantList subreportValues;
        QString caption;
        bool groupTree = false;
    };
    // Counts the viewers first so that exactly one new viewer can be demanded. If none appeared,
    // it returns with only the title filled, and the case's other checks fail on empty values
    // instead of reading a viewer that does not exist.
    Opened open(const char* name, const std::function<void(QWidget&)>& driver, const QString& subreport) {
        Opened opened;
        const int before = int(viewers().size());
        run<QWidget>(name, [&](QWidget& w) {
            opened.title = w.windowTitle();
            driver(w);
            // A window still shown after its driver means OK was refused, for example by a period
            // check.
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(viewers().size(), before + 1);
        if (viewers().size() == before)
            return opened;
        const report::Report& shown = *lastViewer()->CRViewer1->report();
        opened.file = shown.fileName();
        opened.values = values(shown);
        if (!subreport.isEmpty())
            opened.subreportValues = values(*shown.findSubreport(subreport));
        opened.caption = lastViewer()->windowTitle();
        opened.groupTree = lastViewer()->CRViewer1->groupTreeVisible();
        return opened;
    }
};

// Adapts a driver written for one window class to the QWidget callback that run expects. If the
// cast fails, ASSERT_NE returns from the lambda and the steps are skipped.
template <class Window>
std::function<void(QWidget&)> in(std::function<void(Window&)> steps) {
    return [steps](QWidget& w) {
        auto* window = qobject_cast<Window*>(&w);
        ASSERT_NE(window, nullptr);
        steps(*window);
    };
}

// The first edit takes the start and the second the end. Both pointers are dereferenced without a
// check.
void setPeriod(const std::array<QDateEdit*, 2>& period, const QDate& start, const QDate& end) {
    period[0]->setDate(start);
    period[1]->setDate(end);
}

// Each entry: the window it opens with its caption, then the report file, its values and those
// of its subreport, the viewer's caption and group tree.
TEST_P(AccountingWindowsTest, EachEntryOpensItsReportWithItsValues) {
    // feb1 is the end the issuance reports receive when 1 to 31 January is picked, because their
    // expected values carry the day after the chosen end.
    const QDate jan1 = day(2024, 1, 1), jan31 = day(2024, 1, 31), feb1 = day(2024, 2, 1);
    const QString ledger = QStringLiteral("Purchase Subsidiary Ledger");
    // The old-format ledgers take one picked date and send the whole month around it. Picking 15
    // February 2024 sends 1 to 29 February, and picking 31 January 2023 sends 1 to 31 January
    // 2023.
    const auto oldFormat = [](const QDate& picked) {
        return in<frmPurchaseLedger>([picked](frmPurchaseLedger& w) {
            EXPECT_EQ(w.cboLocation->text(), "PHARMACY WAREHOUSE");
            w.dtpReportDate->setDate(picked);
            w.cmdOptions[0]->click();
        });
    };
    // The radio button is passed as a pointer to member so that one driver serves all three
    // issuance entries. The expected values show the kind letter each button sends: optAll "A",
    // optRetail "Y", optConsumption "N".
    const auto issuance = [&](QRadioButton* frmIssuance::*kind) {
        return in<frmIssuance>([kind, jan1, jan31](frmIssuance& w) {
            EXPECT_TRUE(w.Frame1->isVisible());
            EXPECT_TRUE(w.optAll->isChecked());
            setPeriod(w.dtpPeriod, jan1, jan31);
            (w.*kind)->click();
            w.cmdOK->click();
        });
    };
    const struct {
        const char* entry;
        std::function<void(QWidget&)> driver;
        const char* title;
        const char* file;
        QVariantList values;
        const char* subreport;  // "" none
        QVariantList subreportValues;
        QString caption;
        bool groupTree;
    } cases[] = {
        {"mnuSubsidiaryLedger", oldFormat(day(2024, 2, 15)), "Purchase Subsidiary Ledger", "rptSubsidiaryLedger.rpt",
         {"19", feb1, day(2024, 2, 29)}, "", {}, ledger, true},
        {"mnuFreeGoods", oldFormat(day(2023, 1, 31)), "Purchase Subsidiary Ledger", "rptSubsidiaryLedger_2.rpt",
         {"19", day(2023, 1, 1), day(2023, 1, 31)}, "InvoiceSummary", {"19", day(2023, 1, 1), day(2023, 1, 31)},
         ledger, true},
        {"mnuInitialStocks", oldFormat(jan1), "Purchase Subsidiary Ledger", "rptSubsidiaryLedger_3.rpt",
         {"19", jan1, jan31}, "InvoiceSummary", {"19", jan1, jan31}, ledger, true},
        {"mnuReplacements", oldFormat(jan31), "Purchase Subsidiary Ledger", "rptSubsidiaryLedger_4.rpt",
         {"19", jan1, jan31}, "", {}, ledger, true},
        {"mnuSLBS", in<frmPurchaseLedger_Supplier>([&](frmPurchaseLedger_Supplier& w) {
             // The supplier is named once the focus leaves the code for the first period edit;
             // this entry sends the code "1" after the location "19".
             test_support::enter(w.txtSupplierCode, "1", w.dtpPeriod[0]);
             EXPECT_EQ(w.txtSupplierName->text(), "UNITED DRUG");
             setPeriod(w.dtpPeriod, jan1, jan31);
             w.cmdOptions[0]->click();
         }),
         "Purchase Subsidiary Ledger", "rptSubsidiaryLedger_Per_Supplier.rpt", {jan1, jan31, "19", "1"},
         "InvoiceSummary", {jan1, jan31, "19", "1"}, ledger, true},
        {"mnuSLAS", in<frmIssuanceTransType>([&](frmIssuanceTransType& w) {
             EXPECT_TRUE(w.chkAll->isVisible());
             EXPECT_FALSE(w.chkAll->isChecked());
             EXPECT_EQ(w.cboTransType->currentText(), "Regular Purchase");
             EXPECT_EQ(w.cboTransType->currentData(), "1");
             // Choosing OUT-PATIENT PHARMACY changes the location code sent from "19" to "20".
             // Replacements is then sent as the number 6.
             test_support::enter(w.cboLocation, "OUT-PATIENT PHARMACY", w.cboTransType);
             w.cboTransType->setCurrentIndex(w.cboTransType->findText("Replacements"));
             setPeriod(w.dtpPeriod, jan1, jan31);
             w.cmdOK->click();
         }),
         "Purchase Subsidiary Ledger", "rptSubsidiaryLedger_New.rpt", {jan1, jan31, "20", 6}, "InvoiceSummary",
         {jan1, jan31, "20", 6}, ledger, true},
        {"mnuRRConsolidated", in<frmDateRange>([&](frmDateRange& w) {
             EXPECT_TRUE(w.chkAll->isVisible());
             // Ticking "all" disables the purchase-type box, and the report receives 0 for the
             // type.
             w.chkAll->click();
             EXPECT_FALSE(w.cboTransType->isEnabled());
             w.dpStart->setDate(jan1);
             w.dpEnd->setDate(jan31);
             w.cmdOK->click();
         }),
         "Purchase Subsidiary Ledger (All)", "rptSubsidiaryLedger_New_RRSort.rpt", {jan1, jan31, 0}, "InvoiceSummary",
         {jan1, jan31, 0}, "Purchase Subsidiary Ledger (ALL)", true},
        {"mnuRPDetailed", issuance(&frmIssuance::optAll), "Summary of Issuances", "SummaryOfIssuancesDetailed.rpt",
         {"19", jan1, feb1, "A", "PHARMACY WAREHOUSE", "01/01/2024 to 01/31/2024"}, "SUMMARY", {"19", jan1, feb1, "A"},
         "Summary of Issuances", true},
        {"mnuRPByItem", issuance(&frmIssuance::optRetail), "Summary of Issuances By Item",
         "SummaryOfIssuancesByItem.rpt", {"19", jan1, feb1, "Y", "PHARMACY WAREHOUSE", "01/01/2024 to 01/31/2024"},
         "SUMMARY", {"19", jan1, feb1, "Y"}, "Summary of Issuances By Item", true},
        {"mnuClass", issuance(&frmIssuance::optConsumption), "Summary of Issuances",
         "SummaryOfIssuancesClassification.rpt",
         {"19", jan1, feb1, "N", "PHARMACY WAREHOUSE", "01/01/2024 to 01/31/2024"}, "SUMMARY", {"19", jan1, feb1, "N"},
         "Summary of Issuances", true},
        {"mnuSIYR", in<frmIssuancesTabular>([](frmIssuancesTabular& w) {
             EXPECT_TRUE(w.optFirst->isChecked());
             // The year picker cannot go past today.
             EXPECT_EQ(w.dpYear->maximumDate(), QDate::currentDate());
             w.cboClass->setCurrentIndex(w.cboClass->findText("MEDICAL SUPPLIES"));
             w.dpYear->setDate(day(2023, 5, 9));
             // The second half is sent as 2 after the year 2023, as in the expected values.
             w.optSecond->click();
             w.cmdOptions[0]->click();
         }),
         "Yearly Issuances Report", "IssuancesReport.rpt", {"B", 2023, 2, "MEDICAL SUPPLIES", "19", "PHARMACY WAREHOUSE"},
         "", {}, "Report on Issuances", false},
        {"mnuSummaryOfSales", in<frmConsolidated>([&](frmConsolidated& w) {
             // Rows are selected in reverse order. The expected codes {"20", "19"} and the joined
             // names still follow the list's row order, not the order of selection.
             w.lstLocation->item(1)->setSelected(true);
             w.lstLocation->item(0)->setSelected(true);
             w.dpStart->setDate(jan1);
             w.dpEnd->setDate(jan31);
             w.cmdOptions[0]->click();
         }),
         "Summary of Sales", "SummaryOfSales_Consolidated.rpt",
         {jan1, jan31, QStringList{"20", "19"}, "OUT-PATIENT PHARMACY , PHARMACY WAREHOUSE", "ADMINISTRATOR",
          "TEST GENERAL HOSPITAL"},
         "", {}, "Summary of Sales", false},
    };
    // Summary of sales sends the company name as its last value, so the name is set before any
    // case runs.
    session::current().gCompany = "TEST GENERAL HOSPITAL";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // An ASSERT here stops the whole loop at the first disabled entry, since the later cases
        // could not open either.
        ASSERT_TRUE(entry(c.entry)->isEnabled());
        const Opened opened = open(c.entry, c.driver, QString::fromLatin1(c.subreport));
        EXPECT_EQ(opened.title, c.title);
        EXPECT_EQ(opened.file, c.file);
        EXPECT_EQ(opened.values, c.values);
        EXPECT_EQ(opened.subreportValues, c.subreportValues);
        EXPECT_EQ(opened.caption, c.caption);
        EXPECT_EQ(opened.groupTree, c.groupTree);
        // The busy cursor must not be left in place once a report has opened.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// The checked periods: a start after the end, or an end after today, is refused with the
// message and the window stays with its values; a day ending today passes.
TEST_P(AccountingWindowsTest, PeriodsAreCheckedBeforeAReportOpens) {
    // The three rows are a start after the end, an end after today, and a single day that ends
    // today.
    const QDate today = QDate::currentDate();
    const struct {
        QDate start;
        QDate end;
        bool valid;
    } periods[] = {{today.addDays(1), today, false}, {today, today.addDays(1), false}, {today, today, true}};
    // Both windows use the same object names for their period edits and buttons, so one driver can
    // find them by name even though their classes differ.
    for (const char* name : {"mnuSLAS", "mnuRPDetailed"}) {
        for (const auto& p : periods) {
            SCOPED_TRACE(std::string(name) + (p.valid ? " valid" : " refused"));
            ui::MessageScript messages;
            const int before = int(viewers().size());
            run<QWidget>(name, [&](QWidget& w) {
                auto* period = w.findChild<QDateEdit*>("dtpPeriod_0");
                setPeriod({period, w.findChild<QDateEdit*>("dtpPeriod_1")}, p.start, p.end);
                w.findChild<QPushButton*>("cmdOK")->click();
                // The window closes only when the period is accepted.
                EXPECT_EQ(w.isVisible(), !p.valid);
                if (!p.valid) {
                    EXPECT_EQ(period->date(), p.start);
                    // A refused window has to be cancelled, or run would not return.
                    w.findChild<QPushButton*>("cmdCancel")->click();
                }
            });
            // Exactly one message per refusal, and none for the valid period.
            EXPECT_EQ(messages.texts(), p.valid ? QStringList() : QStringList{"Invalid Report Period..."});
            EXPECT_EQ(viewers().size(), before + (p.valid ? 1 : 0));
        }
    }
}

// The supplier box: a code is looked up and named; a code that no supplier has is refused and
// keeps the focus; cleared, the name goes with it and an empty code is sent.
TEST_P(AccountingWindowsTest, SupplierOfTheLedgerBySupplier) {
    // Counts the lookup windows shown. Each one is closed at once without a choice.
    int lookups = 0;
    // The script answers every modal window raised by the entry: the lookup windows and the
    // supplier ledger window itself.
    ui::ModalScript modal([&](QWidget* window) {
        if (qobject_cast<shell::frmLookup*>(window)) {
            ++lookups;  // left without a choice
            return;
        }
        // Any modal window that is not a lookup is taken to be the supplier ledger window.
        auto& w = *qobject_cast<frmPurchaseLedger_Supplier*>(window);
        test_support::activate(&w);
        test_support::enter(w.txtSupplierCode, "2", w.dtpPeriod[0]);
        EXPECT_EQ(w.txtSupplierName->text(), "METRO MEDICAL");
        // An unknown code keeps the name of the last supplier found.
        test_support::enter(w.txtSupplierCode, "999", w.dtpPeriod[0]);
        EXPECT_TRUE(w.txtSupplierCode->hasFocus());
        EXPECT_EQ(w.txtSupplierName->text(), "METRO MEDICAL");
        test_support::enter(w.txtSupplierCode, "", w.dtpPeriod[0]);
        EXPECT_EQ(w.txtSupplierName->text(), "");
        // This window does not compare the ends of the period: 9 March then 1 March reach the
        // report unchanged, as the final check shows.
        setPeriod(w.dtpPeriod, day(2024, 3, 9), day(2024, 3, 1));
        w.cmdOptions[0]->click();
    });
    entry("mnuSLBS")->trigger();
    // Runs the queued work of the trigger so that the modal script is played before the checks.
    QApplication::processEvents();
    EXPECT_EQ(lookups, 1);
    // The cleared code is sent as an empty string in the supplier's place.
    EXPECT_EQ(values(*lastViewer()->CRViewer1->report()), QVariantList({day(2024, 3, 9), day(2024, 3, 1), "19", ""}));
}

// Summary of sales: nothing chosen, the user is told so, nothing opens and the window stays
// with the list to choose from.
TEST_P(AccountingWindowsTest, SalesOfNoLocationOpenNothing) {
    run<frmConsolidated>("mnuSummaryOfSales", [&](frmConsolidated& w) {
        test_support::activate(&w);
        // The start date opens at the server's date.
        EXPECT_EQ(w.dpStart->date(), session::current().gServerDate.date());
        QStringList names;
        for (int row = 0; row < w.lstLocation->count(); ++row)
            names << w.lstLocation->item(row)->text();
        EXPECT_EQ(names, QStringList({"OUT-PATIENT PHARMACY", "PHARMACY WAREHOUSE"}));
        ui::MessageScript messages;
        // The first option button is OK; the second, pressed below, cancels so that run can
        // return.
        w.cmdOptions[0]->click();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, "Please select at least one location.");
        EXPECT_EQ(messages.shown()[0].icon, ui::Icon::None);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.lstLocation->hasFocus());
        w.cmdOptions[1]->click();
    });
    // The refused OK opened no viewer, and neither did the cancel.
    EXPECT_TRUE(viewers().isEmpty());
}

// The consolidated ledger's dates are taken as typed: digits alone from the month on, or a date
// in full with its separators from the year the box was entered at. A later day than the
// server's is refused with a message, the box keeping the focus and its date.
TEST_P(AccountingWindowsTest, LedgerPeriodIsTyped) {
    QDate server, lastYear, end;
    run<frmDateRange>("mnuRRConsolidated", [&](frmDateRange& w) {
        server = session::current().gServerDate.date();
        // With a server date in 2024, lastYear is 31 December 2023 and end is the server's day
        // minus one.
        lastYear = QDate(server.year() - 1, 12, 31);
        end = server.addDays(-1);
        test_support::activate(&w);
        w.cboTransType->setFocus();
        // Tabs from the purchase-type box to the start date, at most five times, so a changed tab
        // order fails at the ASSERT instead of looping.
        for (int i = 0; i < 5 && QApplication::focusWidget() != w.dpStart; ++i)
            entry_test::tab();
        ASSERT_EQ(QApplication::focusWidget(), w.dpStart);
        // The digits alone, for example "12312023", with no separators.
        entry_test::type(lastYear.toString("MMddyyyy"));
        entry_test::tab();
        EXPECT_EQ(w.dpStart->date(), lastYear);

        w.dpEnd->setFocus();
        // Typing starts at the year section, as the full date with separators is typed from there.
        w.dpEnd->setCurrentSection(QDateTimeEdit::YearSection);
        ui::MessageScript messages;
        // January 2 of the next year is always later than the server date, so it must be refused.
        entry_test::type(QDate(server.year() + 1, 1, 2).toString("MM/dd/yyyy"));
        entry_test::tab();
        EXPECT_EQ(messages.texts(),
                  QStringList("The date cannot be later than " + server.toString("MM/dd/yyyy") + "."));
        EXPECT_EQ(QApplication::focusWidget(), w.dpEnd);
        // The refused end falls back to the server's date.
        EXPECT_EQ(w.dpEnd->date(), server);
        entry_test::type(end.toString("MM/dd/yyyy"));
        entry_test::tab();
        EXPECT_EQ(w.dpEnd->date(), end);
        // Ticking "all" makes the report receive 0 as its last value.
        w.chkAll->click();
        w.cmdOK->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(values(*lastViewer()->CRViewer1->report()), QVariantList({lastYear, end, 0}));
}

// The old-format count report opens beside the other windows, without the kind of issue, and
// sends the days chosen; a summary of issuances can be asked for meanwhile.
TEST_P(AccountingWindowsTest, PhysicalCountOldFormatIsModeless) {
    // This entry is triggered directly rather than through run, because its window is not modal
    // and the trigger returns while the window stays open.
    entry("mnuPhysicalOld")->trigger();
    QApplication::processEvents();
    auto* count = session_->main().findChild<frmIssuance*>();
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE(count->isModal());
    EXPECT_EQ(count->windowTitle(), "Report Physical Count");
    // The kind of issue is hidden here, and the values sent below hold only the location and the
    // two dates.
    EXPECT_FALSE(count->Frame1->isVisible());

    // A second frmIssuance window is opened and cancelled while the count window stays open; the
    // count window must keep its own title.
    run<frmIssuance>("mnuRPDetailed", [](frmIssuance& w) {
        EXPECT_EQ(w.windowTitle(), "Summary of Issuances");
        w.cmdCancel->click();
    });
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->windowTitle(), "Report Physical Count");

    setPeriod(count->dtpPeriod, day(2024, 3, 1), day(2024, 3, 31));
    count->cmdOK->click();
    EXPECT_FALSE(count->isVisible());
    const report::Report& shown = *lastViewer()->CRViewer1->report();
    EXPECT_EQ(shown.fileName(), "rptPhysicalCountOldFormat.rpt");
    // Unlike the issuance summaries, the end is sent as chosen: 31 March stays 31 March.
    EXPECT_EQ(values(shown), QVariantList({"19", day(2024, 3, 1), day(2024, 3, 31)}));
    EXPECT_EQ(lastViewer()->windowTitle(), "Report Physical Count");
    // The count of March 1 at the pharmacy warehouse.
    EXPECT_TRUE(lastViewer()->CRViewer1->document()->text().contains("1 counts of the period"));
}

// Rights and the site: each group of entries follows its right; the yearly report is there
// only at site KZV.
TEST_P(AccountingWindowsTest, EntriesFollowRightsAndSite) {
    for (const char* name : {"mnuSLAS", "mnuSubsidiaryLedger", "mnuRPDetailed", "mnuSIYR", "mnuSummaryOfSales",
                             "mnuPhysicalOld"})
        EXPECT_TRUE(entry(name)->isEnabled()) << name;
    EXPECT_TRUE(entry("mnuSIYR")->isVisible());

    // Signs on again as a user with only the issuance right, so the other entries can be checked
    // as disabled.
    session_->signOff();
    test_support::addRights(db(), "ADMIN", {"isSumOfIssuance"});
    session_->signOn(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
    // The entries are checked only after the report settings have been loaded for the new user.
    shell::LoadUserReportSettings();
    EXPECT_FALSE(entry("mnuSIYR")->isVisible());
    EXPECT_FALSE(entry("mnuSIYR")->isEnabled());
    EXPECT_TRUE(entry("mnuRPDetailed")->isEnabled());
    for (const char* name : {"mnuPurchaseLedger", "mnuSummaryOfSales", "mnuPhysicalOption"})
        EXPECT_FALSE(entry(name)->isEnabled()) << name;
}

// Runs each test once for every database backend.
INVENTORY_INSTANTIATE_BACKENDS(AccountingWindowsTest);

}  // namespace
