// The SIP list objects as a property panel uses them from QML: the rows it
// binds to, the edits by row index (also indexes outside the list), whole
// lists written back, and the clean-up before a change request.

#include "objects/SipNumbersObject.h"
#include "objects/SipProxyStringsObject.h"
#include "objects/SipTransportsObject.h"

#include "QtTestApp.h"

#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
using Numbers = std::vector<SipNumberData>;

// An owner's edit buffer and entry with their number lists; the entry's may
// be gone.
struct NumbersOwner
{
    // What the object's getters hand out: resetSipValues() copies stored over edit, and the row
    // edits change edit alone. A test therefore fills stored before calling Make().
    Numbers stored;
    Numbers edit;
    // Both flags are read on each getter call, so a test can make a list vanish after the object
    // was built; the getter then returns nullptr.
    bool storedPresent = true;
    bool editPresent = true;

    // The getters capture this, so the owner must stay at its address and outlive the object it
    // made.
    std::unique_ptr<SipNumbersObject> Make(bool withDefault = true)
    {
        auto object = std::make_unique<SipNumbersObject>([this] { return editPresent ? &edit : nullptr; },
                                                         [this] { return storedPresent ? &stored : nullptr; },
                                                         withDefault);
        object->resetSipValues();
        return object;
    }
};

class SipNumbersTest : public ::testing::Test
{
protected:
    // The spies are attached after Make() has done its reset, so signals from that first fill are
    // not counted.
    void Use(std::unique_ptr<SipNumbersObject> made)
    {
        object = std::move(made);
        rows = std::make_unique<QSignalSpy>(object.get(), &SipNumbersObject::sipValuesChanged);
        modified = std::make_unique<QSignalSpy>(object.get(), &SipNumbersObject::setModified);
    }
    // The object is the scope of the expression, so tests can write its properties and methods
    // without a prefix.
    QVariant Run(const QString& expression) { return qttest::Evaluate(*engine, object.get(), expression); }
    // The rows as QML reads them: "number:default" each.
    QString Shown()
    {
        return Run(QStringLiteral("sipValues.map(function(r) { return r.value + ':' + r.defaultNumber }).join(',')"))
            .toString();
    }

    // Members are destroyed in reverse order: the spies, then the object, then the owner its
    // getters point into, and the engine last.
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
    NumbersOwner owner;
    std::unique_ptr<SipNumbersObject> object;
    std::unique_ptr<QSignalSpy> rows;
    std::unique_ptr<QSignalSpy> modified;
};

TEST_F(SipNumbersTest, AddDeleteAndEditRows)
{
    Use(owner.Make());
    EXPECT_EQ(Shown(), QString());
    EXPECT_TRUE(Run(QStringLiteral("withDefault")).toBool());

    Run(QStringLiteral("addSipValue()"));
    Run(QStringLiteral("addSipValue()"));
    EXPECT_EQ(Shown(), QStringLiteral(":true,:false")) << "the first number is the default";
    EXPECT_EQ(rows->count(), 2);
    EXPECT_EQ(modified->count(), 2);

    // Only setModified is emitted here. The rows QML reads are apart from the buffer: they still
    // show an empty text while edit[0] already holds 100, until something rebuilds them.
    Run(QStringLiteral("setSipValue('100', 0)"));
    EXPECT_EQ(modified->count(), 3);
    EXPECT_EQ(rows->count(), 2) << "the edited row keeps its own text";
    EXPECT_EQ(Shown(), QStringLiteral(":true,:false"));
    EXPECT_EQ(owner.edit[0].number, QStringLiteral("100"));
    Run(QStringLiteral("setSipValue('100', 0)"));
    EXPECT_EQ(modified->count(), 3) << "the text it holds";

    // With two rows the valid indexes are 0 and 1, so 2 is the first one past the end.
    // setCheckedNumber(false, 5) matters too: unchecking clears marks, so the index has to be
    // checked before any mark is touched.
    for (const char* ignored : {"deleteSipValue(-1)", "deleteSipValue(2)", "setSipValue('x', 2)",
                                "setSipValue('x', -1)", "setCheckedNumber(true, 2)", "setCheckedNumber(true, 99)",
                                "setCheckedNumber(false, 5)", "setCheckedNumber(true, -1)"})
    {
        SCOPED_TRACE(ignored);
        Run(QString::fromLatin1(ignored));
        EXPECT_EQ(modified->count(), 3);
        EXPECT_EQ(rows->count(), 2);
        // An ASSERT, because the next line indexes into the list.
        ASSERT_EQ(owner.edit.size(), 2u);
        EXPECT_TRUE(owner.edit[0].checked) << "an index outside the list touches no mark";
    }

    // The mark is not handed on to the next number, so a list can be left with no default. The
    // delete also rebuilds the rows.
    Run(QStringLiteral("deleteSipValue(0)"));
    EXPECT_EQ(Shown(), QStringLiteral(":false")) << "the default went with its number";
    EXPECT_EQ(modified->count(), 4);
    EXPECT_TRUE(owner.stored.empty()) << "the entry is left alone";
}

