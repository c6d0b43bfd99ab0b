#pragma once
// A small configuration for the operations and edits the views ask of the
// manager: panels with a page name, a virtual device of two abonents, a DECT
// base, a VX-616S panel with a key layout, a partner connection, a group
// over the VX-616S abonent and a referenced group; and the requests the
// recording client took, read as JSON, with a matcher for tables that name
// only the members a case is about.

#include "DataManagerConnectionRecords.h"
#include "DataManagerDeviceJson.h"

#include "core/StringConvert.h"
#include "entries/EntryCasts.h"
#include "entryobjects/AbonentObject.h"
#include "rest_api/Group.h"
#include "rest_api/PflParams.h"

#include <QtCore/QString>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace datamanagertest
{
using nlohmann::json;

// One request the client took: its operation and each argument, a JSON
// text read as JSON and an id as a JSON string.
struct QmlSentRequest
{
    std::wstring name;
    std::vector<json> args;
};

inline std::vector<QmlSentRequest> QmlRequests(const RestApi::testdouble::RecordingRequestClient& client)
{
    std::vector<QmlSentRequest> sent;
    for (const auto& request : client.Requests())
    {
        QmlSentRequest& item = sent.emplace_back();
        item.name = request.name;
        for (const std::wstring& arg : request.args)
        {
            const std::string text = WideToUtf8(arg);
            json value = json::parse(text, nullptr, false);
            // An id such as "p1" is no JSON text; "1" would read as a number.
            item.args.push_back(value.is_discarded() || !(value.is_object() || value.is_array()) ? json(text)
                                                                                               : std::move(value));
        }
    }
    return sent;
}

// Whether `actual` holds what `expected` names: objects need the expected
// members only (all of them and no other when `expected` has "$exact":
// true), arrays the same length with each element matching, other values
// equality.
inline bool QmlJsonMatches(const json& actual, const json& expected, std::string& where)
{
    if (expected.is_object())
    {
        if (!actual.is_object())
        {
            where = "not an object: " + actual.dump();
            return false;
        }
        std::size_t named = 0;
        for (const auto& [key, value] : expected.items())
        {
            if (key == "$exact")
                continue;
            ++named;
            const auto at = actual.find(key);
            if (at == actual.end())
            {
                where = "no \"" + key + "\" in " + actual.dump();
                return false;
            }
            if (!QmlJsonMatches(*at, value, where))
            {
                where = key + ": " + where;
                return false;
            }
        }
        if (expected.value("$exact", false) && actual.size() != named)
        {
            where = "other members in " + actual.dump();
            return false;
        }
        return true;
    }
    if (expected.is_array())
    {
        if (!actual.is_array() || actual.size() != expected.size())
        {
            where = "not " + std::to_string(expected.size()) + " elements: " + actual.dump();
            return false;
        }
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (!QmlJsonMatches(actual[i], expected[i], where))
            {
                where = "[" + std::to_string(i) + "] " + where;
                return false;
            }
        return true;
    }
    if (actual != expected)
    {
        where = actual.dump() + " instead of " + expected.dump();
        return false;
    }
    return true;
}

// An expected request: the operation and its arguments.
struct QmlExpected
{
    std::wstring name;
    std::vector<json> args;
};

inline void ExpectQmlRequests(const RestApi::testdouble::RecordingRequestClient& client,
                              const std::vector<QmlExpected>& expected)
{
    const std::vector<QmlSentRequest> sent = QmlRequests(client);
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i)
    {
        EXPECT_EQ(sent[i].name, expected[i].name) << "request " << i;
        ASSERT_EQ(sent[i].args.size(), expected[i].args.size()) << "request " << i;
        for (std::size_t a = 0; a < sent[i].args.size(); ++a)
        {
            std::string where;
            EXPECT_TRUE(QmlJsonMatches(sent[i].args[a], expected[i].args[a], where))
                << "request " << i << " argument " << a << ": " << where;
        }
    }
}

