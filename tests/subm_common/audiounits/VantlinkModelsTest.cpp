/*
 * Checks what is particular to two models: bypass, input state and device rate of the VX922, and
 * the tuners of the VX305. A test connects to a simulated unit, changes the unit's configuration
 * or its answers where needed, and compares what the device reports with what the unit was sent.
 * Many getters end in a flag: with true they ask the unit first and can fail on a timeout, with
 * false they return what the device already holds. Tests with a missing or refused answer shorten
 * just the waits that have to run out.
 */
#include "audiounits/UnitDeviceFixture.h"
#include "audiounits/VantlinkDeviceVx305.h"
#include "audiounits/VantlinkDeviceVx922.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <array>

using namespace unittest;

namespace
{
using VantlinkModelsTest = UnitDeviceFixture;

// A unit with control protocol 1 is not sent any bypass message. Reading still succeeds and gives
// 0, while setting is refused, so a caller can tell that the feature is absent.
TEST_F(VantlinkModelsTest, Vx922OfOldControlProtocolHasNoBypass)
{
    UnitConfig config;
    config.controlProtocol = 1;
    auto unit = MakeUnit(config);
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    ASSERT_TRUE(device.Init(Params()).IsOk());
    EXPECT_EQ(unit->Count(L"get_bypass"), 0u);
    // Starts at a value the device does not report, so the 0 below shows that the call wrote it.
    std::uint32_t bypass = 99;
    ASSERT_TRUE(device.GetBypass(bypass, false));
    EXPECT_EQ(bypass, 0u);
    EXPECT_FALSE(device.SetBypass(true));
    EXPECT_EQ(unit->Count(L"set_bypass"), 0u);
}

TEST_F(VantlinkModelsTest, Vx922BypassFollowsTheUnitAndResetsOnDeinit)
{
    auto unit = MakeUnit(UnitConfig());
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    ASSERT_TRUE(device.Init(Params()).IsOk());
    std::uint32_t bypass = 0;
    ASSERT_TRUE(device.GetBypass(bypass, false));
    // The value tells more than on or off: 2 is answered and off, 3 is answered and on, and 0
    // means that nothing is known from a unit.
    EXPECT_EQ(bypass, 2u); // asked at connection, answered off

    ASSERT_TRUE(device.SetBypass(true));
    // Reads the held value straight after setting it, so SetBypass must not return before the
    // device has taken over the new status.
    ASSERT_TRUE(device.GetBypass(bypass, false));
    EXPECT_EQ(bypass, 3u);
    EXPECT_TRUE(Logged(L"\"bypass\" status from 127.0.0.1:" + std::to_wstring(m_unitPort) + L"; bypass is ON"));

    device.Deinit();
    // After Deinit the call still succeeds but is back at 0, so the status of the old unit cannot
    // be mistaken for that of the next one.
    ASSERT_TRUE(device.GetBypass(bypass, false));
    EXPECT_EQ(bypass, 0u);
}

TEST_F(VantlinkModelsTest, Vx922InputStateKeepsWhatAStateLeavesOut)
{
    UnitConfig config;
    config.input = {Network::DeviceInputSelect::Analog, Network::DeviceInputGain::Plus4dBu, 44100};
    auto unit = MakeUnit(config);
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    ASSERT_TRUE(device.Init(Params()).IsOk());

    // None of the codes is 9, so each value checked below must have been written by the call.
    std::uint32_t select = 9, gain = 9, freq = 9;
    ASSERT_TRUE(device.GetInputState(select, gain, freq, true));
    EXPECT_EQ(select, 0u);
    EXPECT_EQ(gain, 0u);
    EXPECT_EQ(freq, 44100u);

    // A gain of None and a frequency of 0 stand for values the state leaves out. The select
    // changes to 1, but gain 0 and 44100 from the earlier state stay.
    unit->UpdateConfig([](UnitConfig& c) { c.input = {Network::DeviceInputSelect::Aes, Network::DeviceInputGain::None, 0}; });
    ASSERT_TRUE(device.GetInputState(select, gain, freq, true));
    EXPECT_EQ(select, 1u);
    EXPECT_EQ(gain, 0u);
    EXPECT_EQ(freq, 44100u);
    // The answer's line is logged just after the answer is taken.
    EXPECT_TRUE(testsupport::WaitFor([&] { return Logged(L"Input.Freq=0 Input.Select=Digital(AES) Analog.Gain=*undef*"); }));

    ASSERT_TRUE(device.SetInputState(0, 1));
    // Not asking the unit again shows that SetInputState itself brought the held state up to date.
    ASSERT_TRUE(device.GetInputState(select, gain, freq, false));
    EXPECT_EQ(select, 0u);
    EXPECT_EQ(gain, 1u);
}

TEST_F(VantlinkModelsTest, Vx922SetInputStateWithUnknownCodesSendsAnEmptyInput)
{
    auto unit = MakeUnit(UnitConfig());
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    ASSERT_TRUE(device.Init(Params()).IsOk());
    // Unknown codes do not make the call fail. They are left out of the message, which still
    // carries one input, equal to a default-built one.
    ASSERT_TRUE(device.SetInputState(5, 7));
    auto set = unit->Last<Network::JsonMsgSetState>(L"set_state");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->GetInputs().size(), 1u);
    EXPECT_EQ(set->GetInputs()[0], Network::DeviceInputState());
    // The rate is 0 in the message, so changing the input does not also ask for a new device rate.
    EXPECT_EQ(set->GetDeviceFreq(), 0u);

