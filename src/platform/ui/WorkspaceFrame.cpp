#include "platform/ui/WorkspaceFrame.h"

#include "platform/ui/WindowFocus.h"

#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ui {

namespace {

class FrameRules : public QObject {
public:
    explicit FrameRules(QMdiSubWindow& frame) : QObject(&frame), frame_(frame) {
        // A frame that ends with its closing leaves the workspace's list at once, and the
        // workspace activates the next one in this order itself.
        if (QMdiArea* area = frame.mdiArea())
            area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
        frame.installEventFilter(this);
        if (QWidget* window = frame.widget())
            window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &frame_ && event->type() == QEvent::WindowStateChange) {
            // Maximized or restored, the frame hides and shows again at once: it is not going.
            const Qt::WindowStates changed = static_cast<QWindowStateChangeEvent*>(event)->oldState() ^ frame_.windowState();
            if (changed & (Qt::WindowMaximized | Qt::WindowMinimized)) {
                changingState_ = true;
                QMetaObject::invokeMethod(this, [this] { changingState_ = false; }, Qt::QueuedConnection);
            }
            return false;
        }
        if (watched == &frame_ && event->type() == QEvent::Show)
            changingState_ = false;
        // Only a hide of its own is a going: one that comes with what it sits in (the main window
        // minimized or hidden, by the user or the desktop) leaves it open, as it was.
        if (event->type() != QEvent::Hide || !static_cast<QWidget*>(watched)->isHidden())
            return false;
        if (watched == &frame_ && !changingState_)
            activatePrevious();
        // The window hides in its frame, before the focus moves on from it: a window closes by
        // hiding itself too. Minimized, the frame hides its window itself.
        else if (QWidget* window = frame_.widget(); watched == window && frame_.isVisible() && !frame_.isMinimized() &&
                                                     !frame_.isShaded())
            closeWith(*window);
        return false;
    }

private:
    void closeWith(QWidget& window) {
        // Opened again, it starts afresh in its first box.
        if (QWidget* last = window.focusWidget())
            last->clearFocus();
        frame_.close();
    }

    // Called as the frame hides, before the focus moves on from it.
    void activatePrevious() {
        QMdiArea* area = frame_.mdiArea();
        if (!area)
            return;
        // A window the user went on to keeps the front.
        if (const QMdiSubWindow* active = area->activeSubWindow(); active && active != &frame_)
            return;
        const QList<QMdiSubWindow*> used = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto frame = used.crbegin(); frame != used.crend(); ++frame)
            if (*frame != &frame_ && (*frame)->isVisible() && !(*frame)->isMinimized()) {
                activateFrame(**frame);
                return;
            }
    }

    QMdiSubWindow& frame_;
    bool changingState_ = false;
};

}  // namespace

void keepFrameWithWindow(QMdiSubWindow& frame) { new FrameRules(frame); }

}  // namespace ui
