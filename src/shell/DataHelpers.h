#pragma once

#include "session/Session.h"
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace shell {

// A database null read as the given default; any other value (empty text, 0) unchanged.
QVariant NullToDefault(const QVariant& value, const QVariant& defaultValue);

// Reads the server's clock into gServerDate; on failure (logged) the workstation's date at
// midnight stands in.
void GetServerDate();

// One audit row for the signed-on user, module "Inventory".
void SaveUserLog(const QString& action);
// The same on the given connection, so that a save writes its audit row in its own transaction.
void SaveUserLog(db::Connection& connection, const QString& action);

}  // namespace shell
