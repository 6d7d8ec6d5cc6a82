<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="en">
<context>
    <name>AccessibilityLabels</name>
    <message>
        <source>Eject “%1”</source>
        <extracomment>Accessibility label of the Eject button</extracomment>
        <translation>推出「%1」</translation>
    </message>
    <message>
        <source>Mount “%1”</source>
        <extracomment>Accessibility label of the Mount button</extracomment>
        <translation>裝載「%1」</translation>
    </message>
    <message>
        <source>Unmount “%1”</source>
        <extracomment>Accessibility label of the Unmount button</extracomment>
        <translation>卸載「%1」</translation>
    </message>
    <message>
        <source>Edit “%1”</source>
        <extracomment>Accessibility label of the Edit button</extracomment>
        <translation>編輯「%1」</translation>
    </message>
    <message>
        <source>Delete “%1”</source>
        <extracomment>Accessibility label of the Delete button</extracomment>
        <translation>刪除「%1」</translation>
    </message>
    <message>
        <source>Accessibility Busy</source>
        <comment>Busy</comment>
        <translation>忙碌中</translation>
    </message>
    <message>
        <source>Open in File Manager “%1”</source>
        <extracomment>Accessibility label of the Open in File Manager button</extracomment>
        <translation>在檔案管理員中打開「%1」</translation>
    </message>
</context>
<context>
    <name>ActionTitles</name>
    <message>
        <source>Mount All Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>裝載所有宗卷</translation>
    </message>
    <message>
        <source>Unmount All Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>卸載所有宗卷</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <comment>Shortcuts action title</comment>
        <translation>推出所有外接磁碟</translation>
    </message>
    <message>
        <source>Mount All Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>裝載所有網路共享</translation>
    </message>
    <message>
        <source>Unmount All Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>卸載所有網路共享</translation>
    </message>
    <message>
        <source>Get Mounted Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>取得已裝載的宗卷</translation>
    </message>
    <message>
        <source>Get Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>取得網路共享</translation>
    </message>
    <message>
        <source>Mount Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>裝載宗卷</translation>
    </message>
    <message>
        <source>Unmount Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>卸載宗卷</translation>
    </message>
    <message>
        <source>Eject Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>推出宗卷</translation>
    </message>
    <message>
        <source>Is Volume Mounted</source>
        <comment>Shortcuts action title</comment>
        <translation>檢查宗卷是否已裝載</translation>
    </message>
    <message>
        <source>Mount Network Share</source>
        <comment>Shortcuts action title</comment>
        <translation>裝載網路共享</translation>
    </message>
    <message>
        <source>Unmount Network Share</source>
        <comment>Shortcuts action title</comment>
        <translation>卸載網路共享</translation>
    </message>
    <message>
        <source>Mount all volumes with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 裝載所有宗卷</translation>
    </message>
    <message>
        <source>Mount all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 裝載所有磁碟機</translation>
    </message>
    <message>
        <source>Unmount all volumes with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 卸載所有宗卷</translation>
    </message>
    <message>
        <source>Unmount all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 卸載所有磁碟機</translation>
    </message>
    <message>
        <source>Eject all external disks with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 推出所有外接磁碟</translation>
    </message>
    <message>
        <source>Eject all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 推出所有磁碟機</translation>
    </message>
    <message>
        <source>Mount a network share with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 裝載網路共享</translation>
    </message>
    <message>
        <source>Unmount a network share with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 卸載網路共享</translation>
    </message>
    <message>
        <source>Mount all network shares with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 裝載所有網路共享</translation>
    </message>
    <message>
        <source>Unmount all network shares with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 卸載所有網路共享</translation>
    </message>
    <message>
        <source>Mount a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 裝載宗卷</translation>
    </message>
    <message>
        <source>Unmount a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 卸載宗卷</translation>
    </message>
    <message>
        <source>Eject a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>用 %1 推出宗卷</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Settings Could Not Be Read</source>
        <extracomment>Alert title</extracomment>
        <translation>無法讀取設定</translation>
    </message>
    <message>
        <source>The settings file was damaged, so Larkspire started with default settings. The damaged file was kept as:

%1</source>
        <extracomment>Alert message; %1 is the path of the kept copy</extracomment>
        <translation>設定檔已損毀，因此 Larkspire 以預設設定啟動。損毀的檔案保留於：

%1</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button title</extracomment>
        <translation>好</translation>
    </message>
    <message>
        <source>Full Disk Access Recommended</source>
        <extracomment>Alert title</extracomment>
        <translation>建議授予完整磁碟取用權限</translation>
    </message>
    <message>
        <source>To ensure Larkspire can see all disk types and prevent errors, please grant Full Disk Access.

On this computer, Larkspire has it when your user may read the folder %1. Click “Open Folder” to show it in your file manager, then allow reading it, or run chmod u+rx on it.</source>
        <extracomment>Alert message</extracomment>
        <translation>為確保 Larkspire 能看到所有類型的磁碟並避免錯誤，請授予完整磁碟取用權限。

在這部電腦上，只要你的使用者可以讀取檔案夾 %1，Larkspire 就擁有此權限。按一下「打開檔案夾」在檔案管理員中顯示它，然後允許讀取它，或對它執行 chmod u+rx。</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <extracomment>Button title</extracomment>
        <translation>打開檔案夾</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Button title</extracomment>
        <translation>稍後</translation>
    </message>
    <message>
        <source>Could Not Open the Settings</source>
        <translation>無法打開設定</translation>
    </message>
</context>
<context>
    <name>BehaviorSettingsSection</name>
    <message>
        <source>Updating startup rules…</source>
        <translation>正在更新啟動規則…</translation>
    </message>
    <message numerus="yes">
        <source>startup.blocked.count</source>
        <translation>
            <numerusform>%n 個磁碟有啟動規則。</numerusform>
        </translation>
    </message>
    <message>
        <source>No disk has a startup rule yet. Blocked disks get one the next time they&apos;re connected.</source>
        <translation>尚無磁碟有啟動規則。被阻擋的磁碟會在下次連接時取得啟動規則。</translation>
    </message>
    <message>
        <source>Login Item Error</source>
        <comment>Larkspire could not change its login item: %1</comment>
        <extracomment>Login item failure</extracomment>
        <translation>Larkspire 無法更改其登入項目：%1</translation>
    </message>
</context>
<context>
    <name>BlockingProcessNames</name>
    <message>
        <source>Spotlight indexing</source>
        <extracomment>Blocking process: Spotlight is indexing the disk</extracomment>
        <translation>Spotlight 索引</translation>
    </message>
    <message>
        <source>Terminal shell</source>
        <extracomment>Blocking process: a shell (zsh, bash) open on the disk</extracomment>
        <translation>終端機 Shell</translation>
    </message>
    <message>
        <source>macOS file tracking</source>
        <extracomment>Blocking process: fseventsd, records file changes</extracomment>
        <translation>macOS 檔案追蹤</translation>
    </message>
    <message>
        <source>Malware scan</source>
        <extracomment>Blocking process: XProtect scanning the disk</extracomment>
        <translation>惡意軟體掃描</translation>
    </message>
    <message>
        <source>Disk check</source>
        <extracomment>Blocking process: fsck checking the disk</extracomment>
        <translation>磁碟檢查</translation>
    </message>
</context>
<context>
    <name>BulkVolumeActions</name>
    <message>
        <source>Failed to eject “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>無法推出「%1」，因為「%2」正在使用它。</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>無法推出「%1」，因為另一個應用程式正在使用它。</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because one of its volumes is busy or in use.</source>
        <extracomment>Error message</extracomment>
        <translation>無法推出「%1」，因為它的某個宗卷忙碌中或正在使用。</translation>
    </message>
    <message>
        <source>diskutil exited with code %1.</source>
        <extracomment>Disk operation error; process exit code</extracomment>
        <translation>diskutil 已結束，代碼為 %1。</translation>
    </message>
    <message>
        <source>The operation timed out after %1&#xa0;seconds.</source>
        <extracomment>Disk operation error; number of seconds</extracomment>
        <translation>操作在 %1&#xa0;秒後逾時。</translation>
    </message>
</context>
<context>
    <name>BusFailureCause</name>
    <message>
        <source>the session bus gave no reason</source>
        <translation>工作階段匯流排未提供原因</translation>
    </message>
    <message>
        <source>the session bus answered with the error %1</source>
        <translation>工作階段匯流排傳回了錯誤 %1</translation>
    </message>
    <message>
        <source>no address</source>
        <translation>無位址</translation>
    </message>
    <message>
        <source>no session bus answers at %1</source>
        <translation>%1 處沒有工作階段匯流排回應</translation>
    </message>
    <message>
        <source>%1 is not the address of a bus</source>
        <translation>%1 不是匯流排位址</translation>
    </message>
    <message>
        <source>the session bus at %1 refused this user</source>
        <translation>%1 處的工作階段匯流排拒絕了此使用者</translation>
    </message>
    <message>
        <source>the session bus at %1 did not answer in time</source>
        <translation>%1 處的工作階段匯流排未及時回應</translation>
    </message>
    <message>
        <source>no answer came in time</source>
        <translation>未及時收到回應</translation>
    </message>
    <message>
        <source>only the user who runs Larkspire may run its actions</source>
        <translation>只有執行 Larkspire 的使用者才能執行其動作</translation>
    </message>
    <message>
        <source>the session bus is out of resources</source>
        <translation>工作階段匯流排資源不足</translation>
    </message>
    <message>
        <source>the connection to the session bus was lost</source>
        <translation>與工作階段匯流排的連線已中斷</translation>
    </message>
</context>
<context>
    <name>CircularProgressRing</name>
    <message>
        <source>Accessibility Percent Used</source>
        <comment>%1% used</comment>
        <translation>已使用 %1%</translation>
    </message>
</context>
<context>
    <name>CustomMountPointValidator</name>
    <message>
        <source>Custom Mount Point Empty Path</source>
        <comment>Enter a folder for the mount point.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>請輸入作為裝載點的檔案夾。</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Absolute</source>
        <comment>The mount point must be a full path starting with “/”.</comment>
        <translation>裝載點必須是以「/」開頭的完整路徑。</translation>
    </message>
    <message>
        <source>Custom Mount Point Cannot Be Root</source>
        <comment>The mount point cannot be the root folder “/”.</comment>
        <translation>裝載點不能是根檔案夾「/」。</translation>
    </message>
    <message>
        <source>Custom Mount Point Control Characters</source>
        <comment>The folder or the volume holds a line break or another control character that /etc/fstab cannot hold.</comment>
        <translation>此檔案夾或宗卷包含換行字元或其他控制字元，/etc/fstab 無法容納。</translation>
    </message>
    <message>
        <source>Custom Mount Point In Use</source>
        <comment>“%1” is already mounted at this folder.</comment>
        <extracomment>Custom mount point validation; %1 = the name of the volume mounted there</extracomment>
        <translation>「%1」已裝載於此檔案夾。</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Folder</source>
        <comment>The mount point must be a folder, not a file.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>裝載點必須是檔案夾，而不是檔案。</translation>
    </message>
    <message>
        <source>Custom Mount Point Symbolic Link</source>
        <comment>“%1” is a symbolic link. Choose the folder it points to, or another folder.</comment>
        <extracomment>Custom mount point validation; %1 = the path of the symbolic link in it</extracomment>
        <translation>「%1」是符號連結。請選擇它指向的檔案夾，或選擇其他檔案夾。</translation>
    </message>
    <message>
        <source>Custom Mount Point Part Not Folder</source>
        <comment>“%1” is a file, not a folder, so the mount point cannot lie inside it. Choose another folder.</comment>
        <extracomment>Custom mount point validation; %1 = the part of the path that is a file, not a folder</extracomment>
        <translation>「%1」是檔案，而不是檔案夾，因此裝載點不能位於其中。請選擇其他檔案夾。</translation>
    </message>
    <message>
        <source>Mount Point Dot Folder</source>
        <comment>“%1” passes through “.” or “..”. Enter the folder’s full path without them.</comment>
        <extracomment>Mount point validation; %1 = the folder path as stored</extracomment>
        <translation>「%1」經過「.」或「..」。請輸入不含它們的檔案夾完整路徑。</translation>
    </message>
    <message>
        <source>You may not create folders there.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>你無權在該位置建立檔案夾。</translation>
    </message>
    <message>
        <source>The disk that would hold it is read-only.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>將存放它的磁碟為唯讀。</translation>
    </message>
    <message>
        <source>The disk that would hold it is full.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>將存放它的磁碟已滿。</translation>
    </message>
    <message>
        <source>A folder on its path is missing.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>其路徑中的某個檔案夾不存在。</translation>
    </message>
    <message>
        <source>A part of its path is a file, not a folder.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>其路徑的一部分是檔案，而不是檔案夾。</translation>
    </message>
    <message>
        <source>A name in its path is too long.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>其路徑中的某個名稱過長。</translation>
    </message>
    <message>
        <source>A part of its path is a symbolic link.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>其路徑的一部分是符號連結。</translation>
    </message>
    <message>
        <source>The disk that would hold it did not respond correctly.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>將存放它的磁碟未正確回應。</translation>
    </message>
    <message>
        <source>The system refused it (error %1).</source>
        <extracomment>Why a mount point folder could not be created; %1 = the system&apos;s error number</extracomment>
        <translation>系統拒絕了該操作（錯誤 %1）。</translation>
    </message>
</context>
<context>
    <name>DiskAndVolumesView</name>
    <message>
        <source>APFS Container • %1</source>
        <extracomment>APFS container row; %1 is its device name</extracomment>
        <translation>APFS 容器 • %1</translation>
    </message>
</context>
<context>
    <name>DiskHeaderRow</name>
    <message>
        <source>SMART status: failing — back up this disk</source>
        <translation>SMART 狀態：即將故障——請備份此磁碟</translation>
    </message>
    <message>
        <source>A volume on this disk is protected. Turn off Protect to eject it.</source>
        <extracomment>Tooltip</extracomment>
        <translation>此磁碟上有受保護的宗卷。請關閉「保護」以推出它。</translation>
    </message>
    <message>
        <source>Eject</source>
        <extracomment>Tooltip</extracomment>
        <translation>推出</translation>
    </message>
    <message>
        <source>Accessibility Expanded</source>
        <comment>Expanded</comment>
        <extracomment>Accessibility value of a disk row whose volumes are shown</extracomment>
        <translation>已展開</translation>
    </message>
    <message>
        <source>Accessibility Collapsed</source>
        <comment>Collapsed</comment>
        <extracomment>Accessibility value of a disk row whose volumes are hidden</extracomment>
        <translation>已收合</translation>
    </message>
</context>
<context>
    <name>DiskListParser</name>
    <message>
        <source>Unknown</source>
        <extracomment>Unknown connection type</extracomment>
        <translation>不明</translation>
    </message>
    <message>
        <source>Apple RAID</source>
        <extracomment>Apple RAID</extracomment>
        <translation>Apple RAID 陣列</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <extracomment>Disk Image</extracomment>
        <translation>磁碟映像檔</translation>
    </message>
    <message>
        <source>Could not read storage details.</source>
        <extracomment>Shown when a volume&apos;s used/free space cannot be read</extracomment>
        <translation>無法讀取儲存空間詳細資訊。</translation>
    </message>
</context>
<context>
    <name>DiskUsage</name>
    <message>
        <source>DiskUsageUsedFree</source>
        <comment>%1 / %2 (%3 free)</comment>
        <translation>%1 / %2（可用 %3）</translation>
    </message>
</context>
<context>
    <name>DiskUtilErrorClassifier</name>
    <message>
        <source>An unknown error occurred while trying to mount “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>裝載「%1」時發生不明錯誤。</translation>
    </message>
    <message>
        <source>An unknown error occurred while trying to unmount “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>卸載「%1」時發生不明錯誤。</translation>
    </message>
    <message>
        <source>An unknown error occurred while trying to eject “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>推出「%1」時發生不明錯誤。</translation>
    </message>
    <message>
        <source>Failed to mount “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>無法裝載「%1」，因為「%2」正在使用它。</translation>
    </message>
    <message>
        <source>Failed to unmount “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>無法卸載「%1」，因為「%2」正在使用它。</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>無法推出「%1」，因為「%2」正在使用它。</translation>
    </message>
    <message>
        <source>Failed to mount “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>無法裝載「%1」，因為另一個應用程式正在使用它。</translation>
    </message>
    <message>
        <source>Failed to unmount “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>無法卸載「%1」，因為另一個應用程式正在使用它。</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>無法推出「%1」，因為另一個應用程式正在使用它。</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>裝載失敗</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>卸載失敗</translation>
    </message>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>推出失敗</translation>
    </message>
    <message>
        <source>The “EFI” partition cannot be mounted directly. This is a special system partition and this behavior is normal.</source>
        <extracomment>Error message</extracomment>
        <translation>無法直接裝載「EFI」分割區。這是特殊的系統分割區，此行為屬正常現象。</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because one of its volumes is busy or in use.</source>
        <extracomment>Error message</extracomment>
        <translation>無法推出「%1」，因為它的某個宗卷忙碌中或正在使用。</translation>
    </message>
    <message>
        <source>diskutil exited with code %1.</source>
        <extracomment>Disk operation error; process exit code</extracomment>
        <translation>diskutil 已結束，代碼為 %1。</translation>
    </message>
    <message>
        <source>Details:</source>
        <extracomment>Error details prefix, before the tool&apos;s own output on the next line (French puts a space before the colon)</extracomment>
        <translation>詳細資訊：</translation>
    </message>
    <message>
        <source>The operation timed out after %1&#xa0;seconds.</source>
        <extracomment>Disk operation error; number of seconds</extracomment>
        <translation>操作在 %1&#xa0;秒後逾時。</translation>
    </message>
</context>
<context>
    <name>DriveListView</name>
    <message>
        <source>Pinned</source>
        <translation>已釘選</translation>
    </message>
    <message>
        <source>Internal Disks</source>
        <translation>內接磁碟</translation>
    </message>
    <message>
        <source>External Disks</source>
        <translation>外接磁碟</translation>
    </message>
    <message>
        <source>Disk Images</source>
        <translation>磁碟映像檔</translation>
    </message>
