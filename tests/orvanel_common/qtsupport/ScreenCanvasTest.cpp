// The screen canvas of the emulated panels: which device pixels the bridge's
// screen regions light (read back from the grabbed window, at scale 1 and
// 2), which canvases a region or a clear addresses, that a region past an
// edge stays on the screen and a region right after a clear is kept, and the
// channel slots: drops from a drag source, the drag label of a slot's object
// (with Ctrl), the end of a drag whose slot goes, no drag from an empty
// slot, and the context-menu request.

#include "ItemTree.h"
#include "QuickViewHarness.h"
#include "RecordingVx6xxBridge.h"
#include "WaitFor.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace screencanvastest
{
using qttest::ItemNamed;
using recordingbridge::ObjectsOf;
using recordingbridge::RecordingVx6xxBridge;
using recordingbridge::SignalRecorder;

const char kCanvasStyle[] = "Fusion";

// A screen region as the bridge delivers it.
struct CanvasRegion
{
    int x;
    int y;
    int w;
    int h;
    QVariantList data;
};

QVariantList Bytes(std::initializer_list<int> values)
{
    QVariantList list;
    for (const int value : values)
        list.append(value);
    return list;
}

// Three canvases of one bridge: screens 3 and 4 of device "dev-a" and
// screen 3 of "dev-b"; one of "dev-a" at scale 2; two over the stand-in of a
// VX-608 (its screen 4 is the control screen, slot 8 the service slot) whose
// slots 8, 9 and 10 hold objects and 11 none; and an internal drag source.
QString CanvasHost()
{
    return QStringLiteral(
               "import QtQuick\n"
               "import orvanel_common.gui as OrvCommonUi\n"
               "Item {\n"
               "    width: 800\n"
               "    height: 600\n"
               "    QtObject { id: icom; objectName: \"icom\" }\n"
               "    QtObject {\n"
               "        id: slotWithIcom\n"
               "        property bool valid: true\n"
               "        function getTitle() { return \"Studio A\" }\n"
               "        function getTitleOrId() { return \"Studio A\" }\n"
               "        function getSelfIcomAbonentObject() { return icom }\n"
               "    }\n"
               "    QtObject {\n"
               "        id: slotPlain\n"
               "        property bool valid: true\n"
               "        function getTitle() { return \"Desk 2\" }\n"
               "        function getTitleOrId() { return \"Desk 2\" }\n"
               "        function getSelfIcomAbonentObject() { return null }\n"
               "    }\n"
               "    QtObject {\n"
               "        id: freeSlot\n"
               "        property bool valid: true\n"
               "        function getTitle() { return \"Free line\" }\n"
               "        function getTitleOrId() { return \"Free line\" }\n"
               "        function getSelfIcomAbonentObject() { return null }\n"
               "    }\n"
               "    QtObject {\n"
               "        id: abonent\n"
               "        function getChannelSlot(channel) {\n"
               "            return channel === 9 ? slotWithIcom : channel === 10 ? slotPlain : null\n"
               "        }\n"
               "        function getFreeChannelSlot(id) { return id === \"free-7\" ? freeSlot : null }\n"
               "    }\n"
               "    QtObject {\n"
               "        id: panelDevice\n"
               "        property int deviceType: %1\n"
               "        property string currentFreeChannelAbonentId: \"free-7\"\n"
               "        function getAbonentObject() { return abonent }\n"
               "    }\n"
               "    OrvCommonUi.ScreenCanvas {\n"
               "        objectName: \"canvasA\"; x: 10; y: 10\n"
               "        bridgeObj: testBridge; deviceObj: deviceA; screenId: 3\n"
               "    }\n"
               "    OrvCommonUi.ScreenCanvas {\n"
               "        objectName: \"canvasB\"; x: 10; y: 90\n"
               "        bridgeObj: testBridge; deviceObj: deviceA; screenId: 4\n"
               "    }\n"
               "    OrvCommonUi.ScreenCanvas {\n"
               "        objectName: \"canvasC\"; x: 10; y: 170\n"
               "        bridgeObj: testBridge; deviceObj: deviceB; screenId: 3\n"
               "    }\n"
               "    OrvCommonUi.ScreenCanvas {\n"
               "        objectName: \"canvasScaled\"; x: 200; y: 10; width: 256; height: 64\n"
               "        bridgeObj: testBridge; deviceObj: deviceA; screenId: 5; screenScale: 2\n"
               "    }\n"
               "    OrvCommonUi.ScreenCanvas {\n"
               "        objectName: \"slotCanvas\"; x: 200; y: 100\n"
               "        bridgeObj: testBridge; deviceObj: panelDevice; deviceId: \"dev-s\"; screenId: 4\n"
               "    }\n"
               "    OrvCommonUi.ScreenCanvas {\n"
               "        objectName: \"slotCanvasNext\"; x: 200; y: 180\n"
               "        bridgeObj: testBridge; deviceObj: panelDevice; deviceId: \"dev-s\"; screenId: 5\n"
               "    }\n"
               "    Rectangle {\n"
               "        id: dragSource\n"
               "        objectName: \"dragSource\"\n"
               "        x: 600; y: 400; width: 20; height: 20; color: \"red\"\n"
               "        property var draggedObjects: []\n"
               "        Drag.active: sourceArea.drag.active\n"
               "        Drag.hotSpot.x: 10\n"
               "        Drag.hotSpot.y: 10\n"
               "        MouseArea {\n"
               "            id: sourceArea\n"
               "            anchors.fill: parent\n"
               "            drag.target: dragSource\n"
               "            drag.threshold: 0\n"
               "            onReleased: dragSource.Drag.drop()\n"
               "        }\n"
               "    }\n"
               "}\n")
        .arg(static_cast<int>(OrvanelCommon::Ui::DeviceType::VX608));
}

struct DecodeCase;

class ScreenCanvasTest : public ::testing::Test
{
protected:
    void ShowAll(const std::vector<DecodeCase>& cases);
    void SetUp() override
    {
        deviceA.setDeviceId(QStringLiteral("dev-a"));
        deviceB.setDeviceId(QStringLiteral("dev-b"));
        // The main window's two members the canvas uses.
        QQmlComponent window(&harness.Engine());
        window.setData("import QtQuick\n"
                       "QtObject {\n"
                       "    property Item globalDragParentItem: null\n"
                       "    property var globalDraggedObjects: []\n"
                       "}\n",
                       QUrl(QStringLiteral("qrc:/screen_canvas_test/AppWindow.qml")));
        appWindow.reset(window.create());
        ASSERT_NE(appWindow, nullptr) << window.errorString().toStdString();
        harness.SetContextProperty(QStringLiteral("testBridge"), &bridge);
        harness.SetContextProperty(QStringLiteral("deviceA"), &deviceA);
        harness.SetContextProperty(QStringLiteral("deviceB"), &deviceB);
        harness.SetContextProperty(QStringLiteral("appWindow"), appWindow.get());
        root = harness.Load(CanvasHost());
        ASSERT_NE(root, nullptr);
        appWindow->setProperty("globalDragParentItem", QVariant::fromValue<QQuickItem*>(root));
        harness.Settle();
        drawColor = harness.Eval(root, QStringLiteral("OrvCommonUi.Style.screenDrawColor")).value<QColor>();
        eraseColor = harness.Eval(root, QStringLiteral("OrvCommonUi.Style.screenEraseColor")).value<QColor>();
        ASSERT_NE(drawColor, eraseColor);
    }

    QQuickItem* Canvas(const char* name) { return harness.Find(QString::fromLatin1(name)); }
    QQuickItem* Slot(const char* canvas, int joystick)
    {
        QQuickItem* const slot = ItemNamed(Canvas(canvas), QStringLiteral("screenSlot%1").arg(joystick));
        EXPECT_NE(slot, nullptr) << canvas << " has no slot " << joystick;
        return slot;
    }
    void Region(const QString& device, int screen, const CanvasRegion& region)
    {
        Q_EMIT bridge.screenRegionUpdated(device, screen, region.x, region.y, region.w, region.h, region.data);
    }
    QObject* Named(const char* id) { return harness.Eval(root, QString::fromLatin1(id)).value<QObject*>(); }

    // Every item pixel of the canvas shows the draw colour exactly where its
    // device pixel lies in one of `lit` (device coordinates), else the erase
    // colour; mismatches are counted and the first few named.
    void ExpectScreen(const char* name, const std::vector<QRect>& lit, const std::string& label)
    {
        QQuickItem* const canvas = Canvas(name);
        ASSERT_NE(canvas, nullptr);
        harness.Settle();
        const QImage image = harness.Grab();
        const double ratio = image.devicePixelRatio();
        const double scale = canvas->property("screenScale").toDouble();
        int wrong = 0;
        std::string first;
        for (int iy = 0; iy < int(canvas->height()); ++iy)
        {
            for (int ix = 0; ix < int(canvas->width()); ++ix)
            {
                const QPoint device(int(std::floor(ix / scale)), int(std::floor(iy / scale)));
                bool on = false;
                for (const QRect& rect : lit)
                    on = on || rect.contains(device);
                const QPointF scene = canvas->mapToScene(QPointF(ix + 0.5, iy + 0.5));
                const QColor shown = image.pixelColor(int(std::floor(scene.x() * ratio)),
                                                      int(std::floor(scene.y() * ratio)));
                if (shown.rgb() == (on ? drawColor : eraseColor).rgb())
                    continue;
                if (++wrong <= 5)
                    first += " (" + std::to_string(ix) + "," + std::to_string(iy) + ")=" + shown.name().toStdString();
            }
        }
        EXPECT_EQ(wrong, 0) << label << " on " << name << ": wrong item pixels" << first;
    }
    void Blank(const char* name, int screen, const QString& device)
    {
        Q_EMIT bridge.screenCleared(device, screen);
        ExpectScreen(name, {}, "cleared");
    }

    // A real left-button drag from the middle of `from` to the middle of
    // `to`, in steps, released there.
    void DragBetween(QQuickItem* from, QQuickItem* to)
    {
        const QPoint start = from->mapToScene(QPointF(from->width() / 2, from->height() / 2)).toPoint();
        const QPoint end = to->mapToScene(QPointF(to->width() / 2, to->height() / 2)).toPoint();
        // The first move passes the threshold, the drag follows the next
        // ones.
        QTest::mousePress(&harness.View(), Qt::LeftButton, {}, start);
        QTest::mouseMove(&harness.View(), start + QPoint(1, 1));
        for (int step = 1; step <= 8; ++step)
        {
            QTest::mouseMove(&harness.View(), start + QPoint(1, 1) + (end - start) * step / 8);
            harness.Settle();
        }
        QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, end + QPoint(1, 1));
        harness.Settle();
    }
    // The grabbed colour of an item pixel of the canvas.
    QColor ShownAt(QQuickItem* canvas, int x, int y)
    {
        const QImage image = harness.Grab();
        const QPointF scene = canvas->mapToScene(QPointF(x + 0.5, y + 0.5)) * image.devicePixelRatio();
        return image.pixelColor(int(std::floor(scene.x())), int(std::floor(scene.y())));
    }
    // The drag label of a canvas: its object child, whatever its parent item.
    QQuickItem* Label(const char* canvas)
    {
        QQuickItem* const label = Canvas(canvas)->findChild<QQuickItem*>(QStringLiteral("dragLabel"));
        EXPECT_NE(label, nullptr);
        return label;
    }
    bool LabelDragged(const char* canvas, bool dragged)
    {
        QQuickItem* const label = Label(canvas);
        return testsupport::WaitFor([&] {
            harness.Settle();
            return label && label->property("dragged").toBool() == dragged;
        });
    }

    qttest::QuickViewHarness harness{kCanvasStyle};
    RecordingVx6xxBridge bridge;
    Vx6xx::QmlVx6xxBridge deviceA;
    Vx6xx::QmlVx6xxBridge deviceB;
    std::unique_ptr<QObject> appWindow;
    QQuickItem* root = nullptr;
    QColor drawColor;
    QColor eraseColor;
};

