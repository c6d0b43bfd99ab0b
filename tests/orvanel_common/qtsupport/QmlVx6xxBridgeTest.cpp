// The front-panel bridge: its state after construction as QML reads it,
// writes that announce only real changes, the DECT LED mask, switching all
// controllers off in the order the panels rely on, identifier resets, and
// DECT operations on grids smaller than 4 x 4 (x 4) or outside them.

#include "qtsupport/QmlVx6xxBridge.h"
#include "QtTestApp.h"

#include <QtCore/QMetaProperty>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using OrvanelCommon::Ui::DectCtrlType;
using OrvanelCommon::Ui::DeviceType;
using OrvanelCommon::Ui::Vx604BoardType;
using Vx6xx::QmlVx6xxBridge;

using Leds = QList<QList<QList<QString>>>;

// One spy per notify signal of the bridge.
class NotifySpies
{
public:
    // Spies are keyed by signal name, so properties that share a notify signal get one spy between
    // them and an emission is counted once. The bridge must outlive the connections' use, so a
    // test declares it first.
    explicit NotifySpies(QmlVx6xxBridge& bridge)
    {
        const QMetaObject& meta = QmlVx6xxBridge::staticMetaObject;
        // Starting at `propertyOffset()` skips what the class inherits, such as QObject's
        // `objectName`.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        {
            const QMetaMethod signal = meta.property(i).notifySignal();
            const std::string name = signal.name().toStdString();
            if (m_spies.count(name) == 0)
                m_spies.emplace(name, std::make_unique<QSignalSpy>(&bridge, signal));
        }
    }

    // Signal name -> count, for the signals that fired.
    std::map<std::string, int> Fired() const
    {
        // Silent signals are left out, so an empty map means that nothing was announced, and
        // equality with a map of one entry also proves that no other signal fired.
        std::map<std::string, int> fired;
        for (const auto& [name, spy] : m_spies)
        {
            if (spy->count() > 0)
                fired[name] = static_cast<int>(spy->count());
        }
        return fired;
    }

    // Forgets the recorded emissions but keeps the spies connected, so that the next step counts
    // from zero.
    void Clear()
    {
        for (auto& [name, spy] : m_spies)
            spy->clear();
    }

    std::size_t Size() const { return m_spies.size(); }

private:
    // The spies are held by pointer because a QSignalSpy, being a QObject, cannot be copied or
    // moved into the map.
    std::map<std::string, std::unique_ptr<QSignalSpy>> m_spies;
};

// The indices are board, controller and key, four of each.
Leds UniformLeds(const QString& colour)
{
    return Leds(4, QList<QList<QString>>(4, QList<QString>(4, colour)));
}
} // namespace

