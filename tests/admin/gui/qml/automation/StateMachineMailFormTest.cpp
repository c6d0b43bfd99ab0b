// The mail form of the state machine field editor, shown for the mail
// action over a real edit object (StateMachineEditAreaFixture.h): "+" off
// while an address is empty, "-" on the chosen row for a table of lists,
// the text fields and the body writing the mail object and the result at
// every keystroke, and the rows built from the addresses kept within one
// opening.

#include "StateMachineEditAreaFixture.h"

#include <map>
#include <string>
#include <vector>

namespace smeditareatest
{
// Works on the mail form inside the editor's area. OpenMail comes first, since the row, button and
// selection helpers all read the address list it finds. A test then types or clicks, lets the form
// lay itself out, and compares three views of the same mail: the rows on show, the members of the
// mail object and the composed result.
class StateMachineMailFormTest : public StateMachineEditAreaFixture
{
protected:
    void OpenMail()
    {
        ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOn"));
        Choose("SendMail");
        addresses = Named(area, "mailAddresses");
        ASSERT_NE(addresses, nullptr);
    }
    // Collected anew on each call, because "+" and "-" create and remove rows and a list kept from
    // before would be out of date.
    std::vector<QQuickItem*> Rows() { return ByIndex(addresses, "addressRow"); }
    // The addresses the rows show, in order.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        for (QQuickItem* row : Rows())
            shown.push_back(Text(Named(row, "addressField")).toStdString());
        return shown;
    }
    // A row out of range records a failure and gives null; a negative one turns into a huge
    // unsigned number and is caught by the same comparison. The name does not clash with the
    // Field:: used in OpenMail, since C++ ignores functions when it looks up a name before "::".
    QQuickItem* Field(int row)
    {
        const std::vector<QQuickItem*> rows = Rows();
        EXPECT_LT(static_cast<std::size_t>(row), rows.size());
        return static_cast<std::size_t>(row) < rows.size() ? Named(rows[static_cast<std::size_t>(row)], "addressField")
                                                           : nullptr;
    }
    QQuickItem* Plus() { return Named(addresses, "addAddressButton"); }
    QQuickItem* Minus() { return Named(addresses, "removeAddressButton"); }
    int Selected() { return addresses->property("selectedIndex").toInt(); }
    // The list typed in, one row after another, "+" between them.
    void Enter(const std::vector<const char*>& list)
    {
        // The form opens with one empty row, so "+" is pressed only from the second address on.
        // For {"a@x", "b@y"} the steps are: type a@x, press "+", type b@y.
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            if (i > 0)
            {
                // "+" is on only while no address is empty, so an empty string can stand only at
                // the end of the list.
                ASSERT_TRUE(Plus()->isEnabled());
                harness->Click(Plus());
                LayOut();
            }
            if (*list[i] != '\0')
                TypeInto(Field(static_cast<int>(i)), QString::fromUtf8(list[i]));
        }
    }
    // The result is compared as text, so the order of the keys and the lack of spaces matter.
    // addressList is ready JSON; the other values go between quotes unescaped and must need no
    // escaping. MailJson("", "[]", "Alarm", "") gives
    // {"action":"mailto","mailserver":"","addresses":[],"subject":"Alarm","body":""}.
    std::string MailJson(const std::string& server, const std::string& addressList, const std::string& subject,
                         const std::string& body)
    {
        return R"({"action":"mailto","mailserver":")" + server + R"(","addresses":)" + addressList + R"(,"subject":")" +
               subject + R"(","body":")" + body + R"("})";
    }

    // Has to be looked up again once another action has been chosen and the mail action has come
    // back, as the form's items may be new by then.
    QQuickItem* addresses = nullptr;
};

TEST_F(StateMachineMailFormTest, PlusStaysOffWhileAnyAddressIsEmpty)
{
    ASSERT_NO_FATAL_FAILURE(OpenMail());
    EXPECT_EQ(Shown(), std::vector<std::string>{""});
    EXPECT_FALSE(Plus()->isEnabled()) << "the first row is empty";
    EXPECT_FALSE(Minus()->isEnabled()) << "no row chosen";

    TypeInto(Field(0), QStringLiteral("a"));
    EXPECT_TRUE(Plus()->isEnabled());
    EXPECT_EQ(Selected(), 0) << "the row whose field took the focus";
    EXPECT_TRUE(Minus()->isEnabled());

    harness->Click(Plus());
    LayOut();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", ""}));
    // The new row is in the mail object at once, as an empty string, before anything is typed into
    // it.
    EXPECT_EQ(Member("mailObject", "addresses"), R"(["a",""])");
    EXPECT_FALSE(Plus()->isEnabled()) << "the row just added is empty";
    EXPECT_EQ(Result().toStdString(), MailJson("", R"(["a",""])", "", ""));

    TypeInto(Field(1), QStringLiteral("b"));
    EXPECT_TRUE(Plus()->isEnabled());
    EXPECT_EQ(Selected(), 1);
    // Empties the first row while the last one is filled, which shows that "+" looks at all rows
    // and not just at the newest.
    harness->ReplaceText(Field(0), QString());
    LayOut();
    EXPECT_FALSE(Plus()->isEnabled()) << "an address emptied again";
    EXPECT_EQ(Result().toStdString(), MailJson("", R"(["","b"])", "", ""));
}

