// The date-time, address and port fields of Common and the link lamps:
// which texts the date-time and address rules take, that an address or a
// port field keeps what is typed and shows the error colour with its rule
// in the tool tip, when each field shows the error colour,
// what the object address field writes into a trunk's servers (and sends
// with the trunk), and the lamps' colours and words for each link state.

#include "EditorRig.h"

#include "WaitFor.h"

#include "entries/TrunkStateEntry.h"
#include "entryobjects/TrunkStateObject.h"
#include "rest_api/TrunkState.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPoint>
#include <QtCore/QStringList>
#include <QtCore/QTranslator>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <span>
#include <string>
#include <vector>

namespace
{
using editortest::EditorRig;
using editortest::TextOf;
using LinkState = OrvanelCommon::Ui::DeviceConnectionState;
using RestLink = OrvanelCommon::DeviceConnectionState;

// A trunk whose far end has one A-server address and an empty second one;
// its near end's A1 link is up and its A2 link down.
RestApi::TrunkState DateTimeAddressFieldsTrunk()
{
    RestApi::TrunkState state;
    auto& config = state.config;
    config.uniqueId = L"T1";
    config.title = L"North";
    config.numOfChannels = 4u;
    config.enabled = true;
    config.x.aServerIpAddr0 = L"10.0.0.1";
    config.x.aServerTcpPort = 15351;
    config.y.aServerIpAddr0 = L"192.0.2.1";
    config.y.aServerTcpPort = 15352;
    state.status.x.overallLinkState = RestLink::Connected;
    state.status.x.linkStateA1 = RestLink::Connected;
    state.status.x.linkStateA2 = RestLink::Disconnected;
    return state;
}

// One view over the trunk's QML object, `trunk`, whose edits would go to
// the recording REST client.
class DateTimeAddressFieldsRig
{
public:
    // Shows `items` (QML naming one item "editor") beside a field that can
    // take the focus; the editor.
    QQuickItem* Show(const QString& items)
    {
        harness.SetContextProperty(QStringLiteral("trunk"), OrvAdmin::Ui::TrunkStateObject::ObjectOf(editor, *entry));
        harness.Load(EditorRig::Page(items));
        QQuickItem* item = harness.Find(QStringLiteral("editor"));
        EXPECT_NE(item, nullptr);
        return item;
    }
    QQuickItem* Elsewhere() { return harness.Find(QStringLiteral("elsewhere")); }

    // What `expression` gives in the scope of `scope`, as String() writes it.
    std::string Text(QObject* scope, const QString& expression)
    {
        return harness.Eval(scope, QStringLiteral("String(%1)").arg(expression)).toString().toStdString();
    }
    std::string Text(QObject* scope, const char* expression) { return Text(scope, QString::fromUtf8(expression)); }
    void Run(QObject* scope, const QString& statement)
    {
        harness.Eval(scope, statement);
        harness.Settle();
    }
    void Focus(QQuickItem* item) { harness.Eval(item, QStringLiteral("forceActiveFocus()")); }
    // Selects the focused field's text and types `text` over it.
    void TypeOver(QQuickItem* field, const QString& text)
    {
        harness.Click(field);
        harness.Key(Qt::Key_A, Qt::ControlModifier);
        harness.Type(text);
    }

    edittest::TestEditor editor;
    std::unique_ptr<OrvAdmin::Ui::TrunkStateEntry> entry =
        std::make_unique<OrvAdmin::Ui::TrunkStateEntry>(DateTimeAddressFieldsTrunk());
    guitest::QmlViewHarness harness;
};

enum class DateTimeAddressFill
{
    Normal,
    Error,
};

// The field's background fill as the name of the colour it equals.
std::string DateTimeAddressFieldsFill(DateTimeAddressFieldsRig& rig, QQuickItem* field)
{
    const std::string fill = rig.Text(field, "bgColor");
    if (fill == rig.Text(field, "palette.base"))
        return "normal";
    if (fill == rig.Text(field, "Style.errorTextBkgColor"))
        return "error";
    return "other " + fill;
}
const char* DateTimeAddressFieldsFillName(DateTimeAddressFill fill)
{
    return fill == DateTimeAddressFill::Normal ? "normal" : "error";
}

// The field's tool tip has opened (after its delay).
bool DateTimeAddressFieldsToolTipShown(DateTimeAddressFieldsRig& rig, QQuickItem* field)
{
    return testsupport::WaitFor(
        [&]
        {
            rig.harness.Settle();
            return rig.Text(field, "ToolTip.visible") == "true";
        });
}

QString DateTimeAddressFieldsItem(const char* type, const QString& lines = {})
{
    return QStringLiteral("Common.%1 {\n objectName: \"editor\"\n%2\n}").arg(QString::fromUtf8(type), lines);
}

struct DateTimeAddressRuleCase
{
    const char* text;
    bool valid;
    // An address still being typed: typing at its end can make it whole.
    bool onTheWay = false;
};

// Sets each text of `cases` into one field of `type` (not typed, so shown
// as it is), first while another item has the focus and then while the
// field has it, and reads the verdict (`validProperty`, `isValid()`,
// `validate()`) and the fill; a text that is not valid is filled with the
// error colour, except one on the way while the field has the focus when
// `onTheWayWhileFocused` is normal.
void DateTimeAddressFieldsCheckRule(const char* type, const char* validProperty,
                                    std::span<const DateTimeAddressRuleCase> cases,
                                    DateTimeAddressFill onTheWayWhileFocused)
{
    DateTimeAddressFieldsRig rig;
    QQuickItem* field = rig.Show(DateTimeAddressFieldsItem(type));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(rig.Text(field, "palette.base"), rig.Text(field, "Style.errorTextBkgColor"));
    for (const bool focused : {false, true})
    {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        rig.Focus(focused ? field : rig.Elsewhere());
        for (const DateTimeAddressRuleCase& c : cases)
        {
            SCOPED_TRACE(c.text);
            field->setProperty("text", QString::fromUtf8(c.text));
            EXPECT_EQ(rig.Text(field, "text"), c.text);
            const char* valid = c.valid ? "true" : "false";
            const char* fill = c.valid ? "normal"
                                       : DateTimeAddressFieldsFillName(focused && c.onTheWay ? onTheWayWhileFocused
                                                                                             : DateTimeAddressFill::Error);
            EXPECT_EQ(rig.Text(field, validProperty), valid);
            EXPECT_EQ(rig.Text(field, "isValid()"), valid);
            EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), fill);
            EXPECT_EQ(rig.Text(field, "validate()"), valid);
            EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), fill);
        }
    }
}

