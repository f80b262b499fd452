#include "platform/ui/ScrollContents.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

namespace ui {

namespace {

const QString kScrollName = QStringLiteral("scrContents");

// How to put one item back in at its place: a control, a nested layout or a spacer.
struct Placing {
    std::function<void(QWidget*, Qt::Alignment)> widget;
    std::function<void(QLayout*, Qt::Alignment)> layout;
    std::function<void(QLayoutItem*)> item;
};

// Takes every item out of the layout, last first, and returns them in their order.
std::vector<QLayoutItem*> takeAll(QLayout& from) {
    std::vector<QLayoutItem*> items(std::size_t(from.count()));
    for (int i = from.count() - 1; i >= 0; --i)
        items[std::size_t(i)] = from.takeAt(i);
    return items;
}

// Puts the item into its new layout, which makes its controls children of the new layout's
// widget.
void put(QLayoutItem* item, const Placing& placing) {
    if (QLayout* nested = item->layout()) {
        nested->setParent(nullptr);
        placing.layout(nested, item->alignment());
    } else if (QWidget* control = item->widget()) {
        placing.widget(control, item->alignment());
        delete item;
    } else {
        placing.item(item);
    }
}

QLayout* moveGrid(QGridLayout& from, QWidget& contents) {
    auto* to = new QGridLayout(&contents);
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
    const std::vector<QLayoutItem*> items = takeAll(from);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Cell c = cells[i];
        put(items[i], {[&](QWidget* w, Qt::Alignment a) { to->addWidget(w, c.row, c.column, c.rows, c.columns, a); },
                       [&](QLayout* l, Qt::Alignment a) { to->addLayout(l, c.row, c.column, c.rows, c.columns, a); },
                       [&](QLayoutItem* s) { to->addItem(s, c.row, c.column, c.rows, c.columns); }});
    }
    return to;
}

QLayout* moveBox(QBoxLayout& from, QWidget& contents) {
    auto* to = new QBoxLayout(from.direction(), &contents);
    to->setSpacing(from.spacing());
    std::vector<int> stretches(std::size_t(from.count()));
    for (int i = 0; i < from.count(); ++i)
        stretches[std::size_t(i)] = from.stretch(i);
    const std::vector<QLayoutItem*> items = takeAll(from);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int stretch = stretches[i];
        put(items[i], {[&](QWidget* w, Qt::Alignment a) { to->addWidget(w, stretch, a); },
                       [&](QLayout* l, Qt::Alignment) { to->addLayout(l, stretch); },
                       [&](QLayoutItem* s) {
                           to->addItem(s);
                           to->setStretch(to->count() - 1, stretch);
                       }});
    }
    return to;
}

QLayout* moveForm(QFormLayout& from, QWidget& contents) {
    auto* to = new QFormLayout(&contents);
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
    const std::vector<QLayoutItem*> items = takeAll(from);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Cell c = cells[i];
        put(items[i], {[&](QWidget* w, Qt::Alignment) { to->setWidget(c.row, c.role, w); },
                       [&](QLayout* l, Qt::Alignment) { to->setLayout(c.row, c.role, l); },
                       [&](QLayoutItem* s) { to->setItem(c.row, c.role, s); }});
    }
    return to;
}

// The window's own children that its layout holds, at any depth of nested layouts.
void collectChildren(const QLayout& layout, const QWidget& window, std::vector<QWidget*>& children) {
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (const QLayout* nested = item->layout())
            collectChildren(*nested, window, children);
        else if (QWidget* control = item->widget(); control && control->parentWidget() == &window)
            children.push_back(control);
    }
}

// Gives the laid-out children their new parent in the order Tab visits them, which a new
// parent keeps; shown children stay shown.
void adoptInFocusOrder(QWidget& window, const QLayout& layout, QWidget& contents) {
    std::vector<QWidget*> children;
    collectChildren(layout, window, children);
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

    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("contents"));
    adoptInFocusOrder(window, *top, *contents);
    QLayout* moved = grid ? moveGrid(*grid, *contents) : box ? moveBox(*box, *contents) : moveForm(*form, *contents);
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
    return true;
}

}  // namespace ui
