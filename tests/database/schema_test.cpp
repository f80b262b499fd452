/*
 * Checks the database schema from three sides. On each backend, every table in kExpected must
 * exist and hold at least its listed columns; extra columns pass. When PostgreSQL is available,
 * each SQLite table must appear on PostgreSQL with the same column list in the same order, unless
 * PostgreSQL keeps it as a sequence. Finally, Schema::create must refuse a database that already
 * holds the schema. columnsOf and split both lower-case names, so the backends' differing name
 * case never decides a comparison.
 */
#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <QSet>

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

struct ExpectedTable {
    const char* schema;  // "" for the inventory tables
    const char* table;
    // split() lower-cases this string and drops empty pieces, so the list may use any case and
    // doubled blanks are harmless.
    const char* columns;  // blank-separated
};

// Every table the program's documents, windows and reports name, with the columns they name.
const ExpectedTable kExpected[] = {
    {"", "tbHospitalInfo",
     "Company Address1 POMonthsToDeliver MinimumOrAverage isPOEntered isWDNumberEntered "
     "isWDPerLocation isPORePrint isListCost VAT ClientName SSL"},
    {"Password", "tbPasswordMain",
     "EmployeeCode EmployeeName DepartmentID PasswordHash FailedAttempts LockedUntilUtc"},
    {"", "tbInvCurrency", "CurrencyID Currency ValueInPeso"},
    {"", "tbInvRptMasterInvList", "LocationID ItemID QuantityOut OnHand"},
    {"", "tbInvRptIssuance", "LocationID ItemID AverageCost Quantity TransNum TransDate"},
    {"", "tbInvRptFormulary",
     "ItemID ItemName ItemDesc OnHand AverageCost GenericName ClassificationName ListCost Packing"},
    {"", "tbForNodes", "Node_ID Node_Type Node_Key"},
    {"", "tbforClassification", "ClassificationID ClassificationName Node_Key"},
    {"", "tbforGeneric", "GenericID GenericName ClassificationID"},
    {"", "tbInvUnitOfMeasure", "UnitOfMeasureID UnitOfMeasure Status"},
    {"", "tbInvGroupType", "GroupCode GroupDescription Status"},
    {"", "tbPharmaCardType", "CardTypeID CardTypeName Status"},
    {"", "tbInvCategory", "CategoryID Category Active"},
    {"", "tbInvSubClass", "SubClassID SubClassDesc Status"},
    {"", "tbInvLocationType", "LocationTypeID LocationType Status"},
    {"", "tbInvBusinessType", "BusinessTypeID BusinessType Status"},
    {"", "tbInvClassification",
     "ItemClassificationID ItemClassificationName Status ClassificationType Starter"},
    {"", "tbInvSupplier",
     "SupplierID SupplierName Status SupplierType Address1 Address2 Address3 TermsID TelNum "
     "FreeGoods isVAT ContactPerson SSL POMonthsToDeliver"},
    {"", "tbInvLocation",
     "LocationID Location Status IsWareHouse isDispensingArea AllowOrder RRPrefix POPrefix "
     "isPirvanPrice MarkUp ExcludePriceUpdate InventoryType WDCounter LocationTypeID "
     "BusinessTypeID"},
    {"", "tbInvMaster",
     "ItemID ItemName ItemDesc SupplierID MarkupIn MarkupOut DownTime ListCost Freight SalesTax "
     "ItemStatus Packing VAT BarCode ItemClassificationID UnitOfMeasureID OralInject AverageCost "
     "GenericID ManufacturerID IsSeniorDiscounted WithLotNumber MedicareType MedicareCategory "
     "GLCode SubClass ItemCategory BrandName WithByProduct GroupCode MacDiscAmount "
     "MacDiscPercent ExpiryDate FixedPrice FixedCharge FixedEmp OldItemID MacQuantity "
     "IncludeInStatement ItemClass IncludeInMasterRpt"},
    {"", "tbInvRRHeader",
     "RecordNumber SummaryCode RRNumber TransNum LocationID SupplierID TransDate PONumber "
     "PORecordNumber PU_ID InvoiceDate PODate RIVDate RIVNumber RequisitionerUserID Remarks "
     "DeliveryNum DeliveryDate EmergencyPurchase CorrectionEntry Status"},
    {"", "tbInvRRDetails",
     "RecordNumber ItemID Quantity NetCost TotalNetCost ExpirationDate LotNumber ListCost "
     "Packing Discount Deal1 Deal2 VAT VatInclusive QtyOrdered BackOrder PORecordNumber "
     "POSequenceNumber FreeGoods Donation Regular isADS isTrans AverageCost"},
    {"", "tbinvItemTransfer", "RecordNumber ReceivingItem Status"},
    {"", "tbInvStockCard",
     "LocationID ItemID TransDate Quantity RefNum ItemType SummaryCode NetCost Consumption_Date "
     "UserID TargetLocationID Balance RRecordNumber Amount LotNumber Packing"},
    {"", "tbInvWithdrawHeader",
     "RecordNumber LocationID TargetLocationID TransDate TransNum CorrectionEntry Status"},
    {"", "tbInvWithdrawDetails",
     "RecordNumber ItemID Quantity UnitCost ForRetail isADS ExpiryDate isTrans"},
    {"", "tbinvWDItemTransfer", "RecordNumber ReceivingItem Status"},
    {"", "tbInvWithDrawRequest", "DocumentNumber Status ProcessDate ProcessBy"},
    {"", "tbInvAdjustment",
     "LocationID ItemID TransNum TransDate OldBalance NewBalance AverageCost CorrectionDate "
     "UserID ExpiryDate"},
    {"", "tbInvPOHeader",
     "RecordNumber PONumber SupplierID OrderDate LocationID Requisitioner RIVNumber RIVDate "
     "Remarks TermsID CancelDate Footer isVat ProcurementID CurrencyID InvoiceNumber "
     "OrderStatus isPrinted"},
    {"", "tbInvPODetails",
     "RecordNumber PONumber ItemID Quantity Packing DownTime MinStock AvgCons OnHand StartDate "
     "EndDate MinimumOrAverage Free RIVNumber UnitOfMeasureID Discount NetAmount WithVAT "
     "BackOrder UnitCost QuantityRecv OrderStatus RePONumber"},
    {"", "tbInvPOFree", "PORecordNumber ItemID Quantity PONumber TotalCost"},
    {"", "tbInvProcurement", "ProcurementID Procurement Status"},
    {"", "tbInvRIVHeader", "RecordNumber Purpose"},
    {"", "tbInvRIVDetails", "RecordNumber ItemID"},
    {"", "tbInvent",
     "LocationID ItemID Markup_In Markup_Out SellingPriceIn SellingPriceOut AverageCost "
     "MinStockLevel AveConsumption ItemStatus GLCode isFloor isCeiling Floor Ceiling isADSStock "
     "ADSStock TransCode isConvenience WithVAT FixedPrice FixedCharge FixedEmp CabinetID OnHand "
     "ManualCount LastInventoryCount ExpiryDate PriceStatusIn PriceStatusOut"},
    {"", "tbInvUpdatePrice", "LocationID ItemID UpdateType"},
    {"", "tbInvTerms", "TermsID Terms NoDays Status"},
    {"", "tbInvUserSettings",
     "UserID isPOTransaction isPODelete isPU isWD isRT isAD isMaster isMasterIPM isMasterOPM "
     "isMasterLC isMasterAC isMasterPacking isLocation isLocationIPM isLocationOPM "
     "isLocationIPP isLocationOPP isLocationTable isSupplierTable isProdClassTable "
     "isTermsTable isUOMTable isUpdateIPP isUpdateOPP isRecomputeInvBalance "
     "isUpdateStockCardBalance isSystemSettings isRIV isRIVDelete POSuffix"},
    {"", "tbInvUserSettingsReport",
     "UserID isStockCard isMILByLoc isMILCon isMILBir isPSL isForOrder isSumOfIssuance "
     "isPriceList isFormRep isExpiringDrugs isInvMon isSumOfSales isPrintInv isPrintRR "
     "isPrintMRIS isPrintReturn isRepOnCor isPrintPIP isPrintPC isPrintPRRep isUnPORep "
     "isPRQuery isRepDiscSup isRepListRR"},
    {"", "tbInvUserLocation", "UserID LocationID"},
    {"", "tbInvPostedMasterInventoryList", "LocationID StartDate EndDate"},
    {"", "tbInvRptPriceList",
     "ItemID ItemName ItemDesc OnHand PriceOut PriceIn ItemClassification Listcost MarkupIn "
     "MarkupOut Packing"},
};

