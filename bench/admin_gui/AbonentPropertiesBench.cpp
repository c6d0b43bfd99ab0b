// Every property of the objects of the first 1,000 abonents of the largest
// generated configuration (in the data manager's device order, each object
// of its own class) read by a QML function, as the views' bindings read
// them: each property by its name, a static member access. Reference in the
// same run: the same function over 1,000 plain QtObjects, one per abonent,
// each declaring the properties of its abonent's class with the QML type
// nearest to it and holding the values the abonent held when the bench
// started. The figure that matters is the ratio of the two (target: at most
// 2). The objects are held by the bench, so every round reads the same ones.
//
// Breakdown, each side by side with the plain objects:
// - QmlAbonentPropertiesByKind/<kind>: the texts (0), the numbers,
//   switches and enumerations (1), the lists, sets and objects (2) alone;
// - QmlAbonentObjectsGet: the 1,000 objects asked of the data manager by
//   their entry addresses (the objects exist, so each is handed out again),
//   beside taking the plain ones from an array;
// - AbonentPropertiesMetaRead/<kind>: the same reads from C++ through the
//   meta-objects (QMetaProperty::read: moc's dispatch of the abonent classes
//   against the QML objects' own), without the JavaScript engine; kind 3
//   reads all.
//
// Any warning printed while a benchmark runs fails it.
//
// Run: admin_gui_bench --benchmark_filter='AbonentProperties|AbonentObjectsGet' --benchmark_repetitions=3
// (pinned: taskset -c 3 chrt -f 50 ...). The latest figures: bench/RESULTS.md.

#include "LargestDataManager.h"
#include "QmlCall.h"
#include "WarningRecorder.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/EntryBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaProperty>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
using Clock = std::chrono::steady_clock;

constexpr int kAbonentObjects = 1000;

enum class ReadKind
{
    Text = 0,
    Number = 1,
    Other = 2,
    All = 3,
};
constexpr std::array<const char*, 4> kReadFunctions = {"readText", "readNumber", "readOther", "readAll"};

ReadKind KindOf(const QMetaProperty& property)
{
    const QMetaType type = property.metaType();
    if (type.id() == QMetaType::QString)
        return ReadKind::Text;
    if (property.isEnumType() || (type.flags() & QMetaType::IsEnumeration))
        return ReadKind::Number;
    switch (type.id())
    {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return ReadKind::Number;
    default:
        return ReadKind::Other;
    }
}

// The plain property's QML type: as near to the abonent's as QML declares.
const char* QmlTypeOf(const QMetaProperty& property)
{
    switch (KindOf(property))
    {
    case ReadKind::Text:
        return "string";
    case ReadKind::Number:
        switch (property.metaType().id())
        {
        case QMetaType::Bool:
            return "bool";
        case QMetaType::Float:
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::UInt:
            return "real";
        default:
            return "int";
        }
    default:
        return "var";
    }
}

// One abonent class of the read objects: its properties (objectName left
// out) and their kinds.
struct ClassReads
{
    const QMetaObject* meta = nullptr;
    std::vector<QMetaProperty> properties;
    std::vector<ReadKind> kinds;
};

