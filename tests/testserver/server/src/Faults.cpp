/*
 * Turns JSON descriptions into faults kept in the order they were added, picks the one that hits a
 * request, and spoils answer bodies. A connection asks Match about a request it has read, then
 * hands the fault it got and the answer's body to ApplyBodyFault. Delays, stalls, resets and
 * forced statuses are only described here; the connection carries them out. The table's state
 * includes a count of matching requests per fault, so Match changes it and the order of requests
 * decides what fires.
 */
#include "Faults.h"

#include "Model.h"

#include <algorithm>
#include <array>
#include <utility>

namespace testserver
{
namespace
{
using nlohmann::json;

// Read in both directions: Add looks up the kind by name, KindName the name by kind. The declared
// size must equal the number of rows, since a surplus row would hold a null name, which the string
// comparison in Add cannot take.
constexpr std::array<std::pair<const char*, FaultKind>, 19> kKinds{{
    {"delay", FaultKind::Delay},
    {"stall_body", FaultKind::StallBody},
    {"reset", FaultKind::Reset},
    {"trickle", FaultKind::Trickle},
    {"malformed_json", FaultKind::Malformed},
    {"truncated_json", FaultKind::Truncated},
    {"non_array", FaultKind::NonArray},
    {"wrong_element", FaultKind::WrongElement},
    {"endless_body", FaultKind::EndlessBody},
    {"status", FaultKind::Status},
    {"switch_server", FaultKind::SwitchServer},
    {"switch_network", FaultKind::SwitchNetwork},
    {"non_object", FaultKind::NonObject},
    {"deep_json", FaultKind::DeepJson},
    {"echo_session", FaultKind::EchoSession},
    {"redirect", FaultKind::Redirect},
    {"hold", FaultKind::Hold},
    {"huge_member", FaultKind::HugeMember},
    {"invalid_utf8", FaultKind::BadUtf8},
}};

const char* KindName(FaultKind kind)
{
    for (const auto& [name, k] : kKinds)
        if (k == kind)
            return name;
    return "";
}

bool PathMatches(const std::string& pattern, const std::string& target)
{
    if (pattern == "*")
        return true;
    if (!pattern.empty() && pattern.back() == '*')
        return target.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    // An exact pattern is compared without the target's query: "/a" takes "/a?x=1", while a
    // pattern that itself holds a "?" matches nothing here.
    const std::size_t query = target.find('?');
    return (query == std::string::npos ? target : target.substr(0, query)) == pattern;
}

// Reads an optional non-negative integer member.
template <class T>
bool ReadCount(const json& spec, const char* key, T& value, std::string& error)
{
    // An absent member leaves the default of the Fault in place.
    if (!spec.contains(key))
        return true;
    if (!spec[key].is_number_unsigned())
    {
        error = std::string("\"") + key + "\" is a non-negative integer";
        return false;
    }
    value = spec[key].get<T>();
    return true;
}
// The status of a kind that answers a range of them: `fallback` unless given.
bool StatusWithin(const json& spec, int fallback, int low, int high, Fault& fault, std::string& error)
{
    // Add has already read a given status into the fault. Without one the general default of 500
    // is still there, which a redirect's range of 300-399 would refuse, so the kind's own fallback
    // replaces it.
    if (!spec.contains("status"))
        fault.status = fallback;
    if (fault.status >= low && fault.status <= high)
        return true;
    error = "a " + std::string(KindName(fault.kind)) + " fault answers a status of " + std::to_string(low) + "-" +
            std::to_string(high);
    return false;
}
} // namespace

// Nothing is stored until every check has passed, so a refused description leaves the table and
// the next id as they were. Ids start at 1, which keeps 0 free to mean failure.
int FaultTable::Add(const json& spec, std::string& error)
{
    if (!spec.is_object() || !spec.contains("kind") || !spec["kind"].is_string())
    {
        error = "a fault names its \"kind\"";
        return 0;
    }
    Fault fault;
    const std::string kind = spec["kind"].get<std::string>();
    bool known = false;
    for (const auto& [name, k] : kKinds)
        if (kind == name)
        {
            fault.kind = k;
            known = true;
        }
    if (!known)
    {
        error = "unknown fault kind " + kind;
        return 0;
    }
    if (spec.contains("path"))
    {
        if (!spec["path"].is_string())
        {
            error = "\"path\" is a string";
            return 0;
        }
        fault.path = spec["path"].get<std::string>();
    }
    if (spec.contains("method"))
    {
        if (!spec["method"].is_string())
        {
            error = "\"method\" is a string";
            return 0;
        }
        fault.method = spec["method"].get<std::string>();
    }
    // These are checked for every kind, even one that does not use them: a negative "depth"
    // refuses a delay too. The first bad member stops the chain, so its reason is the one
    // reported. The status must be read before the range checks below.
    if (!ReadCount(spec, "nth", fault.nth, error) || !ReadCount(spec, "ms", fault.ms, error) ||
        !ReadCount(spec, "bytes", fault.bytes, error) || !ReadCount(spec, "status", fault.status, error) ||
        !ReadCount(spec, "index", fault.index, error) || !ReadCount(spec, "depth", fault.depth, error))
        return 0;
    if (fault.kind == FaultKind::EchoSession && !StatusWithin(spec, 500, 400, 599, fault, error))
        return 0;
    if (fault.kind == FaultKind::Redirect)
    {
        if (!StatusWithin(spec, 302, 300, 399, fault, error))
            return 0;
        // The location is copied as it is into a header line, where a line break would end that
        // line and start another.
        if (!spec.contains("location") || !spec["location"].is_string() ||
            spec["location"].get<std::string>().find_first_of("\r\n") != std::string::npos)
        {
            error = "a redirect names its \"location\" (one line of text)";
            return 0;
        }
        fault.location = spec["location"].get<std::string>();
    }
    if (fault.kind == FaultKind::Status)
    {
        // 299: a success status that no client expects; 400: a refused change.
        static constexpr int kAllowed[] = {299, 400, 401, 404, 421, 440, 500, 503};
        if (std::find(std::begin(kAllowed), std::end(kAllowed), fault.status) == std::end(kAllowed))
        {
            error = "a forced status is one of 299, 400, 401, 404, 421, 440, 500, 503";
            return 0;
        }
        fault.body = spec.value("body", std::string("json"));
        if (fault.body != "none" && fault.body != "json" && fault.body != "password_expiration" &&
            fault.body != "answer")
        {
            error = "\"body\" is \"none\", \"json\", \"password_expiration\" or \"answer\"";
            return 0;
        }
    }
    if (fault.kind == FaultKind::NonObject)
    {
        // A "shape" that is not a string becomes empty and fails the check below; an absent one
        // keeps "array", which passes.
        if (spec.contains("shape"))
            fault.shape = spec["shape"].is_string() ? spec["shape"].get<std::string>() : std::string();
        if (fault.shape != "array" && fault.shape != "number" && fault.shape != "string" && fault.shape != "null")
        {
            error = "\"shape\" is \"array\", \"number\", \"string\" or \"null\"";
            return 0;
        }
    }
    if (fault.kind == FaultKind::HugeMember)
    {
        if (spec.contains("member"))
            fault.member = spec["member"].is_string() ? spec["member"].get<std::string>() : std::string();
        // The key has a default but the size does not: "bytes" starts at 0, so it has to be given.
        if (fault.member.empty() || fault.bytes == 0)
        {
            error = "a huge_member fault names its \"member\" (a key) and its \"bytes\" (more than 0)";
            return 0;
        }
    }
    if ((fault.kind == FaultKind::Trickle) && fault.ms == 0)
        fault.ms = 1;
    if (spec.contains("chunked"))
    {
        if (!spec["chunked"].is_boolean())
        {
            error = "\"chunked\" is true or false";
            return 0;
        }
        fault.chunked = spec["chunked"].get<bool>();
    }
    if (spec.contains("after_head"))
    {
        if (!spec["after_head"].is_boolean())
        {
            error = "\"after_head\" is true or false";
            return 0;
        }
        fault.afterHead = spec["after_head"].get<bool>();
    }
    if (spec.contains("keep_sessions"))
        fault.keepSessions = spec["keep_sessions"].is_boolean() && spec["keep_sessions"].get<bool>();
    // The counter only goes up, and Clear does not reset it, so the id of a removed fault does not
    // come to name a later one.
    fault.id = m_nextId++;
    m_faults.push_back(fault);
    return fault.id;
}

bool FaultTable::Remove(int id)
{
    const auto before = m_faults.size();
    std::erase_if(m_faults, [id](const Fault& f) { return f.id == id; });
    return m_faults.size() != before;
}

json FaultTable::List() const
{
    json list = json::array();
    for (const Fault& f : m_faults)
        list.push_back({{"id", f.id}, {"kind", KindName(f.kind)}, {"path", f.path}, {"method", f.method},
                        {"nth", f.nth}, {"seen", f.seen}});
    return list;
}

// Returns a copy, so a connection can go on using its fault after the table has been changed or
// cleared.
std::optional<Fault> FaultTable::Match(const std::string& method, const std::string& target)
{
    std::optional<Fault> fired;
    for (Fault& f : m_faults)
    {
        if (!f.method.empty() && f.method != method)
            continue;
        if (!PathMatches(f.path, target))
            continue;
        // Counting goes on after a fault has fired, so later faults see the request too. With an
        // every-request fault ahead of one with nth 2, the second request raises the latter to 2
        // but fires the former; at the third it stands at 3 and its turn is past.
        ++f.seen;
        if (!fired && (f.nth == 0 || f.nth == f.seen))
            fired = f;
    }
    return fired;
}

// Runs for every fault that hit, hence the unchanged body for kinds that act elsewhere. The
// connection works out the length or the chunks from the result, so a cut body is still a complete
// HTTP message.
std::string ApplyBodyFault(const Fault& fault, const std::string& body)
{
    switch (fault.kind)
    {
    case FaultKind::Malformed:
        return "{\"Id\": \"broken\", \"Name\": [1, 2,, }";
    case FaultKind::Truncated:
        // Ten bytes become the first five. A body of one byte or none has no useful half, so an
        // unclosed array stands in.
        return body.size() > 1 ? body.substr(0, body.size() / 2) : std::string("[");
    case FaultKind::NonArray: {
        // With exceptions off, a body that is not JSON gives a discarded value, which is no array
        // and ends in the empty object.
        const json value = json::parse(body, nullptr, false);
        if (value.is_array())
            return DumpJson(json{{"Items", value}});
        return "{}";
    }
    case FaultKind::WrongElement: {
        json value = json::parse(body, nullptr, false);
        if (!value.is_array() || value.empty())
            return "[12345]";
        // An index past the end hits the last element: 9 in a list of three changes element 2. The
        // empty list must be handled before this, because its size minus one would wrap around.
        value[std::min(fault.index, value.size() - 1)] = 12345;
        return DumpJson(value);
    }
    case FaultKind::NonObject:
        if (fault.shape == "number")
            return "12345";
        if (fault.shape == "string")
            return "\"not a record\"";
        if (fault.shape == "null")
            return "null";
        return "[" + body + "]";
    case FaultKind::DeepJson:
        // Built as text, without a JSON tree: depth 3 gives "[[[]]]".
        return std::string(fault.depth, '[') + std::string(fault.depth, ']');
    case FaultKind::HugeMember: {
        json value = json::parse(body, nullptr, false);
        json* record = &value;
        // The pointer refers into the parsed value, so the change shows when the whole value is
        // dumped. An empty list or unreadable body is no object and goes out unchanged.
        if (value.is_array() && !value.empty())
            record = &value[0];
        if (!record->is_object())
            return body;
        (*record)[fault.member] = std::string(fault.bytes, 'x');
        return DumpJson(value);
    }
    case FaultKind::BadUtf8: {
        // A lead byte followed by no continuation byte: no UTF-8 reader
        // takes it for a character.
        const std::size_t quote = body.find('"');
        if (quote == std::string::npos)
            return body;
        // The bytes go right behind the first quote, whether it opens a key or a value: a body
        // that is just "abc" in quotes gets them before the a, and an object gets them in its
        // first key.
        return body.substr(0, quote + 1) + "\xC3(" + body.substr(quote + 1);
    }
    default:
        return body;
    }
}
} // namespace testserver
