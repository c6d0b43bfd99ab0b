<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AbonentCreateArea</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Dect control type</source>
        <translation>Тип трубки DECT</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
</context>
<context>
    <name>AbonentEntry</name>
    <message>
        <source>Invalid id</source>
        <translation>Недопустимый идентификатор</translation>
    </message>
</context>
<context>
    <name>AbonentPropertiesComponents</name>
    <message>
        <source>Any text without &quot;;&quot;; left empty, the abonent is shown by its ID</source>
        <translation>Любой текст без &quot;;&quot;; если пусто, абонент показывается по его ID</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Abonent ID</source>
        <translation>ID абонента</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Активирован</translation>
    </message>
    <message>
        <source>Audio IO Num</source>
        <translation>Номер канала</translation>
    </message>
    <message>
        <source>Audio IO Mode</source>
        <translation>Режим канала</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Clear group</source>
        <translation>Убрать из группы</translation>
    </message>
    <message>
        <source>Show group</source>
        <translation>Показать группу</translation>
    </message>
    <message>
        <source>Mute In</source>
        <translation>Заглушить вход</translation>
    </message>
    <message>
        <source>Mute Out</source>
        <translation>Заглушить выход</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Псевдоним</translation>
    </message>
    <message>
        <source>Show alias</source>
        <translation>Показывать псевдоним</translation>
    </message>
    <message>
        <source>Enable logging</source>
        <translation>Включить логирование</translation>
    </message>
    <message>
        <source>Do not create directories</source>
        <translation>Не создавать каталоги</translation>
    </message>
    <message>
        <source>Service tap logging mode</source>
        <translation>Режим подслушки при логировании через службу</translation>
    </message>
    <message>
        <source>Muting on the device</source>
        <translation>Приглушение на устройстве</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>дБ</translation>
    </message>
    <message>
        <source>Enable logging of events in the database</source>
        <translation>Логирование действий</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Matrices</source>
        <translation>Матрицы</translation>
    </message>
    <message>
        <source>IFB source</source>
        <translation>IFB источник</translation>
    </message>
    <message>
        <source>IFB destination</source>
        <translation>IFB назначение</translation>
    </message>
    <message>
        <source>Echo canceller</source>
        <translation>Эхоподавление</translation>
    </message>
    <message>
        <source>Noise reduction</source>
        <translation>Шумоподавление</translation>
    </message>
    <message>
        <source>Noise reduction level</source>
        <translation>Пресет шумоподавления</translation>
    </message>
    <message>
        <source>Automatic gain control</source>
        <translation>Авторегулировка усиления</translation>
    </message>
    <message>
        <source>Enable transient suppression</source>
        <translation>Подавитель импульсных помех</translation>
    </message>
    <message>
        <source>Processor reboot interval (0 - disabled), s</source>
        <translation>Интервал перезагрузки процессоров (0 - выключено), с</translation>
    </message>
    <message>
        <source>Noise gate</source>
        <translation>Пороговый шумоподавитель</translation>
    </message>
    <message>
        <source>Threshold, dB</source>
        <translation>Порог, дБ</translation>
    </message>
    <message>
        <source>Delay, ms</source>
        <translation>Задержка, мс</translation>
    </message>
</context>
<context>
    <name>AbonentSearchMenu</name>
    <message>
        <source>Filter device by title</source>
        <translation>Фильтр устройств по названию</translation>
    </message>
</context>
<context>
    <name>AbonentSpecificProperties</name>
    <message>
        <source>Dect unit ID</source>
        <translation>ID трубки DECT</translation>
    </message>
    <message>
        <source>Connected device ID</source>
        <translation>ID подключенного устройства</translation>
    </message>
    <message>
        <source>Connected device channel ID</source>
        <translation>ID подключенного канала устройства</translation>
    </message>
    <message>
        <source>Abonent type</source>
        <translation>Тип абонента</translation>
    </message>
    <message>
        <source>Dect unit type</source>
        <translation>Тип трубки DECT</translation>
    </message>
    <message>
        <source>Connection state</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Isolated channel mode</source>
        <translation>Режим изолированного канала</translation>
    </message>
    <message>
        <source>Board type</source>
        <translation>Тип модуля</translation>
    </message>
    <message>
        <source>Gain dB</source>
        <translation>Усиление дБ</translation>
    </message>
    <message>
        <source>Gain adjusting mode</source>
        <translation>Режим регулировки усиления</translation>
    </message>
    <message>
        <source>+48V Phantom power</source>
        <translation>+48В Фантомное питание</translation>
    </message>
    <message>
        <source>Linked abonent ID</source>
        <translation>ID слинкованного абонента</translation>
    </message>
    <message>
        <source>Unlink</source>
        <translation>Отсоединить</translation>
    </message>
    <message>
        <source>Mapped abonent title</source>
        <translation>Название сопоставленного абонента</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>SIP Transport ID</source>
        <translation>ID SIP транспорта</translation>
    </message>
    <message>
        <source>Required field</source>
        <translation>Обязательное поле</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Домен</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Статус</translation>
    </message>
    <message>
        <source>Call action on busy</source>
        <translation>При вызове по второй линии</translation>
    </message>
    <message>
        <source>Proxies list</source>
        <translation>Список SIP прокси</translation>
    </message>
    <message>
        <source>Proxy address</source>
        <translation>SIP прокси адрес</translation>
    </message>
    <message>
        <source>Assistants numbers</source>
        <translation>Номера ассистентов</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Assistants abonent IDs</source>
        <translation>ID ассистентов</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Dialing a phone number</source>
        <translation>Набор номера</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Телефонный номер</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Позвонить</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>AggregateObjectBase</name>
    <message>
        <source>&lt;different values...&gt;</source>
        <translation>&lt;разные значения...&gt;</translation>
    </message>
</context>
<context>
    <name>AudioCodecParametersGrid</name>
    <message>
        <source>Presets</source>
        <translation>Пресеты</translation>
    </message>
</context>
<context>
    <name>AudioProcessingTabArea</name>
    <message>
        <source>Removal of extraneous signal</source>
        <translation>Удаление постороннего сигнала</translation>
    </message>
    <message>
        <source>Useful sig. Abonent</source>
        <translation>Абонент полезн. сигн.</translation>
    </message>
    <message>
        <source>Abonent ID</source>
        <translation>ID абонента</translation>
    </message>
    <message>
        <source>In/Out</source>
        <translation>Вход/Выход</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Reference sig. Abonent</source>
        <translation>Абонент опорн. сигн.</translation>
    </message>
    <message>
        <source>Ref abonent ID</source>
        <translation>ID опорного абонента</translation>
    </message>
    <message>
        <source>Delay, ms</source>
        <translation>Задержка, мс</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Remove echo canceller item</source>
        <translation>Удаление элемента эхоподавления</translation>
    </message>
    <message>
        <source>Please confirm removing echo canceller item</source>
        <translation>Подтвердите удаление элемента эхоподавления</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Выключить</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>AuditArea</name>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Фильтры</translation>
    </message>
    <message>
        <source>Author name</source>
        <translation>Имя автора</translation>
    </message>
    <message>
        <source>Workstation ID</source>
        <translation>ID рабочей станции</translation>
    </message>
    <message>
        <source>Tagged user</source>
        <translation>Отмеченный пользователь</translation>
    </message>
    <message>
        <source>Action Types</source>
        <translation>Типы действий</translation>
    </message>
    <message>
        <source>Interval Start </source>
        <translation>Начало интервала </translation>
    </message>
    <message>
        <source>Interval End </source>
        <translation>Конец интервала </translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Очистить фильтр</translation>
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
    <name>AutomationTabArea</name>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>GPIO</source>
        <translation>GPIO</translation>
    </message>
    <message>
        <source>State machines</source>
        <translation>Настройки автоматов</translation>
    </message>
</context>
<context>
    <name>BaseMenu</name>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Tap</source>
        <translation>Подслушка</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Speak mode</source>
        <translation>Режим передачи</translation>
    </message>
    <message>
        <source>I/O Layout...</source>
        <translation>Раскладка каналов...</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Соединить</translation>
    </message>
    <message>
        <source>Connect with</source>
        <translation>Соединить с</translation>
    </message>
    <message>
        <source>Unlink trunk abonent</source>
        <translation>Отсоединить абонента транка</translation>
    </message>
    <message>
        <source>Select in the control cell</source>
        <translation>Выбрать в поле контроля</translation>
    </message>
    <message>
        <source>Control off</source>
        <translation>Выключить контроль</translation>
    </message>
    <message>
        <source>Control on</source>
        <translation>Включить контроль</translation>
    </message>
    <message>
        <source>Disable manage panel</source>
        <translation>Выключить управление</translation>
    </message>
    <message>
        <source>Enable manage panel</source>
        <translation>Включить управление</translation>
    </message>
    <message>
        <source>Enable identification</source>
        <translation>Включить идентификацию</translation>
    </message>
    <message>
        <source>Off test modes</source>
        <translation>Выключить тестовые режимы</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выключено</translation>
    </message>
    <message>
        <source>listen</source>
        <translation>прием</translation>
    </message>
    <message>
        <source>dialog</source>
        <translation>диалог</translation>
    </message>
    <message>
        <source>speak</source>
        <translation>передача</translation>
    </message>
    <message>
        <source>Eavesdropping</source>
        <translation>Подслушка</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Прием</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Передача</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выключить</translation>
    </message>
    <message>
        <source>tone#1</source>
        <translation>тон#1</translation>
    </message>
    <message>
        <source>tone#2</source>
        <translation>тон#2</translation>
    </message>
    <message>
        <source>loop</source>
        <translation>петля</translation>
    </message>
    <message>
        <source>loop back</source>
        <translation>обратная петля</translation>
    </message>
    <message>
        <source>Tone#1</source>
        <translation>Тон#1</translation>
    </message>
    <message>
        <source>Tone#2</source>
        <translation>Тон#2</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Петля</translation>
    </message>
    <message>
        <source>Loop back</source>
        <translation>Обратная петля</translation>
    </message>
    <message>
        <source>Test mode</source>
        <translation>Тестовые режимы</translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <source>An IPv4 address: four numbers from 0 to 255 separated by dots (192.168.0.1), or nothing</source>
        <translation>IPv4-адрес: четыре числа от 0 до 255 через точку (192.168.0.1) или пусто</translation>
    </message>
    <message>
        <source>A port: a whole number from 0 to 65535</source>
        <translation>Порт: целое число от 0 до 65535</translation>
    </message>
    <message>
        <source>A date and time from 1900 to 2099 as YYYY-MM-DD HH:MM:SS, or nothing</source>
        <translation>Дата и время с 1900 по 2099 год в виде ГГГГ-ММ-ДД ЧЧ:ММ:СС или пусто</translation>
    </message>
    <message>
        <source>A number from %1 to %2</source>
        <translation>Число от %1 до %2</translation>
    </message>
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
    <message>
        <source>YYYY-MM-DD HH:MM:SS</source>
        <translation>ГГГГ-ММ-ДД ЧЧ:ММ:СС</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Не подключено</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Not configured</source>
        <translation>Не настроено</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Fullscreen exit</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Полноэкранный режим</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Клиент</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Учитывать регистр</translation>
    </message>
    <message>
        <source>Match whole word</source>
        <translation>Только целиком</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>CompactMainArea</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Abonent</source>
        <translation>Абонент</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Tabs test</source>
        <translation>Тест вкладок</translation>
    </message>
    <message>
        <source>I/O layout</source>
        <translation>Раскладка входов/выходов</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Tab 1</source>
        <translation>Вкладка 1</translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation>Вкладка 2</translation>
    </message>
    <message>
        <source>Tab 3</source>
        <translation>Вкладка 3</translation>
    </message>
    <message>
        <source>Tab 4</source>
        <translation>Вкладка 4</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Подключения</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Trunks</source>
        <translation>Транки</translation>
    </message>
    <message>
        <source>Automation</source>
        <translation>Автоматизация</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
</context>
<context>
    <name>CompressedPcmAudioCodecProperties</name>
    <message>
        <source>PCM Codec Type</source>
        <translation>Тип PCM кодека</translation>
    </message>
    <message>
        <source>Noise gate threshold, db</source>
        <translation>Порог срабатывания шумоподавителя</translation>
    </message>
    <message>
        <source>Noise gate delay, ms</source>
        <translation>Задержка срабатывания шумоподавителя, мс</translation>
    </message>
    <message>
        <source>Audio frame length, ms</source>
        <translation>Длина аудиокадра, мс</translation>
    </message>
    <message>
        <source>Max encoded buffer length, bytes</source>
        <translation>Максимальная длина закодированного буфера, байт</translation>
    </message>
</context>
<context>
    <name>ConnectionsSideArea</name>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Autogroups</source>
        <translation>Автогруппы</translation>
    </message>
    <message>
        <source>Selector groups</source>
        <translation>Группы селектора</translation>
    </message>
    <message>
        <source>Selector devices</source>
        <translation>Устройства селектора</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Прокси</translation>
    </message>
    <message>
        <source>Free assignment</source>
        <translation>Свободное назначение</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Collapse rows</source>
        <translation>Свернуть строки</translation>
    </message>
    <message>
        <source>Expand rows</source>
        <translation>Развернуть строки</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Очистить фильтр</translation>
    </message>
    <message>
        <source>Settings menu</source>
        <translation>Меню настроек</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Add selected</source>
        <translation>Добавить выбранные</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Удалить выбранные</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>ConnectionsTabArea</name>
    <message>
        <source>Connect</source>
        <translation>Соединить</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Разъединить</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>Перейти</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Следовать</translation>
    </message>
    <message>
        <source>Auto Follow</source>
        <translation>Автоследование</translation>
    </message>
    <message>
        <source>abonents</source>
        <comment>Connect with ...</comment>
        <translation>абонентами</translation>
    </message>
    <message>
        <source>Show abonents or groups on both sides to connect them</source>
        <translation>Откройте абонентов или группы на обеих сторонах, чтобы соединить их</translation>
    </message>
    <message>
        <source>Select what to connect on both sides</source>
        <translation>Выберите, что соединить, на обеих сторонах</translation>
    </message>
    <message>
        <source>Select a single object on one of the sides</source>
        <translation>Выберите один объект на одной из сторон</translation>
    </message>
    <message>
        <source>These objects cannot be connected</source>
        <translation>Эти объекты нельзя соединить</translation>
    </message>
    <message>
        <source>Add abonents to a multiabonent one at a time</source>
        <translation>Добавляйте абонентов в мультиабонент по одному</translation>
    </message>
    <message>
        <source>Two multiabonents cannot be connected</source>
        <translation>Два мультиабонента нельзя соединить</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Multiabonent</source>
        <translation>Мультиабонент</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ControlArea</name>
    <message>
        <source>Cannot assign multi-channel device to control</source>
        <translation>Невозможно назначить многоканальное устройство на контроль</translation>
    </message>
    <message>
        <source>Selected control cell is occupied. Please, select an unoccupied cell.</source>
        <translation>Выбранная ячейка контроля занята. Пожалуйста, выберите свободную ячейку.</translation>
    </message>
    <message>
        <source>Confirm replacement</source>
        <translation>Подтверждение замены</translation>
    </message>
    <message>
        <source>Selected cell is occupied. Would you like to replace abonent %1 with abonent %2?</source>
        <translation>Выбранная ячейка занята. Заменить абонента %1 абонентом %2?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Use free cell</source>
        <translation>Использовать свободную ячейку</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Already assigned</source>
        <translation>Уже назначен</translation>
    </message>
    <message>
        <source>Assign anyway</source>
        <translation>Всё равно назначить</translation>
    </message>
    <message>
        <source>Reset previous</source>
        <translation>Сбросить прежние</translation>
    </message>
    <message>
        <source>The test mode is enabled for the abonent. Reset this mode?</source>
        <translation>Для абонента включён тестовый режим. Сбросить этот режим?</translation>
    </message>
    <message>
        <source>Test modes are enabled for selected abonents. Reset this modes?</source>
        <translation>Для выбранных абонентов включены тестовые режимы. Сбросить эти режимы?</translation>
    </message>
    <message>
        <source>Clear all cells</source>
        <translation>Очистить все ячейки</translation>
    </message>
    <message>
        <source>Please confirm clearing all cells. All test modes will be reset.</source>
        <translation>Подтвердите очистку всех ячеек. Все тестовые режимы будут сброшены.</translation>
    </message>
    <message>
        <source>Delete all cells</source>
        <translation>Удалить все ячейки</translation>
    </message>
    <message>
        <source>Please confirm deleting all cells. All test modes will be reset.</source>
        <translation>Подтвердите удаление всех ячеек. Все тестовые режимы будут сброшены.</translation>
    </message>
    <message>
        <source>Add cells</source>
        <translation>Добавить ячейки</translation>
    </message>
    <message>
        <source>No. of cells</source>
        <translation>Кол-во ячеек</translation>
    </message>
    <message>
        <source>Add cell</source>
        <translation>Добавить ячейку</translation>
    </message>
    <message>
        <source>Add cells...</source>
        <translation>Добавить ячейки...</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Очистить все</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Go to abonent</source>
        <translation>Перейти к абоненту</translation>
    </message>
    <message>
        <source>Assign...</source>
        <translation>Назначить...</translation>
    </message>
</context>
<context>
    <name>ControlMenu</name>
    <message>
        <source> AB</source>
        <translation> АБ</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Петля</translation>
    </message>
    <message>
        <source>Loop back</source>
        <translation>Обратная петля</translation>
    </message>
    <message>
        <source>Tone#1</source>
        <translation>Тон#1</translation>
    </message>
    <message>
        <source>Tone#2</source>
        <translation>Тон#2</translation>
    </message>
    <message>
        <source>Tone#1 SRV</source>
        <translation>Тон#1 СРВ</translation>
    </message>
    <message>
        <source>Tone#2 SRV</source>
        <translation>Тон#2 СРВ</translation>
    </message>
    <message>
        <source>Listen AB</source>
        <translation>Прием АБ</translation>
    </message>
    <message>
        <source>Listen SRV</source>
        <translation>Прием СРВ</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Прием</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Передача</translation>
    </message>
    <message>
        <source>Speak SRV</source>
        <translation>Передача СРВ</translation>
    </message>
    <message>
        <source>Speak</source>
        <comment>mixed</comment>
        <translation>Передача</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Dialog SRV</source>
        <translation>Диалог СРВ</translation>
    </message>
    <message>
        <source>Dialog</source>
        <comment>mixed</comment>
        <translation>Диалог</translation>
    </message>
