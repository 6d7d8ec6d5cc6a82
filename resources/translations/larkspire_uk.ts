<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="en">
<context>
    <name>AccessibilityLabels</name>
    <message>
        <source>Eject “%1”</source>
        <extracomment>Accessibility label of the Eject button</extracomment>
        <translation>Вийняти «%1»</translation>
    </message>
    <message>
        <source>Mount “%1”</source>
        <extracomment>Accessibility label of the Mount button</extracomment>
        <translation>Підключити «%1»</translation>
    </message>
    <message>
        <source>Unmount “%1”</source>
        <extracomment>Accessibility label of the Unmount button</extracomment>
        <translation>Відключити «%1»</translation>
    </message>
    <message>
        <source>Edit “%1”</source>
        <extracomment>Accessibility label of the Edit button</extracomment>
        <translation>Змінити «%1»</translation>
    </message>
    <message>
        <source>Delete “%1”</source>
        <extracomment>Accessibility label of the Delete button</extracomment>
        <translation>Видалити «%1»</translation>
    </message>
    <message>
        <source>Accessibility Busy</source>
        <comment>Busy</comment>
        <translation>Зайнято</translation>
    </message>
    <message>
        <source>Open in File Manager “%1”</source>
        <extracomment>Accessibility label of the Open in File Manager button</extracomment>
        <translation>Відкрити у файловому менеджері «%1»</translation>
    </message>
</context>
<context>
    <name>ActionTitles</name>
    <message>
        <source>Mount All Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>Підключити всі томи</translation>
    </message>
    <message>
        <source>Unmount All Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>Відключити всі томи</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <comment>Shortcuts action title</comment>
        <translation>Вийняти всі зовнішні диски</translation>
    </message>
    <message>
        <source>Mount All Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>Підключити всі мережеві ресурси</translation>
    </message>
    <message>
        <source>Unmount All Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>Відключити всі мережеві ресурси</translation>
    </message>
    <message>
        <source>Get Mounted Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>Отримати підключені томи</translation>
    </message>
    <message>
        <source>Get Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>Отримати мережеві ресурси</translation>
    </message>
    <message>
        <source>Mount Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>Підключити том</translation>
    </message>
    <message>
        <source>Unmount Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>Відключити том</translation>
    </message>
    <message>
        <source>Eject Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>Вийняти том</translation>
    </message>
    <message>
        <source>Is Volume Mounted</source>
        <comment>Shortcuts action title</comment>
        <translation>Перевірити, чи підключено том</translation>
    </message>
    <message>
        <source>Mount Network Share</source>
        <comment>Shortcuts action title</comment>
        <translation>Підключити мережевий ресурс</translation>
    </message>
    <message>
        <source>Unmount Network Share</source>
        <comment>Shortcuts action title</comment>
        <translation>Відключити мережевий ресурс</translation>
    </message>
    <message>
        <source>Mount all volumes with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Підключити всі томи за допомогою %1</translation>
    </message>
    <message>
        <source>Mount all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Підключити всі накопичувачі за допомогою %1</translation>
    </message>
    <message>
        <source>Unmount all volumes with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Відключити всі томи за допомогою %1</translation>
    </message>
    <message>
        <source>Unmount all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Відключити всі накопичувачі за допомогою %1</translation>
    </message>
    <message>
        <source>Eject all external disks with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Вийняти всі зовнішні диски за допомогою %1</translation>
    </message>
    <message>
        <source>Eject all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Вийняти всі накопичувачі за допомогою %1</translation>
    </message>
    <message>
        <source>Mount a network share with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Підключити мережевий ресурс за допомогою %1</translation>
    </message>
    <message>
        <source>Unmount a network share with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Відключити мережевий ресурс за допомогою %1</translation>
    </message>
    <message>
        <source>Mount all network shares with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Підключити всі мережеві ресурси за допомогою %1</translation>
    </message>
    <message>
        <source>Unmount all network shares with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Відключити всі мережеві ресурси за допомогою %1</translation>
    </message>
    <message>
        <source>Mount a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Підключити том за допомогою %1</translation>
    </message>
    <message>
        <source>Unmount a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Відключити том за допомогою %1</translation>
    </message>
    <message>
        <source>Eject a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Вийняти том за допомогою %1</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Settings Could Not Be Read</source>
        <extracomment>Alert title</extracomment>
        <translation>Не вдалося прочитати параметри</translation>
    </message>
    <message>
        <source>The settings file was damaged, so Larkspire started with default settings. The damaged file was kept as:

%1</source>
        <extracomment>Alert message; %1 is the path of the kept copy</extracomment>
        <translation>Файл параметрів було пошкоджено, тому Larkspire запущено з типовими параметрами. Пошкоджений файл збережено тут:

%1</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button title</extracomment>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>Full Disk Access Recommended</source>
        <extracomment>Alert title</extracomment>
        <translation>Рекомендовано повний доступ до диска</translation>
    </message>
    <message>
        <source>To ensure Larkspire can see all disk types and prevent errors, please grant Full Disk Access.

On this computer, Larkspire has it when your user may read the folder %1. Click “Open Folder” to show it in your file manager, then allow reading it, or run chmod u+rx on it.</source>
        <extracomment>Alert message</extracomment>
        <translation>Щоб Larkspire бачив усі типи дисків і уникав помилок, надайте йому повний доступ до диска.

На цьому комп’ютері він є, коли вашому користувачеві дозволено читати папку %1. Натисніть «Відкрити папку», щоб показати її у файловому менеджері, потім дозвольте її читання або виконайте для неї chmod u+rx.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <extracomment>Button title</extracomment>
        <translation>Відкрити папку</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Button title</extracomment>
        <translation>Пізніше</translation>
    </message>
    <message>
        <source>Could Not Open the Settings</source>
        <translation>Не вдалося відкрити параметри</translation>
    </message>
</context>
<context>
    <name>BehaviorSettingsSection</name>
    <message>
        <source>Updating startup rules…</source>
        <translation>Оновлення правил запуску…</translation>
    </message>
    <message numerus="yes">
        <source>startup.blocked.count</source>
        <translation>
            <numerusform>Правило запуску задано для %n диска.</numerusform>
            <numerusform>Правило запуску задано для %n дисків.</numerusform>
            <numerusform>Правило запуску задано для %n дисків.</numerusform>
        </translation>
    </message>
    <message>
        <source>No disk has a startup rule yet. Blocked disks get one the next time they&apos;re connected.</source>
        <translation>Жоден диск ще не має правила запуску. Заблоковані диски отримають його під час наступного під’єднання.</translation>
    </message>
    <message>
        <source>Login Item Error</source>
        <comment>Larkspire could not change its login item: %1</comment>
        <extracomment>Login item failure</extracomment>
        <translation>Larkspire не вдалося змінити свій об’єкт входу: %1</translation>
    </message>
</context>
<context>
    <name>BlockingProcessNames</name>
    <message>
        <source>Spotlight indexing</source>
        <extracomment>Blocking process: Spotlight is indexing the disk</extracomment>
        <translation>Індексування Spotlight</translation>
    </message>
    <message>
        <source>Terminal shell</source>
        <extracomment>Blocking process: a shell (zsh, bash) open on the disk</extracomment>
        <translation>Оболонка Терміналу</translation>
    </message>
    <message>
        <source>macOS file tracking</source>
        <extracomment>Blocking process: fseventsd, records file changes</extracomment>
        <translation>Відстеження файлів macOS</translation>
    </message>
    <message>
        <source>Malware scan</source>
        <extracomment>Blocking process: XProtect scanning the disk</extracomment>
        <translation>Перевірка на зловмисне ПЗ</translation>
    </message>
    <message>
        <source>Disk check</source>
        <extracomment>Blocking process: fsck checking the disk</extracomment>
        <translation>Перевірка диска</translation>
    </message>
</context>
<context>
    <name>BulkVolumeActions</name>
    <message>
        <source>Failed to eject “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Не вдалося вийняти «%1», бо його зараз використовує «%2».</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Не вдалося вийняти «%1», бо його зараз використовує інша програма.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because one of its volumes is busy or in use.</source>
        <extracomment>Error message</extracomment>
        <translation>Не вдалося вийняти «%1», бо один із його томів зайнятий або використовується.</translation>
    </message>
    <message>
        <source>diskutil exited with code %1.</source>
        <extracomment>Disk operation error; process exit code</extracomment>
        <translation>diskutil завершив роботу з кодом %1.</translation>
    </message>
    <message>
        <source>The operation timed out after %1&#xa0;seconds.</source>
        <extracomment>Disk operation error; number of seconds</extracomment>
        <translation>Час очікування операції минув через %1&#xa0;с.</translation>
    </message>
</context>
<context>
    <name>BusFailureCause</name>
    <message>
        <source>the session bus gave no reason</source>
        <translation>сеансова шина не повідомила причину</translation>
    </message>
    <message>
        <source>the session bus answered with the error %1</source>
        <translation>сеансова шина відповіла помилкою %1</translation>
    </message>
    <message>
        <source>no address</source>
        <translation>адресу не задано</translation>
    </message>
    <message>
        <source>no session bus answers at %1</source>
        <translation>за адресою %1 не відповідає жодна сеансова шина</translation>
    </message>
    <message>
        <source>%1 is not the address of a bus</source>
        <translation>%1 — не адреса шини</translation>
    </message>
    <message>
        <source>the session bus at %1 refused this user</source>
        <translation>сеансова шина за адресою %1 відмовила цьому користувачеві</translation>
    </message>
    <message>
        <source>the session bus at %1 did not answer in time</source>
        <translation>сеансова шина за адресою %1 не відповіла вчасно</translation>
    </message>
    <message>
        <source>no answer came in time</source>
        <translation>відповідь не надійшла вчасно</translation>
    </message>
    <message>
        <source>only the user who runs Larkspire may run its actions</source>
        <translation>виконувати дії Larkspire може лише користувач, який його запустив</translation>
    </message>
    <message>
        <source>the session bus is out of resources</source>
        <translation>сеансова шина перевантажена</translation>
    </message>
    <message>
        <source>the connection to the session bus was lost</source>
        <translation>з’єднання із сеансовою шиною втрачено</translation>
    </message>
</context>
<context>
    <name>CircularProgressRing</name>
    <message>
        <source>Accessibility Percent Used</source>
        <comment>%1% used</comment>
        <translation>Використано %1%</translation>
    </message>
</context>
<context>
    <name>CustomMountPointValidator</name>
    <message>
        <source>Custom Mount Point Empty Path</source>
        <comment>Enter a folder for the mount point.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Вкажіть папку для точки підключення.</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Absolute</source>
        <comment>The mount point must be a full path starting with “/”.</comment>
        <translation>Точка підключення має бути повним шляхом, що починається з «/».</translation>
    </message>
    <message>
        <source>Custom Mount Point Cannot Be Root</source>
        <comment>The mount point cannot be the root folder “/”.</comment>
        <translation>Точкою підключення не може бути коренева папка «/».</translation>
    </message>
    <message>
        <source>Custom Mount Point Control Characters</source>
        <comment>The folder or the volume holds a line break or another control character that /etc/fstab cannot hold.</comment>
        <translation>Папка або том містить розрив рядка чи інший керівний символ, якого не може містити /etc/fstab.</translation>
    </message>
    <message>
        <source>Custom Mount Point In Use</source>
        <comment>“%1” is already mounted at this folder.</comment>
        <extracomment>Custom mount point validation; %1 = the name of the volume mounted there</extracomment>
        <translation>У цій папці вже підключено «%1».</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Folder</source>
        <comment>The mount point must be a folder, not a file.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Точка підключення має бути папкою, а не файлом.</translation>
    </message>
    <message>
        <source>Custom Mount Point Symbolic Link</source>
        <comment>“%1” is a symbolic link. Choose the folder it points to, or another folder.</comment>
        <extracomment>Custom mount point validation; %1 = the path of the symbolic link in it</extracomment>
        <translation>«%1» — символічне посилання. Виберіть папку, на яку воно вказує, або іншу папку.</translation>
    </message>
    <message>
        <source>Custom Mount Point Part Not Folder</source>
        <comment>“%1” is a file, not a folder, so the mount point cannot lie inside it. Choose another folder.</comment>
        <extracomment>Custom mount point validation; %1 = the part of the path that is a file, not a folder</extracomment>
        <translation>«%1» — файл, а не папка, тому точка підключення не може бути всередині нього. Виберіть іншу папку.</translation>
    </message>
    <message>
        <source>Mount Point Dot Folder</source>
        <comment>“%1” passes through “.” or “..”. Enter the folder’s full path without them.</comment>
        <extracomment>Mount point validation; %1 = the folder path as stored</extracomment>
        <translation>«%1» проходить через «.» або «..». Введіть повний шлях до папки без них.</translation>
    </message>
    <message>
        <source>You may not create folders there.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>У вас немає прав створювати папки в цьому місці.</translation>
    </message>
    <message>
        <source>The disk that would hold it is read-only.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Диск, на якому вона має бути, доступний лише для читання.</translation>
    </message>
    <message>
        <source>The disk that would hold it is full.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Диск, на якому вона має бути, заповнений.</translation>
    </message>
    <message>
        <source>A folder on its path is missing.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Одну з папок на цьому шляху не знайдено.</translation>
    </message>
    <message>
        <source>A part of its path is a file, not a folder.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Частина цього шляху — файл, а не папка.</translation>
    </message>
    <message>
        <source>A name in its path is too long.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Одна з назв у цьому шляху задовга.</translation>
    </message>
    <message>
        <source>A part of its path is a symbolic link.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Частина цього шляху — символічне посилання.</translation>
    </message>
    <message>
        <source>The disk that would hold it did not respond correctly.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Диск, на якому вона має бути, відповів з помилкою.</translation>
    </message>
    <message>
        <source>The system refused it (error %1).</source>
        <extracomment>Why a mount point folder could not be created; %1 = the system&apos;s error number</extracomment>
        <translation>Система відмовила (помилка %1).</translation>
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
        <translation>Стан SMART: збій — створіть резервну копію цього диска</translation>
    </message>
    <message>
        <source>A volume on this disk is protected. Turn off Protect to eject it.</source>
        <extracomment>Tooltip</extracomment>
        <translation>Один із томів цього диска захищено. Вимкніть захист, щоб вийняти його.</translation>
    </message>
    <message>
        <source>Eject</source>
        <extracomment>Tooltip</extracomment>
        <translation>Вийняти</translation>
    </message>
    <message>
        <source>Accessibility Expanded</source>
        <comment>Expanded</comment>
        <extracomment>Accessibility value of a disk row whose volumes are shown</extracomment>
        <translation>Розгорнуто</translation>
    </message>
    <message>
        <source>Accessibility Collapsed</source>
        <comment>Collapsed</comment>
        <extracomment>Accessibility value of a disk row whose volumes are hidden</extracomment>
        <translation>Згорнуто</translation>
    </message>
</context>
<context>
    <name>DiskListParser</name>
    <message>
        <source>Unknown</source>
        <extracomment>Unknown connection type</extracomment>
        <translation>Невідомо</translation>
    </message>
    <message>
        <source>Apple RAID</source>
        <extracomment>Apple RAID</extracomment>
        <translation>Apple RAID-масив</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <extracomment>Disk Image</extracomment>
        <translation>Образ диска</translation>
    </message>
    <message>
        <source>Could not read storage details.</source>
        <extracomment>Shown when a volume&apos;s used/free space cannot be read</extracomment>
        <translation>Не вдалося прочитати відомості про сховище.</translation>
    </message>
</context>
<context>
    <name>DiskUsage</name>
    <message>
        <source>DiskUsageUsedFree</source>
        <comment>%1 / %2 (%3 free)</comment>
        <translation>%1 / %2 (вільно %3)</translation>
    </message>
</context>
<context>
    <name>DiskUtilErrorClassifier</name>
    <message>
        <source>An unknown error occurred while trying to mount “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>Під час підключення «%1» сталася невідома помилка.</translation>
    </message>
    <message>
        <source>An unknown error occurred while trying to unmount “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>Під час відключення «%1» сталася невідома помилка.</translation>
    </message>
    <message>
        <source>An unknown error occurred while trying to eject “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>Під час виймання «%1» сталася невідома помилка.</translation>
    </message>
    <message>
        <source>Failed to mount “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Не вдалося підключити «%1», бо його зараз використовує «%2».</translation>
    </message>
    <message>
        <source>Failed to unmount “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Не вдалося відключити «%1», бо його зараз використовує «%2».</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Не вдалося вийняти «%1», бо його зараз використовує «%2».</translation>
    </message>
    <message>
        <source>Failed to mount “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Не вдалося підключити «%1», бо його зараз використовує інша програма.</translation>
    </message>
    <message>
        <source>Failed to unmount “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Не вдалося відключити «%1», бо його зараз використовує інша програма.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Не вдалося вийняти «%1», бо його зараз використовує інша програма.</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Помилка підключення</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Помилка відключення</translation>
    </message>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Помилка виймання</translation>
    </message>
    <message>
        <source>The “EFI” partition cannot be mounted directly. This is a special system partition and this behavior is normal.</source>
        <extracomment>Error message</extracomment>
        <translation>Розділ «EFI» не можна підключити напряму. Це спеціальний системний розділ, і така поведінка є нормальною.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because one of its volumes is busy or in use.</source>
        <extracomment>Error message</extracomment>
        <translation>Не вдалося вийняти «%1», бо один із його томів зайнятий або використовується.</translation>
    </message>
    <message>
        <source>diskutil exited with code %1.</source>
        <extracomment>Disk operation error; process exit code</extracomment>
        <translation>diskutil завершив роботу з кодом %1.</translation>
    </message>
    <message>
        <source>Details:</source>
        <extracomment>Error details prefix, before the tool&apos;s own output on the next line (French puts a space before the colon)</extracomment>
        <translation>Подробиці:</translation>
    </message>
    <message>
        <source>The operation timed out after %1&#xa0;seconds.</source>
        <extracomment>Disk operation error; number of seconds</extracomment>
        <translation>Час очікування операції минув через %1&#xa0;с.</translation>
    </message>
</context>
<context>
    <name>DriveListView</name>
    <message>
        <source>Pinned</source>
        <translation>Закріплені</translation>
    </message>
    <message>
        <source>Internal Disks</source>
        <translation>Внутрішні диски</translation>
    </message>
    <message>
        <source>External Disks</source>
        <translation>Зовнішні диски</translation>
    </message>
    <message>
        <source>Disk Images</source>
        <translation>Образи дисків</translation>
    </message>
