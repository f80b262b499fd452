/*
 * Checks that workstation settings pass through the QSettings group "Settings" as text, with
 * defaults for absent keys, and that IsScheduleDay follows the server date's weekday. The fixture
 * removes the group and resets the shared state before and after each test, so no test sees keys
 * another one stored.
 */
#include "shell/SharedState.h"
#include "session/Session.h"
#include "shell/WorkstationSettings.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

class WorkstationSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::resetSharedState();
        QSettings().remove(QStringLiteral("Settings"));
    }
    void TearDown() override {
        QSettings().remove(QStringLiteral("Settings"));
        shell::resetSharedState();
    }
};

TEST_F(WorkstationSettingsTest, AbsentKeysGiveTheDefaults) {
    shell::LoadWorkstationSettings();
    EXPECT_EQ(shell::gLocalServer, QString());
    // Absent keys give fixed defaults rather than empty values.
    EXPECT_EQ(shell::gDefaultLocation, QStringLiteral("19"));
    EXPECT_DOUBLE_EQ(shell::gInPatientRounding, 0.05);
    EXPECT_DOUBLE_EQ(shell::gOutPatientRounding, 0.05);
    EXPECT_DOUBLE_EQ(shell::gDefaultMarkupIn, 60);
    EXPECT_DOUBLE_EQ(shell::gDefaultMarkupOut, 5);
    EXPECT_TRUE(shell::gAutoComputePriceIn);
    EXPECT_TRUE(shell::gAutoComputePriceOut);
    for (bool day : shell::gScheduleDays)
        EXPECT_FALSE(day);
}

TEST_F(WorkstationSettingsTest, StoredTextsAreReadBackAndSavedAsDecimalTextAndTrueFalse) {
    {
        // Written in a scope so this QSettings object is destroyed, and its values written out,
        // before the loader opens its own.
        QSettings settings;
        settings.beginGroup(QStringLiteral("Settings"));
        settings.setValue(QStringLiteral("DefaultLocation"), QStringLiteral("07"));
        settings.setValue(QStringLiteral("InPatientRounding"), QStringLiteral("0.25"));
        settings.setValue(QStringLiteral("AutoComputePriceOut"), QStringLiteral("False"));
        settings.setValue(QStringLiteral("Wednesday"), QStringLiteral("True"));
    }
    shell::LoadWorkstationSettings();
    EXPECT_EQ(shell::gDefaultLocation, QStringLiteral("07"));
    EXPECT_DOUBLE_EQ(shell::gInPatientRounding, 0.25);
    EXPECT_FALSE(shell::gAutoComputePriceOut);
    // The days run from Monday at index 0, so index 2 is Wednesday and index 6, checked below as
    // Sunday, is the last.
    EXPECT_TRUE(shell::gScheduleDays[2]);

    shell::gDefaultMarkupIn = 42.5;
    shell::gScheduleDays[6] = true;
    shell::SaveWorkstationSettings();
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    // Numbers are saved as decimal text and booleans as "True" or "False", the same form as the
    // values stored above.
    EXPECT_EQ(settings.value(QStringLiteral("DefaultMarkupIn")).toString(), QStringLiteral("42.5"));
    EXPECT_EQ(settings.value(QStringLiteral("Sunday")).toString(), QStringLiteral("True"));
    EXPECT_EQ(settings.value(QStringLiteral("Monday")).toString(), QStringLiteral("False"));
    // Resetting before loading again makes the values come back from the saved keys and not from
    // memory.
    shell::resetSharedState();
    shell::LoadWorkstationSettings();
    EXPECT_DOUBLE_EQ(shell::gDefaultMarkupIn, 42.5);
    EXPECT_TRUE(shell::gScheduleDays[6]);
}

TEST_F(WorkstationSettingsTest, ScheduleDayFollowsTheServerDatesWeekday) {
    shell::gScheduleDays = {false, false, true, false, false, true, false};  // Wednesday, Saturday
    const std::vector<std::pair<QDate, bool>> cases{{QDate(2024, 5, 15), true},    // Wednesday
                                                    {QDate(2024, 5, 16), false},   // Thursday
                                                    {QDate(2024, 5, 18), true},    // Saturday
                                                    {QDate(2024, 5, 19), false}};  // Sunday
    for (const auto& [date, expected] : cases) {
        // A time of 23:59 checks that only the date counts.
        session::current().gServerDate = QDateTime(date, QTime(23, 59));
        EXPECT_EQ(shell::IsScheduleDay(), expected) << date.toString(Qt::ISODate).toStdString();
    }
    session::current().gServerDate = QDateTime();  // unset: the zero date, a Saturday
    EXPECT_TRUE(shell::IsScheduleDay());
}

}  // namespace
