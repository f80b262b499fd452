#pragma once

#include <QVariant>
#include <QtGlobal>

namespace db {

// The native connection behind a Qt driver's handle ("sqlite3*", "pg_conn*"); null for another
// driver's.
template <typename Handle>
Handle* driverHandle(const QVariant& handle, const char* typeName) {
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<Handle* const*>(handle.constData());
}

}  // namespace db
