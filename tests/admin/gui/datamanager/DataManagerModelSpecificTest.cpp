// Model-specific device settings in change notifications: each field of
// each model's block reaches the entry and the device object's copy with its
// signals and the device row's roles, an equal record signals nothing, an
// edit of another field of the object stays, a block of another model is
// not read, and codec parameters are stored whether or not the device has
// an object.

#include "DataManagerDeviceJson.h"
#include "DataManagerDeviceRecords.h"
#include "DataManagerSlotAccess.h"

#include "entryobjects/DeviceVx612Object.h"
#include "objects/CompressedPcmAudioParametersObject.h"
#include "objects/OpusAudioParametersObject.h"
#include "formats/OpusCodecParameters.h"
#include "qtsupport/QtText.h"
#include "rest_api/DeviceSpecificPanel.h"
#include "uirecords/DeviceData.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace datamanagertest
{
namespace
{
using ModelSpecificTest = DeviceRecordsFixture;
using nlohmann::json;

// The first generated device of the type.
const RestApi::Device* ModelSpecificFirstOf(OrvanelCommon::Ui::DeviceType type)
{
    // The search builds a temporary DeviceData from each record, because the UI device type is
    // worked out there and is not read from the raw record. The first match wins, so the result
    // depends on the order of the generated devices.
    for (const RestApi::Device* record : KnownGeneratedDevices())
        if (DeviceData(*record).deviceType == type)
            return record;
    // Null means that no generated device has this type, so the caller asserts on the pointer
    // before it reads the record's id.
    return nullptr;
}

// Makes one abonent record for each id, all of them placed on the same device. The title is
// derived from the id: "a1" becomes "Abonent a1".
json ModelSpecificAbonents(std::initializer_list<const char*> ids, const char* device)
{
    // Starting from an explicit array keeps an empty id list as [], where a default json value
    // would be null.
    json list = json::array();
    for (const char* id : ids)
        list.push_back({{"Id", id}, {"DeviceId", device}, {"Title", std::string("Abonent ") + id}});
    return list;
}

// ---------------------------------------------------------------------------
// One changed field of a model's block

json ModelSpecificRange(double min, double max)
{
    // The two steps are fixed and differ from each other, so a case can patch one bound or one
    // step and every other number of the range stays as loaded.
    return {{"Min", min}, {"Max", max}, {"StepForSpeaker", 1.0}, {"StepForMic", 0.5}};
}

// The loaded values are chosen to differ from the ones the cases patch in: 180 seconds against 60,
// "Saver" against "Other", and each flag against its opposite. Changing a value here to match a
// patch would turn that case into no change, and its expected signal would not come.
json ModelSpecificScreensaver()
{
    return {{"UseScreensaver", true}, {"ScreensaverOnTimeS", 180}, {"ScreensaverText", "Saver"},
            {"ForcedScreensaver", false}};
}

// The part every panel's block begins with, each field set.
json ModelSpecificBoard()
{
    // Blocks that need more fields start from this object and add their own keys with update().
    // The values are the "before" side of the cases, so CurrentPage 0 must stay different from the
    // 1, 2 and 3 that the patches use.
    return {{"ScreensaverConfig", ModelSpecificScreensaver()},
            {"CurrentPage", 0},
            {"MicAutoMute", false},
            {"MicAutoMuteOnTimeMin", 5},
            {"TimeToSwitchToHoldModeMs", 500},
            {"IncomingConnectionIndication", "FlashingScreen"},
            {"BoardRevision", 3},
            {"VoxIndicationDelayMs", 3000},
            {"DialogIndicationDelayMs", 3000},
            {"PagesInfo", json::array({{{"Number", 0}, {"Name", "Front"}}})},
            {"DeviceClass", "Hardware"}};
}

// The block of the panels built like the VX-612, each field set.
json ModelSpecificPanel()
{
    // Starts with the common part and adds keys to it. No key below repeats one of the common
    // part, so update() extends the block here and overwrites nothing.
    json block = ModelSpecificBoard();
    // All six gains and levels that the volume cases compare begin inside their ranges: the four
    // gains are 0.0, between minimums of -40 or -12 and a maximum of 12. UseHeadset is false, so
    // the device gains are the ones in use when a case changes them.
    block.update({{"UseHeadset", false},
                  {"ChannelMenuInactivityTimeMs", 3000},
                  {"FreeChannelAbonent", ""},
                  {"AllowSelfWiseMicGain", false},
                  {"AllowChannelWiseSpeakerGain", false},
                  {"AllowChannelWiseMicGain", false},
                  {"HideMissedCallTime", 5},
                  {"FreeChannelInactivityTimeoutSec", 10},
                  {"PageSwitchingMode", "Cycle"},
                  {"AudioDeviceSwitchTimeMs", 100},
                  {"AllowChangeIoDevice", false},
                  {"PartnerAutoMuteEnabled", false},
                  {"PartnerAutoMuteLevelDb", -20},
                  {"AllowingOffPartner", false},
                  {"AllowFreeChannelClean", true},
                  {"AllowResetStates", true},
                  {"AllowTransmissionReset", false},
                  {"AllowToMuteMicrophone", false},
                  {"AllowToMuteSpeaker", false},
                  {"HeadsetSpeakerGain", 0.0},
                  {"HeadsetMicGain", 0.0},
                  {"DeviceSpeakerGain", 0.0},
                  {"DeviceMicGain", 0.0},
                  {"ChannelSpeakerGainRange", ModelSpecificRange(-40, 12)},
                  {"ChannelMicGainRange", ModelSpecificRange(-12, 12)},
                  {"DeviceSpeakerGainRange", ModelSpecificRange(-40, 12)},
                  {"DeviceMicGainRange", ModelSpecificRange(-12, 12)},
                  {"HeadsetSpeakerGainRange", ModelSpecificRange(-40, 12)},
                  {"HeadsetMicGainRange", ModelSpecificRange(-12, 12)},
                  {"IsolatedPageMode", "None"},
                  {"IsolatedChannelModeEnabled", false},
                  {"AllowToReassignSlot", false},
                  {"LoggingMicSpeakerAdjustment", false},
                  {"ResetSettingsMenuItem", true},
                  {"ResetAdministratorMenuItem", true},
                  {"SystemMenuItem", true}});
    return block;
}

// A device of the type with its block under `section` and one abonent.
json ModelSpecificDevice(const char* type, const char* section, const json& block)
{
    // The device id "m1" and the abonent id "m1a" are fixed, and the tests and the free channel
    // case refer to them by these names. The comment "loaded" gives the later edit of that field
    // something to differ from.
    return {{"Id", "m1"},
            {"Type", type},
            {"Title", "Model"},
            {"Comment", "loaded"},
            {section, block},
            {"Abonents", ModelSpecificAbonents({"m1a"}, "m1")}};
}

// Wraps fields in a block name to form a merge patch. {"Vx612Specific": {"CurrentPage": 1}}
// replaces the page and leaves the other fields of the loaded block alone, so one case changes one
// field.
json ModelSpecificIn(const char* section, const json& fields)
{
    return {{section, fields}};
}

// This block holds the screensaver beside the board fields and has no CurrentPage, delays or
// pages, so it is written out here and not built on the common panel part.
json ModelSpecificVx604Block()
{
    return {{"BoardInfo", "boards"},
            {"BoardInfoExtended", json::array({{{"Serial", "s1"}, {"Type", "Analog"}, {"Presence", true}}})},
            {"ScreensaverConfig", ModelSpecificScreensaver()}};
}

// Every parameter has an explicit value, so a patch of one of them is a real change against a
// known start: Complexity goes from 9 to 5, FrameSize from "20" to "40".
json ModelSpecificOpus()
{
    return {{"Application", "Voip"}, {"FrameSize", "20"},     {"Bandwidth", "Full"},
            {"Complexity", 9},       {"FEC", false},          {"DTX", true},
            {"Bitrate", "Auto"},     {"VBR", false},          {"VbrConstraint", false},
            {"PacketsLossPercents", 0}, {"MaxEncodedLength", 1000},
            {"Multistream", {{"Streams", 0}, {"CoupledStreams", 0}, {"ChannelMapping", json::array()}}}};
}

// The two noise gate values sit one level deeper. A patch for one of them has to repeat the
// NoiseGateParams key, and the recursive merge then keeps the other value.
json ModelSpecificCompressedPcm()
{
    return {{"PcmCodecType", "PCM16Fixed"},
            {"FrameLengthMs", 10},
            {"MaxEncodedLength", 1000},
            {"NoiseGateParams", {{"ThresholdDb", -40.0}, {"DelayMs", 100.0}}}};
}

// The codec and its parameters are members of the record itself, next to the model's block and not
// inside it. A VX-612 carries them here, so its block stays unchanged in each of the codec cases.
json ModelSpecificWithCodec(const char* codec, const json& params)
{
    json record = ModelSpecificDevice("VX612", "Vx612Specific", ModelSpecificPanel());
    record["RtpAudioCodec"] = codec;
    record["RtpAudioCodecParams"] = params;
    return record;
}

// One row of the table: a record to load, a patch that turns it into the notified record, and what
// must be heard. Empty signals with ignored left false still demand that the entry takes the new
// block, as for the pages or a range's step.
struct ModelSpecificFieldCase
{
    // Shown in the trace of a failure, since one test body runs the whole table.
    std::string name;
    // The complete record as loaded, before the patch.
    json record;
    // Merged into the record: the server's changed record.
    json patch;
    // Heard by the device object and its codec parameter objects.
    std::set<QString> objectSignals;
    // Roles expected on the device's row. They are compared as a set, so their order here does not
    // matter, and an empty list means that the row must announce none.
    std::vector<Role> roles;
    // The record's block is not the device model's: the entry keeps the
    // loaded one.
    bool ignored = false;
};

// Builds the table anew on each call. Patches follow JSON merge rules, which decide how a case
// must be written: objects merge key by key, arrays are replaced whole, and null removes a key.
std::vector<ModelSpecificFieldCase> ModelSpecificFieldCases()
{
    using R = Role;
    // The base record of most cases. Each case stores its own copy, so no case can affect the next
    // one.
    const json vx612 = ModelSpecificDevice("VX612", "Vx612Specific", ModelSpecificPanel());
    const auto panel = [](const json& fields) { return ModelSpecificIn("Vx612Specific", fields); };
    // Both volume roles are expected together, even when a single gain changes: a patch of
    // HeadsetMicGain alone also announces the speaker volume role.
    const std::vector<R> volumes = {R::DeviceVx612SpeakerVolume, R::DeviceVx612MicVolume};
    // The icon role is added for the two cases where a device gain falls to an "off" level, -30.0
    // for the speaker and -12.0 for the microphone. With -3.0 the same fields expect the two
    // volume roles alone, and so does the headset's speaker at -30.0 while the headset is not in
    // use.
    const std::vector<R> volumesOff = {R::DeviceVx612SpeakerVolume, R::DeviceVx612MicVolume, R::VolumeOffStateIcon};
    const auto saver = [](const json& fields) { return json{{"ScreensaverConfig", fields}}; };
    // The whole screensaver object with one flag turned over. Merged into a block it has the same
    // effect as a patch of UseScreensaver alone, because the other three values equal the loaded
    // ones.
    json offScreensaver = ModelSpecificScreensaver();
    offScreensaver["UseScreensaver"] = false;

    // Some signal names differ from the field they report, so they cannot be derived from the JSON
    // key: VoxIndicationDelayMs is heard as voxIndicationDelaySChanged and FreeChannelAbonent as
    // currentFreeChannelAbonentIdChanged. Two cases expect silence, the pages and a range's step,
    // and for them the entry's block is the evidence that the change arrived.
    std::vector<ModelSpecificFieldCase> cases = {
        // The part every panel begins with.
        {"screensaver on", vx612, panel(saver(offScreensaver)), {"useScreensaverChanged"},
         {R::DeviceVx6xxUseScreensaver}},
        {"screensaver time", vx612, panel(saver({{"ScreensaverOnTimeS", 60}})), {"screensaverOnTimeSChanged"}, {}},
        {"screensaver text", vx612, panel(saver({{"ScreensaverText", "Other"}})), {"screensaverTextChanged"}, {}},
        {"forced screensaver", vx612, panel(saver({{"ForcedScreensaver", true}})), {"forcedScreensaverChanged"}, {}},
        {"current page", vx612, panel({{"CurrentPage", 1}}), {"currentPageChanged"}, {R::DeviceVx6xxCurrentPage}},
        {"microphone auto mute", vx612, panel({{"MicAutoMute", true}}), {"micAutoMuteChanged"}, {}},
        {"microphone auto mute time", vx612, panel({{"MicAutoMuteOnTimeMin", 9}}), {"micAutoMuteOnTimeMinChanged"},
         {}},
        {"hold mode time", vx612, panel({{"TimeToSwitchToHoldModeMs", 900}}), {"timeToSwitchToHoldModeMsChanged"},
         {}},
        {"incoming connection indication", vx612, panel({{"IncomingConnectionIndication", "FlashingIcon"}}),
         {"incomingConnectionIndicationChanged"}, {}},
        {"VOX indication delay", vx612, panel({{"VoxIndicationDelayMs", 5000}}), {"voxIndicationDelaySChanged"}, {}},
        {"dialog indication delay", vx612, panel({{"DialogIndicationDelayMs", 7000}}),
         {"dialogIndicationDelaySChanged"}, {}},
        {"board revision", vx612, panel({{"BoardRevision", 4}}), {"vx6xxBoardRevisionChanged"}, {}},
        {"device class", vx612, panel({{"DeviceClass", "Emulator"}}), {"deviceClassChanged"}, {}},
        {"pages", vx612, panel({{"PagesInfo", json::array({{{"Number", 0}, {"Name", "Back"}}})}}), {}, {}},
        // The panels built like the VX-612.
        {"headset", vx612, panel({{"UseHeadset", true}}), {"useHeadsetChanged"},
         {R::DeviceVx612UseHeadset, R::DeviceVx612SpeakerVolume, R::DeviceVx612MicVolume}},
        {"channel menu time", vx612, panel({{"ChannelMenuInactivityTimeMs", 7000}}),
         {"channelMenuInactivityTimeSecChanged"}, {}},
        {"own microphone gain allowed", vx612, panel({{"AllowSelfWiseMicGain", true}}),
         {"allowSelfWiseMicGainChanged"}, {}},
        {"channel speaker gains allowed", vx612, panel({{"AllowChannelWiseSpeakerGain", true}}),
         {"allowChannelWiseSpeakerGainChanged"}, {}},
        {"channel microphone gains allowed", vx612, panel({{"AllowChannelWiseMicGain", true}}),
         {"allowChannelWiseMicGainChanged"}, {}},
        {"missed call time", vx612, panel({{"HideMissedCallTime", 9}}), {"hideMissedCallTimeChanged"},
         {R::DeviceVx612HideMissedCallTime}},
        {"free channel timeout", vx612, panel({{"FreeChannelInactivityTimeoutSec", 30}}),
         {"freeChannelInactivityTimeoutSecChanged"}, {}},
        {"free channel abonent", vx612, panel({{"FreeChannelAbonent", "m1a"}}),
         {"currentFreeChannelAbonentIdChanged"}, {}},
        {"page switching", vx612, panel({{"PageSwitchingMode", "Shift"}}), {"pageSwitchingModeChanged"}, {}},
        {"isolated page", vx612, panel({{"IsolatedPageMode", "SwitchSelfConnectionStateToDefault"}}),
         {"isolatedPageModeChanged"}, {}},
        {"isolated channel", vx612, panel({{"IsolatedChannelModeEnabled", true}}),
         {"isolatedChannelModeEnabledChanged"}, {}},
        {"audio device switch time", vx612, panel({{"AudioDeviceSwitchTimeMs", 400}}),
         {"audioDeviceSwitchTimeMsChanged"}, {}},
        {"headset speaker gain", vx612, panel({{"HeadsetSpeakerGain", -30.0}}), {"headsetSpeakerGainChanged"},
         volumes},
        {"headset microphone gain", vx612, panel({{"HeadsetMicGain", -3.0}}), {"headsetMicGainChanged"}, volumes},
        {"device speaker gain", vx612, panel({{"DeviceSpeakerGain", -3.0}}), {"deviceSpeakerGainChanged"}, volumes},
        {"device microphone gain", vx612, panel({{"DeviceMicGain", -3.0}}), {"deviceMicGainChanged"}, volumes},
        {"device speaker turned off", vx612, panel({{"DeviceSpeakerGain", -30.0}}), {"deviceSpeakerGainChanged"},
         volumesOff},
        {"device microphone turned off", vx612, panel({{"DeviceMicGain", -12.0}}), {"deviceMicGainChanged"},
         volumesOff},
        {"a gain range's step", vx612,
         panel({{"ChannelSpeakerGainRange", {{"StepForSpeaker", 2.0}}}}), {}, {}},
        {"partner auto mute", vx612, panel({{"PartnerAutoMuteEnabled", true}}), {"partnerAutoMuteEnabledChanged"},
         {}},
        {"partner auto mute level", vx612, panel({{"PartnerAutoMuteLevelDb", -30}}),
         {"partnerAutoMuteLevelDbChanged"}, {}},
        {"headset switch allowed", vx612, panel({{"AllowChangeIoDevice", true}}), {"allowChangeIoDeviceChanged"},
         {}},
        {"partner off allowed", vx612, panel({{"AllowingOffPartner", true}}), {"allowingOffPartnerChanged"}, {}},
        {"free channel clean allowed", vx612, panel({{"AllowFreeChannelClean", false}}),
         {"allowFreeChannelCleanChanged"}, {}},
        {"slot reassignment allowed", vx612, panel({{"AllowToReassignSlot", true}}), {"allowToReassignSlotsChanged"},
         {}},
        {"state reset allowed", vx612, panel({{"AllowResetStates", false}}), {"allowResetStatesChanged"}, {}},
        {"transmission reset allowed", vx612, panel({{"AllowTransmissionReset", true}}),
         {"allowTransmissionResetChanged"}, {}},
        {"microphone mute allowed", vx612, panel({{"AllowToMuteMicrophone", true}}),
         {"allowToMuteMicrophoneChanged"}, {}},
        {"speaker mute allowed", vx612, panel({{"AllowToMuteSpeaker", true}}), {"allowToMuteSpeakerChanged"}, {}},
        {"logged gain adjustment", vx612, panel({{"LoggingMicSpeakerAdjustment", true}}),
         {"loggingMicSpeakerAdjustmentChanged"}, {}},
        {"settings reset menu item", vx612, panel({{"ResetSettingsMenuItem", false}}),
         {"resetSettingsMenuItemChanged"}, {}},
        {"administrator reset menu item", vx612, panel({{"ResetAdministratorMenuItem", false}}),
         {"resetAdministratorMenuItemChanged"}, {}},
        {"system menu item", vx612, panel({{"SystemMenuItem", false}}), {"systemMenuItemChanged"}, {}},
    };

    // Each bound of each gain range.
    const struct
    {
        // The range's key in the block, used in the case names too.
        const char* key;
        // Signal for a changed "Min".
        const char* lower;
        // Signal for a changed "Max".
        const char* upper;
    } ranges[] = {
        {"ChannelSpeakerGainRange", "lowerBoundChannelSpeakerGainDbChanged", "upperBoundChannelSpeakerGainDbChanged"},
        {"ChannelMicGainRange", "lowerBoundChannelMicrophoneGainDbChanged",
         "upperBoundChannelMicrophoneGainDbChanged"},
        {"DeviceSpeakerGainRange", "lowerBoundDeviceSpeakerGainDbChanged", "upperBoundDeviceSpeakerGainDbChanged"},
        {"DeviceMicGainRange", "lowerBoundDeviceMicrophoneGainDbChanged", "upperBoundDeviceMicrophoneGainDbChanged"},
        {"HeadsetSpeakerGainRange", "lowerBoundHeadsetSpeakerGainDbChanged", "upperBoundHeadsetSpeakerGainDbChanged"},
        {"HeadsetMicGainRange", "lowerBoundHeadsetMicrophoneGainDbChanged",
         "upperBoundHeadsetMicrophoneGainDbChanged"},
    };
    // Gives twelve cases, two for each of the six ranges. Both new bounds keep the loaded gain of
    // 0.0 inside the range, so a bound moves without making a gain out of range.
    for (const auto& range : ranges)
    {
        // The loaded minimum is -40 or -12, so -6 is a change for every range and still lies below
        // the maximum of 12. The nested patch leaves "Max" and both steps as they were.
        cases.push_back({std::string(range.key) + " lower bound", vx612, panel({{range.key, {{"Min", -6.0}}}}),
                         {range.lower}, {}});
        // The maximum goes from 12 to 6, above every loaded minimum.
        cases.push_back({std::string(range.key) + " upper bound", vx612, panel({{range.key, {{"Max", 6.0}}}}),
                         {range.upper}, {}});
    }

    // Every other panel built like the VX-612 reads its own block.
    const std::pair<const char*, const char*> likeVx612[] = {
        {"VX603BP", "Vx603BPSpecific"}, {"VX608", "Vx608Specific"}, {"VX610", "Vx610Specific"},
        {"VX616", "Vx616Specific"},     {"VX620", "Vx620Specific"}, {"VX624", "Vx624Specific"},
        {"VX640", "Vx640Specific"},     {"VX640T", "Vx640TSpecific"},
    };
    // One field is enough to show that a model is matched with its own section. If a type were not
    // tied to its section, the headset change would be lost and its signal would be missing.
    for (const auto& [type, section] : likeVx612)
        cases.push_back({std::string(type) + " headset", ModelSpecificDevice(type, section, ModelSpecificPanel()),
                         ModelSpecificIn(section, {{"UseHeadset", true}}), {"useHeadsetChanged"},
                         {R::DeviceVx612UseHeadset, R::DeviceVx612SpeakerVolume, R::DeviceVx612MicVolume}});
    // A VX-612 takes the block of any panel built like it.
    cases.push_back({"VX612 with a VX-608 block", vx612,
                     {{"Vx612Specific", nullptr}, {"Vx608Specific", [] {
                          // The replacement block is a full panel block, equal to the loaded one
                          // except for one value. The null beside it removes the VX-612 block, so
                          // the record arrives with the VX-608 section alone, and a single signal
                          // is expected although the section's name changed.
                          json block = ModelSpecificPanel();
                          // The loaded block has 5 here, so this is the one difference that can be
                          // heard.
                          block["HideMissedCallTime"] = 9;
                          return block;
                      }()}},
                     {"hideMissedCallTimeChanged"}, {R::DeviceVx612HideMissedCallTime}});

    // The panels with the first part only.
    for (const auto& [type, section] : {std::pair{"VX603", "Vx603Specific"}, std::pair{"VX605", "Vx605Specific"}})
    {
        // Loaded with the common part alone, without headset, gain or menu fields.
        const json device = ModelSpecificDevice(type, section, ModelSpecificBoard());
        // A change of page reaches the device's row as well as the object, so this case checks the
        // role and the next one a field without a role.
        cases.push_back({std::string(type) + " current page", device, ModelSpecificIn(section, {{"CurrentPage", 2}}),
                         {"currentPageChanged"}, {R::DeviceVx6xxCurrentPage}});
        cases.push_back({std::string(type) + " forced screensaver", device,
                         ModelSpecificIn(section, saver({{"ForcedScreensaver", true}})), {"forcedScreensaverChanged"},
                         {}});
    }

    // VX-601: the first part and its stream.
    json vx601Block = ModelSpecificBoard();
    // The amplifier starts at exactly 0.0, which lets a case add 1e-10 and expect no signal, while
    // 2.5 must be heard.
    vx601Block.update({{"StreamMode", "Default"}, {"ProgramStreamModeAmplifier", 0.0}});
    const json vx601 = ModelSpecificDevice("VX601", "Vx601Specific", vx601Block);
    const auto stream = [](const json& fields) { return ModelSpecificIn("Vx601Specific", fields); };
    // The last case removes the VX-601's own block and sends a VX-612 one with CurrentPage 3.
    // Unlike a VX-612 given a VX-608 block, this device must keep what it loaded, so the page
    // stays 0 and nothing is heard.
    cases.insert(cases.end(),
                 {
                     {"VX601 current page", vx601, stream({{"CurrentPage", 1}}), {"currentPageChanged"},
                      {R::DeviceVx6xxCurrentPage}},
                     {"VX601 stream", vx601, stream({{"StreamMode", "Program"}}), {"streamModeChanged"}, {}},
                     {"VX601 amplifier", vx601, stream({{"ProgramStreamModeAmplifier", 2.5}}),
                      {"programModeAmplifierChanged"}, {}},
                     {"VX601 amplifier within a nanodecibel", vx601, stream({{"ProgramStreamModeAmplifier", 1e-10}}),
                      {}, {}},
                     {"VX601 with a VX-612 block", vx601,
                      {{"Vx601Specific", nullptr}, {"Vx612Specific", {{"CurrentPage", 3}}}}, {}, {}, true},
                 });

    // VX-604 and VX-607: boards and the screensaver.
    for (const auto& [type, section] : {std::pair{"VX604", "Vx604Specific"}, std::pair{"VX607", "Vx607Specific"}})
    {
        // Both models load the same content under different section names, so any difference in
        // the outcome comes from the type or the section.
        const json device = ModelSpecificDevice(type, section, ModelSpecificVx604Block());
        // A plain variable is needed for the lambda below, since a structured binding cannot be
        // captured before C++20.
        const char* const key = section;
        const auto board = [key](const json& fields) { return ModelSpecificIn(key, fields); };
        const std::string prefix = std::string(type) + " ";
        // The board list is an array, so its patch gives the complete new element and not just the
        // changed serial and type. The screensaver cases repeat those of the VX-612 because the
        // object sits in a different block here.
        cases.insert(cases.end(),
                     {
                         {prefix + "board info", device, board({{"BoardInfo", "other boards"}}), {"boardInfoChanged"},
                          {}},
                         {prefix + "boards", device,
                          board({{"BoardInfoExtended",
                                  json::array({{{"Serial", "s2"}, {"Type", "AES"}, {"Presence", true}}})}}),
                          {"boardInfoExtendedChanged"}, {}},
                         {prefix + "screensaver on", device, board(saver(offScreensaver)), {"useScreensaverChanged"},
                          {R::DeviceVx6xxUseScreensaver}},
                         {prefix + "screensaver time", device, board(saver({{"ScreensaverOnTimeS", 60}})),
                          {"screensaverOnTimeSChanged"}, {}},
                         {prefix + "screensaver text", device, board(saver({{"ScreensaverText", "Other"}})),
                          {"screensaverTextChanged"}, {}},
                         {prefix + "forced screensaver", device, board(saver({{"ForcedScreensaver", true}})),
                          {"forcedScreensaverChanged"}, {}},
                     });
    }
    // The two models share the shape of their block but not the block itself: a VX-604 that
    // receives only the VX-607 section keeps "boards" and signals nothing.
    cases.push_back({"VX604 with the VX-607 block",
                     ModelSpecificDevice("VX604", "Vx604Specific", ModelSpecificVx604Block()),
                     {{"Vx604Specific", nullptr}, {"Vx607Specific", {{"BoardInfo", "other boards"}}}}, {}, {}, true});

    // VX-632: the VX-612 part and the matrix.
    json vx632Block = ModelSpecificPanel();
    // OccupiedSlots is an object keyed by strings, so a patch can name "k1" and merge into it,
    // while the Slot pair inside is an array and is replaced whole, from [1, 2] to [1, 3].
    vx632Block.update({{"MatrixId", "mx1"},
                       {"OccupiedSlots", {{"k1", {{"Slot", json::array({1, 2})}, {"Type", "Source"}}}}},
                       {"AbonentsRowStates", json::array({{{"SelectedPageNumber", 0}}})},
                       {"AllowTap", false},
                       {"TapControlMode", "Click"}});
    const json vx632 = ModelSpecificDevice("VX632", "Vx632Specific", vx632Block);
    const auto matrix = [](const json& fields) { return ModelSpecificIn("Vx632Specific", fields); };
    // The headset case shows that the VX-612 part is read from this model's section too, with the
    // same three roles. The fields that belong to the matrix each have a signal and no role.
    cases.insert(cases.end(),
                 {
                     {"VX632 headset", vx632, matrix({{"UseHeadset", true}}), {"useHeadsetChanged"},
                      {R::DeviceVx612UseHeadset, R::DeviceVx612SpeakerVolume, R::DeviceVx612MicVolume}},
                     {"VX632 matrix", vx632, matrix({{"MatrixId", "mx2"}}), {"matrixIdChanged"}, {}},
                     {"VX632 occupied slots", vx632,
                      matrix({{"OccupiedSlots", {{"k1", {{"Slot", json::array({1, 3})}, {"Type", "Source"}}}}}}),
                      {"occupiedSlotsChanged"}, {}},
                     {"VX632 row states", vx632,
                      matrix({{"AbonentsRowStates", json::array({{{"SelectedPageNumber", 2}}})}}),
                      {"abonentsRowStatesChanged"}, {}},
                     {"VX632 tap", vx632, matrix({{"AllowTap", true}}), {"allowTapChanged"}, {}},
                     {"VX632 tap control", vx632, matrix({{"TapControlMode", "Hold"}}), {"tapControlModeChanged"}, {}},
                 });

    // VX-616S: the VX-612 part and the key layouts (the device's own data,
    // shown by its selector slots).
    const json vx616s = ModelSpecificDevice("VX616S", "Vx616SSpecific", ModelSpecificPanel());
    // The loaded block has no Layouts, so the patch adds them, and the entry must take them
    // although the object signals nothing. The last case shows that this model, unlike the others
    // with the same panel part, does not accept a VX-612 block.
    cases.insert(cases.end(),
                 {
                     {"VX616S headset", vx616s, ModelSpecificIn("Vx616SSpecific", {{"UseHeadset", true}}),
                      {"useHeadsetChanged"},
                      {R::DeviceVx612UseHeadset, R::DeviceVx612SpeakerVolume, R::DeviceVx612MicVolume}},
                     {"VX616S layouts", vx616s,
                      ModelSpecificIn("Vx616SSpecific",
                                      {{"Layouts", {{"l1", json::array({{{"Slot", 1}, {"AbonentId", "m1a"}}})}}}}),
                      {}, {}},
                     {"VX616S with a VX-612 block", vx616s,
                      {{"Vx616SSpecific", nullptr}, {"Vx612Specific", {{"UseHeadset", true}}}}, {}, {}, true},
                 });

    // The SIP gateway's transports, trunks, desktop clients, media servers.
    const auto transport = [](int port) {
        // The transport list is an array, so a patch has to carry the whole transport. The two
        // versions are built by one function to make the port the single difference, 5060 against
        // 5070.
        return json::array({{{"InternalKey", "t1"}, {"InternalId", 1}, {"UserName", "user"}, {"Port", port},
                             {"BindAddress", "127.0.0.1"}, {"Type", "UDP"}}});
    };
    const json sip = ModelSpecificDevice("SipProxy", "SipProxySpecific", {{"SipTransportList", transport(5060)}});
    const json trunk =
        ModelSpecificDevice("Trunk", "TrunkSpecific", {{"Role", "Master"}, {"OperationMode", "Conference"}});
    // The grid starts at 2 by 2, and each of the two layout cases changes one side: to 3 columns,
    // or to 1 row.
    const json desktop = ModelSpecificDevice("Desktop", "DesktopSpecific",
                                             {{"LayoutColumns", 2},
                                              {"LayoutRows", 2},
                                              {"AllowChannelWiseSpeakerGain", false},
                                              {"AllowChannelWiseMicGain", false},
                                              {"AllowOffPartner", false},
                                              {"FreeChannelInactivityTimeoutSec", 600}});
    const auto client = [](const json& fields) { return ModelSpecificIn("DesktopSpecific", fields); };
    const json media = ModelSpecificDevice("MERIVO", "MerivoSpecific", {{"ServiceType", "RtpProxy"}});
    // These devices have blocks unlike the panels', and none of their fields is expected to
    // announce a role on the device's row.
    cases.insert(
        cases.end(),
        {
            {"SIP transports", sip, ModelSpecificIn("SipProxySpecific", {{"SipTransportList", transport(5070)}}),
             {"sipTransportInfoChanged"}, {}},
            {"trunk role", trunk, ModelSpecificIn("TrunkSpecific", {{"Role", "Partner"}}), {"trunkRoleChanged"}, {}},
            {"trunk mode", trunk, ModelSpecificIn("TrunkSpecific", {{"OperationMode", "Proxy"}}),
             {"trunkOperationModeChanged"}, {}},
            {"desktop columns", desktop, client({{"LayoutColumns", 3}}), {"layoutColumnsChanged"}, {}},
            {"desktop rows", desktop, client({{"LayoutRows", 1}}), {"layoutRowsChanged"}, {}},
            {"desktop channel speaker gains", desktop, client({{"AllowChannelWiseSpeakerGain", true}}),
             {"allowChannelWiseSpeakerGainChanged"}, {}},
            {"desktop channel microphone gains", desktop, client({{"AllowChannelWiseMicGain", true}}),
             {"allowChannelWiseMicGainChanged"}, {}},
            {"desktop partner off", desktop, client({{"AllowOffPartner", true}}), {"allowOffPartnerChanged"}, {}},
            {"desktop free channel timeout", desktop, client({{"FreeChannelInactivityTimeoutSec", 60}}),
             {"freeChannelInactivityTimeoutSecChanged"}, {}},
            {"media service", media, ModelSpecificIn("MerivoSpecific", {{"ServiceType", "Aes67"}}),
             {"svcTypeChanged"}, {}},
        });

    // Codec parameters: the shown ones each with their signal, the others
    // only announced as the codec's parameters.
    const json opus = ModelSpecificWithCodec("OPUS", ModelSpecificOpus());
    // The starting point of the compressed PCM cases and also of the change to Opus, which needs a
    // device loaded with another codec.
    const json pcm = ModelSpecificWithCodec("CompressedPCM", ModelSpecificCompressedPcm());
    const auto params = [](const json& fields) { return json{{"RtpAudioCodecParams", fields}}; };
    const QString preset = QStringLiteral("rtpAudioCodecPresetChanged");
    // In the last case the Opus parameters are merged into the loaded PCM ones, so the record
    // still carries PcmCodecType and the noise gate beside the Opus fields. The codec type decides
    // how they are read. The parameter objects are announced as a whole there, with no signal for
    // a single parameter.
    cases.insert(
        cases.end(),
        {
            {"Opus application", opus, params({{"Application", "Audio"}}), {"appTypeChanged", preset}, {}},
            {"Opus complexity", opus, params({{"Complexity", 5}}), {"complexityChanged", preset}, {}},
            {"Opus packet loss", opus, params({{"PacketsLossPercents", 10}}), {"packetsLossPercentsChanged", preset},
             {}},
            {"Opus DTX", opus, params({{"DTX", false}}), {"dtxChanged", preset}, {}},
            {"Opus frame size", opus, params({{"FrameSize", "40"}}), {"frameSizeChanged", preset}, {}},
            {"Opus bandwidth", opus, params({{"Bandwidth", "Wide"}}), {"bandwidthChanged", preset}, {}},
            {"Opus largest frame", opus, params({{"MaxEncodedLength", 900}}), {"maxEncodedLengthChanged", preset},
             {}},
            {"Opus FEC", opus, params({{"FEC", true}}), {preset}, {}},
            {"Opus bitrate", opus, params({{"Bitrate", "Max"}}), {preset}, {}},
            {"compressed PCM codec", pcm, params({{"PcmCodecType", "PCM24Fixed"}}), {"pcmCodecTypeChanged", preset},
             {}},
            {"compressed PCM frame", pcm, params({{"FrameLengthMs", 20}}), {"frameLengthMsChanged", preset}, {}},
            {"compressed PCM largest frame", pcm, params({{"MaxEncodedLength", 900}}),
             {"maxEncodedLengthChanged", preset}, {}},
            {"compressed PCM threshold", pcm, params({{"NoiseGateParams", {{"ThresholdDb", -30.0}}}}),
             {"thresholdDbChanged", preset}, {}},
            {"compressed PCM delay", pcm, params({{"NoiseGateParams", {{"DelayMs", 200.0}}}}),
             {"delayMsChanged", preset}, {}},
            {"compressed PCM to Opus", pcm, {{"RtpAudioCodec", "OPUS"}, {"RtpAudioCodecParams", ModelSpecificOpus()}},
             {"audioCodecTypeChanged", "opusAudioCodecParametersChanged", "compressedPcmParamsChanged", preset},
             {}},
        });
    return cases;
}

// For each case the test loads a record, edits an unrelated field, notifies the patched record,
// notifies it again and finally resets the edit. The order matters: the edit has to exist before
// the notification to prove that it survives, and the second notification has to carry the same
// record to prove that equal data is silent.
TEST_F(ModelSpecificTest, EachFieldOfEachModelGivesItsSignalsAndRolesKeepingOtherEdits)
{
    for (const ModelSpecificFieldCase& c : ModelSpecificFieldCases())
    {
        SCOPED_TRACE(c.name);
        // The fixture's objects and testers are dropped before the manager is replaced, so the
        // assignment below does not destroy a manager that they still belong to.
        objects.clear();
        testers.clear();
        manager = std::make_unique<IntercomDataManager>(client, bridge);
        InstallTreeColumns();
        // The record is the single device of the tree, which is why its row can be addressed as
        // (0, 0) further down.
        LoadDevices({JsonMembers(c.record)});
        AttachTesters();
        const QString id = QStringLiteral("m1");
        ASSERT_NE(manager->FindDevice(id), nullptr);
        // Copied by value, because the notification may change the entry in place and a reference
        // would then compare the block with itself.
        const DeviceSpecificData loaded = manager->FindDevice(id)->data.specific;
        // The object is taken before the notification, so it already holds its own copy of the
        // server's fields when the change comes and must be brought up to date.
        DeviceObject& object = ObjectOf(id);
        ASSERT_TRUE(object.valid());
        // setProperty() returns false for a name that is not a declared property, so the assertion
        // also catches a misspelt or removed property.
        ASSERT_TRUE(object.setProperty("comment", QStringLiteral("Edited comment")));
        ASSERT_TRUE(object.modified());
        // Held in an optional so that a second emplace() can start a new recorder with nothing
        // heard yet.
        std::optional<ObjectSignalRecorder> heard;
        // Signals of the device object and of both codec parameter objects end up in one set of
        // names. The recorder starts after the edit, so the edit's own signals are not counted.
        heard.emplace(std::initializer_list<QObject*>{&object, object.opusAudioCodecParameters(),
                                                      object.compressedPcmParams()});
        QSignalSpy rows(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);

        // The patch goes into a copy of the loaded record, so the notification carries a complete
        // record, in which the untouched fields have their loaded values.
        json changed = c.record;
        changed.merge_patch(c.patch);
        const RestApi::Device record = DeviceRecordFromJson(JsonMembers(changed));
        manager->OnDeviceChanged(record);

        const DeviceEntry& device = *manager->FindDevice(id);
        // The expected state is built straight from the notified record, as a load would do it. An
        // updated entry must be equal to it, which covers the fields that have no signal or role.
        const DeviceData fresh(record);
        // For these cases a comparison with the fresh data would be wrong: the record lacks the
        // device's own block, so the loaded one is the expected value.
        if (c.ignored)
        {
            EXPECT_TRUE(device.data.specific == loaded) << "the entry keeps its block";
        }
        else
        {
            EXPECT_TRUE(device.data.specific == fresh.specific) << "the entry holds the server's block";
            // The board revision and the codec parameters are kept outside the model's block, so
            // equality of the blocks says nothing about them.
            EXPECT_EQ(device.data.vx6xxBoardRevision, fresh.vx6xxBoardRevision);
            EXPECT_TRUE(device.data.codecParameters == fresh.codecParameters);
        }
        // Compared as a set: a missing or an extra signal fails, while the order of signals and a
        // repeated one do not.
        EXPECT_EQ(heard->Heard(), c.objectSignals);
        const QList<int> told = RowRoles(rows, manager->DevAboSlotTree().index(0, 0));
        // Both sides become sets of numbers, so a role announced by two signals counts once. For
        // the headset case that leaves three roles, in whatever order they came.
        EXPECT_EQ(std::set<int>(told.begin(), told.end()), [&c] {
            std::set<int> roles;
            for (const Role role : c.roles)
                roles.insert(static_cast<int>(role));
            return roles;
        }());
        EXPECT_EQ(object.comment(), QStringLiteral("Edited comment"));
        EXPECT_TRUE(object.modified()) << "the other edit stays";

        // The same record again is no change.
        heard.emplace(std::initializer_list<QObject*>{&object, object.opusAudioCodecParameters(),
                                                      object.compressedPcmParams()});
        // Forgets the row changes of the first notification, so that whatever is found below
        // belongs to the repeated one.
        rows.clear();
        manager->OnDeviceChanged(record);
        EXPECT_TRUE(heard->Heard().empty());
        EXPECT_TRUE(rows.isEmpty());

        // Resetting the edit leaves nothing modified: the object's copy of
        // the server's field equals the entry's.
        object.resetChanges();
        // If the object had kept its old copy of the changed server field, that field would now
        // differ from the entry and the object would still count as modified.
        EXPECT_FALSE(object.modified());
    }
    // The client is shared by the managers of all cases, so one check after the loop covers every
    // notification sent above.
    EXPECT_TRUE(client.Requests().empty()) << "a notification sends nothing";
}

// The parameters belong to the entry and must not depend on a device object being there to receive
// them. Both runs make the same checks, and the one difference is whether an object was created
// before the change.
TEST_F(ModelSpecificTest, CodecParametersAreStoredWithOrWithoutAnObject)
{
    for (const bool withObject : {false, true})
    {
        SCOPED_TRACE(withObject ? "with an object" : "without an object");
        // An object left from the first run would defeat the run meant to have none, so the
        // collection is emptied together with the manager.
        objects.clear();
        manager = std::make_unique<IntercomDataManager>(client, bridge);
        LoadGenerated();
        const RestApi::Device* loaded = ModelSpecificFirstOf(OrvanelCommon::Ui::DeviceType::VX612);
        ASSERT_NE(loaded, nullptr);
        const QString id = QtCommon::ToQString(loaded->id);
        // Called for its effect alone: the object then exists when the change arrives.
        if (withObject)
            (void)ObjectOf(id);

        // The loaded record is const and shared by both runs, so the change is made in a copy that
        // keeps the id and the other fields.
        RestApi::Device changed = *loaded;
        changed.rtpAudioCodec = media::CodecType(27);
        // Held by its own type so that its fields can be set. Two values are given and the rest
        // keep the defaults of the type.
        auto opus = std::make_shared<media::OpusAudioCodecParameters>();
        opus->Complexity = 3;
        opus->PacketsLossPercents = 17;
        changed.rtpAudioCodecParams = opus;
        manager->OnDeviceChanged(changed);
        const DeviceEntry& device = *manager->FindDevice(id);
        // The codec number of the record must arrive as the UI's OPUS value, since the parameters
        // are converted according to that type.
        EXPECT_EQ(device.data.audioCodecType, OrvanelCommon::Ui::AudioCodecType::OPUS);
        // The alternative is checked first, so a failure tells a wrong kind of parameters apart
        // from wrong values.
        ASSERT_TRUE(std::holds_alternative<OpusCodecParamsData>(device.data.codecParameters));
        EXPECT_TRUE(device.data.codecParameters == MakeCodecParamsData(OrvanelCommon::Ui::AudioCodecType::OPUS, opus));
        // A device loaded with these parameters holds the same.
        EXPECT_TRUE(device.data.codecParameters == DeviceData(changed).codecParameters);
    }
}

// ---------------------------------------------------------------------------
// Slot structure

nlohmann::json ModelSpecificPages(std::initializer_list<std::pair<int, const char*>> pages)
{
    // An empty list gives [], a page list without pages, and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [number, name] : pages)
        list.push_back({{"Number", number}, {"Name", name}});
    return list;
}

// The slots whose rows heard a change of `role` since the spy started.
std::set<int> ModelSpecificSlotRows(const QSignalSpy& spy, const QModelIndex& parent, int role)
{
    // A set of row numbers, so a slot that announces the role twice is counted once.
    std::set<int> rows;
    for (const QList<QVariant>& call : spy)
    {
        // The arguments of dataChanged are the first index, the last index and the roles. Only the
        // first index is read, so a signal spanning several rows would count for its first row
        // alone: twelve renamed slots are found when each row has its own signal.
        const auto first = call.at(0).value<QModelIndex>();
        // The parent check leaves out rows at other levels with the same number. The role must be
        // named, so a signal with an empty role list, which in Qt means every role, is not
        // counted.
        if (first.parent() == parent && call.at(2).value<QList<int>>().contains(role))
            rows.insert(first.row());
    }
    return rows;
}

// One change of the page list of a panel that was loaded with page 0 "Front" and page 1 "Side".
struct ModelSpecificPagesCase
{
    // Shown in the trace of a failure.
    const char* name;
    // An initializer_list refers to its elements and does not own them. They live as long as the
    // case because the cases are brace-initialised in place, and a copy of a case kept for longer
    // would point to ids that are gone.
    std::initializer_list<const char*> abonents;
    // Replaces the loaded list whole, so a page that is missing here is removed.
    nlohmann::json pages;
    // The channel slots (of 24: two pages of 12) that take a new title, and
    // the page title the first of them shows then.
    std::vector<int> renamed;
    // Null where no slot is renamed. An empty string is an expectation of its own: the page has no
    // name any more and the slot shows none.
    const char* title;
};

// Slots 0 to 11 belong to page 0 and slots 12 to 23 to page 1, so a new name for one page must
// retitle just its twelve slots. With a second abonent on the panel the titles must stay as they
// are, although the device still stores the new list.
TEST_F(ModelSpecificTest, PageNamesRetitleTheSlotsOfAPanelShowingItsOneAbonent)
{
    const ModelSpecificPagesCase cases[] = {
        {"a renamed page", {"a1"}, ModelSpecificPages({{0, "Back"}, {1, "Side"}}),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "Back"},
        {"a page added", {"a1"}, ModelSpecificPages({{0, "Front"}, {1, "Side"}, {2, "Top"}}), {}, nullptr},
        {"a second page renamed", {"a1"}, ModelSpecificPages({{0, "Front"}, {1, "Roof"}}),
         {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}, "Roof"},
        {"a page no longer listed", {"a1"}, ModelSpecificPages({{1, "Side"}}),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, ""},
        {"no pages at all", {"a1"}, nlohmann::json::array(),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}, ""},
        {"a panel with two abonents keeps its titles", {"a1", "a2"}, ModelSpecificPages({{0, "Back"}}), {}, nullptr},
    };
    for (const ModelSpecificPagesCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        objects.clear();
        testers.clear();
        manager = std::make_unique<IntercomDataManager>(client, bridge);
        InstallTreeColumns();
        // Kept as a mutable value, because the notified record is this same record with its page
        // list exchanged.
        nlohmann::json record = {{"Id", "p1"},
                                 {"Type", "VX612"},
                                 {"Title", "Panel"},
                                 {"Vx612Specific", {{"PagesInfo", ModelSpecificPages({{0, "Front"}, {1, "Side"}})}}},
                                 {"Abonents", ModelSpecificAbonents(c.abonents, "p1")}};
        LoadDevices({JsonMembers(record)});
        AttachTesters();
        // The entry is held by reference across the notification, so the loops below read the
        // slots as they are after the change.
        AbonentEntry& abonent = *manager->FindAbonent(QStringLiteral("a1"));
        // The slot is requested before the count is checked and the titles are noted, so the 24
        // channel slots exist when the page names change.
        ASSERT_NE(SlotPlacementTestAccess(*manager).GetChannelSlot(abonent, 0), nullptr) << "two pages";
        ASSERT_EQ(abonent.channelSlots.size(), 24u);
        // The titles are copied, since the slots are changed in place and would otherwise be
        // compared with themselves.
        std::vector<QString> before;
        for (const SlotEntry& slot : abonent.channelSlots)
            before.push_back(slot.prefix);
        const QModelIndex device = manager->DevAboSlotTree().persistentIndexOfEntry(manager->FindDevice(QStringLiteral("p1")));
        // Where the slot rows hang depends on the number of abonents: directly under the device
        // for one, under the abonent's own row for two. The second form takes the first abonent
        // row.
        const QModelIndex parent = c.abonents.size() == 1 ? device : manager->DevAboSlotTree().index(0, 0, device);
        QSignalSpy rows(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);

        record["Vx612Specific"]["PagesInfo"] = c.pages;
        manager->OnDeviceChanged(DeviceRecordFromJson(JsonMembers(record)));

        // Checked for every case, including those that retitle nothing, because storing the list
        // and renaming slots are separate effects.
        EXPECT_EQ(std::get<Vx612Data>(manager->FindDevice(QStringLiteral("p1"))->data.specific).pagesInfo.size(), c.pages.size())
            << "the device keeps the list in any case";
        const std::set<int> told = ModelSpecificSlotRows(rows, parent, static_cast<int>(Role::TreeTitleOrId));
        std::set<int> expected;
        // Free slots come before the channel slots in the tree, so a slot number is moved down by
        // their count: with 2 free slots, channel slot 12 would be expected in row 14.
        for (const int number : c.renamed)
            expected.insert(number + static_cast<int>(abonent.freeSlots.size()));
        EXPECT_EQ(told, expected);
        for (int number = 0; number < 24; ++number)
        {
            const bool renamed = std::find(c.renamed.begin(), c.renamed.end(), number) != c.renamed.end();
            // Checks both directions: a listed slot must have a new title, and an unlisted one
            // must have exactly the title it had before.
            EXPECT_EQ(abonent.channelSlots[number].prefix != before[number], renamed) << number;
        }
        // Skips the cases without a renamed slot, where front() would have no element to return.
        if (c.title != nullptr && !c.renamed.empty())
        {
            const SlotEntry& first = abonent.channelSlots[c.renamed.front()];
            EXPECT_EQ(first.groupDescription, QString::fromUtf8(c.title));
            // Every string contains the empty string, so the check of the prefix would prove
            // nothing for a page without a name.
            if (*c.title != 0)
            {
                EXPECT_TRUE(first.prefix.contains(QString::fromUtf8(c.title))) << first.prefix.toStdString();
            }
        }
    }
}

// The selector panel s1 takes part in two connections, and one notification brings a layout for
// both. Each must be shown, and a key that names no connection must not stop the ones after it.
TEST_F(ModelSpecificTest, ChangedSelectorLayoutsShowEveryConnectionOfThePanel)
{
    LoadDevices({
        JsonMembers({{"Id", "p1"}, {"Type", "VX612"}, {"Abonents", ModelSpecificAbonents({"a1"}, "p1")}}),
        JsonMembers({{"Id", "p2"}, {"Type", "VX612"}, {"Abonents", ModelSpecificAbonents({"a2"}, "p2")}}),
        JsonMembers({{"Id", "s1"}, {"Type", "VX616S"}, {"Abonents", ModelSpecificAbonents({"s"}, "s1")}}),
    });
    SlotPlacementTestAccess slots(*manager);
    AbonentEntry& selector = *manager->FindAbonent(QStringLiteral("s"));
    // Adds an abonent to a connection as a member in the given slot and returns the member's
    // entry. The addresses of two of these entries are what the layout links are compared with
    // later.
    const auto member = [&](IcomConnectionEntry& connection, const char* id, std::uint32_t slot) -> IcomAbonentEntry& {
        return slots.Add(SlotPlacementTestAccess::MemberRecord(id, {slot}), connection,
                         *manager->FindAbonent(QString::fromLatin1(id)), false);
    };
    // The selector's abonent is a member of each connection, in slots 1 and 2. That makes both of
    // them connections of the panel, so their layouts apply to it.
    IcomConnectionEntry& first = slots.AddConnection(QStringLiteral("conn-a"));
    (void)member(first, "s", 1);
    IcomAbonentEntry& firstShown = member(first, "a1", 0);
    IcomConnectionEntry& second = slots.AddConnection(QStringLiteral("conn-b"));
    (void)member(second, "s", 2);
    IcomAbonentEntry& secondShown = member(second, "a2", 0);
    // Watches inserted rows, not model resets. It starts after the connections are made, so the
    // rows they caused are not counted.
    QSignalSpy resets(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);

    // The first key names no connection; both others are connections of
    // the panel.
    const nlohmann::json layouts = {
        {"aaa-no-connection", nlohmann::json::array({{{"Slot", 3}, {"AbonentId", "a1"}}})},
        {"conn-a", nlohmann::json::array({{{"Slot", 4}, {"AbonentId", "a1"}}})},
        {"conn-b", nlohmann::json::array({{{"Slot", 5}, {"AbonentId", "a2"}}, {{"Slot", 6}, {"AbonentId", "p1"}}})},
    };
    // The json object keeps its keys sorted, so "aaa-no-connection" comes before the two valid
    // keys. The record lists no abonents, and the selector's abonent entry is still expected to be
    // there afterwards.
    manager->OnDeviceChanged(DeviceRecordFromJson(
        JsonMembers({{"Id", "s1"}, {"Type", "VX616S"}, {"Vx616SSpecific", {{"Layouts", layouts}}}})));

    // The layout without a connection is stored like the others and is merely not shown in a slot.
    EXPECT_EQ(std::get<Vx616SData>(manager->FindDevice(QStringLiteral("s1"))->data.specific).layouts.size(), 3u);
    // The highest slot named by a layout is 6, so at least seven slots must exist before they are
    // indexed.
    ASSERT_GE(selector.channelSlots.size(), 7u);
    EXPECT_FALSE(selector.channelSlots[3].selectorLayout) << "no such connection";
    // The assertion comes before the access through selectorLayout, which is empty for a slot
    // without a layout.
    ASSERT_TRUE(selector.channelSlots[4].selectorLayout);
    // Compares addresses: the slot must link to the very member entry of "a1" in its connection,
    // not just to something with the same id.
    EXPECT_EQ(LinkedEntry(selector.channelSlots[4].selectorLayout->link), &firstShown);
    ASSERT_TRUE(selector.channelSlots[5].selectorLayout) << "the second changed layout is shown too";
    EXPECT_EQ(LinkedEntry(selector.channelSlots[5].selectorLayout->link), &secondShown);
    ASSERT_TRUE(selector.channelSlots[6].selectorLayout);
    // "p1" is the id of a device and not of an abonent, so there is no entry to link to and the
    // slot shows the id as text.
    EXPECT_EQ(selector.channelSlots[6].selectorLayout->text, QStringLiteral("p1")) << "an id of no abonent";
    EXPECT_GE(resets.count(), 1) << "the panel's rows are shown afresh";

    // The same layouts again change nothing.
    resets.clear();
    // Built from the same json value, so the record equals the stored data and must not cause the
    // rows to be rebuilt.
    manager->OnDeviceChanged(DeviceRecordFromJson(
        JsonMembers({{"Id", "s1"}, {"Type", "VX616S"}, {"Vx616SSpecific", {{"Layouts", layouts}}}})));
    EXPECT_EQ(resets.count(), 0);
}

// The number of channel slots is columns times rows. A change of layout has to add or remove rows
// at the end and leave the remaining slots in place, each with its own number.
TEST_F(ModelSpecificTest, ADesktopClientsSlotRowsFollowItsLayout)
{
    InstallTreeColumns();
    // Repeats the whole record with its abonent, so the layout is the one thing that differs
    // between two notifications.
    const auto desktop = [](int columns, int rows) {
        return JsonMembers({{"Id", "d1"},
                                     {"Type", "Desktop"},
                                     {"DesktopSpecific", {{"LayoutColumns", columns}, {"LayoutRows", rows}}},
                                     {"Abonents", ModelSpecificAbonents({"c1"}, "d1")}});
    };
    LoadDevices({desktop(2, 2)});
    AttachTesters();
    const AbonentEntry& abonent = *manager->FindAbonent(QStringLiteral("c1"));
    ASSERT_EQ(abonent.channelSlots.size(), 4u);
    DevAboSlotTreeModel& tree = manager->DevAboSlotTree();
    const QModelIndex row = tree.persistentIndexOfEntry(manager->FindDevice(QStringLiteral("d1")));
    // The slots hang directly under the device if it always has one abonent, otherwise under the
    // row of its first abonent. The rows are counted and expected under this index.
    const QModelIndex parent = manager->FindDevice(QStringLiteral("d1"))->alwaysOneAbonent ? row : tree.index(0, 0, row);
    // Each layout: the slots then, and the rows inserted or removed.
    const struct
    {
        // The number of rows in the grid stays 2, so this alone decides the number of slots.
        int columns;
        // Columns times 2: 3 gives 6 slots, 2 gives 4.
        std::size_t slots;
        // Null for the step that repeats the layout before it and must not touch the rows.
        const char* change;
        // First and last row of the expected change, both included: going from 4 to 6 slots
        // inserts rows 4 to 5. In the step without a change they are not read.
        int first;
        int last;
    } steps[] = {{3, 6, "inserted", 4, 5}, {3, 6, nullptr, 0, 0}, {2, 4, "removed", 4, 5}};
    // The steps build on each other with one manager: 4 slots grow to 6, stay at 6, and shrink
    // back to 4. Changing their order would change the rows that are expected.
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.columns);
        // Both spies are made anew for each step, so their counts begin at zero.
        QSignalSpy inserted(&tree, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&tree, &QAbstractItemModel::rowsRemoved);
        manager->OnDeviceChanged(DeviceRecordFromJson(desktop(step.columns, 2)));
        ASSERT_EQ(abonent.channelSlots.size(), step.slots);
        EXPECT_EQ(tree.rowCount(parent), static_cast<int>(step.slots));
        const QSignalSpy* told = step.change == nullptr ? nullptr : std::string(step.change) == "inserted" ? &inserted : &removed;
        // One signal must cover both rows of a change. Two signals for one row each would fail
        // here, even though the final row count would be right.
        EXPECT_EQ(inserted.count() + removed.count(), told != nullptr ? 1 : 0);
        // Guards the access to the first call when the expectation above has already failed,
        // because EXPECT lets the test go on.
        if (told != nullptr && told->count() == 1)
        {
            // The arguments of both signals are the parent, the first row and the last row.
            EXPECT_EQ(told->at(0).at(1).toInt(), step.first);
            EXPECT_EQ(told->at(0).at(2).toInt(), step.last);
        }
        for (std::size_t number = 0; number < abonent.channelSlots.size(); ++number)
            EXPECT_EQ(abonent.channelSlots[number].number, number);
    }
    // A grown slot is titled as a loaded one.
    manager->OnDeviceChanged(DeviceRecordFromJson(desktop(3, 2)));
    // A slot built on the spot for the same abonent, type and number serves as the reference
    // title. The cast is needed because the constructor takes a non-const abonent, while the test
    // holds a const one.
    EXPECT_EQ(abonent.channelSlots[5].prefix, SlotEntry(const_cast<AbonentEntry&>(abonent), SlotType::Channel, 5).prefix);
}

