#pragma once

#include "platform/ui/MessageBox.h"
#include "shell/entry/LineRefusals.h"

#include <QString>

namespace receiving {

// The receiving entry's information boxes, titled "MESSAGE" unless told otherwise.
inline void information(const QString& text, const QString& title = shell::kMessageTitle) {
    ui::showMessage(text, ui::Icon::Information, ui::Buttons::Ok, title);
}

}  // namespace receiving
