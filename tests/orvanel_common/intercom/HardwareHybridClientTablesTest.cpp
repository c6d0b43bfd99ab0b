// The texts of device hardware and settings (device class, VX-601 stream
// mode, VX-604 boards and microphone gain mode, monitored state), the
// telephone hybrid (on-air state, conference mode, air switch mode, automatic
// hang-up) and message severities: every row both ways and every fallback.

#include "EnumRows.h"

#include "intercom/BoardTypes.h"
#include "intercom/ConversationTypes.h"
#include "intercom/PanelSettingsTypes.h"
#include "rest_api/DeviceSpecificPanel.h"
#include "rest_api/ErrorNotify.h"
#include "rest_api/MonitorDeviceInfo.h"

#include <gtest/gtest.h>

namespace
{
using namespace OrvanelCommon;
using testsupport::ExpectEnumRows;
using testsupport::ExpectTextsRead;
using testsupport::PresentText;

TEST(HardwareHybridClientTables, DeviceHardwareAndSettings)
{
    using C = DeviceClass;
    ExpectEnumRows<C>({{C::Hardware, L"Hardware"}, {C::Emulator, L"Emulator"}}, DeviceClassToStr, DeviceClassFromStr);
    EXPECT_EQ(DeviceClassToStr(static_cast<C>(2)), L"");
    ExpectTextsRead<C>({L"", L"emulator"}, DeviceClassFromStr, std::nullopt);

    using M = RestApi::DeviceStreamMode;
    ExpectEnumRows<M>({{M::Default, L"Default"}, {M::Program, L"Program"}}, RestApi::DeviceStreamModeToStr,
                      RestApi::DeviceStreamModeFromStr);

    using B = Vx604BoardType;
    ExpectEnumRows<B>({{B::None, L"None"},
                       {B::AES, L"AES"},
                       {B::Analog, L"Analog"},
                       {B::Dante, L"Dante"},
                       {B::Dante_Ex, L"Dante_Ex"},
                       {B::DECT, L"DECT"},
                       {B::MIC, L"MIC"}},
                      Vx604BoardTypeToStr, Vx604BoardTypeFromStr);
    EXPECT_EQ(Vx604BoardTypeToStr(static_cast<B>(7)), L"");
    ExpectTextsRead<B>({L"", L"Dante Ex", L"aes"}, Vx604BoardTypeFromStr, 0);

    using G = Vx604MicBoardGainAdjustingMode;
    ExpectEnumRows<G>({{G::ImmediateGainUpdate, L"ImmediateGainUpdate"},
                       {G::ZeroCrossingGainUpdate, L"ZeroCrossingGainUpdate"}},
                      GainAdjustingModeToStr, GainAdjustingModeFromStr);
    ExpectTextsRead<G>({L"", L"ZeroCrossing"}, GainAdjustingModeFromStr, 0);

    using S = MonitoredState;
    ExpectEnumRows<S>({{S::NotMonitored, L"NotMonitored"}, {S::Monitored, L"Monitored"}}, MonitoredStateToStr,
                      StrToMonitoredState);
    ExpectTextsRead<S>({L"", L"monitored"}, StrToMonitoredState, 0);
}

TEST(HardwareHybridClientTables, TelephoneHybridAndSeverities)
{
    using A = TelHybridState;
    ExpectEnumRows<A>({{A::OnAir, L"OnAir"}, {A::OffAir, L"OffAir"}}, TelHybridStateToStr, StrToTelHybridState);
    ExpectTextsRead<A>({L"", L"offAir"}, StrToTelHybridState, 0);

    // Conference mode and automatic hang-up share the off/on texts.
    using O = OffOn;
    ExpectEnumRows<O>({{O::Off, L"Off"}, {O::On, L"On"}}, OffOnToStr, PresentText(OffOnFromOptStr));
    ExpectTextsRead<O>({L"", L"on"}, PresentText(OffOnFromOptStr), std::nullopt);

    using W = ManualAuto;
    ExpectEnumRows<W>({{W::Manual, L"Manual"}, {W::Auto, L"Auto"}}, ManualAutoToStr, StrToManualAuto);
    ExpectTextsRead<W>({L"", L"auto"}, StrToManualAuto, 0);
    ExpectTextsRead<W>({L"", L"auto"}, PresentText(ManualAutoFromOptStr), std::nullopt);

    const auto& severities = RestApi::ErrorSeverityTexts();
    using E = RestApi::ErrorSeverity;
    ExpectEnumRows<E>({{E::Error, L"Error"}, {E::Warning, L"Warning"}, {E::Info, L"Info"}},
                      [&](E value) { return severities.ToStr(value); },
                      [&](std::wstring_view text) { return severities.FindEnum(text); });
    EXPECT_EQ(severities.ToStr(static_cast<E>(3)), L"");
}
} // namespace
