/*
 * Shows and edits the desktop client's own settings on top of what DeviceObject does for the
 * common ones. Getters and setters hand a member pointer into DesktopDeviceData to shared block
 * helpers, so a property is little more than its field and its change signal. Setters work on the
 * edit copy from EditSpecific, while the refresh methods also take the entry's copy from
 * StoredSpecific. fillChangeRequest compares the two copies and adds the block to the request that
 * the base has begun.
 */
#include "entryobjects/DeviceDesktopObject.h"

#include "entries/DeviceEntry.h"
#include "entryobjects/DeviceSpecificBlock.h"
#include "objects/IUiDataEditor.h"
#include "rest_api/DeviceChangeRequest.h"
#include "uirecords/DeviceSpecificData.h"

namespace OrvAdmin::Ui
{
using detail::ReadBlock;
using detail::RefreshBlockValue;
using detail::SetBlockValue;

DeviceDesktopObject::DeviceDesktopObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceObject(editor, entry, parent)
{
    // The lookup needs the entry that the base constructor has just taken over, so it cannot run
    // earlier. Without the block the object still exists, but the getters pass on their fallback
    // of 0 or false and the two gain resets do nothing.
    if (StoredSpecific<DesktopDeviceData>() == nullptr)
        setValid(false, false);
}

void DeviceDesktopObject::resetChanges()
{
    if (!valid() || !modified())
        return;
    // The base reset restores title, delays, codec and the other common settings but leaves the
    // model-specific block alone, so the six refreshes below are what undoes desktop edits. A new
    // field of DesktopDeviceData needs its refresh here too, or an edit of it outlives the reset.
    DeviceObject::resetChanges();
    setModified(false);
    refreshLayoutColumns();
    refreshLayoutRows();
    refreshAllowChannelWiseSpeakerGain();
    refreshAllowChannelWiseMicGain();
    refreshAllowOffPartner();
    refreshFreeChannelInactivityTimeoutSec();
}

bool DeviceDesktopObject::fillChangeRequest(RestApi::DeviceChangeRequest& request)
{
    // The base runs first because it may put a model-specific section into the request itself,
    // which the test below has to see.
    const bool written = DeviceObject::fillChangeRequest(request);
    const DesktopDeviceData* edit = EditSpecific<DesktopDeviceData>();
    const DesktopDeviceData* stored = StoredSpecific<DesktopDeviceData>();
    // In all these cases the base's answer stands, so an edited title still counts as written when
    // the desktop block is unchanged. A desktop section already in the request is kept rather than
    // replaced.
    if (edit == nullptr || stored == nullptr || *edit == *stored ||
        std::holds_alternative<RestApi::DeviceDesktopSpecific>(request.specific))
        return written;
    // All six fields go out even if one was edited: changing layoutRows from 2 to 3 also sends the
    // current columns, permissions and timeout.
    auto& section = request.specific.emplace<RestApi::DeviceDesktopSpecific>();
    section.layoutRows = edit->layoutRows;
    section.layoutColumns = edit->layoutColumns;
    section.allowChannelWiseSpeakerGain = edit->allowChannelWiseSpeakerGain;
    section.allowChannelWiseMicGain = edit->allowChannelWiseMicGain;
    section.allowOffPartner = edit->allowOffPartner;
    section.freeChannelInactivityTimeoutSec = edit->freeChannelInactivityTimeoutSec;
    return true;
}

unsigned int DeviceDesktopObject::layoutColumns() const
{
    return ReadBlock(valid(), EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::layoutColumns, 0u);
}

unsigned int DeviceDesktopObject::layoutRows() const
{
    return ReadBlock(valid(), EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::layoutRows, 0u);
}

bool DeviceDesktopObject::allowChannelWiseSpeakerGain() const
{
    return ReadBlock(valid(), EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::allowChannelWiseSpeakerGain,
                     false);
}

bool DeviceDesktopObject::allowChannelWiseMicGain() const
{
    return ReadBlock(valid(), EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::allowChannelWiseMicGain, false);
}

bool DeviceDesktopObject::allowOffPartner() const
{
    return ReadBlock(valid(), EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::allowOffPartner, false);
}

unsigned int DeviceDesktopObject::freeChannelInactivityTimeoutSec() const
{
    return ReadBlock(valid(), EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::freeChannelInactivityTimeoutSec,
                     0u);
}

void DeviceDesktopObject::resetChannelSpeakerGain()
{
    // This goes to the editor at once and does not pass through the edit buffer, so resetChanges
    // cannot take it back.
    if (valid())
        editor().ResetChannelSpeakerGain(Entry());
}

void DeviceDesktopObject::resetChannelMicGain()
{
    if (valid())
        editor().ResetChannelMicGain(Entry());
}

void DeviceDesktopObject::setLayoutColumns(unsigned int count)
{
    // Field and signal are given as a pair and must belong together: with another property's
    // signal here, QML would go on showing the old column count.
    SetBlockValue(*this, EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::layoutColumns, count,
                  &DeviceDesktopObject::layoutColumnsChanged);
}

void DeviceDesktopObject::setLayoutRows(unsigned int count)
{
    SetBlockValue(*this, EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::layoutRows, count,
                  &DeviceDesktopObject::layoutRowsChanged);
}

void DeviceDesktopObject::setAllowChannelWiseSpeakerGain(bool allow)
{
    SetBlockValue(*this, EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::allowChannelWiseSpeakerGain, allow,
                  &DeviceDesktopObject::allowChannelWiseSpeakerGainChanged);
}

void DeviceDesktopObject::setAllowChannelWiseMicGain(bool allow)
{
    SetBlockValue(*this, EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::allowChannelWiseMicGain, allow,
                  &DeviceDesktopObject::allowChannelWiseMicGainChanged);
}

void DeviceDesktopObject::setAllowOffPartner(bool allow)
{
    SetBlockValue(*this, EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::allowOffPartner, allow,
                  &DeviceDesktopObject::allowOffPartnerChanged);
}

void DeviceDesktopObject::setFreeChannelInactivityTimeoutSec(unsigned int count)
{
    SetBlockValue(*this, EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::freeChannelInactivityTimeoutSec,
                  count, &DeviceDesktopObject::freeChannelInactivityTimeoutSecChanged);
}

void DeviceDesktopObject::refreshLayoutColumns()
{
    RefreshBlockValue(*this, EditSpecific<DesktopDeviceData>(), StoredSpecific<DesktopDeviceData>(),
                      &DesktopDeviceData::layoutColumns, &DeviceDesktopObject::layoutColumnsChanged);
}

void DeviceDesktopObject::refreshLayoutRows()
{
    RefreshBlockValue(*this, EditSpecific<DesktopDeviceData>(), StoredSpecific<DesktopDeviceData>(),
                      &DesktopDeviceData::layoutRows, &DeviceDesktopObject::layoutRowsChanged);
}

void DeviceDesktopObject::refreshAllowChannelWiseSpeakerGain()
{
    RefreshBlockValue(*this, EditSpecific<DesktopDeviceData>(), StoredSpecific<DesktopDeviceData>(),
                      &DesktopDeviceData::allowChannelWiseSpeakerGain,
                      &DeviceDesktopObject::allowChannelWiseSpeakerGainChanged);
}

void DeviceDesktopObject::refreshAllowChannelWiseMicGain()
{
    RefreshBlockValue(*this, EditSpecific<DesktopDeviceData>(), StoredSpecific<DesktopDeviceData>(),
                      &DesktopDeviceData::allowChannelWiseMicGain,
                      &DeviceDesktopObject::allowChannelWiseMicGainChanged);
}

void DeviceDesktopObject::refreshAllowOffPartner()
{
    RefreshBlockValue(*this, EditSpecific<DesktopDeviceData>(), StoredSpecific<DesktopDeviceData>(),
                      &DesktopDeviceData::allowOffPartner, &DeviceDesktopObject::allowOffPartnerChanged);
}

void DeviceDesktopObject::refreshFreeChannelInactivityTimeoutSec()
{
    RefreshBlockValue(*this, EditSpecific<DesktopDeviceData>(), StoredSpecific<DesktopDeviceData>(),
                      &DesktopDeviceData::freeChannelInactivityTimeoutSec,
                      &DeviceDesktopObject::freeChannelInactivityTimeoutSecChanged);
}
} // namespace OrvAdmin::Ui
