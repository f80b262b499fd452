/*
 * Makes the artefacts folder if it is missing, then prefixes the file name with "suite.test-" for
 * the running test.
 */
#include "support/Artifacts.h"

#include <QDir>
#include <gtest/gtest.h>

namespace test_support {

QString artifactPath(const QString& name) {
    const QString folder = QStringLiteral(INVENTORY_ARTIFACTS_DIR);
    QDir().mkpath(folder);
    QString test;
    if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info())
        test = QStringLiteral("%1.%2-").arg(QLatin1String(info->test_suite_name()), QLatin1String(info->name()));
    // Parameterised names carry "/", and replacing it keeps the result a single file in the folder
    // rather than a subfolder path. Outside any test the prefix is empty.
    test.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QDir(folder).filePath(test + name);
}

}  // namespace test_support