TEST(QmlVx6xxBridge, QmlReadsTheInitialStateAndWritesNestedListsBack)
{
    auto engine = qttest::MakeEngine();
    // `lightFirst` changes a different position in each list, such as [2][3] for the states and
    // [1][0] for the types, so a mix-up of the two indices would be noticed.
    auto object = qttest::CreateFromQml(*engine, QStringLiteral(
        "import QtQml\nimport orvanel_common.gui as OrvCommonUi\n"
        "OrvCommonUi.QmlVx6xxBridge {\n"
        "  property string boundId: id\n"
        "  function lightFirst() { const s = dectCtrlState; s[2][3] = true; dectCtrlState = s;\n"
        "    const t = dectCtrlType; t[1][0] = OrvCommonUi.Enums.DectCtrlType.DECT_606M2; dectCtrlType = t;\n"
        "    const b = vx604Boards; b[3] = OrvCommonUi.Enums.Vx604BoardType.DECT; vx604Boards = b;\n"
        "    const i = dectCtrlId; i[0][1] = 'abc'; dectCtrlId = i; }\n"
        "}\n"));
    ASSERT_TRUE(object);
    // The same object is examined from both sides: QML expressions read what a panel sees, and the
    // C++ getters show what QML's writes left behind.
    auto* bridge = qobject_cast<QmlVx6xxBridge*>(object.get());
    ASSERT_TRUE(bridge);
    // Expressions run in the scope of the created object, so a bare `deviceId` means the bridge's
    // property.
    auto eval = [&](const char* expression) {
        return qttest::Evaluate(*engine, object.get(), QString::fromLatin1(expression));
    };
    EXPECT_EQ(eval("deviceId").toString(), "Test ID");
    EXPECT_EQ(eval("id").toString(), "Test ID");
    EXPECT_EQ(eval("deviceType").toInt(), 0);
    // Turning a list into text compares its dimensions and every entry at once; enum entries
    // appear as their numbers.
    EXPECT_EQ(eval("JSON.stringify(vx604Boards)").toString(), "[0,0,0,0]");
    EXPECT_EQ(eval("JSON.stringify(dectCtrlState)").toString(),
              "[[false,false,false,false],[false,false,false,false],[false,false,false,false],[false,false,false,false]]");
    EXPECT_EQ(eval("JSON.stringify(dectCtrlId)").toString(),
              "[[\"\",\"\",\"\",\"\"],[\"\",\"\",\"\",\"\"],[\"\",\"\",\"\",\"\"],[\"\",\"\",\"\",\"\"]]");
    EXPECT_EQ(eval("JSON.stringify(dectCtrlType)").toString(), "[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]");
    // Packs three lengths into one number: 4 * 100 + 4 * 10 + 4 = 444 stands for 4 boards, 4
    // controllers on the last board and 4 keys on its last controller.
    EXPECT_EQ(eval("dectButtonLeds.length * 100 + dectButtonLeds[3].length * 10 + dectButtonLeds[3][3].length").toInt(), 444);
    EXPECT_EQ(bridge->dectButtonLeds(), UniformLeds("grey"));
    // Lengths are never negative, so a sum of 0 means that all three lists are empty.
    EXPECT_EQ(eval("gpi.length + gpo.length + leds603bp.length").toInt(), 0);
    EXPECT_EQ(eval("JSON.stringify(led)").toString(), "[0,0,0]");
    EXPECT_EQ(eval("deviceFPIP").toString(), "127.0.0.1");
    EXPECT_EQ(eval("deviceFPPort").toInt(), 9070);
    EXPECT_TRUE(eval("rtpStreamState").toBool());
    EXPECT_FALSE(eval("connected || deviceStarted").toBool());
    EXPECT_EQ(eval("inputSelect + deviceMode + nomLevel + deviceTappedChannel").toInt(), 0);
    EXPECT_EQ(eval("startMonitorDevice('any')").toInt(), 0);
    EXPECT_FALSE(eval("isProductEmulator()").toBool());

    // The panels change one element and assign the whole list back.
    QMetaObject::invokeMethod(object.get(), "lightFirst");
    EXPECT_TRUE(bridge->dectCtrlState()[2][3]);
    EXPECT_EQ(bridge->dectCtrlType()[1][0], DectCtrlType::DECT_606M2);
    EXPECT_EQ(bridge->vx604Boards()[3], Vx604BoardType::DECT);
    EXPECT_EQ(bridge->dectCtrlId()[0][1], "abc");

    // A binding on `id` follows the identifier.
    bridge->setDeviceId("dev-7");
    EXPECT_EQ(object->property("boundId").toString(), "dev-7");
}

