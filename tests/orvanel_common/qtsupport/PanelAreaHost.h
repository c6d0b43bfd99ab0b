// A host for the tests of whole emulated panels: one panel of a named model
// shown in a view wide enough for the widest one, over a bridge and a device
// of id "dev-a", with every signal of the bridge and of the panel recorded
// in order; the panel's joysticks, screens, menu block and keys found by
// name, and worked with the real mouse. `PanelAreaHost` works over the
// recording bridge; other bridges and devices get the same host through
// `PanelHostOver`. The checks below are the ones several panels share.
#pragma once

#include "ItemTree.h"
#include "JoystickSegments.h"
#include "PanelDropSource.h"
#include "QuickViewHarness.h"
#include "RecordingVx6xxBridge.h"
#include "WaitFor.h"

#include <QtCore/QMetaObject>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qttest
{
// An item's rectangle in the panel's coordinates.
inline QRectF PanelRectOf(const QQuickItem* item, const QQuickItem* panel)
{
    return QRectF(item->mapToItem(panel, QPointF(0, 0)), QSizeF(item->width(), item->height()));
}
inline QPointF PanelSceneCentreOf(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// The arguments of a recorded signal as text, apart by spaces, the elements
// of a list argument joined by commas.
inline std::string PanelCallText(const QVariantList& arguments)
{
    std::string text;
    for (const QVariant& argument : arguments)
    {
        std::string value;
        if (argument.metaType() == QMetaType::fromType<QVariantList>())
        {
            for (const QVariant& element : argument.toList())
                value += (value.empty() ? "" : ",") + element.toString().toStdString();
        }
        else
            value = argument.toString().toStdString();
        text += (text.empty() ? "" : " ") + value;
    }
    return text;
}
inline std::vector<std::string> PanelCallTexts(const std::vector<QVariantList>& recorded)
{
    std::vector<std::string> calls;
    for (const QVariantList& arguments : recorded)
        calls.push_back(PanelCallText(arguments));
    return calls;
}

// A press of `button` at `at` of the view and its release there, each
// settled, so that a press handler runs before the release comes.
inline void PressAndReleaseAt(QuickViewHarness& harness, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(&harness.View(), button, {}, at);
    harness.Settle();
    QTest::mouseRelease(&harness.View(), button, {}, at);
    harness.Settle();
}

inline void ExpectPanelSize(const QQuickItem* panel, double width, double height, int screenCount)
{
    EXPECT_EQ(panel->width(), width);
    EXPECT_EQ(panel->height(), height);
    EXPECT_EQ(panel->property("screenCount").toInt(), screenCount);
}

// A cell of a panel by name, with the widths it may take.
struct PanelCellSpan
{
    const char* name;
    double minWidth;
    // 0: no upper limit.
    double maxWidth;
};

// A cell of a row `rowHeight` high, within its widths.
inline void ExpectPanelCellSpan(const QRectF& rect, double rowHeight, const PanelCellSpan& span)
{
    EXPECT_EQ(rect.height(), rowHeight);
    EXPECT_GE(rect.width(), span.minWidth);
    if (span.maxWidth > 0)
    {
        EXPECT_EQ(rect.width(), span.maxWidth);
    }
}

// No report of the panel's to its host: no screen joystick, menu or drop.
inline bool PanelReportedNoActions(const recordingbridge::SignalRecorder& recorder)
{
    return recorder.Of("screenJoystickAction").empty() && recorder.Of("contextMenuAction").empty() &&
           recorder.Of("dropObjectsAction").empty();
}

template <class Bridge, class Device>
class PanelHostOver
{
public:
    // The device id every panel of the host works for.
    static constexpr const char* kDeviceId = "dev-a";

    template <class... DeviceArgs>
    explicit PanelHostOver(DeviceArgs&&... deviceArgs)
        : harness("Fusion"), device(std::forward<DeviceArgs>(deviceArgs)...)
    {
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

    // Forgets the signals recorded so far.
    void ClearRecordedSignals()
    {
        bridgeSignals->recorded.clear();
        panelSignals->recorded.clear();
    }
    // Forgets the monitoring requests too.
    void ClearRecorded()
    {
        ClearRecordedSignals();
        bridge.monitorRequests.clear();
    }

    // Waits for `item` (the panel or a screen unit of it) to be managed, which
    // must have taken exactly one request to monitor the device.
    void ExpectManagedAfterOneMonitoringRequest(QQuickItem* item)
    {
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                harness.Settle();
                return item->property("managed").toBool();
            }));
        harness.Settle();
        EXPECT_EQ(bridge.monitorRequests, QStringList{QString::fromLatin1(kDeviceId)});
    }

    // Waits for the panel's first request to monitor the device, which must
    // be the only one so far.
    void ExpectMonitoringAskedOnce()
    {
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                harness.Settle();
                return !bridge.monitorRequests.isEmpty();
            }));
        EXPECT_EQ(bridge.monitorRequests, QStringList{QString::fromLatin1(kDeviceId)});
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
        PressAndReleaseAt(harness, InsideSegment(segment, direction));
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
    Bridge bridge;
    Device device;
    QQuickItem* panel = nullptr;
    std::unique_ptr<recordingbridge::SignalRecorder> bridgeSignals;
    std::unique_ptr<recordingbridge::SignalRecorder> panelSignals;
};

