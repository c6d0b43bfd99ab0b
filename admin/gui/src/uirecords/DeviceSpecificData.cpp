/*
 * Converts the device-specific part of a configuration record between its REST form and the block
 * the UI edits. Reading starts from the device type, which picks the block. The record's section
 * then fills that block if it is of the matching kind; otherwise the block keeps its default
 * values. Writing goes back the same way: the type picks a section key, a new section replaces the
 * old one, and the block copies its values into it. Panel blocks build on one another, so their
 * constructors, writers and comparisons handle the base part first and then their own members.
 * Both directions share one mapping from type to block, so a block must be written with the device
 * type it was made for.
 */
#include "uirecords/DeviceSpecificData.h"

#include "intercom/DeviceBoardInfo.h"
#include "intercom/DeviceCapabilities.h"
#include "intercom/ScreensaverConfig.h"
#include "intercom/SipTransportInfo.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/DeviceConfig.h"
#include "rest_api/DeviceSpecific.h"
#include "uirecords/ConversionHelpers.h"

#include <array>
#include <tuple>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
using namespace OrvanelCommon::Ui;
using QtCommon::ToQString;
using QtCommon::ToStdWString;

// The VX-612 family by the client's device rules (the VX-616S and the VX-632
// among them, which the choice below takes first).
bool IsVx612Like(DeviceType type)
{
    // In the enum tables Find goes from the UI value to the server's number, which the device
    // rules expect, and Convert goes the other way.
    return OrvanelCommon::IsDeviceTypeVx612Like(static_cast<std::int32_t>(DeviceTypeTable().Find(type)));
}

// The key a device type's section is written under; 0 for the types whose
// block has no writer.
std::size_t RestSectionIndexFor(DeviceType type)
{
    // The results, named or literal, are positions in the RestApi::DeviceSpecific variant, not in
    // the UI's DeviceSpecificData, so they must follow the order of that variant's alternatives. A
    // type whose block has a writer needs its own key here: 0 would create a section the writer
    // cannot fill.
    switch (type)
    {
    case DeviceType::VX604:
        return kDeviceRestVx604;
    case DeviceType::VX607:
        return kDeviceRestVx607;
    case DeviceType::VX603:
        return 15;
    case DeviceType::VX605:
        return 16;
    case DeviceType::VX612:
        return 5;
    case DeviceType::VX602:
        return 6;
    case DeviceType::VX608:
        return 7;
    case DeviceType::VX603BP:
        return 8;
    case DeviceType::VX610:
        return 9;
    case DeviceType::VX616:
        return 10;
    case DeviceType::VX616S:
        return kDeviceRestVx616S;
    case DeviceType::VX620:
        return 12;
    case DeviceType::VX624:
        return 13;
    case DeviceType::VX640:
        return 17;
    case DeviceType::VX640T:
        return 18;
    case DeviceType::VX632:
        return kDeviceRestVx632;
    case DeviceType::VX601:
        return kDeviceRestVx601;
    default:
        return 0;
    }
}

// A plain function for each alternative, so that all of them share one pointer type and fit into
// the table in EmplaceSection. The emplace destroys the old alternative and builds the new one
// from its defaults.
template <std::size_t I> void EmplaceAlternative(RestApi::DeviceSpecific& section)
{
    section.emplace<I>();
}

// Replaces the section with a new alternative `index`.
void EmplaceSection(RestApi::DeviceSpecific& section, std::size_t index)
{
    // The variant's emplace needs its index at compile time, while the key is known only at run
    // time. The lambda therefore expands 0 to kDeviceSpecificCount - 1 into a table of functions,
    // and index 5, for example, calls emplace<5>. The index must be below kDeviceSpecificCount, as
    // the array access does not check it.
    static constexpr auto kEmplacers = []<std::size_t... I>(std::index_sequence<I...>)
    { return std::array<void (*)(RestApi::DeviceSpecific&), sizeof...(I)>{&EmplaceAlternative<I>...}; }
    (std::make_index_sequence<RestApi::kDeviceSpecificCount>{});
    kEmplacers[index](section);
}

// A range is taken whole or not at all: `absent` steps in only when the record has no range, and
// zeros inside a range that is present are kept.
GainRangeData RangeOr(const std::optional<RestApi::GainRange>& range, const GainRangeData& absent)
{
    return range ? GainRangeData{range->Min, range->Max, range->StepForSpeaker, range->StepForMic} : absent;
}

