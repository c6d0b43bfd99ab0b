// The texts by which the tree, the connection tables, the matrix panels and
// the property panels show entries. Most are built from several entries at
// once and on each call, so they follow the entries at once; only a slot's
// prefix and name are stored and rebuilt by their update operations. A link
// that is no longer live gives an empty piece, never an error.

#include "entries/AbonentEntry.h"
#include "entries/DecimalText.h"
#include "entries/DeviceEntry.h"
#include "entries/GPIOInfoEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/MatrixGroupEntry.h"
#include "entries/SelectorLayoutEntry.h"
#include "entries/SharedTexts.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "intercom/DeviceCapabilities.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/QtText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QStringBuilder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

namespace OrvAdmin::Ui
{
using OrvanelCommon::Ui::EnumConvert;
using OrvanelCommon::Ui::IntercomConnectionSubtype;
using OrvanelCommon::Ui::IntercomConnectionType;
using OrvanelCommon::Ui::IntercomIoMode;

namespace
{
QString OrId(const QString& title, const QString& id) { return title.isEmpty() ? id : title; }

bool IsGroup(const IcomConnectionEntry& connection)
{
    return connection.data.connectionType == IntercomConnectionType::GroupConnection;
}

// The abonent whose slot holds `place`.
const AbonentEntry& AbonentOf(const SlotInConnectionEntry& place) { return *place.ioNode->GetSlot()->abonent; }

// Object and tree titles of a place differ only in the member texts they
// take: with or without the id as a fall-back.
QString PlaceTitle(const SlotInConnectionEntry& place, bool orId)
{
    const IcomAbonentEntry* member = place.GetIcomAbonentEntry();
    if (member == nullptr)
        return {};
    QString title;
    if (place.ioNode->slotsInConnection.size() == 1)
        title = place.ioNode->GetTitle() + QLatin1Char(' ');
    // A master proxy trunk's member speaks for the party behind the proxy:
    // it is named itself, not by its partner.
    if (AbonentOf(place).IsMasterProxyTrunkAbonent())
        title += orId ? member->GetDisplayTitleOrId() : member->GetDisplayTitle();
    else
        title += orId ? member->GetOppositeTitleOrId() : member->GetOppositeTitle();
    return title + place.GetSuffix();
}
} // namespace

QString DeviceEntry::GetTitleOrId() const { return OrId(data.title, data.deviceId); }

QString GPIOInfoEntry::GetDeviceTitleOrId() const { return OrId(data.deviceTitle, data.deviceId); }

bool DeviceEntry::IsVx6xxDeviceEmulator() const
{
    return std::visit(
        [](const auto& block) {
            if constexpr (std::is_base_of_v<Vx6xxPanelData, std::decay_t<decltype(block)>>)
                return block.deviceClass == OrvanelCommon::Ui::Vx6xxDeviceClass::Emulator;
            else
                return false;
        },
        data.specific);
}

bool DeviceEntry::IsMasterProxyTrunk() const
{
    if (data.deviceType != OrvanelCommon::Ui::DeviceType::Trunk)
        return false;
    const auto* trunk = std::get_if<TrunkDeviceData>(&data.specific);
    return trunk != nullptr && trunk->trunkRole == OrvanelCommon::Ui::TrunkRole::Master &&
           trunk->trunkOperationMode == OrvanelCommon::Ui::TrunkOperationMode::Proxy;
}

QString AbonentEntry::GetTitleOrId() const { return OrId(data.title, data.abonentId); }

QString AbonentEntry::GetTreeTitle() const
{
    if (device->isVx6xx && device->abonents.size() == 1)
    {
        switch (panelState)
        {
        case 0:
            return device->GetTitleOrId() + QStringLiteral(" : ") + GetTitleOrId();
        case 1:
            return device->GetTitleOrId();
        case 2:
            return GetTitleOrId();
        default:
            break;
        }
    }
    return GetTitleOrId();
}

void AbonentEntry::SetPanelTitleMode(bool showDevice, bool showAbonent)
{
    if (!device->isVx6xx)
        return;
    if (showDevice)
        panelState = showAbonent ? 0 : 1;
    else if (showAbonent)
        panelState = 2;
}

QString AbonentEntry::GetMatrixGroupName() const
{
    const MatrixGroupEntry* group = LinkedEntry(matrixGroup);
    return group ? group->data.name : QString();
}

QString AbonentEntry::GetGroupedTitle() const
{
    const QString title = GetTitleOrId();
    if (title.isEmpty())
        return {};
    const QString group = GetMatrixGroupName();
    return group.isEmpty() ? title : QStringLiteral("%1: %2").arg(group, title);
}

QString AbonentEntry::GetAliasOrTitleOrId() const
{
    return !data.alias.isEmpty() && data.showAlias ? data.alias : GetTitleOrId();
}

bool AbonentEntry::IsMasterProxyTrunkAbonent() const { return device->IsMasterProxyTrunk(); }

namespace detail
{
QString PermanentText(QStringView text)
{
    // Never freed: the tables that hand these texts out are bounded and live
    // to the end, and slots that die during static destruction still hold
    // copies. A NUL follows, as in Qt's own texts.
    auto* units = new char16_t[static_cast<std::size_t>(text.size()) + 1];
    std::copy(text.utf16(), text.utf16() + text.size(), units);
    units[text.size()] = u'\0';
    return QString::fromRawData(reinterpret_cast<const QChar*>(units), text.size());
}

QString SharedPageTitle(const std::wstring& title)
{
    // A panel's pages are named after a site's rooms and desks: few titles,
    // each on the pages of many abonents. As many as the prefixes keep.
    constexpr std::size_t kTitles = 256;
    if (title.empty())
        return QtCommon::ToQString(title);
    // Reached through a pointer that is never freed: the texts stay
    // reachable for the leak checker after static destruction.
    static auto& titles = *new std::unordered_map<std::wstring, QString>;
    if (const auto found = titles.find(title); found != titles.end())
        return found->second;
    if (titles.size() >= kTitles)
        return QtCommon::ToQString(title);
    return titles.try_emplace(title, PermanentText(QtCommon::ToQString(title))).first->second;
}
} // namespace detail

namespace
{
// Prefix texts are few and repeat over hundreds of thousands of slots: the
// slots share them (built once, on the GUI thread like every entry, and kept
// as permanent texts). The text at `index` of `shared`, built on first use;
// an index beyond the table gets a text of its own.
template <class Build> QString SharedText(std::vector<QString>& shared, std::uint64_t index, const Build& build)
{
    if (index >= shared.size())
        return build();
    QString& text = shared[index];
    if (text.isNull())
        text = detail::PermanentText(build());
    return text;
}

// "page/key" for a page without a title.
QString NumberedPrefix(std::uint64_t page, std::int32_t key)
{
    constexpr std::uint64_t kPages = 64;
    constexpr std::int32_t kKeys = 64;
    const auto build = [&] { return QString(detail::DecimalText(page).View() % u'/' % detail::DecimalText(key).View()); };
    if (page >= kPages || key < 0 || key >= kKeys)
        return build();
    static auto& shared = *new std::vector<QString>(kPages * kKeys); // reachable to the end, see PermanentText
    return SharedText(shared, page * kKeys + static_cast<std::uint64_t>(key), build);
}

// The prefix of the key `key` (from 1) on the page `page` (from 1) with the
// title `title`: "title/key" with the title trimmed, or "page/key" when the
// title is empty or blank. Panels of one configuration give their pages few
// names (a site's rooms and desks), so the prefixes of a title are shared
// like the numbered ones, for the first `kTitles` titles met; a slot of a
// later title, or beyond the first keys, builds its own. The slots of one
// page hold one title text, so the title looked up last is recognised by
// its data without hashing or trimming; it is held, so its data cannot be
// freed and reused for another text meanwhile.
QString PagePrefix(const QString& title, std::uint64_t page, std::int32_t key)
{
    if (title.isEmpty())
        return NumberedPrefix(page, key);
    constexpr std::int32_t kKeys = 64;
    constexpr std::size_t kTitles = 256;
    struct Prefixes
    {
        bool blank = false;
        std::vector<QString> keys;
    };
    struct Titles
    {
        std::unordered_map<QString, Prefixes> prefixes;
        QString lastTitle;
        Prefixes* last = nullptr;
    };
    static auto& titles = *new Titles;
    const auto build = [&](QStringView trimmed) {
        return trimmed.isEmpty() ? NumberedPrefix(page, key)
                                 : QString(trimmed % u'/' % detail::DecimalText(key).View());
    };
    if (key < 0 || key >= kKeys)
        return build(QStringView(title).trimmed());
    if (titles.last == nullptr || title.constData() != titles.lastTitle.constData() ||
        title.size() != titles.lastTitle.size())
    {
        auto found = titles.prefixes.find(title);
        if (found == titles.prefixes.end())
        {
            if (titles.prefixes.size() >= kTitles)
                return build(QStringView(title).trimmed());
            found = titles.prefixes.try_emplace(title).first;
            found->second.blank = QStringView(title).trimmed().isEmpty();
            if (!found->second.blank)
                found->second.keys.resize(kKeys);
        }
        titles.lastTitle = title;
        titles.last = &found->second; // map elements keep their address
    }
    if (titles.last->blank)
        return NumberedPrefix(page, key);
    return SharedText(titles.last->keys, static_cast<std::uint64_t>(key),
                      [&] { return build(QStringView(titles.lastTitle).trimmed()); });
}

// The key number of a slot of an abonent without pages (a desktop's layout).
QString NumberPrefix(std::uint64_t number)
{
    static auto& shared = *new std::vector<QString>(256);
    return SharedText(shared, number, [number] { return detail::DecimalText(number).View().toString(); });
}

// The prefix of the slot at `index` on the page `page` (from 0) of
// `perPage` slots, a panel of the server's type `serverType`, its page
// titled `title`. Keys after a panel's reserved key sit one place further
// on.
QString BuildPagePrefix(const QString& title, std::uint64_t page, std::uint64_t index, std::int32_t serverType)
{
    const std::int32_t key =
        OrvanelCommon::ShiftPastServiceChannelSlot(serverType, static_cast<std::int32_t>(index));
    return PagePrefix(title, page + 1, key + 1);
}

} // namespace

namespace detail
{
const QString* PagePrefixes(const QString& title, std::uint64_t page, std::uint64_t perPage, std::int32_t serverType)
{
    // The pages of a configuration are alike across its abonents (a
    // panel type's page numbers, a site's few page names): their prefixes
    // are kept by page in a small table of rows, a row picked from the
    // page's own values and replaced when another page takes its place. A
    // titled page's prefixes do not depend on its number, so the pages of
    // one title share a row. A row holds its page's title, so the title's
    // data cannot be freed and reused by another title meanwhile.
    struct PageRow
    {
        QString title;
        std::uint64_t page = 0;
        std::uint64_t perPage = 0; // 0: an unused row
        std::int32_t serverType = 0;
        std::vector<QString> prefixes; // by index on the page
    };
    constexpr std::size_t kRows = 1024;
    // Pages are far shorter; a longer one is left to its slots.
    constexpr std::uint64_t kRowKeys = 64;
    if (perPage == 0 || perPage > kRowKeys)
        return nullptr;
    static auto& rows = *new std::array<PageRow, kRows>; // reachable to the end, see PermanentText
    const std::uint64_t rowPage = QStringView(title).trimmed().isEmpty() ? page : 0;
    const auto data = reinterpret_cast<std::uintptr_t>(title.constData());
    const std::size_t hash = static_cast<std::size_t>((rowPage * 31u + perPage) * 37u) ^
                             static_cast<std::size_t>(serverType) * 7u ^ static_cast<std::size_t>(data >> 4);
    PageRow& row = rows[hash % kRows];
    if (row.page != rowPage || row.perPage != perPage || row.serverType != serverType ||
        row.title.constData() != title.constData() || row.title.size() != title.size())
    {
        row.perPage = 0; // unused until whole
        row.prefixes.resize(static_cast<std::size_t>(perPage));
        for (std::uint64_t index = 0; index < perPage; ++index)
            row.prefixes[static_cast<std::size_t>(index)] = BuildPagePrefix(title, page, index, serverType);
        row.title = title;
        row.page = rowPage;
        row.perPage = perPage;
        row.serverType = serverType;
    }
    return row.prefixes.data();
}
} // namespace detail

void SlotEntry::UpdatePrefix()
{
    if (slotType == SlotType::Free)
    {
        prefix = QStringLiteral("*");
        return;
    }
    const std::uint64_t perPage = abonent->slotsPerPage;
    if (perPage == 0)
    {
        prefix = NumberPrefix(number + 1);
        return;
    }
    // Every slot of a configuration passes here: a 32-bit division where
    // the numbers allow (a 64-bit one took a tenth of this function's time).
    std::uint64_t page = 0;
    std::uint64_t index = 0;
    if ((number | perPage) <= UINT32_MAX)
    {
        page = static_cast<std::uint32_t>(number) / static_cast<std::uint32_t>(perPage);
        index = static_cast<std::uint32_t>(number) % static_cast<std::uint32_t>(perPage);
    }
    else
    {
        page = number / perPage;
        index = number % perPage;
    }
    prefix = BuildPagePrefix(groupDescription, page, index, abonent->device->serverType);
}

QString SlotEntry::BuildName() const
{
    QString text;
    for (const SlotIoNodeEntry* node : {&inNode, &outNode, &ioNode})
    {
        if (!node->HasConnections())
            continue;
        if (!text.isEmpty())
            text += QStringLiteral("; ");
        text += node->GetConnectionsDescription();
    }
    return text;
}

void SlotEntry::StoreName(const QString& text) const
{
    nameDeferred = false;
    if (text.isNull())
        name.reset();
    else if (name)
        *name = text;
    else
        name = std::make_unique<QString>(text);
}

QString SlotEntry::UpdateName()
{
    QString text = BuildName();
    StoreName(text);
    return text;
}

const QString& SlotEntry::GetName() const
{
    static const QString none;
    if (nameDeferred)
        StoreName(BuildName());
    return name ? *name : none;
}

QString SlotIoNodeEntry::GetConnectionsDescription() const
{
    const bool ownName = GetSlot()->abonent->IsMasterProxyTrunkAbonent();
    QString text;
    for (const auto& place : slotsInConnection)
    {
        // A dead member leaves its part empty; the separator stays, so the
        // parts keep their places.
        if (const IcomAbonentEntry* member = place.GetIcomAbonentEntry())
            text += (ownName ? member->GetDisplayTitleOrId() : member->GetOppositeTitleOrId()) + place.GetSuffix();
        text += QStringLiteral("; ");
    }
    if (!text.isEmpty())
        text.chop(2);
    return text;
}

QString SlotIoNodeEntry::GetTitle() const
{
    if (!IsMainIoNode())
        return EnumConvert::IntercomIoModeToStr(direction);
    if (slotsInConnection.size() >= 2)
        return GetSlot()->prefix + QLatin1Char(' ') + GetConnectionsDescription();
    if (direction == IntercomIoMode::In || direction == IntercomIoMode::Out)
        return GetSlot()->prefix + QStringLiteral(" (") + EnumConvert::IntercomIoModeToStr(direction) + QLatin1Char(')');
    return GetSlot()->prefix;
}

QString SlotInConnectionEntry::GetSuffix() const
{
    const IcomAbonentEntry* member = GetIcomAbonentEntry();
    if (member == nullptr || member->slotsInConnection.size() < 2 || ioNode->GetSlot()->slotType == SlotType::Free)
        return {};
    QStringList prefixes;
    member->EnumerateSlotsInConnections([&](const SlotInConnectionEntry& other) {
        if (&other != this)
            prefixes.append(other.ioNode->GetSlot()->prefix);
    });
    if (prefixes.isEmpty())
        return {};
    return QCoreApplication::translate("SlotInConnectionEntry", " (copy of %1)").arg(prefixes.join(QStringLiteral(", ")));
}

QString SlotInConnectionEntry::GetTitle() const { return PlaceTitle(*this, false); }

QString SlotInConnectionEntry::GetTreeTitle() const { return PlaceTitle(*this, true); }

QString SlotInConnectionEntry::GetPartnerTypeText() const
{
    const IcomAbonentEntry* member = GetIcomAbonentEntry();
    if (member == nullptr)
        return {};
    const IcomConnectionData& connection = member->connection->data;
    if (IsGroup(*member->connection))
        return connection.subtype != IntercomConnectionSubtype::None
                   ? EnumConvert::IntercomConnectionSubtypeToStr(connection.subtype)
                   : EnumConvert::AbonentTypeToStr(OrvanelCommon::Ui::AbonentType::Group);
    const IcomAbonentEntry* partner = member->GetPartner();
    if (connection.subtype == IntercomConnectionSubtype::Proxy && connection.subtypeAbonents &&
        !connection.subtypeAbonents->empty())
    {
        // A master proxy trunk's own abonent is the one the proxy lists.
        const AbonentEntry& abonent = AbonentOf(*this);
        const bool ownKey = abonent.IsMasterProxyTrunkAbonent();
        if (!ownKey && partner == nullptr)
            return {};
        const QString& key = ownKey ? abonent.data.abonentId : partner->data.abonentId;
        if (const auto found = connection.subtypeAbonents->find(key); found != connection.subtypeAbonents->end())
            return QCoreApplication::translate("IcomAbonentEntry", "Trunk %1")
                .arg(EnumConvert::AbonentTypeToStr(found->second.abonentType));
    }
    return partner ? EnumConvert::AbonentTypeToStr(partner->data.abonentType) : QString();
}

QString SelectorLayoutEntry::GetTitle() const
{
    const IcomAbonentEntry* member = LinkedEntry(link);
    return slot->prefix + QLatin1Char(' ') + (member ? member->GetDisplayTitleOrId() : text);
}

QString IcomAbonentEntry::GetProxyName() const
{
    const IcomConnectionData& record = connection->data;
    if (record.subtype != IntercomConnectionSubtype::Proxy || !record.subtypeAbonents)
        return {};
    const auto found = record.subtypeAbonents->find(data.abonentId);
    return found != record.subtypeAbonents->end() ? found->second.text : QString();
}

QString IcomAbonentEntry::GetDisplayTitle() const
{
    if (QString proxy = GetProxyName(); !proxy.isEmpty())
        return proxy;
    const AbonentEntry* abonent = GetAbonentEntry();
    return abonent ? abonent->data.title : QString();
}

QString IcomAbonentEntry::GetDisplayTitleOrId() const
{
    if (QString proxy = GetProxyName(); !proxy.isEmpty())
        return proxy;
    const AbonentEntry* abonent = GetAbonentEntry();
    return abonent ? abonent->GetTitleOrId() : QString();
}

QString IcomAbonentEntry::GetOppositeAbonentId() const
{
    if (IsGroup(*connection))
        return {};
    const IcomAbonentEntry* partner = GetPartner();
    return partner ? partner->data.abonentId : QString();
}

QString IcomAbonentEntry::GetOppositeTitle() const
{
    if (IsGroup(*connection))
        return connection->data.name;
    const IcomAbonentEntry* partner = GetPartner();
    return partner ? partner->GetDisplayTitle() : QString();
}

QString IcomAbonentEntry::GetOppositeTitleOrId() const
{
    if (IsGroup(*connection))
        return OrId(connection->data.name, connection->data.connectionId);
    const IcomAbonentEntry* partner = GetPartner();
    return partner ? partner->GetDisplayTitleOrId() : QString();
}

QString IcomAbonentEntry::GetAutomationNamesText() const
{
    return QStringList(automationNames.begin(), automationNames.end()).join(QStringLiteral("; "));
}

namespace
{
const IcomAbonentEntry* ReplicationMaster(const IcomConnectionEntry& connection)
{
    for (const auto& member : connection.members)
        if (member.data.role == OrvanelCommon::Ui::IntercomRole::ReplicationMaster)
            return &member;
    return nullptr;
}
} // namespace

QString IcomConnectionEntry::GetReplicationMasterAbonentId() const
{
    const IcomAbonentEntry* master = ReplicationMaster(*this);
    return master ? master->data.abonentId : QString();
}

QString IcomConnectionEntry::GetReplicationMasterName() const
{
    const IcomAbonentEntry* master = ReplicationMaster(*this);
    return master ? master->GetDisplayTitleOrId() : QString();
}

QString IcomConnectionEntry::GetAdminConnectionId() const
{
    return data.commutationType == OrvanelCommon::Ui::IntercomCommutationType::Admin ? data.connectionId : QString();
}
} // namespace OrvAdmin::Ui
