// The key rows under the panel screens and the button screen unit, worked
// with the real mouse over the real bridge: each key's device-wide number,
// what each gesture reports and when, the LED colours the bridge reports by
// a key's place in its row (assigned, so they outlive a scheme switch); and
// the unit: its screen above its keys, the keys' reports with the device in
// front, nothing for right clicks, and one request to monitor the device per
// readiness cycle.

#include "ItemTree.h"
#include "QuickViewHarness.h"
#include "RecordingVx6xxBridge.h"
#include "SignalLogHost.h"
#include "WaitFor.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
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

namespace buttoncontroltest
{
using qttest::ItemNamed;
using recordingbridge::RecordingVx6xxBridge;
using recordingbridge::SignalRecorder;

const char kKeyRowStyle[] = "Fusion";
// Timestamp distance given to a release after a long press: past the keys'
// 0.5 s, so the release is no tap.
const int kKeyRowLongPressMs = 800;
// Long enough for the long-press timer on a loaded machine.
const std::chrono::seconds kKeyRowLongPressDeadline{20};
// A spot of the view far from every key.
const QPoint kAwayFromRows(780, 580);
// The light and the dark key colour of the panel style.
const char kLightKey[] = "#ffeeeeee";
const char kDarkKey[] = "#ff2d2d2d";

// Key rows of screen 0 and 1 with two keys, one of four, one reporting
// clicks and an empty one, each logging its reports prefixed by its name.
QString KeyRowsHost()
{
    const QString row = QStringLiteral(
        "    OrvCommonUi.ButtonControl {\n"
        "        objectName: \"%1\"\n"
        "        x: 20; y: %2; width: %3; height: 40\n"
        "        screenId: %4\n"
        "        btnAmount: %5\n"
        "        useClick: %6\n"
        "        bridgeObj: testBridge\n"
        "        onScreenJoystickAction: (s, j, d, a) => host.log.push('%1 ' + s + ' ' + j + ' ' + d + ' ' + a)\n"
        "    }\n");
    return qttest::SignalLogHostQml(row.arg(QStringLiteral("row0")).arg(20).arg(200).arg(0).arg(2).arg("false") +
                                    row.arg(QStringLiteral("row1")).arg(80).arg(200).arg(1).arg(2).arg("false") +
                                    row.arg(QStringLiteral("row4")).arg(140).arg(320).arg(0).arg(4).arg("false") +
                                    row.arg(QStringLiteral("clickRow")).arg(200).arg(200).arg(0).arg(2).arg("true") +
                                    row.arg(QStringLiteral("emptyRow")).arg(260).arg(200).arg(2).arg(0).arg("false"));
}

// Button screen units, each in a holder of its own size, logging their
// reports prefixed by their name.
QString UnitsHost(const QString& units)
{
    return qttest::SignalLogHostQml(units);
}
QString Unit(const char* name, int x, int y, int width, int height, const QString& settings)
{
    return QStringLiteral(
               "    Item {\n"
               "        x: %2; y: %3; width: %4; height: %5\n"
               "        OrvCommonUi.ButtonControlScreen {\n"
               "            objectName: \"%1\"\n"
               "            deviceObj: testDevice\n"
               "            bridgeObj: testBridge\n"
               "            %6\n"
               "            onScreenJoystickAction: (dev, s, j, d, a) => host.log.push('%1 ' + dev + ' ' + s + ' ' + j "
               "+ ' ' + d + ' ' + a)\n"
               "            onContextMenuAction: (dev, s, j, p) => host.log.push('%1 menu ' + dev + ' ' + s + ' ' + j)\n"
               "            onDropObjectsAction: (dev, s, j, o) => host.log.push('%1 drop ' + dev + ' ' + s + ' ' + j)\n"
               "        }\n"
               "    }\n")
        .arg(QLatin1String(name))
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(height)
        .arg(settings);
}

enum class RowStep
{
    LeftPress,
    LeftRelease,
    // A left release whose timestamp lies past the long-press threshold.
    LeftReleaseLate,
    // Waits until the pressed key has recognised its long press.
    WaitLongPress,
    // Moves the pressed pointer far off the key.
    DragAway,
    ReleaseAway,
    // Two left clicks of one quick series.
    LeftDoubleClick,
    RightPress,
    RightRelease,
};

class ButtonControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device.setDeviceId(QStringLiteral("dev-a"));
        harness.SetContextProperty(QStringLiteral("testBridge"), &bridge);
        harness.SetContextProperty(QStringLiteral("testDevice"), &device);
    }
    void Load(const QString& qml)
    {
        root = harness.Load(qml);
        ASSERT_NE(root, nullptr);
        bridgeSignals = std::make_unique<SignalRecorder>(&bridge);
        // Real geometry before the first pointer event.
        (void)harness.Grab();
    }
    QQuickItem* Named(const char* name) { return harness.Find(QString::fromLatin1(name)); }
    static QQuickItem* Key(QQuickItem* row, int id)
    {
        return ItemNamed(row, QStringLiteral("screenKey%1").arg(id));
    }
    // Every key below `item`, whatever its number.
    static int KeyCount(QQuickItem* item)
    {
        int count = 0;
        for (QQuickItem* child : item->childItems())
            count += (child->objectName().startsWith(QStringLiteral("screenKey")) ? 1 : 0) + KeyCount(child);
        return count;
    }
    static QPoint Centre(QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // One step on `key`, the pointer brought over it first where the step
    // starts a gesture.
    void Perform(RowStep step, QQuickItem* key)
    {
        QQuickView* const view = &harness.View();
        const QPoint at = Centre(key);
        switch (step)
        {
        case RowStep::LeftPress:
            QTest::mouseMove(view, at);
            harness.Settle();
            longPresses = std::make_unique<QSignalSpy>(key->findChild<QObject*>(QStringLiteral("leftTap")),
                                                       SIGNAL(longPressed()));
            QTest::mousePress(view, Qt::LeftButton, {}, at);
            break;
        case RowStep::LeftRelease:
            QTest::mouseRelease(view, Qt::LeftButton, {}, at);
            break;
        case RowStep::LeftReleaseLate:
            QTest::mouseRelease(view, Qt::LeftButton, {}, at, kKeyRowLongPressMs);
            break;
        case RowStep::WaitLongPress:
            ASSERT_NE(longPresses, nullptr);
            EXPECT_TRUE(testsupport::WaitFor(
                [&] {
                    harness.Settle();
                    return longPresses->count() > 0;
                },
                kKeyRowLongPressDeadline));
            break;
        case RowStep::DragAway:
            QTest::mouseMove(view, kAwayFromRows);
            break;
        case RowStep::ReleaseAway:
            QTest::mouseRelease(view, Qt::LeftButton, {}, kAwayFromRows);
            break;
        case RowStep::LeftDoubleClick:
            QTest::mouseMove(view, at);
            harness.Settle();
            QTest::mouseDClick(view, Qt::LeftButton, {}, at);
            break;
        case RowStep::RightPress:
            QTest::mouseMove(view, at);
            harness.Settle();
            QTest::mousePress(view, Qt::RightButton, {}, at);
            break;
        case RowStep::RightRelease:
            QTest::mouseRelease(view, Qt::RightButton, {}, at);
            break;
        }
        harness.Settle();
    }
    // Runs the steps on the key, a "|" logged after each.
    std::string Run(const std::vector<RowStep>& steps, QQuickItem* key)
    {
        for (RowStep step : steps)
        {
            Perform(step, key);
            qttest::AddToSignalLog(harness, root, QStringLiteral("|"));
        }
        return Log();
    }
    std::string Log() { return qttest::SignalLog(harness, root); }
    void ClearLog() { qttest::ClearSignalLog(harness, root); }
    static std::string Colour(const QVariant& value) { return value.value<QColor>().name(QColor::HexArgb).toStdString(); }

    qttest::QuickViewHarness harness{kKeyRowStyle};
    RecordingVx6xxBridge bridge;
    Vx6xx::QmlVx6xxBridge device;
    std::unique_ptr<SignalRecorder> bridgeSignals;
    std::unique_ptr<QSignalSpy> longPresses;
    QQuickItem* root = nullptr;
};

