// The intercom connection object through QML: what it reads from its entry,
// the buffered edits and what they write into a connection change, the IFB
// destination, the SIP numbers and a group's custom attributes, reset and
// the entry refreshes, the one-value applies, the editor's connection
// requests with and without the members' edits, and an entry that goes away.

#include "../objects/EditTestSupport.h"
#include "EntryObjectTestSupport.h"

#include "entries/IcomConnectionEntry.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"
#include "entryobjects/IcomConnectionObject.h"
#include "entryobjects/IcomConnectionObjects.h"
#include "objects/SipNumbersObject.h"
#include "rest_api/OrvIntercomConnection.h"
#include "uirecords/AbonentData.h"
#include "uirecords/CustomAttributeData.h"

#include "QtTestApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringListModel>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace edittest;
using entrytest::AddMember;
using entrytest::MakeConnection;
using UiEnums::IntercomConnectionType;

// The JSON text of a connection record as the object fills it into one
// that holds only an id, and whether it wrote anything.
std::wstring Filled(IcomConnectionObject& object, bool& wrote)
{
    return entryobjecttest::Filled(object, &RestApi::OrvIntercomConnection::id, wrote);
}

// A connection record that held only the id when the object filled it: the
// keys the record always writes (the type is the caller's, here the
// record's default), and what the object wrote.
std::wstring Record(const std::wstring& more)
{
    // `more` is a run of "key":value pairs without braces, or empty. The joining comma is added
    // only when there is something to join, so Record(L"") stays valid JSON. The custom attribute
    // object is fixed as empty here, so a test that expects attribute values to go out has to
    // spell the whole record itself.
    return Canonical(LR"({"Id":"as-given","ConnectionType":"PartnerConnection","Abonents":[],)"
                     LR"("CustomAttributeValues":{})" +
                     (more.empty() ? L"" : L"," + more) + L"}");
}

// Sets just the id; the tests later find that id as the key under "CustomAttributeValues", for
// example "floor".
CustomAttributeData Attribute(const QString& id)
{
    CustomAttributeData attribute;
    attribute.id = id;
    return attribute;
}

// Holds one editor, three devices with four abonents, the connections a test adds and the QML
// engine. Members are destroyed in reverse order of declaration, so the engine goes first, then
// the connections, then the devices whose abonents they were given, and the editor last. Keep that
// order when adding members.
class IcomConnectionObjectTest : public ::testing::Test
{
protected:
    IcomConnectionObjectTest()
    {
        // The body runs after the members declared below are initialised, so the devices can be
        // dereferenced here. A1 and A2 share the panel, S1 sits on the SIP proxy and M1 on the
        // service device; the derived flags depend on which device a member comes from.
        entrytest::AddAbonent(*panel, QStringLiteral("A1"));
        entrytest::AddAbonent(*panel, QStringLiteral("A2"));
        entrytest::AddAbonent(*sip, QStringLiteral("S1"));
        entrytest::AddAbonent(*service, QStringLiteral("M1"));
        // The editor holds pointers into the fixture's own array. The third attribute, "owner", is
        // left out on purpose so that a test can insert it later and shift the positions of the
        // other two.
        editor.groupAttributes = {&attributes[0], &attributes[1]};
    }

    // Returns a reference to the abonent inside its device, not a copy, so the connection member
    // made from it refers to the fixture's own entry.
    AbonentEntry& Abonent(const char* id)
    {
        for (DeviceEntry* device : {panel.get(), sip.get(), service.get()})
            for (AbonentEntry& abonent : device->abonents)
                if (abonent.data.abonentId == QLatin1String(id))
                    return abonent;
        // A mistyped id ends the test with an exception rather than building a connection with a
        // member missing.
        throw std::logic_error("no such abonent");
    }

    // A connection of `type` over the abonents named, in order.
    IcomConnectionEntry& Connection(IntercomConnectionType type, std::initializer_list<const char*> abonents,
                                    IcomConnectionData data = {})
    {
        // The id comes from the number of connections made so far: the first is "C1", the next
        // "C2". Tests that create one connection rely on this when they expect "C1" in a request.
        // Of `base` just the id is used; the id and type a caller put into `data` are overwritten.
        IcomConnectionData base = MakeConnection(QStringLiteral("C%1").arg(connections.size() + 1), type);
        data.connectionId = base.connectionId;
        data.connectionType = type;
        // Each entry is allocated on its own, so the returned reference stays valid when the
        // vector grows with a later connection.
        auto& entry = connections.emplace_back(std::make_unique<IcomConnectionEntry>(data));
        // Members are added in the order of the ids, so members[i] belongs to the i-th id given.
        // Tests index members and expect them in requests in this order.
        for (const char* id : abonents)
            AddMember(*entry, Abonent(id));
        return *entry;
    }
    IcomConnectionEntry& Group(std::initializer_list<const char*> abonents)
    {
        IcomConnectionEntry& entry = Connection(IntercomConnectionType::GroupConnection, abonents);
        // Values pair by position with the editor's group attributes: "red" belongs to "colour"
        // and the empty text to "floor".
        entry.customAttributeValues = {QStringLiteral("red"), QStringLiteral("")};
        return entry;
    }

