#pragma once
// An error, warning or information message of the server for the operators.

#include <cstdint>
#include <string>

#include "core/EnumStringMap.h"
#include "rest_api/Notify.h"

namespace RestApi
{
enum class ErrorSeverity : std::int32_t
{
    Error = 0,
    Warning = 1,
    Info = 2,
};

// "Error", "Warning", "Info".
const EnumStringMap<ErrorSeverity>& ErrorSeverityTexts();

struct ErrorNotify : Notify
{
    ErrorNotify();

    // Writes "Type", "Severity" (a severity outside the table as ""),
    // "Description" and "DescriptionRus".
    void ToJson(JSON::Value& value) const override;
    // A missing "Severity", or a text the table does not know, reads as
    // Error; missing descriptions read as empty texts.
    bool FromJson(const JSON::Value& value) override;

    ErrorSeverity severity = ErrorSeverity::Error;
    std::wstring description;
    std::wstring descriptionRus;

    static const RecordFields& Fields();
};
} // namespace RestApi
