#include "KeyDriving.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MessageBox.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/ValidateOnLeave.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <vector>
#include <gtest/gtest.h>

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
enum class Entry { Tab, Backtab, WholeText, ClickDay, ClickYear, ClickHour };

const char* entryName(Entry entry) {
    switch (entry) {
    case Entry::Tab: return "Tab";
    case Entry::Backtab: return "Shift+Tab";
    case Entry::WholeText: return "whole text";
    case Entry::ClickDay: return "click into the day";
    case Entry::ClickYear: return "click into the year";
    case Entry::ClickHour: return "click into the hour";
    }
    return "";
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
        const int at = box->displayFormat().indexOf(section == QDateTimeEdit::DaySection    ? QLatin1String("dd")
                                                    : section == QDateTimeEdit::YearSection ? QLatin1String("yyyy")
                                                                                            : QLatin1String("hh"));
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
        case Entry::ClickDay: clickInto(QDateTimeEdit::DaySection); break;
        case Entry::ClickYear: clickInto(QDateTimeEdit::YearSection); break;
        case Entry::ClickHour: clickInto(QDateTimeEdit::HourSection); break;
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

// Typing the box cannot read as a date it takes is refused with a message: the box keeps the
// focus, its date and the text as typed, and OK, by its key or a click, does nothing. The next
// date typed replaces the refused text.
TEST(DateBox, RefusesWhatIsNotADate) {
    const QDateTime shown(QDate(2026, 12, 13), QTime(0, 0));
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"13/01/2026", "\"13/01/2026\" is not a date: type it as MM/DD/YYYY."},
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
            ui::MessageScript messages;
            if (leaving == 0)
                QTest::keyClick(w.box, Qt::Key_Tab);
            else if (leaving == 1)
                QTest::keyClick(w.box, Qt::Key_O, Qt::AltModifier);
            else
                QTest::mouseClick(w.ok, Qt::LeftButton);
            EXPECT_FALSE(w.ok->isDown());  // the key press of OK shows it down before it clicks
            QApplication::processEvents();
            EXPECT_EQ(messages.texts().value(0), QString::fromLatin1(c.message));
            EXPECT_FALSE(w.pressedWith.isValid());
            EXPECT_EQ(w.box->date(), shown.date());
            EXPECT_EQ(focused(), w.box);
            EXPECT_EQ(w.text()->text(), QString::fromLatin1(c.typed));

            QTest::keyClicks(w.box, QStringLiteral("12/01/2026"));
            QTest::keyClick(w.box, Qt::Key_O, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.pressedWith.isValid(); }, 5000));
            EXPECT_EQ(w.pressedWith.date(), QDate(2026, 12, 1));
        }
}

}  // namespace
