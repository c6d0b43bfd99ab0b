/*
 * Converts an intercom connection between the server's record and the UI record, in both
 * directions, and compares the editable base part. The constructor reads a whole record, ToRest
 * writes most of it back into a request, and ApplySubtypeData refreshes just the subtype fields of
 * a record already held. Constructor and ApplySubtypeData share SetSubtype, so both give the same
 * result for the same subtype value. One table of member pointers, kRoleMutes, drives the reading,
 * writing and comparing of the role mutes, so a row there takes effect in all three.
 */
#include "uirecords/IcomConnectionData.h"

#include "intercom/ConnectionSubtypeData.h"
#include "intercom/SipNumberInfo.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/OrvIntercomConnection.h"
#include "uirecords/AbonentData.h"
#include "uirecords/ConversionHelpers.h"

#include <cstdint>
#include <optional>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiE = OrvanelCommon::Ui;

// The subtype, reference id and proxy abonents of a subtype value, all
// three together; `subtype` None and both optionals empty for "None",
// "Multiabonent" and "Selector".
void SetSubtype(IcomConnectionData& data, const OrvanelCommon::ConnectionSubtypeData& value)
{
    data.subtype = UiE::IntercomConnectionSubtypeTable().Convert(value.GetSubtype());
    // Cleared before the alternative is examined: a stored record that turns from proxy into
    // referenced multiabonent would otherwise keep its old abonent map beside the new reference
    // id.
    data.referenceConnectionId.reset();
    data.subtypeAbonents.reset();
    // get_if gives null for an alternative that is not held, so a value of another kind passes
    // both branches and leaves the optionals empty.
    if (const auto* referenced = std::get_if<OrvanelCommon::SubtypeMultiabonentReferenced>(&value.Data))
    {
        data.referenceConnectionId = QtCommon::ToQString(referenced->ReferenceConnectionId);
    }
    else if (const auto* proxy = std::get_if<OrvanelCommon::SubtypeProxy>(&value.Data))
    {
        // The map becomes present even when the proxy lists no abonents. Comparison therefore
        // tells a proxy with an empty map from a connection that is no proxy.
        IcomSubtypeAbonents& abonents = data.subtypeAbonents.emplace();
        // A key with an empty item list adds no entry. With items A and then B under one key, A is
        // stored first and B overwrites it.
        for (const auto& [key, items] : proxy->Abonents)
        {
            // Every item is visited in order; the last one listed stays.
            for (const auto& item : items)
                abonents[QtCommon::ToQString(key)] = {QtCommon::ToQString(item.Info.Ref.Id),
                                                      UiE::AbonentTypeTable().Convert(item.Info.Ref.Type)};
        }
    }
}

using C = RestApi::OrvIntercomConnection;
using B = IcomConnectionBaseData;
// Each row ties a switch and a level of the buffer to the same pair in the server's record. All
// switches share one pointer type and all levels another, so a row that mixes two roles still
// compiles; the names in a row have to be matched by eye.
constexpr IcomRoleMute kRoleMutes[] = {
    {&B::enableMasterRoleMute, &B::masterRoleMuteValueDb, &C::enableMasterRoleMute, &C::masterRoleMuteValueDb},
    {&B::enableReplicationMasterRoleMute, &B::replicationMasterRoleMuteValueDb, &C::enableReplicationMasterRoleMute,
     &C::replicationMasterRoleMuteValueDb},
    {&B::enableProgramRoleMute, &B::programRoleMuteValueDb, &C::enableProgramRoleMute, &C::programRoleMuteValueDb},
    {&B::enableIgsRoleMute, &B::igsRoleMuteValueDb, &C::enableIgsRoleMute, &C::igsRoleMuteValueDb},
    {&B::enableIgoRoleMute, &B::igoRoleMuteValueDb, &C::enableIgoRoleMute, &C::igoRoleMuteValueDb},
    {&B::enableIgeRoleMute, &B::igeRoleMuteValueDb, &C::enableIgeRoleMute, &C::igeRoleMuteValueDb},
    {&B::enableIgdRoleMute, &B::igdRoleMuteValueDb, &C::enableIgdRoleMute, &C::igdRoleMuteValueDb},
    {&B::enableThRoleMute, &B::thRoleMuteValueDb, &C::enableThRoleMute, &C::thRoleMuteValueDb},
};

// Looks a UI enumerator up in the direction opposite to Convert and wraps the result, because the
// request fields filled through it are optional. The connection type is not optional and calls
// Find directly.
template <class Table> auto RestValue(const Table& table, typename Table::Second value)
{
    return std::optional<typename Table::First>(table.Find(value));
}
} // namespace

