#include "json/ConversationMsgs.h"

#include "json/JsonMembers.h"
#include "json/JsonWriter.h"
#include "json/MsgMembers.h"
#include "json/Utf16Less.h"
#include "records/RecordFields.h"

namespace Network::Orvanel
{
namespace
{
using OrvanelCommon::IntercomAbonentRef;

// A list whose JSON type the message checks itself: emptied, left empty when
// the key is missing, the error `text` when the key holds no array,
// otherwise read element by element.
template <class T>
void ReadCheckedList(const JSON::Value& value, const wchar_t* key, std::vector<T>& out, ErrInfo& err,
                     const wchar_t* text)
{
    out.clear();
    const JSON::Value* member = value.FindItem(key);
    if (member == nullptr)
        return;
    if (member->GetType() != JSON::Value::kArray)
        return (void)err.SetError(std::wstring(text));
    detail::ReadRecords(*member, out);
}

template <class T> void WriteList(JSON::Value& value, const wchar_t* key, const std::shared_ptr<std::vector<T>>& list)
{
    static const std::vector<T> kNone;
    detail::WriteArray(value, key, list != nullptr ? *list : kNone);
}
} // namespace

// ---------------------------------------------------------------- conversations

JsonMsgReqConversationsList::JsonMsgReqConversationsList() : JsonMsg(kMsgName) {}
JsonMsgReqConversationsList::~JsonMsgReqConversationsList() = default;

ErrInfo JsonMsgReqConversationsList::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { detail::WriteRef(value, L"Abonent", Abonent); });
}

ErrInfo JsonMsgReqConversationsList::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]() { detail::ReadRef(value, L"Abonent", Abonent); });
}

JsonMsgConversationsList::JsonMsgConversationsList() : JsonMsg(kMsgName) {}
JsonMsgConversationsList::JsonMsgConversationsList(std::wstring name) : JsonMsg(std::move(name)) {}
JsonMsgConversationsList::~JsonMsgConversationsList() = default;

ErrInfo JsonMsgConversationsList::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 SerializeOthers(value);
                                 WriteList(value, L"Conversations", Conversations);
                             });
}

void JsonMsgConversationsList::SerializeOthers(JSON::Value& value) const
{
    detail::WriteRef(value, L"Abonent", Abonent);
}

ErrInfo JsonMsgConversationsList::SerializeText(JSON::Writer& writer) const
{
    // The other members are few and small: written as Serialize writes them,
    // then handed over around the conversations in key order.
    JSON::Value others;
    return detail::AfterBase(JsonMsg::Serialize(others), ERR_HERE,
                             [&]()
                             {
                                 SerializeOthers(others);
                                 constexpr std::wstring_view kKey = L"Conversations";
                                 bool listed = false;
                                 const auto list = [&]()
                                 {
                                     writer.Key(kKey);
                                     writer.BeginArray();
                                     if (Conversations != nullptr)
                                     {
                                         for (const OrvanelCommon::ConversationInfo& conversation : *Conversations)
                                             RestApi::WriteRecordText(conversation, writer);
                                     }
                                     writer.EndArray();
                                     listed = true;
                                 };
                                 writer.BeginObject();
                                 others.ForEachItem(
                                     [&](const std::wstring& key, const JSON::Value& member)
                                     {
                                         if (!listed && JSON::Utf16Less{}(kKey, key))
                                             list();
                                         writer.Key(key);
                                         writer.WriteValue(member);
                                     });
                                 if (!listed)
                                     list();
                                 writer.EndObject();
                             });
}

ErrInfo JsonMsgConversationsList::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&](ErrInfo& err)
                             {
                                 detail::ReadRef(value, L"Abonent", Abonent);
                                 Conversations = std::make_shared<std::vector<OrvanelCommon::ConversationInfo>>();
                                 ReadCheckedList(value, L"Conversations", *Conversations, err,
                                                 L"wrong 'conversations-list' message!");
                             });
}

JsonMsgConversationsListUpdate::JsonMsgConversationsListUpdate() : JsonMsgConversationsList(kMsgName) {}
JsonMsgConversationsListUpdate::~JsonMsgConversationsListUpdate() = default;

