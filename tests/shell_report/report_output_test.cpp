#include "platform/core/Error.h"
#include "platform/db/PrivateTable.h"
#include "platform/db/SqliteFiles.h"
#include "platform/report/Document.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WindowOpening.h"
#include "database/Schema.h"
#include "report/ReportFixture.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportConnections.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/ReportPrinting.h"
#include "shell/report_output/ReportView.h"
#include "shell/report_output/frmReportViewer.h"
#include "shell/report_output/frmReportViewerModal.h"
#include "shell_report/RefusedReportFiles.h"
#include "support/Artifacts.h"
#include "support/AtRest.h"
#include "support/AnotherProgramsDatabase.h"
#include "support/FileContents.h"
#include "support/FileDialogListing.h"
#include "support/FolderChanges.h"
#include "support/SqliteByAnotherProcess.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPointer>
#include <QPushButton>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using report_test::reportFile;
using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

class ReportOutputTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        report_test::createStockTables(db());
        session::current().gCurrentUser = std::make_unique<signon::clsCurrentUser>();
        session::current().gCurrentUser->signOn(database().openAnother(), "E001", "Tester", "00");
        session::current().gCompany = "General Hospital";
        session::current().gAddress1 = "1 Main Street";
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<shell::frmReportViewer*>(w))
                w->close();
        QApplication::processEvents();
        shell::setReportHost(nullptr);
        shell::setPrintOutputFile(QString());
        shell::gReport.reset();
        shell::resetSharedState();
        DatabaseTest::TearDown();
    }
    QVariantList stockValues(const QString& supplier) { return {supplier, 0, QDate(2024, 12, 31), false}; }
    template <typename T>
    static T* child(QWidget* w, const char* name) {
        T* found = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void click(QWidget* w, const char* name) { child<QToolButton>(w, name)->click(); }
    // The viewer on show in a window of its own.
    static shell::frmReportViewer* shownViewer() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<shell::frmReportViewer*>(w); viewer && viewer->isVisible())
                return viewer;
        return nullptr;
    }
    QTemporaryDir folder_;
};

// Positional filling: later fields stay empty, extra values are ignored, and only the two
// supplier-code fields (by their exact names) get the trailing blank.
TEST_P(ReportOutputTest, OpenReportFillsFieldsInOrder) {
    shell::OpenReport(reportFile("Voucher.rpt"), {"0012", 1234.5, "S0001"});
    const report::ReportPart& part = shell::gReport->parameters();
    EXPECT_EQ(part.value(0), "0012");
    EXPECT_EQ(part.value(1), 1234.5);
    EXPECT_EQ(part.value(2), "S0001 ");
    EXPECT_FALSE(part.isSet(3));
    EXPECT_FALSE(part.isSet(4));
    EXPECT_TRUE(shell::gReport->run()->text().startsWith("General Hospital\n1 Main Street\n"));

    shell::OpenReport(reportFile("Voucher.rpt"), {"1", 2, "3", 4, "5", "extra", 7});
    EXPECT_EQ(shell::gReport->parameters().value(4), "5");

    const QString lowerCase = folder_.filePath("Lower.rpt");
    QFile file(lowerCase);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"parameters": [{"name": "{?supplierID}"}, {"name": "{?@Suppliercode}"}]})");
    file.close();
    shell::OpenReport(lowerCase, {"S0001", "S0002"});
    EXPECT_EQ(shell::gReport->parameters().value(0), "S0001");
    EXPECT_EQ(shell::gReport->parameters().value(1), "S0002");
}

// The trailing blank given to {?SupplierID} does not make the report's query miss its rows,
// in the main report and in a subreport.
TEST_P(ReportOutputTest, SupplierCodeWithTrailingBlankStillFindsItsRows) {
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    shell::OpenSubreport("SupplierInfo", {"S0001"});
    EXPECT_EQ(shell::gReport->parameters().value(0), "S0001 ");
    EXPECT_EQ(shell::gReport->subreport("SupplierInfo").value(0), "S0001 ");
    const auto doc = shell::gReport->run();
    EXPECT_EQ(doc->rowCount(), 4);
    EXPECT_TRUE(doc->text().contains("S0001  Acme Drugs"));

    // The export step of the report windows writes the current report as .xlsx.
    const QString written = shell::ExportReportToSpreadsheet(folder_.filePath("rptStock.2024.01.02.03.04.05.xls"));
    EXPECT_EQ(written, folder_.filePath("rptStock.2024.01.02.03.04.05.xlsx"));
    EXPECT_TRUE(report_test::sheetXml(written).contains("<t>Acme Drugs</t>"));
}

TEST_P(ReportOutputTest, OpenErrorsComeBackReadable) {
    const struct {
        std::function<void()> call;
        const char* mentions;
    } cases[] = {
        {[] { shell::OpenReport(reportFile("Missing.rpt"), {}); }, "Missing.rpt was not found"},
        {[] { shell::OpenReport(reportFile("Voucher.rpt"), {"1", "lots"}); }, "{?Amount}"},
        {[] { shell::OpenSubreport("NoSuchPart", {}); }, "no subreport named NoSuchPart"},
        {[] { shell::gReport.reset(); shell::ShowReport(false, "x"); }, "No report is open"},
        {[] { session::current().gCurrentUser.reset(); shell::OpenReport(reportFile("Voucher.rpt"), {}); }, "signed on"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.mentions;
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.mentions))) << e.what();
        }
    }
}

