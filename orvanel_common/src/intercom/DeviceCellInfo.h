#pragma once
// One partner cell: the abonent or group it refers to, its name, cell type,
// control capability and device type, and optionally the SIP status and the
// operating system of a desktop partner. Heads the DECT partner, trunk proxy
// abonent and conversation records.

#include <cstdint>
#include <optional>
#include <string>

#include "intercom/DeviceType.h"
#include "intercom/IntercomAbonentRef.h"
#include "intercom/PartnerTypes.h"
#include "intercom/SipTypes.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
struct DeviceCellInfo
{
    IntercomAbonentRef Ref;
    std::wstring Name;
    AbonentCellType CellType = AbonentCellType::Regular;
    IntercomPartnerCaps Caps = IntercomPartnerCaps::WithoutControl;
    DeviceType DevType = DeviceType::None;
    std::optional<OrvanelCommon::SipStatus> SipStatus;
    std::optional<SystemName> DesktopSystemName;

    // Every field back to the values above.
    void Reset();

    // Adds the keys: the reference as an object, the kinds as texts (the device
    // type "None" and the others empty without a row), the SIP status and the
    // system name only when set.
    void ToJson(JSON::Value& value) const;
    // False, changing nothing, without "Ref". Otherwise every key with its
    // default when missing or not a text; an unknown text gives the kind's first
    // value (Caps: WithControl). The SIP status and the system name are set only
    // by a text. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const DeviceCellInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