</context>
<context>
    <name>DriveManager</name>
    <message>
        <source>Larkspire could not get disk information. The system may be busy, a disk may be unresponsive, or permissions may be incorrect.</source>
        <extracomment>Final refresh error message</extracomment>
        <translation>Larkspire не вдалося отримати відомості про диски. Можливо, система зайнята, диск не відповідає або дозволи неправильні.</translation>
    </message>
    <message>
        <source>Could not eject: %1</source>
        <extracomment>Bulk eject failure; list of disk names</extracomment>
        <translation>Не вдалося вийняти: %1</translation>
    </message>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Помилка виймання</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Помилка відключення</translation>
    </message>
    <message>
        <source>Could not unmount: %1</source>
        <extracomment>Bulk unmount failure; list of volume names</extracomment>
        <translation>Не вдалося відключити: %1</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Помилка підключення</translation>
    </message>
    <message>
        <source>Could not mount: %1</source>
        <extracomment>Bulk mount failure; list of volume names</extracomment>
        <translation>Не вдалося підключити: %1</translation>
    </message>
    <message>
        <source>This disk is already being ejected.</source>
        <extracomment>Mount error message</extracomment>
        <translation>Цей диск уже виймається.</translation>
    </message>
    <message>
        <source>Larkspire could not determine whether “%1” is an external disk, so it was not ejected. Try again in a moment.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Larkspire не вдалося визначити, чи «%1» є зовнішнім диском, тому його не вийнято. Спробуйте ще раз за мить.</translation>
    </message>
    <message>
        <source>“%1” is locked</source>
        <extracomment>Alert title</extracomment>
        <translation>«%1» заблоковано</translation>
    </message>
    <message>
        <source>Enter the password to unlock “%1”</source>
        <extracomment>Alert message</extracomment>
        <translation>Введіть пароль, щоб розблокувати «%1»</translation>
    </message>
    <message>
        <source>Another operation on this volume is running.</source>
        <extracomment>Mount error message</extracomment>
        <translation>На цьому томі виконується інша операція.</translation>
    </message>
    <message>
        <source>Unmount Anyway</source>
        <extracomment>Button: unmount during a Time Machine backup</extracomment>
        <translation>Усе одно відключити</translation>
    </message>
    <message>
        <source>Eject Anyway</source>
        <extracomment>Button: eject during a Time Machine backup</extracomment>
        <translation>Усе одно вийняти</translation>
    </message>
    <message>
        <source>Time Machine is backing up to “%1”</source>
        <extracomment>Alert title before unmounting or ejecting a volume a backup is writing to</extracomment>
        <translation>Time Machine створює резервну копію на «%1»</translation>
    </message>
    <message>
        <source>Unmounting it now stops the backup. Time Machine tries again at its next backup.</source>
        <extracomment>Alert message: Time Machine backup in progress</extracomment>
        <translation>Якщо відключити його зараз, резервне копіювання зупиниться. Time Machine спробує знову під час наступного резервного копіювання.</translation>
    </message>
    <message>
        <source>Rename Volume</source>
        <extracomment>Alert title</extracomment>
        <translation>Перейменувати том</translation>
    </message>
    <message>
        <source>Enter a new name for “%1”.</source>
        <extracomment>Rename Volume prompt; current volume name</extracomment>
        <translation>Введіть нову назву для «%1».</translation>
    </message>
    <message>
        <source>The disk tool said: %1</source>
        <extracomment>Follows the final refresh error; %1 is the message the disk tool printed</extracomment>
        <translation>Дискова утиліта повідомила: %1</translation>
    </message>
</context>
<context>
    <name>EncryptedVolumeUnlocker</name>
    <message>
        <source>Action Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Дію не виконано</translation>
    </message>
    <message>
        <source>“%1” is locked</source>
        <extracomment>Alert title</extracomment>
        <translation>«%1» заблоковано</translation>
    </message>
    <message>
        <source>That password didn’t work. Enter the password to unlock “%1”</source>
        <extracomment>Alert message after a wrong or outdated saved password</extracomment>
        <translation>Цей пароль не підійшов. Введіть пароль, щоб розблокувати «%1»</translation>
    </message>
    <message>
        <source>Enter the password to unlock “%1”</source>
        <extracomment>Alert message</extracomment>
        <translation>Введіть пароль, щоб розблокувати «%1»</translation>
    </message>
    <message>
        <source>Could not unlock “%1”</source>
        <extracomment>Alert title: too many wrong passwords</extracomment>
        <translation>Не вдалося розблокувати «%1»</translation>
    </message>
    <message>
        <source>Password Not Saved</source>
        <extracomment>Alert title</extracomment>
        <translation>Пароль не збережено</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password from the keyring (%1).</source>
        <extracomment>Keychain delete error</extracomment>
        <translation>Larkspire не вдалося видалити збережений пароль із в’язки ключів (%1).</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password from the keyring (%1). Enter the password to unlock “%2”</source>
        <extracomment>Alert message: Keychain locked or access denied when reading the saved APFS password</extracomment>
        <translation>Larkspire не вдалося прочитати збережений пароль із в’язки ключів (%1). Введіть пароль, щоб розблокувати «%2»</translation>
    </message>
    <message>
        <source>“%1” is unlocked, but Larkspire could not save its password to the keyring (%2).</source>
        <extracomment>Alert message: APFS unlock succeeded, Keychain save failed</extracomment>
        <translation>«%1» розблоковано, але Larkspire не вдалося зберегти його пароль у в’язці ключів (%2).</translation>
    </message>
    <message>
        <source>The password was not accepted %1 times. Check that Caps Lock is off and the keyboard layout is the one you used when you set the password, then mount the volume again to enter the password once more.</source>
        <extracomment>Alert message after repeated wrong passwords</extracomment>
        <translation>Пароль відхилено %1 рази поспіль. Перевірте, що Caps Lock вимкнено, а розкладка клавіатури та сама, що й під час встановлення пароля, потім знову підключіть том, щоб ввести пароль ще раз.</translation>
    </message>
</context>
<context>
    <name>FeedTransportModule</name>
    <message>
        <source>not a module of this version of Larkspire</source>
        <extracomment>Why the update feed&apos;s network module was refused; after the module&apos;s path.</extracomment>
        <translation>не є модулем цієї версії Larkspire</translation>
    </message>
</context>
<context>
    <name>FstabRules</name>
    <message>
        <source>Custom Mount Point Control Characters</source>
        <comment>The folder or the volume holds a line break or another control character that /etc/fstab cannot hold.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Папка або том містить розрив рядка чи інший керівний символ, якого не може містити /etc/fstab.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Error</source>
        <comment>The system mount table could not be updated because of an internal error.</comment>
        <extracomment>Fallback custom mount point system configuration error</extracomment>
        <translation>Не вдалося оновити системну таблицю підключень через внутрішню помилку.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Conflict</source>
        <comment>/etc/fstab already has an entry for this volume that Larkspire does not manage.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>/etc/fstab уже містить для цього тому запис, яким Larkspire не керує.</translation>
    </message>
    <message>
        <source>Custom Mount Point File System Not Allowed</source>
        <comment>Larkspire manages mount points only for APFS, Mac OS Extended, ExFAT and MS-DOS volumes, not for %1.</comment>
        <extracomment>Custom mount point refused for a file system such as NTFS; %1 = its name</extracomment>
        <translation>Larkspire керує точками підключення лише для томів APFS, Mac OS Extended, ExFAT і MS-DOS, а не для %1.</translation>
    </message>
    <message>
        <source>Block at Startup is on. Blocked disks get their startup rule the next time they&apos;re connected.</source>
        <extracomment>Startup blocking on, nothing to write yet</extracomment>
        <translation>Блокування під час запуску ввімкнено. Заблоковані диски отримають своє правило запуску під час наступного під’єднання.</translation>
    </message>
    <message>
        <source>“%1” is now blocked at startup.</source>
        <extracomment>Startup rule added for one disk; %1 = the disk&apos;s name</extracomment>
        <translation>«%1» тепер блокується під час запуску.</translation>
    </message>
    <message numerus="yes">
        <source>startup.blocked.added</source>
        <extracomment>Startup rules added; %n = how many disks</extracomment>
        <translation>
            <numerusform>%n диск тепер блокується під час запуску.</numerusform>
            <numerusform>%n диски тепер блокуються під час запуску.</numerusform>
            <numerusform>%n дисків тепер блокуються під час запуску.</numerusform>
        </translation>
    </message>
    <message>
        <source>Startup blocking updated.</source>
        <extracomment>Startup rules changed</extracomment>
        <translation>Блокування під час запуску оновлено.</translation>
    </message>
    <message>
        <source>Startup block removed.</source>
        <extracomment>Startup rule removed</extracomment>
        <translation>Блокування під час запуску знято.</translation>
    </message>
    <message>
        <source>Block at Startup is off. All startup rules were removed.</source>
        <extracomment>Startup blocking turned off</extracomment>
        <translation>Блокування під час запуску вимкнено. Усі правила запуску видалено.</translation>
    </message>
</context>
<context>
    <name>FstabWriter</name>
    <message>
        <source>System Mount Rule Changed During Update</source>
        <comment>/etc/fstab was changed by something else while Larkspire was updating it.</comment>
        <extracomment>Error when /etc/fstab changed while Larkspire was updating it</extracomment>
        <translation>Щось інше змінило /etc/fstab, поки Larkspire його оновлював.</translation>
    </message>
    <message>
        <source>Staged Fstab File Changed</source>
        <comment>The prepared copy of /etc/fstab changed before it could be installed.</comment>
        <extracomment>Error when a staged copy changed before the privileged write used it</extracomment>
        <translation>Підготовлена копія /etc/fstab змінилася до того, як її вдалося встановити.</translation>
    </message>
    <message>
        <source>Administrator Prompt Cancelled</source>
        <comment>The administrator password prompt was cancelled.</comment>
        <extracomment>Error when the administrator password prompt was cancelled</extracomment>
        <translation>Запит пароля адміністратора скасовано.</translation>
    </message>
    <message>
        <source>System Mount Rule Blocked By macOS</source>
        <comment>macOS did not allow Larkspire to change /etc/fstab.</comment>
        <extracomment>Error when macOS refuses to let Larkspire change /etc/fstab</extracomment>
        <translation>macOS не дозволила Larkspire змінити /etc/fstab.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Error</source>
        <comment>The system mount table could not be updated because of an internal error.</comment>
        <extracomment>Fallback custom mount point system configuration error</extracomment>
        <translation>Не вдалося оновити системну таблицю підключень через внутрішню помилку.</translation>
    </message>
    <message>
        <source>System Mount Rule Host Fstab Refused</source>
        <comment>Larkspire does not change this computer&apos;s own /etc/fstab.</comment>
        <translation>Larkspire не змінює власний файл /etc/fstab цього комп’ютера.</translation>
    </message>
    <message>
        <source>System Mount Rule Admin Prompt</source>
        <comment>Larkspire wants to update the system mount table /etc/fstab.</comment>
        <extracomment>Administrator password prompt for /etc/fstab</extracomment>
        <translation>Larkspire хоче оновити системну таблицю підключень /etc/fstab.</translation>
    </message>
    <message>
        <source>System Mount Rule NUL Byte</source>
        <comment>/etc/fstab holds a NUL byte, which Larkspire will not rewrite. Remove it from the file, then try again.</comment>
        <extracomment>Error when /etc/fstab holds a NUL byte, which the privileged write cannot carry</extracomment>
        <translation>/etc/fstab містить байт NUL, який Larkspire не перезаписуватиме. Видаліть його з файлу й спробуйте ще раз.</translation>
    </message>
    <message>
        <source>System Mount Rule Earlier Update Running</source>
        <comment>An earlier update of /etc/fstab is still running. Try again once it has ended.</comment>
        <extracomment>Error when an earlier update of /etc/fstab (one a quit or killed Larkspire started) still runs</extracomment>
        <translation>Попереднє оновлення /etc/fstab ще триває. Спробуйте ще раз, коли воно завершиться.</translation>
    </message>
</context>
<context>
    <name>FullDiskAccessChecker</name>
    <message>
        <source>Larkspire could not open the Full Disk Access settings nor the folder %1. On this system, Full Disk Access means that your user may read that folder: allow it in your file manager or with chmod u+rx, then check again.</source>
        <extracomment>Shown when neither the Full Disk Access settings nor the folder it guards could be opened; %1 is that folder</extracomment>
        <translation>Larkspire не вдалося відкрити ні параметри повного доступу до диска, ні теку %1. У цій системі повний доступ до диска означає, що ваш користувач може читати цю теку: дозвольте це у файловому менеджері або командою chmod u+rx, потім перевірте знову.</translation>
    </message>
</context>
<context>
    <name>HeaderActionsView</name>
    <message>
        <source>Expand All</source>
        <extracomment>Tooltip</extracomment>
        <translation>Розгорнути всі</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <extracomment>Tooltip</extracomment>
        <translation>Згорнути всі</translation>
    </message>
    <message>
        <source>Unmount All</source>
        <extracomment>Tooltip</extracomment>
        <translation>Відключити всі</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <extracomment>Tooltip</extracomment>
        <translation>Вийняти всі зовнішні диски</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Tooltip</extracomment>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>Refresh Drives</source>
        <extracomment>Tooltip</extracomment>
        <translation>Оновити диски</translation>
    </message>
    <message>
        <source>Quit Larkspire</source>
        <extracomment>Tooltip</extracomment>
        <translation>Вийти з Larkspire</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <extracomment>Tooltip</extracomment>
        <translation>Перевірити оновлення…</translation>
    </message>
</context>
<context>
    <name>HotkeyAction</name>
    <message>
        <source>Unmount All Volumes</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Відключити всі томи</translation>
    </message>
    <message>
        <source>Mount All Volumes</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Підключити всі томи</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Вийняти всі зовнішні диски</translation>
    </message>
    <message>
        <source>Mount All Network Shares</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Підключити всі мережеві ресурси</translation>
    </message>
    <message>
        <source>Unmount All Network Shares</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Відключити всі мережеві ресурси</translation>
    </message>
</context>
<context>
    <name>HotkeyFeedback</name>
    <message numerus="yes">
        <source>hotkey.unmounted</source>
        <translation>
            <numerusform>Відключено %n том</numerusform>
            <numerusform>Відключено %n томи</numerusform>
            <numerusform>Відключено %n томів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.unmount.failed</source>
        <translation>
            <numerusform>Не вдалося відключити %n том</numerusform>
            <numerusform>Не вдалося відключити %n томи</numerusform>
            <numerusform>Не вдалося відключити %n томів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mounted</source>
        <translation>
            <numerusform>Підключено %n том</numerusform>
            <numerusform>Підключено %n томи</numerusform>
            <numerusform>Підключено %n томів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mount.failed</source>
        <translation>
            <numerusform>Не вдалося підключити %n том</numerusform>
            <numerusform>Не вдалося підключити %n томи</numerusform>
            <numerusform>Не вдалося підключити %n томів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.ejected</source>
        <translation>
            <numerusform>Вийнято %n диск</numerusform>
            <numerusform>Вийнято %n диски</numerusform>
            <numerusform>Вийнято %n дисків</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.eject.failed</source>
        <translation>
            <numerusform>Не вдалося вийняти %n диск</numerusform>
            <numerusform>Не вдалося вийняти %n диски</numerusform>
            <numerusform>Не вдалося вийняти %n дисків</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mounted</source>
        <translation>
            <numerusform>Підключено %n мережевий ресурс</numerusform>
            <numerusform>Підключено %n мережеві ресурси</numerusform>
            <numerusform>Підключено %n мережевих ресурсів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mount.failed</source>
        <translation>
            <numerusform>Не вдалося підключити %n мережевий ресурс</numerusform>
            <numerusform>Не вдалося підключити %n мережеві ресурси</numerusform>
            <numerusform>Не вдалося підключити %n мережевих ресурсів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmounted</source>
        <translation>
            <numerusform>Відключено %n мережевий ресурс</numerusform>
            <numerusform>Відключено %n мережеві ресурси</numerusform>
            <numerusform>Відключено %n мережевих ресурсів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmount.failed</source>
        <translation>
            <numerusform>Не вдалося відключити %n мережевий ресурс</numerusform>
            <numerusform>Не вдалося відключити %n мережеві ресурси</numerusform>
            <numerusform>Не вдалося відключити %n мережевих ресурсів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.failed</source>
        <translation>
            <numerusform>%n з помилкою</numerusform>
            <numerusform>%n з помилкою</numerusform>
            <numerusform>%n з помилкою</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to unmount</source>
        <translation>Нічого відключати</translation>
    </message>
    <message>
        <source>Nothing to mount</source>
        <translation>Нічого підключати</translation>
    </message>
    <message>
        <source>Nothing to eject</source>
        <translation>Нічого виймати</translation>
    </message>
    <message>
        <source>No network shares to mount</source>
        <translation>Немає мережевих ресурсів для підключення</translation>
    </message>
    <message>
        <source>No network shares to unmount</source>
        <translation>Немає мережевих ресурсів для відключення</translation>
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
        <translation>Скорочення %1 зарезервовано macOS. Виберіть інше клавіатурне скорочення.</translation>
    </message>
    <message>
        <source>Shortcut %1 is off: it needs ⌘ or ⌃. Record a new one in Settings → General → Keyboard Shortcuts.</source>
        <translation>Скорочення %1 вимкнено: у ньому має бути клавіша ⌘ або ⌃. Запишіть нове в Параметри → Загальні → Клавіатурні скорочення.</translation>
    </message>
    <message>
        <source>%1 is reserved by the desktop. Choose another shortcut.</source>
        <comment>HUD: the recorded shortcut is a system shortcut such as Super+C</comment>
        <translation>Скорочення %1 зарезервовано робочим столом. Виберіть інше клавіатурне скорочення.</translation>
    </message>
    <message>
        <source>Shortcut %1 is off: it needs Super or Ctrl. Record a new one in Settings → General → Keyboard Shortcuts.</source>
        <translation>Скорочення %1 вимкнено: у ньому має бути клавіша Super або Ctrl. Запишіть нове в Параметри → Загальні → Клавіатурні скорочення.</translation>
    </message>
