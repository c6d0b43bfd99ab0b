/*
 * Binds the settings block of one device entry to QML: a property reads the edit buffer, its slot
 * writes the buffer, and its refresh function brings the buffer back to the live entry's value.
 * The signal named in NOTIFY serves both directions, so a view follows a user's edit and a change
 * of the entry in the same way. Private helpers take pointers to members, which lets one routine
 * work on many fields of the block. The matrix panel class derives from the channel-key class and
 * adds lookups of its own block type beside the inherited ones.
 */
#pragma once
// The device objects of the panels with channel keys (VX-602 to VX-640T, the
// selector VX-616S) and of the matrix panel VX-632: headset and device
// gains with their adjustable ranges, per-channel gain permissions, free
// channel and page switching behaviour, menu items, and on the VX-632 the
// tap settings. The values travel inside the device's model-specific block,
// which the device object writes whole when it differs.
//
// The blocks are looked up through the buffer and the live entry on every
// access: a missing block reads as absent (defaults, writes ignored).
//
// Whole-number views over finer stored values (the gain bounds in dB, the
// channel menu time in seconds) keep the entry's own value in the buffer
// until the user picks another number: a bound of -12.7 dB shows as -12 and
// is sent back as -12.7, never as a -12.0 nobody entered.

#include "entryobjects/DeviceVx6xxObject.h"

#include <QtCore/QtGlobal>

#include <cstdint>

