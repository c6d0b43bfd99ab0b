// Fuzzes the reading of the server's notification list: arbitrary bytes are
// taken as the UTF-8 body of a "/api/notify" answer, parsed, and read into
// notifications. A body that is not JSON is refused by the parser; a list the
// readers cannot use may only raise JSON::Exception, which the REST client
// reports as a bad answer. Anything else (a crash, another exception, a
// sanitizer report) is a fault.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "rest_api/NotifyFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JSON::Value answer;
    if (!JSON::ParseUtf8Text(std::string_view(reinterpret_cast<const char*>(data), size), answer))
        return 0;
    try
    {
        const RestApi::NotifyList list = RestApi::ReadNotifications(answer);
        for (const auto& notify : list)
        {
            // Writing back what was read must work for every kind read.
            JSON::Value written;
            notify->ToJson(written);
        }
    }
    catch (const JSON::Exception&)
    {
    }
    return 0;
}
