// Every server control message read from hostile objects: each of its keys
// replaced by huge arrays, deep nesting, numbers outside 32 bits and values
// of every other JSON type. Deserialize returns (an error is fine) or raises
// JSON::Exception, which the message layer turns into a dropped message;
// whatever it accepted can be written again.

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "ProtocolMsgTable.h"
#include "json/ConversationMsgs.h"
#include "json/TrunkMsgs.h"
#include "PeripheryMsgTestSupport.h"
#include "jsonmsg/IJsonMsgFactory.h"
#include "json/JsonException.h"

namespace
{
using namespace periphery_test;

JSON::Value ManyReferences(std::size_t count)
{
    JSON::Value array;
    array.MakeArray();
    array.ResizeArray(count, JSON::Value::kUndefined);
    for (std::size_t i = 0; i < count; ++i)
    {
        JSON::Value& ref = array.Element(i);
        ref.Item(L"Type").SetString(L"Abonent");
        ref.Item(L"Id").SetString(L"id");
    }
    return array;
}

JSON::Value DeepNesting(int depth)
{
    std::wstring text(static_cast<std::size_t>(depth), L'[');
    text.append(static_cast<std::size_t>(depth), L']');
    return Parse(text);
}

std::vector<JSON::Value> HostileValues()
{
    std::vector<JSON::Value> values;
    // Every list of every message gets a long array; the 100,000 references
    // of the issue are read by the test below, in the lists of references.
    values.push_back(ManyReferences(5000));
    values.push_back(DeepNesting(static_cast<int>(JSON::kMaxNestingDepth))); // as deep as the parser accepts
    for (const wchar_t* text :
         {L"4294967296", L"-1", L"-2147483649", L"9223372036854775807", L"-9223372036854775808", L"1e300", L"-0.5",
          L"\"text\"", L"true", L"null", L"{}", L"[]", L"[1,2,3]", L"[\"a\",null,{}]", L"{\"Type\":5,\"Id\":[]}"})
        values.push_back(Parse(text));
    return values;
}

// Reads `object` into a new message of the row; false when something other
// than a JSON exception left Deserialize or the accepted message cannot be
// written again.
bool SurvivesRead(const std::pair<std::wstring, MsgCreator>& row, const JSON::Value& object)
{
    auto msg = row.second();
    try
    {
        ErrInfo err = msg->Deserialize(object);
        err.SetHandled();
        if (!err.IsOk())
            return true;
    }
    catch (const JSON::Exception&)
    {
        return true;
    }
    catch (const std::exception& e)
    {
        ADD_FAILURE() << "unexpected exception " << e.what();
        return false;
    }
    std::wstring text;
    ErrInfo written = msg->ToString(text);
    written.SetHandled();
    EXPECT_TRUE(written.IsOk()) << written.ToString();
    return written.IsOk();
}

TEST(ProtocolMsgsHostileInput, EveryKeyOfEveryMessage)
{
    std::vector<JSON::Value> hostile = HostileValues();
    for (const auto& row : ProtocolMsgs())
    {
        SCOPED_TRACE(std::string(row.first.begin(), row.first.end()));
        // The keys the message writes.
        JSON::Value written;
        ErrInfo err = row.second()->Serialize(written);
        ASSERT_TRUE(err.IsOk());
        std::vector<std::wstring> keys;
        written.ForEachItem([&keys](const std::wstring& key, const JSON::Value&) { keys.push_back(key); });
        for (const std::wstring& key : keys)
        {
            if (key == L"msg")
                continue;
            JSON::Value object = written;
            for (std::size_t i = 0; i < hostile.size(); ++i)
            {
                // Moved in and out: the large values are never copied.
                JSON::Value& member = object.Item(key);
                member = std::move(hostile[i]);
                EXPECT_TRUE(SurvivesRead(row, object))
                    << "key " << std::string(key.begin(), key.end()) << " value " << i;
                hostile[i] = std::move(member);
            }
        }
        // Not an object at all.
        for (const JSON::Value& value : hostile)
            EXPECT_TRUE(SurvivesRead(row, value));
    }
}

TEST(ProtocolMsgsHostileInput, HundredThousandReferencesAreRead)
{
    JSON::Value object = Parse(LR"({"msg_id":1})");
    object.Item(L"QueriedAbonents") = ManyReferences(100000);
    Network::Orvanel::JsonMsgReqAggrPartnerInfoList msg;
    ASSERT_TRUE(msg.Deserialize(object).IsOk());
    EXPECT_EQ(msg.QueriedAbonents.size(), 100000u);

    object.Item(L"DeletedConversations") = object.GetItem(L"QueriedAbonents");
    Network::Orvanel::JsonMsgConversationsListUpdate conversations;
    ASSERT_TRUE(conversations.Deserialize(object).IsOk());
    EXPECT_EQ(conversations.DeletedConversations->size(), 100000u);

    object.Item(L"PartnerRefs") = object.GetItem(L"QueriedAbonents");
    Network::Orvanel::JsonMsgTrunkProxyConnectionsUpdate update;
    JSON::Value deleted = Parse(LR"({"msg_id":1,"DeletedConnections":[]})");
    deleted.Item(L"DeletedConnections").Element(0u) = object;
    ASSERT_TRUE(update.Deserialize(deleted).IsOk());
    ASSERT_EQ(update.DeletedConnections.size(), 1u);
    EXPECT_EQ(update.DeletedConnections[0].PartnerRefs.size(), 100000u);
}

TEST(ProtocolMsgsHostileInput, CommonMessageLayerDropsWhatRaises)
{
    // The message layer contains the exceptions of Deserialize: such an
    // object gives no message, and the next one reads normally.
    struct Factory : Network::IJsonMsgFactory
    {
        std::unique_ptr<Network::JsonMsg> Create(const std::wstring& name) override
        {
            for (const auto& row : ProtocolMsgs())
                if (row.first == name)
                    return row.second();
            return nullptr;
        }
    } factory;
    EXPECT_EQ(Network::JsonMsg::CreateFromJson(Parse(LR"({"msg":"trunk-config","msg_id":1,"Abonents":5})"), &factory,
                                               nullptr),
              nullptr);
    EXPECT_EQ(Network::JsonMsg::CreateFromJson(Parse(LR"({"msg":"conversations-list","msg_id":1,"Conversations":5})"),
                                               &factory, nullptr),
              nullptr);
    auto ok = Network::JsonMsg::CreateFromJson(Parse(LR"({"msg":"trunk-config","msg_id":2})"), &factory, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetName(), L"trunk-config");
    EXPECT_EQ(ProtocolMsgs().size(), 58u);
}
} // namespace
