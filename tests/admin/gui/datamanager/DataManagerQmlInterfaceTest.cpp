// The manager's whole interface as the views reach it through
// "_icom_data_manager", one table per kind of member in the order the
// manager declares them: each property read (and written where it may be)
// with its change signal seen by a QML handler, each signal received by a
// QML `Connections` with its arguments, and each invokable called from QML
// in its full and short forms, its answer compared with what the manager
// did (the requests the client took, or its state). Addresses of no live
// entry and empty lists answer null, false or 0. The identifier rule is
// checked as QML gets it and as the manager applies it to ids, on ids of
// two million characters too.

#include "DataManagerQmlFixture.h"

#include "entries/EntryCasts.h"
#include "intercom/NamePattern.h"
#include "objects/PflParams.h"
#include "qtsupport/NameRule.h"
#include "rest_api/Abonent.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/Layout.h"
#include "support/QmlViewHarness.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QPointer>
#include <QtQml/QJSValue>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace datamanagertest
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;

// The views' side: every change signal and every other signal of the
// manager recorded as JSON text ([name, arguments...]), lists turned into
// arrays.
QString InterfaceViewQml(const QStringList& handlers)
{
    // `%1` receives one generated handler per signal. `plain` and SpiedJson must agree on the
    // limit 2147483647, since both sides' texts are compared as strings: a number above it becomes
    // decimal text on both. `take` swaps in a new array, so each call returns what was noted since
    // the previous one. `read` sorts column lists because they come from a QSet, which has no
    // order of its own; SortedRoles does the same for the expected text.
    return QStringLiteral(R"(
import QtQuick
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: root
    property var seen: []
    // Lists as arrays; entry addresses (past 32 bits) as their decimal text.
    function plain(v) {
        if (typeof v === "number" && v > 2147483647)
            return String(v)
        return (v !== null && typeof v === "object" && v.length !== undefined) ? Array.from(v) : v
    }
    function note(name, args) { root.seen.push(JSON.stringify([name].concat(args.map(plain)))) }
    function take() { const s = root.seen; root.seen = []; return s }
    function read(name) {
        const v = _icom_data_manager[name]
        return JSON.stringify(name.endsWith("AvailableColumns") ? Array.from(v).sort((a, b) => a - b) : v)
    }
    Connections {
        target: _icom_data_manager
%1
    }
}
)")
        .arg(handlers.join(QLatin1Char('\n')));
}

// A handler of the view for a signal of the manager and its arguments.
QString Handler(const QMetaMethod& signal)
{
    // QML names a handler "on" plus the signal's name with its first letter raised.
    // connectionCreated with one argument gives `function onConnectionCreated(p0) {
    // root.note("connectionCreated", [p0]) }`.
    QString name = QString::fromLatin1(signal.name());
    const QString handler = QStringLiteral("on") + name.front().toUpper() + name.mid(1);
    QStringList params;
    for (int i = 0; i < signal.parameterCount(); ++i)
        params.append(QStringLiteral("p%1").arg(i));
    // The three-argument form of arg() substitutes in one pass and fills both places of `%2`, the
    // parameter list and the array handed to `note`. A signal without arguments leaves both empty,
    // so its text is just `["name"]`.
    return QStringLiteral("        function %1(%2) { root.note(\"%3\", [%2]) }").arg(handler, params.join(", "), name);
}

// A signal's arguments as the views' handler writes them.
QString SpiedJson(const char* name, const QList<QVariant>& arguments)
{
    // The name comes first, as in the view's `note`, so the two texts can be compared whole.
    QJsonArray array{QString::fromLatin1(name)};
    for (const QVariant& argument : arguments)
    {
        // A role list is spelled out element by element, to match the array the view gets from
        // Array.from.
        if (argument.metaType() == QMetaType::fromType<QList<int>>())
        {
            // The inner array keeps the order of emission; unlike the column sets, role lists are
            // not sorted on either side.
            QJsonArray roles;
            for (const int role : argument.value<QList<int>>())
                roles.append(role);
            // Appended as one nested element: controlModelDataChanged with "a2" and {1, 2} reads
            // `["controlModelDataChanged","a2",[1,2]]`.
            array.append(roles);
        }
        else if (argument.metaType() == QMetaType::fromType<qulonglong>() && argument.toULongLong() > 2147483647u)
            array.append(QString::number(argument.toULongLong()));
        else
            array.append(QJsonValue::fromVariant(argument));
    }
    // The compact form has no spaces or line breaks, which is how JSON.stringify writes by
    // default.
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Writes a single value the way JSON.stringify does, for comparison with what `read` returns in
// the view.
QString JsonText(const QJsonValue& value)
{
    // A QJsonDocument takes an array or an object at the top but no bare value, so the value is
    // wrapped in an array and the two brackets are cut off again: 5 becomes "[5]" and then "5".
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).chopped(1).mid(1);
}

// Gives a column set a fixed order. Iterating a QSet may yield the same members in a different
// order, and the tests compare texts.
QJsonValue SortedRoles(const QSet<int>& roles)
{
    // Copied into a list first, as a QSet cannot be sorted in place.
    QList<int> sorted(roles.begin(), roles.end());
    std::sort(sorted.begin(), sorted.end());
    QJsonArray array;
    for (const int role : sorted)
        array.append(role);
    return array;
}

// Joins the fixture's manager to a QML view that logs each signal the manager declares. The tests
// drain the log with Seen(), cause a change from C++ or through Eval(), then compare the log and
// the answers with what C++ reads from the manager. The `using` lines make protected members
// public because the tables' lambdas are no members of the class and reach it through a reference.
class QmlInterfaceTest : public QmlFixture
{
protected:
    // Builds the handlers from the meta-object instead of a written list, so a signal added to the
    // manager gets its handler without a change here.
    QmlInterfaceTest()
    {
        // Starting at methodOffset leaves out what QObject itself declares, such as `destroyed`.
        const QMetaObject& meta = *manager->metaObject();
        QStringList handlers;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            if (meta.method(i).methodType() == QMetaMethod::Signal)
                handlers.append(Handler(meta.method(i)));
        // Set before loading, because the view's Connections names `_icom_data_manager` as its
        // target while it is being created.
        harness.SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        // The result is not checked here, as a fatal googletest assertion cannot stand in a
        // constructor. Each test therefore begins by asserting that `root` is not null.
        root = harness.Load(InterfaceViewQml(handlers));
    }

    // The expression runs against the root item, which is why the tests can call its functions
    // `take` and `read` by their bare names.
    QVariant Eval(const QString& expression) { return harness.Eval(root, expression); }
    // Reading empties the log, so a second call in a row gives an empty list. The tests also call
    // it just to discard what earlier steps left behind.
    QStringList Seen() { return Eval(QStringLiteral("take()")).toStringList(); }

public:
    // What the tables' changes reach through the fixture.
    using QmlFixture::LoadDevices;
    using QmlFixture::manager;
    using QmlFixture::SetPfl;

    // One attribute for every kind of entry, offered as a filter.
    void LoadAttribute(const wchar_t* title)
    {
        // The id stays "colour" in each call and the title alone differs, so a call with a new
        // title changes the values built from titles.
        OrvanelCommon::CustomAttribute attribute;
        attribute.id = L"colour";
        // Device, abonent and group are all enabled, so one call can move all three title lists.
        attribute.enableForDevices = attribute.enableForAbonents = attribute.enableForGroups = true;
        // Without the filter flag the attribute would not count as offered for filtering, which
        // the two filter description rows rely on.
        attribute.enableFilter = true;
        attribute.titles[OrvanelCommon::UiLanguage::En] = title;
        // The list passed is the whole set of attributes, here a single one.
        manager->OnCustomAttributesChanged({attribute});
    }

protected:
    // As a member of the derived class this is destroyed before the members of the base classes,
    // `manager` among them, so the view goes before the object it is bound to.
    guitest::QmlViewHarness harness;
    // The item loaded in the constructor, and the scope for Eval().
    QQuickItem* root = nullptr;
};