</context>
<context>
    <name>DriveManager</name>
    <message>
        <source>Larkspire could not get disk information. The system may be busy, a disk may be unresponsive, or permissions may be incorrect.</source>
        <extracomment>Final refresh error message</extracomment>
        <translation>Larkspire 無法取得磁碟資訊。系統可能忙碌中、某個磁碟可能沒有回應，或權限可能不正確。</translation>
    </message>
    <message>
        <source>Could not eject: %1</source>
        <extracomment>Bulk eject failure; list of disk names</extracomment>
        <translation>無法推出：%1</translation>
    </message>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>推出失敗</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>卸載失敗</translation>
    </message>
    <message>
        <source>Could not unmount: %1</source>
        <extracomment>Bulk unmount failure; list of volume names</extracomment>
        <translation>無法卸載：%1</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>裝載失敗</translation>
    </message>
    <message>
        <source>Could not mount: %1</source>
        <extracomment>Bulk mount failure; list of volume names</extracomment>
        <translation>無法裝載：%1</translation>
    </message>
    <message>
        <source>This disk is already being ejected.</source>
        <extracomment>Mount error message</extracomment>
        <translation>此磁碟已在推出中。</translation>
    </message>
    <message>
        <source>Larkspire could not determine whether “%1” is an external disk, so it was not ejected. Try again in a moment.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Larkspire 無法判斷「%1」是否為外接磁碟，因此未推出它。請稍後再試一次。</translation>
    </message>
    <message>
        <source>“%1” is locked</source>
        <extracomment>Alert title</extracomment>
        <translation>「%1」已鎖定</translation>
    </message>
    <message>
        <source>Enter the password to unlock “%1”</source>
        <extracomment>Alert message</extracomment>
        <translation>輸入密碼以解鎖「%1」</translation>
    </message>
    <message>
        <source>Another operation on this volume is running.</source>
        <extracomment>Mount error message</extracomment>
        <translation>此宗卷上正在執行另一項操作。</translation>
    </message>
    <message>
        <source>Unmount Anyway</source>
        <extracomment>Button: unmount during a Time Machine backup</extracomment>
        <translation>仍要卸載</translation>
    </message>
    <message>
        <source>Eject Anyway</source>
        <extracomment>Button: eject during a Time Machine backup</extracomment>
        <translation>仍要推出</translation>
    </message>
    <message>
        <source>Time Machine is backing up to “%1”</source>
        <extracomment>Alert title before unmounting or ejecting a volume a backup is writing to</extracomment>
        <translation>時光機正在備份到「%1」</translation>
    </message>
    <message>
        <source>Unmounting it now stops the backup. Time Machine tries again at its next backup.</source>
        <extracomment>Alert message: Time Machine backup in progress</extracomment>
        <translation>現在卸載會停止備份。時光機會在下次備份時再試一次。</translation>
    </message>
    <message>
        <source>Rename Volume</source>
        <extracomment>Alert title</extracomment>
        <translation>重新命名宗卷</translation>
    </message>
    <message>
        <source>Enter a new name for “%1”.</source>
        <extracomment>Rename Volume prompt; current volume name</extracomment>
        <translation>為「%1」輸入新名稱。</translation>
    </message>
    <message>
        <source>The disk tool said: %1</source>
        <extracomment>Follows the final refresh error; %1 is the message the disk tool printed</extracomment>
        <translation>磁碟工具提示：%1</translation>
    </message>
</context>
<context>
    <name>EncryptedVolumeUnlocker</name>
    <message>
        <source>Action Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>操作失敗</translation>
    </message>
    <message>
        <source>“%1” is locked</source>
        <extracomment>Alert title</extracomment>
        <translation>「%1」已鎖定</translation>
    </message>
    <message>
        <source>That password didn’t work. Enter the password to unlock “%1”</source>
        <extracomment>Alert message after a wrong or outdated saved password</extracomment>
        <translation>該密碼無效。輸入密碼以解鎖「%1」</translation>
    </message>
    <message>
        <source>Enter the password to unlock “%1”</source>
        <extracomment>Alert message</extracomment>
        <translation>輸入密碼以解鎖「%1」</translation>
    </message>
    <message>
        <source>Could not unlock “%1”</source>
        <extracomment>Alert title: too many wrong passwords</extracomment>
        <translation>無法解鎖「%1」</translation>
    </message>
    <message>
        <source>Password Not Saved</source>
        <extracomment>Alert title</extracomment>
        <translation>未儲存密碼</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password from the keyring (%1).</source>
        <extracomment>Keychain delete error</extracomment>
        <translation>Larkspire 無法從鑰匙圈移除儲存的密碼（%1）。</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password from the keyring (%1). Enter the password to unlock “%2”</source>
        <extracomment>Alert message: Keychain locked or access denied when reading the saved APFS password</extracomment>
        <translation>Larkspire 無法從鑰匙圈讀取儲存的密碼（%1）。輸入密碼以解鎖「%2」</translation>
    </message>
    <message>
        <source>“%1” is unlocked, but Larkspire could not save its password to the keyring (%2).</source>
        <extracomment>Alert message: APFS unlock succeeded, Keychain save failed</extracomment>
        <translation>「%1」已解鎖，但 Larkspire 無法將其密碼儲存到鑰匙圈（%2）。</translation>
    </message>
    <message>
        <source>The password was not accepted %1 times. Check that Caps Lock is off and the keyboard layout is the one you used when you set the password, then mount the volume again to enter the password once more.</source>
        <extracomment>Alert message after repeated wrong passwords</extracomment>
        <translation>密碼已被拒絕 %1 次。請確認大寫鎖定已關閉，且鍵盤配置與設定密碼時相同，然後再次裝載此宗卷以重新輸入密碼。</translation>
    </message>
</context>
<context>
    <name>FeedTransportModule</name>
    <message>
        <source>not a module of this version of Larkspire</source>
        <extracomment>Why the update feed&apos;s network module was refused; after the module&apos;s path.</extracomment>
        <translation>不是此版本 Larkspire 的模組</translation>
    </message>
</context>
<context>
    <name>FstabRules</name>
    <message>
        <source>Custom Mount Point Control Characters</source>
        <comment>The folder or the volume holds a line break or another control character that /etc/fstab cannot hold.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>此檔案夾或宗卷包含換行字元或其他控制字元，/etc/fstab 無法容納。</translation>
    </message>
    <message>
        <source>Custom Mount Point System Error</source>
        <comment>The system mount table could not be updated because of an internal error.</comment>
        <extracomment>Fallback custom mount point system configuration error</extracomment>
        <translation>由於內部錯誤，無法更新系統裝載表。</translation>
    </message>
    <message>
        <source>Custom Mount Point System Conflict</source>
        <comment>/etc/fstab already has an entry for this volume that Larkspire does not manage.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>/etc/fstab 中已有此宗卷的項目，但該項目不由 Larkspire 管理。</translation>
    </message>
    <message>
        <source>Custom Mount Point File System Not Allowed</source>
        <comment>Larkspire manages mount points only for APFS, Mac OS Extended, ExFAT and MS-DOS volumes, not for %1.</comment>
        <extracomment>Custom mount point refused for a file system such as NTFS; %1 = its name</extracomment>
        <translation>Larkspire 僅為 APFS、Mac OS 擴充格式、ExFAT 和 MS-DOS 宗卷管理裝載點，不支援 %1。</translation>
    </message>
    <message>
        <source>Block at Startup is on. Blocked disks get their startup rule the next time they&apos;re connected.</source>
        <extracomment>Startup blocking on, nothing to write yet</extracomment>
        <translation>「啟動時阻擋」已開啟。被阻擋的磁碟會在下次連接時取得其啟動規則。</translation>
    </message>
    <message>
        <source>“%1” is now blocked at startup.</source>
        <extracomment>Startup rule added for one disk; %1 = the disk&apos;s name</extracomment>
        <translation>「%1」現在會在啟動時被阻擋。</translation>
    </message>
    <message numerus="yes">
        <source>startup.blocked.added</source>
        <extracomment>Startup rules added; %n = how many disks</extracomment>
        <translation>
            <numerusform>%n 個磁碟現在會在啟動時被阻擋。</numerusform>
        </translation>
    </message>
    <message>
        <source>Startup blocking updated.</source>
        <extracomment>Startup rules changed</extracomment>
        <translation>已更新啟動時阻擋。</translation>
    </message>
    <message>
        <source>Startup block removed.</source>
        <extracomment>Startup rule removed</extracomment>
        <translation>已移除啟動時阻擋。</translation>
    </message>
    <message>
        <source>Block at Startup is off. All startup rules were removed.</source>
        <extracomment>Startup blocking turned off</extracomment>
        <translation>「啟動時阻擋」已關閉。所有啟動規則皆已移除。</translation>
    </message>
</context>
<context>
    <name>FstabWriter</name>
    <message>
        <source>System Mount Rule Changed During Update</source>
        <comment>/etc/fstab was changed by something else while Larkspire was updating it.</comment>
        <extracomment>Error when /etc/fstab changed while Larkspire was updating it</extracomment>
        <translation>Larkspire 更新 /etc/fstab 時，該檔案被其他程式更改。</translation>
    </message>
    <message>
        <source>Staged Fstab File Changed</source>
        <comment>The prepared copy of /etc/fstab changed before it could be installed.</comment>
        <extracomment>Error when a staged copy changed before the privileged write used it</extracomment>
        <translation>/etc/fstab 的預備副本在安裝前已變更。</translation>
    </message>
    <message>
        <source>Administrator Prompt Cancelled</source>
        <comment>The administrator password prompt was cancelled.</comment>
        <extracomment>Error when the administrator password prompt was cancelled</extracomment>
        <translation>管理者密碼提示已被取消。</translation>
    </message>
    <message>
        <source>System Mount Rule Blocked By macOS</source>
        <comment>macOS did not allow Larkspire to change /etc/fstab.</comment>
        <extracomment>Error when macOS refuses to let Larkspire change /etc/fstab</extracomment>
        <translation>macOS 不允許 Larkspire 更改 /etc/fstab。</translation>
    </message>
    <message>
        <source>Custom Mount Point System Error</source>
        <comment>The system mount table could not be updated because of an internal error.</comment>
        <extracomment>Fallback custom mount point system configuration error</extracomment>
        <translation>由於內部錯誤，無法更新系統裝載表。</translation>
    </message>
    <message>
        <source>System Mount Rule Host Fstab Refused</source>
        <comment>Larkspire does not change this computer&apos;s own /etc/fstab.</comment>
        <translation>Larkspire 不會更改這部電腦本身的 /etc/fstab。</translation>
    </message>
    <message>
        <source>System Mount Rule Admin Prompt</source>
        <comment>Larkspire wants to update the system mount table /etc/fstab.</comment>
        <extracomment>Administrator password prompt for /etc/fstab</extracomment>
        <translation>Larkspire 想要更新系統裝載表 /etc/fstab。</translation>
    </message>
    <message>
        <source>System Mount Rule NUL Byte</source>
        <comment>/etc/fstab holds a NUL byte, which Larkspire will not rewrite. Remove it from the file, then try again.</comment>
        <extracomment>Error when /etc/fstab holds a NUL byte, which the privileged write cannot carry</extracomment>
        <translation>/etc/fstab 含有一個 NUL 位元組，Larkspire 不會改寫此檔案。請從檔案中移除該位元組，然後再試一次。</translation>
    </message>
    <message>
        <source>System Mount Rule Earlier Update Running</source>
        <comment>An earlier update of /etc/fstab is still running. Try again once it has ended.</comment>
        <extracomment>Error when an earlier update of /etc/fstab (one a quit or killed Larkspire started) still runs</extracomment>
        <translation>先前對 /etc/fstab 的更新仍在進行。請在其結束後再試一次。</translation>
    </message>
</context>
<context>
    <name>FullDiskAccessChecker</name>
    <message>
        <source>Larkspire could not open the Full Disk Access settings nor the folder %1. On this system, Full Disk Access means that your user may read that folder: allow it in your file manager or with chmod u+rx, then check again.</source>
        <extracomment>Shown when neither the Full Disk Access settings nor the folder it guards could be opened; %1 is that folder</extracomment>
        <translation>Larkspire 無法打開「完整磁碟取用權限」設定，也無法打開檔案夾 %1。在此系統上，完整磁碟取用權限是指你的使用者可以讀取該檔案夾：請在檔案管理員中或用 chmod u+rx 允許讀取，然後再次檢查。</translation>
    </message>
</context>
<context>
    <name>HeaderActionsView</name>
    <message>
        <source>Expand All</source>
        <extracomment>Tooltip</extracomment>
        <translation>全部展開</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <extracomment>Tooltip</extracomment>
        <translation>全部收合</translation>
    </message>
    <message>
        <source>Unmount All</source>
        <extracomment>Tooltip</extracomment>
        <translation>全部卸載</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <extracomment>Tooltip</extracomment>
        <translation>推出所有外接磁碟</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Tooltip</extracomment>
        <translation>設定</translation>
    </message>
    <message>
        <source>Refresh Drives</source>
        <extracomment>Tooltip</extracomment>
        <translation>重新整理磁碟</translation>
    </message>
    <message>
        <source>Quit Larkspire</source>
        <extracomment>Tooltip</extracomment>
        <translation>結束 Larkspire</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <extracomment>Tooltip</extracomment>
        <translation>檢查更新項目…</translation>
    </message>
</context>
<context>
    <name>HotkeyAction</name>
    <message>
        <source>Unmount All Volumes</source>
        <comment>Keyboard shortcut action</comment>
        <translation>卸載所有宗卷</translation>
    </message>
    <message>
        <source>Mount All Volumes</source>
        <comment>Keyboard shortcut action</comment>
        <translation>裝載所有宗卷</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <comment>Keyboard shortcut action</comment>
        <translation>推出所有外接磁碟</translation>
    </message>
    <message>
        <source>Mount All Network Shares</source>
        <comment>Keyboard shortcut action</comment>
        <translation>裝載所有網路共享</translation>
    </message>
    <message>
        <source>Unmount All Network Shares</source>
        <comment>Keyboard shortcut action</comment>
        <translation>卸載所有網路共享</translation>
    </message>
</context>
<context>
    <name>HotkeyFeedback</name>
    <message numerus="yes">
        <source>hotkey.unmounted</source>
        <translation>
            <numerusform>已卸載 %n 個宗卷</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.unmount.failed</source>
        <translation>
            <numerusform>無法卸載 %n 個宗卷</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mounted</source>
        <translation>
            <numerusform>已裝載 %n 個宗卷</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mount.failed</source>
        <translation>
            <numerusform>無法裝載 %n 個宗卷</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.ejected</source>
        <translation>
            <numerusform>已推出 %n 個磁碟</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.eject.failed</source>
        <translation>
            <numerusform>無法推出 %n 個磁碟</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mounted</source>
        <translation>
            <numerusform>已裝載 %n 個網路共享</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mount.failed</source>
        <translation>
            <numerusform>無法裝載 %n 個網路共享</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmounted</source>
        <translation>
            <numerusform>已卸載 %n 個網路共享</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmount.failed</source>
        <translation>
            <numerusform>無法卸載 %n 個網路共享</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.failed</source>
        <translation>
            <numerusform>%n 個失敗</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to unmount</source>
        <translation>沒有可卸載的項目</translation>
    </message>
    <message>
        <source>Nothing to mount</source>
        <translation>沒有可裝載的項目</translation>
    </message>
    <message>
        <source>Nothing to eject</source>
        <translation>沒有可推出的項目</translation>
    </message>
    <message>
        <source>No network shares to mount</source>
        <translation>沒有可裝載的網路共享</translation>
    </message>
    <message>
        <source>No network shares to unmount</source>
        <translation>沒有可卸載的網路共享</translation>
    </message>
    <message>
        <source>hotkey.feedback.mixed</source>
        <comment>%1, %2</comment>
        <translation>%1，%2</translation>
    </message>
</context>
<context>
    <name>HotkeyManager</name>
    <message>
        <source>%1 is reserved by macOS. Choose another shortcut.</source>
        <comment>HUD: the recorded shortcut is a system shortcut such as ⌘C or ⌘Q</comment>
        <translation>%1 已由 macOS 保留。請選擇其他快速鍵。</translation>
    </message>
    <message>
        <source>Shortcut %1 is off: it needs ⌘ or ⌃. Record a new one in Settings → General → Keyboard Shortcuts.</source>
        <translation>快速鍵 %1 已關閉：它需要包含 ⌘ 或 ⌃。請在「設定」→「一般」→「鍵盤快速鍵」中錄製新的快速鍵。</translation>
    </message>
    <message>
        <source>%1 is reserved by the desktop. Choose another shortcut.</source>
        <comment>HUD: the recorded shortcut is a system shortcut such as Super+C</comment>
        <translation>%1 已由桌面環境保留。請選擇其他快速鍵。</translation>
    </message>
    <message>
        <source>Shortcut %1 is off: it needs Super or Ctrl. Record a new one in Settings → General → Keyboard Shortcuts.</source>
        <translation>快速鍵 %1 已關閉：它需要包含 Super 或 Ctrl。請在「設定」→「一般」→「鍵盤快速鍵」中錄製新的快速鍵。</translation>
    </message>
