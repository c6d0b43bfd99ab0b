// The emulated panels with button screens or a bare key row (VX-602,
// VX-603BP, VX-610): each model's size and its cells in their row, and,
// worked with the real mouse, what every control sends: the screen keys to
// the bridge and then to the host, the menu keys and the gain encoders to
// the bridge alone; the button screen that asks to monitor the device while
// the panel around it stays unmanaged; and the same panels over a bridge
// that has only the members they use.

#include "ItemTree.h"
#include "PanelAreaHost.h"
#include "QuickViewHarness.h"
#include "WaitFor.h"

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace buttonpanelstest
{
// A bridge with the members these panels and their screens use, and no
// others (no inputs, boards or DECT members), as the administrator's bridge
// is.
class ButtonPanelsBareBridge : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE int startMonitorDevice(QString dev_id)
    {
        monitorRequests.append(dev_id);
        return 1;
    }

    QStringList monitorRequests;

Q_SIGNALS:
    void screenRegionUpdated(QString device_id, int screen_id, int x, int y, int w, int h, QVariantList data);
    void screenCleared(QString device_id, int screen_id);
    void managementEnabled(QString device_id, bool enabled);
    void buttonLedUpdated(int button_idx, QColor color);
    void screenJoystickAction(QString device_id, int screen_id, int joystick_id, int btn_direction, int btn_action);
    void menuJoystickAction(QString device_id, int joystick_id, int btn_direction, int btn_action);
    void gainJoystickAction(QString device_id, int joystick_id, int btn_direction, int btn_action);
};
} // namespace buttonpanelstest

