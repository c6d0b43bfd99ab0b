/*
 * Checks which calls the REST client gets as a running brain's selected connection is chosen,
 * edited or removed, and with what endpoint config. Tests seed storage through MakeBrain, then
 * call InitBrain and StartBrain in that order, and afterwards change storage or post an event. The
 * calls land in one growing list that is compared as a string of names. Edits run on the brain
 * thread are checked right after they return, while the start and posted events are polled with
 * WaitFor.
 */
#include "BrainFixture.h"

#include "TestTempDir.h"
#include "WaitFor.h"
#include "brain/ControllerId.h"
#include "brain/RestController.h"
#include "rest_client/ClientEvents.h"

namespace OrvAdmin::testdouble
{
namespace
{
class RestControllerTest : public BrainFixture
{
protected:
    // Two saved connections, C1 selected, and a started brain whose start
    // has reached the controller.
    void StartWithC1Selected()
    {
        MakeBrain({{L"C1", Connection(L"C1", L"127.0.0.1", 9001)},
                   {L"C2", Connection(L"C2", L"127.0.0.2", 9002)},
                   {kAdminConfigKey, ConfigSelecting(L"C1")}});
        InitBrain();
        StartBrain();
        // Both start calls, Init and Start, must be in before the list is cleared. Otherwise a
        // late Start would show up among the calls of the test's own step.
        ASSERT_TRUE(testsupport::WaitFor([&] { return rest->Calls().size() >= 2; }));
        rest->Clear();
    }

