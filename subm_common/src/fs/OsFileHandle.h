#pragma once
// Base of every open file and search object of fs::implFS: the system handle
// and the object's place in the owner's registry, through which the owner can
// close what is still open when it is destroyed.

#include <cstddef>
#include <cstdint>

namespace fs
{

class implFS;

class OsFileHandle
{
public:
    static constexpr int kInvalidHandle = -1;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    OsFileHandle(implFS& owner, int handle);
    // Leaves the owner's registry; the derived class has closed the handle.
    virtual ~OsFileHandle();
    OsFileHandle(const OsFileHandle&) = delete;
    OsFileHandle& operator=(const OsFileHandle&) = delete;

    [[nodiscard]] virtual bool IsRegistered() const { return m_slot != kNoSlot; }

    int GetHandle() const { return m_handle; }
    size_t GetSlot() const { return m_slot; }

protected:
    [[nodiscard]] bool IsOpen() const { return m_handle != kInvalidHandle; }
    // Stores `code` as the last error; returns false for the caller to return.
    bool Fail(int code)
    {
        m_lastError = static_cast<uint32_t>(code);
        return false;
    }

    int m_handle;
    implFS* m_owner;
    size_t m_slot = kNoSlot;
    uint32_t m_lastError = 0;

private:
    friend class implFS;
};

} // namespace fs