// ---------------------------------------------------------------------------
// Properties

struct PropertyCase
{
    // Rows stand in the order of declaration: the test compares row i with the i-th property the
    // manager itself declares.
    const char* name;
    const char* notify; // null for a constant
    // Reads the property directly in C++. It is called before and after the change, so it has to
    // fetch the current value each time and not hold one from when the table was built.
    std::function<QJsonValue(IntercomDataManager&)> value;
    // What changes it: a value QML writes (a JavaScript text), or a change
    // of the manager's.
    const char* written;
    // A row sets either `written` or `change`. The constant filterRole sets neither, and the loop
    // leaves it before either would be used; an empty std::function throws when called.
    std::function<void(QmlInterfaceTest&)> change;
};

// For each row the value is read through QML and through C++, changed once, and read both ways
// again, with one change signal expected. The rows share one manager, so a row starts from the
// state its predecessors left.
TEST_F(QmlInterfaceTest, EveryPropertyReadsWritesAndSignalsAsDeclared)
{
    ASSERT_NE(root, nullptr);
    using M = IntercomDataManager;
    // Each attribute row renames the attribute.
    int renames = 0;
    // The counter is captured by reference, so the six rows using this lambda set "Colour 1" to
    // "Colour 6". A repeated title would leave the value as it was, and the check that it changed
    // would fail.
    const auto attribute = [&renames](QmlInterfaceTest& t) {
        t.LoadAttribute((L"Colour " + std::to_wstring(++renames)).c_str());
    };
    // Turns a pointer to a getter into the row's `value`, with the set sorted. Writing `[300, 257,
    // 260, 257]` thus reads back as [257,260,300]: the duplicate vanishes in the set.
    const auto columns = [](QSet<int> (M::*get)() const) {
        return [get](M& m) { return SortedRoles((m.*get)()); };
    };
    // The row that loads devices stands last, because LoadDevices replaces the whole session and
    // would take away a1, a2 and a3, which earlier rows use.
    const PropertyCase cases[] = {
        {"deviceCustomAttributesTitles", "deviceCustomAttributesTitlesChanged",
         [](M& m) { return QJsonValue(QJsonArray::fromStringList(m.deviceCustomAttributesTitles())); }, nullptr,
         attribute},
        {"abonentCustomAttributesTitles", "abonentCustomAttributesTitlesChanged",
         [](M& m) { return QJsonValue(QJsonArray::fromStringList(m.abonentCustomAttributesTitles())); }, nullptr,
         attribute},
        {"groupCustomAttributesTitles", "groupCustomAttributesTitlesChanged",
         [](M& m) { return QJsonValue(QJsonArray::fromStringList(m.groupCustomAttributesTitles())); }, nullptr,
         attribute},
        {"devAboFilterCustomAttributesDescriptions", "devAboFilterCustomAttributesDescriptionsChanged",
         [](M& m) { return QJsonValue(QJsonArray::fromVariantList(m.devAboFilterCustomAttributesDescriptions())); },
         nullptr, attribute},
        {"groupFilterCustomAttributesDescriptions", "groupFilterCustomAttributesDescriptionsChanged",
         [](M& m) { return QJsonValue(QJsonArray::fromVariantList(m.groupFilterCustomAttributesDescriptions())); },
         nullptr, attribute},
        {"customAttributesList", "customAttributesListChanged",
         [](M& m) { return QJsonValue(QJsonArray::fromVariantList(m.customAttributesList())); }, nullptr, attribute},
        {"enabledTestTones", "enabledTestTonesChanged", [](M& m) { return QJsonValue(m.enabledTestTones()); },
         nullptr,
         [](QmlInterfaceTest& t) {
             // The fixture loads a2 in "Tone" and a3 in "Loop". Both are set to mode 0, and still
             // a single change signal is expected for the pair.
             t.manager->SetAbonentTestMode("a2", 0);
             t.manager->SetAbonentTestMode("a3", 0);
         }},
        {"unansweredTestModeResets", "unansweredTestModeResetsChanged",
         [](M& m) { return QJsonValue(m.unansweredTestModeResets()); }, nullptr,
         [](QmlInterfaceTest& t) {
             // a1 gets a mode first so that there is something to reset. No changed abonent record
             // is delivered afterwards, so the reset stays unanswered and the value moves.
             t.manager->SetAbonentTestMode("a1", static_cast<int>(UiEnums::ETestMode::Tone));
             t.manager->resetAbonentTestModes();
         }},
        {"pflParams", "pflParamsChanged",
         [](M& m) {
             // QJsonObject writes its keys sorted, abonentId before pflType. The object literal
             // that `read` evaluates in QML lists them in the same order, otherwise equal values
             // would give different texts.
             return QJsonValue(QJsonObject{{"abonentId", m.pflParams()->abonentId()},
                                           {"pflType", static_cast<int>(m.pflParams()->pflType())}});
         },
         nullptr, [](QmlInterfaceTest& t) { t.SetPfl("a2", OrvanelCommon::PflType::Listen); }},
        {"abonentsAvailableColumns", "abonentsAvailableColumnsChanged", columns(&M::abonentsAvailableColumns),
         "[300, 257, 260, 257]", nullptr},
        {"devicesAvailableColumns", "devicesAvailableColumnsChanged", columns(&M::devicesAvailableColumns),
         "[261]", nullptr},
        {"selectorAvailableColumns", "selectorAvailableColumnsChanged", columns(&M::selectorAvailableColumns),
         "[262, 263]", nullptr},
        {"selectorDevicesAvailableColumns", "selectorDevicesAvailableColumnsChanged",
         columns(&M::selectorDevicesAvailableColumns), "[264]", nullptr},
        {"filterRole", nullptr, [](M& m) { return QJsonValue(m.filterRole()); }, nullptr, nullptr},
        {"availabilityServiceDevices", "availabilityServiceDevicesChanged",
         [](M& m) { return QJsonValue(m.availabilityServiceDevices()); }, nullptr,
         [](QmlInterfaceTest& t) {
             // The string holds the members of one device without the outer braces. After this
             // call it is the session's sole device.
             t.LoadDevices({R"("Id": "m1", "Type": "MERIVO", "Title": "Media", "Abonents": [])"});
             // A failed ASSERT here returns from the lambda alone; the test goes on, and its own
             // check that the value changed reports the row as well.
             ASSERT_NE(t.manager->FindDevice("m1"), nullptr);
         }},
    };
    // The offset leaves out the properties inherited from QObject.
    const QMetaObject& meta = *manager->metaObject();
    // A property added to the manager without a row fails here, before the loop indexes properties
    // by row.
    ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), static_cast<int>(std::size(cases)));
    // The PFL object reads as its members; QML gets the manager's own.
    const auto read = [this](const PropertyCase& c) {
        // The string_view makes this a comparison of text; two `const char*` would be compared by
        // address. The object is read member by member because the row compares its values, not
        // the QObject as a whole.
        if (std::string_view(c.name) == "pflParams")
            return Eval(QStringLiteral("JSON.stringify({abonentId: _icom_data_manager.pflParams.abonentId, "
                                       "pflType: _icom_data_manager.pflParams.pflType})"))
                .toString();
        return Eval(QStringLiteral("read(\"%1\")").arg(QString::fromLatin1(c.name))).toString();
    };
    // Compares identity: the views must get the very object the manager holds, not a copy with
    // equal members.
    EXPECT_EQ(Eval(QStringLiteral("_icom_data_manager.pflParams")).value<QObject*>(), manager->pflParams());

    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const PropertyCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // Row i maps to the property at offset + i, so moving a declaration in the manager means
        // moving its row.
        const QMetaProperty property = meta.property(meta.propertyOffset() + static_cast<int>(i));
        EXPECT_STREQ(property.name(), c.name) << "declared in this place";
        // Whether a property is writable follows from the row: it has a text to write exactly when
        // QML may assign it.
        EXPECT_EQ(property.isWritable(), c.written != nullptr);
        // A property without a notify signal has to be declared constant.
        EXPECT_EQ(property.isConstant(), c.notify == nullptr);
        if (c.notify != nullptr)
        {
            EXPECT_EQ(property.notifySignal().name(), QByteArray(c.notify));
        }
        // Discards signals from earlier rows. Loading an attribute, for one, can announce several
        // of the attribute properties at once, and those would be counted again here.
        Seen();
        // Taken as text before the change, since the same getter will answer with the new state
        // afterwards.
        const QString before = JsonText(c.value(*manager));
        EXPECT_EQ(read(c), before);
        // A constant has nothing to change or signal, so its row ends with the read.
        if (c.notify == nullptr)
            continue;

        if (c.written != nullptr)
        {
            // For devicesAvailableColumns this gives `_icom_data_manager.devicesAvailableColumns =
            // [261]`.
            const QString write = QStringLiteral("_icom_data_manager.%1 = %2").arg(QString::fromLatin1(c.name),
                                                                                   QString::fromLatin1(c.written));
            // The assignment runs twice. The count of exactly one signal below is what shows that
            // the setter ignores a value equal to the current one.
            Eval(write);
            // The same set again changes nothing.
            Eval(write);
        }
        else
            c.change(*this);
        const QString after = JsonText(c.value(*manager));
        // Guards the row itself: if the change had no effect, the reads after it would match
        // without proving anything.
        EXPECT_NE(after, before) << "the case changes the value";
        EXPECT_EQ(read(c), after);
        // Compares whole entries such as `["pflParamsChanged"]`, so a change signal must carry no
        // arguments. Other signals sent by the same change are not counted and do not matter here.
        EXPECT_EQ(Seen().count(QStringLiteral("[\"%1\"]").arg(QString::fromLatin1(c.notify))), 1);
    }
}

