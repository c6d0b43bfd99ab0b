/*
 * Turns the buffered edits and the direct switches of devices and abonents into REST change
 * requests and returns the request id, or -1 when nothing goes out. The Apply methods for buffered
 * edits let the entry's live object write into a record that holds ids only, compare the text of
 * that part with what was sent before, send it, and note the part under the new id. Enable,
 * disable and one-value calls build their request directly and keep no such note. A trunk section
 * without its link is refused locally, under an id below -1 that is reported through the QML
 * bridge.
 */
#include "editor/UiDataEditor.h"

#include "bridge/QmlBridge.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "editor/SentEdits.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "objects/IAbonentEdits.h"
#include "objects/IDeviceEdits.h"
#include "objects/OrvEditableObject.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/Abonent.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_api/OperatorAbonentChangeRequest.h"
#include "rest_client/IRestClient.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;

// The linked device's id wins; the id stored with the abonent serves only when there is no device
// pointer.
std::wstring DeviceIdOf(const AbonentEntry& abonent)
{
    return QtCommon::ToStdWString(abonent.device != nullptr ? abonent.device->data.deviceId : abonent.data.deviceId);
}

// The entry's object when it is a live editable object that can write edits
// of kind `Edits`.
template <class Edits> Edits* EditsOf(const ObjectEntry& entry)
{
    // Casting a null object gives null, so an entry without an object ends here too. The second
    // cast goes sideways to the edits interface and is null when the object's class does not
    // implement it.
    auto* object = dynamic_cast<OrvEditableObject*>(entry.object);
    if (object == nullptr || !object->valid())
        return nullptr;
    return dynamic_cast<Edits*>(object);
}

bool ObjectModified(const ObjectEntry& entry)
{
    // Does not ask valid(); ApplyDevice calls this only after EditsOf has found the object live.
    auto* object = dynamic_cast<OrvEditableObject*>(entry.object);
    return object != nullptr && object->modified();
}

// An abonent object whose edited enabled flag must go out with its device.
bool AbonentEnabledLinked(const AbonentEntry& abonent, const IAbonentEdits& edits)
{
    return abonent.device != nullptr && UiDataEditor::EnabledTravelsWithDevice(*abonent.device) &&
           edits.editedEnabled() != abonent.data.enabled;
}
} // namespace

RestApi::Abonent UiDataEditor::AbonentRecord(const AbonentEntry& abonent)
{
    // Only the two ids are filled here; callers add just the values they change.
    RestApi::Abonent item;
    item.id = QtCommon::ToStdWString(abonent.data.abonentId);
    item.deviceId = DeviceIdOf(abonent);
    return item;
}

void UiDataEditor::LogNotSent(const QString& detail)
{
    if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
        log->Log(QtCommon::ToStdWString(QStringLiteral("Editor: nothing sent: ") + detail), 2);
}

int UiDataEditor::RefuseRequest(const QString& title, const QString& detail)
{
    // Counted down, wrapping before it would reach -1 again.
    m_lastRefusedRequestId = m_lastRefusedRequestId > std::numeric_limits<int>::min() ? m_lastRefusedRequestId - 1 : -2;
    // The first refusal gets -2 and the next -3; after the smallest int the count restarts at -2.
    const int id = m_lastRefusedRequestId;
    if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
        log->Log(QtCommon::ToStdWString(title + QStringLiteral(": ") + detail), 2);
    // The call is queued, so the bridge may be gone when it runs. The lambda therefore holds a
    // QPointer, which turns null with the object, and its own copies of both texts.
    QPointer<QmlBridge> bridge(&GetQmlBridge());
    QMetaObject::invokeMethod(
        bridge.data(),
        [bridge, id, title, detail] {
            if (bridge)
                bridge->EmitRequestFailed(id, title, detail);
        },
        Qt::QueuedConnection);
    return id;
}

int UiDataEditor::RefuseUnlinkedTrunk(const RestApi::Abonent& change)
{
    // Here -1 means "go on", while the public methods use it for "nothing sent"; callers must not
    // mix the two.
    if (!RestApi::TrunkSectionLacksLink(change.specific))
        return -1;
    return RefuseRequest(QStringLiteral("Abonent change not sent"),
                         QStringLiteral("Trunk abonent %1 has no linked abonent; the change needs one.")
                             .arg(QtCommon::ToQString(change.id)));
}

bool UiDataEditor::EnabledTravelsWithDevice(const DeviceEntry& device)
{
    // SetDeviceEnabled and SetAbonentEnabled test alwaysOneAbonent alone, so they also couple the
    // flags of a desktop client or a panel emulator.
    return device.alwaysOneAbonent && device.data.deviceType != UiEnums::DeviceType::Desktop &&
           !device.IsVx6xxDeviceEmulator();
}