RestApi::GainRange ToRestRange(const GainRangeData& range)
{
    RestApi::GainRange out;
    out.Min = range.min;
    out.Max = range.max;
    out.StepForSpeaker = range.stepForSpeaker;
    out.StepForMic = range.stepForMic;
    return out;
}

// The order is minimum, maximum, speaker step, microphone step. The two differ only in the lower
// end: a speaker goes from -40 to 12, which is 52 steps of 1, and a microphone from -12 to 12,
// which is 48 steps of 0.5.
constexpr GainRangeData kSpeakerRange{-40.0f, 12.0f, 1.0f, 0.5f};
constexpr GainRangeData kMicRange{-12.0f, 12.0f, 1.0f, 0.5f};

// The compared members of a VX-612 block, in their order.
auto Vx612Compared(const Vx612Data& d)
{
    // The tuple holds references, so nothing is copied, but it must not outlive `d`. A member
    // missing from this list takes no part in the comparison, so a new setting has to be added
    // here for a change to it to count. currentFreeChannelAbonentId is not listed: two blocks that
    // differ only there are equal.
    return std::tie(d.useHeadset, d.channelMenuInactivityTimeMs, d.allowSelfWiseMicGain,
                    d.allowChannelWiseSpeakerGain, d.allowChannelWiseMicGain, d.hideMissedCallTime,
                    d.freeChannelInactivityTimeoutSec, d.pageSwitchingMode, d.isolatedPageMode,
                    d.isolatedChannelModeEnabled, d.audioDeviceSwitchTimeMs, d.allowChangeIoDevice,
                    d.partnerAutoMuteEnabled, d.partnerAutoMuteLevelDb, d.allowingOffPartner, d.allowFreeChannelClean,
                    d.allowToReassignSlot, d.allowResetStates, d.allowTransmissionReset, d.allowToMuteMicrophone,
                    d.allowToMuteSpeaker, d.headsetSpeakerGain, d.headsetMicGain, d.deviceSpeakerGain,
                    d.deviceMicGain, d.channelSpeakerGainRange, d.channelMicGainRange, d.deviceSpeakerGainRange,
                    d.deviceMicGainRange, d.headsetSpeakerGainRange, d.headsetMicGainRange,
                    d.loggingMicSpeakerAdjustment, d.resetSettingsMenuItem, d.resetAdministratorMenuItem,
                    d.systemMenuItem);
}
} // namespace

SipTransportInfoData::SipTransportInfoData(const OrvanelCommon::SipTransportInfo& info)
    : internalKey(ToQString(info.InternalKey)),
      internalId(info.InternalId),
      userName(ToQString(info.UserName)),
      port(info.Port),
      bindAddress(ToQString(info.BindAddress)),
      internalInfo(ToQString(info.InternalInfo))
{
}

DeviceBoardInfo::DeviceBoardInfo(const OrvanelCommon::DeviceBoardInfo& info)
    : serial(ToQString(info.Serial)),
      type(Vx604BoardTypeTable().Convert(info.Type)),
      presence(info.Presence),
      firmwareVersion(ToQString(info.FirmwareVersion)),
      rfpi(ToQString(info.RFPI)),
      dectRegMode(DectRegistrationModeTable().Convert(info.DectRegMode))
{
}

// The inverse of the constructor above, member for member. A field added to one has to be added to
// the other, or it is lost on the way back to the server.
void DeviceBoardInfo::ToRest(OrvanelCommon::DeviceBoardInfo& info) const
{
    info.Serial = ToStdWString(serial);
    info.Type = Vx604BoardTypeTable().Find(type);
    info.Presence = presence;
    info.FirmwareVersion = ToStdWString(firmwareVersion);
    info.RFPI = ToStdWString(rfpi);
    info.DectRegMode = DectRegistrationModeTable().Find(dectRegMode);
}

// Two kinds of absence are kept apart. Without a config the members keep the values they already
// have; with one, a member it lacks is set to the fallback given here.
void ScreensaverData::ReadScreensaver(const std::optional<OrvanelCommon::ScreensaverConfig>& config)
{
    if (!config)
        return;
    useScreensaver = ValueOr(config->UseScreensaver, false);
    screensaverOnTimeS = ValueOr(config->ScreensaverOnTimeS, 0u);
    screensaverText = TextOr(config->ScreensaverText);
    forcedScreensaver = ValueOr(config->ForcedScreensaver, false);
}

