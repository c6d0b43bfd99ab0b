// The REST service: login and session rules, the served forms, ids in
// paths, and changes with their notifications.

#include "ServerFixture.h"

namespace testserver::tests
{
namespace
{
// Each test gets its own fixture object and so its own server, freshly loaded with the hand
// configuration. Changes made by one test therefore do not reach another, and the expected lists
// can be taken from HandConfiguration().
class RestTest : public ServerTest
{
protected:
    void SetUp() override
    {
        // The base must come first: it starts the server and reads the ports, and the load command
        // needs a running server to go to.
        ServerTest::SetUp();
        LoadHandConfiguration();
    }
};

TEST_F(RestTest, LoginAnswersTheSessionIdAsAJsonStringAndChecksTheCredentials)
{
    const client::Reply login = Send("POST", "/api/authorization",
                                     {{"Login", "admin"}, {"Password", "secret"}, {"WorkstationId", "ws"}}, "");
    ASSERT_TRUE(login.ok) << login.error;
    EXPECT_EQ(login.status, 200);
    const json id = json::parse(login.body, nullptr, false);
    ASSERT_TRUE(id.is_string()) << login.body;
    EXPECT_FALSE(id.get<std::string>().empty());
    // Login() sends the same credentials again, so equal ids would mean that the server hands out
    // the earlier session.
    EXPECT_NE(Login(), id.get<std::string>()) << "every login makes a new session";

    // From here on the server knows the account op with the password pw. The right password must
    // give a session and the wrong one 403, with the status repeated in the body.
    ASSERT_EQ(Control({{"cmd", "set_accounts"}, {"accounts", {{{"Login", "op"}, {"Password", "pw"}}}}})["ok"], true);
    EXPECT_FALSE(Login("127.0.0.11", "op", "pw").empty());
    const client::Reply wrong =
        Send("POST", "/api/authorization", {{"Login", "op"}, {"Password", "nope"}, {"WorkstationId", "ws"}}, "");
    EXPECT_EQ(wrong.status, 403);
    EXPECT_EQ(json::parse(wrong.body)["Status"], 403);
    // These are sent through client::Send directly, because the fixture's Send takes a JSON value
    // and could not carry broken text. The last two are valid JSON but not objects, and get the
    // same 400 as unreadable text.
    for (const char* body : {"", "not json", "[1]", "\"text\""})
    {
        const client::Reply bad =
            client::Send("127.0.0.11", m_portA, "POST", "/api/authorization", body, "");
        EXPECT_EQ(bad.status, 400) << body;
    }
}

TEST_F(RestTest, SessionHeaderRules)
{
    // Five sessions, of which four are each brought into one end state below. This one stays valid
    // and does the marking, and later reads the session list.
    const std::string session = Login();
    const std::string kicked = Login();
    const std::string marked = Login();
    const std::string expired = Login();
    const std::string loggedOut = Login();
    ASSERT_FALSE(loggedOut.empty());
    ASSERT_EQ(Control({{"cmd", "kick_session"}, {"session", kicked}})["ok"], true);
    ASSERT_EQ(Control({{"cmd", "expire_session"}, {"session", expired}})["ok"], true);
    // A null body is sent as an empty one, see the fixture's Send. The marked session is named in
    // the path, while the session that asks is the one in the header.
    EXPECT_EQ(Send("PUT", "/api/session/" + marked + "/mark_for_deletion", nullptr, session).status, 200);
    EXPECT_EQ(Send("DELETE", "/api/authorization", nullptr, loggedOut).status, 200);
    EXPECT_EQ(Control({{"cmd", "kick_session"}, {"session", "no-such"}})["ok"], false);

    // The statuses fall into two groups: 440 for a session that was kicked or marked for deletion,
    // and 401 for one that is absent, unknown, expired or logged out.
    const struct
    {
        const char* name;
        std::string session;
        int status;
    } cases[] = {
        {"valid", session, 200},   {"no header", "", 401},    {"unknown", "0123456789", 401},
        {"kicked", kicked, 440},   {"marked", marked, 440},   {"expired", expired, 401},
        {"logged out", loggedOut, 401},
    };
    for (const auto& c : cases)
    {
        // A plain list, the notification queue, a single document and the session list must all
        // apply the same session rules.
        for (const char* target : {"/api/devices", "/api/notify", "/api/mixer_config", "/api/sessions"})
        {
            const client::Reply reply = Get(target, c.session);
            ASSERT_TRUE(reply.ok) << reply.error;
            EXPECT_EQ(reply.status, c.status) << c.name << " " << target;
            if (c.status != 200)
            {
                // The default 0 matches none of the error statuses, so a body without a Status
                // member fails the check.
                EXPECT_EQ(json::parse(reply.body, nullptr, false).value("Status", 0), c.status) << c.name;
            }
        }
    }
    // Paths that need no session.
    EXPECT_EQ(Get("/api/server/redundancy/state", "").status, 200);
    // The empty session shows that a password can be changed without being logged in.
    EXPECT_EQ(Send("PUT", "/api/change_password",
                   {{"Login", "admin"}, {"OldPassword", "a"}, {"NewPassword", "b"}, {"WorkstationId", "ws"}}, "")
                  .status,
              200);
    // Logging out a session that is gone is refused.
    EXPECT_EQ(Send("DELETE", "/api/authorization", nullptr, loggedOut).status, 401);

    // The list still holds the marked session, with ForDeletion set, but neither the expired nor
    // the logged out one.
    const json sessions = json::parse(Get("/api/sessions", session).body);
    ASSERT_TRUE(sessions.is_array());
    // Starts as false so that the check after the loop also fails when the marked session is
    // missing from the list altogether.
    bool sawMarked = false;
    for (const json& s : sessions)
    {
        EXPECT_TRUE(s["UserInfo"].is_object());
        EXPECT_TRUE(s["CreatedTime"].is_number_unsigned());
        if (s["Id"] == marked)
            sawMarked = s["ForDeletion"].get<bool>();
        EXPECT_NE(s["Id"], expired);
        EXPECT_NE(s["Id"], loggedOut);
    }
    EXPECT_TRUE(sawMarked);
    // The current user's Id is the login name that Login() used by default.
    EXPECT_EQ(json::parse(Get("/api/user_current", session).body)["Id"], "admin");
}

TEST_F(RestTest, ServesTheLoadedListsDocumentsAndItems)
{
    const std::string session = Login();
    const json config = HandConfiguration();
    for (const json& c : config["collections"])
    {
        // The abonents have no list of their own. They are seen only inside their devices, which
        // the next comparison covers.
        if (c["listPath"].get<std::string>().empty())
            continue;
        const client::Reply reply = Get(c["listPath"].get<std::string>(), session);
        ASSERT_EQ(reply.status, 200) << c["name"];
        EXPECT_EQ(reply.Header("Content-Type"), "application/json; charset=utf-8");
        // Devices are not served as loaded: each gets an Abonents array, empty if no abonent names
        // it, so they are compared with HandDeviceList(). The other collections must come back
        // exactly as their records, which for mixer_config is one object and not an array.
        EXPECT_EQ(json::parse(reply.body), c["name"] == "devices" ? HandDeviceList() : c["records"]) << c["name"];
    }
    // Every device by its id, as the client encodes it and fully encoded.
    for (const json& device : HandDeviceList())
    {
        const std::string id = device["Id"].get<std::string>();
        std::string full;
        // The byte must be unsigned: std::isalnum is undefined for negative values other than EOF,
        // and a negative char would print as more than two hex digits.
        for (unsigned char ch : id)
        {
            // Room for the percent sign, two hex digits and the closing zero. The fully encoded
            // form of "dev 1/a?b#c%d" becomes "dev%201%2Fa%3Fb%23c%25d".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", ch);
            full += std::isalnum(ch) ? std::string(1, static_cast<char>(ch)) : std::string(hex);
        }
        // The client's form of the same id is "dev%201/a?b%23c%25d", with a bare "/" and "?"
        // inside the id. The server must find the device by either form, so it cannot simply cut
        // the path at the first slash or question mark.
        for (const std::string& encoded : {ClientEncoded(id), full})
        {
            const client::Reply reply = Get("/api/device/" + encoded, session);
            ASSERT_EQ(reply.status, 200) << encoded << " " << reply.body;
            EXPECT_EQ(json::parse(reply.body), device);
        }
    }
    // An unknown id in a known collection and an unknown path are both answered with 404.
    EXPECT_EQ(Get("/api/device/missing", session).status, 404);
    EXPECT_EQ(Get("/api/no_such_list", session).status, 404);
    // An id with an action after it.
    EXPECT_EQ(Get("/api/device/" + ClientEncoded(kAwkwardId) + "/metrics", session).status, 200);
    // With the client's encoding the id itself holds a slash, and still the last segment must be
    // taken as the action and not as part of the id.
    EXPECT_EQ(Send("PUT", "/api/device/" + ClientEncoded(kAwkwardId) + "/identify", {{"Id", kAwkwardId}}, session).status,
              200);
    // Here the question mark does begin a query, unlike the one inside the awkward device id.
    EXPECT_EQ(Send("PUT", "/api/abonent/" + ClientEncoded("ab 1") + "/sip/make_call?sip_address=sip:1@x", nullptr,
                   session)
                  .status,
              200);
    EXPECT_EQ(Send("PUT", "/api/device/missing/identify", nullptr, session).status, 404);
}

TEST_F(RestTest, ChangesReachTheModelAndQueueANotificationForEverySession)
{
    // The two sessions log in through different addresses of server A. All changes are made by the
    // first, and both must hear of them.
    const std::string first = Login();
    const std::string second = Login("127.0.0.12");
    ASSERT_FALSE(second.empty());

    // Lists fetched before the changes must not be served stale afterwards.
    ASSERT_EQ(json::parse(Get("/api/groups", first).body).size(), 1u);
    // Reading the devices now matters for the check further down: an answer kept from this request
    // would still hold the deleted device and abonent.
    ASSERT_EQ(json::parse(Get("/api/devices", first).body), HandDeviceList());

    // Create, change and delete; each queues one notification per session.
    EXPECT_EQ(Send("POST", "/api/group", {{"Id", "new group"}, {"Name", "Neu"}}, first).status, 200);
    EXPECT_EQ(Send("PUT", "/api/group", {{"Id", "g1"}, {"Name", "Renamed"}}, first).status, 200);
    // A device is deleted by the id in its path, the abonent after it by the Id in the body, and
    // the connections by a list of ids.
    EXPECT_EQ(Send("DELETE", "/api/device/" + ClientEncoded(kAwkwardId), nullptr, first).status, 200);
    EXPECT_EQ(Send("DELETE", "/api/abonent", {{"Id", "ab 1"}, {"DeviceId", "plain"}}, first).status, 200);
    EXPECT_EQ(Send("POST", "/api/orv_intercom/connections", json::array({{{"Id", "c3"}}}), first).status, 200);
    EXPECT_EQ(Send("DELETE", "/api/orv_intercom/connections", json::array({"c1", "c2"}), first).status, 200);
    EXPECT_EQ(Send("PUT", "/api/mixer_config", {{"Sine1Freq", 440}}, first).status, 200);

    const json groups = json::parse(Get("/api/groups", first).body);
    // The change leaves g1 in its place and the new group is appended, so the groups can be
    // checked by position.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]["Name"], "Renamed");
    EXPECT_EQ(groups[1]["Id"], "new group");
    const json devices = json::parse(Get("/api/devices", first).body);
    // The deleted device was the first of three, so "plain" has moved up to position 0.
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0]["Id"], "plain");
    EXPECT_EQ(devices[0]["Abonents"], json::array()) << "the deleted abonent left its device";
    EXPECT_EQ(json::parse(Get("/api/orv_intercom/connections", first).body), json::array({{{"Id", "c3"}}}));
    EXPECT_EQ(json::parse(Get("/api/mixer_config", first).body)["Sine1Freq"], 440);

