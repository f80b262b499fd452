#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace reports {

// The purchase type of a ledger: one receipt transaction type from its list, or every type
// with "All Purchase Type" ticked (which disables the list). The box is hidden until the opener
// shows it.
class PurchaseTypeChoice : public QObject {
    Q_OBJECT
public:
    explicit PurchaseTypeChoice(QWidget* parent);

    QCheckBox* chkAll;
    QComboBox* cboTransType;

    // Each opening: the types listed afresh, the first chosen, the box unticked and hidden.
    // Failures reach the caller.
    void load();
    // What the ledgers take: 0 for every type, else the chosen type's PU_ID (0 when the list
    // is empty).
    int value() const;
};

}  // namespace reports