// PrintReport needs every value, and rounds only the values of number fields: a document number
// "0012" in a text field prints as given.
TEST_P(ReportOutputTest, PrintReportChecksAndFormatsItsValues) {
    const QString pdf = folder_.filePath("printed.pdf");
    shell::setPrintOutputFile(pdf);
    EXPECT_THROW(shell::PrintReport(reportFile("Voucher.rpt"), false, {"0012", 1, "S1"}), inv::Error);
    EXPECT_FALSE(QFile::exists(pdf));

    const struct {
        QVariantList values;
        QStringList printed;
    } cases[] = {
        {{"0012", 1234.5, "S0001", 0, "ABC"},
         {"Document: [0012]", "Amount: [1,234.50]", "Supplier: [S0001]", "Quantity: [0.00]", "Remarks: [ABC]"}},
        {{"000123", "1,234.5", "", "1234.567", ""},
         {"Document: [000123]", "Amount: [1,234.50]", "Supplier: []", "Quantity: [1,234.57]", "Remarks: []"}},
    };
    for (const auto& c : cases) {
        QFile::remove(pdf);
        EXPECT_TRUE(shell::PrintReport(reportFile("Voucher.rpt"), false, c.values));
        const QString text = report_test::pdfText(pdf);
        for (const QString& expected : c.printed)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_EQ(shell::gReport->parameters().value(3), 1234.57);  // kept until the caller releases it

    // Without a printer, printing to no file is refused with a message.
    shell::setPrintOutputFile(QString());
    if (QPrinterInfo::availablePrinters().isEmpty())
        EXPECT_THROW(shell::PrintReport(reportFile("Voucher.rpt"), false, cases[0].values), inv::Error);
}

// Two viewers side by side in the main window's area, each with its own report; closing one
// releases the current report and leaves the other showing its own.
TEST_P(ReportOutputTest, ViewersSideBySideKeepTheirOwnReports) {
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    shell::setReportHost(&area);
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    shell::ShowReport(true, "Stock of Acme");
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0002"));
    shell::ShowReport(false, "Stock of Other");
    const QList<QMdiSubWindow*> windows = area.subWindowList();
    ASSERT_EQ(windows.size(), 2);
    auto* first = qobject_cast<shell::frmReportViewer*>(windows[0]->widget());
    auto* second = qobject_cast<shell::frmReportViewer*>(windows[1]->widget());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->windowTitle(), "Stock of Acme");
    EXPECT_TRUE(first->CRViewer1->document()->text().contains("Paracetamol"));
    EXPECT_TRUE(second->CRViewer1->document()->text().contains("Other item"));
    EXPECT_FALSE(second->CRViewer1->document()->text().contains("Paracetamol"));
    EXPECT_TRUE(first->CRViewer1->groupTreeVisible());
    EXPECT_FALSE(second->CRViewer1->groupTreeVisible());
    EXPECT_FALSE(second->CRViewer1->tvGroupTree->isEnabled());

    windows[0]->close();
    QApplication::processEvents();
    EXPECT_EQ(shell::gReport, nullptr);
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(second->CRViewer1->document()->text().contains("Other item"));
    EXPECT_FALSE(second->CRViewer1->lblPageImage->pixmap().isNull());
}

// The modal viewer: pages, zoom and the group tree; the call returns once it is closed.
TEST_P(ReportOutputTest, ModalViewerNavigatesAndReturnsWhenClosed) {
    report_test::addManyItems(db(), 150);
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    bool driven = false;
    ui::ModalScript script([&](QWidget* w) {
        auto* viewer = qobject_cast<shell::frmReportViewerModal*>(w);
        ASSERT_NE(viewer, nullptr);
        driven = true;
        EXPECT_EQ(viewer->windowTitle(), "Stock Report");
        shell::ReportView* view = viewer->CRViewer1;
        const int pages = view->document()->pageCount();
        ASSERT_GE(pages, 3);
        EXPECT_EQ(child<QLabel>(w, "lblPageCount")->text(), QString("of %1").arg(pages));
        EXPECT_FALSE(child<QToolButton>(w, "cmdPreviousPage")->isEnabled());
        click(w, "cmdNextPage");
        EXPECT_EQ(view->currentPage(), 1);
        EXPECT_EQ(child<QSpinBox>(w, "txtPage")->value(), 2);
        click(w, "cmdLastPage");
        EXPECT_EQ(view->currentPage(), pages - 1);
        EXPECT_FALSE(child<QToolButton>(w, "cmdNextPage")->isEnabled());
        child<QSpinBox>(w, "txtPage")->setValue(1);
        EXPECT_EQ(view->currentPage(), 0);

        auto* tree = child<QTreeWidget>(w, "tvGroupTree");
        EXPECT_TRUE(view->groupTreeVisible());
        ASSERT_EQ(tree->topLevelItemCount(), 3);
        EXPECT_EQ(tree->topLevelItem(1)->text(0), "Location: Pharmacy");
        tree->setCurrentItem(tree->topLevelItem(1));
        EXPECT_GT(view->currentPage(), 0);
        EXPECT_TRUE(view->document()->pageText(view->currentPage()).contains("Location: Pharmacy"));

        // It fits the workspace (none here: the screen) and opens with the page as wide as the view.
        EXPECT_TRUE(ui::openingRoom(*viewer).contains(viewer->frameGeometry()));
        EXPECT_TRUE(view->fitsPageWidth());
        EXPECT_LE(view->lblPageImage->pixmap().width(), view->scrPage->viewport()->width());
        auto* zoom = child<QComboBox>(w, "cboZoom");
        zoom->setCurrentIndex(zoom->findData(100));
        const int width = view->lblPageImage->pixmap().width();
        zoom->setCurrentIndex(zoom->findData(200));
        EXPECT_EQ(view->zoom(), 200);
        EXPECT_NEAR(view->lblPageImage->pixmap().width(), 2 * width, 2);
    });
    shell::ShowReportModal(true, "Stock Report");
    EXPECT_TRUE(driven);
    EXPECT_EQ(script.shownCount(), 1);
    EXPECT_EQ(shell::gReport, nullptr);
}

