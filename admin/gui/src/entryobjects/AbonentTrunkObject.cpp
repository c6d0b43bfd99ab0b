#include "entryobjects/AbonentTrunkObject.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entryobjects/AbonentSpecificBlock.h"

#include <variant>

namespace OrvAdmin::Ui
{
AbonentTrunkObject::AbonentTrunkObject(IUiDataEditor& editor, AbonentEntry& entry) : AbonentObject(editor, entry) {}

QString AbonentTrunkObject::linkedAbonentId() const
{
    return detail::AbonentBlockOrEmpty<kAbonentLinkedAbonentId>(valid() ? &entryData() : nullptr);
}

OrvanelCommon::Ui::TrunkRole AbonentTrunkObject::trunkRole() const
{
    const DeviceEntry* device = valid() ? entry().device : nullptr;
    const auto* trunk = device != nullptr ? std::get_if<TrunkDeviceData>(&device->data.specific) : nullptr;
    return trunk != nullptr ? trunk->trunkRole : OrvanelCommon::Ui::TrunkRole::Unknown;
}

void AbonentTrunkObject::RestoreLinkedAbonentId()
{
    if (QString* id = detail::FindAbonentBlock<kAbonentLinkedAbonentId>(buffer()))
        detail::SetAndNotify(*this, *id, linkedAbonentId(), &AbonentTrunkObject::linkedAbonentIdChanged);
}

void AbonentTrunkObject::resetChanges()
{
    if (ResetSettings())
        RestoreLinkedAbonentId();
}

void AbonentTrunkObject::refreshLinkedAbonentId()
{
    if (valid())
        RestoreLinkedAbonentId();
}
} // namespace OrvAdmin::Ui
