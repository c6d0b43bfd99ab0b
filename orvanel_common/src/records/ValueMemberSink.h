#pragma once
// A MemberSink that adds the members to a JSON::Value (the record's object).

#include <vector>

#include "records/MemberSink.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
class ValueMemberSink final : public MemberSink
{
public:
    // `object` receives the members; it becomes an object with the first.
    explicit ValueMemberSink(JSON::Value& object);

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
    // The value the next scalar or Begin fills: the member of the last key,
    // or a new element of the array being written.
    JSON::Value& Next();

    std::vector<JSON::Value*> m_open; // the objects and arrays being written
    JSON::Value* m_member = nullptr;  // the member of the last key
};
} // namespace RestApi