    // The entry's object as QML gets it.
    IcomConnectionObject& Object(IcomConnectionEntry& entry)
    {
        return entryobjecttest::Own(*engine, GetIcomConnectionObject(editor, entry));
    }
    QVariant Run(QObject& object, const char* expression)
    {
        // The object is the scope of the expression, so bare names such as `blocked` mean its
        // properties and an assignment goes through the property's setter, as it would from a QML
        // file.
        return qttest::Evaluate(*engine, &object, QString::fromUtf8(expression));
    }

    TestEditor editor;
    CustomAttributeData attributes[3] = {Attribute(QStringLiteral("colour")), Attribute(QStringLiteral("floor")),
                                         Attribute(QStringLiteral("owner"))};
    std::unique_ptr<DeviceEntry> panel = std::make_unique<DeviceEntry>(
        entrytest::MakeDevice(QStringLiteral("D1"), UiEnums::DeviceType::VX612), DeviceStateData{}, 0);
    std::unique_ptr<DeviceEntry> sip = std::make_unique<DeviceEntry>(
        entrytest::MakeDevice(QStringLiteral("D2"), UiEnums::DeviceType::SipProxy), DeviceStateData{}, 1);
    std::unique_ptr<DeviceEntry> service = std::make_unique<DeviceEntry>(
        entrytest::MakeDevice(QStringLiteral("D3"), UiEnums::DeviceType::Merivo), DeviceStateData{}, 2);
    // Clearing this vector destroys the entries while their QML objects can still exist, which is
    // how the last test makes an entry go away.
    std::vector<std::unique_ptr<IcomConnectionEntry>> connections;
    // Declared last so that it is destroyed before the entries and the editor that the objects
    // handed to it work with.
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
};

TEST_F(IcomConnectionObjectTest, ReadsTheEntryAndItsMembers)
{
    IcomConnectionData data;
    data.name = QStringLiteral("Studio");
    data.userCreated = QStringLiteral("admin");
    data.dateCreated = QStringLiteral("2026-01-02");
    data.subtype = UiEnums::IntercomConnectionSubtype::Proxy;
    data.isDynamic = true;
    data.dynamicConnectionCreatorAbonentId = QStringLiteral("A1");
    data.commutationType = UiEnums::IntercomCommutationType::Admin;
    // A partner connection with one member on the SIP proxy: this makes containSipAbonent() true
    // while isServiceConnection stays false, and it has no custom attribute model.
    IcomConnectionEntry& entry = Connection(IntercomConnectionType::PartnerConnection, {"A1", "S1"}, data);
    IcomConnectionObject& object = Object(entry);

    // Each row is an expression evaluated in QML and the value it must give. Enum values are
    // listed as int. The model is tested with `=== null` inside the expression, which tells null
    // from undefined.
    const entryobjecttest::Read reads[] = {
        {"id", "C1"},
        {"getTitle()", "Studio"},
        {"type", static_cast<int>(EntryType::IcomConnection)},
        {"userCreated", "admin"},
        {"dateCreated", "2026-01-02"},
        {"connectionType", static_cast<int>(IntercomConnectionType::PartnerConnection)},
        {"commutationType", static_cast<int>(UiEnums::IntercomCommutationType::Admin)},
        {"subtype", static_cast<int>(UiEnums::IntercomConnectionSubtype::Proxy)},
        {"isDynamic", true},
        {"dynamicConnectionCreatorAbonentId", "A1"},
        {"isServiceConnection", false},
        {"customAttributesModel === null", true},
        {"sipNumbersObj.withDefault", true},
        {"abonentsCount()", 2},
        {"containSipAbonent()", true},
        {"modified", false},
    };
    entryobjecttest::ExpectReads(*engine, &object, reads);
    // Compared as a set, so this check says nothing about the order of the members.
    EXPECT_EQ(object.getAbonentIds(), (QSet<QString>{QStringLiteral("A1"), QStringLiteral("S1")}));
    // The same object for every caller of the entry.
    EXPECT_EQ(GetIcomConnectionObject(editor, entry), &object);
}

