#include "intercom/AbonentConnectState.h"

#include "intercom/ConnectStateRules.h"
#include "intercom/IntercomMemberTexts.h"
#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
namespace
{
using S = IntercomConnectionState;
using M = IntercomOperationMode;
using namespace texts;
using DialogModeTexts = RestApi::EnumTexts<&DialogModeToStr, &DialogModeFromStr>;

// The state while the voice is silent (low byte) and while it is active.
S VoxSilentState(IntercomVoxMode mode)
{
    return static_cast<S>(static_cast<std::uint32_t>(mode) & 0xFFu);
}

S VoxActiveState(IntercomVoxMode mode)
{
    return static_cast<S>((static_cast<std::uint32_t>(mode) >> 8) & 0xFFu);
}

bool IsTapDialogMode(M mode)
{
    return mode == M::OffTapDialog || mode == M::IndependentTapDialog;
}
} // namespace

const RestApi::RecordFields& AbonentConnectState::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<AbonentConnectState>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&AbonentConnectState::ConnectState, ConnectionStateTexts>(L"ConnectState", S::Off),
        F::Enum<&AbonentConnectState::OperationMode, OperationModeTexts>(L"OperationMode", M::ForcedOff),
        F::Enum<&AbonentConnectState::TapMode, TapModeTexts>(L"TapMode", IntercomTapMode::TapAbonent),
        F::Enum<&AbonentConnectState::VoxMode, VoxModeTexts>(L"VoxMode", IntercomVoxMode::ListenDialog),
        F::Enum<&AbonentConnectState::Role, RoleTexts>(L"Role", IntercomRole::Default),
        // A missing mode is Unavailable, an unknown text Auto.
        F::Enum<&AbonentConnectState::SpeakControlMode, SpeakControlTexts>(
            L"SpeakControlMode", IntercomSpeakControlMode::Unavailable, IntercomSpeakControlMode::Auto),
        F::Enum<&AbonentConnectState::DialogMode, DialogModeTexts>(L"DialogMode",
                                                                   OrvanelCommon::DialogMode::ListeningDialog),
        F::Enum<&AbonentConnectState::StateControlMode, StateControlTexts>(L"StateControlMode",
                                                                           IntercomStateControlMode::Classic),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void AbonentConnectState::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool AbonentConnectState::operator==(const AbonentConnectState& other) const
{
    return RestApi::RecordsEqual(*this, other);
}

void AbonentConnectState::Reset()
{
    ConnectState = S::Off;
    OperationMode = M::ForcedOff;
    TapMode = IntercomTapMode::TapAbonent;
    VoxMode = IntercomVoxMode::ListenDialog;
    Role = IntercomRole::Default;
    SpeakControlMode = IntercomSpeakControlMode::Unavailable;
    StateControlMode = IntercomStateControlMode::Classic;
}

bool AbonentConnectState::SetConnectState(S state)
{
    if (state == S::Disabled)
        return false;
    if (OperationMode == M::Any)
    {
        ConnectState = state;
        return true;
    }
    if (OperationMode == M::Vox)
    {
        const bool kept = state == VoxSilentState(VoxMode) || state == VoxActiveState(VoxMode);
        ConnectState = kept ? state : VoxSilentState(VoxMode);
        return kept;
    }
    const bool classic = StateControlMode == IntercomStateControlMode::Classic;
    if (CorrectConnectState(OperationMode, state) == state)
    {
        if (state == S::Dialog && classic)
        {
            // From tapping the dialog falls back to tapping again.
            const bool tapping =
                (ConnectState == S::Tap && OperationMode == M::ListenTapDialog) || IsTapDialogMode(OperationMode);
            DialogMode =
                tapping ? OrvanelCommon::DialogMode::TappingDialog : OrvanelCommon::DialogMode::ListeningDialog;
        }
        ConnectState = state;
        return true;
    }
    ConnectState = DefaultConnectState(OperationMode);
    if (ConnectState == S::Dialog && classic)
    {
        const bool tapping = OperationMode == M::ListenTapDialog || IsTapDialogMode(OperationMode);
        DialogMode = tapping ? OrvanelCommon::DialogMode::TappingDialog : OrvanelCommon::DialogMode::ListeningDialog;
    }
    return false;
}

bool AbonentConnectState::SetSpeakControlMode(IntercomSpeakControlMode mode)
{
    if (mode == SpeakControlMode)
        return true;
    SpeakControlMode = mode;
    if (OperationMode == M::Any || OperationMode == M::Vox || HasSingleConnectState(OperationMode) ||
        !ConnectStateSpeaks(ConnectState))
        return true;
    S silent = RemoveSpeech(ConnectState);
    if (silent == S::Listen && DialogMode == OrvanelCommon::DialogMode::TappingDialog)
        silent = S::Tap;
    const S before = ConnectState;
    AbonentConnectState trial = *this;
    (void)trial.SetConnectState(silent); // only the state it ends in counts
    ConnectState = trial.ConnectState;
    return ConnectState == before;
}

bool AbonentConnectState::Assign(const AbonentConnectState& other)
{
    TapMode = other.TapMode;
    VoxMode = other.VoxMode;
    OperationMode = other.OperationMode;
    (void)SetConnectState(ConnectState); // corrects the old state under the new mode
    Role = other.Role;
    (void)SetSpeakControlMode(other.SpeakControlMode);
    StateControlMode = other.StateControlMode;
    const bool taken = SetConnectState(other.ConnectState);
    DialogMode = other.DialogMode;
    return taken;
}

bool AbonentConnectState::FromJson(const JSON::Value& value)
{
    AbonentConnectState read;
    (void)RestApi::ReadFields(Fields(), &read, value); // enumeration rows never fail
    OperationMode = read.OperationMode;
    (void)SetConnectState(ConnectState);
    (void)SetSpeakControlMode(read.SpeakControlMode);
    TapMode = read.TapMode;
    Role = read.Role;
    VoxMode = read.VoxMode;
    (void)SetConnectState(read.ConnectState);
    DialogMode = read.DialogMode;
    StateControlMode = read.StateControlMode;
    return true;
}
} // namespace OrvanelCommon