// Creates the config in every case, dropping what was there. A record that came without a
// screensaver config is thus sent back with one that spells out the current values.
void ScreensaverData::WriteScreensaver(std::optional<OrvanelCommon::ScreensaverConfig>& config) const
{
    OrvanelCommon::ScreensaverConfig& out = config.emplace();
    out.UseScreensaver = useScreensaver;
    out.ScreensaverOnTimeS = screensaverOnTimeS;
    out.ScreensaverText = ToStdWString(screensaverText);
    out.ForcedScreensaver = forcedScreensaver;
}

// A member the record lacks gets the fallback written beside it, for example 5 minutes for the
// automatic microphone mute and 500 ms for the switch to hold mode. A value that is present is
// taken as it is, zero included.
Vx6xxPanelData::Vx6xxPanelData(const RestApi::DeviceVx6xxSpecific& record)
    : currentPage(ValueOr(record.currentPage, 0u)),
      micAutoMute(ValueOr(record.micAutoMute, false)),
      micAutoMuteOnTimeMin(ValueOr(record.micAutoMuteOnTimeMin, 5u)),
      timeToSwitchToHoldModeMs(ValueOr(record.timeToSwitchToHoldModeMs, 500u)),
      incomingConnectionIndication(ToUi(IncomingConnectionIndicationTable(), record.incomingConnectionIndication,
                                        EIncomingConnectionIndication::FlashingScreen)),
      voxIndicationDelayMs(ValueOr(record.voxIndicationDelayMs, 3000u)),
      dialogIndicationDelayMs(ValueOr(record.dialogIndicationDelayMs, 3000u)),
      deviceClass(ToUi(DeviceClassTable(), record.deviceClass, Vx6xxDeviceClass::Hardware))
{
    // The screensaver members are inherited and cannot be named in the initializer list, so they
    // are read in the body, once they have their defaults. An absent pagesInfo likewise leaves
    // that member at its default.
    ReadScreensaver(record.screensaverConfig);
    if (record.pagesInfo)
        pagesInfo = *record.pagesInfo;
}

// Sets the optional fields outright, so fallbacks taken while reading become explicit values in
// the request. The section's boardRevision is not touched: MakeDeviceSpecificData hands it out
// separately from the block.
void Vx6xxPanelData::FillRestPanel(RestApi::DeviceVx6xxSpecific& out) const
{
    WriteScreensaver(out.screensaverConfig);
    out.currentPage = currentPage;
    out.micAutoMute = micAutoMute;
    out.micAutoMuteOnTimeMin = micAutoMuteOnTimeMin;
    out.timeToSwitchToHoldModeMs = timeToSwitchToHoldModeMs;
    out.incomingConnectionIndication = IncomingConnectionIndicationTable().Find(incomingConnectionIndication);
    out.voxIndicationDelayMs = voxIndicationDelayMs;
    out.dialogIndicationDelayMs = dialogIndicationDelayMs;
    out.pagesInfo = pagesInfo;
    out.deviceClass = DeviceClassTable().Find(deviceClass);
}

Vx601Data::Vx601Data(const RestApi::DeviceVx601Specific& record)
    : Vx6xxPanelData(record),
      streamMode(ToUi(Vx601ModeTable(), record.streamMode, Vx601Mode::Default)),
      programModeAmplifier(ValueOr(record.programStreamModeAmplifier, 0.0f))
{
}

// The cast selects the comparison of the panel base; without it the operator would call itself
// without end. The amplifier goes through GainsEqual instead of a plain float comparison.
bool Vx601Data::operator==(const Vx601Data& other) const
{
    return static_cast<const Vx6xxPanelData&>(*this) == other && streamMode == other.streamMode &&
           GainsEqual(programModeAmplifier, other.programModeAmplifier);
}

// An absent board list leaves boardInfoExtended empty; otherwise the boards are taken over in the
// record's order.
Vx604DeviceData::Vx604DeviceData(const RestApi::DeviceVx604Specific& record) : boardInfo(TextOr(record.boardInfo))
{
    ReadScreensaver(record.screensaverConfig);
    if (record.boardInfoExtended)
    {
        boardInfoExtended.reserve(record.boardInfoExtended->size());
        for (const OrvanelCommon::DeviceBoardInfo& info : *record.boardInfoExtended)
            boardInfoExtended.emplace_back(info);
    }
}

