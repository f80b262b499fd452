#include "platform/ui/DateBox.h"

namespace ui {

namespace {
const char* const kLatest = "latestDateTime";
}

void setLatestDate(QDateTimeEdit& box, const QDateTime& latest) {
    const bool watched = box.property(kLatest).isValid();
    box.setProperty(kLatest, latest);
    box.clearMaximumDateTime();
    if (watched)
        return;
    QObject::connect(&box, &QDateTimeEdit::editingFinished, &box, [&box] {
        const QDateTime last = box.property(kLatest).toDateTime();
        if (box.dateTime() > last)
            box.setDateTime(last);
    });
}

}  // namespace ui