// The span's extent is fixed, so the table must have exactly kIcomRoleMuteCount rows or this
// conversion does not compile. The table has static storage, so callers may keep the span.
std::span<const IcomRoleMute, kIcomRoleMuteCount> IcomRoleMutes() { return kRoleMutes; }

bool IcomConnectionBaseData::IfbDestination() const
{
    // Uses find because a lookup must not add an entry to the map. A connection without the entry
    // counts as no destination.
    const auto found = matrices.find(AbonentSettingsData::kIfbMatrix);
    return found != matrices.end() && found->second.IsDestination;
}

bool IcomConnectionBaseData::operator==(const IcomConnectionBaseData& other) const
{
    // SIP numbers are compared as a sequence, so the same numbers in another order count as a
    // change.
    if (name != other.name || description != other.description || blocked != other.blocked ||
        autoMuteEnabled != other.autoMuteEnabled || sipNumbers != other.sipNumbers ||
        automationId != other.automationId || sourceTransmissionMode != other.sourceTransmissionMode ||
        telHybridConferenceMode != other.telHybridConferenceMode ||
        telHybridCallAutoHangup != other.telHybridCallAutoHangup || igsDefaultMode != other.igsDefaultMode ||
        referenceConnectionId != other.referenceConnectionId || subtypeAbonents != other.subtypeAbonents ||
        matrices != other.matrices || IfbDestination() != other.IfbDestination())
        return false;
    // The level counts even while the mute is off: off with level -6 differs from off with level
    // 0, so an edit of the level alone is still detected.
    for (const IcomRoleMute& mute : kRoleMutes)
        if (this->*mute.enabled != other.*mute.enabled || this->*mute.level != other.*mute.level)
            return false;
    return telHybridAirSwitchMode == other.telHybridAirSwitchMode &&
           showLastActiveAbonentInGroup == other.showLastActiveAbonentInGroup &&
           ignoreIgsAsLastActiveEnabled == other.ignoreIgsAsLastActiveEnabled;
}

// Optional fields that the record lacks get a fallback. The fallbacks given here for switches,
// mute levels and enumerations equal the member initialisers in the header, so a sparse record and
// a default-constructed one agree on them; keep the two places in step.
IcomConnectionData::IcomConnectionData(const RestApi::OrvIntercomConnection& record)
{
    // Base part.
    name = TextOr(record.name);
    description = TextOr(record.description);
    blocked = record.blocked.value_or(false);
    autoMuteEnabled = record.autoMuteEnabled.value_or(false);
    if (record.sipNumbers)
        sipNumbers = SipNumbersFromRest(*record.sipNumbers);
    automationId = TextOr(record.automationId);
    sourceTransmissionMode =
        ToUi(UiE::SourceTransmissionModeTable(), record.sourceTransmissionMode, UiE::SourceTransmissionMode::Default);
    telHybridConferenceMode =
        ToUi(UiE::TelHybridConferenceModeTable(), record.telephoneHybridConferenceMode, UiE::TelHybridConferenceMode::Off);
    telHybridCallAutoHangup = ToUi(UiE::TelephoneHybridCallAutoHangupTable(), record.telephoneHybridCallAutoHangup,
                                   UiE::TelephoneHybridCallAutoHangup::Off);
    // Presence is tested first, since the variant can be reached only through a filled optional.
    // When the call is skipped, the subtype stays None and both optionals stay empty.
    if (record.subtypeData && !ValuelessLogged(record.subtypeData->Data, L"IcomConnectionData \"SubtypeData\""))
        SetSubtype(*this, *record.subtypeData);
    if (record.matrices)
        matrices = *record.matrices;
    telHybridAirSwitchMode =
        ToUi(UiE::AirSwitchModeTable(), record.telHybridAirSwitchMode, UiE::TelephoneHybridAirSwitchMode::Manual);
    igsDefaultMode = ToUi(UiE::IntercomOperationModeTable(), record.igsDefaultMode, UiE::IntercomOperationMode::Undefined);
    // The base-class member pointers apply to this derived object directly. A missing switch reads
    // as off and a missing level as 0, each independently of the other.
    for (const IcomRoleMute& mute : kRoleMutes)
    {
        this->*mute.enabled = (record.*mute.restEnabled).value_or(false);
        this->*mute.level = (record.*mute.restLevel).value_or(0);
    }
    showLastActiveAbonentInGroup = record.doShowLastActiveAbonentInGroup.value_or(false);
    ignoreIgsAsLastActiveEnabled = record.ignoreIgsAsLastActiveEnabled.value_or(false);

    // Derived part.
    connectionId = QtCommon::ToQString(record.id);
    userCreated = TextOr(record.userCreated);
    dateCreated = TextOr(record.dateCreated);
    // The connection type has no fallback, unlike the commutation type below, because the record
    // holds it as a plain value.
    connectionType = UiE::IntercomConnectionTypeTable().Convert(record.connectionType);
    commutationType =
        ToUi(UiE::IntercomCommutationTypeTable(), record.commutationType, UiE::IntercomCommutationType::Admin);
    // The mere presence of the dynamic data makes the connection dynamic. The creator is optional
    // within it, so a dynamic connection may have no creator id.
    isDynamic = record.dynamicConnectionSpecificData.has_value();
    if (isDynamic && record.dynamicConnectionSpecificData->CreatorId)
        dynamicConnectionCreatorAbonentId = QtCommon::ToQString(*record.dynamicConnectionSpecificData->CreatorId);
}

