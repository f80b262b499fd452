#pragma once

#include <QString>
#include <QVariant>

namespace shell {

// A database null read as the given default; any other value (empty text, 0) unchanged.
QVariant NullToDefault(const QVariant& value, const QVariant& defaultValue);

// Reads the server's clock into gServerDate; on failure (logged) the workstation's date at
// midnight stands in.
void GetServerDate();

// One audit row for the signed-on user, module "Inventory".
void SaveUserLog(const QString& action);

}  // namespace shell
