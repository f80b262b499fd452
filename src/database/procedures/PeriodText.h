#pragma once

#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace database {

// A consumption period's date as the order windows show and read it ("MM/dd/yyyy"); empty for
// no date.
inline QVariant periodText(const QVariant& value) {
    const QDateTime date = db::normalisedValue(value).toDateTime();
    return date.isValid() ? date.date().toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

}  // namespace database
