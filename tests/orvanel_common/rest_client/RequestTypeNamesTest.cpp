// The names of the REST requests (both ways) and the notification type names
// that create notification objects.

#include "rest_api/NotifyFactory.h"
#include "rest_client/RequestType.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace
{
using namespace RestApi;

TEST(RequestTypeNames, EveryRequestTypeAndItsNameBothWays)
{
    const std::map<int, std::wstring> names = {
        {1, L"Login"},
        {2, L"Logout"},
        {3, L"CurrentUserRequest"},
        {4, L"NotificationsRequest"},
        {5, L"DeviceListRequest"},
        {7, L"OrvIntercomConnectionsListRequest"},
        {8, L"UsersListRequest"},
        {9, L"CustomAttributesListRequest"},
        {13, L"MailConfigRequest"},
        {14, L"TrunkListRequest"},
        {15, L"GetAutomationStateMachineListRequest"},
        {16, L"GetAutomationCapabilitiesRequest"},
        {17, L"GetLoggingServicesListRequest"},
        {18, L"DeviceChangeRequest"},
        {19, L"DeviceCreateRequest"},
        {20, L"DeviceRemoveRequest"},
        {21, L"PanelIdentificationRequest"},
        {23, L"DeviceAudioIoLayoutChangeRequest"},
        {24, L"DeviceRestartVx6xxRequest"},
        {27, L"AbonentChangeRequest"},
        {28, L"AbonentOperatorDataChangeRequest"},
        {29, L"AbonentCreateRequest"},
        {30, L"AbonentRemoveRequest"},
        {31, L"OrvIntercomConnectionsCreateRequest"},
        {32, L"OrvIntercomConnectionsChangeRequest"},
        {33, L"OrvIntercomConnectionsDeleteRequest"},
        {34, L"ServerAConfigurationRequest"},
        {35, L"ServerBConfigurationRequest"},
        {36, L"UserChangeRequest"},
        {37, L"UserCreateRequest"},
        {38, L"UserRemoveRequest"},
        {39, L"ChangePasswordRequest"},
        {42, L"ServerASetReduParamsRequest"},
        {43, L"ServerBSetReduParamsRequest"},
        {44, L"ServerAGetReduParamsRequest"},
        {45, L"ServerBGetReduParamsRequest"},
        {48, L"GPIChangeRequest"},
        {49, L"GPOChangeRequest"},
        {50, L"GetMatrixGroupListRequest"},
        {51, L"MatrixGroupCreateRequest"},
        {52, L"MatrixGroupChangeRequest"},
        {53, L"MatrixGroupRemoveRequest"},
        {55, L"MatrixLayoutsListRequest"},
        {56, L"MatrixLayoutCreateRequest"},
        {57, L"MatrixLayoutChangeRequest"},
        {58, L"MatrixLayoutRemoveRequest"},
        {59, L"ServerAGetStatisticsRequest"},
        {60, L"ServerBGetStatisticsRequest"},
        {61, L"GetPflParamsRequest"},
        {62, L"SetPflParamsRequest"},
        {63, L"GetMixerConfigRequest"},
        {64, L"SetMixerConfigRequest"},
        {65, L"GetServerIntercomConfigRequest"},
        {66, L"SetServerIntercomConfigRequest"},
        {67, L"GetDectConfigRequest"},
        {68, L"TrunkChangeRequest"},
        {69, L"TrunkCreateRequest"},
        {70, L"TrunkRemoveRequest"},
        {71, L"MailServerChangeRequest"},
        {72, L"MailServerCreateRequest"},
        {73, L"MailServerRemoveRequest"},
        {74, L"MailServerSendTestRequest"},
        {75, L"MailConfigChangeRequest"},
        {76, L"AutomationStateMachineChangeRequest"},
        {77, L"AutomationStateMachineCreateRequest"},
        {78, L"AutomationStateMachineRemoveRequest"},
        {79, L"MakeSipCallRequest"},
        {80, L"SipAbonentHangupRequest"},
        {86, L"StartMonitorDeviceRequest "}, // the blank belongs to the name
        {87, L"StopMonitorDeviceRequest"},
        {90, L"SessionsInfoRequest"},
        {91, L"SessionDeleteRequest"},
    };
    ASSERT_EQ(names.size(), 72u);
    for (int type = -1; type <= kLastRequestType + 1; ++type)
    {
        SCOPED_TRACE(type);
        const auto row = names.find(type);
        if (row == names.end())
        {
            EXPECT_EQ(RequestTypeToStr(type), L"");
            EXPECT_EQ(FindRequestTypeName(type), std::nullopt);
            continue;
        }
        EXPECT_EQ(RequestTypeToStr(type), row->second);
        EXPECT_EQ(FindRequestTypeName(type), row->second);
        EXPECT_EQ(RequestTypeFromStr(row->second), type);
    }
    // Exact texts only: the name of 86 without its blank names nothing.
    for (const wchar_t* text : {L"StartMonitorDeviceRequest", L"login", L"", L"Request type", L"6"})
    {
        EXPECT_EQ(RequestTypeFromStr(text), std::nullopt) << testing::PrintToString(std::wstring(text));
    }
}

TEST(RequestTypeNames, NotificationTypeNamesCreateTheirKindsExactly)
{
    const NotifyFactoryTable& factories = NotifyFactoryMap();
    // "ErrorNotify" is one entry although the catalogue lists it twice.
    EXPECT_EQ(factories.size(), 54u);
    for (const wchar_t* name : {L"DeviceDeletedNotify", L"SinusDetectorAbonentStateDeletedNotify",
                                L"ServerSharedConfigChangedNotify", L"AbonentNotify", L"DeviceStateNotify",
                                L"SessionDataNotify", L"ErrorNotify", L"LayoutChangeNotify"})
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        const auto found = factories.find(name);
        ASSERT_NE(found, factories.end());
        const std::unique_ptr<Notify> notify(found->second());
        ASSERT_NE(notify, nullptr);
        EXPECT_EQ(notify->typeName, name);
    }
    // The regular spellings of the irregular names, other cases and numbers
    // create nothing.
    for (const wchar_t* name : {L"DeviceDeleteNotify", L"ServerSharedConfigChangeNotify", L"layoutchangenotify",
                                L"LayoutChangeNotify ", L"27", L""})
    {
        EXPECT_EQ(factories.count(name), 0u) << testing::PrintToString(std::wstring(name));
    }
}
} // namespace
