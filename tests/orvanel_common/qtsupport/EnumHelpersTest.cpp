// Operation-mode order and comments, the connection states each mode
// allows, automation parameter names, connection subtypes, and the audio
// I/O, automation and test mode predicates, each as a table over every value
// plus numbers outside.

#include "qtsupport/EnumHelpers.h"

#include "intercom/ConnectionSubtypeData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace
{
using namespace OrvanelCommon::Ui;
using M = IntercomOperationMode;
using C = IntercomOperationModeComment;

M Mode(std::uint32_t n)
{
    return static_cast<M>(n);
}
} // namespace

TEST(OperationModeHelpers, CommentAndSortKeyOfEveryMode)
{
    struct Row
    {
        M mode;
        C comment;
        std::uint64_t key;
    };
    const Row rows[] = {
        {M::Undefined, C::None, 1000},
        {M::Any, C::None, 1001},
        {M::Vox, C::None, 14},
        {M::ListenTap, C::None, 3},
        {M::ListenDialog, C::None, 2},
        {M::ListenTapDialog, C::WithTap, 1},
        {M::OffTapDialog, C::MutableWithTap, 4},
        {M::OffListenDialog, C::Mutable, 5},
        {M::OffListen, C::Mutable, 6},
        {M::OffSpeak, C::Mutable, 7},
        {M::OffDialog, C::TelephoneHybrid, 13},
        {M::OffTap, C::Mutable, 8},
        {M::ForcedOff, C::None, 15},
        {M::ForcedListen, C::Forced, 10},
        {M::ForcedTap, C::Forced, 12},
        {M::ForcedSpeak, C::Forced, 11},
        {M::ForcedDialog, C::Forced, 9},
        {M::IndependentDialog, C::None, 16},
        {M::IndependentTapDialog, C::None, 17},
        {Mode(19), C::None, 1019},
        {Mode(std::numeric_limits<std::uint32_t>::max()), C::None, std::uint64_t{0xFFFFFFFFu} + 1000},
    };
    std::set<std::uint64_t> keys;
    for (const Row& row : rows)
    {
        EXPECT_EQ(OperationModeComment(row.mode), row.comment) << static_cast<std::uint32_t>(row.mode);
        EXPECT_EQ(OperationModeSortKey(row.mode), row.key) << static_cast<std::uint32_t>(row.mode);
        keys.insert(row.key);
    }
    // Distinct modes never share a key, also far outside the enumeration
    // (a 32-bit key would wrap 2^32 - 1 + 1000 onto 999 and below).
    EXPECT_EQ(keys.size(), std::size(rows));
    EXPECT_GT(OperationModeSortKey(Mode(std::numeric_limits<std::uint32_t>::max() - 990)),
              OperationModeSortKey(M::IndependentTapDialog));
}

