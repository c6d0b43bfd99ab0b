// The automation parameter kinds and lists, the condition and action
// signatures, the direction, switch-operation and state-machine texts, the
// operation modes with their second names and allowed connection states, and
// the speak-control, input/output and tap modes.

#include "EnumRows.h"

#include "intercom/ConnectStateRules.h"
#include "intercom/IntercomMemberTypes.h"
#include "rest_api/AutomationTexts.h"
#include "rest_api/AutomationTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using namespace OrvanelCommon;
using namespace OrvanelCommon::Automation;
using testsupport::ExpectEnumRows;
using testsupport::ExpectTextsRead;
using P = AutomationParamType;

// Unknown texts are handled in two ways: the parameter kinds fall back to the value numbered 0,
// while directions and switch operations give no value at all. A caller of the first kind
// therefore has to compare with the fallback, not test for a missing result.
TEST(AutomationModeTables, ParameterKindsDirectionsSwitchesAndStateMachines)
{
    ExpectEnumRows<P>({{P::Undefined, L"Undefined"},
                       {P::DeviceId, L"DeviceId"},
                       {P::GpioPinNum, L"GpioPinNum"},
                       {P::AbonentId, L"AbonentId"},
                       {P::AutomationId, L"AutomationId"},
                       {P::IntercomConnectionState, L"IntercomConnectionState"},
                       {P::SipStatus, L"SipStatus"},
                       {P::ServerRole, L"ServerRole"},
                       {P::OnOff, L"OnOff"},
                       {P::SwitchOperation, L"SwitchOperation"},
                       {P::Direction, L"Direction"},
                       {P::Message, L"Message"}},
                      AutomationParamTypeToStr, AutomationParamTypeFromStr);
    // The rows above cover twelve kinds, and 12 belongs to none of them, so it has no text.
    EXPECT_EQ(AutomationParamTypeToStr(static_cast<P>(12)), L"");
    // "deviceId" differs from a real name only in the case of its first letter, which is enough to
    // make it unknown.
    ExpectTextsRead<P>({L"", L"UiDeviceId", L"deviceId"}, AutomationParamTypeFromStr, 0);

    ExpectEnumRows<Direction>({{Direction::In, L"In"}, {Direction::Out, L"Out"}}, DirectionToStr, DirectionFromStr);
    ExpectTextsRead<Direction>({L"in", L"", L"Io"}, DirectionFromStr, std::nullopt);
    using S = SwitchOperation;
    ExpectEnumRows<S>({{S::Off, L"Off"}, {S::On, L"On"}, {S::Toggle, L"Toggle"}}, SwitchOperationToStr,
                      SwitchOperationFromStr);
    ExpectTextsRead<S>({L"toggle", L""}, SwitchOperationFromStr, std::nullopt);
    using A = AutomatonType;
    ExpectEnumRows<A>({{A::Full, L"Full"}, {A::ConditionOperated, L"ConditionOperated"}}, AutomatonTypeToStr,
                      AutomatonTypeFromStr);
    EXPECT_EQ(AutomatonTypeToStr(static_cast<A>(2)), L"");
}