void Vx604DeviceData::FillRestBoard(RestApi::DeviceVx604Specific& out) const
{
    out.boardInfo = ToStdWString(boardInfo);
    // Creates the list with as many default boards as the block has and then fills them by index,
    // so two boards become entries 0 and 1 in the same order. With no boards the request carries
    // an empty list, not an absent one.
    std::vector<OrvanelCommon::DeviceBoardInfo>& boards = out.boardInfoExtended.emplace(boardInfoExtended.size());
    for (std::size_t i = 0; i < boardInfoExtended.size(); ++i)
        boardInfoExtended[i].ToRest(boards[i]);
    WriteScreensaver(out.screensaverConfig);
}

// Most permissions fall back to off, but allowFreeChannelClean, allowResetStates and the three
// menu items fall back to on, so a record without them leaves these available. Other fallbacks
// that are not zero are 3000 ms for the channel menu, -20 for the partner mute level and the
// speaker and microphone ranges defined above.
Vx612Data::Vx612Data(const RestApi::DeviceVx6xxPanelSpecific& record)
    : Vx6xxPanelData(record),
      useHeadset(ValueOr(record.useHeadset, false)),
      channelMenuInactivityTimeMs(ValueOr(record.channelMenuInactivityTimeMs, std::uint64_t{3000})),
      allowSelfWiseMicGain(ValueOr(record.allowSelfWiseMicGain, false)),
      allowChannelWiseSpeakerGain(ValueOr(record.allowChannelWiseSpeakerGain, false)),
      allowChannelWiseMicGain(ValueOr(record.allowChannelWiseMicGain, false)),
      hideMissedCallTime(ValueOr(record.hideMissedCallTime, 0u)),
      freeChannelInactivityTimeoutSec(ValueOr(record.freeChannelInactivityTimeoutSec, 0u)),
      pageSwitchingMode(ToUi(PageSwitchingModeTable(), record.pageSwitchingMode, EPageSwitchingMode::Cycle)),
      isolatedPageMode(ToUi(IsolatedPageModeTable(), record.isolatedPageMode, EVx6xxIsolatedPageMode::None)),
      isolatedChannelModeEnabled(ValueOr(record.isolatedChannelModeEnabled, false)),
      audioDeviceSwitchTimeMs(ValueOr(record.audioDeviceSwitchTimeMs, std::uint64_t{0})),
      allowChangeIoDevice(ValueOr(record.allowChangeIoDevice, false)),
      partnerAutoMuteEnabled(ValueOr(record.partnerAutoMuteEnabled, false)),
      partnerAutoMuteLevelDb(ValueOr(record.partnerAutoMuteLevelDb, -20)),
      allowingOffPartner(ValueOr(record.allowingOffPartner, false)),
      allowFreeChannelClean(ValueOr(record.allowFreeChannelClean, true)),
      allowToReassignSlot(ValueOr(record.allowToReassignSlot, false)),
      allowResetStates(ValueOr(record.allowResetStates, true)),
      allowTransmissionReset(ValueOr(record.allowTransmissionReset, false)),
      allowToMuteMicrophone(ValueOr(record.allowToMuteMicrophone, false)),
      allowToMuteSpeaker(ValueOr(record.allowToMuteSpeaker, false)),
      headsetSpeakerGain(ValueOr(record.headsetSpeakerGain, 0.0f)),
      headsetMicGain(ValueOr(record.headsetMicGain, 0.0f)),
      deviceSpeakerGain(ValueOr(record.deviceSpeakerGain, 0.0f)),
      deviceMicGain(ValueOr(record.deviceMicGain, 0.0f)),
      channelSpeakerGainRange(RangeOr(record.channelSpeakerGainRange, kSpeakerRange)),
      channelMicGainRange(RangeOr(record.channelMicGainRange, kMicRange)),
      deviceSpeakerGainRange(RangeOr(record.deviceSpeakerGainRange, kSpeakerRange)),
      deviceMicGainRange(RangeOr(record.deviceMicGainRange, kMicRange)),
      headsetSpeakerGainRange(RangeOr(record.headsetSpeakerGainRange, kSpeakerRange)),
      headsetMicGainRange(RangeOr(record.headsetMicGainRange, kMicRange)),
      currentFreeChannelAbonentId(TextOr(record.freeChannelAbonent)),
      loggingMicSpeakerAdjustment(ValueOr(record.loggingMicSpeakerAdjustment, false)),
      resetSettingsMenuItem(ValueOr(record.resetSettingsMenuItem, true)),
      resetAdministratorMenuItem(ValueOr(record.resetAdministratorMenuItem, true)),
      systemMenuItem(ValueOr(record.systemMenuItem, true))
{
}

