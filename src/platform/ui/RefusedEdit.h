#pragma once

#include <QString>

class QPlainTextEdit;

namespace ui {

// Refuses the edit just made in a multi-line box, which has no validator to refuse it before:
// the box gets back the text it held before (accepted), the cursor goes where the refused text
// began, and the workstation beeps. Not silenced: whoever else watches the box sees the text
// put back.
void putBackRefusedEdit(QPlainTextEdit& box, const QString& accepted);

}  // namespace ui
