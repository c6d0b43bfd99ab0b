#pragma once
// The kinds carried by partner and panel connection records, with their wire
// texts: "GroupVisualRepresentationType" of panel connection records, and
// "CellType", "Caps" and "DesktopSystemName" of partner records. The
// user-interface twins of the last three use the same values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanelCommon
{
enum class GroupVisualRepresentationType : std::int32_t
{
    None = 0,
    Group = 1,
    MultiabonentReferenced = 2,
    HasReplicationMaster = 3,
    SelfReplicationMaster = 4,
};

enum class AbonentCellType : std::int32_t
{
    Regular = 0,
    Enforced = 1,
    PreAssigned = 2,
};

enum class IntercomPartnerCaps : std::int32_t
{
    WithControl = 0,
    WithoutControl = 1,
};

// The operating system of a desktop partner.
enum class SystemName : std::int32_t
{
    Undefined = 0,
    Windows = 1,
    Linux = 2,
    FreeBSD = 3,
    macOS = 4,
    iOS = 5,
    Android = 6,
};

// Value to text: the empty text for a value without a row. Text to value is
// exact (case-sensitive).
const std::wstring& GroupVisualRepresentationTypeToStr(GroupVisualRepresentationType type);
// No value for a text without a row.
std::optional<GroupVisualRepresentationType> GroupVisualRepresentationTypeFromStr(std::wstring_view text);

const std::wstring& AbonentCellTypeToStr(AbonentCellType type);
// Regular for a text without a row.
AbonentCellType StrToAbonentCellType(std::wstring_view text);

const std::wstring& IntercomPartnerCapsToStr(IntercomPartnerCaps caps);
// WithControl for a text without a row.
IntercomPartnerCaps StrToIntercomPartnerCaps(std::wstring_view text);

// The cell type and caps under the names the cell record uses.
const std::wstring& CellTypeToStr(AbonentCellType type);
AbonentCellType StrToCellType(std::wstring_view text);
const std::wstring& CapsToStr(IntercomPartnerCaps caps);
IntercomPartnerCaps StrToCaps(std::wstring_view text);

const std::wstring& SystemNameToStr(SystemName name);
// Undefined for a text without a row.
SystemName StrToSystemName(std::wstring_view text);

// The same table under the name of the core login's operating system type.
using OsType = SystemName;
const std::wstring& OsTypeToStr(OsType type);
OsType StrToOsType(std::wstring_view text);
} // namespace OrvanelCommon
