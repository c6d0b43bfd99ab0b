// The intercom connection, matrix group, layout and custom attribute
// operations against the loopback test server.

#include "RequestsTestSupport.h"
#include "WaitFor.h"

#include "rest_api/CustomAttribute.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/LayoutInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_client/PathSegment.h"
#include "rest_client/RequestBodies.h"
#include "json/JsonMembers.h"
#include "json/JsonText.h"
#include "json/Utf8PieceParser.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
using namespace RestApi;
using OrvanelCommon::CustomAttribute;
using OrvanelCommon::Event::SharedList;
using resttest::json;

class ConnectionRequestsTest : public resttest::RequestsTest
{
};

TEST_F(ConnectionRequestsTest, ListReadsDeliverWhatTheServerHolds)
{
    const int connections = m_client->GetOrvIntercomConnections();
    const int groups = m_client->GetMatrixGroups();
    const int attributes = m_client->GetCustomAttributes();
    Drain();
    const auto connectionList = Data<SharedList<OrvIntercomConnection>>(connections);
    const auto groupList = Data<SharedList<Group>>(groups);
    const auto attributeList = Data<SharedList<CustomAttribute>>(attributes);
    ASSERT_TRUE(connectionList && groupList && attributeList);
    EXPECT_EQ(connectionList->size(), 8u);
    EXPECT_EQ(*connectionList, ServerList<OrvIntercomConnection>(L"/api/orv_intercom/connections"));
    EXPECT_EQ(*groupList, ServerList<Group>(L"/api/groups"));
    EXPECT_EQ(*attributeList, ServerList<CustomAttribute>(L"/api/custom_attributes"));
    std::vector<int> reports = m_session->Reports();
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, (std::vector<int>{7, 9, 50}));
    EXPECT_TRUE(Logged(4, L"Intercom connections received"));
    EXPECT_TRUE(Logged(4, L"Matrix groups received"));
    EXPECT_TRUE(Logged(4, L"Custom attributes config received"));
}

// The layout list reads each layout after the list, one after another,
// each a request of its own; one that fails is left out of the list.
TEST_F(ConnectionRequestsTest, LayoutsAreReadOneByOneAndAFailedOneIsLeftOut)
{
    const std::vector<LayoutInfo> infos = ServerList<LayoutInfo>(L"/api/layouts");
    ASSERT_EQ(infos.size(), 3u);
    std::vector<Layout> expected;
    for (const LayoutInfo& info : infos)
        expected.push_back(ServerRecord<Layout>(L"/api/layout/" + EncodePathSegment(info.Id)));
    (void)ServerRequests();
    Fault({{"kind", "status"}, {"status", 404}, {"path", "/api/layout/layout%200001"}});

    const int id = m_client->GetMatrixLayouts();
    ASSERT_GE(id, 0);
    Drain();
    std::vector<std::string> targets;
    for (const json& r : ServerRequests())
        targets.push_back(r["target"]);
    EXPECT_EQ(targets, (std::vector<std::string>{"/api/layouts", "/api/layout/layout-0000", "/api/layout/layout%200001",
                                                 "/api/layout/layout%2F0002"}));
    const auto list = Data<SharedList<Layout>>(id);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<Layout>{expected[0], expected[2]}));
    int layoutSuccesses = 0;
    for (const auto& e : m_events.OfType<OrvanelCommon::Event::RestClientRequestSuccess>())
        layoutSuccesses += e->RequestType == 54 && e->RequestId != id ? 1 : 0;
    EXPECT_EQ(layoutSuccesses, 2);
    const auto errors = m_events.OfType<OrvanelCommon::Event::RestClientRequestError>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->RequestType, 54);
    EXPECT_TRUE(Logged(4, L"Received layout: layout/0002"));
    EXPECT_TRUE(Logged(4, L"Matrix layouts received"));
    EXPECT_EQ(m_session->Reports(), std::vector<int>{55});
}

