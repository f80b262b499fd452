#pragma once

// The sample hospital's purchase orders, the fixture of the order tests:
//   record 1  PO-0001  complete ('P')        PHARMACY WAREHOUSE (19)       UNITED DRUG (1)
//   record 2  PO-0002  unprocessed, held     CENTRAL SUPPLY WAREHOUSE (1)  METRO MEDICAL (2)
//   record 3  PO-0003  unprocessed, 4 lines  PHARMACY WAREHOUSE (19)       PHILIPPINE GENERICS (3)
//                      and one free item
//   record 4  PO-0004  back order ('B'): line 1 received, line 2 owes 2 of its 4 units (item 10004)
// ADMIN may work in every sample location.

#include "database/sample/SampleHospital.h"
#include "platform/db/Connection.h"
#include "support/Builders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <QStringList>

namespace po_test {

class SampleOrdersTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::worksAs(db());
        test_support::addUser(db(), {.employeeCode = "ADMIN"});
        database::loadSampleHospital(db());
    }
    // The PO numbers of a result, in its order.
    static QStringList poNumbers(db::Recordset rows, const QString& column = QStringLiteral("P.O. #")) {
        QStringList numbers;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            numbers << rows.text(column);
        return numbers;
    }
    int count(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params).toInt(); }
};

}  // namespace po_test
