/*
 * Finds the screensaver block within a device's variant data and exposes its four values as
 * properties. Reads come from the edit block or, without one, from a default-constructed block.
 * Setters change the edit block and ask the owner to check `modified`; refreshes copy from the
 * stored block and only signal the property. Both blocks are looked up on each call, and a missing
 * one turns the write into a no-op.
 */
#include "objects/DeviceScreensaverConfigObject.h"

#include "objects/BlockMember.h"

#include <type_traits>
#include <utility>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
using Self = DeviceScreensaverConfigObject;
using detail::RefreshBlockMember;
using detail::SetBlockMember;
using detail::SetUnsignedBlockMember;

// One body serves const and mutable data: `Result` takes its constness from `Specific`. It is
// spelled out because `std::visit` needs the same return type for every alternative, and a bare
// `nullptr` would deduce a different one.
template <class Specific> auto* ScreensaverOf(Specific& specific)
{
    using Result = std::conditional_t<std::is_const_v<Specific>, const ScreensaverData*, ScreensaverData*>;
    return std::visit(
        [](auto& block) -> Result {
            // The test is made at compile time, so `&block` is never converted for an alternative
            // unrelated to `ScreensaverData`. A new alternative derived from it is found without a
            // change here.
            if constexpr (std::is_base_of_v<ScreensaverData, std::remove_cvref_t<decltype(block)>>)
                return &block;
            else
                return nullptr;
        },
        specific);
}
} // namespace

DeviceScreensaverConfigObject::DeviceScreensaverConfigObject(StoredSource stored, EditSource edit,
                                                             UnsignedValuesCheck refused, QObject* parent)
    : QObject(parent), m_stored(std::move(stored)), m_edit(std::move(edit)), m_refused(std::move(refused))
{
}

ScreensaverData* DeviceScreensaverConfigObject::BlockOf(DeviceSpecificData& specific)
{
    return ScreensaverOf(specific);
}

const ScreensaverData* DeviceScreensaverConfigObject::BlockOf(const DeviceSpecificData& specific)
{
    return ScreensaverOf(specific);
}

const ScreensaverData& DeviceScreensaverConfigObject::Shown() const
{
    // Static, because the function returns a reference that has to outlive the call.
    static const ScreensaverData kFactory;
    const ScreensaverData* block = Edit();
    return block != nullptr ? *block : kFactory;
}

bool DeviceScreensaverConfigObject::useScreensaver() const { return Shown().useScreensaver; }
qint64 DeviceScreensaverConfigObject::screensaverOnTimeS() const { return Shown().screensaverOnTimeS; }
QString DeviceScreensaverConfigObject::screensaverText() const { return Shown().screensaverText; }
bool DeviceScreensaverConfigObject::forcedScreensaver() const { return Shown().forcedScreensaver; }

void DeviceScreensaverConfigObject::setUseScreensaver(bool useScreensaver)
{
    SetBlockMember(*this, Edit(), &ScreensaverData::useScreensaver, useScreensaver, &Self::useScreensaverChanged);
}
void DeviceScreensaverConfigObject::setScreensaverOnTimeS(qint64 screensaverOnTimeS)
{
    // Passed on as qint64 so that a negative time reaches the check unconverted; an empty
    // `m_refused` blocks the write.
    SetUnsignedBlockMember(*this, m_refused, Edit(), &ScreensaverData::screensaverOnTimeS, "screensaverOnTimeS",
                           screensaverOnTimeS, &Self::screensaverOnTimeSChanged);
}
void DeviceScreensaverConfigObject::setScreensaverText(const QString& screensaverText)
{
    SetBlockMember(*this, Edit(), &ScreensaverData::screensaverText, screensaverText, &Self::screensaverTextChanged);
}
void DeviceScreensaverConfigObject::setForcedScreensaver(bool forcedScreensaver)
{
    SetBlockMember(*this, Edit(), &ScreensaverData::forcedScreensaver, forcedScreensaver,
                   &Self::forcedScreensaverChanged);
}

template <class T> void Self::Refresh(T ScreensaverData::*member, void (Self::*changed)())
{
    // Without a stored block the edit block keeps its values, edits included; no defaults are
    // copied over them.
    const ScreensaverData* stored = Stored();
    if (stored != nullptr)
        RefreshBlockMember(*this, Edit(), member, stored->*member, changed);
}

void DeviceScreensaverConfigObject::refreshAll()
{
    // Each step looks up both blocks afresh, so a handler of one step's signal that replaces the
    // buffer leaves no stale pointer for the next. The owner has to check `modified` afterwards,
    // as no step asks for it.
    refreshUseScreensaver();
    refreshScreensaverOnTimeS();
    refreshScreensaverText();
    refreshForcedScreensaver();
}
void DeviceScreensaverConfigObject::refreshUseScreensaver()
{
    Refresh(&ScreensaverData::useScreensaver, &Self::useScreensaverChanged);
}
void DeviceScreensaverConfigObject::refreshScreensaverOnTimeS()
{
    Refresh(&ScreensaverData::screensaverOnTimeS, &Self::screensaverOnTimeSChanged);
}
void DeviceScreensaverConfigObject::refreshScreensaverText()
{
    Refresh(&ScreensaverData::screensaverText, &Self::screensaverTextChanged);
}
void DeviceScreensaverConfigObject::refreshForcedScreensaver()
{
    Refresh(&ScreensaverData::forcedScreensaver, &Self::forcedScreensaverChanged);
}
} // namespace OrvAdmin::Ui
