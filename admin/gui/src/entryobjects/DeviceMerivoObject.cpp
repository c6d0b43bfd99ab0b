/*
 * Shows the service of a media server device, read from that device's own settings block. There is
 * no setter, so the value is brought up to date through refreshSvcType, which resetChanges also
 * calls after the base reset.
 */
#include "entryobjects/DeviceMerivoObject.h"

#include "entries/DeviceEntry.h"
#include "entryobjects/DeviceSpecificBlock.h"
#include "qtsupport/UiEnumTables.h"
#include "uirecords/DeviceSpecificData.h"

namespace OrvAdmin::Ui
{
namespace UiEnums = OrvanelCommon::Ui;

using detail::ReadBlock;
using detail::RefreshBlockValue;

DeviceMerivoObject::DeviceMerivoObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceObject(editor, entry, parent)
{
    if (StoredSpecific<MerivoDeviceData>() == nullptr)
        setValid(false, false);
}

void DeviceMerivoObject::resetChanges()
{
    if (!valid() || !modified())
        return;
    DeviceObject::resetChanges();
    setModified(false);
    refreshSvcType();
}

UiEnums::MerivoServiceType DeviceMerivoObject::svcType() const
{
    return ReadBlock(valid(), EditSpecific<MerivoDeviceData>(), &MerivoDeviceData::svcType,
                     UiEnums::MerivoServiceType::Undefined);
}

bool DeviceMerivoObject::isRtpSynchronizationApplicable() const
{
    // The shown value is first turned into the common service type. Two types are excluded instead
    // of the allowed ones being listed, so a type added later counts as applicable until it is
    // named here.
    const OrvanelCommon::MediaServiceType type = UiEnums::MerivoServiceTypeTable().Find(svcType());
    return type != OrvanelCommon::MediaServiceType::Logging && type != OrvanelCommon::MediaServiceType::Generator;
}

void DeviceMerivoObject::refreshSvcType()
{
    RefreshBlockValue(*this, EditSpecific<MerivoDeviceData>(), StoredSpecific<MerivoDeviceData>(),
                      &MerivoDeviceData::svcType, &DeviceMerivoObject::svcTypeChanged);
}
} // namespace OrvAdmin::Ui
