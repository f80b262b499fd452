#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/stat.h>

namespace report {

// A report file found once: its real place, its kind and what is read are those of the one file
// its name led to then, whatever the name leads to before or after (a link changed meanwhile).
// Found without being opened, so that nothing is opened before its place is known.
class ReportFile {
public:
    // Throws inv::Error when nothing is there ("was not found", a dangling link included).
    explicit ReportFile(const QString& path);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    QString path() const { return path_; }
    // Where the file lies, every link followed.
    QString realPath() const { return realPath_; }
    // Its contents; throws inv::Error when it is no file ("was not found") or cannot be read.
    QByteArray read() const;

private:
    QString path_;
    int found_ = -1;
    struct stat kind_ {};
    QString realPath_;
};

// Called with a report file's name just before it is looked up: lets a test change what the name
// leads to at that moment.
void setBeforeFindingReportFile(std::function<void(const QString& path)> hook);

}  // namespace report
