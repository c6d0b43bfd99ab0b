#pragma once
// One member of an intercom connection: which abonent (or group) takes part,
// in which direction, with which gains, slots, modes and role, and how its
// connection key behaves on the panel.

#include <array>
#include <optional>
#include <set>
#include <string>

#include "intercom/IntercomAbonentRef.h"
#include "intercom/IntercomMemberTypes.h"
#include "intercom/SpecialAbilityMenus.h"
#include "intercom/SlotAssignment.h"
#include "rest_api/OrvIntercomConnection.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct OrvIntercomConnection::AbonentInfo
{
    using AbilitySet = OrvanelCommon::SpecialAbilitySet;

    std::wstring abonentId;
    std::optional<OrvanelCommon::AbonentType> type;
    std::optional<OrvanelCommon::IntercomIoMode> ioMode;
    std::optional<float> inGain;
    std::optional<float> outGain;
    std::optional<OrvanelCommon::SlotAssignment> slot;
    std::optional<OrvanelCommon::IntercomOperationMode> operationMode;
    std::optional<OrvanelCommon::IntercomVoxMode> voxMode;
    std::optional<OrvanelCommon::IntercomTapMode> tapMode;
    std::optional<OrvanelCommon::IntercomRole> role;
    std::optional<OrvanelCommon::IntercomSpeakControlMode> speakControlMode;
    std::optional<OrvanelCommon::IntercomStateControlMode> stateControlMode;
    std::optional<OrvanelCommon::IntercomConnectionState> connectionState;
    // The abilities of the member's two connection-key menus; both present
    // or both absent.
    std::optional<OrvanelCommon::SpecialAbilityMenus> specialAbilities;
    std::optional<std::wstring> slotName;
    std::optional<bool> missedCallIndicationEnabled;
    std::optional<bool> incomingCallIndicationEnabled;
    std::optional<bool> activeConnectionIndicationEnabled;
    std::optional<bool> partnerSignalDependentStateIndication;

    // Every member is assigned: a missing key leaves it unset.
    // - Lenient: "AbonentId" (empty), "Type" (an unknown text: unset),
    //   "SlotName" and the four indication flags (unreadable: unset).
    // - Strict: the modes, role and state must be texts and the gains
    //   numbers; another JSON type throws JSON::Exception, and so does a
    //   value that is not an object. An unknown text gives the fall-back of
    //   its member: Io, ForcedOff, ListenDialog, TapAbonent, Default, Auto,
    //   Classic, Off.
    // - "Slot": a new assignment reads itself from the member; when that
    //   fails (explicit numbers without "Slots") the slot stays unset, the
    //   keys after it are not read and the reader returns false.
    // - "SpecialAbilities": both sets present and empty, then filled from the
    //   first two inner arrays; texts without a row, the empty text and
    //   values that are not texts are skipped.
    // Returns true unless the slot failed.
    bool FromJson(const JSON::Value& json);
    // "AbonentId" always, every other member when set; enumerations as their
    // texts (the empty text for a value without a row). "SpecialAbilities"
    // is two arrays, each in ascending order; an empty set is written as
    // [""], which a reader skips.
    void ToJson(JSON::Value& json) const;

    bool operator==(const AbonentInfo& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