TEST(OperationModeHelpers, SortingOrdersByOfferPositionAndKeepsRepeatsInOrder)
{
    std::vector<M> modes = {M::Any, M::Vox, M::ListenTap, M::ListenTapDialog, M::ForcedOff, M::Undefined};
    SortOperationModes(modes);
    EXPECT_EQ(modes, (std::vector<M>{M::ListenTapDialog, M::ListenTap, M::Vox, M::ForcedOff, M::Undefined, M::Any}));

    std::vector<M> wide = {Mode(0xFFFFFFFFu), M::Vox, Mode(20), M::ListenTapDialog};
    SortOperationModes(wide);
    EXPECT_EQ(wide, (std::vector<M>{M::ListenTapDialog, M::Vox, Mode(20), Mode(0xFFFFFFFFu)}));

    std::vector<M> empty;
    SortOperationModes(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(EnumPredicates, StereoModesAndUiDeviceIdParameter)
{
    const std::map<AudioIoMode, bool> stereo = {
        {AudioIoMode::Default, false}, {AudioIoMode::MonoIo, false},  {AudioIoMode::MonoIn, false},
        {AudioIoMode::MonoOut, false}, {AudioIoMode::StereoIo, true}, {AudioIoMode::StereoIn, true},
        {AudioIoMode::StereoOut, true}, {static_cast<AudioIoMode>(7), false}, {static_cast<AudioIoMode>(-1), false},
    };
    for (const auto& [mode, expected] : stereo)
        EXPECT_EQ(IsStereoIoMode(mode), expected) << static_cast<int>(mode);
    for (int type = -1; type <= 13; ++type)
        EXPECT_EQ(IsUiDeviceIdParameter(static_cast<AutomationParameterType>(type)), type == 11) << type;
}

TEST(EnumPredicates, TestModeFlags)
{
    // Columns: tone, tone 2, tone at the server, tone 2 at the server, loop,
    // loop back.
    struct Row
    {
        ETestMode mode;
        bool flags[6];
    };
    using T = ETestMode;
    const Row rows[] = {
        {T::Off, {false, false, false, false, false, false}},
        {T::Tone, {true, false, false, false, false, false}},
        {T::Loop, {false, false, false, false, true, false}},
        {T::LoopAndTone, {true, false, false, false, true, false}},
        {T::LoopBack, {false, false, false, false, false, true}},
        {T::Tone2, {false, true, false, false, false, false}},
        {T::LoopAndTone2, {false, true, false, false, true, false}},
        {T::ToneServer, {false, false, true, false, false, false}},
        {T::Tone2Server, {false, false, false, true, false, false}},
        {T::ToneAll, {true, false, true, false, false, false}},
        {T::Tone2All, {false, true, false, true, false, false}},
        {T::MuteIn, {false, false, false, false, false, false}},
        {T::PlayAudioFile, {false, false, false, false, false, false}},
        {static_cast<T>(13), {false, false, false, false, false, false}},
    };
    bool (*const predicates[6])(ETestMode) = {TestModeHasTone,        TestModeHasTone2, TestModeHasToneServer,
                                              TestModeHasTone2Server, TestModeHasLoop,  TestModeHasLoopBack};
    for (const Row& row : rows)
    {
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(predicates[p](row.mode), row.flags[p]) << "mode " << static_cast<int>(row.mode) << " flag " << p;
    }
}

TEST(AllowedConnectionStates, EveryModeAndANumberOutside)
{
    using S = IntercomConnectionState;
    const std::vector<S> all{S::Off, S::Listen, S::Speak, S::Dialog, S::Tap};
    // The server's state lists per mode, in interface states, in declaration
    // order; the two tap-dialog modes also keep Listen.
    const std::vector<std::pair<std::uint32_t, std::vector<S>>> rows = {
        {0, all}, // Undefined answers as the server's Any
        {1, all},
        {2, {}}, // Vox: the server decides by voice
        {3, {S::Listen, S::Tap}},
        {4, {S::Listen, S::Dialog}},
        {5, {S::Listen, S::Dialog, S::Tap}},
        {6, {S::Off, S::Listen, S::Dialog, S::Tap}},
        {7, {S::Off, S::Listen, S::Dialog}},
        {8, {S::Off, S::Listen}},
        {9, {S::Off, S::Speak}},
        {10, {S::Off, S::Dialog}},
        {11, {S::Off, S::Tap}},
        {12, {S::Off}},
        {13, {S::Listen}},
        {14, {S::Tap}},
        {15, {S::Speak}},
        {16, {S::Dialog}},
        {17, {S::Off, S::Listen, S::Speak, S::Dialog}},
        {18, {S::Off, S::Listen, S::Speak, S::Dialog, S::Tap}},
        {99, all},
    };
    for (const auto& [mode, expected] : rows)
        EXPECT_EQ(GetAllowedConnectionStates(Mode(mode)), expected) << "mode " << mode;
}

TEST(AutomationParameterNames, EveryTypeAndNumbersOutside)
{
    using P = AutomationParameterType;
    const std::vector<std::pair<int, const char*>> rows = {
        {0, "Undefined"},
        {1, "DeviceId"},
        {2, "GpioPinNum"},
        {3, "AbonentId"},
        {4, "AutomationId"},
        {5, "IntercomConnectionState"},
        {6, "SipStatus"},
        {7, "ServerRole"},
        {8, "OnOff"},
        {9, "SwitchOperation"},
        {10, "Direction"},
        {11, "Undefined"}, // UiDeviceId: the server has no such type
        {12, "Message"},
        {13, "Undefined"},
        {-1, "Undefined"},
    };
    for (const auto& [type, name] : rows)
        EXPECT_EQ(AutomationParameterTypeName(static_cast<P>(type)), QString::fromLatin1(name)) << "type " << type;
}

TEST(ConnectionSubtypeNumber, EmptyAndEveryAlternative)
{
    using OrvanelCommon::ConnectionSubtypeData;
    EXPECT_EQ(MapOptionalEnumValue(std::nullopt), 0);
    const std::vector<std::pair<ConnectionSubtypeData, int>> rows = {
        {{OrvanelCommon::SubtypeNone{}}, 0},
        {{OrvanelCommon::SubtypeMultiabonent{}}, 1},
        {{OrvanelCommon::SubtypeMultiabonentReferenced{L"c-1"}}, 2},
        {{OrvanelCommon::SubtypeSelector{}}, 3},
        {{OrvanelCommon::SubtypeProxy{}}, 4},
    };
    for (const auto& [data, number] : rows)
        EXPECT_EQ(MapOptionalEnumValue(data), number) << "alternative " << data.Data.index();
}
