#include "WindowWays.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowOpening.h"
#include "support/WindowDriving.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <optional>

namespace {

using namespace window_ways;

// Inside a list or grid the view lays its cells out; inside a scroll area the user scrolls.
bool laidOutByAView(const QWidget& w) {
    for (const QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

bool scrolled(const QWidget& w) {
    const QWidget* parent = w.parentWidget();
    return parent && qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
           static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent;
}

// What a caption needs to be read whole: a label's or a button's one-line text.
std::optional<QSize> textSize(const QWidget& w) {
    const auto captionSize = [&](QString text) {
        text.remove(QLatin1Char('&'));
        return QSize(w.fontMetrics().horizontalAdvance(text), w.fontMetrics().height());
    };
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        if (!label->text().isEmpty() && !label->wordWrap() && label->textFormat() != Qt::RichText &&
            !Qt::mightBeRichText(label->text()))
            return captionSize(label->text());
    if (const auto* button = qobject_cast<const QPushButton*>(&w))
        if (!button->text().isEmpty())
            return captionSize(button->text());
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w))
        return w.minimumSizeHint();
    return std::nullopt;
}

// The window lies inside its room, every control it shows lies inside its own frame and is as
// large as its text needs, and no column heading of a list is cut.
void expectReachableAndReadable(QWidget& window) {
    const QRect room = ui::openingRoom(window);
    const auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    const QRect outer = frame ? frame->geometry() : window.frameGeometry();
    EXPECT_TRUE(room.contains(outer)) << "the window " << outer.x() << "," << outer.y() << " "
                                      << outer.width() << "x" << outer.height() << " is not inside "
                                      << room.width() << "x" << room.height();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || laidOutByAView(*w) || scrolled(*w))
            continue;
        const QString name = nameOf(*w);
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << name.toStdString() << " reaches outside " << nameOf(*w->parentWidget()).toStdString();
        if (const std::optional<QSize> needed = textSize(*w))
            EXPECT_TRUE(w->contentsRect().width() >= needed->width() && w->height() >= needed->height())
                << name.toStdString() << " is " << w->width() << "x" << w->height() << ", its text needs "
                << needed->width() << "x" << needed->height();
    }
    // Each page of a tab control has the room its controls need, the pages not in front too.
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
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
        if (!header->isVisible() || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                continue;
            const QString text = header->model()->headerData(section, Qt::Horizontal).toString().trimmed();
            const int needed = header->fontMetrics().horizontalAdvance(text) +
                               2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            EXPECT_GE(header->sectionSize(section), needed)
                << nameOf(*header->parentWidget()).toStdString() << ": heading \"" << text.toStdString() << "\" is cut";
        }
    }
}

class WindowSizesTest : public SampleHospitalWindowTest {};

TEST_P(WindowSizesTest, OpensInsideTheWorkspaceWithEveryControlWholeAndInside) {
    const Way& way = GetParam();
    app::frmInvMain& main = session_->main();
    ASSERT_EQ(main.screen()->geometry().size(), QSize(1366, 768));
    ASSERT_EQ(main.frameGeometry().size(), main.screen()->availableGeometry().size());

    ui::MessageScript messages;
    const bool reached = reach(main, way, [&](QWidget& window) {
        expectReachableAndReadable(window);
        QWidget& picture = window.isWindow() ? window : static_cast<QWidget&>(main);
        test_support::keepPicture(picture, QStringLiteral("opening_") + QLatin1String(way.window));
        // The pages behind the first, to look at.
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
            for (int page = 1; page < tabs->count(); ++page)
                if (tabs->isVisible() && tabs->isTabEnabled(page)) {
                    tabs->setCurrentIndex(page);
                    QApplication::processEvents();
                    test_support::keepPicture(picture, QStringLiteral("opening_%1_%2_%3")
                                                           .arg(QLatin1String(way.window), tabs->objectName())
                                                           .arg(page));
                }
    });
    EXPECT_TRUE(reached) << way.window << " was not reached; messages: "
                         << messages.texts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowSizesTest, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.window); });

}  // namespace
