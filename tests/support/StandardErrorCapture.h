#pragma once

#include <QByteArray>
#include <QTemporaryFile>
#include <unistd.h>

namespace test_support {

// What is written on standard error (file descriptor 2, whoever writes it: Qt's default message
// handler, libpq, the C library) from construction until printed() is called.
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        file_.open();
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Ends the capture; what was written.
    QByteArray printed() {
        restore();
        file_.seek(0);
        return file_.readAll();
    }

private:
    void restore() {
        if (saved_ < 0)
            return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_ = -1;
};

}  // namespace test_support
