#include "json/ConversationMsgs.h"

#include "json/JsonMembers.h"
#include "json/MsgMembers.h"

namespace Network::Orvanel
{
namespace
{
using OrvanelCommon::IntercomAbonentRef;

// The list member of a message that checks its type itself: null when the
// key is missing; `isArray` false when it is present with another type.
const JSON::Value* ListMember(const JSON::Value& value, const wchar_t* key, bool& isArray)
{
    const JSON::Value* member = value.FindItem(key);
    isArray = member == nullptr || member->GetType() == JSON::Value::kArray;
    return isArray ? member : nullptr;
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
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::WriteRef(value, L"Abonent", Abonent);
    return err;
}

ErrInfo JsonMsgReqConversationsList::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::ReadRef(value, L"Abonent", Abonent);
    return err;
}

JsonMsgConversationsList::JsonMsgConversationsList() : JsonMsg(kMsgName) {}
JsonMsgConversationsList::JsonMsgConversationsList(std::wstring name) : JsonMsg(std::move(name)) {}
JsonMsgConversationsList::~JsonMsgConversationsList() = default;

ErrInfo JsonMsgConversationsList::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::WriteRef(value, L"Abonent", Abonent);
    WriteList(value, L"Conversations", Conversations);
    return err;
}

ErrInfo JsonMsgConversationsList::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::ReadRef(value, L"Abonent", Abonent);
    auto conversations = std::make_shared<std::vector<OrvanelCommon::ConversationInfo>>();
    Conversations = conversations;
    bool isArray = true;
    const JSON::Value* member = ListMember(value, L"Conversations", isArray);
    if (!isArray)
        return err.SetError(std::wstring(L"wrong 'conversations-list' message!"));
    if (member != nullptr)
        detail::ReadArray(*member, *conversations, detail::ReadElement<OrvanelCommon::ConversationInfo>);
    return err;
}

JsonMsgConversationsListUpdate::JsonMsgConversationsListUpdate() : JsonMsgConversationsList(kMsgName) {}
JsonMsgConversationsListUpdate::~JsonMsgConversationsListUpdate() = default;

ErrInfo JsonMsgConversationsListUpdate::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsgConversationsList::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteList(value, L"DeletedConversations", DeletedConversations);
    return err;
}

ErrInfo JsonMsgConversationsListUpdate::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsgConversationsList::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    auto deleted = std::make_shared<std::vector<IntercomAbonentRef>>();
    DeletedConversations = deleted;
    bool isArray = true;
    const JSON::Value* member = ListMember(value, L"DeletedConversations", isArray);
    if (!isArray)
        return err.SetError(std::wstring(L"wrong 'conversations-list-update' message!"));
    if (member != nullptr)
        detail::ReadArray(*member, *deleted, detail::ReadElement<IntercomAbonentRef>);
    return err;
}

// ---------------------------------------------------------------- connections

JsonMsgCreateIntercomConnection::JsonMsgCreateIntercomConnection() : JsonMsg(kMsgName) {}
JsonMsgCreateIntercomConnection::~JsonMsgCreateIntercomConnection() = default;

ErrInfo JsonMsgCreateIntercomConnection::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::WriteRef(value, L"Self", Self);
    detail::WriteRef(value, L"Partner", Partner);
    value.Item(L"ConnectionType").SetString(OrvanelCommon::IntercomConnectionTypeToStr(ConnectionType));
    if (SelfSlot.has_value())
        value.Item(L"SelfSlot").SetUInt32(*SelfSlot);
    return err;
}

ErrInfo JsonMsgCreateIntercomConnection::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::ReadRefIfPresent(value, L"Self", Self);
    detail::ReadRefIfPresent(value, L"Partner", Partner);
    ConnectionType = OrvanelCommon::StrToIntercomConnectionType(JSON::GetWStringOr(
        value, L"ConnectionType",
        OrvanelCommon::IntercomConnectionTypeToStr(OrvanelCommon::IntercomConnectionType::PartnerConnection)));
    SelfSlot = JSON::GetOptional<std::uint32_t>(value, L"SelfSlot");
    return err;
}