</context>
<context>
    <name>CustomAttributeForm</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Attribute should have ID</source>
        <translation>У атрибута должен быть ID</translation>
    </message>
    <message>
        <source>Attribute with this ID already exists</source>
        <translation>Атрибут с таким ID уже существует</translation>
    </message>
    <message>
        <source>Title (Russian)</source>
        <translation>Название (русское)</translation>
    </message>
    <message>
        <source>Title (English)</source>
        <translation>Название (английское)</translation>
    </message>
    <message>
        <source>Attribute should have at least one title</source>
        <translation>У атрибута должно быть хотя бы одно название</translation>
    </message>
    <message>
        <source>Enable filter</source>
        <translation>Включить фильтр</translation>
    </message>
    <message>
        <source>Enable for abonents</source>
        <translation>Включить для абонентов</translation>
    </message>
    <message>
        <source>Enable for devices</source>
        <translation>Включить для устройств</translation>
    </message>
    <message>
        <source>Enable for groups</source>
        <translation>Включить для групп</translation>
    </message>
    <message>
        <source>Attribute should be enabled for at least one data type</source>
        <translation>Атрибут должен быть включён хотя бы для одного типа данных</translation>
    </message>
</context>
<context>
    <name>CustomAttributesArea</name>
    <message>
        <source>Remove attribute</source>
        <translation>Удаление атрибута</translation>
    </message>
    <message>
        <source>Please confirm removing attribute %1.
All the associated data will be erased.</source>
        <translation>Подтвердите удаление атрибута %1.
Все связанные с ним данные будут удалены.</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Create attribute</source>
        <translation>Создание атрибута</translation>
    </message>
    <message>
        <source>Edit attribute</source>
        <translation>Изменение атрибута</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>CustomFilterControl</name>
    <message>
        <source>&lt;blank&gt;</source>
        <translation>&lt;пусто&gt;</translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>January</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
</context>
<context>
    <name>DeviceAndAbonentPropertiesArea</name>
    <message>
        <source>Device properties</source>
        <translation>Свойства устройства</translation>
    </message>
    <message>
        <source>Abonent properties</source>
        <translation>Свойства абонента</translation>
    </message>
    <message>
        <source>Channels&apos; properties</source>
        <translation>Свойства каналов</translation>
    </message>
    <message>
        <source>Volume levels</source>
        <translation>Уровни</translation>
    </message>
    <message>
        <source>Sound processing</source>
        <translation>Обработка звука</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Аудио</translation>
    </message>
    <message>
        <source>VOX</source>
        <translation>VOX</translation>
    </message>
</context>
<context>
    <name>DeviceAndMultipleAbonentsArea</name>
    <message>
        <source>Create abonent</source>
        <translation>Создать абонента</translation>
    </message>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Активировать</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Деактивировать</translation>
    </message>
    <message>
        <source>Unregister</source>
        <translation>Разрегистрировать</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>DeviceAudioLayoutArea</name>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Has connections</source>
        <translation>Есть соединения</translation>
    </message>
    <message>
        <source>Channel: </source>
        <translation>Канал: </translation>
    </message>
    <message>
        <source>Mode: </source>
        <translation>Режим: </translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>I/O count: </source>
        <translation>Число входов/выходов: </translation>
    </message>
    <message>
        <source>Cannot remove abonent which has intercom connections</source>
        <translation>Нельзя удалить абонента, у которого есть интерком-соединения</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Device %1 reports %2 audio channels, more than the %3 the layout editor shows: its layout is not shown</source>
        <translation>Устройство %1 сообщает о %2 аудиоканалах, больше %3, которые показывает редактор раскладки: его раскладка не показана</translation>
    </message>
</context>
<context>
    <name>DeviceCreateArea</name>
    <message>
        <source>Latin letters, Cyrillic letters А to Я, digits and _ - # . ; an ID no other device has</source>
        <translation>Латинские буквы, русские буквы от А до Я, цифры и _ - # . ; ID, которого нет у другого устройства</translation>
    </message>
    <message>
        <source>Another device has this ID</source>
        <translation>Этот ID уже есть у другого устройства</translation>
    </message>
    <message>
        <source>Any text without &quot;;&quot;; left empty, the device is shown by its ID</source>
        <translation>Любой текст без &quot;;&quot;; если пусто, устройство показывается по его ID</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>No. of audio
io ports</source>
        <translation>Кол-во аудио
портов</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>DeviceFilterBar</name>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Очистить фильтр</translation>
    </message>
    <message>
        <source>Settings menu</source>
        <translation>Меню настроек</translation>
    </message>
</context>
<context>
    <name>DeviceMetricsArea</name>
    <message>
        <source>Warning: time desynchronization</source>
        <translation>Внимание: рассинхронизация времени</translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>Устройство не подключено</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Клиент</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Statistics for the period</source>
        <translation>Статистика за период</translation>
    </message>
    <message>
        <source>Counters for the period</source>
        <translation>Счётчики за период</translation>
    </message>
    <message>
        <source>Counters for the lifecycle</source>
        <translation>Счётчики за время жизни</translation>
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
    <name>DevicePropertiesComponents</name>
    <message>
        <source>IP-address (Net 1)</source>
        <translation>IP-адрес (Сеть 1)</translation>
    </message>
    <message>
        <source>IP-address (Net 2)</source>
        <translation>IP-адрес (Сеть 2)</translation>
    </message>
    <message>
        <source>Server RTP port</source>
        <translation>RTP порт сервера</translation>
    </message>
    <message>
        <source>MAC-address (Net 1)</source>
        <translation>MAC-адрес (Сеть 1)</translation>
    </message>
    <message>
        <source>MAC-address (Net 2)</source>
        <translation>MAC-адрес (Сеть 2)</translation>
    </message>
    <message>
        <source>Build version</source>
        <translation>Версия сборки</translation>
    </message>
    <message>
        <source>Build date</source>
        <translation>Дата сборки</translation>
    </message>
    <message>
        <source>Hardware firmware</source>
        <translation>Версия прошивки</translation>
    </message>
    <message>
        <source>Front panel firmware</source>
        <translation>Версия прошивки п.панели</translation>
    </message>
    <message>
        <source>Base board revision</source>
        <translation>Ревизия базовой платы</translation>
    </message>
    <message>
        <source>Connected at</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Disconnected at</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>Время работы</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Аудиоформат</translation>
    </message>
    <message>
        <source>Streaming protocol</source>
        <translation>Транспортный протокол</translation>
    </message>
    <message>
        <source>Custom buffer</source>
        <translation>Настраиваемый буфер</translation>
    </message>
    <message>
        <source>Average buffer, ms</source>
        <translation>Нормальный буфер, мс</translation>
    </message>
    <message>
        <source>Maximum buffer, ms</source>
        <translation>Максимальный буфер, мс</translation>
    </message>
    <message>
        <source>Audio frame length, ms</source>
        <translation>Длина аудиокадра, мс</translation>
    </message>
    <message>
        <source>Additional Parameters</source>
        <translation>Дополнительные параметры</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>Синхронизация</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>ID устройства</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Активирован</translation>
    </message>
    <message>
        <source>Connection state</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Error message</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source> on Server </source>
        <translation> на сервере </translation>
    </message>
    <message>
        <source>Log GPIO changes</source>
        <translation>Логирование изменений GPIO</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Additional info</source>
        <translation>Дополнительная информация</translation>
    </message>
    <message>
        <source>Use channel-wise settings</source>
        <translation>Использовать поканальные настройки</translation>
    </message>
    <message>
        <source>Activation threshold, dB</source>
        <translation>Уровень активации, дБ</translation>
    </message>
    <message>
        <source>Silence threshold, dB</source>
        <translation>Порог тишины, дБ</translation>
    </message>
    <message>
        <source>Silence detection timer, ms</source>
        <translation>Интервал детектирования тишины, мс</translation>
    </message>
</context>
<context>
    <name>DeviceReplaceArea</name>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Substitute</source>
        <translation>Замена</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>DeviceSpecificProperties</name>
    <message>
        <source>Screensaver</source>
        <translation>Скринсейвер</translation>
    </message>
    <message>
        <source>Screensaver activation time, s</source>
        <translation>Время активации скринсейвера, с</translation>
    </message>
    <message>
        <source>Screensaver text</source>
        <translation>Текст скринсейвера</translation>
    </message>
    <message>
        <source>Forced screensaver</source>
        <translation>Принудительный скринсейвер</translation>
    </message>
    <message>
        <source>Board info</source>
        <translation>Установленные модули</translation>
    </message>
    <message>
        <source>Program mode</source>
        <translation>Режим программа</translation>
    </message>
    <message>
        <source>Program mode amplifier, dB</source>
        <translation>Ослабление сигнала, дБ</translation>
    </message>
    <message>
        <source>Matrix ID</source>
        <translation>ID матрицы</translation>
    </message>
    <message>
        <source>Allow tap</source>
        <translation>Подслушка</translation>
    </message>
    <message>
        <source>Tap control mode</source>
        <translation>Режим управления подслушкой</translation>
    </message>
    <message>
        <source>Trunk Role</source>
        <translation>Роль транка</translation>
    </message>
    <message>
        <source>Trunk Operation Mode</source>
        <translation>Режим транка</translation>
    </message>
    <message>
        <source>Channel speaker gain control</source>
        <translation>Поканальная регулировка динамика</translation>
    </message>
    <message>
        <source>Channel microphone gain control</source>
        <translation>Поканальная регулировка микрофона</translation>
    </message>
    <message>
        <source>Allow to switch off partner</source>
        <translation>Разрешение отключения собеседника</translation>
    </message>
    <message>
        <source>Free channel inactivity time, s</source>
        <translation>Время отображения собеседника в свободном канале, с</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Headset speaker volume, dB</source>
        <translation>Громкость динамиков гарнитуры, дБ</translation>
    </message>
    <message>
        <source>Headset microphone sensitivity, dB</source>
        <translation>Чувствительность микрофона гарнитуры, дБ</translation>
    </message>
    <message>
        <source>Device speaker volume, dB</source>
        <translation>Громкость динамика устройства, дБ</translation>
    </message>
    <message>
        <source>Device microphone sensitivity, dB</source>
        <translation>Чувствительность микрофона устройства, дБ</translation>
    </message>
    <message>
        <source>Microphone and speaker gain ranges, db</source>
        <translation>Диапазоны регулировки динамиков и микрофонов, дБ</translation>
    </message>
    <message>
        <source>Device microphone</source>
        <translation>Микрофон устройства</translation>
    </message>
    <message>
        <source>Headset microphone</source>
        <translation>Микрофон гарнитуры</translation>
    </message>
    <message>
        <source>Channel microphone</source>
        <translation>Микрофон на канале</translation>
    </message>
    <message>
        <source>Device speaker</source>
        <translation>Динамик устройства</translation>
    </message>
    <message>
        <source>Headset speaker</source>
        <translation>Динамик гарнитуры</translation>
    </message>
    <message>
        <source>Channel speaker</source>
        <translation>Динамик на канале</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>дБ</translation>
    </message>
    <message>
        <source>General microphone gain control</source>
        <translation>Общая регулировка усиления микрофона</translation>
    </message>
    <message>
        <source>Use headset</source>
        <translation>Гарнитура</translation>
    </message>
    <message>
        <source>Allow headset switch</source>
        <translation>Разрешение переключения на гарнитуру</translation>
    </message>
    <message>
        <source>Headset switch time, ms</source>
        <translation>Время переключения гарнитуры, мс</translation>
    </message>
    <message>
        <source>Missed call indication time, s</source>
        <translation>Время отображения пропущенного соединения, с</translation>
    </message>
    <message>
        <source>Menu display time, s</source>
        <translation>Время отображения меню, с</translation>
    </message>
    <message>
        <source>Page mode</source>
        <translation>Режим страниц</translation>
    </message>
    <message>
        <source>Isolated page mode</source>
        <translation>Режим изолированной страницы</translation>
    </message>
    <message>
        <source>Isolated channel mode</source>
        <translation>Режим изолированного канала</translation>
    </message>
    <message>
        <source>Muting on the device</source>
        <translation>Приглушение на устройстве</translation>
    </message>
    <message>
        <source>Muting in the channel</source>
        <translation>Приглушение на канале</translation>
    </message>
    <message>
        <source>Allow to clean free channel</source>
        <translation>Разрешение очистки свободного канала</translation>
    </message>
    <message>
        <source>Allow to reassign connections</source>
        <translation>Разрешение переназначения соединений</translation>
    </message>
    <message>
        <source>Allow to mute microphone</source>
        <translation>Разрешение на отключение микрофона</translation>
    </message>
    <message>
        <source>Allow to mute speaker</source>
        <translation>Разрешение на отключение динамика</translation>
    </message>
    <message>
        <source>Log volume/sensitivity changes</source>
        <translation>Логировать изменения громкости/чувствительности</translation>
    </message>
    <message>
        <source>Device menu</source>
        <translation>Меню устройства</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>Reset states</source>
        <translation>Сброс состояний</translation>
    </message>
    <message>
        <source>Reset transmission</source>
        <translation>Сброс передачи</translation>
    </message>
    <message>
        <source>Reset administrator</source>
        <translation>Сброс администратора</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Соединения</translation>
    </message>
    <message>
        <source>VOX indication delay, s</source>
        <translation>Задержка индикации VOX, c</translation>
    </message>
    <message>
        <source>Dialog indication delay, s</source>
        <translation>Задержка индикации диалога, c</translation>
    </message>
    <message>
        <source>Automatic microphone mute </source>
        <translation>Автоматическое выключение микрофона </translation>
    </message>
    <message>
        <source>Microphone mute timeout, min</source>
        <translation>Время автоматического выключения микрофона, мин</translation>
    </message>
    <message>
        <source>Missed call indication</source>
        <translation>Индикация пропущенного</translation>
    </message>
    <message>
        <source>PTT mode activation time, ms</source>
        <translation>Время активации режима &quot;С удержанием&quot;, мс</translation>
    </message>
</context>
<context>
    <name>DevicesTabArea</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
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
        <source>Disable devices</source>
        <translation>Выключение устройств</translation>
    </message>
    <message>
        <source>Please confirm disabling device(s) ID: </source>
        <translation>Пожалуйста, подтвердите деактивацию устройств(а) с ID: </translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезапустить</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Прошить</translation>
    </message>
    <message>
        <source>Delete device</source>
        <translation>Удаление устройства</translation>
    </message>
    <message>
        <source>Please confirm deleting device ID: %1</source>
        <translation>Пожалуйста, подтвердите удаление устройства с ID: %1</translation>
    </message>
    <message>
        <source>Delete devices</source>
        <translation>Удаление устройств</translation>
    </message>
    <message>
        <source>Please confirm deleting device IDs: %1</source>
        <translation>Пожалуйста, подтвердите удаление устройств с ID: %1</translation>
    </message>
    <message>
        <source>Mass rename abonents&apos; titles</source>
        <translation>Массовое переименование абонентов</translation>
    </message>
    <message>
        <source>Please confirm resetting all device ID %1 abonents&apos; titles to default</source>
        <translation>Пожалуйста, подтвердите сброс названий всех абонентов устройства с ID %1 к значениям по умолчанию</translation>
    </message>
    <message>
        <source>Flash device</source>
        <translation>Прошивка устройства</translation>
    </message>
    <message>
        <source>Please confirm flashing device ID: %1</source>
        <translation>Пожалуйста, подтвердите прошивку устройства с ID: %1</translation>
    </message>
    <message>
        <source>Create device</source>
        <translation>Создание устройства</translation>
    </message>
    <message>
        <source>Replace device</source>
        <translation>Замена устройства</translation>
    </message>
    <message>
        <source>Go to trunk config</source>
        <translation>Перейти к настройке транка</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Сервисы</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Reset all abonents&apos; titles</source>
        <translation>Сбросить названия всех абонентов</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>I/O Layout</source>
        <translation>Раскладка каналов</translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation>Метрики</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Диагностика</translation>
    </message>
    <message>
        <source>Sinus detector</source>
        <translation>Детектор синуса</translation>
    </message>
</context>
<context>
    <name>ExternalGenThdNCheck</name>
    <message>
        <source>Input microphone check XLR</source>
        <translation>Проверка микрофонного входа XLR</translation>
    </message>
    <message>
        <source>Input microphone check Jack</source>
        <translation>Проверка микрофонного входа Jack</translation>
    </message>
    <message>
        <source>Input microphone check additional XLR</source>
        <translation>Проверка дополнительного микрофонного входа XLR</translation>
    </message>
    <message>
        <source>Input microphone check additional Jack</source>
        <translation>Проверка дополнительного микрофонного входа Jack</translation>
    </message>
    <message>
        <source>Input headset microphone check</source>
        <translation>Проверка микрофонного входа гарнитуры</translation>
    </message>
    <message>
        <source>THD+n check</source>
        <translation>Проверка THD+n</translation>
    </message>
</context>
<context>
    <name>FrequencyResponseCheck</name>
    <message>
        <source>Frequency response VX-604-line check</source>
        <translation>Проверка АЧХ VX-604-line</translation>
    </message>
    <message>
        <source>Lower tolerance</source>
        <translation>Нижний допуск</translation>
    </message>
    <message>
        <source>Upper tolerance</source>
        <translation>Верхний допуск</translation>
    </message>
    <message>
        <source>Generator dBFS</source>
        <translation>Генератор, dBFS</translation>
    </message>
    <message>
        <source>Freq low</source>
        <translation>Нижняя частота</translation>
    </message>
    <message>
        <source>, dB</source>
        <translation>, дБ</translation>
    </message>
    <message>
        <source>Ref freq</source>
        <translation>Опорная частота</translation>
    </message>
    <message>
        <source>, dBFS</source>
        <translation>, dBFS</translation>
    </message>
    <message>
        <source>Freq high</source>
        <translation>Верхняя частота</translation>
    </message>