// Gathers the device's part and, if asked, the parts of its modified abonents into one request
// with one id. Each part is compared with its earlier sending on its own, so a device part still
// awaiting its notice does not hold back a new abonent edit.
int UiDataEditor::ApplyDevice(const DeviceEntry& device, bool applyAbonents)
{
    IDeviceEdits* deviceEdits = EditsOf<IDeviceEdits>(device);
    // Without a live device object the abonents' edits do not go out this way either.
    if (deviceEdits == nullptr)
        return -1;
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = QtCommon::ToStdWString(device.data.deviceId);
    bool changed = deviceEdits->fillChangeRequest(*request);
    // The device's part as the server was last sent it goes out no more;
    // a panel emulator's block still goes with every request.
    std::string devicePart = changed ? detail::PartText(*request) : std::string();
    const bool deviceSent = detail::PartAwaitsNotice(device, devicePart);
    if (deviceSent)
    {
        if (!device.IsVx6xxDeviceEmulator())
        {
            // The filled request is swapped for one with the id only. If, say, a title is already
            // on its way and an abonent's gain was edited since, the new request names the device
            // and carries just the abonent record.
            request = std::make_shared<RestApi::DeviceChangeRequest>();
            request->id = QtCommon::ToStdWString(device.data.deviceId);
        }
        // From here only an abonent part can make the request worth sending; an emulator's block
        // that stayed in it does not count as a change.
        changed = false;
        devicePart.clear();
    }

    // The abonents whose parts go out, with those parts.
    std::vector<std::pair<const AbonentEntry*, std::string>> abonentParts;
    if (applyAbonents)
    {
        for (const AbonentEntry& abonent : device.abonents)
        {
            IAbonentEdits* edits = EditsOf<IAbonentEdits>(abonent);
            if (edits == nullptr || !ObjectModified(abonent))
                continue;
            RestApi::Abonent record = AbonentRecord(abonent);
            if (!edits->fillChangeRequest(record))
                continue;
            std::string part = detail::PartText(record);
            if (detail::PartAwaitsNotice(abonent, part))
                continue;
            // The abonent's flag is the device's as well here, so both levels of the request must
            // carry it.
            if (AbonentEnabledLinked(abonent, *edits))
                request->enabled = edits->editedEnabled();
            // The record is moved away, which is why its part text was taken beforehand.
            request->abonents.push_back(std::move(record));
            // The pointer refers into device.abonents, so that list must stay as it is until the
            // parts are noted below.
            abonentParts.emplace_back(&abonent, std::move(part));
            changed = true;
        }
    }

    // The device's own enabled flag is its one abonent's too.
    if (!deviceSent && EnabledTravelsWithDevice(device) && deviceEdits->editedEnabled() != device.data.enabled &&
        device.abonents.size() == 1)
    {
        // An abonent that has no record in the request yet gets one with its ids, just to carry
        // the flag.
        if (request->abonents.empty())
            request->abonents.push_back(AbonentRecord(device.abonents.front()));
        // The device has exactly one abonent at this point, so the last record is that abonent's,
        // whether added above or in the loop.
        request->abonents.back().enabled = deviceEdits->editedEnabled();
        changed = true;
    }
    if (!changed)
        return -1;
    int id = -1;
    // One refused abonent stops the whole request, device part included. The loop ends at the
    // first refusal, so a single failure is reported.
    for (const RestApi::Abonent& abonent : request->abonents)
        if (const int refused = RefuseUnlinkedTrunk(abonent); refused != -1)
        {
            id = refused;
            break;
        }
    if (id == -1)
        id = GetRestClient().ChangeDevice(request);
    // The notes need the id and so follow the sending. A refused request is noted under its
    // refusal id in the same way.
    detail::NotePartSent(device, id, std::move(devicePart));
    for (auto& [abonent, part] : abonentParts)
        detail::NotePartSent(*abonent, id, std::move(part));
    return id;
}

int UiDataEditor::EnableDevice(const DeviceEntry& device) { return SetDeviceEnabled(device, true); }

int UiDataEditor::DisableDevice(const DeviceEntry& device) { return SetDeviceEnabled(device, false); }

int UiDataEditor::SetDeviceEnabled(const DeviceEntry& device, bool enabled)
{
    // Compared with the flag the entry holds; an unsaved edit in the object plays no part.
    if (device.data.enabled == enabled)
        return -1;
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = QtCommon::ToStdWString(device.data.deviceId);
    request->enabled = enabled;
    // The single abonent is switched in the same request, so that its flag and the device's do not
    // drift apart.
    if (device.alwaysOneAbonent && device.abonents.size() == 1)
    {
        request->abonents.push_back(AbonentRecord(device.abonents.front()));
        request->abonents.back().enabled = enabled;
    }
    return GetRestClient().ChangeDevice(request);
}

