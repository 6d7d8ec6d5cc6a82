<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>AccessibilityLabels</name>
    <message>
        <source>Eject “%1”</source>
        <extracomment>Accessibility label of the Eject button</extracomment>
        <translation>Извлечь «%1»</translation>
    </message>
    <message>
        <source>Mount “%1”</source>
        <extracomment>Accessibility label of the Mount button</extracomment>
        <translation>Подключить «%1»</translation>
    </message>
    <message>
        <source>Unmount “%1”</source>
        <extracomment>Accessibility label of the Unmount button</extracomment>
        <translation>Отключить «%1»</translation>
    </message>
    <message>
        <source>Edit “%1”</source>
        <extracomment>Accessibility label of the Edit button</extracomment>
        <translation>Изменить «%1»</translation>
    </message>
    <message>
        <source>Delete “%1”</source>
        <extracomment>Accessibility label of the Delete button</extracomment>
        <translation>Удалить «%1»</translation>
    </message>
    <message>
        <source>Accessibility Busy</source>
        <comment>Busy</comment>
        <translation>Занято</translation>
    </message>
    <message>
        <source>Open in File Manager “%1”</source>
        <extracomment>Accessibility label of the Open in File Manager button</extracomment>
        <translation>Открыть в файловом менеджере «%1»</translation>
    </message>
</context>
<context>
    <name>ActionTitles</name>
    <message>
        <source>Mount All Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>Подключить все тома</translation>
    </message>
    <message>
        <source>Unmount All Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>Отключить все тома</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <comment>Shortcuts action title</comment>
        <translation>Извлечь все внешние диски</translation>
    </message>
    <message>
        <source>Mount All Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>Подключить все сетевые ресурсы</translation>
    </message>
    <message>
        <source>Unmount All Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>Отключить все сетевые ресурсы</translation>
    </message>
    <message>
        <source>Get Mounted Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>Получить подключённые тома</translation>
    </message>
    <message>
        <source>Get Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>Получить сетевые ресурсы</translation>
    </message>
    <message>
        <source>Mount Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>Подключить том</translation>
    </message>
    <message>
        <source>Unmount Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>Отключить том</translation>
    </message>
    <message>
        <source>Eject Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>Извлечь том</translation>
    </message>
    <message>
        <source>Is Volume Mounted</source>
        <comment>Shortcuts action title</comment>
        <translation>Проверить, подключён ли том</translation>
    </message>
    <message>
        <source>Mount Network Share</source>
        <comment>Shortcuts action title</comment>
        <translation>Подключить сетевой ресурс</translation>
    </message>
    <message>
        <source>Unmount Network Share</source>
        <comment>Shortcuts action title</comment>
        <translation>Отключить сетевой ресурс</translation>
    </message>
    <message>
        <source>Mount all volumes with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Подключить все тома с помощью %1</translation>
    </message>
    <message>
        <source>Mount all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Подключить все накопители с помощью %1</translation>
    </message>
    <message>
        <source>Unmount all volumes with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Отключить все тома с помощью %1</translation>
    </message>
    <message>
        <source>Unmount all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Отключить все накопители с помощью %1</translation>
    </message>
    <message>
        <source>Eject all external disks with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Извлечь все внешние диски с помощью %1</translation>
    </message>
    <message>
        <source>Eject all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Извлечь все накопители с помощью %1</translation>
    </message>
    <message>
        <source>Mount a network share with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Подключить сетевой ресурс с помощью %1</translation>
    </message>
    <message>
        <source>Unmount a network share with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Отключить сетевой ресурс с помощью %1</translation>
    </message>
    <message>
        <source>Mount all network shares with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Подключить все сетевые ресурсы с помощью %1</translation>
    </message>
    <message>
        <source>Unmount all network shares with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Отключить все сетевые ресурсы с помощью %1</translation>
    </message>
    <message>
        <source>Mount a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Подключить том с помощью %1</translation>
    </message>
    <message>
        <source>Unmount a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Отключить том с помощью %1</translation>
    </message>
    <message>
        <source>Eject a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Извлечь том с помощью %1</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Settings Could Not Be Read</source>
        <extracomment>Alert title</extracomment>
        <translation>Не удалось прочитать настройки</translation>
    </message>
    <message>
        <source>The settings file was damaged, so Larkspire started with default settings. The damaged file was kept as:

%1</source>
        <extracomment>Alert message; %1 is the path of the kept copy</extracomment>
        <translation>Файл настроек был повреждён, поэтому Larkspire запущен с настройками по умолчанию. Повреждённый файл сохранён здесь:

%1</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button title</extracomment>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Full Disk Access Recommended</source>
        <extracomment>Alert title</extracomment>
        <translation>Рекомендуется полный доступ к диску</translation>
    </message>
    <message>
        <source>To ensure Larkspire can see all disk types and prevent errors, please grant Full Disk Access.

On this computer, Larkspire has it when your user may read the folder %1. Click “Open Folder” to show it in your file manager, then allow reading it, or run chmod u+rx on it.</source>
        <extracomment>Alert message</extracomment>
        <translation>Чтобы Larkspire видел все типы дисков и избегал ошибок, предоставьте ему полный доступ к диску.

На этом компьютере он есть, когда вашему пользователю разрешено читать папку %1. Нажмите «Открыть папку», чтобы показать её в файловом менеджере, затем разрешите её чтение или выполните для неё chmod u+rx.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <extracomment>Button title</extracomment>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Button title</extracomment>
        <translation>Позже</translation>
    </message>
    <message>
        <source>Could Not Open the Settings</source>
        <translation>Не удалось открыть настройки</translation>
    </message>
</context>
<context>
    <name>BehaviorSettingsSection</name>
    <message>
        <source>Updating startup rules…</source>
        <translation>Обновление правил запуска…</translation>
    </message>
    <message numerus="yes">
        <source>startup.blocked.count</source>
        <translation>
            <numerusform>Правило запуска задано для %n диска.</numerusform>
            <numerusform>Правило запуска задано для %n дисков.</numerusform>
            <numerusform>Правило запуска задано для %n дисков.</numerusform>
        </translation>
    </message>
    <message>
        <source>No disk has a startup rule yet. Blocked disks get one the next time they&apos;re connected.</source>
        <translation>Ни у одного диска пока нет правила запуска. Заблокированные диски получат его при следующем подсоединении.</translation>
    </message>
    <message>
        <source>Login Item Error</source>
        <comment>Larkspire could not change its login item: %1</comment>
        <extracomment>Login item failure</extracomment>
        <translation>Larkspire не удалось изменить свой объект входа: %1</translation>
    </message>
</context>
<context>
    <name>BlockingProcessNames</name>
    <message>
        <source>Spotlight indexing</source>
        <extracomment>Blocking process: Spotlight is indexing the disk</extracomment>
        <translation>Индексирование Spotlight</translation>
    </message>
    <message>
        <source>Terminal shell</source>
        <extracomment>Blocking process: a shell (zsh, bash) open on the disk</extracomment>
        <translation>Оболочка Терминала</translation>
    </message>
    <message>
        <source>macOS file tracking</source>
        <extracomment>Blocking process: fseventsd, records file changes</extracomment>
        <translation>Отслеживание файлов macOS</translation>
    </message>
    <message>
        <source>Malware scan</source>
        <extracomment>Blocking process: XProtect scanning the disk</extracomment>
        <translation>Проверка на вредоносное ПО</translation>
    </message>
    <message>
        <source>Disk check</source>
        <extracomment>Blocking process: fsck checking the disk</extracomment>
        <translation>Проверка диска</translation>
    </message>
</context>
<context>
    <name>BulkVolumeActions</name>
    <message>
        <source>Failed to eject “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Не удалось извлечь «%1», так как он сейчас используется «%2».</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Не удалось извлечь «%1», так как он сейчас используется другим приложением.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because one of its volumes is busy or in use.</source>
        <extracomment>Error message</extracomment>
        <translation>Не удалось извлечь «%1», так как один из его томов занят или используется.</translation>
    </message>
    <message>
        <source>diskutil exited with code %1.</source>
        <extracomment>Disk operation error; process exit code</extracomment>
        <translation>diskutil завершил работу с кодом %1.</translation>
    </message>
    <message>
        <source>The operation timed out after %1&#xa0;seconds.</source>
        <extracomment>Disk operation error; number of seconds</extracomment>
        <translation>Время ожидания операции истекло через %1&#xa0;с.</translation>
    </message>
</context>
<context>
    <name>BusFailureCause</name>
    <message>
        <source>the session bus gave no reason</source>
        <translation>сеансовая шина не сообщила причину</translation>
    </message>
    <message>
        <source>the session bus answered with the error %1</source>
        <translation>сеансовая шина ответила ошибкой %1</translation>
    </message>
    <message>
        <source>no address</source>
        <translation>адрес не задан</translation>
    </message>
    <message>
        <source>no session bus answers at %1</source>
        <translation>по адресу %1 не отвечает ни одна сеансовая шина</translation>
    </message>
    <message>
        <source>%1 is not the address of a bus</source>
        <translation>%1 — не адрес шины</translation>
    </message>
    <message>
        <source>the session bus at %1 refused this user</source>
        <translation>сеансовая шина по адресу %1 отказала этому пользователю</translation>
    </message>
    <message>
        <source>the session bus at %1 did not answer in time</source>
        <translation>сеансовая шина по адресу %1 не ответила вовремя</translation>
    </message>
    <message>
        <source>no answer came in time</source>
        <translation>ответ не пришёл вовремя</translation>
    </message>
    <message>
        <source>only the user who runs Larkspire may run its actions</source>
        <translation>выполнять действия Larkspire может только пользователь, который его запустил</translation>
    </message>
    <message>
        <source>the session bus is out of resources</source>
        <translation>сеансовая шина перегружена</translation>
    </message>
    <message>
        <source>the connection to the session bus was lost</source>
        <translation>соединение с сеансовой шиной потеряно</translation>
    </message>
</context>
<context>
    <name>CircularProgressRing</name>
    <message>
        <source>Accessibility Percent Used</source>
        <comment>%1% used</comment>
        <translation>Использовано %1%</translation>
    </message>
</context>
<context>
    <name>CustomMountPointValidator</name>
    <message>
        <source>Custom Mount Point Empty Path</source>
        <comment>Enter a folder for the mount point.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Укажите папку для точки подключения.</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Absolute</source>
        <comment>The mount point must be a full path starting with “/”.</comment>
        <translation>Точка подключения должна быть полным путём, начинающимся с «/».</translation>
    </message>
    <message>
        <source>Custom Mount Point Cannot Be Root</source>
        <comment>The mount point cannot be the root folder “/”.</comment>
        <translation>Точкой подключения не может быть корневая папка «/».</translation>
    </message>
    <message>
        <source>Custom Mount Point Control Characters</source>
        <comment>The folder or the volume holds a line break or another control character that /etc/fstab cannot hold.</comment>
        <translation>Папка или том содержит разрыв строки или другой управляющий символ, который не может содержаться в /etc/fstab.</translation>
    </message>
    <message>
        <source>Custom Mount Point In Use</source>
        <comment>“%1” is already mounted at this folder.</comment>
        <extracomment>Custom mount point validation; %1 = the name of the volume mounted there</extracomment>
        <translation>В этой папке уже подключён «%1».</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Folder</source>
        <comment>The mount point must be a folder, not a file.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Точка подключения должна быть папкой, а не файлом.</translation>
    </message>
    <message>
        <source>Custom Mount Point Symbolic Link</source>
        <comment>“%1” is a symbolic link. Choose the folder it points to, or another folder.</comment>
        <extracomment>Custom mount point validation; %1 = the path of the symbolic link in it</extracomment>
        <translation>«%1» — символическая ссылка. Выберите папку, на которую она указывает, или другую папку.</translation>
    </message>
    <message>
        <source>Custom Mount Point Part Not Folder</source>
        <comment>“%1” is a file, not a folder, so the mount point cannot lie inside it. Choose another folder.</comment>
        <extracomment>Custom mount point validation; %1 = the part of the path that is a file, not a folder</extracomment>
        <translation>«%1» — файл, а не папка, поэтому точка подключения не может находиться внутри него. Выберите другую папку.</translation>
    </message>
    <message>
        <source>Mount Point Dot Folder</source>
        <comment>“%1” passes through “.” or “..”. Enter the folder’s full path without them.</comment>
        <extracomment>Mount point validation; %1 = the folder path as stored</extracomment>
        <translation>«%1» проходит через «.» или «..». Введите полный путь к папке без них.</translation>
    </message>
    <message>
        <source>You may not create folders there.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>У вас нет прав создавать папки в этом месте.</translation>
    </message>
    <message>
        <source>The disk that would hold it is read-only.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Диск, на котором она должна находиться, доступен только для чтения.</translation>
    </message>
    <message>
        <source>The disk that would hold it is full.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Диск, на котором она должна находиться, заполнен.</translation>
    </message>
    <message>
        <source>A folder on its path is missing.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Одна из папок на этом пути не найдена.</translation>
    </message>
    <message>
        <source>A part of its path is a file, not a folder.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Часть этого пути — файл, а не папка.</translation>
    </message>
    <message>
        <source>A name in its path is too long.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Одно из имён в этом пути слишком длинное.</translation>
    </message>
    <message>
        <source>A part of its path is a symbolic link.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Часть этого пути — символическая ссылка.</translation>
    </message>
    <message>
        <source>The disk that would hold it did not respond correctly.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Диск, на котором она должна находиться, ответил с ошибкой.</translation>
    </message>
    <message>
        <source>The system refused it (error %1).</source>
        <extracomment>Why a mount point folder could not be created; %1 = the system&apos;s error number</extracomment>
        <translation>Система отказала (ошибка %1).</translation>
    </message>
</context>
<context>
    <name>DiskAndVolumesView</name>
    <message>
        <source>APFS Container • %1</source>
        <extracomment>APFS container row; %1 is its device name</extracomment>
        <translation>Контейнер APFS • %1</translation>
    </message>
</context>
<context>
    <name>DiskHeaderRow</name>
    <message>
        <source>SMART status: failing — back up this disk</source>
        <translation>Состояние SMART: сбой — создайте резервную копию этого диска</translation>
    </message>
    <message>
        <source>A volume on this disk is protected. Turn off Protect to eject it.</source>
        <extracomment>Tooltip</extracomment>
        <translation>Один из томов этого диска защищён. Выключите защиту, чтобы извлечь его.</translation>
    </message>
    <message>
        <source>Eject</source>
        <extracomment>Tooltip</extracomment>
        <translation>Извлечь</translation>
    </message>
    <message>
        <source>Accessibility Expanded</source>
        <comment>Expanded</comment>
        <extracomment>Accessibility value of a disk row whose volumes are shown</extracomment>
        <translation>Развёрнуто</translation>
    </message>
    <message>
        <source>Accessibility Collapsed</source>
        <comment>Collapsed</comment>
        <extracomment>Accessibility value of a disk row whose volumes are hidden</extracomment>
        <translation>Свёрнуто</translation>
    </message>
</context>
<context>
    <name>DiskListParser</name>
    <message>
        <source>Unknown</source>
        <extracomment>Unknown connection type</extracomment>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Apple RAID</source>
        <extracomment>Apple RAID</extracomment>
        <translation>RAID-массив Apple</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <extracomment>Disk Image</extracomment>
        <translation>Образ диска</translation>
    </message>
    <message>
        <source>Could not read storage details.</source>
        <extracomment>Shown when a volume&apos;s used/free space cannot be read</extracomment>
        <translation>Не удалось прочитать сведения о хранилище.</translation>
    </message>
</context>
<context>
    <name>DiskUsage</name>
    <message>
        <source>DiskUsageUsedFree</source>
        <comment>%1 / %2 (%3 free)</comment>
        <translation>%1 / %2 (свободно %3)</translation>
    </message>
</context>
<context>
    <name>DiskUtilErrorClassifier</name>
    <message>
        <source>An unknown error occurred while trying to mount “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>При подключении «%1» произошла неизвестная ошибка.</translation>
    </message>
    <message>
        <source>An unknown error occurred while trying to unmount “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>При отключении «%1» произошла неизвестная ошибка.</translation>
    </message>
    <message>
        <source>An unknown error occurred while trying to eject “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>При извлечении «%1» произошла неизвестная ошибка.</translation>
    </message>
    <message>
        <source>Failed to mount “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Не удалось подключить «%1», так как он сейчас используется «%2».</translation>
    </message>
    <message>
        <source>Failed to unmount “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Не удалось отключить «%1», так как он сейчас используется «%2».</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Не удалось извлечь «%1», так как он сейчас используется «%2».</translation>
    </message>
    <message>
        <source>Failed to mount “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Не удалось подключить «%1», так как он сейчас используется другим приложением.</translation>
    </message>
    <message>
        <source>Failed to unmount “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Не удалось отключить «%1», так как он сейчас используется другим приложением.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Не удалось извлечь «%1», так как он сейчас используется другим приложением.</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Ошибка отключения</translation>
    </message>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Ошибка извлечения</translation>
    </message>
    <message>
        <source>The “EFI” partition cannot be mounted directly. This is a special system partition and this behavior is normal.</source>
        <extracomment>Error message</extracomment>
        <translation>Раздел «EFI» нельзя подключить напрямую. Это специальный системный раздел, и такое поведение нормально.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because one of its volumes is busy or in use.</source>
        <extracomment>Error message</extracomment>
        <translation>Не удалось извлечь «%1», так как один из его томов занят или используется.</translation>
    </message>
    <message>
        <source>diskutil exited with code %1.</source>
        <extracomment>Disk operation error; process exit code</extracomment>
        <translation>diskutil завершил работу с кодом %1.</translation>
    </message>
    <message>
        <source>Details:</source>
        <extracomment>Error details prefix, before the tool&apos;s own output on the next line (French puts a space before the colon)</extracomment>
        <translation>Подробности:</translation>
    </message>
    <message>
        <source>The operation timed out after %1&#xa0;seconds.</source>
        <extracomment>Disk operation error; number of seconds</extracomment>
        <translation>Время ожидания операции истекло через %1&#xa0;с.</translation>
    </message>
</context>
<context>
    <name>DriveListView</name>
    <message>
        <source>Pinned</source>
        <translation>Закреплённые</translation>
    </message>
    <message>
        <source>Internal Disks</source>
        <translation>Внутренние диски</translation>
    </message>
    <message>
        <source>External Disks</source>
        <translation>Внешние диски</translation>
    </message>
    <message>
        <source>Disk Images</source>
        <translation>Образы дисков</translation>
    </message>
