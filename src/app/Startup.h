#pragma once

namespace app {

enum class StartResult {
    Started,  // the main window is open: run the event loop
    GaveUp,   // the user left the sign-on window without signing on
    Failed,   // start-up failed after sign-on; the user has been told why
};

// The program's start: signs the user on, prepares the run's connection, reads the department
// access flag, the site settings, the user's rights and the default officers into the shared
// state, and shows the main window. A user who gives up at sign-on ends the run without a
// message; on any failure after sign-on it shows the error's description and the run ends.
StartResult Main();

}  // namespace app
