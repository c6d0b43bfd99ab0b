// The forms of the generated records, checked against a table of every key
// the client reads, its JSON type, whether the client's writer always
// writes it, and the texts an enumeration may take. A record may hold no
// key outside its table, so a misspelt key is caught too.

#include "GenTestSupport.h"

#include "gen_model/RestAnswers.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace testserver::gen::testing
{
namespace
{
using json = nlohmann::json;
using Texts = std::vector<std::string>;

enum Kind : char
{
    S = 's', // text
    B = 'b', // boolean
    // Also met by a signed JSON integer that is not negative; see HasKind.
    U = 'u', // unsigned integer
    // Takes unsigned integers too, since the JSON library counts them as integers.
    I = 'i', // integer
    // Takes integers as well as fractions, so a gain written as 0 passes like one written as 0.5.
    N = 'n', // number
    O = 'o', // object
    A = 'a', // array
};

// One row of a form's table: a key, the kind its value must have, and how strictly its presence
// and text are checked. The helpers Always and Opt fill the rows, so each row shows at its start
// whether the key may be missing.
struct Field
{
    std::string key;
    Kind kind;
    // False only forgives absence: an optional key that is present is still held to its kind and
    // texts.
    bool always = false; // the client's writer writes it in every case
    // An empty list puts no limit on the text. The list is consulted for string values alone, so
    // it has an effect only next to the kind S.
    Texts texts = {};    // the texts an enumeration may hold
};

// Makes a row whose key no record of the form may lack. Texts are compared exactly, upper and
// lower case included, so they must be spelt as the generator writes them.
Field Always(std::string key, Kind kind, Texts texts = {})
{
    return {std::move(key), kind, true, std::move(texts)};
}

// Makes a row whose key may be missing from single records. In the forms picked by
// EveryOptionalKeyAppearsSomewhere it must still turn up in at least one record, so a row added
// there also needs data in the small configuration.
Field Opt(std::string key, Kind kind, Texts texts = {})
{
    return {std::move(key), kind, false, std::move(texts)};
}

using RecordSource = std::function<std::vector<json>(const Configuration&)>;

// A kind of record: where to find its records and the full table of keys they may hold. Because
// the table is complete, a newly generated key needs a row here before the first test accepts it.
struct Form
{
    // Shown in the failure messages, and compared by EveryOptionalKeyAppearsSomewhere to pick its
    // forms, so those names must match in both places.
    std::string name;
    // Called with the configuration when a test runs, not when the table is built, and hands out
    // copies of the records.
    RecordSource records;
    std::vector<Field> fields;
};

// Shared by the device, the device state, the status of a trunk side and the DECT unit, so a
// change here alters the check of each of them.
const Texts kLinkStates = {"Disconnected", "Connected", "NotConfigured"};
// Allowed both for a device's own Type and for the DevType of a partner cell.
const Texts kFormDeviceTypes = {"None", "VX604", "VX607", "Desktop", "VX601", "VX602", "VX603", "VX603BP", "VX605", "VX606",
                            "VX606M", "VX606M2", "VX608", "VX610", "VX612", "VX616", "VX616S", "VX620", "VX624", "VX640",
                            "VX640T", "VX632", "SipProxy", "Trunk", "Ingest", "Virtual", "DECT", "MERIVO"};
// Used under two spellings: StretchBufferType in the device's StretchBufferParams, and Type in the
// object of the same name nested in RtpQueueParams.
const Texts kStretchTypes = {"Default", "DD", "Soxr", "Bypass", "Channels"};
// ServiceType is checked against this list in the device capabilities, the MerivoSpecific section
// and the media service counters.
const Texts kMediaServiceTypes = {"Undefined", "Logging", "Generator", "RtpProxy", "SharedMem", "Aes67", "SysAudio",
                                  "Orvanel", "HttpStreamer", "VoiceRecognition", "Meter"};
// One list for three keys: the abonent's TestMode, DiagnosticsTestMode in its diagnostics state
// and GeneratorMode in its sine detector settings.
const Texts kTestModes = {"Off", "Tone", "Loop", "LoopAndTone", "LoopBack", "Tone2", "LoopAndTone2", "ToneServer",
                          "Tone2Server", "ToneAll", "Tone2All", "PlayAudioFile", "NotSet"};
// Covers LogServiceTapMode of an abonent and TapMode of a connection member and of a connect
// state.
const Texts kTapModes = {"TapIn", "TapOut", "TapAbonent", "TapDeviceIn", "TapDevice"};
// Checked for connection members, connect states, the IgsDefaultMode of a connection and the two
// default modes of the intercom configuration. The OperationMode of servers and trunks takes other
// texts and has its own lists.
const Texts kOperationModes = {"Any", "Vox", "ListenTap", "ListenDialog", "ListenTapDialog", "OffListenDialog",
                               "OffTapDialog", "OffListen", "OffSpeak", "OffDialog", "OffTap", "ForcedOff",
                               "ForcedListen", "ForcedTap", "ForcedSpeak", "ForcedDialog", "IndependentDialog",
                               "IndependentTapDialog"};
// For the Role of a connection member and of a connect state. The Role of a user and of a trunk
// device are different enumerations, listed in their own rows.
const Texts kRoles = {"Default", "Master", "Program", "ReplicationMaster", "TelephoneHybridAir", "Assistant",
                      "Reporter", "InGroupSource", "InGroupDestination", "InGroupExternal", "InGroupOut", "InGroupMaster"};
// Checked for Status in the abonent's SIP part and for SipStatus in a partner cell.
const Texts kSipStatus = {"Disabled", "SipRegError", "Online", "Connecting", "Conversation"};
// Applied to both ServerState and PartnerState of a redundancy state.
const Texts kServerStates = {"Inactive", "Standby", "Active"};
// Not to be mixed up with kLinkStates: a redundancy link says StateConnected where a device link
// says Connected.
const Texts kRedundancyLinks = {"StateDisconnected", "StateConnectSent", "WaitConnect", "StateConnected"};
// An enumeration written as text, so the keys using it have the kind S, and a JSON true or false
// there fails.
const Texts kOffOn = {"Off", "On"};
const Texts kWindowTypes = {"NotUsed", "Dirichlet", "Lanczos", "Hanning", "Hamming", "Blackman", "Nuttall",
                            "BlackmanNuttall", "BlackmanHarris", "FlatTop"};

// Records of a collection, of a document, or nested one level down.
RecordSource All(std::string_view name)
{
    // The lambda keeps the view, not a copy of the characters, so the name must outlive the
    // source; the callers pass the constants of names.
    return [name](const Configuration& config) {
        const json& records = Records(config, name);
        // A document is wrapped as a single record, so later steps can treat it like a collection.
        // An empty array gives no records, which the first test reports as a failure.
        return records.is_array() ? records.get<std::vector<json>>() : std::vector<json>{records};
    };
}

// The records under `key` of each outer record: the elements of an array,
// the object itself, or, for a map (`map`), the records of every entry.
RecordSource Inside(RecordSource outer, std::string key, bool map = false)
{
    // Evaluates the outer source afresh on each call and flattens what it finds by one level: two
    // connections with three and two members give five records under Abonents. The outer source is
    // held by value, so calls can be nested, as for the stretch buffer inside a device's
    // RtpQueueParams, without depending on a local variable of Forms.
    return [outer = std::move(outer), key = std::move(key), map](const Configuration& config) {
        std::vector<json> inner;
        // Elements of an array are added one by one, anything else as it is. A value of the wrong
        // shape is passed on rather than dropped, so the object check in the first test can report
        // it.
        const auto add = [&inner](const json& value) {
            if (value.is_array())
                inner.insert(inner.end(), value.begin(), value.end());
            else
                inner.push_back(value);
        };
        for (const json& record : outer(config))
        {
            // A record without the key adds nothing, as many of the keys followed here are
            // optional. If that leaves the source with no record at all, the first test fails for
            // the form.
            if (!record.contains(key))
                continue;
            const json& value = record.at(key);
            // Iterating a JSON object visits its values, so the entry names of the map are
            // dropped. With the entries p1 and p2 this adds two records; without the flag the map
            // itself would be one record, and p1 and p2 would be reported as unknown keys.
            if (map)
                for (const json& entry : value)
                    add(entry);
            else
                add(value);
        }
        return inner;
    };
}

RecordSource DeviceList()
{
    // Takes the devices from the list answer instead of the stored collection, so the device table
    // describes that answer, while NoMemberIsLeftWithoutContent reads the stored records. The
    // collection must exist, because the result of Find is dereferenced at once, and the answer
    // must be an array, or the conversion throws.
    return [](const Configuration& config) {
        return ListAnswer(config, *config.Find(names::kDevices)).get<std::vector<json>>();
    };
}

// Tells whether a value has the JSON type a row asks for. Null matches none of the kinds, so a key
// written as null fails whether it is optional or not.
bool HasKind(const json& value, Kind kind)
{
    switch (kind)
    {
    case S: return value.is_string();
    case B: return value.is_boolean();
    // A number set from a signed C++ integer is stored as signed even when it is 5, yet it is
    // written exactly like an unsigned 5. Both pass here, while a negative integer or a fraction
    // is turned down.
    case U: return value.is_number_unsigned() || (value.is_number_integer() && value.get<int64_t>() >= 0);
    case I: return value.is_number_integer();
    case N: return value.is_number();
    case O: return value.is_object();
    case A: return value.is_array();
    }
    // Reached only by a value outside the enumeration. The switch has no default label, so a
    // compiler that warns about unhandled enumerators will name a kind added without a case.
    return false;
}

// Builds the whole list of forms: first the long field tables and the sources used more than once,
// then one row for each form. Two tests call it, and each call builds it anew. The lambdas capture
// other sources by value, because they run after this function has returned.
std::vector<Form> Forms()
{
    // One table serves the panels of many device types, so nothing in it is required: a key found
    // on a single type is optional for the rest. EveryOptionalKeyAppearsSomewhere looks at the
    // panels together and asks for each key at least once.
    std::vector<Field> panel = {
        Opt("ScreensaverConfig", O), Opt("CurrentPage", U), Opt("MicAutoMute", B), Opt("MicAutoMuteOnTimeMin", U),
        Opt("TimeToSwitchToHoldModeMs", U), Opt("IncomingConnectionIndication", S, {"FlashingScreen", "FlashingIcon", "Off"}),
        Opt("BoardRevision", U), Opt("VoxIndicationDelayMs", U), Opt("DialogIndicationDelayMs", U), Opt("PagesInfo", A),
        Opt("DeviceClass", S, {"Hardware", "Emulator"}), Opt("UseHeadset", B), Opt("ChannelMenuInactivityTimeMs", I),
        Opt("FreeChannelAbonent", S), Opt("AllowSelfWiseMicGain", B), Opt("AllowChannelWiseSpeakerGain", B),
        Opt("AllowChannelWiseMicGain", B), Opt("HideMissedCallTime", U), Opt("FreeChannelInactivityTimeoutSec", U),
        Opt("PageSwitchingMode", S, {"Cycle", "Shift", "Combined"}), Opt("AudioDeviceSwitchTimeMs", I),
        Opt("AllowChangeIoDevice", B), Opt("PartnerAutoMuteEnabled", B), Opt("PartnerAutoMuteLevelDb", I),
        Opt("AllowingOffPartner", B), Opt("AllowFreeChannelClean", B), Opt("AllowResetStates", B),
        Opt("AllowTransmissionReset", B), Opt("AllowToMuteMicrophone", B), Opt("AllowToMuteSpeaker", B),
        Opt("HeadsetSpeakerGain", N), Opt("HeadsetMicGain", N), Opt("DeviceSpeakerGain", N), Opt("DeviceMicGain", N),
        Opt("ChannelSpeakerGainRange", O), Opt("ChannelMicGainRange", O), Opt("DeviceSpeakerGainRange", O),
        Opt("DeviceMicGainRange", O), Opt("HeadsetSpeakerGainRange", O), Opt("HeadsetMicGainRange", O),
        Opt("IsolatedPageMode", S, {"None", "SwitchSelfConnectionStateToDefault", "SwitchPartnerIgnoringStateInConnections"}),
        Opt("IsolatedChannelModeEnabled", B), Opt("AllowToReassignSlot", B), Opt("LoggingMicSpeakerAdjustment", B),
        Opt("ResetSettingsMenuItem", B), Opt("ResetAdministratorMenuItem", B), Opt("SystemMenuItem", B),
        // VX-616S, VX-601, VX-632 additions and the gateway data.
        Opt("Layouts", O), Opt("StreamMode", S, {"Default", "Program"}), Opt("ProgramStreamModeAmplifier", N),
        Opt("MatrixId", S), Opt("OccupiedSlots", O), Opt("AbonentsRowStates", A), Opt("AllowTap", B),
        Opt("TapControlMode", S, {"Auto", "Click", "Hold"}), Opt("BoardInfo", S), Opt("BoardInfoExtended", A),
        Opt("ChannelMask", U)};
    // Copied into the sources nested on it. A copy is a function, not the records, so each form
    // reads the devices again.
    RecordSource devices = DeviceList();
    // The rows from State to RtpStreamState recur in the device state form below, which checks
    // them for the collection of states, so a change to one list usually belongs in the other as
    // well.
    std::vector<Field> device = {
        Always("Id", S), Opt("Title", S), Opt("Comment", S), Opt("Enabled", B), Opt("OrderNum", U),
        Opt("Type", S, kFormDeviceTypes), Opt("StretchBufferParams", O), Opt("RtpQueueParams", O), Opt("VoxThresholds", O),
        Opt("RtpAudioDataLength", U), Opt("RtpProtocolVersion", U), Opt("RtpSyncProtocolVersion", U),
        Opt("SamplingRate", U), Opt("RtpAudioCodec", S), Opt("RtpAudioCodecParams", O), Opt("SyncEnabled", B), Opt("SyncPtpEnabled", B),
        Opt("SyncResamplerType", S, {"None", "Lin", "Bez2", "Bez3", "Chb44", "Bez3f", "Bez6", "Lg6", "Soxr"}),
        Opt("UseOwnRtpQueueParams", B), Opt("StreamingProtocol", S, {"RtpOverUdp", "RtpOverTcp"}),
        Always("CustomAttributeValues", O), Opt("InDiagnostics", B), Opt("StartDiagnosticsSessionId", S),
        Opt("EnableDBLoggingGpio", B), Always("BuildVersion", S), Always("BuildDate", S), Always("HardwareFirmware", S),
        Always("FrontPanelFirmware", S), Always("AudioIoCount", U), Always("GPO", A), Always("Capabilities", O),
        Always("State", S, kLinkStates), Always("IpAddr", S), Always("IpAddr2", S), Always("ClientRtpAddr", S),
        Always("ClientRtpAddr2", S), Always("ServerRtpPort", U), Always("ConnectionStateA1", S, kLinkStates),
        Always("ConnectionStateA2", S, kLinkStates), Always("ConnectionStateB1", S, kLinkStates),
        Always("ConnectionStateB2", S, kLinkStates), Opt("MacAddr", S), Opt("MacAddr2", S), Always("DeviceId", S),
        Opt("DeviceConnectionTime", I), Opt("DeviceDisconnectTime", I), Opt("GPI", A), Opt("ErrorMsg", S),
        Always("RtpStreamState", O), Always("Abonents", A)};
    // The sections that depend on the device type are only checked to be objects at this level.
    // The panel data, SIP transport, trunk device, desktop and media server forms look inside some
    // of them.
    for (const char* key : {"SipProxySpecific", "Vx604Specific", "Vx607Specific", "Vx6xxSpecific", "Vx612Specific",
                            "Vx602Specific", "Vx608Specific", "Vx603BPSpecific", "Vx610Specific", "Vx616Specific",
                            "Vx616SSpecific", "Vx620Specific", "Vx624Specific", "Vx601Specific", "Vx603Specific",
                            "Vx605Specific", "Vx640Specific", "Vx640TSpecific", "Vx632Specific", "DectSpecific",
                            "VirtualSpecific", "TrunkSpecific", "DesktopSpecific", "MerivoSpecific"})
        device.push_back(Opt(key, O));
    // Inside follows one key, whereas panel data sits under a key that differs with the device
    // type, so the candidates are tried in turn for each device. Sections with other content, such
    // as TrunkSpecific or DesktopSpecific, must stay out of this list, or their own keys would be
    // reported as unknown.
    RecordSource panels = [devices](const Configuration& config) {
        std::vector<json> out;
        for (const json& d : devices(config))
            for (const char* key : {"Vx604Specific", "Vx607Specific", "Vx6xxSpecific", "Vx612Specific", "Vx602Specific",
                                    "Vx608Specific", "Vx603BPSpecific", "Vx610Specific", "Vx616Specific",
                                    "Vx616SSpecific", "Vx620Specific", "Vx624Specific", "Vx601Specific",
                                    "Vx603Specific", "Vx605Specific", "Vx640Specific", "Vx640TSpecific", "Vx632Specific"})
                if (d.contains(key))
                    out.push_back(d.at(key));
        return out;
    };
    // Shared by a member's ConnectionState and by ConnectState in a proxy partner's IcomState.
    const Texts memberStates = {"Off", "Listen", "Speak", "Dialog", "Tap", "Disabled"};
    // Id, DeviceId and CustomAttributeValues are the only required rows. Several nested objects,
    // among them NoiseGateParams, QualityMeterInfo and DiagnosticsState, are checked here for
    // their type and in forms of their own for their content.
    std::vector<Field> abonent = {
        Always("Id", S), Always("DeviceId", S),
        Opt("AudioIoMode", S, {"Default", "MonoIn", "MonoOut", "MonoIo", "StereoIn", "StereoOut", "StereoIo"}),
        Opt("AudioIoNum", U), Opt("InGain", N), Opt("OutGain", N), Opt("Title", S), Opt("Alias", S), Opt("Comment", S),
        Opt("GroupId", S), Opt("TestMode", S, kTestModes), Opt("TestAudioFileName", S), Opt("Available", B),
        Opt("OrderNum", U), Opt("ShowGroup", B), Opt("ShowAlias", B), Opt("EnableLogging", B),
        Opt("WriteAudioLogsToRootFolder", B), Opt("EnableLogTapService", B), Opt("LogServiceTapMode", S, kTapModes),
        Opt("EnableEchoCanceller", B), Opt("EnableNoiseSuppression", B),
        Opt("NsLevel", S, {"Low", "Moderate", "High", "VeryHigh"}), Opt("EnableGainControl", B),
        Opt("EnableTransientSuppression", B), Opt("AudioProcessorResetIntervalSeconds", I), Opt("EnableQualityMeter", B),
        Opt("QualityMeterInfo", O), Opt("MuteIn", B), Opt("MuteOut", B), Opt("GlobalAutoMuteEnabled", B),
        Opt("GlobalAutoMuteLevelDb", I), Opt("NoiseGateParams", O), Opt("Matrices", O), Opt("UseOwnVoxThresholds", B),
        Opt("VoxThresholds", O), Always("CustomAttributeValues", O), Opt("Enabled", B), Opt("DiagnosticsState", O),
        Opt("SinDetectorConfig", O), Opt("CanManageDynamicConnections", B), Opt("DynamicPartners", A),
        Opt("EnableDBLogging", B)};
    // Not the same set as for devices: Vx602Specific, for instance, is not listed, so an abonent
    // that held it would fail with an unknown key. The virtual and trunk sections also have longer
    // names, AbonentVirtualSpecific against the device's VirtualSpecific.
    for (const char* key : {"SipProxySpecific", "Vx604Specific", "Vx607Specific", "Vx6xxSpecific", "Vx612Specific",
                            "Vx608Specific", "Vx603BPSpecific", "Vx610Specific", "Vx616Specific", "Vx616SSpecific",
                            "Vx620Specific", "Vx624Specific", "Vx601Specific", "Vx603Specific", "Vx605Specific",
                            "DectSpecific", "AbonentVirtualSpecific", "AbonentTrunkSpecific"})
        abonent.push_back(Opt(key, O));
    // Only Id, ConnectionType, Abonents and CustomAttributeValues are required. Abonents is an
    // array of members here but a map inside SubtypeData, which is why the two are followed with
    // different settings of Inside.
    std::vector<Field> connection = {
        Always("Id", S), Always("ConnectionType", S, {"PartnerConnection", "GroupConnection"}),
        Opt("CommutationType", S, {"Admin", "Intercom"}), Opt("Name", S), Opt("Description", S),
        Opt("AutoType", S, {"Partner", "Matrix", "Conference", "Hybrid", "IFB", "Replication"}), Always("Abonents", A),
        Opt("Blocked", B), Opt("UserCreated", S), Opt("DateCreated", S), Opt("SipNumbers", A), Opt("AutomationId", S),
        Opt("SourceTransmissionMode", S, {"Default", "ToAll"}), Opt("TelephoneHybridConferenceMode", S, kOffOn),
        Opt("TelephoneHybridCallAutoHangup", S, kOffOn), Opt("SubtypeData", O), Opt("Matrices", O),
        Opt("AutoMuteEnabled", B), Opt("TelHybridAirSwitchMode", S, {"Manual", "Auto"}),
        Opt("IgsDefaultMode", S, kOperationModes), Opt("IgnoreIgsAsLastActiveEnabled", B),
        Opt("DoShowLastActiveAbonentInGroup", B), Always("CustomAttributeValues", O),
        Opt("DynamicConnectionSpecificData", O)};
    // Each role adds a switch and a level: Igs gives EnableIgsRoleMute as a boolean and
    // IgsRoleMuteValueDb as an integer.
    for (const char* role : {"Master", "ReplicationMaster", "Program", "Igs", "Igo", "Ige", "Igd", "Th"})
    {
        // One operand has to be a std::string, as two character pointers cannot be joined with a
        // plus sign.
        connection.push_back(Opt(std::string("Enable") + role + "RoleMute", B));
        connection.push_back(Opt(std::string(role) + "RoleMuteValueDb", I));
    }
    RecordSource connections = All(names::kConnections);
    RecordSource members = Inside(connections, "Abonents");
    // SubtypeData is a single object, so each connection that has one adds one record; connections
    // without it add none.
    RecordSource subtypes = Inside(connections, "SubtypeData");
    RecordSource layouts = All(names::kLayouts);
    RecordSource trunks = All(names::kTrunks);
    RecordSource trunkData = Inside(trunks, "Config");
    // A trunk keeps one status for each side, X and Y, and both have the same keys, so two trunks
    // give four records. The sides are read with at, which throws when one is missing and so fails
    // the running test.
    RecordSource trunkStatus = [trunks](const Configuration& config) {
        std::vector<json> out;
        for (const json& t : trunks(config))
            for (const char* side : {"X", "Y"})
                out.push_back(t.at("Status").at(side));
        return out;
    };
    // Works like trunkStatus but starts from the Config objects, where the address settings of the
    // sides lie. Inside follows a single key, so it would cover only one side per form.
    RecordSource trunkSides = [trunkData](const Configuration& config) {
        std::vector<json> out;
        for (const json& t : trunkData(config))
            for (const char* side : {"X", "Y"})
                out.push_back(t.at(side));
        return out;
    };
    // Each key is required here, unlike in a device's own RtpQueueParams, where any of them may be
    // left out.
    std::vector<Field> rtpQueue = {Always("RecvDelayMax", U), Always("RecvDelay", U), Always("StretchBufferParams", O)};
    // Read twice: for the keys that the diagnostic test configuration must hold, and for the
    // entries that testEntries collects. A name added here is therefore required at once, and its
    // entry is checked against the diagnostic test table.
    const std::vector<std::string> tests = {
        "Vx6xxSpeakerTest", "Vx6xxIncludedMicrophoneTest", "Vx6xxMicrophoneInputTestXLR",
        "Vx6xxMicrophoneInputTestJack", "Vx6xxMicrophoneInputTestAddXLR", "Vx6xxMicrophoneInputTestAddJack",
        "Vx6xxHeadsetMicrophoneInputTest", "Vx6xxHeadsetHeadphoneOutputTest", "Vx6xxLineOutputTest", "Vx6xxGpioTest",
        "Vx604SpeakerTest", "Vx604HeadsetMicrophoneInputTest", "Vx604HeadsetHeadphoneOutputTest", "Vx604GpioTest",
        "Vx604LineRelayTest", "Vx604LineThdNTest", "Vx604LineFrequencyResponseTest", "Vx604AesRelayTest",
        "Vx604AesThdNTest", "Vx604DanteThdNTest", "Vx604DectTest", "Vx601ThdNTest", "Vx601GpioTest"};
    // The settings common to the tests. They share one object with the entries of the single
    // tests, which the loop below adds as further required keys, so an entry whose name is not in
    // the list of tests is reported as an unknown key.
    std::vector<Field> testsConfig = {Always("QualityMeterInfo", O), Always("ParallelQualityMetersAmount", U),
                                      Always("CheckNetErrorsAmount", U), Always("SinusGeneratorFreq", U),
                                      Always("TestRestartAmount", U), Always("AudioFiles", A)};
    for (const std::string& test : tests)
        testsConfig.push_back(Always(test, O));
    // Picks out the entries by name, since the same object also holds plain numbers and the
    // AudioFiles array, which are not records of a test. The list is copied into the lambda, as
    // the local one is gone when it runs.
    RecordSource testEntries = [tests](const Configuration& config) {
        std::vector<json> out;
        for (const std::string& test : tests)
            out.push_back(Records(config, names::kDiagnosticTestsConfig).at(test));
        return out;
    };
    // Each row is required: a server configuration has no optional key. The same table is used for
    // both server documents.
    std::vector<Field> serverConfig = {
        Always("IpAddrs", A), Always("Version", O), Always("RtpPortMin", U), Always("RtpPortMax", U),
        Always("SessionTimeout", U), Always("SessionRtpPacketLength", U), Always("LogShareParams", O),
        Always("LevelIndicatorsConfig", O), Always("StretchBufferBaseParams", O), Always("DevicesDiagnosticMode", B),
        Always("DisableAutoGainControl", B), Always("RedundancyIpAddrA0", S), Always("RedundancyIpAddrA1", S),
        Always("RedundancyIpAddrB0", S), Always("RedundancyIpAddrB1", S), Always("RedundancyPort", U),
        Always("RedundancySecureTCP", B), Always("RedundancyRole", S, {"A", "B"}),
        Always("OperationMode", S, {"Offline", "Standalone", "Redundancy"}), Always("AsyncPacketsPostProcessing", B),
        Always("Properties", A)};
    // The queues are checked as objects here; the content of TrunkRtpQueueParams is checked by the
    // RTP queue set form.
    for (const char* queue : {"DeviceRtpQueueParams", "SessionRtpQueueParams", "DesktopRtpQueueParams",
                              "Vx6xxRtpQueueParams", "SipProxyRtpQueueParams", "IngestRtpQueueParams",
                              "TrunkRtpQueueParams"})
        serverConfig.push_back(Always(queue, O));
    // Joins two documents into one source, so the A and B documents are held to the same table.
    // Each is taken as a single record, and, as in All, the lambda keeps views of names that must
    // outlive it.
    const auto both = [](std::string_view a, std::string_view b) -> RecordSource {
        return [a, b](const Configuration& config) {
            return std::vector<json>{Records(config, a), Records(config, b)};
        };
    };
    RecordSource serverConfigs = both(names::kServerConfigA, names::kServerConfigB);

    // Each row gives a name, a source and a table. The row of a parent only checks that a nested
    // object is an object; its content is checked when it has a row of its own. The small
    // configuration must hold at least one record for every row, or the first test fails for it.
    // The proxy partner row and the two rows built on it pass true to Inside, because the Abonents
    // of SubtypeData are a map and not an array.
    return {
        {"device", devices, device},
        {"device capabilities", Inside(devices, "Capabilities"),
         {Always("RtpOverTcp", B), Opt("ServiceType", S, kMediaServiceTypes)}},
        {"general-purpose output", Inside(devices, "GPO"),
         {Always("Index", U), Opt("Name", S), Opt("Value", B), Opt("UserValue", S, {"Undefined", "False", "True"})}},
        {"general-purpose input", Inside(devices, "GPI"),
         {Always("Index", U), Opt("Name", S), Opt("Value", B), Opt("UserValue", S, {"Undefined", "False", "True"})}},
        {"device stretch buffer", Inside(devices, "StretchBufferParams"),
         {Opt("StretchBufferType", S, kStretchTypes), Opt("StretchBufferArgs", S)}},
        {"device RTP queue", Inside(devices, "RtpQueueParams"),
         {Opt("RecvDelay", U), Opt("RecvDelayMax", U), Opt("StretchBufferParams", O)}},
        {"RTP queue stretch buffer", Inside(Inside(devices, "RtpQueueParams"), "StretchBufferParams"),
         {Opt("Type", S, kStretchTypes), Opt("Args", S)}},
        {"signal activation levels", Inside(devices, "VoxThresholds"),
         {Opt("SignalActivationLevel", N), Opt("SignalDeactivationLevel", N), Opt("SignalDeactivationCount", U)}},
        {"RTP stream state", Inside(devices, "RtpStreamState"), {Opt("ClientSide", I), Opt("ServerSide", I)}},
        {"panel data", panels, panel},
        {"gain range", Inside(panels, "DeviceMicGainRange"),
         {Always("Max", N), Always("Min", N), Always("StepForMic", N), Always("StepForSpeaker", N)}},
        {"screensaver", Inside(panels, "ScreensaverConfig"),
         {Opt("UseScreensaver", B), Opt("ScreensaverOnTimeS", U), Opt("ScreensaverText", S), Opt("ForcedScreensaver", B)}},
        {"page", Inside(panels, "PagesInfo"), {Always("Number", U), Always("Name", S)}},
        {"board", Inside(panels, "BoardInfoExtended"),
         {Always("Serial", S), Always("Type", S, {"None", "AES", "Analog", "Dante", "Dante_Ex", "DECT", "MIC"}),
          Always("Presence", B), Always("FirmwareVersion", S), Always("RFPI", S),
          Always("DectRegMode", S, {"Roaming", "Direct", "Unknown"})}},
        {"commutator row", Inside(panels, "AbonentsRowStates"),
         {Always("SlotType", S, {"Source", "Destination"}), Opt("SelectedPageNumber", U), Opt("Pages", A)}},
        {"SIP transport", Inside(Inside(devices, "SipProxySpecific"), "SipTransportList"),
         {Always("InternalKey", S), Always("InternalId", I), Always("UserName", S), Always("InternalInfo", S),
          Always("Port", I), Always("PortRange", I),
          Always("Type", S, {"UNSPECIFIED", "UDP", "TCP", "TLS", "UDP6", "TCP6", "TLS6"}), Always("BindAddress", S),
          Always("PublicAddress", S)}},
        {"trunk device", Inside(devices, "TrunkSpecific"),
         {Opt("Role", S, {"Master", "Partner", "Unknown"}), Opt("OperationMode", S, {"Conference", "Proxy"})}},
        {"desktop", Inside(devices, "DesktopSpecific"),
         {Opt("LayoutColumns", U), Opt("LayoutRows", U), Opt("AllowChannelWiseSpeakerGain", B),
          Opt("AllowChannelWiseMicGain", B), Opt("AllowOffPartner", B), Opt("FreeChannelInactivityTimeoutSec", U)}},
        {"media server", Inside(devices, "MerivoSpecific"), {Opt("ServiceType", S, kMediaServiceTypes)}},
        {"device state", All(names::kDeviceStates),
         {Always("State", S, kLinkStates), Always("IpAddr", S), Always("IpAddr2", S), Always("ClientRtpAddr", S),
          Always("ClientRtpAddr2", S), Always("ServerRtpPort", U), Always("ConnectionStateA1", S, kLinkStates),
          Always("ConnectionStateA2", S, kLinkStates), Always("ConnectionStateB1", S, kLinkStates),
          Always("ConnectionStateB2", S, kLinkStates), Opt("MacAddr", S), Opt("MacAddr2", S), Always("DeviceId", S),
          Opt("DeviceConnectionTime", I), Opt("DeviceDisconnectTime", I), Opt("GPI", A), Opt("ErrorMsg", S),
          Always("RtpStreamState", O)}},
        {"abonent", All(names::kAbonents), abonent},
        {"noise gate", Inside(All(names::kAbonents), "NoiseGateParams"),
         {Always("Enabled", B), Always("ThresholdDb", N), Always("DelayMs", N)}},
        {"quality meter", Inside(All(names::kAbonents), "QualityMeterInfo"),
         {Always("Steps", U), Always("WindowSize", U), Always("SampleFreqHz", U), Always("WindowType", S, kWindowTypes),
          Always("AsyncMode", B)}},
        {"diagnostics state", Inside(All(names::kAbonents), "DiagnosticsState"),
         {Opt("DiagnosticsTestMode", S, kTestModes), Opt("SineFreq", U), Opt("SinedBFS", N),
          Opt("InputRtpStreamTest", B), Opt("EnableQualityMeter", B)}},
        {"sine detector settings", Inside(All(names::kAbonents), "SinDetectorConfig"),
         {Opt("Active", B), Opt("ActiveTextLog", B), Opt("GeneratorMode", S, kTestModes), Opt("DeleteDetector", B)}},
        {"abonent SIP part", Inside(All(names::kAbonents), "SipProxySpecific"),
         {Opt("AssistNumbers", A), Opt("AssistAbonentIds", A), Opt("ProxiesList", A), Opt("Status", S, kSipStatus),
          Opt("Domain", S), Opt("Login", S), Opt("UserName", S), Opt("Password", S), Opt("TransportKey", S),
          Opt("CallActionOnBusy", S, {"Join", "Reject"})}},
        {"abonent board", Inside(All(names::kAbonents), "Vx604Specific"),
         {Opt("BoardType", S, {"None", "AES", "Analog", "Dante", "Dante_Ex", "DECT", "MIC"}),
          Opt("Vx604MicBoardSpecific", O)}},
        {"microphone board", Inside(Inside(All(names::kAbonents), "Vx604Specific"), "Vx604MicBoardSpecific"),
         {Always("Name", S, {"Vx604MicBoardSpecific"}), Always("Gain", I),
          Always("GainAdjustingMode", S, {"ImmediateGainUpdate", "ZeroCrossingGainUpdate"}), Always("GpoList", A)}},
        {"DECT unit", Inside(All(names::kAbonents), "DectSpecific"),
         {Opt("DectUnitId", S), Opt("DectUnitType", S, {"VX606", "VX606M", "VX606M2"}), Opt("DeviceId", S),
          Opt("DeviceChannelId", S), Opt("AbonentType", S, {"Unit", "Router"}), Opt("ConnectionState", S, kLinkStates),
          Opt("IsolatedChannelModeEnabled", B), Opt("DectRoamingParam", O)}},
        {"connection", connections, connection},
        {"connection member", members,
         {Always("AbonentId", S), Opt("Type", S, {"Abonent", "Group"}), Opt("IoMode", S, {"Io", "In", "Out"}),
          Opt("InGain", N), Opt("OutGain", N), Opt("Slot", O), Opt("OperationMode", S, kOperationModes),
          Opt("VoxMode", S, {"OffSpeak", "ListenSpeak", "TapSpeak", "OffDialog", "ListenDialog", "TapDialog"}),
          Opt("TapMode", S, kTapModes), Opt("Role", S, kRoles),
          Opt("SpeakControlMode", S, {"Auto", "Click", "Hold", "Unavailable"}),
          Opt("StateControlMode", S, {"Classic", "Cycle"}), Opt("ConnectionState", S, memberStates),
          Opt("SpecialAbilities", A), Opt("SlotName", S), Opt("MissedCallIndicationEnabled", B),
          Opt("IncomingCallIndicationEnabled", B), Opt("ActiveConnectionIndicationEnabled", B),
          Opt("PartnerSignalDependentStateIndication", B)}},
        {"slot assignment", Inside(members, "Slot"),
         {Always("SlotType", S, {"Slot", "Temporary", "Permanent", "Invisible"}), Always("Slots", A)}},
        {"connection subtype", subtypes,
         {Always("Type", S, {"None", "Multiabonent", "MultiabonentReferenced", "Selector", "Proxy"}),
          Opt("ReferenceConnectionId", S), Opt("Abonents", O)}},
        {"proxy partner", Inside(subtypes, "Abonents", true),
         {Always("Info", O), Always("IcomState", O), Always("NetStatus", S, {"NetDisconnected", "NetConnected"}),
          Always("IsIgnoringConnection", B)}},
        {"partner cell", Inside(Inside(subtypes, "Abonents", true), "Info"),
         {Always("Ref", O), Always("Name", S), Always("CellType", S, {"Regular", "Enforced", "PreAssigned"}),
          Always("Caps", S, {"WithControl", "WithoutControl"}), Always("DevType", S, kFormDeviceTypes),
          Opt("SipStatus", S, kSipStatus), Opt("DesktopSystemName", S)}},
        {"connect state", Inside(Inside(subtypes, "Abonents", true), "IcomState"),
         {Always("ConnectState", S, memberStates), Always("OperationMode", S, kOperationModes),
          Always("TapMode", S, kTapModes),
          Always("VoxMode", S, {"OffSpeak", "ListenSpeak", "TapSpeak", "OffDialog", "ListenDialog", "TapDialog"}),
          Always("Role", S, kRoles), Always("SpeakControlMode", S, {"Auto", "Click", "Hold", "Unavailable"}),
          Always("DialogMode", S, {"ListeningDialog", "TappingDialog"}),
          Always("StateControlMode", S, {"Classic", "Cycle"})}},
        {"SIP number", Inside(connections, "SipNumbers"), {Always("Number", S), Always("IsDefault", B)}},
        {"dynamic connection", Inside(connections, "DynamicConnectionSpecificData"),
         {Opt("CreatorId", S), Opt("TimeToRemove", U)}},
        {"group", All(names::kGroups), {Always("Id", S), Always("Name", S), Always("Color", I)}},
        {"layout", layouts,
         {Always("Info", O), Always("Buttons", A), Always("VuAbonentIds", A), Always("BtnFieldColumns", I),
          Always("BtnFieldRows", I), Always("VuFieldColumns", I), Always("VuFieldRows", I), Always("VuFieldTotal", I),
          Always("EnableButtonField", B), Always("EnableControlField", B), Always("CanControlEdit", B),
          Always("ControlFieldMode", S, {"Simple", "Extended"}), Always("ControlFieldName", S)}},
        {"layout info", Inside(layouts, "Info"), {Always("Id", S), Always("Title", S)}},
        {"layout button", Inside(layouts, "Buttons"), {Always("AbonentId", S), Opt("Slot", O)}},
        {"matrix", All(names::kMatrices), {Always("ID", S), Opt("Name", S)}},
        {"custom attribute", All(names::kCustomAttributes),
         {Always("Id", S), Always("EnableFilter", B), Always("EnableForDevices", B), Always("EnableForAbonents", B),
          Always("EnableForGroups", B), Always("Titles", O)}},
        {"user", All(names::kUsers),
         {Always("Id", S), Opt("Name", S), Opt("Role", S, {"Abonent", "Operator", "Coordinator", "Admin"}),
          Opt("Permissions", A), Opt("Blocked", B), Opt("BlockReason", S), Opt("UnblockTime", I),
          Opt("PasswordExpirationTime", I)}},
        {"trunk", trunks, {Always("Config", O), Always("Status", O)}},
        {"trunk data", trunkData,
         {Always("UniqueId", S), Opt("Title", S), Opt("Comment", S), Opt("NumOfChannels", U), Opt("Enabled", B),
          Always("X", O), Always("Y", O), Opt("OperationMode", S, {"Conference", "Proxy"})}},
        {"trunk side", trunkSides,
         {Opt("AServerIpAddr0", S), Opt("AServerIpAddr1", S), Opt("AServerTcpPort", U), Opt("BServerIpAddr0", S),
          Opt("BServerIpAddr1", S), Opt("BServerTcpPort", U), Opt("ServerSecureTCP", B), Opt("TrunkIpAddrA0", S),
          Opt("TrunkIpAddrA1", S), Opt("TrunkIpAddrB0", S), Opt("TrunkIpAddrB1", S)}},
        {"trunk status", trunkStatus,
         {Always("OverallLinkState", S, kLinkStates), Always("LinkStateA1", S, kLinkStates),
          Always("LinkStateA2", S, kLinkStates), Always("LinkStateB1", S, kLinkStates),
          Always("LinkStateB2", S, kLinkStates)}},
        {"mail server", All(names::kMailServers),
         {Always("Id", S), Opt("UserAssignedName", S), Opt("MailServerAddress", S), Opt("Port", U), Opt("Username", S),
          Opt("Password", S), Opt("WithTLS", B), Opt("SslTlsVersion", S)}},
        {"mail configuration", All(names::kMailConfig), {Opt("DefaultSrvId", S), Opt("MailServers", A)}},
        {"state machine", All(names::kStateMachines),
         {Opt("Id", S), Opt("Enabled", B), Opt("UserName", S), Opt("Type", S, {"Full", "ConditionOperated"}),
          Opt("StartActionsEnabled", B), Opt("Comment", S), Opt("StartConditionOn", S), Opt("StartOnVarIds", A),
          Opt("ConditionOn", S), Opt("OnVarIds", A), Opt("ConditionOff", S), Opt("OffVarIds", A), Opt("EventsOnId", A),
          Opt("EventsOffId", A), Opt("ActionsOnId", A), Opt("ActionsOffId", A), Opt("ErrorStr", S),
          Opt("ValidationErrorStr", S), Opt("TriggerCounter", U)}},
        {"event-log service", All(names::kEventLogServices), {Always("Url", S), Always("Login", S), Always("Password", S)}},
        {"sine detector state", All(names::kSinusStates), {Always("AbonentId", S), Always("State", O)}},
        {"sine detector", Inside(All(names::kSinusStates), "State"),
         {Always("StartTimeTotalMs", U), Always("StateChangedTimeTotalMs", U),
          Always("State", S, {"Inactive", "Starting", "Terminating", "Dirty", "Pure", "NotConnected"}),
          Always("DirtySinusCounter", U), Always("LastProblemSamples", U)}},
        {"monitored device", All(names::kMonitoredDevices),
         {Always("DeviceId", S), Always("MonitoredState", S, {"NotMonitored", "Monitored"})}},
        {"media service counters", All(names::kMediaServices),
         {Always("ServiceType", S, kMediaServiceTypes), Always("ActiveDevices", I), Always("TotalProviders", I),
          Always("AssignedProviders", I), Always("PendingRequests", I), Always("TotalRequests", I)}},
        {"server configuration", serverConfigs, serverConfig},
        {"server version", Inside(serverConfigs, "Version"), {Always("BuildVersion", S), Always("BuildDate", S)}},
        {"level indicators", Inside(serverConfigs, "LevelIndicatorsConfig"),
         {Always("IndicatorType", S, {"Default", "Squares"}), Always("MaxLevel", I), Always("MinLevel", I)}},
        {"RTP queue set", Inside(serverConfigs, "TrunkRtpQueueParams"), rtpQueue},
        {"server property", Inside(serverConfigs, "Properties"), {Always("Key", S), Always("Value", S)}},
        {"redundancy state", both(names::kRedundancyStateA, names::kRedundancyStateB),
         {Always("ServerState", S, kServerStates), Always("StorageSyncState", B), Always("ErrorDesc", S),
          Always("PartnerState", S, kServerStates), Always("MainLinkState", S, kRedundancyLinks),
          Always("ReserveLinkState", S, kRedundancyLinks)}},
        {"mixer", All(names::kMixerConfig),
         {Opt("Sine1Freq", U), Opt("Sine2Freq", U), Opt("Sine1dBFS", I), Opt("Sine2dBFS", I),
          Opt("ApplyNominalLevel", B), Opt("ChannelsCycleStatisticsEnabled", B)}},
        {"intercom configuration", All(names::kIntercomConfig),
         {Opt("DefaultAbonentOperationMode", S, kOperationModes), Opt("ShowOnAirInVx6xxThGroup", B),
          Opt("ShowReplicationMasterNameInGroup", B),
          Opt("IncomingConnectionIndication", S, {"FlashingScreen", "FlashingIcon", "Off"}),
          Opt("DynamicConnectionAliveTimeMin", U), Opt("DefaultIgsOperationMode", S, kOperationModes),
          Opt("StatisticsRecordsMaxDaysAlive", U), Opt("AuditRecordsMaxDaysAlive", U),
          Opt("PermissibleMixingTimeExceededAlarm", U), Opt("CriticalMixingTimeExceededAlarm", U)}},
        {"echo canceller", All(names::kEchoCancellerConfig), {Always("EchoCancellerItems", A)}},
        {"echo canceller item", Inside(All(names::kEchoCancellerConfig), "EchoCancellerItems"),
         {Always("Enabled", B), Always("AbonentId", S), Always("AbonentIn", B), Always("RefAbonentId", S),
          Always("RefAbonentIn", B), Always("EchoDelayMs", I)}},
        {"DECT configuration", All(names::kDectConfig), {Opt("RegistrationMode", S, {"Roaming", "Direct", "Unknown"})}},
        {"PFL", All(names::kPfl),
         {Always("AbonentId", S),
          Always("PflType", S, {"Off", "Listen", "Dialog", "AbonentListen", "ServerListen", "ServerDialog", "MixDialog",
                                "Speak", "ServerSpeak", "MixSpeak"})}},
        {"sine detector configuration", All(names::kSinusConfig),
         {Opt("SinusDetectorGenFreq", U), Opt("SinusDetectorThreshold", N), Opt("SinusGendBFS", N)}},
        {"diagnostic tests", All(names::kDiagnosticTestsConfig), testsConfig},
        {"diagnostic test", testEntries,
         {Always("Description", S), Opt("SinGendBFS", N), Opt("ThdNPercentTolerance", N),
          Opt("TruePeakUpperTolerance", N), Opt("TruePeakLowerTolerance", N), Opt("FrequencyResponseUpperTolerance", N),
          Opt("FrequencyResponseLowerTolerance", N), Opt("RefSinGenFreq", U), Opt("SinGenFreqLow", U),
          Opt("SinGenFreqHigh", U)}},
        {"diagnostic tests state", All(names::kDiagnosticTestsState),
         {Opt("OpenedWaveFiles", A), Opt("QualityMeterResults", A)}},
        {"quality meter result", Inside(All(names::kDiagnosticTestsState), "QualityMeterResults"),
         {Always("OrvDeviceId", S), Always("AbonentId", S), Always("Thdn", O), Always("Sn", O), Always("NetWorkError", B)}},
        {"automation capabilities", All(names::kAutomationCapabilities),
         {Always("Variables", A), Always("Events", A), Always("Actions", A)}},
        {"capability", Inside(All(names::kAutomationCapabilities), "Actions"),
         {Always("Id", S), Always("UserName", S), Always("Description", S), Always("Parameters", A)}},
        {"shared configuration", All(names::kSharedConfig),
         {Opt("PasswordPolicy", O), Opt("UserLoginPolicy", O), Opt("PolicyApplicability", O)}},
        {"password policy", Inside(All(names::kSharedConfig), "PasswordPolicy"),
         {Opt("MinLength", U), Opt("MaxLength", U), Opt("RequireCapital", B), Opt("RequireSymbol", B),
          Opt("LatinOnly", B), Opt("PasswordExpirationPeriod", U), Opt("PasswordHistorySize", U),
          Opt("ShowLastLiteral", B), Opt("HideLiterals", B), Opt("EnablePasswordAnalyzer", B),
          Opt("UsePasswordPolicy", B)}},
        {"login policy", Inside(All(names::kSharedConfig), "UserLoginPolicy"),
         {Opt("BlockUserOnMaxRetry", B), Opt("MaxLoginRetries", U), Opt("BlockTimeSec", U),
          Opt("FailedLoginAttemptResetTimeSec", U), Opt("UseLoginPolicy", B)}},
        {"user filters", All(names::kUserFilters), {Opt("AutomationDevicesFilter", A)}},
    };
}

// Compares records and tables in both directions: keys found in a record must be known, and the
// rows of the table must be met by the record. Single keys are checked with expectations, so one
// run can list many mismatches instead of stopping at the first.
TEST(RecordForms, EveryRecordHoldsTheKeysOfItsKindWithTheirTypesAndTexts)
{
    for (const Form& form : Forms())
    {
        // The records are copies without their origin, so the messages give the form and the key
        // but not the place in the configuration.
        const std::vector<json> records = form.records(SmallConfig());
        // Without this, a source that finds nothing, for example after a key was renamed in the
        // generator, would pass unnoticed, because the loops below would have nothing to do.
        EXPECT_FALSE(records.empty()) << form.name << ": no record to check";
        std::set<std::string> known;
        for (const Field& field : form.fields)
            known.insert(field.key);
        for (const json& record : records)
        {
            // Asserted rather than expected: the lookups below make sense only for an object, so a
            // record of another type ends the whole test, including the forms after it. The cut at
            // 200 characters keeps the message short.
            ASSERT_TRUE(record.is_object()) << form.name << ": " << record.dump().substr(0, 200);
            // A misspelt optional key is seen only here, since its absence under the right name is
            // allowed. A misspelt required key is reported twice, here as unknown and below as
            // lacking.
            for (const auto& [key, value] : record.items())
                EXPECT_EQ(known.count(key), 1u) << form.name << " holds the unknown key " << key;
            for (const Field& field : form.fields)
            {
                const auto found = record.find(field.key);
                if (found == record.end())
                {
                    // Only a required key is reported as missing; in both cases there is no value
                    // left to check.
                    EXPECT_FALSE(field.always) << form.name << " lacks " << field.key;
                    continue;
                }
                EXPECT_TRUE(HasKind(*found, field.kind))
                    << form.name << " " << field.key << " is " << found->type_name() << ": " << found->dump();
                // Guards the conversion to a string, which would throw for another type. Such a
                // value has already been reported by the kind check above, so skipping it hides
                // nothing.
                if (!field.texts.empty() && found->is_string())
                {
                    // The comparison is exact: disconnected does not match Disconnected.
                    EXPECT_NE(std::find(field.texts.begin(), field.texts.end(), found->get<std::string>()),
                              field.texts.end())
                        << form.name << " " << field.key << " holds the unknown text " << *found;
                }
            }
        }
    }
}

// Complements the first test, which accepts a record without its optional keys and so would also
// accept a generator that never writes them.
TEST(RecordForms, EveryOptionalKeyAppearsSomewhere)
{
    // The optional keys of the records the client reads most appear at least
    // once in the small configuration, so its readers meet each of them.
    for (const Form& form : Forms())
    {
        // Chosen by name, so a form renamed in Forms must be renamed here too, or it drops out of
        // this test.
        if (form.name != "device" && form.name != "abonent" && form.name != "connection" &&
            form.name != "connection member" && form.name != "panel data")
            continue;
        const std::vector<json> records = form.records(SmallConfig());
        // Required rows go through the same check; for them it adds nothing as long as the first
        // test passes.
        for (const Field& field : form.fields)
        {
            // The generic board section belongs to the VX-606 family, DECT
            // base units that a server never lists as devices.
            if ((form.name == "device" || form.name == "abonent") && field.key == "Vx6xxSpecific")
            {
                // For this key the expectation is turned round: it has a row in the table, but no
                // record may hold it. If the generator begins to write it, this fails and points
                // to the exception made here.
                EXPECT_TRUE(std::none_of(records.begin(), records.end(),
                                         [&](const json& record) { return record.contains(field.key); }))
                    << form.name;
                // The check below would demand the key, so it must not be reached.
                continue;
            }
            // Looks across the records together: among ten abonents it is enough that one has the
            // key.
            const bool seen = std::any_of(records.begin(), records.end(),
                                          [&](const json& record) { return record.contains(field.key); });
            EXPECT_TRUE(seen) << form.name << " never holds " << field.key;
        }
    }
}

// Where the client's writer adds nothing to an empty record, the member
// would be written without content: no generated record is empty there.
TEST(RecordForms, NoMemberIsLeftWithoutContent)
{
    // Works on the stored records and mostly names their id in its messages, so a failure can be
    // traced to one record. Only the members picked below are held to the rule; an empty GPO or
    // CustomAttributeValues is not questioned.
    const Configuration& config = SmallConfig();
    // A missing member passes: the rule is that a member is either absent or has content. The JSON
    // library calls null, an empty object and an empty array empty, while numbers and texts never
    // are.
    const auto expectFilled = [](const json& record, const char* key, const std::string& where) {
        if (!record.contains(key))
            return;
        EXPECT_FALSE(record.at(key).empty()) << where << " " << key;
    };
    for (const json& device : Records(config, names::kDevices))
    {
        const std::string id = device.at("Id");
        for (const auto& [key, value] : device.items())
        {
            // Only keys that end in Specific are held to the rule, and two of them are let off on
            // a device. So a GPO array with no entries passes, VirtualSpecific with no keys
            // passes, and Vx604Specific with no keys fails.
            const bool filled = !key.ends_with("Specific") || key == "DectSpecific" || key == "VirtualSpecific" ||
                                !value.empty();
            EXPECT_TRUE(filled) << id << " " << key;
        }
        for (const char* key : {"StretchBufferParams", "RtpQueueParams", "VoxThresholds"})
            expectFilled(device, key, id);
        // The queue parameters hold a stretch buffer of their own, one level down. The key is
        // looked for first because at throws on a missing one.
        if (device.contains("RtpQueueParams"))
            expectFilled(device.at("RtpQueueParams"), "StretchBufferParams", id);
    }
    // Stricter than for devices: DectSpecific and AbonentVirtualSpecific must have content when an
    // abonent holds them.
    for (const json& abonent : Records(config, names::kAbonents))
        for (const char* key : {"SipProxySpecific", "DectSpecific", "AbonentVirtualSpecific", "AbonentTrunkSpecific",
                                "DiagnosticsState", "SinDetectorConfig", "VoxThresholds", "Vx604Specific",
                                "Vx607Specific"})
            expectFilled(abonent, key, abonent.at("Id"));
    // SubtypeData needs no line here: its Type is required, so the first test already fails for an
    // empty one.
    for (const json& connection : Records(config, names::kConnections))
        expectFilled(connection, "DynamicConnectionSpecificData", connection.at("Id"));
    // The first test requires Titles only as an object, so an attribute without a single title
    // would pass there.
    for (const json& attribute : Records(config, names::kCustomAttributes))
        expectFilled(attribute, "Titles", attribute.at("Id"));
    // Both sides are required, yet every key inside a side is optional, so the first test would
    // let an empty side through.
    for (const json& trunk : Records(config, names::kTrunks))
        for (const char* side : {"X", "Y"})
            expectFilled(trunk.at("Config"), side, trunk.at("Config").at("UniqueId"));
    // The tables of these documents hold optional keys alone, so an empty object would satisfy the
    // first test.
    for (std::string_view document : {names::kMixerConfig, names::kIntercomConfig, names::kUserFilters, names::kSinusConfig})
        EXPECT_FALSE(Records(config, document).empty()) << document;
}

// The user table has no row for these keys, so the first test would report them as unknown; this
// test states the rule by itself, names the account and still holds if such a row is ever added.
// It concerns user accounts alone: mail servers, event-log services and the SIP part of an abonent
// have a Password row in their tables.
TEST(RecordForms, AccountsCarryNoPasswords)
{
    for (const json& user : Records(SmallConfig(), names::kUsers))
    {
        EXPECT_FALSE(user.contains("Password")) << user.at("Id");
        EXPECT_FALSE(user.contains("PasswordHistory")) << user.at("Id");
    }
}
} // namespace
} // namespace testserver::gen::testing