// A viewer opens filling a small workspace, in front even when its caller takes the focus back
// afterwards (a register reloading its list), with its page as wide as the view; the keyboard
// zooms and closes it (Escape, Ctrl+F4), and a page change shows the top of the new page.
TEST_P(ReportOutputTest, ViewerFillsTheWorkspaceComesToTheFrontAndAnswersItsKeys) {
    report_test::addManyItems(db(), 150);
    QMdiArea area;
    area.resize(1000, 500);
    area.show();
    QApplication::setActiveWindow(&area);
    auto* register_ = new QLineEdit;
    QMdiSubWindow* registerFrame = area.addSubWindow(register_);
    registerFrame->show();
    area.setActiveSubWindow(registerFrame);
    shell::setReportHost(&area);
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    shell::ShowReport(false, "Stock");
    register_->setFocus();  // the caller reloads its list after printing
    QApplication::processEvents();
    QPointer<QMdiSubWindow> frame = area.activeSubWindow();
    ASSERT_NE(frame, registerFrame);
    EXPECT_EQ(frame->geometry(), area.viewport()->rect());
    auto* viewer = qobject_cast<shell::frmReportViewer*>(frame->widget());
    ASSERT_NE(viewer, nullptr);
    shell::ReportView* view = viewer->CRViewer1;
    EXPECT_EQ(QApplication::focusWidget(), view->scrPage);
    EXPECT_TRUE(view->fitsPageWidth());
    const int pageWidth = view->lblPageImage->pixmap().width();
    EXPECT_LE(pageWidth, view->scrPage->viewport()->width());
    EXPECT_GE(pageWidth, view->scrPage->viewport()->width() * 8 / 10);

    const int fitted = view->zoom();
    QTest::keyClick(view->scrPage, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(view->zoom(), fitted);
    EXPECT_FALSE(view->fitsPageWidth());
    view->setZoom(100);
    QTest::keyClick(view->scrPage, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(view->zoom(), 125);
    QTest::keyClick(view->scrPage, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(view->scrPage, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view->zoom(), 75);
    QTest::keyClick(view->scrPage, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(view->zoom(), 100);

    QScrollBar* scroll = view->scrPage->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(scroll->maximum());
    click(viewer, "cmdNextPage");
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(scroll->value(), 0);

    QTest::keyClick(view->scrPage, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(shell::gReport, nullptr);

    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    shell::ShowReport(false, "Stock");
    QApplication::processEvents();
    frame = area.activeSubWindow();
    ASSERT_NE(frame, registerFrame);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(frame.isNull());
}

// Without a main window the viewer is a window of its own; its buttons save a PDF, export a
// spreadsheet and print.
TEST_P(ReportOutputTest, ViewerSavesPrintsAndExports) {
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    shell::ShowReport(false, "Stock");
    shell::frmReportViewer* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<shell::frmReportViewer*>(w))
            viewer = v;
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());

    // Both save dialogs open in the user's documents folder; each saved file is confirmed.
    ui::MessageScript messages;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto saveAs = [&](const QString& path) {
        return ui::ModalScript([path, documents](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->directory().absolutePath(), QDir(documents).absolutePath());
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
    };
    {
        auto script = saveAs(folder_.filePath("stock.pdf"));
        click(viewer, "cmdSavePdf");
    }
    EXPECT_TRUE(report_test::pdfText(folder_.filePath("stock.pdf")).contains("Acme Drugs"));
    {
        auto script = saveAs(folder_.filePath("stock.xlsx"));
        click(viewer, "cmdExport");
    }
    EXPECT_TRUE(report_test::sheetXml(folder_.filePath("stock.xlsx")).contains("<t>Paracetamol</t>"));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, QString("The report was saved as %1.").arg(folder_.filePath("stock.pdf")));
    EXPECT_EQ(messages.shown()[1].text, QString("The report was exported to %1.").arg(folder_.filePath("stock.xlsx")));
    EXPECT_EQ(messages.shown()[1].icon, ui::Icon::Information);

    shell::setPrintOutputFile(folder_.filePath("printed.pdf"));
    {
        ui::ModalScript cancel([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        click(viewer, "cmdPrint");
        EXPECT_EQ(cancel.shownCount(), 1);
    }
    EXPECT_FALSE(QFile::exists(folder_.filePath("printed.pdf")));
    {
        ui::ModalScript accept([](QWidget* w) {
            ASSERT_NE(qobject_cast<QPrintDialog*>(w), nullptr);
            qobject_cast<QDialog*>(w)->accept();
        });
        click(viewer, "cmdPrint");
    }
    EXPECT_TRUE(report_test::pdfText(folder_.filePath("printed.pdf")).contains("Grand total (4 items)"));

    viewer->close();
    QApplication::processEvents();
    EXPECT_EQ(shell::gReport, nullptr);
}

// Answers Yes to the question one of Qt's own dialogs asks next (a file dialog's "replace?", a
// print dialog's "overwrite?"), as a user who means it does.
void confirmTheNextQuestion() {
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->button(QMessageBox::Yes))
                box->button(QMessageBox::Yes)->click();
    });
}

// The viewer's Save as PDF, its export and its Print to the workstation's PDF file never write over
// a file of the database (one there or its journal, or a link to one) nor over any SQLite
// database, even once "replace?" is answered Yes: each is refused with a message naming the file
// (Print's before its dialog opens), and the files are as they were. A link at the print file's
// name to any other file is refused too, never written through.
TEST_P(ReportOutputTest, ViewerOutputsNeverWriteOverADatabase) {
    const bool sqlite = GetParam() == db::Backend::SQLite;
    const QString main = database().settings().sqlitePath;
    QStringList kept;  // the files that must stay as they are
    if (sqlite)
        kept << main << db::sqlite::attachedPath(main, "Password") << db::sqlite::attachedPath(main, "FixedAsset");
    const QString other = folder_.filePath("other.sqlite");
    test_support::writeAnotherProgramsDatabase(other);
    const QString notes = folder_.filePath("notes.txt");
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own notes");
    }
    kept << other << notes;
    const QString usersSheet = folder_.filePath("users.xlsx");
    const QString usersPdf = folder_.filePath("users.pdf");
    const QString sameUsers = folder_.filePath("same-users.pdf");  // a hard link: the same file
    if (sqlite) {
        ASSERT_TRUE(QFile::link(kept[1], usersSheet));
        ASSERT_TRUE(QFile::link(kept[1], usersPdf));
    }
    const auto contents = [&] {
        QList<QByteArray> bytes;
        for (const QString& file : kept)
            bytes << test_support::fileContents(file);
        return bytes;
    };
    // The workstation at rest: the saves of both its connections folded into its files.
    for (const db::Connection* connection : {&db(), &session::SQLConnection()})
        test_support::comeToRest(*connection);
    const QList<QByteArray> before = contents();

    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    shell::ShowReport(false, "Stock");
    shell::frmReportViewer* viewer = shownViewer();
    ASSERT_NE(viewer, nullptr);
    // Once the report is read: no connection opens a database whose file has a second name.
    if (sqlite)
        ASSERT_EQ(::link(QFile::encodeName(kept[1]).constData(), QFile::encodeName(sameUsers).constData()), 0);
    const QString ofTheDatabase = " is one of the files of the database " + main + ": give another output file.";
    const QString anSqliteDatabase = " is an SQLite database: give another output file.";
    const struct {
        const char* button;
        QString path;
        QString says;  // after the path
        bool sqliteOnly;
    } cases[] = {
        {"cmdSavePdf", sqlite ? kept[1] : QString(), ofTheDatabase, true},
        {"cmdSavePdf", main + "-wal", ofTheDatabase, true},
        {"cmdExport", usersSheet, ofTheDatabase, true},
        {"cmdExport", sqlite ? kept[2] : QString(), ofTheDatabase, true},  // refused as typed, before ".xlsx"
        {"cmdPrint", usersPdf, ofTheDatabase, true},
        {"cmdPrint", sameUsers, ofTheDatabase, true},
        {"cmdPrint", sqlite ? kept[2] : QString(), ofTheDatabase, true},
        {"cmdSavePdf", other, anSqliteDatabase, false},
        {"cmdPrint", other, anSqliteDatabase, false},
    };
    for (const auto& c : cases) {
        if (c.sqliteOnly && !sqlite)
            continue;
        SCOPED_TRACE((QString(c.button) + ' ' + c.path).toStdString());
        ui::MessageScript messages;
        const bool link = QFileInfo(c.path).isSymLink();
        shell::setPrintOutputFile(c.path);
        {
            ui::ModalScript answer([&](QWidget* w) {
                if (auto* dialog = qobject_cast<QFileDialog*>(w))
                    dialog->selectFile(c.path);
                confirmTheNextQuestion();
                static_cast<QDialog*>(w)->accept();
            });
            click(viewer, c.button);
            EXPECT_EQ(answer.shownCount(), QLatin1String(c.button) == QLatin1String("cmdPrint") ? 0 : 1);
        }
        EXPECT_EQ(messages.texts(), QStringList(c.path + c.says));
        for (const ui::ShownMessage& shown : messages.shown())
            EXPECT_EQ(shown.icon, ui::Icon::Critical);
        EXPECT_EQ(QFileInfo(c.path).isSymLink(), link);
        EXPECT_TRUE(contents() == before);
    }
    QFile::remove(sameUsers);

    const QString notesPdf = folder_.filePath("notes.pdf");
    ASSERT_TRUE(QFile::link(notes, notesPdf));
    shell::setPrintOutputFile(notesPdf);
    {
        ui::MessageScript messages;
        ui::ModalScript accept([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
        click(viewer, "cmdPrint");
        EXPECT_EQ(accept.shownCount(), 0);
        EXPECT_EQ(messages.texts(), QStringList("The file " + notesPdf + " cannot be written: it is a link, not a file"));
    }
    EXPECT_EQ(QFileInfo(notesPdf).symLinkTarget(), notes);
    EXPECT_TRUE(contents() == before);
    viewer->close();
    QApplication::processEvents();
}

// The viewer's save dialogs list the database's folder, the user having gone there, without opening a
// file of it: the locks the workstation's connections hold on those files stay, so that another
// process that opens and closes the database, as sqlite3 does here, deletes no log under them, and
// a save the workstation makes after it reaches the file.
TEST_P(ReportOutputTest, TheSaveDialogsListTheDatabasesFolderWithoutOpeningItsFiles) {
    if (GetParam() != db::Backend::SQLite)
        GTEST_SKIP() << "an SQLite database's own files";
    const QString main = database().settings().sqlitePath;
    const QString saves = "SELECT group_concat(Text, ',') FROM tbWorkstationSaves";
    db::Connection& workstation = session::SQLConnection();
    workstation.executeScript("CREATE TABLE tbWorkstationSaves (Text VARCHAR(20));");
    workstation.execute("INSERT INTO tbWorkstationSaves (Text) VALUES (?)", {"BEFORE"});
    const std::optional<ino_t> log = test_support::inodeOf(main + "-wal");
    ASSERT_TRUE(log.has_value());
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    shell::ShowReport(false, "Stock");
    shell::frmReportViewer* viewer = shownViewer();
    ASSERT_NE(viewer, nullptr);
    for (const char* button : {"cmdSavePdf", "cmdExport"}) {
        SCOPED_TRACE(button);
        {
            ui::ModalScript browse([&](QWidget* w) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                ASSERT_NE(dialog, nullptr);
                test_support::listFolderIn(*dialog, QFileInfo(main).absolutePath());
                dialog->grab().save(test_support::artifactPath(QStringLiteral("%1.png").arg(button)));
                dialog->reject();
            });
            click(viewer, button);
            EXPECT_EQ(browse.shownCount(), 1);
        }
        EXPECT_EQ(test_support::readByAnotherProcess(main, saves), "BEFORE");
        EXPECT_EQ(test_support::inodeOf(main + "-wal"), log) << "the log was deleted under the workstation";
    }
    workstation.execute("INSERT INTO tbWorkstationSaves (Text) VALUES (?)", {"AFTER"});
    EXPECT_EQ(test_support::readByAnotherProcess(main, saves), "BEFORE,AFTER");
    viewer->close();
    QApplication::processEvents();
}

// Print to a PDF file whose name is a link (to no file, in the database's folder or elsewhere) or a
// named pipe is refused at once, before the print dialog opens or looks at the name: nothing is
// made anywhere, the link stays as it was, and nothing opens the pipe, so nothing waits on it.
TEST_P(ReportOutputTest, PrintToAFileThatIsNoPlainFileIsRefusedAtOnce) {
    QTemporaryDir elsewhere;
    const QString pipe = folder_.filePath("pipe.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A reader stands at the pipe, so that a writer opening it goes on; it hears whether one did.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const QString toPipe = folder_.filePath("to-pipe.pdf");
    ASSERT_TRUE(QFile::link(pipe, toPipe));
    struct Case {
        QString path;
        QString leadsTo;  // a link's target, never made
        QString reason;
    };
    std::vector<Case> cases{{toPipe, pipe, "it is a link, not a file"}, {pipe, QString(), "it is not a file"}};
    QStringList watched{folder_.path(), elsewhere.path()};
    const QString journal = database().settings().sqlitePath + "-journal";
    for (const QString& target : {elsewhere.filePath("gone.pdf"), journal}) {
        if (target == journal && GetParam() != db::Backend::SQLite)
            continue;
        const QString link = folder_.filePath(QFileInfo(target).fileName() + ".pdf");
        ASSERT_TRUE(QFile::link(target, link));
        cases.push_back({link, target, "it is a link, not a file"});
    }
    if (GetParam() == db::Backend::SQLite)
        watched << QFileInfo(journal).absolutePath();

    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    shell::ShowReport(false, "Stock");
    shell::frmReportViewer* viewer = shownViewer();
    ASSERT_NE(viewer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        std::vector<std::unique_ptr<test_support::MadeFiles>> made;
        for (const QString& folder : watched)
            made.push_back(std::make_unique<test_support::MadeFiles>(folder));
        shell::setPrintOutputFile(c.path);
        ui::MessageScript messages;
        {
            // The dialog, were it shown, is answered as a user would: Print, and Yes to "overwrite?".
            ui::ModalScript print([](QWidget* w) {
                confirmTheNextQuestion();
                for (QDialogButtonBox* buttons : w->findChildren<QDialogButtonBox*>())
                    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                        ok->click();
            });
            click(viewer, "cmdPrint");
            EXPECT_EQ(print.shownCount(), 0);
        }
        EXPECT_EQ(messages.texts(), QStringList("The file " + c.path + " cannot be written: " + c.reason));
        if (!c.leadsTo.isEmpty()) {
            EXPECT_EQ(QFileInfo(c.path).symLinkTarget(), c.leadsTo);
            if (c.leadsTo != pipe)
                EXPECT_FALSE(QFileInfo::exists(c.leadsTo));
        }
        for (const auto& folder : made)
            EXPECT_EQ(folder->names().join(' ').toStdString(), "");
    }
    pollfd heard{reader, POLLIN, 0};
    EXPECT_EQ(::poll(&heard, 1, 0), 0) << "the pipe was opened";
    ::close(reader);
    viewer->close();
    QApplication::processEvents();
}

// The print file's name taken, while the print dialog is open (after the program checked it), by
// a link to a named pipe or to where no file is (elsewhere, or the database's journal): the dialog
// has no file box and opens nothing, nothing waits on the pipe or is made where a link leads, and
// the print lands at its name through the folder it was checked in, in the link's place.
TEST_P(ReportOutputTest, PrintLandsThroughTheCheckedFolderWhateverTakesItsNameDuringTheDialog) {
    QTemporaryDir elsewhere;
    const QString pipe = folder_.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A reader stands at the pipe, so that a writer opening it goes on; it hears whether one did.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    QStringList targets{pipe, elsewhere.filePath("victim.pdf")};
    if (GetParam() == db::Backend::SQLite)
        targets << database().settings().sqlitePath + "-journal";
    const QString printed = folder_.filePath("printed.pdf");
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    shell::ShowReport(false, "Stock");
    shell::frmReportViewer* viewer = shownViewer();
    ASSERT_NE(viewer, nullptr);
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(printed);
        shell::setPrintOutputFile(printed);
        ui::MessageScript messages;
        {
            ui::ModalScript print([&](QWidget* w) {
                auto* dialog = qobject_cast<QPrintDialog*>(w);
                ASSERT_NE(dialog, nullptr);
                EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
                QFile::remove(printed);
                EXPECT_TRUE(QFile::link(target, printed));
                // Answered as a user would: Print, and Yes to "overwrite?".
                confirmTheNextQuestion();
                for (QDialogButtonBox* buttons : w->findChildren<QDialogButtonBox*>())
                    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                        ok->click();
            });
            click(viewer, "cmdPrint");
            EXPECT_EQ(print.shownCount(), 1);
        }
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_FALSE(QFileInfo(printed).isSymLink());
        EXPECT_TRUE(report_test::pdfText(printed).contains("Grand total (4 items)"));
        if (target != pipe)
            EXPECT_FALSE(QFileInfo::exists(target));
    }
    pollfd heard{reader, POLLIN, 0};
    EXPECT_EQ(::poll(&heard, 1, 0), 0) << "the pipe was opened";
    ::close(reader);
    viewer->close();
    QApplication::processEvents();
}

// Print, PDF and Export answer their access keys wherever the keyboard is in the viewer, so that
// no count of Tabs is needed to reach them.
TEST_P(ReportOutputTest, ViewerButtonsAnswerTheirAccessKeys) {
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    shell::ShowReport(true, "Stock");
    shell::frmReportViewer* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<shell::frmReportViewer*>(w))
            viewer = v;
    ASSERT_NE(viewer, nullptr);
    viewer->activateWindow();
    QApplication::setActiveWindow(viewer);
    const struct {
        Qt::Key key;
        const char* opens;
    } keys[] = {{Qt::Key_P, "print"}, {Qt::Key_D, "save"}, {Qt::Key_E, "save"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(Qt::ALT | k.key).toString().toStdString());
        QStringList opened;
        ui::ModalScript script([&](QWidget* w) {
            opened << (qobject_cast<QPrintDialog*>(w) ? "print" : qobject_cast<QFileDialog*>(w) ? "save" : "other");
            static_cast<QDialog*>(w)->reject();
        });
        QApplication::setActiveWindow(viewer);
        auto* keyboard = viewer->findChild<QScrollArea*>(QStringLiteral("scrPage"));
        ASSERT_NE(keyboard, nullptr);
        keyboard->setFocus();
        QTest::keyClick(keyboard, k.key, Qt::AltModifier);
        QTest::qWaitFor([&] { return !opened.isEmpty(); }, 2000);
        EXPECT_EQ(opened, QStringList(k.opens));
    }
    viewer->close();
    QApplication::processEvents();
}

// A long report shows its first page at once, with "of 1+" pages and no group tree yet; then
// the whole report is read, the page kept on show.
TEST_P(ReportOutputTest, ViewerShowsTheFirstPageThenTheWholeReport) {
    report_test::addManyItems(db(), 150);
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    const int pages = shell::gReport->run()->pageCount();
    ASSERT_GE(pages, 3);
    shell::ShowReport(true, "Stock");
    shell::frmReportViewer* viewer = shownViewer();
    ASSERT_NE(viewer, nullptr);
    shell::ReportView* view = viewer->CRViewer1;
    EXPECT_EQ(view->lblPageCount->text(), "of 1+");
    EXPECT_FALSE(view->lblPageImage->pixmap().isNull());
    EXPECT_EQ(view->tvGroupTree->topLevelItemCount(), 0);
    EXPECT_TRUE(view->cmdNextPage->isEnabled());

    EXPECT_TRUE(QTest::qWaitFor([&] { return view->lblPageCount->text() != "of 1+"; }, 10000));
    EXPECT_EQ(view->lblPageCount->text(), QString("of %1").arg(pages));
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(view->txtPage->maximum(), pages);
    EXPECT_EQ(view->tvGroupTree->topLevelItemCount(), 3);
    EXPECT_TRUE(view->cmdNextPage->isEnabled());
}

// Whatever needs the whole report reads it first when only the first page is in: another page
// (next, last, a number typed) and printing.
TEST_P(ReportOutputTest, ViewerActionsBeforeTheWholeReportIsInReadItFirst) {
    report_test::addManyItems(db(), 150);
    const QString printed = folder_.filePath("printed.pdf");
    shell::setPrintOutputFile(printed);
    const struct {
        const char* action;
        std::function<void(shell::ReportView&)> act;
        int page;  // -1: the last
    } cases[] = {
        {"next page", [](shell::ReportView& view) { view.cmdNextPage->click(); }, 1},
        {"last page", [](shell::ReportView& view) { view.cmdLastPage->click(); }, -1},
        {"page typed", [](shell::ReportView& view) { view.txtPage->setValue(3); }, 2},
        {"print",
         [](shell::ReportView& view) {
             ui::ModalScript accept([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
             view.cmdPrint->click();
         },
         0},
    };
    for (const auto& c : cases) {
        shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
        const int pages = shell::gReport->run()->pageCount();
        shell::ShowReport(false, "Stock");
        shell::frmReportViewer* viewer = shownViewer();
        ASSERT_NE(viewer, nullptr);
        shell::ReportView& view = *viewer->CRViewer1;
        ASSERT_EQ(view.lblPageCount->text(), "of 1+") << c.action;
        c.act(view);
        EXPECT_EQ(view.currentPage(), c.page < 0 ? pages - 1 : c.page) << c.action;
        EXPECT_EQ(view.lblPageCount->text(), QString("of %1").arg(pages)) << c.action;
        viewer->close();
        QApplication::processEvents();
    }
    const QString text = report_test::pdfText(printed);
    EXPECT_TRUE(text.contains("Grand total (154 items)")) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8("\u2026")));
}

// A failed read of the whole report is shown; the first page stays on show alone, and the next
// action that needs the whole report tries again.
TEST_P(ReportOutputTest, ViewerShowsAFailedReadOfTheWholeReportAndKeepsTheFirstPage) {
    report_test::addManyItems(db(), 150);
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    shell::gReport->setRowLimit(shell::gReport->runFirstPage()->rowCount());  // too few for the whole
    ui::MessageScript messages;
    shell::ShowReport(true, "Stock");
    shell::frmReportViewer* viewer = shownViewer();
    ASSERT_NE(viewer, nullptr);
    shell::ReportView* view = viewer->CRViewer1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown().empty(); }, 10000));
    EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(messages.shown()[0].text.contains("StockBySupplier.rpt")) << messages.shown()[0].text.toStdString();
    EXPECT_EQ(view->lblPageCount->text(), "of 1+");
    EXPECT_EQ(view->tvGroupTree->topLevelItemCount(), 0);
    EXPECT_FALSE(view->lblPageImage->pixmap().isNull());

    view->cmdNextPage->click();
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(view->lblPageCount->text(), "of 1+");
}