TEST(AutomationModeTables, ParameterListsAndSignatures)
{
    // Copies any range of kinds into a vector, so that one comparison covers both the length and
    // the order of a list.
    const auto list = [](const auto& kinds) { return std::vector<P>(kinds.begin(), kinds.end()); };
    EXPECT_EQ(list(AutomationParamsAbonent), (std::vector<P>{P::AbonentId}));
    EXPECT_EQ(list(AutomationParamsDirectionAbonent), (std::vector<P>{P::Direction, P::AbonentId}));
    EXPECT_EQ(list(AutomationParamsSipStatusAbonent), (std::vector<P>{P::SipStatus, P::AbonentId}));
    // The order is that of the tokens in a text: in "AbonentState:Listen:a1:m1:On" the state comes
    // first, then the abonent, then the automation. The trailing On or Off is not part of the
    // list.
    EXPECT_EQ(list(AutomationParamsAbonentState),
              (std::vector<P>{P::IntercomConnectionState, P::AbonentId, P::AutomationId}));
    EXPECT_EQ(list(AutomationParamsDevice), (std::vector<P>{P::DeviceId}));
    EXPECT_EQ(list(AutomationParamsGpio), (std::vector<P>{P::DeviceId, P::GpioPinNum}));
    EXPECT_EQ(list(AutomationParamsMessage), (std::vector<P>{P::Message}));
    EXPECT_EQ(list(AutomationParamsServer), (std::vector<P>{P::ServerRole}));
    EXPECT_EQ(list(AutomationParamsAutomation), (std::vector<P>{P::AutomationId}));

    // Each signature with valid texts; one text fewer or one more is refused.
    struct Case
    {
        bool condition;
        std::wstring text; // every parameter, trailing one included
    };
    // One valid text for each condition and action kind. TelephoneHybridAir stands in both groups:
    // as a condition it ends in On or Off, as an action it also takes Toggle.
    const std::vector<Case> cases = {
        {true, L"Gpi:d1:3:On"},
        {true, L"ServerActive:B:Off"},
        {true, L"DeviceConnected:d1:On"},
        {true, L"TelephoneHybridAir:m1:On"},
        {true, L"AbonentState:Listen:a1:m1:On"},
        {true, L"AbonentSipStatus:Online:a1:Off"},
        {true, L"DeviceEnabled:d1:On"},
        {true, L"AbonentEnabled:a1:On"},
        {false, L"Gpo:d1:3:On"},
        {false, L"ActivateServer:A"},
        {false, L"TelephoneHybridAir:m1:Toggle"},
        {false, L"SetAbonentState:Dialog:a1:m1"},
        {false, L"Mute:In:a1"},
        {false, L"UnMute:Out:a1"},
        {false, L"UseHeadset:d1:Toggle"},
        {false, L"SetDeviceEnabled:d1:Off"},
        {false, L"SetAbonentEnabled:a1:On"},
    };
    // The two parsers return different types, so only their valid flag is handed on.
    const auto valid = [](bool condition, std::wstring_view text) {
        return condition ? ParseCondition(text).valid : ParseAction(text).valid;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_TRUE(valid(c.condition, c.text));
        // Cutting at the last colon drops the final parameter: "Gpi:d1:3:On" becomes "Gpi:d1:3",
        // which names a pin but holds no value to compare with, and "ActivateServer:A" is left
        // with its kind alone.
        EXPECT_FALSE(valid(c.condition, c.text.substr(0, c.text.rfind(L':'))));
        // The added token has to spoil a text that is valid up to there; surplus tokens are not
        // ignored.
        EXPECT_FALSE(valid(c.condition, c.text + L":x"));
    }
    // The trailing text is read by its kind: a condition ends in On or Off.
    EXPECT_FALSE(ParseCondition(L"Gpi:d1:3:Toggle").valid);
    // UseHeadset takes a switch operation, so Toggle would pass here, but Maybe is none of its
    // texts.
    EXPECT_FALSE(ParseAction(L"UseHeadset:d1:Maybe").valid);
    // Enabling a device is a plain On or Off; there is no toggling, unlike for UseHeadset.
    EXPECT_FALSE(ParseAction(L"SetDeviceEnabled:d1:Toggle").valid);
    // The direction is matched by exact case: "In" is valid and "in" is not.
    EXPECT_FALSE(ParseAction(L"Mute:in:a1").valid);
}

