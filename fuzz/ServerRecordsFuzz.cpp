// Fuzzes the readers of the REST records of the server configuration, trunks,
// mail, event-log services, users, sessions and the security policies: the
// first byte chooses the record, the rest is taken as UTF-8 JSON text. The
// readers may only raise JSON::Exception, and only those that look keys up
// directly; anything else (a crash, another exception, a sanitizer report)
// is a fault. Whatever was read must be writable again, as a body and as a
// log line, and read back into the same record.

#include <cstddef>
#include <cstdint>

#include "RecordFuzz.h"
#include "json/JsonValue.h"
#include "records/RecordFields.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_api/EventLogQueryServiceList.h"
#include "rest_api/LoginParams.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/MixerConfig.h"
#include "rest_api/PasswordPolicyConfig.h"
#include "rest_api/ReduParams.h"
#include "rest_api/ReduState.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/ServerIntercomConfig.h"
#include "rest_api/ServerSharedConfig.h"
#include "rest_api/SessionInfo.h"
#include "rest_api/TrunkState.h"
#include "rest_api/User.h"
#include "rest_api/UserFilters.h"

namespace
{
using fuzzrecords::Throws;

// Written the way the client writes records (into a fresh value) and turned
// into text; the log form never fails. What was written reads again without
// an exception and gives the same record.
template <class R> void WriteAndReadAgain(const R& record)
{
    (void)RestApi::LogText(record);
    JSON::Value written;
    RestApi::WriteRecord(record, written);
    (void)written.ToString();
    fuzzrecords::ReadsBackAs(written, record);
}

template <class R> void Exercise(const JSON::Value& value, Throws throws)
{
    R record{};
    if (fuzzrecords::Read(record, value, throws))
        WriteAndReadAgain(record);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JSON::Value value;
    if (!fuzzrecords::ParseAfterChooser(data, size, value))
        return 0;
    using namespace RestApi;
    switch (data[0] % 16)
    {
    case 0:
        Exercise<ServerConfig>(value, Throws::Allowed);
        break;
    case 1:
        Exercise<ServerIntercomConfig>(value, Throws::Never);
        break;
    case 2:
        Exercise<ReduParams>(value, Throws::Never);
        break;
    case 3:
        Exercise<ReduState>(value, Throws::Never);
        break;
    case 4:
        Exercise<MixerConfig>(value, Throws::Never);
        break;
    case 5:
        Exercise<InterchannelEchoCancellerConfig>(value, Throws::Allowed);
        break;
    case 6:
        Exercise<TrunkData>(value, Throws::Allowed);
        break;
    case 7:
        Exercise<TrunkState>(value, Throws::Allowed);
        break;
    case 8:
        Exercise<MailConfigData>(value, Throws::Never);
        break;
    case 9:
        Exercise<EventLogQueryServiceList>(value, Throws::Allowed);
        break;
    case 10:
        Exercise<LoginParams>(value, Throws::Never);
        break;
    case 11:
        Exercise<PasswordPolicyConfig>(value, Throws::Never);
        break;
    case 12:
        Exercise<ServerSharedConfig>(value, Throws::Allowed);
        break;
    case 13:
        Exercise<SessionInfo>(value, Throws::Allowed);
        break;
    case 14:
        Exercise<User>(value, Throws::Allowed);
        break;
    default:
        Exercise<UserFilters>(value, Throws::Allowed);
        break;
    }
    return 0;
}
