#pragma once
// Scripted misbehaviour of the REST service: which request it hits (path,
// method, the n-th match or every one) and what goes wrong with the answer.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace testserver
{
enum class FaultKind
{
    Delay,         // wait before answering
    StallBody,     // headers and half the body, then nothing
    Reset,         // the first k bytes, then a connection reset
    Trickle,       // one byte per interval
    Malformed,     // a body that is not JSON
    Truncated,     // the JSON body cut short (the length says so)
    NonArray,      // an object where an array belongs
    WrongElement,  // an array element of the wrong type
    EndlessBody,   // a chunked body that never ends (with `bytes`: that stalls, the connection open, after about so many)
    Status,        // a forced status (400 a refused change), with or without a JSON error body
    SwitchServer,  // the other server becomes active before the answer
    SwitchNetwork, // the request's network goes down: no answer, the address refuses
    NonObject,     // a JSON array (holding the answer), number, string or null where an object belongs
    DeepJson,      // arrays nested `depth` levels deep in place of the answer
    EchoSession,   // an error status whose reason phrase and error body repeat the session header
    Redirect,      // a 3xx status (302 unless given) with a Location header
    Hold,          // no answer at all until the control command "release_held", the connection kept open
    HugeMember,    // one text member of the answer (its first element's, for a list) made `bytes` long
    BadUtf8,       // the answer's first text (the login's session id) starts with bytes that are not UTF-8
};

struct Fault
{
    int id = 0;
    FaultKind kind = FaultKind::Delay;
    std::string path = "*"; // exact path, a prefix ending in "*", or "*"
    std::string method;     // empty: any
    int nth = 0;            // 0: every matching request; n: only the n-th
    int seen = 0;
    int ms = 0;             // Delay, Trickle interval
    std::size_t bytes = 0;  // Reset, EndlessBody
    int status = 500;       // Status
    // Status: "none", "json", "password_expiration", or "answer" (the
    // request's own answer under the forced status: an odd success)
    std::string body = "json";
    bool keepSessions = true;  // SwitchServer
    std::size_t index = 0;     // WrongElement
    std::string shape = "array"; // NonObject: "array", "number", "string" or "null"
    std::size_t depth = 100000;  // DeepJson
    std::string location;      // Redirect: the Location header, as given
    std::string member = "Name"; // HugeMember: the member's key
    bool chunked = false;        // the answer (of a delay or body fault) sent in chunks, without its length
    bool afterHead = false;      // Trickle: the head at once, then the body byte by byte
};

class FaultTable
{
public:
    // Adds a fault from its JSON description; returns its id, or 0 with a reason.
    int Add(const nlohmann::json& spec, std::string& error);
    bool Remove(int id);
    void Clear() { m_faults.clear(); }
    nlohmann::json List() const;
    // The fault for this request, counting the request for every fault whose
    // path and method match; the first one that fires wins.
    std::optional<Fault> Match(const std::string& method, const std::string& target);

private:
    std::vector<Fault> m_faults;
    int m_nextId = 1;
};

// Applies the body faults (Malformed, Truncated, NonArray, WrongElement, NonObject, DeepJson, HugeMember, BadUtf8)
// to an answer body.
std::string ApplyBodyFault(const Fault& fault, const std::string& body);
} // namespace testserver
