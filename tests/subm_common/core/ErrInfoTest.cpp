#include "EnvTestDebugLog.h"

#include "core/ErrException.h"
#include "core/ErrInfo.h"
#include "core/OsUtils.h"
#include "core/ValueOrErrInfo.h"
#include "os/OsErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr const char* kMethod = "A::B";
constexpr const char* kFile = "/src/project/a.cpp";
constexpr int kLine = 12;

// Exposes what derived error values may do: records of kind Ok and causes.
class DerivedErr : public ErrInfo
{
public:
    DerivedErr(const char* method, const char* file, int line) : ErrInfo(method, file, line) {}

    DerivedErr& MakeOkRecord(const std::wstring& text)
    {
        GetErrData(false).text = text;
        return *this;
    }
    DerivedErr& AddCause(const ErrInfo& cause)
    {
        GetErrData(true).causes.push_back(cause);
        return *this;
    }
};

// Runs each test with a recording debug log attached to the environment.
class ErrInfoWithLog : public testing::Test
{
protected:
    ErrInfoWithLog() : m_log(std::make_shared<envtest::RecordingDebugLog>()), m_attach(m_log) {}

    size_t RecordCount() const { return m_log->Records().size(); }

    std::shared_ptr<envtest::RecordingDebugLog> m_log;
    envtest::ScopedProcessDebugLog m_attach;
};

// ---------------------------------------------------------------------------
// Text forms