</context>
<context>
    <name>DriveManager</name>
    <message>
        <source>Larkspire could not get disk information. The system may be busy, a disk may be unresponsive, or permissions may be incorrect.</source>
        <extracomment>Final refresh error message</extracomment>
        <translation>Larkspire не удалось получить сведения о дисках. Возможно, система занята, диск не отвечает или права доступа неверны.</translation>
    </message>
    <message>
        <source>Could not eject: %1</source>
        <extracomment>Bulk eject failure; list of disk names</extracomment>
        <translation>Не удалось извлечь: %1</translation>
    </message>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Ошибка извлечения</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Ошибка отключения</translation>
    </message>
    <message>
        <source>Could not unmount: %1</source>
        <extracomment>Bulk unmount failure; list of volume names</extracomment>
        <translation>Не удалось отключить: %1</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>Could not mount: %1</source>
        <extracomment>Bulk mount failure; list of volume names</extracomment>
        <translation>Не удалось подключить: %1</translation>
    </message>
    <message>
        <source>This disk is already being ejected.</source>
        <extracomment>Mount error message</extracomment>
        <translation>Этот диск уже извлекается.</translation>
    </message>
    <message>
        <source>Larkspire could not determine whether “%1” is an external disk, so it was not ejected. Try again in a moment.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Larkspire не удалось определить, является ли «%1» внешним диском, поэтому он не извлечён. Повторите попытку через минуту.</translation>
    </message>
    <message>
        <source>“%1” is locked</source>
        <extracomment>Alert title</extracomment>
        <translation>«%1» заблокирован</translation>
    </message>
    <message>
        <source>Enter the password to unlock “%1”</source>
        <extracomment>Alert message</extracomment>
        <translation>Введите пароль, чтобы разблокировать «%1»</translation>
    </message>
    <message>
        <source>Another operation on this volume is running.</source>
        <extracomment>Mount error message</extracomment>
        <translation>На этом томе выполняется другая операция.</translation>
    </message>
    <message>
        <source>Unmount Anyway</source>
        <extracomment>Button: unmount during a Time Machine backup</extracomment>
        <translation>Всё равно отключить</translation>
    </message>
    <message>
        <source>Eject Anyway</source>
        <extracomment>Button: eject during a Time Machine backup</extracomment>
        <translation>Всё равно извлечь</translation>
    </message>
    <message>
        <source>Time Machine is backing up to “%1”</source>
        <extracomment>Alert title before unmounting or ejecting a volume a backup is writing to</extracomment>
        <translation>Time Machine создаёт резервную копию на «%1»</translation>
    </message>
    <message>
        <source>Unmounting it now stops the backup. Time Machine tries again at its next backup.</source>
        <extracomment>Alert message: Time Machine backup in progress</extracomment>
        <translation>Если отключить его сейчас, резервное копирование остановится. Time Machine повторит попытку при следующем резервном копировании.</translation>
    </message>
    <message>
        <source>Rename Volume</source>
        <extracomment>Alert title</extracomment>
        <translation>Переименовать том</translation>
    </message>
    <message>
        <source>Enter a new name for “%1”.</source>
        <extracomment>Rename Volume prompt; current volume name</extracomment>
        <translation>Введите новое имя для «%1».</translation>
    </message>
    <message>
        <source>The disk tool said: %1</source>
        <extracomment>Follows the final refresh error; %1 is the message the disk tool printed</extracomment>
        <translation>Дисковая утилита сообщила: %1</translation>
    </message>
</context>
<context>
    <name>EncryptedVolumeUnlocker</name>
    <message>
        <source>Action Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Действие не выполнено</translation>
    </message>
    <message>
        <source>“%1” is locked</source>
        <extracomment>Alert title</extracomment>
        <translation>«%1» заблокирован</translation>
    </message>
    <message>
        <source>That password didn’t work. Enter the password to unlock “%1”</source>
        <extracomment>Alert message after a wrong or outdated saved password</extracomment>
        <translation>Этот пароль не подошёл. Введите пароль, чтобы разблокировать «%1»</translation>
    </message>
    <message>
        <source>Enter the password to unlock “%1”</source>
        <extracomment>Alert message</extracomment>
        <translation>Введите пароль, чтобы разблокировать «%1»</translation>
    </message>
    <message>
        <source>Could not unlock “%1”</source>
        <extracomment>Alert title: too many wrong passwords</extracomment>
        <translation>Не удалось разблокировать «%1»</translation>
    </message>
    <message>
        <source>Password Not Saved</source>
        <extracomment>Alert title</extracomment>
        <translation>Пароль не сохранён</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password from the keyring (%1).</source>
        <extracomment>Keychain delete error</extracomment>
        <translation>Larkspire не удалось удалить сохранённый пароль из связки ключей (%1).</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password from the keyring (%1). Enter the password to unlock “%2”</source>
        <extracomment>Alert message: Keychain locked or access denied when reading the saved APFS password</extracomment>
        <translation>Larkspire не удалось прочитать сохранённый пароль из связки ключей (%1). Введите пароль, чтобы разблокировать «%2»</translation>
    </message>
    <message>
        <source>“%1” is unlocked, but Larkspire could not save its password to the keyring (%2).</source>
        <extracomment>Alert message: APFS unlock succeeded, Keychain save failed</extracomment>
        <translation>«%1» разблокирован, но Larkspire не удалось сохранить его пароль в связке ключей (%2).</translation>
    </message>
    <message>
        <source>The password was not accepted %1 times. Check that Caps Lock is off and the keyboard layout is the one you used when you set the password, then mount the volume again to enter the password once more.</source>
        <extracomment>Alert message after repeated wrong passwords</extracomment>
        <translation>Пароль был отклонён %1 раза подряд. Проверьте, что Caps Lock выключен, а раскладка клавиатуры та же, что при установке пароля, затем снова подключите том, чтобы ввести пароль ещё раз.</translation>
    </message>
</context>
<context>
    <name>FeedTransportModule</name>
    <message>
        <source>not a module of this version of Larkspire</source>
        <extracomment>Why the update feed&apos;s network module was refused; after the module&apos;s path.</extracomment>
        <translation>не является модулем этой версии Larkspire</translation>
    </message>
</context>
<context>
    <name>FstabRules</name>
    <message>
        <source>Custom Mount Point Control Characters</source>
        <comment>The folder or the volume holds a line break or another control character that /etc/fstab cannot hold.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Папка или том содержит разрыв строки или другой управляющий символ, который не может содержаться в /etc/fstab.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Error</source>
        <comment>The system mount table could not be updated because of an internal error.</comment>
        <extracomment>Fallback custom mount point system configuration error</extracomment>
        <translation>Не удалось обновить системную таблицу подключений из-за внутренней ошибки.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Conflict</source>
        <comment>/etc/fstab already has an entry for this volume that Larkspire does not manage.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>В /etc/fstab уже есть запись для этого тома, которой Larkspire не управляет.</translation>
    </message>
    <message>
        <source>Custom Mount Point File System Not Allowed</source>
        <comment>Larkspire manages mount points only for APFS, Mac OS Extended, ExFAT and MS-DOS volumes, not for %1.</comment>
        <extracomment>Custom mount point refused for a file system such as NTFS; %1 = its name</extracomment>
        <translation>Larkspire управляет точками подключения только для томов APFS, Mac OS Extended, ExFAT и MS-DOS, но не для %1.</translation>
    </message>
    <message>
        <source>Block at Startup is on. Blocked disks get their startup rule the next time they&apos;re connected.</source>
        <extracomment>Startup blocking on, nothing to write yet</extracomment>
        <translation>Блокировка при запуске включена. Заблокированные диски получат правило запуска при следующем подключении.</translation>
    </message>
    <message>
        <source>“%1” is now blocked at startup.</source>
        <extracomment>Startup rule added for one disk; %1 = the disk&apos;s name</extracomment>
        <translation>«%1» теперь блокируется при запуске.</translation>
    </message>
    <message numerus="yes">
        <source>startup.blocked.added</source>
        <extracomment>Startup rules added; %n = how many disks</extracomment>
        <translation>
            <numerusform>%n диск теперь блокируется при запуске.</numerusform>
            <numerusform>%n диска теперь блокируются при запуске.</numerusform>
            <numerusform>%n дисков теперь блокируются при запуске.</numerusform>
        </translation>
    </message>
    <message>
        <source>Startup blocking updated.</source>
        <extracomment>Startup rules changed</extracomment>
        <translation>Блокировка при запуске обновлена.</translation>
    </message>
    <message>
        <source>Startup block removed.</source>
        <extracomment>Startup rule removed</extracomment>
        <translation>Блокировка при запуске снята.</translation>
    </message>
    <message>
        <source>Block at Startup is off. All startup rules were removed.</source>
        <extracomment>Startup blocking turned off</extracomment>
        <translation>Блокировка при запуске выключена. Все правила запуска удалены.</translation>
    </message>
</context>
<context>
    <name>FstabWriter</name>
    <message>
        <source>System Mount Rule Changed During Update</source>
        <comment>/etc/fstab was changed by something else while Larkspire was updating it.</comment>
        <extracomment>Error when /etc/fstab changed while Larkspire was updating it</extracomment>
        <translation>Что-то другое изменило /etc/fstab, пока Larkspire обновлял его.</translation>
    </message>
    <message>
        <source>Staged Fstab File Changed</source>
        <comment>The prepared copy of /etc/fstab changed before it could be installed.</comment>
        <extracomment>Error when a staged copy changed before the privileged write used it</extracomment>
        <translation>Подготовленная копия /etc/fstab изменилась до того, как её удалось установить.</translation>
    </message>
    <message>
        <source>Administrator Prompt Cancelled</source>
        <comment>The administrator password prompt was cancelled.</comment>
        <extracomment>Error when the administrator password prompt was cancelled</extracomment>
        <translation>Запрос пароля администратора отменён.</translation>
    </message>
    <message>
        <source>System Mount Rule Blocked By macOS</source>
        <comment>macOS did not allow Larkspire to change /etc/fstab.</comment>
        <extracomment>Error when macOS refuses to let Larkspire change /etc/fstab</extracomment>
        <translation>macOS не разрешила Larkspire изменить /etc/fstab.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Error</source>
        <comment>The system mount table could not be updated because of an internal error.</comment>
        <extracomment>Fallback custom mount point system configuration error</extracomment>
        <translation>Не удалось обновить системную таблицу подключений из-за внутренней ошибки.</translation>
    </message>
    <message>
        <source>System Mount Rule Host Fstab Refused</source>
        <comment>Larkspire does not change this computer&apos;s own /etc/fstab.</comment>
        <translation>Larkspire не изменяет собственный файл /etc/fstab этого компьютера.</translation>
    </message>
    <message>
        <source>System Mount Rule Admin Prompt</source>
        <comment>Larkspire wants to update the system mount table /etc/fstab.</comment>
        <extracomment>Administrator password prompt for /etc/fstab</extracomment>
        <translation>Larkspire хочет обновить системную таблицу подключений /etc/fstab.</translation>
    </message>
    <message>
        <source>System Mount Rule NUL Byte</source>
        <comment>/etc/fstab holds a NUL byte, which Larkspire will not rewrite. Remove it from the file, then try again.</comment>
        <extracomment>Error when /etc/fstab holds a NUL byte, which the privileged write cannot carry</extracomment>
        <translation>/etc/fstab содержит байт NUL, который Larkspire не будет перезаписывать. Удалите его из файла и повторите попытку.</translation>
    </message>
    <message>
        <source>System Mount Rule Earlier Update Running</source>
        <comment>An earlier update of /etc/fstab is still running. Try again once it has ended.</comment>
        <extracomment>Error when an earlier update of /etc/fstab (one a quit or killed Larkspire started) still runs</extracomment>
        <translation>Предыдущее обновление /etc/fstab ещё выполняется. Повторите попытку, когда оно завершится.</translation>
    </message>
</context>
<context>
    <name>FullDiskAccessChecker</name>
    <message>
        <source>Larkspire could not open the Full Disk Access settings nor the folder %1. On this system, Full Disk Access means that your user may read that folder: allow it in your file manager or with chmod u+rx, then check again.</source>
        <extracomment>Shown when neither the Full Disk Access settings nor the folder it guards could be opened; %1 is that folder</extracomment>
        <translation>Larkspire не удалось открыть ни настройки полного доступа к диску, ни папку %1. В этой системе полный доступ к диску означает, что ваш пользователь может читать эту папку: разрешите это в файловом менеджере или командой chmod u+rx, затем проверьте снова.</translation>
    </message>
</context>
<context>
    <name>HeaderActionsView</name>
    <message>
        <source>Expand All</source>
        <extracomment>Tooltip</extracomment>
        <translation>Развернуть все</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <extracomment>Tooltip</extracomment>
        <translation>Свернуть все</translation>
    </message>
    <message>
        <source>Unmount All</source>
        <extracomment>Tooltip</extracomment>
        <translation>Отключить все</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <extracomment>Tooltip</extracomment>
        <translation>Извлечь все внешние диски</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Tooltip</extracomment>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Refresh Drives</source>
        <extracomment>Tooltip</extracomment>
        <translation>Обновить диски</translation>
    </message>
    <message>
        <source>Quit Larkspire</source>
        <extracomment>Tooltip</extracomment>
        <translation>Завершить Larkspire</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <extracomment>Tooltip</extracomment>
        <translation>Проверить обновления…</translation>
    </message>
</context>
<context>
    <name>HotkeyAction</name>
    <message>
        <source>Unmount All Volumes</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Отключить все тома</translation>
    </message>
    <message>
        <source>Mount All Volumes</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Подключить все тома</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Извлечь все внешние диски</translation>
    </message>
    <message>
        <source>Mount All Network Shares</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Подключить все сетевые ресурсы</translation>
    </message>
    <message>
        <source>Unmount All Network Shares</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Отключить все сетевые ресурсы</translation>
    </message>
</context>
<context>
    <name>HotkeyFeedback</name>
    <message numerus="yes">
        <source>hotkey.unmounted</source>
        <translation>
            <numerusform>Отключён %n том</numerusform>
            <numerusform>Отключено %n тома</numerusform>
            <numerusform>Отключено %n томов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.unmount.failed</source>
        <translation>
            <numerusform>Не удалось отключить %n том</numerusform>
            <numerusform>Не удалось отключить %n тома</numerusform>
            <numerusform>Не удалось отключить %n томов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mounted</source>
        <translation>
            <numerusform>Подключён %n том</numerusform>
            <numerusform>Подключено %n тома</numerusform>
            <numerusform>Подключено %n томов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mount.failed</source>
        <translation>
            <numerusform>Не удалось подключить %n том</numerusform>
            <numerusform>Не удалось подключить %n тома</numerusform>
            <numerusform>Не удалось подключить %n томов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.ejected</source>
        <translation>
            <numerusform>Извлечён %n диск</numerusform>
            <numerusform>Извлечено %n диска</numerusform>
            <numerusform>Извлечено %n дисков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.eject.failed</source>
        <translation>
            <numerusform>Не удалось извлечь %n диск</numerusform>
            <numerusform>Не удалось извлечь %n диска</numerusform>
            <numerusform>Не удалось извлечь %n дисков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mounted</source>
        <translation>
            <numerusform>Подключён %n сетевой ресурс</numerusform>
            <numerusform>Подключено %n сетевых ресурса</numerusform>
            <numerusform>Подключено %n сетевых ресурсов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mount.failed</source>
        <translation>
            <numerusform>Не удалось подключить %n сетевой ресурс</numerusform>
            <numerusform>Не удалось подключить %n сетевых ресурса</numerusform>
            <numerusform>Не удалось подключить %n сетевых ресурсов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmounted</source>
        <translation>
            <numerusform>Отключён %n сетевой ресурс</numerusform>
            <numerusform>Отключено %n сетевых ресурса</numerusform>
            <numerusform>Отключено %n сетевых ресурсов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmount.failed</source>
        <translation>
            <numerusform>Не удалось отключить %n сетевой ресурс</numerusform>
            <numerusform>Не удалось отключить %n сетевых ресурса</numerusform>
            <numerusform>Не удалось отключить %n сетевых ресурсов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.failed</source>
        <translation>
            <numerusform>%n с ошибкой</numerusform>
            <numerusform>%n с ошибкой</numerusform>
            <numerusform>%n с ошибкой</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to unmount</source>
        <translation>Нечего отключать</translation>
    </message>
    <message>
        <source>Nothing to mount</source>
        <translation>Нечего подключать</translation>
    </message>
    <message>
        <source>Nothing to eject</source>
        <translation>Нечего извлекать</translation>
    </message>
    <message>
        <source>No network shares to mount</source>
        <translation>Нет сетевых ресурсов для подключения</translation>
    </message>
    <message>
        <source>No network shares to unmount</source>
        <translation>Нет сетевых ресурсов для отключения</translation>
    </message>
    <message>
        <source>hotkey.feedback.mixed</source>
        <comment>%1, %2</comment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>HotkeyManager</name>
    <message>
        <source>%1 is reserved by macOS. Choose another shortcut.</source>
        <comment>HUD: the recorded shortcut is a system shortcut such as ⌘C or ⌘Q</comment>
        <translation>Сочетание %1 зарезервировано macOS. Выберите другое сочетание клавиш.</translation>
    </message>
    <message>
        <source>Shortcut %1 is off: it needs ⌘ or ⌃. Record a new one in Settings → General → Keyboard Shortcuts.</source>
        <translation>Сочетание %1 выключено: в нём должна быть клавиша ⌘ или ⌃. Запишите новое в Настройки → Основные → Сочетания клавиш.</translation>
    </message>
    <message>
        <source>%1 is reserved by the desktop. Choose another shortcut.</source>
        <comment>HUD: the recorded shortcut is a system shortcut such as Super+C</comment>
        <translation>Сочетание %1 зарезервировано рабочим столом. Выберите другое сочетание клавиш.</translation>
    </message>
    <message>
        <source>Shortcut %1 is off: it needs Super or Ctrl. Record a new one in Settings → General → Keyboard Shortcuts.</source>
        <translation>Сочетание %1 выключено: в нём должна быть клавиша Super или Ctrl. Запишите новое в Настройки → Основные → Сочетания клавиш.</translation>
    </message>
