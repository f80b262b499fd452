/*
 * Saves a picture of a window among the running test's artefacts, failing the test when saving
 * fails.
 */
#include "support/WindowDriving.h"

#include "support/Artifacts.h"

#include <gtest/gtest.h>

namespace test_support {

void keepPicture(QWidget& window, const QString& name) {
    EXPECT_TRUE(window.grab().save(artifactPath(name + QStringLiteral(".png")))) << name.toStdString();
}

}  // namespace test_support
