// The aggregates over real device objects whose edits go to a recording
// REST client: the collected value, the mark of different values and
// `modified` per kind of property; the equality of floating-point values;
// apply (direct edits dropped first, only modified members written, one
// change per changed object, the edits of a failed request dropped); the
// immediate mode; intersections; custom attribute rows, also of a row made
// while the aggregate holds objects; nothing touched once the data is
// unloaded; one collection per burst of notifications; the members derived
// from the server's settings; the objects given back when they leave and
// when the aggregate goes.

#include "AggregateRig.h"

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/QJSEngine>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using aggregatetest::AggregateRig;
using OrvAdmin::Ui::DeviceData;
using OrvAdmin::Ui::DeviceObject;
using DeviceType = OrvanelCommon::Ui::DeviceType;

// The alias lets expressions evaluated against the root item reach the aggregate as `aggr`. The
// list starts empty so that each test assigns its devices after loading, as a separate step whose
// collection it can observe.
const QString kDeviceAggregatePage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    property alias aggr: aggregate
    MultiDeviceAggregateObject {
        id: aggregate
        objects: []
    }
}
)");

// Four plain devices with the packet sizes and enabled flags given.
void AddAggregateDevices(AggregateRig& rig, const std::vector<std::pair<unsigned, bool>>& values)
{
    // One device comes from each pair, in order: the pair at index i becomes the device with id
    // "D<i>" and is `d<i>` on the page. This has to run before Show, which hands the page only the
    // devices that exist at that moment.
    for (const auto& [length, enabled] : values)
        rig.AddDevice(DeviceType::VX604, [length, enabled](DeviceData& data) {
            data.rtpAudioDataLength = length;
            data.enabled = enabled;
        });
}

// Gives the source text of a script array, not the objects: three devices yield "[d0, d1, d2]" and
// none yield "[]". The names resolve only on a page loaded by Show.
QString AllDevices(const AggregateRig& rig)
{
    QStringList names;
    for (std::size_t i = 0; i < rig.devices.size(); ++i)
        names << QStringLiteral("d%1").arg(i);
    return QStringLiteral("[%1]").arg(names.join(QStringLiteral(", ")));
}

// One row of the collection test. Values are compared as the text String() makes of them, so
// numbers, flags and check states all fit a plain string.
struct CollectCase
{
    const char* what;
    std::vector<std::pair<unsigned, bool>> devices;
    // The part after "aggr."; with "Different" appended it also names the difference flag, so
    // "rtpAudioDataLength" is read together with "rtpAudioDataLengthDifferent".
    const char* alias;
    const char* shown;
    const char* different; // the alias's difference flag, or "" when it has none
};

TEST(AggregateObjectsTest, CollectsTheCommonValueOrTheMarkOfDifferentValues)
{
    // Check states appear as the numbers of Qt.CheckState: 0 unchecked, 1 partly checked, 2
    // checked. A text that differs (20, 20, 20, 30) is collected as the empty text with its flag
    // set, while a check that differs is collected as 1 and needs no flag. In "checks that agree"
    // the packet sizes 20 and 30 differ on purpose: the disagreement of one property must not
    // spill over into another.
    const CollectCase cases[] = {
        {"texts that agree", {{20, true}, {20, true}}, "rtpAudioDataLength", "20", "false"},
        {"texts that differ", {{20, true}, {20, true}, {20, true}, {30, true}}, "rtpAudioDataLength", "", "true"},
        {"checks that agree", {{20, true}, {30, true}}, "enabledState", "2", ""},
        {"checks that agree off", {{20, false}, {30, false}}, "enabledState", "0", ""},
        {"checks that differ", {{20, true}, {30, false}}, "enabledState", "1", ""},
        {"read-only values that agree", {{20, true}, {30, false}}, "isVx6xx", "false", ""},
    };
    for (const CollectCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        AggregateRig rig;
        AddAggregateDevices(rig, c.devices);
        rig.Show(kDeviceAggregatePage);
        rig.Do(QStringLiteral("aggr.objects = %1").arg(AllDevices(rig)));
        EXPECT_EQ(rig.Text(QStringLiteral("aggr.%1").arg(QString::fromUtf8(c.alias))), c.shown);
        // An empty string marks an alias without a flag; reading "<alias>Different" would then
        // give "undefined" and not a truth value.
        if (*c.different != '\0')
        {
            EXPECT_EQ(rig.Text(QStringLiteral("aggr.%1Different").arg(QString::fromUtf8(c.alias))), c.different);
        }
        // Collecting alone never counts as an edit, whether the objects agree or not. The
        // placeholder text is likewise the same in both situations; it does not depend on a
        // difference being present.
        EXPECT_EQ(rig.Text(QStringLiteral("aggr.modified")), "false");
        EXPECT_EQ(rig.Text(QStringLiteral("aggr.differentPlaceholderText")), "<different values...>");
    }
}

