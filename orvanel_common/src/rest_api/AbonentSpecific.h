#pragma once
// The kind-specific section of an abonent record: one JSON member of the
// record whose key names the kind of abonent ("SipProxySpecific",
// "DectSpecific", "AbonentTrunkSpecific", ...), held as a variant with one
// alternative per key. Several keys share one structure, so the alternatives
// are told apart by their index, not by their type; alternative 0 is "no
// section".
//
// A record carries at most one section key. The reader takes the first key
// present in the fixed reading order (see ReadAbonentSpecificSection), the
// writer writes exactly the key of the alternative held.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "intercom/BoardTypes.h"
#include "intercom/IntercomAbonentRef.h"
#include "intercom/SipTypes.h"
#include "intercom/Vx604MicBoardSpecific.h"
#include "rest_api/AbonentSpecificDect.h"
#include "json/JsonValue.h"
#include "records/WritePurpose.h"

namespace RestApi
{
class MemberSink;
struct RecordFields;

// The SIP account of a SIP proxy abonent.
struct AbonentSipProxySpecific
{
    std::optional<std::vector<std::wstring>> assistNumbers;
    std::optional<std::vector<std::wstring>> assistAbonentIds;
    std::optional<std::vector<std::wstring>> proxiesList;
    std::optional<OrvanelCommon::SipStatus> status;
    std::optional<std::wstring> domain;
    std::optional<std::wstring> login;
    std::optional<std::wstring> userName;
    std::optional<std::wstring> password;
    std::optional<std::wstring> transportKey;
    std::optional<OrvanelCommon::CallActionOnBusyAbonent> callActionOnBusy;

    // Each member from its key, unset when the key is missing. A present
    // list is set and takes the array's texts up to the first element that
    // is not one (empty when the member is not an array). A present "Status"
    // or "CallActionOnBusy" whose text the table does not know (or that is
    // not a text) reads as Disabled, respectively Join. Returns true.
    bool FromJson(const JSON::Value& value);
    // Replaces `value` with an object holding the members that are set ({}
    // when none is); lists as arrays in list order.
    void ToJson(JSON::Value& value) const;

    bool operator==(const AbonentSipProxySpecific& other) const;

    static const RecordFields& Fields();
};

// The board in the channel of a VX-604 or VX-607 abonent.
struct AbonentVx604Specific
{
    // The microphone board is the only board with settings of its own; the
    // empty alternative stands for a board without them.
    using BoardSpecific = std::variant<std::monostate, OrvanelCommon::Vx604MicBoardSpecific>;

    std::optional<OrvanelCommon::Vx604BoardType> boardType;
    std::optional<BoardSpecific> vx604MicBoardSpecific;

    // "BoardType": a present text is looked up (an unknown text gives None),
    // anything else leaves it unset. "Vx604MicBoardSpecific": present, the
    // microphone board with its defaults, read from the member; missing,
    // unset. Returns true.
    bool FromJson(const JSON::Value& value);
    // Makes `value` an object; "BoardType" when set (a value without a text
    // as ""), "Vx604MicBoardSpecific" when the microphone board is held.
    void ToJson(JSON::Value& value) const;

    bool operator==(const AbonentVx604Specific& other) const;

    static const RecordFields& Fields();
};

// The section of the panel kinds without data of their own: selected by its
// key alone and written as {}.
struct AbonentNoSpecificData
{
    bool operator==(const AbonentNoSpecificData&) const = default;
};

// A virtual abonent, mapped onto another abonent.
struct AbonentVirtualSpecific
{
    std::optional<std::wstring> mappedAboId;

    // Throws JSON::Exception when `value` is not an object or "MappedAboId"
    // is present and not a text. Returns true.
    bool FromJson(const JSON::Value& value);
    // Makes `value` an object; "MappedAboId" when set.
    void ToJson(JSON::Value& value) const;

    bool operator==(const AbonentVirtualSpecific& other) const;

