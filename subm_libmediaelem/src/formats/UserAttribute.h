#pragma once
// A media metadata user attribute: one kind of named values (categories,
// artists, authors; see MetadataUserAttributes.h) with its values in the
// order they were added, duplicates allowed. Always created and held as a
// shared object; no lock.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/UserAttributeValue.h"

namespace media
{
class UserAttribute
{
public:
    using ValueList = std::vector<std::shared_ptr<UserAttributeValue>>;

    // A new attribute of kind `id` named `name`, without values.
    static std::shared_ptr<UserAttribute> Create(uint32_t id, std::wstring name);

    UserAttribute(const UserAttribute&) = delete;
    UserAttribute& operator=(const UserAttribute&) = delete;
    ~UserAttribute() = default;

    uint32_t GetId() const { return m_id; }
    const std::wstring& GetName() const { return m_name; }

    // Appends `value` (shared, not copied).
    void AddValue(std::shared_ptr<UserAttributeValue> value);
    // A new list sharing the values, in the order added.
    ValueList GetValues() const { return m_values; }

private:
    UserAttribute(uint32_t id, std::wstring name);

    uint32_t m_id = 0;
    std::wstring m_name;
    ValueList m_values;
};
} // namespace media
