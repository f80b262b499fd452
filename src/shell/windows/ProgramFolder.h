#pragma once

#include <QString>

namespace shell {

// The program's folder, where its optional pictures and animations lie ("Inventory.jpg",
// "QUO.avi", ...): the executable's folder unless a test has pointed it elsewhere.
QString programFolder();
void setProgramFolder(const QString& folder);
// A file of that folder by name.
QString programFile(const QString& name);

}  // namespace shell
