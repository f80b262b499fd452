#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace inv {
class Error;
}

namespace report {

// Why the output file at path cannot be written, the path shown with its control characters
// written out, so that the message stays one line.
inv::Error outputFailure(const QString& path, const QString& reason);

// A report's output file, written whole or not at all: under a temporary name beside its place
// (the owner's only), put there only once every byte is written and on the disk. A write that
// fails (a full disk included) leaves no file behind and what was at its place as it was. A link
// at its place is replaced, never written through: what it leads to is left as it is. Every
// failure throws inv::Error naming the file and the system's reason.
class OutputFile {
public:
    // Refuses a place that holds something other than a file or a link (a folder, a device): it
    // cannot be replaced whole.
    explicit OutputFile(const QString& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Appends what is left to read of the device.
    void write(QIODevice& from);
    // Puts the file in its place.
    void commit();

private:
    [[noreturn]] void fail(const QString& reason) const;
    // Fails with the system's reason for the call that just failed.
    [[noreturn]] void failed() const;

    QString path_;
    QByteArray temporary_;  // its name while it is written
    int file_ = -1;
};

}  // namespace report