    // The session that made the changes is notified just like the other one.
    for (const std::string& session : {first, second})
    {
        const client::Reply notify = Get("/api/notify", session);
        ASSERT_EQ(notify.status, 200);
        const json list = json::parse(notify.body);
        ASSERT_TRUE(list.is_array());
        std::vector<std::string> types;
        for (const json& n : list)
            types.push_back(n.value("Type", ""));
        // Seven requests give eight notifications, in the order of the requests. Deleting the
        // abonent is announced as a change of the device that held it, and deleting c1 and c2 in
        // one request gives one notification for each.
        EXPECT_EQ(types, (std::vector<std::string>{"GroupCreateNotify", "GroupChangeNotify", "DeviceDeletedNotify",
                                                   "DeviceChangeNotify", "OrvIntercomConnectionCreateNotify",
                                                   "OrvIntercomConnectionDeleteNotify",
                                                   "OrvIntercomConnectionDeleteNotify", "MixerConfigChangeNotify"}))
            << list.dump();
        const std::string text = list.dump();
        for (const char* id : {"new group", "Renamed", "ab 1", "c3", "c1", "c2"})
            EXPECT_NE(text.find(id), std::string::npos) << id;
        // Fetching empties the session's queue.
        EXPECT_EQ(json::parse(Get("/api/notify", session).body), json::array());
    }

