#pragma once
// The loopback test server's view of the binary client's peers.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "../rest_client/LoopbackServer.h"

namespace tcptest
{
// The server's open peers of a kind ("audio", "vu").
inline std::vector<nlohmann::json> OpenPeers(resttest::LoopbackServer& server, const std::string& kind)
{
    std::vector<nlohmann::json> out;
    const nlohmann::json peers = server.Control({{"cmd", "tcp.peers"}});
    for (const nlohmann::json& peer : peers.value("peers", nlohmann::json::array()))
        if (peer.value("kind", "") == kind && peer.value("state", "") == "open")
            out.push_back(peer);
    return out;
}

// Exactly one audio and one VU peer, both on the named server ("A", "B").
inline bool BothPeersOn(resttest::LoopbackServer& server, const std::string& name)
{
    const auto audio = OpenPeers(server, "audio");
    const auto vu = OpenPeers(server, "vu");
    return audio.size() == 1 && vu.size() == 1 && audio[0].value("server", "") == name &&
           vu[0].value("server", "") == name;
}
} // namespace tcptest
