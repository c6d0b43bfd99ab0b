#pragma once
// The notification benchmark's session lives until the program ends. Its
// poller and request threads must stop before the program's static objects
// are destroyed (the tables they read among them), so the program's main
// stops it once the benchmarks have run.

namespace restbench
{
// Stops and frees the session, its client and the test server, if the
// notification benchmarks started them; otherwise nothing.
void StopNotifySession();
} // namespace restbench
