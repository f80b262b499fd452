#include "app/MainCommands.h"
#include "app/frmInvMain.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportPrinting.h"
#include "support/FileDialogListing.h"
#include "support/FolderChanges.h"
#include "support/SqliteByAnotherProcess.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QMessageBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using app::MainCommands;
using app::Opening;
using app::Shown;

namespace {

// A window as the later windows are written: it reads its input property when it loads (on
// showing) and sets its own caption and control states there.
class FakeList : public QWidget {
public:
    FakeList() {
        chkAll = new QCheckBox(this);
        chkAll->setObjectName("chkAll");
    }
    QString SummaryCode;
    QString loadedWith;
    int loads = 0;
    QCheckBox* chkAll = nullptr;

protected:
    void showEvent(QShowEvent*) override {
        ++loads;
        loadedWith = SummaryCode;
        setWindowTitle("Own caption");
        chkAll->setVisible(false);
    }
};

class MainCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::resetSharedState();
        window_.show();
    }
    QMdiSubWindow* frameOf(QWidget& w) { return qobject_cast<QMdiSubWindow*>(w.parentWidget()); }
    Opening<FakeList> list(const char* summaryCode, Shown shown = Shown::ModelessFocus) {
        return {.shown = shown,
                .inputs = [summaryCode](FakeList& w) { w.SummaryCode = summaryCode; },
                .controls = [](FakeList& w) { w.chkAll->setVisible(true); },
                .picture = 1};
    }

    app::frmInvMain window_;
    MainCommands& commands_ = window_.commands();
};

TEST_F(MainCommandsTest, OneInstancePerWindowAndNamedSecondInstances) {
    FakeList& first = commands_.instance<FakeList>();
    EXPECT_EQ(&commands_.instance<FakeList>(), &first);
    FakeList& returns = commands_.instance<FakeList>(app::gReturnRegister);
    EXPECT_NE(&returns, &first);
    EXPECT_EQ(&commands_.instance<FakeList>(app::gReturnRegister), &returns);
}

// Inputs before the load, control states after it; a second choice only fronts the window.
TEST_F(MainCommandsTest, ModelessWindowsOpenInTheWorkspaceOnceAndComeToTheFront) {
    commands_.open(list("PU"));
    FakeList& purchases = commands_.instance<FakeList>();
    QMdiSubWindow* frame = frameOf(purchases);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(purchases.isVisible());
    EXPECT_EQ(purchases.loadedWith, "PU");
    EXPECT_TRUE(purchases.chkAll->isVisible());
    EXPECT_FALSE(purchases.windowIcon().isNull());

    commands_.open(list("RS"), app::gReturnRegister);
    FakeList& returns = commands_.instance<FakeList>(app::gReturnRegister);
    EXPECT_EQ(returns.loadedWith, "RS");
    EXPECT_EQ(window_.workspace()->activeSubWindow(), frameOf(returns));
    EXPECT_TRUE(purchases.isVisible());  // side by side

    commands_.open(list("PU"));
    EXPECT_EQ(purchases.loads, 1);
    EXPECT_EQ(window_.workspace()->activeSubWindow(), frame);

    // Closed and chosen again: the same instance loads anew with the inputs set again.
    frame->close();
    EXPECT_FALSE(purchases.isVisible());
    purchases.SummaryCode = "XX";
    commands_.open(list("PU"));
    EXPECT_TRUE(purchases.isVisible());
    EXPECT_EQ(purchases.loads, 2);
    EXPECT_EQ(purchases.loadedWith, "PU");
}

TEST_F(MainCommandsTest, ModalWindowsOpenOverTheMainWindowAndTheCommandWaits) {
    bool sawControls = false;
    QString caption;
    {
        ui::ModalScript script([&](QWidget* w) {
            auto* list = static_cast<FakeList*>(w);
            sawControls = list->chkAll->isVisible();
            caption = list->windowTitle();
        });
        commands_.open(Opening<FakeList>{
            .shown = Shown::Modal,
            .controls = [](FakeList& w) {
                w.chkAll->setVisible(true);
                w.setWindowTitle("LIST OF RECEIVING REPORTS");
            }});
        EXPECT_EQ(script.shownCount(), 1);
    }
    FakeList& w = commands_.instance<FakeList>();
    EXPECT_TRUE(sawControls);
    EXPECT_EQ(caption, "LIST OF RECEIVING REPORTS");
    EXPECT_TRUE(w.isWindow());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(frameOf(w), nullptr);

    // The same instance may later open modelessly, inside the workspace.
    commands_.open(list("PU", Shown::Modeless));
    EXPECT_NE(frameOf(w), nullptr);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MainCommandsTest, AFailingCommandShowsItsErrorAndTheMainWindowGoesOn) {
    commands_.add("mnuPr", [] { throw inv::Error(5, "frmRIVHeader", "Cannot open the list."); });
    ui::MessageScript messages;
    commands_.run("mnuPr");
    EXPECT_EQ(messages.texts(), QStringList({"Cannot open the list."}));
    EXPECT_TRUE(window_.isVisible());
}

