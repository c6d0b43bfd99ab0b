// The page-name dialog over the real data manager: it shows the slot's
// page counted from 1, marks a name longer than four characters and a page
// number that is empty or longer than seven digits, refuses a semicolon, a
// leading 0 and letters as they are typed, sends the device's page change
// with the zero-based page on Apply or Enter, and keeps a typed name
// against Escape and presses outside.

#include "FormHostFixture.h"

#include <QtCore/QString>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The slot stand-in has only what the dialog reads of a slot.
const char* const kPageNameDialogHost = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 800
    height: 600
    QtObject {
        id: slot
        property string deviceId: ""
        property string pageName: ""
        property int pageIdx: 0
        function getChannelPageName(): string { return pageName }
        function getChannelPageIdx(): int { return pageIdx }
    }
    PageNameDialog { id: dialog }
    // As the tree view's Page names entry opens it.
    function openFor(device: string, name: string, index: int) {
        slot.deviceId = device
        slot.pageName = name
        slot.pageIdx = index
        dialog.slotObject = slot
        dialog.open()
    }
    %1
}
)";

// Each test runs the dialog inside a host item whose slot is a plain QtObject, so a test chooses
// the name and page the dialog reads without changing the configuration. Open feeds the slot and
// shows the dialog, Field, Shown and Colour read its parts back, and the requests the manager
// sends are looked up in client.
class PageNameDialogTest : public formhosttest::FormHostFixture
{
protected:
    void SetUp() override
    {
        // The host text has one %1, which takes the text PartFinder makes for the dialog's content
        // item. Another percent sign followed by a digit in that text would be taken for a place
        // marker too.
        LoadHost(QString::fromUtf8(kPageNameDialogHost).arg(formhosttest::PartFinder(QStringLiteral("dialog.contentItem"))));
        // Needs the host loaded first, and must come before any Open, which falls back on the
        // device found here.
        FindPagedDevice();
    }

    // A device of the generated configuration with a named page: the one
    // whose page, renamed to nothing, the manager sends as a device change.
    void FindPagedDevice()
    {
        for (const RestApi::Device* device : datamanagertest::KnownGeneratedDevices())
        {
            // Pages count from 0. The first rename that yields a request ends the search: if page
            // 2 is the first, namedPage becomes 2, the loop condition stops page 3 from being
            // tried, and the break below leaves the device loop.
            for (int page = 0; page < 8 && pagedDevice.isEmpty(); ++page)
            {
                manager->changePageName(QtCommon::ToQString(device->id), QString(), page);
                if (!client.Requests(L"ChangeDevice").empty())
                {
                    pagedDevice = QtCommon::ToQString(device->id);
                    namedPage = page;
                }
            }
            if (!pagedDevice.isEmpty())
                break;
        }
        // Drops the probe's own request, so that a test expecting exactly one ChangeDevice counts
        // only what the dialog sent.
        client.Clear();
        // A fatal failure during SetUp keeps the test body from running, so no test goes on with
        // an empty device id.
        ASSERT_FALSE(pagedDevice.isEmpty()) << "the generated configuration names no page";
    }

    // The index is zero-based, as the slot holds it. Name and device are pasted into a quoted
    // script string, so they must hold no double quote or backslash.
    void Open(const QString& name, int index, const QString& device = QString())
    {
        Eval(QStringLiteral("openFor(\"%1\", \"%2\", %3)").arg(device.isEmpty() ? pagedDevice : device, name).arg(index));
        harness->Settle();
        // A failure here returns from Open only; the calling test carries on.
        ASSERT_TRUE(DialogOpened());
    }
    std::string Field(const char* name) { return Text(QStringLiteral("part(\"%1\").text").arg(QString::fromUtf8(name))); }
    // An item's visible property is also false while a parent is hidden, so this tells what is
    // shown only while the dialog is open.
    bool Shown(const char* name) { return Flag(QStringLiteral("part(\"%1\").visible").arg(QString::fromUtf8(name))); }
    // Gives the colour as text, to be compared with another colour turned into text the same way.
    std::string Colour(const char* name)
    {
        return Text(QStringLiteral("part(\"%1\").color.toString()").arg(QString::fromUtf8(name)));
    }
    
    QString pagedDevice;
    // Zero-based; -1 until FindPagedDevice succeeds.
    int namedPage = -1;
};

