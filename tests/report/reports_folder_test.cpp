#include "platform/report/ReportsFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A build keeps the report files beside the program; an installed program (bin/inventory)
// finds them in share/inventory/reports of the same prefix.
TEST(ReportsFolder, BesideTheProgramInABuildAndInTheDataFolderWhenInstalled) {
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    root.mkpath(QStringLiteral("bin"));
    root.mkpath(QStringLiteral("share/inventory/reports"));
    EXPECT_EQ(report::reportsFolderOf(root.filePath(QStringLiteral("bin"))),
              root.filePath(QStringLiteral("share/inventory/reports")));

    root.mkpath(QStringLiteral("bin/reports"));
    EXPECT_EQ(report::reportsFolderOf(root.filePath(QStringLiteral("bin"))),
              root.filePath(QStringLiteral("bin/reports")));
}

}  // namespace
