#pragma once

// How a user reaches each window of the program from the main window, for the tests that walk
// every window. Header-only, for the tests of test_app.

#include "app/frmInvMain.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WindowOpening.h"
#include "reports/accounting/frmIssuancesTabular.h"
#include "reports/monitoring/frmCorrectionReport.h"
#include "reports/monitoring/frmInventoryTabular.h"
#include "requisitions/frmForOrderInfo.h"
#include "session/Session.h"
#include "shell/FirstRun.h"
#include "shell/StartupLoaders.h"
#include "support/MainWindowSession.h"
#include "support/WindowReadability.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <optional>
#include <vector>

namespace window_ways {

// How a user reaches a window from the main window: a menu entry, then the steps taken in the
// window on top at each moment: "cmdName" presses that button, "txtName=text" types into that
// box and leaves it with Tab. A window added to the program gets one line here. A window whose
// callers are not built yet has no entry: it is opened over the main window as they will open it.
struct Way {
    const char* window;  // the window reached (its objectName)
    const char* entry;   // the main window's menu entry
    std::vector<const char*> steps{};
    void (*open)() = nullptr;
};

// The For Order detail of an item of the sample hospital, as the requisition entry window and the
// For Order chart open it.
inline void openForOrderDetail() {
    const db::Recordset item = session::SQLConnection().open(QStringLiteral(
        "SELECT I.ItemID, I.LocationID, L.Location FROM tbInvent I INNER JOIN tbInvLocation L "
        "ON L.LocationID = I.LocationID ORDER BY I.LocationID, I.ItemID LIMIT 1"));
    requisitions::frmForOrderInfo window;
    window.setItemID(item.text(QStringLiteral("ItemID")));
    window.setLocationID(item.text(QStringLiteral("LocationID")));
    window.setLocation(item.text(QStringLiteral("Location")));
    ui::showModal(&window);
}

// The report windows that no menu entry opens, as a caller would open them.
template <class Window>
void openReportWindow() {
    Window window;
    ui::showModal(&window);
}

// The yearly issuances report, as its menu entry opens it at the one site that shows the entry.
inline void openYearlyIssuances() {
    reports::frmIssuancesTabular window;
    window.setReportType(1);
    ui::showModal(&window);
}

inline void PrintTo(const Way& way, std::ostream* os) { *os << way.window; }

inline const Way kWays[] = {
    {"frmPOHeader", "mnuPO"},
    {"frmPODetails", "mnuPO", {"cmdOptions_0"}},
    {"frmRRHeader", "mnuPurchase"},
    {"frmPurchaseRecording", "mnuPurchase", {"cmdOptions_0"}},
    {"frmWithdrawHeader", "mnuWithdraw"},
    {"frmTransferInOut", "mnuWithdraw", {"cmdOptions_0"}},
    {"frmTransferItem", "mnuItemWithdrawal"},
    {"frmReturnToSupplier", "mnuReturn", {"cmdOptions_0"}},
    {"frmAdjustCount", "mnuCount"},
    {"frmBuildProduct", "mnuProduct"},
    {"frmBuildProductDept", "mnuDeptProductTable"},
    {"frmBuildLocation", "mnuLocation"},
    {"frmBuildSupplier", "mnuSupplier"},
    {"frmBuildClassification", "mnuProductClass"},
    {"frmBuildTerms", "mnuTerms"},
    {"frmBuildUnitOfMeasure", "mnuUOM"},
    {"frmBuildCategory", "mnuCategory"},
    {"frmBuildSubClass", "mnuSubClass"},
    {"frmGroupType", "mnuGrpType"},
    {"frmCardType", "mnuCardType"},
    {"frmRecompute", "mnuRecompute"},
    {"frmAdjustBalanceLocation", "mnuUpdateStockLocation"},
    {"frmOptions", "mnuSetting"},
    {"frmPassword", "mnuUserSettings"},
    {"frmUserSettings", "mnuUserSettings", {"txtPassword=SESAME", "cmdOK"}},
    {"frmReportViewer", "mnuPriceAll"},
    {"frmStockCard", "mnuStockCard"},
    {"frmPrintInvoice", "mnuPrintInvoice"},
    {"frmDispenser", "mnuPO", {"cmdOptions_0", "cmdReq"}},
    {"frmPRSuppliers", "mnuPO", {"cmdOptions_0", "optManualPO1", "cmdSearch"}},
    {"frmListPO", "mnuPurchase", {"cmdOptions_0", "cmdConfirm", "txtSupplierCode=1", "cmdPO"}},
    {"frmInvoiceList", "mnuReturn", {"cmdOptions_0", "txtSupplierCode=1", "cmdInvoice"}},
    {"frmLookup", "mnuPO", {"cmdOptions_0", "cmdSearch"}},
    {"frmIssuanceList", "mnuWithdraw", {"cmdOptions_0", "cmdDoc"}},
    {"frmProcessRequest", "mnuWithdraw", {"cmdRequest"}},
    {"frmForOrderInfo", nullptr, {}, openForOrderDetail},
    {"frmRIVHeader", "mnuPr"},
    {"frmRIVDetails", "mnuPr", {"cmdOptions_0"}},
    {"frmPRQuery", "mnuPRQuery"},
    {"frmGLCode", "mnuPr", {"cmdOptions_0", "cmdAddGeneric"}},
    {"frmMasterInvList", "mnuMasterInv"},
    {"frmMasterInvListFormulary", "mnuReportMasterListFormulary"},
    {"frmMasterInvListForDate", "mnuMasterForDateRange"},
    {"frmMasterInvConsolidated", "mnuReportMasterListConsolidated"},
    {"frmUpdateSellingPrice", "mnuUpdateSellingPriceIn"},
    {"frmCardDiscountedItems", "mnuDiscountedItems"},
    {"frmProofList", "mnuProofListPriceIncrease"},
    {"frmMasterInvListDate", "mnuPhysical"},
    {"frmPriceList", "mnuPriceByClassProduct"},
    {"frmFormulary", "mnuFOGeneric"},
    {"frmMasterInvListBIR", "mnuMasterBir"},
    {"frmMonitor", "mnuReportUnderStock"},
    {"frmExpiringDrugs", "mnuExpiredPurchase"},
    {"frmPrintMRIS", "mnuPrintMRIS"},
    {"frmReportRangeDate", "mnuRR"},
    {"frmCorrectionReport", nullptr, {}, openReportWindow<reports::frmCorrectionReport>},
    {"frmInventoryTabular", nullptr, {}, openReportWindow<reports::frmInventoryTabular>},
    {"frmIssuanceTransType", "mnuSLAS"},
    {"frmPurchaseLedger_Supplier", "mnuSLBS"},
    {"frmDateRange", "mnuRRConsolidated"},
    {"frmPurchaseLedger", "mnuSubsidiaryLedger"},
    {"frmIssuance", "mnuRPDetailed"},
    {"frmIssuancesTabular", nullptr, {}, openYearlyIssuances},
    {"frmConsolidated", "mnuSummaryOfSales"},
};

using test_support::nameOf;

// Runs the way from the main window: its entry (or its opening), then its steps, each in the
// window on top at that moment; calls atWindow on the window reached while it is open (a modal
// one while it shows). Returns whether the window was reached.
inline bool reach(app::frmInvMain& main, const Way& way, const std::function<void(QWidget&)>& atWindow) {
    std::size_t step = 0;
    bool reached = false;
    // The window on top: the one looked for, or one on the way, in which the next step is taken.
    const auto visit = [&](QWidget& window) {
        if (window.objectName() == QLatin1String(way.window)) {
            reached = true;
            QApplication::processEvents();
            SCOPED_TRACE(way.window);
            atWindow(window);
            return;
        }
        while (step < way.steps.size()) {
            const QString action = QString::fromLatin1(way.steps[step++]);
            const QString control = action.section(QLatin1Char('='), 0, 0);
            if (action.contains(QLatin1Char('='))) {
                auto* box = window.findChild<QLineEdit*>(control);
                ASSERT_NE(box, nullptr) << control.toStdString() << " in " << nameOf(window).toStdString();
                QApplication::setActiveWindow(&window);
                box->setFocus();
                box->setText(action.section(QLatin1Char('='), 1));
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(box, &tab);  // left as a user leaves it: its check runs
                continue;
            }
            auto* button = window.findChild<QAbstractButton*>(control);
            ASSERT_NE(button, nullptr) << control.toStdString() << " in " << nameOf(window).toStdString();
            ASSERT_TRUE(button->isEnabled()) << control.toStdString();
            button->click();  // a window it opens takes the next steps
            if (reached)
                return;
        }
    };
    ui::ModalScript modal([&](QWidget* window) { visit(*window); });
    if (way.entry)
        main.entry(QLatin1String(way.entry))->trigger();
    else
        way.open();
    QApplication::processEvents();
    // A window opened without waiting: inside the workspace, or beside the main window.
    if (!reached) {
        if (QMdiSubWindow* frame = main.workspace()->activeSubWindow())
            visit(*frame->widget());
        for (QWidget* window : QApplication::topLevelWidgets())
            if (!reached && window->isVisible() && window->objectName() == QLatin1String(way.window))
                visit(*window);
    }
    QApplication::processEvents();
    return reached;
}

// The sample hospital as the first run makes it, its administrator (every right) signed on with
// what start-up loads for a user (the locations' access, the site, the rights) and the main
// window filling the screen.
inline void openSampleHospital(test_support::TestDatabase& database,
                               std::optional<test_support::MainWindowSession>& session) {
    shell::CreateInventoryDatabase(database.connection(),
                                   {QStringLiteral("ADMIN"), QStringLiteral("DELA CRUZ, JUAN"),
                                    QStringLiteral("secret"), QStringLiteral("SESAME")},
                                   true);
    session.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
    session->signOn(database.settings(), QStringLiteral("ADMIN"), QStringLiteral("DELA CRUZ, JUAN"),
                    QStringLiteral("00"));
    shell::LoadDeptAccess();
    shell::LoadHospitalInfo();
    shell::LoadUserSettings();
    shell::LoadUserReportSettings();
    session->main().showMaximized();
    QApplication::setActiveWindow(&session->main());
    QApplication::processEvents();
}

// Every window reached from the main window on the 1366 x 768 screen, on SQLite.
class SampleHospitalWindowTest : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override {
        database_.emplace(db::Backend::SQLite, test_support::TestDatabase::Content::Empty);
        openSampleHospital(*database_, session_);
    }
    void TearDown() override {
        session_.reset();
        database_.reset();
    }

    std::optional<test_support::TestDatabase> database_;
    std::optional<test_support::MainWindowSession> session_;
};

}  // namespace window_ways
