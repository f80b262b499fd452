/*
 * Applies the control-character rule from one application-wide event filter that acts on each
 * widget's Polish event. A one-line box without a validator gets one that marks any text holding a
 * control character Invalid. A multi-line box gets a watcher, owned by the box, that remembers the
 * last accepted text and puts it back after any change that brings one in. The property set on
 * watched multi-line boxes keeps a repeated Polish from adding a second watcher.
 */
#include "platform/ui/PrintableText.h"

#include "platform/ui/RefusedEdit.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QValidator>

namespace ui {

namespace {

const char* const kRuled = "refusesControlCharacters";

class PrintableValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return holdsControlCharacter(input) ? Invalid : Acceptable;
    }
};

// A multi-line box has no validator: an edit that brought a control character in is put back.
class PrintablePlainText : public QObject {
public:
    explicit PrintablePlainText(QPlainTextEdit& box) : QObject(&box), box_(box), accepted_(box.toPlainText()) {
        connect(&box, &QPlainTextEdit::textChanged, this, &PrintablePlainText::check);
    }

private:
    // A change made while putting text back leaves the accepted text as it was, so the watcher
    // accepts it again without looping.
    void check() {
        const QString text = box_.toPlainText();
        // Passing true lets line breaks and tabs through, which the one-line validator refuses.
        if (!holdsControlCharacter(text, true))
            accepted_ = text;
        else
            putBackRefusedEdit(box_, accepted_);
    }

    QPlainTextEdit& box_;
    QString accepted_;
};

class ControlCharacterRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish)
            return false;
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            if (!box->validator())
                box->setValidator(new PrintableValidator(box));
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(watched)) {
            if (!text->property(kRuled).toBool()) {
                text->setProperty(kRuled, true);
                new PrintablePlainText(*text);
            }
        }
        // Returns false so the Polish still reaches the widget itself.
        return false;
    }
};

}  // namespace

bool holdsControlCharacter(QStringView text, bool multiLine) {
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control)
            continue;
        if (multiLine && (c == QLatin1Char('\n') || c == QLatin1Char('\t')))
            continue;
        return true;
    }
    return false;
}

void refuseControlCharacters() {
    static QPointer<ControlCharacterRule> rule;
    // The static pointer makes later calls do nothing; it empties if the filter is destroyed, and
    // then the next call installs a new one.
    if (rule || !qApp)
        return;
    rule = new ControlCharacterRule(qApp);
    qApp->installEventFilter(rule);
}

}  // namespace ui
