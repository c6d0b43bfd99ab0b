/*
 * Creates attributes as shared objects and appends values to them.
 */
#include "formats/UserAttribute.h"

#include <utility>

namespace media
{
UserAttribute::UserAttribute(uint32_t id, std::wstring name) : m_id(id), m_name(std::move(name)) {}

std::shared_ptr<UserAttribute> UserAttribute::Create(uint32_t id, std::wstring name)
{
    // Plain `new`, because std::make_shared cannot reach the private constructor.
    return std::shared_ptr<UserAttribute>(new UserAttribute(id, std::move(name)));
}

void UserAttribute::AddValue(std::shared_ptr<UserAttributeValue> value)
{
    m_values.push_back(std::move(value));
}
} // namespace media
