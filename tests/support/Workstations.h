#pragma once

#include "support/TestDatabase.h"

#include <atomic>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace test_support {

// Two workstations (each its own connection, on its own thread) run work `times` times at
// once. A failure on either is a test failure.
inline void onTwoWorkstations(TestDatabase& database, int times, const std::function<void(db::Connection&)>& work) {
    std::atomic<int> failures = 0;
    auto workstation = [&] {
        try {
            auto connection = database.openAnother();
            for (int i = 0; i < times; ++i)
                work(*connection);
        } catch (const std::exception& e) {
            ++failures;
            ADD_FAILURE() << e.what();
        }
    };
    std::thread a(workstation), b(workstation);
    a.join();
    b.join();
    ASSERT_EQ(failures, 0);
}

}  // namespace test_support
