/*
 * Checks that printing requisition 3, in the full form and in the short form, opens the modal
 * report viewer on the right report file with the requisition's data in its text. The fixture
 * builds on the sample requisitions, signs a user on, sets the session's company name and address
 * and a global employee whose validating officer the form prints, and hosts report viewers over
 * the reports directory. The test changes one stored line, works out the expected total from the
 * table, then prints each form while a ModalScript captures the viewer's file name and text.
 */
#include "RequisitionFixture.h"
#include "business/clsEmployee.h"
#include "platform/report/Document.h"
#include "platform/ui/Modal.h"
#include "requisitions/RequisitionPrinting.h"
#include "session/Session.h"
#include "shell/report_output/frmReportViewerModal.h"
#include "support/ReportViewing.h"

#include <QLocale>

namespace {

using namespace requisitions;

class RequisitionFormTest : public requisitions_test::SampleRequisitionsTest {
protected:
    // The company name and validating officer set here are among the strings the test later looks
    // for in the printed text.
    void prepare() override {
        SampleRequisitionsTest::prepare();
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), QStringLiteral("ADMIN"),
                                                             QStringLiteral("BUYER"), QStringLiteral("00"));
        session::current().gCompany = "SAN LORENZO GENERAL HOSPITAL";
        session::current().gAddress1 = "RIZAL AVENUE, SAN LORENZO";
        shell::gEmployee = std::make_shared<business::clsEmployee>();
        shell::gEmployee->ValidatingOfficer = "REYES, ANA";
        viewers_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
    }
    // Releases the viewers and then the user, the reverse of the order prepare made them, before
    // the base fixture tears down.
    void TearDown() override {
        viewers_.reset();
        user_.reset();
        SampleRequisitionsTest::TearDown();
    }
    std::unique_ptr<test_support::SignedOnUser> user_;
    std::optional<test_support::ReportViewerHost> viewers_;
};

// Both forms show the requisition's header, each line and the total as the tables hold them,
// and the validating officer; the short form leaves the further prices out.
TEST_P(RequisitionFormTest, FormsShowTheRequisitionAsStored) {
    db().execute("UPDATE tbInvRIVDetails SET UnitCost1 = 7.25, Remarks = 'DOCTOR''S ORDER' "
                 "WHERE RecordNumber = 3 AND SequenceNumber = 1");
    // Each line is rounded to 2 places before summing, and the sum is formatted with English
    // grouping and two decimals, so 1234.5 would be looked for as "1,234.50".
    const double total =
        db().scalar("SELECT SUM(ROUND(Qty * UnitCost, 2)) FROM tbInvRIVDetails WHERE RecordNumber = 3").toDouble();
    const QString totalText = QLocale(QLocale::English).toString(total, 'f', 2);
    QStringList codes;
    db::Recordset lines = db().open("SELECT ItemID FROM tbInvRIVDetails WHERE RecordNumber = 3 ORDER BY SequenceNumber");
    for (lines.moveFirst(); !lines.eof(); lines.moveNext())
        codes << lines.text("ItemID");
    ASSERT_EQ(codes.size(), 5);

    for (const bool shortForm : {false, true}) {
        SCOPED_TRACE(shortForm ? "short" : "full");
        QString text;
        QString file;
        // The script is built before printRequisition so that it is in place when the viewer opens
        // modally; a failed ASSERT inside it leaves only the lambda, so file and text stay empty
        // and the checks below fail.
        ui::ModalScript viewer([&](QWidget* window) {
            auto* shown = qobject_cast<shell::frmReportViewerModal*>(window);
            ASSERT_NE(shown, nullptr);
            file = shown->CRViewer1->report()->fileName();
            text = shown->CRViewer1->document()->text();
        });
        printRequisition(3, shortForm);
        EXPECT_EQ(file, requisitionReportFile(shortForm));
        for (const QString& expected : {QString("SAN LORENZO GENERAL HOSPITAL"), QString("RIV-0003"),
                                        QString("PHARMACY WAREHOUSE"), QString("BRANDED STOCK FOR THE WARDS"),
                                        QString("SANTOS, MARIA"), QString("REYES, ANA"), QString("DOCTOR'S"),
                                        QString("TOTAL (5 items)"), totalText})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        for (const QString& code : codes)
            EXPECT_TRUE(text.contains(code)) << code.toStdString();
        // The further price shows only on the full form.
        EXPECT_EQ(text.contains("7.25"), !shortForm);
    }
}

INVENTORY_INSTANTIATE_BACKENDS(RequisitionFormTest);

}  // namespace