// The optional fields written here end up present, whatever was absent when the record was read. A
// record without autoMuteEnabled, for example, is read as false and goes back as an explicit
// false.
void IcomConnectionData::ToRest(RestApi::OrvIntercomConnection& request) const
{
    request.name = QtCommon::ToStdWString(name);
    request.description = QtCommon::ToStdWString(description);
    request.blocked = blocked;
    request.autoMuteEnabled = autoMuteEnabled;
    request.automationId = QtCommon::ToStdWString(automationId);
    request.sourceTransmissionMode = RestValue(UiE::SourceTransmissionModeTable(), sourceTransmissionMode);
    request.telephoneHybridConferenceMode = RestValue(UiE::TelHybridConferenceModeTable(), telHybridConferenceMode);
    request.telephoneHybridCallAutoHangup =
        RestValue(UiE::TelephoneHybridCallAutoHangupTable(), telHybridCallAutoHangup);
    request.igsDefaultMode = RestValue(UiE::IntercomOperationModeTable(), igsDefaultMode);

    // Emplace drops a list the request already holds and leaves an empty one in its place, so
    // removing the last number sends an empty list rather than no list.
    auto& numbers = request.sipNumbers.emplace();
    numbers.reserve(sipNumbers.size());
    for (const SipNumberData& number : sipNumbers)
        numbers.push_back({QtCommon::ToStdWString(number.number), number.checked});

    // Replaces the request's matrices as a whole; entries found only in the request are not merged
    // in.
    request.matrices = matrices;

    request.telHybridAirSwitchMode = RestValue(UiE::AirSwitchModeTable(), telHybridAirSwitchMode);
    // The level is written even when its mute is off, so switching a mute off does not lose the
    // level set for it.
    for (const IcomRoleMute& mute : kRoleMutes)
    {
        request.*mute.restEnabled = this->*mute.enabled;
        request.*mute.restLevel = this->*mute.level;
    }
    request.doShowLastActiveAbonentInGroup = showLastActiveAbonentInGroup;
    request.ignoreIgsAsLastActiveEnabled = ignoreIgsAsLastActiveEnabled;

    // Identity and creation data go back as they were read. The subtype, isDynamic and the creator
    // id are not written, so changing them in this record has no effect on the request.
    request.id = QtCommon::ToStdWString(connectionId);
    request.userCreated = QtCommon::ToStdWString(userCreated);
    request.dateCreated = QtCommon::ToStdWString(dateCreated);
    request.connectionType = UiE::IntercomConnectionTypeTable().Find(connectionType);
    request.commutationType = RestValue(UiE::IntercomCommutationTypeTable(), commutationType);
}

// Duplicates are kept as well, so an index in the result refers to the same number in the source.
std::vector<SipNumberData> SipNumbersFromRest(const std::vector<OrvanelCommon::SipNumberInfo>& numbers)
{
    std::vector<SipNumberData> result;
    result.reserve(numbers.size());
    for (const OrvanelCommon::SipNumberInfo& number : numbers)
        result.emplace_back(QtCommon::ToQString(number.Number), number.IsDefault);
    return result;
}

void ApplySubtypeData(IcomConnectionData& data, const OrvanelCommon::ConnectionSubtypeData& value)
{
    // Must come before SetSubtype, which clears the stored reference id and abonents before it
    // looks at the new value.
    if (ValuelessLogged(value.Data, L"ApplySubtypeData"))
        return;
    SetSubtype(data, value);
}
} // namespace OrvAdmin::Ui
