#include "metrics/ValidationState.h"

#include "core/EnumStringMap.h"

namespace metrics
{
namespace
{
const EnumStringMap<std::int32_t>& Table()
{
    static const EnumStringMap<std::int32_t> table{
        {static_cast<std::int32_t>(ValidationState::Ok), L"Ok"},
        {static_cast<std::int32_t>(ValidationState::Warning), L"Warning"},
        {static_cast<std::int32_t>(ValidationState::Error), L"Error"},
    };
    return table;
}
} // namespace

const std::wstring& ValidationStateToText(std::int32_t code)
{
    return Table().ToStr(code);
}

std::int32_t ValidationStateFromText(const std::wstring& text)
{
    return Table().FindEnum(text).value_or(0);
}
} // namespace metrics