    // Failed changes change nothing and queue nothing.
    EXPECT_EQ(Send("POST", "/api/group", {{"Id", "g1"}}, first).status, 409);
    // The loop above has emptied this session's queue, so whatever the last check finds there must
    // come from these refused requests.
    EXPECT_EQ(Send("PUT", "/api/group", {{"Id", "nope"}}, first).status, 404);
    EXPECT_EQ(Send("DELETE", "/api/group/nope", nullptr, first).status, 404);
    EXPECT_EQ(client::Send("127.0.0.11", m_portA, "PUT", "/api/group", "{broken", first).status, 400);
    EXPECT_EQ(json::parse(Get("/api/notify", first).body), json::array());
}

// A change sets the custom attribute values it names and the members of a
// model-specific section that it holds, and keeps the others (a client
// writes the values always, empty when it changes none, and leaves the
// unchanged members of a section out); any other member replaces the
// stored one whole.
TEST_F(RestTest, AChangeSetsOnlyTheCustomAttributeValuesAndSectionMembersItNames)
{
    // What one request sends for the member, and what the group must hold for it afterwards.
    struct Step
    {
        json sent;
        json stored;
    };
    // The steps of a case run in order on the same group, so each stored value builds on the steps
    // before it.
    struct Case
    {
        const char* member;
        std::vector<Step> steps;
    };
    const json layoutsA = {{"A", json::array({{{"Slot", 1}, {"AbonentId", "ab 1"}}})}};
    const json layoutsB = {{"B", json::array()}};
    // For the attribute values, sending {} keeps a and b. Sending b as "" and c as "3" then keeps
    // a, stores b as an empty text instead of removing it, and adds c. The section is merged one
    // level deep only: UseHeadset stays when it is left out, but the new Layouts replaces the old
    // one whole, so "A" is gone. Name is simply replaced.
    const Case cases[] = {
        {"CustomAttributeValues",
         {{{{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "2"}}},
          {json::object(), {{"a", "1"}, {"b", "2"}}},
          {{{"b", ""}, {"c", "3"}}, {{"a", "1"}, {"b", ""}, {"c", "3"}}}}},
        {"Vx616SSpecific",
         {{{{"UseHeadset", true}, {"Layouts", layoutsA}}, {{"UseHeadset", true}, {"Layouts", layoutsA}}},
          {{{"Layouts", layoutsB}}, {{"UseHeadset", true}, {"Layouts", layoutsB}}}}},
        {"Name", {{"First", "First"}, {"Second", "Second"}}},
    };
    const std::string session = Login();
    for (const Case& c : cases)
        for (const Step& step : c.steps)
        {
            ASSERT_EQ(Send("PUT", "/api/group", {{"Id", "g1"}, {c.member, step.sent}}, session).status, 200);
            // Stays null when the group or its member is not found, and null equals none of the
            // expected values.
            json stored;
            for (const json& group : json::parse(Get("/api/groups", session).body))
                if (group["Id"] == "g1")
                    stored = group.value(c.member, json());
            EXPECT_EQ(stored, step.stored) << c.member << " after " << step.sent;
        }
}

