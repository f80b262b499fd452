#pragma once

#include "platform/signon/DatabaseSetup.h"

namespace db {
class Connection;
}

namespace shell {

// Creates the inventory database in an empty database, in one transaction: the schema, the
// site settings row, the first administrator (department "00", every menu and report right),
// the site's access code to User Settings when one was chosen and, when asked, the sample
// hospital.
void CreateInventoryDatabase(db::Connection& connection, const signon::NewAdministrator& administrator,
                             bool withSampleHospital);

// Gives every menu and report right to a user (a row in each rights table).
void GrantAllRights(db::Connection& connection, const QString& employeeCode);

// What the sign-on window uses to recognise and create a new database.
signon::DatabaseSetup inventoryDatabaseSetup();

}  // namespace shell