TEST_F(IcomConnectionObjectTest, DerivedFlagsFollowTheMembers)
{
    struct Case
    {
        const char* name;
        IntercomConnectionType type;
        std::initializer_list<const char*> abonents;
        // roles[i] is given to members[i], so this list must not be longer than the abonents; the
        // empty group has neither.
        std::vector<UiEnums::IntercomRole> roles;
        bool telHybridGroup;
        bool sipAbonent;
        bool serviceConnection;
    };
    using R = UiEnums::IntercomRole;
    const IntercomConnectionType partner = IntercomConnectionType::PartnerConnection;
    const IntercomConnectionType group = IntercomConnectionType::GroupConnection;
    // The hybrid flag needs a group that has both the TelephoneHybridAir and the Reporter role.
    // Rows two and three each lack one of them, and row four has both but is a partner connection,
    // so all three expect false. The service flag is the other way round: M1 sets it in a partner
    // connection and not in a group.
    const Case cases[] = {
        {"group with hybrid and reporter", group, {"A1", "A2", "S1"}, {R::TelephoneHybridAir, R::Default, R::Reporter},
         true, true, false},
        {"group with hybrid only", group, {"A1", "A2"}, {R::TelephoneHybridAir, R::Default}, false, false, false},
        {"group with reporter only", group, {"A1", "A2"}, {R::Reporter, R::Master}, false, false, false},
        {"partner with hybrid and reporter", partner, {"A1", "A2"}, {R::TelephoneHybridAir, R::Reporter}, false,
         false, false},
        {"partner to a service device", partner, {"A1", "M1"}, {R::Default, R::Default}, false, false, true},
        {"group with a service device", group, {"A1", "M1"}, {R::Default, R::Default}, false, false, false},
        {"empty group", group, {}, {}, false, false, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A new connection per case keeps the roles and the object of one case out of the next,
        // although the same abonents take part in several.
        IcomConnectionEntry& entry = Connection(test.type, test.abonents);
        // The roles are set before the object is requested, so it finds them in place and needs no
        // refresh.
        for (std::size_t i = 0; i < test.roles.size(); ++i)
            entry.members[i].data.role = test.roles[i];
        IcomConnectionObject& object = Object(entry);
        EXPECT_EQ(Run(object, "isTelHybridGroup()").toBool(), test.telHybridGroup);
        EXPECT_EQ(Run(object, "containSipAbonent()").toBool(), test.sipAbonent);
        EXPECT_EQ(Run(object, "isServiceConnection").toBool(), test.serviceConnection);
    }
}

// Each buffered property: an edit through QML signals once, makes the object
// modified and writes exactly its key; setting the entry's value back makes
// it clean again.
TEST_F(IcomConnectionObjectTest, EachBufferedEditWritesItsKeyAlone)
{
    struct Case
    {
        const char* property;
        const char* edit;    // QML assignment of a value other than the entry's
        const char* restore; // QML assignment of the entry's value
        const wchar_t* written;
    };
    // An edit has to differ from the default-constructed entry, or nothing would be signalled or
    // written. The mute values run from -6 to -13 without repeating, so a value written under
    // another role's key would not match. Modes are assigned as numbers and go out as names:
    // igsDefaultMode 9 is written as "OffSpeak".
    const Case cases[] = {
        {"name", "name = 'Foyer'", "name = ''", LR"("Name":"Foyer")"},
        {"description", "description = 'Night'", "description = ''", LR"("Description":"Night")"},
        {"blocked", "blocked = true", "blocked = false", LR"("Blocked":true)"},
        {"autoMuteEnabled", "autoMuteEnabled = true", "autoMuteEnabled = false", LR"("AutoMuteEnabled":true)"},
        {"automationId", "automationId = 'sm-1'", "automationId = ''", LR"("AutomationId":"sm-1")"},
        {"sourceTransmissionMode", "sourceTransmissionMode = 1", "sourceTransmissionMode = 0",
         LR"("SourceTransmissionMode":"ToAll")"},
        {"igsDefaultMode", "igsDefaultMode = 9", "igsDefaultMode = 0", LR"("IgsDefaultMode":"OffSpeak")"},
        {"telHybridConferenceMode", "telHybridConferenceMode = 1", "telHybridConferenceMode = 0",
         LR"("TelephoneHybridConferenceMode":"On")"},
        {"telHybridCallAutoHangup", "telHybridCallAutoHangup = 1", "telHybridCallAutoHangup = 0",
         LR"("TelephoneHybridCallAutoHangup":"On")"},
        {"telHybridAirSwitchMode", "telHybridAirSwitchMode = 1", "telHybridAirSwitchMode = 0",
         LR"("TelHybridAirSwitchMode":"Auto")"},
        {"enableMasterRoleMute", "enableMasterRoleMute = true", "enableMasterRoleMute = false",
         LR"("EnableMasterRoleMute":true)"},
        {"masterRoleMuteValueDb", "masterRoleMuteValueDb = -6", "masterRoleMuteValueDb = 0",
         LR"("MasterRoleMuteValueDb":-6)"},
        {"enableReplicationMasterRoleMute", "enableReplicationMasterRoleMute = true",
         "enableReplicationMasterRoleMute = false", LR"("EnableReplicationMasterRoleMute":true)"},
        {"replicationMasterRoleMuteValueDb", "replicationMasterRoleMuteValueDb = -7",
         "replicationMasterRoleMuteValueDb = 0", LR"("ReplicationMasterRoleMuteValueDb":-7)"},
        {"enableProgramRoleMute", "enableProgramRoleMute = true", "enableProgramRoleMute = false",
         LR"("EnableProgramRoleMute":true)"},
        {"programRoleMuteValueDb", "programRoleMuteValueDb = -8", "programRoleMuteValueDb = 0",
         LR"("ProgramRoleMuteValueDb":-8)"},
        {"enableIgsRoleMute", "enableIgsRoleMute = true", "enableIgsRoleMute = false", LR"("EnableIgsRoleMute":true)"},
        {"igsRoleMuteValueDb", "igsRoleMuteValueDb = -9", "igsRoleMuteValueDb = 0", LR"("IgsRoleMuteValueDb":-9)"},
        {"enableIgoRoleMute", "enableIgoRoleMute = true", "enableIgoRoleMute = false", LR"("EnableIgoRoleMute":true)"},
        {"igoRoleMuteValueDb", "igoRoleMuteValueDb = -10", "igoRoleMuteValueDb = 0", LR"("IgoRoleMuteValueDb":-10)"},
        {"enableIgeRoleMute", "enableIgeRoleMute = true", "enableIgeRoleMute = false", LR"("EnableIgeRoleMute":true)"},
        {"igeRoleMuteValueDb", "igeRoleMuteValueDb = -11", "igeRoleMuteValueDb = 0", LR"("IgeRoleMuteValueDb":-11)"},
        {"enableIgdRoleMute", "enableIgdRoleMute = true", "enableIgdRoleMute = false", LR"("EnableIgdRoleMute":true)"},
        {"igdRoleMuteValueDb", "igdRoleMuteValueDb = -12", "igdRoleMuteValueDb = 0", LR"("IgdRoleMuteValueDb":-12)"},
        {"enableThRoleMute", "enableThRoleMute = true", "enableThRoleMute = false", LR"("EnableThRoleMute":true)"},
        {"thRoleMuteValueDb", "thRoleMuteValueDb = -13", "thRoleMuteValueDb = 0", LR"("ThRoleMuteValueDb":-13)"},
        {"showLastActiveAbonentInGroup", "showLastActiveAbonentInGroup = true", "showLastActiveAbonentInGroup = false",
         LR"("DoShowLastActiveAbonentInGroup":true)"},
        {"ignoreIgsAsLastActiveEnabled", "ignoreIgsAsLastActiveEnabled = true", "ignoreIgsAsLastActiveEnabled = false",
         LR"("IgnoreIgsAsLastActiveEnabled":true)"},
    };
    IcomConnectionEntry& entry = Connection(IntercomConnectionType::PartnerConnection, {"A1", "A2"});
    IcomConnectionObject& object = Object(entry);
    // Starts as the opposite of the expected result, so the check fails if the fill leaves it
    // untouched.
    bool wrote = true;
    EXPECT_EQ(Filled(object, wrote), Record(L""));
    EXPECT_FALSE(wrote);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.property);
        // The string form of QSignalSpy takes what Qt's SIGNAL() macro produces, a "2" in front of
        // the signature. The name is put together at run time here, so the prefix is added by
        // hand. For "name" this gives "2nameChanged()".
        const QByteArray signal = QByteArray("2") + test.property + "Changed()";
        QSignalSpy changed(&object, signal.constData());
        Run(object, test.edit);
        // The second, identical assignment must not signal: the count below is still 1.
        Run(object, test.edit);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_TRUE(object.modified());
        // One key beyond the fixed ones shows that the edit does not drag other properties into
        // the request.
        EXPECT_EQ(Filled(object, wrote), Record(test.written));
        EXPECT_TRUE(wrote);
        // Besides being checked, this returns the shared object to a clean state. The next case
        // expects its own key alone and would fail if this edit were left behind.
        Run(object, test.restore);
        EXPECT_EQ(changed.count(), 2);
        EXPECT_FALSE(object.modified());
        EXPECT_EQ(Filled(object, wrote), Record(L""));
        EXPECT_FALSE(wrote);
    }
}