void JsonMsgConversationsListUpdate::SerializeOthers(JSON::Value& value) const
{
    JsonMsgConversationsList::SerializeOthers(value);
    WriteList(value, L"DeletedConversations", DeletedConversations);
}

ErrInfo JsonMsgConversationsListUpdate::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsgConversationsList::Deserialize(value), ERR_HERE,
                             [&](ErrInfo& err)
                             {
                                 DeletedConversations = std::make_shared<std::vector<IntercomAbonentRef>>();
                                 ReadCheckedList(value, L"DeletedConversations", *DeletedConversations, err,
                                                 L"wrong 'conversations-list-update' message!");
                             });
}

// ---------------------------------------------------------------- connections

JsonMsgCreateIntercomConnection::JsonMsgCreateIntercomConnection() : JsonMsg(kMsgName) {}
JsonMsgCreateIntercomConnection::~JsonMsgCreateIntercomConnection() = default;

ErrInfo JsonMsgCreateIntercomConnection::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(
        JsonMsg::Serialize(value), ERR_HERE,
        [&]()
        {
            detail::WriteRef(value, L"Self", Self);
            detail::WriteRef(value, L"Partner", Partner);
            value.Item(L"ConnectionType").SetString(OrvanelCommon::IntercomConnectionTypeToStr(ConnectionType));
            if (SelfSlot.has_value())
                value.Item(L"SelfSlot").SetUInt32(*SelfSlot);
        });
}

ErrInfo JsonMsgCreateIntercomConnection::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(
        JsonMsg::Deserialize(value), ERR_HERE,
        [&]()
        {
            detail::ReadRefIfPresent(value, L"Self", Self);
            detail::ReadRefIfPresent(value, L"Partner", Partner);
            ConnectionType = OrvanelCommon::StrToIntercomConnectionType(JSON::GetWStringOr(
                value, L"ConnectionType",
                OrvanelCommon::IntercomConnectionTypeToStr(OrvanelCommon::IntercomConnectionType::PartnerConnection)));
            SelfSlot = JSON::GetOptional<std::uint32_t>(value, L"SelfSlot");
        });
}

JsonMsgRemoveIntercomConnection::JsonMsgRemoveIntercomConnection() : JsonMsg(kMsgName) {}
JsonMsgRemoveIntercomConnection::~JsonMsgRemoveIntercomConnection() = default;

ErrInfo JsonMsgRemoveIntercomConnection::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 value.Item(L"ConnectionId").SetString(ConnectionId);
                                 value.Item(L"RequesterId").SetString(RequesterId);
                             });
}

ErrInfo JsonMsgRemoveIntercomConnection::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 ConnectionId = JSON::GetWStringOr(value, L"ConnectionId", L"");
                                 RequesterId = JSON::GetWStringOr(value, L"RequesterId", L"");
                             });
}

// ---------------------------------------------------------------- switching partners off

ErrInfo OffPartnerInfo::Serialize(JSON::Value& value) const
{
    ErrInfo err(ERR_HERE);
    value.Item(L"ConnectionId").SetString(ConnectionId);
    detail::WriteRef(value, L"PartnerRef", PartnerRef);
    return err;
}

ErrInfo OffPartnerInfo::Deserialize(const JSON::Value& value)
{
    ErrInfo err(ERR_HERE);
    ConnectionId = JSON::GetWStringOr(value, L"ConnectionId", L"");
    detail::ReadRef(value, L"PartnerRef", PartnerRef);
    return err;
}

JsonMsgOffPartnerRequest::JsonMsgOffPartnerRequest() : JsonMsg(kMsgName) {}
JsonMsgOffPartnerRequest::~JsonMsgOffPartnerRequest() = default;

ErrInfo JsonMsgOffPartnerRequest::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo partner = OffPartnerInfo::Serialize(value);
    if (!partner.IsOk())
        return partner;
    ErrInfo err(ERR_HERE);
    detail::WriteRef(value, L"SelfRef", SelfRef);
    return err;
}

