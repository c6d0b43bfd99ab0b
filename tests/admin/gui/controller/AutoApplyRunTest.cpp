// Automatic application of the Properties page's edits (the general setting
// "autoApplyChanges" on) in the program's own main window, run by the GUI
// controller against the loopback test server. An edit goes to the server
// once: a title confirmed with Enter is applied by the page, and moving to
// another device before the server's notice is back sends nothing more; a
// title left by a click on another device is applied as the selection
// moves, and only then; so is a value typed for several devices at once. A
// change the server refuses brings the server's values back into the
// fields, the refusal is in the error list, and the next edit is applied as
// the first was; so it is over several abonents of a device edited together
// in the Devices tab, whose panel shows the server's values again.

#include "PropertiesPaneRunFixture.h"
#include "brain/ControllerId.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <functional>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The titles the test gives the first devices of the configuration.
const char* const kAutoApplyTitles[] = {"Aster", "Birch", "Cedar"};

class AutoApplyRunTest : public PropertiesPaneRunFixture
{
protected:
    // Starts on the small configuration whose first three devices are titled
    // as above; their ids in `ids`.
    bool StartWithNamedDevices(std::vector<std::string>& ids)
    {
        return StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
            for (json& device : config.Find(testserver::gen::names::kDevices)->records)
            {
                if (ids.size() == std::size(kAutoApplyTitles))
                    break;
                device["Title"] = kAutoApplyTitles[ids.size()];
                ids.push_back(device.value("Id", ""));
            }
        });
    }
    // Starts with the named devices, logs in with automatic application on
    // and runs `scenario` on the Properties page; the run ends without a
    // QML warning.
    void RunOverNamedDevices(const std::function<void(QQuickWindow&, const std::vector<std::string>& ids, QObject* tab,
                                                      QQuickItem* right, const QStringList& entries)>& scenario)
    {
        std::vector<std::string> ids;
        ASSERT_TRUE(StartWithNamedDevices(ids));
        ASSERT_EQ(ids.size(), std::size(kAutoApplyTitles)) << "the generated configuration holds too few devices";
        const int result = RunScenario([&](QQuickWindow& window) {
            QObject* tab = nullptr;
            QQuickItem* right = nullptr;
            QStringList entries;
            ASSERT_NO_FATAL_FAILURE(Prepare(window, ids, tab, right, entries));
            scenario(window, ids, tab, right, entries);
        });
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
    }
    // Logs in, turns automatic application on and opens the Properties
    // page; the left tree's entries of the devices `ids` in `entries`.
    void Prepare(QQuickWindow& window, const std::vector<std::string>& ids, QObject*& tab, QQuickItem*& right,
                 QStringList& entries)
    {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        Qml(window, &window, QStringLiteral("generalSettings.autoApplyChanges = true"));
        ASSERT_TRUE(Qml(window, &window, QStringLiteral("generalSettings.autoApplyChanges")).toBool());
        ASSERT_NO_FATAL_FAILURE(OpenPropertiesPage(window, tab, right));
        for (const std::string& id : ids)
        {
            const QString entry =
                InLeftTree(window, tab,
                           QStringLiteral("for (let r = 0; r < tree.rows; ++r) { const o = objAt(r);"
                                          " if (o && o.type === Enums.EntryType.Device && o.deviceId === '%1')"
                                          " return String(o.entryPtr) } return ''")
                               .arg(QString::fromStdString(id)))
                    .toString();
            ASSERT_FALSE(entry.isEmpty()) << "the left tree shows no device " << id;
            entries.push_back(entry);
        }
    }
    // Clicks the device's row and waits until the page shows its Title
    // field holding `title`; the field.
    static QQuickItem* ShowDevice(QQuickWindow& window, QObject* tab, QQuickItem* right, const QString& entry,
                                  const QString& title)
    {
        ClickEntry(window, tab, entry, Qt::NoModifier);
        QQuickItem* field = nullptr;
        const bool shown = PumpUntil([&] {
            QQuickItem* panel = NamedIn(right, "deviceAndAbonentPanel");
            QObject* area = panel ? qvariant_cast<QObject*>(panel->property("item")) : nullptr;
            if (!area || !panel->isVisible() ||
                !Qml(window, area, QStringLiteral("!!device && String(device.entryPtr) === '%1'").arg(entry)).toBool())
                return false;
            Qml(window, area, QStringLiteral("expandDeviceProperties()"));
            field = NamedIn(NamedIn(area, "deviceGroup"), "title");
            return field && field->isVisible() && field->width() > 0 && field->property("text").toString() == title;
        });
        EXPECT_TRUE(shown) << "the page does not show the device " << entry.toStdString() << " titled \""
                           << title.toStdString() << "\"; it edits " << PaneSelection(window, right).join(',').toStdString();
        return shown ? field : nullptr;
    }
    // The titles of the device changes of `id` the server took since its
    // log was cleared, in order.
    std::vector<std::string> TitlesSent(const std::string& id)
    {
        std::vector<std::string> titles;
        for (const json& body : RestWrites({"PUT"}, "/api/device"))
            if (body.is_object() && body.value("Id", "") == id && body.contains("Title"))
                titles.push_back(body.value("Title", ""));
        return titles;
    }
    // The texts of the error list's rows.
    static QStringList ErrorTexts(QQuickWindow& window)
    {
        QQuickItem* list = Named(window, "errorList");
        if (list == nullptr)
            return {};
        return Qml(window, list,
                   QStringLiteral("(function() { const out = []; for (let i = 0; i < model.count; ++i)"
                                  " out.push(model.get(i).errorText); return out })()"))
            .toStringList();
    }
    // `expression` over the device object of `entry`.
    static QVariant OnDevice(QQuickWindow& window, QObject* tab, const QString& entry, const QString& expression)
    {
        return Qml(window, tab,
                   QStringLiteral("(function(o) { return %1 })(_icom_data_manager.getObject(%2))").arg(expression, entry));
    }
    // `body` run in the Devices tab's scope with `view` its table view,
    // `model` its proxy and `objAt(r)` the object of row r.
    static QVariant InDevicesTable(QQuickWindow& window, QObject* tab, const QString& body)
    {
        return Qml(window, tab,
                   QStringLiteral("(function() { const pane = ctx.devicesPane; if (!pane) return undefined;"
                                  " const view = pane.deviceTable.tableView; const model = pane.deviceModel;"
                                  " const objAt = r => _icom_data_manager.getObject(model.data(model.index(r, 0), Enums.Role.EntryPtr));"
                                  " %1 })()")
                       .arg(body));
    }
    // A click on the title of the device's row in the Devices table, once
    // the row is scrolled to the middle of the view.
    static void ClickDeviceRow(QQuickWindow& window, QObject* tab, const QString& id)
    {
        QQuickItem* cell = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            cell = qvariant_cast<QQuickItem*>(InDevicesTable(
                window, tab,
                QStringLiteral("let row = -1; for (let r = 0; r < model.rowCount() && row < 0; ++r) { const o = objAt(r);"
                               " if (o && o.deviceId === '%1') row = r } if (row < 0) return null;"
                               " view.positionViewAtRow(row, TableView.AlignVCenter); view.forceLayout();"
                               " for (let c = 0; c < view.columns; ++c) if (model.getColumnRole(c) === Enums.Role.TreeTitleOrId) {"
                               " const cell = view.itemAtCell(c, row); if (!cell) return null;"
                               " const top = cell.mapToItem(view, 0, 0).y;"
                               " return top >= 0 && top + cell.height <= view.height - 20 ? cell : null }"
                               " return null")
                    .arg(id)));
            return cell != nullptr && cell->isVisible();
        })) << "the Devices table shows no row of " << id.toStdString();
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                          cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
        QCoreApplication::processEvents();
    }
    // The server holds back its notifications from now on (a change is
    // answered at once, its notice later).
    void HoldNotices()
    {
        const json hold = m_server.Control({{"cmd", "set_fault"}, {"kind", "hold"}, {"path", "/api/notify"}, {"method", "GET"}});
        ASSERT_TRUE(hold.value("ok", false)) << hold.dump();
    }
    // The held notices let go; the server answers again at once.
    void ReleaseNotices()
    {
        m_server.Control({{"cmd", "clear_faults"}});
        m_server.Control({{"cmd", "release_held"}});
    }
};

