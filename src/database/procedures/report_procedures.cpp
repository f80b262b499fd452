/*
 * Maps a report procedure's name to the function that runs it, and turns the caller's positional
 * argument list into that function's typed parameters. The three stock card reports share one
 * period, read from arguments 0 to 3. The For Order, below minimum, inventory as-of and monitoring
 * reports read the location from argument 0 and their other values from the arguments after it.
 * Any other name throws inv::Error.
 */
#include "database/procedures/DateArgument.h"
#include "database/procedures/InventoryReportProcedures.h"
#include "database/procedures/ReportProcedures.h"
#include "database/procedures/StockCardProcedures.h"
#include "database/procedures/StockListProcedures.h"
#include "platform/core/Error.h"

namespace database {

db::Recordset reportProcedure(db::Connection& connection, const QString& name, const QVariantList& arguments) {
    // The period is built in a lambda, so dateArgument parses arguments 2 and 3 only when the name
    // is one of the stock card reports.
    const auto period = [&] {
        return StockCardPeriod{arguments.value(0).toString(), arguments.value(1).toString(),
                               dateArgument(arguments.value(2), name), dateArgument(arguments.value(3), name)};
    };
    if (name == QLatin1String("sp_Inv_StockCardList_ASC"))
        return sp_Inv_StockCardList_ASC(connection, period());
    if (name == QLatin1String("sp_Inv_StockCardList"))
        return sp_Inv_StockCardList(connection, period());
    if (name == QLatin1String("sp_Inv_StockCardSummary"))
        return sp_Inv_StockCardSummary(connection, period());
    // The For Order and dated inventory reports: the location, then "G" for by generic.
    const QString location = arguments.value(0).toString();
    // The third argument must be exactly "G" to group by generic; any other value, including an
    // empty one, gives false.
    if (name == QLatin1String("sp_Inv_ForOrderReport"))
        return sp_Inv_ForOrderReport(connection, location, arguments.value(1).toString(),
                                     arguments.value(2).toString() == QLatin1String("G"));
    if (name == QLatin1String("sp_Inv_BelowMinimumStock"))
        return sp_Inv_BelowMinimumStock(connection, location, arguments.value(1).toString() == QLatin1String("G"));
    if (name == QLatin1String("sp_Inv_InventoryAsOf"))
        return sp_Inv_InventoryAsOf(connection, location, dateArgument(arguments.value(1), name));
    // Rows are excluded as idle only when argument 3, after trimming, equals "Y". The end date
    // comes in as the day after the period.
    if (name == QLatin1String("sp_Inv_InventoryMonitoring"))
        return sp_Inv_InventoryMonitoring(
            connection, {.locationID = arguments.value(0).toString(),
                         .start = dateArgument(arguments.value(1), name),
                         .dayAfterEnd = dateArgument(arguments.value(2), name),
                         .excludeIdle = arguments.value(3).toString().trimmed() == QLatin1String("Y")});
    // Reached only when no name above matched, so a misspelt or unknown procedure fails here and
    // never returns an empty recordset.
    throw inv::Error(-1, QStringLiteral("Report"), QStringLiteral("A report cannot read the procedure %1.").arg(name));
}

}  // namespace database