TEST(CommonDateTimeFieldTest, TakesOnlyWholeDatesAndTimesAndColoursTheOthersWithOrWithoutFocus)
{
    const DateTimeAddressRuleCase cases[] = {
        {"", true},
        {"2024-02-29 10:00:00", true},
        {"2000-02-29 00:00:00", true},
        {"1904-02-29 12:00:00", true},
        {"2096-02-29 12:00:00", true},
        {"2023-02-28 23:59:59", true},
        {"2024-04-31 10:00:00", true},
        {"2024-06-31 10:00:00", true},
        {"2024-01-31 10:00:00", true},
        {"2024/01-05/10:00:00", true},
        {"2024-01/05 10:00:00", true},
        {"2024-01-05 9:05:00", true},
        {"2024-01-05 07:05:00", true},
        {"2024-01-05 19:00:00", true},
        {"1900-01-01 00:00:00", true},
        {"2099-12-31 23:59:59", true},
        {"2023-02-29 10:00:00", false},
        {"1900-02-29 10:00:00", false},
        {"2024-02-30 10:00:00", false},
        {"2024-02-29", false},
        {"2024-13-01 00:00:00", false},
        {"2024-00-10 00:00:00", false},
        {"2024-01-00 00:00:00", false},
        {"2024-01-32 00:00:00", false},
        {"2024-1-05 00:00:00", false},
        {"2024-01-5 00:00:00", false},
        {"2024-01-05 24:00:00", false},
        {"2024-01-05 00:60:00", false},
        {"2024-01-05 00:00:60", false},
        {"2024-01-05 00:00", false},
        {"2024-01-05T10:00:00", false},
        {"2024-01-05  10:00:00", false},
        {"2024.01.05 10:00:00", false},
        {"1899-12-31 10:00:00", false},
        {"2100-01-01 10:00:00", false},
        {" 2024-01-05 10:00:00", false},
        {"2024-01-05 10:00:00x", false},
        {"24-01-05 10:00:00", false},
    };
    DateTimeAddressFieldsCheckRule("DateTimeValidateField", "validDateTime", cases, DateTimeAddressFill::Error);
}

TEST(CommonDateTimeFieldTest, PlaceholderShowsTheForm)
{
    DateTimeAddressFieldsRig rig;
    QQuickItem* field = rig.Show(DateTimeAddressFieldsItem("DateTimeValidateField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(rig.Text(field, "placeholderText"), "YYYY-MM-DD HH:MM:SS");
}

TEST(CommonDateTimeFieldTest, TypingColoursAtOnceAndAWholeDateTimeClearsTheColour)
{
    const struct
    {
        const char* type;
        const char* typed;
        const char* text;
        DateTimeAddressFill fill;
    } cases[] = {
        {"DateTimeValidateField", "2", "2", DateTimeAddressFill::Error},
        {"DateTimeValidateField", "2024-02-29 10:00:00", "2024-02-29 10:00:00", DateTimeAddressFill::Normal},
        {"DateTimeField", "2024-02", "2024-02", DateTimeAddressFill::Error},
        {"DateTimeField", "2024-02-28 7:30:00", "2024-02-28 7:30:00", DateTimeAddressFill::Normal},
        {"DateTimePickerField", "x", "x", DateTimeAddressFill::Error},
        {"DateTimePickerField", "2000/02-29/00:00:00", "2000/02-29/00:00:00", DateTimeAddressFill::Normal},
        {"DateTimePickerField", "2023-02-29 00:00:00", "2023-02-29 00:00:00", DateTimeAddressFill::Error},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.typed);
        DateTimeAddressFieldsRig rig;
        QQuickItem* field = rig.Show(DateTimeAddressFieldsItem(c.type));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), "normal");
        rig.harness.Click(field);
        rig.harness.Type(QString::fromUtf8(c.typed));
        EXPECT_TRUE(field->hasActiveFocus());
        EXPECT_EQ(rig.Text(field, "text"), c.text);
        EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), DateTimeAddressFieldsFillName(c.fill));
        // Leaving the field keeps what the text deserves.
        rig.Focus(rig.Elsewhere());
        EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), DateTimeAddressFieldsFillName(c.fill));
    }
}

