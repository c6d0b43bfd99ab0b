/*
 * Implements the settings common to the VX-6xx panels, and the stream mode and amplifier of the
 * VX-601 on top of them. Getters read the panel block of the edit buffer, setters change it, and
 * refreshes copy single fields from the live entry's block into it. The blocks are fetched anew in
 * each call, and setters and refreshes do nothing when one they need is missing. Screensaver
 * settings are passed on to a separate object, which the constructor gives two functions for
 * finding the same blocks. A reset runs the base class's reset first and then the refreshes.
 */
#include "entryobjects/DeviceVx6xxObject.h"

#include "entries/DeviceEntry.h"
#include "entryobjects/DeviceScreensaverLink.h"

namespace OrvAdmin::Ui
{
namespace UiEnums = OrvanelCommon::Ui;

DeviceVx6xxObject::DeviceVx6xxObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceObject(editor, entry, parent)
{
    // An entry without a panel block gets no screensaver object, which is why resetChanges() tests
    // the pointer before using it.
    if (StoredPanel() == nullptr)
        return;
    // Both blocks are looked up through this object on every access: the
    // entry's only while it lives.
    m_screensaver = MakeDeviceScreensaver(
        this, [this]() -> const ScreensaverData* { return StoredPanel(); },
        [this]() -> ScreensaverData* { return EditPanel(); }, UnsignedCheck());
}

DeviceVx6xxObject::~DeviceVx6xxObject() = default;

// T is deduced from the field and from the value, and both must agree. That is why the setters
// cast their unsigned int to std::uint32_t before the call.
template <class T>
void DeviceVx6xxObject::SetPanel(T Vx6xxPanelData::*member, const T& value, void (DeviceVx6xxObject::*changed)())
{
    if (Vx6xxPanelData* panel = EditPanel())
        SetEdited<DeviceVx6xxObject>(panel->*member, value, changed);
}

template <class T> void DeviceVx6xxObject::RefreshPanel(T Vx6xxPanelData::*member, void (DeviceVx6xxObject::*changed)())
{
    const Vx6xxPanelData* stored = StoredPanel();
    Vx6xxPanelData* edit = EditPanel();
    // The two blocks come from different places, buffer and entry, so one can be missing while the
    // other exists; copying needs both.
    if (stored != nullptr && edit != nullptr)
        CopyFromEntry<DeviceVx6xxObject>(edit->*member, stored->*member, changed);
}

// The views show whole seconds: the entry's value is cut before it is
// compared, so a stored 2500 ms settles as 2000 ms.
void DeviceVx6xxObject::RefreshDelay(std::uint32_t Vx6xxPanelData::*member, void (DeviceVx6xxObject::*changed)())
{
    const Vx6xxPanelData* stored = StoredPanel();
    Vx6xxPanelData* edit = EditPanel();
    // Without the cut, a buffer holding 2000 after the user chose 2 s would differ from a stored
    // 2500 although both show as 2. With it, both sides are 2000 and count as equal.
    if (stored != nullptr && edit != nullptr)
        CopyFromEntry<DeviceVx6xxObject>(edit->*member, WholeSecondsMs(stored->*member), changed);
}

void DeviceVx6xxObject::resetChanges()
{
    // With nothing pending the function ends here, so the refreshes below don't run.
    if (!valid() || !modified())
        return;
    DeviceObject::resetChanges();
    if (m_screensaver != nullptr)
        m_screensaver->refreshAll();
    refreshCurrentPage();
    refreshMicAutoMute();
    refreshMicAutoMuteOnTimeMin();
    refreshTimeToSwitchToHoldModeMs();
    refreshIncomingConnectionIndication();
    refreshVoxIndicationDelayS();
    refreshDialogIndicationDelayS();
    refreshPagesInfo();
    refreshDeviceClass();
}

unsigned int DeviceVx6xxObject::currentPage() const
{
    const Vx6xxPanelData* panel = EditPanel();
    // The fallback 0 also covers an object that is no longer valid but whose buffer still holds a
    // block.
    return valid() && panel != nullptr ? panel->currentPage : 0;
}

bool DeviceVx6xxObject::micAutoMute() const
{
    const Vx6xxPanelData* panel = EditPanel();
    return valid() && panel != nullptr && panel->micAutoMute;
}

unsigned int DeviceVx6xxObject::micAutoMuteOnTimeMin() const
{
    const Vx6xxPanelData* panel = EditPanel();
    return valid() && panel != nullptr ? panel->micAutoMuteOnTimeMin : 0;
}

unsigned int DeviceVx6xxObject::timeToSwitchToHoldModeMs() const
{
    const Vx6xxPanelData* panel = EditPanel();
    return valid() && panel != nullptr ? panel->timeToSwitchToHoldModeMs : 0;
}

UiEnums::EIncomingConnectionIndication DeviceVx6xxObject::incomingConnectionIndication() const
{
    const Vx6xxPanelData* panel = EditPanel();
    // The view needs some enumerator even without a block, so FlashingScreen stands in; it can't
    // be told apart from a stored FlashingScreen.
    return valid() && panel != nullptr ? panel->incomingConnectionIndication
                                       : UiEnums::EIncomingConnectionIndication::FlashingScreen;
}

unsigned int DeviceVx6xxObject::voxIndicationDelayS() const
{
    const Vx6xxPanelData* panel = EditPanel();
    // Integer division drops the rest: 2999 ms shows as 2 s. This matches the cut made in
    // RefreshDelay().
    return valid() && panel != nullptr ? panel->voxIndicationDelayMs / 1000 : 0;
}

unsigned int DeviceVx6xxObject::dialogIndicationDelayS() const
{
    const Vx6xxPanelData* panel = EditPanel();
    return valid() && panel != nullptr ? panel->dialogIndicationDelayMs / 1000 : 0;
}

UiEnums::Vx6xxDeviceClass DeviceVx6xxObject::deviceClass() const
{
    const Vx6xxPanelData* panel = EditPanel();
    return valid() && panel != nullptr ? panel->deviceClass : UiEnums::Vx6xxDeviceClass::Hardware;
}

bool DeviceVx6xxObject::useScreensaver() const
{
    return DeviceScreensaverLink::Use(*this, m_screensaver);
}

qint64 DeviceVx6xxObject::screensaverOnTimeS() const
{
    return DeviceScreensaverLink::OnTimeS(*this, m_screensaver);
}

QString DeviceVx6xxObject::screensaverText() const
{
    return DeviceScreensaverLink::Text(*this, m_screensaver);
}

bool DeviceVx6xxObject::forcedScreensaver() const
{
    return DeviceScreensaverLink::Forced(*this, m_screensaver);
}

void DeviceVx6xxObject::writeUseScreensaver(bool useScreensaver)
{
    DeviceScreensaverLink::WriteUse(m_screensaver, useScreensaver);
}

void DeviceVx6xxObject::writeScreensaverOnTimeS(qint64 onTimeS)
{
    DeviceScreensaverLink::WriteOnTimeS(m_screensaver, onTimeS);
}

void DeviceVx6xxObject::writeScreensaverText(const QString& text)
{
    DeviceScreensaverLink::WriteText(m_screensaver, text);
}

void DeviceVx6xxObject::writeForcedScreensaver(bool forced)
{
    DeviceScreensaverLink::WriteForced(m_screensaver, forced);
}

// Null when the constructor found no panel block, so callers have to test the result.
DeviceScreensaverConfigObject* DeviceVx6xxObject::getScreensaverObject() const { return m_screensaver; }

void DeviceVx6xxObject::setCurrentPage(unsigned int currentPage)
{
    SetPanel(&Vx6xxPanelData::currentPage, static_cast<std::uint32_t>(currentPage),
             &DeviceVx6xxObject::currentPageChanged);
}

void DeviceVx6xxObject::setMicAutoMute(bool autoMute)
{
    SetPanel(&Vx6xxPanelData::micAutoMute, autoMute, &DeviceVx6xxObject::micAutoMuteChanged);
}

void DeviceVx6xxObject::setMicAutoMuteOnTimeMin(unsigned int timeMin)
{
    SetPanel(&Vx6xxPanelData::micAutoMuteOnTimeMin, static_cast<std::uint32_t>(timeMin),
             &DeviceVx6xxObject::micAutoMuteOnTimeMinChanged);
}

void DeviceVx6xxObject::setTimeToSwitchToHoldModeMs(unsigned int timeMs)
{
    SetPanel(&Vx6xxPanelData::timeToSwitchToHoldModeMs, static_cast<std::uint32_t>(timeMs),
             &DeviceVx6xxObject::timeToSwitchToHoldModeMsChanged);
}

void DeviceVx6xxObject::setIncomingConnectionIndication(UiEnums::EIncomingConnectionIndication indication)
{
    SetPanel(&Vx6xxPanelData::incomingConnectionIndication, indication,
             &DeviceVx6xxObject::incomingConnectionIndicationChanged);
}

void DeviceVx6xxObject::setVoxIndicationDelayS(unsigned int delayS)
{
    // The buffer keeps milliseconds: 3 s is stored as 3000, which the getter divides back to 3.
    SetPanel(&Vx6xxPanelData::voxIndicationDelayMs, static_cast<std::uint32_t>(delayS * 1000),
             &DeviceVx6xxObject::voxIndicationDelaySChanged);
}

void DeviceVx6xxObject::setDialogIndicationDelayS(unsigned int delayS)
{
    SetPanel(&Vx6xxPanelData::dialogIndicationDelayMs, static_cast<std::uint32_t>(delayS * 1000),
             &DeviceVx6xxObject::dialogIndicationDelaySChanged);
}

// Replaces a pending page choice with the entry's value. Like the refreshes that follow, it
// touches one field and leaves other pending edits alone.
void DeviceVx6xxObject::refreshCurrentPage()
{
    RefreshPanel(&Vx6xxPanelData::currentPage, &DeviceVx6xxObject::currentPageChanged);
}

void DeviceVx6xxObject::refreshMicAutoMute()
{
    RefreshPanel(&Vx6xxPanelData::micAutoMute, &DeviceVx6xxObject::micAutoMuteChanged);
}

void DeviceVx6xxObject::refreshMicAutoMuteOnTimeMin()
{
    RefreshPanel(&Vx6xxPanelData::micAutoMuteOnTimeMin, &DeviceVx6xxObject::micAutoMuteOnTimeMinChanged);
}

void DeviceVx6xxObject::refreshTimeToSwitchToHoldModeMs()
{
    RefreshPanel(&Vx6xxPanelData::timeToSwitchToHoldModeMs, &DeviceVx6xxObject::timeToSwitchToHoldModeMsChanged);
}

void DeviceVx6xxObject::refreshIncomingConnectionIndication()
{
    RefreshPanel(&Vx6xxPanelData::incomingConnectionIndication,
                 &DeviceVx6xxObject::incomingConnectionIndicationChanged);
}

void DeviceVx6xxObject::refreshVoxIndicationDelayS()
{
    // The delays need RefreshDelay() and not RefreshPanel(), which would bring the uncut
    // milliseconds into the buffer.
    RefreshDelay(&Vx6xxPanelData::voxIndicationDelayMs, &DeviceVx6xxObject::voxIndicationDelaySChanged);
}

void DeviceVx6xxObject::refreshDialogIndicationDelayS()
{
    RefreshDelay(&Vx6xxPanelData::dialogIndicationDelayMs, &DeviceVx6xxObject::dialogIndicationDelaySChanged);
}

void DeviceVx6xxObject::refreshDeviceClass()
{
    const Vx6xxPanelData* stored = StoredPanel();
    Vx6xxPanelData* edit = EditPanel();
    if (stored != nullptr && edit != nullptr)
        CopyFromEntry<DeviceVx6xxObject>(edit->deviceClass, stored->deviceClass, &DeviceVx6xxObject::deviceClassChanged);
}

void DeviceVx6xxObject::refreshPagesInfo()
{
    const Vx6xxPanelData* stored = StoredPanel();
    Vx6xxPanelData* edit = EditPanel();
    // The whole page information is replaced, including pending edits in it, and no signal is
    // emitted, so views are not told from here. The pointer comparison skips copying a block onto
    // itself.
    if (stored != nullptr && edit != nullptr && stored != edit)
        edit->pagesInfo = stored->pagesInfo;
}

// VX-601

DeviceVx601Object::DeviceVx601Object(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceVx6xxObject(editor, entry, parent)
{
}

void DeviceVx601Object::resetChanges()
{
    // Tested again although the base does the same: the base's early return ends only its own
    // function, and the two refreshes below would still run.
    if (!valid() || !modified())
        return;
    DeviceVx6xxObject::resetChanges();
    refreshStreamMode();
    refreshProgramModeAmplifier();
}

bool DeviceVx601Object::streamMode() const
{
    const Vx601Data* block = EditSpecific<Vx601Data>();
    // The views see a switch where the block holds an enum: only Program reads as true.
    return valid() && block != nullptr && block->streamMode == UiEnums::Vx601Mode::Program;
}

float DeviceVx601Object::programModeAmplifier() const
{
    const Vx601Data* block = EditSpecific<Vx601Data>();
    return valid() && block != nullptr ? block->programModeAmplifier : 0.0f;
}

void DeviceVx601Object::setStreamMode(bool streamMode)
{
    // Switching off writes Default explicitly; the mode that was set before is not remembered.
    if (Vx601Data* block = EditSpecific<Vx601Data>())
        SetEdited<DeviceVx601Object>(block->streamMode,
                                     streamMode ? UiEnums::Vx601Mode::Program : UiEnums::Vx601Mode::Default,
                                     &DeviceVx601Object::streamModeChanged);
}

void DeviceVx601Object::setProgramModeAmplifier(float programModeAmplifier)
{
    if (Vx601Data* block = EditSpecific<Vx601Data>())
        SetEditedFloat<DeviceVx601Object>(block->programModeAmplifier, programModeAmplifier,
                                          &DeviceVx601Object::programModeAmplifierChanged);
}

void DeviceVx601Object::refreshStreamMode()
{
    const Vx601Data* stored = StoredSpecific<Vx601Data>();
    Vx601Data* edit = EditSpecific<Vx601Data>();
    if (stored != nullptr && edit != nullptr)
        CopyFromEntry<DeviceVx601Object>(edit->streamMode, stored->streamMode, &DeviceVx601Object::streamModeChanged);
}

void DeviceVx601Object::refreshProgramModeAmplifier()
{
    const Vx601Data* stored = StoredSpecific<Vx601Data>();
    Vx601Data* edit = EditSpecific<Vx601Data>();
    // The comparison is exact, so the smallest difference is taken over. A NaN is unequal even to
    // itself and is therefore copied and signalled on each refresh.
    if (stored != nullptr && edit != nullptr && !(edit->programModeAmplifier == stored->programModeAmplifier))
    {
        // The value is stored before the signal goes out, because a view answers the signal by
        // calling the getter, which reads this buffer.
        edit->programModeAmplifier = stored->programModeAmplifier;
        Q_EMIT programModeAmplifierChanged();
    }
}
} // namespace OrvAdmin::Ui