// One layout read by a request of its own: its own id, type and events,
// the id encoded in the path, and no data event (the caller takes the
// layout from the task).
TEST_F(ConnectionRequestsTest, OneLayoutIsReadByARequestOfItsOwn)
{
    const std::vector<LayoutInfo> infos = ServerList<LayoutInfo>(L"/api/layouts");
    ASSERT_EQ(infos.size(), 3u);
    ASSERT_EQ(infos[2].Id, L"layout/0002");
    const Layout expected = ServerRecord<Layout>(L"/api/layout/" + EncodePathSegment(infos[2].Id));
    (void)ServerRequests();

    const auto [id, task] = m_client->GetMatrixLayoutPair(infos[2].Id);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(task.Valid());
    const RestClient::Fetched<Layout>& result = task.Get();
    ASSERT_TRUE(result.HasValue());
    ASSERT_TRUE(result.GetValue());
    EXPECT_EQ(*result.GetValue(), expected);
    Drain();
    const json request = OneServerRequest();
    EXPECT_EQ(request["method"], "GET");
    EXPECT_EQ(request["target"], "/api/layout/layout%2F0002");
    ASSERT_EQ(m_events.Count(), 1u) << "one success event, no data event";
    const auto success = m_events.OfType<OrvanelCommon::Event::RestClientRequestSuccess>();
    ASSERT_EQ(success.size(), 1u);
    EXPECT_EQ(success[0]->RequestId, id);
    EXPECT_EQ(success[0]->RequestType, 54);
    EXPECT_TRUE(Logged(4, L"Received layout: layout/0002"));
    EXPECT_TRUE(m_session->Reports().empty()) << "not a loading step";

    // Nothing to read: nothing is sent.
    ExpectRefused({[&] { return m_client->GetMatrixLayoutPair(L"").first; }});
    EXPECT_FALSE(m_client->GetMatrixLayoutPair(L"").second.Valid());
}

TEST_F(ConnectionRequestsTest, AOneLayoutReadOfAnUnknownIdYieldsTheServersError)
{
    const auto [id, task] = m_client->GetMatrixLayoutPair(L"no such layout");
    ASSERT_GE(id, 0);
    const RestClient::Fetched<Layout>& result = task.Get();
    ASSERT_FALSE(result.HasValue());
    EXPECT_EQ(result.GetErr().GetCode(), 404u);
    Drain();
    EXPECT_EQ(OneServerRequest()["target"], "/api/layout/no%20such%20layout");
    const auto errors = Errors(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->RequestType, 54);
    EXPECT_EQ(errors[0]->Error.Status, 404);
    EXPECT_EQ(errors[0]->Error.Detail, L"No record no such layout");
    EXPECT_EQ(m_session->Failed(), std::vector<int>{54});
    EXPECT_EQ(Successes(id), 0);
    EXPECT_FALSE(LoggedContaining(4, L"Received layout: "));
}

// A one-layout read the server holds back waits on a worker of its own: a
// layout list goes on and ends meanwhile; one that never gets an answer
// ends at its own exchange's deadline.
TEST_F(ConnectionRequestsTest, AOneLayoutReadNeverHoldsTheListAndEndsAtItsDeadline)
{
    const Layout first = ServerRecord<Layout>(L"/api/layout/layout-0000");
    (void)ServerRequests();
    Fault({{"kind", "hold"}, {"path", "/api/layout/layout-0000"}, {"nth", 1}});
    const auto [heldId, held] = m_client->GetMatrixLayoutPair(L"layout-0000");
    ASSERT_GE(heldId, 0);
    ASSERT_TRUE(testsupport::WaitFor([&] { return ServerRequests().size() == 1; }));

    const int list = m_client->GetMatrixLayouts();
    ASSERT_GE(list, 0);
    ASSERT_TRUE(testsupport::WaitFor([&] { return DataEvents(list) == 1; }));
    const auto layouts = Data<SharedList<Layout>>(list);
    ASSERT_TRUE(layouts);
    ASSERT_EQ(layouts->size(), 3u);
    EXPECT_EQ((*layouts)[0], first);
    EXPECT_FALSE(held.IsDone()) << "the server still holds it";

    EXPECT_EQ(Control({{"cmd", "release_held"}})["released"], 1);
    const RestClient::Fetched<Layout>& released = held.Get();
    ASSERT_TRUE(released.HasValue());
    ASSERT_TRUE(released.GetValue());
    EXPECT_EQ(*released.GetValue(), first);
    Drain();

    // Never answered: the exchange's deadline ends the read.
    Web::HttpClientOptions bounded;
    bounded.totalDeadline = std::chrono::milliseconds(300);
    m_session->Set(MakeClient("A", bounded), Utf8ToWide(m_sessionId));
    Fault({{"kind", "hold"}, {"path", "/api/layout/layout-0000"}});
    const auto [stalledId, stalled] = m_client->GetMatrixLayoutPair(L"layout-0000");
    ASSERT_GE(stalledId, 0);
    const RestClient::Fetched<Layout>& timedOut = stalled.Get();
    ASSERT_FALSE(timedOut.HasValue());
    EXPECT_NE(timedOut.GetErr().GetText().find(L"No complete answer within 300 ms"), std::wstring::npos)
        << WideToUtf8(timedOut.GetErr().GetText());
    Drain();
    const auto errors = Errors(stalledId);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->RequestType, 54);
    EXPECT_FALSE(errors[0]->Error.Detail.empty()) << "the user sees why";
}