// The two devices differ in both properties, so the starting points are the empty text and the
// partly checked state. `modified` follows from comparing the current user value with that
// starting point, not from the fact that something was assigned: checking the box and then
// returning it to partly checked ends as unmodified.
TEST(AggregateObjectsTest, AUserValueOtherThanTheCollectedOneOrTheMarkIsModified)
{
    struct Case
    {
        const char* what;
        const char* assignment;
        const char* modified;
    };
    const Case cases[] = {
        {"a typed text", "aggr.rtpAudioDataLength = '40'", "true"},
        {"the empty text over objects that differ", "aggr.rtpAudioDataLength = ''", "false"},
        {"a checked box over objects that differ", "aggr.enabledState = Qt.Checked", "true"},
        {"the partly checked state again", "aggr.enabledState = Qt.Checked; aggr.enabledState = Qt.PartiallyChecked",
         "false"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AggregateRig rig;
        AddAggregateDevices(rig, {{20, true}, {30, false}});
        rig.Show(kDeviceAggregatePage);
        rig.Do(QStringLiteral("aggr.objects = [d0, d1]"));
        rig.Do(QString::fromUtf8(c.assignment));
        EXPECT_EQ(rig.Text(QStringLiteral("aggr.modified")), c.modified);
        // Without apply the edit lives in the aggregate alone, so a reset brings it back to
        // unmodified and the devices have never been touched.
        rig.Do(QStringLiteral("aggr.reset()"));
        EXPECT_EQ(rig.Text(QStringLiteral("aggr.modified")), "false");
        EXPECT_FALSE(rig.Device(0).modified());
        EXPECT_FALSE(rig.Device(1).modified());
    }
}

TEST(AggregateObjectsTest, FloatingPointValuesCompareWithinTheirPrecision)
{
    struct Case
    {
        const char* a;
        const char* b;
        const char* equal;
    };
    // The operands are script source, so inner quotes make a string and bare digits a number.
    // Empty text and 0 must stay different although a loose script comparison calls them equal;
    // otherwise a cleared field would pass for a zero. A string is compared by its number, so
    // '-3.00' equals -3. A gap of 0.00000001 counts as equal, one of 0.1 does not.
    const Case cases[] = {
        {"undefined", "undefined", "true"}, {"undefined", "1", "false"}, {"''", "''", "true"},
        {"''", "0", "false"},               {"1.0", "1.00000001", "true"}, {"'1.5'", "1.5", "true"},
        {"1.5", "1.6", "false"},            {"-3", "'-3.00'", "true"},
    };
    // One rig serves all rows because the comparison is called directly with its operands and the
    // list of objects stays empty, so no row leaves anything behind for the next.
    AggregateRig rig;
    rig.Show(QStringLiteral(R"(
import QtQuick
import admin.gui

AggregateObjectBase {
    property alias gain: gain_property
    objects: []
    AggregateDoubleProperty {
        id: gain_property
        propertyName: "inGain"
    }
}
)"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " against " + c.b);
        EXPECT_EQ(rig.Text(QStringLiteral("gain.comparisonOfEquality(%1, %2)").arg(QString::fromUtf8(c.a),
                                                                                   QString::fromUtf8(c.b))),
                  c.equal);
    }
}

TEST(AggregateObjectsTest, ApplyWritesOnlyTheEditsMadeHereAndSendsOneChangePerChangedObject)
{
    AggregateRig rig;
    // The sizes agree and the enabled flags are mixed. Typing 40 therefore changes all four
    // devices, while the untouched flag must stay out of the requests: sending one value for it
    // would level the mix.
    AddAggregateDevices(rig, {{20, true}, {20, true}, {20, true}, {30, false}});
    rig.Show(kDeviceAggregatePage);
    rig.Do(QStringLiteral("aggr.objects = %1").arg(AllDevices(rig)));

    // An edit made in one device directly is not sent with the aggregate's.
    rig.Device(0).setTitle(QStringLiteral("Directly"));
    rig.Do(QStringLiteral("aggr.rtpAudioDataLength = '40'"));
    rig.Do(QStringLiteral("aggr.apply()"));

    const std::vector<std::string> sent = rig.SentDeviceChanges();
    ASSERT_EQ(sent.size(), 4u);
    for (const std::string& text : sent)
    {
        EXPECT_NE(text.find("\"RtpAudioDataLength\":40"), std::string::npos) << text;
        EXPECT_EQ(text.find("Directly"), std::string::npos) << text;
        EXPECT_EQ(text.find("\"Enabled\""), std::string::npos) << text << ": the untouched mixed flag";
    }
    // The direct edit is gone from the object too, not merely absent from the request: apply
    // dropped it before writing, and the title is back to the empty one of the entry.
    EXPECT_EQ(rig.Device(0).title(), QString());

    // Only the objects the value changes send anything.
    rig.editor.client.Clear();
    // No notice from the server arrives in this test, so the 40 written above would still be
    // pending in each device. Resetting takes the devices back to their entries, and the next
    // apply starts from clean objects.
    for (std::size_t i = 0; i < 4; ++i)
        rig.Device(i).resetChanges();
    rig.Do(QStringLiteral("aggr.enabledState = Qt.Checked"));
    rig.Do(QStringLiteral("aggr.apply()"));
    const std::vector<std::string> enabling = rig.SentDeviceChanges();
    // The flags are on, on, on, off, so checking the box changes the last device alone, and a
    // single request with its id "D3" goes out.
    ASSERT_EQ(enabling.size(), 1u);
    EXPECT_NE(enabling[0].find("\"Id\":\"D3\""), std::string::npos) << enabling[0];
}

TEST(AggregateObjectsTest, AFailedRequestDropsTheEditsOfItsObjectOnly)
{
    AggregateRig rig;
    AddAggregateDevices(rig, {{20, true}, {30, true}});
    rig.Show(kDeviceAggregatePage);
    rig.Do(QStringLiteral("aggr.objects = [d0, d1]"));
    rig.Do(QStringLiteral("aggr.rtpAudioDataLength = '40'"));
    rig.Do(QStringLiteral("aggr.apply()"));
    // The ids come in the order of sending, which follows the order of the list, so ids[1] is the
    // request of the second device.
    const std::vector<int> ids = rig.SentDeviceChangeIds();
    ASSERT_EQ(ids.size(), 2u);

    rig.FailRequest(ids[1]);
    rig.harness.Settle();
    // The first request is still unanswered, so its device keeps the pending 40. The second device
    // returns to 30, the value of its entry, and not to some shared value.
    EXPECT_TRUE(rig.Device(0).modified());
    EXPECT_EQ(rig.Device(0).rtpAudioDataLength(), 40u);
    EXPECT_FALSE(rig.Device(1).modified());
    EXPECT_EQ(rig.Device(1).rtpAudioDataLength(), 30u);
    // The panel shows the objects again: they differ.
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.rtpAudioDataLengthDifferent")), "true");
}

// An application repeated before the server's notice (the pane applies an
// edit, and its host applies again as the selection moves, in the same turn
// or later) finds the edits it wrote already in the objects: nothing is
// dropped and nothing sent again.
TEST(AggregateObjectsTest, AnApplicationRepeatedBeforeTheServersNoticeSendsNothingMore)
{
    AggregateRig rig;
    AddAggregateDevices(rig, {{20, true}, {30, true}});
    rig.Show(kDeviceAggregatePage);
    rig.Do(QStringLiteral("aggr.objects = [d0, d1]"));
    rig.Do(QStringLiteral("aggr.rtpAudioDataLength = '40'"));
    // Two calls in one statement run without a turn of the event loop between them; the third call
    // below comes after the deferred steps. Since apply first drops edits made directly in the
    // objects, it has to recognise the pending 40 as its own, or the repeated call would discard
    // it.
    rig.Do(QStringLiteral("aggr.apply(); aggr.apply()"));
    rig.Do(QStringLiteral("aggr.apply()"));
    // Two requests in total, one per device, although apply ran three times.
    EXPECT_EQ(rig.SentDeviceChanges().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(rig.Device(i).modified()) << i << ": the sent edit waits for its notice";
        EXPECT_EQ(rig.Device(i).rtpAudioDataLength(), 40u) << i;
    }
    // The aggregate now takes the written 40 as the common value, so the same text that was an
    // edit before apply is no longer a modification.
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.rtpAudioDataLength")), "40");
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.modified")), "false");

    // A new edit meanwhile goes out alone.
    rig.editor.client.Clear();
    // This edit concerns another property while the 40 still waits in the devices. A request built
    // from everything pending in the object would carry both, so the new one must hold just the
    // value added here.
    rig.Do(QStringLiteral("aggr.signalDeactivationCount = '77'"));
    rig.Do(QStringLiteral("aggr.apply()"));
    const std::vector<std::string> sent = rig.SentDeviceChanges();
    ASSERT_EQ(sent.size(), 2u);
    for (const std::string& text : sent)
    {
        EXPECT_NE(text.find("\"SignalDeactivationCount\":77"), std::string::npos) << text;
        EXPECT_EQ(text.find("RtpAudioDataLength"), std::string::npos) << text << ": the edit on its way again";
    }
}

TEST(AggregateObjectsTest, TheImmediateModeWritesEachUserValueAtOnce)
{
    AggregateRig rig;
    AddAggregateDevices(rig, {{20, true}, {30, true}});
    rig.Show(kDeviceAggregatePage);
    // The mode is switched on before the objects are assigned, so it already holds for the first
    // value the user enters.
    rig.Do(QStringLiteral("aggr.applyUserValueImmediately = true; aggr.objects = [d0, d1]"));
    rig.Do(QStringLiteral("aggr.rtpAudioDataLength = '64'"));
    EXPECT_EQ(rig.Device(0).rtpAudioDataLength(), 64u);
    EXPECT_EQ(rig.Device(1).rtpAudioDataLength(), 64u);
    EXPECT_TRUE(rig.SentDeviceChanges().empty()) << "written, not sent";
    // The mark of different values is never written.
    rig.Do(QStringLiteral("aggr.rtpAudioDataLength = ''"));
    // Both devices hold 64 by now, so the empty text no longer matches what they share and yet is
    // not written: in this mode too it stands for different values, never for a value of its own.
    EXPECT_EQ(rig.Device(0).rtpAudioDataLength(), 64u);
    EXPECT_EQ(rig.Device(1).rtpAudioDataLength(), 64u);
}

TEST(AggregateObjectsTest, NothingIsTouchedOnceTheDataIsUnloaded)
{
    AggregateRig rig;
    AddAggregateDevices(rig, {{20, true}, {30, true}});
    rig.Show(kDeviceAggregatePage);
    rig.Do(QStringLiteral("aggr.objects = [d0, d1]"));
    rig.Do(QStringLiteral("aggr.rtpAudioDataLength = '40'"));
    // The flag is raised first so that lowering it is a real change from loaded to unloaded, which
    // is what the aggregate reacts to. The edit of 40 is already waiting at that point, so the
    // apply below has something it must hold back.
    rig.editor.bridge.setDataLoaded(true);
    rig.editor.bridge.setDataLoaded(false);
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.isAboutToUnload")), "true");
    rig.Do(QStringLiteral("aggr.apply()"));
    EXPECT_TRUE(rig.SentDeviceChanges().empty());
    EXPECT_FALSE(rig.Device(0).modified());
    // Notifications are not collected either.
    rig.Notify(0, [](DeviceData& data) { data.rtpAudioDataLength = 30; }, &DeviceObject::refreshRtpAudioDataLength);
    rig.harness.Settle();
    // The notification brought the first device to 30, the same as the second. A collection would
    // therefore have turned this flag to "false"; that it still reads "true" shows that none ran.
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.rtpAudioDataLengthDifferent")), "true");
}

TEST(AggregateObjectsTest, ABurstOfNotificationsIsCollectedOncePerComponent)
{
    AggregateRig rig;
    AddAggregateDevices(rig, {{20, true}, {20, true}});
    rig.Show(QStringLiteral(R"(
import QtQuick
import admin.gui

AggregateObjectBase {
    property int collections: 0
    property alias length: length_property
    objects: []
    AggregateStringProperty {
        id: length_property
        propertyName: "rtpAudioDataLength"
        onCollected: ++parent.collections
    }
}
)"));
    rig.Do(QStringLiteral("objects = [d0, d1]"));
    // Assigning the objects collects as well, so the counter is cleared to count the burst alone.
    rig.Do(QStringLiteral("collections = 0"));
    // Odd rounds go to device 1 and even ones to device 0, with the values 101 to 200. At the end
    // device 0 holds 200 and device 1 holds 199, so the single collection has to find different
    // values.
    for (unsigned i = 1; i <= 100; ++i)
        rig.Notify(i % 2, [i](DeviceData& data) { data.rtpAudioDataLength = 100 + i; },
                   &DeviceObject::refreshRtpAudioDataLength);
    // Text evaluates without settling, so this reads the counter before the deferred collection
    // had its turn. Using Do here would let it run and spoil the check.
    EXPECT_EQ(rig.Text(QStringLiteral("collections")), "0") << "deferred";
    rig.harness.Settle();
    EXPECT_EQ(rig.Text(QStringLiteral("collections")), "1");
    EXPECT_EQ(rig.Text(QStringLiteral("length.differentValues")), "true");
}

TEST(AggregateObjectsTest, ObjectsAreHeldWhileListedAndGivenBackWhenTheyLeave)
{
    AggregateRig rig;
    AddAggregateDevices(rig, {{20, true}, {20, true}});
    // The second device is also held by a script value, so that the script
    // engine cannot collect it while it is given back.
    rig.Show(QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    property alias aggr: aggregate
    property var keptDevice: d1
    MultiDeviceAggregateObject {
        id: aggregate
        objects: []
    }
}
)"));
    QObject* aggregate = rig.Eval(QStringLiteral("aggr")).value<QObject*>();
    ASSERT_NE(aggregate, nullptr);
    // Given back, the script engine may collect the first device.
    const QPointer<QObject> first = &rig.Device(0);
    // Even rounds list d0 and odd rounds d1. The last round is 999, so the aggregate ends up
    // holding the second device and has released the first.
    for (int i = 0; i < 1000; ++i)
        rig.Do(i % 2 == 0 ? QStringLiteral("aggr.objects = [d0]") : QStringLiteral("aggr.objects = [d1]"));
    EXPECT_EQ(rig.Device(1).parent(), aggregate);
    EXPECT_TRUE(first.isNull() || first->parent() == nullptr) << "given back";
    // Components, the repeater and the one device held; nothing piles up.
    const auto children = aggregate->children().size();
    // Emptying and refilling the list must lead back to the same number of children; a helper or
    // holder left behind by either step would raise it.
    rig.Do(QStringLiteral("aggr.objects = []"));
    rig.Do(QStringLiteral("aggr.objects = [d1]"));
    EXPECT_EQ(aggregate->children().size(), children);

    // An object another holder took meanwhile stays with that holder.
    QObject other;
    // The aggregate asks the device for its holder: the script engine must
    // not take the holder, which this test owns, for its own.
    QJSEngine::setObjectOwnership(&other, QJSEngine::CppOwnership);
    rig.Device(1).setParentObject(&other);
    // The aggregate lets go of an object only while it is still its parent. Clearing the parent
    // regardless would take the device away from the holder that adopted it.
    rig.Do(QStringLiteral("aggr.objects = []"));
    EXPECT_EQ(rig.Device(1).parent(), &other);
    // `other` is declared after the rig and so is destroyed before it, and a QObject deletes its
    // children. Without this line the device would die with it while the rig's entry still refers
    // to it.
    rig.Device(1).setParentObject(nullptr);
}

// An aggregate that goes (its panel destroyed) gives back what it holds:
// the objects live on for the views that still show them.
TEST(AggregateObjectsTest, AnAggregateThatGoesGivesBackTheObjectsItHolds)
{
    AggregateRig rig;
    AddAggregateDevices(rig, {{20, true}, {30, true}});
    rig.Show(QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    property alias loader: loader
    Loader {
        id: loader
        sourceComponent: Component {
            MultiDeviceAggregateObject { objects: [d0, d1] }
        }
    }
}
)"));
    QObject* aggregate = rig.Eval(QStringLiteral("loader.item")).value<QObject*>();
    ASSERT_NE(aggregate, nullptr);
    const QPointer<QObject> first = &rig.Device(0);
    const QPointer<QObject> second = &rig.Device(1);
    // Confirms that the aggregate really is the parent before it goes; otherwise the checks after
    // its destruction would prove nothing.
    ASSERT_EQ(first->parent(), aggregate);
    rig.Do(QStringLiteral("loader.active = false"));
    // Objects given to deleteLater die only when their deferred delete event is delivered. Sending
    // these events explicitly, with no receiver named and so for all objects, makes sure the
    // aggregate is gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rig.harness.Settle();
    ASSERT_FALSE(first.isNull()) << "died with the aggregate";
    ASSERT_FALSE(second.isNull()) << "died with the aggregate";
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(rig.Text(QStringLiteral("d0.rtpAudioDataLength + ',' + d1.rtpAudioDataLength")), "20,30");
}

