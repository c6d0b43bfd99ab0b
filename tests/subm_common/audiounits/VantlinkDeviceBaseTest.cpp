/*
 * Connects Vantlink device objects to a simulated unit on loopback and checks what Init, Start,
 * Stop, a tick of the audio link and incoming messages do to the device and to the unit. A test
 * fills a UnitConfig and makes the unit first, then connects the device with Params(), because
 * that call carries the port MakeUnit picked. Tests in which audio really starts put a
 * ScopedFakeLinks in place, which lets them inspect the link's parameters and drive the audio by
 * calling Tick. The unit acknowledges a message before handling it, so checks on what it has
 * received may have to go through WaitFor.
 */
#include "audiounits/FakeRtpAudioLink.h"
#include "audiounits/UnitDeviceFixture.h"
#include "audiounits/VantlinkDeviceVx3.h"
#include "audiounits/VantlinkDeviceVx305.h"
#include "audiounits/VantlinkDeviceVx922.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace unittest;

namespace
{
using VantlinkDeviceBaseTest = UnitDeviceFixture;

TEST_F(VantlinkDeviceBaseTest, InitLearnsTheUnitFromDevInfoAndState)
{
    // The values differ from one another (2 inputs, 3 outputs, 44100 instead of the usual 48000),
    // so a swapped count or a fixed rate would show.
    UnitConfig config;
    config.unitId = L"vx-17";
    config.inputs = 2;
    config.outputs = 3;
    config.deviceFreq = 44100;
    auto unit = MakeUnit(config);
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);

    ErrInfo err = device.Init(Params());
    ASSERT_TRUE(err.IsOk()) << err.GetText();
    EXPECT_EQ(device.GetState(), Vantlink::DeviceState::Connected);
    const Vantlink::DeviceInfo info = device.GetDeviceInfo();
    EXPECT_EQ(info.UnitId, L"vx-17");
    EXPECT_EQ(info.Inputs, 2u);
    EXPECT_EQ(info.Outputs, 3u);
    EXPECT_EQ(info.RtpPort, 5004);
    EXPECT_EQ(device.GetSampleFreq(), 44100u);
    EXPECT_TRUE(Logged(L"Device connected: 127.0.0.1:" + std::to_wstring(m_unitPort) +
                       L" type=VX922 id=vx-17; rec.chans=2 play.chans=3"));

    // A second Init on a connected device is refused and must leave the existing connection as it
    // was; Deinit has to come first.
    ErrInfo again = device.Init(Params());
    EXPECT_EQ(again.SetHandled().GetText(), L"Can not init object, device already connected");
    EXPECT_EQ(device.GetState(), Vantlink::DeviceState::Connected);

    // Deinit also drops what was learnt about the unit, so a later reader sees an empty id and not
    // the old one.
    device.Deinit();
    EXPECT_EQ(device.GetState(), Vantlink::DeviceState::Disconnected);
    EXPECT_TRUE(device.GetUnitId().empty());
}

TEST_F(VantlinkDeviceBaseTest, Vx3ConnectsWithoutAskingForItsState)
{
    UnitConfig config;
    config.unitType = L"VX3";
    // With a frequency of 0 a VX922 fails to connect (the NoFrequency case below). Here Init
    // succeeds and reports 48000, so the VX3 rate does not come from the unit's configured one.
    config.deviceFreq = 0;
    auto unit = MakeUnit(config);
    Vantlink::DeviceVx3 device(*m_netManager, *m_netManager);
    ErrInfo err = device.Init(Params());
    ASSERT_TRUE(err.IsOk()) << err.GetText();
    EXPECT_EQ(device.GetSampleFreq(), 48000u);
    EXPECT_EQ(unit->Count(L"get_state"), 0u);
    EXPECT_NE(device.AsVx3(), nullptr);
    EXPECT_EQ(device.AsVx922(), nullptr);
}

// One way for Init to fail, with the text and log line it must leave. The error is matched as a
// part of the message, so it may be just the telling words.
struct InitFailureCase
{
    const char* name;
    UnitConfig config;
    const wchar_t* error;
    const wchar_t* logLine; // may be null
    // A function and not a finished value, so the waits are built when the test runs. The default
    // suits a unit whose answer itself causes the failure; a case in which a wait must run out
    // names short waits.
    std::function<Vantlink::UnitTiming()> timing = AnsweringUnitTiming;
};

