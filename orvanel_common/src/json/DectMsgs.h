#pragma once
// The DECT messages of the server control protocol: the own name and the
// roaming thresholds of a DECT abonent, the partners of a DECT unit, a change
// of the registration mode, the button events and the presence of DECT
// units, and the removal of one or all registrations.

#include <cstdint>
#include <string>
#include <vector>

#include "intercom/BoardTypes.h"
#include "intercom/DectPartnerInfo.h"
#include "intercom/DectRoamingParam.h"
#include "intercom/DectUnitPresenceInfo.h"
#include "intercom/DectUnregistrationInfo.h"
#include "jsonmsg/JsonMsg.h"

namespace Network::Orvanel
{
// "dect-abonent-own-name": "DectUnitId", "DectAbonentName".
class JsonMsgDectAbonentOwnName : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"dect-abonent-own-name";
    JsonMsgDectAbonentOwnName();
    ~JsonMsgDectAbonentOwnName() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring DectUnitId;
    std::wstring DectAbonentName;
};

// "dect-abonent-roaming-parameters": "DectUnitId", "DectRoamingParam" (the
// eighteen thresholds; kept when the key is missing).
class JsonMsgDectAbonentRoamingParam : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"dect-abonent-roaming-parameters";
    JsonMsgDectAbonentRoamingParam();
    ~JsonMsgDectAbonentRoamingParam() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring DectUnitId;
    OrvanelCommon::DectRssiThresholds DectRoamingParam;
};

// "dect-partner-info-list": "DectUnitId", "PartnerInfos".
class JsonMsgDectPartnerInfoList : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"dect-partner-info-list";
    JsonMsgDectPartnerInfoList();
    ~JsonMsgDectPartnerInfoList() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring DectUnitId;
    std::vector<OrvanelCommon::DectPartnerInfo> PartnerInfos;
};

// "dect-registration-mode-change": "dect-registration-mode" (any text without
// a row, the empty text of a missing key included, reads Roaming) and
// "dect-number" (its unsigned 32-bit pattern; a negative number written reads
// back as 0).
class JsonMsgDectRegistrationMode : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"dect-registration-mode-change";
    JsonMsgDectRegistrationMode();
    ~JsonMsgDectRegistrationMode() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::DectRegistrationMode RegistrationMode = OrvanelCommon::DectRegistrationMode::Direct;
    std::int32_t DectNumber = 0;
};

// "dect-unit-call-state": "dect-unit-id", "action" and "button-number" (its
// unsigned 32-bit pattern; a negative number written reads back as 0).
class JsonMsgDectUnitButtonEvent : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"dect-unit-call-state";
    JsonMsgDectUnitButtonEvent();
    ~JsonMsgDectUnitButtonEvent() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring UnitId;
    std::int32_t ButtonNumber = 0;
    std::uint32_t Action = 0;
};

// "dect-unit-presence": "dect-unit-presences".
class JsonMsgDectUnitPresence : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"dect-unit-presence";
    JsonMsgDectUnitPresence();
    ~JsonMsgDectUnitPresence() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::vector<DectUnitPresenceInfo> Presences;
};

// "dect-unregistration": "Infos".
class JsonMsgDectUnregistration : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"dect-unregistration";
    JsonMsgDectUnregistration();
    ~JsonMsgDectUnregistration() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::vector<OrvanelCommon::DectUnregistrationInfo> Infos;
};

// "delete-all-registration": the common keys alone.
class JsonMsgDeleteAllRegistrations : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"delete-all-registration";
    JsonMsgDeleteAllRegistrations();
    ~JsonMsgDeleteAllRegistrations() override;
};

// "delete-registration-by-id": "AbonentId".
class JsonMsgDeleteRegistrationById : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"delete-registration-by-id";
    JsonMsgDeleteRegistrationById();
    ~JsonMsgDeleteRegistrationById() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::wstring AbonentId;
};
} // namespace Network::Orvanel