TEST(AggregateObjectsTest, CustomAttributeRowsCollectAndWriteTheirText)
{
    // The editor keeps a pointer to this record, so it is declared before the rig and outlives it.
    OrvAdmin::Ui::CustomAttributeData room;
    room.id = QStringLiteral("room");
    AggregateRig rig;
    rig.editor.deviceCustomAttributes = {&room};
    const QStringList texts = {QStringLiteral("Hall"), QStringLiteral("Hall"), QStringLiteral("Attic")};
    for (const QString& text : texts)
    {
        DeviceObject& device = rig.AddDevice(DeviceType::VX604);
        // Values belong to attributes by position: the first text goes with the first record,
        // which is why the request below names it "room". The device object already exists, so the
        // entry is changed first and the object refreshed after it.
        rig.devices.back()->customAttributeValues = {text};
        device.refreshCustomAttributes();
    }
    rig.Show(kDeviceAggregatePage);
    rig.Do(QStringLiteral("aggr.objects = [d0, d1]"));
    // The row is made while the aggregate holds objects: it shows their
    // common text at once.
    rig.titles.insert(QStringLiteral("deviceCustomAttributesTitles"), QStringList{QStringLiteral("Room")});
    rig.harness.Settle();
    ASSERT_EQ(rig.Text(QStringLiteral("aggr.customAttributesRepeater.count")), "1");
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.customAttributesRepeater.itemAt(0).userValue")), "Hall");

    // The third device brings "Attic" beside two "Hall", which turns the row from a common text to
    // the mark of different values. "Roof" then differs from all three texts, hence three
    // requests.
    rig.Do(QStringLiteral("aggr.objects = [d0, d1, d2]"));
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.customAttributesRepeater.itemAt(0).differentValues")), "true");
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.customAttributesRepeater.itemAt(0).userValue")), "");
    rig.Do(QStringLiteral("aggr.customAttributesRepeater.itemAt(0).userValue = 'Roof'"));
    EXPECT_EQ(rig.Text(QStringLiteral("aggr.modified")), "true");
    rig.Do(QStringLiteral("aggr.apply()"));
    const std::vector<std::string> sent = rig.SentDeviceChanges();
    ASSERT_EQ(sent.size(), 3u);
    for (const std::string& text : sent)
        EXPECT_NE(text.find("\"CustomAttributeValues\":{\"room\":\"Roof\"}"), std::string::npos) << text;
}

