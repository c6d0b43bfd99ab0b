/*
 * Adds the type-specific settings of desktop, SIP proxy, VX-604, trunk and media-server devices to
 * the plain device object. Each constructor looks for its block in the live entry and marks the
 * object invalid when the entry holds another type. Plain fields follow one path: a setter writes
 * the buffer's block and has `modified` checked, a refresh copies from the entry's block, and a
 * getter reads the buffer or gives a fixed fallback. SIP transports and the screensaver go through
 * helper objects that receive accessors to both blocks. `resetChanges` runs the base reset first,
 * then brings back the fields of the type.
 */
#include "entryobjects/DeviceOtherObjects.h"

#include "entries/DeviceEntry.h"
#include "entryobjects/DeviceScreensaverLink.h"
#include "objects/BlockMember.h"
#include "objects/IUiDataEditor.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/DeviceChangeRequest.h"

#include <QtCore/QVariantMap>

#include <cstdint>

namespace OrvAdmin::Ui
{
namespace UiEnums = OrvanelCommon::Ui;

namespace
{
using detail::RefreshBlockMember;

// The plain buffered setter on a member of the object's block: nothing
// without the block or for an equal value; otherwise store, signal, then
// check `modified`.
template <class Object, class Block, class T, class V>
void SetBlockValue(Object& object, Block* block, T Block::*member, const V& value, void (Object::*changed)())
{
    // The null test has to come first, because `block->*member` is bound as a reference in the
    // call after it. The cast comes before the comparison, so values are compared in the field's
    // own type. Setting a layout of 3 rows to 3 again therefore sends no signal and doesn't reach
    // `checkModified`.
    if (block != nullptr && detail::SetAndNotify(object, block->*member, static_cast<T>(value), changed))
        object.checkModified();
}

// A refresh: the entry's value where it differs, with its signal.
template <class Object, class Block, class T>
void RefreshBlockValue(Object& object, Block* edit, const Block* stored, T Block::*member, void (Object::*changed)())
{
    // `stored` is null once the entry is no longer valid or holds another type. The buffer then
    // keeps its last values and no signal goes out.
    if (stored != nullptr)
        RefreshBlockMember(object, edit, member, stored->*member, changed);
}

// `T` is deduced from both the member and `absent`, so the fallback must have exactly the field's
// type: `0u` compiles for an unsigned field, a plain `0` does not. The value is returned as a
// copy, so it stays good when the block is replaced later.
template <class Block, class T> T ReadBlock(bool valid, const Block* block, T Block::*member, const T& absent)
{
    return valid && block != nullptr ? block->*member : absent;
}

// The number of audio slots a VX-604 board takes.
std::uint32_t BoardSlots(UiEnums::Vx604BoardType type)
{
    // `None` falls under the default, so an empty place counts 4 slots like an ordinary board;
    // `getAudioIoBoardsLayout` takes its base unit from that. A new board type with 8 slots has to
    // be listed here, or the positions after it come out too low.
    switch (type)
    {
    case UiEnums::Vx604BoardType::Dante:
    case UiEnums::Vx604BoardType::Dante_Ex:
    case UiEnums::Vx604BoardType::MIC:
        return 8;
    default:
        return 4;
    }
}
} // namespace

// Desktop client

DeviceDesktopObject::DeviceDesktopObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceObject(editor, entry, parent)
{
    // `StoredSpecific` gives null when the entry's variant holds no desktop block. With the object
    // marked invalid, the getters below answer with their fallbacks.
    if (StoredSpecific<DesktopDeviceData>() == nullptr)
        setValid(false, false);
}

void DeviceDesktopObject::resetChanges()
{
    // Without a valid entry there is nothing to copy back from, and without edits there is nothing
    // to undo, so no signals are sent in either case.
    if (!valid() || !modified())
        return;
    DeviceObject::resetChanges();
    // The flag is cleared before the desktop fields are copied, so handlers of the signals sent by
    // the refreshes below already find the object unmodified.
    setModified(false);
    refreshLayoutColumns();
    refreshLayoutRows();
    refreshAllowChannelWiseSpeakerGain();
    refreshAllowChannelWiseMicGain();
    refreshAllowOffPartner();
    refreshFreeChannelInactivityTimeoutSec();
}

// Lets the base write its part first, then adds the whole desktop section when any field of the
// block differs. Changing only `layoutRows` thus also sends the other five values as they stand in
// the buffer. The result is true when either part wrote something.
bool DeviceDesktopObject::fillChangeRequest(RestApi::DeviceChangeRequest& request)
{
    const bool written = DeviceObject::fillChangeRequest(request);
    const DesktopDeviceData* edit = EditSpecific<DesktopDeviceData>();
    const DesktopDeviceData* stored = StoredSpecific<DesktopDeviceData>();
    // The null tests guard the comparison after them. A desktop section already in the request is
    // kept as it is, since `emplace` would replace it with a fresh one; the base's answer then
    // stands.
    if (edit == nullptr || stored == nullptr || *edit == *stored ||
        std::holds_alternative<RestApi::DeviceDesktopSpecific>(request.specific))
        return written;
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

// The fallback 0 can't be told from a stored timeout of 0, so a caller that needs the difference
// has to check whether the object is valid. The same holds for the other getters of this class.
unsigned int DeviceDesktopObject::freeChannelInactivityTimeoutSec() const
{
    return ReadBlock(valid(), EditSpecific<DesktopDeviceData>(), &DesktopDeviceData::freeChannelInactivityTimeoutSec,
                     0u);
}

void DeviceDesktopObject::resetChannelSpeakerGain()
{
    // This is an immediate operation on the live entry and not an edit: it bypasses the buffer and
    // leaves `modified` alone. `Entry()` dereferences the entry pointer, hence the check before
    // it.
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
    // The setter looks up only the buffer's block, which belongs to this object, so the live entry
    // isn't touched. The entry comes into play later, when changes are compared or sent.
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

// SIP proxy

DeviceSipProxyObject::DeviceSipProxyObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceObject(editor, entry, parent)
{
    // Unlike the VX-604 constructor, this one carries on after marking the object invalid.
    // `m_transports` therefore always exists and the methods below use it without a null test.
    if (StoredSpecific<SipTransportsObject::List>() == nullptr)
        setValid(false, false);
    // The helper gets lookups instead of pointers, because a notification may replace the block
    // under it. The second lookup gives null as soon as the entry is no longer valid.
    m_transports = new SipTransportsObject([this] { return EditSpecific<SipTransportsObject::List>(); },
                                           [this] { return StoredSpecific<SipTransportsObject::List>(); }, this);
    // Connected before the first fill, so a `setModified` signal sent during `resetSipValues`
    // already reaches this object. Passing `this` as the parent ties the helper's lifetime to the
    // device object, which the captured `this` relies on.
    connect(m_transports, &SipTransportsObject::setModified, this, &DeviceSipProxyObject::setModifiedSlot);
    m_transports->resetSipValues();
    Q_EMIT sipTransportInfoChanged();
}

void DeviceSipProxyObject::resetChanges()
{
    if (!valid() || !modified())
        return;
    DeviceObject::resetChanges();
    // The values are rebuilt before the signal goes out, because handlers of it read them back
    // through `sipTransportInfo`.
    m_transports->resetSipValues();
    Q_EMIT sipTransportInfoChanged();
}

QVariantList DeviceSipProxyObject::sipTransportInfo() const
{
    return valid() ? m_transports->sipValues() : QVariantList();
}

void DeviceSipProxyObject::refreshSipTransports()
{
    if (!valid())
        return;
    m_transports->resetSipValues();
    Q_EMIT sipTransportInfoChanged();
}

void DeviceSipProxyObject::setModifiedSlot(bool modified) { setModified(modified); }

// VX-604

DeviceVx604Object::DeviceVx604Object(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceObject(editor, entry, parent)
{
    // The function-local static makes the registration run once per process, with the first object
    // built. It registers the list under the name by which Qt's meta-object system can look it up,
    // and it stands before the early return so that an invalid object registers it too.
    static const int kBoardListType =
        qRegisterMetaType<std::vector<DeviceBoardInfo>>("std::vector<DeviceBoardInfo>");
    (void)kBoardListType;
    // Returning here means the screensaver object is made only for an entry that really has a
    // VX-604 block.
    if (StoredSpecific<Vx604DeviceData>() == nullptr)
    {
        setValid(false, false);
        return;
    }
    // Both blocks are looked up through this object on every access: the
    // entry's only while it lives.
    m_screensaver = MakeDeviceScreensaver(
        this, [this]() -> const ScreensaverData* { return StoredSpecific<Vx604DeviceData>(); },
        [this]() -> ScreensaverData* { return EditSpecific<Vx604DeviceData>(); });
}

void DeviceVx604Object::resetChanges()
{
    if (!valid() || !modified())
        return;
    DeviceObject::resetChanges();
    // The screensaver fields are brought back before `setModified(false)`, so whatever their
    // refresh does to the flag, the clearing comes after it.
    if (m_screensaver != nullptr)
        m_screensaver->refreshAll();
    setModified(false);
    refreshBoardInfo();
    refreshBoardInfoExtended();
}

QString DeviceVx604Object::boardInfo() const
{
    return ReadBlock(valid(), EditSpecific<Vx604DeviceData>(), &Vx604DeviceData::boardInfo, QString());
}

std::vector<DeviceBoardInfo> DeviceVx604Object::boardInfoExtended() const
{
    return ReadBlock(valid(), EditSpecific<Vx604DeviceData>(), &Vx604DeviceData::boardInfoExtended,
                     std::vector<DeviceBoardInfo>());
}

bool DeviceVx604Object::useScreensaver() const
{
    // The screensaver getters hand over both this object and the helper, while the writers further
    // down pass the helper alone. It already holds the accessor to the buffer's block from the
    // constructor.
    return DeviceScreensaverLink::Use(*this, m_screensaver);
}

unsigned int DeviceVx604Object::screensaverOnTimeS() const
{
    return DeviceScreensaverLink::OnTimeS(*this, m_screensaver);
}

QString DeviceVx604Object::screensaverText() const
{
    return DeviceScreensaverLink::Text(*this, m_screensaver);
}

bool DeviceVx604Object::forcedScreensaver() const
{
    return DeviceScreensaverLink::Forced(*this, m_screensaver);
}

void DeviceVx604Object::writeUseScreensaver(bool useScreensaver)
{
    DeviceScreensaverLink::WriteUse(m_screensaver, useScreensaver);
}

void DeviceVx604Object::writeScreensaverOnTimeS(unsigned int onTimeS)
{
    DeviceScreensaverLink::WriteOnTimeS(m_screensaver, onTimeS);
}

void DeviceVx604Object::writeScreensaverText(const QString& text)
{
    DeviceScreensaverLink::WriteText(m_screensaver, text);
}

void DeviceVx604Object::writeForcedScreensaver(bool forced)
{
    DeviceScreensaverLink::WriteForced(m_screensaver, forced);
}

DeviceScreensaverConfigObject* DeviceVx604Object::getScreensaverObject() const { return m_screensaver; }

// Positions run in unsigned arithmetic: a board after a wide one pulls the
// position back by a board place and lands on the wide board's second half.
QVariantList DeviceVx604Object::getAudioIoBoardsLayout() const
{
    // Walks the boards in order and lists each shown one with its first slot, slot count, type and
    // name. `first` is the running slot position, `wide` says that an 8-slot board was just
    // listed, and `previous` is the slot count of the entry before. For Dante, None, MIC the
    // listed boards start at slots 0 and 8.
    QVariantList layout;
    const Vx604DeviceData* block = EditSpecific<Vx604DeviceData>();
    if (!valid() || block == nullptr)
        return layout;
    // One board place is 4 slots, the count for `None`. A board is wide when it has more than
    // that.
    const std::uint32_t base = BoardSlots(UiEnums::Vx604BoardType::None);
    std::uint32_t first = 0;
    bool wide = false;
    std::uint32_t previous = base;
    for (const DeviceBoardInfo& board : block->boardInfoExtended)
    {
        const UiEnums::Vx604BoardType type = board.type;
        const std::uint32_t slotCount = BoardSlots(type);
        const bool empty = type == UiEnums::Vx604BoardType::None;
        // Empty places aren't listed, and neither is the entry right after a listed wide board,
        // whose second half covers that place. Both still move the position on below.
        if (!empty && !wide)
        {
            layout.append(QVariantMap{
                {QStringLiteral("boardFirstSlot"), first},
                {QStringLiteral("boardSlotsNum"), slotCount},
                {QStringLiteral("boardType"), QVariant::fromValue(type)},
                {QStringLiteral("boardName"), OrvanelCommon::Ui::EnumConvert::Vx604BoardTypeToStr(type)},
            });
            if (slotCount > base)
            {
                wide = true;
                // Takes one place off in advance, so that a wide board moves the position by 4 and
                // the entry after it by the other 4. At the first board this wraps: 0 - 4 gives
                // 4294967292, and adding 8 brings it to 4, which unsigned arithmetic guarantees.
                first -= base;
            }
        }
        first += slotCount;
        // The entry before had 8 slots, so this one stands on its second half. After Dante the
        // position is 4, and a `None` here takes it to 8, where the next board starts.
        if (previous > base)
        {
            // With a non-empty 4-slot board after Dante, the position goes from 4 to 8 and back to
            // 4, so the board after that is listed from slot 4.
            if (wide && !empty)
                first -= base;
            wide = false;
        }
        else if (wide && empty)
            wide = false;
        // Kept for skipped entries as well, since the test above depends on the size of the entry
        // before and not on whether it was listed.
        previous = slotCount;
    }
    return layout;
}

void DeviceVx604Object::refreshBoardInfo()
{
    RefreshBlockValue(*this, EditSpecific<Vx604DeviceData>(), StoredSpecific<Vx604DeviceData>(),
                      &Vx604DeviceData::boardInfo, &DeviceVx604Object::boardInfoChanged);
}

// Compares and copies the board list as a whole, so a change to one board signals the entire list
// and the layout has to be asked for again.
void DeviceVx604Object::refreshBoardInfoExtended()
{
    RefreshBlockValue(*this, EditSpecific<Vx604DeviceData>(), StoredSpecific<Vx604DeviceData>(),
                      &Vx604DeviceData::boardInfoExtended, &DeviceVx604Object::boardInfoExtendedChanged);
}

// Trunk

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
    refreshTrunkOperationMode();
    // The role is copied back along with the mode, although `fillChangeRequest` doesn't send it,
    // so the buffer matches the entry in both fields.
    refreshTrunkRole();
}

// The role is the server's: only the operation mode goes out.
bool DeviceTrunkObject::fillChangeRequest(RestApi::DeviceChangeRequest& request)
{
    const bool written = DeviceObject::fillChangeRequest(request);
    const TrunkDeviceData* edit = EditSpecific<TrunkDeviceData>();
    const TrunkDeviceData* stored = StoredSpecific<TrunkDeviceData>();
    // Only the mode is compared, not the whole block as for the desktop: a role that differs
    // between buffer and entry must not cause a request by itself.
    if (edit == nullptr || stored == nullptr || edit->trunkOperationMode == stored->trunkOperationMode ||
        std::holds_alternative<RestApi::DeviceTrunkSpecific>(request.specific))
        return written;
    auto& section = request.specific.emplace<RestApi::DeviceTrunkSpecific>();
    // The table translates the UI enumerator into the value type of the request, so a new mode
    // needs an entry there too.
    section.operationMode = UiEnums::TrunkOperationModeTable().Find(edit->trunkOperationMode);
    return true;
}

UiEnums::TrunkRole DeviceTrunkObject::trunkRole() const
{
    // An invalid object reads as `Master` and, in the getter below, as `Conference`. Both are also
    // ordinary values, so they don't show that the block is absent.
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

// Media server

DeviceMerivoObject::DeviceMerivoObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceObject(editor, entry, parent)
{
    // The same check as in the other types: an entry without a media-server block leaves an
    // invalid object, whose `svcType` reads as `Undefined`.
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
    // Decided by exclusion on the translated type: every service other than `Logging` and
    // `Generator` counts as applicable, and a service type added later will too unless it is named
    // here. The type comes from the buffer through `svcType`, so the answer can change after
    // `refreshSvcType`.
    const OrvanelCommon::MediaServiceType type = UiEnums::MerivoServiceTypeTable().Find(svcType());
    return type != OrvanelCommon::MediaServiceType::Logging && type != OrvanelCommon::MediaServiceType::Generator;
}

void DeviceMerivoObject::refreshSvcType()
{
    RefreshBlockValue(*this, EditSpecific<MerivoDeviceData>(), StoredSpecific<MerivoDeviceData>(),
                      &MerivoDeviceData::svcType, &DeviceMerivoObject::svcTypeChanged);
}
} // namespace OrvAdmin::Ui
