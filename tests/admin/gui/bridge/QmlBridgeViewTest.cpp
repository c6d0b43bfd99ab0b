// Keyboard and view helpers of the bridge: Russian key codes, key texts,
// Space taken for push-to-talk, the JavaScript timer, the default column
// widths and the working folder.

#include "BridgeFixture.h"

#include <set>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtQml/QJSEngine>

#include "WaitFor.h"
#include "core/Environment.h"
#include "core/IEnvironment.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnums.h"

namespace OrvAdmin::testdouble
{
namespace
{
class QmlBridgeViewTest : public BridgeFixture
{
};

TEST_F(QmlBridgeViewTest, RussianKeysBecomeTheLatinKeysAtTheirPlaceAndKeysReadAsPortableText)
{
    struct Case
    {
        const char* expression;
        QVariant result;
    };
    const Case cases[] = {
        {"_qml_bridge.convertFromRussianKey(0x41F)", 0x47},
        {"_qml_bridge.convertFromRussianKey(0x410)", 0x46},
        {"_qml_bridge.convertFromRussianKey(0x42F)", 0x5A},
        {"_qml_bridge.convertFromRussianKey(0x401)", 0x401},
        {"_qml_bridge.convertFromRussianKey(65)", 65},
        {"_qml_bridge.isKeyUnknown(0x01000020)", true},
        {"_qml_bridge.isKeyUnknown(0x01000023)", true},
        {"_qml_bridge.isKeyUnknown(0x01FFFFFF)", true},
        {"_qml_bridge.isKeyUnknown(0x01000024)", false},
        {"_qml_bridge.isKeyUnknown(65)", false},
        {"_qml_bridge.keyToString(0x01000021, 0x04000000)", QStringLiteral("Ctrl+...")},
        {"_qml_bridge.keyToString(0x01000020, 0x06000000)", QStringLiteral("Ctrl+Shift+...")},
        {"_qml_bridge.keyToString(0x424, 0x04000000)", QStringLiteral("Ctrl+A")},
        {"_qml_bridge.keyToString(0x41, 0)", QStringLiteral("A")},
        {"_qml_bridge.keyToString(0x01000030, 0x08000000)", QStringLiteral("Alt+F1")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(Qml(QString::fromLatin1(c.expression)).toString(), c.result.toString());
    }
    // Every Cyrillic capital has its own Latin key.
    std::set<int> latin;
    for (int key = 0x410; key <= 0x42F; ++key)
        latin.insert(bridge->convertFromRussianKey(key));
    EXPECT_EQ(latin.size(), 32u);
    EXPECT_FALSE(latin.contains(0));
}

TEST_F(QmlBridgeViewTest, SpaceIsTakenOnlyWhileInterceptedAndItsRepeatsAreSwallowed)
{
    struct Case
    {
        bool intercept;
        QEvent::Type type;
        int key;
        bool repeat;
        bool consumed;
        Texts emitted;
    };
    const Case cases[] = {
        {false, QEvent::KeyPress, Qt::Key_Space, false, false, {}},
        {true, QEvent::KeyPress, Qt::Key_Space, false, true, {"spacePressed()"}},
        {true, QEvent::KeyPress, Qt::Key_Space, true, true, {}},
        {true, QEvent::KeyRelease, Qt::Key_Space, true, true, {}},
        {true, QEvent::KeyRelease, Qt::Key_Space, false, true, {"spaceReleased()"}},
        {true, QEvent::KeyPress, Qt::Key_A, false, false, {}},
    };
    QObject target;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.key) + (c.intercept ? " intercepted" : ""));
        bridge->setInterceptSpace(c.intercept);
        TakeSignals();
        QKeyEvent event(c.type, c.key, Qt::NoModifier, QString(), c.repeat);
        EXPECT_EQ(bridge->eventFilter(&target, &event), c.consumed);
        EXPECT_EQ(TakeSignals(), c.emitted);
    }
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    EXPECT_FALSE(bridge->eventFilter(nullptr, &event));
    EXPECT_FALSE(bridge->eventFilter(&target, nullptr));
}

TEST_F(QmlBridgeViewTest, AsTheApplicationsFilterItKeepsSpaceFromTheFocusedObject)
{
    struct Receiver : QObject
    {
        int keys = 0;
        bool event(QEvent* e) override
        {
            keys += e->type() == QEvent::KeyPress ? 1 : 0;
            return QObject::event(e);
        }
    } receiver;
    QCoreApplication::instance()->installEventFilter(bridge.get());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &press);
    Qml(QStringLiteral("_qml_bridge.interceptSpace = true"));
    QCoreApplication::sendEvent(&receiver, &press);
    QCoreApplication::instance()->removeEventFilter(bridge.get());
    EXPECT_EQ(receiver.keys, 1);
    EXPECT_EQ(TakeSignals(), (Texts{"interceptSpaceChanged()", "spacePressed()"}));
}

TEST_F(QmlBridgeViewTest, TheTimerCallsACallableOnceAndNothingElse)
{
    QJSEngine js;
    js.globalObject().setProperty(QStringLiteral("fired"), 0);
    const QJSValue callback = js.evaluate(QStringLiteral("(function () { fired += 1; return 'dropped'; })"));
    bridge->singleShot(0, callback);
    bridge->singleShot(0, QJSValue(5));
    bridge->singleShot(1, callback);
    EXPECT_EQ(js.globalObject().property(QStringLiteral("fired")).toInt(), 0) << "not before the event loop runs";
    EXPECT_TRUE(testsupport::WaitFor([&] {
        QCoreApplication::processEvents();
        return js.globalObject().property(QStringLiteral("fired")).toInt() == 2;
    }));

    // A timer whose bridge went first calls nothing.
    bridge->singleShot(0, callback);
    engine.reset();
    bridge.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(js.globalObject().property(QStringLiteral("fired")).toInt(), 2);
}

TEST_F(QmlBridgeViewTest, ColumnWidthsAreKeyedByRoleNumberAndTheWorkingFolderIsALocalUrl)
{
    using Ui::Role;
    const QVariantMap widths = Qml(QStringLiteral("_qml_bridge.getDefaultTableTextWidths()")).toMap();
    const std::pair<Role, int> expected[] = {{Role::TreeType, 10},      {Role::DeviceId, 11},
                                             {Role::TreeId, 14},        {Role::DeviceConnectionState, 15},
                                             {Role::AbonentId, 17},     {Role::AbonentTitle, 17},
                                             {Role::TreeTitleOrId, 20}};
    ASSERT_EQ(widths.size(), static_cast<qsizetype>(std::size(expected)));
    for (const auto& [role, width] : expected)
        EXPECT_EQ(widths.value(QString::number(static_cast<int>(role))).toInt(), width) << static_cast<int>(role);
    EXPECT_TRUE(widths.contains(QStringLiteral("278")));

    EnvironmentRef environment;
    const QUrl folder = Qml(QStringLiteral("_qml_bridge.getApplicationWorkingPath()")).toUrl();
    EXPECT_TRUE(folder.isLocalFile());
    EXPECT_EQ(folder, QUrl::fromLocalFile(QtCommon::ToQString(GetEnvironment()->GetBaseFolder())));
}

TEST_F(QmlBridgeViewTest, WithoutAGuiControllerOrKeyboardLanguageAndCapsLockReadEmptyAndOff)
{
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.getCurrentKeyboardLanguage()")).toString(), QString());
    EXPECT_FALSE(Qml(QStringLiteral("_qml_bridge.checkCapsLock()")).toBool()) << "offscreen has no keyboard";
}
} // namespace
} // namespace OrvAdmin::testdouble
