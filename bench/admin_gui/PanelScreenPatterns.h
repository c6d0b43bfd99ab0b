// What the emulated panel benchmarks share: whole-screen patterns of a
// 128 x 64 panel screen as the server's bytes, as the region lists the
// program's bridge makes of them and as finished images, a painted item
// that draws a ready-made image (the references' stand-in for a screen),
// and the lookup of a panel's screens.
#pragma once

#include "qtsupport/ScreenPixelBuffer.h"

#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickPaintedItem>

#include <array>
#include <cstdint>
#include <vector>

namespace benchsupport
{
constexpr int kPanelScreenWidth = 128;
constexpr int kPanelScreenHeight = 64;
// One region of a whole screen: eight pages of eight rows.
constexpr int kPanelRegionBytes = kPanelScreenWidth * kPanelScreenHeight / 8;

// A painted item that draws the image it is given, scaled to its size: what
// a screen would cost if its contents came ready-made.
class ReadyImageItem : public QQuickPaintedItem
{
public:
    explicit ReadyImageItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}
    void SetImage(const QImage& image)
    {
        m_image = image;
        update();
    }
    void paint(QPainter* painter) override { painter->drawImage(boundingRect(), m_image); }

private:
    QImage m_image;
};

// Every screen surface below `root`, in tree order.
inline void CollectPanelScreens(QQuickItem* root, std::vector<Vx6xx::ScreenPixelBuffer*>& found)
{
    for (QQuickItem* child : root->childItems())
    {
        if (auto* screen = qobject_cast<Vx6xx::ScreenPixelBuffer*>(child))
            found.push_back(screen);
        CollectPanelScreens(child, found);
    }
}

// The two patterns' bytes: diagonal stripes, and their inverse.
inline std::array<std::vector<std::uint8_t>, 2> PanelPatternBytes()
{
    std::array<std::vector<std::uint8_t>, 2> bytes;
    for (int i = 0; i < kPanelRegionBytes; ++i)
    {
        const auto value = static_cast<std::uint8_t>((0x0F << (i % 8)) | (0x0F >> (8 - i % 8)));
        bytes[0].push_back(value);
        bytes[1].push_back(static_cast<std::uint8_t>(~value));
    }
    return bytes;
}

// The finished image of a pattern, in the screen's colours.
inline QImage PanelPatternImage(const std::vector<std::uint8_t>& bytes, const QColor& draw, const QColor& erase)
{
    QImage image(kPanelScreenWidth, kPanelScreenHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPanelScreenHeight; ++y)
        for (int x = 0; x < kPanelScreenWidth; ++x)
        {
            const bool lit = (bytes[static_cast<std::size_t>((y / 8) * kPanelScreenWidth + x)] >> (y % 8)) & 1;
            image.setPixel(x, y, (lit ? draw : erase).rgb());
        }
    return image;
}

// The region's list as the program's bridge makes it from the server's
// bytes: each byte a signed number.
inline QVariantList PanelRegionList(const std::vector<std::uint8_t>& bytes)
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::uint8_t byte : bytes)
        list.append(static_cast<int>(static_cast<std::int8_t>(byte)));
    return list;
}

// Whether the top left pixel of `screen` in the window's picture shows the
// first byte of `bytes`.
inline bool PanelScreenShows(const QImage& shot, const Vx6xx::ScreenPixelBuffer& screen,
                             const std::vector<std::uint8_t>& bytes)
{
    const QPointF corner = screen.mapToScene(QPointF(0, 0));
    const bool lit = (bytes[0] & 1) != 0;
    return QColor(shot.pixel(corner.toPoint())) == (lit ? screen.drawColor() : screen.eraseColor());
}
} // namespace benchsupport