    ASSERT_TRUE(device.SetDeviceFreq(44100));
    // The new rate is visible as soon as SetDeviceFreq has returned, without a separate request.
    EXPECT_EQ(device.GetSampleFreq(), 44100u);
}

TEST_F(VantlinkModelsTest, Vx922StateWithoutInputsTimesOutAndLeavesTheOutValues)
{
    auto unit = MakeUnit(UnitConfig());
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    ASSERT_TRUE(device.Init(Params()).IsOk());
    // Changed only after Init, so the device connects normally and just the later states arrive
    // without inputs.
    unit->UpdateConfig([](UnitConfig& c) { c.stateInputs = false; });
    // Set after Init as well, so connecting still had the generous wait for its own "get_state".
    Vantlink::SetUnitTiming(UnansweredTiming({L"get_state"}));
    std::uint32_t select = 7, gain = 7, freq = 7;
    // A state without inputs does not count as an answer to this request, so the call fails after
    // the short wait and must leave the caller's three variables at 7.
    EXPECT_FALSE(device.GetInputState(select, gain, freq, true));
    EXPECT_EQ(select, 7u);
    EXPECT_EQ(gain, 7u);
    EXPECT_EQ(freq, 7u);
    // The unit does answer, but the short wait may run out before its state
    // arrives on a loaded machine: the line is logged when it does.
    EXPECT_TRUE(testsupport::WaitFor([&] { return Logged(L"DeviceFreq=48000 contains empty inputs vector"); }));
    ErrInfo err = device.SendMsgGetState(true);
    EXPECT_EQ(err.SetHandled().GetText(), L"Device response timeout expired for expected \"state\"");
}

