#include "dsp/ResamplerType.h"

#include "core/EnumStringMap.h"

namespace dsp
{
namespace
{
const EnumStringAliasMap<ResamplerType>& Names()
{
    // Bez6 is written as "Bez6"; "Default" is its second name and reads back
    // as the same type.
    static const EnumStringAliasMap<ResamplerType> names{
        {ResamplerType::None, {L"None"}},
        {ResamplerType::Lin, {L"Lin"}},
        {ResamplerType::Bez2, {L"Bez2"}},
        {ResamplerType::Bez3, {L"Bez3"}},
        {ResamplerType::Chb44, {L"Chb44"}},
        {ResamplerType::Bez3f, {L"Bez3f"}},
        {ResamplerType::Bez6, {L"Bez6", L"Default"}},
        {ResamplerType::Lg6, {L"Lg6"}},
        {ResamplerType::Soxr, {L"Soxr"}},
    };
    return names;
}
} // namespace

const std::wstring& ResamplerTypeToString(ResamplerType type)
{
    return Names().ToStr(type);
}

ResamplerType ResamplerTypeFromString(std::wstring_view text)
{
    return Names().FindEnum(text).value_or(ResamplerType::Lin);
}

} // namespace dsp
