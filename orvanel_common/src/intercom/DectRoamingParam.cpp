#include "intercom/DectRoamingParam.h"

#include <array>

#include "json/JsonMembers.h"

namespace OrvanelCommon
{
namespace
{
struct KeyedMember
{
    const wchar_t* key;
    std::int32_t DectRoamingParam::*member;
};

// One table serves the reader and the writer, so the two cannot drift apart.
constexpr std::array<KeyedMember, 18> kMembers{{
    {L"RssiThrTxPowerOn", &DectRoamingParam::RssiThrTxPowerOn},
    {L"RssiForConnect", &DectRoamingParam::RssiForConnect},
    {L"RssiForTimeSlot", &DectRoamingParam::RssiForTimeSlot},
    {L"RssiMinForSearch", &DectRoamingParam::RssiMinForSearch},
    {L"ThrNonSyncForSearch", &DectRoamingParam::ThrNonSyncForSearch},
    {L"AcrcThrForSearch", &DectRoamingParam::AcrcThrForSearch},
    {L"XcrcThrForSearch", &DectRoamingParam::XcrcThrForSearch},
    {L"ZThrForSearch", &DectRoamingParam::ZThrForSearch},
    {L"ThrNonSyncForReconnect", &DectRoamingParam::ThrNonSyncForReconnect},
    {L"AcrcThrForReconnect", &DectRoamingParam::AcrcThrForReconnect},
    {L"XcrcThrForReconnect", &DectRoamingParam::XcrcThrForReconnect},
    {L"RssiValDiffForConnect", &DectRoamingParam::RssiValDiffForConnect},
    {L"CtrlOptions", &DectRoamingParam::CtrlOptions},
    {L"CtrlOfThreshold", &DectRoamingParam::CtrlOfThreshold},
    {L"TimeoutAfterSuccess", &DectRoamingParam::TimeoutAfterSuccess},
    {L"TimeoutAfterFailure", &DectRoamingParam::TimeoutAfterFailure},
    {L"ThrUnackForSearch", &DectRoamingParam::ThrUnackForSearch},
    {L"ThrUnackForReconnect", &DectRoamingParam::ThrUnackForReconnect},
}};
} // namespace

void DectRoamingParam::ToJson(JSON::Value& value) const
{
    value.Clear();
    for (const KeyedMember& m : kMembers)
        value.Item(m.key).SetInt32(this->*m.member);
}

bool DectRoamingParam::FromJson(const JSON::Value& value)
{
    for (const KeyedMember& m : kMembers)
        this->*m.member = JSON::GetInt32Or(value, m.key, 0);
    return true;
}
} // namespace OrvanelCommon
