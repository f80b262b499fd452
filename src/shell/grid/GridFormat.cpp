/*
 * Turns a grid's format string into headings and alignments, and turns cell values into display
 * text: dates as MM/dd/yyyy, and numeric text in right-aligned cells through the shared amount
 * pattern.
 */
#include "shell/grid/GridFormat.h"

#include "platform/core/Decimal.h"
#include "platform/core/Error.h"
#include "shell/entry/FigureFormats.h"
#include "shell/entry/NumberText.h"

#include <QDateTime>

namespace shell {

GridFormat parseGridFormat(const QString& format) {
    GridFormat parsed;
    // A leading '>' aligns a heading right and '<' aligns it left, and the mark is dropped:
    // ">Qty|<Item" gives Qty on the right and Item on the left.
    for (QString heading : format.split(QLatin1Char('|'))) {
        Qt::Alignment alignment = Qt::AlignLeft;
        if (heading.startsWith(QLatin1Char('>')))
            alignment = Qt::AlignRight;
        if (heading.startsWith(QLatin1Char('>')) || heading.startsWith(QLatin1Char('<')))
            heading.remove(0, 1);
        parsed.headings << heading;
        parsed.alignments << (alignment | Qt::AlignVCenter);
    }
    return parsed;
}

QString gridCellText(const QVariant& value, Qt::Alignment alignment) {
    // A null amount is empty, not 0 (PostgreSQL hands nulls over typed).
    if (value.isNull())
        return QString();
    if (value.metaType() == QMetaType::fromType<inv::Decimal>())
        return gridCellText(value.value<inv::Decimal>().toString(), alignment);
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("MM/dd/yyyy"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    default:
        break;
    }
    const QString text = value.toString();
    // Only right-aligned cells are reformatted. Commas are removed first because numberValue stops
    // at a comma, so "1,234.5" becomes "1,234.50".
    if ((alignment & Qt::AlignRight) && isNumeric(text)) {
        try {
            return formatNumber(numberValue(QString(text).remove(QLatin1Char(','))), kAmountPattern);
        } catch (const inv::Error&) {
            return text;  // beyond the exact decimals: shown as it came
        }
    }
    return text;
}

}  // namespace shell
