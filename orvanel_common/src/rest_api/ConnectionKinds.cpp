#include "rest_api/ConnectionKinds.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<ConnectionAutoType>& AutoTypeTexts()
{
    static const EnumStringMap<ConnectionAutoType> table{
        {ConnectionAutoType::Partner, L"Partner"},
        {ConnectionAutoType::Matrix, L"Matrix"},
        {ConnectionAutoType::Conference, L"Conference"},
        {ConnectionAutoType::Hybrid, L"Hybrid"},
        {ConnectionAutoType::IFB, L"IFB"},
        {ConnectionAutoType::Replication, L"Replication"},
    };
    return table;
}

const EnumStringMap<SourceTransmissionMode>& TransmissionModeTexts()
{
    static const EnumStringMap<SourceTransmissionMode> table{
        {SourceTransmissionMode::Default, L"Default"},
        {SourceTransmissionMode::ToAll, L"ToAll"},
    };
    return table;
}
} // namespace

const std::wstring& ConnectionAutoTypeToStr(ConnectionAutoType value)
{
    return AutoTypeTexts().ToStr(value);
}

std::optional<ConnectionAutoType> ConnectionAutoTypeFromStr(std::wstring_view text)
{
    return AutoTypeTexts().FindEnum(text);
}

const std::wstring& SourceTransmissionModeToStr(SourceTransmissionMode value)
{
    return TransmissionModeTexts().ToStr(value);
}

std::optional<SourceTransmissionMode> SourceTransmissionModeFromStr(std::wstring_view text)
{
    return TransmissionModeTexts().FindEnum(text);
}
} // namespace OrvanelCommon
