#pragma once
// Start options of the test server and the check that it binds loopback
// addresses only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace testserver
{
struct Options
{
    std::uint64_t seed = 1;
    std::size_t devices = 4;
    std::size_t abonents = 16;
    std::size_t slotCount = 32;
    std::size_t connections = 8;
    // The generator's largest configuration ("--size largest") instead of
    // the sizes above.
    bool largest = false;
    // Folder for certificates and other files; empty: a new one under TMPDIR.
    std::string tempFolder;
    // Server A network 1 and 2, server B network 1 and 2.
    std::array<std::string, 4> addresses{"127.0.0.11", "127.0.0.12", "127.0.0.21", "127.0.0.22"};
    std::string controlAddress = "127.0.0.1";
    // The slot (0 A1, 1 A2, 2 B1, 3 B2) whose REST ports listen on the IPv6
    // loopback address [::1] instead of its IPv4 address; -1: none. The
    // JSON-over-TCP peer keeps the IPv4 address.
    int ipv6Slot = -1;
    // The HTTPS REST port and the JSON-over-TCP port of both servers (each
    // server on its own addresses); 0: a free port chosen at start.
    std::uint16_t restTlsPort = 0;
    std::uint16_t tcpPort = 0;
    // A JSON file of accounts, [{"Login","Password"}], as "set_accounts"
    // takes them; empty: any login with a non-empty password is accepted.
    std::string accountsFile;
    // The period of the server's own stream of changes in milliseconds; 0:
    // none (the control command "change" still applies them one by one).
    std::uint32_t changesEveryMs = 0;
    // The file the configuration is kept in between runs (StateFile.h);
    // empty: every run starts from the generated configuration.
    std::string stateFile;
    // The generated configuration as an installation has it
    // (GeneratorOptions::installationLike).
    bool installationLike = false;
    // "--diagnostics on": the servers are in the devices diagnostic mode and
    // their quality meters report (DiagnosticRun.h).
    bool diagnostics = false;
    // "--panel-screens on": the monitored panels get their screens drawn
    // (PanelScreenStream.h); without it a test scripts the screens itself.
    bool panelScreens = false;
};

// True for a dotted IPv4 address inside 127.0.0.0/8.
bool IsLoopbackAddress(const std::string& address);

// Reads the command line; false with a reason for an unknown option, a bad
// number or an address outside the loopback range. "--ipv6-loopback A1"
// (A2, B1, B2) moves that slot's REST ports to [::1]; "--size largest"
// serves the largest configuration; "--rest-tls-port", "--tcp-port" fix
// those ports; "--accounts" names the accounts file; "--changes-every"
// starts the stream of changes; "--state" names the state file;
// "--installation-like" (a flag, no value) generates the installation form;
// "--diagnostics on" the diagnostic mode; "--panel-screens on" the panels'
// screens.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
} // namespace testserver
