/*
 * The program's folder comes from a function-local static override, or from the executable's
 * folder when the override is empty.
 */
#include "shell/windows/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace shell {

namespace {
QString& folderOverride() {
    static QString folder;
    return folder;
}
}  // namespace

QString programFolder() {
    return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
}

// Passing an empty string restores the executable's folder.
void setProgramFolder(const QString& folder) { folderOverride() = folder; }

QString programFile(const QString& name) { return QDir(programFolder()).filePath(name); }

}  // namespace shell
