#pragma once
// The screens of the monitored panels ("--panel-screens on"; the tests that
// script screen regions themselves go without): when a client starts monitoring a
// device whose model has control screens (PUT /api/device_monitored/<id>/start),
// every screen of it goes out whole as a "screen" message with the device's
// id to the audio peers; afterwards a screen goes out again when what it
// shows changes: a key pressed or released on the emulated panel (a "btn"
// message with the device's id: action 1 presses the key btn_id, 2 releases
// it, 0 latches or unlatches it) or a change of the configuration (a
// connection on one of its keys, its title). Stopping the monitoring ends
// its screens.

#include "Model.h"
#include "PanelScreens.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace testserver
{
class PanelScreenStream
{
public:
    // `send`: a JSON-over-TCP message with its attachment, to the audio peers.
    PanelScreenStream(const Model& model, std::unique_ptr<ScreenFont> font,
                      std::function<void(const nlohmann::json& message, const std::string& attachment)> send);

    void OnChange(const gen::Collection& collection);
    // A message the JSON-over-TCP peer received.
    void OnMessage(const nlohmann::json& message);
    std::size_t ScreensSent() const { return m_sent; }

private:
    struct Panel
    {
        PanelScreenLayout layout;
        std::set<int> pressed;
        std::set<int> latched;
        std::vector<MonoBitmap> shown;
    };
    // Draws the device's screens and sends those that differ from what it shows.
    void Refresh(const std::string& deviceId, Panel& panel);

    const Model& m_model;
    std::unique_ptr<ScreenFont> m_font;
    std::function<void(const nlohmann::json&, const std::string&)> m_send;
    std::map<std::string, Panel> m_panels; // the monitored devices, by id
    std::size_t m_sent = 0;
};
} // namespace testserver