namespace buttonpanelstest
{
using qttest::ItemNamed;
using qttest::PanelAreaHost;
using qttest::PanelRectOf;

// Timestamp distance given to a release after a long press: past the keys'
// 0.5 s, so the release is no tap.
const int kButtonPanelLongPressMs = 800;
const std::chrono::seconds kButtonPanelLongPressDeadline{20};
// A spot of the view beside every panel.
const QPoint kBesideButtonPanels(1600, 650);

struct ButtonPanelModel
{
    const char* component;
    double width;
    double height;
    std::vector<qttest::PanelCellSpan> cells;
    // The cell that holds the keys and the encoder.
    const char* controlCell;
    // The item that holds the keys: the button screen or the bare row.
    const char* keysHolder;
    int keyCount;
    int encoderId;
};

const std::vector<ButtonPanelModel>& ButtonPanelModels()
{
    static const std::vector<ButtonPanelModel> models = {
        {"Vx602Area",
         568,
         179,
         {{"emptyBlockLeft", 150, 0}, {"controlBlock", 240, 240}, {"emptyBlockRight", 150, 0}},
         "controlBlock",
         "buttonControl0",
         2,
         2},
        {"Vx610Area",
         792,
         179,
         {{"emptyBlockLeft", 150, 0}, {"screenBlock", 240, 240}, {"gpioBlock", 220, 220}, {"emptyBlockRight", 150, 0}},
         "screenBlock",
         "buttonScreen",
         2,
         2},
        {"Vx603BPArea",
         908,
         179,
         {{"emptyBlockLeft", 150, 0}, {"menuKeysBlock", 220, 0}, {"screenBlock", 260, 0}, {"emptyBlockRight", 150, 0}},
         "screenBlock",
         "buttonScreen",
         4,
         4},
    };
    return models;
}

// A signal's name and its arguments, as text.
std::string ButtonPanelCall(const char* name, const QVariantList& arguments)
{
    return std::string(name) + " " + qttest::PanelCallText(arguments);
}

// Size, the model's cells left to right at the row's height within their
// width limits, and the keys with the encoder to their right inside their
// cell; no screen but the button screen's, no joystick.
TEST(ButtonPanelsTest, EachModelLaysOutItsCellsInOneRow)
{
    for (const ButtonPanelModel& model : ButtonPanelModels())
    {
        SCOPED_TRACE(model.component);
        PanelAreaHost host;
        QQuickItem* const panel = host.Show(model.component);
        ASSERT_NE(panel, nullptr);
        qttest::ExpectPanelSize(panel, model.width, model.height, 14);

        double right = 0;
        double top = -1;
        for (const qttest::PanelCellSpan& c : model.cells)
        {
            SCOPED_TRACE(c.name);
            QQuickItem* const cell = host.Named(QString::fromLatin1(c.name));
            ASSERT_NE(cell, nullptr);
            const QRectF rect = PanelRectOf(cell, panel);
            qttest::ExpectPanelCellSpan(rect, 150, c);
            EXPECT_TRUE(QRectF(0, 0, model.width, model.height).contains(rect));
            EXPECT_GE(rect.left(), right);
            right = rect.right();
            if (top < 0)
                top = rect.top();
            EXPECT_EQ(rect.top(), top);
        }

        QQuickItem* const cell = host.Named(QString::fromLatin1(model.controlCell));
        QQuickItem* const keys = host.Named(QString::fromLatin1(model.keysHolder));
        QQuickItem* const encoder = host.Named(QStringLiteral("gainEncoder"));
        ASSERT_NE(keys, nullptr);
        ASSERT_NE(encoder, nullptr);
        const QRectF cellRect = PanelRectOf(cell, panel);
        for (int id = 0; id < model.keyCount; ++id)
        {
            QQuickItem* const key = host.Named(QStringLiteral("screenKey%1").arg(id));
            ASSERT_NE(key, nullptr) << "key " << id;
            EXPECT_TRUE(cellRect.contains(PanelRectOf(key, panel))) << "key " << id;
            EXPECT_LT(PanelRectOf(key, panel).right(), encoder->mapToItem(panel, QPointF(0, 0)).x());
        }
        EXPECT_EQ(host.Named(QStringLiteral("screenKey%1").arg(model.keyCount)), nullptr);
        EXPECT_EQ(encoder->property("controlId").toInt(), model.encoderId);
        QQuickItem* const knob = ItemNamed(encoder, QStringLiteral("encoderKnob"));
        ASSERT_NE(knob, nullptr);
        EXPECT_TRUE(cellRect.contains(PanelRectOf(knob, panel)));
        EXPECT_EQ(host.Joystick(0), nullptr);
        EXPECT_EQ(host.Screen(1), nullptr);
        if (std::string(model.keysHolder) == "buttonScreen")
        {
            // The whole screen centred in its unit, even in the VX-610's
            // narrow cell, clear of the encoder.
            QQuickItem* const canvas = host.Screen(0);
            ASSERT_NE(canvas, nullptr);
            EXPECT_EQ(canvas->width(), 128);
            EXPECT_EQ(canvas->height(), 64);
            const QRectF canvasRect = PanelRectOf(canvas, panel);
            const QRectF unitRect = PanelRectOf(keys, panel);
            EXPECT_TRUE(cellRect.contains(unitRect));
            EXPECT_TRUE(unitRect.contains(canvasRect));
            EXPECT_NEAR(canvasRect.center().x(), unitRect.center().x(), 1);
            EXPECT_LT(canvasRect.right(), PanelRectOf(knob, panel).left());
            EXPECT_EQ(keys->property("btnAmount").toInt(), model.keyCount);
            EXPECT_EQ(keys->property("screenId").toInt(), 0);
        }
        else
        {
            EXPECT_EQ(host.Screen(0), nullptr);
            EXPECT_EQ(keys->width(), 30);
            EXPECT_EQ(keys->height(), 30);
        }
    }
}

// The VX-603BP menu keys under their captions "M" and "R", at the keys'
// size, in the second cell.
TEST(ButtonPanelsTest, Vx603BPShowsTheMenuKeysUnderTheirCaptions)
{
    PanelAreaHost host;
    QQuickItem* const panel = host.Show("Vx603BPArea");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->property("btnSize").toInt(), 30);
    const QRectF cell = PanelRectOf(host.Named(QStringLiteral("menuKeysBlock")), panel);
    double lastX = -1;
    for (const char* letter : {"M", "R"})
    {
        SCOPED_TRACE(letter);
        QQuickItem* const key = host.Named(QStringLiteral("menuButton") + QLatin1String(letter));
        QQuickItem* const caption = host.Named(QStringLiteral("menuLabel") + QLatin1String(letter));
        ASSERT_NE(key, nullptr);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->property("text").toString(), QLatin1String(letter));
        EXPECT_EQ(key->width(), 30);
        EXPECT_EQ(key->height(), 30);
        EXPECT_FALSE(key->property("holdable").toBool());
        EXPECT_TRUE(key->property("useClick").toBool());
        const QRectF keyRect = PanelRectOf(key, panel);
        const QRectF captionRect = PanelRectOf(caption, panel);
        EXPECT_TRUE(cell.contains(keyRect));
        EXPECT_LE(captionRect.bottom(), keyRect.top());
        EXPECT_NEAR(captionRect.center().x(), keyRect.center().x(), 1);
        EXPECT_GT(keyRect.left(), lastX);
        lastX = keyRect.right();
    }
}

