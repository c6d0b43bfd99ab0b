/*
 * Gives the view of a VX-604 its board list, its screensaver settings and a computed slot layout.
 * Board data is read from the edit buffer and renewed from the entry by the refresh methods.
 * Screensaver calls are passed on to a separate object that the constructor builds around two
 * lookups, one for the entry's block and one for the buffer's. That object exists only if the
 * entry had a VX-604 block at construction, so the forwarding calls hand over a pointer that may
 * be null.
 */
#include "entryobjects/DeviceVx604Object.h"

#include "entries/DeviceEntry.h"
#include "entryobjects/DeviceScreensaverLink.h"
#include "entryobjects/DeviceSpecificBlock.h"
#include "qtsupport/EnumConvert.h"

#include <QtCore/QVariantMap>

#include <cstdint>

namespace OrvAdmin::Ui
{
namespace UiEnums = OrvanelCommon::Ui;

using detail::ReadBlock;
using detail::RefreshBlockValue;

namespace
{
// The number of audio slots a VX-604 board takes.
std::uint32_t BoardSlots(UiEnums::Vx604BoardType type)
{
    switch (type)
    {
    // These three take eight slots. Every other type, `None` included, takes four, and that four
    // is also the size of one board place in the layout below.
    case UiEnums::Vx604BoardType::Dante:
    case UiEnums::Vx604BoardType::Dante_Ex:
    case UiEnums::Vx604BoardType::MIC:
        return 8;
    default:
        return 4;
    }
}
} // namespace

DeviceVx604Object::DeviceVx604Object(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceObject(editor, entry, parent)
{
    // A static local registers the list type once, on the first construction, however many of
    // these objects follow.
    static const int kBoardListType =
        qRegisterMetaType<std::vector<DeviceBoardInfo>>("std::vector<DeviceBoardInfo>");
    (void)kBoardListType;
    if (StoredSpecific<Vx604DeviceData>() == nullptr)
    {
        // Returning here leaves `m_screensaver` null, which is how getScreensaverObject() comes to
        // return null.
        setValid(false, false);
        return;
    }
    // Both blocks are looked up through this object on every access: the
    // entry's only while it lives.
    m_screensaver = MakeDeviceScreensaver(
        this, [this]() -> const ScreensaverData* { return StoredSpecific<Vx604DeviceData>(); },
        [this]() -> ScreensaverData* { return EditSpecific<Vx604DeviceData>(); }, UnsignedCheck());
}

void DeviceVx604Object::resetChanges()
{
    if (!valid() || !modified())
        return;
    // The base class and the screensaver object restore their parts first; the modified flag is
    // cleared after them and before the board lists are copied.
    DeviceObject::resetChanges();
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
    return DeviceScreensaverLink::Use(*this, m_screensaver);
}

qint64 DeviceVx604Object::screensaverOnTimeS() const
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

void DeviceVx604Object::writeScreensaverOnTimeS(qint64 onTimeS)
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
    QVariantList layout;
    const Vx604DeviceData* block = EditSpecific<Vx604DeviceData>();
    // An object without a block yields an empty list, the same as a block without boards.
    if (!valid() || block == nullptr)
        return layout;
    const std::uint32_t base = BoardSlots(UiEnums::Vx604BoardType::None);
    std::uint32_t first = 0;
    bool wide = false;
    std::uint32_t previous = base;
    for (const DeviceBoardInfo& board : block->boardInfoExtended)
    {
        const UiEnums::Vx604BoardType type = board.type;
        const std::uint32_t slotCount = BoardSlots(type);
        const bool empty = type == UiEnums::Vx604BoardType::None;
        // A board is listed only outside the second half of a wide one, and an empty place is
        // never listed; both still move the position on.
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
                // Takes back one place in advance, because the full width is added below. For a
                // wide board at 0 the position wraps below zero, and adding 8 brings it to 4, the
                // start of its second half. An empty place there adds 4, so the next board is
                // listed with first slot 8.
                wide = true;
                first -= base;
            }
        }
        first += slotCount;
        if (previous > base)
        {
            if (wide && !empty)
                first -= base;
            // The second half has now been passed, so the next board can be listed again.
            wide = false;
        }
        else if (wide && empty)
            wide = false;
        previous = slotCount;
    }
    return layout;
}

void DeviceVx604Object::refreshBoardInfo()
{
    RefreshBlockValue(*this, EditSpecific<Vx604DeviceData>(), StoredSpecific<Vx604DeviceData>(),
                      &Vx604DeviceData::boardInfo, &DeviceVx604Object::boardInfoChanged);
}

void DeviceVx604Object::refreshBoardInfoExtended()
{
    RefreshBlockValue(*this, EditSpecific<Vx604DeviceData>(), StoredSpecific<Vx604DeviceData>(),
                      &Vx604DeviceData::boardInfoExtended, &DeviceVx604Object::boardInfoExtendedChanged);
}
} // namespace OrvAdmin::Ui
