#pragma once

#include "platform/db/Connection.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace signon {

// A database being created: the connection that creates it, and on SQLite the files (and the
// folder) that opening it made (readable and writable by their owner only, as every file the
// connection makes). Unless keep() is called, closing removes them with their journals, so
// that a creation that is cancelled or fails leaves nothing behind. What was there before is
// never removed.
class NewDatabase {
public:
    // Opens the database; on SQLite its folder is made when missing. Throws inv::Error.
    explicit NewDatabase(const db::ConnectionSettings& settings);
    ~NewDatabase();
    NewDatabase(const NewDatabase&) = delete;
    NewDatabase& operator=(const NewDatabase&) = delete;

    db::Connection& connection() { return *connection_; }
    // Runs the work that makes the database on its connection. A failure of it while a link, or
    // another file, has taken a name of the new database's files is told as that: it is why.
    void run(const std::function<void(db::Connection&)>& work);
    // The database is made: once each name of its files is found to lead still to the file made
    // there (inv::Error naming a link or another file put at one since otherwise), hands over the
    // connection and keeps the files.
    std::unique_ptr<db::Connection> keep();

private:
    std::unique_ptr<db::Connection> connection_;
    QStringList madeFiles_;
    QString madeFolder_;
};

}  // namespace signon
