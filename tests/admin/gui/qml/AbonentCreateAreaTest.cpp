// The abonent creation form in a host dialog that creates the abonent as the
// device page does: Apply only with a free, non-empty ID; a taken ID, bare or
// in the device's full form, drawn in the palette's mid colour; a semicolon
// refused in the title and a blank in the ID; the DECT control type offered
// only for a DECT device and written only by a pick; `clear()` keeping that
// type; the creation request the host sends through the data manager.

#include "FormHostFixture.h"

#include "uirecords/DeviceData.h"

#include <QtCore/QString>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using OrvanelCommon::Ui::DeviceType;

// The host: the form in a dialog that cannot be closed by Escape or a press
// outside while the form holds text, creating the abonent on Apply.
const char* const kAbonentCreateMembers = "property var device: null";
const char* const kAbonentCreateDialog = R"(
        title: "Create abonent"
        width: 320
        height: 220
        closePolicy: area.modified ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        AbonentCreateArea {
            id: area
            anchors.fill: parent
            device: host.device
            onApplyPressed: {
                _icom_data_manager.createAbonent(host.device.deviceId, area.abonentId, area.title,
                                                 area.dect_ctrl_type)
                area.clear()
                dialog.close()
            }
            onCancelPressed: {
                area.clear()
                dialog.close()
            }
        }
)";

// The first generated device whose type passes `wanted`.
template <class Wanted> const RestApi::Device* AbonentCreateDevice(Wanted wanted)
{
    for (const RestApi::Device* device : datamanagertest::KnownGeneratedDevices())
        if (wanted(OrvAdmin::Ui::DeviceData(*device).deviceType) && !device->abonents.empty())
            return device;
    return nullptr;
}

class AbonentCreateAreaTest : public formhosttest::FormHostFixture
{
protected:
    void SetUp() override
    {
        dect = AbonentCreateDevice([](DeviceType type) { return type == DeviceType::DECT; });
        other = AbonentCreateDevice([](DeviceType type) { return type != DeviceType::DECT; });
        ASSERT_NE(dect, nullptr);
        ASSERT_NE(other, nullptr);
    }

    // Loads the host (over `devices`, when given) and opens the form for
    // the device `device`.
    void OpenFor(const RestApi::Device* device, std::vector<RestApi::Device> devices = {})
    {
        LoadHost(formhosttest::DialogHost(kAbonentCreateMembers, kAbonentCreateDialog), std::move(devices));
        Eval(QStringLiteral("host.device = deviceById(\"%1\")").arg(QtCommon::ToQString(device->id)));
        ASSERT_TRUE(Flag(QStringLiteral("host.device !== null")));
        Eval(QStringLiteral("dialog.open()"));
        ASSERT_TRUE(DialogOpened());
    }
    bool ApplyEnabled() { return Flag(Part("applyButton") + QStringLiteral(".enabled")); }
    std::string IdColour() { return Text(Part("idField") + QStringLiteral(".color.toString()")); }
    std::string Palette(const char* colour)
    {
        return Text(QStringLiteral("area.palette.%1.toString()").arg(QString::fromUtf8(colour)));
    }
    
    const RestApi::Device* dect = nullptr;
    const RestApi::Device* other = nullptr;
};