// ---------------------------------------------------------------------------
// Signals and the slot

struct SignalCase
{
    // As in the property table, the rows follow the order of declaration.
    const char* name;
    // The number of parameters the signal declares, which is also the number the generated handler
    // takes.
    int arguments;
    // Makes the signal go out, either through the manager's own calls or, for a few rows, by
    // emitting it directly.
    std::function<void(QmlInterfaceTest&)> cause;
    // The first emission's first argument, when it has one.
    QJsonValue first;
};

// Each row is heard twice, by a QSignalSpy in C++ and by the handler in QML, and both records must
// be equal in number, order and arguments. Rows build on each other: L9 is created in one row and
// changed and looked up in later ones, and pc2 is created in one row and deleted in the next.
TEST_F(QmlInterfaceTest, EverySignalReachesTheViewsWithItsArguments)
{
    ASSERT_NE(root, nullptr);
    // A layout with a key of the partner connection's abonent: its button
    // follows the abonent and the connection.
    RestApi::Layout layout;
    // Not announced yet; the matrixLayoutCreated row does that. The rows capture copies of this
    // object.
    layout.Info.Id = L"L9";
    layout.Info.Title = L"Keys";
    layout.BtnFieldColumns = 1;
    layout.BtnFieldRows = 1;
    // A one-by-one field with one button, bound to a1 at slot 1.
    RestApi::LayoutButton& key = layout.Buttons.emplace_back();
    key.abonentId = L"a1";
    key.slot = OrvanelCommon::SlotAssignment::FromSlotNumber(1);
    // Copied once the button is filled in, so both layouts have the same content and differ in id.
    RestApi::Layout older = layout;
    older.Info.Id = L"L8";
    // Announced up front because matrixLayoutDeleted is declared before matrixLayoutCreated: the
    // row that deletes L8 runs before any row has created a layout.
    manager->OnLayoutCreated(older, true);
    // Plays a server record for a1 with a new title and no more than the ids needed to find it.
    const auto renamed = [](QmlInterfaceTest& t) {
        RestApi::Abonent record;
        record.id = L"a1";
        record.deviceId = L"p1";
        record.title = L"Renamed";
        t.manager->OnAbonentChanged(record);
    };
    // Returns a change to run later. The ids are captured as pointers, which holds because the
    // callers pass string literals.
    const auto testMode = [](const char* id, const char* device, OrvanelCommon::ETestMode mode) {
        return [=](QmlInterfaceTest& t) {
            RestApi::Abonent record;
            record.id = Utf8ToWide(id);
            record.deviceId = Utf8ToWide(device);
            record.testMode = mode;
            t.manager->OnAbonentChanged(record);
        };
    };
    // The other attribute rows use titles of their own, so each row brings a title that differs
    // from the last one set.
    const auto attribute = [](QmlInterfaceTest& t) { t.LoadAttribute(L"Colour"); };
    using ETestMode = OrvanelCommon::ETestMode;
    // The row that loads devices comes last for the same reason as in the property table: it drops
    // p1, p2 and d1, which earlier rows need.
    const SignalCase cases[] = {
        {"deviceCustomAttributesTitlesChanged", 0, attribute, {}},
        {"abonentCustomAttributesTitlesChanged", 0, [](QmlInterfaceTest& t) { t.LoadAttribute(L"Hue"); }, {}},
        {"groupCustomAttributesTitlesChanged", 0, [](QmlInterfaceTest& t) { t.LoadAttribute(L"Tint"); }, {}},
        {"devAboFilterCustomAttributesDescriptionsChanged", 0, [](QmlInterfaceTest& t) { t.LoadAttribute(L"Tone"); },
         {}},
        {"groupFilterCustomAttributesDescriptionsChanged", 0, [](QmlInterfaceTest& t) { t.LoadAttribute(L"Shade"); },
         {}},
        {"customAttributesListChanged", 0, [](QmlInterfaceTest& t) { t.LoadAttribute(L"Dye"); }, {}},
        {"enabledTestTonesChanged", 0,
         [](QmlInterfaceTest& t) {
             // Both abonents start in a test mode from the fixture, as this is the first row that
             // touches them.
             t.manager->SetAbonentTestMode("a2", 0);
             t.manager->SetAbonentTestMode("a3", 0);
         },
         {}},
        {"testModesReseted", 0,
         [=](QmlInterfaceTest& t) {
             // Three steps are needed: a1 enters a mode, the reset is requested, and then a record
             // with the mode Off plays the server's answer. The trailing `(t)` runs at once the
             // change that testMode returns.
             t.manager->SetAbonentTestMode("a1", static_cast<int>(UiEnums::ETestMode::Tone));
             t.manager->resetAbonentTestModes();
             testMode("a1", "p1", ETestMode::Off)(t);
         },
         {}},
        {"unansweredTestModeResetsChanged", 0,
         [](QmlInterfaceTest& t) {
             // The same steps without the answer, so the reset remains pending. The previous row
             // answered its own reset, which leaves this one to move the value again.
             t.manager->SetAbonentTestMode("a1", static_cast<int>(UiEnums::ETestMode::Tone));
             t.manager->resetAbonentTestModes();
         },
         {}},
        {"showStatusColumn", 0, testMode("a1", "p1", ETestMode::Tone), {}},
        {"pflParamsChanged", 0, [](QmlInterfaceTest& t) { t.SetPfl("a1", OrvanelCommon::PflType::Dialog); }, {}},
        {"abonentsAvailableColumnsChanged", 0, [](QmlInterfaceTest& t) { t.manager->setAbonentsAvailableColumns({270}); },
         {}},
        {"devicesAvailableColumnsChanged", 0, [](QmlInterfaceTest& t) { t.manager->setDevicesAvailableColumns({270}); },
         {}},
        {"selectorAvailableColumnsChanged", 0,
         [](QmlInterfaceTest& t) { t.manager->setSelectorAvailableColumns({270}); }, {}},
        {"selectorDevicesAvailableColumnsChanged", 0,
         [](QmlInterfaceTest& t) { t.manager->setSelectorDevicesAvailableColumns({270}); }, {}},
        {"matrixLayoutDeleted", 1, [](QmlInterfaceTest& t) { t.manager->OnLayoutDeleted(L"L8"); }, "L8"},
        {"matrixLayoutCreated", 1, [layout](QmlInterfaceTest& t) { t.manager->OnLayoutCreated(layout, true); }, "L9"},
        {"matrixLayoutChanged", 1, [layout](QmlInterfaceTest& t) { t.manager->OnLayoutChanged(layout); }, "L9"},
        {"matrixAbonentDataChanged", 2, renamed, "a1"},
        // Sent for the buttons a connection change reaches: here as the
        // buttons table gets it, with a button's 64-bit address.
        {"matrixButtonDataChanged", 2,
         [](QmlInterfaceTest& t) {
             // L9 exists because the matrixLayoutCreated row ran before. The button is looked up
             // again here, as its address is known only while the test runs.
             const MatrixLayoutEntry* keys = t.manager->FindMatrixLayout(QStringLiteral("L9"));
             ASSERT_NE(keys, nullptr);
             // The address is the argument that goes past 32 bits, so it reaches the comparison as
             // decimal text on both sides.
             Q_EMIT t.manager->matrixButtonDataChanged(EntryAddress(&keys->buttons.front()), {3, 4});
         },
         {}},
        {"connectionCreated", 1,
         [](QmlInterfaceTest& t) {
             // Joins the same two abonents as "pc" under a new id. The connectionRemoved row after
             // it deletes pc2, so these two rows have to stay together.
             t.manager->OnConnectionCreated(ConnectionOf(L"pc2", {ConnectionMember(QStringLiteral("a1"), {1}),
                                                                  ConnectionMember(QStringLiteral("a2"), {1})}),
                                            true);
         },
         "pc2"},
        {"connectionRemoved", 1, [](QmlInterfaceTest& t) { t.manager->OnConnectionDeleted(L"pc2"); }, "pc2"},
        {"vx6xxRemoteControlledChanged", 2,
         [](QmlInterfaceTest& t) { t.manager->OnRemoteControlledDevicesReset({L"p2"}); }, "p2"},
        // Declared for the remote panels; the manager itself never sends it.
        {"resetVx6xxRemoteControlled", 1,
         [](QmlInterfaceTest& t) { Q_EMIT t.manager->resetVx6xxRemoteControlled({"p1", "p2"}); },
         QJsonArray{"p1", "p2"}},
        // Sent for abonents a control cell shows, when their group changes:
        // here as the control list gets it.
        {"controlModelDataChanged", 2,
         [](QmlInterfaceTest& t) { Q_EMIT t.manager->controlModelDataChanged("a2", {1, 2}); }, "a2"},
        {"deviceRemoved", 1, [](QmlInterfaceTest& t) { t.manager->OnDeviceDeleted(L"d1"); }, "d1"},
        {"availabilityServiceDevicesChanged", 0,
         [](QmlInterfaceTest& t) {
             // The same device as in the property test, and again in place of the devices loaded
             // before.
             t.LoadDevices({R"("Id": "m1", "Type": "MERIVO", "Title": "Media", "Abonents": [])"});
         },
         {}},
    };
    const QMetaObject& meta = *manager->metaObject();
    // moc numbers a class's signals first, then its slots, then its invokable methods. The walk
    // below relies on that order and, after the last row, leaves `index` on the slot.
    int index = meta.methodOffset();
    for (const SignalCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QMetaMethod signal = meta.method(index++);
        // Fatal, so a surplus row that has run past the last signal stops here instead of spying
        // on something that is no signal.
        ASSERT_EQ(signal.methodType(), QMetaMethod::Signal);
        EXPECT_EQ(signal.name(), QByteArray(c.name)) << "declared in this place";
        EXPECT_EQ(signal.parameterCount(), c.arguments);

        // Clears the view's log right before the spy is made, so both records begin at the same
        // point.
        Seen();
        QSignalSpy spy(manager.get(), signal);
        // May send other signals too. The spy hears just its own, and the view's log is filtered
        // below.
        c.cause(*this);
        // At least one and not exactly one: a cause may send its signal several times, and then
        // all emissions are compared.
        ASSERT_GE(spy.count(), 1) << "the case makes the manager send it";
        QStringList expected;
        // Each emission is written as the view's handler would write it.
        for (const QList<QVariant>& arguments : spy)
            expected.append(SpiedJson(c.name, arguments));
        QStringList received;
        // The prefix includes the closing quote, so a signal whose name merely begins with this
        // one is not taken.
        for (const QString& text : Seen())
            if (text.startsWith(QStringLiteral("[\"%1\"").arg(QString::fromLatin1(c.name))))
                received.append(text);
        // Compares all emissions in order, which would show a signal that is lost, doubled or
        // altered on its way to QML.
        EXPECT_EQ(received, expected);
        // Rows with `{}` hold a null value, which means that nothing is said about the first
        // argument.
        if (!c.first.isNull())
        {
            // Checks against a fixed value as well, since the comparison above would also hold if
            // both sides received the same wrong argument.
            EXPECT_EQ(QJsonValue::fromVariant(spy.front().front()), c.first);
        }
        // This address is not known when the table is written, so its row leaves `first` empty and
        // the check is made here.
        if (signal.name() == "matrixButtonDataChanged")
        {
            const MatrixLayoutEntry* keys = manager->FindMatrixLayout(QStringLiteral("L9"));
            ASSERT_NE(keys, nullptr);
            // Compared as a full 64-bit number; a value cut to 32 bits would differ.
            EXPECT_EQ(spy.front().front().toULongLong(), EntryAddress(&keys->buttons.front()));
        }
    }

    // The one slot, callable from QML: with the bridge's diagnostic mode
    // as the manager holds it, the tree stays as it is.
    const QMetaMethod slot = meta.method(index);
    // Doubles as the check that no signal lacks a row: with one missing, the method at this index
    // would still be a signal.
    EXPECT_EQ(slot.methodType(), QMetaMethod::Slot);
    EXPECT_EQ(slot.name(), QByteArray("OnDevicesDiagnosticModeChanged"));
    // Watches the tree for a full reset, which is how a rebuild would show.
    QSignalSpy reset(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset);
    Eval(QStringLiteral("_icom_data_manager.OnDevicesDiagnosticModeChanged()"));
    EXPECT_EQ(reset.count(), 0);
}