TEST(CommonDateTimePickerFieldTest, DoubleClickAsksForThePickerAndResetSelectionTakesTheFocus)
{
    DateTimeAddressFieldsRig rig;
    QQuickItem* field = rig.Show(DateTimeAddressFieldsItem(
        "DateTimePickerField", QStringLiteral("property int asked: 0\n onLeftMouseClicked: asked += 1")));
    ASSERT_NE(field, nullptr);
    QQuickItem* elsewhere = rig.Elsewhere();
    ASSERT_NE(elsewhere, nullptr);

    // Single clicks, however many, only edit.
    rig.harness.Click(field);
    rig.harness.Click(field);
    EXPECT_EQ(rig.Text(field, "asked"), "0");
    EXPECT_TRUE(field->hasActiveFocus());

    const QPoint middle = field->mapToScene(QPointF(field->width() / 2, field->height() / 2)).toPoint();
    QTest::mouseDClick(&rig.harness.View(), Qt::LeftButton, {}, middle);
    rig.harness.Settle();
    EXPECT_EQ(rig.Text(field, "asked"), "1");
    QTest::mouseDClick(&rig.harness.View(), Qt::RightButton, {}, middle);
    rig.harness.Settle();
    EXPECT_EQ(rig.Text(field, "asked"), "1");
    rig.Run(rig.harness.AppWindow(), QStringLiteral("globalTextContextMenu.close()"));

    // The window's reset of the selection: the focused field gives the
    // focus up; another item keeps its focus.
    rig.Focus(field);
    rig.Run(rig.harness.AppWindow(), QStringLiteral("resetSelection()"));
    EXPECT_FALSE(field->hasActiveFocus());
    rig.Focus(elsewhere);
    rig.Run(rig.harness.AppWindow(), QStringLiteral("resetSelection()"));
    EXPECT_TRUE(elsewhere->hasActiveFocus());
}

TEST(CommonIpTextFieldTest, TakesFourGroupsUpTo255WithBlanksForMissingDigits)
{
    const DateTimeAddressRuleCase cases[] = {
        {"", true},
        {"255.255.255.255", true},
        {"001.002.003.004", true},
        {"0.0.0.0", true},
        {"10.0.0.12", true},
        {"192.168.100.249", true},
        {" 1. 2. 3. 4", true},
        {"1 .2 .3 .4", true},
        {"  7.1 2.10 .200", true},
        {"   .   .   .   ", true},
        {"256.1.1.1", false},
        {"1.1.1.256", false},
        {"260.0.0.1", false},
        {"300.0.0.1", false},
        {"0000.1.1.1", false},
        {"1.2.3.0000", false},
        {"999.1.1.1", false},
        {"192.168.0.", false, true},
        {"192.168.0", false, true},
        {"192.168", false, true},
        {"25", false, true},
        {" 1", false, true},
        {"1.2.3.4.5", false},
        {"1.2.3.4.", false},
        {"a.b.c.d", false},
        {"10.0.0.1a", false},
        {"10..0.1", false},
        {"-1.0.0.1", false},
    };
    // An address still being typed shows the error colour only without the
    // focus; any other text that is no address at once.
    DateTimeAddressFieldsCheckRule("IpTextField", "validIp", cases, DateTimeAddressFill::Normal);
}

// A key the field left out would leave another text, often another valid
// address (999.1.1.1 read as 99.1.1.1): what is typed stays, and a text no
// address can follow is shown as an error at once, the tool tip saying what
// an address is.
TEST(CommonIpTextFieldTest, WhatIsTypedStaysAndATextNoAddressCanFollowIsAnErrorAtOnceWithItsRule)
{
    const struct
    {
        const char* typed;
        DateTimeAddressFill fill;
    } cases[] = {
        {"999.1.1.1", DateTimeAddressFill::Error},
        {"256", DateTimeAddressFill::Error},
        {"0000", DateTimeAddressFill::Error},
        {"19a2", DateTimeAddressFill::Error},
        {"1.2.3.4.5", DateTimeAddressFill::Error},
        {"10.0.0.12", DateTimeAddressFill::Normal},
        {"255.255.255.255", DateTimeAddressFill::Normal},
        {" 1. 2. 3. 4", DateTimeAddressFill::Normal},
        {"192.168.0.", DateTimeAddressFill::Normal},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        DateTimeAddressFieldsRig rig;
        QQuickItem* field = rig.Show(DateTimeAddressFieldsItem("IpTextField"));
        ASSERT_NE(field, nullptr);
        rig.Focus(field);
        rig.harness.Type(QString::fromUtf8(c.typed));
        EXPECT_EQ(rig.Text(field, "text"), c.typed);
        EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), DateTimeAddressFieldsFillName(c.fill));
        // The rule shows beside a refused text; elsewhere only under the
        // pointer.
        if (c.fill == DateTimeAddressFill::Error)
            EXPECT_TRUE(DateTimeAddressFieldsToolTipShown(rig, field));
        else
            EXPECT_EQ(rig.Text(field, "ToolTip.visible"), "false");
        EXPECT_EQ(rig.Text(field, "ToolTip.text"),
                  "An IPv4 address: four numbers from 0 to 255 separated by dots (192.168.0.1), or nothing");
    }
}

