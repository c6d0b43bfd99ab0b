#include "uirecords/AbonentData.h"

#include "qtsupport/UiEnumTables.h"
#include "rest_api/Abonent.h"
#include "uirecords/ConversionHelpers.h"

#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
using namespace OrvanelCommon::Ui;
} // namespace

AbonentSettingsData::AbonentSettingsData(const RestApi::Abonent& record, DeviceType deviceType)
    : inGain(ValueOr(record.inGain, 0.0f)),
      outGain(ValueOr(record.outGain, 0.0f)),
      enabled(ValueOr(record.enabled, false)),
      title(TextOr(record.title)),
      alias(TextOr(record.alias)),
      comment(TextOr(record.comment)),
      matrixGroupId(TextOr(record.groupId)),
      testMode(ToUi(TestModeTable(), record.testMode, ETestMode::Off)),
      showGroup(ValueOr(record.showGroup, false)),
      showAlias(ValueOr(record.showAlias, false)),
      enableLogging(ValueOr(record.enableLogging, false)),
      writeAudioLogsToRootFolder(ValueOr(record.writeAudioLogsToRootFolder, false)),
      enableEchoCanceller(ValueOr(record.enableEchoCanceller, false)),
      enableNoiseSuppression(ValueOr(record.enableNoiseSuppression, false)),
      // Absent is Moderate; a value the table lacks gives its default, Low.
      nsLevel(ToUi(NoiseReductionLevelTable(), record.nsLevel, NoiseReductionLevel::Moderate)),
      enableGainController(ValueOr(record.enableGainControl, false)),
      enableTransientSuppression(ValueOr(record.enableTransientSuppression, false)),
      audioProcessorResetIntervalSeconds(ValueOr(record.audioProcessorResetIntervalSeconds, 0)),
      muteIn(ValueOr(record.muteIn, false)),
      muteOut(ValueOr(record.muteOut, false)),
      globalAutoMuteEnabled(ValueOr(record.globalAutoMuteEnabled, false)),
      globalAutoMuteLevelDb(ValueOr(record.globalAutoMuteLevelDb, -20.0f)),
      specific(MakeAbonentSpecificData(record, deviceType)),
      useOwnVoxThresholds(ValueOr(record.useOwnVoxThresholds, false)),
      canManageDynamicConnections(ValueOr(record.canManageDynamicConnections, false)),
      enableDBLogging(ValueOr(record.enableDbLogging, true))
{
    // The tap mode counts only while the tap service is on.
    if (record.enableLogTapService.value_or(false) && record.logServiceTapMode)
        logServiceTapMode = ServiceTapModeTable().Convert(*record.logServiceTapMode);
    if (record.noiseGateParams)
    {
        noiseGateEnabled = record.noiseGateParams->Enabled;
        noiseGateThresholdDb = record.noiseGateParams->ThresholdDb;
        noiseGateDelayMs = record.noiseGateParams->DelayMs;
    }
    if (record.matrices)
        matrices = *record.matrices;
    // Inside a present block a missing level is 0, not the default: the
    // server sends the block whole.
    if (record.voxThresholds)
    {
        signalDeactivationCount = static_cast<std::int32_t>(record.voxThresholds->SignalDeactivationCount.value_or(0));
        signalActivationLevel = record.voxThresholds->SignalActivationLevel.value_or(0.0f);
        signalDeactivationLevel = record.voxThresholds->SignalDeactivationLevel.value_or(0.0f);
    }
    if (record.sinDetectorConfig)
    {
        AbonentSinDetectorData& detector = sinDetectorConfig.emplace();
        detector.active = ValueOr(record.sinDetectorConfig->Active, false);
        detector.activeTextLog = ValueOr(record.sinDetectorConfig->ActiveTextLog, false);
        detector.generatorMode = ToUi(TestModeTable(), record.sinDetectorConfig->GeneratorMode, ETestMode::Off);
    }
    if (record.dynamicPartners)
    {
        dynamicPartners.reserve(static_cast<qsizetype>(record.dynamicPartners->size()));
        for (const std::wstring& partner : *record.dynamicPartners)
            dynamicPartners.insert(QtCommon::ToQString(partner));
    }
}

RestApi::AbonentMatrixRole AbonentSettingsData::IfbRole() const
{
    const auto found = matrices.find(kIfbMatrix);
    return found == matrices.end() ? RestApi::AbonentMatrixRole{} : found->second;
}

