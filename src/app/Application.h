#pragma once

class QCoreApplication;

namespace app {

// The program's title: it names the workstation settings area too.
inline constexpr const char* kTitle = "Inventory System";

// Names the application (and so its settings area) and registers the database procedures.
void initialise(QCoreApplication& application);

// Runs the desktop program; returns its exit code.
int run();

}  // namespace app
