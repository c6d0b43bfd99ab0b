// The generated configuration as served: every list, document and item
// equals what the generator makes for the same seed and sizes, and every
// notification kind reaches a session.

#include "ServerFixture.h"

#include "gen_base/PathIds.h"
#include "gen_model/Generator.h"
#include "gen_model/Notifications.h"
#include "gen_model/RestAnswers.h"

namespace testserver::tests
{
namespace
{
// Checks what the program serves over REST against answers computed in the test process from the
// same seed and sizes. These options go to the local generator and, field by field, to the
// server's options, so a difference in an answer points to the serving side and not to the input.
// SetUp logs in once per test, and the session it leaves is used for the requests that follow.
// Tests that change or reload data build their own expected values, because the local
// configuration stays as it was generated. Reading the notification list also empties it, which is
// why the tests can count exactly what one step queued.
gen::GeneratorOptions Sizes()
{
    gen::GeneratorOptions options;
    options.seed = 42;
    options.devices = 30;
    options.abonents = 70;
    options.slotCount = 90;
    options.connections = 12;
    return options;
}

class GeneratedTest : public ServerTest
{
protected:
    // The options are filled in the constructor because googletest calls SetUp after it, so they
    // are in place before the base SetUp runs. A size added to Sizes() has to be copied here too,
    // or the server and m_config drift apart.
    GeneratedTest() : m_config(gen::Generate(Sizes()))
    {
        m_options.seed = Sizes().seed;
        m_options.devices = Sizes().devices;
        m_options.abonents = Sizes().abonents;
        m_options.slotCount = Sizes().slotCount;
        m_options.connections = Sizes().connections;
    }

    void SetUp() override
    {
        ServerTest::SetUp();
        m_session = Login();
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // with an empty session.
        ASSERT_FALSE(m_session.empty());
    }

