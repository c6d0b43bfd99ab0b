#pragma once
// A MemberSink that writes the members straight into a JSON::Writer.

#include "records/MemberSink.h"

namespace JSON
{
class Writer;
}

namespace RestApi
{
class TextMemberSink final : public MemberSink
{
public:
    explicit TextMemberSink(JSON::Writer& writer) : m_writer(writer) {}

    void Key(std::wstring_view key) override;
    void BeginObject() override;
    void EndObject() override;
    void BeginArray() override;
    void EndArray() override;
    void String(std::wstring_view text) override;
    void Bool(bool value) override;
    void Int32(std::int32_t value) override;
    void UInt32(std::uint32_t value) override;
    void Int64(std::int64_t value) override;
    void Double(double value) override;
    void Record(const RecordFields& table, const void* record, WritePurpose purpose) override;
    void WholeValue(JSON::Value&& value) override;
    using MemberSink::Record;

private:
    JSON::Writer& m_writer;
};
} // namespace RestApi
