#pragma once
// An intercom connection's UI record: every value of the server's connection
// record that the views show or edit, present, with texts as QString and
// enumerations as the interface's. Its base part is the edit buffer of the
// connection's object and what change detection compares; the derived part
// adds the identity and what only the server decides. The members are
// entries of their own (IcomAbonentData.h).

#include "intercom/MatrixRoles.h"
#include "qtsupport/UiEnums.h"
#include "uirecords/SipNumberData.h"

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace OrvanelCommon
{
struct ConnectionSubtypeData;
struct SipNumberInfo;
} // namespace OrvanelCommon
namespace RestApi
{
struct OrvIntercomConnection;
}

namespace OrvAdmin::Ui
{
// One abonent behind a proxy connection, under its key.
struct IcomSubtypeAbonent
{
    QString text;
    OrvanelCommon::Ui::AbonentType abonentType = OrvanelCommon::Ui::AbonentType::Abonent;

    bool operator==(const IcomSubtypeAbonent& other) const = default;
};
using IcomSubtypeAbonents = std::map<QString, IcomSubtypeAbonent>;

struct IcomConnectionBaseData
{
    QString name;
    QString description;
    bool blocked = false;
    bool autoMuteEnabled = false;
    std::vector<SipNumberData> sipNumbers;
    QString automationId;
    OrvanelCommon::Ui::SourceTransmissionMode sourceTransmissionMode = OrvanelCommon::Ui::SourceTransmissionMode::Default;
    OrvanelCommon::Ui::TelHybridConferenceMode telHybridConferenceMode = OrvanelCommon::Ui::TelHybridConferenceMode::Off;
    OrvanelCommon::Ui::TelephoneHybridCallAutoHangup telHybridCallAutoHangup =
        OrvanelCommon::Ui::TelephoneHybridCallAutoHangup::Off;
    // Present only for a referenced multiabonent connection.
    std::optional<QString> referenceConnectionId;
    // Present only for a proxy connection: by key, the last abonent the
    // server listed under it.
    std::optional<IcomSubtypeAbonents> subtypeAbonents;
    OrvanelCommon::MatrixMembership matrices;
    OrvanelCommon::Ui::TelephoneHybridAirSwitchMode telHybridAirSwitchMode =
        OrvanelCommon::Ui::TelephoneHybridAirSwitchMode::Manual;
    OrvanelCommon::Ui::IntercomOperationMode igsDefaultMode = OrvanelCommon::Ui::IntercomOperationMode::Undefined;
    // The mute of each member role: on or off, and its level in dB.
    bool enableMasterRoleMute = false;
    int masterRoleMuteValueDb = 0;
    bool enableReplicationMasterRoleMute = false;
    int replicationMasterRoleMuteValueDb = 0;
    bool enableProgramRoleMute = false;
    int programRoleMuteValueDb = 0;
    bool enableIgsRoleMute = false;
    int igsRoleMuteValueDb = 0;
    bool enableIgoRoleMute = false;
    int igoRoleMuteValueDb = 0;
    bool enableIgeRoleMute = false;
    int igeRoleMuteValueDb = 0;
    bool enableIgdRoleMute = false;
    int igdRoleMuteValueDb = 0;
    bool enableThRoleMute = false;
    int thRoleMuteValueDb = 0;
    bool showLastActiveAbonentInGroup = false;
    bool ignoreIgsAsLastActiveEnabled = false;

    // Whether the connection is an IFB destination (its "IFB" matrix entry).
    bool IfbDestination() const;

    // Every member above, the whole matrix map included.
    bool operator==(const IcomConnectionBaseData& other) const;
    bool operator!=(const IcomConnectionBaseData& other) const { return !(*this == other); }
};

struct IcomConnectionData : IcomConnectionBaseData
{
    IcomConnectionData() = default;
    // A subtype variant left without a value reads as no subtype data, and
    // is logged.
    explicit IcomConnectionData(const RestApi::OrvIntercomConnection& record);

    QString connectionId;
    QString userCreated;
    QString dateCreated;
    OrvanelCommon::Ui::IntercomConnectionType connectionType = OrvanelCommon::Ui::IntercomConnectionType::PartnerConnection;
    OrvanelCommon::Ui::IntercomCommutationType commutationType = OrvanelCommon::Ui::IntercomCommutationType::Admin;
    OrvanelCommon::Ui::IntercomConnectionSubtype subtype = OrvanelCommon::Ui::IntercomConnectionSubtype::None;
    bool isDynamic = false;
    std::optional<QString> dynamicConnectionCreatorAbonentId;

    // Writes the base part and the identity into a request; "Abonents",
    // "SubtypeData", the dynamic-connection data, "AutoType" and the custom
    // attributes are left as the request holds them.
    void ToRest(RestApi::OrvIntercomConnection& request) const;

    // Change detection looks at the base part only.
    using IcomConnectionBaseData::operator==;
    using IcomConnectionBaseData::operator!=;
};

// The mute of one member role: its on/off switch and its level, in the
// buffer and in the connection record.
struct IcomRoleMute
{
    bool IcomConnectionBaseData::*enabled;
    int IcomConnectionBaseData::*level;
    std::optional<bool> RestApi::OrvIntercomConnection::*restEnabled;
    std::optional<std::int32_t> RestApi::OrvIntercomConnection::*restLevel;
};
inline constexpr std::size_t kIcomRoleMuteCount = 8;
// The role mutes in the order they are read, written and compared: Master,
// ReplicationMaster, Program, Igs, Igo, Ige, Igd, Th.
std::span<const IcomRoleMute, kIcomRoleMuteCount> IcomRoleMutes();

// The UI list of a "SipNumbers" list, in order.
std::vector<SipNumberData> SipNumbersFromRest(const std::vector<OrvanelCommon::SipNumberInfo>& numbers);

// Applies a changed "SubtypeData" to a stored record: the subtype, the
// reference id and the proxy abonents are rebuilt together, as the
// constructor builds them, so that nothing of the old subtype survives. A
// value left without an alternative changes nothing and is logged.
void ApplySubtypeData(IcomConnectionData& data, const OrvanelCommon::ConnectionSubtypeData& value);
} // namespace OrvAdmin::Ui
