// Intercom connections and their members as UI records: absent members,
// each member on its own, the subtype alternatives, the members' slots and
// channel records, the writers' round trips over every enumeration value,
// and the comparisons that drive "modified" and the change notifications.

#include "uirecords/IcomAbonentData.h"
#include "uirecords/IcomConnectionData.h"

#include "RecordTestSupport.h"
#include "UiRecordTestSupport.h"

#include "EnvTestDebugLog.h"
#include "intercom/ConnectionSubtypeData.h"
#include "intercom/SlotAssignment.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
namespace UiE = OrvanelCommon::Ui;
using Connection = RestApi::OrvIntercomConnection;
using Member = RestApi::OrvIntercomConnection::AbonentInfo;
using uirectest::MemberCase;
using uirecordtest::Normalised;

// The members a connection record has and the connection writer leaves to
// others: the subtype data, the dynamic-connection data, the automatic type
// and the custom attributes are not written; "Abonents" is the caller's.
const std::vector<const wchar_t*> kConnectionNotWritten{L"SubtypeData", L"DynamicConnectionSpecificData", L"AutoType",
                                                        L"CustomAttributeValues", L"Abonents"};
// What the member writer leaves to the member object's filler: the channel
// record's members.
const std::vector<const wchar_t*> kMemberNotWritten{
    L"IoMode",           L"InGain",          L"OutGain",          L"OperationMode",
    L"VoxMode",          L"TapMode",         L"SpeakControlMode", L"StateControlMode",
    L"ConnectionState",  L"SpecialAbilities", L"SlotName",        L"MissedCallIndicationEnabled",
    L"IncomingCallIndicationEnabled", L"ActiveConnectionIndicationEnabled", L"PartnerSignalDependentStateIndication"};

// Gives the baseline for the connection tests: a record with just an id, so any value a test sees
// elsewhere in the UI record comes from the reader's fallback. It is returned by value, so a test
// can change its copy without touching another test.
Connection OnlyIds()
{
    Connection record;
    record.id = L"c-1";
    return record;
}

// Builds the payload of a proxy subtype from a short literal: each map key names a list, and each
// list item is a pair of abonent type and id. For example {{L"k", {{A::Group, L"g"}}}} gives one
// key "k" with one item of type Group and id "g".
OrvanelCommon::ConnectionSubtypeData Proxy(std::map<std::wstring, std::vector<std::pair<OrvanelCommon::AbonentType, std::wstring>>> items)
{
    OrvanelCommon::SubtypeProxy proxy;
    for (const auto& [key, list] : items)
    {
        // Indexing creates the key before the inner loop runs, so a key with an empty list is
        // still present in the payload. SubtypeAlternatives needs that for its "empty" key, which
        // must reach the reader and produce no entry.
        auto& target = proxy.Abonents[key];
        for (const auto& [type, id] : list)
        {
            OrvanelCommon::TrunkProxyAbonentInfo info;
            info.Info.Ref.Type = type;
            info.Info.Ref.Id = id;
            // The name differs from the id on purpose of telling them apart: for id "x" it is
            // "name of x". A reader that took the name in place of the id would then fail the
            // comparison with "x".
            info.Info.Name = L"name of " + id;
            target.push_back(info);
        }
    }
    return {proxy};
}

// Short form for the one subtype that carries an id of another connection. The tests use different
// ids, "old" and "new", to tell a replaced reference from one that was left standing.
OrvanelCommon::ConnectionSubtypeData Referenced(const std::wstring& id)
{
    return {OrvanelCommon::SubtypeMultiabonentReferenced{id}};
}

// ---------------------------------------------------------------- connection, reading

TEST(IcomConnectionDataTest, AbsentMembersTakeTheirFixedValues)
{
    const IcomConnectionData data(OnlyIds());
    EXPECT_TRUE(data.name.isEmpty());
    EXPECT_TRUE(data.description.isEmpty());
    EXPECT_FALSE(data.blocked);
    EXPECT_FALSE(data.autoMuteEnabled);
    EXPECT_TRUE(data.sipNumbers.empty());
    EXPECT_TRUE(data.automationId.isEmpty());
    // From here on the enumerations show which value stands for "absent". A screen cannot tell an
    // absent member from one sent with that same value, for instance an absent air switch mode
    // from Manual.
    EXPECT_EQ(data.sourceTransmissionMode, UiE::SourceTransmissionMode::Default);
    EXPECT_EQ(data.telHybridConferenceMode, UiE::TelHybridConferenceMode::Off);
    EXPECT_EQ(data.telHybridCallAutoHangup, UiE::TelephoneHybridCallAutoHangup::Off);
    EXPECT_FALSE(data.referenceConnectionId.has_value());
    EXPECT_FALSE(data.subtypeAbonents.has_value());
    EXPECT_TRUE(data.matrices.empty());
    EXPECT_EQ(data.telHybridAirSwitchMode, UiE::TelephoneHybridAirSwitchMode::Manual);
    EXPECT_EQ(data.igsDefaultMode, UiE::IntercomOperationMode::Undefined);
    // The eight flags and eight levels are gathered into arrays so that two loops cover them. A
    // further role-mute pair has to be added to both arrays here and to the table of pairs in
    // EachMemberOnItsOwn.
    const bool flags[] = {data.enableMasterRoleMute, data.enableReplicationMasterRoleMute, data.enableProgramRoleMute,
                          data.enableIgsRoleMute,    data.enableIgoRoleMute,               data.enableIgeRoleMute,
                          data.enableIgdRoleMute,    data.enableThRoleMute};
    const int levels[] = {data.masterRoleMuteValueDb, data.replicationMasterRoleMuteValueDb, data.programRoleMuteValueDb,
                          data.igsRoleMuteValueDb,    data.igoRoleMuteValueDb,               data.igeRoleMuteValueDb,
                          data.igdRoleMuteValueDb,    data.thRoleMuteValueDb};
    for (bool flag : flags)
        EXPECT_FALSE(flag);
    for (int level : levels)
        EXPECT_EQ(level, 0);
    EXPECT_FALSE(data.showLastActiveAbonentInGroup);
    EXPECT_FALSE(data.ignoreIgsAsLastActiveEnabled);
    EXPECT_EQ(data.connectionId, QStringLiteral("c-1"));
    EXPECT_TRUE(data.userCreated.isEmpty());
    EXPECT_TRUE(data.dateCreated.isEmpty());
    EXPECT_EQ(data.connectionType, UiE::IntercomConnectionType::PartnerConnection);
    EXPECT_EQ(data.commutationType, UiE::IntercomCommutationType::Admin);
    EXPECT_EQ(data.subtype, UiE::IntercomConnectionSubtype::None);
    EXPECT_FALSE(data.isDynamic);
    EXPECT_FALSE(data.dynamicConnectionCreatorAbonentId.has_value());
    // This holds although one side has the id "c-1" and the other was built without a record: the
    // equality skips the identity and the derived part. That is why those members are checked one
    // by one above and not left to this line.
    EXPECT_EQ(data, IcomConnectionData{});
}

