#include "rest_api/SessionDataNotify.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace RestApi
{
namespace
{
bool ReadInfo(const JSON::Value& value, SessionDataNotify& notify)
{
    notify.pflParams.reset();
    const JSON::Value* info = value.GetType() == JSON::Value::kObject ? value.FindItem(L"Info") : nullptr;
    if (info == nullptr)
        return true;
    const JSON::Value* pfl = info->FindItem(L"PflPars"); // throws when "Info" is not an object
    if (pfl != nullptr)
        (void)notify.pflParams.emplace().FromJson(*pfl); // always true
    return true;
}

// "Info" always, holding "PflPars" only when it is set.
void WriteInfo(JSON::Value& value, const SessionDataNotify& notify, WritePurpose)
{
    JSON::Value& info = value.Item(L"Info");
    info.MakeObject();
    if (notify.pflParams)
        notify.pflParams->ToJson(info.Item(L"PflPars"));
}
} // namespace

SessionDataNotify::SessionDataNotify() : Notify(L"SessionDataNotify") {}

const RecordFields& SessionDataNotify::Fields()
{
    using F = FieldsOf<SessionDataNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Custom<&SessionDataNotify::pflParams, &ReadInfo, &WriteInfo>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void SessionDataNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool SessionDataNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
