#pragma once

#include <QString>

namespace inv {

// The workstation's log of failures: what the database or a driver said, and the statement it
// said it of. Users see a plain sentence that names this file; whoever looks after the system
// reads the rest here. Values are never written into it, only the statements' text, and no
// control character: each is written as \xNN.

// <state folder>/inventory.log, the state folder being $XDG_STATE_HOME (by default
// ~/.local/state) and the program's name. Tests (QStandardPaths' test mode) keep it under
// ~/.qttest/state.
QString errorLogPath();

// Appends a dated entry and returns the log's path. A log that cannot be written loses the
// entry: the failure being told matters more than its details. The file is the user's only;
// past 1 MiB it starts again, the previous one kept as inventory.log.1.
QString logFailure(const QString& what, const QString& details);

}  // namespace inv
