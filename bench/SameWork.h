#pragma once

// Before anything is timed, both sides of a comparison run once and must give the same rows and
// figures (their number and a checksum); every run of either side that fails is counted; a
// comparison whose sides differ or failed gives no ratio. A side is work that, given a digest,
// records in it what it gave (the rows it read, or the figures it left in the database).
#include "BenchTiming.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// The machine's load average over the last minute: the machine is shared, so every figure
// carries the load it was measured under.
inline double load() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().split(' ').value(0).toDouble();
}

// The rows a side gave and a checksum of their values. Values compare as printed: numbers
// (also numbers held as text, as SQLite gives them) rounded to 4 decimals, dates and times to
// the second (also as text), texts without surrounding blanks, and NULL apart from every value.
class Digest {
public:
    enum class Order { Kept, Ignored };  // whether the rows' order is part of the result
    explicit Digest(Order order = Order::Kept) : order_(order) {}

    void add(const QVariant& value) {
        const QString text = normalized(value);
        mix(row_, text);
        rowText_ += (rowText_.isEmpty() ? QString() : QStringLiteral(" | ")) + text;
    }
    void endRow() {
        ++rows_;
        texts_.push_back(rowText_);
        rowText_.clear();
        if (order_ == Order::Kept)
            mix(sum_, QString::number(row_));
        else
            sum_ += row_ * 0x9E3779B97F4A7C15ULL;
        row_ = kStart;
    }
    void addRow(const QVariantList& values) {
        for (const QVariant& value : values)
            add(value);
        endRow();
    }
    // The values of the columns (every column when none are named) of every row.
    void addRows(const db::Recordset& rows, const std::vector<int>& columns = {}) {
        for (int row = 0; row < rows.recordCount(); ++row) {
            if (columns.empty())
                for (int column = 0; column < rows.fieldCount(); ++column)
                    add(rows.valueAt(row, column));
            for (int column : columns)
                add(rows.valueAt(row, column));
            endRow();
        }
    }

    qint64 rows() const { return rows_; }
    // How many rows differ from the other digest's (in the order kept) and the first of them, as
    // both give it.
    QString difference(const Digest& other) const {
        std::vector<QString> mine = texts_, theirs = other.texts_;
        if (order_ == Order::Ignored) {
            std::sort(mine.begin(), mine.end());
            std::sort(theirs.begin(), theirs.end());
        }
        QString first;
        int differing = 0;
        for (size_t row = 0; row < std::max(mine.size(), theirs.size()); ++row) {
            const QString a = row < mine.size() ? mine[row] : QStringLiteral("(none)");
            const QString b = row < theirs.size() ? theirs[row] : QStringLiteral("(none)");
            if (a == b)
                continue;
            if (differing++ == 0)
                first = QStringLiteral("row %1: [%2] against [%3]").arg(row + 1).arg(a, b);
        }
        return QStringLiteral("%1 rows differ, the first %2").arg(differing).arg(first);
    }
    bool operator==(const Digest& other) const { return rows_ == other.rows_ && sum_ == other.sum_; }
    QString text() const {
        return QStringLiteral("%1 rows, checksum %2").arg(rows_).arg(sum_, 16, 16, QLatin1Char('0'));
    }

private:
    static constexpr quint64 kStart = 1469598103934665603ULL;

    static void mix(quint64& hash, const QString& text) {
        for (const QChar c : text) {
            hash ^= c.unicode();
            hash *= 1099511628211ULL;
        }
        hash ^= 0x1F;  // ends the value
        hash *= 1099511628211ULL;
    }
    static QString number(double value) {
        const QString text = QString::number(std::round(value * 1e4) / 1e4, 'f', 4);
        return text == QLatin1String("-0.0000") ? QStringLiteral("0.0000") : text;
    }
    static QString normalized(const QVariant& value) {
        if (value.isNull() || !value.isValid())
            return QStringLiteral("\x01NULL");
        switch (value.metaType().id()) {
        case QMetaType::QDateTime:
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        case QMetaType::Bool:
            return number(value.toBool() ? 1 : 0);
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const QString text = value.toString().trimmed();
            bool isNumber = false;
            const double figure = text.toDouble(&isNumber);
            if (isNumber)
                return number(figure);
            if (text.size() >= 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
                const QDateTime when = QDateTime::fromString(QString(text).replace(QLatin1Char(' '), QLatin1Char('T')),
                                                             Qt::ISODateWithMs);
                if (when.isValid())
                    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            }
            return text;
        }
        default: {
            bool isNumber = false;
            const double figure = value.toDouble(&isNumber);
            return isNumber ? number(figure) : value.toString().trimmed();
        }
        }
    }

    Order order_;
    qint64 rows_ = 0;
    quint64 row_ = kStart;
    quint64 sum_ = kStart;
    QString rowText_;
    std::vector<QString> texts_;  // each row's values as compared, to show where sides differ
};

