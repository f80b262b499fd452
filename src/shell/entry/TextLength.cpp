/*
 * Limits a multi-line box by watching textChanged: text that fits becomes the accepted text, and
 * text past maxLength is replaced by the last accepted text.
 */
#include "shell/entry/TextLength.h"

#include "platform/ui/RefusedEdit.h"

#include <QPlainTextEdit>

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
        if (text.size() <= maxLength_)
            accepted_ = text;
        else
            ui::putBackRefusedEdit(box_, accepted_);
    }

    QPlainTextEdit& box_;
    int maxLength_;
    QString accepted_;
};

}  // namespace

void LimitLength(QPlainTextEdit& box, int maxLength) { new LengthLimit(box, maxLength); }

}  // namespace shell
