#pragma once

// What a benchmark changes in the database it is given, put back when it is done, so that every
// benchmark measures the database as it was made. Before a change is made, what it is is written
// (committed) into a table of its own in that database, inv_bench_unfinished; putting the change
// back takes its row away, and the last row the table. A run that finds the table refuses before
// it measures or changes anything: a run before it (another benchmark's, or one of its own that
// was killed or could not put back what it changed) left the database changed, as the rows say.
// A put-back that fails leaves its row, and the run ends with no ratio and a non-zero status
// (guarded).
#include "SameWork.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <functional>
#include <map>
#include <stdexcept>

namespace bench {

namespace detail {

inline const QString kUnfinished = QStringLiteral("inv_bench_unfinished");

inline bool unfinishedRecorded(db::Connection& connection) {
    return connection.scalar(connection.dialect().tableExistsQuery(), {kUnfinished}).toInt() > 0;
}

}  // namespace detail

// Throws when a run left the database changed (its record in the database), saying what it left.
inline void refuseUnfinished(db::Connection& connection) {
    if (!detail::unfinishedRecorded(connection))
        return;
    const db::Recordset rows =
        connection.open(QStringLiteral("SELECT Program, Change FROM %1 ORDER BY Program, ChangeNumber").arg(detail::kUnfinished));
    QStringList changes;
    QString program;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const bool another = rows.valueAt(row, 0).toString() != program;
        program = rows.valueAt(row, 0).toString();
        changes << (another ? program + QStringLiteral(": ") : QString()) + rows.valueAt(row, 1).toString();
    }
    throw std::runtime_error(
        QStringLiteral("refused: the database is not as it was made; a run did not put back what it changed (%1); "
                       "make it again with bench/make-large-db (or put that back by hand and drop the table %2)")
            .arg(changes.join(QStringLiteral("; ")), detail::kUnfinished)
            .toStdString());
}

class LeftAsFound {
public:
    // program: the benchmark, as the refusal of a later run names it. Refuses (throws) when a run
    // left the database changed.
    LeftAsFound(db::Connection& connection, const char* program)
        : connection_(connection),
          program_(QStringLiteral("%1 (process %2, %3)")
                       .arg(QLatin1String(program))
                       .arg(QCoreApplication::applicationPid())
                       .arg(QDateTime::currentDateTime().toString(Qt::ISODate))) {
        refuseUnfinished(connection_);
    }
    // Puts back what is still changed (the latest change first); what fails is said by guarded.
    ~LeftAsFound() {
        while (!changes_.empty()) {
            const int change = changes_.rbegin()->first;
            try {
                putBack(change);
            } catch (const std::exception& e) {
                detail::notPutBack().push_back(QString::fromUtf8(e.what()));
            }
        }
    }
    LeftAsFound(const LeftAsFound&) = delete;
    LeftAsFound& operator=(const LeftAsFound&) = delete;

    // Records, before it is made, that what is described is changed; putBack undoes it (throwing
    // when it cannot). The change's number, for putting it back before the end.
    int changing(const QString& what, std::function<void()> putBack) {
        if (changes_.empty() && !detail::unfinishedRecorded(connection_))
            connection_.executeScript(
                QStringLiteral("CREATE TABLE %1 (ChangeNumber INTEGER, Program VARCHAR(200), Change VARCHAR(1000))")
                    .arg(detail::kUnfinished));
        const int change = ++lastChange_;
        connection_.execute(QStringLiteral("INSERT INTO %1 (ChangeNumber, Program, Change) VALUES (?, ?, ?)")
                                .arg(detail::kUnfinished),
                            {change, program_, what});
        changes_.emplace(change, Change{what, std::move(putBack)});
        return change;
    }

    // Puts the change back now and takes its record away; throws when it cannot, the record left
    // for the runs after it to refuse.
    void putBack(int change) {
        const auto found = changes_.find(change);
        if (found == changes_.end())
            return;
        const Change made = std::move(found->second);
        changes_.erase(found);
        try {
            made.putBack();
            connection_.execute(
                QStringLiteral("DELETE FROM %1 WHERE ChangeNumber = ? AND Program = ?").arg(detail::kUnfinished),
                {change, program_});
        } catch (const std::exception& e) {
            leftChanged_ = true;
            throw std::runtime_error(QStringLiteral("NOT LEFT AS IT WAS: %1 could not be put back: %2")
                                         .arg(made.what, QString::fromUtf8(e.what()))
                                         .toStdString());
        }
        if (changes_.empty() && !leftChanged_)
            connection_.executeScript(QStringLiteral("DROP TABLE %1").arg(detail::kUnfinished));
    }

private:
    struct Change {
        QString what;
        std::function<void()> putBack;
    };

    db::Connection& connection_;
    QString program_;
    int lastChange_ = 0;
    bool leftChanged_ = false;  // a change not put back, whose record stays
    std::map<int, Change> changes_;
};

}  // namespace bench
