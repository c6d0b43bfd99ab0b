// Fuzzes the reading of a settings storage file: arbitrary bytes are taken as
// the file's content and turned into a value the way the storage filer does
// when it loads a folder (parse, look up the "type", let the payload read
// "value"). A file the reader cannot use must come back as "no value", never
// as an exception, a crash or a sanitizer report. A value that was read must
// write a record that reads back to the same record: the filer rewrites what
// it loaded, and a second load must not change the setting.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonUInt16Array.h"
#include "json/JsonValue.h"
#include "storage/StorageValue.h"
#include "storage/StorageValueRegistry.h"

namespace
{
// Three payload shapes the application's settings take: an object of typed
// members read with the throwing accessors, a bare text, and an object with
// a number list.
struct Window
{
    std::wstring title;
    int32_t width = 0;
    bool maximised = false;
};

void WriteJson(const Window& payload, JSON::Value& json)
{
    json.MakeObject();
    json.Item(L"title").SetString(payload.title);
    json.Item(L"width").SetInt32(payload.width);
    json.Item(L"maximised").SetBool(payload.maximised);
}

bool ReadJson(const JSON::Value& json, Window& payload)
{
    payload.title = json.GetItem(L"title").GetString();
    payload.width = json.GetItem(L"width").GetInt32();
    payload.maximised = json.GetItem(L"maximised").GetBool();
    return true;
}

struct Address
{
    std::wstring text;
};

void WriteJson(const Address& payload, JSON::Value& json)
{
    json.SetString(payload.text);
}

bool ReadJson(const JSON::Value& json, Address& payload)
{
    if (json.GetType() != JSON::Value::kString)
        return false;
    payload.text = json.GetString();
    return true;
}

struct Ports
{
    std::vector<uint16_t> ports;
};

void WriteJson(const Ports& payload, JSON::Value& json)
{
    json.MakeObject();
    JSON::Value& list = json.Item(L"ports");
    list.MakeArray();
    for (size_t i = 0; i < payload.ports.size(); ++i)
        list.Element(i).SetUInt16(payload.ports[i]);
}

bool ReadJson(const JSON::Value& json, Ports& payload)
{
    return JSON::ReadUInt16ArrayMember(json, L"ports", payload.ports);
}

const wchar_t* const WindowTypeId = L"FuzzWindow";
const wchar_t* const AddressTypeId = L"FuzzAddress";
const wchar_t* const PortsTypeId = L"FuzzPorts";

using WindowValue = Storage::Value<Window, &WindowTypeId>;
using AddressValue = Storage::Value<Address, &AddressTypeId>;
using PortsValue = Storage::Value<Ports, &PortsTypeId>;

const Storage::ValueTypeRegistration<WindowValue> s_window;
const Storage::ValueTypeRegistration<AddressValue> s_address;
const Storage::ValueTypeRegistration<PortsValue> s_ports;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::wstring key;
    const std::unique_ptr<Storage::ValueBase> value = Storage::ValueFromJsonText(text, &key);
    if (!value)
        return 0;

    // What the filer would write back must load again and write the same.
    const std::string written = value->ToRecordText(key);
    if (written.empty())
        std::abort();
    std::wstring keyAgain;
    const std::unique_ptr<Storage::ValueBase> again = Storage::ValueFromJsonText(written, &keyAgain);
    if (!again || keyAgain != key || again->ToRecordText(keyAgain) != written)
        std::abort();
    return 0;
}
