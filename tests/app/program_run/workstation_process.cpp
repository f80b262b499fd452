// One workstation as a process of its own, for the tests of several workstations on one SQLite
// file: it works through the program's own classes, one command a line on standard input, and
// answers each with one line, "ok" or "failed: ...":
//   workstation_process DATABASE REPORTS_FOLDER
//   signon         signs ADMIN (password "Secret#1") on over a new connection, as the sign-on
//                  window does
//   report FILE    opens the report file of the reports folder on a report's connection and reads
//                  it to its end, kept open as a viewer keeps it
//   category TEXT  saves a new category through its code table's record
//   receive N      saves a receiving report of N pieces of item 10001 at location 19, and posts it
//   transfer N     saves a transfer of N pieces of item 10001 from location 19 to 20, and posts it
//   signoff        closes the report and every connection of the workstation
//   close          ends
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportsFolder.h"
#include "platform/signon/UserAccounts.h"
#include "platform/signon/clsCurrentUser.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReport.h"
#include "reference_tables/CodeTableWindows.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportOutput.h"
#include "stock_movements/TransferPosting.h"
#include "stock_movements/TransferStore.h"
#include "support/AtRest.h"

#include <QApplication>
#include <QTextStream>
#include <functional>
#include <map>

namespace {

const QString kUser = QStringLiteral("ADMIN");

db::Connection& workstation() { return session::SQLConnection(); }

database::PostingRequest posting(qint64 record) {
    return {.recordNumber = record, .userID = kUser, .serverDate = session::current().gServerDate};
}

void expectPosted(const database::PostingOutcome& outcome) {
    if (outcome.result != database::PostingResult::Posted)
        throw inv::Error(QStringLiteral("not posted (outcome %1)").arg(int(outcome.result)));
}

void signOn(const db::ConnectionSettings& settings) {
    auto connection = std::make_unique<db::Connection>(settings);
    const signon::SignOnResult result = signon::checkSignOn(*connection, kUser, QStringLiteral("Secret#1"));
    if (result.status != signon::SignOnResult::Status::SignedOn)
        throw inv::Error(QStringLiteral("the sign-on was refused"));
    auto user = std::make_unique<signon::clsCurrentUser>();
    user->signOn(std::move(connection), result.employeeCode, result.employeeName, result.departmentCode);
    session::current().gCurrentUser = std::move(user);
    session::current().gServerDate = workstation().serverNow();
}

void saveCategory(const QString& text) {
    const auto record = reference_tables::code_tables::category().record();
    db::HeldRecord held = record->held(workstation(), QString());
    record->save(workstation(), held, QString(), text, QStringLiteral("1"));
}

void receive(int pieces) {
    receiving::ReceivingLine line{.itemID = QStringLiteral("10001"),
                                  .packing = inv::Decimal(1),
                                  .quantity = inv::Decimal(pieces),
                                  .totalCost = inv::Decimal(pieces * 2),
                                  .netCost = inv::Decimal(2)};
    const receiving::SaveOutcome saved = receiving::saveReceivingReport(
        workstation(),
        {.locationID = QStringLiteral("19"), .transactionType = 1, .needsPO = false, .supplierID = QStringLiteral("1"),
         .documentNumber = QStringLiteral("INV-%1").arg(pieces), .transDate = session::current().gServerDate},
        {line}, kUser);
    if (saved.result != receiving::SaveResult::Saved)
        throw inv::Error(QStringLiteral("the receiving report was not saved (outcome %1)").arg(int(saved.result)));
    expectPosted(receiving::postReceivingDocument(workstation(), posting(saved.recordNumber)));
}

void transfer(int pieces) {
    const stock_movements::SavedTransfer saved = stock_movements::saveTransfer(
        workstation(),
        {.header = {.locationID = QStringLiteral("19"), .targetLocationID = QStringLiteral("20"),
                    .transDate = session::current().gServerDate},
         .lines = {{.itemID = QStringLiteral("10001"), .quantity = inv::Decimal(pieces), .unitCost = inv::Decimal(2)}}},
        {.employeeCode = kUser});
    expectPosted(stock_movements::postTransfer(workstation(), posting(saved.recordNumber)));
}

void readReport(const QString& file) {
    shell::OpenReport(report::reportPath(file), {});
    shell::gReport->run();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        out << "usage: workstation_process DATABASE REPORTS_FOLDER\n";
        return 2;
    }
    const db::ConnectionSettings settings = db::ConnectionSettings::sqlite(args[1]);
    report::setReportsFolder(args[2]);
    const std::map<QString, std::function<void(const QString&)>> commands{
        {QStringLiteral("signon"), [&](const QString&) { signOn(settings); }},
        {QStringLiteral("report"), readReport},
        {QStringLiteral("category"), saveCategory},
        {QStringLiteral("receive"), [](const QString& n) { receive(n.toInt()); }},
        {QStringLiteral("transfer"), [](const QString& n) { transfer(n.toInt()); }},
        {QStringLiteral("signoff"), [](const QString&) { shell::resetSharedState(); }},
    };
    for (QString line; in.readLineInto(&line) && line != QLatin1String("close");) {
        const QString name = line.section(' ', 0, 0);
        const auto command = commands.find(name);
        try {
            if (command == commands.end())
                throw inv::Error(QStringLiteral("unknown command ") + line);
            command->second(line.section(' ', 1));
            // At rest, as a workstation waiting for its user, before it answers.
            if (session::current().gCurrentUser)
                test_support::comeToRest(workstation(), 1000);
            out << "ok\n";
        } catch (const inv::Error& e) {
            out << "failed: " << e.description() << '\n';
        }
        out.flush();
    }
    shell::resetSharedState();
    return 0;
}