TEST(CommonIpTextFieldTest, AnIncompleteAddressTurnsToTheErrorColourOnlyWhenTheFocusLeaves)
{
    DateTimeAddressFieldsRig rig;
    QQuickItem* field = rig.Show(DateTimeAddressFieldsItem("IpTextField"));
    ASSERT_NE(field, nullptr);
    rig.harness.Click(field);
    rig.harness.Type(QStringLiteral("192.168.0."));
    EXPECT_EQ(rig.Text(field, "text"), "192.168.0.");
    EXPECT_EQ(rig.Text(field, "validIp"), "false");
    EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), "normal");

    rig.Focus(rig.Elsewhere());
    EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), "error");
    // Coming back changes nothing until the text changes.
    rig.harness.Click(field);
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), "error");
    rig.harness.Key(Qt::Key_End);
    rig.harness.Type(QStringLiteral("1"));
    EXPECT_EQ(rig.Text(field, "text"), "192.168.0.1");
    EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), "normal");
    rig.harness.Key(Qt::Key_Backspace);
    EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), "normal");
    rig.Focus(rig.Elsewhere());
    EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), "error");
}

TEST(CommonDateTimeAddressFieldsTest, RightClickOpensTheWindowsTextMenuForTheField)
{
    for (const char* type : {"DateTimeField", "DateTimePickerField", "IpTextField"})
    {
        SCOPED_TRACE(type);
        DateTimeAddressFieldsRig rig;
        QQuickItem* field = rig.Show(DateTimeAddressFieldsItem(type, QStringLiteral("text: \"1\"")));
        ASSERT_NE(field, nullptr);
        QObject* menu = rig.harness.AppWindow()->property("globalTextContextMenu").value<QObject*>();
        ASSERT_NE(menu, nullptr);
        rig.harness.Click(field);
        EXPECT_FALSE(menu->property("opened").toBool());
        rig.harness.Click(field, Qt::RightButton);
        EXPECT_TRUE(menu->property("opened").toBool());
        EXPECT_EQ(menu->property("target").value<QObject*>(), field);
    }
}

// The object address field over a server address of the trunk's far end,
// recording every value the address takes.
QString DateTimeAddressFieldsObjectIp(const char* type, const char* property, const QString& lines = {})
{
    const QString name = QString::fromUtf8(property);
    QString signal = name;
    signal[0] = signal[0].toUpper();
    return DateTimeAddressFieldsItem(type, QStringLiteral(R"(
 id: editor
 object: trunk.dataObj.sideY
 propertyName: "%1"
 property var written: []
 Connections {
     target: trunk.dataObj.sideY
     function on%2Changed() { editor.written = editor.written.concat([trunk.dataObj.sideY.%1]) }
 }
%3)")
                                               .arg(name, signal, lines));
}

TEST(CommonObjectIpTextFieldTest, WritesEachWholeAddressAsTypedAndSendsItWithTheTrunk)
{
    const struct
    {
        const char* what;
        const char* property;
        bool eraseFirst;
        const char* typed;
        // The values the address took, joined by "|".
        const char* written;
        // What the trunk's change request carries for the far end; null
        // when the trunk is left unmodified.
        const char* sent;
    } cases[] = {
        {"a whole address", "aServerIpAddr1", false, "10.0.0.12", "10.0.0.1|10.0.0.12",
         R"("AServerIpAddr1":"10.0.0.12")"},
        {"blanks inside groups", "aServerIpAddr1", false, " 1. 2.3 .4", " 1. 2.3 .4",
         R"("AServerIpAddr1":" 1. 2.3 .4")"},
        {"an incomplete address", "aServerIpAddr1", false, "192.168.0.", "", nullptr},
        {"refused keys", "aServerIpAddr1", false, "256.x", "", nullptr},
        {"erased", "aServerIpAddr0", true, "", "", R"("AServerIpAddr0":"")"},
        {"erased and retyped", "aServerIpAddr0", true, "10.0.0.12", "|10.0.0.1|10.0.0.12",
         R"("AServerIpAddr0":"10.0.0.12")"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DateTimeAddressFieldsRig rig;
        QQuickItem* field = rig.Show(DateTimeAddressFieldsObjectIp("ObjectIpTextField", c.property));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isEnabled());
        rig.harness.Click(field);
        if (c.eraseFirst)
        {
            rig.harness.Key(Qt::Key_A, Qt::ControlModifier);
            rig.harness.Key(Qt::Key_Backspace);
        }
        rig.harness.Type(QString::fromUtf8(c.typed));
        EXPECT_EQ(rig.Text(field, "written.join('|')"), c.written);
        EXPECT_EQ(rig.Text(field, "trunk.modified"), c.sent ? "true" : "false");
        if (c.sent == nullptr)
            continue;

        rig.Run(field, QStringLiteral("trunk.applyChanges(false)"));
        const std::vector<std::wstring> sent = rig.editor.Sent(L"ChangeTrunk");
        ASSERT_EQ(sent.size(), 1u);
        const std::string record = QString::fromStdWString(sent[0]).toStdString();
        const std::size_t farEnd = record.find("\"Y\":");
        ASSERT_NE(farEnd, std::string::npos) << record;
        EXPECT_NE(record.find(c.sent, farEnd), std::string::npos) << record;
    }
}