TEST(AutomationModeTables, GpioPinNumbersFitTheirByte)
{
    struct Case
    {
        std::wstring text;
        std::optional<int> pin;
    };
    // 255 is the largest number a byte holds. 256 and 4294967296 are both multiples of 256, so
    // cutting either down to a byte would give 0; they have to be refused before any narrowing.
    const std::vector<Case> cases = {
        {L"1", 1}, {L"255", 255}, {L"256", std::nullopt}, {L"300", std::nullopt}, {L"4294967296", std::nullopt},
        {L"-1", std::nullopt}, {L"x", std::nullopt}, {L"", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const ParameterValue value = ParseParameter(c.text, P::GpioPinNum);
        // An ASSERT, because std::get below throws when the variant holds something other than a
        // GpioPin.
        ASSERT_EQ(value.valid, c.pin.has_value());
        if (c.pin)
        {
            EXPECT_EQ(std::get<GpioPin>(value.value).number, *c.pin);
        }
    }
    // "300" must not switch pin 44.
    EXPECT_FALSE(ParseAction(L"Gpo:d1:300:On").valid);
    // 300 is 256 + 44, so its low byte is 44. Pin 44 itself is accepted, which shows that the text
    // above fails for its number and for nothing else.
    EXPECT_TRUE(ParseAction(L"Gpo:d1:44:On").valid);
}

TEST(AutomationModeTables, OperationModesWithSecondNames)
{
    using M = IntercomOperationMode;
    ExpectEnumRows<M>({{M::Any, L"Any"},
                       {M::Vox, L"Vox"},
                       {M::ListenTap, L"ListenTap"},
                       {M::ListenDialog, L"ListenDialog"},
                       {M::ListenTapDialog, L"ListenTapDialog"},
                       {M::OffListenDialog, L"OffListenDialog"},
                       {M::OffTapDialog, L"OffTapDialog"},
                       {M::OffListen, L"OffListen"},
                       {M::OffSpeak, L"OffSpeak"},
                       {M::OffDialog, L"OffDialog"},
                       {M::OffTap, L"OffTap"},
                       {M::ForcedOff, L"ForcedOff"},
                       {M::ForcedListen, L"ForcedListen"},
                       {M::ForcedTap, L"ForcedTap"},
                       {M::ForcedSpeak, L"ForcedSpeak"},
                       {M::ForcedDialog, L"ForcedDialog"},
                       {M::IndependentDialog, L"IndependentDialog"},
                       {M::IndependentTapDialog, L"IndependentTapDialog"}},
                      IntercomOperationModeToStr, IntercomOperationModeFromStr);
    // Second names read as their mode, which writes its first name.
    EXPECT_EQ(IntercomOperationModeFromStr(L"AlwaysListen"), M::ListenDialog);
    // The second name "Dialog" means OffListenDialog, neither OffDialog nor ForcedDialog, although
    // those look closer.
    EXPECT_EQ(IntercomOperationModeFromStr(L"Dialog"), M::OffListenDialog);
    EXPECT_EQ(IntercomOperationModeFromStr(L"OnlyListen"), M::OffListen);
    EXPECT_EQ(IntercomOperationModeFromStr(L"OnlySpeak"), M::OffSpeak);
    EXPECT_EQ(IntercomOperationModeFromStr(L"Mute"), M::ForcedOff);
    // The eighteen modes above leave 18 without a name.
    EXPECT_EQ(IntercomOperationModeToStr(static_cast<M>(18)), L"");
    // This reader does not report an unknown text: it answers with the mode numbered 11.
    ExpectTextsRead<M>({L"", L"any", L"Mute ", L"Undefined"}, StrToIntercomOperationMode, 11);
}

TEST(AutomationModeTables, ConnectionStatesOfEachOperationMode)
{
    using M = IntercomOperationMode;
    using S = IntercomConnectionState;
    // The state that Vox rests in. No other mode in the table below allows it, not even Any.
    constexpr std::uint8_t kVox = 208;
    struct Case
    {
        M mode;
        // Only the first place matters; the rest is searched, so its order is free.
        std::vector<std::uint8_t> allowed; // the resting state first
        bool singleState;
        bool speakingEnd;
    };
    // For example, ListenDialog allows 1 and 3 and rests at 1: a request for 3 is kept, while a
    // request for 0 is corrected to 1. Vox has just one state, yet does not count as a
    // single-state mode; only the Forced modes do. Any allows all five basic states, but its
    // speak-control mode cannot be changed.
    const std::vector<Case> cases = {
        {M::Any, {0, 1, 2, 3, 4}, false, false},
        {M::Vox, {kVox}, false, false},
        {M::ListenTap, {1, 4}, false, false},
        {M::ListenDialog, {1, 3}, false, true},
        {M::ListenTapDialog, {1, 4, 3}, false, true},
        {M::OffListenDialog, {0, 1, 3}, false, true},
        {M::OffTapDialog, {0, 4, 3, 1}, false, true},
        {M::OffListen, {0, 1}, false, false},
        {M::OffSpeak, {0, 2}, false, true},
        {M::OffDialog, {0, 3}, false, true},
        {M::OffTap, {0, 4}, false, false},
        {M::ForcedOff, {0}, true, false},
        {M::ForcedListen, {1}, true, false},
        {M::ForcedTap, {4}, true, false},
        {M::ForcedSpeak, {2}, true, false},
        {M::ForcedDialog, {3}, true, false},
        // The independent modes let each end of the dialog be switched on its
        // own, so every state of their dialog is theirs.
        {M::IndependentDialog, {0, 1, 2, 3}, false, true},
        {M::IndependentTapDialog, {0, 4, 2, 3, 1}, false, true},
    };
    // The five basic states, the one for Vox, and 240, which no mode in the table lists and each
    // must therefore correct to its resting state.
    const std::vector<std::uint8_t> requests = {0, 1, 2, 3, 4, kVox, 240};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        const S resting = static_cast<S>(c.allowed.front());
        EXPECT_EQ(DefaultConnectState(c.mode), resting);
        for (const std::uint8_t request : requests)
        {
            SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(request));
            const bool allowed = std::find(c.allowed.begin(), c.allowed.end(), request) != c.allowed.end();
            EXPECT_EQ(IsConnectStateAllowed(c.mode, static_cast<S>(request)), allowed);
            // Correction keeps an allowed state as it is and replaces a refused one with the
            // resting state, so the result is a state of the mode in either case.
            EXPECT_EQ(CorrectConnectState(c.mode, static_cast<S>(request)), allowed ? static_cast<S>(request) : resting);
        }
        EXPECT_EQ(HasSingleConnectState(c.mode), c.singleState);
        EXPECT_EQ(CanChangeSpeakControlMode(c.mode), c.speakingEnd);
    }
    // A value that is no mode rests at Off and allows nothing else.
    EXPECT_EQ(DefaultConnectState(static_cast<M>(18)), S::Off);
    EXPECT_FALSE(HasSingleConnectState(static_cast<M>(18)));
    EXPECT_FALSE(CanChangeSpeakControlMode(static_cast<M>(18)));
}

