#pragma once
// A vertical level bar as the grabbed window shows it: each of its cells
// lit (level at or below the bar's) in the lamp colour of the cell's level,
// unlit in the bar's own unlit colour. Cells are read at their centres,
// from the bars' geometry, so the check does not depend on how a bar is
// laid out.

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace levelbarpixels
{
// The light scheme's lamps.
inline const QString kLampGreen = QStringLiteral("#3ab500");
inline const QString kLampYellow = QStringLiteral("#f4dc00");
inline const QString kLampRed = QStringLiteral("#ff5d5d");

// Every item below `under` that passes `test`.
inline void Collect(QQuickItem* under, const std::function<bool(QQuickItem*)>& test, std::vector<QQuickItem*>& found)
{
    for (QQuickItem* child : under->childItems())
    {
        if (test(child))
            found.push_back(child);
        Collect(child, test, found);
    }
}

// The pixel of the scene point `at`.
inline QColor Pixel(const QImage& image, QPointF at) { return image.pixelColor((at * image.devicePixelRatio()).toPoint()); }

// A pixel row or column wholly inside [from, to), not on its edges; -1 when
// the span holds none.
inline int InnerPixel(qreal from, qreal to)
{
    const int first = static_cast<int>(std::ceil(from)) + 1;
    return first + 1 <= to - 1 ? first : -1;
}

// Checks the cells of `bar` against `image` at the bar's level `level`;
// returns the number of cells checked.
inline int CheckVerticalBar(const QImage& image, QQuickItem* bar, int level)
{
    if (bar == nullptr)
    {
        ADD_FAILURE() << "no level bar";
        return 0;
    }
    const QString unlit = bar->property("backgroundColor").value<QColor>().name();
    std::vector<QQuickItem*> cells;
    Collect(bar, [](QQuickItem* item) { return item->objectName() == QStringLiteral("levelCell"); }, cells);
    int checked = 0;
    for (QQuickItem* cell : cells)
    {
        const QPointF top = cell->mapToScene(QPointF(0, 0));
        const int row = InnerPixel(top.y(), top.y() + cell->height());
        if (row < 0)
            continue;
        const int cellLevel = cell->property("level").toInt();
        const QString expected = cellLevel > level ? unlit
                                 : cellLevel > 6   ? kLampRed
                                 : cellLevel > 0   ? kLampYellow
                                                   : kLampGreen;
        EXPECT_EQ(Pixel(image, QPointF(top.x() + cell->width() / 2, row)).name(), expected)
            << "the cell of " << cellLevel << " dB at level " << level;
        ++checked;
    }
    return checked;
}
} // namespace levelbarpixels
