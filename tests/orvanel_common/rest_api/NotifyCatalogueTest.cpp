/*
 * Checks which notification kinds can be created, how they read and write JSON, and how an answer
 * is turned into a batch. Catalogue pairs each name with its class; it is compared with the test
 * server's list and with NotifyFactoryMap, and then drives the round trips of generated
 * notifications. Batches are read from a finished JSON value by ReadNotifications or during
 * parsing by a NotifyBatchReader, and both ways must give the same notifications in the same
 * order. Unreadable elements are dropped, counted and logged, and the count makes the batch ask
 * for a reload. The last tests pin payload rules of single kinds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "EnvTestDebugLog.h"
#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "core/StringConvert.h"
#include "gen_model/Generator.h"
#include "gen_model/Notifications.h"
#include "json/Utf8PieceParser.h"
#include "rest_api/AbonentNotify.h"
#include "rest_api/AutomationStateMachineNotify.h"
#include "rest_api/ConnectionNotify.h"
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
#include "rest_api/MatrixConfigChangeNotify.h"
#include "rest_api/MixerConfigChangeNotify.h"
#include "rest_api/MonitorDeviceChangeNotify.h"
#include "rest_api/NotifyFactory.h"
#include "rest_api/OrvIntercomConnectionNotify.h"
#include "rest_api/ServerIntercomConfigChangeNotify.h"
#include "rest_api/ServerSharedConfigChangedNotify.h"
#include "rest_api/SessionDataNotify.h"
#include "rest_api/ShowModalWindowNotify.h"
#include "rest_api/SinusDetectorNotify.h"
#include "rest_api/TrunkNotify.h"
#include "rest_api/UserFiltersChangeNotify.h"
#include "rest_api/UserNotify.h"
#include "json/JsonValue.h"

namespace
{
using json = nlohmann::json;
using RestApi::Notify;
using RestApi::NotifyBatch;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

// The pointer needs no owner: the object that typeid refers to lives until the program ends.
struct Kind
{
    const wchar_t* name;
    const std::type_info* type;
};

// One token supplies both the wide text and the class, so a name cannot be paired with the wrong
// type. ORV_KIND(ErrorNotify) becomes {L"ErrorNotify", &typeid(RestApi::ErrorNotify)}.
#define ORV_KIND(name)                                                                                                 \
    {                                                                                                                  \
        L## #name, &typeid(RestApi::name)                                                                              \
    }

// Every kind of the server's catalogue, in its order.
const std::vector<Kind>& Catalogue()
{
    // Built once on the first call, so the returned reference stays valid. The order of the
    // entries matters because the factory test compares them with the server's list by index.
    static const std::vector<Kind> kinds = {
        ORV_KIND(SessionDataNotify),
        ORV_KIND(AbonentNotify),
        ORV_KIND(GPICreateNotify),
        ORV_KIND(GPIChangeNotify),
        ORV_KIND(GPIDeleteNotify),
        ORV_KIND(GPOCreateNotify),
        ORV_KIND(GPOChangeNotify),
        ORV_KIND(GPODeleteNotify),
        ORV_KIND(DeviceCreateNotify),
        ORV_KIND(DeviceChangeNotify),
        ORV_KIND(DeviceDeletedNotify),
        ORV_KIND(DeviceStateNotify),
        ORV_KIND(ConnectionCreateNotify),
        ORV_KIND(ConnectionChangeNotify),
        ORV_KIND(ConnectionDeleteNotify),
        ORV_KIND(ErrorNotify),
        ORV_KIND(GroupCreateNotify),
        ORV_KIND(GroupChangeNotify),
        ORV_KIND(GroupDeleteNotify),
        ORV_KIND(UserCreateNotify),
        ORV_KIND(UserChangeNotify),
        ORV_KIND(UserDeleteNotify),
        ORV_KIND(LayoutCreateNotify),
        ORV_KIND(LayoutChangeNotify),
        ORV_KIND(LayoutDeleteNotify),
        ORV_KIND(MixerConfigChangeNotify),
        ORV_KIND(DectConfigChangeNotify),
        ORV_KIND(OrvIntercomConnectionCreateNotify),
        ORV_KIND(OrvIntercomConnectionChangeNotify),
        ORV_KIND(OrvIntercomConnectionDeleteNotify),
        ORV_KIND(AutomationStateMachineCreateNotify),
        ORV_KIND(AutomationStateMachineChangeNotify),
        ORV_KIND(AutomationStateMachineDeleteNotify),
        ORV_KIND(ServerIntercomConfigChangeNotify),
        ORV_KIND(TrunkCreateNotify),
        ORV_KIND(TrunkChangeNotify),
        ORV_KIND(TrunkDeleteNotify),
        ORV_KIND(MailConfigChangeNotify),
        ORV_KIND(MailServerCreateNotify),
        ORV_KIND(MailServerChangeNotify),
        ORV_KIND(MailServerDeleteNotify),
        ORV_KIND(ShowModalWindowNotify),
        ORV_KIND(EventLogQueryServicesChangeNotify),
        ORV_KIND(MatrixConfigChangeNotify),
        ORV_KIND(InterchannelEchoCancellerConfigChangeNotify),
        ORV_KIND(CustomAttributesConfigChangeNotify),
        ORV_KIND(DeviceDiagnosticTestsStateChangeNotify),
        ORV_KIND(SinusDetectorAbonentStateCreateNotify),
        ORV_KIND(SinusDetectorAbonentStateChangeNotify),
        ORV_KIND(SinusDetectorAbonentStateDeletedNotify),
        ORV_KIND(MonitorDeviceChangeNotify),
        ORV_KIND(MediaServicesChangeNotify),
        ORV_KIND(ServerSharedConfigChangedNotify),
        ORV_KIND(UserFiltersChangeNotify),
    };
    return kinds;
}

#undef ORV_KIND

// Gives null for a name that is not in the table; otherwise the caller owns the new object. The
// match is exact, so a name in other case is not found.
std::unique_ptr<Notify> Make(const std::wstring& name)
{
    const auto& table = RestApi::NotifyFactoryMap();
    const auto found = table.find(name);
    if (found == table.end())
        return nullptr;
    return std::unique_ptr<Notify>(found->second());
}

TEST(NotifyCatalogue, FactoryTableHoldsEveryKindWithItsClass)
{
    // The catalogue above is the test server's, kind for kind and in order.
    const std::vector<std::string>& serverKinds = testserver::gen::NotificationKinds();
    ASSERT_EQ(serverKinds.size(), 54u);
    // Both sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(Catalogue().size(), serverKinds.size());
    for (std::size_t i = 0; i < serverKinds.size(); ++i)
    {
        const Kind& kind = Catalogue()[i];
        EXPECT_EQ(WideToUtf8(kind.name), serverKinds[i]) << i;
        const std::unique_ptr<Notify> notify = Make(kind.name);
        // A null result has to stop the test here, since the lines below dereference it.
        ASSERT_NE(notify, nullptr) << WideToUtf8(kind.name);
        EXPECT_EQ(notify->typeName, kind.name);
        // Applied to a polymorphic object, typeid gives the class it was created as. An entry that
        // creates a base class or a sibling fails here, and so does one that creates a derived
        // class, which a dynamic_cast would let through.
        EXPECT_TRUE(typeid(*notify) == *kind.type) << WideToUtf8(kind.name);
        // Each call creates a new object.
        EXPECT_NE(Make(kind.name).get(), notify.get());
    }
    // Exactly the catalogue's kinds, no others.
    EXPECT_EQ(RestApi::NotifyFactoryMap().size(), Catalogue().size());

    // Creation and change kinds share their payload base.
    const auto isA = [](const wchar_t* name, auto* base)
    {
        // The base argument is a null pointer that serves just to pass a type. It is never
        // dereferenced: decltype turns it into the target of the cast.
        const std::unique_ptr<Notify> notify = Make(name);
        return dynamic_cast<decltype(base)>(notify.get()) != nullptr;
    };
    EXPECT_TRUE(isA(L"ConnectionChangeNotify", static_cast<RestApi::ConnectionNotify*>(nullptr)));
    EXPECT_TRUE(isA(L"OrvIntercomConnectionCreateNotify", static_cast<RestApi::OrvIntercomConnectionNotify*>(nullptr)));
    EXPECT_TRUE(
        isA(L"AutomationStateMachineChangeNotify", static_cast<RestApi::AutomationStateMachineNotify*>(nullptr)));
    EXPECT_TRUE(isA(L"TrunkCreateNotify", static_cast<RestApi::TrunkNotify*>(nullptr)));
    EXPECT_TRUE(isA(L"MailServerChangeNotify", static_cast<RestApi::MailServerNotify*>(nullptr)));
    EXPECT_TRUE(isA(L"GroupCreateNotify", static_cast<RestApi::GroupNotify*>(nullptr)));
    EXPECT_TRUE(isA(L"LayoutChangeNotify", static_cast<RestApi::LayoutNotify*>(nullptr)));
    // The removal kinds tested here do not derive from the payload base, so code that casts to
    // GroupNotify or ConnectionNotify does not mistake a removal for a creation or a change.
    EXPECT_FALSE(isA(L"GroupDeleteNotify", static_cast<RestApi::GroupNotify*>(nullptr)));
    EXPECT_FALSE(isA(L"ConnectionDeleteNotify", static_cast<RestApi::ConnectionNotify*>(nullptr)));
}

// Every kind the test server generates reads and writes back to the
// same JSON, compared in the generator's own JSON library.
TEST(NotifyCatalogue, GeneratedNotificationsWriteBackUnchanged)
{
    // The configuration is filled with devices, abonents and connections so that the notifications
    // made from it have records to carry.
    testserver::gen::GeneratorOptions options;
    options.seed = 23;
    options.devices = 30;
    options.abonents = 90;
    options.slotCount = 120;
    options.connections = 20;
    const testserver::gen::Configuration config = testserver::gen::Generate(options);
    for (const Kind& kind : Catalogue())
    {
        const std::string name = WideToUtf8(kind.name);
        std::size_t generated = 0;
        // A variant may yield no notification for a kind and is then skipped. The count after the
        // loop demands at least one per kind, since a kind without any would otherwise pass
        // unchecked.
        for (std::uint64_t variant = 0; variant < 6; ++variant)
        {
            const std::optional<json> notification = testserver::gen::MakeNotificationOfKind(config, name, variant);
            if (!notification)
                continue;
            ++generated;
            // The notification is wrapped in an array because ReadNotifications takes a whole
            // answer. Reading it this way also tests the choice of the class from "Type".
            const NotifyBatch batch = RestApi::ReadNotifications(resttest::ToOurs(json::array({*notification})));
            EXPECT_FALSE(batch.ReloadNeeded()) << notification->dump();
            // Checked before the first element is taken; the dump in the message shows which
            // notification was lost.
            ASSERT_EQ(batch.notifications.size(), 1u) << notification->dump();
            const Notify& read = *batch.notifications[0];
            EXPECT_TRUE(typeid(read) == *kind.type) << name;
            JSON::Value written;
            read.ToJson(written);
            // The written text is parsed again before it is compared, so key order and number
            // formatting do not count, but a missing, extra or changed value does.
            EXPECT_EQ(json::parse(written.ToUtf8String()), *notification) << name;
        }
        EXPECT_GT(generated, 0u) << name;
    }
}

// The notifications of an answer read while it is parsed in pieces of
// `piece` bytes; an answer that does not parse as an array gives an empty
// batch, as the session's fetch drops it.
NotifyBatch NotifyReadStreamed(const std::string& text, std::size_t piece)
{
    JSON::Value value;
    // The parser is given the address of the reader, so the reader is declared first and is
    // destroyed after the parser.
    RestApi::NotifyBatchReader reader;
    JSON::Utf8PieceParser parser(value, &reader);
    // The last piece may be shorter, as substr stops at the end: ten bytes in pieces of four are
    // cut at 0, 4 and 8. The piece size must not be 0, or the loop would never advance.
    for (std::size_t at = 0; at < text.size(); at += piece)
        parser.Put(std::string_view(text).substr(at, piece));
    // Finish has to run before the type is looked at, because the value is complete only then; the
    // order of the two conditions ensures it. A text that parses but is not an array also gives an
    // empty batch.
    if (!parser.Finish(text) || value.GetType() != JSON::Value::kArray)
        return NotifyBatch();
    // The notifications were collected while the pieces arrived, so they are taken from the reader
    // and not read again from the value.
    return reader.Take();
}

// The session reads a batch while it arrives: every generated kind in one
// answer, parsed in pieces that cut through keys, numbers and characters,
// gives the notifications the whole answer gives, in its order.
TEST(NotifyCatalogue, ABatchReadWhileParsedEqualsTheWholeAnswerRead)
{
    testserver::gen::GeneratorOptions options;
    options.seed = 29;
    options.devices = 30;
    options.abonents = 90;
    options.slotCount = 120;
    options.connections = 20;
    const testserver::gen::Configuration config = testserver::gen::Generate(options);
    json answer = json::array();
    // The variants form the outer loop, so notifications of different kinds stand next to each
    // other and the reader has to change class from element to element.
    for (std::uint64_t variant = 0; variant < 3; ++variant)
        for (const Kind& kind : Catalogue())
            if (auto notification = testserver::gen::MakeNotificationOfKind(config, WideToUtf8(kind.name), variant))
                answer.push_back(std::move(*notification));
    const std::string text = answer.dump();
    const NotifyBatch whole = RestApi::ReadNotifications(resttest::ToOurs(answer));
    // If the whole answer lost an element, the comparison below would leave it out on both sides;
    // this makes sure that each element sent is covered.
    ASSERT_EQ(whole.notifications.size(), answer.size());
    // Pieces of one byte split every token and every character of several bytes, 13 moves the cuts
    // to changing places, and the last size hands over the text in one piece.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{13}, std::size_t{4096}, text.size()})
    {
        const NotifyBatch streamed = NotifyReadStreamed(text, piece);
        EXPECT_EQ(streamed.unreadable, 0u);
        ASSERT_EQ(streamed.notifications.size(), whole.notifications.size()) << piece;
        for (std::size_t i = 0; i < whole.notifications.size(); ++i)
        {
            JSON::Value a;
            JSON::Value b;
            whole.notifications[i]->ToJson(a);
            streamed.notifications[i]->ToJson(b);
            // The notifications are held through their base class, so they are compared by the
            // JSON they write.
            ASSERT_EQ(a.ToUtf8String(), b.ToUtf8String()) << "element " << i << ", pieces of " << piece;
        }
    }
}

// The parser builds each element from the storage of the ones read before
// it: an answer of tens of thousands of elements still gives every
// notification in order, each with its own text, and an unreadable element
// late in it is still dropped, counted and logged by its position.
TEST(NotifyCatalogue, ALongBatchIsReadWholeAndInOrder)
{
    constexpr std::size_t kCount = 40000;
    // A zero-based index, while the log counts from one; that is why the message looked for below
    // says 39001 of 40000.
    constexpr std::size_t kUnreadable = 39000;
    std::string text = "[";
    for (std::size_t i = 0; i < kCount; ++i)
    {
        if (i != 0)
            text += ',';
        // Each description contains its own index, such as n0 or n38999, so a text left over from
        // an earlier element or a swapped pair would be noticed. The bare number 7 is valid JSON
        // but not an object.
        text += i == kUnreadable ? std::string("7")
                                 : "{\"Type\":\"ErrorNotify\",\"Description\":\"n" + std::to_string(i) + "\"}";
    }
    text += ']';
    for (const std::size_t piece : {std::size_t{4096}, text.size()})
    {
        const auto log = std::make_shared<envtest::RecordingDebugLog>();
        NotifyBatch batch;
        {
            // The inner block limits the recording to the read itself; the records are looked at
            // after it has ended.
            envtest::ScopedProcessDebugLog scoped(log);
            batch = NotifyReadStreamed(text, piece);
        }
        EXPECT_EQ(batch.unreadable, 1u) << piece;
        // Checked before the loop, which advances through the notifications without testing for
        // their end.
        ASSERT_EQ(batch.notifications.size(), kCount - 1) << piece;
        // Two positions are needed: i counts the elements sent and at the notifications delivered.
        // They agree up to the dropped element and then differ by one, so element 39001 is found
        // at position 39000.
        for (std::size_t i = 0, at = 0; i < kCount; ++i)
        {
            if (i == kUnreadable)
                continue;
            // The reference form of dynamic_cast throws if the notification is of another class.
            // The step of at inside the assertion is fine because its arguments are evaluated
            // once.
            ASSERT_EQ(dynamic_cast<const RestApi::ErrorNotify&>(*batch.notifications[at++]).description,
                      L"n" + std::to_wstring(i))
                << "element " << i << ", pieces of " << piece;
        }
        const auto records = log->Records();
        // One dropped element must give exactly one log record, whatever the size of the pieces.
        ASSERT_EQ(records.size(), 1u) << piece;
        EXPECT_NE(records[0].text.find(L"notification 39001 of 40000 is not an object"), std::wstring::npos)
            << WideToUtf8(records[0].text);
    }
}

// ---------------------------------------------------------------- unreadable elements

TEST(ReadNotifications, UnreadableElementsAreDroppedAndAskForAReload)
{
    // The member logged decides more than the log: when it is null, no reload and no unreadable
    // element are expected either. The member delivered is separate, because an element of an
    // unknown kind is not delivered and yet is not counted as lost.
    struct Case
    {
        const wchar_t* element; // between two good notifications
        const wchar_t* logged;  // what the log line names; null: nothing logged
        bool delivered;         // the element itself is delivered
    };
    // The two UserFiltersChangeNotify cases mark the border. With a user name the reader goes on
    // to the payload and throws on it, so the element is lost; with an empty name it returns false
    // before that, and the notification is delivered. The text s3cret marks payload content, so
    // that the log can be searched for it.
    const std::vector<Case> cases = {
        {L"5", L"notification 2 of 3 is not an object", false},
        {L"[]", L"notification 2 of 3 is not an object", false},
        {L"null", L"notification 2 of 3 is not an object", false},
        {L"\"ErrorNotify\"", L"notification 2 of 3 is not an object", false},
        // Payloads whose reader throws.
        {L"{\"Type\":\"UserChangeNotify\",\"Info\":\"s3cret\"}",
         L"notification 2 of 3 (UserChangeNotify) has an unreadable payload", false},
        {L"{\"Type\":\"TrunkChangeNotify\",\"Info\":{\"Config\":\"s3cret\"}}",
         L"notification 2 of 3 (TrunkChangeNotify) has an unreadable payload", false},
        {L"{\"Type\":\"UserFiltersChangeNotify\",\"User\":\"admin\",\"Info\":[\"s3cret\"]}",
         L"notification 2 of 3 (UserFiltersChangeNotify) has an unreadable payload", false},
        {L"{\"Type\":\"EventLogQueryServicesChangeNotify\",\"Info\":\"s3cret\"}",
         L"notification 2 of 3 (EventLogQueryServicesChangeNotify) has an unreadable payload", false},
        {L"{\"Type\":\"SessionDataNotify\",\"Info\":\"s3cret\"}",
         L"notification 2 of 3 (SessionDataNotify) has an unreadable payload", false},
        {L"{\"Type\":\"DeviceCreateNotify\",\"Info\":[\"s3cret\"]}",
         L"notification 2 of 3 (DeviceCreateNotify) has an unreadable payload", false},
        {L"{\"Type\":\"DeviceChangeNotify\",\"Info\":\"s3cret\",\"RemovedAbonents\":[\"a1\"]}",
         L"notification 2 of 3 (DeviceChangeNotify) has an unreadable payload", false},
        {L"{\"Type\":\"LayoutChangeNotify\",\"Info\":\"s3cret\"}",
         L"notification 2 of 3 (LayoutChangeNotify) has an unreadable payload", false},
        // Unknown kinds and elements without a type are not a loss.
        {L"{\"Type\":\"NoSuchNotify\",\"Info\":\"s3cret\"}", nullptr, false},
        {L"{\"Type\":\"abonentnotify\"}", nullptr, false},
        {L"{\"Info\":\"s3cret\"}", nullptr, false},
        // A reader that reports false is still delivered: only a throw loses it.
        {L"{\"Type\":\"UserFiltersChangeNotify\",\"User\":\"\",\"Info\":\"s3cret\"}", nullptr, true},
        // Lenient payloads: values of the wrong type give defaults.
        {L"{\"Type\":\"ServerSharedConfigChangedNotify\",\"Info\":\"s3cret\"}", nullptr, true},
        {L"{\"Type\":\"GPIChangeNotify\",\"DeviceId\":5,\"GPI\":\"s3cret\"}", nullptr, true},
        {L"{\"Type\":\"GroupChangeNotify\",\"Info\":\"s3cret\"}", nullptr, true},
        {L"{\"Type\":\"MediaServicesChangeNotify\",\"Counters\":\"s3cret\"}", nullptr, true},
    };
    // Read from the whole parsed answer, and while the answer is parsed in
    // pieces of one byte, of seven and whole (the session's fetch).
    for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{1} << 20})
    for (const Case& c : cases)
    {
        // The element stands between two good notifications, so its position in the log is 2 of 3,
        // and the last one shows that reading goes on after a loss.
        const std::wstring text = std::wstring(L"[{\"Type\":\"ErrorNotify\",\"Description\":\"first\"},") + c.element +
                                  L",{\"Type\":\"DeviceDeletedNotify\",\"DeviceId\":\"d3\"}]";
        const auto log = std::make_shared<envtest::RecordingDebugLog>();
        NotifyBatch batch;
        {
            envtest::ScopedProcessDebugLog scoped(log);
            // The size 0 stands for reading the finished value; NotifyReadStreamed cannot be given
            // it, as its loop would not advance.
            batch = piece == 0 ? RestApi::ReadNotifications(Parsed(text)) : NotifyReadStreamed(WideToUtf8(text), piece);
        }
        const std::string label = WideToUtf8(text) + " in pieces of " + std::to_string(piece);
        EXPECT_EQ(batch.ReloadNeeded(), c.logged != nullptr) << label;
        EXPECT_EQ(batch.unreadable, c.logged != nullptr ? 1u : 0u) << label;
        // Two notifications are always expected and a third if the element itself is delivered.
        // The assertion also ensures that front and back exist.
        ASSERT_EQ(batch.notifications.size(), c.delivered ? 3u : 2u) << label;
        // The rest arrives in the server's order.
        EXPECT_EQ(dynamic_cast<const RestApi::ErrorNotify&>(*batch.notifications.front()).description, L"first");
        EXPECT_EQ(dynamic_cast<const RestApi::DeviceDeletedNotify&>(*batch.notifications.back()).deviceId, L"d3");

        const auto records = log->Records();
        // The cases without a log line end here, before the first record is used.
        if (c.logged == nullptr)
        {
            EXPECT_TRUE(records.empty()) << label;
            continue;
        }
        ASSERT_EQ(records.size(), 1u) << label;
        EXPECT_EQ(records[0].level, 0);
        EXPECT_NE(records[0].text.find(c.logged), std::wstring::npos) << WideToUtf8(records[0].text);
        // A position of 0 means that the text starts with this prefix, not just that it contains
        // it.
        EXPECT_EQ(records[0].text.find(L"RestClient: "), 0u) << WideToUtf8(records[0].text);
        // The element's content never reaches the log.
        EXPECT_EQ(records[0].text.find(L"s3cret"), std::wstring::npos) << WideToUtf8(records[0].text);
    }
}

TEST(ReadNotifications, EveryElementUnreadableGivesAnEmptyBatchThatAsksForAReload)
{
    // Three different failures in one answer: a bare number, a payload that is a number and a
    // payload that is an array. An empty list alone could also mean that there was nothing to
    // report, so the count and the request for a reload are what tell the two apart.
    const NotifyBatch batch = RestApi::ReadNotifications(
        Parsed(L"[1,{\"Type\":\"AbonentNotify\",\"Info\":7},{\"Type\":\"OrvIntercomConnectionChangeNotify\","
               L"\"Connection\":[]}]"));
    EXPECT_TRUE(batch.notifications.empty());
    EXPECT_EQ(batch.unreadable, 3u);
    EXPECT_TRUE(batch.ReloadNeeded());
}

// ---------------------------------------------------------------- payload rules

TEST(NotifyPayloads, MissingPayloadsGiveRecordDefaults)
{
    // A kind whose payload key is absent must leave its record equal to a newly built one. This
    // matters to code that applies a notification: an empty payload is not reported as an error.
    EXPECT_EQ(ReadFrom<RestApi::AbonentNotify>(L"{\"Type\":\"AbonentNotify\"}").abonent, RestApi::Abonent{});
    EXPECT_EQ(ReadFrom<RestApi::DeviceStateNotify>(L"{\"Type\":\"DeviceStateNotify\"}").state, RestApi::DeviceState{});
    EXPECT_EQ(ReadFrom<RestApi::MixerConfigChangeNotify>(L"{}").config, RestApi::MixerConfig{});
    EXPECT_EQ(ReadFrom<RestApi::TrunkChangeNotify>(L"{}").trunk, RestApi::TrunkState{});
    EXPECT_EQ(ReadFrom<RestApi::AutomationStateMachineCreateNotify>(L"{}").stateMachine,
              RestApi::AutomationStateMachine{});
    EXPECT_TRUE(ReadFrom<RestApi::CustomAttributesConfigChangeNotify>(L"{}").attributes.empty());
    EXPECT_EQ(ReadFrom<RestApi::GroupCreateNotify>(L"{}").group, RestApi::Group{});
    EXPECT_EQ(ReadFrom<RestApi::LayoutChangeNotify>(L"{}").layout, RestApi::Layout{});
    EXPECT_EQ(ReadFrom<RestApi::DeviceCreateNotify>(L"{}").device, RestApi::Device{});
    // The optional listening parameters differ from the records above: they stay unset instead of
    // being set to defaults.
    EXPECT_EQ(ReadFrom<RestApi::SessionDataNotify>(L"{}").pflParams, std::nullopt);
    // A number in place of the id reads as the empty text and does not throw.
    EXPECT_EQ(ReadFrom<RestApi::ConnectionDeleteNotify>(L"{\"ConnectionId\":5}").connectionId, L"");
    // Lists are written as arrays and ids always, even when empty.
    EXPECT_EQ(Written(RestApi::GPODeleteNotify()), L"{\"DeviceId\":\"\",\"GPO\":[],\"Type\":\"GPODeleteNotify\"}");
    EXPECT_EQ(Written(RestApi::CustomAttributesConfigChangeNotify()),
              L"{\"Attributes\":[],\"Type\":\"CustomAttributesConfigChangeNotify\"}");
}

TEST(NotifyPayloads, DeviceChangeListsSitBesideTheDescription)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* deviceId;
        std::vector<std::wstring> added;
        std::vector<std::wstring> removed;
    };
    // The lists are taken from the top level and are independent of "Info". A bad element ends
    // just its own list: [a1, 7, a3] gives a1, and the removed ids after it are still read up to
    // their own first bad element. An object or a text in place of a list gives an empty one.
    const std::vector<Case> cases = {
        // Without "Info" the description keeps its defaults, the lists are as sent.
        {L"{\"Type\":\"DeviceChangeNotify\",\"AddedAbonents\":[{\"Id\":\"a1\"},{\"Id\":\"a2\"}],"
         L"\"RemovedAbonents\":[\"r1\",\"r2\"]}",
         L"", {L"a1", L"a2"}, {L"r1", L"r2"}},
        {L"{\"Info\":{\"Id\":\"d1\"},\"RemovedAbonents\":[\"r1\"]}", L"d1", {}, {L"r1"}},
        // Abonent lists inside "Info" are not the notification's.
        {L"{\"Info\":{\"Id\":\"d1\",\"AddedAbonents\":[{\"Id\":\"a1\"}],\"RemovedAbonents\":[\"r1\"]}}", L"d1",
         {}, {}},
        // Reading a list stops at the first element that cannot be read.
        {L"{\"AddedAbonents\":[{\"Id\":\"a1\"},7,{\"Id\":\"a3\"}],\"RemovedAbonents\":[\"r1\",5,\"r3\"]}", L"",
         {L"a1"}, {L"r1"}},
        {L"{\"AddedAbonents\":{},\"RemovedAbonents\":\"r1\"}", L"", {}, {}},
    };
    for (const Case& c : cases)
    {
        const auto notify = ReadFrom<RestApi::DeviceChangeNotify>(c.text);
        const std::string label = WideToUtf8(c.text);
        // The expected description has the id and nothing else, and it is compared as a whole, so
        // a nested abonent list that changed another member would be noticed.
        RestApi::DeviceInfo expected;
        expected.id = c.deviceId;
        EXPECT_EQ(notify.info, expected) << label;
        // Abonents are compared by id alone; the other members are not part of this check.
        std::vector<std::wstring> added;
        for (const RestApi::Abonent& abonent : notify.addedAbonents)
            added.push_back(abonent.id);
        EXPECT_EQ(added, c.added) << label;
        EXPECT_EQ(notify.removedAbonents, c.removed) << label;
    }
    // Both lists are written as arrays even when empty.
    const std::wstring written = Written(RestApi::DeviceChangeNotify());
    EXPECT_NE(written.find(L"\"AddedAbonents\":[],"), std::wstring::npos) << WideToUtf8(written);
    EXPECT_NE(written.find(L"\"RemovedAbonents\":[],"), std::wstring::npos) << WideToUtf8(written);
}

TEST(NotifyPayloads, DeviceCreationReadsOnlyTheAbonentsInsideInfo)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<std::wstring> abonents;
    };
    // The rule is the reverse of the one for a device change: a creation takes its abonents from
    // inside "Info" and ignores a list beside it.
    const std::vector<Case> cases = {
        {L"{\"Info\":{\"Id\":\"d1\",\"Abonents\":[{\"Id\":\"a1\"},{\"Id\":\"a2\"}]}}", {L"a1", L"a2"}},
        {L"{\"Info\":{\"Id\":\"d1\"},\"Abonents\":[{\"Id\":\"a1\"}]}", {}},
    };
    for (const Case& c : cases)
    {
        const auto notify = ReadFrom<RestApi::DeviceCreateNotify>(c.text);
        EXPECT_EQ(notify.device.id, L"d1") << WideToUtf8(c.text);
        std::vector<std::wstring> abonents;
        for (const RestApi::Abonent& abonent : notify.device.abonents)
            abonents.push_back(abonent.id);
        EXPECT_EQ(abonents, c.abonents) << WideToUtf8(c.text);
    }
}

TEST(NotifyPayloads, SessionPflParamsAreSetOnlyWhenSent)
{
    struct Case
    {
        const wchar_t* text;
        std::optional<RestApi::PflParams> pfl;
    };
    // The same record serves as the expected value of a read and, further down, as the input of a
    // write.
    RestApi::PflParams listen;
    listen.AbonentId = L"a1";
    listen.PflType = OrvanelCommon::PflType::Listen;
    // The parameters count only inside "Info"; at the top level the same object is ignored. Three
    // states result: unset when the key is absent, defaults when its value cannot be used, and the
    // values sent.
    const std::vector<Case> cases = {
        {L"{\"Type\":\"SessionDataNotify\"}", std::nullopt},
        {L"{\"Info\":{}}", std::nullopt},
        {L"{\"PflPars\":{\"AbonentId\":\"a1\",\"PflType\":\"Listen\"}}", std::nullopt},
        {L"{\"Info\":{\"PflPars\":{\"AbonentId\":\"a1\",\"PflType\":\"Listen\"}}}", listen},
        // Present but unreadable: set, with the record's defaults.
        {L"{\"Info\":{\"PflPars\":{\"PflType\":\"NoSuchType\"}}}", RestApi::PflParams{}},
        {L"{\"Info\":{\"PflPars\":7}}", RestApi::PflParams{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadFrom<RestApi::SessionDataNotify>(c.text).pflParams, c.pfl) << WideToUtf8(c.text);

    RestApi::SessionDataNotify notify;
    // "Info" is written as an empty object even when no parameters are set, and reading that text
    // gives unset parameters again.
    EXPECT_EQ(Written(notify), L"{\"Info\":{},\"Type\":\"SessionDataNotify\"}");
    notify.pflParams = listen;
    EXPECT_EQ(Written(notify),
              L"{\"Info\":{\"PflPars\":{\"AbonentId\":\"a1\",\"PflType\":\"Listen\"}},\"Type\":\"SessionDataNotify\"}");
}

TEST(NotifyPayloads, TrunkStatusWithOnlyXKeepsTheDefaultsOfY)
{
    // A new state supplies the expected defaults, so the check does not repeat their values here.
    const RestApi::TrunkState fresh;
    const auto notify = ReadFrom<RestApi::TrunkChangeNotify>(
        L"{\"Type\":\"TrunkChangeNotify\",\"Info\":{\"Status\":{\"X\":{\"OverallLinkState\":\"Connected\"}}}}");
    EXPECT_EQ(notify.trunk.config, fresh.config);
    EXPECT_EQ(notify.trunk.status.y, fresh.status.y);
    // Without this check the test would also pass if the whole "Status" were ignored.
    EXPECT_NE(notify.trunk.status.x, fresh.status.x);
}

TEST(NotifyPayloads, UserFiltersAreReadOnlyForANamedUser)
{
    RestApi::UserFiltersChangeNotify unnamed;
    // The filter list sent is well formed, so the empty user name alone is the reason for the
    // false result and the untouched filters.
    EXPECT_FALSE(unnamed.FromJson(Parsed(L"{\"Type\":\"UserFiltersChangeNotify\",\"User\":\"\","
                                         L"\"Info\":{\"AutomationDevicesFilter\":[\"d1\"]}}")));
    EXPECT_EQ(unnamed.filters, RestApi::UserFilters{});

    RestApi::UserFiltersChangeNotify named;
    EXPECT_TRUE(named.FromJson(Parsed(L"{\"Type\":\"UserFiltersChangeNotify\",\"User\":\"u1\","
                                      L"\"Info\":{\"AutomationDevicesFilter\":[\"d1\",\"d2\"]}}")));
    EXPECT_EQ(named.user, L"u1");
    EXPECT_EQ(named.filters.automationDevicesFilter, (std::vector<std::wstring>{L"d1", L"d2"}));
    // Missing "Info" for a named user: default filters.
    EXPECT_TRUE(named.FromJson(Parsed(L"{\"User\":\"u1\"}")));
    // The object is the one read just before, so d1 and d2 must have been cleared; keeping them
    // would leave a user with filters that were not sent.
    EXPECT_EQ(named.filters, RestApi::UserFilters{});
}

TEST(NotifyPayloads, SharedConfigInfoIsReadOnlyWhenItIsAnObject)
{
    // Other payloads in this file throw on such values; here they are passed over, the read
    // succeeds, and the type name is still taken from the message.
    for (const wchar_t* info : {L"5", L"[]", L"\"x\"", L"null"})
    {
        RestApi::ServerSharedConfigChangedNotify notify;
        EXPECT_TRUE(notify.FromJson(
            Parsed(std::wstring(L"{\"Type\":\"ServerSharedConfigChangedNotify\",\"Info\":") + info + L"}")))
            << info;
        EXPECT_EQ(notify.config, RestApi::ServerSharedConfig{}) << info;
        EXPECT_EQ(notify.typeName, L"ServerSharedConfigChangedNotify") << info;
    }
    EXPECT_EQ(Written(RestApi::ServerSharedConfigChangedNotify()),
              L"{\"Info\":{},\"Type\":\"ServerSharedConfigChangedNotify\"}");
}

TEST(NotifyPayloads, ShowModalWindowUserIdIsOptional)
{
    RestApi::ShowModalWindowNotify notify;
    // An unset user id leaves no key, while the two texts are written even when empty.
    EXPECT_EQ(Written(notify), L"{\"Message\":\"\",\"StateMachineName\":\"\",\"Type\":\"ShowModalWindowNotify\"}");
    notify =
        ReadFrom<RestApi::ShowModalWindowNotify>(L"{\"StateMachineName\":\"sm\",\"Message\":\"m\",\"UserId\":\"u\"}");
    EXPECT_EQ(notify.userId, L"u");
    notify = ReadFrom<RestApi::ShowModalWindowNotify>(L"{\"Message\":\"m\"}");
    // A missing user id stays unset rather than becoming an empty text, so the two can be told
    // apart.
    EXPECT_EQ(notify.userId, std::nullopt);
    EXPECT_EQ(notify.message, L"m");
}

TEST(NotifyPayloads, GpioRemovalKeepsItsOwnTypeName)
{
    // The message names another type on purpose: this kind keeps the name it was built with
    // instead of taking over "Type". In the number list -3 is the first value that does not fit,
    // so the 4 after it is not read, and the result is still true.
    RestApi::GPIDeleteNotify notify;
    EXPECT_TRUE(notify.FromJson(Parsed(L"{\"Type\":\"Other\",\"DeviceId\":\"d\",\"GPI\":[1,2,-3,4]}")));
    EXPECT_EQ(notify.typeName, L"GPIDeleteNotify");
    EXPECT_EQ(notify.deviceId, L"d");
    // The list ends at the first number that is not an unsigned 32-bit one.
    EXPECT_EQ(notify.gpi, (std::vector<std::uint32_t>{1, 2}));
}
} // namespace
