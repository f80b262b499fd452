/*
 * Writes a report's output file whole or not at all. The constructor opens the target's folder
 * once, by its current path, and checks the name there. write() creates a hidden temporary file in
 * that folder on first use and appends a device's bytes to it. commit() flushes the temporary,
 * closes it and renames it over the name. If commit never succeeds, the destructor unlinks the
 * temporary, so what stood at the name stays as it was.
 */
#include "platform/report/OutputFile.h"

#include "platform/core/ControlCharacters.h"
#include "platform/core/Error.h"
#include "platform/report/DatabaseAsOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

// The suffix test ignores case: "out.xls" gives "out.xlsx", "out.XLSX" stays as it is, and
// "out.csv" gives "out.csv.xlsx".
QString xlsxPath(const QString& requested) {
    if (requested.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return requested + 'x';
    if (!requested.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return requested + QStringLiteral(".xlsx");
    return requested;
}

OutputFile::Descriptor::~Descriptor() {
    if (fd >= 0)
        ::close(fd);
}

OutputFile::OutputFile(const QString& asked, OutputKind kind, const db::ConnectionSettings* database)
    : path_(kind == OutputKind::Spreadsheet ? xlsxPath(asked) : asked),
      name_(QFile::encodeName(QFileInfo(path_).fileName())) {
    // The folder as its path leads now; every later step names the file within it.
    folder_.fd = ::open(QFile::encodeName(QFileInfo(path_).path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_.fd < 0)
        failed();
    // The name is empty for a path ending in a slash, such as "dir/".
    if (name_.isEmpty())
        fail(QStringLiteral("it is not a file"));
    // When the suffix changed the name ("data.db" asked, "data.db.xlsx" written), the name as
    // asked is refused too if it is a database's file.
    if (asked != path_)
        refuseDatabaseAsOutput(folder_.fd, QFile::encodeName(QFileInfo(asked).fileName()), asked, database);
    refuseDatabaseAsOutput(folder_.fd, name_, path_, database);
    struct stat place {};
    // If fstatat fails, whether because nothing is there or for another reason, nothing is refused
    // here.
    if (::fstatat(folder_.fd, name_.constData(), &place, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    // With AT_SYMLINK_NOFOLLOW, place describes a link itself, not its target.
    if (S_ISLNK(place.st_mode) && kind == OutputKind::PrintFile)
        fail(QStringLiteral("it is a link, not a file"));
    if (!S_ISREG(place.st_mode) && !S_ISLNK(place.st_mode))
        fail(QStringLiteral("it is not a file"));
}

OutputFile::~OutputFile() {
    if (file_ >= 0)
        ::close(file_);
    if (!temporary_.isEmpty())
        ::unlinkat(folder_.fd, temporary_.constData(), 0);
}

void OutputFile::makeTemporary() {
    // A name of its own, made anew (never a link's), readable and writable by the owner only.
    for (int attempt = 0; file_ < 0; ++attempt) {
        // The name is the target's name, a dot and a random base-36 number, led by a dot. O_EXCL
        // with O_NOFOLLOW makes creation fail rather than reuse an existing file or follow a link.
        // A clash (EEXIST) is retried up to 101 times in all.
        const QByteArray name = '.' + name_ + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        file_ = ::openat(folder_.fd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file_ >= 0)
            temporary_ = name;
        else if (errno != EEXIST || attempt == 100)
            failed();
    }
}

void OutputFile::write(QIODevice& from) {
    if (file_ < 0)
        makeTemporary();
    constexpr qint64 kChunk = 1 << 20;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(kChunk);
        // A read that gives nothing before the end is the device's error.
        if (chunk.isEmpty())
            fail(from.errorString());
        // A short write leaves the rest of the chunk, which is written next; EINTR is retried.
        for (qsizetype done = 0; done < chunk.size();) {
            const ssize_t written = ::write(file_, chunk.constData() + done, size_t(chunk.size() - done));
            if (written >= 0)
                done += written;
            else if (errno != EINTR)
                failed();
        }
    }
}

void OutputFile::commit() {
    // Committing with nothing written puts an empty file in place.
    if (file_ < 0)
        makeTemporary();
    // fsync comes before the rename so that the name only ever leads to bytes already on disk.
    if (::fsync(file_) != 0)
        failed();
    const int closed = ::close(file_);
    // file_ is reset before the check so that the destructor never closes it twice; temporary_
    // stays set, so on failure the destructor still unlinks it.
    file_ = -1;
    if (closed != 0)
        failed();
    // The name itself is replaced, a link there too, never what a link leads to.
    if (::renameat(folder_.fd, temporary_.constData(), folder_.fd, name_.constData()) != 0)
        failed();
    // After the rename the temporary name no longer exists; clearing it keeps the destructor from
    // unlinking.
    temporary_.clear();
}

inv::Error outputFailure(const QString& path, const QString& reason) {
    return inv::Error(-1, QStringLiteral("Report"),
                      QStringLiteral("The file %1 cannot be written: %2")
                          .arg(inv::withControlCharactersShown(path, inv::LineBreaks::Shown), reason));
}

void OutputFile::fail(const QString& reason) const { throw outputFailure(path_, reason); }

// This must run directly after the failing call, before errno can change.
void OutputFile::failed() const { fail(qt_error_string(errno)); }

}  // namespace report