class PanelAreaHost : public PanelHostOver<recordingbridge::RecordingVx6xxBridge, Vx6xx::QmlVx6xxBridge>
{
public:
    PanelAreaHost() { device.setDeviceId(QString::fromLatin1(kDeviceId)); }
};

// The panel's `cells`, left to right in one row `rowHeight` high, each within
// its widths: the first at the panel's left edge, each next `spacing` after
// the one before, the last ending at `width`; the row inside `height`.
inline void ExpectCellsInOneRow(const PanelAreaHost& host, const std::vector<PanelCellSpan>& cells, double rowHeight,
                                double spacing, double width, double height)
{
    double right = -1;
    double top = -1;
    for (const PanelCellSpan& c : cells)
    {
        SCOPED_TRACE(c.name);
        QQuickItem* const cell = host.Named(QLatin1String(c.name));
        ASSERT_NE(cell, nullptr);
        const QRectF rect = PanelRectOf(cell, host.panel);
        ExpectPanelCellSpan(rect, rowHeight, c);
        if (top < 0)
        {
            top = rect.top();
            EXPECT_DOUBLE_EQ(rect.left(), 0);
        }
        else
            EXPECT_DOUBLE_EQ(rect.left() - right, spacing);
        EXPECT_EQ(rect.top(), top);
        right = rect.right();
    }
    EXPECT_DOUBLE_EQ(right, width);
    EXPECT_GE(top, 0);
    EXPECT_LE(top + rowHeight, height);
}

