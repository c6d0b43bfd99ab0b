// The list of SIP strings over the real list objects of the data manager: a
// connection's phone book (with its default mark) and a SIP proxy abonent's
// assistants' numbers (without): adding, deleting by the highlighted entry,
// the default mark moved by the radio buttons, letters refused by the
// numbers' validator, typing that keeps the focus and the scroll position,
// and an entry left empty gone once the owner's change is sent.

#include "AbonentPanelFixture.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using abonentpaneltest::AbonentJson;
using abonentpaneltest::DeviceOf;
using abonentpaneltest::json;

// The area follows `host.sipList`, so a script changes the list by assigning that property. In the
// text made by `shown`, an empty default entry reads "*", and an empty entry after a default "1"
// reads "1*,". No list at all and a list without entries both read "", so tests that need to tell
// them apart look at other properties. The validator lets through digits, "*", "#" and "+" only.
const QString kSipListPage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 400
    height: 300
    property var abonent: null
    property var sipList: null
    property alias area: sip_area
    // The entries as "text*" for the default one, comma-separated.
    function shown(): string {
        const values = sip_area.sipObject ? sip_area.sipObject.sipValues : []
        return values.map(v => v.value + (v.defaultNumber ? "*" : "")).join(",")
    }
    SipNumbersArea {
        id: sip_area
        objectName: "area"
        width: 380
        height: 200
        itemTitle: "Number"
        sipObject: host.sipList
        textValidator: RegularExpressionValidator { regularExpression: /^[0-9*#+]+$/ }
    }
}
)");

class SipNumbersAreaTest : public abonentpaneltest::AbonentPanelFixture
{
protected:
    // A SIP proxy abonent "sa" with assistants' numbers, and per phone book
    // of `books` a group "pb<i>" over the panel's abonent whose phone book
    // holds it (the first number the default).
    void Open(const std::vector<std::vector<std::wstring>>& books, const std::vector<std::string>& assistants = {"100"})
    {
        Load({DeviceOf("sp", "SipProxy", json::array({AbonentJson("sa", {{"SipProxySpecific",
                                                                            {{"AssistNumbers", assistants},
                                                                             {"Domain", "pbx.lan"}}}})}),
                       {{"SipProxySpecific", {{"SipTransportList", json::array()}}}}),
              DeviceOf("p1", "VX612", json::array({AbonentJson("a1")}))});
        std::vector<datamanagertest::ConnectionRecord> records;
        for (const std::vector<std::wstring>& book : books)
        {
            // The number of records made so far serves as the index in the name, so the first book
            // becomes "pb0" and the next "pb1". `PhoneBook` relies on this numbering.
            datamanagertest::ConnectionRecord record = datamanagertest::ConnectionOf(
                L"pb" + std::to_wstring(records.size()), {datamanagertest::ConnectionMember(QStringLiteral("a1"))},
                OrvanelCommon::IntercomConnectionType::GroupConnection);
            std::vector<OrvanelCommon::SipNumberInfo> numbers;
            // The vector is still empty when the first number is added, so only that one is marked
            // as default: {"1", "2"} becomes 1 with the mark and 2 without. A book without numbers
            // has no default entry.
            for (const std::wstring& number : book)
                numbers.push_back({number, numbers.empty()});
            record.sipNumbers = numbers;
            records.push_back(std::move(record));
        }
        manager->LoadConnections(datamanagertest::SharedConnections(std::move(records)));
        // Whatever the client recorded during loading is dropped, so the tests count only the
        // messages they cause themselves.
        client.Clear();
        Show(kSipListPage);
    }
    // Returns a script expression for the connection, not the object itself, so callers put it
    // into a longer script such as "%1.modified".
    QString PhoneBook(std::size_t index) { return ConnectionObject(("pb" + std::to_string(index)).c_str()); }
    void ShowPhoneBook(std::size_t index)
    {
        // The selection is cleared before the list is exchanged, so an index chosen in the
        // previous book cannot point into the next one.
        Run(QStringLiteral("area.selectedIndex = -1; host.sipList = %1.sipNumbersObj").arg(PhoneBook(index)));
    }
    void ShowAssistants()
    {
        // The abonent has to be bound first, because the script takes the list from
        // `host.abonent`.
        Bind("sa");
        Run(QStringLiteral("host.sipList = host.abonent.sipNumbersObj"));
    }
    // Reads from the list view itself, such as its current index or scroll position. `Selected` in
    // turn reads the area's own index, and the two are compared where they have to agree.
    QVariant OfList(const char* property) { return Find("sipList")->property(property); }
    int Selected() { return Eval(QStringLiteral("area.selectedIndex")).toInt(); }
};

