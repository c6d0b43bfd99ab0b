<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AbonentEntry</name>
    <message>
        <source>Invalid id</source>
        <translation>Недопустимый идентификатор</translation>
    </message>
</context>
<context>
    <name>AutomationStateMachineObject</name>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Неактивен</translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <source>Unsaved changes</source>
        <translation>Несохраненные изменения</translation>
    </message>
    <message>
        <source>Apply unsaved changes?</source>
        <translation>Применить несохраненные изменения?</translation>
    </message>
    <message>
        <source>Please confirm disabling device ID: </source>
        <translation>Пожалуйста, подтвердите деактивацию устройства с ID: </translation>
    </message>
    <message>
        <source>Disable device</source>
        <translation>Выключение устройства</translation>
    </message>
    <message>
        <source>Disable devices</source>
        <translation>Выключение устройств</translation>
    </message>
    <message>
        <source>Please confirm disabling device IDs: %1</source>
        <translation>Пожалуйста, подтвердите отключение устройств с ID: %1</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Деактивировать</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Активировать</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>There are abonents for which test modes are enabled. Reset these modes?</source>
        <translation>Имеются абоненты, для которых включены тестовые режимы. Сбросить эти режимы?</translation>
    </message>
    <message>
        <source>Export displayed devices to CSV file</source>
        <translation>Экспорт отображаемых устройств в файл CSV</translation>
    </message>
    <message>
        <source>Export all devices to CSV file</source>
        <translation>Экспортировать все устройства в файл CSV</translation>
    </message>
    <message>
        <source>Comma separated values file (*.csv)</source>
        <translation>Запятая разделяет значения в файле (*.csv)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Export into .xlsx file</source>
        <translation>Экспортировать в файл .xlsx</translation>
    </message>
    <message>
        <source>Export all records to xlsx file</source>
        <translation>Экспорт всех записей в файл xlsx</translation>
    </message>
    <message>
        <source>Microsoft Excel Open Xml Spreadsheet (*.xlsx)</source>
        <translation>Электронная таблица Microsoft Excel Open XML (*.xlsx)</translation>
    </message>
</context>
<context>
    <name>DeviceObject</name>
    <message>
        <source>Sip registration error</source>
        <translation>Ошибка регистрации SIP</translation>
    </message>
    <message>
        <source>Invalid device id</source>
        <translation>Недопустимый идентификатор устройства</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Не подключено</translation>
    </message>
    <message>
        <source>Lack of a second server with configured redundancy</source>
        <translation>Нет второго сервера при настроенном резервировании</translation>
    </message>
    <message>
        <source>No connection on the second network</source>
        <translation>Нет связи по второй сети</translation>
    </message>
    <message>
        <source>Abonent </source>
        <translation>Абонент </translation>
    </message>
    <message>
        <source>d.</source>
        <translation>д.</translation>
    </message>
    <message>
        <source>h.</source>
        <translation>ч.</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>мин.</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>с.</translation>
    </message>
</context>
<context>
    <name>IcomAbonentEntry</name>
    <message>
        <source>Trunk %1</source>
        <translation>Транк %1</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::AbonentSipProxySpecificObject</name>
    <message>
        <source>No space allowed</source>
        <translation>Пробелы не допускаются</translation>
    </message>
    <message>
        <source>URI incorrect</source>
        <translation>Неверный URI</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::GPIOModel</name>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>GPI</source>
        <translation>GPI</translation>
    </message>
    <message>
        <source>GPO</source>
        <translation>GPO</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::MetricsModel</name>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>Средняя</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Минимальная</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Максимальная</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Шагов</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::SipTransportsObject</name>
    <message>
        <source>Not initialized</source>
        <translation>Не инициализировано</translation>
    </message>
</context>
<context>
    <name>QmlBridge</name>
    <message>
        <source>Authentication error</source>
        <translation>Ошибка аутентификации</translation>
    </message>
    <message>
        <source>Error loading devices list</source>
        <translation>Ошибка загрузки списка устройств</translation>
    </message>
    <message>
        <source>Error loading custom attributes config</source>
        <translation>Ошибка загрузки настроек пользовательских атрибутов</translation>
    </message>
    <message>
        <source>Error loading mixer config</source>
        <translation>Ошибка загрузки настроек микшера</translation>
    </message>
    <message>
        <source>Error loading server intercom config</source>
        <translation>Ошибка загрузки настроек интеркома сервера</translation>
    </message>
    <message>
        <source>Error loading dect config</source>
        <translation>Ошибка загрузки настроек DECT</translation>
    </message>
    <message>
        <source>Loading error</source>
        <translation>Ошибка загрузки</translation>
    </message>
    <message>
        <source>%1 must be from %2 to %3, not %4</source>
        <translation>%1 должно быть от %2 до %3, а не %4</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Недопустимое значение</translation>
    </message>
    <message>
        <source>compiled against: %1, run-time: %2</source>
        <translation>собрано с: %1, выполняется с: %2</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>SlotInConnectionEntry</name>
    <message>
        <source> (copy of %1)</source>
        <translation> (копия %1)</translation>
    </message>
</context>
</TS>
