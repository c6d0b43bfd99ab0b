/*
 * Presents the DECT part of an abonent on top of the common AbonentObject, working on one block
 * inside the settings' type-specific data. EditView reads that block from the buffer and Stored
 * reads it from the entry. The setter edits the buffer's block, while resets and refreshes copy
 * values from Stored back into it through Restore.
 */
#include "entryobjects/AbonentDectSpecificObject.h"

#include "entryobjects/AbonentSpecificBlock.h"

namespace OrvAdmin::Ui
{
namespace
{
using Self = AbonentDectSpecificObject;
using Block = AbonentDectSpecificData;
} // namespace

AbonentDectSpecificObject::AbonentDectSpecificObject(IUiDataEditor& editor, AbonentEntry& entry)
    : AbonentObject(editor, entry)
{
}

Block* AbonentDectSpecificObject::EditBlock()
{
    return detail::FindAbonentBlock<kAbonentDectSpecific>(buffer());
}

const Block& AbonentDectSpecificObject::EditView() const
{
    return detail::AbonentBlockOrEmpty<kAbonentDectSpecific>(&buffer());
}

// Checks valid() before touching entryData(), which dereferences the entry; without a valid entry
// the callers get an empty block.
const Block& AbonentDectSpecificObject::Stored() const
{
    return detail::AbonentBlockOrEmpty<kAbonentDectSpecific>(valid() ? &entryData() : nullptr);
}

QString AbonentDectSpecificObject::dectUnitId() const
{
    return EditView().dectUnitId;
}
QString AbonentDectSpecificObject::connectedDeviceChannelId() const
{
    return EditView().connectedDeviceChannelId;
}
OrvanelCommon::Ui::DectAbonentType AbonentDectSpecificObject::dectAbonentType() const
{
    return EditView().dectAbonentType;
}
OrvanelCommon::Ui::DectCtrlType AbonentDectSpecificObject::dectUnitType() const
{
    return EditView().dectUnitType;
}
QString AbonentDectSpecificObject::connectedDeviceId() const
{
    return EditView().connectedDeviceId;
}
OrvanelCommon::Ui::DeviceConnectionState AbonentDectSpecificObject::connectionState() const
{
    // Unlike its neighbours this reads the entry and not the buffer, since the link state is
    // reported and never edited.
    return Stored().connectionState;
}
bool AbonentDectSpecificObject::isolatedChannelModeEnabled() const
{
    return EditView().isolatedChannelModeEnabled;
}

void AbonentDectSpecificObject::setIsolatedChannelModeEnabled(bool enabled)
{
    detail::SetAbonentBlockMember(*this, EditBlock(), &Block::isolatedChannelModeEnabled, enabled,
                                  &Self::isolatedChannelModeEnabledChanged);
}

bool AbonentDectSpecificObject::canBeRemoved() const
{
    // The type comes from the buffer's block, so the answer does not need a valid entry.
    return dectAbonentType() != OrvanelCommon::Ui::DectAbonentType::Router;
}

template <class T> void AbonentDectSpecificObject::Restore(T Block::*member, void (Self::*changed)())
{
    detail::RestoreAbonentBlockMember(*this, EditBlock(), member, Stored(), changed);
}

void AbonentDectSpecificObject::resetChanges()
{
    // The common reset decides whether there is anything to restore from; when it refuses, the
    // block stays as it is. The two type values are not restored below, being constant properties
    // without a setter.
    if (!ResetSettings())
        return;
    Restore(&Block::dectUnitId, &Self::dectUnitIdChanged);
    Restore(&Block::connectedDeviceChannelId, &Self::connectedDeviceChannelIdChanged);
    Restore(&Block::connectedDeviceId, &Self::connectedDeviceIdChanged);
    Restore(&Block::connectionState, &Self::connectionStateChanged);
    Restore(&Block::isolatedChannelModeEnabled, &Self::isolatedChannelModeEnabledChanged);
}

void AbonentDectSpecificObject::refreshDectUnitId()
{
    // Without this check an object that is not valid would overwrite its buffer with the empty
    // block that Stored returns. The refreshes below have it for the same reason.
    if (valid())
        Restore(&Block::dectUnitId, &Self::dectUnitIdChanged);
}
void AbonentDectSpecificObject::refreshConnectedDeviceChannelId()
{
    if (valid())
        Restore(&Block::connectedDeviceChannelId, &Self::connectedDeviceChannelIdChanged);
}
void AbonentDectSpecificObject::refreshConnectedDeviceId()
{
    if (valid())
        Restore(&Block::connectedDeviceId, &Self::connectedDeviceIdChanged);
}
void AbonentDectSpecificObject::refreshConnectionState()
{
    if (valid())
        Restore(&Block::connectionState, &Self::connectionStateChanged);
}
void AbonentDectSpecificObject::refreshIsolatedChannelModeEnabled()
{
    if (valid())
        Restore(&Block::isolatedChannelModeEnabled, &Self::isolatedChannelModeEnabledChanged);
}
} // namespace OrvAdmin::Ui