</context>
<context>
    <name>HotkeyShortcut</name>
    <message>
        <source>Key %1</source>
        <comment>Shortcut label for an unnamed key code</comment>
        <translation>Клавіша %1</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>Shortcut label: Space bar</comment>
        <translation>Пробіл</translation>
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
        <translation>Довідка</translation>
    </message>
    <message>
        <source>Keypad %1</source>
        <comment>Shortcut label: a keypad key, e.g. Keypad 5</comment>
        <translation>Цифр. %1</translation>
    </message>
    <message>
        <source>Return</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Введення</translation>
    </message>
    <message>
        <source>Tab</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Backspace</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Забій</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Вилучити</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Ліворуч</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Праворуч</translation>
    </message>
    <message>
        <source>Down</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Up</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Вгору</translation>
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
        <translation>Сторінка вгору</translation>
    </message>
    <message>
        <source>Page Down</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Сторінка вниз</translation>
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
            <numerusform>«%1» відключено після %n&#xa0;хвилини бездіяльності диска.</numerusform>
            <numerusform>«%1» відключено після %n&#xa0;хвилин бездіяльності диска.</numerusform>
            <numerusform>«%1» відключено після %n&#xa0;хвилин бездіяльності диска.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InlineCustomMountPointEditor</name>
    <message>
        <source>Choose</source>
        <extracomment>Choose button</extracomment>
        <translation>Вибрати</translation>
    </message>
    <message>
        <source>Custom Mount Point System Helper</source>
        <comment>The volume mounts at this folder from now on. The rule is written to /etc/fstab, which asks for an administrator password. Leave the field empty to use the default location.</comment>
        <extracomment>Custom mount point helper text</extracomment>
        <translation>Відтепер том підключатиметься в цій папці. Правило записується в /etc/fstab, для чого потрібен пароль адміністратора. Залиште поле порожнім, щоб використати типове розташування.</translation>
    </message>
    <message>
        <source>Create Folder Title</source>
        <comment>Create the Folder?</comment>
        <extracomment>Create folder alert title</extracomment>
        <translation>Створити папку?</translation>
    </message>
    <message>
        <source>Create Folder Message</source>
        <comment>The folder does not exist yet. Create it and use it as the mount point?</comment>
        <extracomment>Create folder alert message</extracomment>
        <translation>Цієї папки ще не існує. Створити її та використати як точку підключення?</translation>
    </message>
    <message>
        <source>Folder Not Empty Title</source>
        <comment>The Folder Is Not Empty</comment>
        <extracomment>Non-empty folder alert title</extracomment>
        <translation>Папка не порожня</translation>
    </message>
    <message>
        <source>Folder Not Empty Message</source>
        <comment>While the volume is mounted there, the folder&apos;s contents are hidden under it. Use it anyway?</comment>
        <extracomment>Non-empty folder alert message</extracomment>
        <translation>Поки том підключено, вміст папки приховано під ним. Усе одно використати її?</translation>
    </message>
    <message>
        <source>Custom Mount Point Inspect Error</source>
        <comment>The folder could not be read: %1</comment>
        <extracomment>Custom mount point validation; %1 = the system&apos;s description</extracomment>
        <translation>Не вдалося прочитати папку: %1</translation>
    </message>
    <message>
        <source>Custom Mount Point Check Timed Out</source>
        <comment>Checking the folder took too long. The disk that holds it may not be responding.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Перевірка папки тривала надто довго. Можливо, диск, на якому вона розташована, не відповідає.</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Folder</source>
        <comment>The mount point must be a folder, not a file.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Точка підключення має бути папкою, а не файлом.</translation>
    </message>
    <message>
        <source>“%1” will now mount at %2.</source>
        <extracomment>Custom mount point saved; %1 = the volume&apos;s name, %2 = the folder</extracomment>
        <translation>Відтепер «%1» підключатиметься в %2.</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <extracomment>Alert title</extracomment>
        <translation>Власна точка підключення</translation>
    </message>
    <message>
        <source>Custom Mount Point Path Prompt</source>
        <comment>/home/you/Mounts/Volume</comment>
        <extracomment>Custom mount point path placeholder</extracomment>
        <translation>/home/користувач/Mounts/Том</translation>
    </message>
    <message>
        <source>Custom Mount Point Create Error</source>
        <comment>The folder could not be created. %1 Choose a folder you may write to, such as one in your home folder.</comment>
        <extracomment>Custom mount point validation; %1 = why, one sentence</extracomment>
        <translation>Не вдалося створити папку. %1 Виберіть папку, до якої ви можете записувати, наприклад у своїй домашній папці.</translation>
    </message>
</context>
<context>
    <name>IntentMessages</name>
    <message>
        <source>Network shares mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Мережеві ресурси підключено.</translation>
    </message>
    <message>
        <source>Could not mount “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не вдалося підключити «%@»: %@</translation>
    </message>
    <message>
        <source>Could not mount “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не вдалося підключити «%@».</translation>
    </message>
    <message>
        <source>Could not mount: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не вдалося підключити: %@</translation>
    </message>
    <message>
        <source>Network shares unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Мережеві ресурси відключено.</translation>
    </message>
    <message>
        <source>Could not unmount: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не вдалося відключити: %@</translation>
    </message>
    <message>
        <source>Volumes mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Томи підключено.</translation>
    </message>
    <message>
        <source>Volumes unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Томи відключено.</translation>
    </message>
    <message>
        <source>Disks ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Диски вийнято.</translation>
    </message>
    <message>
        <source>Could not eject: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не вдалося вийняти: %@</translation>
    </message>
    <message>
        <source>That network share is no longer saved in Larkspire.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Цей мережевий ресурс більше не збережено в Larkspire.</translation>
    </message>
    <message>
        <source>Could not unmount “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не вдалося відключити «%@»: %@</translation>
    </message>
    <message>
        <source>Could not unmount “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не вдалося відключити «%@».</translation>
    </message>
    <message>
        <source>Could not eject “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не вдалося вийняти «%@»: %@</translation>
    </message>
    <message>
        <source>Could not eject “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Не вдалося вийняти «%@».</translation>
    </message>
    <message>
        <source>The disk holding “%@” has a protected volume, so it was not ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Диск, на якому розміщено «%@», має захищений том, тому його не вийнято.</translation>
    </message>
    <message>
        <source>Larkspire could not determine whether “%@” is an external disk, so it was not ejected. Try again in a moment.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Larkspire не вдалося визначити, чи «%@» є зовнішнім диском, тому його не вийнято. Спробуйте ще раз за мить.</translation>
    </message>
    <message>
        <source>No volume named “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Немає тому з назвою «%@».</translation>
    </message>
    <message>
        <source>More than one volume is named “%@”. Choose the volume again in the shortcut.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Кілька томів мають назву «%@». Виберіть том у швидкій команді ще раз.</translation>
    </message>
    <message>
        <source>“%@” is protected and cannot be unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«%@» захищено, і його не можна відключити.</translation>
    </message>
    <message>
        <source>The disk holding “%1” has a protected volume, so it was not ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Диск, на якому розміщено «%1», має захищений том, тому його не вийнято.</translation>
    </message>
    <message>
        <source>“%1” is still being mounted, unmounted or unlocked. Try again when it is done.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«%1» ще підключається, відключається або розблоковується. Спробуйте ще раз, коли це завершиться.</translation>
    </message>
    <message>
        <source>“%@” mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«%@» підключено.</translation>
    </message>
    <message>
        <source>“%@” unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«%@» відключено.</translation>
    </message>
    <message>
        <source>“%@” ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«%@» вийнято.</translation>
    </message>
</context>
<context>
    <name>KeepAliveManager</name>
    <message>
        <source>Timed out waiting for the mount to finish.</source>
        <comment>Mount error message</comment>
        <translation>Минув час очікування завершення підключення.</translation>
    </message>
</context>
<context>
    <name>KeepAliveSettingsSection</name>
    <message numerus="yes">
        <source>retry.seconds</source>
        <translation>
            <numerusform>%n&#xa0;секунда</numerusform>
            <numerusform>%n&#xa0;секунди</numerusform>
            <numerusform>%n&#xa0;секунд</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>retry.minutes</source>
        <translation>
            <numerusform>%n&#xa0;хвилина</numerusform>
            <numerusform>%n&#xa0;хвилини</numerusform>
            <numerusform>%n&#xa0;хвилин</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep Alive Footer</source>
        <comment>Remounts the network shares and volumes marked Keep Mounted when they drop, after network changes, on wake and at login.</comment>
        <extracomment>Keep Alive settings explanation: automatically remounts network shares marked Keep Mounted and volumes marked Keep Mounted when they drop, after network changes, on wake, and at login.</extracomment>
        <translation>Знову підключає мережеві ресурси й томи, позначені «Тримати підключеним», коли вони від’єднуються, після зміни мережі, після пробудження та під час входу.</translation>
    </message>
</context>
<context>
    <name>LaunchOptions</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Показати цю довідку й вийти.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Показати версію й вийти.</translation>
    </message>
    <message>
        <source>Run on the simulated Mac in &lt;folder&gt; instead of the default one.</source>
        <translation>Працювати на імітованому Mac із теки &lt;тека&gt; замість типового.</translation>
    </message>
    <message>
        <source>folder</source>
        <extracomment>The value name of --simulate in the help; &quot;&lt;folder&gt;&quot; above names it.</extracomment>
        <translation>тека</translation>
    </message>
    <message>
        <source>Open the popover window at start.</source>
        <translation>Відкрити спливне вікно під час запуску.</translation>
    </message>
    <message>
        <source>Open the Settings window at start, or in the running Larkspire when one runs already.</source>
        <translation>Відкрити вікно параметрів під час запуску або у вже запущеному Larkspire, якщо він працює.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Неочікуваний аргумент: %1</translation>
    </message>
    <message>
        <source>--simulate was given more than once.</source>
        <translation>--simulate вказано більше одного разу.</translation>
    </message>
    <message>
        <source>--simulate needs a folder.</source>
        <translation>--simulate потребує теки.</translation>
    </message>
    <message>
        <source>Shows the disks, volumes and network shares of the simulated Mac that this Linux build runs on in the desktop&apos;s tray, and mounts, unmounts and ejects them. One Larkspire runs per user: a second start opens the running one&apos;s popover and exits.</source>
        <translation>Показує в системному лотку стільниці диски, томи й мережеві ресурси симульованого Mac, на якому працює ця збірка для Linux, і підключає, відключає та виймає їх. Для кожного користувача працює один Larkspire: повторний запуск відкриває вікно вже запущеного й завершується.</translation>
    </message>
    <message>
        <source>Unknown option “%1”.</source>
        <extracomment>On the command line; %1 is the option as it was typed, dashes included.</extracomment>
        <translation>Невідомий параметр «%1».</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <extracomment>The help&apos;s first line; %1 is the program&apos;s name. &quot;[options]&quot; stands for any of the options listed below.</extracomment>
        <translation>Використання: %1 [параметри]</translation>
    </message>
    <message>
        <source>Options:</source>
        <extracomment>The heading of the list of options in the help.</extracomment>
        <translation>Параметри:</translation>
    </message>
</context>
<context>
    <name>LowSpaceRules</name>
    <message>
        <source>Almost full: %1% used, %2 free</source>
        <extracomment>Low space warning tooltip: percent used, free space</extracomment>
        <translation>Майже заповнено: використано %1%, вільно %2</translation>
    </message>
    <message>
        <source>Almost full: %1% used</source>
        <extracomment>Low space warning tooltip when the free space is unknown</extracomment>
        <translation>Майже заповнено: використано %1%</translation>
    </message>
</context>
<context>
    <name>ManagementSettingsView</name>
    <message>
        <source>Volume Not Connected</source>
        <comment>Name shown for a disconnected volume</comment>
        <translation>Том не під’єднано</translation>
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
        <translation>«%1» знову підключатиметься в типовому розташуванні.</translation>
    </message>
    <message>
        <source>Custom mount rule removed.</source>
        <comment>Unsafe fstab rule removed</comment>
        <translation>Власне правило підключення вилучено.</translation>
    </message>
    <message>
        <source>The lines were removed from /etc/fstab.</source>
        <comment>Lines Larkspire did not write removed at the user&apos;s request</comment>
        <translation>Рядки видалено з /etc/fstab.</translation>
    </message>
</context>
<context>
    <name>MenuBarIcon</name>
    <message>
        <source>Accessibility Busy</source>
        <comment>Busy</comment>
        <translation>Зайнято</translation>
    </message>
    <message>
        <source>Accessibility Reconnecting</source>
        <comment>Reconnecting</comment>
        <translation>Повторне з’єднання</translation>
    </message>
    <message>
        <source>Accessibility Error</source>
        <comment>Needs attention</comment>
        <translation>Потребує уваги</translation>
    </message>
    <message>
        <source>Accessibility Update Available</source>
        <comment>Update available</comment>
        <translation>Доступне оновлення</translation>
    </message>
    <message numerus="yes">
        <source>menubar.mounted.count</source>
        <translation>
            <numerusform>%n елемент підключено</numerusform>
            <numerusform>%n елементи підключено</numerusform>
            <numerusform>%n елементів підключено</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MountPointActions</name>
    <message>
        <source>Could Not Open Terminal</source>
        <extracomment>Alert title: Open in Terminal failed</extracomment>
        <translation>Не вдалося відкрити Термінал</translation>
    </message>
    <message>
        <source>Could Not Open Folder</source>
        <extracomment>Alert title: Open in File Manager failed</extracomment>
        <translation>Не вдалося відкрити папку</translation>
    </message>
    <message>
        <source>Larkspire could not open “%1” in a file manager. Check that a file manager is installed and set to open folders.</source>
        <extracomment>Alert message: Open in File Manager failed; %1 is the folder path</extracomment>
        <translation>Larkspire не вдалося відкрити «%1» у файловому менеджері. Перевірте, що файловий менеджер установлено й вибрано для відкриття папок.</translation>
    </message>
    <message>
        <source>Larkspire could not open a terminal window in “%1”. Check that the folder still exists and that a terminal emulator is installed (such as the one x-terminal-emulator starts, or the one the TERMINAL variable names).</source>
        <extracomment>Alert message: Open in Terminal failed; %1 is the folder path. Keep x-terminal-emulator and TERMINAL as they are.</extracomment>
        <translation>Larkspire не вдалося відкрити вікно термінала в «%1». Перевірте, що папка досі існує і що встановлено емулятор термінала (той, який запускає x-terminal-emulator, або той, який указано в змінній TERMINAL).</translation>
    </message>
</context>
<context>
    <name>MountPointClaims</name>
    <message>
        <source>Mount Point Used By Share</source>
        <comment>The saved network share “%1” already uses this folder as its mount point.</comment>
        <extracomment>Mount point validation: saved network share</extracomment>
        <translation>Збережений мережевий ресурс «%1» уже використовує цю папку як точку підключення.</translation>
    </message>
    <message>
        <source>Mount Point Used By Volume</source>
        <comment>The volume “%1” already uses this folder as its custom mount point.</comment>
        <extracomment>Mount point validation: saved volume rule</extracomment>
        <translation>Том «%1» уже використовує цю папку як власну точку підключення.</translation>
    </message>
</context>
<context>
    <name>NetworkMountManager</name>
    <message>
        <source>Could not mount “%1”: %2</source>
        <comment>Shortcuts result</comment>
        <translation>Не вдалося підключити «%1»: %2</translation>
    </message>
    <message>
        <source>Could not mount “%1”.</source>
        <comment>Shortcuts result</comment>
        <translation>Не вдалося підключити «%1».</translation>
    </message>
    <message>
        <source>Could not mount: %1</source>
        <comment>Bulk mount failure; list of share names</comment>
        <translation>Не вдалося підключити: %1</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <comment>Alert title</comment>
        <translation>Помилка підключення</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <comment>Alert title</comment>
        <translation>Помилка відключення</translation>
    </message>
    <message>
        <source>Could not unmount: %1</source>
        <comment>Bulk unmount failure; list of share names</comment>
        <translation>Не вдалося відключити: %1</translation>
    </message>
</context>
<context>
    <name>NetworkMountTable</name>
    <message>
        <source>Unknown Server</source>
        <extracomment>Imported network share</extracomment>
        <translation>Невідомий сервер</translation>
    </message>
    <message>
        <source>Shared Folder</source>
        <extracomment>Imported network share</extracomment>
        <translation>Спільна папка</translation>
    </message>
</context>
<context>
    <name>NetworkShare</name>
    <message>
        <source>The server port must be a number from 1 to 65535.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Порт сервера має бути числом від 1 до 65535.</translation>
    </message>
    <message>
        <source>The server address is not valid. Enter a host name or IP address, optionally followed by “:port”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Неприпустима адреса сервера. Введіть ім’я хоста або IP-адресу, за потреби з «:порт».</translation>
    </message>
    <message>
        <source>The display name cannot contain “/”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Відображувана назва не може містити «/».</translation>
    </message>
    <message>
        <source>The display name cannot be “.” or “..”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Відображувана назва не може бути «.» або «..».</translation>
    </message>
