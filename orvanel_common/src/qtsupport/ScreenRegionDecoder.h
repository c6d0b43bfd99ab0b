#pragma once
// The decoding of a remote panel's screen region into the pixels of its
// screen surface (ScreenPixelBuffer): a region w by h at (x, y) arrives as
// pages of eight rows of one-bit pixels, the byte of region pixel (dx, dy)
// being element floor(dy / 8) * w + dx and its bit dy mod 8; only the low
// eight bits of an element count (as the script's integer conversion gives
// them: fraction dropped, -128 is 0x80), and a missing element, or one that
// is no finite number, reads as 0. Plain functions of the image and the
// region, with no item behind them, so that a fuzz target calls them
// alone.

#include <QtCore/QRect>
#include <QtCore/QVariantList>
#include <QtGui/QImage>

namespace Vx6xx
{
// Draws the part of the region that lies on `buffer` (an RGB32 image) in
// `lit` and `dark`; pixels outside the buffer are dropped, so a region that
// reaches past an edge never wraps into another row, and a region of any
// size costs at most one screen. An empty or negative size draws nothing.
void DrawScreenRegion(QImage& buffer, int x, int y, int w, int h, const QVariantList& data, QRgb lit, QRgb dark);

// The rectangle of an item `width` by `height` that a region of device
// pixels covers at `scale`, aligned outwards to whole pixels; empty when it
// lies off the item or has no size.
QRect ScreenRegionDirtyRect(int x, int y, int w, int h, double scale, double width, double height);
} // namespace Vx6xx