// `click` works a screen joystick: the bridge's screenJoystickAction comes
// with `prefix` (device, screen, joystick and direction, each followed by a
// space) and action 1 for the press, then 2 for the release, each before the
// panel's own signal with the same values; nothing else is sent.
inline void ExpectJoystickReachesBridgeThenHost(PanelAreaHost& host, const std::function<void()>& click,
                                                const std::string& prefix)
{
    // How many host signals had come when the bridge was called.
    std::vector<size_t> hostSignalsAtBridgeCall;
    QObject::connect(&host.bridge, &Vx6xx::QmlVx6xxBridge::screenJoystickAction, &host.bridge,
                     [&] { hostSignalsAtBridgeCall.push_back(host.panelSignals->Of("screenJoystickAction").size()); });
    host.ClearRecorded();

    click();

    const std::vector<std::string> expected = {prefix + "1", prefix + "2"};
    EXPECT_EQ(PanelCallTexts(host.bridgeSignals->Of("screenJoystickAction")), expected);
    EXPECT_EQ(PanelCallTexts(host.panelSignals->Of("screenJoystickAction")), expected);
    EXPECT_EQ(hostSignalsAtBridgeCall, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(host.bridgeSignals->recorded.size(), 2u);
    EXPECT_EQ(host.panelSignals->recorded.size(), 2u);
}

// A right click on slot `number` of screen `screen` asks the host for its
// menu with the device, the screen, the slot and the global point; a drop
// of the device object on it hands the host that object with the screen and
// the slot. The bridge hears of neither.
inline void ExpectSlotReportsMenuAndDrop(PanelAreaHost& host, int screen, int number)
{
    QQuickItem* const slot = host.Slot(screen, number);
    ASSERT_NE(slot, nullptr);
    host.ClearRecorded();
    const std::string where =
        std::string(PanelAreaHost::kDeviceId) + " " + std::to_string(screen) + " " + std::to_string(number);

    const QPointF inSlot(slot->width() / 3, slot->height() / 2);
    host.harness.ClickAt(slot, inSlot, Qt::RightButton);
    const QPoint global = host.harness.View().mapToGlobal(slot->mapToScene(inSlot).toPoint());
    const std::vector<QVariantList> menus = host.panelSignals->Of("contextMenuAction");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(PanelCallText(menus[0].mid(0, 3)), where);
    EXPECT_EQ(menus[0][3].toPointF().toPoint(), global);
    EXPECT_EQ(host.panelSignals->recorded.size(), 1u);
    EXPECT_TRUE(host.bridgeSignals->recorded.empty());
    host.ClearRecorded();

    DragObjectsOnto(host.harness, host.panel->parentItem(), slot, QStringLiteral("[testDevice]"));
    const std::vector<QVariantList> drops = host.panelSignals->Of("dropObjectsAction");
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(PanelCallText(drops[0].mid(0, 3)), where);
    EXPECT_EQ(recordingbridge::ObjectsOf(drops[0][3]), std::vector<QObject*>{&host.device});
    EXPECT_EQ(host.panelSignals->recorded.size(), 1u);
    EXPECT_TRUE(host.bridgeSignals->recorded.empty());
}

// For a panel of one screen shown by `host`, whose screen unit is
// `unitName`: the canvas becoming ready asks once to monitor the device;
// later reports of the screen (ready or not) or to the panel, and management
// notices of another device or of none, ask nothing until management of
// this device (`enabled` or not) resets the panel, after which only the next
// ready report asks again and manages the panel. None of it is an action of
// the bridge or the panel.
inline void ExpectMonitoringOncePerManagement(PanelAreaHost& host, const QString& unitName, bool enabled)
{
    QQuickItem* const panel = host.panel;
    ASSERT_NE(panel, nullptr);
    host.ExpectMonitoringAskedOnce();
    if (testing::Test::HasFatalFailure())
        return;
    EXPECT_TRUE(panel->property("managed").toBool());

    QQuickItem* const unit = host.Named(unitName);
    ASSERT_NE(unit, nullptr);
    const auto screenReports = [&](bool available)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(unit, "setCanvasAvailable", Q_ARG(int, 0), Q_ARG(bool, available)));
        host.harness.Settle();
    };
    const QString device = QString::fromLatin1(PanelAreaHost::kDeviceId);
    screenReports(false);
    screenReports(true);
    ASSERT_TRUE(QMetaObject::invokeMethod(panel, "setCanvasAvailable", Q_ARG(QVariant, 0), Q_ARG(QVariant, true)));
    Q_EMIT host.bridge.managementEnabled(QStringLiteral("dev-b"), true);
    Q_EMIT host.bridge.managementEnabled(QString(), true);
    screenReports(true);
    EXPECT_EQ(host.bridge.monitorRequests.size(), 1);
    EXPECT_TRUE(panel->property("managed").toBool());

    Q_EMIT host.bridge.managementEnabled(device, enabled);
    EXPECT_FALSE(panel->property("managed").toBool());
    screenReports(false);
    EXPECT_EQ(host.bridge.monitorRequests.size(), 1);
    screenReports(true);
    EXPECT_EQ(host.bridge.monitorRequests, (QStringList{device, device}));
    EXPECT_TRUE(panel->property("managed").toBool());
    EXPECT_TRUE(host.bridgeSignals->Of("screenJoystickAction").empty());
    EXPECT_TRUE(PanelReportedNoActions(*host.panelSignals));
}
} // namespace qttest
