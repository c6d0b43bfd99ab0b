/*
 * Lets a panel edit one abonent through a buffer: setters change m_buffer, checkModified compares
 * it with the entry, and fillChangeRequest writes the differences into a request. Live values,
 * such as the meters and the parent device, are read from the entry, behind valid() because
 * m_entry must not be dereferenced otherwise. One-value edits bypass the buffer and go straight to
 * the editor. Refreshes run the other way, copying one value of the entry into the buffer. The
 * navigation methods hand out the objects of related devices, slots and intercom members.
 */
#include "entryobjects/AbonentObject.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entryobjects/DeviceObjects.h"
#include "entryobjects/DeviceVx6xxObject.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"
#include "entryobjects/SlotObject.h"
#include "entryobjects/SlotObjects.h"
#include "intercom/ConnectStateRules.h"
#include "intercom/DeviceCapabilities.h"
#include "objects/CustomAttributeRows.h"
#include "objects/IDeviceAbonentsModified.h"
#include "objects/IUiDataEditor.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/FixedValueLists.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/Abonent.h"
#include "rest_api/OperatorAbonentChangeRequest.h"

#include <QtCore/QStringListModel>
#include <QtCore/QVariantMap>
#include <QtQml/QJSEngine>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;
using UiEnums::ETestMode;

// The levels the panels show as whole numbers are kept as the whole number:
// the buffer and the comparisons both see the truncated value, so a level
// nobody edited never counts as an edit.
float Truncated(float value) { return std::trunc(value); }

// The entry's settings as the buffer holds them.
AbonentSettingsData AsBuffered(const AbonentSettingsData& entry)
{
    // Three levels are changed and the rest is a plain copy. An entry threshold of -40.7 becomes
    // -40 here and the buffer holds -40 as well, so comparing the two finds no edit, while
    // comparing with the raw entry would find one.
    AbonentSettingsData data = entry;
    data.globalAutoMuteLevelDb = Truncated(data.globalAutoMuteLevelDb);
    data.noiseGateThresholdDb = Truncated(data.noiseGateThresholdDb);
    data.noiseGateDelayMs = Truncated(data.noiseGateDelayMs);
    return data;
}

// Any difference counts, a NaN on either side included.
bool FloatsDiffer(float a, float b) { return !(a == b); }

// Gathers the three noise gate values into one group. It is called with the buffer when a whole
// edit is sent, and with the entry when a single value is applied at once, so the caller's choice
// decides whether pending edits go along.
RestApi::NoiseGateParams NoiseGateOf(const AbonentSettingsData& data)
{
    RestApi::NoiseGateParams params;
    params.Enabled = data.noiseGateEnabled;
    params.ThresholdDb = data.noiseGateThresholdDb;
    params.DelayMs = data.noiseGateDelayMs;
    return params;
}

// The service tap modes a log may take of an abonent of `ioMode`, each a map
// of its number and text.
QVariantList TapModesOf(UiEnums::AudioIoMode ioMode)
{
    // The candidates are tried in a fixed order, which becomes the order of the list. Disabled is
    // not a candidate, so this list never contains it. If the direction allows none of the four,
    // the list is empty.
    QVariantList modes;
    const auto direction = UiEnums::AudioIoModeTable().Find(ioMode);
    for (const auto mode : {UiEnums::ServiceTapMode::TapIn, UiEnums::ServiceTapMode::TapOut,
                            UiEnums::ServiceTapMode::TapAbonent, UiEnums::ServiceTapMode::TapDevice})
    {
        // The rule takes the tables' counterparts of the two UI enums, not the enums themselves.
        if (!OrvanelCommon::IsTapModeAllowed(direction, UiEnums::ServiceTapModeTable().Find(mode)))
            continue;
        QVariantMap item;
        item.insert(QStringLiteral("number"), static_cast<int>(mode));
        item.insert(QStringLiteral("string"), UiEnums::EnumConvert::ServiceTapModeToStr(mode));
        modes.push_back(item);
    }
    return modes;
}

// The lists of every audio direction, built once for all abonents and again
// after a language change (their texts are translated).
constexpr int kAudioIoModes = static_cast<int>(UiEnums::AudioIoMode::StereoOut) + 1;

QVariantList OfferedTapModes(UiEnums::AudioIoMode ioMode)
{
    // The enum's number is the position in the prebuilt lists, whose count is StereoOut's number
    // plus one. A value outside that range, such as a direction added after StereoOut, gets its
    // list built on the spot instead of indexing past the end.
    const int index = static_cast<int>(ioMode);
    if (index < 0 || index >= kAudioIoModes)
        return TapModesOf(ioMode);
    static const OrvanelCommon::Ui::FixedValueLists::Builders builders = [] {
        OrvanelCommon::Ui::FixedValueLists::Builders made;
        // The builder runs later than this loop, so it has to keep its own copy of the mode; a
        // reference would outlive the loop variable.
        for (int mode = 0; mode < kAudioIoModes; ++mode)
            made.emplace_back([mode] { return TapModesOf(static_cast<UiEnums::AudioIoMode>(mode)); });
        return made;
    }();
    // Made on first read, when the application (whose language changes it
    // hears) exists.
    static OrvanelCommon::Ui::FixedValueLists lists(builders);
    return lists.List(static_cast<std::size_t>(index));
}

bool IsOneOf(ETestMode mode, std::initializer_list<ETestMode> modes)
{
    for (ETestMode candidate : modes)
        if (mode == candidate)
            return true;
    return false;
}
} // namespace

// The buffer starts as a truncated copy of the entry, so a new object compares as unedited.
// CurrentCustomAttributeKeys() already needs editor() in the initializer list, which works because
// the base class is constructed first.
AbonentObject::AbonentObject(IUiDataEditor& editor, AbonentEntry& entry)
    : OrvEditableObject(editor),
      m_entry(&entry),
      m_buffer(AsBuffered(entry.data)),
      // Owned by the object, never by a parent or the JavaScript engine.
      m_customAttributesModel(new QStringListModel()),
      m_customAttributeKeys(CurrentCustomAttributeKeys())
{
    // setStringList resets the model and does not emit dataChanged, so filling the rows never
    // passes for an edit by the user.
    m_customAttributesModel->setStringList(entry.customAttributeValues);
    // The QML engine may take ownership of a parentless QObject returned from a method call and
    // delete it. Fixing the ownership here keeps the destructor's delete the only one.
    QJSEngine::setObjectOwnership(m_customAttributesModel, QJSEngine::CppOwnership);
    // An edited row arrives as dataChanged, and this is how it joins the buffered settings in the
    // edited flag.
    connect(m_customAttributesModel, &QAbstractItemModel::dataChanged, this, [this] { checkModified(); });
    connect(this, &OrvEditableObject::modifiedChanged, this, &AbonentObject::OnModifiedChanged);
    // The kept members go first, so that whoever hears the change reads anew.
    connect(this, &AbonentObject::connectionsChanged, this, [this] {
        // Both members have to be reset. An empty m_members with the flag still set would read as
        // a finished walk that found nobody, and allIcomAbonents would go on returning an empty
        // list.
        m_membersWalked = false;
        m_members.clear();
        Q_EMIT allIcomAbonentsChanged();
    });
    // The buffer already holds the entry's test mode, so the flags derived from it must be brought
    // in line once before anyone reads them.
    UpdateTestModeFlags();
}

// setModified(false) works through modifiedChanged and OnModifiedChanged, which reads
// m_entry->device. That is why it happens here, while this part of the object still exists, and
// only with a valid entry.
AbonentObject::~AbonentObject()
{
    // The device object stops counting this object's edits.
    if (valid())
        setModified(false);
    // The model has no parent, so nothing else deletes it. Deleting it also ends its connection to
    // checkModified.
    delete m_customAttributesModel;
}

// The title is the buffered one, so a pending edit shows here before it is applied, and the text
// stays available when the object is no longer valid.
QString AbonentObject::getTitle() const { return m_buffer.title; }

