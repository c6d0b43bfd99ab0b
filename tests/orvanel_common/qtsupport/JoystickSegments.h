// The four segments of a panel joystick as the tests reach them: the
// segment of a direction code by its objectName, and a point well inside its
// filled outline (not merely its box) for real pointer events.
#pragma once

#include "QuickViewHarness.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

namespace qttest
{
// The segment of direction `direction` (0x00 up to 0x03 left).
inline QQuickItem* JoystickSegment(const QuickViewHarness& harness, int direction)
{
    static const char* const kNames[] = {"joystickUpButton", "joystickRightButton", "joystickDownButton",
                                         "joystickLeftButton"};
    return harness.Find(QString::fromLatin1(kNames[direction]));
}

// In scene coordinates, well off the outline's edges: the up and down keys
// are 13 wide and 17 high, the left and right ones the transpose.
inline QPoint InsideJoystickSegment(const QuickViewHarness& harness, int direction)
{
    const bool vertical = direction == 0 || direction == 2;
    return JoystickSegment(harness, direction)->mapToScene(vertical ? QPointF(7, 9) : QPointF(9, 7)).toPoint();
}
} // namespace qttest
