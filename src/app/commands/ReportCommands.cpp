#include "app/MainCommands.h"

namespace app {

// Menu "Reports".
void addReportCommands(MainCommands& commands) {
    (void)commands;
}

}  // namespace app
