#pragma once

#include "platform/core/Error.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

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

}  // namespace business_test