struct DecodeCase
{
    const char* name;
    const char* canvas;
    int screen;
    std::vector<CanvasRegion> regions;
    std::vector<QRect> lit;
};

// Each case on a blank screen of dev-a: its regions in order, then the
// lit pixels read back.
void ScreenCanvasTest::ShowAll(const std::vector<DecodeCase>& cases)
{
    for (const DecodeCase& c : cases)
    {
        Blank(c.canvas, c.screen, QStringLiteral("dev-a"));
        for (const CanvasRegion& region : c.regions)
            Region(QStringLiteral("dev-a"), c.screen, region);
        ExpectScreen(c.canvas, c.lit, c.name);
    }
}

TEST_F(ScreenCanvasTest, RegionsLightTheDevicePixelsOfTheirSetBits)
{
    const std::vector<DecodeCase> cases = {
        // Two columns, ten rows: four bytes, the second page's two rows in
        // bits 0 and 1.
        {"two by ten, top and bottom row", "canvasA", 3, {{5, 4, 2, 10, Bytes({1, 0, 2, 0})}},
         {QRect(5, 4, 1, 1), QRect(5, 13, 1, 1)}},
        {"two by ten, bits past the region's rows ignored", "canvasA", 3, {{5, 4, 2, 10, Bytes({0xFF, 0, 0x03, 0xFC})}},
         {QRect(5, 4, 1, 10)}},
        {"a page counted from the region's top row", "canvasA", 3, {{20, 3, 2, 8, Bytes({0x01, 0x80})}},
         {QRect(20, 3, 1, 1), QRect(21, 10, 1, 1)}},
        {"the second page follows the first", "canvasA", 3, {{50, 0, 1, 16, Bytes({0x01, 0x80})}},
         {QRect(50, 0, 1, 1), QRect(50, 15, 1, 1)}},
        {"-128 is the page's bottom row", "canvasA", 3, {{30, 0, 1, 8, Bytes({-128})}}, {QRect(30, 7, 1, 1)}},
        {"255 lights the whole page", "canvasA", 3, {{31, 0, 1, 8, Bytes({255})}}, {QRect(31, 0, 1, 8)}},
        {"-1 lights the whole page", "canvasA", 3, {{32, 0, 1, 8, Bytes({-1})}}, {QRect(32, 0, 1, 8)}},
        // As a script hands them over: reals (the fraction dropped) and
        // values that are no number (dark).
        {"reals and no numbers", "canvasA", 3, {{33, 0, 4, 8, QVariantList{255.0, -128.0, 1.9, QVariant()}}},
         {QRect(33, 0, 1, 8), QRect(34, 7, 1, 1), QRect(35, 0, 1, 1)}},
        {"missing bytes are dark", "canvasA", 3,
         {{40, 16, 3, 8, Bytes({255, 255, 255})}, {40, 16, 3, 8, Bytes({255})}}, {QRect(40, 16, 1, 8)}},
        {"scale 2: device pixels as 2 x 2 blocks", "canvasScaled", 5,
         {{1, 1, 1, 1, Bytes({1})}, {127, 31, 1, 1, Bytes({1})}}, {QRect(1, 1, 1, 1), QRect(127, 31, 1, 1)}},
    };
    ShowAll(cases);
}

