// The Properties page of the Connections tab's right side in the program's
// own main window, run by the GUI controller against the loopback test
// server with a generated configuration. The page edits what the left side
// selects: a member slot of a group clicked in the left abonents tree shows
// the group's connection and the member's channel; a new name typed and
// applied reaches the server, and once its notification is back the page
// shows the name as stored. An edit still pending when another slot is
// clicked is asked about first; Cancel drops it and sends nothing. Three
// slots picked with Ctrl show the panel of several channels.

#include "PropertiesPaneRunFixture.h"
#include "brain/ControllerId.h"

#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

const char kPaneGroupName[] = "Alder";
const char kPaneAppliedName[] = "Juniper";
const char kPanePendingName[] = "Maple";

class PropertiesPaneRunTest : public PropertiesPaneRunFixture
{
protected:
    // The names the connection changes the server took since its log was
    // cleared carry, one per change.
    std::vector<std::string> NamesWritten()
    {
        std::vector<std::string> names;
        for (const json& body : RestWrites({"PUT", "POST"}, "onnection"))
        {
            // A change may carry one connection or a list of them.
            const json list = body.is_array() ? body : json::array({body});
            for (const json& connection : list)
                if (connection.is_object())
                    names.push_back(connection.value("Name", std::string()));
        }
        return names;
    }
};

