#pragma once

#include "platform/core/Error.h"
#include "support/TestDatabase.h"

#include <QString>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace business_test {

inline constexpr int kClassError = -2147211505;  // 9999 above the component error base

// The call raises the business objects' error with exactly this source.
inline void expectClassError(const std::function<void()>& call, const QString& source) {
    try {
        call();
        ADD_FAILURE() << "no error raised, expected " << source.toStdString();
    } catch (const inv::Error& e) {
        EXPECT_EQ(e.number(), kClassError);
        EXPECT_EQ(e.source(), source);
        EXPECT_EQ(e.description(), QStringLiteral("An unknown error has occurred!"));
    }
}

// Two workstations (each its own connection, on its own thread) run save times at once.
inline void onTwoWorkstations(test_support::TestDatabase& database, int times,
                              const std::function<void(db::Connection&)>& save) {
    std::atomic<int> failures = 0;
    auto work = [&] {
        try {
            auto connection = database.openAnother();
            for (int i = 0; i < times; ++i)
                save(*connection);
        } catch (const std::exception& e) {
            ++failures;
            ADD_FAILURE() << e.what();
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    ASSERT_EQ(failures, 0);
}

}  // namespace business_test
