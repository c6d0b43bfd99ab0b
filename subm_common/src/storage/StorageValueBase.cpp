#include "storage/StorageValueBase.h"

#include <exception>

#include "json/JsonException.h"

namespace Storage
{
namespace
{
const wchar_t kKeyMember[] = L"key";
const wchar_t kTypeMember[] = L"type";
const wchar_t kValueMember[] = L"value";
} // namespace

void ValueBase::WriteRecord(JSON::Value& record, const std::optional<std::wstring>& key) const
{
    record.Clear();
    record.MakeObject();
    record.Item(kTypeMember).SetString(m_type);
    if (key)
        record.Item(kKeyMember).SetString(*key);
    WriteJson(record.Item(kValueMember));
}

std::string ValueBase::ToRecordText(const std::optional<std::wstring>& key) const
{
    JSON::Value record;
    WriteRecord(record, key);
    try
    {
        return record.ToUtf8String();
    }
    catch (const JSON::Exception&)
    {
        // A payload that left a node undefined (or wrote a number JSON cannot
        // express) has no text form.
        return {};
    }
}

bool ValueBase::ReadRecord(const JSON::Value& record)
{
    try
    {
        if (record.GetType() != JSON::Value::kObject)
            return false;
        const JSON::Value* type = record.FindItem(kTypeMember);
        const std::wstring_view typeText = type != nullptr && type->GetType() == JSON::Value::kString
                                               ? type->GetStringView()
                                               : std::wstring_view();
        if (typeText != m_type)
            return false;
        const JSON::Value* value = record.FindItem(kValueMember);
        if (value == nullptr)
            return false;
        return ReadJson(*value);
    }
    catch (const std::exception&)
    {
        // Payload readers may use the throwing JSON accessors on bad input.
        return false;
    }
}
} // namespace Storage
