#pragma once
// One value of a media metadata user attribute (a category, an artist, an
// author): an identifier, a text and a number its creator attaches. Its
// JSON form is {"ID", "Name"}; the tag is not part of it. Always created
// and held as a shared object.

#include <cstdint>
#include <memory>
#include <string>

namespace JSON
{
class Value;
}

namespace media
{
class UserAttributeValue
{
public:
    // Identifier 0, the text and the tag.
    static std::shared_ptr<UserAttributeValue> Create(std::wstring name, int32_t tag);
    // Identifier 0, empty text and tag 0, then FromJson.
    static std::shared_ptr<UserAttributeValue> CreateFromJson(const JSON::Value& value);

    UserAttributeValue(const UserAttributeValue&) = delete;
    UserAttributeValue& operator=(const UserAttributeValue&) = delete;
    ~UserAttributeValue() = default;

    uint32_t GetId() const { return m_id; }
    const std::wstring& GetName() const { return m_name; }
    int32_t GetTag() const { return m_tag; }

    // "ID" as an unsigned 32-bit number (0 when missing or unreadable) and
    // "Name" as text (empty when missing or not a string); the tag stays.
    // Never fails and never throws, whatever `value` holds.
    bool FromJson(const JSON::Value& value);
    // Writes "ID" and "Name" into `value`, which becomes an object.
    void ToJson(JSON::Value& value) const;

private:
    UserAttributeValue(uint32_t id, std::wstring name, int32_t tag);

    uint32_t m_id = 0;
    std::wstring m_name;
    int32_t m_tag = 0;
};
} // namespace media