</context>
<context>
    <name>GPIOCheck</name>
    <message>
        <source>GPIO check</source>
        <translation>Проверка GPIO</translation>
    </message>
    <message>
        <source>Checking GPIO</source>
        <translation>Проверка GPIO</translation>
    </message>
    <message>
        <source>GPI state</source>
        <translation>Состояние GPI</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsArea</name>
    <message>
        <source>Download source</source>
        <translation>Загрузить исходный код</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Build release</source>
        <translation>Выпуск сборки</translation>
    </message>
    <message>
        <source>Build date</source>
        <translation>Дата сборки</translation>
    </message>
    <message>
        <source>Build full info</source>
        <translation>Полные сведения о сборке</translation>
    </message>
    <message>
        <source>Third-party licenses</source>
        <translation>Сторонние лицензии</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журналы</translation>
    </message>
    <message>
        <source>Application data folder</source>
        <translation>Папка данных приложения</translation>
    </message>
    <message>
        <source>License: </source>
        <translation>Лицензия: </translation>
    </message>
    <message>
        <source>Application audio settings</source>
        <translation>Настройки звука приложения</translation>
    </message>
    <message>
        <source>Input device</source>
        <translation>Устройство ввода</translation>
    </message>
    <message>
        <source>Input queue size, ms</source>
        <translation>Размер очереди ввода, мс</translation>
    </message>
    <message>
        <source>Output device</source>
        <translation>Устройство вывода</translation>
    </message>
    <message>
        <source>Output queue size, ms</source>
        <translation>Размер очереди вывода, мс</translation>
    </message>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Autogroups</source>
        <translation>Автогруппы</translation>
    </message>
    <message>
        <source>Selector groups</source>
        <translation>Группы селектора</translation>
    </message>
    <message>
        <source>Selector devices</source>
        <translation>Устройства селектора</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Прокси</translation>
    </message>
    <message>
        <source>Free assignment</source>
        <translation>Свободное назначение</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Lazy loading (for developers)</source>
        <translation>Отложенная загрузка (для разработчиков)</translation>
    </message>
    <message>
        <source>Restart for changes to take effect</source>
        <translation>Изменения вступят в силу после перезапуска</translation>
    </message>
    <message>
        <source>Top-level tabs</source>
        <translation>Вкладки верхнего уровня</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Подключения</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Trunks</source>
        <translation>Транки</translation>
    </message>
    <message>
        <source>Automation</source>
        <translation>Автоматизация</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Журналы</translation>
    </message>
    <message>
        <source>Audio processing</source>
        <translation>Обработка звука</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message>
        <source>Settings tabs</source>
        <translation>Вкладки настроек</translation>
    </message>
    <message>
        <source>Complex parameters</source>
        <translation>Комплексные параметры</translation>
    </message>
    <message>
        <source>Administration</source>
        <translation>Администрирование</translation>
    </message>
    <message>
        <source>Connection profiles</source>
        <translation>Профили подключений</translation>
    </message>
    <message>
        <source>Mail servers</source>
        <translation>Почтовые серверы</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Connections left tabs</source>
        <translation>Вкладки левой части подключений</translation>
    </message>
    <message>
        <source>Connections right tabs</source>
        <translation>Вкладки правой части подключений</translation>
    </message>
    <message>
        <source>Device tabs</source>
        <translation>Вкладки устройств</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Службы</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Cell width</source>
        <translation>Ширина ячейки</translation>
    </message>
    <message>
        <source>Cell height</source>
        <translation>Высота ячейки</translation>
    </message>
    <message>
        <source>Operator interface</source>
        <translation>Интерфейс оператора</translation>
    </message>
    <message>
        <source>Operator buttons text size</source>
        <translation>Размер текста кнопок оператора</translation>
    </message>
    <message>
        <source>Operator groups text size</source>
        <translation>Размер текста групп оператора</translation>
    </message>
    <message>
        <source>Force full screen mode</source>
        <translation>Принудительный полноэкранный режим</translation>
    </message>
    <message>
        <source>Force opening of the control area</source>
        <translation>Принудительное открытие области управления</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Тема</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Светлая</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Тёмная</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Системная</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Graphics API</source>
        <translation>Графический API</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Изменить пароль</translation>
    </message>
    <message>
        <source>Show audio indicator tickmarks</source>
        <translation>Показывать деления индикаторов звука</translation>
    </message>
    <message>
        <source>Save bottom tab state</source>
        <translation>Сохранять состояние нижней вкладки</translation>
    </message>
    <message>
        <source>Compact mode (for developers)</source>
        <translation>Компактный режим (для разработчиков)</translation>
    </message>
    <message>
        <source>Auto apply changes</source>
        <translation>Применять изменения автоматически</translation>
    </message>
    <message>
        <source>Confirm connect</source>
        <translation>Подтверждать подключение</translation>
    </message>
    <message>
        <source>Confirm disconnect</source>
        <translation>Подтверждать отключение</translation>
    </message>
    <message>
        <source>Show toolbar in Connections tab</source>
        <translation>Показывать панель инструментов на вкладке «Подключения»</translation>
    </message>
    <message>
        <source>Show device name</source>
        <translation>Показывать имя устройства</translation>
    </message>
    <message>
        <source>Show abonent name</source>
        <translation>Показывать имя абонента</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Восстановить значения по умолчанию</translation>
    </message>
    <message>
        <source>Please restart the application to apply the settings</source>
        <translation>Перезапустите приложение, чтобы применить настройки</translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation>Сброс к значениям по умолчанию</translation>
    </message>
    <message>
        <source>Please confirm restoring default settings</source>
        <translation>Подтвердите восстановление настроек по умолчанию</translation>
    </message>
</context>
<context>
    <name>GpioComboBox</name>
    <message>
        <source>User value</source>
        <translation>Пользовательское значение</translation>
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
    <name>IcomConnectionAndMultiIcomAbonentPropertiesArea</name>
    <message>
        <source>Connection properties</source>
        <translation>Свойства соединения</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Телефонная книга</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Channels&apos; properties</source>
        <translation>Свойства каналов</translation>
    </message>
</context>
<context>
    <name>IncludedMicrophoneCheck</name>
    <message>
        <source>Included microphone check</source>
        <translation>Проверка встроенного микрофона</translation>
    </message>
    <message>
        <source>Pre-install adonent ID</source>
        <translation>ID абонента для подключения</translation>
    </message>
</context>
<context>
    <name>IntercomAbonentPropertiesArea</name>
    <message>
        <source>Abonent ID</source>
        <translation>ID абонента</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Abonent type</source>
        <translation>Тип абонента</translation>
    </message>
    <message>
        <source>Channel name</source>
        <translation>Имя канала</translation>
    </message>
    <message>
        <source>Channel state</source>
        <translation>Состояние канала</translation>
    </message>
    <message>
        <source>In level in connection</source>
        <translation>Уровень входа в соединении</translation>
    </message>
    <message>
        <source>Out level in connection</source>
        <translation>Уровень выхода в соединении</translation>
    </message>
    <message>
        <source>Operation mode</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>VOX indication in Dialog</source>
        <translation>Индикация VOX в Диалоге</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Tap source</source>
        <translation>Источник подслушки</translation>
    </message>
    <message>
        <source>Vox mode</source>
        <translation>Режим передачи</translation>
    </message>
    <message>
        <source>Speak mode</source>
        <translation>Режим передачи</translation>
    </message>
    <message>
        <source>Switch state</source>
        <translation>Переключение состояния</translation>
    </message>
    <message>
        <source>Missed call indication</source>
        <translation>Индикация пропущенного</translation>
    </message>
    <message>
        <source>Incoming call indication</source>
        <translation>Индикация входящего</translation>
    </message>
    <message>
        <source>Active connection indication</source>
        <translation>Индикация активного соединения</translation>
    </message>
    <message>
        <source>Free channel slot type</source>
        <translation>Тип назначения на свободный канал</translation>
    </message>
    <message>
        <source>Channel menu</source>
        <translation>Меню канала</translation>
    </message>
</context>
<context>
    <name>IntercomConnectionAndAbonentPropertiesArea</name>
    <message>
        <source>Connection properties</source>
        <translation>Свойства соединения</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Телефонная книга</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номера</translation>
    </message>
    <message>
        <source>Channel properties</source>
        <translation>Свойства канала</translation>
    </message>
</context>
<context>
    <name>IntercomConnectionPropertiesArea</name>
    <message>
        <source>Latin letters, Cyrillic letters А to Я, digits and _ - # . ; empty for none</source>
        <translation>Латинские буквы, русские буквы от А до Я, цифры и _ - # . ; пусто — без ID</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>дБ</translation>
    </message>
    <message>
        <source>Connection ID</source>
        <translation>ID соединения</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Кем создано</translation>
    </message>
    <message>
        <source>Date created</source>
        <translation>Дата создания</translation>
    </message>
    <message>
        <source>Connection type</source>
        <translation>Тип соединения</translation>
    </message>
    <message>
        <source>Connection subtype</source>
        <translation>Подтип соединения</translation>
    </message>
    <message>
        <source>Commutation type</source>
        <translation>Тип коммутации</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Mute on hold</source>
        <translation>Приглушение при удержании</translation>
    </message>
    <message>
        <source>Automation ID</source>
        <translation>ID автоматизации</translation>
    </message>
    <message>
        <source>Audio transmission mode</source>
        <translation>Режим передачи звука</translation>
    </message>
    <message>
        <source>IGS default mode</source>
        <translation>Режим IGS по умолчанию</translation>
    </message>
    <message>
        <source>Tel hybrid conference mode</source>
        <translation>Режим конференции ТГ</translation>
    </message>
    <message>
        <source>Tel hybrid call auto hangup</source>
        <translation>Автоотбой вызова ТГ</translation>
    </message>
    <message>
        <source>Tel hybrid air switch mode</source>
        <translation>Режим вывода ТГ в эфир</translation>
    </message>
    <message>
        <source>Show last active abonent in group</source>
        <translation>Показать последнего активного абонента в группе</translation>
    </message>
    <message>
        <source>Ignore IGS as last active</source>
        <translation>Игнорировать активность IGS</translation>
    </message>
    <message>
        <source>Mute in CONF group</source>
        <translation>Приглушение в группе КОНФ</translation>
    </message>
    <message>
        <source>Mute in RM group</source>
        <translation>Приглушение в группе МР</translation>
    </message>
    <message>
        <source>Mute PGM</source>
        <translation>Приглушение PGM</translation>
    </message>
    <message>
        <source>Mute IGS</source>
        <translation>Приглушение IGS</translation>
    </message>
    <message>
        <source>Mute IGO</source>
        <translation>Приглушение IGO</translation>
    </message>
    <message>
        <source>Mute IGE</source>
        <translation>Приглушение IGE</translation>
    </message>
    <message>
        <source>Mute IGD</source>
        <translation>Приглушение IGD</translation>
    </message>
    <message>
        <source>Mute TH</source>
        <translation>Приглушение ТГ</translation>
    </message>
    <message>
        <source>Created by abonent</source>
        <translation>Создано абонентом</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Matrices</source>
        <translation>Матрицы</translation>
    </message>
    <message>
        <source>IFB source</source>
        <translation>IFB источник</translation>
    </message>
    <message>
        <source>IFB destination</source>
        <translation>IFB назначение</translation>
    </message>
</context>
<context>
    <name>IntercomTreeView</name>
    <message>
        <source> Copy slot</source>
        <translation> Копировать слот</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Change page name</source>
        <translation>Изменить имя страницы</translation>
    </message>
    <message>
        <source>Page name</source>
        <translation>Имя страницы</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>Номер страницы</translation>
    </message>
    <message>
        <source>The name must be no more than 4 characters</source>
        <translation>Имя должно быть не длиннее 4 символов</translation>
    </message>
    <message>
        <source>The page number must contain no more than 7 characters</source>
        <translation>Номер должен быть не длиннее 7 символов</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Разделить</translation>
    </message>
    <message>
        <source>Unite</source>
        <translation>Объединить</translation>
    </message>
    <message>
        <source>Page names</source>
        <translation>Имена страниц</translation>
    </message>
    <message>
        <source>Open properties</source>
        <translation>Открыть свойства</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Свойства...</translation>
    </message>
    <message>
        <source>Remove slot assignment</source>
        <translation>Снять назначение на слот</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Разъединить</translation>
    </message>
    <message>
        <source>Free channel slot type</source>
        <translation>Тип назначения на свободный канал</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Следовать</translation>
    </message>
    <message>
        <source>Replace RM</source>
        <translation>Заменить МР</translation>
    </message>
    <message>
        <source>Assign...</source>
        <translation>Назначить...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>ItemSelectListView</name>
    <message>
        <source>Select All</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Снять все</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Logging in</source>
        <translation>Вход в систему</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was refused: %1</source>
        <translation>Сертификат сервера отклонён: %1</translation>
    </message>
    <message>
        <source>The server is answering slowly</source>
        <translation>Сервер отвечает медленно</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Literal hiding mode is enabled</source>
        <translation>Включён режим скрытия символов</translation>
    </message>
    <message>
        <source>The session was kicked out by administrator</source>
        <translation>Сеанс был завершён администратором</translation>
    </message>
    <message>
        <source>Please enter a new password</source>
        <translation>Введите новый пароль</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Login</source>
        <comment>Username</comment>
        <translation>Логин</translation>
    </message>
    <message>
        <source>CapsLock is ON</source>
        <translation>Включён CapsLock</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Login</source>
        <comment>Authorize</comment>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Session disconnected</source>
        <translation>Сеанс отключён</translation>
    </message>
</context>
<context>
    <name>MailServerArea</name>
    <message>
        <source>Mail Servers</source>
        <translation>Почтовые серверы</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Edit mail server</source>
        <translation>Изменение почтового сервера</translation>
    </message>
    <message>
        <source>Add mail server</source>
        <translation>Добавление почтового сервера</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>MailServerForm</name>
    <message>
        <source>User assigned name</source>
        <translation>Имя, заданное пользователем</translation>
    </message>
    <message>
        <source>Domain name or IP address</source>
        <translation>Доменное имя или IP-адрес</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Version of SSL/TLS</source>
        <translation>Версия SSL/TLS</translation>
    </message>
    <message>
        <source>Use as default</source>
        <translation>Использовать по умолчанию</translation>
    </message>
    <message>
        <source>Send test message</source>
        <translation>Отправить тестовое сообщение</translation>
    </message>
    <message>
        <source>Test mail has been sent to the server: %1.</source>
        <translation>Тестовое письмо отправлено на сервер: %1.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Server %1 is unavailable!</source>
        <translation>Сервер %1 недоступен!</translation>
    </message>
    <message>
        <source>Unplanned transition %1-%2!</source>
        <translation>Незапланированный переход %1-%2!</translation>
    </message>
    <message>
        <source>Your password is expired! Please enter a new password!</source>
        <translation>Срок действия вашего пароля истек! Необходимо обновить пароль!</translation>
    </message>
    <message>
        <source>Control</source>
        <comment>KestronaTitle</comment>
        <translation>Контроль</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>Extended</source>
        <translation>Расширенный</translation>
    </message>
    <message>
        <source>Simplified</source>
        <translation>Упрощённый</translation>
    </message>
    <message>
        <source>Default</source>
        <comment>Control mode</comment>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>Push-to-talk</source>
        <translation>Нажми и говори</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source> (net %1)</source>
        <translation> (сеть %1)</translation>
    </message>
    <message>
        <source>The complex communication will be lost after switching servers. Please check your connection settings to server </source>
        <translation>Связь с комплексом будет потеряна после переключения серверов. Проверьте настройки подключения к серверу </translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Контроль</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>Clear all errors</source>
        <translation>Очистить все ошибки</translation>
    </message>
    <message>
        <source>Add cell</source>
        <translation>Добавить ячейку</translation>
    </message>
    <message>
        <source>Add cells...</source>
        <translation>Добавить ячейки...</translation>
    </message>
    <message>
        <source>Clear all cells</source>
        <translation>Очистить все ячейки</translation>
    </message>
    <message>
        <source>Delete all cells</source>
        <translation>Удалить все ячейки</translation>
    </message>
    <message numerus="yes">
        <source>Make connection(s)</source>
        <translation>
            <numerusform>Создать соединение</numerusform>
            <numerusform>Создать соединения</numerusform>
            <numerusform>Создать соединения</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Please confirm making connection(s)</source>
        <translation>
            <numerusform>Подтвердите создание соединения</numerusform>
            <numerusform>Подтвердите создание соединений</numerusform>
            <numerusform>Подтвердите создание соединений</numerusform>
        </translation>
    </message>
    <message>
        <source>The server did not answer the reset of the abonents&apos; test modes: some of them may still be on</source>
        <translation>Сервер не ответил на сброс тестовых режимов абонентов: некоторые из них могут остаться включёнными</translation>
    </message>
    <message>
        <source>Cannot make connection: some objects have been destroyed while waiting for user confirmation</source>
        <translation>Невозможно создать соединение: некоторые объекты были удалены во время ожидания подтверждения пользователя</translation>
    </message>
    <message numerus="yes">
        <source>Disconnect abonent(s)</source>
        <translation>
            <numerusform>Отключить абонента</numerusform>
            <numerusform>Отключить абонентов</numerusform>
            <numerusform>Отключить абонентов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Please confirm removing %n abonent(s) from connection(s)</source>
        <translation>
            <numerusform>Подтвердите удаление %n абонента из соединений</numerusform>
            <numerusform>Подтвердите удаление %n абонентов из соединений</numerusform>
            <numerusform>Подтвердите удаление %n абонентов из соединений</numerusform>
        </translation>
    </message>
    <message>
        <source>Remove abonent from the multiabonent</source>
        <translation>Удалить абонента из мультиабонента</translation>
    </message>
    <message>
        <source>Please confirm removing the following abonents:

%1

from the multiabonent.</source>
        <translation>Подтвердите удаление следующих абонентов:

%1

из мультиабонента.</translation>
    </message>
    <message>
        <source>Abonents will be removed from all autogroups, if any.</source>
        <translation>Абоненты будут удалены из всех автогрупп, если они есть.</translation>
    </message>
    <message>
        <source>Please confirm removing abonent from the multiabonent</source>
        <translation>Подтвердите удаление абонента из мультиабонента</translation>
    </message>
    <message>
        <source>Add abonent to multiabonent</source>
        <translation>Добавить абонента в мультиабонент</translation>
    </message>
    <message>
        <source>Please confirm adding abonent %1 to the multiabonent %2</source>
        <translation>Подтвердите добавление абонента %1 в мультиабонент %2</translation>
    </message>
    <message>
        <source>Please confirm adding the following abonents:

%1

to the multiabonent %2.</source>
        <translation>Подтвердите добавление следующих абонентов:

%1

