#pragma once
// What the tests of the connection panels share: the real data manager over
// a small configuration of panels and connections as a load hands them
// over, its requests recorded, and a shown view whose items are bound to
// the manager's own connection and member objects, named as in
// DataManagerEntryNames.h ("conn:grp", "member:grp:a1").
//
// Panels p1 to p4 (VX-612, p1 with narrower channel gains) with the abonents
// a1 to a4, a VX-603 with a5, a VX-610 with a6, a SIP proxy with sa and a
// service device with sv; the connections:
// - pc: partner connection of a1 and a2 (slot 1);
// - grp: plain group of a1 (slot 2) and a3 (a free slot);
// - th: telephone-hybrid group of a2 (slot 2, on air) and a3 (slot 2,
//   reporter);
// - multi: multiabonent of a4 (slot 1, on air) and a2 (slot 3, reporter);
// - auto: autogroup of a4 (slot 2) and a1 (slot 3, in the mode "Dialog",
//   whose speak and switch modes can be chosen);
// - dyn: dynamic partner connection made by a3, of a4 (slot 3) and a3 (slot 3);
// - gone: dynamic group made by an abonent that no longer exists, of a1 and
//   a2 (slot 4), holding values its editors show otherwise: a1's in-gain of
//   1.25 dB (shown with one decimal), its out-gain of -30 dB (below p1's
//   bound) and a program role mute of -120 dB (below the field's range);
// - sip: partner connection of a5 and sa;
// - svc: service connection of a6 and sv
// (members without slot numbers on free slots).

#include "AbonentPanelFixture.h"

#include "../../datamanager/DataManagerEntryNames.h"
#include "support/TempAppSettings.h"

#include "rest_api/CustomAttribute.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace connectionpaneltest
{
using namespace abonentpaneltest;
using datamanagertest::ConnectionMember;
using datamanagertest::ConnectionOf;
using datamanagertest::ConnectionRecord;
using datamanagertest::MemberRecord;
using OrvanelCommon::IntercomConnectionType;
using OrvanelCommon::IntercomRole;

// A member of `abonentId` on the slots given (a free slot without), in
// `role`.
inline MemberRecord MemberOf(const char* abonentId, std::vector<std::uint32_t> slots, IntercomRole role = IntercomRole::Default)
{
    MemberRecord member = ConnectionMember(QString::fromUtf8(abonentId), std::move(slots));
    member.role = role;
    return member;
}

// A row of a panel by its editor's name, with its label's text ("" for a
// box, which has none) and a letter for the rule that shows it.
struct ConnectionPanelRow
{
    const char* editor;
    const char* label;
    char kind;
};

// A view whose `host.<given>` the area of `type` shows as its `property`.
inline QString AreaHost(const char* type, const char* property, const char* given)
{
    return QStringLiteral(R"(
import QtQuick
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: host
    width: 640
    height: 1700
    property var %3: null
    %1 {
        objectName: "area"
        width: 600
        %2: host.%3
    }
}
)")
        .arg(QString::fromUtf8(type), QString::fromUtf8(property), QString::fromUtf8(given));
}

inline ConnectionRecord GroupOf(const std::wstring& id, std::vector<MemberRecord> members)
{
    return ConnectionOf(id, std::move(members), IntercomConnectionType::GroupConnection);
}

inline ConnectionRecord DynamicConnection(ConnectionRecord record, const wchar_t* creator)
{
    record.dynamicConnectionSpecificData.emplace().CreatorId = creator;
    return record;
}

class ConnectionPanelFixture : public AbonentPanelFixture
{
protected:
    ConnectionPanelFixture()
    {
        TallView();
        LoadConfiguration();
    }