struct TextCase
{
    const char* name;
    std::function<void(ErrInfo&)> setUp;
    const char* method;
    const char* file;
    std::wstring toString;
    std::wstring description;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class ErrInfoText : public testing::TestWithParam<TextCase>
{
};

TEST_P(ErrInfoText, RendersBothForms)
{
    // No debug log: the forms must not depend on one.
    envtest::ScopedProcessDebugLog noLog(nullptr);
    const TextCase& c = GetParam();
    ErrInfo err(c.method, c.file, kLine);
    if (c.setUp)
        c.setUp(err);
    err.SetHandled();
    EXPECT_EQ(err.ToString(), c.toString);
    EXPECT_EQ(err.GetDescription(), c.description);
}

const std::wstring kLocation = L"Method=A::B File=a.cpp:12 ";

INSTANTIATE_TEST_SUITE_P(
    ErrInfo, ErrInfoText,
    testing::Values(
        TextCase{"OkWithoutRecord", nullptr, kMethod, kFile, L"Ok: " + kLocation, L"Ok:"},
        TextCase{"NoLocation", nullptr, nullptr, nullptr, L"Ok: ", L"Ok:"},
        TextCase{"NullMethod", nullptr, nullptr, kFile, L"Ok:  File=a.cpp:12 ", L"Ok:"},
        TextCase{"MethodWithoutFile", nullptr, kMethod, nullptr, L"Ok: Method=A::B", L"Ok:"},
        TextCase{"FileWithoutFolder", nullptr, kMethod, "a.cpp", L"Ok: " + kLocation, L"Ok:"},
        TextCase{"BackslashFolder", nullptr, kMethod, "C:\\src\\a.cpp", L"Ok: " + kLocation, L"Ok:"},
        TextCase{"Text", [](ErrInfo& e) { e.SetError(std::wstring(L"open failed")); }, kMethod, kFile,
                 L"Error: open failed " + kLocation, L"Error: open failed"},
        // "Error" itself (5 characters) carries its own label, "Err" does not.
        TextCase{"TextIsError", [](ErrInfo& e) { e.SetErrText(L"Error"); }, kMethod, kFile,
                 L"Error " + kLocation, L"Error"},
        TextCase{"TextStartsWithError", [](ErrInfo& e) { e.SetErrText(L"Error reading x"); }, kMethod,
                 kFile, L"Error reading x " + kLocation, L"Error reading x"},
        TextCase{"TextIsErr", [](ErrInfo& e) { e.SetErrText(L"Err"); }, kMethod, kFile,
                 L"Error: Err " + kLocation, L"Error: Err"},
        TextCase{"EmptyText", [](ErrInfo& e) { e.SetErrText(L""); }, kMethod, kFile,
                 L"Error: " + kLocation, L"Error:"},
        TextCase{"CodeText", [](ErrInfo& e) { e.SetError(300, L"bad value"); }, kMethod, kFile,
                 L"ErrType: 6 ErrCode: 300/12Ch Error: bad value " + kLocation,
                 L"ErrType: 6 ErrCode: 300/12Ch Error: bad value"},
        TextCase{"CodeTextWithErrorText", [](ErrInfo& e) { e.SetError(0, std::string("Error 7")); }, kMethod,
                 kFile, L"ErrType: 6 ErrCode: 0/0h Error 7 " + kLocation, L"ErrType: 6 ErrCode: 0/0h Error 7"},
        TextCase{"NegativeCodeUnsigned", [](ErrInfo& e) { e.SetError(-1, L"x"); }, kMethod, kFile,
                 L"ErrType: 6 ErrCode: 4294967295/FFFFFFFFh Error: x " + kLocation,
                 L"ErrType: 6 ErrCode: 4294967295/FFFFFFFFh Error: x"},
        TextCase{"System", [](ErrInfo& e) { e.SetSysError(EACCES, L"open"); }, kMethod, kFile,
                 L"ErrType: 1 ErrCode: 13/Dh (" + GetWinErrorText(EACCES) + L") Error: open " + kLocation,
                 L"ErrType: 1 ErrCode: 13/Dh (" + GetWinErrorText(EACCES) + L") Error: open"},
        // AddText on an error keeps its kind and code.
        TextCase{"AddTextToCodeText",
                 [](ErrInfo& e) {
                     e.SetError(5, L"");
                     e.AddText(L"first");
                 },
                 kMethod, kFile, L"ErrType: 6 ErrCode: 5/5h Error: first " + kLocation,
                 L"ErrType: 6 ErrCode: 5/5h Error: first"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ErrInfoTextOkRecord, LabelUnlessTextBeginsWithOk)
{
    struct Case
    {
        std::wstring text;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"", L"Ok:"},
        {L"O", L"Ok: O"},
        {L"Ok", L"Ok"},
        {L"Ok, done", L"Ok, done"},
        {L"done", L"Ok: done"},
    };
    for (const Case& c : cases)
    {
        DerivedErr err(kMethod, kFile, kLine);
        err.MakeOkRecord(c.text);
        EXPECT_TRUE(err.IsOk());
        EXPECT_EQ(err.GetDescription(), c.expected) << "text: " << testing::PrintToString(c.text);
    }
}

TEST(ErrInfoTextMethod, PrettyFunctionShortenedToQualifiedName)
{
    struct Case
    {
        const char* pretty;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"int main()", L"main"},
        {"std::wstring fs::Foo(int) const", L"fs::Foo"},
        {"A::B::B()", L"A::B::B"},
        {"A::B::~B()", L"A::B::~B"},
        {"std::map<int, int> fs::X::M(std::pair<int, int>) &&", L"fs::X::M"},
        {"void Foo<T>::Bar(T) [with T = std::vector<int>]", L"Foo<T>::Bar"},
        {"static std::vector<U> Foo<T>::Baz(U) [with U = double; T = int]", L"Foo<T>::Baz"},
        {"void A::B::operator()()", L"A::B::operator()"},
        {"bool A::B::operator<(const A::B&) const", L"A::B::operator<"},
        {"bool A::B::operator>>(int) const noexcept", L"A::B::operator>>"},
        {"static void* A::B::operator new(size_t)", L"A::B::operator new"},
        {"A::B::operator std::string() const", L"A::B::operator std::string"},
        {"void A::operator_helper(int)", L"A::operator_helper"},
        {"Foo<std::vector<int> >::Bar(std::vector<int>)::<lambda(int)>",
         L"Foo<std::vector<int> >::Bar(std::vector<int>)::<lambda(int)>"},
        {"A::B", L"A::B"},
        {"", L""},
    };
    for (const Case& c : cases)
    {
        ErrInfo err(c.pretty, nullptr, 0);
        EXPECT_EQ(err.ToString(), std::wstring(L"Ok: Method=") + c.expected) << c.pretty;
    }
}

} // namespace