в мультиабонент %2.</translation>
    </message>
    <message>
        <source>Link trunk abonent</source>
        <translation>Связать абонента транка</translation>
    </message>
    <message>
        <source>Please confirm linking trunk abonent %1 to abonent %2</source>
        <translation>Подтвердите связывание абонента транка %1 с абонентом %2</translation>
    </message>
    <message>
        <source>Unlink trunk abonent</source>
        <translation>Отсоединить абонента транка</translation>
    </message>
    <message>
        <source>Please confirm unlinking trunk abonent %1 from abonent %2</source>
        <translation>Подтвердите отсоединение абонента транка %1 от абонента %2</translation>
    </message>
    <message numerus="yes">
        <source>Remove group(s)</source>
        <translation>
            <numerusform>Удалить группу</numerusform>
            <numerusform>Удалить группы</numerusform>
            <numerusform>Удалить группы</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Please confirm removing %n group(s)</source>
        <translation>
            <numerusform>Подтвердите удаление %n группы</numerusform>
            <numerusform>Подтвердите удаление %n групп</numerusform>
            <numerusform>Подтвердите удаление %n групп</numerusform>
        </translation>
    </message>
    <message>
        <source>The password was not changed</source>
        <translation>Пароль не изменён</translation>
    </message>
</context>
<context>
    <name>MainArea</name>
    <message>
        <source>Connections</source>
        <translation>Подключения</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Trunks</source>
        <translation>Транки</translation>
    </message>
    <message>
        <source>Automation</source>
        <translation>Автоматизация</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Журналы</translation>
    </message>
    <message>
        <source>Audio processing</source>
        <translation>Обработка звука</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
</context>
<context>
    <name>ManualSelectionTest</name>
    <message>
        <source>VX-604-DECT check</source>
        <translation>Проверка VX-604-DECT</translation>
    </message>
</context>
<context>
    <name>MatrixGroupsTabArea</name>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Удаление группы</translation>
    </message>
    <message>
        <source>Please confirm deleting group %1</source>
        <translation>Подтвердите удаление группы %1</translation>
    </message>
</context>
<context>
    <name>MatrixLayoutButtonsArea</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Учитывать регистр</translation>
    </message>
    <message>
        <source>Match whole word</source>
        <translation>Только целиком</translation>
    </message>
    <message>
        <source>Abonents found: %1</source>
        <translation>Найдено абонентов: %1</translation>
    </message>
    <message>
        <source>Fullscreen exit</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Полноэкранный режим</translation>
    </message>
    <message>
        <source>Title: </source>
        <translation>Название: </translation>
    </message>
    <message>
        <source>Rows: </source>
        <translation>Строк: </translation>
    </message>
    <message>
        <source>Columns: </source>
        <translation>Столбцов: </translation>
    </message>
    <message>
        <source>Buttons: </source>
        <translation>Кнопок: </translation>
    </message>
    <message>
        <source>Buttons width</source>
        <translation>Ширина кнопок</translation>
    </message>
    <message>
        <source>px</source>
        <translation>пикс.</translation>
    </message>
    <message>
        <source>Buttons height</source>
        <translation>Высота кнопок</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Add button</source>
        <translation>Добавить кнопку</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Assign...</source>
        <translation>Назначить...</translation>
    </message>
    <message>
        <source>Remove button</source>
        <translation>Удаление кнопки</translation>
    </message>
    <message>
        <source>Please confirm removing the selected button</source>
        <translation>Подтвердите удаление выбранной кнопки</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Соединить</translation>
    </message>
    <message>
        <source>Repl</source>
        <translation>Репл</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>Конф</translation>
    </message>
    <message>
        <source>Unblock</source>
        <translation>Разблокировать</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Блокировать</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Разъединить</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Свойства...</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
</context>
<context>
    <name>MatrixLayoutsTabArea</name>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Unset default</source>
        <translation>Не по умолчанию</translation>
    </message>
    <message>
        <source>Set default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>Удалить поле</translation>
    </message>
    <message>
        <source>Please confirm deleting layout %1</source>
        <translation>Пожалуйста, подтвердите удаление поля %1</translation>
    </message>
</context>
<context>
    <name>MultiAbonentAndMultiIntercomAbonentPropertiesArea</name>
    <message>
        <source>Abonents` properties</source>
        <translation>Свойства абонентов</translation>
    </message>
    <message>
        <source>Channels&apos; properties</source>
        <translation>Свойства каналов</translation>
    </message>
</context>
<context>
    <name>MultiAbonentPropertiesArea</name>
    <message>
        <source>Abonent properties</source>
        <translation>Свойства абонента</translation>
    </message>
    <message>
        <source>Sound processing</source>
        <translation>Обработка звука</translation>
    </message>
</context>
<context>
    <name>MultiAbonentPropertiesComponents</name>
    <message>
        <source>In Gain:</source>
        <translation>Усиление входа:</translation>
    </message>
    <message>
        <source>Out Gain:</source>
        <translation>Усиление выхода:</translation>
    </message>
    <message>
        <source>Enabled:</source>
        <translation>Включено:</translation>
    </message>
    <message>
        <source>Mute In:</source>
        <translation>Заглушить вход:</translation>
    </message>
    <message>
        <source>Mute Out:</source>
        <translation>Заглушить выход:</translation>
    </message>
    <message>
        <source>Enable logging:</source>
        <translation>Включить логирование:</translation>
    </message>
    <message>
        <source>Auto mute</source>
        <translation>Автоприглушение</translation>
    </message>
    <message>
        <source>Auto mute level, dB</source>
        <translation>Уровень автоприглушения, дБ</translation>
    </message>
    <message>
        <source>Auto mute:</source>
        <translation>Автоприглушение:</translation>
    </message>
    <message>
        <source>Auto Mute Value:</source>
        <translation>Уровень автоприглушения:</translation>
    </message>
    <message>
        <source>Enable logging of events in the database:</source>
        <translation>Логирование действий</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Enable echo canceller:</source>
        <translation>Включить эхоподавление:</translation>
    </message>
    <message>
        <source>Enable noise suppression:</source>
        <translation>Включить шумоподавление:</translation>
    </message>
    <message>
        <source>Noise reduction level:</source>
        <translation>Уровень шумоподавления:</translation>
    </message>
    <message>
        <source>Enable gain controller:</source>
        <translation>Включить авторегулировку усиления:</translation>
    </message>
    <message>
        <source>Enable transient suppression:</source>
        <translation>Подавитель импульсных помех:</translation>
    </message>
    <message>
        <source>Processor reboot interval (0 - disabled), s</source>
        <translation>Интервал перезагрузки процессоров (0 - выключено), с</translation>
    </message>
    <message>
        <source>Noise gate:</source>
        <translation>Шумоподавитель:</translation>
    </message>
    <message>
        <source>Threshold, dB</source>
        <translation>Порог, дБ</translation>
    </message>
    <message>
        <source>Delay, ms</source>
        <translation>Задержка, мс</translation>
    </message>
</context>
<context>
    <name>MultiAudioProperties</name>
    <message>
        <source>Rtp packet size (ms):</source>
        <translation>Размер пакета RTP (мс):</translation>
    </message>
    <message>
        <source>Use own rtp queue params:</source>
        <translation>Использовать собственные настройки буферизации:</translation>
    </message>
    <message>
        <source>Recv delay (ms):</source>
        <translation>Задержка на приеме (мс):</translation>
    </message>
    <message>
        <source>Recv delay max (ms):</source>
        <translation>Максимальная задержка на приеме (мс):</translation>
    </message>
    <message>
        <source>Server suggested recv delay (ms):</source>
        <translation>Рекомендуемая сервером задержка приема (мс):</translation>
    </message>
    <message>
        <source>Server suggested recv delay max (ms):</source>
        <translation>Рекомендуемая сервером максимальная задержка приема (мс):</translation>
    </message>
    <message>
        <source>Software resampler:</source>
        <translation>Программный ресемплер:</translation>
    </message>
    <message>
        <source>Server suggested software resampler: </source>
        <translation>Рекомендуемый сервером программный ресемплер: </translation>
    </message>
    <message>
        <source>Streaming protocol:</source>
        <translation>Транспортный протокол:</translation>
    </message>
    <message>
        <source>Protocol version:</source>
        <translation>Версия протокола:</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Аудио-формат:</translation>
    </message>
</context>
<context>
    <name>MultiCommonProperties</name>
    <message>
        <source>Enabled:</source>
        <translation>Включено:</translation>
    </message>
    <message>
        <source>Log GPIO changes</source>
        <translation>Логирование изменений GPIO</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
</context>
<context>
    <name>MultiCustomAttributesProperties</name>
    <message>
        <source>&lt;different values...&gt;</source>
        <translation>&lt;разные значения...&gt;</translation>
    </message>
</context>
<context>
    <name>MultiDeviceAndMultiAbonentPropertiesArea</name>
    <message>
        <source>Devices` properties</source>
        <translation>Свойства устройств</translation>
    </message>
    <message>
        <source>Abonents` properties</source>
        <translation>Свойства абонентов</translation>
    </message>
    <message>
        <source>Channels&apos; properties</source>
        <translation>Свойства каналов</translation>
    </message>
</context>
<context>
    <name>MultiDevicePropertiesArea</name>
    <message>
        <source>%1-like</source>
        <translation>%1 и подобные</translation>
    </message>
    <message>
        <source>PX-612</source>
        <translation>PX-612</translation>
    </message>
    <message>
        <source>VX-612</source>
        <translation>VX-612</translation>
    </message>
    <message>
        <source>PX-6XX</source>
        <translation>PX-6XX</translation>
    </message>
    <message>
        <source>VX-6XX</source>
        <translation>VX-6XX</translation>
    </message>
    <message>
        <source>Device properties</source>
        <translation>Свойства устройства</translation>
    </message>
    <message>
        <source>VOX</source>
        <translation>VOX</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Аудио</translation>
    </message>
</context>
<context>
    <name>MultiDeviceSpecificProperties</name>
    <message>
        <source>Use screensaver:</source>
        <translation>Использовать скринсейвер:</translation>
    </message>
    <message>
        <source>Screensaver on time (s):</source>
        <translation>Таймаут бездействия:</translation>
    </message>
    <message>
        <source>Screensaver text:</source>
        <translation>Отображаемый текст:</translation>
    </message>
    <message>
        <source>Forced screensaver:</source>
        <translation>Принудительный скринсейвер:</translation>
    </message>
    <message>
        <source>Missed call indication</source>
        <translation>Индикация пропущенного</translation>
    </message>
    <message>
        <source>Program mode:</source>
        <translation>Режим программа:</translation>
    </message>
    <message>
        <source>Program mode amplifier (dB):</source>
        <translation>Ослабление сигнала (дБ):</translation>
    </message>
    <message>
        <source>Allow self mic gain:</source>
        <translation>Разрешена регулировка усиления своего микрофона:</translation>
    </message>
    <message>
        <source>Allow channel-wise speaker gain:</source>
        <translation>Разрешить поканальную регулировку динамика:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Allow channel-wise mic gain:</source>
        <translation>Разрешить поканальную регулировку микрофона:</translation>
    </message>
    <message>
        <source>Use headset:</source>
        <translation>Использовать гарнитуру:</translation>
    </message>
    <message>
        <source>Allow headset switch:</source>
        <translation>Разрешение переключения на гарнитуру:</translation>
    </message>
    <message>
        <source>Hide missed call time (s):</source>
        <translation>Таймаут сброса значка пропущенного вызова:</translation>
    </message>
    <message>
        <source>Free channel inactivity time, s</source>
        <translation>Время отображения собеседника в свободном канале, с</translation>
    </message>
    <message>
        <source>Menu display time, s</source>
        <translation>Время отображения меню, с</translation>
    </message>
    <message>
        <source>Page switching mode:</source>
        <translation>Режим переключения страниц:</translation>
    </message>
    <message>
        <source>Isolated page mode:</source>
        <translation>Режим изолированной страницы:</translation>
    </message>
    <message>
        <source>Partner auto mute</source>
        <translation>Автоприглушение партнера</translation>
    </message>
    <message>
        <source>Partner auto mute level, dB</source>
        <translation>Уровень автоприглушения партнера, дБ</translation>
    </message>
</context>
<context>
    <name>MultiIcomConnectionAndMultiIcomAbonentPropertiesArea</name>
    <message>
        <source>Connections` properties</source>
        <translation>Свойства соединений</translation>
    </message>
    <message>
        <source>Channels&apos; properties</source>
        <translation>Свойства каналов</translation>
    </message>
</context>
<context>
    <name>MultiIntercomAbonentPropertiesArea</name>
    <message>
        <source>Channel state</source>
        <translation>Состояние канала</translation>
    </message>
    <message>
        <source>In level in connection</source>
        <translation>Уровень входа в соединении</translation>
    </message>
    <message>
        <source>Out level in connection</source>
        <translation>Уровень выхода в соединении</translation>
    </message>
    <message>
        <source>Operation mode</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Tap source</source>
        <translation>Источник подслушки</translation>
    </message>
    <message>
        <source>Vox mode</source>
        <translation>Режим передачи</translation>
    </message>
    <message>
        <source>Speak mode</source>
        <translation>Режим передачи</translation>
    </message>
    <message>
        <source>Switch state</source>
        <translation>Переключение состояния</translation>
    </message>
    <message>
        <source>Free channel slot type</source>
        <translation>Тип назначения на свободный канал</translation>
    </message>
</context>
<context>
    <name>MultiIntercomConnectionPropertiesArea</name>
    <message>
        <source>dB</source>
        <translation>дБ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Auto mute</source>
        <translation>Автоприглушение</translation>
    </message>
    <message>
        <source>Audio transmission mode</source>
        <translation>Режим передачи звука</translation>
    </message>
    <message>
        <source>Tel hybrid conference mode</source>
        <translation>Режим конференции ТГ</translation>
    </message>
    <message>
        <source>Tel hybrid call auto hangup</source>
        <translation>Автоотбой вызова ТГ</translation>
    </message>
    <message>
        <source>Mute in CONF group</source>
        <translation>Приглушение в группе КОНФ</translation>
    </message>
    <message>
        <source>Mute in RM group</source>
        <translation>Приглушение в группе МР</translation>
    </message>
    <message>
        <source>Mute PGM</source>
        <translation>Приглушение PGM</translation>
    </message>
    <message>
        <source>Matrices</source>
        <translation>Матрицы</translation>
    </message>
    <message>
        <source>IFB source</source>
        <translation>IFB источник</translation>
    </message>
    <message>
        <source>IFB destination</source>
        <translation>IFB назначение</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
</context>
<context>
    <name>MultiVoxProperties</name>
    <message>
        <source>Signal activation level (dB):</source>
        <translation>Уровень активации (дБ):</translation>
    </message>
    <message>
        <source>Signal deactivation level (dB):</source>
        <translation>Порог тишины (дБ):</translation>
    </message>
    <message>
        <source>Signal deactivation count (ms):</source>
        <translation>Интервал детектирования тишины (мс):</translation>
    </message>
</context>
<context>
    <name>NetErrorCell</name>
    <message>
        <source>Net err</source>
        <translation>Ошибка сети</translation>
    </message>
</context>
<context>
    <name>NotSupportedCheckBox</name>
    <message>
        <source>Not supported yet</source>
        <translation>Пока не поддерживается</translation>
    </message>
</context>
<context>
    <name>OperatorTabArea</name>
    <message>
        <source>Layouts</source>
        <translation>Раскладки</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