struct RowNumbering
{
    const char* row;
    int screen;
    int count;
    bool useClick;
};

// Each row's keys carry the numbers screen x count + index, left to right
// at equal widths inside the row, with the chevron at 16 x 22 and the row's
// click setting, never latching; an empty row has no key at all.
TEST_F(ButtonControlTest, KeysAreNumberedFromTheScreenLeftToRight)
{
    Load(KeyRowsHost());
    const RowNumbering rows[] = {
        {"row0", 0, 2, false}, {"row1", 1, 2, false}, {"row4", 0, 4, false},
        {"clickRow", 0, 2, true}, {"emptyRow", 2, 0, false},
    };
    for (const RowNumbering& r : rows)
    {
        SCOPED_TRACE(r.row);
        QQuickItem* const row = Named(r.row);
        ASSERT_NE(row, nullptr);
        const QRectF rowRect(row->mapToScene(QPointF(0, 0)), QSizeF(row->width(), row->height()));
        const int first = r.screen * r.count;
        double lastRight = rowRect.left();
        for (int id = first; id < first + r.count; ++id)
        {
            SCOPED_TRACE("key " + std::to_string(id));
            QQuickItem* const key = Key(row, id);
            ASSERT_NE(key, nullptr);
            const QRectF keyRect(key->mapToScene(QPointF(0, 0)), QSizeF(key->width(), key->height()));
            EXPECT_TRUE(rowRect.contains(keyRect));
            EXPECT_GE(keyRect.left(), lastRight);
            lastRight = keyRect.right();
            // Equal but for the rounding to whole pixels.
            EXPECT_NEAR(key->width(), Key(row, first)->width(), 1);
            EXPECT_GT(key->width(), 0);
            EXPECT_EQ(key->property("useClick").toBool(), r.useClick);
            EXPECT_FALSE(key->property("holdable").toBool());
            EXPECT_EQ(harness.Eval(key, QStringLiteral("icon.width")).toInt(), 16);
            EXPECT_EQ(harness.Eval(key, QStringLiteral("icon.height")).toInt(), 22);
            EXPECT_TRUE(harness.Eval(key, QStringLiteral("icon.source.toString()"))
                            .toString()
                            .endsWith(QStringLiteral("/resources/images/keyboard-arrow-down.svg")));
        }
        EXPECT_EQ(Key(row, first + r.count), nullptr);
        EXPECT_EQ(Key(row, first - 1), nullptr);
        EXPECT_EQ(KeyCount(row), r.count);
    }
}

