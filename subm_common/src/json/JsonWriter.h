#pragma once
// Writes compact JSON text (UTF-8) piece by piece, without building a
// JSON::Value first: a record that knows its members writes them straight
// into the text it sends. The bytes are those JSON::Value::ToUtf8String
// gives for the same document (the same escaping, number forms and layout):
// both writers share one implementation.
//
//   JSON::Writer writer;
//   writer.BeginObject();
//   writer.Key(L"Id");
//   writer.String(L"d-1");
//   writer.Key(L"Port");
//   writer.UInt32(25);
//   writer.EndObject();
//   std::string text;
//   if (writer.AppendTo(text)) ...   // {"Id":"d-1","Port":25}
//
// The caller gives the structure: a Key before every value inside an object,
// none inside an array, and every Begin closed by its End; commas are added
// by the writer. Objects are written as given: members are not sorted (a
// JSON::Value orders its members by key, so a caller that must match a
// value's text writes its members in that order, JSON::Utf16Less).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace JSON
{
class Value;

class Writer
{
public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::wstring_view key);

    // A key or a string value made ready once, for texts written over and
    // over (the keys of a record's table, the texts of its enumerations):
    // the quoted, escaped text (a key's with its colon), which Key and
    // String then copy as they are.
    class PreparedText
    {
    protected:
        PreparedText(std::wstring_view text, bool key);

    private:
        friend class Writer;
        // With a leading comma, and followed by room that the copy may read
        // (it copies whole pieces).
        std::string m_text;
        std::size_t m_size = 0;
        bool m_valid = true; // false: the text has no UTF-8 form
    };
    class PreparedKey : public PreparedText
    {
    public:
        explicit PreparedKey(std::wstring_view key) : PreparedText(key, true) {}
    };
    class PreparedString : public PreparedText
    {
    public:
        explicit PreparedString(std::wstring_view text) : PreparedText(text, false) {}
    };
    void Key(const PreparedKey& key);

    void String(std::wstring_view text);
    void String(const PreparedString& text);
    void Bool(bool value);
    void Null();
    void Int32(std::int32_t value);
    void UInt32(std::uint32_t value);
    void UInt16(std::uint16_t value);
    void Int64(std::int64_t value);
    // Throws JSON::Exception for a NaN or an infinity, which JSON cannot
    // express (the text of the value writer's refusal).
    void Double(double value);
    // The whole value at this place, as ToUtf8String writes it; throws as
    // that does (an undefined value anywhere, a number that is not finite).
    void WriteValue(const Value& value);

    // A place in the text; Rewind drops everything written after it, so a
    // caller that finds it cannot go on this way can write the part again
    // another way.
    class Mark
    {
    private:
        friend class Writer;
        struct Place
        {
            std::size_t pieces;
            char* begin;
            char* pos;
            char* end;
        } m_place;
        bool m_afterValue;
        bool m_failed;
    };
    Mark Here() const;
    void Rewind(const Mark& mark);

    // Appends the text written so far to `out`. False, with `out` left as it
    // was, when a text held a character beyond U+10FFFF, which has no UTF-8
    // form.
    [[nodiscard]] bool AppendTo(std::string& out) const;
    // The text written so far; empty when it has no UTF-8 form.
    std::string Text() const;

private:
    struct Output;

    // The comma before a value or key that follows another one.
    void Separate();
    // Copies a prepared text, with its comma when it follows a value.
    void PutPrepared(const PreparedText& text);

    std::unique_ptr<Output> m_out;
    bool m_afterValue = false;
    bool m_failed = false;
};
} // namespace JSON
