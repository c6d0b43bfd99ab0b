/*
 * Maps the numeric request types to their texts and back, and marks the types that count as
 * skippable while busy. One compile-time table, indexed by type number, feeds both number-to-text
 * lookups and the reverse index, so a text is edited in one place. Types without a text stay valid
 * numbers: the two forward lookups differ only in how they report them. The busy marks are a
 * separate table, and a type can be marked there without having a text. Nothing here changes after
 * its initialisation, so the functions need no lock of the caller.
 */
#include "rest_client/RequestType.h"

#include <array>
#include <map>
#include <string_view>

namespace RestApi
{
namespace
{
// Built at compile time. The views point at string literals, which live as long as the program, so
// no entry can dangle.
constexpr std::array<std::wstring_view, kLastRequestType + 1> kTexts = [] {
    // Value-initialised: each number not assigned below, such as 0 or 6, keeps an empty view,
    // which the lookups read as "no text".
    std::array<std::wstring_view, kLastRequestType + 1> texts{};
    texts[1] = L"Login";
    texts[2] = L"Logout";
    texts[3] = L"CurrentUserRequest";
    texts[4] = L"NotificationsRequest";
    texts[5] = L"DeviceListRequest";
    texts[7] = L"OrvIntercomConnectionsListRequest";
    texts[8] = L"UsersListRequest";
    texts[9] = L"CustomAttributesListRequest";
    texts[13] = L"MailConfigRequest";
    texts[14] = L"TrunkListRequest";
    texts[15] = L"GetAutomationStateMachineListRequest";
    texts[16] = L"GetAutomationCapabilitiesRequest";
    texts[17] = L"GetLoggingServicesListRequest";
    texts[18] = L"DeviceChangeRequest";
    texts[19] = L"DeviceCreateRequest";
    texts[20] = L"DeviceRemoveRequest";
    texts[21] = L"PanelIdentificationRequest";
    texts[23] = L"DeviceAudioIoLayoutChangeRequest";
    texts[24] = L"DeviceRestartVx6xxRequest";
    texts[27] = L"AbonentChangeRequest";
    texts[28] = L"AbonentOperatorDataChangeRequest";
    texts[29] = L"AbonentCreateRequest";
    texts[30] = L"AbonentRemoveRequest";
    texts[31] = L"OrvIntercomConnectionsCreateRequest";
    texts[32] = L"OrvIntercomConnectionsChangeRequest";
    texts[33] = L"OrvIntercomConnectionsDeleteRequest";
    texts[34] = L"ServerAConfigurationRequest";
    texts[35] = L"ServerBConfigurationRequest";
    texts[36] = L"UserChangeRequest";
    texts[37] = L"UserCreateRequest";
    texts[38] = L"UserRemoveRequest";
    texts[39] = L"ChangePasswordRequest";
    texts[42] = L"ServerASetReduParamsRequest";
    texts[43] = L"ServerBSetReduParamsRequest";
    texts[44] = L"ServerAGetReduParamsRequest";
    texts[45] = L"ServerBGetReduParamsRequest";
    texts[48] = L"GPIChangeRequest";
    texts[49] = L"GPOChangeRequest";
    texts[50] = L"GetMatrixGroupListRequest";
    texts[51] = L"MatrixGroupCreateRequest";
    texts[52] = L"MatrixGroupChangeRequest";
    texts[53] = L"MatrixGroupRemoveRequest";
    texts[55] = L"MatrixLayoutsListRequest";
    texts[56] = L"MatrixLayoutCreateRequest";
    texts[57] = L"MatrixLayoutChangeRequest";
    texts[58] = L"MatrixLayoutRemoveRequest";
    texts[59] = L"ServerAGetStatisticsRequest";
    texts[60] = L"ServerBGetStatisticsRequest";
    texts[61] = L"GetPflParamsRequest";
    texts[62] = L"SetPflParamsRequest";
    texts[63] = L"GetMixerConfigRequest";
    texts[64] = L"SetMixerConfigRequest";
    texts[65] = L"GetServerIntercomConfigRequest";
    texts[66] = L"SetServerIntercomConfigRequest";
    texts[67] = L"GetDectConfigRequest";
    texts[68] = L"TrunkChangeRequest";
    texts[69] = L"TrunkCreateRequest";
    texts[70] = L"TrunkRemoveRequest";
    texts[71] = L"MailServerChangeRequest";
    texts[72] = L"MailServerCreateRequest";
    texts[73] = L"MailServerRemoveRequest";
    texts[74] = L"MailServerSendTestRequest";
    texts[75] = L"MailConfigChangeRequest";
    texts[76] = L"AutomationStateMachineChangeRequest";
    texts[77] = L"AutomationStateMachineCreateRequest";
    texts[78] = L"AutomationStateMachineRemoveRequest";
    texts[79] = L"MakeSipCallRequest";
    texts[80] = L"SipAbonentHangupRequest";
    texts[86] = L"StartMonitorDeviceRequest "; // the trailing blank is part of the logged text
    texts[87] = L"StopMonitorDeviceRequest";
    texts[90] = L"SessionsInfoRequest";
    texts[91] = L"SessionDeleteRequest";
    return texts;
}();
} // namespace

// Gives an empty string both for a number out of range and for one without a text;
// RequestPipeline::RequestText relies on this to log the bare number instead.
std::wstring RequestTypeToStr(int type)
{
    if (type < 0 || type > kLastRequestType)
        return {};
    return std::wstring(kTexts[static_cast<size_t>(type)]);
}

// Unlike RequestTypeToStr, reports a missing text as nullopt, so a returned name is never empty: 5
// gives "DeviceListRequest", 6 gives nullopt.
std::optional<std::wstring> FindRequestTypeName(int type)
{
    if (type < 0 || type > kLastRequestType || kTexts[static_cast<size_t>(type)].empty())
        return std::nullopt;
    return std::wstring(kTexts[static_cast<size_t>(type)]);
}

// The match is exact, including case and blanks: type 86 is found only with its trailing blank.
// Built on the first call; C++ makes concurrent first callers wait for that initialisation.
std::optional<int> RequestTypeFromStr(std::wstring_view text)
{
    // Own copies of the texts as keys: a lookup then compares against key
    // text held in the map's own nodes.
    static const std::map<std::wstring, int, std::less<>> kIndex = [] {
        std::map<std::wstring, int, std::less<>> index;
        // Entries without a text are left out, so an empty input finds nothing rather than type 0.
        for (size_t type = 0; type < kTexts.size(); ++type)
            if (!kTexts[type].empty())
                index.emplace(kTexts[type], static_cast<int>(type));
        return index;
    }();
    // The transparent std::less<> lets find compare the view directly, without building a
    // temporary std::wstring.
    const auto found = kIndex.find(text);
    if (found == kIndex.end())
        return std::nullopt;
    return found->second;
}

// Only answers the question; StartRequestTask does the refusing, according to its own busyCheck
// argument.
bool SkipWhileBusy(int type)
{
    static constexpr std::array<bool, kLastRequestType + 1> kSkip = [] {
        std::array<bool, kLastRequestType + 1> skip{};
        // A number beyond the array would fail to compile here, because the table is a constant
        // expression.
        for (int t : {1, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 26, 34, 35, 44, 45, 46, 47, 50, 55, 59, 60, 63,
                      65, 67, 81, 83, 85, 88, 90, 92, 93, 94})
            skip[static_cast<std::size_t>(t)] = true;
        return skip;
    }();
    // The range tests must come first, as they guard the index; a type out of range gives false.
    return type >= kFirstRequestType && type <= kLastRequestType && kSkip[static_cast<std::size_t>(type)];
}
} // namespace RestApi
