#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace receiving {

// The header of an earlier receiving report that a correction entry copies and locks: when it
// was received, its order, invoice date, requisition and remarks. Missing texts read empty and
// missing dates invalid.
struct CorrectedReportHeader {
    QDateTime transDate{};
    QString poNumber{};
    QDateTime invoiceDate{};
    QDateTime poDate{};
    QString rivNumber{};
    QDateTime rivDate{};
    QString requisitioner{};  // employee code
    QString remarks{};
};

// The receiving report of that record number; nothing when there is none (or its location or
// supplier is no longer on file).
std::optional<CorrectedReportHeader> correctedReportHeader(db::Connection& connection, qint64 recordNumber);

}  // namespace receiving
