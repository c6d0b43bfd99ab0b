#pragma once
// The ground of the slot object tests: a small intercom configuration of
// linked entries (a VX-612 panel whose abonent sits in partner and group
// connections, gateway abonents on free slots, a service media server, a
// desktop, a VX-616S with a selector layout), the recording editor, and a
// QML engine that reads the objects as the intercom tree does.

#include "../objects/EditTestSupport.h"

#include "QtTestApp.h"
#include "entries/SelectorLayoutEntry.h"
#include "entryobjects/SlotObject.h"
#include "entryobjects/SlotObjects.h"

#include <QtCore/QObject>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace slotobjtest
{
using namespace edittest;
using UiEnums::IntercomConnectionType;

class SlotObjectFixture : public ::testing::Test
{
protected:
    SlotObjectFixture()
    {
        DeviceData panelData = MakeDevice(QStringLiteral("D1"), UiEnums::DeviceType::VX612);
        panelData.specific = Vx612Data{};
        panel = &AddDevice(std::move(panelData));
        a1 = &entrytest::AddAbonent(*panel, QStringLiteral("A1"));
        gateway = &AddDevice(MakeDevice(QStringLiteral("D2"), UiEnums::DeviceType::VX604));
        b1 = &entrytest::AddAbonent(*gateway, QStringLiteral("B1"));
        b2 = &entrytest::AddAbonent(*gateway, QStringLiteral("B2"));
        // A media server without a service block offers no service.
        service = &AddDevice(MakeDevice(QStringLiteral("M1"), UiEnums::DeviceType::Merivo));
        s1 = &entrytest::AddAbonent(*service, QStringLiteral("S1"));
        desktop = &AddDevice(entrytest::MakeDesktop(QStringLiteral("K1"), 2, 2));
        k1 = &entrytest::AddAbonent(*desktop, QStringLiteral("K1A"));
        selector = &AddDevice(MakeDevice(QStringLiteral("Z1"), UiEnums::DeviceType::VX616S));
        z1 = &entrytest::AddAbonent(*selector, QStringLiteral("Z1A"));

        // C1: A1 on its slots 3 and 4, B1 on a free slot.
        c1 = &AddConnection(QStringLiteral("C1"), IntercomConnectionType::PartnerConnection);
        a1InC1 = &OnChannelSlots(*c1, *a1, {3, 4});
        b1InC1 = &OnFreeSlot(*c1, *b1);
        // C2 and the group C3 share A1's slot 5.
        c2 = &AddConnection(QStringLiteral("C2"), IntercomConnectionType::PartnerConnection);
        OnChannelSlots(*c2, *a1, {5});
        OnFreeSlot(*c2, *b2);
        c3 = &AddConnection(QStringLiteral("C3"), IntercomConnectionType::GroupConnection);
        OnChannelSlots(*c3, *a1, {5});
        // C4: A1's slot 7 talks to the service abonent.
        c4 = &AddConnection(QStringLiteral("C4"), IntercomConnectionType::PartnerConnection);
        OnChannelSlots(*c4, *a1, {7});
        OnFreeSlot(*c4, *s1);
        // C5: the VX-616S shows B1's member on the selector key of its
        // slot 0; B1 sits on a second free slot.
        c5 = &AddConnection(QStringLiteral("C5"), IntercomConnectionType::PartnerConnection);
        OnChannelSlots(*c5, *z1, {0});
        b1InC5 = &OnFreeSlot(*c5, *b1);
        SlotEntry& key = z1->channelSlots[0];
        key.selectorLayout = std::make_unique<SelectorLayoutEntry>(key, QStringLiteral("B1"), QStringLiteral("C5"));
        key.selectorLayout->link = b1InC5->GetSelfRef();
    }

    // Objects that QML never took are not the engine's to delete: members
    // first, devices last (an abonent object tells its device's object when
    // it goes).
    ~SlotObjectFixture() override
    {
        for (auto& connection : connections)
            if (connection)
            {
                for (IcomAbonentEntry& member : connection->members)
                    delete member.object;
                delete connection->object;
            }
        for (auto& device : devices)
            if (device)
                for (AbonentEntry& abonent : device->abonents)
                {
                    for (auto* list : {&abonent.channelSlots, &abonent.freeSlots})
                        for (SlotEntry& slot : *list)
                        {
                            for (SlotIoNodeEntry* node : {&slot.inNode, &slot.outNode, &slot.ioNode})
                            {
                                for (SlotInConnectionEntry& place : node->slotsInConnection)
                                    delete place.object;
                                delete node->object;
                            }
                            delete slot.object;
                        }
                    delete abonent.object;
                }
        for (auto& device : devices)
            if (device)
                delete device->object;
    }

    DeviceEntry& AddDevice(DeviceData data)
    {
        devices.push_back(std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, devices.size()));
        return *devices.back();
    }

    IcomConnectionEntry& AddConnection(const QString& id, IntercomConnectionType type)
    {
        connections.push_back(std::make_unique<IcomConnectionEntry>(entrytest::MakeConnection(id, type)));
        return *connections.back();
    }

    // A member of `connection` for `abonent` on the Io nodes of its channel
    // slots `numbers`.
    static IcomAbonentEntry& OnChannelSlots(IcomConnectionEntry& connection, AbonentEntry& abonent,
                                            std::initializer_list<int> numbers)
    {
        IcomAbonentEntry& member = entrytest::AddMember(connection, abonent);
        member.data.slotNumbers.assign(numbers);
        for (const int number : numbers)
            entrytest::Place(abonent.channelSlots[static_cast<std::size_t>(number)].ioNode, member);
        return member;
    }

    // A member of `connection` for `abonent` on a new free slot.
    static IcomAbonentEntry& OnFreeSlot(IcomConnectionEntry& connection, AbonentEntry& abonent)
    {
        IcomAbonentEntry& member = entrytest::AddMember(connection, abonent);
        entrytest::Place(entrytest::AddFreeSlot(abonent).ioNode, member);
        return member;
    }

    SlotObject& ObjectOf(SlotEntry& slot) { return *GetSlotObject(editor, slot); }

    QVariant Run(QObject* object, const QString& expression) { return qttest::Evaluate(*engine, object, expression); }
    QObject* RunObject(QObject* object, const char* expression)
    {
        return Run(object, QString::fromLatin1(expression)).value<QObject*>();
    }

    // The records of the connections change requests sent so far, as JSON
    // text.
    std::vector<std::wstring> SentConnectionChanges() const { return editor.Sent(L"ChangeOrvIntercomConnections"); }

    // The editor outlives the entries, the entries the engine.
    TestEditor editor;
    std::vector<std::unique_ptr<DeviceEntry>> devices;
    std::vector<std::unique_ptr<IcomConnectionEntry>> connections;
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();

    DeviceEntry* panel = nullptr;
    DeviceEntry* gateway = nullptr;
    DeviceEntry* service = nullptr;
    DeviceEntry* desktop = nullptr;
    DeviceEntry* selector = nullptr;
    AbonentEntry* a1 = nullptr;
    AbonentEntry* b1 = nullptr;
    AbonentEntry* b2 = nullptr;
    AbonentEntry* s1 = nullptr;
    AbonentEntry* k1 = nullptr;
    AbonentEntry* z1 = nullptr;
    IcomConnectionEntry* c1 = nullptr;
    IcomConnectionEntry* c2 = nullptr;
    IcomConnectionEntry* c3 = nullptr;
    IcomConnectionEntry* c4 = nullptr;
    IcomConnectionEntry* c5 = nullptr;
    IcomAbonentEntry* a1InC1 = nullptr;
    IcomAbonentEntry* b1InC1 = nullptr;
    IcomAbonentEntry* b1InC5 = nullptr;
};
} // namespace slotobjtest
