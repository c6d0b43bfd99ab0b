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
// indexes the primary one): a geometry that overlaps a screen's available
// area keeps its place; one that overlaps none is moved onto the primary
// screen, centred on each axis along which it lies off that screen. Its
// size is then cut to the available size of the screen it lies on most.
// No screens: `window` as it is.
QRect PlaceWithinDesktop(const QRect& window, const std::vector<WindowScreenArea>& screens, std::size_t primary);

// The window geometry for `stored` (screen pixels): converted at `scale`
// around the origin of the screen it lies on most (the primary one when it
// lies on none), then placed within the desktop. An empty `stored` (no
// width or height: nothing stored) gives a null rectangle.
QRect FromScreenPixels(const QRect& stored, double scale, const std::vector<WindowScreenArea>& screens,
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
    Q_INVOKABLE QRect fromScreenPixels(const QRect& stored) const;
    // PlaceWithinDesktop over the running screens.
    Q_INVOKABLE QRect withinDesktop(const QRect& window) const;

private:
    double m_scale;
};
} // namespace OrvAdmin::Ui
