/*
 * Builds a read-only dialog that shows old and new values side by side and records which of its
 * three buttons closed it. The constructor creates twelve right-aligned read-only boxes, indexed
 * as in the header, and lays them out in two framed grids of old/new pairs. It then wires each
 * button to answer with its number. Because showEvent resets the answer to 3 on every showing,
 * only a button click leaves 1 or 2 for OptionSave.
 */
#include "product_master/frmPriceIncrease.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace product_master {

namespace {

// Captions indexed the same way as txtPrice, so kLabels[i] names box i.
const char* const kLabels[12] = {"Old List Cost",  "Old I.P. Mark-up", "Old O.P. Mark-up",
                                 "New List Cost",  "New I.P. Mark-up", "New O.P. Mark-up",
                                 "Old I.P. Price", "Old O.P. Price",   "New I.P. Price",
                                 "New O.P. Price", "Old Packing",      "New Packing"};

}  // namespace

frmPriceIncrease::frmPriceIncrease(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPriceIncrease"));
    setWindowTitle(QStringLiteral("Price Increase Verification"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* message = new QLabel(
        QStringLiteral("Since you made changes in List Cost, I.P. Markup or O.P Markup, I need you to "
                       "verify if prices of selected locations should also be updated.  Please check "
                       "the items below."),
        this);
    message->setWordWrap(true);
    message->setForegroundRole(QPalette::Highlight);
    layout->addWidget(message);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);

    // The boxes must exist before addRows runs, because it places them by index; being read-only,
    // they are filled only by the caller's code.
    for (int i = 0; i < 12; ++i) {
        txtPrice[i] = new QLineEdit(this);
        txtPrice[i]->setObjectName(QStringLiteral("txtPrice_%1").arg(i));
        txtPrice[i]->setReadOnly(true);
        txtPrice[i]->setAlignment(Qt::AlignRight);
    }
    // Rows of (old, new) boxes.
    const auto addRows = [&](const std::vector<std::pair<int, int>>& rows) {
        // Each pair becomes one grid row: the left index's label and box go in columns 0 and 1,
        // the right index's in columns 2 and 3, so {0, 3} puts Old List Cost beside New List Cost.
        auto* frame = new QGroupBox(this);
        auto* grid = new QGridLayout(frame);
        int row = 0;
        for (const auto& [left, right] : rows) {
            int column = 0;
            for (int box : {left, right}) {
                grid->addWidget(new QLabel(QString::fromLatin1(kLabels[box]), frame), row, column++);
                grid->addWidget(txtPrice[box], row, column++);
            }
            ++row;
        }
        layout->addWidget(frame);
    };
    // The first frame holds list cost, mark-ups and packing; the second holds the selling prices.
    addRows({{0, 3}, {1, 4}, {2, 5}, {10, 11}});
    addRows({{6, 8}, {7, 9}});

    auto* question = new QLabel(QStringLiteral("What do you want to do?"), this);
    question->setAlignment(Qt::AlignCenter);
    question->setStyleSheet(QStringLiteral("color: blue;"));
    layout->addWidget(question);

    auto* buttons = new QHBoxLayout;
    cmdSaveWithUpdate = new QPushButton(QStringLiteral("Update Locations"), this);
    cmdSaveWithUpdate->setObjectName(QStringLiteral("cmdSaveWithUpdate"));
    cmdSave = new QPushButton(QStringLiteral("Don't Update Locations"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* button : {cmdSaveWithUpdate, cmdSave, cmdCancel}) {
        // With auto-default off, none of the three answers becomes the button that Enter presses.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(cmdSaveWithUpdate, &QPushButton::clicked, this, [this] { answer(1); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { answer(2); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { answer(3); });
}

void frmPriceIncrease::showEvent(QShowEvent* event) {
    // Every showing starts unanswered: closing it any other way is a cancel.
    optionSave_ = 3;
    QDialog::showEvent(event);
}

// The answer is stored before close() hides the dialog, so OptionSave still reports it afterwards;
// only the next showing resets it to 3.
void frmPriceIncrease::answer(int option) {
    optionSave_ = option;
    close();
}

}  // namespace product_master