TEST_F(ConnectionRequestsTest, ALayoutWithoutAnIdIsLeftOutAndLogged)
{
    const json layouts = {{"name", "layouts"},
                          {"listPath", "/api/layouts"},
                          {"itemPath", "/api/layout/"},
                          {"idKey", "Id"},
                          {"idPointer", "/Info/Id"},
                          {"writePath", "/api/layout"},
                          {"records", json::array({{{"Info", {{"Id", ""}, {"Title", "none"}}}},
                                                   {{"Info", {{"Id", "L 2"}, {"Title", "two"}}}}})}};
    Control({{"cmd", "load"}, {"configuration", {{"collections", json::array({layouts})}}}});
    const int id = m_client->GetMatrixLayouts();
    Drain();
    const auto list = Data<SharedList<Layout>>(id);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].Info.Id, L"L 2");
    EXPECT_TRUE(LoggedContaining(0, L"a layout without an id left out"));
}

TEST_F(ConnectionRequestsTest, ChangesSendTheWritersTextAndLogTheirLines)
{
    const std::vector<OrvIntercomConnection> existing =
        ServerList<OrvIntercomConnection>(L"/api/orv_intercom/connections");
    auto created = std::make_shared<std::vector<OrvIntercomConnection>>(existing.begin(), existing.begin() + 2);
    (*created)[0].id = L"conn new 1";
    (*created)[1].id = L"conn new/2";
    auto changed = std::make_shared<std::vector<OrvIntercomConnection>>(existing.begin() + 2, existing.begin() + 5);
    auto removed = std::make_shared<std::vector<std::wstring>>(std::vector<std::wstring>{L"conn new 1", L"conn new/2"});
    auto group = std::make_shared<Group>();
    group->Id = L"group new";
    group->Name = L"\u6771\u4eac";
    auto changedGroup = std::make_shared<Group>(ServerList<Group>(L"/api/groups")[1]);
    auto layout = std::make_shared<Layout>(ServerRecord<Layout>(L"/api/layout/layout-0000"));
    layout->Info.Id = L"layout new";
    auto changedLayout = std::make_shared<Layout>(ServerRecord<Layout>(L"/api/layout/layout%2F0002"));
    auto attribute = std::make_shared<CustomAttribute>(ServerList<CustomAttribute>(L"/api/custom_attributes")[0]);
    attribute->id = L"attr new";
    auto changedAttribute =
        std::make_shared<CustomAttribute>(ServerList<CustomAttribute>(L"/api/custom_attributes")[4]);
    (void)ServerRequests();

    json createdBody = json::array();
    for (const auto& c : *created)
        createdBody.push_back(Written(c));
    json changedBody = json::array();
    for (const auto& c : *changed)
        changedBody.push_back(Written(c));
    ExpectSent({
        {[&] { return m_client->CreateOrvIntercomConnections(created); }, "POST", "/api/orv_intercom/connections",
         createdBody, L"Connections created: 2"},
        {[&] { return m_client->ChangeOrvIntercomConnections(changed); }, "PUT", "/api/orv_intercom/connections",
         changedBody, L"Connections changed: 3"},
        {[&] { return m_client->DeleteOrvIntercomConnections(removed); }, "DELETE", "/api/orv_intercom/connections",
         json::array({"conn new 1", "conn new/2"}), L"Connections deleted: 2"},
        {[&] { return m_client->CreateMatrixGroup(group); }, "POST", "/api/group", Written(*group), L""},
        {[&] { return m_client->ChangeMatrixGroup(changedGroup); }, "PUT", "/api/group", Written(*changedGroup), L""},
        {[&] { return m_client->DeleteMatrixGroup(L"group/0002"); }, "DELETE", "/api/group/group%2F0002", nullptr,
         L"Matrix group removed: group/0002"},
        {[&] { return m_client->CreateMatrixLayout(layout); }, "POST", "/api/layout", Written(*layout), L""},
        {[&] { return m_client->ChangeMatrixLayout(changedLayout); }, "PUT", "/api/layout", Written(*changedLayout),
         L"Layout changed: layout/0002"},
        {[&] { return m_client->DeleteMatrixLayout(L"layout 0001"); }, "DELETE", "/api/layout/layout%200001", nullptr,
         L"Layout removed: layout 0001"},
        {[&] { return m_client->CreateCustomAttribute(attribute); }, "POST", "/api/custom_attribute",
         Written(*attribute), L"Custom attribute created: attr new"},
        {[&] { return m_client->ChangeCustomAttribute(changedAttribute); }, "PUT", "/api/custom_attribute",
         Written(*changedAttribute), L"Custom attribute changed: " + changedAttribute->id},
        {[&] { return m_client->DeleteCustomAttribute(L"attr#0004"); }, "DELETE", "/api/custom_attribute/attr%230004",
         nullptr, L"Custom attribute removed: attr#0004"},
    });
    // Creates log the server's answer (the stored record).
    EXPECT_TRUE(LoggedContaining(4, L"Matrix group created: {"));
    EXPECT_TRUE(LoggedContaining(4, L"Matrix group changed: "));
    EXPECT_TRUE(LoggedContaining(4, L"Layout created: {"));
}