TEST(CommonObjectIpTextFieldTest, ShowsAValueThatIsNoAddressAsItIsAndNeverWritesItBack)
{
    DateTimeAddressFieldsRig rig;
    QQuickItem* field = rig.Show(DateTimeAddressFieldsObjectIp("ObjectIpTextField", "aServerIpAddr1"));
    ASSERT_NE(field, nullptr);
    QObject* side = rig.harness.Eval(field, QStringLiteral("trunk.dataObj.sideY")).value<QObject*>();
    ASSERT_NE(side, nullptr);

    side->setProperty("aServerIpAddr1", QStringLiteral("300.1.1.1"));
    rig.harness.Settle();
    EXPECT_EQ(rig.Text(field, "text"), "300.1.1.1");
    EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), "error");

    // Focus and keys change neither the text nor the value: every edit of
    // it is refused.
    rig.harness.Click(field);
    EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), "error");
    rig.harness.Key(Qt::Key_End);
    rig.harness.Type(QStringLiteral("2"));
    rig.harness.Key(Qt::Key_Backspace);
    rig.Focus(rig.Elsewhere());
    EXPECT_EQ(rig.Text(field, "text"), "300.1.1.1");
    EXPECT_EQ(TextOf(side, "aServerIpAddr1"), "300.1.1.1");
    EXPECT_EQ(rig.Text(field, "written.join('|')"), "300.1.1.1");
    EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), "error");

    // A new address typed over it is the user's, and is written.
    rig.TypeOver(field, QStringLiteral("10.0.0.3"));
    EXPECT_EQ(TextOf(side, "aServerIpAddr1"), "10.0.0.3");
    EXPECT_EQ(DateTimeAddressFieldsFill(rig, field), "normal");
}

