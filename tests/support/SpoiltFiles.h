#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace test_support {

// A file of an SQLite database spoilt as a failing disk, a copy cut short or a mix-up of files
// leaves it: in place while it lives, then put back as it was.
class SpoiltFile {
public:
    enum class Kind { Empty, CutShort, AnotherProgramsSqlite, AnotherProgramsInWalMode, NotSqlite };

    SpoiltFile(const QString& path, Kind kind);
    ~SpoiltFile();
    SpoiltFile(const SpoiltFile&) = delete;
    SpoiltFile& operator=(const SpoiltFile&) = delete;

private:
    QString path_;
    QByteArray sound_;
};

// One file of a database spoilt one way, and the whole message that refuses it.
struct SpoiltFileCase {
    QString path;
    SpoiltFile::Kind kind;
    const char* kindName;
    QString refusal;
};

// The main file and each part of the database at mainPath, each spoilt every way.
std::vector<SpoiltFileCase> spoiltFileCases(const QString& mainPath);

// Writes zeros over the root page of a table of the database at mainPath, in the file of the
// schema given ("main", or a part: "Password"), as a failing disk leaves it; the database closed.
void zeroRootPage(const QString& mainPath, const QString& schema, const QString& table);

}  // namespace test_support
