#pragma once
// The messages that find and control the Vantlink audio interfaces over the
// acknowledged JSON-over-UDP link, one message per datagram.
//
// Every message class derives directly from JsonMsg and from nothing else, so
// a message of one class is never taken for another; the pairs that share a
// layout ("set_state"/"state", "set_fm_freq"/"fm_freq",
// "set_bypass"/"bypass") share only the helpers in the source file.
//
// Readers take what the units send as it comes: optional keys fall back to
// their defaults, lists stop at the first element of the wrong type. A few
// malformed members (a "dev_info" key missing or mistyped, a frequency out of
// the unsigned 32-bit range, an address list "inputs" that is not an array)
// make the JSON accessors raise JSON::Exception inside Deserialize;
// JsonMsg::CreateFromJson contains it and drops the datagram.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/SockAddr.h"
#include "core/UnpackedValue.h"
#include "jsonmsg/JsonMsg.h"

namespace Network
{
// The input a unit records from.
enum class DeviceInputSelect : std::int32_t
{
    None = 0,   // not given
    Aes = 1,    // the digital AES input, "aes"
    Analog = 2, // the analog input, "analog"
};

// The analog reference level of an input.
enum class DeviceInputGain : std::int32_t
{
    None = 0,       // not given
    Minus10dBu = 1, // "-10dBu"
    Plus4dBu = 2,   // "+4dBu"
};

// The text of a code; the empty text for None and for a code outside the
// table (such a code is not written).
const std::wstring& DeviceInputSelectToString(DeviceInputSelect select);
const std::wstring& DeviceInputGainToString(DeviceInputGain gain);
// The code of a text (exact, case-sensitive); None for any other text.
DeviceInputSelect DeviceInputSelectFromString(const std::wstring& text);
DeviceInputGain DeviceInputGainFromString(const std::wstring& text);

// The state of one unit input, as "set_state" asks for it and "state"
// reports it; every field may be "not given".
struct DeviceInputState
{
    DeviceInputSelect select = DeviceInputSelect::None;
    DeviceInputGain gain = DeviceInputGain::None;
    std::uint32_t freq = 0; // sample frequency in Hz; 0 not given

    bool operator==(const DeviceInputState& other) const = default;
};

// Where a unit is to send one of its inputs. Not given: the input is left as
// it is; given with an unset address: the input is switched off.
struct DeviceInputRoute
{
    bool given = false;
    SockAddr address;

    bool operator==(const DeviceInputRoute& other) const = default;
};

// ------------------------------------------------------------ requests
// The requests carry only the keys every message has.

// Asks every unit on a network for its "dev_info" (sent as a broadcast).
class JsonMsgDevFind : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"dev_find";
    JsonMsgDevFind();
};

class JsonMsgGetDevInfo : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"get_dev_info";
    JsonMsgGetDevInfo();
};

class JsonMsgGetState : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"get_state";
    JsonMsgGetState();
};

class JsonMsgGetInputs : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"get_inputs";
    JsonMsgGetInputs();
};

class JsonMsgGetFmFreq : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"get_fm_freq";
    JsonMsgGetFmFreq();
};

class JsonMsgGetFmQuality : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"get_fm_quality";
    JsonMsgGetFmQuality();
};

class JsonMsgGetRdsData : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"get_rds_data";
    JsonMsgGetRdsData();
};

// Sent by a unit that wants the host's clock; answered with "cur_time".
class JsonMsgGetTime : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"get_time";
    JsonMsgGetTime();
};

class JsonMsgGetBypass : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"get_bypass";
    JsonMsgGetBypass();
};

// ------------------------------------------------------ device information

// The unit's description. Every key is required on reading.
class JsonMsgDevInfo : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"dev_info";
    JsonMsgDevInfo();

    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    const std::wstring& GetUnitId() const { return m_unitId; }
    void SetUnitId(std::wstring id) { m_unitId = std::move(id); }
    // The model name.
    const std::wstring& GetUnitType() const { return m_unitType; }
    void SetUnitType(std::wstring type) { m_unitType = std::move(type); }
    std::uint32_t GetHardware() const { return m_hardware; }
    void SetHardware(std::uint32_t value) { m_hardware = value; }
    std::uint32_t GetFirmware() const { return m_firmware; }
    void SetFirmware(std::uint32_t value) { m_firmware = value; }
    std::uint32_t GetSoftware() const { return m_software; }
    void SetSoftware(std::uint32_t value) { m_software = value; }
    std::uint32_t GetAudioProtocol() const { return m_audioProtocol; }
    void SetAudioProtocol(std::uint32_t value) { m_audioProtocol = value; }
    std::uint32_t GetControlProtocol() const { return m_controlProtocol; }
    void SetControlProtocol(std::uint32_t value) { m_controlProtocol = value; }
    std::uint32_t GetRtpPort() const { return m_rtpPort; }
    void SetRtpPort(std::uint32_t value) { m_rtpPort = value; }
    // Number of record channels.
    std::uint32_t GetInputs() const { return m_inputs; }
    void SetInputs(std::uint32_t value) { m_inputs = value; }
    // Number of playback channels.
    std::uint32_t GetOutputs() const { return m_outputs; }
    void SetOutputs(std::uint32_t value) { m_outputs = value; }