// A viewer never painted (the program minimised) reads the rest of its report at once, and then
// holds nothing open in the database: no transaction on PostgreSQL, no read that keeps SQLite
// from taking the latest changes into the database file.
TEST_P(ReportOutputTest, AViewerNeverPaintedReadsItsReportToTheEndAndHoldsNothing) {
    report_test::addManyItems(db(), 150);
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    const int pages = shell::gReport->run()->pageCount();
    shell::ReportView view;
    view.setReport(shell::gReport);
    ASSERT_EQ(view.lblPageCount->text(), "of 1+");
    QApplication::processEvents();
    EXPECT_EQ(view.lblPageCount->text(), QString("of %1").arg(pages));
    if (GetParam() == db::Backend::PostgreSQL) {
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                              "AND pid <> pg_backend_pid() AND xact_start IS NOT NULL")
                      .toInt(),
                  0);
    } else {
        db().execute("UPDATE tbRptItem SET Qty = Qty + 1");
        const db::Recordset checkpoint = db().open("PRAGMA main.wal_checkpoint(PASSIVE)");
        EXPECT_EQ(checkpoint.valueAt(0, 2).toInt(), checkpoint.valueAt(0, 1).toInt()) << "frames left in the log";
    }
}

// A reading that failed runs again from the viewer: after a row limit too low (raised meanwhile)
// and after the server ended the report's own session while it sent the rest (more than the
// network holds on the way), the failure is shown once and the next Next reads the whole report
// anew.
TEST_P(ReportOutputTest, AViewerRunsAFailedReadingAgain) {
    report_test::addManyItems(db(), 150);
    QFile wide(folder_.filePath("Wide.rpt"));
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
    wide.write(R"({"query": "SELECT i AS Line, repeat('x', 400) AS Filler FROM generate_series(1, 60000) AS i ORDER BY i",
                   "columns": [{"field": "Line"}, {"field": "Filler", "width": 20}]})");
    wide.close();
    const struct {
        const char* fault;
        QString file;
        QVariantList values;
        std::function<void()> before;  // with the report opened, before it is shown
        std::function<void()> after;   // with its first page on show
    } cases[] = {
        {"row limit", reportFile("StockBySupplier.rpt"), stockValues("S0001"),
         [] { shell::gReport->setRowLimit(shell::gReport->runFirstPage()->rowCount()); },
         [] { shell::gReport->setRowLimit(report::Report::kRowLimit); }},
        {"session ended", wide.fileName(), {}, [] {},
         [this] {
             db().scalar("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = "
                         "current_database() AND pid <> pg_backend_pid() AND xact_start IS NOT NULL");
         }},
    };
    for (const auto& c : cases) {
        if (c.file == wide.fileName() && GetParam() != db::Backend::PostgreSQL)
            continue;  // an SQLite file has no server to lose
        SCOPED_TRACE(c.fault);
        shell::OpenReport(c.file, c.values);
        const int pages = shell::gReport->run()->pageCount();
        c.before();
        ui::MessageScript messages;
        shell::ShowReport(false, "Report");
        shell::frmReportViewer* viewer = shownViewer();
        ASSERT_NE(viewer, nullptr);
        shell::ReportView& view = *viewer->CRViewer1;
        ASSERT_EQ(view.lblPageCount->text(), "of 1+");
        c.after();
        view.cmdNextPage->click();
        EXPECT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(view.lblPageCount->text(), "of 1+");

        view.cmdNextPage->click();
        EXPECT_EQ(messages.shown().size(), 1u) << messages.texts().join('|').toStdString();
        EXPECT_EQ(view.lblPageCount->text(), QString("of %1").arg(pages));
        EXPECT_EQ(view.currentPage(), 1);
        viewer->close();
        QApplication::processEvents();
    }
}

