// The messages of the Vantlink audio interfaces. Error values made here name
// this file as their source.

#include "jsonmsg/AsioDriverJsonMsgs.h"

#include <functional>

#include "core/EnumStringMap.h"
#include "json/JsonMembers.h"

namespace Network
{
namespace
{
// Function-local tables: messages may be read while other units are still
// being initialised.
const EnumStringMap<DeviceInputSelect>& SelectNames()
{
    static const EnumStringMap<DeviceInputSelect> names{
        {DeviceInputSelect::Aes, L"aes"},
        {DeviceInputSelect::Analog, L"analog"},
    };
    return names;
}

const EnumStringMap<DeviceInputGain>& GainNames()
{
    static const EnumStringMap<DeviceInputGain> names{
        {DeviceInputGain::Minus10dBu, L"-10dBu"},
        {DeviceInputGain::Plus4dBu, L"+4dBu"},
    };
    return names;
}

constexpr const wchar_t* kInputsKey = L"inputs";
// The address text of a route that switches its input off.
constexpr const wchar_t* kRouteOff = L"off";

// ---- state ("set_state" and "state")

void WriteState(JSON::Value& value, std::uint32_t deviceFreq, const std::vector<DeviceInputState>& inputs)
{
    if (deviceFreq != 0)
        value.Item(L"device_freq").SetUInt32(deviceFreq);
    if (inputs.empty())
        return;
    JSON::SetArray<DeviceInputState>(value, kInputsKey, inputs,
                                     [](JSON::Value& element, const DeviceInputState& input)
                                     {
                                         // A record with nothing given still needs its place in the list.
                                         element.MakeObject();
                                         const std::wstring& select = DeviceInputSelectToString(input.select);
                                         if (!select.empty())
                                             element.Item(L"select").SetString(select);
                                         const std::wstring& gain = DeviceInputGainToString(input.gain);
                                         if (!gain.empty())
                                             element.Item(L"gain").SetString(gain);
                                         if (input.freq != 0)
                                             element.Item(L"freq").SetUInt32(input.freq);
                                     });
}

// An integer out of the unsigned 32-bit range raises JSON::Exception; every
// other kind of value is passed over.
void ReadState(const JSON::Value& value, std::uint32_t& deviceFreq, std::vector<DeviceInputState>& inputs)
{
    const JSON::Value* freq = value.FindItem(L"device_freq");
    if (freq != nullptr && freq->GetType() == JSON::Value::kInteger)
        deviceFreq = freq->GetUInt32();

    const JSON::Value* list = value.FindItem(kInputsKey);
    if (list == nullptr || list->GetType() != JSON::Value::kArray)
        return;
    const std::size_t count = list->GetArraySize();
    inputs.assign(count, DeviceInputState{});
    for (std::size_t i = 0; i < count; ++i)
    {
        const JSON::Value& element = list->GetElement(i);
        if (element.GetType() != JSON::Value::kObject)
            continue;
        DeviceInputState& input = inputs[i];
        const JSON::Value* select = element.FindItem(L"select");
        if (select != nullptr && select->GetType() == JSON::Value::kString)
            input.select = DeviceInputSelectFromString(select->GetString());
        const JSON::Value* gain = element.FindItem(L"gain");
        if (gain != nullptr && gain->GetType() == JSON::Value::kString)
            input.gain = DeviceInputGainFromString(gain->GetString());
        const JSON::Value* inputFreq = element.FindItem(L"freq");
        if (inputFreq != nullptr && inputFreq->GetType() == JSON::Value::kInteger)
            input.freq = inputFreq->GetUInt32();
    }
}

// ---- address lists ("inputs" and "set_inputs")

// The text of a set address; an unset one gives the empty text.
std::wstring AddressText(const SockAddr& address)
{
    return address.IsSet() ? address.ToString() : std::wstring();
}

// "host:port"; anything that does not parse or resolve stays unset.
SockAddr ParseAddress(const std::wstring& text)
{
    SockAddr address;
    (void)address.SetHostPort(text);
    return address;
}

// Calls `read` for every element of the "inputs" member when it is present.
// A member that is not an array raises JSON::Exception. Returns whether the
// member was present.
bool ForEachInput(const JSON::Value& value, const std::function<void(const JSON::Value&)>& read)
{
    const JSON::Value* list = value.FindItem(kInputsKey);
    if (list == nullptr)
        return false;
    const std::size_t count = list->GetArraySize();
    for (std::size_t i = 0; i < count; ++i)
        read(list->GetElement(i));
    return true;
}

// ---- lists of numbers and texts

void WriteIntList(JSON::Value& value, const wchar_t* key, const std::vector<std::int32_t>& list)
{
    JSON::SetArray<std::int32_t>(value, key, list,
                                 [](JSON::Value& element, const std::int32_t& item) { element.SetInt32(item); });
}

// Empties the list, then takes the elements up to the first one that is not
// an integer of the signed 32-bit range. Never raises.
void ReadIntList(const JSON::Value& value, const wchar_t* key, std::vector<std::int32_t>& list)
{
    (void)JSON::Value::ReadArrayMember<std::vector<std::int32_t>>(
        value, key, list, [](const JSON::Value& element) { return element.GetInt32(); });
}

void WriteTextList(JSON::Value& value, const wchar_t* key, const std::vector<std::wstring>& list)
{
    JSON::SetArray<std::wstring>(value, key, list,
                                 [](JSON::Value& element, const std::wstring& item) { element.SetString(item); });
}

// Empties the list, then takes the elements up to the first that is not a
// string. Never raises.
void ReadTextList(const JSON::Value& value, const wchar_t* key, std::vector<std::wstring>& list)
{
    (void)JSON::ReadWStringArrayMember(value, key, list);
}

// ---- bypass ("set_bypass" and "bypass")

void WriteBypass(JSON::Value& value, bool bypass)
{
    value.Item(L"bypass").SetString(bypass ? L"on" : L"off");
}

bool ReadBypass(const JSON::Value& value)
{
    return JSON::GetWStringOr(value, L"bypass", L"") == L"on";
}

// ---- time

constexpr std::size_t kDateTimeLength = 23;

std::wstring DateTimeText(const UnpackedValue& time)
{
    wchar_t buffer[kDateTimeLength + 1] = {};
    time.FormatDateTime(buffer, L'/', L':', L' ');
    return std::wstring(buffer);
}

// False when the member is missing, not a string or not 23 characters long.
// A text of the right length that does not parse leaves `time` unchanged.
bool ReadDateTime(const JSON::Value& value, const wchar_t* key, UnpackedValue& time)
{
    const JSON::Value* member = value.FindItem(key);
    if (member == nullptr || member->GetType() != JSON::Value::kString)
        return false;
    const std::wstring& text = member->GetString();
    if (text.size() != kDateTimeLength)
        return false;
    (void)time.ParseDateTime(text, L'/', L':');
    return true;
}
} // namespace

const std::wstring& DeviceInputSelectToString(DeviceInputSelect select)
{
    return SelectNames().ToStr(select);
}

const std::wstring& DeviceInputGainToString(DeviceInputGain gain)
{
    return GainNames().ToStr(gain);
}

DeviceInputSelect DeviceInputSelectFromString(const std::wstring& text)
{
    return SelectNames().FindEnum(text).value_or(DeviceInputSelect::None);
}

DeviceInputGain DeviceInputGainFromString(const std::wstring& text)
{
    return GainNames().FindEnum(text).value_or(DeviceInputGain::None);
}

// ------------------------------------------------------------ requests

JsonMsgDevFind::JsonMsgDevFind() : JsonMsg(kMsgName) {}
JsonMsgGetDevInfo::JsonMsgGetDevInfo() : JsonMsg(kMsgName) {}
JsonMsgGetState::JsonMsgGetState() : JsonMsg(kMsgName) {}
JsonMsgGetInputs::JsonMsgGetInputs() : JsonMsg(kMsgName) {}
JsonMsgGetFmFreq::JsonMsgGetFmFreq() : JsonMsg(kMsgName) {}
JsonMsgGetFmQuality::JsonMsgGetFmQuality() : JsonMsg(kMsgName) {}
JsonMsgGetRdsData::JsonMsgGetRdsData() : JsonMsg(kMsgName) {}
JsonMsgGetTime::JsonMsgGetTime() : JsonMsg(kMsgName) {}
JsonMsgGetBypass::JsonMsgGetBypass() : JsonMsg(kMsgName) {}

// ------------------------------------------------------ device information

JsonMsgDevInfo::JsonMsgDevInfo() : JsonMsg(kMsgName) {}

ErrInfo JsonMsgDevInfo::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"unit_id").SetString(m_unitId);
    value.Item(L"unit_type").SetString(m_unitType);
    value.Item(L"hardware").SetUInt32(m_hardware);
    value.Item(L"firmware").SetUInt32(m_firmware);
    value.Item(L"software").SetUInt32(m_software);
    value.Item(L"audio_protocol").SetUInt32(m_audioProtocol);
    value.Item(L"control_protocol").SetUInt32(m_controlProtocol);
    value.Item(L"rtp_port").SetUInt32(m_rtpPort);
    value.Item(L"inputs").SetUInt32(m_inputs);
    value.Item(L"outputs").SetUInt32(m_outputs);
    return err;
}

