#include "platform/ui/ScrollContents.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

namespace ui {

namespace {

const QString kScrollName = QStringLiteral("scrContents");

// An item taken out of a layout and how to put it back in at its place in the new one: a
// control, a nested layout or a spacer.
struct Taken {
    QLayoutItem* item;
    std::function<void(QWidget*, Qt::Alignment)> widget;
    std::function<void(QLayout*, Qt::Alignment)> layout;
    std::function<void(QLayoutItem*)> spacer;
};

// Takes every item out of the layout, last first; each keeps its index.
std::vector<QLayoutItem*> takeAll(QLayout& from) {
    std::vector<QLayoutItem*> items(std::size_t(from.count()));
    for (int i = from.count() - 1; i >= 0; --i)
        items[std::size_t(i)] = from.takeAt(i);
    return items;
}

// Puts the item into its new layout, which makes its controls children of the new layout's
// widget.
void put(const Taken& taken) {
    if (QLayout* nested = taken.item->layout()) {
        nested->setParent(nullptr);
        taken.layout(nested, taken.item->alignment());
    } else if (QWidget* control = taken.item->widget()) {
        taken.widget(control, taken.item->alignment());
        delete taken.item;
    } else {
        taken.spacer(taken.item);
    }
}

std::vector<Taken> takeGrid(QGridLayout& from, QGridLayout* to) {
    to->setHorizontalSpacing(from.horizontalSpacing());
    to->setVerticalSpacing(from.verticalSpacing());
    for (int row = 0; row < from.rowCount(); ++row) {
        to->setRowStretch(row, from.rowStretch(row));
        to->setRowMinimumHeight(row, from.rowMinimumHeight(row));
        from.setRowStretch(row, 0);
        from.setRowMinimumHeight(row, 0);
    }
    for (int column = 0; column < from.columnCount(); ++column) {
        to->setColumnStretch(column, from.columnStretch(column));
        to->setColumnMinimumWidth(column, from.columnMinimumWidth(column));
        from.setColumnStretch(column, 0);
        from.setColumnMinimumWidth(column, 0);
    }
    struct Cell { int row, column, rows, columns; };
    std::vector<Cell> cells(std::size_t(from.count()));
    for (int i = 0; i < from.count(); ++i) {
        Cell& c = cells[std::size_t(i)];
        from.getItemPosition(i, &c.row, &c.column, &c.rows, &c.columns);
    }
    std::vector<Taken> taken;
    const std::vector<QLayoutItem*> items = takeAll(from);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Cell c = cells[i];
        taken.push_back({items[i],
                         [=](QWidget* w, Qt::Alignment a) { to->addWidget(w, c.row, c.column, c.rows, c.columns, a); },
                         [=](QLayout* l, Qt::Alignment a) { to->addLayout(l, c.row, c.column, c.rows, c.columns, a); },
                         [=](QLayoutItem* s) { to->addItem(s, c.row, c.column, c.rows, c.columns); }});
    }
    return taken;
}

std::vector<Taken> takeBox(QBoxLayout& from, QBoxLayout* to) {
    to->setSpacing(from.spacing());
    std::vector<int> stretches(std::size_t(from.count()));
    for (int i = 0; i < from.count(); ++i)
        stretches[std::size_t(i)] = from.stretch(i);
    std::vector<Taken> taken;
    const std::vector<QLayoutItem*> items = takeAll(from);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int stretch = stretches[i];
        taken.push_back({items[i], [=](QWidget* w, Qt::Alignment a) { to->addWidget(w, stretch, a); },
                         [=](QLayout* l, Qt::Alignment) { to->addLayout(l, stretch); },
                         [=](QLayoutItem* s) {
                             to->addItem(s);
                             to->setStretch(to->count() - 1, stretch);
                         }});
    }
    return taken;
}

