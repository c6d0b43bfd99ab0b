#include "rest_api/ShowModalWindowNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
ShowModalWindowNotify::ShowModalWindowNotify() : Notify(L"ShowModalWindowNotify") {}

const RecordFields& ShowModalWindowNotify::Fields()
{
    using F = FieldsOf<ShowModalWindowNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&ShowModalWindowNotify::stateMachineName>(L"StateMachineName"),
        F::Field<&ShowModalWindowNotify::message>(L"Message"),
        F::Field<&ShowModalWindowNotify::userId>(L"UserId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void ShowModalWindowNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool ShowModalWindowNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
