#pragma once
// Which diagnostic tests a device offers and which of its abonents a test
// works on. The answers depend on the device's model and, for the VX-604
// rack, on the boards fitted to it, so they are worked out from the current
// entries on every call: the views ask in bindings, and a board change must
// show at once.

#include "qtsupport/UiEnums.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace OrvAdmin::Ui
{
class AbonentEntry;
class DeviceEntry;
} // namespace OrvAdmin::Ui

namespace OrvAdmin::Ui::Diagnostic
{
// The tests the device offers, in the order the tests view lists them; none
// for a null device or a model without tests.
std::vector<ETestType> TestTypesOfDevice(const DeviceEntry* device);

// The abonents of a VX-604 whose board a per-board test checks, in the
// device's abonent order; none for any other device or test.
std::vector<QString> TestAbonentIds(const DeviceEntry* device, ETestType type);

// The abonents that stand for a device in the operations that act on one.
// Each needs more than three abonents; null when there is none.
// The abonent at position 0.
const AbonentEntry* FirstTestAbonent(const DeviceEntry* device);
// The one whose signal the quality meter measures: the seventeenth of a
// VX-604 (which then needs twenty), the first of any other device.
const AbonentEntry* MeasuringTestAbonent(const DeviceEntry* device);
// The one that plays a file: the first of a panel, the seventeenth of a
// VX-604 (which then needs twenty); none for any other device.
const AbonentEntry* PlayingTestAbonent(const DeviceEntry* device);

// The kind of object that runs a test, and what it is made with.
enum class TestObjectKind
{
    Common,
    FilePlay,
    CommutationInOut,
    ExternalGenThdN,
    TruePeakAndThdNLeftRight,
    TruePeakAndThdNForAbonents,
    FrequencyResponse,
    Gpio,
    SelfGenThdN,
};

struct TestObjectRecipe
{
    TestObjectKind kind = TestObjectKind::Common;
    // The class QML sees.
    const char* className = "";
    // The local test points it reads (the keys of the local test settings);
    // null when it has none. A commutation test has its output in `first`,
    // a left/right test its left and right.
    const wchar_t* firstAbonentKey = nullptr;
    const wchar_t* secondAbonentKey = nullptr;
    // Whether the test switches the panel to its headset first.
    bool headsetSwitching = false;
    // For the per-abonent tests: 0 THD+N over the line or AES boards, 1 over
    // the Dante boards, 2 the relay paths.
    int mode = 0;
};

// The object a test type is run by; empty for None and any value beyond the
// enumeration.
std::optional<TestObjectRecipe> TestObjectRecipeOf(ETestType type);
} // namespace OrvAdmin::Ui::Diagnostic
