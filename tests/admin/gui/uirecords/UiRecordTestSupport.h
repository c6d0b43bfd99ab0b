#pragma once
// Shared steps of the UI record tests: records read from JSON texts as the
// server sends them, member tables, and every value of a UI enumeration.

#include "../../../orvanel_common/rest_api/RestTestJson.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace uirectest
{
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

// One member of a REST record present on its own, and what the UI record
// must then hold.
template <class Rest, class Ui> struct MemberCase
{
    const char* name;
    std::function<void(Rest&)> set;
    std::function<void(const Ui&)> check;
};

// Starts every case from `base` (a record holding only its ids), so that a
// member read from the wrong key, or a member that disturbs another, fails.
template <class Ui, class Rest>
void ExpectEachMember(const Rest& base, const std::vector<MemberCase<Rest, Ui>>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rest record = base;
        c.set(record);
        c.check(Ui(record));
    }
}

// Every key of a Q_ENUM_NS enumeration, in declaration order.
template <class E> std::vector<E> AllValues()
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    std::vector<E> values;
    for (int i = 0; i < meta.keyCount(); ++i)
        values.push_back(static_cast<E>(meta.value(i)));
    return values;
}

inline std::string Text(const QString& text)
{
    return text.toStdString();
}
} // namespace uirectest
