#pragma once
// An element of the reference lists that the administrator's entries keep
// and compare to notice changes.

#include <cstdint>
#include <optional>
#include <vector>

#include "intercom/IntercomAbonentRef.h"

namespace OrvanelCommon
{
struct ConnectionReference
{
    std::int32_t Kind = 0;
    std::optional<std::int32_t> Number;
    std::optional<std::vector<IntercomAbonentRef>> References;

    // Equal kinds, numbers both absent or equal, reference lists both absent
    // or equal element by element in order.
    bool operator==(const ConnectionReference& other) const = default;
};
} // namespace OrvanelCommon
