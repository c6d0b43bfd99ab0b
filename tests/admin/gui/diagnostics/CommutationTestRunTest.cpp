// End to end: a microphone test in the program's run against the loopback
// test server. The GUI controller logs in with the devices diagnostic mode
// on; a view takes the test of a panel from "_device_diagnostic_manager"
// and starts it: the server takes the device into diagnostics and is asked
// for the partner connection, whose creation it announces; the test then
// waits for the administrator, whose verdict removes the connection, takes
// the device out of diagnostics and lands in the settings storage's file.

#include "DiagnosticRunFixture.h"

#include "QmlWarningRecorder.h"
#include "QtTestApp.h"
#include "brain/ControllerId.h"
#include "brain/ProgramRestClient.h"
#include "datamanager/IntercomDataManager.h"
#include "diagnostics/CommutationInOutTestObject.h"
#include "diagnostics/DeviceDiagnosticManager.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "gen_model/Configuration.h"
#include "rest_api/LoginParams.h"
#include "rest_client/IRestClient.h"
#include "rest_client/ServerPoller.h"
#include "support/LoopbackSetup.h"

#include <QtQml/QQmlEngine>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;
using Ui::Diagnostic::CommutationInOutTestObject;
using Ui::Diagnostic::DeviceDiagnosticManager;
using Ui::Diagnostic::ETestState;
using Ui::Diagnostic::ETestType;
using Ui::Diagnostic::TestStep;

// The state a stored results text holds for the test type `type` of
// `device`; none when it holds none.
std::optional<std::string> CommutationStoredState(const json& stored, const std::string& device, const std::string& type)
{
    std::vector<const json*> pending{&stored};
    while (!pending.empty())
    {
        const json* value = pending.back();
        pending.pop_back();
        if (value->is_object() && value->value("DeviceId", json()) == device && value->contains("TestResults"))
            for (const json& result : (*value)["TestResults"])
                if (result.value("TestType", json()) == type)
                    return result.value("TestState", std::string());
        if (value->is_structured())
            for (const json& inner : *value)
                pending.push_back(&inner);
    }
    return std::nullopt;
}

class CommutationTestRunTest : public DiagnosticRunFixture
{
protected:
    // The requests that change something, as the server took them since
    // its log was cleared last.
    std::vector<json> Writes()
    {
        std::vector<json> writes;
        for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
            if (entry.value("source", std::string()) == "rest" && entry.value("method", std::string()) != "GET" &&
                entry.value("target", std::string()) != "/api/authorization")
                writes.push_back(entry);
        return writes;
    }
    static const json* Find(const std::vector<json>& writes, const std::string& method, const std::string& target)
    {
        for (const json& write : writes)
            if (write.value("method", std::string()) == method && write.value("target", std::string()) == target)
                return &write;
        return nullptr;
    }
    static json Body(const json& write) { return json::parse(write.value("body", std::string()), nullptr, false); }
    // The device change that switches the in-diagnostics flag to `on`.
    static const json* DiagnosticsSwitch(const std::vector<json>& writes, bool on)
    {
        for (const json& write : writes)
            if (write.value("method", std::string()) == "PUT" && write.value("target", std::string()) == "/api/device" &&
                Body(write).value("InDiagnostics", json()) == json(on))
                return &write;
        return nullptr;
    }

    // The state the storage's files (the current copies, not the backups)
    // hold for the test.
    std::optional<std::string> StoredState(const std::string& device)
    {
        for (const auto& file : std::filesystem::recursive_directory_iterator(m_dir.Path()))
        {
            if (!file.is_regular_file() || file.path().extension() != ".json" ||
                file.path().parent_path().filename() == "copy")
                continue;
            std::ifstream in(file.path());
            const json stored = json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
            if (auto state = CommutationStoredState(stored, device, "Vx6xxIncludedMicrophone"))
                return state;
        }
        return std::nullopt;
    }
};