class VantlinkDeviceInitFailureTest : public VantlinkDeviceBaseTest,
                                      public ::testing::WithParamInterface<InitFailureCase>
{
};

TEST_P(VantlinkDeviceInitFailureTest, FailsClosedAndForgetsTheUnit)
{
    // Replaces the waits the fixture set. It must come before Init, which uses them, and needs no
    // scope of its own, since the fixture's ScopedUnitTiming puts the defaults back when it is
    // destroyed.
    Vantlink::SetUnitTiming(GetParam().timing());
    auto unit = MakeUnit(GetParam().config);
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    ErrInfo err = device.Init(Params());
    ASSERT_FALSE(err.IsOk());
    EXPECT_NE(err.SetHandled().GetText().find(GetParam().error), std::wstring::npos) << err.GetText();
    // A failed Init leaves nothing behind: the device is disconnected, without an id and without
    // inputs, even when the unit did send a description before it was refused.
    EXPECT_EQ(device.GetState(), Vantlink::DeviceState::Disconnected);
    EXPECT_TRUE(device.GetUnitId().empty());
    EXPECT_EQ(device.GetInputs(), 0u);
    if (GetParam().logLine != nullptr)
    {
        // The refused answer may still be on its way when the short wait ran out.
        EXPECT_TRUE(testsupport::WaitFor([&] { return Logged(GetParam().logLine); }));
    }
}

UnitConfig WithType(const wchar_t* type)
{
    UnitConfig config;
    config.unitType = type;
    return config;
}
UnitConfig WithoutFreq()
{
    UnitConfig config;
    config.deviceFreq = 0;
    return config;
}
UnitConfig WithCounts(std::uint32_t inputs, std::uint32_t outputs)
{
    UnitConfig config;
    config.inputs = inputs;
    config.outputs = outputs;
    return config;
}
// The unit receives messages but does not even acknowledge them, so Init fails at its first
// request, before any answer is waited for.
UnitConfig Silent()
{
    UnitConfig config;
    config.acknowledge = false;
    return config;
}

// In OtherModel the unit does answer, but a VX305 description does not satisfy a VX922 device, so
// the wait for it runs out; only that request gets the 50 ms wait. The two count cases fail on the
// limit of 64 and not on a timeout, so they keep the generous waits: 65 is the first count over
// the limit, and 4000000000 is a value that still fits 32 bits but would be ruinous as a size.
INSTANTIATE_TEST_SUITE_P(
    Cases, VantlinkDeviceInitFailureTest,
    ::testing::Values(
        InitFailureCase{"OtherModel", WithType(L"VX305"), L"Vantlink device Init() : Timeout on response to 'get_dev_info'",
                        L"Unexpected device type: 'VX305' instead of 'VX922'",
                        [] { return UnansweredTiming({L"get_dev_info"}); }},
        InitFailureCase{"NoFrequency", WithoutFreq(), L"Vantlink device Init() : Timeout on response to 'get_state'",
                        nullptr, [] { return UnansweredTiming({L"get_state"}); }},
        InitFailureCase{"HugeInputCount", WithCounts(4000000000u, 1), L"at most 64 supported", nullptr},
        InitFailureCase{"HugeOutputCount", WithCounts(1, 65), L"at most 64 supported", nullptr},
        InitFailureCase{"NoAck", Silent(), L"Vantlink device : send 'get_dev_info' : Timeout on 'ack' response",
                        nullptr, SilentUnitTiming}),
    [](const ::testing::TestParamInfo<InitFailureCase>& info) { return std::string(info.param.name); });

// Only a known other model is refused: VX305 fails in the cases above, while the unknown name
// VX999 connects to a VX922 device.
TEST_F(VantlinkDeviceBaseTest, UnknownModelNameCountsAsVx922)
{
    auto unit = MakeUnit(WithType(L"VX999"));
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    ErrInfo err = device.Init(Params());
    EXPECT_TRUE(err.IsOk()) << err.GetText();
}

// The payload type depends on both other values: protocol 1 gives 72 at 48000 and 74 at 44100,
// protocol 2 gives 100 and 101.
struct StartCase
{
    std::uint32_t audioProtocol;
    std::uint32_t freq;
    std::uint8_t payloadType;
};