    // The devices and connections above, as a load hands them over.
    void LoadConfiguration()
    {
        const auto one = [](const char* id) { return json::array({AbonentJson(id)}); };
        const json narrowGains = {{"Vx612Specific",
                                   {{"ChannelMicGainRange", {{"Min", -6}, {"Max", 6}}},
                                    {"ChannelSpeakerGainRange", {{"Min", -20}, {"Max", 8}}}}}};
        Load({
            DeviceOf("p1", "VX612", one("a1"), narrowGains),
            DeviceOf("p2", "VX612", one("a2")),
            DeviceOf("p3", "VX612", one("a3")),
            DeviceOf("p4", "VX612", one("a4")),
            DeviceOf("t1", "VX603", one("a5")),
            DeviceOf("x1", "VX610", one("a6")),
            DeviceOf("sp", "SipProxy", one("sa")),
            DeviceOf("s1", "MERIVO", one("sv"), {{"MerivoSpecific", {{"ServiceType", "Logging"}}}}),
        });
        using R = IntercomRole;
        ConnectionRecord multi = GroupOf(L"multi", {MemberOf("a4", {1}, R::TelephoneHybridAir), MemberOf("a2", {3}, R::Reporter)});
        multi.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonent{};
        ConnectionRecord autogroup = GroupOf(L"auto", {MemberOf("a4", {2}), MemberOf("a1", {3})});
        autogroup.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonentReferenced{};
        autogroup.abonents[1].operationMode = OrvanelCommon::IntercomOperationMode::ListenDialog;
        // Values the editors would show rounded or hold within their ranges.
        MemberRecord odd = MemberOf("a1", {4});
        odd.inGain = 1.25f;
        odd.outGain = -30.0f;
        ConnectionRecord gone = DynamicConnection(GroupOf(L"gone", {odd, MemberOf("a2", {4})}), L"zz");
        gone.enableProgramRoleMute = true;
        gone.programRoleMuteValueDb = -120;
        ConnectionRecord partner = ConnectionOf(L"pc", {MemberOf("a1", {1}), MemberOf("a2", {1})});
        partner.userCreated = L"admin";
        partner.dateCreated = L"2024-05-06 07:08";
        LoadConnections({
            partner,
            GroupOf(L"grp", {MemberOf("a1", {2}), MemberOf("a3", {})}),
            GroupOf(L"th", {MemberOf("a2", {2}, R::TelephoneHybridAir), MemberOf("a3", {2}, R::Reporter)}),
            multi,
            autogroup,
            DynamicConnection(ConnectionOf(L"dyn", {MemberOf("a4", {3}), MemberOf("a3", {3})}), L"a3"),
            gone,
            ConnectionOf(L"sip", {MemberOf("a5", {}), MemberOf("sa", {})}),
            ConnectionOf(L"svc", {MemberOf("a6", {}), MemberOf("sv", {})}),
        });
    }

    // The view tall enough for a whole panel, so that every row can be
    // clicked and hovered.
    void TallView() { harness->View().resize(900, 1800); }
    // A new engine and view, as when the program starts again.
    void NewHarness()
    {
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        TallView();
    }

    void LoadConnections(std::vector<ConnectionRecord> connections)
    {
        manager->LoadConnections(datamanagertest::SharedConnections(std::move(connections)));
        client.Clear();
    }

    // A new load whose custom attributes of groups have these titles.
    void LoadGroupAttributes(const std::vector<const wchar_t*>& titles)
    {
        std::vector<OrvanelCommon::CustomAttribute> attributes;
        for (const wchar_t* title : titles)
        {
            OrvanelCommon::CustomAttribute attribute;
            attribute.id = title;
            attribute.enableForGroups = true;
            attribute.titles[OrvanelCommon::UiLanguage::En] = title;
            attributes.push_back(std::move(attribute));
        }
        manager->LoadCustomAttributes(
            std::make_shared<const std::vector<OrvanelCommon::CustomAttribute>>(std::move(attributes)));
        LoadConfiguration();
    }

    // The named entry's object as QML reaches it; "null" for "none".
    QString ObjectOf(const std::string& name)
    {
        if (name == "none")
            return QStringLiteral("null");
        return QStringLiteral("_icom_data_manager.getObject(%1)")
            .arg(datamanagertest::EntryAddressByName(*manager, name));
    }
    // `host.<property> = ` the named object.
    void Give(const char* property, const std::string& name)
    {
        Run(QStringLiteral("host.%1 = %2").arg(QString::fromUtf8(property), ObjectOf(name)));
    }
    std::string ObjectText(const std::string& name, const char* expression)
    {
        return Text(QStringLiteral("%1.%2").arg(ObjectOf(name), QString::fromUtf8(expression)));
    }

