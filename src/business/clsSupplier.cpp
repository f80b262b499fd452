/*
 * Loads, looks up and saves suppliers in tbInvSupplier, and keeps the supplier's terms as a
 * related clsTerms object. LoadSupplier reads on the signed-on connection, while Update checks the
 * supplier-table right and writes on the object's active connection inside a transaction. TermsID
 * is read into termsCode but left out of the ordinary column list. savedColumns appends it from
 * the held terms object, so Terms() or setTerms must have run before Update or heldFields is
 * called.
 */
#include "business/clsSupplier.h"

#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Numbering.h"
#include "business/Lookups.h"

namespace business {

namespace {
const QString kTable = QStringLiteral("tbInvSupplier");
const QString kKey = QStringLiteral("SupplierID");
}  // namespace

clsSupplier::clsSupplier() : Record(QStringLiteral("clsSupplier")) {}

const ColumnMap<SupplierFields>& clsSupplier::columnMap() const {
    using F = SupplierFields;
    static const ColumnMap<F> map = {
        columns::text("SupplierID", &F::SupplierID),
        columns::text("SupplierName", &F::SupplierName),
        columns::text("Status", &F::Status),
        columns::text("SupplierType", &F::SupplierType),
        columns::text("Address1", &F::Address1),
        columns::text("Address2", &F::Address2),
        columns::text("Address3", &F::Address3),
        columns::flag("FreeGoods", &F::FreeGoods),
        // Saved from the held terms object: 0 (none) is written as null.
        columns::readOnly(columns::whole("TermsID", &F::termsCode)),
        columns::text("TelNum", &F::TelNum),
        columns::flag("isVAT", &F::VATSupplier),
        columns::text("ContactPerson", &F::ContactPerson),
        columns::number("SSL", &F::SSL),
        columns::number("POMonthsToDeliver", &F::DT),
    };
    return map;
}

bool clsSupplier::LoadSupplier(const QString& SupplierID) {
    return guarded(QStringLiteral("LoadSupplier"), [&] {
        // Passes whether the requested code equals the one already held, and whether it is blank
        // after trimming.
        return loadRecord(SupplierID == fields_.SupplierID, SupplierID.trimmed().isEmpty(), [&] {
            return signedOnConnection().open(
                QStringLiteral("SELECT * FROM tbInvSupplier WHERE SupplierID = ?"), {SupplierID});
        });
    });
}

bool clsSupplier::SearchSupplier(const QString& SupplierID, const QString& openOn) {
    return loadChosen(lookups().chooseCode(LookupSupplier, SupplierID, openOn),
                      [this](const QString& code) { return LoadSupplier(code); });
}

std::shared_ptr<clsTerms> clsSupplier::Terms() {
    // The callback loads with termsCode as it stands when the terms are first asked for, and
    // passes an empty second argument.
    return relatedObject(terms_, [&](clsTerms& terms) { terms.LoadTerms(fields_.termsCode, QString()); });
}

ColumnValues clsSupplier::savedColumns() const {
    // Without a held terms object there is no TermsID to write, so error 91 is thrown before any
    // column is built.
    if (!terms_.held())
        throw inv::Error(91, QStringLiteral("clsSupplier"),
                         QStringLiteral("The supplier's terms were neither read nor set."));
    const int termsCode = terms_.held()->Code();
    ColumnValues values = savedValues(kKey);
    // For example, terms code 0 is written as a null integer and code 3 is written as 3.
    values.push_back({QStringLiteral("TermsID"), termsCode == 0 ? QVariant(QMetaType(QMetaType::Int))
                                                            : QVariant(termsCode)});
    return values;
}

bool clsSupplier::Update() {
    const ColumnValues values = savedColumns();
    // Safe to dereference here because savedColumns has already thrown if no terms object is held.
    const int termsCode = terms_.held()->Code();
    db::Connection& c = activeConnection();
    db::Transaction transaction(c);
    database::requireRight(c, database::Right::SupplierTable);
    // Update and insert use the same column list, and the key that saveRow returns is copied into
    // SupplierID below.
    const QString saved = saveRow(c, kTable, kKey, fields_.SupplierID, values, values, [&] {
                              return QVariant(QString::number(
                                  db::nextNumber(c, kTable, QStringLiteral("CAST(SupplierID AS INTEGER)"))));
                          }, heldRecord()).toString();
    transaction.commit();
    setSavedFields(fieldMap(values));
    // Both fields are set after the commit, so the object holds the code and terms that were just
    // written.
    fields_.SupplierID = saved;
    fields_.termsCode = termsCode;
    return true;
}

}  // namespace business
