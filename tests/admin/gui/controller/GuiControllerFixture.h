#pragma once
// An administrator brain over a temporary storage folder whose GUI
// controller feeds recording receivers; the test thread is the GUI thread.
// Posted GUI work runs while the test waits (Pump, WaitForCall).

#include "GuiController.h"
#include "RecordingReceivers.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "brain/AdminBrain.h"
#include "config/AdminConfig.h"
#include "config/ServerConnection.h"
#include "rest_client/ClientEvents.h"
#include "storage/TypedValueHelpers.h"
#include "tcp_client/JsonTcpBinaryClient.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace OrvAdmin::testdouble
{
class GuiControllerFixture : public ::testing::Test
{
public:
    // The main view the controller's run loads here: the test program's own
    // (controller/qml/Main.qml), beside the program's, which stays where it is.
    static constexpr char kTestMainViewUrl[] = "qrc:/admin_gui_tests/controller/Main.qml";

    static std::shared_ptr<ServerConnectionValue> Connection(const std::wstring& id, const std::wstring& login = L"admin")
    {
        auto value = std::make_shared<ServerConnectionValue>();
        value->Payload().SetDefaults();
        value->Payload().Id = id;
        value->Payload().Title = L"Title of " + id;
        value->Payload().Login = login;
        return value;
    }

    static std::shared_ptr<AdminConfigValue> ConfigSelecting(const std::wstring& id)
    {
        auto value = std::make_shared<AdminConfigValue>();
        value->Payload().ServerConnectionId = id;
        return value;
    }

protected:
    ~GuiControllerFixture() override { EndBrain(); }

    // A started brain whose controller feeds `recording`; `initial` values
    // are stored at Init.
    void StartBrain(Storage::KeyValuePairs initial = {}, RestClientFactory restClient = {})
    {
        EndBrain();
        Core::BaseBrainParams params;
        params.baseFolder = m_dir.Wide();
        params.initialValues = std::move(initial);
        brain = std::make_unique<AdminBrain>(params, restClient, RtpAudioControlFactory());
        if (jsonTcpTimings)
            brain->SetJsonTcpClientTimings(*jsonTcpTimings);
        s_receivers = &recording.receivers;
        brain->SetGuiControllerFactory(&MakeController);
        ASSERT_TRUE(brain->Init().IsOk());
        s_receivers = nullptr;
        controller = dynamic_cast<GuiController*>(brain->GetGuiController());
        ASSERT_NE(controller, nullptr);
        controller->SetMainViewUrl(QString::fromLatin1(kTestMainViewUrl));
        ASSERT_TRUE(brain->Start().IsOk());
        m_started = true;
    }

    void EndBrain()
    {
        if (!brain)
            return;
        if (m_started)
            brain->Stop();
        brain->Deinit();
        m_started = false;
        controller = nullptr;
        brain.reset();
    }

    // Runs the GUI thread's posted work until `condition` holds.
    static bool PumpUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        return testsupport::WaitFor(
            [&] {
                QCoreApplication::processEvents();
                return condition();
            },
            timeout);
    }

    // Posts `event` to the brain, then a request success with a fresh id as a
    // marker, and runs the GUI work until the marker has arrived; returns the
    // calls the event caused (the marker's own left out).
    std::vector<std::string> Deliver(std::shared_ptr<Sync::Event> event)
    {
        const std::size_t before = recording.log->Size();
        const int marker = ++m_marker + 100000;
        brain->PostEvent(std::move(event));
        brain->PostEvent(std::make_shared<OrvanelCommon::Event::RestClientRequestSuccess>(marker, 1));
        const std::string markerText = "bridge.requestCompleted(" + std::to_string(marker) + ")";
        EXPECT_TRUE(PumpUntil([&] { return recording.log->Contains(markerText); })) << "the marker never arrived";
        std::vector<std::string> caused;
        const std::vector<Call> calls = recording.log->Calls();
        for (std::size_t i = before; i < calls.size(); ++i)
        {
            EXPECT_TRUE(calls[i].onGuiThread) << calls[i].text << " ran off the GUI thread";
            if (calls[i].text != markerText)
                caused.push_back(calls[i].text);
        }
        return caused;
    }

    // Runs `work` on the brain thread and waits.
    void OnBrainThread(const std::function<void()>& work) { brain->DoVoidFuncSync(work); }
    Storage::IKeyStorage& Store() { return *brain->GetStorage(); }

    std::shared_ptr<ServerConnectionValue> StoredConnection(const std::wstring& id)
    {
        std::shared_ptr<ServerConnectionValue> value;
        OnBrainThread([&] { value = Storage::GetTypedValue<ServerConnectionValue>(Store(), id); });
        return value;
    }

    testsupport::TempDir m_dir;
    // Set before StartBrain: the waits of the brain's JSON-over-TCP client.
    std::optional<OrvanelCommon::JsonTcpBinaryClientTimings> jsonTcpTimings;
    RecordingReceivers recording;
    std::unique_ptr<AdminBrain> brain;
    GuiController* controller = nullptr;

private:
    static IAdminGuiController* MakeController(AdminBrain& owner, int id)
    {
        return new GuiController(owner, id, s_receivers ? *s_receivers : Ui::GuiReceivers());
    }

    static inline Ui::GuiReceivers* s_receivers = nullptr;
    bool m_started = false;
    int m_marker = 0;
};
} // namespace OrvAdmin::testdouble
