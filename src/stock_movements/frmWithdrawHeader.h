#pragma once

#include "shell/register/PostingRegister.h"

#include <QColor>
#include <functional>

class QPushButton;

namespace ui {
class Timer;
}

namespace stock_movements {

// The register of open stock transfers ("Stock Transfer", opened from Withdrawal Posting): New,
// Edit, Print, Post, Delete, Refresh and Exit over the transfers from the user's locations, and
// the request button, which blinks while department requests wait and turns a chosen request
// into a new transfer. The list and delete go through TransferDocuments.h, posting through
// TransferPosting.h.
class frmWithdrawHeader : public shell::PostingRegister {
    Q_OBJECT
public:
    explicit frmWithdrawHeader(QWidget* parent = nullptr);

    // Shows the transfer entry window modally, for a request's number ("" for none) and the
    // transfer of a row ({0} for a new transfer), and returns when it has closed; the entry
    // window sets gRefreshList when it saves. Until it exists none is set, and New and Edit stay
    // disabled.
    using EntryWindow = std::function<void(const QString& requestNumber, const database::DocumentKey& document)>;
    void setEntryWindow(EntryWindow entryWindow);
    // Shows the request picker modally and returns the chosen request's number, "" when none was
    // chosen. Until it exists none is set and the request button only blinks.
    using RequestPicker = std::function<QString()>;
    void setRequestPicker(RequestPicker requestPicker);

    // Whether any department request waits (the poll's question).
    bool ThereIsRequest();

    QPushButton* cmdRequest;
    ui::Timer* Timer1;  // the blink, every 500 ms while requests wait
    ui::Timer* Timer2;  // the request poll, every 20 seconds while the register is open
    QColor requestColour() const { return requestColour_; }

protected:
    db::Recordset listRows() override;
    QColor stateColour(const QString& state) const override;
    void runOption(Option option) override;
    void currentRowChanged() override;
    void prepareOpening() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The transfer of the current row, taken before any question is asked.
    struct Chosen {
        database::DocumentKey key;
        QString documentNumber;
        QString targetLocationID;
    };
    Chosen chosen() const;

    void openEntryWindow(const QString& requestNumber, const database::DocumentKey& document);
    void editTransfer();
    void printTransfer(const Chosen& transfer);
    void postTransfer();
    void deleteTransfer();
    void refuseWithoutLines();
    void takeRequest();

    void pollRequests();
    void blink();
    void setRequestColour(const QColor& colour);

    EntryWindow entryWindow_;
    RequestPicker requestPicker_;
    QColor requestColour_;
    int busy_ = 0;         // inside a button's action: the poll waits
    QString pollFailure_;  // the last failure of the poll, logged once
};

}  // namespace stock_movements
