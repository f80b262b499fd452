#include "PickFixture.h"
#include "app/frmInvMain.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/ui/Modal.h"
#include "receiving/ReceivingDocuments.h"
#include "receiving/ReceivingReport.h"
#include "receiving/frmInvoiceList.h"
#include "receiving/frmPrintInvoice.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/frmReportViewer.h"
#include "shell/windows/ProgramFolder.h"
#include "support/Workstations.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

using receiving::frmPrintInvoice;

QString money(double value) { return QLocale(QLocale::English).toString(value, 'f', 2); }

// The sample's documents, a posted correction of SI-55871 and a posted return RS-0001, printed
// from the Reports menu of the main window.
class PrintDialogTest : public receiving_test::PickTest {
protected:
    void prepare() override {
        PickTest::prepare();
        using namespace test_support;
        shell::setProgramFolder(folder_.path());
        const QString item = scalar("SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = 1 AND LineNumber = 1").toString();
        addReceivingHeader(db(), {.recordNumber = 10, .transNum = "SI-55871", .correctionEntry = 1, .status = "P"});
        addReceivingLine(db(), {.recordNumber = 10, .itemID = item, .quantity = -3, .netCost = 8.5});
        addReceivingHeader(db(), {.recordNumber = 11, .summaryCode = "RS", .rrNumber = QString(),
                                  .transNum = "RS-0001", .poNumber = "SI-55871", .status = "P"});
        addReceivingLine(db(), {.recordNumber = 11, .itemID = item, .quantity = 2, .netCost = 8.5});
        main_ = std::make_unique<app::frmInvMain>();
        main_->load();
        main_->show();
    }
    void TearDown() override {
        if (main_)
            main_->workspace()->closeAllSubWindows();
        main_.reset();
        shell::gReport.reset();
        shell::setProgramFolder(QString());
        PickTest::TearDown();
    }

    QAction* entry(const char* name) { return main_->findChild<QAction*>(QString::fromLatin1(name)); }