// A report filled into a private copy of a work table cannot be read again from the viewer once
// its session is lost with the copy: the shared table would give it no rows, shown as an empty
// report. It says so instead.
TEST_P(ReportOutputTest, AViewerDoesNotReadAgainARowsCopyLostWithItsSession) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "an SQLite file has no server to lose";
    db().executeScript("CREATE TABLE tbRptWork (Line INTEGER, Filler VARCHAR(400))");
    QFile work(folder_.filePath("Work.rpt"));
    ASSERT_TRUE(work.open(QIODevice::WriteOnly));
    work.write(R"({"query": "SELECT Line, Filler FROM tbRptWork ORDER BY Line",
                   "columns": [{"field": "Line"}, {"field": "Filler", "width": 20}]})");
    work.close();
    std::shared_ptr<db::Connection> connection = shell::takeReportConnection();
    db::makePrivateCopy(*connection, "tbRptWork");
    connection->execute("INSERT INTO tbRptWork SELECT i, repeat('x', 400) FROM generate_series(1, 60000) AS i");
    shell::OpenReport(work.fileName(), {}, std::move(connection));
    ui::MessageScript messages;
    shell::ShowReport(false, "Report");
    shell::frmReportViewer* viewer = shownViewer();
    ASSERT_NE(viewer, nullptr);
    shell::ReportView& view = *viewer->CRViewer1;
    ASSERT_EQ(view.lblPageCount->text(), "of 1+");
    db().scalar("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = "
                "current_database() AND pid <> pg_backend_pid() AND xact_start IS NOT NULL");
    view.cmdNextPage->click();
    view.cmdNextPage->click();
    ASSERT_EQ(messages.shown().size(), 2u) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.texts()[1].contains("cannot be read again here")) << messages.texts()[1].toStdString();
    EXPECT_EQ(view.lblPageCount->text(), "of 1+");
    viewer->close();
    QApplication::processEvents();
}