namespace OrvAdmin::Ui
{
// A forward declaration is enough here, because the header names the class only inside the
// pointer-to-member type AbonentMuteSetter. Code that forms such a pointer or calls through it
// needs the full definition.
class AbonentObject;
// QML can use instances but not create them: they are built in C++, around an editor and an entry.
// The names in the Q_PROPERTY lines are what QML binds to and what moc resolves, so a renamed
// getter, slot or signal has to be renamed there as well. A property without WRITE, such as
// currentFreeChannelAbonentId, is read-only for the views.
class DeviceVx612Object : public OrvAdmin::Ui::DeviceVx6xxObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool useHeadset READ useHeadset WRITE setUseHeadset NOTIFY useHeadsetChanged)
    Q_PROPERTY(quint64 channelMenuInactivityTimeSec READ channelMenuInactivityTimeSec WRITE
                   setChannelMenuInactivityTimeSec NOTIFY channelMenuInactivityTimeSecChanged)
    Q_PROPERTY(bool allowSelfWiseMicGain READ allowSelfWiseMicGain WRITE setAllowSelfWiseMicGain NOTIFY
                   allowSelfWiseMicGainChanged)
    Q_PROPERTY(bool allowChannelWiseSpeakerGain READ allowChannelWiseSpeakerGain WRITE
                   setAllowChannelWiseSpeakerGain NOTIFY allowChannelWiseSpeakerGainChanged)
    Q_PROPERTY(bool allowChannelWiseMicGain READ allowChannelWiseMicGain WRITE setAllowChannelWiseMicGain NOTIFY
                   allowChannelWiseMicGainChanged)
    Q_PROPERTY(unsigned int hideMissedCallTime READ hideMissedCallTime WRITE setHideMissedCallTime NOTIFY
                   hideMissedCallTimeChanged)
    Q_PROPERTY(quint64 audioDeviceSwitchTimeMs READ audioDeviceSwitchTimeMs WRITE setAudioDeviceSwitchTimeMs NOTIFY
                   audioDeviceSwitchTimeMsChanged)
    Q_PROPERTY(unsigned int freeChannelInactivityTimeoutSec READ freeChannelInactivityTimeoutSec WRITE
                   setFreeChannelInactivityTimeoutSec NOTIFY freeChannelInactivityTimeoutSecChanged)
    Q_PROPERTY(QString currentFreeChannelAbonentId READ currentFreeChannelAbonentId NOTIFY
                   currentFreeChannelAbonentIdChanged)
    Q_PROPERTY(OrvanelCommon::Ui::EPageSwitchingMode pageSwitchingMode READ pageSwitchingMode WRITE
                   setPageSwitchingMode NOTIFY pageSwitchingModeChanged)
    Q_PROPERTY(OrvanelCommon::Ui::EVx6xxIsolatedPageMode isolatedPageMode READ isolatedPageMode WRITE
                   setIsolatedPageMode NOTIFY isolatedPageModeChanged)
    Q_PROPERTY(bool isolatedChannelModeEnabled READ isolatedChannelModeEnabled WRITE setIsolatedChannelModeEnabled
                   NOTIFY isolatedChannelModeEnabledChanged)
    Q_PROPERTY(bool allowChangeIoDevice READ allowChangeIoDevice WRITE setAllowChangeIoDevice NOTIFY
                   allowChangeIoDeviceChanged)
    Q_PROPERTY(bool partnerAutoMuteEnabled READ partnerAutoMuteEnabled WRITE setPartnerAutoMuteEnabled NOTIFY
                   partnerAutoMuteEnabledChanged)
    Q_PROPERTY(int partnerAutoMuteLevelDb READ partnerAutoMuteLevelDb WRITE setPartnerAutoMuteLevelDb NOTIFY
                   partnerAutoMuteLevelDbChanged)
    Q_PROPERTY(bool allowingOffPartner READ allowingOffPartner WRITE setAllowingOffPartner NOTIFY
                   allowingOffPartnerChanged)
    Q_PROPERTY(bool allowFreeChannelClean READ allowFreeChannelClean WRITE setAllowFreeChannelClean NOTIFY
                   allowFreeChannelCleanChanged)
    Q_PROPERTY(bool allowToReassignSlots READ allowToReassignSlots WRITE setAllowToReassignSlots NOTIFY
                   allowToReassignSlotsChanged)
    Q_PROPERTY(
        bool allowResetStates READ allowResetStates WRITE setAllowResetStates NOTIFY allowResetStatesChanged)
    Q_PROPERTY(bool allowTransmissionReset READ allowTransmissionReset WRITE setAllowTransmissionReset NOTIFY
                   allowTransmissionResetChanged)
    Q_PROPERTY(bool allowToMuteMicrophone READ allowToMuteMicrophone WRITE setAllowToMuteMicrophone NOTIFY
                   allowToMuteMicrophoneChanged)
    Q_PROPERTY(bool allowToMuteSpeaker READ allowToMuteSpeaker WRITE setAllowToMuteSpeaker NOTIFY
                   allowToMuteSpeakerChanged)
    Q_PROPERTY(float headsetSpeakerGain READ headsetSpeakerGain WRITE setHeadsetSpeakerGain NOTIFY
                   headsetSpeakerGainChanged)
    Q_PROPERTY(float headsetMicGain READ headsetMicGain WRITE setHeadsetMicGain NOTIFY headsetMicGainChanged)
    Q_PROPERTY(float deviceSpeakerGain READ deviceSpeakerGain WRITE setDeviceSpeakerGain NOTIFY
                   deviceSpeakerGainChanged)
    Q_PROPERTY(float deviceMicGain READ deviceMicGain WRITE setDeviceMicGain NOTIFY deviceMicGainChanged)
    Q_PROPERTY(int lowerBoundChannelSpeakerGainDb READ lowerBoundChannelSpeakerGainDb WRITE
                   setLowerBoundChannelSpeakerGainDb NOTIFY lowerBoundChannelSpeakerGainDbChanged)
    Q_PROPERTY(int upperBoundChannelSpeakerGainDb READ upperBoundChannelSpeakerGainDb WRITE
                   setUpperBoundChannelSpeakerGainDb NOTIFY upperBoundChannelSpeakerGainDbChanged)
    Q_PROPERTY(int lowerBoundChannelMicrophoneGainDb READ lowerBoundChannelMicrophoneGainDb WRITE
                   setLowerBoundChannelMicrophoneGainDb NOTIFY lowerBoundChannelMicrophoneGainDbChanged)
    Q_PROPERTY(int upperBoundChannelMicrophoneGainDb READ upperBoundChannelMicrophoneGainDb WRITE
                   setUpperBoundChannelMicrophoneGainDb NOTIFY upperBoundChannelMicrophoneGainDbChanged)
    Q_PROPERTY(int lowerBoundDeviceSpeakerGainDb READ lowerBoundDeviceSpeakerGainDb WRITE
                   setLowerBoundDeviceSpeakerGainDb NOTIFY lowerBoundDeviceSpeakerGainDbChanged)
    Q_PROPERTY(int upperBoundDeviceSpeakerGainDb READ upperBoundDeviceSpeakerGainDb WRITE
                   setUpperBoundDeviceSpeakerGainDb NOTIFY upperBoundDeviceSpeakerGainDbChanged)
    Q_PROPERTY(int lowerBoundDeviceMicrophoneGainDb READ lowerBoundDeviceMicrophoneGainDb WRITE
                   setLowerBoundDeviceMicrophoneGainDb NOTIFY lowerBoundDeviceMicrophoneGainDbChanged)
    Q_PROPERTY(int upperBoundDeviceMicrophoneGainDb READ upperBoundDeviceMicrophoneGainDb WRITE
                   setUpperBoundDeviceMicrophoneGainDb NOTIFY upperBoundDeviceMicrophoneGainDbChanged)
    Q_PROPERTY(int lowerBoundHeadsetSpeakerGainDb READ lowerBoundHeadsetSpeakerGainDb WRITE
                   setLowerBoundHeadsetSpeakerGainDb NOTIFY lowerBoundHeadsetSpeakerGainDbChanged)
    Q_PROPERTY(int upperBoundHeadsetSpeakerGainDb READ upperBoundHeadsetSpeakerGainDb WRITE
                   setUpperBoundHeadsetSpeakerGainDb NOTIFY upperBoundHeadsetSpeakerGainDbChanged)
    Q_PROPERTY(int lowerBoundHeadsetMicrophoneGainDb READ lowerBoundHeadsetMicrophoneGainDb WRITE
                   setLowerBoundHeadsetMicrophoneGainDb NOTIFY lowerBoundHeadsetMicrophoneGainDbChanged)
    Q_PROPERTY(int upperBoundHeadsetMicrophoneGainDb READ upperBoundHeadsetMicrophoneGainDb WRITE
                   setUpperBoundHeadsetMicrophoneGainDb NOTIFY upperBoundHeadsetMicrophoneGainDbChanged)
    Q_PROPERTY(bool loggingMicSpeakerAdjustment READ loggingMicSpeakerAdjustment WRITE
                   setLoggingMicSpeakerAdjustment NOTIFY loggingMicSpeakerAdjustmentChanged)
    Q_PROPERTY(bool resetSettingsMenuItem READ resetSettingsMenuItem WRITE setResetSettingsMenuItem NOTIFY
                   resetSettingsMenuItemChanged)
    Q_PROPERTY(bool resetAdministratorMenuItem READ resetAdministratorMenuItem WRITE setResetAdministratorMenuItem
                   NOTIFY resetAdministratorMenuItemChanged)
    Q_PROPERTY(bool systemMenuItem READ systemMenuItem WRITE setSystemMenuItem NOTIFY systemMenuItemChanged)

