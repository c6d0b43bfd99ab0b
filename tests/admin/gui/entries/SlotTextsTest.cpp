// The texts every slot, node, place and member is made with (ids, prefixes)
// and the slot's self reference, which a slot makes only when asked.

#include "EntryHarness.h"

#include "entries/SharedTexts.h"
#include "intercom/DeviceCapabilities.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"

#include <QtCore/QMetaEnum>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace entrytest;
using UiEnums::DeviceType;

TEST(SlotTextsTest, IdsOfSlotsNodesPlacesAndMembers)
{
    DeviceEntry device(MakeDevice("D", DeviceType::None), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(device, "ab.1");
    SlotEntry& slot = abonent.freeSlots.emplace_back(abonent, SlotType::Free, 18446744073709551615u);
    EXPECT_EQ(slot.GetId(), "ab.1.Free.18446744073709551615");
    EXPECT_EQ(slot.inNode.GetId(), "ab.1.Free.18446744073709551615.In");
    EXPECT_EQ(slot.outNode.GetId(), "ab.1.Free.18446744073709551615.Out");
    EXPECT_EQ(slot.ioNode.GetId(), "ab.1.Free.18446744073709551615.Io");

    IcomConnectionEntry connection(MakeConnection("c", UiEnums::IntercomConnectionType::PartnerConnection));
    IcomAbonentEntry& member = AddMember(connection, abonent);
    EXPECT_EQ(member.id, "c.ab.1");
    const SlotInConnectionEntry& place = slot.outNode.slotsInConnection.emplace_back(slot.outNode, 10, member);
    EXPECT_EQ(place.id, "ab.1.Free.18446744073709551615.Out.10.c.ab.1");

    // A place's id continues its node's in one text, however long the
    // member's id; slot and node ids are unchanged by it.
    const QString longId = QString(150, u'ж');
    IcomConnectionEntry other(MakeConnection(longId, UiEnums::IntercomConnectionType::PartnerConnection));
    IcomAbonentEntry& far = AddMember(other, abonent);
    const SlotInConnectionEntry& farPlace = slot.ioNode.slotsInConnection.emplace_back(slot.ioNode, 0, far);
    EXPECT_EQ(farPlace.id, QStringLiteral("ab.1.Free.18446744073709551615.Io.0.") + far.id);
    EXPECT_EQ(far.id, longId + QStringLiteral(".ab.1"));
    EXPECT_EQ(slot.ioNode.GetId(), "ab.1.Free.18446744073709551615.Io");
    EXPECT_EQ(slot.GetId(), "ab.1.Free.18446744073709551615");

    // Member ids of every length around the pieces a place and its node
    // put together on the stack before a text of their own.
    std::vector<std::unique_ptr<IcomConnectionEntry>> connections;
    for (qsizetype length = 40; length < 70; ++length)
    {
        connections.push_back(std::make_unique<IcomConnectionEntry>(
            MakeConnection(QString(length, u'c'), UiEnums::IntercomConnectionType::PartnerConnection)));
        IcomAbonentEntry& joined = AddMember(*connections.back(), abonent);
        const SlotInConnectionEntry& at = slot.inNode.slotsInConnection.emplace_back(slot.inNode, 7, joined);
        EXPECT_EQ(at.id, QStringLiteral("ab.1.Free.18446744073709551615.In.7.") + joined.id) << length;
    }
}

// A device keeps the server's number of its type, which every slot's prefix
// and the abonents' page sizes are read from: for every type the value the
// type table gives, and the kinds that follow from it.
TEST(SlotTextsTest, DeviceKeepsTheServerNumberOfItsType)
{
    const QMetaEnum types = QMetaEnum::fromType<DeviceType>();
    ASSERT_GT(types.keyCount(), 1);
    for (int i = 0; i < types.keyCount(); ++i)
    {
        const auto type = static_cast<DeviceType>(types.value(i));
        const DeviceEntry device(MakeDevice("D", type), DeviceStateData{}, 0);
        const auto expected = static_cast<std::int32_t>(UiEnums::DeviceTypeTable().Find(type));
        EXPECT_EQ(device.serverType, expected) << types.key(i);
        EXPECT_EQ(device.isVx616S, OrvanelCommon::IsDeviceTypeVx616S(expected)) << types.key(i);
        EXPECT_EQ(device.isVx6xx, OrvanelCommon::IsDeviceTypeVx6xx(expected)) << types.key(i);
    }
}

// Untitled pages share their prefix texts up to some page; beyond it each
// slot has its own. Either way a slot's prefix is its own to change.
TEST(SlotTextsTest, PrefixesOfManyPagesAndOwnEdits)
{
    DeviceEntry device(MakeDevice("D", DeviceType::VX612), DeviceStateData{}, 0);
    AbonentEntry& first = AddAbonent(device, "a");
    AbonentEntry& second = AddAbonent(device, "b");
    while (first.channelSlots.size() < 70 * first.slotsPerPage)
        first.AddChannelSlotsPage();
    ASSERT_EQ(first.slotsPerPage, 12u);
    const struct
    {
        std::uint64_t slot;
        const char* prefix;
    } rows[] = {{0, "1/1"}, {11, "1/12"}, {12, "2/1"}, {63 * 12 + 4, "64/5"}, {64 * 12, "65/1"}, {69 * 12 + 11, "70/12"}};
    for (const auto& row : rows)
        EXPECT_EQ(first.channelSlots[row.slot].prefix, row.prefix) << row.slot;

    second.channelSlots[0].prefix += QStringLiteral("!");
    EXPECT_EQ(first.channelSlots[0].prefix, "1/1");
    EXPECT_EQ(second.channelSlots[0].prefix, "1/1!");
    second.channelSlots[0].UpdatePrefix();
    EXPECT_EQ(second.channelSlots[0].prefix, "1/1");
}

// A desktop's keys are numbered without pages; the numbers are shared up to
// some key and built beyond it, and each slot's prefix stays its own.
TEST(SlotTextsTest, DesktopKeyNumbersWithinAndBeyondTheSharedRange)
{
    DeviceEntry device(MakeDesktop("D", 20, 15), DeviceStateData{}, 0);
    AbonentEntry& first = AddAbonent(device, "a");
    AbonentEntry& second = AddAbonent(device, "b");
    ASSERT_EQ(first.channelSlots.size(), 300u);
    ASSERT_EQ(first.slotsPerPage, 0u);
    for (const std::uint64_t slot : {0u, 9u, 99u, 254u, 255u, 256u, 299u})
        EXPECT_EQ(first.channelSlots[slot].prefix, QString::number(slot + 1)) << slot;
    second.channelSlots[0].prefix += QStringLiteral("!");
    second.channelSlots[280].prefix += QStringLiteral("!");
    EXPECT_EQ(first.channelSlots[0].prefix, "1");
    EXPECT_EQ(first.channelSlots[280].prefix, "281");
    EXPECT_EQ(second.channelSlots[0].prefix, "1!");
    second.channelSlots[0].UpdatePrefix();
    EXPECT_EQ(second.channelSlots[0].prefix, "1");
}

// A slot made on a titled page has the prefix a slot gets when its page
// title is set afterwards and the prefix rebuilt; a title of blanks, or
// none, numbers the page.
TEST(SlotTextsTest, SlotMadeOnATitledPageHasThePrefixOfTheTitleSetLater)
{
    DeviceEntry device(MakeDevice("D", DeviceType::VX612), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(device, "a");
    const struct
    {
        const char* title;
        std::uint64_t number;
        const char* prefix;
    } rows[] = {{"Studio", 0, "Studio/1"},  {"  Studio 2 ", 13, "Studio 2/2"}, {"", 14, "2/3"},
                {"   ", 26, "3/3"},         {"S", 11, "S/12"},             {"Page", 64 * 12, "Page/1"}};
    for (const auto& row : rows)
    {
        const QString title = QString::fromUtf8(row.title);
        SlotEntry& made = abonent.freeSlots.emplace_back(abonent, SlotType::Channel, row.number, title);
        SlotEntry& later = abonent.freeSlots.emplace_back(abonent, SlotType::Channel, row.number);
        later.groupDescription = title;
        later.UpdatePrefix();
        EXPECT_EQ(made.prefix, row.prefix) << row.title;
        EXPECT_EQ(later.prefix, made.prefix) << row.title;
        EXPECT_EQ(made.groupDescription, title);
    }
    // Free slots are "*" whatever the title.
    EXPECT_EQ(abonent.freeSlots.emplace_back(abonent, SlotType::Free, 0, QStringLiteral("Studio")).prefix, "*");
}

// Pages of one title share their prefix texts across abonents; titles come
// and go in any order (the one met last is recognised without a lookup), a
// title equal in text but held apart gets the same prefixes, a title changed
// in place by one slot leaves the others' alone, and titles beyond those
// kept still get their own right prefixes.
TEST(SlotTextsTest, PrefixesOfTitledPagesAcrossAbonentsAndManyTitles)
{
    DeviceEntry device(MakeDevice("D", DeviceType::VX612), DeviceStateData{}, 0);
    AbonentEntry& first = AddAbonent(device, "a");
    AbonentEntry& second = AddAbonent(device, "b");
    const auto make = [](AbonentEntry& abonent, const QString& title, std::uint64_t number) -> SlotEntry& {
        return abonent.freeSlots.emplace_back(abonent, SlotType::Channel, number, title);
    };
    const QString studio = QStringLiteral("Studio");
    const QString hall = QStringLiteral(" Hall ");
    SlotEntry& a1 = make(first, studio, 0);
    SlotEntry& b1 = make(second, QString::fromUtf8("Studio"), 12); // equal text, data of its own
    SlotEntry& a2 = make(first, hall, 1);
    SlotEntry& b2 = make(second, studio, 13);
    EXPECT_EQ(a1.prefix, "Studio/1");
    EXPECT_EQ(b1.prefix, "Studio/1");
    EXPECT_EQ(a2.prefix, "Hall/2");
    EXPECT_EQ(b2.prefix, "Studio/2");
    EXPECT_EQ(a1.prefix.constData(), b1.prefix.constData()) << "one text for both pages";

    a1.groupDescription.append(QStringLiteral(" B")); // the title changed in place
    a1.UpdatePrefix();
    EXPECT_EQ(a1.prefix, "Studio B/1");
    EXPECT_EQ(b1.prefix, "Studio/1");
    EXPECT_EQ(make(second, studio, 24).prefix, "Studio/1");
    b1.prefix += QStringLiteral("!");
    EXPECT_EQ(make(first, studio, 36).prefix, "Studio/1") << "a slot's edit is its own";

    for (int i = 0; i < 300; ++i)
    {
        const QString title = QStringLiteral("Room %1").arg(i);
        EXPECT_EQ(make(first, title, static_cast<std::uint64_t>(i % 12)).prefix,
                  title + QStringLiteral("/%1").arg(i % 12 + 1))
            << i;
    }
    EXPECT_EQ(make(second, QStringLiteral("Room 299"), 64 * 12 + 3).prefix, "Room 299/4");
    EXPECT_EQ(make(second, studio, 5).prefix, "Studio/6");
}

// Page titles come from the panel's page list, converted as every record
// text is (a NUL ends it, characters beyond the Basic Multilingual Plane
// keep their pairs), the same on the pages of every abonent, while a slot's
// edit stays its own, and titles beyond those the process keeps are still
// right (which titles are kept depends on the tests run before, so sharing
// itself is not asked here). Titles and prefixes outlive their slots.
TEST(SlotTextsTest, PageTitlesAreOneTextPerTitleAndOutliveTheirSlots)
{
    const std::vector<std::wstring> names = {L"Studio", std::wstring(L"Hall\0x", 6), L"Room \U0001F600", L" "};
    DeviceData data = MakeDevice("D", DeviceType::VX612);
    Vx612Data panel;
    for (std::size_t page = 0; page < names.size(); ++page)
        panel.pagesInfo.push_back({static_cast<std::uint32_t>(page), names[page]});
    data.specific = panel;
    auto device = std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, 0);
    AbonentEntry& first = AddAbonent(*device, "a");
    AbonentEntry& second = AddAbonent(*device, "b");
    for (AbonentEntry* abonent : {&first, &second})
        while (abonent->channelSlots.size() < names.size() * abonent->slotsPerPage)
            abonent->AddChannelSlotsPage();
    const char* const prefixes[] = {"Studio/1", "Hall/1", "Room \xF0\x9F\x98\x80/1", "4/1"};
    for (std::size_t page = 0; page < names.size(); ++page)
    {
        const SlotEntry& a = first.channelSlots[page * first.slotsPerPage];
        const SlotEntry& b = second.channelSlots[page * second.slotsPerPage];
        EXPECT_EQ(a.groupDescription, QtCommon::ToQString(names[page])) << page;
        EXPECT_EQ(a.prefix, QString::fromUtf8(prefixes[page])) << page;
        EXPECT_EQ(b.groupDescription, a.groupDescription) << page;
        EXPECT_EQ(b.prefix, a.prefix) << page;
    }

    SlotEntry& edited = first.channelSlots[0];
    edited.groupDescription.append(QStringLiteral(" B"));
    edited.UpdatePrefix();
    EXPECT_EQ(edited.prefix, "Studio B/1");
    EXPECT_EQ(first.channelSlots[1].groupDescription, "Studio") << "an edit is the slot's own";
    EXPECT_EQ(second.channelSlots[0].prefix, "Studio/1");

    const QString title = second.channelSlots[0].groupDescription;
    const QString prefix = second.channelSlots[1].prefix;
    device.reset();
    EXPECT_EQ(title, "Studio");
    EXPECT_EQ(prefix, "Studio/2");

    // Many more titles than are kept: each page still gets its own title.
    DeviceData many = MakeDevice("M", DeviceType::VX612);
    Vx612Data pages;
    for (int page = 0; page < 300; ++page)
        pages.pagesInfo.push_back({static_cast<std::uint32_t>(page), L"Desk " + std::to_wstring(page)});
    many.specific = pages;
    DeviceEntry manyDevice(std::move(many), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(manyDevice, "m");
    while (abonent.channelSlots.size() < 300 * abonent.slotsPerPage)
        abonent.AddChannelSlotsPage();
    for (int page = 0; page < 300; ++page)
    {
        const SlotEntry& slot = abonent.channelSlots[static_cast<std::uint64_t>(page) * abonent.slotsPerPage + 2];
        EXPECT_EQ(slot.groupDescription, QStringLiteral("Desk %1").arg(page)) << page;
        EXPECT_EQ(slot.prefix, QStringLiteral("Desk %1/3").arg(page)) << page;
    }
}

// A page's slots take their prefixes from what was looked up once for the
// page, kept across abonents and devices: every slot's prefix is the one it
// builds itself, whatever pages of other panel types, sizes, numbers and
// titles (equal, empty, blank) came in between; a key past a panel's
// reserved key is one further on.
TEST(SlotTextsTest, PagePrefixesLookedUpOncePerPageAreEachSlotsOwn)
{
    const std::vector<std::wstring> titles = {L"Studio", L"", L"  ", L"Studio", L"Hall", L"  "};
    std::vector<std::unique_ptr<DeviceEntry>> devices;
    for (const DeviceType type : {DeviceType::VX612, DeviceType::VX616S, DeviceType::VX624, DeviceType::VX640,
                                  DeviceType::VX601, DeviceType::VX624})
    {
        DeviceData data = MakeDevice(QStringLiteral("D%1").arg(devices.size()), type);
        Vx612Data panel;
        for (std::size_t page = 0; page < titles.size(); ++page)
            panel.pagesInfo.push_back({static_cast<std::uint32_t>(page), titles[page]});
        data.specific = panel;
        devices.push_back(std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, 0));
        AddAbonent(*devices.back(), "a");
        AddAbonent(*devices.back(), "b");
    }
    // Pages grown in turns over all abonents, as members ask for them.
    constexpr std::uint64_t kPages = 7;
    for (std::uint64_t page = 1; page < kPages; ++page)
        for (const auto& device : devices)
            for (AbonentEntry& abonent : device->abonents)
            {
                ASSERT_NE(abonent.slotsPerPage, 0u);
                ASSERT_TRUE(abonent.CanAddChannelSlotsPage());
                abonent.AddChannelSlotsPage();
            }
    for (const auto& device : devices)
        for (AbonentEntry& abonent : device->abonents)
        {
            ASSERT_EQ(abonent.channelSlots.size(), kPages * abonent.slotsPerPage);
            for (SlotEntry& slot : abonent.channelSlots)
            {
                const QString made = slot.prefix;
                slot.UpdatePrefix();
                EXPECT_EQ(made, slot.prefix) << slot.GetId().toStdString() << " on " << device->serverType;
            }
        }

    // The looked-up pages themselves, one title object each, in an order
    // that takes pages of one title, number or type in turns: the number
    // counts for an empty or blank title only, the type for its keys.
    const QString studio = QStringLiteral("Studio");
    const QString blank = QStringLiteral("  ");
    const QString none;
    const struct
    {
        const QString* title;
        std::uint64_t page;
        DeviceType type;
        std::uint64_t index;
        const char* prefix;
    } pages[] = {{&blank, 2, DeviceType::VX612, 0, "3/1"},       {&blank, 5, DeviceType::VX612, 0, "6/1"},
                 {&blank, 2, DeviceType::VX612, 11, "3/12"},     {&studio, 0, DeviceType::VX624, 12, "Studio/14"},
                 {&studio, 3, DeviceType::VX624, 11, "Studio/12"}, {&studio, 0, DeviceType::VX612, 11, "Studio/12"},
                 {&none, 1, DeviceType::VX640, 18, "2/20"},      {&none, 1, DeviceType::VX640, 17, "2/18"},
                 {&none, 4, DeviceType::VX640, 0, "5/1"},        {&none, 1, DeviceType::VX624, 12, "2/14"}};
    for (const auto& page : pages)
    {
        const auto serverType = static_cast<std::int32_t>(UiEnums::DeviceTypeTable().Find(page.type));
        const std::uint64_t perPage = OrvanelCommon::GetDeviceSlotsPerPage(serverType);
        const QString* prefixes = detail::PagePrefixes(*page.title, page.page, perPage, serverType);
        ASSERT_NE(prefixes, nullptr);
        EXPECT_EQ(prefixes[page.index], page.prefix) << page.page << " " << page.index;
    }
    // A page longer than any panel's is left to its slots.
    EXPECT_EQ(detail::PagePrefixes(studio, 0, 1000, 0), nullptr);
}

TEST(SlotTextsTest, SelfReferenceIsOneCellAndDiesWithTheSlot)
{
    DeviceEntry device(MakeDevice("D", DeviceType::None), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(device, "a");
    SlotEntry& slot = AddFreeSlot(abonent);
    const EntryLink<SlotEntry> link = slot.GetSelfRef();
    EXPECT_EQ(LinkedEntry(link), &slot);
    EXPECT_EQ(slot.GetSelfRef(), link) << "every holder gets the same cell";
    AddFreeSlot(abonent); // never asked for its link
    abonent.freeSlots.clear();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(*link, nullptr) << "set but dead";
}
} // namespace
