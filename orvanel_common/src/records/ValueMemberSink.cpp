#include "records/ValueMemberSink.h"

#include <string>
#include <utility>

#include "json/JsonValue.h"
#include "records/RecordFields.h"

namespace RestApi
{
ValueMemberSink::ValueMemberSink(JSON::Value& object)
{
    m_open.push_back(&object);
}

JSON::Value& ValueMemberSink::Next()
{
    if (m_member != nullptr)
        return *std::exchange(m_member, nullptr);
    JSON::Value& array = *m_open.back();
    return array.Element(array.GetArraySize());
}

void ValueMemberSink::Key(std::wstring_view key)
{
    m_member = &m_open.back()->Item(key);
}

void ValueMemberSink::BeginObject()
{
    JSON::Value& value = Next();
    value.MakeObject();
    m_open.push_back(&value);
}

void ValueMemberSink::EndObject()
{
    m_open.pop_back();
}

void ValueMemberSink::BeginArray()
{
    JSON::Value& value = Next();
    value.MakeArray();
    m_open.push_back(&value);
}

void ValueMemberSink::EndArray()
{
    m_open.pop_back();
}

void ValueMemberSink::String(std::wstring_view text)
{
    Next().SetString(std::wstring(text));
}

void ValueMemberSink::Bool(bool value)
{
    Next().SetBool(value);
}

void ValueMemberSink::Int32(std::int32_t value)
{
    Next().SetInt32(value);
}

void ValueMemberSink::UInt32(std::uint32_t value)
{
    Next().SetUInt32(value);
}

void ValueMemberSink::Int64(std::int64_t value)
{
    Next().SetInt64(value);
}

void ValueMemberSink::Double(double value)
{
    Next().SetDouble(value);
}

void ValueMemberSink::Record(const RecordFields& table, const void* record, WritePurpose purpose)
{
    JSON::Value& value = Next();
    WriteFields(table, record, value, purpose);
    if (value.GetType() == JSON::Value::kUndefined)
        value.MakeObject();
}

void ValueMemberSink::WholeValue(JSON::Value&& value)
{
    Next() = std::move(value);
}
} // namespace RestApi
