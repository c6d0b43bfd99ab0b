#include "LevelCells.h"

#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGNode>
#include <QtQuick/QSGRectangleNode>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace OrvanelCommon::Ui
{
namespace
{
// A property's setter: stores a changed value, signals it and redraws.
template <typename Value, typename Signal>
void SetAndRedraw(LevelCells* item, Value& member, const Value& value, Signal signal, void (LevelCells::*redraw)())
{
    if (member == value)
        return;
    member = value;
    Q_EMIT(item->*signal)();
    (item->*redraw)();
}

// The position of cell edge k (from the top or the left) on whole pixels.
qreal CellEdge(int k, int count, qreal length)
{
    return count > 0 ? std::round(qreal(k) * length / count) : 0;
}
} // namespace

LevelCells::LevelCells(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

LevelCells::~LevelCells() = default;

void LevelCells::Changed()
{
    m_stale = true;
    if (isVisible())
        update();
}

void LevelCells::setCellCount(int count)
{
    SetAndRedraw(this, m_cellCount, count, &LevelCells::cellCountChanged, &LevelCells::Changed);
}

void LevelCells::setLitCount(int count)
{
    if (count == m_litCount)
        return;
    // Two counts both at or past an end show the same cells.
    const int shownBefore = std::clamp(m_litCount, 0, std::max(0, m_cellCount));
    m_litCount = count;
    Q_EMIT litCountChanged();
    if (std::clamp(count, 0, std::max(0, m_cellCount)) != shownBefore)
        Changed();
}

void LevelCells::setVertical(bool vertical)
{
    SetAndRedraw(this, m_vertical, vertical, &LevelCells::verticalChanged, &LevelCells::Changed);
}

void LevelCells::setMidStart(int start)
{
    SetAndRedraw(this, m_midStart, start, &LevelCells::midStartChanged, &LevelCells::Changed);
}

void LevelCells::setHighStart(int start)
{
    SetAndRedraw(this, m_highStart, start, &LevelCells::highStartChanged, &LevelCells::Changed);
}

void LevelCells::setUnlitColor(const QColor& color)
{
    SetAndRedraw(this, m_unlitColor, color, &LevelCells::unlitColorChanged, &LevelCells::Changed);
}

void LevelCells::setLowColor(const QColor& color)
{
    SetAndRedraw(this, m_lowColor, color, &LevelCells::lowColorChanged, &LevelCells::Changed);
}

void LevelCells::setMidColor(const QColor& color)
{
    SetAndRedraw(this, m_midColor, color, &LevelCells::midColorChanged, &LevelCells::Changed);
}

void LevelCells::setHighColor(const QColor& color)
{
    SetAndRedraw(this, m_highColor, color, &LevelCells::highColorChanged, &LevelCells::Changed);
}

void LevelCells::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        Changed();
}

void LevelCells::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // A change made while hidden asked for no frame: the showing draws it.
    if (change == ItemVisibleHasChanged && value.boolValue && m_stale)
        update();
}

QSGNode* LevelCells::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // Four runs at most, from the low end: low, mid, high, then unlit. The
    // node keeps one rectangle per run, made once; a run without cells
    // gets an empty rectangle.
    constexpr int kRuns = 4;
    QSGNode* node = old;
    if (!node)
    {
        node = new QSGNode;
        for (int i = 0; i < kRuns; ++i)
        {
            QSGRectangleNode* run = window()->createRectangleNode();
            node->appendChildNode(run);
        }
    }
    m_stale = false;
    ++m_drawCount;

    const int count = std::max(0, m_cellCount);
    const int lit = std::clamp(m_litCount, 0, count);
    const int mid = std::clamp(m_midStart, 0, count);
    const int high = std::clamp(std::max(m_highStart, mid), 0, count);
    // Each run as [first, end) in cells from the low end.
    const std::array<std::pair<int, int>, kRuns> runs = {
        {{0, std::min(lit, mid)}, {std::min(lit, mid), std::min(lit, high)}, {std::min(lit, high), lit}, {lit, count}}};
    const std::array<QColor, kRuns> colours = {m_lowColor, m_midColor, m_highColor, m_unlitColor};
    const qreal length = m_vertical ? height() : width();

    QSGNode* child = node->firstChild();
    for (int i = 0; i < kRuns; ++i, child = child->nextSibling())
    {
        auto* run = static_cast<QSGRectangleNode*>(child);
        const auto [first, end] = runs[std::size_t(i)];
        QRectF rect;
        if (end > first)
        {
            if (m_vertical)
            {
                // Cell j from the low end is cell count - 1 - j from the top.
                const qreal top = CellEdge(count - end, count, length);
                const qreal bottom = CellEdge(count - first, count, length);
                rect = QRectF(0, top, width(), bottom - top);
            }
            else
            {
                const qreal left = CellEdge(first, count, length);
                const qreal right = CellEdge(end, count, length);
                rect = QRectF(left, 0, right - left, height());
            }
        }
        run->setRect(rect);
        run->setColor(colours[std::size_t(i)]);
    }
    return node;
}
} // namespace OrvanelCommon::Ui
