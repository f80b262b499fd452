// One small save as a window makes it: a category (a code table's row) saved again through its
// class (one unit of work: the row's key looked up, the row updated), against the same statements
// with the same values run bare in one transaction on a connection of its own. Both must leave
// the same row. Usage: single_save_bench [POSTGRES_CONNECTION_STRING]   (default: a temporary
// SQLite file; on the server a database of its own, made as its role and dropped at the end)
// Runs the two in turn; prints the min and median of each and their ratio (no target: the
// figures are compared between builds). First each save starts from a workstation at rest, its
// log folded into its file (the bare side's too), as a user's saves do; then the saves follow one
// another with no rest between, as the several saves of one action do. The saves are made from the
// event loop, as a window makes them: on SQLite the workstation's fold at rest puts a save on the
// disk, and the bare side's connection keeps its log so too (a commit not waiting for the disk,
// the fold between its saves putting it there).
#include "BenchDatabase.h"
#include "business/clsCategory.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <cstdio>

namespace {

constexpr int kRuns = 200;
const QString kCode = QStringLiteral("7");
const QString kDescription = QStringLiteral("SUTURES AND LIGATURES");
const QString kStatus = QStringLiteral("A");
const QString kSavedRow = QStringLiteral("SELECT CategoryID, Category, Active FROM tbInvCategory WHERE CategoryID = ?");

// The description a save writes: each timed save another than the last (a row saved unchanged
// writes nothing), the same for the check of both sides.
QString descriptionFor(const bench::Digest* digest) {
    static int saves = 0;
    return digest ? kDescription : QStringLiteral("%1 %2").arg(kDescription).arg(++saves);
}

void saveThroughItsClass(db::Connection& connection, const QString& description) {
    business::clsCategory category;
    category.setActiveConnection(&connection);
    category.setCode(kCode);
    category.setDescription(description);
    category.setStatus(kStatus);
    category.Update();
}

void saveBare(QSqlDatabase& bare, const QString& description) {
    bench::inBareTransaction(bare, [&] {
        if (bench::runBare(bare, QStringLiteral("SELECT CategoryID FROM tbInvCategory WHERE CategoryID = ?"), {kCode}) != 1)
            throw std::runtime_error("the category is not there");
        bench::execBare(bare, QStringLiteral("UPDATE tbInvCategory SET Category = ?, Active = ? WHERE CategoryID = ?"),
                        {description, kStatus, kCode});
    });
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    bench::BenchDatabase database(argc, argv, QStringLiteral("single_save"));
    db::Connection& connection = database.connection();
    connection.execute(QStringLiteral("INSERT INTO tbInvCategory (CategoryID, Category, Active) VALUES (?, 'NEW', 'A')"),
                       {kCode});
    QSqlDatabase& bare = database.bare();
    if (!database.postgres())
        bench::execBare(bare, QStringLiteral("PRAGMA synchronous = NORMAL"));
    const auto saved = [&](bench::Digest* digest) {
        if (digest)
            digest->addRows(connection.open(kSavedRow, {kCode}));
    };
    const std::function<void()> atRest = [&] {
        QCoreApplication::processEvents();
        if (!database.postgres())
            bench::execBare(bare, QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    };
    const auto compareSaves = [&](bool fromRest) {
        return bench::compare(
            [&](bench::Digest* digest) {
                saveThroughItsClass(connection, descriptionFor(digest));
                saved(digest);
            },
            [&](bench::Digest* digest) {
                saveBare(bare, descriptionFor(digest));
                saved(digest);
            },
            kRuns, bench::Digest::Order::Kept, fromRest ? atRest : nullptr);
    };
    return bench::fromTheEventLoop([&] {
        const bench::Outcome save = compareSaves(true);
        std::printf("single_save  %s  %s (no target)\n", database.backendName(),
                    bench::describe(save, "save after rest", "bare").c_str());
        const bench::Outcome inARow = compareSaves(false);
        std::printf("single_save  %s  %s (no target)\n", database.backendName(),
                    bench::describe(inARow, "saves in a row", "bare").c_str());
        return save.fair() && inARow.fair() ? 0 : 1;
    });
}

int main(int argc, char** argv) {
    return bench::guarded("single_save_bench", [&] { return measure(argc, argv); });
}