</context>
<context>
    <name>HotkeyShortcut</name>
    <message>
        <source>Key %1</source>
        <comment>Shortcut label for an unnamed key code</comment>
        <translation>按鍵 %1</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>Shortcut label: Space bar</comment>
        <translation>空白鍵</translation>
    </message>
    <message>
        <source>Esc</source>
        <comment>Shortcut label: Escape key</comment>
        <translation>Esc 鍵</translation>
    </message>
    <message>
        <source>Keypad Clear</source>
        <comment>Shortcut label: keypad Clear key</comment>
        <translation>數字鍵盤清除鍵</translation>
    </message>
    <message>
        <source>Keypad Enter</source>
        <comment>Shortcut label: keypad Enter key</comment>
        <translation>數字鍵盤 Enter 鍵</translation>
    </message>
    <message>
        <source>Help</source>
        <comment>Shortcut label: Help key</comment>
        <translation>輔助說明鍵</translation>
    </message>
    <message>
        <source>Keypad %1</source>
        <comment>Shortcut label: a keypad key, e.g. Keypad 5</comment>
        <translation>數字鍵盤 %1</translation>
    </message>
    <message>
        <source>Return</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>輸入</translation>
    </message>
    <message>
        <source>Tab</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Backspace</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>退格</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>右</translation>
    </message>
    <message>
        <source>Down</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>下</translation>
    </message>
    <message>
        <source>Up</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>上</translation>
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
        <translation>上一頁</translation>
    </message>
    <message>
        <source>Page Down</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>下一頁</translation>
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
            <numerusform>「%1」連續 %n&#xa0;分鐘無磁碟活動，已將其卸載。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InlineCustomMountPointEditor</name>
    <message>
        <source>Choose</source>
        <extracomment>Choose button</extracomment>
        <translation>選擇</translation>
    </message>
    <message>
        <source>Custom Mount Point System Helper</source>
        <comment>The volume mounts at this folder from now on. The rule is written to /etc/fstab, which asks for an administrator password. Leave the field empty to use the default location.</comment>
        <extracomment>Custom mount point helper text</extracomment>
        <translation>從現在起，此宗卷會裝載到此檔案夾。規則會寫入 /etc/fstab，這需要管理者密碼。將此欄位留空以使用預設位置。</translation>
    </message>
    <message>
        <source>Create Folder Title</source>
        <comment>Create the Folder?</comment>
        <extracomment>Create folder alert title</extracomment>
        <translation>要建立檔案夾嗎？</translation>
    </message>
    <message>
        <source>Create Folder Message</source>
        <comment>The folder does not exist yet. Create it and use it as the mount point?</comment>
        <extracomment>Create folder alert message</extracomment>
        <translation>此檔案夾尚不存在。要建立它並用作裝載點嗎？</translation>
    </message>
    <message>
        <source>Folder Not Empty Title</source>
        <comment>The Folder Is Not Empty</comment>
        <extracomment>Non-empty folder alert title</extracomment>
        <translation>檔案夾不是空的</translation>
    </message>
    <message>
        <source>Folder Not Empty Message</source>
        <comment>While the volume is mounted there, the folder&apos;s contents are hidden under it. Use it anyway?</comment>
        <extracomment>Non-empty folder alert message</extracomment>
        <translation>宗卷裝載於該處時，檔案夾的內容會被遮蔽而無法看到。仍要使用嗎？</translation>
    </message>
    <message>
        <source>Custom Mount Point Inspect Error</source>
        <comment>The folder could not be read: %1</comment>
        <extracomment>Custom mount point validation; %1 = the system&apos;s description</extracomment>
        <translation>無法讀取此檔案夾：%1</translation>
    </message>
    <message>
        <source>Custom Mount Point Check Timed Out</source>
        <comment>Checking the folder took too long. The disk that holds it may not be responding.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>檢查檔案夾耗時過久。包含此檔案夾的磁碟可能沒有回應。</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Folder</source>
        <comment>The mount point must be a folder, not a file.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>裝載點必須是檔案夾，而不是檔案。</translation>
    </message>
    <message>
        <source>“%1” will now mount at %2.</source>
        <extracomment>Custom mount point saved; %1 = the volume&apos;s name, %2 = the folder</extracomment>
        <translation>「%1」現在會裝載於 %2。</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <extracomment>Alert title</extracomment>
        <translation>自訂裝載點</translation>
    </message>
    <message>
        <source>Custom Mount Point Path Prompt</source>
        <comment>/home/you/Mounts/Volume</comment>
        <extracomment>Custom mount point path placeholder</extracomment>
        <translation>/home/使用者名稱/Mounts/宗卷</translation>
    </message>
    <message>
        <source>Custom Mount Point Create Error</source>
        <comment>The folder could not be created. %1 Choose a folder you may write to, such as one in your home folder.</comment>
        <extracomment>Custom mount point validation; %1 = why, one sentence</extracomment>
        <translation>無法建立此檔案夾。%1請選擇你可以寫入的檔案夾，例如個人專屬檔案夾中的檔案夾。</translation>
    </message>
</context>
<context>
    <name>IntentMessages</name>
    <message>
        <source>Network shares mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>已裝載網路共享。</translation>
    </message>
    <message>
        <source>Could not mount “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>無法裝載「%@」：%@</translation>
    </message>
    <message>
        <source>Could not mount “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>無法裝載「%@」。</translation>
    </message>
    <message>
        <source>Could not mount: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>無法裝載：%@</translation>
    </message>
    <message>
        <source>Network shares unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>已卸載網路共享。</translation>
    </message>
    <message>
        <source>Could not unmount: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>無法卸載：%@</translation>
    </message>
    <message>
        <source>Volumes mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>已裝載宗卷。</translation>
    </message>
    <message>
        <source>Volumes unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>已卸載宗卷。</translation>
    </message>
    <message>
        <source>Disks ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>已推出磁碟。</translation>
    </message>
    <message>
        <source>Could not eject: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>無法推出：%@</translation>
    </message>
    <message>
        <source>That network share is no longer saved in Larkspire.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>該網路共享已不再儲存於 Larkspire 中。</translation>
    </message>
    <message>
        <source>Could not unmount “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>無法卸載「%@」：%@</translation>
    </message>
    <message>
        <source>Could not unmount “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>無法卸載「%@」。</translation>
    </message>
    <message>
        <source>Could not eject “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>無法推出「%@」：%@</translation>
    </message>
    <message>
        <source>Could not eject “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>無法推出「%@」。</translation>
    </message>
    <message>
        <source>The disk holding “%@” has a protected volume, so it was not ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>包含「%@」的磁碟上有受保護的宗卷，因此未推出。</translation>
    </message>
    <message>
        <source>Larkspire could not determine whether “%@” is an external disk, so it was not ejected. Try again in a moment.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Larkspire 無法判斷「%@」是否為外接磁碟，因此未推出它。請稍後再試一次。</translation>
    </message>
    <message>
        <source>No volume named “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>沒有名為「%@」的宗卷。</translation>
    </message>
    <message>
        <source>More than one volume is named “%@”. Choose the volume again in the shortcut.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>有多個宗卷名為「%@」。請在捷徑中重新選擇宗卷。</translation>
    </message>
    <message>
        <source>“%@” is protected and cannot be unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>「%@」受保護，無法卸載。</translation>
    </message>
    <message>
        <source>The disk holding “%1” has a protected volume, so it was not ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>包含「%1」的磁碟上有受保護的宗卷，因此未推出。</translation>
    </message>
    <message>
        <source>“%1” is still being mounted, unmounted or unlocked. Try again when it is done.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>「%1」仍在裝載、卸載或解鎖中。請在完成後再試一次。</translation>
    </message>
    <message>
        <source>“%@” mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>已裝載「%@」。</translation>
    </message>
    <message>
        <source>“%@” unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>已卸載「%@」。</translation>
    </message>
    <message>
        <source>“%@” ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>已推出「%@」。</translation>
    </message>
</context>
<context>
    <name>KeepAliveManager</name>
    <message>
        <source>Timed out waiting for the mount to finish.</source>
        <comment>Mount error message</comment>
        <translation>等待裝載完成時逾時。</translation>
    </message>
</context>
<context>
    <name>KeepAliveSettingsSection</name>
    <message numerus="yes">
        <source>retry.seconds</source>
        <translation>
            <numerusform>%n&#xa0;秒</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>retry.minutes</source>
        <translation>
            <numerusform>%n&#xa0;分鐘</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep Alive Footer</source>
        <comment>Remounts the network shares and volumes marked Keep Mounted when they drop, after network changes, on wake and at login.</comment>
        <extracomment>Keep Alive settings explanation: automatically remounts network shares marked Keep Mounted and volumes marked Keep Mounted when they drop, after network changes, on wake, and at login.</extracomment>
        <translation>在標記為「保持裝載」的網路共享和宗卷中斷時、網路變更後、喚醒時及登入時重新裝載它們。</translation>
    </message>
</context>
<context>
    <name>LaunchOptions</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>顯示此說明並結束。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>顯示版本並結束。</translation>
    </message>
    <message>
        <source>Run on the simulated Mac in &lt;folder&gt; instead of the default one.</source>
        <translation>在 &lt;檔案夾&gt; 中的模擬 Mac 上執行，而不是預設的模擬 Mac。</translation>
    </message>
    <message>
        <source>folder</source>
        <extracomment>The value name of --simulate in the help; &quot;&lt;folder&gt;&quot; above names it.</extracomment>
        <translation>檔案夾</translation>
    </message>
    <message>
        <source>Open the popover window at start.</source>
        <translation>啟動時打開彈出式視窗。</translation>
    </message>
    <message>
        <source>Open the Settings window at start, or in the running Larkspire when one runs already.</source>
        <translation>啟動時打開「設定」視窗；如果 Larkspire 已在執行，則在其中打開。</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>非預期的引數：%1</translation>
    </message>
    <message>
        <source>--simulate was given more than once.</source>
        <translation>--simulate 被指定了多次。</translation>
    </message>
    <message>
        <source>--simulate needs a folder.</source>
        <translation>--simulate 需要一個檔案夾。</translation>
    </message>
    <message>
        <source>Shows the disks, volumes and network shares of the simulated Mac that this Linux build runs on in the desktop&apos;s tray, and mounts, unmounts and ejects them. One Larkspire runs per user: a second start opens the running one&apos;s popover and exits.</source>
        <translation>在桌面系統匣中顯示此 Linux 版本所執行的模擬 Mac 的磁碟、宗卷和網路共享，並裝載、卸載和推出它們。每位使用者只執行一個 Larkspire：再次啟動會打開正在執行的那個的彈出式視窗，然後結束。</translation>
    </message>
    <message>
        <source>Unknown option “%1”.</source>
        <extracomment>On the command line; %1 is the option as it was typed, dashes included.</extracomment>
        <translation>未知的選項「%1」。</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <extracomment>The help&apos;s first line; %1 is the program&apos;s name. &quot;[options]&quot; stands for any of the options listed below.</extracomment>
        <translation>用法：%1 [選項]</translation>
    </message>
    <message>
        <source>Options:</source>
        <extracomment>The heading of the list of options in the help.</extracomment>
        <translation>選項：</translation>
    </message>
</context>
<context>
    <name>LowSpaceRules</name>
    <message>
        <source>Almost full: %1% used, %2 free</source>
        <extracomment>Low space warning tooltip: percent used, free space</extracomment>
        <translation>即將滿載：已使用 %1%，可用 %2</translation>
    </message>
    <message>
        <source>Almost full: %1% used</source>
        <extracomment>Low space warning tooltip when the free space is unknown</extracomment>
        <translation>即將滿載：已使用 %1%</translation>
    </message>
</context>
<context>
    <name>ManagementSettingsView</name>
    <message>
        <source>Volume Not Connected</source>
        <comment>Name shown for a disconnected volume</comment>
        <translation>宗卷未連接</translation>
    </message>
    <message>
        <source>Vol: %1</source>
        <comment>Saved volume&apos;s volume UUID</comment>
        <translation>宗卷：%1</translation>
    </message>
    <message>
        <source>Disk: %1</source>
        <comment>Saved volume&apos;s disk UUID</comment>
        <translation>磁碟：%1</translation>
    </message>
    <message>
        <source>“%1” will mount at its default location again.</source>
        <comment>Custom mount point removed</comment>
        <translation>「%1」會重新裝載到其預設位置。</translation>
    </message>
    <message>
        <source>Custom mount rule removed.</source>
        <comment>Unsafe fstab rule removed</comment>
        <translation>已移除自訂裝載規則。</translation>
    </message>
    <message>
        <source>The lines were removed from /etc/fstab.</source>
        <comment>Lines Larkspire did not write removed at the user&apos;s request</comment>
        <translation>已從 /etc/fstab 移除這些行。</translation>
    </message>
</context>
<context>
    <name>MenuBarIcon</name>
    <message>
        <source>Accessibility Busy</source>
        <comment>Busy</comment>
        <translation>忙碌中</translation>
    </message>
    <message>
        <source>Accessibility Reconnecting</source>
        <comment>Reconnecting</comment>
        <translation>正在重新連線</translation>
    </message>
    <message>
        <source>Accessibility Error</source>
        <comment>Needs attention</comment>
        <translation>需要注意</translation>
    </message>
    <message>
        <source>Accessibility Update Available</source>
        <comment>Update available</comment>
        <translation>有可用的更新項目</translation>
    </message>
    <message numerus="yes">
        <source>menubar.mounted.count</source>
        <translation>
            <numerusform>已裝載 %n 個</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MountPointActions</name>
    <message>
        <source>Could Not Open Terminal</source>
        <extracomment>Alert title: Open in Terminal failed</extracomment>
        <translation>無法打開終端機</translation>
    </message>
    <message>
        <source>Could Not Open Folder</source>
        <extracomment>Alert title: Open in File Manager failed</extracomment>
        <translation>無法打開檔案夾</translation>
    </message>
    <message>
        <source>Larkspire could not open “%1” in a file manager. Check that a file manager is installed and set to open folders.</source>
        <extracomment>Alert message: Open in File Manager failed; %1 is the folder path</extracomment>
        <translation>Larkspire 無法在檔案管理員中打開「%1」。請檢查是否已安裝檔案管理員並將其設為打開檔案夾的 App。</translation>
    </message>
    <message>
        <source>Larkspire could not open a terminal window in “%1”. Check that the folder still exists and that a terminal emulator is installed (such as the one x-terminal-emulator starts, or the one the TERMINAL variable names).</source>
        <extracomment>Alert message: Open in Terminal failed; %1 is the folder path. Keep x-terminal-emulator and TERMINAL as they are.</extracomment>
        <translation>Larkspire 無法在「%1」中打開終端機視窗。請確認該檔案夾仍然存在，且已安裝終端機模擬器（例如 x-terminal-emulator 啟動的終端機，或 TERMINAL 變數指定的終端機）。</translation>
    </message>
</context>
<context>
    <name>MountPointClaims</name>
    <message>
        <source>Mount Point Used By Share</source>
        <comment>The saved network share “%1” already uses this folder as its mount point.</comment>
        <extracomment>Mount point validation: saved network share</extracomment>
        <translation>已儲存的網路共享「%1」已將此檔案夾用作裝載點。</translation>
    </message>
    <message>
        <source>Mount Point Used By Volume</source>
        <comment>The volume “%1” already uses this folder as its custom mount point.</comment>
        <extracomment>Mount point validation: saved volume rule</extracomment>
        <translation>宗卷「%1」已將此檔案夾用作自訂裝載點。</translation>
    </message>
</context>
<context>
    <name>NetworkMountManager</name>
    <message>
        <source>Could not mount “%1”: %2</source>
        <comment>Shortcuts result</comment>
        <translation>無法裝載「%1」：%2</translation>
    </message>
    <message>
        <source>Could not mount “%1”.</source>
        <comment>Shortcuts result</comment>
        <translation>無法裝載「%1」。</translation>
    </message>
    <message>
        <source>Could not mount: %1</source>
        <comment>Bulk mount failure; list of share names</comment>
        <translation>無法裝載：%1</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <comment>Alert title</comment>
        <translation>裝載失敗</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <comment>Alert title</comment>
        <translation>卸載失敗</translation>
    </message>
    <message>
        <source>Could not unmount: %1</source>
        <comment>Bulk unmount failure; list of share names</comment>
        <translation>無法卸載：%1</translation>
    </message>
</context>
<context>
    <name>NetworkMountTable</name>
    <message>
        <source>Unknown Server</source>
        <extracomment>Imported network share</extracomment>
        <translation>不明伺服器</translation>
    </message>
    <message>
        <source>Shared Folder</source>
        <extracomment>Imported network share</extracomment>
        <translation>共享檔案夾</translation>
    </message>
</context>
<context>
    <name>NetworkShare</name>
    <message>
        <source>The server port must be a number from 1 to 65535.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>伺服器埠號必須是 1 到 65535 之間的數字。</translation>
    </message>
    <message>
        <source>The server address is not valid. Enter a host name or IP address, optionally followed by “:port”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>伺服器位址無效。請輸入主機名稱或 IP 位址，可選擇在後面加上「:埠號」。</translation>
    </message>
    <message>
        <source>The display name cannot contain “/”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>顯示名稱不能包含「/」。</translation>
    </message>
    <message>
        <source>The display name cannot be “.” or “..”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>顯示名稱不能是「.」或「..」。</translation>
    </message>
