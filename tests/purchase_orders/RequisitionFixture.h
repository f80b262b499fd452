#pragma once

// Requisitions of the pharmacy warehouse (19) and what is on order of them:
//   suppliers 1 ALPHA TRADING and 2 BETA PHARMA;
//   generic G1 AMOXICILLIN with brands at 19: 20001 AMOXIL, 20002 AMOXIPEN, 20003 BAMOX (ALPHA),
//   20004 MOXYL (BETA); 20005 AMOXIL FORTE (ALPHA) is not kept at 19;
//   single items 10001 GAUZE PAD (ALPHA), 10002 SYRINGE (BETA).
//   record 1  RIV-0001  1 March 2024   seq 1  20001  10 packs of 10  cost 5 (5 on order, PO-2)
//                                      seq 2  20002   5 packs of 10
//                                      seq 3  10001  10 packs of 1   cost 2.5 (4 on PO-1, 2 on PO-3)
//                                      seq 4  10002   3 packs of 1
//                                      seq 5  G1 (the generic)  2 packs
//   record 2  RIV-0002  5 March 2024   seq 1  10001   4 packs, all on order (PO-1)
//   record 3  RIV-0003  2 April 2024   seq 1  10001   1 pack
//   record 4  RIV-0004  3 March 2024, emergency: seq 1  10002  2 packs
//   record 5  RIV-0005  1 March 2024, of another location (22): seq 1  10001

#include "support/Builders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

namespace po_test {

class RequisitionFixture : public test_support::DatabaseTest {
protected:
    static QDateTime on(int month, int day) { return QDateTime(QDate(2024, month, day), QTime(9, 0)); }

    void prepare() override {
        test_support::worksAs(db());
        using namespace test_support;
        addSite(db());
        addLocation(db());
        addLocation(db(), {.locationID = "22", .location = "MEDICAL WARD"});
        addSupplier(db(), {.supplierID = "1", .supplierName = "ALPHA TRADING"});
        addSupplier(db(), {.supplierID = "2", .supplierName = "BETA PHARMA"});
        addGeneric(db(), {.genericID = "G1", .genericName = "AMOXICILLIN"});
        const struct {
            const char* code;
            const char* name;
            const char* supplier;
            const char* generic;
            int packing;
            bool kept;
        } items[] = {
            {"20001", "AMOXIL", "1", "G1", 10, true},     {"20002", "AMOXIPEN", "1", "G1", 10, true},
            {"20003", "BAMOX", "1", "G1", 20, true},      {"20004", "MOXYL", "2", "G1", 12, true},
            {"20005", "AMOXIL FORTE", "1", "G1", 10, false}, {"10001", "GAUZE PAD", "1", nullptr, 1, true},
            {"10002", "SYRINGE", "2", nullptr, 1, true},
        };
        for (const auto& item : items) {
            addItem(db(), {.itemID = item.code, .itemName = item.name, .supplierID = item.supplier,
                           .listCost = 40, .packing = item.packing,
                           .genericID = item.generic ? QString(item.generic) : QString()});
            if (item.kept)
                addInvent(db(), {.itemID = item.code});
        }
        addInvent(db(), {.locationID = "22", .itemID = "10001"});

        addRIVHeader(db(), {.recordNumber = 1, .rivNumber = "RIV-0001", .rivDate = on(3, 1)});
        addRIVLine(db(), {.recordNumber = 1, .sequenceNumber = 1, .itemID = "20001", .qty = 10, .packing = 10,
                          .unitCost = 5, .description = "AMOXIL"});
        addRIVLine(db(), {.recordNumber = 1, .sequenceNumber = 2, .itemID = "20002", .qty = 5, .packing = 10,
                          .description = "AMOXIPEN"});
        addRIVLine(db(), {.recordNumber = 1, .sequenceNumber = 3, .itemID = "10001", .qty = 10, .packing = 1,
                          .unitCost = 2.5, .description = "GAUZE PAD"});
        addRIVLine(db(), {.recordNumber = 1, .sequenceNumber = 4, .itemID = "10002", .qty = 3, .packing = 1,
                          .description = "SYRINGE"});
        addRIVLine(db(), {.recordNumber = 1, .sequenceNumber = 5, .itemID = "G1", .qty = 2, .packing = 1,
                          .generic = 1, .description = "AMOXICILLIN"});
        addRIVHeader(db(), {.recordNumber = 2, .rivNumber = "RIV-0002", .rivDate = on(3, 5)});
        addRIVLine(db(), {.recordNumber = 2, .itemID = "10001", .qty = 4});
        addRIVHeader(db(), {.recordNumber = 3, .rivNumber = "RIV-0003", .rivDate = on(4, 2)});
        addRIVLine(db(), {.recordNumber = 3, .itemID = "10001", .qty = 1});
        addRIVHeader(db(), {.recordNumber = 4, .rivNumber = "RIV-0004", .rivDate = on(3, 3), .isEP = 1});
        addRIVLine(db(), {.recordNumber = 4, .itemID = "10002", .qty = 2});
        addRIVHeader(db(), {.recordNumber = 5, .rivNumber = "RIV-0005", .rivDate = on(3, 1), .locationID = "22"});
        addRIVLine(db(), {.recordNumber = 5, .itemID = "10001", .qty = 7});

        addPOHeader(db(), {.recordNumber = 1, .poNumber = "PO-1"});
        addPOLine(db(), {.recordNumber = 1, .sequenceNumber = 1, .poNumber = "PO-1", .itemID = "10001",
                         .quantity = 4, .rivRecordNumber = 1, .rivSequenceNumber = 3});
        addPOLine(db(), {.recordNumber = 1, .sequenceNumber = 2, .poNumber = "PO-1", .itemID = "10001",
                         .quantity = 4, .rivRecordNumber = 2, .rivSequenceNumber = 1});
        addPOHeader(db(), {.recordNumber = 2, .poNumber = "PO-2"});
        addPOLine(db(), {.recordNumber = 2, .poNumber = "PO-2", .itemID = "20001", .quantity = 1, .packing = 50,
                         .rivRecordNumber = 1, .rivSequenceNumber = 1});
        addPOHeader(db(), {.recordNumber = 3, .poNumber = "PO-3"});
        addPOLine(db(), {.recordNumber = 3, .poNumber = "PO-3", .itemID = "10001", .quantity = 2,
                         .rivRecordNumber = 1, .rivSequenceNumber = 3});
    }

    // The values of one column of a result, in its order.
    static QStringList column(db::Recordset rows, const QString& name) {
        QStringList values;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            values << rows.text(name);
        return values;
    }
};

}  // namespace po_test