// A device change carries the changes of its abonents by their ids: they
// reach the abonents' records, each announced as an abonent's change after
// the device's; an abonent the device does not hold refuses the change
// whole.
TEST_F(RestTest, ADeviceChangeChangesTheAbonentsItCarries)
{
    const std::string session = Login();
    // "ab 1" is the one abonent that the hand configuration gives to "plain". The change names
    // only MuteIn for it, beside a new title for the device itself.
    ASSERT_EQ(Send("PUT", "/api/device",
                   {{"Id", "plain"}, {"Title", "Renamed"}, {"Abonents", json::array({{{"Id", "ab 1"}, {"MuteIn", true}}})}},
                   session)
                  .status,
              200);
    json device;
    for (const json& each : json::parse(Get("/api/devices", session).body))
        if (each["Id"] == "plain")
            device = each;
    EXPECT_EQ(device.value("Title", ""), "Renamed");
    ASSERT_TRUE(device["Abonents"].is_array());
    // The abonent is changed in place, not added a second time.
    ASSERT_EQ(device["Abonents"].size(), 1u);
    EXPECT_EQ(device["Abonents"][0].value("MuteIn", false), true);
    const json notifications = json::parse(Get("/api/notify", session).body);
    std::vector<std::string> types;
    for (const json& n : notifications)
        types.push_back(n.value("Type", ""));
    // The order is part of the check: the device's notification comes first, then the abonent's.
    // Reading them also empties the queue for the refused changes below.
    EXPECT_EQ(types, (std::vector<std::string>{"DeviceChangeNotify", "AbonentNotify"})) << notifications.dump();
    EXPECT_NE(notifications.dump().find("ab 1"), std::string::npos);

    // An abonent that the device does not hold, and an Abonents member that is no list. Any status
    // but 200 will do, and nothing may be queued.
    for (const json& abonents : {json::array({{{"Id", "nobody"}, {"MuteIn", false}}}), json("not a list")})
    {
        SCOPED_TRACE(abonents.dump());
        EXPECT_NE(Send("PUT", "/api/device", {{"Id", "plain"}, {"Title", "Again"}, {"Abonents", abonents}}, session).status,
                  200);
        EXPECT_EQ(json::parse(Get("/api/notify", session).body), json::array());
    }
    // Both refused requests also carried the title "Again". Finding "Renamed" still stored shows
    // that the device's own members were not changed before the abonents were refused.
    for (const json& each : json::parse(Get("/api/devices", session).body))
    {
        if (each["Id"] == "plain")
        {
            EXPECT_EQ(each.value("Title", ""), "Renamed") << "a refused change changed the device";
        }
    }
}

