#pragma once

#include <functional>

class QWidget;

namespace ui {

// Shows a window modally and returns when it closes. Tests install a driver that acts on the
// window (fills controls, clicks buttons) instead of waiting for a user.
void showModal(QWidget* window);

using ModalDriver = std::function<void(QWidget* window)>;
class ModalScript {
public:
    explicit ModalScript(ModalDriver driver);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;
    int shownCount() const { return shown_; }

private:
    friend void showModal(QWidget*);
    ModalDriver driver_;
    ModalScript* previous_;
    int shown_ = 0;
};

}  // namespace ui
