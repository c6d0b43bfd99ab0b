#include "fs/OsFileHandle.h"

#include "fs/ImplFS.h"

namespace fs
{

OsFileHandle::OsFileHandle(implFS& owner, int handle)
    : m_handle(handle)
    , m_owner(&owner)
{
}

OsFileHandle::~OsFileHandle()
{
    if (m_slot != kNoSlot && m_owner)
        m_owner->Unregister(*this);
}

} // namespace fs