TEST_F(SipNumbersAreaTest, WithoutAListNothingIsShownAddedOrDeleted)
{
    // A phone book is loaded but never handed to the area, so `sipList` is still null. Pressing
    // the add button then has to do nothing: no entry appears and no index is selected.
    Open({{L"100"}});
    EXPECT_EQ(Text(QStringLiteral("host.shown()")), "");
    EXPECT_FALSE(Enabled("sipDeleteButton"));
    Press("sipAddButton");
    EXPECT_EQ(Eval(QStringLiteral("area.entryCount")).toInt(), 0);
    EXPECT_EQ(Selected(), -1);
    EXPECT_FALSE(Enabled("sipDeleteButton"));
    EXPECT_FALSE(Shown("sipDefaultTitle"));
}

TEST_F(SipNumbersAreaTest, AddAndDeleteSelectTheLastEntry)
{
    // `selected` is the index expected after the last press, with -1 for an emptied list.
    // `modified` is the state of the connection that owns the book.
    struct Case
    {
        const char* what;
        std::vector<std::wstring> book;
        // "+", "-" or the index of the entry clicked, in order.
        std::vector<std::string> presses;
        const char* shown;
        int selected;
        bool deleteEnabled;
        bool modified;
    };
    // Deleting acts on an entry that was chosen before. In "1*,2,3" a click on index 1 and a
    // delete leave "1*,3" with index 1, now the 3, selected. Without a click the delete removes
    // nothing, moves the selection to the last index, 2, and leaves the connection unmodified.
    // When the default entry goes, no other entry takes over its mark, so "1*,2" becomes "2".
    const Case cases[] = {
        {"an empty list gets one empty default entry", {}, {"+"}, "*", 0, true, true},
        {"a loaded list before any selection loses nothing", {L"1", L"2", L"3"}, {"-"}, "1*,2,3", 2, true, false},
        {"the selected entry goes", {L"1", L"2", L"3"}, {"1", "-"}, "1*,3", 1, true, true},
        {"the last remaining entry goes", {L"7"}, {"0", "-"}, "", -1, false, true},
        {"the default entry goes with its mark", {L"1", L"2"}, {"0", "-"}, "2", 0, true, true},
        {"an entry added after the others", {L"1"}, {"+"}, "1*,", 1, true, true},
    };
    std::vector<std::vector<std::wstring>> books;
    for (const Case& c : cases)
        books.push_back(c.book);
    // All books are loaded at once, in the order of the cases, so the index of a case is also the
    // index of its phone book.
    Open(books);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        ShowPhoneBook(i);
        EXPECT_EQ(Enabled("sipDeleteButton"), !c.book.empty()) << "the view starts on the first entry";
        for (const std::string& press : c.presses)
        {
            if (press == "+")
                Press("sipAddButton");
            else if (press == "-")
                Press("sipDeleteButton");
            else
                Press(("sipEntry" + press).c_str());
        }
        EXPECT_EQ(Text(QStringLiteral("host.shown()")), c.shown);
        EXPECT_EQ(Selected(), c.selected);
        // The area's selection and the view's current index have to agree, or the highlighted
        // entry would not be the one the next delete removes.
        EXPECT_EQ(OfList("currentIndex").toInt(), c.selected);
        EXPECT_EQ(Enabled("sipDeleteButton"), c.deleteEnabled);
        EXPECT_TRUE(Shown("sipDefaultTitle"));
        EXPECT_EQ(Flag(QStringLiteral("%1.modified").arg(PhoneBook(i))), c.modified);
    }
}