public:
    // Not valid from the start when the entry holds no block of the
    // channel-key panels.
    DeviceVx612Object(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);

    // DeviceVx6xxObject::resetChanges() refreshes the fields common to the panel family and none
    // of those declared below. A field added to this class therefore needs its refresh called from
    // this override, or the reset passes it by.
    void resetChanges() override;

    // The getters look at the edit buffer and not at the entry, so a view shows a pending value
    // before it has been sent. They return a default when there is no block, which a caller can't
    // tell from a stored value that happens to be equal.
    bool useHeadset() const;
    quint64 channelMenuInactivityTimeSec() const;
    bool allowSelfWiseMicGain() const;
    bool allowChannelWiseSpeakerGain() const;
    bool allowChannelWiseMicGain() const;
    unsigned int hideMissedCallTime() const;
    quint64 audioDeviceSwitchTimeMs() const;
    unsigned int freeChannelInactivityTimeoutSec() const;
    // The class offers no slot for this value: it is shown, not edited, and
    // refreshCurrentFreeChannelAbonentId() is what brings in a new one.
    QString currentFreeChannelAbonentId() const;
    OrvanelCommon::Ui::EPageSwitchingMode pageSwitchingMode() const;
    OrvanelCommon::Ui::EVx6xxIsolatedPageMode isolatedPageMode() const;
    bool isolatedChannelModeEnabled() const;
    bool allowChangeIoDevice() const;
    bool partnerAutoMuteEnabled() const;
    int partnerAutoMuteLevelDb() const;
    bool allowingOffPartner() const;
    bool allowFreeChannelClean() const;
    bool allowToReassignSlots() const;
    bool allowResetStates() const;
    bool allowTransmissionReset() const;
    bool allowToMuteMicrophone() const;
    bool allowToMuteSpeaker() const;
    // The four gains are passed to the views as floats with their fraction, unlike the bounds
    // below, which are cut to whole dB. A gain of -12.7 is therefore shown as -12.7 while a bound
    // of -12.7 is shown as -12.
    float headsetSpeakerGain() const;
    float headsetMicGain() const;
    float deviceSpeakerGain() const;
    float deviceMicGain() const;
    // Each bound is the whole-number view of one float, the lower or upper end of a GainRangeData.
    // Because WholeDb() cuts toward zero, different stored values can look the same: -12.7 and
    // -12.0 both show as -12, and 5.9 shows as 5. A shown lower bound below zero can thus be
    // slightly higher than the real one, so don't use these numbers where the exact limit matters.
    int lowerBoundChannelSpeakerGainDb() const;
    int upperBoundChannelSpeakerGainDb() const;
    int lowerBoundChannelMicrophoneGainDb() const;
    int upperBoundChannelMicrophoneGainDb() const;
    int lowerBoundDeviceSpeakerGainDb() const;
    int upperBoundDeviceSpeakerGainDb() const;
    int lowerBoundDeviceMicrophoneGainDb() const;
    int upperBoundDeviceMicrophoneGainDb() const;
    int lowerBoundHeadsetSpeakerGainDb() const;
    int upperBoundHeadsetSpeakerGainDb() const;
    int lowerBoundHeadsetMicrophoneGainDb() const;
    int upperBoundHeadsetMicrophoneGainDb() const;
    bool loggingMicSpeakerAdjustment() const;
    bool resetSettingsMenuItem() const;
    bool resetAdministratorMenuItem() const;
    bool systemMenuItem() const;

    // One request that sets every channel speaker (microphone) gain of the
    // device's abonents in their connections back to 0.
    Q_INVOKABLE void resetChannelSpeakerGain();
    Q_INVOKABLE void resetChannelMicGain();
    // Sets the gain to its default, 0 dB, and sends that one value at once:
    // the device's stored block with only this gain changed, so the panel's
    // other pending edits (and its abonents') stay pending.
    Q_INVOKABLE void resetToDefHeadsetSpeakerGain();
    // Say the stored microphone gain is 4 dB and the user has also picked another page switching
    // mode. This call sends the stored block with the gain at 0 and the stored mode, and the new
    // mode stays pending. Setting 0 through setHeadsetMicGain() instead leaves the gain in the
    // buffer, to go out with the other edits.
    Q_INVOKABLE void resetToDefHeadsetMicGain();
    Q_INVOKABLE void resetToDefDeviceSpeakerGain();
    Q_INVOKABLE void resetToDefDeviceMicGain();

    // Refreshes from the entry's block.
    void refreshUseHeadset();
    // The buffer has to receive the entry's time uncut. This differs from the indication delays of
    // the base class, whose refresh cuts the value to whole seconds before it is stored in the
    // buffer.
    void refreshChannelMenuInactivityTimeSec();
    // One function for each field lets a caller that knows what changed in the entry update just
    // that field. A pending edit of the same field gives way to the entry's value, while pending
    // edits of other fields stay in the buffer.
    void refreshAllowSelfWiseMicGain();
    void refreshAllowChannelWiseSpeakerGain();
    void refreshAllowChannelWiseMicGain();
    void refreshAllowingOffPartner();
    void refreshHideMissedCallTime();
    void refreshAudioDeviceSwitchTimeMs();
    void refreshFreeChannelInactivityTimeoutSec();
    void refreshCurrentFreeChannelAbonentId();
    void refreshPageSwitchingMode();
    void refreshIsolatedPageMode();
    void refreshIsolatedChannelModeEnabled();
    void refreshAllowChangeIoDevice();
    void refreshPartnerAutoMuteEnabled();
    void refreshPartnerAutoMuteLevelDb();
    void refreshAllowFreeChannelClean();
    void refreshAllowToReassignSlots();
    void refreshAllowResetStates();
    void refreshAllowTransmissionReset();
    void refreshAllowToMuteMicrophone();
    void refreshAllowToMuteSpeaker();
    void refreshHeadsetSpeakerGain();
    void refreshHeadsetMicGain();
    void refreshDeviceSpeakerGain();
    void refreshDeviceMicGain();
    // The exact float has to reach the buffer even when the shown number stays the same. If the
    // entry goes from -12.7 to -12.3, both show as -12, but a buffer left at -12.7 would put the
    // old bound back the next time the whole block is written.
    void refreshLowerBoundChannelSpeakerGainDb();
    void refreshUpperBoundChannelSpeakerGainDb();
    void refreshLowerBoundChannelMicrophoneGainDb();
    void refreshUpperBoundChannelMicrophoneGainDb();
    void refreshLowerBoundDeviceSpeakerGainDb();
    void refreshUpperBoundDeviceSpeakerGainDb();
    void refreshLowerBoundDeviceMicrophoneGainDb();
    void refreshUpperBoundDeviceMicrophoneGainDb();
    void refreshLowerBoundHeadsetSpeakerGainDb();
    void refreshUpperBoundHeadsetSpeakerGainDb();
    void refreshLowerBoundHeadsetMicrophoneGainDb();
    void refreshUpperBoundHeadsetMicrophoneGainDb();
    void refreshLoggingMicSpeakerAdjustment();
    void refreshResetSettingsMenuItem();
    void refreshResetAdministratorMenuItem();
    void refreshSystemMenuItem();

    // A stored dB value as the whole number the views show: truncated toward
    // zero, NaN as 0, beyond the integer range at its end.
    static int WholeDb(float db);

