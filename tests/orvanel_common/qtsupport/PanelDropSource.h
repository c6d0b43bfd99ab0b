// A drop onto a panel as the user makes one: a small drag source carrying
// the objects of a QML expression, put beside the panel and dragged with
// the real left mouse button onto the middle of an item, released there.
#pragma once

#include "QuickViewHarness.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qttest
{
// `objects` is a QML list expression of the root context (such as
// "[testDevice]"); the source goes under `parent`, at (20, 500) of it.
inline void DragObjectsOnto(QuickViewHarness& harness, QQuickItem* parent, QQuickItem* to, const QString& objects)
{
    QQmlComponent component(&harness.Engine());
    component.setData(QStringLiteral("import QtQuick\n"
                                     "Rectangle {\n"
                                     "    id: source\n"
                                     "    x: 20; y: 500; width: 20; height: 20\n"
                                     "    property var draggedObjects: %1\n"
                                     "    Drag.active: sourceArea.drag.active\n"
                                     "    Drag.hotSpot.x: 10\n"
                                     "    Drag.hotSpot.y: 10\n"
                                     "    MouseArea {\n"
                                     "        id: sourceArea\n"
                                     "        anchors.fill: parent\n"
                                     "        drag.target: source\n"
                                     "        drag.threshold: 0\n"
                                     "        onReleased: source.Drag.drop()\n"
                                     "    }\n"
                                     "}\n")
                          .arg(objects)
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/panel_drop_source/DragSource.qml")));
    auto* const source = qobject_cast<QQuickItem*>(component.create());
    ASSERT_NE(source, nullptr) << component.errorString().toStdString();
    source->setParent(parent);
    source->setParentItem(parent);
    harness.Settle();
    const QPoint start = source->mapToScene(QPointF(source->width() / 2, source->height() / 2)).toPoint();
    const QPoint end = to->mapToScene(QPointF(to->width() / 2, to->height() / 2)).toPoint();
    QQuickView* const view = &harness.View();
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QTest::mouseMove(view, start + QPoint(1, 1));
    for (int step = 1; step <= 8; ++step)
    {
        QTest::mouseMove(view, start + QPoint(1, 1) + (end - start) * step / 8);
        harness.Settle();
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, end + QPoint(1, 1));
    harness.Settle();
}
} // namespace qttest
