// The number fields of Common over an object: the integer field's round
// and its correction when editing finishes, the decimal field's round and
// its locale form, its rounding step and the texts it leaves alone, and
// the decimal label. Over an aggregate of objects that hold different
// numbers, leaving an empty field writes nothing.

#include "EditorRig.h"

#include <span>

namespace
{
using editortest::DefaultLocale;
using editortest::EditorRig;
using editortest::EditorRound;
using editortest::Subject;

// Two QML bindings, so the line break between them matters: the text is pasted as it stands into
// the field's body. Both decimal tests share it, and the cases below count on 20 as the upper
// limit and on 0 being inside the range.
const QString kDoubleFieldRange = QStringLiteral("from: -100\nto: 20");

// How the user ends editing.
enum class NumberFieldFinish
{
    Return,
    Enter,
    FocusElsewhere,
};

// A number field over the aggregate's property, which holds `stored`.
struct NumberFieldCase
{
    // Names the case in the trace of a failure.
    const char* what;
    // An empty string stands for an aggregate whose objects hold different numbers, and the field
    // then shows nothing.
    QVariant stored;
    const char* shown;
    // Typed over the whole text; null: the field is only entered.
    const char* typed;
    NumberFieldFinish finish;
    const char* shownAfter;
    // A number the field wrote is expected as text with a decimal point, "12.51" for a field
    // showing "12,51"; a value left alone is expected in its original type, such as 12.5.
    QVariant storedAfter;
    // Tells a field that wrote the same value again from one that wrote nothing, which the stored
    // value alone may not show.
    int writes;
};

// Plays one user session per case: show the stored value, enter the field, perhaps retype it,
// finish editing, then compare the text, the stored value and the number of writes. `extra` holds
// further QML lines for the field, such as its range.
void RunNumberFieldCases(const QString& type, const QString& extra, std::span<const NumberFieldCase> cases)
{
    const QString property = QStringLiteral("number");
    for (const NumberFieldCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new rig for each case keeps the write count and the focus of one case out of the next.
        EditorRig rig;
        QQuickItem* field = rig.ShowOverAggregate(type, property, c.stored, extra);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(editortest::TextOf(field), c.shown);
        // The click puts the focus in the field, so that moving it elsewhere later really ends an
        // edit, even where nothing is typed.
        rig.harness.Click(field);
        // Null and "" differ: null skips the typing and leaves the text untouched, while "" still
        // selects and deletes the whole text, which is how the "emptied" cases come about.
        if (c.typed != nullptr)
        {
            rig.harness.Key(Qt::Key_A, Qt::ControlModifier);
            rig.harness.Key(Qt::Key_Delete);
            rig.harness.Type(c.typed);
        }
        if (c.finish == NumberFieldFinish::Return)
            rig.harness.Key(Qt::Key_Return);
        else if (c.finish == NumberFieldFinish::Enter)
            rig.harness.Key(Qt::Key_Enter);
        else
            rig.Focus(rig.Elsewhere());
        EXPECT_EQ(editortest::TextOf(field), c.shownAfter);
        // Both sides go through the same description, so the expected QVariant has to carry what
        // the field really writes: text after a write, the original number otherwise.
        EXPECT_EQ(editortest::Described(rig.aggregates[0].value(property)), editortest::Described(c.storedAfter));
        EXPECT_EQ(rig.aggregates[0].Writes(property), c.writes);
    }
}

TEST(CommonObjectIntTextFieldTest, FollowsItsObjectAndWritesTheUsersNumber)
{
    const QString editor = EditorRig::EditorQml(QStringLiteral("ObjectIntTextField"),
                                                QStringLiteral("signalDeactivationCount"), QStringLiteral("to: 5000"));
    // The same numbers run twice, over one device and over an aggregate. In the aggregate's round
    // the middle value is the empty string, so the field has to go blank and then show 2500 again.
    // The limit of 5000 keeps all these numbers inside the range.
    const EditorRound rounds[] = {
        {"device", Subject::Device, editor, "signalDeactivationCount", "text", 3000, 1500, 2500, "3000", "1500",
         "2500", "", EditorRig::TypeOver("42"), "42"},
        {"aggregate over different numbers", Subject::Aggregate, editor, "signalDeactivationCount", "text", 3000,
         QStringLiteral(""), 2500, "3000", "", "2500", "", EditorRig::TypeOver("42"), "42"},
    };
    EditorRig::RunRounds(rounds);
}

// Only the upper limit is given, so the cases also pin the field's own lower limit of 1: an
// emptied field and a typed 0 both end as 1. For "1500" the last digit is refused, leaving 150,
// which is then cut to 100. A 0 that came from the object is corrected and written on leaving even
// though nothing was typed, but a blank field over different values stays blank.
TEST(CommonObjectIntTextFieldTest, CorrectsTheNumberIntoRangeWhenEditingFinishes)
{
    const QString different = QStringLiteral("");
    const NumberFieldCase cases[] = {
        {"emptied, Return", 5, "5", "", NumberFieldFinish::Return, "1", QStringLiteral("1"), 1},
        {"emptied, focus elsewhere", 5, "5", "", NumberFieldFinish::FocusElsewhere, "1", QStringLiteral("1"), 1},
        {"0, Enter", 5, "5", "0", NumberFieldFinish::Enter, "1", QStringLiteral("1"), 1},
        {"150 over 100", 5, "5", "150", NumberFieldFinish::Return, "100", QStringLiteral("100"), 1},
        {"a fourth digit refused", 5, "5", "1500", NumberFieldFinish::Return, "100", QStringLiteral("100"), 1},
        {"in range", 5, "5", "77", NumberFieldFinish::Return, "77", QStringLiteral("77"), 1},
        {"unchanged, focus elsewhere", 5, "5", nullptr, NumberFieldFinish::FocusElsewhere, "5", 5, 0},
        {"0 from the object, confirmed", 0, "0", nullptr, NumberFieldFinish::FocusElsewhere, "1",
         QStringLiteral("1"), 1},
        {"different values, focus elsewhere", different, "", nullptr, NumberFieldFinish::FocusElsewhere, "",
         different, 0},
        {"different values, Return", different, "", nullptr, NumberFieldFinish::Return, "", different, 0},
        {"different values, a number typed", different, "", "7", NumberFieldFinish::Return, "7",
         QStringLiteral("7"), 1},
    };
    RunNumberFieldCases(QStringLiteral("ObjectIntTextField"), QStringLiteral("to: 100"), cases);
}

TEST(CommonObjectDoubleTextFieldTest, FollowsItsObjectAndWritesTheUsersNumber)
{
    // The expected texts use a decimal point, so the locale is fixed before the editors are built.
    const DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString editor = EditorRig::EditorQml(QStringLiteral("ObjectDoubleTextField"),
                                                QStringLiteral("signalActivationLevel"), kDoubleFieldRange);
    const EditorRound rounds[] = {
        {"device", Subject::Device, editor, "signalActivationLevel", "text", -45.0, -30.0, -12.5, "-45.00",
         "-30.00", "-12.50", "", EditorRig::TypeOver("3.25"), "3.25"},
        {"aggregate over different levels", Subject::Aggregate, editor, "signalActivationLevel", "text", -45.0,
         QStringLiteral(""), -12.5, "-45.00", "", "-12.50", "", EditorRig::TypeOver("3.25"), "3.25"},
    };
    EditorRig::RunRounds(rounds);
}

// With two decimals shown, 12.5004 reads "12,50" and confirming it writes nothing, because the
// difference of 0.0004 is too small to show. Typing "12,51" writes "12.51": the comma is for
// display only. An emptied field becomes 0, not the lower limit of -100, and a lone minus is left
// standing without a write. The value 25 above the limit of 20 survives a mere visit, but retyping
// the same "25" brings it down to 20.
TEST(CommonObjectDoubleTextFieldTest, ShowsTheLocaleFormAndWritesOnlyANumberThatDiffers)
{
    const DefaultLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    const QString different = QStringLiteral("");
    const NumberFieldCase cases[] = {
        {"confirmed unchanged", 12.5, "12,50", nullptr, NumberFieldFinish::Return, "12,50", 12.5, 0},
        {"below the rounding step", 12.5004, "12,50", nullptr, NumberFieldFinish::Return, "12,50", 12.5004, 0},
        {"changed", 12.5, "12,50", "12,51", NumberFieldFinish::Return, "12,51", QStringLiteral("12.51"), 1},
        {"changed, focus elsewhere", 12.5, "12,50", "7", NumberFieldFinish::FocusElsewhere, "7,00",
         QStringLiteral("7.00"), 1},
        {"above the range", 12.5, "12,50", "25", NumberFieldFinish::Enter, "20,00", QStringLiteral("20.00"), 1},
        {"emptied", 12.5, "12,50", "", NumberFieldFinish::Return, "0,00", QStringLiteral("0.00"), 1},
        {"a lone minus", 12.5, "12,50", "-", NumberFieldFinish::Return, "-", 12.5, 0},
        // A field only passed through keeps what it cannot show as it is.
        {"shown rounded, focus elsewhere", 12.125, "12,13", nullptr, NumberFieldFinish::FocusElsewhere, "12,13",
         12.125, 0},
        {"above the range, focus elsewhere", 25.0, "25,00", nullptr, NumberFieldFinish::FocusElsewhere, "25,00",
         25.0, 0},
        {"above the range, retyped", 25.0, "25,00", "25", NumberFieldFinish::Return, "20,00",
         QStringLiteral("20.00"), 1},
        {"different values, focus elsewhere", different, "", nullptr, NumberFieldFinish::FocusElsewhere, "",
         different, 0},
        {"different values, Return", different, "", nullptr, NumberFieldFinish::Return, "", different, 0},
        {"different values, a number typed", different, "", "3", NumberFieldFinish::Return, "3,00",
         QStringLiteral("3.00"), 1},
    };
    RunNumberFieldCases(QStringLiteral("ObjectDoubleTextField"), kDoubleFieldRange, cases);
}

TEST(CommonDoubleLabelTest, ShowsTheValueInTheLocaleFormOnceItChanges)
{
    const DefaultLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    EditorRig rig;
    // The label takes its value through `inputValue` in the steps below, so it is shown without an
    // object.
    QQuickItem* label = rig.Show(QStringLiteral(R"(Common.DoubleLabel { objectName: "editor" })"), nullptr);
    ASSERT_NE(label, nullptr);
    // No number is shown before the first input, not even a formatted zero.
    EXPECT_EQ(editortest::TextOf(label), "");
    // Neighbouring inputs differ, so each step is a real change of `inputValue`. The decimals pad
    // as well as round: "-2.5" with 3 gives "-2,500", and "3.14159" with 2 gives "3,14". An empty
    // input clears the text instead of showing "0,00".
    const struct
    {
        const char* input;
        int decimals;
        const char* shown;
    } steps[] = {
        {"3.14159", 2, "3,14"}, {"0.0", 2, "0,00"}, {"-2.5", 3, "-2,500"}, {"", 2, ""}, {"1", 0, "1"},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.input);
        // The decimals are set first, so that the change of `inputValue` that follows is formatted
        // with them.
        label->setProperty("decimals", step.decimals);
        label->setProperty("inputValue", QString::fromUtf8(step.input));
        EXPECT_EQ(editortest::TextOf(label), step.shown);
    }
}
} // namespace