// A region that reaches past an edge, or starts before one, keeps to the
// screen: nothing of it lands in another row, and a region of any size
// costs no more than the screen.
TEST_F(ScreenCanvasTest, RegionsPastTheEdgesAreClippedToTheScreen)
{
    const std::vector<DecodeCase> cases = {
        {"past the right edge", "canvasA", 3, {{126, 8, 4, 8, Bytes({255, 255, 255, 255})}}, {QRect(126, 8, 2, 8)}},
        {"left of the left edge", "canvasA", 3, {{-2, 8, 4, 8, Bytes({255, 255, 255, 255})}}, {QRect(0, 8, 2, 8)}},
        {"above the top edge", "canvasA", 3, {{10, -4, 2, 8, Bytes({255, 255})}}, {QRect(10, 0, 2, 4)}},
        {"below the bottom edge", "canvasA", 3, {{0, 60, 2, 8, Bytes({255, 255})}}, {QRect(0, 60, 2, 4)}},
        {"a huge region with one byte", "canvasA", 3, {{0, 0, 1000000, 1000000, Bytes({255})}}, {QRect(0, 0, 1, 8)}},
        {"at scale 2, past the item's lower half", "canvasScaled", 5, {{0, 30, 1, 8, Bytes({255})}},
         {QRect(0, 30, 1, 2)}},
    };
    ShowAll(cases);
}

