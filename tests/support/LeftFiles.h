#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace test_support {

// A file that a database whose main file was lost (moved, or gone in a crash) may leave beside
// where it was: a part, or a journal of any of its files.
struct LeftFile {
    QString name;  // in the folder of the main file
    const char* what;
    QByteArray content;
};

// Each part left empty, as another program's database or as an inventory database's part, and
// each journal of each file left empty; the logs of the main file and the Password part also as
// they hold committed changes.
std::vector<LeftFile> filesLeftOfALostMainFile(const QString& mainName);

}  // namespace test_support
