// The workstation's own test settings: their JSON form as the storage writes
// it, the defaults of what is missing or unreadable, the test points by key
// and the typed lookup.

#include "diagnostics/LocalTestSettings.h"

#include "diagnostics/StoredRecordText.h"
#include "storage/KeyStorage.h"
#include "storage/StorageOperationInfo.h"
#include "storage/StorageValueRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using OrvAdmin::Ui::Diagnostic::LocalTestSettings;
using OrvAdmin::Ui::Diagnostic::LocalTestSettingsValue;
using OrvAdmin::Ui::Diagnostic::ReadLocalTestSettings;

// The seven test points in their order.
const std::vector<std::wstring> kLocalTestPointKeys{
    L"Vx6xxIncludedMicrophoneOutAbonentId",      L"Vx6xxHeadsetHeadphoneOutputLeftAbonentId",
    L"Vx6xxHeadsetHeadphoneOutputRightAbonentId", L"Vx6xxLineOutputLeftAbonentId",
    L"Vx6xxLineOutputRightAbonentId",             L"Vx604HeadsetHeadphoneOutputLeftAbonentId",
    L"Vx604HeadsetHeadphoneOutputRightAbonentId",
};

using diagtest::StoredText;

LocalTestSettings LocalSettingsFromText(std::string_view text)
{
    return diagtest::ReadStored<LocalTestSettings>(text);
}

// The whole text is compared, so the order of the keys counts too: it is by name, with the digit
// of "Vx604" before the letter of "Vx6xx", and not the order of kLocalTestPointKeys.
TEST(LocalTestSettingsJson, WritesAllNineFieldsAlsoWhenEmpty)
{
    EXPECT_EQ(StoredText(LocalTestSettings{}),
              R"({"PauseAfterHeadsetSwitchingMs":1500,"PauseBeforeStartingQualityMetersMs":1000,)"
              R"("Vx604HeadsetHeadphoneOutputLeftAbonentId":"","Vx604HeadsetHeadphoneOutputRightAbonentId":"",)"
              R"("Vx6xxHeadsetHeadphoneOutputLeftAbonentId":"","Vx6xxHeadsetHeadphoneOutputRightAbonentId":"",)"
              R"("Vx6xxIncludedMicrophoneOutAbonentId":"","Vx6xxLineOutputLeftAbonentId":"",)"
              R"("Vx6xxLineOutputRightAbonentId":""})");
    LocalTestSettings settings;
    // The largest 32-bit count must be written unsigned; through a signed 32-bit type it would
    // come out as -1.
    settings.pauseBeforeStartingQualityMetersMs = 4294967295u;
    // Zero differs from the default of 1500, so this shows that a set zero is written and not
    // taken for an unset value.
    settings.pauseAfterHeadsetSwitchingMs = 0;
    // Each id carries its index in kLocalTestPointKeys, so two swapped fields show up in the text:
    // Vx6xxLineOutputRightAbonentId stands at index 4 and must be written as "ab-4".
    for (std::size_t i = 0; i < kLocalTestPointKeys.size(); ++i)
        settings.SetAbonentId(kLocalTestPointKeys[i], L"ab-" + std::to_wstring(i));
    EXPECT_EQ(StoredText(settings),
              R"({"PauseAfterHeadsetSwitchingMs":0,"PauseBeforeStartingQualityMetersMs":4294967295,)"
              R"("Vx604HeadsetHeadphoneOutputLeftAbonentId":"ab-5","Vx604HeadsetHeadphoneOutputRightAbonentId":"ab-6",)"
              R"("Vx6xxHeadsetHeadphoneOutputLeftAbonentId":"ab-1","Vx6xxHeadsetHeadphoneOutputRightAbonentId":"ab-2",)"
              R"("Vx6xxIncludedMicrophoneOutAbonentId":"ab-0","Vx6xxLineOutputLeftAbonentId":"ab-3",)"
              R"("Vx6xxLineOutputRightAbonentId":"ab-4"})");
    EXPECT_EQ(LocalSettingsFromText(StoredText(settings)), settings);
}