ErrInfo JsonMsgDevInfo::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    m_unitId = value.GetItem(L"unit_id").GetString();
    m_unitType = value.GetItem(L"unit_type").GetString();
    m_hardware = value.GetItem(L"hardware").GetUInt32();
    m_firmware = value.GetItem(L"firmware").GetUInt32();
    m_software = value.GetItem(L"software").GetUInt32();
    m_audioProtocol = value.GetItem(L"audio_protocol").GetUInt32();
    m_controlProtocol = value.GetItem(L"control_protocol").GetUInt32();
    m_rtpPort = value.GetItem(L"rtp_port").GetUInt32();
    m_inputs = value.GetItem(L"inputs").GetUInt32();
    m_outputs = value.GetItem(L"outputs").GetUInt32();
    return err;
}

// ----------------------------------------------------------------- state

template <class Name> ErrInfo JsonMsgDeviceState<Name>::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteState(value, m_deviceFreq, m_inputs);
    return err;
}

template <class Name> ErrInfo JsonMsgDeviceState<Name>::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadState(value, m_deviceFreq, m_inputs);
    return err;
}

template class JsonMsgDeviceState<JsonMsgName<&kSetStateMsgName>>;
template class JsonMsgDeviceState<JsonMsgName<&kStateMsgName>>;

