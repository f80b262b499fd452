#pragma once

#include <QDate>

namespace db {
class Connection;
}

namespace admin {

// The document history of a generated database: receiving reports ("PU"), returns ("RS"),
// transfers and purchase orders, `perKind` of each, a few lines each, at the generated
// locations, suppliers and items, dated over the two years from `from`. All are posted
// (orders complete) except one in `openEvery` (0: none), which is still open as a register
// lists it. Record and document numbers follow the highest already there, so a second call
// adds as much history again. The indexes of the document tables are made afresh afterwards:
// for a database nobody else works in (benchmarks).
struct DocumentHistory {
    int perKind = 50000;
    int openEvery = 100;
    QDate from = QDate(2024, 1, 1);
};
void generateDocuments(db::Connection& connection, const DocumentHistory& history);

}  // namespace admin