// Gives null once the object is no longer valid, so callers must check the pointer before using
// it.
EntryBase* AbonentObject::getEntryPtr() const { return valid() ? m_entry : nullptr; }

QString AbonentObject::getId() const { return valid() ? m_entry->data.abonentId : QString(); }

EntryType AbonentObject::getType() const { return EntryType::Abonent; }

int AbonentObject::applyChanges(bool resetOnFailure)
{
    return ApplyThrough(resetOnFailure, [this] { return editor().ApplyAbonent(*m_entry); });
}

// The result matters only to derived classes, which restore their own values after ResetSettings
// returns true; there is nothing further to restore here.
void AbonentObject::resetChanges() { (void)ResetSettings(); }

// This is the default for abonents; a type that must stay overrides it, as
// AbonentDectSpecificObject does for routers.
bool AbonentObject::canBeRemoved() const { return true; }

bool AbonentObject::forcedUnsavedChangesDialog() const { return false; }

// Dereferences the entry without a check, so the caller has to make sure of valid() first.
const AbonentSettingsData& AbonentObject::entryData() const { return m_entry->data; }

void AbonentObject::checkModified()
{
    if (!valid())
        return;
    // The flag is worked out anew from both sides and not just switched on, so typing a value and
    // then typing the old one back clears it. The custom attributes need their own comparison
    // because their edited rows live in the model and not in m_buffer.
    const bool modified =
        !(m_buffer == AsBuffered(m_entry->data)) || m_customAttributesModel->stringList() != m_entry->customAttributeValues;
    setModified(modified);
}

// Writes the edits, and nothing else, into the request and returns whether there were any. The
// comparison is with the entry as it is now, not as it was when the object was made: a value that
// the server has meanwhile set to the edited one is no longer sent. With only the title edited,
// request.title is assigned and the other fields are left as they came.
bool AbonentObject::fillChangeRequest(RestApi::Abonent& request)
{
    if (!valid())
        return false;
    // Truncated like the buffer. Against the raw entry a level of -30.5 would differ from the
    // buffered -30 and be sent although nobody touched it.
    const AbonentSettingsData entry = AsBuffered(m_entry->data);
    const AbonentSettingsData& edit = m_buffer;
    bool written = false;
    // Assigning and marking go together, so a field added with put cannot be written and then
    // missed in the result. The blocks below that fill a field directly have to set the mark
    // themselves.
    auto put = [&written](auto& target, auto value) {
        target = std::move(value);
        written = true;
    };

    if (edit.title != entry.title)
        put(request.title, QtCommon::ToStdWString(edit.title));
    if (FloatsDiffer(edit.inGain, entry.inGain))
        put(request.inGain, edit.inGain);
    if (FloatsDiffer(edit.outGain, entry.outGain))
        put(request.outGain, edit.outGain);
    if (edit.enabled != entry.enabled)
        put(request.enabled, edit.enabled);
    if (edit.alias != entry.alias)
        put(request.alias, QtCommon::ToStdWString(edit.alias));
    if (edit.comment != entry.comment)
        put(request.comment, QtCommon::ToStdWString(edit.comment));
    if (edit.matrixGroupId != entry.matrixGroupId)
        put(request.groupId, QtCommon::ToStdWString(edit.matrixGroupId));
    if (edit.showGroup != entry.showGroup)
        put(request.showGroup, edit.showGroup);
    if (edit.showAlias != entry.showAlias)
        put(request.showAlias, edit.showAlias);
    if (edit.enableLogging != entry.enableLogging)
        put(request.enableLogging, edit.enableLogging);
    if (edit.writeAudioLogsToRootFolder != entry.writeAudioLogsToRootFolder)
        put(request.writeAudioLogsToRootFolder, edit.writeAudioLogsToRootFolder);

    if (edit.logServiceTapMode != entry.logServiceTapMode)
    {
        // Disabled is the service switched off; any other mode switches it
        // on with that mode.
        const bool tapOn = edit.logServiceTapMode != UiEnums::ServiceTapMode::Disabled;
        // One UI value is spread over two request fields. Going from Disabled to TapIn sends true
        // together with TapIn; going from TapIn to Disabled sends false and leaves the mode field
        // alone.
        put(request.enableLogTapService, tapOn);
        if (tapOn)
            request.logServiceTapMode = UiEnums::ServiceTapModeTable().Find(edit.logServiceTapMode);
    }

    if (edit.enableEchoCanceller != entry.enableEchoCanceller)
        put(request.enableEchoCanceller, edit.enableEchoCanceller);
    if (edit.enableNoiseSuppression != entry.enableNoiseSuppression)
        put(request.enableNoiseSuppression, edit.enableNoiseSuppression);
    if (edit.nsLevel != entry.nsLevel)
        put(request.nsLevel, UiEnums::NoiseReductionLevelTable().Find(edit.nsLevel));
    if (edit.enableGainController != entry.enableGainController)
        put(request.enableGainControl, edit.enableGainController);
    if (edit.enableTransientSuppression != entry.enableTransientSuppression)
        put(request.enableTransientSuppression, edit.enableTransientSuppression);
    if (edit.audioProcessorResetIntervalSeconds != entry.audioProcessorResetIntervalSeconds)
        put(request.audioProcessorResetIntervalSeconds, edit.audioProcessorResetIntervalSeconds);
    if (edit.muteIn != entry.muteIn)
        put(request.muteIn, edit.muteIn);
    if (edit.muteOut != entry.muteOut)
        put(request.muteOut, edit.muteOut);
    if (edit.globalAutoMuteEnabled != entry.globalAutoMuteEnabled)
        put(request.globalAutoMuteEnabled, edit.globalAutoMuteEnabled);
    // The request carries this level as a whole number, so it is converted after truncation; -30
    // goes out as the integer -30.
    if (FloatsDiffer(edit.globalAutoMuteLevelDb, entry.globalAutoMuteLevelDb))
        put(request.globalAutoMuteLevelDb, static_cast<std::int32_t>(Truncated(edit.globalAutoMuteLevelDb)));

    if (edit.useOwnVoxThresholds != entry.useOwnVoxThresholds)
        put(request.useOwnVoxThresholds, edit.useOwnVoxThresholds);
    // The three differences are worked out first because the group may be created only if at least
    // one of them holds; an untouched group must stay absent from the request.
    const bool countDiffers = edit.signalDeactivationCount != entry.signalDeactivationCount;
    const bool activationDiffers = FloatsDiffer(edit.signalActivationLevel, entry.signalActivationLevel);
    const bool deactivationDiffers = FloatsDiffer(edit.signalDeactivationLevel, entry.signalDeactivationLevel);
    if (countDiffers || activationDiffers || deactivationDiffers)
    {
        // Only the members that differ are filled in; the others stay as emplace() made them.
        // Raising just the activation level therefore leaves the count and the deactivation level
        // of the group unassigned.
        RestApi::VoxThresholds& vox = request.voxThresholds.emplace();
        if (countDiffers)
            vox.SignalDeactivationCount = static_cast<std::uint32_t>(edit.signalDeactivationCount);
        if (activationDiffers)
            vox.SignalActivationLevel = edit.signalActivationLevel;
        if (deactivationDiffers)
            vox.SignalDeactivationLevel = edit.signalDeactivationLevel;
        written = true;
    }

    // A buffer without a block has nothing to say about the entry's.
    if (edit.specific.index() != kAbonentNoSpecific && !(edit.specific == entry.specific))
    {
        // One changed member is enough to pass the whole block on, since the comparison covers the
        // block as a unit.
        FillRestSpecific(edit.specific, request);
        written = true;
    }

    // Row i belongs to the key i the rows were filled for; once the
    // editor's keys have changed, the rows may stand for other attributes
    // and go out under none.
    if (WriteChangedCustomAttributes(m_customAttributeKeys, CurrentCustomAttributeKeys(),
                                     m_customAttributesModel->stringList(), m_entry->customAttributeValues,
                                     request.customAttributeValues))
        written = true;

    // Here one difference sends all three values, unlike the thresholds above. Changing the gate's
    // threshold from -40 to -35 also sends the buffered enabled flag and the buffered delay.
    if (edit.noiseGateEnabled != entry.noiseGateEnabled ||
        FloatsDiffer(edit.noiseGateThresholdDb, entry.noiseGateThresholdDb) ||
        FloatsDiffer(edit.noiseGateDelayMs, entry.noiseGateDelayMs))
        put(request.noiseGateParams, NoiseGateOf(edit));

    // The map is sent whole, so roles in matrices other than the intercom's IFB one must still be
    // in the buffer at this point. SetIfbFlagQuietly takes care to leave them there.
    if (edit.matrices != entry.matrices)
        put(request.matrices, edit.matrices);

    if (edit.canManageDynamicConnections != entry.canManageDynamicConnections)
        put(request.canManageDynamicConnections, edit.canManageDynamicConnections);
    if (edit.dynamicPartners != entry.dynamicPartners)
    {
        // The set is created even if no partner is left. Removing the last partner thus sends an
        // empty set, which is different from a field that is not there because nothing changed.
        std::set<std::wstring>& partners = request.dynamicPartners.emplace();
        for (const QString& partner : edit.dynamicPartners)
            partners.insert(QtCommon::ToStdWString(partner));
        written = true;
    }
    if (edit.enableDBLogging != entry.enableDBLogging)
        put(request.enableDbLogging, edit.enableDBLogging);
    return written;
}

