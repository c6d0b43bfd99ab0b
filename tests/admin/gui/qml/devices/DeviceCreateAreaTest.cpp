// The device creation form in a host dialog that creates the device as the
// devices tab does: the ID field admitting only the identifier characters
// and the title no semicolon; a taken ID drawn red and blocking Apply and
// Enter; the port counts offered per type and what they make of `modified`;
// `clear()`; the creation request the host sends, a failed creation
// leaving its ID free for another try, and the type list after a live
// language switch.

#include "../FormHostFixture.h"
#include "support/LiveLanguageSwitch.h"

#include "uirecords/DeviceData.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using OrvanelCommon::Ui::DeviceType;

// The host: the form in a dialog that cannot be closed by Escape or a press
// outside while the form holds input, creating the device on Apply.
const char* const kDeviceCreateMembers = R"(property string createdId: "")";
const char* const kDeviceCreateDialog = R"(
        title: "Create device"
        width: 300
        height: 260
        closePolicy: area.modified ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: area.forceIdTextField()
        DeviceCreateArea {
            id: area
            anchors.fill: parent
            onApplyPressed: {
                host.createdId = area.deviceId
                _icom_data_manager.createDevice(area.deviceId, area.type, area.title,
                                                area.abonentsCount === "" ? 0 : parseInt(area.abonentsCount))
                area.clear()
                dialog.close()
            }
            onCancelPressed: {
                area.clear()
                dialog.close()
            }
        }
)";

class DeviceCreateAreaTest : public formhosttest::FormHostFixture
{
protected:
    void SetUp() override
    {
        LoadHost(formhosttest::DialogHost(kDeviceCreateMembers, kDeviceCreateDialog));
        Open();
    }
    void Open()
    {
        Eval(QStringLiteral("dialog.open()"));
        ASSERT_TRUE(DialogOpened());
    }
    bool ApplyEnabled() { return Flag(Part("applyButton") + QStringLiteral(".enabled")); }
    std::string IdColour() { return Text(Part("idField") + QStringLiteral(".color.toString()")); }
    void ChooseType(DeviceType type)
    {
        const QString combo = Part("typeCombo");
        const int index = Eval(combo + QStringLiteral(".indexOfValue(%1)").arg(static_cast<int>(type))).toInt();
        ASSERT_GE(index, 0) << static_cast<int>(type);
        Eval(combo + QStringLiteral(".currentIndex = %1").arg(index));
        harness->Settle();
    }
    // The entries of the port-count list, joined with ",".
    std::string Counts()
    {
        return Text(QStringLiteral("(c => { let t = []; for (let i = 0; i < c.count; ++i) t.push(c.textAt(i));"
                                   " return t.join(\",\") })(%1)")
                        .arg(Part("countCombo")));
    }
    bool CountShown() { return Flag(Part("countCombo") + QStringLiteral(".visible")); }
    int Type() { return Eval(QStringLiteral("area.type")).toInt(); }
};

TEST_F(DeviceCreateAreaTest, TheIdTakesOnlyIdentifierCharactersAndTheTitleNoSemicolon)
{
    ExpectTypedTexts({
        {"idField", "Desk_1-#.a", "Desk_1-#.a"},
        {"idField", "Пост-Яя", "Пост-Яя"},
        {"idField", "front desk", "frontdesk"},
        {"idField", "a;b/c@d", "abcd"},
        {"idField", "ЁжёZ", "жZ"},
        {"idField", "çäß9", "9"},
        {"titleField", "Front; desk", "Front desk"},
        {"titleField", "Пост № 1 / a.b", "Пост № 1 / a.b"},
    });
}