TEST_F(MainCommandsTest, PrinterSetupIgnoresACancelledDialog) {
    ui::MessageScript messages;
    QString title;
    {
        ui::ModalScript script([&](QWidget* w) {
            title = w->windowTitle();
            static_cast<QDialog*>(w)->reject();
        });
        window_.mnuPageSetup->trigger();
        EXPECT_EQ(script.shownCount(), 1);
    }
    EXPECT_EQ(title, "Page Setup");
    EXPECT_TRUE(messages.shown().empty());
}

// The dialog chooses where reports print and prints nothing: its button says OK, and its OK says
// where reports go now.
TEST_F(MainCommandsTest, PrinterSetupChoosesWhereReportsPrintAndSaysSo) {
    ui::MessageScript messages;
    QString button;
    {
        ui::ModalScript script([&](QWidget* w) {
            for (QDialogButtonBox* buttons : w->findChildren<QDialogButtonBox*>())
                if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                    button = ok->text();
            static_cast<QDialog*>(w)->accept();
        });
        window_.mnuPageSetup->trigger();
    }
    EXPECT_EQ(button, "OK");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Information);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Reports will") ||
                messages.shown()[0].text.startsWith("No printer is set up"))
        << messages.shown()[0].text.toStdString();
}

// Printer Setup takes the PDF file named in it without opening it, then and each time it is shown
// again with that file: a name made nowhere, and after it was taken by a link to a named pipe or to
// where no file is, nothing opens the pipe and nothing is made where the link leads.
TEST_F(MainCommandsTest, PrinterSetupOpensNoPrintFileItself) {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString pipe = elsewhere.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A reader stands at the pipe, so that a writer opening it goes on; it hears whether one did.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const QString printed = folder.filePath("printed.pdf");
    const QString missing = elsewhere.filePath("victim.pdf");
    // Answered as a user would: the PDF file named (when asked for), OK, and Yes to "overwrite?".
    const auto setUp = [&](const QString& typed) {
        ui::MessageScript messages;
        ui::ModalScript script([&](QWidget* w) {
            if (!typed.isEmpty()) {
                auto* printers = w->findChild<QComboBox*>("printers");
                ASSERT_NE(printers, nullptr);
                printers->setCurrentIndex(printers->count() - 1);
                auto* file = w->findChild<QLineEdit*>("filename");
                ASSERT_NE(file, nullptr);
                file->setText(typed);
            }
            QTimer::singleShot(0, [] {
                for (QWidget* box : QApplication::topLevelWidgets())
                    if (auto* question = qobject_cast<QMessageBox*>(box); question && question->isVisible())
                        question->button(QMessageBox::Yes)->click();
            });
            for (QDialogButtonBox* buttons : w->findChildren<QDialogButtonBox*>())
                if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                    ok->click();
        });
        window_.mnuPageSetup->trigger();
        EXPECT_EQ(script.shownCount(), 1);
        return messages.texts();
    };
    test_support::MadeFiles made(folder.path());
    EXPECT_EQ(setUp(printed), QStringList("Reports will be printed to the PDF file " + printed + "."));
    EXPECT_EQ(made.names(), QStringList());
    for (const QString& target : {pipe, missing}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(printed);
        ASSERT_TRUE(QFile::link(target, printed));
        QStringList said("Reports will be printed to the PDF file " + printed + ".");
        if (target == pipe)
            said.prepend(printed + " already exists.\nDo you want to overwrite it?");
        EXPECT_EQ(setUp(QString()), said);
        EXPECT_EQ(QFileInfo(printed).symLinkTarget(), target);
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    pollfd heard{reader, POLLIN, 0};
    EXPECT_EQ(::poll(&heard, 1, 0), 0) << "the pipe was opened";
    ::close(reader);
    shell::setPrintOutputFile(QString());
}

// Printer Setup named a PDF file that exists: the user is asked before it is replaced, and No
// keeps the file and the dialog open, reports printing where they did.
TEST_F(MainCommandsTest, PrinterSetupAsksBeforeReplacingAnExistingFile) {
    QTemporaryDir folder;
    const QString existing = folder.filePath("existing.pdf");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    ui::MessageScript messages;
    messages.answer(ui::Answer::No);
    bool acceptedAfterNo = true;
    {
        ui::ModalScript script([&](QWidget* w) {
            auto* printers = w->findChild<QComboBox*>("printers");
            ASSERT_NE(printers, nullptr);
            printers->setCurrentIndex(printers->count() - 1);
            w->findChild<QLineEdit*>("filename")->setText(existing);
            for (QDialogButtonBox* buttons : w->findChildren<QDialogButtonBox*>())
                if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                    ok->click();
            acceptedAfterNo = static_cast<QDialog*>(w)->result() == QDialog::Accepted;
            static_cast<QDialog*>(w)->reject();
        });
        window_.mnuPageSetup->trigger();
        EXPECT_EQ(script.shownCount(), 1);
    }
    EXPECT_EQ(messages.texts(), QStringList(existing + " already exists.\nDo you want to overwrite it?"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].buttons, ui::Buttons::YesNo);
    EXPECT_FALSE(acceptedAfterNo);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "kept");
}

