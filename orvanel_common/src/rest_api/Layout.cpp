#include "rest_api/Layout.h"

#include "core/EnumStringMap.h"
#include "json/JsonException.h"
#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<ControlFieldMode>& ControlFieldModeTexts()
{
    static const EnumStringMap<ControlFieldMode> table{
        {ControlFieldMode::Simple, L"Simple"},
        {ControlFieldMode::Extended, L"Extended"},
    };
    return table;
}
} // namespace

const std::wstring& ControlFieldModeToStr(ControlFieldMode mode)
{
    return ControlFieldModeTexts().ToStr(mode);
}

std::optional<ControlFieldMode> ControlFieldModeFromStr(std::wstring_view text)
{
    return ControlFieldModeTexts().FindEnum(text);
}
} // namespace OrvanelCommon

namespace RestApi
{
namespace
{
using OrvanelCommon::ControlFieldMode;

// Looked up directly: a layout value that is not an object throws here. A
// button that fails (a slot of kind Slot without its numbers), or an element
// that is not an object, stays in the list as read so far and ends it.
bool ReadButtons(const JSON::Value& value, Layout& layout)
{
    const JSON::Value* member = value.FindItem(L"Buttons");
    if (member == nullptr)
        return true;
    layout.Buttons.clear();
    if (member->GetType() != JSON::Value::kArray)
        return true;
    const std::size_t count = member->GetArraySize();
    layout.Buttons.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        LayoutButton& button = layout.Buttons.emplace_back();
        try
        {
            if (!button.FromJson(member->GetElement(i)))
                break;
        }
        catch (const JSON::Exception&)
        {
            break;
        }
    }
    return true;
}

// The server's sizes are 32-bit numbers; anything else reads as 0.
template <std::int64_t Layout::*M, const wchar_t* Key> bool ReadSize(const JSON::Value& value, Layout& layout)
{
    layout.*M = ReadInt32(value, Key, 0);
    return true;
}

// The text of the mode held is the default, so a missing mode stays, and a
// mode held without a text, like any unknown text, gives Simple.
bool ReadControlFieldMode(const JSON::Value& value, Layout& layout)
{
    const std::wstring text =
        ReadText(value, L"ControlFieldMode", OrvanelCommon::ControlFieldModeToStr(layout.ControlFieldMode));
    layout.ControlFieldMode = OrvanelCommon::ControlFieldModeFromStr(text).value_or(ControlFieldMode::Simple);
    return true;
}

// A mode without a text is written as the empty text.
void WriteControlFieldMode(JSON::Value& value, const Layout& layout, WritePurpose)
{
    value.Item(L"ControlFieldMode").SetString(OrvanelCommon::ControlFieldModeToStr(layout.ControlFieldMode));
}

constexpr wchar_t kBtnFieldColumns[] = L"BtnFieldColumns";
constexpr wchar_t kBtnFieldRows[] = L"BtnFieldRows";
constexpr wchar_t kVuFieldColumns[] = L"VuFieldColumns";
constexpr wchar_t kVuFieldRows[] = L"VuFieldRows";
constexpr wchar_t kVuFieldTotal[] = L"VuFieldTotal";
constexpr wchar_t kEnableButtonField[] = L"EnableButtonField";
constexpr wchar_t kEnableControlField[] = L"EnableControlField";
constexpr wchar_t kCanControlEdit[] = L"CanControlEdit";
constexpr wchar_t kControlFieldName[] = L"ControlFieldName";
} // namespace

const RecordFields& Layout::Fields()
{
    using F = FieldsOf<Layout>;
    using L = Layout;
    static constexpr FieldDesc kFields[] = {
        F::Field<&L::Info>(L"Info"),
        F::Custom<&L::Buttons, &ReadButtons, nullptr>(L"Buttons"),
        F::Custom<&L::BtnFieldColumns, &ReadSize<&L::BtnFieldColumns, kBtnFieldColumns>, nullptr>(kBtnFieldColumns),
        F::Custom<&L::BtnFieldRows, &ReadSize<&L::BtnFieldRows, kBtnFieldRows>, nullptr>(kBtnFieldRows),
        F::Custom<&L::VuFieldColumns, &ReadSize<&L::VuFieldColumns, kVuFieldColumns>, nullptr>(kVuFieldColumns),
        F::Custom<&L::VuFieldRows, &ReadSize<&L::VuFieldRows, kVuFieldRows>, nullptr>(kVuFieldRows),
        F::Custom<&L::VuFieldTotal, &ReadSize<&L::VuFieldTotal, kVuFieldTotal>, nullptr>(kVuFieldTotal),
        F::Custom<&L::EnableButtonField, &detail::ReadOrKeep<&L::EnableButtonField, kEnableButtonField>, nullptr>(
            kEnableButtonField),
        F::Custom<&L::EnableControlField, &detail::ReadOrKeep<&L::EnableControlField, kEnableControlField>, nullptr>(
            kEnableControlField),
        F::Custom<&L::CanControlEdit, &detail::ReadOrKeep<&L::CanControlEdit, kCanControlEdit>, nullptr>(
            kCanControlEdit),
        F::Custom<&L::ControlFieldMode, &ReadControlFieldMode, &WriteControlFieldMode>(L"ControlFieldMode"),
        F::Custom<&L::ControlFieldName, &detail::ReadOrKeep<&L::ControlFieldName, kControlFieldName>, nullptr>(
            kControlFieldName),
        F::Field<&L::VuAbonentIds>(L"VuAbonentIds"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool Layout::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void Layout::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool Layout::operator==(const Layout& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
