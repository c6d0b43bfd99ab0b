// A host for the tests of whole emulated panels: one panel of a named model
// shown in a view wide enough for the widest one, over a recording bridge
// and a device of id "dev-a", with every signal of the bridge and of the
// panel recorded in order; the panel's joysticks, screens, menu block and
// keys found by name, and worked with the real mouse.
#pragma once

#include "ItemTree.h"
#include "JoystickSegments.h"
#include "QuickViewHarness.h"
#include "RecordingVx6xxBridge.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qttest
{
class PanelAreaHost
{
public:
    // The device id every panel of the host works for.
    static constexpr const char* kDeviceId = "dev-a";

    PanelAreaHost() : harness("Fusion")
    {
        device.setDeviceId(QString::fromLatin1(kDeviceId));
        harness.SetContextProperty(QStringLiteral("testBridge"), &bridge);
        harness.SetContextProperty(QStringLiteral("testDevice"), &device);
    }

    // Shows `OrvCommonUi.<component>` (objectName "panel") at the view's top
    // left with its device and bridge; `members` are further QML members of
    // the panel. Returns the panel, null (and a failure) when it does not
    // load. The recorders start with the panel, so they hold its readiness
    // reports' consequences too.
    QQuickItem* Show(const char* component, const QString& members = QString())
    {
        harness.View().resize(1700, 700);
        QQuickItem* const root = harness.Load(QStringLiteral("import QtQuick\n"
                                                             "import orvanel_common.gui as OrvCommonUi\n"
                                                             "Item {\n"
                                                             "    width: 1700\n"
                                                             "    height: 700\n"
                                                             "    OrvCommonUi.%1 {\n"
                                                             "        objectName: \"panel\"\n"
                                                             "        deviceObj: testDevice\n"
                                                             "        bridgeObj: testBridge\n"
                                                             "        %2\n"
                                                             "    }\n"
                                                             "}\n")
                                                  .arg(QLatin1String(component), members));
        if (root == nullptr)
            return nullptr;
        panel = harness.Find(QStringLiteral("panel"));
        bridgeSignals = std::make_unique<recordingbridge::SignalRecorder>(&bridge);
        panelSignals = std::make_unique<recordingbridge::SignalRecorder>(panel);
        // Real geometry before the first pointer event.
        (void)harness.Grab();
        return panel;
    }

    // Forgets what was recorded so far.
    void ClearRecorded()
    {
        bridgeSignals->recorded.clear();
        panelSignals->recorded.clear();
        bridge.monitorRequests.clear();
    }

    // The named item below the panel; null when there is none.
    QQuickItem* Named(const QString& name) const { return ItemNamed(panel, name); }
    // The screen joystick of that device-wide id, the canvas of a screen.
    QQuickItem* Joystick(int id) const { return Named(QStringLiteral("joystick%1").arg(id)); }
    QQuickItem* Screen(int id) const { return Named(QStringLiteral("screenCanvas%1").arg(id)); }
    // The channel slot of that number over screen `screen`.
    QQuickItem* Slot(int screen, int number) const
    {
        return ItemNamed(Screen(screen), QStringLiteral("screenSlot%1").arg(number));
    }

    // A left press and release well inside segment `direction` of the
    // joystick (or menu joystick) `joystick`.
    void ClickSegment(QQuickItem* joystick, int direction)
    {
        QQuickItem* const segment = JoystickSegmentOf(joystick, direction);
        ASSERT_NE(segment, nullptr);
        const QPoint at = InsideSegment(segment, direction);
        QTest::mousePress(&harness.View(), Qt::LeftButton, {}, at);
        harness.Settle();
        QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, at);
        harness.Settle();
    }
    // Only the press (latched by the right button when `right`).
    void PressSegment(QQuickItem* joystick, int direction, Qt::MouseButton button = Qt::LeftButton)
    {
        QQuickItem* const segment = JoystickSegmentOf(joystick, direction);
        ASSERT_NE(segment, nullptr);
        QTest::mousePress(&harness.View(), button, {}, InsideSegment(segment, direction));
        harness.Settle();
    }

    QuickViewHarness harness;
    recordingbridge::RecordingVx6xxBridge bridge;
    Vx6xx::QmlVx6xxBridge device;
    QQuickItem* panel = nullptr;
    std::unique_ptr<recordingbridge::SignalRecorder> bridgeSignals;
    std::unique_ptr<recordingbridge::SignalRecorder> panelSignals;
};
} // namespace qttest