TEST(QmlVx6xxBridge, WritesAnnounceOnlyRealChangesAndTouchNothingElse)
{
    QmlVx6xxBridge bridge;
    NotifySpies spies(bridge);
    // One spy for each row of `changes` below. A new property with its own notify signal needs
    // this number raised and a row added.
    ASSERT_EQ(spies.Size(), 20u);

    // Writing every property with the value it holds is silent.
    const QMetaObject& meta = QmlVx6xxBridge::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
    {
        const QMetaProperty property = meta.property(i);
        // `write()` returns false on a read-only property, so those are passed over.
        if (property.isWritable())
        {
            EXPECT_TRUE(property.write(&bridge, property.read(&bridge))) << property.name();
        }
    }
    EXPECT_TRUE(spies.Fired().empty());

    // Only the innermost last entry differs from the current grid, so the setter has to compare
    // down to the single key to notice the change.
    auto nested = bridge.dectButtonLeds();
    nested[3][3][3] = "white";
    // Each value must differ from the one the bridge starts with, or no signal is due: the port
    // goes from 9070 to 9071 and `rtpStreamState` from true to false. The 1 x 1 state grid and the
    // empty `deviceFPIP` are to be stored as given, with no padding or refusal.
    const std::vector<std::pair<const char*, QVariant>> changes = {
        {"deviceId", QString("X1")},
        {"deviceType", QVariant::fromValue(DeviceType::VX612)},
        {"vx604Boards", QVariant::fromValue(QList<Vx604BoardType>{Vx604BoardType::None, Vx604BoardType::MIC,
                                                                  Vx604BoardType::None, Vx604BoardType::None})},
        {"dectCtrlState", QVariant::fromValue(QList<QList<bool>>{{true}})},
        {"dectCtrlId", QVariant::fromValue(QList<QList<QString>>{{"a", "b"}})},
        {"dectCtrlType", QVariant::fromValue(QList<QList<DectCtrlType>>(4, QList<DectCtrlType>(4, DectCtrlType::DECT_606M)))},
        {"dectButtonLeds", QVariant::fromValue(nested)},
        {"deviceStarted", true},
        {"connected", true},
        {"gpi", QVariantList{0, 1}},
        {"gpo", QVariantList{1}},
        {"inputSelect", 2},
        {"deviceMode", 1},
        {"nomLevel", 1},
        {"led", QVariantList{0, 1, 0}},
        {"deviceFPIP", QString("")},
        {"deviceFPPort", 9071},
        {"deviceTappedChannel", 5},
        {"leds603bp", QVariantList{1}},
        {"rtpStreamState", false},
    };
    for (const auto& [name, value] : changes)
    {
        const QMetaProperty property = meta.property(meta.indexOfProperty(name));
        // The order in each round matters: clear, write, and exactly the property's own signal has
        // fired once; clear again, write the same value, and nothing fires.
        spies.Clear();
        ASSERT_TRUE(property.write(&bridge, value)) << name;
        const std::string signal = property.notifySignal().name().toStdString();
        EXPECT_EQ(spies.Fired(), (std::map<std::string, int>{{signal, 1}})) << name;
        EXPECT_EQ(property.read(&bridge), value) << name;
        spies.Clear();
        ASSERT_TRUE(property.write(&bridge, value)) << name;
        EXPECT_TRUE(spies.Fired().empty()) << name;
    }
    // The device type sizes nothing: inputs and outputs stay as written.
    EXPECT_EQ(bridge.gpi(), (QVariantList{0, 1}));
    EXPECT_EQ(bridge.gpo(), (QVariantList{1}));
    // An empty identifier is never taken.
    spies.Clear();
    // "X1" comes from the first row of `changes`, so the refused write is seen to leave a real
    // identifier in place.
    bridge.setDeviceId(QString());
    EXPECT_EQ(bridge.deviceId(), "X1");
    EXPECT_TRUE(spies.Fired().empty());
}

