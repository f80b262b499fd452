#include "shell/report_output/ReportConnections.h"

#include "platform/core/Error.h"
#include "session/Session.h"

#include <algorithm>
#include <vector>

namespace shell {

namespace {

// A report with the connection it reads on, which lives as long as the report does.
struct ConnectedReport {
    std::shared_ptr<db::Connection> connection;
    std::shared_ptr<report::Report> report;
};

std::vector<std::shared_ptr<db::Connection>> kept;
std::vector<std::weak_ptr<const ConnectedReport>> connectedReports;

// Whether every holder of the kept connection, but the keeping itself, is a report that has read
// to its end.
bool servesNoReading(const std::shared_ptr<db::Connection>& connection) {
    long reports = 0;
    for (const auto& held : connectedReports) {
        const auto connected = held.lock();
        if (!connected || connected->connection != connection)
            continue;
        if (!connected->report->readToEnd())
            return false;
        ++reports;
    }
    return connection.use_count() == 1 + reports;
}

}  // namespace

std::shared_ptr<db::Connection> takeReportConnection() {
    std::erase_if(connectedReports, [](const auto& held) { return held.expired(); });
    std::shared_ptr<db::Connection> free;
    // One free connection is kept: others that have become free close with their reports.
    std::erase_if(kept, [&](const std::shared_ptr<db::Connection>& connection) {
        if (!servesNoReading(connection))
            return false;
        if (free)
            return true;
        free = connection;
        return false;
    });
    const db::Connection& workstation = session::SQLConnection();
    if (free) {
        try {
            free->scalar(QStringLiteral("SELECT 1"));
        } catch (const inv::Error& e) {
            // The server ended the session meanwhile (a restart ends every one): the next
            // statement opens it again.
            if (e.kind() != inv::ErrorKind::Connection)
                throw;
        }
    } else {
        free = kept.emplace_back(std::make_shared<db::Connection>(workstation.settings()));
    }
    free->setCommandTimeout(workstation.commandTimeout());
    return free;
}

std::shared_ptr<report::Report> readingOn(std::shared_ptr<report::Report> report,
                                          std::shared_ptr<db::Connection> connection) {
    report->setConnection(connection.get());
    auto connected = std::make_shared<ConnectedReport>(ConnectedReport{std::move(connection), std::move(report)});
    connectedReports.push_back(connected);
    return std::shared_ptr<report::Report>(connected, connected->report.get());
}

void closeReportConnections() {
    kept.clear();
    connectedReports.clear();
}

}  // namespace shell
