// The notification dispatch on the GUI thread: every one of the 48 kinds
// reaches exactly the receivers of its kind, in batch order; nulls, unknown
// kinds and names in another letter case are only logged; the automation
// message and user-filter rules.

#include "EnvTestDebugLog.h"
#include "RecordingReceivers.h"
#include "controller/ControllerLog.h"
#include "controller/NotificationDispatcher.h"
#include "rest_api/AbonentNotify.h"
#include "rest_api/AutomationStateMachineNotify.h"
#include "rest_api/CustomAttributesConfigChangeNotify.h"
#include "rest_api/DectConfigChangeNotify.h"
#include "rest_api/DeviceChangeNotify.h"
#include "rest_api/DeviceCreateNotify.h"
#include "rest_api/DeviceDeletedNotify.h"
#include "rest_api/DeviceDiagnosticTestsStateChangeNotify.h"
#include "rest_api/DeviceStateNotify.h"
#include "rest_api/ErrorNotify.h"
#include "rest_api/EventLogQueryServicesChangeNotify.h"
#include "rest_api/GpioNotify.h"
#include "rest_api/GroupDeleteNotify.h"
#include "rest_api/GroupNotify.h"
#include "rest_api/InterchannelEchoCancellerConfigChangeNotify.h"
#include "rest_api/LayoutDeleteNotify.h"
#include "rest_api/LayoutNotify.h"
#include "rest_api/MailConfigChangeNotify.h"
#include "rest_api/MailServerNotify.h"
#include "rest_api/MediaServicesChangeNotify.h"
#include "rest_api/MixerConfigChangeNotify.h"
#include "rest_api/NotifyFactory.h"
#include "rest_api/OrvIntercomConnectionNotify.h"
#include "rest_api/ServerIntercomConfigChangeNotify.h"
#include "rest_api/SessionDataNotify.h"
#include "rest_api/ShowModalWindowNotify.h"
#include "rest_api/SinusDetectorNotify.h"
#include "rest_api/TrunkNotify.h"
#include "rest_api/UserFiltersChangeNotify.h"
#include "rest_api/UserNotify.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace OrvAdmin::testdouble
{
namespace
{
using namespace RestApi;
using Texts = std::vector<std::string>;
using OrvanelCommon::Event::NotifyList;

// Runs a real dispatcher against receivers that record their calls, and compares the recorded
// texts with the expected ones. A row pairs a kind's name with a builder for one notification and
// the calls it must cause. The fixture wraps notifications in a batch, empties the call log,
// dispatches, and hands back what the receivers logged. The first test walks the whole table, once
// as a single batch and once row by row; the later ones take single rules apart with notifications
// they mostly build themselves. The debug log is a second channel, and it keeps growing through a
// test because dispatching does not empty it.
struct DispatchRow
{
    const wchar_t* name;
    // A builder instead of a ready object: a batch takes ownership of what it is given, and the
    // table test needs the same row twice. A unique_ptr member would also make the row uncopyable,
    // and the braced list in Rows() copies its rows.
    std::function<std::unique_ptr<Notify>()> make;
    // Call texts in the order they must be logged. An argument in brackets, such as an id or a
    // count, shows that the notification's data arrived and not just that the method was called.
    Texts expected;
};

// For kinds whose expected text holds no id or count, so a default-constructed notification is
// enough.
template <class N> std::function<std::unique_ptr<Notify>()> Plain()
{
    return [] { return std::make_unique<N>(); };
}
// N is named by the caller and F is deduced from the lambda. The closure keeps its own copy of
// fill and runs it at each call, so every notification built from a row starts with the same
// fields.
template <class N, class F> std::function<std::unique_ptr<Notify>()> With(F fill)
{
    return [fill] {
        auto notification = std::make_unique<N>();
        // Fields are set while the static type is still N; the returned pointer is converted to
        // the base, through which they could not be reached.
        fill(*notification);
        return notification;
    };
}

// One row per kind, in the order of the dispatch table.
std::vector<DispatchRow> Rows()
{
    // Positions matter: another test picks the row at index 22 and expects UserDeleteNotify there.
    // Inserting a row above it shifts that index.
    return {
        {L"SessionDataNotify", With<SessionDataNotify>([](auto& n) { n.pflParams.emplace(); }), {"dm.ApplySessionData"}},
        {L"DeviceCreateNotify", Plain<DeviceCreateNotify>(), {"dm.OnDeviceCreated(false)"}},
        {L"DeviceChangeNotify",
         With<DeviceChangeNotify>([](auto& n) {
             // One removed and two added abonents, so swapped lists would show in the counts. The
             // expected texts also fix the order: device first, then removals (1), then additions
             // (2).
             n.removedAbonents = {L"a-1"};
             n.addedAbonents.resize(2);
         }),
         {"dm.OnDeviceChanged", "dm.OnAbonentsRemoved(1)", "dm.OnAbonentsAdded(2)"}},
        {L"DeviceStateNotify", With<DeviceStateNotify>([](auto& n) { n.id = L"d-1"; }), {"dm.OnDeviceState(d-1)"}},
        {L"DeviceDeletedNotify", With<DeviceDeletedNotify>([](auto& n) { n.deviceId = L"d-2"; }),
         {"dm.OnDeviceDeleted(d-2)"}},
        {L"AbonentNotify", Plain<AbonentNotify>(), {"dm.OnAbonentChanged", "sinus.OnAbonentChanged"}},
        {L"OrvIntercomConnectionCreateNotify", Plain<OrvIntercomConnectionCreateNotify>(),
         {"dm.OnConnectionCreated(true)", "diag.OnConnectionCreated"}},
        {L"OrvIntercomConnectionChangeNotify", Plain<OrvIntercomConnectionChangeNotify>(), {"dm.OnConnectionChanged"}},
        {L"OrvIntercomConnectionDeleteNotify",
         With<OrvIntercomConnectionDeleteNotify>([](auto& n) { n.connectionId = L"c-1"; }),
         {"dm.OnConnectionDeleted(c-1)", "diag.OnConnectionDeleted(c-1)"}},
        {L"ServerIntercomConfigChangeNotify", Plain<ServerIntercomConfigChangeNotify>(),
         {"bridge.ApplyServerIntercomConfig"}},
        {L"MixerConfigChangeNotify", Plain<MixerConfigChangeNotify>(), {"bridge.ApplyMixerConfig"}},
        {L"GPICreateNotify", With<GPICreateNotify>([](auto& n) { n.deviceId = L"g-1"; n.gpi.resize(1); }),
         {"dm.OnGpiCreated(g-1,1)"}},
        {L"GPOCreateNotify", With<GPOCreateNotify>([](auto& n) { n.deviceId = L"g-2"; n.gpo.resize(1); }),
         {"dm.OnGpoCreated(g-2,1)"}},
        {L"GPIChangeNotify", With<GPIChangeNotify>([](auto& n) { n.deviceId = L"g-3"; n.gpi.resize(2); }),
         {"dm.OnGpiChanged(g-3,2)"}},
        {L"GPOChangeNotify", With<GPOChangeNotify>([](auto& n) { n.deviceId = L"g-4"; n.gpo.resize(2); }),
         {"dm.OnGpoChanged(g-4,2)"}},
        {L"GPIDeleteNotify", With<GPIDeleteNotify>([](auto& n) { n.deviceId = L"g-5"; n.gpi = {1, 2, 3}; }),
         {"dm.OnGpiDeleted(g-5,3)"}},
        {L"GPODeleteNotify", With<GPODeleteNotify>([](auto& n) { n.deviceId = L"g-6"; n.gpo = {4}; }),
         {"dm.OnGpoDeleted(g-6,1)"}},
        {L"GroupCreateNotify", Plain<GroupCreateNotify>(), {"dm.OnGroupCreated(true)"}},
        {L"GroupChangeNotify", Plain<GroupChangeNotify>(), {"dm.OnGroupChanged"}},
        {L"GroupDeleteNotify", With<GroupDeleteNotify>([](auto& n) { n.groupId = L"grp-1"; }),
         {"dm.OnGroupDeleted(grp-1)"}},
        {L"UserCreateNotify", With<UserCreateNotify>([](auto& n) { n.user.id = L"u-1"; }), {"users.AddUser(u-1)"}},
        {L"UserChangeNotify", With<UserChangeNotify>([](auto& n) { n.user.id = L"u-2"; }),
         {"users.OnUserChanged(u-2)"}},
        {L"UserDeleteNotify", With<UserDeleteNotify>([](auto& n) { n.userId = L"u-3"; }), {"users.OnUserDeleted(u-3)"}},
        {L"MailConfigChangeNotify", Plain<MailConfigChangeNotify>(), {"mail.OnMailConfigChanged"}},
        {L"MailServerCreateNotify", With<MailServerCreateNotify>([](auto& n) { n.mailServer.id = L"m-1"; }),
         {"mail.AddMailServer(m-1)"}},
        {L"MailServerChangeNotify", With<MailServerChangeNotify>([](auto& n) { n.mailServer.id = L"m-2"; }),
         {"mail.OnMailServerChanged(m-2)"}},
        {L"MailServerDeleteNotify", With<MailServerDeleteNotify>([](auto& n) { n.id = L"m-3"; }),
         {"mail.OnMailServerDeleted(m-3)"}},
        {L"AutomationStateMachineCreateNotify", Plain<AutomationStateMachineCreateNotify>(),
         {"machines.OnStateMachineCreated(true)"}},
        {L"AutomationStateMachineChangeNotify", Plain<AutomationStateMachineChangeNotify>(),
         {"machines.OnStateMachineChanged"}},
        {L"AutomationStateMachineDeleteNotify",
         With<AutomationStateMachineDeleteNotify>([](auto& n) { n.stateMachineId = L"sm-1"; }),
         {"machines.OnStateMachineDeleted(sm-1)"}},
        {L"TrunkCreateNotify", Plain<TrunkCreateNotify>(), {"trunks.OnTrunkCreated"}},
        {L"TrunkChangeNotify", Plain<TrunkChangeNotify>(), {"trunks.OnTrunkChanged"}},
        {L"TrunkDeleteNotify", With<TrunkDeleteNotify>([](auto& n) { n.uniqueId = L"t-1"; }),
         {"trunks.OnTrunkDeleted(t-1)"}},
        {L"DectConfigChangeNotify", Plain<DectConfigChangeNotify>(), {"bridge.ApplyDectConfig"}},
        {L"EventLogQueryServicesChangeNotify",
         With<EventLogQueryServicesChangeNotify>([](auto& n) { n.services.services.resize(2); }),
         {"stats.OnQueryServicesChanged(2)", "logs.OnQueryServicesChanged(2)"}},
        {L"ShowModalWindowNotify",
         With<ShowModalWindowNotify>([](auto& n) {
             // userId stays unset here, so this row does not depend on the user id the fixture
             // gives the bridge.
             n.stateMachineName = L"Doors";
             n.message = L"Open";
         }),
         {"bridge.showAutomationMessage(Doors,Open)"}},
        {L"LayoutCreateNotify", Plain<LayoutCreateNotify>(), {"dm.OnLayoutCreated(true)"}},
        {L"LayoutChangeNotify", Plain<LayoutChangeNotify>(), {"dm.OnLayoutChanged"}},
        {L"LayoutDeleteNotify", With<LayoutDeleteNotify>([](auto& n) { n.layoutId = L"l-1"; }),
         {"dm.OnLayoutDeleted(l-1)"}},
        {L"InterchannelEchoCancellerConfigChangeNotify",
         With<InterchannelEchoCancellerConfigChangeNotify>([](auto& n) { n.config.echoCancellerItems.resize(1); }),
         {"echo.LoadConfig(1)"}},
        {L"CustomAttributesConfigChangeNotify",
         With<CustomAttributesConfigChangeNotify>([](auto& n) { n.attributes.resize(2); }),
         {"dm.OnCustomAttributesChanged(2)"}},
        {L"DeviceDiagnosticTestsStateChangeNotify", Plain<DeviceDiagnosticTestsStateChangeNotify>(),
         {"diag.OnTestsStateChanged"}},
        {L"SinusDetectorAbonentStateChangeNotify", Plain<SinusDetectorAbonentStateChangeNotify>(),
         {"sinus.OnAbonentStateChanged"}},
        {L"SinusDetectorAbonentStateCreateNotify", Plain<SinusDetectorAbonentStateCreateNotify>(),
         {"sinus.OnAbonentStateCreated"}},
        {L"SinusDetectorAbonentStateDeletedNotify",
         With<SinusDetectorAbonentStateDeletedNotify>([](auto& n) { n.abonentId = L"ab-1"; }),
         {"sinus.OnAbonentStateDeleted(ab-1)"}},
        {L"MediaServicesChangeNotify", With<MediaServicesChangeNotify>([](auto& n) { n.Counters.resize(3); }),
         {"dm.OnMediaServicesChanged(3)"}},
        {L"ErrorNotify", Plain<ErrorNotify>(), {"dm.OnServerError"}},
        {L"UserFiltersChangeNotify",
         With<UserFiltersChangeNotify>([](auto& n) {
             // Must equal the login the fixture gives the bridge, otherwise the filter is not
             // applied and the row fails.
             n.user = L"op1";
             n.filters.automationDevicesFilter = std::vector<std::wstring>{L"d1"};
         }),
         {"gpio.ApplyAutomationDevicesFilter(d1)"}},
    };
}

class NotificationDispatchTest : public ::testing::Test
{
protected:
    // m_scoped is built from m_debugLog, which works because m_debugLog is declared first and is
    // therefore already constructed.
    NotificationDispatchTest() : m_scoped(m_debugLog)
    {
        // The tests rely on both values: "op1" is matched against the user of a filter change,
        // "u-1" against the addressee of an automation message.
        m_recording.bridge->login = "op1";
        m_recording.bridge->userId = "u-1";
    }

    // Returns only the calls caused by this batch. The caller's shared_ptr keeps the notifications
    // alive afterwards, so a test can still compare addresses inside them. A null batch is passed
    // on as it is.
    Texts Dispatch(std::shared_ptr<NotifyList> batch)
    {
        m_recording.log->Clear();
        m_dispatcher.Dispatch(batch);
        return m_recording.log->Texts();
    }
    // A batch of one. The list holds unique_ptr elements, which cannot be copied out of a braced
    // list, so the notification is moved in.
    static std::shared_ptr<NotifyList> Batch(std::unique_ptr<Notify> notification)
    {
        auto batch = std::make_shared<NotifyList>();
        batch->push_back(std::move(notification));
        return batch;
    }
    // Picks the full text of matching records, prefix included, from everything logged since the
    // fixture was built. After several dispatches the lines of all of them are returned.
    std::vector<std::wstring> ProcessingLines() const
    {
        std::vector<std::wstring> lines;
        for (const auto& record : m_debugLog->Records())
            if (record.text.find(L"Processing notification of type: ") != std::wstring::npos)
                lines.push_back(record.text);
        return lines;
    }

    std::shared_ptr<envtest::RecordingDebugLog> m_debugLog = std::make_shared<envtest::RecordingDebugLog>();
    // Neither m_log nor m_dispatcher is given m_debugLog, so this object is the link that brings
    // their lines into it. Declared before both, it is in place when they are constructed and is
    // destroyed after them.
    envtest::ScopedProcessDebugLog m_scoped;
    RecordingReceivers m_recording;
    Ui::ControllerLog m_log;
    // Initialised from m_recording and m_log, so it has to stay below them in the declaration
    // order.
    Ui::NotificationDispatcher m_dispatcher{m_recording.receivers, m_log};
};

TEST_F(NotificationDispatchTest, EachOfTheFortyEightKindsReachesExactlyItsReceiversInBatchOrder)
{
    const std::vector<DispatchRow> rows = Rows();
    // Stops the test at a wrong count. The number alone would not notice one kind listed twice
    // with another left out; the set of names covers that.
    ASSERT_EQ(rows.size(), 48u);
    auto batch = std::make_shared<NotifyList>();
    Texts expected;
    std::set<std::wstring> names;
    for (const DispatchRow& row : rows)
    {
        batch->push_back(row.make());
        // The built object carries a type name of its own, so a row that pairs a name with the
        // wrong class is caught here and not as a puzzling dispatch failure.
        EXPECT_EQ(batch->back()->typeName, row.name) << "the row makes its own kind";
        EXPECT_TRUE(Ui::NotificationDispatcher::IsKnownKind(row.name));
        EXPECT_TRUE(RestApi::NotifyFactoryMap().contains(row.name)) << "the client reads this kind";
        names.insert(row.name);
        // Rows are joined end to end: "dm.ApplySessionData", then "dm.OnDeviceCreated(false)",
        // then the three texts of the device change, and so on.
        expected.insert(expected.end(), row.expected.begin(), row.expected.end());
    }
    EXPECT_EQ(names.size(), 48u);
    // Comparing whole vectors catches a missing call, an extra one and a wrong order alike.
    EXPECT_EQ(Dispatch(batch), expected);
    // The log still holds the calls of the big batch, since it is emptied only at the next
    // Dispatch. This check must therefore come before the loop below.
    for (const Call& call : m_recording.log->Calls())
        EXPECT_TRUE(call.onGuiThread) << call.text;

    // One by one, too: no kind reaches a receiver of another row.
    for (const DispatchRow& row : rows)
    {
        SCOPED_TRACE(WideToUtf8(row.name));
        // A fresh notification is built, as the first batch owns the earlier one. A stray call
        // that the long comparison would only show as a mismatch is tied here to its kind by the
        // trace.
        EXPECT_EQ(Dispatch(Batch(row.make())), row.expected);
    }
}

TEST_F(NotificationDispatchTest, NullsAreSkippedAndUnknownOrMiscasedKindsAreOnlyLogged)
{
    auto batch = std::make_shared<NotifyList>();
    // Put first, so that everything behind it proves a null entry does not end the batch.
    batch->push_back(nullptr);
    batch->push_back(std::make_unique<Notify>(L"NoSuchNotify"));
    batch->push_back(std::make_unique<Notify>(L"devicecreatenotify"));
    // A known name with one letter added, which a prefix comparison would wrongly accept.
    batch->push_back(std::make_unique<Notify>(L"UserDeleteNotifyX"));
    batch->push_back(std::make_unique<Notify>(L""));
    // The only entry that may reach a receiver. Being last, it shows that the entries before it
    // did not stop the loop.
    batch->push_back(Rows()[22].make()); // UserDeleteNotify
    EXPECT_EQ(Dispatch(batch), (Texts{"users.OnUserDeleted(u-3)"}));
    // Six entries give five lines: the null leaves none, while unknown kinds are logged just like
    // the known one.
    EXPECT_EQ(ProcessingLines(), (std::vector<std::wstring>{
                                     L"GuiController: Processing notification of type: NoSuchNotify",
                                     L"GuiController: Processing notification of type: devicecreatenotify",
                                     L"GuiController: Processing notification of type: UserDeleteNotifyX",
                                     L"GuiController: Processing notification of type: ",
                                     L"GuiController: Processing notification of type: UserDeleteNotify"}));
    // A null batch pointer, unlike a null entry inside a batch, must also pass without any call.
    EXPECT_EQ(Dispatch(nullptr), Texts{});
}

// The name is in the dispatch table but the object is a plain base Notify. The dispatcher has to
// check the object's type too, since casting on the name alone would read fields that do not
// exist.
TEST_F(NotificationDispatchTest, AKnownNameOnAnObjectOfAnotherKindReachesNoReceiver)
{
    EXPECT_EQ(Dispatch(Batch(std::make_unique<Notify>(L"DeviceCreateNotify"))), Texts{});
    bool logged = false;
    // Other records, such as the processing line, share this log, so the flag is gathered over all
    // of them instead of testing one position.
    for (const auto& record : m_debugLog->Records())
        logged |= record.level == 0 && record.text.find(L"DeviceCreateNotify does not carry") != std::wstring::npos;
    EXPECT_TRUE(logged);
}

TEST_F(NotificationDispatchTest, DeviceChangeAppliesOnlyTheAbonentListsThatHoldSomething)
{
    // Both lists are empty, so the device change stands alone, with no calls reporting zero
    // abonents.
    EXPECT_EQ(Dispatch(Batch(std::make_unique<DeviceChangeNotify>())), (Texts{"dm.OnDeviceChanged"}));
    auto added = std::make_unique<DeviceChangeNotify>();
    // Only one list is filled, which shows that the two are decided independently of each other.
    added->addedAbonents.resize(1);
    EXPECT_EQ(Dispatch(Batch(std::move(added))), (Texts{"dm.OnDeviceChanged", "dm.OnAbonentsAdded(1)"}));
}

TEST_F(NotificationDispatchTest, AnAutomationMessageIsShownToEveryoneOrToTheNamedUserOnly)
{
    struct Case
    {
        std::optional<std::wstring> userId;
        bool shown;
    };
    // The bridge's user id is "u-1". No addressee means everyone, "u-1" matches, "u-2" does not,
    // and "U-1" fails as well because the comparison respects letter case.
    for (const Case& c : {Case{std::nullopt, true}, Case{L"u-1", true}, Case{L"u-2", false}, Case{L"U-1", false}})
    {
        SCOPED_TRACE(c.userId ? WideToUtf8(*c.userId) : "no user");
        auto message = std::make_unique<ShowModalWindowNotify>();
        message->stateMachineName = L"Doors";
        message->message = L"Open";
        message->userId = c.userId;
        EXPECT_EQ(Dispatch(Batch(std::move(message))),
                  c.shown ? Texts{"bridge.showAutomationMessage(Doors,Open)"} : Texts{});
    }
}

TEST_F(NotificationDispatchTest, UserFiltersApplyOnlyToTheLoggedInUserAndOnlyWithADeviceFilter)
{
    struct Case
    {
        const char* name;
        QString login;
        std::wstring user;
        bool withFilter;
        bool applied;
    };
    // The conditions are broken one at a time against "own": "another user" has a filter but the
    // wrong name, "without a device filter" has the right name but no filter. Neither may reach
    // the receiver.
    for (const Case& c : {Case{"own", "op1", L"op1", true, true}, Case{"another user", "op1", L"op2", true, false},
                          Case{"nobody logged in", "", L"", true, false},
                          Case{"without a device filter", "op1", L"op1", false, false}})
    {
        SCOPED_TRACE(c.name);
        // Replaces the fixture's login for this case only; each round sets it again, so the cases
        // do not depend on their order.
        m_recording.bridge->login = c.login;
        auto filters = std::make_unique<UserFiltersChangeNotify>();
        filters->user = c.user;
        // Otherwise the field keeps its default state, which the dispatcher must treat as no
        // change to the device filter.
        if (c.withFilter)
            filters->filters.automationDevicesFilter = std::vector<std::wstring>{L"d1", L"d2"};
        EXPECT_EQ(Dispatch(Batch(std::move(filters))),
                  c.applied ? Texts{"gpio.ApplyAutomationDevicesFilter(d1,d2)"} : Texts{});
    }
}

TEST_F(NotificationDispatchTest, TheDectConfigurationIsANewCopyAndTheMixerConfigurationIsShared)
{
    auto batch = std::make_shared<NotifyList>();
    batch->push_back(std::make_unique<DectConfigChangeNotify>());
    batch->push_back(std::make_unique<MixerConfigChangeNotify>());
    // The raw pointers are taken before the dispatch, and the casts hold because the two entries
    // were pushed in this order just above. The batch stays the owner throughout.
    const auto* dect = static_cast<const DectConfigChangeNotify*>(batch->at(0).get());
    const auto* mixer = static_cast<const MixerConfigChangeNotify*>(batch->at(1).get());
    (void)Dispatch(batch);
    // Needed before the comparison below: a null pointer also differs from the config's address,
    // so that check would pass without any configuration having arrived.
    ASSERT_TRUE(m_recording.bridge->lastDect);
    // Different addresses prove a separate object. The batch still keeps the original alive, so
    // its memory cannot have been reused for the copy.
    EXPECT_NE(m_recording.bridge->lastDect.get(), &dect->config);
    const std::vector<Call> calls = m_recording.log->Calls();
    // Guards the index used next, and shows that each of the two notifications caused exactly one
    // call.
    ASSERT_EQ(calls.size(), 2u);
    // Index 1 is the mixer call, since the mixer entry is second in the batch. Equal addresses
    // mean the receiver was handed the configuration inside the notification, not a duplicate.
    EXPECT_EQ(calls[1].record, &mixer->config);
}
} // namespace
} // namespace OrvAdmin::testdouble
