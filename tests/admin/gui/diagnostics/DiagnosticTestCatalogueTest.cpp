// Which tests each device model offers and which abonents a board test
// checks, over devices loaded into the data manager as the server sends
// them; the abonents that stand for a device; and the object each test
// type is run by.

#include "DiagnosticManagerFixture.h"

#include "diagnostics/DiagnosticTestCatalogue.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"

#include <QtCore/QVariantMap>

#include <gtest/gtest.h>

#include <cstring>

namespace diagnostictest
{
namespace
{
using T = ETestType;
using Types = std::vector<T>;

using DiagnosticTestCatalogueTest = DiagnosticManagerFixture;

// Each list is compared as a whole, so a missing, extra, repeated or moved test fails its row. The
// models fix the base list, the board revision decides on GPIO for the VX608, and the boards of a
// VX604 add their tests behind the four it has in any case.
TEST_F(DiagnosticTestCatalogueTest, EachDeviceOffersTheTestsOfItsModelAndBoards)
{
    // The text starts with a comma because it is added behind the members the device already has
    // in its JSON. Revision 2 leaves a VX608 without the GPIO test and revision 3 gives it one.
    const std::string rev2 = ",\"Vx608Specific\":{\"BoardRevision\":2}";
    const std::string rev3 = ",\"Vx608Specific\":{\"BoardRevision\":3}";
    // After the name and model come the number of abonents, the boards and further JSON members.
    // Board lists repeat kinds on purpose: Dante, Dante_Ex, None, Dante must give a single Dante
    // test.
    LoadDevices({
        DeviceMembers("vx640", "VX640", 4),
        DeviceMembers("vx640t", "VX640T", 4),
        DeviceMembers("vx616", "VX616", 4),
        DeviceMembers("vx608r2", "VX608", 4, {}, rev2),
        DeviceMembers("vx608r3", "VX608", 4, {}, rev3),
        DeviceMembers("vx612r2", "VX612", 4, {}, ",\"Vx612Specific\":{\"BoardRevision\":2}"),
        DeviceMembers("vx601", "VX601", 4),
        DeviceMembers("bare604", "VX604", 4),
        DeviceMembers("dante604", "VX604", 4, {"Dante", "Dante_Ex", "None", "Dante"}),
        DeviceMembers("line604", "VX604", 5, {"Analog", "MIC", "Analog", "None", "MIC"}),
        DeviceMembers("full604", "VX604", 5, {"DECT", "AES", "MIC", "Dante_Ex", "AES"}),
        DeviceMembers("dect", "DECT", 4),
        DeviceMembers("virtual", "Virtual", 2),
    });
    const Types panel{T::Vx6xxSpeaker,
                      T::Vx6xxIncludedMicrophone,
                      T::Vx6xxMicrophoneInputXLR,
                      T::Vx6xxMicrophoneInputJack,
                      T::Vx6xxHeadsetMicrophoneInput,
                      T::Vx6xxHeadsetHeadphoneOutput,
                      T::Vx6xxLineOutput};
    Types panelWithGpio = panel;
    // GPIO comes last in the list, so the longer panel list is the seven shared tests plus one at
    // the end, eight in total.
    panelWithGpio.push_back(T::Vx6xxGpio);
    const Types rack{T::Vx604Speaker, T::Vx604HeadsetMicrophoneInput, T::Vx604HeadsetHeadphoneOutput, T::Vx604Gpio};
    // Works on a copy of the rack list, so the rows do not affect each other, and puts the board
    // tests behind the four common ones.
    const auto rackWith = [&rack](Types more) {
        Types all = rack;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // Written out in full because the two additional microphone inputs stand in the middle,
    // between the jack and the headset microphone. Appending to the panel list would give the
    // wrong order.
    const Types large{T::Vx6xxSpeaker,
                      T::Vx6xxIncludedMicrophone,
                      T::Vx6xxMicrophoneInputXLR,
                      T::Vx6xxMicrophoneInputJack,
                      T::Vx6xxMicrophoneInputAddXLR,
                      T::Vx6xxMicrophoneInputAddJack,
                      T::Vx6xxHeadsetMicrophoneInput,
                      T::Vx6xxHeadsetHeadphoneOutput,
                      T::Vx6xxLineOutput,
                      T::Vx6xxGpio};
    // The order of tests does not follow the order of boards: full604 has DECT first and AES
    // second, yet AES tests lead and DECT comes last. Analog and MIC boards share the three line
    // tests, so line604 with two of each still gets them once. The dect and virtual devices are
    // loaded but offer nothing, and unknown is never loaded; the answer is an empty list for these
    // three.
    const struct
    {
        const char* device;
        Types types;
    } cases[] = {
        {"vx640", large},
        {"vx640t", large},
        {"vx616", panelWithGpio},
        {"vx608r2", panel},
        {"vx608r3", panelWithGpio},
        {"vx612r2", panel},
        {"vx601", {T::Vx601ThdN, T::Vx601Gpio}},
        {"bare604", rack},
        {"dante604", rackWith({T::Vx604DanteThdN})},
        {"line604", rackWith({T::Vx604LineRelay, T::Vx604LineThdN, T::Vx604LineFrequencyResponse})},
        {"full604", rackWith({T::Vx604AesRelay, T::Vx604AesThdN, T::Vx604LineRelay, T::Vx604LineThdN,
                              T::Vx604LineFrequencyResponse, T::Vx604DanteThdN, T::Vx604Dect})},
        {"dect", {}},
        {"virtual", {}},
        {"unknown", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.device);
        QVariantList expected;
        // Each element is a map with the single key "type" and the type's number. A further key in
        // the manager's answer would make the lists unequal.
        for (const T type : c.types)
            expected.append(QVariantMap{{QStringLiteral("type"), static_cast<int>(type)}});
        EXPECT_EQ(manager->getTestTypesForDevice(QString::fromLatin1(c.device)), expected);
    }
}

// A board stands for the abonent at its own position. For line604 the boards at 0, 1 and 4 are
// Analog or MIC, so the line tests check a0, a1 and a4. The AES board at 2 gives a2, the empty
// place at 3 gives nothing, and a5 lies beyond the five boards and is in no list.
TEST_F(DiagnosticTestCatalogueTest, ABoardTestCountsTheAbonentsOfItsBoards)
{
    LoadDevices({
        DeviceMembers("line604", "VX604", 6, {"Analog", "MIC", "AES", "None", "MIC"}),
        DeviceMembers("dante604", "VX604", 4, {"Dante", "Dante_Ex", "DECT"}),
        DeviceMembers("vx616", "VX616", 4),
    });
    // Tests that belong to no board, such as speaker and GPIO, have an empty list, as has a board
    // test asked of a panel, of an unknown device or of a rack without that board. Dante and
    // Dante_Ex count as the same kind here.
    const struct
    {
        const char* device;
        T type;
        std::vector<QString> ids;
    } cases[] = {
        {"line604", T::Vx604LineThdN, {"line604-a0", "line604-a1", "line604-a4"}},
        {"line604", T::Vx604LineRelay, {"line604-a0", "line604-a1", "line604-a4"}},
        {"line604", T::Vx604LineFrequencyResponse, {"line604-a0", "line604-a1", "line604-a4"}},
        {"line604", T::Vx604AesThdN, {"line604-a2"}},
        {"line604", T::Vx604AesRelay, {"line604-a2"}},
        {"line604", T::Vx604DanteThdN, {}},
        {"line604", T::Vx604Speaker, {}},
        {"line604", T::Vx604Gpio, {}},
        {"line604", T::None, {}},
        {"dante604", T::Vx604DanteThdN, {"dante604-a0", "dante604-a1"}},
        {"dante604", T::Vx604Dect, {"dante604-a2"}},
        {"vx616", T::Vx604LineThdN, {}},
        {"vx616", T::Vx6xxSpeaker, {}},
        {"unknown", T::Vx604LineThdN, {}},
    };
    for (const auto& c : cases)
    {
        // One device stands in several rows, so the trace needs the type's number as well to tell
        // which row failed.
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(static_cast<int>(c.type)));
        const QString device = QString::fromLatin1(c.device);
        EXPECT_EQ(manager->GetTestAbonentIds(device, c.type), c.ids);
        // The amount has to agree with the list for the empty rows too, where it is 0 and not an
        // error value.
        EXPECT_EQ(manager->getAbonentsAmountForTest(device, c.type), static_cast<int>(c.ids.size()));
    }
}

// The rows sit on both sides of each limit. A VX604 measures and plays with the abonent at 16, but
// only from 20 abonents on: rack19 has an a16 and still gets none. A VX612 needs four abonents
// before it has even a first one. The virtual device measures with a0 but has no abonent for
// playing.
TEST_F(DiagnosticTestCatalogueTest, TheAbonentsThatStandForADeviceNeedEnoughAbonents)
{
    LoadDevices({
        DeviceMembers("rack19", "VX604", 19),
        DeviceMembers("rack20", "VX604", 20),
        DeviceMembers("panel3", "VX612", 3),
        DeviceMembers("panel4", "VX612", 4),
        DeviceMembers("virtual4", "Virtual", 4),
    });
    const struct
    {
        // Null in one of the three id columns means that no abonent may be returned.
        const char* device;
        const char* first;
        const char* measuring;
        const char* playing;
    } cases[] = {
        {"rack19", "rack19-a0", nullptr, nullptr},
        {"rack20", "rack20-a0", "rack20-a16", "rack20-a16"},
        {"panel3", nullptr, nullptr, nullptr},
        {"panel4", "panel4-a0", "panel4-a0", "panel4-a0"},
        {"virtual4", "virtual4-a0", "virtual4-a0", nullptr},
        {"unknown", nullptr, nullptr, nullptr},
    };
    // Turning the result into text makes null comparable and a failure readable. It also makes the
    // checks below compare characters and not pointers.
    const auto idOf = [](const AbonentEntry* abonent) {
        return abonent ? abonent->data.abonentId.toStdString() : std::string("none");
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.device);
        // The last row asks for a device that was never loaded, so the three functions have to
        // answer null for whatever the lookup gives in that case.
        const DeviceEntry* device = data->FindDevice(QString::fromLatin1(c.device));
        EXPECT_EQ(idOf(FirstTestAbonent(device)), c.first ? c.first : "none");
        EXPECT_EQ(idOf(MeasuringTestAbonent(device)), c.measuring ? c.measuring : "none");
        EXPECT_EQ(idOf(PlayingTestAbonent(device)), c.playing ? c.playing : "none");
    }
}

// The objects come with the test runs; until then every request for one
// answers null, and the recipe each type will be made by stands here.
TEST_F(DiagnosticTestCatalogueTest, EachTestTypeNamesTheObjectThatRunsIt)
{
    using K = TestObjectKind;
    // Tests that share a class are told apart by the other columns. The line relay and line THD+N
    // rows have the same kind and class, and only the mode, 2 against 0, separates them; the AES
    // pair is the same, and the Dante row has mode 1.
    const struct
    {
        T type;
        K kind;
        const char* className;
        // These are the keys by which the manager stores and answers test points. A test with a
        // left and a right side names two, the included microphone names only the first, and the
        // remaining rows name none.
        const wchar_t* first;
        const wchar_t* second;
        // The value cannot be worked out from the test's name: the line output of the Vx6xx types
        // has it set, while both headset tests of the Vx604 types do not.
        bool headset;
        int mode;
    } cases[] = {
        {T::Vx6xxSpeaker, K::FilePlay, "FilePlayTestObject", nullptr, nullptr, false, 0},
        {T::Vx6xxIncludedMicrophone, K::CommutationInOut, "CommutationInOutTestObject",
         L"Vx6xxIncludedMicrophoneOutAbonentId", nullptr, false, 0},
        {T::Vx6xxMicrophoneInputXLR, K::ExternalGenThdN, "ExternalGenThdNTestObject", nullptr, nullptr, false, 0},
        {T::Vx6xxMicrophoneInputJack, K::ExternalGenThdN, "ExternalGenThdNTestObject", nullptr, nullptr, false, 0},
        {T::Vx6xxMicrophoneInputAddXLR, K::ExternalGenThdN, "ExternalGenThdNTestObject", nullptr, nullptr, false, 0},
        {T::Vx6xxMicrophoneInputAddJack, K::ExternalGenThdN, "ExternalGenThdNTestObject", nullptr, nullptr, false, 0},
        {T::Vx6xxHeadsetMicrophoneInput, K::ExternalGenThdN, "ExternalGenThdNTestObject", nullptr, nullptr, true, 0},
        {T::Vx6xxHeadsetHeadphoneOutput, K::TruePeakAndThdNLeftRight, "TruePeakAndThdNLeftRightTestObject",
         L"Vx6xxHeadsetHeadphoneOutputLeftAbonentId", L"Vx6xxHeadsetHeadphoneOutputRightAbonentId", true, 0},
        {T::Vx6xxLineOutput, K::TruePeakAndThdNLeftRight, "TruePeakAndThdNLeftRightTestObject",
         L"Vx6xxLineOutputLeftAbonentId", L"Vx6xxLineOutputRightAbonentId", true, 0},
        {T::Vx6xxGpio, K::Gpio, "GPIOTestObject", nullptr, nullptr, false, 0},
        {T::Vx604Speaker, K::FilePlay, "FilePlayTestObject", nullptr, nullptr, false, 0},
        {T::Vx604HeadsetMicrophoneInput, K::ExternalGenThdN, "ExternalGenThdNTestObject", nullptr, nullptr, false, 0},
        {T::Vx604HeadsetHeadphoneOutput, K::TruePeakAndThdNLeftRight, "TruePeakAndThdNLeftRightTestObject",
         L"Vx604HeadsetHeadphoneOutputLeftAbonentId", L"Vx604HeadsetHeadphoneOutputRightAbonentId", false, 0},
        {T::Vx604Gpio, K::Gpio, "GPIOTestObject", nullptr, nullptr, false, 0},
        {T::Vx604LineRelay, K::TruePeakAndThdNForAbonents, "TruePeakAndThdNForAbonentsTestObject", nullptr, nullptr,
         false, 2},
        {T::Vx604LineThdN, K::TruePeakAndThdNForAbonents, "TruePeakAndThdNForAbonentsTestObject", nullptr, nullptr,
         false, 0},
        {T::Vx604LineFrequencyResponse, K::FrequencyResponse, "FrequencyResponseTestObject", nullptr, nullptr, false,
         0},
        {T::Vx604AesRelay, K::TruePeakAndThdNForAbonents, "TruePeakAndThdNForAbonentsTestObject", nullptr, nullptr,
         false, 2},
        {T::Vx604AesThdN, K::TruePeakAndThdNForAbonents, "TruePeakAndThdNForAbonentsTestObject", nullptr, nullptr,
         false, 0},
        {T::Vx604DanteThdN, K::TruePeakAndThdNForAbonents, "TruePeakAndThdNForAbonentsTestObject", nullptr, nullptr,
         false, 1},
        {T::Vx604Dect, K::Common, "CommonTestObject", nullptr, nullptr, false, 0},
        {T::Vx601ThdN, K::SelfGenThdN, "SelfGenThdNTestObject", nullptr, nullptr, false, 0},
        {T::Vx601Gpio, K::Gpio, "GPIOTestObject", nullptr, nullptr, false, 0},
    };
    // Null equals only null. That case has to be decided first, since building a wstring from a
    // null pointer is undefined; after it the texts are compared, not the addresses.
    const auto same = [](const wchar_t* a, const wchar_t* b) {
        return a == nullptr || b == nullptr ? a == b : std::wstring(a) == b;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.className);
        const std::optional<TestObjectRecipe> recipe = TestObjectRecipeOf(c.type);
        // The recipe is dereferenced in the next lines, so an empty one has to end the test here.
        // Class names repeat between rows, hence the type's number in the message.
        ASSERT_TRUE(recipe.has_value()) << static_cast<int>(c.type);
        EXPECT_EQ(recipe->kind, c.kind);
        EXPECT_STREQ(recipe->className, c.className);
        EXPECT_TRUE(same(recipe->firstAbonentKey, c.first));
        EXPECT_TRUE(same(recipe->secondAbonentKey, c.second));
        EXPECT_EQ(recipe->headsetSwitching, c.headset);
        EXPECT_EQ(recipe->mode, c.mode);
    }
    // The type numbers start at zero and None follows the last real one, so its value, 23, is also
    // the number of rows. A type added before None without a row here fails this check.
    EXPECT_EQ(std::size(cases), static_cast<std::size_t>(T::None)) << "every type but None has a recipe";
    // 23 is None itself and 24 the first number after it. The other two stand for a negative
    // number and one far outside.
    for (const int outside : {23, 24, -1, 1000})
    {
        EXPECT_FALSE(TestObjectRecipeOf(static_cast<T>(outside)).has_value()) << outside;
        EXPECT_EQ(manager->getTestObject(QStringLiteral("d"), static_cast<T>(outside)), nullptr) << outside;
    }
}
} // namespace
} // namespace diagnostictest