// Ids and whether the identifier rule takes them: letters of both
// alphabets (Ё and ё are outside the Cyrillic ranges), digits and four
// signs, nothing else; two million characters of them too.
inline std::vector<std::pair<QString, bool>> IdRuleCases()
{
    const QString longValid(2'000'000, QLatin1Char('a'));
    return {
        {QStringLiteral("Panel_1-#.x"), true},
        {QStringLiteral("АБВабв09"), true},
        {QStringLiteral("ЯяАа"), true},
        {QString(), false},
        {QStringLiteral("a b"), false},
        {QStringLiteral(" a"), false},
        {QStringLiteral("Ё"), false},
        {QStringLiteral("ё"), false},
        {QStringLiteral("panelё"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\nb"), false},
        {longValid + QStringLiteral("Ё"), false},
        {longValid + QStringLiteral(" "), false},
        {longValid, true},
    };
}

class QmlFixture : public DeviceRecordsFixture
{
protected:
    QmlFixture()
    {
        InstallTreeColumns();
        const auto abonent = [](const char* id, const char* device, const char* title, json extra = json::object()) {
            extra["Id"] = id;
            extra["DeviceId"] = device;
            extra["Title"] = title;
            return extra;
        };
        const auto device = [](const char* id, const char* type, json abonents, json extra = json::object()) {
            return JsonMembers(DeviceJson(id, type, std::move(abonents), std::move(extra)));
        };
        // Key 0 shows a member of the group, keys 2 and 3 name abonents that
        // are none (leftover keys).
        const json layout = json::array({{{"Slot", 0}, {"AbonentId", "a1"}},
                                         {{"Slot", 2}, {"AbonentId", "a2"}},
                                         {{"Slot", 3}, {"AbonentId", "ghost"}}});
        LoadDevices({
            device("p1", "VX612",
                   json::array({abonent("a1", "p1", "Bravo", {{"CanManageDynamicConnections", true}})}),
                   {{"Vx612Specific", {{"PagesInfo", json::array({{{"Number", 1}, {"Name", "One"}}})}}}}),
            device("p2", "VX612",
                   json::array({abonent("a2", "p2", "Alpha", {{"CanManageDynamicConnections", true},
                                                               {"TestMode", "Tone"}})})),
            device("p3", "VX612", json::array({abonent("a3", "p3", "Charlie", {{"TestMode", "Loop"}})})),
            device("v1", "Virtual", json::array({abonent("va", "v1", "Virtual A"), abonent("vb", "v1", "")})),
            device("d1", "DECT", json::array({abonent("h1", "d1", "Handset")})),
            device("s1", "VX616S", json::array({abonent("s1a", "s1", "Selector")}),
                   {{"Vx616SSpecific", {{"Layouts", {{"grp", layout}}}}}}),
        });
        RestApi::Group group;
        group.Id = L"mg1";
        group.Name = L"Matrix group";
        group.Color = 0x00ff00;
        manager->LoadMatrixGroups(std::make_shared<const std::vector<RestApi::Group>>(1, group));

        ConnectionRecord partner = ConnectionOf(L"pc", {ConnectionMember(QStringLiteral("a1"), {1}),
                                                        ConnectionMember(QStringLiteral("a2"), {1})});
        ConnectionRecord grp = ConnectionOf(L"grp",
                                            {ConnectionMember(QStringLiteral("s1a"), {1}),
                                             ConnectionMember(QStringLiteral("a1"), {2, 3}),
                                             ConnectionMember(QStringLiteral("a3"))},
                                            OrvanelCommon::IntercomConnectionType::GroupConnection);
        grp.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonent{};
        ConnectionRecord ref = ConnectionOf(L"ref",
                                            {ConnectionMember(QStringLiteral("a2"), {2}),
                                             ConnectionMember(QStringLiteral("a3"), {2})},
                                            OrvanelCommon::IntercomConnectionType::GroupConnection);
        ref.abonents[0].role = OrvanelCommon::IntercomRole::ReplicationMaster;
        ref.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonentReferenced{L"grp"};
        manager->LoadConnections(SharedConnections({partner, grp, ref}));
        client.Clear();
    }

    IcomConnectionEntry* Connection(const QString& id) const
    {
        for (IcomConnectionEntry* connection : manager->GetIcomConnectionsList())
            if (connection->data.connectionId == id)
                return connection;
        return nullptr;
    }
    AbonentEntry& Abonent(const char* id)
    {
        AbonentEntry* found = manager->FindAbonent(QString::fromLatin1(id));
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // The member of the abonent in the connection.
    IcomAbonentEntry& Member(const char* connection, const char* abonentId)
    {
        IcomConnectionEntry* found = Connection(QString::fromLatin1(connection));
        EXPECT_NE(found, nullptr) << connection;
        for (IcomAbonentEntry& member : found->members)
            if (member.data.abonentId == QString::fromLatin1(abonentId))
                return member;
        ADD_FAILURE() << abonentId << " is no member of " << connection;
        return found->members.front();
    }
    quint64 Address(const EntryBase& entry) const { return EntryAddress(&entry); }
    quint64 ConnectionAddress(const char* id) const { return EntryAddress(Connection(QString::fromLatin1(id))); }
    quint64 ChannelSlot(const char* abonentId, std::uint64_t number)
    {
        return EntryAddress(&Abonent(abonentId).channelSlots[number]);
    }

    // The session's PFL state, as the server announces it.
    void SetPfl(const char* abonentId, OrvanelCommon::PflType type)
    {
        RestApi::PflParams params;
        params.AbonentId = Utf8ToWide(abonentId);
        params.PflType = type;
        manager->ApplySessionData(params);
    }
};
} // namespace datamanagertest
