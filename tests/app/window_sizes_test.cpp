#include "app/frmInvMain.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "reports/monitoring/frmCorrectionReport.h"
#include "reports/monitoring/frmInventoryTabular.h"
#include "reports/accounting/frmIssuancesTabular.h"
#include "requisitions/frmForOrderInfo.h"
#include "session/Session.h"
#include "shell/FirstRun.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "support/MainWindowSession.h"
#include "support/WindowDriving.h"
#include "support/WindowReadability.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabWidget>
#include <optional>

namespace {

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
void openForOrderDetail() {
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
void openYearlyIssuances() {
    reports::frmIssuancesTabular window;
    window.setReportType(1);
    ui::showModal(&window);
}

void PrintTo(const Way& way, std::ostream* os) { *os << way.window; }

const Way kWays[] = {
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

// Every window reached from the main window filling the 1366 x 768 screen, with the sample
// hospital, by an administrator with every right.
class WindowSizesTest : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override {
        database_.emplace(db::Backend::SQLite, test_support::TestDatabase::Content::Empty);
        shell::CreateInventoryDatabase(database_->connection(),
                                       {QStringLiteral("ADMIN"), QStringLiteral("DELA CRUZ, JUAN"),
                                        QStringLiteral("secret"), QStringLiteral("SESAME")},
                                       true);
        session_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
        session_->signOn(database_->settings(), QStringLiteral("ADMIN"), QStringLiteral("DELA CRUZ, JUAN"),
                         QStringLiteral("00"));
        shell::LoadHospitalInfo();
        shell::LoadUserSettings();
        shell::LoadUserReportSettings();
        session_->main().showMaximized();
        QApplication::processEvents();
    }
    void TearDown() override {
        session_.reset();
        database_.reset();
    }

    std::optional<test_support::TestDatabase> database_;
    std::optional<test_support::MainWindowSession> session_;
};

TEST_P(WindowSizesTest, OpensInsideTheWorkspaceWithEveryControlWholeAndInside) {
    const Way& way = GetParam();
    app::frmInvMain& main = session_->main();
    ASSERT_EQ(main.screen()->geometry().size(), QSize(1366, 768));
    ASSERT_EQ(main.frameGeometry().size(), main.screen()->availableGeometry().size());

    std::size_t step = 0;
    bool reached = false;
    // The window on top: the one looked for, or one on the way, in which the next step is taken.
    const auto visit = [&](QWidget& window) {
        if (window.objectName() == QLatin1String(way.window)) {
            reached = true;
            QApplication::processEvents();
            SCOPED_TRACE(way.window);
            test_support::expectReachableAndReadable(window);
            QWidget& picture = window.isWindow() ? window : static_cast<QWidget&>(main);
            test_support::keepPicture(picture, QStringLiteral("opening_") + QLatin1String(way.window));
            // The pages behind the first, to look at.
            for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
                for (int page = 1; page < tabs->count(); ++page)
                    if (tabs->isVisible() && tabs->isTabEnabled(page)) {
                        tabs->setCurrentIndex(page);
                        QApplication::processEvents();
                        test_support::keepPicture(picture, QStringLiteral("opening_%1_%2_%3")
                                                               .arg(QLatin1String(way.window), tabs->objectName())
                                                               .arg(page));
                    }
            return;
        }
        while (step < way.steps.size()) {
            const QString action = QString::fromLatin1(way.steps[step++]);
            const QString control = action.section(QLatin1Char('='), 0, 0);
            if (action.contains(QLatin1Char('='))) {
                auto* box = window.findChild<QLineEdit*>(control);
                ASSERT_NE(box, nullptr) << control.toStdString() << " in " << test_support::nameOf(window).toStdString();
                QApplication::setActiveWindow(&window);
                box->setFocus();
                box->setText(action.section(QLatin1Char('='), 1));
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(box, &tab);  // left as a user leaves it: its check runs
                continue;
            }
            auto* button = window.findChild<QAbstractButton*>(control);
            ASSERT_NE(button, nullptr) << control.toStdString() << " in " << test_support::nameOf(window).toStdString();
            ASSERT_TRUE(button->isEnabled()) << control.toStdString();
            button->click();  // a window it opens takes the next steps
            if (reached)
                return;
        }
    };
    ui::MessageScript messages;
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
    EXPECT_TRUE(reached) << way.window << " was not reached; messages: "
                         << messages.texts().join(QLatin1Char('|')).toStdString();
}

// The order header gives a long supplier name the room to show whole.
TEST_F(WindowSizesTest, TheSupplierNameOfAnOrderShowsWhole) {
    database_->connection().execute(
        QStringLiteral("UPDATE tbInvSupplier SET SupplierName = 'METRO MEDICAL SUPPLY AND EQUIPMENT CORPORATION' "
                       "WHERE SupplierID = '2'"));
    bool reached = false;
    ui::MessageScript messages;
    messages.answer(ui::Answer::Yes);
    ui::ModalScript modal([&](QWidget* window) {
        if (window->objectName() == QLatin1String("frmPOHeader")) {
            window->findChild<QAbstractButton*>(QStringLiteral("cmdOptions_0"))->click();
            return;
        }
        if (window->objectName() != QLatin1String("frmPODetails"))
            return;
        reached = true;
        auto* code = window->findChild<QLineEdit*>(QStringLiteral("txtSupplierCode"));
        QApplication::setActiveWindow(window);
        code->setFocus();
        code->setText(QStringLiteral("2"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(code, &enter);  // Enter looks the supplier up
        QApplication::processEvents();
        const auto* name = window->findChild<QLabel*>(QStringLiteral("lblSupplierName"));
        EXPECT_EQ(name->text(), QStringLiteral("METRO MEDICAL SUPPLY AND EQUIPMENT CORPORATION"));
        EXPECT_GE(name->contentsRect().width(), name->fontMetrics().horizontalAdvance(name->text()));
        test_support::expectReachableAndReadable(*window);
        test_support::keepPicture(*window, QStringLiteral("frmPODetails_long_supplier"));
        window->findChild<QAbstractButton*>(QStringLiteral("cmdClose"))->click();
    });
    session_->main().entry(QStringLiteral("mnuPO"))->trigger();
    QApplication::processEvents();
    if (!reached)
        if (QMdiSubWindow* frame = session_->main().workspace()->activeSubWindow())
            frame->widget()->findChild<QAbstractButton*>(QStringLiteral("cmdOptions_0"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(reached);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowSizesTest, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.window); });

}  // namespace
