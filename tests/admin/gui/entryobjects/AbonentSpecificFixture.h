#pragma once
// What the tests of the device-specific abonent objects share: a device of
// one type whose abonents carry the blocks a test chooses, their objects as
// the abonent factory makes them, QML evaluated against an object the way
// a property panel reads and writes it, and the abonent change requests the
// recording client received.

#include "../objects/EditTestSupport.h"

#include "QtTestApp.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"

#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace abonspectest
{
using namespace edittest;

class AbonentSpecificTest : public ::testing::Test
{
protected:
    // The device "D" the abonents belong to; a trunk device gets `trunk`.
    void MakeDevice(UiEnums::DeviceType type, DeviceSpecificData specific = {})
    {
        DeviceData data = entrytest::MakeDevice(QStringLiteral("D"), type);
        data.specific = std::move(specific);
        device = std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, 0);
    }

    AbonentEntry& Add(const QString& id, AbonentSpecificData specific, const QString& title = QString())
    {
        AbonentData data = entrytest::MakeAbonent(id);
        data.deviceId = QStringLiteral("D");
        data.title = title;
        data.specific = std::move(specific);
        return device->abonents.emplace_back(*device, std::move(data), device->abonents.size());
    }

    // The entry's object, as QML gets it (the engine holds it from here on).
    template <class Object> Object& ObjectOf(AbonentEntry& entry)
    {
        AbonentObject* object = GetAbonentObject(editor, entry);
        (void)Run(object, QStringLiteral("valid"));
        auto* typed = qobject_cast<Object*>(object);
        if (typed == nullptr)
            throw std::runtime_error(std::string("the factory made ") +
                                     (object != nullptr ? object->metaObject()->className() : "nothing"));
        return *typed;
    }

    QVariant Run(QObject* object, const QString& expression) { return qttest::Evaluate(*engine, object, expression); }

    std::vector<std::wstring> Sent() const { return editor.Sent(L"ChangeAbonent"); }

    // The editor outlives the entries, the entries the engine (which deletes
    // the objects it holds).
    TestEditor editor;
    std::unique_ptr<DeviceEntry> device;
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
};
} // namespace abonspectest