TEST(CommonObjectIpTextFieldTest, AnotherObjectOrPropertyOrNoneIsShownWithoutWritingAnything)
{
    DateTimeAddressFieldsRig rig;
    QQuickItem* field = rig.Show(DateTimeAddressFieldsItem("ObjectIpTextField", QStringLiteral(R"(
 object: trunk.dataObj.sideX
 propertyName: "aServerIpAddr0")")));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(rig.Text(field, "text"), "10.0.0.1");
    rig.Focus(field);

    const struct
    {
        const char* change;
        const char* shown;
        bool enabled;
    } steps[] = {
        {"object = trunk.dataObj.sideY", "192.0.2.1", true},
        {"propertyName = 'aServerIpAddr1'", "", true},
        {"propertyName = 'aServerIpAddr0'", "192.0.2.1", true},
        {"object = null", "", false},
        {"object = trunk.dataObj.sideX", "10.0.0.1", true},
        {"object = ({valid: false, aServerIpAddr0: '10.9.9.9'})", "", false},
        {"object = trunk.dataObj.sideX", "10.0.0.1", true},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.change);
        rig.Run(field, QString::fromUtf8(step.change));
        EXPECT_EQ(rig.Text(field, "text"), step.shown);
        EXPECT_EQ(field->isEnabled(), step.enabled);
        EXPECT_EQ(rig.Text(field, "trunk.modified"), "false");
    }
    EXPECT_EQ(rig.Text(field, "trunk.dataObj.sideX.aServerIpAddr0 + ' ' + trunk.dataObj.sideY.aServerIpAddr0"),
              "10.0.0.1 192.0.2.1");

    // The trunk goes: its objects turn invalid, the field empties and
    // writes nothing into them.
    QObject* side = rig.harness.Eval(field, QStringLiteral("object")).value<QObject*>();
    ASSERT_NE(side, nullptr);
    rig.entry.reset();
    rig.harness.Settle();
    EXPECT_FALSE(field->isEnabled());
    EXPECT_EQ(rig.Text(field, "text"), "");
    EXPECT_EQ(TextOf(side, "aServerIpAddr0"), "10.0.0.1");
}

TEST(CommonObjectIpTextFieldWithConnectionIndicatorTest, LampShowsTheLinkAndAnEmptyOrIncompleteAddressAsNotConfigured)
{
    const int disconnected = static_cast<int>(LinkState::Disconnected);
    const int connected = static_cast<int>(LinkState::Connected);
    const int notConfigured = static_cast<int>(LinkState::NotConfigured);
    const struct
    {
        // The link state the owner binds, or null for none.
        const char* linkState;
        const char* address;
        int shownState;
        const char* colour;
    } cases[] = {
        {nullptr, "10.0.0.1", notConfigured, "notConfiguredColor"},
        {"OrvCommonUi.Enums.DeviceConnectionState.Disconnected", "", notConfigured, "notConfiguredColor"},
        {"OrvCommonUi.Enums.DeviceConnectionState.Disconnected", "192.168.0.", notConfigured, "notConfiguredColor"},
        {"OrvCommonUi.Enums.DeviceConnectionState.Disconnected", "300.1.1.1", notConfigured, "notConfiguredColor"},
        {"OrvCommonUi.Enums.DeviceConnectionState.Disconnected", "10.0.0.1", disconnected, "disconnectedColor"},
        {"OrvCommonUi.Enums.DeviceConnectionState.Connected", "", notConfigured, "notConfiguredColor"},
        {"OrvCommonUi.Enums.DeviceConnectionState.Connected", "192.168.0.", notConfigured, "notConfiguredColor"},
        {"OrvCommonUi.Enums.DeviceConnectionState.Connected", "10.0.0.1", connected, "connectedColor"},
        {"OrvCommonUi.Enums.DeviceConnectionState.NotConfigured", "10.0.0.1", notConfigured, "notConfiguredColor"},
        {"7", "10.0.0.1", 7, "notConfiguredColor"},
        {"trunk.statusObj.xStatus.linkStateA1", "10.0.0.1", connected, "connectedColor"},
        {"trunk.statusObj.xStatus.linkStateA2", "10.0.0.1", disconnected, "disconnectedColor"},
        {"trunk.statusObj.xStatus.linkStateA2", "", notConfigured, "notConfiguredColor"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.linkState ? c.linkState : "unbound") + " " + c.address);
        DateTimeAddressFieldsRig rig;
        const QString binding =
            c.linkState ? QStringLiteral("objConnectionState: %1").arg(QString::fromUtf8(c.linkState)) : QString();
        QQuickItem* field = rig.Show(
            DateTimeAddressFieldsObjectIp("ObjectIpTextFieldWithConnectionIndicator", "aServerIpAddr1", binding));
        ASSERT_NE(field, nullptr);
        QQuickItem* lamp = rig.harness.Find(QStringLiteral("connectionLamp"));
        ASSERT_NE(lamp, nullptr);
        const std::string colours =
            rig.Text(field, "[Style.disconnectedColor, Style.connectedColor, Style.notConfiguredColor]");
        ASSERT_EQ(rig.Text(field, "new Set([Style.disconnectedColor, Style.connectedColor, "
                                  "Style.notConfiguredColor].map(String)).size"),
                  "3")
            << colours;

        rig.Run(field, QStringLiteral("trunk.dataObj.sideY.aServerIpAddr1 = \"%1\"").arg(QString::fromUtf8(c.address)));
        EXPECT_EQ(rig.Text(field, "text"), c.address);
        EXPECT_EQ(rig.Text(field, "connectionState"), std::to_string(c.shownState));
        EXPECT_EQ(rig.Text(lamp, "color"),
                  rig.Text(field, QStringLiteral("Style.%1").arg(QString::fromUtf8(c.colour))));

        // A small square at the right end, inside the field.
        EXPECT_EQ(lamp->parentItem(), field);
        EXPECT_EQ(lamp->width(), 8);
        EXPECT_EQ(lamp->height(), 8);
        EXPECT_EQ(rig.Text(lamp, "radius"), "2");
        EXPECT_EQ(lamp->x() + lamp->width() + 7, field->width());
        EXPECT_EQ(lamp->y() + lamp->height() / 2, field->height() / 2);
        EXPECT_EQ(rig.Text(field, "maximumLength"), "16");
    }
}

