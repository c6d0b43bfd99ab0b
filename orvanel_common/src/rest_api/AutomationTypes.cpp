#include "rest_api/AutomationTypes.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<AutomatonType>& AutomatonTypeTexts()
{
    static const EnumStringMap<AutomatonType> table{
        {AutomatonType::Full, L"Full"},
        {AutomatonType::ConditionOperated, L"ConditionOperated"},
    };
    return table;
}

const EnumStringMap<AutomationParamType>& ParamTypeTexts()
{
    using P = AutomationParamType;
    static const EnumStringMap<AutomationParamType> table{
        {P::Undefined, L"Undefined"},
        {P::DeviceId, L"DeviceId"},
        {P::GpioPinNum, L"GpioPinNum"},
        {P::AbonentId, L"AbonentId"},
        {P::AutomationId, L"AutomationId"},
        {P::IntercomConnectionState, L"IntercomConnectionState"},
        {P::SipStatus, L"SipStatus"},
        {P::ServerRole, L"ServerRole"},
        {P::OnOff, L"OnOff"},
        {P::SwitchOperation, L"SwitchOperation"},
        {P::Direction, L"Direction"},
        {P::Message, L"Message"},
    };
    return table;
}

const EnumStringMap<SwitchOperation>& SwitchOperationTexts()
{
    static const EnumStringMap<SwitchOperation> table{
        {SwitchOperation::Off, L"Off"},
        {SwitchOperation::On, L"On"},
        {SwitchOperation::Toggle, L"Toggle"},
    };
    return table;
}

const EnumStringMap<Direction>& DirectionTexts()
{
    static const EnumStringMap<Direction> table{
        {Direction::In, L"In"},
        {Direction::Out, L"Out"},
    };
    return table;
}
} // namespace

const std::wstring& AutomatonTypeToStr(AutomatonType value)
{
    return AutomatonTypeTexts().ToStr(value);
}

std::optional<AutomatonType> AutomatonTypeFromStr(std::wstring_view text)
{
    return AutomatonTypeTexts().FindEnum(text);
}

const std::wstring& AutomationParamTypeToStr(AutomationParamType value)
{
    return ParamTypeTexts().ToStr(value);
}

AutomationParamType AutomationParamTypeFromStr(std::wstring_view text)
{
    return ParamTypeTexts().FindEnum(text).value_or(AutomationParamType::Undefined);
}

const std::wstring& SwitchOperationToStr(SwitchOperation value)
{
    return SwitchOperationTexts().ToStr(value);
}

std::optional<SwitchOperation> SwitchOperationFromStr(std::wstring_view text)
{
    return SwitchOperationTexts().FindEnum(text);
}

const std::wstring& DirectionToStr(Direction value)
{
    return DirectionTexts().ToStr(value);
}

std::optional<Direction> DirectionFromStr(std::wstring_view text)
{
    return DirectionTexts().FindEnum(text);
}
} // namespace OrvanelCommon
