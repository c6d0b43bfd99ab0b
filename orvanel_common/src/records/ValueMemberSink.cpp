/*
 * Builds a JSON tree in place, using a stack of pointers whose last entry is the innermost open
 * container. A key selects a member, and the next value or Begin fills it through Next(). Only the
 * innermost container gains entries, so a parent does not grow while its child's pointer is on the
 * stack.
 */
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
    // Clearing the member makes a key serve one value; otherwise array elements would overwrite
    // the array's own member.
    if (m_member != nullptr)
        return *std::exchange(m_member, nullptr);
    JSON::Value& array = *m_open.back();
    // The size is the first free index: with two elements present, the new one is Element(2).
    return array.Element(array.GetArraySize());
}

void ValueMemberSink::OnKey(std::wstring_view key)
{
    m_member = &m_open.back()->Item(key);
}

void ValueMemberSink::OnBeginObject()
{
    JSON::Value& value = Next();
    value.MakeObject();
    m_open.push_back(&value);
}

void ValueMemberSink::OnEndObject()
{
    m_open.pop_back();
}

void ValueMemberSink::OnBeginArray()
{
    JSON::Value& value = Next();
    value.MakeArray();
    m_open.push_back(&value);
}

void ValueMemberSink::OnEndArray()
{
    m_open.pop_back();
}

void ValueMemberSink::OnString(std::wstring_view text)
{
    Next().SetString(std::wstring(text));
}

void ValueMemberSink::OnBool(bool value)
{
    Next().SetBool(value);
}

void ValueMemberSink::OnInt32(std::int32_t value)
{
    Next().SetInt32(value);
}

void ValueMemberSink::OnUInt32(std::uint32_t value)
{
    Next().SetUInt32(value);
}

void ValueMemberSink::OnInt64(std::int64_t value)
{
    Next().SetInt64(value);
}

void ValueMemberSink::OnDouble(double value)
{
    Next().SetDouble(value);
}

void ValueMemberSink::OnRecord(const RecordFields& table, const void* record, WritePurpose purpose)
{
    JSON::Value& value = Next();
    WriteFields(table, record, value, purpose);
    // A record that wrote no fields can leave the value undefined; this makes it an empty object.
    if (value.GetType() == JSON::Value::kUndefined)
        value.MakeObject();
}

void ValueMemberSink::OnWholeValue(JSON::Value&& value)
{
    Next() = std::move(value);
}
} // namespace RestApi