TEST_F(SipNumbersTest, OneCheckedNumberAtMost)
{
    owner.stored = {{"1", true}, {"2", false}, {"3", false}};
    Use(owner.Make());
    rows->clear();
    // Checking row 2 takes the mark from row 0 in the same step, with one signal of each kind for
    // both changes.
    Run(QStringLiteral("setCheckedNumber(true, 2)"));
    EXPECT_EQ(Shown(), QStringLiteral("1:false,2:false,3:true"));
    EXPECT_EQ(rows->count(), 1);
    EXPECT_EQ(modified->count(), 1);

    // The result is read from the buffer, because no signal announces it and the modified count
    // stays at 1 as well.
    Run(QStringLiteral("setCheckedNumber(false, 2)"));
    EXPECT_FALSE(owner.edit[2].checked);
    EXPECT_EQ(rows->count(), 1) << "clearing the marks emits nothing";
    EXPECT_EQ(modified->count(), 1);
}

TEST_F(SipNumbersTest, WholeListsFromQml)
{
    owner.stored = {{"1", true}, {"2", false}};
    Use(owner.Make());
    rows->clear();
    // The list is compared by content, so writing back what was read is no edit.
    Run(QStringLiteral("sipValues = sipValues"));
    EXPECT_EQ(rows->count(), 0) << "the list it shows";
    EXPECT_EQ(modified->count(), 0);

    // A row needs both keys: {} has none, '8' lacks defaultNumber and 5 is no map, so two of the
    // five elements remain.
    Run(QStringLiteral("sipValues = [{}, {value: '7', defaultNumber: false}, {value: '8'}, 5, "
                       "{value: '9', defaultNumber: true}]"));
    EXPECT_EQ(Shown(), QStringLiteral("7:false,9:true")) << "empty and incomplete maps are skipped";
    EXPECT_EQ(modified->count(), 1);

    // Dropping each element still counts as an edit: the two numbers from before are replaced by
    // an empty list and both signals fire.
    Run(QStringLiteral("sipValues = [{value: '8'}]"));
    EXPECT_TRUE(owner.edit.empty()) << "nothing complete: an empty list";
    EXPECT_EQ(rows->count(), 2);
    EXPECT_EQ(modified->count(), 2);
}

TEST_F(SipNumbersTest, RemoveEmptyNumbersAndCompareWithTheEntry)
{
    owner.stored = {{"1", true}, {"3", false}};
    Use(owner.Make());
    Run(QStringLiteral("addSipValue()"));
    rows->clear();
    // The result tells whether the cleaned list differs from the entry, not whether a row was
    // dropped: 1, 3 and an empty row become 1, 3, which the entry holds too.
    EXPECT_FALSE(object->removeEmptySipValues()) << "what is left equals the entry";
    EXPECT_EQ(rows->count(), 1);
    EXPECT_FALSE(object->removeEmptySipValues());
    EXPECT_EQ(rows->count(), 1) << "nothing to drop: no rebuild";

    // Written straight into the buffer, past the object. The clean-up drops the empty number but
    // leaves both marks, so 3 is checked here and unchecked in the entry.
    owner.edit = {{"1", true}, {"", false}, {"3", true}};
    EXPECT_TRUE(object->removeEmptySipValues()) << "a mark differs";
    EXPECT_EQ(owner.edit, (Numbers{{"1", true}, {"3", true}}));

    owner.storedPresent = false; // the entry's list is gone: it reads as empty
    EXPECT_TRUE(object->removeEmptySipValues());
    object->resetSipValues();
    EXPECT_TRUE(owner.edit.empty());

    // With no buffer each of these calls does nothing, and the clean-up reports no difference.
    owner.editPresent = false; // and so is the buffer's: nothing to edit
    Run(QStringLiteral("addSipValue(); setCheckedNumber(true, 0); sipValues = [{value: '1', defaultNumber: true}]"));
    EXPECT_EQ(Shown(), QString());
    EXPECT_FALSE(object->removeEmptySipValues());
}