void Vx612Data::FillRestPanel(RestApi::DeviceVx6xxPanelSpecific& out) const
{
    // The class name is needed: this method hides the base one, so an unqualified call would find
    // this method again and never return.
    Vx6xxPanelData::FillRestPanel(out);
    out.useHeadset = useHeadset;
    out.channelMenuInactivityTimeMs = channelMenuInactivityTimeMs;
    out.allowSelfWiseMicGain = allowSelfWiseMicGain;
    out.allowChannelWiseSpeakerGain = allowChannelWiseSpeakerGain;
    out.allowChannelWiseMicGain = allowChannelWiseMicGain;
    out.hideMissedCallTime = hideMissedCallTime;
    out.freeChannelInactivityTimeoutSec = freeChannelInactivityTimeoutSec;
    out.pageSwitchingMode = PageSwitchingModeTable().Find(pageSwitchingMode);
    out.isolatedPageMode = IsolatedPageModeTable().Find(isolatedPageMode);
    out.isolatedChannelModeEnabled = isolatedChannelModeEnabled;
    out.audioDeviceSwitchTimeMs = audioDeviceSwitchTimeMs;
    out.allowChangeIoDevice = allowChangeIoDevice;
    out.partnerAutoMuteEnabled = partnerAutoMuteEnabled;
    out.partnerAutoMuteLevelDb = partnerAutoMuteLevelDb;
    out.allowingOffPartner = allowingOffPartner;
    out.allowFreeChannelClean = allowFreeChannelClean;
    out.allowToReassignSlot = allowToReassignSlot;
    out.allowResetStates = allowResetStates;
    out.allowTransmissionReset = allowTransmissionReset;
    out.allowToMuteMicrophone = allowToMuteMicrophone;
    out.allowToMuteSpeaker = allowToMuteSpeaker;
    out.headsetSpeakerGain = headsetSpeakerGain;
    out.headsetMicGain = headsetMicGain;
    out.deviceSpeakerGain = deviceSpeakerGain;
    out.deviceMicGain = deviceMicGain;
    // Ranges are written even when they came from the fallback, so a record without a channel
    // speaker range goes back with -40 to 12.
    out.channelSpeakerGainRange = ToRestRange(channelSpeakerGainRange);
    out.channelMicGainRange = ToRestRange(channelMicGainRange);
    out.deviceSpeakerGainRange = ToRestRange(deviceSpeakerGainRange);
    out.deviceMicGainRange = ToRestRange(deviceMicGainRange);
    out.headsetSpeakerGainRange = ToRestRange(headsetSpeakerGainRange);
    out.headsetMicGainRange = ToRestRange(headsetMicGainRange);
    // Sent back although the comparison leaves it out, so a change to this value alone reaches the
    // server only when something else causes a write.
    out.freeChannelAbonent = ToStdWString(currentFreeChannelAbonentId);
    out.loggingMicSpeakerAdjustment = loggingMicSpeakerAdjustment;
    out.resetSettingsMenuItem = resetSettingsMenuItem;
    out.resetAdministratorMenuItem = resetAdministratorMenuItem;
    out.systemMenuItem = systemMenuItem;
}

bool Vx612Data::operator==(const Vx612Data& other) const
{
    return static_cast<const Vx6xxPanelData&>(*this) == other && Vx612Compared(*this) == Vx612Compared(other);
}

// Without layouts in the record the list stays empty, which FillRestPanel below treats as nothing
// to send.
Vx616SData::Vx616SData(const RestApi::DeviceVx616SSpecific& record) : Vx612Data(record)
{
    if (record.layouts)
        layouts = LayoutsFromRest(*record.layouts);
}

