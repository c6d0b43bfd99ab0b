// The texts of user permissions and roles, SIP call states, busy actions, SIP
// status and transports, abonent audio modes, free-channel slots and slot
// assignments, and the mail-server password key.

#include "EnumRows.h"

#include "intercom/AudioIoMode.h"
#include "intercom/ConversationTypes.h"
#include "intercom/SipTransportInfo.h"
#include "intercom/SipTypes.h"
#include "intercom/SlotAssignment.h"
#include "rest_api/MailServerPasswordKey.h"
#include "intercom/UserRoleTexts.h"

#include <gtest/gtest.h>

namespace
{
using namespace OrvanelCommon;
using testsupport::ExpectEnumRows;
using testsupport::ExpectTextsRead;

TEST(UserSipSlotTables, PermissionAreasAndRoles)
{
    using P = UiPermission;
    ExpectEnumRows<P>({{P::Connections, L"Connections"},
                       {P::ConnectionsAbonents, L"ConnectionsAbonents"},
                       {P::ConnectionsGroups, L"ConnectionsGroups"},
                       {P::ConnectionsAutoGroups, L"ConnectionsAutoGroups"},
                       {P::ConnectionsSelector, L"ConnectionsSelector"},
                       {P::ConnectionsSelectorDevices, L"ConnectionsSelectorDevices"},
                       {P::ConnectionsFreeAssigment, L"ConnectionsFreeAssigment"},
                       {P::ConnectionsProperties, L"ConnectionsProperties"},
                       {P::Devices, L"Devices"},
                       {P::DevicesProperties, L"DevicesProperties"},
                       {P::DevicesIoLayout, L"DevicesIoLayout"},
                       {P::Trunks, L"Trunks"},
                       {P::Automation, L"Automation"},
                       {P::AutomationGpio, L"AutomationGpio"},
                       {P::AutomationStateMachines, L"AutomationStateMachines"},
                       {P::Logging, L"Logging"},
                       {P::LoggingStatistics, L"LoggingStatistics"},
                       {P::LoggingActions, L"LoggingActions"},
                       {P::LoggingAudit, L"LoggingAudit"},
                       {P::AudioProcessing, L"AudioProcessing"},
                       {P::Operator, L"Operator"},
                       {P::OperatorLayouts, L"OperatorLayouts"},
                       {P::OperatorGroups, L"OperatorGroups"},
                       {P::Servers, L"Servers"},
                       {P::Settings, L"Settings"},
                       {P::SettingsGeneral, L"SettingsGeneral"},
                       {P::SettingsUsers, L"SettingsUsers"},
                       {P::SettingsSessionsManagement, L"SettingsSessionsManagement"},
                       {P::SettingsServers, L"SettingsServers"},
                       {P::SettingsServersState, L"SettingsServersState"},
                       {P::SettingsServerConfig, L"SettingsServerConfig"},
                       {P::SettingsServersStatistics, L"SettingsServersStatistics"},
                       {P::SettingsMailServers, L"SettingsMailServers"},
                       {P::SettingsTableColumns, L"SettingsTableColumns"},
                       {P::SettingsShortcuts, L"SettingsShortcuts"},
                       {P::SettingsCustomAttributes, L"SettingsCustomAttributes"}},
                      UiPermissionToStr, UiPermissionFromStr);
    EXPECT_EQ(UiPermissionTexts().Size(), 36u);
    EXPECT_EQ(static_cast<int>(P::SettingsServersState), 24);
    EXPECT_EQ(static_cast<int>(P::SettingsServersStatistics), 25);
    EXPECT_EQ(UiPermissionToStr(static_cast<P>(36)), L"");
    // The wire keeps the misspelling; the correct spelling is no area.
    ExpectTextsRead<P>({L"ConnectionsFreeAssignment", L"", L"devices"}, UiPermissionFromStr, std::nullopt);
    ExpectTextsRead<P>({L"ConnectionsFreeAssignment", L""}, StrToUiPermission, 0);

    using R = UserRole;
    ExpectEnumRows<R>({{R::Abonent, L"Abonent"}, {R::Operator, L"Operator"}, {R::Admin, L"Admin"},
                       {R::Coordinator, L"Coordinator"}},
                      UserRoleToStr, StrToUserRole);
    EXPECT_EQ(static_cast<int>(StrToUserRole(L"Coordinator")), 2);
    EXPECT_EQ(static_cast<int>(StrToUserRole(L"Admin")), 3);
    ExpectTextsRead<R>({L"", L"admin", L"Root"}, StrToUserRole, 1);
    EXPECT_EQ(UserRoleToStr(static_cast<R>(4)), L"");
}

TEST(UserSipSlotTables, SipCallStatesBusyActionsStatusAndTransports)
{
    using C = SipCallState;
    ExpectEnumRows<C>({{C::NONE, L"NONE"},
                       {C::CALLING, L"CALLING"},
                       {C::INCOMING, L"INCOMING"},
                       {C::EARLY, L"EARLY"},
                       {C::CONNECTING, L"CONNECTING"},
                       {C::CONFIRMED, L"CONFIRMED"},
                       {C::DISCONNECTED, L"DISCONNECTED"}},
                      SipCallStateToStr, StrToSipCallState);
    EXPECT_EQ(SipCallStateToStr(static_cast<C>(7)), L"");

    using B = CallActionOnBusyAbonent;
    ExpectEnumRows<B>({{B::Join, L"Join"}, {B::Reject, L"Reject"}}, CallActionOnBusyToStr, StrToCallActionOnBusy);
    ExpectTextsRead<B>({L"", L"reject"}, StrToCallActionOnBusy, 0);

    using S = SipStatus;
    ExpectEnumRows<S>({{S::Disabled, L"Disabled"},
                       {S::SipRegError, L"SipRegError"},
                       {S::Online, L"Online"},
                       {S::Connecting, L"Connecting"},
                       {S::Conversation, L"Conversation"}},
                      SipStatusToStr, SipStatusFromStr);
    EXPECT_EQ(SipStatusToStr(static_cast<S>(5)), L"");
    ExpectTextsRead<S>({L"", L"online"}, SipStatusFromStr, std::nullopt);
    ExpectTextsRead<S>({L"", L"online"}, StrToSipStatus, 0);

    using T = SipTransportType;
    ExpectEnumRows<T>({{T::UNSPECIFIED, L"UNSPECIFIED"},
                       {T::UDP, L"UDP"},
                       {T::TCP, L"TCP"},
                       {T::TLS, L"TLS"},
                       {T::UDP6, L"UDP6"},
                       {T::TCP6, L"TCP6"},
                       {T::TLS6, L"TLS6"}},
                      SipTransportTypeToStr, StrToSipTransportType);
    // The IPv6 transports are the IPv4 ones plus 128; DTLS (4) has no text.
    EXPECT_EQ(static_cast<int>(T::TLS6), static_cast<int>(T::TLS) + 128);
    EXPECT_EQ(SipTransportTypeToStr(static_cast<T>(4)), L"");
}

TEST(UserSipSlotTables, AudioModesSlotsAndAssignments)
{
    using A = AudioIoMode;
    const auto readMode = [](std::wstring_view text) { return AudioIoModeFromOptStr(std::wstring(text)); };
    ExpectEnumRows<A>({{A::Default, L"Default"},
                       {A::MonoIo, L"MonoIo"},
                       {A::MonoIn, L"MonoIn"},
                       {A::MonoOut, L"MonoOut"},
                       {A::StereoIo, L"StereoIo"},
                       {A::StereoIn, L"StereoIn"},
                       {A::StereoOut, L"StereoOut"}},
                      AudioIoModeToStr, readMode);
    // Input and output without mono or stereo is no mode.
    EXPECT_EQ(AudioIoModeToStr(static_cast<A>(3)), L"");
    ExpectTextsRead<A>({L"", L"Mono"}, readMode, std::nullopt);

    using F = FreeChannelSlotType;
    ExpectEnumRows<F>({{F::Temporary, L"Temporary"}, {F::Permanent, L"Permanent"}, {F::Invisible, L"Invisible"}},
                      FreeChannelSlotTypeToStr, FreeChannelSlotTypeFromStr);
    EXPECT_EQ(FreeChannelSlotTypeToStr(static_cast<F>(3)), L"");

    using K = SlotAssignmentKind;
    ExpectEnumRows<K>({{K::Slot, L"Slot"}, {K::Temporary, L"Temporary"}, {K::Permanent, L"Permanent"},
                       {K::Invisible, L"Invisible"}},
                      SlotAssignmentKindToStr, SlotAssignmentKindFromStr);
    ExpectTextsRead<K>({L"", L"slot"}, SlotAssignmentKindFromStr, std::nullopt);
}

TEST(UserSipSlotTables, MailServerPasswordKeyIsOneStableKeyOf32Characters)
{
    const std::string& key = OrvAdmin::Ui::MailServerPasswordKey();
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find('\0'), std::string::npos);
    // The same object each time: nothing rebuilds or copies it per use.
    EXPECT_EQ(&key, &OrvAdmin::Ui::MailServerPasswordKey());
}
} // namespace