TEST_F(AutoApplyRunTest, AnEditIsSentOnceWhenTheSelectionMovesBeforeTheServersNotice)
{
    RunOverNamedDevices([&](QQuickWindow& window, const std::vector<std::string>& ids, QObject* tab, QQuickItem* right,
                            const QStringList& entries) {
        QQuickItem* apply = NamedIn(right, "propertiesApplyButton");
        ASSERT_NE(apply, nullptr);
        ASSERT_NO_FATAL_FAILURE(HoldNotices());
        m_server.Control({{"cmd", "clear_log"}});

        // The first device's new title confirmed with Enter: the page sends
        // it by itself.
        QQuickItem* field = ShowDevice(window, tab, right, entries[0], QLatin1String(kAutoApplyTitles[0]));
        ASSERT_NE(field, nullptr);
        ASSERT_NO_FATAL_FAILURE(TypeInto(window, field, QStringLiteral("Aster One")));
        QTest::keyClick(&window, Qt::Key_Return);
        ASSERT_TRUE(PumpUntil([&] { return !TitlesSent(ids[0]).empty(); }))
            << "the edit was not applied: " << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);

        // The second device clicked while the notice is held back; its title
        // typed and left by a click on the third device: the move applies
        // it at once.
        field = ShowDevice(window, tab, right, entries[1], QLatin1String(kAutoApplyTitles[1]));
        ASSERT_NE(field, nullptr);
        ASSERT_NO_FATAL_FAILURE(TypeInto(window, field, QStringLiteral("Birch One")));
        field = ShowDevice(window, tab, right, entries[2], QLatin1String(kAutoApplyTitles[2]));
        ASSERT_NE(field, nullptr);
        // The third device's edit, applied with Enter: device changes go out
        // one after another, so once it is in, any earlier one is too.
        ASSERT_NO_FATAL_FAILURE(TypeInto(window, field, QStringLiteral("Cedar One")));
        QTest::keyClick(&window, Qt::Key_Return);
        ASSERT_TRUE(PumpUntil([&] { return !TitlesSent(ids[2]).empty(); })) << "the third edit was not applied";

        EXPECT_EQ(TitlesSent(ids[0]), std::vector<std::string>{"Aster One"}) << "the first edit was sent again";
        EXPECT_EQ(TitlesSent(ids[1]), std::vector<std::string>{"Birch One"}) << "the edit applied at once";
        EXPECT_EQ(TitlesSent(ids[2]), std::vector<std::string>{"Cedar One"});

        // The notices: every title stored, nothing left to apply, and
        // nothing more sent on the way.
        ReleaseNotices();
        const QString titles[] = {QStringLiteral("Aster One"), QStringLiteral("Birch One"), QStringLiteral("Cedar One")};
        for (int i = 0; i < entries.size(); ++i)
            EXPECT_TRUE(PumpUntil([&] {
                brain->PostEvent(kNotificationsReadyEventId);
                return OnDevice(window, tab, entries[i], QStringLiteral("o.getTitle() === '%1' && !o.modified").arg(titles[i]))
                    .toBool();
            })) << "the device " << ids[static_cast<std::size_t>(i)] << " did not take its notice";
        EXPECT_FALSE(apply->isEnabled());
        EXPECT_EQ(TitlesSent(ids[0]).size() + TitlesSent(ids[1]).size() + TitlesSent(ids[2]).size(), 3u);
    });
}

