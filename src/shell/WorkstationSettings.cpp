/*
 * Moves the workstation settings between the group "Settings" of QSettings and the shell's shared
 * globals. Loading reads each stored text through readNumber or readFlag and falls back to a fixed
 * default for each key. Saving writes numbers through numberText and flags through flagText, in
 * forms those readers accept. IsScheduleDay then looks up the loaded weekday flags for the
 * session's server date.
 */
#include "shell/WorkstationSettings.h"

#include "session/Session.h"
#include "shell/SharedState.h"

#include <QLocale>
#include <QSettings>

namespace shell {

namespace {

// Index 0 is Monday, matching QDate::dayOfWeek() minus one as IsScheduleDay uses it. Load and save
// walk the same seven keys into gScheduleDays.
const char* const kDayKeys[7] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};

// Decimal text, in the C form or the workstation's own; anything else gives the default.
double readNumber(const QSettings& settings, const QString& key, double defaultValue) {
    // An absent key gives empty text, which neither locale parses, so the default comes back. The
    // C form is tried first so that text written by numberText reads back the same on any
    // workstation.
    const QString text = settings.value(key).toString().trimmed();
    bool ok = false;
    double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        value = QLocale::system().toDouble(text, &ok);
    return ok ? value : defaultValue;
}

// "True" or "False" (any case), or a number (non-zero is true); anything else the default.
bool readFlag(const QSettings& settings, const QString& key, bool defaultValue) {
    // Example: "true " trims to "true" and gives true, "2" gives true, "0" gives false, and "yes"
    // or empty text gives the default.
    const QString text = settings.value(key).toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    return ok ? number != 0 : defaultValue;
}

QString flagText(bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); }
// Fifteen significant digits in 'g' form write 0.05 as "0.05" and 60 as "60".
QString numberText(double value) { return QString::number(value, 'g', 15); }

}  // namespace

void LoadWorkstationSettings() {
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    gLocalServer = settings.value(QStringLiteral("LocalServer")).toString();
    // The default goes to QSettings itself, so only an absent key gives "19"; a key that is
    // present but empty stays empty.
    gDefaultLocation = settings.value(QStringLiteral("DefaultLocation"), QStringLiteral("19")).toString();
    gInPatientRounding = readNumber(settings, QStringLiteral("InPatientRounding"), 0.05);
    gOutPatientRounding = readNumber(settings, QStringLiteral("OutPatientRounding"), 0.05);
    gDefaultMarkupIn = readNumber(settings, QStringLiteral("DefaultMarkupIn"), 60);
    gDefaultMarkupOut = readNumber(settings, QStringLiteral("DefaultMarkupOut"), 5);
    gAutoComputePriceIn = readFlag(settings, QStringLiteral("AutoComputePriceIn"), true);
    gAutoComputePriceOut = readFlag(settings, QStringLiteral("AutoComputePriceOut"), true);
    for (int day = 0; day < 7; ++day)
        gScheduleDays[day] = readFlag(settings, QString::fromLatin1(kDayKeys[day]), false);
}

void SaveWorkstationSettings() {
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("LocalServer"), gLocalServer);
    settings.setValue(QStringLiteral("DefaultLocation"), gDefaultLocation);
    settings.setValue(QStringLiteral("InPatientRounding"), numberText(gInPatientRounding));
    settings.setValue(QStringLiteral("OutPatientRounding"), numberText(gOutPatientRounding));
    settings.setValue(QStringLiteral("DefaultMarkupIn"), numberText(gDefaultMarkupIn));
    settings.setValue(QStringLiteral("DefaultMarkupOut"), numberText(gDefaultMarkupOut));
    settings.setValue(QStringLiteral("AutoComputePriceIn"), flagText(gAutoComputePriceIn));
    settings.setValue(QStringLiteral("AutoComputePriceOut"), flagText(gAutoComputePriceOut));
    for (int day = 0; day < 7; ++day)
        settings.setValue(QString::fromLatin1(kDayKeys[day]), flagText(gScheduleDays[day]));
}

bool IsScheduleDay() {
    const QDate date = session::current().gServerDate.isValid() ? session::current().gServerDate.date() : QDate(1899, 12, 30);
    const int day = date.dayOfWeek();  // 1 Monday .. 7 Sunday
    // For a Monday, dayOfWeek is 1 and gScheduleDays[0] is read.
    return day >= 1 && day <= 7 && gScheduleDays[day - 1];
}

}  // namespace shell
