/*
 * Pins three small device records: a monitored device's state, the notification that carries a
 * list of them, and the DECT registration settings. All three read leniently, so wrong types and
 * unknown texts give defaults, an empty list or an unset value instead of an exception. The
 * monitoring records are also written and compared as exact text or read back. The notification is
 * finally read through the general list reader, which has to pick the right class from the "Type"
 * text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RestTestJson.h"
#include "rest_api/DectConfig.h"
#include "rest_api/MonitorDeviceChangeNotify.h"
#include "rest_api/MonitorDeviceInfo.h"
#include "rest_api/NotifyFactory.h"
#include "json/JsonValue.h"

namespace
{
using OrvanelCommon::DectRegistrationMode;
using OrvanelCommon::MonitoredState;
using RestApi::DectConfig;
using RestApi::MonitorDeviceChangeNotify;
using RestApi::MonitorDeviceInfo;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

TEST(MonitorDeviceInfo, ReadsLenientlyAndWritesBothKeys)
{
    struct Case
    {
        const wchar_t* json;
        const wchar_t* deviceId;
        MonitoredState state;
        const wchar_t* written;
    };
    // State names are case-sensitive: "monitored" reads as NotMonitored and is written back as
    // that, so the original text is lost. An empty text and a number end up in the same state.
    const Case cases[] = {
        {L"{\"DeviceId\":\"d1\",\"MonitoredState\":\"Monitored\"}", L"d1", MonitoredState::Monitored,
         L"{\"DeviceId\":\"d1\",\"MonitoredState\":\"Monitored\"}"},
        {L"{\"DeviceId\":\"d1\",\"MonitoredState\":\"monitored\"}", L"d1", MonitoredState::NotMonitored,
         L"{\"DeviceId\":\"d1\",\"MonitoredState\":\"NotMonitored\"}"},
        {L"{\"MonitoredState\":\"\"}", L"", MonitoredState::NotMonitored,
         L"{\"DeviceId\":\"\",\"MonitoredState\":\"NotMonitored\"}"},
        {L"{\"DeviceId\":4,\"MonitoredState\":1}", L"", MonitoredState::NotMonitored,
         L"{\"DeviceId\":\"\",\"MonitoredState\":\"NotMonitored\"}"},
        // Not an object: all defaults, no exception.
        {L"[\"d1\"]", L"", MonitoredState::NotMonitored, L"{\"DeviceId\":\"\",\"MonitoredState\":\"NotMonitored\"}"},
    };
    for (const Case& c : cases)
    {
        const MonitorDeviceInfo info = ReadFrom<MonitorDeviceInfo>(c.json);
        EXPECT_EQ(info.deviceId, c.deviceId) << c.json;
        EXPECT_EQ(info.monitoredState, c.state) << c.json;
        EXPECT_EQ(Written(info), c.written) << c.json;
    }

    // The writer replaces what the value held.
    JSON::Value value = Parsed(L"{\"Stale\":1}");
    // The value already holds another key, and the exact text below shows that it is gone instead
    // of being merged with the new ones.
    MonitorDeviceInfo{L"d2", MonitoredState::Monitored}.ToJson(value);
    EXPECT_EQ(value.ToString(), L"{\"DeviceId\":\"d2\",\"MonitoredState\":\"Monitored\"}");
}

TEST(MonitorDeviceChangeNotify, ConfigInfoListReadAndWritten)
{
    struct Case
    {
        const wchar_t* json;
        std::size_t count;
    };
    // A missing Config, an array in its place and an object in place of the Info array all give an
    // empty list. In the last case "b" has no state and still counts as an entry.
    const Case cases[] = {
        {L"{\"Type\":\"MonitorDeviceChangeNotify\"}", 0},
        {L"{\"Type\":\"MonitorDeviceChangeNotify\",\"Config\":[]}", 0},
        {L"{\"Type\":\"MonitorDeviceChangeNotify\",\"Config\":{\"Info\":{}}}", 0},
        {L"{\"Type\":\"MonitorDeviceChangeNotify\",\"Config\":{\"Info\":[{\"DeviceId\":\"a\","
         L"\"MonitoredState\":\"Monitored\"},{\"DeviceId\":\"b\"}]}}",
         2},
    };
    for (const Case& c : cases)
    {
        MonitorDeviceChangeNotify notify;
        // With three entries planted, a reader that appended would end with 3 or 5 instead of the
        // expected 0 or 2.
        notify.infos.resize(3); // reading replaces what the list held
        EXPECT_TRUE(notify.FromJson(Parsed(c.json)));
        EXPECT_EQ(notify.infos.size(), c.count) << c.json;
    }

    MonitorDeviceChangeNotify empty;
    // Config and Info are written even when there is nothing to list, and the type name is present
    // without being set by the caller.
    EXPECT_EQ(Written(empty), L"{\"Config\":{\"Info\":[]},\"Type\":\"MonitorDeviceChangeNotify\"}");

    MonitorDeviceChangeNotify two;
    // The entries have different states, so the comparison after the round trip catches a lost
    // state as well as a changed order.
    two.infos = {{L"a", MonitoredState::Monitored}, {L"b", MonitoredState::NotMonitored}};
    MonitorDeviceChangeNotify back;
    EXPECT_TRUE(back.FromJson(Parsed(Written(two))));
    EXPECT_EQ(back.infos, two.infos);
    EXPECT_EQ(back.typeName, L"MonitorDeviceChangeNotify");

    // The notification list reader makes it from its type name.
    const RestApi::NotifyList list = RestApi::ReadNotifications(Parsed(
        L"[{\"Type\":\"MonitorDeviceChangeNotify\",\"Config\":{\"Info\":[{\"DeviceId\":\"x\"}]}}]"))
                                          .notifications;
    // The size must be settled before the first element is used below.
    ASSERT_EQ(list.size(), 1u);
    // The list hands out its elements through a more general type, so the cast gives null if
    // another class was made for this type name. The pointer is borrowed and stays valid only as
    // long as the list does.
    const auto* monitor = dynamic_cast<const MonitorDeviceChangeNotify*>(list[0].get());
    ASSERT_NE(monitor, nullptr);
    ASSERT_EQ(monitor->infos.size(), 1u);
    EXPECT_EQ(monitor->infos[0].deviceId, L"x");
}

TEST(DectConfig, RegistrationModeUnsetUnlessKnown)
{
    struct Case
    {
        const wchar_t* json;
        std::optional<DectRegistrationMode> mode;
    };
    // "Unknown" is a mode of its own and differs from unset, which is what a wrong case, a number,
    // a missing member or a record that is no object gives.
    const Case cases[] = {
        {L"{\"RegistrationMode\":\"Roaming\"}", DectRegistrationMode::Roaming},
        {L"{\"RegistrationMode\":\"Direct\"}", DectRegistrationMode::Direct},
        {L"{\"RegistrationMode\":\"Unknown\"}", DectRegistrationMode::Unknown},
        {L"{\"RegistrationMode\":\"direct\"}", std::nullopt},
        {L"{\"RegistrationMode\":1}", std::nullopt},
        {L"{}", std::nullopt},
        {L"\"Direct\"", std::nullopt},
    };
    for (const Case& c : cases)
    {
        DectConfig config;
        // Starting from a set mode exposes a reader that leaves the field alone when it finds
        // nothing usable: the cases expecting no value would then still hold Direct.
        config.registrationMode = DectRegistrationMode::Direct; // reading replaces it
        // True is expected even for a plain string, so an unset mode is the one sign of unusable
        // input here.
        EXPECT_TRUE(config.FromJson(Parsed(c.json)));
        EXPECT_EQ(config.registrationMode, c.mode) << c.json;
    }
}
} // namespace