</context>
<context>
    <name>HotkeyShortcut</name>
    <message>
        <source>Key %1</source>
        <comment>Shortcut label for an unnamed key code</comment>
        <translation>Клавиша %1</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>Shortcut label: Space bar</comment>
        <translation>Пробел</translation>
    </message>
    <message>
        <source>Esc</source>
        <comment>Shortcut label: Escape key</comment>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Keypad Clear</source>
        <comment>Shortcut label: keypad Clear key</comment>
        <translation>Цифр. Clear</translation>
    </message>
    <message>
        <source>Keypad Enter</source>
        <comment>Shortcut label: keypad Enter key</comment>
        <translation>Цифр. Enter</translation>
    </message>
    <message>
        <source>Help</source>
        <comment>Shortcut label: Help key</comment>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Keypad %1</source>
        <comment>Shortcut label: a keypad key, e.g. Keypad 5</comment>
        <translation>Цифр. %1</translation>
    </message>
    <message>
        <source>Return</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Ввод</translation>
    </message>
    <message>
        <source>Tab</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Backspace</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Забой</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Влево</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Вправо</translation>
    </message>
    <message>
        <source>Down</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Up</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Home</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Home</translation>
    </message>
    <message>
        <source>End</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>End</translation>
    </message>
    <message>
        <source>Page Up</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Страница вверх</translation>
    </message>
    <message>
        <source>Page Down</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Страница вниз</translation>
    </message>
    <message>
        <source>Super</source>
        <comment>Modifier key name in a shortcut on the Linux desktop (the ⌘ key)</comment>
        <translation>Super</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <comment>Modifier key name in a shortcut on the Linux desktop (the ⌃ key)</comment>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Alt</source>
        <comment>Modifier key name in a shortcut on the Linux desktop (the ⌥ key)</comment>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <comment>Modifier key name in a shortcut on the Linux desktop (the ⇧ key)</comment>
        <translation>Shift</translation>
    </message>
</context>
<context>
    <name>IdleUnmountManager</name>
    <message numerus="yes">
        <source>idle.unmounted</source>
        <translation>
            <numerusform>«%1» отключён после %n&#xa0;минуты бездействия диска.</numerusform>
            <numerusform>«%1» отключён после %n&#xa0;минут бездействия диска.</numerusform>
            <numerusform>«%1» отключён после %n&#xa0;минут бездействия диска.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InlineCustomMountPointEditor</name>
    <message>
        <source>Choose</source>
        <extracomment>Choose button</extracomment>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Custom Mount Point System Helper</source>
        <comment>The volume mounts at this folder from now on. The rule is written to /etc/fstab, which asks for an administrator password. Leave the field empty to use the default location.</comment>
        <extracomment>Custom mount point helper text</extracomment>
        <translation>С этого момента том подключается в этой папке. Правило записывается в /etc/fstab, для чего нужен пароль администратора. Оставьте поле пустым, чтобы использовать расположение по умолчанию.</translation>
    </message>
    <message>
        <source>Create Folder Title</source>
        <comment>Create the Folder?</comment>
        <extracomment>Create folder alert title</extracomment>
        <translation>Создать папку?</translation>
    </message>
    <message>
        <source>Create Folder Message</source>
        <comment>The folder does not exist yet. Create it and use it as the mount point?</comment>
        <extracomment>Create folder alert message</extracomment>
        <translation>Эта папка ещё не существует. Создать её и использовать как точку подключения?</translation>
    </message>
    <message>
        <source>Folder Not Empty Title</source>
        <comment>The Folder Is Not Empty</comment>
        <extracomment>Non-empty folder alert title</extracomment>
        <translation>Папка не пуста</translation>
    </message>
    <message>
        <source>Folder Not Empty Message</source>
        <comment>While the volume is mounted there, the folder&apos;s contents are hidden under it. Use it anyway?</comment>
        <extracomment>Non-empty folder alert message</extracomment>
        <translation>Пока том подключён, содержимое папки скрыто под ним. Всё равно использовать её?</translation>
    </message>
    <message>
        <source>Custom Mount Point Inspect Error</source>
        <comment>The folder could not be read: %1</comment>
        <extracomment>Custom mount point validation; %1 = the system&apos;s description</extracomment>
        <translation>Не удалось прочитать папку: %1</translation>
    </message>
    <message>
        <source>Custom Mount Point Check Timed Out</source>
        <comment>Checking the folder took too long. The disk that holds it may not be responding.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Проверка папки заняла слишком много времени. Возможно, диск, на котором она находится, не отвечает.</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Folder</source>
        <comment>The mount point must be a folder, not a file.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Точка подключения должна быть папкой, а не файлом.</translation>
    </message>
    <message>
        <source>“%1” will now mount at %2.</source>
        <extracomment>Custom mount point saved; %1 = the volume&apos;s name, %2 = the folder</extracomment>
        <translation>Теперь «%1» будет подключаться в %2.</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <extracomment>Alert title</extracomment>
        <translation>Своя точка подключения</translation>
    </message>
    <message>
        <source>Custom Mount Point Path Prompt</source>
        <comment>/home/you/Mounts/Volume</comment>
        <extracomment>Custom mount point path placeholder</extracomment>
        <translation>/home/имя/Mounts/Том</translation>
    </message>
    <message>
        <source>Custom Mount Point Create Error</source>
        <comment>The folder could not be created. %1 Choose a folder you may write to, such as one in your home folder.</comment>
        <extracomment>Custom mount point validation; %1 = why, one sentence</extracomment>
        <translation>Не удалось создать папку. %1 Выберите папку, в которую вы можете записывать, например в своей домашней папке.</translation>
    </message>
</context>
<context>
    <name>IntentMessages</name>
    <message>
        <source>Network shares mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Сетевые ресурсы подключены.</translation>
    </message>
    <message>
        <source>Could not mount “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не удалось подключить «%@»: %@</translation>
    </message>
    <message>
        <source>Could not mount “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не удалось подключить «%@».</translation>
    </message>
    <message>
        <source>Could not mount: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не удалось подключить: %@</translation>
    </message>
    <message>
        <source>Network shares unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Сетевые ресурсы отключены.</translation>
    </message>
    <message>
        <source>Could not unmount: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не удалось отключить: %@</translation>
    </message>
    <message>
        <source>Volumes mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Тома подключены.</translation>
    </message>
    <message>
        <source>Volumes unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Тома отключены.</translation>
    </message>
    <message>
        <source>Disks ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Диски извлечены.</translation>
    </message>
    <message>
        <source>Could not eject: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не удалось извлечь: %@</translation>
    </message>
    <message>
        <source>That network share is no longer saved in Larkspire.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Этот сетевой ресурс больше не сохранён в Larkspire.</translation>
    </message>
    <message>
        <source>Could not unmount “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не удалось отключить «%@»: %@</translation>
    </message>
    <message>
        <source>Could not unmount “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не удалось отключить «%@».</translation>
    </message>
    <message>
        <source>Could not eject “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не удалось извлечь «%@»: %@</translation>
    </message>
    <message>
        <source>Could not eject “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не удалось извлечь «%@».</translation>
    </message>
    <message>
        <source>The disk holding “%@” has a protected volume, so it was not ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>На диске с «%@» есть защищённый том, поэтому он не извлечён.</translation>
    </message>
    <message>
        <source>Larkspire could not determine whether “%@” is an external disk, so it was not ejected. Try again in a moment.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Larkspire не удалось определить, является ли «%@» внешним диском, поэтому он не извлечён. Повторите попытку через минуту.</translation>
    </message>
    <message>
        <source>No volume named “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Нет тома с именем «%@».</translation>
    </message>
    <message>
        <source>More than one volume is named “%@”. Choose the volume again in the shortcut.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Несколько томов называются «%@». Выберите том в быстрой команде ещё раз.</translation>
    </message>
    <message>
        <source>“%@” is protected and cannot be unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«%@» защищён и не может быть отключён.</translation>
    </message>
    <message>
        <source>The disk holding “%1” has a protected volume, so it was not ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>На диске с «%1» есть защищённый том, поэтому он не извлечён.</translation>
    </message>
    <message>
        <source>“%1” is still being mounted, unmounted or unlocked. Try again when it is done.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«%1» ещё подключается, отключается или разблокируется. Повторите попытку, когда это завершится.</translation>
    </message>
    <message>
        <source>“%@” mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«%@» подключён.</translation>
    </message>
    <message>
        <source>“%@” unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«%@» отключён.</translation>
    </message>
    <message>
        <source>“%@” ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«%@» извлечён.</translation>
    </message>
</context>
<context>
    <name>KeepAliveManager</name>
    <message>
        <source>Timed out waiting for the mount to finish.</source>
        <comment>Mount error message</comment>
        <translation>Истекло время ожидания завершения подключения.</translation>
    </message>
</context>
<context>
    <name>KeepAliveSettingsSection</name>
    <message numerus="yes">
        <source>retry.seconds</source>
        <translation>
            <numerusform>%n&#xa0;секунда</numerusform>
            <numerusform>%n&#xa0;секунды</numerusform>
            <numerusform>%n&#xa0;секунд</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>retry.minutes</source>
        <translation>
            <numerusform>%n&#xa0;минута</numerusform>
            <numerusform>%n&#xa0;минуты</numerusform>
            <numerusform>%n&#xa0;минут</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep Alive Footer</source>
        <comment>Remounts the network shares and volumes marked Keep Mounted when they drop, after network changes, on wake and at login.</comment>
        <extracomment>Keep Alive settings explanation: automatically remounts network shares marked Keep Mounted and volumes marked Keep Mounted when they drop, after network changes, on wake, and at login.</extracomment>
        <translation>Снова подключает сетевые ресурсы и тома, помеченные «Держать подключённым», когда они отключаются, после смены сети, при пробуждении и при входе.</translation>
    </message>
</context>
<context>
    <name>LaunchOptions</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <source>Run on the simulated Mac in &lt;folder&gt; instead of the default one.</source>
        <translation>Работать на имитируемом Mac из папки &lt;папка&gt; вместо стандартного.</translation>
    </message>
    <message>
        <source>folder</source>
        <extracomment>The value name of --simulate in the help; &quot;&lt;folder&gt;&quot; above names it.</extracomment>
        <translation>папка</translation>
    </message>
    <message>
        <source>Open the popover window at start.</source>
        <translation>Открыть всплывающее окно при запуске.</translation>
    </message>
    <message>
        <source>Open the Settings window at start, or in the running Larkspire when one runs already.</source>
        <translation>Открыть окно настроек при запуске или в уже запущенном Larkspire, если он работает.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Неожиданный аргумент: %1</translation>
    </message>
    <message>
        <source>--simulate was given more than once.</source>
        <translation>--simulate указан более одного раза.</translation>
    </message>
    <message>
        <source>--simulate needs a folder.</source>
        <translation>Для --simulate нужна папка.</translation>
    </message>
    <message>
        <source>Shows the disks, volumes and network shares of the simulated Mac that this Linux build runs on in the desktop&apos;s tray, and mounts, unmounts and ejects them. One Larkspire runs per user: a second start opens the running one&apos;s popover and exits.</source>
        <translation>Показывает в системном лотке рабочего стола диски, тома и сетевые ресурсы симулированного Mac, на котором работает эта сборка для Linux, и подключает, отключает и извлекает их. Для каждого пользователя работает один Larkspire: повторный запуск открывает окно уже работающего и завершается.</translation>
    </message>
    <message>
        <source>Unknown option “%1”.</source>
        <extracomment>On the command line; %1 is the option as it was typed, dashes included.</extracomment>
        <translation>Неизвестный параметр «%1».</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <extracomment>The help&apos;s first line; %1 is the program&apos;s name. &quot;[options]&quot; stands for any of the options listed below.</extracomment>
        <translation>Использование: %1 [параметры]</translation>
    </message>
    <message>
        <source>Options:</source>
        <extracomment>The heading of the list of options in the help.</extracomment>
        <translation>Параметры:</translation>
    </message>
</context>
<context>
    <name>LowSpaceRules</name>
    <message>
        <source>Almost full: %1% used, %2 free</source>
        <extracomment>Low space warning tooltip: percent used, free space</extracomment>
        <translation>Почти заполнен: использовано %1%, свободно %2</translation>
    </message>
    <message>
        <source>Almost full: %1% used</source>
        <extracomment>Low space warning tooltip when the free space is unknown</extracomment>
        <translation>Почти заполнен: использовано %1%</translation>
    </message>
</context>
<context>
    <name>ManagementSettingsView</name>
    <message>
        <source>Volume Not Connected</source>
        <comment>Name shown for a disconnected volume</comment>
        <translation>Том не подсоединён</translation>
    </message>
    <message>
        <source>Vol: %1</source>
        <comment>Saved volume&apos;s volume UUID</comment>
        <translation>Том: %1</translation>
    </message>
    <message>
        <source>Disk: %1</source>
        <comment>Saved volume&apos;s disk UUID</comment>
        <translation>Диск: %1</translation>
    </message>
    <message>
        <source>“%1” will mount at its default location again.</source>
        <comment>Custom mount point removed</comment>
        <translation>«%1» снова будет подключаться в расположении по умолчанию.</translation>
    </message>
    <message>
        <source>Custom mount rule removed.</source>
        <comment>Unsafe fstab rule removed</comment>
        <translation>Своё правило подключения удалено.</translation>
    </message>
    <message>
        <source>The lines were removed from /etc/fstab.</source>
        <comment>Lines Larkspire did not write removed at the user&apos;s request</comment>
        <translation>Строки удалены из /etc/fstab.</translation>
    </message>
</context>
<context>
    <name>MenuBarIcon</name>
    <message>
        <source>Accessibility Busy</source>
        <comment>Busy</comment>
        <translation>Занято</translation>
    </message>
    <message>
        <source>Accessibility Reconnecting</source>
        <comment>Reconnecting</comment>
        <translation>Повторное подключение</translation>
    </message>
    <message>
        <source>Accessibility Error</source>
        <comment>Needs attention</comment>
        <translation>Требует внимания</translation>
    </message>
    <message>
        <source>Accessibility Update Available</source>
        <comment>Update available</comment>
        <translation>Доступно обновление</translation>
    </message>
    <message numerus="yes">
        <source>menubar.mounted.count</source>
        <translation>
            <numerusform>%n элемент подключён</numerusform>
            <numerusform>%n элемента подключено</numerusform>
            <numerusform>%n элементов подключено</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MountPointActions</name>
    <message>
        <source>Could Not Open Terminal</source>
        <extracomment>Alert title: Open in Terminal failed</extracomment>
        <translation>Не удалось открыть Терминал</translation>
    </message>
    <message>
        <source>Could Not Open Folder</source>
        <extracomment>Alert title: Open in File Manager failed</extracomment>
        <translation>Не удалось открыть папку</translation>
    </message>
    <message>
        <source>Larkspire could not open “%1” in a file manager. Check that a file manager is installed and set to open folders.</source>
        <extracomment>Alert message: Open in File Manager failed; %1 is the folder path</extracomment>
        <translation>Larkspire не удалось открыть «%1» в файловом менеджере. Проверьте, что файловый менеджер установлен и выбран для открытия папок.</translation>
    </message>
    <message>
        <source>Larkspire could not open a terminal window in “%1”. Check that the folder still exists and that a terminal emulator is installed (such as the one x-terminal-emulator starts, or the one the TERMINAL variable names).</source>
        <extracomment>Alert message: Open in Terminal failed; %1 is the folder path. Keep x-terminal-emulator and TERMINAL as they are.</extracomment>
        <translation>Larkspire не удалось открыть окно терминала в «%1». Проверьте, что папка всё ещё существует и что установлен эмулятор терминала (тот, который запускает x-terminal-emulator, или тот, который указан в переменной TERMINAL).</translation>
    </message>
</context>
<context>
    <name>MountPointClaims</name>
    <message>
        <source>Mount Point Used By Share</source>
        <comment>The saved network share “%1” already uses this folder as its mount point.</comment>
        <extracomment>Mount point validation: saved network share</extracomment>
        <translation>Сохранённый сетевой ресурс «%1» уже использует эту папку как точку подключения.</translation>
    </message>
    <message>
        <source>Mount Point Used By Volume</source>
        <comment>The volume “%1” already uses this folder as its custom mount point.</comment>
        <extracomment>Mount point validation: saved volume rule</extracomment>
        <translation>Том «%1» уже использует эту папку как свою точку подключения.</translation>
    </message>
</context>
<context>
    <name>NetworkMountManager</name>
    <message>
        <source>Could not mount “%1”: %2</source>
        <comment>Shortcuts result</comment>
        <translation>Не удалось подключить «%1»: %2</translation>
    </message>
    <message>
        <source>Could not mount “%1”.</source>
        <comment>Shortcuts result</comment>
        <translation>Не удалось подключить «%1».</translation>
    </message>
    <message>
        <source>Could not mount: %1</source>
        <comment>Bulk mount failure; list of share names</comment>
        <translation>Не удалось подключить: %1</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <comment>Alert title</comment>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <comment>Alert title</comment>
        <translation>Ошибка отключения</translation>
    </message>
    <message>
        <source>Could not unmount: %1</source>
        <comment>Bulk unmount failure; list of share names</comment>
        <translation>Не удалось отключить: %1</translation>
    </message>
</context>
<context>
    <name>NetworkMountTable</name>
    <message>
        <source>Unknown Server</source>
        <extracomment>Imported network share</extracomment>
        <translation>Неизвестный сервер</translation>
    </message>
    <message>
        <source>Shared Folder</source>
        <extracomment>Imported network share</extracomment>
        <translation>Общая папка</translation>
    </message>
</context>
<context>
    <name>NetworkShare</name>
    <message>
        <source>The server port must be a number from 1 to 65535.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Порт сервера должен быть числом от 1 до 65535.</translation>
    </message>
    <message>
        <source>The server address is not valid. Enter a host name or IP address, optionally followed by “:port”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Недопустимый адрес сервера. Введите имя хоста или IP-адрес, при необходимости с «:порт».</translation>
    </message>
    <message>
        <source>The display name cannot contain “/”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Отображаемое имя не может содержать «/».</translation>
    </message>
    <message>
        <source>The display name cannot be “.” or “..”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Отображаемое имя не может быть «.» или «..».</translation>
    </message>
