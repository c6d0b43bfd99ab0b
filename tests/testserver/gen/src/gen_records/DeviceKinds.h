#pragma once
// What the generator needs to know of each device type: its wire text, the
// key of its board-specific data, the key of its abonents' specific data,
// its keys and its abonents' channel slots per page, and its input/output
// counts.

#include <array>
#include <string_view>

namespace testserver::gen
{
enum class SpecificForm
{
    None,       // no specific key
    Empty,      // written as {}
    Gateway,    // VX-604 / VX-607 board data
    Board,      // the VX-6xx board base
    Vx601,      // board base and stream mode
    Panel,      // board base and panel data
    Vx616S,     // panel data and layouts
    Vx632,      // panel data and matrix data
    SipProxy,
    Trunk,
    Desktop,
    Merivo,
};

enum class AbonentForm
{
    None,
    Empty,
    Board,      // VX-604 / VX-607 abonent board record
    SipProxy,
    Dect,
    Virtual,
    Trunk,
};

struct DeviceKind
{
    int type;                       // wire number of the device type
    std::string_view text;          // wire text of the device type
    std::string_view specificKey;   // "" when the device carries none
    SpecificForm specificForm;
    std::string_view abonentKey;    // "" when its abonents carry none
    AbonentForm abonentForm;
    unsigned keysPerPage;
    // Channel slots of an abonent on one page: the keys less those the panel
    // keeps for itself (a VX-616S abonent uses 12). 0 when its abonents have
    // no pages: a desktop's abonents have a grid of slots instead, a DECT
    // abonent those of the unit type it names.
    unsigned slotsPerPage;
    unsigned gpi;
    unsigned gpo;
};

// Device types 1 to 27, in wire order.
const std::array<DeviceKind, 27>& DeviceKinds();

// The kind of a wire number 1 to 27.
const DeviceKind& DeviceKindOf(int type);
} // namespace testserver::gen
