#pragma once
// Scope of an operation started on a key storage: ends the operation when it
// goes, if it was the one that made it current.

namespace Storage
{
class IKeyStorageContext;

class OperationGuard
{
public:
    OperationGuard() = default;
    OperationGuard(IKeyStorageContext* context, bool owns) : m_context(context), m_owns(owns) {}
    OperationGuard(OperationGuard&& other) noexcept;
    OperationGuard& operator=(OperationGuard&& other) noexcept;
    OperationGuard(const OperationGuard&) = delete;
    OperationGuard& operator=(const OperationGuard&) = delete;
    ~OperationGuard();

    [[nodiscard]] bool OwnsOperation() const { return m_owns; }
    // Ends the operation now when the guard owns it.
    void Reset();

private:
    IKeyStorageContext* m_context = nullptr;
    bool m_owns = false;
};
} // namespace Storage
