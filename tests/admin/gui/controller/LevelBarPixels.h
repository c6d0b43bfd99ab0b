#pragma once
// A vertical level bar as the grabbed window shows it: each of its cells
// lit (level at or below the bar's) in the lamp colour of the cell's level,
// unlit in the bar's own unlit colour. Cells are read inside their edges,
// from the geometry of the items that draw them, so the check does not
// depend on how a bar is laid out.

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>

#include "LevelCellsPixels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace levelbarpixels
{
// The light scheme's lamps.
inline const QString kLampGreen = QStringLiteral("#3ab500");
inline const QString kLampYellow = QStringLiteral("#f4dc00");
inline const QString kLampRed = QStringLiteral("#ff5d5d");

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
    int checked = 0;
    // Each band draws its cells in one item; cell k from the top stands for
    // the band's start level - k. Cells too thin to read clear of the tick
    // lines are left out.
    for (QQuickItem* cells : levelcellspixels::CellItems(bar))
    {
        const int startLevel = cells->parentItem()->property("startLevel").toInt();
        const std::vector<QColor> shown = levelcellspixels::CellColours(image, cells, levelcellspixels::Sample::Inner);
        for (std::size_t k = 0; k < shown.size(); ++k)
        {
            if (!shown[k].isValid())
                continue;
            const int cellLevel = startLevel - int(k);
            const QString expected = cellLevel > level ? unlit
                                     : cellLevel > 6   ? kLampRed
                                     : cellLevel > 0   ? kLampYellow
                                                       : kLampGreen;
            EXPECT_EQ(shown[k].name(), expected) << "the cell of " << cellLevel << " dB at level " << level;
            ++checked;
        }
    }
    return checked;
}
} // namespace levelbarpixels
