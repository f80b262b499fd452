/*
 * Tests the background window and the progress window against a database and a temporary program
 * folder. Each test signs on (or deliberately does not), builds a window, calls load with a parent
 * widget, and then checks labels, the timer and the animations. The fixture points the program
 * folder at a fresh temporary directory before each test, so an animation counts as present only
 * when a test writes its file there. The folder setting is cleared at teardown.
 */
#include "shell/windows/AnimationPlayer.h"
#include "shell/windows/ProgramFolder.h"
#include "shell/windows/frmAnimate.h"
#include "app/frmTemp.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>

using test_support::DatabaseTest;

namespace {

// The smallest animation QMovie reads: a one-frame GIF (the name's extension does not matter).
void writeAnimation(const QString& path) {
    static const unsigned char gif[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff,
        '!', 0xf9, 4, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
    QFile file(path);
    // A failed ASSERT here returns only from this helper, so the calling test carries on without
    // the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(gif), sizeof gif);
}

class BackgroundWindowTest : public DatabaseTest {
protected:
    // Windows look for their animation files in the program folder, so each test starts with none
    // present.
    void prepare() override { shell::setProgramFolder(folder_.path()); }
    void TearDown() override {
        // Cleared before the base teardown so no later test points at this test's deleted
        // directory.
        shell::setProgramFolder(QString());
        DatabaseTest::TearDown();
    }
    QString file(const char* name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    // Parent widget handed to each load call.
    QWidget main_;
};

TEST_P(BackgroundWindowTest, ShowsTheSayingThenTheSecondSayingOnTheTimer) {
    // Emptying the table makes the inserted row the only saying the window can show.
    db().execute("DELETE FROM tbInvSaying");
    db().execute("INSERT INTO tbInvSaying (SayingID, Saying, Saying2, Verse) VALUES (?, ?, ?, ?)",
                 {1, "First", "Second", "Verse"});
    auto user = test_support::signOnForTest(database());
    app::frmTemp window;
    window.load(main_);
    EXPECT_EQ(window.lblSaying->text(), "First");
    EXPECT_EQ(window.lblVerse->text(), "Verse");
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 10000);
    // Emitting timeout directly runs the timer's handler without waiting the 10000 ms interval.
    QMetaObject::invokeMethod(window.Timer1, "timeout");
    EXPECT_EQ(window.lblSaying->text(), "Second");
}

TEST_P(BackgroundWindowTest, NoSayingKeepsTheDesignTextsUntilTheTimerEmptiesTheSaying) {
    db().execute("DELETE FROM tbInvSaying");
    auto user = test_support::signOnForTest(database());
    app::frmTemp window;
    // The texts set at construction, read before load can replace them.
    const QString designSaying = window.lblSaying->text(), designVerse = window.lblVerse->text();
    window.load(main_);
    EXPECT_EQ(window.lblSaying->text(), designSaying);
    EXPECT_EQ(window.lblVerse->text(), designVerse);
    QMetaObject::invokeMethod(window.Timer1, "timeout");
    EXPECT_EQ(window.lblSaying->text(), "");
}

TEST_P(BackgroundWindowTest, PlaysOnlyTheAnimationsThatArePresent) {
    auto user = test_support::signOnForTest(database());
    writeAnimation(file("RIN.avi"));
    {
        // The first window is destroyed at the end of this block, before QUO.avi is written, so
        // the second load finds both files.
        app::frmTemp window;
        window.load(main_);
        EXPECT_TRUE(window.Animation2->isHidden());
        EXPECT_FALSE(window.Animation3->isHidden());
        EXPECT_TRUE(window.Animation3->isPlaying());
    }
    writeAnimation(file("QUO.avi"));
    app::frmTemp window;
    window.load(main_);
    EXPECT_TRUE(window.Animation2->isPlaying());
    EXPECT_TRUE(window.Animation3->isPlaying());
}

// Without a connection the load ends quietly: design texts, no animation, the timer running.
TEST_P(BackgroundWindowTest, AFailingLoadEndsQuietly) {
    // With QUO.avi present, Animation2 staying hidden shows that the failed load caused it, not a
    // missing file.
    writeAnimation(file("QUO.avi"));
    app::frmTemp window;
    const QString designSaying = window.lblSaying->text();
    window.load(main_);
    EXPECT_EQ(window.lblSaying->text(), designSaying);
    EXPECT_TRUE(window.Animation2->isHidden());
    EXPECT_TRUE(window.Timer1->isActive());
}

TEST_P(BackgroundWindowTest, ProgressWindowNeedsItsAnimation) {
    shell::frmAnimate missing;
    EXPECT_EQ(missing.windowTitle(), "Generating report...");
    // Without FileCopy.AVI in the program folder, load throws.
    EXPECT_THROW(missing.load(), inv::Error);

    writeAnimation(file("FileCopy.AVI"));
    shell::frmAnimate window;
    window.load();
    // Load prepares the animation without starting it; play and stop drive it.
    EXPECT_FALSE(window.Animation1->isPlaying());
    window.Animation1->play();
    EXPECT_TRUE(window.Animation1->isPlaying());
    window.Animation1->stop();
    EXPECT_FALSE(window.Animation1->isPlaying());
}

// TEST_P cases run only once instantiated.
INVENTORY_INSTANTIATE_BACKENDS(BackgroundWindowTest);

}  // namespace