// A connection change names each member that stays by its abonent id with
// only the fields that change, and a joining member whole: a member not
// named leaves, a named one keeps the fields the change leaves out, and the
// notification announces the members so kept.
TEST_F(RestTest, AConnectionChangeKeepsTheFieldsItLeavesOutOfEachMember)
{
    const std::string session = Login();
    // Each of the three members has a different set of fields, so a field that is lost or taken
    // from another member shows up in the comparison.
    const json a = {{"AbonentId", "a"}, {"Type", "Abonent"}, {"IoMode", "In"}, {"Slot", {{"SlotType", "Slot"}, {"Slots", {1}}}}};
    const json b = {{"AbonentId", "b"}, {"Type", "Abonent"}, {"IoMode", "Out"}, {"InGain", 2.5}};
    const json c = {{"AbonentId", "c"}, {"Type", "Abonent"}, {"IoMode", "Io"}};
    ASSERT_EQ(Send("POST", "/api/orv_intercom/connections",
                   json::array({{{"Id", "m1"}, {"ConnectionType", "GroupConnection"}, {"Abonents", {a, b, c}}}}), session)
                  .status,
              200);
    // b leaves; a keeps all but its changed slot; d joins whole.
    const json d = {{"AbonentId", "d"}, {"Type", "Abonent"}, {"IoMode", "Out"}};
    // The members are sent as c, a, d, which is not the order they were stored in. For c only the
    // id and the type are named, so its IoMode must come from the stored member.
    ASSERT_EQ(Send("PUT", "/api/orv_intercom/connections",
                   json::array({{{"Id", "m1"},
                                 {"ConnectionType", "GroupConnection"},
                                 {"Abonents",
                                  {{{"AbonentId", "c"}, {"Type", "Abonent"}},
                                   {{"AbonentId", "a"}, {"Type", "Abonent"}, {"Slot", {{"SlotType", "Slot"}, {"Slots", {4}}}}},
                                   d}}}}),
                   session)
                  .status,
              200);
    // What a must become: IoMode "In" is kept from the creation, and the slot list changes from 1
    // to 4.
    json movedA = a;
    movedA["Slot"]["Slots"] = {4};
    // The members follow the order of the change, not the earlier a, b, c. The member b is absent
    // because the change did not name it.
    const json expected = json::array({c, movedA, d});
    json stored;
    for (const json& connection : json::parse(Get("/api/orv_intercom/connections", session).body))
        if (connection["Id"] == "m1")
            stored = connection["Abonents"];
    EXPECT_EQ(stored, expected);
    const json notifications = json::parse(Get("/api/notify", session).body);
    // The first notification belongs to the creation above and the second to the change. The
    // latter must carry the merged members, not the shortened ones that were sent.
    ASSERT_EQ(notifications.size(), 2u) << notifications.dump();
    EXPECT_EQ(notifications[1]["Type"], "OrvIntercomConnectionChangeNotify");
    EXPECT_EQ(notifications[1]["Connection"]["Abonents"], expected);
}