// The reading functions (one per class and kind, `v = o.<name>` for each
// property of that kind, the count of properties read as the result) and,
// per class, the component of the plain objects.
QString GeneratedQml(const std::vector<ClassReads>& classes)
{
    QString functions;
    QString components;
    QStringList calls[kReadFunctions.size()];
    for (std::size_t c = 0; c < classes.size(); ++c)
    {
        QString declared;
        QStringList names;
        for (std::size_t p = 0; p < classes[c].properties.size(); ++p)
        {
            const QMetaProperty& property = classes[c].properties[p];
            declared += QStringLiteral("            property %1 %2\n")
                            .arg(QLatin1String(QmlTypeOf(property)), QLatin1String(property.name()));
            names.append(QStringLiteral("\"%1\"").arg(QLatin1String(property.name())));
        }
        components += QStringLiteral("    readonly property Component plain%1: Component {\n"
                                     "        QtObject {\n%2        }\n    }\n")
                          .arg(c)
                          .arg(declared);
        components += QStringLiteral("    readonly property var names%1: [%2]\n").arg(c).arg(names.join(u','));
        for (std::size_t kind = 0; kind < kReadFunctions.size(); ++kind)
        {
            QString body;
            int count = 0;
            for (std::size_t p = 0; p < classes[c].properties.size(); ++p)
                if (kind == static_cast<std::size_t>(ReadKind::All) ||
                    classes[c].kinds[p] == static_cast<ReadKind>(kind))
                {
                    body += QStringLiteral(" v = o.%1;").arg(QLatin1String(classes[c].properties[p].name()));
                    ++count;
                }
            const QString name = QStringLiteral("%1_%2").arg(QLatin1String(kReadFunctions[kind])).arg(c);
            functions += QStringLiteral("    function %1(objects) {\n        let v\n        for (const o of objects) {%2 }\n"
                                        "        return objects.length * %3\n    }\n")
                             .arg(name, body)
                             .arg(count);
            calls[kind].append(QStringLiteral("%1(groups[%2])").arg(name).arg(c));
        }
    }
    for (std::size_t kind = 0; kind < kReadFunctions.size(); ++kind)
        functions += QStringLiteral("    function %1(groups) { return %2 }\n")
                         .arg(QLatin1String(kReadFunctions[kind]), calls[kind].join(QStringLiteral(" + ")));
    QStringList plainCopies;
    for (std::size_t c = 0; c < classes.size(); ++c)
        plainCopies.append(QStringLiteral("copy(groups[%1], plain%1, names%1)").arg(c));
    return QStringLiteral(R"(
import QtQml

QtObject {
    id: root
    // The abonent objects, one list per class, and their plain copies.
    property var abonents: []
    property var plain: []
    // Addresses of the abonents' entries, and the plain objects in one list.
    property var addresses: []
    property var plainList: []

    function getAbonents() {
        const list = []
        for (const address of addresses)
            list.push(_icom_data_manager.getObject(address))
        return list
    }
    function getPlain() {
        const list = []
        for (const object of plainList)
            list.push(object)
        return list
    }
    function copy(objects, component, names) {
        return objects.map(o => {
            const p = component.createObject(root)
            for (const name of names)
                p[name] = o[name]
            return p
        })
    }
    function makePlain(groups) {
        plain = [%1]
        plainList = [].concat(...plain)
        return plainList.length
    }
%2
%3}
)")
        .arg(plainCopies.join(QStringLiteral(", ")), components, functions);
}

struct AbonentRig
{
    benchsupport::Manager made;
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    std::vector<ClassReads> classes;
    // The objects of each class in the order of `classes`, and their plain
    // copies (owned by the root).
    std::vector<std::vector<QObject*>> abonents;
    std::vector<std::vector<QObject*>> plain;
    std::vector<std::vector<QMetaProperty>> abonentProperties;
    std::vector<std::vector<QMetaProperty>> plainProperties;
    std::string error;
    int objects = 0;
    int properties = 0;

    AbonentRig()
    {
        benchsupport::LoadAll(made, benchsupport::Largest());
        QVariantList addresses;
        for (DeviceEntry* device : made.manager.GetDevices())
            for (AbonentEntry& abonent : device->abonents)
                if (addresses.size() < kAbonentObjects)
                    addresses.push_back(
                        QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(static_cast<EntryBase*>(&abonent))));
        engine.rootContext()->setContextProperty(QStringLiteral("_icom_data_manager"), &made.manager);