TEST(AggregateObjectsTest, ServerDerivedMembersFollowTheMixOfDeviceTypes)
{
    struct Case
    {
        const char* what;
        std::vector<DeviceType> types;
        unsigned protocolVersion;
        const char* canChangeAudioCodec;
        const char* canChangePageSwitchingMode;
    };
    // One device is enough to take an ability from the whole selection. The codec can be changed
    // only in the first row: version 1 rules it out for two VX-604, and a VX-612 does so even at
    // version 2. Page switching stays possible with a VX-612 present and is lost once a VX-610
    // joins.
    const Case cases[] = {
        {"VX-604 of version 2", {DeviceType::VX604, DeviceType::VX604}, 2, "true", "true"},
        {"VX-604 of version 1", {DeviceType::VX604, DeviceType::VX604}, 1, "false", "true"},
        {"a panel that may not change its codec", {DeviceType::VX604, DeviceType::VX612}, 2, "false", "true"},
        {"a VX-610 among them", {DeviceType::VX612, DeviceType::VX610}, 2, "false", "false"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AggregateRig rig;
        for (DeviceType type : c.types)
            rig.AddDevice(type, [&c](DeviceData& data) { data.protocolVersion = c.protocolVersion; });
        rig.Show(kDeviceAggregatePage);
        rig.Do(QStringLiteral("aggr.objects = %1").arg(AllDevices(rig)));
        EXPECT_EQ(rig.Text(QStringLiteral("aggr.canChangeAudioCodec")), c.canChangeAudioCodec);
        EXPECT_EQ(rig.Text(QStringLiteral("aggr.canChangePageSwitchingMode")), c.canChangePageSwitchingMode);
    }
}

TEST(AggregateObjectsTest, IntersectionsKeepTheValuesEveryListHolds)
{
    AggregateRig rig;
    rig.Show(QStringLiteral(R"(
import QtQuick
import admin.gui

AggregateObjectBase {
    property alias allowed: allowed_lists
    objects: []
    AggregateListPropertyIntersection {
        id: allowed_lists
        propertyName: "modes"
    }
    QtObject { id: abc; property bool valid: true; property var modes: ["A", "B", "C"] }
    QtObject { id: bc; property bool valid: true; property var modes: ["C", "B"] }
    QtObject { id: none; property bool valid: true; property var modes: [] }
    function pick() { objects = [abc, bc, none] }
}
)"));
    // The lists are A, B, C, then C, B, then an empty one. The result is "B,C": an empty list sets
    // no limit and does not wipe out the rest, and the order is that of the first list, not of the
    // second.
    rig.Do(QStringLiteral("pick()"));
    EXPECT_EQ(rig.Text(QStringLiteral("allowed.intersection.join(',')")), "B,C");
}
} // namespace
