#pragma once
// The messages about an abonent's conversations, creating and removing
// intercom connections, switching partners off, and the state of partners.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "intercom/AggrPartnerInfo.h"
#include "intercom/ConversationInfo.h"
#include "intercom/ConversationTypes.h"
#include "intercom/IntercomAbonentRef.h"
#include "jsonmsg/JsonMsg.h"
#include "json/EasySerializableMsgBase.h"
#include "json/GuiActionMsgs.h"

namespace JSON
{
class Writer;
} // namespace JSON

namespace Network::Orvanel
{
// "req-conversations-list": "Abonent".
class JsonMsgReqConversationsList : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"req-conversations-list";
    JsonMsgReqConversationsList();
    ~JsonMsgReqConversationsList() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef Abonent;
};

// "conversations-list": "Abonent", "Conversations". Reading never changes a
// list an earlier read produced: it points the member at a new list, so a
// holder of the old pointer keeps a list that does not change under it.
class JsonMsgConversationsList : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"conversations-list";
    JsonMsgConversationsList();
    ~JsonMsgConversationsList() override;
    // "Conversations" always, an empty array for a null or empty list.
    ErrInfo Serialize(JSON::Value& value) const override;
    // The text of Serialize's object, written into `writer` with the
    // conversations written straight from their records (no JSON::Value of
    // them is built): the bytes of Serialize followed by ToUtf8String.
    ErrInfo SerializeText(JSON::Writer& writer) const;
    // A "Conversations" that is not an array gives the error "wrong
    // 'conversations-list' message!" (the abonent read, the list new and
    // empty).
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef Abonent;
    std::shared_ptr<std::vector<OrvanelCommon::ConversationInfo>> Conversations;

protected:
    explicit JsonMsgConversationsList(std::wstring name);
    // The members besides "Conversations".
    virtual void SerializeOthers(JSON::Value& value) const;
};

// "conversations-list-update": the keys of "conversations-list" and
// "DeletedConversations" (not an array: "wrong 'conversations-list-update'
// message!").
class JsonMsgConversationsListUpdate : public JsonMsgConversationsList
{
public:
    static constexpr const wchar_t* kMsgName = L"conversations-list-update";
    JsonMsgConversationsListUpdate();
    ~JsonMsgConversationsListUpdate() override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::shared_ptr<std::vector<OrvanelCommon::IntercomAbonentRef>> DeletedConversations;

protected:
    void SerializeOthers(JSON::Value& value) const override;
};

// "create-icom-connection": "Self", "Partner" (kept when missing),
// "ConnectionType" (missing, not a text or without a row: PartnerConnection)
// and "SelfSlot" (only when set).
class JsonMsgCreateIntercomConnection : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"create-icom-connection";
    JsonMsgCreateIntercomConnection();
    ~JsonMsgCreateIntercomConnection() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef Self;
    OrvanelCommon::IntercomAbonentRef Partner;
    OrvanelCommon::IntercomConnectionType ConnectionType = OrvanelCommon::IntercomConnectionType::PartnerConnection;
    // Unset when the key is missing or is no unsigned 32-bit number.
    std::optional<std::uint32_t> SelfSlot;
};

// "remove-icom-connection": "ConnectionId", "RequesterId".
class JsonMsgRemoveIntercomConnection : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"remove-icom-connection";
    JsonMsgRemoveIntercomConnection();
    ~JsonMsgRemoveIntercomConnection() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring ConnectionId;
    std::wstring RequesterId;
};

// One partner to be switched off in one connection: "ConnectionId",
// "PartnerRef", in whatever object it is given.
struct OffPartnerInfo
{
    std::wstring ConnectionId;
    OrvanelCommon::IntercomAbonentRef PartnerRef;

    ErrInfo Serialize(JSON::Value& value) const;
    ErrInfo Deserialize(const JSON::Value& value);

    bool operator==(const OffPartnerInfo& other) const = default;
};

// "off-partner-request": one flat object, the partner's keys beside
// "SelfRef" and the common keys.
class JsonMsgOffPartnerRequest : public JsonMsg, public Vx6xxDeviceStateNotify, public OffPartnerInfo
{
public:
    static constexpr const wchar_t* kMsgName = L"off-partner-request";
    JsonMsgOffPartnerRequest();
    ~JsonMsgOffPartnerRequest() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef SelfRef;
};

// "off-partners-request": "SelfRef", "PartnerInfos".
class JsonMsgOffPartnersRequest : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"off-partners-request";
    JsonMsgOffPartnersRequest();
    ~JsonMsgOffPartnersRequest() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef SelfRef;
    std::vector<OffPartnerInfo> PartnerInfos;
};

// "partner-info-list": "intercom_self_state" and "intercom_partner_state",
// 32-bit numbers that travel as their unsigned patterns and pass through
// unchanged.
class JsonMsgPartnerInfoList : public EasySerializableMsgBase
{
public:
    static constexpr const wchar_t* kMsgName = L"partner-info-list";
    JsonMsgPartnerInfoList();
    ~JsonMsgPartnerInfoList() override;
    JsonMsgPartnerInfoList(const JsonMsgPartnerInfoList& other);
    JsonMsgPartnerInfoList& operator=(const JsonMsgPartnerInfoList& other);

    std::int32_t IntercomSelfState = 0;
    std::int32_t IntercomPartnerState = 0;
};

// "aggr-partner-info-list": "PartnerInfos" (not an array: "wrong
// 'aggr-partner-info-list' message!").
class JsonMsgAggrPartnerInfoList : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"aggr-partner-info-list";
    JsonMsgAggrPartnerInfoList();
    ~JsonMsgAggrPartnerInfoList() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::vector<OrvanelCommon::AggrPartnerInfo> PartnerInfos;
};

// "req-aggr-partner-info-list": "QueriedAbonents", written only when not
// empty (not an array: "JsonMsgReqAggrPartnerInfoList::Deserialize() error").
class JsonMsgReqAggrPartnerInfoList : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"req-aggr-partner-info-list";
    JsonMsgReqAggrPartnerInfoList();
    ~JsonMsgReqAggrPartnerInfoList() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::vector<OrvanelCommon::IntercomAbonentRef> QueriedAbonents;
};
} // namespace Network::Orvanel
