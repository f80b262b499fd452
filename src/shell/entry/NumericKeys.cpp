/*
 * Installs a key-press filter, owned by the box, that passes each single printable character or
 * Backspace to NumericKeyOnly and swallows the key when the answer is 0.
 */
#include "shell/entry/NumericKeys.h"

#include "shell/grid/GridHelpers.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace shell {

namespace {

class NumericKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys without a printable character (arrows, Delete, Tab) pass; Backspace is code 8.
        if (text.size() != 1 || (!text[0].isPrint() && text[0] != QChar(8)))
            return false;
        // Returning true eats the key press, so the box never gets the refused character.
        return NumericKeyOnly(text[0].unicode()) == 0;
    }
};

}  // namespace

void NumericKeysOnly(QLineEdit& box) { box.installEventFilter(new NumericKeyFilter(&box)); }

}  // namespace shell
