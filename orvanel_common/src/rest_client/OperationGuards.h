#pragma once
// The refusals that come before any request is started (a missing record,
// an empty id text, an empty list) and the request type of a per-server
// operation. Shared by the files that hold the client's operations by area.

#include <memory>
#include <string>
#include <vector>

namespace RestApi::detail
{
template <class T> bool Missing(const std::shared_ptr<T>& record)
{
    return !record;
}
template <class T> bool Missing(const std::shared_ptr<std::vector<T>>& list)
{
    return !list || list->empty();
}
inline bool Missing(const std::wstring& id)
{
    return id.empty();
}
inline bool Missing(const std::vector<std::wstring>& ids)
{
    return ids.empty();
}

// Server 0 is server A, any other server B.
inline int ByServer(int server, int typeA, int typeB)
{
    return server == 0 ? typeA : typeB;
}
} // namespace RestApi::detail
