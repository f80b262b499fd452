#include "platform/report/OutputFile.h"

#include "platform/core/Error.h"

#include <QFileInfo>

namespace report {

OutputFile::OutputFile(const QString& path) : path_(path), file_(path) {
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        fail(QStringLiteral("it is not a file"));
    if (!file_.open(QIODevice::WriteOnly))
        fail(file_.errorString());
}

void OutputFile::write(QIODevice& from) {
    constexpr qint64 kChunk = 1 << 20;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(kChunk);
        if (chunk.isEmpty())
            fail(from.errorString());
        if (file_.write(chunk) != chunk.size())
            fail(file_.errorString());
    }
}

void OutputFile::commit() {
    if (!file_.commit())
        fail(file_.errorString());
}

void OutputFile::fail(const QString& reason) const {
    throw inv::Error(-1, QStringLiteral("Report"),
                     QStringLiteral("The file %1 cannot be written: %2").arg(path_, reason));
}

}  // namespace report