struct RoutingCase
{
    const char* name;
    QString device;
    int screen;
    std::vector<const char*> reached;
};

// Canvas A is screen 3 of dev-a, B screen 4 of dev-a, C screen 3 of dev-b.
const std::vector<const char*> kRoutedCanvases = {"canvasA", "canvasB", "canvasC"};

bool Among(const std::vector<const char*>& names, const char* name)
{
    for (const char* n : names)
    {
        if (std::string(n) == name)
            return true;
    }
    return false;
}

TEST_F(ScreenCanvasTest, RegionsReachTheCanvasesOfTheirScreenAndDevice)
{
    const std::vector<RoutingCase> cases = {
        {"its device and screen", QStringLiteral("dev-a"), 3, {"canvasA"}},
        {"the other screen of the device", QStringLiteral("dev-a"), 4, {"canvasB"}},
        {"no device: that screen of every panel", QString(), 3, {"canvasA", "canvasC"}},
        {"another device", QStringLiteral("dev-c"), 3, {}},
        {"a screen no canvas shows", QString(), 7, {}},
    };
    const CanvasRegion column{0, 0, 1, 8, Bytes({255})};
    for (const RoutingCase& c : cases)
    {
        Q_EMIT bridge.screenCleared(QString(), -1);
        Region(c.device, c.screen, column);
        for (const char* canvas : kRoutedCanvases)
            ExpectScreen(canvas, Among(c.reached, canvas) ? std::vector<QRect>{QRect(0, 0, 1, 8)} : std::vector<QRect>{},
                         c.name);
    }
}

