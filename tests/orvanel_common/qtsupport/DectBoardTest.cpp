// The board slots of the VX-604/607 panels and their DECT controllers,
// worked with the real mouse and keys over a front-panel bridge as the
// device object: which board types show the controller rows and the RESET
// key, the locking of both selectors while the device runs, what a power key
// stores and sends on and off, the identifier field's input rule and when it
// stores, the keys of each controller model with their LEDs, selectors that
// follow changes of the stored lists (each to its own entry), the translated
// empty slot, and device objects without the board and DECT members (the
// administrator's), which must show the rows without a script error and send
// nothing.

#include "ItemTree.h"
#include "QuickViewHarness.h"
#include "RecordingVx6xxBridge.h"
#include "SignalLogHost.h"
#include "WaitFor.h"
#include "qtsupport/QmlVx6xxBridge.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QTranslator>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dectboardtest
{
using OrvanelCommon::Ui::DectCtrlType;
using OrvanelCommon::Ui::Vx604BoardType;
using qttest::ItemNamed;
using recordingbridge::SignalRecorder;

const char kDectBoardStyle[] = "Fusion";
// The board types in the selector's order, and the controller models.
const char* const kDectBoardTypeTexts[] = {"None", "AES", "Analog", "Dante", "Dante_Ex", "DECT", "MIC"};
constexpr int kDectBoardTypeIndex = 5;
// The controller the tests work: controller 1 of board 2.
constexpr int kDectTestBoard = 2;
constexpr int kDectTestController = 1;

// Boards 0 and 2 side by side over the device object `device` (a QML
// expression), each reporting its RESET into the log; `members` are further
// members of the host.
QString DectBoardsHost(const QString& device, const QString& members)
{
    const QString board = QStringLiteral("    OrvCommonUi.CommonBoard {\n"
                                         "        objectName: \"board%1\"\n"
                                         "        x: %2; y: 0; width: 390; height: 590\n"
                                         "        numOfBoard: %1\n"
                                         "        deviceObj: %3\n"
                                         "        onResetDectBoards: host.log.push('reset %1')\n"
                                         "    }\n");
    return qttest::SignalLogHostQml(members + board.arg(0).arg(0).arg(device) +
                                    board.arg(kDectTestBoard).arg(405).arg(device));
}

// A recorded signal as "name(arg,arg)", to compare sequences as tables.
std::vector<std::string> DectSignalTexts(const SignalRecorder& recorder)
{
    std::vector<std::string> texts;
    for (const recordingbridge::RecordedSignal& signal : recorder.recorded)
    {
        QStringList arguments;
        for (const QVariant& argument : signal.arguments)
            arguments.append(argument.toString());
        texts.push_back(signal.name.toStdString() + "(" + arguments.join(QLatin1Char(',')).toStdString() + ")");
    }
    return texts;
}

std::string DectColourOf(const QQuickItem* item)
{
    return item->property("color").value<QColor>().name(QColor::HexArgb).toStdString();
}

class DectBoardTest : public ::testing::Test
{
protected:
    // Loads the two boards over the bridge `device`, or over the QML
    // expression `deviceObject` with the host's `members`.
    void LoadBoards(const QString& deviceObject = QStringLiteral("testDevice"), const QString& members = QString())
    {
        harness.SetContextProperty(QStringLiteral("testDevice"), &device);
        harness.SetContextProperty(QStringLiteral("plainDevice"), &plainDevice);
        root = harness.Load(DectBoardsHost(deviceObject, members));
        ASSERT_NE(root, nullptr);
        recorder = std::make_unique<SignalRecorder>(&device);
        (void)harness.Grab();
    }
    QQuickItem* Board(int board) { return harness.Find(QStringLiteral("board%1").arg(board)); }
    QQuickItem* InBoard(int board, const QString& name) { return ItemNamed(Board(board), name); }
    QQuickItem* Controller(int controller, int board = kDectTestBoard)
    {
        return InBoard(board, QStringLiteral("dectControl%1").arg(controller));
    }
    QQuickItem* InController(const QString& name, int controller = kDectTestController, int board = kDectTestBoard)
    {
        return ItemNamed(Controller(controller, board), name);
    }
    static QString Shown(QQuickItem* selector)
    {
        return ItemNamed(selector, QStringLiteral("shownText"))->property("text").toString();
    }
    QObject* Popup(QQuickItem* selector) { return selector->property("popup").value<QObject*>(); }
    // Opens the selector with a click and clicks its entry `index`.
    void Pick(QQuickItem* selector, int index)
    {
        ASSERT_NE(selector, nullptr);
        harness.Click(selector);
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness.Settle();
            return Popup(selector)->property("opened").toBool();
        }));
        (void)harness.Grab();
        QQuickItem* const list = Popup(selector)->property("contentItem").value<QQuickItem*>();
        QQuickItem* const entry = ItemNamed(list, QStringLiteral("entry%1").arg(index));
        ASSERT_NE(entry, nullptr) << index;
        harness.Click(entry);
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness.Settle();
            return !Popup(selector)->property("visible").toBool();
        }));
        // Rows a pick shows are laid out when the window is next drawn.
        (void)harness.Grab();
    }
    void PickBoardType(int board, int index) { Pick(InBoard(board, QStringLiteral("boardTypeSelector")), index); }
    void ShowDect() { PickBoardType(kDectTestBoard, kDectBoardTypeIndex); }
    // Press and release on the key, with a settle between.
    void PressAndRelease(QQuickItem* key)
    {
        ASSERT_NE(key, nullptr);
        const QPoint at = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
        QTest::mousePress(&harness.View(), Qt::LeftButton, {}, at);
        harness.Settle();
        QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, at);
        harness.Settle();
    }
    std::vector<std::string> Sent() { return DectSignalTexts(*recorder); }
    void ClearSent() { recorder->recorded.clear(); }
    QString StoredId() { return device.dectCtrlId()[kDectTestBoard][kDectTestController]; }
    void StoreId(const QString& id)
    {
        auto ids = device.dectCtrlId();
        ids[kDectTestBoard][kDectTestController] = id;
        device.setDectCtrlId(ids);
    }

    qttest::QuickViewHarness harness{kDectBoardStyle};
    Vx6xx::QmlVx6xxBridge device;
    // A device object with none of the board and DECT members.
    QObject plainDevice;
    QQuickItem* root = nullptr;
    std::unique_ptr<SignalRecorder> recorder;
};

