// The slot filter of the actions page: the field opening its popup, the
// device types offered and their buttons per page (from the actions
// model's list), Add collecting each slot once, Apply handing over the
// ticked slots in list order (none ticked: no filter), Cancel changing
// nothing, and the field's clear() resetting the inputs and the choice.

#include "StatisticsFrameFixture.h"

#include <QtCore/QVariantMap>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statisticstest
{
namespace
{
// Each test starts with the page open for an administrator and the popup already showing. A choice
// goes through two stages that the helpers read apart: Choose and Add fill the popup's
// collectedSlots, which Collected reads, and Tick with the Apply button fills the field's
// selectedSlotsFilter, which AppliedRoles reads. Inputs are set from code or typed, while buttons
// and rows are clicked.
class SlotFilterPopupTest : public StatisticsFrameFixture
{
protected:
    void SetUp() override
    {
        // None of the tests below asks for a load, so no server has to answer at this address.
        SetServices({"http://127.0.0.1:1"});
        Open(StatisticsRole::Admin);
        field = InPage("slotFilter");
        popup = InPage<QObject>("slotFilterPopup");
        ASSERT_NE(field, nullptr);
        ASSERT_NE(popup, nullptr);
        harness->Click(field);
        Settle();
        // "opened" turns true only when the enter transition has ended, "visible" already when it
        // begins, so either one counts.
        ASSERT_TRUE(popup->property("opened").toBool() || popup->property("visible").toBool());
        deviceBox = InPage("slotDeviceTypeBox");
        pageField = InPage("slotPageField");
        buttonBox = InPage("slotButtonBox");
        addButton = InPage("slotAddButton");
        list = InPage("slotList");
        // A fatal failure in SetUp keeps the test body from running, so the helpers use these
        // pointers without checking them again.
        ASSERT_NE(deviceBox, nullptr);
        ASSERT_NE(pageField, nullptr);
        ASSERT_NE(buttonBox, nullptr);
        ASSERT_NE(addButton, nullptr);
        ASSERT_NE(list, nullptr);
    }

    // The device chooser's index of a device type number.
    int DeviceIndex(int type)
    {
        // Gives -1 for a type the chooser does not offer; the first test relies on that for the
        // excluded types.
        return Eval(deviceBox, QStringLiteral("Array.from(model).findIndex(entry => entry.number === %1)").arg(type))
            .toInt();
    }
    // `page` is the text as typed, counted from 1, while `button` is an index from 0: page "3"
    // with button 4 is the slot shown as "3:5".
    void Choose(int type, const QString& page, int button)
    {
        const int index = DeviceIndex(type);
        ASSERT_GE(index, 0) << type;
        deviceBox->setProperty("currentIndex", index);
        // The device type decides how many buttons there are, so it has to take effect before the
        // button index is set.
        Settle();
        harness->ReplaceText(pageField, page);
        buttonBox->setProperty("currentIndex", button);
        Settle();
    }
    void Add()
    {
        harness->Grab();
        harness->Click(addButton);
        Settle();
    }
    std::vector<std::string> Collected(const char* field_name = "name")
    {
        // String() makes texts of numbers too, so a page stored as 2 compares as "2". The name
        // goes into the expression as it is and must be a plain property name.
        const QStringList texts =
            Eval(popup, QStringLiteral("collectedSlots.map(entry => String(entry.%1))").arg(QLatin1String(field_name)))
                .toStringList();
        std::vector<std::string> collected;
        for (const QString& text : texts)
            collected.push_back(text.toStdString());
        return collected;
    }
    // Clicks the list's row of collected slot `row` (re-opening the popup
    // first when it is closed).
    void Tick(int row)
    {
        harness->Grab();
        // The view gives null for a row that has no delegate at the moment. Clicking a row that is
        // already ticked unticks it.
        auto* delegate = Eval(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QQuickItem*>();
        ASSERT_NE(delegate, nullptr) << row;
        harness->Click(delegate);
        Settle();
    }
    void ClickNamed(const char* name)
    {
        harness->Grab();
        QQuickItem* button = InPage(name);
        ASSERT_NE(button, nullptr) << name;
        harness->Click(button);
        Settle();
    }
    // A popup still in its exit transition is visible and counts as open.
    bool Opened() { return popup->property("visible").toBool(); }
    std::vector<std::string> AppliedRoles()
    {
        // Read from the field, not from the popup, so ticks that were not applied do not show
        // here.
        const QStringList roles = Eval(field, "selectedSlotsFilter.map(entry => entry.role)").toStringList();
        std::vector<std::string> texts;
        for (const QString& role : roles)
            texts.push_back(role.toStdString());
        return texts;
    }

    // Borrowed from the page and set by SetUp; the fixture does not delete them.
    QQuickItem* field = nullptr;
    QObject* popup = nullptr;
    QQuickItem* deviceBox = nullptr;
    QQuickItem* pageField = nullptr;
    QQuickItem* buttonBox = nullptr;
    QQuickItem* addButton = nullptr;
    QQuickItem* list = nullptr;
};

using Type = OrvanelCommon::Ui::DeviceType;

TEST_F(SlotFilterPopupTest, TheDeviceTypesArePanelsWithTheButtonsOfTheirPagesAndAddNeedsAButton)
{
    EXPECT_EQ(Text(field, "placeholderText"), "page:button, page:button");
    EXPECT_TRUE(field->property("readOnly").toBool());
    // The panels with pages of buttons only.
    for (Type excluded : {Type::None, Type::VX632, Type::VX604, Type::Desktop, Type::SipProxy, Type::Trunk,
                          Type::Ingest, Type::Virtual, Type::DECT})
        EXPECT_EQ(DeviceIndex(static_cast<int>(excluded)), -1) << static_cast<int>(excluded);
    const int offered = Eval(deviceBox, "count").toInt();
    // With an empty chooser the loop below would check nothing.
    ASSERT_GT(offered, 0);
    // Each type's buttons are those of its entry in the actions model's
    // list (matched by display text), none for a type it does not name.
    const QVariantList perPage = logs.slotsPerPage();
    // Counts the offered types found in the model's list. The check after the loop needs it to
    // equal the list's size, so a listed type that is not offered fails the test.
    int matched = 0;
    int withButtons = 0;
    for (int index = 0; index < offered; ++index)
    {
        const QString text = Eval(deviceBox, QStringLiteral("model[%1].string").arg(index)).toString();
        SCOPED_TRACE(text.toStdString());
        // Stays 0 for a type without an entry, which must then have an empty button box and a
        // disabled Add.
        int expected = 0;
        for (const QVariant& entry : perPage)
            if (entry.toMap().value(QStringLiteral("type")).toString() == text)
            {
                expected = entry.toMap().value(QStringLiteral("number")).toInt();
                ++matched;
                break;
            }
        deviceBox->setProperty("currentIndex", index);
        Settle();
        EXPECT_EQ(Eval(buttonBox, "count").toInt(), expected);
        EXPECT_EQ(addButton->isEnabled(), expected > 0);
        if (expected > 0)
        {
            ++withButtons;
            EXPECT_EQ(Text(buttonBox, "displayText"), "1");
            // The texts count from 1 and the indexes from 0: with 8 buttons, index 7 reads "8".
            EXPECT_EQ(Text(buttonBox, QStringLiteral("textAt(%1)").arg(expected - 1).toUtf8().constData()),
                      std::to_string(expected));
        }
        else
        {
            // Asked from code all the same, nothing is added.
            Eval(popup, "addSlot()");
            EXPECT_EQ(Collected(), std::vector<std::string>{});
        }
    }
    // Every listed panel type is offered and finds its entry; some have
    // buttons, some offered types have no entry.
    EXPECT_EQ(matched, perPage.size());
    EXPECT_GT(withButtons, 0);
    EXPECT_LT(matched, offered);
}

TEST_F(SlotFilterPopupTest, AddCollectsEachSlotOnceAndAnEmptyPageIsTheFirst)
{
    // Page "3" and button index 4 are kept from 0 as page 2 and button 4, and shown from 1 as
    // "3:5".
    Choose(static_cast<int>(Type::VX608), QStringLiteral("3"), 4);
    Add();
    const int index = DeviceIndex(static_cast<int>(Type::VX608));
    const std::string type = Text(deviceBox, QStringLiteral("model[%1].string").arg(index).toUtf8().constData());
    const std::string wire = Text(deviceBox, QStringLiteral("model[%1].role").arg(index).toUtf8().constData());
    // An empty text here would let the "device" check below pass for a slot that carries no device
    // at all.
    ASSERT_FALSE(wire.empty());
    EXPECT_EQ(Collected(), std::vector<std::string>{type + " 3:5"});
    // The role starts with the type's index in the chooser, not with its device type number.
    EXPECT_EQ(Collected("role"), std::vector<std::string>{std::to_string(index) + ":2:4"});
    EXPECT_EQ(Collected("device"), std::vector<std::string>{wire});
    EXPECT_EQ(Collected("page"), std::vector<std::string>{"2"});
    EXPECT_EQ(Collected("button"), std::vector<std::string>{"4"});
    Add();
    EXPECT_EQ(Collected().size(), 1u) << "the same slot again";

    // An empty page is the first one; typed as "1" it is the same slot.
    Choose(static_cast<int>(Type::VX608), QString(), 0);
    Add();
    // Both the empty page and "1" become page 0, so this Add finds the role already collected and
    // the list stays at two.
    Choose(static_cast<int>(Type::VX608), QStringLiteral("1"), 0);
    Add();
    EXPECT_EQ(Collected(), (std::vector<std::string>{type + " 3:5", type + " 1:1"}));
    EXPECT_EQ(Collected("role"),
              (std::vector<std::string>{std::to_string(index) + ":2:4", std::to_string(index) + ":0:0"}));
    EXPECT_EQ(Collected("page"), (std::vector<std::string>{"2", "0"}));
}

TEST_F(SlotFilterPopupTest, ApplyHandsOverTheTickedSlotsInListOrderAndNoneTickedClearsTheFilter)
{
    EXPECT_FALSE(InPage("slotApplyButton")->isEnabled()) << "nothing collected";
    for (int button : {0, 1, 2})
    {
        // Page "2" is kept as 1, so the three roles end in ":1:0", ":1:1" and ":1:2".
        Choose(static_cast<int>(Type::VX612), QStringLiteral("2"), button);
        Add();
    }
    ASSERT_EQ(Collected().size(), 3u);
    // Apply needs a collected slot but no tick, because applying without a tick is how the filter
    // is cleared.
    EXPECT_TRUE(InPage("slotApplyButton")->isEnabled());
    const std::vector<std::string> names = Collected();
    const std::vector<std::string> roles = Collected("role");
    // Ticked last first: the filter keeps the list's order.
    Tick(2);
    Tick(0);
    ClickNamed("slotApplyButton");
    EXPECT_FALSE(Opened());
    // The names are joined by a comma without a space, and the slot in the middle, never ticked,
    // is left out.
    EXPECT_EQ(Text(field, "text"), names[0] + "," + names[2]);
    EXPECT_EQ(AppliedRoles(), (std::vector<std::string>{roles[0], roles[2]}));
    EXPECT_EQ(Text(popup, "selectedSlotsView"), names[0] + "," + names[2]);

    // Opened again, the list shows the slots applied; unticked, none is.
    harness->Click(field);
    Settle();
    ASSERT_TRUE(Opened());
    EXPECT_EQ(Eval(list, "selectedValues.length").toInt(), 2);
    // The rows are still ticked from the last Apply, so these clicks take both ticks away.
    Tick(0);
    Tick(2);
    ClickNamed("slotApplyButton");
    EXPECT_EQ(Text(field, "text"), "");
    EXPECT_EQ(AppliedRoles(), std::vector<std::string>{});
    EXPECT_EQ(Collected().size(), 3u) << "the collected slots stay";
}

TEST_F(SlotFilterPopupTest, CancelChangesNothingAndClearResetsTheInputsAndTheChoice)
{
    Choose(static_cast<int>(Type::VX612), QStringLiteral("4"), 3);
    Add();
    Tick(0);
    ClickNamed("slotApplyButton");
    const std::string applied = Text(field, "text");
    ASSERT_FALSE(applied.empty());

    harness->Click(field);
    Settle();
    // Unticks the applied slot; Cancel has to drop that change and leave the filter with its one
    // slot.
    Tick(0);
    ClickNamed("slotCancelButton");
    EXPECT_FALSE(Opened());
    EXPECT_EQ(Text(field, "text"), applied);
    EXPECT_EQ(AppliedRoles().size(), 1u);
    harness->Click(field);
    Settle();
    Tick(0);
    // Escape must drop the unticked row just as the Cancel button does.
    harness->Key(Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(Opened());
    EXPECT_EQ(AppliedRoles().size(), 1u);

    // Moves the inputs away from what clear() sets, so the checks below cannot pass on values that
    // were there before.
    Choose(static_cast<int>(Type::VX612), QStringLiteral("7"), 2);
    Eval(field, "clear()");
    Settle();
    EXPECT_EQ(Text(field, "text"), "");
    EXPECT_EQ(AppliedRoles(), std::vector<std::string>{});
    EXPECT_EQ(Text(popup, "selectedSlotsView"), "");
    EXPECT_EQ(Text(pageField, "text"), "1");
    EXPECT_EQ(Eval(deviceBox, "currentIndex").toInt(), 0);
    EXPECT_EQ(Eval(list, "selectedValues.length").toInt(), 0);
    // clear() takes away the tick and the filter, but the slot collected earlier stays in the
    // list.
    EXPECT_EQ(Collected().size(), 1u);
    // The first device type may be one without buttons, and an empty box has no index 0 to select.
    if (Eval(buttonBox, "count").toInt() > 0)
    {
        EXPECT_EQ(Eval(buttonBox, "currentIndex").toInt(), 0);
    }
}
} // namespace
} // namespace statisticstest
