/*
 * A fixed-size window, measured in twips, that holds one animation player over its whole area and
 * starts centred on the primary screen.
 */
#include "shell/windows/frmAnimate.h"

#include "shell/windows/AnimationPlayer.h"
#include "shell/windows/ProgramFolder.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace shell {

frmAnimate::frmAnimate(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmAnimate"));
    setWindowTitle(QStringLiteral("Generating report..."));
    setFixedSize(ui::twipsToPixels(4410), ui::twipsToPixels(1350));
    Animation1 = new AnimationPlayer(this);
    Animation1->setObjectName(QStringLiteral("Animation1"));
    // Set after the fixed size, so the player covers the window; open() scales the animation to
    // this size.
    Animation1->setGeometry(rect());
    // With no primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

void frmAnimate::load() {
    // Automatic play is turned off before opening, so the first frame waits until the caller plays
    // it.
    Animation1->setAutoPlay(false);
    Animation1->open(programFile(QStringLiteral("FileCopy.AVI")));
}

}  // namespace shell
