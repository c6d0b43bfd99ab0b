// The editor's requests for in-place edits of tree cells, and for the key
// layouts of a VX-616S device. A cell edit carries one value: the request
// holds the entry's ids and that value only, and nothing goes out when the
// value is the one the entry holds already.

#include "editor/UiDataEditor.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/EntryCasts.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/Abonent.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_client/IRestClient.h"

#include <QtCore/QVariant>

#include <cmath>
#include <memory>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;

// Roles arrive as plain int, while Role is an enum type that does not compare with int by itself.
constexpr int RoleNumber(Role role) { return static_cast<int>(role); }

// In-gain edits closer than this to the current gain are no change.
constexpr float kInGainTolerance = 1e-7f;

// The value as a number of the wanted kind; false when it holds none.
bool ToFloat(const QVariant& value, float& out)
{
    bool ok = false;
    // toFloat returns 0 on failure, so the flag is what tells a bad text from a real zero.
    out = value.toFloat(&ok);
    return ok;
}

bool ToInt(const QVariant& value, int& out)
{
    bool ok = false;
    out = value.toInt(&ok);
    return ok;
}

QString RoleText(int role) { return QString::number(role); }
} // namespace

int UiDataEditor::ApplyEntryRoleEdit(const EntryBase& entry, const QVariant& value, int role)
{
    // Each conversion result is dereferenced without a test, which relies on the type tag naming
    // the entry's real class. Kinds without editable cells fall to the default and send nothing.
    switch (entry.type)
    {
    case EntryType::Device:
        return ApplyDeviceRoleEdit(*ToDeviceEntry(&entry, false), value, role);
    case EntryType::Abonent:
        return ApplyAbonentRoleEdit(*ToAbonentEntry(&entry, false), value, role);
    case EntryType::Slot:
    {
        if (role != RoleNumber(Role::SlotName))
            return -1;
        const SlotEntry* slot = ToSlotEntry(&entry, false);
        // A slot has no request of its own: its name lives in the record of the connection member
        // it resolves to, so that member's connection is what gets changed.
        const IcomAbonentEntry* member = ToIcomAbonentEntry(slot, true);
        if (member == nullptr)
        {
            LogNotSent(QStringLiteral("slot %1 takes part in no connection; its name is kept by a member")
                           .arg(slot->GetId()));
            return -1;
        }
        auto request = std::make_shared<std::vector<RestApi::OrvIntercomConnection>>(1);
        // Fills the connection's ids and returns this member's element in it, or null when the
        // connection does not list the member. The false leaves the slot blocks out.
        RestApi::OrvIntercomConnection::AbonentInfo* element = member->FillRestConnection(request->front(), false);
        if (element == nullptr)
            return -1;
        // Sent as it stands: the name may be written again unchanged.
        element->slotName = QtCommon::ToStdWString(value.toString());
        return GetRestClient().ChangeOrvIntercomConnections(request);
    }
    case EntryType::IcomAbonent:
        return ApplyMemberRoleEdit(*ToIcomAbonentEntry(&entry, false), value, role);
    default:
        return -1;
    }
}

int UiDataEditor::ApplyDeviceRoleEdit(const DeviceEntry& device, const QVariant& value, int role)
{
    // The request is built before the role is known; the early returns simply drop it unsent.
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = QtCommon::ToStdWString(device.data.deviceId);
    if (role == RoleNumber(Role::DeviceTitle))
    {
        const QString title = value.toString();
        if (title == device.data.title)
            return -1;
        request->title = QtCommon::ToStdWString(title);
    }
    else if (role == RoleNumber(Role::DeviceEnabled))
    {
        const bool enabled = value.toBool();
        if (enabled == device.data.enabled)
            return -1;
        request->enabled = enabled;
    }
    else
        return -1;
    return GetRestClient().ChangeDevice(request);
}