</context>
<context>
    <name>NetworkShareBackup</name>
    <message>
        <source>This file was exported by a newer version of Larkspire. Update Larkspire to import it.</source>
        <extracomment>Network share import error</extracomment>
        <translation>Цей файл експортовано новішою версією Larkspire. Оновіть Larkspire, щоб імпортувати його.</translation>
    </message>
    <message>
        <source>This file is not a Larkspire network share export.</source>
        <extracomment>Network share import error</extracomment>
        <translation>Цей файл не є експортом мережевих ресурсів Larkspire.</translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.imported</source>
        <translation>
            <numerusform>Імпортовано %n ресурс.</numerusform>
            <numerusform>Імпортовано %n ресурси.</numerusform>
            <numerusform>Імпортовано %n ресурсів.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.skipped</source>
        <translation>
            <numerusform>Пропущено %n ресурс.</numerusform>
            <numerusform>Пропущено %n ресурси.</numerusform>
            <numerusform>Пропущено %n ресурсів.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.mountPointReset</source>
        <translation>
            <numerusform>%n власну точку підключення скинуто до типової папки.</numerusform>
            <numerusform>%n власні точки підключення скинуто до типової папки.</numerusform>
            <numerusform>%n власних точок підключення скинуто до типової папки.</numerusform>
        </translation>
    </message>
    <message>
        <source>Passwords are not exported. Add them by editing each share.</source>
        <translation>Паролі не експортуються. Додайте їх, змінивши кожен ресурс.</translation>
    </message>
    <message numerus="yes">
        <source>shares.imported</source>
        <translation>
            <numerusform>Імпортовано %n підключений ресурс.</numerusform>
            <numerusform>Імпортовано %n підключені ресурси.</numerusform>
            <numerusform>Імпортовано %n підключених ресурсів.</numerusform>
        </translation>
    </message>
    <message>
        <source>Those mounted shares are already in Larkspire.</source>
        <translation>Ці підключені ресурси вже є в Larkspire.</translation>
    </message>
    <message>
        <source>No mounted SMB, NFS or AFP shares were found.</source>
        <translation>Не знайдено підключених ресурсів SMB, NFS або AFP.</translation>
    </message>
    <message>
        <source>Share Not Added Mount Point In Use</source>
        <comment>“%1” was not added: %2</comment>
        <extracomment>Share import result: share name, then why its mount point is taken</extracomment>
        <translation>«%1» не додано: %2</translation>
    </message>
    <message>
        <source>It names no server.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>У ньому не вказано сервер.</translation>
    </message>
    <message>
        <source>Its field “%1” holds a value of the wrong type.</source>
        <extracomment>Share import: why an entry was skipped; %1 is a field name of the file (keep it as it is)</extracomment>
        <translation>Поле «%1» містить значення неправильного типу.</translation>
    </message>
    <message>
        <source>It is not a share entry.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>Це не запис мережевого ресурсу.</translation>
    </message>
    <message>
        <source>It names no protocol.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>У ньому не вказано протокол.</translation>
    </message>
    <message>
        <source>Its protocol “%1” is none Larkspire mounts (SMB, NFS, AFP or WebDAV).</source>
        <extracomment>Share import: why an entry was skipped; %1 is the protocol the file names (such as ftp)</extracomment>
        <translation>Її протокол «%1» Larkspire не підключає (лише SMB, NFS, AFP або WebDAV).</translation>
    </message>
    <message>
        <source>Entry %1 was not added: %2</source>
        <extracomment>Share import result: an entry of the file without a name or server; %1 is its position (1 = the first), %2 why it was skipped</extracomment>
        <translation>Запис %1 не додано: %2</translation>
    </message>
    <message>
        <source>“%1” was not added: %2</source>
        <extracomment>Share import result: the entry&apos;s name (or server) as the file gives it, then why it was skipped</extracomment>
        <translation>«%1» не додано: %2</translation>
    </message>
    <message>
        <source>It names no share path.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>У ньому не вказано шлях ресурсу.</translation>
    </message>
    <message>
        <source>A share with the same server and path is already saved.</source>
        <translation>Ресурс із тим самим сервером і шляхом уже збережено.</translation>
    </message>
    <message>
        <source>An earlier entry of the file names the same share.</source>
        <translation>Попередній запис файлу вказує той самий ресурс.</translation>
    </message>
</context>
<context>
    <name>NetworkShareMounter</name>
    <message>
        <source>A previous connection attempt to “%1” is still in progress.</source>
        <comment>Network share mount error</comment>
        <translation>Попередня спроба під’єднання до «%1» ще триває.</translation>
    </message>
    <message>
        <source>“%1” cannot be mounted at “%2” because another share (%3) is already mounted there.</source>
        <comment>Network share mount error: mount point used by another share</comment>
        <translation>«%1» не можна підключити в «%2», бо там уже підключено інший ресурс (%3).</translation>
    </message>
    <message>
        <source>Invalid share configuration</source>
        <comment>Network share mount error</comment>
        <translation>Неприпустима конфігурація ресурсу</translation>
    </message>
    <message>
        <source>“%1” is already mounted at “%2”.</source>
        <comment>Network share mount error: the share itself is mounted at its folder</comment>
        <translation>«%1» уже підключено в «%2».</translation>
    </message>
</context>
<context>
    <name>NetworkSharePasswordSync</name>
    <message>
        <source>Larkspire could not save the password: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and save again.</source>
        <extracomment>Network share save error: no Secret Service (password store) answers on this desktop</extracomment>
        <translation>Larkspire не вдалося зберегти пароль: сховище паролів не запущено. Запустіть в’язку ключів робочого столу (наприклад, GNOME Keyring або KWallet) і збережіть знову.</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and save again.</source>
        <extracomment>Network share save error: no Secret Service (password store) answers on this desktop</extracomment>
        <translation>Larkspire не вдалося видалити збережений пароль: сховище паролів не запущено. Запустіть в’язку ключів робочого столу (наприклад, GNOME Keyring або KWallet) і збережіть знову.</translation>
    </message>
    <message>
        <source>Larkspire could not save the password to the keyring (%1).</source>
        <extracomment>Network share save error</extracomment>
        <translation>Larkspire не вдалося зберегти пароль у в’язці ключів (%1).</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password from the keyring (%1).</source>
        <extracomment>Network share save error</extracomment>
        <translation>Larkspire не вдалося видалити збережений пароль із в’язки ключів (%1).</translation>
    </message>
</context>
<context>
    <name>NetworkShareRow</name>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Помилка відключення</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <translation>Помилка підключення</translation>
    </message>
</context>
<context>
    <name>NetworkShareRowRules</name>
    <message>
        <source>Mounted</source>
        <comment>Status</comment>
        <extracomment>Status</extracomment>
        <translation>Підключено</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <comment>Keep-alive reconnect status</comment>
        <translation>Повторне з’єднання…</translation>
    </message>
    <message>
        <source>Not Mounted</source>
        <comment>Status</comment>
        <translation>Не підключено</translation>
    </message>
    <message>
        <source>Deprecated</source>
        <comment>Badge for deprecated share protocol</comment>
        <translation>Застаріло</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Лише читання</translation>
    </message>
    <message>
        <source>Eject</source>
        <comment>Action</comment>
        <translation>Вийняти</translation>
    </message>
    <message>
        <source>Mount</source>
        <comment>Action</comment>
        <translation>Підключити</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>З’єднати знову зараз</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Копіювати шлях</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>Відкрити в Терміналі</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <comment>Alert title</comment>
        <translation>Помилка підключення</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <comment>Alert title</comment>
        <translation>Помилка відключення</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Відкрити у файловому менеджері</translation>
    </message>
</context>
<context>
    <name>NetworkShareValidation</name>
    <message>
        <source>This share is already saved as “%1”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Цей ресурс уже збережено як «%1».</translation>
    </message>
    <message>
        <source>The mount point “%1” is already used by the share “%2”. Choose a different display name or custom mount point.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Точку підключення «%1» уже використовує ресурс «%2». Виберіть іншу відображувану назву або власну точку підключення.</translation>
    </message>
</context>
<context>
    <name>NetworkSharesSettingsView</name>
    <message numerus="yes">
        <source>shares.backup.exported</source>
        <translation>
            <numerusform>Експортовано %n ресурс.</numerusform>
            <numerusform>Експортовано %n ресурси.</numerusform>
            <numerusform>Експортовано %n ресурсів.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasswordStoreFailure</name>
    <message>
        <source>no keyring service is running</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>служба в’язки ключів не запущена</translation>
    </message>
    <message>
        <source>the keyring is locked</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>в’язку ключів заблоковано</translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>запит було скасовано</translation>
    </message>
    <message>
        <source>error %1</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses; %1 is a status number</extracomment>
        <translation>помилка %1</translation>
    </message>
</context>
<context>
    <name>PersistenceManager</name>
    <message>
        <source>Custom Mount Point Volume Blocked</source>
        <comment>This volume is blocked from mounting. Unblock it before giving it a custom mount point.</comment>
        <extracomment>Custom mount point blocked-volume error</extracomment>
        <translation>Підключення цього тому заблоковано. Зніміть блокування, перш ніж задавати йому власну точку підключення.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Save Error</source>
        <comment>The system mount rules could not be saved: %1</comment>
        <extracomment>Custom mount point system configuration error; %1 = the system&apos;s description</extracomment>
        <translation>Не вдалося зберегти системні правила підключення: %1</translation>
    </message>
    <message>
        <source>Custom Mount Point Requires UUID</source>
        <comment>This volume has no stable UUID, so the system cannot mount it at a custom folder.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>Цей том не має сталого UUID, тому система не може підключити його у вибрану папку.</translation>
    </message>
    <message>
        <source>Custom Mount Point Unsupported File System</source>
        <comment>The volume&apos;s file system could not be determined, so no custom mount point was set.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>Не вдалося визначити файлову систему тому, тому власну точку підключення не задано.</translation>
    </message>
    <message>
        <source>Fstab Rule Changed Meanwhile</source>
        <comment>These lines are no longer in /etc/fstab as shown; the list now shows the file as it is.</comment>
        <extracomment>The lines the user chose to remove from /etc/fstab were changed or removed meanwhile</extracomment>
        <translation>Цих рядків у /etc/fstab більше немає в показаному вигляді; список тепер показує файл таким, яким він є.</translation>
    </message>
</context>
<context>
    <name>PrivilegedShell</name>
    <message>
        <source>Incorrect administrator password.</source>
        <extracomment>sudo failed three times</extracomment>
        <translation>Неправильний пароль адміністратора.</translation>
    </message>
    <message>
        <source>Administrator Password Needed</source>
        <extracomment>Title of Larkspire&apos;s own admin password prompt</extracomment>
        <translation>Потрібен пароль адміністратора</translation>
    </message>
    <message>
        <source>The password was incorrect. Try again.</source>
        <extracomment>Admin password prompt retry</extracomment>
        <translation>Пароль неправильний. Спробуйте ще раз.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Software Update</source>
        <translation>Оновлення програм</translation>
    </message>
    <message>
        <source>Larkspire %1 is available.</source>
        <translation>Доступна версія Larkspire %1.</translation>
    </message>
    <message>
        <source>Install it with your package manager. The release page tells what changed.</source>
        <translation>Установіть її за допомогою менеджера пакетів. На сторінці випуску описано зміни.</translation>
    </message>
    <message>
        <source>View Release Page</source>
        <translation>Переглянути сторінку випуску</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Пізніше</translation>
    </message>
    <message>
        <source>Larkspire is up to date.</source>
        <translation>Larkspire оновлено до останньої версії.</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>Не вдалося перевірити оновлення.</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON-файли (*.json)</translation>
    </message>
    <message>
        <source>Export Shares</source>
        <translation>Експортувати ресурси</translation>
    </message>
    <message>
        <source>Import Shares from File</source>
        <translation>Імпортувати ресурси з файлу</translation>
    </message>
    <message>
        <source>Select custom mount directory</source>
        <extracomment>Open panel message</extracomment>
        <translation>Виберіть власну папку підключення</translation>
    </message>
</context>
<context>
    <name>ReconnectStatusLine</name>
    <message>
        <source>retry.in.seconds</source>
        <comment>Next attempt in %1&#xa0;s</comment>
        <translation>Наступна спроба через %1&#xa0;с</translation>
    </message>
    <message>
        <source>retry.in.minutes</source>
        <comment>Next attempt in %1&#xa0;min</comment>
        <translation>Наступна спроба через %1&#xa0;хв</translation>
    </message>
</context>
<context>
    <name>ShareSectionHeaderRules</name>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Помилка виймання</translation>
    </message>
    <message>
        <source>Could not eject: %1</source>
        <extracomment>Bulk eject failure; list of share names</extracomment>
        <translation>Не вдалося вийняти: %1</translation>
    </message>
</context>
<context>
    <name>ShortcutsClient</name>
    <message>
        <source>Larkspire is not running. Start it and try again.</source>
        <translation>Larkspire не запущено. Запустіть його та спробуйте ще раз.</translation>
    </message>
    <message>
        <source>Unknown option “%1”. Put an identifier that begins with “-” after “--”.</source>
        <translation>Невідомий параметр «%1». Ідентифікатор, що починається з «-», вкажіть після «--».</translation>
    </message>
    <message>
        <source>Could not connect to the session bus (%1), over which Larkspire takes its actions. Run this in the desktop session where Larkspire runs.</source>
        <translation>Не вдалося під’єднатися до сеансової шини (%1), через яку Larkspire отримує дії. Запустіть команду в тому сеансі робочого столу, де працює Larkspire.</translation>
    </message>
    <message>
        <source>The session bus did not say whether Larkspire is running: %1</source>
        <translation>Сеансова шина не повідомила, чи запущено Larkspire: %1</translation>
    </message>
    <message>
        <source>Larkspire is running but did not answer within %1 seconds. It may be stopped or hung: end process %2, then start Larkspire again.</source>
        <translation>Larkspire запущено, але він не відповів за %1&#xa0;с. Можливо, його зупинено або він завис: завершіть процес %2 і знову запустіть Larkspire.</translation>
    </message>
    <message>
        <source>Larkspire is running but did not answer within %1 seconds.</source>
        <translation>Larkspire запущено, але він не відповів за %1&#xa0;с.</translation>
    </message>
    <message>
        <source>Larkspire is running but could not be reached: %1</source>
        <translation>Larkspire запущено, але зв’язатися з ним не вдалося: %1</translation>
    </message>
    <message>
        <source>“%1” needs the id of a volume. Choose one of these:</source>
        <translation>Для «%1» потрібен ідентифікатор тому. Виберіть один із них:</translation>
    </message>
    <message>
        <source>“%1” needs the id of a saved network share. Choose one of these:</source>
        <translation>Для «%1» потрібен ідентифікатор збереженого мережевого ресурсу. Виберіть один із них:</translation>
    </message>
    <message>
        <source>Larkspire has no action titled “%1”.</source>
        <translation>У Larkspire немає дії «%1».</translation>
    </message>
    <message>
        <source>“%1” takes no ID.</source>
        <translation>Для «%1» ідентифікатор не вказується.</translation>
    </message>
    <message>
        <source>“%1” takes one ID only.</source>
        <translation>Для «%1» вказується лише один ідентифікатор.</translation>
    </message>
    <message>
        <source>Larkspire quit before the action finished; the action may have been done only in part.</source>
        <translation>Larkspire завершив роботу до закінчення дії; можливо, дію виконано лише частково.</translation>
    </message>
    <message>
        <source>Larkspire did not answer in time; the action may still be running.</source>
        <translation>Larkspire не відповів вчасно; можливо, дія ще виконується.</translation>
    </message>
    <message>
        <source>The action could not be run: %1</source>
        <translation>Не вдалося виконати дію: %1</translation>
    </message>
    <message>
        <source>usage:</source>
        <translation>використання:</translation>
    </message>
    <message>
        <source>ACTION TITLE</source>
        <translation>НАЗВА ДІЇ</translation>
    </message>
    <message>
        <source>run an action of the running Larkspire</source>
        <translation>виконати дію запущеного Larkspire</translation>
    </message>
    <message>
        <source>the volumes an action may name, as JSON</source>
        <translation>томи, які може вказати дія, у форматі JSON</translation>
    </message>
    <message>
        <source>the saved network shares, as JSON</source>
        <translation>збережені мережеві ресурси у форматі JSON</translation>
    </message>
    <message>
        <source>actions:</source>
        <translation>дії:</translation>
    </message>
    <message>
        <source>The option “%1” goes with “%2” only.</source>
        <translation>Параметр «%1» використовується лише з «%2».</translation>
    </message>
    <message>
        <source>list the ready-made App Shortcuts (with their symbols&apos; names)</source>
        <translation>список готових швидких команд застосунку (з назвами їхніх символів)</translation>
    </message>
    <message>
        <source>No session bus runs here (DBUS_SESSION_BUS_ADDRESS is not set and XDG_RUNTIME_DIR holds no bus), and Larkspire takes its actions over it. Run this in the desktop session where Larkspire runs.</source>
        <translation>Тут не працює сеансова шина (DBUS_SESSION_BUS_ADDRESS не задано, а в XDG_RUNTIME_DIR немає шини), а Larkspire отримує дії через неї. Запустіть команду в тому сеансі робочого столу, де працює Larkspire.</translation>
    </message>
</context>
<context>
    <name>SimulatedPlatform</name>
    <message>
        <source>The simulated Mac’s machine file “%1” is damaged or missing, so no disks can be shown. To set the machine up anew, quit Larkspire, remove the folder “%2” and run “%3” in a terminal; for the default folder, starting Larkspire again does the same.</source>
        <extracomment>Refresh error; %1 is the machine file, %2 the simulated Mac&apos;s folder, %3 the command that sets the machine up anew (to be typed in a terminal as it stands).</extracomment>
        <translation>Файл машини симульованого Mac «%1» пошкоджено або його немає, тому диски не можна показати. Щоб наново налаштувати машину, вийдіть із Larkspire, видаліть папку «%2» і виконайте в терміналі «%3»; для типової папки досить знову запустити Larkspire.</translation>
    </message>
</context>
<context>
    <name>StartupBlockCoordinator</name>
    <message>
        <source>The system mount rules are not available.</source>
        <translation>Системні правила підключення недоступні.</translation>
    </message>
    <message>
        <source>System Mount Rule Not Updated</source>
        <comment>System Mount Rule Not Updated</comment>
        <extracomment>Alert title</extracomment>
        <translation>Системне правило підключення не оновлено</translation>
    </message>
    <message>
        <source>System Mount Rule Update Cancelled</source>
        <comment>The administrator prompt was cancelled, so /etc/fstab was not changed.</comment>
        <extracomment>Alert message when the admin prompt for a startup block rule was cancelled</extracomment>
        <translation>Запит адміністратора скасовано, тому /etc/fstab не змінено.</translation>
    </message>
    <message>
        <source>System Mount Rule Update Failed</source>
        <comment>/etc/fstab could not be updated: %1</comment>
        <translation>Не вдалося оновити /etc/fstab: %1</translation>
    </message>
</context>
<context>
    <name>SystemFstabAccess</name>
    <message>
        <source>The file “fstab” couldn’t be opened because the text encoding of its contents can’t be determined.</source>
        <extracomment>/etc/fstab holds bytes that are not UTF-8 text</extracomment>
        <translation>Не вдалося відкрити файл «fstab», бо неможливо визначити кодування його вмісту.</translation>
    </message>
</context>
<context>
    <name>UnsupportedCustomMountRulesView</name>
    <message>
        <source>Unsafe Custom Mount Rules Explanation</source>
        <comment>These custom mount rules in /etc/fstab name a file system that Larkspire never writes into its rules. The system may mount such a volume in an unexpected way at startup. Remove the rules you did not make on purpose.</comment>
        <translation>Ці правила власних точок підключення в /etc/fstab указують файлову систему, яку Larkspire ніколи не записує у свої правила. Під час запуску система може підключити такий том у неочікуваний спосіб. Видаліть правила, які ви не створювали навмисно.</translation>
    </message>