TEST(QmlVx6xxBridge, LedMaskLightsOneControllersKeys)
{
    QmlVx6xxBridge bridge;
    QSignalSpy changed(&bridge, &QmlVx6xxBridge::dectButtonLedsChanged);
    // Boards count from 0 but controllers from 1, so board 1, controller 2 is entry [1][1]. The
    // mask's lowest bit is the first key: 5 is binary 0101, which lights keys 0 and 2 and leaves 1
    // and 3 grey.
    bridge.screenDect606MSetLed(1, 2, 5);
    Leds expected = UniformLeds("grey");
    expected[1][1] = {"white", "grey", "white", "grey"};
    EXPECT_EQ(bridge.dectButtonLeds(), expected);
    EXPECT_EQ(changed.count(), 1);
    // The same mask leaves the grid as it is, so the count stays at 1.
    bridge.screenDect606MSetLed(1, 2, 5);
    EXPECT_EQ(changed.count(), 1);

    // Controller 0 and numbers outside the grid change nothing.
    const int outside[][2] = {{1, 0}, {-1, 1}, {4, 1}, {0, 5}, {0, -3}, {1000000, 2}};
    // Mask 15 would light all four keys, so a write to any wrong entry would show in the
    // comparison.
    for (const auto& [board, controller] : outside)
    {
        bridge.screenDect606MSetLed(board, controller, 15);
        EXPECT_EQ(bridge.dectButtonLeds(), expected) << board << "/" << controller;
    }
    EXPECT_EQ(changed.count(), 1);

    // A smaller grid: only the entries it has are written.
    bridge.setDectButtonLeds(Leds{{{"grey", "grey"}}, {{"grey"}, {"grey", "grey", "grey", "grey", "grey"}}});
    // Mask 31 has five bits set and this controller has five entries, yet only the first four turn
    // white: a mask addresses four keys at most, and the fifth entry keeps its colour.
    bridge.screenDect606MSetLed(1, 2, 31);
    EXPECT_EQ(bridge.dectButtonLeds(),
              (Leds{{{"grey", "grey"}}, {{"grey"}, {"white", "white", "white", "white", "grey"}}}));
    bridge.screenDect606MSetLed(0, 2, 1); // board 0 has one controller
    // Controller 1 of board 0 has two keys, and mask 3 lights both.
    bridge.screenDect606MSetLed(0, 1, 3);
    EXPECT_EQ(bridge.dectButtonLeds()[0], (QList<QList<QString>>{{"white", "white"}}));
}

TEST(QmlVx6xxBridge, TurningAllOffAnnouncesEachActiveControllerBeforeTheStates)
{
    QmlVx6xxBridge bridge;
    QList<QList<bool>> states(4, QList<bool>(4, false));
    states[0][1] = true;
    states[2][3] = true;
    QList<QList<QString>> ids(4, QList<QString>(4));
    ids[0][1] = "id-01";
    ids[2][3] = "id-23";
    bridge.setDectCtrlState(states);
    bridge.setDectCtrlId(ids);
    // Lights one key of an active controller, so that switching off has an LED to darken. This and
    // the writes before it come ahead of the connections, which keeps their signals out of
    // `events`.
    bridge.screenDect606MSetLed(2, 4, 2);

    // One list shared by all listeners records the order across different signals, which separate
    // spies would not show.
    std::vector<std::string> events;
    QObject::connect(&bridge, &QmlVx6xxBridge::screenDect606MCtrlAction,
                     [&](int kind, int board, int controller, int value, const QString& id) {
                         // A listener still reads the old state.
                         events.push_back("action " + std::to_string(kind) + " " + std::to_string(board) + " " +
                                          std::to_string(controller) + " " + std::to_string(value) + " " +
                                          id.toStdString() + (bridge.dectCtrlState()[board][controller] ? " on" : " off"));
                     });
    QObject::connect(&bridge, &QmlVx6xxBridge::dectCtrlStateChanged, [&] { events.push_back("states"); });
    QObject::connect(&bridge, &QmlVx6xxBridge::dectButtonLedsChanged, [&] { events.push_back("leds"); });
    QObject::connect(&bridge, &QmlVx6xxBridge::dectCtrlIdChanged, [&] { events.push_back("ids"); });

    bridge.turnOffAllDect();
    // The actions come first, by board and then controller, followed by the states and then the
    // LEDs. The action carries the controller counted from 0, so state [0][1] is reported as "0
    // 1", unlike the number `screenDect606MSetLed` takes. No "ids" event appears because the
    // identifiers are kept.
    EXPECT_EQ(events, (std::vector<std::string>{"action 3 0 1 0 id-01 on", "action 3 2 3 0 id-23 on", "states", "leds"}));
    EXPECT_EQ(bridge.dectCtrlState(), QList<QList<bool>>(4, QList<bool>(4, false)));
    EXPECT_EQ(bridge.dectButtonLeds(), UniformLeds("grey"));
    EXPECT_EQ(bridge.dectCtrlId(), ids);

    // Nothing on: nothing happens.
    events.clear();
    bridge.turnOffAllDect();
    EXPECT_TRUE(events.empty());

    // LEDs already dark: only the states change.
    QList<QList<bool>> oneOn(4, QList<bool>(4, false));
    oneOn[3][0] = true;
    bridge.setDectCtrlState(oneOn);
    events.clear();
    bridge.turnOffAllDect();
    // The two spaces before "on" surround an empty identifier: `ids` was filled only at [0][1] and
    // [2][3], and the controller here is [3][0].
    EXPECT_EQ(events, (std::vector<std::string>{"action 3 3 0 0  on", "states"}));
}