TEST_F(DeviceCreateAreaTest, ATakenIdIsRedAndBlocksApplyAndEnter)
{
    const QString taken = QtCommon::ToQString(datamanagertest::KnownGeneratedDevices().front()->id);
    ASSERT_TRUE(manager->deviceIdExists(taken));
    const std::string text = Text(QStringLiteral("area.palette.text.toString()"));
    const std::string red = Text(QStringLiteral("Style.redText.toString()"));
    ASSERT_NE(text, red);

    Retype(Part("idField"), taken);
    Retype(Part("titleField"), QStringLiteral("Kitchen"));
    EXPECT_EQ(IdColour(), red);
    EXPECT_FALSE(ApplyEnabled());
    Item(Part("idField"))->forceActiveFocus();
    harness->Key(Qt::Key_Return);
    Item(Part("typeCombo"))->forceActiveFocus();
    harness->Key(Qt::Key_Enter);
    harness->Settle();
    EXPECT_TRUE(Flag(QStringLiteral("dialog.visible")));
    EXPECT_TRUE(RequestTexts(L"CreateDevice").empty());

    // One character more frees the ID: Enter on the type creates it.
    Retype(Part("idField"), taken + QStringLiteral("#"));
    EXPECT_EQ(IdColour(), text);
    EXPECT_TRUE(ApplyEnabled());
    Item(Part("typeCombo"))->forceActiveFocus();
    harness->Key(Qt::Key_Enter);
    ASSERT_TRUE(DialogClosed());
    ASSERT_EQ(RequestTexts(L"CreateDevice").size(), 1u);
}

// The check of the ID reads the device list, which changes without the
// text: a device that the server creates or deletes under a typed ID turns
// the field red or back at once, and the tool tip says why.
TEST_F(DeviceCreateAreaTest, TheTakenIdCheckFollowsDevicesCreatedAndDeletedUnderTheTypedId)
{
    const std::string text = Text(QStringLiteral("area.palette.text.toString()"));
    const std::string red = Text(QStringLiteral("Style.redText.toString()"));
    const std::string rule = "Latin letters, Cyrillic letters А to Я, digits and _ - # . ; an ID no other device has";
    Retype(Part("idField"), QStringLiteral("desk_9"));
    ASSERT_EQ(IdColour(), text);
    ASSERT_TRUE(ApplyEnabled());
    EXPECT_EQ(Text(Part("idField") + QStringLiteral(".ToolTip.text")), rule);

    RestApi::Device created = *datamanagertest::KnownGeneratedDevices().front();
    created.id = L"desk_9";
    created.abonents.clear();
    manager->OnDeviceCreated(created, false);
    harness->Settle();
    ASSERT_TRUE(manager->deviceIdExists(QStringLiteral("desk_9")));
    EXPECT_EQ(IdColour(), red);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_TRUE(Flag(Part("idField") + QStringLiteral(".errorState")));
    EXPECT_EQ(Text(Part("idField") + QStringLiteral(".ToolTip.text")), "Another device has this ID");
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        {
            harness->Settle();
            return Flag(Part("idField") + QStringLiteral(".ToolTip.visible"));
        }))
        << "said beside the focused field";

    manager->OnDeviceDeleted(L"desk_9");
    harness->Settle();
    EXPECT_EQ(IdColour(), text);
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_EQ(Text(Part("idField") + QStringLiteral(".ToolTip.text")), rule);
}

