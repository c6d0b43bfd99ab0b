#pragma once
// The drawing surface of one emulated monochrome panel screen: a buffer of
// opaque pixels the size of the item, addressed in device pixels and shown
// scaled by `screenScale`. Screen regions arrive as pages of eight rows of
// one-bit pixels (the byte of region pixel (dx, dy) is element
// floor(dy / 8) * w + dx, its bit dy mod 8; only the low eight bits of an
// element count, missing elements read as 0) and are decoded in C++
// (ScreenRegionDecoder), because a script loop over every pixel of every
// screen is far slower than the paint.
// The surface takes the regions of its screen straight from the bridge's
// `screenRegionUpdated` (those of `screenId` whose device is `deviceId` or
// empty), so that a region's bytes never pass through script values.
//
// Pixels outside the buffer are dropped, so a region that reaches past an
// edge never wraps into another row. After a clear the next write or paint
// starts on a blank buffer, so a region that arrives before the next paint
// is kept.

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

namespace Vx6xx
{
class ScreenPixelBuffer : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double screenScale READ screenScale WRITE setScreenScale NOTIFY screenScaleChanged)
    Q_PROPERTY(QColor drawColor READ drawColor WRITE setDrawColor NOTIFY drawColorChanged)
    Q_PROPERTY(QColor eraseColor READ eraseColor WRITE setEraseColor NOTIFY eraseColorChanged)
    // True while the item is shown in a window and so can paint; set after
    // the item is complete, so handlers bound at creation see the change.
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    // The front-panel bridge whose regions are drawn; any object with the
    // bridge's `screenRegionUpdated` signal (none: nothing arrives).
    Q_PROPERTY(QObject* bridge READ bridge WRITE setBridge NOTIFY bridgeChanged)
    Q_PROPERTY(QString deviceId READ deviceId WRITE setDeviceId NOTIFY deviceIdChanged)
    Q_PROPERTY(int screenId READ screenId WRITE setScreenId NOTIFY screenIdChanged)

public:
    explicit ScreenPixelBuffer(QQuickItem* parent = nullptr);
    ~ScreenPixelBuffer() override;

    double screenScale() const { return m_screenScale; }
    void setScreenScale(double scale);
    QColor drawColor() const { return m_drawColor; }
    void setDrawColor(const QColor& color);
    QColor eraseColor() const { return m_eraseColor; }
    void setEraseColor(const QColor& color);
    bool available() const { return m_available; }
    QObject* bridge() const { return m_bridge; }
    void setBridge(QObject* bridge);
    QString deviceId() const { return m_deviceId; }
    void setDeviceId(const QString& id);
    int screenId() const { return m_screenId; }
    void setScreenId(int id);

    // One pixel in device coordinates; components are rounded and clamped to
    // 0 to 255. Marks nothing dirty.
    Q_INVOKABLE void setPixel(int x, int y, double r, double g, double b);
    // Decodes one region into the buffer in the draw and erase colours and
    // marks its rectangle dirty.
    Q_INVOKABLE void drawRegion(int x, int y, int w, int h, const QVariantList& data);
    // Blanks the whole screen in the erase colour (a new buffer of the
    // item's size, made by the next write or paint) and repaints it.
    Q_INVOKABLE void clear();
    Q_INVOKABLE void repaintWhole();
    // Marks a rectangle in device coordinates dirty.
    Q_INVOKABLE void repaintRegion(int x, int y, int w, int h);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void screenScaleChanged();
    void drawColorChanged();
    void eraseColorChanged();
    void availableChanged();
    void bridgeChanged();
    void deviceIdChanged();
    void screenIdChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private Q_SLOTS:
    void OnScreenRegionUpdated(QString device_id, int screen_id, int x, int y, int w, int h, QVariantList data);

private:
    // Makes the buffer when there is none (or a clear asked for a new one)
    // and the item has a size; false when there is still none.
    bool EnsureBuffer();
    void UpdateAvailable();

    QImage m_buffer;
    bool m_bufferStale = true;
    double m_screenScale = 1.0;
    QColor m_drawColor;
    QColor m_eraseColor{Qt::black};
    bool m_available = false;
    QPointer<QObject> m_bridge;
    QMetaObject::Connection m_regions;
    QString m_deviceId;
    int m_screenId = 0;
};
} // namespace Vx6xx
