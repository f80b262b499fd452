/*
 * Runs app::loadSayingOfTheDay against each backend the macro instantiates: one non-empty saying
 * when rows exist, character 236 removed from the text, a null verse read as empty, and no value
 * from an empty table.
 */
#include "app/SayingOfTheDay.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

using test_support::DatabaseTest;

namespace {

class SayingOfTheDayTest : public DatabaseTest {};

TEST_P(SayingOfTheDayTest, TheDaysRowComesFromTheSampleSayings) {
    const std::optional<app::Saying> saying = app::loadSayingOfTheDay(db());
    ASSERT_TRUE(saying.has_value());
    EXPECT_FALSE(saying->saying.isEmpty());
    EXPECT_FALSE(saying->saying2.isEmpty());
    EXPECT_FALSE(saying->verse.isEmpty());
}

// The old code page's character 236 never reaches the labels.
TEST_P(SayingOfTheDayTest, StripsCharacter236) {
    // Emptying the table first makes the inserted row the only one the load can pick.
    db().execute("DELETE FROM tbInvSaying");
    // Verse is bound as a typed null QString, so the empty verse expected below tests how a null
    // is read.
    db().execute("INSERT INTO tbInvSaying (SayingID, Saying, Saying2, Verse) VALUES (?, ?, ?, ?)",
                 {1, QString::fromUtf8("Sm\u00ecile"), QString::fromUtf8("\u00ecTwo\u00ec"),
                  QVariant(QMetaType(QMetaType::QString))});
    const std::optional<app::Saying> saying = app::loadSayingOfTheDay(db());
    ASSERT_TRUE(saying.has_value());
    EXPECT_EQ(saying->saying, "Smile");
    EXPECT_EQ(saying->saying2, "Two");
    EXPECT_EQ(saying->verse, "");
}

TEST_P(SayingOfTheDayTest, NoRowGivesNothing) {
    db().execute("DELETE FROM tbInvSaying");
    EXPECT_FALSE(app::loadSayingOfTheDay(db()).has_value());
}

INVENTORY_INSTANTIATE_BACKENDS(SayingOfTheDayTest);

}  // namespace
