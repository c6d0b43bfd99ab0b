#pragma once
// One conversation of an abonent: the partner with both intercom states,
// gains, the page slot, SIP details, indications and the participants of a
// group conversation (element of the server's conversation lists).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "intercom/ConversationTypes.h"
#include "intercom/DectPartnerInfo.h"
#include "intercom/GroupParticipantInfo.h"
#include "intercom/PanelSettingsTypes.h"
#include "intercom/PartnerTypes.h"
#include "intercom/SipAbonentInfo.h"
#include "intercom/SipCalledNumberInfo.h"
#include "intercom/SipNumberInfo.h"
#include "intercom/SlotAssignment.h"
#include "intercom/SpecialAbilityMenus.h"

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
struct ConversationInfo
{
    std::wstring ConnectionId;
    DectPartnerInfo Partner;
    std::optional<SlotAssignment> PageSlot;
    float InGain = 1.0f;
    float OutGain = 1.0f;
    CallState SelfCallState = CallState::Initial;
    SpecialAbilityMenus SpecialAbilities;
    std::vector<SipNumberInfo> SipNumbers;
    std::optional<SipAbonentInfo> SipAbonent;
    std::optional<OrvanelCommon::TelHybridState> TelHybridState;
    bool PartnerAutoMuteState = false;
    std::optional<EIncomingConnectionIndication> IncomingConnectionIndication;
    bool DoShowCallStateIndicator = true;
    OrvanelCommon::GroupVisualRepresentationType GroupVisualRepresentationType =
        OrvanelCommon::GroupVisualRepresentationType::None;
    std::optional<SipCalledNumberInfo> LastCalledNumber;
    bool CanEnterExtensionNumber = false;
    bool DoShowLastActiveAbonentInGroup = false;
    bool IsDynamicConnection = false;
    bool ConnectionAutoMuteEnabled = false;
    bool SelfAutoMuteState = false;
    bool IsSelfIgnoringConnection = false;
    bool IsPartnerIgnoringConnection = false;
    std::wstring DynamicConnectionCreatorId;
    bool MissedCallIndicationEnabled = true;
    bool IncomingCallIndicationEnabled = true;
    bool ActiveConnectionIndicationEnabled = true;
    bool PartnerSignalDependentStateIndication = false;
    // By participant id.
    std::optional<std::map<std::wstring, GroupParticipantInfo>> GroupParticipantsInfos;
    // Held for the owner; neither JSON form touches them.
    std::optional<std::wstring> LocalText;
    bool LocalFlag = false;

    // Replaces `value` with the conversation's members: the partner as
    // "PartnerInfo" (its cell), "PartnerStatus", "PartnerEnabled", both intercom
    // states and their connect states ("SelfState", "PartnerState"); the special
    // abilities as "SelfSpecialAbilities" when one menu holds any; optional
    // members only when set; "DoShowCallStateIndicator" always true.
    void ToJson(JSON::Value& value) const;
    // Lenient: a missing or mistyped member takes its default (several optional
    // members keep their value). Without both intercom states the two states are
    // built from "SelfState" and "PartnerState" under OffListenDialog. False only
    // when "PageSlot" cannot be read. "GroupParticipantsInfos" that is not an
    // array, an element that is not an object and a participant without
    // "IcomState" throw JSON::Exception to the caller.
    bool FromJson(const JSON::Value& value);

    bool operator==(const ConversationInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