struct RowGesture
{
    const char* name;
    const char* row;
    int key;
    std::vector<RowStep> steps;
    // The reports, a "|" after each step.
    const char* log;
};

// Without useClick a short click reports the press and the release at the
// release, the end of any other left press the release alone, the right
// button nothing; with useClick a click of either button reports the click
// code. Every report has direction 0x02; the bridge hears none of them.
TEST_F(ButtonControlTest, GesturesReportTheirCodesAtTheirSteps)
{
    using S = RowStep;
    Load(KeyRowsHost());
    const RowGesture gestures[] = {
        {"short click", "row0", 1, {S::LeftPress, S::LeftRelease}, "| row0 0 1 2 1 row0 0 1 2 2 |"},
        {"short click, screen 1", "row1", 3, {S::LeftPress, S::LeftRelease}, "| row1 1 3 2 1 row1 1 3 2 2 |"},
        {"short click, four keys", "row4", 2, {S::LeftPress, S::LeftRelease}, "| row4 0 2 2 1 row4 0 2 2 2 |"},
        {"long press", "row0", 0, {S::LeftPress, S::WaitLongPress, S::LeftReleaseLate}, "| | row0 0 0 2 2 |"},
        {"press dragged away", "row1", 2, {S::LeftPress, S::DragAway, S::ReleaseAway}, "| row1 1 2 2 2 | |"},
        {"quick series of two clicks", "row0", 1, {S::LeftDoubleClick},
         "row0 0 1 2 1 row0 0 1 2 2 row0 0 1 2 2 |"},
        {"right click", "row0", 1, {S::RightPress, S::RightRelease}, "| |"},
        {"left click with useClick", "clickRow", 1, {S::LeftPress, S::LeftRelease}, "| clickRow 0 1 2 0 |"},
        {"right click with useClick", "clickRow", 0, {S::RightPress, S::RightRelease}, "| clickRow 0 0 2 0 |"},
    };
    for (const RowGesture& g : gestures)
    {
        SCOPED_TRACE(g.name);
        QQuickItem* const key = Key(Named(g.row), g.key);
        ASSERT_NE(key, nullptr);
        // Each gesture starts with the pointer elsewhere and a fresh series.
        QTest::mouseMove(&harness.View(), kAwayFromRows);
        harness.Settle();
        ClearLog();
        EXPECT_EQ(Run(g.steps, key), g.log);
        // A later click after the gesture is a fresh one, not part of it.
        QTest::mouseMove(&harness.View(), kAwayFromRows);
        QTest::mouseClick(&harness.View(), Qt::LeftButton, {}, kAwayFromRows, 1000);
        harness.Settle();
    }
    EXPECT_TRUE(bridgeSignals->Of("screenJoystickAction").empty());
}

