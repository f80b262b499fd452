#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace shell {

// The format text of a flex grid: its headings separated by '|', each starting with '<' for a
// left-aligned or '>' for a right-aligned column (blanks inside a heading are kept).
struct GridFormat {
    QStringList headings;
    QList<Qt::Alignment> alignments;
};
GridFormat parseGridFormat(const QString& format);

// A value as a flex grid shows it: dates as "MM/dd/yyyy", numbers (exact decimals too) in a
// right-aligned column as amounts (kAmountPattern of FigureFormats.h), a null as nothing,
// anything else as its text.
QString gridCellText(const QVariant& value, Qt::Alignment alignment);

}  // namespace shell