TEST_F(CommutationTestRunTest, TheMicrophoneTestConnectsWaitsForTheVerdictAndStoresIt)
{
    const std::string login = LoadDiagnosticConfiguration();
    StartWithProbe(login,
                   "    readonly property var manager: _device_diagnostic_manager\n"
                   "    property var test: null\n");
    qttest::QmlWarningRecorder warnings;

    const int result = RunAndInspect(nullptr, [&](QWindow& window) {
        QQmlEngine* engine = qmlEngine(&window);
        ASSERT_NE(engine, nullptr);
        auto* manager = qobject_cast<DeviceDiagnosticManager*>(window.property("manager").value<QObject*>());
        ASSERT_NE(manager, nullptr);
        Ui::IntercomDataManager* data = controller->DataManager();
        ASSERT_NE(data, nullptr);
        ASSERT_NO_FATAL_FAILURE(LogIn(Utf8ToWide(login), kPassword));
        ASSERT_TRUE(PumpUntil([&] { return manager->inDiagnosticMode() && !data->GetDevices().empty(); }, kWait))
            << "the diagnostic mode or the devices never came";

        // A panel's first abonent and an abonent of another device that the
        // connection rules let it be joined to: the first pair whose start
        // asks for the connection.
        const auto qml = [&](const QString& expression) { return qttest::Evaluate(*engine, &window, expression); };
        CommutationInOutTestObject* test = nullptr;
        QString deviceId;
        QString firstId;
        QString outId;
        for (const Ui::DeviceEntry* device : data->GetDevices())
        {
            if (device->abonents.size() < 4 || test != nullptr)
                continue;
            for (const Ui::DeviceEntry* other : data->GetDevices())
                for (const Ui::AbonentEntry& abonent : other->abonents)
                {
                    if (other == device || test != nullptr)
                        continue;
                    qml(QStringLiteral("test = manager.getTestObject(\"%1\", %2)")
                            .arg(device->data.deviceId)
                            .arg(static_cast<int>(ETestType::Vx6xxIncludedMicrophone)));
                    auto* candidate =
                        qobject_cast<CommutationInOutTestObject*>(window.property("test").value<QObject*>());
                    ASSERT_NE(candidate, nullptr);
                    qml(QStringLiteral("test.setOutAbonentId(\"%1\", false)").arg(abonent.data.abonentId));
                    m_server.Control({{"cmd", "clear_log"}});
                    qml(QStringLiteral("test.startTest()"));
                    if (candidate->Step() != TestStep::AwaitingConnection)
                        continue;
                    test = candidate;
                    deviceId = device->data.deviceId;
                    firstId = device->abonents.front().data.abonentId;
                    outId = abonent.data.abonentId;
                }
        }
        ASSERT_NE(test, nullptr) << "no pair of abonents may be connected";
        EXPECT_EQ(test->state(), ETestState::Preparation);

        // The device goes into diagnostics and the connection is asked for
        // (the client's requests may reach the server in either order).
        std::vector<json> writes;
        ASSERT_TRUE(PumpUntil(
            [&] {
                writes = Writes();
                return Find(writes, "POST", "/api/orv_intercom/connections") != nullptr &&
                       DiagnosticsSwitch(writes, true) != nullptr;
            },
            kWait))
            << json(writes).dump();
        EXPECT_EQ(Body(*DiagnosticsSwitch(writes, true)).value("Id", json()), deviceId.toStdString());
        const json asked = Body(*Find(writes, "POST", "/api/orv_intercom/connections"));
        ASSERT_TRUE(asked.is_array() && asked.size() == 1u) << asked.dump();
        EXPECT_EQ(asked[0].value("ConnectionType", json()), "PartnerConnection");
        ASSERT_EQ(asked[0]["Abonents"].size(), 2u) << asked.dump();
        EXPECT_EQ(asked[0]["Abonents"][0].value("AbonentId", json()), firstId.toStdString());
        EXPECT_EQ(asked[0]["Abonents"][1].value("AbonentId", json()), outId.toStdString());

        // The server announces the connection it made: the test waits for
        // the verdict over it.
        EXPECT_EQ(test->state(), ETestState::Preparation) << "no connection yet";
        brain->PostEvent(kNotificationsReadyEventId);
        ASSERT_TRUE(PumpUntil([&] { return test->state() == ETestState::InProgress; }, kWait))
            << "the connection's announcement never reached the test";
        EXPECT_EQ(test->Step(), TestStep::Measuring);
        const QString connectionId = test->Creator().ConnectionId();
        ASSERT_FALSE(connectionId.isEmpty());
        const auto& connections = data->GetIcomConnectionsList();
        EXPECT_TRUE(std::any_of(connections.begin(), connections.end(),
                                [&](const Ui::IcomConnectionEntry* held) { return held->data.connectionId == connectionId; }))
            << "the data manager holds the connection";

        // The verdict: the connection goes, the device leaves diagnostics
        // and the storage file holds Passed.
        m_server.Control({{"cmd", "clear_log"}});
        qml(QStringLiteral("test.setTestState(%1)").arg(static_cast<int>(ETestState::Passed)));
        EXPECT_EQ(test->state(), ETestState::Passed);
        EXPECT_TRUE(test->Creator().ConnectionId().isEmpty());
        ASSERT_TRUE(PumpUntil(
            [&] {
                writes = Writes();
                return Find(writes, "DELETE", "/api/orv_intercom/connections") != nullptr &&
                       DiagnosticsSwitch(writes, false) != nullptr;
            },
            kWait))
            << json(writes).dump();
        EXPECT_EQ(Body(*Find(writes, "DELETE", "/api/orv_intercom/connections")),
                  json::array({connectionId.toStdString()}));
        EXPECT_EQ(Body(*DiagnosticsSwitch(writes, false)).value("Id", json()), deviceId.toStdString());
        std::optional<std::string> stored;
        EXPECT_TRUE(PumpUntil(
            [&] {
                stored = StoredState(deviceId.toStdString());
                return stored == "Passed";
            },
            kWait))
            << "stored: " << stored.value_or("nothing");
        EXPECT_EQ(manager->getTestStateForDevice(deviceId, ETestType::Vx6xxIncludedMicrophone), ETestState::Passed);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