namespace errinfotest
{
ErrInfo MakeHere(int& line)
{
    line = __LINE__ + 1;
    ErrInfo err(ERR_HERE);
    return err;
}
} // namespace errinfotest

namespace
{

TEST(ErrInfoTextMethod, LocationMacroNamesTheOperation)
{
    int line = 0;
    ErrInfo err = errinfotest::MakeHere(line);
    EXPECT_EQ(err.ToString(),
              L"Ok: Method=errinfotest::MakeHere File=ErrInfoTest.cpp:" + std::to_wstring(line) + L" ");
}

TEST_F(ErrInfoWithLog, CausesFollowOnLinesOfTheirOwn)
{
    m_log->m_lineBreak = L"\r\n    ";
    ErrInfo inner("In::Er", "in.cpp", 3);
    inner.SetErrText(L"inner");
    inner.SetHandled();
    DerivedErr outer(kMethod, kFile, kLine);
    outer.SetErrText(L"outer");
    outer.AddCause(inner);
    outer.SetHandled();

    EXPECT_EQ(outer.GetDescription(), L"0>Error: outer\r\n    1>Error: inner");
    EXPECT_EQ(outer.ToString(), L"0>Error: outer " + kLocation + L"\r\n    1>Error: inner Method=In::Er File=in.cpp:3 ");
}

// The outer value got its record from adding a cause only, so it is an
// error of no particular kind yet.
TEST(ErrInfoTextCauses, WithoutDebugLogCausesFollowAfterNewline)
{
    envtest::ScopedProcessDebugLog noLog(nullptr);
    ErrInfo inner(nullptr, nullptr, 0);
    inner.SetError(7, L"inner").SetHandled();
    DerivedErr outer(nullptr, nullptr, 0);
    outer.AddCause(inner).SetHandled();
    EXPECT_EQ(outer.GetDescription(), L"0>ErrType: 0 ErrCode: 0/0h Error:\n1>ErrType: 6 ErrCode: 7/7h Error: inner");
}

// ---------------------------------------------------------------------------
// Setters and state

TEST(ErrInfoState, SettersSetKindCodeAndText)
{
    struct Case
    {
        const char* name;
        std::function<void(ErrInfo&)> set;
        ErrType type;
        uint32_t code;
        std::wstring text;
    };
    const Case cases[] = {
        {"wide text", [](ErrInfo& e) { e.SetError(std::wstring(L"w")); }, ErrType::Text, 0, L"w"},
        {"utf8 text", [](ErrInfo& e) { e.SetError(std::string("\xc3\xa4")); }, ErrType::Text, 0, L"\u00e4"},
        {"invalid utf8 stored by byte",
         [](ErrInfo& e) { e.SetError(std::string("a\xff")); }, ErrType::Text, 0, L"a?"},
        {"text keeps code",
         [](ErrInfo& e) {
             e.SetError(9, L"x");
             e.SetErrText(L"t");
         },
         ErrType::Text, 9, L"t"},
        {"null text", [](ErrInfo& e) { e.SetErrText(nullptr); }, ErrType::Text, 0, L""},
        {"system", [](ErrInfo& e) { e.SetSysError(os::kErrFileNotFound, L"open"); }, ErrType::System,
         static_cast<uint32_t>(ENOENT), L"open"},
        {"system pointer", [](ErrInfo& e) { e.SetSysError(os::kErrFileExists, L"mk"); }, ErrType::System,
         static_cast<uint32_t>(EEXIST), L"mk"},
        {"code wide pointer", [](ErrInfo& e) { e.SetError(4, L"c"); }, ErrType::CodeText, 4, L"c"},
        {"code wide", [](ErrInfo& e) { e.SetError(4, std::wstring(L"c")); }, ErrType::CodeText, 4, L"c"},
        {"code utf8", [](ErrInfo& e) { e.SetError(4, std::string("c")); }, ErrType::CodeText, 4, L"c"},
        {"system null text", [](ErrInfo& e) { e.SetSysError(os::kErrFileNotFound, static_cast<const wchar_t*>(nullptr)); },
         ErrType::System, static_cast<uint32_t>(ENOENT), L""},
        {"code null text", [](ErrInfo& e) { e.SetError(4, static_cast<const wchar_t*>(nullptr)); }, ErrType::CodeText,
         4, L""},
        {"own text set again",
         [](ErrInfo& e) {
             e.SetError(5, L"a text longer than any short string");
             e.SetError(e.GetText());
         },
         ErrType::Text, 5, L"a text longer than any short string"},
        {"shorter text replaces a longer one",
         [](ErrInfo& e) {
             e.SetErrText(L"a text longer than any short string");
             e.SetSysError(os::kErrFileExists, L"mk");
         },
         ErrType::System, static_cast<uint32_t>(EEXIST), L"mk"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ErrInfo err(kMethod, kFile, kLine);
        EXPECT_TRUE(err.IsOk());
        EXPECT_EQ(err.GetType(), ErrType::Ok);
        c.set(err);
        EXPECT_FALSE(err.IsOk());
        EXPECT_FALSE(err.IsHandled());
        EXPECT_EQ(err.GetType(), c.type);
        EXPECT_EQ(err.GetCode(), c.code);
        EXPECT_EQ(err.GetText(), c.text);
        err.SetHandled();
    }
}

TEST(ErrInfoState, AddTextTwiceJoinsWithTheLineBreak)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    log->m_lineBreak = L"\r\n        ";
    struct Case
    {
        const char* name;
        std::shared_ptr<IDebugLog> log;
        std::wstring expected;
    };
    const Case cases[] = {
        {"no debug log", nullptr, L"one\r\ntwo"},
        {"debug log's line break", log, L"one\r\n        two"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        envtest::ScopedProcessDebugLog attach(c.log);
        ErrInfo err(kMethod, kFile, kLine);
        err.AddText(L"one").AddText(L"two");
        EXPECT_EQ(err.GetType(), ErrType::Text);
        EXPECT_EQ(err.GetText(), c.expected);
        err.SetHandled();
    }
    EXPECT_TRUE(log->Records().empty());
}

TEST(ErrInfoState, SetterOnACopyChangesTheOriginal)
{
    ErrInfo first(kMethod, kFile, kLine);
    first.SetErrText(L"before");
    ErrInfo copy(first);
    copy.SetError(3, L"after");
    EXPECT_EQ(first.GetText(), L"after");
    EXPECT_EQ(first.GetType(), ErrType::CodeText);
    EXPECT_EQ(first.GetDescription(), copy.GetDescription());
    copy.SetHandled();
}

TEST(ErrInfoState, OkValueHasNoRecordUntilAnErrorIsSet)
{
    ErrInfo err(kMethod, kFile, kLine);
    EXPECT_TRUE(err.IsOk());
    EXPECT_EQ(err.GetText(), L"");
    EXPECT_EQ(err.GetCode(), 0u);
    EXPECT_FALSE(err.IsHandled());
    EXPECT_TRUE(err.SetHandled().IsHandled());
}

TEST(ErrInfoState, ExceptionCarriesItsText)
{
    const std::string text = "thread body failed: \xc3\xa4";
    try
    {
        throw ErrException(text);
    }
    catch (const std::exception& e)
    {
        EXPECT_EQ(std::string(e.what()), text);
    }
}

// ---------------------------------------------------------------------------
// Reporting to the debug log

TEST_F(ErrInfoWithLog, UnhandledErrorReportsItsFullTextOnce)
{
    std::wstring expected;
    {
        ErrInfo err(kMethod, kFile, kLine);
        err.SetSysError(os::kErrNotEnoughMemory, L"alloc");
        expected = err.ToString();
    }
    const auto records = m_log->Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, expected);
    EXPECT_EQ(records[0].level, -1);
    EXPECT_TRUE(records[0].takenOverWithoutLevel);
}

TEST_F(ErrInfoWithLog, NothingReportedForOkHandledOrOkRecord)
{
    {
        ErrInfo ok(kMethod, kFile, kLine);
        ErrInfo handled(kMethod, kFile, kLine);
        handled.SetErrText(L"x").SetHandled();
        DerivedErr okRecord(kMethod, kFile, kLine);
        okRecord.MakeOkRecord(L"fine");
    }
    EXPECT_EQ(RecordCount(), 0u);
}

// A chain A -> B -> C destroyed in every order reports once, from C.
TEST_F(ErrInfoWithLog, CopyChainReportsExactlyOnce)
{
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {2, 0, 1}};
    for (bool move : {false, true})
    {
        for (bool lastHandled : {false, true})
        {
            for (const std::vector<int>& order : orders)
            {
                const size_t before = RecordCount();
                std::vector<std::optional<ErrInfo>> chain(3);
                chain[0].emplace("Chain::A", "a.cpp", 1);
                chain[0]->SetErrText(L"chained");
                if (move)
                {
                    chain[1].emplace(std::move(*chain[0]));
                    chain[2].emplace(std::move(*chain[1]));
                }
                else
                {
                    chain[1].emplace(*chain[0]);
                    chain[2].emplace(*chain[1]);
                }
                EXPECT_TRUE(chain[0]->IsHandled());
                EXPECT_TRUE(chain[1]->IsHandled());
                EXPECT_FALSE(chain[2]->IsHandled());
                if (lastHandled)
                    chain[2]->SetHandled();
                size_t reportedAt = 3;
                for (int index : order)
                {
                    const size_t count = RecordCount();
                    chain[static_cast<size_t>(index)].reset();
                    if (RecordCount() != count)
                        reportedAt = static_cast<size_t>(index);
                }
                const std::string trace = std::string(move ? "move" : "copy") +
                                          (lastHandled ? " handled" : " unhandled") + " order " +
                                          testing::PrintToString(order);
                EXPECT_EQ(RecordCount() - before, lastHandled ? 0u : 1u) << trace;
                if (!lastHandled)
                {
                    EXPECT_EQ(reportedAt, 2u) << trace;
                }
            }
        }
    }
    for (const auto& record : m_log->Records())
        EXPECT_EQ(record.text, L"Error: chained Method=Chain::A File=a.cpp:1 ");
}