// The table's columns as the backend reports them, lower-cased (PostgreSQL folds names).
QStringList columnsOf(db::Connection& connection, const QString& schema, const QString& table) {
    // The dialect builds the column query for the schema, and the table name is bound as its one
    // parameter; the first field of each row is taken as a column name, in the order the query
    // returns them.
    const db::Recordset rs = connection.open(connection.dialect().columnsQuery(schema), {table});
    QStringList names;
    // The order is kept, not sorted: the cross-backend test compares these lists whole, so order
    // counts there.
    for (int row = 0; row < rs.recordCount(); ++row)
        names << rs.valueAt(row, 0).toString().toLower();
    return names;
}

QStringList split(const char* columns) {
    // For example, "Company  Address1" becomes {"company", "address1"}: SkipEmptyParts drops the
    // empty piece between the two blanks.
    return QString::fromLatin1(columns).toLower().split(' ', Qt::SkipEmptyParts);
}

// Adds nothing to DatabaseTest; it gives the TEST_P cases below a fixture name to be instantiated
// per backend.
class SchemaTest : public DatabaseTest {};

TEST_P(SchemaTest, EveryNamedTableHasItsNamedColumns) {
    for (const ExpectedTable& expected : kExpected) {
        // All tables share one test, so the trace puts the table's name into every failure message
        // from this pass.
        SCOPED_TRACE(expected.table);
        const QString schema = QString::fromLatin1(expected.schema);
        // ASSERT stops the whole test at the first missing table, since its column check would
        // only add noise; the query must count exactly 1.
        ASSERT_EQ(db().scalar(db().dialect().tableExistsQuery(schema), {expected.table}).toInt(), 1);
        const QStringList names = columnsOf(db(), schema, expected.table);
        // A set turns each membership check into a lookup; duplicate names collapse, which a
        // subset check does not mind.
        const QSet<QString> actual(names.begin(), names.end());
        // Only membership is checked, so columns beyond the expected list never fail; each missing
        // column is reported by name and the loop goes on.
        for (const QString& column : split(expected.columns))
            EXPECT_TRUE(actual.contains(column)) << column.toStdString();
    }
}