TEST_F(StateMachineMailFormTest, MinusRemovesTheChosenAddressFromTheRowsAndTheMailObject)
{
    // addresses and chosen set up the form; the members after them are what it must show once "-"
    // has been clicked.
    struct Case
    {
        const char* name;
        std::vector<const char*> addresses;
        int chosen;
        std::vector<std::string> rows;
        const char* list;
        int selected;
        bool minus;
        bool plus;
    };
    // The chosen index stays if another row moves into it: without b@y, c@z becomes row 1 and is
    // chosen. If the last row goes, index 2 no longer exists and the choice falls to -1, which
    // turns "-" off. With no rows left no address is empty, so "+" is on.
    const Case cases[] = {
        {"the first of two: the second takes its place", {"a@x", "b@y"}, 0, {"b@y"}, R"(["b@y"])", 0, true, true},
        {"the middle of three", {"a@x", "b@y", "c@z"}, 1, {"a@x", "c@z"}, R"(["a@x","c@z"])", 1, true, true},
        {"the last of three: none chosen",
         {"a@x", "b@y", "c@z"},
         2,
         {"a@x", "b@y"},
         R"(["a@x","b@y"])",
         -1,
         false,
         true},
        {"the only one", {"a@x"}, 0, {}, "[]", -1, false, true},
        {"the only one, empty", {""}, 0, {}, "[]", -1, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenMail());
        ASSERT_NO_FATAL_FAILURE(Enter(c.addresses));
        // Typing has left the last row chosen, so the row to remove is clicked explicitly.
        harness->Click(Field(c.chosen));
        LayOut();
        ASSERT_EQ(Selected(), c.chosen);
        ASSERT_TRUE(Minus()->isEnabled());
        harness->Click(Minus());
        LayOut();
        EXPECT_EQ(Shown(), c.rows);
        EXPECT_EQ(Member("mailObject", "addresses"), c.list);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(Minus()->isEnabled(), c.minus);
        EXPECT_EQ(Plus()->isEnabled(), c.plus);
        EXPECT_EQ(Result().toStdString(), MailJson("", c.list, "", ""));
        EXPECT_TRUE(CanCreate());
    }
}

TEST_F(StateMachineMailFormTest, EveryKeystrokeGoesIntoTheMailObjectAndTheResult)
{
    struct Case
    {
        const char* field;
        const char* object; // the item typed into, below `field`
        const char* member;
    };
    const Case cases[] = {
        {"mailServerField", "", "mailserver"},
        {"mailSubjectField", "", "subject"},
        {"mailBody", "objectTextAreaInput", "body"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenMail());
    // Holds what each field should contain so far. Fields done earlier keep their text: at the
    // first key of the subject the server is already "Hi!" and the subject "H".
    std::map<std::string, std::string> typed{{"mailserver", ""}, {"subject", ""}, {"body", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        QQuickItem* field = Named(area, c.field);
        ASSERT_NE(field, nullptr);
        QQuickItem* input = *c.object == '\0' ? field : Named(field, c.object);
        harness->Click(input);
        // One key at a time with both checks after each, so that a form writing only when editing
        // ends would fail at "H".
        for (const char* key : {"H", "i", "!"})
        {
            harness->Type(QString::fromLatin1(key));
            std::string& text = typed[c.member];
            text += key;
            EXPECT_EQ(Member("mailObject", c.member), "\"" + text + "\"");
            EXPECT_EQ(Result().toStdString(), MailJson(typed["mailserver"], R"([""])", typed["subject"], typed["body"]))
                << "at once";
        }
    }
}

TEST_F(StateMachineMailFormTest, TheRowsShowTheAddressesKeptInTheOpening)
{
    ASSERT_NO_FATAL_FAILURE(OpenMail());
    ASSERT_NO_FATAL_FAILURE(Enter({"a@x", "b@y"}));
    TypeInto(Named(area, "mailSubjectField"), QStringLiteral("Alarm"));
    // Choosing another action and then the mail action again brings the form back within one
    // opening. The addresses and texts survive this, the chosen row does not.
    Choose("Gpo");
    Choose("SendMail");
    addresses = Named(area, "mailAddresses");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a@x", "b@y"}));
    EXPECT_EQ(Text(Named(area, "mailSubjectField")), "Alarm");
    EXPECT_EQ(Selected(), -1);
    EXPECT_TRUE(Plus()->isEnabled());
    EXPECT_EQ(Result().toStdString(), MailJson("", R"(["a@x","b@y"])", "Alarm", ""));

    // Every address removed: no row when the form comes back.
    for (int i = 0; i < 2; ++i)
    {
        // Row 0 both times: once a@x is gone, b@y has moved up into its place.
        harness->Click(Field(0));
        harness->Click(Minus());
        LayOut();
    }
    Choose("Gpo");
    Choose("SendMail");
    addresses = Named(area, "mailAddresses");
    // An emptied list stays empty. The single blank row belongs to a fresh opening and is not put
    // back here.
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Plus()->isEnabled());
    EXPECT_EQ(Result().toStdString(), MailJson("", "[]", "Alarm", ""));
}
} // namespace smeditareatest
