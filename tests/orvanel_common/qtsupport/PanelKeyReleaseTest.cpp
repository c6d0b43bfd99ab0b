// Every key of the emulated panels that tells the device it went down tells
// it again when it comes up, however the press ends: the pointer moved off
// the key and let go beside it, the window lost the focus while the key was
// held (the user letting go later, in another window or not at all), the
// panel closed while the key was held, as the remote panel rows close it
// (hidden, then destroyed) and as a list drops its row (destroyed at once).
// Worked with the real mouse and keys over the real bridge, one table of
// keys by the way each is pressed and one of the ways a press ends.

#include "PanelAreaHost.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtGui/QWindow>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace panelkeyreleasetest
{
using qttest::ItemNamed;
using qttest::PanelAreaHost;

// A spot of the view beside every key.
const QPoint kBesideEveryKey(1690, 690);
// Timestamp distance given to the release of a long press: past the keys'
// 0.5 s, so the release is no tap.
const int kKeyReleaseLongPressMs = 800;
// Long enough for the long-press timer on a loaded machine.
const std::chrono::seconds kKeyReleaseLongPressDeadline{20};

// How the key is pressed.
enum class KeyPress
{
    Left,
    // Held past the key's long-press threshold, which is when it goes down.
    LeftLong,
    Right,
    // The arrow key Up while the key has the keyboard focus.
    ArrowUp,
};

struct PanelKey
{
    const char* name;
    // The QML of the panel (or the part of one) the host makes and closes.
    const char* panel;
    const char* key;
    KeyPress press;
    // The bridge signal that carries the key's actions, and the two calls
    // the whole gesture must send, in this order and nothing else.
    const char* signal;
    const char* down;
    const char* up;
};

const PanelKey kPanelKeys[] = {
    {"keypad key", "OrvCommonUi.Vx632Area { deviceObj: testDevice; bridgeObj: testBridge }", "keypadKey50",
     KeyPress::Left, "dialerButtonAction", "dev-a 50 2 1", "dev-a 50 2 2"},
    {"joystick segment", "OrvCommonUi.Vx608Area { deviceObj: testDevice; bridgeObj: testBridge }",
     "joystick0/joystickUpButton", KeyPress::Left, "screenJoystickAction", "dev-a 0 0 0 1", "dev-a 0 0 0 2"},
    {"joystick arrow key", "OrvCommonUi.Vx608Area { deviceObj: testDevice; bridgeObj: testBridge }",
     "joystick0/joystickControl", KeyPress::ArrowUp, "screenJoystickAction", "dev-a 0 0 0 1", "dev-a 0 0 0 2"},
    {"arrow pad key held long", "OrvCommonUi.Vx604Area { deviceObj: testDevice; bridgeObj: testBridge }",
     "legacyJoystickButton0", KeyPress::LeftLong, "screenJoystickAction", "dev-a 0 0 0 1", "dev-a 0 0 0 2"},
    {"encoder knob pushed", "OrvCommonUi.Vx610Area { deviceObj: testDevice; bridgeObj: testBridge }",
     "encoderKnob", KeyPress::Right, "gainJoystickAction", "dev-a 2 4 1", "dev-a 2 4 2"},
    {"DECT controller key", "OrvCommonUi.DectControl { width: 220; height: 90; deviceObj: testBridge; numOfBoard: 0 }", "dectKey0",
     KeyPress::Left, "screenDect606MCtrlAction", "1 0 0 0 ", "0 0 0 0 "},
};

// How the press ends.
enum class PressEnd
{
    ReleasedBeside,
    // The window loses the focus; the user lets go later where the key was.
    WindowLosesFocus,
    // The panel is hidden and destroyed, as a remote panel row replaces it.
    PanelHiddenAndDestroyed,
    // The panel is destroyed at once, as a list drops the row it is in.
    PanelDestroyed,
};

struct PressEndCase
{
    const char* name;
    PressEnd end;
};

const PressEndCase kPressEnds[] = {
    {"moved off and released beside the key", PressEnd::ReleasedBeside},
    {"window loses the focus", PressEnd::WindowLosesFocus},
    {"panel hidden and destroyed", PressEnd::PanelHiddenAndDestroyed},
    {"panel destroyed", PressEnd::PanelDestroyed},
};

// The host of one panel, made and closed by the test.
QString KeyReleaseHostQml(const char* panel)
{
    return QStringLiteral("import QtQuick\n"
                          "import orvanel_common.gui as OrvCommonUi\n"
                          "Item {\n"
                          "    id: host\n"
                          "    width: 1700\n"
                          "    height: 700\n"
                          "    property Item panel: null\n"
                          "    function open() { host.panel = panel_component.createObject(host) }\n"
                          "    function close(hideFirst) {\n"
                          "        const old = host.panel\n"
                          "        host.panel = null\n"
                          "        if (hideFirst)\n"
                          "            old.visible = false\n"
                          "        old.destroy()\n"
                          "    }\n"
                          "    Component {\n"
                          "        id: panel_component\n"
                          "        %1\n"
                          "    }\n"
                          "}\n")
        .arg(QLatin1String(panel));
}

// The key by its path of object names below the panel.
QQuickItem* KeyOf(QQuickItem* panel, const QString& path)
{
    QQuickItem* item = panel;
    for (const QString& name : path.split(QLatin1Char('/')))
        item = item ? ItemNamed(item, name) : nullptr;
    return item;
}

class PanelKeyReleaseTest : public ::testing::Test
{
protected:
    // Makes the case's panel and returns its key; null (and a failure) when
    // either is missing.
    QQuickItem* Open(const PanelKey& k)
    {
        host = std::make_unique<PanelAreaHost>();
        host->harness.View().resize(1700, 700);
        root = host->harness.Load(KeyReleaseHostQml(k.panel));
        if (root == nullptr)
            return nullptr;
        (void)host->harness.Eval(root, QStringLiteral("open()"));
        host->panel = root->property("panel").value<QQuickItem*>();
        EXPECT_NE(host->panel, nullptr) << "no panel made";
        if (host->panel == nullptr)
            return nullptr;
        host->bridgeSignals = std::make_unique<recordingbridge::SignalRecorder>(&host->bridge);
        host->harness.Settle();
        // Real geometry before the first pointer event.
        (void)host->harness.Grab();
        QQuickItem* const key = KeyOf(host->panel, QLatin1String(k.key));
        EXPECT_NE(key, nullptr) << "no key " << k.key;
        return key;
    }

    // Where the pointer presses the key: inside a joystick segment's
    // outline, else its middle.
    static QPoint PressPoint(const PanelKey& k, QQuickItem* key)
    {
        if (QString::fromLatin1(k.key).endsWith(QLatin1String("Button")) &&
            key->objectName().startsWith(QLatin1String("joystick")))
            return qttest::InsideSegment(key, 0);
        return qttest::PanelSceneCentreOf(key).toPoint();
    }

    void Press(const PanelKey& k, QQuickItem* key, QPoint at)
    {
        QQuickView* const view = &host->harness.View();
        QTest::mouseMove(view, kBesideEveryKey);
        host->harness.Settle();
        QTest::mouseMove(view, at);
        host->harness.Settle();
        switch (k.press)
        {
        case KeyPress::Left:
            QTest::mousePress(view, Qt::LeftButton, {}, at);
            break;
        case KeyPress::LeftLong:
        {
            QObject* const handler = key->findChild<QObject*>(QStringLiteral("leftTap"));
            ASSERT_NE(handler, nullptr);
            QSignalSpy longPresses(handler, SIGNAL(longPressed()));
            QTest::mousePress(view, Qt::LeftButton, {}, at);
            ASSERT_TRUE(testsupport::WaitFor(
                [&] {
                    host->harness.Settle();
                    return longPresses.count() > 0;
                },
                kKeyReleaseLongPressDeadline));
            break;
        }
        case KeyPress::Right:
            QTest::mousePress(view, Qt::RightButton, {}, at);
            break;
        case KeyPress::ArrowUp:
            key->forceActiveFocus();
            host->harness.Settle();
            ASSERT_TRUE(key->hasActiveFocus());
            QTest::keyPress(view, Qt::Key_Up);
            break;
        }
        host->harness.Settle();
    }

    // What the user lets go of, at `at` of the view.
    void LetGo(const PanelKey& k, QPoint at)
    {
        QQuickView* const view = &host->harness.View();
        switch (k.press)
        {
        case KeyPress::Left:
            QTest::mouseRelease(view, Qt::LeftButton, {}, at);
            break;
        case KeyPress::LeftLong:
            QTest::mouseRelease(view, Qt::LeftButton, {}, at, kKeyReleaseLongPressMs);
            break;
        case KeyPress::Right:
            QTest::mouseRelease(view, Qt::RightButton, {}, at);
            break;
        case KeyPress::ArrowUp:
            QTest::keyRelease(view, Qt::Key_Up);
            break;
        }
        host->harness.Settle();
    }

    std::vector<std::string> Sent(const PanelKey& k) const
    {
        return qttest::PanelCallTexts(host->bridgeSignals->Of(k.signal));
    }

    std::unique_ptr<PanelAreaHost> host;
    QQuickItem* root = nullptr;
};

TEST_F(PanelKeyReleaseTest, EveryKeyThatWentDownComesUpHoweverThePressEnds)
{
    for (const PanelKey& k : kPanelKeys)
    {
        for (const PressEndCase& e : kPressEnds)
        {
            if (k.press == KeyPress::ArrowUp && e.end == PressEnd::ReleasedBeside)
                continue;
            SCOPED_TRACE(std::string(k.name) + ", " + e.name);
            QQuickItem* const key = Open(k);
            ASSERT_NE(key, nullptr);
            const QPoint at = PressPoint(k, key);
            ASSERT_NO_FATAL_FAILURE(Press(k, key, at));
            ASSERT_EQ(Sent(k), std::vector<std::string>{k.down}) << "the key did not go down";

            switch (e.end)
            {
            case PressEnd::ReleasedBeside:
                QTest::mouseMove(&host->harness.View(), kBesideEveryKey);
                host->harness.Settle();
                LetGo(k, kBesideEveryKey);
                break;
            case PressEnd::WindowLosesFocus:
            {
                QWindow other;
                other.resize(100, 100);
                other.show();
                other.requestActivate();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
                host->harness.Settle();
                EXPECT_FALSE(host->harness.View().isActive());
                EXPECT_EQ(Sent(k), (std::vector<std::string>{k.down, k.up})) << "up once the focus went";
                // The window the focus went to closes, and the user lets go
                // where the key is: that press is over already.
                other.close();
                host->harness.Settle();
                LetGo(k, at);
                break;
            }
            case PressEnd::PanelHiddenAndDestroyed:
            case PressEnd::PanelDestroyed:
                (void)host->harness.Eval(
                    root, QStringLiteral("close(%1)").arg(e.end == PressEnd::PanelHiddenAndDestroyed ? "true" : "false"));
                host->harness.Settle();
                EXPECT_EQ(root->property("panel").value<QQuickItem*>(), nullptr);
                break;
            }
            EXPECT_EQ(Sent(k), (std::vector<std::string>{k.down, k.up}));
            host.reset();
        }
    }
}
} // namespace panelkeyreleasetest