TEST_F(DeviceCreateAreaTest, PortCountsAreOfferedPerTypeAndCountAsInput)
{
    const struct
    {
        DeviceType type;
        const char* counts; // "" for no choice
    } cases[] = {
        {DeviceType::SipProxy, "16"},
        {DeviceType::VX604, ""},
        {DeviceType::Ingest, "1,2,4,6,8,16,17,24,32"},
        {DeviceType::DECT, ""},
        {DeviceType::Virtual, "1,2,4,6,8,16,17,24,32"},
        {DeviceType::Desktop, "1,2"},
        {DeviceType::VX612, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A later pick of the previous list is not kept into the next one.
        if (CountShown())
        {
            Eval(Part("countCombo") + QStringLiteral(".currentIndex = %1.count - 1").arg(Part("countCombo")));
            harness->Settle();
        }
        ChooseType(c.type);
        const bool choice = std::string(c.counts) != "";
        EXPECT_EQ(Type(), static_cast<int>(c.type));
        EXPECT_EQ(CountShown(), choice);
        EXPECT_EQ(Flag(Part("countLabel") + QStringLiteral(".visible")), choice);
        EXPECT_EQ(Counts(), c.counts);
        EXPECT_EQ(Text(QStringLiteral("area.abonentsCount")), choice ? Counts().substr(0, Counts().find(',')) : "");
        // With empty ID and title, only a chosen count makes the form hold input.
        EXPECT_EQ(Flag(QStringLiteral("area.modified")), choice);
        EXPECT_FALSE(ApplyEnabled()) << "no ID yet";
    }
}

TEST_F(DeviceCreateAreaTest, TheTypesAreAllButNoneAndTrunkStartingAtTheVx604AndClearGoesBack)
{
    EXPECT_EQ(Type(), static_cast<int>(DeviceType::VX604));
    EXPECT_FALSE(CountShown());
    EXPECT_FALSE(Flag(QStringLiteral("area.modified")));
    const QString combo = Part("typeCombo");
    const auto has = [&](DeviceType type) {
        return Eval(combo + QStringLiteral(".indexOfValue(%1)").arg(static_cast<int>(type))).toInt() >= 0;
    };
    EXPECT_TRUE(has(DeviceType::DECT));
    EXPECT_FALSE(has(DeviceType::None));
    EXPECT_FALSE(has(DeviceType::Trunk));
    EXPECT_EQ(Eval(combo + QStringLiteral(".count")).toInt(),
              Eval(QStringLiteral("OrvCommonUi.EnumConvert.getDeviceTypesSortedExcept([]).length")).toInt() - 2);

    Retype(Part("idField"), QStringLiteral("new_1"));
    Retype(Part("titleField"), QStringLiteral("Kitchen"));
    ChooseType(DeviceType::Ingest);
    Eval(Part("countCombo") + QStringLiteral(".currentIndex = 4"));
    ASSERT_TRUE(CountShown());
    Eval(QStringLiteral("area.clear()"));
    harness->Settle();
    EXPECT_EQ(Text(QStringLiteral("area.deviceId")), "");
    EXPECT_EQ(Text(QStringLiteral("area.title")), "");
    EXPECT_EQ(Type(), static_cast<int>(DeviceType::VX604));
    EXPECT_FALSE(CountShown());
    EXPECT_FALSE(Flag(QStringLiteral("area.modified")));
    EXPECT_FALSE(ApplyEnabled());
    ChooseType(DeviceType::Ingest);
    EXPECT_EQ(Text(QStringLiteral("area.abonentsCount")), "1");
}

TEST_F(DeviceCreateAreaTest, TheHostCreatesTheDeviceAndAFailedCreationLeavesItsIdFreeForAnotherTry)
{
    Retype(Part("idField"), QStringLiteral("new_1"));
    Retype(Part("titleField"), QStringLiteral("Front desk"));
    ChooseType(DeviceType::Ingest);
    Eval(Part("countCombo") + QStringLiteral(".currentIndex = 2"));
    harness->Key(Qt::Key_Escape);
    harness->Settle();
    EXPECT_TRUE(Flag(QStringLiteral("dialog.visible"))) << "a filled form stays against Escape";
    harness->Click(Item(Part("applyButton")));
    ASSERT_TRUE(DialogClosed());
    const std::vector<RestApi::testdouble::RecordingRequestClient::Request> sent = client.Requests(L"CreateDevice");
    ASSERT_EQ(sent.size(), 1u);
    const std::string body = RequestTexts(L"CreateDevice").front();
    EXPECT_NE(body.find(R"("Id":"new_1")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("Title":"Front desk")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("AudioIoCount":4)"), std::string::npos) << body;
    EXPECT_EQ(Text(QStringLiteral("host.createdId")), "new_1");
    EXPECT_EQ(Text(QStringLiteral("area.deviceId")), "");
    EXPECT_EQ(Type(), static_cast<int>(DeviceType::VX604));

    // The server refuses it: the ID is still free, and goes again.
    bridge.EmitRequestFailed(sent.front().id, QStringLiteral("Create device"), QStringLiteral("refused"));
    harness->Settle();
    Open();
    Retype(Part("idField"), QStringLiteral("new_1"));
    EXPECT_TRUE(Flag(Part("idField") + QStringLiteral(".valid")));
    EXPECT_TRUE(ApplyEnabled());
    harness->Key(Qt::Key_Return);
    ASSERT_TRUE(DialogClosed());
    ASSERT_EQ(RequestTexts(L"CreateDevice").size(), 2u);
    EXPECT_NE(RequestTexts(L"CreateDevice").back().find(R"("Id":"new_1")"), std::string::npos);

    // Cancel clears and closes without a request.
    Open();
    Retype(Part("idField"), QStringLiteral("new_2"));
    harness->Click(Item(Part("cancelButton")));
    ASSERT_TRUE(DialogClosed());
    EXPECT_EQ(Text(QStringLiteral("area.deviceId")), "");
    EXPECT_EQ(RequestTexts(L"CreateDevice").size(), 2u);
}

TEST_F(DeviceCreateAreaTest, TheTextsReadRussianWithTheAdministratorsCatalogue)
{
    ChooseType(DeviceType::Desktop);
    const QString texts = QStringLiteral(
        "[area.children[0].children[0].children[0].text, area.children[0].children[0].children[2].text,"
        " area.children[0].children[0].children[4].text, part(\"countLabel\").text,"
        " part(\"applyButton\").text, part(\"cancelButton\").text].join(\"|\")");
    ExpectTranslated(texts, "ID|Title|Type|No. of audio\nio ports|Apply|Cancel",
                     "ID|Название|Тип|Кол-во аудио\nпортов|Применить|Отмена");
}

// The type texts come from the converter. After a live switch the type list
// reads in the new language, and the type and the port count chosen stay.
TEST_F(DeviceCreateAreaTest, ALiveLanguageSwitchTranslatesTheTypesAndKeepsTheTypeAndCountChosen)
{
    ChooseType(DeviceType::Desktop);
    Eval(Part("countCombo") + QStringLiteral(".currentIndex = 1"));
    harness->Settle();
    ASSERT_EQ(Text(QStringLiteral("area.abonentsCount")), "2");
    const QString combo = Part("typeCombo");
    const auto sipProxyText = [&] {
        return Text(combo + QStringLiteral(".textAt(%1.indexOfValue(%2))")
                                .arg(combo)
                                .arg(static_cast<int>(DeviceType::SipProxy)));
    };
    ASSERT_EQ(Text(combo + QStringLiteral(".displayText")), "Abonent");
    ASSERT_EQ(sipProxyText(), "SIP proxy");
    guitest::LiveLanguageSwitch language(bridge, harness->Engine());

    language.To(OrvanelCommon::Ui::UiLanguage::ru_RU);
    harness->Settle();
    EXPECT_EQ(Text(combo + QStringLiteral(".displayText")), "Абонент");
    EXPECT_EQ(sipProxyText(), "SIP-прокси");
    EXPECT_EQ(Type(), static_cast<int>(DeviceType::Desktop));
    EXPECT_EQ(Text(QStringLiteral("area.abonentsCount")), "2");

    language.To(OrvanelCommon::Ui::UiLanguage::en_US);
    harness->Settle();
    EXPECT_EQ(Text(combo + QStringLiteral(".displayText")), "Abonent");
    EXPECT_EQ(Type(), static_cast<int>(DeviceType::Desktop));
    EXPECT_EQ(Text(QStringLiteral("area.abonentsCount")), "2");
}
} // namespace
