// One workstation on an SQLite database, as a process of its own, for the tests of what several
// workstation processes on one file leave in it:
//   sqlite_workstation FILE
// opens the workstation's connection to the database FILE, then takes commands, one a line, on
// standard input, and answers each with one line, "ok" or "failed: ...":
//   report     opens one more connection of the workstation, as a report does, and reads on it
//   save TEXT  saves TEXT as a new row of tbWorkstationSaves in one unit of work
//   files      opens and closes a descriptor of every file of the database, as a library does
//   close      closes every connection and ends
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "support/PlainDescriptors.h"

#include <QCoreApplication>
#include <QTextStream>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    if (application.arguments().size() != 2) {
        out << "usage: sqlite_workstation FILE\n";
        return 2;
    }
    std::unique_ptr<db::Connection> workstation;
    std::vector<std::unique_ptr<db::Connection>> reports;
    const auto answer = [&](const auto& work) {
        try {
            work();
            // At rest, as a workstation waiting for its user, before it answers.
            QCoreApplication::processEvents();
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
        } else {
            out << "failed: unknown command " << line << '\n';
            out.flush();
        }
    }
    return 0;
}