// The owning device --------------------------------------------------------

quint64 AbonentObject::parentDeviceEntryPtr() const
{
    // The device is passed as a number made from its entry's address, and 0 stands for no device.
    // It identifies the device and must not be taken for a lasting id.
    return valid() ? static_cast<quint64>(EntryAddress(m_entry->device)) : 0;
}

// This and the device getters below follow m_entry->device without testing it, so they count on a
// valid entry having a device.
QString AbonentObject::deviceId() const { return valid() ? m_entry->device->data.deviceId : QString(); }

QString AbonentObject::deviceTitle() const { return valid() ? m_entry->device->data.title : QString(); }

bool AbonentObject::isVx612Like() const { return valid() && m_entry->device->isVx612Like; }

bool AbonentObject::isGatewayDevice() const { return valid() && m_entry->device->isGatewayDevice; }

UiEnums::DeviceType AbonentObject::deviceType() const
{
    return valid() ? m_entry->device->data.deviceType : UiEnums::DeviceType{};
}

bool AbonentObject::isVx6xx() const { return valid() && m_entry->device->isVx6xx; }

bool AbonentObject::enableNoiseEdit() const
{
    // The fallback is true here, whereas the other flags of this section fall back to false:
    // without a valid entry there is no device type that could rule the editing out.
    if (!valid())
        return true;
    const DeviceEntry& device = *m_entry->device;
    return device.data.deviceType != UiEnums::DeviceType::Desktop && !device.IsVx6xxDeviceEmulator();
}

// The entry's live values ----------------------------------------------------

bool AbonentObject::available() const { return valid() && m_entry->data.available; }

// The live getters return zero, false or an empty value without a valid entry. For the enums that
// is the enumerator numbered zero, which cannot be told apart from a real value, so valid() has to
// be consulted where the difference matters.
unsigned int AbonentObject::audioIoNum() const { return valid() ? m_entry->data.audioIoNum : 0u; }

UiEnums::AudioIoMode AbonentObject::audioIoMode() const
{
    return valid() ? m_entry->data.audioIoMode : UiEnums::AudioIoMode{};
}

// Reads the entry, while setEnabled changes the buffer. The two disagree as long as an edit of the
// switch is pending, which lets a panel show both the wish and the actual state.
bool AbonentObject::enabledOnServer() const { return valid() && m_entry->data.enabled; }

QString AbonentObject::matrixGroupName() const { return valid() ? m_entry->GetMatrixGroupName() : QString(); }

QVariantList AbonentObject::availableLogServiceTapModes() const
{
    if (!valid())
        return {};
    // The direction comes from the entry because it is not an editable setting; the prebuilt list
    // for it is returned.
    return OfferedTapModes(m_entry->data.audioIoMode);
}

QString AbonentObject::vuText() const { return valid() ? m_entry->GetVuText() : QString(); }

float AbonentObject::inVu() const { return valid() ? m_entry->data.inVu : 0.0f; }

float AbonentObject::outVu() const { return valid() ? m_entry->data.outVu : 0.0f; }

float AbonentObject::inVuStereoSecond() const { return valid() ? m_entry->data.inVuStereoSecond : 0.0f; }

float AbonentObject::outVuStereoSecond() const { return valid() ? m_entry->data.outVuStereoSecond : 0.0f; }

UiEnums::PflType AbonentObject::pflType() const { return valid() ? m_entry->data.pflType : UiEnums::PflType{}; }

bool AbonentObject::controlled() const { return valid() && m_entry->data.controlled; }

// The buffer -------------------------------------------------------------------

int AbonentObject::globalAutoMuteLevelDb() const
{
    return static_cast<int>(Truncated(m_buffer.globalAutoMuteLevelDb));
}

int AbonentObject::noiseGateThresholdDb() const { return static_cast<int>(Truncated(m_buffer.noiseGateThresholdDb)); }

unsigned int AbonentObject::noiseGateDelayMs() const
{
    // A negative float must not be converted to unsigned, which is undefined in C++, so anything
    // not above zero becomes 0. A delay of 12.9 gives 12, while -3 and NaN give 0.
    const float delay = Truncated(m_buffer.noiseGateDelayMs);
    return delay > 0.0f ? static_cast<unsigned int>(delay) : 0u;
}

// The two IFB flags are no fields of their own. Both are read from the one role that the buffer's
// matrices yield, so a change to that map changes them as well and the matching signals must be
// emitted by whoever makes it.
bool AbonentObject::isIfbSource() const { return m_buffer.IfbRole().IsSource; }

bool AbonentObject::isIfbDestination() const { return m_buffer.IfbRole().IsDestination; }

void AbonentObject::setInGain(float gain) { SetBuffered(m_buffer.inGain, gain, &AbonentObject::inGainChanged); }

void AbonentObject::setOutGain(float gain) { SetBuffered(m_buffer.outGain, gain, &AbonentObject::outGainChanged); }

void AbonentObject::setEnabled(bool enabled)
{
    SetBuffered(m_buffer.enabled, enabled, &AbonentObject::enabledChanged);
}

void AbonentObject::setTitle(const QString& title)
{
    // Line breaks are replaced before the value is stored, so the comparison with the entry and
    // the request both see the converted text. Alias and comment are handled the same way.
    SetBuffered(m_buffer.title, QtCommon::ReplaceLineBreaks(title), &AbonentObject::titleChanged);
}

void AbonentObject::setAlias(const QString& alias)
{
    SetBuffered(m_buffer.alias, QtCommon::ReplaceLineBreaks(alias), &AbonentObject::aliasChanged);
}

void AbonentObject::setComment(const QString& comment)
{
    SetBuffered(m_buffer.comment, QtCommon::ReplaceLineBreaks(comment), &AbonentObject::commentChanged);
}

void AbonentObject::setMatrixGroupId(const QString& matrixGroupId)
{
    SetBuffered(m_buffer.matrixGroupId, matrixGroupId, &AbonentObject::matrixGroupIdChanged);
}

void AbonentObject::setTestMode(ETestMode mode)
{
    // The steps are written out here because the derived flags have to be renewed between the
    // change and checkModified. Listeners of testModeChanged run before that renewal, so the flags
    // should be followed through their own signals.
    if (detail::SetAndNotify(*this, m_buffer.testMode, mode, &AbonentObject::testModeChanged))
    {
        UpdateTestModeFlags();
        checkModified();
    }
}

void AbonentObject::setShowGroup(bool show) { SetBuffered(m_buffer.showGroup, show, &AbonentObject::showGroupChanged); }

void AbonentObject::setShowAlias(bool show) { SetBuffered(m_buffer.showAlias, show, &AbonentObject::showAliasChanged); }