TEST_F(DectBoardTest, OnlyTheDectTypeShowsFourControllersAndReset)
{
    LoadBoards();
    QQuickItem* const selector = InBoard(kDectTestBoard, QStringLiteral("boardTypeSelector"));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(Shown(selector), QStringLiteral("None"));
    // Each pick, from DECT back to DECT, so every type hides rows shown before.
    const int picks[] = {5, 0, 5, 1, 5, 2, 5, 3, 5, 4, 5, 6, 5};
    for (const int index : picks)
    {
        SCOPED_TRACE(kDectBoardTypeTexts[index]);
        const QList<Vx604BoardType> before = device.vx604Boards();
        ClearSent();
        PickBoardType(kDectTestBoard, index);
        EXPECT_EQ(Shown(selector).toStdString(), kDectBoardTypeTexts[index]);
        const bool dect = index == kDectBoardTypeIndex;
        for (int controller = 0; controller < 4; ++controller)
        {
            QQuickItem* const row = Controller(controller);
            ASSERT_NE(row, nullptr) << controller;
            EXPECT_EQ(row->isVisible(), dect) << controller;
            EXPECT_EQ(ItemNamed(row, QStringLiteral("ctrlNumber"))->property("text").toString(),
                      QString::number(controller + 1));
        }
        QQuickItem* const reset = InBoard(kDectTestBoard, QStringLiteral("resetButton"));
        EXPECT_EQ(reset->isVisible(), dect);
        EXPECT_EQ(reset->property("text").toString(), QStringLiteral("RESET"));
        // The whole list is written (announced when it changed), then sent.
        QList<Vx604BoardType> expected = before;
        expected[kDectTestBoard] = static_cast<Vx604BoardType>(index);
        EXPECT_EQ(device.vx604Boards(), expected);
        std::vector<std::string> sent;
        if (expected != before)
            sent.push_back("vx604BoardsChanged()");
        sent.push_back("vx604BoardModify(2," + std::to_string(index) + ")");
        EXPECT_EQ(Sent(), sent);
        // Board 0 stays empty.
        EXPECT_FALSE(Controller(0, 0)->isVisible());
        EXPECT_EQ(Shown(InBoard(0, QStringLiteral("boardTypeSelector"))), QStringLiteral("None"));
    }

    // RESET is the board's own report; the panel area performs it.
    ClearSent();
    harness.Click(InBoard(kDectTestBoard, QStringLiteral("resetButton")));
    EXPECT_EQ(qttest::SignalLog(harness, root), "reset 2");
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

TEST_F(DectBoardTest, RunningDeviceLocksTheBoardAndModelSelectors)
{
    LoadBoards();
    ShowDect();
    for (const bool started : {true, false, true})
    {
        SCOPED_TRACE(started ? "started" : "stopped");
        device.setDeviceStarted(started);
        harness.Settle();
        EXPECT_EQ(InBoard(kDectTestBoard, QStringLiteral("boardTypeSelector"))->isEnabled(), !started);
        EXPECT_EQ(InBoard(0, QStringLiteral("boardTypeSelector"))->isEnabled(), !started);
        for (int controller = 0; controller < 4; ++controller)
        {
            EXPECT_EQ(InController(QStringLiteral("modelSelector"), controller)->isEnabled(), !started) << controller;
        }
    }
    // A click on a locked selector opens nothing and sends nothing.
    ClearSent();
    QQuickItem* const selector = InController(QStringLiteral("modelSelector"));
    harness.Click(selector);
    EXPECT_FALSE(Popup(selector)->property("visible").toBool());
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

TEST_F(DectBoardTest, PowerKeyStoresTheStateAndAnnouncesTheUnit)
{
    LoadBoards();
    ShowDect();
    StoreId(QStringLiteral("1A2B"));
    QQuickItem* const power = InController(QStringLiteral("powerKey"));
    QQuickItem* const face = InController(QStringLiteral("powerKeyBackground"));
    QQuickItem* const idField = InController(QStringLiteral("idField"));
    ASSERT_TRUE(power && face && idField);
    struct Case
    {
        const char* name;
        int model; // the entry picked in the model selector first
        bool on;   // the state after the click
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"on, VX606", 0, true,
         {"dectCtrlStateChanged()", "dectCtrlStateModify(2,1,true)", "screenDect606MCtrlAction(2,2,1,0,1A2B)",
          "dectIdModify(2,1,1A2B)"}},
        {"off, VX606", 0, false,
         {"dectCtrlStateChanged()", "dectCtrlStateModify(2,1,false)", "screenDect606MCtrlAction(3,2,1,0,1A2B)"}},
        {"on, VX606M2", 2, true,
         {"dectCtrlStateChanged()", "dectCtrlStateModify(2,1,true)", "screenDect606MCtrlAction(2,2,1,2,1A2B)",
          "dectIdModify(2,1,1A2B)"}},
        {"off, VX606M", 1, false,
         {"dectCtrlStateChanged()", "dectCtrlStateModify(2,1,false)", "screenDect606MCtrlAction(3,2,1,1,1A2B)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Pick(InController(QStringLiteral("modelSelector")), c.model);
        ClearSent();
        harness.Click(power);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(device.dectCtrlState()[kDectTestBoard][kDectTestController], c.on);
        // Only this controller's state changed.
        int others = 0;
        for (const QList<bool>& board : device.dectCtrlState())
            others += int(board.count(true));
        EXPECT_EQ(others, c.on ? 1 : 0);
        EXPECT_EQ(DectColourOf(face), QColor(c.on ? "white" : "grey").name(QColor::HexArgb).toStdString());
        EXPECT_EQ(idField->isEnabled(), !c.on);
    }
}

TEST_F(DectBoardTest, IdentifierFieldTakesHexOnlyAndStoresOnFinishedEditing)
{
    LoadBoards();
    ShowDect();
    StoreId(QStringLiteral("77"));
    QQuickItem* const field = InController(QStringLiteral("idField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("77"));
    harness.Click(field);
    harness.Key(Qt::Key_A, Qt::ControlModifier);
    ClearSent();
    enum class Act
    {
        Type,
        Return,
        ClearAndReturn,
    };
    struct Step
    {
        const char* name;
        Act act;
        const char* typed;
        const char* shown;
        const char* stored;
    };
    const Step steps[] = {
        {"typed over the selection, not finished", Act::Type, "0aF", "0aF", "77"},
        {"non-hex characters refused", Act::Type, "g-x Z", "0aF", "77"},
        {"Return stores", Act::Return, "", "0aF", "0aF"},
        {"an eleventh character refused", Act::Type, "123456789", "0aF1234567", "0aF"},
        {"Return stores ten", Act::Return, "", "0aF1234567", "0aF1234567"},
        {"an empty text stores nothing", Act::ClearAndReturn, "", "", "0aF1234567"},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        switch (s.act)
        {
        case Act::Type:
            harness.Type(QString::fromLatin1(s.typed));
            break;
        case Act::Return:
            harness.Key(Qt::Key_Return);
            break;
        case Act::ClearAndReturn:
            harness.Key(Qt::Key_A, Qt::ControlModifier);
            harness.Key(Qt::Key_Delete);
            harness.Key(Qt::Key_Return);
            break;
        }
        EXPECT_EQ(field->property("text").toString().toStdString(), s.shown);
        EXPECT_EQ(StoredId().toStdString(), s.stored);
    }
    // Storing sends nothing: the identifier goes out with the next switch-on.
    const std::vector<std::string> stores = {"dectCtrlIdChanged()", "dectCtrlIdChanged()"};
    EXPECT_EQ(Sent(), stores);
    QSignalSpy idSent(&device, &Vx6xx::QmlVx6xxBridge::dectIdModify);
    harness.Click(InController(QStringLiteral("powerKey")));
    ASSERT_EQ(idSent.count(), 1);
    EXPECT_EQ(idSent.front().last().toString(), QStringLiteral("0aF1234567"));
    // While on, the field takes no edits.
    EXPECT_FALSE(field->isEnabled());
    harness.Click(field);
    harness.Type(QStringLiteral("9"));
    EXPECT_EQ(StoredId(), QStringLiteral("0aF1234567"));
}

TEST_F(DectBoardTest, KeysOfEachModelSendTheirValuesAndShowTheirLeds)
{
    LoadBoards();
    ShowDect();
    StoreId(QStringLiteral("C0"));
    auto leds = device.dectButtonLeds();
    leds[kDectTestBoard][kDectTestController] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00"};
    device.setDectButtonLeds(leds);
    harness.Settle();

    struct Key
    {
        const char* name; // objectName: by the value the key sends
        const char* text;
        int value;
        const char* led;
        bool onDect606; // shown and sending on a VX606
    };
    const Key keys[] = {
        {"dectKey0", "1", 0, "#ffff0000", true},  {"dectKey1", "2", 1, "#ff00ff00", false},
        {"dectKey4", "R", 4, "#ff00ff00", false}, {"dectKey2", "3", 2, "#ff0000ff", false},
        {"dectKey3", "4", 3, "#ffffff00", false},
    };
    struct Model
    {
        const char* shown;
        bool dect606;
    };
    const Model models[] = {{"606", true}, {"606M", false}, {"606M2", false}};
    for (int model = 0; model < 3; ++model)
    {
        SCOPED_TRACE(models[model].shown);
        QQuickItem* const selector = InController(QStringLiteral("modelSelector"));
        ClearSent();
        Pick(selector, model);
        EXPECT_EQ(Shown(selector).toStdString(), models[model].shown);
        EXPECT_EQ(device.dectCtrlType()[kDectTestBoard][kDectTestController], static_cast<DectCtrlType>(model));
        EXPECT_EQ(recorder->Of("dectTypeModify").size(), 1u);
        EXPECT_EQ(Sent().back(), "dectTypeModify(2,1," + std::to_string(model) + ")");
        const bool dect606 = models[model].dect606;
        for (const Key& key : keys)
        {
            SCOPED_TRACE(key.name);
            QQuickItem* const item = InController(QLatin1String(key.name));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->property("text").toString().toStdString(),
                      dect606 && key.value == 0 ? std::string("G") : std::string(key.text));
            EXPECT_EQ(DectColourOf(item->property("background").value<QQuickItem*>()), key.led);
            const bool shown = !dect606 || key.onDect606;
            // "2" and "R" keep their places on a VX606; "3" and "4" do not.
            const bool placeKept = key.value == 1 || key.value == 4;
            EXPECT_EQ(item->isVisible(), shown || placeKept);
            if (placeKept)
            {
                EXPECT_EQ(item->opacity(), shown ? 1.0 : 0.0);
            }
            if (!item->isVisible())
                continue;
            ClearSent();
            PressAndRelease(item);
            std::vector<std::string> sent;
            if (shown)
            {
                sent = {"screenDect606MCtrlAction(1,2,1," + std::to_string(key.value) + ",C0)",
                        "screenDect606MCtrlAction(0,2,1," + std::to_string(key.value) + ",C0)"};
            }
            EXPECT_EQ(Sent(), sent);
        }
    }
}

TEST_F(DectBoardTest, ListChangesMoveEachSelectorToItsOwnEntry)
{
    // What the device holds at creation is not shown: the selectors start
    // on their first entries.
    device.setVx604Boards({Vx604BoardType::MIC, Vx604BoardType::None, Vx604BoardType::AES, Vx604BoardType::None});
    LoadBoards();
    EXPECT_EQ(Shown(InBoard(0, QStringLiteral("boardTypeSelector"))), QStringLiteral("None"));
    EXPECT_EQ(Shown(InBoard(kDectTestBoard, QStringLiteral("boardTypeSelector"))), QStringLiteral("None"));

    struct Change
    {
        const char* name;
        QList<Vx604BoardType> boards;
        const char* board0;
        const char* board2;
    };
    const Change changes[] = {
        {"each board its own type",
         {Vx604BoardType::AES, Vx604BoardType::MIC, Vx604BoardType::DECT, Vx604BoardType::Analog}, "AES", "DECT"},
        {"swapped", {Vx604BoardType::DECT, Vx604BoardType::None, Vx604BoardType::Dante_Ex, Vx604BoardType::None},
         "DECT", "Dante_Ex"},
        // A value without an entry leaves that board's selection alone.
        {"unknown value", {static_cast<Vx604BoardType>(99), Vx604BoardType::None, Vx604BoardType::DECT,
                           Vx604BoardType::None}, "DECT", "DECT"},
        // A list too short for board 2 leaves it alone as well.
        {"short list", {Vx604BoardType::MIC}, "MIC", "DECT"},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.name);
        device.setVx604Boards(c.boards);
        (void)harness.Grab();
        EXPECT_EQ(Shown(InBoard(0, QStringLiteral("boardTypeSelector"))).toStdString(), c.board0);
        EXPECT_EQ(Shown(InBoard(kDectTestBoard, QStringLiteral("boardTypeSelector"))).toStdString(), c.board2);
        EXPECT_EQ(Controller(0, 0)->isVisible(), std::string(c.board0) == "DECT");
        EXPECT_EQ(Controller(0)->isVisible(), std::string(c.board2) == "DECT");
    }

    // The model selectors follow the stored models, each its own.
    auto types = device.dectCtrlType();
    types[kDectTestBoard] = {DectCtrlType::DECT_606M2, DectCtrlType::DECT_606M, DectCtrlType::DECT_606,
                             static_cast<DectCtrlType>(7)};
    types[0] = {DectCtrlType::DECT_606M, DectCtrlType::DECT_606M, DectCtrlType::DECT_606M, DectCtrlType::DECT_606M};
    Pick(InController(QStringLiteral("modelSelector"), 3), 1);
    ClearSent();
    device.setDectCtrlType(types);
    harness.Settle();
    const char* const shown[] = {"606M2", "606M", "606", "606M"};
    for (int controller = 0; controller < 4; ++controller)
    {
        EXPECT_EQ(Shown(InController(QStringLiteral("modelSelector"), controller)).toStdString(), shown[controller])
            << controller;
        EXPECT_EQ(Shown(InController(QStringLiteral("modelSelector"), controller, 0)).toStdString(), "606M")
            << controller;
    }
    // Following the store is no pick: nothing is sent.
    EXPECT_EQ(Sent(), std::vector<std::string>{"dectCtrlTypeChanged()"});
}

TEST_F(DectBoardTest, EmptySlotReadsNetInRussian)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/common/translations/ru_RU.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    LoadBoards();
    QQuickItem* const selector = InBoard(0, QStringLiteral("boardTypeSelector"));
    const QString shown = Shown(selector);
    // The other types are names that stay as they are.
    const QString dect = harness.Eval(selector, QStringLiteral("textAt(5)")).toString();
    EXPECT_TRUE(QCoreApplication::removeTranslator(&translator));
    EXPECT_EQ(shown, QStringLiteral("Нет"));
    EXPECT_EQ(dect, QStringLiteral("DECT"));
}

// The administrator's device objects have none of the board and DECT
// members. Every read, write and call must then be skipped without a QML
// warning, while the selectors still show and hide the controller rows.
TEST_F(DectBoardTest, DeviceWithoutBoardMembersShowsTheRowsAndSendsNothing)
{
    struct Case
    {
        const char* name;
        const char* deviceObject;
    };
    const Case cases[] = {{"object without the members", "plainDevice"}, {"script object", "host.scriptDevice"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadBoards(QLatin1String(c.deviceObject),
                   QStringLiteral("    property var scriptDevice: ({ id: \"dev-a\", deviceType: 1 })\n"));
        QQuickItem* const selector = InBoard(kDectTestBoard, QStringLiteral("boardTypeSelector"));
        ASSERT_NE(selector, nullptr);
        EXPECT_TRUE(selector->isEnabled());
        // The selector alone shows and hides the rows.
        for (const int index : {kDectBoardTypeIndex, 1, kDectBoardTypeIndex})
        {
            PickBoardType(kDectTestBoard, index);
            EXPECT_EQ(Controller(0)->isVisible(), index == kDectBoardTypeIndex);
            EXPECT_EQ(InBoard(kDectTestBoard, QStringLiteral("resetButton"))->isVisible(),
                      index == kDectBoardTypeIndex);
        }
        // Every control of a controller, worked once.
        QQuickItem* const model = InController(QStringLiteral("modelSelector"));
        EXPECT_TRUE(model->isEnabled());
        Pick(model, 2);
        EXPECT_EQ(Shown(model), QStringLiteral("606M2"));
        harness.Click(InController(QStringLiteral("powerKey")));
        EXPECT_EQ(DectColourOf(InController(QStringLiteral("powerKeyBackground"))),
                  QColor("grey").name(QColor::HexArgb).toStdString());
        for (const char* key : {"dectKey0", "dectKey1", "dectKey4", "dectKey2", "dectKey3"})
        {
            QQuickItem* const item = InController(QLatin1String(key));
            EXPECT_EQ(DectColourOf(item->property("background").value<QQuickItem*>()),
                      QColor("grey").name(QColor::HexArgb).toStdString())
                << key;
            PressAndRelease(item);
        }
        QQuickItem* const field = InController(QStringLiteral("idField"));
        EXPECT_TRUE(field->isEnabled());
        EXPECT_EQ(field->property("text").toString(), QString());
        harness.Click(field);
        harness.Type(QStringLiteral("AB12"));
        harness.Key(Qt::Key_Return);
        harness.Click(InBoard(kDectTestBoard, QStringLiteral("resetButton")));
        EXPECT_EQ(qttest::SignalLog(harness, root), "reset 2");
        EXPECT_TRUE(harness.Warnings().isEmpty()) << harness.Warnings().join(QLatin1Char('\n')).toStdString();
        // Nothing was written into either object.
        EXPECT_EQ(harness.Eval(root, QStringLiteral("Object.keys(host.scriptDevice).join(',')")).toString(),
                  QStringLiteral("id,deviceType"));
        EXPECT_TRUE(plainDevice.dynamicPropertyNames().isEmpty());
    }
}
} // namespace dectboardtest