// Runs a bare query forward-only with its values bound in order and reads every value of every
// row; eachRow, when given, sees each row after it is read. Throws when the query fails. The
// number of rows read.
inline int runBare(QSqlDatabase& bare, const QString& sql, const QVariantList& values,
                   const std::function<void(const QSqlQuery&)>& eachRow) {
    QSqlQuery query(bare);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw std::runtime_error("bare query: " + query.lastError().text().toStdString());
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        throw std::runtime_error("bare query: " + query.lastError().text().toStdString());
    const int fields = query.record().count();
    int rows = 0;
    while (query.next()) {
        for (int column = 0; column < fields; ++column)
            query.value(column);
        if (eachRow)
            eachRow(query);
        ++rows;
    }
    if (query.lastError().isValid())
        throw std::runtime_error("bare query: " + query.lastError().text().toStdString());
    return rows;
}

// The same; given a digest, records in it the values of the columns (every column when none are
// named).
inline int runBare(QSqlDatabase& bare, const QString& sql, const QVariantList& values, Digest* digest = nullptr,
                   const std::vector<int>& columns = {}) {
    if (!digest)
        return runBare(bare, sql, values, std::function<void(const QSqlQuery&)>());
    return runBare(bare, sql, values, [&](const QSqlQuery& query) {
        if (columns.empty())
            for (int column = 0; column < query.record().count(); ++column)
                digest->add(query.value(column));
        for (int column : columns)
            digest->add(query.value(column));
        digest->endRow();
    });
}

// A bare statement that reads nothing back (an UPDATE, a transaction's end); throws when it fails.
// Without values it runs as plain text (PostgreSQL prepares no SET).
inline void execBare(QSqlDatabase& bare, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(bare);
    bool done = false;
    if (values.isEmpty()) {
        done = query.exec(sql);
    } else if (query.prepare(sql)) {
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        done = query.exec();
    }
    if (!done)
        throw std::runtime_error("bare statement: " + query.lastError().text().toStdString());
}

// Runs work in one transaction of the bare connection; rolls back and throws when it fails.
template <typename Work>
void inBareTransaction(QSqlDatabase& bare, Work&& work) {
    if (!bare.transaction())
        throw std::runtime_error("bare transaction: " + bare.lastError().text().toStdString());
    try {
        work();
    } catch (...) {
        bare.rollback();
        throw;
    }
    if (!bare.commit())
        throw std::runtime_error("bare commit: " + bare.lastError().text().toStdString());
}

// One run of a side; given a digest, it records what the side gave.
using Side = std::function<void(Digest*)>;

struct Outcome {
    Comparison timing;
    Digest program;
    Digest baseline;
    int runs = 0;  // timed runs of each side
    int programFailures = 0;   // of the side or of its preparation
    int baselineFailures = 0;
    QString firstFailure;      // as it was said
    double loadBefore = 0;
    double loadAfter = 0;

    bool same() const { return program == baseline; }
    // Both sides did the same work, without failure: the ratio means something.
    bool fair() const { return same() && programFailures == 0 && baselineFailures == 0 && runs > 0; }
    bool within(double target) const { return fair() && timing.within(target); }
};

