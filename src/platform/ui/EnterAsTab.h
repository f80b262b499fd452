#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

// Turns Enter into Tab in entry windows: installed on a window, Enter moves the focus to the
// next control instead of pressing the default button. It sees the keys before the controls
// do, also those of controls created later (a grid's cell editor). Enter on a button clicks it;
// multi-line texts and controls marked with keepEnter keep their own Enter. Enter and Tab
// (Shift+Tab back) pass read-only boxes by, unless marked with keepStop.
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    // The filter lives as long as the window; it starts on.
    static EnterAsTab* install(QWidget* window);
    // Off, Enter keeps its usual meaning (a window switches it per page).
    void setOn(bool on) { on_ = on; }
    // The control, and everything inside it, handles Enter itself (an entry grid moves on).
    static void keepEnter(QWidget* control);
    // While on, Enter on the button moves on as Tab does instead of pressing it (the pick of a
    // box that holds what the user typed).
    static void setMovesOn(QWidget* button, bool movesOn);
    // Enter and Tab stop at the box even while it is read-only (a box only its pick fills, whose
    // pick opens from it by key).
    static void keepStop(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterAsTab(QWidget* window);
    bool inWindow(QObject* watched) const;
    // A read-only box reached by Tab moves the keyboard on in the same direction: whether it did.
    bool passBy(QWidget& box, Qt::FocusReason reason);

    QPointer<QWidget> window_;
    bool on_ = true;
    int passing_ = 0;
};

}  // namespace ui
