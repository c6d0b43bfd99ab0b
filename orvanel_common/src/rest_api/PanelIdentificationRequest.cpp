/*
 * Writes the body of a panel identification request from a two-row field table; timeForIdent is
 * optional and adds its key only when set, while an empty id is still written.
 */
#include "rest_api/PanelIdentificationRequest.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& PanelIdentificationRequest::Fields()
{
    using R = PanelIdentificationRequest;
    using F = FieldsOf<R>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&R::id>(L"Id"),
        F::Field<&R::timeForIdent>(L"TimeForIdent"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void PanelIdentificationRequest::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}
} // namespace RestApi
