#include "platform/db/FieldNames.h"

#include <gtest/gtest.h>

namespace {

// A field is found by its name ignoring case exactly as QString compares ignoring case, whether
// the names are plain ASCII (as SQL's are) or not; PostgreSQL reports unquoted names in lower
// case.
TEST(FieldNames, AFieldIsFoundIgnoringCaseAsQStringComparesNames) {
    const db::FieldNames names({QStringLiteral("locationid"), QStringLiteral("ItemID"), QStringLiteral("Item Code"),
                                QStringLiteral("Größe"), QStringLiteral("Ärzte"), QStringLiteral("Δ_Qty"),
                                QStringLiteral("k")});
    const struct {
        QString name;
        int index;
    } cases[] = {
        {QStringLiteral("LocationID"), 0},  {QStringLiteral("locationid"), 0}, {QStringLiteral("LOCATIONID"), 0},
        {QStringLiteral("itemid"), 1},      {QStringLiteral("ITEM CODE"), 2},  {QStringLiteral("ItemCode"), -1},
        {QStringLiteral("GRÖSSE"), -1},     {QStringLiteral("GRÖßE"), 3},      {QStringLiteral("ärzte"), 4},
        {QStringLiteral("δ_qty"), 5},       {QStringLiteral("\u212A"), 6},     {QStringLiteral("Location"), -1},
        {QStringLiteral("locationid "), -1}, {QString(), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names.indexOf(c.name), c.index) << c.name.toStdString();
        // The same as the full comparison finds.
        int byQString = -1;
        for (int i = 0; i < names.count() && byQString < 0; ++i)
            if (names.names()[i].compare(c.name, Qt::CaseInsensitive) == 0)
                byQString = i;
        EXPECT_EQ(c.index, byQString) << c.name.toStdString();
    }
}

}  // namespace
