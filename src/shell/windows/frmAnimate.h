#pragma once

#include <QWidget>

namespace shell {

class AnimationPlayer;

// The small "Generating report..." window that plays "FileCopy.AVI" while a long computation
// runs. Its caller: load(), show(), Animation1->play(), the work, Animation1->stop(), close();
// with the busy cursor while it is up.
class frmAnimate : public QWidget {
    Q_OBJECT
public:
    explicit frmAnimate(QWidget* parent = nullptr);

    // Opens "FileCopy.AVI" of the program's folder with automatic play off. Throws inv::Error
    // when the file is missing or cannot be played.
    void load();

    AnimationPlayer* Animation1 = nullptr;
};

}  // namespace shell