// ---------------------------------------------------------------- inputs

JsonMsgSetInputs::JsonMsgSetInputs() : JsonMsg(kMsgName) {}

ErrInfo JsonMsgSetInputs::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    if (!m_inputs.empty())
    {
        JSON::SetArray<DeviceInputRoute>(value, kInputsKey, m_inputs,
                                         [](JSON::Value& element, const DeviceInputRoute& route)
                                         {
                                             if (!route.given)
                                                 element.SetString(L"");
                                             else if (route.address.IsSet())
                                                 element.SetString(route.address.ToString());
                                             else
                                                 element.SetString(kRouteOff);
                                         });
    }
    return err;
}

ErrInfo JsonMsgSetInputs::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    std::vector<DeviceInputRoute> routes;
    const bool present = ForEachInput(value,
                                      [&routes](const JSON::Value& element)
                                      {
                                          DeviceInputRoute route;
                                          if (element.GetType() == JSON::Value::kString)
                                          {
                                              const std::wstring& text = element.GetString();
                                              if (text == kRouteOff)
                                                  route.given = true;
                                              else if (!text.empty())
                                              {
                                                  route.given = true;
                                                  route.address = ParseAddress(text);
                                              }
                                          }
                                          routes.push_back(route);
                                      });
    if (present)
        m_inputs = std::move(routes);
    return err;
}