TEST(CommonObjectConnectionIndicatorTest, LampAndLabelShowTheStateAndGreyForAnythingElse)
{
    const struct
    {
        const char* what;
        // The state a plain object holds in `linkState`.
        const char* held;
        const char* object;
        const char* property;
        const char* fill;
        const char* border;
        const char* label;
    } cases[] = {
        {"disconnected", "OrvCommonUi.Enums.DeviceConnectionState.Disconnected", "holder", "linkState",
         "highlightBaseRed", "lampRed", "Not connected"},
        {"connected", "OrvCommonUi.Enums.DeviceConnectionState.Connected", "holder", "linkState", "lampGreen",
         "lampGreen", "Connected"},
        {"not configured", "OrvCommonUi.Enums.DeviceConnectionState.NotConfigured", "holder", "linkState", "lampGrey",
         "lampGrey", "Not configured"},
        {"another value", "7", "holder", "linkState", "lampGrey", "lampGrey", "Not configured"},
        {"a null value", "null", "holder", "linkState", "lampGrey", "lampGrey", "Not configured"},
        {"a missing property", "OrvCommonUi.Enums.DeviceConnectionState.Connected", "holder", "overallLinkState",
         "lampGrey", "lampGrey", "Not configured"},
        {"no object", "OrvCommonUi.Enums.DeviceConnectionState.Connected", "null", "linkState", "lampGrey", "lampGrey",
         "Not configured"},
        {"a trunk end that is up", "0", "trunk.statusObj.xStatus", "overallLinkState", "lampGreen", "lampGreen",
         "Connected"},
        {"a trunk link that is down", "0", "trunk.statusObj.xStatus", "linkStateA2", "highlightBaseRed", "lampRed",
         "Not connected"},
    };
    for (const char* type : {"ObjectConnectionIndicator", "ObjectConnectionIndicatorWithLabel"})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(type) + ", " + c.what);
            DateTimeAddressFieldsRig rig;
            QQuickItem* indicator = rig.Show(DateTimeAddressFieldsItem(
                type, QStringLiteral("property QtObject holder: QtObject { property var linkState: %1 }\n"
                                     " object: %2\n propertyName: \"%3\"")
                          .arg(QString::fromUtf8(c.held), QString::fromUtf8(c.object), QString::fromUtf8(c.property))));
            ASSERT_NE(indicator, nullptr);
            QQuickItem* lamp = rig.harness.Find(QStringLiteral("connectionLamp"));
            ASSERT_NE(lamp, nullptr);
            EXPECT_EQ(rig.Text(lamp, "color"), rig.Text(lamp, QStringLiteral("Style.%1").arg(c.fill)));
            EXPECT_EQ(rig.Text(lamp, "border.color"), rig.Text(lamp, QStringLiteral("Style.%1").arg(c.border)));
            // A circle with a frame, the first item of the row.
            EXPECT_EQ(lamp->width(), 12);
            EXPECT_EQ(lamp->height(), 12);
            EXPECT_EQ(rig.Text(lamp, "radius + ' ' + border.width"), "6 1");
            ASSERT_FALSE(indicator->childItems().isEmpty());
            EXPECT_EQ(indicator->childItems().first(), lamp);
            if (std::string(type) == "ObjectConnectionIndicatorWithLabel")
            {
                QQuickItem* label = rig.harness.Find(QStringLiteral("connectionLabel"));
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(editortest::TextOf(label), c.label);
                EXPECT_GE(label->x(), lamp->x() + lamp->width());
            }
        }
    }
}

TEST(CommonDateTimeAddressFieldsTest, TheTextsReadRussianWithTheAdministratorsCatalogue)
{
    DateTimeAddressFieldsRig rig;
    QQuickItem* host = rig.Show(QStringLiteral(R"(
Item {
    id: host
    objectName: "editor"
    property QtObject down: QtObject { property var linkState: OrvCommonUi.Enums.DeviceConnectionState.Disconnected }
    property QtObject up: QtObject { property var linkState: OrvCommonUi.Enums.DeviceConnectionState.Connected }
    property var texts: [field.placeholderText, downLamp.children[1].text, upLamp.children[1].text,
                         noneLamp.children[1].text]
    Common.DateTimeField { id: field }
    Common.ObjectConnectionIndicatorWithLabel { id: downLamp; object: host.down; propertyName: "linkState" }
    Common.ObjectConnectionIndicatorWithLabel { id: upLamp; object: host.up; propertyName: "linkState" }
    Common.ObjectConnectionIndicatorWithLabel { id: noneLamp; object: null; propertyName: "linkState" }
}
)"));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(rig.Text(host, "texts.join('|')"), "YYYY-MM-DD HH:MM:SS|Not connected|Connected|Not configured");
    {
        // The catalogue the QML bridge installs for Russian.
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm")));
        ASSERT_TRUE(QCoreApplication::installTranslator(&catalogue));
        rig.harness.Engine().retranslate();
        EXPECT_EQ(rig.Text(host, "texts.join('|')"), "ГГГГ-ММ-ДД ЧЧ:ММ:СС|Не подключено|Подключено|Не настроено");
    }
    rig.harness.Engine().retranslate();
    EXPECT_EQ(rig.Text(host, "texts.join('|')"), "YYYY-MM-DD HH:MM:SS|Not connected|Connected|Not configured");
}

// A key the field left out would leave another port ("ab12" read as 12):
// what is typed stays, a text that is no port shows the error colour, and
// the tool tip says what a port is.
TEST(CommonPortTextFieldTest, WhatIsTypedStaysAndATextThatIsNoPortIsAnErrorWithItsRule)
{
    const struct
    {
        const char* typed;
        bool validPort;
        int integer;
    } cases[] = {
        {"65535", true, 65535}, {"0", true, 0},          {"15351", true, 15351}, {"65536", false, 65536},
        {"123456", false, 123456}, {"ab12", false, 0},   {"8a0", false, 8},      {"-5", false, 0},
        {"", true, 0},
    };
    for (const char* type : {"PortTextField", "ObjectPortField"})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(type) + " " + c.typed);
            DateTimeAddressFieldsRig rig;
            QQuickItem* field = rig.Show(DateTimeAddressFieldsItem(
                type, std::string(type) == "ObjectPortField"
                          ? QStringLiteral("object: trunk.dataObj.sideX\n propertyName: \"bServerIpAddr1\"")
                          : QString()));
            ASSERT_NE(field, nullptr);
            rig.Focus(field);
            rig.harness.Type(QString::fromUtf8(c.typed));
            EXPECT_EQ(rig.Text(field, "text"), c.typed);
            EXPECT_EQ(field->property("validPort").toBool(), c.validPort);
            EXPECT_EQ(field->property("integer").toInt(), c.integer);
            EXPECT_EQ(rig.Text(field, "background.color"),
                      rig.Text(field, c.validPort ? "palette.base" : "Style.errorTextBkgColor"));
            if (c.validPort)
                EXPECT_EQ(rig.Text(field, "ToolTip.visible"), "false");
            else
                EXPECT_TRUE(DateTimeAddressFieldsToolTipShown(rig, field));
            EXPECT_EQ(rig.Text(field, "ToolTip.text"), "A port: a whole number from 0 to 65535");
            if (std::string(type) == "PortTextField")
            {
                EXPECT_EQ(field->property("inputMethodHints").toInt() & Qt::ImhDigitsOnly, Qt::ImhDigitsOnly);
            }
        }
    }
}