class VantlinkDeviceStartTest : public VantlinkDeviceBaseTest, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(VantlinkDeviceStartTest, BuildsOneChannelPerStreamAndRoutesTheInputs)
{
    // Declared before the device, so it is destroyed after it and the fake link outlasts its user.
    ScopedFakeLinks links;
    UnitConfig config;
    config.inputs = 2;
    config.outputs = 1;
    config.audioProtocol = GetParam().audioProtocol;
    config.deviceFreq = GetParam().freq;
    config.rtpPort = 5004;
    auto unit = MakeUnit(config);
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    ASSERT_TRUE(device.Init(Params()).IsOk());

    std::vector<size_t> sizes;
    bool zeroed = true;
    Vantlink::StartParams start;
    // Inputs arrive on even ports above this one: input i uses RtpPort + 2 * (i + 1), so 30002
    // gives 30004 and 30006 for the two inputs. Outputs start at the unit's own port, here 5004.
    start.RtpPort = 30002;
    start.OnProcess = [&](Vantlink::BufferList& in, Vantlink::BufferList& out, std::uint32_t samples) {
        // Keeps the list sizes and the sample count for the checks below; an empty vector
        // therefore means that the callback has not run.
        sizes = {in.size(), out.size(), samples};
        for (float* buffer : in)
            zeroed = zeroed && buffer != nullptr && std::all_of(buffer, buffer + samples, [](float v) { return v == 0; });
        for (float* buffer : out)
            zeroed = zeroed && buffer != nullptr && std::all_of(buffer, buffer + samples, [](float v) { return v == 0; });
    };
    ErrInfo err = device.Start(start);
    ASSERT_TRUE(err.IsOk()) << err.GetText();
    EXPECT_EQ(device.GetState(), Vantlink::DeviceState::RtpActive);

    const Vantlink::RtpAudioLinkInfo& info = links.Record().info;
    EXPECT_EQ(info.SampleFreq, GetParam().freq);
    EXPECT_EQ(info.PacketSmplSize, 192u);
    EXPECT_EQ(info.BufferSize, 20u);
    EXPECT_EQ(info.BufferDelay, 10u);
    ASSERT_EQ(info.RecvChans.size(), 2u);
    EXPECT_EQ(info.RecvChans[0].Address.ToString(), L"127.0.0.1:30004");
    EXPECT_EQ(info.RecvChans[1].Address.ToString(), L"127.0.0.1:30006");
    ASSERT_EQ(info.SendChans.size(), 1u);
    EXPECT_EQ(info.SendChans[0].Address.ToString(), L"127.0.0.1:5004");
    EXPECT_EQ(info.SendChans[0].PayloadType, GetParam().payloadType);
    EXPECT_TRUE(links.Record().started);

    // The unit was told where to send each input and asked back.
    // The unit acknowledges before its worker has read the message.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        const auto destinations = unit->InputDestinations();
        return destinations.size() == 2 && destinations[1].ToString() == L"127.0.0.1:30006";
    }));
    // The unit's "inputs" answer, to the "get_inputs" that followed, may
    // come after the acknowledgement.
    EXPECT_TRUE(testsupport::WaitFor([&] { return device.GetInputDestinations().size() == 2; }));
    const auto names = unit->Names();
    // The search for "get_inputs" starts at "set_inputs", so a request sent earlier, for instance
    // during Init, cannot satisfy the check.
    const auto setInputs = std::find(names.begin(), names.end(), L"set_inputs");
    ASSERT_NE(setInputs, names.end());
    EXPECT_NE(std::find(setInputs, names.end(), L"get_inputs"), names.end());

    // A tick with a negative sample count must not reach the owner's callback. The call counts of
    // 1 further down show that it neither receives nor sends either.
    links.Link()->Tick(-1);
    EXPECT_TRUE(sizes.empty());
    links.Link()->Tick(192);
    // A stream carries two buffers: 2 inputs give 4 input buffers and 1 output gives 2 output
    // buffers, with 192 samples in each.
    EXPECT_EQ(sizes, (std::vector<size_t>{4, 2, 192}));
    EXPECT_TRUE(zeroed);
    EXPECT_EQ(links.Record().recvCalls, 1u);
    EXPECT_EQ(links.Record().sendCalls, 1u);

    // Start needs the state Connected. The device is now RtpActive, so a second Start is refused
    // even with the same parameters.
    ErrInfo second = device.Start(start);
    EXPECT_EQ(second.SetHandled().GetText(), L"Cannot start: device not connected");
}

