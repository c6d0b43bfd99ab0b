// The four segments of a panel joystick as the tests reach them: the
// segment of a direction code by its objectName, and a point well inside its
// filled outline (not merely its box) for real pointer events.
#pragma once

#include "ItemTree.h"
#include "QuickViewHarness.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

namespace qttest
{
inline QString JoystickSegmentName(int direction)
{
    static const char* const kNames[] = {"joystickUpButton", "joystickRightButton", "joystickDownButton",
                                         "joystickLeftButton"};
    return QString::fromLatin1(kNames[direction]);
}

// The segment of direction `direction` (0x00 up to 0x03 left): the first
// one of the view, or the one of the joystick (or any item) `joystick`.
inline QQuickItem* JoystickSegment(const QuickViewHarness& harness, int direction)
{
    return harness.Find(JoystickSegmentName(direction));
}
inline QQuickItem* JoystickSegmentOf(QQuickItem* joystick, int direction)
{
    return ItemNamed(joystick, JoystickSegmentName(direction));
}

// In scene coordinates, well off the outline's edges: the up and down keys
// are 13 wide and 17 high, the left and right ones the transpose.
inline QPoint InsideSegment(QQuickItem* segment, int direction)
{
    const bool vertical = direction == 0 || direction == 2;
    return segment->mapToScene(vertical ? QPointF(7, 9) : QPointF(9, 7)).toPoint();
}
inline QPoint InsideJoystickSegment(const QuickViewHarness& harness, int direction)
{
    return InsideSegment(JoystickSegment(harness, direction), direction);
}
} // namespace qttest