TEST_F(RestTest, ScriptedNotificationsAreQueuedPerSessionOrForAll)
{
    const std::string first = Login();
    const std::string second = Login();
    const json one = json::array({{{"Type", "ErrorNotify"}, {"Severity", "Warning"}, {"Description", "x"}}});
    // Naming a session queues for that session alone, so the count for the second is 1 while the
    // first still gets an empty list below.
    EXPECT_EQ(Control({{"cmd", "queue_notifications"}, {"notifications", one}, {"session", second}})["ok"], true);
    EXPECT_EQ(Control({{"cmd", "pending"}, {"session", second}})["count"], 1);
    // An unknown session and a value that is no list are both refused. The exact comparisons that
    // follow also show that neither command left anything in a queue.
    EXPECT_EQ(Control({{"cmd", "queue_notifications"}, {"notifications", one}, {"session", "none"}})["ok"], false);
    EXPECT_EQ(Control({{"cmd", "queue_notifications"}, {"notifications", "x"}})["ok"], false);
    EXPECT_EQ(json::parse(Get("/api/notify", first).body), json::array());
    EXPECT_EQ(json::parse(Get("/api/notify", second).body), one);

    // Without a session the list goes to every session. Both queues were emptied by the reads
    // above, so each answer holds exactly one notification.
    EXPECT_EQ(Control({{"cmd", "queue_notifications"}, {"notifications", one}})["ok"], true);
    EXPECT_EQ(json::parse(Get("/api/notify", first).body), one);
    EXPECT_EQ(json::parse(Get("/api/notify", second).body), one);
}

// The server keeps a session's queue as the answer's text: what several
// queue commands left, empty ones among them, is answered as the dump of the
// joined list, byte for byte and in order, and only once.
TEST_F(RestTest, QueuedNotificationsAreAnsweredAsTheDumpOfTheJoinedList)
{
    const std::string session = Login();
    // The texts are chosen for what JSON must escape: here a quote and a backslash, further down a
    // tab and another control character. The accented letters and the four-byte character are
    // UTF-8, which dump() writes unescaped by default.
    const json first = json::array({{{"Type", "ErrorNotify"}, {"Severity", "Warning"}, {"Description", "a\"b\\c"}},
                                    {{"Type", "GroupDeleteNotify"}, {"Id", "g 1"}}});
    const json second = json::array({{{"Type", "UserDeleteNotify"}, {"Id", "\xc3\xa9t\xc3\xa9"}, {"N", 1.5}}});
    const json third = json::array({{{"Type", "ErrorNotify"}, {"Description", "tab\tnul\x01 \xf0\x9f\x98\x80"}}});
    // Empty lists are put before, between and after the full ones, the places where joining texts
    // could leave a stray comma.
    const struct
    {
        const char* name;
        std::vector<json> queued;
    } cases[] = {
        {"nothing queued", {}},
        {"only empty lists", {json::array(), json::array()}},
        {"one list", {first}},
        {"empty lists around and between", {json::array(), first, json::array(), second, third, json::array()}},
    };
    // All cases share one session. Each ends by reading the queue, so the next one starts with an
    // empty queue.
    for (const auto& c : cases)
    {
        // The expected answer is built as a JSON value and dumped once, independently of how many
        // commands brought the notifications.
        json joined = json::array();
        for (const json& list : c.queued)
        {
            ASSERT_EQ(Control({{"cmd", "queue_notifications"}, {"notifications", list}, {"session", session}})["ok"],
                      true)
                << c.name;
            for (const json& n : list)
                joined.push_back(n);
        }
        // The count is of notifications, not of commands: the last case sends six lists, which
        // hold 2 + 1 + 1 = 4 notifications.
        EXPECT_EQ(Control({{"cmd", "pending"}, {"session", session}})["count"], joined.size()) << c.name;
        const client::Reply reply = Get("/api/notify", session);
        ASSERT_EQ(reply.status, 200) << c.name;
        // The bodies are compared as text and not parsed, so differences in spacing, escapes or
        // member order would fail too.
        EXPECT_EQ(reply.body, joined.dump()) << c.name;
        EXPECT_EQ(Control({{"cmd", "pending"}, {"session", session}})["count"], 0) << c.name;
        EXPECT_EQ(Get("/api/notify", session).body, "[]") << c.name;
    }
}

