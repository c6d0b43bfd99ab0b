#pragma once
// An administrator brain on a temporary storage folder, with a recording
// REST client (alone, or passing its calls on to a real one) and a recording
// audio terminal.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RecordingAudioControl.h"
#include "RecordingRestClient.h"
#include "TestTempDir.h"
#include "brain/AdminBrain.h"
#include "config/AdminConfig.h"
#include "config/ServerConnection.h"
#include "storage/TypedValueHelpers.h"

namespace OrvAdmin::testdouble
{
class BrainFixture : public ::testing::Test
{
protected:
    ~BrainFixture() override { EndBrain(); }

    // A new brain over the fixture's folder; `initial` values are stored at
    // its Init before the configuration is prepared. With `realClient` the
    // recording client passes its calls on to the client that factory makes.
    AdminBrain& MakeBrain(Storage::KeyValuePairs initial = {}, RestClientFactory realClient = {})
    {
        EndBrain();
        Core::BaseBrainParams params;
        params.baseFolder = m_dir.Wide();
        params.initialValues = std::move(initial);
        audio = nullptr;
        brain = std::make_unique<AdminBrain>(
            params,
            [this, realClient](Sync::IEventSender& events)
            {
                rest = std::make_shared<RestApi::testdouble::RecordingRestClient>(realClient ? realClient(events)
                                                                                             : nullptr);
                return rest;
            },
            [this](metrics::Registry&)
            {
                auto created = std::make_unique<RecordingAudioControl>();
                audio = created.get();
                return created;
            });
        m_started = false;
        m_initialised = false;
        return *brain;
    }

    void InitBrain()
    {
        ASSERT_TRUE(brain->Init().IsOk());
        m_initialised = true;
    }

    void StartBrain()
    {
        ASSERT_TRUE(brain->Start().IsOk());
        m_started = true;
    }

    // Stop and Deinit as the entry does; the brain stays.
    void StopAndDeinit()
    {
        if (m_started)
            brain->Stop();
        if (m_initialised)
            brain->Deinit();
        m_started = m_initialised = false;
    }

    // StopAndDeinit, then the brain goes.
    void EndBrain()
    {
        if (!brain)
            return;
        StopAndDeinit();
        brain.reset();
        audio = nullptr;
    }

    // Runs `change` on the brain thread (directly before Start) and waits.
    void OnBrainThread(const std::function<void()>& change) { brain->DoVoidFuncSync(change); }

    Storage::IKeyStorage& Store() { return *brain->GetStorage(); }

    std::shared_ptr<AdminConfigValue> StoredConfig()
    {
        std::shared_ptr<AdminConfigValue> value;
        OnBrainThread([&] { value = Storage::GetTypedValue<AdminConfigValue>(Store(), kAdminConfigKey); });
        return value;
    }

    std::shared_ptr<ServerConnectionValue> StoredConnection(const std::wstring& id)
    {
        std::shared_ptr<ServerConnectionValue> value;
        OnBrainThread([&] { value = Storage::GetTypedValue<ServerConnectionValue>(Store(), id); });
        return value;
    }

    // Stores a copy of the configuration changed by `edit`, on the brain
    // thread.
    template <typename Edit> void EditConfig(Edit edit)
    {
        OnBrainThread(
            [&]
            {
                auto copy = Storage::CloneValue(*Storage::GetTypedValue<AdminConfigValue>(Store(), kAdminConfigKey));
                edit(copy->Payload());
                Storage::StoreValue(Store(), kAdminConfigKey, copy, nullptr);
            });
    }

    static std::shared_ptr<ServerConnectionValue> Connection(const std::wstring& id, const std::wstring& address,
                                                             int restPort)
    {
        auto value = std::make_shared<ServerConnectionValue>();
        value->Payload().SetDefaults();
        value->Payload().Id = id;
        value->Payload().Title = L"Title of " + id;
        value->Payload().ServerIpAddrA1 = address;
        value->Payload().ServerRestPortA = restPort;
        return value;
    }

    static std::shared_ptr<AdminConfigValue> ConfigSelecting(const std::wstring& id)
    {
        auto value = std::make_shared<AdminConfigValue>();
        value->Payload().ServerConnectionId = id;
        return value;
    }

    testsupport::TempDir m_dir;
    std::shared_ptr<RestApi::testdouble::RecordingRestClient> rest;
    RecordingAudioControl* audio = nullptr;
    std::unique_ptr<AdminBrain> brain;

private:
    bool m_started = false;
    bool m_initialised = false;
};
} // namespace OrvAdmin::testdouble
