#pragma once

#include "platform/db/Connection.h"

#include <QStringList>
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
    // The database is made: hands over the connection and keeps the files.
    std::unique_ptr<db::Connection> keep();

private:
    std::unique_ptr<db::Connection> connection_;
    QStringList madeFiles_;
    QString madeFolder_;
};

}  // namespace signon