// A session known again by a temporary table made in it.
void markSession(db::Connection& connection) { connection.executeScript("CREATE TEMPORARY TABLE tbSessionMark (Mark INTEGER)"); }
bool marked(db::Connection& connection) {
    try {
        connection.scalar("SELECT COUNT(*) FROM tbSessionMark");
        return true;
    } catch (const inv::Error&) {
        return false;
    }
}

// The next report reads on the session the report before read on, its temporary tables there,
// once that one has read to its end; while it still reads, another opens. Never the session the
// workstation posts on.
TEST_P(ReportOutputTest, TheNextReportReadsOnTheKeptSessionOnceTheOneBeforeHasReadToItsEnd) {
    report_test::addManyItems(db(), 150);
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    markSession(*shell::gReport->connection());
    shell::ShowReport(false, "First");
    shell::frmReportViewer* first = shownViewer();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->CRViewer1->lblPageCount->text(), "of 1+");

    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    EXPECT_FALSE(marked(*shell::gReport->connection())) << "a session still read by the report before";
    shell::ShowReport(false, "Second");
    QApplication::processEvents();
    EXPECT_NE(first->CRViewer1->lblPageCount->text(), "of 1+");

    for (const char* report : {"Third", "Fourth"}) {
        SCOPED_TRACE(report);
        shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
        EXPECT_TRUE(marked(*shell::gReport->connection()));
        shell::ShowReport(false, report);
        QApplication::processEvents();
    }
    EXPECT_FALSE(marked(session::SQLConnection()));
}