enum class PanelGesture
{
    LeftClick,
    RightClick,
    // A left press held past the long press, then released.
    LongPress,
};

struct ForwardCase
{
    const char* component;
    const char* control;
    PanelGesture gesture;
    std::vector<std::string> bridgeCalls;
    // The panel's signals; each comes right after the bridge call of the
    // same values.
    std::vector<std::string> panelSignals;
};

// Every control of the three panels: the gesture, the bridge calls it makes
// in order, and the panel's signals, each after its bridge call.
TEST(ButtonPanelsTest, EachControlForwardsWhatItReports)
{
    using G = PanelGesture;
    const std::string key = "screenJoystickAction dev-a 0 ";
    const ForwardCase cases[] = {
        {"Vx603BPArea", "menuButtonM", G::LeftClick, {"menuJoystickAction dev-a 5 1 0"}, {}},
        {"Vx603BPArea", "menuButtonR", G::LeftClick, {"menuJoystickAction dev-a 6 3 0"}, {}},
        {"Vx603BPArea", "menuButtonM", G::RightClick, {"menuJoystickAction dev-a 5 1 0"}, {}},
        {"Vx603BPArea", "menuButtonR", G::RightClick, {"menuJoystickAction dev-a 6 3 0"}, {}},
        {"Vx610Area", "screenKey1", G::LeftClick, {key + "1 2 1", key + "1 2 2"}, {key + "1 2 1", key + "1 2 2"}},
        {"Vx610Area", "screenKey0", G::LeftClick, {key + "0 2 1", key + "0 2 2"}, {key + "0 2 1", key + "0 2 2"}},
        {"Vx610Area", "screenKey1", G::RightClick, {}, {}},
        {"Vx603BPArea", "screenKey0", G::LeftClick, {key + "0 2 1", key + "0 2 2"}, {key + "0 2 1", key + "0 2 2"}},
        {"Vx603BPArea", "screenKey1", G::LeftClick, {key + "1 2 1", key + "1 2 2"}, {key + "1 2 1", key + "1 2 2"}},
        {"Vx603BPArea", "screenKey2", G::LeftClick, {key + "2 2 1", key + "2 2 2"}, {key + "2 2 1", key + "2 2 2"}},
        {"Vx603BPArea", "screenKey3", G::LeftClick, {key + "3 2 1", key + "3 2 2"}, {key + "3 2 1", key + "3 2 2"}},
        {"Vx602Area", "screenKey0", G::LeftClick, {key + "0 2 1", key + "0 2 2"}, {key + "0 2 1", key + "0 2 2"}},
        {"Vx602Area", "screenKey1", G::LeftClick, {key + "1 2 1", key + "1 2 2"}, {key + "1 2 1", key + "1 2 2"}},
        {"Vx602Area", "screenKey1", G::LongPress, {key + "1 2 2"}, {key + "1 2 2"}},
        {"Vx602Area", "encoderKnob", G::RightClick, {"gainJoystickAction dev-a 2 4 1", "gainJoystickAction dev-a 2 4 2"},
         {}},
        {"Vx610Area", "encoderKnob", G::RightClick, {"gainJoystickAction dev-a 2 4 1", "gainJoystickAction dev-a 2 4 2"},
         {}},
        {"Vx603BPArea", "encoderKnob", G::RightClick,
         {"gainJoystickAction dev-a 4 4 1", "gainJoystickAction dev-a 4 4 2"}, {}},
    };
    for (const ForwardCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.component) + " " + c.control + " gesture " + std::to_string(int(c.gesture)));
        PanelAreaHost host;
        ASSERT_NE(host.Show(c.component), nullptr);
        QQuickItem* const control = host.Named(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        // Every bridge call with how many panel signals had come by then.
        std::vector<std::string> bridgeCalls;
        std::vector<size_t> panelSignalsAtCall;
        QObject::connect(&host.bridge, &Vx6xx::QmlVx6xxBridge::screenJoystickAction, &host.bridge,
                         [&](QString device, int screen, int joystick, int direction, int action)
                         {
                             bridgeCalls.push_back(ButtonPanelCall("screenJoystickAction",
                                                                   {device, screen, joystick, direction, action}));
                             panelSignalsAtCall.push_back(host.panelSignals->Of("screenJoystickAction").size());
                         });
        QObject::connect(&host.bridge, &Vx6xx::QmlVx6xxBridge::menuJoystickAction, &host.bridge,
                         [&](QString device, int joystick, int direction, int action)
                         {
                             bridgeCalls.push_back(
                                 ButtonPanelCall("menuJoystickAction", {device, joystick, direction, action}));
                             panelSignalsAtCall.push_back(host.panelSignals->Of("screenJoystickAction").size());
                         });
        QObject::connect(&host.bridge, &Vx6xx::QmlVx6xxBridge::gainJoystickAction, &host.bridge,
                         [&](QString device, int joystick, int direction, int action)
                         {
                             bridgeCalls.push_back(
                                 ButtonPanelCall("gainJoystickAction", {device, joystick, direction, action}));
                             panelSignalsAtCall.push_back(host.panelSignals->Of("screenJoystickAction").size());
                         });
        host.ClearRecorded();

        QQuickView* const view = &host.harness.View();
        const QPoint at = qttest::PanelSceneCentreOf(control).toPoint();
        QTest::mouseMove(view, kBesideButtonPanels);
        host.harness.Settle();
        QTest::mouseMove(view, at);
        host.harness.Settle();
        switch (c.gesture)
        {
        case G::LeftClick:
            qttest::PressAndReleaseAt(host.harness, at);
            break;
        case G::RightClick:
            qttest::PressAndReleaseAt(host.harness, at, Qt::RightButton);
            break;
        case G::LongPress:
        {
            QSignalSpy longPresses(control->findChild<QObject*>(QStringLiteral("leftTap")), SIGNAL(longPressed()));
            QTest::mousePress(view, Qt::LeftButton, {}, at);
            ASSERT_TRUE(testsupport::WaitFor(
                [&]
                {
                    host.harness.Settle();
                    return longPresses.count() > 0;
                },
                kButtonPanelLongPressDeadline));
            // Nothing yet at the long press.
            EXPECT_TRUE(bridgeCalls.empty());
            QTest::mouseRelease(view, Qt::LeftButton, {}, at, kButtonPanelLongPressMs);
            break;
        }
        }
        host.harness.Settle();

        EXPECT_EQ(bridgeCalls, c.bridgeCalls);
        std::vector<std::string> panelSignals;
        for (const QVariantList& arguments : host.panelSignals->Of("screenJoystickAction"))
            panelSignals.push_back(ButtonPanelCall("screenJoystickAction", arguments));
        EXPECT_EQ(panelSignals, c.panelSignals);
        // Each panel signal right after its bridge call: none before the
        // first, one more before each later one.
        if (!c.panelSignals.empty())
        {
            std::vector<size_t> expected;
            for (size_t i = 0; i < c.bridgeCalls.size(); ++i)
                expected.push_back(i);
            EXPECT_EQ(panelSignalsAtCall, expected);
        }
        EXPECT_EQ(host.bridgeSignals->recorded.size(), c.bridgeCalls.size());
        EXPECT_TRUE(host.panelSignals->Of("contextMenuAction").empty());
        EXPECT_TRUE(host.panelSignals->Of("dropObjectsAction").empty());
    }
}

