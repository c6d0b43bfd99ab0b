/*
 * Plays an endless round of small changes on the model, one per Step(): a gain turn, a device
 * going offline, a connection dropped, the device back online, the connection made again. Each
 * disruption is thus undone two steps later, from what the members remembered about it. A change
 * counts only once m_model.ApplyOwnChange accepts it; otherwise the helper returns null and Step()
 * moves on to the next kind.
 */
#include "ChangeStream.h"

#include "gen_model/Configuration.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace testserver
{
namespace
{
using nlohmann::json;
namespace names = gen::names;

// Must match the number of cases in Step(), where the default branch stands for step 4.
constexpr std::size_t kCycle = 5;
// The keys of a device state's links to the two servers on the two networks.
constexpr const char* kLinkKeys[] = {"ConnectionStateA1", "ConnectionStateA2", "ConnectionStateB1",
                                     "ConnectionStateB2"};

// A missing key or a value that is not a string gives an empty text. Asking value() for a string
// directly would throw on a number. The record itself must be an object.
std::string Text(const json& record, const char* key)
{
    const json value = record.value(key, json());
    return value.is_string() ? value.get<std::string>() : std::string();
}

json Described(const char* change, const std::string& id, const std::string& title, const std::string& text)
{
    return {{"change", change}, {"id", id}, {"title", title}, {"text", text}};
}
} // namespace

// Clears only what this object remembers. The model is not touched, so a device still offline or a
// connection still dropped is not restored by this.
void ChangeStream::Reset()
{
    m_step = 0;
    m_nextAbonent = m_nextDevice = m_nextConnection = 0;
    m_offlineDevice.clear();
    m_offlineTitle.clear();
    m_offlineLinks = json();
    m_dropped = json();
}

json ChangeStream::Step()
{
    // At most one full round, so a model that offers nothing to change ends in null instead of
    // looping forever. With m_step at 3 and no device offline, DeviceOnline() gives null and
    // MakeConnection() is tried in the same call.
    for (std::size_t tried = 0; tried < kCycle; ++tried)
    {
        const std::size_t step = m_step;
        m_step = (m_step + 1) % kCycle;
        json change;
        switch (step)
        {
        case 0: change = TurnGain(); break;
        case 1: change = DeviceOffline(); break;
        case 2: change = DropConnection(); break;
        case 3: change = DeviceOnline(); break;
        default: change = MakeConnection(); break;
        }
        if (!change.is_null())
            return change;
    }
    return json();
}

json ChangeStream::TurnGain()
{
    const gen::Collection* abonents = m_model.Configuration().Find(names::kAbonents);
    if (abonents == nullptr || !abonents->records.is_array() || abonents->records.empty())
        return json();
    const json& abonent = abonents->records[m_nextAbonent++ % abonents->records.size()];
    const json old = abonent.value("InGain", json(0.0));
    const double was = old.is_number() ? old.get<double>() : 0.0;
    // Climbs in whole steps of 3 and wraps once at 9 or more: 0, 3, 6, 9, -9, -6. An uneven 8.6 is
    // rounded to 9 and becomes 12, and the turn after that gives -9.
    const double gain = was >= 9.0 ? -9.0 : std::round(was) + 3.0;
    // Copied before the change is applied, because abonent refers into the records the model is
    // about to change.
    const std::string id = Text(abonent, "Id");
    const std::string title = Text(abonent, "Title");
    if (!m_model.ApplyOwnChange(names::kAbonents, gen::ChangeKind::Changed, {{"Id", id}, {"InGain", gain}}))
        return json();
    char text[64];
    std::snprintf(text, sizeof text, "%+.0f dB", gain);
    json change = Described("gain", id, title, "abonent \"" + title + "\": input gain " + text);
    change["InGain"] = gain;
    return change;
}

json ChangeStream::DeviceOffline()
{
    if (!m_offlineDevice.empty())
        return json(); // the one taken offline is not back yet
    const gen::Configuration& config = m_model.Configuration();
    const gen::Collection* devices = config.Find(names::kDevices);
    const gen::Collection* states = config.Find(names::kDeviceStates);
    const gen::Collection* abonents = config.Find(names::kAbonents);
    if (devices == nullptr || states == nullptr || abonents == nullptr || !devices->records.is_array())
        return json();
    const std::size_t count = devices->records.size();
    for (std::size_t tried = 0; tried < count; ++tried)
    {
        const json& device = devices->records[m_nextDevice++ % count];
        const std::string id = Text(device, "Id");
        const json* state = states->FindRecord(id);
        // A device without "Enabled" counts as enabled.
        if (device.value("Enabled", json(true)) != json(true) || state == nullptr ||
            state->value("State", json()) != json("Connected"))
            continue;
        // Only devices with at least two abonents are taken; counting stops at the second.
        std::size_t own = 0;
        for (const json& abonent : abonents->records)
            if (abonent.value("DeviceId", json()) == json(id) && ++own == 2)
                break;
        if (own < 2)
            continue;
        json offline = {{"DeviceId", id}, {"State", "Disconnected"}};
        json links = json::object();
        // Only links the state already has are changed, and their old values are kept, so a link
        // that was down before is not reported as connected afterwards.
        for (const char* key : kLinkKeys)
            if (state->contains(key))
            {
                links[key] = (*state)[key];
                offline[key] = "Disconnected";
            }
        if (!m_model.ApplyOwnChange(names::kDeviceStates, gen::ChangeKind::Changed, offline))
            return json();
        // Remembered only after the model accepted the change, so a refusal leaves nothing for
        // DeviceOnline() to undo.
        m_offlineLinks = std::move(links);
        m_offlineDevice = id;
        m_offlineTitle = Text(device, "Title");
        return Described("device-offline", id, m_offlineTitle, "device \"" + m_offlineTitle + "\" goes offline");
    }
    return json();
}

json ChangeStream::DeviceOnline()
{
    if (m_offlineDevice.empty())
        return json();
    const std::string id = std::move(m_offlineDevice);
    const std::string title = std::move(m_offlineTitle);
    json online = std::exchange(m_offlineLinks, json());
    // A moved-from string has no guaranteed content, and an empty id is what marks that no device
    // is offline. Since this happens before the change is applied, a refused return is given up,
    // not retried.
    m_offlineDevice.clear();
    m_offlineTitle.clear();
    if (!online.is_object())
        online = json::object();
    online["DeviceId"] = id;
    online["State"] = "Connected";
    if (!m_model.ApplyOwnChange(names::kDeviceStates, gen::ChangeKind::Changed, online))
        return json();
    return Described("device-online", id, title, "device \"" + title + "\" is back online");
}

json ChangeStream::DropConnection()
{
    if (!m_dropped.is_null())
        return json(); // the one dropped is not made again yet
    const gen::Collection* connections = m_model.Configuration().Find(names::kConnections);
    if (connections == nullptr || !connections->records.is_array())
        return json();
    const std::size_t count = connections->records.size();
    for (std::size_t tried = 0; tried < count; ++tried)
    {
        const std::size_t at = m_nextConnection++ % count;
        // A copy, not a reference: the record leaves the list on deletion, and MakeConnection()
        // later needs it whole.
        const json connection = connections->records[at];
        if (connection.value("ConnectionType", json()) != json("PartnerConnection"))
            continue;
        if (!m_model.ApplyOwnChange(names::kConnections, gen::ChangeKind::Deleted, connection))
            return json();
        // The list closed up behind it: the next one now stands where it stood.
        --m_nextConnection;
        m_dropped = connection;
        const std::string name = Text(connection, "Name");
        return Described("connection-dropped", Text(connection, "Id"), name, "connection \"" + name + "\" dropped");
    }
    return json();
}

json ChangeStream::MakeConnection()
{
    if (m_dropped.is_null())
        return json();
    json connection = std::move(m_dropped);
    // Null again before the attempt, so DropConnection() can pick another connection even if the
    // model refuses this one.
    m_dropped = json();
    if (!m_model.ApplyOwnChange(names::kConnections, gen::ChangeKind::Created, connection))
        return json();
    const std::string name = Text(connection, "Name");
    return Described("connection-made", Text(connection, "Id"), name, "connection \"" + name + "\" made");
}
} // namespace testserver
