#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace shell {
class AnimationPlayer;
}

namespace app {

using shell::AnimationPlayer;

// The background window: fills the main window's workspace behind the working windows with a
// banner, a centred picture and credit line, two animations when their files are present, and
// the saying and verse of the day.
class frmTemp : public QWidget {
    Q_OBJECT
public:
    explicit frmTemp(QWidget* parent = nullptr);

    // Sizes and places itself against the screen and the main window, reads the saying of the
    // day and opens the animations. The first failure ends the load quietly (logged); what was
    // done so far stays.
    void load(const QWidget& mainWindow);

    // True when the file (a full path) exists.
    static bool FileExists(const QString& fileName);

    QLabel* Image1 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblVerse = nullptr;
    QLabel* lblSaying = nullptr;
    AnimationPlayer* Animation2 = nullptr;
    AnimationPlayer* Animation3 = nullptr;
    QTimer* Timer1 = nullptr;

private:
    void runLoad(const QWidget& mainWindow);
    void openAnimation(AnimationPlayer* player, const QString& file);

    QString saying2_;  // replaces the first saying when the timer ticks
};

}  // namespace app
