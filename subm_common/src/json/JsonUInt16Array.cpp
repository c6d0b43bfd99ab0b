#include "json/JsonUInt16Array.h"

namespace JSON
{
void GetUInt16ArrayOr(const Value& object, std::wstring_view key, std::vector<std::uint16_t>& out)
{
    out.clear();
    if (object.GetType() != Value::kObject)
        return;
    const Value* member = object.FindItem(key);
    if (member == nullptr || member->GetType() != Value::kArray)
        return;
    const std::size_t n = member->GetArraySize();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Value& element = member->GetElement(i);
        if (element.GetType() != Value::kInteger)
            return;
        const std::int64_t number = element.GetInt64();
        if (number < 0 || number > 0xFFFF)
            return;
        out.push_back(static_cast<std::uint16_t>(number));
    }
}
} // namespace JSON
