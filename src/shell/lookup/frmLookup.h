#pragma once

#include "shell/lookup/LookupWindow.h"

namespace shell {

// The code lookup: suppliers, terms, units of measure, group types and requisition reasons
// (business::LookupType). Use it through RunLookup (LookupProtocol.h).
class frmLookup : public LookupWindow {
    Q_OBJECT
public:
    explicit frmLookup(QWidget* parent = nullptr);
    void setLookupType(int lookupType) { lookupType_ = lookupType; }

protected:
    void prepareLoad() override;
    LookupStatement statement(const QString& searchText) const override;
    int codeColumn() const override { return 1; }
    void setColumnWidths() override;
    bool keepsColumnsWhenEmpty() const override { return true; }
    bool event(QEvent* event) override;

private:
    int lookupType_ = 0;
};

}  // namespace shell