</context>
<context>
    <name>NetworkShareBackup</name>
    <message>
        <source>This file was exported by a newer version of Larkspire. Update Larkspire to import it.</source>
        <extracomment>Network share import error</extracomment>
        <translation>此檔案由較新版本的 Larkspire 輸出。請更新 Larkspire 以輸入它。</translation>
    </message>
    <message>
        <source>This file is not a Larkspire network share export.</source>
        <extracomment>Network share import error</extracomment>
        <translation>此檔案不是 Larkspire 網路共享輸出檔。</translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.imported</source>
        <translation>
            <numerusform>已輸入 %n 個共享。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.skipped</source>
        <translation>
            <numerusform>已略過 %n 個共享。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.mountPointReset</source>
        <translation>
            <numerusform>已將 %n 個自訂裝載點重置為預設檔案夾。</numerusform>
        </translation>
    </message>
    <message>
        <source>Passwords are not exported. Add them by editing each share.</source>
        <translation>密碼不會被輸出。請編輯每個共享以加入密碼。</translation>
    </message>
    <message numerus="yes">
        <source>shares.imported</source>
        <translation>
            <numerusform>已輸入 %n 個已裝載的共享。</numerusform>
        </translation>
    </message>
    <message>
        <source>Those mounted shares are already in Larkspire.</source>
        <translation>這些已裝載的共享已在 Larkspire 中。</translation>
    </message>
    <message>
        <source>No mounted SMB, NFS or AFP shares were found.</source>
        <translation>找不到已裝載的 SMB、NFS 或 AFP 共享。</translation>
    </message>
    <message>
        <source>Share Not Added Mount Point In Use</source>
        <comment>“%1” was not added: %2</comment>
        <extracomment>Share import result: share name, then why its mount point is taken</extracomment>
        <translation>未加入「%1」：%2</translation>
    </message>
    <message>
        <source>It names no server.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>其中未指定伺服器。</translation>
    </message>
    <message>
        <source>Its field “%1” holds a value of the wrong type.</source>
        <extracomment>Share import: why an entry was skipped; %1 is a field name of the file (keep it as it is)</extracomment>
        <translation>其欄位「%1」的值類型不正確。</translation>
    </message>
    <message>
        <source>It is not a share entry.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>它不是共享項目。</translation>
    </message>
    <message>
        <source>It names no protocol.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>其中未指定通訊協定。</translation>
    </message>
    <message>
        <source>Its protocol “%1” is none Larkspire mounts (SMB, NFS, AFP or WebDAV).</source>
        <extracomment>Share import: why an entry was skipped; %1 is the protocol the file names (such as ftp)</extracomment>
        <translation>其通訊協定「%1」不是 Larkspire 可裝載的通訊協定（SMB、NFS、AFP 或 WebDAV）。</translation>
    </message>
    <message>
        <source>Entry %1 was not added: %2</source>
        <extracomment>Share import result: an entry of the file without a name or server; %1 is its position (1 = the first), %2 why it was skipped</extracomment>
        <translation>未加入第 %1 項：%2</translation>
    </message>
    <message>
        <source>“%1” was not added: %2</source>
        <extracomment>Share import result: the entry&apos;s name (or server) as the file gives it, then why it was skipped</extracomment>
        <translation>未加入「%1」：%2</translation>
    </message>
    <message>
        <source>It names no share path.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>其中未指定共享路徑。</translation>
    </message>
    <message>
        <source>A share with the same server and path is already saved.</source>
        <translation>已儲存伺服器和路徑相同的共享。</translation>
    </message>
    <message>
        <source>An earlier entry of the file names the same share.</source>
        <translation>檔案中前面的項目已指定同一共享。</translation>
    </message>
</context>
<context>
    <name>NetworkShareMounter</name>
    <message>
        <source>A previous connection attempt to “%1” is still in progress.</source>
        <comment>Network share mount error</comment>
        <translation>先前連線到「%1」的嘗試仍在進行中。</translation>
    </message>
    <message>
        <source>“%1” cannot be mounted at “%2” because another share (%3) is already mounted there.</source>
        <comment>Network share mount error: mount point used by another share</comment>
        <translation>無法將「%1」裝載到「%2」，因為另一個共享（%3）已裝載在該處。</translation>
    </message>
    <message>
        <source>Invalid share configuration</source>
        <comment>Network share mount error</comment>
        <translation>共享設定無效</translation>
    </message>
    <message>
        <source>“%1” is already mounted at “%2”.</source>
        <comment>Network share mount error: the share itself is mounted at its folder</comment>
        <translation>「%1」已裝載在「%2」。</translation>
    </message>
</context>
<context>
    <name>NetworkSharePasswordSync</name>
    <message>
        <source>Larkspire could not save the password: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and save again.</source>
        <extracomment>Network share save error: no Secret Service (password store) answers on this desktop</extracomment>
        <translation>Larkspire 無法儲存密碼：沒有正在執行的密碼儲存服務。請啟動桌面的鑰匙圈（例如 GNOME Keyring 或 KWallet）後再次儲存。</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and save again.</source>
        <extracomment>Network share save error: no Secret Service (password store) answers on this desktop</extracomment>
        <translation>Larkspire 無法移除儲存的密碼：沒有正在執行的密碼儲存服務。請啟動桌面的鑰匙圈（例如 GNOME Keyring 或 KWallet）後再次儲存。</translation>
    </message>
    <message>
        <source>Larkspire could not save the password to the keyring (%1).</source>
        <extracomment>Network share save error</extracomment>
        <translation>Larkspire 無法將密碼儲存到鑰匙圈（%1）。</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password from the keyring (%1).</source>
        <extracomment>Network share save error</extracomment>
        <translation>Larkspire 無法從鑰匙圈移除儲存的密碼（%1）。</translation>
    </message>
</context>
<context>
    <name>NetworkShareRow</name>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>卸載失敗</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <translation>裝載失敗</translation>
    </message>
</context>
<context>
    <name>NetworkShareRowRules</name>
    <message>
        <source>Mounted</source>
        <comment>Status</comment>
        <extracomment>Status</extracomment>
        <translation>已裝載</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <comment>Keep-alive reconnect status</comment>
        <translation>正在重新連線…</translation>
    </message>
    <message>
        <source>Not Mounted</source>
        <comment>Status</comment>
        <translation>未裝載</translation>
    </message>
    <message>
        <source>Deprecated</source>
        <comment>Badge for deprecated share protocol</comment>
        <translation>已棄用</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>唯讀</translation>
    </message>
    <message>
        <source>Eject</source>
        <comment>Action</comment>
        <translation>推出</translation>
    </message>
    <message>
        <source>Mount</source>
        <comment>Action</comment>
        <translation>裝載</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>立即重新連線</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>拷貝路徑</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>在終端機中打開</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <comment>Alert title</comment>
        <translation>裝載失敗</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <comment>Alert title</comment>
        <translation>卸載失敗</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>在檔案管理員中打開</translation>
    </message>
</context>
<context>
    <name>NetworkShareValidation</name>
    <message>
        <source>This share is already saved as “%1”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>此共享已儲存為「%1」。</translation>
    </message>
    <message>
        <source>The mount point “%1” is already used by the share “%2”. Choose a different display name or custom mount point.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>裝載點「%1」已被共享「%2」使用。請選擇其他顯示名稱或自訂裝載點。</translation>
    </message>
</context>
<context>
    <name>NetworkSharesSettingsView</name>
    <message numerus="yes">
        <source>shares.backup.exported</source>
        <translation>
            <numerusform>已輸出 %n 個共享。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasswordStoreFailure</name>
    <message>
        <source>no keyring service is running</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>沒有正在執行的鑰匙圈服務</translation>
    </message>
    <message>
        <source>the keyring is locked</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>鑰匙圈已鎖定</translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>要求已取消</translation>
    </message>
    <message>
        <source>error %1</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses; %1 is a status number</extracomment>
        <translation>錯誤 %1</translation>
    </message>
</context>
<context>
    <name>PersistenceManager</name>
    <message>
        <source>Custom Mount Point Volume Blocked</source>
        <comment>This volume is blocked from mounting. Unblock it before giving it a custom mount point.</comment>
        <extracomment>Custom mount point blocked-volume error</extracomment>
        <translation>此宗卷已被阻擋裝載。請先取消阻擋，再為其指定自訂裝載點。</translation>
    </message>
    <message>
        <source>Custom Mount Point System Save Error</source>
        <comment>The system mount rules could not be saved: %1</comment>
        <extracomment>Custom mount point system configuration error; %1 = the system&apos;s description</extracomment>
        <translation>無法儲存系統裝載規則：%1</translation>
    </message>
    <message>
        <source>Custom Mount Point Requires UUID</source>
        <comment>This volume has no stable UUID, so the system cannot mount it at a custom folder.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>此宗卷沒有穩定的 UUID，因此系統無法將其裝載到自訂檔案夾。</translation>
    </message>
    <message>
        <source>Custom Mount Point Unsupported File System</source>
        <comment>The volume&apos;s file system could not be determined, so no custom mount point was set.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>無法判斷此宗卷的檔案系統，因此未設定自訂裝載點。</translation>
    </message>
    <message>
        <source>Fstab Rule Changed Meanwhile</source>
        <comment>These lines are no longer in /etc/fstab as shown; the list now shows the file as it is.</comment>
        <extracomment>The lines the user chose to remove from /etc/fstab were changed or removed meanwhile</extracomment>
        <translation>/etc/fstab 中已不再有所顯示的這些行；列表現已顯示檔案的目前內容。</translation>
    </message>
</context>
<context>
    <name>PrivilegedShell</name>
    <message>
        <source>Incorrect administrator password.</source>
        <extracomment>sudo failed three times</extracomment>
        <translation>管理者密碼不正確。</translation>
    </message>
    <message>
        <source>Administrator Password Needed</source>
        <extracomment>Title of Larkspire&apos;s own admin password prompt</extracomment>
        <translation>需要管理者密碼</translation>
    </message>
    <message>
        <source>The password was incorrect. Try again.</source>
        <extracomment>Admin password prompt retry</extracomment>
        <translation>密碼不正確。請再試一次。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Software Update</source>
        <translation>軟體更新</translation>
    </message>
    <message>
        <source>Larkspire %1 is available.</source>
        <translation>Larkspire %1 現已推出。</translation>
    </message>
    <message>
        <source>Install it with your package manager. The release page tells what changed.</source>
        <translation>請使用你的套件管理程式安裝。發行頁面說明了變更內容。</translation>
    </message>
    <message>
        <source>View Release Page</source>
        <translation>檢視發行頁面</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>稍後</translation>
    </message>
    <message>
        <source>Larkspire is up to date.</source>
        <translation>Larkspire 已是最新版本。</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>無法檢查更新項目。</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON 檔案 (*.json)</translation>
    </message>
    <message>
        <source>Export Shares</source>
        <translation>輸出共享</translation>
    </message>
    <message>
        <source>Import Shares from File</source>
        <translation>從檔案輸入共享</translation>
    </message>
    <message>
        <source>Select custom mount directory</source>
        <extracomment>Open panel message</extracomment>
        <translation>選擇自訂裝載目錄</translation>
    </message>
</context>
<context>
    <name>ReconnectStatusLine</name>
    <message>
        <source>retry.in.seconds</source>
        <comment>Next attempt in %1&#xa0;s</comment>
        <translation>%1&#xa0;秒後再次嘗試</translation>
    </message>
    <message>
        <source>retry.in.minutes</source>
        <comment>Next attempt in %1&#xa0;min</comment>
        <translation>%1&#xa0;分鐘後再次嘗試</translation>
    </message>
</context>
<context>
    <name>ShareSectionHeaderRules</name>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>推出失敗</translation>
    </message>
    <message>
        <source>Could not eject: %1</source>
        <extracomment>Bulk eject failure; list of share names</extracomment>
        <translation>無法推出：%1</translation>
    </message>
</context>
<context>
    <name>ShortcutsClient</name>
    <message>
        <source>Larkspire is not running. Start it and try again.</source>
        <translation>Larkspire 未在執行。請啟動它後再試一次。</translation>
    </message>
    <message>
        <source>Unknown option “%1”. Put an identifier that begins with “-” after “--”.</source>
        <translation>未知的選項「%1」。以「-」開頭的識別碼請放在「--」之後。</translation>
    </message>
    <message>
        <source>Could not connect to the session bus (%1), over which Larkspire takes its actions. Run this in the desktop session where Larkspire runs.</source>
        <translation>無法連線到工作階段匯流排（%1），Larkspire 透過它接收動作。請在 Larkspire 執行所在的桌面工作階段中執行此指令。</translation>
    </message>
    <message>
        <source>The session bus did not say whether Larkspire is running: %1</source>
        <translation>工作階段匯流排未告知 Larkspire 是否在執行：%1</translation>
    </message>
    <message>
        <source>Larkspire is running but did not answer within %1 seconds. It may be stopped or hung: end process %2, then start Larkspire again.</source>
        <translation>Larkspire 正在執行，但在 %1 秒內沒有回應。它可能已停止或當掉：請結束程序 %2，然後重新啟動 Larkspire。</translation>
    </message>
    <message>
        <source>Larkspire is running but did not answer within %1 seconds.</source>
        <translation>Larkspire 正在執行，但在 %1 秒內沒有回應。</translation>
    </message>
    <message>
        <source>Larkspire is running but could not be reached: %1</source>
        <translation>Larkspire 正在執行，但無法聯繫到它：%1</translation>
    </message>
    <message>
        <source>“%1” needs the id of a volume. Choose one of these:</source>
        <translation>「%1」需要宗卷的 ID。請從以下項目中選擇一個：</translation>
    </message>
    <message>
        <source>“%1” needs the id of a saved network share. Choose one of these:</source>
        <translation>「%1」需要已儲存網路共享的 ID。請從以下項目中選擇一個：</translation>
    </message>
    <message>
        <source>Larkspire has no action titled “%1”.</source>
        <translation>Larkspire 沒有名為「%1」的動作。</translation>
    </message>
    <message>
        <source>“%1” takes no ID.</source>
        <translation>「%1」不接受 ID。</translation>
    </message>
    <message>
        <source>“%1” takes one ID only.</source>
        <translation>「%1」只接受一個 ID。</translation>
    </message>
    <message>
        <source>Larkspire quit before the action finished; the action may have been done only in part.</source>
        <translation>Larkspire 在動作完成前結束了；動作可能只完成了一部分。</translation>
    </message>
    <message>
        <source>Larkspire did not answer in time; the action may still be running.</source>
        <translation>Larkspire 未及時回應；動作可能仍在執行。</translation>
    </message>
    <message>
        <source>The action could not be run: %1</source>
        <translation>無法執行動作：%1</translation>
    </message>
    <message>
        <source>usage:</source>
        <translation>用法：</translation>
    </message>
    <message>
        <source>ACTION TITLE</source>
        <translation>動作名稱</translation>
    </message>
    <message>
        <source>run an action of the running Larkspire</source>
        <translation>執行正在執行的 Larkspire 的動作</translation>
    </message>
    <message>
        <source>the volumes an action may name, as JSON</source>
        <translation>動作可指定的宗卷，以 JSON 格式列出</translation>
    </message>
    <message>
        <source>the saved network shares, as JSON</source>
        <translation>已儲存的網路共享，以 JSON 格式列出</translation>
    </message>
    <message>
        <source>actions:</source>
        <translation>動作：</translation>
    </message>
    <message>
        <source>The option “%1” goes with “%2” only.</source>
        <translation>選項「%1」只能與「%2」一起使用。</translation>
    </message>
    <message>
        <source>list the ready-made App Shortcuts (with their symbols&apos; names)</source>
        <translation>列出現成的 App 捷徑（附帶其符號名稱）</translation>
    </message>
    <message>
        <source>No session bus runs here (DBUS_SESSION_BUS_ADDRESS is not set and XDG_RUNTIME_DIR holds no bus), and Larkspire takes its actions over it. Run this in the desktop session where Larkspire runs.</source>
        <translation>此處沒有執行中的工作階段匯流排（未設定 DBUS_SESSION_BUS_ADDRESS，XDG_RUNTIME_DIR 中也沒有匯流排），而 Larkspire 透過它接收動作。請在 Larkspire 執行所在的桌面工作階段中執行此指令。</translation>
    </message>
</context>
<context>
    <name>SimulatedPlatform</name>
    <message>
        <source>The simulated Mac’s machine file “%1” is damaged or missing, so no disks can be shown. To set the machine up anew, quit Larkspire, remove the folder “%2” and run “%3” in a terminal; for the default folder, starting Larkspire again does the same.</source>
        <extracomment>Refresh error; %1 is the machine file, %2 the simulated Mac&apos;s folder, %3 the command that sets the machine up anew (to be typed in a terminal as it stands).</extracomment>
        <translation>模擬 Mac 的機器檔案「%1」已損壞或遺失，因此無法顯示磁碟。若要重新設定這部機器，請結束 Larkspire，刪除檔案夾「%2」並在終端機中執行「%3」；如果是預設檔案夾，重新啟動 Larkspire 即可。</translation>
    </message>
</context>
<context>
    <name>StartupBlockCoordinator</name>
    <message>
        <source>The system mount rules are not available.</source>
        <translation>無法使用系統裝載規則。</translation>
    </message>
    <message>
        <source>System Mount Rule Not Updated</source>
        <comment>System Mount Rule Not Updated</comment>
        <extracomment>Alert title</extracomment>
        <translation>未更新系統裝載規則</translation>
    </message>
    <message>
        <source>System Mount Rule Update Cancelled</source>
        <comment>The administrator prompt was cancelled, so /etc/fstab was not changed.</comment>
        <extracomment>Alert message when the admin prompt for a startup block rule was cancelled</extracomment>
        <translation>管理者提示已被取消，因此未更改 /etc/fstab。</translation>
    </message>
    <message>
        <source>System Mount Rule Update Failed</source>
        <comment>/etc/fstab could not be updated: %1</comment>
        <translation>無法更新 /etc/fstab：%1</translation>
    </message>
</context>
<context>
    <name>SystemFstabAccess</name>
    <message>
        <source>The file “fstab” couldn’t be opened because the text encoding of its contents can’t be determined.</source>
        <extracomment>/etc/fstab holds bytes that are not UTF-8 text</extracomment>
        <translation>無法打開檔案「fstab」，因為無法判斷其內容的文字編碼。</translation>
    </message>
</context>
<context>
    <name>UnsupportedCustomMountRulesView</name>
    <message>
        <source>Unsafe Custom Mount Rules Explanation</source>
        <comment>These custom mount rules in /etc/fstab name a file system that Larkspire never writes into its rules. The system may mount such a volume in an unexpected way at startup. Remove the rules you did not make on purpose.</comment>
        <translation>/etc/fstab 中的這些自訂裝載規則指定了 Larkspire 從不寫入其規則的檔案系統。系統可能會在啟動時以非預期的方式裝載此類宗卷。請移除並非你刻意建立的規則。</translation>
    </message>
