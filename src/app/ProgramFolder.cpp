/*
 * Gives the folder the program's files are found in, which is a folder set through
 * setProgramFolder or else the executable's own folder, and builds file paths inside it.
 */
#include "app/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace app {

namespace {
// A function-local static, so the override exists on first use and is shared by every caller.
QString& folderOverride() {
    static QString folder;
    return folder;
}
}  // namespace

QString programFolder() {
    // An empty override, as at start or after setting an empty string, falls back to the
    // executable's folder.
    return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
}

void setProgramFolder(const QString& folder) { folderOverride() = folder; }

QString programFile(const QString& name) { return QDir(programFolder()).filePath(name); }

}  // namespace app