std::vector<Taken> takeForm(QFormLayout& from, QFormLayout* to) {
    to->setHorizontalSpacing(from.horizontalSpacing());
    to->setVerticalSpacing(from.verticalSpacing());
    to->setFieldGrowthPolicy(from.fieldGrowthPolicy());
    to->setRowWrapPolicy(from.rowWrapPolicy());
    to->setLabelAlignment(from.labelAlignment());
    to->setFormAlignment(from.formAlignment());
    struct Cell { int row; QFormLayout::ItemRole role; };
    std::vector<Cell> cells(std::size_t(from.count()));
    for (int i = 0; i < from.count(); ++i)
        from.getItemPosition(i, &cells[std::size_t(i)].row, &cells[std::size_t(i)].role);
    std::vector<Taken> taken;
    const std::vector<QLayoutItem*> items = takeAll(from);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Cell c = cells[i];
        taken.push_back({items[i], [=](QWidget* w, Qt::Alignment) { to->setWidget(c.row, c.role, w); },
                         [=](QLayout* l, Qt::Alignment) { to->setLayout(c.row, c.role, l); },
                         [=](QLayoutItem* s) { to->setItem(c.row, c.role, s); }});
    }
    return taken;
}

// The window's own children that the taken items hold, at any depth of nested layouts.
void collectChildren(QLayoutItem* item, const QWidget& window, std::vector<QWidget*>& children) {
    if (const QLayout* nested = item->layout()) {
        for (int i = 0; i < nested->count(); ++i)
            collectChildren(nested->itemAt(i), window, children);
    } else if (QWidget* control = item->widget(); control && control->parentWidget() == &window) {
        children.push_back(control);
    }
}

// Gives the laid-out children their new parent in the order Tab visits them, which a new
// parent keeps; shown children stay shown.
void adoptInFocusOrder(QWidget& window, const std::vector<Taken>& taken, QWidget& contents) {
    std::vector<QWidget*> children;
    for (const Taken& t : taken)
        collectChildren(t.item, window, children);
    std::vector<QWidget*> inOrder;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (std::find(children.begin(), children.end(), w) != children.end())
            inOrder.push_back(w);
    for (QWidget* w : inOrder) {
        const bool shown = !w->isHidden();
        w->setParent(&contents);
        if (shown)
            w->show();
    }
}

}  // namespace

bool scrollContents(QWidget& window) {
    QLayout* top = window.layout();
    if (!top || window.findChild<QScrollArea*>(kScrollName, Qt::FindDirectChildrenOnly))
        return false;
    auto* grid = qobject_cast<QGridLayout*>(top);
    auto* box = qobject_cast<QBoxLayout*>(top);
    auto* form = qobject_cast<QFormLayout*>(top);
    if (!grid && !box && !form)
        return false;

    // Out of the window's layout first: a control taken from its parent leaves the layout too.
    // A new parent takes the keyboard from the control that had it.
    const QPointer<QWidget> keyboard = window.focusWidget();
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("contents"));
    QLayout* moved = nullptr;
    std::vector<Taken> taken;
    if (grid) {
        auto* to = new QGridLayout(contents);
        taken = takeGrid(*grid, to);
        moved = to;
    } else if (box) {
        auto* to = new QBoxLayout(box->direction(), contents);
        taken = takeBox(*box, to);
        moved = to;
    } else {
        auto* to = new QFormLayout(contents);
        taken = takeForm(*form, to);
        moved = to;
    }
    adoptInFocusOrder(window, taken, *contents);
    for (const Taken& t : taken)
        put(t);
    moved->setContentsMargins(top->contentsMargins());
    top->setContentsMargins(0, 0, 0, 0);

    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(kScrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(contents);
    if (grid)
        grid->addWidget(scroll, 0, 0);
    else if (box)
        box->addWidget(scroll, 1);
    else
        form->addRow(scroll);
    // Shown at once, not when the layout gets to it, so that the controls can take the keyboard.
    scroll->show();
    if (keyboard && window.isAncestorOf(keyboard))
        keyboard->setFocus();
    return true;
}

}  // namespace ui