TEST_F(VantlinkModelsTest, Vx305ReadsItsTunersAndChecksTheCallersRoom)
{
    UnitConfig config;
    config.unitType = L"VX305";
    config.inputs = 2;
    auto unit = MakeUnit(config);
    Vantlink::DeviceVx305 device(*m_netManager, *m_netManager);
    ASSERT_TRUE(device.Init(Params()).IsOk());

    std::array<std::int32_t, 2> freq{};
    ASSERT_TRUE(device.GetFmFreq(freq, false));
    // 98000 comes from the unit: the device's own starting value is 100500, as the next test
    // shows. Init has therefore already asked for the frequencies.
    EXPECT_EQ(freq, (std::array<std::int32_t, 2>{98000, 98000}));
    std::array<Vantlink::FmQuality, 2> quality{};
    ASSERT_TRUE(device.GetFmQuality(quality, false));
    // The second tuner is checked because the unit's values carry the tuner's index, so mixed-up
    // entries would show.
    EXPECT_EQ(quality[1], (Vantlink::FmQuality{11, 21, 31, 41, 1}));
    std::array<Vantlink::RdsData, 2> rds{};
    ASSERT_TRUE(device.GetRdsData(rds, true));
    EXPECT_EQ(rds[1].Text, L"text 1");

    // A caller's array too small for the tuners is refused, not overrun.
    std::array<std::int32_t, 1> small{};
    EXPECT_FALSE(device.GetFmFreq(small, false));
    std::array<Vantlink::FmQuality, 1> smallQuality{};
    EXPECT_FALSE(device.GetFmQuality(smallQuality, false));
    std::array<Vantlink::RdsData, 1> smallRds{};
    EXPECT_FALSE(device.GetRdsData(smallRds, false));
    // One frequency for two tuners is refused before anything is sent, so the unit never sees a
    // partial setting.
    EXPECT_FALSE(device.SetFmFreq(std::array<std::int32_t, 1>{90000}));
    EXPECT_EQ(unit->Count(L"set_fm_freq"), 0u);

    // More values than tuners are accepted and the surplus is dropped: 555 does not appear in the
    // message.
    const std::array<std::int32_t, 3> wanted{101100, 102200, 555};
    ASSERT_TRUE(device.SetFmFreq(wanted));
    auto set = unit->Last<Network::JsonMsgSetFmFreq>(L"set_fm_freq");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetFreq(), (std::vector<std::int32_t>{101100, 102200}));
    ASSERT_TRUE(device.GetFmFreq(freq, false));
    EXPECT_EQ(freq, (std::array<std::int32_t, 2>{101100, 102200}));

    device.Deinit();
    // The same one-element array was refused while two tuners were known. With none left it is
    // large enough, so the call succeeds.
    EXPECT_TRUE(device.GetFmFreq(small, false)); // no tuners any more
}

TEST_F(VantlinkModelsTest, Vx305KeepsDefaultsWhenTheUnitDoesNotAnswer)
{
    UnitConfig config;
    config.unitType = L"VX305";
    config.inputs = 2;
    config.answerFm = false;
    // Set before Init, since connecting already sends these requests; with the generous waits each
    // would hold up the test for a minute.
    Vantlink::SetUnitTiming(UnansweredTiming({L"get_fm_freq", L"get_fm_quality", L"get_rds_data"}));
    auto unit = MakeUnit(config);
    Vantlink::DeviceVx305 device(*m_netManager, *m_netManager);
    // Missing tuner answers do not make the connection fail; the device carries on with its
    // default values.
    ASSERT_TRUE(device.Init(Params()).IsOk());
    std::array<std::int32_t, 2> freq{};
    ASSERT_TRUE(device.GetFmFreq(freq, false));
    EXPECT_EQ(freq, (std::array<std::int32_t, 2>{100500, 100500}));
    std::array<Vantlink::RdsData, 2> rds{};
    ASSERT_TRUE(device.GetRdsData(rds, false));
    EXPECT_EQ(rds[0], Vantlink::RdsData());
}

// An answer with lists of the wrong length. The request names the message that gets this answer
// and also the one wait that is cut short.
struct BadAnswerCase
{
    const char* name;
    // A function, so a new message is built each time the unit answers.
    std::function<std::shared_ptr<Network::JsonMsg>()> answer;
    const wchar_t* request;
    const wchar_t* logLine;
};

class Vx305BadAnswerTest : public VantlinkModelsTest, public ::testing::WithParamInterface<BadAnswerCase>
{
};

