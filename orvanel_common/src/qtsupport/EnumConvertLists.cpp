// The value-list methods of EnumConvert; its text methods are in
// EnumConvert.cpp.

#include "qtsupport/EnumConvert.h"
#include "qtsupport/FixedValueLists.h"
#include "qtsupport/EnumValueLists.h"

#include <functional>

namespace OrvanelCommon::Ui
{
namespace
{
// A list of the whole enumeration but `leftOut`, with the texts of `text`.
template <typename E>
QVariantList ListOf(QString (EnumConvert::*text)(E, const QString&) const, QList<E> leftOut = {})
{
    // The texts come from the shared instance, not from the object whose getter was called. The
    // lambda holds it by reference and applies the member pointer to it for each value, so one
    // function serves enumerations of different types.
    const EnumConvert& convert = EnumConvert::Shared();
    return BuildValueList<E>(leftOut, [&convert, text](E value) { return (convert.*text)(value, QString()); });
}

// Same as ListOf, but the finished entries are reordered by SortByText, which works on the list in
// place. The order therefore follows the texts and not the enumeration, and it can change when a
// text changes.
template <typename E>
QVariantList SortedListOf(QString (EnumConvert::*text)(E, const QString&) const, QList<E> leftOut)
{
    // leftOut is this function's own copy and isn't read again, so it can be moved on.
    QVariantList list = ListOf(text, std::move(leftOut));
    SortByText(list);
    return list;
}

// Lists exactly the values it is given, in the caller's order. Nothing is sorted, left out or
// merged: three values of which two are equal give three entries, and an empty vector gives an
// empty list.
template <typename E>
QVariantList ListOfValues(QString (EnumConvert::*text)(E, const QString&) const, const std::vector<E>& values)
{
    const EnumConvert& convert = EnumConvert::Shared();
    QVariantList list;
    // The vector counts in an unsigned type and the Qt list in a signed one, hence the cast. The
    // number of entries is known beforehand, so the list is allocated once.
    list.reserve(static_cast<qsizetype>(values.size()));
    // The entry carries the value as an int beside its text, so the number in the list is the
    // enumerator's own value and not its position.
    for (const E value : values)
        list.append(ValueListEntry(static_cast<int>(value), (convert.*text)(value, QString())));
    return list;
}

using C = EnumConvert;

// The fixed lists in the order of their methods. Values without a meaning of
// their own for a user to choose are left out: the unset and "any" modes,
// the unavailable speak control, the codec placeholder, the unknown trunk
// role, the window-type count and the missing log level; and the duplicate-
// deleting stretch buffer, which has no text and no server value (choosing
// it would send the default).
const FixedValueLists::Builders& FixedBuilders()
{
    // The position of a row is the number that the getAll methods below pass to FixedList: the
    // fourth row, with intercomOperationModeToStr, is list 3. A row inserted in the middle shifts
    // all rows after it, and their getters would then return another enumeration's list, so rows
    // and numbers must change together. Setting up the table stores only the functions and builds
    // no list. A braced leftOut takes no part in template deduction; E comes from the text method
    // alone.
    static const FixedValueLists::Builders builders = {
        [] { return ListOf(&C::streamingProtocolToStr); },
        [] { return ListOf(&C::callActionOnBusyAbonentToStr); },
        [] { return ListOf(&C::dectCtrlTypeToStr); },
        [] { return ListOf(&C::intercomOperationModeToStr, {IntercomOperationMode::Undefined, IntercomOperationMode::Any}); },
        [] { return ListOf(&C::intercomRoleToStr); },
        [] { return ListOf(&C::intercomTapModeToStr); },
        [] { return ListOf(&C::serviceTapModeToStr); },
        [] { return ListOf(&C::intercomVoxModeToStr); },
        [] { return ListOf(&C::eFreeChannelTypeToStr); },
        [] { return ListOf(&C::intercomSpeakControlModeToStr, {IntercomSpeakControlMode::Unavailable}); },
        [] { return ListOf(&C::intercomStateControlModeToStr); },
        [] { return ListOf(&C::interfaceLanguageToStr); },
        [] { return ListOf(&C::noiseReductionLevelToStr); },
        [] { return ListOf(&C::userRoleToStr); },
        [] { return ListOf(&C::pageSwitchingModeToStr); },
        [] { return ListOf(&C::isolatedPageModeToStr); },
        [] { return ListOf(&C::stretchBufferTypeToStr, {StretchBufferType::DuplicateDelete}); },
        [] { return ListOf(&C::userValueToStr); },
        [] { return ListOf(&C::audioCodecTypeToStr, {AudioCodecType::Undefined}); },
        [] { return ListOf(&C::SourceTransmissionModeToStr); },
        [] { return ListOf(&C::telHybridConferenceModeToStr); },
        [] { return ListOf(&C::telHybridCallAutoHangupToStr); },
        [] { return ListOf(&C::telephoneHybridAirSwitchModeToStr); },
        [] { return ListOf(&C::automatonTypeToStr); },
        [] { return ListOf(&C::audioResamplerTypeToStr); },
        [] { return ListOf(&C::opusAppTypeToStr); },
        [] { return ListOf(&C::opusFrameSizeToStr); },
        [] { return ListOf(&C::opusBandwidthToStr); },
        [] { return ListOf(&C::incomingConnectionIndicationToStr); },
        [] { return ListOf(&C::vx604BoardTypeToStr); },
        [] { return ListOf(&C::trunkRoleToStr, {TrunkRole::Unknown}); },
        [] { return ListOf(&C::audioSpectrumAnalyzerWindowTypeToStr, {AudioSpectrumAnalyzerWindowType::MaxType}); },
        [] { return ListOf(&C::trunkOperationModeToStr); },
        [] { return ListOf(&C::dbgLevelToStr, {DbgLevel::NoLevel}); },
        [] { return ListOf(&C::vx604MicBoardGainAdjustingModeToStr); },
        [] { return ListOf(&C::commutatorTapControlModeToStr); },
        [] { return ListOf(&C::qtQuickBackendToStr); },
        [] { return ListOf(&C::windowBehaviorToStr); },
    };
    return builders;
}
} // namespace

EnumConvert::~EnumConvert() = default;

// The delete stands here, where FixedValueLists.h is included and the type is complete. Deleting
// through a pointer to an incomplete type would not run its destructor properly.
void EnumConvert::FixedListsDeleter::operator()(FixedValueLists* lists) const
{
    delete lists;
}

// Gives the list at a row of FixedBuilders, so the valid numbers are 0 to 37. The holder belongs
// to this object and is kept in m_fixedLists, while the texts in the lists come from the shared
// instance.
const QVariantList& EnumConvert::FixedList(std::size_t list)
{
    // Made on first use: the process-wide instance, built before the
    // application exists, never needs its lists.
    if (!m_fixedLists)
        m_fixedLists.reset(new FixedValueLists(FixedBuilders()));
    // The reference points into this object's holder and must not outlive it. The getters below
    // return by value, which for a Qt list is a cheap shared copy: a caller that changes its copy
    // detaches it and leaves the kept list as it was.
    return m_fixedLists->List(list);
}

// From here to getAllWindowBehavior each getter passes its row number and nothing else. The
// language argument is unnamed because it isn't read; two calls with different languages get the
// same kept list.
QVariantList EnumConvert::getAllStreamingProtocols(const QString& /*language*/) { return FixedList(0); }
// The names of getter and text method differ here: row 1 is filled by
// callActionOnBusyAbonentToStr. Match such pairs by number, not by name.
QVariantList EnumConvert::getAllSipSecondLineActions(const QString& /*language*/) { return FixedList(1); }
QVariantList EnumConvert::getAllDectCtrlTypes(const QString& /*language*/) { return FixedList(2); }
QVariantList EnumConvert::getAllIntercomOperationModes(const QString& /*language*/) { return FixedList(3); }
QVariantList EnumConvert::getAllIntercomRoles(const QString& /*language*/) { return FixedList(4); }
QVariantList EnumConvert::getAllIntercomTapModes(const QString& /*language*/) { return FixedList(5); }
QVariantList EnumConvert::getAllServiceTapModes(const QString& /*language*/) { return FixedList(6); }
QVariantList EnumConvert::getAllIntercomVoxModes(const QString& /*language*/) { return FixedList(7); }
QVariantList EnumConvert::getAllFreeChannelSlotTypes(const QString& /*language*/) { return FixedList(8); }
QVariantList EnumConvert::getAllIntercomSpeakControlModes(const QString& /*language*/) { return FixedList(9); }
QVariantList EnumConvert::getAllIntercomStateControlModes(const QString& /*language*/) { return FixedList(10); }
QVariantList EnumConvert::getAllLanguages(const QString& /*language*/) { return FixedList(11); }
QVariantList EnumConvert::getAllNoiseReductionLevel(const QString& /*language*/) { return FixedList(12); }
QVariantList EnumConvert::getAllUserRoles(const QString& /*language*/) { return FixedList(13); }
QVariantList EnumConvert::getAllPageSwitchingModes(const QString& /*language*/) { return FixedList(14); }
QVariantList EnumConvert::getAllIsolatedPageModes(const QString& /*language*/) { return FixedList(15); }
QVariantList EnumConvert::getAllStretchBufferTypes(const QString& /*language*/) { return FixedList(16); }
QVariantList EnumConvert::getAllUserValues(const QString& /*language*/) { return FixedList(17); }
// Row 18 lacks AudioCodecType::Undefined, but getEncodingsExcept below leaves out only what its
// caller names. To get the same entries from there, pass Undefined.
QVariantList EnumConvert::getAllEncodings(const QString& /*language*/) { return FixedList(18); }
QVariantList EnumConvert::getAllSourceTransmissionModes(const QString& /*language*/) { return FixedList(19); }
QVariantList EnumConvert::getAllTelHybridConferenceModes(const QString& /*language*/) { return FixedList(20); }
QVariantList EnumConvert::getAllTelHybridCallAutoHangups(const QString& /*language*/) { return FixedList(21); }
QVariantList EnumConvert::getAllTelHybridAirSwitchModes(const QString& /*language*/) { return FixedList(22); }
QVariantList EnumConvert::getAllAutomationTypes(const QString& /*language*/) { return FixedList(23); }
// Row 24 leaves nothing out, so its entries match those of getAudioResamplerTypesExcept with an
// empty exclusion; that method builds them anew at each call, though.
QVariantList EnumConvert::getAllAudioResamplerTypes(const QString& /*language*/) { return FixedList(24); }
QVariantList EnumConvert::getAllOpusAppTypes(const QString& /*language*/) { return FixedList(25); }
QVariantList EnumConvert::getAllOpusFrameSizes(const QString& /*language*/) { return FixedList(26); }
QVariantList EnumConvert::getAllOpusBandwidths(const QString& /*language*/) { return FixedList(27); }
QVariantList EnumConvert::getAllIncomingConnectionIndication(const QString& /*language*/) { return FixedList(28); }
QVariantList EnumConvert::getAllVx604BoardTypes(const QString& /*language*/) { return FixedList(29); }
QVariantList EnumConvert::getAllTrunkRoles(const QString& /*language*/) { return FixedList(30); }
QVariantList EnumConvert::getAllAudioSpectrumAnalyzerWindowTypes(const QString& /*language*/) { return FixedList(31); }
QVariantList EnumConvert::getAllTrunkOperationModes(const QString& /*language*/) { return FixedList(32); }
QVariantList EnumConvert::getAllDbgLevels(const QString& /*language*/) { return FixedList(33); }
QVariantList EnumConvert::getAllVx604MicBoardGainAdjustingMode(const QString& /*language*/) { return FixedList(34); }
QVariantList EnumConvert::getAllCommutatorTapControlModes(const QString& /*language*/) { return FixedList(35); }
QVariantList EnumConvert::getAllQtQuickBackend(const QString& /*language*/) { return FixedList(36); }
// Number 37 is the last row. A new list is easiest to add after it, at the end of the table and
// with number 38, since no existing number then moves.
QVariantList EnumConvert::getAllWindowBehavior(const QString& /*language*/) { return FixedList(37); }

// The Except methods depend on what the caller excludes, so they build a new list at each call and
// don't touch the kept ones. An empty exclusion gives the whole enumeration.
QVariantList EnumConvert::getDeviceTypesExcept(QList<DeviceType> exclude_devices, const QString& /*language*/)
{
    return ListOf(&C::deviceTypeToStr, std::move(exclude_devices));
}

QVariantList EnumConvert::getDeviceTypesExcept()
{
    // The empty braces become an empty exclusion list and select the overload with parameters. The
    // other overloads without arguments in this file that exclude nothing work the same way.
    return getDeviceTypesExcept({});
}

// Has the same entries as getDeviceTypesExcept for the same exclusion, only ordered by text
// instead of by the enumeration.
QVariantList EnumConvert::getDeviceTypesSortedExcept(QList<DeviceType> exclude_devices, const QString& /*language*/)
{
    return SortedListOf(&C::deviceTypeToStr, std::move(exclude_devices));
}

QVariantList EnumConvert::getDeviceTypesSortedExcept()
{
    return getDeviceTypesSortedExcept({});
}

QVariantList EnumConvert::getServerRedundancyStatesExcept(QList<ServerRedundancyState> exclude_states,
                                                          const QString& /*language*/)
{
    return ListOf(&C::serverStateToStr, std::move(exclude_states));
}

QVariantList EnumConvert::getServerRedundancyStatesExcept()
{
    return getServerRedundancyStatesExcept({});
}

QVariantList EnumConvert::getDeviceConnectionStatesExcept(QList<DeviceConnectionState> exclude_states,
                                                          const QString& /*language*/)
{
    return ListOf(&C::deviceConnectionStateToStr, std::move(exclude_states));
}

QVariantList EnumConvert::getDeviceConnectionStatesExcept()
{
    return getDeviceConnectionStatesExcept({});
}

// The sorted counterpart of getDeviceConnectionStatesExcept: same text method and same exclusion,
// then ordered by text.
QVariantList EnumConvert::getDeviceConnectionStatesSortedExcept(QList<DeviceConnectionState> exclude_states,
                                                                const QString& /*language*/)
{
    return SortedListOf(&C::deviceConnectionStateToStr, std::move(exclude_states));
}

QVariantList EnumConvert::getDeviceConnectionStatesSortedExcept()
{
    return getDeviceConnectionStatesSortedExcept({});
}

QVariantList EnumConvert::getAudioResamplerTypesExcept(QList<AudioResamplerType> exclude_types,
                                                       const QString& /*language*/)
{
    return ListOf(&C::audioResamplerTypeToStr, std::move(exclude_types));
}

QVariantList EnumConvert::getAudioResamplerTypesExcept()
{
    return getAudioResamplerTypesExcept({});
}

// With nothing excluded, the entries equal those of getAllFreeChannelSlotTypes, since row 8 uses
// the same text method and leaves nothing out.
QVariantList EnumConvert::getFreeChannelSlotTypesExcept(QList<EFreeChannelSlotType> exclude_types,
                                                        const QString& /*language*/)
{
    return ListOf(&C::eFreeChannelTypeToStr, std::move(exclude_types));
}

QVariantList EnumConvert::getFreeChannelSlotTypesExcept()
{
    return getFreeChannelSlotTypesExcept({});
}

// The kept list's exclusion isn't added here: an empty exclude_codec leaves the Undefined codec in
// the result.
QVariantList EnumConvert::getEncodingsExcept(QList<AudioCodecType> exclude_codec, const QString& /*language*/)
{
    return ListOf(&C::audioCodecTypeToStr, std::move(exclude_codec));
}

QVariantList EnumConvert::getOpusAppTypesExcept(QList<OpusAppType> exclude_types, const QString& /*language*/)
{
    return ListOf(&C::opusAppTypeToStr, std::move(exclude_types));
}

QVariantList EnumConvert::getOpusFrameSizesExcept(QList<OpusFrameSize> exclude_sizes, const QString& /*language*/)
{
    return ListOf(&C::opusFrameSizeToStr, std::move(exclude_sizes));
}

QVariantList EnumConvert::getOpusBandwidthsExcept(QList<OpusBandwidth> exclude_bandwidths, const QString& /*language*/)
{
    return ListOf(&C::opusBandwidthToStr, std::move(exclude_bandwidths));
}

QVariantList EnumConvert::getStreamingProtocolsExcept(QList<StreamingProtocol> exclude_protocols,
                                                      const QString& /*language*/)
{
    return ListOf(&C::streamingProtocolToStr, std::move(exclude_protocols));
}

QVariantList EnumConvert::getStreamingProtocolsExcept()
{
    return getStreamingProtocolsExcept({});
}

// Takes the states to show rather than those to hide. Order and repeats are the caller's, and
// Undefined is listed too if it is passed.
QVariantList EnumConvert::getIntercomConnectionStates(std::vector<IntercomConnectionState> states,
                                                      const QString& /*language*/)
{
    return ListOfValues(&C::intercomConnectionStateToStr, states);
}

// Lists only the given modes, in the given order, whereas getAllIntercomVoxModes returns the whole
// enumeration.
QVariantList EnumConvert::getIntercomVoxModes(std::vector<IntercomVoxMode> modes, const QString& /*language*/)
{
    return ListOfValues(&C::intercomVoxModeToStr, modes);
}

QVariantList EnumConvert::getIntercomOperationModesWithComments(std::vector<IntercomOperationMode> modes,
                                                                  bool add_separators, const QString& /*language*/)
{
    return OperationModesWithComments(modes, add_separators);
}

// Same as the overload above with separators switched off.
QVariantList EnumConvert::getIntercomOperationModesWithComments(std::vector<IntercomOperationMode> modes)
{
    return OperationModesWithComments(modes, false);
}

namespace
{
// Turns a list of variants into enumerators, one for one and in the same order: the numbers 2 and
// 5 become the enumerators with the values 2 and 5. Numbers aren't compared with the enumeration's
// own values, so the caller must pass valid ones.
template <class E> std::vector<E> ValuesOf(const QVariantList& numbers)
{
    std::vector<E> values;
    values.reserve(static_cast<std::size_t>(numbers.size()));
    // toLongLong also reads numeric text, so "3" counts as 3. A variant that can't be converted
    // gives 0 and still takes its place in the result.
    for (const QVariant& number : numbers)
        values.push_back(static_cast<E>(number.toLongLong()));
    return values;
}
} // namespace

// For callers that hold the states as plain numbers. After the conversion the rules of
// getIntercomConnectionStates apply, so the order given is kept.
QVariantList EnumConvert::getIntercomConnectionStatesOfNumbers(const QVariantList& states, const QString& /*language*/)
{
    return getIntercomConnectionStates(ValuesOf<IntercomConnectionState>(states));
}

QVariantList EnumConvert::getIntercomOperationModesWithCommentsOfNumbers(const QVariantList& modes,
                                                                         const QString& /*language*/)
{
    // The separators are fixed to off here, as in the overload that takes only the modes.
    return OperationModesWithComments(ValuesOf<IntercomOperationMode>(modes), false);
}
} // namespace OrvanelCommon::Ui
