#include "KeyDriving.h"

#include "shell/entry/TextLength.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// A limited multi-line box refuses what would make it longer than its limit, typed or pasted,
// and keeps its text as it was with the cursor where the refused text would have gone.
TEST(TextLength, EditsBeyondTheLimitAreRefusedWhole) {
    QPlainTextEdit box;
    shell::LimitLength(box, 10);
    entry_test::activate(&box);
    box.setFocus();

    entry_test::type(QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ABCDEFGHIJ"));

    QTextCursor cursor = box.textCursor();
    cursor.setPosition(2);
    box.setTextCursor(cursor);
    box.insertPlainText(QStringLiteral("XY"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(box.textCursor().position(), 2);

    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    box.insertPlainText(QStringLiteral("WXYZ"));  // replaces as many as it brings
    EXPECT_EQ(box.toPlainText(), QStringLiteral("WXYZEFGHIJ"));
}

}  // namespace
