#pragma once
// The cells a `LevelCells` item draws, read back from a grabbed window: the
// item draws its cells itself, so a test finds each cell's place from the
// item's geometry (edge k at round(k * length / cellCount), from the top of a
// vertical band or the left of a horizontal one) and reads its colour from
// the pixels there.

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace levelcellspixels
{
// The `LevelCells` items below `under`, in the order of the visual tree.
inline std::vector<QQuickItem*> CellItems(QQuickItem* under)
{
    std::vector<QQuickItem*> found;
    for (QQuickItem* child : under->childItems())
    {
        if (child->inherits("OrvanelCommon::Ui::LevelCells"))
            found.push_back(child);
        for (QQuickItem* below : CellItems(child))
            found.push_back(below);
    }
    return found;
}

inline int CellCount(QQuickItem* cells)
{
    return cells->property("cellCount").toInt();
}

// Cell k's pixels along the item's length, [first, end) from its top or left.
inline std::pair<int, int> CellSpan(QQuickItem* cells, int k)
{
    const int count = CellCount(cells);
    const bool vertical = cells->property("vertical").toBool();
    const qreal length = vertical ? cells->height() : cells->width();
    const auto edge = [&](int i) { return count > 0 ? int(std::round(qreal(i) * length / count)) : 0; };
    return {edge(k), edge(k + 1)};
}

// How a cell is read across its length.
enum class Sample
{
    // Its middle pixel: every cell of a whole pixel or more.
    Middle,
    // One pixel inside its first edge: only cells of three pixels or more,
    // clear of tick lines drawn on the cells' edges.
    Inner,
};

// The colour of each cell of `cells`, from the top of a vertical band or the
// left of a horizontal one, in the window's grabbed `image`, read in the
// middle across the band; an invalid colour for a cell the sample skips.
inline std::vector<QColor> CellColours(const QImage& image, QQuickItem* cells, Sample sample = Sample::Middle)
{
    const bool vertical = cells->property("vertical").toBool();
    const qreal ratio = image.devicePixelRatio();
    std::vector<QColor> colours;
    for (int k = 0; k < CellCount(cells); ++k)
    {
        const auto [first, end] = CellSpan(cells, k);
        int along = -1;
        if (sample == Sample::Middle && end > first)
            along = (first + end - 1) / 2;
        if (sample == Sample::Inner && end - first >= 3)
            along = first + 1;
        if (along < 0)
        {
            colours.emplace_back();
            continue;
        }
        const qreal across = std::floor((vertical ? cells->width() : cells->height()) / 2);
        const QPointF at = cells->mapToScene(vertical ? QPointF(across, along) : QPointF(along, across));
        colours.push_back(image.pixelColor(int(std::floor(at.x() * ratio)), int(std::floor(at.y() * ratio))));
    }
    return colours;
}

// The cells' colours as runs of names from the top or left: "gray:12
// yellow:6"; `name` names a colour.
template <typename Namer> std::string CellRuns(const QImage& image, QQuickItem* cells, const Namer& name)
{
    std::string runs;
    std::string last;
    int count = 0;
    const auto flush = [&]
    {
        if (count > 0)
            runs += (runs.empty() ? "" : " ") + last + ":" + std::to_string(count);
    };
    for (const QColor& colour : CellColours(image, cells))
    {
        const std::string shown = colour.isValid() ? name(colour) : std::string("none");
        if (shown != last)
        {
            flush();
            last = shown;
            count = 0;
        }
        ++count;
    }
    flush();
    return runs;
}
} // namespace levelcellspixels
