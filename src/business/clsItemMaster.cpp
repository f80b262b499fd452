/*
 * Keeps one product's tbInvMaster record and saves it back. Loads go through the column map, with
 * special readers for list cost, discount figures and expiry date. Related records (supplier,
 * manufacturer, generic, group, unit, class, category, subclass) load on demand from the codes
 * just read, and a reset drops them. Update runs in one transaction: it checks the product right,
 * replaces figures the user may not change, takes the related codes from the related objects, then
 * writes either the changed columns of a held record or the whole row by key.
 */
#include "business/clsItemMaster.h"

#include "business/ClassError.h"
#include "business/ErrorReporting.h"
#include "business/Lookups.h"
#include "database/ledger/HandSetFigures.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Numbering.h"
#include "session/Session.h"

namespace business {

namespace {

using F = ItemMasterFields;

// ListCost is read exactly, and it has no write value, so the map never binds it; Update binds it
// itself at five decimals.
Column<F> listCost() {
    return {QStringLiteral("ListCost"),
            [](F& f, const db::Recordset& rs) { f.ListCost = rs.decimal(QStringLiteral("ListCost")); },
            nullptr};
}

// A discount figure kept as the plain text of its number ("0" for null).
Column<F> numberText(const char* name, QString F::*member) {
    const QString column = QString::fromLatin1(name);
    // The stored number is formatted with up to fifteen significant digits, so 12.5 reads as
    // "12.5" and 3 as "3".
    return {column,
            [=](F& f, const db::Recordset& rs) { f.*member = QString::number(rs.number(column), 'g', 15); },
            nullptr};
}

Column<F> expiryDate() {
    return {QStringLiteral("ExpiryDate"),
            [](F& f, const db::Recordset& rs) {
                const QDate date = rs.date(QStringLiteral("ExpiryDate"));
                // A null or invalid date reads as today's date in kExpiryDateFormat, so the held
                // text is never blank after a load.
                f.ExpiryDate = (date.isValid() ? date : QDate::currentDate()).toString(kExpiryDateFormat);
            },
            nullptr};
}

// A figure to bind, rounded (halves away from zero) to the decimals the column keeps.
QVariant rounded(const inv::Decimal& value, int decimals) {
    // Example: 1.005 at two decimals binds 1.01, and -2.345 binds -2.35.
    return QVariant::fromValue(value.roundedHalfAwayFromZero(decimals));
}

// The held expiry text as a date to bind; empty text is no date.
QVariant expiryValue(const QString& text) {
    // Blank text binds a null of type QDate rather than an empty string, so the column gets a
    // typed null.
    if (text.trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::QDate));
    const QDate date = QDate::fromString(text.trimmed(), kExpiryDateFormat);
    // Text that does not parse in kExpiryDateFormat stops the save with error 13, quoting the
    // text.
    if (!date.isValid())
        throw inv::Error(13, QStringLiteral("clsItemMaster"),
                         QStringLiteral("'%1' is not a date.").arg(text));
    return date;
}

// Digits-only codes (once the letters "P" are taken out) that fit a whole number: other codes
// take no part in numbering.
const QString kNumberedCode = QStringLiteral("REPLACE(ItemID, 'P', '')");
// Example: ItemID "P000123" becomes "000123" and is numbered; "12A4" trims to "A" and is skipped.
// The eighteen-digit limit keeps the later CAST to BIGINT in range.
const QString kNumberedCodes = QStringLiteral(
    "%1 <> '' AND TRIM(%1, '0123456789') = '' AND LENGTH(%1) <= 18").arg(kNumberedCode);

// The figures that have a right of their own (the window disables their boxes without it): a
// user without the right saves the stored figure, read under the product's lock, whatever the
// record holds; a new product starts as the window starts it (packing 1, the rest 0).
void keepFiguresWithoutRight(db::Connection& c, F& f, const db::HeldRecord* read) {
    // The dialect's forUpdate clause locks the product row for the rest of the transaction. A
    // product not yet stored gives an empty recordset.
    const db::Recordset held = c.open(QStringLiteral("SELECT MarkupIn, MarkupOut, ListCost, AverageCost, Packing "
                                                     "FROM tbInvMaster WHERE ItemID = ?") +
                                          c.dialect().forUpdate(),
                                      {f.ItemID});
    // A window that read the product keeps the figure it showed: not the user's change.
    const auto before = [&](const char* column) {
        // The value the held record showed the user wins. Failing that comes the locked stored
        // row, and a product not yet stored gives a zero decimal.
        if (read && read->holds())
            return db::field::decimal(read->shownValue(QString::fromLatin1(column)));
        return held.isEmpty() ? inv::Decimal() : held.decimal(QString::fromLatin1(column));
    };
    using database::Right;
    // All five rights are fetched in one call, and each figure is kept or replaced on its own, so
    // a user may change markups but not costs.
    const std::set<Right> rights = database::heldRights(
        c, {Right::MasterMarkupIn, Right::MasterMarkupOut, Right::MasterListCost, Right::MasterAverageCost,
            Right::MasterPacking});
    if (!rights.contains(Right::MasterMarkupIn))
        f.MarkupIn = before("MarkupIn");
    if (!rights.contains(Right::MasterMarkupOut))
        f.MarkupOut = before("MarkupOut");
    if (!rights.contains(Right::MasterListCost))
        f.ListCost = before("ListCost");
    if (!rights.contains(Right::MasterAverageCost))
        f.AverageCost = before("AverageCost");
    if (!rights.contains(Right::MasterPacking))
        f.Packing = held.isEmpty() ? 1 : int(before("Packing").toDouble());
}

// One key shared by heldLayout, heldWindow and Update, so the average cost can be taken out of the
// changes under the same name.
const QString kAverageCost = QStringLiteral("AverageCost");

}  // namespace

