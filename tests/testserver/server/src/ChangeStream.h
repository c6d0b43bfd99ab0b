#pragma once
// The server's own stream of believable changes, for a person who watches
// the views follow the server: one change a step, in a cycle of five,
//   1. an abonent's input gain is turned (3 dB up, back to -9 dB above 9 dB),
//   2. a device goes offline (its state and each of its links "Disconnected":
//      a device the server has lost keeps no link to it),
//   3. a partner connection is dropped,
//   4. that device comes back ("Connected", its links as they were),
//   5. that connection is made again, as it was.
// The device is the next one, in list order, that is enabled, connected and
// has two abonents or more (its own row in the client's device tree); the
// abonents and connections follow in list order too, so the stream is the
// same on every run of the same configuration. Each change goes through the
// model as a REST change does: its notification is queued for every session
// and announced. A step that finds nothing to change moves on to the next
// kind.

#include "Model.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace testserver
{
class ChangeStream
{
public:
    explicit ChangeStream(Model& model) : m_model(model) {}

    // Forgets the device and connection to bring back and starts the cycle
    // again (the model holds a new configuration).
    void Reset();

    // Applies the next change; its description {"change": "gain" |
    // "device-offline" | "connection-dropped" | "device-online" |
    // "connection-made", "id", "title", "text" (a sentence for people),
    // and "InGain" for a gain}, or null when there is nothing to change.
    nlohmann::json Step();

private:
    nlohmann::json TurnGain();
    nlohmann::json DeviceOffline();
    nlohmann::json DropConnection();
    nlohmann::json DeviceOnline();
    nlohmann::json MakeConnection();

    Model& m_model;
    std::size_t m_step = 0;
    std::size_t m_nextAbonent = 0;
    std::size_t m_nextDevice = 0;
    std::size_t m_nextConnection = 0;
    // The device taken offline and the connection dropped, to bring back.
    std::string m_offlineDevice;
    std::string m_offlineTitle;
    // Its links' states before it went offline, by key.
    nlohmann::json m_offlineLinks;
    nlohmann::json m_dropped;
};
} // namespace testserver
