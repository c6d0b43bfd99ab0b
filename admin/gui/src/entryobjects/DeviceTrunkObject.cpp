/*
 * Keeps a trunk's operation mode editable and its role read-only. Reads and edits use the buffer's
 * block, while a refresh brings the entry's stored value into it and signals a difference. A
 * change request is built by comparing the two blocks, so both must exist for a mode to be sent.
 */
#include "entryobjects/DeviceTrunkObject.h"

#include "entries/DeviceEntry.h"
#include "entryobjects/DeviceSpecificBlock.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/DeviceChangeRequest.h"
#include "uirecords/DeviceSpecificData.h"

namespace OrvAdmin::Ui
{
namespace UiEnums = OrvanelCommon::Ui;

using detail::ReadBlock;
using detail::RefreshBlockValue;
using detail::SetBlockValue;

DeviceTrunkObject::DeviceTrunkObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceObject(editor, entry, parent)
{
    if (StoredSpecific<TrunkDeviceData>() == nullptr)
        setValid(false, false);
}

void DeviceTrunkObject::resetChanges()
{
    if (!valid() || !modified())
        return;
    DeviceObject::resetChanges();
    setModified(false);
    // Runs after the base reset and signals only members that still differ from the entry.
    refreshTrunkOperationMode();
    refreshTrunkRole();
}

// The role is the server's: only the operation mode goes out.
bool DeviceTrunkObject::fillChangeRequest(RestApi::DeviceChangeRequest& request)
{
    const bool written = DeviceObject::fillChangeRequest(request);
    const TrunkDeviceData* edit = EditSpecific<TrunkDeviceData>();
    const TrunkDeviceData* stored = StoredSpecific<TrunkDeviceData>();
    // Only the mode is compared, so a differing role alone adds no section. A mode changed from
    // Conference and then set back equals the stored one and is not sent either. A trunk section
    // already in the request is kept, since emplace would replace it; in all these cases the base
    // result is returned.
    if (edit == nullptr || stored == nullptr || edit->trunkOperationMode == stored->trunkOperationMode ||
        std::holds_alternative<RestApi::DeviceTrunkSpecific>(request.specific))
        return written;
    auto& section = request.specific.emplace<RestApi::DeviceTrunkSpecific>();
    section.operationMode = UiEnums::TrunkOperationModeTable().Find(edit->trunkOperationMode);
    return true;
}

UiEnums::TrunkRole DeviceTrunkObject::trunkRole() const
{
    // Master is also the answer without a valid object or block, so it does not prove that a role
    // was received.
    return ReadBlock(valid(), EditSpecific<TrunkDeviceData>(), &TrunkDeviceData::trunkRole, UiEnums::TrunkRole::Master);
}

UiEnums::TrunkOperationMode DeviceTrunkObject::trunkOperationMode() const
{
    return ReadBlock(valid(), EditSpecific<TrunkDeviceData>(), &TrunkDeviceData::trunkOperationMode,
                     UiEnums::TrunkOperationMode::Conference);
}

void DeviceTrunkObject::setTrunkOperationMode(UiEnums::TrunkOperationMode mode)
{
    SetBlockValue(*this, EditSpecific<TrunkDeviceData>(), &TrunkDeviceData::trunkOperationMode, mode,
                  &DeviceTrunkObject::trunkOperationModeChanged);
}

void DeviceTrunkObject::refreshTrunkOperationMode()
{
    RefreshBlockValue(*this, EditSpecific<TrunkDeviceData>(), StoredSpecific<TrunkDeviceData>(),
                      &TrunkDeviceData::trunkOperationMode, &DeviceTrunkObject::trunkOperationModeChanged);
}

void DeviceTrunkObject::refreshTrunkRole()
{
    RefreshBlockValue(*this, EditSpecific<TrunkDeviceData>(), StoredSpecific<TrunkDeviceData>(),
                      &TrunkDeviceData::trunkRole, &DeviceTrunkObject::trunkRoleChanged);
}
} // namespace OrvAdmin::Ui