TEST_F(SipNumbersAreaTest, TheRadioButtonsMoveTheOneDefaultMark)
{
    Open({{L"1", L"2", L"3"}});
    ShowPhoneBook(0);
    ASSERT_TRUE(Shown("sipDefaultMark2"));
    Press("sipDefaultMark2");
    EXPECT_EQ(Text(QStringLiteral("host.shown()")), "1,2,3*");
    Press("sipDefaultMark0");
    EXPECT_EQ(Text(QStringLiteral("host.shown()")), "1*,2,3");
    // The mark is pressed a second time on the entry that already has it. The press must not clear
    // it, since the list would then have no default.
    Press("sipDefaultMark0");
    EXPECT_EQ(Text(QStringLiteral("host.shown()")), "1*,2,3") << "a checked mark stays";
}

TEST_F(SipNumbersAreaTest, ALetterIsRefusedAndTypingKeepsFocusAndScroll)
{
    Open({}, {"1", "2", "3", "4", "5", "6"});
    ShowAssistants();
    EXPECT_FALSE(Shown("sipDefaultTitle"));
    EXPECT_FALSE(Shown("sipDefaultMark0"));
    // Six entries do not fit into the height of the area, so moving to the end gives a scroll
    // position above zero. The assertion below makes sure of that; at zero the later comparison
    // would hold even if the view had jumped to the top.
    harness->Eval(Find("sipList"), QStringLiteral("positionViewAtEnd()"));
    harness->Settle();
    const double scrolled = OfList("contentY").toDouble();
    ASSERT_GT(scrolled, 0.0);
    QQuickItem* field = Find("sipEntryField5");
    ASSERT_NE(field, nullptr);
    // The field holds "6". The letter is refused while "9" and "#" are taken, which gives "69#"
    // and shows that one refused key does not block those after it.
    TypeInto("sipEntryField5", QStringLiteral("a9#"));
    EXPECT_EQ(field->property("text").toString().toStdString(), "69#");
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_EQ(Selected(), 5);
    // Focus and scroll position would be lost if the view rebuilt its entries on a keystroke. An
    // unchanged position and a still focused field show that the edit reached the list without
    // that.
    EXPECT_EQ(OfList("contentY").toDouble(), scrolled);
    EXPECT_TRUE(Flag(QStringLiteral("host.abonent.modified")));
    Run(QStringLiteral("host.abonent.applyChanges(false)"));
    const std::vector<std::string> sent = Sent(L"ChangeAbonent");
    ASSERT_EQ(sent.size(), 1u);
    // The numbers go out in the order of the list, with only the edited one changed.
    EXPECT_NE(sent[0].find(R"("AssistNumbers":["1","2","3","4","5","69#"])"), std::string::npos) << sent[0];
}

TEST_F(SipNumbersAreaTest, AnEntryLeftEmptyIsGoneOnceTheChangeIsSent)
{
    Open({{L"1"}});
    ShowPhoneBook(0);
    Press("sipAddButton");
    TypeInto("sipEntryField1", QStringLiteral("5"));
    Press("sipAddButton");
    // The list grows from "1*" to "1*," and, once the 5 is typed, to "1*,5". The second press adds
    // the empty entry whose trailing comma is seen here.
    EXPECT_EQ(Text(QStringLiteral("host.shown()")), "1*,5,");
    Run(QStringLiteral("%1.applyConnectionAndAbonentsChanges()").arg(PhoneBook(0)));
    const std::vector<std::string> sent = Sent(L"ChangeOrvIntercomConnections");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(R"("SipNumbers":[{)"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find(R"("Number":"5")"), std::string::npos) << sent[0];
    // The empty entry is still on screen when the change is applied, so it has to be left out of
    // the message and not merely hidden. Afterwards it is gone from the shown list too.
    EXPECT_EQ(sent[0].find(R"("Number":"")"), std::string::npos) << sent[0];
    EXPECT_EQ(Text(QStringLiteral("host.shown()")), "1*,5");
}
} // namespace
