#pragma once
// The write step every value property of the QML objects shares: store a
// different value and emit its change signal; an equal value emits nothing,
// so bindings on it do not run again.

#include <utility>

namespace OrvAdmin::Ui::detail
{
template <class Object, class Value, class Signal>
bool SetAndNotify(Object& object, Value& stored, const Value& value, Signal changed)
{
    if (stored == value)
        return false;
    stored = value;
    (object.*changed)();
    return true;
}
} // namespace OrvAdmin::Ui::detail
