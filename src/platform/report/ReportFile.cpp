/*
 * Finds a report file once through an O_PATH descriptor, recording where every link led and what
 * kind of file lay there, and later reads the contents through that same descriptor rather than
 * through the name. The constructor throws inv::Error with "not found" or "cannot be read" texts.
 * read() refuses anything that is not a regular file, and any file an SQLite connection of this
 * process holds. A hook set by setBeforeFindingReportFile runs just before the lookup.
 */
#include "platform/report/ReportFile.h"

#include "platform/core/Error.h"
#include "platform/db/SqliteFilesInUse.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace report {

namespace {

// A function-local static exists on first use whatever the order of static initialisation; it
// stays empty until a test sets it.
std::function<void(const QString&)>& beforeFinding() {
    static std::function<void(const QString&)> hook;
    return hook;
}

[[noreturn]] void fail(const QString& text) { throw inv::Error(-1, QStringLiteral("Report"), text); }

[[noreturn]] void notFound(const QString& path) {
    fail(QStringLiteral("The report file %1 was not found.").arg(path));
}

[[noreturn]] void cannotRead(const QString& path, const QString& reason) {
    fail(QStringLiteral("The report file %1 cannot be read: %2").arg(path, reason));
}

// The name under which the system reaches an open file again.
QString openedName(int descriptor) { return QStringLiteral("/proc/self/fd/%1").arg(descriptor); }

}  // namespace

ReportFile::ReportFile(const QString& path) : path_(path) {
    if (beforeFinding())
        beforeFinding()(path);
    // O_PATH finds the file without opening its contents, so nothing is opened before its place
    // and kind are known; O_CLOEXEC keeps the descriptor out of child processes.
    found_ = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (found_ < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            notFound(path);
        cannotRead(path, qt_error_string(errno));
    }
    char target[PATH_MAX];
    // readlink writes no terminating zero, so the returned length bounds the text taken below.
    const ssize_t length = ::readlink(QFile::encodeName(openedName(found_)).constData(), target, sizeof target);
    // A constructor that throws runs no destructor, so the descriptor is closed here before
    // throwing.
    if (length <= 0 || ::fstat(found_, &kind_) != 0) {
        const int error = errno;
        ::close(found_);
        cannotRead(path, qt_error_string(error));
    }
    realPath_ = QFile::decodeName(QByteArray(target, length));
}

ReportFile::~ReportFile() { ::close(found_); }

QByteArray ReportFile::read() const {
    if (!S_ISREG(kind_.st_mode))
        notFound(path_);
    // Closing a file of a database open here would drop the locks its connections hold.
    if (db::sqlite::openInThisProcess(kind_))
        cannotRead(path_, QStringLiteral("it is a file of the database in use, no report file"));
    // The descriptor's /proc entry reaches the file found earlier, even if the name now leads
    // elsewhere.
    QFile file(openedName(found_));
    if (!file.open(QIODevice::ReadOnly))
        cannotRead(path_, file.errorString());
    return file.readAll();
}

void setBeforeFindingReportFile(std::function<void(const QString& path)> hook) { beforeFinding() = std::move(hook); }

}  // namespace report
