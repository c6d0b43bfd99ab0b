#pragma once
// Numbers QML writes into properties that go out as unsigned 32-bit numbers.
// The engine wraps a negative number written to an unsigned property (and
// a number past 2^31 written to an int one) before any setter runs, so such
// properties are qint64 and each value QML wrote passes the bridge's one
// check (QmlBridge::RefusedValues) before it is taken: a value out of range
// is refused as a failed request, naming it, and changes nothing. The
// objects below the bridge are handed the check by their owner.

#include <QtCore/QtGlobal>

#include <functional>
#include <initializer_list>

namespace OrvAdmin::Ui
{
// A value QML wrote, by the name the refusal gives it.
struct UnsignedValue
{
    const char* name;
    qint64 value;
};

// True when some value does not fit 0 to 4294967295 (the refusal is then
// reported); false when all may be taken.
using UnsignedValuesCheck = std::function<bool(std::initializer_list<UnsignedValue> values)>;
} // namespace OrvAdmin::Ui
