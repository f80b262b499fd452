#pragma once

#include "shell/lookup/LookupWindow.h"

class QLabel;
class QLineEdit;

namespace shell {

// "Product Search": items of the item master, or of one location (LocationCode). Use it
// through RunItemLookup (LookupProtocol.h).
class frmItemLookup : public LookupWindow {
    Q_OBJECT
public:
    explicit frmItemLookup(QWidget* parent = nullptr);
    void setLocationName(const QString& name) { locationName_ = name; }
    void setLocationCode(const QString& code) { locationCode_ = code; }

    QLabel* Label3 = nullptr;
    QLineEdit* txtLocation = nullptr;

protected:
    void prepareLoad() override;
    LookupStatement statement(const QString& searchText) const override;
    int codeColumn() const override { return 0; }
    void setColumnWidths() override;
    bool keepsColumnsWhenEmpty() const override { return false; }

private:
    QString locationName_;
    QString locationCode_;
};

}  // namespace shell