</context>
<context>
    <name>VolumeContextMenu</name>
    <message>
        <source>Action Failed</source>
        <comment>Alert title</comment>
        <translation>Дію не виконано</translation>
    </message>
    <message>
        <source>Could not save settings for “%1” because it does not have a unique identifier (UUID).</source>
        <comment>Persistence error message</comment>
        <translation>Не вдалося зберегти параметри для «%1», бо він не має унікального ідентифікатора (UUID).</translation>
    </message>
    <message>
        <source>Unmount When Idle (Off While Kept Mounted)</source>
        <comment>Volume context menu: idle unmount unavailable for keep-alive volumes</comment>
        <translation>Відключати в разі простою (вимкнено, поки тримається підключеним)</translation>
    </message>
    <message>
        <source>Unmount When Idle (Off While Protected)</source>
        <comment>Volume context menu: idle unmount unavailable for protected volumes</comment>
        <translation>Відключати в разі простою (вимкнено, поки захищено)</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <comment>Volume context menu: idle unmount submenu</comment>
        <translation>Відключати в разі простою</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>З’єднати знову зараз</translation>
    </message>
    <message>
        <source>Unmount</source>
        <translation>Відключити</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Копіювати шлях</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>Відкрити в Терміналі</translation>
    </message>
    <message>
        <source>Cancel Verify</source>
        <comment>Volume context menu: stop the running verification</comment>
        <translation>Скасувати перевірку</translation>
    </message>
    <message>
        <source>Verify Volume</source>
        <comment>Volume context menu: verify volume action</comment>
        <translation>Перевірити том</translation>
    </message>
    <message>
        <source>Rename Volume…</source>
        <comment>Volume context menu: rename volume action</comment>
        <translation>Перейменувати том…</translation>
    </message>
    <message>
        <source>Unprotect from “Unmount All”</source>
        <translation>Зняти захист від «Відключити всі»</translation>
    </message>
    <message>
        <source>Protect from “Unmount All”</source>
        <translation>Захистити від «Відключити всі»</translation>
    </message>
    <message>
        <source>Mount</source>
        <translation>Підключити</translation>
    </message>
    <message>
        <source>Mount Read-Only</source>
        <translation>Підключити лише для читання</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Відкріпити</translation>
    </message>
    <message>
        <source>Pin to Top</source>
        <translation>Закріпити вгорі</translation>
    </message>
    <message>
        <source>Warn About Free Space on This Volume</source>
        <translation>Попереджати про вільне місце на цьому томі</translation>
    </message>
    <message>
        <source>Don&apos;t Warn About Free Space on This Volume</source>
        <translation>Не попереджати про вільне місце на цьому томі</translation>
    </message>
    <message>
        <source>Disable Keep Mounted</source>
        <translation>Вимкнути «Тримати підключеним»</translation>
    </message>
    <message>
        <source>Keep Mounted (Auto-Reconnect)</source>
        <translation>Тримати підключеним (автоз’єднання)</translation>
    </message>
    <message>
        <source>Don&apos;t Auto-Mount This Volume</source>
        <translation>Не підключати цей том автоматично</translation>
    </message>
    <message>
        <source>Forget Saved Password</source>
        <comment>Volume context menu: delete the saved APFS password</comment>
        <translation>Забути збережений пароль</translation>
    </message>
    <message>
        <source>Ignore This Volume</source>
        <translation>Ігнорувати цей том</translation>
    </message>
    <message>
        <source>Custom Mount Point Menu</source>
        <comment>Custom Mount Point…</comment>
        <extracomment>Volume context menu custom mount point action</extracomment>
        <translation>Власна точка підключення…</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Відкрити у файловому менеджері</translation>
    </message>
</context>
<context>
    <name>VolumeMenuRules</name>
    <message>
        <source>Off</source>
        <extracomment>Unmount When Idle: disabled</extracomment>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>After %1&#xa0;min Without Use</source>
        <extracomment>Unmount When Idle choice; minutes</extracomment>
        <translation>Після %1&#xa0;хв без використання</translation>
    </message>
</context>
<context>
    <name>VolumeRenameRules</name>
    <message>
        <source>Enter a name.</source>
        <extracomment>Rename Volume: the new name is empty</extracomment>
        <translation>Введіть назву.</translation>
    </message>
    <message>
        <source>A volume name cannot contain “/” or “:”.</source>
        <extracomment>Rename Volume: the new name has a forbidden character</extracomment>
        <translation>Назва тому не може містити «/» або «:».</translation>
    </message>
    <message>
        <source>FAT volume names can only use English letters, digits and basic symbols.</source>
        <extracomment>Rename Volume: the new name has accents or other non-ASCII characters on a FAT volume</extracomment>
        <translation>Назви томів FAT можуть містити лише латинські літери, цифри та прості символи.</translation>
    </message>
    <message>
        <source>Use at most %1 characters.</source>
        <extracomment>Rename Volume: the new name is too long; maximum number of characters</extracomment>
        <translation>Використайте не більше %1 символів.</translation>
    </message>
    <message>
        <source>Failed to rename “%1” because it is currently in use by another application.</source>
        <extracomment>Rename Volume error message</extracomment>
        <translation>Не вдалося перейменувати «%1», бо його зараз використовує інша програма.</translation>
    </message>
    <message>
        <source>“%1” could not be renamed. Its file system may not support renaming from macOS (for example NTFS), or the disk may be read-only.</source>
        <extracomment>Rename Volume error message</extracomment>
        <translation>Не вдалося перейменувати «%1». Можливо, його файлова система не підтримує перейменування з macOS (наприклад, NTFS) або диск доступний лише для читання.</translation>
    </message>
    <message>
        <source>Rename Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Помилка перейменування</translation>
    </message>
    <message>
        <source>Details:</source>
        <extracomment>Error details prefix, before the tool&apos;s own output on the next line (French puts a space before the colon)</extracomment>
        <translation>Подробиці:</translation>
    </message>
</context>
<context>
    <name>VolumeRowView</name>
    <message>
        <source>Verifying…</source>
        <extracomment>Volume status: verification in progress</extracomment>
        <translation>Перевірка…</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Лише читання</translation>
    </message>
    <message>
        <source>Almost Full</source>
        <translation>Майже заповнено</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <extracomment>Keep-alive reconnect tooltip</extracomment>
        <translation>Повторне з’єднання…</translation>
    </message>
    <message>
        <source>Unmounted</source>
        <translation>Відключено</translation>
    </message>
    <message>
        <source>Same UUID as another volume. Use the disk or device name to tell them apart.</source>
        <extracomment>Tooltip and VoiceOver value: two volumes share one VolumeUUID</extracomment>
        <translation>Такий самий UUID, як в іншого тому. Розрізняйте їх за назвою диска або пристрою.</translation>
    </message>
    <message>
        <source>Custom Mount Point Summary</source>
        <comment>Mounts at %1</comment>
        <extracomment>Volume row custom mount point summary</extracomment>
        <translation>Підключається в %1</translation>
    </message>
    <message>
        <source>Unmount</source>
        <extracomment>Unmount volume action
----------
Unmount volume tooltip</extracomment>
        <translation>Відключити</translation>
    </message>
    <message>
        <source>Mount</source>
        <extracomment>Mount volume action
----------
Mount volume tooltip</extracomment>
        <translation>Підключити</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>З’єднати знову зараз</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Копіювати шлях</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>Відкрити в Терміналі</translation>
    </message>
    <message>
        <source>Verify Volume</source>
        <translation>Перевірити том</translation>
    </message>
    <message>
        <source>Rename Volume…</source>
        <extracomment>Volume context menu: rename volume action</extracomment>
        <translation>Перейменувати том…</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Відкрити у файловому менеджері</translation>
    </message>
</context>
<context>
    <name>VolumeVerificationRules</name>
    <message>
        <source>The volume is in use by another app. Close it and try again.</source>
        <extracomment>Could not verify reason: volume busy</extracomment>
        <translation>Том використовується іншою програмою. Закрийте її та спробуйте ще раз.</translation>
    </message>
    <message>
        <source>macOS cannot check this file system (for example NTFS).</source>
        <extracomment>Could not verify reason: file system not supported</extracomment>
        <translation>macOS не може перевірити цю файлову систему (наприклад, NTFS).</translation>
    </message>
    <message>
        <source>The volume is no longer mounted.</source>
        <extracomment>Could not verify reason: volume unmounted or unplugged</extracomment>
        <translation>Том більше не підключено.</translation>
    </message>
    <message>
        <source>macOS did not allow the check.</source>
        <extracomment>Could not verify reason: permission denied</extracomment>
        <translation>macOS не дозволила перевірку.</translation>
    </message>
    <message>
        <source>diskutil stopped before the check finished. Details are in Copy Diagnostics.</source>
        <extracomment>Could not verify reason: unknown failure</extracomment>
        <translation>diskutil зупинився до завершення перевірки. Подробиці — у «Копіювати діагностику».</translation>
    </message>
    <message>
        <source>Volume Verified</source>
        <extracomment>Alert title: volume verification succeeded</extracomment>
        <translation>Том перевірено</translation>
    </message>
    <message>
        <source>No problems were found on “%1”.</source>
        <extracomment>Alert message: volume verification succeeded</extracomment>
        <translation>На «%1» проблем не виявлено.</translation>
    </message>
    <message>
        <source>Volume Verification Failed</source>
        <extracomment>Alert title: volume verification timed out or failed</extracomment>
        <translation>Помилка перевірки тому</translation>
    </message>
    <message>
        <source>Could Not Verify Volume</source>
        <extracomment>Alert title: verification did not run to the end; nothing is known about damage</extracomment>
        <translation>Не вдалося перевірити том</translation>
    </message>
    <message>
        <source>“%1” was not checked. %2</source>
        <extracomment>Alert message: volume not verified; 1 = volume name, 2 = reason</extracomment>
        <translation>«%1» не перевірено. %2</translation>
    </message>
    <message>
        <source>Verification of “%1” did not finish in time. You can check it with a disk utility such as GNOME Disks, or with fsck.</source>
        <extracomment>Alert message: volume verification timed out</extracomment>
        <translation>Перевірка «%1» не завершилася вчасно. Ви можете перевірити том за допомогою дискової програми, наприклад «Диски» GNOME, або командою fsck.</translation>
    </message>
    <message>
        <source>Problems were found on “%1”. Repair this volume while it is unmounted, with a disk utility such as GNOME Disks, or with fsck.</source>
        <extracomment>Alert message: volume verification found errors</extracomment>
        <translation>На «%1» виявлено проблеми. Відновіть цей том, поки його відключено, за допомогою дискової програми, наприклад «Диски» GNOME, або командою fsck.</translation>
    </message>
</context>
<context>
    <name>XdgLoginItem</name>
    <message>
        <source>Larkspire cannot start at login because the path of its program contains a line break.</source>
        <translation>Larkspire не може запускатися під час входу, бо шлях до його програми містить розрив рядка.</translation>
    </message>
    <message>
        <source>The path of the Larkspire program is unknown.</source>
        <translation>Шлях до програми Larkspire невідомий.</translation>
    </message>
    <message>
        <source>The folder “%1” could not be created.</source>
        <translation>Не вдалося створити папку «%1».</translation>
    </message>
</context>
<context>
    <name>larkspire::AboutSettingsSection</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>App version and build number</extracomment>
        <translation>Версія %1 (%2)</translation>
    </message>
    <message>
        <source>About &amp; Updates</source>
        <translation>Про програму й оновлення</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Домашня сторінка</translation>
    </message>
    <message>
        <source>Support Email</source>
        <translation>Ел. пошта підтримки</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Пожертвувати</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Автоматично перевіряти оновлення</translation>
    </message>
    <message>
        <source>Nothing on this computer opens %1. Copy the address and open it yourself.</source>
        <extracomment>Shown when no browser opens an About link; %1 is the web address</extracomment>
        <translation>На цьому комп’ютері нічим відкрити %1. Скопіюйте адресу й відкрийте її самі.</translation>
    </message>
    <message>
        <source>This build has no update feed, so Larkspire does not check for updates. Updates come from where you installed it, such as your package manager or its source code.</source>
        <extracomment>About settings: this build was made without an update feed (the address it would read updates from)</extracomment>
        <translation>Ця збірка не має каналу оновлень, тому Larkspire не перевіряє оновлення. Оновлення надходять звідти, звідки ви його встановили, наприклад із менеджера пакунків або з вихідного коду.</translation>
    </message>
    <message>
        <source>No mail program on this computer writes to %1. Copy the address into the e-mail service you use.</source>
        <translation>На цьому комп’ютері немає поштової програми, щоб написати на %1. Скопіюйте адресу в поштовий сервіс, яким ви користуєтеся.</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Перевірити оновлення…</translation>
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
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>Скасувати</translation>
    </message>
</context>
<context>
    <name>larkspire::AlertDialog</name>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Rename button</extracomment>
        <translation>Перейменувати</translation>
    </message>
    <message>
        <source>Unlock</source>
        <extracomment>Unlock button</extracomment>
        <translation>Розблокувати</translation>
    </message>
    <message>
        <source>Force Eject</source>
        <extracomment>Force Eject button</extracomment>
        <translation>Примусово вийняти</translation>
    </message>
    <message>
        <source>Force Unmount</source>
        <extracomment>Force Unmount button</extracomment>
        <translation>Примусово відключити</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>Button: leave the Time Machine volume</extracomment>
        <translation>Пропустити</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>OK button</extracomment>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Password placeholder</extracomment>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Forget the saved password</source>
        <extracomment>Checkbox: the saved password was rejected</extracomment>
        <translation>Забути збережений пароль</translation>
    </message>
    <message>
        <source>Remember password in the keyring</source>
        <extracomment>Checkbox</extracomment>
        <translation>Запам’ятати пароль у в’язці ключів</translation>
    </message>
</context>
<context>
    <name>larkspire::BehaviorSettingsSection</name>
    <message>
        <source>Behavior</source>
        <translation>Поведінка</translation>
    </message>
    <message>
        <source>Start Larkspire at Login</source>
        <translation>Запускати Larkspire під час входу</translation>
    </message>
    <message>
        <source>Block USB Auto-Mount</source>
        <translation>Блокувати автопідключення USB</translation>
    </message>
    <message>
        <source>Allow Other Apps to Mount Blocked Disks</source>
        <translation>Дозволити іншим програмам підключати заблоковані диски</translation>
    </message>
    <message>
        <source>Blocked disks are only stopped from mounting automatically when plugged in or at login. Apps such as backup tools can still mount them when needed.</source>
        <translation>Заблокованим дискам заборонено лише автоматичне підключення під час під’єднання або входу. Такі програми, як засоби резервного копіювання, і далі можуть підключати їх за потреби.</translation>
    </message>
    <message>
        <source>Also Block at Startup (Requires Admin Password)</source>
        <translation>Також блокувати під час запуску (потрібен пароль адміністратора)</translation>
    </message>
    <message>
        <source>Adds a system rule (/etc/fstab) for each blocked disk so macOS never mounts it at startup, even before Larkspire opens. You can still mount it yourself. Rules are added while the disk is connected.</source>
        <translation>Додає системне правило (/etc/fstab) для кожного заблокованого диска, щоб macOS ніколи не підключала його під час запуску, навіть до відкриття Larkspire. Ви й далі можете підключити його самостійно. Правила додаються, поки диск під’єднано.</translation>
    </message>
    <message>
        <source>Unmount All Disks on Sleep</source>
        <translation>Відключати всі диски під час переходу в режим сну</translation>
    </message>
    <message>
        <source>Unmounts every external disk before the computer sleeps. Protected volumes and volumes in use stay mounted. Nothing is forced. Time Machine disks and disk images stay mounted.</source>
        <translation>Відключає всі зовнішні диски перед переходом комп’ютера у режим сну. Захищені томи й томи, що використовуються, залишаються підключеними. Нічого не відключається примусово. Диски Time Machine і образи дисків залишаються підключеними.</translation>
    </message>
    <message>
        <source>Unmount All Disks When the Screen Locks</source>
        <translation>Відключати всі диски під час блокування екрана</translation>
    </message>
    <message>
        <source>Unmounts every removable disk when the screen locks, so no drive stays open while you are away. Protected volumes, volumes kept mounted by Keep Alive and volumes in use stay mounted. Nothing is forced. Time Machine disks and disk images stay mounted.</source>
        <translation>Відключає всі знімні диски під час блокування екрана, щоб жоден накопичувач не залишався відкритим, поки вас немає. Захищені томи, томи, які тримає підключеними функція «Підтримувати з’єднання», і томи, що використовуються, залишаються підключеними. Нічого не відключається примусово. Диски Time Machine і образи дисків залишаються підключеними.</translation>
    </message>
    <message>
        <source>Also Unmount Network Shares</source>
        <translation>Також відключати мережеві ресурси</translation>
    </message>
    <message>
        <source>Also unmounts your network shares when the computer sleeps or the screen locks, so none goes stale across sleep or a Wi-Fi change. Shares kept mounted by Keep Alive and shares in use stay mounted. Nothing is forced. Works with the two settings above.</source>
        <translation>Також відключає ваші мережеві ресурси, коли комп’ютер переходить у режим сну або блокується екран, щоб жоден із них не «зависав» після сну чи зміни мережі Wi-Fi. Ресурси, які тримає підключеними функція «Підтримувати з’єднання», і ресурси, що використовуються, залишаються підключеними. Нічого не відключається примусово. Працює разом із двома параметрами вище.</translation>
    </message>
    <message>
        <source>Mount Again on Wake</source>
        <translation>Підключати знову після пробудження</translation>
    </message>
    <message>
        <source>Mounts the disks and shares that were unmounted before sleep or when the screen locked again when the computer wakes up or you unlock it. Ones you unmounted yourself, disks that are not connected and blocked disks stay unmounted.</source>
        <translation>Коли комп’ютер виходить із режиму сну або ви його розблоковуєте, знову підключає диски й ресурси, відключені перед сном або під час блокування екрана. Ті, що ви відключили самі, від’єднані диски та заблоковані диски залишаються відключеними.</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Сповіщення</translation>
    </message>
    <message>
        <source>Notifies you when Keep Alive cannot reconnect a mount and when it is back, when a blocked disk could not be unmounted, when unmounting before sleep took too long, and when a volume is unmounted because it was idle.</source>
        <translation>Сповіщає, коли функції «Підтримувати з’єднання» не вдається відновити підключення і коли його відновлено, коли не вдалося відключити заблокований диск, коли відключення перед сном тривало надто довго і коли том відключено через простій.</translation>
    </message>
    <message>
        <source>Notify when a disk is disconnected without ejecting</source>
        <translation>Сповіщати, якщо диск від’єднано без виймання</translation>
    </message>
    <message>
        <source>Tells you when a USB drive or memory card is pulled out while one of its volumes is still mounted, so you can check that copies finished. Disk images, internal disks and Time Machine volumes are not watched.</source>
        <translation>Повідомляє, коли USB-накопичувач або карту пам’яті від’єднують, поки один із їхніх томів ще підключено, щоб ви могли перевірити, чи завершилося копіювання. Образи дисків, внутрішні диски й томи Time Machine не відстежуються.</translation>
    </message>
    <message>
        <source>Warn when a volume is almost full</source>
        <translation>Попереджати, коли том майже заповнено</translation>
    </message>
    <message>
        <source>Marks a mounted volume that is nearly full, and with Notifications on tells you once each time it is mounted. Nothing is unmounted or deleted.</source>
        <translation>Позначає підключений том, який майже заповнено, а з увімкненими сповіщеннями повідомляє про це один раз під час кожного його підключення. Нічого не відключається і не видаляється.</translation>
    </message>
    <message>
        <source>Open Notification Settings</source>
        <translation>Відкрити параметри сповіщень</translation>
    </message>
    <message>
        <source>Almost full from</source>
        <translation>Поріг заповнення</translation>
    </message>
    <message>
        <source>Could Not Open Notification Settings</source>
        <extracomment>Alert title: the desktop&apos;s notification settings could not be opened</extracomment>
        <translation>Не вдалося відкрити налаштування сповіщень</translation>
    </message>
    <message>
        <source>No notification service answers on this desktop. Start the desktop’s notification service (such as the one of GNOME, KDE Plasma, dunst or mako), then turn Notifications off and on again.</source>
        <extracomment>Alert message: no notification server answers on the desktop</extracomment>
        <translation>На цій стільниці не відповідає жодна служба сповіщень. Запустіть службу сповіщень стільниці (наприклад, GNOME, KDE Plasma, dunst або mako), потім вимкніть і знову ввімкніть сповіщення.</translation>
    </message>
    <message>
        <source>Larkspire cannot open this desktop’s notification settings. Open the desktop’s settings and allow notifications for Larkspire.</source>
        <extracomment>Alert message: the desktop&apos;s notification settings could not be opened</extracomment>
        <translation>Larkspire не може відкрити налаштування сповіщень цієї стільниці. Відкрийте налаштування стільниці та дозвольте сповіщення для Larkspire.</translation>
    </message>
    <message>
        <source>No notification service is running on this desktop, so Larkspire cannot show notifications.</source>
        <extracomment>Behaviour settings hint: no notification server answers on the desktop</extracomment>
        <translation>На цій стільниці не запущено службу сповіщень, тому Larkspire не може показувати сповіщення.</translation>
    </message>
    <message>
        <source>Notifications for Larkspire are turned off in the desktop’s notification settings.</source>
        <extracomment>Behaviour settings hint: the desktop refuses the app&apos;s notifications</extracomment>
        <translation>Сповіщення Larkspire вимкнено в налаштуваннях сповіщень стільниці.</translation>
    </message>
    <message>
        <source>Open in File Manager after mounting</source>
        <translation>Відкривати у файловому менеджері після підключення</translation>
    </message>
    <message>
        <source>Opens a file manager window when a volume or share you mount from the menu, with Mount All or with a Shortcuts action is ready. Disks mounted automatically, by Keep Alive or after wake do not open a window.</source>
        <translation>Відкриває вікно файлового менеджера, коли том або ресурс, який ви підключили з меню, командою «Підключити всі» чи дією «Швидких команд», готовий. Диски, підключені автоматично, функцією «Підтримувати з’єднання» або після пробудження, вікна не відкривають.</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>A percentage in the almost-full picker; %1 is the number in the language&apos;s digits (French: &quot;90 %&quot;)</extracomment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Allow Larkspire among the desktop’s autostart applications to start it at login.</source>
        <translation>Дозвольте Larkspire в автозапуску робочого столу, щоб він запускався під час входу.</translation>
    </message>
    <message>
        <source>Open Autostart Folder</source>
        <translation>Відкрити папку автозапуску</translation>
    </message>
    <message>
        <source>No system bus answers on this computer, so Larkspire cannot tell when it goes to sleep or the screen locks, and unmounts nothing then.</source>
        <extracomment>Behaviour settings hint under the sleep and screen-lock switches: no system D-Bus on this computer</extracomment>
        <translation>На цьому комп’ютері не відповідає системна шина, тому Larkspire не може дізнатися, коли він переходить у режим сну або блокується екран, і тоді нічого не відключає.</translation>
    </message>
    <message>
        <source>The login manager (logind) is not running, so Larkspire cannot tell when the computer goes to sleep or the screen locks, and unmounts nothing then.</source>
        <extracomment>Behaviour settings hint under the sleep and screen-lock switches: systemd-logind is not running</extracomment>
        <translation>Диспетчер входу (logind) не запущено, тому Larkspire не може дізнатися, коли комп’ютер переходить у режим сну або блокується екран, і тоді нічого не відключає.</translation>
    </message>
