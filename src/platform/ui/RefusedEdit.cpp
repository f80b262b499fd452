/*
 * Restores a multi-line box's accepted text after a refused edit.
 */
#include "platform/ui/RefusedEdit.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace ui {

void putBackRefusedEdit(QPlainTextEdit& box, const QString& accepted) {
    // The cursor steps back by the length the edit added. For example, with "ab" accepted, pasting
    // "XYZ" after "a" leaves the cursor at 4 in "aXYZb", and 4 - (5 - 2) = 1 puts it just after
    // "a".
    const int position = box.textCursor().position() - int(box.toPlainText().size() - accepted.size());
    box.setPlainText(accepted);
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(qBound(0, position, int(accepted.size())));
    box.setTextCursor(cursor);
    QApplication::beep();
}

}  // namespace ui
