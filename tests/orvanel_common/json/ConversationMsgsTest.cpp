#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PeripheryMsgTestSupport.h"
#include "json/ConversationMsgs.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "json/JsonWriter.h"

namespace
{
using namespace Network::Orvanel;
using namespace periphery_test;
using OrvanelCommon::ConversationInfo;
using OrvanelCommon::IntercomAbonentRef;
using OrvanelCommon::IntercomConnectionType;

ConversationInfo Conversation(const wchar_t* connectionId)
{
    ConversationInfo conversation;
    conversation.ConnectionId = connectionId;
    conversation.InGain = 0.5f;
    conversation.IsDynamicConnection = true;
    return conversation;
}

TEST(ConversationMsgs, EveryMessageWrittenAndReadBackEqual)
{
    JsonMsgReqConversationsList request;
    request.Abonent = Ref(L"a1");
    EXPECT_EQ(RoundTrip(request)->Abonent, request.Abonent);

    JsonMsgConversationsListUpdate update;
    update.Abonent = Ref(L"a2");
    update.Conversations = std::make_shared<std::vector<ConversationInfo>>();
    update.Conversations->push_back(Conversation(L"c1"));
    update.Conversations->push_back(Conversation(L"c2"));
    update.DeletedConversations = std::make_shared<std::vector<IntercomAbonentRef>>();
    update.DeletedConversations->push_back(Ref(L"gone"));
    auto updateBack = RoundTrip(update);
    ASSERT_NE(updateBack->Conversations, nullptr);
    EXPECT_EQ(*updateBack->Conversations, *update.Conversations);
    EXPECT_EQ(*updateBack->DeletedConversations, *update.DeletedConversations);

    JsonMsgCreateIntercomConnection create;
    create.Self = Ref(L"self");
    create.Partner = Ref(L"partner");
    create.ConnectionType = IntercomConnectionType::GroupConnection;
    create.SelfSlot = 4;
    auto createBack = RoundTrip(create);
    EXPECT_EQ(createBack->Self, create.Self);
    EXPECT_EQ(createBack->Partner, create.Partner);
    EXPECT_EQ(createBack->ConnectionType, IntercomConnectionType::GroupConnection);
    EXPECT_EQ(createBack->SelfSlot, 4u);

    JsonMsgRemoveIntercomConnection remove;
    remove.ConnectionId = L"c9";
    remove.RequesterId = L"r9";
    EXPECT_EQ(RoundTrip(remove)->RequesterId, L"r9");

    JsonMsgOffPartnerRequest off;
    off.ConnectionId = L"c3";
    off.PartnerRef = Ref(L"p3");
    off.SelfRef = Ref(L"s3");
    off.SetMsgId(8);
    // One flat object.
    EXPECT_EQ(Text(off), LR"({"ConnectionId":"c3","PartnerRef":{"Id":"p3","Type":"Abonent"},)"
                         LR"("SelfRef":{"Id":"s3","Type":"Abonent"},"msg":"off-partner-request","msg_id":8})");
    auto offBack = RoundTrip(off);
    EXPECT_EQ(static_cast<const OffPartnerInfo&>(*offBack), static_cast<const OffPartnerInfo&>(off));

    JsonMsgOffPartnersRequest offs;
    offs.SelfRef = Ref(L"s4");
    offs.PartnerInfos = {OffPartnerInfo{L"c4", Ref(L"p4")}, OffPartnerInfo{L"c5", Ref(L"p5")}};
    EXPECT_EQ(RoundTrip(offs)->PartnerInfos, offs.PartnerInfos);

    JsonMsgAggrPartnerInfoList aggr;
    aggr.PartnerInfos.resize(2);
    aggr.PartnerInfos[0].Self = Ref(L"x");
    aggr.PartnerInfos[1].PartnerAggrState = OrvanelCommon::IntercomConnectionState::Dialog;
    EXPECT_EQ(RoundTrip(aggr)->PartnerInfos, aggr.PartnerInfos);

    JsonMsgReqAggrPartnerInfoList queried;
    queried.QueriedAbonents = {Ref(L"q1"), Ref(L"q2")};
    EXPECT_EQ(RoundTrip(queried)->QueriedAbonents, queried.QueriedAbonents);
}

TEST(ConversationMsgs, CallStateIndicatorIsAlwaysWrittenTrue)
{
    JsonMsgConversationsList list;
    list.Conversations = std::make_shared<std::vector<ConversationInfo>>(1, Conversation(L"c"));
    (*list.Conversations)[0].DoShowCallStateIndicator = false;
    JsonMsgConversationsList back;
    ASSERT_TRUE(Read(back, Text(list)).IsOk());
    EXPECT_TRUE((*back.Conversations)[0].DoShowCallStateIndicator);
}

TEST(ConversationMsgs, ListsAndReadsThatKeepEarlierLists)
{
    JsonMsgConversationsList fresh;
    EXPECT_NE(Text(fresh).find(LR"("Conversations":[])"), std::wstring::npos);

    JsonMsgConversationsList msg;
    ASSERT_TRUE(Read(msg, LR"({"msg_id":1,"Conversations":[{"ConnectionId":"first"}]})").IsOk());
    const std::shared_ptr<std::vector<ConversationInfo>> kept = msg.Conversations;
    ASSERT_TRUE(
        Read(msg, LR"({"msg_id":2,"Conversations":[{"ConnectionId":"second"},{"ConnectionId":"third"}]})").IsOk());
    ASSERT_EQ(kept->size(), 1u);
    EXPECT_EQ((*kept)[0].ConnectionId, L"first");
    EXPECT_EQ(msg.Conversations->size(), 2u);

    ASSERT_TRUE(Read(msg, LR"({"msg_id":3})").IsOk());
    ASSERT_NE(msg.Conversations, nullptr);
    EXPECT_TRUE(msg.Conversations->empty());

    JsonMsgReqAggrPartnerInfoList empty;
    EXPECT_EQ(Text(empty).find(L"QueriedAbonents"), std::wstring::npos);
    EXPECT_TRUE(Read(empty, Text(empty)).IsOk());
    EXPECT_TRUE(empty.QueriedAbonents.empty());
}

TEST(ConversationMsgs, TextErrorsWithTheMembersReadBeforeThem)
{
    {
        JsonMsgConversationsList msg;
        const ErrInfo err = Read(msg, LR"({"msg_id":1,"Abonent":{"Id":"a"},"Conversations":5})");
        EXPECT_EQ(err.GetText(), L"wrong 'conversations-list' message!");
        EXPECT_EQ(msg.Abonent.Id, L"a");
        ASSERT_NE(msg.Conversations, nullptr);
        EXPECT_TRUE(msg.Conversations->empty());
    }
    {
        // The update stops at its base's error, before its own list.
        JsonMsgConversationsListUpdate msg;
        msg.DeletedConversations = std::make_shared<std::vector<IntercomAbonentRef>>(1);
        const ErrInfo err = Read(msg, LR"({"msg_id":1,"Conversations":5,"DeletedConversations":[]})");
        EXPECT_EQ(err.GetText(), L"wrong 'conversations-list' message!");
        EXPECT_EQ(msg.DeletedConversations->size(), 1u);
    }
    {
        JsonMsgConversationsListUpdate msg;
        const ErrInfo err =
            Read(msg, LR"({"msg_id":1,"Abonent":{"Id":"b"},"Conversations":[{}],"DeletedConversations":{}})");
        EXPECT_EQ(err.GetText(), L"wrong 'conversations-list-update' message!");
        EXPECT_EQ(msg.Abonent.Id, L"b");
        EXPECT_EQ(msg.Conversations->size(), 1u);
        ASSERT_NE(msg.DeletedConversations, nullptr);
        EXPECT_TRUE(msg.DeletedConversations->empty());
    }
    {
        JsonMsgAggrPartnerInfoList msg;
        msg.PartnerInfos.resize(2);
        const ErrInfo err = Read(msg, LR"({"msg_id":1,"PartnerInfos":"x"})");
        EXPECT_EQ(err.GetText(), L"wrong 'aggr-partner-info-list' message!");
        EXPECT_TRUE(msg.PartnerInfos.empty());
    }
    {
        JsonMsgReqAggrPartnerInfoList msg;
        const ErrInfo err = Read(msg, LR"({"msg_id":1,"QueriedAbonents":{"Id":"q"}})");
        EXPECT_EQ(err.GetText(), L"JsonMsgReqAggrPartnerInfoList::Deserialize() error");
    }
}

TEST(ConversationMsgs, ConnectionTypeAndSlot)
{
    struct Case
    {
        const wchar_t* members;
        IntercomConnectionType type;
        std::optional<std::uint32_t> slot;
    };
    const Case cases[] = {
        {LR"("ConnectionType":"GroupConnection","SelfSlot":0)", IntercomConnectionType::GroupConnection, 0u},
        {LR"("ConnectionType":7)", IntercomConnectionType::PartnerConnection, std::nullopt},
        {LR"("ConnectionType":"Mesh","SelfSlot":-1)", IntercomConnectionType::PartnerConnection, std::nullopt},
        {LR"("SelfSlot":4294967295)", IntercomConnectionType::PartnerConnection, 4294967295u},
        {LR"("SelfSlot":"3")", IntercomConnectionType::PartnerConnection, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.members);
        JsonMsgCreateIntercomConnection msg;
        msg.ConnectionType = IntercomConnectionType::GroupConnection;
        msg.Self = Ref(L"kept");
        ASSERT_TRUE(Read(msg, std::wstring(LR"({"msg_id":1,)") + c.members + L"}").IsOk());
        EXPECT_EQ(msg.ConnectionType, c.type);
        EXPECT_EQ(msg.SelfSlot, c.slot);
        EXPECT_EQ(msg.Self.Id, L"kept");
        EXPECT_EQ(Text(msg).find(L"SelfSlot") != std::wstring::npos, c.slot.has_value());
    }
}

TEST(ConversationMsgs, PartnerInfoListStates)
{
    JsonMsgPartnerInfoList fresh;
    fresh.SetMsgId(2);
    EXPECT_EQ(Text(fresh),
              LR"({"intercom_partner_state":0,"intercom_self_state":0,"msg":"partner-info-list","msg_id":2})");

    JsonMsgPartnerInfoList msg;
    msg.IntercomSelfState = -1;
    msg.IntercomPartnerState = 2147483647;
    EXPECT_NE(Text(msg).find(LR"("intercom_self_state":4294967295)"), std::wstring::npos);
    auto back = RoundTrip(msg);
    EXPECT_EQ(back->IntercomSelfState, -1);
    EXPECT_EQ(back->IntercomPartnerState, 2147483647);

    // A copy reads into its own members.
    JsonMsgPartnerInfoList copy(*back);
    ASSERT_TRUE(Read(copy, LR"({"msg_id":1,"intercom_self_state":3,"intercom_partner_state":"x"})").IsOk());
    EXPECT_EQ(copy.IntercomSelfState, 3);
    EXPECT_EQ(copy.IntercomPartnerState, 0);
    EXPECT_EQ(back->IntercomSelfState, -1);
}

TEST(ConversationMsgs, GenericListsRaiseForAnotherJsonType)
{
    JsonMsgOffPartnersRequest msg;
    msg.PartnerInfos.resize(1);
    ASSERT_TRUE(Read(msg, LR"({"msg_id":1})").IsOk());
    EXPECT_TRUE(msg.PartnerInfos.empty());
    EXPECT_THROW((void)Read(msg, LR"({"msg_id":1,"PartnerInfos":3})"), JSON::Exception);
    JsonMsgConversationsList list;
    EXPECT_THROW((void)Read(list, LR"({"msg_id":1,"Conversations":[{"GroupParticipantsInfos":5}]})"), JSON::Exception);
}
} // namespace