Q_SIGNALS:
    // The signals carry no value: a binding reads the getter again when its signal arrives. The
    // buffer must hold the new value before the signal is emitted, or the view would read the old
    // one and stay with it.
    void useHeadsetChanged();
    void channelMenuInactivityTimeSecChanged();
    void allowSelfWiseMicGainChanged();
    void allowChannelWiseSpeakerGainChanged();
    void allowChannelWiseMicGainChanged();
    void hideMissedCallTimeChanged();
    void freeChannelInactivityTimeoutSecChanged();
    void currentFreeChannelAbonentIdChanged();
    void pageSwitchingModeChanged();
    void isolatedPageModeChanged();
    void isolatedChannelModeEnabledChanged();
    void audioDeviceSwitchTimeMsChanged();
    void allowChangeIoDeviceChanged();
    void partnerAutoMuteEnabledChanged();
    void partnerAutoMuteLevelDbChanged();
    void allowingOffPartnerChanged();
    void allowFreeChannelCleanChanged();
    void allowToReassignSlotsChanged();
    void allowResetStatesChanged();
    void allowTransmissionResetChanged();
    void allowToMuteMicrophoneChanged();
    void allowToMuteSpeakerChanged();
    void headsetSpeakerGainChanged();
    void headsetMicGainChanged();
    void deviceSpeakerGainChanged();
    void deviceMicGainChanged();
    // Each end of a range has a signal of its own, so a view that depends on the whole range has
    // to listen to both the lower and the upper one.
    void lowerBoundChannelSpeakerGainDbChanged();
    void upperBoundChannelSpeakerGainDbChanged();
    void lowerBoundChannelMicrophoneGainDbChanged();
    void upperBoundChannelMicrophoneGainDbChanged();
    void lowerBoundDeviceSpeakerGainDbChanged();
    void upperBoundDeviceSpeakerGainDbChanged();
    void lowerBoundDeviceMicrophoneGainDbChanged();
    void upperBoundDeviceMicrophoneGainDbChanged();
    void lowerBoundHeadsetSpeakerGainDbChanged();
    void upperBoundHeadsetSpeakerGainDbChanged();
    void lowerBoundHeadsetMicrophoneGainDbChanged();
    void upperBoundHeadsetMicrophoneGainDbChanged();
    void loggingMicSpeakerAdjustmentChanged();
    void resetSettingsMenuItemChanged();
    void resetAdministratorMenuItemChanged();
    void systemMenuItemChanged();

