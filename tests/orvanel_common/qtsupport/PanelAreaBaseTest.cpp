// The panel area base: the readiness reports of its screens lead to exactly
// one request to start monitoring the device once every screen is ready; a
// management notification for the device starts the count again; reports
// for screens the panel does not have, and notifications for other devices,
// change nothing. Also with real screen canvases reporting, and with no
// bridge.

#include "QuickViewHarness.h"
#include "RecordingVx6xxBridge.h"
#include "WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace panelareabasetest
{
using recordingbridge::RecordingVx6xxBridge;

const char kAreaStyle[] = "Fusion";

// One step of a case: a screen's readiness report, or the bridge's
// management notification (when `device` is set).
struct AreaStep
{
    int screen;
    bool available;
    const char* device = nullptr;
};

AreaStep Report(int screen, bool available)
{
    return {screen, available, nullptr};
}
AreaStep Management(const char* device, bool enabled)
{
    return {0, enabled, device};
}

struct ReadinessCase
{
    const char* name;
    int screenCount; // 0: the default
    std::vector<AreaStep> steps;
    bool managed;
    int requests;
};

class PanelAreaBaseTest : public ::testing::Test
{
protected:
    QQuickItem* LoadArea(const QString& members)
    {
        deviceA.setDeviceId(QStringLiteral("dev-a"));
        harness.SetContextProperty(QStringLiteral("testBridge"), &bridge);
        harness.SetContextProperty(QStringLiteral("deviceA"), &deviceA);
        QQuickItem* const root = harness.Load(QStringLiteral("import QtQuick\n"
                                                             "import orvanel_common.gui as OrvCommonUi\n"
                                                             "Item {\n"
                                                             "    width: 800\n"
                                                             "    height: 600\n"
                                                             "    OrvCommonUi.BaseArea {\n"
                                                             "        id: area\n"
                                                             "        objectName: \"area\"\n"
                                                             "        deviceObj: deviceA\n"
                                                             "        %1\n"
                                                             "    }\n"
                                                             "}\n")
                                                  .arg(members));
        return root ? harness.Find(QStringLiteral("area")) : nullptr;
    }

    qttest::QuickViewHarness harness{kAreaStyle};
    RecordingVx6xxBridge bridge;
    Vx6xx::QmlVx6xxBridge deviceA;
};

TEST_F(PanelAreaBaseTest, MonitoringIsRequestedOnceWhenEveryScreenIsReady)
{
    const std::vector<ReadinessCase> cases = {
        {"one screen, first ready report", 1, {Report(0, true)}, true, 1},
        {"one screen, reported twice", 1, {Report(0, true), Report(0, true)}, true, 1},
        {"all three ready", 3, {Report(0, true), Report(2, true), Report(1, true)}, true, 1},
        {"one of three short", 3, {Report(0, true), Report(2, true)}, false, 0},
        {"ready, then not, then the other", 2, {Report(0, true), Report(0, false), Report(1, true)}, false, 0},
        {"ready again after not",
         2,
         {Report(0, true), Report(0, false), Report(1, true), Report(0, true)},
         true,
         1},
        {"screens outside the panel ignored",
         2,
         {Report(-1, true), Report(2, true), Report(0, true), Report(1, true)},
         true,
         1},
        {"seven screens of the default fourteen",
         0,
         {Report(0, true), Report(1, true), Report(2, true), Report(3, true), Report(4, true), Report(5, true),
          Report(6, true)},
         false,
         0},
        {"reports once managed ignored", 2, {Report(0, true), Report(1, true), Report(1, false)}, true, 1},
        {"the device's notification starts again",
         1,
         {Report(0, true), Management("dev-a", true), Report(0, true)},
         true,
         2},
        {"a notification that management stopped starts again too",
         1,
         {Report(0, true), Management("dev-a", false), Report(0, true)},
         true,
         2},
        {"the notification forgets the flags", 2, {Report(0, true), Management("dev-a", true), Report(1, true)}, false, 0},
        {"an empty device id addresses no panel",
         1,
         {Report(0, true), Management("", true), Report(0, true)},
         true,
         1},
        {"another device's notification", 1, {Report(0, true), Management("dev-b", true), Report(0, true)}, true, 1},
    };
    for (const ReadinessCase& c : cases)
    {
        bridge.monitorRequests.clear();
        const QString count = c.screenCount > 0 ? QStringLiteral("screenCount: %1").arg(c.screenCount) : QString();
        QQuickItem* const area = LoadArea(QStringLiteral("bridgeObj: testBridge; ") + count);
        ASSERT_NE(area, nullptr) << c.name;
        for (const AreaStep& step : c.steps)
        {
            if (step.device)
                Q_EMIT bridge.managementEnabled(QString::fromLatin1(step.device), step.available);
            else
                harness.Eval(area, QStringLiteral("setCanvasAvailable(%1, %2)")
                                       .arg(step.screen)
                                       .arg(step.available ? QStringLiteral("true") : QStringLiteral("false")));
        }
        EXPECT_EQ(area->property("managed").toBool(), c.managed) << c.name;
        EXPECT_EQ(bridge.monitorRequests.size(), c.requests) << c.name;
        for (const QString& id : bridge.monitorRequests)
            EXPECT_EQ(id.toStdString(), "dev-a") << c.name;
    }
}

TEST_F(PanelAreaBaseTest, WithoutABridgeBecomingManagedCallsNothing)
{
    QQuickItem* const area = LoadArea(QStringLiteral("bridgeObj: null; screenCount: 1"));
    ASSERT_NE(area, nullptr);
    harness.Eval(area, QStringLiteral("setCanvasAvailable(0, true)"));
    EXPECT_TRUE(area->property("managed").toBool());
    EXPECT_TRUE(bridge.monitorRequests.isEmpty());
}

TEST_F(PanelAreaBaseTest, TheImplicitWidthAllowsHalfAScreenWidthPerScreen)
{
    struct WidthCase
    {
        const char* members;
        double width;
    };
    const std::vector<WidthCase> cases = {{"", 1680}, {"screenCount: 7", 840}, {"screenCount: 1", 120},
                                          {"screenCount: 3; screenPanelWidth: 125", 187.5}};
    for (const WidthCase& c : cases)
    {
        QQuickItem* const area = LoadArea(QStringLiteral("bridgeObj: testBridge; ") + QLatin1String(c.members));
        ASSERT_NE(area, nullptr);
        EXPECT_DOUBLE_EQ(area->implicitWidth(), c.width) << c.members;
    }
}

// Real screen canvases report their readiness once shown: the panel asks
// for the device's monitoring once, and after the device's management
// notification it waits for new reports.
TEST_F(PanelAreaBaseTest, ShownScreenCanvasesLeadToOneMonitoringRequest)
{
    QQuickItem* const area = LoadArea(QStringLiteral(
        "bridgeObj: testBridge\n"
        "        screenCount: 2\n"
        "        OrvCommonUi.ScreenCanvas {\n"
        "            bridgeObj: area.bridgeObj; deviceObj: area.deviceObj; screenId: 0\n"
        "            onCanvasAvailable: (screen_id, available) => area.setCanvasAvailable(screen_id, available)\n"
        "        }\n"
        "        OrvCommonUi.ScreenCanvas {\n"
        "            x: 130\n"
        "            bridgeObj: area.bridgeObj; deviceObj: area.deviceObj; screenId: 1\n"
        "            onCanvasAvailable: (screen_id, available) => area.setCanvasAvailable(screen_id, available)\n"
        "        }\n"));
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        harness.Settle();
        return area->property("managed").toBool();
    }));
    harness.Settle();
    EXPECT_EQ(bridge.monitorRequests, QStringList{QStringLiteral("dev-a")});

    Q_EMIT bridge.managementEnabled(QStringLiteral("dev-a"), true);
    harness.Settle();
    EXPECT_FALSE(area->property("managed").toBool());
    EXPECT_EQ(harness.Eval(area, QStringLiteral("availableScreens.length")).toInt(), 0);
    EXPECT_EQ(bridge.monitorRequests.size(), 1);
}
} // namespace panelareabasetest