</context>
<context>
    <name>NetworkShareBackup</name>
    <message>
        <source>This file was exported by a newer version of Larkspire. Update Larkspire to import it.</source>
        <extracomment>Network share import error</extracomment>
        <translation>Этот файл экспортирован более новой версией Larkspire. Обновите Larkspire, чтобы импортировать его.</translation>
    </message>
    <message>
        <source>This file is not a Larkspire network share export.</source>
        <extracomment>Network share import error</extracomment>
        <translation>Этот файл не является экспортом сетевых ресурсов Larkspire.</translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.imported</source>
        <translation>
            <numerusform>Импортирован %n ресурс.</numerusform>
            <numerusform>Импортировано %n ресурса.</numerusform>
            <numerusform>Импортировано %n ресурсов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.skipped</source>
        <translation>
            <numerusform>Пропущен %n ресурс.</numerusform>
            <numerusform>Пропущено %n ресурса.</numerusform>
            <numerusform>Пропущено %n ресурсов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.mountPointReset</source>
        <translation>
            <numerusform>%n своя точка подключения сброшена на папку по умолчанию.</numerusform>
            <numerusform>%n свои точки подключения сброшены на папку по умолчанию.</numerusform>
            <numerusform>%n своих точек подключения сброшено на папку по умолчанию.</numerusform>
        </translation>
    </message>
    <message>
        <source>Passwords are not exported. Add them by editing each share.</source>
        <translation>Пароли не экспортируются. Добавьте их, изменив каждый ресурс.</translation>
    </message>
    <message numerus="yes">
        <source>shares.imported</source>
        <translation>
            <numerusform>Импортирован %n подключённый ресурс.</numerusform>
            <numerusform>Импортировано %n подключённых ресурса.</numerusform>
            <numerusform>Импортировано %n подключённых ресурсов.</numerusform>
        </translation>
    </message>
    <message>
        <source>Those mounted shares are already in Larkspire.</source>
        <translation>Эти подключённые ресурсы уже есть в Larkspire.</translation>
    </message>
    <message>
        <source>No mounted SMB, NFS or AFP shares were found.</source>
        <translation>Подключённые ресурсы SMB, NFS или AFP не найдены.</translation>
    </message>
    <message>
        <source>Share Not Added Mount Point In Use</source>
        <comment>“%1” was not added: %2</comment>
        <extracomment>Share import result: share name, then why its mount point is taken</extracomment>
        <translation>«%1» не добавлен: %2</translation>
    </message>
    <message>
        <source>It names no server.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>В ней не указан сервер.</translation>
    </message>
    <message>
        <source>Its field “%1” holds a value of the wrong type.</source>
        <extracomment>Share import: why an entry was skipped; %1 is a field name of the file (keep it as it is)</extracomment>
        <translation>Поле «%1» содержит значение неверного типа.</translation>
    </message>
    <message>
        <source>It is not a share entry.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>Это не запись сетевого ресурса.</translation>
    </message>
    <message>
        <source>It names no protocol.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>В ней не указан протокол.</translation>
    </message>
    <message>
        <source>Its protocol “%1” is none Larkspire mounts (SMB, NFS, AFP or WebDAV).</source>
        <extracomment>Share import: why an entry was skipped; %1 is the protocol the file names (such as ftp)</extracomment>
        <translation>Её протокол «%1» Larkspire не подключает (только SMB, NFS, AFP или WebDAV).</translation>
    </message>
    <message>
        <source>Entry %1 was not added: %2</source>
        <extracomment>Share import result: an entry of the file without a name or server; %1 is its position (1 = the first), %2 why it was skipped</extracomment>
        <translation>Запись %1 не добавлена: %2</translation>
    </message>
    <message>
        <source>“%1” was not added: %2</source>
        <extracomment>Share import result: the entry&apos;s name (or server) as the file gives it, then why it was skipped</extracomment>
        <translation>«%1» не добавлен: %2</translation>
    </message>
    <message>
        <source>It names no share path.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>В ней не указан путь ресурса.</translation>
    </message>
    <message>
        <source>A share with the same server and path is already saved.</source>
        <translation>Ресурс с тем же сервером и путём уже сохранён.</translation>
    </message>
    <message>
        <source>An earlier entry of the file names the same share.</source>
        <translation>Более ранняя запись файла указывает тот же ресурс.</translation>
    </message>
</context>
<context>
    <name>NetworkShareMounter</name>
    <message>
        <source>A previous connection attempt to “%1” is still in progress.</source>
        <comment>Network share mount error</comment>
        <translation>Предыдущая попытка подключения к «%1» ещё выполняется.</translation>
    </message>
    <message>
        <source>“%1” cannot be mounted at “%2” because another share (%3) is already mounted there.</source>
        <comment>Network share mount error: mount point used by another share</comment>
        <translation>«%1» нельзя подключить в «%2», так как там уже подключён другой ресурс (%3).</translation>
    </message>
    <message>
        <source>Invalid share configuration</source>
        <comment>Network share mount error</comment>
        <translation>Недопустимая конфигурация ресурса</translation>
    </message>
    <message>
        <source>“%1” is already mounted at “%2”.</source>
        <comment>Network share mount error: the share itself is mounted at its folder</comment>
        <translation>«%1» уже подключён в «%2».</translation>
    </message>
</context>
<context>
    <name>NetworkSharePasswordSync</name>
    <message>
        <source>Larkspire could not save the password: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and save again.</source>
        <extracomment>Network share save error: no Secret Service (password store) answers on this desktop</extracomment>
        <translation>Larkspire не удалось сохранить пароль: хранилище паролей не запущено. Запустите связку ключей рабочего стола (например, GNOME Keyring или KWallet) и сохраните снова.</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and save again.</source>
        <extracomment>Network share save error: no Secret Service (password store) answers on this desktop</extracomment>
        <translation>Larkspire не удалось удалить сохранённый пароль: хранилище паролей не запущено. Запустите связку ключей рабочего стола (например, GNOME Keyring или KWallet) и сохраните снова.</translation>
    </message>
    <message>
        <source>Larkspire could not save the password to the keyring (%1).</source>
        <extracomment>Network share save error</extracomment>
        <translation>Larkspire не удалось сохранить пароль в связке ключей (%1).</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password from the keyring (%1).</source>
        <extracomment>Network share save error</extracomment>
        <translation>Larkspire не удалось удалить сохранённый пароль из связки ключей (%1).</translation>
    </message>
</context>
<context>
    <name>NetworkShareRow</name>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Ошибка отключения</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <translation>Ошибка подключения</translation>
    </message>
</context>
<context>
    <name>NetworkShareRowRules</name>
    <message>
        <source>Mounted</source>
        <comment>Status</comment>
        <extracomment>Status</extracomment>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <comment>Keep-alive reconnect status</comment>
        <translation>Повторное подключение…</translation>
    </message>
    <message>
        <source>Not Mounted</source>
        <comment>Status</comment>
        <translation>Не подключено</translation>
    </message>
    <message>
        <source>Deprecated</source>
        <comment>Badge for deprecated share protocol</comment>
        <translation>Устарело</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Только чтение</translation>
    </message>
    <message>
        <source>Eject</source>
        <comment>Action</comment>
        <translation>Извлечь</translation>
    </message>
    <message>
        <source>Mount</source>
        <comment>Action</comment>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>Переподключить сейчас</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Скопировать путь</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>Открыть в Терминале</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <comment>Alert title</comment>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <comment>Alert title</comment>
        <translation>Ошибка отключения</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Открыть в файловом менеджере</translation>
    </message>
</context>
<context>
    <name>NetworkShareValidation</name>
    <message>
        <source>This share is already saved as “%1”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Этот ресурс уже сохранён как «%1».</translation>
    </message>
    <message>
        <source>The mount point “%1” is already used by the share “%2”. Choose a different display name or custom mount point.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Точка подключения «%1» уже используется ресурсом «%2». Выберите другое отображаемое имя или свою точку подключения.</translation>
    </message>
</context>
<context>
    <name>NetworkSharesSettingsView</name>
    <message numerus="yes">
        <source>shares.backup.exported</source>
        <translation>
            <numerusform>Экспортирован %n ресурс.</numerusform>
            <numerusform>Экспортировано %n ресурса.</numerusform>
            <numerusform>Экспортировано %n ресурсов.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasswordStoreFailure</name>
    <message>
        <source>no keyring service is running</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>служба связки ключей не запущена</translation>
    </message>
    <message>
        <source>the keyring is locked</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>связка ключей заблокирована</translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>запрос был отменён</translation>
    </message>
    <message>
        <source>error %1</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses; %1 is a status number</extracomment>
        <translation>ошибка %1</translation>
    </message>
</context>
<context>
    <name>PersistenceManager</name>
    <message>
        <source>Custom Mount Point Volume Blocked</source>
        <comment>This volume is blocked from mounting. Unblock it before giving it a custom mount point.</comment>
        <extracomment>Custom mount point blocked-volume error</extracomment>
        <translation>Подключение этого тома заблокировано. Снимите блокировку, прежде чем задавать ему свою точку подключения.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Save Error</source>
        <comment>The system mount rules could not be saved: %1</comment>
        <extracomment>Custom mount point system configuration error; %1 = the system&apos;s description</extracomment>
        <translation>Не удалось сохранить системные правила подключения: %1</translation>
    </message>
    <message>
        <source>Custom Mount Point Requires UUID</source>
        <comment>This volume has no stable UUID, so the system cannot mount it at a custom folder.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>У этого тома нет постоянного UUID, поэтому система не может подключить его в выбранную папку.</translation>
    </message>
    <message>
        <source>Custom Mount Point Unsupported File System</source>
        <comment>The volume&apos;s file system could not be determined, so no custom mount point was set.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>Не удалось определить файловую систему тома, поэтому своя точка подключения не задана.</translation>
    </message>
    <message>
        <source>Fstab Rule Changed Meanwhile</source>
        <comment>These lines are no longer in /etc/fstab as shown; the list now shows the file as it is.</comment>
        <extracomment>The lines the user chose to remove from /etc/fstab were changed or removed meanwhile</extracomment>
        <translation>Этих строк в /etc/fstab больше нет в показанном виде; список теперь показывает файл как есть.</translation>
    </message>
</context>
<context>
    <name>PrivilegedShell</name>
    <message>
        <source>Incorrect administrator password.</source>
        <extracomment>sudo failed three times</extracomment>
        <translation>Неверный пароль администратора.</translation>
    </message>
    <message>
        <source>Administrator Password Needed</source>
        <extracomment>Title of Larkspire&apos;s own admin password prompt</extracomment>
        <translation>Нужен пароль администратора</translation>
    </message>
    <message>
        <source>The password was incorrect. Try again.</source>
        <extracomment>Admin password prompt retry</extracomment>
        <translation>Пароль неверен. Повторите попытку.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Software Update</source>
        <translation>Обновление ПО</translation>
    </message>
    <message>
        <source>Larkspire %1 is available.</source>
        <translation>Доступна версия Larkspire %1.</translation>
    </message>
    <message>
        <source>Install it with your package manager. The release page tells what changed.</source>
        <translation>Установите её с помощью менеджера пакетов. На странице выпуска описаны изменения.</translation>
    </message>
    <message>
        <source>View Release Page</source>
        <translation>Открыть страницу выпуска</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Позже</translation>
    </message>
    <message>
        <source>Larkspire is up to date.</source>
        <translation>Установлена последняя версия Larkspire.</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>Не удалось проверить обновления.</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>Файлы JSON (*.json)</translation>
    </message>
    <message>
        <source>Export Shares</source>
        <translation>Экспортировать ресурсы</translation>
    </message>
    <message>
        <source>Import Shares from File</source>
        <translation>Импортировать ресурсы из файла</translation>
    </message>
    <message>
        <source>Select custom mount directory</source>
        <extracomment>Open panel message</extracomment>
        <translation>Выберите свою папку подключения</translation>
    </message>
</context>
<context>
    <name>ReconnectStatusLine</name>
    <message>
        <source>retry.in.seconds</source>
        <comment>Next attempt in %1&#xa0;s</comment>
        <translation>Следующая попытка через %1&#xa0;с</translation>
    </message>
    <message>
        <source>retry.in.minutes</source>
        <comment>Next attempt in %1&#xa0;min</comment>
        <translation>Следующая попытка через %1&#xa0;мин</translation>
    </message>
</context>
<context>
    <name>ShareSectionHeaderRules</name>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Ошибка извлечения</translation>
    </message>
    <message>
        <source>Could not eject: %1</source>
        <extracomment>Bulk eject failure; list of share names</extracomment>
        <translation>Не удалось извлечь: %1</translation>
    </message>
</context>
<context>
    <name>ShortcutsClient</name>
    <message>
        <source>Larkspire is not running. Start it and try again.</source>
        <translation>Larkspire не запущен. Запустите его и повторите попытку.</translation>
    </message>
    <message>
        <source>Unknown option “%1”. Put an identifier that begins with “-” after “--”.</source>
        <translation>Неизвестный параметр «%1». Идентификатор, начинающийся с «-», укажите после «--».</translation>
    </message>
    <message>
        <source>Could not connect to the session bus (%1), over which Larkspire takes its actions. Run this in the desktop session where Larkspire runs.</source>
        <translation>Не удалось подключиться к сеансовой шине (%1), через которую Larkspire получает действия. Запустите команду в том сеансе рабочего стола, где работает Larkspire.</translation>
    </message>
    <message>
        <source>The session bus did not say whether Larkspire is running: %1</source>
        <translation>Сеансовая шина не сообщила, запущен ли Larkspire: %1</translation>
    </message>
    <message>
        <source>Larkspire is running but did not answer within %1 seconds. It may be stopped or hung: end process %2, then start Larkspire again.</source>
        <translation>Larkspire запущен, но не ответил за %1&#xa0;с. Возможно, он остановлен или завис: завершите процесс %2 и снова запустите Larkspire.</translation>
    </message>
    <message>
        <source>Larkspire is running but did not answer within %1 seconds.</source>
        <translation>Larkspire запущен, но не ответил за %1&#xa0;с.</translation>
    </message>
    <message>
        <source>Larkspire is running but could not be reached: %1</source>
        <translation>Larkspire запущен, но связаться с ним не удалось: %1</translation>
    </message>
    <message>
        <source>“%1” needs the id of a volume. Choose one of these:</source>
        <translation>Для «%1» нужен идентификатор тома. Выберите один из них:</translation>
    </message>
    <message>
        <source>“%1” needs the id of a saved network share. Choose one of these:</source>
        <translation>Для «%1» нужен идентификатор сохранённого сетевого ресурса. Выберите один из них:</translation>
    </message>
    <message>
        <source>Larkspire has no action titled “%1”.</source>
        <translation>В Larkspire нет действия «%1».</translation>
    </message>
    <message>
        <source>“%1” takes no ID.</source>
        <translation>Для «%1» идентификатор не указывается.</translation>
    </message>
    <message>
        <source>“%1” takes one ID only.</source>
        <translation>Для «%1» указывается только один идентификатор.</translation>
    </message>
    <message>
        <source>Larkspire quit before the action finished; the action may have been done only in part.</source>
        <translation>Larkspire завершил работу до окончания действия; возможно, действие выполнено лишь частично.</translation>
    </message>
    <message>
        <source>Larkspire did not answer in time; the action may still be running.</source>
        <translation>Larkspire не ответил вовремя; возможно, действие ещё выполняется.</translation>
    </message>
    <message>
        <source>The action could not be run: %1</source>
        <translation>Не удалось выполнить действие: %1</translation>
    </message>
    <message>
        <source>usage:</source>
        <translation>использование:</translation>
    </message>
    <message>
        <source>ACTION TITLE</source>
        <translation>НАЗВАНИЕ ДЕЙСТВИЯ</translation>
    </message>
    <message>
        <source>run an action of the running Larkspire</source>
        <translation>выполнить действие запущенного Larkspire</translation>
    </message>
    <message>
        <source>the volumes an action may name, as JSON</source>
        <translation>тома, которые может указать действие, в формате JSON</translation>
    </message>
    <message>
        <source>the saved network shares, as JSON</source>
        <translation>сохранённые сетевые ресурсы в формате JSON</translation>
    </message>
    <message>
        <source>actions:</source>
        <translation>действия:</translation>
    </message>
    <message>
        <source>The option “%1” goes with “%2” only.</source>
        <translation>Параметр «%1» используется только с «%2».</translation>
    </message>
    <message>
        <source>list the ready-made App Shortcuts (with their symbols&apos; names)</source>
        <translation>список готовых быстрых команд приложения (с названиями их символов)</translation>
    </message>
    <message>
        <source>No session bus runs here (DBUS_SESSION_BUS_ADDRESS is not set and XDG_RUNTIME_DIR holds no bus), and Larkspire takes its actions over it. Run this in the desktop session where Larkspire runs.</source>
        <translation>Здесь не работает сеансовая шина (DBUS_SESSION_BUS_ADDRESS не задана, а в XDG_RUNTIME_DIR нет шины), а Larkspire получает действия через неё. Запустите команду в том сеансе рабочего стола, где работает Larkspire.</translation>
    </message>
</context>
<context>
    <name>SimulatedPlatform</name>
    <message>
        <source>The simulated Mac’s machine file “%1” is damaged or missing, so no disks can be shown. To set the machine up anew, quit Larkspire, remove the folder “%2” and run “%3” in a terminal; for the default folder, starting Larkspire again does the same.</source>
        <extracomment>Refresh error; %1 is the machine file, %2 the simulated Mac&apos;s folder, %3 the command that sets the machine up anew (to be typed in a terminal as it stands).</extracomment>
        <translation>Файл машины симулированного Mac «%1» повреждён или отсутствует, поэтому диски нельзя показать. Чтобы заново настроить машину, завершите Larkspire, удалите папку «%2» и выполните в терминале «%3»; для папки по умолчанию достаточно снова запустить Larkspire.</translation>
    </message>
</context>
<context>
    <name>StartupBlockCoordinator</name>
    <message>
        <source>The system mount rules are not available.</source>
        <translation>Системные правила подключения недоступны.</translation>
    </message>
    <message>
        <source>System Mount Rule Not Updated</source>
        <comment>System Mount Rule Not Updated</comment>
        <extracomment>Alert title</extracomment>
        <translation>Системное правило подключения не обновлено</translation>
    </message>
    <message>
        <source>System Mount Rule Update Cancelled</source>
        <comment>The administrator prompt was cancelled, so /etc/fstab was not changed.</comment>
        <extracomment>Alert message when the admin prompt for a startup block rule was cancelled</extracomment>
        <translation>Запрос администратора отменён, поэтому /etc/fstab не изменён.</translation>
    </message>
    <message>
        <source>System Mount Rule Update Failed</source>
        <comment>/etc/fstab could not be updated: %1</comment>
        <translation>Не удалось обновить /etc/fstab: %1</translation>
    </message>
</context>
<context>
    <name>SystemFstabAccess</name>
    <message>
        <source>The file “fstab” couldn’t be opened because the text encoding of its contents can’t be determined.</source>
        <extracomment>/etc/fstab holds bytes that are not UTF-8 text</extracomment>
        <translation>Не удалось открыть файл «fstab», так как невозможно определить кодировку его содержимого.</translation>
    </message>
</context>
<context>
    <name>UnsupportedCustomMountRulesView</name>
    <message>
        <source>Unsafe Custom Mount Rules Explanation</source>
        <comment>These custom mount rules in /etc/fstab name a file system that Larkspire never writes into its rules. The system may mount such a volume in an unexpected way at startup. Remove the rules you did not make on purpose.</comment>
        <translation>Эти правила своих точек подключения в /etc/fstab указывают файловую систему, которую Larkspire никогда не записывает в свои правила. При запуске система может подключить такой том неожиданным образом. Удалите правила, которые вы не создавали намеренно.</translation>
    </message>