TEST_F(ScreenCanvasTest, ClearsBlankTheCanvasesOfTheirScreenOrOfTheWholeDevice)
{
    const std::vector<RoutingCase> cases = {
        {"every screen of the device", QStringLiteral("dev-a"), -1, {"canvasA", "canvasB"}},
        {"one screen", QStringLiteral("dev-a"), 3, {"canvasA"}},
        {"no device: that screen of every panel", QString(), 3, {"canvasA", "canvasC"}},
        {"no device, every screen", QString(), -1, {"canvasA", "canvasB", "canvasC"}},
        {"a screen the device's canvas does not show", QStringLiteral("dev-b"), 4, {}},
        {"another device", QStringLiteral("dev-c"), -1, {}},
    };
    const CanvasRegion column{0, 0, 1, 8, Bytes({255})};
    for (const RoutingCase& c : cases)
    {
        Region(QStringLiteral("dev-a"), 3, column);
        Region(QStringLiteral("dev-a"), 4, column);
        Region(QStringLiteral("dev-b"), 3, column);
        Q_EMIT bridge.screenCleared(c.device, c.screen);
        for (const char* canvas : kRoutedCanvases)
            ExpectScreen(canvas, Among(c.reached, canvas) ? std::vector<QRect>{} : std::vector<QRect>{QRect(0, 0, 1, 8)},
                         c.name);
    }
}

// A clear blanks the screen at once: a region that comes before the next
// paint is shown, and so is a pixel written right after a clear.
TEST_F(ScreenCanvasTest, RegionsAndPixelsRightAfterAClearAreKept)
{
    Region(QStringLiteral("dev-a"), 3, {0, 0, 4, 8, Bytes({255, 255, 255, 255})});
    ExpectScreen("canvasA", {QRect(0, 0, 4, 8)}, "before the clear");

    Q_EMIT bridge.screenCleared(QStringLiteral("dev-a"), 3);
    Region(QStringLiteral("dev-a"), 3, {10, 0, 1, 8, Bytes({255})});
    ExpectScreen("canvasA", {QRect(10, 0, 1, 8)}, "region right after the clear");

    QQuickItem* const canvas = Canvas("canvasA");
    harness.Eval(canvas, QStringLiteral("clear(); setPixel(3, 3, 300, -5, 127.6); repaintRegion(3, 3, 1, 1)"));
    harness.Settle();
    EXPECT_EQ(ShownAt(canvas, 3, 3).rgb(), QColor(255, 0, 128).rgb()) << "rounded and clamped";
    EXPECT_EQ(ShownAt(canvas, 10, 2).rgb(), eraseColor.rgb()) << "cleared";
}

struct DropCase
{
    const char* name;
    const char* dragged; // the source's list, as a QML expression
    int slot;
    bool emitted;
};