    // The expected side of the comparisons. Requests that change the server do not change this
    // copy.
    gen::Configuration m_config;
    std::string m_session;
};

TEST_F(GeneratedTest, EveryListAndDocumentIsServedAsTheGeneratorMakesIt)
{
    // Counts the lists really compared, so that a configuration with few or no list paths cannot
    // pass by skipping.
    int served = 0;
    for (const gen::Collection& c : m_config.collections)
    {
        if (c.listPath.empty() || c.listPath == "/api/server/redundancy/state")
            continue;
        // The configuration document of server B is asked from one of B's addresses, the other
        // lists from one of A's.
        const bool serverB = c.name == gen::names::kServerConfigB;
        const client::Reply reply = Get(c.listPath, m_session, serverB ? "127.0.0.22" : "127.0.0.11");
        ASSERT_EQ(reply.status, 200) << c.name << " " << reply.body;
        // The raw text is compared, not the parsed value, so spacing, key order and number
        // formatting have to match as well.
        EXPECT_EQ(reply.body, gen::ListAnswer(m_config, c).dump()) << c.name;
        ++served;
    }
    EXPECT_GE(served, 20);
}

TEST_F(GeneratedTest, EveryItemIsServedUnderItsEncodedId)
{
    bool sawAwkwardId = false;
    for (const gen::Collection& c : m_config.collections)
    {
        // Documents have no items to ask for by id, and a collection without an item path has no
        // such request.
        if (c.IsDocument() || c.itemPath.empty() || c.name == gen::names::kMonitoredDevices)
            continue;
        for (const json& record : c.records)
        {
            const std::string id = c.IdOf(record);
            // A raw space, slash, question mark, hash or percent sign would break or change the
            // request path. The flag stays true once one such id was seen, so the test proves that
            // the encoding was really exercised.
            sawAwkwardId |= id.find_first_of(" /?#%") != std::string::npos;
            const client::Reply reply = Get(c.itemPath + gen::EncodePathId(id), m_session);
            // Stops at the first refusal, because the next line parses the body as the JSON of the
            // item.
            ASSERT_EQ(reply.status, 200) << c.name << " " << id;
            EXPECT_EQ(json::parse(reply.body), *gen::ItemAnswer(m_config, c, id)) << c.name << " " << id;
        }
    }
    EXPECT_TRUE(sawAwkwardId) << "the generator is expected to make ids that need encoding";
}

TEST_F(GeneratedTest, EveryNotificationKindReachesTheSession)
{
    // "kinds" takes either the word "all" or, as further down, an array of kind names.
    const json queued = Control({{"cmd", "queue_notifications"}, {"kinds", "all"}});
    ASSERT_EQ(queued["ok"], true) << queued.dump();
    const json expected = gen::AllNotificationKinds(m_config);
    const client::Reply reply = Get("/api/notify", m_session);
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(json::parse(reply.body), expected);
    // Guards the expected list itself: comparing it with the answer alone would not show a kind
    // that the generator left out.
    EXPECT_EQ(expected.size(), gen::NotificationKinds().size());

    const json two = Control({{"cmd", "queue_notifications"}, {"kinds", {"ErrorNotify", "DeviceStateNotify"}}});
    ASSERT_EQ(two["ok"], true) << two.dump();
    // Exactly two, so the earlier read removed the full batch from the session's queue. Had it
    // stayed, this answer would hold those entries too.
    EXPECT_EQ(json::parse(Get("/api/notify", m_session).body).size(), 2u);
    EXPECT_EQ(Control({{"cmd", "queue_notifications"}, {"kinds", {"NoSuchNotify"}}})["ok"], false);
}

TEST_F(GeneratedTest, InputsOutputsAndMonitoringOfADevice)
{
    const gen::Collection& devices = *m_config.Find(gen::names::kDevices);
    const std::string id = devices.IdOf(devices.records[0]);
    const std::string encoded = gen::EncodePathId(id);
    EXPECT_EQ(json::parse(Get("/api/gpi/" + encoded, m_session).body), *gen::GpiAnswer(m_config, id));
    EXPECT_EQ(json::parse(Get("/api/gpo/" + encoded, m_session).body), *gen::GpoAnswer(m_config, id));
    EXPECT_EQ(Get("/api/gpi/no-such-device", m_session).status, 404);

    EXPECT_EQ(Send("PUT", "/api/device_monitored/" + encoded + "/start", {{"Interval", 5}}, m_session).status, 200);
    EXPECT_EQ(Send("PUT", "/api/device_monitored/no-such/start", {{"Interval", 5}}, m_session).status, 404);
    // One entry after two requests: the start for the unknown device was refused with 404 and
    // queued nothing.
    const json list = json::parse(Get("/api/notify", m_session).body);
    ASSERT_EQ(list.size(), 1u) << list.dump();
    EXPECT_EQ(list[0]["Type"], "MonitorDeviceChangeNotify");
    // Looks in the serialized text, so the check does not depend on how deep the field is nested.
    // dump() without an indent puts no space after the colon, which the searched text relies on.
    EXPECT_NE(list[0].dump().find("\"Interval\":5"), std::string::npos);
}

// A change of inputs or outputs is laid over the stored items of its
// indexes, served from then on, and announced with the whole stored items;
// an index the device does not have is left out.
TEST_F(GeneratedTest, AChangeOfInputsOrOutputsIsStoredAndAnnouncedWhole)
{
    const gen::Collection& devices = *m_config.Find(gen::names::kDevices);
    // Both rounds use the same session. The notification list is read once per round, so the
    // second round starts with an empty queue and can again expect one entry.
    for (const bool inputs : {true, false})
    {
        SCOPED_TRACE(inputs ? "inputs" : "outputs");
        std::string id;
        json before;
        for (const json& device : devices.records)
        {
            const std::string candidate = devices.IdOf(device);
            const json items = inputs ? *gen::GpiAnswer(m_config, candidate) : *gen::GpoAnswer(m_config, candidate);
            // Takes the first device that has items of this kind, since a device may have none and
            // before[0] needs at least one.
            if (!items.empty())
            {
                id = candidate;
                before = items;
                break;
            }
        }
        ASSERT_FALSE(id.empty()) << "the configuration has a device with them";
        const std::string path = std::string(inputs ? "/api/gpi/" : "/api/gpo/") + gen::EncodePathId(id);
        const json first = before[0];
        json expected = first;
        // Flips the stored state so that the request is a real change. A missing "Value" counts as
        // false and becomes true.
        expected["Value"] = !first.value("Value", false);
        expected["UserValue"] = "True";
        // Two entries are sent: the device's first index with new values, and index 9999, which
        // must neither fail the request nor show up in the stored items or the notification.
        const json body = json::array({{{"Index", first["Index"]}, {"Value", expected["Value"]}, {"UserValue", "True"}},
                                       {{"Index", 9999}, {"Value", true}}});
        ASSERT_EQ(Send("PUT", path, body, m_session).status, 200);
        json after = before;
        // Position 0 alone is replaced, so the comparison also proves that the other items and
        // their order are untouched.
        after[0] = expected;
        EXPECT_EQ(json::parse(Get(path, m_session).body), after);
        const json list = json::parse(Get("/api/notify", m_session).body);
        ASSERT_EQ(list.size(), 1u) << list.dump();
        EXPECT_EQ(list[0], gen::MakeGpioNotification(inputs, gen::ChangeKind::Changed, id, json::array({expected})));
        // The device list shows the stored items too.
        bool listed = false;
        for (const json& device : json::parse(Get("/api/devices", m_session).body))
            if (device["Id"] == id)
            {
                listed = true;
                EXPECT_EQ(device[inputs ? "GPI" : "GPO"], after);
            }
        EXPECT_TRUE(listed);

        // Three malformed bodies: an object where an array is needed, an entry without "Index",
        // and an entry that is no object.
        for (const json& bad : {json::object(), json::array({{{"Value", true}}}), json::array({5})})
            EXPECT_EQ(Send("PUT", path, bad, m_session).status, 400) << bad.dump();
    }
}

TEST_F(GeneratedTest, LoadingBySeedServesTheGeneratorsNewConfiguration)
{
    // Has to name the same values as the control command below, where slotCount goes by the name
    // "slots".
    gen::GeneratorOptions other = Sizes();
    other.seed = 7;
    other.devices = 5;
    other.abonents = 9;
    other.slotCount = 6;
    other.connections = 3;
    const json reply = Control({{"cmd", "load"}, {"seed", 7}, {"devices", 5}, {"abonents", 9}, {"slots", 6},
                                {"connections", 3}});
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    const gen::Configuration config = gen::Generate(other);
    // The session from before the load is still accepted afterwards, so loading does not log
    // clients out.
    EXPECT_EQ(Get("/api/devices", m_session).body, gen::ListAnswer(config, *config.Find(gen::names::kDevices)).dump());

    EXPECT_EQ(Control({{"cmd", "load"}, {"devices", 5000}})["ok"], false) << "beyond the largest size";
    // Compared with the configuration of seed 7, not with the one from the start, so a refused
    // load must not fall back to the first configuration either.
    EXPECT_EQ(Get("/api/devices", m_session).body, gen::ListAnswer(config, *config.Find(gen::names::kDevices)).dump())
        << "a refused load keeps the configuration";
}
} // namespace
} // namespace testserver::tests
