#pragma once

// The sample hospital's main window as a user with the report rights of the count sheets, price
// lists, formulary, For Order and pending-document reports reaches it.

#include "reports/ReportMenuTest.h"

#include "database/sample/SampleHospital.h"
#include "support/Builders.h"

namespace stock_lists_test {

class StockListSession : public reports_test::ReportMenuTest {
protected:
    void prepare() override {
        test_support::addUser(db(), {.rights = {"isPrintPC", "isPriceList", "isFormRep", "isForOrder",
                                                "isPrintPRRep", "isUnPORep", "isMILBir"}});
        database::loadSampleHospital(db());
        signOn();
        shell::LoadHospitalInfo();
        shell::gDefaultLocation = "19";
    }
};

}  // namespace stock_lists_test
