/*
 * Holds the fixed table of device kinds and finds a row by its type number. The lookup uses the
 * type minus one as the index instead of searching, so the rows must stay in ascending type order
 * without gaps. Callers such as TextMaker get references into the one shared table and read pin
 * counts from it.
 */
#include "gen_records/DeviceKinds.h"

#include <stdexcept>

namespace testserver::gen
{
// The table is a function-local static, built once on the first call, so references to its rows
// stay valid for the rest of the program's normal run.
const std::array<DeviceKind, 27>& DeviceKinds()
{
    using S = SpecificForm;
    using A = AbonentForm;
    // A new kind goes at the end with the next number, and the 27 in the array types and in
    // DeviceKindOf must grow with it. Too many rows do not compile, but too few would leave empty
    // rows at the end without an error.
    static const std::array<DeviceKind, 27> kKinds = {{
        {1, "VX604", "Vx604Specific", S::Gateway, "Vx604Specific", A::Board, 0, 0, 4, 4},
        {2, "VX607", "Vx607Specific", S::Gateway, "Vx607Specific", A::Board, 0, 0, 4, 4},
        {3, "Desktop", "DesktopSpecific", S::Desktop, "", A::None, 20, 0, 0, 0},
        {4, "VX601", "Vx601Specific", S::Vx601, "Vx601Specific", A::Empty, 2, 2, 4, 4},
        {5, "VX602", "Vx602Specific", S::Panel, "", A::None, 2, 2, 0, 0},
        {6, "VX603", "Vx603Specific", S::Board, "Vx603Specific", A::Empty, 0, 0, 5, 4},
        {7, "VX603BP", "Vx603BPSpecific", S::Panel, "Vx603BPSpecific", A::Empty, 4, 4, 0, 0},
        {8, "VX605", "Vx605Specific", S::Board, "Vx605Specific", A::Empty, 2, 2, 4, 4},
        {9, "VX606", "Vx6xxSpecific", S::Board, "Vx6xxSpecific", A::Empty, 0, 0, 0, 0},
        {10, "VX606M", "", S::None, "", A::None, 4, 4, 0, 0},
        {11, "VX606M2", "", S::None, "", A::None, 4, 4, 0, 0},
        {12, "VX608", "Vx608Specific", S::Panel, "Vx608Specific", A::Empty, 10, 8, 4, 4},
        {13, "VX610", "Vx610Specific", S::Panel, "Vx610Specific", A::Empty, 0, 0, 1, 1},
        {14, "VX612", "Vx612Specific", S::Panel, "Vx612Specific", A::Empty, 14, 12, 4, 4},
        {15, "VX616", "Vx616Specific", S::Panel, "Vx616Specific", A::Empty, 16, 14, 4, 4},
        {16, "VX616S", "Vx616SSpecific", S::Vx616S, "Vx616SSpecific", A::Empty, 16, 12, 4, 4},
        {17, "VX620", "Vx620Specific", S::Panel, "Vx620Specific", A::Empty, 20, 18, 4, 4},
        {18, "VX624", "Vx624Specific", S::Panel, "Vx624Specific", A::Empty, 28, 26, 0, 0},
        // Abonents of these three read no specific key back, so they carry none.
        {19, "VX640", "Vx640Specific", S::Panel, "", A::None, 40, 38, 4, 4},
        {20, "VX640T", "Vx640TSpecific", S::Panel, "", A::None, 40, 38, 4, 4},
        {21, "VX632", "Vx632Specific", S::Vx632, "", A::None, 40, 40, 4, 4},
        {22, "SipProxy", "SipProxySpecific", S::SipProxy, "SipProxySpecific", A::SipProxy, 0, 0, 0, 0},
        {23, "Trunk", "TrunkSpecific", S::Trunk, "AbonentTrunkSpecific", A::Trunk, 0, 0, 0, 0},
        {24, "Ingest", "", S::None, "", A::None, 0, 0, 0, 0},
        {25, "Virtual", "VirtualSpecific", S::Empty, "AbonentVirtualSpecific", A::Virtual, 0, 0, 0, 0},
        {26, "DECT", "DectSpecific", S::Empty, "DectSpecific", A::Dect, 0, 0, 0, 0},
        {27, "MERIVO", "MerivoSpecific", S::Merivo, "", A::None, 0, 0, 0, 0},
    }};
    return kKinds;
}

const DeviceKind& DeviceKindOf(int type)
{
    // Must run before the subtraction: type 0 would turn into a huge index, and operator[] does
    // not check bounds.
    if (type < 1 || type > 27)
        throw std::out_of_range("device type outside 1..27");
    // Type 1 gives index 0, "VX604"; type 27 gives index 26, "MERIVO".
    return DeviceKinds()[static_cast<size_t>(type - 1)];
}
} // namespace testserver::gen
