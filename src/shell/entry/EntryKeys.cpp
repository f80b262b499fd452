#include "shell/entry/EntryKeys.h"

#include "platform/ui/EnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace shell {

namespace {

// Typed characters and Escape of one window.
class TypedKeys : public QObject {
public:
    TypedKeys(QWidget* window, QAbstractButton* exitButton)
        : QObject(window), window_(window), exitButton_(exitButton) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !window_ || widget->window() != window_)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && exitButton_) {
            if (exitButton_->isEnabled() && exitButton_->isVisible())
                exitButton_->click();
            return true;
        }
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const QString text = key->text();
        if (text == QLatin1String("'"))
            return true;
        const QString capitals = text.toUpper();
        if (capitals == text)
            return false;
        QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), capitals,
                        key->isAutoRepeat(), key->count());
        QApplication::sendEvent(widget, &typed);
        return true;
    }

private:
    QPointer<QWidget> window_;
    QPointer<QAbstractButton> exitButton_;
};

}  // namespace

void installEntryConventions(QWidget* window, QAbstractButton* exitButton) {
    ui::EnterAsTab::install(window);
    qApp->installEventFilter(new TypedKeys(window, exitButton));
}

}  // namespace shell
