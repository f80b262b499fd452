#include "shell/entry/TextLength.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

namespace shell {

namespace {

class LengthLimit : public QObject {
public:
    LengthLimit(QPlainTextEdit& box, int maxLength)
        : QObject(&box), box_(box), maxLength_(maxLength), accepted_(box.toPlainText()) {
        connect(&box, &QPlainTextEdit::textChanged, this, &LengthLimit::check);
    }

private:
    void check() {
        const QString text = box_.toPlainText();
        if (text.size() <= maxLength_) {
            accepted_ = text;
            return;
        }
        // The cursor goes back to where the refused text would have started.
        const int position = box_.textCursor().position() - int(text.size() - accepted_.size());
        const QSignalBlocker blocker(&box_);
        box_.setPlainText(accepted_);
        QTextCursor cursor = box_.textCursor();
        cursor.setPosition(qBound(0, position, int(accepted_.size())));
        box_.setTextCursor(cursor);
        QApplication::beep();
    }

    QPlainTextEdit& box_;
    int maxLength_;
    QString accepted_;
};

}  // namespace

void LimitLength(QPlainTextEdit& box, int maxLength) { new LengthLimit(box, maxLength); }

}  // namespace shell
