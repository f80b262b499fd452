#pragma once

#include "platform/db/ConnectionSettings.h"

#include <QString>
#include <functional>
#include <optional>

namespace db {

class Connection;

// What only a superuser may do for a PostgreSQL database's reports (Dialect::reportReaderRole):
// the report reader made, or a role of its name taken only where the server shows it is nobody
// else's, granted to the program's role, and set_config taken from every other role. It runs on a
// connection of the superuser's own in that database, its search path pg_catalog alone from the
// session's start, so that nothing the program's role made runs with a superuser's rights. init
// makes it the last step that can fail, and takes it back when what follows fails:
//
//     db::ReaderStep reader(superuser);
//     // in the program's transaction, once everything else is made:
//     reader.make(program);
//     // the reader's grants, the commit; on a failure of those: reader.undo();
class ReaderStep {
public:
    // `checked` runs once the step has checked the reader's name, before it makes or grants
    // anything: where a test tries to slip a role in from another session.
    explicit ReaderStep(const ConnectionSettings& superuser, std::function<void()> checked = {});
    // In one transaction of its own, for the role `program` signs on as, while no other session may
    // make, change or grant a role: refuses (inv::Error, changing nothing) a connection that is no
    // superuser's, a database of another role where the program's role may not make its tables, and a
    // role of the reader's name that is another's (it may log in or do more than read, is a member of a
    // role or held by one but the program's role, owns anything, or was granted anything but on what
    // the program's role owns in a database, where it is not already the database's reader); then makes
    // the reader, grants it and takes set_config. True when the reader was made here.
    bool make(Connection& program);
    // Takes back, in one transaction, what make() changed: the reader it made, the membership it
    // granted, and who may call set_config, whose rights are left unwritten where they were.
    // Nothing when make() did not complete.
    void undo();

private:
    // What make() found before it changed anything.
    struct Found {
        QString reader;
        QString programRole;
        bool readerThere = false;
        bool programMember = false;    // of the reader, by a grant of its own
        bool publicCalls = false;      // set_config
        bool programCalls = false;     // set_config, by a grant to it by name
        bool rightsUnwritten = false;  // set_config's, as the server has them by default
    };
    ConnectionSettings superuser_;
    std::function<void()> checked_;
    std::optional<Found> made_;
};

}  // namespace db