// Picks the one field the role stands for, compares it with the held value and sends the abonent's
// ids with that field. Numeric roles share one conversion and check first, so a bad number is
// logged once for all three.
int UiDataEditor::ApplyAbonentRoleEdit(const AbonentEntry& abonent, const QVariant& value, int role)
{
    auto request = std::make_shared<RestApi::Abonent>(AbonentRecord(abonent));
    const AbonentData& current = abonent.data;
    // The server takes the noise gate as one block: the current values,
    // then the edited one. The block always carries the delay, so the
    // current delay goes too rather than the record's default.
    const auto noiseGate = [&current, &request]() -> RestApi::NoiseGateParams& {
        // Creates the block in the request, so it must be called only once a change is certain.
        // With a held gate of enabled, -40 and 200, an edit of the threshold to -35 sends enabled,
        // -35 and 200.
        RestApi::NoiseGateParams& params = request->noiseGateParams.emplace();
        params.Enabled = current.noiseGateEnabled;
        params.ThresholdDb = current.noiseGateThresholdDb;
        params.DelayMs = current.noiseGateDelayMs;
        return params;
    };
    float number = 0.0f;
    if (role == RoleNumber(Role::NoiseGateEnabled))
    {
        const bool enabled = value.toBool();
        if (enabled == current.noiseGateEnabled)
            return -1;
        noiseGate().Enabled = enabled;
    }
    else if (role == RoleNumber(Role::NoiseGateThresholdDb) || role == RoleNumber(Role::AbonentInGain) ||
             role == RoleNumber(Role::AbonentOutGain))
    {
        // Text such as "nan" or "inf" can convert successfully, so finiteness is tested as well.
        // NaN would otherwise pass the comparisons below as a change, because it equals nothing.
        if (!ToFloat(value, number) || !std::isfinite(number))
        {
            LogNotSent(QStringLiteral("abonent %1: \"%2\" is no value of role %3")
                           .arg(current.abonentId, value.toString(), RoleText(role)));
            return -1;
        }
        if (role == RoleNumber(Role::NoiseGateThresholdDb))
        {
            // Exact comparison: the smallest step a float can take counts as an edit here, as it
            // does for the out gain.
            if (number == current.noiseGateThresholdDb)
                return -1;
            noiseGate().ThresholdDb = number;
        }
        else if (role == RoleNumber(Role::AbonentInGain))
        {
            // Just above 0.5 neighbouring floats lie about 6e-8 apart, so one step is ignored and
            // two steps, about 1.2e-7, are sent. From 1.0 upwards a single step already exceeds
            // the tolerance, which makes the test an exact one there.
            if (std::fabs(number - current.inGain) <= kInGainTolerance)
                return -1;
            request->inGain = number;
        }
        else
        {
            if (number == current.outGain)
                return -1;
            request->outGain = number;
        }
    }
    else if (role == RoleNumber(Role::AbonentTitle))
    {
        const QString title = value.toString();
        if (title == current.title)
            return -1;
        request->title = QtCommon::ToStdWString(title);
    }
    else
        return -1;
    return GetRestClient().ChangeAbonent(request);
}

int UiDataEditor::ApplyMemberRoleEdit(const IcomAbonentEntry& member, const QVariant& value, int role)
{
    // Tested before the value is read, so a role that members do not edit returns quietly instead
    // of logging a bad value.
    if (role != RoleNumber(Role::IcomSelfRole) && role != RoleNumber(Role::IcomSelfOperationMode))
        return -1;
    int number = 0;
    if (!ToInt(value, number))
    {
        LogNotSent(QStringLiteral("member %1: \"%2\" is no value of role %3")
                       .arg(member.data.abonentId, value.toString(), RoleText(role)));
        return -1;
    }
    // The element points into this list, so the list must outlive the writes to it below.
    auto request = std::make_shared<std::vector<RestApi::OrvIntercomConnection>>(1);
    RestApi::OrvIntercomConnection::AbonentInfo* element = member.FillRestConnection(request->front(), false);
    if (element == nullptr)
        return -1;
    if (role == RoleNumber(Role::IcomSelfRole))
    {
        // The held role is an enum, so both sides are compared as numbers. If the member holds
        // role 1, a value of 1 or "1" sends nothing, and 2 goes on to the table lookup.
        if (number == static_cast<int>(member.data.role))
            return -1;
        element->role = UiEnums::IntercomRoleTable().Find(static_cast<UiEnums::IntercomRole>(number));
    }
    else
    {
        // The current mode is kept by the channel link, not by the member. Without a link there is
        // nothing to compare with, and the edit is dropped.
        if (!member.channelLink || number == static_cast<int>(member.channelLink->data.operationMode))
            return -1;
        element->operationMode =
            UiEnums::IntercomOperationModeTable().Find(static_cast<UiEnums::IntercomOperationMode>(number));
    }
    return GetRestClient().ChangeOrvIntercomConnections(request);
}

// Copies the layouts into the key type of the REST section and sends them as one device change.
// Nothing is sent until every slot number has been checked, so one negative number stops all
// layouts, not just its own.
int UiDataEditor::SendSelectorLayouts(const SelectorLayouts& layouts, const std::wstring& deviceId)
{
    RestApi::DeviceVx616SSpecific::SlotAbonents::key_type slot = 0;
    std::map<std::wstring, RestApi::DeviceVx616SSpecific::SlotAbonents> written;
    for (const auto& [name, slots] : layouts)
    {
        // Creates the layout's entry even when it has no slots, so an empty layout is sent as an
        // empty one rather than left out.
        RestApi::DeviceVx616SSpecific::SlotAbonents& abonents = written[name];
        for (const auto& [number, abonentId] : slots)
        {
            // A slot number is never negative: such a layout is no layout of
            // the panel, and none of it is sent.
            if (number < 0)
            {
                LogNotSent(QStringLiteral("layout \"%1\" of device %2 names slot %3")
                               .arg(QtCommon::ToQString(name), QtCommon::ToQString(deviceId), QString::number(number)));
                return -1;
            }
            // The sign test has to stand before this cast, since an unsigned key type would turn
            // -1 into a large slot number.
            slot = static_cast<RestApi::DeviceVx616SSpecific::SlotAbonents::key_type>(number);
            // Slot numbers are unique within a source layout because they are map keys there.
            abonents.emplace(slot, abonentId);
        }
    }
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = deviceId;
    RestApi::DeviceVx616SSpecific section;
    // An empty set of layouts is not held back: the section then goes out with no layouts in it.
    section.layouts = std::move(written);
    request->specific = std::move(section);
    return GetRestClient().ChangeDevice(request);
}
} // namespace OrvAdmin::Ui
