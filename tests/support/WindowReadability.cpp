/*
 * Checks a shown window against the room ui::openingRoom gives it and against what its texts need,
 * reporting each shortfall as a non-fatal expectation that names the widget. The window's outer
 * rectangle, its MDI frame when it sits in one, must lie inside that room. Then every visible
 * child not placed by an item view or a scroll area's viewport must lie inside its parent and be
 * as large as its caption measures. Each tab page is held to the size of the page in front, and
 * each horizontal header's headings to the label room the style gives them.
 */
#include "support/WindowReadability.h"

#include "platform/ui/WindowOpening.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <optional>

namespace test_support {

namespace {

// Inside a list or grid the view lays its cells out; inside a scroll area the user scrolls.
bool laidOutByAView(const QWidget& w) {
    // The walk stops at the window, so an item view in an enclosing window does not count.
    for (const QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

bool scrolled(const QWidget& w) {
    const QWidget* parent = w.parentWidget();
    // Only the direct child of a scroll area's viewport counts: the viewport is matched by
    // pointer, so the scroll area's other children are still checked.
    return parent && qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
           static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent;
}

// What a caption needs to be read whole: a label's or a button's one-line text.
std::optional<QSize> textSize(const QWidget& w) {
    const auto captionSize = [&](QString text) {
        // Mnemonic marks are not drawn, so "&Save" is measured as "Save".
        text.remove(QLatin1Char('&'));
        return QSize(w.fontMetrics().horizontalAdvance(text), w.fontMetrics().height());
    };
    // Empty, word-wrapped or rich-text labels give no size, since their one-line width is not what
    // they need.
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        if (!label->text().isEmpty() && !label->wordWrap() && label->textFormat() != Qt::RichText &&
            !Qt::mightBeRichText(label->text()))
            return captionSize(label->text());
    if (const auto* button = qobject_cast<const QPushButton*>(&w))
        if (!button->text().isEmpty())
            return captionSize(button->text());
    // The size hint covers the indicator and its spacing as well as the text.
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w))
        return w.minimumSizeHint();
    return std::nullopt;
}

// The header draws its headings bold while their columns hold the selected row.
QFontMetrics headingMetrics(const QHeaderView& header) {
    QFont font = header.font();
    // Measuring bold only when sections are highlighted covers the widest form the heading takes.
    font.setBold(header.highlightSections());
    return QFontMetrics(font);
}

}  // namespace

QString nameOf(const QWidget& w) {
    return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
}

void expectReachableAndReadable(QWidget& window) {
    const QRect room = ui::openingRoom(window);
    // For a window inside an MDI area, the sub-window's frame is what must fit.
    const auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    const QRect outer = frame ? frame->geometry() : window.frameGeometry();
    EXPECT_TRUE(room.contains(outer)) << "the window " << outer.x() << "," << outer.y() << " "
                                      << outer.width() << "x" << outer.height() << " is not inside "
                                      << room.width() << "x" << room.height();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Hidden widgets, separate windows, view cells and scrolled content skip both checks
        // below.
        if (!w->isVisible() || w->isWindow() || laidOutByAView(*w) || scrolled(*w))
            continue;
        const QString name = nameOf(*w);
        // Geometry is in the parent's coordinates, so containment in the parent's rect means no
        // edge sticks out.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << name.toStdString() << " reaches outside " << nameOf(*w->parentWidget()).toStdString();
        // The width is compared inside the margins, the height against the whole widget.
        if (const std::optional<QSize> needed = textSize(*w))
            EXPECT_TRUE(w->contentsRect().width() >= needed->width() && w->height() >= needed->height())
                << name.toStdString() << " is " << w->width() << "x" << w->height() << ", its text needs "
                << needed->width() << "x" << needed->height();
    }
    // Each page of a tab control has the room its controls need, the pages not in front too.
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        // The page in front's size stands as the room of every page.
        const QSize room = tabs->currentWidget()->size();
        for (int page = 0; page < tabs->count(); ++page) {
            const QSize needed = tabs->widget(page)->minimumSizeHint();
            EXPECT_TRUE(room.width() >= needed.width() && room.height() >= needed.height())
                << nameOf(*tabs).toStdString() << ": the page \"" << tabs->tabText(page).toStdString() << "\" is "
                << room.width() << "x" << room.height() << ", its controls need " << needed.width() << "x"
                << needed.height();
        }
    }
    for (QHeaderView* header : window.findChildren<QHeaderView*>()) {
        // Vertical headers, hidden headers and headers without a model are skipped.
        if (!header->isVisible() || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        for (int section = 0; section < header->count(); ++section) {
            // A hidden or zero-width section draws no heading to cut.
            if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                continue;
            // The heading as the header draws it, blanks and all, inside the room the style
            // gives its label: a right-aligned heading's blanks push its first letters out.
            QStyleOptionHeader option;
            option.initFrom(header);
            option.section = section;
            // The style takes its margins off this rect to give the label's room.
            option.rect = QRect(0, 0, header->sectionSize(section), header->height());
            option.text = header->model()->headerData(section, Qt::Horizontal).toString();
            const int alignment = header->model()->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
            const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            QString visible = option.text;
            // Blanks on the aligned side stay: a right-aligned "Qty  " is measured with its two
            // trailing blanks, a left-aligned one as "Qty"; with no alignment given both ends are
            // trimmed.
            if (!(alignment & Qt::AlignRight))
                while (!visible.isEmpty() && visible.back().isSpace())
                    visible.chop(1);
            if (!(alignment & Qt::AlignLeft))
                while (!visible.isEmpty() && visible.front().isSpace())
                    visible.remove(0, 1);
            // An all-blank heading draws nothing that could be cut.
            if (visible.isEmpty())
                continue;
            // A non-fatal check, so every cut heading of the window is reported.
            EXPECT_LE(headingMetrics(*header).horizontalAdvance(visible), label.width())
                << nameOf(*header->parentWidget()).toStdString() << ": heading \"" << visible.toStdString()
                << "\" is cut";
        }
    }
}

}  // namespace test_support
