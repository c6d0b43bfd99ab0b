/*
 * Answers questions about the UI enumerations that need more than a text: which connection states
 * a mode permits, which comment and rank a mode has, and what an audio or test mode includes.
 * Where the rule or name belongs to the server side, the UI value is first translated through a
 * pair table and the server function is asked. The other functions decide by direct comparison or
 * a switch. None of them keeps state, so they can be called in any order.
 */
#include "qtsupport/EnumHelpers.h"

#include "intercom/ConnectStateRules.h"
#include "intercom/ConnectionSubtypeData.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"

#include <QtCore/QMetaEnum>

#include <algorithm>
#include <variant>

namespace OrvanelCommon::Ui
{
std::vector<IntercomConnectionState> GetAllowedConnectionStates(IntercomOperationMode mode)
{
    // A mode without a pair finds the table's default, the server's Any.
    const OrvanelCommon::IntercomOperationMode serverMode = IntercomOperationModeTable().Find(mode);
    // The states are read from Qt's meta-object data, so a newly declared state is considered
    // without a change here. The result follows the order of declaration.
    const QMetaEnum states = QMetaEnum::fromType<IntercomConnectionState>();
    std::vector<IntercomConnectionState> allowed;
    for (int i = 0; i < states.keyCount(); ++i)
    {
        const auto state = static_cast<IntercomConnectionState>(states.value(i));
        // Undefined is skipped before the server rule is asked, so it can't appear in the result
        // whatever the mode.
        if (state == IntercomConnectionState::Undefined)
            continue;
        if (OrvanelCommon::IsConnectStateAllowed(serverMode, IntercomConnectionStateTable().Find(state)))
            allowed.push_back(state);
    }
    return allowed;
}

QString AutomationParameterTypeName(AutomationParameterType type)
{
    return QtCommon::ToQString(OrvanelCommon::AutomationParamTypeToStr(AutomationParameterTypeTable().Find(type)));
}

int MapOptionalEnumValue(const std::optional<OrvanelCommon::ConnectionSubtypeData>& subtype)
{
    // A variant left without a value by a throwing assignment has no
    // position: it reads like a record without subtype data.
    if (!subtype || subtype->Data.valueless_by_exception())
        return static_cast<int>(IntercomConnectionSubtype::None);
    // The variant's index is taken as the enumerator's value: index 2 becomes the
    // ConnectionSubtype with value 2. The alternatives of the variant and the enumerators must
    // therefore stay in the same order.
    const auto position = static_cast<OrvanelCommon::ConnectionSubtype>(subtype->Data.index());
    return static_cast<int>(IntercomConnectionSubtypeTable().Convert(position));
}

IntercomOperationModeComment OperationModeComment(IntercomOperationMode mode)
{
    using M = IntercomOperationMode;
    using C = IntercomOperationModeComment;
    switch (mode)
    {
    case M::ListenTapDialog:
        return C::WithTap;
    case M::OffTapDialog:
        return C::MutableWithTap;
    case M::OffListenDialog:
    case M::OffListen:
    case M::OffSpeak:
    case M::OffTap:
        return C::Mutable;
    case M::OffDialog:
        return C::TelephoneHybrid;
    case M::ForcedListen:
    case M::ForcedTap:
    case M::ForcedSpeak:
    case M::ForcedDialog:
        return C::Forced;
    // Modes not named above, such as ListenDialog or Vox, get no comment.
    default:
        break;
    }
    return C::None;
}

// Gives the display rank of a mode, independent of the enumerators' values. The listed modes take
// 1 to 17, and a smaller key comes first.
std::uint64_t OperationModeSortKey(IntercomOperationMode mode)
{
    using M = IntercomOperationMode;
    switch (mode)
    {
    case M::ListenTapDialog:
        return 1;
    case M::ListenDialog:
        return 2;
    case M::ListenTap:
        return 3;
    case M::OffTapDialog:
        return 4;
    case M::OffListenDialog:
        return 5;
    case M::OffListen:
        return 6;
    case M::OffSpeak:
        return 7;
    case M::OffTap:
        return 8;
    case M::ForcedDialog:
        return 9;
    case M::ForcedListen:
        return 10;
    case M::ForcedSpeak:
        return 11;
    case M::ForcedTap:
        return 12;
    case M::OffDialog:
        return 13;
    case M::Vox:
        return 14;
    case M::ForcedOff:
        return 15;
    case M::IndependentDialog:
        return 16;
    case M::IndependentTapDialog:
        return 17;
    default:
        break;
    }
    // A mode without a rank goes behind the ranked ones, ordered by its value: value 30 gives
    // 1030, well after 17.
    return static_cast<std::uint64_t>(mode) + 1000;
}

// Sorts in place by rank: Vox (14), OffTap (8), ListenTapDialog (1) becomes ListenTapDialog,
// OffTap, Vox.
void SortOperationModes(std::span<IntercomOperationMode> modes)
{
    std::stable_sort(modes.begin(), modes.end(), [](IntercomOperationMode a, IntercomOperationMode b) {
        return OperationModeSortKey(a) < OperationModeSortKey(b);
    });
}

bool IsStereoIoMode(AudioIoMode mode)
{
    return mode == AudioIoMode::StereoIo || mode == AudioIoMode::StereoIn || mode == AudioIoMode::StereoOut;
}

bool IsUiDeviceIdParameter(AutomationParameterType type)
{
    return type == AutomationParameterType::UiDeviceId;
}

// The test predicates overlap: ToneAll counts here and in TestModeHasToneServer, and LoopAndTone
// counts here and in TestModeHasLoop.
bool TestModeHasTone(ETestMode mode)
{
    return mode == ETestMode::Tone || mode == ETestMode::LoopAndTone || mode == ETestMode::ToneAll;
}

bool TestModeHasTone2(ETestMode mode)
{
    return mode == ETestMode::Tone2 || mode == ETestMode::LoopAndTone2 || mode == ETestMode::Tone2All;
}

bool TestModeHasToneServer(ETestMode mode)
{
    return mode == ETestMode::ToneServer || mode == ETestMode::ToneAll;
}

bool TestModeHasTone2Server(ETestMode mode)
{
    return mode == ETestMode::Tone2Server || mode == ETestMode::Tone2All;
}

bool TestModeHasLoop(ETestMode mode)
{
    return mode == ETestMode::Loop || mode == ETestMode::LoopAndTone || mode == ETestMode::LoopAndTone2;
}

// LoopBack is separate from Loop: neither predicate is true for the other's mode.
bool TestModeHasLoopBack(ETestMode mode)
{
    return mode == ETestMode::LoopBack;
}
} // namespace OrvanelCommon::Ui
