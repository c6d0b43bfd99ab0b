/*
 * Checks the rules that tie an intercom connect state to its operation mode, first as free
 * functions and then through the AbonentConnectState record that applies them. The tables give,
 * for each mode, what a state is corrected to and how the mode narrows on a one-way channel. The
 * setters of the record return false when a request could not be met as asked, yet the record may
 * still have moved to a fallback state. Assign and FromJson bring in modes and state together and
 * end with a state that the modes permit.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "intercom/AbonentConnectState.h"
#include "intercom/ConnectStateRules.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

using namespace OrvanelCommon;

namespace
{
using S = IntercomConnectionState;
using M = IntercomOperationMode;

using testsupport::ParsedJson;

// Reads a record from JSON text. FromJson reports success even when it corrects the state or gets
// something other than an object, unlike SetConnectState and Assign, so the tests have to look at
// the returned members.
AbonentConnectState ReadConnectState(const std::wstring& text)
{
    AbonentConnectState state;
    EXPECT_TRUE(state.FromJson(ParsedJson(text)));
    return state;
}

// Sets the column order of ModeRow::corrected. Both are walked with the same index, so they have
// to change together.
constexpr std::array<S, 6> kStates = {S::Off, S::Listen, S::Speak, S::Dialog, S::Tap, S::Disabled};

// One row per operation mode: the corrected state of Off, Listen, Speak,
// Dialog, Tap and Disabled, the default, and the two mode predicates.
struct ModeRow
{
    M mode;
    // States as plain numbers: 0 Off, 1 Listen, 2 Speak, 3 Dialog, 4 Tap. Numbers are used so that
    // a row can also hold 208, which Vox gives for every state.
    std::array<std::uint8_t, 6> corrected;
    // The state that a record in this mode falls to when it refuses another one.
    std::uint8_t defaultState;
    // True for the Forced modes, which correct every state to the same one.
    bool single;
    bool speakControl;
};

TEST(ConnectStateRules, EveryOperationModeAndState)
{
    // Read a row by column: {1, 1, 1, 3, 1, 1} for ListenDialog means that Listen and Dialog stay
    // as they are, while Off, Speak, Tap and Disabled become Listen. Note that OffTapDialog keeps
    // Listen too.
    const ModeRow rows[] = {
        {M::Any, {0, 1, 2, 3, 4, 0}, 0, false, false},
        {M::Vox, {208, 208, 208, 208, 208, 208}, 208, false, false},
        {M::ListenTap, {1, 1, 1, 1, 4, 1}, 1, false, false},
        {M::ListenDialog, {1, 1, 1, 3, 1, 1}, 1, false, true},
        {M::ListenTapDialog, {1, 1, 1, 3, 4, 1}, 1, false, true},
        {M::OffListenDialog, {0, 1, 0, 3, 0, 0}, 0, false, true},
        {M::OffTapDialog, {0, 1, 0, 3, 4, 0}, 0, false, true},
        {M::OffListen, {0, 1, 0, 0, 0, 0}, 0, false, false},
        {M::OffSpeak, {0, 0, 2, 0, 0, 0}, 0, false, true},
        {M::OffDialog, {0, 0, 0, 3, 0, 0}, 0, false, true},
        {M::OffTap, {0, 0, 0, 0, 4, 0}, 0, false, false},
        {M::ForcedOff, {0, 0, 0, 0, 0, 0}, 0, true, false},
        {M::ForcedListen, {1, 1, 1, 1, 1, 1}, 1, true, false},
        {M::ForcedTap, {4, 4, 4, 4, 4, 4}, 4, true, false},
        {M::ForcedSpeak, {2, 2, 2, 2, 2, 2}, 2, true, false},
        {M::ForcedDialog, {3, 3, 3, 3, 3, 3}, 3, true, false},
        {M::IndependentDialog, {0, 1, 2, 3, 0, 0}, 0, false, true},
        {M::IndependentTapDialog, {0, 1, 2, 3, 4, 0}, 0, false, true},
        // A value that is no mode: everything is Off.
        {static_cast<M>(99), {0, 0, 0, 0, 0, 0}, 0, false, false},
    };
    for (const ModeRow& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.mode));
        EXPECT_EQ(static_cast<int>(DefaultConnectState(row.mode)), row.defaultState);
        EXPECT_EQ(HasSingleConnectState(row.mode), row.single);
        EXPECT_EQ(CanChangeSpeakControlMode(row.mode), row.speakControl);
        for (std::size_t i = 0; i < kStates.size(); ++i)
        {
            const S state = kStates[i];
            SCOPED_TRACE(static_cast<int>(state));
            EXPECT_EQ(static_cast<int>(CorrectConnectState(row.mode, state)), row.corrected[i]);
            // A state is allowed exactly when correction gives it back, so one table serves both
            // functions. Under OffListen, Dialog (3) is corrected to 0 and is therefore not
            // allowed.
            EXPECT_EQ(IsConnectStateAllowed(row.mode, state), row.corrected[i] == static_cast<std::uint8_t>(state));

            // The record under the same mode takes exactly the allowed states
            // (Any takes every state but Disabled; Vox has its own rule).
            if (row.mode == M::Vox || static_cast<int>(row.mode) == 99)
                continue;
            AbonentConnectState record;
            record.OperationMode = row.mode;
            // Listen is stored directly, whether or not the mode permits it. This lets the fall to
            // the default show: under OffSpeak a refused Dialog takes the record from Listen to
            // Off.
            record.ConnectState = S::Listen;
            const bool taken = record.SetConnectState(state);
            // Disabled is refused without applying the fallback, so the record keeps its Listen
            // instead of moving to the default of the mode.
            if (state == S::Disabled)
            {
                EXPECT_FALSE(taken);
                EXPECT_EQ(record.ConnectState, S::Listen);
                continue;
            }
            EXPECT_EQ(taken, row.corrected[i] == static_cast<std::uint8_t>(state));
            // A refusal is not a no-op: the record leaves its old state for the default.
            EXPECT_EQ(static_cast<int>(record.ConnectState), taken ? static_cast<int>(state) : row.defaultState);
        }
    }
}

TEST(ConnectStateRules, OneWayChannels)
{
    const struct
    {
        M mode;
        // What is left when listening is taken away. OffDialog becomes OffSpeak, and a mode
        // without speech, such as OffListen, becomes ForcedOff.
        M speakOnly;
        // What is left when speech is taken away. ListenTapDialog becomes ListenTap, while
        // ListenDialog has just one state left and becomes ForcedListen.
        M listenOnly;
    } rows[] = {
        {M::Any, M::Any, M::Any},
        {M::Vox, M::Vox, M::ForcedOff},
        {M::ListenTap, M::ForcedOff, M::ListenTap},
        {M::ListenDialog, M::OffSpeak, M::ForcedListen},
        {M::ListenTapDialog, M::OffSpeak, M::ListenTap},
        {M::OffListenDialog, M::OffSpeak, M::OffListen},
        {M::OffTapDialog, M::OffSpeak, M::OffTap},
        {M::OffListen, M::ForcedOff, M::OffListen},
        {M::OffSpeak, M::OffSpeak, M::ForcedOff},
        {M::OffDialog, M::OffSpeak, M::OffListen},
        {M::OffTap, M::ForcedOff, M::OffTap},
        {M::ForcedOff, M::ForcedOff, M::ForcedOff},
        {M::ForcedListen, M::ForcedOff, M::ForcedListen},
        {M::ForcedTap, M::ForcedOff, M::ForcedTap},
        {M::ForcedSpeak, M::ForcedSpeak, M::ForcedOff},
        {M::ForcedDialog, M::ForcedSpeak, M::ForcedListen},
        {M::IndependentDialog, M::OffSpeak, M::OffListen},
        {M::IndependentTapDialog, M::OffSpeak, M::OffTap},
        {static_cast<M>(40), M::ForcedOff, M::ForcedOff},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.mode));
        EXPECT_EQ(ToSpeakOnlyOperationMode(row.mode), row.speakOnly);
        EXPECT_EQ(ToListenOnlyOperationMode(row.mode), row.listenOnly);
        // The restricted mode suits the channel it was made for.
        EXPECT_TRUE(row.speakOnly == M::Any ||
                    IsOperationModeAllowedForAudioIo(row.speakOnly, AudioIoMode::MonoIn, true));
        // Any is exempt, because it comes back unchanged and is refused on a one-way channel, as
        // the first check after the loop shows.
        EXPECT_TRUE(row.listenOnly == M::Any ||
                    IsOperationModeAllowedForAudioIo(row.listenOnly, AudioIoMode::MonoOut, true));
    }

    // The last argument decides these cases: OffSpeak on StereoOut passes with false and is
    // refused with true.
    EXPECT_FALSE(IsOperationModeAllowedForAudioIo(M::Any, AudioIoMode::MonoIn, true));
    EXPECT_TRUE(IsOperationModeAllowedForAudioIo(M::ForcedListen, AudioIoMode::MonoIn, false));
    EXPECT_FALSE(IsOperationModeAllowedForAudioIo(M::ForcedListen, AudioIoMode::StereoIn, true));
    EXPECT_TRUE(IsOperationModeAllowedForAudioIo(M::OffSpeak, AudioIoMode::StereoOut, false));
    EXPECT_FALSE(IsOperationModeAllowedForAudioIo(M::OffSpeak, AudioIoMode::StereoOut, true));
    // Both directions, and Default (read as MonoIo), allow every mode.
    for (int mode = 0; mode < 18; ++mode)
    {
        // Asks with true, the value that leads to refusals on the one-way channels above, so the
        // pass is due to the channel itself.
        EXPECT_TRUE(IsOperationModeAllowedForAudioIo(static_cast<M>(mode), AudioIoMode::StereoIo, true));
        EXPECT_TRUE(IsOperationModeAllowedForAudioIo(static_cast<M>(mode), AudioIoMode::Default, false));
    }
}

TEST(ConnectStateRules, VoxModePairs)
{
    const struct
    {
        IntercomVoxMode mode;
        S idle;
        S voice;
    } rows[] = {
        {IntercomVoxMode::OffSpeak, S::Off, S::Speak},       {IntercomVoxMode::OffDialog, S::Off, S::Dialog},
        {IntercomVoxMode::ListenSpeak, S::Listen, S::Speak}, {IntercomVoxMode::ListenDialog, S::Listen, S::Dialog},
        {IntercomVoxMode::TapSpeak, S::Tap, S::Speak},       {IntercomVoxMode::TapDialog, S::Tap, S::Dialog},
    };
    const S allStates[] = {S::Off, S::Listen, S::Speak, S::Dialog, S::Tap, S::Disabled};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.mode));
        const std::optional<VoxConnectStates> pair = VoxModeConnectStates(row.mode);
        // Stops here if there is no pair, since the lines below read through the optional.
        ASSERT_TRUE(pair.has_value());
        EXPECT_EQ(*pair, (VoxConnectStates{row.idle, row.voice}));
        // The mode's number packs the same pair: idle in the low byte.
        const auto packed = static_cast<std::uint32_t>(row.mode);
        // For ListenSpeak the idle state is Listen (1) and the voice state Speak (2), so the
        // number is 0x0201: the low byte gives 1, and shifting by 8 gives 2. Renumbering either
        // enumeration would break this link.
        EXPECT_EQ(static_cast<std::uint32_t>(pair->idle), packed & 0xFFu);
        EXPECT_EQ(static_cast<std::uint32_t>(pair->voice), packed >> 8);
        // An abonent in this Vox mode takes exactly these two states.
        for (const S state : allStates)
        {
            AbonentConnectState abonent;
            abonent.OperationMode = M::Vox;
            abonent.VoxMode = row.mode;
            // Both the result and the stored state are checked below, so a call that reports
            // success but stores a different state does not count as taken.
            const bool inPair = state == row.idle || state == row.voice;
            EXPECT_EQ(abonent.SetConnectState(state) && abonent.ConnectState == state, inPair)
                << static_cast<int>(state);
        }
    }
    // Valid bytes alone do not make a mode. 0x0202 would pair Speak with Speak and 0x0400 would
    // pair Off with Tap, but neither is one of the six pairs above.
    for (const std::int32_t noMode : {0, 0x0100, 0x0202, 0x0400, -1})
        EXPECT_FALSE(VoxModeConnectStates(static_cast<IntercomVoxMode>(noMode)).has_value()) << noMode;
}

TEST(AbonentConnectState, NewRecordAndReset)
{
    AbonentConnectState state;
    EXPECT_EQ(state.ConnectState, S::Off);
    EXPECT_EQ(state.OperationMode, M::ForcedOff);
    EXPECT_EQ(state.TapMode, IntercomTapMode::TapAbonent);
    EXPECT_EQ(state.VoxMode, IntercomVoxMode::ListenDialog);
    EXPECT_EQ(state.SpeakControlMode, IntercomSpeakControlMode::Unavailable);
    EXPECT_EQ(state.StateControlMode, IntercomStateControlMode::Classic);

    // Moves several members away from their starting values. Reset has to bring them back, apart
    // from DialogMode, which is why the expected record is a new one with that single member
    // changed.
    state.OperationMode = M::Any;
    state.ConnectState = S::Dialog;
    state.Role = IntercomRole::Master;
    state.DialogMode = DialogMode::TappingDialog;
    state.StateControlMode = IntercomStateControlMode::Cycle;
    state.Reset();
    AbonentConnectState expected;
    expected.DialogMode = DialogMode::TappingDialog; // kept by Reset
    EXPECT_EQ(state, expected);
}

TEST(AbonentConnectState, VoxTakesOnlyItsTwoStates)
{
    AbonentConnectState state;
    state.OperationMode = M::Vox;
    // The pair of this mode is Tap while idle and Dialog on voice.
    state.VoxMode = IntercomVoxMode::TapDialog;
    EXPECT_TRUE(state.SetConnectState(S::Dialog));
    EXPECT_EQ(state.ConnectState, S::Dialog);
    EXPECT_TRUE(state.SetConnectState(S::Tap));
    // Listen is outside the pair. The record is already in Tap, so this step alone does not tell
    // staying from falling back; the reading test below shows Listen turning into Tap.
    EXPECT_FALSE(state.SetConnectState(S::Listen));
    EXPECT_EQ(state.ConnectState, S::Tap); // the silent state
    // Starts from the voice state to show that a refused Disabled leaves it alone and does not
    // drop the record to Tap.
    state.ConnectState = S::Dialog;
    EXPECT_FALSE(state.SetConnectState(S::Disabled));
    EXPECT_EQ(state.ConnectState, S::Dialog);
}

TEST(AbonentConnectState, DialogModeFollowsTheStateItCameFrom)
{
    AbonentConnectState state;
    state.OperationMode = M::ListenTapDialog;
    // The start state is assigned directly, which bypasses the rules. SetConnectState then picks
    // the dialog mode from it: Tap leads to TappingDialog, Listen to ListeningDialog.
    state.ConnectState = S::Tap;
    EXPECT_TRUE(state.SetConnectState(S::Dialog));
    EXPECT_EQ(state.DialogMode, DialogMode::TappingDialog);
    state.ConnectState = S::Listen;
    EXPECT_TRUE(state.SetConnectState(S::Dialog));
    EXPECT_EQ(state.DialogMode, DialogMode::ListeningDialog);

    // The tap-dialog modes always fall back to tapping; the cycling state
    // control leaves the dialog mode alone.
    state.OperationMode = M::OffTapDialog;
    state.ConnectState = S::Off;
    EXPECT_TRUE(state.SetConnectState(S::Dialog));
    EXPECT_EQ(state.DialogMode, DialogMode::TappingDialog);
    // DialogMode is still TappingDialog from the step before. Going from Listen to Dialog in this
    // operation mode gave ListeningDialog earlier, so the unchanged value shows the effect of
    // Cycle.
    state.OperationMode = M::ListenTapDialog;
    state.StateControlMode = IntercomStateControlMode::Cycle;
    state.ConnectState = S::Listen;
    EXPECT_TRUE(state.SetConnectState(S::Dialog));
    EXPECT_EQ(state.DialogMode, DialogMode::TappingDialog);

    // A refused state under ForcedDialog falls to Dialog and picks the mode.
    state.OperationMode = M::ForcedDialog;
    // Cycle has to be switched off again, or the dialog mode would stay at TappingDialog. The
    // refused call then changes it to ListeningDialog although it returns false.
    state.StateControlMode = IntercomStateControlMode::Classic;
    EXPECT_FALSE(state.SetConnectState(S::Off));
    EXPECT_EQ(state.ConnectState, S::Dialog);
    EXPECT_EQ(state.DialogMode, DialogMode::ListeningDialog);
}

TEST(AbonentConnectState, SpeakControlModeDropsTheSpeech)
{
    const struct
    {
        M mode;
        // Decides where a dropped Dialog lands: Tap for TappingDialog, Listen for ListeningDialog.
        // IndependentDialog has no Tap, so its row ends in Off.
        DialogMode dialogMode;
        S state;
        S expected;
        // False when the change of speak control forced the record out of its state, true when the
        // state could stay.
        bool result;
    } cases[] = {
        {M::IndependentTapDialog, DialogMode::TappingDialog, S::Dialog, S::Tap, false},
        {M::IndependentTapDialog, DialogMode::ListeningDialog, S::Dialog, S::Listen, false},
        {M::IndependentDialog, DialogMode::TappingDialog, S::Dialog, S::Off, false},
        {M::OffSpeak, DialogMode::ListeningDialog, S::Speak, S::Off, false},
        {M::OffListenDialog, DialogMode::ListeningDialog, S::Listen, S::Listen, true}, // no speech
        {M::ForcedDialog, DialogMode::ListeningDialog, S::Dialog, S::Dialog, true},    // single state
        {M::Any, DialogMode::ListeningDialog, S::Dialog, S::Dialog, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AbonentConnectState state;
        state.OperationMode = c.mode;
        state.DialogMode = c.dialogMode;
        state.ConnectState = c.state;
        EXPECT_EQ(state.SetSpeakControlMode(IntercomSpeakControlMode::Click), c.result);
        EXPECT_EQ(state.ConnectState, c.expected);
        // The new speak control mode is stored even when the first call returned false, and the
        // dialog mode is left as it was.
        EXPECT_EQ(state.SpeakControlMode, IntercomSpeakControlMode::Click);
        EXPECT_EQ(state.DialogMode, c.dialogMode);
        // The same mode again changes nothing.
        EXPECT_TRUE(state.SetSpeakControlMode(IntercomSpeakControlMode::Click));
        EXPECT_EQ(state.ConnectState, c.expected);
    }
}

TEST(AbonentConnectState, AssignTakesModesThenState)
{
    AbonentConnectState other;
    other.OperationMode = M::OffListenDialog;
    other.ConnectState = S::Dialog;
    other.Role = IntercomRole::Program;
    other.SpeakControlMode = IntercomSpeakControlMode::Hold;
    other.DialogMode = DialogMode::TappingDialog;
    other.StateControlMode = IntercomStateControlMode::Cycle;
    other.TapMode = IntercomTapMode::TapDevice;

    AbonentConnectState state;
    // The order matters here: a new record is in ForcedOff, which would refuse Dialog. Only after
    // OffListenDialog has been taken over is the state allowed and the result true.
    EXPECT_TRUE(state.Assign(other));
    EXPECT_EQ(state, other);

    // A state the other record's mode forbids is corrected, and reported.
    other.ConnectState = S::Tap;
    // The OffListenDialog row of the first table gives 0 for Tap, so the state becomes Off. The
    // modes are taken over unchanged even though the result is false.
    AbonentConnectState corrected;
    EXPECT_FALSE(corrected.Assign(other));
    EXPECT_EQ(corrected.ConnectState, S::Off);
    EXPECT_EQ(corrected.OperationMode, M::OffListenDialog);
    EXPECT_EQ(corrected.DialogMode, DialogMode::TappingDialog);
}

TEST(AbonentConnectState, ReadingAppliesTheRules)
{
    EXPECT_EQ(ReadConnectState(L"{}"), AbonentConnectState{});
    // OffListen does not permit Dialog, so the state read is Off; the next line shows the same
    // text kept under Any.
    EXPECT_EQ(ReadConnectState(LR"({"OperationMode":"OffListen","ConnectState":"Dialog"})").ConnectState, S::Off);
    EXPECT_EQ(ReadConnectState(LR"({"OperationMode":"Any","ConnectState":"Dialog"})").ConnectState, S::Dialog);
    // Disabled is refused even under Any, and the record keeps the Off it started with.
    EXPECT_EQ(ReadConnectState(LR"({"OperationMode":"Any","ConnectState":"Disabled"})").ConnectState, S::Off);
    // Listen is outside the Tap and Dialog pair, so the record falls to the idle state Tap and not
    // to Off.
    EXPECT_EQ(ReadConnectState(LR"({"OperationMode":"Vox","VoxMode":"TapDialog","ConnectState":"Listen"})").ConnectState, S::Tap);
    EXPECT_EQ(ReadConnectState(LR"({"OperationMode":"Vox","VoxMode":"TapDialog","ConnectState":"Dialog"})").ConnectState,
              S::Dialog);
    // InGroupReturn is a second text for InGroupExternal, while an unknown role such as Boss gives
    // Default.
    EXPECT_EQ(ReadConnectState(LR"({"Role":"InGroupReturn"})").Role, IntercomRole::InGroupExternal);
    EXPECT_EQ(ReadConnectState(LR"({"Role":"Boss"})").Role, IntercomRole::Default);
    // A missing speak-control mode is Unavailable, an unknown one Auto.
    EXPECT_EQ(ReadConnectState(LR"({"SpeakControlMode":"Sometimes"})").SpeakControlMode, IntercomSpeakControlMode::Auto);
    // Second names of the operation modes are read.
    EXPECT_EQ(ReadConnectState(LR"({"OperationMode":"OnlySpeak"})").OperationMode, M::OffSpeak);
    // Texts of the wrong JSON type read as missing.
    const AbonentConnectState mistyped = ReadConnectState(LR"({"OperationMode":3,"ConnectState":["Dialog"],"TapMode":{}})");
    // A list that holds a valid state text does not count as that text.
    EXPECT_EQ(mistyped, AbonentConnectState{});
    // Not an object at all.
    for (const wchar_t* text : {L"[]", L"17", L"\"Dialog\"", L"null"})
        EXPECT_EQ(ReadConnectState(text), AbonentConnectState{}) << text;
}

TEST(AbonentConnectState, WritesEightTextsAndReadsBack)
{
    AbonentConnectState state;
    state.OperationMode = M::IndependentTapDialog;
    // Tap is permitted under IndependentTapDialog. This matters for the round trip, because
    // reading applies the rules and a forbidden state would come back corrected and differ.
    state.ConnectState = S::Tap;
    state.VoxMode = IntercomVoxMode::OffSpeak;
    state.Role = IntercomRole::InGroupMaster;
    state.SpeakControlMode = IntercomSpeakControlMode::Hold;
    state.DialogMode = DialogMode::TappingDialog;
    state.StateControlMode = IntercomStateControlMode::Cycle;
    JSON::Value value;
    state.ToJson(value);
    EXPECT_EQ(value.ToString(),
              LR"({"ConnectState":"Tap","DialogMode":"TappingDialog","OperationMode":"IndependentTapDialog",)"
              LR"("Role":"InGroupMaster","SpeakControlMode":"Hold","StateControlMode":"Cycle",)"
              LR"("TapMode":"TapAbonent","VoxMode":"OffSpeak"})");
    AbonentConnectState back;
    EXPECT_TRUE(back.FromJson(value));
    EXPECT_EQ(back, state);

    // The writer adds to what the value holds; a value without a text is
    // written empty.
    JSON::Value target = ParsedJson(LR"({"Other":1})");
    AbonentConnectState vox;
    vox.ConnectState = static_cast<S>(kVoxRuleState);
    vox.ToJson(target);
    EXPECT_EQ(target.GetItem(L"Other").GetInt32(), 1);
    EXPECT_EQ(target.GetItem(L"ConnectState").GetString(), L"");
}

TEST(ConnectStateLookups, FallbacksOfUnknownTexts)
{
    // The lookups answer an unknown text with a fixed value and no error, so a caller cannot tell
    // Shout from a real Off.
    EXPECT_EQ(StrToConnectState(L"Shout"), S::Off);
    EXPECT_EQ(StrToConnectState(L"Tap"), S::Tap);
    EXPECT_EQ(ConnectStateToStr(static_cast<S>(kVoxRuleState)), L"");
    EXPECT_EQ(StrToIntercomOperationMode(L"Mute"), M::ForcedOff);
    EXPECT_EQ(StrToIntercomOperationMode(L"Loud"), M::ForcedOff);
    // A second name that does not lead where its wording suggests: AlwaysListen gives
    // ListenDialog, not ForcedListen.
    EXPECT_EQ(StrToIntercomOperationMode(L"AlwaysListen"), M::ListenDialog);
    EXPECT_EQ(StrToIntercomTapMode(L"x"), IntercomTapMode::TapAbonent);
    EXPECT_EQ(StrToIntercomVoxMode(L"x"), IntercomVoxMode::ListenDialog);
    EXPECT_EQ(StrToIntercomSpeakControlMode(L"x"), IntercomSpeakControlMode::Auto);
    EXPECT_EQ(StrToIntercomStateControlMode(L"Cycle"), IntercomStateControlMode::Cycle);
    EXPECT_EQ(StrToIntercomStateControlMode(L"x"), IntercomStateControlMode::Classic);
    // Two texts lead to this role but only one is written, so a record read with InGroupReturn is
    // written back as InGroupExternal.
    EXPECT_EQ(StrToIntercomRole(L"InGroupReturn"), IntercomRole::InGroupExternal);
    EXPECT_EQ(IntercomRoleToStr(IntercomRole::InGroupExternal), L"InGroupExternal");
    EXPECT_EQ(StrToDialogMode(L"x"), DialogMode::ListeningDialog);
    EXPECT_EQ(DialogModeToStr(DialogMode::TappingDialog), L"TappingDialog");
}
} // namespace
