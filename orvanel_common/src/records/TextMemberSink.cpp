/*
 * Passes sink calls straight to one JSON writer, so members come out in call order and no tree is
 * built here. No nesting state is kept in these methods, so callers must pair Begin with End and
 * give a key before an object member's value.
 */
#include "records/TextMemberSink.h"

#include "json/JsonWriter.h"
#include "records/RecordFields.h"

namespace RestApi
{
void TextMemberSink::Key(std::wstring_view key)
{
    m_writer.Key(key);
}

void TextMemberSink::BeginObject()
{
    m_writer.BeginObject();
}

void TextMemberSink::EndObject()
{
    m_writer.EndObject();
}

void TextMemberSink::BeginArray()
{
    m_writer.BeginArray();
}

void TextMemberSink::EndArray()
{
    m_writer.EndArray();
}

void TextMemberSink::String(std::wstring_view text)
{
    m_writer.String(text);
}

void TextMemberSink::Bool(bool value)
{
    m_writer.Bool(value);
}

void TextMemberSink::Int32(std::int32_t value)
{
    m_writer.Int32(value);
}

void TextMemberSink::UInt32(std::uint32_t value)
{
    m_writer.UInt32(value);
}

void TextMemberSink::Int64(std::int64_t value)
{
    m_writer.Int64(value);
}

void TextMemberSink::Double(double value)
{
    m_writer.Double(value);
}

void TextMemberSink::Record(const RecordFields& table, const void* record, WritePurpose purpose)
{
    WriteFieldsText(table, record, m_writer, purpose);
}

void TextMemberSink::WholeValue(JSON::Value&& value)
{
    // The named rvalue reference is an lvalue here, so this line moves nothing out of the caller's
    // value.
    m_writer.WriteValue(value);
}
} // namespace RestApi