</context>
<context>
    <name>VolumeContextMenu</name>
    <message>
        <source>Action Failed</source>
        <comment>Alert title</comment>
        <translation>操作失敗</translation>
    </message>
    <message>
        <source>Could not save settings for “%1” because it does not have a unique identifier (UUID).</source>
        <comment>Persistence error message</comment>
        <translation>無法儲存「%1」的設定，因為它沒有唯一識別碼（UUID）。</translation>
    </message>
    <message>
        <source>Unmount When Idle (Off While Kept Mounted)</source>
        <comment>Volume context menu: idle unmount unavailable for keep-alive volumes</comment>
        <translation>閒置時卸載（保持裝載時關閉）</translation>
    </message>
    <message>
        <source>Unmount When Idle (Off While Protected)</source>
        <comment>Volume context menu: idle unmount unavailable for protected volumes</comment>
        <translation>閒置時卸載（受保護時關閉）</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <comment>Volume context menu: idle unmount submenu</comment>
        <translation>閒置時卸載</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>立即重新連線</translation>
    </message>
    <message>
        <source>Unmount</source>
        <translation>卸載</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>拷貝路徑</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>在終端機中打開</translation>
    </message>
    <message>
        <source>Cancel Verify</source>
        <comment>Volume context menu: stop the running verification</comment>
        <translation>取消驗證</translation>
    </message>
    <message>
        <source>Verify Volume</source>
        <comment>Volume context menu: verify volume action</comment>
        <translation>驗證宗卷</translation>
    </message>
    <message>
        <source>Rename Volume…</source>
        <comment>Volume context menu: rename volume action</comment>
        <translation>重新命名宗卷…</translation>
    </message>
    <message>
        <source>Unprotect from “Unmount All”</source>
        <translation>取消「全部卸載」保護</translation>
    </message>
    <message>
        <source>Protect from “Unmount All”</source>
        <translation>不受「全部卸載」影響</translation>
    </message>
    <message>
        <source>Mount</source>
        <translation>裝載</translation>
    </message>
    <message>
        <source>Mount Read-Only</source>
        <translation>以唯讀方式裝載</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>取消釘選</translation>
    </message>
    <message>
        <source>Pin to Top</source>
        <translation>釘選到頂端</translation>
    </message>
    <message>
        <source>Warn About Free Space on This Volume</source>
        <translation>針對此宗卷的可用空間發出警告</translation>
    </message>
    <message>
        <source>Don&apos;t Warn About Free Space on This Volume</source>
        <translation>不針對此宗卷的可用空間發出警告</translation>
    </message>
    <message>
        <source>Disable Keep Mounted</source>
        <translation>停用保持裝載</translation>
    </message>
    <message>
        <source>Keep Mounted (Auto-Reconnect)</source>
        <translation>保持裝載（自動重新連線）</translation>
    </message>
    <message>
        <source>Don&apos;t Auto-Mount This Volume</source>
        <translation>不要自動裝載此宗卷</translation>
    </message>
    <message>
        <source>Forget Saved Password</source>
        <comment>Volume context menu: delete the saved APFS password</comment>
        <translation>忘記儲存的密碼</translation>
    </message>
    <message>
        <source>Ignore This Volume</source>
        <translation>忽略此宗卷</translation>
    </message>
    <message>
        <source>Custom Mount Point Menu</source>
        <comment>Custom Mount Point…</comment>
        <extracomment>Volume context menu custom mount point action</extracomment>
        <translation>自訂裝載點…</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>在檔案管理員中打開</translation>
    </message>
</context>
<context>
    <name>VolumeMenuRules</name>
    <message>
        <source>Off</source>
        <extracomment>Unmount When Idle: disabled</extracomment>
        <translation>關閉</translation>
    </message>
    <message>
        <source>After %1&#xa0;min Without Use</source>
        <extracomment>Unmount When Idle choice; minutes</extracomment>
        <translation>閒置 %1&#xa0;分鐘後</translation>
    </message>
</context>
<context>
    <name>VolumeRenameRules</name>
    <message>
        <source>Enter a name.</source>
        <extracomment>Rename Volume: the new name is empty</extracomment>
        <translation>請輸入名稱。</translation>
    </message>
    <message>
        <source>A volume name cannot contain “/” or “:”.</source>
        <extracomment>Rename Volume: the new name has a forbidden character</extracomment>
        <translation>宗卷名稱不能包含「/」或「:」。</translation>
    </message>
    <message>
        <source>FAT volume names can only use English letters, digits and basic symbols.</source>
        <extracomment>Rename Volume: the new name has accents or other non-ASCII characters on a FAT volume</extracomment>
        <translation>FAT 宗卷名稱只能使用英文字母、數字和基本符號。</translation>
    </message>
    <message>
        <source>Use at most %1 characters.</source>
        <extracomment>Rename Volume: the new name is too long; maximum number of characters</extracomment>
        <translation>最多使用 %1 個字元。</translation>
    </message>
    <message>
        <source>Failed to rename “%1” because it is currently in use by another application.</source>
        <extracomment>Rename Volume error message</extracomment>
        <translation>無法重新命名「%1」，因為另一個應用程式正在使用它。</translation>
    </message>
    <message>
        <source>“%1” could not be renamed. Its file system may not support renaming from macOS (for example NTFS), or the disk may be read-only.</source>
        <extracomment>Rename Volume error message</extracomment>
        <translation>無法重新命名「%1」。其檔案系統可能不支援從 macOS 重新命名（例如 NTFS），或磁碟可能為唯讀。</translation>
    </message>
    <message>
        <source>Rename Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>重新命名失敗</translation>
    </message>
    <message>
        <source>Details:</source>
        <extracomment>Error details prefix, before the tool&apos;s own output on the next line (French puts a space before the colon)</extracomment>
        <translation>詳細資訊：</translation>
    </message>
</context>
<context>
    <name>VolumeRowView</name>
    <message>
        <source>Verifying…</source>
        <extracomment>Volume status: verification in progress</extracomment>
        <translation>正在驗證…</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>唯讀</translation>
    </message>
    <message>
        <source>Almost Full</source>
        <translation>即將滿載</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <extracomment>Keep-alive reconnect tooltip</extracomment>
        <translation>正在重新連線…</translation>
    </message>
    <message>
        <source>Unmounted</source>
        <translation>已卸載</translation>
    </message>
    <message>
        <source>Same UUID as another volume. Use the disk or device name to tell them apart.</source>
        <extracomment>Tooltip and VoiceOver value: two volumes share one VolumeUUID</extracomment>
        <translation>與另一個宗卷的 UUID 相同。請使用磁碟或裝置名稱加以區分。</translation>
    </message>
    <message>
        <source>Custom Mount Point Summary</source>
        <comment>Mounts at %1</comment>
        <extracomment>Volume row custom mount point summary</extracomment>
        <translation>裝載於 %1</translation>
    </message>
    <message>
        <source>Unmount</source>
        <extracomment>Unmount volume action
----------
Unmount volume tooltip</extracomment>
        <translation>卸載</translation>
    </message>
    <message>
        <source>Mount</source>
        <extracomment>Mount volume action
----------
Mount volume tooltip</extracomment>
        <translation>裝載</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>立即重新連線</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>拷貝路徑</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>在終端機中打開</translation>
    </message>
    <message>
        <source>Verify Volume</source>
        <translation>驗證宗卷</translation>
    </message>
    <message>
        <source>Rename Volume…</source>
        <extracomment>Volume context menu: rename volume action</extracomment>
        <translation>重新命名宗卷…</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>在檔案管理員中打開</translation>
    </message>
</context>
<context>
    <name>VolumeVerificationRules</name>
    <message>
        <source>The volume is in use by another app. Close it and try again.</source>
        <extracomment>Could not verify reason: volume busy</extracomment>
        <translation>此宗卷正被另一個 App 使用。請關閉該 App 後再試一次。</translation>
    </message>
    <message>
        <source>macOS cannot check this file system (for example NTFS).</source>
        <extracomment>Could not verify reason: file system not supported</extracomment>
        <translation>macOS 無法檢查此檔案系統（例如 NTFS）。</translation>
    </message>
    <message>
        <source>The volume is no longer mounted.</source>
        <extracomment>Could not verify reason: volume unmounted or unplugged</extracomment>
        <translation>此宗卷已不再裝載。</translation>
    </message>
    <message>
        <source>macOS did not allow the check.</source>
        <extracomment>Could not verify reason: permission denied</extracomment>
        <translation>macOS 不允許進行檢查。</translation>
    </message>
    <message>
        <source>diskutil stopped before the check finished. Details are in Copy Diagnostics.</source>
        <extracomment>Could not verify reason: unknown failure</extracomment>
        <translation>diskutil 在檢查完成前停止。詳細資訊請見「拷貝診斷資訊」。</translation>
    </message>
    <message>
        <source>Volume Verified</source>
        <extracomment>Alert title: volume verification succeeded</extracomment>
        <translation>已驗證宗卷</translation>
    </message>
    <message>
        <source>No problems were found on “%1”.</source>
        <extracomment>Alert message: volume verification succeeded</extracomment>
        <translation>在「%1」上未發現問題。</translation>
    </message>
    <message>
        <source>Volume Verification Failed</source>
        <extracomment>Alert title: volume verification timed out or failed</extracomment>
        <translation>宗卷驗證失敗</translation>
    </message>
    <message>
        <source>Could Not Verify Volume</source>
        <extracomment>Alert title: verification did not run to the end; nothing is known about damage</extracomment>
        <translation>無法驗證宗卷</translation>
    </message>
    <message>
        <source>“%1” was not checked. %2</source>
        <extracomment>Alert message: volume not verified; 1 = volume name, 2 = reason</extracomment>
        <translation>未檢查「%1」。%2</translation>
    </message>
    <message>
        <source>Verification of “%1” did not finish in time. You can check it with a disk utility such as GNOME Disks, or with fsck.</source>
        <extracomment>Alert message: volume verification timed out</extracomment>
        <translation>「%1」的驗證未能及時完成。你可以用磁碟程式（例如 GNOME 磁碟）或 fsck 檢查它。</translation>
    </message>
    <message>
        <source>Problems were found on “%1”. Repair this volume while it is unmounted, with a disk utility such as GNOME Disks, or with fsck.</source>
        <extracomment>Alert message: volume verification found errors</extracomment>
        <translation>在「%1」上發現問題。請在此宗卷卸載後，用磁碟程式（例如 GNOME 磁碟）或 fsck 修復它。</translation>
    </message>
</context>
<context>
    <name>XdgLoginItem</name>
    <message>
        <source>Larkspire cannot start at login because the path of its program contains a line break.</source>
        <translation>Larkspire 無法在登入時啟動，因為其程式路徑包含換行字元。</translation>
    </message>
    <message>
        <source>The path of the Larkspire program is unknown.</source>
        <translation>Larkspire 程式的路徑不明。</translation>
    </message>
    <message>
        <source>The folder “%1” could not be created.</source>
        <translation>無法建立檔案夾「%1」。</translation>
    </message>
</context>
<context>
    <name>larkspire::AboutSettingsSection</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>App version and build number</extracomment>
        <translation>版本 %1（%2）</translation>
    </message>
    <message>
        <source>About &amp; Updates</source>
        <translation>關於與更新</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>首頁</translation>
    </message>
    <message>
        <source>Support Email</source>
        <translation>支援電子郵件</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>捐款</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>自動檢查更新項目</translation>
    </message>
    <message>
        <source>Nothing on this computer opens %1. Copy the address and open it yourself.</source>
        <extracomment>Shown when no browser opens an About link; %1 is the web address</extracomment>
        <translation>這部電腦上沒有程式能打開 %1。請拷貝該位址並自行打開。</translation>
    </message>
    <message>
        <source>This build has no update feed, so Larkspire does not check for updates. Updates come from where you installed it, such as your package manager or its source code.</source>
        <extracomment>About settings: this build was made without an update feed (the address it would read updates from)</extracomment>
        <translation>此版本沒有更新來源，因此 Larkspire 不會檢查更新項目。更新來自你安裝它的地方，例如套件管理程式或它的原始碼。</translation>
    </message>
    <message>
        <source>No mail program on this computer writes to %1. Copy the address into the e-mail service you use.</source>
        <translation>這部電腦上沒有郵件程式能寫信給 %1。請將該位址拷貝到你使用的電子郵件服務中。</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>檢查更新項目…</translation>
    </message>
</context>
<context>
    <name>larkspire::AdminPasswordDialog</name>
    <message>
        <source>Password</source>
        <extracomment>Password placeholder</extracomment>
        <translation>密碼</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>OK button</extracomment>
        <translation>好</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>larkspire::AlertDialog</name>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Rename button</extracomment>
        <translation>重新命名</translation>
    </message>
    <message>
        <source>Unlock</source>
        <extracomment>Unlock button</extracomment>
        <translation>解鎖</translation>
    </message>
    <message>
        <source>Force Eject</source>
        <extracomment>Force Eject button</extracomment>
        <translation>強制推出</translation>
    </message>
    <message>
        <source>Force Unmount</source>
        <extracomment>Force Unmount button</extracomment>
        <translation>強制卸載</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>Button: leave the Time Machine volume</extracomment>
        <translation>略過</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>OK button</extracomment>
        <translation>好</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Password placeholder</extracomment>
        <translation>密碼</translation>
    </message>
    <message>
        <source>Forget the saved password</source>
        <extracomment>Checkbox: the saved password was rejected</extracomment>
        <translation>忘記儲存的密碼</translation>
    </message>
    <message>
        <source>Remember password in the keyring</source>
        <extracomment>Checkbox</extracomment>
        <translation>在鑰匙圈中記住密碼</translation>
    </message>
</context>
<context>
    <name>larkspire::BehaviorSettingsSection</name>
    <message>
        <source>Behavior</source>
        <translation>行為</translation>
    </message>
    <message>
        <source>Start Larkspire at Login</source>
        <translation>登入時啟動 Larkspire</translation>
    </message>
    <message>
        <source>Block USB Auto-Mount</source>
        <translation>阻擋 USB 自動裝載</translation>
    </message>
    <message>
        <source>Allow Other Apps to Mount Blocked Disks</source>
        <translation>允許其他 App 裝載被阻擋的磁碟</translation>
    </message>
    <message>
        <source>Blocked disks are only stopped from mounting automatically when plugged in or at login. Apps such as backup tools can still mount them when needed.</source>
        <translation>被阻擋的磁碟僅在插入時或登入時不會自動裝載。備份工具等 App 仍可在需要時裝載它們。</translation>
    </message>
    <message>
        <source>Also Block at Startup (Requires Admin Password)</source>
        <translation>同時在啟動時阻擋（需要管理者密碼）</translation>
    </message>
    <message>
        <source>Adds a system rule (/etc/fstab) for each blocked disk so macOS never mounts it at startup, even before Larkspire opens. You can still mount it yourself. Rules are added while the disk is connected.</source>
        <translation>為每個被阻擋的磁碟加入一條系統規則（/etc/fstab），讓 macOS 在啟動時（甚至在 Larkspire 打開之前）絕不裝載它。你仍可以自行裝載。規則會在磁碟連接期間加入。</translation>
    </message>
    <message>
        <source>Unmount All Disks on Sleep</source>
        <translation>睡眠時卸載所有磁碟</translation>
    </message>
    <message>
        <source>Unmounts every external disk before the computer sleeps. Protected volumes and volumes in use stay mounted. Nothing is forced. Time Machine disks and disk images stay mounted.</source>
        <translation>在電腦進入睡眠前卸載所有外接磁碟。受保護的宗卷和正在使用的宗卷會保持裝載。不會強制執行任何操作。時光機磁碟和磁碟映像檔會保持裝載。</translation>
    </message>
    <message>
        <source>Unmount All Disks When the Screen Locks</source>
        <translation>螢幕鎖定時卸載所有磁碟</translation>
    </message>
    <message>
        <source>Unmounts every removable disk when the screen locks, so no drive stays open while you are away. Protected volumes, volumes kept mounted by Keep Alive and volumes in use stay mounted. Nothing is forced. Time Machine disks and disk images stay mounted.</source>
        <translation>螢幕鎖定時卸載所有可移除式磁碟，這樣你離開時不會有磁碟機保持開啟。受保護的宗卷、由「保持連線」保持裝載的宗卷以及正在使用的宗卷會保持裝載。不會強制執行任何操作。時光機磁碟和磁碟映像檔會保持裝載。</translation>
    </message>
    <message>
        <source>Also Unmount Network Shares</source>
        <translation>同時卸載網路共享</translation>
    </message>
    <message>
        <source>Also unmounts your network shares when the computer sleeps or the screen locks, so none goes stale across sleep or a Wi-Fi change. Shares kept mounted by Keep Alive and shares in use stay mounted. Nothing is forced. Works with the two settings above.</source>
        <translation>在電腦進入睡眠或螢幕鎖定時同時卸載你的網路共享，以免共享在睡眠或 Wi-Fi 切換後失效。由「保持連線」保持裝載的共享以及正在使用的共享會保持裝載。不會強制執行任何操作。與上方兩項設定搭配使用。</translation>
    </message>
    <message>
        <source>Mount Again on Wake</source>
        <translation>喚醒時重新裝載</translation>
    </message>
    <message>
        <source>Mounts the disks and shares that were unmounted before sleep or when the screen locked again when the computer wakes up or you unlock it. Ones you unmounted yourself, disks that are not connected and blocked disks stay unmounted.</source>
        <translation>電腦喚醒或你解鎖螢幕時，重新裝載在睡眠前或螢幕鎖定時被卸載的磁碟和共享。你自行卸載的項目、未連接的磁碟以及被阻擋的磁碟會保持卸載。</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>Notifies you when Keep Alive cannot reconnect a mount and when it is back, when a blocked disk could not be unmounted, when unmounting before sleep took too long, and when a volume is unmounted because it was idle.</source>
        <translation>在以下情況通知你：「保持連線」無法重新連線某個裝載項目以及其恢復時、被阻擋的磁碟無法卸載時、睡眠前卸載耗時過久時，以及宗卷因閒置而被卸載時。</translation>
    </message>
    <message>
        <source>Notify when a disk is disconnected without ejecting</source>
        <translation>磁碟未推出即中斷連線時通知</translation>
    </message>
    <message>
        <source>Tells you when a USB drive or memory card is pulled out while one of its volumes is still mounted, so you can check that copies finished. Disk images, internal disks and Time Machine volumes are not watched.</source>
        <translation>USB 磁碟機或記憶卡在其某個宗卷仍在裝載中時被拔出，會通知你，讓你檢查拷貝是否已完成。磁碟映像檔、內接磁碟和時光機宗卷不受監看。</translation>
    </message>
    <message>
        <source>Warn when a volume is almost full</source>
        <translation>宗卷即將滿載時發出警告</translation>
    </message>
    <message>
        <source>Marks a mounted volume that is nearly full, and with Notifications on tells you once each time it is mounted. Nothing is unmounted or deleted.</source>
        <translation>標示即將滿載的已裝載宗卷；若已開啟「通知」，每次裝載時會通知你一次。不會卸載或刪除任何內容。</translation>
    </message>
    <message>
        <source>Open Notification Settings</source>
        <translation>打開通知設定</translation>
    </message>
    <message>
        <source>Almost full from</source>
        <translation>即將滿載的門檻</translation>
    </message>
    <message>
        <source>Could Not Open Notification Settings</source>
        <extracomment>Alert title: the desktop&apos;s notification settings could not be opened</extracomment>
        <translation>無法打開通知設定</translation>
    </message>
    <message>
        <source>No notification service answers on this desktop. Start the desktop’s notification service (such as the one of GNOME, KDE Plasma, dunst or mako), then turn Notifications off and on again.</source>
        <extracomment>Alert message: no notification server answers on the desktop</extracomment>
        <translation>此桌面上沒有通知服務回應。請啟動桌面的通知服務（例如 GNOME、KDE Plasma、dunst 或 mako 的通知服務），然後關閉再重新打開「通知」。</translation>
    </message>
    <message>
        <source>Larkspire cannot open this desktop’s notification settings. Open the desktop’s settings and allow notifications for Larkspire.</source>
        <extracomment>Alert message: the desktop&apos;s notification settings could not be opened</extracomment>
        <translation>Larkspire 無法打開此桌面的通知設定。請打開桌面設定並允許 Larkspire 傳送通知。</translation>
    </message>
    <message>
        <source>No notification service is running on this desktop, so Larkspire cannot show notifications.</source>
        <extracomment>Behaviour settings hint: no notification server answers on the desktop</extracomment>
        <translation>此桌面上沒有執行通知服務，因此 Larkspire 無法顯示通知。</translation>
    </message>
    <message>
        <source>Notifications for Larkspire are turned off in the desktop’s notification settings.</source>
        <extracomment>Behaviour settings hint: the desktop refuses the app&apos;s notifications</extracomment>
        <translation>Larkspire 的通知已在桌面的通知設定中關閉。</translation>
    </message>
    <message>
        <source>Open in File Manager after mounting</source>
        <translation>裝載後在檔案管理員中打開</translation>
    </message>
    <message>
        <source>Opens a file manager window when a volume or share you mount from the menu, with Mount All or with a Shortcuts action is ready. Disks mounted automatically, by Keep Alive or after wake do not open a window.</source>
        <translation>你從選單、透過「全部裝載」或透過捷徑動作裝載的宗卷或共享就緒時，打開檔案管理員視窗。自動裝載、由「保持連線」裝載或喚醒後裝載的磁碟不會打開視窗。</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>A percentage in the almost-full picker; %1 is the number in the language&apos;s digits (French: &quot;90 %&quot;)</extracomment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Allow Larkspire among the desktop’s autostart applications to start it at login.</source>
        <translation>請在桌面的自動啟動 App 中允許 Larkspire，以便在登入時啟動它。</translation>
    </message>
    <message>
        <source>Open Autostart Folder</source>
        <translation>打開自動啟動檔案夾</translation>
    </message>
    <message>
        <source>No system bus answers on this computer, so Larkspire cannot tell when it goes to sleep or the screen locks, and unmounts nothing then.</source>
        <extracomment>Behaviour settings hint under the sleep and screen-lock switches: no system D-Bus on this computer</extracomment>
        <translation>此電腦上沒有系統匯流排回應，因此 Larkspire 無法得知電腦何時進入睡眠或螢幕何時鎖定，屆時也不會卸載任何內容。</translation>
    </message>
    <message>
        <source>The login manager (logind) is not running, so Larkspire cannot tell when the computer goes to sleep or the screen locks, and unmounts nothing then.</source>
        <extracomment>Behaviour settings hint under the sleep and screen-lock switches: systemd-logind is not running</extracomment>
        <translation>登入管理員（logind）未在執行，因此 Larkspire 無法得知電腦何時進入睡眠或螢幕何時鎖定，屆時也不會卸載任何內容。</translation>
    </message>
