/*
 * Keeps a table of named commands and runs them, showing any caught error in a message box. It
 * also places each command's window in one of three ways: inside the main window's workspace, as a
 * modal window, or as a separate window owned by the main window. show chooses the path, and an
 * already open workspace window only gets its controls reapplied and comes to the front.
 * makeSeparateWindow takes a window out of any workspace frame before reparenting it, so frameOf
 * returns null for it afterwards.
 */
#include "app/MainCommands.h"

#include "app/Pictures.h"
#include "app/frmInvMain.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowOpening.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace app {

namespace {

// Returns null when the window is not inside a workspace frame, because its parent is then not a
// QMdiSubWindow.
QMdiSubWindow* frameOf(QWidget& window) {
    return qobject_cast<QMdiSubWindow*>(window.parentWidget());
}

QPoint toPixels(const QPoint& twips) {
    return QPoint(ui::twipsToPixels(twips.x()), ui::twipsToPixels(twips.y()));
}

// A window shown over the main window rather than inside its workspace.
void makeSeparateWindow(QWidget& window, QWidget& owner) {
    // The window leaves its frame before the deferred deletion, so only the frame is destroyed.
    if (QMdiSubWindow* frame = frameOf(window)) {
        frame->setWidget(nullptr);
        frame->deleteLater();
    }
    Qt::WindowFlags flags = window.windowFlags();
    if (!flags.testFlag(Qt::Window))
        flags |= Qt::Window;
    // setParent hides the widget and replaces its flags, so it is called only when the owner or
    // the flags actually differ.
    if (window.parentWidget() != &owner || window.windowFlags() != flags)
        window.setParent(&owner, flags);
}

}  // namespace

MainCommands::MainCommands(frmInvMain& mainWindow) : main_(mainWindow) {
    addTransactionCommands(*this);
    addMaintenanceCommands(*this);
    addReportCommands(*this);
}

void MainCommands::add(const QString& entry, std::function<void()> command) {
    commands_.insert(entry, std::move(command));
}

// An entry with no command is ignored.
void MainCommands::run(const QString& entry) {
    const auto command = commands_.constFind(entry);
    if (command == commands_.constEnd())
        return;
    try {
        (*command)();
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Critical);
    } catch (const std::exception& e) {
        ui::showMessage(QString::fromUtf8(e.what()), ui::Icon::Critical);
    }
}

void MainCommands::adopt(QWidget& window) {
    // Owned by the main window, so every kept window ends with it.
    makeSeparateWindow(window, main_);
}

void MainCommands::show(QWidget& window, Shown shown, bool separate, int picture,
                        const std::optional<QPoint>& positionTwips,
                        const std::function<void()>& controls) {
    // A picture number below 1 leaves the icon as it is.
    if (picture > 0)
        window.setWindowIcon(imageList2(picture));
    // separate applies only to modeless showing. A modal request with separate set goes on below
    // as an ordinary modal opening.
    if (separate && shown != Shown::Modal) {
        showSeparate(window, shown, positionTwips, controls);
        return;
    }
    QMdiSubWindow* frame = frameOf(window);
    // Both the frame and the window must be visible. A frame kept after closing, or a hidden
    // window, means the window has to be shown again.
    const bool openInWorkspace = frame && frame->isVisible() && window.isVisible();

    // Already open inside the workspace: only to the front, with the inputs just set. A modal
    // opening of a window that is open modelessly does the same.
    if (openInWorkspace) {
        if (controls)
            controls();
        ui::activateFrame(*frame);
        return;
    }

    // Here positionTwips is used as an absolute position, whereas showSeparate offsets it by the
    // main window's corner.
    if (shown == Shown::Modal) {
        makeSeparateWindow(window, main_);
        if (positionTwips)
            window.move(toPixels(*positionTwips));
        window.setWindowModality(Qt::ApplicationModal);
        // Shown first so that the window has loaded when its control states are set.
        window.show();
        if (controls)
            controls();
        ui::showModal(&window);
        return;
    }

    // The first modeless showing puts the window in a workspace frame. With WA_DeleteOnClose off,
    // closing does not delete the frame, so a later opening finds it through frameOf and reuses
    // it.
    if (!frame) {
        window.setWindowModality(Qt::NonModal);
        frame = ui::addToWorkspace(*main_.workspace(), window);
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    if (positionTwips)
        frame->move(toPixels(*positionTwips));
    frame->show();
    window.show();
    ui::openInRoom(window);
    if (controls)
        controls();
    if (shown == Shown::ModelessFocus)
        ui::activateFrame(*frame);
}

void MainCommands::showSeparate(QWidget& window, Shown shown,
                                const std::optional<QPoint>& positionTwips,
                                const std::function<void()>& controls) {
    // A visible separate window keeps its place and is only raised. positionTwips is relative to
    // the main window's top-left corner.
    if (!window.isVisible()) {
        makeSeparateWindow(window, main_);
        window.setWindowModality(Qt::NonModal);
        if (positionTwips)
            window.move(main_.geometry().topLeft() + toPixels(*positionTwips));
        window.show();
        ui::openInRoom(window);
    }
    if (controls)
        controls();
    window.raise();
    if (shown == Shown::ModelessFocus)
        window.activateWindow();
}

}  // namespace app
