#include "KeyDriving.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MessageBox.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/ValidateOnLeave.h"
#include "support/KeyTyping.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <vector>
#include <gtest/gtest.h>

// Failures show the moments compared.
static void PrintTo(const QDateTime& moment, std::ostream* os) {
    *os << moment.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")).toStdString();
}

namespace {

using namespace entry_test;

// Tab, Shift+Tab and Enter leave a date box, whatever part of it the cursor is in, so that the
// digits typed next go to the box the focus shows; the arrow keys move between its parts. The
// same in an entry window, where Enter is turned into Tab, and in a plain window, whose default
// button Enter does not press.
TEST(DateBox, TabAndEnterLeaveItTheArrowKeysMoveInsideIt) {
    for (const bool entryWindow : {false, true}) {
        SCOPED_TRACE(entryWindow ? "entry window" : "plain window");
        QDialog window;
        auto* before = new QLineEdit(&window);
        auto* box = new ui::DateTimeBox(&window);
        box->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        box->setDateTime(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        auto* after = new QLineEdit(&window);
        auto* defaultButton = new QPushButton(QStringLiteral("OK"), &window);
        defaultButton->setDefault(true);
        int pressed = 0;
        QObject::connect(defaultButton, &QPushButton::clicked, [&] { ++pressed; });
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{before, box, after, defaultButton})
            layout->addWidget(w);
        if (entryWindow)
            shell::installEntryConventions(&window);
        activate(&window);

        box->setFocus();
        box->setCurrentSection(QDateTimeEdit::MonthSection);
        for (int i = 0; i < 4 && box->currentSection() == QDateTimeEdit::MonthSection; ++i)
            key(Qt::Key_Right);
        EXPECT_EQ(focused(), box);
        EXPECT_EQ(box->currentSection(), QDateTimeEdit::DaySection);
        tab();
        EXPECT_EQ(focused(), after);
        type(QStringLiteral("12"));
        EXPECT_EQ(box->date(), QDate(2024, 3, 15));

        box->setFocus();
        box->setCurrentSection(QDateTimeEdit::MonthSection);
        key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        EXPECT_EQ(focused(), before);

        box->setFocus();
        box->setCurrentSection(QDateTimeEdit::DaySection);
        enter();
        EXPECT_EQ(focused(), after);
        EXPECT_EQ(pressed, 0);
    }
}

// How the box was entered before typing: by Tab (its first part selected), by Shift+Tab (its
// last part), with its whole text selected, or by a click into one of its parts.
enum class Entry {
    Tab, Backtab, WholeText, ClickMonth, ClickDay, ClickYear, ClickHour, ClickMinute, ClickSecond, ClickHalf
};

const char* entryName(Entry entry) {
    switch (entry) {
    case Entry::Tab: return "Tab";
    case Entry::Backtab: return "Shift+Tab";
    case Entry::WholeText: return "whole text";
    case Entry::ClickMonth: return "click into the month";
    case Entry::ClickDay: return "click into the day";
    case Entry::ClickYear: return "click into the year";
    case Entry::ClickHour: return "click into the hour";
    case Entry::ClickMinute: return "click into the minutes";
    case Entry::ClickSecond: return "click into the seconds";
    case Entry::ClickHalf: return "click into AM/PM";
    }
    return "";
}

// Keys pressed as a user presses them, Shift held down for ':' and capitals; '^' is Shift pressed
// and let go alone.
void typeAsAUser(QWidget* target, const QString& keys) {
    const QStringList pieces = keys.split(QLatin1Char('^'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            QTest::keyPress(target, Qt::Key_Shift);
            QTest::keyRelease(target, Qt::Key_Shift, Qt::ShiftModifier);
        }
        test_support::typeKeys(target, pieces[i]);
    }
}

// A window with a date box between two other boxes and an OK button, keys typed as a user does.
struct DateWindow {
    QDialog window;
    QLineEdit* before = new QLineEdit(&window);
    QDateTimeEdit* box;
    QLineEdit* after;
    QPushButton* ok;
    QDateTime pressedWith;