void AbonentObject::setEnableLogging(bool enable)
{
    SetBuffered(m_buffer.enableLogging, enable, &AbonentObject::enableLoggingChanged);
}

void AbonentObject::setWriteAudioLogsToRootFolder(bool write)
{
    SetBuffered(m_buffer.writeAudioLogsToRootFolder, write, &AbonentObject::writeAudioLogsToRootFolderChanged);
}

void AbonentObject::setLogServiceTapMode(UiEnums::ServiceTapMode mode)
{
    SetBuffered(m_buffer.logServiceTapMode, mode, &AbonentObject::logServiceTapModeChanged);
}

void AbonentObject::setEnableEchoCanceller(bool enable)
{
    SetBuffered(m_buffer.enableEchoCanceller, enable, &AbonentObject::enableEchoCancellerChanged);
}

void AbonentObject::setEnableNoiseSuppression(bool enable)
{
    SetBuffered(m_buffer.enableNoiseSuppression, enable, &AbonentObject::enableNoiseSuppressionChanged);
}

void AbonentObject::setNsLevel(UiEnums::NoiseReductionLevel level)
{
    SetBuffered(m_buffer.nsLevel, level, &AbonentObject::nsLevelChanged);
}

void AbonentObject::setEnableGainController(bool enable)
{
    SetBuffered(m_buffer.enableGainController, enable, &AbonentObject::enableGainControllerChanged);
}

void AbonentObject::setEnableTransientSuppression(bool enable)
{
    SetBuffered(m_buffer.enableTransientSuppression, enable, &AbonentObject::enableTransientSuppressionChanged);
}

void AbonentObject::setAudioProcessorResetIntervalSeconds(int seconds)
{
    // The buffer keeps this as a 32-bit integer, so the argument is converted first to match the
    // member's type.
    SetBuffered(m_buffer.audioProcessorResetIntervalSeconds, static_cast<std::int32_t>(seconds),
                &AbonentObject::audioProcessorResetIntervalSecondsChanged);
}

void AbonentObject::setMuteIn(bool mute) { SetBuffered(m_buffer.muteIn, mute, &AbonentObject::muteInChanged); }

void AbonentObject::setMuteOut(bool mute) { SetBuffered(m_buffer.muteOut, mute, &AbonentObject::muteOutChanged); }

void AbonentObject::setGlobalAutoMuteEnabled(bool enable)
{
    SetBuffered(m_buffer.globalAutoMuteEnabled, enable, &AbonentObject::globalAutoMuteEnabledChanged);
}

void AbonentObject::setGlobalAutoMuteLevelDb(int level)
{
    // A whole number stored as a float matches the truncated form of the entry. With an entry of
    // -30.6 the buffer starts at -30; setting -25 is an edit, and setting -30 again makes the two
    // equal.
    SetBuffered(m_buffer.globalAutoMuteLevelDb, static_cast<float>(level), &AbonentObject::globalAutoMuteLevelDbChanged);
}

void AbonentObject::setNoiseGateEnabled(bool enable)
{
    SetBuffered(m_buffer.noiseGateEnabled, enable, &AbonentObject::noiseGateEnabledChanged);
}

void AbonentObject::setNoiseGateThresholdDb(int threshold)
{
    SetBuffered(m_buffer.noiseGateThresholdDb, static_cast<float>(threshold),
                &AbonentObject::noiseGateThresholdDbChanged);
}

void AbonentObject::setNoiseGateDelayMs(unsigned int delayMs)
{
    // A float holds whole numbers exactly up to 16777216. A longer delay could be rounded and read
    // back slightly different.
    SetBuffered(m_buffer.noiseGateDelayMs, static_cast<float>(delayMs), &AbonentObject::noiseGateDelayMsChanged);
}

// Changes one of the two flags in the buffer and returns whether it changed anything. It emits
// nothing and does not touch the edited flag, so that both a user's edit and a refresh can use it
// and do the rest in their own way.
bool AbonentObject::SetIfbFlagQuietly(bool source, bool value)
{
    // Works on a copy of the role, so the flag that was not asked for keeps its value when the
    // role is written back.
    RestApi::AbonentMatrixRole role = m_buffer.IfbRole();
    bool& flag = source ? role.IsSource : role.IsDestination;
    if (flag == value)
        return false;
    flag = value;
    // Other matrices travel unchanged with the whole map.
    if (role.IsSource || role.IsDestination)
        m_buffer.matrices[AbonentSettingsData::kIfbMatrix] = role;
    else
        m_buffer.matrices.erase(AbonentSettingsData::kIfbMatrix);
    // By now a role with neither flag has been erased and not stored as an empty one. Otherwise,
    // for an abonent without a role, setting a flag and clearing it again would leave an extra
    // element in the map, and the matrices would still differ from the entry's.
    return true;
}

void AbonentObject::SetIfbRole(bool source, bool value)
{
    // Stopping here when nothing changed keeps a binding that writes back the value it has just
    // read from setting off another round of signals.
    if (!SetIfbFlagQuietly(source, value))
        return;
    if (source)
        Q_EMIT isIfbSourceChanged();
    else
        Q_EMIT isIfbDestinationChanged();
    checkModified();
}

void AbonentObject::setIsIfbSource(bool source) { SetIfbRole(true, source); }

void AbonentObject::setIsIfbDestination(bool destination) { SetIfbRole(false, destination); }

void AbonentObject::setUseOwnVoxThresholds(bool use)
{
    SetBuffered(m_buffer.useOwnVoxThresholds, use, &AbonentObject::useOwnVoxThresholdsChanged);
}

void AbonentObject::setSignalDeactivationCount(int count)
{
    SetBuffered(m_buffer.signalDeactivationCount, static_cast<std::int32_t>(count),
                &AbonentObject::signalDeactivationCountChanged);
}

void AbonentObject::setSignalActivationLevel(float level)
{
    SetBuffered(m_buffer.signalActivationLevel, level, &AbonentObject::signalActivationLevelChanged);
}

void AbonentObject::setSignalDeactivationLevel(float level)
{
    SetBuffered(m_buffer.signalDeactivationLevel, level, &AbonentObject::signalDeactivationLevelChanged);
}

void AbonentObject::setCanManageDynamicConnections(bool can)
{
    SetBuffered(m_buffer.canManageDynamicConnections, can, &AbonentObject::canManageDynamicConnectionsChanged);
}

void AbonentObject::setDynamicPartners(const QSet<QString>& partners)
{
    SetBuffered(m_buffer.dynamicPartners, partners, &AbonentObject::dynamicPartnersChanged);
}

void AbonentObject::setEnableDBLogging(bool enable)
{
    SetBuffered(m_buffer.enableDBLogging, enable, &AbonentObject::enableDBLoggingChanged);
}

// Test modes ---------------------------------------------------------------------

