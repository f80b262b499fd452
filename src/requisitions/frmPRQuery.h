#pragma once

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

namespace shell {
class DataCombo;
}

namespace requisitions {

class PRQueryModel;

// The requisition query ("PR Query"): the requisition lines of one location in a period,
// narrowed by a search text, coloured by whether they are on an order and complete. Read only.
class frmPRQuery : public QWidget {
    Q_OBJECT
public:
    explicit frmPRQuery(QWidget* parent = nullptr);

    // Runs the query for what the controls hold. A result without rows leaves the grid as it was.
    void Search();

    shell::DataCombo* cboLocation = nullptr;
    QDateEdit* dpStart = nullptr;
    QDateEdit* dpEnd = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTableView* grdDetails = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void locationChanged();

    PRQueryModel* rows_ = nullptr;
    bool opening_ = false;
};

}  // namespace requisitions
