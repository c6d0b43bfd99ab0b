/*
 * Keeps the edits of side X in two places: the server values in the buffer of the base class, the
 * four addresses in a full copy of the side X part. editedSideX joins the two. A reset drops the
 * edits of both, while RefreshX keeps the edits of values the server left alone. Either way the
 * full copy also takes over the stored server values, because an address edit compares that copy
 * as a whole with the entry.
 */
#include "entryobjects/TrunkDataSideXObject.h"

#include "entries/TrunkStateEntry.h"
#include "objects/PropertySetter.h"

namespace OrvAdmin::Ui
{
TrunkDataSideXObject::TrunkDataSideXObject(IUiDataEditor& editor, const TrunkStateEntry* entry,
                                           const TrunkSideXData& side, QObject* parent)
    : TrunkDataSideYObject(editor, entry, side, parent), m_sideX(side)
{
}

const TrunkSideXData* TrunkDataSideXObject::StoredSideX() const
{
    const TrunkStateEntry* stored = entry();
    return stored != nullptr ? &stored->data.sideX : nullptr;
}

// The base class finds its stored end through this virtual call, so its setters compare with side
// X here and not with side Y. They see only the server values, so an address has no say in those
// comparisons.
const TrunkSideData* TrunkDataSideXObject::storedSide() const { return StoredSideX(); }

TrunkSideXData TrunkDataSideXObject::editedSideX() const
{
    TrunkSideXData side = m_sideX;
    // Assigning through the base reference replaces only the server part, so the edited addresses
    // copied above stay. A cast without the reference would assign to a temporary, and the server
    // edits would be missing from the result.
    static_cast<TrunkSideData&>(side) = editedSide();
    return side;
}

void TrunkDataSideXObject::resetChanges()
{
    const TrunkSideXData* stored = StoredSideX();
    if (stored == nullptr)
        return;
    using O = TrunkDataSideXObject;
    detail::SetAndNotify(*this, m_sideX.trunkIpAddrA0, stored->trunkIpAddrA0, &O::trunkIpAddrA0Changed);
    detail::SetAndNotify(*this, m_sideX.trunkIpAddrA1, stored->trunkIpAddrA1, &O::trunkIpAddrA1Changed);
    detail::SetAndNotify(*this, m_sideX.trunkIpAddrB0, stored->trunkIpAddrB0, &O::trunkIpAddrB0Changed);
    detail::SetAndNotify(*this, m_sideX.trunkIpAddrB1, stored->trunkIpAddrB1, &O::trunkIpAddrB1Changed);
    // The copy's server values follow the entry too: after the server
    // changed side X, an address edited back must compare equal again.
    static_cast<TrunkSideData&>(m_sideX) = *stored;
    ResetSide(*stored);
}

void TrunkDataSideXObject::RefreshX(const TrunkSideXData& before)
{
    const TrunkSideXData* stored = StoredSideX();
    if (stored == nullptr)
        return;
    using O = TrunkDataSideXObject;
    using X = TrunkSideXData;
    const auto refresh = [&](QString X::*member, void (O::*changed)()) {
        // The test is stored against before, not against the edit. An address the server left
        // alone keeps its edit; one the server changed takes the stored text, even over an edit.
        if (stored->*member != before.*member)
            detail::SetAndNotify(*this, m_sideX.*member, stored->*member, changed);
    };
    refresh(&X::trunkIpAddrA0, &O::trunkIpAddrA0Changed);
    refresh(&X::trunkIpAddrA1, &O::trunkIpAddrA1Changed);
    refresh(&X::trunkIpAddrB0, &O::trunkIpAddrB0Changed);
    refresh(&X::trunkIpAddrB1, &O::trunkIpAddrB1Changed);
    // The copy's server values are the stored ones, which the edited ones
    // are compared with.
    static_cast<TrunkSideData&>(m_sideX) = *stored;
    RefreshSide(before, *stored);
    // Must come last: it compares the joined side, so both the addresses and the server values
    // have to be up to date.
    checkModified();
}

void TrunkDataSideXObject::checkModified()
{
    if (const TrunkSideXData* stored = StoredSideX())
        OrvEditableObject::setModified(*stored != editedSideX());
}

void TrunkDataSideXObject::SetAddress(QString TrunkSideXData::*member, const QString& address,
                                      void (TrunkDataSideXObject::*changed)())
{
    if (!detail::SetAndNotify(*this, m_sideX.*member, address, changed))
        return;
    const TrunkSideXData* stored = StoredSideX();
    // Without a stored side, any changed address counts as a difference.
    const bool differs = stored == nullptr || *stored != m_sideX;
    OrvEditableObject::setModified(differs);
    Q_EMIT setModified(differs);
}

void TrunkDataSideXObject::setTrunkIpAddrA0(const QString& address)
{
    SetAddress(&TrunkSideXData::trunkIpAddrA0, address, &TrunkDataSideXObject::trunkIpAddrA0Changed);
}

void TrunkDataSideXObject::setTrunkIpAddrA1(const QString& address)
{
    SetAddress(&TrunkSideXData::trunkIpAddrA1, address, &TrunkDataSideXObject::trunkIpAddrA1Changed);
}

void TrunkDataSideXObject::setTrunkIpAddrB0(const QString& address)
{
    SetAddress(&TrunkSideXData::trunkIpAddrB0, address, &TrunkDataSideXObject::trunkIpAddrB0Changed);
}

void TrunkDataSideXObject::setTrunkIpAddrB1(const QString& address)
{
    SetAddress(&TrunkSideXData::trunkIpAddrB1, address, &TrunkDataSideXObject::trunkIpAddrB1Changed);
}
} // namespace OrvAdmin::Ui
