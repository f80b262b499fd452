#include "platform/ui/PrintableText.h"

#include <QApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The boxes of every window refuse control characters typed or pasted (the test program, like
// the program, installs the rule at its start); line breaks and tabs stay in multi-line boxes,
// and a box with a validator of its own keeps it.
TEST(PrintableText, BoxesRefuseControlCharacters) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLineEdit(&window);
    auto* count = new QLineEdit(&window);
    count->setValidator(new QIntValidator(0, 999, count));
    auto* remarks = new QPlainTextEdit(&window);
    for (QWidget* box : {static_cast<QWidget*>(name), static_cast<QWidget*>(count), static_cast<QWidget*>(remarks)})
        layout->addWidget(box);
    window.show();
    QApplication::processEvents();

    const struct {
        QString pasted;
        bool taken;
    } cases[] = {
        {QStringLiteral("O'NEIL 50% _X_ \\"), true},
        {QStringLiteral("A") + QChar(0) + QStringLiteral("B"), false},
        {QStringLiteral("TAB\tINSIDE"), false},
        {QStringLiteral("BELL\a"), false},
        {QStringLiteral("DEL\x7f"), false},
        {QStringLiteral("C1 \u0085"), false},
        {QStringLiteral("NIÑO SYRUP"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        name->setText(QStringLiteral("KEPT"));
        name->selectAll();
        name->insert(c.pasted);
        EXPECT_EQ(name->text(), c.taken ? c.pasted : QStringLiteral("KEPT"));
    }
    EXPECT_TRUE(dynamic_cast<const QIntValidator*>(count->validator()));

    remarks->setPlainText(QStringLiteral("FIRST LINE"));
    remarks->moveCursor(QTextCursor::End);
    remarks->insertPlainText(QStringLiteral("\nSECOND\tLINE"));
    EXPECT_EQ(remarks->toPlainText(), QStringLiteral("FIRST LINE\nSECOND\tLINE"));
    remarks->insertPlainText(QStringLiteral("X") + QChar(0));
    EXPECT_EQ(remarks->toPlainText(), QStringLiteral("FIRST LINE\nSECOND\tLINE"));
}

}  // namespace