// ---------------------------------------------------------------------------
// Invokables

// A request the call must send: its operation, and the members its first
// argument must hold (null: any).
struct SentCase
{
    // The operation's name as the client recorded it.
    std::wstring name;
    // Matched with QmlJsonMatches, so an object here names just the members the row is about and
    // the request may hold more.
    json first;
};

struct InvokableCase
{
    // Consecutive rows with the same method and argument count exercise the same form with
    // different input.
    const char* method;
    // moc lists a method with default arguments once per shorter form, each with fewer parameters,
    // so the count tells the forms apart.
    int arguments;
    // Text evaluated in QML as it stands, with entry addresses already filled in.
    QString call;
    // The answer: a value, an object, or the id of the last request sent.
    std::function<QVariant()> expected;
    // An empty list demands that the call sends nothing at all, since the number of requests is
    // compared too.
    std::vector<SentCase> sent;
};

// A marker compared by value and replaced by the real request id once the call has been made,
// because ids are not known when the table is built. No row has this text as a real answer.
const QVariant kLastId = QStringLiteral("$last request id");

// First the table is held against the meta-object, then each row is called from QML and its
// requests and answer are checked. Calls such as removeDevice("p1") send a request and leave the
// entries in place, so later rows can still use p1 and the addresses collected at the start.
TEST_F(QmlInterfaceTest, EveryInvokableAnswersFromQmlAsTheManagerActs)
{
    ASSERT_NE(root, nullptr);
    // The address enters the expression as a decimal literal, which JavaScript reads as a double;
    // whole numbers are exact in it up to 2^53.
    const auto n = [](quint64 address) { return QString::number(address); };
    const QString pc = n(ConnectionAddress("pc"));
    const QString grp = n(ConnectionAddress("grp"));
    const QString ref = n(ConnectionAddress("ref"));
    const QString a1 = n(Address(Abonent("a1")));
    const QString a2 = n(Address(Abonent("a2")));
    const QString a3 = n(Address(Abonent("a3")));
    const QString p2 = n(Address(*manager->FindDevice("p2")));
    // The fixture's layout names keys 0, 2 and 3. Key 0 holds a1, a member of the group, key 2
    // holds the leftover a2, and key 4 is free.
    const QString key0 = n(ChannelSlot("s1a", 0));
    const QString key2 = n(ChannelSlot("s1a", 2));
    const QString key4 = n(ChannelSlot("s1a", 4));
    // The entry of a2 as a member of "pc", which is a different entry, with a different address,
    // from the abonent a2 itself.
    const QString memberA2 = n(Address(Member("pc", "a2")));
    // An address once live: a connection announced and deleted again.
    manager->OnConnectionCreated(ConnectionOf(L"gone", {ConnectionMember(QStringLiteral("a1"), {4}),
                                                        ConnectionMember(QStringLiteral("a3"), {4})}),
                                 true);
    // Has to be read before the deletion, since afterwards there is no entry left to ask.
    const QString dead = n(ConnectionAddress("gone"));
    manager->OnConnectionDeleted(L"gone");
    // Establishes what the rows with `dead` need: the address no longer leads to an entry.
    ASSERT_EQ(EntryFromAddress(dead.toULongLong()), nullptr);
    // Creating and deleting the extra connection is preparation, so whatever it sent is dropped.
    client.Clear();

    IntercomDataManager& m = *manager;
    // The argument is evaluated while the table is being built, before any row runs. It suits
    // answers that the rows in between do not change.
    const auto value = [](QVariant v) { return [v] { return v; }; };
    // Unlike `value`, this asks for the object when the row is checked. The engine may collect an
    // object QML merely read, so a pointer taken while building the table might be gone by then.
    const auto object = [](std::function<QObject*()> get) { return [get] { return QVariant::fromValue(get()); }; };
    // An invalid QVariant stands for a call that returns nothing; it and the answer are both
    // written as null when compared.
    const auto none = [] { return QVariant(); };
    const auto lastId = [] { return kLastId; };
    // Chained arg() calls fill the lowest remaining marker, so the first argument goes to `%1` and
    // the next to `%2`. That works as the arguments are plain decimal addresses without a percent
    // sign of their own.
    const auto call = [](const char* text, const QStringList& args = {}) {
        QString c = QStringLiteral("_icom_data_manager.") + QString::fromUtf8(text);
        for (const QString& a : args)
            c = c.arg(a);
        return c;
    };
    // Matches the abonent and the type by its text name, for instance "Listen".
    const auto pfl = [](const char* type) { return SentCase{L"SetPflParams", {{"AbonentId", "a1"}, {"PflType", type}}}; };
    // With null as the first argument, these three check the operation's name and not its content.
    const SentCase changeConnections{L"ChangeOrvIntercomConnections", nullptr};
    const SentCase createConnections{L"CreateOrvIntercomConnections", nullptr};
    const SentCase deleteConnections{L"DeleteOrvIntercomConnections", nullptr};
    // Turns an address kept as text back into the one-element list the C++ method takes.
    const auto sources = [&](const QString& source) { return QList<quint64>{source.toULongLong()}; };
    // Asks the manager the same question in C++. The final true makes it a mere check, as in the
    // short QML forms, whereas the rows that pass false there expect a request to be sent.
    const auto checked = [&](const QString& source, const QString& dest, bool rearrange) {
        return value(m.checkConnect(sources(source), dest.toULongLong(), rearrange, true));
    };
    // Most methods have a row that acts and one with an empty list, a 0, an unknown id or `dead`,
    // which must answer without sending. clearAllData has to stay last, as it destroys the entries
    // whose addresses the other rows carry.
    const InvokableCase cases[] = {
        {"getObject", 1, call("getObject(%1)", {grp}), object([&] { return m.getObject(grp.toULongLong()); }), {}},
        {"getObject", 1, call("getObject(0)"), object([] { return nullptr; }), {}},
        {"getObject", 1, call("getObject(%1)", {dead}), object([] { return nullptr; }), {}},
        {"getIcomConnectionObjectById", 1, call("getIcomConnectionObjectById(\"grp\")"),
         object([&] { return m.getObject(grp.toULongLong()); }), {}},
        {"getIcomConnectionObjectById", 1, call("getIcomConnectionObjectById(\"\")"), object([] { return nullptr; }),
         {}},
        {"getAbonentObjectFromEntryPtr", 1, call("getAbonentObjectFromEntryPtr(%1)", {p2}),
         object([&] { return m.getObject(Address(Abonent("a2"))); }), {}},
        {"getAbonentObjectFromEntryPtr", 1, call("getAbonentObjectFromEntryPtr(%1)", {dead}),
         object([] { return nullptr; }), {}},
        {"isMasterProxyTrunkAbonent", 1, call("isMasterProxyTrunkAbonent(%1)", {a1}),
         value(m.isMasterProxyTrunkAbonent(a1.toULongLong())), {}},
        {"isMasterProxyTrunkAbonent", 1, call("isMasterProxyTrunkAbonent(0)"), value(false), {}},
        {"isSelectorLayoutSlot", 1, call("isSelectorLayoutSlot(%1)", {key0}), value(true), {}},
        {"isSelectorLayoutSlot", 1, call("isSelectorLayoutSlot(%1)", {dead}), value(false), {}},
        {"checkCanSelectorLayoutManage", 2, call("checkCanSelectorLayoutManage(%1, %2)", {key0, key4}), value(true),
         {}},
        {"checkCanSelectorLayoutManage", 2, call("checkCanSelectorLayoutManage(0, %1)", {dead}), value(false), {}},
        {"deviceIdExists", 1, call("deviceIdExists(\"p1\")"), value(true), {}},
        {"abonentIdExists", 1, call("abonentIdExists(\"p1\")"), value(false), {}},
        {"createDevice", 4, call("createDevice(\"n1\", OrvCommonUi.Enums.DeviceType.VX612, \"New\", 3)"), lastId,
         {{L"CreateDevice", {{"Id", "n1"}, {"Type", "VX612"}, {"AudioIoCount", 3}}}}},
        {"createDevice", 3, call("createDevice(\"n1\", OrvCommonUi.Enums.DeviceType.VX612, \"New\")"), lastId,
         {{L"CreateDevice", {{"Id", "n1"}, {"AudioIoCount", 0}}}}},
        {"removeDevice", 1, call("removeDevice(\"p1\")"), lastId, {{L"DeleteDevice", "p1"}}},
        {"removeDevices", 1, call("removeDevices([\"p1\", \"p2\"])"), lastId,
         {{L"DeleteDevice", "p1"}, {L"DeleteDevice", "p2"}}},
        {"removeDevices", 1, call("removeDevices([])"), value(0), {}},
        {"replaceDevice", 2, call("replaceDevice(\"p1\", \"p2\")"), lastId, {{L"ReplaceDevice", "p1"}}},
        {"createAbonent", 4,
         call("createAbonent(\"d1\", \"h2\", \"Second\", OrvCommonUi.Enums.DectCtrlType.DECT_606M2)"), lastId,
         {{L"CreateAbonent", {{"Id", "h2"}, {"DectSpecific", {{"DectUnitType", "VX606M2"}}}}}}},
        {"createAbonent", 3, call("createAbonent(\"d1\", \"h2\", \"Second\")"), lastId,
         {{L"CreateAbonent", {{"Id", "h2"}, {"DectSpecific", {{"DectUnitType", "VX606"}}}}}}},
        {"removeAbonent", 2, call("removeAbonent(\"p1\", \"a1\")"), lastId, {{L"DeleteAbonent", {{"Id", "a1"}}}}},
        {"applyAudioIoLayout", 2, call("applyAudioIoLayout(\"v1\", [{ioNum: 0, ioMode: 4}, {ioNum: 1, ioMode: 4}])"),
         lastId, {{L"ChangeDeviceAudioIoLayout", "v1"}}},
        {"applyAudioIoLayout", 2, call("applyAudioIoLayout(\"zz\", [{ioNum: 0, ioMode: 4}])"), value(-1), {}},
        {"createCustomAttribute", 1, call("createCustomAttribute({id: \"colour\", titleEn: \"Colour\"})"), lastId,
         {{L"CreateCustomAttribute", {{"Id", "colour"}}}}},
        {"createCustomAttribute", 1, call("createCustomAttribute({})"), value(-1), {}},
        {"changeCustomAttribute", 1, call("changeCustomAttribute({id: \"colour\", titleRu: \"Цвет\"})"), lastId,
         {{L"ChangeCustomAttribute", {{"Id", "colour"}}}}},
        {"removeCustomAttribute", 1, call("removeCustomAttribute(\"\")"), value(-1), {}},
        // The short forms only check, and rearrange nothing.
        {"checkConnect", 5, call("checkConnect([%1], %2, false, false, false)", {a2, grp}), value(true),
         {changeConnections}},
        {"checkConnect", 4, call("checkConnect([%1], %2, false, false)", {a2, grp}), value(true), {changeConnections}},
        {"checkConnect", 3, call("checkConnect([%1], %2, false)", {a2, grp}), checked(a2, grp, false), {}},
        {"checkConnect", 2, call("checkConnect([%1], %2)", {a2, grp}), checked(a2, grp, false), {}},
        {"checkConnect", 2, call("checkConnect([%1], %2)", {key4, key0}), checked(key4, key0, false), {}},
        {"checkConnect", 2, call("checkConnect([], %1)", {pc}), value(false), {}},
        {"checkConnect", 2, call("checkConnect([%1], 0)", {a3}), value(false), {}},
        {"checkConnect", 2, call("checkConnect([%1], %2)", {dead, pc}), value(false), {}},
        {"connectRefusal", 4, call("connectRefusal([%1], %2, false, false)", {a2, grp}), value(QString()), {}},
        {"connectRefusal", 3, call("connectRefusal([%1], %2, false)", {a2, grp}), value(QString()), {}},
        {"connectRefusal", 2, call("connectRefusal([%1], %2)", {a2, grp}), value(QString()), {}},
        {"connectRefusal", 2, call("connectRefusal([%1], 0)", {a3}),
         value(QStringLiteral("These objects cannot be connected")), {}},
        {"canConnect", 2, call("canConnect([%1], %2)", {a2, grp}), checked(a2, grp, false), {}},
        {"connect", 2, call("connect([%1], %2)", {a2, grp}), value(true), {changeConnections}},
        {"canConnectOrRearrange", 2, call("canConnectOrRearrange([%1], %2)", {a2, grp}), checked(a2, grp, true), {}},
        {"connectOrRearrange", 3, call("connectOrRearrange([%1], %2, true)", {a2, grp}), value(true),
         {changeConnections}},
        {"connectOrRearrange", 2, call("connectOrRearrange([%1], %2)", {a2, grp}), value(true), {changeConnections}},
        {"createGroup", 3, call("createGroup(\"G\", false, [%1])", {a3}), none, {createConnections}},
        {"createGroup", 3, call("createGroup(\"G\", false, [0, %1])", {dead}), none, {}},
        {"copyGroup", 2, call("copyGroup(%1, \"Copy\")", {grp}), none, {createConnections}},
        {"copyGroup", 2, call("copyGroup(0, \"Copy\")"), none, {}},
        {"hasDeviceSpecialAbilitiesMenu", 1,
         call("hasDeviceSpecialAbilitiesMenu(OrvCommonUi.Enums.DeviceType.VX616)"), value(true), {}},
        {"hasDeviceSpecialAbilitiesMenu", 1,
         call("hasDeviceSpecialAbilitiesMenu(OrvCommonUi.Enums.DeviceType.VX616S)"), value(false), {}},
        {"groupNameTaken", 1, call("groupNameTaken(\"grp name\")"), value(true), {}},
        {"removeGroupConnections", 1, call("removeGroupConnections([%1])", {grp}), none, {deleteConnections}},
        {"removeGroupConnections", 1, call("removeGroupConnections([])"), none, {}},
        {"removeConnection", 1, call("removeConnection(\"pc\")"), lastId, {deleteConnections}},
        {"changePageName", 3, call("changePageName(\"p1\", \"Renamed\", 1)"), none, {{L"ChangeDevice", {{"Id", "p1"}}}}},
        {"changePageName", 3, call("changePageName(\"p1\", \"One\", 1)"), none, {}},
        {"panelIdentification", 1, call("panelIdentification(\"p1\")"), none, {{L"IdentifyDevice", {{"Id", "p1"}}}}},
        {"removeAbonentsFromConnections", 1, call("removeAbonentsFromConnections([%1, 0])", {memberA2}), none,
         {{L"DeleteOrvIntercomConnections", json::array({"pc"})}}},
        {"removeAbonentsFromConnections", 1, call("removeAbonentsFromConnections([])"), none, {}},
        {"removeMatrixLayout", 1, call("removeMatrixLayout(\"L1\")"), lastId, {{L"DeleteMatrixLayout", "L1"}}},
        {"checkConnectMatrixButtons", 4,
         call("checkConnectMatrixButtons(OrvCommonUi.Enums.IntercomConnectionType.GroupConnection, [%1, %2], -1, "
              "false)",
              {a1, a3}),
         value(false), {}},
        {"checkConnectMatrixButtons", 3,
         call("checkConnectMatrixButtons(OrvCommonUi.Enums.IntercomConnectionType.PartnerConnection, [0, 0], 0)"),
         value(false), {}},
        {"checkConnectMatrixButtons", 2,
         call("checkConnectMatrixButtons(OrvCommonUi.Enums.IntercomConnectionType.GroupConnection, [])"),
         value(false), {}},
        {"checkLinkTrunkAbonent", 3, call("checkLinkTrunkAbonent(%1, %2, false)", {a1, a3}),
         value(m.checkLinkTrunkAbonent(a1.toULongLong(), a3.toULongLong())), {}},
        {"checkLinkTrunkAbonent", 2, call("checkLinkTrunkAbonent(0, %1)", {dead}), value(false), {}},
        {"resetAbonentTestModes", 0, call("resetAbonentTestModes()"), none,
         {{L"ChangeAbonent", {{"Id", "a2"}, {"TestMode", "Off"}}}, {L"ChangeAbonent", {{"Id", "a3"}, {"TestMode", "Off"}}}}},
        {"setPflType", 2, call("setPflType(\"a1\", OrvCommonUi.Enums.PflType.Listen)"), none, {pfl("Listen")}},
        {"toggleAndApplyServerListen", 1, call("toggleAndApplyServerListen(\"a1\")"), none, {pfl("ServerListen")}},
        {"toggleAndApplyServerListen", 1, call("toggleAndApplyServerListen(\"gone\")"), none, {}},
        {"toggleAndApplyAbonentListen", 1, call("toggleAndApplyAbonentListen(\"a1\")"), none, {pfl("AbonentListen")}},
        {"toggleAndApplyServerDialog", 2,
         call("toggleAndApplyServerDialog(\"a1\", OrvCommonUi.Enums.PflType.ServerSpeak)"), none,
         {pfl("ServerSpeak")}},
        {"toggleAndApplySpeak", 1, call("toggleAndApplySpeak(\"a1\")"), none, {}},
        {"getEmptyAutomationStateMachineObject", 0, call("getEmptyAutomationStateMachineObject().entryPtr"),
         value(0), {}},
        {"getEmptyMatrixGroupObject", 0, call("getEmptyMatrixGroupObject().entryPtr"), value(0), {}},
        {"getJsonStringFromVariant", 1, call("getJsonStringFromVariant(\"text\")"), value(QStringLiteral("text")),
         {}},
        {"getJsonStringFromVariant", 1, call("getJsonStringFromVariant({a: 1})"), value(QString()), {}},
        {"regexIdPattern", 0, call("regexIdPattern().test(\"Panel_1\")"), value(true), {}},
        {"getDeviceEntryPtrById", 1, call("getDeviceEntryPtrById(\"p2\")"), value(p2.toULongLong()), {}},
        {"getDeviceEntryPtrById", 1, call("getDeviceEntryPtrById(\"\")"), value(0), {}},
        {"getAbonentEntryPtrById", 1, call("getAbonentEntryPtrById(\"a1\")"), value(a1.toULongLong()), {}},
        {"requestMakeSipCall", 2, call("requestMakeSipCall(\"a1\", \"sip:desk@host\")"), none, {{L"MakeSipCall", "a1"}}},
        {"requestMakeSipCall", 2, call("requestMakeSipCall(\"a1\", \"\")"), none, {}},
        {"requestSipAbonentHangup", 1, call("requestSipAbonentHangup(\"a1\")"), none, {{L"SipHangup", "a1"}}},
        {"restartVx6xxDevices", 1, call("restartVx6xxDevices([\"p1\"])"), none,
         {{L"RestartDevices", json::array({"p1"})}}},
        {"flashVx6xxDevice", 1, call("flashVx6xxDevice(\"p1\")"), none, {{L"UpdateDeviceFirmware", "p1"}}},
        {"replaceRM", 2, call("replaceRM(%1, %2)", {ref, a1}), none, {changeConnections}},
        {"replaceRM", 2, call("replaceRM(0, %1)", {dead}), none, {}},
        {"getAbonentsThatCanManageDynamicConnections", 0,
         QStringLiteral("JSON.stringify(%1)").arg(call("getAbonentsThatCanManageDynamicConnections()")),
         value(JsonText(QJsonArray::fromVariantList(m.getAbonentsThatCanManageDynamicConnections()))), {}},
        {"updateAbonentsTitleFormatting", 0, call("updateAbonentsTitleFormatting()"), none, {}},
        {"manageSelectorLayout", 2, call("manageSelectorLayout(%1, %2)", {key0, key4}), none,
         {{L"ChangeDevice", {{"Id", "s1"}}}}},
        {"manageSelectorLayout", 2, call("manageSelectorLayout(0, %1)", {dead}), none, {}},
        {"deleteSelectorLayouts", 1, call("deleteSelectorLayouts([%1])", {key2}), none,
         {{L"ChangeDevice", {{"Id", "s1"}}}}},
        {"deleteSelectorLayouts", 1, call("deleteSelectorLayouts([])"), none, {}},
        {"clearAllData", 0, call("clearAllData()"), none, {}},
    };

    // The rows follow the invokables as declared, each form (full and short)
    // with a row of its own.
    const QMetaObject& meta = *manager->metaObject();
    // Skips the signals and the slot, stopping at the first invokable.
    int index = meta.methodOffset();
    while (meta.method(index).methodType() != QMetaMethod::Method)
        ++index;
    for (const InvokableCase& c : cases)
    {
        const QMetaMethod method = meta.method(index);
        // A row for the form already reached does not advance. The eight checkConnect rows, with
        // 5, 4, 3 and then five times 2 arguments, cover four consecutive entries.
        if (method.name() == c.method && method.parameterCount() == c.arguments)
            continue;
        // Any other row must name the very next entry, so a form that was left out shows up at the
        // row following the gap.
        const QMetaMethod next = meta.method(++index);
        EXPECT_EQ(next.name(), QByteArray(c.method)) << "form " << c.arguments << ", declared in this place";
        EXPECT_EQ(next.parameterCount(), c.arguments) << c.method;
    }
    // Catches invokables at the end of the class, after which no further row would reveal the gap.
    EXPECT_EQ(index + 1, meta.methodCount()) << "every invokable has its rows";

    for (const InvokableCase& c : cases)
    {
        SCOPED_TRACE(c.call.toStdString());
        // Each row counts its own requests, not those of the row before.
        client.Clear();
        const QVariant answer = Eval(c.call);
        // Kept next to the JSON form below because the request ids are needed for the answer and
        // QmlRequests does not carry them.
        const auto sent = client.Requests();
        // Fatal, since the loop below indexes both lists with one counter.
        ASSERT_EQ(sent.size(), c.sent.size());
        const std::vector<QmlSentRequest> read = QmlRequests(client);
        for (std::size_t i = 0; i < sent.size(); ++i)
        {
            EXPECT_EQ(read[i].name, c.sent[i].name);
            std::string where;
            if (!c.sent[i].first.is_null())
            {
                // Without an argument, front() on the empty list would be undefined behaviour.
                ASSERT_FALSE(read[i].args.empty());
                EXPECT_TRUE(QmlJsonMatches(read[i].args.front(), c.sent[i].first, where)) << where;
            }
        }
        // Called after the QML call, so an expected object is looked up in the state that call
        // left.
        const QVariant expected = c.expected();
        if (expected == kLastId)
        {
            ASSERT_FALSE(sent.empty());
            // When several requests go out, the answer is the id of the last one:
            // removeDevices(["p1", "p2"]) sends two and returns the second's id.
            EXPECT_EQ(answer.toInt(), sent.back().id);
        }
        else if (expected.metaType().flags().testFlag(QMetaType::PointerToQObject))
        {
            // Objects are compared by identity. The rows that expect nullptr come here too,
            // because the variant still has the type QObject*.
            EXPECT_EQ(answer.value<QObject*>(), expected.value<QObject*>());
        }
        else if (expected.metaType() == QMetaType::fromType<qulonglong>() ||
                 expected.metaType() == QMetaType::fromType<int>())
        {
            // A number from JavaScript may arrive as an int or a double, so both sides are
            // compared as doubles instead of by variant type.
            EXPECT_EQ(answer.toDouble(), expected.toDouble());
        }
        else
            EXPECT_EQ(JsonText(QJsonValue::fromVariant(answer)), JsonText(QJsonValue::fromVariant(expected)));
    }
    // Shows that clearAllData really emptied the session, as its row expects neither an answer nor
    // a request.
    EXPECT_TRUE(manager->GetDevices().empty()) << "the last row leaves the session";
}