TEST_F(IcomConnectionObjectTest, TheIfbDestinationEditsTheIfbMatrixEntryOnly)
{
    // This entry has no "IFB" matrix to begin with, so false is already the current value.
    IcomConnectionEntry& plain = Connection(IntercomConnectionType::GroupConnection, {"A1"});
    IcomConnectionObject& object = Object(plain);
    QSignalSpy changed(&object, &IcomConnectionObject::isIfbDestinationChanged);
    // Nothing to remove: no signal, no edit.
    Run(object, "isIfbDestination = false");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(object.modified());

    Run(object, "isIfbDestination = true");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(Run(object, "isIfbDestination").toBool());
    EXPECT_TRUE(object.modified());
    bool wrote = false;
    // Both roles of the matrix are written although just the destination was edited; the source
    // role goes out as false.
    EXPECT_EQ(Filled(object, wrote),
              Record(LR"("Matrices":{"IFB":{"IsSource":false,"IsDestination":true}})"));
    // Back to neither role: the entry goes and the object is clean.
    Run(object, "isIfbDestination = false");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(object.modified());

    // A source role and the other matrices stay as the entry has them.
    IcomConnectionData data;
    // The pair is source first, destination second: {true, false} becomes IsSource true and
    // IsDestination true once the edit below is made.
    data.matrices[L"IFB"] = OrvanelCommon::MatrixRoles{true, false};
    data.matrices[L"M2"] = OrvanelCommon::MatrixRoles{false, true};
    IcomConnectionObject& source = Object(Connection(IntercomConnectionType::GroupConnection, {"A1"}, data));
    Run(source, "isIfbDestination = true");
    // The edit sends the whole matrix map, so the untouched "M2" has to be in it with its roles
    // unchanged.
    EXPECT_EQ(Filled(source, wrote),
              Record(LR"("Matrices":{"IFB":{"IsSource":true,"IsDestination":true},)"
                     LR"("M2":{"IsSource":false,"IsDestination":true}})"));
    // Here "IFB" still has its source role, so it must go back to {true, false} and not disappear
    // as in the first half. Dropping it would leave the object modified.
    Run(source, "isIfbDestination = false");
    EXPECT_FALSE(source.modified());
}

