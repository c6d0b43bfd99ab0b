/*
 * Gives QML an editable view of the VX-612 and VX-632 settings of one device entry. Getters read a
 * buffered copy, setters write to that copy, and refreshes bring the entry's values back into it,
 * with a change signal for each property. Most members only pass a field pointer and a signal
 * pointer to a few shared helpers, so the two must belong to the same property. The VX-632 object
 * adds its own block and runs the VX-612 steps first. Resetting a gain to its default goes further
 * than the buffer: it also sends a REST request at once.
 */
#include "entryobjects/DeviceVx612Object.h"

#include "entries/DeviceEntry.h"
#include "entryobjects/AbonentObject.h"
#include "objects/IUiDataEditor.h"
#include "qtsupport/QtText.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_client/IRestClient.h"

#include <QtCore/QMetaProperty>

#include <cmath>
#include <limits>
#include <memory>

namespace OrvAdmin::Ui
{
namespace UiEnums = OrvanelCommon::Ui;

namespace
{
using Self = DeviceVx612Object;
using Range = GainRangeData Vx612Data::*;
using Bound = float GainRangeData::*;

// Scale between the milliseconds the block holds and the whole seconds the channel menu property
// shows. The getter divides by it and the setter multiplies by it.
constexpr std::uint64_t kMsPerSecond = 1000;

// Saturates instead of wrapping: 5 seconds give 5000, while anything above 18446744073709551
// seconds gives the largest 64-bit value.
std::uint64_t SecondsToMs(quint64 seconds)
{
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    // The limit is divided rather than the input multiplied, since a product that is too large
    // would already have wrapped before it could be compared.
    return seconds > kMax / kMsPerSecond ? kMax : seconds * kMsPerSecond;
}
} // namespace

// Turns a stored bound into the whole number the view shows, cutting toward zero: 3.7 gives 3 and
// -3.7 gives -3. SetBound relies on the same function to recognise a number the view has shown, so
// both change together if the rounding changes.
int DeviceVx612Object::WholeDb(float db)
{
    // NaN fails both range tests below and would reach the cast, where converting it to an int is
    // undefined.
    if (std::isnan(db))
        return 0;
    constexpr float kMin = static_cast<float>(std::numeric_limits<int>::min());
    // The largest int has no exact float and rounds up to 2147483648, one more than an int holds.
    // The upper test must therefore include equality, or that very value would reach the cast and
    // overflow.
    constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max());
    if (db <= kMin)
        return std::numeric_limits<int>::min();
    if (db >= kMax)
        return std::numeric_limits<int>::max();
    return static_cast<int>(db);
}

