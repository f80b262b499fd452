#pragma once

// Files a test keeps for a person to look at (pictures of windows, printed reports), in the
// build's artefacts folder.

#include <QString>

namespace test_support {

// The path of a file the running test keeps, named after the test (its case and backend) and
// then the given name, so that no two tests, even running at once, write the same file.
QString artifactPath(const QString& name);

}  // namespace test_support