public Q_SLOTS:
    // The slots return nothing, and a write is dropped without notice when the buffer holds no
    // block. A caller that must know whether a value was taken reads the property back.
    void setUseHeadset(bool useHeadset);
    // Choosing the number already shown keeps the finer time from the entry. Choosing a different
    // number replaces it with whole seconds, and the fraction is gone from the buffer.
    void setChannelMenuInactivityTimeSec(quint64 timeSec);
    void setAllowSelfWiseMicGain(bool allow);
    void setAllowChannelWiseSpeakerGain(bool allow);
    void setAllowChannelWiseMicGain(bool allow);
    void setHideMissedCallTime(unsigned int hideMissedCallTime);
    void setFreeChannelInactivityTimeoutSec(unsigned int timeoutSec);
    void setPageSwitchingMode(OrvanelCommon::Ui::EPageSwitchingMode mode);
    void setIsolatedPageMode(OrvanelCommon::Ui::EVx6xxIsolatedPageMode mode);
    void setIsolatedChannelModeEnabled(bool enabled);
    void setAudioDeviceSwitchTimeMs(quint64 ms);
    void setAllowChangeIoDevice(bool allow);
    void setPartnerAutoMuteEnabled(bool enabled);
    void setPartnerAutoMuteLevelDb(int level);
    void setAllowingOffPartner(bool allow);
    void setAllowFreeChannelClean(bool allow);
    void setAllowToReassignSlots(bool allow);
    void setAllowResetStates(bool allow);
    void setAllowTransmissionReset(bool allow);
    // Turning a mute permission off also unmutes the buffered abonent of a
    // device shown as one row.
    void setAllowToMuteMicrophone(bool allow);
    // The permission belongs to this device's block while the mute flag belongs to the abonent, so
    // one call can leave edits in two objects. Turning the permission on again does not bring the
    // cleared mute back.
    void setAllowToMuteSpeaker(bool allow);
    void setHeadsetSpeakerGain(float gain);
    void setHeadsetMicGain(float gain);
    void setDeviceSpeakerGain(float gain);
    void setDeviceMicGain(float gain);
    // The new number is judged against the shown one. With -12.7 in the buffer, passing -12 leaves
    // -12.7 in place, and passing -13 stores -13.0. To get exactly -12.0 from there, the user has
    // to move to another number first and then back: -13 is stored as -13.0, after which -12 is a
    // different number and is stored as -12.0.
    void setLowerBoundChannelSpeakerGainDb(int value);
    void setUpperBoundChannelSpeakerGainDb(int value);
    void setLowerBoundChannelMicrophoneGainDb(int value);
    void setUpperBoundChannelMicrophoneGainDb(int value);
    void setLowerBoundDeviceSpeakerGainDb(int value);
    void setUpperBoundDeviceSpeakerGainDb(int value);
    void setLowerBoundDeviceMicrophoneGainDb(int value);
    void setUpperBoundDeviceMicrophoneGainDb(int value);
    void setLowerBoundHeadsetSpeakerGainDb(int value);
    void setUpperBoundHeadsetSpeakerGainDb(int value);
    void setLowerBoundHeadsetMicrophoneGainDb(int value);
    void setUpperBoundHeadsetMicrophoneGainDb(int value);
    void setLoggingMicSpeakerAdjustment(bool enabled);
    void setResetSettingsMenuItem(bool shown);
    void setResetAdministratorMenuItem(bool shown);
    void setSystemMenuItem(bool shown);

