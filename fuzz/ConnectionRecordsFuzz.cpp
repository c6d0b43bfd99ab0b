// Fuzzes the readers of the intercom connection, connection info,
// automation state machine and capability records and of the stored
// redundancy state, and the three automation text parsers. The first byte
// chooses the record, the rest is taken as UTF-8 JSON text; the parsers get
// the same bytes as text, and every text of a state machine that was read.
// Only the connection and state machine readers may raise JSON::Exception
// (for the structural faults they name); anything else (a crash, another
// exception, a sanitizer report) is a fault, and so is a record that does
// not read back equal from what its writer wrote.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "RecordFuzz.h"
#include "core/StringConvert.h"
#include "records/RecordFields.h"
#include "rest_api/AutomationCapabilities.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/AutomationTexts.h"
#include "rest_api/ClientRedundancyState.h"
#include "rest_api/ConnectionInfo.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace
{
void ParseTexts(std::wstring_view text)
{
    using namespace OrvanelCommon::Automation;
    const Variable variable = ParseVariable(text);
    const Condition condition = ParseCondition(text);
    const Action action = ParseAction(text);
    // A record without its flag holds nothing.
    if ((!variable.valid && variable.data.index() != 0) || (!condition.valid && condition.data.index() != 0) ||
        (!action.valid && action.data.index() != 0))
        std::abort();
}

template <class R> void ReadAndWrite(const JSON::Value& value, bool mayThrow)
{
    R record{};
    if (!fuzzrecords::Read(record, value, mayThrow ? fuzzrecords::Throws::Allowed : fuzzrecords::Throws::Never))
        return;
    (void)RestApi::LogText(record);
    JSON::Value written;
    record.ToJson(written);
    (void)written.ToString(); // every member has content
    fuzzrecords::ReadsBackAs(written, record);
    if constexpr (std::is_same_v<R, RestApi::AutomationStateMachine>)
    {
        for (const auto* set : {&record.startOnVarIds, &record.onVarIds, &record.offVarIds})
            if (set->has_value())
                for (const std::wstring& text : **set)
                    ParseTexts(text);
        for (const auto* list : {&record.eventsOnId, &record.eventsOffId, &record.actionsOnId, &record.actionsOffId})
            if (list->has_value())
                for (const std::wstring& text : **list)
                    ParseTexts(text);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    ParseTexts(Utf8ToWide(std::string(text)));
    JSON::Value value;
    if (!JSON::ParseUtf8Text(text, value))
        return 0;
    switch (data[0] % 5)
    {
    case 0:
        ReadAndWrite<RestApi::OrvIntercomConnection>(value, true);
        break;
    case 1:
        ReadAndWrite<RestApi::ConnectionInfo>(value, false);
        break;
    case 2:
        ReadAndWrite<RestApi::AutomationStateMachine>(value, true);
        break;
    case 3:
        ReadAndWrite<OrvanelCommon::Automation::AutomationCapabilities>(value, false);
        break;
    default:
        ReadAndWrite<OrvanelCommon::ClientRedundancyState>(value, false);
        break;
    }
    return 0;
}
