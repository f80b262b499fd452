#include "platform/db/SqliteFiles.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <sys/stat.h>

namespace db::sqlite {

namespace {

const QString kSource = QStringLiteral("Database");

// The fixed header at the start of every SQLite database file.
constexpr qint64 kHeaderSize = 100;
const QByteArray kMagic("SQLite format 3\0", 16);

enum class FileState { Sound, Foreign, Damaged };

struct Header {
    FileState state = FileState::Foreign;
    bool writeAheadLog = false;  // the journal mode that this program sets
};

Header readHeader(const QString& path) {
    QFile file(path);
    // A file the user may not read is left to the opening, which says so.
    if (!file.open(QIODevice::ReadOnly))
        return {FileState::Sound};
    const qint64 size = file.size();
    const QByteArray header = file.read(kHeaderSize);
    const qsizetype compared = std::min(header.size(), kMagic.size());
    if (header.isEmpty() || header.left(compared) != kMagic.left(compared))
        return {FileState::Foreign};
    if (header.size() < kHeaderSize)
        return {FileState::Damaged};
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    const quint16 storedPageSize = qFromBigEndian<quint16>(bytes + 16);
    const qint64 pageSize = storedPageSize == 1 ? 65536 : storedPageSize;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return {FileState::Damaged};
    // The page count in the header holds when it was written with the change counter, and the
    // file has reached it unless a journal beside it is still being worked into it.
    const bool countHolds = qFromBigEndian<quint32>(bytes + 24) == qFromBigEndian<quint32>(bytes + 92) &&
                            !QFileInfo::exists(path + QStringLiteral("-wal")) &&
                            !QFileInfo::exists(path + QStringLiteral("-journal"));
    const qint64 pages = qFromBigEndian<quint32>(bytes + 28);
    if (size % pageSize != 0 || (countHolds && size < pages * pageSize))
        return {FileState::Damaged};
    return {FileState::Sound, bytes[18] == 2 && bytes[19] == 2};
}

[[noreturn]] void refuseForeign(const QString& mainPath) {
    throw inv::Error(-1, kSource,
                     QStringLiteral("The file %1 is not an inventory database.").arg(QDir::toNativeSeparators(mainPath)));
}

[[noreturn]] void refuseDamaged(const QString& mainPath) {
    throw inv::Error(-1, kSource,
                     QStringLiteral("The database %1 is damaged: restore it from a backup.")
                         .arg(QDir::toNativeSeparators(mainPath)),
                     inv::ErrorKind::Damaged);
}

}  // namespace

QString attachedPath(const QString& mainPath, const QString& part) {
    if (mainPath == QLatin1String(":memory:"))
        return mainPath;
    const QFileInfo info(mainPath);
    return info.dir().filePath(info.completeBaseName() + '.' + part + ".db");
}

void checkDatabaseFiles(const QString& mainPath, const QStringList& partPaths) {
    const Header main = readHeader(mainPath);
    if (main.state == FileState::Damaged)
        refuseDamaged(mainPath);
    if (main.state == FileState::Foreign)
        refuseForeign(mainPath);
    for (const QString& part : partPaths) {
        if (!QFileInfo::exists(part)) {
            if (main.writeAheadLog)
                refuseDamaged(mainPath);
            refuseForeign(mainPath);
        }
        // Every part of a database in use has its header (its journal mode is written there).
        if (readHeader(part).state != FileState::Sound)
            refuseDamaged(mainPath);
    }
}

void checkPartTables(const QString& mainPath, const QStringList& partTables, const PartTables& keptTables) {
    for (const QString& table : partTables)
        if (!table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) &&
            !keptTables.required.contains(table, Qt::CaseInsensitive) &&
            !keptTables.optional.contains(table, Qt::CaseInsensitive))
            refuseDamaged(mainPath);
    for (const QString& table : keptTables.required)
        if (!partTables.contains(table, Qt::CaseInsensitive))
            refuseDamaged(mainPath);
}

void removeDatabaseFiles(const QStringList& files) {
    for (const QString& file : files)
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                      QStringLiteral("-journal")})
            QFile::remove(file + suffix);
}

OwnerOnlyFiles::OwnerOnlyFiles() : saved_(::umask(S_IRWXG | S_IRWXO)) {}

OwnerOnlyFiles::~OwnerOnlyFiles() { ::umask(saved_); }

}  // namespace db::sqlite
