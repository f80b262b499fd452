#pragma once

#include <QObject>

class QWidget;

namespace ui {

// Turns Enter into Tab in entry windows: installed on a window, Enter moves the focus to the
// next control instead of pressing the default button.
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace ui