TEST_F(PageNameDialogTest, EachFieldIsValidWithinItsLengthAndMarksItsLabelAndMessageOtherwise)
{
    // The limits are taken from both sides: "Main" has 4 characters and passes, "Mains" has 5 and
    // fails; 7 digits pass, 8 fail. An empty name is valid while an empty number is not.
    const struct
    {
        const char* name;
        const char* number;
        bool nameValid;
        bool numberValid;
    } cases[] = {
        {"Main", "3", true, true},        {"Mains", "3", false, true},     {"", "3", true, true},
        {"Main", "1234567", true, true},  {"Main", "12345678", true, false}, {"Main", "", true, false},
        {"Mains", "12345678", false, false},
    };
    Open(QStringLiteral("Old"), 0);
    // The expected colours are read from the running dialog and Style, so a changed palette does
    // not break the test.
    const std::string text = Text(QStringLiteral("dialog.palette.text.toString()"));
    const std::string red = Text(QStringLiteral("Style.redText.toString()"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " / " + c.number);
        // The dialog stays open across the cases, so both fields are retyped each time to replace
        // what the previous case left.
        Retype(Part("pageNameField"), QString::fromUtf8(c.name));
        Retype(Part("pageNumberField"), QString::fromUtf8(c.number));
        EXPECT_EQ(Field("pageNameField"), c.name);
        EXPECT_EQ(Field("pageNumberField"), c.number);
        EXPECT_EQ(Colour("pageNameLabel"), c.nameValid ? text : red);
        EXPECT_EQ(Shown("pageNameMessage"), !c.nameValid);
        EXPECT_EQ(Colour("pageNumberLabel"), c.numberValid ? text : red);
        EXPECT_EQ(Shown("pageNumberMessage"), !c.numberValid);
        EXPECT_EQ(Flag(Part("applyButton") + QStringLiteral(".enabled")), c.nameValid && c.numberValid);
    }
    EXPECT_EQ(Colour("pageNameMessage"), red);
    EXPECT_EQ(Text(Part("pageNameMessage") + QStringLiteral(".text")), "The name must be no more than 4 characters");
    EXPECT_EQ(Text(Part("pageNumberMessage") + QStringLiteral(".text")),
              "The page number must contain no more than 7 characters");
}

TEST_F(PageNameDialogTest, ASemicolonALeadingZeroAndLettersAreRefusedWhileTyping)
{
    // A refused character is dropped and the rest stays: "1a0" leaves "10", where the 0 is kept
    // because it follows the 1, while a lone "0" leaves nothing.
    const struct
    {
        const char* field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"pageNameField", "a;b", "ab"},
        {"pageNameField", "Ab 1", "Ab 1"},
        {"pageNumberField", "0", ""},
        {"pageNumberField", "1a0", "10"},
        {"pageNumberField", "x2", "2"},
    };
    Open(QStringLiteral("Old"), 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        Retype(Part(c.field), QString::fromUtf8(c.typed));
        EXPECT_EQ(Field(c.field), c.shown);
    }
}

TEST_F(PageNameDialogTest, OpensWithThePageCountedFromOneAndAppliesTheZeroBasedPage)
{
    Open(QStringLiteral("News"), 0);
    EXPECT_EQ(Field("pageNameField"), "News");
    EXPECT_EQ(Field("pageNumberField"), "1");
    EXPECT_TRUE(Flag(Part("pageNameField") + QStringLiteral(".activeFocus")));
    EXPECT_EQ(Text(QStringLiteral("dialog.dialogLabel")), "Change page name");

    Retype(Part("pageNameField"), QStringLiteral("Desk"));
    Retype(Part("pageNumberField"), QStringLiteral("3"));
    harness->Click(Item(Part("applyButton")));
    ASSERT_TRUE(DialogClosed());
    const std::vector<std::string> sent = RequestTexts(L"ChangeDevice");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(pagedDevice.toStdString()),
              std::string::npos);
    // The typed page 3 goes out as number 2.
    EXPECT_NE(sent[0].find(R"("Name":"Desk","Number":2)"), std::string::npos) << sent[0];
    // Closing lets the slot go and empties the fields.
    EXPECT_FALSE(Flag(QStringLiteral("dialog.slotObject !== null")));
    EXPECT_EQ(Field("pageNameField"), "");
    EXPECT_EQ(Field("pageNumberField"), "");
}

TEST_F(PageNameDialogTest, AnEmptyNameIsValidAndSentAsThePagesName)
{
    // The page has to be one whose emptied name makes the manager send a change, hence namedPage.
    // "Old" is only what the slot reports. The number field is left as opened, so Apply addresses
    // that same page.
    Open(QStringLiteral("Old"), namedPage);
    Retype(Part("pageNameField"), QString());
    EXPECT_TRUE(Flag(Part("applyButton") + QStringLiteral(".enabled")));
    harness->Click(Item(Part("applyButton")));
    ASSERT_TRUE(DialogClosed());
    // The manager removes a page whose name is emptied.
    EXPECT_EQ(RequestTexts(L"ChangeDevice").size(), 1u);
}

