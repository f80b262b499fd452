#pragma once

#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace database {

// Arguments of the database's procedures as callers hand them over.

// A quantity or cost: exact from an inv::Decimal or its text, else as the database reads a
// number. Text that is not a number raises inv::Error with the procedure's source.
inv::Decimal decimalArg(const QVariant& value, const QString& source);

// A date handed over as a date, as stored text or as the windows write it
// ("MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy"). Anything else raises inv::Error.
QDateTime dateArg(const QVariant& value, const QString& source);

}  // namespace database
