/*
 * Keeps one Panel for each monitored device that has a screen layout and turns configuration
 * changes and key messages into redrawn screens. OnChange and OnMessage both end in Refresh, which
 * draws all screens of a device anew from the model and sends only those that differ from the
 * bitmaps sent last, kept in Panel::shown. What is held here is therefore the layout, the pressed
 * and latched keys and those bitmaps; titles, labels and connection states are read again at each
 * redraw.
 */
#include "PanelScreenStream.h"

namespace testserver
{
namespace
{
using nlohmann::json;

const json& RecordsOf(const Model& model, std::string_view name)
{
    // Static because a reference is returned: a local array would be gone by the time the caller
    // iterates over it.
    static const json kNone = json::array();
    const gen::Collection* collection = model.Configuration().Find(name);
    return collection && collection->records.is_array() ? collection->records : kNone;
}

const json* DeviceRecord(const Model& model, const std::string& id)
{
    // The result points into the model's records, so use it before anything changes them and do
    // not store it.
    for (const json& device : RecordsOf(model, gen::names::kDevices))
        if (device.value("Id", json()) == json(id))
            return &device;
    return nullptr;
}
} // namespace

PanelScreenStream::PanelScreenStream(const Model& model, std::unique_ptr<ScreenFont> font,
                                     std::function<void(const json&, const std::string&)> send)
    : m_model(model), m_font(std::move(font)), m_send(std::move(send))
{
}

void PanelScreenStream::OnChange(const gen::Collection& collection)
{
    if (collection.name == gen::names::kMonitoredDevices)
    {
        // The monitored devices are the collection's records; a device
        // started again gets all its screens again.
        std::map<std::string, Panel> panels;
        for (const json& record : RecordsOf(m_model, gen::names::kMonitoredDevices))
        {
            const std::string id = collection.IdOf(record);
            const json* device = DeviceRecord(m_model, id);
            const auto layout = device && device->value("Type", json()).is_string()
                                    ? PanelLayoutOf((*device)["Type"].get<std::string>())
                                    : std::nullopt;
            if (!layout)
                continue;
            // The new Panel has an empty shown, so Refresh sends all its screens, also when the
            // start or stop of another device caused this rebuild.
            Panel panel;
            panel.layout = *layout;
            // Held and latched keys outlive the rebuild; without this a key still held down would
            // be drawn as released.
            if (auto kept = m_panels.find(id); kept != m_panels.end())
            {
                panel.pressed = kept->second.pressed;
                panel.latched = kept->second.latched;
            }
            panels[id] = std::move(panel);
        }
        // A device that is no longer among the records stays behind in the old map, which ends its
        // redraws.
        m_panels = std::move(panels);
        for (auto& [id, panel] : m_panels)
            Refresh(id, panel);
        return;
    }
    // Here shown is kept, so a renamed connection resends just the screens on which its label is
    // drawn.
    if (collection.name == gen::names::kDevices || collection.name == gen::names::kAbonents ||
        collection.name == gen::names::kConnections)
        for (auto& [id, panel] : m_panels)
            Refresh(id, panel);
}

void PanelScreenStream::OnMessage(const json& message)
{
    if (!message.is_object() || message.value("msg", json()) != json("btn"))
        return;
    const auto panel = m_panels.find(
        message.value("device_id", json()).is_string() ? message["device_id"].get<std::string>() : std::string());
    const json button = message.value("btn_id", json());
    const json action = message.value("action", json());
    if (panel == m_panels.end() || !button.is_number_integer() || !action.is_number_integer())
        return;
    const int key = button.get<int>();
    // A VX608 has 5 screens of 2 keys, so 0 to 9 pass and 10 is ignored.
    if (key < 0 || key >= panel->second.layout.screens * panel->second.layout.keys)
        return; // the menu joystick, the gain encoder: nothing on the screens
    switch (action.get<int>())
    {
    case 0:
        // erase returns 0 for a key that was not latched, so the same message latches and
        // unlatches in turn.
        if (!panel->second.latched.erase(key))
            panel->second.latched.insert(key);
        break;
    case 1:
        panel->second.pressed.insert(key);
        break;
    case 2:
        panel->second.pressed.erase(key);
        break;
    default:
        return;
    }
    Refresh(panel->first, panel->second);
}

void PanelScreenStream::Refresh(const std::string& deviceId, Panel& panel)
{
    const json* device = DeviceRecord(m_model, deviceId);
    if (!device || !m_font)
        return;
    std::vector<PanelKey> keys =
        PanelKeysOf(RecordsOf(m_model, gen::names::kAbonents), RecordsOf(m_model, gen::names::kConnections), deviceId,
                    panel.layout.screens * panel.layout.keys);
    for (int key : panel.pressed)
        keys[static_cast<std::size_t>(key)].pressed = true;
    // Runs after the pressed keys because a latch inverts them: a latched key shows pressed, and a
    // latched key held down shows its connection's state.
    for (int key : panel.latched)
        keys[static_cast<std::size_t>(key)].pressed = !keys[static_cast<std::size_t>(key)].pressed;
    const std::string title =
        device->value("Title", json()).is_string() ? (*device)["Title"].get<std::string>() : deviceId;
    std::vector<MonoBitmap> screens = DrawPanelScreens(*m_font, panel.layout, title, keys);
    for (std::size_t s = 0; s < screens.size(); ++s)
    {
        if (s < panel.shown.size() && panel.shown[s] == screens[s])
            continue;
        const MonoBitmap& screen = screens[s];
        m_send({{"msg", "screen"},
                {"screen_id", s},
                {"x", 0},
                {"y", 0},
                {"width", screen.width},
                {"height", screen.height},
                {"device_id", deviceId}},
               EncodeScreenRegion(screen, 0, 0, screen.width, screen.height));
        ++m_sent;
    }
    panel.shown = std::move(screens);
}
} // namespace testserver
