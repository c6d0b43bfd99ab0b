#pragma once
// What the tests of the object editors share: a shown view (with the
// harness's stand-in for the main window), device objects over real entries
// whose edits would go to a recording REST client, aggregate stand-ins that
// count every write per property, and the round every editor kind makes
// with either kind of object: it shows the object's value, follows a change
// from outside even while it has focus, writes the user's edit, shows a new
// object's own value without carrying anything over, and is disabled and
// writes nothing without a valid object.

#include "../../objects/EditTestSupport.h"
#include "../../support/QmlViewHarness.h"

#include "WaitFor.h"
#include "entryobjects/DeviceObjects.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/QQmlPropertyMap>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace editortest
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;

// The object that stands for a multiple selection: `valid` and any property
// by name, holding a common value or the mark of different values ("" for
// texts and numbers, Qt::PartiallyChecked for check states). Every write
// from QML is counted, also one of the value it already holds.
class EditorAggregate final : public QQmlPropertyMap
{
    Q_OBJECT

public:
    EditorAggregate() : QQmlPropertyMap(this, nullptr) { insert(QStringLiteral("valid"), true); }

    // A change from outside (the selected objects changed): not a write.
    void Change(const QString& key, const QVariant& value) { insert(key, value); }
    int Writes(const QString& key) const
    {
        const auto found = m_writes.find(key);
        return found == m_writes.end() ? 0 : found->second;
    }

protected:
    QVariant updateValue(const QString& key, const QVariant& input) override
    {
        ++m_writes[key];
        return input;
    }

private:
    std::map<QString, int> m_writes;
};

// A property of an item (its text by default) as a standard string, which a
// failing comparison prints legibly.
inline std::string TextOf(const QObject* item, const char* property = "text")
{
    return item->property(property).toString().toStdString();
}

// A value with its type, so that a number and the text of it differ.
inline std::string Described(const QVariant& value)
{
    return std::string(value.typeName() ? value.typeName() : "none") + " " + value.toString().toStdString();
}

// A property of the device object: how the server's notification stores it
// into the entry, and the object's refresh that follows.
struct DeviceField
{
    const char* name;
    void (*store)(DeviceData& data, const QVariant& value);
    void (DeviceObject::*refresh)();
};

inline const DeviceField& DeviceFieldNamed(const QString& name)
{
    static const DeviceField fields[] = {
        {"title", [](DeviceData& data, const QVariant& value) { data.title = value.toString(); },
         &DeviceObject::refreshTitle},
        {"signalDeactivationCount",
         [](DeviceData& data, const QVariant& value) { data.signalDeactivationCount = value.toInt(); },
         &DeviceObject::refreshSignalDeactivationCount},
        {"signalActivationLevel",
         [](DeviceData& data, const QVariant& value) { data.signalActivationLevel = value.toFloat(); },
         &DeviceObject::refreshSignalActivationLevel},
        {"syncEnabled", [](DeviceData& data, const QVariant& value) { data.syncEnabled = value.toBool(); },
         &DeviceObject::refreshSyncEnabled},
        {"streamingProtocol",
         [](DeviceData& data, const QVariant& value) {
             data.streamingProtocol = static_cast<UiEnums::StreamingProtocol>(value.toInt());
         },
         &DeviceObject::refreshStreamingProtocol},
    };
    for (const DeviceField& field : fields)
        if (name == QLatin1String(field.name))
            return field;
    ADD_FAILURE() << "no device field " << name.toStdString();
    return fields[0];
}

// The default locale while the object lives (QML's Qt.locale() and the
// validators made meanwhile follow it); the previous one comes back after.
class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_previous); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale m_previous;
};

enum class Subject
{
    Device,
    Aggregate,
};

// What a user does to an editor.
using UserEdit = std::function<void(guitest::QmlViewHarness& harness, QQuickItem* editor)>;

// One editor kind over one property of one kind of object. Values are
// compared as texts (QML's String() of what the object holds, QVariant's
// text of what the test gave).
struct EditorRound
{
    const char* what;
    Subject subject;
    // The editor's QML: it names itself "editor" and starts on `first`.
    QString editor;
    // The property of the objects.
    QString property;
    // The expression that reads what the editor shows.
    QString shown;
    QVariant firstValue;
    QVariant secondValue;
    QVariant outsideValue;
    const char* shownFirst;
    const char* shownSecond;
    const char* shownOutside;
    // What the editor shows without an object.
    const char* shownNone;
    UserEdit edit;
    // The first object's value after the user's edit.
    const char* edited;
};

