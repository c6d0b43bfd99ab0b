/*
 * Maps the change notification of the interchannel echo cancellers to and from JSON, placing the
 * whole configuration under "Info" after the base fields; the configuration's own field table
 * handles the items inside.
 */
#include "rest_api/InterchannelEchoCancellerConfigChangeNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
InterchannelEchoCancellerConfigChangeNotify::InterchannelEchoCancellerConfigChangeNotify()
    : Notify(L"InterchannelEchoCancellerConfigChangeNotify")
{
}

const RecordFields& InterchannelEchoCancellerConfigChangeNotify::Fields()
{
    using F = FieldsOf<InterchannelEchoCancellerConfigChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&InterchannelEchoCancellerConfigChangeNotify::config>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void InterchannelEchoCancellerConfigChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool InterchannelEchoCancellerConfigChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    // The read result is not passed on: a missing "Info" gives an empty list and still true.
    return true;
}
} // namespace RestApi
