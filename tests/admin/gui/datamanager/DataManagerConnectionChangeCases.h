#pragma once
// The fields of a connection's change notification, one case each: the
// change (made alike in the record the server sends, which holds only the
// changed fields, and in the whole record a fresh load reads), the signal
// the member's or the connection's object gives, and the roles of the rows
// of the connection tree that show the field. Before the change the objects
// get unapplied edits of other fields, which the change must keep. The
// manager's own tests hand each case to the manager; the end-to-end tests
// hand it to the loopback server, which announces it.
// The connection is a partner connection whose member 0 stands on a
// channel slot and member 1 on a free slot.

#include "DataManagerConnectionRecords.h"

#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomConnectionObject.h"
#include "intercom/SpecialAbilityMenus.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace datamanagertest
{
constexpr int ConnectionChangeRole(Role role) { return static_cast<int>(role); }

inline QList<int> ConnectionChangeRoles(const QList<Role>& roles)
{
    QList<int> list;
    for (const Role role : roles)
        list.append(ConnectionChangeRole(role));
    return list;
}

// The record the server sends for a change: the identity and each member's
// abonent id; the case adds what changed.
inline ConnectionRecord ConnectionChangePartial(const ConnectionRecord& full)
{
    ConnectionRecord partial;
    partial.id = full.id;
    partial.connectionType = full.connectionType;
    for (const MemberRecord& member : full.abonents)
        partial.abonents.emplace_back().abonentId = member.abonentId;
    return partial;
}

struct ConnectionChangeCase
{
    const char* name;
    // Sets the changed value, in the partial and in the full record alike;
    // member 0 is on a channel slot, member 1 on a free slot.
    std::function<void(ConnectionRecord&)> change;
    // The signal of member 0's object, or of the connection's object.
    const char* memberSignal;
    const char* connectionSignal;
    // The roles the rows of member 0, of the connection and of member 1 are
    // told of, no more.
    QList<Role> memberRoles;
    QList<Role> connectionRoles;
    QList<Role> otherMemberRoles;
};

// Each field once; every value differs from what the connection held
// before, also when the cases follow one another on one connection.
inline const std::vector<ConnectionChangeCase>& ConnectionChangeCases()
{
    static const std::vector<ConnectionChangeCase> cases = [] {
        using namespace OrvanelCommon;
        const auto member = [](ConnectionRecord& r) -> MemberRecord& { return r.abonents[0]; };
        return std::vector<ConnectionChangeCase>{
            {"connection state", [=](ConnectionRecord& r) { member(r).connectionState = IntercomConnectionState::Dialog; },
             "connectionStateChanged()", nullptr, {Role::IcomSelfConnectState}, {}, {Role::IcomOppositeConnectState}},
            {"in gain", [=](ConnectionRecord& r) { member(r).inGain = 4.5f; }, "inGainChanged()", nullptr,
             {Role::IcomSelfInGain, Role::ChannelInGain}, {}, {}},
            {"out gain", [=](ConnectionRecord& r) { member(r).outGain = -7.0f; }, "outGainChanged()", nullptr,
             {Role::IcomSelfOutGain, Role::ChannelOutGain}, {}, {}},
            {"operation mode", [=](ConnectionRecord& r) { member(r).operationMode = IntercomOperationMode::Vox; },
             "operationModeChanged()", nullptr, {Role::IcomSelfOperationMode}, {}, {}},
            {"role", [=](ConnectionRecord& r) { member(r).role = IntercomRole::Master; }, "roleChanged()", nullptr,
             {Role::IcomSelfRole}, {}, {}},
            {"tap mode", [=](ConnectionRecord& r) { member(r).tapMode = IntercomTapMode::TapOut; }, "tapModeChanged()",
             nullptr, {Role::IcomSelfTapMode}, {}, {}},
            {"vox mode", [=](ConnectionRecord& r) { member(r).voxMode = IntercomVoxMode::ListenSpeak; },
             "voxModeChanged()", nullptr, {Role::IcomSelfVoxMode}, {}, {}},
            {"speak control", [=](ConnectionRecord& r) { member(r).speakControlMode = IntercomSpeakControlMode::Click; },
             "speakControlModeChanged()", nullptr, {Role::IcomSelfSpeakControlMode}, {}, {}},
            {"state control", [=](ConnectionRecord& r) { member(r).stateControlMode = IntercomStateControlMode::Cycle; },
             "stateControlModeChanged()", nullptr, {Role::IcomSelfStateControlMode}, {}, {}},
            {"missed call indication", [=](ConnectionRecord& r) { member(r).missedCallIndicationEnabled = false; },
             "missedCallIndicationEnabledChanged()", nullptr, {Role::IcomSelfMissiedCallIndicationEnabled}, {}, {}},
            {"incoming call indication", [=](ConnectionRecord& r) { member(r).incomingCallIndicationEnabled = false; },
             "incomingCallIndicationEnabledChanged()", nullptr, {Role::IcomSelfIncomingCallIndicationEnabled}, {}, {}},
            {"active connection indication",
             [=](ConnectionRecord& r) { member(r).activeConnectionIndicationEnabled = false; },
             "activeConnectionIndicationEnabledChanged()", nullptr, {Role::IcomSelfActiveConnectionIndicationEnabled},
             {}, {}},
            {"partner signal state", [=](ConnectionRecord& r) { member(r).partnerSignalDependentStateIndication = false; },
             "partnerSignalDependentStateIndicationChanged()", nullptr,
             {Role::IcomSelfPartnerSignalDependentStateIndication}, {}, {}},
            {"special abilities",
             [=](ConnectionRecord& r) {
                 SpecialAbilityMenus menus;
                 menus[0].insert(EConnectionSpecialAbility::OnAir);
                 member(r).specialAbilities = menus;
             },
             "leftMenuValuesChanged()", nullptr, {Role::IcomSelfSpecialAbilities}, {}, {}},
            {"slot name", [=](ConnectionRecord& r) { member(r).slotName = L"renamed key"; }, "slotNameChanged()",
             nullptr, {Role::SlotName}, {}, {}},
            {"name", [](ConnectionRecord& r) { r.name = L"Renamed"; }, nullptr, "nameChanged()", {},
             {Role::TreeTitleOrId}, {}},
            {"description", [](ConnectionRecord& r) { r.description = L"Described"; }, nullptr, "descriptionChanged()",
             {Role::SlotGroupDescription}, {Role::IcomConnectionDescription}, {Role::SlotGroupDescription}},
            {"blocked", [](ConnectionRecord& r) { r.blocked = true; }, nullptr, "blockedChanged()", {},
             {Role::IcomConnectionBlocked}, {}},
            {"auto mute", [](ConnectionRecord& r) { r.autoMuteEnabled = true; }, nullptr, "autoMuteEnabledChanged()",
             {}, {Role::IcomConnectionAutoMuteEnabled}, {}},
            {"automation id", [](ConnectionRecord& r) { r.automationId = L"other_auto"; }, nullptr,
             "automationIdChanged()", {}, {}, {}},
            {"source transmission", [](ConnectionRecord& r) { r.sourceTransmissionMode = SourceTransmissionMode::ToAll; },
             nullptr, "sourceTransmissionModeChanged()", {}, {}, {}},
            {"hybrid conference", [](ConnectionRecord& r) { r.telephoneHybridConferenceMode = OffOn::On; }, nullptr,
             "telHybridConferenceModeChanged()", {}, {}, {}},
            {"hybrid auto hangup", [](ConnectionRecord& r) { r.telephoneHybridCallAutoHangup = OffOn::On; }, nullptr,
             "telHybridCallAutoHangupChanged()", {}, {}, {}},
            {"air switch", [](ConnectionRecord& r) { r.telHybridAirSwitchMode = ManualAuto::Auto; }, nullptr,
             "telHybridAirSwitchModeChanged()", {}, {}, {}},
            {"igs default mode", [](ConnectionRecord& r) { r.igsDefaultMode = IntercomOperationMode::Vox; }, nullptr,
             "igsDefaultModeChanged()", {}, {}, {}},
            {"master mute", [](ConnectionRecord& r) { r.enableMasterRoleMute = true; }, nullptr,
             "enableMasterRoleMuteChanged()", {}, {}, {}},
            {"th mute level", [](ConnectionRecord& r) { r.thRoleMuteValueDb = -12; }, nullptr,
             "thRoleMuteValueDbChanged()", {}, {}, {}},
            {"show last active", [](ConnectionRecord& r) { r.doShowLastActiveAbonentInGroup = true; }, nullptr,
             "showLastActiveAbonentInGroupChanged()", {}, {}, {}},
            {"ignore igs", [](ConnectionRecord& r) { r.ignoreIgsAsLastActiveEnabled = true; }, nullptr,
             "ignoreIgsAsLastActiveEnabledChanged()", {}, {}, {}},
        };
    }();
    return cases;
}

// The unapplied edits a case's change must keep: the connection's name
// (its description where the name changes) and member 0's slot name (its in
// gain where the slot name changes).
class ConnectionChangeEdits
{
public:
    explicit ConnectionChangeEdits(const ConnectionChangeCase& c)
        : m_connectionProperty(std::string(c.name) == "name" ? "description" : "name"),
          m_slotNameCase(std::string(c.name) == "slot name")
    {
    }

    void Put(IcomConnectionObject& connection, IcomAbonentObject& member) const
    {
        ASSERT_TRUE(connection.setProperty(m_connectionProperty, kConnection));
        ASSERT_TRUE(member.setProperty(m_slotNameCase ? "inGain" : "slotName",
                                       m_slotNameCase ? QVariant(kMemberGain) : QVariant(kMemberKey)));
        ASSERT_TRUE(connection.modified());
        ASSERT_TRUE(member.modified());
    }

    void ExpectKept(const IcomConnectionObject& connection, const IcomAbonentObject& member) const
    {
        EXPECT_TRUE(connection.modified()) << "the connection's own edit stays";
        EXPECT_EQ(connection.property(m_connectionProperty).toString(), kConnection);
        EXPECT_TRUE(member.modified()) << "the member's own edit stays";
        if (m_slotNameCase)
        {
            EXPECT_EQ(member.property("inGain").toFloat(), kMemberGain);
        }
        else
        {
            EXPECT_EQ(member.property("slotName").toString(), kMemberKey);
        }
    }

private:
    static inline const QString kConnection = QStringLiteral("Local edit");
    static inline const QString kMemberKey = QStringLiteral("Local key");
    static constexpr float kMemberGain = 9.0f;

    const char* m_connectionProperty;
    bool m_slotNameCase;
};

// What a case's change is heard as: its object's signal and the roles of
// the connection's row and of its members' rows in the connection tree.
class ConnectionChangeHeard
{
public:
    ConnectionChangeHeard(const ConnectionChangeCase& c, IcomConnectionObject& connection, IcomAbonentObject& member,
                          QAbstractItemModel& tree)
        : m_case(c), m_rows(&tree, &QAbstractItemModel::dataChanged)
    {
        if (c.memberSignal != nullptr)
            m_signal = std::make_unique<QSignalSpy>(&member, (std::string("2") + c.memberSignal).c_str());
        if (c.connectionSignal != nullptr)
            m_signal = std::make_unique<QSignalSpy>(&connection, (std::string("2") + c.connectionSignal).c_str());
    }

    bool Valid() const { return m_signal != nullptr && m_signal->isValid() && m_rows.isValid(); }

    void Expect(const QAbstractItemModel& tree, const QModelIndex& connectionRow) const
    {
        EXPECT_FALSE(m_signal->isEmpty()) << "the object hears the change";
        ExpectRow(RowRoles(m_rows, tree.index(0, 0, connectionRow)), m_case.memberRoles, "member 0's row");
        ExpectRow(RowRoles(m_rows, tree.index(1, 0, connectionRow)), m_case.otherMemberRoles, "member 1's row");
        ExpectRow(RowRoles(m_rows, connectionRow), m_case.connectionRoles, "the connection's row");
    }

private:
    // The roles named for a row, in any order, are the listed ones.
    static void ExpectRow(QList<int> named, const QList<Role>& listed, const char* row)
    {
        QList<int> expected = ConnectionChangeRoles(listed);
        std::sort(named.begin(), named.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(named, expected) << row;
    }

    const ConnectionChangeCase& m_case;
    std::unique_ptr<QSignalSpy> m_signal;
    QSignalSpy m_rows;
};
} // namespace datamanagertest