</context>
<context>
    <name>VolumeContextMenu</name>
    <message>
        <source>Action Failed</source>
        <comment>Alert title</comment>
        <translation>Действие не выполнено</translation>
    </message>
    <message>
        <source>Could not save settings for “%1” because it does not have a unique identifier (UUID).</source>
        <comment>Persistence error message</comment>
        <translation>Не удалось сохранить настройки для «%1», так как у него нет уникального идентификатора (UUID).</translation>
    </message>
    <message>
        <source>Unmount When Idle (Off While Kept Mounted)</source>
        <comment>Volume context menu: idle unmount unavailable for keep-alive volumes</comment>
        <translation>Отключать при простое (выкл., пока удерживается подключённым)</translation>
    </message>
    <message>
        <source>Unmount When Idle (Off While Protected)</source>
        <comment>Volume context menu: idle unmount unavailable for protected volumes</comment>
        <translation>Отключать при простое (выкл., пока защищён)</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <comment>Volume context menu: idle unmount submenu</comment>
        <translation>Отключать при простое</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>Переподключить сейчас</translation>
    </message>
    <message>
        <source>Unmount</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Скопировать путь</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>Открыть в Терминале</translation>
    </message>
    <message>
        <source>Cancel Verify</source>
        <comment>Volume context menu: stop the running verification</comment>
        <translation>Отменить проверку</translation>
    </message>
    <message>
        <source>Verify Volume</source>
        <comment>Volume context menu: verify volume action</comment>
        <translation>Проверить том</translation>
    </message>
    <message>
        <source>Rename Volume…</source>
        <comment>Volume context menu: rename volume action</comment>
        <translation>Переименовать том…</translation>
    </message>
    <message>
        <source>Unprotect from “Unmount All”</source>
        <translation>Снять защиту от «Отключить все»</translation>
    </message>
    <message>
        <source>Protect from “Unmount All”</source>
        <translation>Защитить от «Отключить все»</translation>
    </message>
    <message>
        <source>Mount</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Mount Read-Only</source>
        <translation>Подключить только для чтения</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Открепить</translation>
    </message>
    <message>
        <source>Pin to Top</source>
        <translation>Закрепить вверху</translation>
    </message>
    <message>
        <source>Warn About Free Space on This Volume</source>
        <translation>Предупреждать о свободном месте на этом томе</translation>
    </message>
    <message>
        <source>Don&apos;t Warn About Free Space on This Volume</source>
        <translation>Не предупреждать о свободном месте на этом томе</translation>
    </message>
    <message>
        <source>Disable Keep Mounted</source>
        <translation>Выключить «Держать подключённым»</translation>
    </message>
    <message>
        <source>Keep Mounted (Auto-Reconnect)</source>
        <translation>Держать подключённым (автоподключение)</translation>
    </message>
    <message>
        <source>Don&apos;t Auto-Mount This Volume</source>
        <translation>Не подключать этот том автоматически</translation>
    </message>
    <message>
        <source>Forget Saved Password</source>
        <comment>Volume context menu: delete the saved APFS password</comment>
        <translation>Забыть сохранённый пароль</translation>
    </message>
    <message>
        <source>Ignore This Volume</source>
        <translation>Игнорировать этот том</translation>
    </message>
    <message>
        <source>Custom Mount Point Menu</source>
        <comment>Custom Mount Point…</comment>
        <extracomment>Volume context menu custom mount point action</extracomment>
        <translation>Своя точка подключения…</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Открыть в файловом менеджере</translation>
    </message>
</context>
<context>
    <name>VolumeMenuRules</name>
    <message>
        <source>Off</source>
        <extracomment>Unmount When Idle: disabled</extracomment>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>After %1&#xa0;min Without Use</source>
        <extracomment>Unmount When Idle choice; minutes</extracomment>
        <translation>Через %1&#xa0;мин без использования</translation>
    </message>
</context>
<context>
    <name>VolumeRenameRules</name>
    <message>
        <source>Enter a name.</source>
        <extracomment>Rename Volume: the new name is empty</extracomment>
        <translation>Введите имя.</translation>
    </message>
    <message>
        <source>A volume name cannot contain “/” or “:”.</source>
        <extracomment>Rename Volume: the new name has a forbidden character</extracomment>
        <translation>Имя тома не может содержать «/» или «:».</translation>
    </message>
    <message>
        <source>FAT volume names can only use English letters, digits and basic symbols.</source>
        <extracomment>Rename Volume: the new name has accents or other non-ASCII characters on a FAT volume</extracomment>
        <translation>Имена томов FAT могут содержать только латинские буквы, цифры и простые символы.</translation>
    </message>
    <message>
        <source>Use at most %1 characters.</source>
        <extracomment>Rename Volume: the new name is too long; maximum number of characters</extracomment>
        <translation>Используйте не более %1 символов.</translation>
    </message>
    <message>
        <source>Failed to rename “%1” because it is currently in use by another application.</source>
        <extracomment>Rename Volume error message</extracomment>
        <translation>Не удалось переименовать «%1», так как он сейчас используется другим приложением.</translation>
    </message>
    <message>
        <source>“%1” could not be renamed. Its file system may not support renaming from macOS (for example NTFS), or the disk may be read-only.</source>
        <extracomment>Rename Volume error message</extracomment>
        <translation>Не удалось переименовать «%1». Возможно, его файловая система не поддерживает переименование из macOS (например, NTFS) или диск доступен только для чтения.</translation>
    </message>
    <message>
        <source>Rename Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Ошибка переименования</translation>
    </message>
    <message>
        <source>Details:</source>
        <extracomment>Error details prefix, before the tool&apos;s own output on the next line (French puts a space before the colon)</extracomment>
        <translation>Подробности:</translation>
    </message>
</context>
<context>
    <name>VolumeRowView</name>
    <message>
        <source>Verifying…</source>
        <extracomment>Volume status: verification in progress</extracomment>
        <translation>Проверка…</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Только чтение</translation>
    </message>
    <message>
        <source>Almost Full</source>
        <translation>Почти заполнен</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <extracomment>Keep-alive reconnect tooltip</extracomment>
        <translation>Повторное подключение…</translation>
    </message>
    <message>
        <source>Unmounted</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Same UUID as another volume. Use the disk or device name to tell them apart.</source>
        <extracomment>Tooltip and VoiceOver value: two volumes share one VolumeUUID</extracomment>
        <translation>Такой же UUID, как у другого тома. Различайте их по имени диска или устройства.</translation>
    </message>
    <message>
        <source>Custom Mount Point Summary</source>
        <comment>Mounts at %1</comment>
        <extracomment>Volume row custom mount point summary</extracomment>
        <translation>Подключается в %1</translation>
    </message>
    <message>
        <source>Unmount</source>
        <extracomment>Unmount volume action
----------
Unmount volume tooltip</extracomment>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Mount</source>
        <extracomment>Mount volume action
----------
Mount volume tooltip</extracomment>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>Переподключить сейчас</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Скопировать путь</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>Открыть в Терминале</translation>
    </message>
    <message>
        <source>Verify Volume</source>
        <translation>Проверить том</translation>
    </message>
    <message>
        <source>Rename Volume…</source>
        <extracomment>Volume context menu: rename volume action</extracomment>
        <translation>Переименовать том…</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Открыть в файловом менеджере</translation>
    </message>
</context>
<context>
    <name>VolumeVerificationRules</name>
    <message>
        <source>The volume is in use by another app. Close it and try again.</source>
        <extracomment>Could not verify reason: volume busy</extracomment>
        <translation>Том используется другим приложением. Закройте его и повторите попытку.</translation>
    </message>
    <message>
        <source>macOS cannot check this file system (for example NTFS).</source>
        <extracomment>Could not verify reason: file system not supported</extracomment>
        <translation>macOS не может проверить эту файловую систему (например, NTFS).</translation>
    </message>
    <message>
        <source>The volume is no longer mounted.</source>
        <extracomment>Could not verify reason: volume unmounted or unplugged</extracomment>
        <translation>Том больше не подключён.</translation>
    </message>
    <message>
        <source>macOS did not allow the check.</source>
        <extracomment>Could not verify reason: permission denied</extracomment>
        <translation>macOS не разрешила проверку.</translation>
    </message>
    <message>
        <source>diskutil stopped before the check finished. Details are in Copy Diagnostics.</source>
        <extracomment>Could not verify reason: unknown failure</extracomment>
        <translation>diskutil остановился до завершения проверки. Подробности — в «Скопировать диагностику».</translation>
    </message>
    <message>
        <source>Volume Verified</source>
        <extracomment>Alert title: volume verification succeeded</extracomment>
        <translation>Том проверен</translation>
    </message>
    <message>
        <source>No problems were found on “%1”.</source>
        <extracomment>Alert message: volume verification succeeded</extracomment>
        <translation>На «%1» проблем не обнаружено.</translation>
    </message>
    <message>
        <source>Volume Verification Failed</source>
        <extracomment>Alert title: volume verification timed out or failed</extracomment>
        <translation>Ошибка проверки тома</translation>
    </message>
    <message>
        <source>Could Not Verify Volume</source>
        <extracomment>Alert title: verification did not run to the end; nothing is known about damage</extracomment>
        <translation>Не удалось проверить том</translation>
    </message>
    <message>
        <source>“%1” was not checked. %2</source>
        <extracomment>Alert message: volume not verified; 1 = volume name, 2 = reason</extracomment>
        <translation>«%1» не проверен. %2</translation>
    </message>
    <message>
        <source>Verification of “%1” did not finish in time. You can check it with a disk utility such as GNOME Disks, or with fsck.</source>
        <extracomment>Alert message: volume verification timed out</extracomment>
        <translation>Проверка «%1» не завершилась вовремя. Вы можете проверить том с помощью дисковой программы, например «Диски» GNOME, или командой fsck.</translation>
    </message>
    <message>
        <source>Problems were found on “%1”. Repair this volume while it is unmounted, with a disk utility such as GNOME Disks, or with fsck.</source>
        <extracomment>Alert message: volume verification found errors</extracomment>
        <translation>На «%1» обнаружены проблемы. Восстановите этот том, пока он отключён, с помощью дисковой программы, например «Диски» GNOME, или командой fsck.</translation>
    </message>
</context>
<context>
    <name>XdgLoginItem</name>
    <message>
        <source>Larkspire cannot start at login because the path of its program contains a line break.</source>
        <translation>Larkspire не может запускаться при входе, так как путь к его программе содержит разрыв строки.</translation>
    </message>
    <message>
        <source>The path of the Larkspire program is unknown.</source>
        <translation>Путь к программе Larkspire неизвестен.</translation>
    </message>
    <message>
        <source>The folder “%1” could not be created.</source>
        <translation>Не удалось создать папку «%1».</translation>
    </message>
</context>
<context>
    <name>larkspire::AboutSettingsSection</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>App version and build number</extracomment>
        <translation>Версия %1 (%2)</translation>
    </message>
    <message>
        <source>About &amp; Updates</source>
        <translation>О программе и обновления</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Домашняя страница</translation>
    </message>
    <message>
        <source>Support Email</source>
        <translation>Эл. почта поддержки</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Пожертвовать</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Автоматически проверять обновления</translation>
    </message>
    <message>
        <source>Nothing on this computer opens %1. Copy the address and open it yourself.</source>
        <extracomment>Shown when no browser opens an About link; %1 is the web address</extracomment>
        <translation>На этом компьютере нечем открыть %1. Скопируйте адрес и откройте его сами.</translation>
    </message>
    <message>
        <source>This build has no update feed, so Larkspire does not check for updates. Updates come from where you installed it, such as your package manager or its source code.</source>
        <extracomment>About settings: this build was made without an update feed (the address it would read updates from)</extracomment>
        <translation>У этой сборки нет канала обновлений, поэтому Larkspire не проверяет обновления. Обновления приходят оттуда, откуда вы его установили, например из менеджера пакетов или из исходного кода.</translation>
    </message>
    <message>
        <source>No mail program on this computer writes to %1. Copy the address into the e-mail service you use.</source>
        <translation>На этом компьютере нет почтовой программы, чтобы написать на %1. Скопируйте адрес в почтовый сервис, которым вы пользуетесь.</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Проверить обновления…</translation>
    </message>
</context>
<context>
    <name>larkspire::AdminPasswordDialog</name>
    <message>
        <source>Password</source>
        <extracomment>Password placeholder</extracomment>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>OK button</extracomment>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>Отменить</translation>
    </message>
</context>
<context>
    <name>larkspire::AlertDialog</name>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Rename button</extracomment>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Unlock</source>
        <extracomment>Unlock button</extracomment>
        <translation>Разблокировать</translation>
    </message>
    <message>
        <source>Force Eject</source>
        <extracomment>Force Eject button</extracomment>
        <translation>Извлечь принудительно</translation>
    </message>
    <message>
        <source>Force Unmount</source>
        <extracomment>Force Unmount button</extracomment>
        <translation>Отключить принудительно</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>Button: leave the Time Machine volume</extracomment>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>OK button</extracomment>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Password placeholder</extracomment>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Forget the saved password</source>
        <extracomment>Checkbox: the saved password was rejected</extracomment>
        <translation>Забыть сохранённый пароль</translation>
    </message>
    <message>
        <source>Remember password in the keyring</source>
        <extracomment>Checkbox</extracomment>
        <translation>Запомнить пароль в связке ключей</translation>
    </message>
</context>
<context>
    <name>larkspire::BehaviorSettingsSection</name>
    <message>
        <source>Behavior</source>
        <translation>Поведение</translation>
    </message>
    <message>
        <source>Start Larkspire at Login</source>
        <translation>Запускать Larkspire при входе</translation>
    </message>
    <message>
        <source>Block USB Auto-Mount</source>
        <translation>Блокировать автоподключение USB</translation>
    </message>
    <message>
        <source>Allow Other Apps to Mount Blocked Disks</source>
        <translation>Разрешить другим приложениям подключать заблокированные диски</translation>
    </message>
    <message>
        <source>Blocked disks are only stopped from mounting automatically when plugged in or at login. Apps such as backup tools can still mount them when needed.</source>
        <translation>Заблокированным дискам запрещается только автоматическое подключение при подсоединении или при входе. Такие приложения, как программы резервного копирования, по-прежнему могут подключать их при необходимости.</translation>
    </message>
    <message>
        <source>Also Block at Startup (Requires Admin Password)</source>
        <translation>Также блокировать при запуске (нужен пароль администратора)</translation>
    </message>
    <message>
        <source>Adds a system rule (/etc/fstab) for each blocked disk so macOS never mounts it at startup, even before Larkspire opens. You can still mount it yourself. Rules are added while the disk is connected.</source>
        <translation>Добавляет системное правило (/etc/fstab) для каждого заблокированного диска, чтобы macOS никогда не подключала его при запуске, даже до открытия Larkspire. Вы по-прежнему можете подключить его сами. Правила добавляются, пока диск подсоединён.</translation>
    </message>
    <message>
        <source>Unmount All Disks on Sleep</source>
        <translation>Отключать все диски при переходе в режим сна</translation>
    </message>
    <message>
        <source>Unmounts every external disk before the computer sleeps. Protected volumes and volumes in use stay mounted. Nothing is forced. Time Machine disks and disk images stay mounted.</source>
        <translation>Отключает все внешние диски перед переходом компьютера в режим сна. Защищённые и используемые тома остаются подключёнными. Ничего не отключается принудительно. Диски Time Machine и образы дисков остаются подключёнными.</translation>
    </message>
    <message>
        <source>Unmount All Disks When the Screen Locks</source>
        <translation>Отключать все диски при блокировке экрана</translation>
    </message>
    <message>
        <source>Unmounts every removable disk when the screen locks, so no drive stays open while you are away. Protected volumes, volumes kept mounted by Keep Alive and volumes in use stay mounted. Nothing is forced. Time Machine disks and disk images stay mounted.</source>
        <translation>Отключает все съёмные диски при блокировке экрана, чтобы ни один накопитель не оставался открытым, пока вас нет. Защищённые тома, тома, которые держит подключёнными функция «Поддерживать подключение», и используемые тома остаются подключёнными. Ничего не отключается принудительно. Диски Time Machine и образы дисков остаются подключёнными.</translation>
    </message>
    <message>
        <source>Also Unmount Network Shares</source>
        <translation>Также отключать сетевые ресурсы</translation>
    </message>
    <message>
        <source>Also unmounts your network shares when the computer sleeps or the screen locks, so none goes stale across sleep or a Wi-Fi change. Shares kept mounted by Keep Alive and shares in use stay mounted. Nothing is forced. Works with the two settings above.</source>
        <translation>Также отключает ваши сетевые ресурсы, когда компьютер переходит в режим сна или блокируется экран, чтобы ни один из них не «зависал» после сна или смены сети Wi-Fi. Ресурсы, которые держит подключёнными функция «Поддерживать подключение», и используемые ресурсы остаются подключёнными. Ничего не отключается принудительно. Работает вместе с двумя настройками выше.</translation>
    </message>
    <message>
        <source>Mount Again on Wake</source>
        <translation>Подключать снова при пробуждении</translation>
    </message>
    <message>
        <source>Mounts the disks and shares that were unmounted before sleep or when the screen locked again when the computer wakes up or you unlock it. Ones you unmounted yourself, disks that are not connected and blocked disks stay unmounted.</source>
        <translation>Когда компьютер выходит из режима сна или вы его разблокируете, снова подключает диски и ресурсы, отключённые перед сном или при блокировке экрана. Отключённые вами вручную, отсоединённые и заблокированные диски остаются отключёнными.</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Уведомления</translation>
    </message>
    <message>
        <source>Notifies you when Keep Alive cannot reconnect a mount and when it is back, when a blocked disk could not be unmounted, when unmounting before sleep took too long, and when a volume is unmounted because it was idle.</source>
        <translation>Уведомляет, когда функции «Поддерживать подключение» не удаётся восстановить подключение и когда оно восстановлено, когда не удалось отключить заблокированный диск, когда отключение перед сном заняло слишком много времени и когда том отключён из-за простоя.</translation>
    </message>
    <message>
        <source>Notify when a disk is disconnected without ejecting</source>
        <translation>Уведомлять, если диск отсоединён без извлечения</translation>
    </message>
    <message>
        <source>Tells you when a USB drive or memory card is pulled out while one of its volumes is still mounted, so you can check that copies finished. Disk images, internal disks and Time Machine volumes are not watched.</source>
        <translation>Сообщает, когда USB-накопитель или карту памяти отсоединяют, пока один из их томов ещё подключён, чтобы вы могли проверить, что копирование завершилось. Образы дисков, внутренние диски и тома Time Machine не отслеживаются.</translation>
    </message>
    <message>
        <source>Warn when a volume is almost full</source>
        <translation>Предупреждать, когда том почти заполнен</translation>
    </message>
    <message>
        <source>Marks a mounted volume that is nearly full, and with Notifications on tells you once each time it is mounted. Nothing is unmounted or deleted.</source>
        <translation>Помечает почти заполненный подключённый том, а при включённых уведомлениях сообщает об этом один раз при каждом его подключении. Ничего не отключается и не удаляется.</translation>
    </message>
    <message>
        <source>Open Notification Settings</source>
        <translation>Открыть настройки уведомлений</translation>
    </message>
    <message>
        <source>Almost full from</source>
        <translation>Порог заполнения</translation>
    </message>
    <message>
        <source>Could Not Open Notification Settings</source>
        <extracomment>Alert title: the desktop&apos;s notification settings could not be opened</extracomment>
        <translation>Не удалось открыть настройки уведомлений</translation>
    </message>
    <message>
        <source>No notification service answers on this desktop. Start the desktop’s notification service (such as the one of GNOME, KDE Plasma, dunst or mako), then turn Notifications off and on again.</source>
        <extracomment>Alert message: no notification server answers on the desktop</extracomment>
        <translation>На этом рабочем столе не отвечает ни одна служба уведомлений. Запустите службу уведомлений рабочего стола (например, GNOME, KDE Plasma, dunst или mako), затем выключите и снова включите уведомления.</translation>
    </message>
    <message>
        <source>Larkspire cannot open this desktop’s notification settings. Open the desktop’s settings and allow notifications for Larkspire.</source>
        <extracomment>Alert message: the desktop&apos;s notification settings could not be opened</extracomment>
        <translation>Larkspire не может открыть настройки уведомлений этого рабочего стола. Откройте настройки рабочего стола и разрешите уведомления для Larkspire.</translation>
    </message>
    <message>
        <source>No notification service is running on this desktop, so Larkspire cannot show notifications.</source>
        <extracomment>Behaviour settings hint: no notification server answers on the desktop</extracomment>
        <translation>На этом рабочем столе не запущена служба уведомлений, поэтому Larkspire не может показывать уведомления.</translation>
    </message>
    <message>
        <source>Notifications for Larkspire are turned off in the desktop’s notification settings.</source>
        <extracomment>Behaviour settings hint: the desktop refuses the app&apos;s notifications</extracomment>
        <translation>Уведомления Larkspire выключены в настройках уведомлений рабочего стола.</translation>
    </message>
    <message>
        <source>Open in File Manager after mounting</source>
        <translation>Открывать в файловом менеджере после подключения</translation>
    </message>
    <message>
        <source>Opens a file manager window when a volume or share you mount from the menu, with Mount All or with a Shortcuts action is ready. Disks mounted automatically, by Keep Alive or after wake do not open a window.</source>
        <translation>Открывает окно файлового менеджера, когда том или ресурс, подключённый вами из меню, командой «Подключить все» или действием «Быстрых команд», готов. Диски, подключённые автоматически, функцией «Поддерживать подключение» или после пробуждения, окно не открывают.</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>A percentage in the almost-full picker; %1 is the number in the language&apos;s digits (French: &quot;90 %&quot;)</extracomment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Allow Larkspire among the desktop’s autostart applications to start it at login.</source>
        <translation>Разрешите Larkspire в автозапуске рабочего стола, чтобы он запускался при входе.</translation>
    </message>
    <message>
        <source>Open Autostart Folder</source>
        <translation>Открыть папку автозапуска</translation>
    </message>
    <message>
        <source>No system bus answers on this computer, so Larkspire cannot tell when it goes to sleep or the screen locks, and unmounts nothing then.</source>
        <extracomment>Behaviour settings hint under the sleep and screen-lock switches: no system D-Bus on this computer</extracomment>
        <translation>На этом компьютере не отвечает системная шина, поэтому Larkspire не может узнать, когда он переходит в режим сна или блокируется экран, и тогда ничего не отключает.</translation>
    </message>
    <message>
        <source>The login manager (logind) is not running, so Larkspire cannot tell when the computer goes to sleep or the screen locks, and unmounts nothing then.</source>
        <extracomment>Behaviour settings hint under the sleep and screen-lock switches: systemd-logind is not running</extracomment>
        <translation>Диспетчер входа (logind) не запущен, поэтому Larkspire не может узнать, когда компьютер переходит в режим сна или блокируется экран, и тогда ничего не отключает.</translation>
    </message>
