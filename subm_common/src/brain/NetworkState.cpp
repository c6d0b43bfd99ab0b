#include "brain/NetworkState.h"

#include "storage/StorageValueRegistry.h"
#include "core/StringConvert.h"

namespace Core
{
const wchar_t* const NetworkStateTypeId = L"NetworkState";

namespace
{
Storage::ValueTypeRegistration<NetworkState> s_registration;
} // namespace

void WriteJson(const NetworkStateData& payload, JSON::Value& json)
{
    json.Clear();
    json.MakeArray();
    size_t index = 0;
    for (const auto& entry : payload.interfaces)
        entry.second.ToJson(json.Element(index++));
}

bool ReadJson(const JSON::Value& json, NetworkStateData& payload)
{
    const size_t count = json.GetArraySize();
    for (size_t i = 0; i < count; ++i)
    {
        // Only an object can be an interface record.
        const JSON::Value& element = json.GetElement(i);
        if (element.GetType() != JSON::Value::kObject)
            continue;
        Network::NetInterface record;
        try
        {
            if (!record.FromJson(element))
                continue;
        }
        catch (const JSON::Exception&)
        {
            // An element of the wrong shape is skipped like an unreadable one.
            continue;
        }
        payload.interfaces[Utf8ToWide(record.Name)] = record;
    }
    return true;
}
} // namespace Core