// The table, its key and the columns a held product record tracks. AverageCost is listed, but
// Update writes it through the ledger rather than with the other changes.
const db::RecordLayout& clsItemMaster::heldLayout() {
    static const db::RecordLayout layout = {
        QStringLiteral("tbInvMaster"),
        {QStringLiteral("ItemID")},
        {QStringLiteral("ItemName"), QStringLiteral("ItemDesc"), QStringLiteral("SupplierID"),
         QStringLiteral("MarkupIn"), QStringLiteral("MarkupOut"), QStringLiteral("DownTime"),
         QStringLiteral("ListCost"), QStringLiteral("ItemClassificationID"), QStringLiteral("ItemStatus"),
         QStringLiteral("UnitOfMeasureID"), QStringLiteral("Packing"), QStringLiteral("BarCode"),
         QStringLiteral("OralInject"), QStringLiteral("ManufacturerID"), QStringLiteral("IsSeniorDiscounted"),
         QStringLiteral("WithLotNumber"), QStringLiteral("MedicareType"), QStringLiteral("MedicareCategory"),
         QStringLiteral("GLCode"), QStringLiteral("ItemClass"), QStringLiteral("SubClass"),
         QStringLiteral("ItemCategory"), QStringLiteral("BrandName"), QStringLiteral("WithByProduct"),
         QStringLiteral("GroupCode"), QStringLiteral("FixedPrice"), QStringLiteral("FixedCharge"),
         QStringLiteral("FixedEmp"), QStringLiteral("OldItemID"), QStringLiteral("MacQuantity"), kAverageCost,
         QStringLiteral("MacDiscAmount"), QStringLiteral("MacDiscPercent"), QStringLiteral("ExpiryDate")},
    };
    return layout;
}

clsItemMaster::clsItemMaster() : Record(QStringLiteral("clsItemMaster")) {}

