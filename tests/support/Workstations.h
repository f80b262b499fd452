#pragma once

#include "support/TestDatabase.h"

#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace test_support {

// Two workstations (each its own connection, on its own thread) run their work `times` times at
// once: the first workstation `first`, the second `second`. A failure on either is a test failure.
inline void onTwoWorkstations(TestDatabase& database, int times, const std::function<void(db::Connection&)>& first,
                              const std::function<void(db::Connection&)>& second) {
    std::atomic<int> failures = 0;
    auto workstation = [&](const std::function<void(db::Connection&)>& work) {
        try {
            auto connection = database.openAnother();
            for (int i = 0; i < times; ++i)
                work(*connection);
        } catch (const std::exception& e) {
            ++failures;
            ADD_FAILURE() << e.what();
        }
    };
    std::thread a(workstation, std::cref(first)), b(workstation, std::cref(second));
    a.join();
    b.join();
    ASSERT_EQ(failures, 0);
}

// The same work on both.
inline void onTwoWorkstations(TestDatabase& database, int times, const std::function<void(db::Connection&)>& work) {
    onTwoWorkstations(database, times, work, work);
}

// What an upgrade run on another workstation does to `tables`: a column added to each, and on
// PostgreSQL the statements `widened` (SQLite changes no column's type).
inline QString upgradeElsewhere(db::Backend backend, std::initializer_list<const char*> tables,
                                const char* widened) {
    QString script;
    for (const char* table : tables)
        script += QStringLiteral("ALTER TABLE %1 ADD COLUMN Extra INTEGER;\n").arg(QLatin1String(table));
    if (backend == db::Backend::PostgreSQL)
        script += QLatin1String(widened);
    return script;
}

}  // namespace test_support
