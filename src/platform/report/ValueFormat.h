#pragma once

#include "platform/report/ReportDefinition.h"

#include <QString>
#include <QVariant>

namespace report {

// Number patterns in the spreadsheet style: "#,##0.00" (thousands separators, two decimals),
// "0.0000", "#,##0", "#,##0.00##" (two to four decimals); text before and after the digits is
// kept ("P #,##0.00").
QString formatNumber(double value, const QString& pattern);

// A value as the report prints it. Date patterns are Qt's ("MM/dd/yyyy hh:mm AP").
QString formatValue(const QVariant& value, ValueType type, const QString& format);
// The default pattern of a type: "#,##0.00" for numbers, "MM/dd/yyyy" for dates.
QString defaultFormat(ValueType type);

// A date value as QDate (midnight) or QDateTime, read from texts in the windows' forms too;
// null when it is not a date.
QVariant dateValue(const QVariant& value);

// A value that reads as a number, thousands commas allowed; false for empty text.
bool readNumber(const QVariant& value, double* number);

// Converts a value handed to a parameter field to the field's type; an empty value becomes
// null. Throws inv::Error naming the field and the report when it does not fit the type.
QVariant parameterValue(const QVariant& given, const ParameterField& field, const QString& reportName);

// The spreadsheet's number format for a column.
QString spreadsheetFormat(ValueType type, const QString& format);

}  // namespace report