ETestMode AbonentObject::ResolveTestMode(ETestMode current, ETestMode requested)
{
    if (requested == current)
        return ETestMode::Off;
    if (current == ETestMode::Off || requested == ETestMode::Off)
        return requested;
    // One row is one permitted transition, looked up by the pair of current and requested mode.
    // Modes already dealt with above, Off and the active mode itself, need no rows.
    struct Step
    {
        ETestMode current;
        ETestMode requested;
        ETestMode result;
    };
    // The combined modes behave like two independent switches. ToneAll is Tone plus ToneServer, so
    // requesting ToneAll while Tone is on flips Tone away and leaves ToneServer. Tone and Tone2
    // never combine. A new combined mode needs rows for entering it and for leaving it by either
    // part, as well as its place in UpdateTestModeFlags.
    static constexpr Step kSteps[] = {
        {ETestMode::Tone, ETestMode::Loop, ETestMode::LoopAndTone},
        {ETestMode::Tone, ETestMode::ToneServer, ETestMode::ToneAll},
        {ETestMode::Tone, ETestMode::ToneAll, ETestMode::ToneServer},
        {ETestMode::Loop, ETestMode::Tone, ETestMode::LoopAndTone},
        {ETestMode::Loop, ETestMode::Tone2, ETestMode::LoopAndTone2},
        {ETestMode::LoopAndTone, ETestMode::Tone, ETestMode::Loop},
        {ETestMode::LoopAndTone, ETestMode::Loop, ETestMode::Tone},
        {ETestMode::Tone2, ETestMode::Loop, ETestMode::LoopAndTone2},
        {ETestMode::Tone2, ETestMode::Tone2Server, ETestMode::Tone2All},
        {ETestMode::Tone2, ETestMode::Tone2All, ETestMode::Tone2Server},
        {ETestMode::LoopAndTone2, ETestMode::Tone2, ETestMode::Loop},
        {ETestMode::LoopAndTone2, ETestMode::Loop, ETestMode::Tone2},
        {ETestMode::ToneServer, ETestMode::Tone, ETestMode::ToneAll},
        {ETestMode::ToneServer, ETestMode::ToneAll, ETestMode::Tone},
        {ETestMode::Tone2Server, ETestMode::Tone2, ETestMode::Tone2All},
        {ETestMode::Tone2Server, ETestMode::Tone2All, ETestMode::Tone2},
        {ETestMode::ToneAll, ETestMode::Tone, ETestMode::ToneServer},
        {ETestMode::ToneAll, ETestMode::ToneServer, ETestMode::Tone},
        {ETestMode::Tone2All, ETestMode::Tone2, ETestMode::Tone2Server},
        {ETestMode::Tone2All, ETestMode::Tone2Server, ETestMode::Tone2},
    };
    for (const Step& step : kSteps)
        if (step.current == current && step.requested == requested)
            return step.result;
    // Pairs without a row end the test. This covers Tone followed by Tone2, anything combined with
    // LoopBack, and a request for LoopAndTone while another mode is running.
    return ETestMode::Off;
}

int AbonentObject::setAndResolveTestMode(ETestMode mode)
{
    // The entry is read directly below, before ApplyImmediately is entered, so validity has to be
    // settled here; the caller gets -1.
    if (!valid())
        return -1;
    // The request is resolved against the buffered mode, the one that the flags shown to the panel
    // come from, while the check for an unneeded change uses the entry's mode. With Loop in both
    // and Tone requested, LoopAndTone is what goes to the editor.
    const ETestMode result = ResolveTestMode(m_buffer.testMode, mode);
    return ApplyImmediately(result == m_entry->data.testMode,
                            [this, result] { return editor().SetApplyTestMode(*m_entry, static_cast<int>(result)); });
}

// Splits the one buffered mode into the flags that the panel's buttons can bind to. It has to run
// after every change of m_buffer.testMode, which the constructor, setTestMode and refreshTestMode
// see to.
void AbonentObject::UpdateTestModeFlags()
{
    const ETestMode mode = m_buffer.testMode;
    auto update = [this](bool& flag, bool value, void (AbonentObject::*changed)()) {
        detail::SetAndNotify(*this, flag, value, changed);
    };
    // A combined mode raises more than one flag: LoopAndTone sets this one and m_hasLoop, and
    // ToneAll sets this one and m_hasToneServer.
    update(m_hasTone, IsOneOf(mode, {ETestMode::Tone, ETestMode::LoopAndTone, ETestMode::ToneAll}),
           &AbonentObject::hasToneChanged);
    update(m_hasTone2, IsOneOf(mode, {ETestMode::Tone2, ETestMode::LoopAndTone2, ETestMode::Tone2All}),
           &AbonentObject::hasTone2Changed);
    update(m_hasToneServer, IsOneOf(mode, {ETestMode::ToneServer, ETestMode::ToneAll}),
           &AbonentObject::hasToneServerChanged);
    update(m_hasTone2Server, IsOneOf(mode, {ETestMode::Tone2Server, ETestMode::Tone2All}),
           &AbonentObject::hasTone2ServerChanged);
    update(m_hasLoop, IsOneOf(mode, {ETestMode::Loop, ETestMode::LoopAndTone, ETestMode::LoopAndTone2}),
           &AbonentObject::hasLoopChanged);
    // LoopBack has no combined form, so a plain comparison is enough.
    update(m_hasLoopBack, mode == ETestMode::LoopBack, &AbonentObject::hasLoopBackChanged);
}

// One-value edits ----------------------------------------------------------------

int AbonentObject::setAndApplyInGain(float gain)
{
    // The first argument tells ApplyImmediately that the entry already has the value. Validity is
    // part of that expression because the entry must not be read without it; the lambda
    // dereferences m_entry too and so relies on being called for a valid object only. The request
    // names the one gain and leaves m_buffer alone.
    return ApplyImmediately(valid() && GainsEqual(gain, m_entry->data.inGain), [this, gain] {
        return editor().ApplyOperatorAbonentChange(
            *m_entry, [gain](RestApi::OperatorAbonentChangeRequest& request) { request.InGain = gain; });
    });
}

int AbonentObject::setAndApplyOutGain(float gain)
{
    return ApplyImmediately(valid() && GainsEqual(gain, m_entry->data.outGain), [this, gain] {
        return editor().ApplyOperatorAbonentChange(
            *m_entry, [gain](RestApi::OperatorAbonentChangeRequest& request) { request.OutGain = gain; });
    });
}

// Sends the noise gate group with one value changed. The other two come from the entry and not
// from the buffer, so edits still pending in the panel are not applied by accident. They are not
// truncated either: a stored delay of 12.5 goes back as 12.5.
template <class Edit> int AbonentObject::ApplyNoiseGateChange(const Edit& edit)
{
    const RestApi::NoiseGateParams params = NoiseGateOf(m_entry->data);
    // The group is captured by value but the edit by reference, so the editor has to run this
    // lambda before ApplyAbonentChange returns. Deferring it would leave the reference dangling.
    return editor().ApplyAbonentChange(*m_entry, [params, &edit](RestApi::Abonent& request) {
        edit(request.noiseGateParams.emplace(params));
    });
}

int AbonentObject::setAndApplyNoiseGateEnabled(bool enabled)
{
    return ApplyImmediately(valid() && enabled == m_entry->data.noiseGateEnabled, [this, enabled] {
        return ApplyNoiseGateChange([enabled](RestApi::NoiseGateParams& params) { params.Enabled = enabled; });
    });
}

int AbonentObject::setAndApplyNoiseGateThresholdDb(int threshold)
{
    const float value = static_cast<float>(threshold);
    // The comparison uses the entry's full value. If the entry has -40.5, which the panel shows as
    // -40, then applying -40 is a real change and is sent.
    return ApplyImmediately(valid() && value == m_entry->data.noiseGateThresholdDb, [this, value] {
        return ApplyNoiseGateChange([value](RestApi::NoiseGateParams& params) { params.ThresholdDb = value; });
    });
}

int AbonentObject::setAndApplyMatrixGroupId(const QString& matrixGroupId)
{
    return ApplyImmediately(valid() && matrixGroupId == m_entry->data.matrixGroupId, [this, matrixGroupId] {
        // The outer lambda owns a copy of the id and the inner one refers to that copy, which
        // lives until the outer call ends.
        return editor().ApplyAbonentChange(*m_entry, [&matrixGroupId](RestApi::Abonent& request) {
            request.groupId = QtCommon::ToStdWString(matrixGroupId);
        });
    });
}

// Replaces the partners as a whole, so the caller passes the complete set and not just the
// additions. An empty set is still sent and clears the list. There is no validity check here; the
// callers make it.
int AbonentObject::SetApplyDynamicPartners(const QSet<QString>& partners)
{
    return editor().ApplyAbonentChange(*m_entry, [&partners](RestApi::Abonent& request) {
        std::set<std::wstring>& set = request.dynamicPartners.emplace();
        for (const QString& partner : partners)
            set.insert(QtCommon::ToStdWString(partner));
    });
}