// What a drag source carries decides whether a drop on a slot reaches the
// host: exactly one object, never null.
TEST_F(ScreenCanvasTest, ADropOfOneObjectOnASlotIsHandedOnWithTheSlotNumber)
{
    const std::vector<DropCase> cases = {
        {"one object on slot 7", "[slotPlain]", 7, true},
        {"one object on slot 6", "[slotWithIcom]", 6, true},
        {"two objects", "[slotPlain, slotWithIcom]", 7, false},
        {"a null", "[null]", 7, false},
        {"an empty list", "[]", 6, false},
        {"no list", "\"Desk 2\"", 6, false},
    };
    QQuickItem* const source = harness.Find(QStringLiteral("dragSource"));
    ASSERT_NE(source, nullptr);
    for (const DropCase& c : cases)
    {
        SignalRecorder recorder(Canvas("canvasA"));
        harness.Eval(source, QStringLiteral("draggedObjects = %1; x = 600; y = 400").arg(QLatin1String(c.dragged)));
        harness.Settle();
        DragBetween(source, Slot("canvasA", c.slot));
        const auto drops = recorder.Of("dropObjAction");
        if (!c.emitted)
        {
            EXPECT_TRUE(drops.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(drops.size(), 1u) << c.name;
        EXPECT_EQ(drops[0].at(0).toInt(), c.slot) << c.name;
        const std::vector<QObject*> expected = ObjectsOf(harness.Eval(source, QStringLiteral("draggedObjects")));
        EXPECT_EQ(ObjectsOf(drops[0].at(1)), expected) << c.name;
        ASSERT_EQ(expected.size(), 1u);
        EXPECT_NE(expected[0], nullptr);
    }
}

struct LabelCase
{
    const char* name;
    const char* canvas;
    int slot;
    bool ctrl;
    const char* text;
    const char* object;
};

// Dragging a slot's object shows its title at the cursor and tells the
// window what is dragged; with Ctrl held, an object with an intercom
// abonent of its own is offered as a copy.
TEST_F(ScreenCanvasTest, DraggingASlotShowsItsObjectAndWithCtrlACopyOfIt)
{
    const std::vector<LabelCase> cases = {
        {"intercom slot", "slotCanvas", 9, false, "Studio A", "slotWithIcom"},
        {"intercom slot with Ctrl", "slotCanvas", 9, true, "Studio A Copy slot", "slotWithIcom"},
        {"plain slot with Ctrl", "slotCanvasNext", 10, true, "Desk 2", "slotPlain"},
        {"the control screen's service slot", "slotCanvas", 8, false, "Free line", "freeSlot"},
    };
    for (const LabelCase& c : cases)
    {
        QQuickItem* const slot = Slot(c.canvas, c.slot);
        ASSERT_NE(slot, nullptr);
        const QPoint start = slot->mapToScene(QPointF(slot->width() / 2, slot->height() / 2)).toPoint();
        // The first move passes the threshold, the second starts the drag.
        QTest::mousePress(&harness.View(), Qt::LeftButton, {}, start);
        QTest::mouseMove(&harness.View(), start + QPoint(6, 3));
        QTest::mouseMove(&harness.View(), start + QPoint(12, 6));
        ASSERT_TRUE(LabelDragged(c.canvas, true)) << c.name;
        if (c.ctrl)
        {
            QTest::keyPress(&harness.View(), Qt::Key_Control);
            harness.Settle();
        }
        QQuickItem* const label = Label(c.canvas);
        EXPECT_EQ(label->property("text").toString().toStdString(), c.text) << c.name;
        EXPECT_TRUE(label->isVisible()) << c.name;
        EXPECT_EQ(ObjectsOf(appWindow->property("globalDraggedObjects")), std::vector<QObject*>{Named(c.object)})
            << c.name;
        if (c.ctrl)
        {
            QTest::keyRelease(&harness.View(), Qt::Key_Control);
            harness.Settle();
            EXPECT_EQ(label->property("text").toString().toStdString(), std::string(c.text).substr(0, 8)) << c.name;
        }
        QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, start + QPoint(12, 6));
        EXPECT_TRUE(LabelDragged(c.canvas, false)) << c.name;
        EXPECT_FALSE(label->isVisible()) << c.name;
        EXPECT_TRUE(ObjectsOf(appWindow->property("globalDraggedObjects")).empty()) << c.name;
    }
}

// A slot that goes while its object is dragged (the screen is given fewer
// channels) ends the drag: no label, nothing announced to the window any
// more, and the release afterwards drops nothing.
TEST_F(ScreenCanvasTest, ASlotThatGoesWhileDraggedEndsTheDrag)
{
    SignalRecorder recorder(Canvas("slotCanvas"));
    QQuickItem* const slot = Slot("slotCanvas", 9);
    ASSERT_NE(slot, nullptr);
    const QPoint start = slot->mapToScene(QPointF(slot->width() / 2, slot->height() / 2)).toPoint();
    // The first move passes the threshold, the second starts the drag.
    QTest::mousePress(&harness.View(), Qt::LeftButton, {}, start);
    QTest::mouseMove(&harness.View(), start + QPoint(6, 3));
    QTest::mouseMove(&harness.View(), start + QPoint(12, 6));
    ASSERT_TRUE(LabelDragged("slotCanvas", true));
    ASSERT_EQ(ObjectsOf(appWindow->property("globalDraggedObjects")), std::vector<QObject*>{Named("slotWithIcom")});

    harness.Eval(Canvas("slotCanvas"), QStringLiteral("channels = 1"));
    EXPECT_TRUE(LabelDragged("slotCanvas", false));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness.Settle();
        return ItemNamed(Canvas("slotCanvas"), QStringLiteral("screenSlot9")) == nullptr;
    })) << "the slot stays";
    QQuickItem* const label = Label("slotCanvas");
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(ObjectsOf(label->property("draggedObjects")).empty());
    EXPECT_TRUE(ObjectsOf(appWindow->property("globalDraggedObjects")).empty());
    QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, start + QPoint(12, 6));
    harness.Settle();
    EXPECT_TRUE(recorder.Of("dropObjAction").empty());
}

