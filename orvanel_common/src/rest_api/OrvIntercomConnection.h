#pragma once
// An intercom connection as the server keeps it: a partner connection
// between two parties or a group connection among several, with its
// commutation kind, subtype, telephone-hybrid behaviour, role-based muting,
// matrix membership and, for connections that abonents make at run time,
// its dynamic-connection data.
//
// The member record (OrvIntercomConnection::AbonentInfo) lives in
// rest_api/IntercomConnectionAbonentInfo.h; include that header to reach the
// members of `abonents`. Construction, copying and destruction are defined
// out of line, so this header alone is enough to hold and pass connections.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "intercom/ConnectionSubtypeData.h"
#include "intercom/ConversationTypes.h"
#include "intercom/DynamicConnectionSpecificData.h"
#include "intercom/IntercomMemberTypes.h"
#include "intercom/MatrixRoles.h"
#include "intercom/SipNumberInfo.h"
#include "rest_api/ConnectionKinds.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct OrvIntercomConnection
{
    struct AbonentInfo;

    OrvIntercomConnection();
    ~OrvIntercomConnection();
    OrvIntercomConnection(const OrvIntercomConnection& other);
    OrvIntercomConnection(OrvIntercomConnection&& other) noexcept;
    OrvIntercomConnection& operator=(const OrvIntercomConnection& other);
    OrvIntercomConnection& operator=(OrvIntercomConnection&& other) noexcept;

    std::wstring id;
    OrvanelCommon::IntercomConnectionType connectionType = OrvanelCommon::IntercomConnectionType::PartnerConnection;
    std::optional<OrvanelCommon::IntercomCommutationType> commutationType;
    std::optional<std::wstring> name;
    std::optional<std::wstring> description;
    std::optional<OrvanelCommon::ConnectionAutoType> autoType;
    std::vector<AbonentInfo> abonents;
    std::optional<bool> blocked;
    std::optional<std::wstring> userCreated; // shown as "created by"
    std::optional<std::wstring> dateCreated; // the server's text
    std::optional<std::vector<OrvanelCommon::SipNumberInfo>> sipNumbers;
    std::optional<std::wstring> automationId;
    std::optional<OrvanelCommon::SourceTransmissionMode> sourceTransmissionMode;
    std::optional<OrvanelCommon::OffOn> telephoneHybridConferenceMode;
    std::optional<OrvanelCommon::OffOn> telephoneHybridCallAutoHangup;
    std::optional<OrvanelCommon::ConnectionSubtypeData> subtypeData;
    // Matrix id to the connection's use of it as source and destination.
    std::optional<OrvanelCommon::MatrixMembership> matrices;
    std::optional<bool> autoMuteEnabled; // mute on hold
    std::optional<OrvanelCommon::ManualAuto> telHybridAirSwitchMode;
    std::optional<OrvanelCommon::IntercomOperationMode> igsDefaultMode;
    // One mute per member role: on/off and its level in whole decibels.
    std::optional<bool> enableMasterRoleMute;
    std::optional<std::int32_t> masterRoleMuteValueDb;
    std::optional<bool> enableReplicationMasterRoleMute;
    std::optional<std::int32_t> replicationMasterRoleMuteValueDb;
    std::optional<bool> enableProgramRoleMute;
    std::optional<std::int32_t> programRoleMuteValueDb;
    std::optional<bool> enableIgsRoleMute;
    std::optional<std::int32_t> igsRoleMuteValueDb;
    std::optional<bool> enableIgoRoleMute;
    std::optional<std::int32_t> igoRoleMuteValueDb;
    std::optional<bool> enableIgeRoleMute;
    std::optional<std::int32_t> igeRoleMuteValueDb;
    std::optional<bool> enableIgdRoleMute;
    std::optional<std::int32_t> igdRoleMuteValueDb;
    std::optional<bool> enableThRoleMute;
    std::optional<std::int32_t> thRoleMuteValueDb;
    // An IGS member does not count as the last active abonent.
    std::optional<bool> ignoreIgsAsLastActiveEnabled;
    std::optional<bool> doShowLastActiveAbonentInGroup;
    // Custom attribute id to value.
    std::map<std::wstring, std::wstring> customAttributeValues;
    std::optional<DynamicConnectionSpecificData> dynamicConnectionSpecificData;

    // Reads a connection object. Lenient for every key but these:
    // - "Id", "SubtypeData" and "IgsDefaultMode" keep what the record held
    //   when missing ("Id" also when it is not a text, "IgsDefaultMode" when
    //   it is not a text; an unknown operation mode reads as ForcedOff).
    // - "SubtypeData" with an unknown "Type", or a "MultiabonentReferenced"
    //   without "ReferenceConnectionId", is unreadable: the reader returns
    //   false at once, keeping the subtype it held and leaving the keys
    //   after it ("Matrices" on) unread.
    // - A value that is not an object, a "ReferenceConnectionId" that is not
    //   a text and proxy "Abonents" that are not an object throw
    //   JSON::Exception; the record stays partly read.
    // Returns true otherwise.
    bool FromJson(const JSON::Value& value);
    // Makes `value` an object: "Id", "ConnectionType", "Abonents" and
    // "CustomAttributeValues" always, every other member when set.
    // Dynamic-connection data with nothing set is written as {}.
    void ToJson(JSON::Value& value) const;

    bool operator==(const OrvIntercomConnection& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