// Each case pairs a setter for one server member with a check on the UI record built from it.
// Setting a single member at a time shows that its value arrives in the right place and does not
// depend on another member being present.
TEST(IcomConnectionDataTest, EachMemberOnItsOwn)
{
    using R = Connection;
    using D = IcomConnectionData;
    // The list is not const because the role-mute cases are appended to it further down, before
    // the whole list is run in one call.
    std::vector<MemberCase<R, D>> cases{
        {"Name", [](R& r) { r.name = L"Студия"; }, [](const D& d) { EXPECT_EQ(d.name, QStringLiteral("Студия")); }},
        {"Description", [](R& r) { r.description = L"d"; },
         [](const D& d) { EXPECT_EQ(d.description, QStringLiteral("d")); }},
        {"Blocked", [](R& r) { r.blocked = true; }, [](const D& d) { EXPECT_TRUE(d.blocked); }},
        {"AutoMuteEnabled", [](R& r) { r.autoMuteEnabled = true; }, [](const D& d) { EXPECT_TRUE(d.autoMuteEnabled); }},
        {"SipNumbers",
         [](R& r) {
             // One number of each kind, so the flag has to travel with its own number: "100" must
             // stay unmarked and "200" marked. The server's IsDefault arrives as the UI entry's
             // checked flag.
             r.sipNumbers = std::vector<OrvanelCommon::SipNumberInfo>{{L"100", false}, {L"200", true}};
         },
         [](const D& d) {
             // The extra parentheses around the expected vector are needed: the preprocessor does
             // not treat braces as grouping, so the commas inside the list would otherwise split
             // it into several macro arguments.
             EXPECT_EQ(d.sipNumbers, (std::vector<SipNumberData>{{QStringLiteral("100"), false},
                                                                 {QStringLiteral("200"), true}}));
         }},
        {"AutomationId", [](R& r) { r.automationId = L"a"; },
         [](const D& d) { EXPECT_EQ(d.automationId, QStringLiteral("a")); }},
        {"Matrices",
         [](R& r) {
             r.matrices = OrvanelCommon::MatrixMembership{{L"IFB", {true, true}}, {L"M2", {false, true}}};
         },
         [](const D& d) {
             // ASSERT leaves the lambda when the count is wrong, so the lookups below do not run
             // on a map that was not filled. at() throws for a missing key, where operator[] would
             // quietly add one and could not be called on this const record.
             ASSERT_EQ(d.matrices.size(), 2u);
             EXPECT_TRUE(d.IfbDestination());
             EXPECT_FALSE(d.matrices.at(L"M2").IsSource);
         }},
        {"UserCreated", [](R& r) { r.userCreated = L"admin"; },
         [](const D& d) { EXPECT_EQ(d.userCreated, QStringLiteral("admin")); }},
        {"DateCreated", [](R& r) { r.dateCreated = L"2026-01-01"; },
         [](const D& d) { EXPECT_EQ(d.dateCreated, QStringLiteral("2026-01-01")); }},
        {"ConnectionType", [](R& r) { r.connectionType = OrvanelCommon::IntercomConnectionType::GroupConnection; },
         [](const D& d) { EXPECT_EQ(d.connectionType, UiE::IntercomConnectionType::GroupConnection); }},
        {"CommutationType", [](R& r) { r.commutationType = OrvanelCommon::IntercomCommutationType::Intercom; },
         [](const D& d) { EXPECT_EQ(d.commutationType, UiE::IntercomCommutationType::Intercom); }},
        {"DynamicConnectionSpecificData without creator",
         [](R& r) { r.dynamicConnectionSpecificData.emplace(); },
         [](const D& d) {
             // The presence of the dynamic data alone makes the connection dynamic; emplace()
             // fills the optional but sets no creator. The creator is a separate optional, so
             // "dynamic, creator unknown" and "not dynamic" stay different states.
             EXPECT_TRUE(d.isDynamic);
             EXPECT_FALSE(d.dynamicConnectionCreatorAbonentId.has_value());
         }},
        {"DynamicConnectionSpecificData with creator",
         [](R& r) { r.dynamicConnectionSpecificData.emplace().CreatorId = L"ab-9"; },
         [](const D& d) {
             EXPECT_TRUE(d.isDynamic);
             EXPECT_EQ(d.dynamicConnectionCreatorAbonentId, QStringLiteral("ab-9"));
         }},
        {"DoShowLastActiveAbonentInGroup", [](R& r) { r.doShowLastActiveAbonentInGroup = true; },
         [](const D& d) { EXPECT_TRUE(d.showLastActiveAbonentInGroup); }},
        {"IgnoreIgsAsLastActiveEnabled", [](R& r) { r.ignoreIgsAsLastActiveEnabled = true; },
         [](const D& d) { EXPECT_TRUE(d.ignoreIgsAsLastActiveEnabled); }},
        {"AutoType and custom attributes are not taken",
         [](R& r) {
             // Both values are set in the server record, yet the result must equal one built
             // without them. The UI record has no place for them, which is also why the connection
             // writer cannot send them back.
             r.autoType = static_cast<OrvanelCommon::ConnectionAutoType>(1);
             r.customAttributeValues[L"attr"] = L"v";
         },
         [](const D& d) { EXPECT_EQ(d, D(OnlyIds())); }},
    };
    // The eight role-mute pairs, each member alone: its pair changes, the
    // other seven keep false and 0.
    struct Pair
    {
        // One row ties the server's optional flag and level to the UI members that receive them,
        // through pointers to members. The checks can then be written once and run over all eight
        // pairs.
        const char* name;
        std::optional<bool> R::*flag;
        std::optional<std::int32_t> R::*level;
        bool D::*uiFlag;
        int D::*uiLevel;
    };
    // Static storage lets the lambda below use the array without capturing it, and the cases may
    // keep references to its rows after the loop has ended.
    static const Pair pairs[] = {
        {"Master", &R::enableMasterRoleMute, &R::masterRoleMuteValueDb, &D::enableMasterRoleMute, &D::masterRoleMuteValueDb},
        {"ReplicationMaster", &R::enableReplicationMasterRoleMute, &R::replicationMasterRoleMuteValueDb,
         &D::enableReplicationMasterRoleMute, &D::replicationMasterRoleMuteValueDb},
        {"Program", &R::enableProgramRoleMute, &R::programRoleMuteValueDb, &D::enableProgramRoleMute,
         &D::programRoleMuteValueDb},
        {"Igs", &R::enableIgsRoleMute, &R::igsRoleMuteValueDb, &D::enableIgsRoleMute, &D::igsRoleMuteValueDb},
        {"Igo", &R::enableIgoRoleMute, &R::igoRoleMuteValueDb, &D::enableIgoRoleMute, &D::igoRoleMuteValueDb},
        {"Ige", &R::enableIgeRoleMute, &R::igeRoleMuteValueDb, &D::enableIgeRoleMute, &D::igeRoleMuteValueDb},
        {"Igd", &R::enableIgdRoleMute, &R::igdRoleMuteValueDb, &D::enableIgdRoleMute, &D::igdRoleMuteValueDb},
        {"Th", &R::enableThRoleMute, &R::thRoleMuteValueDb, &D::enableThRoleMute, &D::thRoleMuteValueDb},
    };
    for (const Pair& pair : pairs)
    {
        // Checks the seven rows other than the one under test, told apart by their address in the
        // array. If the reader put the Igs level into the Igo member, the Igs case would find -18
        // where this check wants 0.
        const auto othersUntouched = [&pair](const D& d) {
            for (const Pair& other : pairs)
                if (&other != &pair)
                {
                    EXPECT_FALSE(d.*other.uiFlag) << other.name;
                    EXPECT_EQ(d.*other.uiLevel, 0) << other.name;
                }
        };
        // The flag alone: the level must stay 0. Together with the next case this shows that
        // neither half of a pair is derived from the other. The inner lambda copies
        // othersUntouched because that local is gone by the time the cases run after the loop.
        cases.push_back({pair.name, [&pair](R& r) { r.*pair.flag = true; },
                         [&pair, othersUntouched](const D& d) {
                             EXPECT_TRUE(d.*pair.uiFlag);
                             EXPECT_EQ(d.*pair.uiLevel, 0);
                             othersUntouched(d);
                         }});
        // The level alone: -18 must arrive even though the mute is not enabled, so a level that
        // was set earlier is not lost while its flag is off.
        cases.push_back({pair.name, [&pair](R& r) { r.*pair.level = -18; },
                         [&pair, othersUntouched](const D& d) {
                             EXPECT_FALSE(d.*pair.uiFlag);
                             EXPECT_EQ(d.*pair.uiLevel, -18);
                             othersUntouched(d);
                         }});
    }
    // Runs the fixed cases together with the sixteen role-mute cases, two for each pair, against
    // the same baseline record.
    uirectest::ExpectEachMember<D>(OnlyIds(), cases);
}

// Newer servers may send values the UI tables do not hold, so the reader has to map every such
// value to a fixed one and must not pass the raw number on to the screens.
TEST(IcomConnectionDataTest, EnumerationsReadThroughTheirMapsAndUnknownValuesGiveZero)
{
    using R = Connection;
    using D = IcomConnectionData;
    // Any must read as Any and not as Undefined: both serve as a zero value, one on the server
    // side and one on the UI side. An unknown number such as 97 falls back to the UI's own zero,
    // which here is Undefined, the same as for an absent member.
    std::vector<MemberCase<R, D>> cases{
        {"SourceTransmissionMode unknown", [](R& r) { r.sourceTransmissionMode = static_cast<OrvanelCommon::SourceTransmissionMode>(97); },
         [](const D& d) { EXPECT_EQ(d.sourceTransmissionMode, UiE::SourceTransmissionMode::Default); }},
        {"IgsDefaultMode Any", [](R& r) { r.igsDefaultMode = OrvanelCommon::IntercomOperationMode::Any; },
         [](const D& d) { EXPECT_EQ(d.igsDefaultMode, UiE::IntercomOperationMode::Any); }},
        {"IgsDefaultMode OffTapDialog", [](R& r) { r.igsDefaultMode = OrvanelCommon::IntercomOperationMode::OffTapDialog; },
         [](const D& d) { EXPECT_EQ(d.igsDefaultMode, UiE::IntercomOperationMode::OffTapDialog); }},
        {"IgsDefaultMode unknown", [](R& r) { r.igsDefaultMode = static_cast<OrvanelCommon::IntercomOperationMode>(97); },
         [](const D& d) { EXPECT_EQ(d.igsDefaultMode, UiE::IntercomOperationMode::Undefined); }},
        {"TelHybridAirSwitchMode Auto", [](R& r) { r.telHybridAirSwitchMode = OrvanelCommon::ManualAuto::Auto; },
         [](const D& d) { EXPECT_EQ(d.telHybridAirSwitchMode, UiE::TelephoneHybridAirSwitchMode::Auto); }},
        {"TelephoneHybridConferenceMode On", [](R& r) { r.telephoneHybridConferenceMode = OrvanelCommon::OffOn::On; },
         [](const D& d) { EXPECT_EQ(d.telHybridConferenceMode, UiE::TelHybridConferenceMode::On); }},
        {"TelephoneHybridCallAutoHangup On", [](R& r) { r.telephoneHybridCallAutoHangup = OrvanelCommon::OffOn::On; },
         [](const D& d) { EXPECT_EQ(d.telHybridCallAutoHangup, UiE::TelephoneHybridCallAutoHangup::On); }},
        {"ConnectionType unknown", [](R& r) { r.connectionType = static_cast<OrvanelCommon::IntercomConnectionType>(97); },
         [](const D& d) { EXPECT_EQ(d.connectionType, UiE::IntercomConnectionType::PartnerConnection); }},
    };
    uirectest::ExpectEachMember<D>(OnlyIds(), cases);
}