TEST_F(IcomConnectionObjectTest, SipNumbersMarkTheConnectionThroughTheirObject)
{
    IcomConnectionData data;
    // The second argument marks the number as the default one; it is written as "IsDefault".
    data.sipNumbers = {SipNumberData(QStringLiteral("100"), true)};
    IcomConnectionEntry& entry = Connection(IntercomConnectionType::PartnerConnection, {"A1", "A2"}, data);
    IcomConnectionObject& object = Object(entry);
    EXPECT_EQ(Run(object, "sipNumbersObj.sipValues.length").toInt(), 1);

    // The new row holds an empty number, yet it counts as an edit until a request is filled.
    Run(object, "sipNumbersObj.addSipValue()");
    EXPECT_TRUE(object.modified());
    // An empty number is dropped before the request: the list equals the
    // entry's again and nothing goes out.
    bool wrote = true;
    EXPECT_EQ(Filled(object, wrote), Record(L""));
    EXPECT_FALSE(wrote);

    Run(object, "sipNumbersObj.addSipValue()");
    // Index 1 is the added row behind "100" at index 0. An added number is not the default, so the
    // request holds "200" with IsDefault false, and "100" keeps its flag. The complete list goes
    // out, not just the addition.
    Run(object, "sipNumbersObj.setSipValue('200', 1)");
    EXPECT_EQ(Filled(object, wrote),
              Record(LR"("SipNumbers":[{"Number":"100","IsDefault":true},{"Number":"200","IsDefault":false}])"));
    EXPECT_TRUE(wrote);

    // Resetting the connection also resets the numbers held by the nested object: the added "200"
    // is gone and one number is left.
    object.resetChanges();
    EXPECT_FALSE(object.modified());
    EXPECT_EQ(Run(object, "sipNumbersObj.sipValues.length").toInt(), 1);
}

