#pragma once

// Report files the database refuses whatever is tried again, for the report roads' tests: each
// refusal names the file and gives the database's reason, never "Try again".

#include "platform/db/Connection.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace refused_reports {

struct RefusedFile {
    QString query;  // of a report printing its field Code
    const char* says;  // a part of the reason given
};

// The files on a backend whose database holds the inventory schema and the report test tables.
inline std::vector<RefusedFile> refusedFiles(db::Backend backend) {
    const bool postgres = backend == db::Backend::PostgreSQL;
    std::vector<RefusedFile> files = {
        {"SELECT EmployeeCode AS Code FROM Password.tbPasswordMain", "permission denied"},
        {"SELECT AccessCodeHash AS Code FROM tbInvAccessCode", "permission denied"},
        {"SELECT SupplierID AS Code FORM tbRptSupplier", "syntax error: FORM"},
        {"SELECT NoSuchColumn AS Code FROM tbRptSupplier", "no such column: NoSuchColumn"},
        {"SELECT load_extension('libm.so.6') AS Code", postgres ? "no such function" : "permission denied"},
    };
    if (postgres)
        files.push_back({"SELECT pg_read_file('/etc/hostname') AS Code", "permission denied"});
    else  // a second statement behind what only PostgreSQL takes for a quoted text
        files.push_back({"SELECT SupplierID AS Code FROM tbRptSupplier WHERE SupplierID = $$; "
                         "DELETE FROM tbRptSupplier; $$",
                         "more than one statement"});
    return files;
}

// Writes the report file Refused.rpt of the query into folder; returns its path.
inline QString writeReportFile(const QString& folder, const QString& query) {
    const QString path = folder + QStringLiteral("/Refused.rpt");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral(R"({"query": "%1", "columns": [{"field": "Code"}]})").arg(query).toUtf8());
    return path;
}

inline void expectRefusal(const QString& message, const RefusedFile& refused) {
    EXPECT_TRUE(message.contains(QLatin1String("The database refused the report Refused.rpt; correct the report "
                                                "file. The database said: ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String(refused.says), Qt::CaseInsensitive)) << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1String("Try again"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1String("said: ERROR"))) << message.toStdString();
}

}  // namespace refused_reports
