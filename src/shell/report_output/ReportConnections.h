#pragma once

#include "platform/db/Connection.h"
#include "platform/report/Report.h"

#include <memory>

namespace shell {

// The connections reports read on: sessions of their own, opened with the signed-on connection's
// settings and time limit, never the one the workstation posts on. The workstation keeps one open
// and gives it to the next report once every report on it has read to its end; another opens only
// while one still reads there. A report's work-table fill and its reading happen on its connection.

// A connection for a report: the kept one when nobody else holds it (a caller filling a work table
// on it before its report opens) and every report on it has read to its end, else a new one, kept
// from then on. A kept session that the server ended meanwhile (a restart) connects again, found
// by one statement. Throws inv::Error when the database cannot be reached.
std::shared_ptr<db::Connection> takeReportConnection();

// The report reading on the connection: the report that comes back holds the connection as long
// as it lives, and keeps it from the next report until it has read to its end.
std::shared_ptr<report::Report> readingOn(std::shared_ptr<report::Report> report,
                                          std::shared_ptr<db::Connection> connection);

// Lets go of the kept connections (at sign-off): each closes once no report holds it.
void closeReportConnections();

}  // namespace shell
