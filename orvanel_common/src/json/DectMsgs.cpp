#include "json/DectMsgs.h"

#include "json/JsonMembers.h"
#include "json/MsgMembers.h"

namespace Network::Orvanel
{
JsonMsgDectAbonentOwnName::JsonMsgDectAbonentOwnName() : JsonMsg(kMsgName) {}
JsonMsgDectAbonentOwnName::~JsonMsgDectAbonentOwnName() = default;

ErrInfo JsonMsgDectAbonentOwnName::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 value.Item(L"DectUnitId").SetString(DectUnitId);
                                 value.Item(L"DectAbonentName").SetString(DectAbonentName);
                             });
}

ErrInfo JsonMsgDectAbonentOwnName::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 DectUnitId = JSON::GetWStringOr(value, L"DectUnitId", L"");
                                 DectAbonentName = JSON::GetWStringOr(value, L"DectAbonentName", L"");
                             });
}

JsonMsgDectAbonentRoamingParam::JsonMsgDectAbonentRoamingParam() : JsonMsg(kMsgName) {}
JsonMsgDectAbonentRoamingParam::~JsonMsgDectAbonentRoamingParam() = default;

ErrInfo JsonMsgDectAbonentRoamingParam::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 value.Item(L"DectUnitId").SetString(DectUnitId);
                                 DectRoamingParam.ToJson(value.Item(L"DectRoamingParam"));
                             });
}

ErrInfo JsonMsgDectAbonentRoamingParam::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 DectUnitId = JSON::GetWStringOr(value, L"DectUnitId", L"");
                                 if (const JSON::Value* member = value.FindItem(L"DectRoamingParam"))
                                     (void)DectRoamingParam.FromJson(*member);
                             });
}

JsonMsgDectPartnerInfoList::JsonMsgDectPartnerInfoList() : JsonMsg(kMsgName) {}
JsonMsgDectPartnerInfoList::~JsonMsgDectPartnerInfoList() = default;

ErrInfo JsonMsgDectPartnerInfoList::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 value.Item(L"DectUnitId").SetString(DectUnitId);
                                 detail::WriteArray(value, L"PartnerInfos", PartnerInfos);
                             });
}

ErrInfo JsonMsgDectPartnerInfoList::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 DectUnitId = JSON::GetWStringOr(value, L"DectUnitId", L"");
                                 (void)detail::ReadRecordsMember(value, L"PartnerInfos", PartnerInfos);
                             });
}

JsonMsgDectRegistrationMode::JsonMsgDectRegistrationMode() : JsonMsg(kMsgName) {}
JsonMsgDectRegistrationMode::~JsonMsgDectRegistrationMode() = default;

ErrInfo JsonMsgDectRegistrationMode::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(
        JsonMsg::Serialize(value), ERR_HERE,
        [&]()
        {
            value.Item(L"dect-registration-mode").SetString(OrvanelCommon::DectRegistrationModeToStr(RegistrationMode));
            detail::SetInt32Pattern(value.Item(L"dect-number"), DectNumber);
        });
}

ErrInfo JsonMsgDectRegistrationMode::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 RegistrationMode = OrvanelCommon::StrToDectRegistrationMode(
                                     JSON::GetWStringOr(value, L"dect-registration-mode", L""));
                                 DectNumber = JSON::GetInt32Or(value, L"dect-number", 0);
                             });
}

JsonMsgDectUnitButtonEvent::JsonMsgDectUnitButtonEvent() : JsonMsg(kMsgName) {}
JsonMsgDectUnitButtonEvent::~JsonMsgDectUnitButtonEvent() = default;

ErrInfo JsonMsgDectUnitButtonEvent::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 value.Item(L"dect-unit-id").SetString(UnitId);
                                 value.Item(L"action").SetUInt32(Action);
                                 detail::SetInt32Pattern(value.Item(L"button-number"), ButtonNumber);
                             });
}

ErrInfo JsonMsgDectUnitButtonEvent::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 UnitId = JSON::GetWStringOr(value, L"dect-unit-id", L"");
                                 Action = JSON::GetUInt32Or(value, L"action", 0);
                                 ButtonNumber = JSON::GetInt32Or(value, L"button-number", 0);
                             });
}

JsonMsgDectUnitPresence::JsonMsgDectUnitPresence() : JsonMsg(kMsgName) {}
JsonMsgDectUnitPresence::~JsonMsgDectUnitPresence() = default;

ErrInfo JsonMsgDectUnitPresence::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { detail::WriteArray(value, L"dect-unit-presences", Presences); });
}

ErrInfo JsonMsgDectUnitPresence::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]() { (void)detail::ReadRecordsMember(value, L"dect-unit-presences", Presences); });
}

JsonMsgDectUnregistration::JsonMsgDectUnregistration() : JsonMsg(kMsgName) {}
JsonMsgDectUnregistration::~JsonMsgDectUnregistration() = default;

ErrInfo JsonMsgDectUnregistration::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { detail::WriteArray(value, L"Infos", Infos); });
}

ErrInfo JsonMsgDectUnregistration::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]() { (void)detail::ReadRecordsMember(value, L"Infos", Infos); });
}

JsonMsgDeleteAllRegistrations::JsonMsgDeleteAllRegistrations() : JsonMsg(kMsgName) {}
JsonMsgDeleteAllRegistrations::~JsonMsgDeleteAllRegistrations() = default;

JsonMsgDeleteRegistrationById::JsonMsgDeleteRegistrationById() : JsonMsg(kMsgName) {}
JsonMsgDeleteRegistrationById::~JsonMsgDeleteRegistrationById() = default;

ErrInfo JsonMsgDeleteRegistrationById::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { value.Item(L"AbonentId").SetString(AbonentId); });
}

ErrInfo JsonMsgDeleteRegistrationById::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]() { AbonentId = JSON::GetWStringOr(value, L"AbonentId", L""); });
}
} // namespace Network::Orvanel
