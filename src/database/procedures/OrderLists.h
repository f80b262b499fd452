#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace database {

// The query that sp_Inv_ListPOHeaderUnProcessed runs for the employee, so that a benchmark can run
// the register's own SQL bare.
db::Query listPOHeaderUnProcessedQuery(const QString& employeeCode);

}  // namespace database
