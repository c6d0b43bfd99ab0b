#pragma once
// The pieces the model-specific device object tests share: device entries
// read from REST device records as the data manager reads them, their objects
// made by the device factory and driven through a QML engine, the change
// records the recording client received, and a stand-in abonent object with
// the two buffered mute flags a panel's mute permissions reach.

#include "DeviceObjectFixture.h"

#include "QtTestApp.h"
#include "entryobjects/DeviceObjects.h"
#include "intercom/DeviceType.h"
#include "json/JsonText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/Device.h"

#include <QtCore/QMetaProperty>
#include <QtQml/QJSValue>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace devspectest
{
using namespace edittest;

// A device record of `type`, with `members` (JSON members after the id and
// the type, each with a leading comma), read as the data manager reads it.
inline std::wstring DeviceRecordText(const QString& id, UiEnums::DeviceType type, const std::wstring& members)
{
    return L"{\"Id\":\"" + QtCommon::ToStdWString(id) + L"\",\"Type\":\"" +
           OrvanelCommon::DeviceTypeToStr(UiEnums::DeviceTypeTable().Find(type)) + L"\"" + members + L"}";
}

inline JSON::Value Parse(const std::wstring& text)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseString(text, value)) << "unreadable: " << QString::fromStdWString(text).toStdString();
    return value;
}

inline DeviceData ReadDeviceData(const QString& id, UiEnums::DeviceType type, const std::wstring& members)
{
    return devobjtest::DeviceFromJson(DeviceRecordText(id, type, members));
}

// The device record after the server took the change record `sent`: its
// members replace the record's, a model-specific block member by member.
inline DeviceData ReadMerged(const std::wstring& recordText, const JSON::Value& sent)
{
    JSON::Value merged = Parse(recordText);
    sent.ForEachItem([&](const std::wstring& key, const JSON::Value& member) {
        if (key.ends_with(L"Specific") && merged.FindItem(key) != nullptr)
            member.ForEachItem(
                [&](const std::wstring& inner, const JSON::Value& value) { merged.Item(key).Item(inner) = value; });
        else
            merged.Item(key) = member;
    });
    return devobjtest::DeviceFromJson(merged.ToString());
}

inline std::string Narrow(const std::wstring& text) { return QString::fromStdWString(text).toStdString(); }

// What a property panel binds to: the object, one of its values by name,
// and its `modified` and `valid`.
inline const QString kPanel = QStringLiteral(R"(
import QtQml
QtObject {
    property QtObject target
    property string watched
    property var shownValue: target && watched ? target[watched] : undefined
    property bool shownModified: target ? target.modified : false
    property bool shownValid: target ? target.valid : false
}
)");

class SpecificDeviceFixture : public ::testing::Test
{
protected:
    DeviceEntry& AddEntry(DeviceData data)
    {
        entries.push_back(std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, entries.size()));
        return *entries.back();
    }

    // The entry's object as the factory makes it, bound by a panel.
    template <class Object> Object* ObjectOf(DeviceEntry& entry)
    {
        OrvBaseObject* made = entry.GetObject([&] { return MakeDeviceObject(editor, entry); });
        auto* object = qobject_cast<Object*>(made);
        EXPECT_NE(object, nullptr) << "the factory made " << made->metaObject()->className();
        Bind(object);
        return object;
    }

    // A new panel over `object`; the object stays referenced from the
    // engine, so its collector never takes an object a test still uses.
    void Bind(QObject* object)
    {
        panel = qttest::CreateFromQml(*engine, kPanel);
        panel->setProperty("target", QVariant::fromValue(object));
        if (m_kept.isUndefined())
        {
            m_kept = engine->newArray();
            engine->globalObject().setProperty(QStringLiteral("keptObjects"), m_kept);
        }
        m_kept.setProperty(m_kept.property(QStringLiteral("length")).toUInt(), engine->newQObject(object));
    }

    QVariant Shown(const char* property)
    {
        panel->setProperty("watched", QString::fromLatin1(property));
        return panel->property("shownValue");
    }

    QVariant Run(QObject* scope, const QString& expression) { return qttest::Evaluate(*engine, scope, expression); }

    // Writes every writable property of `target` from the first with index
    // `firstProperty` on as QML would (`name = source.name`); how many.
    int CopyWritableProperties(QObject* target, QObject* source, int firstProperty)
    {
        engine->globalObject().setProperty(QStringLiteral("source"), engine->newQObject(source));
        const QMetaObject* meta = target->metaObject();
        int written = 0;
        for (int i = firstProperty; i < meta->propertyCount(); ++i)
        {
            const QMetaProperty property = meta->property(i);
            if (!property.isWritable())
                continue;
            const QString name = QString::fromLatin1(property.name());
            Run(target, QStringLiteral("%1 = source.%1").arg(name));
            EXPECT_EQ(property.read(target), property.read(source)) << name.toStdString();
            ++written;
        }
        engine->globalObject().deleteProperty(QStringLiteral("source"));
        return written;
    }

    // Applies the object's edits and returns the one record sent.
    JSON::Value Apply(QObject* object)
    {
        editor.client.Clear();
        const int id = Run(object, QStringLiteral("applyChanges(false)")).toInt();
        const auto records = SentRecords();
        EXPECT_EQ(records.size(), 1u);
        EXPECT_NE(id, -1);
        return records.empty() ? JSON::Value() : records.front();
    }

    // The device change records sent so far, as JSON values.
    std::vector<JSON::Value> SentRecords() const
    {
        std::vector<JSON::Value> records;
        for (const std::wstring& text : editor.Sent(L"ChangeDevice"))
            records.push_back(Parse(text));
        return records;
    }

    // The editor outlives the entries, the entries the engine (which deletes
    // the objects it owns).
    TestEditor editor;
    std::vector<std::unique_ptr<DeviceEntry>> entries;
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
    std::unique_ptr<QObject> panel;

private:
    QJSValue m_kept;
};
} // namespace devspectest