const ColumnMap<ItemMasterFields>& clsItemMaster::columnMap() const {
    // Several text columns read a default for null: BarCode and OldItemID as "0", OralInject as
    // "X", MedicareType as "N" and MedicareCategory as "A".
    static const ColumnMap<F> map = {
        columns::text("ItemID", &F::ItemID),
        columns::text("ItemName", &F::ItemName),
        columns::text("ItemDesc", &F::ItemDesc),
        columns::text("SupplierID", &F::supplierID),
        columns::decimal("MarkupIn", &F::MarkupIn),
        columns::decimal("MarkupOut", &F::MarkupOut),
        columns::decimal("DownTime", &F::DownTime),
        listCost(),
        columns::decimal("Freight", &F::Freight),
        columns::decimal("SalesTax", &F::SalesTax),
        columns::whole("ItemStatus", &F::ItemStatus),
        columns::whole("Packing", &F::Packing),
        columns::whole("VAT", &F::VAT),
        columns::text("BarCode", &F::BarCode, QStringLiteral("0")),
        columns::text("ItemClassificationID", &F::itemClassificationID),
        columns::whole("UnitOfMeasureID", &F::unitOfMeasureID),
        columns::text("OralInject", &F::EndorseMedicine, QStringLiteral("X")),
        columns::money("AverageCost", &F::AverageCost),
        columns::text("GenericID", &F::genericID),
        columns::text("ManufacturerID", &F::manufacturerID),
        columns::flag("IsSeniorDiscounted", &F::SeniorCitizenDiscount),
        columns::flag("WithLotNumber", &F::WithLotNumber),
        columns::text("MedicareType", &F::MedicareType, QStringLiteral("N")),
        columns::text("MedicareCategory", &F::MedicareCategory, QStringLiteral("A")),
        columns::text("GLCode", &F::GLCode),
        columns::text("SubClass", &F::SubClass),
        columns::text("ItemCategory", &F::Category),
        columns::text("BrandName", &F::BrandName),
        columns::flag("WithByProduct", &F::WithByProduct),
        columns::whole("GroupCode", &F::groupCode),
        numberText("MacDiscAmount", &F::MacDiscAmount),
        numberText("MacDiscPercent", &F::MacDiscPercent),
        expiryDate(),
        columns::money("FixedPrice", &F::FixedPrice),
        columns::money("FixedCharge", &F::FixedCharge),
        columns::money("FixedEmp", &F::FixedEmp),
        columns::text("OldItemID", &F::OldItemID, QStringLiteral("0")),
        columns::decimal("MacQuantity", &F::Quantity),
    };
    return map;
}

// Called from the base reset, so each related object is loaded again from the codes of the next
// record.
void clsItemMaster::releaseRelated() {
    supplier_.release();
    manufacturer_.release();
    generic_.release();
    group_.release();
    unit_.release();
    itemClass_.release();
    category_.release();
    subClass_.release();
}

// The connection argument is unnamed and unused: the read always goes to activeConnection().
bool clsItemMaster::LoadItem(const QString& ItemID, db::Connection*) {
    return guarded(QStringLiteral("LoadItem"), [&] {
        // The held ItemID is passed as the repeat-load case and a blank code is flagged; both
        // decisions are left to loadRecord.
        return loadRecord(ItemID == fields_.ItemID, ItemID.trimmed().isEmpty(), [&] {
            return activeConnection().open(QStringLiteral("SELECT * FROM tbInvMaster WHERE ItemID = ?"),
                                           {ItemID});
        });
    });
}

bool clsItemMaster::SearchItem(const QString& lstrItemCode) {
    // Blank location arguments give the item-master list rather than one location's items.
    return loadChosen(lookups().chooseItem(lstrItemCode, QString(), QString(), QString()),
                      [this](const QString& code) { return LoadItem(code); });
}

std::shared_ptr<clsSupplier> clsItemMaster::Supplier() {
    // Each loader reads the code in fields_ when the related object is first requested, not when
    // the product was loaded.
    return relatedObject(supplier_, [&](clsSupplier& s) { s.LoadSupplier(fields_.supplierID); },
                         QStringLiteral("Supplier"));
}

std::shared_ptr<clsSupplier> clsItemMaster::Manufacturer() {
    // A manufacturer is a clsSupplier, loaded from manufacturerID.
    return relatedObject(manufacturer_, [&](clsSupplier& s) { s.LoadSupplier(fields_.manufacturerID); });
}

std::shared_ptr<clsGeneric> clsItemMaster::Generic() {
    return relatedObject(generic_, [&](clsGeneric& g) { g.LoadGeneric(fields_.genericID); });
}

std::shared_ptr<clsGroupType> clsItemMaster::GroupDescription() {
    // Group type and unit of measure both load through LoadUOM with a numeric code.
    return relatedObject(group_, [&](clsGroupType& g) { g.LoadUOM(fields_.groupCode); });
}

