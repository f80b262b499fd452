#pragma once

namespace app {

// Names the application after the program's title (and so its settings area), sets the text
// boxes' rules and registers the database procedures.
void initialise();

// Runs the desktop program; returns its exit code.
int run();

}  // namespace app
