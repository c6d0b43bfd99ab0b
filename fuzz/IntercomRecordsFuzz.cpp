// Fuzzes the readers of the shared intercom records the server sends inside
// its messages: the first byte chooses the record (conversation, aggregated
// partner, DECT partner, trunk proxy abonent, commutator row, slot and
// abonent state, connection subtype data, partner cell), the rest is taken
// as UTF-8 JSON text. The readers may only raise JSON::Exception for the
// structural faults they name; anything else (a crash, another exception, a
// sanitizer report) is a fault. Whatever was read must be writable again.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "RecordFuzz.h"
#include "intercom/AggrPartnerInfo.h"
#include "intercom/CommutatorAbonentSlotState.h"
#include "intercom/CommutatorAbonentState.h"
#include "intercom/CommutatorAbonentsRowState.h"
#include "intercom/ConnectionSubtypeData.h"
#include "intercom/ConversationInfo.h"
#include "intercom/DectPartnerInfo.h"
#include "intercom/DeviceCellInfo.h"
#include "intercom/TrunkProxyAbonentInfo.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"

namespace
{
template <class R> void ReadAndWrite(const JSON::Value& value)
{
    R record{};
    (void)record.FromJson(value);
    JSON::Value written;
    record.ToJson(written);
    R again{};
    (void)again.FromJson(written);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JSON::Value value;
    if (!fuzzrecords::ParseAfterChooser(data, size, value))
        return 0;
    try
    {
        switch (data[0] % 9)
        {
        case 0:
            ReadAndWrite<OrvanelCommon::ConversationInfo>(value);
            break;
        case 1:
            ReadAndWrite<OrvanelCommon::AggrPartnerInfo>(value);
            break;
        case 2:
            ReadAndWrite<OrvanelCommon::DectPartnerInfo>(value);
            break;
        case 3:
            ReadAndWrite<OrvanelCommon::TrunkProxyAbonentInfo>(value);
            break;
        case 4:
            ReadAndWrite<OrvanelCommon::CommutatorAbonentsRowState>(value);
            break;
        case 5:
            ReadAndWrite<OrvanelCommon::CommutatorAbonentSlotState>(value);
            ReadAndWrite<OrvanelCommon::CommutatorAbonentState>(value);
            break;
        case 6:
        {
            std::optional<OrvanelCommon::ConnectionSubtypeData> subtype;
            OrvanelCommon::ConnectionSubtypeData::FromJson(value, subtype);
            if (subtype.has_value())
            {
                JSON::Value written;
                subtype->ToJson(written);
            }
            break;
        }
        default:
            ReadAndWrite<OrvanelCommon::DeviceCellInfo>(value);
            break;
        }
    }
    catch (const JSON::Exception&)
    {
    }
    return 0;
}