std::shared_ptr<clsUnitOfMeasure> clsItemMaster::UnitOfMeasure() {
    return relatedObject(unit_, [&](clsUnitOfMeasure& u) { u.LoadUOM(fields_.unitOfMeasureID); });
}

std::shared_ptr<clsItemClass> clsItemMaster::ItemClass() {
    return relatedObject(itemClass_, [&](clsItemClass& c) { c.LoadItemClass(fields_.itemClassificationID); },
                         QStringLiteral("ItemClass"));
}

std::shared_ptr<clsCategory> clsItemMaster::ClassCategory() {
    return relatedObject(category_, [&](clsCategory& c) { c.Load(fields_.Category); },
                         QStringLiteral("ClassCategory"));
}

std::shared_ptr<clsSubClass> clsItemMaster::ClassSub() {
    return relatedObject(subClass_, [&](clsSubClass& c) { c.Load(fields_.SubClass); },
                         QStringLiteral("ClassSub"));
}

template <class T>
T& clsItemMaster::held(const Related<T>& related) const {
    // Saving needs every related object in memory; one that was never read or set raises error 91
    // instead of saving an empty code.
    if (!related.held())
        throw inv::Error(91, QStringLiteral("clsItemMaster"),
                         QStringLiteral("A related record of the product was neither read nor set."));
    return *related.held();
}

// The related codes Update writes, taken from the related objects rather than fields_, so a
// related object set by the caller decides the saved code.
struct clsItemMaster::RelatedCodes {
    QString supplier;
    QString manufacturer;
    QString itemClass;
    int unit = 0;
    int group = 0;
    QString subClass;
    QString category;
};

clsItemMaster::RelatedCodes clsItemMaster::relatedCodes() const {
    // Seven related objects are required; the generic is not among them. Only the manufacturer's
    // code is trimmed here, and the supplier's is trimmed later, and only for an insert.
    return {held(supplier_).SupplierID(),  held(manufacturer_).SupplierID().trimmed(), held(itemClass_).Code(),
            held(unit_).Code(),            held(group_).Code(),                         held(subClass_).Code(),
            held(category_).Code()};
}

// The columns written for an existing product, and the set a held record compares. Fixed prices
// round to two decimals here. ExpiryDate, both discount figures and AverageCost are not included.
ColumnValues clsItemMaster::updateColumns(const ItemMasterFields& f, const RelatedCodes& codes) {
    return {
        {QStringLiteral("ItemName"), f.ItemName},
        {QStringLiteral("ItemDesc"), f.ItemDesc},
        {QStringLiteral("SupplierID"), codes.supplier},
        {QStringLiteral("MarkupIn"), rounded(f.MarkupIn, 2)},
        {QStringLiteral("MarkupOut"), rounded(f.MarkupOut, 2)},
        {QStringLiteral("DownTime"), rounded(f.DownTime, 2)},
        {QStringLiteral("ListCost"), rounded(f.ListCost, 5)},
        {QStringLiteral("ItemClassificationID"), codes.itemClass},
        {QStringLiteral("ItemStatus"), f.ItemStatus},
        {QStringLiteral("UnitOfMeasureID"), codes.unit},
        {QStringLiteral("Packing"), f.Packing},
        {QStringLiteral("BarCode"), f.BarCode},
        {QStringLiteral("OralInject"), f.EndorseMedicine},
        {QStringLiteral("ManufacturerID"), codes.manufacturer},
        {QStringLiteral("IsSeniorDiscounted"), f.SeniorCitizenDiscount ? 1 : 0},
        {QStringLiteral("WithLotNumber"), f.WithLotNumber ? 1 : 0},
        {QStringLiteral("MedicareType"), f.MedicareType},
        {QStringLiteral("MedicareCategory"), f.MedicareCategory},
        {QStringLiteral("GLCode"), f.GLCode},
        {QStringLiteral("ItemClass"), f.ItemClassTag},
        {QStringLiteral("SubClass"), codes.subClass},
        {QStringLiteral("ItemCategory"), codes.category},
        {QStringLiteral("BrandName"), f.BrandName},
        {QStringLiteral("WithByProduct"), f.WithByProduct ? 1 : 0},
        {QStringLiteral("GroupCode"), codes.group},
        // An edit keeps the fixed prices to two decimals, a new product to five.
        {QStringLiteral("FixedPrice"), rounded(f.FixedPrice, 2)},
        {QStringLiteral("FixedCharge"), rounded(f.FixedCharge, 2)},
        {QStringLiteral("FixedEmp"), rounded(f.FixedEmp, 2)},
        {QStringLiteral("OldItemID"), f.OldItemID},
        {QStringLiteral("MacQuantity"), QVariant::fromValue(f.Quantity)},
    };
}