TEST_F(AbonentCreateAreaTest, ApplyNeedsAFreeIdAndATakenIdIsDrawnInTheMidColour)
{
    OpenFor(other);
    const QString taken = QtCommon::ToQString(other->abonents.front().id);
    // The taken ID with its last character changed to one no abonent ends in.
    QString freed = taken;
    freed.back() = QLatin1Char('#');
    ASSERT_FALSE(manager->abonentIdExists(freed));
    ASSERT_NE(Palette("shadow"), Palette("mid"));
    const struct
    {
        QString id;
        QString title;
        bool apply;
        bool taken;
    } cases[] = {
        {QString(), QStringLiteral("Kitchen"), false, false},
        {taken, QString(), false, true},
        {taken, QStringLiteral("Kitchen"), false, true},
        {freed, QString(), true, false},
        {QStringLiteral("new_1"), QStringLiteral("Kitchen"), true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toStdString() + " / " + c.title.toStdString());
        Retype(Part("idField"), c.id);
        Retype(Part("titleField"), c.title);
        EXPECT_EQ(Text(QStringLiteral("area.abonentId")), c.id.toStdString());
        EXPECT_EQ(Text(QStringLiteral("area.title")), c.title.toStdString());
        EXPECT_TRUE(Flag(QStringLiteral("area.modified")));
        EXPECT_EQ(ApplyEnabled(), c.apply);
        EXPECT_EQ(IdColour(), Palette(c.taken ? "mid" : "shadow"));
    }

    Eval(QStringLiteral("area.clear()"));
    harness->Settle();
    EXPECT_EQ(Text(QStringLiteral("area.abonentId")), "");
    EXPECT_EQ(Text(QStringLiteral("area.title")), "");
    EXPECT_FALSE(Flag(QStringLiteral("area.modified")));
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(AbonentCreateAreaTest, AnIdTakenInTheDevicesFullFormIsFlagged)
{
    // An abonent known as its device's id, a point and its ID.
    std::vector<RestApi::Device> devices = datamanagertest::GeneratedRecords().devices;
    RestApi::Device* owner = nullptr;
    for (RestApi::Device& device : devices)
        if (device.id == other->id)
            owner = &device;
    ASSERT_NE(owner, nullptr);
    owner->abonents.front().id = owner->id + L".Handset";
    OpenFor(other, devices);
    ASSERT_FALSE(manager->abonentIdExists(QStringLiteral("Handset")));

    Retype(Part("idField"), QStringLiteral("Handset"));
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(IdColour(), Palette("mid"));
    Retype(Part("idField"), QStringLiteral("Handset2"));
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_EQ(IdColour(), Palette("shadow"));
}

TEST_F(AbonentCreateAreaTest, TheTitleRefusesASemicolonAndTheIdABlank)
{
    OpenFor(other);
    ExpectTypedTexts({
        {"titleField", "Front; desk", "Front desk"},
        {"idField", "front desk", "frontdesk"},
        {"idField", "Пост-1#a.b_c", "Пост-1#a.b_c"},
        {"idField", "a;b/c", "abc"},
    });
}

TEST_F(AbonentCreateAreaTest, TheDectRowIsOfferedOnlyForADectDeviceAndTheTypeChangesOnlyByAPick)
{
    OpenFor(other);
    const QString active = Part("dectLoader") + QStringLiteral(".active");
    EXPECT_FALSE(Flag(active));
    Eval(QStringLiteral("host.device = null"));
    EXPECT_FALSE(Flag(active));

    Eval(QStringLiteral("area.dect_ctrl_type = 2"));
    Eval(QStringLiteral("host.device = deviceById(\"%1\")").arg(QtCommon::ToQString(dect->id)));
    harness->Settle();
    ASSERT_TRUE(Flag(active));
    const QString combo = Part("dectCombo");
    EXPECT_EQ(Eval(combo + QStringLiteral(".currentIndex")).toInt(), 0);
    EXPECT_EQ(Eval(combo + QStringLiteral(".count")).toInt(), 3);
    EXPECT_EQ(Eval(QStringLiteral("area.dect_ctrl_type")).toInt(), 2) << "showing the first entry is no pick";

    harness->Click(Item(Part("titleField")));
    Item(combo)->forceActiveFocus();
    harness->Key(Qt::Key_Down);
    harness->Settle();
    EXPECT_EQ(Eval(combo + QStringLiteral(".currentIndex")).toInt(), 1);
    EXPECT_EQ(Eval(QStringLiteral("area.dect_ctrl_type")).toInt(),
              Eval(combo + QStringLiteral(".valueAt(1)")).toInt());

    // Clearing keeps the chosen type.
    Retype(Part("idField"), QStringLiteral("x"));
    Eval(QStringLiteral("area.clear()"));
    EXPECT_EQ(Eval(QStringLiteral("area.dect_ctrl_type")).toInt(), 1);
}

TEST_F(AbonentCreateAreaTest, TheHostCreatesTheAbonentOnApplyAndSendsNothingOnCancel)
{
    const struct
    {
        const char* name;
        bool dect;
        const char* unitType; // in the request, "" for none
    } cases[] = {
        {"panel", false, ""},
        {"dect", true, R"("DectUnitType":)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RestApi::Device* device = c.dect ? dect : other;
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        client.Clear();
        OpenFor(device);
        if (c.dect)
        {
            Item(Part("dectCombo"))->forceActiveFocus();
            harness->Key(Qt::Key_Down);
        }
        Retype(Part("idField"), QStringLiteral("new_1"));
        Retype(Part("titleField"), QStringLiteral("Front desk"));
        harness->Click(Item(Part("applyButton")));
        ASSERT_TRUE(DialogClosed());
        const std::vector<std::string> sent = RequestTexts(L"CreateAbonent");
        ASSERT_EQ(sent.size(), 1u);
        const std::string deviceId = QtCommon::ToQString(device->id).toStdString();
        EXPECT_NE(sent[0].find(R"("DeviceId":")" + deviceId + "\""), std::string::npos) << sent[0];
        EXPECT_NE(sent[0].find(R"("Id":"new_1")"), std::string::npos) << sent[0];
        EXPECT_NE(sent[0].find(R"("Title":"Front desk")"), std::string::npos) << sent[0];
        EXPECT_EQ(sent[0].find("DectUnitType") != std::string::npos, c.dect) << sent[0];
        EXPECT_EQ(Text(QStringLiteral("area.abonentId")), "");
        EXPECT_EQ(Text(QStringLiteral("area.title")), "");

        // Cancel clears and closes without a request.
        Eval(QStringLiteral("dialog.open()"));
        ASSERT_TRUE(DialogOpened());
        Retype(Part("idField"), QStringLiteral("new_2"));
        harness->Key(Qt::Key_Escape);
        harness->Settle();
        EXPECT_TRUE(Flag(QStringLiteral("dialog.visible"))) << "a filled form stays against Escape";
        harness->Click(Item(Part("cancelButton")));
        ASSERT_TRUE(DialogClosed());
        EXPECT_EQ(Text(QStringLiteral("area.abonentId")), "");
        EXPECT_EQ(RequestTexts(L"CreateAbonent").size(), 1u);
    }
}

TEST_F(AbonentCreateAreaTest, TheTextsReadRussianWithTheAdministratorsCatalogue)
{
    OpenFor(dect);
    const QString texts = QStringLiteral(
        "[area.children[0].children[0].children[0].text, area.children[0].children[0].children[2].text,"
        " part(\"dectLoader\").item.children[0].text, part(\"applyButton\").text, part(\"cancelButton\").text]"
        ".join(\"|\")");
    ExpectTranslated(texts, "ID|Title|Dect control type|Apply|Cancel",
                     "ID|Название|Тип трубки DECT|Применить|Отмена");
}
} // namespace