TEST_F(AutoApplyRunTest, AnEditOfSeveralDevicesIsSentOnceWhenTheSelectionMoves)
{
    RunOverNamedDevices([&](QQuickWindow& window, const std::vector<std::string>& ids, QObject* tab, QQuickItem* right,
                            const QStringList& entries) {
        // The first two devices, the second Ctrl-clicked: the panel of
        // several devices, its VOX group opened.
        const QStringList both = entries.mid(0, 2);
        for (int i = 0; i < both.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(ClickEntry(window, tab, both[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier));
        ASSERT_TRUE(PumpUntil([&] { return PaneSelection(window, right) == both; }))
            << "the page edits " << PaneSelection(window, right).join(',').toStdString();
        QQuickItem* field = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            QQuickItem* group = NamedIn(right, "voxGroup");
            if (group == nullptr || !group->isVisible())
                return false;
            group->setProperty("expanded", true);
            field = NamedIn(group, "signalDeactivationCount");
            return field && field->isVisible() && field->width() > 0;
        })) << "the page shows no VOX deactivation count for the two devices";
        ASSERT_NO_FATAL_FAILURE(HoldNotices());
        m_server.Control({{"cmd", "clear_log"}});

        // A count typed and left by a click on the third device: applied to
        // both as the selection moves.
        ASSERT_NO_FATAL_FAILURE(TypeInto(window, field, QStringLiteral("321")));
        QQuickItem* title = ShowDevice(window, tab, right, entries[2], QLatin1String(kAutoApplyTitles[2]));
        ASSERT_NE(title, nullptr);
        // The third device's title applied with Enter: once it is in, any
        // earlier device change is too.
        ASSERT_NO_FATAL_FAILURE(TypeInto(window, title, QStringLiteral("Cedar One")));
        QTest::keyClick(&window, Qt::Key_Return);
        ASSERT_TRUE(PumpUntil([&] { return !TitlesSent(ids[2]).empty(); })) << "the third edit was not applied";
        std::vector<std::string> counted;
        for (const json& body : RestWrites({"PUT"}, "/api/device"))
            if (body.is_object() && body.contains("VoxThresholds"))
                counted.push_back(body.value("Id", ""));
        EXPECT_EQ(counted, (std::vector<std::string>{ids[0], ids[1]})) << "the count went out other than once a device";
        ReleaseNotices();
    });
}