namespace detail {

// Runs work once; false (the failure said and kept as the first when it is) when it throws.
template <typename Work>
bool attempt(Work&& work, const char* name, QString& firstFailure) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s failed: %s\n", name, e.what());
        if (firstFailure.isEmpty())
            firstFailure = QStringLiteral("%1: %2").arg(QLatin1String(name), QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace detail

// Both sides once, untimed, each recording what it gave (the warm-up); when they gave the same
// without failure, runs of each in turn (A B A B ...), each side's preparation run untimed before
// every run of it. Failed runs are counted, not timed; a run whose preparation failed is not made
// and counts as the side's failure.
inline Outcome compare(const Side& program, const Side& baseline, int runs, Digest::Order order,
                       const std::function<void()>& prepareProgram, const std::function<void()>& prepareBaseline) {
    Outcome outcome{.program = Digest(order), .baseline = Digest(order)};
    outcome.loadBefore = load();
    // One run of a side after its preparation; its time when both succeeded.
    const auto once = [&](const Side& side, Digest* digest, bool isProgram) -> std::optional<double> {
        const char* name = isProgram ? "program side" : "baseline";
        int& failures = isProgram ? outcome.programFailures : outcome.baselineFailures;
        const std::function<void()>& prepare = isProgram ? prepareProgram : prepareBaseline;
        if (prepare && !detail::attempt(prepare, isProgram ? "preparation of the program side" : "preparation of the baseline",
                                        outcome.firstFailure)) {
            ++failures;
            return std::nullopt;
        }
        QElapsedTimer timer;
        timer.start();
        if (!detail::attempt([&] { side(digest); }, name, outcome.firstFailure)) {
            ++failures;
            return std::nullopt;
        }
        return timer.nsecsElapsed() / 1e6;
    };
    once(program, &outcome.program, true);
    once(baseline, &outcome.baseline, false);
    if (!outcome.same() || outcome.programFailures > 0 || outcome.baselineFailures > 0) {
        outcome.loadAfter = load();
        return outcome;
    }
    std::vector<double> programTimes, baselineTimes;
    for (int run = 0; run < runs; ++run) {
        if (const auto time = once(program, nullptr, true))
            programTimes.push_back(*time);
        if (const auto time = once(baseline, nullptr, false))
            baselineTimes.push_back(*time);
    }
    outcome.runs = runs;
    if (!programTimes.empty() && !baselineTimes.empty())
        outcome.timing = {figuresOf(programTimes), figuresOf(baselineTimes)};
    outcome.loadAfter = load();
    return outcome;
}

// The same, prepare run untimed before every run of either side.
inline Outcome compare(const Side& program, const Side& baseline, int runs = 7, Digest::Order order = Digest::Order::Kept,
                       const std::function<void()>& prepare = {}) {
    return compare(program, baseline, runs, order, prepare, prepare);
}

// "list 12.30/13.05 ms  bare 6.10/6.52 ms  ratio 2.02/2.00 (min/median)  load 7.9-8.4"; when the
// sides differ or failed, what they gave and how often they failed, and no ratio.
inline std::string describe(const Outcome& o, const char* programName = "program",
                            const char* baselineName = "baseline") {
    char load[64];
    std::snprintf(load, sizeof load, "  load %.1f-%.1f", o.loadBefore, o.loadAfter);
    if (o.fair())
        return describe(o.timing, programName, baselineName) + load;
    QString text = QStringLiteral("NO RATIO:");
    if (!o.same())
        text += QStringLiteral(" the sides differ (%1 %2; %3 %4; %5);")
                    .arg(QLatin1String(programName), o.program.text(), QLatin1String(baselineName), o.baseline.text(),
                         o.program.difference(o.baseline));
    if (o.programFailures > 0 || o.baselineFailures > 0)
        text += QStringLiteral(" failures: %1 %2, %3 %4 (of %5 runs each and the check);")
                    .arg(QLatin1String(programName))
                    .arg(o.programFailures)
                    .arg(QLatin1String(baselineName))
                    .arg(o.baselineFailures)
                    .arg(o.runs);
    if (!o.firstFailure.isEmpty())
        text += QStringLiteral(" the first: %1;").arg(o.firstFailure);
    return text.toStdString() + load;
}

namespace detail {

// What a run could not put back or drop of what it changed or made, found as it ended (in a
// destructor, which cannot throw), for guarded to report.
inline QStringList& notPutBack() {
    static QStringList failures;
    return failures;
}

}  // namespace detail

// A benchmark's whole run, given as its status. A failure outside its sides (setting up its work,
// putting back what it changed, dropping what it made) is reported as a side's is: no ratio, the
// failure, a non-zero status.
template <typename Run>
int guarded(const char* name, Run&& run) {
    int status = 1;
    try {
        status = run();
    } catch (const std::exception& e) {
        std::printf("%s  NO RATIO: %s\n", name, e.what());
    }
    for (const QString& failure : detail::notPutBack()) {
        std::printf("%s  NO RATIO: %s\n", name, qPrintable(failure));
        status = 1;
    }
    return status;
}

// A run made as a workstation makes a user's work: from its running event loop, so that what the
// program leaves for the workstation's rest (folding SQLite's log) waits for it as there. A
// failure of the run is thrown from here, out of the loop.
template <typename Run>
int fromTheEventLoop(Run&& run) {
    int status = 1;
    std::exception_ptr failure;
    QTimer::singleShot(0, [&] {
        try {
            status = run();
        } catch (...) {
            failure = std::current_exception();
        }
        QCoreApplication::exit();
    });
    QCoreApplication::exec();
    if (failure)
        std::rethrow_exception(failure);
    return status;
}

// The workstation at rest for a while, its event loop running (on SQLite the program's fold at
// rest among what it does then).
inline void rest(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace bench
