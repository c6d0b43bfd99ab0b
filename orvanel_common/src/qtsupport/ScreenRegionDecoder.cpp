#include "qtsupport/ScreenRegionDecoder.h"

#include <QtCore/QRectF>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Vx6xx
{
namespace
{
int ElementByte(const QVariant& element)
{
    // The bridges deliver ints: read without a conversion.
    if (element.typeId() == QMetaType::Int)
        return *static_cast<const int*>(element.constData()) & 0xFF;
    bool ok = false;
    const double value = element.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    return static_cast<int>(std::fmod(std::trunc(value), 256.0)) & 0xFF;
}
} // namespace

void DrawScreenRegion(QImage& buffer, int x, int y, int w, int h, const QVariantList& data, QRgb lit, QRgb dark)
{
    if (w <= 0 || h <= 0 || buffer.isNull())
        return;
    const qint64 left = std::max<qint64>(0, -qint64(x));
    const qint64 right = std::min<qint64>(w, qint64(buffer.width()) - x);
    const qint64 top = std::max<qint64>(0, -qint64(y));
    const qint64 bottom = std::min<qint64>(h, qint64(buffer.height()) - y);
    // Each byte serves eight rows: converted once.
    std::vector<quint8> bytes(static_cast<std::size_t>(data.size()));
    for (qsizetype i = 0; i < data.size(); ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<quint8>(ElementByte(data[i]));
    const qint64 size = qint64(bytes.size());
    for (qint64 dy = top; dy < bottom; ++dy)
    {
        auto* const line = reinterpret_cast<QRgb*>(buffer.scanLine(int(y + dy)));
        const qint64 page = (dy / 8) * w;
        const int bit = int(dy % 8);
        for (qint64 dx = left; dx < right; ++dx)
        {
            const qint64 index = page + dx;
            const bool on = index < size && ((bytes[static_cast<std::size_t>(index)] >> bit) & 1);
            line[x + dx] = on ? lit : dark;
        }
    }
}

QRect ScreenRegionDirtyRect(int x, int y, int w, int h, double scale, double width, double height)
{
    if (w <= 0 || h <= 0)
        return {};
    const QRectF dirty = QRectF(x * scale, y * scale, w * scale, h * scale).intersected(QRectF(0, 0, width, height));
    return dirty.isEmpty() ? QRect() : dirty.toAlignedRect();
}
} // namespace Vx6xx
