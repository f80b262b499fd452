#pragma once

// Small tables and helpers shared by the report engine tests and the report window tests.

#include "platform/db/Connection.h"
#include "platform/db/ReadOnlyReads.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QString>

namespace report_test {

inline QString reportsDir() { return QStringLiteral(TEST_REPORTS_DIR); }
inline QString reportFile(const QString& name) { return QDir(reportsDir()).filePath(name); }

// Items of two suppliers at two locations, for reports/StockBySupplier.rpt, in a database
// whose reports may read them.
inline void createStockTables(db::Connection& c) {
    db::ReadOnlyReads::install(c);
    c.executeScript(
        "CREATE TABLE tbRptLocation (LocationID VARCHAR(10) PRIMARY KEY, LocationName VARCHAR(50));\n"
        "CREATE TABLE tbRptSupplier (SupplierID VARCHAR(10) PRIMARY KEY, SupplierName VARCHAR(50));\n"
        "CREATE TABLE tbRptItem (ItemID VARCHAR(20) PRIMARY KEY, ItemName VARCHAR(80), "
        "LocationID VARCHAR(10), SupplierID VARCHAR(10), Qty NUMERIC(19,5), Cost NUMERIC(19,5), "
        "Received TIMESTAMP, Active SMALLINT);");
    c.execute("INSERT INTO tbRptLocation VALUES (?, ?)", {"L1", "Pharmacy"});
    c.execute("INSERT INTO tbRptLocation VALUES (?, ?)", {"L2", "Ward"});
    c.execute("INSERT INTO tbRptSupplier VALUES (?, ?)", {"S0001", "Acme Drugs"});
    c.execute("INSERT INTO tbRptSupplier VALUES (?, ?)", {"S0002", "Other Supply"});
    const struct {
        const char* id;
        const char* name;
        const char* location;
        const char* supplier;
        double qty;
        double cost;
        QDate received;
        int active;
    } items[] = {
        {"A1", "Paracetamol", "L1", "S0001", 10, 1.5, QDate(2024, 3, 15), 1},
        {"A2", "Amoxicillin", "L1", "S0001", 1200, 2.25, QDate(2024, 4, 1), 1},
        {"B1", "Gauze", "L2", "S0001", 5, 3, QDate(2024, 5, 2), 1},
        {"B2", "Syringe", "L2", "S0001", 7, 1, QDate(2024, 5, 3), 0},
        {"C1", "Other item", "L1", "S0002", 99, 9, QDate(2024, 1, 1), 1},
    };
    for (const auto& i : items)
        c.execute("INSERT INTO tbRptItem VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {i.id, i.name, i.location, i.supplier, i.qty, i.cost,
                   QDateTime(i.received, QTime(0, 0)), i.active});
}

// Adds many items to location L0 (sorted before the others) so that the report runs over several pages.
inline void addManyItems(db::Connection& c, int count) {
    c.execute("INSERT INTO tbRptLocation VALUES (?, ?)", {"L0", "Stores"});
    db::Transaction t(c);
    for (int i = 0; i < count; ++i)
        c.execute("INSERT INTO tbRptItem VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {QString("M%1").arg(i, 4, 10, QChar('0')), QString("Item %1").arg(i), "L0", "S0001",
                   1.0, 1.0, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), 1});
    t.commit();
}

inline QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF file, laid out as on the page.
inline QString pdfText(const QString& pdf) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The sheet of an .xlsx file as XML.
inline QString sheetXml(const QString& xlsx) {
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
}

}  // namespace report_test
