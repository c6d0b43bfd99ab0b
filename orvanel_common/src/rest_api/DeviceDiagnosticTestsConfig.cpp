#include "rest_api/DeviceDiagnosticTestsConfig.h"

#include "json/JsonException.h"
#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"
#include "storage/StorageValueRegistry.h"

namespace RestApi
{
const wchar_t* const DeviceDiagnosticTestsConfigTypeId = L"DeviceDiagnosticTestsConfig";

namespace
{
const Storage::ValueTypeRegistration<DeviceDiagnosticTestsConfigValue> s_registration;

using C = DeviceDiagnosticTestsConfig;

// The operators' instructions of the tests, as the server ships them.
constexpr const wchar_t* kD1 =
    L"Проверка качества звука из динамика на слух. Отсутствуют посторонние звуки, треск, дребезг. Проверить с LAN1 и "
    L"LAN2.";
constexpr const wchar_t* kD2 =
    L"Проверка качества звука с микрофона на слух. Отсутствуют посторонние звуки, треск, дребезг.";
constexpr const wchar_t* kD3 = L"Подать на микрофонный вход XLR сигнал: синус 1кГц -34дБн";
constexpr const wchar_t* kD4 = L"Подать на микрофонный вход Jack 6.3 сигнал: синус 1кГц -34дБн";
constexpr const wchar_t* kD5 = L"Подать на дополнительный микрофонный вход XLR сигнал: синус 1кГц -34дБн";
constexpr const wchar_t* kD6 = L"Подать на дополнительный микрофонный вход Jack 6.3 сигнал: синус 1кГц -34дБн";
constexpr const wchar_t* kD7 = L"Подать на микрофонный вход гарнитуры сигнал: синус 1кГц -58дБн.";
constexpr const wchar_t* kD8 =
    L"Подключить выход наушников ко входам абонентов \"604-0033 ABON01\" и \"604-0033 ABON02\".";
constexpr const wchar_t* kD9 = L"Подключить линейный выход ко входам абонентов \"604-0033 ABON01\" и \"604-0033 ABON02\".";
constexpr const wchar_t* kD10 = L"Подключить кабель \"петля\" к разъёмам GPIO.";
constexpr const wchar_t* kD11 = L"Установить заглушки \"петля\" на разъёмы RJ-45 \"Вход/Выход\".";
constexpr const wchar_t* kD12 = L"Скоммутировать входы на выходы в контроллере Dante";
constexpr const wchar_t* kD13 = L"Ручная проверка . Кнопки \"ПРОЙДЕНО\" и \"ОШИБКА\".";
constexpr const wchar_t* kD14 =
    L"Установить в файле ini режим входа MIX (M). Соединить выходы 1,2 со входами \"Левый\" и \"Правый\".";

constexpr wchar_t kQualityMeterInfo[] = L"QualityMeterInfo";
constexpr wchar_t kParallel[] = L"ParallelQualityMetersAmount";
constexpr wchar_t kCheckNetErrors[] = L"CheckNetErrorsAmount";
constexpr wchar_t kGeneratorFreq[] = L"SinusGeneratorFreq";
constexpr wchar_t kRestart[] = L"TestRestartAmount";
} // namespace

DeviceDiagnosticTestsConfig::DeviceDiagnosticTestsConfig()
    : Vx6xxSpeakerTest{kD1},
      Vx6xxIncludedMicrophoneTest{kD2},
      Vx6xxMicrophoneInputTestXLR{kD3, -34.0f, 0.1f, -0.5f, -1.5f},
      Vx6xxMicrophoneInputTestJack{kD4, -34.0f, 0.1f, -0.5f, -1.5f},
      Vx6xxMicrophoneInputTestAddXLR{kD5, -34.0f, 0.1f, -0.5f, -1.5f},
      Vx6xxMicrophoneInputTestAddJack{kD6, -34.0f, 0.1f, -0.5f, -1.5f},
      Vx6xxHeadsetMicrophoneInputTest{kD7, -58.0f, 0.1f, -0.5f, -1.5f},
      Vx6xxHeadsetHeadphoneOutputTest{kD8, -1.0f, 0.5f, -7.5f, -8.5f},
      Vx6xxLineOutputTest{kD9, -1.0f, 0.5f, -7.5f, -8.5f},
      Vx6xxGpioTest{kD10},
      Vx604SpeakerTest{kD1},
      Vx604HeadsetMicrophoneInputTest{kD7, -58.0f, 0.1f, -0.5f, -1.5f},
      Vx604HeadsetHeadphoneOutputTest{kD8, -1.0f, 0.5f, -7.5f, -8.5f},
      Vx604GpioTest{kD10},
      Vx604LineRelayTest{L"", -2.0f, 0.1f, -0.5f, -2.5f},
      Vx604LineThdNTest{kD11, -2.0f, 0.01f, -0.5f, -1.5f},
      Vx604LineFrequencyResponseTest{kD11, -0.5f, -1.5f, 20, 20000, -2.0f},
      Vx604AesRelayTest{L"", -2.0f, 0.1f, -0.5f, -2.5f},
      Vx604AesThdNTest{kD11, -1.0f, 0.005f, -0.5f, -1.5f},
      Vx604DanteThdNTest{kD12, -1.0f, 0.005f, -0.5f, -1.5f},
      Vx604DectTest{kD13},
      Vx601ThdNTest{kD14, -1.0f, 0.01f, -0.5f, -1.5f},
      Vx601GpioTest{kD10}
{
}

const RecordFields& DeviceDiagnosticTestsConfig::Fields()
{
    using F = FieldsOf<C>;
    // A test entry whose object is missing reads from {}, which keeps every
    // member it holds.
    static constexpr FieldDesc kFields[] = {
        // Present, the quality-meter reader takes it with its own reading
        // defaults; missing, the settings held stay.
        F::Custom<&C::QualityMeterInfo, &detail::ReadIfPresentStrict<&C::QualityMeterInfo, kQualityMeterInfo, C>,
                  nullptr>(kQualityMeterInfo),
        F::Custom<&C::ParallelQualityMetersAmount, &detail::ReadOrKeep<&C::ParallelQualityMetersAmount, kParallel>,
                  nullptr>(kParallel),
        F::Custom<&C::CheckNetErrorsAmount, &detail::ReadOrKeep<&C::CheckNetErrorsAmount, kCheckNetErrors>, nullptr>(
            kCheckNetErrors),
        F::Custom<&C::SinusGeneratorFreq, &detail::ReadOrKeep<&C::SinusGeneratorFreq, kGeneratorFreq>, nullptr>(
            kGeneratorFreq),
        F::Custom<&C::TestRestartAmount, &detail::ReadOrKeep<&C::TestRestartAmount, kRestart>, nullptr>(kRestart),
        F::Field<&C::AudioFiles>(L"AudioFiles"),
        F::Field<&C::Vx6xxSpeakerTest>(L"Vx6xxSpeakerTest"),
        F::Field<&C::Vx6xxIncludedMicrophoneTest>(L"Vx6xxIncludedMicrophoneTest"),
        F::Field<&C::Vx6xxMicrophoneInputTestXLR>(L"Vx6xxMicrophoneInputTestXLR"),
        F::Field<&C::Vx6xxMicrophoneInputTestJack>(L"Vx6xxMicrophoneInputTestJack"),
        F::Field<&C::Vx6xxMicrophoneInputTestAddXLR>(L"Vx6xxMicrophoneInputTestAddXLR"),
        F::Field<&C::Vx6xxMicrophoneInputTestAddJack>(L"Vx6xxMicrophoneInputTestAddJack"),
        F::Field<&C::Vx6xxHeadsetMicrophoneInputTest>(L"Vx6xxHeadsetMicrophoneInputTest"),
        F::Field<&C::Vx6xxHeadsetHeadphoneOutputTest>(L"Vx6xxHeadsetHeadphoneOutputTest"),
        F::Field<&C::Vx6xxLineOutputTest>(L"Vx6xxLineOutputTest"),
        F::Field<&C::Vx6xxGpioTest>(L"Vx6xxGpioTest"),
        F::Field<&C::Vx604SpeakerTest>(L"Vx604SpeakerTest"),
        F::Field<&C::Vx604HeadsetMicrophoneInputTest>(L"Vx604HeadsetMicrophoneInputTest"),
        F::Field<&C::Vx604HeadsetHeadphoneOutputTest>(L"Vx604HeadsetHeadphoneOutputTest"),
        F::Field<&C::Vx604GpioTest>(L"Vx604GpioTest"),
        F::Field<&C::Vx604LineRelayTest>(L"Vx604LineRelayTest"),
        F::Field<&C::Vx604LineThdNTest>(L"Vx604LineThdNTest"),
        F::Field<&C::Vx604LineFrequencyResponseTest>(L"Vx604LineFrequencyResponseTest"),
        F::Field<&C::Vx604AesRelayTest>(L"Vx604AesRelayTest"),
        F::Field<&C::Vx604AesThdNTest>(L"Vx604AesThdNTest"),
        F::Field<&C::Vx604DanteThdNTest>(L"Vx604DanteThdNTest"),
        F::Field<&C::Vx604DectTest>(L"Vx604DectTest"),
        F::Field<&C::Vx601ThdNTest>(L"Vx601ThdNTest"),
        F::Field<&C::Vx601GpioTest>(L"Vx601GpioTest"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject, /*readNeedsObject=*/true);
    return kRecord;
}

bool DeviceDiagnosticTestsConfig::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void DeviceDiagnosticTestsConfig::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceDiagnosticTestsConfig::operator==(const DeviceDiagnosticTestsConfig& other) const
{
    return RecordsEqual(*this, other);
}

void WriteJson(const DeviceDiagnosticTestsConfig& config, JSON::Value& json)
{
    config.ToJson(json);
}

bool ReadJson(const JSON::Value& json, DeviceDiagnosticTestsConfig& config)
{
    try
    {
        return config.FromJson(json);
    }
    catch (const JSON::Exception&)
    {
        return false;
    }
}
} // namespace RestApi