// One view with its objects; a table makes a new one per case.
class EditorRig
{
public:
    // A page with the editor, a text field that can take the focus, and a
    // value list for combo boxes (`entries`).
    static QString Page(const QString& editor)
    {
        return QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

Column {
    property var entries: [{number: 10, string: "Ten"}, {number: 20, string: "Twenty"},
                           {number: 30, string: "Thirty"}]
    width: 400
    %1
    TextField {
        objectName: "elsewhere"
        width: 200
    }
}
)")
            .arg(editor);
    }

    // The object of `subject` number `index` (0 or 1) holding `value` in
    // `property`, as QML gets it.
    QObject* MakeSubject(Subject subject, int index, const QString& property, const QVariant& value)
    {
        if (subject == Subject::Aggregate)
        {
            aggregates[index].Change(property, value);
            return &aggregates[index];
        }
        DeviceData data = entrytest::MakeDevice(QStringLiteral("d%1").arg(index), UiEnums::DeviceType::Virtual);
        DeviceFieldNamed(property).store(data, value);
        devices[index] = std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, index);
        DeviceEntry& entry = *devices[index];
        return entry.GetObject([this, &entry] { return MakeDeviceObject(editor, entry); });
    }

    // A change that reaches the object from outside: a notification of the
    // server for a device, a change of the selection for an aggregate.
    void ChangeFromOutside(Subject subject, int index, const QString& property, const QVariant& value)
    {
        if (subject == Subject::Aggregate)
        {
            aggregates[index].Change(property, value);
            return;
        }
        const DeviceField& field = DeviceFieldNamed(property);
        field.store(devices[index]->data, value);
        (static_cast<DeviceObject*>(devices[index]->object)->*field.refresh)();
    }

    // The object stops being valid (its entry goes, or the selection
    // empties); the editor hears of it from the event loop.
    void Invalidate(Subject subject, int index)
    {
        if (subject == Subject::Aggregate)
            aggregates[index].Change(QStringLiteral("valid"), false);
        else
            devices[index].reset();
        QCoreApplication::processEvents();
    }

    // Whether the user's edits reached the object: any write of the
    // aggregate, a modified device.
    bool Written(Subject subject, int index, QObject* object, const QString& property) const
    {
        if (subject == Subject::Aggregate)
            return aggregates[index].Writes(property) > 0;
        return object->property("modified").toBool();
    }

    // What `expression` gives in the scope of `scope`, as String() writes it.
    std::string Text(QObject* scope, const QString& expression)
    {
        return harness.Eval(scope, QStringLiteral("String(%1)").arg(expression)).toString().toStdString();
    }
    std::string Shown(QQuickItem* editor, const QString& expression) { return Text(editor, expression); }

    void Focus(QQuickItem* item) { harness.Eval(item, QStringLiteral("forceActiveFocus()")); }

    // The QML of the editor `type` of Common, named "editor", over the
    // property `property` of `first`, with the further lines `extra`.
    static QString EditorQml(const QString& type, const QString& property, const QString& extra = {})
    {
        return QStringLiteral("Common.%1 {\n objectName: \"editor\"\n object: first\n propertyName: \"%2\"\n%3\n}")
            .arg(type, property, extra);
    }

    // Shows the editor `type` over the first aggregate, which holds `value`
    // in `property`.
    QQuickItem* ShowOverAggregate(const QString& type, const QString& property, const QVariant& value,
                                  const QString& extra = {})
    {
        aggregates[0].Change(property, value);
        return Show(EditorQml(type, property, extra), &aggregates[0]);
    }

    // Each round with a view and objects of its own.
    static void RunRounds(std::span<const EditorRound> rounds)
    {
        for (const EditorRound& round : rounds)
        {
            EditorRig rig;
            rig.Run(round);
        }
    }

    // Shows the page with `editor` (QML that names itself "editor") over
    // the objects `first` and `second`; the editor.
    QQuickItem* Show(const QString& editor, QObject* first, QObject* second = nullptr)
    {
        harness.SetContextProperty(QStringLiteral("first"), first);
        harness.SetContextProperty(QStringLiteral("second"), second);
        harness.Load(Page(editor));
        QQuickItem* item = harness.Find(QStringLiteral("editor"));
        EXPECT_NE(item, nullptr);
        return item;
    }
    QQuickItem* Elsewhere() { return harness.Find(QStringLiteral("elsewhere")); }

    // The general setting "Auto apply changes" of the main window.
    void SetAutoApply(bool on)
    {
        harness.Eval(harness.AppWindow(),
                     QStringLiteral("generalSettings.autoApplyChanges = %1").arg(on ? "true" : "false"));
    }

    void Run(const EditorRound& round)
    {
        SCOPED_TRACE(round.what);
        QObject* first = MakeSubject(round.subject, 0, round.property, round.firstValue);
        QObject* second = MakeSubject(round.subject, 1, round.property, round.secondValue);
        QQuickItem* editorItem = Show(round.editor, first, second);
        QQuickItem* elsewhere = Elsewhere();
        ASSERT_NE(editorItem, nullptr);
        ASSERT_NE(elsewhere, nullptr);

        EXPECT_EQ(Shown(editorItem, round.shown), round.shownFirst);
        EXPECT_TRUE(editorItem->isEnabled());

        // While the editor has the focus, a change from outside replaces
        // what it shows and goes back nowhere.
        Focus(editorItem);
        ChangeFromOutside(round.subject, 0, round.property, round.outsideValue);
        EXPECT_EQ(Shown(editorItem, round.shown), round.shownOutside);
        EXPECT_EQ(Text(first, round.property), round.outsideValue.toString().toStdString());
        EXPECT_FALSE(Written(round.subject, 0, first, round.property));

        round.edit(harness, editorItem);
        EXPECT_EQ(Text(first, round.property), round.edited);
        EXPECT_TRUE(Written(round.subject, 0, first, round.property));
        const int firstWrites = aggregates[0].Writes(round.property);

        // Another object: its own value, and nothing goes into either, also
        // when the editor loses the focus.
        harness.Eval(editorItem, QStringLiteral("object = second"));
        EXPECT_EQ(Shown(editorItem, round.shown), round.shownSecond);
        Focus(elsewhere);
        EXPECT_EQ(Text(second, round.property), round.secondValue.toString().toStdString());
        EXPECT_FALSE(Written(round.subject, 1, second, round.property));
        EXPECT_EQ(Text(first, round.property), round.edited);
        EXPECT_EQ(aggregates[0].Writes(round.property), firstWrites);

        // No object.
        harness.Eval(editorItem, QStringLiteral("object = null"));
        EXPECT_FALSE(editorItem->isEnabled());
        EXPECT_EQ(Shown(editorItem, round.shown), round.shownNone);

        // An object that turns invalid while shown.
        harness.Eval(editorItem, QStringLiteral("object = second"));
        EXPECT_TRUE(editorItem->isEnabled());
        Focus(editorItem);
        Invalidate(round.subject, 1);
        EXPECT_FALSE(editorItem->isEnabled());
        Focus(elsewhere);
        EXPECT_EQ(aggregates[1].Writes(round.property), 0);
        EXPECT_EQ(aggregates[0].Writes(round.property), firstWrites);
    }

    // Selects the editor's whole text and types `text` over it.
    static UserEdit TypeOver(const QString& text, int finishKey = Qt::Key_Return)
    {
        return [text, finishKey](guitest::QmlViewHarness& harness, QQuickItem* editor) {
            harness.Click(editor);
            harness.Key(Qt::Key_A, Qt::ControlModifier);
            harness.Type(text);
            harness.Key(finishKey);
        };
    }

    // The harness goes first (its engine
    // deletes the device objects it owns), then the entries, then the
    // editor they reach.
    edittest::TestEditor editor;
    std::array<std::unique_ptr<DeviceEntry>, 2> devices;
    std::array<EditorAggregate, 2> aggregates;
    guitest::QmlViewHarness harness;
};
} // namespace editortest