void Vx616SData::FillRestPanel(RestApi::DeviceVx616SSpecific& out) const
{
    Vx612Data::FillRestPanel(out);
    // Unlike the other fields, an empty list is not written: the section keeps the `layouts` it
    // was created with instead of receiving an empty value.
    if (!layouts.empty())
        out.layouts = LayoutsToRest(layouts);
}

bool Vx616SData::operator==(const Vx616SData& other) const
{
    return static_cast<const Vx612Data&>(*this) == other && layouts == other.layouts;
}

Vx632Data::Vx632Data(const RestApi::DeviceVx632Specific& record)
    : Vx612Data(record),
      matrixId(TextOr(record.matrixId)),
      allowTap(ValueOr(record.allowTap, false)),
      tapControlMode(ToUi(TapControlModeTable(), record.tapControlMode, CommutatorTapControlMode::Click))
{
    // Each slot entry is rebuilt in the UI's own type under the same key. An absent map leaves
    // occupiedSlots empty, and abonentsRowStates follows the same rule.
    if (record.occupiedSlots)
        for (const auto& [key, entry] : *record.occupiedSlots)
            occupiedSlots.emplace(key, OccupiedSlotsData{entry.type, entry.slotNumbers});
    if (record.abonentsRowStates)
        abonentsRowStates = *record.abonentsRowStates;
}

void Vx632Data::FillRestPanel(RestApi::DeviceVx632Specific& out) const
{
    Vx612Data::FillRestPanel(out);
    out.matrixId = ToStdWString(matrixId);
    // The map is created before the loop, so a device with no occupied slots sends an empty map
    // and not an absent one.
    auto& slotMap = out.occupiedSlots.emplace();
    for (const auto& [key, entry] : occupiedSlots)
        slotMap.emplace(key, RestApi::OccupiedSlotsEntry{entry.type, entry.slotNumbers});
    out.abonentsRowStates = abonentsRowStates;
    out.allowTap = allowTap;
    out.tapControlMode = TapControlModeTable().Find(tapControlMode);
}

bool Vx632Data::operator==(const Vx632Data& other) const
{
    return static_cast<const Vx612Data&>(*this) == other && matrixId == other.matrixId &&
           occupiedSlots == other.occupiedSlots && abonentsRowStates == other.abonentsRowStates &&
           allowTap == other.allowTap && tapControlMode == other.tapControlMode;
}

// The result is a position in DeviceSpecificData, not a REST section key. VX604 and VX607 share a
// block although their sections have separate keys, and VX603 and VX605 share the plain panel
// block. VX616S and VX632 must stay ahead of the default, which would give them the VX-612 block
// and lose their extra members.
std::size_t DeviceSpecificIndexFor(DeviceType deviceType)
{
    switch (deviceType)
    {
    case DeviceType::VX604:
    case DeviceType::VX607:
        return kDeviceVx604;
    case DeviceType::Desktop:
        return kDeviceDesktop;
    case DeviceType::VX601:
        return kDeviceVx601;
    case DeviceType::VX616S:
        return kDeviceVx616S;
    case DeviceType::VX632:
        return kDeviceVx632;
    case DeviceType::SipProxy:
        return kDeviceSipProxySpecific;
    case DeviceType::Trunk:
        return kDeviceTrunk;
    case DeviceType::VX603:
    case DeviceType::VX605:
        return kDeviceVx6xxPanel;
    case DeviceType::Merivo:
        return kDeviceMerivo;
    default:
        return IsVx612Like(deviceType) ? kDeviceVx612 : kDeviceNoSpecific;
    }
}