TEST_F(PageNameDialogTest, EnterAppliesOnlyWhileBothFieldsAreValid)
{
    // Index 1 opens as page 2, a valid number, so the five-letter name below is the only thing
    // that holds Enter back.
    Open(QStringLiteral("News"), 1);
    Retype(Part("pageNameField"), QStringLiteral("Mains"));
    // Qt has separate codes for the main Return key and the keypad's Enter; both must be refused.
    harness->Key(Qt::Key_Return);
    harness->Key(Qt::Key_Enter);
    harness->Settle();
    EXPECT_TRUE(Flag(QStringLiteral("dialog.visible")));
    EXPECT_TRUE(client.Requests(L"ChangeDevice").empty());

    Retype(Part("pageNameField"), QStringLiteral("Main"));
    Retype(Part("pageNumberField"), QStringLiteral("5"));
    harness->Key(Qt::Key_Enter);
    ASSERT_TRUE(DialogClosed());
    const std::vector<std::string> sent = RequestTexts(L"ChangeDevice");
    // Exactly one request also shows that the two refused presses sent nothing late.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(R"("Name":"Main","Number":4)"), std::string::npos) << sent[0];
}

TEST_F(PageNameDialogTest, EscapeAndAPressOutsideCloseOnlyWithAnEmptyName)
{
    enum class Way
    {
        Escape,
        PressOutside,
        Cancel,
    };
    // A typed name blocks Escape and a press outside, but Cancel closes the dialog even then.
    const struct
    {
        Way way;
        const char* name;
        bool closes;
    } cases[] = {
        {Way::Escape, "Main", false},      {Way::Escape, "", true},  {Way::PressOutside, "Main", false},
        {Way::PressOutside, "", true},     {Way::Cancel, "Main", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " by " + std::to_string(static_cast<int>(c.way)));
        Open(QStringLiteral("Old"), 0);
        Retype(Part("pageNameField"), QString::fromUtf8(c.name));
        switch (c.way)
        {
        case Way::Escape:
            harness->Key(Qt::Key_Escape);
            break;
        case Way::PressOutside:
            harness->ClickAt(root, QPointF(5, 5));
            break;
        case Way::Cancel:
            harness->Click(Item(Part("cancelButton")));
            break;
        }
        harness->Settle();
        if (c.closes)
            EXPECT_TRUE(DialogClosed());
        else
            EXPECT_TRUE(Flag(QStringLiteral("dialog.visible")));
        // Cases that keep the dialog open need this close, so that the next Open starts from a
        // closed dialog.
        Eval(QStringLiteral("dialog.close()"));
        ASSERT_TRUE(DialogClosed());
    }
    EXPECT_TRUE(client.Requests(L"ChangeDevice").empty());
}

TEST_F(PageNameDialogTest, TheTextsReadRussianWithTheAdministratorsCatalogue)
{
    Open(QStringLiteral("Mains"), 0);
    // With the five-letter name and no number both fields are invalid, so both messages apply.
    Retype(Part("pageNumberField"), QString());
    // Reads the texts at the moment of the call, which has to come after the retranslation.
    const auto texts = [&] {
        std::vector<std::string> shown;
        for (const char* name : {"pageNameLabel", "pageNumberLabel", "pageNameMessage", "pageNumberMessage",
                                 "applyButton", "cancelButton"})
            shown.push_back(Text(Part(name) + QStringLiteral(".text")));
        shown.push_back(Text(QStringLiteral("dialog.dialogLabel")));
        return shown;
    };
    commontest::InstalledCatalogue catalogue(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
    ASSERT_TRUE(catalogue.installed);
    // The dialog was built before the catalogue was installed; retranslate makes the engine
    // evaluate its translated bindings again.
    harness->Engine().retranslate();
    harness->Settle();
    // In the order texts() collects them: labels, messages, buttons, then the dialog's title.
    const std::vector<std::string> russian{
        "Имя страницы",
        "Номер страницы",
        "Имя должно быть не длиннее 4 символов",
        "Номер должен быть не длиннее 7 символов",
        "Применить",
        "Отмена",
        "Изменить имя страницы",
    };
    EXPECT_EQ(texts(), russian);
}
} // namespace