struct LedStep
{
    int index;
    QColor colour;
    // The colour of each key of row0, row1 and row4 after the step; "" is
    // the style's key colour.
    std::vector<const char*> row0;
    std::vector<const char*> row1;
    std::vector<const char*> row4;
};

// An LED report colours the key at that place in every row, whatever its
// number; black of any alpha is the unlit key; an index outside the row
// colours nothing. The key's face shows the colour.
TEST_F(ButtonControlTest, LedReportsColourTheKeyAtTheirPlaceInEveryRow)
{
    Load(KeyRowsHost());
    const char* const d = "";
    const LedStep steps[] = {
        {1, QColor("#ff0000"), {d, "#ffff0000"}, {d, "#ffff0000"}, {d, "#ffff0000", d, d}},
        {2, QColor("#00ff00"), {d, "#ffff0000"}, {d, "#ffff0000"}, {d, "#ffff0000", "#ff00ff00", d}},
        {-1, QColor("#0000ff"), {d, "#ffff0000"}, {d, "#ffff0000"}, {d, "#ffff0000", "#ff00ff00", d}},
        {4, QColor("#0000ff"), {d, "#ffff0000"}, {d, "#ffff0000"}, {d, "#ffff0000", "#ff00ff00", d}},
        // Black with an alpha below 1: off.
        {1, QColor(0, 0, 0, 100), {d, d}, {d, d}, {d, d, "#ff00ff00", d}},
        // Very dark, but not black: shown as it is.
        {0, QColor(1, 0, 0), {"#ff010000", d}, {"#ff010000", d}, {"#ff010000", d, "#ff00ff00", d}},
        {3, QColor(0, 0, 255, 128), {"#ff010000", d}, {"#ff010000", d}, {"#ff010000", d, "#ff00ff00", "#800000ff"}},
        {0, QColor(0, 0, 0), {d, d}, {d, d}, {d, d, "#ff00ff00", "#800000ff"}},
    };
    const std::string style = Colour(harness.Eval(root, QStringLiteral("OrvCommonUi.Style.commonButtonColor")));
    ASSERT_EQ(style, kLightKey);
    for (const LedStep& step : steps)
    {
        SCOPED_TRACE("LED " + std::to_string(step.index) + " " + step.colour.name(QColor::HexArgb).toStdString());
        Q_EMIT bridge.buttonLedUpdated(step.index, step.colour);
        harness.Settle();
        const std::pair<const char*, const std::vector<const char*>*> rows[] = {
            {"row0", &step.row0}, {"row1", &step.row1}, {"row4", &step.row4}};
        for (const auto& [name, expected] : rows)
        {
            QQuickItem* const row = Named(name);
            const int first = row->property("screenId").toInt() * int(expected->size());
            for (size_t i = 0; i < expected->size(); ++i)
            {
                SCOPED_TRACE(std::string(name) + " key " + std::to_string(i));
                QQuickItem* const key = Key(row, first + int(i));
                ASSERT_NE(key, nullptr);
                const std::string want = *(*expected)[i] ? (*expected)[i] : style;
                EXPECT_EQ(Colour(key->property("color")), want);
                QQuickItem* const face = key->findChild<QQuickItem*>(QStringLiteral("background"));
                ASSERT_NE(face, nullptr);
                EXPECT_EQ(Colour(face->property("color")), want);
            }
        }
    }
    // The empty row takes reports without a key to colour.
    EXPECT_TRUE(harness.Warnings().isEmpty());
}

