// The test object of a test the administrator judges by hand, as the tests
// view drives it through QML: what the manager makes, the state it starts
// with, stores and signals, the start of a run and the stop another test
// causes, the end of a run whose object goes, the description kept with the
// held configuration, and the retry rule the measured tests follow.

#include "DiagnosticManagerFixture.h"

#include "QmlWarningRecorder.h"
#include "QtTestApp.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"

#include <nlohmann/json.hpp>

#include <QtQml/QJSEngine>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace diagnostictest
{
namespace
{
using nlohmann::json;
using S = ETestState;

std::shared_ptr<const RestApi::DeviceDiagnosticTestsConfig> ConfigWithDect(const std::wstring& description,
                                                                           std::uint32_t restarts = 0)
{
    auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
    config->Vx604DectTest.Description = description;
    config->TestRestartAmount = restarts;
    return config;
}

class CommonTestObjectTest : public DiagnosticManagerFixture
{
protected:
    void SetUp() override
    {
        LoadDevices({DeviceMembers("rack", "VX604", 4, {"DECT"}), DeviceMembers("other", "VX604", 4, {"DECT"})});
        engine.rootContext()->setContextProperty(QStringLiteral("_device_diagnostic_manager"), manager.get());
    }
    void TearDown() override
    {
        EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join('\n').toStdString();
    }
    ~CommonTestObjectTest() override { engine.collectGarbage(); }

    // Evaluated in the view's engine.
    QVariant Qml(const QString& expression) { return qttest::Evaluate(engine, nullptr, expression); }
    // A DECT test object of `device` as the view gets it, held by the view.
    CommonTestObject* ObjectFor(const char* device, const char* name = "dect")
    {
        Qml(QStringLiteral("this.%1 = _device_diagnostic_manager.getTestObject(\"%2\", %3)")
                .arg(QString::fromLatin1(name), QString::fromLatin1(device))
                .arg(static_cast<int>(ETestType::Vx604Dect)));
        return qobject_cast<CommonTestObject*>(Qml(QString::fromLatin1(name)).value<QObject*>());
    }
    std::vector<json> DeviceChanges() const
    {
        std::vector<json> bodies;
        for (const auto& request : client.Requests(L"ChangeDevice"))
            bodies.push_back(json::parse(WideToUtf8(request.args.at(0))));
        return bodies;
    }

    qttest::QmlWarningRecorder warnings;
    QQmlEngine engine;
};

TEST_F(CommonTestObjectTest, EachRequestMakesAFreshObjectWithTheStoredStateOwnedByTheView)
{
    SetMode(true);
    manager->ApplyTestsConfig(ConfigWithDect(L"Call the handset"));
    manager->StoreTestState(QStringLiteral("rack"), ETestType::Vx604Dect, S::Error);
    CommonTestObject* first = ObjectFor("rack", "first");
    CommonTestObject* second = ObjectFor("rack", "second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (CommonTestObject* object : {first, second})
    {
        EXPECT_EQ(object->state(), S::Error);
        EXPECT_EQ(object->type(), ETestType::Vx604Dect);
        EXPECT_EQ(object->description(), "Call the handset");
        EXPECT_EQ(QJSEngine::objectOwnership(object), QJSEngine::JavaScriptOwnership);
        EXPECT_EQ(object->parent(), nullptr);
    }
    EXPECT_EQ(Qml("first.state"), QVariant(static_cast<int>(S::Error)));
    EXPECT_EQ(Qml("first.type"), QVariant(static_cast<int>(ETestType::Vx604Dect)));
    EXPECT_EQ(Qml("first.description"), QVariant("Call the handset"));
    EXPECT_TRUE(client.Requests(L"ChangeDevice").empty()) << "making an object sends nothing";
}

TEST_F(CommonTestObjectTest, AStateIsSignalledWhenItChangesAndStoredWhenAsked)
{
    SetMode(true);
    CommonTestObject* object = ObjectFor("rack");
    ASSERT_NE(object, nullptr);
    QSignalSpy changed(object, &CommonTestObject::stateChanged);
    QSignalSpy stored(manager.get(), &DeviceDiagnosticManager::testStateChanged);

    Qml(QStringLiteral("dect.setTestState(%1, false)").arg(static_cast<int>(S::InProgress)));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(stored.size(), 0);
    EXPECT_EQ(manager->GetTestState(QStringLiteral("rack"), ETestType::Vx604Dect), S::NotStarted);

    Qml(QStringLiteral("dect.setTestState(%1)").arg(static_cast<int>(S::Passed)));
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(stored.size(), 1) << "the one-argument form stores";
    EXPECT_EQ(manager->GetTestState(QStringLiteral("rack"), ETestType::Vx604Dect), S::Passed);

    Qml(QStringLiteral("dect.setTestState(%1)").arg(static_cast<int>(S::Passed)));
    EXPECT_EQ(changed.size(), 2) << "an equal state";
    EXPECT_EQ(stored.size(), 1);
    EXPECT_TRUE(client.Requests(L"ChangeDevice").empty()) << "a verdict leaves the device in diagnostics";
}

TEST_F(CommonTestObjectTest, AStartPutsTheDeviceIntoDiagnosticsAndASecondOneOnlyPreparesAgain)
{
    SetMode(true);
    CommonTestObject* object = ObjectFor("rack");
    ASSERT_NE(object, nullptr);
    QSignalSpy changed(object, &CommonTestObject::stateChanged);
    QSignalSpy prepared(object, &CommonTestObject::commonPreparationFinished);
    QSignalSpy stored(manager.get(), &DeviceDiagnosticManager::testStateChanged);
    Qml("dect.startTest()");
    EXPECT_EQ(object->state(), S::Preparation);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(stored.size(), 1);
    EXPECT_EQ(prepared.size(), 1);
    EXPECT_EQ(manager->GetTestState(QStringLiteral("rack"), ETestType::Vx604Dect), S::Preparation);
    Qml("dect.startTest()");
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(stored.size(), 1);
    EXPECT_EQ(prepared.size(), 2);
    EXPECT_EQ(object->RestartCount(), 0u);
    const std::vector<json> changes = DeviceChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].value("InDiagnostics", false), true);

    // The verdict of the view: stored, the device stays in diagnostics.
    client.Clear();
    Qml(QStringLiteral("dect.setTestState(%1)").arg(static_cast<int>(S::Passed)));
    EXPECT_EQ(manager->GetTestState(QStringLiteral("rack"), ETestType::Vx604Dect), S::Passed);
    EXPECT_TRUE(client.Requests().empty());
}

TEST_F(CommonTestObjectTest, ATestOfAnotherTypeStopsTheRunningOnesOnEveryDevice)
{
    SetMode(true);
    CommonTestObject* running = ObjectFor("rack", "running");
    CommonTestObject* elsewhere = ObjectFor("other", "elsewhere");
    CommonTestObject* idle = ObjectFor("other", "idle");
    ASSERT_TRUE(running && elsewhere && idle);
    Qml("running.startTest(); elsewhere.startTest()");
    client.Clear();

    manager->startNewTest(QStringLiteral("other"), ETestType::Vx604Dect);
    std::vector<json> changes = DeviceChanges();
    ASSERT_EQ(changes.size(), 1u) << "a test of the same type stops nothing";
    EXPECT_EQ(changes[0].value("InDiagnostics", false), true);

    client.Clear();
    manager->startNewTest(QStringLiteral("other"), ETestType::Vx604Gpio);
    changes = DeviceChanges();
    // Each running object takes its device out, the idle one sends nothing,
    // and then the start puts its device in: last, so that the stop of the
    // test running on the same device does not undo it.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], json::parse(R"({"Id":"rack","InDiagnostics":false,"CustomAttributeValues":{},"Abonents":[]})"));
    EXPECT_EQ(changes[1].value("Id", ""), "other");
    EXPECT_EQ(changes[1].value("InDiagnostics", true), false);
    EXPECT_EQ(changes[2].value("Id", ""), "other");
    EXPECT_EQ(changes[2].value("InDiagnostics", false), true);
    EXPECT_EQ(running->state(), S::NotStarted) << "a stopped test still shows a run";
    EXPECT_EQ(manager->GetTestState(QStringLiteral("rack"), ETestType::Vx604Dect), S::NotStarted);

    client.Clear();
    Qml("idle.stopTest()");
    EXPECT_TRUE(client.Requests().empty()) << "a test that does not run sends nothing";
}

// The view lets go of a DECT test that is prepared or in progress (another
// device shown): the device leaves diagnostics if the object's start put it
// in and no stop has taken it out yet, never twice, and the stored state
// says the test no longer runs, so an object asked for later starts from
// Not started. A verdict stays as judged. An object asked for again while
// the test runs carries it on: the first one's going sends nothing, the
// last one's ends the run.
TEST_F(CommonTestObjectTest, ADectTestGoneWhileItRunsLeavesItsDeviceOutOfDiagnosticsAndNotStarted)
{
    SetMode(true);
    const json rackOut = json::parse(R"({"Id":"rack","InDiagnostics":false,"CustomAttributeValues":{},"Abonents":[]})");
    const QString start = QStringLiteral("dect.startTest();");
    const auto judge = [](S state) { return QStringLiteral("dect.setTestState(%1);").arg(static_cast<int>(state)); };
    const struct
    {
        const char* what;
        S stored; // before the object is asked for
        QString then;
        std::vector<json> sent; // when it goes
        S storedAfter;
    } cases[] = {
        {"started", S::NotStarted, start, {rackOut}, S::NotStarted},
        {"started again", S::NotStarted, start + QStringLiteral("dect.restartTest()"), {rackOut}, S::NotStarted},
        {"in progress", S::NotStarted, start + judge(S::InProgress), {rackOut}, S::NotStarted},
        {"stopped", S::NotStarted, start + QStringLiteral("dect.stopTest()"), {}, S::NotStarted},
        {"a run stored before", S::Preparation, QString(), {}, S::NotStarted},
        {"judged", S::NotStarted, start + judge(S::Passed), {}, S::Passed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        manager->StoreTestState(QStringLiteral("rack"), ETestType::Vx604Dect, c.stored);
        CommonTestObject* object = ObjectFor("rack");
        ASSERT_NE(object, nullptr);
        Qml(c.then);
        client.Clear();
        delete object;
        EXPECT_EQ(DeviceChanges(), c.sent);
        EXPECT_EQ(manager->GetTestState(QStringLiteral("rack"), ETestType::Vx604Dect), c.storedAfter);
        const CommonTestObject* later = ObjectFor("rack", "later");
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(later->state(), c.storedAfter);
    }

    SCOPED_TRACE("asked for again while it runs");
    manager->StoreTestState(QStringLiteral("rack"), ETestType::Vx604Dect, S::NotStarted);
    CommonTestObject* first = ObjectFor("rack");
    ASSERT_NE(first, nullptr);
    Qml(start);
    CommonTestObject* again = ObjectFor("rack", "again");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->state(), S::Preparation);
    client.Clear();
    delete first;
    EXPECT_TRUE(DeviceChanges().empty()) << "the first object gone";
    EXPECT_EQ(manager->GetTestState(QStringLiteral("rack"), ETestType::Vx604Dect), S::Preparation);
    delete again;
    EXPECT_EQ(DeviceChanges(), std::vector<json>{rackOut}) << "the last object gone";
    EXPECT_EQ(manager->GetTestState(QStringLiteral("rack"), ETestType::Vx604Dect), S::NotStarted);
}

TEST_F(CommonTestObjectTest, TheDescriptionFollowsTheHeldConfiguration)
{
    SetMode(true);
    CommonTestObject* object = ObjectFor("rack");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->description(), "") << "made while no configuration is held";
    QSignalSpy changed(object, &CommonTestObject::descriptionChanged);
    Qml("dect.resetConfig()");
    EXPECT_EQ(changed.size(), 0);

    manager->ApplyTestsConfig(ConfigWithDect(L"First"));
    EXPECT_EQ(object->description(), "First");
    EXPECT_EQ(changed.size(), 1);

    Qml("dect.description = \"Edited\"");
    Qml("dect.description = \"Edited\"");
    EXPECT_EQ(changed.size(), 2);
    manager->applyTestsConfig();
    const auto sent = client.Requests(L"SetDeviceDiagnosticTestsConfig");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(json::parse(WideToUtf8(sent[0].args.at(0)))["Vx604DectTest"]["Description"], "Edited");

    Qml("dect.description = \"Unsaved\"");
    manager->resetTestsConfig();
    EXPECT_EQ(object->description(), "Edited") << "a reset takes the applied description back";
}