TEST_F(PropertiesPaneRunTest, TheOtherSidesSlotShowsItsGroupWhoseNewNameAppliedIsStoredAndAPendingEditIsAskedAbout)
{
    std::string groupId;
    ASSERT_TRUE(StartAs(
        Chief(), kChiefPassword,
        [&](testserver::gen::Configuration& config) { groupId = guitest::MakePlainIntercomGroup(config, kPaneGroupName); }));
    ASSERT_FALSE(groupId.empty()) << "the generated configuration holds no group";
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));

        QObject* tab = nullptr;
        QQuickItem* right = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenPropertiesPage(window, tab, right));
        // The page, made now, starts from what the left side selects then
        // (the tree's first row).
        const QStringList first = LeftSelection(window, tab);
        ASSERT_EQ(first.size(), 1) << "the left tree selects no row at first";
        ASSERT_TRUE(PumpUntil([&] { return PaneSelection(window, right) == first; }))
            << "the page edits " << PaneSelection(window, right).join(',').toStdString() << ", not the left selection";

        // The group's member slots in the left tree.
        const QString group = QString::fromStdString(groupId);
        QStringList slots;
        ASSERT_TRUE(PumpUntil([&] { return (slots = MemberSlots(window, tab, group)).size() >= 2; }))
            << "the left tree holds " << slots.size() << " slots of the group";

        // The first one clicked: the group's connection and the member's
        // channel, painted.
        ASSERT_NO_FATAL_FAILURE(ClickEntry(window, tab, slots[0], Qt::NoModifier));
        ASSERT_EQ(LeftSelection(window, tab), QStringList{slots[0]}) << "the click did not select the slot";
        QQuickItem* panel = nullptr;
        QQuickItem* connectionBox = nullptr;
        QQuickItem* channelBox = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            panel = NamedIn(right, "connectionAndAbonentPanel");
            connectionBox = panel ? NamedIn(panel, "connectionGroup") : nullptr;
            channelBox = panel ? NamedIn(panel, "channelGroup") : nullptr;
            return connectionBox && channelBox && panel->isVisible() && connectionBox->isVisible() && channelBox->isVisible();
        })) << "the slot did not show its connection and channel: the page edits "
            << PaneSelection(window, right).join(',').toStdString();
        EXPECT_EQ(connectionBox->property("title").toString(), QStringLiteral("Connection properties"));
        EXPECT_EQ(channelBox->property("title").toString(), QStringLiteral("Channel properties"));
        // Both boxes' titles painted.
        QQuickItem* nameField = NamedIn(connectionBox, "name");
        QQuickItem* titleRow = NamedIn(connectionBox, "groupBoxTitleRow");
        QQuickItem* channelTitleRow = NamedIn(channelBox, "groupBoxTitleRow");
        ASSERT_TRUE(nameField && titleRow && channelTitleRow);
        {
            const QImage shot = window.grabWindow();
            ASSERT_FALSE(shot.isNull());
            EXPECT_GT(ColoursIn(shot, Rect(titleRow)).size(), 2u) << "the connection box's title is blank";
            EXPECT_GT(ColoursIn(shot, Rect(channelTitleRow)).size(), 2u) << "the channel box's title is blank";
        }
        // The connection's box opened by a click on its title: the group's
        // name in its field.
        if (!connectionBox->property("expanded").toBool())
            Click(window, titleRow);
        ASSERT_TRUE(PumpUntil([&] { return nameField->isVisible() && nameField->width() > 0; }))
            << "the opened box shows no name field";
        EXPECT_EQ(nameField->property("text").toString(), QLatin1String(kPaneGroupName));
        QQuickItem* apply = NamedIn(right, "propertiesApplyButton");
        QQuickItem* reset = NamedIn(right, "propertiesResetButton");
        QQuickItem* header = NamedIn(right, "propertiesHeader");
        ASSERT_TRUE(apply && reset && header);
        EXPECT_TRUE(header->isVisible());
        EXPECT_FALSE(apply->isEnabled());
        EXPECT_FALSE(reset->isEnabled());
        EXPECT_GT(ColoursIn(window.grabWindow(), Rect(nameField)).size(), 2u) << "the name field is blank";

        // A new name typed and "Apply" pressed reach the server.
        m_server.Control({{"cmd", "clear_log"}});
        ASSERT_NO_FATAL_FAILURE(TypeInto(window, nameField, QLatin1String(kPaneAppliedName)));
        ASSERT_TRUE(PumpUntil([&] { return apply->isEnabled() && reset->isEnabled(); })) << "the typed name left Apply disabled";
        Click(window, apply);
        ASSERT_TRUE(PumpUntil([&] { return !NamesWritten().empty(); }))
            << "the server took no connection change: " << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);
        EXPECT_EQ(NamesWritten(), std::vector<std::string>{kPaneAppliedName});

        // The server's notification: the name is stored, nothing is left to
        // apply.
        const QString connection =
            QStringLiteral("_icom_data_manager.getIcomConnectionObjectById('%1')").arg(group);
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return !apply->isEnabled() &&
                   Qml(window, tab, QStringLiteral("%1.getTitle() === '%2' && !%1.modified").arg(connection, QLatin1String(kPaneAppliedName)))
                       .toBool();
        })) << "the notification did not store the name: Apply "
            << apply->isEnabled() << ", title "
            << Qml(window, tab, QStringLiteral("%1.getTitle()").arg(connection)).toString().toStdString();
        EXPECT_FALSE(reset->isEnabled());
        EXPECT_EQ(nameField->property("text").toString(), QLatin1String(kPaneAppliedName));

        // Another name typed, then another slot of the group clicked: the
        // side asks first and leaves the edit shown meanwhile.
        ASSERT_NO_FATAL_FAILURE(TypeInto(window, nameField, QLatin1String(kPanePendingName)));
        ASSERT_TRUE(PumpUntil([&] { return apply->isEnabled(); })) << "the typed name left Apply disabled";
        m_server.Control({{"cmd", "clear_log"}});
        ASSERT_NO_FATAL_FAILURE(ClickEntry(window, tab, slots[1], Qt::NoModifier));
        ASSERT_EQ(LeftSelection(window, tab), QStringList{slots[1]}) << "the click did not select the other slot";
        QObject* dialog = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            dialog = MainWindowRunFind(right, [](QObject* o) {
                return o->objectName() == QLatin1String("connSideUnsavedDialog") && o->property("opened").toBool();
            });
            return dialog != nullptr;
        })) << "no question about the unsaved edit; open:" << OpenPopups(&window);
        EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Unsaved changes"));
        EXPECT_EQ(dialog->property("message").toString(), QStringLiteral("Apply unsaved changes?"));
        EXPECT_EQ(nameField->property("text").toString(), QLatin1String(kPanePendingName));
        EXPECT_EQ(PaneSelection(window, right),
                  QStringList{slots[0]})
            << "the page followed the new selection before the answer";

        // Cancel: the stored name is back, for the new slot, and nothing
        // was sent.
        auto* footer = qvariant_cast<QObject*>(dialog->property("footer"));
        ASSERT_NE(footer, nullptr);
        (void)window.grabWindow(); // the dialog's buttons are laid out
        QQuickItem* cancel = ButtonIn(footer, QStringLiteral("Cancel"));
        ASSERT_NE(cancel, nullptr) << "the question offers no Cancel";
        Click(window, cancel);
        ASSERT_TRUE(PumpUntil([&] {
            return !dialog->property("visible").toBool() &&
                   PaneSelection(window, right) == QStringList{slots[1]};
        })) << "Cancel did not hand the new slot to the page";
        ASSERT_TRUE(PumpUntil([&] {
            return nameField->isVisible() && nameField->property("text").toString() == QLatin1String(kPaneAppliedName);
        })) << "the field shows \"" << nameField->property("text").toString().toStdString() << "\", not the stored name";
        EXPECT_FALSE(apply->isEnabled());
        EXPECT_FALSE(Qml(window, tab, QStringLiteral("%1.modified").arg(connection)).toBool());

        // Three member slots of one device, the second and third with Ctrl:
        // the panel of several channels.
        const QStringList three =
            InLeftTree(window, tab,
                       QStringLiteral("const byDevice = {};"
                                      " for (let r = 0; r < tree.rows; ++r) { const o = objAt(r);"
                                      " if (!o || o.type !== Enums.EntryType.Slot || !o.occupied || !o.getSelfIcomAbonentObject()) continue;"
                                      " const list = byDevice[o.deviceId] = (byDevice[o.deviceId] ?? []).concat([String(o.entryPtr)]);"
                                      " if (list.length === 3) return list }"
                                      " return []"))
                .toStringList();
        ASSERT_EQ(three.size(), 3) << "no device has three member slots";
        for (int i = 0; i < three.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(ClickEntry(window, tab, three[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier));
        QQuickItem* title = NamedIn(right, "propertiesTitle");
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(PumpUntil([&] {
            QQuickItem* multi = NamedIn(right, "multiMemberPanel");
            return multi && multi->isVisible() && title->isVisible() &&
                   title->property("text").toString() == QStringLiteral("Multiple channels' properties");
        })) << "the three slots did not show the panel of several channels: selected "
            << LeftSelection(window, tab).join(',').toStdString() << ", title \""
            << title->property("text").toString().toStdString() << "\"";
        EXPECT_EQ(LeftSelection(window, tab).size(), 3);
        EXPECT_FALSE(apply->isEnabled());

        // Nothing of the dropped edit reached the server on the way.
        EXPECT_TRUE(NamesWritten().empty()) << "a dropped edit was sent";
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
