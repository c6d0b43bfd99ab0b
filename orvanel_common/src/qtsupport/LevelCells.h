#pragma once
// The one-dB cells of one band of a level bar, drawn by the item itself: a
// row (or column) of `cellCount` equal cells, the `litCount` cells at the
// band's low end lit in the colour of their zone (low, mid from `midStart`,
// high from `highStart`, cell indexes counted from the low end) and the rest
// unlit. The low end is the bottom of a vertical band and the left of a
// horizontal one.
//
// Cell edges lie on whole pixels (edge k at round(k * length / cellCount),
// counted from the top of a vertical band and from the left of a horizontal
// one), so the cells touch and fill the band. The item draws one rectangle
// per run of one colour, at most four, and a level that lights the same
// number of cells changes nothing: a bar bound to a level that moves 25
// times a second draws only when its lit part grows or shrinks. While the
// item is not visible it draws nothing and asks for no frame; it catches up
// when shown.
//
// A bar of separate rectangles per cell, each with its colour bound to the
// level, made every level frame re-evaluate up to 92 bindings per bar and
// the window render a frame for every changed colour.

#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace OrvanelCommon::Ui
{
class LevelCells : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int cellCount READ cellCount WRITE setCellCount NOTIFY cellCountChanged)
    // Held within 0..cellCount when drawn.
    Q_PROPERTY(int litCount READ litCount WRITE setLitCount NOTIFY litCountChanged)
    Q_PROPERTY(bool vertical READ vertical WRITE setVertical NOTIFY verticalChanged)
    // The first cell, from the low end, of the mid and the high zone; a zone
    // that starts at or past `cellCount` has no cells.
    Q_PROPERTY(int midStart READ midStart WRITE setMidStart NOTIFY midStartChanged)
    Q_PROPERTY(int highStart READ highStart WRITE setHighStart NOTIFY highStartChanged)
    Q_PROPERTY(QColor unlitColor READ unlitColor WRITE setUnlitColor NOTIFY unlitColorChanged)
    Q_PROPERTY(QColor lowColor READ lowColor WRITE setLowColor NOTIFY lowColorChanged)
    Q_PROPERTY(QColor midColor READ midColor WRITE setMidColor NOTIFY midColorChanged)
    Q_PROPERTY(QColor highColor READ highColor WRITE setHighColor NOTIFY highColorChanged)

public:
    explicit LevelCells(QQuickItem* parent = nullptr);
    ~LevelCells() override;

    int cellCount() const { return m_cellCount; }
    void setCellCount(int count);
    int litCount() const { return m_litCount; }
    void setLitCount(int count);
    bool vertical() const { return m_vertical; }
    void setVertical(bool vertical);
    int midStart() const { return m_midStart; }
    void setMidStart(int start);
    int highStart() const { return m_highStart; }
    void setHighStart(int start);
    QColor unlitColor() const { return m_unlitColor; }
    void setUnlitColor(const QColor& color);
    QColor lowColor() const { return m_lowColor; }
    void setLowColor(const QColor& color);
    QColor midColor() const { return m_midColor; }
    void setMidColor(const QColor& color);
    QColor highColor() const { return m_highColor; }
    void setHighColor(const QColor& color);

    // How many times the item has built its drawing: the count of its
    // visible changes, for the tests that check a level frame without one.
    Q_INVOKABLE int drawCount() const { return m_drawCount; }

Q_SIGNALS:
    void cellCountChanged();
    void litCountChanged();
    void verticalChanged();
    void midStartChanged();
    void highStartChanged();
    void unlitColorChanged();
    void lowColorChanged();
    void midColorChanged();
    void highColorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // Asks for a frame when the drawing changed and the item is shown;
    // otherwise remembers that the next showing must draw.
    void Changed();

    int m_cellCount = 0;
    int m_litCount = 0;
    bool m_vertical = true;
    int m_midStart = 0;
    int m_highStart = 0;
    QColor m_unlitColor;
    QColor m_lowColor;
    QColor m_midColor;
    QColor m_highColor;
    bool m_stale = true;
    int m_drawCount = 0;
};
} // namespace OrvanelCommon::Ui