// What the measured tests do on a failed measurement: stop, and run again
// until the configured number of restarts is used up.
class RetryingTest : public CommonTestObject
{
public:
    using CommonTestObject::CommonTestObject;
    using CommonTestObject::RetryOrFail;
    void stopTest(ETestState test_state) override
    {
        stops.push_back(test_state);
        CommonTestObject::stopTest(test_state);
    }
    std::vector<ETestState> stops;
};

TEST_F(CommonTestObjectTest, AFailedRunIsRepeatedUntilTheRestartsAreUsedUp)
{
    SetMode(true);
    const struct
    {
        std::uint32_t restarts;
        std::vector<S> stops;
        int starts;
    } cases[] = {
        {0, {S::Error}, 1},
        {2, {S::NotStarted, S::NotStarted, S::Error}, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.restarts);
        manager->ApplyTestsConfig(ConfigWithDect(L"d", c.restarts));
        RetryingTest test(*manager, QStringLiteral("rack"), ETestType::Vx604Dect, nullptr);
        QSignalSpy prepared(&test, &CommonTestObject::commonPreparationFinished);
        test.startTest();
        for (std::size_t failure = 0; failure < c.stops.size(); ++failure)
            test.RetryOrFail();
        EXPECT_EQ(test.stops, c.stops);
        EXPECT_EQ(prepared.size(), c.starts);
        EXPECT_EQ(test.RestartCount(), c.restarts);
    }
}
} // namespace
} // namespace diagnostictest
