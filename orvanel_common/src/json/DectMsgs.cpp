#include "json/DectMsgs.h"

#include "json/JsonMembers.h"
#include "json/MsgMembers.h"

namespace Network::Orvanel
{
JsonMsgDectAbonentOwnName::JsonMsgDectAbonentOwnName() : JsonMsg(kMsgName) {}
JsonMsgDectAbonentOwnName::~JsonMsgDectAbonentOwnName() = default;

ErrInfo JsonMsgDectAbonentOwnName::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"DectUnitId").SetString(DectUnitId);
    value.Item(L"DectAbonentName").SetString(DectAbonentName);
    return err;
}

ErrInfo JsonMsgDectAbonentOwnName::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    DectUnitId = JSON::GetWStringOr(value, L"DectUnitId", L"");
    DectAbonentName = JSON::GetWStringOr(value, L"DectAbonentName", L"");
    return err;
}

JsonMsgDectAbonentRoamingParam::JsonMsgDectAbonentRoamingParam() : JsonMsg(kMsgName) {}
JsonMsgDectAbonentRoamingParam::~JsonMsgDectAbonentRoamingParam() = default;

ErrInfo JsonMsgDectAbonentRoamingParam::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"DectUnitId").SetString(DectUnitId);
    DectRoamingParam.ToJson(value.Item(L"DectRoamingParam"));
    return err;
}

ErrInfo JsonMsgDectAbonentRoamingParam::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    DectUnitId = JSON::GetWStringOr(value, L"DectUnitId", L"");
    if (const JSON::Value* member = value.FindItem(L"DectRoamingParam"))
        (void)DectRoamingParam.FromJson(*member);
    return err;
}

JsonMsgDectPartnerInfoList::JsonMsgDectPartnerInfoList() : JsonMsg(kMsgName) {}
JsonMsgDectPartnerInfoList::~JsonMsgDectPartnerInfoList() = default;

ErrInfo JsonMsgDectPartnerInfoList::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"DectUnitId").SetString(DectUnitId);
    detail::WriteArray(value, L"PartnerInfos", PartnerInfos);
    return err;
}

ErrInfo JsonMsgDectPartnerInfoList::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    DectUnitId = JSON::GetWStringOr(value, L"DectUnitId", L"");
    (void)detail::ReadArrayMember(value, L"PartnerInfos", PartnerInfos,
                                  detail::ReadElement<OrvanelCommon::DectPartnerInfo>);
    return err;
}

JsonMsgDectRegistrationMode::JsonMsgDectRegistrationMode() : JsonMsg(kMsgName) {}
JsonMsgDectRegistrationMode::~JsonMsgDectRegistrationMode() = default;

ErrInfo JsonMsgDectRegistrationMode::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"dect-registration-mode").SetString(OrvanelCommon::DectRegistrationModeToStr(RegistrationMode));
    detail::SetInt32Pattern(value.Item(L"dect-number"), DectNumber);
    return err;
}

ErrInfo JsonMsgDectRegistrationMode::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    RegistrationMode =
        OrvanelCommon::StrToDectRegistrationMode(JSON::GetWStringOr(value, L"dect-registration-mode", L""));
    DectNumber = JSON::GetInt32Or(value, L"dect-number", 0);
    return err;
}

JsonMsgDectUnitButtonEvent::JsonMsgDectUnitButtonEvent() : JsonMsg(kMsgName) {}
JsonMsgDectUnitButtonEvent::~JsonMsgDectUnitButtonEvent() = default;

ErrInfo JsonMsgDectUnitButtonEvent::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"dect-unit-id").SetString(UnitId);
    value.Item(L"action").SetUInt32(Action);
    detail::SetInt32Pattern(value.Item(L"button-number"), ButtonNumber);
    return err;
}

ErrInfo JsonMsgDectUnitButtonEvent::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    UnitId = JSON::GetWStringOr(value, L"dect-unit-id", L"");
    Action = JSON::GetUInt32Or(value, L"action", 0);
    ButtonNumber = JSON::GetInt32Or(value, L"button-number", 0);
    return err;
}

JsonMsgDectUnitPresence::JsonMsgDectUnitPresence() : JsonMsg(kMsgName) {}
JsonMsgDectUnitPresence::~JsonMsgDectUnitPresence() = default;

ErrInfo JsonMsgDectUnitPresence::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::WriteArray(value, L"dect-unit-presences", Presences);
    return err;
}

ErrInfo JsonMsgDectUnitPresence::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    (void)detail::ReadArrayMember(value, L"dect-unit-presences", Presences,
                                  detail::ReadElement<DectUnitPresenceInfo>);
    return err;
}

JsonMsgDectUnregistration::JsonMsgDectUnregistration() : JsonMsg(kMsgName) {}
JsonMsgDectUnregistration::~JsonMsgDectUnregistration() = default;

ErrInfo JsonMsgDectUnregistration::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::WriteArray(value, L"Infos", Infos);
    return err;
}

ErrInfo JsonMsgDectUnregistration::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    (void)detail::ReadArrayMember(value, L"Infos", Infos, detail::ReadElement<OrvanelCommon::DectUnregistrationInfo>);
    return err;
}

JsonMsgDeleteAllRegistrations::JsonMsgDeleteAllRegistrations() : JsonMsg(kMsgName) {}
JsonMsgDeleteAllRegistrations::~JsonMsgDeleteAllRegistrations() = default;

JsonMsgDeleteRegistrationById::JsonMsgDeleteRegistrationById() : JsonMsg(kMsgName) {}
JsonMsgDeleteRegistrationById::~JsonMsgDeleteRegistrationById() = default;

ErrInfo JsonMsgDeleteRegistrationById::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"AbonentId").SetString(AbonentId);
    return err;
}

ErrInfo JsonMsgDeleteRegistrationById::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    AbonentId = JSON::GetWStringOr(value, L"AbonentId", L"");
    return err;
}
} // namespace Network::Orvanel
