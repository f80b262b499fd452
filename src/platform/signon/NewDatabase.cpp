/*
 * Opens the database being created and remembers what the opening made, so the destructor can
 * remove it. The constructor records the folder and files only when the SQLite file was missing.
 * run passes the connection to the creating work and lets the connection explain a failure. keep
 * hands the connection over and clears both records, which leaves the destructor nothing to
 * remove.
 */
#include "platform/signon/NewDatabase.h"

#include "platform/core/Error.h"
#include "platform/db/SqliteFiles.h"
#include "platform/signon/WorkstationDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace signon {

namespace {

// The files of an open SQLite database: the main file and its attached parts.
QStringList databaseFiles(db::Connection& connection) {
    QStringList files;
    for (db::Recordset parts = connection.open(QStringLiteral("PRAGMA database_list")); !parts.eof();
         parts.moveNext()) {
        const QString file = parts.text(QStringLiteral("file"));
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

}  // namespace

NewDatabase::NewDatabase(const db::ConnectionSettings& settings) {
    // An existing database records nothing, so the destructor removes nothing of it.
    if (!isMissingFile(settings)) {
        connection_ = std::make_unique<db::Connection>(settings);
        return;
    }
    const QString folder = QFileInfo(settings.sqlitePath).absolutePath();
    // The folder is recorded only when it did not exist and this call made it.
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        madeFolder_ = folder;
    connection_ = std::make_unique<db::Connection>(settings, db::Connection::Making::WhereMissing);
    // Listed right after opening, so the record holds exactly the files this connection made.
    madeFiles_ = databaseFiles(*connection_);
}

NewDatabase::~NewDatabase() {
    // The connection is closed first, so the files are no longer open when they are removed.
    connection_.reset();
    db::sqlite::removeDatabaseFiles(madeFiles_);
    if (!madeFolder_.isEmpty())
        QDir().rmdir(madeFolder_);  // only when empty
}

void NewDatabase::run(const std::function<void(db::Connection&)>& work) {
    try {
        work(*connection_);
    } catch (const inv::Error&) {
        // The file check may throw its own inv::Error instead; otherwise the original failure is
        // rethrown.
        if (!madeFiles_.isEmpty())
            connection_->refuseFilesTakenWhileMade();
        throw;
    }
}

std::unique_ptr<db::Connection> NewDatabase::keep() {
    if (!madeFiles_.isEmpty()) {
        db::sqlite::reachedMakingStep(db::sqlite::MakingStep::Made, connection_->settings().sqlitePath);
        connection_->refuseFilesTakenWhileMade();
    }
    // With both records cleared, the destructor removes nothing; connection_ is empty after the
    // move, so its reset there does nothing.
    madeFiles_.clear();
    madeFolder_.clear();
    return std::move(connection_);
}

}  // namespace signon
