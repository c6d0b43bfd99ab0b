// Abonent rows told of their changes.

#include "datamanager/IntercomDataManager.h"

namespace OrvAdmin::Ui
{
void IntercomDataManager::OnAbonentChanged(const AbonentEntry& abonent, const QList<int>& roles, bool)
{
    // A device shown as one row shows its first abonent only.
    if (abonent.device->alwaysOneAbonent && &abonent.device->abonents.front() != &abonent)
        return;
    m_devAboSlotTreeModel.OnAbonentEntryChanged(const_cast<AbonentEntry&>(abonent), roles);
}
} // namespace OrvAdmin::Ui
