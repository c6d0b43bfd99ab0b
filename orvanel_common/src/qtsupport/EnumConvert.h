#pragma once
// Display texts of the common enumerations: the QML singleton `EnumConvert`
// and, for native callers, static forms over one shared instance. Texts are
// translated at each call in the context "OrvanelCommon::Ui::EnumConvert",
// so they follow the translator installed at that moment; a few are fixed
// (product and protocol names, server roles, system names). A value without
// a text gives an empty text, never a number.
//
// Every method QML calls takes the interface language as its last argument,
// and QML passes `Qt.uiLanguage`. The texts do not use it: the engine's
// retranslation re-runs only the bindings that call qsTr, and reading the
// engine's language is what has a binding over a converter evaluated again
// after a language switch. Native callers leave it out.

#include "qtsupport/UiEnums.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace OrvanelCommon::Ui
{
class FixedValueLists;

class EnumConvert : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit EnumConvert(QObject* parent = nullptr);
    ~EnumConvert() override;

    // The process-wide instance the static forms use (made on first use).
    static const EnumConvert& Shared();

    Q_INVOKABLE QString deviceConnectionStateToStr(DeviceConnectionState connState,
                                                   const QString& language = QString()) const;
    Q_INVOKABLE QString dectRegistrationModeToStr(DectRegistrationMode mode, const QString& language = QString()) const;
    Q_INVOKABLE QString abonentTypeToStr(AbonentType aboType, const QString& language = QString()) const;
    Q_INVOKABLE QString abonentCellTypeToStr(AbonentCellType aboCellType, const QString& language = QString()) const;
    Q_INVOKABLE QString intercomConnectionStateToStr(IntercomConnectionState icomConnState,
                                                     const QString& language = QString()) const;
    Q_INVOKABLE QString intercomIoModeToStr(IntercomIoMode icomIoMode, const QString& language = QString()) const;
    Q_INVOKABLE QString intercomNetworkStatusToStr(IntercomNetworkStatus icomNetStatus,
                                                   const QString& language = QString()) const;
    Q_INVOKABLE QString intercomPartnerCaptToStr(IntercomPartnerCaps icomCaps,
                                                 const QString& language = QString()) const;
    Q_INVOKABLE QString intercomOperationModeToStr(IntercomOperationMode opMode,
                                                   const QString& language = QString()) const;
    Q_INVOKABLE QString intercomOperationModeCommentToStr(IntercomOperationModeComment comm,
                                                          const QString& language = QString()) const;
    Q_INVOKABLE QString intercomRoleToStr(IntercomRole role, const QString& language = QString()) const;
    Q_INVOKABLE QString intercomTapModeToStr(IntercomTapMode tapMode, const QString& language = QString()) const;
    Q_INVOKABLE QString serviceTapModeToStr(ServiceTapMode tapMode, const QString& language = QString()) const;
    Q_INVOKABLE QString intercomVoxModeToStr(IntercomVoxMode voxMode, const QString& language = QString()) const;
    Q_INVOKABLE QString eFreeChannelTypeToStr(EFreeChannelSlotType type, const QString& language = QString()) const;
    Q_INVOKABLE QString intercomSpeakControlModeToStr(IntercomSpeakControlMode speakControlMode,
                                                      const QString& language = QString()) const;
    Q_INVOKABLE QString intercomStateControlModeToStr(IntercomStateControlMode stateControlMode,
                                                      const QString& language = QString()) const;
    Q_INVOKABLE QString intercomConnectionTypeToStr(IntercomConnectionType connType,
                                                    const QString& language = QString()) const;
    Q_INVOKABLE QString intercomCommutationTypeToStr(IntercomCommutationType commType,
                                                     const QString& language = QString()) const;
    Q_INVOKABLE QString deviceTypeToStr(DeviceType devType, const QString& language = QString()) const;
    Q_INVOKABLE QString sipStatusToStr(SipStatus aboSipStatus, const QString& language = QString()) const;
    Q_INVOKABLE QString systemNameToStr(SystemName systemName, const QString& language = QString()) const;
    Q_INVOKABLE QString serverRoleToStr(ServerRedundancyRole serverRole, const QString& language = QString()) const;
    Q_INVOKABLE QString serverStateToStr(ServerRedundancyState serverState, const QString& language = QString()) const;
    Q_INVOKABLE QString redundancyConnectionStateToStr(RedundancyConnectionState connectionState,
                                                       const QString& language = QString()) const;
    Q_INVOKABLE QString streamingProtocolToStr(StreamingProtocol streamingProtocol,
                                               const QString& language = QString()) const;
    Q_INVOKABLE QString callActionOnBusyAbonentToStr(CallActionOnBusyAbonent callAction,
                                                     const QString& language = QString()) const;
    Q_INVOKABLE QString dectAbonentTypeToStr(DectAbonentType dectAbonentType,
                                             const QString& language = QString()) const;
    Q_INVOKABLE QString dectCtrlTypeToStr(DectCtrlType dectCtrlType, const QString& language = QString()) const;
    Q_INVOKABLE QString audioIoModeToStr(AudioIoMode ioMode, const QString& language = QString()) const;
    Q_INVOKABLE QString interfaceLanguageToStr(UiLanguage uiLanguage, const QString& language = QString()) const;
    Q_INVOKABLE QString noiseReductionLevelToStr(NoiseReductionLevel noiseReductionLevelConv,
                                                 const QString& language = QString()) const;
    Q_INVOKABLE QString connectionSpecialAbilityToStr(EConnectionSpecialAbility connectionSpecialAbility,
                                                      const QString& language = QString()) const;
    Q_INVOKABLE QString serverRunningModeToStr(ServerRunningMode serverRunningMode,
                                               const QString& language = QString()) const;
    Q_INVOKABLE QString userRoleToStr(UserRole usrRole, const QString& language = QString()) const;
    Q_INVOKABLE QString pageSwitchingModeToStr(EPageSwitchingMode mode, const QString& language = QString()) const;
    Q_INVOKABLE QString isolatedPageModeToStr(EVx6xxIsolatedPageMode mode, const QString& language = QString()) const;
    Q_INVOKABLE QString stretchBufferTypeToStr(StretchBufferType type, const QString& language = QString()) const;
    Q_INVOKABLE QString userValueToStr(UserValue value, const QString& language = QString()) const;
    Q_INVOKABLE QString protocolVersionToStr(quint32 version, const QString& language = QString()) const;
    Q_INVOKABLE QString audioCodecTypeToStr(AudioCodecType type, const QString& language = QString()) const;
    Q_INVOKABLE QString SourceTransmissionModeToStr(SourceTransmissionMode mode,
                                                    const QString& language = QString()) const;
    Q_INVOKABLE QString telHybridConferenceModeToStr(TelHybridConferenceMode mode,
                                                     const QString& language = QString()) const;
    Q_INVOKABLE QString telHybridCallAutoHangupToStr(TelephoneHybridCallAutoHangup thcah,
                                                     const QString& language = QString()) const;
    Q_INVOKABLE QString telephoneHybridAirSwitchModeToStr(TelephoneHybridAirSwitchMode mode,
                                                          const QString& language = QString()) const;
    Q_INVOKABLE QString automatonTypeToStr(AutomatonType type, const QString& language = QString()) const;
    Q_INVOKABLE QString intercomConnectionSubtypeToStr(IntercomConnectionSubtype subtype,
                                                       const QString& language = QString()) const;
    Q_INVOKABLE QString audioResamplerTypeToStr(AudioResamplerType type, const QString& language = QString()) const;
    Q_INVOKABLE QString combinedTypeToStr(CombinedVariableType type, const QString& language = QString()) const;
    Q_INVOKABLE QString opusAppTypeToStr(OpusAppType type, const QString& language = QString()) const;
    Q_INVOKABLE QString opusFrameSizeToStr(OpusFrameSize size, const QString& language = QString()) const;
    Q_INVOKABLE QString opusBandwidthToStr(OpusBandwidth bandwidth, const QString& language = QString()) const;
    Q_INVOKABLE QString incomingConnectionIndicationToStr(EIncomingConnectionIndication indication,
                                                          const QString& language = QString()) const;
    Q_INVOKABLE QString vx604BoardTypeToStr(Vx604BoardType type, const QString& language = QString()) const;
    Q_INVOKABLE QString audioSpectrumAnalyzerWindowTypeToStr(AudioSpectrumAnalyzerWindowType type,
                                                             const QString& language = QString()) const;
    Q_INVOKABLE QString trunkRoleToStr(TrunkRole role, const QString& language = QString()) const;
    Q_INVOKABLE QString trunkOperationModeToStr(TrunkOperationMode mode, const QString& language = QString()) const;
    Q_INVOKABLE QString auditActionTypeToStr(EAuditActionType type, const QString& language = QString()) const;
    Q_INVOKABLE QString vx604MicBoardGainAdjustingModeToStr(Vx604MicBoardGainAdjustingMode mode,
                                                            const QString& language = QString()) const;
    Q_INVOKABLE QString merivoServiceTypeToStr(MerivoServiceType type, const QString& language = QString()) const;
    Q_INVOKABLE QString dbgLevelToStr(DbgLevel level, const QString& language = QString()) const;
    Q_INVOKABLE QString commutatorTapControlModeToStr(CommutatorTapControlMode mode,
                                                      const QString& language = QString()) const;
    Q_INVOKABLE QString qtQuickBackendToStr(QtQuickBackend backend, const QString& language = QString()) const;
    Q_INVOKABLE QString windowBehaviorToStr(WindowBehavior behavior, const QString& language = QString()) const;

    // Value lists for combo boxes, menus and filters (EnumConvertLists.cpp):
    // entries {"number", "string"} in declaration order. The getAll… lists
    // are built once and handed out as shared copies, and built again after
    // the application's language changed; the others on every call.
    Q_INVOKABLE QVariantList getAllStreamingProtocols(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllSipSecondLineActions(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllDectCtrlTypes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllIntercomOperationModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllIntercomRoles(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllIntercomTapModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllServiceTapModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllIntercomVoxModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllFreeChannelSlotTypes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllIntercomSpeakControlModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllIntercomStateControlModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllLanguages(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllNoiseReductionLevel(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllUserRoles(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllPageSwitchingModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllIsolatedPageModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllStretchBufferTypes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllUserValues(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllEncodings(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllSourceTransmissionModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllTelHybridConferenceModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllTelHybridCallAutoHangups(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllTelHybridAirSwitchModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllAutomationTypes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllAudioResamplerTypes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllOpusAppTypes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllOpusFrameSizes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllOpusBandwidths(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllIncomingConnectionIndication(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllVx604BoardTypes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllTrunkRoles(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllAudioSpectrumAnalyzerWindowTypes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllTrunkOperationModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllDbgLevels(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllVx604MicBoardGainAdjustingMode(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllCommutatorTapControlModes(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllQtQuickBackend(const QString& language = QString());
    Q_INVOKABLE QVariantList getAllWindowBehavior(const QString& language = QString());

    Q_INVOKABLE QVariantList getDeviceTypesExcept(QList<OrvanelCommon::Ui::DeviceType> exclude_devices,
                                                  const QString& language = QString());
    Q_INVOKABLE QVariantList getDeviceTypesExcept();
    Q_INVOKABLE QVariantList getDeviceTypesSortedExcept(QList<OrvanelCommon::Ui::DeviceType> exclude_devices,
                                                        const QString& language = QString());
    Q_INVOKABLE QVariantList getDeviceTypesSortedExcept();
    Q_INVOKABLE QVariantList getServerRedundancyStatesExcept(
        QList<OrvanelCommon::Ui::ServerRedundancyState> exclude_states, const QString& language = QString());
    Q_INVOKABLE QVariantList getServerRedundancyStatesExcept();
    Q_INVOKABLE QVariantList getDeviceConnectionStatesExcept(
        QList<OrvanelCommon::Ui::DeviceConnectionState> exclude_states, const QString& language = QString());
    Q_INVOKABLE QVariantList getDeviceConnectionStatesExcept();
    Q_INVOKABLE QVariantList getDeviceConnectionStatesSortedExcept(
        QList<OrvanelCommon::Ui::DeviceConnectionState> exclude_states, const QString& language = QString());
    Q_INVOKABLE QVariantList getDeviceConnectionStatesSortedExcept();
    Q_INVOKABLE QVariantList getAudioResamplerTypesExcept(QList<OrvanelCommon::Ui::AudioResamplerType> exclude_types,
                                                          const QString& language = QString());
    Q_INVOKABLE QVariantList getAudioResamplerTypesExcept();
    Q_INVOKABLE QVariantList getFreeChannelSlotTypesExcept(QList<OrvanelCommon::Ui::EFreeChannelSlotType> exclude_types,
                                                           const QString& language = QString());
    Q_INVOKABLE QVariantList getFreeChannelSlotTypesExcept();
    Q_INVOKABLE QVariantList getEncodingsExcept(QList<OrvanelCommon::Ui::AudioCodecType> exclude_codec,
                                                const QString& language = QString());
    Q_INVOKABLE QVariantList getOpusAppTypesExcept(QList<OrvanelCommon::Ui::OpusAppType> exclude_types,
                                                   const QString& language = QString());
    Q_INVOKABLE QVariantList getOpusFrameSizesExcept(QList<OrvanelCommon::Ui::OpusFrameSize> exclude_sizes,
                                                     const QString& language = QString());
    Q_INVOKABLE QVariantList getOpusBandwidthsExcept(QList<OrvanelCommon::Ui::OpusBandwidth> exclude_bandwidths,
                                                     const QString& language = QString());
    Q_INVOKABLE QVariantList getStreamingProtocolsExcept(QList<OrvanelCommon::Ui::StreamingProtocol> exclude_protocols,
                                                         const QString& language = QString());
    Q_INVOKABLE QVariantList getStreamingProtocolsExcept();

    Q_INVOKABLE QVariantList getIntercomConnectionStates(std::vector<OrvanelCommon::Ui::IntercomConnectionState> states,
                                                         const QString& language = QString());
    Q_INVOKABLE QVariantList getIntercomVoxModes(std::vector<OrvanelCommon::Ui::IntercomVoxMode> modes,
                                                 const QString& language = QString());
    Q_INVOKABLE QVariantList
    getIntercomOperationModesWithComments(std::vector<OrvanelCommon::Ui::IntercomOperationMode> modes,
                                          bool add_separators, const QString& language = QString());
    Q_INVOKABLE QVariantList getIntercomOperationModesWithComments(std::vector<OrvanelCommon::Ui::IntercomOperationMode> modes);
    // The same lists for values QML holds in a plain array of numbers (the
    // values that the lists of several objects share), which QML does not
    // convert into the sequences above.
    Q_INVOKABLE QVariantList getIntercomConnectionStatesOfNumbers(const QVariantList& states,
                                                                  const QString& language = QString());
    Q_INVOKABLE QVariantList getIntercomOperationModesWithCommentsOfNumbers(const QVariantList& modes,
                                                                            const QString& language = QString());

    static QString DeviceConnectionStateToStr(DeviceConnectionState connState) { return Shared().deviceConnectionStateToStr(connState); }
    static QString AbonentTypeToStr(AbonentType aboType) { return Shared().abonentTypeToStr(aboType); }
    static QString IntercomConnectionStateToStr(IntercomConnectionState icomConnState) { return Shared().intercomConnectionStateToStr(icomConnState); }
    static QString IntercomIoModeToStr(IntercomIoMode icomIoMode) { return Shared().intercomIoModeToStr(icomIoMode); }
    static QString IntercomOperationModeToStr(IntercomOperationMode opMode) { return Shared().intercomOperationModeToStr(opMode); }
    static QString IntercomRoleToStr(IntercomRole role) { return Shared().intercomRoleToStr(role); }
    static QString IntercomTapModeToStr(IntercomTapMode tapMode) { return Shared().intercomTapModeToStr(tapMode); }
    static QString ServiceTapModeToStr(ServiceTapMode tapMode) { return Shared().serviceTapModeToStr(tapMode); }
    static QString IntercomVoxModeToStr(IntercomVoxMode voxMode) { return Shared().intercomVoxModeToStr(voxMode); }
    static QString EFreeChannelTypeToStr(EFreeChannelSlotType type) { return Shared().eFreeChannelTypeToStr(type); }
    static QString IntercomSpeakControlModeToStr(IntercomSpeakControlMode speakControlMode) { return Shared().intercomSpeakControlModeToStr(speakControlMode); }
    static QString IntercomStateControlModeToStr(IntercomStateControlMode stateControlMode) { return Shared().intercomStateControlModeToStr(stateControlMode); }
    static QString IntercomConnectionTypeToStr(IntercomConnectionType connType) { return Shared().intercomConnectionTypeToStr(connType); }
    static QString IntercomCommutationTypeToStr(IntercomCommutationType commType) { return Shared().intercomCommutationTypeToStr(commType); }
    static QString DeviceTypeToStr(DeviceType devType) { return Shared().deviceTypeToStr(devType); }
    static QString ServerRoleToStr(ServerRedundancyRole serverRole) { return Shared().serverRoleToStr(serverRole); }
    static QString DectAbonentTypeToStr(DectAbonentType dectAbonentType) { return Shared().dectAbonentTypeToStr(dectAbonentType); }
    static QString DectCtrlTypeToStr(DectCtrlType dectCtrlType) { return Shared().dectCtrlTypeToStr(dectCtrlType); }
    static QString ConnectionSpecialAbilityToStr(EConnectionSpecialAbility connectionSpecialAbility) { return Shared().connectionSpecialAbilityToStr(connectionSpecialAbility); }
    static QString ServerRunningModeToStr(ServerRunningMode serverRunningMode) { return Shared().serverRunningModeToStr(serverRunningMode); }
    static QString UserRoleToStr(UserRole usrRole) { return Shared().userRoleToStr(usrRole); }
    static QString StretchBufferTypeToStr(StretchBufferType type) { return Shared().stretchBufferTypeToStr(type); }
    static QString AudioCodecTypeToStr(AudioCodecType type) { return Shared().audioCodecTypeToStr(type); }
    static QString AutomatonTypeToStr(AutomatonType type) { return Shared().automatonTypeToStr(type); }
    static QString IntercomConnectionSubtypeToStr(IntercomConnectionSubtype subtype) { return Shared().intercomConnectionSubtypeToStr(subtype); }
    static QString CombinedTypeToStr(CombinedVariableType type) { return Shared().combinedTypeToStr(type); }
    static QString Vx604BoardTypeToStr(Vx604BoardType type) { return Shared().vx604BoardTypeToStr(type); }
    static QString TrunkOperationModeToStr(TrunkOperationMode mode) { return Shared().trunkOperationModeToStr(mode); }
    static QString AuditActionTypeToStr(EAuditActionType type) { return Shared().auditActionTypeToStr(type); }
    static QString MerivoServiceTypeToStr(MerivoServiceType type) { return Shared().merivoServiceTypeToStr(type); }
    static QString DbgLevelToStr(DbgLevel level) { return Shared().dbgLevelToStr(level); }

private:
    const QVariantList& FixedList(std::size_t list);

    // Deletes where the type is complete, so this header need not include it.
    struct FixedListsDeleter
    {
        void operator()(FixedValueLists* lists) const;
    };
    std::unique_ptr<FixedValueLists, FixedListsDeleter> m_fixedLists;
};
} // namespace OrvanelCommon::Ui