// The LED colour is assigned: a lit key keeps it across a scheme switch, and
// an unlit report assigns the style colour of its moment, which then stays
// too; a key no report reached follows the scheme.
TEST_F(ButtonControlTest, LedColoursStayAcrossASchemeSwitch)
{
    Load(KeyRowsHost());
    QQuickItem* const row = Named("row0");
    QQuickItem* const untouched = Key(row, 0);
    QQuickItem* const lit = Key(row, 1);
    ASSERT_NE(untouched, nullptr);
    ASSERT_NE(lit, nullptr);
    ASSERT_EQ(Colour(untouched->property("color")), kLightKey);

    Q_EMIT bridge.buttonLedUpdated(1, QColor("#ff0000"));
    harness.Eval(root, QStringLiteral("OrvCommonUi.Style.colorScheme = 2"));
    harness.Settle();
    EXPECT_EQ(Colour(untouched->property("color")), kDarkKey);
    EXPECT_EQ(Colour(lit->property("color")), "#ffff0000");

    Q_EMIT bridge.buttonLedUpdated(1, QColor(0, 0, 0));
    EXPECT_EQ(Colour(lit->property("color")), kDarkKey);
    harness.Eval(root, QStringLiteral("OrvCommonUi.Style.colorScheme = 1"));
    harness.Settle();
    EXPECT_EQ(Colour(untouched->property("color")), kLightKey);
    EXPECT_EQ(Colour(lit->property("color")), kDarkKey);
}

// The unit: its screen at 128 x 64 with the canvas's two slots, centred
// above the key row, which spans the unit less its margins at the row's
// height; the keys in the row.
TEST_F(ButtonControlTest, TheUnitShowsItsScreenAboveItsKeys)
{
    Load(UnitsHost(Unit("unit", 20, 20, 180, 130, QString())));
    QQuickItem* const unit = Named("unit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->width(), 180);
    EXPECT_EQ(unit->height(), 130);
    EXPECT_EQ(unit->property("screenCount").toInt(), 1);
    QQuickItem* const canvas = ItemNamed(unit, QStringLiteral("screenCanvas0"));
    QQuickItem* const row = ItemNamed(unit, QStringLiteral("buttonControl0"));
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(canvas->width(), 128);
    EXPECT_EQ(canvas->height(), 64);
    EXPECT_NE(ItemNamed(canvas, QStringLiteral("screenSlot0")), nullptr);
    EXPECT_NE(ItemNamed(canvas, QStringLiteral("screenSlot1")), nullptr);
    EXPECT_EQ(ItemNamed(canvas, QStringLiteral("screenSlot2")), nullptr);
    const QPointF canvasAt = canvas->mapToItem(unit, QPointF(0, 0));
    const QPointF rowAt = row->mapToItem(unit, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(canvasAt.x() + canvas->width() / 2, unit->width() / 2);
    EXPECT_GE(canvasAt.y(), 5);
    EXPECT_EQ(rowAt.x(), 5);
    EXPECT_EQ(row->width(), 170);
    EXPECT_EQ(row->height(), 30);
    EXPECT_GE(rowAt.y(), canvasAt.y() + canvas->height() + 5);
    EXPECT_LE(rowAt.y() + row->height(), 125);
    for (int id : {0, 1})
        EXPECT_NE(Key(row, id), nullptr) << "key " << id;
    EXPECT_EQ(Key(row, 2), nullptr);
}

struct UnitKeyCase
{
    const char* unit;
    int key;
    const char* log;
};

// A short click on a key of a unit reports the press and the release with
// the device in front and the key's device-wide number; the unit calls no
// bridge member for them.
TEST_F(ButtonControlTest, UnitKeysReportWithTheDeviceInFront)
{
    Load(UnitsHost(Unit("unit2", 20, 20, 180, 130, QString()) +
                   Unit("unit4", 20, 200, 240, 130, QStringLiteral("btnAmount: 4")) +
                   Unit("unitS1", 300, 20, 180, 130, QStringLiteral("screenId: 1"))));
    const UnitKeyCase cases[] = {
        {"unit2", 0, "unit2 dev-a 0 0 2 1 unit2 dev-a 0 0 2 2"},
        {"unit2", 1, "unit2 dev-a 0 1 2 1 unit2 dev-a 0 1 2 2"},
        {"unit4", 0, "unit4 dev-a 0 0 2 1 unit4 dev-a 0 0 2 2"},
        {"unit4", 1, "unit4 dev-a 0 1 2 1 unit4 dev-a 0 1 2 2"},
        {"unit4", 2, "unit4 dev-a 0 2 2 1 unit4 dev-a 0 2 2 2"},
        {"unit4", 3, "unit4 dev-a 0 3 2 1 unit4 dev-a 0 3 2 2"},
        {"unitS1", 2, "unitS1 dev-a 1 2 2 1 unitS1 dev-a 1 2 2 2"},
        {"unitS1", 3, "unitS1 dev-a 1 3 2 1 unitS1 dev-a 1 3 2 2"},
    };
    for (const UnitKeyCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.unit) + " key " + std::to_string(c.key));
        QQuickItem* const key = Key(Named(c.unit), c.key);
        ASSERT_NE(key, nullptr);
        QTest::mouseMove(&harness.View(), kAwayFromRows);
        harness.Settle();
        ClearLog();
        const QPoint at = Centre(key);
        QTest::mouseMove(&harness.View(), at);
        harness.Settle();
        QTest::mouseClick(&harness.View(), Qt::LeftButton, {}, at);
        harness.Settle();
        EXPECT_EQ(Log(), c.log);
        // Far from the next click in time, so no two form a series.
        QTest::mouseClick(&harness.View(), Qt::LeftButton, {}, kAwayFromRows, 1000);
        harness.Settle();
    }
    EXPECT_TRUE(bridgeSignals->Of("screenJoystickAction").empty());
}

