#pragma once

#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace signon {

// The first administrator of a new database.
struct NewAdministrator {
    QString employeeCode;
    QString employeeName;
    QString password;
    // The site's access code to User Settings; empty leaves it to be set later.
    QString accessCode{};
};

// What the sign-on window needs to know of the inventory database, given by the program (the
// sign-on component sits below the database layer): whether a database already holds it, and
// how to create it with its first administrator (and, when asked, the sample hospital).
// Without it the window never offers to create a database.
struct DatabaseSetup {
    std::function<bool(db::Connection&)> exists;
    std::function<void(db::Connection&, const NewAdministrator&, bool withSampleHospital)> create;
};

}  // namespace signon