// The device type alone decides which block comes back; the section only supplies values. A
// section of another kind is ignored, so the caller still gets the block that fits the type,
// filled with defaults.
DeviceSpecificData MakeDeviceSpecificData(const RestApi::DeviceConfig& record, DeviceType deviceType,
                                          std::int32_t& boardRevision)
{
    // Cleared first because only the branches that call revisionOf set it, and only when they
    // found a matching section. In every other case the caller gets 0 and not a value left from
    // before.
    boardRevision = 0;
    // A valueless section holds no alternative: the block gets its absent
    // values.
    const bool valueless = ValuelessLogged(record.specific, L"DeviceSpecificData");
    const RestApi::DeviceSpecific& section = record.specific;
    // Takes the common base of the panel records, so one lambda serves the VX-601, VX-632, VX-612
    // and plain panel branches. A missing revision counts as 0.
    const auto revisionOf = [&boardRevision](const RestApi::DeviceVx6xxSpecific& board)
    { boardRevision = static_cast<std::int32_t>(board.boardRevision.value_or(0)); };

    DeviceSpecificData specific;
    switch (DeviceSpecificIndexFor(deviceType))
    {
    case kDeviceSipProxySpecific:
    {
        auto& transports = specific.emplace<kDeviceSipProxySpecific>();
        // get_if gives null when the section holds another kind or nothing at all, so the pointer
        // is tested before the list is. In either case the transport list stays empty.
        if (const auto* sip = std::get_if<kDeviceRestSipProxy>(&section); sip != nullptr && sip->sipTransportList)
        {
            transports.reserve(sip->sipTransportList->size());
            for (const OrvanelCommon::SipTransportInfo& info : *sip->sipTransportList)
                transports.emplace_back(info);
        }
        break;
    }
    case kDeviceVx604:
    {
        // The two types share a block but not a key, so a VX607 device with a VX604 section gets
        // the default block. A valueless section has the index variant_npos, which matches neither
        // key.
        const std::size_t key = deviceType == DeviceType::VX607 ? kDeviceRestVx607 : kDeviceRestVx604;
        if (section.index() == key)
            specific.emplace<kDeviceVx604>(key == kDeviceRestVx607 ? std::get<kDeviceRestVx607>(section)
                                                             : std::get<kDeviceRestVx604>(section));
        else
            specific.emplace<kDeviceVx604>();
        break;
    }
    case kDeviceDesktop:
    {
        DesktopDeviceData& desktop = specific.emplace<kDeviceDesktop>();
        // This `record` hides the parameter of the same name inside the branch. If the section is
        // of another kind the block keeps its own defaults; the fallbacks below, such as 600
        // seconds for a free channel, apply only to members missing from a desktop section.
        if (const auto* record = std::get_if<kDeviceRestDesktop>(&section))
        {
            desktop.layoutRows = ValueOr(record->layoutRows, 0u);
            desktop.layoutColumns = ValueOr(record->layoutColumns, 0u);
            desktop.allowChannelWiseSpeakerGain = ValueOr(record->allowChannelWiseSpeakerGain, false);
            desktop.allowChannelWiseMicGain = ValueOr(record->allowChannelWiseMicGain, false);
            desktop.allowOffPartner = ValueOr(record->allowOffPartner, false);
            desktop.freeChannelInactivityTimeoutSec = ValueOr(record->freeChannelInactivityTimeoutSec, 600u);
        }
        break;
    }
    case kDeviceVx601:
        if (const auto* vx601 = std::get_if<kDeviceRestVx601>(&section))
        {
            specific.emplace<kDeviceVx601>(*vx601);
            revisionOf(*vx601);
        }
        else
            specific.emplace<kDeviceVx601>();
        break;
    case kDeviceVx616S:
        if (const auto* vx616s = std::get_if<kDeviceRestVx616S>(&section))
            specific.emplace<kDeviceVx616S>(*vx616s);
        else
            specific.emplace<kDeviceVx616S>();
        break;
    case kDeviceVx632:
        if (const auto* vx632 = std::get_if<kDeviceRestVx632>(&section))
        {
            specific.emplace<kDeviceVx632>(*vx632);
            revisionOf(*vx632);
        }
        else
            specific.emplace<kDeviceVx632>();
        break;
    case kDeviceTrunk:
    {
        TrunkDeviceData& trunk = specific.emplace<kDeviceTrunk>();
        // There are two levels of fallback here: without a trunk section the block's own defaults
        // stay, and with one a missing role becomes Unknown and a missing mode Conference.
        if (const auto* record = std::get_if<kDeviceRestTrunk>(&section))
        {
            trunk.trunkRole = ToUi(TrunkRoleTable(), record->role, TrunkRole::Unknown);
            trunk.trunkOperationMode =
                ToUi(TrunkOperationModeTable(), record->operationMode, TrunkOperationMode::Conference);
        }
        break;
    }
    case kDeviceVx612:
        // The family's sections have different keys but share a panel part, which the helper looks
        // up, so no single key is tested here. The valueless check comes first so that the helper
        // is not called on a section that holds no alternative.
        if (const RestApi::DeviceVx6xxPanelSpecific* panel = valueless ? nullptr : RestApi::GetPanelSpecificData(section))
        {
            specific.emplace<kDeviceVx612>(*panel);
            revisionOf(*panel);
        }
        else
            specific.emplace<kDeviceVx612>();
        break;
    case kDeviceVx6xxPanel:
        // Works like the VX-612 case, but asks only for the board part, as the plain panel block
        // needs no more than that.
        if (const RestApi::DeviceVx6xxSpecific* board = valueless ? nullptr : RestApi::GetBoardSpecificData(section))
        {
            specific.emplace<kDeviceVx6xxPanel>(*board);
            revisionOf(*board);
        }
        else
            specific.emplace<kDeviceVx6xxPanel>();
        break;
    case kDeviceMerivo:
    {
        MerivoDeviceData& merivo = specific.emplace<kDeviceMerivo>();
        if (const auto* record = std::get_if<kDeviceRestMerivo>(&section))
            merivo.svcType = ToUi(MerivoServiceTypeTable(), record->serviceType, MerivoServiceType::Undefined);
        break;
    }
    // Types without a specific block get the variant as it was default-constructed.
    default:
        break;
    }
    return specific;
}

