<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>BehaviorSettingsSection</name>
    <message numerus="yes">
        <source>startup.blocked.count</source>
        <translation>
            <numerusform>%n disk has a startup rule.</numerusform>
            <numerusform>%n disks have a startup rule.</numerusform>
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
        <translation>
            <numerusform>Unmounted %n volume</numerusform>
            <numerusform>Unmounted %n volumes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.unmount.failed</source>
        <translation>
            <numerusform>Could not unmount %n volume</numerusform>
            <numerusform>Could not unmount %n volumes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mounted</source>
        <translation>
            <numerusform>Mounted %n volume</numerusform>
            <numerusform>Mounted %n volumes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mount.failed</source>
        <translation>
            <numerusform>Could not mount %n volume</numerusform>
            <numerusform>Could not mount %n volumes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.ejected</source>
        <translation>
            <numerusform>Ejected %n disk</numerusform>
            <numerusform>Ejected %n disks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.eject.failed</source>
        <translation>
            <numerusform>Could not eject %n disk</numerusform>
            <numerusform>Could not eject %n disks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mounted</source>
        <translation>
            <numerusform>Mounted %n network share</numerusform>
            <numerusform>Mounted %n network shares</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mount.failed</source>
        <translation>
            <numerusform>Could not mount %n network share</numerusform>
            <numerusform>Could not mount %n network shares</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmounted</source>
        <translation>
            <numerusform>Unmounted %n network share</numerusform>
            <numerusform>Unmounted %n network shares</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmount.failed</source>
        <translation>
            <numerusform>Could not unmount %n network share</numerusform>
            <numerusform>Could not unmount %n network shares</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.failed</source>
        <translation>
            <numerusform>%n failed</numerusform>
            <numerusform>%n failed</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>IdleUnmountManager</name>
    <message numerus="yes">
        <source>idle.unmounted</source>
        <translation>
            <numerusform>Unmounted “%1” after %n&#xa0;minute without disk activity.</numerusform>
            <numerusform>Unmounted “%1” after %n&#xa0;minutes without disk activity.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KeepAliveSettingsSection</name>
    <message numerus="yes">
        <source>retry.seconds</source>
        <translation>
            <numerusform>%n&#xa0;second</numerusform>
            <numerusform>%n&#xa0;seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>retry.minutes</source>
        <translation>
            <numerusform>%n&#xa0;minute</numerusform>
            <numerusform>%n&#xa0;minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MenuBarIcon</name>
    <message numerus="yes">
        <source>menubar.mounted.count</source>
        <translation>
            <numerusform>%n mounted</numerusform>
            <numerusform>%n mounted</numerusform>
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
