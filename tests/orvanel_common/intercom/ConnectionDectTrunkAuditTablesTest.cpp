// The texts of intercom connections and their members (commutation, type,
// subtype, automatic type, role, PFL, VOX, state control, dialog, call state,
// special abilities), the panel settings that go with connections, DECT,
// trunks and audit actions: every row both ways and every fallback.

#include "EnumRows.h"

#include "intercom/AuditActionType.h"
#include "intercom/BoardTypes.h"
#include "intercom/ConnectStateRules.h"
#include "intercom/ConversationTypes.h"
#include "intercom/DectTypes.h"
#include "intercom/IntercomMemberTypes.h"
#include "intercom/PanelSettingsTypes.h"
#include "intercom/TrunkTypes.h"
#include "rest_api/ConnectionKinds.h"

#include <gtest/gtest.h>

namespace
{
using namespace OrvanelCommon;
using testsupport::ExpectEnumRows;
using testsupport::ExpectTextsRead;
using testsupport::PresentText;

// Two kinds of reader are pinned down here. The optional form answers an unknown text with
// nullopt, while the StrTo form folds it into a fixed enumerator. Code that must tell bad input
// from a real value needs the optional form.
TEST(ConnectionDectTrunkAuditTables, ConnectionKinds)
{
    using C = IntercomCommutationType;
    // This reader takes an optional text, so PresentText adapts it to the row check, which works
    // on plain texts.
    ExpectEnumRows<C>({{C::Admin, L"Admin"}, {C::Intercom, L"Intercom"}}, IntercomCommutationTypeToStr,
                      PresentText(IntercomCommutationTypeFromOptStr));
    // Case counts in the comparison: "admin" differs from the row "Admin" in one letter and is
    // refused just as the empty text is.
    ExpectTextsRead<C>({L"", L"admin"}, PresentText(IntercomCommutationTypeFromOptStr), std::nullopt);
    // The same two texts give the enumerator with value 0 here, so the result alone does not say
    // whether the text was known.
    ExpectTextsRead<C>({L"", L"admin"}, StrToIntercomCommutationType, 0);

    using T = IntercomConnectionType;
    ExpectEnumRows<T>({{T::PartnerConnection, L"PartnerConnection"}, {T::GroupConnection, L"GroupConnection"}},
                      IntercomConnectionTypeToStr, PresentText(IntercomConnectionTypeFromOptStr));
    // "Group" is the beginning of "GroupConnection" and still falls back to 0, because the whole
    // text has to match.
    ExpectTextsRead<T>({L"", L"Group"}, StrToIntercomConnectionType, 0);

    using S = ConnectionSubtype;
    // None has a text of its own, so a connection without a subtype reads back from "None" as a
    // value and stays distinct from nullopt, which stands for a text without a row.
    ExpectEnumRows<S>({{S::None, L"None"},
                       {S::Multiabonent, L"Multiabonent"},
                       {S::MultiabonentReferenced, L"MultiabonentReferenced"},
                       {S::Selector, L"Selector"},
                       {S::Proxy, L"Proxy"}},
                      ConnectionSubtypeToStr, ConnectionSubtypeFromStr);
    ExpectTextsRead<S>({L"", L"proxy"}, ConnectionSubtypeFromStr, std::nullopt);

    using A = ConnectionAutoType;
    ExpectEnumRows<A>({{A::Partner, L"Partner"},
                       {A::Matrix, L"Matrix"},
                       {A::Conference, L"Conference"},
                       {A::Hybrid, L"Hybrid"},
                       {A::IFB, L"IFB"},
                       {A::Replication, L"Replication"}},
                      ConnectionAutoTypeToStr, ConnectionAutoTypeFromStr);
    // "Ifb" against the row "IFB" shows that an abbreviation gets no looser comparison than the
    // other texts.
    ExpectTextsRead<A>({L"", L"Ifb"}, ConnectionAutoTypeFromStr, std::nullopt);
}

TEST(ConnectionDectTrunkAuditTables, MembersOfAConnection)
{
    using R = IntercomRole;
    ExpectEnumRows<R>({{R::Default, L"Default"},
                       {R::Master, L"Master"},
                       {R::Program, L"Program"},
                       {R::ReplicationMaster, L"ReplicationMaster"},
                       {R::TelephoneHybridAir, L"TelephoneHybridAir"},
                       {R::Assistant, L"Assistant"},
                       {R::Reporter, L"Reporter"},
                       {R::InGroupSource, L"InGroupSource"},
                       {R::InGroupDestination, L"InGroupDestination"},
                       {R::InGroupExternal, L"InGroupExternal"},
                       {R::InGroupOut, L"InGroupOut"},
                       {R::InGroupMaster, L"InGroupMaster"}},
                      IntercomRoleToStr, StrToIntercomRole);
    // The old name of InGroupExternal; written back with the current one.
    EXPECT_EQ(StrToIntercomRole(L"InGroupReturn"), R::InGroupExternal);
    // Both role readers must know the old name. If one of them lost it, the same stored text would
    // give different roles depending on the function that reads it.
    EXPECT_EQ(IntercomRoleFromStr(L"InGroupReturn"), R::InGroupExternal);
    // A value without a row is written as an empty text rather than failing. It does not survive a
    // round trip: 12 becomes "", and StrToIntercomRole reads "" as 0.
    EXPECT_EQ(IntercomRoleToStr(static_cast<R>(12)), L"");
    // The old name is the one exception to exact matching; "master" with a small letter still
    // falls back to 0.
    ExpectTextsRead<R>({L"", L"master"}, StrToIntercomRole, 0);

    using F = PflType;
    // Several texts differ only by a prefix, such as Dialog, ServerDialog and MixDialog, so a
    // match on part of the text would mix up the modes.
    ExpectEnumRows<F>({{F::Off, L"Off"},
                       {F::Listen, L"Listen"},
                       {F::Dialog, L"Dialog"},
                       {F::AbonentListen, L"AbonentListen"},
                       {F::ServerListen, L"ServerListen"},
                       {F::ServerDialog, L"ServerDialog"},
                       {F::MixDialog, L"MixDialog"},
                       {F::Speak, L"Speak"},
                       {F::ServerSpeak, L"ServerSpeak"},
                       {F::MixSpeak, L"MixSpeak"}},
                      PflTypeToStr, StrToPflType);
    ExpectTextsRead<F>({L"", L"mixSpeak"}, StrToPflType, 0);

    using V = IntercomVoxMode;
    ExpectEnumRows<V>({{V::OffSpeak, L"OffSpeak"},
                       {V::OffDialog, L"OffDialog"},
                       {V::ListenSpeak, L"ListenSpeak"},
                       {V::ListenDialog, L"ListenDialog"},
                       {V::TapSpeak, L"TapSpeak"},
                       {V::TapDialog, L"TapDialog"}},
                      IntercomVoxModeToStr, StrToIntercomVoxMode);
    // The resting state in the low byte, the speaking one in the next.
    EXPECT_EQ(static_cast<int>(V::TapDialog), 4 | 3 << 8);
    // 514 is 2 | 2 << 8, the value 2 in both bytes. No mode has that pair, so the text is empty
    // even though each byte is small enough to look valid.
    EXPECT_EQ(IntercomVoxModeToStr(static_cast<V>(514)), L"");
    // The fallback is not 0 here, because the value is a packed pair: 769 is 1 | 3 << 8, which
    // rests in 1 and speaks in 3, the same speaking byte as TapDialog.
    ExpectTextsRead<V>({L"", L"offSpeak"}, StrToIntercomVoxMode, 769);

    using SC = IntercomStateControlMode;
    ExpectEnumRows<SC>({{SC::Classic, L"Classic"}, {SC::Cycle, L"Cycle"}}, IntercomStateControlModeToStr,
                       StrToIntercomStateControlMode);
    ExpectTextsRead<SC>({L"", L"cycle"}, StrToIntercomStateControlMode, 0);

    using D = DialogMode;
    ExpectEnumRows<D>({{D::ListeningDialog, L"ListeningDialog"}, {D::TappingDialog, L"TappingDialog"}},
                      DialogModeToStr, StrToDialogMode);
    // "Tapping" without its ending is not taken for "TappingDialog"; it falls back to 0 like the
    // empty text.
    ExpectTextsRead<D>({L"", L"Tapping"}, StrToDialogMode, 0);

    using CS = CallState;
    ExpectEnumRows<CS>({{CS::Initial, L"Initial"},
                        {CS::OutgoingCall, L"OutgoingCall"},
                        {CS::IncomingCall, L"IncomingCall"},
                        {CS::NoAnswer, L"NoAnswer"},
                        {CS::MissedCall, L"MissedCall"},
                        {CS::Dialog, L"Dialog"}},
                       CallStateToStr, StrToCallState);
    // The small "dialog" reads as the state with value 0, so a misspelt state does not show a call
    // as being in dialog.
    ExpectTextsRead<CS>({L"", L"dialog"}, StrToCallState, 0);

    // Value 0 has the empty text, so the empty text reads as 0.
    using E = EConnectionSpecialAbility;
    // This reader returns an optional, yet the empty text is a valid row. A caller gets None for
    // "" and nullopt for an unknown text, and has to treat the two differently.
    ExpectEnumRows<E>({{E::None, L""},
                       {E::EditInGain, L"EditInGain"},
                       {E::EditOutGain, L"EditOutGain"},
                       {E::CallPreDefinedNumber, L"CallPreDefinedNumber"},
                       {E::OnAir, L"OnAir"},
                       {E::OffAir, L"OffAir"},
                       {E::HangUp, L"HangUp"},
                       {E::CallAnyNumber, L"CallAnyNumber"},
                       {E::AllowingOffPartner, L"AllowingOffPartner"},
                       {E::DialAdditionalNumber, L"DialAdditionalNumber"},
                       {E::SetSpeakControlMode, L"SetSpeakControlMode"}},
                      ConnectionSpecialAbilityToStr, ConnectionSpecialAbilityFromStr);
    // The empty text is left out of this list because it has a row. A single space is refused,
    // which shows that the reader does not trim its input before comparing.
    ExpectTextsRead<E>({L"onAir", L" "}, ConnectionSpecialAbilityFromStr, std::nullopt);
}

TEST(ConnectionDectTrunkAuditTables, PanelSettingsOfConnections)
{
    using P = EPageSwitchingMode;
    ExpectEnumRows<P>({{P::Cycle, L"Cycle"}, {P::Shift, L"Shift"}, {P::Combined, L"Combined"}},
                      PageSwitchingModeToStr, PageSwitchingModeFromStr);
    // There is no fallback mode for page switching: the caller receives nullopt and has to choose
    // what to do.
    ExpectTextsRead<P>({L"", L"shift"}, PageSwitchingModeFromStr, std::nullopt);

    using I = EVx6xxIsolatedPageMode;
    ExpectEnumRows<I>({{I::None, L"None"},
                       {I::SwitchSelfConnectionStateToDefault, L"SwitchSelfConnectionStateToDefault"},
                       {I::SwitchPartnerIgnoringStateInConnections, L"SwitchPartnerIgnoringStateInConnections"}},
                      IsolatedPageModeToStr, IsolatedPageModeFromStr);
    // The three rows leave the value 3 without a text, and the writer answers with an empty one.
    // Reading that back gives nullopt, so the loss is noticed, unlike with the readers that fall
    // back to 0.
    EXPECT_EQ(IsolatedPageModeToStr(static_cast<I>(3)), L"");
    ExpectTextsRead<I>({L"", L"none"}, IsolatedPageModeFromStr, std::nullopt);

    using N = EIncomingConnectionIndication;
    // Off is a setting with its own text and differs from an unknown one. In a conversation
    // message an unknown text becomes FlashingScreen, as the ConversationInfo tests show.
    ExpectEnumRows<N>({{N::FlashingScreen, L"FlashingScreen"}, {N::FlashingIcon, L"FlashingIcon"}, {N::Off, L"Off"}},
                      IncomingConnectionIndicationToStr, IncomingConnectionIndicationFromStr);

    using T = TapControlMode;
    ExpectEnumRows<T>({{T::Auto, L"Auto"}, {T::Click, L"Click"}, {T::Hold, L"Hold"}}, TapControlModeToStr,
                      TapControlModeFromStr);
    // A number outside the rows, for example one cast from stored data, gives an empty text, which
    // TapControlModeFromStr then refuses.
    EXPECT_EQ(TapControlModeToStr(static_cast<T>(3)), L"");
    ExpectTextsRead<T>({L"", L"auto"}, TapControlModeFromStr, std::nullopt);

    using S = SourceTransmissionMode;
    ExpectEnumRows<S>({{S::Default, L"Default"}, {S::ToAll, L"ToAll"}}, SourceTransmissionModeToStr,
                      SourceTransmissionModeFromStr);
    ExpectTextsRead<S>({L"", L"toAll"}, SourceTransmissionModeFromStr, std::nullopt);

    using L = SelectorSlotType;
    ExpectEnumRows<L>({{L::Source, L"Source"}, {L::Destination, L"Destination"}}, SelectorSlotTypeToStr,
                      SelectorSlotTypeFromStr);
    ExpectTextsRead<L>({L"", L"destination"}, SelectorSlotTypeFromStr, std::nullopt);
}

TEST(ConnectionDectTrunkAuditTables, DectTrunksAndAudit)
{
    using C = DectCtrlType;
    // "VX606" is the beginning of the other two texts. All three must read back as themselves, so
    // the comparison cannot stop at the end of the shorter one.
    ExpectEnumRows<C>({{C::VX606, L"VX606"}, {C::VX606M, L"VX606M"}, {C::VX606M2, L"VX606M2"}}, DectCtrlTypeToStr,
                      PresentText(DectCtrlTypeFromOptStr));
    EXPECT_EQ(DectCtrlTypeToStr(static_cast<C>(3)), L"");
    ExpectTextsRead<C>({L"", L"vx606"}, PresentText(DectCtrlTypeFromOptStr), std::nullopt);
    // The plain reader turns an unknown controller into the type with value 0, so a new model name
    // would pass as an existing one; the optional reader above reports it.
    ExpectTextsRead<C>({L"", L"vx606"}, StrToDectCtrlType, 0);

    using R = DectRegistrationMode;
    // Unknown is a mode with its own row and not the result of a failed reading. A message that
    // says "Unknown" keeps that value, while a misspelt text becomes Roaming.
    ExpectEnumRows<R>({{R::Roaming, L"Roaming"}, {R::Direct, L"Direct"}, {R::Unknown, L"Unknown"}},
                      DectRegistrationModeToStr, StrToDectRegistrationMode);
    // A text without a row reads as Roaming, which only the optional form
    // tells apart.
    ExpectTextsRead<R>({L"", L"roaming"}, StrToDectRegistrationMode, 0);
    // The optional reader gives nullopt for the same two texts that the plain one turns into
    // Roaming.
    ExpectTextsRead<R>({L"", L"roaming"}, PresentText(DectRegistrationModeFromOptStr), std::nullopt);
    // A missing text and an unknown one both end as nullopt, so a caller that must tell them apart
    // has to look at the input itself.
    EXPECT_EQ(DectRegistrationModeFromOptStr(std::nullopt), std::nullopt);

    using A = DectAbonentType;
    ExpectEnumRows<A>({{A::Unit, L"Unit"}, {A::Router, L"Router"}}, DectAbonentTypeToStr,
                      PresentText(DectAbonentTypeFromOptStr));

    using O = TrunkOperationMode;
    ExpectEnumRows<O>({{O::Conference, L"Conference"}, {O::Proxy, L"Proxy"}}, TrunkOperationModeToStr,
                      PresentText(TrunkOperationModeFromOptStr));
    ExpectTextsRead<O>({L"", L"proxy"}, PresentText(TrunkOperationModeFromOptStr), std::nullopt);

    using T = TrunkRole;
    // "Unknown" is a readable role of its own, so the optional reader returns a value for it and
    // keeps nullopt for texts without a row.
    ExpectEnumRows<T>({{T::Master, L"Master"}, {T::Partner, L"Partner"}, {T::Unknown, L"Unknown"}}, TrunkRoleToStr,
                      PresentText(TrunkRoleFromOptStr));
    ExpectTextsRead<T>({L"", L"master"}, PresentText(TrunkRoleFromOptStr), std::nullopt);
    ExpectTextsRead<T>({L"", L"master"}, StrToTrunkRole, 0);

    using IcomEventLogging::AuditActionType;
    using U = AuditActionType;
    // NotAuditEvent has a text as well, so an action that is no audit event can be written and
    // read like the others.
    ExpectEnumRows<U>({{U::Authorization, L"Authorization"},
                       {U::Logout, L"Logout"},
                       {U::CreateUser, L"CreateUser"},
                       {U::DeleteUser, L"DeleteUser"},
                       {U::ChangeUserRole, L"ChangeUserRole"},
                       {U::ChangeUserName, L"ChangeUserName"},
                       {U::ChangeUserPassword, L"ChangeUserPassword"},
                       {U::ResetUserPassword, L"ResetUserPassword"},
                       {U::AbonentEnableDBLogging, L"AbonentEnableDBLogging"},
                       {U::LoginDoppelgangerVx6xx, L"LoginDoppelgangerVx6xx"},
                       {U::NotAuditEvent, L"NotAuditEvent"}},
                      IcomEventLogging::AuditActionTypeToStr, IcomEventLogging::AuditActionTypeFromStr);
    // "Login" is the beginning of "LoginDoppelgangerVx6xx" and "logout" differs from its row only
    // in case. Both give nullopt, so a near miss is not recorded as a different action.
    ExpectTextsRead<U>({L"", L"logout", L"Login"}, IcomEventLogging::AuditActionTypeFromStr, std::nullopt);
}
} // namespace