TEST_P(Vx305BadAnswerTest, ListOfTheWrongSizeIsRejectedWhole)
{
    UnitConfig config;
    config.unitType = L"VX305";
    config.inputs = 2;
    auto unit = MakeUnit(config);
    Vantlink::DeviceVx305 device(*m_netManager, *m_netManager);
    ASSERT_TRUE(device.Init(Params()).IsOk());
    // What the device learnt from correct answers during Init is kept here, to be compared after
    // the bad one.
    std::array<std::int32_t, 2> before{};
    ASSERT_TRUE(device.GetFmFreq(before, false));
    std::array<Vantlink::FmQuality, 2> qualityBefore{};
    ASSERT_TRUE(device.GetFmQuality(qualityBefore, false));

    const BadAnswerCase& param = GetParam();
    // Installed after Init, so the connection itself gets correct answers. Only the chosen request
    // is taken over, which the hook reports with true; for other messages it returns false.
    unit->SetHook([&](SimulatedUnit& self, const Network::JsonMsg& msg, const Network::SockAddr& from) {
        if (msg.GetName() != param.request)
            return false;
        self.Send(param.answer(), from);
        return true;
    });
    Vantlink::SetUnitTiming(UnansweredTiming({param.request}));
    // Just a starting value: whichever branch below runs replaces it.
    ErrInfo err(ERR_HERE);
    if (std::wstring(param.request) == L"get_fm_freq")
        err = device.SendMsgGetFmFreq(true);
    else if (std::wstring(param.request) == L"get_fm_quality")
        err = device.SendMsgGetFmQuality(true);
    else
        err = device.SendMsgGetRdsData(true);
    EXPECT_NE(err.SetHandled().GetText().find(L"Device response timeout expired for expected"), std::wstring::npos);
    // The refused answer may still be on its way when the short wait ran out.
    EXPECT_TRUE(testsupport::WaitFor([&] { return Logged(param.logLine); }));
    // A rejected answer must not be stored in part: after {1, 2, 3} neither tuner may hold 1 or 2.
    // Reading with false shows the held values without another request.
    std::array<std::int32_t, 2> after{};
    ASSERT_TRUE(device.GetFmFreq(after, false));
    EXPECT_EQ(after, before);
    std::array<Vantlink::FmQuality, 2> qualityAfter{};
    ASSERT_TRUE(device.GetFmQuality(qualityAfter, false));
    EXPECT_EQ(qualityAfter, qualityBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Vx305BadAnswerTest,
    ::testing::Values(
        BadAnswerCase{"ThreeFrequenciesForTwoTuners",
                      [] {
                          auto msg = std::make_shared<Network::JsonMsgFmFreq>();
                          // One more than the two tuners; the surplus is not cut off here as it is
                          // when setting frequencies.
                          msg->SetFreq({1, 2, 3});
                          return std::shared_ptr<Network::JsonMsg>(msg);
                      },
                      L"get_fm_freq", L"Freq list size is not correct"},
        BadAnswerCase{"ValidListShort",
                      [] {
                          auto msg = std::make_shared<Network::JsonMsgFmQuality>();
                          msg->GetRssi() = {1, 2};
                          msg->GetSnr() = {1, 2};
                          msg->GetMultipath() = {1, 2};
                          msg->GetPilot() = {1, 2};
                          // The other four lists have the right length of 2, so a single short
                          // list is enough to reject the whole answer.
                          msg->GetValid() = {1};
                          return std::shared_ptr<Network::JsonMsg>(msg);
                      },
                      L"get_fm_quality", L"Fm quality list size is not correct"},
        BadAnswerCase{"RdsTimeMissing",
                      [] {
                          // The two text lists are complete and the list of times is left empty,
                          // which counts as a wrong length too.
                          auto msg = std::make_shared<Network::JsonMsgRdsData>();
                          msg->GetPsrv() = {L"a", L"b"};
                          msg->GetText() = {L"a", L"b"};
                          return std::shared_ptr<Network::JsonMsg>(msg);
                      },
                      L"get_rds_data", L"Fm RDS data list size is not correct"}),
    [](const ::testing::TestParamInfo<BadAnswerCase>& info) { return std::string(info.param.name); });
} // namespace