TEST_F(ErrInfoWithLog, AssignmentDropsTheOldErrorSilently)
{
    {
        ErrInfo target(kMethod, kFile, kLine);
        target.SetErrText(L"dropped");
        ErrInfo ok(kMethod, kFile, kLine);
        target = ok;
        EXPECT_TRUE(target.IsOk());
        EXPECT_TRUE(ok.IsHandled());

        ErrInfo other(kMethod, kFile, kLine);
        other.SetErrText(L"dropped too");
        other = ErrInfo(kMethod, kFile, kLine);
        EXPECT_TRUE(other.IsOk());
    }
    EXPECT_EQ(RecordCount(), 0u);

    {
        ErrInfo target(kMethod, kFile, kLine);
        ErrInfo source(kMethod, kFile, kLine);
        source.SetErrText(L"taken over");
        target = source;
    }
    const auto records = m_log->Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, L"Error: taken over " + kLocation);
}

// ---------------------------------------------------------------------------
// Value or error

TEST_F(ErrInfoWithLog, ValueOrErrCarriesValueOrError)
{
    {
        cmn::ValueOrErrInfoBase<std::wstring, ErrInfo> result(std::wstring(L"value"));
        EXPECT_TRUE(result.HasValue());
        EXPECT_EQ(result.GetValue(), L"value");
        EXPECT_TRUE(result.GetErr().IsOk());
        EXPECT_EQ(result.GetErr().ToString(),
                  L"Ok: Method=cmn::ValueOrErrInfoBase<T, E>::ValueOrErrInfoBase File=ValueOrErrInfo:16 ");
    }
    {
        ErrInfo err(kMethod, kFile, kLine);
        err.SetError(os::kErrInvalidParameter, L"bad argument");
        cmn::ValueOrErrInfoBase<int, DerivedErr> typed(DerivedErr(kMethod, kFile, kLine));
        EXPECT_FALSE(typed.HasValue());
        EXPECT_TRUE(typed.GetErr().IsOk());

        cmn::ValueOrErrInfoBase<int> result(err);
        EXPECT_FALSE(result.HasValue());
        EXPECT_EQ(result.GetErr().GetText(), L"bad argument");
        EXPECT_TRUE(err.IsHandled());
    }
    // The error handed over is reported by the result alone.
    EXPECT_EQ(RecordCount(), 1u);
}
} // namespace