int AbonentObject::addDynamicPartners(const QStringList& addPartners)
{
    if (!valid() || addPartners.isEmpty())
        return -1;
    // Starts from the entry's partners, because the request replaces them all and pending edits in
    // the buffer should not slip in. With {A, B} stored, adding B and C sends {A, B, C}, and
    // adding only B leaves the set equal, so there is nothing to change. Duplicates in the
    // argument collapse.
    QSet<QString> partners = m_entry->data.dynamicPartners;
    for (const QString& partner : addPartners)
        partners.insert(partner);
    return ApplyImmediately(partners == m_entry->data.dynamicPartners,
                            [this, &partners] { return SetApplyDynamicPartners(partners); });
}

int AbonentObject::removeDynamicPartners(const QStringList& remPartners)
{
    if (!valid() || remPartners.isEmpty())
        return -1;
    // The counterpart of adding: names that are not partners are ignored. From {A, B}, removing B
    // and C sends {A}, and removing only C leaves the set as it was.
    QSet<QString> partners = m_entry->data.dynamicPartners;
    for (const QString& partner : remPartners)
        partners.remove(partner);
    return ApplyImmediately(partners == m_entry->data.dynamicPartners,
                            [this, &partners] { return SetApplyDynamicPartners(partners); });
}

int AbonentObject::enableAbonent()
{
    // Passing false means the entry's current state is not considered, so the request is made even
    // if the abonent is already enabled. The same goes for disabling.
    return ApplyImmediately(false, [this] { return editor().EnableAbonent(*m_entry); });
}

int AbonentObject::disableAbonent()
{
    return ApplyImmediately(false, [this] { return editor().DisableAbonent(*m_entry); });
}

// Can be called on either end of a trunk link. The change is sent to the end that is the master
// proxy, this abonent being preferred; without a link, or if neither end is a master, nothing is
// sent.
void AbonentObject::unlinkTrunk()
{
    if (!valid())
        return;
    AbonentEntry* linked = LinkedEntry(m_entry->linkedAbonent);
    if (linked == nullptr)
        return;
    AbonentEntry* target = m_entry->IsMasterProxyTrunkAbonent() ? m_entry
                           : linked->IsMasterProxyTrunkAbonent() ? linked
                                                                 : nullptr;
    if (target == nullptr)
        return;
    // The request's answer reaches QML through the bridge; nothing waits
    // for it here.
    (void)editor().ApplyAbonentChange(*target, [](RestApi::Abonent& request) {
        // The reference is created but left without a value. That is what marks it as part of the
        // change: a reference that is not there at all would say nothing about the link.
        RestApi::AbonentTrunkSpecific trunk;
        trunk.linkedAbonentRef.emplace();
        request.specific = std::move(trunk);
    });
}

// Navigation ---------------------------------------------------------------------

bool AbonentObject::hasAnyConnections() const { return valid() && m_entry->HasAnyConnections(); }

QList<AbonentObject*> AbonentObject::getAbonentObjects()
{
    QList<AbonentObject*> objects;
    // A plain abonent answers with itself as the only element, or with an empty list when it is
    // not valid.
    if (valid())
        objects.push_back(this);
    return objects;
}

DeviceObject* AbonentObject::getParentDeviceObject()
{
    if (!valid())
        return nullptr;
    DeviceEntry& device = *m_entry->device;
    // The device's entry keeps the object, and the factory passed in is there for a device that
    // has none yet. Asking for the parent can therefore create an object. The cast yields null if
    // the object is of another kind.
    return qobject_cast<DeviceObject*>(device.GetObject([this, &device] { return MakeDeviceObject(editor(), device); }));
}

QString AbonentObject::getTrunkLinkedAbonentId() const
{
    if (!valid())
        return {};
    // The linked abonent may not be there, so the result is tested and an empty id is returned for
    // it.
    const AbonentEntry* linked = LinkedEntry(m_entry->linkedAbonent);
    return linked != nullptr ? linked->data.abonentId : QString();
}

// Walks the connections anew at each call and may create member objects on the way.
// allIcomAbonents is the variant that remembers the result.
QList<IcomAbonentObject*> AbonentObject::getAllIcomAbonentObjects()
{
    QList<IcomAbonentObject*> objects;
    if (!valid())
        return objects;
    // The walk visits each member once; its objects are the members' own.
    m_entry->EnumerateConnections([this, &objects](const IcomAbonentEntry& member) {
        // The walk hands out const entries, while getting an object needs a mutable one; the const
        // is cast away for this. A member without an object is left out, so the list can be
        // shorter than the walk.
        if (IcomAbonentObject* object = GetIcomAbonentObject(editor(), const_cast<IcomAbonentEntry&>(member)))
            objects.push_back(object);
    });
    return objects;
}

QList<IcomAbonentObject*> AbonentObject::allIcomAbonents()
{
    if (!valid())
        return {};
    // The flag, and not the size of m_members, tells whether the walk has been done. An abonent
    // without connections thus gets its empty list from memory and is not walked at each read.
    if (m_membersWalked)
    {
        QList<IcomAbonentObject*> objects;
        objects.reserve(static_cast<qsizetype>(m_members.size()));
        for (const QPointer<IcomAbonentObject>& member : m_members)
        {
            // QPointer becomes null when its object is deleted, so a vanished member is noticed
            // here. The loop stops at the first such member, since the remembered list is then of
            // no use.
            if (member.isNull() || !member->valid())
                break;
            objects.push_back(member.data());
        }
        // Sizes agree only if the loop ran to the end. If the second of three members is gone, one
        // object has been collected, 1 differs from 3, and the walk below is done again.
        if (objects.size() == static_cast<qsizetype>(m_members.size()))
            return objects;
    }
    QList<IcomAbonentObject*> objects = getAllIcomAbonentObjects();
    m_members.assign(objects.cbegin(), objects.cend());
    m_membersWalked = true;
    return objects;
}

// Finds the slot behind a key number. For most devices the number is the index in channelSlots;
// for the panels handled below it is first converted by page. Null is returned for a negative
// number, for one past the slots, and for a conversion that ends up outside them.
SlotObject* AbonentObject::getChannelSlot(int channel)
{
    if (!valid() || channel < 0)
        return nullptr;
    const auto count = static_cast<std::int64_t>(m_entry->channelSlots.size());
    // Held in 64 bits so that the page arithmetic below cannot overflow before it is checked.
    std::int64_t index = channel;
    if (index >= count)
        return nullptr;
    // A panel numbers its keys per page and skips the service channel's
    // key: the key on the current page is turned into the abonent's slot.
    if (const auto* panel = qobject_cast<DeviceVx6xxObject*>(getParentDeviceObject()))
    {
        const auto type = static_cast<std::int32_t>(UiEnums::DeviceTypeTable().Find(m_entry->device->data.deviceType));
        const std::int64_t page = panel->currentPage();
        // Turns the key on the page into a position over all pages, a page having columns times
        // rows keys. With 4 columns and 2 rows, key 3 on page 1 is at 3 + 4 * 1 * 2 = 11.
        const std::int64_t position = index + std::int64_t(OrvanelCommon::GetDeviceKeyColumns(type)) * page *
                                                  std::int64_t(OrvanelCommon::GetDeviceKeyRows(type));
        // The shift below takes a 32-bit number, so a position that does not fit is refused before
        // the narrowing cast could change it.
        if (position > std::numeric_limits<std::int32_t>::max())
            return nullptr;
        const std::int64_t key = OrvanelCommon::ShiftPastServiceChannelSlot(type, static_cast<std::int32_t>(position));
        // A key that keeps its number, or that lies before the service channel's slot, needs no
        // correction, and the index stays what the caller passed.
        if (key != index && key >= OrvanelCommon::GetServiceChannelSlot(type, 0))
        {
            // Takes out the places that do not count as channel slots: one on page 0 and two more
            // for each further page. A key of 13 on page 1 becomes 13 - 2 - 1 = 10. The result has
            // to be checked against the slots again, since the first check was made on the
            // unconverted number.
            index = key - 2 * page - 1;
            if (index < 0 || index >= count)
                return nullptr;
        }
    }
    return GetSlotObject(editor(), m_entry->channelSlots[static_cast<std::size_t>(index)]);
}

