#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <optional>

namespace database {

// The query that a list procedure of the purchase-order register runs for the user
// (sp_Inv_ListPOHeader and its variants, sp_Inv_ListforRePO); nothing for any other name.
std::optional<db::Query> orderListQuery(const QString& procedure, const QString& userID);

}  // namespace database