        // The classes from the objects themselves: a first component only
        // asks for them.
        std::map<const QMetaObject*, std::size_t> classOf;
        std::vector<QObject*> held;
        for (const QVariant& address : addresses)
        {
            QObject* object = made.manager.getObject(address.toULongLong());
            if (object == nullptr)
            {
                error = "an abonent without an object";
                return;
            }
            // Held by the bench for all rounds, as a view would hold it.
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
            held.push_back(object);
            const QMetaObject* meta = object->metaObject();
            if (classOf.emplace(meta, classes.size()).second)
            {
                ClassReads reads;
                reads.meta = meta;
                for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
                {
                    reads.properties.push_back(meta->property(i));
                    reads.kinds.push_back(KindOf(meta->property(i)));
                }
                classes.push_back(std::move(reads));
            }
        }
        abonents.resize(classes.size());
        for (QObject* object : held)
            abonents[classOf.at(object->metaObject())].push_back(object);

        QQmlComponent component(&engine);
        component.setData(GeneratedQml(classes).toUtf8(), QUrl(QStringLiteral("qrc:/admin_gui_bench/AbonentProperties.qml")));
        root.reset(component.create());
        if (!root)
        {
            error = component.errorString().toStdString();
            return;
        }
        root->setProperty("addresses", addresses);
        root->setProperty("abonents", Groups(abonents));
        objects = static_cast<int>(benchsupport::CallQml(root.get(), "makePlain", root->property("abonents")).toInt());
        if (objects != static_cast<int>(held.size()))
        {
            error = "the plain objects were not made";
            return;
        }
        const QVariantList plainGroups = root->property("plain").toList();
        plain.resize(plainGroups.size());
        for (qsizetype c = 0; c < plainGroups.size(); ++c)
            for (const QVariant& object : plainGroups[c].toList())
                plain[static_cast<std::size_t>(c)].push_back(object.value<QObject*>());
        for (std::size_t c = 0; c < classes.size(); ++c)
        {
            properties += static_cast<int>(classes[c].properties.size() * abonents[c].size());
            abonentProperties.push_back(classes[c].properties);
            // The plain objects of a class share their properties' places.
            const QMetaObject* meta = plain[c].front()->metaObject();
            std::vector<QMetaProperty> own;
            for (const QMetaProperty& property : classes[c].properties)
                own.push_back(meta->property(meta->indexOfProperty(property.name())));
            plainProperties.push_back(std::move(own));
        }
    }

    static QVariantList Groups(const std::vector<std::vector<QObject*>>& groups)
    {
        QVariantList lists;
        for (const std::vector<QObject*>& group : groups)
        {
            QVariantList list;
            for (QObject* object : group)
                list.push_back(QVariant::fromValue(object));
            lists.push_back(list);
        }
        return lists;
    }
    QVariant Call(const char* function, const QVariant& argument = {})
    {
        return benchsupport::CallQml(root.get(), function, argument);
    }
    // The properties of `kind` read through the meta-objects of `groups`
    // (`properties`: those of each class, in the order of `classes`).
    int MetaRead(const std::vector<std::vector<QObject*>>& groups,
                 const std::vector<std::vector<QMetaProperty>>& properties, ReadKind kind) const
    {
        int read = 0;
        for (std::size_t c = 0; c < groups.size(); ++c)
            for (QObject* object : groups[c])
                for (std::size_t p = 0; p < properties[c].size(); ++p)
                    if (kind == ReadKind::All || classes[c].kinds[p] == kind)
                    {
                        benchmark::DoNotOptimize(properties[c][p].read(object));
                        ++read;
                    }
        return read;
    }
};

