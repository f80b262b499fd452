#pragma once

#include "platform/core/Error.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace database {

// A procedure's date argument: a date value, or a text "mm/dd/yyyy" as the windows write it
// (also "yyyy-mm-dd"). Null or an empty text is no date; any other text is refused, as the
// server refuses a text that is no date.
inline QDate dateArgument(const QVariant& value, const QString& procedure) {
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    for (const auto* format : {"M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    throw inv::Error(13, procedure, QStringLiteral("\"%1\" is not a date.").arg(text));
}

}  // namespace database
