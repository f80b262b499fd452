#include "KeyDriving.h"
#include "platform/ui/DateBox.h"
#include "shell/entry/EntryKeys.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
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

}  // namespace
