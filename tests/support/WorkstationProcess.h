#pragma once

// A workstation as a process of its own (a program of the tests that takes one command a line
// and answers each with "ok" or "failed: ..."), driven line by line. Header-only.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace test_support {

class WorkstationProcess {
public:
    WorkstationProcess(const QString& program, const QStringList& arguments) {
        process_.start(program, arguments);
        EXPECT_TRUE(process_.waitForStarted(60000)) << program.toStdString();
    }
    ~WorkstationProcess() {
        if (process_.state() != QProcess::NotRunning)
            close();
    }
    WorkstationProcess(const WorkstationProcess&) = delete;
    WorkstationProcess& operator=(const WorkstationProcess&) = delete;

    // Runs the command, expecting "ok".
    void command(const QString& line) {
        process_.write((line + '\n').toUtf8());
        expectDone(line);
    }
    // Runs the command; its answer.
    QString answer(const QString& line) {
        process_.write((line + '\n').toUtf8());
        return nextAnswer();
    }
    // The answer to the opening (the program's first line).
    void expectDone(const QString& what) { EXPECT_EQ(nextAnswer(), QStringLiteral("ok")) << what.toStdString(); }
    void close() {
        process_.write("close\n");
        process_.closeWriteChannel();
        EXPECT_TRUE(process_.waitForFinished(60000));
        EXPECT_EQ(process_.exitCode(), 0);
    }

private:
    QString nextAnswer() {
        while (!process_.canReadLine() && process_.waitForReadyRead(120000)) {
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    QProcess process_;
};

}  // namespace test_support
