#pragma once
// A result value together with an error value: either the operation produced
// a value (HasValue, and the error is OK), or the error says why not.

#include "core/ErrInfo.h"

#include <string>
#include <utility>

namespace cmn
{
// E is ErrInfo or a class derived from it.
template <typename T, typename E = ErrInfo>
class ValueOrErrInfoBase
{
public:
    // A value; the error is an OK value located at this constructor.
    ValueOrErrInfoBase(T value)
        : m_value(std::move(value)), m_hasValue(true),
          m_err(__PRETTY_FUNCTION__, "subm_common/src/ValueOrErrInfo", 16)
    {
    }

    // No value: the error tells why.
    ValueOrErrInfoBase(E err) : m_value(), m_hasValue(false), m_err(std::move(err)) {}

    [[nodiscard]] bool HasValue() const { return m_hasValue; }

    const T& GetValue() const { return m_value; }
    T& GetValue() { return m_value; }

    const E& GetErr() const { return m_err; }
    E& GetErr() { return m_err; }

protected:
    T m_value;
    bool m_hasValue;
    E m_err;
};
} // namespace cmn
