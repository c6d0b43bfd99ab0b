#include "json/JsonWriter.h"

#include "json/JsonValue.h"
#include "json/TextOutput.h"

namespace JSON
{
struct Writer::Output
{
    detail::Sink<char> sink;
    // Whole values go through one value writer, which keeps its stack.
    TextWriter<char> values{sink};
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

Writer::PreparedText::PreparedText(std::wstring_view text, bool key)
{
    // With the comma in front: a text after a value copies it too.
    detail::Sink<char> sink;
    sink.Put(',');
    m_valid = detail::PutQuoted(sink, text);
    if (key)
        sink.Put(':');
    if (!m_valid)
        return;
    sink.AppendTo(m_text);
    m_size = m_text.size();
    // The copy takes whole pieces from after the comma or from the comma.
    m_text.resize(m_size + detail::Sink<char>::kPiece, '\0');
}

void Writer::PutPrepared(const PreparedText& text)
{
    if (!text.m_valid)
    {
        m_failed = true; // the text fails as a whole; nothing to copy
        return;
    }
    const std::size_t skip = m_afterValue ? 0 : 1;
    m_out->sink.PutPadded(text.m_text.data() + skip, text.m_size - skip);
}

void Writer::Key(const PreparedKey& key)
{
    PutPrepared(key);
    m_afterValue = false;
}

void Writer::String(const PreparedString& text)
{
    PutPrepared(text);
    m_afterValue = true;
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
    if (!m_out->values.Write(value))
        m_failed = true;
    m_afterValue = true;
}

Writer::Mark Writer::Here() const
{
    const detail::Sink<char>::Mark here = m_out->sink.Here();
    Mark mark;
    mark.m_place = {here.pieces, here.begin, here.pos, here.end};
    mark.m_afterValue = m_afterValue;
    mark.m_failed = m_failed;
    return mark;
}

void Writer::Rewind(const Mark& mark)
{
    m_out->sink.Rewind({mark.m_place.pieces, mark.m_place.begin, mark.m_place.pos, mark.m_place.end});
    m_afterValue = mark.m_afterValue;
    m_failed = mark.m_failed;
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