TEST_F(AutoApplyRunTest, ARefusedEditShowsTheServersValuesAndTheNextEditIsAppliedStill)
{
    RunOverNamedDevices([&](QQuickWindow& window, const std::vector<std::string>& ids, QObject* tab, QQuickItem* right,
                            const QStringList& entries) {
        QQuickItem* apply = NamedIn(right, "propertiesApplyButton");
        ASSERT_NE(apply, nullptr);
        QQuickItem* field = ShowDevice(window, tab, right, entries[0], QLatin1String(kAutoApplyTitles[0]));
        ASSERT_NE(field, nullptr);

        // The server refuses the next device change.
        const json refuse = m_server.Control(
            {{"cmd", "set_fault"}, {"kind", "status"}, {"status", 400}, {"path", "/api/device"}, {"method", "PUT"}, {"nth", 1}});
        ASSERT_TRUE(refuse.value("ok", false)) << refuse.dump();
        m_server.Control({{"cmd", "clear_log"}});
        const qsizetype errorsBefore = ErrorTexts(window).size();
        ASSERT_NO_FATAL_FAILURE(TypeInto(window, field, QStringLiteral("Refused")));
        QTest::keyClick(&window, Qt::Key_Return);
        ASSERT_TRUE(PumpUntil([&] { return !TitlesSent(ids[0]).empty(); })) << "the edit was not applied";

        // The server's title is back in the field, nothing is left to apply,
        // and the error list says why.
        EXPECT_TRUE(PumpUntil([&] {
            return field->property("text").toString() == QLatin1String(kAutoApplyTitles[0]) &&
                   !OnDevice(window, tab, entries[0], QStringLiteral("o.modified")).toBool();
        })) << "the field shows \"" << field->property("text").toString().toStdString() << "\", the device modified "
            << OnDevice(window, tab, entries[0], QStringLiteral("o.modified")).toBool();
        EXPECT_FALSE(apply->isEnabled());
        QStringList errors;
        EXPECT_TRUE(PumpUntil([&] {
            errors = ErrorTexts(window).mid(errorsBefore);
            return errors.size() == 1 && errors.front().contains(QStringLiteral("status code 400"));
        })) << "the error list holds " << errors.join('|').toStdString();

        // The next edit is applied as the first was, and stored.
        ASSERT_NO_FATAL_FAILURE(TypeInto(window, field, QStringLiteral("Taken")));
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_TRUE(PumpUntil([&] { return TitlesSent(ids[0]).size() == 2u; }))
            << "the edit after the refusal was not applied";
        EXPECT_EQ(TitlesSent(ids[0]), (std::vector<std::string>{"Refused", "Taken"}));
        EXPECT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return OnDevice(window, tab, entries[0], QStringLiteral("o.getTitle() === 'Taken' && !o.modified")).toBool();
        })) << "the accepted title was not stored";
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("Taken"));
    });
}

