#include "qtsupport/ScreenPixelBuffer.h"

#include "qtsupport/ScreenRegionDecoder.h"

#include <QtCore/QMetaObject>
#include <QtCore/QRectF>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <cmath>

namespace Vx6xx
{
namespace
{
int Component(double value)
{
    if (!(value > 0.0))
        return 0;
    return std::min(255, static_cast<int>(std::lround(std::min(value, 255.0))));
}
} // namespace

ScreenPixelBuffer::ScreenPixelBuffer(QQuickItem* parent)
    : QQuickPaintedItem(parent),
      m_drawColor(QStringLiteral("lightgray"))
{
    // Device pixels stay sharp squares at every scale.
    setSmooth(false);
    setAntialiasing(false);
}

ScreenPixelBuffer::~ScreenPixelBuffer() = default;

void ScreenPixelBuffer::setScreenScale(double scale)
{
    if (qFuzzyCompare(m_screenScale, scale))
        return;
    m_screenScale = scale;
    Q_EMIT screenScaleChanged();
    repaintWhole();
}

void ScreenPixelBuffer::setDrawColor(const QColor& color)
{
    if (m_drawColor == color)
        return;
    m_drawColor = color;
    Q_EMIT drawColorChanged();
}

void ScreenPixelBuffer::setEraseColor(const QColor& color)
{
    if (m_eraseColor == color)
        return;
    m_eraseColor = color;
    Q_EMIT eraseColorChanged();
}

void ScreenPixelBuffer::setBridge(QObject* bridge)
{
    if (m_bridge == bridge)
        return;
    QObject::disconnect(m_regions);
    m_bridge = bridge;
    if (bridge)
    {
        const QMetaObject* const meta = bridge->metaObject();
        const int signal = meta->indexOfSignal("screenRegionUpdated(QString,int,int,int,int,int,QVariantList)");
        const int slot = staticMetaObject.indexOfSlot("OnScreenRegionUpdated(QString,int,int,int,int,int,QVariantList)");
        if (signal >= 0 && slot >= 0)
            m_regions = QObject::connect(bridge, meta->method(signal), this, staticMetaObject.method(slot));
    }
    Q_EMIT bridgeChanged();
}

void ScreenPixelBuffer::setDeviceId(const QString& id)
{
    if (m_deviceId == id)
        return;
    m_deviceId = id;
    Q_EMIT deviceIdChanged();
}

void ScreenPixelBuffer::setScreenId(int id)
{
    if (m_screenId == id)
        return;
    m_screenId = id;
    Q_EMIT screenIdChanged();
}

void ScreenPixelBuffer::OnScreenRegionUpdated(QString device_id, int screen_id, int x, int y, int w, int h,
                                              QVariantList data)
{
    // An empty device id addresses that screen of every panel.
    if (screen_id != m_screenId || (!device_id.isEmpty() && device_id != m_deviceId))
        return;
    drawRegion(x, y, w, h, data);
}

bool ScreenPixelBuffer::EnsureBuffer()
{
    if (!m_bufferStale && !m_buffer.isNull())
        return true;
    const int w = static_cast<int>(std::ceil(width()));
    const int h = static_cast<int>(std::ceil(height()));
    if (w <= 0 || h <= 0)
        return false;
    m_buffer = QImage(w, h, QImage::Format_RGB32);
    m_buffer.fill(m_eraseColor.rgb());
    m_bufferStale = false;
    return true;
}

void ScreenPixelBuffer::setPixel(int x, int y, double r, double g, double b)
{
    if (!EnsureBuffer())
        return;
    if (x < 0 || y < 0 || x >= m_buffer.width() || y >= m_buffer.height())
        return;
    auto* const line = reinterpret_cast<QRgb*>(m_buffer.scanLine(y));
    line[x] = qRgb(Component(r), Component(g), Component(b));
}

void ScreenPixelBuffer::drawRegion(int x, int y, int w, int h, const QVariantList& data)
{
    if (w <= 0 || h <= 0)
        return;
    if (EnsureBuffer())
        DrawScreenRegion(m_buffer, x, y, w, h, data, m_drawColor.rgb(), m_eraseColor.rgb());
    repaintRegion(x, y, w, h);
}

void ScreenPixelBuffer::clear()
{
    // The new buffer is made by whatever comes next, a write or the paint,
    // at the item's size then (a layout may still size the item after it is
    // complete); a write before the paint goes into the new buffer and is
    // kept.
    m_bufferStale = true;
    repaintWhole();
}

void ScreenPixelBuffer::repaintWhole()
{
    // The whole rectangle, never the default argument: a null rectangle
    // after a partial one would leave only the partial one dirty.
    update(QRect(0, 0, int(std::ceil(width())), int(std::ceil(height()))));
}

void ScreenPixelBuffer::repaintRegion(int x, int y, int w, int h)
{
    const QRect dirty = ScreenRegionDirtyRect(x, y, w, h, m_screenScale, width(), height());
    if (!dirty.isEmpty())
        update(dirty);
}

void ScreenPixelBuffer::paint(QPainter* painter)
{
    if (!EnsureBuffer())
        return;
    painter->drawImage(QRectF(0, 0, m_buffer.width() * m_screenScale, m_buffer.height() * m_screenScale), m_buffer);
}

void ScreenPixelBuffer::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    UpdateAvailable();
}

void ScreenPixelBuffer::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange && isComponentComplete())
        UpdateAvailable();
}

void ScreenPixelBuffer::UpdateAvailable()
{
    // Queued: the owner's handlers of the change are connected by then, and
    // a window left and re-entered at once counts as no change.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const bool now = window() != nullptr;
            if (now == m_available)
                return;
            m_available = now;
            Q_EMIT availableChanged();
        },
        Qt::QueuedConnection);
}
} // namespace Vx6xx