DeviceVx612Object::DeviceVx612Object(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceVx6xxObject(editor, entry, parent)
{
    // The object still exists without a VX-612 block, but it is not valid, and the reading helpers
    // below answer with their fallback values.
    if (StoredVx612() == nullptr)
        setValid(false, false);
}

// The plain getters come through here. The value is returned as a copy, so the caller keeps no
// reference into the block, and `absent` is what the view gets from an object that is not valid or
// has no block.
template <class T> T DeviceVx612Object::Read(T Vx612Data::*member, const T& absent) const
{
    const Vx612Data* block = EditVx612();
    return valid() && block != nullptr ? block->*member : absent;
}

// Writes one field of the buffer; without a block the write is dropped and nothing is signalled.
// Field and value have separate template types because the property type and the field type may
// differ: `quint64` and `std::uint64_t`, for example, are distinct types on some platforms, and
// the cast bridges them.
template <class T, class V> void DeviceVx612Object::Set(T Vx612Data::*member, const V& value, Signal changed)
{
    if (Vx612Data* block = EditVx612())
        SetEdited<Self>(block->*member, static_cast<T>(value), changed);
}

// Works in the opposite direction to Set, from the entry to the buffer. Both blocks are looked up
// anew on each call, and if either is absent the buffer stays as it is.
template <class T> void DeviceVx612Object::Refresh(T Vx612Data::*member, Signal changed)
{
    const Vx612Data* stored = StoredVx612();
    Vx612Data* edit = EditVx612();
    if (stored != nullptr && edit != nullptr)
        CopyFromEntry<Self>(edit->*member, stored->*member, changed);
}

// Gains go through SetEditedFloat, not through the SetEdited call that Set makes, so a new gain
// property belongs on this path.
void DeviceVx612Object::SetGain(float Vx612Data::*gain, float value, Signal changed)
{
    if (Vx612Data* block = EditVx612())
        SetEditedFloat<Self>(block->*gain, value, changed);
}

void DeviceVx612Object::RefreshGain(float Vx612Data::*gain, Signal changed)
{
    const Vx612Data* stored = StoredVx612();
    Vx612Data* edit = EditVx612();
    // The comparison is exact, so even a tiny difference from the entry is copied and signalled.
    // Equal values end here without a signal, which spares the view a needless update.
    if (stored == nullptr || edit == nullptr || edit->*gain == stored->*gain)
        return;
    edit->*gain = stored->*gain;
    Q_EMIT(this->*changed)();
}

int DeviceVx612Object::ReadBound(Range range, Bound bound) const
{
    const Vx612Data* block = EditVx612();
    // Both member operators have the same precedence and group from the left: `range` picks the
    // pair inside the block, then `bound` picks `min` or `max` inside that pair.
    return valid() && block != nullptr ? WholeDb(block->*range.*bound) : 0;
}

// The number the view shows for the entry's bound stands for the entry's
// own value: choosing it again is no edit.
void DeviceVx612Object::SetBound(Range range, Bound bound, int value, Signal changed)
{
    Vx612Data* edit = EditVx612();
    if (edit == nullptr)
        return;
    // Starts from the plain number and falls back to the entry's value only if that is shown as
    // the same number. With an entry bound of -3.7 the view shows -3: choosing -3 puts -3.7 into
    // the buffer, choosing -4 stores -4.0.
    float target = static_cast<float>(value);
    const Vx612Data* stored = StoredVx612();
    if (stored != nullptr && WholeDb(stored->*range.*bound) == value)
        target = stored->*range.*bound;
    SetEditedFloat<Self>(edit->*range.*bound, target, changed);
}

// The buffer takes the entry's value as it is; only the view truncates.
void DeviceVx612Object::RefreshBound(Range range, Bound bound, Signal changed)
{
    const Vx612Data* stored = StoredVx612();
    Vx612Data* edit = EditVx612();
    // The floats are compared, not the numbers shown. An entry bound that moves from -3.7 to -3.2
    // is copied and signalled, although the view reads -3 both times.
    if (stored == nullptr || edit == nullptr || edit->*range.*bound == stored->*range.*bound)
        return;
    edit->*range.*bound = stored->*range.*bound;
    Q_EMIT(this->*changed)();
}

// Shared by the setters and refreshes of the two mute permissions. The result is true only if the
// buffer changed; the setters then call checkModified(), while the refreshes ignore it.
// Withdrawing a permission also clears the matching mute flag of the abonent, so that a mute does
// not outlast the permission for it. Granting one leaves the flag alone.
bool DeviceVx612Object::StoreMutePermission(bool Vx612Data::*member, bool allow, AbonentMuteSetter clearMute,
                                            Signal changed)
{
    Vx612Data* block = EditVx612();
    // An unchanged permission ends here, so storing false over false does not touch the abonent a
    // second time.
    if (block == nullptr || block->*member == allow)
        return false;
    block->*member = allow;
    if (!allow)
    {
        // Runs between the write and the signal: whoever reacts to the abonent's change already
        // reads the new permission here, and whoever reacts to the permission's signal comes after
        // the mute was dealt with.
        ClearAbonentMute(clearMute);
    }
    Q_EMIT(this->*changed)();
    return true;
}

// Only an abonent object that exists is touched: one that is not there holds
// no edits, and making one here would leave an object without a QML owner.
// Its own buffered setter clears the flag, signals it and re-checks its
// `modified`.
void DeviceVx612Object::ClearAbonentMute(AbonentMuteSetter clearMute)
{
    // The emptiness test has to come before `front()`, which is undefined on an empty container. A
    // device for which alwaysOneAbonent() is false keeps its mute flags.
    if (!valid() || !alwaysOneAbonent() || Entry().abonents.empty())
        return;
    // The cast gives null both for a null object and for one of another class, so a single test
    // covers the two cases.
    auto* abonent = qobject_cast<AbonentObject*>(Entry().abonents.front().object);
    if (abonent != nullptr && abonent->valid())
        (abonent->*clearMute)(false);
}

// Acts in two places. The buffer's gain is set to zero for the view, and a change request with the
// same gain at zero goes to the server without waiting for the user to save. Both blocks must
// exist before either step starts.
void DeviceVx612Object::ResetGainToDefault(float Vx612Data::*gain, Signal changed)
{
    if (!valid())
        return;
    Vx612Data* edit = EditVx612();
    if (edit == nullptr || StoredVx612() == nullptr)
        return;
    // Negated equality also holds for a NaN gain, which is therefore replaced as well. A buffer
    // already at zero skips only the signal and the check; the request below still goes out,
    // because the entry may hold another value.
    if (!(edit->*gain == 0.0f))
    {
        edit->*gain = 0.0f;
        Q_EMIT(this->*changed)();
        checkModified();
    }
    // Starts from the entry's data and not from the buffer, so that other unsaved edits stay out
    // of the request. If the entry has microphone gain 2 and speaker gain 1, and the buffer has 5
    // and 3, resetting the microphone sends 0 and 1, and the speaker's 3 remains an edit in the
    // buffer.
    DeviceSpecificData sent = Entry().data.specific;
    Vx612Data* sentBlock = BlockIn<Vx612Data>(sent);
    if (sentBlock == nullptr)
        return;
    // Zeroes the gain in the outgoing data; the entry's own gain is not written in this method.
    sentBlock->*gain = 0.0f;
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = QtCommon::ToStdWString(Entry().data.deviceId);
    // If the block cannot be put into the request, nothing is sent. The buffer has already been
    // set to zero by then and stays so.
    if (!FillRestDeviceSpecific(sent, Entry().data.deviceType, *request))
        return;
    // The outcome reaches QML through the bridge's request signals; the
    // views do not wait for this request.
    (void)editor().GetRestClient().ChangeDevice(request);
}

// Discards the edits by running the refresh of each property after the base class has reset its
// part. A property added to the block needs its refresh in this list, or its edit survives the
// reset.
void DeviceVx612Object::resetChanges()
{
    // Without edits there is nothing to take back, so no refresh runs and no signal is sent.
    if (!valid() || !modified())
        return;
    DeviceVx6xxObject::resetChanges();
    refreshUseHeadset();
    refreshChannelMenuInactivityTimeSec();
    refreshAllowSelfWiseMicGain();
    // This refresh, the next one and the one for `allowingOffPartner` also reset the special
    // abilities, so a single reset does that three times.
    refreshAllowChannelWiseSpeakerGain();
    refreshAllowChannelWiseMicGain();
    refreshHideMissedCallTime();
    refreshFreeChannelInactivityTimeoutSec();
    refreshCurrentFreeChannelAbonentId();
    refreshAudioDeviceSwitchTimeMs();
    refreshAllowChangeIoDevice();
    refreshPartnerAutoMuteEnabled();
    refreshPartnerAutoMuteLevelDb();
    refreshAllowingOffPartner();
    refreshAllowFreeChannelClean();
    refreshAllowToReassignSlots();
    refreshAllowResetStates();
    refreshAllowTransmissionReset();
    // If the user had granted a mute permission that the entry withholds, these two refreshes also
    // clear the abonent's matching mute flag.
    refreshAllowToMuteMicrophone();
    refreshAllowToMuteSpeaker();
    refreshIsolatedPageMode();
    refreshIsolatedChannelModeEnabled();
    refreshPageSwitchingMode();
    refreshHeadsetSpeakerGain();
    refreshHeadsetMicGain();
    refreshDeviceSpeakerGain();
    refreshDeviceMicGain();
    RefreshAllBounds();
    refreshLoggingMicSpeakerAdjustment();
    refreshResetSettingsMenuItem();
    refreshResetAdministratorMenuItem();
    refreshSystemMenuItem();
}

// Getters

bool DeviceVx612Object::useHeadset() const { return Read(&Vx612Data::useHeadset, false); }

quint64 DeviceVx612Object::channelMenuInactivityTimeSec() const
{
    // Whole seconds only: 2999 ms reads as 2, and anything under 1000 ms reads as 0.
    return Read(&Vx612Data::channelMenuInactivityTimeMs, std::uint64_t{0}) / kMsPerSecond;
}

bool DeviceVx612Object::allowSelfWiseMicGain() const { return Read(&Vx612Data::allowSelfWiseMicGain, false); }

bool DeviceVx612Object::allowChannelWiseSpeakerGain() const
{
    return Read(&Vx612Data::allowChannelWiseSpeakerGain, false);
}

bool DeviceVx612Object::allowChannelWiseMicGain() const { return Read(&Vx612Data::allowChannelWiseMicGain, false); }

unsigned int DeviceVx612Object::hideMissedCallTime() const
{
    return Read(&Vx612Data::hideMissedCallTime, std::uint32_t{0});
}

quint64 DeviceVx612Object::audioDeviceSwitchTimeMs() const
{
    // This time is shown in the milliseconds it is stored in, unlike the channel menu time above.
    return Read(&Vx612Data::audioDeviceSwitchTimeMs, std::uint64_t{0});
}

unsigned int DeviceVx612Object::freeChannelInactivityTimeoutSec() const
{
    return Read(&Vx612Data::freeChannelInactivityTimeoutSec, std::uint32_t{0});
}

QString DeviceVx612Object::currentFreeChannelAbonentId() const
{
    return Read(&Vx612Data::currentFreeChannelAbonentId, QString());
}

UiEnums::EPageSwitchingMode DeviceVx612Object::pageSwitchingMode() const
{
    // Without a block the view is told `Cycle`, so this value alone does not prove that the device
    // has the setting.
    return Read(&Vx612Data::pageSwitchingMode, UiEnums::EPageSwitchingMode::Cycle);
}

UiEnums::EVx6xxIsolatedPageMode DeviceVx612Object::isolatedPageMode() const
{
    return Read(&Vx612Data::isolatedPageMode, UiEnums::EVx6xxIsolatedPageMode::None);
}

bool DeviceVx612Object::isolatedChannelModeEnabled() const
{
    return Read(&Vx612Data::isolatedChannelModeEnabled, false);
}

bool DeviceVx612Object::allowChangeIoDevice() const { return Read(&Vx612Data::allowChangeIoDevice, false); }

bool DeviceVx612Object::partnerAutoMuteEnabled() const { return Read(&Vx612Data::partnerAutoMuteEnabled, false); }

int DeviceVx612Object::partnerAutoMuteLevelDb() const
{
    // Already a whole number in the block, so it needs none of the truncation that the gain bounds
    // go through.
    return Read(&Vx612Data::partnerAutoMuteLevelDb, std::int32_t{0});
}

bool DeviceVx612Object::allowingOffPartner() const { return Read(&Vx612Data::allowingOffPartner, false); }

bool DeviceVx612Object::allowFreeChannelClean() const { return Read(&Vx612Data::allowFreeChannelClean, false); }

// The property name has a plural that the field `allowToReassignSlot` lacks; the setter and the
// refresh bridge the same difference.
bool DeviceVx612Object::allowToReassignSlots() const { return Read(&Vx612Data::allowToReassignSlot, false); }

bool DeviceVx612Object::allowResetStates() const { return Read(&Vx612Data::allowResetStates, false); }

bool DeviceVx612Object::allowTransmissionReset() const { return Read(&Vx612Data::allowTransmissionReset, false); }

bool DeviceVx612Object::allowToMuteMicrophone() const { return Read(&Vx612Data::allowToMuteMicrophone, false); }

bool DeviceVx612Object::allowToMuteSpeaker() const { return Read(&Vx612Data::allowToMuteSpeaker, false); }

// The four gains are returned as the floats they are; only the range bounds further down are cut
// to whole numbers.
float DeviceVx612Object::headsetSpeakerGain() const { return Read(&Vx612Data::headsetSpeakerGain, 0.0f); }

float DeviceVx612Object::headsetMicGain() const { return Read(&Vx612Data::headsetMicGain, 0.0f); }

float DeviceVx612Object::deviceSpeakerGain() const { return Read(&Vx612Data::deviceSpeakerGain, 0.0f); }

float DeviceVx612Object::deviceMicGain() const { return Read(&Vx612Data::deviceMicGain, 0.0f); }

// The bound getters differ only in the two pointers they pass: which range of the block, and `min`
// for the lower or `max` for the upper end. A wrong pair still compiles, since all ranges share
// one type and both ends are floats.
int DeviceVx612Object::lowerBoundChannelSpeakerGainDb() const
{
    return ReadBound(&Vx612Data::channelSpeakerGainRange, &GainRangeData::min);
}
int DeviceVx612Object::upperBoundChannelSpeakerGainDb() const
{
    return ReadBound(&Vx612Data::channelSpeakerGainRange, &GainRangeData::max);
}
int DeviceVx612Object::lowerBoundChannelMicrophoneGainDb() const
{
    return ReadBound(&Vx612Data::channelMicGainRange, &GainRangeData::min);
}
int DeviceVx612Object::upperBoundChannelMicrophoneGainDb() const
{
    return ReadBound(&Vx612Data::channelMicGainRange, &GainRangeData::max);
}
int DeviceVx612Object::lowerBoundDeviceSpeakerGainDb() const
{
    return ReadBound(&Vx612Data::deviceSpeakerGainRange, &GainRangeData::min);
}
int DeviceVx612Object::upperBoundDeviceSpeakerGainDb() const
{
    return ReadBound(&Vx612Data::deviceSpeakerGainRange, &GainRangeData::max);
}
int DeviceVx612Object::lowerBoundDeviceMicrophoneGainDb() const
{
    return ReadBound(&Vx612Data::deviceMicGainRange, &GainRangeData::min);
}
int DeviceVx612Object::upperBoundDeviceMicrophoneGainDb() const
{
    return ReadBound(&Vx612Data::deviceMicGainRange, &GainRangeData::max);
}
int DeviceVx612Object::lowerBoundHeadsetSpeakerGainDb() const
{
    return ReadBound(&Vx612Data::headsetSpeakerGainRange, &GainRangeData::min);
}
int DeviceVx612Object::upperBoundHeadsetSpeakerGainDb() const
{
    return ReadBound(&Vx612Data::headsetSpeakerGainRange, &GainRangeData::max);
}
int DeviceVx612Object::lowerBoundHeadsetMicrophoneGainDb() const
{
    return ReadBound(&Vx612Data::headsetMicGainRange, &GainRangeData::min);
}
int DeviceVx612Object::upperBoundHeadsetMicrophoneGainDb() const
{
    return ReadBound(&Vx612Data::headsetMicGainRange, &GainRangeData::max);
}

bool DeviceVx612Object::loggingMicSpeakerAdjustment() const
{
    return Read(&Vx612Data::loggingMicSpeakerAdjustment, false);
}

bool DeviceVx612Object::resetSettingsMenuItem() const { return Read(&Vx612Data::resetSettingsMenuItem, false); }

bool DeviceVx612Object::resetAdministratorMenuItem() const
{
    return Read(&Vx612Data::resetAdministratorMenuItem, false);
}

bool DeviceVx612Object::systemMenuItem() const { return Read(&Vx612Data::systemMenuItem, false); }

// Invokables

void DeviceVx612Object::resetChannelSpeakerGain()
{
    // Leaves the buffer of this object alone and hands the entry to the editor. Validity is
    // checked first because the call needs the entry.
    if (valid())
        editor().ResetChannelSpeakerGain(Entry());
}

void DeviceVx612Object::resetChannelMicGain()
{
    if (valid())
        editor().ResetChannelMicGain(Entry());
}

// This and the next three methods name the gain to set to zero and its signal. Unlike the setters
// they also send a request, so their effect does not wait for a save.
void DeviceVx612Object::resetToDefHeadsetSpeakerGain()
{
    ResetGainToDefault(&Vx612Data::headsetSpeakerGain, &Self::headsetSpeakerGainChanged);
}

void DeviceVx612Object::resetToDefHeadsetMicGain()
{
    ResetGainToDefault(&Vx612Data::headsetMicGain, &Self::headsetMicGainChanged);
}

void DeviceVx612Object::resetToDefDeviceSpeakerGain()
{
    ResetGainToDefault(&Vx612Data::deviceSpeakerGain, &Self::deviceSpeakerGainChanged);
}

void DeviceVx612Object::resetToDefDeviceMicGain()
{
    ResetGainToDefault(&Vx612Data::deviceMicGain, &Self::deviceMicGainChanged);
}

// Setters

void DeviceVx612Object::setUseHeadset(bool useHeadset)
{
    Set(&Vx612Data::useHeadset, useHeadset, &Self::useHeadsetChanged);
}

// The seconds the view shows for the entry's time stand for the entry's own
// milliseconds: choosing them again is no edit.
void DeviceVx612Object::setChannelMenuInactivityTimeSec(quint64 timeSec)
{
    // With 2500 ms in the entry the view shows 2. Choosing 2 keeps 2500 in the buffer instead of
    // cutting it to 2000, and choosing 3 stores 3000.
    std::uint64_t target = SecondsToMs(timeSec);
    const Vx612Data* stored = StoredVx612();
    // Divides exactly as the getter does, so the comparison is with the number the view would show
    // for the entry.
    if (stored != nullptr && stored->channelMenuInactivityTimeMs / kMsPerSecond == timeSec)
        target = stored->channelMenuInactivityTimeMs;
    Set(&Vx612Data::channelMenuInactivityTimeMs, target, &Self::channelMenuInactivityTimeSecChanged);
}

void DeviceVx612Object::setAllowSelfWiseMicGain(bool allow)
{
    Set(&Vx612Data::allowSelfWiseMicGain, allow, &Self::allowSelfWiseMicGainChanged);
}

void DeviceVx612Object::setAllowChannelWiseSpeakerGain(bool allow)
{
    Set(&Vx612Data::allowChannelWiseSpeakerGain, allow, &Self::allowChannelWiseSpeakerGainChanged);
}

void DeviceVx612Object::setAllowChannelWiseMicGain(bool allow)
{
    Set(&Vx612Data::allowChannelWiseMicGain, allow, &Self::allowChannelWiseMicGainChanged);
}

void DeviceVx612Object::setHideMissedCallTime(unsigned int hideMissedCallTime)
{
    Set(&Vx612Data::hideMissedCallTime, hideMissedCallTime, &Self::hideMissedCallTimeChanged);
}

void DeviceVx612Object::setFreeChannelInactivityTimeoutSec(unsigned int timeoutSec)
{
    // Seconds are stored as seconds here; no scaling is involved, unlike the channel menu time.
    Set(&Vx612Data::freeChannelInactivityTimeoutSec, timeoutSec, &Self::freeChannelInactivityTimeoutSecChanged);
}

void DeviceVx612Object::setPageSwitchingMode(UiEnums::EPageSwitchingMode mode)
{
    Set(&Vx612Data::pageSwitchingMode, mode, &Self::pageSwitchingModeChanged);
}

void DeviceVx612Object::setIsolatedPageMode(UiEnums::EVx6xxIsolatedPageMode mode)
{
    // Separate from isolatedChannelModeEnabled: the page mode and the channel switch are two
    // fields, and setting one leaves the other as it was.
    Set(&Vx612Data::isolatedPageMode, mode, &Self::isolatedPageModeChanged);
}

void DeviceVx612Object::setIsolatedChannelModeEnabled(bool enabled)
{
    Set(&Vx612Data::isolatedChannelModeEnabled, enabled, &Self::isolatedChannelModeEnabledChanged);
}

void DeviceVx612Object::setAudioDeviceSwitchTimeMs(quint64 ms)
{
    Set(&Vx612Data::audioDeviceSwitchTimeMs, ms, &Self::audioDeviceSwitchTimeMsChanged);
}

void DeviceVx612Object::setAllowChangeIoDevice(bool allow)
{
    Set(&Vx612Data::allowChangeIoDevice, allow, &Self::allowChangeIoDeviceChanged);
}

void DeviceVx612Object::setPartnerAutoMuteEnabled(bool enabled)
{
    Set(&Vx612Data::partnerAutoMuteEnabled, enabled, &Self::partnerAutoMuteEnabledChanged);
}

void DeviceVx612Object::setPartnerAutoMuteLevelDb(int level)
{
    Set(&Vx612Data::partnerAutoMuteLevelDb, level, &Self::partnerAutoMuteLevelDbChanged);
}

void DeviceVx612Object::setAllowingOffPartner(bool allow)
{
    Set(&Vx612Data::allowingOffPartner, allow, &Self::allowingOffPartnerChanged);
}

void DeviceVx612Object::setAllowFreeChannelClean(bool allow)
{
    Set(&Vx612Data::allowFreeChannelClean, allow, &Self::allowFreeChannelCleanChanged);
}

void DeviceVx612Object::setAllowToReassignSlots(bool allow)
{
    Set(&Vx612Data::allowToReassignSlot, allow, &Self::allowToReassignSlotsChanged);
}

void DeviceVx612Object::setAllowResetStates(bool allow)
{
    Set(&Vx612Data::allowResetStates, allow, &Self::allowResetStatesChanged);
}

void DeviceVx612Object::setAllowTransmissionReset(bool allow)
{
    Set(&Vx612Data::allowTransmissionReset, allow, &Self::allowTransmissionResetChanged);
}

void DeviceVx612Object::setAllowToMuteMicrophone(bool allow)
{
    // Modification is checked here and not in the helper, because the refresh uses the same helper
    // and does not check. The microphone permission goes with the abonent's `setMuteIn`.
    if (StoreMutePermission(&Vx612Data::allowToMuteMicrophone, allow, &AbonentObject::setMuteIn, &Self::allowToMuteMicrophoneChanged))
        checkModified();
}

void DeviceVx612Object::setAllowToMuteSpeaker(bool allow)
{
    // The speaker permission goes with `setMuteOut`. Swapping the two setters would compile, as
    // they have the same signature, but would clear the wrong flag.
    if (StoreMutePermission(&Vx612Data::allowToMuteSpeaker, allow, &AbonentObject::setMuteOut, &Self::allowToMuteSpeakerChanged))
        checkModified();
}

void DeviceVx612Object::setHeadsetSpeakerGain(float gain)
{
    // The gain is passed on as it is; the range bounds are separate fields and are not consulted
    // here.
    SetGain(&Vx612Data::headsetSpeakerGain, gain, &Self::headsetSpeakerGainChanged);
}

void DeviceVx612Object::setHeadsetMicGain(float gain)
{
    SetGain(&Vx612Data::headsetMicGain, gain, &Self::headsetMicGainChanged);
}

void DeviceVx612Object::setDeviceSpeakerGain(float gain)
{
    SetGain(&Vx612Data::deviceSpeakerGain, gain, &Self::deviceSpeakerGainChanged);
}

void DeviceVx612Object::setDeviceMicGain(float gain)
{
    SetGain(&Vx612Data::deviceMicGain, gain, &Self::deviceMicGainChanged);
}

void DeviceVx612Object::setLowerBoundChannelSpeakerGainDb(int value)
{
    // Lower and upper ends are edited one at a time, each with its own signal. Moving one neither
    // adjusts nor signals the other, so a view that depends on the whole range has to listen to
    // both.
    SetBound(&Vx612Data::channelSpeakerGainRange, &GainRangeData::min, value,
             &Self::lowerBoundChannelSpeakerGainDbChanged);
}
void DeviceVx612Object::setUpperBoundChannelSpeakerGainDb(int value)
{
    SetBound(&Vx612Data::channelSpeakerGainRange, &GainRangeData::max, value,
             &Self::upperBoundChannelSpeakerGainDbChanged);
}
void DeviceVx612Object::setLowerBoundChannelMicrophoneGainDb(int value)
{
    SetBound(&Vx612Data::channelMicGainRange, &GainRangeData::min, value,
             &Self::lowerBoundChannelMicrophoneGainDbChanged);
}
void DeviceVx612Object::setUpperBoundChannelMicrophoneGainDb(int value)
{
    SetBound(&Vx612Data::channelMicGainRange, &GainRangeData::max, value,
             &Self::upperBoundChannelMicrophoneGainDbChanged);
}
void DeviceVx612Object::setLowerBoundDeviceSpeakerGainDb(int value)
{
    SetBound(&Vx612Data::deviceSpeakerGainRange, &GainRangeData::min, value,
             &Self::lowerBoundDeviceSpeakerGainDbChanged);
}
void DeviceVx612Object::setUpperBoundDeviceSpeakerGainDb(int value)
{
    SetBound(&Vx612Data::deviceSpeakerGainRange, &GainRangeData::max, value,
             &Self::upperBoundDeviceSpeakerGainDbChanged);
}
void DeviceVx612Object::setLowerBoundDeviceMicrophoneGainDb(int value)
{
    SetBound(&Vx612Data::deviceMicGainRange, &GainRangeData::min, value,
             &Self::lowerBoundDeviceMicrophoneGainDbChanged);
}
void DeviceVx612Object::setUpperBoundDeviceMicrophoneGainDb(int value)
{
    SetBound(&Vx612Data::deviceMicGainRange, &GainRangeData::max, value,
             &Self::upperBoundDeviceMicrophoneGainDbChanged);
}
void DeviceVx612Object::setLowerBoundHeadsetSpeakerGainDb(int value)
{
    SetBound(&Vx612Data::headsetSpeakerGainRange, &GainRangeData::min, value,
             &Self::lowerBoundHeadsetSpeakerGainDbChanged);
}
void DeviceVx612Object::setUpperBoundHeadsetSpeakerGainDb(int value)
{
    SetBound(&Vx612Data::headsetSpeakerGainRange, &GainRangeData::max, value,
             &Self::upperBoundHeadsetSpeakerGainDbChanged);
}
void DeviceVx612Object::setLowerBoundHeadsetMicrophoneGainDb(int value)
{
    SetBound(&Vx612Data::headsetMicGainRange, &GainRangeData::min, value,
             &Self::lowerBoundHeadsetMicrophoneGainDbChanged);
}
void DeviceVx612Object::setUpperBoundHeadsetMicrophoneGainDb(int value)
{
    SetBound(&Vx612Data::headsetMicGainRange, &GainRangeData::max, value,
             &Self::upperBoundHeadsetMicrophoneGainDbChanged);
}

void DeviceVx612Object::setLoggingMicSpeakerAdjustment(bool enabled)
{
    Set(&Vx612Data::loggingMicSpeakerAdjustment, enabled, &Self::loggingMicSpeakerAdjustmentChanged);
}

void DeviceVx612Object::setResetSettingsMenuItem(bool shown)
{
    // The three menu item settings are independent flags; showing or hiding one does not change
    // the others.
    Set(&Vx612Data::resetSettingsMenuItem, shown, &Self::resetSettingsMenuItemChanged);
}

void DeviceVx612Object::setResetAdministratorMenuItem(bool shown)
{
    Set(&Vx612Data::resetAdministratorMenuItem, shown, &Self::resetAdministratorMenuItemChanged);
}

void DeviceVx612Object::setSystemMenuItem(bool shown)
{
    Set(&Vx612Data::systemMenuItem, shown, &Self::systemMenuItemChanged);
}

// Refreshes

void DeviceVx612Object::refreshUseHeadset() { Refresh(&Vx612Data::useHeadset, &Self::useHeadsetChanged); }

// The buffer takes the entry's milliseconds as they are; only the view cuts
// them to whole seconds.
void DeviceVx612Object::refreshChannelMenuInactivityTimeSec()
{
    Refresh(&Vx612Data::channelMenuInactivityTimeMs, &Self::channelMenuInactivityTimeSecChanged);
}

void DeviceVx612Object::refreshAllowSelfWiseMicGain()
{
    Refresh(&Vx612Data::allowSelfWiseMicGain, &Self::allowSelfWiseMicGainChanged);
}

// The buffer takes the new permission before the special abilities are reset, so the reset already
// runs against the new value.
void DeviceVx612Object::refreshAllowChannelWiseSpeakerGain()
{
    Refresh(&Vx612Data::allowChannelWiseSpeakerGain, &Self::allowChannelWiseSpeakerGainChanged);
    // The member menus offer what the permission allows, changed or not.
    resetSpecialAbilities();
}

// Same order as for the speaker permission: copy first, then reset. The reset also follows when
// Refresh found nothing to copy.
void DeviceVx612Object::refreshAllowChannelWiseMicGain()
{
    Refresh(&Vx612Data::allowChannelWiseMicGain, &Self::allowChannelWiseMicGainChanged);
    // The member menus offer what the permission allows, changed or not.
    resetSpecialAbilities();
}

// Belongs with the two permissions above and not with the plain refreshes below, because it too
// has to reset the special abilities.
void DeviceVx612Object::refreshAllowingOffPartner()
{
    Refresh(&Vx612Data::allowingOffPartner, &Self::allowingOffPartnerChanged);
    // The member menus offer what the permission allows, changed or not.
    resetSpecialAbilities();
}

void DeviceVx612Object::refreshHideMissedCallTime()
{
    Refresh(&Vx612Data::hideMissedCallTime, &Self::hideMissedCallTimeChanged);
}

void DeviceVx612Object::refreshAudioDeviceSwitchTimeMs()
{
    Refresh(&Vx612Data::audioDeviceSwitchTimeMs, &Self::audioDeviceSwitchTimeMsChanged);
}

void DeviceVx612Object::refreshFreeChannelInactivityTimeoutSec()
{
    Refresh(&Vx612Data::freeChannelInactivityTimeoutSec, &Self::freeChannelInactivityTimeoutSecChanged);
}

void DeviceVx612Object::refreshCurrentFreeChannelAbonentId()
{
    // The identifier has a getter and this refresh but no setter beside the others, so the value
    // shown follows the entry.
    Refresh(&Vx612Data::currentFreeChannelAbonentId, &Self::currentFreeChannelAbonentIdChanged);
}

void DeviceVx612Object::refreshPageSwitchingMode()
{
    Refresh(&Vx612Data::pageSwitchingMode, &Self::pageSwitchingModeChanged);
}

void DeviceVx612Object::refreshIsolatedPageMode()
{
    Refresh(&Vx612Data::isolatedPageMode, &Self::isolatedPageModeChanged);
}

void DeviceVx612Object::refreshIsolatedChannelModeEnabled()
{
    Refresh(&Vx612Data::isolatedChannelModeEnabled, &Self::isolatedChannelModeEnabledChanged);
}

void DeviceVx612Object::refreshAllowChangeIoDevice()
{
    Refresh(&Vx612Data::allowChangeIoDevice, &Self::allowChangeIoDeviceChanged);
}

void DeviceVx612Object::refreshPartnerAutoMuteEnabled()
{
    Refresh(&Vx612Data::partnerAutoMuteEnabled, &Self::partnerAutoMuteEnabledChanged);
}

void DeviceVx612Object::refreshPartnerAutoMuteLevelDb()
{
    Refresh(&Vx612Data::partnerAutoMuteLevelDb, &Self::partnerAutoMuteLevelDbChanged);
}

void DeviceVx612Object::refreshAllowFreeChannelClean()
{
    Refresh(&Vx612Data::allowFreeChannelClean, &Self::allowFreeChannelCleanChanged);
}

void DeviceVx612Object::refreshAllowToReassignSlots()
{
    Refresh(&Vx612Data::allowToReassignSlot, &Self::allowToReassignSlotsChanged);
}

void DeviceVx612Object::refreshAllowResetStates()
{
    Refresh(&Vx612Data::allowResetStates, &Self::allowResetStatesChanged);
}

void DeviceVx612Object::refreshAllowTransmissionReset()
{
    Refresh(&Vx612Data::allowTransmissionReset, &Self::allowTransmissionResetChanged);
}

void DeviceVx612Object::refreshAllowToMuteMicrophone()
{
    // Follows the same path as a user's edit, so a permission withdrawn in the entry also clears
    // the abonent's microphone mute. The result is ignored and checkModified() is not called here.
    if (const Vx612Data* stored = StoredVx612())
        StoreMutePermission(&Vx612Data::allowToMuteMicrophone, stored->allowToMuteMicrophone, &AbonentObject::setMuteIn,
                            &Self::allowToMuteMicrophoneChanged);
}

void DeviceVx612Object::refreshAllowToMuteSpeaker()
{
    // The speaker counterpart, with `setMuteOut`. Without a stored block there is no permission to
    // copy and the mute is left alone.
    if (const Vx612Data* stored = StoredVx612())
        StoreMutePermission(&Vx612Data::allowToMuteSpeaker, stored->allowToMuteSpeaker, &AbonentObject::setMuteOut,
                            &Self::allowToMuteSpeakerChanged);
}

void DeviceVx612Object::refreshHeadsetSpeakerGain()
{
    // Gains are copied only if they differ from the entry, so repeated refreshes with the same
    // value stay silent.
    RefreshGain(&Vx612Data::headsetSpeakerGain, &Self::headsetSpeakerGainChanged);
}

void DeviceVx612Object::refreshHeadsetMicGain()
{
    RefreshGain(&Vx612Data::headsetMicGain, &Self::headsetMicGainChanged);
}

void DeviceVx612Object::refreshDeviceSpeakerGain()
{
    RefreshGain(&Vx612Data::deviceSpeakerGain, &Self::deviceSpeakerGainChanged);
}

void DeviceVx612Object::refreshDeviceMicGain()
{
    RefreshGain(&Vx612Data::deviceMicGain, &Self::deviceMicGainChanged);
}

void DeviceVx612Object::refreshLowerBoundChannelSpeakerGainDb()
{
    // The buffer receives the entry's exact float. That keeps it equal to the entry after a
    // refresh even if the bound has a fraction the view does not show.
    RefreshBound(&Vx612Data::channelSpeakerGainRange, &GainRangeData::min,
                 &Self::lowerBoundChannelSpeakerGainDbChanged);
}
void DeviceVx612Object::refreshUpperBoundChannelSpeakerGainDb()
{
    RefreshBound(&Vx612Data::channelSpeakerGainRange, &GainRangeData::max,
                 &Self::upperBoundChannelSpeakerGainDbChanged);
}
void DeviceVx612Object::refreshLowerBoundChannelMicrophoneGainDb()
{
    RefreshBound(&Vx612Data::channelMicGainRange, &GainRangeData::min,
                 &Self::lowerBoundChannelMicrophoneGainDbChanged);
}
void DeviceVx612Object::refreshUpperBoundChannelMicrophoneGainDb()
{
    RefreshBound(&Vx612Data::channelMicGainRange, &GainRangeData::max,
                 &Self::upperBoundChannelMicrophoneGainDbChanged);
}
void DeviceVx612Object::refreshLowerBoundDeviceSpeakerGainDb()
{
    RefreshBound(&Vx612Data::deviceSpeakerGainRange, &GainRangeData::min,
                 &Self::lowerBoundDeviceSpeakerGainDbChanged);
}
void DeviceVx612Object::refreshUpperBoundDeviceSpeakerGainDb()
{
    RefreshBound(&Vx612Data::deviceSpeakerGainRange, &GainRangeData::max,
                 &Self::upperBoundDeviceSpeakerGainDbChanged);
}
void DeviceVx612Object::refreshLowerBoundDeviceMicrophoneGainDb()
{
    RefreshBound(&Vx612Data::deviceMicGainRange, &GainRangeData::min,
                 &Self::lowerBoundDeviceMicrophoneGainDbChanged);
}
void DeviceVx612Object::refreshUpperBoundDeviceMicrophoneGainDb()
{
    RefreshBound(&Vx612Data::deviceMicGainRange, &GainRangeData::max,
                 &Self::upperBoundDeviceMicrophoneGainDbChanged);
}
void DeviceVx612Object::refreshLowerBoundHeadsetSpeakerGainDb()
{
    RefreshBound(&Vx612Data::headsetSpeakerGainRange, &GainRangeData::min,
                 &Self::lowerBoundHeadsetSpeakerGainDbChanged);
}
void DeviceVx612Object::refreshUpperBoundHeadsetSpeakerGainDb()
{
    RefreshBound(&Vx612Data::headsetSpeakerGainRange, &GainRangeData::max,
                 &Self::upperBoundHeadsetSpeakerGainDbChanged);
}
void DeviceVx612Object::refreshLowerBoundHeadsetMicrophoneGainDb()
{
    RefreshBound(&Vx612Data::headsetMicGainRange, &GainRangeData::min,
                 &Self::lowerBoundHeadsetMicrophoneGainDbChanged);
}
void DeviceVx612Object::refreshUpperBoundHeadsetMicrophoneGainDb()
{
    RefreshBound(&Vx612Data::headsetMicGainRange, &GainRangeData::max,
                 &Self::upperBoundHeadsetMicrophoneGainDbChanged);
}

// Groups the bound refreshes for resetChanges(). Each compares and signals on its own, so only the
// ends that differ reach the view. A new range needs both of its ends added here.
void DeviceVx612Object::RefreshAllBounds()
{
    refreshLowerBoundChannelSpeakerGainDb();
    refreshUpperBoundChannelSpeakerGainDb();
    refreshLowerBoundChannelMicrophoneGainDb();
    refreshUpperBoundChannelMicrophoneGainDb();
    refreshLowerBoundDeviceSpeakerGainDb();
    refreshUpperBoundDeviceSpeakerGainDb();
    refreshLowerBoundDeviceMicrophoneGainDb();
    refreshUpperBoundDeviceMicrophoneGainDb();
    refreshLowerBoundHeadsetSpeakerGainDb();
    refreshUpperBoundHeadsetSpeakerGainDb();
    refreshLowerBoundHeadsetMicrophoneGainDb();
    refreshUpperBoundHeadsetMicrophoneGainDb();
}

void DeviceVx612Object::refreshLoggingMicSpeakerAdjustment()
{
    Refresh(&Vx612Data::loggingMicSpeakerAdjustment, &Self::loggingMicSpeakerAdjustmentChanged);
}

void DeviceVx612Object::refreshResetSettingsMenuItem()
{
    Refresh(&Vx612Data::resetSettingsMenuItem, &Self::resetSettingsMenuItemChanged);
}

void DeviceVx612Object::refreshResetAdministratorMenuItem()
{
    Refresh(&Vx612Data::resetAdministratorMenuItem, &Self::resetAdministratorMenuItemChanged);
}

void DeviceVx612Object::refreshSystemMenuItem()
{
    Refresh(&Vx612Data::systemMenuItem, &Self::systemMenuItemChanged);
}

// VX-632

DeviceVx632Object::DeviceVx632Object(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceVx612Object(editor, entry, parent)
{
    // The base constructor has already looked for the VX-612 part. The VX-632 needs its own block
    // too, and without it the whole object becomes not valid, the inherited properties included.
    if (StoredVx632() == nullptr)
        setValid(false, false);
}

void DeviceVx632Object::resetChanges()
{
    // Tested before the base class runs, since the base reset may change the flag that this
    // decision depends on.
    if (!valid() || !modified())
        return;
    // Has to run while the object still counts as modified: the VX-612 reset tests the same flag
    // and would return at once, without restoring anything, if the flag were cleared first.
    DeviceVx612Object::resetChanges();
    setModified(false);
    refreshAllowTap();
    refreshTapControlMode();
    // The occupied slots and the row states are copied from the entry along with the tap settings,
    // so all four follow the entry after a reset.
    refreshOccupiedSlots();
    refreshAbonentsRowStates();
}

QString DeviceVx632Object::matrixId() const
{
    // Read from the entry and not from the buffer, so it shows the stored matrix whatever edits
    // are pending. Without a stored block the text is empty.
    const Vx632Data* stored = StoredVx632();
    return stored != nullptr ? stored->matrixId : QString();
}

bool DeviceVx632Object::allowTap() const
{
    const Vx632Data* block = EditVx632();
    // The order of the tests matters: the block is read only after the null check, and a missing
    // block counts as tapping not allowed.
    return valid() && block != nullptr && block->allowTap;
}

UiEnums::CommutatorTapControlMode DeviceVx632Object::tapControlMode() const
{
    const Vx632Data* block = EditVx632();
    // `Auto` is the answer for an object that is not valid or has no block, as well as a mode that
    // a device can really have.
    return valid() && block != nullptr ? block->tapControlMode : UiEnums::CommutatorTapControlMode::Auto;
}

void DeviceVx632Object::setAllowTap(bool allow)
{
    // The helper Set takes only fields of `Vx612Data`, so the VX-632 fields call SetEdited
    // directly and name this class, whose signals they pass.
    if (Vx632Data* block = EditVx632())
        SetEdited<DeviceVx632Object>(block->allowTap, allow, &DeviceVx632Object::allowTapChanged);
}

void DeviceVx632Object::setTapControlMode(UiEnums::CommutatorTapControlMode mode)
{
    if (Vx632Data* block = EditVx632())
        SetEdited<DeviceVx632Object>(block->tapControlMode, mode, &DeviceVx632Object::tapControlModeChanged);
}

void DeviceVx632Object::refreshAllowTap()
{
    const Vx632Data* stored = StoredVx632();
    Vx632Data* edit = EditVx632();
    // The class is named here for the same reason as in the setters: `Self` stands for the VX-612
    // object, which does not declare this signal.
    if (stored != nullptr && edit != nullptr)
        CopyFromEntry<DeviceVx632Object>(edit->allowTap, stored->allowTap, &DeviceVx632Object::allowTapChanged);
}

void DeviceVx632Object::refreshTapControlMode()
{
    const Vx632Data* stored = StoredVx632();
    Vx632Data* edit = EditVx632();
    if (stored != nullptr && edit != nullptr)
        CopyFromEntry<DeviceVx632Object>(edit->tapControlMode, stored->tapControlMode,
                                         &DeviceVx632Object::tapControlModeChanged);
}

void DeviceVx632Object::refreshOccupiedSlots()
{
    const Vx632Data* stored = StoredVx632();
    Vx632Data* edit = EditVx632();
    // The address test skips the copy if both lookups give the same block, where the value would
    // only be copied onto itself.
    if (stored != nullptr && edit != nullptr && stored != edit)
        CopyFromEntry<DeviceVx632Object>(edit->occupiedSlots, stored->occupiedSlots,
                                         &DeviceVx632Object::occupiedSlotsChanged);
}

void DeviceVx632Object::refreshAbonentsRowStates()
{
    const Vx632Data* stored = StoredVx632();
    Vx632Data* edit = EditVx632();
    // Same rule as for the occupied slots: both blocks must exist and be different ones before the
    // row states are copied.
    if (stored != nullptr && edit != nullptr && stored != edit)
        CopyFromEntry<DeviceVx632Object>(edit->abonentsRowStates, stored->abonentsRowStates,
                                         &DeviceVx632Object::abonentsRowStatesChanged);
}
} // namespace OrvAdmin::Ui