// The button screen of the VX-610 and the VX-603BP asks once to monitor
// the device while the panel itself stays unmanaged; a management notice
// for the device resets the button screen, which then asks again on its
// next readiness. The VX-602 has no screen and never asks.
TEST(ButtonPanelsTest, TheButtonScreenStartsMonitoringAndThePanelStaysUnmanaged)
{
    for (const char* component : {"Vx610Area", "Vx603BPArea"})
    {
        SCOPED_TRACE(component);
        PanelAreaHost host;
        QQuickItem* const panel = host.Show(component);
        ASSERT_NE(panel, nullptr);
        QQuickItem* const unit = host.Named(QStringLiteral("buttonScreen"));
        ASSERT_NE(unit, nullptr);
        host.ExpectManagedAfterOneMonitoringRequest(unit);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EXPECT_FALSE(panel->property("managed").toBool());
        EXPECT_TRUE(panel->property("availableScreens").toList().isEmpty());

        Q_EMIT host.bridge.managementEnabled(QStringLiteral("dev-a"), true);
        EXPECT_FALSE(unit->property("managed").toBool());
        host.harness.Eval(unit, QStringLiteral("setCanvasAvailable(0, true)"));
        EXPECT_TRUE(unit->property("managed").toBool());
        EXPECT_FALSE(panel->property("managed").toBool());
        EXPECT_EQ(host.bridge.monitorRequests, (QStringList{QStringLiteral("dev-a"), QStringLiteral("dev-a")}));
    }
    PanelAreaHost host;
    QQuickItem* const panel = host.Show("Vx602Area");
    ASSERT_NE(panel, nullptr);
    host.harness.Settle();
    EXPECT_FALSE(panel->property("managed").toBool());
    EXPECT_TRUE(host.bridge.monitorRequests.isEmpty());
}