// Each value falls back by itself: a missing or unreadable one gets its default, while a good one
// beside it is still read.
TEST(LocalTestSettingsJson, MissingOrUnreadableValuesKeepTheirDefaults)
{
    // The pauses take whole numbers from 0 to 4294967295. The values -1 and 4294967296 lie just
    // outside and must not wrap to 4294967295 and 0; 2.5 is not rounded and the string "7" is not
    // parsed. Zero is a value of its own, so the case with 0 and 20 reads 0 and not 1000.
    const struct
    {
        const char* text;
        std::uint32_t before;
        std::uint32_t after;
        std::wstring lineLeft;
    } cases[] = {
        {"{}", 1000, 1500, L""},
        {"null", 1000, 1500, L""},
        {R"({"PauseBeforeStartingQualityMetersMs":-1,"PauseAfterHeadsetSwitchingMs":4294967296})", 1000, 1500, L""},
        {R"({"PauseBeforeStartingQualityMetersMs":2.5,"PauseAfterHeadsetSwitchingMs":"7"})", 1000, 1500, L""},
        {R"({"PauseBeforeStartingQualityMetersMs":0,"PauseAfterHeadsetSwitchingMs":20})", 0, 20, L""},
        {R"({"Vx6xxLineOutputLeftAbonentId":"x","vx6xxLineOutputRightAbonentId":"y","Unknown":1})", 1000, 1500,
         L"x"},
        {R"({"Vx6xxLineOutputLeftAbonentId":12})", 1000, 1500, L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const LocalTestSettings read = LocalSettingsFromText(c.text);
        EXPECT_EQ(read.pauseBeforeStartingQualityMetersMs, c.before);
        EXPECT_EQ(read.pauseAfterHeadsetSwitchingMs, c.after);
        EXPECT_EQ(read.vx6xxLineOutputLeftAbonentId, c.lineLeft);
        // Empty in all cases, also where the text has this key with a small "v": keys are matched
        // with their case.
        EXPECT_EQ(read.vx6xxLineOutputRightAbonentId, L"");
    }
}

TEST(LocalTestSettingsTestPoints, AreReachedByTheirExactKeyInOrder)
{
    const auto& fields = LocalTestSettings::AbonentIdFields();
    // The loop indexes both lists by the same number, so a difference in length has to end the
    // test here.
    ASSERT_EQ(fields.size(), kLocalTestPointKeys.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(fields[i].key, kLocalTestPointKeys[i]);
        LocalTestSettings settings;
        const std::wstring id = L"id-" + std::to_wstring(i);
        settings.SetAbonentId(kLocalTestPointKeys[i], id);
        EXPECT_EQ(settings.AbonentId(kLocalTestPointKeys[i]), id);
        // The pointer to member in the field list and the lookup by key must lead to the same
        // member.
        EXPECT_EQ(settings.*(fields[i].id), id);
        // Only that one field changed.
        LocalTestSettings expected;
        expected.*(fields[i].id) = id;
        EXPECT_EQ(settings, expected);
        // A copy carries every field.
        const LocalTestSettings copy = settings;
        EXPECT_EQ(copy, settings);
    }
    // Near misses of a key: empty, first letter in the wrong case, a trailing space, a JSON key
    // that holds a pause and no abonent id, and a name outside the list. Setting by such a key
    // changes nothing and reading by it gives an empty id, with no error reported.
    for (const wchar_t* other : {L"", L"vx6xxLineOutputLeftAbonentId", L"Vx6xxLineOutputLeftAbonentId ",
                                 L"PauseAfterHeadsetSwitchingMs", L"Vx604DectAbonentId"})
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(other)));
        LocalTestSettings settings;
        settings.SetAbonentId(other, L"z");
        EXPECT_EQ(settings, LocalTestSettings{});
        EXPECT_EQ(settings.AbonentId(other), L"");
    }
}

TEST(LocalTestSettingsStorage, ReadsTheStoredValueOrTheDefaults)
{
    const std::shared_ptr<Storage::KeyStorage> storage = Storage::CreateKeyStorage();
    // With nothing stored the result is still an object holding the defaults; callers dereference
    // it without a null check, as this line does.
    EXPECT_EQ(ReadLocalTestSettings(*storage)->Payload(), LocalTestSettings{});

    // Another type under the key counts as absent.
    storage->SetValue(L"LocalTestSettings", Storage::CreateValue(L"DiagnosticResults"), Storage::MakeOperationInfo());
    EXPECT_EQ(ReadLocalTestSettings(*storage)->Payload(), LocalTestSettings{});

    LocalTestSettings stored;
    stored.pauseAfterHeadsetSwitchingMs = 2;
    stored.vx604HeadsetHeadphoneOutputRightAbonentId = L"r";
    storage->SetValue(L"LocalTestSettings", std::make_shared<LocalTestSettingsValue>(stored),
                      Storage::MakeOperationInfo());
    // Both a pause and an id were changed from their defaults before storing, so neither the
    // defaults nor a partly read value would compare equal.
    const std::shared_ptr<LocalTestSettingsValue> read = ReadLocalTestSettings(*storage);
    EXPECT_EQ(read->Payload(), stored);
    // Only the returned object is changed. The next read must still give 2; if the stored object
    // itself had been handed out, it would give 3.
    read->Payload().pauseAfterHeadsetSwitchingMs = 3;
    EXPECT_EQ(ReadLocalTestSettings(*storage)->Payload(), stored) << "a copy";
    // The registry must be able to make the value from its type name alone.
    EXPECT_NE(std::unique_ptr<Storage::ValueBase>(Storage::CreateValue(L"LocalTestSettings")), nullptr);
}
} // namespace
