// The texts of connection states, abonent references, partner network status,
// diagnostic tests, interface language, level indicators, layout control
// fields and GPIO user values: every row both ways and every fallback.

#include "EnumRows.h"

#include "intercom/ConnectStateRules.h"
#include "intercom/ConversationTypes.h"
#include "intercom/IntercomAbonentRef.h"
#include "intercom/IntercomMemberTypes.h"
#include "rest_api/DiagnosticTestTypes.h"
#include "rest_api/GpioData.h"
#include "rest_api/Layout.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/UiLanguage.h"

#include <gtest/gtest.h>

namespace
{
using namespace OrvanelCommon;
using testsupport::ExpectEnumRows;
using testsupport::ExpectTextsRead;
using testsupport::PresentText;

TEST(StateReferenceConfigTables, ConnectionStateReferenceAndNetworkStatus)
{
    using S = IntercomConnectionState;
    ExpectEnumRows<S>({{S::Off, L"Off"},
                       {S::Listen, L"Listen"},
                       {S::Tap, L"Tap"},
                       {S::Speak, L"Speak"},
                       {S::Dialog, L"Dialog"},
                       {S::Disabled, L"Disabled"}},
                      IntercomConnectionStateToStr, IntercomConnectionStateFromStr);
    EXPECT_EQ(IntercomConnectionStateToStr(static_cast<S>(5)), L"");
    EXPECT_EQ(IntercomConnectionStateToStr(static_cast<S>(208)), L"");
    // Exact texts only; the to-value lookup falls back to Off.
    ExpectTextsRead<S>({L"tap", L"Tap ", L"", L"Disabled\t"}, IntercomConnectionStateFromStr, std::nullopt);
    ExpectTextsRead<S>({L"tap", L"", L"Unknown"}, StrToConnectState, 0);
    EXPECT_EQ(StrToConnectState(L"Disabled"), S::Disabled);

    // An old name reads as Abonent and is written back with the first text.
    ExpectEnumRows<AbonentType>({{AbonentType::Abonent, L"Abonent"}, {AbonentType::Group, L"Group"}},
                                AbonentTypeToStr, AbonentTypeFromStr);
    EXPECT_EQ(AbonentTypeFromStr(L"GatewayChannel"), AbonentType::Abonent);
    ExpectTextsRead<AbonentType>({L"group", L"", L"Gateway"}, AbonentTypeFromStr, std::nullopt);
    EXPECT_EQ(AbonentTypeToStr(static_cast<AbonentType>(2)), L"");

    ExpectEnumRows<NetworkStatus>({{NetworkStatus::NetDisconnected, L"NetDisconnected"},
                                   {NetworkStatus::NetConnected, L"NetConnected"}},
                                  NetworkStatusToStr, StrToNetworkStatus);
    ExpectTextsRead<NetworkStatus>({L"netconnected", L""}, StrToNetworkStatus, 0);
}

TEST(StateReferenceConfigTables, DiagnosticTestStatesAndTypes)
{
    using RestApi::DiagnosticTestState;
    using RestApi::DiagnosticTestType;
    using St = DiagnosticTestState;
    ExpectEnumRows<St>({{St::NotStarted, L"NotStarted"},
                        {St::Preparation, L"Preparation"},
                        {St::InProgress, L"InProgress"},
                        {St::Passed, L"Passed"},
                        {St::Error, L"Error"}},
                       RestApi::DiagnosticTestStateToStr, RestApi::DiagnosticTestStateFromStr);
    // The client's own preparation failure has no text, and an empty text no
    // state.
    EXPECT_EQ(RestApi::DiagnosticTestStateToStr(St::PreparationError), L"");
    ExpectTextsRead<St>({L"", L"PreparationError", L"passed"}, RestApi::DiagnosticTestStateFromStr, std::nullopt);

    using T = DiagnosticTestType;
    ExpectEnumRows<T>({{T::Vx6xxSpeaker, L"Vx6xxSpeaker"},
                       {T::Vx6xxIncludedMicrophone, L"Vx6xxIncludedMicrophone"},
                       {T::Vx6xxMicrophoneInputXLR, L"Vx6xxMicrophoneInputXLR"},
                       {T::Vx6xxMicrophoneInputJack, L"Vx6xxMicrophoneInputJack"},
                       {T::Vx6xxMicrophoneInputAddXLR, L"Vx6xxMicrophoneInputAddXLR"},
                       {T::Vx6xxMicrophoneInputAddJack, L"Vx6xxMicrophoneInputAddJack"},
                       {T::Vx6xxHeadsetMicrophoneInput, L"Vx6xxHeadsetMicrophoneInput"},
                       {T::Vx6xxHeadsetHeadphoneOutput, L"Vx6xxHeadsetHeadphoneOutput"},
                       {T::Vx6xxLineOutput, L"Vx6xxLineOutput"},
                       {T::Vx6xxGpio, L"Vx6xxGpio"},
                       {T::Vx604Speaker, L"Vx604Speaker"},
                       {T::Vx604HeadsetMicrophoneInput, L"Vx604HeadsetMicrophoneInput"},
                       {T::Vx604HeadsetHeadphoneOutput, L"Vx604HeadsetHeadphoneOutput"},
                       {T::Vx604Gpio, L"Vx604Gpio"},
                       {T::Vx604LineRelay, L"Vx604LineRelay"},
                       {T::Vx604LineThdN, L"Vx604LineThdN"},
                       {T::Vx604LineFrequencyResponse, L"Vx604LineFrequencyResponse"},
                       {T::Vx604AesRelay, L"Vx604AesRelay"},
                       {T::Vx604AesThdN, L"Vx604AesThdN"},
                       {T::Vx604DanteThdN, L"Vx604DanteThdN"},
                       {T::Vx604Dect, L"Vx604Dect"},
                       {T::Vx601ThdN, L"Vx601ThdN"},
                       {T::Vx601Gpio, L"Vx601Gpio"}},
                      RestApi::DiagnosticTestTypeToStr, RestApi::DiagnosticTestTypeFromStr);
    EXPECT_EQ(RestApi::DiagnosticTestTypeToStr(static_cast<T>(23)), L"");
    ExpectTextsRead<T>({L"", L"None", L"vx601Gpio"}, RestApi::DiagnosticTestTypeFromStr, std::nullopt);
}

TEST(StateReferenceConfigTables, LanguageIndicatorControlFieldAndUserValue)
{
    ExpectEnumRows<UiLanguage>({{UiLanguage::En, L"en"}, {UiLanguage::Ru, L"ru"}}, UiLanguageToStr,
                               PresentText(UiLanguageFromOptStr));
    ExpectTextsRead<UiLanguage>({L"", L"en_US", L"EN"}, PresentText(UiLanguageFromOptStr), std::nullopt);
    EXPECT_EQ(UiLanguageFromOptStr(std::nullopt), std::nullopt);

    const auto& indicator = RestApi::LevelIndicatorTypeTexts();
    using L = RestApi::LevelIndicatorType;
    ExpectEnumRows<L>({{L::Default, L"Default"}, {L::Squares, L"Squares"}},
                      [&](L value) { return indicator.ToStr(value); },
                      [&](std::wstring_view text) { return indicator.FindEnum(text); });
    EXPECT_EQ(indicator.ToStr(static_cast<L>(2)), L"");

    ExpectEnumRows<ControlFieldMode>({{ControlFieldMode::Simple, L"Simple"}, {ControlFieldMode::Extended, L"Extended"}},
                                     ControlFieldModeToStr, ControlFieldModeFromStr);
    ExpectTextsRead<ControlFieldMode>({L"", L"simple"}, ControlFieldModeFromStr, std::nullopt);

    ExpectEnumRows<UserValue>(
        {{UserValue::Undefined, L"Undefined"}, {UserValue::False, L"False"}, {UserValue::True, L"True"}},
        UserValueToStr, StrToUserValue);
    ExpectTextsRead<UserValue>({L"", L"true", L"1"}, StrToUserValue, 0);
    EXPECT_EQ(UserValueToStr(static_cast<UserValue>(2)), L"");
}
} // namespace