    DateWindow(const QString& format, const QDateTime& shown) {
        box = format.contains(QLatin1Char('h')) ? static_cast<QDateTimeEdit*>(new ui::DateTimeBox(&window))
                                                : new ui::DateBox(&window);
        after = new QLineEdit(&window);
        ok = new QPushButton(QStringLiteral("&OK"), &window);
        box->setDisplayFormat(format);
        box->setDateTime(shown);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{before, box, after, ok})
            layout->addWidget(w);
        QObject::connect(ok, &QPushButton::clicked, [this] {
            if (shell::LeaveBoxFor(*ok))
                pressedWith = box->dateTime();
        });
        activate(&window);
    }

    QLineEdit* text() const { return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly); }

    void clickInto(QDateTimeEdit::Section section) {
        QLineEdit* edit = text();
        const char* const part = section == QDateTimeEdit::MonthSection    ? "MM"
                                 : section == QDateTimeEdit::DaySection    ? "dd"
                                 : section == QDateTimeEdit::YearSection   ? "yyyy"
                                 : section == QDateTimeEdit::HourSection   ? "hh"
                                 : section == QDateTimeEdit::MinuteSection ? "mm"
                                 : section == QDateTimeEdit::SecondSection ? "ss"
                                                                           : "AP";
        const int at = int(box->displayFormat().indexOf(QLatin1String(part)));
        const QRect inside = edit->contentsRect();
        const int x = inside.left() + 2 + edit->fontMetrics().horizontalAdvance(edit->text().left(at + 1));
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, inside.center().y()));
        ASSERT_EQ(box->currentSection(), section);
    }

    void enter(Entry entry) {
        switch (entry) {
        case Entry::Tab:
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Tab);
            break;
        case Entry::Backtab:
            after->setFocus();
            QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Entry::WholeText:
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Tab);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(text()->selectedText(), text()->text());
            break;
        case Entry::ClickMonth: clickInto(QDateTimeEdit::MonthSection); break;
        case Entry::ClickDay: clickInto(QDateTimeEdit::DaySection); break;
        case Entry::ClickYear: clickInto(QDateTimeEdit::YearSection); break;
        case Entry::ClickHour: clickInto(QDateTimeEdit::HourSection); break;
        case Entry::ClickMinute: clickInto(QDateTimeEdit::MinuteSection); break;
        case Entry::ClickSecond: clickInto(QDateTimeEdit::SecondSection); break;
        case Entry::ClickHalf: clickInto(QDateTimeEdit::AmPmSection); break;
        }
        ASSERT_EQ(focused(), box);
    }
};

struct TypedCase {
    const char* format;
    const char* typed;
    std::vector<Entry> entries;
    QDateTime taken;
};

