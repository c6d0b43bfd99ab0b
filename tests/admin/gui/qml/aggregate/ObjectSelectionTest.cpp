// The object selection over real device objects: the state each selection
// gives, the objects it derives and what each aggregate holds once the
// deferred steps have run; objects that are all null make no panel; a burst
// of connection notifications asks the main window once per object.

#include "AggregateRig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using aggregatetest::AggregateRig;
using DeviceType = OrvanelCommon::Ui::DeviceType;

// Each expression is evaluated on its own, so whatever must last from one to the next needs a
// property of the page: `firstAggregate` keeps a reference for later identity checks, and
// `notified` counts signals.
const QString kSelectionPage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    property alias selection: object_selection
    property var firstAggregate: null
    property int notified: 0
    ObjectSelection {
        id: object_selection
    }
}
)");

// The selection is script source for an array and the state is the number of `selectionState` as
// text. Each pair in `reads` is evaluated after the deferred steps and compared as text, so "null"
// means a null value.
struct SelectionCase
{
    const char* what;
    const char* selected;
    const char* state;
    // Expressions and what each gives.
    std::vector<std::pair<const char*, const char*>> reads;
};

TEST(ObjectSelectionTest, ClassifiesTheSelectionAndFeedsTheAggregatesThatFit)
{
    // State 0 is an empty selection, 1 a single entry, 2 several and 3 several that are all null.
    // A lone null still gives 1, so `singleObject` may be null in that state. One real device
    // among nulls is enough for 2, and the null stays in the aggregate's list, whose length is 2.
    // Where devices disagree on `alwaysOneAbonent` the answer is null, neither true nor false, and
    // no aggregate of abonents is offered.
    const SelectionCase cases[] = {
        {"nothing",
         "[]",
         "0",
         {{"selection.singleObject", "null"},
          {"selection.multiIntercomAbonentObject", "null"},
          {"selection.multiDeviceObject", "null"}}},
        {"one device",
         "[d0]",
         "1",
         {{"selection.singleObject === d0", "true"},
          {"selection.device === d0", "true"},
          {"selection.slot", "null"},
          {"selection.icomConnection", "null"},
          {"selection.multiDeviceObject", "null"},
          {"selection.multiIntercomAbonentObject !== null", "true"}}},
        {"one null object",
         "[null]",
         "1",
         {{"selection.singleObject", "null"},
          {"selection.device", "null"},
          {"selection.abonent", "null"},
          {"selection.icomAbonent", "null"},
          {"selection.multiIntercomAbonentObject.objects", "null"}}},
        {"several devices",
         "[d0, d1]",
         "2",
         {{"selection.multiDeviceObject.objects.length", "2"},
          {"selection.multiDeviceObject.valid", "true"},
          {"selection.multiIntercomConnectionObject", "null"},
          {"selection.singleObject", "null"}}},
        {"devices of which one keeps a single abonent",
         "[d0, d2]",
         "2",
         {{"selection.multiDeviceObject.alwaysOneAbonent", "null"}, {"selection.multiAbonentObject", "null"}}},
        {"objects that are all null",
         "[null, null]",
         "3",
         {{"selection.multiIntercomAbonentObject", "null"}, {"selection.multiAbonentObject", "null"}}},
        {"a device and a null object",
         "[d0, null]",
         "2",
         {{"selection.multiDeviceObject.objects.length", "2"}}},
    };
    for (const SelectionCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        AggregateRig rig;
        rig.AddDevice(DeviceType::VX604);
        rig.AddDevice(DeviceType::VX604);
        // This device is `d2`, the one that keeps a single abonent; the other two are
        // interchangeable.
        rig.AddDevice(DeviceType::VX612);
        rig.Show(kSelectionPage);
        rig.Do(QStringLiteral("selection.selectedObjects = %1").arg(QString::fromUtf8(c.selected)));
        EXPECT_EQ(rig.Text(QStringLiteral("selection.selectionState")), c.state);
        for (const auto& [expression, expected] : c.reads)
        {
            SCOPED_TRACE(expression);
            EXPECT_EQ(rig.Text(QString::fromUtf8(expression)), expected);
        }
    }
}