protected:
    // The channel-key block of the buffer and of the live entry; null where
    // the data holds none (or, for the entry, while not valid).
    Vx612Data* EditVx612() { return EditSpecific<Vx612Data>(); }
    // The const overload lets the getters find the buffer's block without being able to change it.
    // Look the block up anew in each call and don't keep the pointer, since the result may be null
    // the next time.
    const Vx612Data* EditVx612() const { return EditSpecific<Vx612Data>(); }
    // There is only a const form: the entry's block is there to copy from and compare with, and
    // edits belong in the buffer's block.
    const Vx612Data* StoredVx612() const { return StoredSpecific<Vx612Data>(); }

private:
    using Signal = void (DeviceVx612Object::*)();
    using Bound = float GainRangeData::*;
    using Range = GainRangeData Vx612Data::*;

    // The member pointer selects the field. The result is returned by value, so `absent` may be a
    // temporary. T is deduced from both arguments and must come out the same, so a plain 0 for an
    // unsigned field does not compile: pass a value of the field's own type.
    template <class T> T Read(T Vx612Data::*member, const T& absent) const;
    // V is deduced apart from T, so a slot can hand over its own type, such as quint64 or unsigned
    // int, for a field stored in another one. The conversion is then this function's matter, and
    // the compiler no longer checks that the two types match.
    template <class T, class V> void Set(T Vx612Data::*member, const V& value, Signal changed);
    // Buffer and entry hold the same struct, so a single member pointer names the field on both
    // sides and they can't get mixed up. The templates are only declared here: a call needs the
    // body visible in the same source file.
    template <class T> void Refresh(T Vx612Data::*member, Signal changed);
    // The three gain helpers take a plain float member of the block, so they serve the headset and
    // device gains but can't be handed a bound, which lies one level deeper in a GainRangeData.
    void SetGain(float Vx612Data::*gain, float value, Signal changed);
    void RefreshGain(float Vx612Data::*gain, Signal changed);
    // Works from the entry's block and not from the buffer's. Starting from the buffer would send
    // the other pending edits along with the gain.
    void ResetGainToDefault(float Vx612Data::*gain, Signal changed);

    // Two member pointers are applied in turn: `range` picks one GainRangeData in the block,
    // `bound` picks one of its floats. Six ranges with two ends each give the twelve bound
    // properties, all served by this one function. A stored -0.9 reads as 0, since the cut goes
    // toward zero.
    int ReadBound(Range range, Bound bound) const;
    // The comparison has to be made between whole numbers, `value` against WholeDb() of the
    // buffered float. Compared with the float itself, -12 would differ from -12.7, and a view that
    // merely writes back what it shows would turn the bound into -12.0.
    void SetBound(Range range, Bound bound, int value, Signal changed);
    void RefreshBound(Range range, Bound bound, Signal changed);
    void RefreshAllBounds();

    // Stores a different permission; turning it off clears, through `clearMute`, the flag of
    // the one-row device's abonent object. Whether the permission changed.
    using AbonentMuteSetter = void (AbonentObject::*)(bool);
    // Microphone and speaker differ only in the permission field, the abonent's setter and the
    // signal, which is why these three are parameters. They must belong together: a mismatched set
    // would compile and clear the wrong mute flag.
    bool StoreMutePermission(bool Vx612Data::*member, bool allow, AbonentMuteSetter clearMute, Signal changed);
    void ClearAbonentMute(AbonentMuteSetter clearMute);
};

