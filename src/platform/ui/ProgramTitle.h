#pragma once

namespace ui {

// The program's title: the caption of its main window and message boxes, and the name of its
// workstation settings area (organisation and application alike).
inline constexpr const char* kProgramTitle = "Inventory System";

// Names the running application after the title; both programs call it first.
void nameApplicationAfterTitle();

}  // namespace ui
