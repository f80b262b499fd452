#include "support/SameRow.h"

#include <gtest/gtest.h>

namespace test_support {

void expectSameRow(const db::Recordset& now, const db::Recordset& before) {
    ASSERT_EQ(now.recordCount(), 1);
    ASSERT_EQ(before.recordCount(), 1);
    ASSERT_EQ(now.fieldCount(), before.fieldCount());
    for (int field = 0; field < before.fieldCount(); ++field) {
        const QVariant was = before.valueAt(0, field), is = now.valueAt(0, field);
        EXPECT_TRUE(was.isNull() == is.isNull() && was == is)
            << before.fieldName(field).toStdString() << " was " << was.toString().toStdString() << ", now "
            << is.toString().toStdString();
    }
}

}  // namespace test_support
