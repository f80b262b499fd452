#pragma once

#include <QSaveFile>
#include <QString>

class QIODevice;

namespace report {

// A report's output file, written whole or not at all: under a temporary name beside its place,
// put there only once every byte is written. A write that fails (a full disk included) leaves no
// file behind and what was at its place as it was. Every failure throws inv::Error naming the
// file.
class OutputFile {
public:
    // Refuses a place that holds something other than a file (a folder, a device): it cannot be
    // replaced whole.
    explicit OutputFile(const QString& path);
    // Appends what is left to read of the device.
    void write(QIODevice& from);
    // Puts the file in its place.
    void commit();

private:
    [[noreturn]] void fail(const QString& reason) const;

    QString path_;
    QSaveFile file_;
};

}  // namespace report