// Over a bridge with only the members the panels use, each panel loads
// without a warning, its button screen asks to monitor the device, and its
// keys, menu keys and encoder reach the bridge.
TEST(ButtonPanelsTest, PanelsWorkOverABridgeWithOnlyTheMembersTheyUse)
{
    struct BareCase
    {
        const char* component;
        const char* control;
        Qt::MouseButton button;
        const char* signal;
        QVariantList arguments;
        int monitorRequests;
    };
    const BareCase cases[] = {
        {"Vx602Area", "screenKey1", Qt::LeftButton, SIGNAL(screenJoystickAction(QString,int,int,int,int)),
         {QStringLiteral("dev-a"), 0, 1, 2, 2}, 0},
        {"Vx610Area", "screenKey0", Qt::LeftButton, SIGNAL(screenJoystickAction(QString,int,int,int,int)),
         {QStringLiteral("dev-a"), 0, 0, 2, 2}, 1},
        {"Vx610Area", "encoderKnob", Qt::RightButton, SIGNAL(gainJoystickAction(QString,int,int,int)),
         {QStringLiteral("dev-a"), 2, 4, 2}, 1},
        {"Vx603BPArea", "menuButtonR", Qt::LeftButton, SIGNAL(menuJoystickAction(QString,int,int,int)),
         {QStringLiteral("dev-a"), 6, 3, 0}, 1},
        {"Vx603BPArea", "screenKey3", Qt::LeftButton, SIGNAL(screenJoystickAction(QString,int,int,int,int)),
         {QStringLiteral("dev-a"), 0, 3, 2, 2}, 1},
    };
    for (const BareCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.component) + " " + c.control);
        qttest::QuickViewHarness harness("Fusion");
        ButtonPanelsBareBridge bridge;
        Vx6xx::QmlVx6xxBridge device;
        device.setDeviceId(QStringLiteral("dev-a"));
        harness.SetContextProperty(QStringLiteral("testBridge"), &bridge);
        harness.SetContextProperty(QStringLiteral("testDevice"), &device);
        harness.View().resize(1000, 300);
        ASSERT_NE(harness.Load(QStringLiteral("import QtQuick\n"
                                              "import orvanel_common.gui as OrvCommonUi\n"
                                              "Item {\n"
                                              "    OrvCommonUi.%1 {\n"
                                              "        objectName: \"panel\"\n"
                                              "        deviceObj: testDevice\n"
                                              "        bridgeObj: testBridge\n"
                                              "    }\n"
                                              "}\n")
                                   .arg(QLatin1String(c.component))),
                  nullptr);
        (void)harness.Grab();
        QQuickItem* const panel = harness.Find(QStringLiteral("panel"));
        QQuickItem* const control = ItemNamed(panel, QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        if (c.monitorRequests > 0)
        {
            EXPECT_TRUE(testsupport::WaitFor(
                [&]
                {
                    harness.Settle();
                    return bridge.monitorRequests.size() == c.monitorRequests;
                }));
        }
        QSignalSpy spy(&bridge, c.signal);
        Q_EMIT bridge.buttonLedUpdated(0, QColor("#ff0000"));
        harness.Click(control, c.button);
        harness.Settle();
        ASSERT_FALSE(spy.isEmpty());
        EXPECT_EQ(spy.last(), c.arguments);
        EXPECT_EQ(bridge.monitorRequests.size(), c.monitorRequests);
        // The LED report reached the first key.
        QQuickItem* const firstKey = ItemNamed(panel, QStringLiteral("screenKey0"));
        ASSERT_NE(firstKey, nullptr);
        EXPECT_EQ(firstKey->property("color").value<QColor>(), QColor("#ff0000"));
    }
}
} // namespace buttonpanelstest

#include "ButtonPanelsTest.moc"