SlotObject* AbonentObject::getFreeChannelSlot(const QString& connectionId)
{
    if (!valid())
        return nullptr;
    // The first slot whose member belongs to the connection wins. A slot without a member is
    // passed over, and null means that the connection has no free slot here.
    for (SlotEntry& slot : m_entry->freeSlots)
    {
        const IcomAbonentEntry* member = slot.GetIcomAbonentEntry();
        if (member != nullptr && member->connection->data.connectionId == connectionId)
            return GetSlotObject(editor(), slot);
    }
    return nullptr;
}

// Reset and refreshes ----------------------------------------------------------------

bool AbonentObject::ResetSettings()
{
    if (!BeginReset())
        return false;
    // Truncated, because the restored buffer is later compared with a truncated entry.
    const AbonentSettingsData entry = AsBuffered(m_entry->data);
    auto restore = [this](auto& stored, const auto& source, void (AbonentObject::*changed)()) {
        detail::SetAndNotify(*this, stored, source, changed);
    };
    restore(m_buffer.title, entry.title, &AbonentObject::titleChanged);
    restore(m_buffer.inGain, entry.inGain, &AbonentObject::inGainChanged);
    restore(m_buffer.outGain, entry.outGain, &AbonentObject::outGainChanged);
    restore(m_buffer.enabled, entry.enabled, &AbonentObject::enabledChanged);
    // Emitted without a comparison: this value is read straight from the entry, so there is no
    // older copy to compare it with. The same holds for the group's name below.
    Q_EMIT enabledOnServerChanged();
    restore(m_buffer.alias, entry.alias, &AbonentObject::aliasChanged);
    restore(m_buffer.comment, entry.comment, &AbonentObject::commentChanged);
    Q_EMIT matrixGroupNameChanged();
    restore(m_buffer.matrixGroupId, entry.matrixGroupId, &AbonentObject::matrixGroupIdChanged);
    restore(m_buffer.showGroup, entry.showGroup, &AbonentObject::showGroupChanged);
    restore(m_buffer.showAlias, entry.showAlias, &AbonentObject::showAliasChanged);
    restore(m_buffer.enableLogging, entry.enableLogging, &AbonentObject::enableLoggingChanged);
    restore(m_buffer.writeAudioLogsToRootFolder, entry.writeAudioLogsToRootFolder,
            &AbonentObject::writeAudioLogsToRootFolderChanged);
    restore(m_buffer.logServiceTapMode, entry.logServiceTapMode, &AbonentObject::logServiceTapModeChanged);
    restore(m_buffer.enableEchoCanceller, entry.enableEchoCanceller, &AbonentObject::enableEchoCancellerChanged);
    restore(m_buffer.enableNoiseSuppression, entry.enableNoiseSuppression,
            &AbonentObject::enableNoiseSuppressionChanged);
    restore(m_buffer.nsLevel, entry.nsLevel, &AbonentObject::nsLevelChanged);
    restore(m_buffer.enableGainController, entry.enableGainController, &AbonentObject::enableGainControllerChanged);
    restore(m_buffer.enableTransientSuppression, entry.enableTransientSuppression,
            &AbonentObject::enableTransientSuppressionChanged);
    restore(m_buffer.audioProcessorResetIntervalSeconds, entry.audioProcessorResetIntervalSeconds,
            &AbonentObject::audioProcessorResetIntervalSecondsChanged);
    restore(m_buffer.muteIn, entry.muteIn, &AbonentObject::muteInChanged);
    restore(m_buffer.muteOut, entry.muteOut, &AbonentObject::muteOutChanged);
    restore(m_buffer.globalAutoMuteEnabled, entry.globalAutoMuteEnabled, &AbonentObject::globalAutoMuteEnabledChanged);
    restore(m_buffer.globalAutoMuteLevelDb, entry.globalAutoMuteLevelDb, &AbonentObject::globalAutoMuteLevelDbChanged);
    ResetCustomAttributes();
    restore(m_buffer.noiseGateEnabled, entry.noiseGateEnabled, &AbonentObject::noiseGateEnabledChanged);
    restore(m_buffer.noiseGateThresholdDb, entry.noiseGateThresholdDb, &AbonentObject::noiseGateThresholdDbChanged);
    restore(m_buffer.noiseGateDelayMs, entry.noiseGateDelayMs, &AbonentObject::noiseGateDelayMsChanged);
    // Both roles are taken before the map is replaced; afterwards the old one could not be
    // compared any more. The signals follow the replacement, so that listeners already read the
    // restored flags.
    const RestApi::AbonentMatrixRole ifb = entry.IfbRole();
    const RestApi::AbonentMatrixRole before = m_buffer.IfbRole();
    // The whole map comes back: the other matrices are the entry's too.
    m_buffer.matrices = entry.matrices;
    if (before.IsSource != ifb.IsSource)
        Q_EMIT isIfbSourceChanged();
    if (before.IsDestination != ifb.IsDestination)
        Q_EMIT isIfbDestinationChanged();
    restore(m_buffer.useOwnVoxThresholds, entry.useOwnVoxThresholds, &AbonentObject::useOwnVoxThresholdsChanged);
    restore(m_buffer.signalDeactivationCount, entry.signalDeactivationCount,
            &AbonentObject::signalDeactivationCountChanged);
    restore(m_buffer.signalActivationLevel, entry.signalActivationLevel, &AbonentObject::signalActivationLevelChanged);
    restore(m_buffer.signalDeactivationLevel, entry.signalDeactivationLevel,
            &AbonentObject::signalDeactivationLevelChanged);
    restore(m_buffer.canManageDynamicConnections, entry.canManageDynamicConnections,
            &AbonentObject::canManageDynamicConnectionsChanged);
    restore(m_buffer.dynamicPartners, entry.dynamicPartners, &AbonentObject::dynamicPartnersChanged);
    restore(m_buffer.enableDBLogging, entry.enableDBLogging, &AbonentObject::enableDBLoggingChanged);
    return true;
}

QStringList AbonentObject::CurrentCustomAttributeKeys() const
{
    return CustomAttributeKeys(editor().GetAbonentValueCustomAttributes());
}

void AbonentObject::ResetCustomAttributes()
{
    // The rows are the entry's values again, which follow the editor's keys
    // of now.
    m_customAttributeKeys = CurrentCustomAttributeKeys();
    // Keys and rows are renewed together, since row i is only meaningful with key i. The model
    // reports a reset here and not dataChanged, so checkModified is not triggered.
    m_customAttributesModel->setStringList(m_entry->customAttributeValues);
}

void AbonentObject::refreshCustomAttributes()
{
    if (!valid())
        return;
    // The helper gets the old keys along with the current ones, as the rows may have been filled
    // for a different set. Its result says whether the edited flag has to be worked out again.
    if (RefreshCustomAttributeRows(m_customAttributeKeys, CurrentCustomAttributeKeys(), *m_customAttributesModel,
                                   m_entry->customAttributeValues))
        checkModified();
}

void AbonentObject::OnModifiedChanged()
{
    // The device object's "any abonent modified" follows its abonents'
    // flags; a device without an object yet has nothing to update.
    if (!valid())
        return;
    // Reads the object the device already has and does not call getParentDeviceObject, which could
    // create one merely to update a flag. dynamic_cast gives null both for a missing object and
    // for one without this interface.
    if (auto* device = dynamic_cast<IDeviceAbonentsModified*>(m_entry->device->object))
        device->UpdateAbonentsModified();
}