TEST_F(ConnectionRequestsTest, TheConnectionTasksCarryTheOutcome)
{
    auto unknown = std::make_shared<std::vector<std::wstring>>(std::vector<std::wstring>{L"no such connection"});
    auto [id, task] = m_client->DeleteOrvIntercomConnectionsPair(unknown);
    ASSERT_GE(id, 0);
    const RestErrInfo& result = task.Get();
    EXPECT_EQ(result.GetCode(), 404u);
    auto [listId, list] = m_client->GetOrvIntercomConnectionsPair();
    ASSERT_TRUE(list.Get().HasValue());
    EXPECT_EQ(list.Get().GetValue()->size(), 8u);
    Drain();
    EXPECT_EQ(Errors(id).size(), 1u);
    EXPECT_EQ(m_client->GetOrvIntercomConnectionsPair().first >= 0, true);
}

TEST_F(ConnectionRequestsTest, RefusalsBusyRulesAndUnusableLists)
{
    ExpectRefused({
        [&] { return m_client->CreateOrvIntercomConnections(nullptr); },
        [&] { return m_client->CreateOrvIntercomConnections(std::make_shared<std::vector<OrvIntercomConnection>>()); },
        [&] { return m_client->ChangeOrvIntercomConnections(std::make_shared<std::vector<OrvIntercomConnection>>()); },
        [&] { return m_client->DeleteOrvIntercomConnections(std::make_shared<std::vector<std::wstring>>()); },
        [&] { return m_client->CreateMatrixGroup(nullptr); },
        [&] { return m_client->ChangeMatrixGroup(nullptr); },
        [&] { return m_client->DeleteMatrixGroup(L""); },
        [&] { return m_client->CreateMatrixLayout(nullptr); },
        [&] { return m_client->ChangeMatrixLayout(nullptr); },
        [&] { return m_client->DeleteMatrixLayout(L""); },
        [&] { return m_client->CreateCustomAttribute(nullptr); },
        [&] { return m_client->ChangeCustomAttribute(nullptr); },
        [&] { return m_client->DeleteCustomAttribute(L""); },
    });

    Fault({{"kind", "delay"}, {"path", "*"}, {"ms", 300}});
    auto attribute = std::make_shared<CustomAttribute>();
    attribute->id = L"a1";
    EXPECT_GE(m_client->GetMatrixGroups(), 0);
    EXPECT_EQ(m_client->GetMatrixGroups(), -1);
    EXPECT_GE(m_client->CreateCustomAttribute(attribute), 0);
    EXPECT_EQ(m_client->CreateCustomAttribute(attribute), -1) << "the one create refused while busy";
    EXPECT_GE(m_client->ChangeCustomAttribute(attribute), 0);
    EXPECT_GE(m_client->ChangeCustomAttribute(attribute), 0) << "changes queue";
    Drain();

    for (const char* kind : {"non_array", "malformed_json"})
    {
        Control({{"cmd", "clear_faults"}});
        Fault({{"kind", kind}, {"path", "/api/orv_intercom/connections"}});
        const int id = m_client->GetOrvIntercomConnections();
        Drain();
        EXPECT_EQ(DataEvents(id), 0u) << kind;
        EXPECT_EQ(Errors(id).size(), 1u) << kind;
    }
}
// What the server answers to a create ends up in a log line: cut short,
// without control characters (no forged log lines).
TEST(RequestBodiesTest, AnswerTextsAreMadeFitForALogLine)
{
    using RestApi::detail::LogSafe;
    EXPECT_EQ(LogSafe(L"{\"Id\":\"g1\"}"), L"{\"Id\":\"g1\"}");
    EXPECT_EQ(LogSafe(L"a\nRestClient: forged\r\tb\x1b[0m\x7f\x85"
                      L"c\u2028"),
              L"aRestClient: forgedb[0mc");
    EXPECT_EQ(LogSafe(std::wstring(500, L'x')), std::wstring(200, L'x') + L"...");
    EXPECT_EQ(LogSafe(std::wstring(200, L'y')), std::wstring(200, L'y'));
    EXPECT_EQ(LogSafe(L"\u6771\u4eac"), L"\u6771\u4eac");
}
// A list read from the answer's own value frees each element once it is
// read, and a list read element by element while its text arrives in
// pieces (the parser hands each element over as it completes) gives the
// same: the records and what was skipped (position and count) are those of
// a read from a value that is kept, and the kept value is left as it was.
// A text that is not valid UTF-8 is parsed again as a whole, and the
// elements read before that count once.
struct NamedProbe
{
    std::wstring name;
    bool FromJson(const JSON::Value& value)
    {
        if (value.GetType() != JSON::Value::kObject)
            throw std::runtime_error("not an object");
        name = JSON::GetWStringOr(value, L"name", L"?");
        return true;
    }
};
TEST(RequestBodiesTest, ListElementsAreFreedAsTheyAreReadAndReadAlike)
{
    const std::vector<std::string> texts = {
        "[]",
        "[{\"name\":\"a\"}]",
        "[{\"name\":\"a\",\"deep\":[[1,{\"x\":[2]}]]},{\"name\":\"b\"},{}]",
        "[1,{\"name\":\"b\"},\"c\",{\"name\":\"d\"},null]",
        "[[],{\"name\":\"e\"},[{\"name\":\"f\"}]]",
        "[{\"name\":\"g\"},7,{\"name\":\"\xC3\xA9\xFF\"},[]]",
    };
    using Skips = std::vector<std::pair<std::size_t, std::size_t>>;
    auto names = [](const std::vector<NamedProbe>& list)
    {
        std::vector<std::wstring> out;
        for (const NamedProbe& probe : list)
            out.push_back(probe.name);
        return out;
    };
    for (const std::string& text : texts)
    {
        JSON::Value released;
        ASSERT_TRUE(JSON::ParseUtf8Text(text, released)) << text;
        const JSON::Value kept = released;
        const JSON::Value original = released;
        Skips skippedKept;
        Skips skippedReleased;
        const auto fromKept = RestApi::detail::ReadElements<NamedProbe>(
            kept, [&](std::size_t i, std::size_t n, const std::string&) { skippedKept.emplace_back(i, n); });
        const auto fromReleased = RestApi::detail::ReadElements<NamedProbe>(
            released, [&](std::size_t i, std::size_t n, const std::string&) { skippedReleased.emplace_back(i, n); });
        EXPECT_EQ(names(*fromReleased), names(*fromKept)) << text;
        EXPECT_EQ(skippedReleased, skippedKept) << text;
        EXPECT_TRUE(kept == original) << text;
        ASSERT_EQ(released.GetArraySize(), original.GetArraySize()) << text;
        for (std::size_t i = 0; i < released.GetArraySize(); ++i)
            EXPECT_EQ(released.GetElement(i).GetType(), JSON::Value::kUndefined) << text << " element " << i;

        for (const std::size_t size : {std::size_t{1}, std::size_t{3}, text.size()})
        {
            JSON::Value streamedValue;
            RestApi::detail::ListElementReader<NamedProbe> reader;
            JSON::Utf8PieceParser parser(streamedValue, &reader);
            for (std::size_t at = 0; at < text.size(); at += size)
                parser.Put(std::string_view(text).substr(at, size));
            ASSERT_TRUE(parser.Finish(text)) << text;
            Skips skippedStreamed;
            std::vector<std::string> reasons;
            const auto streamed = reader.Take(
                [&](std::size_t i, std::size_t n, const std::string& reason)
                {
                    skippedStreamed.emplace_back(i, n);
                    reasons.push_back(reason);
                });
            EXPECT_EQ(names(*streamed), names(*fromKept)) << text << ", pieces of " << size;
            EXPECT_EQ(skippedStreamed, skippedKept) << text << ", pieces of " << size;
            for (const std::string& reason : reasons)
                EXPECT_EQ(reason, "not an object") << text;
            EXPECT_EQ(streamedValue.GetType(), JSON::Value::kArray) << text;
            EXPECT_EQ(streamedValue.GetArraySize(), 0u) << text;
        }
    }
}
} // namespace
