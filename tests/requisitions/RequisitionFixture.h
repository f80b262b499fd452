#pragma once

// The sample hospital's requisitions, the fixture of the requisition tests:
//   record 1  RIV-0001  pharmacy warehouse (19), on order PO-0003 in full: complete
//   record 2  RIV-0002  medical ward (22), pending order ("A")
//   record 3  RIV-0003  pharmacy warehouse (19), five lines, pending order ("A")
// ADMIN may work in every sample location and holds every right.

#include "database/sample/SampleHospital.h"
#include "platform/db/Connection.h"
#include "requisitions/RequisitionStore.h"
#include "support/Builders.h"
#include "support/Decimals.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <QStringList>

namespace requisitions_test {

class SampleRequisitionsTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::worksAs(db());
        test_support::addUser(db(), {.employeeCode = "ADMIN"});
        database::loadSampleHospital(db());
    }

    // A new requisition of the pharmacy warehouse: AMOXIL (10001) and BIOGESIC (10013), texts
    // with apostrophes, and the empty line the grid keeps at the end.
    static requisitions::Requisition newRequisition() {
        using test_support::dec;
        requisitions::Requisition r;
        r.header.rivDate = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
        r.header.locationID = "19";
        r.header.purpose = "WARD'S STOCK, 100% NEEDED";
        r.header.requisitionerID = "E1001";
        requisitions::RequisitionLine amoxil;
        amoxil.itemID = "10001";
        amoxil.description = "AMOXIL 500MG CAP";
        amoxil.packing = dec("100");
        amoxil.qty = dec("4");
        amoxil.unitCost = dec("2.5");
        amoxil.unitCost1 = dec("2.75");
        amoxil.uom = 1;
        amoxil.amc = dec("12.5");
        amoxil.dDate = QDate(2024, 1, 10);
        amoxil.dQty = dec("200");
        amoxil.remarks = "DOCTOR'S ORDER";
        requisitions::RequisitionLine biogesic = amoxil;
        biogesic.itemID = "10013";
        biogesic.description = "BIOGESIC 500MG TAB";
        biogesic.qty = dec("0.5");
        biogesic.unitCost = dec("1.2");
        biogesic.remarks.clear();
        r.lines = {amoxil, biogesic, requisitions::RequisitionLine{}};
        return r;
    }

    // The stored lines of a requisition: "sequence:code:quantity" in their order.
    QStringList storedLines(qint64 record) {
        QStringList lines;
        db::Recordset rows = db().open("SELECT SequenceNumber, ItemID, Qty FROM tbInvRIVDetails "
                                       "WHERE RecordNumber = ? ORDER BY SequenceNumber",
                                       {record});
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            lines << QStringLiteral("%1:%2:%3").arg(rows.integer("SequenceNumber")).arg(rows.text("ItemID"),
                                                                                         rows.decimal("Qty").toString());
        return lines;
    }
    int count(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params).toInt(); }
};

}  // namespace requisitions_test