TEST_F(IcomConnectionObjectTest, AGroupsCustomAttributeRowsGoOutUnderTheKeysTheyWereFilledFor)
{
    IcomConnectionObject& partner = Object(Connection(IntercomConnectionType::PartnerConnection, {"A1", "A2"}));
    EXPECT_TRUE(Run(partner, "customAttributesModel === null").toBool());

    IcomConnectionEntry& entry = Group({"A1", "A2"});
    IcomConnectionObject& object = Object(entry);
    QStringListModel* model = object.customAttributesModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->stringList(), entry.customAttributeValues);

    // Row 1 belongs to "floor". The expected record therefore names that key alone; "colour" in
    // row 0 was not edited and is left out.
    ASSERT_TRUE(model->setData(model->index(1), QStringLiteral("3rd")));
    EXPECT_TRUE(object.modified());
    bool wrote = false;
    EXPECT_EQ(Filled(object, wrote), Canonical(LR"({"Id":"as-given","ConnectionType":"PartnerConnection",)"
                                               LR"("Abonents":[],"CustomAttributeValues":{"floor":"3rd"}})"));
    EXPECT_TRUE(wrote);
    // Restoring the text makes the group clean again.
    ASSERT_TRUE(model->setData(model->index(1), QString()));
    EXPECT_FALSE(object.modified());

    // A definition comes before the others while the panel is open: row 1
    // would now pair with "colour". Nothing of the rows goes out.
    ASSERT_TRUE(model->setData(model->index(1), QStringLiteral("4th")));
    // The attributes are now owner, colour, floor, while the model still has the two rows filled
    // for colour and floor. Paired by position, "4th" would be sent as the colour.
    editor.groupAttributes = {&attributes[2], &attributes[0], &attributes[1]};
    // The fill writes nothing although the edit is still held; it turns up again after the refresh
    // below.
    EXPECT_EQ(Filled(object, wrote), Record(L""));
    EXPECT_FALSE(wrote);

    // Once the entry's values are read again the rows follow the new keys,
    // the unapplied edit of "floor" with its attribute.
    entry.customAttributeValues = {QStringLiteral("me"), QStringLiteral("red"), QString()};
    // The refresh carries the edit over by key and not by row: "4th" moves from row 1 to row 2,
    // and the other rows take the entry's values.
    object.refreshCustomAttributes();
    EXPECT_EQ(model->stringList(), (QStringList{QStringLiteral("me"), QStringLiteral("red"), QStringLiteral("4th")}));
    EXPECT_TRUE(object.modified());
    ASSERT_TRUE(model->setData(model->index(0), QStringLiteral("you")));
    // Both edits go out under their current keys, and the unedited "colour" is left out again.
    EXPECT_EQ(Filled(object, wrote),
              Canonical(LR"({"Id":"as-given","ConnectionType":"PartnerConnection",)"
                        LR"("Abonents":[],"CustomAttributeValues":{"floor":"4th","owner":"you"}})"));
}

TEST_F(IcomConnectionObjectTest, ResetRestoresTheEditsAndSignalsThem)
{
    IcomConnectionEntry& entry = Group({"A1", "A2"});
    IcomConnectionObject& object = Object(entry);
    Run(object, "enableIgsRoleMute = true; autoMuteEnabled = true; name = 'X'");
    object.customAttributesModel()->setData(object.customAttributesModel()->index(0), QStringLiteral("blue"));
    ASSERT_TRUE(object.modified());
    // The spies are created after the edits, so they count just what the reset signals.
    QSignalSpy igs(&object, &IcomConnectionObject::enableIgsRoleMuteChanged);
    QSignalSpy autoMute(&object, &IcomConnectionObject::autoMuteEnabledChanged);
    QSignalSpy blocked(&object, &IcomConnectionObject::blockedChanged);
    QSignalSpy modified(&object, &IcomConnectionObject::modifiedChanged);

    Run(object, "resetChanges()");
    EXPECT_FALSE(object.modified());
    // Four edits are undone, three properties and one attribute row, but the modified state
    // changes once and is signalled once.
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(igs.count(), 1);
    EXPECT_EQ(autoMute.count(), 1);
    // `blocked` was not edited, so the reset must not signal it.
    EXPECT_EQ(blocked.count(), 0);
    EXPECT_FALSE(Run(object, "enableIgsRoleMute || autoMuteEnabled").toBool());
    EXPECT_EQ(Run(object, "name").toString(), QString());
    EXPECT_EQ(object.customAttributesModel()->stringList(), entry.customAttributeValues);
    // A clean object has nothing to reset.
    Run(object, "resetChanges()");
    EXPECT_EQ(modified.count(), 1);
}

TEST_F(IcomConnectionObjectTest, RefreshesTakeTheEntrysValues)
{
    IcomConnectionEntry& entry = Connection(IntercomConnectionType::GroupConnection, {"A1", "A2"});
    IcomConnectionObject& object = Object(entry);
    Run(object, "name = 'Mine'; thRoleMuteValueDb = -3");

    // The entry changes under two local edits. For the name it gets a value other than the
    // buffer's; for the mute value it gets the -3 that the buffer already has. The first refresh
    // must therefore signal and the second must not.
    entry.data.name = QStringLiteral("Theirs");
    entry.data.thRoleMuteValueDb = -3;
    entry.data.matrices[L"IFB"] = OrvanelCommon::MatrixRoles{false, true};
    QSignalSpy name(&object, &IcomConnectionObject::nameChanged);
    QSignalSpy th(&object, &IcomConnectionObject::thRoleMuteValueDbChanged);
    QSignalSpy ifb(&object, &IcomConnectionObject::isIfbDestinationChanged);
    object.refreshName();
    object.refreshThRoleMuteValueDb();
    object.refreshIsIfbDestination();
    // After the refreshes the buffers equal the entry, so the check finds the object clean. The
    // local "Mine" has been replaced by "Theirs", not kept as an edit.
    object.checkModified();
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(th.count(), 0);
    EXPECT_EQ(ifb.count(), 1);
    EXPECT_EQ(Run(object, "name + '|' + isIfbDestination").toString(), QStringLiteral("Theirs|true"));
    EXPECT_FALSE(object.modified());

    // What only the server decides follows the entry without making the
    // object modified.
    entry.data.referenceConnectionId = QStringLiteral("C9");
    object.checkModified();
    EXPECT_FALSE(object.modified());
}

