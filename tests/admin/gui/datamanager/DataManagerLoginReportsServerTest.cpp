// End to end: what a login over the generated configuration (the set-up is
// DataManagerServerFixture.h's) tells the user in the error list and the
// developer in the debug log. The generator gives some devices and
// abonents ids the automation cannot name (a blank, a slash, a per cent
// sign, ...); the debug log says so once for each kind, and the error list
// not at all. The server then announces the creation of a connection, a
// device and a matrix group the load already brought, as it does for one
// made while the load was under way: the debug log notes each, the error
// list stays as it was.

#include "DataManagerServerFixture.h"

#include "bridge/QmlBridge.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "qtsupport/NameRule.h"

#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
class DataManagerLoginReportsServerTest : public DataManagerServerFixture
{
protected:
    // The error list's lines that hold `text`.
    std::vector<std::string> ErrorLinesWith(const char* text) const
    {
        std::vector<std::string> lines;
        for (const QString& line : live->GetQmlBridge().ErrorLines())
            if (line.contains(QString::fromUtf8(text)))
                lines.push_back(line.toStdString());
        return lines;
    }
    // The manager's debug-log lines that begin with `text`, at `level`.
    std::vector<std::string> LogLinesFrom(const std::wstring& text, int level) const
    {
        const std::wstring line = L"IntercomDataManager: " + text;
        std::vector<std::string> lines;
        for (const auto& record : m_log->Records())
            if (record.level == level && record.text.rfind(line, 0) == 0)
                lines.push_back(WideToUtf8(record.text));
        return lines;
    }
};

TEST_P(DataManagerLoginReportsServerTest, IdsTheAutomationCannotNameAndRepeatedCreationsStayOutOfTheErrorList)
{
    // The configuration holds ids of both kinds that the automation cannot
    // name; else there would be nothing to say.
    const testserver::gen::Configuration generated = testserver::gen::Generate(GetParam());
    const auto awkward = [&](std::string_view collection) {
        for (const nlohmann::json& record : generated.Find(collection)->records)
            if (!OrvanelCommon::Ui::IsValidName(QString::fromStdString(record.value("Id", std::string()))))
                return true;
        return false;
    };
    ASSERT_TRUE(awkward(testserver::gen::names::kDevices));
    ASSERT_TRUE(awkward(testserver::gen::names::kAbonents));

    ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
    const std::size_t dispatched = Dispatched();
    const std::vector<std::string> kinds = {"OrvIntercomConnectionCreateNotify", "DeviceCreateNotify",
                                            "GroupCreateNotify"};
    ASSERT_TRUE(m_server.Control({{"cmd", "queue_notifications"}, {"kinds", kinds}}).value("ok", false));
    brain->PostEvent(kNotificationsReadyEventId);
    ASSERT_TRUE(PumpUntil([&] { return Dispatched() >= dispatched + kinds.size(); }, kWait))
        << "the notifications were not dispatched";

    EXPECT_EQ(ErrorLinesWith("not supported in automation"), std::vector<std::string>{});
    EXPECT_EQ(ErrorLinesWith("already exists, ignoring"), std::vector<std::string>{});
    EXPECT_EQ(LogLinesFrom(L"Device id is not supported in automation: ", 4).size(), 1u)
        << ::testing::PrintToString(LogLinesFrom(L"Device id is not supported in automation: ", 4));
    EXPECT_EQ(LogLinesFrom(L"Abonent id is not supported in automation: ", 4).size(), 1u)
        << ::testing::PrintToString(LogLinesFrom(L"Abonent id is not supported in automation: ", 4));
    for (const wchar_t* created : {L"Created connection already exists, ignoring: ",
                                   L"Created device already exists, ignoring: ",
                                   L"Created matrix group already exists, ignoring: "})
        EXPECT_EQ(LogLinesFrom(created, 0).size(), 1u) << WideToUtf8(created);

    // A new load says it once more, and only once.
    brain->GetRestClient()->ReloadData();
    ASSERT_NO_FATAL_FAILURE(WaitForLoads(2));
    EXPECT_EQ(LogLinesFrom(L"Device id is not supported in automation: ", 4).size(), 2u);
    EXPECT_EQ(LogLinesFrom(L"Abonent id is not supported in automation: ", 4).size(), 2u);
    EXPECT_EQ(ErrorLinesWith("not supported in automation"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sizes, DataManagerLoginReportsServerTest, ::testing::ValuesIn(ServerSizes()), ServerSizeName);
} // namespace
} // namespace OrvAdmin::testdouble