// Takes one of two routes: a changed flag shared with the device goes out as a device change,
// everything else as an abonent change. A second call is needed for the other edits when the first
// one took the flag.
int UiDataEditor::ApplyAbonent(const AbonentEntry& abonent)
{
    IAbonentEdits* edits = EditsOf<IAbonentEdits>(abonent);
    if (edits == nullptr)
        return -1;
    // Only the enabled flag goes out this way; the other edits wait.
    if (AbonentEnabledLinked(abonent, *edits))
    {
        // This record is built only for its text, to recognise a repeated call; the request itself
        // is put together in SendAbonentEnabledThroughDevice.
        RestApi::Abonent enabled = AbonentRecord(abonent);
        enabled.enabled = edits->editedEnabled();
        std::string part = detail::PartText(enabled);
        if (detail::PartAwaitsNotice(abonent, part))
            return -1;
        const int id = SendAbonentEnabledThroughDevice(abonent, edits->editedEnabled());
        detail::NotePartSent(abonent, id, std::move(part));
        return id;
    }
    auto request = std::make_shared<RestApi::Abonent>(AbonentRecord(abonent));
    if (!edits->fillChangeRequest(*request))
        return -1;
    std::string part = detail::PartText(*request);
    if (detail::PartAwaitsNotice(abonent, part))
        return -1;
    // -1 lets the change through to the client; any other value is the refusal's id and is noted
    // and returned like a sent one.
    int id = RefuseUnlinkedTrunk(*request);
    if (id == -1)
        id = GetRestClient().ChangeAbonent(request);
    detail::NotePartSent(abonent, id, std::move(part));
    return id;
}

int UiDataEditor::EnableAbonent(const AbonentEntry& abonent) { return SetAbonentEnabled(abonent, true); }

int UiDataEditor::DisableAbonent(const AbonentEntry& abonent) { return SetAbonentEnabled(abonent, false); }

int UiDataEditor::SetAbonentEnabled(const AbonentEntry& abonent, bool enabled)
{
    if (abonent.data.enabled == enabled)
        return -1;
    // Needs the device pointer; an abonent without one is changed by its own request below.
    if (abonent.device != nullptr && abonent.device->alwaysOneAbonent)
        return SendAbonentEnabledThroughDevice(abonent, enabled);
    auto request = std::make_shared<RestApi::Abonent>(AbonentRecord(abonent));
    request->enabled = enabled;
    return GetRestClient().ChangeAbonent(request);
}

int UiDataEditor::SendAbonentEnabledThroughDevice(const AbonentEntry& abonent, bool enabled)
{
    // Device and abonent get the same flag in one request, whatever the device's held flag is.
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = DeviceIdOf(abonent);
    request->enabled = enabled;
    request->abonents.push_back(AbonentRecord(abonent));
    request->abonents.back().enabled = enabled;
    return GetRestClient().ChangeDevice(request);
}

int UiDataEditor::ApplyAbonentChange(const AbonentEntry& abonent, const AbonentChange& change)
{
    auto request = std::make_shared<RestApi::Abonent>(AbonentRecord(abonent));
    // The callback runs on a record whose ids are already set, and before the trunk check, so a
    // trunk section it adds is checked too.
    change(*request);
    if (const int refused = RefuseUnlinkedTrunk(*request); refused != -1)
        return refused;
    return GetRestClient().ChangeAbonent(request);
}

int UiDataEditor::ApplyOperatorAbonentChange(const AbonentEntry& abonent, const OperatorAbonentChange& change)
{
    auto request = std::make_shared<RestApi::OperatorAbonentChangeRequest>();
    request->Id = QtCommon::ToStdWString(abonent.data.abonentId);
    request->DeviceId = DeviceIdOf(abonent);
    change(*request);
    return GetRestClient().ChangeAbonentOperatorData(request);
}

int UiDataEditor::SetApplyTestMode(const AbonentEntry& abonent, int testMode)
{
    // The mode is set by this call first, whether or not the request that follows succeeds.
    SetAbonentTestMode(abonent.data.abonentId, testMode);
    const auto mode = static_cast<UiEnums::ETestMode>(testMode);
    // The request carries the table's entry for the mode, not the number passed in.
    return ApplyOperatorAbonentChange(abonent, [mode](RestApi::OperatorAbonentChangeRequest& request) {
        request.TestMode = UiEnums::TestModeTable().Find(mode);
    });
}
} // namespace OrvAdmin::Ui
