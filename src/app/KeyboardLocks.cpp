/*
 * Reads the core keyboard's locked modifiers from the X11 server through Qt's native interface.
 * With no X11 display, or when the query fails, it returns no value.
 */
#include "app/KeyboardLocks.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace app {

std::optional<LockKeys> keyboardLocks() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    // Num Lock is whichever modifier the keyboard's map gives its key.
    const unsigned numLockMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    // Caps Lock is always the core Lock modifier. A zero mask means no modifier is mapped to the
    // Num Lock key, and Num Lock then reads as off.
    return LockKeys{.capsLock = (state.locked_mods & LockMask) != 0,
                    .numLock = numLockMask != 0 && (state.locked_mods & numLockMask) != 0};
}

}  // namespace app
