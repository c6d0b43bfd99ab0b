#pragma once
// Simulated audio-interface units for the audio-device tests: each answers
// discovery on its 127.0.0.x address, port 15001, and control messages on
// the control port of its model; the host addresses given to discovery are
// chosen so that their /30 broadcast address is the unit's own.

#include "../../../subm_common/audiounits/SimulatedUnit.h"
#include "../../../subm_common/audiounits/UnitTimingScope.h"
#include "audiounits/BroadcastReceiver.h"
#include "net/Ipv4Adapter.h"

#include "LoopbackPorts.h"

#include <memory>
#include <string>
#include <vector>

namespace vantlinktest
{
struct TestUnit
{
    std::wstring ip;     // the unit's address, e.g. 127.0.0.31
    std::string hostIp;  // the host address that finds it, e.g. 127.0.0.30
    std::unique_ptr<unittest::SimulatedUnit> discovery;
    std::unique_ptr<unittest::SimulatedUnit> control;
};

// `last` is the last byte of the unit's address; it must be 4k + 3, so that
// the host is 4k + 2 in the same /30.
inline TestUnit MakeTestUnit(Network::INetManager& netManager, int last, const unittest::UnitConfig& config)
{
    TestUnit unit;
    unit.ip = L"127.0.0." + std::to_wstring(last);
    unit.hostIp = "127.0.0." + std::to_string(last - 1);
    unit.discovery = std::make_unique<unittest::SimulatedUnit>(
        netManager, Network::SockAddr(unit.ip.c_str(), Vantlink::BroadcastReceiver::kPort), config);
    const int controlPort = config.unitType == L"VX3" ? 8000 : 5000;
    unit.control = std::make_unique<unittest::SimulatedUnit>(netManager, Network::SockAddr(unit.ip.c_str(), controlPort),
                                                             config);
    return unit;
}

inline Vantlink::AdapterLister HostsOf(const std::vector<const TestUnit*>& units)
{
    std::vector<Network::Ipv4Adapter> adapters;
    for (const TestUnit* unit : units)
        adapters.push_back({"lo-test", unit->hostIp, "255.255.255.252"});
    return [adapters](std::vector<Network::Ipv4Adapter>& list) {
        list.insert(list.end(), adapters.begin(), adapters.end());
        return true;
    };
}
} // namespace vantlinktest