// A date typed in full with its separators is that date, whatever part of the box it was
// typed at; digits alone fill the parts from where they start, a part typed alone changes only
// that part. The box takes it when it is left by Tab, and the keys typed next go on.
TEST(DateBox, TakesTheDateAsTyped) {
    const QDateTime shown(QDate(2026, 12, 13), QTime(10, 30));
    const std::vector<Entry> all{Entry::Tab, Entry::Backtab, Entry::WholeText, Entry::ClickDay, Entry::ClickYear};
    const std::vector<Entry> monthYear{Entry::Tab, Entry::Backtab, Entry::WholeText, Entry::ClickYear};
    const std::vector<Entry> dateTime{Entry::Tab, Entry::Backtab, Entry::WholeText, Entry::ClickDay,
                                      Entry::ClickYear, Entry::ClickHour};
    const TypedCase cases[] = {
        {"MM/dd/yyyy", "10/01/2026", all, QDateTime(QDate(2026, 10, 1), QTime(10, 30))},
        {"MM/dd/yyyy", "11/01/2026", all, QDateTime(QDate(2026, 11, 1), QTime(10, 30))},
        {"MM/dd/yyyy", "1/5/2025", all, QDateTime(QDate(2025, 1, 5), QTime(10, 30))},
        {"MM/dd/yyyy", "02/29/2024", all, QDateTime(QDate(2024, 2, 29), QTime(10, 30))},
        {"MM/dd/yyyy", "12312025", {Entry::Tab, Entry::WholeText, Entry::ClickYear},
         QDateTime(QDate(2025, 12, 31), QTime(10, 30))},
        {"MM/dd/yyyy", "15", {Entry::ClickDay}, QDateTime(QDate(2026, 12, 15), QTime(10, 30))},
        {"MM/dd/yyyy", "2025", {Entry::ClickYear, Entry::Backtab}, QDateTime(QDate(2025, 12, 13), QTime(10, 30))},
        {"MM/yyyy", "11/2025", monthYear, QDateTime(QDate(2025, 11, 13), QTime(10, 30))},
        {"MM/yyyy", "02/2026", monthYear, QDateTime(QDate(2026, 2, 13), QTime(10, 30))},
        {"yyyy", "2024", {Entry::Tab, Entry::WholeText}, QDateTime(QDate(2024, 12, 13), QTime(10, 30))},
        {"MM/dd/yyyy hh:mm:ss AP", "10/01/2026", dateTime, QDateTime(QDate(2026, 10, 1), QTime(10, 30))},
        {"MM/dd/yyyy hh:mm:ss AP", "10/01/2026 02:15:00 PM", {Entry::Tab, Entry::WholeText, Entry::ClickHour},
         QDateTime(QDate(2026, 10, 1), QTime(14, 15))},
    };
    for (const TypedCase& c : cases)
        for (const Entry entry : c.entries) {
            SCOPED_TRACE(std::string(c.format) + " " + c.typed + " after " + entryName(entry));
            DateWindow w(QString::fromLatin1(c.format), shown);
            w.enter(entry);
            ui::MessageScript messages;
            QTest::keyClicks(w.box, QString::fromLatin1(c.typed));
            QTest::keyClick(w.box, Qt::Key_Tab);
            EXPECT_EQ(messages.texts(), QStringList());
            EXPECT_EQ(w.box->date(), c.taken.date());
            if (w.box->displayFormat().contains(QLatin1Char('h')))
                EXPECT_EQ(w.box->time(), c.taken.time());
            EXPECT_EQ(focused(), w.after);
        }
}

// A date box shows the local date of the time it is given, in a zone ahead of UTC early in the
// morning and behind it late in the evening, and gives back that local time.
TEST(DateBox, ShowsTheLocalDateOfTheTimeGiven) {
    const QByteArray zoneBefore = qgetenv("TZ");
    const struct {
        const char* zone;
        QTime time;
    } cases[] = {{"Asia/Manila", QTime(7, 30)}, {"Asia/Manila", QTime(0, 0)}, {"America/New_York", QTime(20, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.time.toString().toStdString());
        qputenv("TZ", c.zone);
        const QDateTime given(QDate(2026, 12, 14), c.time);
        for (const QString format : {QStringLiteral("MM/dd/yyyy"), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")}) {
            DateWindow w(format, given);
            EXPECT_EQ(w.box->date(), QDate(2026, 12, 14));
            EXPECT_EQ(w.text()->text().left(10).toStdString(), "12/14/2026");
            EXPECT_EQ(w.box->dateTime().toLocalTime().time(), c.time);
        }
    }
    if (zoneBefore.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zoneBefore);
}

// Typing the box cannot read as a date it takes is refused with a message quoting the keys as
// typed: the box keeps the focus and shows the date it held, and OK, by its key or a click, does
// nothing. The next date typed replaces it.
TEST(DateBox, RefusesWhatIsNotADate) {
    const QDateTime shown(QDate(2026, 12, 13), QTime(0, 0));
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"13/01/2026", "\"13/01/2026\" is not a date: type it as MM/DD/YYYY."},
        {"13/45/2026", "\"13/45/2026\" is not a date: type it as MM/DD/YYYY."},
        {"02/30/2026", "\"02/30/2026\" is not a date: type it as MM/DD/YYYY."},
        {"11/01/26", "\"11/01/26\" is not a date: type it as MM/DD/YYYY."},
        {"12/29/2026", "The date cannot be later than 12/14/2026."},
    };
    for (const auto& c : cases)
        for (const int leaving : {0, 1, 2}) {  // Tab, Alt+O, a click on OK
            SCOPED_TRACE(std::string(c.typed) + " left by " + std::to_string(leaving));
            DateWindow w(QStringLiteral("MM/dd/yyyy"), shown);
            w.box->setMaximumDate(QDate(2026, 12, 14));
            w.enter(Entry::Tab);
            QTest::keyClicks(w.box, QString::fromLatin1(c.typed));
            EXPECT_EQ(w.text()->text().toStdString(), c.typed);
            ui::MessageScript messages;
            if (leaving == 0)
                QTest::keyClick(w.box, Qt::Key_Tab);
            else if (leaving == 1)
                QTest::keyClick(w.box, Qt::Key_O, Qt::AltModifier);
            else
                QTest::mouseClick(w.ok, Qt::LeftButton);
            EXPECT_FALSE(w.ok->isDown());  // the key press of OK shows it down before it clicks
            QApplication::processEvents();
            EXPECT_EQ(messages.texts().value(0).toStdString(), c.message);
            EXPECT_FALSE(w.pressedWith.isValid());
            EXPECT_EQ(w.box->date(), shown.date());
            EXPECT_EQ(focused(), w.box);
            EXPECT_EQ(w.text()->text().toStdString(), "12/13/2026");

            QTest::keyClicks(w.box, QStringLiteral("12/01/2026"));
            QTest::keyClick(w.box, Qt::Key_O, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.pressedWith.isValid(); }, 5000));
            EXPECT_EQ(w.pressedWith.date(), QDate(2026, 12, 1));
        }
}

