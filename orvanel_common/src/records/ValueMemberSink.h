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

private:
    void OnKey(std::wstring_view key) override;
    void OnBeginObject() override;
    void OnEndObject() override;
    void OnBeginArray() override;
    void OnEndArray() override;
    void OnString(std::wstring_view text) override;
    void OnBool(bool value) override;
    void OnInt32(std::int32_t value) override;
    void OnUInt32(std::uint32_t value) override;
    void OnInt64(std::int64_t value) override;
    void OnDouble(double value) override;
    void OnRecord(const RecordFields& table, const void* record, WritePurpose purpose) override;
    void OnWholeValue(JSON::Value&& value) override;

    // The value the next scalar or Begin fills: the member of the last key,
    // or a new element of the array being written.
    JSON::Value& Next();

    std::vector<JSON::Value*> m_open; // the objects and arrays being written
    JSON::Value* m_member = nullptr;  // the member of the last key
};
} // namespace RestApi
