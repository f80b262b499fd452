#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/signon/UserAccounts.h"
#include "support/Builders.h"
#include "support/SqliteByAnotherProcess.h"
#include "support/WorkstationProcess.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using namespace test_support;

namespace {

// A workstation process (workstation_process) on the database, with its user signed on and a
// report read and kept open as a viewer keeps it.
class Workstation : public WorkstationProcess {
public:
    explicit Workstation(const QString& file)
        : WorkstationProcess(QStringLiteral(WORKSTATION_PROCESS), {file, QStringLiteral(INVENTORY_REPORTS_DIR)}) {
        signOn();
    }
    void signOn() {
        command(QStringLiteral("signon"));
        command(QStringLiteral("report rptLocationTable.rpt"));
    }
};

// What the saves left in the file, as a fresh sqlite3 process reads it: the categories saved, the
// receiving reports and transfers posted, and the stock of the item at both locations.
QString savedInFile(const QString& file) {
    return readByAnotherProcess(
        file, QStringLiteral("SELECT (SELECT group_concat(Category, ',') FROM (SELECT Category FROM tbInvCategory "
                             "ORDER BY Category)) || ' | ' || "
                             "(SELECT COUNT(*) FROM tbInvRRHeader WHERE Status = 'P') || ' | ' || "
                             "(SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE Status = 'P') || ' | ' || "
                             "(SELECT group_concat(OnHand, ',') FROM (SELECT OnHand FROM tbInvent "
                             "WHERE ItemID = '10001' ORDER BY LocationID))"));
}

// The database tool run beside the workstations, as another process of its own.
void runTheTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(INVENTORY_ADMIN_PROGRAM), arguments);
    EXPECT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

// Three workstation processes on one SQLite file, each with a report's connection open besides its
// own, sign off in turn and on again in the same process, while the others save through the
// program's own classes (a code table's save, a receiving report saved and posted, a transfer
// saved and posted) and the database tool runs beside them: every save is in the file as a fresh
// sqlite3 process reads it, at once, and the log of the database is never deleted while any of
// them holds it.
TEST(SqliteWorkstationsDay, EverySaveReachesTheFileWhileWorkstationsSignOffAndOnInTurn) {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("inventory.db"));
    {
        db::Connection made(db::ConnectionSettings::sqlite(file), db::Connection::Making::WhereMissing);
        database::Schema::create(made);
        addSite(made);
        addLocation(made);
        addLocation(made, {.locationID = "20", .location = "WARD"});
        addSupplier(made);
        addUnit(made);
        addClassification(made);
        addItem(made, {.packing = 1});
        addInvent(made, {.onHand = 100, .averageCost = 2});
        addInvent(made, {.locationID = "20", .onHand = 0, .averageCost = 2});
        addUser(made, {.locations = {"19", "20"}});
        signon::setPassword(made, "ADMIN", "Secret#1");
    }
    std::vector<std::unique_ptr<Workstation>> workstations;
    for (int i = 0; i < 3; ++i)
        workstations.push_back(std::make_unique<Workstation>(file));
    const std::optional<ino_t> log = inodeOf(file + QStringLiteral("-wal"));
    ASSERT_TRUE(log.has_value());
    QStringList categories;
    int received = 0, transferred = 0, atStore = 100, atWard = 0;
    // While any workstation holds the database its log stays; the last to close folds it in.
    const auto expectSaved = [&](const char* step, bool held = true) {
        categories.sort();
        EXPECT_EQ(savedInFile(file), QStringLiteral("%1 | %2 | %3 | %4,%5")
                                         .arg(categories.join(','))
                                         .arg(received)
                                         .arg(transferred)
                                         .arg(atStore)
                                         .arg(atWard))
            << step;
        if (held)
            EXPECT_EQ(inodeOf(file + QStringLiteral("-wal")), log) << step << ": the log was deleted under the workstations";
    };
    for (int round = 0; round < 3; ++round) {
        for (int off = 0; off < 3; ++off) {
            SCOPED_TRACE(QStringLiteral("round %1, workstation %2 signed off").arg(round).arg(off).toStdString());
            workstations[off]->command(QStringLiteral("signoff"));
            for (int i = 0; i < 3; ++i) {
                if (i == off)
                    continue;
                const QString category = QStringLiteral("CATEGORY %1%2%3").arg(round).arg(off).arg(i);
                workstations[i]->command(QStringLiteral("category ") + category);
                categories << category;
                expectSaved("a category saved");
                workstations[i]->command(QStringLiteral("receive 5"));
                ++received;
                atStore += 5;
                expectSaved("a receiving report posted");
                workstations[i]->command(QStringLiteral("transfer 3"));
                ++transferred;
                atStore -= 3;
                atWard += 3;
                expectSaved("a transfer posted");
            }
            runTheTool({QStringLiteral("upgrade"), file});
            runTheTool({QStringLiteral("--database"), file, QStringLiteral("opening-counts")});
            expectSaved("the tool ran beside");
            workstations[off]->signOn();
            const QString category = QStringLiteral("CATEGORY %1%2").arg(round).arg(off);
            workstations[off]->command(QStringLiteral("category ") + category);
            categories << category;
            workstations[off]->command(QStringLiteral("transfer 1"));
            ++transferred;
            --atStore;
            ++atWard;
            expectSaved("signed on again");
        }
    }
    for (auto& workstation : workstations)
        workstation->close();
    expectSaved("every workstation closed", false);
}

}  // namespace