// A right click on a slot of the unit's screen reaches the screen, which
// asks for a menu, but the unit hands it to no one; a right click on a key
// reports nothing either.
TEST_F(ButtonControlTest, RightClicksOnTheUnitEmitNothing)
{
    Load(UnitsHost(Unit("unit", 20, 20, 180, 130, QString())));
    QQuickItem* const unit = Named("unit");
    QQuickItem* const canvas = ItemNamed(unit, QStringLiteral("screenCanvas0"));
    ASSERT_NE(canvas, nullptr);
    SignalRecorder canvasSignals(canvas);
    SignalRecorder unitSignals(unit);
    for (int slot : {0, 1})
    {
        QQuickItem* const item = ItemNamed(canvas, QStringLiteral("screenSlot%1").arg(slot));
        ASSERT_NE(item, nullptr);
        harness.ClickAt(item, QPointF(item->width() / 3, item->height() / 2), Qt::RightButton);
    }
    for (int id : {0, 1})
        harness.Click(Key(unit, id), Qt::RightButton);
    harness.Settle();
    EXPECT_EQ(canvasSignals.Of("contextMenuCall").size(), 2u);
    EXPECT_EQ(Log(), "");
    for (const char* name : {"screenJoystickAction", "contextMenuAction", "dropObjectsAction"})
        EXPECT_TRUE(unitSignals.Of(name).empty()) << name;
    EXPECT_TRUE(bridgeSignals->recorded.empty());
}

struct ReadinessStep
{
    const char* name;
    // A readiness report of screen 0 (true), or a management notification
    // for `device` (false).
    bool report;
    const char* device;
    bool managedAfter;
    int requestsAfter;
};

// The canvas becoming ready asks once to monitor the device; a later report
// changes nothing until management of this very device is announced, after
// which the next report asks again.
TEST_F(ButtonControlTest, TheUnitAsksOncePerReadinessCycle)
{
    Load(UnitsHost(Unit("unit", 20, 20, 180, 130, QString())));
    QQuickItem* const unit = Named("unit");
    ASSERT_TRUE(testsupport::WaitFor([&] {
        harness.Settle();
        return unit->property("managed").toBool();
    }));
    EXPECT_EQ(bridge.monitorRequests, QStringList{QStringLiteral("dev-a")});
    const ReadinessStep steps[] = {
        {"ready again", true, nullptr, true, 1},
        {"another device managed", false, "dev-b", true, 1},
        {"no device managed", false, "", true, 1},
        {"ready once more", true, nullptr, true, 1},
        {"this device managed", false, "dev-a", false, 1},
        {"ready after the reset", true, nullptr, true, 2},
        {"ready after that", true, nullptr, true, 2},
    };
    for (const ReadinessStep& s : steps)
    {
        SCOPED_TRACE(s.name);
        if (s.report)
            harness.Eval(unit, QStringLiteral("setCanvasAvailable(0, true)"));
        else
            Q_EMIT bridge.managementEnabled(QString::fromLatin1(s.device), true);
        harness.Settle();
        EXPECT_EQ(unit->property("managed").toBool(), s.managedAfter);
        EXPECT_EQ(bridge.monitorRequests.size(), s.requestsAfter);
    }
    for (const QString& request : bridge.monitorRequests)
        EXPECT_EQ(request, QStringLiteral("dev-a"));
}
} // namespace buttoncontroltest
