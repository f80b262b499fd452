#pragma once

#include <QString>
#include <QStringList>

namespace test_support {

// The files of a folder (named pipes and devices too), each with its mode and a digest of its
// contents: equal before and after when nothing was made, removed, changed or opened up to others.
QStringList folderContents(const QString& folder);

// Every file and folder beneath a folder, at any depth, by its path from the folder: equal before
// and after when nothing was made there or taken away.
QStringList entriesBeneath(const QString& folder);

// The names of the files made in a folder while it lives, even those removed again at once
// (a journal made and removed by a check that should make none).
class MadeFiles {
public:
    explicit MadeFiles(const QString& folder);
    ~MadeFiles();
    MadeFiles(const MadeFiles&) = delete;
    MadeFiles& operator=(const MadeFiles&) = delete;

    // The names made since it began (or since the last call).
    QStringList names();

private:
    int events_;
};

}  // namespace test_support
