#pragma once
// A device diagnostic manager over the recording REST client, a data
// manager holding devices read from small JSON texts, and a bridge, on an
// administrator brain over a temporary settings folder. The brain runs its
// thread only when a test starts it: the manager's storage work waits for
// it. The test thread is the GUI thread.

#include "../datamanager/DataManagerDeviceRecords.h"

#include "QtTestApp.h"
#include "RecordingRequestClient.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "brain/AdminBrain.h"
#include "bridge/QmlBridge.h"
#include "core/StringConvert.h"
#include "datamanager/IntercomDataManager.h"
#include "diagnostics/DeviceDiagnosticManager.h"
#include "diagnostics/LocalTestSettings.h"
#include "rest_api/Device.h"
#include "rest_api/ServerConfig.h"
#include "storage/StorageOperationInfo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace diagnostictest
{
using namespace OrvAdmin::Ui;
using namespace OrvAdmin::Ui::Diagnostic;

using datamanagertest::DeviceRecordFromJson;

// The members of a device of `type` with `abonents` abonents "<id>-a<n>";
// `boards` gives the VX-604 board of the first abonents in order, `extra`
// more members of the device.
inline std::string DeviceMembers(const std::string& id, const std::string& type, std::size_t abonents,
                                 const std::vector<std::string>& boards = {}, const std::string& extra = "")
{
    std::string text = "\"Id\":\"" + id + "\",\"Type\":\"" + type + "\"" + extra + ",\"Abonents\":[";
    for (std::size_t i = 0; i < abonents; ++i)
    {
        if (i > 0)
            text += ",";
        text += "{\"Id\":\"" + id + "-a" + std::to_string(i) + "\",\"DeviceId\":\"" + id + "\"";
        if (i < boards.size())
            text += ",\"Vx604Specific\":{\"BoardType\":\"" + boards[i] + "\"}";
        text += "}";
    }
    return text + "]";
}

inline std::shared_ptr<const RestApi::ServerConfig> ServerConfigWithMode(bool diagnosticMode)
{
    auto config = std::make_shared<RestApi::ServerConfig>();
    config->devicesDiagnosticMode = diagnosticMode;
    return config;
}

// The manager's signals by name, in the order they came.
class ManagerSignals
{
public:
    explicit ManagerSignals(DeviceDiagnosticManager& manager)
    {
        using M = DeviceDiagnosticManager;
        Add(manager, &M::inDiagnosticModeChanged, "inDiagnosticModeChanged");
        Add(manager, &M::qualityMeterConfigChanged, "qualityMeterConfigChanged");
        Add(manager, &M::parallelQualityMetersAmountChanged, "parallelQualityMetersAmountChanged");
        Add(manager, &M::checkNetErrorsAmountChanged, "checkNetErrorsAmountChanged");
        Add(manager, &M::sinusGeneratorFreqChanged, "sinusGeneratorFreqChanged");
        Add(manager, &M::testRestartAmountChanged, "testRestartAmountChanged");
        Add(manager, &M::connectionCreated, "connectionCreated");
        Add(manager, &M::qualityMetersReceived, "qualityMetersReceived");
        Add(manager, &M::allConnectionsForDeviceDeleted, "allConnectionsForDeviceDeleted");
        Add(manager, &M::resetTestConfigsInObjects, "resetTestConfigsInObjects");
        Add(manager, &M::applyTestConfigsInObjects, "applyTestConfigsInObjects");
        Add(manager, &M::testStarting, "testStarting");
        Add(manager, &M::testStateChanged, "testStateChanged");
    }

    std::vector<std::string> names;

private:
    template <class Signal> void Add(DeviceDiagnosticManager& manager, Signal signal, const char* name)
    {
        QObject::connect(&manager, signal, &m_context, [this, name] { names.emplace_back(name); });
    }

    QObject m_context;
};

// The view lets go of its `name`, and the engine collects the object:
// with `deleted` its deferred deletion runs too, else it stays queued. The
// event loop's other work does not run meanwhile (a test's pauses stay
// pending). False when the engine keeps the object.
inline bool LetGoOfTestObject(QQmlEngine& engine, const char* name, const QPointer<CommonTestObject>& object,
                              bool deleted)
{
    (void)qttest::Evaluate(engine, nullptr, QStringLiteral("this.%1 = null").arg(QString::fromLatin1(name)));
    return testsupport::WaitFor(
        [&] {
            engine.collectGarbage();
            if (deleted)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The engine wraps no object whose deletion it has queued.
            return object.isNull() || (!deleted && engine.newQObject(object.data()).isNull());
        },
        std::chrono::seconds(20));
}

class DiagnosticManagerFixture : public ::testing::Test
{
protected:
    DiagnosticManagerFixture()
    {
        Core::BaseBrainParams params;
        params.baseFolder = m_folder.Wide();
        brain = std::make_unique<OrvAdmin::AdminBrain>(params, OrvAdmin::RestClientFactory(),
                                                       OrvAdmin::RtpAudioControlFactory());
        EXPECT_TRUE(brain->Init().IsOk());
        bridge = std::make_unique<QmlBridge>(*brain);
        data = std::make_unique<IntercomDataManager>(client, *bridge);
        MakeManager();
    }
    ~DiagnosticManagerFixture() override
    {
        manager.reset();
        data.reset();
        bridge.reset();
        if (m_started)
            brain->Stop();
        brain->Deinit();
    }

    // The brain thread runs from now on.
    void StartBrain()
    {
        ASSERT_TRUE(brain->Start().IsOk());
        m_started = true;
    }
    // Stores this computer's test settings, which the manager reads when it
    // enters the diagnostic mode (the brain runs).
    void StoreLocalTestSettings(const LocalTestSettings& settings)
    {
        brain->DoVoidFuncSync([&] {
            brain->GetStorage()->SetValue(kLocalTestSettingsKey, std::make_shared<LocalTestSettingsValue>(settings),
                                          Storage::MakeOperationInfo());
        });
    }
    // A new manager in place of the current one.
    void MakeManager()
    {
        manager.reset();
        manager = std::make_unique<DeviceDiagnosticManager>(brain.get(), client, *data, *bridge);
    }

    void LoadDevices(const std::vector<std::string>& members)
    {
        std::vector<RestApi::Device> devices;
        for (const std::string& device : members)
            devices.push_back(DeviceRecordFromJson(device));
        data->LoadDevices(std::make_shared<const std::vector<RestApi::Device>>(std::move(devices)));
    }

    void SetMode(bool on) { manager->ApplyServerConfig(ServerConfigWithMode(on)); }

    // Runs the brain thread's queue (and so every storage write posted
    // before) and then the GUI thread's posted work.
    void Settle()
    {
        brain->DoVoidFuncSync([] {});
        QCoreApplication::processEvents();
    }
    static bool PumpUntil(const std::function<bool()>& condition)
    {
        return testsupport::WaitFor(
            [&] {
                QCoreApplication::processEvents();
                return condition();
            },
            std::chrono::seconds(20));
    }

    std::vector<std::wstring> RequestNames() const
    {
        std::vector<std::wstring> names;
        for (const auto& request : client.Requests())
            names.push_back(request.name);
        return names;
    }

    testsupport::TempDir m_folder;
    RestApi::testdouble::RecordingRequestClient client;
    std::unique_ptr<OrvAdmin::AdminBrain> brain;
    std::unique_ptr<QmlBridge> bridge;
    std::unique_ptr<IntercomDataManager> data;
    std::unique_ptr<DeviceDiagnosticManager> manager;

private:
    bool m_started = false;
};
} // namespace diagnostictest
