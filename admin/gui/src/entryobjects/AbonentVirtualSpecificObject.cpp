#include "entryobjects/AbonentVirtualSpecificObject.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entryobjects/AbonentSpecificBlock.h"

#include <QtCore/QVariantMap>

namespace OrvAdmin::Ui
{
namespace
{
using Self = AbonentVirtualSpecificObject;
} // namespace

AbonentVirtualSpecificObject::AbonentVirtualSpecificObject(IUiDataEditor& editor, AbonentEntry& entry)
    : AbonentObject(editor, entry), m_otherAboIdForMapping(MappingCandidates())
{
}

QString AbonentVirtualSpecificObject::mappedAboId() const
{
    return detail::AbonentBlockOrEmpty<kAbonentMappedAbonentId>(&buffer());
}

void AbonentVirtualSpecificObject::setMappedAboId(const QString& aboId)
{
    QString* mapped = detail::FindAbonentBlock<kAbonentMappedAbonentId>(buffer());
    if (mapped != nullptr && detail::SetAndNotify(*this, *mapped, aboId, &Self::mappedAboIdChanged))
        checkModified();
}

void AbonentVirtualSpecificObject::deleteMappedAboId()
{
    setMappedAboId(QString());
}

bool AbonentVirtualSpecificObject::forcedUnsavedChangesDialog() const
{
    if (!valid())
        return false;
    const QString* stored = std::get_if<kAbonentMappedAbonentId>(&entryData().specific);
    return stored != nullptr && *stored != mappedAboId();
}

QVariantList AbonentVirtualSpecificObject::MappingCandidates() const
{
    QVariantList candidates;
    const DeviceEntry* device = valid() ? entry().device : nullptr;
    if (device == nullptr)
        return candidates;
    const QString ownId = getId();
    for (const AbonentEntry& abonent : device->abonents)
    {
        const QString* mapped = std::get_if<kAbonentMappedAbonentId>(&abonent.data.specific);
        if (mapped == nullptr || !(mapped->isEmpty() || *mapped == ownId))
            continue;
        const QString& id = abonent.data.abonentId;
        candidates.append(
            QVariantMap{{QStringLiteral("string"), abonent.data.title.isEmpty() ? id : abonent.data.title},
                        {QStringLiteral("abo_id"), id}});
    }
    return candidates;
}

void AbonentVirtualSpecificObject::resetChanges()
{
    if (ResetSettings())
        refreshMappedAboId();
}

void AbonentVirtualSpecificObject::refreshMappedAboId()
{
    if (!valid())
        return;
    if (QString* mapped = detail::FindAbonentBlock<kAbonentMappedAbonentId>(buffer()))
        detail::SetAndNotify(*this, *mapped, detail::AbonentBlockOrEmpty<kAbonentMappedAbonentId>(&entryData()),
                             &Self::mappedAboIdChanged);
}

void AbonentVirtualSpecificObject::refreshOtherAboIdForMapping()
{
    if (!valid())
        return;
    m_otherAboIdForMapping = MappingCandidates();
    Q_EMIT otherAboIdForMappingChanged();
}
} // namespace OrvAdmin::Ui
