#pragma once

#include <QString>

namespace signon {

// A new control with its objectName set, so tests find it by name.
template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace signon
