#pragma once
// An operator's matrix layout: which abonent (and which of its channel
// slots) each button of the button field stands for, the sizes of the button
// and level-meter fields, and the control field.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rest_api/LayoutButton.h"
#include "rest_api/LayoutInfo.h"

namespace OrvanelCommon
{
// How much the control field of a layout offers ("ControlFieldMode").
enum class ControlFieldMode : std::int32_t
{
    Simple = 0,
    Extended = 1,
};

// The value's text; the empty text for a value without a row.
const std::wstring& ControlFieldModeToStr(ControlFieldMode mode);
// Exact and case-sensitive; a text without a row gives nothing.
std::optional<ControlFieldMode> ControlFieldModeFromStr(std::wstring_view text);
} // namespace OrvanelCommon

namespace RestApi
{
struct RecordFields;

struct Layout
{
    LayoutInfo Info;
    std::vector<LayoutButton> Buttons;
    std::vector<std::wstring> VuAbonentIds;
    // Held as 64-bit numbers, travelling as 32-bit ones.
    std::int64_t BtnFieldColumns = 0;
    std::int64_t BtnFieldRows = 0;
    std::int64_t VuFieldColumns = 0;
    std::int64_t VuFieldRows = 0;
    std::int64_t VuFieldTotal = 0;
    bool EnableButtonField = true;
    bool EnableControlField = true;
    bool CanControlEdit = true;
    OrvanelCommon::ControlFieldMode ControlFieldMode = OrvanelCommon::ControlFieldMode::Simple;
    std::wstring ControlFieldName;

    // Reads into what the layout holds: "Info" from its member or {};
    // "Buttons" only when present (cleared; an array gives one button per
    // element until a button read fails or an element is not an object: that
    // button stays, the list ends there); the sizes as signed 32-bit numbers
    // (0 when missing or out of range); the flags, the mode and the name keep
    // their values when missing or unreadable, an unknown mode text gives
    // Simple; "VuAbonentIds" emptied, then filled until an element is not a
    // text. Throws JSON::Exception when `value` is not an object (at
    // "Buttons", after "Info" has been emptied). Returns true.
    bool FromJson(const JSON::Value& value);
    // All thirteen keys always; "Buttons" and "VuAbonentIds" as arrays.
    void ToJson(JSON::Value& value) const;

    bool operator==(const Layout& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
