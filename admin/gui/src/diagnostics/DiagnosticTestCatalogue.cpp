/*
 * Answers, from a device's model and its fitted boards, which tests it offers, which abonents they
 * work on and what kind of object runs them. One table, kBoardGroups, ties VX-604 boards to tests
 * and is read in both directions: TestTypesOfDevice goes from the fitted boards to the tests,
 * TestAbonentIds from a test back to the abonents whose board matches. The functions that pick a
 * single abonent share AbonentAt for their null and size checks, while TestObjectRecipeOf looks at
 * the test type alone. Nothing is cached or changed here, so the calls depend on no order.
 */
#include "diagnostics/DiagnosticTestCatalogue.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "uirecords/AbonentSpecificData.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <variant>

namespace OrvAdmin::Ui::Diagnostic
{
namespace
{
using OrvanelCommon::Ui::DeviceType;
using OrvanelCommon::Ui::Vx604BoardType;

// A VX-604 abonent without its board block counts as an empty slot.
Vx604BoardType BoardOf(const AbonentEntry& abonent)
{
    // The lookup is by alternative index and gives null when the variant holds another kind of
    // data, where std::get would throw.
    const auto* vx604 = std::get_if<kAbonentVx604Specific>(&abonent.data.specific);
    return vx604 ? vx604->boardType : Vx604BoardType::None;
}

// The board test groups, in the order a rack lists them.
struct BoardGroup
{
    // A group with one board names it twice: a place left out would be zero-filled and match
    // whichever board has the value 0.
    std::array<Vx604BoardType, 2> boards;
    std::array<ETestType, 3> tests;
    // How many places of tests are in use. The rest are zero, which is the number of Vx6xxSpeaker,
    // so a loop that ran past testCount would take that panel test for a board test.
    std::size_t testCount;
};

// The order of the groups is the order in which their tests are offered. A test may stand in one
// group only, because GroupOfTest stops at the first match.
constexpr std::array<BoardGroup, 4> kBoardGroups = {{
    {{Vx604BoardType::AES, Vx604BoardType::AES}, {ETestType::Vx604AesRelay, ETestType::Vx604AesThdN}, 2},
    {{Vx604BoardType::Analog, Vx604BoardType::MIC},
     {ETestType::Vx604LineRelay, ETestType::Vx604LineThdN, ETestType::Vx604LineFrequencyResponse},
     3},
    {{Vx604BoardType::Dante, Vx604BoardType::Dante_Ex}, {ETestType::Vx604DanteThdN}, 1},
    {{Vx604BoardType::DECT, Vx604BoardType::DECT}, {ETestType::Vx604Dect}, 1},
}};

// Null for a test that belongs to no board, such as Vx604Speaker. The result points into the
// constant table and stays valid for the whole run.
const BoardGroup* GroupOfTest(ETestType type)
{
    for (const BoardGroup& group : kBoardGroups)
        for (std::size_t i = 0; i < group.testCount; ++i)
            if (group.tests[i] == type)
                return &group;
    return nullptr;
}

bool Fits(const BoardGroup& group, Vx604BoardType board)
{
    // None is refused before the search, so an empty slot fits no group whatever the table holds.
    return board != Vx604BoardType::None && std::find(group.boards.begin(), group.boards.end(), board) != group.boards.end();
}

// The abonent at a position, or null unless the device has at least `needed` of them. The position
// itself is not checked, so callers must pass one below `needed`. The result points into the
// device's own list and must not be kept beyond it.
const AbonentEntry* AbonentAt(const DeviceEntry* device, std::size_t position, std::size_t needed)
{
    if (device == nullptr || device->abonents.size() < needed)
        return nullptr;
    return &device->abonents[position];
}

constexpr std::size_t kReferenceMinimum = 4;     // more than three
// Counted from zero, so 16 is the seventeenth abonent. With 17 to 19 abonents that position
// exists, yet the minimum of 20 still gives null.
constexpr std::size_t kVx604ReferencePosition = 16;
constexpr std::size_t kVx604ReferenceMinimum = 20;
} // namespace

// The model picks the branch and the order of the insertions is the order of the result. A VX640
// gets 4 + 2 + 3 tests and GPIO, ten in all; a VX608 of revision 2 gets 4 + 3 and no GPIO, seven
// in all.
std::vector<ETestType> TestTypesOfDevice(const DeviceEntry* device)
{
    if (device == nullptr)
        return {};
    const DeviceType type = device->data.deviceType;
    // Decided before isVx6xx is looked at, so this model gets its two tests whatever that flag
    // says.
    if (type == DeviceType::VX601)
        return {ETestType::Vx601ThdN, ETestType::Vx601Gpio};
    if (device->isVx6xx)
    {
        std::vector<ETestType> tests{ETestType::Vx6xxSpeaker, ETestType::Vx6xxIncludedMicrophone,
                                     ETestType::Vx6xxMicrophoneInputXLR, ETestType::Vx6xxMicrophoneInputJack};
        // Inserted here and not at the end, so that the additional inputs are listed right after
        // the other microphone inputs.
        if (type == DeviceType::VX640 || type == DeviceType::VX640T)
            tests.insert(tests.end(), {ETestType::Vx6xxMicrophoneInputAddXLR, ETestType::Vx6xxMicrophoneInputAddJack});
        tests.insert(tests.end(), {ETestType::Vx6xxHeadsetMicrophoneInput, ETestType::Vx6xxHeadsetHeadphoneOutput,
                                   ETestType::Vx6xxLineOutput});
        // The early boards of these two panels have no GPIO header; the
        // revision is compared unsigned, so a nonsense negative one counts
        // as new.
        const bool oldBoard = (type == DeviceType::VX608 || type == DeviceType::VX612) &&
                              static_cast<unsigned int>(device->data.vx6xxBoardRevision) < 3u;
        // A revision of -1 becomes the largest unsigned value, is not below 3 and so keeps the
        // GPIO test. Models other than the two above keep it at any revision.
        if (!oldBoard)
            tests.push_back(ETestType::Vx6xxGpio);
        return tests;
    }
    if (type != DeviceType::VX604)
        return {};
    // The four tests every rack offers, even with no board fitted. With two Analog boards and one
    // Dante_Ex, the loop below adds three line tests and one Dante test, eight in all.
    std::vector<ETestType> tests{ETestType::Vx604Speaker, ETestType::Vx604HeadsetMicrophoneInput,
                                 ETestType::Vx604HeadsetHeadphoneOutput, ETestType::Vx604Gpio};
    // Each group once, however many of its boards are fitted (a Dante and a
    // Dante_Ex board share one test).
    for (const BoardGroup& group : kBoardGroups)
    {
        const bool fitted = std::any_of(device->abonents.begin(), device->abonents.end(),
                                        [&group](const AbonentEntry& abonent) { return Fits(group, BoardOf(abonent)); });
        // Copies only the first testCount places; the whole array would bring in the zero-filled
        // ones.
        if (fitted)
            tests.insert(tests.end(), group.tests.begin(), group.tests.begin() + static_cast<std::ptrdiff_t>(group.testCount));
    }
    return tests;
}

// Uses the same Fits and BoardOf as TestTypesOfDevice, so a per-board test offered for a rack
// finds at least one abonent here as long as the entries have not changed in between. Both must
// keep using the same table.
std::vector<QString> TestAbonentIds(const DeviceEntry* device, ETestType type)
{
    if (device == nullptr || device->data.deviceType != DeviceType::VX604)
        return {};
    const BoardGroup* group = GroupOfTest(type);
    if (group == nullptr)
        return {};
    std::vector<QString> ids;
    // One id for each fitting abonent: with Analog, Dante and MIC boards in that order,
    // Vx604LineThdN gives the ids of the first and the third.
    for (const AbonentEntry& abonent : device->abonents)
        if (Fits(*group, BoardOf(abonent)))
            ids.push_back(abonent.data.abonentId);
    return ids;
}

const AbonentEntry* FirstTestAbonent(const DeviceEntry* device)
{
    return AbonentAt(device, 0, kReferenceMinimum);
}

const AbonentEntry* MeasuringTestAbonent(const DeviceEntry* device)
{
    if (device != nullptr && device->data.deviceType == DeviceType::VX604)
        return AbonentAt(device, kVx604ReferencePosition, kVx604ReferenceMinimum);
    // A null device also ends up here, and AbonentAt turns it into null.
    return AbonentAt(device, 0, kReferenceMinimum);
}

const AbonentEntry* PlayingTestAbonent(const DeviceEntry* device)
{
    // Needed because isVx6xx is read next, before AbonentAt could catch a null device.
    if (device == nullptr)
        return nullptr;
    if (device->isVx6xx)
        return AbonentAt(device, 0, kReferenceMinimum);
    if (device->data.deviceType == DeviceType::VX604)
        return AbonentAt(device, kVx604ReferencePosition, kVx604ReferenceMinimum);
    return nullptr;
}

// Several test types share a class and differ only in the keys, the headset flag or the mode. The
// fields are filled by position, so reordering TestObjectRecipe would change what these lines
// mean.
std::optional<TestObjectRecipe> TestObjectRecipeOf(ETestType type)
{
    using K = TestObjectKind;
    switch (type)
    {
    case ETestType::Vx6xxSpeaker:
    case ETestType::Vx604Speaker:
        return TestObjectRecipe{K::FilePlay, "FilePlayTestObject"};
    case ETestType::Vx6xxIncludedMicrophone:
        return TestObjectRecipe{K::CommutationInOut, "CommutationInOutTestObject",
                                L"Vx6xxIncludedMicrophoneOutAbonentId"};
    case ETestType::Vx6xxMicrophoneInputXLR:
    case ETestType::Vx6xxMicrophoneInputJack:
    case ETestType::Vx6xxMicrophoneInputAddXLR:
    case ETestType::Vx6xxMicrophoneInputAddJack:
    case ETestType::Vx604HeadsetMicrophoneInput:
        return TestObjectRecipe{K::ExternalGenThdN, "ExternalGenThdNTestObject"};
    case ETestType::Vx6xxHeadsetMicrophoneInput:
        // The same class as the inputs above; the two null keys only fill the places before
        // headsetSwitching.
        return TestObjectRecipe{K::ExternalGenThdN, "ExternalGenThdNTestObject", nullptr, nullptr, true};
    case ETestType::Vx6xxHeadsetHeadphoneOutput:
        return TestObjectRecipe{K::TruePeakAndThdNLeftRight, "TruePeakAndThdNLeftRightTestObject",
                                L"Vx6xxHeadsetHeadphoneOutputLeftAbonentId",
                                L"Vx6xxHeadsetHeadphoneOutputRightAbonentId", true};
    case ETestType::Vx6xxLineOutput:
        return TestObjectRecipe{K::TruePeakAndThdNLeftRight, "TruePeakAndThdNLeftRightTestObject",
                                L"Vx6xxLineOutputLeftAbonentId", L"Vx6xxLineOutputRightAbonentId", true};
    case ETestType::Vx604HeadsetHeadphoneOutput:
        return TestObjectRecipe{K::TruePeakAndThdNLeftRight, "TruePeakAndThdNLeftRightTestObject",
                                L"Vx604HeadsetHeadphoneOutputLeftAbonentId",
                                L"Vx604HeadsetHeadphoneOutputRightAbonentId", false};
    case ETestType::Vx6xxGpio:
    case ETestType::Vx604Gpio:
    case ETestType::Vx601Gpio:
        return TestObjectRecipe{K::Gpio, "GPIOTestObject"};
    case ETestType::Vx604LineRelay:
    case ETestType::Vx604AesRelay:
        // The two null keys and the false flag only lead up to the mode, which is the last field.
        return TestObjectRecipe{K::TruePeakAndThdNForAbonents, "TruePeakAndThdNForAbonentsTestObject", nullptr,
                                nullptr, false, 2};
    case ETestType::Vx604LineThdN:
    case ETestType::Vx604AesThdN:
        return TestObjectRecipe{K::TruePeakAndThdNForAbonents, "TruePeakAndThdNForAbonentsTestObject", nullptr,
                                nullptr, false, 0};
    case ETestType::Vx604DanteThdN:
        return TestObjectRecipe{K::TruePeakAndThdNForAbonents, "TruePeakAndThdNForAbonentsTestObject", nullptr,
                                nullptr, false, 1};
    case ETestType::Vx604LineFrequencyResponse:
        return TestObjectRecipe{K::FrequencyResponse, "FrequencyResponseTestObject"};
    case ETestType::Vx604Dect:
        return TestObjectRecipe{K::Common, "CommonTestObject"};
    case ETestType::Vx601ThdN:
        return TestObjectRecipe{K::SelfGenThdN, "SelfGenThdNTestObject"};
    // Listed by name instead of using a default label, so that a compiler that checks switches
    // over enumerations can point out a new test type without a recipe. Numbers outside the
    // enumeration match no case and also reach the empty result.
    case ETestType::None:
        break;
    }
    return std::nullopt;
}
} // namespace OrvAdmin::Ui::Diagnostic
