#include "session/Session.h"
#pragma once

namespace shell {

// The workstation settings: section "Settings" of the program's settings area (QSettings under
// the program's title). Absent keys give the defaults: DefaultLocation "19", both roundings
// 0.05, mark-ups 60 and 5, both automatic-price flags true, no schedule day. Numbers are kept
// as decimal text, flags as "True" and "False".

// Fills gLocalServer .. gScheduleDays. The main window calls it when it loads.
void LoadWorkstationSettings();
// Writes those values back (the site settings window, when it saves).
void SaveWorkstationSettings();

// The schedule flag of gServerDate's weekday (the zero date 30 December 1899, a Saturday,
// while the server date is unset).
bool IsScheduleDay();

}  // namespace shell