INSTANTIATE_TEST_SUITE_P(Cases, VantlinkDeviceStartTest,
                         ::testing::Values(StartCase{1, 48000, 72}, StartCase{1, 44100, 74}, StartCase{2, 48000, 100},
                                           StartCase{2, 44100, 101}));

TEST_F(VantlinkDeviceBaseTest, StopSwitchesEveryInputOffAndNoTickFollows)
{
    ScopedFakeLinks links;
    UnitConfig config;
    config.inputs = 2;
    auto unit = MakeUnit(config);
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    ASSERT_TRUE(device.Init(Params()).IsOk());
    int ticks = 0;
    Vantlink::StartParams start;
    start.RtpPort = 31000;
    start.OnProcess = [&](Vantlink::BufferList&, Vantlink::BufferList&, std::uint32_t) { ++ticks; };
    ASSERT_TRUE(device.Start(start).IsOk());
    // The unit acknowledges before its worker has read the message.
    ASSERT_TRUE(testsupport::WaitFor([&] { return unit->Count(L"get_inputs") == 1; }));
    // Start has already sent one "get_inputs", so the one that Stop causes is recognised as this
    // count plus one.
    const size_t getInputsBefore = unit->Count(L"get_inputs");

    // Stop returns to Connected and keeps the unit, so audio can be started again without a new
    // Init.
    device.Stop();
    EXPECT_EQ(device.GetState(), Vantlink::DeviceState::Connected);
    EXPECT_TRUE(links.Record().stopped);
    // The unit acknowledges before its worker has read the message.
    ASSERT_TRUE(testsupport::WaitFor([&] { return unit->Count(L"get_inputs") == getInputsBefore + 1; }));
    auto off = unit->Last<Network::JsonMsgSetInputs>(L"set_inputs");
    ASSERT_TRUE(off);
    ASSERT_EQ(off->GetInputs().size(), 2u);
    // Switching off is sent explicitly: a route is present for both inputs but has no address.
    // Leaving the routes out would not tell the unit to stop sending.
    for (const Network::DeviceInputRoute& route : off->GetInputs())
    {
        EXPECT_TRUE(route.given);
        EXPECT_FALSE(route.address.IsSet());
    }
    const auto names = unit->Names();
    // The order matters: the routes are cleared first and then read back, so the device ends up
    // with the unit's view after the change.
    EXPECT_EQ(names.back(), L"get_inputs");
    EXPECT_EQ(names[names.size() - 2], L"set_inputs");
    EXPECT_EQ(ticks, 0);
}

TEST_F(VantlinkDeviceBaseTest, StartRefusesWhatCannotWork)
{
    UnitConfig config;
    config.inputs = 4;
    config.outputs = 2;
    // Two outputs need ports 65534 and 65536, and the second is beyond 65535, so Start must fail
    // although the local ports from 30000 are fine.
    config.rtpPort = 65534;
    auto unit = MakeUnit(config);
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    ASSERT_TRUE(device.Init(Params()).IsOk());

    {
        // No link factory: nothing to carry the audio.
        Vantlink::StartParams start;
        start.RtpPort = 30000;
        ErrInfo err = device.Start(start);
        // The unit's ports (65534 + 2) do not fit either; that is found first.
        EXPECT_EQ(err.SetHandled().GetText(), L"Cannot start: RTP ports out of range");
    }
    // The device learns the unit's port while connecting, so the new value takes effect only after
    // the Deinit and Init that follow.
    unit->UpdateConfig([](UnitConfig& c) { c.rtpPort = 5004; });
    device.Deinit();
    ASSERT_TRUE(testsupport::WaitFor([&] { return unit->Idle(); }));
    ASSERT_TRUE(device.Init(Params()).IsOk());
    {
        Vantlink::StartParams start;
        start.RtpPort = 65530; // input 3 would arrive on 65538
        ErrInfo err = device.Start(start);
        EXPECT_EQ(err.SetHandled().GetText(), L"Cannot start: RTP ports out of range");
    }
    {
        Vantlink::StartParams start;
        start.RtpPort = 30000;
        ErrInfo err = device.Start(start);
        // Now both port ranges fit (5004 and 5006 at the unit, 30002 to 30008 here), so Start gets
        // as far as creating the link, which fails because no ScopedFakeLinks is in place.
        EXPECT_EQ(err.SetHandled().GetText(), L"Can not create objects");
    }
    // None of the refused starts changes the state, so the device stays connected and Start can be
    // tried again.
    EXPECT_EQ(device.GetState(), Vantlink::DeviceState::Connected);
}

