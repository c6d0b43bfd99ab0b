#pragma once
// The fixture of the device-object tests: a recording debug log, a socket
// manager, one simulated unit on 127.0.0.1, the Init parameters that reach
// it, and waits for a unit that answers (a test that expects no answer sets
// its own).

#include "audiounits/SimulatedUnit.h"
#include "audiounits/UnitTimingScope.h"
#include "audiounits/VantlinkDeviceInfo.h"
#include "net/NetManagerFactory.h"
#include "net/NetUdpTestPeers.h"

#include "EnvTestDebugLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace unittest
{
class UnitDeviceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_netManager.reset(Network::CreateNetManager(L"UnitTest", true, 1, false));
        ASSERT_TRUE(m_netManager);
    }

    std::unique_ptr<SimulatedUnit> MakeUnit(UnitConfig config)
    {
        m_unitPort = nettest::FreeUdpPort();
        return std::make_unique<SimulatedUnit>(*m_netManager, UnitAddr(L"127.0.0.1", m_unitPort), config);
    }
    Vantlink::InitParams Params() const
    {
        Vantlink::InitParams params;
        params.DeviceIp = L"127.0.0.1";
        params.DevicePort = m_unitPort;
        params.LocalIp = L"127.0.0.1";
        // The socket layer receives only on a bound port.
        params.LocalPort = nettest::FreeUdpPort();
        return params;
    }
    bool Logged(const std::wstring& text) const
    {
        for (const auto& record : m_log->Records())
            if (record.text.find(text) != std::wstring::npos)
                return true;
        return false;
    }

    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    ScopedUnitTiming m_timing{AnsweringUnitTiming()};
    std::unique_ptr<Network::INetManager> m_netManager;
    std::uint16_t m_unitPort = 0;
};
} // namespace unittest
