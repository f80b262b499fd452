#pragma once

// The database's procedures: each a C++ function under the procedure's own name, with named and
// typed arguments, run on the caller's connection and inside its transaction when there is one.
// Windows, business objects and the posting engine call them directly.
//
// Results: nothing, a value, or a struct (std::optional when there may be no row, std::vector
// for several) wherever the program reads the figures; a db::Recordset, with its columns named
// in the comment, where a grid, a pick list or a business object's column map takes the rows
// as they come.
//
// A new procedure: declare it in its subsystem's header below, under the procedure's name, with
// its arguments named and typed (a struct of named members when there are many) and its result
// typed as above; define it in that subsystem's procedures source; test it through its callers
// or on its own. There is nothing to register.

#include "database/procedures/BusinessProcedures.h"
#include "database/procedures/CardDiscountProcedures.h"
#include "database/procedures/InventoryReportProcedures.h"
#include "database/procedures/PriceUpdateProcedures.h"
#include "database/procedures/ProductProcedures.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "database/procedures/ReceivingProcedures.h"
#include "database/procedures/ReferenceTableProcedures.h"
#include "database/procedures/ReportProcedures.h"
#include "database/procedures/RequisitionProcedures.h"
#include "database/procedures/SettingsProcedures.h"
#include "database/procedures/ShellProcedures.h"
#include "database/procedures/StockCardProcedures.h"
#include "database/procedures/StockListProcedures.h"
#include "database/procedures/StockMovementProcedures.h"