</context>
<context>
    <name>larkspire::DiskHeaderRow</name>
    <message>
        <source>Ignore This Disk</source>
        <translation>忽略此磁碟</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>推出</translation>
    </message>
</context>
<context>
    <name>larkspire::DisplaySettingsSection</name>
    <message>
        <source>Display</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Show Count on the Tray Icon</source>
        <translation>在系統匣圖示上顯示數量</translation>
    </message>
    <message>
        <source>Show Internal Disks</source>
        <translation>顯示內接磁碟</translation>
    </message>
    <message>
        <source>Show Only Volumes</source>
        <translation>僅顯示宗卷</translation>
    </message>
    <message>
        <source>Hide EFI Partitions</source>
        <translation>隱藏 EFI 分割區</translation>
    </message>
</context>
<context>
    <name>larkspire::EditNetworkShareSheet</name>
    <message>
        <source>Edit Network Share</source>
        <translation>編輯網路共享</translation>
    </message>
    <message>
        <source>Add Network Share</source>
        <translation>加入網路共享</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Optional (Defaults to share name)</source>
        <translation>選填（預設為共享名稱）</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>顯示名稱</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>通訊協定</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <extracomment>Deprecated share protocol warning</extracomment>
        <translation>Apple 已在新版 macOS 中移除對 AFP 的支援。請考慮將此共享切換為 SMB 或 NFS。</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>伺服器位址</translation>
    </message>
    <message>
        <source>Use HTTPS</source>
        <translation>使用 HTTPS</translation>
    </message>
    <message>
        <source>Plain HTTP sends the password unencrypted. Use it only on a network you trust.</source>
        <translation>一般 HTTP 會以未加密方式傳送密碼。請僅在你信任的網路上使用。</translation>
    </message>
    <message>
        <source>Share Name/Path</source>
        <translation>共享名稱/路徑</translation>
    </message>
    <message>
        <source>Credentials</source>
        <translation>憑證</translation>
    </message>
    <message>
        <source>NFS mounts use host-based access; no credentials are required.</source>
        <translation>NFS 裝載使用以主機為基礎的取用權限；不需要憑證。</translation>
    </message>
    <message>
        <source>Optional (Guest)</source>
        <translation>選填（訪客）</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>使用者名稱</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Mount at Login</source>
        <translation>登入時裝載</translation>
    </message>
    <message>
        <source>Keep Mounted</source>
        <translation>保持裝載</translation>
    </message>
    <message>
        <source>Mount Read-Only</source>
        <translation>以唯讀方式裝載</translation>
    </message>
    <message>
        <source>Files on the share can be opened and copied but not changed or deleted. Applies the next time the share mounts.</source>
        <translation>可以打開和拷貝共享上的檔案，但無法更改或刪除。會在下次裝載該共享時生效。</translation>
    </message>
    <message>
        <source>Don’t Wait for an Unreachable Server (Soft Mount)</source>
        <translation>不等待無法連線的伺服器（軟性裝載）</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <translation>自訂裝載點</translation>
    </message>
    <message>
        <source>Leave empty to use default location</source>
        <translation>留空以使用預設位置</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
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
        <translation>預覽：%1</translation>
    </message>
    <message>
        <source>Could Not Save Share</source>
        <translation>無法儲存共享</translation>
    </message>
    <message>
        <source>Browse Network…</source>
        <translation>瀏覽網路…</translation>
    </message>
    <message>
        <source>Find servers on this network</source>
        <translation>尋找此網路上的伺服器</translation>
    </message>
    <message>
        <source>Enter a username to use a password. Without one, Larkspire connects as a guest.</source>
        <translation>輸入使用者名稱以使用密碼。若未輸入，Larkspire 會以訪客身分連線。</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>選擇…</translation>
    </message>
    <message>
        <source>If the server stops responding, the file manager and apps get an error instead of freezing until it is back, and the share is disconnected after about 30&#xa0;seconds. A file being saved at that moment may not be saved. Applies the next time the share mounts.</source>
        <translation>若伺服器停止回應，檔案管理員和 App 會收到錯誤，而不會一直停頓直到伺服器恢復；共享會在約 30&#xa0;秒後中斷連線。當時正在儲存的檔案可能無法儲存。會在下次裝載該共享時生效。</translation>
    </message>
</context>
<context>
    <name>larkspire::ErrorBannerView</name>
    <message>
        <source>Retry</source>
        <translation>重試</translation>
    </message>
</context>
<context>
    <name>larkspire::FeedUpdater</name>
    <message>
        <source>The update feed is not a secure address.</source>
        <translation>更新來源不是安全位址。</translation>
    </message>
    <message>
        <source>The update feed could not be read.</source>
        <translation>無法讀取更新來源。</translation>
    </message>
    <message>
        <source>The update feed names no valid version.</source>
        <translation>更新來源未註明有效版本。</translation>
    </message>
    <message>
        <source>The update feed names no release page on its own secure site.</source>
        <translation>更新來源未在其本身的安全網站上註明發行頁面。</translation>
    </message>
    <message>
        <source>The update feed is too large.</source>
        <translation>更新來源過大。</translation>
    </message>
    <message>
        <source>Updates cannot be checked: a part of Larkspire is missing or damaged (%1).</source>
        <extracomment>An update check failed: the module that reads the feed could not be opened; %1 says why.</extracomment>
        <translation>無法檢查更新：Larkspire 的一個元件遺失或已損毀（%1）。</translation>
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
        <translation>檔案夾路徑</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <extracomment>Choose folder button</extracomment>
        <translation>選擇檔案夾</translation>
    </message>
    <message>
        <source>Default Path</source>
        <extracomment>Default path button</extracomment>
        <translation>預設路徑</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Saving…</source>
        <extracomment>Custom mount point save in progress</extracomment>
        <translation>正在儲存…</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Save button</extracomment>
        <translation>儲存</translation>
    </message>
    <message>
        <source>“%1” will mount at its default location again.</source>
        <extracomment>Custom mount point removed; %1 = the volume&apos;s name</extracomment>
        <translation>「%1」會重新裝載到其預設位置。</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Create button</extracomment>
        <translation>建立</translation>
    </message>
    <message>
        <source>Use Folder</source>
        <extracomment>Use folder button</extracomment>
        <translation>使用檔案夾</translation>
    </message>
</context>
<context>
    <name>larkspire::KeepAliveSettingsSection</name>
    <message>
        <source>Keep Alive</source>
        <translation>保持連線</translation>
    </message>
    <message>
        <source>Keep Mounts Alive</source>
        <translation>讓裝載保持連線</translation>
    </message>
    <message>
        <source>Retry Interval</source>
        <translation>重試間隔</translation>
    </message>
    <message>
        <source>Remount on Network Change</source>
        <translation>網路變更時重新裝載</translation>
    </message>
    <message>
        <source>Reconnect After Sleep</source>
        <translation>睡眠後重新連線</translation>
    </message>
</context>
<context>
    <name>larkspire::LarkspireApp</name>
    <message>
        <source>Open Larkspire</source>
        <translation>打開 Larkspire</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Quit Larkspire</source>
        <translation>結束 Larkspire</translation>
    </message>
</context>
<context>
    <name>larkspire::LoadingView</name>
    <message>
        <source>Loading Disks…</source>
        <extracomment>Initial loading text</extracomment>
        <translation>正在載入磁碟…</translation>
    </message>
</context>
<context>
    <name>larkspire::LogsSettingsSection</name>
    <message>
        <source>Logs</source>
        <translation>記錄</translation>
    </message>
    <message>
        <source>Copies Larkspire&apos;s version, macOS version, your on/off settings and the last hour of its log. Paste it into a bug report. It has no passwords, paths or disk and share names.</source>
        <translation>拷貝 Larkspire 的版本、macOS 版本、你的開關設定以及其最近一小時的記錄。請將其貼到錯誤報告中。其中不包含密碼、路徑或磁碟和共享名稱。</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>診斷</translation>
    </message>
    <message>
        <source>Copy Diagnostics</source>
        <translation>拷貝診斷資訊</translation>
    </message>
    <message>
        <source>Collecting…</source>
        <translation>正在收集…</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已拷貝</translation>
    </message>
    <message>
        <source>Could not copy to the clipboard</source>
        <extracomment>Copy Diagnostics status: the clipboard did not take the report</extracomment>
        <translation>無法拷貝到剪貼簿</translation>
    </message>
</context>
<context>
    <name>larkspire::MainView</name>
    <message>
        <source>No Drives Found</source>
        <extracomment>Empty state title</extracomment>
        <translation>找不到磁碟機</translation>
    </message>
    <message>
        <source>Connect a USB drive, SD card, or mount a disk image to see it here.</source>
        <extracomment>Empty state description</extracomment>
        <translation>連接 USB 磁碟機、SD 卡或裝載磁碟映像檔，即可在此處查看。</translation>
    </message>
</context>
<context>
    <name>larkspire::ManagedEntryRow</name>
    <message>
        <source>Remove</source>
        <extracomment>Remove saved entry button</extracomment>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove “%1”</source>
        <extracomment>Accessibility label of a saved entry&apos;s remove button</extracomment>
        <translation>移除「%1」</translation>
    </message>
</context>
<context>
    <name>larkspire::ManagementSettingsView</name>
    <message>
        <source>Ignored Volumes</source>
        <translation>已忽略的宗卷</translation>
    </message>
    <message>
        <source>No Ignored Volumes</source>
        <translation>沒有已忽略的宗卷</translation>
    </message>
    <message>
        <source>Right-click a volume to ignore it. Useful for system partitions like “EFI” that you don&apos;t need to manage.</source>
        <translation>在宗卷上按一下右鍵即可忽略它。適用於「EFI」等不需要管理的系統分割區。</translation>
    </message>
    <message>
        <source>Protected Volumes</source>
        <translation>受保護的宗卷</translation>
    </message>
    <message>
        <source>No Protected Volumes</source>
        <translation>沒有受保護的宗卷</translation>
    </message>
    <message>
        <source>Right-click a volume to protect it from “Unmount All” and sleep actions.</source>
        <translation>在宗卷上按一下右鍵，即可使其不受「全部卸載」和睡眠動作的影響。</translation>
    </message>
    <message>
        <source>Blocked from Auto-Mounting</source>
        <translation>已阻擋自動裝載</translation>
    </message>
    <message>
        <source>No Volumes Blocked from Auto-Mounting</source>
        <translation>沒有被阻擋自動裝載的宗卷</translation>
    </message>
    <message>
        <source>Right-click a volume to prevent it from mounting automatically while Larkspire is running.</source>
        <translation>在宗卷上按一下右鍵，即可防止它在 Larkspire 執行期間自動裝載。</translation>
    </message>
    <message>
        <source>Kept Mounted Volumes</source>
        <translation>保持裝載的宗卷</translation>
    </message>
    <message>
        <source>No Volumes Kept Mounted</source>
        <translation>沒有保持裝載的宗卷</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Keep Mounted (Auto-Reconnect)” to remount it automatically when it drops.</source>
        <translation>在宗卷上按一下右鍵並選擇「保持裝載（自動重新連線）」，即可在其中斷時自動重新裝載。</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <translation>閒置時卸載</translation>
    </message>
    <message>
        <source>No Volumes Unmounted When Idle</source>
        <translation>沒有閒置時卸載的宗卷</translation>
    </message>
    <message>
        <source>Right-click a volume on an external drive and choose “Unmount When Idle” to unmount it after some minutes without reads or writes. A volume still in use stays mounted and is tried again later. Time Machine disks stay mounted.</source>
        <translation>在外接磁碟機上的宗卷按一下右鍵並選擇「閒置時卸載」，即可在其數分鐘沒有讀寫後將其卸載。仍在使用的宗卷會保持裝載，稍後會再試一次。時光機磁碟會保持裝載。</translation>
    </message>
    <message>
        <source>Pinned Volumes</source>
        <translation>已釘選的宗卷</translation>
    </message>
    <message>
        <source>No Pinned Volumes</source>
        <translation>沒有已釘選的宗卷</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Pin to Top” to list it first.</source>
        <translation>在宗卷上按一下右鍵並選擇「釘選到頂端」，即可將其列在最前面。</translation>
    </message>
    <message>
        <source>Custom Mount Points</source>
        <translation>自訂裝載點</translation>
    </message>
    <message>
        <source>No Custom Mount Points</source>
        <translation>沒有自訂裝載點</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Custom Mount Point…” to mount it in a folder of your choice. Removing an entry also removes its system mount rule (/etc/fstab) and may ask for your admin password.</source>
        <translation>在宗卷上按一下右鍵並選擇「自訂裝載點…」，即可將其裝載到你選擇的檔案夾。移除項目也會移除其系統裝載規則（/etc/fstab），並可能要求你輸入管理者密碼。</translation>
    </message>
    <message>
        <source>Not Tracked by Larkspire</source>
        <extracomment>A custom mount point rule in /etc/fstab that Larkspire has no saved entry for</extracomment>
        <translation>未由 Larkspire 追蹤</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <extracomment>Alert title</extracomment>
        <translation>自訂裝載點</translation>
    </message>
    <message>
        <source>Not Written by Larkspire</source>
        <extracomment>A line in /etc/fstab that looks like Larkspire&apos;s own but that Larkspire did not write</extracomment>
        <translation>並非由 Larkspire 寫入</translation>
    </message>
    <message>
        <source>Rule in /etc/fstab</source>
        <translation>/etc/fstab 中的規則</translation>
    </message>
