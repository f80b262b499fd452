#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace test_support {

// What the program and the database drivers print through Qt's message handler, caught from
// construction to destruction (and emptied at the start).
class CaughtMessages {
public:
    CaughtMessages() {
        lines().clear();
        previous_ = qInstallMessageHandler(&CaughtMessages::handle);
    }
    ~CaughtMessages() { qInstallMessageHandler(previous_); }
    CaughtMessages(const CaughtMessages&) = delete;
    CaughtMessages& operator=(const CaughtMessages&) = delete;

    static QStringList& lines() {
        static QStringList caught;
        return caught;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
    QtMessageHandler previous_;
};

}  // namespace test_support
