// A panel's permissions shape the menus of its connection members: after
// the data manager refreshed one of them on the panel's object, the member
// objects that QML holds offer the menus the new value allows; members
// nobody shows get no object for it, and a member on two slots is rebuilt
// once.

#include "SlotObjectFixture.h"

#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/DeviceVx612Object.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <variant>

namespace
{
using namespace slotobjtest;

class DeviceMemberMenusTest : public SlotObjectFixture
{
protected:
    DeviceMemberMenusTest()
        : member(*GetIcomAbonentObject(editor, *a1InC1)),
          device(qobject_cast<DeviceVx612Object*>(GetAbonentObject(editor, *a1)->getParentDeviceObject()))
    {
    }

    Vx612Data& PanelData() { return std::get<Vx612Data>(panel->data.specific); }

    // Whether both menus of the member offer "Allowing to off partner".
    bool OffersOffPartner()
    {
        return Run(&member, QStringLiteral("leftMenuValues.some(v => v.value === %1) && "
                                           "rightMenuValues.some(v => v.value === %1)")
                                .arg(int(UiEnums::EConnectionSpecialAbility::AllowingOffPartner)))
            .toBool();
    }

    IcomAbonentObject& member;
    DeviceVx612Object* device;
};

TEST_F(DeviceMemberMenusTest, TheOffPartnerPermissionReachesTheMembersMenus)
{
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(OffersOffPartner());

    PanelData().allowingOffPartner = true;
    device->refreshAllowingOffPartner();
    EXPECT_TRUE(OffersOffPartner());
    EXPECT_EQ(c2->members[0].object, nullptr) << "a member nobody shows gets no object";
    EXPECT_EQ(c4->members[0].object, nullptr);

    PanelData().allowingOffPartner = false;
    device->resetSpecialAbilities();
    EXPECT_FALSE(OffersOffPartner());
}

TEST_F(DeviceMemberMenusTest, EachPermissionRefreshRebuildsEveryShownMemberOnce)
{
    ASSERT_NE(device, nullptr);
    using Refresh = void (DeviceVx612Object::*)();
    const Refresh refreshes[] = {&DeviceVx612Object::refreshAllowChannelWiseSpeakerGain,
                                 &DeviceVx612Object::refreshAllowChannelWiseMicGain,
                                 &DeviceVx612Object::refreshAllowingOffPartner};
    for (const Refresh refresh : refreshes)
    {
        QSignalSpy left(&member, &IcomAbonentObject::leftMenuValuesChanged);
        QSignalSpy right(&member, &IcomAbonentObject::rightMenuValuesChanged);
        (device->*refresh)();
        EXPECT_EQ(left.count(), 1);
        EXPECT_EQ(right.count(), 1);
    }
}

TEST_F(DeviceMemberMenusTest, APanelThatIsGoneRebuildsNothing)
{
    ASSERT_NE(device, nullptr);
    QSignalSpy left(&member, &IcomAbonentObject::leftMenuValuesChanged);
    // The engine holds the panel's objects, which outlive their entries.
    Run(device, QStringLiteral("valid"));
    Run(GetAbonentObject(editor, *a1), QStringLiteral("valid"));
    devices.front().reset();
    device->resetSpecialAbilities();
    device->refreshAllowingOffPartner();
    EXPECT_EQ(left.count(), 0);
}
} // namespace