private:
    std::wstring m_unitId;
    std::wstring m_unitType;
    std::uint32_t m_hardware = 1;
    std::uint32_t m_firmware = 1;
    std::uint32_t m_software = 1;
    std::uint32_t m_audioProtocol = 1;
    std::uint32_t m_controlProtocol = 1;
    std::uint32_t m_rtpPort = 0;
    std::uint32_t m_inputs = 0;
    std::uint32_t m_outputs = 0;
};

// ----------------------------------------------------------------- state
// "device_freq" is written only when not 0, "inputs" only when the list is
// not empty; in an input, only the fields that are given.

// A message name as a type: one message structure per name, each deriving
// directly from JsonMsg, even where two names carry the same fields.
template <const wchar_t* const* Name> struct JsonMsgName
{
    static constexpr const wchar_t* kMsgName = *Name;
};

inline constexpr const wchar_t* kSetStateMsgName = L"set_state";
inline constexpr const wchar_t* kStateMsgName = L"state";

template <class Name> class JsonMsgDeviceState : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = Name::kMsgName;
    JsonMsgDeviceState() : JsonMsg(kMsgName) {}

    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    // The unit's sample frequency in Hz; 0 not given.
    std::uint32_t GetDeviceFreq() const { return m_deviceFreq; }
    void SetDeviceFreq(std::uint32_t freq) { m_deviceFreq = freq; }
    const std::vector<DeviceInputState>& GetInputs() const { return m_inputs; }
    std::vector<DeviceInputState>& GetInputs() { return m_inputs; }
    void SetInputs(std::vector<DeviceInputState> inputs) { m_inputs = std::move(inputs); }

private:
    std::uint32_t m_deviceFreq = 0;
    std::vector<DeviceInputState> m_inputs;
};

using JsonMsgSetState = JsonMsgDeviceState<JsonMsgName<&kSetStateMsgName>>;
using JsonMsgState = JsonMsgDeviceState<JsonMsgName<&kStateMsgName>>;
extern template class JsonMsgDeviceState<JsonMsgName<&kSetStateMsgName>>;
extern template class JsonMsgDeviceState<JsonMsgName<&kStateMsgName>>;

// ---------------------------------------------------------------- inputs

// Tells the unit where to send each input: the empty text leaves an input
// alone, "off" stops it, an address text ("a.b.c.d:port") routes it there.
class JsonMsgSetInputs : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"set_inputs";
    JsonMsgSetInputs();

    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    const std::vector<DeviceInputRoute>& GetInputs() const { return m_inputs; }
    std::vector<DeviceInputRoute>& GetInputs() { return m_inputs; }
    void SetInputs(std::vector<DeviceInputRoute> inputs) { m_inputs = std::move(inputs); }

private:
    std::vector<DeviceInputRoute> m_inputs;
};

// Where the unit sends each input; an unset address (the empty text) for an
// input that goes nowhere.
class JsonMsgInputs : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"inputs";
    JsonMsgInputs();

    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    const std::vector<SockAddr>& GetInputs() const { return m_inputs; }
    std::vector<SockAddr>& GetInputs() { return m_inputs; }
    void SetInputs(std::vector<SockAddr> inputs) { m_inputs = std::move(inputs); }

private:
    std::vector<SockAddr> m_inputs;
};

// ------------------------------------------------------------- FM tuners
// Per-tuner lists, element i for tuner i. Always written (an empty list as
// an empty array); read up to the first element of the wrong type.

inline constexpr const wchar_t* kSetFmFreqMsgName = L"set_fm_freq";
inline constexpr const wchar_t* kFmFreqMsgName = L"fm_freq";

// FM tuning frequencies in kHz (100500 is 100.5 MHz).
template <class Name> class JsonMsgFmFrequencies : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = Name::kMsgName;
    JsonMsgFmFrequencies() : JsonMsg(kMsgName) {}

    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    const std::vector<std::int32_t>& GetFreq() const { return m_freq; }
    std::vector<std::int32_t>& GetFreq() { return m_freq; }
    void SetFreq(std::vector<std::int32_t> freq) { m_freq = std::move(freq); }