TEST_F(VantlinkDeviceBaseTest, OwnerSuppliedBuffersAreNulledAfterEveryTick)
{
    ScopedFakeLinks links;
    auto unit = MakeUnit(UnitConfig());
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    ASSERT_TRUE(device.Init(Params()).IsOk());
    // Room for two buffers of 192 samples one after the other; the second starts at offset 192.
    std::vector<float> mine(2 * 192, 0.5f);
    std::vector<float*> seenOutputs;
    Vantlink::StartParams start;
    start.RtpPort = 32000;
    // The device supplies no output memory, so OnProcess has to put a pointer into every output
    // entry before the link sends.
    start.AllocateOutputBuffers = false;
    // Called before the link receives, as the link must write into these buffers: lastRecvBuffers
    // below holds the same two pointers.
    start.OnInputBuffers = [&](Vantlink::BufferList& in, std::uint32_t) {
        in[0] = mine.data();
        in[1] = mine.data() + 192;
    };
    // Hands the input buffers on as outputs without copying a sample, so the link must be seen
    // sending from the memory it received into.
    start.OnProcess = [&](Vantlink::BufferList& in, Vantlink::BufferList& out, std::uint32_t) {
        out[0] = in[0];
        out[1] = in[1];
        seenOutputs = out;
    };
    ASSERT_TRUE(device.Start(start).IsOk());
    links.Link()->Tick(192);
    EXPECT_EQ(links.Record().lastRecvBuffers, (std::vector<float*>{mine.data(), mine.data() + 192}));
    EXPECT_EQ(links.Record().lastSendBuffers, (std::vector<float*>{mine.data(), mine.data() + 192}));
    EXPECT_EQ(seenOutputs.size(), 2u);
    // After the tick both lists hold only nulls again.
    links.Link()->Tick(384);
    EXPECT_EQ(links.Record().recvCalls, 2u);
}

TEST_F(VantlinkDeviceBaseTest, AnswersTheUnitsTimeRequest)
{
    auto unit = MakeUnit(UnitConfig());
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    // Atomic, so the callback may count on a different thread from the one that reads the value.
    std::atomic<int> seen{0};
    // Kept in a variable because each call of Params() picks a new local port; the unit has to
    // send its request to the port this device was given.
    Vantlink::InitParams params = Params();
    params.OnMessage = [&](const std::shared_ptr<Network::JsonMsg>& msg) {
        if (msg->GetName() == L"get_time")
            ++seen;
    };
    ASSERT_TRUE(device.Init(params).IsOk());
    unit->Send(std::make_shared<Network::JsonMsgGetTime>(), Network::SockAddr(L"127.0.0.1", params.LocalPort));
    EXPECT_TRUE(testsupport::WaitFor([&] { return unit->Count(L"cur_time") == 1; }));
    // Read without a wait, so the callback must have run by the time the unit has the reply.
    EXPECT_EQ(seen.load(), 1);
}

// Runs a getter on one thread while answers from the unit replace the description, to show that a
// reader gets a whole id and not a half-written one.
TEST_F(VantlinkDeviceBaseTest, GettersCopyWhileTheUnitRewritesItsDescription)
{
    auto unit = MakeUnit(UnitConfig());
    Vantlink::DeviceVx922 device(*m_netManager, *m_netManager);
    ASSERT_TRUE(device.Init(Params()).IsOk());
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop.load())
        {
            const std::wstring id = device.GetUnitId();
            // Only the complete old or the complete new id is allowed. The new one is too long for
            // a string's internal buffer, so the change also moves the text to allocated memory,
            // where an unguarded read would do the most harm.
            EXPECT_TRUE(id == L"unit-1" || id == L"unit-2-with-a-longer-name-than-the-short-string-buffer");
        }
    });
    unit->UpdateConfig([](UnitConfig& c) { c.unitId = L"unit-2-with-a-longer-name-than-the-short-string-buffer"; });
    // Repeated so that the description is rewritten many times while the reader is running.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(device.SendMsgGetDevInfo(true).IsOk());
    // The old id has 6 characters, so a length over 10 means that the new one has arrived.
    EXPECT_TRUE(testsupport::WaitFor([&] { return device.GetUnitId().size() > 10; }));
    stop = true;
    reader.join();
}
} // namespace