// A date with its time typed in full, key by key with Shift held for ':' and capitals, is that
// moment: the seconds not typed are none, and an hour typed without AM or PM is read on the
// 24-hour clock. Shift pressed alone changes nothing. What cannot be read is refused and changes
// nothing: the box shows its date as before.
TEST(DateBox, TakesADateWithItsTimeAsTyped) {
    const QDateTime shown(QDate(2026, 12, 13), QTime(22, 30, 45));
    const QDate day(2026, 12, 10);
    const struct {
        const char* typed;
        QTime taken;  // invalid: refused
    } cases[] = {
        {"12/10/2026 10:10", QTime(10, 10)},
        {"12/10/2026 10:10 AM", QTime(10, 10)},
        {"12/10/2026 10:10 PM", QTime(22, 10)},
        {"12/10/2026 10:10 am", QTime(10, 10)},
        {"12/10/2026 10:10 pm", QTime(22, 10)},
        {"12/10/2026 22:10", QTime(22, 10)},
        {"12/10/2026 12:05", QTime(12, 5)},
        {"12/10/2026 00:05", QTime(0, 5)},
        {"12/10/2026 10:10:10", QTime(10, 10, 10)},
        {"12/10/2026 10:10:10 AM", QTime(10, 10, 10)},
        {"12/10/2026 10:10:10 pm", QTime(22, 10, 10)},
        {"12/10/2026 22:10:10", QTime(22, 10, 10)},
        {"12/10/2026 22:10 PM", QTime(22, 10)},
        {"12/10^/2026 10^:10", QTime(10, 10)},
        {"12/10/2026 25:10", QTime()},
        {"12/10/2026 10:61", QTime()},
        {"12/10/2026 13:10 AM", QTime()},
        {"12/10/2026 10:10 XM", QTime()},
        {"02/30/2026 10:10", QTime()},
        {"13/45/2026 10:10", QTime()},
    };
    const Entry entries[] = {Entry::Tab,       Entry::Backtab,   Entry::WholeText,   Entry::ClickMonth,
                             Entry::ClickDay,  Entry::ClickYear, Entry::ClickHour,   Entry::ClickMinute,
                             Entry::ClickSecond, Entry::ClickHalf};
    for (const auto& c : cases)
        for (const Entry entry : entries) {
            SCOPED_TRACE(std::string(c.typed) + " after " + entryName(entry));
            DateWindow w(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"), shown);
            const QString before = w.text()->text();
            w.enter(entry);
            ui::MessageScript messages;
            const QString typed = QString::fromLatin1(c.typed);
            typeAsAUser(w.box, typed);
            if (c.taken.isValid())  // the parts not typed show what the box takes
                EXPECT_TRUE(w.text()->text().endsWith(c.taken.toString(QStringLiteral(":ss AP"))))
                    << w.text()->text().toStdString();
            QTest::keyClick(w.box, Qt::Key_Tab);
            if (c.taken.isValid()) {
                EXPECT_EQ(messages.texts().join('|').toStdString(), "");
                EXPECT_EQ(w.box->dateTime(), QDateTime(day, c.taken));
                EXPECT_EQ(focused(), w.after);
                continue;
            }
            QString keys = typed;
            keys.remove(QLatin1Char('^'));
            const QString refusal = QStringLiteral("\"%1\" is not a date: type it as MM/DD/YYYY HH:MM:SS AP.");
            EXPECT_EQ(messages.texts().join('|').toStdString(), refusal.arg(keys).toStdString());
            EXPECT_EQ(w.box->dateTime(), shown);
            EXPECT_EQ(w.text()->text().toStdString(), before.toStdString());
            EXPECT_EQ(focused(), w.box);
        }
}

// A time typed alone into a date and time box entered at a part of its date (Tab selects the
// month) is the time of the date the box holds: the digits before ':' are its hour, never its
// month, day or year.
TEST(DateBox, TakesATimeTypedAloneOnTheDateHeld) {
    const QDateTime shown(QDate(2026, 12, 10), QTime(10, 10));
    const struct {
        const char* typed;
        QTime taken;
    } cases[] = {
        {"9^:45 pm", QTime(21, 45)}, {"11^:30 AM", QTime(11, 30)}, {"10^:10", QTime(10, 10)},
        {"22^:10", QTime(22, 10)},   {"9^:45", QTime(9, 45)},      {"12^:05 am", QTime(0, 5)},
    };
    for (const auto& c : cases)
        for (const Entry entry : {Entry::Tab, Entry::WholeText, Entry::ClickMonth, Entry::ClickDay, Entry::ClickYear,
                                  Entry::ClickHour}) {
            SCOPED_TRACE(std::string(c.typed) + " after " + entryName(entry));
            DateWindow w(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"), shown);
            w.enter(entry);
            ui::MessageScript messages;
            typeAsAUser(w.box, QString::fromLatin1(c.typed));
            QTest::keyClick(w.box, Qt::Key_Tab);
            EXPECT_EQ(messages.texts().join('|').toStdString(), "");
            EXPECT_EQ(w.box->dateTime(), QDateTime(shown.date(), c.taken));
            EXPECT_EQ(focused(), w.after);
        }
}

// A modifier key pressed and let go alone, as a platform reports it with or without its own
// modifier, neither takes nor ends what is being typed.
TEST(DateBox, AModifierKeyAloneChangesNothing) {
    const QDateTime shown(QDate(2026, 12, 13), QTime(22, 30, 45));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifier;
    } keys[] = {
        {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Control, Qt::ControlModifier},
        {Qt::Key_Alt, Qt::AltModifier},     {Qt::Key_Meta, Qt::MetaModifier},
        {Qt::Key_AltGr, Qt::GroupSwitchModifier}, {Qt::Key_CapsLock, Qt::NoModifier},
        {Qt::Key_Super_L, Qt::MetaModifier}, {Qt::Key_Super_R, Qt::MetaModifier},
        {Qt::Key_Hyper_L, Qt::NoModifier},   {Qt::Key_Hyper_R, Qt::NoModifier},
        {Qt::Key_Mode_switch, Qt::GroupSwitchModifier}, {Qt::Key_Multi_key, Qt::NoModifier},
        {Qt::Key_Dead_Acute, Qt::NoModifier}, {Qt::Key_ScrollLock, Qt::NoModifier},
    };
    for (const auto& k : keys)
        for (const bool withItsModifier : {false, true}) {
            SCOPED_TRACE(QKeySequence(k.key).toString().toStdString() + (withItsModifier ? " with" : " without"));
            DateWindow w(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"), shown);
            w.enter(Entry::Tab);
            ui::MessageScript messages;
            typeAsAUser(w.box, QStringLiteral("11/05"));
            const Qt::KeyboardModifiers modifier = withItsModifier ? k.modifier : Qt::NoModifier;
            QTest::sendKeyEvent(QTest::Press, w.box, k.key, QString(), modifier);
            QTest::sendKeyEvent(QTest::Release, w.box, k.key, QString(), modifier);
            EXPECT_EQ(w.box->dateTime(), shown);
            EXPECT_EQ(w.text()->text().toStdString(), "11/05/2026 10:30:45 PM");
            typeAsAUser(w.box, QStringLiteral("/2025 09:15 AM"));
            QTest::keyClick(w.box, Qt::Key_Tab);
            EXPECT_EQ(messages.texts().join('|').toStdString(), "");
            EXPECT_EQ(w.box->dateTime(), QDateTime(QDate(2025, 11, 5), QTime(9, 15)));
        }
}

// Cut and select all are the box's, as in any box: no shortcut of the window on their keys (a main
// window's Exit on Ctrl+X, its Adjust Physical Count on Ctrl+A) acts. Cut puts the part selected on
// the clipboard and the box goes on holding its date, its text whole, the part to be typed over.
TEST(DateBox, CutAndSelectAllAreTheBoxsKeys) {
    const QDateTime shown(QDate(2026, 12, 13), QTime(22, 30, 45));
    const struct {
        Entry entry;
        const char* cut;
        const char* typedAfter;
        QDateTime taken;
    } cases[] = {
        {Entry::Tab, "12", "11", QDateTime(QDate(2026, 11, 13), shown.time())},
        {Entry::Tab, "12", "", shown},
        {Entry::WholeText, "12/13/2026 10:30:45 PM", "01/02/2025 08:00",
         QDateTime(QDate(2025, 1, 2), QTime(8, 0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(entryName(c.entry)) + ", then " + c.typedAfter);
        DateWindow w(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"), shown);
        int windowKeys = 0;
        for (const QKeySequence key : {QKeySequence::Cut, QKeySequence::SelectAll})
            QObject::connect(new QShortcut(key, &w.window), &QShortcut::activated, [&] { ++windowKeys; });
        QGuiApplication::clipboard()->clear();
        w.enter(c.entry);
        ui::MessageScript messages;
        QTest::keyClick(w.box, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.cut);
        EXPECT_EQ(w.text()->text().toStdString(), "12/13/2026 10:30:45 PM");
        typeAsAUser(w.box, QString::fromLatin1(c.typedAfter));
        QTest::keyClick(w.box, Qt::Key_Tab);
        EXPECT_EQ(w.box->dateTime(), c.taken);
        EXPECT_EQ(messages.texts().join('|').toStdString(), "");

        w.box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(w.text()->selectedText(), w.text()->text());
        EXPECT_EQ(windowKeys, 0);
    }
}

// How a window closes on Escape: its Exit button pressed by the entry keys, the dialog's own
// Escape, or a shortcut of the window.
enum class Closing { ExitButton, Dialog, Shortcut };

// An Escape that drops what a date box holds typed (or the refusal it showed) goes no further:
// the window stays open with the box's date as it was. With nothing to drop, Escape closes the
// window as before.
TEST(DateBox, EscapeDroppingTheTypingLeavesTheWindowOpen) {
    const QDateTime shown(QDate(2026, 12, 13), QTime(10, 30));
    for (const Closing closing : {Closing::ExitButton, Closing::Dialog, Closing::Shortcut})
        for (const bool refused : {true, false}) {
            SCOPED_TRACE(std::to_string(int(closing)) + (refused ? " after a refusal" : " while typing"));
            DateWindow w(QStringLiteral("MM/dd/yyyy"), shown);
            auto* exit = new QPushButton(QStringLiteral("E&xit"), &w.window);
            QObject::connect(exit, &QPushButton::clicked, &w.window, &QDialog::reject);
            exit->show();
            if (closing == Closing::ExitButton)
                shell::installEntryConventions(&w.window, exit);
            if (closing == Closing::Shortcut) {
                auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &w.window);
                QObject::connect(escape, &QShortcut::activated, &w.window, &QWidget::close);
            }
            w.enter(Entry::Tab);
            ui::MessageScript messages;
            typeAsAUser(w.box, refused ? QStringLiteral("13/45/2026") : QStringLiteral("12/01/2026"));
            if (refused) {
                QTest::keyClick(w.box, Qt::Key_Tab);
                ASSERT_EQ(messages.texts().size(), 1);
            }
            const auto escape = [&] { QTest::keyClick(focused() ? focused() : &w.window, Qt::Key_Escape); };
            escape();
            EXPECT_TRUE(w.window.isVisible());
            EXPECT_EQ(focused(), w.box);
            EXPECT_EQ(w.box->dateTime(), shown);
            EXPECT_EQ(w.text()->text().toStdString(), "12/13/2026");

            escape();
            EXPECT_FALSE(w.window.isVisible());
        }
}

}  // namespace