private:
    std::vector<std::int32_t> m_freq;
};

using JsonMsgSetFmFreq = JsonMsgFmFrequencies<JsonMsgName<&kSetFmFreqMsgName>>;
using JsonMsgFmFreq = JsonMsgFmFrequencies<JsonMsgName<&kFmFreqMsgName>>;
extern template class JsonMsgFmFrequencies<JsonMsgName<&kSetFmFreqMsgName>>;
extern template class JsonMsgFmFrequencies<JsonMsgName<&kFmFreqMsgName>>;

// The unit's own reception figures, carried without interpretation.
class JsonMsgFmQuality : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"fm_quality";
    JsonMsgFmQuality();

    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    const std::vector<std::int32_t>& GetRssi() const { return m_rssi; }
    std::vector<std::int32_t>& GetRssi() { return m_rssi; }
    const std::vector<std::int32_t>& GetSnr() const { return m_snr; }
    std::vector<std::int32_t>& GetSnr() { return m_snr; }
    const std::vector<std::int32_t>& GetMultipath() const { return m_multipath; }
    std::vector<std::int32_t>& GetMultipath() { return m_multipath; }
    const std::vector<std::int32_t>& GetPilot() const { return m_pilot; }
    std::vector<std::int32_t>& GetPilot() { return m_pilot; }
    const std::vector<std::int32_t>& GetValid() const { return m_valid; }
    std::vector<std::int32_t>& GetValid() { return m_valid; }

private:
    std::vector<std::int32_t> m_rssi;
    std::vector<std::int32_t> m_snr;
    std::vector<std::int32_t> m_multipath;
    std::vector<std::int32_t> m_pilot;
    std::vector<std::int32_t> m_valid;
};

// The RDS texts of the tuners, passed on as received.
class JsonMsgRdsData : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"rds_data";
    JsonMsgRdsData();

    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    const std::vector<std::wstring>& GetPsrv() const { return m_psrv; }
    std::vector<std::wstring>& GetPsrv() { return m_psrv; }
    const std::vector<std::wstring>& GetText() const { return m_text; }
    std::vector<std::wstring>& GetText() { return m_text; }
    const std::vector<std::wstring>& GetTime() const { return m_time; }
    std::vector<std::wstring>& GetTime() { return m_time; }

private:
    std::vector<std::wstring> m_psrv;
    std::vector<std::wstring> m_text;
    std::vector<std::wstring> m_time;
};

// ------------------------------------------------------------------ time

// The host's clock for a unit: local time ("td") and UTC ("utc"), each as
// "YYYY/MM/DD hh:mm:ss.mmm". A new message holds the current times.
class JsonMsgCurTime : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"cur_time";
    JsonMsgCurTime();

    ErrInfo Serialize(JSON::Value& value) const override;
    // Both keys are required, each a text of exactly 23 characters; a text of
    // that length that does not parse leaves its time as it was.
    ErrInfo Deserialize(const JSON::Value& value) override;

    const UnpackedValue& GetLocalTime() const { return m_localTime; }
    void SetLocalTime(const UnpackedValue& time) { m_localTime = time; }
    const UnpackedValue& GetUtcTime() const { return m_utcTime; }
    void SetUtcTime(const UnpackedValue& time) { m_utcTime = time; }

private:
    UnpackedValue m_localTime;
    UnpackedValue m_utcTime;
};

// ---------------------------------------------------------------- bypass
// "bypass" is "on" or "off"; anything but exactly "on" reads as off.

inline constexpr const wchar_t* kSetBypassMsgName = L"set_bypass";
inline constexpr const wchar_t* kBypassMsgName = L"bypass";

template <class Name> class JsonMsgBypassState : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = Name::kMsgName;
    JsonMsgBypassState() : JsonMsg(kMsgName) {}

    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    [[nodiscard]] bool GetBypass() const { return m_bypass; }
    void SetBypass(bool bypass) { m_bypass = bypass; }

private:
    bool m_bypass = false;
};

using JsonMsgSetBypass = JsonMsgBypassState<JsonMsgName<&kSetBypassMsgName>>;
using JsonMsgBypass = JsonMsgBypassState<JsonMsgName<&kBypassMsgName>>;
extern template class JsonMsgBypassState<JsonMsgName<&kSetBypassMsgName>>;
extern template class JsonMsgBypassState<JsonMsgName<&kBypassMsgName>>;
} // namespace Network
