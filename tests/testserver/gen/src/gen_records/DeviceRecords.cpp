/*
 * Builds JSON records for devices, their run-time states and their abonents from a RecordPlan and
 * random draws. MakeDevice and MakeAbonent look up the DeviceKind of the planned type, fill the
 * common members, then let Specific or AbonentSpecific add the part that the kind's form asks for.
 * Ids come from the plan by index, which is how the separately built records refer to each other.
 * PlaceAudioChannels runs last, once the abonents of the plan exist, because channel numbers
 * depend on their modes. Draws share one generator stream, so adding, dropping or reordering a
 * draw changes the values that follow it.
 */
#include "gen_records/DeviceRecords.h"

#include "gen_base/Texts.h"
#include "gen_records/DeviceKinds.h"
#include "gen_records/EnumTexts.h"
#include "gen_records/SharedRecords.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <string>

namespace testserver::gen
{
using json = nlohmann::json;

namespace
{
// CodecParameters has a branch for OPUS, CompressedPCM and G726 and gives back null for AAC, so a
// device that draws AAC names the codec and carries no settings. A text added here without a
// branch there would behave like AAC.
inline constexpr std::array<std::string_view, 4> kCodecsWithParameters = {"OPUS", "CompressedPCM", "G726", "AAC"};

// Gives a text such as 127.142.7.31. The last number is kept within 1 to 254, so it is never 0 or
// 255. Calls are independent and may repeat an address, so it cannot serve as a key.
std::string LoopbackAddress(SplitMix64& rng)
{
    // Device addresses are loopback texts as well: nothing of the test setup
    // may ever point a client at an address outside this machine.
    std::string address = "127.";
    // One draw per statement fixes the order of the draws. The operands of + have no set
    // evaluation order, so a single long expression could give another address for the same seed
    // under another compiler.
    address += std::to_string(rng.Between(100, 199));
    address += '.';
    address += std::to_string(rng.Between(0, 255));
    address += '.';
    address += std::to_string(rng.Between(1, 254));
    return address;
}

// Six octets joined by colons. The fixed first octet 02 has the locally administered bit set and
// the multicast bit clear, so the result is a unicast address outside the ranges assigned to
// manufacturers.
std::string MacAddress(SplitMix64& rng)
{
    std::string mac = "02";
    for (int i = 0; i < 5; ++i)
        mac += ':' + HexText(rng, 2);
    return mac;
}

// The two bounds come from ranges that do not meet, 6 to 12 for Max and -40 to -6 for Min, so Min
// stays below Max and 0 dB lies between them. Braces evaluate left to right, so Max is drawn
// first.
json GainRange(SplitMix64& rng)
{
    return json{{"Max", GainDb(rng, 6, 12)}, {"Min", GainDb(rng, -40, -6)}, {"StepForMic", 0.5}, {"StepForSpeaker", 1.0}};
}

json Screensaver(SplitMix64& rng)
{
    json saver = json::object();
    saver["UseScreensaver"] = rng.Chance(50);
    saver["ScreensaverOnTimeS"] = rng.Between(30, 3600);
    if (rng.Chance(60))
        saver["ScreensaverText"] = PlaceName(rng);
    // Two draws: the first decides whether the key is present, the second gives its value. A
    // reader thus meets the flag missing, false and true. The optional flags further down work the
    // same way.
    if (rng.Chance(40))
        saver["ForcedScreensaver"] = rng.Chance(50);
    return saver;
}

// Page numbers run from 0 without gaps: a count of 3 gives 0, 1 and 2. Names are drawn and may
// repeat, so only the number tells pages apart. Starting from json::array() makes a count of 0 an
// empty array, not null.
json Pages(SplitMix64& rng, unsigned count)
{
    json pages = json::array();
    for (unsigned page = 0; page < count; ++page)
        pages.push_back(json{{"Number", page}, {"Name", PlaceName(rng)}});
    return pages;
}

// Adds to the object it is given and leaves other members alone, so the Vx601 and panel forms can
// build on it. A member that is left out draws no value, so boards differ in the number of draws
// they use.
void BoardBase(json& specific, SplitMix64& rng)
{
    if (rng.Chance(60))
        specific["ScreensaverConfig"] = Screensaver(rng);
    if (rng.Chance(60))
        specific["CurrentPage"] = rng.Between(0, 3);
    if (rng.Chance(60))
        specific["MicAutoMute"] = rng.Chance(50);
    if (rng.Chance(60))
        specific["MicAutoMuteOnTimeMin"] = rng.Between(1, 60);
    if (rng.Chance(60))
        specific["TimeToSwitchToHoldModeMs"] = rng.Between(200, 2000);
    if (rng.Chance(60))
        specific["IncomingConnectionIndication"] = texts::Pick(rng, texts::kIncomingIndications);
    if (rng.Chance(60))
        specific["BoardRevision"] = rng.Between(1, 9);
    if (rng.Chance(60))
        specific["VoxIndicationDelayMs"] = rng.Between(0, 500);
    if (rng.Chance(60))
        specific["DialogIndicationDelayMs"] = rng.Between(0, 500);
    if (rng.Chance(60))
        specific["PagesInfo"] = Pages(rng, static_cast<unsigned>(rng.Between(1, 4)));
    // Always one member, so the board data is never an empty object.
    specific["DeviceClass"] = texts::Pick(rng, texts::kDeviceClasses);
}

// Puts the panel members into the same object as the BoardBase ones. The plan is needed for a
// single member, FreeChannelAbonent, and `device` must be an index into the plan.
void PanelData(json& specific, const RecordPlan& plan, size_t device, SplitMix64& rng)
{
    BoardBase(specific, rng);
    // Presence is decided through OptionalChance with the device's index, while the BoardBase
    // members use a plain 60 percent. The values themselves are drawn from rng directly.
    const auto chance = [&rng, device] { return rng.Chance(OptionalChance(device, 60)); };
    for (const char* key : {"UseHeadset", "AllowSelfWiseMicGain", "AllowChannelWiseSpeakerGain", "AllowChannelWiseMicGain",
                            "AllowChangeIoDevice", "PartnerAutoMuteEnabled", "AllowingOffPartner", "AllowFreeChannelClean",
                            "AllowResetStates", "AllowTransmissionReset", "AllowToMuteMicrophone", "AllowToMuteSpeaker",
                            "IsolatedChannelModeEnabled", "AllowToReassignSlot", "LoggingMicSpeakerAdjustment",
                            "ResetSettingsMenuItem", "ResetAdministratorMenuItem", "SystemMenuItem"})
        if (chance())
            specific[key] = rng.Chance(50);
    if (chance())
        specific["ChannelMenuInactivityTimeMs"] = rng.Between(1000, 600000);
    // The chance is drawn before the count is checked, so a device without abonents uses up that
    // draw too. The count must be checked before firstAbonent is used as an index; the abonent
    // named is the device's own first one.
    if (chance() && plan.abonentCount[device] > 0)
        specific["FreeChannelAbonent"] = plan.abonentIds[plan.firstAbonent[device]];
    if (chance())
        specific["HideMissedCallTime"] = rng.Between(0, 3600);
    if (chance())
        specific["FreeChannelInactivityTimeoutSec"] = rng.Between(0, 600);
    if (chance())
        specific["PageSwitchingMode"] = texts::Pick(rng, texts::kPageSwitchingModes);
    if (chance())
        specific["AudioDeviceSwitchTimeMs"] = rng.Between(0, 5000);
    if (chance())
        specific["PartnerAutoMuteLevelDb"] = rng.Between(-60, 0);
    for (const char* key : {"HeadsetSpeakerGain", "HeadsetMicGain", "DeviceSpeakerGain", "DeviceMicGain"})
        if (chance())
            specific[key] = GainDb(rng, -20, 10);
    // Each range is drawn apart from the single gains above, and each of the six may be missing on
    // its own, so a record can hold a gain without its range or a range without its gain.
    for (const char* key : {"ChannelSpeakerGainRange", "ChannelMicGainRange", "DeviceSpeakerGainRange",
                            "DeviceMicGainRange", "HeadsetSpeakerGainRange", "HeadsetMicGainRange"})
        if (chance())
            specific[key] = GainRange(rng);
    if (chance())
        specific["IsolatedPageMode"] = texts::Pick(rng, texts::kIsolatedPageModes);
}

// Unlike BoardBase, this writes all its members each time. RFPI gets ten hex digits, which are the
// 40 bits of a DECT base station identity.
json DeviceBoardInfo(SplitMix64& rng)
{
    json board = json::object();
    board["Serial"] = "SN" + HexText(rng, 8);
    board["Type"] = texts::Pick(rng, texts::kBoardTypes);
    board["Presence"] = rng.Chance(80);
    board["FirmwareVersion"] = VersionText(rng, false);
    board["RFPI"] = HexText(rng, 10);
    board["DectRegMode"] = texts::Pick(rng, texts::kDectRegistrationModes);
    return board;
}

// The index keeps the transports of one device apart: index 2 gives the key "transport-2", the id
// 2, the port 5062 and the port range 4200. Names and addresses are drawn and may repeat.
json SipTransport(SplitMix64& rng, size_t index)
{
    json transport = json::object();
    transport["InternalKey"] = "transport-" + std::to_string(index);
    transport["InternalId"] = static_cast<int>(index);
    transport["UserName"] = PlaceName(rng);
    transport["InternalInfo"] = "info " + HexText(rng, 4);
    transport["Port"] = 5060 + static_cast<int>(index);
    transport["PortRange"] = 4000 + 100 * static_cast<int>(index);
    transport["Type"] = texts::Pick(rng, texts::kSipTransportTypes);
    transport["BindAddress"] = LoopbackAddress(rng);
    transport["PublicAddress"] = LoopbackAddress(rng);
    return transport;
}

// Needs a plan with at least one abonent, because each button takes an id from abonentIds by a
// draw below its size. Specific checks this before the call.
json Vx616SLayouts(const RecordPlan& plan, SplitMix64& rng)
{
    json layouts = json::object();
    const auto count = rng.Between(1, 3);
    for (int64_t i = 0; i < count; ++i)
    {
        json buttons = json::array();
        // Distinct numbers keep two buttons of a layout off the same slot, and 12 is the slot
        // count DeviceKinds.h gives for an abonent of this panel. The abonents are drawn freely,
        // so one may appear on several buttons.
        for (uint32_t slot : DistinctNumbers(rng, static_cast<size_t>(rng.Between(1, 6)), 12))
            buttons.push_back(json{{"Slot", slot}, {"AbonentId", plan.abonentIds[rng.Below(plan.abonentIds.size())]}});
        // The counter at the end keeps the keys different when PlaceName gives the same name
        // twice. Without it the later layout would replace the earlier one.
        layouts[PlaceName(rng) + ' ' + std::to_string(i)] = std::move(buttons);
    }
    return layouts;
}

// Like Vx616SLayouts, it needs a plan with abonents. Specific skips the whole call otherwise, so
// MatrixId, the row states and the tap members are then missing as well.
void Vx632Data(json& specific, const RecordPlan& plan, SplitMix64& rng)
{
    if (!plan.matrixIds.empty())
        specific["MatrixId"] = plan.matrixIds[rng.Below(plan.matrixIds.size())];
    json occupied = json::object();
    const auto entries = rng.Between(1, 4);
    for (int64_t i = 0; i < entries; ++i)
    {
        // The same abonent can be drawn twice, and its later entry then replaces the earlier one.
        // Four draws may therefore leave fewer than four members, but at least one remains.
        const std::string& key = plan.abonentIds[rng.Below(plan.abonentIds.size())];
        occupied[key] = json{{"Type", texts::Pick(rng, texts::kOccupiedSlotTypes)},
                             {"Slot", DistinctNumbers(rng, static_cast<size_t>(rng.Between(1, 4)), 40)}};
    }
    specific["OccupiedSlots"] = std::move(occupied);
    json rows = json::array();
    // One row for each type, in fixed order. Each row gets the three pages 0, 1 and 2, so the
    // selected page number, drawn from 0 to 2, names a page the row has.
    for (const char* type : {"Source", "Destination"})
    {
        json row = json::object();
        row["SlotType"] = type;
        row["SelectedPageNumber"] = rng.Between(0, 2);
        row["Pages"] = Pages(rng, 3);
        rows.push_back(std::move(row));
    }
    specific["AbonentsRowStates"] = std::move(rows);
    specific["AllowTap"] = rng.Chance(50);
    specific["TapControlMode"] = texts::Pick(rng, texts::kTapControlModes);
}

// Codecs with settings of their own and the settings in the form the
// client's codec readers and writers give back unchanged (gains and delays
// that a float holds exactly). AAC has none: its device carries no settings.
json CodecParameters(const std::string& codec, SplitMix64& rng)
{
    // Copies the chosen literal into a std::string, so nothing refers to the temporary list after
    // the call. The list must not be empty, since the draw is made below its size.
    const auto pick = [&rng](std::initializer_list<const char*> texts)
    { return std::string(texts.begin()[rng.Below(texts.size())]); };
    if (codec == "OPUS")
    {
        // Drawn once and used for both members of Multistream, so they agree: stereo gives one
        // coupled stream with the mapping [0, 1], mono gives none with [0]. Separate draws could
        // describe a stream with the wrong number of channels.
        const bool stereo = rng.Chance(50);
        json opus = json::object();
        opus["Application"] = pick({"Voip", "Audio", "RestrictedDelay"});
        opus["FrameSize"] = pick({"Default", "10", "20", "40", "60"});
        opus["Bandwidth"] = pick({"Narrow", "Medium", "Wide", "Super", "Full"});
        opus["Complexity"] = rng.Between(0, 10);
        opus["FEC"] = rng.Chance(50);
        opus["DTX"] = rng.Chance(50);
        // The bitrate is text in both cases, so a word and a number fit the same member. A draw of
        // 6, for example, gives "48000".
        opus["Bitrate"] = rng.Chance(30) ? pick({"Auto", "Max"}) : std::to_string(8000 * rng.Between(1, 16));
        opus["VBR"] = rng.Chance(50);
        opus["VbrConstraint"] = rng.Chance(50);
        opus["PacketsLossPercents"] = rng.Between(0, 20);
        opus["MaxEncodedLength"] = rng.Between(400, 4000);
        opus["Multistream"] = json{{"Streams", 1},
                                   {"CoupledStreams", stereo ? 1 : 0},
                                   {"ChannelMapping", stereo ? json::array({0, 1}) : json::array({0})}};
        return opus;
    }
    if (codec == "CompressedPCM")
    {
        json pcm = json::object();
        pcm["PcmCodecType"] = pick({"PCM16Fixed", "PCM24Fixed"});
        pcm["FrameLengthMs"] = rng.Between(1, 20);
        pcm["MaxEncodedLength"] = rng.Between(1000, 1472);
        // Whole draws are scaled so that the results are exact in binary: a draw of 75 gives a
        // threshold of -37.5 and a draw of 30 a delay of 300. A step such as 0.1 would come back
        // changed from a float.
        pcm["NoiseGateParams"] =
            json{{"ThresholdDb", -0.5 * static_cast<double>(rng.Between(60, 160))},
                 {"DelayMs", 10.0 * static_cast<double>(rng.Between(1, 300))}};
        return pcm;
    }
    if (codec == "G726")
        return json{{"Packing", pick({"Left (MSB)", "Right"})},
                    {"Encoding", pick({"Linear", "Ulaw", "Alow"})},
                    {"Bitrate", pick({"16Kbit_s", "24Kbit_s", "32Kbit_s", "40Kbit_s"})},
                    {"FrameSizeSamples", 80 * rng.Between(1, 4)}};
    // Null, not an empty object, stands for "no settings": MakeDevice tests for it and then leaves
    // the parameter key out.
    return json();
}

// Fills the object that MakeDevice stores under the kind's specificKey. Whether a device has such
// an object at all is decided there by the key, not by the form here.
json Specific(const DeviceKind& kind, const RecordPlan& plan, size_t device, SplitMix64& rng)
{
    json specific = json::object();
    switch (kind.specificForm)
    {
    // Both forms give back the empty object made above, which is written as {} when the kind has a
    // key for it.
    case SpecificForm::None:
    case SpecificForm::Empty:
        break;
    case SpecificForm::Gateway:
        specific["BoardInfo"] = std::string(kind.text) + " rev " + std::to_string(rng.Between(1, 4));
        // The two boards are drawn in the order written, since a braced list evaluates left to
        // right.
        specific["BoardInfoExtended"] = json::array({DeviceBoardInfo(rng), DeviceBoardInfo(rng)});
        if (rng.Chance(50))
            specific["ScreensaverConfig"] = Screensaver(rng);
        specific["ChannelMask"] = rng.Between(1, 255);
        break;
    case SpecificForm::Board:
        BoardBase(specific, rng);
        break;
    case SpecificForm::Vx601:
        BoardBase(specific, rng);
        specific["StreamMode"] = texts::Pick(rng, texts::kStreamModes);
        specific["ProgramStreamModeAmplifier"] = GainDb(rng, -12, 12);
        break;
    case SpecificForm::Panel:
        PanelData(specific, plan, device, rng);
        break;
    case SpecificForm::Vx616S:
        PanelData(specific, plan, device, rng);
        // Without this check an empty plan would lead to a draw below 0 and an index into an empty
        // list. The panel data is kept and only Layouts is left out.
        if (!plan.abonentIds.empty())
            specific["Layouts"] = Vx616SLayouts(plan, rng);
        break;
    case SpecificForm::Vx632:
        PanelData(specific, plan, device, rng);
        if (!plan.abonentIds.empty())
            Vx632Data(specific, plan, rng);
        break;
    case SpecificForm::SipProxy:
    {
        json list = json::array();
        // The count is drawn once, in the loop's initialiser. In the condition it would be drawn
        // anew on each pass, changing both the list length and the later draws.
        for (size_t i = 0, n = static_cast<size_t>(rng.Between(1, 3)); i < n; ++i)
            list.push_back(SipTransport(rng, i));
        specific["SipTransportList"] = std::move(list);
        break;
    }
    case SpecificForm::Trunk:
        specific["Role"] = texts::Pick(rng, texts::kTrunkRoles);
        specific["OperationMode"] = texts::Pick(rng, texts::kTrunkOperationModes);
        break;
    case SpecificForm::Desktop:
        specific["LayoutColumns"] = rng.Between(1, 8);
        specific["LayoutRows"] = rng.Between(1, 8);
        specific["AllowChannelWiseSpeakerGain"] = rng.Chance(50);
        specific["AllowChannelWiseMicGain"] = rng.Chance(50);
        specific["AllowOffPartner"] = rng.Chance(50);
        specific["FreeChannelInactivityTimeoutSec"] = rng.Between(0, 600);
        break;
    case SpecificForm::Merivo:
        specific["ServiceType"] = texts::Pick(rng, texts::kMediaServiceTypes);
        break;
    }
    return specific;
}
} // namespace

// Serves the outputs of a device and the inputs of its state. A count of 0 gives an empty array
// and makes no draws.
json MakeGpioList(unsigned count, SplitMix64& rng)
{
    json list = json::array();
    // Devices number their GPIOs from 0 (a VX-607's first four are its
    // panel's own and are left out of the GPIO table).
    for (unsigned index = 0; index < count; ++index)
    {
        json gpio = json::object();
        gpio["Index"] = index;
        // Index counts from 0 but the name from 1, so the entry with Index 0 gets a name ending in
        // " 1". The number also keeps names apart when the drawn place repeats.
        if (rng.Chance(70))
            gpio["Name"] = PlaceName(rng) + ' ' + std::to_string(index + 1);
        if (rng.Chance(70))
            gpio["Value"] = rng.Chance(50);
        if (rng.Chance(40))
            gpio["UserValue"] = texts::Pick(rng, texts::kUserValues);
        list.push_back(std::move(gpio));
    }
    return list;
}

// `device` indexes the plan's lists and becomes OrderNum, so devices keep their plan order.
// Members under a chance may be missing; the rest are written for each device.
json MakeDevice(const RecordPlan& plan, size_t device, SplitMix64& rng)
{
    const DeviceKind& kind = DeviceKindOf(plan.deviceTypes[device]);
    json dev = json::object();
    dev["Id"] = plan.deviceIds[device];
    dev["Title"] = MakeTitle(rng, device);
    if (rng.Chance(40))
        dev["Comment"] = TwoPlaces(rng, " / ");
    dev["Enabled"] = rng.Chance(90);
    dev["OrderNum"] = device;
    dev["Type"] = std::string(kind.text);
    if (rng.Chance(40))
        dev["StretchBufferParams"] = json{{"StretchBufferType", texts::Pick(rng, texts::kStretchBufferTypes)},
                                         {"StretchBufferArgs", "depth=" + std::to_string(rng.Between(1, 9))}};
    if (rng.Chance(30))
    {
        json queue = json::object();
        // The two ranges meet only at 40, so RecvDelay never exceeds RecvDelayMax. Both are drawn
        // inside the block, and the own-parameters flag is written only together with the queue it
        // refers to.
        queue["RecvDelay"] = rng.Between(5, 40);
        queue["RecvDelayMax"] = rng.Between(40, 200);
        queue["StretchBufferParams"] = json{{"Type", texts::Pick(rng, texts::kStretchBufferTypes)}, {"Args", HexText(rng, 4)}};
        dev["RtpQueueParams"] = std::move(queue);
        dev["UseOwnRtpQueueParams"] = rng.Chance(50);
    }
    if (rng.Chance(30))
        dev["VoxThresholds"] = json{{"SignalActivationLevel", GainDb(rng, -60, -20)},
                                    {"SignalDeactivationLevel", GainDb(rng, -70, -30)},
                                    {"SignalDeactivationCount", rng.Between(1, 50)}};
    if (rng.Chance(50))
    {
        dev["RtpAudioDataLength"] = rng.Between(1, 20);
        dev["RtpProtocolVersion"] = rng.Between(1, 5);
        dev["RtpSyncProtocolVersion"] = rng.Between(1, 3);
        dev["SamplingRate"] = rng.Chance(80) ? 48000 : 16000;
        // This text stays unless the forked generator below replaces it. The draw is made from rng
        // either way, so the later members do not depend on whether a codec with settings was
        // chosen.
        dev["RtpAudioCodec"] = texts::Pick(rng, texts::kPlainCodecs);
        // Drawn apart, so every other member stays as it was drawn before
        // devices carried codec settings.
        SplitMix64 codecRng = rng.Fork("codec");
        if (codecRng.Chance(40))
        {
            // Kept in a local because the name is needed twice, once as the member and once to
            // select the settings, and the two must match.
            const std::string codec = texts::Pick(codecRng, kCodecsWithParameters);
            dev["RtpAudioCodec"] = codec;
            if (json parameters = CodecParameters(codec, codecRng); !parameters.is_null())
                dev["RtpAudioCodecParams"] = std::move(parameters);
        }
    }
    if (rng.Chance(40))
    {
        dev["SyncEnabled"] = rng.Chance(50);
        dev["SyncPtpEnabled"] = rng.Chance(50);
        dev["SyncResamplerType"] = texts::Pick(rng, texts::kResamplerTypes);
    }
    if (rng.Chance(50))
        dev["StreamingProtocol"] = texts::Pick(rng, texts::kStreamingProtocols);
    dev["CustomAttributeValues"] = CustomAttributeValues(plan, kForDevices, rng);
    // The flag and the session id are written together, so a session id never appears on a device
    // that is not marked as in diagnostics.
    if (rng.Chance(10))
    {
        dev["InDiagnostics"] = true;
        dev["StartDiagnosticsSessionId"] = HexText(rng, 16);
    }
    if (rng.Chance(30))
        dev["EnableDBLoggingGpio"] = rng.Chance(50);

    dev["BuildVersion"] = VersionText(rng, true);
    // Keeps the first ten characters, the length of a date written as yyyy-mm-dd, and drops the
    // time.
    dev["BuildDate"] = DateTimeText(rng).substr(0, 10);
    dev["HardwareFirmware"] = "hw-" + HexText(rng, 4);
    dev["FrontPanelFirmware"] = "fp-" + HexText(rng, 4);
    // Written even when the kind has no outputs, as an empty array. MakeDeviceState treats inputs
    // differently and leaves the GPI key out when there are none.
    dev["GPO"] = MakeGpioList(kind.gpo, rng);
    json capabilities = json::object();
    capabilities["RtpOverTcp"] = rng.Chance(50);
    // The Merivo form gets a service type each time and, as || stops early, makes no chance draw.
    // Other kinds get one in about a fifth of cases. It is drawn apart from the ServiceType in the
    // specific part, so the two may differ.
    if (kind.specificForm == SpecificForm::Merivo || rng.Chance(20))
        capabilities["ServiceType"] = texts::Pick(rng, texts::kMediaServiceTypes);
    dev["Capabilities"] = std::move(capabilities);

    // An empty key means that the kind carries no specific part. Without the check a member with
    // an empty name would be written.
    if (!kind.specificKey.empty())
        dev[std::string(kind.specificKey)] = Specific(kind, plan, device, rng);
    return dev;
}

// Holds only what changes at run time and refers to the device by the plan's id, so it must be
// built with the same plan and index as the device.
json MakeDeviceState(const RecordPlan& plan, size_t device, SplitMix64& rng)
{
    const DeviceKind& kind = DeviceKindOf(plan.deviceTypes[device]);
    json state = json::object();
    state["DeviceId"] = plan.deviceIds[device];
    state["State"] = texts::Pick(rng, texts::kLinkStates);
    state["IpAddr"] = LoopbackAddress(rng);
    // The second address is optional in its value, not its presence: the key is written each time,
    // with empty text when there is none. ClientRtpAddr2 follows the same rule, with a draw of its
    // own.
    state["IpAddr2"] = rng.Chance(50) ? LoopbackAddress(rng) : std::string();
    state["ClientRtpAddr"] = LoopbackAddress(rng);
    state["ClientRtpAddr2"] = rng.Chance(50) ? LoopbackAddress(rng) : std::string();
    // Steps of two give each device an even port of its own and leave the odd one after it free,
    // as RTP commonly pairs them: device 3 gets 20006, device 4 gets 20008.
    state["ServerRtpPort"] = 20000 + 2 * device;
    for (const char* key : {"ConnectionStateA1", "ConnectionStateA2", "ConnectionStateB1", "ConnectionStateB2"})
        state[key] = texts::Pick(rng, texts::kLinkStates);
    if (rng.Chance(70))
        state["MacAddr"] = MacAddress(rng);
    if (rng.Chance(40))
        state["MacAddr2"] = MacAddress(rng);
    // Connection and disconnection times are drawn apart, so either may be missing and neither is
    // sure to be the later one. The bounds exceed 32 bits and need a 64-bit draw.
    if (rng.Chance(70))
        state["DeviceConnectionTime"] = rng.Between(1600000000000, 1790000000000);
    if (rng.Chance(40))
        state["DeviceDisconnectTime"] = rng.Between(1600000000000, 1790000000000);
    if (kind.gpi > 0)
        state["GPI"] = MakeGpioList(kind.gpi, rng);
    if (rng.Chance(15))
        state["ErrorMsg"] = "Fehler: " + PlaceName(rng);
    state["RtpStreamState"] = json{{"ClientSide", rng.Between(-1, 3)}, {"ServerSide", rng.Between(-1, 3)}};
    return state;
}

namespace
{
// The counterpart of Specific for abonents. The form comes from the kind of the device the abonent
// belongs to, so abonents of one device share the same shape.
json AbonentSpecific(const DeviceKind& kind, const RecordPlan& plan, size_t abonent, SplitMix64& rng)
{
    json specific = json::object();
    const std::string& deviceId = plan.deviceIds[plan.abonentDevice[abonent]];
    switch (kind.abonentForm)
    {
    case AbonentForm::None:
    case AbonentForm::Empty:
        break;
    case AbonentForm::Board:
        specific["BoardType"] = texts::Pick(rng, texts::kBoardTypes);
        if (rng.Chance(60))
        {
            json mic = json::object();
            mic["Name"] = "Vx604MicBoardSpecific";
            mic["Gain"] = rng.Between(-10, 20);
            mic["GainAdjustingMode"] = texts::Pick(rng, texts::kGainAdjustingModes);
            // Four separate numbers, each 0 or 1, not booleans. Their order in the list is the
            // order of the draws.
            mic["GpoList"] = json::array({rng.Between(0, 1), rng.Between(0, 1), rng.Between(0, 1), rng.Between(0, 1)});
            specific["Vx604MicBoardSpecific"] = std::move(mic);
        }
        break;
    case AbonentForm::SipProxy:
        specific["AssistNumbers"] = json::array({std::to_string(rng.Between(100, 999))});
        specific["AssistAbonentIds"] = json::array({plan.abonentIds[rng.Below(plan.abonentIds.size())]});
        specific["ProxiesList"] = json::array({"sip-proxy-" + std::to_string(rng.Between(1, 3))});
        specific["Status"] = texts::Pick(rng, texts::kSipStatus);
        // The top-level domain "invalid" is reserved and never resolves, so the login cannot lead
        // to a real SIP server.
        specific["Domain"] = "sip.invalid";
        specific["Login"] = "user" + std::to_string(abonent);
        specific["UserName"] = PlaceName(rng);
        specific["Password"] = "sip-" + HexText(rng, 12);
        // Matches the InternalKey that SipTransport gives index 0. Specific makes at least one
        // transport for the SipProxy form, so this key does not depend on the drawn length of the
        // list.
        specific["TransportKey"] = "transport-0";
        specific["CallActionOnBusy"] = texts::Pick(rng, texts::kCallActionOnBusy);
        break;
    case AbonentForm::Dect:
    {
        specific["DectUnitId"] = "unit-" + HexText(rng, 6);
        specific["DectUnitType"] = texts::Pick(rng, texts::kDectUnitTypes);
        specific["DeviceId"] = deviceId;
        // The channel number counts within the device, not within the plan: abonent 7 on a device
        // whose first abonent is 5 gets "ch-2".
        specific["DeviceChannelId"] = "ch-" + std::to_string(abonent - plan.firstAbonent[plan.abonentDevice[abonent]]);
        specific["AbonentType"] = texts::Pick(rng, texts::kDectAbonentTypes);
        specific["ConnectionState"] = texts::Pick(rng, texts::kDectUnitConnectionStates);
        specific["IsolatedChannelModeEnabled"] = rng.Chance(50);
        static constexpr const char* kRoamingKeys[] = {
            "RssiThrTxPowerOn", "RssiForConnect", "RssiForTimeSlot", "RssiMinForSearch", "ThrNonSyncForSearch",
            "AcrcThrForSearch", "XcrcThrForSearch", "ZThrForSearch", "ThrNonSyncForReconnect", "AcrcThrForReconnect",
            "XcrcThrForReconnect", "RssiValDiffForConnect", "CtrlOptions", "CtrlOfThreshold", "TimeoutAfterSuccess",
            "TimeoutAfterFailure", "ThrUnackForSearch", "ThrUnackForReconnect"};
        json roaming = json::object();
        for (const char* key : kRoamingKeys)
            roaming[key] = rng.Between(0, 100);
        specific["DectRoamingParam"] = std::move(roaming);
        break;
    }
    // The offset runs from 1 to one less than the number of abonents, so the result is never the
    // abonent itself. With 5 abonents, abonent 3 and a draw of 2, the index is (3 + 1 + 2) % 5 =
    // 1. This needs at least two abonents in the plan.
    case AbonentForm::Virtual:
        // Mapped onto another abonent; the first one maps onto its neighbour.
        specific["MappedAboId"] = plan.abonentIds[(abonent + 1 + rng.Below(plan.abonentIds.size() - 1)) %
                                                  plan.abonentIds.size()];
        break;
    case AbonentForm::Trunk:
        specific["LinkedAbonentRef"] = IntercomRef(false, plan.abonentIds[rng.Below(plan.abonentIds.size())]);
        break;
    }
    return specific;
}
} // namespace

// `abonent` counts through the whole plan, not within its device; the plan's abonentDevice leads
// from it to the device and so to the kind.
json MakeAbonent(const RecordPlan& plan, size_t abonent, SplitMix64& rng)
{
    const size_t device = plan.abonentDevice[abonent];
    const DeviceKind& kind = DeviceKindOf(plan.deviceTypes[device]);
    const auto chance = [&rng](unsigned percent) { return rng.Chance(percent); };
    // Decides whether a member is written, with the abonent's index passed to OptionalChance.
    // `chance` above is the plain draw and is used for the values.
    const auto present = [&rng, abonent](unsigned percent) { return rng.Chance(OptionalChance(abonent, percent)); };
    json abo = json::object();
    abo["Id"] = plan.abonentIds[abonent];
    abo["DeviceId"] = plan.deviceIds[device];
    if (present(60))
        abo["AudioIoMode"] = texts::Pick(rng, texts::kAudioIoModes);
    if (present(60))
    {
        abo["InGain"] = GainDb(rng, -20, 20);
        abo["OutGain"] = GainDb(rng, -20, 20);
    }
    abo["Title"] = MakeTitle(rng, abonent);
    if (present(50))
        abo["Alias"] = PlaceName(rng);
    if (present(30))
        abo["Comment"] = TwoPlaces(rng, ", ");
    // Here the list is checked first, so a plan without groups makes no draw at all. Swapping the
    // two conditions would shift the later values of such plans.
    if (!plan.groupIds.empty() && present(60))
        abo["GroupId"] = plan.groupIds[rng.Below(plan.groupIds.size())];
    if (present(40))
        abo["TestMode"] = texts::Pick(rng, texts::kTestModes);
    if (present(10))
        abo["TestAudioFileName"] = "test-" + std::to_string(abonent) + ".wav";
    for (const char* key : {"Available", "ShowGroup", "ShowAlias", "EnableLogging", "WriteAudioLogsToRootFolder",
                            "EnableLogTapService", "EnableEchoCanceller", "EnableNoiseSuppression", "EnableGainControl",
                            "EnableTransientSuppression", "EnableQualityMeter", "MuteIn", "MuteOut",
                            "GlobalAutoMuteEnabled", "UseOwnVoxThresholds", "Enabled", "CanManageDynamicConnections",
                            "EnableDBLogging"})
        if (present(50))
            abo[key] = chance(50);
    abo["OrderNum"] = abonent;
    if (present(40))
        abo["LogServiceTapMode"] = texts::Pick(rng, texts::kTapModes);
    if (present(40))
        abo["NsLevel"] = texts::Pick(rng, texts::kNsLevels);
    if (present(30))
        abo["AudioProcessorResetIntervalSeconds"] = rng.Between(0, 3600);
    if (present(20))
        abo["QualityMeterInfo"] = json{{"Steps", rng.Between(4, 32)},
                                       {"WindowSize", 16384},
                                       {"SampleFreqHz", 48000},
                                       {"WindowType", texts::Pick(rng, texts::kWindowTypes)},
                                       {"AsyncMode", chance(50)}};
    if (present(30))
        abo["GlobalAutoMuteLevelDb"] = rng.Between(-60, 0);
    if (present(30))
        abo["NoiseGateParams"] =
            json{{"Enabled", chance(50)}, {"ThresholdDb", GainDb(rng, -80, -30)}, {"DelayMs", GainDb(rng, 10, 3000)}};
    if (!plan.matrixIds.empty() && present(20))
    {
        // A reference into the record, so writes through it land in abo. `role` starts as null and
        // turns into an object at its first named member. The abonent gets a role in one matrix,
        // keyed by the matrix id.
        json& matrices = abo["Matrices"];
        matrices = json::object();
        json& role = matrices[plan.matrixIds[rng.Below(plan.matrixIds.size())]];
        role["IsSource"] = chance(50);
        role["IsDestination"] = chance(50);
    }
    if (present(30))
        abo["VoxThresholds"] = json{{"SignalActivationLevel", GainDb(rng, -60, -20)},
                                    {"SignalDeactivationCount", rng.Between(1, 50)}};
    if (!kind.abonentKey.empty())
        abo[std::string(kind.abonentKey)] = AbonentSpecific(kind, plan, abonent, rng);
    abo["CustomAttributeValues"] = CustomAttributeValues(plan, kForAbonents, rng);
    if (present(20))
        abo["DiagnosticsState"] = json{{"DiagnosticsTestMode", texts::Pick(rng, texts::kTestModes)},
                                       {"SineFreq", rng.Between(100, 8000)},
                                       {"SinedBFS", GainDb(rng, -40, 0)},
                                       {"InputRtpStreamTest", chance(50)},
                                       {"EnableQualityMeter", chance(50)}};
    if (present(20))
        abo["SinDetectorConfig"] = json{{"Active", chance(50)},
                                        {"ActiveTextLog", chance(50)},
                                        {"GeneratorMode", texts::Pick(rng, texts::kTestModes)},
                                        {"DeleteDetector", false}};
    // Up to three partners are asked for. A count of 0 still writes the key, so an absent list and
    // a present one asking for no partners both occur.
    if (present(20))
        abo["DynamicPartners"] = SortedAbonentIds(plan, static_cast<size_t>(rng.Between(0, 3)), rng);
    return abo;
}

// Changes both arrays in place. They must be indexed like the plan, and the abonents of a device
// must stand next to each other, as firstAbonent and abonentCount describe one unbroken run.
void PlaceAudioChannels(const RecordPlan& plan, json& devices, json& abonents)
{
    for (size_t device = 0; device < plan.deviceIds.size(); ++device)
    {
        // Numbering starts again for each device. Modes MonoIn, StereoIo, MonoOut get channels 0,
        // 2 and 4: channel 1 is skipped, the pair takes 2 and 3, and the count ends at 5.
        size_t channel = 0;
        for (size_t a = plan.firstAbonent[device], end = a + plan.abonentCount[device]; a < end; ++a)
        {
            json& abonent = abonents[a];
            // The mode is optional in MakeAbonent; a missing one reads as empty text and counts as
            // mono, as does "Default". The prefix covers StereoIn, StereoOut and StereoIo alike.
            const bool stereo = abonent.value("AudioIoMode", "").starts_with("Stereo");
            // A stereo pair cannot start on an odd channel: that channel is
            // left free (the editor offers it to a mono abonent).
            if (stereo && channel % 2 != 0)
                ++channel;
            abonent["AudioIoNum"] = channel;
            channel += stereo ? 2 : 1;
        }
        // The next unused channel number, so it includes channels skipped before a stereo pair and
        // may exceed the number of channels in use. A device without abonents gets 0.
        devices[device]["AudioIoCount"] = channel;
    }
}
} // namespace testserver::gen
