// One workstation on an SQLite database, as a process of its own, for the tests of what several
// workstation processes on one file leave in it:
//   sqlite_workstation FILE
// opens the workstation's connection to the database FILE, then takes commands, one a line, on
// standard input, and answers each with one line, "ok" or "failed: ...":
//   report     opens one more connection of the workstation, as a report does, and reads on it
//   save TEXT  saves TEXT as a new row of tbWorkstationSaves in one unit of work
//   files      opens and closes a descriptor of every file of the database, as a library does
//   begin TEXT opens a unit of work that writes TEXT as a new row, and leaves it open
//   commit     commits that unit of work
//   refuse     from now on the system refuses every new open-file-description lock (an
//              unlock still goes through), as one that cannot take them on a file does
//   risk       answers "told: " and what the program has to tell its user of the locks, or
//              "told nothing"
//   close      closes every connection and ends
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteLocks.h"
#include "support/AtRest.h"
#include "support/PlainDescriptors.h"
#include "support/RefusingOpenFileLocks.h"

#include <QCoreApplication>
#include <QTextStream>
#include <memory>
#include <optional>
#include <vector>

int main(int argc, char** argv) {
    test_support::standInForTheSystemsFcntl();
    QCoreApplication application(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    if (application.arguments().size() != 2) {
        out << "usage: sqlite_workstation FILE\n";
        return 2;
    }
    std::unique_ptr<db::Connection> workstation;
    std::vector<std::unique_ptr<db::Connection>> reports;
    std::optional<db::Transaction> openWork;
    const auto answer = [&](const auto& work) {
        try {
            work();
            // At rest, as a workstation waiting for its user, before it answers.
            if (workstation)
                test_support::comeToRest(*workstation, 1000);
            out << "ok\n";
        } catch (const inv::Error& e) {
            out << "failed: " << e.description() << '\n';
        }
        out.flush();
    };
    answer([&] { workstation = std::make_unique<db::Connection>(db::ConnectionSettings::sqlite(application.arguments()[1])); });
    for (QString line; in.readLineInto(&line) && line != QLatin1String("close");) {
        if (line == QLatin1String("report")) {
            answer([&] {
                reports.push_back(std::make_unique<db::Connection>(workstation->settings()));
                reports.back()->scalar(QStringLiteral("SELECT COUNT(*) FROM tbWorkstationSaves"));
            });
        } else if (line.startsWith(QLatin1String("save "))) {
            answer([&] {
                db::Transaction transaction(*workstation);
                workstation->execute(QStringLiteral("INSERT INTO tbWorkstationSaves (Text) VALUES (?)"), {line.mid(5)});
                transaction.commit();
            });
        } else if (line == QLatin1String("files")) {
            answer([&] { test_support::openAndCloseEveryFile(workstation->settings().sqlitePath); });
        } else if (line.startsWith(QLatin1String("begin "))) {
            answer([&] {
                openWork.emplace(*workstation);
                workstation->execute(QStringLiteral("INSERT INTO tbWorkstationSaves (Text) VALUES (?)"), {line.mid(6)});
            });
        } else if (line == QLatin1String("commit")) {
            answer([&] {
                openWork->commit();
                openWork.reset();
            });
        } else if (line == QLatin1String("refuse")) {
            answer([] { test_support::refuseOpenFileLocks(); });
        } else if (line == QLatin1String("risk")) {
            const QString risk = db::sqlite::locksAtRiskToTell();
            out << (risk.isEmpty() ? QStringLiteral("told nothing") : QStringLiteral("told: ") + risk) << '\n';
            out.flush();
        } else {
            out << "failed: unknown command " << line << '\n';
            out.flush();
        }
    }
    return 0;
}
