#pragma once

#include <optional>

namespace app {

// The Caps Lock and Num Lock states as the keyboard itself holds them.
struct LockKeys {
    bool capsLock = false;
    bool numLock = false;
};

// What the window system says of the keyboard's locks (on X11); nothing where it does not tell.
std::optional<LockKeys> keyboardLocks();

}  // namespace app
