#include "rest_api/ErrorNotify.h"

#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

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

void ErrorNotify::ToJson(JSON::Value& value) const
{
    Notify::ToJson(value);
    WriteEnum(value, L"Severity", ErrorSeverityTexts(), severity);
    WriteText(value, L"Description", description);
    WriteText(value, L"DescriptionRus", descriptionRus);
}

bool ErrorNotify::FromJson(const JSON::Value& value)
{
    Notify::FromJson(value);
    severity = ReadEnum(value, L"Severity", ErrorSeverityTexts(), ErrorSeverity::Error);
    description = ReadText(value, L"Description");
    descriptionRus = ReadText(value, L"DescriptionRus");
    return true;
}
} // namespace RestApi
