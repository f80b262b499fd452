#pragma once

#include <QObject>

class QWidget;

namespace shell {

// The typed-character rule of entry windows, switched on and off by the window: while it is on,
// every key typed into a watched control passes through it first, unless the control is a
// command button. Enter moves the focus on as Tab does, an apostrophe is dropped and any other
// character arrives in capitals.
class EntryKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit EntryKeyFilter(QObject* parent = nullptr);

    // Watches the area and every control inside it now (controls added later are not watched).
    void watch(QWidget* area);
    void setOn(bool on) { on_ = on; }
    bool isOn() const { return on_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool on_ = false;
};

}  // namespace shell