</context>
<context>
    <name>OpusAudioCodecProperties</name>
    <message>
        <source>Application type</source>
        <translation>Тип приложения</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Пропускная способность</translation>
    </message>
    <message>
        <source>Audio frame length, ms</source>
        <translation>Длина аудиокадра, мс</translation>
    </message>
    <message>
        <source>Packets loss (%)</source>
        <translation>Потеря пакетов (%)</translation>
    </message>
    <message>
        <source>Complexity</source>
        <translation>Сложность</translation>
    </message>
    <message>
        <source>DTX</source>
        <translation>DTX</translation>
    </message>
    <message>
        <source>Max encoded buffer length, bytes</source>
        <translation>Максимальная длина закодированного буфера, байт</translation>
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
    <name>OrvAdmin::Ui::AuditModel</name>
    <message>
        <source>Event Timestamp</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробно</translation>
    </message>
    <message>
        <source>Signed in from the device: </source>
        <translation>Совершен вход с устройства: </translation>
    </message>
    <message>
        <source>Attempting to log in from the device: </source>
        <translation>Попытка входа с устройства: </translation>
    </message>
    <message>
        <source>Logged out of the device: </source>
        <translation>Совершен выход с устройства: </translation>
    </message>
    <message>
        <source>Attempting to log out of the device: </source>
        <translation>Совершен нештатный выход с устройства: </translation>
    </message>
    <message>
        <source>Attempting to create a user</source>
        <translation>Попытка создать пользователя</translation>
    </message>
    <message>
        <source>User created: </source>
        <translation>Создание пользователя: </translation>
    </message>
    <message>
        <source>name: </source>
        <translation>имя: </translation>
    </message>
    <message>
        <source>role: </source>
        <translation>роль: </translation>
    </message>
    <message>
        <source>Deleting a user: </source>
        <translation>Удаление пользователя: </translation>
    </message>
    <message>
        <source>Attempting to delete a user: </source>
        <translation>Попытка удаления пользователя: </translation>
    </message>
    <message>
        <source>Trying to change role for user: </source>
        <translation>Попытка изменить роль пользователя: </translation>
    </message>
    <message>
        <source>User role changed for user: </source>
        <translation>Роль пользователя изменена для: </translation>
    </message>
    <message>
        <source> roles: </source>
        <translation> роли: </translation>
    </message>
    <message>
        <source>Trying to change name for user: </source>
        <translation>Попытка изменить имя пользователя: </translation>
    </message>
    <message>
        <source>Username changed: </source>
        <translation>Изменено имя пользователя: </translation>
    </message>
    <message>
        <source>Password changed for user: </source>
        <translation>Пароль изменен для пользователя: </translation>
    </message>
    <message>
        <source>Attempting to change password for user: </source>
        <translation>Попытка изменить пароль для пользователя: </translation>
    </message>
    <message>
        <source>Password reset for user: </source>
        <translation>Пароль сброшен для пользователя: </translation>
    </message>
    <message>
        <source>Attempting to reset password for user: </source>
        <translation>Попытка сбросить пароль для пользователя: </translation>
    </message>
    <message>
        <source>Logging of events in the database from abonent %1 is %2</source>
        <translation>Логирование событий в базе данных от абонента %1 %2</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>включена</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>выключена</translation>
    </message>
    <message>
        <source>Attempting to login device with existing ID: %1</source>
        <translation>Попытка войти в систему с существующим ID: %1</translation>
    </message>
    <message>
        <source>Audit</source>
        <translation>Аудит</translation>
    </message>
    <message>
        <source>EVENTS</source>
        <translation>СОБЫТИЯ</translation>
    </message>
    <message>
        <source>Total records: </source>
        <translation>Всего записей: </translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::AutomationStateMachineModel</name>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Validation error</source>
        <translation>Ошибка валидации</translation>
    </message>
    <message>
        <source>Runtime error</source>
        <translation>Ошибка выполнения</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Кол-во</translation>
    </message>
    <message>
        <source>Ignoring Automation state machine with unrecognized ID</source>
        <translation>Пропущен автомат состояний автоматизации с нераспознанным идентификатором</translation>
    </message>
    <message>
        <source>Ignoring Automation state machine with unrecognized type: %1</source>
        <translation>Пропущен автомат состояний автоматизации с нераспознанным типом: %1</translation>
    </message>
    <message>
        <source>Created state machine already exists, ignoring: %1</source>
        <translation>Созданный автомат состояний уже существует, пропущен: %1</translation>
    </message>
    <message>
        <source>Automation state machine has no ID</source>
        <translation>У автомата состояний автоматизации нет идентификатора</translation>
    </message>
    <message>
        <source>Unknown Automation state machine changed, ignoring: %1</source>
        <translation>Изменён неизвестный автомат состояний автоматизации, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown Automation state machine deleted, ignoring: %1</source>
        <translation>Удалён неизвестный автомат состояний автоматизации, пропущено: %1</translation>
    </message>
    <message>
        <source>Data inconsistency detected: %1. Data model reconstruction initiated.</source>
        <translation>Обнаружено несоответствие данных: %1. Начато перестроение модели данных.</translation>
    </message>
    <message>
        <source>Internal model error: Automation state machine %1 index is greater than map count</source>
        <translation>Внутренняя ошибка модели: индекс автомата состояний %1 больше числа автоматов</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::ControlListModel</name>
    <message>
        <source>Abonent %1 is already assigned to control cell %2</source>
        <translation>Абонент %1 уже назначен на ячейку управления %2</translation>
    </message>
    <message>
        <source>Abonent %1 is already assigned to control cells [</source>
        <translation>Абонент %1 уже назначен на ячейки управления [</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::DevAboSlotTreeModel</name>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Abonents and slots</source>
        <translation>Абоненты и слоты</translation>
    </message>
    <message>
        <source>Slots</source>
        <translation>Слоты</translation>
    </message>
    <message>
        <source>Total records: </source>
        <translation>Всего записей: </translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::DeviceMetricsSource</name>
    <message>
        <source>kb/s</source>
        <translation>кбит/с</translation>
    </message>
    <message>
        <source>Buffer size occupied (ms)</source>
        <translation>Занятый объём буфера (мс)</translation>
    </message>
    <message>
        <source>max</source>
        <comment>DeviceMetricsSource</comment>
        <translation>макс.</translation>
    </message>
    <message>
        <source>Receiver uptime (ms)</source>
        <translation>Время работы приёмника (мс)</translation>
    </message>
    <message>
        <source>Total receiver processing time (µs), network 1</source>
        <translation>Общее время обработки в приёмнике (мкс), сеть 1</translation>
    </message>
    <message>
        <source>Total receiver processing time (µs), network 2</source>
        <translation>Общее время обработки в приёмнике (мкс), сеть 2</translation>
    </message>
    <message>
        <source>Receiver packet waiting time (µs), network 1</source>
        <translation>Время ожидания пакета в приёмнике (мкс), сеть 1</translation>
    </message>
    <message>
        <source>Receiver packet waiting time (µs), network 2</source>
        <translation>Время ожидания пакета в приёмнике (мкс), сеть 2</translation>
    </message>
    <message>
        <source>Encoding time at sender</source>
        <translation>Время кодирования у отправителя</translation>
    </message>
    <message>
        <source>Total processing time at sender</source>
        <translation>Общее время обработки у отправителя</translation>
    </message>
    <message>
        <source>Waiting time in sender</source>
        <translation>Время ожидания в отправителе</translation>
    </message>
    <message>
        <source>Number of errors in RTP stream (synchronization failures)</source>
        <translation>Число ошибок в потоке RTP (сбои синхронизации)</translation>
    </message>
    <message>
        <source>Number of dropped packets in RTP stream</source>
        <translation>Число отброшенных пакетов в потоке RTP</translation>
    </message>
    <message>
        <source>Number of received packets, network 1</source>
        <translation>Число принятых пакетов, сеть 1</translation>
    </message>
    <message>
        <source>Number of received packets, network 2</source>
        <translation>Число принятых пакетов, сеть 2</translation>
    </message>
    <message>
        <source>Number of packets sent</source>
        <translation>Число отправленных пакетов</translation>
    </message>
    <message>
        <source>Received data size in bytes, network 1</source>
        <translation>Объём принятых данных в байтах, сеть 1</translation>
    </message>
    <message>
        <source>Received data size in bytes, network 2</source>
        <translation>Объём принятых данных в байтах, сеть 2</translation>
    </message>
    <message>
        <source>Size of sent data in bytes</source>
        <translation>Объём отправленных данных в байтах</translation>
    </message>
    <message>
        <source>Sender uptime (µs)</source>
        <translation>Время работы отправителя (мкс)</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::Diagnostic::CommonTestObject</name>
    <message>
        <source>The device could not be prepared for the test</source>
        <translation>Не удалось подготовить устройство к тесту</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::Diagnostic::DeviceDiagnosticManager</name>
    <message>
        <source>The quality meter settings hold a value out of range: the tests configuration was not applied</source>
        <translation>Настройки измерителя качества содержат значение вне допустимого диапазона: конфигурация тестов не применена</translation>
    </message>
    <message>
        <source>The request could not be sent to the server</source>
        <translation>Не удалось отправить запрос серверу</translation>
    </message>
    <message>
        <source>The device %1 is not in the server&apos;s configuration</source>
        <translation>Устройства %1 нет в конфигурации сервера</translation>
    </message>
    <message>
        <source>The device %1 has no abonent this test uses</source>
        <translation>У устройства %1 нет абонента, нужного этому тесту</translation>
    </message>
    <message>
        <source>The abonent %1 is not in the server&apos;s configuration</source>
        <translation>Абонента %1 нет в конфигурации сервера</translation>
    </message>
    <message>
        <source>The server has not sent the tests configuration yet</source>
        <translation>Сервер ещё не прислал настройки тестов</translation>
    </message>
    <message>
        <source>The device %1 has no headset switch</source>
        <translation>У устройства %1 нет переключения на гарнитуру</translation>
    </message>
    <message>
        <source>The abonent %1 is not one of the device %2</source>
        <translation>Абонент %1 не принадлежит устройству %2</translation>
    </message>
    <message>
        <source>The test connection could not be asked for</source>
        <translation>Не удалось запросить тестовое соединение</translation>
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
    <name>OrvAdmin::Ui::GuardedNetworkAccessManager</name>
    <message>
        <source>the trusted CA file %1 is no absolute path</source>
        <translation>доверенный файл ЦС %1 задан не абсолютным путём</translation>
    </message>
    <message>
        <source>the trusted CA file %1 holds no readable certificate</source>
        <translation>в доверенном файле ЦС %1 нет читаемого сертификата</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::GuardedNetworkReply</name>
    <message>
        <source>timed out: nothing arrived for %1 ms</source>
        <translation>время ожидания истекло: за %1 мс ничего не получено</translation>
    </message>
    <message>
        <source>timed out: no whole answer within %1 ms</source>
        <translation>время ожидания истекло: полный ответ не получен за %1 мс</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>отменено</translation>
    </message>
    <message>
        <source>redirect refused: %1</source>
        <translation>перенаправление отклонено: %1</translation>
    </message>
    <message>
        <source>redirect refused: %1 to %2</source>
        <translation>перенаправление отклонено: %1 на %2</translation>
    </message>
    <message>
        <source>answer too large: more than %1 bytes</source>
        <translation>ответ слишком велик: более %1 байт</translation>
    </message>
    <message>
        <source>connect ECONNREFUSED</source>
        <translation>в соединении отказано (ECONNREFUSED)</translation>
    </message>
    <message>
        <source>certificate refused: %1</source>
        <translation>сертификат отклонён: %1</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::InterchannelEchoCancellerConfigModel</name>
    <message>
        <source>Useful sig. Abonent</source>
        <translation>Абонент полезн. сигн.</translation>
    </message>
    <message>
        <source>Abonent ID</source>
        <translation>ID абонента</translation>
    </message>
    <message>
        <source>In/Out</source>
        <translation>Вход/Выход</translation>
    </message>
    <message>
        <source>Reference sig. Abonent</source>
        <translation>Абонент опорн. сигн.</translation>
    </message>
    <message>
        <source>Ref abonent ID</source>
        <translation>ID опорного абонента</translation>
    </message>
    <message>
        <source>Delay, ms</source>
        <translation>Задержка, мс</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включен</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::IntercomDataManager</name>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Volume indicator</source>
        <translation>Индикатор громкости</translation>
    </message>
    <message>
        <source>Vol</source>
        <translation>Громк.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Статус</translation>
    </message>
    <message>
        <source>RTP</source>
        <translation>RTP</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включен</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Abonent state</source>
        <translation>Состояние абонента</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Partner state</source>
        <translation>Состояние партнера</translation>
    </message>
    <message>
        <source>Partner</source>
        <translation>Партнер</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Разговор</translation>
    </message>
    <message>
        <source>Switch state</source>
        <translation>Состояние переключателя</translation>
    </message>
    <message>
        <source>Tap</source>
        <translation>Прослушивание</translation>
    </message>
    <message>
        <source>Slot name</source>
        <translation>Имя слота</translation>
    </message>
    <message>
        <source>Connection In Lvl</source>
        <translation>Уровень входа соединения</translation>
    </message>
    <message>
        <source>Conn. In Lvl</source>
        <translation>Ур. вх. соед.</translation>
    </message>
    <message>
        <source>Connection Out Lvl</source>
        <translation>Уровень выхода соединения</translation>
    </message>
    <message>
        <source>Conn. Out Lvl</source>
        <translation>Ур. вых. соед.</translation>
    </message>
    <message>
        <source>Abonents count</source>
        <translation>Количество абонентов</translation>
    </message>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Device enabled</source>
        <translation>Устройство включено</translation>
    </message>
    <message>
        <source>Connection state</source>
        <translation>Состояние подключения</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Connection A1</source>
        <translation>Подключение A1</translation>
    </message>
    <message>
        <source>A1</source>
        <translation>A1</translation>
    </message>
    <message>
        <source>Connection A2</source>
        <translation>Подключение A2</translation>
    </message>
    <message>
        <source>A2</source>
        <translation>A2</translation>
    </message>
    <message>
        <source>Connection B1</source>
        <translation>Подключение B1</translation>
    </message>
    <message>
        <source>B1</source>
        <translation>B1</translation>
    </message>
    <message>
        <source>Connection B2</source>
        <translation>Подключение B2</translation>
    </message>
    <message>
        <source>B2</source>
        <translation>B2</translation>
    </message>
    <message>
        <source>Custom buffer</source>
        <translation>Собственный буфер</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>Буфер</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Заставка</translation>
    </message>
    <message>
        <source>Active page</source>
        <translation>Активная страница</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>Headset</source>
        <translation>Гарнитура</translation>
    </message>
    <message>
        <source>Speaker volume</source>
        <translation>Громкость динамика</translation>
    </message>
    <message>
        <source>Microphone sensitivity</source>
        <translation>Чувствительность микрофона</translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation>Пропущенный вызов</translation>
    </message>
    <message>
        <source>Allow headset switch</source>
        <translation>Разрешить переключение гарнитуры</translation>
    </message>
    <message>
        <source>Matrix group</source>
        <translation>Матричная группа</translation>
    </message>
    <message>
        <source>MTX group</source>
        <translation>Матр. группа</translation>
    </message>
    <message>
        <source>Auto mute</source>
        <translation>Автоотключение звука</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>LAN1</source>
        <translation>LAN1</translation>
    </message>
    <message>
        <source>LAN2</source>
        <translation>LAN2</translation>
    </message>
    <message>
        <source>RTP Port</source>
        <translation>Порт RTP</translation>
    </message>
    <message>
        <source>Software ver.</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <source>Firmware ver.</source>
        <translation>Версия прошивки</translation>
    </message>
    <message>
        <source>Front panel ver.</source>
        <translation>Версия передней панели</translation>
    </message>
    <message>
        <source>FP ver.</source>
        <translation>Версия ПП</translation>
    </message>
    <message>
        <source>MAC-address (Net 1)</source>
        <translation>MAC-адрес (Сеть 1)</translation>
    </message>
    <message>
        <source>MAC-address (Net 2)</source>
        <translation>MAC-адрес (Сеть 2)</translation>
    </message>
    <message>
        <source>Noise Gate Enabled</source>
        <translation>Шумоподавитель включен</translation>
    </message>
    <message>
        <source>Noise Gate Threshold</source>
        <translation>Порог шумоподавителя</translation>
    </message>
    <message>
        <source>Free slot type</source>
        <translation>Тип свободного слота</translation>
    </message>
    <message>
        <source>Group Description</source>
        <translation>Описание группы</translation>
    </message>
    <message>
        <source>Diagnostic state</source>
        <translation>Состояние диагностики</translation>
    </message>
    <message>
        <source>Diag.</source>
        <translation>Диагн.</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Device always has one abonent</source>
        <translation>У устройства всегда один абонент</translation>
    </message>
    <message>
        <source>Forced screensaver</source>
        <translation>Принудительная заставка</translation>
    </message>
    <message>
        <source>Abonent channel screens per page</source>
        <translation>Экранов каналов абонента на странице</translation>
    </message>
    <message>
        <source>Work error</source>
        <translation>Рабочая ошибка</translation>
    </message>
    <message>
        <source>Work error description</source>
        <translation>Описание рабочей ошибки</translation>
    </message>
    <message>
        <source>Abonent Controlled</source>
        <translation>Абонент под управлением</translation>
    </message>
    <message>
        <source>Abonent enabled</source>
        <translation>Абонент включен</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>Slot type</source>
        <translation>Тип слота</translation>
    </message>
    <message>
        <source>Icom connection type</source>
        <translation>Тип интерком-соединения</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Subtype</source>
        <translation>Подтип</translation>
    </message>
    <message>
        <source>RM Name</source>
        <translation>Имя RM</translation>
    </message>
    <message>
        <source>Opposite title</source>
        <translation>Название партнера</translation>
    </message>
    <message>
        <source>In gain</source>
        <translation>Усиление входа</translation>
    </message>
    <message>
        <source>Out gain</source>
        <translation>Усиление выхода</translation>
    </message>
    <message>
        <source>Ignoring device with unrecognized type: %1</source>
        <translation>Устройство неизвестного типа пропущено: %1</translation>
    </message>
    <message>
        <source>Created device already exists, ignoring: %1</source>
        <translation>Созданное устройство уже существует, пропущено: %1</translation>
    </message>
    <message>
        <source>Abonent ID %1 linked by trunk abonent ID %2 not found</source>
        <translation>Абонент с ID %1, связанный с абонентом транка с ID %2, не найден</translation>
    </message>
    <message>
        <source>Data inconsistency detected: links between partner %1 and %2 are out of sync</source>
        <translation>Обнаружено несоответствие данных: связи между партнёрами %1 и %2 не согласованы</translation>
    </message>
    <message>
        <source>VX-616S slots follow its selector layouts and are not connected here</source>
        <translation>Слоты VX-616S следуют его раскладкам селектора и здесь не соединяются</translation>
    </message>
    <message>
        <source>Both sides are the same abonent</source>
        <translation>С обеих сторон один и тот же абонент</translation>
    </message>
    <message>
        <source>A device of several abonents cannot be connected: choose one of its abonents</source>
        <translation>Устройство с несколькими абонентами нельзя соединить: выберите одного из его абонентов</translation>
    </message>
    <message>
        <source>A free slot cannot be connected: choose a channel slot</source>
        <translation>Свободный слот нельзя соединить: выберите канальный слот</translation>
    </message>
    <message>
        <source>These abonents are already partners on this slot</source>
        <translation>Эти абоненты уже партнёры на этом слоте</translation>
    </message>
    <message>
        <source>The partner links of these abonents are out of sync</source>
        <translation>Связи между этими партнёрами не согласованы</translation>
    </message>
    <message>
        <source>The master abonent of a proxy trunk is not connected: drop an abonent onto it to link them</source>
        <translation>Главный абонент прокси-транка не соединяется: перетащите на него абонента, чтобы связать их</translation>
    </message>
    <message>
        <source>The input or output of the slot does not fit the other side</source>
        <translation>Вход или выход слота не подходит другой стороне</translation>
    </message>
    <message>
        <source>Only a group takes new members</source>
        <translation>Новых участников принимает только группа</translation>
    </message>
    <message>
        <source>An autogroup takes no members of its own</source>
        <translation>Автогруппа не принимает своих участников</translation>
    </message>
    <message>
        <source>The abonent is already a member of this group</source>
        <translation>Абонент уже участник этой группы</translation>
    </message>
    <message>
        <source>This slot is already in the group</source>
        <translation>Этот слот уже в группе</translation>
    </message>
    <message>
        <source>The connection cannot be moved onto this slot</source>
        <translation>Соединение нельзя перенести на этот слот</translation>
    </message>
    <message>
        <source>These objects cannot be connected</source>
        <translation>Эти объекты нельзя соединить</translation>
    </message>
    <message>
        <source>Ignored duplicate layout ID: %1</source>
        <translation>Повторяющийся ID раскладки пропущен: %1</translation>
    </message>
    <message>
        <source>Cannot find abonent for matrix layout button: %1</source>
        <translation>Не найден абонент для кнопки раскладки матрицы: %1</translation>
    </message>
    <message>
        <source>Send mail</source>
        <translation>Отправить письмо</translation>
    </message>
    <message>
        <source>Vu text</source>
        <translation>Текст индикатора</translation>
    </message>
    <message>
        <source>Test Mode</source>
        <translation>Тестовый режим</translation>
    </message>
    <message>
        <source>Pfl type</source>
        <translation>Тип PFL</translation>
    </message>
    <message>
        <source>Specific icon</source>
        <translation>Особый значок</translation>
    </message>
    <message>
        <source>Noise Gate</source>
        <translation>Шумоподавитель</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Входной уровень</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Unknown abonent changed, ignoring: %1</source>
        <translation>Изменён неизвестный абонент, пропущено: %1</translation>
    </message>
    <message>
        <source>Abonent %1 DECT type changed from %2 to %3</source>
        <translation>Тип DECT абонента %1 изменился с %2 на %3</translation>
    </message>
    <message>
        <source>Abonent %1 DECT control type changed from %2 to %3</source>
        <translation>Тип управления DECT абонента %1 изменился с %2 на %3</translation>
    </message>
    <message>
        <source>Abonents added to unknown device, ignoring: %1</source>
        <translation>Абоненты добавлены к неизвестному устройству, пропущено: %1</translation>
    </message>
    <message>
        <source>Invalid abonent id: %1</source>
        <translation>Недопустимый идентификатор абонента: %1</translation>
    </message>
    <message>
        <source>Abonents removed from unknown device, ignoring: %1</source>
        <translation>Абоненты удалены из неизвестного устройства, пропущено: %1</translation>
    </message>
    <message>
        <source>Abonent %1 is not found in index</source>
        <translation>Абонент %1 не найден в индексе</translation>
    </message>
    <message>
        <source>Device %1 is not parent for abonent %2</source>
        <translation>Устройство %1 не является родителем абонента %2</translation>
    </message>
    <message>
        <source>Device %1 abonent %2 parent list index (%3) is more than abonents count (%4)</source>
        <translation>Индекс абонента %2 в списке устройства %1 (%3) больше числа абонентов (%4)</translation>
    </message>
    <message>
        <source>Data inconsistency detected: %1. Data model reconstruction initiated.</source>
        <translation>Обнаружено несоответствие данных: %1. Начато перестроение модели данных.</translation>
    </message>
    <message>
        <source>Unknown device changed, ignoring: %1</source>
        <translation>Изменено неизвестное устройство, пропускается: %1</translation>
    </message>
    <message>
        <source>Device %1 type changed from %2 to %3</source>
        <translation>Тип устройства %1 изменился с %2 на %3</translation>
    </message>
    <message>
        <source>Device id is not supported in automation: %1</source>
        <translation>Идентификатор устройства не поддерживается в автоматизации: %1</translation>
    </message>
    <message>
        <source>Abonent id is not supported in automation: %1</source>
        <translation>Идентификатор абонента не поддерживается в автоматизации: %1</translation>
    </message>
    <message>
        <source>Unknown device deleted, ignoring: %1</source>
        <translation>Удалено неизвестное устройство, пропускается: %1</translation>
    </message>
    <message>
        <source>Internal model error: device %1 index is greater than devices count</source>
        <translation>Внутренняя ошибка модели: индекс устройства %1 больше числа устройств</translation>
    </message>
    <message>
        <source>Deleted device has connections: %1</source>
        <translation>Удалённое устройство участвует в соединениях: %1</translation>
    </message>
    <message>
        <source>Wrong reference from abonent (%1) to layout (%2) button (%3)</source>
        <translation>Неверная ссылка абонента (%1) на кнопку (%3) раскладки (%2)</translation>
    </message>
    <message>
        <source>Unknown device gpi changed, ignoring: %1</source>
        <translation>Изменение GPI неизвестного устройства пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown device gpi created, ignoring: %1</source>
        <translation>Создание GPI неизвестного устройства пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown device gpi deleted, ignoring: %1</source>
        <translation>Удаление GPI неизвестного устройства пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown device gpo changed, ignoring: %1</source>
        <translation>Изменение GPO неизвестного устройства пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown device gpo created, ignoring: %1</source>
        <translation>Создание GPO неизвестного устройства пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown device gpo deleted, ignoring: %1</source>
        <translation>Удаление GPO неизвестного устройства пропущено: %1</translation>
    </message>
    <message>
        <source>Created matrix group already exists, ignoring: %1</source>
        <translation>Созданная группа матрицы уже существует, пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown matrix group changed, ignoring: %1</source>
        <translation>Изменение неизвестной группы матрицы пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown matrix group deleted, ignoring: %1</source>
        <translation>Удаление неизвестной группы матрицы пропущено: %1</translation>
    </message>
    <message>
        <source>Internal model error: matrix group %1 index is greater than groups count</source>
        <translation>Внутренняя ошибка модели: индекс группы матрицы %1 больше числа групп</translation>
    </message>
    <message>
        <source>Unknown layout changed, ignoring: %1</source>
        <translation>Изменение неизвестной раскладки пропущено: %1</translation>
    </message>
    <message>
        <source>Unknown matrix layout deleted, ignoring: %1</source>
        <translation>Удаление неизвестной раскладки матрицы пропущено: %1</translation>
    </message>
    <message>
        <source>Internal model error: matrix layout %1 index is greater than layouts count</source>
        <translation>Внутренняя ошибка модели: индекс раскладки матрицы %1 больше числа раскладок</translation>
    </message>
    <message>
        <source>Lack of free services with type: %1; active devices: %2; assigned providers: %3; total providers: %4; pending requests: %5; total requests: %6;</source>
        <translation>Не хватает свободных сервисов типа: %1; активных устройств: %2; назначенных поставщиков: %3; всего поставщиков: %4; ожидающих запросов: %5; всего запросов: %6;</translation>
    </message>
    <message>
        <source>Unknown connection changed, ignoring: %1</source>
        <translation>Изменено неизвестное соединение, игнорируется: %1</translation>
    </message>
    <message>
        <source>Connection %1 is incorrect: %2. Ignoring.</source>
        <translation>Соединение %1 некорректно: %2. Игнорируется.</translation>
    </message>
    <message>
        <source>Unknown abonent: %1</source>
        <translation>Неизвестный абонент: %1</translation>
    </message>
    <message>
        <source>Abonent %1 has invalid slot structure</source>
        <translation>Абонент %1 имеет некорректную структуру слотов</translation>
    </message>
    <message>
        <source>Invalid automation id: %1</source>
        <translation>Некорректный идентификатор автоматизации: %1</translation>
    </message>
    <message>
        <source>, title: %1</source>
        <translation>, название: %1</translation>
    </message>
    <message>
        <source>, connection id: %1</source>
        <translation>, идентификатор соединения: %1</translation>
    </message>
    <message>
        <source>Matrix layout (%1) button (%2) has existing reference to slot (%3)</source>
        <translation>Кнопка (%2) матричной раскладки (%1) уже ссылается на слот (%3)</translation>
    </message>
    <message>
        <source>Created connection already exists, ignoring: %1</source>
        <translation>Созданное соединение уже существует, игнорируется: %1</translation>
    </message>
    <message>
        <source>Unknown connection deleted, ignoring: %1</source>
        <translation>Удалено неизвестное соединение, игнорируется: %1</translation>
    </message>
    <message>
        <source>Internal model error: connection %1 index is greater than connections count</source>
        <translation>Внутренняя ошибка модели: индекс соединения %1 больше количества соединений</translation>
    </message>
    <message>
        <source>Inconsistent state while connections reset</source>
        <translation>Несогласованное состояние при сбросе соединений</translation>
    </message>
    <message>
        <source>: abonent Id %1 has connections: %2</source>
        <translation>: абонент с идентификатором %1 участвует в соединениях: %2</translation>
    </message>
    <message>
        <source>Ignoring device %1 wrong I/O layout</source>
        <translation>Неверная раскладка ввода-вывода устройства %1 пропущена</translation>
    </message>
    <message>
        <source>abonents_cnt must be from 0 to %1, not %2</source>
        <translation>abonents_cnt должно быть от 0 до %1, а не %2</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Недопустимое значение</translation>
    </message>
    <message>
        <source>Desktop client %1: a channel grid of %2 columns by %3 rows is past the limit of %4 by %5, its abonent gets no channel slots</source>
        <translation>Настольный клиент %1: сетка каналов из %2 столбцов и %3 строк превышает предел %4 на %5, его абонент не получает канальных слотов</translation>
    </message>
    <message>
        <source>Desktop client %1: a channel grid of %2 columns by %3 rows is past the limit of %4 by %5, its channel slots stay as they were</source>
        <translation>Настольный клиент %1: сетка каналов из %2 столбцов и %3 строк превышает предел %4 на %5, его канальные слоты остаются прежними</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::LogsModel</name>
    <message>
        <source>Event Timestamp</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>Abonent</source>
        <translation>Абонент</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Соединение</translation>
    </message>
    <message>
        <source>Connect Button</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Variable Type</source>
        <translation>Действие</translation>
    </message>
    <message>
        <source>Variable Value</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Event Author</source>
        <translation>Источник</translation>
    </message>
    <message>
        <source>Partner Name</source>
        <translation>Имя партнера</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>button</source>
        <translation>кнопка</translation>
    </message>
    <message>
        <source>free slot type</source>
        <translation>тип свободного слота</translation>
    </message>
    <message>
        <source>Abonent </source>
        <translation>Абонент </translation>
    </message>
    <message>
        <source>Device is activated</source>
        <translation>Устройство активировано</translation>
    </message>
    <message>
        <source>Device is deactivated</source>
        <translation>Устройство деактивировано</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл</translation>
    </message>
    <message>
        <source>Device is created</source>
        <translation>Устройство создано</translation>
    </message>
    <message>
        <source>Device is deleted</source>
        <translation>Устройство удалено</translation>
    </message>
    <message>
        <source> is activated</source>
        <translation> включен</translation>
    </message>
    <message>
        <source> is deactivated</source>
        <translation> выключен</translation>
    </message>
    <message>
        <source> is created</source>
        <translation> создан</translation>
    </message>
    <message>
        <source> is deleted</source>
        <translation> удален</translation>
    </message>
    <message>
        <source> is added to connection</source>
        <translation> добавлен в соединение</translation>
    </message>
    <message>
        <source> is removed from connection</source>
        <translation> удален из соединения</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Логи</translation>
    </message>
    <message>
        <source>EVENTS</source>
        <translation>СОБЫТИЯ</translation>
    </message>
    <message>
        <source>Total records: </source>
        <translation>Всего записей: </translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::MailServersModel</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>UserAssignedName</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>SslTlsVersion</source>
        <translation>Версия SSL/TLS</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::MatrixButtonsTableModel</name>
    <message>
        <source>%1 – slot %2 is unavailable due to multiple connections</source>
        <translation>%1 – слот %2 недоступен: у него несколько соединений</translation>
    </message>
    <message>
        <source>%1 – slot %2 is unavailable due to having non-operator intercom connection</source>
        <translation>%1 – слот %2 недоступен: у него есть неоператорское интерком-соединение</translation>
    </message>
    <message>
        <source>%1 – CONNECTION PARTNER: %2</source>
        <translation>%1 – ПАРТНЁР ПО СОЕДИНЕНИЮ: %2</translation>
    </message>
    <message>
        <source>%1 – CONNECTION GROUP: REPLICATION: %2</source>
        <translation>%1 – ГРУППОВОЕ СОЕДИНЕНИЕ: ТРАНСЛЯЦИЯ: %2</translation>
    </message>
    <message>
        <source>%1 – CONNECTION GROUP: CONFERENCE: %2</source>
        <translation>%1 – ГРУППОВОЕ СОЕДИНЕНИЕ: КОНФЕРЕНЦИЯ: %2</translation>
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
    <name>OrvAdmin::Ui::RemoteVx6xxModel</name>
    <message>
        <source>Device %1 is already assigned to control %2</source>
        <translation>Устройство %1 уже назначено на управление %2</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::ServerMetricsSource</name>
    <message>
        <source>Number of streams per mixer, total streams: </source>
        <translation>Число потоков на микшер, всего потоков: </translation>
    </message>
    <message>
        <source>Number of devices per 1 stream</source>
        <translation>Число устройств на 1 поток</translation>
    </message>
    <message>
        <source>Total mixing cycle time (µs)</source>
        <translation>Полное время цикла микширования (мкс)</translation>
    </message>
    <message>
        <source>Connection table rebuild time (µs)</source>
        <translation>Время перестроения таблицы соединений (мкс)</translation>
    </message>
    <message>
        <source>Round-trip time with audio processing (µs)</source>
        <translation>Время полного прохода с обработкой звука (мкс)</translation>
    </message>
    <message>
        <source>Mixing time (µs)</source>
        <translation>Время микширования (мкс)</translation>
    </message>
    <message>
        <source>Time to clear input buffers (µs)</source>
        <translation>Время очистки входных буферов (мкс)</translation>
    </message>
    <message>
        <source>Time to clear output buffers (µs)</source>
        <translation>Время очистки выходных буферов (мкс)</translation>
    </message>
    <message>
        <source>Downtime (µs)</source>
        <translation>Время простоя (мкс)</translation>
    </message>
    <message>
        <source>Number of mixer connections</source>
        <translation>Число соединений микшера</translation>
    </message>
    <message>
        <source>Number of synchronization errors in the mixer</source>
        <translation>Число ошибок синхронизации в микшере</translation>
    </message>
    <message>
        <source>Name err</source>
        <translation>Ошибка имени</translation>
    </message>
    <message>
        <source>CPU load</source>
        <translation>Загрузка ЦП</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>Сред.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>Event queue</source>
        <translation>Очередь событий</translation>
    </message>
    <message>
        <source>event processing duration</source>
        <translation>длительность обработки события</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Events count</source>
        <translation>Число событий</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Память</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>КБ</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Собственная</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Общая</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Всего</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::SinusDetectorModel</name>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>Board type</source>
        <translation>Тип модуля</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Gen</source>
        <translation>Ген</translation>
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
    <name>OrvAdmin::Ui::StatisticsModel</name>
    <message>
        <source>Abonents</source>
        <translation>Участники</translation>
    </message>
    <message>
        <source>Commutation type</source>
        <translation>Тип соединения</translation>
    </message>
    <message>
        <source>Replication masters</source>
        <translation>МР</translation>
    </message>
    <message>
        <source>Creation timestamp</source>
        <translation>Время создания</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Создано</translation>
    </message>
    <message>
        <source>Removal timestamp</source>
        <translation>Время удаления</translation>
    </message>
    <message>
        <source>Deleted by</source>
        <translation>Удалено</translation>
    </message>
    <message>
        <source>Duration time(h:m:s)</source>
        <translation>Длительность (Ч:М:С)</translation>
    </message>
    <message>
        <source>Existence of duration time(h:m:s)</source>
        <translation>Длительность в интервале(Ч:М:С)</translation>
    </message>
    <message>
        <source>Active time(h:m:s)</source>
        <translation>Активность (Ч:М:С)</translation>
    </message>
    <message>
        <source>Is blocked</source>
        <translation>Заблокирован</translation>
    </message>
    <message>
        <source>Connection Id</source>
        <translation>Соединение</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>CONNECTION STATISTICS</source>
        <translation>СТАТИСТИКА СОЕДИНЕНИЙ</translation>
    </message>
    <message>
        <source>Total connections: </source>
        <translation>Всего соединений: </translation>
    </message>
    <message>
        <source>Total created: </source>
        <translation>Всего создано: </translation>
    </message>
    <message>
        <source>Total deleted: </source>
        <translation>Всего удалено: </translation>
    </message>
    <message>
        <source>Total time: </source>
        <translation>Общее время: </translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::SystemLogModel</name>
    <message>
        <source>Event Timestamp</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>Thread id</source>
        <translation>ID потока</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>SYSTEM LOG, server:</source>
        <translation>СИСТЕМНЫЙ ЖУРНАЛ, сервер:</translation>
    </message>
    <message>
        <source>Total records: </source>
        <translation>Всего записей: </translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::TrunksModel</name>
    <message>
        <source>Activity</source>
        <translation>Активность</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Operation Mode</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>Created trunk already exists, ignoring: %1</source>
        <translation>Созданная транковая линия уже существует, пропущена: %1</translation>
    </message>
    <message>
        <source>Unknown trunk changed, ignoring: %1</source>
        <translation>Изменена неизвестная транковая линия, пропущена: %1</translation>
    </message>
    <message>
        <source>Unknown trunk deleted, ignoring: %1</source>
        <translation>Удалена неизвестная транковая линия, пропущена: %1</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активна</translation>
    </message>
    <message>
        <source>Not Active</source>
        <translation>Неактивна</translation>
    </message>
</context>
<context>
    <name>OrvAdmin::Ui::UsersModel</name>
    <message>
        <source>Id</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Block reason</source>
        <translation>Причина блокировки</translation>
    </message>
    <message>
        <source>Password expiration time</source>
        <translation>Время истечения срока пароля</translation>
    </message>
    <message>
        <source>blocked</source>
        <translation>заблокирован</translation>
    </message>
    <message>
        <source>unblocked</source>
        <translation>не заблокирован</translation>
    </message>
</context>
<context>
    <name>PreSessionSettingsView</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>PropertiesArea</name>
    <message>
        <source>Multiple devices&apos; properties</source>
        <translation>Свойства нескольких устройств</translation>
    </message>
    <message>
        <source>Multiple channels&apos; properties</source>
        <translation>Свойства нескольких каналов</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Please, select an entry to view its properties</source>
        <translation>Пожалуйста, выберите запись для просмотра ее свойств</translation>
    </message>
</context>
<context>
    <name>QmlBridge</name>
    <message>
        <source>Loading the current user</source>
        <translation>Загрузка текущего пользователя</translation>
    </message>
    <message>
        <source>Loading the custom attributes</source>
        <translation>Загрузка пользовательских атрибутов</translation>
    </message>
    <message>
        <source>Loading the mixer configuration</source>
        <translation>Загрузка конфигурации микшера</translation>
    </message>
    <message>
        <source>Loading the server intercom configuration</source>
        <translation>Загрузка конфигурации интеркома сервера</translation>
    </message>
    <message>
        <source>Loading the DECT configuration</source>
        <translation>Загрузка конфигурации DECT</translation>
    </message>
    <message>
        <source>Loading the devices</source>
        <translation>Загрузка устройств</translation>
    </message>
    <message>
        <source>Loading the groups</source>
        <translation>Загрузка групп</translation>
    </message>
    <message>
        <source>Loading the layouts</source>
        <translation>Загрузка раскладок</translation>
    </message>
    <message>
        <source>Loading the connections</source>
        <translation>Загрузка соединений</translation>
    </message>
    <message>
        <source>Loading the users</source>
        <translation>Загрузка пользователей</translation>
    </message>
    <message>
        <source>Loading the PFL settings</source>
        <translation>Загрузка настроек PFL</translation>
    </message>
    <message>
        <source>Loading the mail servers</source>
        <translation>Загрузка почтовых серверов</translation>
    </message>
    <message>
        <source>Loading the trunks</source>
        <translation>Загрузка транков</translation>
    </message>
    <message>
        <source>Loading the automation capabilities</source>
        <translation>Загрузка возможностей автоматизации</translation>
    </message>
    <message>
        <source>Loading the state machines</source>
        <translation>Загрузка конечных автоматов</translation>
    </message>
    <message>
        <source>Loading the echo canceller configuration</source>
        <translation>Загрузка конфигурации эхоподавителя</translation>
    </message>
    <message>
        <source>Loading the event log services</source>
        <translation>Загрузка служб журнала событий</translation>
    </message>
    <message>
        <source>Loading the user filters</source>
        <translation>Загрузка пользовательских фильтров</translation>
    </message>
    <message>
        <source>Loading the configuration</source>
        <translation>Загрузка конфигурации</translation>
    </message>
    <message>
        <source>The server answered too slowly; loading stopped</source>
        <translation>Сервер отвечал слишком медленно; загрузка остановлена</translation>
    </message>
    <message>
        <source>Loading stopped</source>
        <translation>Загрузка остановлена</translation>
    </message>
    <message>
        <source>it is signed by a certificate authority that is not trusted</source>
        <translation>он подписан центром сертификации, которому нет доверия</translation>
    </message>
    <message>
        <source>it is self-signed</source>
        <translation>он самоподписанный</translation>
    </message>
    <message>
        <source>it is issued for another address</source>
        <translation>он выдан для другого адреса</translation>
    </message>
    <message>
        <source>it has expired</source>
        <translation>срок его действия истёк</translation>
    </message>
    <message>
        <source>it is not valid yet</source>
        <translation>срок его действия ещё не наступил</translation>
    </message>
    <message>
        <source>it is not valid</source>
        <translation>он недействителен</translation>
    </message>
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
    <message>
        <source>The password change was not sent</source>
        <translation>Запрос на смену пароля не отправлен</translation>
    </message>
</context>
<context>
    <name>RemoteVx6xxArea</name>
    <message>
        <source>No panels here yet. A device&apos;s panel comes here with &quot;Enable manage panel&quot; in the device&apos;s menu (right-click the device in a tree), or when the device is dragged here.</source>
        <translation>Панелей здесь пока нет. Панель устройства появляется здесь по команде «Включить управление» в меню устройства (щелчок правой кнопкой по устройству в дереве) или когда устройство перетаскивают сюда.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Go to device</source>
        <translation>Перейти к устройству</translation>
    </message>
    <message>
        <source>Open on remote window</source>
        <translation>Открыть в отдельном окне</translation>
    </message>
    <message>
        <source>Already assigned</source>
        <translation>Уже назначено</translation>
    </message>
</context>
<context>
    <name>RemoteVx6xxPanelsView</name>
    <message>
        <source>Remove slot assignment</source>
        <translation>Снять назначение на слот</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Разъединить</translation>
    </message>
    <message>
        <source>Rename channel...</source>
        <translation>Переименовать канал...</translation>
    </message>
    <message>
        <source>Rename channel</source>
        <translation>Переименование канала</translation>
    </message>
    <message>
        <source>Assign...</source>
        <translation>Назначить...</translation>
    </message>
    <message>
        <source>Channel name</source>
        <translation>Имя канала</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Говорить</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Слушать</translation>
    </message>
</context>
<context>
    <name>RemoteVx6xxWindow</name>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Go to device</source>
        <translation>Перейти к устройству</translation>
    </message>
    <message>
        <source>Open on manage tab</source>
        <translation>Открыть на вкладке управление</translation>
    </message>
</context>
<context>
    <name>RequestOutcomes</name>
    <message>
        <source>No answer from the server: %1</source>
        <translation>Нет ответа от сервера: %1</translation>
    </message>
</context>
<context>
    <name>SelectorTableArea</name>
    <message>
        <source>Disconnect</source>
        <translation>Разъединить</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>ServerConfigArea</name>
    <message>
        <source>Complex parameters</source>
        <translation>Комплексные параметры</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Test signal settings</source>
        <translation>Настройки тестовых сигналов</translation>
    </message>
    <message>
        <source>Test signal #1 frequency, Hz</source>
        <translation>Частота тестового сигнала №1, Гц</translation>
    </message>
    <message>
        <source>Test signal #2 frequency, Hz</source>
        <translation>Частота тестового сигнала №2, Гц</translation>
    </message>
    <message>
        <source>Test signal #1 level, dBFS</source>
        <translation>Уровень тестового сигнала №1, дБFS</translation>
    </message>
    <message>
        <source>Test signal #2 level, dBFS</source>
        <translation>Уровень тестового сигнала №2, дБFS</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>Dynamic connection alive time, min</source>
        <translation>Время жизни динамического подключения, мин</translation>
    </message>
    <message>
        <source>Default operation mode</source>
        <translation>Режим работы по умолчанию</translation>
    </message>
    <message>
        <source>DECT registration Mode</source>
        <translation>Режим регистрации DECT</translation>
    </message>
    <message>
        <source>Show ON AIR instead of TH group name (%1)</source>
        <translation>Показывать ON AIR вместо названия группы ТГ (%1)</translation>
    </message>
    <message>
        <source>PX-6XX</source>
        <translation>PX-6XX</translation>
    </message>
    <message>
        <source>VX-6XX</source>
        <translation>VX-6XX</translation>
    </message>
    <message>
        <source>Show Replication Master name instead of group name</source>
        <translation>Показывать имя ведущего репликации вместо названия группы</translation>
    </message>
    <message>
        <source>Missed call indication</source>
        <translation>Индикация пропущенного</translation>
    </message>
    <message>
        <source>IGS default operation mode</source>
        <translation>Режим работы IGS по умолчанию</translation>
    </message>
    <message>
        <source>Enable per-device mixer cycle statistics</source>
        <translation>Включить статистику цикла микшера по устройствам</translation>
    </message>
    <message>
        <source>Database settings</source>
        <translation>Настройки базы данных</translation>
    </message>
    <message>
        <source>Statistics/actions records max days alive</source>
        <translation>Срок хранения записей статистики и действий, дней</translation>
    </message>
    <message>
        <source>Audit records max days alive</source>
        <translation>Срок хранения записей аудита, дней</translation>
    </message>
    <message>
        <source>Metrics validation settings</source>
        <translation>Настройки проверки метрик</translation>
    </message>
    <message>
        <source>Alarm about exceeding the permissible mixing time</source>
        <translation>Тревога о превышении допустимого времени микширования</translation>
    </message>
    <message>
        <source>Alarm about exceeding the critical mixing time</source>
        <translation>Тревога о превышении критического времени микширования</translation>
    </message>
</context>
<context>
    <name>ServerConnectionForm</name>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Show in Application title</source>
        <translation>Показывать в заголовке приложения</translation>
    </message>
    <message>
        <source>Server A IP 1</source>
        <translation>IP 1 сервера A</translation>
    </message>
    <message>
        <source>Server A IP 2</source>
        <translation>IP 2 сервера A</translation>
    </message>
    <message>
        <source>Server A port</source>
        <translation>Порт сервера A</translation>
    </message>
    <message>
        <source>Server B IP 1</source>
        <translation>IP 1 сервера B</translation>
    </message>
    <message>
        <source>Server B IP 2</source>
        <translation>IP 2 сервера B</translation>
    </message>
    <message>
        <source>Server B port</source>
        <translation>Порт сервера B</translation>
    </message>
    <message>
        <source>Override RTP buffers</source>
        <translation>Переопределить буферы RTP</translation>
    </message>
    <message>
        <source>Average buffer, ms</source>
        <translation>Средний буфер, мс</translation>
    </message>
    <message>
        <source>Maximum buffer, ms</source>
        <translation>Максимальный буфер, мс</translation>
    </message>
    <message>
        <source>Controller mode</source>
        <translation>Режим контроллера</translation>
    </message>
    <message>
        <source>Warning: connection with controller mode enabled can only be changed by an authorized administrator</source>
        <translation>Внимание: подключение с включённым режимом контроллера может изменить только уполномоченный администратор</translation>
    </message>
    <message>
        <source>Controlled device</source>
        <translation>Управляемое устройство</translation>
    </message>
</context>
<context>
    <name>ServerConnectionsArea</name>
    <message>
        <source>Connection profiles</source>
        <translation>Профили подключений</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>This connection can only be changed by an authorized administrator</source>
        <translation>Это подключение может изменить только уполномоченный администратор</translation>
    </message>
    <message>
        <source>Edit connection</source>
        <translation>Изменение подключения</translation>
    </message>
    <message>
        <source>Create connection</source>
        <translation>Создание подключения</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>ServerPropertiesFrame</name>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
</context>
<context>
    <name>ServerStateTabArea</name>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
</context>
<context>
    <name>ServersStateArea</name>
    <message>
        <source>Server A</source>
        <translation>Сервер A</translation>
    </message>
    <message>
        <source>Server B</source>
        <translation>Сервер B</translation>
    </message>
    <message>
        <source> is unavailable</source>
        <translation> недоступен</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Operation state</source>
        <translation>Рабочее состояние</translation>
    </message>
    <message>
        <source>Partner state</source>
        <translation>Состояние партнёра</translation>
    </message>
    <message>
        <source>Synchronized</source>
        <translation>Синхронизирован</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Build version</source>
        <translation>Версия сборки</translation>
    </message>
    <message>
        <source>Build date</source>
        <translation>Дата сборки</translation>
    </message>
    <message>
        <source>Redundancy</source>
        <translation>Резервирование</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Operation mode</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>IP-address A1</source>
        <translation>IP-адрес A1</translation>
    </message>
    <message>
        <source>IP-address A2</source>
        <translation>IP-адрес A2</translation>
    </message>
    <message>
        <source>IP-address B1</source>
        <translation>IP-адрес B1</translation>
    </message>
    <message>
        <source>IP-address B2</source>
        <translation>IP-адрес B2</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Конфигурация</translation>
    </message>
    <message>
        <source>Additional IP-addresses</source>
        <translation>Дополнительные IP-адреса</translation>
    </message>
    <message>
        <source>RTP-ports range</source>
        <translation>Диапазон RTP-портов</translation>
    </message>
</context>
<context>
    <name>ServersStatsArea</name>
    <message>
        <source>Server A</source>
        <translation>Сервер A</translation>
    </message>
    <message>
        <source>Server B</source>
        <translation>Сервер B</translation>
    </message>
    <message>
        <source>No server statistics</source>
        <translation>Нет статистики сервера</translation>
    </message>
    <message>
        <source>The standby server keeps no statistics</source>
        <translation>Резервный сервер не ведёт статистику</translation>
    </message>
    <message>
        <source>Statistics for the period</source>
        <translation>Статистика за период</translation>
    </message>
    <message>
        <source>Counters for the period</source>
        <translation>Счётчики за период</translation>
    </message>
</context>
<context>
    <name>SessionManagementArea</name>
    <message>
        <source>Sessions management</source>
        <translation>Управление сеансами</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Time of creation</source>
        <translation>Время создания</translation>
    </message>
    <message>
        <source>Last activity time</source>
        <translation>Время последней активности</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove session?</source>
        <translation>Удалить сеанс?</translation>
    </message>
</context>
<context>
    <name>SettingsTabArea</name>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Complex parameters</source>
        <translation>Комплексные параметры</translation>
    </message>
    <message>
        <source>Administration</source>
        <translation>Администрирование</translation>
    </message>
    <message>
        <source>Connection profiles</source>
        <translation>Профили подключений</translation>
    </message>
    <message>
        <source>Mail servers</source>
        <translation>Почтовые серверы</translation>
    </message>
    <message>
        <source>Table columns</source>
        <translation>Столбцы таблиц</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Горячие клавиши</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
</context>
<context>
    <name>ShortcutSettingsArea</name>
    <message>
        <source>Shortcuts</source>
        <translation>Горячие клавиши</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Open connections tab</source>
        <translation>Открыть вкладку «Подключения»</translation>
    </message>
    <message>
        <source>Open devices tab</source>
        <translation>Открыть вкладку «Устройства»</translation>
    </message>
    <message>
        <source>Open trunk tab</source>
        <translation>Открыть вкладку «Транки»</translation>
    </message>
    <message>
        <source>Open automation tab</source>
        <translation>Открыть вкладку «Автоматизация»</translation>
    </message>
    <message>
        <source>Open settings tab</source>
        <translation>Открыть вкладку «Настройки»</translation>
    </message>
    <message>
        <source>Open logging tab</source>
        <translation>Открыть вкладку «Журналы»</translation>
    </message>
    <message>
        <source>Open servers tab</source>
        <translation>Открыть вкладку «Серверы»</translation>
    </message>
    <message>
        <source>Fullscreen mode</source>
        <translation>Полноэкранный режим</translation>
    </message>
    <message>
        <source>Open/close control section</source>
        <translation>Открыть/закрыть область управления</translation>
    </message>
    <message>
        <source>Set focus to filter text field</source>
        <translation>Перейти к полю фильтра</translation>
    </message>
    <message>
        <source>Show/hide search bar</source>
        <translation>Показать/скрыть строку поиска</translation>
    </message>
    <message>
        <source>Connections. Grid: abonents, groups</source>
        <translation>Подключения. Таблицы: абоненты, группы</translation>
    </message>
    <message>
        <source>Switch between workspace halves</source>
        <translation>Переключение между половинами рабочей области</translation>
    </message>
    <message>
        <source>Switch between abonents, groups, properties</source>
        <translation>Переключение между абонентами, группами, свойствами</translation>
    </message>
    <message>
        <source>Switch between abonents, groups, filters</source>
        <translation>Переключение между абонентами, группами, фильтрами</translation>
    </message>
    <message>
        <source>Follow to assigned abonent</source>
        <translation>Перейти к назначенному абоненту</translation>
    </message>
    <message>
        <source>Collapse/expand all table rows</source>
        <translation>Свернуть/развернуть все строки таблицы</translation>
    </message>
    <message>
        <source>Assign abonent slot for control</source>
        <translation>Назначить слот абонента для управления</translation>
    </message>
    <message>
        <source>Connections. Properties</source>
        <translation>Подключения. Свойства</translation>
    </message>
    <message>
        <source>Collapse/expand all properties areas</source>
        <translation>Свернуть/развернуть все области свойств</translation>
    </message>
    <message>
        <source>Expand device properties area</source>
        <translation>Развернуть область свойств устройства</translation>
    </message>
    <message>
        <source>Expand levels area</source>
        <translation>Развернуть область уровней</translation>
    </message>
    <message>
        <source>Expand %1 specific properties</source>
        <translation>Развернуть особые свойства %1</translation>
    </message>
    <message>
        <source>Connections. Grid abonents</source>
        <translation>Подключения. Таблица абонентов</translation>
    </message>
    <message>
        <source>On/Off listen to selected abonent</source>
        <translation>Вкл./выкл. прослушивание выбранного абонента</translation>
    </message>
    <message>
        <source>On/Off speak to selected abonent</source>
        <translation>Вкл./выкл. разговор с выбранным абонентом</translation>
    </message>
    <message>
        <source>On/Off dialog to selected abonent</source>
        <translation>Вкл./выкл. диалог с выбранным абонентом</translation>
    </message>
    <message>
        <source>On/Off Tone1 on selected abonent</source>
        <translation>Вкл./выкл. тон 1 на выбранном абоненте</translation>
    </message>
    <message>
        <source>On/Off Loop on selected abonent</source>
        <translation>Вкл./выкл. петлю на выбранном абоненте</translation>
    </message>
    <message>
        <source>On/Off loopback on selected abonent</source>
        <translation>Вкл./выкл. обратную петлю на выбранном абоненте</translation>
    </message>
    <message>
        <source>Disable all installed test modes</source>
        <translation>Отключить все установленные тестовые режимы</translation>
    </message>
    <message>
        <source>Connections. Grid groups</source>
        <translation>Подключения. Таблица групп</translation>
    </message>
    <message>
        <source>Create group</source>
        <translation>Создать группу</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Reset selection</source>
        <translation>Сбросить выделение</translation>
    </message>
</context>
<context>
    <name>SinusDetectorTabArea</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Detector/generator freq</source>
        <translation>Частота детектора/генератора</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Порог</translation>
    </message>
    <message>
        <source>Generator dBFS</source>
        <translation>Генератор, dBFS</translation>
    </message>
</context>
<context>
    <name>SinusDetectorTableView</name>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Тон</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Петля</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Прослушать</translation>
    </message>
</context>
<context>
    <name>SipNumbersArea</name>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Def.</source>
        <translation>Ум.</translation>
    </message>
</context>
<context>
    <name>SlotFilterPopup</name>
    <message>
        <source>Device Type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>Номер страницы</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Кнопка</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SlotInConnectionEntry</name>
    <message>
        <source> (copy of %1)</source>
        <translation> (копия %1)</translation>
    </message>
</context>
<context>
    <name>SpeakerCheck</name>
    <message>
        <source>Speaker check</source>
        <translation>Проверка динамика</translation>
    </message>
</context>
<context>
    <name>StatColumnsMenu</name>
    <message>
        <source>Change columns...</source>
        <translation>Изменить столбцы...</translation>
    </message>
    <message>
        <source>Hide column</source>
        <translation>Скрыть столбец</translation>
    </message>
</context>
<context>
    <name>StateMachineEditArea</name>
    <message>
        <source>Result:</source>
        <translation>Результат:</translation>
    </message>
    <message>
        <source>Addresses</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>Mail server</source>
        <translation>Почтовый сервер</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Предмет</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Основное содержание</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Название устройства</translation>
    </message>
    <message>
        <source>Abonent Name</source>
        <translation>Название абонента</translation>
    </message>
    <message>
        <source>Automation ID</source>
        <translation>ID автоматизации</translation>
    </message>
    <message>
        <source>Connection State</source>
        <translation>Сост. подключения</translation>
    </message>
    <message>
        <source>SIP status</source>
        <translation>Статус SIP</translation>
    </message>
    <message>
        <source>Server role</source>
        <translation>Роль сервера</translation>
    </message>
    <message>
        <source>ON / OFF</source>
        <translation>ON / OFF</translation>
    </message>
    <message>
        <source>Switch operation</source>
        <translation>Операция переключения</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>GPIO number</source>
        <translation>Номер GPIO</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
</context>
<context>
    <name>StateMachineEditPopup</name>
    <message>
        <source>Аdd </source>
        <translation>Добавить </translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>StateMachineFieldsListView</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>StateMachineVariableTextArea</name>
    <message>
        <source>Insert EQUALS operator</source>
        <translation>Вставить оператор РАВНО</translation>
    </message>
    <message>
        <source>Insert NOT EQUALS operator</source>
        <translation>Вставить оператор НЕ РАВНО</translation>
    </message>
    <message>
        <source>Insert logical AND</source>
        <translation>Вставить логическое И</translation>
    </message>
    <message>
        <source>Insert logical OR</source>
        <translation>Вставить логическое ИЛИ</translation>
    </message>
    <message>
        <source>Insert logical NOT</source>
        <translation>Вставить логическое НЕ</translation>
    </message>
    <message>
        <source>Insert brackets</source>
        <translation>Вставить скобки</translation>
    </message>
</context>
<context>
    <name>StateMachinesArea</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Деактивировать</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Активировать</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>State machine properties</source>
        <translation>Свойства автомата</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Remove state machine</source>
        <translation>Удаление автомата</translation>
    </message>
    <message>
        <source>Please confirm removing state machine</source>
        <translation>Подтвердите удаление автомата</translation>
    </message>
</context>
<context>
    <name>StateMachinesPropertiesArea</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>State machine enabled</source>
        <translation>Автомат включён</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Startup condition</source>
        <translation>Условие запуска</translation>
    </message>
    <message>
        <source>Permission to perform an action at startup</source>
        <translation>Разрешение выполнять действие при запуске</translation>
    </message>
    <message>
        <source>On events</source>
        <translation>События включения</translation>
    </message>
    <message>
        <source>Off events</source>
        <translation>События выключения</translation>
    </message>
    <message>
        <source>On condition</source>
        <translation>Условие включения</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Условие</translation>
    </message>
    <message>
        <source>Off condition</source>
        <translation>Условие выключения</translation>
    </message>
    <message>
        <source>On actions</source>
        <translation>Действия включения</translation>
    </message>
    <message>
        <source>Off actions</source>
        <translation>Действия выключения</translation>
    </message>
    <message>
        <source>Trigger count</source>
        <translation>Число срабатываний</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Validation errors</source>
        <translation>Ошибки проверки</translation>
    </message>
    <message>
        <source>Runtime errors</source>
        <translation>Ошибки выполнения</translation>
    </message>
    <message>
        <source>start variable</source>
        <translation>переменные включения</translation>
    </message>
    <message>
        <source>on event</source>
        <translation>событие включения</translation>
    </message>
    <message>
        <source>off event</source>
        <translation>событие выключения</translation>
    </message>
    <message>
        <source>on variable</source>
        <translation>переменную включения</translation>
    </message>
    <message>
        <source>off variable</source>
        <translation>переменную выключения</translation>
    </message>
    <message>
        <source>on action</source>
        <translation>действие при включении</translation>
    </message>
    <message>
        <source>off action</source>
        <translation>действие при выключении</translation>
    </message>
</context>
<context>
    <name>StatisticsArea</name>
    <message>
        <source>Settings menu</source>
        <translation>Меню настроек</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Фильтры</translation>
    </message>
    <message>
        <source>Commutation Type</source>
        <translation>Тип коммутации</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Connection Title</source>
        <translation>Название соединения</translation>
    </message>
    <message>
        <source>Abonent Title</source>
        <translation>Название абонента</translation>
    </message>
    <message>
        <source>DeviceId</source>
        <translation>ID устройства</translation>
    </message>
    <message>
        <source>User Created</source>
        <translation>Создал</translation>
    </message>
    <message>
        <source>User Deleted</source>
        <translation>Удалил</translation>
    </message>
    <message>
        <source>Interval Start </source>
        <translation>Начало интервала </translation>
    </message>
    <message>
        <source>Interval End </source>
        <translation>Конец интервала </translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Очистить фильтр</translation>
    </message>
    <message>
        <source>Total connections created: </source>
        <translation>Всего создано соединений: </translation>
    </message>
    <message>
        <source>Total connections deleted: </source>
        <translation>Всего удалено соединений: </translation>
    </message>
    <message>
        <source>Total active time: </source>
        <translation>Общее время активности: </translation>
    </message>
</context>
<context>
    <name>StatisticsCommon</name>
    <message>
        <source>Last operation to db server </source>
        <translation>Последняя операция с сервером БД </translation>
    </message>
    <message>
        <source> failed: </source>
        <translation> не выполнена: </translation>
    </message>
    <message>
        <source>Last loaded on </source>
        <translation>Последняя загрузка: </translation>
    </message>
    <message>
        <source>Last loaded failed on </source>
        <translation>Последняя загрузка не удалась: </translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Запросить</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Press Escape to cancel the operation</source>
        <translation>Нажмите Escape для отмены операции</translation>
    </message>
    <message>
        <source>page:button, page:button</source>
        <translation>страница:кнопка, страница:кнопка</translation>
    </message>
    <message>
        <source>Error: </source>
        <translation>Ошибка: </translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>нет ответа</translation>
    </message>
</context>
<context>
    <name>StatisticsLogsArea</name>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Фильтры</translation>
    </message>
    <message>
        <source>Abonent Title</source>
        <translation>Название абонента</translation>
    </message>
    <message>
        <source>Device Id</source>
        <translation>ID устройства</translation>
    </message>
    <message>
        <source>Connection Id</source>
        <translation>ID соединения</translation>
    </message>
    <message>
        <source>Connection Title</source>
        <translation>Название соединения</translation>
    </message>
    <message>
        <source>Slot types</source>
        <translation>Типы слотов</translation>
    </message>
    <message>
        <source>Slots</source>
        <translation>Слоты</translation>
    </message>
    <message>
        <source>Variable Types</source>
        <translation>Типы переменных</translation>
    </message>
    <message>
        <source>Interval Start </source>
        <translation>Начало интервала </translation>
    </message>
    <message>
        <source>Interval End </source>
        <translation>Конец интервала </translation>
    </message>
    <message>
        <source>Fetch internal event</source>
        <translation>Запрашивать внутренние события</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Очистить фильтр</translation>
    </message>
</context>
<context>
    <name>StatisticsTabArea</name>
    <message>
        <source>Connected to </source>
        <translation>Подключено к </translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Действия</translation>
    </message>
    <message>
        <source>Audit</source>
        <translation>Аудит</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Система</translation>
    </message>
</context>
<context>
    <name>StubsRelayBlock</name>
    <message>
        <source>Stubs</source>
        <translation>Заглушки</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Реле</translation>
    </message>
</context>
<context>
    <name>SynchronizationProperties</name>
    <message>
        <source>Enabled</source>
        <translation>Активирован</translation>
    </message>
    <message>
        <source>PTP</source>
        <translation>PTP</translation>
    </message>
    <message>
        <source>Audio Resampler Mode</source>
        <translation>Режим аудио ресемплера</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Не применима</translation>
    </message>
    <message>
        <source>Very high</source>
        <translation>Очень высокая</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокая</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкая</translation>
    </message>
    <message>
        <source>ByPass</source>
        <translation>Обход</translation>
    </message>
    <message>
        <source>CPU usage</source>
        <translation>Нагрузка ЦПУ</translation>
    </message>
    <message>
        <source>Rtp synchronization version</source>
        <translation>RTP версия синхронизации</translation>
    </message>
    <message>
        <source>Legacy device type</source>
        <translation>Внутренняя устройства</translation>
    </message>
</context>
<context>
    <name>SystemLogsArea</name>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Log level</source>
        <translation>Уровень журнала</translation>
    </message>
    <message>
        <source>Show no level</source>
        <translation>Показывать без уровня</translation>
    </message>
    <message>
        <source>Auto refresh</source>
        <translation>Автообновление</translation>
    </message>
    <message>
        <source>Pull new logs</source>
        <translation>Получить новые записи</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Фильтры</translation>
    </message>
    <message>
        <source>Interval Start </source>
        <translation>Начало интервала </translation>
    </message>
    <message>
        <source>Interval End </source>
        <translation>Конец интервала </translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Очистить фильтр</translation>
    </message>
</context>
<context>
    <name>TableColumnsArea</name>
    <message>
        <source>Table columns</source>
        <translation>Столбцы таблиц</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Selector</source>
        <translation>Селектор</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Очистить все</translation>
    </message>
</context>
<context>
    <name>TestsArea</name>
    <message>
        <source>Device deleted</source>
        <translation>Устройство удалено</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Пройден</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Preparation</source>
        <translation>Подготовка</translation>
    </message>
    <message>
        <source>Preparation error</source>
        <translation>Ошибка подготовки</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>Выполняется</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>Не запущен</translation>
    </message>
    <message>
        <source>Force stop test on another admin</source>
        <translation>Принудительная остановка теста другого администратора</translation>
    </message>
    <message>
        <source>Please confirm stopping test on another admin</source>
        <translation>Подтвердите остановку теста, запущенного другим администратором</translation>
    </message>
    <message>
        <source>Tests config</source>
        <translation>Настройки тестов</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Check net errors amount</source>
        <translation>Проверок сетевых ошибок</translation>
    </message>
    <message>
        <source>Parallel quality meters amount</source>
        <translation>Параллельных измерителей качества</translation>
    </message>
    <message>
        <source>Sinus generator freq, Hz</source>
        <translation>Частота генератора синуса, Гц</translation>
    </message>
    <message>
        <source>Test restart amount</source>
        <translation>Перезапусков теста</translation>
    </message>
    <message>
        <source>Quality meter config    </source>
        <translation>Настройки измерителя качества    </translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Шаги</translation>
    </message>
    <message>
        <source>Window size</source>
        <translation>Размер окна</translation>
    </message>
    <message>
        <source>Sample freq, Hz</source>
        <translation>Частота дискретизации, Гц</translation>
    </message>
    <message>
        <source>Window type</source>
        <translation>Тип окна</translation>
    </message>
    <message>
        <source>Async mode</source>
        <translation>Асинхронный режим</translation>
    </message>
    <message>
        <source>Test state: </source>
        <translation>Состояние теста: </translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>Устройство не подключено</translation>
    </message>
    <message>
        <source>In process</source>
        <translation>Выполняется</translation>
    </message>
    <message>
        <source>In process from another administrator</source>
        <translation>Выполняется другим администратором</translation>
    </message>
</context>
<context>
    <name>TreeColumnsMenu</name>
    <message>
        <source>Change columns...</source>
        <translation>Изменить столбцы...</translation>
    </message>
    <message>
        <source>Hide column</source>
        <translation>Скрыть столбец</translation>
    </message>
    <message>
        <source>Show channel slots</source>
        <translation>Показывать слоты каналов</translation>
    </message>
    <message>
        <source>Occupied</source>
        <translation>Занятые</translation>
    </message>
    <message>
        <source>No empty page</source>
        <translation>Без пустых страниц</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Export of reports</source>
        <translation>Экспорт отчётов</translation>
    </message>
    <message>
        <source>Devices ...</source>
        <translation>Устройства ...</translation>
    </message>
    <message>
        <source>Abonents ...</source>
        <translation>Абоненты ...</translation>
    </message>
    <message>
        <source>Slots ...</source>
        <translation>Слоты ...</translation>
    </message>
</context>
<context>
    <name>TruePeakAndThdNForAbonentsCheck</name>
    <message>
        <source>VX-604-line relay check</source>
        <translation>Проверка реле VX-604-line</translation>
    </message>
    <message>
        <source>THD+n VX-604-line check</source>
        <translation>Проверка THD+n VX-604-line</translation>
    </message>
    <message>
        <source>VX-604-AES relay check</source>
        <translation>Проверка реле VX-604-AES</translation>
    </message>
    <message>
        <source>THD+n VX-604-AES check</source>
        <translation>Проверка THD+n VX-604-AES</translation>
    </message>
    <message>
        <source>THD+n VX-604-Dante check</source>
        <translation>Проверка THD+n VX-604-Dante</translation>
    </message>
</context>
<context>
    <name>TruePeakAndThdNHeader</name>
    <message>
        <source>Thd+n, % &lt;</source>
        <translation>THD+n, % &lt;</translation>
    </message>
    <message>
        <source>&lt; Level, dBFS &lt;</source>
        <translation>&lt; Уровень, dBFS &lt;</translation>
    </message>
    <message>
        <source>Generator dBFS:</source>
        <translation>Генератор, dBFS:</translation>
    </message>
</context>
<context>
    <name>TruePeakAndThdNLeftRightCheck</name>
    <message>
        <source>Output headset headphone check</source>
        <translation>Проверка выхода наушников гарнитуры</translation>
    </message>
    <message>
        <source>Line output check</source>
        <translation>Проверка линейного выхода</translation>
    </message>
    <message>
        <source>Left abonent ID</source>
        <translation>ID левого абонента</translation>
    </message>
    <message>
        <source>Right abonent ID</source>
        <translation>ID правого абонента</translation>
    </message>
</context>
<context>
    <name>TrunksTabArea</name>
    <message>
        <source>Common</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включён</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Operation Mode</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>Self</source>
        <translation>Свой</translation>
    </message>
    <message>
        <source>Partner</source>
        <translation>Партнер</translation>
    </message>
    <message>
        <source>Trunk</source>
        <translation>Транк</translation>
    </message>
    <message>
        <source>Server A</source>
        <translation>Сервер A</translation>
    </message>
    <message>
        <source>Server B</source>
        <translation>Сервер B</translation>
    </message>
    <message>
        <source>IP 1</source>
        <translation>IP 1</translation>
    </message>
    <message>
        <source>IP 2</source>
        <translation>IP 2</translation>
    </message>
    <message>
        <source>Secure TCP</source>
        <translation>Защищённый TCP</translation>
    </message>
    <message>
        <source>TCP port</source>
        <translation>TCP-порт</translation>
    </message>
    <message>
        <source>Delete trunk</source>
        <translation>Удаление транка</translation>
    </message>
    <message>
        <source>Please confirm deleting trunk ID: </source>
        <translation>Подтвердите удаление транка с ID: </translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Trunk properties</source>
        <translation>Свойства транка</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Go to trunk device</source>
        <translation>Перейти к устройству транка</translation>
    </message>
</context>
<context>
    <name>UserForm</name>
    <message>
        <source>Connections</source>
        <translation>Подключения</translation>
    </message>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Autogroups</source>
        <translation>Автогруппы</translation>
    </message>
    <message>
        <source>Selector groups</source>
        <translation>Группы селектора</translation>
    </message>
    <message>
        <source>Selector devices</source>
        <translation>Устройства селектора</translation>
    </message>
    <message>
        <source>Free assigment</source>
        <translation>Свободное назначение</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>I/O Layout</source>
        <translation>Раскладка каналов</translation>
    </message>
    <message>
        <source>Trunks</source>
        <translation>Транки</translation>
    </message>
    <message>
        <source>Automation</source>
        <translation>Автоматизация</translation>
    </message>
    <message>
        <source>GPIO</source>
        <translation>GPIO</translation>
    </message>
    <message>
        <source>State machines</source>
        <translation>Конечные автоматы</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Журналы</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Действия</translation>
    </message>
    <message>
        <source>Audit</source>
        <translation>Аудит</translation>
    </message>
    <message>
        <source>Audio processing</source>
        <translation>Обработка звука</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Layouts</source>
        <translation>Раскладки</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message>
        <source>Servers state</source>
        <translation>Состояние серверов</translation>
    </message>
    <message>
        <source>Servers statistics</source>
        <translation>Статистика серверов</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Administration</source>
        <translation>Администрирование</translation>
    </message>
    <message>
        <source>Complex parameters</source>
        <translation>Комплексные параметры</translation>
    </message>
    <message>
        <source>Connection profiles</source>
        <translation>Профили подключений</translation>
    </message>
    <message>
        <source>Mail servers</source>
        <translation>Почтовые серверы</translation>
    </message>
    <message>
        <source>Table columns</source>
        <translation>Столбцы таблиц</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Горячие клавиши</translation>
    </message>
    <message>
        <source>Custom attributes</source>
        <translation>Пользовательские атрибуты</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Изменить...</translation>
    </message>
    <message>
        <source>Literal hiding mode is enabled!</source>
        <translation>Включён режим скрытия символов!</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Visible tabs</source>
        <translation>Видимые вкладки</translation>
    </message>
</context>
<context>
    <name>UsersArea</name>
    <message>
        <source>Delete user</source>
        <translation>Удаление пользователя</translation>
    </message>
    <message>
        <source>Please confirm deleting user %1</source>
        <translation>Подтвердите удаление пользователя %1</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Пользователи</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Разблокировать</translation>
    </message>
    <message>
        <source>Edit user</source>
        <translation>Изменение пользователя</translation>
    </message>
    <message>
        <source>Create user</source>
        <translation>Создание пользователя</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>VolumeLevelsControlVerticalCompact</name>
    <message>
        <source>In:</source>
        <translation>Вход:</translation>
    </message>
    <message>
        <source>Out:</source>
        <translation>Выход:</translation>
    </message>
</context>
<context>
    <name>VolumeLevelsControlVerticalDefault</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>In:</source>
        <translation>Вход:</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Прием</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Петля</translation>
    </message>
    <message>
        <source>Loop back</source>
        <translation>Обратная петля</translation>
    </message>
    <message>
        <source>Out:</source>
        <translation>Выход:</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Передача</translation>
    </message>
    <message>
        <source>Tone#1</source>
        <translation>Тон#1</translation>
    </message>
    <message>
        <source>Tone#2</source>
        <translation>Тон#2</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>дБ</translation>
    </message>
</context>
<context>
    <name>VolumeLevelsControlVerticalExtended</name>
    <message>
        <source>AB</source>
        <translation>АБ</translation>
    </message>
    <message>
        <source>In:</source>
        <translation>Вход:</translation>
    </message>
    <message>
        <source>Out:</source>
        <translation>Выход:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>SRV</source>
        <translation>СРВ</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>дБ</translation>
    </message>
</context>
</TS>
