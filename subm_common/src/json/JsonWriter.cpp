#include "json/JsonWriter.h"

#include "json/JsonValue.h"
#include "json/TextOutput.h"

namespace JSON
{
struct Writer::Output
{
    detail::Sink<char> sink;
};

Writer::Writer() : m_out(std::make_unique<Output>()) {}

Writer::~Writer() = default;

void Writer::Separate()
{
    if (m_afterValue)
        m_out->sink.Put(',');
}

void Writer::BeginObject()
{
    Separate();
    m_out->sink.Put('{');
    m_afterValue = false;
}

void Writer::EndObject()
{
    m_out->sink.Put('}');
    m_afterValue = true;
}

void Writer::BeginArray()
{
    Separate();
    m_out->sink.Put('[');
    m_afterValue = false;
}

void Writer::EndArray()
{
    m_out->sink.Put(']');
    m_afterValue = true;
}

void Writer::Key(std::wstring_view key)
{
    Separate();
    if (!detail::PutQuoted(m_out->sink, key))
        m_failed = true;
    m_out->sink.Put(':');
    m_afterValue = false;
}

Writer::PreparedKey::PreparedKey(std::wstring_view key)
{
    detail::Sink<char> sink;
    m_valid = detail::PutQuoted(sink, key);
    sink.Put(':');
    if (m_valid)
        sink.AppendTo(m_text);
}

void Writer::Key(const PreparedKey& key)
{
    Separate();
    if (!key.m_valid)
        m_failed = true;
    m_out->sink.PutChars(key.m_text.data(), key.m_text.size());
    m_afterValue = false;
}

void Writer::String(std::wstring_view text)
{
    Separate();
    if (!detail::PutQuoted(m_out->sink, text))
        m_failed = true;
    m_afterValue = true;
}

void Writer::Bool(bool value)
{
    Separate();
    detail::PutBool(m_out->sink, value);
    m_afterValue = true;
}

void Writer::Null()
{
    Separate();
    detail::PutNull(m_out->sink);
    m_afterValue = true;
}

void Writer::Int32(std::int32_t value)
{
    Int64(value);
}

void Writer::UInt32(std::uint32_t value)
{
    Int64(value);
}

void Writer::UInt16(std::uint16_t value)
{
    Int64(value);
}

void Writer::Int64(std::int64_t value)
{
    Separate();
    detail::PutInteger(m_out->sink, value);
    m_afterValue = true;
}

void Writer::Double(double value)
{
    Separate();
    detail::PutDouble(m_out->sink, value);
    m_afterValue = true;
}

void Writer::WriteValue(const Value& value)
{
    Separate();
    TextWriter<char> text(m_out->sink);
    if (!text.Write(value))
        m_failed = true;
    m_afterValue = true;
}

bool Writer::AppendTo(std::string& out) const
{
    if (m_failed)
        return false;
    m_out->sink.AppendTo(out);
    return true;
}

std::string Writer::Text() const
{
    std::string out;
    (void)AppendTo(out); // no UTF-8 form: the empty string, as documented
    return out;
}
} // namespace JSON
