#pragma once

#include "business/BusinessObject.h"
#include "business/Record.h"
#include "business/clsTerms.h"

namespace business {

struct SupplierFields {
    QString SupplierID;
    QString SupplierName;
    QString SupplierType;  // 'R' regular, 'O' outside, 'M' miscellaneous
    QString Address1;
    QString Address2;
    QString Address3;
    QString Status;
    QString TelNum;
    QString ContactPerson;
    bool FreeGoods = false;
    bool VATSupplier = false;
    double SSL = 0;  // ceiling buffer, months
    double DT = 0;   // delivery time, months
    int termsCode = 0;
};

// A supplier (tbInvSupplier); codes are digits only.
class clsSupplier : public Record<SupplierFields> {
public:
    clsSupplier();

    BUSINESS_PROPERTY(QString, ContactPerson)
    BUSINESS_PROPERTY(bool, VATSupplier)
    BUSINESS_PROPERTY(bool, FreeGoods)
    BUSINESS_PROPERTY(QString, TelNum)
    BUSINESS_PROPERTY(QString, Status)
    BUSINESS_PROPERTY(QString, Address3)
    BUSINESS_PROPERTY(QString, Address2)
    BUSINESS_PROPERTY(QString, Address1)
    BUSINESS_PROPERTY(QString, SupplierType)
    BUSINESS_PROPERTY(QString, SupplierName)
    BUSINESS_PROPERTY(QString, SupplierID)
    BUSINESS_PROPERTY(double, SSL)
    BUSINESS_PROPERTY(double, DT)

    // Lookup "Supplier" (a list showing openOn opens on its row); the chosen code is loaded
    // through LoadSupplier.
    bool SearchSupplier(const QString& SupplierID, const QString& openOn = QString());
    // The supplier's terms, loaded with its terms code on first read.
    std::shared_ptr<clsTerms> Terms();
    void setTerms(std::shared_ptr<clsTerms> terms) { terms_.set(std::move(terms)); }
    // Saves under SupplierID, or under the next code (handed back in SupplierID) when no row
    // has it. The terms code comes from the held terms object, which must be there.
    bool Update();
    // The fields Update writes to the row a window read (db::HeldRecord), as the object holds
    // them; the terms object must be there.
    QVariantMap heldFields() const { return fieldMap(savedColumns()); }
    // Reads on the signed-on user's connection.
    bool LoadSupplier(const QString& SupplierID);

protected:
    const ColumnMap<SupplierFields>& columnMap() const override;
    void releaseRelated() override { terms_.release(); }

private:
    ColumnValues savedColumns() const;

    Related<clsTerms> terms_;
};

}  // namespace business