    static const RecordFields& Fields();
};

// The far end of a trunk: the abonent or group it stands for on the other
// side.
struct AbonentTrunkSpecific
{
    std::optional<OrvanelCommon::IntercomAbonentRef> linkedAbonentRef;

    // "LinkedAbonentRef": present, a cleared reference read from the member;
    // missing, unset. Returns true.
    bool FromJson(const JSON::Value& value);
    // Replaces `value` with {"LinkedAbonentRef": {"Type", "Id"}}, or with {}
    // while the reference is unset (an unset member is left out, as
    // everywhere). The server needs the reference in a change: the editor
    // refuses to send a trunk section without it (TrunkSectionLacksLink).
    void ToJson(JSON::Value& value) const;

    bool operator==(const AbonentTrunkSpecific& other) const;

    static const RecordFields& Fields();
};

// Alternatives in index order, one per section key (unlike the device
// section, there is no VX-602 alternative).
using AbonentSpecific = std::variant<std::monostate,          // 0: no section
                                     AbonentSipProxySpecific, // 1
                                     AbonentVx604Specific,    // 2: VX-604
                                     AbonentVx604Specific,    // 3: VX-607
                                     AbonentNoSpecificData,   // 4: VX-6xx
                                     AbonentNoSpecificData,   // 5: VX-612
                                     AbonentNoSpecificData,   // 6: VX-608
                                     AbonentNoSpecificData,   // 7: VX-603BP
                                     AbonentNoSpecificData,   // 8: VX-610
                                     AbonentNoSpecificData,   // 9: VX-616
                                     AbonentNoSpecificData,   // 10: VX-616S
                                     AbonentNoSpecificData,   // 11: VX-620
                                     AbonentNoSpecificData,   // 12: VX-624
                                     AbonentNoSpecificData,   // 13: VX-601
                                     AbonentNoSpecificData,   // 14: VX-603
                                     AbonentNoSpecificData,   // 15: VX-605
                                     AbonentNoSpecificData,   // 16: VX-640
                                     AbonentNoSpecificData,   // 17: VX-640T
                                     AbonentNoSpecificData,   // 18: VX-632
                                     AbonentDectSpecific,     // 19
                                     AbonentVirtualSpecific,  // 20
                                     AbonentTrunkSpecific>;   // 21

inline constexpr std::size_t kAbonentSpecificCount = std::variant_size_v<AbonentSpecific>;

// The JSON key of an alternative; null for alternative 0 and for an index
// out of range.
const wchar_t* AbonentSpecificKey(std::size_t index);

// Selects and reads the section of an abonent record: the keys are tried in
// index order, the first key present replaces `section` with a new
// alternative, which reads the member (the panel kinds are selected by the
// key alone). The VX-640, VX-640T and VX-632 keys are not looked for: the
// server never sends them for an abonent, so they read as no section. No key:
// alternative 0. Throws JSON::Exception when `record` is not an object, when
// the selected member of an alternative with data is not an object, and when
// "MappedAboId" is present and not a text.
void ReadAbonentSpecificSection(const JSON::Value& record, AbonentSpecific& section);

// Writes the member of the alternative held into the record object: nothing
// for alternative 0, {} for the panel kinds, otherwise the structure's own
// writer (a trunk section without its linked reference as {}). A variant
// left valueless (by an exception while an alternative was being replaced)
// throws std::bad_variant_access and leaves the record as it was. The log
// form (WritePurpose::Log) never throws: it leaves out what cannot be
// written and masks the SIP password.
void WriteAbonentSpecificSection(JSON::Value& record, const AbonentSpecific& section,
                                 WritePurpose purpose = WritePurpose::Wire);
// The same member written to a sink (the record's value or its text); the
// failure above is raised before the sink is given anything.
void WriteAbonentSpecificSection(MemberSink& out, const AbonentSpecific& section,
                                 WritePurpose purpose = WritePurpose::Wire);

// Whether the section is a trunk section without its linked reference: a
// change that carries one cannot tell the server which abonent the trunk
// channel stands for, so it is not sent.
bool TrunkSectionLacksLink(const AbonentSpecific& section);
} // namespace RestApi
