#include "rest_api/ServerSharedConfigChangedNotify.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace RestApi
{
namespace
{
bool ReadInfo(const JSON::Value& value, ServerSharedConfigChangedNotify& notify)
{
    const JSON::Value* info = value.GetType() == JSON::Value::kObject ? value.FindItem(L"Info") : nullptr;
    if (info != nullptr && info->GetType() == JSON::Value::kObject)
        (void)notify.config.FromJson(*info); // always true
    return true;
}

void WriteInfo(JSON::Value& value, const ServerSharedConfigChangedNotify& notify, WritePurpose)
{
    notify.config.ToJson(value.Item(L"Info"));
}
} // namespace

ServerSharedConfigChangedNotify::ServerSharedConfigChangedNotify() : Notify(L"ServerSharedConfigChangedNotify") {}

const RecordFields& ServerSharedConfigChangedNotify::Fields()
{
    using F = FieldsOf<ServerSharedConfigChangedNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Custom<&ServerSharedConfigChangedNotify::config, &ReadInfo, &WriteInfo>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void ServerSharedConfigChangedNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool ServerSharedConfigChangedNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