</context>
<context>
    <name>larkspire::DiskHeaderRow</name>
    <message>
        <source>Ignore This Disk</source>
        <translation>Ігнорувати цей диск</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Вийняти</translation>
    </message>
</context>
<context>
    <name>larkspire::DisplaySettingsSection</name>
    <message>
        <source>Display</source>
        <translation>Відображення</translation>
    </message>
    <message>
        <source>Show Count on the Tray Icon</source>
        <translation>Показувати кількість на значку в області сповіщень</translation>
    </message>
    <message>
        <source>Show Internal Disks</source>
        <translation>Показувати внутрішні диски</translation>
    </message>
    <message>
        <source>Show Only Volumes</source>
        <translation>Показувати лише томи</translation>
    </message>
    <message>
        <source>Hide EFI Partitions</source>
        <translation>Приховати розділи EFI</translation>
    </message>
</context>
<context>
    <name>larkspire::EditNetworkShareSheet</name>
    <message>
        <source>Edit Network Share</source>
        <translation>Змінити мережевий ресурс</translation>
    </message>
    <message>
        <source>Add Network Share</source>
        <translation>Додати мережевий ресурс</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Загальні</translation>
    </message>
    <message>
        <source>Optional (Defaults to share name)</source>
        <translation>Необов’язково (типово — назва ресурсу)</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>Відображувана назва</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>З’єднання</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <extracomment>Deprecated share protocol warning</extracomment>
        <translation>Apple припинила підтримку AFP у нових версіях macOS. Радимо перевести цей ресурс на SMB або NFS.</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Адреса сервера</translation>
    </message>
    <message>
        <source>Use HTTPS</source>
        <translation>Використовувати HTTPS</translation>
    </message>
    <message>
        <source>Plain HTTP sends the password unencrypted. Use it only on a network you trust.</source>
        <translation>Звичайний HTTP надсилає пароль без шифрування. Використовуйте його лише в довіреній мережі.</translation>
    </message>
    <message>
        <source>Share Name/Path</source>
        <translation>Назва/шлях ресурсу</translation>
    </message>
    <message>
        <source>Credentials</source>
        <translation>Облікові дані</translation>
    </message>
    <message>
        <source>NFS mounts use host-based access; no credentials are required.</source>
        <translation>Підключення NFS використовують доступ за хостом; облікові дані не потрібні.</translation>
    </message>
    <message>
        <source>Optional (Guest)</source>
        <translation>Необов’язково (гість)</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Ім’я користувача</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>Mount at Login</source>
        <translation>Підключати під час входу</translation>
    </message>
    <message>
        <source>Keep Mounted</source>
        <translation>Тримати підключеним</translation>
    </message>
    <message>
        <source>Mount Read-Only</source>
        <translation>Підключити лише для читання</translation>
    </message>
    <message>
        <source>Files on the share can be opened and copied but not changed or deleted. Applies the next time the share mounts.</source>
        <translation>Файли ресурсу можна відкривати й копіювати, але не змінювати чи видаляти. Застосовується під час наступного підключення ресурсу.</translation>
    </message>
    <message>
        <source>Don’t Wait for an Unreachable Server (Soft Mount)</source>
        <translation>Не чекати на недоступний сервер (м’яке підключення)</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <translation>Власна точка підключення</translation>
    </message>
    <message>
        <source>Leave empty to use default location</source>
        <translation>Залиште порожнім, щоб використати типове розташування</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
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
        <translation>Попередній перегляд: %1</translation>
    </message>
    <message>
        <source>Could Not Save Share</source>
        <translation>Не вдалося зберегти ресурс</translation>
    </message>
    <message>
        <source>Browse Network…</source>
        <translation>Огляд мережі…</translation>
    </message>
    <message>
        <source>Find servers on this network</source>
        <translation>Знайти сервери в цій мережі</translation>
    </message>
    <message>
        <source>Enter a username to use a password. Without one, Larkspire connects as a guest.</source>
        <translation>Введіть ім’я користувача, щоб використати пароль. Без нього Larkspire під’єднується як гість.</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Вибрати…</translation>
    </message>
    <message>
        <source>If the server stops responding, the file manager and apps get an error instead of freezing until it is back, and the share is disconnected after about 30&#xa0;seconds. A file being saved at that moment may not be saved. Applies the next time the share mounts.</source>
        <translation>Якщо сервер перестане відповідати, файловий менеджер і програми отримають помилку замість зависання до його повернення, а ресурс буде від’єднано приблизно через 30&#xa0;секунд. Файл, що зберігається в цей момент, може не зберегтися. Застосовується під час наступного підключення ресурсу.</translation>
    </message>
</context>
<context>
    <name>larkspire::ErrorBannerView</name>
    <message>
        <source>Retry</source>
        <translation>Повторити</translation>
    </message>
</context>
<context>
    <name>larkspire::FeedUpdater</name>
    <message>
        <source>The update feed is not a secure address.</source>
        <translation>Канал оновлень не є захищеною адресою.</translation>
    </message>
    <message>
        <source>The update feed could not be read.</source>
        <translation>Не вдалося прочитати канал оновлень.</translation>
    </message>
    <message>
        <source>The update feed names no valid version.</source>
        <translation>Канал оновлень не містить дійсної версії.</translation>
    </message>
    <message>
        <source>The update feed names no release page on its own secure site.</source>
        <translation>Канал оновлень не вказує сторінку випуску на власному захищеному сайті.</translation>
    </message>
    <message>
        <source>The update feed is too large.</source>
        <translation>Канал оновлень завеликий.</translation>
    </message>
    <message>
        <source>Updates cannot be checked: a part of Larkspire is missing or damaged (%1).</source>
        <extracomment>An update check failed: the module that reads the feed could not be opened; %1 says why.</extracomment>
        <translation>Не вдається перевірити оновлення: частина Larkspire відсутня або пошкоджена (%1).</translation>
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
        <translation>Шлях до папки</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <extracomment>Choose folder button</extracomment>
        <translation>Вибрати папку</translation>
    </message>
    <message>
        <source>Default Path</source>
        <extracomment>Default path button</extracomment>
        <translation>Типовий шлях</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Saving…</source>
        <extracomment>Custom mount point save in progress</extracomment>
        <translation>Збереження…</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Save button</extracomment>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>“%1” will mount at its default location again.</source>
        <extracomment>Custom mount point removed; %1 = the volume&apos;s name</extracomment>
        <translation>«%1» знову підключатиметься в типовому розташуванні.</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Create button</extracomment>
        <translation>Створити</translation>
    </message>
    <message>
        <source>Use Folder</source>
        <extracomment>Use folder button</extracomment>
        <translation>Використати папку</translation>
    </message>
</context>
<context>
    <name>larkspire::KeepAliveSettingsSection</name>
    <message>
        <source>Keep Alive</source>
        <translation>Підтримувати з’єднання</translation>
    </message>
    <message>
        <source>Keep Mounts Alive</source>
        <translation>Підтримувати підключення</translation>
    </message>
    <message>
        <source>Retry Interval</source>
        <translation>Інтервал повтору</translation>
    </message>
    <message>
        <source>Remount on Network Change</source>
        <translation>Підключати знову після зміни мережі</translation>
    </message>
    <message>
        <source>Reconnect After Sleep</source>
        <translation>З’єднувати знову після сну</translation>
    </message>
</context>
<context>
    <name>larkspire::LarkspireApp</name>
    <message>
        <source>Open Larkspire</source>
        <translation>Відкрити Larkspire</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Параметри…</translation>
    </message>
    <message>
        <source>Quit Larkspire</source>
        <translation>Вийти з Larkspire</translation>
    </message>
</context>
<context>
    <name>larkspire::LoadingView</name>
    <message>
        <source>Loading Disks…</source>
        <extracomment>Initial loading text</extracomment>
        <translation>Завантаження дисків…</translation>
    </message>
</context>
<context>
    <name>larkspire::LogsSettingsSection</name>
    <message>
        <source>Logs</source>
        <translation>Журнали</translation>
    </message>
    <message>
        <source>Copies Larkspire&apos;s version, macOS version, your on/off settings and the last hour of its log. Paste it into a bug report. It has no passwords, paths or disk and share names.</source>
        <translation>Копіює версію Larkspire, версію macOS, ваші параметри увімк./вимк. і журнал за останню годину. Вставте це у звіт про помилку. Паролів, шляхів і назв дисків та ресурсів там немає.</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Діагностика</translation>
    </message>
    <message>
        <source>Copy Diagnostics</source>
        <translation>Копіювати діагностику</translation>
    </message>
    <message>
        <source>Collecting…</source>
        <translation>Збирання даних…</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопійовано</translation>
    </message>
    <message>
        <source>Could not copy to the clipboard</source>
        <extracomment>Copy Diagnostics status: the clipboard did not take the report</extracomment>
        <translation>Не вдалося скопіювати в буфер обміну</translation>
    </message>
</context>
<context>
    <name>larkspire::MainView</name>
    <message>
        <source>No Drives Found</source>
        <extracomment>Empty state title</extracomment>
        <translation>Дисків не знайдено</translation>
    </message>
    <message>
        <source>Connect a USB drive, SD card, or mount a disk image to see it here.</source>
        <extracomment>Empty state description</extracomment>
        <translation>Під’єднайте USB-накопичувач чи SD-картку або підключіть образ диска, щоб побачити його тут.</translation>
    </message>
</context>
<context>
    <name>larkspire::ManagedEntryRow</name>
    <message>
        <source>Remove</source>
        <extracomment>Remove saved entry button</extracomment>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Remove “%1”</source>
        <extracomment>Accessibility label of a saved entry&apos;s remove button</extracomment>
        <translation>Видалити «%1»</translation>
    </message>
</context>
<context>
    <name>larkspire::ManagementSettingsView</name>
    <message>
        <source>Ignored Volumes</source>
        <translation>Ігноровані томи</translation>
    </message>
    <message>
        <source>No Ignored Volumes</source>
        <translation>Немає ігнорованих томів</translation>
    </message>
    <message>
        <source>Right-click a volume to ignore it. Useful for system partitions like “EFI” that you don&apos;t need to manage.</source>
        <translation>Клацніть том правою кнопкою миші, щоб ігнорувати його. Корисно для системних розділів на кшталт «EFI», якими не потрібно керувати.</translation>
    </message>
    <message>
        <source>Protected Volumes</source>
        <translation>Захищені томи</translation>
    </message>
    <message>
        <source>No Protected Volumes</source>
        <translation>Немає захищених томів</translation>
    </message>
    <message>
        <source>Right-click a volume to protect it from “Unmount All” and sleep actions.</source>
        <translation>Клацніть том правою кнопкою миші, щоб захистити його від «Відключити всі» і дій під час переходу в режим сну.</translation>
    </message>
    <message>
        <source>Blocked from Auto-Mounting</source>
        <translation>Автопідключення заблоковано</translation>
    </message>
    <message>
        <source>No Volumes Blocked from Auto-Mounting</source>
        <translation>Немає томів із заблокованим автопідключенням</translation>
    </message>
    <message>
        <source>Right-click a volume to prevent it from mounting automatically while Larkspire is running.</source>
        <translation>Клацніть том правою кнопкою миші, щоб заборонити його автоматичне підключення, поки працює Larkspire.</translation>
    </message>
    <message>
        <source>Kept Mounted Volumes</source>
        <translation>Постійно підключені томи</translation>
    </message>
    <message>
        <source>No Volumes Kept Mounted</source>
        <translation>Немає постійно підключених томів</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Keep Mounted (Auto-Reconnect)” to remount it automatically when it drops.</source>
        <translation>Клацніть том правою кнопкою миші й виберіть «Тримати підключеним (автоз’єднання)», щоб він автоматично підключався знову, коли від’єднається.</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <translation>Відключати в разі простою</translation>
    </message>
    <message>
        <source>No Volumes Unmounted When Idle</source>
        <translation>Немає томів, що відключаються в разі простою</translation>
    </message>
    <message>
        <source>Right-click a volume on an external drive and choose “Unmount When Idle” to unmount it after some minutes without reads or writes. A volume still in use stays mounted and is tried again later. Time Machine disks stay mounted.</source>
        <translation>Клацніть правою кнопкою миші том на зовнішньому накопичувачі й виберіть «Відключати в разі простою», щоб він відключався після кількох хвилин без читання чи запису. Том, що використовується, залишається підключеним, і спроба повторюється пізніше. Диски Time Machine залишаються підключеними.</translation>
    </message>
    <message>
        <source>Pinned Volumes</source>
        <translation>Закріплені томи</translation>
    </message>
    <message>
        <source>No Pinned Volumes</source>
        <translation>Немає закріплених томів</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Pin to Top” to list it first.</source>
        <translation>Клацніть том правою кнопкою миші й виберіть «Закріпити вгорі», щоб показувати його першим.</translation>
    </message>
    <message>
        <source>Custom Mount Points</source>
        <translation>Власні точки підключення</translation>
    </message>
    <message>
        <source>No Custom Mount Points</source>
        <translation>Немає власних точок підключення</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Custom Mount Point…” to mount it in a folder of your choice. Removing an entry also removes its system mount rule (/etc/fstab) and may ask for your admin password.</source>
        <translation>Клацніть том правою кнопкою миші й виберіть «Власна точка підключення…», щоб підключати його у вибрану вами папку. Видалення запису також видаляє його системне правило підключення (/etc/fstab) і може потребувати пароля адміністратора.</translation>
    </message>
    <message>
        <source>Not Tracked by Larkspire</source>
        <extracomment>A custom mount point rule in /etc/fstab that Larkspire has no saved entry for</extracomment>
        <translation>Не відстежується Larkspire</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <extracomment>Alert title</extracomment>
        <translation>Власна точка підключення</translation>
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
        <translation>Ресурси, підключені вручну</translation>
    </message>
    <message>
        <source>Eject All Manually Connected Shares</source>
        <translation>Вийняти всі ресурси, підключені вручну</translation>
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
        <translation>Код помилки: %1 (%2)</translation>
    </message>
    <message>
        <source>Error code: %1</source>
        <comment>Network share mount error</comment>
        <translation>Код помилки: %1</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <comment>Network share mount error</comment>
        <translation>Apple припинила підтримку AFP у нових версіях macOS. Радимо перевести цей ресурс на SMB або NFS.</translation>
    </message>
    <message>
        <source>Larkspire tried to sign in as “%1” in the domain “%2”.</source>
        <comment>Network share mount error</comment>
        <translation>Larkspire намагався ввійти як «%1» у домені «%2».</translation>
    </message>
    <message>
        <source>If it stopped working after a server update, ask the administrator whether the server still accepts SMB 2 or SMB 3 with NTLMv2 sign-in.</source>
        <comment>Network share mount error</comment>
        <translation>Якщо проблема з’явилася після оновлення сервера, запитайте адміністратора, чи сервер і далі приймає SMB 2 або SMB 3 із входом NTLMv2.</translation>
    </message>
    <message>
        <source>Access to the share “%1” was denied by the server.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер заборонив доступ до ресурсу «%1».</translation>
    </message>
    <message>
        <source>Check that this account is allowed to use the share.</source>
        <comment>Network share mount error</comment>
        <translation>Перевірте, що цьому обліковому запису дозволено використовувати ресурс.</translation>
    </message>
    <message>
        <source>Could not mount “%1” at “%2”.