namespace
{
// The text form of both list messages is Serialize's object as text, byte
// for byte: members around the conversations in key order, null, empty and
// full lists, the update's deleted references, the base's optional members.
TEST(ConversationMsgs, TextFormIsTheTextOfTheSerializedObject)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<JsonMsgConversationsList>()> make;
    };
    const auto full = []
    {
        auto list = std::make_shared<std::vector<ConversationInfo>>();
        list->push_back(Conversation(L"c-1"));
        list->push_back(Conversation(L"c-\u00e4\"2\""));
        list->back().Partner.Cell.Ref = Ref(L"partner");
        return list;
    };
    const std::vector<Case> cases = {
        {"null list", [] { return std::make_unique<JsonMsgConversationsList>(); }},
        {"empty list", []
         {
             auto msg = std::make_unique<JsonMsgConversationsList>();
             msg->Conversations = std::make_shared<std::vector<ConversationInfo>>();
             return msg;
         }},
        {"full list", [&full]
         {
             auto msg = std::make_unique<JsonMsgConversationsList>();
             msg->Abonent = Ref(L"a1");
             msg->Conversations = full();
             msg->SetMsgId(77);
             return msg;
         }},
        {"update with deleted references", [&full]
         {
             auto msg = std::make_unique<JsonMsgConversationsListUpdate>();
             msg->Abonent = Ref(L"a2");
             msg->Conversations = full();
             msg->DeletedConversations = std::make_shared<std::vector<IntercomAbonentRef>>(1, Ref(L"gone"));
             return msg;
         }},
        {"update with null lists", [] { return std::make_unique<JsonMsgConversationsListUpdate>(); }},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<JsonMsgConversationsList> msg = c.make();
        JSON::Value object;
        ASSERT_TRUE(msg->Serialize(object).IsOk()) << c.name;
        JSON::Writer writer;
        ASSERT_TRUE(msg->SerializeText(writer).IsOk()) << c.name;
        EXPECT_EQ(writer.Text(), object.ToUtf8String()) << c.name;
    }

    // A conversation without a text form fails as Serialize's text does.
    JsonMsgConversationsList bad;
    bad.Conversations = std::make_shared<std::vector<ConversationInfo>>(1);
    bad.Conversations->back().InGain = std::numeric_limits<float>::quiet_NaN();
    JSON::Writer writer;
    EXPECT_THROW((void)bad.SerializeText(writer), JSON::Exception);
    JSON::Value object;
    ASSERT_TRUE(bad.Serialize(object).IsOk());
    EXPECT_THROW((void)object.ToUtf8String(), JSON::Exception);
}
} // namespace