</context>
<context>
    <name>larkspire::DiskHeaderRow</name>
    <message>
        <source>Ignore This Disk</source>
        <translation>Игнорировать этот диск</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Извлечь</translation>
    </message>
</context>
<context>
    <name>larkspire::DisplaySettingsSection</name>
    <message>
        <source>Display</source>
        <translation>Отображение</translation>
    </message>
    <message>
        <source>Show Count on the Tray Icon</source>
        <translation>Показывать количество на значке в области уведомлений</translation>
    </message>
    <message>
        <source>Show Internal Disks</source>
        <translation>Показывать внутренние диски</translation>
    </message>
    <message>
        <source>Show Only Volumes</source>
        <translation>Показывать только тома</translation>
    </message>
    <message>
        <source>Hide EFI Partitions</source>
        <translation>Скрыть разделы EFI</translation>
    </message>
</context>
<context>
    <name>larkspire::EditNetworkShareSheet</name>
    <message>
        <source>Edit Network Share</source>
        <translation>Изменить сетевой ресурс</translation>
    </message>
    <message>
        <source>Add Network Share</source>
        <translation>Добавить сетевой ресурс</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Основные</translation>
    </message>
    <message>
        <source>Optional (Defaults to share name)</source>
        <translation>Необязательно (по умолчанию — имя ресурса)</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>Отображаемое имя</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <extracomment>Deprecated share protocol warning</extracomment>
        <translation>Apple прекратила поддержку AFP в новых версиях macOS. Рекомендуем перевести этот ресурс на SMB или NFS.</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Адрес сервера</translation>
    </message>
    <message>
        <source>Use HTTPS</source>
        <translation>Использовать HTTPS</translation>
    </message>
    <message>
        <source>Plain HTTP sends the password unencrypted. Use it only on a network you trust.</source>
        <translation>Обычный HTTP передаёт пароль без шифрования. Используйте его только в доверенной сети.</translation>
    </message>
    <message>
        <source>Share Name/Path</source>
        <translation>Имя/путь ресурса</translation>
    </message>
    <message>
        <source>Credentials</source>
        <translation>Учётные данные</translation>
    </message>
    <message>
        <source>NFS mounts use host-based access; no credentials are required.</source>
        <translation>Подключения NFS используют доступ по хосту; учётные данные не требуются.</translation>
    </message>
    <message>
        <source>Optional (Guest)</source>
        <translation>Необязательно (гость)</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Mount at Login</source>
        <translation>Подключать при входе</translation>
    </message>
    <message>
        <source>Keep Mounted</source>
        <translation>Держать подключённым</translation>
    </message>
    <message>
        <source>Mount Read-Only</source>
        <translation>Подключить только для чтения</translation>
    </message>
    <message>
        <source>Files on the share can be opened and copied but not changed or deleted. Applies the next time the share mounts.</source>
        <translation>Файлы ресурса можно открывать и копировать, но не изменять или удалять. Применяется при следующем подключении ресурса.</translation>
    </message>
    <message>
        <source>Don’t Wait for an Unreachable Server (Soft Mount)</source>
        <translation>Не ждать недоступный сервер (мягкое подключение)</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <translation>Своя точка подключения</translation>
    </message>
    <message>
        <source>Leave empty to use default location</source>
        <translation>Оставьте пустым, чтобы использовать расположение по умолчанию</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>exports/public</source>
        <extracomment>NFS share path prompt</extracomment>
        <translation>exports/public</translation>
    </message>
    <message>
        <source>remote.php/dav/files/me</source>
        <translation>remote.php/dav/files/me</translation>
    </message>
    <message>
        <source>public</source>
        <translation>public</translation>
    </message>
    <message>
        <source>Preview: %1</source>
        <translation>Предпросмотр: %1</translation>
    </message>
    <message>
        <source>Could Not Save Share</source>
        <translation>Не удалось сохранить ресурс</translation>
    </message>
    <message>
        <source>Browse Network…</source>
        <translation>Обзор сети…</translation>
    </message>
    <message>
        <source>Find servers on this network</source>
        <translation>Найти серверы в этой сети</translation>
    </message>
    <message>
        <source>Enter a username to use a password. Without one, Larkspire connects as a guest.</source>
        <translation>Введите имя пользователя, чтобы использовать пароль. Без него Larkspire подключается как гость.</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Выбрать…</translation>
    </message>
    <message>
        <source>If the server stops responding, the file manager and apps get an error instead of freezing until it is back, and the share is disconnected after about 30&#xa0;seconds. A file being saved at that moment may not be saved. Applies the next time the share mounts.</source>
        <translation>Если сервер перестанет отвечать, файловый менеджер и приложения получат ошибку вместо зависания до его возвращения, а ресурс будет отключён примерно через 30&#xa0;секунд. Файл, сохраняемый в этот момент, может не сохраниться. Применяется при следующем подключении ресурса.</translation>
    </message>
</context>
<context>
    <name>larkspire::ErrorBannerView</name>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
</context>
<context>
    <name>larkspire::FeedUpdater</name>
    <message>
        <source>The update feed is not a secure address.</source>
        <translation>Канал обновлений не является защищённым адресом.</translation>
    </message>
    <message>
        <source>The update feed could not be read.</source>
        <translation>Не удалось прочитать канал обновлений.</translation>
    </message>
    <message>
        <source>The update feed names no valid version.</source>
        <translation>В канале обновлений нет допустимой версии.</translation>
    </message>
    <message>
        <source>The update feed names no release page on its own secure site.</source>
        <translation>В канале обновлений не указана страница выпуска на его собственном защищённом сайте.</translation>
    </message>
    <message>
        <source>The update feed is too large.</source>
        <translation>Канал обновлений слишком велик.</translation>
    </message>
    <message>
        <source>Updates cannot be checked: a part of Larkspire is missing or damaged (%1).</source>
        <extracomment>An update check failed: the module that reads the feed could not be opened; %1 says why.</extracomment>
        <translation>Не удаётся проверить обновления: часть Larkspire отсутствует или повреждена (%1).</translation>
    </message>
</context>
<context>
    <name>larkspire::HeaderActionsView</name>
    <message>
        <source>Larkspire</source>
        <translation>Larkspire</translation>
    </message>
</context>
<context>
    <name>larkspire::InlineCustomMountPointEditor</name>
    <message>
        <source>Folder Path</source>
        <extracomment>Custom mount point path field</extracomment>
        <translation>Путь к папке</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <extracomment>Choose folder button</extracomment>
        <translation>Выбрать папку</translation>
    </message>
    <message>
        <source>Default Path</source>
        <extracomment>Default path button</extracomment>
        <translation>Путь по умолчанию</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Saving…</source>
        <extracomment>Custom mount point save in progress</extracomment>
        <translation>Сохранение…</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Save button</extracomment>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>“%1” will mount at its default location again.</source>
        <extracomment>Custom mount point removed; %1 = the volume&apos;s name</extracomment>
        <translation>«%1» снова будет подключаться в расположении по умолчанию.</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Create button</extracomment>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Use Folder</source>
        <extracomment>Use folder button</extracomment>
        <translation>Использовать папку</translation>
    </message>
</context>
<context>
    <name>larkspire::KeepAliveSettingsSection</name>
    <message>
        <source>Keep Alive</source>
        <translation>Поддерживать подключение</translation>
    </message>
    <message>
        <source>Keep Mounts Alive</source>
        <translation>Поддерживать подключения</translation>
    </message>
    <message>
        <source>Retry Interval</source>
        <translation>Интервал повтора</translation>
    </message>
    <message>
        <source>Remount on Network Change</source>
        <translation>Переподключать при смене сети</translation>
    </message>
    <message>
        <source>Reconnect After Sleep</source>
        <translation>Переподключать после сна</translation>
    </message>
</context>
<context>
    <name>larkspire::LarkspireApp</name>
    <message>
        <source>Open Larkspire</source>
        <translation>Открыть Larkspire</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Настройки…</translation>
    </message>
    <message>
        <source>Quit Larkspire</source>
        <translation>Завершить Larkspire</translation>
    </message>
</context>
<context>
    <name>larkspire::LoadingView</name>
    <message>
        <source>Loading Disks…</source>
        <extracomment>Initial loading text</extracomment>
        <translation>Загрузка дисков…</translation>
    </message>
</context>
<context>
    <name>larkspire::LogsSettingsSection</name>
    <message>
        <source>Logs</source>
        <translation>Журналы</translation>
    </message>
    <message>
        <source>Copies Larkspire&apos;s version, macOS version, your on/off settings and the last hour of its log. Paste it into a bug report. It has no passwords, paths or disk and share names.</source>
        <translation>Копирует версию Larkspire, версию macOS, ваши настройки вкл./выкл. и журнал за последний час. Вставьте это в сообщение об ошибке. Пароли, пути и имена дисков и ресурсов туда не попадают.</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Диагностика</translation>
    </message>
    <message>
        <source>Copy Diagnostics</source>
        <translation>Скопировать диагностику</translation>
    </message>
    <message>
        <source>Collecting…</source>
        <translation>Сбор данных…</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>Could not copy to the clipboard</source>
        <extracomment>Copy Diagnostics status: the clipboard did not take the report</extracomment>
        <translation>Не удалось скопировать в буфер обмена</translation>
    </message>
</context>
<context>
    <name>larkspire::MainView</name>
    <message>
        <source>No Drives Found</source>
        <extracomment>Empty state title</extracomment>
        <translation>Диски не найдены</translation>
    </message>
    <message>
        <source>Connect a USB drive, SD card, or mount a disk image to see it here.</source>
        <extracomment>Empty state description</extracomment>
        <translation>Подключите USB-накопитель или SD-карту либо подключите образ диска, чтобы увидеть его здесь.</translation>
    </message>
</context>
<context>
    <name>larkspire::ManagedEntryRow</name>
    <message>
        <source>Remove</source>
        <extracomment>Remove saved entry button</extracomment>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove “%1”</source>
        <extracomment>Accessibility label of a saved entry&apos;s remove button</extracomment>
        <translation>Удалить «%1»</translation>
    </message>
</context>
<context>
    <name>larkspire::ManagementSettingsView</name>
    <message>
        <source>Ignored Volumes</source>
        <translation>Игнорируемые тома</translation>
    </message>
    <message>
        <source>No Ignored Volumes</source>
        <translation>Нет игнорируемых томов</translation>
    </message>
    <message>
        <source>Right-click a volume to ignore it. Useful for system partitions like “EFI” that you don&apos;t need to manage.</source>
        <translation>Нажмите на том правой кнопкой мыши, чтобы игнорировать его. Удобно для системных разделов вроде «EFI», которыми не нужно управлять.</translation>
    </message>
    <message>
        <source>Protected Volumes</source>
        <translation>Защищённые тома</translation>
    </message>
    <message>
        <source>No Protected Volumes</source>
        <translation>Нет защищённых томов</translation>
    </message>
    <message>
        <source>Right-click a volume to protect it from “Unmount All” and sleep actions.</source>
        <translation>Нажмите на том правой кнопкой мыши, чтобы защитить его от «Отключить все» и действий при переходе в режим сна.</translation>
    </message>
    <message>
        <source>Blocked from Auto-Mounting</source>
        <translation>Автоподключение заблокировано</translation>
    </message>
    <message>
        <source>No Volumes Blocked from Auto-Mounting</source>
        <translation>Нет томов с заблокированным автоподключением</translation>
    </message>
    <message>
        <source>Right-click a volume to prevent it from mounting automatically while Larkspire is running.</source>
        <translation>Нажмите на том правой кнопкой мыши, чтобы запретить его автоматическое подключение, пока работает Larkspire.</translation>
    </message>
    <message>
        <source>Kept Mounted Volumes</source>
        <translation>Постоянно подключённые тома</translation>
    </message>
    <message>
        <source>No Volumes Kept Mounted</source>
        <translation>Нет постоянно подключённых томов</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Keep Mounted (Auto-Reconnect)” to remount it automatically when it drops.</source>
        <translation>Нажмите на том правой кнопкой мыши и выберите «Держать подключённым (автоподключение)», чтобы он автоматически подключался снова, когда отключится.</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <translation>Отключать при простое</translation>
    </message>
    <message>
        <source>No Volumes Unmounted When Idle</source>
        <translation>Нет томов, отключаемых при простое</translation>
    </message>
    <message>
        <source>Right-click a volume on an external drive and choose “Unmount When Idle” to unmount it after some minutes without reads or writes. A volume still in use stays mounted and is tried again later. Time Machine disks stay mounted.</source>
        <translation>Нажмите правой кнопкой мыши на том на внешнем накопителе и выберите «Отключать при простое», чтобы он отключался через несколько минут без чтения и записи. Используемый том остаётся подключённым, и попытка повторяется позже. Диски Time Machine остаются подключёнными.</translation>
    </message>
    <message>
        <source>Pinned Volumes</source>
        <translation>Закреплённые тома</translation>
    </message>
    <message>
        <source>No Pinned Volumes</source>
        <translation>Нет закреплённых томов</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Pin to Top” to list it first.</source>
        <translation>Нажмите на том правой кнопкой мыши и выберите «Закрепить вверху», чтобы он показывался первым.</translation>
    </message>
    <message>
        <source>Custom Mount Points</source>
        <translation>Свои точки подключения</translation>
    </message>
    <message>
        <source>No Custom Mount Points</source>
        <translation>Нет своих точек подключения</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Custom Mount Point…” to mount it in a folder of your choice. Removing an entry also removes its system mount rule (/etc/fstab) and may ask for your admin password.</source>
        <translation>Нажмите на том правой кнопкой мыши и выберите «Своя точка подключения…», чтобы подключать его в выбранную вами папку. Удаление записи удаляет и её системное правило подключения (/etc/fstab) и может потребовать пароль администратора.</translation>
    </message>
    <message>
        <source>Not Tracked by Larkspire</source>
        <extracomment>A custom mount point rule in /etc/fstab that Larkspire has no saved entry for</extracomment>
        <translation>Не отслеживается Larkspire</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <extracomment>Alert title</extracomment>
        <translation>Своя точка подключения</translation>
    </message>
    <message>
        <source>Not Written by Larkspire</source>
        <extracomment>A line in /etc/fstab that looks like Larkspire&apos;s own but that Larkspire did not write</extracomment>
        <translation>Записано не Larkspire</translation>
    </message>
    <message>
        <source>Rule in /etc/fstab</source>
        <translation>Правило в /etc/fstab</translation>
    </message>