    // The document the newest viewer shows, written to PDF.
    const report::Document* shownDocument(QString* caption) {
        const QList<QMdiSubWindow*> windows = main_->workspace()->subWindowList();
        auto* viewer = windows.isEmpty() ? nullptr : qobject_cast<shell::frmReportViewer*>(windows.last()->widget());
        if (!viewer)
            return nullptr;
        *caption = viewer->windowTitle();
        const report::Document* document = viewer->CRViewer1->document();
        const QString pdf = folder_.filePath(QStringLiteral("shown.pdf"));
        document->writePdf(pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        return document;
    }

    std::unique_ptr<app::frmInvMain> main_;
    QTemporaryDir folder_;
};

// Each entry of the Reports menu finds its document, typed or picked, and shows it: the rows
// and the total are those of the tables.
TEST_P(PrintDialogTest, EachDocumentFoundAndPrinted) {
    const struct {
        const char* entry;
        const char* windowCaption;
        const char* supplier;
        const char* number;  // empty: picked, the first of the supplier's documents
        const char* file;
        const char* viewerCaption;
        const char* lines;  // the documents' lines
        const char* totalLabel;
    } cases[] = {
        {"mnuPrintInvoice", "Print Invoice", "1", "SI-55871", "rptInvoice.rpt", "Print Invoice",
         "H.SummaryCode = 'PU' AND H.TransNum = 'SI-55871'", "NET TOTAL OF THE INVOICE"},
        {"mnuPRR", "Print Invoice", "1", "", "RRFormNew.rpt", "Receiving Report", "H.RecordNumber = 1",
         "TOTAL"},
        {"mnuPrintReturnsByDoc", "Print Returns to Supplier by Document #...", "1", "RS-0001",
         "rptReturnByDocument.rpt", "Print Invoice", "H.SummaryCode = 'RS' AND H.TransNum = 'RS-0001'",
         "TOTAL RETURNED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        QString windowCaption;
        ui::ModalScript modal([&](QWidget* shown) {
            auto* dialog = qobject_cast<frmPrintInvoice*>(shown);
            ASSERT_NE(dialog, nullptr);
            windowCaption = dialog->windowTitle();
            dialog->txtSupplierCode->setText(c.supplier);
            if (*c.number) {
                dialog->txtDocNum->setText(c.number);
            } else {
                ui::ModalScript pick([&](QWidget*) { dialog->invoicePicker().cmdSelect->click(); });
                dialog->cmdInvoice->click();
                EXPECT_EQ(dialog->txtDocNum->text(), "SI-55871");
            }
            dialog->cmdOptions[0]->click();
        });
        entry(c.entry)->trigger();
        EXPECT_EQ(windowCaption, c.windowCaption);

        QString viewerCaption;
        const report::Document* document = shownDocument(&viewerCaption);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(viewerCaption, c.viewerCaption);
        EXPECT_EQ(document->definition().fileName, c.file);
        const QString where = QStringLiteral("FROM tbInvRRDetails D JOIN tbInvRRHeader H ON H.RecordNumber = "
                                             "D.RecordNumber WHERE H.SupplierID = '1' AND %1").arg(c.lines);
        const int lines = scalar("SELECT COUNT(*) " + where).toInt();
        const double total = scalar("SELECT SUM(D.TotalNetCost) " + where).toDouble();
        ASSERT_GT(lines, 0);
        EXPECT_EQ(document->rowCount(), lines);
        const QString text = document->text();
        const QString totalLine = text.section(QStringLiteral("%1 (%2 lines)").arg(c.totalLabel).arg(lines), 1)
                                      .section('\n', 0, 1);
        EXPECT_TRUE(totalLine.contains(money(total))) << text.toStdString();
    }
}

// A number without a document of this kind for the supplier is refused when the box is left and
// at OK; an empty number is refused at OK. Nothing is printed.
TEST_P(PrintDialogTest, MissingDocumentsAreRefused) {
    const struct {
        const char* summaryCode;
        const char* supplier;
        const char* number;
        const char* message;
    } cases[] = {
        {"PU", "1", "", "Invalid Invoice Number..."},
        {"PU", "", "SI-55871", "Invoice number does not exist..."},
        {"PU", "1", "RS-0001", "Invoice number does not exist..."},
        {"RS", "1", "SI-55871", "Invoice number does not exist..."},
        // Typed as they stand: matched literally, never part of a statement.
        {"PU", "1", "SI-'; DELETE FROM tbInvRRHeader; --", "Invoice number does not exist..."},
        {"PU", "1", "SI-%", "Invoice number does not exist..."},
        {"PU", "1", "SI-5587_", "Invoice number does not exist..."},
        {"PU", "1", "SI-\\55871", "Invoice number does not exist..."},
    };
    const int documents = scalar("SELECT COUNT(*) FROM tbInvRRHeader").toInt();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        frmPrintInvoice dialog;
        dialog.setWhatReport(2);
        dialog.setSummaryCode(c.summaryCode);
        ui::MessageScript messages;
        ui::ModalScript modal([&](QWidget*) {
            dialog.txtSupplierCode->setText(c.supplier);
            dialog.txtDocNum->setText(c.number);
            dialog.cmdOptions[0]->click();
            EXPECT_TRUE(dialog.isVisible());
            dialog.cmdOptions[1]->click();
        });
        ui::showModal(&dialog);
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        QString caption;
        EXPECT_EQ(shownDocument(&caption), nullptr);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tbInvRRHeader").toInt(), documents);

    // A control character typed or pasted into a box is refused there.
    frmPrintInvoice dialog;
    dialog.show();
    dialog.txtDocNum->setText("SI-55871");
    dialog.txtDocNum->insert(QStringLiteral("X") + QChar(0));
    EXPECT_EQ(dialog.txtDocNum->text(), "SI-55871");
}

// The receiving report printed is the one whose number the box holds: a number changed after a
// pick is looked up again, and of a document and its correction the document is printed.
TEST_P(PrintDialogTest, ReceivingReportOfTheNumberInTheBox) {
    frmPrintInvoice dialog;
    dialog.setWhatReport(2);
    dialog.setSummaryCode("PU");
    ui::ModalScript modal([&](QWidget*) {
        QApplication::setActiveWindow(&dialog);
        dialog.txtSupplierCode->setFocus();
        dialog.txtSupplierCode->setText("1");
        dialog.txtDocNum->setFocus();  // leaving the code box finds the supplier
        ui::ModalScript pick([&](QWidget*) {
            auto& picker = dialog.invoicePicker();
            picker.flexMSHInvoice->setCurrentIndex(picker.flexMSHInvoice->model()->index(1, 0));
            picker.cmdSelect->click();
        });
        dialog.cmdInvoice->click();
        EXPECT_EQ(dialog.txtDocNum->text(), "SI-56010");
        EXPECT_EQ(dialog.RecordNumber(), 3);
        keepPicture(dialog, "frmPrintInvoice");
        dialog.txtDocNum->setText("SI-55871");
        dialog.cmdOptions[0]->click();
    });
    ui::showModal(&dialog);
    EXPECT_EQ(dialog.txtSupplierName->text(), scalar("SELECT SupplierName FROM tbInvSupplier WHERE SupplierID = '1'"));
    EXPECT_EQ(dialog.RecordNumber(), 1);
    QString caption;
    const report::Document* document = shownDocument(&caption);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->rowCount(), scalar("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = 1").toInt());
}

// The receiving report found for the number in the box is printed only while that very report is
// on file: deleted on another workstation before OK, and its record number taken by another
// receipt saved there, it is refused as deleted and nothing is printed.
TEST_P(PrintDialogTest, AReceivingReportDeletedMeanwhileIsNotPrinted) {
    const auto saveReport = [](db::Connection& c, const char* invoice) {
        const receiving::ReceivingHeader header{.locationID = "19", .transactionType = 3, .supplierID = "1",
                                                .documentNumber = invoice, .transDate = test_support::someDay()};
        const receiving::ReceivingLine line{.itemID = "10003", .packing = inv::Decimal(1), .quantity = inv::Decimal(2)};
        return receiving::saveReceivingReport(c, header, {line}, "ADMIN").recordNumber;
    };
    const qint64 found = saveReport(session::SQLConnection(), "SI-FOUND");
    frmPrintInvoice dialog;
    dialog.setWhatReport(2);
    dialog.setSummaryCode("PU");
    ui::MessageScript messages;
    ui::ModalScript modal([&](QWidget*) {
        QApplication::setActiveWindow(&dialog);
        dialog.txtSupplierCode->setFocus();
        dialog.txtSupplierCode->setText("1");
        dialog.txtDocNum->setFocus();
        dialog.txtDocNum->setText("SI-FOUND");
        dialog.cmdOptions[0]->setFocus();  // leaving the number box finds the report
        EXPECT_EQ(dialog.RecordNumber(), found);
        const auto other = database().openAnother();
        test_support::worksAs(*other);
        receiving::deleteOpenDocument(*other, found);
        ASSERT_EQ(saveReport(*other, "SI-THEIRS"), found);
        dialog.cmdOptions[0]->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.cmdOptions[1]->click();
    });
    ui::showModal(&dialog);
    EXPECT_EQ(messages.texts(), QStringList{"This receiving report was deleted on another workstation meanwhile."});
    QString caption;
    EXPECT_EQ(shownDocument(&caption), nullptr);
}

// An upgrade on another workstation after the dialog found the receiving report, and after this
// workstation had read and printed one: it adds a column to the report's tables and (on
// PostgreSQL) widens their invoice numbers and item codes. OK prints the report at the first
// press, with no message.
TEST_P(PrintDialogTest, AReceivingReportPrintsAfterAnotherWorkstationChangedItsTables) {
    const auto printFound = [&](const QString& upgrade) {
        frmPrintInvoice dialog;
        dialog.setWhatReport(2);
        dialog.setSummaryCode("PU");
        ui::ModalScript modal([&](QWidget*) {
            QApplication::setActiveWindow(&dialog);
            dialog.txtSupplierCode->setFocus();
            dialog.txtSupplierCode->setText("1");
            dialog.txtDocNum->setFocus();
            dialog.txtDocNum->setText("SI-55871");
            dialog.cmdOptions[0]->setFocus();
            if (!upgrade.isEmpty())
                database().openAnother()->executeScript(upgrade);
            dialog.cmdOptions[0]->click();
        });
        ui::showModal(&dialog);
        EXPECT_EQ(dialog.RecordNumber(), 1);
    };
    ui::MessageScript messages;
    const qsizetype windows = main_->workspace()->subWindowList().size();
    printFound({});
    printFound(test_support::upgradeElsewhere(
        GetParam(), {"tbInvRRHeader", "tbInvRRDetails"},
        "ALTER TABLE tbInvRRHeader ALTER COLUMN TransNum TYPE VARCHAR(30), ALTER COLUMN SupplierID TYPE VARCHAR(24);\n"
        "ALTER TABLE tbInvRRDetails ALTER COLUMN ItemID TYPE VARCHAR(24);"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    QString caption;
    const report::Document* document = shownDocument(&caption);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->rowCount(), scalar("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = 1").toInt());
    EXPECT_EQ(main_->workspace()->subWindowList().size(), windows + 2);
}

INVENTORY_INSTANTIATE_BACKENDS(PrintDialogTest);

}  // namespace
