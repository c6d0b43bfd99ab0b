#pragma once
// More helpers of the UI record tests, beside RecordTestSupport.h: the JSON
// text a record writes, member tables, and every key of a UI enumeration.

#include "RecordTestSupport.h"

#include <QtCore/QMetaEnum>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace uirectest
{
using uirecordtest::ParseJson;
using uirecordtest::ReadRecord;

// The compact text of what the record's writer produces in a fresh value.
template <class Record> std::wstring Written(const Record& record)
{
    JSON::Value value;
    record.ToJson(value);
    return value.ToString();
}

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
} // namespace uirectest