// Printer Setup's button that looks for the PDF file lists the folder it opens on, the database's
// folder where the user goes, without opening a file of it, and takes the file chosen there: the
// locks this workstation's connection holds on those files stay, so that another process that
// opens and closes the database, as sqlite3 does here, deletes no log under them, and a save made
// after reaches the file.
TEST_F(MainCommandsTest, PrinterSetupLooksForThePrintFileWithoutOpeningTheDatabasesFiles) {
    test_support::TestDatabase database(db::Backend::SQLite, test_support::TestDatabase::Content::Empty);
    db::Connection& workstation = database.connection();
    const QString main = database.settings().sqlitePath;
    const QString folder = QFileInfo(main).absolutePath();
    const QString saves = "SELECT group_concat(Text, ',') FROM tbWorkstationSaves";
    workstation.executeScript("CREATE TABLE tbWorkstationSaves (Text VARCHAR(20));");
    workstation.execute("INSERT INTO tbWorkstationSaves (Text) VALUES (?)", {"BEFORE"});
    const std::optional<ino_t> log = test_support::inodeOf(main + "-wal");
    ASSERT_TRUE(log.has_value());
    const QString chosen = QDir(folder).filePath("chosen.pdf");
    int listed = 0;
    const auto browse = [&](QFileDialog& dialog) {
        test_support::listFolderIn(dialog, folder);
        dialog.selectFile(chosen);
        static_cast<QDialog&>(dialog).accept();
        ++listed;
    };
    {
        ui::ModalScript script([&](QWidget* w) {
            if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
                browse(*dialog);
                return;
            }
            auto* printers = w->findChild<QComboBox*>("printers");
            ASSERT_NE(printers, nullptr);
            printers->setCurrentIndex(printers->count() - 1);
            w->findChild<QLineEdit*>("filename")->setText(QDir(folder).filePath("printed.pdf"));
            // A dialog of Qt's own runs by itself: found once it shows.
            QTimer::singleShot(0, [&] {
                for (QWidget* shown : QApplication::topLevelWidgets())
                    if (auto* dialog = qobject_cast<QFileDialog*>(shown); dialog && dialog->isVisible())
                        browse(*dialog);
            });
            auto* button = w->findChild<QAbstractButton*>("fileBrowser");
            ASSERT_NE(button, nullptr);
            button->click();
            EXPECT_EQ(w->findChild<QLineEdit*>("filename")->text(), chosen);
            static_cast<QDialog*>(w)->reject();
        });
        window_.mnuPageSetup->trigger();
    }
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(test_support::readByAnotherProcess(main, saves), "BEFORE");
    EXPECT_EQ(test_support::inodeOf(main + "-wal"), log) << "the log was deleted under the workstation";
    workstation.execute("INSERT INTO tbWorkstationSaves (Text) VALUES (?)", {"AFTER"});
    EXPECT_EQ(test_support::readByAnotherProcess(main, saves), "BEFORE,AFTER");
}

TEST_F(MainCommandsTest, WindowMenuArrangesAndListsTheChildWindows) {
    commands_.open(list("PU", Shown::Modeless));
    commands_.open(list("RS", Shown::Modeless), app::gReturnRegister);
    QMdiSubWindow* left = frameOf(commands_.instance<FakeList>());
    QMdiSubWindow* right = frameOf(commands_.instance<FakeList>(app::gReturnRegister));
    const QRect area = window_.workspace()->viewport()->rect();

    window_.mnuWindowTileVertical->trigger();
    EXPECT_EQ(left->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(right->geometry().left(), area.width() / 2);
    window_.mnuWindowTileHorizontal->trigger();
    EXPECT_EQ(left->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(right->geometry().top(), area.height() / 2);

    emit window_.mnuWindow->aboutToShow();
    QStringList listed;
    for (QAction* a : window_.mnuWindow->actions())
        if (a->isCheckable())
            listed << a->text();
    EXPECT_EQ(listed, QStringList({"&1 Own caption", "&2 Own caption"}));
    emit window_.mnuWindow->aboutToShow();  // listed anew, not twice
    EXPECT_EQ(window_.mnuWindow->actions().size(), 3 + 1 + 2);
}

// Ctrl+W is Withdrawal Posting whatever window is open in the workspace; the window's frame
// closes with Ctrl+F4.
TEST_F(MainCommandsTest, MenuShortcutsWorkWhileAChildWindowIsOpen) {
    int withdrawals = 0;
    commands_.add("mnuWithdraw", [&] { ++withdrawals; });
    shell::gMenuRights.isWD = true;
    window_.GetMenuRights();
    commands_.open(list("PU"));
    FakeList& child = commands_.instance<FakeList>();
    QApplication::setActiveWindow(&window_);
    child.chkAll->setFocus();
    QTest::keyClick(child.chkAll, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(withdrawals, 1);
    EXPECT_TRUE(frameOf(child)->isVisible());
    QTest::keyClick(child.chkAll, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(frameOf(child)->isVisible());
}

TEST_F(MainCommandsTest, ExitClosesTheMainWindow) {
    window_.mnuExit->trigger();
    EXPECT_FALSE(window_.isVisible());
}

}  // namespace
