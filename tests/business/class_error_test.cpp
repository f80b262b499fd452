#include "business/ClassError.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

namespace {

TEST(ClassError, RaiseErrorCarriesNumberSourceAndUnknownText) {
    try {
        business::RaiseError(business::kBusinessObjectError, QStringLiteral("clsItem:LoadItem Method"));
        FAIL() << "RaiseError returned";
    } catch (const inv::Error& e) {
        EXPECT_EQ(e.number(), -2147211505);
        EXPECT_EQ(e.source(), QStringLiteral("clsItem:LoadItem Method"));
        EXPECT_EQ(e.description(), QStringLiteral("An unknown error has occurred!"));
    }
    EXPECT_EQ(business::GetErrorString(0), QStringLiteral("An unknown error has occurred!"));
}

}  // namespace