// A report after the server ended the kept session (as a restart ends every session) connects
// again and shows, without a word of the lost session.
TEST_P(ReportOutputTest, AReportAfterTheServerEndedTheKeptSessionConnectsAgain) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "an SQLite file has no server to lose";
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    const int rows = shell::gReport->run()->rowCount();
    const QVariant session = shell::gReport->connection()->scalar("SELECT pg_backend_pid()");
    ASSERT_TRUE(db().scalar("SELECT pg_terminate_backend(CAST(? AS INTEGER), 10000)", {session}).toBool());

    ui::MessageScript messages;
    shell::OpenReport(reportFile("StockBySupplier.rpt"), stockValues("S0001"));
    EXPECT_EQ(shell::gReport->run()->rowCount(), rows);
    shell::ShowReport(false, "After");
    EXPECT_NE(shownViewer(), nullptr);
    EXPECT_EQ(messages.texts().join('|').toStdString(), "");
}

// A report file the database refuses for good is not shown: the viewer's caller gets the reason.
TEST_P(ReportOutputTest, AReportFileTheDatabaseRefusesSaysWhy) {
    database::Schema::create(db());
    for (const refused_reports::RefusedFile& refused : refused_reports::refusedFiles(GetParam())) {
        SCOPED_TRACE(refused.query.toStdString());
        shell::OpenReport(refused_reports::writeReportFile(folder_.path(), refused.query), {});
        try {
            shell::ShowReport(false, "Refused");
            ADD_FAILURE() << "it was shown";
        } catch (const inv::Error& e) {
            refused_reports::expectRefusal(e.description(), refused);
        }
        EXPECT_EQ(shownViewer(), nullptr);
    }
}

INVENTORY_INSTANTIATE_BACKENDS(ReportOutputTest);

}  // namespace