// The column lists (names and order) of every table are the same on both backends. A sequence,
// which SQLite keeps as a table of one row (db::Dialect::nextInSequence), is a sequence there.
TEST(SchemaBackends, PostgreSQLHasTheSameTablesAndColumnsAsSQLite) {
    // Without a reachable PostgreSQL backend there is nothing to compare, so the test is skipped
    // rather than failed.
    if (!test_support::backendAvailable(db::Backend::PostgreSQL))
        GTEST_SKIP() << "INVENTORY_TEST_PG is not set";
    TestDatabase lite(db::Backend::SQLite);
    TestDatabase pg(db::Backend::PostgreSQL);
    // Two passes: the default schema (an empty QString) and the Password schema.
    for (const QString& schema : {QString(), QStringLiteral("Password")}) {
        // SQLite keeps a schema's catalogue under that schema's name, so the Password pass reads
        // Password.sqlite_master and the default pass reads sqlite_master.
        const QString master = schema.isEmpty() ? QStringLiteral("sqlite_master")
                                                 : schema + QStringLiteral(".sqlite_master");
        const db::Recordset tables = lite.connection().open(
            QStringLiteral("SELECT name FROM %1 WHERE type = 'table' ORDER BY name").arg(master));
        // Guards against passing vacuously: an empty table list would run no comparisons at all.
        ASSERT_GT(tables.recordCount(), 0);
        for (int row = 0; row < tables.recordCount(); ++row) {
            const QString table = tables.valueAt(row, 0).toString();
            SCOPED_TRACE(table.toStdString());
            // PostgreSQL folds names, so the table's name is lower-cased before it is matched
            // against the sequences of the current schema.
            if (pg.connection()
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.sequences WHERE "
                                           "sequence_schema = current_schema() AND sequence_name = LOWER(?)"),
                            {table})
                    .toInt() > 0) {
                // Where PostgreSQL has a sequence, the SQLite table must have the single column
                // lastvalue. No PostgreSQL table is expected, so the loop moves to the next name.
                EXPECT_EQ(columnsOf(lite.connection(), schema, table), QStringList{"lastvalue"});
                continue;
            }
            // EXPECT rather than ASSERT, so one table missing on PostgreSQL still lets the other
            // tables be compared.
            EXPECT_EQ(pg.connection().scalar(pg.connection().dialect().tableExistsQuery(schema),
                                             {table}).toInt(), 1);
            // QStringList equality compares both the names and their order, lower-cased on both
            // sides by columnsOf.
            EXPECT_EQ(columnsOf(pg.connection(), schema, table),
                      columnsOf(lite.connection(), schema, table));
        }
    }
}

// A database that already holds the schema is never created over.
TEST_P(SchemaTest, CreateRefusesAnExistingSchema) {
    // Confirms the fixture's database already holds the schema, so the throw below is a refusal of
    // an existing schema and not some other failure.
    EXPECT_TRUE(database::Schema::exists(db()));
    // A second create over an existing schema must raise inv::Error.
    EXPECT_THROW(database::Schema::create(db()), inv::Error);
}

// Runs each SchemaTest case once for every backend parameter the macro supplies.
INVENTORY_INSTANTIATE_BACKENDS(SchemaTest);

}  // namespace