The mount location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%1) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error</comment>
        <translation>Не вдалося підключити «%1» в «%2».

Це розташування вимагає прав адміністратора. Використайте шлях у своїй домашній папці (наприклад, ~/larkspire/%1) або залиште власну точку підключення порожньою, щоб використати типове розташування.</translation>
    </message>
    <message>
        <source>The share “%1” was not found on the server “%2”.</source>
        <comment>Network share mount error</comment>
        <translation>Ресурс «%1» не знайдено на сервері «%2».</translation>
    </message>
    <message>
        <source>Check the spelling of the share name; it is the name the server shares, not a folder path on its disk.</source>
        <comment>Network share mount error</comment>
        <translation>Перевірте написання назви ресурсу: це назва, під якою сервер надає спільний доступ, а не шлях до папки на його диску.</translation>
    </message>
    <message>
        <source>Another volume is already mounted at “%1”.</source>
        <comment>Network share mount error</comment>
        <translation>В «%1» уже підключено інший том.</translation>
    </message>
    <message>
        <source>The file-sharing protocol is not supported by this Mac.</source>
        <comment>Network share mount error</comment>
        <translation>Цей Mac не підтримує протокол спільного доступу до файлів.</translation>
    </message>
    <message>
        <source>Could not connect to the server “%1”. Check that it is turned on and reachable from this network.</source>
        <comment>Network share mount error</comment>
        <translation>Не вдалося під’єднатися до сервера «%1». Перевірте, що він увімкнений і доступний із цієї мережі.</translation>
    </message>
    <message>
        <source>Mounting “%1” timed out. Check that the server is reachable and try again.</source>
        <comment>Network share mount error</comment>
        <translation>Час підключення «%1» минув. Перевірте, що сервер доступний, і спробуйте ще раз.</translation>
    </message>
    <message>
        <source>The server “%1” refused the connection. Check that file sharing (%2) is turned on on the server.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер «%1» відхилив з’єднання. Перевірте, що на сервері ввімкнено спільний доступ до файлів (%2).</translation>
    </message>
    <message>
        <source>Authentication failed for “%1”. Check the username and password.</source>
        <comment>Network share mount error</comment>
        <translation>Помилка автентифікації для «%1». Перевірте ім’я користувача та пароль.</translation>
    </message>
    <message>
        <source>The server “%1” requires a username and password. Enter them in the share’s settings.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер «%1» вимагає ім’я користувача та пароль. Введіть їх у параметрах ресурсу.</translation>
    </message>
    <message>
        <source>The password for “%1” has expired or must be changed. Change it on the server (for example by signing in on a Windows PC of the domain), then enter the new password in Larkspire.</source>
        <comment>Network share mount error</comment>
        <translation>Термін дії пароля для «%1» минув або його потрібно змінити. Змініть його на сервері (наприклад, увійшовши на ПК з Windows у домені), а потім введіть новий пароль у Larkspire.</translation>
    </message>
    <message>
        <source>The server rejected the password for “%1” because of its password policy. Ask the server’s administrator.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер відхилив пароль для «%1» через свою політику паролів. Зверніться до адміністратора сервера.</translation>
    </message>
    <message>
        <source>The server “%1” supports no protocol version this Mac can use.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер «%1» не підтримує жодної версії протоколу, яку може використати цей Mac.</translation>
    </message>
    <message>
        <source>The server “%1” supports no protocol version this Mac can use. For SMB, ask its administrator to enable SMB 2 or SMB 3.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер «%1» не підтримує жодної версії протоколу, яку може використати цей Mac. Для SMB попросіть адміністратора ввімкнути SMB 2 або SMB 3.</translation>
    </message>
    <message>
        <source>The server “%1” offers no sign-in method this Mac supports. Ask its administrator to allow NTLMv2 or Kerberos sign-in.</source>
        <comment>Network share mount error</comment>
        <translation>Сервер «%1» не пропонує жодного способу входу, який підтримує цей Mac. Попросіть адміністратора дозволити вхід через NTLMv2 або Kerberos.</translation>
    </message>
    <message>
        <source>The server “%1” has no shares available to this account.</source>
        <comment>Network share mount error</comment>
        <translation>На сервері «%1» немає ресурсів, доступних цьому обліковому запису.</translation>
    </message>
    <message>
        <source>The account for “%1” is restricted: it may be locked, disabled or not allowed to sign in at this time. Ask the server’s administrator.</source>
        <comment>Network share mount error</comment>
        <translation>Обліковий запис для «%1» обмежено: можливо, його заблоковано, вимкнено або зараз заборонено входити. Зверніться до адміністратора сервера.</translation>
    </message>
    <message>
        <source>Could not mount “%1”: %2</source>
        <comment>Network share mount error</comment>
        <translation>Не вдалося підключити «%1»: %2</translation>
    </message>
    <message>
        <source>Could not mount “%1”.</source>
        <comment>Network share mount error</comment>
        <translation>Не вдалося підключити «%1».</translation>
    </message>
    <message>
        <source>Could not mount “%1”: %2 (error %3).</source>
        <comment>Network share mount error</comment>
        <translation>Не вдалося підключити «%1»: %2 (помилка %3).</translation>
    </message>
    <message>
        <source>Could not mount “%1” (error %2).</source>
        <comment>Network share mount error</comment>
        <translation>Не вдалося підключити «%1» (помилка %2).</translation>
    </message>
    <message>
        <source>“%1” is already connected, probably under a different server name (for example by another app). Disconnect it there and try again.</source>
        <comment>Network share mount error</comment>
        <translation>«%1» уже під’єднано, імовірно, під іншою назвою сервера (наприклад, іншою програмою). Від’єднайте його там і спробуйте ще раз.</translation>
    </message>
    <message>
        <source>If the account belongs to a Windows domain, enter the username as DOMAIN;user, the domain and the user name separated by a semicolon.</source>
        <comment>Network share mount error</comment>
        <translation>Якщо обліковий запис належить до домену Windows, введіть ім’я користувача у вигляді ДОМЕН;користувач — домен та ім’я користувача через крапку з комою.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkMountPlan</name>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <comment>Deprecated share protocol hint</comment>
        <translation>Apple припинила підтримку AFP у нових версіях macOS. Радимо перевести цей ресурс на SMB або NFS.</translation>
    </message>
    <message>
        <source>Could not mount “%1” at “%2”.

The mount location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%1) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error</comment>
        <translation>Не вдалося підключити «%1» в «%2».

Це розташування вимагає прав адміністратора. Використайте шлях у своїй домашній папці (наприклад, ~/larkspire/%1) або залиште власну точку підключення порожньою, щоб використати типове розташування.</translation>
    </message>
    <message>
        <source>“%1” was not mounted: its server address “%2” is not a valid host name or IP address. Correct it in the share’s settings.</source>
        <comment>Network share mount error: 1 = share name, 2 = server address</comment>
        <translation>«%1» не підключено: адреса сервера «%2» не є дійсним ім’ям хоста чи IP-адресою. Виправте її в параметрах ресурсу.</translation>
    </message>
    <message>
        <source>“%1” was not mounted: its name cannot be used as the name of its mount folder (it is empty, “.” or “..”, or holds “/”). Rename the share or give it a custom mount point.</source>
        <comment>Network share mount error: 1 = share name</comment>
        <translation>«%1» не підключено: його назву не можна використати як назву папки підключення (вона порожня, «.» або «..» чи містить «/»). Перейменуйте ресурс або задайте йому власну точку підключення.</translation>
    </message>
    <message>
        <source>“%1” was not mounted at “%2” because that folder is not empty: mounting there would hide its files until the share is unmounted. Choose an empty folder as the mount point.</source>
        <comment>Network share mount error: 1 = share name, 2 = mount point path</comment>
        <translation>«%1» не підключено в «%2», бо ця папка не порожня: підключення туди приховало б її файли, доки ресурс не буде відключено. Виберіть порожню папку як точку підключення.</translation>
    </message>
    <message>
        <source>Mounting “%1” timed out. Check that the server is reachable and try again.</source>
        <comment>Network share mount error</comment>
        <translation>Час підключення «%1» минув. Перевірте, що сервер доступний, і спробуйте ще раз.</translation>
    </message>
    <message>
        <source>Cannot create mount point at “%1”.

This location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%2) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error: 1 = mount point path, 2 = share name</comment>
        <translation>Не вдалося створити точку підключення в «%1».

Це розташування вимагає прав адміністратора. Використайте шлях у своїй домашній папці (наприклад, ~/larkspire/%2) або залиште власну точку підключення порожньою, щоб використати типове розташування.</translation>
    </message>
    <message>
        <source>Failed to create mount point at “%1”: %2</source>
        <comment>Network share mount error: 1 = mount point path, 2 = system error</comment>
        <translation>Не вдалося створити точку підключення в «%1»: %2</translation>
    </message>
    <message>
        <source>Unmounting “%1” timed out.</source>
        <comment>Network share unmount error</comment>
        <translation>Час відключення «%1» минув.</translation>
    </message>
    <message>
        <source>“%1” is no longer mounted.</source>
        <comment>Network share unmount error</comment>
        <translation>«%1» більше не підключено.</translation>
    </message>
    <message>
        <source>“%1” is busy: a file on it is still in use.</source>
        <comment>Network share unmount error</comment>
        <translation>«%1» зайнято: файл на ньому ще використовується.</translation>
    </message>
    <message>
        <source>Could not unmount “%1”: %2</source>
        <comment>Network share unmount error</comment>
        <translation>Не вдалося відключити «%1»: %2</translation>
    </message>
    <message>
        <source>Could not unmount “%1” (code %2).</source>
        <comment>Network share unmount error</comment>
        <translation>Не вдалося відключити «%1» (код %2).</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and try again.</source>
        <comment>Network share mount error: no Secret Service (password store) answers on this desktop</comment>
        <translation>Larkspire не вдалося прочитати збережений пароль для «%1»: сховище паролів не запущено. Запустіть в’язку ключів робочого столу (наприклад, GNOME Keyring або KWallet) і спробуйте знову.</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: the password store is locked. Unlock the desktop&apos;s keyring and try again.</source>
        <comment>Network share mount error: the password store is locked</comment>
        <translation>Larkspire не вдалося прочитати збережений пароль для «%1»: сховище паролів заблоковано. Розблокуйте в’язку ключів робочого столу і спробуйте знову.</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1” from the password store.</source>
        <comment>Network share mount error: password store read failed</comment>
        <translation>Larkspire не вдалося прочитати збережений пароль для «%1» зі сховища паролів.</translation>
    </message>
    <message>
        <source>No saved password was found for “%1”, and the server did not accept the user name without one. Enter the password in Settings → Network Shares and connect again.</source>
        <comment>Network share mount error: the share has a user name but no saved password</comment>
        <translation>Збережений пароль для «%1» не знайдено, а сервер не прийняв ім’я користувача без пароля. Введіть пароль у Параметри → Мережеві ресурси і під’єднайтеся знову.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkServicePickerSheet</name>
    <message>
        <source>Shared Servers on This Network</source>
        <translation>Сервери спільного доступу в цій мережі</translation>
    </message>
    <message>
        <source>Only servers announcing SMB or NFS on this network are listed.</source>
        <translation>Показано лише сервери, що оголошують SMB або NFS у цій мережі.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>Server picker row: the server&apos;s address, then its protocol</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Local network access was denied, so no servers can be listed. Type the server address by hand.</source>
        <extracomment>Network browser permission-denied message</extracomment>
        <translation>Доступ до локальної мережі заборонено, тому сервери не можна показати. Введіть адресу сервера вручну.</translation>
    </message>
    <message>
        <source>Looking for shared servers…</source>
        <extracomment>Network browser searching message</extracomment>
        <translation>Пошук серверів спільного доступу…</translation>
    </message>
    <message>
        <source>No shared servers found. Type the server address by hand.</source>
        <translation>Серверів спільного доступу не знайдено. Введіть адресу сервера вручну.</translation>
    </message>
    <message>
        <source>Servers on this network cannot be listed: the network discovery service is not running. Type the server address by hand.</source>
        <translation>Не вдається показати сервери цієї мережі: службу виявлення в мережі не запущено. Введіть адресу сервера вручну.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkShareMainRow</name>
    <message>
        <source>Mounts read-only: files on the share cannot be changed or deleted</source>
        <translation>Підключається лише для читання: файли ресурсу не можна змінювати чи видаляти</translation>
    </message>
    <message>
        <source>Almost Full</source>
        <translation>Майже заповнено</translation>
    </message>
    <message>
        <source>Eject</source>
        <comment>Tooltip</comment>
        <extracomment>Tooltip</extracomment>
        <translation>Вийняти</translation>
    </message>
    <message>
        <source>Mount</source>
        <comment>Tooltip</comment>
        <translation>Підключити</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkShareRow</name>
    <message>
        <source>Auto-mount</source>
        <translation>Автопідключення</translation>
    </message>
    <message>
        <source>Auto-mounts at login</source>
        <translation>Підключається автоматично під час входу</translation>
    </message>
    <message>
        <source>Keep Alive</source>
        <translation>Підтримувати з’єднання</translation>
    </message>
    <message>
        <source>Reconnects automatically when the share drops</source>
        <translation>Автоматично з’єднується знову, коли ресурс від’єднується</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Лише читання</translation>
    </message>
    <message>
        <source>Mounts read-only: files on the share cannot be changed or deleted</source>
        <translation>Підключається лише для читання: файли ресурсу не можна змінювати чи видаляти</translation>
    </message>
    <message>
        <source>Password Rejected</source>
        <extracomment>Badge: the server rejected the share&apos;s password</extracomment>
        <translation>Пароль відхилено</translation>
    </message>
    <message>
        <source>The server rejected the saved password, so Larkspire stopped reconnecting this share. Edit the share to enter the new password.</source>
        <extracomment>Tooltip for the Password Rejected badge</extracomment>
        <translation>Сервер відхилив збережений пароль, тому Larkspire припинив повторно під’єднувати цей ресурс. Змініть ресурс, щоб ввести новий пароль.</translation>
    </message>
    <message>
        <source>Deprecated</source>
        <extracomment>Badge for deprecated share protocol</extracomment>
        <translation>Застаріло</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <extracomment>Tooltip for deprecated share protocol</extracomment>
        <translation>Apple припинила підтримку AFP у нових версіях macOS. Радимо перевести цей ресурс на SMB або NFS.</translation>
    </message>
    <message>
        <source>Edit Share</source>
        <translation>Змінити ресурс</translation>
    </message>
    <message>
        <source>Delete Share</source>
        <translation>Видалити ресурс</translation>
    </message>
    <message>
        <source>Unmount Share</source>
        <translation>Відключити ресурс</translation>
    </message>
    <message>
        <source>Mount Share</source>
        <translation>Підключити ресурс</translation>
    </message>
    <message>
        <source>Delete “%1”?</source>
        <extracomment>Delete network share confirmation</extracomment>
        <translation>Видалити «%1»?</translation>
    </message>
    <message>
        <source>The share will be unmounted and removed from Larkspire, along with its saved password.</source>
        <translation>Ресурс буде відключено й видалено з Larkspire разом зі збереженим паролем.</translation>
    </message>
    <message>
        <source>The share will be removed from Larkspire, along with its saved password.</source>
        <translation>Ресурс буде видалено з Larkspire разом зі збереженим паролем.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>“%1” could not be unmounted, so it stays mounted. You can still remove it from Larkspire; no files on the share are touched.

%2</source>
        <extracomment>Remove Anyway alert message</extracomment>
        <translation>Не вдалося відключити «%1», тому він залишається підключеним. Його все одно можна видалити з Larkspire; жодних файлів на ресурсі не буде змінено.

