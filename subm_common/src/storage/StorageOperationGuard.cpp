#include "storage/StorageOperationGuard.h"

#include <utility>

#include "storage/IKeyStorageContext.h"

namespace Storage
{
OperationGuard::OperationGuard(OperationGuard&& other) noexcept
    : m_context(std::exchange(other.m_context, nullptr)), m_owns(std::exchange(other.m_owns, false))
{
}

OperationGuard& OperationGuard::operator=(OperationGuard&& other) noexcept
{
    if (this != &other)
    {
        Reset();
        m_context = std::exchange(other.m_context, nullptr);
        m_owns = std::exchange(other.m_owns, false);
    }
    return *this;
}

OperationGuard::~OperationGuard()
{
    Reset();
}

void OperationGuard::Reset()
{
    if (m_owns && m_context != nullptr)
        m_context->ResetOperationInfo();
    m_owns = false;
    m_context = nullptr;
}
} // namespace Storage