</context>
<context>
    <name>larkspire::ManualSharesSectionHeader</name>
    <message>
        <source>Manually Connected Shares</source>
        <extracomment>Section header</extracomment>
        <translation>Ресурсы, подключённые вручную</translation>
    </message>
    <message>
        <source>Eject All Manually Connected Shares</source>
        <translation>Извлечь все ресурсы, подключённые вручную</translation>
    </message>
</context>
<context>
    <name>larkspire::MenuBarIconView</name>
    <message>
        <source>Larkspire</source>
        <translation>Larkspire</translation>
    </message>
</context>
<context>
    <name>larkspire::NetFSErrorMessages</name>
    <message>
        <source>Error code: %1 (%2)</source>
        <comment>Network share mount error</comment>
        <translation>Код ошибки: %1 (%2)</translation>
    </message>
    <message>
        <source>Error code: %1</source>
        <comment>Network share mount error</comment>
        <translation>Код ошибки: %1</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <comment>Network share mount error</comment>
        <translation>Apple прекратила поддержку AFP в новых версиях macOS. Рекомендуем перевести этот ресурс на SMB или NFS.</translation>
    </message>
    <message>
        <source>Larkspire tried to sign in as “%1” in the domain “%2”.</source>
        <comment>Network share mount error</comment>
        <translation>Larkspire пытался войти как «%1» в домене «%2».</translation>
    </message>
    <message>
        <source>If it stopped working after a server update, ask the administrator whether the server still accepts SMB 2 or SMB 3 with NTLMv2 sign-in.</source>
        <comment>Network share mount error</comment>
        <translation>Если проблема появилась после обновления сервера, спросите администратора, принимает ли сервер по-прежнему SMB 2 или SMB 3 со входом NTLMv2.</translation>
    </message>
    <message>
        <source>Access to the share “%1” was denied by the server.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер запретил доступ к ресурсу «%1».</translation>
    </message>
    <message>
        <source>Check that this account is allowed to use the share.</source>
        <comment>Network share mount error</comment>
        <translation>Проверьте, что этой учётной записи разрешено использовать ресурс.</translation>
    </message>
    <message>
        <source>Could not mount “%1” at “%2”.

The mount location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%1) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error</comment>
        <translation>Не удалось подключить «%1» в «%2».

Это расположение требует прав администратора. Используйте путь в своей домашней папке (например, ~/larkspire/%1) или оставьте свою точку подключения пустой, чтобы использовать расположение по умолчанию.</translation>
    </message>
    <message>
        <source>The share “%1” was not found on the server “%2”.</source>
        <comment>Network share mount error</comment>
        <translation>Ресурс «%1» не найден на сервере «%2».</translation>
    </message>
    <message>
        <source>Check the spelling of the share name; it is the name the server shares, not a folder path on its disk.</source>
        <comment>Network share mount error</comment>
        <translation>Проверьте написание имени ресурса: это имя, под которым сервер предоставляет общий доступ, а не путь к папке на его диске.</translation>
    </message>
    <message>
        <source>Another volume is already mounted at “%1”.</source>
        <comment>Network share mount error</comment>
        <translation>В «%1» уже подключён другой том.</translation>
    </message>
    <message>
        <source>The file-sharing protocol is not supported by this Mac.</source>
        <comment>Network share mount error</comment>
        <translation>Этот Mac не поддерживает протокол общего доступа к файлам.</translation>
    </message>
    <message>
        <source>Could not connect to the server “%1”. Check that it is turned on and reachable from this network.</source>
        <comment>Network share mount error</comment>
        <translation>Не удалось подключиться к серверу «%1». Проверьте, что он включён и доступен из этой сети.</translation>
    </message>
    <message>
        <source>Mounting “%1” timed out. Check that the server is reachable and try again.</source>
        <comment>Network share mount error</comment>
        <translation>Время подключения «%1» истекло. Проверьте, что сервер доступен, и повторите попытку.</translation>
    </message>
    <message>
        <source>The server “%1” refused the connection. Check that file sharing (%2) is turned on on the server.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер «%1» отклонил подключение. Проверьте, что на сервере включён общий доступ к файлам (%2).</translation>
    </message>
    <message>
        <source>Authentication failed for “%1”. Check the username and password.</source>
        <comment>Network share mount error</comment>
        <translation>Ошибка аутентификации для «%1». Проверьте имя пользователя и пароль.</translation>
    </message>
    <message>
        <source>The server “%1” requires a username and password. Enter them in the share’s settings.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер «%1» требует имя пользователя и пароль. Введите их в настройках ресурса.</translation>
    </message>
    <message>
        <source>The password for “%1” has expired or must be changed. Change it on the server (for example by signing in on a Windows PC of the domain), then enter the new password in Larkspire.</source>
        <comment>Network share mount error</comment>
        <translation>Срок действия пароля для «%1» истёк, или его нужно сменить. Смените его на сервере (например, войдя на ПК с Windows в домене), затем введите новый пароль в Larkspire.</translation>
    </message>
    <message>
        <source>The server rejected the password for “%1” because of its password policy. Ask the server’s administrator.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер отклонил пароль для «%1» из-за своей политики паролей. Обратитесь к администратору сервера.</translation>
    </message>
    <message>
        <source>The server “%1” supports no protocol version this Mac can use.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер «%1» не поддерживает ни одной версии протокола, которую может использовать этот Mac.</translation>
    </message>
    <message>
        <source>The server “%1” supports no protocol version this Mac can use. For SMB, ask its administrator to enable SMB 2 or SMB 3.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер «%1» не поддерживает ни одной версии протокола, которую может использовать этот Mac. Для SMB попросите администратора включить SMB 2 или SMB 3.</translation>
    </message>
    <message>
        <source>The server “%1” offers no sign-in method this Mac supports. Ask its administrator to allow NTLMv2 or Kerberos sign-in.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер «%1» не предлагает ни одного способа входа, который поддерживает этот Mac. Попросите администратора разрешить вход через NTLMv2 или Kerberos.</translation>
    </message>
    <message>
        <source>The server “%1” has no shares available to this account.</source>
        <comment>Network share mount error</comment>
        <translation>На сервере «%1» нет ресурсов, доступных этой учётной записи.</translation>
    </message>
    <message>
        <source>The account for “%1” is restricted: it may be locked, disabled or not allowed to sign in at this time. Ask the server’s administrator.</source>
        <comment>Network share mount error</comment>
        <translation>Учётная запись для «%1» ограничена: возможно, она заблокирована, отключена или сейчас ей запрещён вход. Обратитесь к администратору сервера.</translation>
    </message>
    <message>
        <source>Could not mount “%1”: %2</source>
        <comment>Network share mount error</comment>
        <translation>Не удалось подключить «%1»: %2</translation>
    </message>
    <message>
        <source>Could not mount “%1”.</source>
        <comment>Network share mount error</comment>
        <translation>Не удалось подключить «%1».</translation>
    </message>
    <message>
        <source>Could not mount “%1”: %2 (error %3).</source>
        <comment>Network share mount error</comment>
        <translation>Не удалось подключить «%1»: %2 (ошибка %3).</translation>
    </message>
    <message>
        <source>Could not mount “%1” (error %2).</source>
        <comment>Network share mount error</comment>
        <translation>Не удалось подключить «%1» (ошибка %2).</translation>
    </message>
    <message>
        <source>“%1” is already connected, probably under a different server name (for example by another app). Disconnect it there and try again.</source>
        <comment>Network share mount error</comment>
        <translation>«%1» уже подключён, вероятно, под другим именем сервера (например, другим приложением). Отключите его там и повторите попытку.</translation>
    </message>
    <message>
        <source>If the account belongs to a Windows domain, enter the username as DOMAIN;user, the domain and the user name separated by a semicolon.</source>
        <comment>Network share mount error</comment>
        <translation>Если учётная запись принадлежит домену Windows, введите имя пользователя в виде ДОМЕН;пользователь — домен и имя пользователя через точку с запятой.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkMountPlan</name>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <comment>Deprecated share protocol hint</comment>
        <translation>Apple прекратила поддержку AFP в новых версиях macOS. Рекомендуем перевести этот ресурс на SMB или NFS.</translation>
    </message>
    <message>
        <source>Could not mount “%1” at “%2”.

The mount location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%1) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error</comment>
        <translation>Не удалось подключить «%1» в «%2».

Это расположение требует прав администратора. Используйте путь в своей домашней папке (например, ~/larkspire/%1) или оставьте свою точку подключения пустой, чтобы использовать расположение по умолчанию.</translation>
    </message>
    <message>
        <source>“%1” was not mounted: its server address “%2” is not a valid host name or IP address. Correct it in the share’s settings.</source>
        <comment>Network share mount error: 1 = share name, 2 = server address</comment>
        <translation>«%1» не подключён: адрес сервера «%2» не является допустимым именем хоста или IP-адресом. Исправьте его в настройках ресурса.</translation>
    </message>
    <message>
        <source>“%1” was not mounted: its name cannot be used as the name of its mount folder (it is empty, “.” or “..”, or holds “/”). Rename the share or give it a custom mount point.</source>
        <comment>Network share mount error: 1 = share name</comment>
        <translation>«%1» не подключён: его имя нельзя использовать как имя папки подключения (оно пустое, равно «.» или «..» либо содержит «/»). Переименуйте ресурс или задайте ему свою точку подключения.</translation>
    </message>
    <message>
        <source>“%1” was not mounted at “%2” because that folder is not empty: mounting there would hide its files until the share is unmounted. Choose an empty folder as the mount point.</source>
        <comment>Network share mount error: 1 = share name, 2 = mount point path</comment>
        <translation>«%1» не подключён в «%2», так как эта папка не пуста: подключение туда скрыло бы её файлы до отключения ресурса. Выберите пустую папку в качестве точки подключения.</translation>
    </message>
    <message>
        <source>Mounting “%1” timed out. Check that the server is reachable and try again.</source>
        <comment>Network share mount error</comment>
        <translation>Время подключения «%1» истекло. Проверьте, что сервер доступен, и повторите попытку.</translation>
    </message>
    <message>
        <source>Cannot create mount point at “%1”.

This location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%2) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error: 1 = mount point path, 2 = share name</comment>
        <translation>Не удалось создать точку подключения в «%1».

Это расположение требует прав администратора. Используйте путь в своей домашней папке (например, ~/larkspire/%2) или оставьте свою точку подключения пустой, чтобы использовать расположение по умолчанию.</translation>
    </message>
    <message>
        <source>Failed to create mount point at “%1”: %2</source>
        <comment>Network share mount error: 1 = mount point path, 2 = system error</comment>
        <translation>Не удалось создать точку подключения в «%1»: %2</translation>
    </message>
    <message>
        <source>Unmounting “%1” timed out.</source>
        <comment>Network share unmount error</comment>
        <translation>Время отключения «%1» истекло.</translation>
    </message>
    <message>
        <source>“%1” is no longer mounted.</source>
        <comment>Network share unmount error</comment>
        <translation>«%1» больше не подключён.</translation>
    </message>
    <message>
        <source>“%1” is busy: a file on it is still in use.</source>
        <comment>Network share unmount error</comment>
        <translation>«%1» занят: файл на нём ещё используется.</translation>
    </message>
    <message>
        <source>Could not unmount “%1”: %2</source>
        <comment>Network share unmount error</comment>
        <translation>Не удалось отключить «%1»: %2</translation>
    </message>
    <message>
        <source>Could not unmount “%1” (code %2).</source>
        <comment>Network share unmount error</comment>
        <translation>Не удалось отключить «%1» (код %2).</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and try again.</source>
        <comment>Network share mount error: no Secret Service (password store) answers on this desktop</comment>
        <translation>Larkspire не удалось прочитать сохранённый пароль для «%1»: хранилище паролей не запущено. Запустите связку ключей рабочего стола (например, GNOME Keyring или KWallet) и повторите попытку.</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: the password store is locked. Unlock the desktop&apos;s keyring and try again.</source>
        <comment>Network share mount error: the password store is locked</comment>
        <translation>Larkspire не удалось прочитать сохранённый пароль для «%1»: хранилище паролей заблокировано. Разблокируйте связку ключей рабочего стола и повторите попытку.</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1” from the password store.</source>
        <comment>Network share mount error: password store read failed</comment>
        <translation>Larkspire не удалось прочитать сохранённый пароль для «%1» из хранилища паролей.</translation>
    </message>
    <message>
        <source>No saved password was found for “%1”, and the server did not accept the user name without one. Enter the password in Settings → Network Shares and connect again.</source>
        <comment>Network share mount error: the share has a user name but no saved password</comment>
        <translation>Сохранённый пароль для «%1» не найден, а сервер не принял имя пользователя без пароля. Введите пароль в Настройки → Сетевые ресурсы и подключитесь снова.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkServicePickerSheet</name>
    <message>
        <source>Shared Servers on This Network</source>
        <translation>Серверы общего доступа в этой сети</translation>
    </message>
    <message>
        <source>Only servers announcing SMB or NFS on this network are listed.</source>
        <translation>Показаны только серверы, которые объявляют SMB или NFS в этой сети.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>Server picker row: the server&apos;s address, then its protocol</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Local network access was denied, so no servers can be listed. Type the server address by hand.</source>
        <extracomment>Network browser permission-denied message</extracomment>
        <translation>Доступ к локальной сети запрещён, поэтому показать серверы нельзя. Введите адрес сервера вручную.</translation>
    </message>
    <message>
        <source>Looking for shared servers…</source>
        <extracomment>Network browser searching message</extracomment>
        <translation>Поиск серверов общего доступа…</translation>
    </message>
    <message>
        <source>No shared servers found. Type the server address by hand.</source>
        <translation>Серверы общего доступа не найдены. Введите адрес сервера вручную.</translation>
    </message>
    <message>
        <source>Servers on this network cannot be listed: the network discovery service is not running. Type the server address by hand.</source>
        <translation>Не удаётся показать серверы этой сети: служба обнаружения в сети не запущена. Введите адрес сервера вручную.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkShareMainRow</name>
    <message>
        <source>Mounts read-only: files on the share cannot be changed or deleted</source>
        <translation>Подключается только для чтения: файлы ресурса нельзя изменять или удалять</translation>
    </message>
    <message>
        <source>Almost Full</source>
        <translation>Почти заполнен</translation>
    </message>
    <message>
        <source>Eject</source>
        <comment>Tooltip</comment>
        <extracomment>Tooltip</extracomment>
        <translation>Извлечь</translation>
    </message>
    <message>
        <source>Mount</source>
        <comment>Tooltip</comment>
        <translation>Подключить</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkShareRow</name>
    <message>
        <source>Auto-mount</source>
        <translation>Автоподключение</translation>
    </message>
    <message>
        <source>Auto-mounts at login</source>
        <translation>Подключается автоматически при входе</translation>
    </message>
    <message>
        <source>Keep Alive</source>
        <translation>Поддерживать подключение</translation>
    </message>
    <message>
        <source>Reconnects automatically when the share drops</source>
        <translation>Автоматически переподключается, когда ресурс отключается</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Только чтение</translation>
    </message>
    <message>
        <source>Mounts read-only: files on the share cannot be changed or deleted</source>
        <translation>Подключается только для чтения: файлы ресурса нельзя изменять или удалять</translation>
    </message>
    <message>
        <source>Password Rejected</source>
        <extracomment>Badge: the server rejected the share&apos;s password</extracomment>
        <translation>Пароль отклонён</translation>
    </message>
    <message>
        <source>The server rejected the saved password, so Larkspire stopped reconnecting this share. Edit the share to enter the new password.</source>
        <extracomment>Tooltip for the Password Rejected badge</extracomment>
        <translation>Сервер отклонил сохранённый пароль, поэтому Larkspire прекратил переподключать этот ресурс. Измените ресурс, чтобы ввести новый пароль.</translation>
    </message>
    <message>
        <source>Deprecated</source>
        <extracomment>Badge for deprecated share protocol</extracomment>
        <translation>Устарело</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <extracomment>Tooltip for deprecated share protocol</extracomment>
        <translation>Apple прекратила поддержку AFP в новых версиях macOS. Рекомендуем перевести этот ресурс на SMB или NFS.</translation>
    </message>
    <message>
        <source>Edit Share</source>
        <translation>Изменить ресурс</translation>
    </message>
    <message>
        <source>Delete Share</source>
        <translation>Удалить ресурс</translation>
    </message>
    <message>
        <source>Unmount Share</source>
        <translation>Отключить ресурс</translation>
    </message>
    <message>
        <source>Mount Share</source>
        <translation>Подключить ресурс</translation>
    </message>
    <message>
        <source>Delete “%1”?</source>
        <extracomment>Delete network share confirmation</extracomment>
        <translation>Удалить «%1»?</translation>
    </message>
    <message>
        <source>The share will be unmounted and removed from Larkspire, along with its saved password.</source>
        <translation>Ресурс будет отключён и удалён из Larkspire вместе с сохранённым паролем.</translation>
    </message>
    <message>
        <source>The share will be removed from Larkspire, along with its saved password.</source>
        <translation>Ресурс будет удалён из Larkspire вместе с сохранённым паролем.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>“%1” could not be unmounted, so it stays mounted. You can still remove it from Larkspire; no files on the share are touched.

%2</source>
        <extracomment>Remove Anyway alert message</extracomment>
        <translation>Не удалось отключить «%1», поэтому он остаётся подключённым. Его всё равно можно удалить из Larkspire; файлы на ресурсе не затрагиваются.

