#pragma once

// The sample hospital signed on as ADMIN, for the receiving pickers and the print dialog:
//   orders   1 PO-0001 complete            19 supplier 1
//            2 PO-0002 lines held ('X')     1 supplier 2
//            3 PO-0003 unprocessed, 4 lines 19 supplier 3
//            4 PO-0004 back order: line 2 owes 2 of 4 packs of 10004   19 supplier 1
//   receipts 1 SI-55871 posted (PO-0001)   19 supplier 1
//            2 DR-10442 open   (PO-0002)    1 supplier 2
//            3 SI-56010 posted (PO-0004)   19 supplier 1
// Every message box goes through a script; one that no test expected fails the test.

#include "database/sample/SampleHospital.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/MessageBox.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "support/Builders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"
#include "support/WindowDriving.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <memory>

namespace receiving_test {

class PickTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::addUser(db(), {.employeeCode = "ADMIN"});
        database::loadSampleHospital(db());
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), QStringLiteral("ADMIN"),
                                                             QStringLiteral("STOREKEEPER"), QStringLiteral("00"));
        shell::LoadHospitalInfo();
        shell::LoadUserSettings();
        shell::LoadUserReportSettings();
        shell::LoadDeptAccess();
        shell::gDefaultLocation = QStringLiteral("19");
        report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
    }
    void TearDown() override {
        EXPECT_TRUE(unexpected_.shown().empty()) << unexpected_.texts().join('|').toStdString();
        user_.reset();
        report::setReportsFolder(QString());
        DatabaseTest::TearDown();
    }

    QVariant scalar(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params); }

    // The cells of one column of a list, as the database gave them.
    static QStringList column(const QAbstractItemView* list, int column) {
        QStringList cells;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            cells << list->model()->index(row, column).data(Qt::EditRole).toString();
        return cells;
    }

    // A picture of a window for a look by eye, kept with the build.
    static void keepPicture(QWidget& window, const QString& name) { test_support::keepPicture(window, name); }

    ui::MessageScript unexpected_;

private:
    std::unique_ptr<test_support::SignedOnUser> user_;
};

}  // namespace receiving_test