TEST(CommonPortTextFieldTest, IntegerIsTheNumberOfTheLeadingDigits)
{
    const struct
    {
        const char* text;
        int integer;
    } cases[] = {
        {"", 0}, {"abc", 0}, {" 5", 0}, {"-5", 0}, {"12abc", 12}, {"007", 7}, {"65535", 65535},
    };
    for (const char* type : {"PortTextField", "ObjectPortField"})
    {
        DateTimeAddressFieldsRig rig;
        QQuickItem* field = rig.Show(
            DateTimeAddressFieldsItem(type, std::string(type) == "ObjectPortField"
                                                ? QStringLiteral("object: null\n propertyName: \"aServerTcpPort\"")
                                                : QString()));
        ASSERT_NE(field, nullptr);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(type) + " " + c.text);
            field->setProperty("text", QString::fromUtf8(c.text));
            EXPECT_EQ(field->property("integer").toInt(), c.integer);
        }
    }
}

TEST(CommonPortTextFieldTest, FrameShowsTheFocus)
{
    DateTimeAddressFieldsRig rig;
    QQuickItem* field = rig.Show(DateTimeAddressFieldsItem("PortTextField"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(rig.Text(field, "palette.highlight"), rig.Text(field, "palette.mid"));
    EXPECT_EQ(rig.Text(field, "background.border.color"), rig.Text(field, "palette.mid"));
    EXPECT_EQ(rig.Text(field, "background.color"), rig.Text(field, "palette.base"));
    EXPECT_EQ(rig.Text(field, "background.radius"), "2");
    rig.Focus(field);
    EXPECT_EQ(rig.Text(field, "background.border.color"), rig.Text(field, "palette.highlight"));
    rig.Focus(rig.Elsewhere());
    EXPECT_EQ(rig.Text(field, "background.border.color"), rig.Text(field, "palette.mid"));
}

// The port field writes what the object can hold: never an empty or too
// large port (the property would refuse it, or keep what was typed on the
// way), and once the focus leaves such a text it shows the object's port.
TEST(CommonObjectPortFieldTest, WritesOnlyWholePortsAndShowsWhatTheTrunkHolds)
{
    const struct
    {
        const char* what;
        bool autoApplySetting;
        const char* typed;
        const char* stored;
        bool modified;
    } cases[] = {
        {"a port", false, "16000", "16000", true},
        {"a port, auto apply on", true, "16000", "16000", true},
        {"the stored port again, auto apply on", true, "15352", "15352", false},
        {"erased", false, "", "15352", false},
        {"erased, auto apply on", true, "", "15352", false},
        {"letters", false, "ab12", "15352", false},
        {"letters, auto apply on", true, "ab12", "15352", false},
        // Each keystroke of a whole port is written while auto apply is off.
        {"too large", false, "65536", "6553", true},
        {"too large, auto apply on", true, "65536", "15352", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DateTimeAddressFieldsRig rig;
        rig.harness.Eval(
            rig.harness.AppWindow(),
            QStringLiteral("generalSettings.autoApplyChanges = %1").arg(c.autoApplySetting ? "true" : "false"));
        QQuickItem* field = rig.Show(DateTimeAddressFieldsItem(
            "ObjectPortField", QStringLiteral("object: trunk.dataObj.sideY\n propertyName: \"aServerTcpPort\"")));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(rig.Text(field, "text"), "15352");
        EXPECT_EQ(rig.Text(field, "integer"), "15352");
        rig.harness.Click(field);
        rig.harness.Key(Qt::Key_A, Qt::ControlModifier);
        rig.harness.Key(Qt::Key_Backspace);
        EXPECT_EQ(rig.Text(field, "integer"), "0");
        rig.harness.Type(QString::fromUtf8(c.typed));
        EXPECT_EQ(rig.Text(field, "text"), c.typed);
        rig.Focus(rig.Elsewhere());
        EXPECT_EQ(rig.Text(field, "trunk.dataObj.sideY.aServerTcpPort"), c.stored);
        EXPECT_EQ(rig.Text(field, "text"), c.stored);
        EXPECT_EQ(rig.Text(field, "trunk.modified"), c.modified ? "true" : "false");
    }
}
} // namespace