    // Gives every field, box and button under `under` the focus in turn, as
    // the Tab key would pass through them, and then takes it away.
    void PassFocusThrough(QQuickItem* under)
    {
        ASSERT_NE(under, nullptr);
        for (QQuickItem* item : Focusable(under))
        {
            harness->Eval(item, QStringLiteral("forceActiveFocus()"));
            harness->Settle();
        }
        harness->Eval(root, QStringLiteral("forceActiveFocus()"));
        harness->Settle();
    }

    // A label of the view whose text is `text`; null when there is none.
    QQuickItem* LabelOf(const char* text, QQuickItem* under = nullptr)
    {
        for (QQuickItem* child : (under != nullptr ? under : root)->childItems())
        {
            if (child->inherits("QQuickLabel") && child->property("text").toString() == QString::fromUtf8(text))
                return child;
            if (QQuickItem* found = LabelOf(text, child))
                return found;
        }
        return nullptr;
    }
    // The kinds of the rows shown, each letter once, in the rows' order; a
    // label shown apart from its editor fails the test.
    std::string ShownKinds(std::span<const ConnectionPanelRow> rows)
    {
        std::string kinds;
        for (const ConnectionPanelRow& row : rows)
        {
            SCOPED_TRACE(row.editor);
            const bool shown = Shown(row.editor);
            if (*row.label != '\0')
            {
                QQuickItem* label = LabelOf(row.label);
                EXPECT_TRUE(label != nullptr && label->isVisible() == shown);
            }
            if (shown && kinds.find(row.kind) == std::string::npos)
                kinds += row.kind;
        }
        return kinds;
    }

    // The item that holds the named one (a cell of several controls); null
    // when there is none.
    QQuickItem* HolderOf(const char* name)
    {
        QQuickItem* item = Find(name);
        EXPECT_NE(item, nullptr) << name;
        return item != nullptr ? item->parentItem() : nullptr;
    }
    // The item's rectangle in the view (after a grab has laid it out).
    static QRectF InView(const QQuickItem* item)
    {
        return item != nullptr ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
    // Each row's label and editor (an item, or the label's text) take the
    // two columns of the grid, which share its width: the labels of all
    // rows line up, and so do the editors.
    void ExpectColumnsShared(const std::vector<std::pair<const char*, QQuickItem*>>& rows)
    {
        ASSERT_FALSE(rows.empty());
        harness->Grab();
        const QRectF firstLabel = InView(LabelOf(rows.front().first));
        const QRectF firstEditor = InView(rows.front().second);
        ASSERT_GT(firstEditor.width(), 0.0);
        EXPECT_NEAR(firstLabel.width(), firstEditor.width(), 1.0) << "equal columns";
        EXPECT_LT(firstLabel.right(), firstEditor.left());
        for (const auto& [label, editor] : rows)
        {
            SCOPED_TRACE(label);
            EXPECT_NEAR(InView(LabelOf(label)).left(), firstLabel.left(), 1.0);
            EXPECT_NEAR(InView(LabelOf(label)).width(), firstLabel.width(), 1.0);
            EXPECT_NEAR(InView(editor).left(), firstEditor.left(), 1.0);
            EXPECT_NEAR(InView(editor).width(), firstEditor.width(), 1.0);
        }
    }

    // The connection changes sent since the load.
    std::vector<std::string> SentConnections() const { return Sent(L"ChangeOrvIntercomConnections"); }

    // The panels keep their open states in this folder's settings file.
    guitest::TempAppSettings settings;

private:
    static std::vector<QQuickItem*> Focusable(QQuickItem* under)
    {
        std::vector<QQuickItem*> found;
        for (QQuickItem* child : under->childItems())
        {
            if (child->isVisible() && child->isEnabled() && child->activeFocusOnTab())
                found.push_back(child);
            for (QQuickItem* inner : Focusable(child))
                found.push_back(inner);
        }
        return found;
    }
};
} // namespace connectionpaneltest