    void EditConnection(const std::wstring& id, const std::function<void(ServerConnection&)>& edit)
    {
        // The lambda holds references to the arguments, so it relies on OnBrainThread finishing
        // the job before it returns. The tests rely on the same when they read the calls straight
        // after an edit.
        OnBrainThread(
            [&]
            {
                // The edit is made on a clone and stored back, so the change goes through storage
                // as a write instead of altering the stored value in place. The id must already
                // hold a connection, as the result is dereferenced unchecked.
                auto copy = Storage::CloneValue(*Storage::GetTypedValue<ServerConnectionValue>(Store(), id));
                edit(copy->Payload());
                Storage::StoreValue(Store(), id, copy, nullptr);
            });
    }
};

TEST_F(RestControllerTest, BrainStartInitialisesAndStartsTheClientForTheSelectedConnection)
{
    // The four addresses and two ports are all different, so an Init that mixed up A with B, or 1
    // with 2, would fail a comparison below.
    auto c1 = Connection(L"C1", L"127.0.0.1", 9001);
    c1->Payload().ServerIpAddrA2 = L"127.0.0.3";
    c1->Payload().ServerIpAddrB1 = L"127.0.0.4";
    c1->Payload().ServerIpAddrB2 = L"127.0.0.5";
    c1->Payload().ServerRestPortB = 9011;
    MakeBrain({{L"C1", c1}, {kAdminConfigKey, ConfigSelecting(L"C1")}});
    InitBrain();
    EXPECT_TRUE(rest->Calls().empty()) << "nothing before the brain runs";
    StartBrain();
    ASSERT_TRUE(testsupport::WaitFor([&] { return rest->Calls().size() >= 2; }));
    const auto calls = rest->Calls();
    // The names are joined in call order, so one comparison settles order and count: a third call
    // would fail it too.
    EXPECT_EQ(rest->Names(), L"Init Start");
    const RestApi::RestClientConfig& config = calls.front().config;
    EXPECT_TRUE(config.useHttps);
    EXPECT_EQ(config.addressA1, L"127.0.0.1");
    EXPECT_EQ(config.addressA2, L"127.0.0.3");
    EXPECT_EQ(config.portA, 9001);
    EXPECT_EQ(config.addressB1, L"127.0.0.4");
    EXPECT_EQ(config.addressB2, L"127.0.0.5");
    EXPECT_EQ(config.portB, 9011);
    EXPECT_FALSE(config.notificationsOnSync);
}

TEST_F(RestControllerTest, BrainStartWithoutASelectedConnectionLeavesTheClientAlone)
{
    // C1 is stored, but without an admin config nothing selects it.
    MakeBrain({{L"C1", Connection(L"C1", L"127.0.0.1", 9001)}});
    InitBrain();
    StartBrain();
    // No call is expected, so WaitFor has nothing to poll for; an empty job on the brain thread
    // serves as the barrier instead.
    OnBrainThread([] {}); // the start event has been handled
    EXPECT_EQ(rest->Names(), L"");
}

TEST_F(RestControllerTest, OnlyRestEndpointChangesOfTheSelectedConnectionRestartTheClient)
{
    StartWithC1Selected();
    struct Case
    {
        const wchar_t* id;
        std::function<void(ServerConnection&)> edit;
        const wchar_t* calls;
    };
    // The edits add up in storage, since each one clones what the row before it left. The C2 row
    // changes a REST port too, yet expects no call because C2 is not selected.
    const Case cases[] = {
        {L"C1", [](ServerConnection& c) { c.Title = L"renamed"; }, L""},
        {L"C1", [](ServerConnection& c) { c.Login = L"op2"; }, L""},
        {L"C1", [](ServerConnection& c) { c.ServerJsonTcpPortA = 16000; }, L""},
        {L"C2", [](ServerConnection& c) { c.ServerRestPortA = 9100; }, L""},
        {L"C1", [](ServerConnection& c) { c.ServerRestPortB = 9200; }, L"Stop Init Start"},
        {L"C1", [](ServerConnection& c) { c.ServerIpAddrA2 = L"127.0.0.9"; }, L"Stop Init Start"},
    };
    for (const Case& c : cases)
    {
        // Clearing before the edit, not after the check, keeps the last row's calls for the checks
        // after the loop, where index 1 is the Init of "Stop Init Start".
        rest->Clear();
        EditConnection(c.id, c.edit);
        EXPECT_EQ(rest->Names(), c.calls);
    }
    // The last restart's Init carries both edits.
    EXPECT_EQ(rest->Calls()[1].config.portB, 9200);
    EXPECT_EQ(rest->Calls()[1].config.addressA2, L"127.0.0.9");
}

TEST_F(RestControllerTest, SelectingAnotherConnectionSwitchesTheClient)
{
    StartWithC1Selected();
    EditConfig([](AdminConfig& config) { config.Language = OrvanelCommon::UiLanguage::Ru; });
    EXPECT_EQ(rest->Names(), L"") << "a language change does not concern the client";

    EditConfig([](AdminConfig& config) { config.ServerConnectionId = L"C2"; });
    EXPECT_EQ(rest->Names(), L"Stop Init Start");
    EXPECT_EQ(rest->Calls()[1].config.addressA1, L"127.0.0.2");
    EXPECT_EQ(rest->Calls()[1].config.portA, 9002);

    rest->Clear();
    // An id with no stored connection still stops the client and initialises it again, with an
    // empty address and port 0, but there is no Start. HTTPS stays on even in this empty config.
    EditConfig([](AdminConfig& config) { config.ServerConnectionId = L"NOT-STORED"; });
    EXPECT_EQ(rest->Names(), L"Stop Init");
    EXPECT_TRUE(rest->Calls()[1].config.addressA1.empty());
    EXPECT_EQ(rest->Calls()[1].config.portA, 0);
    EXPECT_TRUE(rest->Calls()[1].config.useHttps);
}

TEST_F(RestControllerTest, RemovingTheSelectedConnectionStopsTheClient)
{
    StartWithC1Selected();
    OnBrainThread([&] { Store().SetValue(L"C2", nullptr, nullptr); });
    EXPECT_EQ(rest->Names(), L"");
    // Removing the selected connection ends like selecting an unknown id: a Stop, then an Init
    // with an empty address, and no Start.
    OnBrainThread([&] { Store().SetValue(L"C1", nullptr, nullptr); });
    EXPECT_EQ(rest->Names(), L"Stop Init");
    EXPECT_TRUE(rest->Calls()[1].config.addressA1.empty());
}

TEST_F(RestControllerTest, ASuccessfulLoginIsKeptInTheSelectedConnection)
{
    StartWithC1Selected();
    brain->PostEvent(std::make_shared<OrvanelCommon::Event::RestClientLoggedIn>(std::wstring(L"op1"),
                                                                                std::wstring(L"session-1")));
    // The event is only posted, so the write to storage has to be polled for. C2 still reading
    // "admin" shows that the login went to the selected connection alone.
    ASSERT_TRUE(testsupport::WaitFor([&] { return StoredConnection(L"C1")->Payload().Login == L"op1"; }));
    EXPECT_EQ(StoredConnection(L"C2")->Payload().Login, L"admin");
    EXPECT_EQ(StoredConnection(L"C1")->Payload().Title, L"Title of C1") << "only the login changes";
    EXPECT_EQ(rest->Names(), L"") << "a login is no endpoint change";
}

TEST_F(RestControllerTest, AnnouncedNotificationsAreFetched)
{
    StartWithC1Selected();
    brain->PostEvent(std::make_shared<Sync::Event>(kNotificationsReadyEventId));
    ASSERT_TRUE(testsupport::WaitFor([&] { return rest->Names() == L"FetchNotifications"; }));
}

TEST_F(RestControllerTest, BrainStopStopsTheClientOnce)
{
    StartWithC1Selected();
    // One name has to cover both the stop and the deinit; a second Stop would read "Stop Stop".
    StopAndDeinit();
    EXPECT_EQ(rest->Names(), L"Stop");
}

TEST_F(RestControllerTest, StorageChangesAfterDeinitReachNoController)
{
    StartWithC1Selected();
    StopAndDeinit();
    // Drops the Stop of the shutdown itself. The removal that follows would give "Stop Init" in a
    // running brain.
    rest->Clear();
    // The controller is gone; its storage subscriptions must be too.
    brain->GetStorage()->SetValue(L"C1", nullptr, nullptr);
    EXPECT_EQ(rest->Names(), L"");
}
} // namespace
} // namespace OrvAdmin::testdouble