// ---------------------------------------------------------------------------
// A desktop client's grid past its limits

// A grid loaded, and the same grid as a change of a loaded 2 by 2 one: the
// slots it gives each time and whether the grid was refused in the log.
struct DesktopGridCase
{
    // Becomes the last part of the test's name, so it may consist of letters and digits but not of
    // spaces.
    const char* name;
    // Signed and 64 bits wide, so that a case can hold -1 and the product of 65536 and 65536.
    std::int64_t columns;
    std::int64_t rows;
    // A grid refused at load leaves the abonent without channel slots, so 0 is expected.
    std::size_t loadedSlots;
    bool loadRefused;
    // A refused change keeps the 2 by 2 grid loaded before it, so 4 is expected there and not 0.
    std::size_t changedSlots;
    // Separate from the flag for the load, as the two ways in are checked and logged
    // independently.
    bool changeRefused;
};

// GoogleTest finds this function by its argument's type and prints the name. Without it a failing
// parameter would be shown as raw bytes.
void PrintTo(const DesktopGridCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesktopGridTest : public DeviceRecordsFixture, public ::testing::WithParamInterface<DesktopGridCase>
{
protected:
    static std::string Desktop(std::int64_t columns, std::int64_t rows)
    {
        return JsonMembers({{"Id", "d1"},
                            {"Type", "Desktop"},
                            {"DesktopSpecific", {{"LayoutColumns", columns}, {"LayoutRows", rows}}},
                            {"Abonents", ModelSpecificAbonents({"c1"}, "d1")}});
    }

    // Counts the log lines about a refused grid of this device. The log is not cleared between the
    // load and the change, so the test takes the difference for the second part.
    std::size_t Refusals() const { return LogLines(L"Desktop client d1: a channel grid of", 4); }

    // The abonent's slots and its rows in the tree agree.
    void ExpectSlots(std::size_t count)
    {
        // ASSERT_NE in a helper ends the helper alone, not the test that called it.
        const AbonentEntry* abonent = manager->FindAbonent(QStringLiteral("c1"));
        ASSERT_NE(abonent, nullptr);
        EXPECT_EQ(abonent->channelSlots.size(), count);
        DevAboSlotTreeModel& tree = manager->DevAboSlotTree();
        // The device has a single abonent, so its slot rows are counted directly under the
        // device's row.
        EXPECT_EQ(tree.rowCount(tree.persistentIndexOfEntry(manager->FindDevice(QStringLiteral("d1")))),
                  static_cast<int>(count));
    }
};

// The same grid is tried twice, first as the loaded layout and then as a change of a valid 2 by 2
// one. The outcomes differ on purpose: 65 by 1 gives no slots at load, but leaves the 4 existing
// slots on a change.
TEST_P(DesktopGridTest, AGridPastItsLimitsIsRefusedAtLoadAndOnChange)
{
    const DesktopGridCase& c = GetParam();
    InstallTreeColumns();
    AttachTesters();
    LoadDevices({Desktop(c.columns, c.rows)});
    {
        SCOPED_TRACE("load");
        ExpectSlots(c.loadedSlots);
        EXPECT_EQ(Refusals(), c.loadRefused ? 1u : 0u);
    }

    // A reload in place of the first.
    LoadDevices({Desktop(2, 2)});
    // The change has to start from four slots, as the expected counts for a refused or partly read
    // grid depend on them.
    ASSERT_EQ(manager->FindAbonent(QStringLiteral("c1"))->channelSlots.size(), 4u);
    // Taken after the reload, so a refusal logged by the first load does not count towards the
    // change.
    const std::size_t before = Refusals();
    manager->OnDeviceChanged(DeviceRecordFromJson(Desktop(c.columns, c.rows)));
    SCOPED_TRACE("change");
    ExpectSlots(c.changedSlots);
    EXPECT_EQ(Refusals() - before, c.changeRefused ? 1u : 0u);
}

// The limit applies to each side: 64 by 64 gives 4096 slots, while 65 by 1 is refused although it
// would be just 65. A side of 0 is accepted and gives no slots, so on a change it removes the four
// that were there. With -1 columns and 3 rows, a load counts 0 times 3 and a change 2 times 3,
// which is 6.
INSTANTIATE_TEST_SUITE_P(
    Grids, DesktopGridTest,
    ::testing::Values(DesktopGridCase{"InBounds", 3, 2, 6, false, 6, false},
                      DesktopGridCase{"AtTheLimits", 64, 64, 4096, false, 4096, false},
                      DesktopGridCase{"PastTheColumnsLimit", 65, 1, 0, true, 4, true},
                      DesktopGridCase{"PastTheRowsLimit", 1, 65, 0, true, 4, true},
                      DesktopGridCase{"NoColumns", 0, 5, 0, false, 0, false},
                      // An unsigned number read as -1 is no number: a load
                      // takes 0, a change keeps the 2 columns it had.
                      DesktopGridCase{"NegativeColumns", -1, 3, 0, false, 6, false},
                      // 2^32 slots: 0 in 32-bit arithmetic.
                      DesktopGridCase{"HugeProduct", 65536, 65536, 0, true, 4, true}),
    [](const ::testing::TestParamInfo<DesktopGridCase>& info) { return info.param.name; });
} // namespace
} // namespace datamanagertest
