#include "rest_api/ServerIntercomConfigChangeNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
ServerIntercomConfigChangeNotify::ServerIntercomConfigChangeNotify() : Notify(L"ServerIntercomConfigChangeNotify") {}

const RecordFields& ServerIntercomConfigChangeNotify::Fields()
{
    using F = FieldsOf<ServerIntercomConfigChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&ServerIntercomConfigChangeNotify::config>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void ServerIntercomConfigChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool ServerIntercomConfigChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
