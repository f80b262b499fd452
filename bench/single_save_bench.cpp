// One small save as a window makes it and as its user waits for it: a category (a code table's
// row) saved again through its class (one unit of work: the row's key looked up, the row
// updated), timed from the call until the window has painted what the save did, everything that
// runs before that paint included. Against it, the same statements with the same values run bare
// in one transaction on a connection of its own, and the same paint. Both must leave the same row.
// Usage: single_save_bench [POSTGRES_CONNECTION_STRING]   (default: a temporary SQLite file; on
// the server a database of its own, made as its role and dropped at the end)
// Runs the two in turn; prints the min and median of each and their ratio (no target: the
// figures are compared between builds), and the disk flushes a save made before its paint. First
// each save starts from a workstation at rest, as a user's saves do (what the workstation does at
// rest, folding SQLite's log, is not timed); then the saves follow one another with no rest
// between, as the several saves of one action do. Each side runs as a workstation of its own: on
// SQLite the bare side works on a file of its own, one connection that nothing else folds, as a
// workstation did before the program folded its log at rest; the program's side from the event
// loop, where its fold at rest runs.
#include "BenchDatabase.h"
#include "DiskFlushes.h"
#include "business/clsCategory.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QSqlDatabase>
#include <cstdio>

namespace {

constexpr int kRunsAfterRest = 40;
constexpr int kRunsInARow = 200;
// A user's saves are far apart: the workstation is at rest long before the next.
constexpr int kRestMs = 300;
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

// The window that shows what was saved: a save is timed until it has painted that.
class SavedWindow : public QLabel {
public:
    SavedWindow() {
        resize(400, 40);
        show();
    }
    // Shows the text and returns once it is painted.
    void showPainted(const QString& text) {
        setText(text);
        update();  // painted even where the text is the one shown
        QEventLoop loop;
        painted_ = [&] { loop.quit(); };
        loop.exec();
        painted_ = nullptr;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (painted_)
            painted_();
    }

private:
    std::function<void()> painted_;
};

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QApplication application(argc, argv);
    bench::BenchDatabase database(argc, argv, QStringLiteral("single_save"), bench::BenchDatabase::OnServer::Throwaway,
                                  bench::BenchDatabase::BareFile::OwnOnSqlite);
    db::Connection& connection = database.connection();
    const QString newCategory = QStringLiteral("INSERT INTO tbInvCategory (CategoryID, Category, Active) VALUES (?, 'NEW', 'A')");
    connection.execute(newCategory, {kCode});
    QSqlDatabase& bare = database.bare();
    if (database.bareApart())
        bench::execBare(bare, newCategory, {kCode});
    SavedWindow window;
    // A save and its paint; the row it left read on the side's own database.
    const auto shown = [&](bench::Digest* digest, bench::Flushes& counted,
                           const std::function<void(const QString&)>& save, const std::function<void()>& readSaved) {
        const QString description = descriptionFor(digest);
        const auto savedAndPainted = [&] {
            save(description);
            window.showPainted(description);
        };
        if (!digest)
            return counted.count(savedAndPainted);
        savedAndPainted();
        readSaved();
    };
    // Between a user's saves the workstation is at rest; on the program's side its fold at rest runs.
    const std::function<void()> atRest = [] { bench::rest(kRestMs); };
    const auto compareSaves = [&](bool fromRest) {
        bench::Flushes program, baseline;
        const bench::Outcome outcome = bench::compare(
            [&](bench::Digest* digest) {
                shown(digest, program, [&](const QString& text) { saveThroughItsClass(connection, text); },
                      [&] { digest->addRows(connection.open(kSavedRow, {kCode})); });
            },
            [&](bench::Digest* digest) {
                shown(digest, baseline, [&](const QString& text) { saveBare(bare, text); },
                      [&] { bench::runBare(bare, kSavedRow, {kCode}, digest); });
            },
            fromRest ? kRunsAfterRest : kRunsInARow, bench::Digest::Order::Kept, fromRest ? atRest : nullptr);
        const char* name = fromRest ? "save after rest" : "saves in a row";
        std::printf("single_save  %s  %s (no target)\n", database.backendName(),
                    bench::describe(outcome, name, "bare").c_str());
        std::printf("single_save  %s  %s: flushes before the paint, a save: program %.2f, bare %.2f\n",
                    database.backendName(), name, program.perRun(), baseline.perRun());
        return outcome.fair();
    };
    return bench::fromTheEventLoop([&] {
        const bool afterRest = compareSaves(true);
        const bool inARow = compareSaves(false);
        return afterRest && inARow ? 0 : 1;
    });
}

int main(int argc, char** argv) {
    return bench::guarded("single_save_bench", [&] { return measure(argc, argv); });
}
