#include "support/WindowDriving.h"

#include <QDir>
#include <gtest/gtest.h>

namespace test_support {

void keepPicture(QWidget& window, const QString& name) {
    const QString folder = QStringLiteral(INVENTORY_ARTIFACTS_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
}

}  // namespace test_support