// Returns true only when the section was replaced and filled. The checks all come before the first
// change, so on false the request is exactly as the caller passed it.
bool FillRestDeviceSpecific(const DeviceSpecificData& specific, DeviceType deviceType, RestApi::DeviceConfig& request)
{
    if (ValuelessLogged(specific, L"FillRestDeviceSpecific"))
        return false;
    const std::size_t index = specific.index();
    // SIP proxy, desktop, trunk and Merivo blocks are only read, so they end here with false and
    // without a log entry. A new block that can be written has to be added to this list and to the
    // switch below.
    const bool hasWriter = index == kDeviceVx6xxPanel || index == kDeviceVx601 || index == kDeviceVx612 ||
                           index == kDeviceVx616S || index == kDeviceVx632 || index == kDeviceVx604;
    if (!hasWriter)
        return false;
    // Guards the accesses below, which trust that block and section belong together. A VX-612
    // block passed with the type VX604, for instance, would create a board section that has no
    // panel part to write to.
    if (index != DeviceSpecificIndexFor(deviceType))
    {
        LogConversionProblem(L"FillRestDeviceSpecific: the specific block does not belong to the device type");
        return false;
    }
    RestApi::DeviceSpecific& section = request.specific;
    // Starts from a fresh section, so nothing from the request's earlier one survives, not even
    // fields the block does not write.
    EmplaceSection(section, RestSectionIndexFor(deviceType));
    switch (index)
    {
    case kDeviceVx6xxPanel:
        // The pointer is used without a test: the check above leaves only types whose key creates
        // a section with a board part. The VX-612 case relies on the same rule for the panel part.
        std::get<kDeviceVx6xxPanel>(specific).FillRestPanel(*RestApi::GetBoardSpecificData(section));
        break;
    case kDeviceVx601:
    {
        // The panel base, then the two stream settings of the VX-601.
        const Vx601Data& block = std::get<kDeviceVx601>(specific);
        RestApi::DeviceVx601Specific& out = std::get<kDeviceRestVx601>(section);
        // This call writes only the inherited panel members, so the stream mode and the amplifier
        // have to be set here as well.
        block.FillRestPanel(out);
        out.streamMode = Vx601ModeTable().Find(block.streamMode);
        out.programStreamModeAmplifier = block.programModeAmplifier;
        break;
    }
    case kDeviceVx612:
        std::get<kDeviceVx612>(specific).FillRestPanel(*RestApi::GetPanelSpecificData(section));
        break;
    case kDeviceVx616S:
        std::get<kDeviceVx616S>(specific).FillRestPanel(std::get<kDeviceRestVx616S>(section));
        break;
    case kDeviceVx632:
        std::get<kDeviceVx632>(specific).FillRestPanel(std::get<kDeviceRestVx632>(section));
        break;
    // Only the VX-604 block can get here, because hasWriter has turned away the rest. The key of
    // the new section tells VX607 from VX604. Another writable block needs its own case above, or
    // this std::get would throw.
    default:
        std::get<kDeviceVx604>(specific).FillRestBoard(section.index() == kDeviceRestVx607 ? std::get<kDeviceRestVx607>(section)
                                                                                     : std::get<kDeviceRestVx604>(section));
        break;
    }
    return true;
}
} // namespace OrvAdmin::Ui