TEST(ObjectSelectionTest, TheSameAggregatesServeEverySelection)
{
    AggregateRig rig;
    rig.AddDevice(DeviceType::VX604);
    rig.AddDevice(DeviceType::VX604);
    rig.AddDevice(DeviceType::VX604);
    rig.Show(kSelectionPage);
    rig.Do(QStringLiteral("selection.selectedObjects = [d0, d1]"));
    // Stores the reference on the page, because the selection stops offering the aggregate once a
    // single object is selected.
    rig.Eval(QStringLiteral("firstAggregate = selection.multiDeviceObject"));
    rig.Do(QStringLiteral("selection.selectedObjects = [d1, d2]"));
    EXPECT_EQ(rig.Text(QStringLiteral("selection.multiDeviceObject === firstAggregate")), "true");
    rig.Do(QStringLiteral("selection.selectedObjects = [d2]"));
    // The aggregate is kept but emptied, so it no longer holds devices that have left the
    // selection and reports itself as not valid.
    EXPECT_EQ(rig.Text(QStringLiteral("firstAggregate.objects.length")), "0");
    EXPECT_EQ(rig.Text(QStringLiteral("firstAggregate.valid")), "false");
}

// How many objects of the QML type `type` the page holds.
int Made(const AggregateRig& rig, const char* type)
{
    int made = 0;
    // The class name of a type defined in QML carries a generated suffix, hence the comparison by
    // prefix. The names still stay apart: "MultiIntercomAbonentAggregateObject" does not begin
    // with "MultiAbonentAggregateObject". The search goes through object parents at every depth
    // below the root.
    for (const QObject* object : rig.root->findChildren<QObject*>())
        made += QString::fromLatin1(object->metaObject()->className()).startsWith(QLatin1String(type)) ? 1 : 0;
    return made;
}

TEST(ObjectSelectionTest, TheAggregatesOfSeveralObjectsAreMadeAtTheirFirstSelectionAndKept)
{
    // All steps share one rig, since the counts are about what earlier selections left behind.
    AggregateRig rig;
    rig.AddDevice(DeviceType::VX604);
    rig.AddDevice(DeviceType::VX604);
    rig.Show(kSelectionPage);
    struct Step
    {
        const char* selected;
        int devices;
        int abonents;
        int connections;
    };
    // The members' aggregate serves single objects too and is always there.
    const Step steps[] = {
        {"[]", 0, 0, 0},
        {"[d0]", 0, 0, 0},
        {"[d0, d1]", 1, 1, 0},
        {"[d1]", 1, 1, 0},
        {"[]", 1, 1, 0},
    };
    for (const Step& step : steps)
    {
        rig.Do(QStringLiteral("selection.selectedObjects = %1").arg(QString::fromLatin1(step.selected)));
        EXPECT_EQ(Made(rig, "MultiDeviceAggregateObject"), step.devices) << step.selected;
        EXPECT_EQ(Made(rig, "MultiAbonentAggregateObject"), step.abonents) << step.selected;
        EXPECT_EQ(Made(rig, "MultiIntercomConnectionAggregateObject"), step.connections) << step.selected;
        EXPECT_EQ(Made(rig, "MultiIntercomAbonentAggregateObject"), 1) << step.selected;
    }
    // The aggregate still exists, as counted above, but is not offered while nothing is selected.
    EXPECT_EQ(rig.Text(QStringLiteral("selection.multiDeviceObject")), "null");
}

TEST(ObjectSelectionTest, ABurstOfConnectionNotificationsAsksOncePerObject)
{
    AggregateRig rig;
    rig.AddDevice(DeviceType::VX604);
    rig.AddDevice(DeviceType::VX604);
    rig.Show(kSelectionPage);
    rig.Do(QStringLiteral("selection.selectedObjects = [d0, d1]"));
    // The selection itself has already asked once for each of the two objects; the record of calls
    // is not cleared, so the later count includes these.
    EXPECT_EQ(rig.harness.AppWindowCalls().filter(QStringLiteral("canDisconnectObject")).size(), 2);
    EXPECT_EQ(rig.Text(QStringLiteral("selection.canDisconnect")), "false");

    rig.Eval(QStringLiteral("notified = 0; selection.connectionsChanged.connect(() => ++notified)"));
    // Eval does not settle, so all 200 signals are sent within one turn, before any deferred
    // question can run.
    rig.Eval(QStringLiteral("for (let i = 0; i < 100; ++i) { d0.connectionsChanged(); d1.connectionsChanged() }"));
    // Each signal is passed on by the selection at once, 100 from each device; only the question
    // to the window is put off.
    EXPECT_EQ(rig.Text(QStringLiteral("notified")), "200");
    rig.harness.Settle();
    // The two calls from selecting plus one per device for the whole burst make 4; asking on each
    // signal would have made 202 or more.
    EXPECT_EQ(rig.harness.AppWindowCalls().filter(QStringLiteral("canDisconnectObject")).size(), 4);
}
} // namespace
