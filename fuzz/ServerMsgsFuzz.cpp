// Fuzzes the server control protocol's messages: the first byte picks a
// type name from the factory's table, the rest is taken as UTF-8 JSON text.
// The message the factory creates reads the value with its own Deserialize
// (which may refuse it only with JSON::Exception), and whatever it read must
// write and read back again. The same value, named by the picked type, also
// goes through JsonMsg::CreateFromJson, which must contain every refusal.
// Anything else (a crash, another exception, a sanitizer report) is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "json/JsonException.h"
#include "json/JsonMsgFactory.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "jsonmsg/JsonMsg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto names = Network::Orvanel::JsonMsgFactory::TypeNames();
    const wchar_t* name = names[data[0] % names.size()];
    JSON::Value value;
    if (!JSON::ParseUtf8Text(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), value))
        return 0;

    Network::Orvanel::JsonMsgFactory& factory = Network::Orvanel::JsonMsgFactory::Instance();
    if (std::unique_ptr<Network::JsonMsg> msg = factory.Create(name))
    {
        bool read = false;
        try
        {
            read = msg->Deserialize(value).IsOk();
        }
        catch (const JSON::Exception&)
        {
        }
        if (read)
        {
            JSON::Value written;
            if (!msg->Serialize(written).IsOk())
                std::abort();
            std::unique_ptr<Network::JsonMsg> again = factory.Create(name);
            try
            {
                if (!again->Deserialize(written).IsOk())
                    std::abort();
            }
            catch (const JSON::Exception&)
            {
                std::abort(); // what was written must read back
            }
            (void)msg->ToLogString();
        }
    }

    if (value.GetType() == JSON::Value::kObject)
        value.Item(L"msg").SetString(name);
    (void)Network::JsonMsg::CreateFromJson(value, &factory, nullptr);
    return 0;
}