// An empty slot has nothing to drag: while the button is held and moved
// there is no label and nothing announced to the window, and the release
// over the neighbouring slot drops nothing.
TEST_F(ScreenCanvasTest, AnEmptySlotStartsNoDrag)
{
    SignalRecorder recorder(Canvas("slotCanvasNext"));
    QQuickItem* const empty = Slot("slotCanvasNext", 11);
    QQuickItem* const neighbour = Slot("slotCanvasNext", 10);
    ASSERT_TRUE(empty && neighbour);
    const QPoint start = empty->mapToScene(QPointF(empty->width() / 2, empty->height() / 2)).toPoint();
    const QPoint end = neighbour->mapToScene(QPointF(neighbour->width() / 2, neighbour->height() / 2)).toPoint();
    QTest::mousePress(&harness.View(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 4; ++step)
    {
        QTest::mouseMove(&harness.View(), start + (end - start) * step / 4);
        harness.Settle();
    }
    QQuickItem* const label = Label("slotCanvasNext");
    EXPECT_FALSE(label->property("dragged").toBool());
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(ObjectsOf(label->property("draggedObjects")).empty());
    EXPECT_TRUE(ObjectsOf(appWindow->property("globalDraggedObjects")).empty());
    QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, end);
    harness.Settle();
    EXPECT_TRUE(recorder.Of("dropObjAction").empty());
}

// A right click asks for the slot's context menu at the click's global
// position; a left click asks for nothing.
TEST_F(ScreenCanvasTest, ARightClickOnASlotAsksForItsMenuAtTheGlobalPosition)
{
    struct ClickCase
    {
        int slot;
        Qt::MouseButton button;
        bool asked;
    };
    const std::vector<ClickCase> cases = {
        {6, Qt::RightButton, true}, {7, Qt::RightButton, true}, {6, Qt::LeftButton, false}};
    for (const ClickCase& c : cases)
    {
        SignalRecorder recorder(Canvas("canvasA"));
        QQuickItem* const slot = Slot("canvasA", c.slot);
        ASSERT_NE(slot, nullptr);
        const QPointF inSlot(slot->width() / 4, slot->height() / 3);
        harness.ClickAt(slot, inSlot, c.button);
        const auto calls = recorder.Of("contextMenuCall");
        if (!c.asked)
        {
            EXPECT_TRUE(calls.empty()) << c.slot;
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << c.slot;
        EXPECT_EQ(calls[0].at(0).toInt(), c.slot);
        const QPointF global = harness.View().mapToGlobal(slot->mapToScene(inSlot).toPoint());
        EXPECT_EQ(calls[0].at(1).toPointF(), global) << c.slot;
    }
}
} // namespace screencanvastest