TEST_F(AutoApplyRunTest, ARefusalOverSeveralAbonentsShowsTheServersValues)
{
    std::vector<std::string> ids;
    ASSERT_TRUE(StartWithNamedDevices(ids));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        Qml(window, &window, QStringLiteral("generalSettings.autoApplyChanges = true"));
        // The Devices tab, wide enough for the three panels of a device
        // with several abonents.
        window.resize(1600, 900);
        ASSERT_TRUE(PumpUntil([&] { return window.width() == 1600; })) << "the window keeps its width";
        QTest::keyClick(&window, Qt::Key_F2);
        QObject* tab = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            tab = Named(window, "devicesSplitView");
            return tab && qobject_cast<QQuickItem*>(tab)->isVisible() &&
                   InDevicesTable(window, tab, QStringLiteral("return view.rows > 0")).toBool();
        })) << "F2 did not show the Devices tab with rows";
        // The device with the most abonents of those shown with their table.
        const QString device =
            InDevicesTable(window, tab,
                           QStringLiteral("let best = null; for (let r = 0; r < model.rowCount(); ++r) { const o = objAt(r);"
                                          " if (o && !o.alwaysOneAbonent && !o.isServiceDevice"
                                          " && (!best || o.abonentsCount > best.abonentsCount)) best = o }"
                                          " return best && best.abonentsCount > 2 ? best.deviceId : ''"))
                .toString();
        ASSERT_FALSE(device.isEmpty()) << "the generated configuration holds no device with several abonents";
        ASSERT_NO_FATAL_FAILURE(ClickDeviceRow(window, tab, device));
        QQuickItem* area = nullptr;
        QQuickItem* view = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            area = Named(window, "devicesDeviceAndMultipleAbonentsArea");
            QQuickItem* table = area ? NamedIn(area, "abonentsTable") : nullptr;
            view = table ? table->property("tableView").value<QQuickItem*>() : nullptr;
            return area && area->isVisible() && view && view->property("rows").toInt() > 1;
        })) << "the click did not show the device's abonents";

        // Two abonents alike in "Mute In" (of three or more two always
        // are): the one clicked, the other Ctrl-clicked.
        const QVariantList pair = AbonentRowsAlikeInMuteIn(window, view);
        ASSERT_EQ(pair.size(), 2) << "no two abonents alike in their input mute";
        for (int i = 0; i < 2; ++i)
        {
            const int row = pair[i].toInt();
            QQuickItem* cell = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                cell = qvariant_cast<QQuickItem*>(Qml(window, view, QStringLiteral("itemAtCell(Qt.point(1, %1))").arg(row)));
                return cell && cell->isVisible() && cell->width() > 0;
            })) << "row " << row << " shows no cell";
            QTest::mouseClick(&window, Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
            QCoreApplication::processEvents();
        }
        QQuickItem* part = nullptr;
        QObject* aggregate = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            part = NamedIn(area, "deviceAbonentsMultiAbonentPart");
            aggregate = part ? part->property("aggrObject").value<QObject*>() : nullptr;
            return part && part->isVisible() && aggregate && aggregate->property("valid").toBool();
        })) << "two rows did not show the several-abonent panel";
        QQuickItem* group = NamedIn(part, "abonentGroup");
        ASSERT_NE(group, nullptr);
        group->setProperty("expanded", true);
        QQuickItem* mute = NamedIn(part, "muteInState");
        ASSERT_NE(mute, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return mute->isVisible() && mute->width() > 0; })) << "no Mute In box shown";
        const int stored = mute->property("checkState").toInt();
        ASSERT_NE(stored, int(Qt::PartiallyChecked)) << "the two abonents differ in their input mute";
        const QString storedMute = stored == int(Qt::Checked) ? QStringLiteral("true") : QStringLiteral("false");
        const auto abonentsShow = [&](const QString& muted) {
            return Qml(window, area,
                       QStringLiteral("!device.abonentsModified && abonents.length === 2"
                                      " && abonents.every(a => a.muteIn === %1 && !a.modified)")
                           .arg(muted))
                .toBool();
        };
        ASSERT_TRUE(abonentsShow(storedMute));
        QQuickItem* apply = Named(window, "devicesApplyButton");
        ASSERT_NE(apply, nullptr);

        // The server refuses the next device change; the box clicked: the
        // page applies both abonents' new state in one change of the device.
        const json refuse = m_server.Control(
            {{"cmd", "set_fault"}, {"kind", "status"}, {"status", 400}, {"path", "/api/device"}, {"method", "PUT"}, {"nth", 1}});
        ASSERT_TRUE(refuse.value("ok", false)) << refuse.dump();
        m_server.Control({{"cmd", "clear_log"}});
        Click(window, mute);
        ASSERT_TRUE(PumpUntil([&] { return RestWrites({"PUT"}, "/api/device").size() == 1u; }))
            << "the click was not applied";

        // The abonents, the box and the panel's value are the server's
        // again, and nothing is left to apply.
        EXPECT_TRUE(PumpUntil([&] {
            return abonentsShow(storedMute) && mute->property("checkState").toInt() == stored &&
                   aggregate->property("muteInState").toInt() == stored && !aggregate->property("modified").toBool();
        })) << "after the refusal the box shows " << mute->property("checkState").toInt() << ", the panel "
            << aggregate->property("muteInState").toInt() << ", the abonents "
            << Qml(window, area, QStringLiteral("device.abonentsModified + ' ' + abonents.map(a => a.muteIn + ':' + a.modified).join(',')"))
                   .toString()
                   .toStdString();
        EXPECT_FALSE(apply->isEnabled());

        // The box clicked again: applied as the first click was, and stored.
        Click(window, mute);
        EXPECT_TRUE(PumpUntil([&] { return RestWrites({"PUT"}, "/api/device").size() == 2u; }))
            << "the click after the refusal was not applied";
        const QString changedMute = stored == int(Qt::Checked) ? QStringLiteral("false") : QStringLiteral("true");
        EXPECT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return abonentsShow(changedMute);
        })) << "the accepted mute was not stored";
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}

} // namespace
} // namespace OrvAdmin::testdouble