// The subtype is a variant on the server and three flat members in the UI record: the kind, the
// referenced id and the proxy abonents. Each alternative must set the kind and fill just the extra
// member that belongs to it.
TEST(IcomConnectionDataTest, SubtypeAlternatives)
{
    using A = OrvanelCommon::AbonentType;
    // The expected extras are optionals, so a case can tell "not this subtype" from "this subtype,
    // with nothing in it".
    struct Case
    {
        const char* name;
        std::optional<OrvanelCommon::ConnectionSubtypeData> value;
        UiE::IntercomConnectionSubtype subtype;
        std::optional<QString> reference;
        std::optional<IcomSubtypeAbonents> abonents;
    };
    // Under "k1" the reader walks "first" and then "second", and the later item replaces the
    // earlier, so "second" of type Group remains; "empty" has no item and gets no entry. A proxy
    // without abonents still gives a present, empty map, which is different from the nullopt of
    // the other subtypes.
    const std::vector<Case> cases{
        {"absent", std::nullopt, UiE::IntercomConnectionSubtype::None, std::nullopt, std::nullopt},
        {"None", OrvanelCommon::ConnectionSubtypeData{OrvanelCommon::SubtypeNone{}}, UiE::IntercomConnectionSubtype::None,
         std::nullopt, std::nullopt},
        {"Multiabonent", OrvanelCommon::ConnectionSubtypeData{OrvanelCommon::SubtypeMultiabonent{}},
         UiE::IntercomConnectionSubtype::Multiabonent, std::nullopt, std::nullopt},
        {"MultiabonentReferenced", Referenced(L"c-ref"), UiE::IntercomConnectionSubtype::MultiabonentReferenced,
         QStringLiteral("c-ref"), std::nullopt},
        {"Selector", OrvanelCommon::ConnectionSubtypeData{OrvanelCommon::SubtypeSelector{}},
         UiE::IntercomConnectionSubtype::Selector, std::nullopt, std::nullopt},
        {"Proxy: the last item under a key stays",
         Proxy({{L"k1", {{A::Abonent, L"first"}, {A::Group, L"second"}}}, {L"k2", {{A::Abonent, L"x"}}}, {L"empty", {}}}),
         UiE::IntercomConnectionSubtype::Proxy, std::nullopt,
         IcomSubtypeAbonents{{QStringLiteral("k1"), {QStringLiteral("second"), UiE::AbonentType::Group}},
                             {QStringLiteral("k2"), {QStringLiteral("x"), UiE::AbonentType::Abonent}}}},
        {"Proxy without abonents", Proxy({}), UiE::IntercomConnectionSubtype::Proxy, std::nullopt, IcomSubtypeAbonents{}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Connection record = OnlyIds();
        // Assigning the optional as a whole lets the "absent" case pass through the same code as
        // the others: nullopt leaves the record without subtype data.
        record.subtypeData = c.value;
        const IcomConnectionData data(record);
        EXPECT_EQ(data.subtype, c.subtype);
        EXPECT_EQ(data.referenceConnectionId, c.reference);
        EXPECT_EQ(data.subtypeAbonents, c.abonents);
    }
}

// A std::variant has no value after an assignment or emplace has thrown halfway. std::visit
// answers such a variant with an exception, so both ways into the subtype, the constructor and
// ApplySubtypeData, have to notice the state first.
TEST(IcomConnectionDataTest, ValuelessSubtypeReadsAsAbsentAndIsLogged)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    // Puts the recording log in place of the process-wide one while this test runs. It has to
    // stand before the record is read, since the entries it collects are what the test counts.
    envtest::ScopedProcessDebugLog scoped(log);
    Connection record = OnlyIds();
    record.subtypeData = Referenced(L"c-ref");
    uirecordtest::MakeValueless<4>(record.subtypeData->Data);
    // Confirms the premise before anything is read. If the variant still held a value, the checks
    // below would be about an ordinary subtype and say nothing of this case.
    ASSERT_TRUE(record.subtypeData->Data.valueless_by_exception());

    // An optional is used so that the construction can happen inside EXPECT_NO_THROW while the
    // object remains usable after the macro's own scope has closed.
    std::optional<IcomConnectionData> data;
    EXPECT_NO_THROW(data.emplace(record));
    EXPECT_EQ(data->subtype, UiE::IntercomConnectionSubtype::None);
    EXPECT_FALSE(data->referenceConnectionId.has_value());
    EXPECT_FALSE(data->subtypeAbonents.has_value());
    // Exactly one entry for one reading. The ASSERT also guards the access to element 0 in the
    // next line.
    ASSERT_EQ(log->Records().size(), 1u);
    EXPECT_NE(log->Records()[0].text.find(L"SubtypeData"), std::wstring::npos);

    // A stored record stays as it is when a change carries such a value.
    IcomConnectionData stored(OnlyIds());
    // Gives the stored record a real subtype first, so that "unchanged" can be told from "reset to
    // None". This value is valid and must add nothing to the log.
    ApplySubtypeData(stored, Referenced(L"c-ref"));
    const IcomConnectionData before = stored;
    EXPECT_NO_THROW(ApplySubtypeData(stored, record.subtypeData.value()));
    EXPECT_EQ(stored, before);
    // The kind is checked on its own because the equality above does not compare it. The reference
    // id is part of that equality, so a lost "c-ref" would already have shown there.
    EXPECT_EQ(stored.subtype, UiE::IntercomConnectionSubtype::MultiabonentReferenced);
    // The total is two: one from the constructor, none from the valid change, one from the
    // valueless change.
    EXPECT_EQ(log->Records().size(), 2u);
}

