#include "platform/report/OutputFile.h"

#include "platform/core/ControlCharacters.h"
#include "platform/core/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

OutputFile::OutputFile(const QString& path) : path_(path) {
    struct stat place {};
    if (::lstat(QFile::encodeName(path).constData(), &place) == 0 && !S_ISREG(place.st_mode) &&
        !S_ISLNK(place.st_mode))
        fail(QStringLiteral("it is not a file"));
    const QFileInfo info(path);
    // mkostemp makes the name anew (O_EXCL), readable and writable by the owner only.
    temporary_ = QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    file_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (file_ < 0) {
        temporary_.clear();
        failed();
    }
}

OutputFile::~OutputFile() {
    if (file_ >= 0)
        ::close(file_);
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
}

void OutputFile::write(QIODevice& from) {
    constexpr qint64 kChunk = 1 << 20;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(kChunk);
        if (chunk.isEmpty())
            fail(from.errorString());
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
    if (::fsync(file_) != 0)
        failed();
    const int closed = ::close(file_);
    file_ = -1;
    if (closed != 0)
        failed();
    // rename replaces the name itself, a link there too, never what a link leads to.
    if (::rename(temporary_.constData(), QFile::encodeName(path_).constData()) != 0)
        failed();
    temporary_.clear();
}

inv::Error outputFailure(const QString& path, const QString& reason) {
    return inv::Error(-1, QStringLiteral("Report"),
                      QStringLiteral("The file %1 cannot be written: %2")
                          .arg(inv::withControlCharactersShown(path, inv::LineBreaks::Shown), reason));
}

void OutputFile::fail(const QString& reason) const { throw outputFailure(path_, reason); }

void OutputFile::failed() const { fail(qt_error_string(errno)); }

}  // namespace report
