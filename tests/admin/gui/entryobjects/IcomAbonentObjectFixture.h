#pragma once
// The ground of the connection member object tests: the recording editor,
// devices with abonents, one connection whose members are linked to them
// the way the data manager links them, the member objects made by their
// factory, and a QML engine that reads and writes them as the panels do.

#include "../objects/EditTestSupport.h"

#include "EntryObjectTestSupport.h"
#include "QtTestApp.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"

#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace icomabtest
{
using namespace edittest;
using UiEnums::AudioIoMode;
using UiEnums::DeviceType;
using UiEnums::IntercomIoMode;
using UiEnums::IntercomOperationMode;

class IcomAbonentObjectFixture : public ::testing::Test
{
protected:
    DeviceEntry& AddDevice(DeviceType type, DeviceSpecificData specific = {})
    {
        DeviceData data = entrytest::MakeDevice(QStringLiteral("D%1").arg(devices.size() + 1), type);
        data.specific = std::move(specific);
        return *devices.emplace_back(std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, devices.size()));
    }

    // An abonent on a new device of `type`, titled after its id.
    AbonentEntry& AddAbonent(DeviceType type, const QString& id, AudioIoMode mode = AudioIoMode::Default)
    {
        AbonentEntry& abonent = entrytest::AddAbonent(AddDevice(type), id, mode);
        abonent.data.title = id.toUpper();
        return abonent;
    }

    AbonentEntry& AddDectAbonent(const QString& id, UiEnums::DectAbonentType dectType)
    {
        AbonentEntry& abonent = AddAbonent(DeviceType::DECT, id);
        AbonentDectSpecificData dect;
        dect.dectAbonentType = dectType;
        abonent.data.specific = dect;
        return abonent;
    }

    void MakeConnection(UiEnums::IntercomConnectionType type = UiEnums::IntercomConnectionType::PartnerConnection)
    {
        connection = std::make_unique<IcomConnectionEntry>(entrytest::MakeConnection(QStringLiteral("C1"), type));
    }

    IcomAbonentEntry& AddMember(AbonentEntry& abonent, IntercomIoMode ioMode = IntercomIoMode::Io)
    {
        if (!connection)
            MakeConnection();
        return entrytest::AddMember(*connection, abonent, ioMode);
    }

    // A member whose abonent is unknown to the client: no channel record.
    IcomAbonentEntry& AddMemberWithoutChannel(const QString& abonentId)
    {
        if (!connection)
            MakeConnection();
        IcomAbonentData data;
        data.abonentId = abonentId;
        return connection->members.emplace_back(*connection, std::move(data), connection->members.size());
    }

    IcomAbonentObject& ObjectOf(IcomAbonentEntry& member)
    {
        return entryobjecttest::Own(*engine, GetIcomAbonentObject(editor, member));
    }

    QVariant Run(QObject& object, const char* expression)
    {
        return qttest::Evaluate(*engine, &object, QString::fromUtf8(expression));
    }
    QString Text(QObject& object, const char* expression) { return Run(object, expression).toString(); }

    // The connections changes sent, as JSON text.
    std::vector<std::wstring> SentConnections() const { return editor.Sent(L"ChangeOrvIntercomConnections"); }

    TestEditor editor;
    std::vector<std::unique_ptr<DeviceEntry>> devices;
    std::unique_ptr<IcomConnectionEntry> connection;
    // Last: the objects go with the engine while their entries still live.
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
};
} // namespace icomabtest