// A matrix panel is a channel-key panel with additions, so the properties, slots and refreshes of
// the base class apply to it unchanged. The matrix id is read-only here; the tap permission and
// the tap control mode can be edited, and each has its own slot, refresh and signal.
class DeviceVx632Object : public OrvAdmin::Ui::DeviceVx612Object
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString matrixId READ matrixId NOTIFY matrixIdChanged)
    Q_PROPERTY(bool allowTap READ allowTap WRITE setAllowTap NOTIFY allowTapChanged)
    Q_PROPERTY(OrvanelCommon::Ui::CommutatorTapControlMode tapControlMode READ tapControlMode WRITE
                   setTapControlMode NOTIFY tapControlModeChanged)

public:
    // Not valid from the start when the entry holds no matrix panel block.
    DeviceVx632Object(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);

    // The inherited resetChanges() knows only the channel-key and common panel fields. The matrix
    // panel's own fields have to be refreshed from this override.
    void resetChanges() override;

    // The entry's matrix id; empty while not valid.
    QString matrixId() const;
    bool allowTap() const;
    OrvanelCommon::Ui::CommutatorTapControlMode tapControlMode() const;

    void refreshAllowTap();
    void refreshTapControlMode();
    // The occupied slots and the abonent rows: the entry's, with their
    // signals where they differ.
    void refreshOccupiedSlots();
    void refreshAbonentsRowStates();

Q_SIGNALS:
    // Emitted by the data manager when the entry's matrix id changes.
    void matrixIdChanged();
    // Emitted by the refreshes when the entry's value differs.
    void occupiedSlotsChanged();
    // This signal and occupiedSlotsChanged() are not the NOTIFY signal of a property in this
    // class, so no binding follows them by itself: whoever shows the slots or rows has to connect
    // to them explicitly.
    void abonentsRowStatesChanged();
    void allowTapChanged();
    void tapControlModeChanged();

public Q_SLOTS:
    // Permission and control mode are stored separately: changing one through its slot names only
    // that one, so a view that wants both changed calls both slots.
    void setAllowTap(bool allow);
    void setTapControlMode(OrvanelCommon::Ui::CommutatorTapControlMode mode);

private:
    // These lookups ask for Vx632Data, while the inherited EditVx612() and StoredVx612() go on
    // asking for Vx612Data. Use the pair that matches the struct in which the field is declared.
    Vx632Data* EditVx632() { return EditSpecific<Vx632Data>(); }
    const Vx632Data* EditVx632() const { return EditSpecific<Vx632Data>(); }
    const Vx632Data* StoredVx632() const { return StoredSpecific<Vx632Data>(); }
};
} // namespace OrvAdmin::Ui