TEST(QmlVx6xxBridge, TurningAllOffOnSmallerGridsTouchesOnlyWhatExists)
{
    QmlVx6xxBridge bridge;
    // The three grids disagree on purpose of the case: board 1 has no controllers, board 2 has
    // five, while identifiers and LEDs exist for board 0 alone. Each grid therefore needs its own
    // bounds.
    bridge.setDectCtrlState({{false, true}, {}, {true, true, true, true, true}});
    bridge.setDectCtrlId({{"only"}});
    bridge.setDectButtonLeds(Leds{{{"white"}, {"white", "white"}}});
    std::vector<std::string> actions;
    QObject::connect(&bridge, &QmlVx6xxBridge::screenDect606MCtrlAction,
                     [&](int, int board, int controller, int, const QString& id) {
                         // An active controller with no entry in the identifier grid is still
                         // announced, with an empty identifier, which gives texts such as "2/0 ".
                         actions.push_back(std::to_string(board) + "/" + std::to_string(controller) + " " + id.toStdString());
                     });
    bridge.turnOffAllDect();
    // Controller 4 of board 2 lies outside the grid the operation addresses.
    EXPECT_EQ(actions, (std::vector<std::string>{"0/1 ", "2/0 ", "2/1 ", "2/2 ", "2/3 "}));
    // The shapes survive: the empty board stays empty, and the fifth state of board 2 stays true.
    EXPECT_EQ(bridge.dectCtrlState(), (QList<QList<bool>>{{false, false}, {}, {false, false, false, false, true}}));
    // The first controller of board 0 was not on, so its LED stays white; only the LEDs of the
    // controller being switched off, 0/1, turn grey.
    EXPECT_EQ(bridge.dectButtonLeds(), (Leds{{{"white"}, {"grey", "grey"}}}));
}

TEST(QmlVx6xxBridge, ResettingIdentifiersClearsFourPerBoardAndTellsOnce)
{
    QmlVx6xxBridge bridge;
    QSignalSpy changed(&bridge, &QmlVx6xxBridge::dectCtrlIdChanged);
    bridge.resetDectCtrId(); // already empty: silent
    EXPECT_EQ(changed.count(), 0);

    bridge.setDectCtrlId({{"a", "b", "c", "d", "e", "f"}, {"x"}});
    // Setting the identifiers emits the signal too, so the count starts again before the reset.
    changed.clear();
    bridge.resetDectCtrId();
    // Each board ends with exactly four empty identifiers: the board with six is cut, the one with
    // a single entry is filled up, and the number of boards stays two.
    EXPECT_EQ(bridge.dectCtrlId(), (QList<QList<QString>>(2, QList<QString>(4))));
    EXPECT_EQ(changed.count(), 1);
    // The list already has the form a reset produces, so the second call is silent.
    bridge.resetDectCtrId();
    EXPECT_EQ(changed.count(), 1);
}
