/*
 * Moves one supplier between a tbInvSupplier row and a SupplierEntry through clsSupplier.
 * loadSupplier copies the object's fields and its terms' code and description. heldSupplier and
 * showSupplier build the held record of what was read and what the boxes show, the latter through
 * the same fillSupplier the save uses. saveSupplier fills a fresh object, updates it, then records
 * the saved code and fields in the held record.
 */
#include "reference_tables/SupplierRecord.h"

#include "business/clsSupplier.h"
#include "business/clsTerms.h"
#include "platform/db/Retry.h"

namespace reference_tables {

std::optional<SupplierEntry> loadSupplier(db::Connection& connection, const QString& code) {
    business::clsSupplier supplier;
    supplier.setActiveConnection(&connection);
    // A blank code returns nothing without trying a load.
    if (code.trimmed().isEmpty() || !supplier.LoadSupplier(code))
        return std::nullopt;
    const std::shared_ptr<business::clsTerms> terms = supplier.Terms();
    // The values follow SupplierEntry's member order, so DT lands in deliveryMonths and SSL in
    // ceilingBuffer. Reordering either side shifts the fields.
    return SupplierEntry{supplier.SupplierID(),    supplier.SupplierName(), supplier.ContactPerson(),
                         supplier.Address1(),      supplier.Address2(),     supplier.Address3(),
                         supplier.TelNum(),        terms->Code(),           terms->Description(),
                         supplier.SupplierType(),  supplier.Status(),       supplier.FreeGoods(),
                         supplier.VATSupplier(),   supplier.DT(),           supplier.SSL()};
}

db::HeldRecord heldSupplier(db::Connection& connection, const QString& code) {
    db::HeldRecord held({QStringLiteral("tbInvSupplier"), {QStringLiteral("SupplierID")}, {}},
                        QStringLiteral("Supplier %1").arg(code.trimmed()));
    if (!code.trimmed().isEmpty())  // a new supplier is read from nothing
        held.load(connection, {code.trimmed()});
    return held;
}

namespace {

// The supplier object as the entry gives it. A code no row has (the window's "New") takes the
// next free code when it is saved.
void fillSupplier(business::clsSupplier& supplier, const SupplierEntry& entry) {
    supplier.setSupplierID(entry.code.isEmpty() ? QStringLiteral("New") : entry.code);
    supplier.setSupplierName(entry.name);
    supplier.setAddress1(entry.address1);
    supplier.setAddress2(entry.address2);
    supplier.setAddress3(entry.address3);
    supplier.setStatus(entry.status);
    supplier.setSupplierType(entry.supplierType);
    // Only the terms code is set; termsDescription is not written back.
    auto terms = std::make_shared<business::clsTerms>();
    terms->setCode(entry.termsCode);
    supplier.setTerms(terms);
    supplier.setTelNum(entry.telephone);
    supplier.setFreeGoods(entry.freeGoods);
    supplier.setVATSupplier(entry.vat);
    supplier.setContactPerson(entry.contact);
    supplier.setSSL(entry.ceilingBuffer);
    supplier.setDT(entry.deliveryMonths);
}

}  // namespace

void showSupplier(db::HeldRecord& held, const SupplierEntry& shown) {
    business::clsSupplier supplier;
    fillSupplier(supplier, shown);
    // The shown fields come from the same fillSupplier as the save, so a box the user left alone
    // gives the same value at the save.
    held.setShown(supplier.heldFields());
}

QString saveSupplier(db::Connection& connection, db::HeldRecord& held, const SupplierEntry& entry) {
    // A save that met another workstation's work, or a table another session changed, runs once more.
    return db::retryOnConflict(connection, [&] {
        business::clsSupplier supplier;
        supplier.setActiveConnection(&connection);
        supplier.setHeld(&held);
        fillSupplier(supplier, entry);
        supplier.Update();
        // The held record is updated inside the retried body, after Update returns, under the ID
        // the object ends with.
        held.saved({supplier.SupplierID()}, supplier.savedFields());
        return supplier.SupplierID();
    });
}

}  // namespace reference_tables