JsonMsgInputs::JsonMsgInputs() : JsonMsg(kMsgName) {}

ErrInfo JsonMsgInputs::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    if (!m_inputs.empty())
    {
        JSON::SetArray<SockAddr>(value, kInputsKey, m_inputs,
                                 [](JSON::Value& element, const SockAddr& address)
                                 { element.SetString(AddressText(address)); });
    }
    return err;
}

ErrInfo JsonMsgInputs::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    std::vector<SockAddr> addresses;
    const bool present = ForEachInput(value,
                                      [&addresses](const JSON::Value& element)
                                      {
                                          if (element.GetType() == JSON::Value::kString)
                                              addresses.push_back(ParseAddress(element.GetString()));
                                          else
                                              addresses.emplace_back();
                                      });
    if (present)
        m_inputs = std::move(addresses);
    return err;
}

// ------------------------------------------------------------- FM tuners

template <class Name> ErrInfo JsonMsgFmFrequencies<Name>::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteIntList(value, L"freq", m_freq);
    return err;
}

template <class Name> ErrInfo JsonMsgFmFrequencies<Name>::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadIntList(value, L"freq", m_freq);
    return err;
}

template class JsonMsgFmFrequencies<JsonMsgName<&kSetFmFreqMsgName>>;
template class JsonMsgFmFrequencies<JsonMsgName<&kFmFreqMsgName>>;

JsonMsgFmQuality::JsonMsgFmQuality() : JsonMsg(kMsgName) {}

ErrInfo JsonMsgFmQuality::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteIntList(value, L"rssi", m_rssi);
    WriteIntList(value, L"snr", m_snr);
    WriteIntList(value, L"multipath", m_multipath);
    WriteIntList(value, L"pilot", m_pilot);
    WriteIntList(value, L"valid", m_valid);
    return err;
}

ErrInfo JsonMsgFmQuality::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadIntList(value, L"rssi", m_rssi);
    ReadIntList(value, L"snr", m_snr);
    ReadIntList(value, L"multipath", m_multipath);
    ReadIntList(value, L"pilot", m_pilot);
    ReadIntList(value, L"valid", m_valid);
    return err;
}

JsonMsgRdsData::JsonMsgRdsData() : JsonMsg(kMsgName) {}

ErrInfo JsonMsgRdsData::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteTextList(value, L"psrv", m_psrv);
    WriteTextList(value, L"text", m_text);
    WriteTextList(value, L"time", m_time);
    return err;
}

ErrInfo JsonMsgRdsData::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadTextList(value, L"psrv", m_psrv);
    ReadTextList(value, L"text", m_text);
    ReadTextList(value, L"time", m_time);
    return err;
}

// ------------------------------------------------------------------ time

JsonMsgCurTime::JsonMsgCurTime() : JsonMsg(kMsgName)
{
    m_localTime.SetLocalNow();
    m_utcTime.SetSystemNow();
}

ErrInfo JsonMsgCurTime::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"td").SetString(DateTimeText(m_localTime));
    value.Item(L"utc").SetString(DateTimeText(m_utcTime));
    return err;
}

ErrInfo JsonMsgCurTime::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    // "td" is taken before "utc" is looked at, whatever "utc" then holds.
    if (!ReadDateTime(value, L"td", m_localTime) || !ReadDateTime(value, L"utc", m_utcTime))
        err.SetError(std::wstring(L"Both time string parameters are mandatory for 'cur_time' message"));
    return err;
}

// ---------------------------------------------------------------- bypass

template <class Name> ErrInfo JsonMsgBypassState<Name>::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteBypass(value, m_bypass);
    return err;
}

template <class Name> ErrInfo JsonMsgBypassState<Name>::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    m_bypass = ReadBypass(value);
    return err;
}

template class JsonMsgBypassState<JsonMsgName<&kSetBypassMsgName>>;
template class JsonMsgBypassState<JsonMsgName<&kBypassMsgName>>;

} // namespace Network
