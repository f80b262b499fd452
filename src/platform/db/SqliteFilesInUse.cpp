/*
 * Keeps one process-wide list of the databases open here, each with the (device, inode) of its
 * main file and parts as they stood when it opened, all behind one mutex. A DatabaseInUse adds its
 * entry when built and removes it when destroyed. openInThisProcess matches a stat against those
 * recorded identities and against whatever now stands at each database's names, journals included.
 * closeUnlessInUse relies on that match to keep a descriptor of such a file open instead of
 * closing it.
 */
#include "platform/db/SqliteFilesInUse.h"

#include "platform/db/SqliteFiles.h"

#include <QFile>
#include <algorithm>
#include <list>
#include <mutex>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace db::sqlite {

namespace {

struct Identity {
    dev_t device;
    ino_t inode;
};

// Uses stat, so a link is followed; a name with nothing there, or one that cannot be stat'd, gives
// nullopt.
std::optional<Identity> identityAt(const QString& name) {
    struct stat there {};
    if (::stat(QFile::encodeName(name).constData(), &there) != 0)
        return std::nullopt;
    return Identity{there.st_dev, there.st_ino};
}

// A database open here: its main file's name, and its main file and parts as they were when it
// opened (they stay its files when they are moved away meanwhile).
struct OpenDatabase {
    const DatabaseInUse* owner;
    QString mainPath;
    std::vector<Identity> files;
};

// Never destroyed: a connection may close as the process ends, after statics are gone.
std::mutex& guardOf() {
    static auto* guard = new std::mutex;
    return *guard;
}

std::list<OpenDatabase>& openDatabases() {
    static auto* databases = new std::list<OpenDatabase>;
    return *databases;
}

std::vector<int>& keptDescriptors() {
    static auto* kept = new std::vector<int>;
    return *kept;
}

}  // namespace

DatabaseInUse::DatabaseInUse(QString mainPath) : mainPath_(std::move(mainPath)) {
    OpenDatabase database{this, mainPath_, {}};
    QStringList mainAndParts{mainPath_};
    for (const QString& part : partNames())
        mainAndParts << attachedPath(mainPath_, part);
    // A file missing at this moment (a part not yet made) is left out here; openInThisProcess
    // still finds it later through its name.
    for (const QString& name : mainAndParts)
        if (const std::optional<Identity> found = identityAt(name))
            database.files.push_back(*found);
    const std::lock_guard lock(guardOf());
    openDatabases().push_back(std::move(database));
}

DatabaseInUse::~DatabaseInUse() {
    const std::lock_guard lock(guardOf());
    // Only this object's entry is removed, so each connection to the same path counts once.
    openDatabases().remove_if([this](const OpenDatabase& database) { return database.owner == this; });
}

bool openInThisProcess(const struct stat& file) {
    const auto same = [&](const Identity& identity) {
        return identity.device == file.st_dev && identity.inode == file.st_ino;
    };
    const std::lock_guard lock(guardOf());
    for (const OpenDatabase& database : openDatabases()) {
        if (std::any_of(database.files.begin(), database.files.end(), same))
            return true;
        // The names are looked at again on every call, so a journal, or a file made after opening,
        // counts too.
        for (const QString& name : databaseFiles(database.mainPath))
            if (const std::optional<Identity> found = identityAt(name); found && same(*found))
                return true;
    }
    return false;
}

void keepOpen(int descriptor) {
    const std::lock_guard lock(guardOf());
    keptDescriptors().push_back(descriptor);
}

// A descriptor that fstat cannot read is closed.
void closeUnlessInUse(int descriptor) {
    struct stat opened {};
    if (::fstat(descriptor, &opened) == 0 && openInThisProcess(opened))
        keepOpen(descriptor);
    else
        ::close(descriptor);
}

}  // namespace db::sqlite
