/*
 * Turns the command line into an Options record, working left to right and stopping at the first
 * argument it cannot accept. Numbers go through one strict reader and bind addresses through the
 * loopback check, so a bad value ends parsing with a message in `error`. Options already read stay
 * written in `options` after a failure, so the caller must go by the returned bool. A repeated
 * option overwrites the earlier value.
 */
#include "Options.h"

#include <arpa/inet.h>
#include <charconv>
#include <string_view>

namespace testserver
{
// Takes numeric dotted IPv4 only: inet_pton resolves no names, so "localhost" is refused, and so
// is "::1".
bool IsLoopbackAddress(const std::string& address)
{
    in_addr parsed{};
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1)
        return false;
    return (ntohl(parsed.s_addr) >> 24) == 127;
}

namespace
{
// The whole text must be the number: "12x" stops before `end` and fails, as do a leading space or
// plus sign and a value out of range for T. `value` may already be overwritten when "12x" is
// refused.
template <class T>
bool ReadNumber(std::string_view text, T& value)
{
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}
} // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view name = argv[i];
        if (name == "--installation-like")
        {
            options.installationLike = true;
            continue;
        }
        // Options from here on take a value. The next argument is consumed whatever it looks like,
        // so "--temp --seed" sets the folder to "--seed".
        if (i + 1 >= argc)
        {
            error = "missing value after " + std::string(name);
            return false;
        }
        const std::string value = argv[++i];
        bool good = true;
        if (name == "--seed")
            good = ReadNumber(value, options.seed);
        else if (name == "--devices")
            good = ReadNumber(value, options.devices);
        else if (name == "--abonents")
            good = ReadNumber(value, options.abonents);
        else if (name == "--slots")
            good = ReadNumber(value, options.slotCount);
        else if (name == "--connections")
            good = ReadNumber(value, options.connections);
        else if (name == "--temp")
            options.tempFolder = value;
        else if (name == "--size")
        {
            if (value != "largest")
            {
                error = "--size takes \"largest\", not " + value;
                return false;
            }
            options.largest = true;
        }
        else if (name == "--rest-tls-port")
            good = ReadNumber(value, options.restTlsPort);
        else if (name == "--tcp-port")
            good = ReadNumber(value, options.tcpPort);
        else if (name == "--accounts")
            options.accountsFile = value;
        else if (name == "--state")
            options.stateFile = value;
        else if (name == "--diagnostics" || name == "--panel-screens")
        {
            good = value == "on" || value == "off";
            (name == "--diagnostics" ? options.diagnostics : options.panelScreens) = value == "on";
        }
        else if (name == "--changes-every")
            good = ReadNumber(value, options.changesEveryMs) && options.changesEveryMs > 0;
        else if (name == "--ipv6-loopback")
        {
            static constexpr const char* kSlots[] = {"A1", "A2", "B1", "B2"};
            // Reset first, so that a valid slot from an earlier use of the option cannot hide an
            // unknown name now.
            options.ipv6Slot = -1;
            for (int slot = 0; slot < 4; ++slot)
                if (value == kSlots[slot])
                    options.ipv6Slot = slot;
            if (options.ipv6Slot < 0)
            {
                error = "--ipv6-loopback names a slot: A1, A2, B1 or B2, not " + value;
                return false;
            }
        }
        else if (name == "--address-a1" || name == "--address-a2" || name == "--address-b1" ||
                 name == "--address-b2" || name == "--control-address")
        {
            if (!IsLoopbackAddress(value))
            {
                error = "refused to bind " + value + ": only 127.0.0.0/8 addresses are served";
                return false;
            }
            if (name == "--control-address")
                options.controlAddress = value;
            else
            {
                // Characters 10 and 11 of the name are the letter and the digit: "--address-b1"
                // gives 2 + 0 = 2, the same A1, A2, B1, B2 order as kSlots.
                const std::size_t slot = (name[10] == 'a' ? 0 : 2) + (name[11] == '1' ? 0 : 1);
                options.addresses[slot] = value;
            }
        }
        else
        {
            error = "unknown option " + std::string(name);
            return false;
        }
        if (!good)
        {
            error = "bad number for " + std::string(name) + ": " + value;
            return false;
        }
    }
    return true;
}
} // namespace testserver