</context>
<context>
    <name>larkspire::ManualSharesSectionHeader</name>
    <message>
        <source>Manually Connected Shares</source>
        <extracomment>Section header</extracomment>
        <translation>手動連線的共享</translation>
    </message>
    <message>
        <source>Eject All Manually Connected Shares</source>
        <translation>推出所有手動連線的共享</translation>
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
        <translation>錯誤代碼：%1（%2）</translation>
    </message>
    <message>
        <source>Error code: %1</source>
        <comment>Network share mount error</comment>
        <translation>錯誤代碼：%1</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <comment>Network share mount error</comment>
        <translation>Apple 已在新版 macOS 中移除對 AFP 的支援。請考慮將此共享切換為 SMB 或 NFS。</translation>
    </message>
    <message>
        <source>Larkspire tried to sign in as “%1” in the domain “%2”.</source>
        <comment>Network share mount error</comment>
        <translation>Larkspire 嘗試以「%1」身分登入網域「%2」。</translation>
    </message>
    <message>
        <source>If it stopped working after a server update, ask the administrator whether the server still accepts SMB 2 or SMB 3 with NTLMv2 sign-in.</source>
        <comment>Network share mount error</comment>
        <translation>若是在伺服器更新後無法使用，請詢問管理者伺服器是否仍接受以 NTLMv2 登入的 SMB 2 或 SMB 3。</translation>
    </message>
    <message>
        <source>Access to the share “%1” was denied by the server.</source>
        <comment>Network share mount error</comment>
        <translation>伺服器拒絕了對共享「%1」的取用。</translation>
    </message>
    <message>
        <source>Check that this account is allowed to use the share.</source>
        <comment>Network share mount error</comment>
        <translation>請確認此帳號有權使用該共享。</translation>
    </message>
    <message>
        <source>Could not mount “%1” at “%2”.

The mount location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%1) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error</comment>
        <translation>無法將「%1」裝載到「%2」。

此裝載位置需要管理者權限。請使用個人專屬檔案夾中的路徑（例如 ~/larkspire/%1），或將自訂裝載點留空以使用預設位置。</translation>
    </message>
    <message>
        <source>The share “%1” was not found on the server “%2”.</source>
        <comment>Network share mount error</comment>
        <translation>在伺服器「%2」上找不到共享「%1」。</translation>
    </message>
    <message>
        <source>Check the spelling of the share name; it is the name the server shares, not a folder path on its disk.</source>
        <comment>Network share mount error</comment>
        <translation>請檢查共享名稱的拼字；它是伺服器共享的名稱，而不是其磁碟上的檔案夾路徑。</translation>
    </message>
    <message>
        <source>Another volume is already mounted at “%1”.</source>
        <comment>Network share mount error</comment>
        <translation>另一個宗卷已裝載於「%1」。</translation>
    </message>
    <message>
        <source>The file-sharing protocol is not supported by this Mac.</source>
        <comment>Network share mount error</comment>
        <translation>這部 Mac 不支援此檔案共享通訊協定。</translation>
    </message>
    <message>
        <source>Could not connect to the server “%1”. Check that it is turned on and reachable from this network.</source>
        <comment>Network share mount error</comment>
        <translation>無法連線到伺服器「%1」。請確認其已開啟且可從此網路連線。</translation>
    </message>
    <message>
        <source>Mounting “%1” timed out. Check that the server is reachable and try again.</source>
        <comment>Network share mount error</comment>
        <translation>裝載「%1」逾時。請確認伺服器可連線，然後再試一次。</translation>
    </message>
    <message>
        <source>The server “%1” refused the connection. Check that file sharing (%2) is turned on on the server.</source>
        <comment>Network share mount error</comment>
        <translation>伺服器「%1」拒絕了連線。請確認伺服器上已開啟檔案共享（%2）。</translation>
    </message>
    <message>
        <source>Authentication failed for “%1”. Check the username and password.</source>
        <comment>Network share mount error</comment>
        <translation>「%1」的認證失敗。請檢查使用者名稱和密碼。</translation>
    </message>
    <message>
        <source>The server “%1” requires a username and password. Enter them in the share’s settings.</source>
        <comment>Network share mount error</comment>
        <translation>伺服器「%1」需要使用者名稱和密碼。請在共享的設定中輸入。</translation>
    </message>
    <message>
        <source>The password for “%1” has expired or must be changed. Change it on the server (for example by signing in on a Windows PC of the domain), then enter the new password in Larkspire.</source>
        <comment>Network share mount error</comment>
        <translation>「%1」的密碼已過期或必須更改。請在伺服器上更改密碼（例如在網域中的 Windows 電腦上登入），然後在 Larkspire 中輸入新密碼。</translation>
    </message>
    <message>
        <source>The server rejected the password for “%1” because of its password policy. Ask the server’s administrator.</source>
        <comment>Network share mount error</comment>
        <translation>伺服器因其密碼原則拒絕了「%1」的密碼。請洽詢伺服器管理者。</translation>
    </message>
    <message>
        <source>The server “%1” supports no protocol version this Mac can use.</source>
        <comment>Network share mount error</comment>
        <translation>伺服器「%1」不支援這部 Mac 可使用的任何通訊協定版本。</translation>
    </message>
    <message>
        <source>The server “%1” supports no protocol version this Mac can use. For SMB, ask its administrator to enable SMB 2 or SMB 3.</source>
        <comment>Network share mount error</comment>
        <translation>伺服器「%1」不支援這部 Mac 可使用的任何通訊協定版本。若為 SMB，請要求其管理者啟用 SMB 2 或 SMB 3。</translation>
    </message>
    <message>
        <source>The server “%1” offers no sign-in method this Mac supports. Ask its administrator to allow NTLMv2 or Kerberos sign-in.</source>
        <comment>Network share mount error</comment>
        <translation>伺服器「%1」未提供這部 Mac 支援的任何登入方式。請要求其管理者允許 NTLMv2 或 Kerberos 登入。</translation>
    </message>
    <message>
        <source>The server “%1” has no shares available to this account.</source>
        <comment>Network share mount error</comment>
        <translation>伺服器「%1」上沒有此帳號可用的共享。</translation>
    </message>
    <message>
        <source>The account for “%1” is restricted: it may be locked, disabled or not allowed to sign in at this time. Ask the server’s administrator.</source>
        <comment>Network share mount error</comment>
        <translation>「%1」的帳號受到限制：可能已被鎖定、停用或目前不允許登入。請洽詢伺服器管理者。</translation>
    </message>
    <message>
        <source>Could not mount “%1”: %2</source>
        <comment>Network share mount error</comment>
        <translation>無法裝載「%1」：%2</translation>
    </message>
    <message>
        <source>Could not mount “%1”.</source>
        <comment>Network share mount error</comment>
        <translation>無法裝載「%1」。</translation>
    </message>
    <message>
        <source>Could not mount “%1”: %2 (error %3).</source>
        <comment>Network share mount error</comment>
        <translation>無法裝載「%1」：%2（錯誤 %3）。</translation>
    </message>
    <message>
        <source>Could not mount “%1” (error %2).</source>
        <comment>Network share mount error</comment>
        <translation>無法裝載「%1」（錯誤 %2）。</translation>
    </message>
    <message>
        <source>“%1” is already connected, probably under a different server name (for example by another app). Disconnect it there and try again.</source>
        <comment>Network share mount error</comment>
        <translation>「%1」已連線，可能使用的是其他伺服器名稱（例如由其他 App 連線）。請在該處中斷連線後再試一次。</translation>
    </message>
    <message>
        <source>If the account belongs to a Windows domain, enter the username as DOMAIN;user, the domain and the user name separated by a semicolon.</source>
        <comment>Network share mount error</comment>
        <translation>如果該帳號屬於 Windows 網域，請將使用者名稱輸入為「網域;使用者」，即用分號分隔網域和使用者名稱。</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkMountPlan</name>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <comment>Deprecated share protocol hint</comment>
        <translation>Apple 已在新版 macOS 中移除對 AFP 的支援。請考慮將此共享切換為 SMB 或 NFS。</translation>
    </message>
    <message>
        <source>Could not mount “%1” at “%2”.

The mount location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%1) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error</comment>
        <translation>無法將「%1」裝載到「%2」。

此裝載位置需要管理者權限。請使用個人專屬檔案夾中的路徑（例如 ~/larkspire/%1），或將自訂裝載點留空以使用預設位置。</translation>
    </message>
    <message>
        <source>“%1” was not mounted: its server address “%2” is not a valid host name or IP address. Correct it in the share’s settings.</source>
        <comment>Network share mount error: 1 = share name, 2 = server address</comment>
        <translation>未裝載「%1」：其伺服器位址「%2」不是有效的主機名稱或 IP 位址。請在共享的設定中更正。</translation>
    </message>
    <message>
        <source>“%1” was not mounted: its name cannot be used as the name of its mount folder (it is empty, “.” or “..”, or holds “/”). Rename the share or give it a custom mount point.</source>
        <comment>Network share mount error: 1 = share name</comment>
        <translation>未裝載「%1」：其名稱無法用作裝載檔案夾的名稱（名稱為空白、為「.」或「..」，或包含「/」）。請重新命名該共享或為其指定自訂裝載點。</translation>
    </message>
    <message>
        <source>“%1” was not mounted at “%2” because that folder is not empty: mounting there would hide its files until the share is unmounted. Choose an empty folder as the mount point.</source>
        <comment>Network share mount error: 1 = share name, 2 = mount point path</comment>
        <translation>未將「%1」裝載到「%2」，因為該檔案夾不是空的：裝載到該處會隱藏其中的檔案，直到共享被卸載。請選擇空的檔案夾作為裝載點。</translation>
    </message>
    <message>
        <source>Mounting “%1” timed out. Check that the server is reachable and try again.</source>
        <comment>Network share mount error</comment>
        <translation>裝載「%1」逾時。請確認伺服器可連線，然後再試一次。</translation>
    </message>
    <message>
        <source>Cannot create mount point at “%1”.

This location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%2) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error: 1 = mount point path, 2 = share name</comment>
        <translation>無法在「%1」建立裝載點。

此位置需要管理者權限。請使用個人專屬檔案夾中的路徑（例如 ~/larkspire/%2），或將自訂裝載點留空以使用預設位置。</translation>
    </message>
    <message>
        <source>Failed to create mount point at “%1”: %2</source>
        <comment>Network share mount error: 1 = mount point path, 2 = system error</comment>
        <translation>無法在「%1」建立裝載點：%2</translation>
    </message>
    <message>
        <source>Unmounting “%1” timed out.</source>
        <comment>Network share unmount error</comment>
        <translation>卸載「%1」逾時。</translation>
    </message>
    <message>
        <source>“%1” is no longer mounted.</source>
        <comment>Network share unmount error</comment>
        <translation>「%1」已不再裝載。</translation>
    </message>
    <message>
        <source>“%1” is busy: a file on it is still in use.</source>
        <comment>Network share unmount error</comment>
        <translation>「%1」忙碌中：其中的某個檔案仍在使用。</translation>
    </message>
    <message>
        <source>Could not unmount “%1”: %2</source>
        <comment>Network share unmount error</comment>
        <translation>無法卸載「%1」：%2</translation>
    </message>
    <message>
        <source>Could not unmount “%1” (code %2).</source>
        <comment>Network share unmount error</comment>
        <translation>無法卸載「%1」（代碼 %2）。</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and try again.</source>
        <comment>Network share mount error: no Secret Service (password store) answers on this desktop</comment>
        <translation>Larkspire 無法讀取「%1」的已儲存密碼：沒有正在執行的密碼儲存服務。請啟動桌面的鑰匙圈（例如 GNOME Keyring 或 KWallet）後重試。</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: the password store is locked. Unlock the desktop&apos;s keyring and try again.</source>
        <comment>Network share mount error: the password store is locked</comment>
        <translation>Larkspire 無法讀取「%1」的已儲存密碼：密碼儲存已鎖定。請解鎖桌面的鑰匙圈後重試。</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1” from the password store.</source>
        <comment>Network share mount error: password store read failed</comment>
        <translation>Larkspire 無法從密碼儲存中讀取「%1」的已儲存密碼。</translation>
    </message>
    <message>
        <source>No saved password was found for “%1”, and the server did not accept the user name without one. Enter the password in Settings → Network Shares and connect again.</source>
        <comment>Network share mount error: the share has a user name but no saved password</comment>
        <translation>找不到「%1」的已儲存密碼，且伺服器不接受沒有密碼的使用者名稱。請在「設定」→「網路共享」中輸入密碼，然後重新連線。</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkServicePickerSheet</name>
    <message>
        <source>Shared Servers on This Network</source>
        <translation>此網路上的共享伺服器</translation>
    </message>
    <message>
        <source>Only servers announcing SMB or NFS on this network are listed.</source>
        <translation>僅列出此網路上廣播 SMB 或 NFS 服務的伺服器。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>Server picker row: the server&apos;s address, then its protocol</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Local network access was denied, so no servers can be listed. Type the server address by hand.</source>
        <extracomment>Network browser permission-denied message</extracomment>
        <translation>區域網路取用權限被拒絕，因此無法列出伺服器。請手動輸入伺服器位址。</translation>
    </message>
    <message>
        <source>Looking for shared servers…</source>
        <extracomment>Network browser searching message</extracomment>
        <translation>正在尋找共享伺服器…</translation>
    </message>
    <message>
        <source>No shared servers found. Type the server address by hand.</source>
        <translation>找不到共享伺服器。請手動輸入伺服器位址。</translation>
    </message>
    <message>
        <source>Servers on this network cannot be listed: the network discovery service is not running. Type the server address by hand.</source>
        <translation>無法列出此網路中的伺服器：網路探索服務未執行。請手動輸入伺服器位址。</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkShareMainRow</name>
    <message>
        <source>Mounts read-only: files on the share cannot be changed or deleted</source>
        <translation>以唯讀方式裝載：無法更改或刪除共享上的檔案</translation>
    </message>
    <message>
        <source>Almost Full</source>
        <translation>即將滿載</translation>
    </message>
    <message>
        <source>Eject</source>
        <comment>Tooltip</comment>
        <extracomment>Tooltip</extracomment>
        <translation>推出</translation>
    </message>
    <message>
        <source>Mount</source>
        <comment>Tooltip</comment>
        <translation>裝載</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkShareRow</name>
    <message>
        <source>Auto-mount</source>
        <translation>自動裝載</translation>
    </message>
    <message>
        <source>Auto-mounts at login</source>
        <translation>登入時自動裝載</translation>
    </message>
    <message>
        <source>Keep Alive</source>
        <translation>保持連線</translation>
    </message>
    <message>
        <source>Reconnects automatically when the share drops</source>
        <translation>共享中斷時自動重新連線</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>唯讀</translation>
    </message>
    <message>
        <source>Mounts read-only: files on the share cannot be changed or deleted</source>
        <translation>以唯讀方式裝載：無法更改或刪除共享上的檔案</translation>
    </message>
    <message>
        <source>Password Rejected</source>
        <extracomment>Badge: the server rejected the share&apos;s password</extracomment>
        <translation>密碼被拒絕</translation>
    </message>
    <message>
        <source>The server rejected the saved password, so Larkspire stopped reconnecting this share. Edit the share to enter the new password.</source>
        <extracomment>Tooltip for the Password Rejected badge</extracomment>
        <translation>伺服器拒絕了儲存的密碼，因此 Larkspire 已停止重新連線此共享。請編輯共享以輸入新密碼。</translation>
    </message>
    <message>
        <source>Deprecated</source>
        <extracomment>Badge for deprecated share protocol</extracomment>
        <translation>已棄用</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <extracomment>Tooltip for deprecated share protocol</extracomment>
        <translation>Apple 已在新版 macOS 中移除對 AFP 的支援。請考慮將此共享切換為 SMB 或 NFS。</translation>
    </message>
    <message>
        <source>Edit Share</source>
        <translation>編輯共享</translation>
    </message>
    <message>
        <source>Delete Share</source>
        <translation>刪除共享</translation>
    </message>
    <message>
        <source>Unmount Share</source>
        <translation>卸載共享</translation>
    </message>
    <message>
        <source>Mount Share</source>
        <translation>裝載共享</translation>
    </message>
    <message>
        <source>Delete “%1”?</source>
        <extracomment>Delete network share confirmation</extracomment>
        <translation>要刪除「%1」嗎？</translation>
    </message>
    <message>
        <source>The share will be unmounted and removed from Larkspire, along with its saved password.</source>
        <translation>此共享將被卸載並從 Larkspire 中移除，其儲存的密碼也會一併移除。</translation>
    </message>
    <message>
        <source>The share will be removed from Larkspire, along with its saved password.</source>
        <translation>此共享將從 Larkspire 中移除，其儲存的密碼也會一併移除。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>“%1” could not be unmounted, so it stays mounted. You can still remove it from Larkspire; no files on the share are touched.

%2</source>
        <extracomment>Remove Anyway alert message</extracomment>
        <translation>無法卸載「%1」，因此它會保持裝載。你仍可將其從 Larkspire 中移除；共享上的檔案不會受到影響。