ErrInfo JsonMsgOffPartnerRequest::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo partner = OffPartnerInfo::Deserialize(value);
    if (!partner.IsOk())
        return partner;
    ErrInfo err(ERR_HERE);
    detail::ReadRef(value, L"SelfRef", SelfRef);
    return err;
}

JsonMsgOffPartnersRequest::JsonMsgOffPartnersRequest() : JsonMsg(kMsgName) {}
JsonMsgOffPartnersRequest::~JsonMsgOffPartnersRequest() = default;

ErrInfo JsonMsgOffPartnersRequest::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 detail::WriteRef(value, L"SelfRef", SelfRef);
                                 (void)JSON::SetArray<OffPartnerInfo>(
                                     value, L"PartnerInfos", PartnerInfos,
                                     [](JSON::Value& element, const OffPartnerInfo& info)
                                     { (void)info.Serialize(element); });
                             });
}

ErrInfo JsonMsgOffPartnersRequest::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 detail::ReadRef(value, L"SelfRef", SelfRef);
                                 (void)detail::ReadArrayMember(value, L"PartnerInfos", PartnerInfos,
                                                               [](const JSON::Value& element)
                                                               {
                                                                   OffPartnerInfo info;
                                                                   (void)info.Deserialize(element);
                                                                   return info;
                                                               });
                             });
}

// ---------------------------------------------------------------- partner states

JsonMsgPartnerInfoList::JsonMsgPartnerInfoList()
    : EasySerializableMsgBase(
          kMsgName, {{L"intercom_self_state", IntercomSelfState}, {L"intercom_partner_state", IntercomPartnerState}})
{
}

JsonMsgPartnerInfoList::~JsonMsgPartnerInfoList() = default;
JsonMsgPartnerInfoList::JsonMsgPartnerInfoList(const JsonMsgPartnerInfoList& other) = default;
JsonMsgPartnerInfoList& JsonMsgPartnerInfoList::operator=(const JsonMsgPartnerInfoList& other) = default;

JsonMsgAggrPartnerInfoList::JsonMsgAggrPartnerInfoList() : JsonMsg(kMsgName) {}
JsonMsgAggrPartnerInfoList::~JsonMsgAggrPartnerInfoList() = default;

ErrInfo JsonMsgAggrPartnerInfoList::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { detail::WriteArray(value, L"PartnerInfos", PartnerInfos); });
}

ErrInfo JsonMsgAggrPartnerInfoList::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(
        JsonMsg::Deserialize(value), ERR_HERE,
        [&](ErrInfo& err)
        { ReadCheckedList(value, L"PartnerInfos", PartnerInfos, err, L"wrong 'aggr-partner-info-list' message!"); });
}

JsonMsgReqAggrPartnerInfoList::JsonMsgReqAggrPartnerInfoList() : JsonMsg(kMsgName) {}
JsonMsgReqAggrPartnerInfoList::~JsonMsgReqAggrPartnerInfoList() = default;

ErrInfo JsonMsgReqAggrPartnerInfoList::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 if (!QueriedAbonents.empty())
                                     detail::WriteArray(value, L"QueriedAbonents", QueriedAbonents);
                             });
}

ErrInfo JsonMsgReqAggrPartnerInfoList::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&](ErrInfo& err)
                             {
                                 const wchar_t* const failed = L"JsonMsgReqAggrPartnerInfoList::Deserialize() error";
                                 QueriedAbonents.clear();
                                 const JSON::Value* member = value.FindItem(L"QueriedAbonents");
                                 if (member == nullptr)
                                     return;
                                 if (member->GetType() != JSON::Value::kArray)
                                     return (void)err.SetError(std::wstring(failed));
                                 // Every element is read; one the reference reader refuses fails the
                                 // message.
                                 bool allRead = true;
                                 QueriedAbonents.resize(member->GetArraySize());
                                 for (std::size_t i = 0; i < QueriedAbonents.size(); ++i)
                                     allRead = QueriedAbonents[i].FromJson(member->GetElement(i)) && allRead;
                                 if (!allRead)
                                     err.SetError(std::wstring(failed));
                             });
}
} // namespace Network::Orvanel
