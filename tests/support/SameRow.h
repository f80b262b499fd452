#pragma once

#include "platform/db/Recordset.h"

namespace test_support {

// A row read again holds what it held before, column by column: the same nulls and the same
// values as the driver gives them.
void expectSameRow(const db::Recordset& now, const db::Recordset& before);

}  // namespace test_support