JsonMsgRemoveIntercomConnection::JsonMsgRemoveIntercomConnection() : JsonMsg(kMsgName) {}
JsonMsgRemoveIntercomConnection::~JsonMsgRemoveIntercomConnection() = default;

ErrInfo JsonMsgRemoveIntercomConnection::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"ConnectionId").SetString(ConnectionId);
    value.Item(L"RequesterId").SetString(RequesterId);
    return err;
}

ErrInfo JsonMsgRemoveIntercomConnection::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ConnectionId = JSON::GetWStringOr(value, L"ConnectionId", L"");
    RequesterId = JSON::GetWStringOr(value, L"RequesterId", L"");
    return err;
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
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::WriteRef(value, L"SelfRef", SelfRef);
    (void)JSON::SetArray<OffPartnerInfo>(value, L"PartnerInfos", PartnerInfos,
                                         [](JSON::Value& element, const OffPartnerInfo& info)
                                         { (void)info.Serialize(element); });
    return err;
}

ErrInfo JsonMsgOffPartnersRequest::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::ReadRef(value, L"SelfRef", SelfRef);
    (void)detail::ReadArrayMember(value, L"PartnerInfos", PartnerInfos,
                                  [](const JSON::Value& element)
                                  {
                                      OffPartnerInfo info;
                                      (void)info.Deserialize(element);
                                      return info;
                                  });
    return err;
}

// ---------------------------------------------------------------- partner states

JsonMsgPartnerInfoList::JsonMsgPartnerInfoList()
    : EasySerializableMsgBase(kMsgName,
                              {{L"intercom_self_state", IntercomSelfState}, {L"intercom_partner_state", IntercomPartnerState}})
{
}

JsonMsgPartnerInfoList::~JsonMsgPartnerInfoList() = default;
JsonMsgPartnerInfoList::JsonMsgPartnerInfoList(const JsonMsgPartnerInfoList& other) = default;
JsonMsgPartnerInfoList& JsonMsgPartnerInfoList::operator=(const JsonMsgPartnerInfoList& other) = default;

JsonMsgAggrPartnerInfoList::JsonMsgAggrPartnerInfoList() : JsonMsg(kMsgName) {}
JsonMsgAggrPartnerInfoList::~JsonMsgAggrPartnerInfoList() = default;

ErrInfo JsonMsgAggrPartnerInfoList::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::WriteArray(value, L"PartnerInfos", PartnerInfos);
    return err;
}

ErrInfo JsonMsgAggrPartnerInfoList::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    PartnerInfos.clear();
    bool isArray = true;
    const JSON::Value* member = ListMember(value, L"PartnerInfos", isArray);
    if (!isArray)
        return err.SetError(std::wstring(L"wrong 'aggr-partner-info-list' message!"));
    if (member != nullptr)
        detail::ReadArray(*member, PartnerInfos, detail::ReadElement<OrvanelCommon::AggrPartnerInfo>);
    return err;
}

JsonMsgReqAggrPartnerInfoList::JsonMsgReqAggrPartnerInfoList() : JsonMsg(kMsgName) {}
JsonMsgReqAggrPartnerInfoList::~JsonMsgReqAggrPartnerInfoList() = default;

ErrInfo JsonMsgReqAggrPartnerInfoList::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    if (!QueriedAbonents.empty())
        detail::WriteArray(value, L"QueriedAbonents", QueriedAbonents);
    return err;
}

ErrInfo JsonMsgReqAggrPartnerInfoList::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    QueriedAbonents.clear();
    bool isArray = true;
    const JSON::Value* member = ListMember(value, L"QueriedAbonents", isArray);
    if (!isArray)
        return err.SetError(std::wstring(L"JsonMsgReqAggrPartnerInfoList::Deserialize() error"));
    if (member == nullptr)
        return err;
    // Every element is read; one the reference reader refuses fails the
    // message.
    bool allRead = true;
    QueriedAbonents.resize(member->GetArraySize());
    for (std::size_t i = 0; i < QueriedAbonents.size(); ++i)
        allRead = QueriedAbonents[i].FromJson(member->GetElement(i)) && allRead;
    if (!allRead)
        err.SetError(std::wstring(L"JsonMsgReqAggrPartnerInfoList::Deserialize() error"));
    return err;
}
} // namespace Network::Orvanel
