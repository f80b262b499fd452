/*
 * Builds and fills a multi-select list of locations for report screens, and reads back the user's
 * choice. Each item shows the first column of shell::LocationRows, trimmed, and keeps the second
 * column, trimmed, under Qt::UserRole. The two chosen-location functions walk the list in row
 * order, so their results line up entry by entry.
 */
#include "reports/LocationChoice.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "shell/picklists/PickLists.h"

#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace reports {

QListWidget* newLocationChoice(QWidget* parent, QWidget** frame) {
    auto* box = new QGroupBox(QStringLiteral("Select Locations"), parent);
    box->setObjectName(QStringLiteral("Frame1"));
    auto* list = new QListWidget(box);
    list->setObjectName(QStringLiteral("lstLocation"));
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* inside = new QVBoxLayout(box);
    inside->addWidget(list);
    *frame = box;
    return list;
}

void loadLocationChoice(QListWidget& list) {
    list.clear();
    try {
        const db::Recordset rows = shell::LocationRows(true, true);
        for (int row = 0; row < rows.recordCount(); ++row) {
            auto* entry = new QListWidgetItem(rows.valueAt(row, 0).toString().trimmed(), &list);
            entry->setData(Qt::UserRole, rows.valueAt(row, 1).toString().trimmed());
        }
    } catch (const inv::Error& e) {
        ui::showMessage(QStringLiteral("Called from: Sub LoadLocation -") + e.description());
    }
}

QStringList chosenLocationIDs(const QListWidget& list) {
    QStringList keys;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            keys << list.item(row)->data(Qt::UserRole).toString();
    return keys;
}

QStringList chosenLocationNames(const QListWidget& list) {
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            names << list.item(row)->text();
    return names;
}

}  // namespace reports