AbonentRig* Rig(benchmark::State& state)
{
    static AbonentRig* rig = new AbonentRig;
    if (!rig->error.empty())
    {
        state.SkipWithError(rig->error.c_str());
        return nullptr;
    }
    return rig;
}

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Both sides of a round, the first of each pair taking turns; each side's
// seconds summed and the round's time set to both.
template <class Abonents, class Plain>
void SideBySide(benchmark::State& state, Abonents&& readAbonents, Plain&& readPlain, double reads)
{
    double abonentSeconds = 0;
    double plainSeconds = 0;
    bool abonentsFirst = true;
    for (auto _ : state)
    {
        double abonent = 0;
        double plainSide = 0;
        for (int side = 0; side < 2; ++side)
        {
            const Clock::time_point start = Clock::now();
            if ((side == 0) == abonentsFirst)
            {
                benchmark::DoNotOptimize(readAbonents());
                abonent = Since(start);
            }
            else
            {
                benchmark::DoNotOptimize(readPlain());
                plainSide = Since(start);
            }
        }
        abonentsFirst = !abonentsFirst;
        abonentSeconds += abonent;
        plainSeconds += plainSide;
        state.SetIterationTime(abonent + plainSide);
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["abonents_us"] = abonentSeconds / rounds * 1e6;
    state.counters["plain_us"] = plainSeconds / rounds * 1e6;
    state.counters["ratio"] = plainSeconds > 0 ? abonentSeconds / plainSeconds : 0;
    state.counters["reads"] = reads;
    state.counters["ns_per_read"] = reads > 0 ? abonentSeconds / rounds / reads * 1e9 : 0;
    state.counters["plain_ns_per_read"] = reads > 0 ? plainSeconds / rounds / reads * 1e9 : 0;
}

void QmlAbonentPropertiesSideBySide(benchmark::State& state)
{
    const benchsupport::WarningRecorder warnings;
    AbonentRig* rig = Rig(state);
    if (rig == nullptr)
        return;
    const QVariant abonents = rig->root->property("abonents");
    const QVariant plain = rig->root->property("plain");
    int read = 0;
    SideBySide(
        state, [&] { return read = rig->Call("readAll", abonents).toInt(); },
        [&] { return rig->Call("readAll", plain).toInt(); }, rig->properties);
    state.counters["objects"] = rig->objects;
    state.counters["classes"] = static_cast<double>(rig->classes.size());
    if (read != rig->properties)
        state.SkipWithError("the function read another number of properties");
    (void)benchsupport::WarningRecorder::CleanOrFail(state);
}
BENCHMARK(QmlAbonentPropertiesSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

void QmlAbonentPropertiesByKind(benchmark::State& state)
{
    const benchsupport::WarningRecorder warnings;
    AbonentRig* rig = Rig(state);
    if (rig == nullptr)
        return;
    const char* function = kReadFunctions[static_cast<std::size_t>(state.range(0))];
    const QVariant abonents = rig->root->property("abonents");
    const QVariant plain = rig->root->property("plain");
    int read = 0;
    SideBySide(
        state, [&] { return read = rig->Call(function, abonents).toInt(); },
        [&] { return rig->Call(function, plain).toInt(); }, 0);
    state.counters["reads"] = read;
    (void)benchsupport::WarningRecorder::CleanOrFail(state);
}
BENCHMARK(QmlAbonentPropertiesByKind)->Unit(benchmark::kMillisecond)->UseManualTime()->DenseRange(0, 2)->MinTime(1);

void QmlAbonentObjectsGet(benchmark::State& state)
{
    const benchsupport::WarningRecorder warnings;
    AbonentRig* rig = Rig(state);
    if (rig == nullptr)
        return;
    SideBySide(
        state, [&] { return rig->Call("getAbonents"); }, [&] { return rig->Call("getPlain"); }, rig->objects);
    (void)benchsupport::WarningRecorder::CleanOrFail(state);
}
BENCHMARK(QmlAbonentObjectsGet)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);

void AbonentPropertiesMetaRead(benchmark::State& state)
{
    AbonentRig* rig = Rig(state);
    if (rig == nullptr)
        return;
    const auto kind = static_cast<ReadKind>(state.range(0));
    int read = 0;
    SideBySide(
        state, [&] { return read = rig->MetaRead(rig->abonents, rig->abonentProperties, kind); },
        [&] { return rig->MetaRead(rig->plain, rig->plainProperties, kind); }, 0);
    state.counters["reads"] = read;
}
BENCHMARK(AbonentPropertiesMetaRead)->Unit(benchmark::kMillisecond)->UseManualTime()->DenseRange(0, 3)->MinTime(1);
} // namespace