// Copies one value from the entry to the buffer, replacing a pending edit of that value and
// leaving edits of the others alone. The one-line refreshes below differ only in the member and
// the signal they pass.
template <class T> void AbonentObject::RefreshMember(T AbonentSettingsData::*member, void (AbonentObject::*changed)())
{
    if (!valid())
        return;
    T source = m_entry->data.*member;
    // Comparing the member pointers compiles only for float members, hence the compile-time
    // branch.
    if constexpr (std::is_same_v<T, float>)
    {
        // These are the levels that AsBuffered truncates, and the two lists must agree. If a
        // threshold of -40.7 were copied as it is, it would differ from the -40 that checkModified
        // compares with, and a mere refresh would look like an edit. The gains and signal levels
        // keep their fractions.
        if (member == &AbonentSettingsData::globalAutoMuteLevelDb ||
            member == &AbonentSettingsData::noiseGateThresholdDb || member == &AbonentSettingsData::noiseGateDelayMs)
            source = Truncated(source);
    }
    detail::SetAndNotify(*this, m_buffer.*member, source, changed);
}

void AbonentObject::refreshInGain() { RefreshMember(&AbonentSettingsData::inGain, &AbonentObject::inGainChanged); }

void AbonentObject::refreshOutGain() { RefreshMember(&AbonentSettingsData::outGain, &AbonentObject::outGainChanged); }

void AbonentObject::refreshTitle() { RefreshMember(&AbonentSettingsData::title, &AbonentObject::titleChanged); }

void AbonentObject::refreshAlias() { RefreshMember(&AbonentSettingsData::alias, &AbonentObject::aliasChanged); }

void AbonentObject::refreshComment() { RefreshMember(&AbonentSettingsData::comment, &AbonentObject::commentChanged); }

void AbonentObject::refreshMatrixGroupId() { RefreshMember(&AbonentSettingsData::matrixGroupId, &AbonentObject::matrixGroupIdChanged); }

void AbonentObject::refreshShowGroup() { RefreshMember(&AbonentSettingsData::showGroup, &AbonentObject::showGroupChanged); }

void AbonentObject::refreshShowAlias() { RefreshMember(&AbonentSettingsData::showAlias, &AbonentObject::showAliasChanged); }

void AbonentObject::refreshEnableLogging() { RefreshMember(&AbonentSettingsData::enableLogging, &AbonentObject::enableLoggingChanged); }

void AbonentObject::refreshWriteAudioLogsToRootFolder() { RefreshMember(&AbonentSettingsData::writeAudioLogsToRootFolder, &AbonentObject::writeAudioLogsToRootFolderChanged); }

void AbonentObject::refreshLogServiceTapMode() { RefreshMember(&AbonentSettingsData::logServiceTapMode, &AbonentObject::logServiceTapModeChanged); }

void AbonentObject::refreshEnableEchoCanceller() { RefreshMember(&AbonentSettingsData::enableEchoCanceller, &AbonentObject::enableEchoCancellerChanged); }

void AbonentObject::refreshEnableNoiseSuppression() { RefreshMember(&AbonentSettingsData::enableNoiseSuppression, &AbonentObject::enableNoiseSuppressionChanged); }

void AbonentObject::refreshNsLevel() { RefreshMember(&AbonentSettingsData::nsLevel, &AbonentObject::nsLevelChanged); }

void AbonentObject::refreshEnableGainController() { RefreshMember(&AbonentSettingsData::enableGainController, &AbonentObject::enableGainControllerChanged); }

void AbonentObject::refreshEnableTransientSuppression() { RefreshMember(&AbonentSettingsData::enableTransientSuppression, &AbonentObject::enableTransientSuppressionChanged); }

void AbonentObject::refreshAudioProcessorResetIntervalSeconds() { RefreshMember(&AbonentSettingsData::audioProcessorResetIntervalSeconds, &AbonentObject::audioProcessorResetIntervalSecondsChanged); }

void AbonentObject::refreshMuteIn() { RefreshMember(&AbonentSettingsData::muteIn, &AbonentObject::muteInChanged); }

void AbonentObject::refreshMuteOut() { RefreshMember(&AbonentSettingsData::muteOut, &AbonentObject::muteOutChanged); }

void AbonentObject::refreshGlobalAutoMuteEnabled() { RefreshMember(&AbonentSettingsData::globalAutoMuteEnabled, &AbonentObject::globalAutoMuteEnabledChanged); }

// One of the three levels that RefreshMember truncates on the way; the two noise gate levels below
// are the others.
void AbonentObject::refreshGlobalAutoMuteLevelDb() { RefreshMember(&AbonentSettingsData::globalAutoMuteLevelDb, &AbonentObject::globalAutoMuteLevelDbChanged); }

void AbonentObject::refreshNoiseGateEnabled() { RefreshMember(&AbonentSettingsData::noiseGateEnabled, &AbonentObject::noiseGateEnabledChanged); }

void AbonentObject::refreshNoiseGateThresholdDb() { RefreshMember(&AbonentSettingsData::noiseGateThresholdDb, &AbonentObject::noiseGateThresholdDbChanged); }

void AbonentObject::refreshNoiseGateDelayMs() { RefreshMember(&AbonentSettingsData::noiseGateDelayMs, &AbonentObject::noiseGateDelayMsChanged); }

void AbonentObject::refreshUseOwnVoxThresholds() { RefreshMember(&AbonentSettingsData::useOwnVoxThresholds, &AbonentObject::useOwnVoxThresholdsChanged); }

void AbonentObject::refreshSignalDeactivationCount() { RefreshMember(&AbonentSettingsData::signalDeactivationCount, &AbonentObject::signalDeactivationCountChanged); }

void AbonentObject::refreshSignalActivationLevel() { RefreshMember(&AbonentSettingsData::signalActivationLevel, &AbonentObject::signalActivationLevelChanged); }

void AbonentObject::refreshSignalDeactivationLevel() { RefreshMember(&AbonentSettingsData::signalDeactivationLevel, &AbonentObject::signalDeactivationLevelChanged); }

void AbonentObject::refreshCanManageDynamicConnections() { RefreshMember(&AbonentSettingsData::canManageDynamicConnections, &AbonentObject::canManageDynamicConnectionsChanged); }

void AbonentObject::refreshDynamicPartners() { RefreshMember(&AbonentSettingsData::dynamicPartners, &AbonentObject::dynamicPartnersChanged); }

void AbonentObject::refreshEnableDBLogging() { RefreshMember(&AbonentSettingsData::enableDBLogging, &AbonentObject::enableDBLoggingChanged); }

void AbonentObject::refreshEnabled()
{
    // RefreshMember checks this itself, but the second signal must not go out for an invalid
    // object either.
    if (!valid())
        return;
    RefreshMember(&AbonentSettingsData::enabled, &AbonentObject::enabledChanged);
    // Sent even if the buffer already had the new value. After a user's own edit has been applied
    // the buffer does not change, yet the value on the server does.
    Q_EMIT enabledOnServerChanged();
}

void AbonentObject::refreshTestMode()
{
    if (!valid())
        return;
    // The flags depend on the buffered mode alone, so they are renewed only if it changed.
    if (detail::SetAndNotify(*this, m_buffer.testMode, m_entry->data.testMode, &AbonentObject::testModeChanged))
        UpdateTestModeFlags();
}

void AbonentObject::refreshIsIfbSource()
{
    if (!valid())
        return;
    const RestApi::AbonentMatrixRole entry = m_entry->data.IfbRole();
    if (isIfbSource() == entry.IsSource)
        return;
    // Takes over just the source flag, so a pending edit of the destination flag in the same role
    // survives. The result can be ignored because the comparison above has already shown a
    // difference.
    SetIfbFlagQuietly(true, entry.IsSource);
    Q_EMIT isIfbSourceChanged();
}

void AbonentObject::refreshIsIfbDestination()
{
    if (!valid())
        return;
    const RestApi::AbonentMatrixRole entry = m_entry->data.IfbRole();
    if (isIfbDestination() == entry.IsDestination)
        return;
    // Passing false selects the destination flag; the source flag and the roles in other matrices
    // stay as they are in the buffer.
    SetIfbFlagQuietly(false, entry.IsDestination);
    Q_EMIT isIfbDestinationChanged();
}
} // namespace OrvAdmin::Ui

// The meta-object needs the classes the navigation returns complete.
#include "moc_AbonentObject.cpp"
