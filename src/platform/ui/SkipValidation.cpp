/*
 * Marks a control with a Qt dynamic property and reads it back; a control never marked reads
 * false.
 */
#include "platform/ui/SkipValidation.h"

#include <QVariant>
#include <QWidget>

namespace ui {

namespace {
const char* const kSkipValidation = "inventorySkipsValidation";
}

void SkipValidationFor(QWidget& control) { control.setProperty(kSkipValidation, true); }

bool SkipsValidation(const QWidget& control) { return control.property(kSkipValidation).toBool(); }

}  // namespace ui
