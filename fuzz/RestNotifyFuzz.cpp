// Fuzzes the reading of the server's notification list: arbitrary bytes are
// taken as the UTF-8 body of a "/api/notify" answer, parsed, and read into
// notifications. A body that is not JSON is refused by the parser; elements
// the readers cannot use are dropped by the list reader, which then asks for
// a reload. Nothing may escape the reader: an exception, a crash or a
// sanitizer report is a fault.
//
// So that every kind meets the fuzzed payloads, a body that is one object is
// also read once as each kind of the factory table, its "Type" replaced.
//
// The body is also read as the session's fetch reads it, element by element
// while it is parsed in pieces (each element built from the storage of the
// ones before): the batch must be the one the whole answer gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rest_api/NotifyFactory.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "json/Utf8PieceParser.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void ReadAndWriteBack(const JSON::Value& answer)
{
    const RestApi::NotifyBatch batch = RestApi::ReadNotifications(answer);
    for (const auto& notify : batch.notifications)
    {
        Check(notify != nullptr);
        // What was read writes back, and what was written reads again as the
        // same kind.
        JSON::Value list;
        list.MakeArray();
        list.ResizeArray(1, JSON::Value::kUndefined);
        notify->ToJson(list.Element(0));
        const RestApi::NotifyBatch again = RestApi::ReadNotifications(list);
        Check(!again.ReloadNeeded());
        Check(again.notifications.size() == 1);
        Check(again.notifications[0]->typeName == notify->typeName);
    }
}

void ReadStreamedAsTheWhole(std::string_view body, const JSON::Value& answer)
{
    JSON::Value value;
    RestApi::NotifyBatchReader reader;
    JSON::Utf8PieceParser parser(value, &reader);
    for (std::size_t at = 0; at < body.size(); at += 7)
        parser.Put(body.substr(at, 7));
    Check(parser.Finish(body));
    const RestApi::NotifyBatch streamed = reader.Take();
    const RestApi::NotifyBatch whole = RestApi::ReadNotifications(answer);
    Check(streamed.unreadable == whole.unreadable);
    Check(streamed.notifications.size() == whole.notifications.size());
    for (std::size_t i = 0; i < whole.notifications.size(); ++i)
    {
        JSON::Value a;
        JSON::Value b;
        whole.notifications[i]->ToJson(a);
        streamed.notifications[i]->ToJson(b);
        Check(a == b);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JSON::Value answer;
    if (!JSON::ParseUtf8Text(std::string_view(reinterpret_cast<const char*>(data), size), answer))
        return 0;
    ReadAndWriteBack(answer);
    if (answer.GetType() == JSON::Value::kArray)
        ReadStreamedAsTheWhole(std::string_view(reinterpret_cast<const char*>(data), size), answer);
    if (answer.GetType() != JSON::Value::kObject)
        return 0;
    for (const auto& [typeName, factory] : RestApi::NotifyFactoryMap())
    {
        JSON::Value list;
        list.MakeArray();
        list.ResizeArray(1, JSON::Value::kUndefined);
        JSON::Value& element = list.Element(0);
        element = answer;
        element.Item(L"Type").SetString(typeName);
        ReadAndWriteBack(list);
    }
    return 0;
}