// A change to a stored record must leave no trace of the subtype it had before. Each case
// therefore starts from a record whose reference or proxy abonents are filled and moves it to
// another value.
TEST(IcomConnectionDataTest, ApplySubtypeDataRebuildsTheWholeSubtype)
{
    using A = OrvanelCommon::AbonentType;
    // A stored record with proxy abonents under "k"; moving it to any other subtype must clear
    // them.
    const auto proxied = [] {
        Connection record = OnlyIds();
        record.subtypeData = Proxy({{L"k", {{A::Abonent, L"p"}}}});
        return IcomConnectionData(record);
    };
    // A stored record with the reference "old"; the id must vanish with another subtype and be
    // replaced by "new" with another reference.
    const auto referenced = [] {
        Connection record = OnlyIds();
        record.subtypeData = Referenced(L"old");
        return IcomConnectionData(record);
    };
    struct Case
    {
        const char* name;
        // The starting record is made by a call, so each case gets one of its own and the changes
        // of one case cannot leak into the next.
        std::function<IcomConnectionData()> stored;
        OrvanelCommon::ConnectionSubtypeData value;
        UiE::IntercomConnectionSubtype subtype;
        std::optional<QString> reference;
        bool hasAbonents;
    };
    // The cases cover both kinds of leftovers: the three proxy cases must drop the abonents,
    // "referenced to Multiabonent" and "referenced to proxy" must drop the id, and "referenced to
    // other reference" must overwrite it.
    const std::vector<Case> cases{
        {"proxy to None", proxied, {OrvanelCommon::SubtypeNone{}}, UiE::IntercomConnectionSubtype::None, std::nullopt,
         false},
        {"proxy to Selector", proxied, {OrvanelCommon::SubtypeSelector{}}, UiE::IntercomConnectionSubtype::Selector,
         std::nullopt, false},
        {"proxy to referenced", proxied, Referenced(L"new"), UiE::IntercomConnectionSubtype::MultiabonentReferenced,
         QStringLiteral("new"), false},
        {"referenced to Multiabonent", referenced, {OrvanelCommon::SubtypeMultiabonent{}},
         UiE::IntercomConnectionSubtype::Multiabonent, std::nullopt, false},
        {"referenced to other reference", referenced, Referenced(L"new"),
         UiE::IntercomConnectionSubtype::MultiabonentReferenced, QStringLiteral("new"), false},
        {"referenced to proxy", referenced, Proxy({{L"k", {{A::Group, L"g"}}}}), UiE::IntercomConnectionSubtype::Proxy,
         std::nullopt, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        IcomConnectionData stored = c.stored();
        ApplySubtypeData(stored, c.value);
        EXPECT_EQ(stored.subtype, c.subtype);
        EXPECT_EQ(stored.referenceConnectionId, c.reference);
        // Only the presence is compared here; the content of the map is covered by the comparison
        // with a freshly built record at the end of the loop.
        EXPECT_EQ(stored.subtypeAbonents.has_value(), c.hasAbonents);
        // What the constructor would have built from the same value.
        Connection fresh = OnlyIds();
        fresh.subtypeData = c.value;
        // Keeps the two paths in step: a record changed in place must equal one read anew. The
        // equality covers the reference and the abonents but not the kind, which is why the kind
        // has its own check above.
        EXPECT_EQ(stored, IcomConnectionData(fresh));
    }
}

// ---------------------------------------------------------------- connection, writing

// A UI record in which every written member differs from its absent value.
IcomConnectionData RichConnection()
{
    // Starts from the absent values, so a member added to the writer but forgotten here would go
    // through the round trips untested, because a dropped member reads back as its absent value.
    IcomConnectionData d;
    d.name = QStringLiteral("Студия 1");
    d.description = QStringLiteral("desc");
    d.blocked = true;
    d.autoMuteEnabled = true;
    d.sipNumbers = {{QStringLiteral("100"), false}, {QStringLiteral("200"), true}};
    d.automationId = QStringLiteral("auto-1");
    d.sourceTransmissionMode = UiE::SourceTransmissionMode::ToAll;
    d.telHybridConferenceMode = UiE::TelHybridConferenceMode::On;
    d.telHybridCallAutoHangup = UiE::TelephoneHybridCallAutoHangup::On;
    // The two matrices have opposite flags. If the writer or the reader swapped source and
    // destination, "IFB" would come back as true, false and the comparison would fail.
    d.matrices = {{L"IFB", {false, true}}, {L"M", {true, false}}};
    d.telHybridAirSwitchMode = UiE::TelephoneHybridAirSwitchMode::Auto;
    d.igsDefaultMode = UiE::IntercomOperationMode::ForcedDialog;
    d.enableMasterRoleMute = true;
    // The levels run from -1 to -8, one number for each role. With equal levels, two roles that
    // were crossed on the way out would go unnoticed.
    d.masterRoleMuteValueDb = -1;
    d.enableReplicationMasterRoleMute = true;
    d.replicationMasterRoleMuteValueDb = -2;
    d.enableProgramRoleMute = true;
    d.programRoleMuteValueDb = -3;
    d.enableIgsRoleMute = true;
    d.igsRoleMuteValueDb = -4;
    d.enableIgoRoleMute = true;
    d.igoRoleMuteValueDb = -5;
    d.enableIgeRoleMute = true;
    d.igeRoleMuteValueDb = -6;
    d.enableIgdRoleMute = true;
    d.igdRoleMuteValueDb = -7;
    d.enableThRoleMute = true;
    d.thRoleMuteValueDb = -8;
    d.showLastActiveAbonentInGroup = true;
    d.ignoreIgsAsLastActiveEnabled = true;
    // The identity is filled as well: it lies outside the equality, so the round trip checks it
    // through separate lines in ExpectSameConnection.
    d.connectionId = QStringLiteral("c-7");
    d.userCreated = QStringLiteral("admin");
    d.dateCreated = QStringLiteral("2026-12-14");
    d.connectionType = UiE::IntercomConnectionType::GroupConnection;
    d.commutationType = UiE::IntercomCommutationType::Intercom;
    // The subtype, the reference, the proxy abonents and the dynamic data are left at their absent
    // values. ToRest does not write them, so a value set here would be lost on the way and the
    // round trip could not match.
    return d;
}

// Member by member, the identity and the derived part included: what the
// base part's equality leaves out must survive the way to the server too.
void ExpectSameConnection(const IcomConnectionData& a, const IcomConnectionData& b)
{
    // Covers the members that take part in the equality, among them the role-mute pairs and the
    // flags that have no line of their own below. Some compared members are repeated afterwards so
    // that a failure names the member.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.sipNumbers, b.sipNumbers);
    EXPECT_EQ(a.sourceTransmissionMode, b.sourceTransmissionMode);
    EXPECT_EQ(a.telHybridConferenceMode, b.telHybridConferenceMode);
    EXPECT_EQ(a.telHybridCallAutoHangup, b.telHybridCallAutoHangup);
    EXPECT_EQ(a.telHybridAirSwitchMode, b.telHybridAirSwitchMode);
    EXPECT_EQ(a.igsDefaultMode, b.igsDefaultMode);
    EXPECT_EQ(a.matrices, b.matrices);
    // From here on the members are ones the equality ignores. Without these lines a writer that
    // dropped the id or the connection type would still pass.
    EXPECT_EQ(a.connectionId, b.connectionId);
    EXPECT_EQ(a.userCreated, b.userCreated);
    EXPECT_EQ(a.dateCreated, b.dateCreated);
    EXPECT_EQ(a.connectionType, b.connectionType);
    EXPECT_EQ(a.commutationType, b.commutationType);
    EXPECT_EQ(a.subtype, b.subtype);
    EXPECT_EQ(a.isDynamic, b.isDynamic);
    EXPECT_EQ(a.dynamicConnectionCreatorAbonentId, b.dynamicConnectionCreatorAbonentId);
}

// Sends a UI record to the server form and reads it back. The request starts empty, so a member
// that ToRest leaves out returns as its absent value and shows up as a difference.
IcomConnectionData ThroughRest(const IcomConnectionData& data)
{
    Connection request;
    data.ToRest(request);
    return IcomConnectionData(request);
}

// Checks the writer against the reader: first a full record and an almost empty one, then each
// enumeration member with each of its values, while the rest of the record stays full.
TEST(IcomConnectionDataTest, UiToRestToUiOverEveryEnumerationValue)
{
    ExpectSameConnection(ThroughRest(RichConnection()), RichConnection());
    ExpectSameConnection(ThroughRest(IcomConnectionData(OnlyIds())), [] {
        // Undefined has no server twin: it goes as the server's zero value.
        IcomConnectionData expected(OnlyIds());
        expected.igsDefaultMode = UiE::IntercomOperationMode::Any;
        return expected;
    }());

    // Takes a conversion table and the UI member it serves. The enumeration type comes from the
    // table, so the call names no type; decay_t strips the const reference first, since a nested
    // type cannot be named through a reference.
    const auto sweep = [](const auto& table, auto member) {
        using E = typename std::decay_t<decltype(table)>::Second;
        std::vector<E> values = uirectest::AllValues<E>();
        // Adds a value outside the table, so the writer's fallback is tried too and not just the
        // known rows.
        values.push_back(static_cast<E>(97));
        for (const E value : values)
        {
            SCOPED_TRACE(static_cast<long long>(value));
            IcomConnectionData data = RichConnection();
            data.*member = value;
            IcomConnectionData expected = data;
            // The expected record differs from the sent one in this member at most. A value with a
            // server twin must return unchanged; one without returns as what the fallback reads
            // back as. For the IGS default mode, Undefined goes out and Any comes back.
            expected.*member = Normalised(table, value);
            ExpectSameConnection(ThroughRest(data), expected);
        }
    };
    sweep(UiE::SourceTransmissionModeTable(), &IcomConnectionData::sourceTransmissionMode);
    sweep(UiE::TelHybridConferenceModeTable(), &IcomConnectionData::telHybridConferenceMode);
    sweep(UiE::TelephoneHybridCallAutoHangupTable(), &IcomConnectionData::telHybridCallAutoHangup);
    sweep(UiE::AirSwitchModeTable(), &IcomConnectionData::telHybridAirSwitchMode);
    sweep(UiE::IntercomOperationModeTable(), &IcomConnectionData::igsDefaultMode);
    // The connection and commutation types are outside the equality, so for these two sweeps the
    // separate lines in ExpectSameConnection do the checking.
    sweep(UiE::IntercomConnectionTypeTable(), &IcomConnectionData::connectionType);
    sweep(UiE::IntercomCommutationTypeTable(), &IcomConnectionData::commutationType);
}

TEST(IcomConnectionDataTest, RestJsonToUiToRestJsonKeepsEveryCarriedMember)
{
    // Records as the server writes them, one per value of every enumeration
    // the connection carries, all other members present.
    // Written by hand, not by our writer, so that a member the writer drops
    // is missing from the output only.
    const Connection rich = uirectest::ReadRecord<Connection>(
        LR"({"Id":"c-7","ConnectionType":"GroupConnection","CommutationType":"Intercom","Name":"Студия 1",)"
        LR"("Description":"desc","AutoType":"Matrix","Abonents":[{"AbonentId":"ab"}],"Blocked":true,)"
        LR"("UserCreated":"admin","DateCreated":"2026-12-14","AutomationId":"auto-1","SourceTransmissionMode":"ToAll",)"
        LR"("TelephoneHybridConferenceMode":"On","TelephoneHybridCallAutoHangup":"On",)"
        LR"("SipNumbers":[{"Number":"100","IsDefault":false},{"Number":"200","IsDefault":true}],)"
        LR"("SubtypeData":{"Type":"MultiabonentReferenced","ReferenceConnectionId":"c-ref"},)"
        LR"("Matrices":{"IFB":{"IsSource":false,"IsDestination":true},"M":{"IsSource":true,"IsDestination":false}},)"
        LR"("TelHybridAirSwitchMode":"Auto","IgsDefaultMode":"ForcedDialog",)"
        LR"("EnableMasterRoleMute":true,"MasterRoleMuteValueDb":-1,"EnableReplicationMasterRoleMute":true,)"
        LR"("ReplicationMasterRoleMuteValueDb":-2,"EnableProgramRoleMute":true,"ProgramRoleMuteValueDb":-3,)"
        LR"("EnableIgsRoleMute":true,"IgsRoleMuteValueDb":-4,"EnableIgoRoleMute":true,"IgoRoleMuteValueDb":-5,)"
        LR"("EnableIgeRoleMute":true,"IgeRoleMuteValueDb":-6,"EnableIgdRoleMute":true,"IgdRoleMuteValueDb":-7,)"
        LR"("EnableThRoleMute":true,"ThRoleMuteValueDb":-8,"AutoMuteEnabled":true,"IgnoreIgsAsLastActiveEnabled":true,)"
        LR"("DoShowLastActiveAbonentInGroup":true,"CustomAttributeValues":{"attr":"v"},)"
        LR"("DynamicConnectionSpecificData":{"CreatorId":"ab"}})");
    // The sample has 40 keys: 16 for the role-mute pairs, 5 that the writer leaves out and 19
    // others, so 35 are compared after the removal. A new member of the record needs a key in the
    // sample, and the count below has to grow with it.
    std::vector<Connection> corpus{rich};
    // Every key of the connection record is present in the sample.
    EXPECT_EQ(uirectest::ParseJson(uirectest::Written(rich)).GetObjectSize(), 40u);
    // Appends one full record for each UI value of an enumeration, translated to the server's
    // value by the table. Only one member departs from the sample each time, so a failing record
    // points at the value that caused it.
    const auto vary = [&](const auto& table, auto member) {
        using E = typename std::decay_t<decltype(table)>::Second;
        for (const E ui : uirectest::AllValues<E>())
        {
            Connection record = rich;
            record.*member = table.Find(ui);
            corpus.push_back(record);
        }
    };
    vary(UiE::SourceTransmissionModeTable(), &Connection::sourceTransmissionMode);
    vary(UiE::TelHybridConferenceModeTable(), &Connection::telephoneHybridConferenceMode);
    vary(UiE::TelephoneHybridCallAutoHangupTable(), &Connection::telephoneHybridCallAutoHangup);
    vary(UiE::AirSwitchModeTable(), &Connection::telHybridAirSwitchMode);
    vary(UiE::IntercomOperationModeTable(), &Connection::igsDefaultMode);
    vary(UiE::IntercomCommutationTypeTable(), &Connection::commutationType);
    // The connection type is varied by its server values and not through a table, so this part of
    // the corpus does not depend on the conversion it is meant to check.
    for (const auto type : {OrvanelCommon::IntercomConnectionType::PartnerConnection,
                            OrvanelCommon::IntercomConnectionType::GroupConnection})
    {
        Connection record = rich;
        record.connectionType = type;
        corpus.push_back(record);
    }

    for (const Connection& source : corpus)
    {
        // The text is both the input of the reader and the reference for the result. Reading it
        // again, instead of using the source record directly, takes the JSON parser into the loop.
        const std::wstring json = uirectest::Written(source);
        SCOPED_TRACE(WideToUtf8(json));
        const IcomConnectionData data(uirectest::ReadRecord<Connection>(json));
        // A fresh request holds no subtype or dynamic data and no members, so if one of them is
        // present after ToRest, the writer must have put it there. The source record has all three
        // filled, which gives such a leak something to carry.
        Connection request;
        data.ToRest(request);
        JSON::Value written;
        request.ToJson(written);
        // The keys the writer leaves to others are removed from both sides; removing them from one
        // side alone would show them as differences. What remains must match as a JSON tree, so
        // the order of the keys in the text plays no part.
        EXPECT_EQ(uirecordtest::Without(written, kConnectionNotWritten),
                  uirecordtest::Without(uirectest::ParseJson(json), kConnectionNotWritten))
            << WideToUtf8(written.ToString());
        // The not-written members stay as the request held them.
        EXPECT_FALSE(request.subtypeData.has_value());
        EXPECT_FALSE(request.dynamicConnectionSpecificData.has_value());
        EXPECT_TRUE(request.abonents.empty());
    }
}

TEST(IcomConnectionDataTest, SipNumbersAreSentInOrder)
{
    IcomConnectionData data(OnlyIds());
    // The higher number stands first, so a writer that sorted the list would turn it round and
    // fail. The flag sits on the second entry to show that it moves together with its number.
    data.sipNumbers = {{QStringLiteral("300"), false}, {QStringLiteral("100"), true}};
    Connection request;
    data.ToRest(request);
    // The two ASSERTs come before the element accesses: the first guards the dereference of the
    // optional, the second the indexes 0 and 1.
    ASSERT_TRUE(request.sipNumbers.has_value());
    ASSERT_EQ(request.sipNumbers->size(), 2u);
    EXPECT_EQ((*request.sipNumbers)[0].Number, L"300");
    EXPECT_FALSE((*request.sipNumbers)[0].IsDefault);
    EXPECT_EQ((*request.sipNumbers)[1].Number, L"100");
    EXPECT_TRUE((*request.sipNumbers)[1].IsDefault);
    // Reads the sent list back through the free function, which must restore both the order and
    // the flags.
    EXPECT_EQ(SipNumbersFromRest(*request.sipNumbers), data.sipNumbers);
    // An empty list is still sent, so that the server clears its numbers.
    Connection cleared;
    IcomConnectionData(OnlyIds()).ToRest(cleared);
    EXPECT_TRUE(cleared.sipNumbers.has_value() && cleared.sipNumbers->empty());
}

// ---------------------------------------------------------------- members

Member OnlyAbonentId()
{
    // The counterpart of OnlyIds for members. The channel tests start from it as well, because
    // member and channel records are read from the same server object and each takes its own part
    // of it.
    Member record;
    record.abonentId = L"ab-1";
    return record;
}

TEST(IcomAbonentDataTest, AbsentAndEachMember)
{
    // A member without slot data reads as a permanent free slot: no numbers, type Permanent. The
    // screens therefore have no separate state for "slot unknown".
    const IcomAbonentData absent(OnlyAbonentId());
    EXPECT_EQ(absent.role, UiE::IntercomRole::Default);
    EXPECT_TRUE(absent.slotNumbers.empty());
    EXPECT_EQ(absent.freeChannelSlotType, UiE::EFreeChannelSlotType::Permanent);
    EXPECT_EQ(absent.abonentType, UiE::AbonentType::Abonent);
    EXPECT_EQ(absent.abonentId, QStringLiteral("ab-1"));

    using R = Member;
    using D = IcomAbonentData;
    using S = OrvanelCommon::SlotAssignment;
    // Says "on slots" but names none. With no number to show, it must read as a permanent free
    // slot, the same as absent slot data.
    S slotKindWithoutNumbers;
    slotKindWithoutNumbers.Kind = OrvanelCommon::SlotAssignmentKind::Slot;
    // A free slot that still carries the number 9 from an earlier placement. The kind decides, not
    // the list: the expected result is no numbers and type Invisible.
    S invisibleWithStaleNumbers = S::FromFreeSlotType(OrvanelCommon::FreeChannelSlotType::Invisible);
    invisibleWithStaleNumbers.Slots = {9};
    // Builds a case from a slot and the two UI members it must give. The lambdas capture by value
    // because the parameters are gone when they run; references to them would dangle.
    const auto slotCase = [](const char* name, S slot, std::vector<int> numbers, UiE::EFreeChannelSlotType type) {
        return MemberCase<R, D>{name, [slot](R& r) { r.slot = slot; }, [numbers, type](const D& d) {
                                    EXPECT_EQ(d.slotNumbers, numbers);
                                    EXPECT_EQ(d.freeChannelSlotType, type);
                                }};
    };
    uirectest::ExpectEachMember<D>(OnlyAbonentId(), std::vector<MemberCase<R, D>>{
        {"Role", [](R& r) { r.role = OrvanelCommon::IntercomRole::InGroupMaster; },
         [](const D& d) { EXPECT_EQ(d.role, UiE::IntercomRole::InGroupMaster); }},
        {"Role unknown", [](R& r) { r.role = static_cast<OrvanelCommon::IntercomRole>(97); },
         [](const D& d) { EXPECT_EQ(d.role, UiE::IntercomRole::Default); }},
        {"Type", [](R& r) { r.type = OrvanelCommon::AbonentType::Group; },
         [](const D& d) { EXPECT_EQ(d.abonentType, UiE::AbonentType::Group); }},
        slotCase("slots 3 and 5", S::FromSlotList({3, 5}), {3, 5}, UiE::EFreeChannelSlotType::Permanent),
        slotCase("temporary free slot", S::FromFreeSlotType(OrvanelCommon::FreeChannelSlotType::Temporary), {},
                 UiE::EFreeChannelSlotType::Temporary),
        slotCase("permanent free slot", S::FromFreeSlotType(OrvanelCommon::FreeChannelSlotType::Permanent), {},
                 UiE::EFreeChannelSlotType::Permanent),
        slotCase("invisible free slot with stale numbers", invisibleWithStaleNumbers, {},
                 UiE::EFreeChannelSlotType::Invisible),
        slotCase("slot kind without numbers", slotKindWithoutNumbers, {}, UiE::EFreeChannelSlotType::Permanent),
        {"channel members are not taken",
         [](R& r) {
             // These belong to the channel record. The member record must equal one read without
             // them, so an edit of a gain does not mark the member itself as changed.
             r.inGain = 3.0f;
             r.operationMode = OrvanelCommon::IntercomOperationMode::ForcedOff;
             r.slotName = L"s";
         },
         [](const D& d) { EXPECT_EQ(d, D(OnlyAbonentId())); }},
    });
}

// A member has two writers for its slot: ToRest for a whole request and FillRestSlot for a slot
// that already exists. Both must give the same result, and it must not depend on what the existing
// slot held before.
TEST(IcomAbonentDataTest, FreeSlotMemberKeepsItsOwnTypeOnTheWayBack)
{
    for (const auto type : uirectest::AllValues<UiE::EFreeChannelSlotType>())
    {
        SCOPED_TRACE(static_cast<int>(type));
        IcomAbonentData member(OnlyAbonentId());
        member.freeChannelSlotType = type;
        Member request;
        member.ToRest(request);
        // ASSERT is needed before the slot is dereferenced. It also shows that a free slot is sent
        // explicitly and is not left out as if it were absent.
        ASSERT_TRUE(request.slot.has_value());
        EXPECT_EQ(request.slot->GetFreeSlotType(), UiE::FreeChannelSlotTypeTable().Find(type));
        // Starts from a slot that holds 1 and 2, so FillRestSlot has to change the kind and empty
        // the list as well. Numbers left behind would break the equality with the slot that ToRest
        // produced.
        OrvanelCommon::SlotAssignment filled = OrvanelCommon::SlotAssignment::FromSlotList({1, 2});
        FillRestSlot(member, filled);
        EXPECT_EQ(filled, *request.slot);
        EXPECT_TRUE(filled.Slots.empty());
        // The comparison must agree with the writer: right after a member has been written to a
        // slot, the two count as equal and no change would be reported.
        EXPECT_TRUE(SlotEqualsRest(member, filled));
    }
    // The opposite direction: a free slot of type Invisible becomes a slot list. The old type must
    // not remain, and 5, 3 must keep that order instead of being sorted.
    IcomAbonentData onSlots(OnlyAbonentId());
    onSlots.slotNumbers = {5, 3};
    OrvanelCommon::SlotAssignment filled = OrvanelCommon::SlotAssignment::FromFreeSlotType(
        OrvanelCommon::FreeChannelSlotType::Invisible);
    FillRestSlot(onSlots, filled);
    EXPECT_EQ(filled, OrvanelCommon::SlotAssignment::FromSlotList({5, 3}));
}

// Tries every combination of the listed roles, free-slot types, abonent types and placements,
// since the slot type and the numbers influence each other and single-member cases would not show
// that.
TEST(IcomAbonentDataTest, RoundTripsOverEveryValue)
{
    std::vector<UiE::IntercomRole> roles = uirectest::AllValues<UiE::IntercomRole>();
    roles.push_back(static_cast<UiE::IntercomRole>(97));
    std::vector<UiE::EFreeChannelSlotType> types = uirectest::AllValues<UiE::EFreeChannelSlotType>();
    types.push_back(static_cast<UiE::EFreeChannelSlotType>(97));
    std::vector<UiE::AbonentType> abonentTypes = uirectest::AllValues<UiE::AbonentType>();
    abonentTypes.push_back(static_cast<UiE::AbonentType>(97));
    // The placements are chosen for their edges: no numbers means a free slot; {0} shows that slot
    // zero counts as a number and that the emptiness of the list decides; {5, 3, 64} is unsorted,
    // so its order must survive.
    const std::vector<std::vector<int>> placements{{}, {0}, {3, 5}, {5, 3, 64}};
    for (const auto role : roles)
        for (const auto type : types)
            for (const auto abonentType : abonentTypes)
                for (const auto& numbers : placements)
                {
                    IcomAbonentData member(OnlyAbonentId());
                    member.role = role;
                    member.freeChannelSlotType = type;
                    member.abonentType = abonentType;
                    member.slotNumbers = numbers;
                    Member request;
                    member.ToRest(request);
                    const IcomAbonentData back(request);
                    // The expectation starts from what was sent and changes only where information
                    // is lost. With numbers {3, 5} and type Invisible, the numbers return and the
                    // type comes back as Permanent; with no numbers, Invisible itself returns.
                    IcomAbonentData expected = member;
                    expected.role = Normalised(UiE::IntercomRoleTable(), role);
                    expected.abonentType = Normalised(UiE::AbonentTypeTable(), abonentType);
                    // On slot numbers the free-slot type is not carried.
                    expected.freeChannelSlotType = numbers.empty()
                                                       ? Normalised(UiE::FreeChannelSlotTypeTable(), type)
                                                       : UiE::EFreeChannelSlotType::Permanent;
                    EXPECT_EQ(back, expected);
                    EXPECT_EQ(back.role, expected.role);
                    EXPECT_EQ(back.slotNumbers, expected.slotNumbers);
                    EXPECT_EQ(back.freeChannelSlotType, expected.freeChannelSlotType);
                    // The abonent type and id are not part of the member's equality, so this line
                    // and the next are the only checks that they survive the trip.
                    EXPECT_EQ(back.abonentType, expected.abonentType);
                    EXPECT_EQ(back.abonentId, expected.abonentId);

                    // As JSON: what the writer sends reads back the same.
                    const std::wstring json = uirectest::Written(request);
                    // Repeats the reading from text. The result is compared with the record read
                    // directly, so the two differ only if writing or parsing the JSON changed
                    // something.
                    EXPECT_EQ(IcomAbonentData(uirectest::ReadRecord<Member>(json)), back) << WideToUtf8(json);
                }
}

TEST(IcomAbonentDataTest, RestJsonToUiToRestJsonKeepsTheMemberKeys)
{
    // The texts cover a member on slots and two kinds of free slot. The third also carries channel
    // keys such as InGain and SlotName, which the member record does not keep and which must not
    // appear as losses.
    for (const wchar_t* json : {
             LR"({"AbonentId":"a","Role":"InGroupMaster","Slot":{"SlotType":"Slot","Slots":[3,5]},"Type":"Group"})",
             LR"({"AbonentId":"a","Role":"Default","Slot":{"SlotType":"Temporary","Slots":[]},"Type":"Abonent"})",
             LR"({"AbonentId":"a","Role":"Program","Slot":{"SlotType":"Invisible","Slots":[]},"Type":"Abonent","InGain":1.5,"SlotName":"x","IoMode":"In","ConnectionState":"Tap","SpecialAbilities":[["OnAir"],["HangUp"]],"MissedCallIndicationEnabled":false})",
         })
    {
        SCOPED_TRACE(WideToUtf8(json));
        const Member source = uirectest::ReadRecord<Member>(json);
        Member request;
        // The request already holds another id, so the check fails if the writer fills only empty
        // members: "a" has to replace "stale".
        request.abonentId = L"stale";
        IcomAbonentData(source).ToRest(request);
        JSON::Value written;
        request.ToJson(written);
        // Without removes the channel keys from both trees, which leaves the id, the role, the
        // slot and the type to compare.
        EXPECT_EQ(uirecordtest::Without(written, kMemberNotWritten),
                  uirecordtest::Without(uirectest::ParseJson(json), kMemberNotWritten))
            << WideToUtf8(written.ToString());
    }
}

// SlotEqualsRest decides whether a member's place differs from the one the server holds. The cases
// fix what counts as the same place, including server slots whose kind and number list do not fit
// together.
TEST(IcomAbonentDataTest, SlotEqualsRestComparesPlaceAndFreeSlotType)
{
    using S = OrvanelCommon::SlotAssignment;
    using T = OrvanelCommon::FreeChannelSlotType;
    // The kind says slot, but the list is empty. It must count as equal to a permanent free slot,
    // because that is how such a slot is read.
    S slotKindWithoutNumbers;
    slotKindWithoutNumbers.Kind = OrvanelCommon::SlotAssignmentKind::Slot;
    // A free slot that still lists 3 and 5. A member on slots 3 and 5 must not be taken as equal
    // to it, though the numbers match: the kind is compared before the numbers matter.
    S temporaryWithStaleNumbers = S::FromFreeSlotType(T::Temporary);
    temporaryWithStaleNumbers.Slots = {3, 5};
    struct Case
    {
        const char* name;
        std::vector<int> numbers;
        UiE::EFreeChannelSlotType type;
        S reference;
        bool equal;
    };
    // The order of numbers is significant, so 3,5 and 5,3 differ, and a shorter list differs in
    // both directions: 3,5 against 3 and 3 against 3,5 would each slip past a comparison that
    // walked only the other side's length.
    const std::vector<Case> cases{
        {"permanent against temporary free slot", {}, UiE::EFreeChannelSlotType::Permanent, S::FromFreeSlotType(T::Temporary),
         false},
        {"permanent against permanent", {}, UiE::EFreeChannelSlotType::Permanent, S::FromFreeSlotType(T::Permanent), true},
        {"temporary against temporary", {}, UiE::EFreeChannelSlotType::Temporary, S::FromFreeSlotType(T::Temporary), true},
        {"invisible against permanent", {}, UiE::EFreeChannelSlotType::Invisible, S::FromFreeSlotType(T::Permanent), false},
        {"free slot against numbers", {}, UiE::EFreeChannelSlotType::Permanent, S::FromSlotList({3}), false},
        {"permanent against slot kind without numbers", {}, UiE::EFreeChannelSlotType::Permanent, slotKindWithoutNumbers,
         true},
        {"3,5 against 3,5", {3, 5}, UiE::EFreeChannelSlotType::Permanent, S::FromSlotList({3, 5}), true},
        {"3,5 against 5,3", {3, 5}, UiE::EFreeChannelSlotType::Permanent, S::FromSlotList({5, 3}), false},
        {"3,5 against 3", {3, 5}, UiE::EFreeChannelSlotType::Permanent, S::FromSlotList({3}), false},
        {"3 against 3,5", {3}, UiE::EFreeChannelSlotType::Permanent, S::FromSlotList({3, 5}), false},
        {"3,5 against a free slot keeping 3,5", {3, 5}, UiE::EFreeChannelSlotType::Permanent, temporaryWithStaleNumbers,
         false},
        {"numbers against a free slot", {3}, UiE::EFreeChannelSlotType::Permanent, S::FromFreeSlotType(T::Permanent),
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        IcomAbonentData member(OnlyAbonentId());
        member.slotNumbers = c.numbers;
        member.freeChannelSlotType = c.type;
        EXPECT_EQ(SlotEqualsRest(member, c.reference), c.equal);
        // The same answer as converting the reference and comparing blocks.
        const IcomSlotBlock converted = ToSlotNumbers(c.reference);
        // Ties the direct comparison to the reader, so the two cannot drift apart when one is
        // changed. The inner parentheses keep the comma inside the braces from splitting the
        // macro's arguments.
        EXPECT_EQ((converted == IcomSlotBlock{c.numbers, c.type}), c.equal);
    }
}

// ---------------------------------------------------------------- channel records

TEST(IcomChannelDataTest, AbsentAndEachMember)
{
    // The channel record is the other half of the same server object, with its own fallbacks. Its
    // zero values are not shared with the member record and have to be listed separately.
    const IcomChannelData absent(OnlyAbonentId());
    EXPECT_EQ(absent.inGain, 0.0f);
    EXPECT_EQ(absent.outGain, 0.0f);
    EXPECT_EQ(absent.ioMode, UiE::IntercomIoMode::Io);
    EXPECT_EQ(absent.operationMode, UiE::IntercomOperationMode::Undefined);
    EXPECT_EQ(absent.tapMode, UiE::IntercomTapMode::TapIn);
    EXPECT_EQ(absent.voxMode, UiE::IntercomVoxMode::OffSpeak);
    EXPECT_EQ(absent.speakControlMode, UiE::IntercomSpeakControlMode::Unavailable);
    EXPECT_EQ(absent.stateControlMode, UiE::IntercomStateControlMode::Classic);
    EXPECT_EQ(absent.connectState, UiE::IntercomConnectionState::Undefined);
    EXPECT_TRUE(absent.specialAbilities[0].empty());
    EXPECT_TRUE(absent.specialAbilities[1].empty());
    EXPECT_TRUE(absent.slotName.isEmpty());
    // The four indications are on when absent, unlike the flags of a connection, which are off.
    // Their cases below therefore send false: sending true would not differ from sending nothing.
    EXPECT_TRUE(absent.missedCallIndicationEnabled);
    EXPECT_TRUE(absent.incomingCallIndicationEnabled);
    EXPECT_TRUE(absent.activeConnectionIndicationEnabled);
    EXPECT_TRUE(absent.partnerSignalDependentStateIndication);

    using R = Member;
    using D = IcomChannelData;
    using A = OrvanelCommon::EConnectionSpecialAbility;
    // The gains used here, -6.5 and 2.25, are exact in binary, so plain equality is enough. A
    // connection state of Disabled is a known server value, yet it reads as Undefined, the same as
    // an absent state.
    uirectest::ExpectEachMember<D>(OnlyAbonentId(), std::vector<MemberCase<R, D>>{
        {"InGain", [](R& r) { r.inGain = -6.5f; }, [](const D& d) { EXPECT_EQ(d.inGain, -6.5f); }},
        {"OutGain", [](R& r) { r.outGain = 2.25f; }, [](const D& d) { EXPECT_EQ(d.outGain, 2.25f); }},
        {"IoMode", [](R& r) { r.ioMode = OrvanelCommon::IntercomIoMode::Out; },
         [](const D& d) { EXPECT_EQ(d.ioMode, UiE::IntercomIoMode::Out); }},
        {"OperationMode", [](R& r) { r.operationMode = OrvanelCommon::IntercomOperationMode::OffListenDialog; },
         [](const D& d) { EXPECT_EQ(d.operationMode, UiE::IntercomOperationMode::OffListenDialog); }},
        {"TapMode", [](R& r) { r.tapMode = OrvanelCommon::IntercomTapMode::TapDevice; },
         [](const D& d) { EXPECT_EQ(d.tapMode, UiE::IntercomTapMode::TapDevice); }},
        {"VoxMode", [](R& r) { r.voxMode = OrvanelCommon::IntercomVoxMode::TapDialog; },
         [](const D& d) { EXPECT_EQ(d.voxMode, UiE::IntercomVoxMode::TapDialog); }},
        {"SpeakControlMode", [](R& r) { r.speakControlMode = OrvanelCommon::IntercomSpeakControlMode::Auto; },
         [](const D& d) { EXPECT_EQ(d.speakControlMode, UiE::IntercomSpeakControlMode::Auto); }},
        {"SpeakControlMode unknown", [](R& r) { r.speakControlMode = static_cast<OrvanelCommon::IntercomSpeakControlMode>(97); },
         [](const D& d) { EXPECT_EQ(d.speakControlMode, UiE::IntercomSpeakControlMode::Unavailable); }},
        {"StateControlMode", [](R& r) { r.stateControlMode = OrvanelCommon::IntercomStateControlMode::Cycle; },
         [](const D& d) { EXPECT_EQ(d.stateControlMode, UiE::IntercomStateControlMode::Cycle); }},
        {"ConnectionState", [](R& r) { r.connectionState = OrvanelCommon::IntercomConnectionState::Dialog; },
         [](const D& d) { EXPECT_EQ(d.connectState, UiE::IntercomConnectionState::Dialog); }},
        {"ConnectionState Disabled", [](R& r) { r.connectionState = OrvanelCommon::IntercomConnectionState::Disabled; },
         [](const D& d) { EXPECT_EQ(d.connectState, UiE::IntercomConnectionState::Undefined); }},
        {"SpecialAbilities: gain edits are left out",
         [](R& r) { r.specialAbilities = OrvanelCommon::SpecialAbilityMenus{{{A::OnAir, A::EditInGain}, {}}}; },
         [](const D& d) {
             // The left list held OnAir and EditInGain; only OnAir has a place in the UI's menus,
             // so the set has one element. The other menu must stay empty, which shows that the
             // two are not merged.
             EXPECT_EQ(d.specialAbilities[0], IcomAbilitySet{UiE::EConnectionSpecialAbility::OnAir});
             EXPECT_TRUE(d.specialAbilities[1].empty());
         }},
        {"SpecialAbilities: right menu, empty and unknown abilities",
         [](R& r) {
             // Of the five values, None, EditOutGain and the unknown 97 are dropped, so two
             // remain. The first menu is left empty to show that the abilities stay on the side
             // they came from.
             r.specialAbilities = OrvanelCommon::SpecialAbilityMenus{
                 {{}, {A::None, A::EditOutGain, A::SetSpeakControlMode, A::HangUp, static_cast<A>(97)}}};
         },
         [](const D& d) {
             EXPECT_TRUE(d.specialAbilities[0].empty());
             // The expected set lists the two abilities in another order than the server did; as a
             // set it compares by content, so the order sent does not matter.
             EXPECT_EQ(d.specialAbilities[1], (IcomAbilitySet{UiE::EConnectionSpecialAbility::HangUp,
                                                              UiE::EConnectionSpecialAbility::SetSpeakControlMode}));
         }},
        {"SlotName", [](R& r) { r.slotName = L"Слот"; }, [](const D& d) { EXPECT_EQ(d.slotName, QStringLiteral("Слот")); }},
        {"MissedCallIndicationEnabled", [](R& r) { r.missedCallIndicationEnabled = false; },
         [](const D& d) { EXPECT_FALSE(d.missedCallIndicationEnabled); }},
        {"IncomingCallIndicationEnabled", [](R& r) { r.incomingCallIndicationEnabled = false; },
         [](const D& d) { EXPECT_FALSE(d.incomingCallIndicationEnabled); }},
        {"ActiveConnectionIndicationEnabled", [](R& r) { r.activeConnectionIndicationEnabled = false; },
         [](const D& d) { EXPECT_FALSE(d.activeConnectionIndicationEnabled); }},
        {"PartnerSignalDependentStateIndication", [](R& r) { r.partnerSignalDependentStateIndication = false; },
         [](const D& d) { EXPECT_FALSE(d.partnerSignalDependentStateIndication); }},
    });
}

// Sets down the whole mapping of abilities, one row for each, with nullopt for those that have no
// entry in the UI's menus. An ability added on the server side needs a row here to be covered.
TEST(IcomChannelDataTest, EveryRestAbilityHasItsPlace)
{
    using A = OrvanelCommon::EConnectionSpecialAbility;
    using U = UiE::EConnectionSpecialAbility;
    const std::pair<A, std::optional<U>> abilities[] = {
        {A::None, std::nullopt},
        {A::EditInGain, std::nullopt},
        {A::EditOutGain, std::nullopt},
        {A::CallPreDefinedNumber, U::CallPreDefinedNumber},
        {A::OnAir, U::OnAir},
        {A::OffAir, U::OffAir},
        {A::HangUp, U::HangUp},
        {A::CallAnyNumber, U::CallAnyNumber},
        {A::AllowingOffPartner, U::AllowingOffPartner},
        {A::DialAdditionalNumber, U::DialAdditionalNumber},
        {A::SetSpeakControlMode, U::SetSpeakControlMode},
    };
    for (const auto& [rest, ui] : abilities)
    {
        // The same ability goes into both menus, so one call shows that the left and the right
        // side are converted by the same rule.
        const IcomAbilityMenus menus = SpecialAbilitiesFromRest({{{rest}, {rest}}});
        // An ability without a UI twin must give an empty set, not a set holding some fallback
        // value, which would appear in the menu as an entry nobody configured.
        const IcomAbilitySet expected = ui ? IcomAbilitySet{*ui} : IcomAbilitySet{};
        EXPECT_EQ(menus[0], expected) << static_cast<int>(rest);
        EXPECT_EQ(menus[1], expected) << static_cast<int>(rest);
    }
}

// ---------------------------------------------------------------- change detection

TEST(IcomRecordsChangeDetectionTest, EdgeCases)
{
    // The comparison is stored as a call without arguments, so connections, members, slot blocks
    // and channels can share one table despite their different types.
    struct Case
    {
        const char* name;
        std::function<bool()> equal;
        bool expected;
    };
    // Copies a full record, changes the copy and returns whether the two still count as equal. It
    // also checks that != is the exact opposite of ==, so a member added to one operator and not
    // the other would show.
    const auto connection = [](const std::function<void(IcomConnectionData&)>& change) {
        // A full record is needed because several changes set a member to its absent value: a Th
        // level of 0 differs from the -8 here, but would not differ from an empty record.
        const IcomConnectionData a = RichConnection();
        IcomConnectionData b = a;
        change(b);
        EXPECT_EQ(a == b, !(a != b));
        return a == b;
    };
    const auto member = [](const std::function<void(IcomAbonentData&)>& change) {
        IcomAbonentData a(OnlyAbonentId());
        // Two different numbers are needed for the case that swaps their order; the free-slot type
        // stays at Permanent, so changing it is a difference even while the member is on slots.
        a.slotNumbers = {3, 5};
        IcomAbonentData b = a;
        change(b);
        EXPECT_EQ(a == b, !(a != b));
        return a == b;
    };
    // Uses SlotBlockEquals in place of the operator. It looks at the place alone, so a changed
    // role leaves two members equal here although == tells them apart.
    const auto slotBlock = [](const std::function<void(IcomAbonentData&)>& change) {
        IcomAbonentData a(OnlyAbonentId());
        IcomAbonentData b = a;
        change(b);
        return SlotBlockEquals(a, b);
    };
    // Starts from absent values, so each change sets something new. The gain case compares 0 with
    // 1e-6, which must differ: no tolerance is applied. The I/O mode is left out of the equality,
    // so changing it alone does not count as a modification.
    const auto channel = [](const std::function<void(IcomChannelData&)>& change) {
        const IcomChannelData a(OnlyAbonentId());
        IcomChannelData b = a;
        change(b);
        EXPECT_EQ(a == b, !(a != b));
        return a == b;
    };
    using U = UiE::EConnectionSpecialAbility;
    // Each entry names one change and whether the records must still be equal after it. "Reference
    // id appears" sets an empty string where there was no value, and that counts as a change. The
    // entries refer to the helpers above by reference, which holds because they run before this
    // test returns.
    const std::vector<Case> cases{
        {"another matrix added", [&] { return connection([](auto& c) { c.matrices[L"M9"] = {true, false}; }); }, false},
        {"IFB destination flag", [&] { return connection([](auto& c) { c.matrices[L"IFB"].IsDestination = false; }); },
         false},
        {"SIP numbers order",
         [&] { return connection([](auto& c) { std::swap(c.sipNumbers[0], c.sipNumbers[1]); }); }, false},
        {"SIP number checked", [&] { return connection([](auto& c) { c.sipNumbers[0].checked = true; }); }, false},
        {"reference id appears", [&] { return connection([](auto& c) { c.referenceConnectionId = QString(); }); }, false},
        {"proxy abonent type",
         [&] {
             return connection([](auto& c) {
                 // The starting record has no proxy abonents, so this puts a filled map against an
                 // absent one.
                 c.subtypeAbonents = IcomSubtypeAbonents{{QStringLiteral("k"), {QStringLiteral("t"), UiE::AbonentType::Group}}};
             });
         },
         false},
        {"one role-mute level", [&] { return connection([](auto& c) { c.thRoleMuteValueDb = 0; }); }, false},
        {"one role-mute flag", [&] { return connection([](auto& c) { c.enableIgdRoleMute = false; }); }, false},
        {"air switch mode", [&] { return connection([](auto& c) { c.telHybridAirSwitchMode = UiE::TelephoneHybridAirSwitchMode::Manual; }); }, false},
        {"IGS default mode", [&] { return connection([](auto& c) { c.igsDefaultMode = UiE::IntercomOperationMode::Vox; }); }, false},
        {"last active flags", [&] { return connection([](auto& c) { c.ignoreIgsAsLastActiveEnabled = false; }); }, false},
        {"identity and derived part",
         [&] {
             // All ignored members are changed at once, and the result must still be "equal". If
             // one of them were added to the equality, this case would fail, and with it the rule
             // that these members do not make a record count as modified.
             return connection([](auto& c) {
                 c.connectionId = QStringLiteral("other");
                 c.userCreated = QStringLiteral("u");
                 c.dateCreated = QStringLiteral("d");
                 c.connectionType = UiE::IntercomConnectionType::PartnerConnection;
                 c.commutationType = UiE::IntercomCommutationType::Admin;
                 c.subtype = UiE::IntercomConnectionSubtype::Selector;
                 c.isDynamic = true;
                 c.dynamicConnectionCreatorAbonentId = QStringLiteral("x");
             });
         },
         true},
        {"member type and abonent",
         [&] {
             // For a member, the abonent's type and id say who it is, not how it is set up, so
             // both may differ without the member counting as changed.
             return member([](auto& m) {
                 m.abonentType = UiE::AbonentType::Group;
                 m.abonentId = QStringLiteral("other");
             });
         },
         true},
        {"member role", [&] { return member([](auto& m) { m.role = UiE::IntercomRole::Master; }); }, false},
        {"member slot order", [&] { return member([](auto& m) { m.slotNumbers = {5, 3}; }); }, false},
        {"member free-slot type", [&] { return member([](auto& m) { m.freeChannelSlotType = UiE::EFreeChannelSlotType::Invisible; }); }, false},
        {"slot block: type", [&] { return slotBlock([](auto& m) { m.freeChannelSlotType = UiE::EFreeChannelSlotType::Temporary; }); }, false},
        {"slot block: role is not part of it", [&] { return slotBlock([](auto& m) { m.role = UiE::IntercomRole::Master; }); }, true},
        {"channel I/O mode", [&] { return channel([](auto& c) { c.ioMode = UiE::IntercomIoMode::In; }); }, true},
        {"channel gain", [&] { return channel([](auto& c) { c.inGain = 1e-6f; }); }, false},
        {"channel connect state", [&] { return channel([](auto& c) { c.connectState = UiE::IntercomConnectionState::Tap; }); }, false},
        {"channel ability moved to the other menu",
         [&] {
             // Only the second menu changes. The two menus are compared side by side, so an
             // ability in one of them makes a difference even while the other is untouched.
             return channel([](auto& c) { c.specialAbilities[1].insert(U::OnAir); });
         },
         false},
        {"channel slot name", [&] { return channel([](auto& c) { c.slotName = QStringLiteral("n"); }); }, false},
        {"channel indication", [&] { return channel([](auto& c) { c.partnerSignalDependentStateIndication = false; }); }, false},
        {"channel speak control", [&] { return channel([](auto& c) { c.speakControlMode = UiE::IntercomSpeakControlMode::Hold; }); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The change and the comparison run here, inside the trace, so a failure of the != check
        // within a helper also carries the name of its case.
        EXPECT_EQ(c.equal(), c.expected);
    }
}
} // namespace