TEST_F(RestTest, ATestMailIsSentThroughAnyPortButZero)
{
    const std::string session = Login();
    // Builds the request body. A null address or port leaves the member out, while any other JSON
    // value is put in as it is, which lets the table send a number as the address.
    const auto mail = [](const json& address, const json& port) {
        json body{{"Id", "m1"}, {"UserAssignedName", ""}};
        if (!address.is_null())
            body["MailServerAddress"] = address;
        if (!port.is_null())
            body["Port"] = port;
        return body.dump();
    };
    // Port 0 passes as a readable request and fails only as a mail server that does not answer,
    // hence 502. Ports outside 0 to 65535, missing members, wrong types and bodies that are no
    // object are refused with 400. The highest port, 65535, is still accepted.
    const struct
    {
        const char* name;
        std::string body;
        int status;
    } cases[] = {
        {"port 587", mail("smtp0.invalid", 587), 200},
        {"port 65535", mail("mailer@smtp.example", 65535), 200},
        {"port 0", mail("smtp0.invalid", 0), 502},
        {"port 65536", mail("smtp0.invalid", 65536), 400},
        {"a negative port", mail("smtp0.invalid", -25), 400},
        {"no port", mail("smtp0.invalid", nullptr), 400},
        {"no address", mail(nullptr, 25), 400},
        {"an address that is no text", mail(7, 25), 400},
        {"a body that is no object", "[1]", 400},
        {"a body that is no JSON", "smtp.example", 400},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const client::Reply reply = client::Send("127.0.0.11", m_portA, "POST", "/api/mail_server/test", c.body, session);
        ASSERT_TRUE(reply.ok) << reply.error;
        EXPECT_EQ(reply.status, c.status);
        const json error = json::parse(reply.body, nullptr, false);
        if (c.status == 502)
        {
            // The detail names the address and the port from the request, so the expected text is
            // tied to the table's row for port 0.
            EXPECT_EQ(error.value("Title", ""), "Bad Gateway");
            EXPECT_EQ(error.value("Detail", ""), "The mail server smtp0.invalid does not answer on port 0");
        }
        if (c.status != 200)
        {
            EXPECT_EQ(error.value("Status", 0), c.status);
        }
    }
    // Covers all the requests above, accepted and refused: none of them may queue a notification
    // for this session.
    EXPECT_EQ(Control({{"cmd", "pending"}, {"session", session}})["count"], 0) << "a test mail changes nothing";
}

TEST_F(RestTest, RefusesBodiesThatNestTooDeep)
{
    const std::string session = Login();
    // 100000 arrays inside one another, all closed again, so the text is well-formed JSON and not
    // merely cut off.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    // Sent as raw text, because the fixture's Send would need it as a JSON value first.
    const client::Reply reply = client::Send("127.0.0.11", m_portA, "PUT", "/api/group", deep, session);
    // An answer must arrive at all: a server that recursed until its stack ran out would drop the
    // connection instead.
    ASSERT_TRUE(reply.ok) << reply.error;
    EXPECT_EQ(reply.status, 400);
    // A normal request afterwards shows that the server is still running and the session still
    // valid.
    EXPECT_EQ(Get("/api/groups", session).status, 200);
}
} // namespace
} // namespace testserver::tests