%2</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Remove a network share that could not be unmounted</extracomment>
        <translation>Ошибка отключения</translation>
    </message>
    <message>
        <source>Remove Anyway</source>
        <translation>Всё равно удалить</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Открыть в файловом менеджере</translation>
    </message>
    <message>
        <source>No Saved Password</source>
        <extracomment>Badge: no password is saved for the share and the server refused its user name without one</extracomment>
        <translation>Нет сохранённого пароля</translation>
    </message>
    <message>
        <source>No password is saved for this share and the server did not accept its user name without one, so Larkspire stopped reconnecting it. Edit the share to enter the password.</source>
        <extracomment>Tooltip for the No Saved Password badge</extracomment>
        <translation>Для этого ресурса не сохранён пароль, а сервер не принял имя пользователя без него, поэтому Larkspire прекратил его переподключать. Измените ресурс, чтобы ввести пароль.</translation>
    </message>
    <message>
        <source>No Password Store</source>
        <extracomment>Badge: the share&apos;s saved password cannot be read because no password store (keyring) is running</extracomment>
        <translation>Нет хранилища паролей</translation>
    </message>
    <message>
        <source>No password store is running, so the saved password of this share cannot be read. Larkspire stopped reconnecting it until one is. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet).</source>
        <extracomment>Tooltip for the No Password Store badge</extracomment>
        <translation>Хранилище паролей не запущено, поэтому сохранённый пароль этого ресурса нельзя прочитать. Larkspire прекратил повторные подключения, пока хранилище не заработает. Запустите связку ключей рабочего стола (например, GNOME Keyring или KWallet).</translation>
    </message>
    <message>
        <source>Server Unreachable</source>
        <extracomment>Badge: the last mount of the share did not reach its server</extracomment>
        <translation>Сервер недоступен</translation>
    </message>
    <message>
        <source>The last attempt to mount this share did not reach its server. Check that the server is on and that this computer is on its network.</source>
        <extracomment>Tooltip for the Server Unreachable badge</extracomment>
        <translation>Последняя попытка подключить этот ресурс не достигла его сервера. Проверьте, что сервер включён и что этот компьютер находится в его сети.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkSharesSettingsView</name>
    <message>
        <source>Network Shares</source>
        <translation>Сетевые ресурсы</translation>
    </message>
    <message>
        <source>Import Mounted</source>
        <translation>Импортировать подключённые</translation>
    </message>
    <message>
        <source>Export or Import Shares</source>
        <translation>Экспорт или импорт ресурсов</translation>
    </message>
    <message>
        <source>Export your saved shares to a file, or import them on another computer</source>
        <translation>Экспортируйте сохранённые ресурсы в файл или импортируйте их на другом компьютере</translation>
    </message>
    <message>
        <source>Export Shares…</source>
        <translation>Экспортировать ресурсы…</translation>
    </message>
    <message>
        <source>Import Shares from File…</source>
        <translation>Импортировать ресурсы из файла…</translation>
    </message>
    <message>
        <source>Add Share</source>
        <translation>Добавить ресурс</translation>
    </message>
    <message>
        <source>No Network Shares Configured</source>
        <translation>Сетевые ресурсы не настроены</translation>
    </message>
    <message>
        <source>Add your SMB, NFS, AFP or WebDAV network shares here to mount them automatically or on demand.</source>
        <translation>Добавьте сюда свои сетевые ресурсы SMB, NFS, AFP или WebDAV, чтобы подключать их автоматически или по запросу.</translation>
    </message>
    <message>
        <source>Add Network Share</source>
        <translation>Добавить сетевой ресурс</translation>
    </message>
    <message>
        <source>Larkspire can automatically mount these SMB, NFS, AFP or WebDAV shares at login.</source>
        <translation>Larkspire может автоматически подключать эти ресурсы SMB, NFS, AFP или WebDAV при входе.</translation>
    </message>
    <message>
        <source>Could Not Export Shares</source>
        <extracomment>Alert title</extracomment>
        <translation>Не удалось экспортировать ресурсы</translation>
    </message>
    <message>
        <source>Could Not Import Shares</source>
        <extracomment>Alert title</extracomment>
        <translation>Не удалось импортировать ресурсы</translation>
    </message>
    <message>
        <source>Import SMB, NFS or AFP shares that are currently mounted</source>
        <translation>Импортировать ресурсы SMB, NFS или AFP, подключённые сейчас</translation>
    </message>
    <message>
        <source>Passwords are not exported. They stay in your keyring.</source>
        <extracomment>Network share export panel message</extracomment>
        <translation>Пароли не экспортируются. Они остаются в вашей связке ключей.</translation>
    </message>
</context>
<context>
    <name>larkspire::NotificationManager</name>
    <message>
        <source>Reconnect Now</source>
        <extracomment>Notification button</extracomment>
        <translation>Переподключить сейчас</translation>
    </message>
    <message>
        <source>Reconnected</source>
        <comment>Notification title</comment>
        <extracomment>Notification: keep-alive reconnected a mount</extracomment>
        <translation>Переподключено</translation>
    </message>
    <message>
        <source>“%1” is mounted again.</source>
        <translation>«%1» снова подключён.</translation>
    </message>
    <message>
        <source>Cannot Reconnect</source>
        <comment>Notification title</comment>
        <extracomment>Notification: keep-alive reconnect failed</extracomment>
        <translation>Не удаётся переподключить</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t reconnect “%1”. It will keep trying.</source>
        <translation>Larkspire не удалось переподключить «%1». Попытки продолжатся.</translation>
    </message>
    <message>
        <source>Password Rejected</source>
        <comment>Notification title</comment>
        <extracomment>Notification: share password rejected; share name</extracomment>
        <translation>Пароль отклонён</translation>
    </message>
    <message>
        <source>The server rejected the password for “%1”. Larkspire stopped reconnecting it so the account doesn&apos;t get locked. Update the password in Settings → Network Shares.</source>
        <translation>Сервер отклонил пароль для «%1». Larkspire прекратил переподключения, чтобы учётная запись не была заблокирована. Обновите пароль в Настройки → Сетевые ресурсы.</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <comment>Notification title</comment>
        <translation>Отключать при простое</translation>
    </message>
    <message>
        <source>Blocked Disk Still Mounted</source>
        <comment>Notification title</comment>
        <extracomment>Notification: blocked volume could not be unmounted at startup</extracomment>
        <translation>Заблокированный диск всё ещё подключён</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t unmount the blocked volume “%1”, probably because it is in use.</source>
        <translation>Larkspire не удалось отключить заблокированный том «%1», вероятно, потому что он используется.</translation>
    </message>
    <message>
        <source>Disk Is Failing</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a disk&apos;s SMART status is failing</extracomment>
        <translation>Диск выходит из строя</translation>
    </message>
    <message>
        <source>“%1” reports a failing SMART status. Back up its data now.</source>
        <translation>«%1» сообщает о сбое состояния SMART. Немедленно создайте резервную копию его данных.</translation>
    </message>
    <message>
        <source>Disconnected Without Ejecting</source>
        <comment>Notification title</comment>
        <translation>Отключено без извлечения</translation>
    </message>
    <message>
        <source>“%1” was disconnected without being ejected. Check your files.</source>
        <extracomment>Notification: a disk was pulled out while its volume was mounted</extracomment>
        <translation>«%1» был отключён без извлечения. Проверьте свои файлы.</translation>
    </message>
    <message>
        <source>Volume Almost Full</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a volume is almost full</extracomment>
        <translation>Том почти заполнен</translation>
    </message>
    <message>
        <source>“%1” is %2% full. Free up space before copies and backups start failing.</source>
        <translation>«%1» заполнен на %2%. Освободите место, пока копирование и резервное копирование не начали давать сбои.</translation>
    </message>
    <message>
        <source>Network Share Almost Full</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a volume is almost full</extracomment>
        <translation>Сетевой ресурс почти заполнен</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <extracomment>Fallback error message</extracomment>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>Could Not Mount at Login</source>
        <comment>Notification title</comment>
        <extracomment>Notification: login share given up; share name, error</extracomment>
        <translation>Не удалось подключить при входе</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t mount “%1” after several tries: %2</source>
        <translation>Larkspire не удалось подключить «%1» после нескольких попыток: %2</translation>
    </message>
    <message>
        <source>Unmount Before Sleep Unfinished</source>
        <comment>Notification title</comment>
        <extracomment>Notification: unmount on sleep timed out</extracomment>
        <translation>Отключение перед сном не завершено</translation>
    </message>
    <message>
        <source>Some disks were still unmounting when the computer went to sleep. Check that they are unmounted before disconnecting them.</source>
        <translation>Некоторые диски ещё отключались, когда компьютер перешёл в режим сна. Перед отсоединением проверьте, что они отключены.</translation>
    </message>
    <message>
        <source>Disks Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>Диски не отключены перед сном</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these disks before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of volume names</extracomment>
        <translation>Larkspire не удалось отключить эти диски до перехода компьютера в режим сна: %1.</translation>
    </message>
    <message numerus="yes">
        <source>wake.notRemounted</source>
        <translation>
            <numerusform>%n объект не подключён снова после пробуждения: %1.</numerusform>
            <numerusform>%n объекта не подключены снова после пробуждения: %1.</numerusform>
            <numerusform>%n объектов не подключены снова после пробуждения: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Disks Were Not Mounted Again</source>
        <comment>Notification title</comment>
        <translation>Диски не подключены снова</translation>
    </message>
    <message>
        <source>No Saved Password</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a share with a user name has no saved password; share name</extracomment>
        <translation>Нет сохранённого пароля</translation>
    </message>
    <message>
        <source>No saved password was found for “%1”, and the server did not accept the user name without one. Larkspire stopped reconnecting it. Enter the password in Settings → Network Shares.</source>
        <translation>Сохранённый пароль для «%1» не найден, а сервер не принял имя пользователя без пароля. Larkspire прекратил переподключения. Введите пароль в Настройки → Сетевые ресурсы.</translation>
    </message>
    <message>
        <source>No Password Store</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a share&apos;s saved password cannot be read because no password store runs; share name</extracomment>
        <translation>Нет хранилища паролей</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: no password store is running. It stopped reconnecting the share until one is. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet).</source>
        <translation>Larkspire не удалось прочитать сохранённый пароль для «%1»: хранилище паролей не запущено. Повторные подключения ресурса остановлены, пока хранилище не заработает. Запустите связку ключей рабочего стола (например, GNOME Keyring или KWallet).</translation>
    </message>
    <message>
        <source>Enter Password…</source>
        <extracomment>Notification button: opens the saved network shares in Settings</extracomment>
        <translation>Ввести пароль…</translation>
    </message>
    <message>
        <source>Shares Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>Сетевые ресурсы не отключены перед сном</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these network shares before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of network share names</extracomment>
        <translation>Larkspire не удалось отключить эти сетевые ресурсы до перехода компьютера в режим сна: %1.</translation>
    </message>
    <message>
        <source>Disks and Shares Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>Диски и сетевые ресурсы не отключены перед сном</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these disks and network shares before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of volume names, then of network share names</extracomment>
        <translation>Larkspire не удалось отключить эти диски и сетевые ресурсы до перехода компьютера в режим сна: %1.</translation>
    </message>
    <message>
        <source>Some network shares were still unmounting when the computer went to sleep. They may have stayed mounted.</source>
        <extracomment>Notification: unmount on sleep timed out while only network shares were still being handled</extracomment>
        <translation>Некоторые сетевые ресурсы ещё отключались, когда компьютер перешёл в режим сна. Возможно, они остались подключёнными.</translation>
    </message>
    <message>
        <source>Some disks and network shares were still unmounting when the computer went to sleep. Check that the disks are unmounted before disconnecting them.</source>
        <extracomment>Notification: unmount on sleep timed out while both disks and network shares were still being handled</extracomment>
        <translation>Некоторые диски и сетевые ресурсы ещё отключались, когда компьютер перешёл в режим сна. Перед отсоединением дисков проверьте, что они отключены.</translation>
    </message>
</context>
<context>
    <name>larkspire::PermissionsSettingsSection</name>
    <message>
        <source>Permissions</source>
        <translation>Разрешения</translation>
    </message>
    <message>
        <source>Full Disk Access lets Larkspire see every disk type and read storage details. On this computer, Larkspire has it when your user may read the folder %1: allow that in your file manager or with chmod u+rx.</source>
        <translation>Полный доступ к диску позволяет Larkspire видеть все типы дисков и читать сведения о хранилище. На этом компьютере он есть, когда вашему пользователю разрешено читать папку %1: разрешите это в файловом менеджере или командой chmod u+rx.</translation>
    </message>
    <message>
        <source>Full Disk Access</source>
        <translation>Полный доступ к диску</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>Granted</source>
        <translation>Предоставлен</translation>
    </message>
    <message>
        <source>Not Granted</source>
        <translation>Не предоставлен</translation>
    </message>
</context>
<context>
    <name>larkspire::PopoverWindow</name>
    <message>
        <source>Larkspire</source>
        <translation>Larkspire</translation>
    </message>
</context>
<context>
    <name>larkspire::ReconnectStatusLine</name>
    <message>
        <source>Reconnect Now</source>
        <translation>Переподключить сейчас</translation>
    </message>
</context>
<context>
    <name>larkspire::SavedSharesSectionHeader</name>
    <message>
        <source>Saved Network Shares</source>
        <extracomment>Section header</extracomment>
        <translation>Сохранённые сетевые ресурсы</translation>
    </message>
    <message>
        <source>Mount All Saved Shares</source>
        <translation>Подключить все сохранённые ресурсы</translation>
    </message>
    <message>
        <source>Unmount All Saved Shares</source>
        <translation>Отключить все сохранённые ресурсы</translation>
    </message>
</context>
<context>
    <name>larkspire::SettingsView</name>
    <message>
        <source>Larkspire Settings</source>
        <translation>Настройки Larkspire</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Основные</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>Network Shares</source>
        <translation>Сетевые ресурсы</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutRecorderButton</name>
    <message>
        <source>Press Shortcut…</source>
        <comment>Keyboard shortcut recorder prompt</comment>
        <translation>Нажмите сочетание…</translation>
    </message>
    <message>
        <source>Not Set</source>
        <comment>Keyboard shortcut recorder: no shortcut assigned</comment>
        <translation>Не задано</translation>
    </message>
    <message>
        <source>Shortcut for “%1”</source>
        <extracomment>Accessibility label of a keyboard shortcut recorder; %1 is the action</extracomment>
        <translation>Сочетание клавиш для «%1»</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutRow</name>
    <message>
        <source>Clear Shortcut</source>
        <comment>Tooltip</comment>
        <translation>Очистить сочетание</translation>
    </message>
    <message>
        <source>Already used by %1. Choose a different shortcut.</source>
        <comment>Duplicate keyboard shortcut warning; %1 = the other action&apos;s name</comment>
        <translation>Уже используется действием «%1». Выберите другое сочетание.</translation>
    </message>
    <message>
        <source>This shortcut needs ⌘ or ⌃. Click it to record a new one.</source>
        <translation>Для этого сочетания нужна клавиша ⌘ или ⌃. Нажмите на него, чтобы записать новое.</translation>
    </message>
    <message>
        <source>This shortcut is used by another app. Choose a different one.</source>
        <translation>Это сочетание используется другим приложением. Выберите другое.</translation>
    </message>
    <message>
        <source>This shortcut needs Super or Ctrl. Click it to record a new one.</source>
        <translation>Для этого сочетания нужна клавиша Super или Ctrl. Нажмите на него, чтобы записать новое.</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutsLanguageSettingsSection</name>
    <message>
        <source>System Default</source>
        <translation>Язык системы</translation>
    </message>
    <message>
        <source>Shortcuts &amp; Language</source>
        <translation>Сочетания клавиш и язык</translation>
    </message>
    <message>
        <source>Enable Keyboard Shortcuts</source>
        <translation>Включить сочетания клавиш</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Click a shortcut to record a new key combination. It must include ⌘ or ⌃. Some shortcuts may be reserved by macOS or another app.</source>
        <translation>Нажмите на сочетание, чтобы записать новую комбинацию клавиш. В ней должна быть клавиша ⌘ или ⌃. Некоторые сочетания могут быть зарезервированы macOS или другим приложением.</translation>
    </message>
    <message>
        <source>Shortcut Already Assigned</source>
        <translation>Сочетание уже назначено</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Restart Required</source>
        <translation>Требуется перезапуск</translation>
    </message>
    <message>
        <source>Please restart Larkspire for the language change to take effect.</source>
        <translation>Перезапустите Larkspire, чтобы изменение языка вступило в силу.</translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation>Перезапустить сейчас</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Позже</translation>
    </message>
    <message>
        <source>Could Not Restart</source>
        <translation>Не удалось перезапустить</translation>
    </message>
    <message>
        <source>Click a shortcut to record a new key combination. It must include Super or Ctrl. Some shortcuts may be reserved by the desktop or another app.</source>
        <translation>Нажмите на сочетание, чтобы записать новую комбинацию клавиш. В ней должна быть клавиша Super или Ctrl. Некоторые сочетания могут быть зарезервированы рабочим столом или другим приложением.</translation>
    </message>
    <message>
        <source>Larkspire could not restart itself. Start it again from the desktop’s application menu.</source>
        <translation>Larkspire не удалось перезапуститься. Запустите его снова из меню приложений рабочего стола.</translation>
    </message>
</context>
<context>
    <name>larkspire::SingleInstance</name>
    <message>
        <source>Larkspire is already running; its Settings window was opened.</source>
        <translation>Larkspire уже запущен; открыто его окно настроек.</translation>
    </message>
    <message>
        <source>Larkspire is already running; its popover was opened.</source>
        <translation>Larkspire уже запущен; открыто его всплывающее окно.</translation>
    </message>
    <message>
        <source>Larkspire is already running but did not answer within %1 seconds (%2). It may be stopped or hung: end process %3, then start Larkspire again.</source>
        <translation>Larkspire уже запущен, но не ответил за %1 с (%2). Возможно, он остановлен или завис: завершите процесс %3 и снова запустите Larkspire.</translation>
    </message>
    <message>
        <source>Larkspire is already running but did not answer within %1 seconds (%2).</source>
        <translation>Larkspire уже запущен, но не ответил за %1 с (%2).</translation>
    </message>
    <message>
        <source>no answer</source>
        <extracomment>Why a running Larkspire did not take a later start&apos;s request: it sent nothing back.</extracomment>
        <translation>нет ответа</translation>
    </message>
</context>
<context>
    <name>larkspire::UnsupportedCustomMountRulesView</name>
    <message>
        <source>Unsafe Custom Mount Rules</source>
        <translation>Небезопасные правила своих точек подключения</translation>
    </message>
    <message>
        <source>File System: %1</source>
        <extracomment>File system type of an /etc/fstab rule</extracomment>
        <translation>Файловая система: %1</translation>
    </message>
    <message>
        <source>Remove Rule</source>
        <extracomment>Removes an /etc/fstab rule</extracomment>
        <translation>Удалить правило</translation>
    </message>
    <message>
        <source>Remove “%1”</source>
        <extracomment>Accessibility label of a saved entry&apos;s remove button</extracomment>
        <translation>Удалить «%1»</translation>
    </message>
</context>
<context>
    <name>larkspire::UpdateAvailableBanner</name>
    <message>
        <source>View…</source>
        <extracomment>Button: open the update window</extracomment>
        <translation>Показать…</translation>
    </message>
    <message>
        <source>Larkspire %1 is available</source>
        <extracomment>Popover</extracomment>
        <translation>Доступна версия Larkspire %1</translation>
    </message>
</context>
<context>
    <name>larkspire::VolumeRowView</name>
    <message>
        <source>Snapshots</source>
        <extracomment>Snapshots section label</extracomment>
        <translation>Снимки</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <translation>Проверка…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Повторное подключение…</translation>
    </message>
</context>
</TS>