bool AbonentSettingsData::operator==(const AbonentSettingsData& other) const
{
    if (!GainsEqual(inGain, other.inGain) || !GainsEqual(outGain, other.outGain))
        return false;
    if (enabled != other.enabled || title != other.title || alias != other.alias || comment != other.comment ||
        matrixGroupId != other.matrixGroupId || testMode != other.testMode || showGroup != other.showGroup ||
        showAlias != other.showAlias || enableLogging != other.enableLogging ||
        writeAudioLogsToRootFolder != other.writeAudioLogsToRootFolder ||
        logServiceTapMode != other.logServiceTapMode || enableEchoCanceller != other.enableEchoCanceller ||
        enableNoiseSuppression != other.enableNoiseSuppression || nsLevel != other.nsLevel ||
        enableGainController != other.enableGainController ||
        enableTransientSuppression != other.enableTransientSuppression ||
        audioProcessorResetIntervalSeconds != other.audioProcessorResetIntervalSeconds || muteIn != other.muteIn ||
        muteOut != other.muteOut || globalAutoMuteEnabled != other.globalAutoMuteEnabled)
        return false;
    if (globalAutoMuteLevelDb != other.globalAutoMuteLevelDb)
        return false;
    if (!(specific == other.specific))
        return false;
    if (noiseGateEnabled != other.noiseGateEnabled || noiseGateThresholdDb != other.noiseGateThresholdDb ||
        noiseGateDelayMs != other.noiseGateDelayMs)
        return false;
    const RestApi::AbonentMatrixRole ifb = IfbRole();
    const RestApi::AbonentMatrixRole otherIfb = other.IfbRole();
    if (ifb.IsSource != otherIfb.IsSource || ifb.IsDestination != otherIfb.IsDestination)
        return false;
    if (useOwnVoxThresholds != other.useOwnVoxThresholds || signalDeactivationCount != other.signalDeactivationCount ||
        signalActivationLevel != other.signalActivationLevel ||
        signalDeactivationLevel != other.signalDeactivationLevel)
        return false;
    return canManageDynamicConnections == other.canManageDynamicConnections &&
           dynamicPartners == other.dynamicPartners && enableDBLogging == other.enableDBLogging;
}

AbonentData::AbonentData(const RestApi::Abonent& record, DeviceType deviceType)
    : AbonentData(record, deviceType, QtCommon::ToQString(record.deviceId), DeviceIdText{})
{
}

AbonentData::AbonentData(const RestApi::Abonent& record, DeviceType deviceType, const std::wstring& knownId,
                         const QString& knownIdText)
    : AbonentData(record, deviceType,
                  record.deviceId == knownId ? knownIdText : QtCommon::ToQString(record.deviceId), DeviceIdText{})
{
}

AbonentData::AbonentData(const RestApi::Abonent& record, DeviceType deviceType, QString deviceIdText, DeviceIdText)
    : AbonentSettingsData(record, deviceType),
      abonentId(QtCommon::ToQString(record.id)),
      deviceId(std::move(deviceIdText)),
      audioIoMode(ToUi(AudioIoModeTable(), record.audioIoMode, AudioIoMode::Default)),
      audioIoNum(ValueOr(record.audioIoNum, 0u)),
      available(ValueOr(record.available, false)),
      specificIcon(SpecificIconFor(specific, deviceType))
{
}

bool AbonentData::UpdateSpecificIcon(DeviceType deviceType)
{
    if (deviceType != DeviceType::DECT && deviceType != DeviceType::SipProxy)
        return false;
    if (specific.index() != AbonentSpecificIndexFor(deviceType))
    {
        LogConversionProblem(L"AbonentData::UpdateSpecificIcon: the specific block does not belong to the device type");
        return false;
    }
    const SpecificIcon icon = SpecificIconFor(specific, deviceType);
    if (icon == specificIcon)
        return false;
    specificIcon = icon;
    return true;
}

SpecificIcon SpecificIconFor(const AbonentSpecificData& specific, DeviceType deviceType)
{
    if (deviceType == DeviceType::DECT)
    {
        if (const auto* dect = std::get_if<kAbonentDectSpecific>(&specific))
        {
            switch (dect->connectionState)
            {
            case DeviceConnectionState::Disconnected:
                return SpecificIcon::DectOff;
            case DeviceConnectionState::Connected:
                return SpecificIcon::DectOn;
            default:
                return SpecificIcon::None;
            }
        }
    }
    else if (deviceType == DeviceType::SipProxy)
    {
        if (const auto* sip = std::get_if<kAbonentSipProxySpecific>(&specific))
        {
            switch (sip->sipStatus)
            {
            case SipStatus::Disabled:
                return SpecificIcon::SipDisabled;
            case SipStatus::SipRegError:
                return SpecificIcon::SipRegError;
            case SipStatus::Online:
                return SpecificIcon::SipOnline;
            case SipStatus::Connecting:
                return SpecificIcon::SipConnecting;
            case SipStatus::Conversation:
                return SpecificIcon::SipConversation;
            default:
                return SpecificIcon::None;
            }
        }
    }
    return SpecificIcon::None;
}
} // namespace OrvAdmin::Ui
