/*
 * Builds one legend entry: a fixed 14-pixel square whose style sheet paints the colour with a grey
 * border, followed by a label with the text, both inside a margin-free container.
 */
#include "shell/register/RegisterLegend.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace shell {

QWidget* legendEntry(QWidget* parent, const QColor& colour, const QString& text) {
    auto* entry = new QWidget(parent);
    auto* layout = new QHBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* marker = new QLabel(entry);
    marker->setFixedSize(14, 14);
    marker->setAutoFillBackground(true);
    marker->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour.name()));
    layout->addWidget(marker);
    layout->addWidget(new QLabel(text, entry));
    return entry;
}

}  // namespace shell