TEST(SipProxyStringsTest, TextsFromQml)
{
    QStringList stored{QStringLiteral("a"), QStringLiteral("b")};
    QStringList edit = stored;
    // Unlike the numbers object, this one shows its rows without a first reset. The lambdas refer
    // to the two lists, which are declared earlier and so outlive it.
    SipProxyStringsObject object([&] { return &edit; }, [&] { return &stored; });
    const auto engine = qttest::MakeEngine();
    const auto shown = [&] {
        return qttest::Evaluate(*engine, &object, QStringLiteral("sipValues.map(function(r) { return r.value }).join(',')"))
            .toString();
    };
    EXPECT_EQ(shown(), QStringLiteral("a,b")) << "shown at once";
    EXPECT_FALSE(qttest::Evaluate(*engine, &object, QStringLiteral("withDefault")).toBool());
    QSignalSpy modified(&object, &SipProxyStringsObject::setModified);

    // The add and the first set count as edits; the repeated text does not.
    qttest::Evaluate(*engine, &object, QStringLiteral("addSipValue(); setSipValue('c', 2); setSipValue('c', 2)"));
    EXPECT_EQ(modified.count(), 2);
    EXPECT_EQ(edit, (QStringList{"a", "b", "c"}));
    // Rows 0 to 2 exist, so the delete at 3 is ignored and only the emptied text counts.
    qttest::Evaluate(*engine, &object, QStringLiteral("setSipValue('', 1); deleteSipValue(3)"));
    EXPECT_EQ(modified.count(), 3);
    // a, empty, c becomes a, c, which differs from the stored a, b. The clean-up emits no
    // setModified: the count goes from 3 to 4 only with the assignment below.
    EXPECT_TRUE(object.removeEmptySipValues());
    EXPECT_EQ(edit, (QStringList{"a", "c"}));
    EXPECT_EQ(shown(), QStringLiteral("a,c"));

    // Here value is the only key a row needs.
    qttest::Evaluate(*engine, &object, QStringLiteral("sipValues = [{value: 'x'}, {other: 'y'}, {}]"));
    EXPECT_EQ(edit, QStringList{"x"});
    EXPECT_EQ(modified.count(), 4);
    object.resetSipValues();
    EXPECT_EQ(edit, stored);
    EXPECT_EQ(modified.count(), 4) << "a reset is no edit";
}

TEST(SipTransportsTest, InitializedTransportsShowTheirTextAndKey)
{
    // A transport needs both a key and a valid id to count as initialized. Id 0 is valid; the
    // second entry fails on its id of -1, the third on its empty key.
    std::vector<SipTransportInfoData> stored(3);
    stored[0].internalKey = QStringLiteral("udp1");
    stored[0].internalId = 0;
    stored[0].userName = QStringLiteral("proxy");
    stored[0].internalInfo = QStringLiteral("UDP 5060");
    stored[1].internalKey = QStringLiteral("tcp1");
    stored[1].internalId = -1;
    stored[2].internalId = 4;
    std::vector<SipTransportInfoData> edit;
    SipTransportsObject object([&] { return &edit; }, [&] { return &stored; });
    EXPECT_TRUE(object.sipValues().isEmpty()) << "until the owner resets it";
    QSignalSpy rows(&object, &SipTransportsObject::sipValuesChanged);
    object.resetSipValues();
    EXPECT_EQ(rows.count(), 1);
    const auto engine = qttest::MakeEngine();
    // The text is the user name and the info joined by a space. An uninitialized row hides its
    // key, so tcp1 does not appear.
    EXPECT_EQ(qttest::Evaluate(*engine, &object,
                               QStringLiteral("sipValues.map(function(r) { return r.string + '|' + r.number }).join(',')"))
                  .toString(),
              QStringLiteral("proxy UDP 5060|udp1,Not initialized|,Not initialized|"));
}
} // namespace
