#pragma once

#include "reports/ReportWindow.h"

#include <QStringList>

class QListWidget;

namespace reports {

// "Master Inventory Consolidated": each item's on hand and quantity out of a month at several
// locations at once, chosen in a list of the active warehouses and dispensing areas.
class frmMasterInvConsolidated : public ReportWindow {
    Q_OBJECT
public:
    explicit frmMasterInvConsolidated(QWidget* parent = nullptr);

    QListWidget* lstLocation;
    QDateEdit* dtpReportDate;

    // The chosen locations' keys and names, in list order.
    QStringList chosenLocationIDs() const;
    QStringList chosenLocationNames() const;

protected:
    void load() override;
    bool check() override;
    ReportRun request(db::Connection& connection) override;
};

}  // namespace reports
