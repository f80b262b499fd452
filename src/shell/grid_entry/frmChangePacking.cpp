/*
 * Builds and drives the packing-change dialog: three read-only "Old" boxes beside three "New"
 * boxes, and only the new packing takes typing. Showing the dialog copies the held packing,
 * quantity and unit cost into both columns. Every conversion goes through ValidatePacking, which
 * always reads the old boxes, so typing several packings in turn never compounds earlier
 * conversions. Enter in the packing box, leaving it, and Apply each convert; only Apply copies the
 * new boxes back and clears the cancel flag.
 */
#include "shell/grid_entry/frmChangePacking.h"

#include "platform/ui/Twips.h"
#include "shell/grid_entry/PackingChange.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace shell {

namespace {

// Makes one right-aligned value box; an untyped box is read-only and takes no focus, so Tab and
// clicks skip it and the packing box is the only box that can hold the focus.
QLineEdit* box(QWidget* parent, const char* name, bool typed) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAlignment(Qt::AlignRight);
    if (!typed) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    return edit;
}

}  // namespace

frmChangePacking::frmChangePacking(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmChangePacking"));
    setWindowTitle(QStringLiteral("Change Packing"));
    // The width is given in twips and turned into pixels, and it is fixed whatever the boxes hold.
    setFixedWidth(ui::twipsToPixels(4500));

    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral(" Change Packing"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setAutoFillBackground(true);
    lblTitle->setBackgroundRole(QPalette::Highlight);
    lblTitle->setForegroundRole(QPalette::HighlightedText);
    layout->addWidget(lblTitle);

    auto* boxes = new QGridLayout;
    // Grid column 0 holds the captions, column 1 the old values and column 2 the new ones; row 0
    // holds the headings, so the value rows start at 1.
    boxes->addWidget(new QLabel(QStringLiteral("Old"), this), 0, 1, Qt::AlignCenter);
    boxes->addWidget(new QLabel(QStringLiteral("New"), this), 0, 2, Qt::AlignCenter);
    txtOldPacking = box(this, "txtOldPacking", false);
    txtOldQuantity = box(this, "txtOldQuantity", false);
    txtOldUnitCost = box(this, "txtOldUnitCost", false);
    txtPacking = box(this, "txtPacking", true);
    txtQuantity = box(this, "txtQuantity", false);
    txtUnitCost = box(this, "txtUnitCost", false);
    const struct {
        const char* caption;
        QLineEdit* oldBox;
        QLineEdit* newBox;
    } rows[] = {{"Packing", txtOldPacking, txtPacking},
                {"Quantity", txtOldQuantity, txtQuantity},
                {"Unit Cost", txtOldUnitCost, txtUnitCost}};
    int row = 1;
    for (const auto& r : rows) {
        boxes->addWidget(new QLabel(QLatin1String(r.caption), this), row, 0);
        boxes->addWidget(r.oldBox, row, 1);
        boxes->addWidget(r.newBox, row, 2);
        ++row;
    }
    layout->addLayout(boxes);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* button : {cmdApply, cmdCancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    // Only the packing box and the two buttons take focus, so the tab cycle is packing, Apply,
    // Cancel.
    setTabOrder(txtPacking, cmdApply);
    setTabOrder(cmdApply, cmdCancel);

    connect(cmdApply, &QPushButton::clicked, this, &frmChangePacking::Apply);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChangePacking::reject);
    // The filter sees Enter before the line edit does; focus changes are watched application-wide
    // because focus leaving the box may go to any widget or window.
    txtPacking->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &frmChangePacking::focusChanged);
}

// Disconnected before the base destructor deletes the child boxes, since deleting a focused box
// moves the focus and would otherwise call focusChanged on a dialog already half destroyed.
frmChangePacking::~frmChangePacking() {
    disconnect(qApp, &QApplication::focusChanged, this, &frmChangePacking::focusChanged);
}

bool frmChangePacking::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the packing box converts and moves on to Apply, where the next Enter applies.
    if (watched == txtPacking && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A packing that cannot convert leaves the focus in the box with its text selected;
            // the key is eaten either way, so Enter here never presses a default button.
            if (ValidatePacking())
                cmdApply->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmChangePacking::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only a
    // show from the program reloads the boxes, so a restore keeps a typed packing.
    if (!event->spontaneous())
        Activate();
}

void frmChangePacking::Activate() {
    // Stays cancelled until Apply succeeds.
    canceled_ = true;
    txtOldPacking->setText(packing_);
    txtOldQuantity->setText(quantity_);
    txtOldUnitCost->setText(unitCost_);
    txtPacking->setText(packing_);
    txtQuantity->setText(quantity_);
    txtUnitCost->setText(unitCost_);
    txtPacking->selectAll();
    txtPacking->setFocus(Qt::OtherFocusReason);
}

bool frmChangePacking::ValidatePacking() {
    // Example: old packing 12, quantity 5 and unit cost 24 with new packing 6 give quantity 5 × 12
    // / 6 = 10 and unit cost 24 × 6 / 12 = 12.
    const std::optional<PackedLine> changed =
        ChangePacking({txtOldPacking->text(), txtOldQuantity->text(), txtOldUnitCost->text()},
                      txtPacking->text());
    if (!changed) {
        txtPacking->setFocus(Qt::OtherFocusReason);
        txtPacking->selectAll();
        return false;
    }
    txtQuantity->setText(changed->Quantity);
    txtUnitCost->setText(changed->UnitCost);
    return true;
}

void frmChangePacking::focusChanged(QWidget* old, QWidget* now) {
    // Leaving the packing box converts; only Cancel (or another window) may take the focus
    // from a packing that does not convert.
    if (old != txtPacking || !now || now->window() != this || now == cmdCancel)
        return;
    // When the focus went to Apply it stays there; otherwise a conversion sends it on to Apply,
    // and a failed one has already pulled it back into the packing box.
    if (ValidatePacking() && now != cmdApply)
        cmdApply->setFocus(Qt::TabFocusReason);
}

void frmChangePacking::Apply() {
    // Converts again rather than trusting the new boxes, so the values written back always belong
    // to the packing being applied; a packing that fails keeps the dialog open.
    if (!ValidatePacking())
        return;
    canceled_ = false;
    packing_ = txtPacking->text();
    quantity_ = txtQuantity->text();
    unitCost_ = txtUnitCost->text();
    accept();
}

void frmChangePacking::reject() {
    // Escape, Cancel and closing the window all come through here, so each leaves isCanceled true
    // and the held values unchanged.
    canceled_ = true;
    QDialog::reject();
}

}  // namespace shell
