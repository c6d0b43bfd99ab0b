#pragma once
// The REST client that the running program gives its brain: the client with
// its real session, which follows the redundancy poller of servers A and B.
// Server certificates are always validated, against the system's trusted
// CAs and, when the installation has one, the CA file "certs/rest/ca.pem".

#include <string>
#include <vector>

#include "brain/AdminBrain.h"

namespace OrvanelCommon
{
struct ServerPollerOptions;
}

namespace OrvAdmin
{
// Where an installation keeps the further trusted CA of the REST servers,
// relative to its folders.
extern const char* const kRestCaFileName;

// The absolute path of "certs/rest/ca.pem" in the first of `folders` that
// holds it as a regular file; empty when none does (the system's trusted CAs
// only). Relative folders are skipped: the trust must not depend on the
// process's working directory.
std::string FindRestCaFile(const std::vector<std::wstring>& folders);

// Makes the brain's REST client with the real session; its redundancy
// poller takes `poller` (trusted CA file, tick, hold).
RestClientFactory MakeRestClientFactory(const OrvanelCommon::ServerPollerOptions& poller);
// The same with the poller's defaults and `caFile` (absolute, or empty).
RestClientFactory MakeRestClientFactory(const std::string& caFile);
} // namespace OrvAdmin
