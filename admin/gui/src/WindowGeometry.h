#pragma once
// The QML singleton `WindowGeometry`: the main window's stored geometry in
// the screens' own device-independent pixels, which the interface scale
// ("appScale", applied as QT_SCALE_FACTOR) does not change. The window's
// coordinates are those pixels divided by the scale around the origin of the
// window's screen; a geometry stored at one scale therefore opens at the
// same place and size on the screen at another.
//
// The conversions and the placement within the desktop are plain functions
// of the screens' areas, so that they can be checked for any scale and
// screen layout; the singleton applies them to the running screens.

#include <cstddef>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QRectF>
// Complete for the meta-object code of the invokable that takes a window.
#include <QtGui/QWindow>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
// One screen in the window's coordinates: its whole area and the part
// that windows may take (without panels and docks).
struct WindowScreenArea
{
    QRect geometry;
    QRect available;
};

// The interface scale the toolkit applies over the screens' own, read from
// the value of QT_SCALE_FACTOR as the toolkit reads it: a positive number,
// else 1.
double InterfaceScaleOf(const QByteArray& value);

// `window` (window coordinates at `scale`, on the screen whose top-left is
// `origin`) in the screens' pixels, rounded to whole pixels.
QRect ToScreenPixels(const QRect& window, double scale, const QPoint& origin);

// `window` kept on the desktop of `screens` (window coordinates; `primary`
// indexes the primary one): its size is cut to the available size of the
// screen whose available area it overlaps most (the primary one when it
// overlaps none); a geometry that then overlaps that screen's area keeps its
// place, one that does not is moved onto it, centred on each axis along
// which it lies off. A damaged geometry is first held to a sane range, a
// size of at least one pixel. No screens: `window` within that range.
QRect PlaceWithinDesktop(const QRectF& window, const std::vector<WindowScreenArea>& screens, std::size_t primary);

// `window` placed as PlaceWithinDesktop places it, then moved as little as
// needed to lie wholly on that screen's available area: no part of it
// beyond the screen's edges, where nothing could reach it.
QRect PlaceOnOneScreen(const QRectF& window, const std::vector<WindowScreenArea>& screens, std::size_t primary);

// The window geometry for `stored` (screen pixels, as a settings file
// holds them: any int): held to a sane range, converted at `scale` around
// the origin of the screen it lies on most (the primary one when it lies on
// none), then placed within the desktop. An empty `stored` (no width or
// height: nothing stored) gives a null rectangle.
QRect FromScreenPixels(const QRectF& stored, double scale, const std::vector<WindowScreenArea>& screens,
                       std::size_t primary);

class WindowGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The interface scale in effect for this run.
    Q_PROPERTY(double interfaceScale READ interfaceScale CONSTANT)

public:
    explicit WindowGeometry(QObject* parent = nullptr);

    double interfaceScale() const { return m_scale; }

    // The window's geometry (without its frame) in screen pixels.
    Q_INVOKABLE QRect toScreenPixels(QWindow* window) const;
    // FromScreenPixels over the running screens.
    Q_INVOKABLE QRect fromScreenPixels(const QRectF& stored) const;
    // PlaceWithinDesktop over the running screens.
    Q_INVOKABLE QRect withinDesktop(const QRectF& window) const;
    // PlaceOnOneScreen over the running screens.
    Q_INVOKABLE QRect onOneScreen(const QRectF& window) const;

private:
    double m_scale;
};
} // namespace OrvAdmin::Ui