// ---------------------------------------------------------------------------
// The identifier rule

// QML that only reads an object (no binding, no handler) leaves nothing
// holding it: the engine's collection condemns it and deletes it from the
// event loop. Asked for again before that, the manager hands out a live
// object, not the condemned one QML would read as null.
TEST_F(QmlInterfaceTest, AnObjectQmlOnlyReadIsMadeAnewOnceTheEngineCondemnedIt)
{
    ASSERT_NE(root, nullptr);
    // The abonent reached from the manager, and from its device's object.
    const struct
    {
        // Used for the trace of a failure.
        const char* name;
        // `%1` stands for the address of a2 and `%2` for that of its device p2.
        const char* get;
    } paths[] = {
        {"the manager", "_icom_data_manager.getObject(%1)"},
        {"the device", "_icom_data_manager.getObject(%2).getAbonentObjects()[0]"},
    };
    for (const auto& path : paths)
    {
        SCOPED_TRACE(path.name);
        // QString::replace is used because the first path has no `%2`; replacing a marker that is
        // absent does nothing, whereas arg() would print a warning.
        const QString get = QString::fromLatin1(path.get)
                                .replace(QStringLiteral("%1"), QString::number(Address(Abonent("a2"))))
                                .replace(QStringLiteral("%2"), QString::number(Address(*manager->FindDevice("p2"))));
        // The function keeps the object in a local constant and returns a bool, so no JavaScript
        // reference outlives the call. Null, an object no longer valid and a wrong abonent all
        // give false.
        const QString read =
            QStringLiteral("(function() { const o = %1; return o !== null && o.valid && o.abonentId === 'a2' })()")
                .arg(get);
        // Makes QML read the object once, which puts it within reach of the engine's garbage
        // collection.
        ASSERT_TRUE(Eval(read).toBool());
        // A QPointer turns null when the object is deleted and does not keep it alive, so it tells
        // a condemned object from a deleted one.
        QPointer<QObject> first = manager->getObject(Address(Abonent("a2")));
        harness.Engine().collectGarbage();
        // The assertion proves that the moment under test was reached: collected by the engine,
        // yet still existing. Had the object already been deleted, the next read would not test
        // anything special.
        ASSERT_FALSE(first.isNull()) << "condemned, its deletion still queued";
        EXPECT_TRUE(Eval(read).toBool()) << "the condemned object was handed out again";
        // Runs the queued deletions at once, as the test has no event loop running that would do
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // By now the entry has a second object. Deleting the first must not clear the manager's
        // record of the second.
        EXPECT_TRUE(Eval(read).toBool()) << "the condemned object's deletion took the entry's new one";
        // Collects and deletes what this pass left over, so the next path begins without an object
        // from this one.
        harness.Engine().collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Puts each id to the expression handed to QML and to the C++ check and expects the same verdict
// from both, then shows that lookups work by exact id even where an id breaks the rule.
TEST_F(QmlInterfaceTest, TheIdRuleIsOneForTheViewsAndTheManager)
{
    ASSERT_NE(root, nullptr);
    // The views' expression is JavaScript's: "$" is the end of the text,
    // even after a line break.
    std::vector<std::pair<QString, bool>> cases = IdRuleCases();
    // Added here and not in IdRuleCases because it is about the end of the text: an expression
    // whose "$" also matched before a final line break would accept "ab\n".
    cases.emplace_back(QStringLiteral("ab\n"), false);
    harness.Engine().globalObject().setProperty(QStringLiteral("candidate"), QString());
    for (const auto& [id, accepted] : cases)
    {
        // The trace shows at most 16 characters and the length, since some ids have two million
        // characters.
        SCOPED_TRACE(id.left(16).toStdString() + " of " + std::to_string(id.size()));
        // Handed over as a property of the global object, not written into the expression, so line
        // breaks need no escaping and the long ids do not become source text to parse.
        harness.Engine().globalObject().setProperty(QStringLiteral("candidate"), id);
        EXPECT_EQ(Eval(QStringLiteral("_icom_data_manager.regexIdPattern().test(candidate)")).toBool(), accepted);
        // The manager's check has to agree case by case, otherwise a view could accept an id that
        // the manager refuses, or the reverse.
        EXPECT_EQ(UiEnums::IsValidName(id), accepted) << "the manager's own check";
    }
    // The length is passed explicitly, so the comparison does not depend on the constant ending in
    // a null character.
    EXPECT_EQ(manager->regexIdPattern().pattern(),
              QString::fromWCharArray(UiEnums::kNamePattern.data(), static_cast<qsizetype>(UiEnums::kNamePattern.size())));

    // A device of such an id from the server is taken (with a warning) and
    // found by exactly that id; another id as long is none.
    const std::string longBad = std::string(2'000'000, 'a') + " ";
    // The trailing space alone breaks the rule. Letters and a space need no escaping in JSON, so
    // the id can be joined into the text as it is.
    LoadDevices({R"("Id": ")" + longBad + R"(", "Type": "VX612", "Title": "Long", "Abonents": [])"});
    // One device and not seven: the load replaced the six devices of the fixture.
    ASSERT_EQ(manager->GetDevices().size(), 1u);
    harness.Engine().globalObject().setProperty(QStringLiteral("candidate"), QString::fromStdString(longBad));
    // The full id with its trailing space must match, so it was neither trimmed nor shortened on
    // its way in.
    EXPECT_TRUE(Eval(QStringLiteral("_icom_data_manager.deviceIdExists(candidate)")).toBool());
    // Differs from the loaded id in its first character and ends in the same space, so the rule
    // refuses it as well.
    harness.Engine().globalObject().setProperty(QStringLiteral("candidate"), QString::fromStdString("b" + longBad));
    const QVariantList answers =
        Eval(QStringLiteral("[_icom_data_manager.deviceIdExists(candidate), "
                            "_icom_data_manager.abonentIdExists(candidate), "
                            "_icom_data_manager.getDeviceEntryPtrById(candidate), "
                            "_icom_data_manager.getAbonentEntryPtrById(candidate), "
                            "_icom_data_manager.getIcomConnectionObjectById(candidate), "
                            "_icom_data_manager.regexIdPattern().test(candidate)]"))
            .toList();
    // In order: no such device, no such abonent, address 0 for both, no connection object, and
    // refused by the rule.
    EXPECT_EQ(JsonText(QJsonValue::fromVariant(answers)), QStringLiteral("[false,false,0,0,null,false]"));
}
} // namespace
} // namespace datamanagertest