// AverageCost is added at five decimals, so a held record compares it too; Update later takes it
// back out of the changes.
QVariantMap clsItemMaster::heldWindow(const ItemMasterFields& f, const RelatedCodes& codes) {
    QVariantMap window = fieldMap(updateColumns(f, codes));
    window.insert(kAverageCost, rounded(f.AverageCost, 5));
    return window;
}

QVariantMap clsItemMaster::heldFields() const { return heldWindow(fields_, relatedCodes()); }

// Only one of two paths writes. A record held by the window writes only what changed, and
// otherwise saveRow updates or inserts by key.
bool clsItemMaster::Update() {
    try {
        db::Connection& c = activeConnection();
        db::Transaction transaction(c);
        // The product right is checked inside the transaction before any row is locked or written.
        // A missing right ends the save before the commit.
        database::requireRight(c, database::Right::ProductTable);
        // The save works on a copy, and fields_ is replaced only after the commit, so a failed
        // save leaves the object as it was.
        F f = fields_;
        // Figures the user has no right to change are replaced in the copy before any values are
        // built, so both paths write the kept figures.
        keepFiguresWithoutRight(c, f, heldRecord());
        const RelatedCodes codes = relatedCodes();
        const ColumnValues updateValues = updateColumns(f, codes);
        // Insert values differ from updateValues. Names and the supplier code are trimmed,
        // IncludeInStatement is set to 1, and both discount figures and ExpiryDate are written.
        // Fixed prices keep five decimals, and the ItemClass tag is left out.
        const ColumnValues insertValues = {
            {QStringLiteral("ItemName"), f.ItemName.trimmed()},
            {QStringLiteral("ItemDesc"), f.ItemDesc.trimmed()},
            {QStringLiteral("SupplierID"), codes.supplier.trimmed()},
            {QStringLiteral("MarkupIn"), rounded(f.MarkupIn, 2)},
            {QStringLiteral("MarkupOut"), rounded(f.MarkupOut, 2)},
            {QStringLiteral("DownTime"), rounded(f.DownTime, 2)},
            {QStringLiteral("ListCost"), rounded(f.ListCost, 5)},
            {QStringLiteral("ItemClassificationID"), codes.itemClass},
            {QStringLiteral("ItemStatus"), f.ItemStatus},
            {QStringLiteral("UnitOfMeasureID"), codes.unit},
            {QStringLiteral("Packing"), f.Packing},
            {QStringLiteral("BarCode"), f.BarCode},
            {QStringLiteral("MedicareType"), f.MedicareType},
            {QStringLiteral("IncludeInStatement"), 1},
            {QStringLiteral("OralInject"), f.EndorseMedicine},
            {QStringLiteral("ManufacturerID"), codes.manufacturer},
            {QStringLiteral("IsSeniorDiscounted"), f.SeniorCitizenDiscount ? 1 : 0},
            {QStringLiteral("WithLotNumber"), f.WithLotNumber ? 1 : 0},
            {QStringLiteral("MedicareCategory"), f.MedicareCategory},
            {QStringLiteral("GLCode"), f.GLCode},
            {QStringLiteral("SubClass"), codes.subClass},
            {QStringLiteral("ItemCategory"), codes.category},
            {QStringLiteral("BrandName"), f.BrandName},
            {QStringLiteral("WithByProduct"), f.WithByProduct ? 1 : 0},
            {QStringLiteral("GroupCode"), codes.group},
            {QStringLiteral("MacDiscAmount"), f.MacDiscAmount.trimmed().toDouble()},
            {QStringLiteral("MacDiscPercent"), f.MacDiscPercent.trimmed().toDouble()},
            {QStringLiteral("ExpiryDate"), expiryValue(f.ExpiryDate)},
            {QStringLiteral("FixedPrice"), rounded(f.FixedPrice, 5)},
            {QStringLiteral("FixedCharge"), rounded(f.FixedCharge, 5)},
            {QStringLiteral("FixedEmp"), rounded(f.FixedEmp, 5)},
            {QStringLiteral("OldItemID"), f.OldItemID},
            {QStringLiteral("MacQuantity"), QVariant::fromValue(f.Quantity)},
        };

        bool inserted = false;
        // The held-record path: changes compares the window values with the held record and
        // returns the columns to write.
        if (heldRecord() && heldRecord()->holds()) {
            const QVariantMap window = heldWindow(f, codes);
            QVariantMap changes = heldRecord()->changes(c, window);
            // When AverageCost is among the changes, it is removed and written through the
            // ledger's setMasterAverageCost instead of a direct update.
            const QVariant averageCost = changes.take(kAverageCost);
            heldRecord()->write(c, changes);
            if (averageCost.isValid())
                database::ledger::setMasterAverageCost(c, f.ItemID, db::field::decimal(averageCost));
            // IncludeInMasterRpt is written only when the site rules keep the master report flag.
            if (session::current().gSiteRules.keepsMasterReportFlag())
                c.execute(QStringLiteral("UPDATE tbInvMaster SET IncludeInMasterRpt = ? WHERE ItemID = ?"),
                          {f.IncludeInMasterRpt ? 1 : 0, f.ItemID});
            transaction.commit();
            // setSavedFields records the written values, and fields_ takes the copy, including any
            // figures kept for missing rights.
            setSavedFields(window);
            fields_ = f;
            return true;
        }
        // saveRow picks updateValues or insertValues by key. The callback it may call supplies a
        // new ItemID for an insert.
        const QString saved =
            saveRow(c, QStringLiteral("tbInvMaster"), QStringLiteral("ItemID"), f.ItemID, updateValues,
                    insertValues, [&] {
                        // Set only when saveRow asks for a new key, which tells the later steps
                        // this save is an insert.
                        inserted = true;
                        // The next number comes from the digits-only codes cast to BIGINT, so
                        // "P205" counts as 205; the new ItemID is stored as its decimal text.
                        return QVariant(QString::number(db::nextNumber(
                            c, QStringLiteral("tbInvMaster"),
                            QStringLiteral("CAST(%1 AS BIGINT)").arg(kNumberedCode), kNumberedCodes)));
                    }, heldRecord())
                .toString();
        // On this path the average cost always goes through the ledger, for updates and inserts
        // alike, under the saved key and at five decimals.
        database::ledger::setMasterAverageCost(c, saved, f.AverageCost.roundedHalfAwayFromZero(5));
        // An insert skips the report flag update; only an existing product has it written here.
        if (!inserted && session::current().gSiteRules.keepsMasterReportFlag())
            c.execute(QStringLiteral("UPDATE tbInvMaster SET IncludeInMasterRpt = ? WHERE ItemID = ?"),
                      {f.IncludeInMasterRpt ? 1 : 0, saved});
        transaction.commit();
        fields_ = f;
        fields_.ItemID = saved;
        return true;
    } catch (const std::exception& e) {
        // Errors that passesUnchanged selects are rethrown as they are; all others are logged and
        // reported.
        if (passesUnchanged(e))
            throw;
        // An inv::Error gives its own description; any other exception falls back to its what()
        // text.
        const auto* error = dynamic_cast<const inv::Error*>(&e);
        const QString description = error ? error->description() : QString::fromUtf8(e.what());
        qWarning("clsItemMaster:Update Method: %s", e.what());
        // The description is reported first; the callback then raises kBusinessObjectError with
        // the Update source put in front of it.
        reportThenRaise(description,
                        [&] { RaiseError(kBusinessObjectError, source(QStringLiteral("Update")) + description); });
    }
}

}  // namespace business