%2</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Remove a network share that could not be unmounted</extracomment>
        <translation>卸載失敗</translation>
    </message>
    <message>
        <source>Remove Anyway</source>
        <translation>仍要移除</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>在檔案管理員中打開</translation>
    </message>
    <message>
        <source>No Saved Password</source>
        <extracomment>Badge: no password is saved for the share and the server refused its user name without one</extracomment>
        <translation>沒有已儲存的密碼</translation>
    </message>
    <message>
        <source>No password is saved for this share and the server did not accept its user name without one, so Larkspire stopped reconnecting it. Edit the share to enter the password.</source>
        <extracomment>Tooltip for the No Saved Password badge</extracomment>
        <translation>此共享沒有儲存的密碼，且伺服器不接受僅有使用者名稱的連線，因此 Larkspire 已停止重新連線它。請編輯共享以輸入密碼。</translation>
    </message>
    <message>
        <source>No Password Store</source>
        <extracomment>Badge: the share&apos;s saved password cannot be read because no password store (keyring) is running</extracomment>
        <translation>沒有密碼儲存</translation>
    </message>
    <message>
        <source>No password store is running, so the saved password of this share cannot be read. Larkspire stopped reconnecting it until one is. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet).</source>
        <extracomment>Tooltip for the No Password Store badge</extracomment>
        <translation>沒有正在執行的密碼儲存，因此無法讀取此共享已儲存的密碼。Larkspire 已停止重新連線它，直到有密碼儲存執行為止。請啟動桌面的鑰匙圈（例如 GNOME Keyring 或 KWallet）。</translation>
    </message>
    <message>
        <source>Server Unreachable</source>
        <extracomment>Badge: the last mount of the share did not reach its server</extracomment>
        <translation>伺服器無法連線</translation>
    </message>
    <message>
        <source>The last attempt to mount this share did not reach its server. Check that the server is on and that this computer is on its network.</source>
        <extracomment>Tooltip for the Server Unreachable badge</extracomment>
        <translation>上次裝載此共享時未能連線到其伺服器。請確認伺服器已開啟，且這部電腦位於它的網路中。</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkSharesSettingsView</name>
    <message>
        <source>Network Shares</source>
        <translation>網路共享</translation>
    </message>
    <message>
        <source>Import Mounted</source>
        <translation>輸入已裝載的共享</translation>
    </message>
    <message>
        <source>Export or Import Shares</source>
        <translation>輸出或輸入共享</translation>
    </message>
    <message>
        <source>Export your saved shares to a file, or import them on another computer</source>
        <translation>將儲存的共享輸出到檔案，或在另一部電腦上輸入</translation>
    </message>
    <message>
        <source>Export Shares…</source>
        <translation>輸出共享…</translation>
    </message>
    <message>
        <source>Import Shares from File…</source>
        <translation>從檔案輸入共享…</translation>
    </message>
    <message>
        <source>Add Share</source>
        <translation>加入共享</translation>
    </message>
    <message>
        <source>No Network Shares Configured</source>
        <translation>未設定網路共享</translation>
    </message>
    <message>
        <source>Add your SMB, NFS, AFP or WebDAV network shares here to mount them automatically or on demand.</source>
        <translation>在此加入 SMB、NFS、AFP 或 WebDAV 網路共享，以便自動或依需要裝載。</translation>
    </message>
    <message>
        <source>Add Network Share</source>
        <translation>加入網路共享</translation>
    </message>
    <message>
        <source>Larkspire can automatically mount these SMB, NFS, AFP or WebDAV shares at login.</source>
        <translation>Larkspire 可以在登入時自動裝載這些 SMB、NFS、AFP 或 WebDAV 共享。</translation>
    </message>
    <message>
        <source>Could Not Export Shares</source>
        <extracomment>Alert title</extracomment>
        <translation>無法輸出共享</translation>
    </message>
    <message>
        <source>Could Not Import Shares</source>
        <extracomment>Alert title</extracomment>
        <translation>無法輸入共享</translation>
    </message>
    <message>
        <source>Import SMB, NFS or AFP shares that are currently mounted</source>
        <translation>輸入目前已裝載的 SMB、NFS 或 AFP 共享</translation>
    </message>
    <message>
        <source>Passwords are not exported. They stay in your keyring.</source>
        <extracomment>Network share export panel message</extracomment>
        <translation>密碼不會輸出，仍保留在你的鑰匙圈中。</translation>
    </message>
</context>
<context>
    <name>larkspire::NotificationManager</name>
    <message>
        <source>Reconnect Now</source>
        <extracomment>Notification button</extracomment>
        <translation>立即重新連線</translation>
    </message>
    <message>
        <source>Reconnected</source>
        <comment>Notification title</comment>
        <extracomment>Notification: keep-alive reconnected a mount</extracomment>
        <translation>已重新連線</translation>
    </message>
    <message>
        <source>“%1” is mounted again.</source>
        <translation>「%1」已重新裝載。</translation>
    </message>
    <message>
        <source>Cannot Reconnect</source>
        <comment>Notification title</comment>
        <extracomment>Notification: keep-alive reconnect failed</extracomment>
        <translation>無法重新連線</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t reconnect “%1”. It will keep trying.</source>
        <translation>Larkspire 無法重新連線「%1」，將會繼續嘗試。</translation>
    </message>
    <message>
        <source>Password Rejected</source>
        <comment>Notification title</comment>
        <extracomment>Notification: share password rejected; share name</extracomment>
        <translation>密碼被拒絕</translation>
    </message>
    <message>
        <source>The server rejected the password for “%1”. Larkspire stopped reconnecting it so the account doesn&apos;t get locked. Update the password in Settings → Network Shares.</source>
        <translation>伺服器拒絕了「%1」的密碼。為避免帳號被鎖定，Larkspire 已停止重新連線。請在「設定」→「網路共享」中更新密碼。</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <comment>Notification title</comment>
        <translation>閒置時卸載</translation>
    </message>
    <message>
        <source>Blocked Disk Still Mounted</source>
        <comment>Notification title</comment>
        <extracomment>Notification: blocked volume could not be unmounted at startup</extracomment>
        <translation>被阻擋的磁碟仍在裝載中</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t unmount the blocked volume “%1”, probably because it is in use.</source>
        <translation>Larkspire 無法卸載被阻擋的宗卷「%1」，可能是因為它正在使用中。</translation>
    </message>
    <message>
        <source>Disk Is Failing</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a disk&apos;s SMART status is failing</extracomment>
        <translation>磁碟即將故障</translation>
    </message>
    <message>
        <source>“%1” reports a failing SMART status. Back up its data now.</source>
        <translation>「%1」回報 SMART 狀態即將故障。請立即備份其資料。</translation>
    </message>
    <message>
        <source>Disconnected Without Ejecting</source>
        <comment>Notification title</comment>
        <translation>未推出即中斷連線</translation>
    </message>
    <message>
        <source>“%1” was disconnected without being ejected. Check your files.</source>
        <extracomment>Notification: a disk was pulled out while its volume was mounted</extracomment>
        <translation>「%1」在未推出的情況下中斷連線。請檢查你的檔案。</translation>
    </message>
    <message>
        <source>Volume Almost Full</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a volume is almost full</extracomment>
        <translation>宗卷即將滿載</translation>
    </message>
    <message>
        <source>“%1” is %2% full. Free up space before copies and backups start failing.</source>
        <translation>「%1」已使用 %2%。請在拷貝和備份開始失敗前釋放空間。</translation>
    </message>
    <message>
        <source>Network Share Almost Full</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a volume is almost full</extracomment>
        <translation>網路共享即將滿載</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <extracomment>Fallback error message</extracomment>
        <translation>不明錯誤</translation>
    </message>
    <message>
        <source>Could Not Mount at Login</source>
        <comment>Notification title</comment>
        <extracomment>Notification: login share given up; share name, error</extracomment>
        <translation>登入時無法裝載</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t mount “%1” after several tries: %2</source>
        <translation>Larkspire 多次嘗試後仍無法裝載「%1」：%2</translation>
    </message>
    <message>
        <source>Unmount Before Sleep Unfinished</source>
        <comment>Notification title</comment>
        <extracomment>Notification: unmount on sleep timed out</extracomment>
        <translation>睡眠前卸載未完成</translation>
    </message>
    <message>
        <source>Some disks were still unmounting when the computer went to sleep. Check that they are unmounted before disconnecting them.</source>
        <translation>電腦進入睡眠時，部分磁碟仍在卸載中。中斷連線前，請確認它們已卸載。</translation>
    </message>
    <message>
        <source>Disks Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>睡眠前未卸載磁碟</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these disks before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of volume names</extracomment>
        <translation>電腦進入睡眠前，Larkspire 無法卸載這些磁碟：%1。</translation>
    </message>
    <message numerus="yes">
        <source>wake.notRemounted</source>
        <translation>
            <numerusform>喚醒後有 %n 個項目未重新裝載：%1。</numerusform>
        </translation>
    </message>
    <message>
        <source>Disks Were Not Mounted Again</source>
        <comment>Notification title</comment>
        <translation>磁碟未重新裝載</translation>
    </message>
    <message>
        <source>No Saved Password</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a share with a user name has no saved password; share name</extracomment>
        <translation>沒有已儲存的密碼</translation>
    </message>
    <message>
        <source>No saved password was found for “%1”, and the server did not accept the user name without one. Larkspire stopped reconnecting it. Enter the password in Settings → Network Shares.</source>
        <translation>找不到「%1」的已儲存密碼，且伺服器不接受沒有密碼的使用者名稱。Larkspire 已停止重新連線。請在「設定」→「網路共享」中輸入密碼。</translation>
    </message>
    <message>
        <source>No Password Store</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a share&apos;s saved password cannot be read because no password store runs; share name</extracomment>
        <translation>沒有密碼儲存</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: no password store is running. It stopped reconnecting the share until one is. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet).</source>
        <translation>Larkspire 無法讀取「%1」已儲存的密碼：沒有正在執行的密碼儲存。它已停止重新連線該共享，直到有密碼儲存執行為止。請啟動桌面的鑰匙圈（例如 GNOME Keyring 或 KWallet）。</translation>
    </message>
    <message>
        <source>Enter Password…</source>
        <extracomment>Notification button: opens the saved network shares in Settings</extracomment>
        <translation>輸入密碼…</translation>
    </message>
    <message>
        <source>Shares Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>睡眠前未卸載共享</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these network shares before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of network share names</extracomment>
        <translation>電腦進入睡眠前，Larkspire 無法卸載這些網路共享：%1。</translation>
    </message>
    <message>
        <source>Disks and Shares Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>睡眠前未卸載磁碟和共享</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these disks and network shares before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of volume names, then of network share names</extracomment>
        <translation>電腦進入睡眠前，Larkspire 無法卸載這些磁碟和網路共享：%1。</translation>
    </message>
    <message>
        <source>Some network shares were still unmounting when the computer went to sleep. They may have stayed mounted.</source>
        <extracomment>Notification: unmount on sleep timed out while only network shares were still being handled</extracomment>
        <translation>電腦進入睡眠時，部分網路共享仍在卸載中。它們可能仍處於裝載狀態。</translation>
    </message>
    <message>
        <source>Some disks and network shares were still unmounting when the computer went to sleep. Check that the disks are unmounted before disconnecting them.</source>
        <extracomment>Notification: unmount on sleep timed out while both disks and network shares were still being handled</extracomment>
        <translation>電腦進入睡眠時，部分磁碟和網路共享仍在卸載中。中斷連線前，請確認磁碟已卸載。</translation>
    </message>
</context>
<context>
    <name>larkspire::PermissionsSettingsSection</name>
    <message>
        <source>Permissions</source>
        <translation>權限</translation>
    </message>
    <message>
        <source>Full Disk Access lets Larkspire see every disk type and read storage details. On this computer, Larkspire has it when your user may read the folder %1: allow that in your file manager or with chmod u+rx.</source>
        <translation>完整磁碟取用權限可讓 Larkspire 看到所有類型的磁碟並讀取儲存空間詳細資訊。在這部電腦上，只要你的使用者可以讀取檔案夾 %1，Larkspire 就擁有此權限：請在檔案管理員中或用 chmod u+rx 允許讀取。</translation>
    </message>
    <message>
        <source>Full Disk Access</source>
        <translation>完整磁碟取用權限</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>打開檔案夾</translation>
    </message>
    <message>
        <source>Granted</source>
        <translation>已授權</translation>
    </message>
    <message>
        <source>Not Granted</source>
        <translation>未授權</translation>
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
        <translation>立即重新連線</translation>
    </message>
</context>
<context>
    <name>larkspire::SavedSharesSectionHeader</name>
    <message>
        <source>Saved Network Shares</source>
        <extracomment>Section header</extracomment>
        <translation>已儲存的網路共享</translation>
    </message>
    <message>
        <source>Mount All Saved Shares</source>
        <translation>裝載所有已儲存的共享</translation>
    </message>
    <message>
        <source>Unmount All Saved Shares</source>
        <translation>卸載所有已儲存的共享</translation>
    </message>
</context>
<context>
    <name>larkspire::SettingsView</name>
    <message>
        <source>Larkspire Settings</source>
        <translation>Larkspire 設定</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>Network Shares</source>
        <translation>網路共享</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutRecorderButton</name>
    <message>
        <source>Press Shortcut…</source>
        <comment>Keyboard shortcut recorder prompt</comment>
        <translation>請按下快速鍵…</translation>
    </message>
    <message>
        <source>Not Set</source>
        <comment>Keyboard shortcut recorder: no shortcut assigned</comment>
        <translation>未設定</translation>
    </message>
    <message>
        <source>Shortcut for “%1”</source>
        <extracomment>Accessibility label of a keyboard shortcut recorder; %1 is the action</extracomment>
        <translation>「%1」的快速鍵</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutRow</name>
    <message>
        <source>Clear Shortcut</source>
        <comment>Tooltip</comment>
        <translation>清除快速鍵</translation>
    </message>
    <message>
        <source>Already used by %1. Choose a different shortcut.</source>
        <comment>Duplicate keyboard shortcut warning; %1 = the other action&apos;s name</comment>
        <translation>已被「%1」使用。請選擇其他快速鍵。</translation>
    </message>
    <message>
        <source>This shortcut needs ⌘ or ⌃. Click it to record a new one.</source>
        <translation>此快速鍵需要包含 ⌘ 或 ⌃。按一下以錄製新的快速鍵。</translation>
    </message>
    <message>
        <source>This shortcut is used by another app. Choose a different one.</source>
        <translation>此快速鍵已被另一個 App 使用。請選擇其他快速鍵。</translation>
    </message>
    <message>
        <source>This shortcut needs Super or Ctrl. Click it to record a new one.</source>
        <translation>此快速鍵需要包含 Super 或 Ctrl。按一下以錄製新的快速鍵。</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutsLanguageSettingsSection</name>
    <message>
        <source>System Default</source>
        <translation>系統預設</translation>
    </message>
    <message>
        <source>Shortcuts &amp; Language</source>
        <translation>快速鍵與語言</translation>
    </message>
    <message>
        <source>Enable Keyboard Shortcuts</source>
        <translation>啟用鍵盤快速鍵</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Click a shortcut to record a new key combination. It must include ⌘ or ⌃. Some shortcuts may be reserved by macOS or another app.</source>
        <translation>按一下快速鍵以錄製新的按鍵組合。組合必須包含 ⌘ 或 ⌃。某些快速鍵可能已由 macOS 或其他 App 保留。</translation>
    </message>
    <message>
        <source>Shortcut Already Assigned</source>
        <translation>快速鍵已被指定</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>好</translation>
    </message>
    <message>
        <source>Restart Required</source>
        <translation>需要重新啟動</translation>
    </message>
    <message>
        <source>Please restart Larkspire for the language change to take effect.</source>
        <translation>請重新啟動 Larkspire 以套用語言變更。</translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation>立即重新啟動</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>稍後</translation>
    </message>
    <message>
        <source>Could Not Restart</source>
        <translation>無法重新啟動</translation>
    </message>
    <message>
        <source>Click a shortcut to record a new key combination. It must include Super or Ctrl. Some shortcuts may be reserved by the desktop or another app.</source>
        <translation>按一下快速鍵以錄製新的按鍵組合。組合必須包含 Super 或 Ctrl。某些快速鍵可能已由桌面環境或其他 App 保留。</translation>
    </message>
    <message>
        <source>Larkspire could not restart itself. Start it again from the desktop’s application menu.</source>
        <translation>Larkspire 無法自行重新啟動。請從桌面的應用程式選單中再次啟動它。</translation>
    </message>
</context>
<context>
    <name>larkspire::SingleInstance</name>
    <message>
        <source>Larkspire is already running; its Settings window was opened.</source>
        <translation>Larkspire 已在執行；已打開其「設定」視窗。</translation>
    </message>
    <message>
        <source>Larkspire is already running; its popover was opened.</source>
        <translation>Larkspire 已在執行；已打開其彈出式視窗。</translation>
    </message>
    <message>
        <source>Larkspire is already running but did not answer within %1 seconds (%2). It may be stopped or hung: end process %3, then start Larkspire again.</source>
        <translation>Larkspire 已在執行，但在 %1 秒內沒有回應（%2）。它可能已停止或當掉：請結束程序 %3，然後重新啟動 Larkspire。</translation>
    </message>
    <message>
        <source>Larkspire is already running but did not answer within %1 seconds (%2).</source>
        <translation>Larkspire 已在執行，但在 %1 秒內沒有回應（%2）。</translation>
    </message>
    <message>
        <source>no answer</source>
        <extracomment>Why a running Larkspire did not take a later start&apos;s request: it sent nothing back.</extracomment>
        <translation>無回應</translation>
    </message>
</context>
<context>
    <name>larkspire::UnsupportedCustomMountRulesView</name>
    <message>
        <source>Unsafe Custom Mount Rules</source>
        <translation>不安全的自訂裝載規則</translation>
    </message>
    <message>
        <source>File System: %1</source>
        <extracomment>File system type of an /etc/fstab rule</extracomment>
        <translation>檔案系統：%1</translation>
    </message>
    <message>
        <source>Remove Rule</source>
        <extracomment>Removes an /etc/fstab rule</extracomment>
        <translation>移除規則</translation>
    </message>
    <message>
        <source>Remove “%1”</source>
        <extracomment>Accessibility label of a saved entry&apos;s remove button</extracomment>
        <translation>移除「%1」</translation>
    </message>
</context>
<context>
    <name>larkspire::UpdateAvailableBanner</name>
    <message>
        <source>View…</source>
        <extracomment>Button: open the update window</extracomment>
        <translation>檢視…</translation>
    </message>
    <message>
        <source>Larkspire %1 is available</source>
        <extracomment>Popover</extracomment>
        <translation>Larkspire %1 現已推出</translation>
    </message>
</context>
<context>
    <name>larkspire::VolumeRowView</name>
    <message>
        <source>Snapshots</source>
        <extracomment>Snapshots section label</extracomment>
        <translation>快照</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <translation>正在驗證…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>正在重新連線…</translation>
    </message>
</context>
</TS>
