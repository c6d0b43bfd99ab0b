#include "rest_api/ErrorNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
const EnumStringMap<ErrorSeverity>& ErrorSeverityTexts()
{
    static const EnumStringMap<ErrorSeverity> texts{
        {ErrorSeverity::Error, L"Error"},
        {ErrorSeverity::Warning, L"Warning"},
        {ErrorSeverity::Info, L"Info"},
    };
    return texts;
}

ErrorNotify::ErrorNotify() : Notify(L"ErrorNotify") {}

const RecordFields& ErrorNotify::Fields()
{
    using F = FieldsOf<ErrorNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Enum<&ErrorNotify::severity, EnumTableTexts<&ErrorSeverityTexts>>(L"Severity", ErrorSeverity::Error),
        F::Field<&ErrorNotify::description>(L"Description"),
        F::Field<&ErrorNotify::descriptionRus>(L"DescriptionRus"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void ErrorNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool ErrorNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