TEST(AutomationModeTables, SpeakControlInputOutputAndTapModes)
{
    using C = IntercomSpeakControlMode;
    ExpectEnumRows<C>({{C::Auto, L"Auto"}, {C::Click, L"Click"}, {C::Hold, L"Hold"}, {C::Unavailable, L"Unavailable"}},
                      IntercomSpeakControlModeToStr, IntercomSpeakControlModeFromStr);
    // The speak-control reader falls back to the mode numbered 0 for an unknown text, whereas the
    // input/output reader below gives no value.
    ExpectTextsRead<C>({L"", L"hold"}, StrToIntercomSpeakControlMode, 0);
    EXPECT_EQ(IntercomSpeakControlModeToStr(static_cast<C>(4)), L"");

    using I = IntercomIoMode;
    ExpectEnumRows<I>({{I::Io, L"Io"}, {I::In, L"In"}, {I::Out, L"Out"}}, IntercomIoModeToStr, IntercomIoModeFromStr);
    ExpectTextsRead<I>({L"", L"io"}, IntercomIoModeFromStr, std::nullopt);
    EXPECT_EQ(IntercomIoModeToStr(static_cast<I>(3)), L"");

    using T = IntercomTapMode;
    ExpectEnumRows<T>({{T::TapIn, L"TapIn"},
                       {T::TapOut, L"TapOut"},
                       {T::TapAbonent, L"TapAbonent"},
                       {T::TapDeviceIn, L"TapDeviceIn"},
                       {T::TapDevice, L"TapDevice"}},
                      IntercomTapModeToStr, IntercomTapModeFromStr);
    // The numbering of the tap modes has gaps: these three values have no name and are written as
    // an empty text.
    for (const int value : {0, 4, 6})
    {
        EXPECT_EQ(IntercomTapModeToStr(static_cast<T>(value)), L"") << value;
    }
    // An unknown text reads as the tap mode numbered 3. It cannot fall back to 0, as the other
    // readers do, and still give a named mode.
    ExpectTextsRead<T>({L"", L"tapin", L"Tap"}, StrToIntercomTapMode, 3);
}
} // namespace