TEST_F(IcomConnectionObjectTest, ApplySendsOneConnectionChangeWithEveryMember)
{
    IcomConnectionEntry& entry = Group({"A1", "A2", "S1"});
    IcomConnectionObject& object = Object(entry);
    // With nothing edited, the return value is -1 and no request is made.
    EXPECT_EQ(Run(object, "applyChanges(true)").toInt(), -1);
    EXPECT_TRUE(editor.client.Requests().empty());

    Run(object, "blocked = true; isIfbDestination = true");
    // A request that was sent returns its id, and this kind of apply keeps the same id as the
    // pending one.
    const int id = Run(object, "applyChanges(true)").toInt();
    EXPECT_NE(id, -1);
    EXPECT_EQ(object.pendingRequestId(), id);
    // Unedited members are still listed, each with just its id and type, in the order they have in
    // the entry.
    const std::wstring members =
        LR"([{"AbonentId":"A1","Type":"Abonent"},{"AbonentId":"A2","Type":"Abonent"},{"AbonentId":"S1","Type":"Abonent"}])";
    // The two edits share one request. The group's stored "red" is not repeated: the attribute
    // object is empty because no row was edited.
    const std::vector<std::wstring> expected = {
        Canonical(LR"([{"Id":"C1","ConnectionType":"GroupConnection","CustomAttributeValues":{},"Blocked":true,)"
                  LR"("Matrices":{"IFB":{"IsSource":false,"IsDestination":true}},"Abonents":)" +
                  members + L"}]")};
    EXPECT_EQ(editor.Sent(L"ChangeOrvIntercomConnections"), expected);
}

TEST_F(IcomConnectionObjectTest, ApplyWithMembersAddsEachModifiedMember)
{
    IcomConnectionEntry& entry = Group({"A1", "A2", "S1"});
    IcomConnectionObject& object = Object(entry);
    const QList<IcomAbonentObject*> members = object.getAllIcomAbonentObjects();
    // Stops the test here on a wrong size, since the lines below index into the list.
    ASSERT_EQ(members.size(), 3);
    for (IcomAbonentObject* member : members)
        entryobjecttest::Own(*engine, member);
    // The list holds the same objects that a lookup by entry returns, so edits made through either
    // are seen by both.
    EXPECT_EQ(members[1], GetIcomAbonentObject(editor, entry.members[1]));

    // Only a member edited: the connection's own record carries nothing.
    Run(*members[1], "inGain = 4");
    Run(*members[2], "tapMode = 1");
    Run(object, "applyConnectionAndAbonentsChanges()");
    const std::vector<std::wstring> sent = editor.Sent(L"ChangeOrvIntercomConnections");
    ASSERT_EQ(sent.size(), 1u);
    // A1 has no edits and goes out with its id and type; A2 and S1 each add the one edited key.
    // The gain set as 4 is written as 4.0 and tap mode 1 as "TapOut". The connection itself adds
    // nothing beyond its fixed keys.
    EXPECT_EQ(sent[0], Canonical(LR"([{"Id":"C1","ConnectionType":"GroupConnection","CustomAttributeValues":{},)"
                                 LR"("Abonents":[{"AbonentId":"A1","Type":"Abonent"},)"
                                 LR"({"AbonentId":"A2","Type":"Abonent","InGain":4.0},)"
                                 LR"({"AbonentId":"S1","Type":"Abonent","TapMode":"TapOut"}]}])"));
    // No roll-back is armed by this apply.
    EXPECT_EQ(object.pendingRequestId(), -1);
    // Without members the same edits send nothing.
    EXPECT_EQ(Run(object, "applyChanges(false)").toInt(), -1);

    // Resetting the connection and its members throws both edits away.
    Run(object, "resetConnectionAndAbonentsChanges()");
    EXPECT_FALSE(members[1]->modified());
    EXPECT_FALSE(members[2]->modified());
}

