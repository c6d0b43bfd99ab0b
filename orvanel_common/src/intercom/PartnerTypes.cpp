#include "intercom/PartnerTypes.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<GroupVisualRepresentationType>& GroupVisualRepresentationTypeTexts()
{
    static const EnumStringMap<GroupVisualRepresentationType> table{
        {GroupVisualRepresentationType::None, L"None"},
        {GroupVisualRepresentationType::Group, L"Group"},
        {GroupVisualRepresentationType::MultiabonentReferenced, L"MultiabonentReferenced"},
        {GroupVisualRepresentationType::HasReplicationMaster, L"HasReplicationMaster"},
        {GroupVisualRepresentationType::SelfReplicationMaster, L"SelfReplicationMaster"},
    };
    return table;
}

const EnumStringMap<AbonentCellType>& AbonentCellTypeTexts()
{
    static const EnumStringMap<AbonentCellType> table{
        {AbonentCellType::Regular, L"Regular"},
        {AbonentCellType::Enforced, L"Enforced"},
        {AbonentCellType::PreAssigned, L"PreAssigned"},
    };
    return table;
}

const EnumStringMap<IntercomPartnerCaps>& IntercomPartnerCapsTexts()
{
    static const EnumStringMap<IntercomPartnerCaps> table{
        {IntercomPartnerCaps::WithControl, L"WithControl"},
        {IntercomPartnerCaps::WithoutControl, L"WithoutControl"},
    };
    return table;
}

const EnumStringMap<SystemName>& SystemNameTexts()
{
    static const EnumStringMap<SystemName> table{
        {SystemName::Undefined, L"Undefined"}, {SystemName::Windows, L"Windows"}, {SystemName::Linux, L"Linux"},
        {SystemName::FreeBSD, L"FreeBSD"},     {SystemName::macOS, L"macOS"},     {SystemName::iOS, L"iOS"},
        {SystemName::Android, L"Android"},
    };
    return table;
}
} // namespace

const std::wstring& GroupVisualRepresentationTypeToStr(GroupVisualRepresentationType type)
{
    return GroupVisualRepresentationTypeTexts().ToStr(type);
}

std::optional<GroupVisualRepresentationType> GroupVisualRepresentationTypeFromStr(std::wstring_view text)
{
    return GroupVisualRepresentationTypeTexts().FindEnum(text);
}

const std::wstring& AbonentCellTypeToStr(AbonentCellType type)
{
    return AbonentCellTypeTexts().ToStr(type);
}

AbonentCellType StrToAbonentCellType(std::wstring_view text)
{
    return AbonentCellTypeTexts().FindEnum(text).value_or(AbonentCellType::Regular);
}

const std::wstring& IntercomPartnerCapsToStr(IntercomPartnerCaps caps)
{
    return IntercomPartnerCapsTexts().ToStr(caps);
}

IntercomPartnerCaps StrToIntercomPartnerCaps(std::wstring_view text)
{
    return IntercomPartnerCapsTexts().FindEnum(text).value_or(IntercomPartnerCaps::WithControl);
}

const std::wstring& SystemNameToStr(SystemName name)
{
    return SystemNameTexts().ToStr(name);
}

SystemName StrToSystemName(std::wstring_view text)
{
    return SystemNameTexts().FindEnum(text).value_or(SystemName::Undefined);
}

const std::wstring& OsTypeToStr(OsType type)
{
    return SystemNameToStr(type);
}

OsType StrToOsType(std::wstring_view text)
{
    return StrToSystemName(text);
}
const std::wstring& CellTypeToStr(AbonentCellType type)
{
    return AbonentCellTypeToStr(type);
}

AbonentCellType StrToCellType(std::wstring_view text)
{
    return StrToAbonentCellType(text);
}

const std::wstring& CapsToStr(IntercomPartnerCaps caps)
{
    return IntercomPartnerCapsToStr(caps);
}

IntercomPartnerCaps StrToCaps(std::wstring_view text)
{
    return StrToIntercomPartnerCaps(text);
}
} // namespace OrvanelCommon
