<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>BehaviorSettingsSection</name>
    <message numerus="yes">
        <source>startup.blocked.count</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FstabRules</name>
    <message numerus="yes">
        <source>startup.blocked.added</source>
        <extracomment>Startup rules added; %n = how many disks</extracomment>
        <translation>
            <numerusform>%n disk is now blocked at startup.</numerusform>
            <numerusform>%n disks are now blocked at startup.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HotkeyFeedback</name>
    <message numerus="yes">
        <source>hotkey.unmounted</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.unmount.failed</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mounted</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mount.failed</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.ejected</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.eject.failed</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mounted</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mount.failed</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmounted</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmount.failed</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.failed</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>IdleUnmountManager</name>
    <message numerus="yes">
        <source>idle.unmounted</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KeepAliveSettingsSection</name>
    <message numerus="yes">
        <source>retry.seconds</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>retry.minutes</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NetworkShareBackup</name>
    <message numerus="yes">
        <source>shares.backup.imported</source>
        <translation>
            <numerusform>Imported %n share.</numerusform>
            <numerusform>Imported %n shares.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.skipped</source>
        <translation>
            <numerusform>Skipped %n share.</numerusform>
            <numerusform>Skipped %n shares.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.mountPointReset</source>
        <translation>
            <numerusform>Reset %n custom mount point to the default folder.</numerusform>
            <numerusform>Reset %n custom mount points to the default folder.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.imported</source>
        <translation>
            <numerusform>Imported %n mounted share.</numerusform>
            <numerusform>Imported %n mounted shares.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NetworkSharesSettingsView</name>
    <message numerus="yes">
        <source>shares.backup.exported</source>
        <translation>
            <numerusform>Exported %n share.</numerusform>
            <numerusform>Exported %n shares.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>larkspire::NotificationManager</name>
    <message numerus="yes">
        <source>wake.notRemounted</source>
        <translation>
            <numerusform>%n item was not mounted again after wake: %1.</numerusform>
            <numerusform>%n items were not mounted again after wake: %1.</numerusform>
        </translation>
    </message>
</context>
</TS>