%2</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Remove a network share that could not be unmounted</extracomment>
        <translation>Помилка відключення</translation>
    </message>
    <message>
        <source>Remove Anyway</source>
        <translation>Усе одно видалити</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Відкрити у файловому менеджері</translation>
    </message>
    <message>
        <source>No Saved Password</source>
        <extracomment>Badge: no password is saved for the share and the server refused its user name without one</extracomment>
        <translation>Немає збереженого пароля</translation>
    </message>
    <message>
        <source>No password is saved for this share and the server did not accept its user name without one, so Larkspire stopped reconnecting it. Edit the share to enter the password.</source>
        <extracomment>Tooltip for the No Saved Password badge</extracomment>
        <translation>Для цього ресурсу не збережено пароль, а сервер не прийняв ім’я користувача без нього, тому Larkspire припинив повторно його під’єднувати. Змініть ресурс, щоб ввести пароль.</translation>
    </message>
    <message>
        <source>No Password Store</source>
        <extracomment>Badge: the share&apos;s saved password cannot be read because no password store (keyring) is running</extracomment>
        <translation>Немає сховища паролів</translation>
    </message>
    <message>
        <source>No password store is running, so the saved password of this share cannot be read. Larkspire stopped reconnecting it until one is. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet).</source>
        <extracomment>Tooltip for the No Password Store badge</extracomment>
        <translation>Сховище паролів не запущено, тому збережений пароль цього ресурсу неможливо прочитати. Larkspire припинив повторні під’єднання, доки сховище не запрацює. Запустіть в’язку ключів стільниці (наприклад, GNOME Keyring або KWallet).</translation>
    </message>
    <message>
        <source>Server Unreachable</source>
        <extracomment>Badge: the last mount of the share did not reach its server</extracomment>
        <translation>Сервер недоступний</translation>
    </message>
    <message>
        <source>The last attempt to mount this share did not reach its server. Check that the server is on and that this computer is on its network.</source>
        <extracomment>Tooltip for the Server Unreachable badge</extracomment>
        <translation>Остання спроба підключити цей ресурс не досягла його сервера. Перевірте, що сервер увімкнено і що цей комп’ютер перебуває в його мережі.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkSharesSettingsView</name>
    <message>
        <source>Network Shares</source>
        <translation>Мережеві ресурси</translation>
    </message>
    <message>
        <source>Import Mounted</source>
        <translation>Імпортувати підключені</translation>
    </message>
    <message>
        <source>Export or Import Shares</source>
        <translation>Експорт або імпорт ресурсів</translation>
    </message>
    <message>
        <source>Export your saved shares to a file, or import them on another computer</source>
        <translation>Експортуйте збережені ресурси у файл або імпортуйте їх на іншому комп’ютері</translation>
    </message>
    <message>
        <source>Export Shares…</source>
        <translation>Експортувати ресурси…</translation>
    </message>
    <message>
        <source>Import Shares from File…</source>
        <translation>Імпортувати ресурси з файлу…</translation>
    </message>
    <message>
        <source>Add Share</source>
        <translation>Додати ресурс</translation>
    </message>
    <message>
        <source>No Network Shares Configured</source>
        <translation>Мережеві ресурси не налаштовано</translation>
    </message>
    <message>
        <source>Add your SMB, NFS, AFP or WebDAV network shares here to mount them automatically or on demand.</source>
        <translation>Додайте тут свої мережеві ресурси SMB, NFS, AFP або WebDAV, щоб підключати їх автоматично чи на вимогу.</translation>
    </message>
    <message>
        <source>Add Network Share</source>
        <translation>Додати мережевий ресурс</translation>
    </message>
    <message>
        <source>Larkspire can automatically mount these SMB, NFS, AFP or WebDAV shares at login.</source>
        <translation>Larkspire може автоматично підключати ці ресурси SMB, NFS, AFP або WebDAV під час входу.</translation>
    </message>
    <message>
        <source>Could Not Export Shares</source>
        <extracomment>Alert title</extracomment>
        <translation>Не вдалося експортувати ресурси</translation>
    </message>
    <message>
        <source>Could Not Import Shares</source>
        <extracomment>Alert title</extracomment>
        <translation>Не вдалося імпортувати ресурси</translation>
    </message>
    <message>
        <source>Import SMB, NFS or AFP shares that are currently mounted</source>
        <translation>Імпортувати ресурси SMB, NFS або AFP, підключені зараз</translation>
    </message>
    <message>
        <source>Passwords are not exported. They stay in your keyring.</source>
        <extracomment>Network share export panel message</extracomment>
        <translation>Паролі не експортуються. Вони залишаються у вашій в’язці ключів.</translation>
    </message>
</context>
<context>
    <name>larkspire::NotificationManager</name>
    <message>
        <source>Reconnect Now</source>
        <extracomment>Notification button</extracomment>
        <translation>З’єднати знову зараз</translation>
    </message>
    <message>
        <source>Reconnected</source>
        <comment>Notification title</comment>
        <extracomment>Notification: keep-alive reconnected a mount</extracomment>
        <translation>З’єднано знову</translation>
    </message>
    <message>
        <source>“%1” is mounted again.</source>
        <translation>«%1» знову підключено.</translation>
    </message>
    <message>
        <source>Cannot Reconnect</source>
        <comment>Notification title</comment>
        <extracomment>Notification: keep-alive reconnect failed</extracomment>
        <translation>Не вдається з’єднатися знову</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t reconnect “%1”. It will keep trying.</source>
        <translation>Larkspire не вдалося знову під’єднати «%1». Спроби триватимуть.</translation>
    </message>
    <message>
        <source>Password Rejected</source>
        <comment>Notification title</comment>
        <extracomment>Notification: share password rejected; share name</extracomment>
        <translation>Пароль відхилено</translation>
    </message>
    <message>
        <source>The server rejected the password for “%1”. Larkspire stopped reconnecting it so the account doesn&apos;t get locked. Update the password in Settings → Network Shares.</source>
        <translation>Сервер відхилив пароль для «%1». Larkspire припинив повторні під’єднання, щоб обліковий запис не заблокувався. Оновіть пароль у Параметри → Мережеві ресурси.</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <comment>Notification title</comment>
        <translation>Відключати в разі простою</translation>
    </message>
    <message>
        <source>Blocked Disk Still Mounted</source>
        <comment>Notification title</comment>
        <extracomment>Notification: blocked volume could not be unmounted at startup</extracomment>
        <translation>Заблокований диск досі підключено</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t unmount the blocked volume “%1”, probably because it is in use.</source>
        <translation>Larkspire не вдалося відключити заблокований том «%1», імовірно, тому що він використовується.</translation>
    </message>
    <message>
        <source>Disk Is Failing</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a disk&apos;s SMART status is failing</extracomment>
        <translation>Диск виходить з ладу</translation>
    </message>
    <message>
        <source>“%1” reports a failing SMART status. Back up its data now.</source>
        <translation>«%1» повідомляє про збій стану SMART. Негайно створіть резервну копію його даних.</translation>
    </message>
    <message>
        <source>Disconnected Without Ejecting</source>
        <comment>Notification title</comment>
        <translation>Від’єднано без виймання</translation>
    </message>
    <message>
        <source>“%1” was disconnected without being ejected. Check your files.</source>
        <extracomment>Notification: a disk was pulled out while its volume was mounted</extracomment>
        <translation>«%1» від’єднано без виймання. Перевірте свої файли.</translation>
    </message>
    <message>
        <source>Volume Almost Full</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a volume is almost full</extracomment>
        <translation>Том майже заповнено</translation>
    </message>
    <message>
        <source>“%1” is %2% full. Free up space before copies and backups start failing.</source>
        <translation>«%1» заповнено на %2%. Звільніть місце, доки копіювання й резервні копії не почали давати збої.</translation>
    </message>
    <message>
        <source>Network Share Almost Full</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a volume is almost full</extracomment>
        <translation>Мережевий ресурс майже заповнено</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <extracomment>Fallback error message</extracomment>
        <translation>Невідома помилка</translation>
    </message>
    <message>
        <source>Could Not Mount at Login</source>
        <comment>Notification title</comment>
        <extracomment>Notification: login share given up; share name, error</extracomment>
        <translation>Не вдалося підключити під час входу</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t mount “%1” after several tries: %2</source>
        <translation>Larkspire не вдалося підключити «%1» після кількох спроб: %2</translation>
    </message>
    <message>
        <source>Unmount Before Sleep Unfinished</source>
        <comment>Notification title</comment>
        <extracomment>Notification: unmount on sleep timed out</extracomment>
        <translation>Відключення перед сном не завершено</translation>
    </message>
    <message>
        <source>Some disks were still unmounting when the computer went to sleep. Check that they are unmounted before disconnecting them.</source>
        <translation>Деякі диски ще відключалися, коли комп’ютер перейшов у режим сну. Перш ніж від’єднувати їх, перевірте, що їх відключено.</translation>
    </message>
    <message>
        <source>Disks Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>Диски не відключено перед сном</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these disks before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of volume names</extracomment>
        <translation>Larkspire не вдалося відключити ці диски, перш ніж комп’ютер перейшов у режим сну: %1.</translation>
    </message>
    <message numerus="yes">
        <source>wake.notRemounted</source>
        <translation>
            <numerusform>%n елемент не підключено знову після пробудження: %1.</numerusform>
            <numerusform>%n елементи не підключено знову після пробудження: %1.</numerusform>
            <numerusform>%n елементів не підключено знову після пробудження: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Disks Were Not Mounted Again</source>
        <comment>Notification title</comment>
        <translation>Диски не підключено знову</translation>
    </message>
    <message>
        <source>No Saved Password</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a share with a user name has no saved password; share name</extracomment>
        <translation>Немає збереженого пароля</translation>
    </message>
    <message>
        <source>No saved password was found for “%1”, and the server did not accept the user name without one. Larkspire stopped reconnecting it. Enter the password in Settings → Network Shares.</source>
        <translation>Збережений пароль для «%1» не знайдено, а сервер не прийняв ім’я користувача без пароля. Larkspire припинив повторні під’єднання. Введіть пароль у Параметри → Мережеві ресурси.</translation>
    </message>
    <message>
        <source>No Password Store</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a share&apos;s saved password cannot be read because no password store runs; share name</extracomment>
        <translation>Немає сховища паролів</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: no password store is running. It stopped reconnecting the share until one is. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet).</source>
        <translation>Larkspire не вдалося прочитати збережений пароль для «%1»: сховище паролів не запущено. Повторні під’єднання ресурсу припинено, доки сховище не запрацює. Запустіть в’язку ключів стільниці (наприклад, GNOME Keyring або KWallet).</translation>
    </message>
    <message>
        <source>Enter Password…</source>
        <extracomment>Notification button: opens the saved network shares in Settings</extracomment>
        <translation>Ввести пароль…</translation>
    </message>
    <message>
        <source>Shares Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>Мережеві ресурси не відключено перед сном</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these network shares before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of network share names</extracomment>
        <translation>Larkspire не вдалося відключити ці мережеві ресурси, перш ніж комп’ютер перейшов у режим сну: %1.</translation>
    </message>
    <message>
        <source>Disks and Shares Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>Диски й мережеві ресурси не відключено перед сном</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these disks and network shares before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of volume names, then of network share names</extracomment>
        <translation>Larkspire не вдалося відключити ці диски й мережеві ресурси, перш ніж комп’ютер перейшов у режим сну: %1.</translation>
    </message>
    <message>
        <source>Some network shares were still unmounting when the computer went to sleep. They may have stayed mounted.</source>
        <extracomment>Notification: unmount on sleep timed out while only network shares were still being handled</extracomment>
        <translation>Деякі мережеві ресурси ще відключалися, коли комп’ютер перейшов у режим сну. Можливо, вони залишилися підключеними.</translation>
    </message>
    <message>
        <source>Some disks and network shares were still unmounting when the computer went to sleep. Check that the disks are unmounted before disconnecting them.</source>
        <extracomment>Notification: unmount on sleep timed out while both disks and network shares were still being handled</extracomment>
        <translation>Деякі диски й мережеві ресурси ще відключалися, коли комп’ютер перейшов у режим сну. Перш ніж від’єднувати диски, перевірте, що їх відключено.</translation>
    </message>
</context>
<context>
    <name>larkspire::PermissionsSettingsSection</name>
    <message>
        <source>Permissions</source>
        <translation>Дозволи</translation>
    </message>
    <message>
        <source>Full Disk Access lets Larkspire see every disk type and read storage details. On this computer, Larkspire has it when your user may read the folder %1: allow that in your file manager or with chmod u+rx.</source>
        <translation>Повний доступ до диска дозволяє Larkspire бачити всі типи дисків і читати відомості про сховище. На цьому комп’ютері він є, коли вашому користувачеві дозволено читати папку %1: дозвольте це у файловому менеджері або командою chmod u+rx.</translation>
    </message>
    <message>
        <source>Full Disk Access</source>
        <translation>Повний доступ до диска</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Відкрити папку</translation>
    </message>
    <message>
        <source>Granted</source>
        <translation>Надано</translation>
    </message>
    <message>
        <source>Not Granted</source>
        <translation>Не надано</translation>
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
        <translation>З’єднати знову зараз</translation>
    </message>
</context>
<context>
    <name>larkspire::SavedSharesSectionHeader</name>
    <message>
        <source>Saved Network Shares</source>
        <extracomment>Section header</extracomment>
        <translation>Збережені мережеві ресурси</translation>
    </message>
    <message>
        <source>Mount All Saved Shares</source>
        <translation>Підключити всі збережені ресурси</translation>
    </message>
    <message>
        <source>Unmount All Saved Shares</source>
        <translation>Відключити всі збережені ресурси</translation>
    </message>
</context>
<context>
    <name>larkspire::SettingsView</name>
    <message>
        <source>Larkspire Settings</source>
        <translation>Параметри Larkspire</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Загальні</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>Керування</translation>
    </message>
    <message>
        <source>Network Shares</source>
        <translation>Мережеві ресурси</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutRecorderButton</name>
    <message>
        <source>Press Shortcut…</source>
        <comment>Keyboard shortcut recorder prompt</comment>
        <translation>Натисніть скорочення…</translation>
    </message>
    <message>
        <source>Not Set</source>
        <comment>Keyboard shortcut recorder: no shortcut assigned</comment>
        <translation>Не задано</translation>
    </message>
    <message>
        <source>Shortcut for “%1”</source>
        <extracomment>Accessibility label of a keyboard shortcut recorder; %1 is the action</extracomment>
        <translation>Скорочення для «%1»</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutRow</name>
    <message>
        <source>Clear Shortcut</source>
        <comment>Tooltip</comment>
        <translation>Очистити скорочення</translation>
    </message>
    <message>
        <source>Already used by %1. Choose a different shortcut.</source>
        <comment>Duplicate keyboard shortcut warning; %1 = the other action&apos;s name</comment>
        <translation>Уже використовується дією «%1». Виберіть інше скорочення.</translation>
    </message>
    <message>
        <source>This shortcut needs ⌘ or ⌃. Click it to record a new one.</source>
        <translation>Для цього скорочення потрібна клавіша ⌘ або ⌃. Клацніть його, щоб записати нове.</translation>
    </message>
    <message>
        <source>This shortcut is used by another app. Choose a different one.</source>
        <translation>Це скорочення використовує інша програма. Виберіть інше.</translation>
    </message>
    <message>
        <source>This shortcut needs Super or Ctrl. Click it to record a new one.</source>
        <translation>Для цього скорочення потрібна клавіша Super або Ctrl. Клацніть його, щоб записати нове.</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutsLanguageSettingsSection</name>
    <message>
        <source>System Default</source>
        <translation>Мова системи</translation>
    </message>
    <message>
        <source>Shortcuts &amp; Language</source>
        <translation>Клавіатурні скорочення й мова</translation>
    </message>
    <message>
        <source>Enable Keyboard Shortcuts</source>
        <translation>Увімкнути клавіатурні скорочення</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Мова</translation>
    </message>
    <message>
        <source>Click a shortcut to record a new key combination. It must include ⌘ or ⌃. Some shortcuts may be reserved by macOS or another app.</source>
        <translation>Клацніть скорочення, щоб записати нову комбінацію клавіш. Вона має містити ⌘ або ⌃. Деякі скорочення можуть бути зарезервовані macOS або іншою програмою.</translation>
    </message>
    <message>
        <source>Shortcut Already Assigned</source>
        <translation>Скорочення вже призначено</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>Restart Required</source>
        <translation>Потрібен перезапуск</translation>
    </message>
    <message>
        <source>Please restart Larkspire for the language change to take effect.</source>
        <translation>Перезапустіть Larkspire, щоб зміна мови набула чинності.</translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation>Перезапустити зараз</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Пізніше</translation>
    </message>
    <message>
        <source>Could Not Restart</source>
        <translation>Не вдалося перезапустити</translation>
    </message>
    <message>
        <source>Click a shortcut to record a new key combination. It must include Super or Ctrl. Some shortcuts may be reserved by the desktop or another app.</source>
        <translation>Клацніть скорочення, щоб записати нову комбінацію клавіш. Вона має містити Super або Ctrl. Деякі скорочення можуть бути зарезервовані робочим столом або іншою програмою.</translation>
    </message>
    <message>
        <source>Larkspire could not restart itself. Start it again from the desktop’s application menu.</source>
        <translation>Larkspire не вдалося перезапуститися. Запустіть його знову з меню застосунків робочого столу.</translation>
    </message>
</context>
<context>
    <name>larkspire::SingleInstance</name>
    <message>
        <source>Larkspire is already running; its Settings window was opened.</source>
        <translation>Larkspire уже запущено; відкрито його вікно параметрів.</translation>
    </message>
    <message>
        <source>Larkspire is already running; its popover was opened.</source>
        <translation>Larkspire уже запущено; відкрито його спливне вікно.</translation>
    </message>
    <message>
        <source>Larkspire is already running but did not answer within %1 seconds (%2). It may be stopped or hung: end process %3, then start Larkspire again.</source>
        <translation>Larkspire уже запущено, але він не відповів за %1 с (%2). Можливо, його зупинено або він завис: завершіть процес %3 і знову запустіть Larkspire.</translation>
    </message>
    <message>
        <source>Larkspire is already running but did not answer within %1 seconds (%2).</source>
        <translation>Larkspire уже запущено, але він не відповів за %1 с (%2).</translation>
    </message>
    <message>
        <source>no answer</source>
        <extracomment>Why a running Larkspire did not take a later start&apos;s request: it sent nothing back.</extracomment>
        <translation>немає відповіді</translation>
    </message>
</context>
<context>
    <name>larkspire::UnsupportedCustomMountRulesView</name>
    <message>
        <source>Unsafe Custom Mount Rules</source>
        <translation>Небезпечні правила власних точок підключення</translation>
    </message>
    <message>
        <source>File System: %1</source>
        <extracomment>File system type of an /etc/fstab rule</extracomment>
        <translation>Файлова система: %1</translation>
    </message>
    <message>
        <source>Remove Rule</source>
        <extracomment>Removes an /etc/fstab rule</extracomment>
        <translation>Видалити правило</translation>
    </message>
    <message>
        <source>Remove “%1”</source>
        <extracomment>Accessibility label of a saved entry&apos;s remove button</extracomment>
        <translation>Видалити «%1»</translation>
    </message>
</context>
<context>
    <name>larkspire::UpdateAvailableBanner</name>
    <message>
        <source>View…</source>
        <extracomment>Button: open the update window</extracomment>
        <translation>Переглянути…</translation>
    </message>
    <message>
        <source>Larkspire %1 is available</source>
        <extracomment>Popover</extracomment>
        <translation>Доступна версія Larkspire %1</translation>
    </message>
</context>
<context>
    <name>larkspire::VolumeRowView</name>
    <message>
        <source>Snapshots</source>
        <extracomment>Snapshots section label</extracomment>
        <translation>Знімки</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <translation>Перевірка…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Повторне з’єднання…</translation>
    </message>
</context>
</TS>
