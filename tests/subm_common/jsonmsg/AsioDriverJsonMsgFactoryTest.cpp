#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "net/Packet.h"
#include "net/SockAddr.h"
#include "core/StringConvert.h"
#include "jsonmsg/AsioDriverJsonMsgFactory.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/AsioDriverJsonMsgs.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "json/JsonText.h"

namespace
{
using namespace Network;

struct NamedClass
{
    const wchar_t* name;
    std::type_index type;
};

const std::vector<NamedClass>& DeviceMessages()
{
    static const std::vector<NamedClass> classes = {
        {L"dev_find", typeid(JsonMsgDevFind)},
        {L"get_dev_info", typeid(JsonMsgGetDevInfo)},
        {L"dev_info", typeid(JsonMsgDevInfo)},
        {L"get_state", typeid(JsonMsgGetState)},
        {L"set_state", typeid(JsonMsgSetState)},
        {L"state", typeid(JsonMsgState)},
        {L"get_inputs", typeid(JsonMsgGetInputs)},
        {L"set_inputs", typeid(JsonMsgSetInputs)},
        {L"inputs", typeid(JsonMsgInputs)},
        {L"get_fm_freq", typeid(JsonMsgGetFmFreq)},
        {L"set_fm_freq", typeid(JsonMsgSetFmFreq)},
        {L"fm_freq", typeid(JsonMsgFmFreq)},
        {L"get_fm_quality", typeid(JsonMsgGetFmQuality)},
        {L"fm_quality", typeid(JsonMsgFmQuality)},
        {L"get_rds_data", typeid(JsonMsgGetRdsData)},
        {L"rds_data", typeid(JsonMsgRdsData)},
        {L"get_time", typeid(JsonMsgGetTime)},
        {L"cur_time", typeid(JsonMsgCurTime)},
        {L"get_bypass", typeid(JsonMsgGetBypass)},
        {L"set_bypass", typeid(JsonMsgSetBypass)},
        {L"bypass", typeid(JsonMsgBypass)},
    };
    return classes;
}

Packet DatagramPacket(const std::string& bytes)
{
    Packet packet;
    packet.Append(bytes.data(), bytes.size());
    return packet;
}

TEST(AsioDriverJsonMsgFactory, CreatesEveryDeviceMessageByItsName)
{
    std::set<std::type_index> seen;
    for (const NamedClass& c : DeviceMessages())
    {
        SCOPED_TRACE(WideToUtf8(c.name));
        std::unique_ptr<JsonMsg> msg = AsioDriverJsonMsgFactory::Instance().Create(c.name);
        ASSERT_NE(msg, nullptr);
        const JsonMsg& created = *msg;
        EXPECT_EQ(std::type_index(typeid(created)), c.type);
        EXPECT_EQ(msg->GetName(), c.name);
        EXPECT_NE(msg->GetMsgId(), 0u);
        EXPECT_FALSE(msg->GetReq());
        EXPECT_EQ(msg->GetAckMsgId(), 0u);
        seen.insert(c.type);
    }
    // No two names share a class, so no message is ever taken for another.
    EXPECT_EQ(seen.size(), DeviceMessages().size());
}

TEST(AsioDriverJsonMsgFactory, RefusesEveryOtherName)
{
    const std::vector<std::wstring> names = {
        L"",
        L"DEV_FIND",
        L"Dev_find",
        L"dev_find ",
        L" dev_find",
        L"state ",
        L"stat",
        L"states",
        L"dev_info\t",
        L"cur-time",
        std::wstring(L"bypass\0", 7),
        L"ping",
        L"error",
        L"ok",
        L"ack",
        L"get_metrics",
    };
    for (const std::wstring& name : names)
    {
        SCOPED_TRACE(WideToUtf8(name));
        EXPECT_EQ(AsioDriverJsonMsgFactory::Instance().Create(name), nullptr);
    }
}

TEST(AsioDriverJsonMsgFactory, OneInstanceForTheRun)
{
    EXPECT_EQ(&AsioDriverJsonMsgFactory::Instance(), &AsioDriverJsonMsgFactory::Instance());
}

TEST(AsioDriverJsonMsgFactory, CommonNamesStayCommonOnADeviceLink)
{
    JSON::Value value;
    ASSERT_TRUE(JSON::ParseText(L"{\"msg\":\"error\",\"msg_id\":4,\"code\":7,\"txt\":\"busy\"}", value));
    std::unique_ptr<JsonMsg> msg = JsonMsg::CreateFromJson(value, &AsioDriverJsonMsgFactory::Instance(), nullptr);
    ASSERT_NE(dynamic_cast<JsonMsgError*>(msg.get()), nullptr);
}

// What a unit sends arrives as datagrams; every one the readers refuse is
// dropped on its own and the next one is read as usual.
TEST(AsioDriverJsonMsgFactory, DatagramsFromAUnitNeverStopTheReader)
{
    const SockAddr unit(L"192.0.2.77", 15001);
    struct Case
    {
        const char* label;
        std::string bytes;
        bool delivered;
    };
    const std::string kGoodInfo =
        "{\"msg\":\"dev_info\",\"msg_id\":9,\"unit_id\":\"U1\",\"unit_type\":\"VX3\",\"hardware\":1,\"firmware\":2,"
        "\"software\":3,\"audio_protocol\":2,\"control_protocol\":1,\"rtp_port\":5004,\"inputs\":2,\"outputs\":1}";
    const std::vector<Case> cases = {
        {"binary garbage", std::string("\xff\xfe\x00\x01\x02", 5), false},
        {"truncated text", kGoodInfo.substr(0, 40) + std::string(1, '\0'), false},
        {"dev_info without outputs", "{\"msg\":\"dev_info\",\"msg_id\":9,\"unit_id\":\"U1\"}" + std::string(1, '\0'),
         false},
        {"array in place of the message", "[{\"msg\":\"state\",\"msg_id\":1}]" + std::string(1, '\0'), false},
        {"number beyond 64 bits (the text does not parse)",
         "{\"msg\":\"state\",\"msg_id\":1,\"device_freq\":123456789012345678901234567890}" + std::string(1, '\0'),
         false},
        {"arrays in place of input records",
         "{\"msg\":\"state\",\"msg_id\":1,\"inputs\":[[1],[{\"select\":\"aes\"}]]}" + std::string(1, '\0'), true},
        {"unknown name", "{\"msg\":\"dev_lost\",\"msg_id\":1}" + std::string(1, '\0'), false},
        {"name not a text", "{\"msg\":[\"state\"],\"msg_id\":1}" + std::string(1, '\0'), false},
        {"good dev_info", kGoodInfo + std::string(1, '\0'), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        std::unique_ptr<JsonMsg> msg =
            JsonMsg::FromPacket(DatagramPacket(c.bytes), &AsioDriverJsonMsgFactory::Instance(), &unit);
        EXPECT_EQ(msg != nullptr, c.delivered);
        if (msg != nullptr)
        {
            EXPECT_EQ(msg->GetSender(), unit);
        }
    }

    std::unique_ptr<JsonMsg> last =
        JsonMsg::FromPacket(DatagramPacket(kGoodInfo + std::string(1, '\0')), &AsioDriverJsonMsgFactory::Instance(), &unit);
    auto* info = dynamic_cast<JsonMsgDevInfo*>(last.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetUnitType(), L"VX3");
    EXPECT_EQ(info->GetOutputs(), 1u);
    EXPECT_EQ(info->GetMsgId(), 9u);
}
} // namespace