TEST_F(IcomConnectionObjectTest, OneValueAppliesCompareWithTheEntry)
{
    IcomConnectionEntry& entry = Connection(IntercomConnectionType::PartnerConnection, {"A1", "A2"});
    // Set before the object is requested, so its buffer starts out as true as well.
    entry.data.blocked = true;
    IcomConnectionObject& object = Object(entry);
    // The buffer holds another value; the entry's decides.
    Run(object, "blocked = false");
    // True differs from the buffer but equals the entry, so nothing is sent and -1 comes back.
    EXPECT_EQ(Run(object, "setApplyBlocked(true)").toInt(), -1);
    EXPECT_TRUE(editor.client.Requests().empty());

    // The reverse case: false equals the buffer but differs from the entry, so a request goes out.
    EXPECT_NE(Run(object, "setApplyBlocked(false)").toInt(), -1);
    EXPECT_NE(Run(object, "setApplyAutoMuteEnabled(true)").toInt(), -1);
    // Sending does not change the entry, whose value is still false. Asking for false is therefore
    // no change, even right after the request for true.
    EXPECT_EQ(Run(object, "setApplyAutoMuteEnabled(false)").toInt(), -1);
    const std::wstring head =
        LR"({"Id":"C1","ConnectionType":"PartnerConnection","CustomAttributeValues":{},)"
        LR"("Abonents":[{"AbonentId":"A1","Type":"Abonent"},{"AbonentId":"A2","Type":"Abonent"}],)";
    // Two applies make two requests with one value each. The second does not contain "Blocked",
    // although the buffer still holds that edit.
    const std::vector<std::wstring> expected = {Canonical(L"[" + head + LR"("Blocked":false}])"),
                                                Canonical(L"[" + head + LR"("AutoMuteEnabled":true}])")};
    EXPECT_EQ(editor.Sent(L"ChangeOrvIntercomConnections"), expected);
    // The buffer waits for the server's notification.
    EXPECT_FALSE(Run(object, "autoMuteEnabled").toBool());
}

TEST_F(IcomConnectionObjectTest, RemoveDeletesTheConnection)
{
    IcomConnectionObject& object = Object(Connection(IntercomConnectionType::PartnerConnection, {"A1", "A2"}));
    Run(object, "removeConnection()");
    // The request body is a plain array of connection ids, not of records.
    EXPECT_EQ(editor.Sent(L"DeleteOrvIntercomConnections"), std::vector<std::wstring>{LR"(["C1"])"});
}

TEST_F(IcomConnectionObjectTest, TelephoneHybridRefreshesRebuildTheMembersMenus)
{
    IcomConnectionEntry& entry = Group({"A1", "A2"});
    IcomConnectionObject& object = Object(entry);
    IcomAbonentObject& member = entryobjecttest::Own(*engine, GetIcomAbonentObject(editor, entry.members[0]));
    QSignalSpy left(&member, &IcomAbonentObject::leftMenuValuesChanged);
    QSignalSpy right(&member, &IcomAbonentObject::rightMenuValuesChanged);
    // Also without a change of value.
    object.refreshTelHybridAirSwitchMode();
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(right.count(), 1);
    // Changed in the entry without a refresh, so the object has an outdated conference mode until
    // the reset below takes the entry's value.
    entry.data.telHybridConferenceMode = UiEnums::TelHybridConferenceMode::On;
    Run(object, "telHybridAirSwitchMode = 1");
    Run(object, "resetChanges()");
    // One signal came from the refresh above; the assignment and the reset together account for
    // the other three. The count is read after both, so it does not show how they share them.
    EXPECT_EQ(left.count(), 4);
}

TEST_F(IcomConnectionObjectTest, AGoneEntryLeavesAnInvalidObject)
{
    IcomConnectionEntry& entry = Group({"A1", "A2"});
    IcomConnectionObject& object = Object(entry);
    Run(object, "name = 'Kept'; blocked = true");
    // Destroys the entry while its object lives on. The reference `entry` dangles from here and
    // must not be used below; `object` is still valid C++.
    connections.clear();

    // The buffered name survives as the title, yet the object is no longer modified despite its
    // two edits. What came from the entry falls back to fixed values: the group now reads as a
    // partner connection without members or an attribute model. Applying returns -1.
    const entryobjecttest::Read reads[] = {
        {"valid", false},
        {"id", ""},
        {"entryPtr", 0},
        {"modified", false},
        {"getTitle()", "Kept"},
        {"commutationType", static_cast<int>(UiEnums::IntercomCommutationType::Intercom)},
        {"connectionType", static_cast<int>(IntercomConnectionType::PartnerConnection)},
        {"customAttributesModel === null", true},
        {"abonentsCount()", 0},
        {"getAllIcomAbonentObjects().length", 0},
        {"isTelHybridGroup()", false},
        {"applyChanges(false)", -1},
        {"setApplyBlocked(false)", -1},
    };
    entryobjecttest::ExpectReads(*engine, &object, reads);
    // These calls must also do nothing without an entry; the empty request list covers them
    // together with the two applies in the table.
    Run(object, "removeConnection(); applyConnectionAndAbonentsChanges(); resetChanges()");
    EXPECT_TRUE(editor.client.Requests().empty());
    RestApi::OrvIntercomConnection record;
    // The fill reports that it wrote nothing, so the edits made before the entry went away cannot
    // reach a request this way either.
    EXPECT_FALSE(object.fillChangeRequest(record));
}
} // namespace
