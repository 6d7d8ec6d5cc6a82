<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi" sourcelanguage="en">
<context>
    <name>AccessibilityLabels</name>
    <message>
        <source>Eject “%1”</source>
        <extracomment>Accessibility label of the Eject button</extracomment>
        <translation>Đẩy ra “%1”</translation>
    </message>
    <message>
        <source>Mount “%1”</source>
        <extracomment>Accessibility label of the Mount button</extracomment>
        <translation>Gắn “%1”</translation>
    </message>
    <message>
        <source>Unmount “%1”</source>
        <extracomment>Accessibility label of the Unmount button</extracomment>
        <translation>Tháo gắn “%1”</translation>
    </message>
    <message>
        <source>Edit “%1”</source>
        <extracomment>Accessibility label of the Edit button</extracomment>
        <translation>Sửa “%1”</translation>
    </message>
    <message>
        <source>Delete “%1”</source>
        <extracomment>Accessibility label of the Delete button</extracomment>
        <translation>Xóa “%1”</translation>
    </message>
    <message>
        <source>Accessibility Busy</source>
        <comment>Busy</comment>
        <translation>Đang bận</translation>
    </message>
    <message>
        <source>Open in File Manager “%1”</source>
        <extracomment>Accessibility label of the Open in File Manager button</extracomment>
        <translation>Mở trong trình quản lý tệp “%1”</translation>
    </message>
</context>
<context>
    <name>ActionTitles</name>
    <message>
        <source>Mount All Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>Gắn tất cả các ổ</translation>
    </message>
    <message>
        <source>Unmount All Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>Tháo gắn tất cả các ổ</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <comment>Shortcuts action title</comment>
        <translation>Đẩy tất cả ổ đĩa ngoài ra</translation>
    </message>
    <message>
        <source>Mount All Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>Gắn tất cả tài nguyên chia sẻ mạng</translation>
    </message>
    <message>
        <source>Unmount All Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>Tháo gắn tất cả tài nguyên chia sẻ mạng</translation>
    </message>
    <message>
        <source>Get Mounted Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>Lấy các ổ đã gắn</translation>
    </message>
    <message>
        <source>Get Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>Lấy các tài nguyên chia sẻ mạng</translation>
    </message>
    <message>
        <source>Mount Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>Gắn ổ</translation>
    </message>
    <message>
        <source>Unmount Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>Tháo gắn ổ</translation>
    </message>
    <message>
        <source>Eject Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>Đẩy ổ ra</translation>
    </message>
    <message>
        <source>Is Volume Mounted</source>
        <comment>Shortcuts action title</comment>
        <translation>Kiểm tra ổ đã được gắn chưa</translation>
    </message>
    <message>
        <source>Mount Network Share</source>
        <comment>Shortcuts action title</comment>
        <translation>Gắn tài nguyên chia sẻ mạng</translation>
    </message>
    <message>
        <source>Unmount Network Share</source>
        <comment>Shortcuts action title</comment>
        <translation>Tháo gắn tài nguyên chia sẻ mạng</translation>
    </message>
    <message>
        <source>Mount all volumes with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Gắn tất cả các ổ bằng %1</translation>
    </message>
    <message>
        <source>Mount all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Gắn tất cả ổ đĩa bằng %1</translation>
    </message>
    <message>
        <source>Unmount all volumes with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Tháo gắn tất cả các ổ bằng %1</translation>
    </message>
    <message>
        <source>Unmount all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Tháo gắn tất cả ổ đĩa bằng %1</translation>
    </message>
    <message>
        <source>Eject all external disks with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Đẩy tất cả ổ đĩa ngoài ra bằng %1</translation>
    </message>
    <message>
        <source>Eject all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Đẩy tất cả ổ đĩa ra bằng %1</translation>
    </message>
    <message>
        <source>Mount a network share with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Gắn một tài nguyên chia sẻ mạng bằng %1</translation>
    </message>
    <message>
        <source>Unmount a network share with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Tháo gắn một tài nguyên chia sẻ mạng bằng %1</translation>
    </message>
    <message>
        <source>Mount all network shares with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Gắn tất cả tài nguyên chia sẻ mạng bằng %1</translation>
    </message>
    <message>
        <source>Unmount all network shares with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Tháo gắn tất cả tài nguyên chia sẻ mạng bằng %1</translation>
    </message>
    <message>
        <source>Mount a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Gắn một ổ bằng %1</translation>
    </message>
    <message>
        <source>Unmount a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Tháo gắn một ổ bằng %1</translation>
    </message>
    <message>
        <source>Eject a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Đẩy một ổ ra bằng %1</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Settings Could Not Be Read</source>
        <extracomment>Alert title</extracomment>
        <translation>Không thể đọc cài đặt</translation>
    </message>
    <message>
        <source>The settings file was damaged, so Larkspire started with default settings. The damaged file was kept as:

%1</source>
        <extracomment>Alert message; %1 is the path of the kept copy</extracomment>
        <translation>Tệp cài đặt bị hỏng nên Larkspire đã khởi động với cài đặt mặc định. Tệp bị hỏng được giữ lại tại:

%1</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button title</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Full Disk Access Recommended</source>
        <extracomment>Alert title</extracomment>
        <translation>Nên cấp Quyền truy cập toàn bộ ổ đĩa</translation>
    </message>
    <message>
        <source>To ensure Larkspire can see all disk types and prevent errors, please grant Full Disk Access.

On this computer, Larkspire has it when your user may read the folder %1. Click “Open Folder” to show it in your file manager, then allow reading it, or run chmod u+rx on it.</source>
        <extracomment>Alert message</extracomment>
        <translation>Để Larkspire có thể thấy mọi loại ổ đĩa và tránh lỗi, vui lòng cấp Quyền truy cập toàn bộ ổ đĩa.

Trên máy tính này, Larkspire có quyền đó khi người dùng của bạn đọc được thư mục %1. Bấm “Mở thư mục” để hiện thư mục trong trình quản lý tệp, rồi cho phép đọc nó, hoặc chạy chmod u+rx cho nó.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <extracomment>Button title</extracomment>
        <translation>Mở thư mục</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Button title</extracomment>
        <translation>Để sau</translation>
    </message>
    <message>
        <source>Could Not Open the Settings</source>
        <translation>Không thể mở cài đặt</translation>
    </message>
</context>
<context>
    <name>BehaviorSettingsSection</name>
    <message>
        <source>Updating startup rules…</source>
        <translation>Đang cập nhật quy tắc khởi động…</translation>
    </message>
    <message numerus="yes">
        <source>startup.blocked.count</source>
        <translation>
            <numerusform>%n ổ đĩa có quy tắc khởi động.</numerusform>
        </translation>
    </message>
    <message>
        <source>No disk has a startup rule yet. Blocked disks get one the next time they&apos;re connected.</source>
        <translation>Chưa có ổ đĩa nào có quy tắc khởi động. Các ổ đĩa bị chặn sẽ nhận quy tắc vào lần kết nối tới.</translation>
    </message>
    <message>
        <source>Login Item Error</source>
        <comment>Larkspire could not change its login item: %1</comment>
        <extracomment>Login item failure</extracomment>
        <translation>Larkspire không thể thay đổi mục đăng nhập của mình: %1</translation>
    </message>
</context>
<context>
    <name>BlockingProcessNames</name>
    <message>
        <source>Spotlight indexing</source>
        <extracomment>Blocking process: Spotlight is indexing the disk</extracomment>
        <translation>Lập chỉ mục Spotlight</translation>
    </message>
    <message>
        <source>Terminal shell</source>
        <extracomment>Blocking process: a shell (zsh, bash) open on the disk</extracomment>
        <translation>Shell của Terminal</translation>
    </message>
    <message>
        <source>macOS file tracking</source>
        <extracomment>Blocking process: fseventsd, records file changes</extracomment>
        <translation>Theo dõi tệp của macOS</translation>
    </message>
    <message>
        <source>Malware scan</source>
        <extracomment>Blocking process: XProtect scanning the disk</extracomment>
        <translation>Quét phần mềm độc hại</translation>
    </message>
    <message>
        <source>Disk check</source>
        <extracomment>Blocking process: fsck checking the disk</extracomment>
        <translation>Kiểm tra ổ đĩa</translation>
    </message>
</context>
<context>
    <name>BulkVolumeActions</name>
    <message>
        <source>Failed to eject “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Không thể đẩy “%1” ra vì “%2” đang sử dụng nó.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Không thể đẩy “%1” ra vì một ứng dụng khác đang sử dụng nó.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because one of its volumes is busy or in use.</source>
        <extracomment>Error message</extracomment>
        <translation>Không thể đẩy “%1” ra vì một trong các ổ của nó đang bận hoặc đang được dùng.</translation>
    </message>
    <message>
        <source>diskutil exited with code %1.</source>
        <extracomment>Disk operation error; process exit code</extracomment>
        <translation>diskutil đã thoát với mã %1.</translation>
    </message>
    <message>
        <source>The operation timed out after %1&#xa0;seconds.</source>
        <extracomment>Disk operation error; number of seconds</extracomment>
        <translation>Thao tác đã hết thời gian sau %1&#xa0;giây.</translation>
    </message>
</context>
<context>
    <name>BusFailureCause</name>
    <message>
        <source>the session bus gave no reason</source>
        <translation>bus phiên không cho biết lý do</translation>
    </message>
    <message>
        <source>the session bus answered with the error %1</source>
        <translation>bus phiên trả về lỗi %1</translation>
    </message>
    <message>
        <source>no address</source>
        <translation>không có địa chỉ</translation>
    </message>
    <message>
        <source>no session bus answers at %1</source>
        <translation>không có bus phiên nào phản hồi tại %1</translation>
    </message>
    <message>
        <source>%1 is not the address of a bus</source>
        <translation>%1 không phải là địa chỉ của một bus</translation>
    </message>
    <message>
        <source>the session bus at %1 refused this user</source>
        <translation>bus phiên tại %1 đã từ chối người dùng này</translation>
    </message>
    <message>
        <source>the session bus at %1 did not answer in time</source>
        <translation>bus phiên tại %1 không phản hồi kịp</translation>
    </message>
    <message>
        <source>no answer came in time</source>
        <translation>không có phản hồi kịp thời</translation>
    </message>
    <message>
        <source>only the user who runs Larkspire may run its actions</source>
        <translation>chỉ người dùng đang chạy Larkspire mới có thể chạy các tác vụ của nó</translation>
    </message>
    <message>
        <source>the session bus is out of resources</source>
        <translation>bus phiên đã quá tải</translation>
    </message>
    <message>
        <source>the connection to the session bus was lost</source>
        <translation>mất kết nối với bus phiên</translation>
    </message>
</context>
<context>
    <name>CircularProgressRing</name>
    <message>
        <source>Accessibility Percent Used</source>
        <comment>%1% used</comment>
        <translation>Đã dùng %1%</translation>
    </message>
</context>
<context>
    <name>CustomMountPointValidator</name>
    <message>
        <source>Custom Mount Point Empty Path</source>
        <comment>Enter a folder for the mount point.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Hãy nhập một thư mục làm điểm gắn.</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Absolute</source>
        <comment>The mount point must be a full path starting with “/”.</comment>
        <translation>Điểm gắn phải là đường dẫn đầy đủ bắt đầu bằng “/”.</translation>
    </message>
    <message>
        <source>Custom Mount Point Cannot Be Root</source>
        <comment>The mount point cannot be the root folder “/”.</comment>
        <translation>Điểm gắn không thể là thư mục gốc “/”.</translation>
    </message>
    <message>
        <source>Custom Mount Point Control Characters</source>
        <comment>The folder or the volume holds a line break or another control character that /etc/fstab cannot hold.</comment>
        <translation>Thư mục hoặc ổ chứa dấu xuống dòng hoặc ký tự điều khiển khác mà /etc/fstab không thể chứa.</translation>
    </message>
    <message>
        <source>Custom Mount Point In Use</source>
        <comment>“%1” is already mounted at this folder.</comment>
        <extracomment>Custom mount point validation; %1 = the name of the volume mounted there</extracomment>
        <translation>“%1” đã được gắn tại thư mục này.</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Folder</source>
        <comment>The mount point must be a folder, not a file.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Điểm gắn phải là một thư mục, không phải tệp.</translation>
    </message>
    <message>
        <source>Custom Mount Point Symbolic Link</source>
        <comment>“%1” is a symbolic link. Choose the folder it points to, or another folder.</comment>
        <extracomment>Custom mount point validation; %1 = the path of the symbolic link in it</extracomment>
        <translation>“%1” là một liên kết tượng trưng. Hãy chọn thư mục mà nó trỏ tới, hoặc một thư mục khác.</translation>
    </message>
    <message>
        <source>Custom Mount Point Part Not Folder</source>
        <comment>“%1” is a file, not a folder, so the mount point cannot lie inside it. Choose another folder.</comment>
        <extracomment>Custom mount point validation; %1 = the part of the path that is a file, not a folder</extracomment>
        <translation>“%1” là một tệp, không phải thư mục, nên điểm gắn không thể nằm bên trong nó. Hãy chọn một thư mục khác.</translation>
    </message>
    <message>
        <source>Mount Point Dot Folder</source>
        <comment>“%1” passes through “.” or “..”. Enter the folder’s full path without them.</comment>
        <extracomment>Mount point validation; %1 = the folder path as stored</extracomment>
        <translation>“%1” đi qua “.” hoặc “..”. Hãy nhập đường dẫn đầy đủ của thư mục, không có chúng.</translation>
    </message>
    <message>
        <source>You may not create folders there.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Bạn không có quyền tạo thư mục ở đó.</translation>
    </message>
    <message>
        <source>The disk that would hold it is read-only.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Ổ đĩa sẽ chứa nó chỉ đọc.</translation>
    </message>
    <message>
        <source>The disk that would hold it is full.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Ổ đĩa sẽ chứa nó đã đầy.</translation>
    </message>
    <message>
        <source>A folder on its path is missing.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Không tìm thấy một thư mục trên đường dẫn của nó.</translation>
    </message>
    <message>
        <source>A part of its path is a file, not a folder.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Một phần đường dẫn của nó là tệp, không phải thư mục.</translation>
    </message>
    <message>
        <source>A name in its path is too long.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Một tên trong đường dẫn của nó quá dài.</translation>
    </message>
    <message>
        <source>A part of its path is a symbolic link.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Một phần đường dẫn của nó là liên kết tượng trưng.</translation>
    </message>
    <message>
        <source>The disk that would hold it did not respond correctly.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Ổ đĩa sẽ chứa nó không phản hồi đúng.</translation>
    </message>
    <message>
        <source>The system refused it (error %1).</source>
        <extracomment>Why a mount point folder could not be created; %1 = the system&apos;s error number</extracomment>
        <translation>Hệ thống đã từ chối (lỗi %1).</translation>
    </message>
</context>
<context>
    <name>DiskAndVolumesView</name>
    <message>
        <source>APFS Container • %1</source>
        <extracomment>APFS container row; %1 is its device name</extracomment>
        <translation>Vùng chứa APFS • %1</translation>
    </message>
</context>
<context>
    <name>DiskHeaderRow</name>
    <message>
        <source>SMART status: failing — back up this disk</source>
        <translation>Trạng thái SMART: sắp hỏng — hãy sao lưu ổ đĩa này</translation>
    </message>
    <message>
        <source>A volume on this disk is protected. Turn off Protect to eject it.</source>
        <extracomment>Tooltip</extracomment>
        <translation>Một ổ trên ổ đĩa này đang được bảo vệ. Hãy tắt Bảo vệ để đẩy ra.</translation>
    </message>
    <message>
        <source>Eject</source>
        <extracomment>Tooltip</extracomment>
        <translation>Đẩy ra</translation>
    </message>
    <message>
        <source>Accessibility Expanded</source>
        <comment>Expanded</comment>
        <extracomment>Accessibility value of a disk row whose volumes are shown</extracomment>
        <translation>Đã mở rộng</translation>
    </message>
    <message>
        <source>Accessibility Collapsed</source>
        <comment>Collapsed</comment>
        <extracomment>Accessibility value of a disk row whose volumes are hidden</extracomment>
        <translation>Đã thu gọn</translation>
    </message>
</context>
<context>
    <name>DiskListParser</name>
    <message>
        <source>Unknown</source>
        <extracomment>Unknown connection type</extracomment>
        <translation>Không xác định</translation>
    </message>
    <message>
        <source>Apple RAID</source>
        <extracomment>Apple RAID</extracomment>
        <translation>RAID của Apple</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <extracomment>Disk Image</extracomment>
        <translation>Ảnh đĩa</translation>
    </message>
    <message>
        <source>Could not read storage details.</source>
        <extracomment>Shown when a volume&apos;s used/free space cannot be read</extracomment>
        <translation>Không thể đọc chi tiết dung lượng.</translation>
    </message>
</context>
<context>
    <name>DiskUsage</name>
    <message>
        <source>DiskUsageUsedFree</source>
        <comment>%1 / %2 (%3 free)</comment>
        <translation>%1 / %2 (còn trống %3)</translation>
    </message>
</context>
<context>
    <name>DiskUtilErrorClassifier</name>
    <message>
        <source>An unknown error occurred while trying to mount “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>Đã xảy ra lỗi không xác định khi gắn “%1”.</translation>
    </message>
    <message>
        <source>An unknown error occurred while trying to unmount “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>Đã xảy ra lỗi không xác định khi tháo gắn “%1”.</translation>
    </message>
    <message>
        <source>An unknown error occurred while trying to eject “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>Đã xảy ra lỗi không xác định khi đẩy “%1” ra.</translation>
    </message>
    <message>
        <source>Failed to mount “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Không thể gắn “%1” vì “%2” đang sử dụng nó.</translation>
    </message>
    <message>
        <source>Failed to unmount “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Không thể tháo gắn “%1” vì “%2” đang sử dụng nó.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Không thể đẩy “%1” ra vì “%2” đang sử dụng nó.</translation>
    </message>
    <message>
        <source>Failed to mount “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Không thể gắn “%1” vì một ứng dụng khác đang sử dụng nó.</translation>
    </message>
    <message>
        <source>Failed to unmount “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Không thể tháo gắn “%1” vì một ứng dụng khác đang sử dụng nó.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Không thể đẩy “%1” ra vì một ứng dụng khác đang sử dụng nó.</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Gắn không thành công</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Tháo gắn không thành công</translation>
    </message>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Đẩy ra không thành công</translation>
    </message>
    <message>
        <source>The “EFI” partition cannot be mounted directly. This is a special system partition and this behavior is normal.</source>
        <extracomment>Error message</extracomment>
        <translation>Không thể gắn trực tiếp phân vùng “EFI”. Đây là phân vùng hệ thống đặc biệt và hiện tượng này là bình thường.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because one of its volumes is busy or in use.</source>
        <extracomment>Error message</extracomment>
        <translation>Không thể đẩy “%1” ra vì một trong các ổ của nó đang bận hoặc đang được dùng.</translation>
    </message>
    <message>
        <source>diskutil exited with code %1.</source>
        <extracomment>Disk operation error; process exit code</extracomment>
        <translation>diskutil đã thoát với mã %1.</translation>
    </message>
    <message>
        <source>Details:</source>
        <extracomment>Error details prefix, before the tool&apos;s own output on the next line (French puts a space before the colon)</extracomment>
        <translation>Chi tiết:</translation>
    </message>
    <message>
        <source>The operation timed out after %1&#xa0;seconds.</source>
        <extracomment>Disk operation error; number of seconds</extracomment>
        <translation>Thao tác đã hết thời gian sau %1&#xa0;giây.</translation>
    </message>
</context>
<context>
    <name>DriveListView</name>
    <message>
        <source>Pinned</source>
        <translation>Đã ghim</translation>
    </message>
    <message>
        <source>Internal Disks</source>
        <translation>Ổ đĩa trong</translation>
    </message>
    <message>
        <source>External Disks</source>
        <translation>Ổ đĩa ngoài</translation>
    </message>
    <message>
        <source>Disk Images</source>
        <translation>Ảnh đĩa</translation>
    </message>
</context>
<context>
    <name>DriveManager</name>
    <message>
        <source>Larkspire could not get disk information. The system may be busy, a disk may be unresponsive, or permissions may be incorrect.</source>
        <extracomment>Final refresh error message</extracomment>
        <translation>Larkspire không thể lấy thông tin ổ đĩa. Có thể hệ thống đang bận, một ổ đĩa không phản hồi hoặc quyền truy cập không đúng.</translation>
    </message>
    <message>
        <source>Could not eject: %1</source>
        <extracomment>Bulk eject failure; list of disk names</extracomment>
        <translation>Không thể đẩy ra: %1</translation>
    </message>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Đẩy ra không thành công</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Tháo gắn không thành công</translation>
    </message>
    <message>
        <source>Could not unmount: %1</source>
        <extracomment>Bulk unmount failure; list of volume names</extracomment>
        <translation>Không thể tháo gắn: %1</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Gắn không thành công</translation>
    </message>
    <message>
        <source>Could not mount: %1</source>
        <extracomment>Bulk mount failure; list of volume names</extracomment>
        <translation>Không thể gắn: %1</translation>
    </message>
    <message>
        <source>This disk is already being ejected.</source>
        <extracomment>Mount error message</extracomment>
        <translation>Ổ đĩa này đang được đẩy ra.</translation>
    </message>
    <message>
        <source>Larkspire could not determine whether “%1” is an external disk, so it was not ejected. Try again in a moment.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Larkspire không thể xác định “%1” có phải là ổ đĩa ngoài hay không nên chưa đẩy ra. Hãy thử lại sau giây lát.</translation>
    </message>
    <message>
        <source>“%1” is locked</source>
        <extracomment>Alert title</extracomment>
        <translation>“%1” đang bị khóa</translation>
    </message>
    <message>
        <source>Enter the password to unlock “%1”</source>
        <extracomment>Alert message</extracomment>
        <translation>Nhập mật khẩu để mở khóa “%1”</translation>
    </message>
    <message>
        <source>Another operation on this volume is running.</source>
        <extracomment>Mount error message</extracomment>
        <translation>Một thao tác khác đang chạy trên ổ này.</translation>
    </message>
    <message>
        <source>Unmount Anyway</source>
        <extracomment>Button: unmount during a Time Machine backup</extracomment>
        <translation>Vẫn tháo gắn</translation>
    </message>
    <message>
        <source>Eject Anyway</source>
        <extracomment>Button: eject during a Time Machine backup</extracomment>
        <translation>Vẫn đẩy ra</translation>
    </message>
    <message>
        <source>Time Machine is backing up to “%1”</source>
        <extracomment>Alert title before unmounting or ejecting a volume a backup is writing to</extracomment>
        <translation>Time Machine đang sao lưu vào “%1”</translation>
    </message>
    <message>
        <source>Unmounting it now stops the backup. Time Machine tries again at its next backup.</source>
        <extracomment>Alert message: Time Machine backup in progress</extracomment>
        <translation>Tháo gắn ngay bây giờ sẽ dừng bản sao lưu. Time Machine sẽ thử lại vào lần sao lưu tiếp theo.</translation>
    </message>
    <message>
        <source>Rename Volume</source>
        <extracomment>Alert title</extracomment>
        <translation>Đổi tên ổ</translation>
    </message>
    <message>
        <source>Enter a new name for “%1”.</source>
        <extracomment>Rename Volume prompt; current volume name</extracomment>
        <translation>Nhập tên mới cho “%1”.</translation>
    </message>
    <message>
        <source>The disk tool said: %1</source>
        <extracomment>Follows the final refresh error; %1 is the message the disk tool printed</extracomment>
        <translation>Công cụ ổ đĩa báo: %1</translation>
    </message>
</context>
<context>
    <name>EncryptedVolumeUnlocker</name>
    <message>
        <source>Action Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Thao tác không thành công</translation>
    </message>
    <message>
        <source>“%1” is locked</source>
        <extracomment>Alert title</extracomment>
        <translation>“%1” đang bị khóa</translation>
    </message>
    <message>
        <source>That password didn’t work. Enter the password to unlock “%1”</source>
        <extracomment>Alert message after a wrong or outdated saved password</extracomment>
        <translation>Mật khẩu đó không đúng. Nhập mật khẩu để mở khóa “%1”</translation>
    </message>
    <message>
        <source>Enter the password to unlock “%1”</source>
        <extracomment>Alert message</extracomment>
        <translation>Nhập mật khẩu để mở khóa “%1”</translation>
    </message>
    <message>
        <source>Could not unlock “%1”</source>
        <extracomment>Alert title: too many wrong passwords</extracomment>
        <translation>Không thể mở khóa “%1”</translation>
    </message>
    <message>
        <source>Password Not Saved</source>
        <extracomment>Alert title</extracomment>
        <translation>Chưa lưu mật khẩu</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password from the keyring (%1).</source>
        <extracomment>Keychain delete error</extracomment>
        <translation>Larkspire không thể xóa mật khẩu đã lưu khỏi kho mật khẩu (%1).</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password from the keyring (%1). Enter the password to unlock “%2”</source>
        <extracomment>Alert message: Keychain locked or access denied when reading the saved APFS password</extracomment>
        <translation>Larkspire không thể đọc mật khẩu đã lưu từ kho mật khẩu (%1). Nhập mật khẩu để mở khóa “%2”</translation>
    </message>
    <message>
        <source>“%1” is unlocked, but Larkspire could not save its password to the keyring (%2).</source>
        <extracomment>Alert message: APFS unlock succeeded, Keychain save failed</extracomment>
        <translation>“%1” đã được mở khóa nhưng Larkspire không thể lưu mật khẩu của nó vào kho mật khẩu (%2).</translation>
    </message>
    <message>
        <source>The password was not accepted %1 times. Check that Caps Lock is off and the keyboard layout is the one you used when you set the password, then mount the volume again to enter the password once more.</source>
        <extracomment>Alert message after repeated wrong passwords</extracomment>
        <translation>Mật khẩu đã bị từ chối %1 lần. Hãy kiểm tra Caps Lock đã tắt và bố cục bàn phím giống lúc bạn đặt mật khẩu, rồi gắn lại ổ để nhập mật khẩu thêm một lần nữa.</translation>
    </message>
</context>
<context>
    <name>FeedTransportModule</name>
    <message>
        <source>not a module of this version of Larkspire</source>
        <extracomment>Why the update feed&apos;s network module was refused; after the module&apos;s path.</extracomment>
        <translation>không phải là mô-đun của phiên bản Larkspire này</translation>
    </message>
</context>
<context>
    <name>FstabRules</name>
    <message>
        <source>Custom Mount Point Control Characters</source>
        <comment>The folder or the volume holds a line break or another control character that /etc/fstab cannot hold.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Thư mục hoặc ổ chứa dấu xuống dòng hoặc ký tự điều khiển khác mà /etc/fstab không thể chứa.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Error</source>
        <comment>The system mount table could not be updated because of an internal error.</comment>
        <extracomment>Fallback custom mount point system configuration error</extracomment>
        <translation>Không thể cập nhật bảng gắn của hệ thống do lỗi nội bộ.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Conflict</source>
        <comment>/etc/fstab already has an entry for this volume that Larkspire does not manage.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>/etc/fstab đã có một mục cho ổ này mà Larkspire không quản lý.</translation>
    </message>
    <message>
        <source>Custom Mount Point File System Not Allowed</source>
        <comment>Larkspire manages mount points only for APFS, Mac OS Extended, ExFAT and MS-DOS volumes, not for %1.</comment>
        <extracomment>Custom mount point refused for a file system such as NTFS; %1 = its name</extracomment>
        <translation>Larkspire chỉ quản lý điểm gắn cho các ổ APFS, Mac OS mở rộng, ExFAT và MS-DOS, không cho %1.</translation>
    </message>
    <message>
        <source>Block at Startup is on. Blocked disks get their startup rule the next time they&apos;re connected.</source>
        <extracomment>Startup blocking on, nothing to write yet</extracomment>
        <translation>Chặn khi khởi động đang bật. Các ổ đĩa bị chặn sẽ nhận quy tắc khởi động vào lần kết nối tới.</translation>
    </message>
    <message>
        <source>“%1” is now blocked at startup.</source>
        <extracomment>Startup rule added for one disk; %1 = the disk&apos;s name</extracomment>
        <translation>“%1” giờ bị chặn khi khởi động.</translation>
    </message>
    <message numerus="yes">
        <source>startup.blocked.added</source>
        <extracomment>Startup rules added; %n = how many disks</extracomment>
        <translation>
            <numerusform>%n ổ đĩa giờ bị chặn khi khởi động.</numerusform>
        </translation>
    </message>
    <message>
        <source>Startup blocking updated.</source>
        <extracomment>Startup rules changed</extracomment>
        <translation>Đã cập nhật chặn khi khởi động.</translation>
    </message>
    <message>
        <source>Startup block removed.</source>
        <extracomment>Startup rule removed</extracomment>
        <translation>Đã gỡ chặn khi khởi động.</translation>
    </message>
    <message>
        <source>Block at Startup is off. All startup rules were removed.</source>
        <extracomment>Startup blocking turned off</extracomment>
        <translation>Chặn khi khởi động đã tắt. Mọi quy tắc khởi động đã bị xóa.</translation>
    </message>
</context>
<context>
    <name>FstabWriter</name>
    <message>
        <source>System Mount Rule Changed During Update</source>
        <comment>/etc/fstab was changed by something else while Larkspire was updating it.</comment>
        <extracomment>Error when /etc/fstab changed while Larkspire was updating it</extracomment>
        <translation>Một thứ khác đã thay đổi /etc/fstab trong khi Larkspire đang cập nhật nó.</translation>
    </message>
    <message>
        <source>Staged Fstab File Changed</source>
        <comment>The prepared copy of /etc/fstab changed before it could be installed.</comment>
        <extracomment>Error when a staged copy changed before the privileged write used it</extracomment>
        <translation>Bản sao đã chuẩn bị của /etc/fstab đã thay đổi trước khi có thể cài đặt.</translation>
    </message>
    <message>
        <source>Administrator Prompt Cancelled</source>
        <comment>The administrator password prompt was cancelled.</comment>
        <extracomment>Error when the administrator password prompt was cancelled</extracomment>
        <translation>Lời nhắc nhập mật khẩu quản trị viên đã bị hủy.</translation>
    </message>
    <message>
        <source>System Mount Rule Blocked By macOS</source>
        <comment>macOS did not allow Larkspire to change /etc/fstab.</comment>
        <extracomment>Error when macOS refuses to let Larkspire change /etc/fstab</extracomment>
        <translation>macOS không cho phép Larkspire thay đổi /etc/fstab.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Error</source>
        <comment>The system mount table could not be updated because of an internal error.</comment>
        <extracomment>Fallback custom mount point system configuration error</extracomment>
        <translation>Không thể cập nhật bảng gắn của hệ thống do lỗi nội bộ.</translation>
    </message>
    <message>
        <source>System Mount Rule Host Fstab Refused</source>
        <comment>Larkspire does not change this computer&apos;s own /etc/fstab.</comment>
        <translation>Larkspire không thay đổi tệp /etc/fstab của chính máy tính này.</translation>
    </message>
    <message>
        <source>System Mount Rule Admin Prompt</source>
        <comment>Larkspire wants to update the system mount table /etc/fstab.</comment>
        <extracomment>Administrator password prompt for /etc/fstab</extracomment>
        <translation>Larkspire muốn cập nhật bảng gắn của hệ thống /etc/fstab.</translation>
    </message>
    <message>
        <source>System Mount Rule NUL Byte</source>
        <comment>/etc/fstab holds a NUL byte, which Larkspire will not rewrite. Remove it from the file, then try again.</comment>
        <extracomment>Error when /etc/fstab holds a NUL byte, which the privileged write cannot carry</extracomment>
        <translation>/etc/fstab chứa một byte NUL mà Larkspire sẽ không ghi lại. Hãy xóa byte đó khỏi tệp rồi thử lại.</translation>
    </message>
    <message>
        <source>System Mount Rule Earlier Update Running</source>
        <comment>An earlier update of /etc/fstab is still running. Try again once it has ended.</comment>
        <extracomment>Error when an earlier update of /etc/fstab (one a quit or killed Larkspire started) still runs</extracomment>
        <translation>Một lần cập nhật /etc/fstab trước đó vẫn đang chạy. Hãy thử lại khi nó đã kết thúc.</translation>
    </message>
</context>
<context>
    <name>FullDiskAccessChecker</name>
    <message>
        <source>Larkspire could not open the Full Disk Access settings nor the folder %1. On this system, Full Disk Access means that your user may read that folder: allow it in your file manager or with chmod u+rx, then check again.</source>
        <extracomment>Shown when neither the Full Disk Access settings nor the folder it guards could be opened; %1 is that folder</extracomment>
        <translation>Larkspire không thể mở cài đặt Truy cập toàn bộ ổ đĩa lẫn thư mục %1. Trên hệ thống này, Truy cập toàn bộ ổ đĩa nghĩa là người dùng của bạn được đọc thư mục đó: hãy cho phép trong trình quản lý tệp hoặc bằng chmod u+rx, rồi kiểm tra lại.</translation>
    </message>
</context>
<context>
    <name>HeaderActionsView</name>
    <message>
        <source>Expand All</source>
        <extracomment>Tooltip</extracomment>
        <translation>Mở rộng tất cả</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <extracomment>Tooltip</extracomment>
        <translation>Thu gọn tất cả</translation>
    </message>
    <message>
        <source>Unmount All</source>
        <extracomment>Tooltip</extracomment>
        <translation>Tháo gắn tất cả</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <extracomment>Tooltip</extracomment>
        <translation>Đẩy tất cả ổ đĩa ngoài ra</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Tooltip</extracomment>
        <translation>Cài đặt</translation>
    </message>
    <message>
        <source>Refresh Drives</source>
        <extracomment>Tooltip</extracomment>
        <translation>Làm mới ổ đĩa</translation>
    </message>
    <message>
        <source>Quit Larkspire</source>
        <extracomment>Tooltip</extracomment>
        <translation>Thoát Larkspire</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <extracomment>Tooltip</extracomment>
        <translation>Kiểm tra cập nhật…</translation>
    </message>
</context>
<context>
    <name>HotkeyAction</name>
    <message>
        <source>Unmount All Volumes</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Tháo gắn tất cả các ổ</translation>
    </message>
    <message>
        <source>Mount All Volumes</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Gắn tất cả các ổ</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Đẩy tất cả ổ đĩa ngoài ra</translation>
    </message>
    <message>
        <source>Mount All Network Shares</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Gắn tất cả tài nguyên chia sẻ mạng</translation>
    </message>
    <message>
        <source>Unmount All Network Shares</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Tháo gắn tất cả tài nguyên chia sẻ mạng</translation>
    </message>
</context>
<context>
    <name>HotkeyFeedback</name>
    <message numerus="yes">
        <source>hotkey.unmounted</source>
        <translation>
            <numerusform>Đã tháo gắn %n ổ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.unmount.failed</source>
        <translation>
            <numerusform>Không thể tháo gắn %n ổ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mounted</source>
        <translation>
            <numerusform>Đã gắn %n ổ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mount.failed</source>
        <translation>
            <numerusform>Không thể gắn %n ổ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.ejected</source>
        <translation>
            <numerusform>Đã đẩy %n ổ đĩa ra</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.eject.failed</source>
        <translation>
            <numerusform>Không thể đẩy %n ổ đĩa ra</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mounted</source>
        <translation>
            <numerusform>Đã gắn %n tài nguyên chia sẻ mạng</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mount.failed</source>
        <translation>
            <numerusform>Không thể gắn %n tài nguyên chia sẻ mạng</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmounted</source>
        <translation>
            <numerusform>Đã tháo gắn %n tài nguyên chia sẻ mạng</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmount.failed</source>
        <translation>
            <numerusform>Không thể tháo gắn %n tài nguyên chia sẻ mạng</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.failed</source>
        <translation>
            <numerusform>%n không thành công</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to unmount</source>
        <translation>Không có gì để tháo gắn</translation>
    </message>
    <message>
        <source>Nothing to mount</source>
        <translation>Không có gì để gắn</translation>
    </message>
    <message>
        <source>Nothing to eject</source>
        <translation>Không có gì để đẩy ra</translation>
    </message>
    <message>
        <source>No network shares to mount</source>
        <translation>Không có tài nguyên chia sẻ mạng nào để gắn</translation>
    </message>
    <message>
        <source>No network shares to unmount</source>
        <translation>Không có tài nguyên chia sẻ mạng nào để tháo gắn</translation>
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
        <translation>%1 đã được macOS dành riêng. Hãy chọn phím tắt khác.</translation>
    </message>
    <message>
        <source>Shortcut %1 is off: it needs ⌘ or ⌃. Record a new one in Settings → General → Keyboard Shortcuts.</source>
        <translation>Phím tắt %1 đang tắt: phím tắt cần có ⌘ hoặc ⌃. Hãy ghi phím tắt mới trong Cài đặt → Chung → Phím tắt bàn phím.</translation>
    </message>
    <message>
        <source>%1 is reserved by the desktop. Choose another shortcut.</source>
        <comment>HUD: the recorded shortcut is a system shortcut such as Super+C</comment>
        <translation>%1 đã được môi trường màn hình dành riêng. Hãy chọn phím tắt khác.</translation>
    </message>
    <message>
        <source>Shortcut %1 is off: it needs Super or Ctrl. Record a new one in Settings → General → Keyboard Shortcuts.</source>
        <translation>Phím tắt %1 đang tắt: phím tắt cần có Super hoặc Ctrl. Hãy ghi phím tắt mới trong Cài đặt → Chung → Phím tắt bàn phím.</translation>
    </message>
</context>
<context>
    <name>HotkeyShortcut</name>
    <message>
        <source>Key %1</source>
        <comment>Shortcut label for an unnamed key code</comment>
        <translation>Phím %1</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>Shortcut label: Space bar</comment>
        <translation>Phím cách</translation>
    </message>
    <message>
        <source>Esc</source>
        <comment>Shortcut label: Escape key</comment>
        <translation>Phím Esc</translation>
    </message>
    <message>
        <source>Keypad Clear</source>
        <comment>Shortcut label: keypad Clear key</comment>
        <translation>Xóa (bàn phím số)</translation>
    </message>
    <message>
        <source>Keypad Enter</source>
        <comment>Shortcut label: keypad Enter key</comment>
        <translation>Enter (bàn phím số)</translation>
    </message>
    <message>
        <source>Help</source>
        <comment>Shortcut label: Help key</comment>
        <translation>Trợ giúp</translation>
    </message>
    <message>
        <source>Keypad %1</source>
        <comment>Shortcut label: a keypad key, e.g. Keypad 5</comment>
        <translation>%1 (bàn phím số)</translation>
    </message>
    <message>
        <source>Return</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Tab</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Backspace</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Xóa lùi</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Trái</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Phải</translation>
    </message>
    <message>
        <source>Down</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Xuống</translation>
    </message>
    <message>
        <source>Up</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Lên</translation>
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
        <translation>Trang trước</translation>
    </message>
    <message>
        <source>Page Down</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Trang sau</translation>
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
            <numerusform>Đã tháo gắn “%1” sau %n&#xa0;phút không có hoạt động ổ đĩa.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InlineCustomMountPointEditor</name>
    <message>
        <source>Choose</source>
        <extracomment>Choose button</extracomment>
        <translation>Chọn</translation>
    </message>
    <message>
        <source>Custom Mount Point System Helper</source>
        <comment>The volume mounts at this folder from now on. The rule is written to /etc/fstab, which asks for an administrator password. Leave the field empty to use the default location.</comment>
        <extracomment>Custom mount point helper text</extracomment>
        <translation>Từ nay ổ sẽ được gắn tại thư mục này. Quy tắc được ghi vào /etc/fstab, việc này yêu cầu mật khẩu quản trị viên. Để trống trường này để dùng vị trí mặc định.</translation>
    </message>
    <message>
        <source>Create Folder Title</source>
        <comment>Create the Folder?</comment>
        <extracomment>Create folder alert title</extracomment>
        <translation>Tạo thư mục?</translation>
    </message>
    <message>
        <source>Create Folder Message</source>
        <comment>The folder does not exist yet. Create it and use it as the mount point?</comment>
        <extracomment>Create folder alert message</extracomment>
        <translation>Thư mục chưa tồn tại. Tạo thư mục và dùng nó làm điểm gắn?</translation>
    </message>
    <message>
        <source>Folder Not Empty Title</source>
        <comment>The Folder Is Not Empty</comment>
        <extracomment>Non-empty folder alert title</extracomment>
        <translation>Thư mục không trống</translation>
    </message>
    <message>
        <source>Folder Not Empty Message</source>
        <comment>While the volume is mounted there, the folder&apos;s contents are hidden under it. Use it anyway?</comment>
        <extracomment>Non-empty folder alert message</extracomment>
        <translation>Khi ổ được gắn tại đó, nội dung của thư mục sẽ bị ẩn bên dưới ổ. Vẫn dùng thư mục này?</translation>
    </message>
    <message>
        <source>Custom Mount Point Inspect Error</source>
        <comment>The folder could not be read: %1</comment>
        <extracomment>Custom mount point validation; %1 = the system&apos;s description</extracomment>
        <translation>Không thể đọc thư mục: %1</translation>
    </message>
    <message>
        <source>Custom Mount Point Check Timed Out</source>
        <comment>Checking the folder took too long. The disk that holds it may not be responding.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Việc kiểm tra thư mục mất quá nhiều thời gian. Ổ đĩa chứa thư mục có thể không phản hồi.</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Folder</source>
        <comment>The mount point must be a folder, not a file.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Điểm gắn phải là một thư mục, không phải tệp.</translation>
    </message>
    <message>
        <source>“%1” will now mount at %2.</source>
        <extracomment>Custom mount point saved; %1 = the volume&apos;s name, %2 = the folder</extracomment>
        <translation>Từ nay “%1” sẽ được gắn tại %2.</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <extracomment>Alert title</extracomment>
        <translation>Điểm gắn tùy chỉnh</translation>
    </message>
    <message>
        <source>Custom Mount Point Path Prompt</source>
        <comment>/home/you/Mounts/Volume</comment>
        <extracomment>Custom mount point path placeholder</extracomment>
        <translation>/home/ban/Mounts/Volume</translation>
    </message>
    <message>
        <source>Custom Mount Point Create Error</source>
        <comment>The folder could not be created. %1 Choose a folder you may write to, such as one in your home folder.</comment>
        <extracomment>Custom mount point validation; %1 = why, one sentence</extracomment>
        <translation>Không thể tạo thư mục. %1 Hãy chọn một thư mục mà bạn có quyền ghi, ví dụ trong thư mục nhà của bạn.</translation>
    </message>
</context>
<context>
    <name>IntentMessages</name>
    <message>
        <source>Network shares mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Đã gắn các tài nguyên chia sẻ mạng.</translation>
    </message>
    <message>
        <source>Could not mount “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Không thể gắn “%@”: %@</translation>
    </message>
    <message>
        <source>Could not mount “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Không thể gắn “%@”.</translation>
    </message>
    <message>
        <source>Could not mount: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Không thể gắn: %@</translation>
    </message>
    <message>
        <source>Network shares unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Đã tháo gắn các tài nguyên chia sẻ mạng.</translation>
    </message>
    <message>
        <source>Could not unmount: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Không thể tháo gắn: %@</translation>
    </message>
    <message>
        <source>Volumes mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Đã gắn các ổ.</translation>
    </message>
    <message>
        <source>Volumes unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Đã tháo gắn các ổ.</translation>
    </message>
    <message>
        <source>Disks ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Đã đẩy các ổ đĩa ra.</translation>
    </message>
    <message>
        <source>Could not eject: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Không thể đẩy ra: %@</translation>
    </message>
    <message>
        <source>That network share is no longer saved in Larkspire.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Tài nguyên chia sẻ mạng đó không còn được lưu trong Larkspire.</translation>
    </message>
    <message>
        <source>Could not unmount “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Không thể tháo gắn “%@”: %@</translation>
    </message>
    <message>
        <source>Could not unmount “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Không thể tháo gắn “%@”.</translation>
    </message>
    <message>
        <source>Could not eject “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Không thể đẩy “%@” ra: %@</translation>
    </message>
    <message>
        <source>Could not eject “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Không thể đẩy “%@” ra.</translation>
    </message>
    <message>
        <source>The disk holding “%@” has a protected volume, so it was not ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Ổ đĩa chứa “%@” có một ổ được bảo vệ nên chưa được đẩy ra.</translation>
    </message>
    <message>
        <source>Larkspire could not determine whether “%@” is an external disk, so it was not ejected. Try again in a moment.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Larkspire không thể xác định “%@” có phải là ổ đĩa ngoài hay không nên chưa đẩy ra. Hãy thử lại sau giây lát.</translation>
    </message>
    <message>
        <source>No volume named “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Không có ổ nào tên “%@”.</translation>
    </message>
    <message>
        <source>More than one volume is named “%@”. Choose the volume again in the shortcut.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Có nhiều ổ cùng tên “%@”. Hãy chọn lại ổ trong phím tắt.</translation>
    </message>
    <message>
        <source>“%@” is protected and cannot be unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>“%@” được bảo vệ và không thể tháo gắn.</translation>
    </message>
    <message>
        <source>The disk holding “%1” has a protected volume, so it was not ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Ổ đĩa chứa “%1” có một ổ được bảo vệ nên chưa được đẩy ra.</translation>
    </message>
    <message>
        <source>“%1” is still being mounted, unmounted or unlocked. Try again when it is done.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>“%1” vẫn đang được gắn, tháo gắn hoặc mở khóa. Hãy thử lại khi xong.</translation>
    </message>
    <message>
        <source>“%@” mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Đã gắn “%@”.</translation>
    </message>
    <message>
        <source>“%@” unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Đã tháo gắn “%@”.</translation>
    </message>
    <message>
        <source>“%@” ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Đã đẩy “%@” ra.</translation>
    </message>
</context>
<context>
    <name>KeepAliveManager</name>
    <message>
        <source>Timed out waiting for the mount to finish.</source>
        <comment>Mount error message</comment>
        <translation>Đã hết thời gian chờ hoàn tất việc gắn.</translation>
    </message>
</context>
<context>
    <name>KeepAliveSettingsSection</name>
    <message numerus="yes">
        <source>retry.seconds</source>
        <translation>
            <numerusform>%n&#xa0;giây</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>retry.minutes</source>
        <translation>
            <numerusform>%n&#xa0;phút</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep Alive Footer</source>
        <comment>Remounts the network shares and volumes marked Keep Mounted when they drop, after network changes, on wake and at login.</comment>
        <extracomment>Keep Alive settings explanation: automatically remounts network shares marked Keep Mounted and volumes marked Keep Mounted when they drop, after network changes, on wake, and at login.</extracomment>
        <translation>Gắn lại các tài nguyên chia sẻ mạng và các ổ được đánh dấu Giữ gắn khi chúng bị ngắt, sau khi thay đổi mạng, khi thức dậy và khi đăng nhập.</translation>
    </message>
</context>
<context>
    <name>LaunchOptions</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Hiển thị trợ giúp này rồi thoát.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Hiển thị phiên bản rồi thoát.</translation>
    </message>
    <message>
        <source>Run on the simulated Mac in &lt;folder&gt; instead of the default one.</source>
        <translation>Chạy trên máy Mac mô phỏng trong &lt;thư mục&gt; thay cho máy mặc định.</translation>
    </message>
    <message>
        <source>folder</source>
        <extracomment>The value name of --simulate in the help; &quot;&lt;folder&gt;&quot; above names it.</extracomment>
        <translation>thư mục</translation>
    </message>
    <message>
        <source>Open the popover window at start.</source>
        <translation>Mở cửa sổ bật lên khi khởi động.</translation>
    </message>
    <message>
        <source>Open the Settings window at start, or in the running Larkspire when one runs already.</source>
        <translation>Mở cửa sổ Cài đặt khi khởi động, hoặc trong Larkspire đang chạy nếu đã có.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Đối số không mong đợi: %1</translation>
    </message>
    <message>
        <source>--simulate was given more than once.</source>
        <translation>--simulate được chỉ định nhiều hơn một lần.</translation>
    </message>
    <message>
        <source>--simulate needs a folder.</source>
        <translation>--simulate cần một thư mục.</translation>
    </message>
    <message>
        <source>Shows the disks, volumes and network shares of the simulated Mac that this Linux build runs on in the desktop&apos;s tray, and mounts, unmounts and ejects them. One Larkspire runs per user: a second start opens the running one&apos;s popover and exits.</source>
        <translation>Hiển thị trong khay hệ thống của màn hình nền các ổ đĩa, ổ và tài nguyên chia sẻ mạng của máy Mac mô phỏng mà bản dựng Linux này chạy trên đó, đồng thời gắn, tháo gắn và đẩy chúng ra. Mỗi người dùng chỉ chạy một Larkspire: lần khởi động thứ hai sẽ mở cửa sổ của bản đang chạy rồi thoát.</translation>
    </message>
    <message>
        <source>Unknown option “%1”.</source>
        <extracomment>On the command line; %1 is the option as it was typed, dashes included.</extracomment>
        <translation>Tùy chọn không xác định “%1”.</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <extracomment>The help&apos;s first line; %1 is the program&apos;s name. &quot;[options]&quot; stands for any of the options listed below.</extracomment>
        <translation>Cách dùng: %1 [tùy chọn]</translation>
    </message>
    <message>
        <source>Options:</source>
        <extracomment>The heading of the list of options in the help.</extracomment>
        <translation>Tùy chọn:</translation>
    </message>
</context>
<context>
    <name>LowSpaceRules</name>
    <message>
        <source>Almost full: %1% used, %2 free</source>
        <extracomment>Low space warning tooltip: percent used, free space</extracomment>
        <translation>Gần đầy: đã dùng %1%, còn trống %2</translation>
    </message>
    <message>
        <source>Almost full: %1% used</source>
        <extracomment>Low space warning tooltip when the free space is unknown</extracomment>
        <translation>Gần đầy: đã dùng %1%</translation>
    </message>
</context>
<context>
    <name>ManagementSettingsView</name>
    <message>
        <source>Volume Not Connected</source>
        <comment>Name shown for a disconnected volume</comment>
        <translation>Ổ chưa được kết nối</translation>
    </message>
    <message>
        <source>Vol: %1</source>
        <comment>Saved volume&apos;s volume UUID</comment>
        <translation>Ổ: %1</translation>
    </message>
    <message>
        <source>Disk: %1</source>
        <comment>Saved volume&apos;s disk UUID</comment>
        <translation>Ổ đĩa: %1</translation>
    </message>
    <message>
        <source>“%1” will mount at its default location again.</source>
        <comment>Custom mount point removed</comment>
        <translation>“%1” sẽ lại được gắn tại vị trí mặc định.</translation>
    </message>
    <message>
        <source>Custom mount rule removed.</source>
        <comment>Unsafe fstab rule removed</comment>
        <translation>Đã xóa quy tắc gắn tùy chỉnh.</translation>
    </message>
    <message>
        <source>The lines were removed from /etc/fstab.</source>
        <comment>Lines Larkspire did not write removed at the user&apos;s request</comment>
        <translation>Đã xóa các dòng khỏi /etc/fstab.</translation>
    </message>
</context>
<context>
    <name>MenuBarIcon</name>
    <message>
        <source>Accessibility Busy</source>
        <comment>Busy</comment>
        <translation>Đang bận</translation>
    </message>
    <message>
        <source>Accessibility Reconnecting</source>
        <comment>Reconnecting</comment>
        <translation>Đang kết nối lại</translation>
    </message>
    <message>
        <source>Accessibility Error</source>
        <comment>Needs attention</comment>
        <translation>Cần chú ý</translation>
    </message>
    <message>
        <source>Accessibility Update Available</source>
        <comment>Update available</comment>
        <translation>Có bản cập nhật</translation>
    </message>
    <message numerus="yes">
        <source>menubar.mounted.count</source>
        <translation>
            <numerusform>Đã gắn %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MountPointActions</name>
    <message>
        <source>Could Not Open Terminal</source>
        <extracomment>Alert title: Open in Terminal failed</extracomment>
        <translation>Không thể mở Terminal</translation>
    </message>
    <message>
        <source>Could Not Open Folder</source>
        <extracomment>Alert title: Open in File Manager failed</extracomment>
        <translation>Không thể mở thư mục</translation>
    </message>
    <message>
        <source>Larkspire could not open “%1” in a file manager. Check that a file manager is installed and set to open folders.</source>
        <extracomment>Alert message: Open in File Manager failed; %1 is the folder path</extracomment>
        <translation>Larkspire không thể mở “%1” trong trình quản lý tệp. Hãy kiểm tra rằng đã cài trình quản lý tệp và đặt nó để mở thư mục.</translation>
    </message>
    <message>
        <source>Larkspire could not open a terminal window in “%1”. Check that the folder still exists and that a terminal emulator is installed (such as the one x-terminal-emulator starts, or the one the TERMINAL variable names).</source>
        <extracomment>Alert message: Open in Terminal failed; %1 is the folder path. Keep x-terminal-emulator and TERMINAL as they are.</extracomment>
        <translation>Larkspire không thể mở cửa sổ dòng lệnh tại “%1”. Hãy kiểm tra thư mục vẫn còn tồn tại và đã cài một trình giả lập dòng lệnh (chẳng hạn trình mà x-terminal-emulator khởi chạy, hoặc trình mà biến TERMINAL chỉ định).</translation>
    </message>
</context>
<context>
    <name>MountPointClaims</name>
    <message>
        <source>Mount Point Used By Share</source>
        <comment>The saved network share “%1” already uses this folder as its mount point.</comment>
        <extracomment>Mount point validation: saved network share</extracomment>
        <translation>Tài nguyên chia sẻ mạng đã lưu “%1” đã dùng thư mục này làm điểm gắn.</translation>
    </message>
    <message>
        <source>Mount Point Used By Volume</source>
        <comment>The volume “%1” already uses this folder as its custom mount point.</comment>
        <extracomment>Mount point validation: saved volume rule</extracomment>
        <translation>Ổ “%1” đã dùng thư mục này làm điểm gắn tùy chỉnh.</translation>
    </message>
</context>
<context>
    <name>NetworkMountManager</name>
    <message>
        <source>Could not mount “%1”: %2</source>
        <comment>Shortcuts result</comment>
        <translation>Không thể gắn “%1”: %2</translation>
    </message>
    <message>
        <source>Could not mount “%1”.</source>
        <comment>Shortcuts result</comment>
        <translation>Không thể gắn “%1”.</translation>
    </message>
    <message>
        <source>Could not mount: %1</source>
        <comment>Bulk mount failure; list of share names</comment>
        <translation>Không thể gắn: %1</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <comment>Alert title</comment>
        <translation>Gắn không thành công</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <comment>Alert title</comment>
        <translation>Tháo gắn không thành công</translation>
    </message>
    <message>
        <source>Could not unmount: %1</source>
        <comment>Bulk unmount failure; list of share names</comment>
        <translation>Không thể tháo gắn: %1</translation>
    </message>
</context>
<context>
    <name>NetworkMountTable</name>
    <message>
        <source>Unknown Server</source>
        <extracomment>Imported network share</extracomment>
        <translation>Máy chủ không xác định</translation>
    </message>
    <message>
        <source>Shared Folder</source>
        <extracomment>Imported network share</extracomment>
        <translation>Thư mục chia sẻ</translation>
    </message>
</context>
<context>
    <name>NetworkShare</name>
    <message>
        <source>The server port must be a number from 1 to 65535.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Cổng máy chủ phải là số từ 1 đến 65535.</translation>
    </message>
    <message>
        <source>The server address is not valid. Enter a host name or IP address, optionally followed by “:port”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Địa chỉ máy chủ không hợp lệ. Hãy nhập tên máy chủ hoặc địa chỉ IP, có thể kèm theo “:cổng”.</translation>
    </message>
    <message>
        <source>The display name cannot contain “/”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Tên hiển thị không được chứa “/”.</translation>
    </message>
    <message>
        <source>The display name cannot be “.” or “..”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Tên hiển thị không được là “.” hoặc “..”.</translation>
    </message>
</context>
<context>
    <name>NetworkShareBackup</name>
    <message>
        <source>This file was exported by a newer version of Larkspire. Update Larkspire to import it.</source>
        <extracomment>Network share import error</extracomment>
        <translation>Tệp này được xuất bởi phiên bản Larkspire mới hơn. Hãy cập nhật Larkspire để nhập nó.</translation>
    </message>
    <message>
        <source>This file is not a Larkspire network share export.</source>
        <extracomment>Network share import error</extracomment>
        <translation>Tệp này không phải là bản xuất tài nguyên chia sẻ mạng của Larkspire.</translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.imported</source>
        <translation>
            <numerusform>Đã nhập %n tài nguyên chia sẻ.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.skipped</source>
        <translation>
            <numerusform>Đã bỏ qua %n tài nguyên chia sẻ.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.mountPointReset</source>
        <translation>
            <numerusform>Đã đặt lại %n điểm gắn tùy chỉnh về thư mục mặc định.</numerusform>
        </translation>
    </message>
    <message>
        <source>Passwords are not exported. Add them by editing each share.</source>
        <translation>Mật khẩu không được xuất. Hãy thêm chúng bằng cách sửa từng tài nguyên chia sẻ.</translation>
    </message>
    <message numerus="yes">
        <source>shares.imported</source>
        <translation>
            <numerusform>Đã nhập %n tài nguyên chia sẻ đang gắn.</numerusform>
        </translation>
    </message>
    <message>
        <source>Those mounted shares are already in Larkspire.</source>
        <translation>Những tài nguyên chia sẻ đang gắn đó đã có trong Larkspire.</translation>
    </message>
    <message>
        <source>No mounted SMB, NFS or AFP shares were found.</source>
        <translation>Không tìm thấy tài nguyên chia sẻ SMB, NFS hoặc AFP nào đang gắn.</translation>
    </message>
    <message>
        <source>Share Not Added Mount Point In Use</source>
        <comment>“%1” was not added: %2</comment>
        <extracomment>Share import result: share name, then why its mount point is taken</extracomment>
        <translation>Chưa thêm “%1”: %2</translation>
    </message>
    <message>
        <source>It names no server.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>Mục này không nêu máy chủ.</translation>
    </message>
    <message>
        <source>Its field “%1” holds a value of the wrong type.</source>
        <extracomment>Share import: why an entry was skipped; %1 is a field name of the file (keep it as it is)</extracomment>
        <translation>Trường “%1” của mục này chứa giá trị sai kiểu.</translation>
    </message>
    <message>
        <source>It is not a share entry.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>Đây không phải là một mục tài nguyên chia sẻ.</translation>
    </message>
    <message>
        <source>It names no protocol.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>Mục này không nêu giao thức.</translation>
    </message>
    <message>
        <source>Its protocol “%1” is none Larkspire mounts (SMB, NFS, AFP or WebDAV).</source>
        <extracomment>Share import: why an entry was skipped; %1 is the protocol the file names (such as ftp)</extracomment>
        <translation>Giao thức “%1” của mục này không phải loại Larkspire gắn được (SMB, NFS, AFP hoặc WebDAV).</translation>
    </message>
    <message>
        <source>Entry %1 was not added: %2</source>
        <extracomment>Share import result: an entry of the file without a name or server; %1 is its position (1 = the first), %2 why it was skipped</extracomment>
        <translation>Chưa thêm mục %1: %2</translation>
    </message>
    <message>
        <source>“%1” was not added: %2</source>
        <extracomment>Share import result: the entry&apos;s name (or server) as the file gives it, then why it was skipped</extracomment>
        <translation>Chưa thêm “%1”: %2</translation>
    </message>
    <message>
        <source>It names no share path.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>Mục này không nêu đường dẫn tài nguyên chia sẻ.</translation>
    </message>
    <message>
        <source>A share with the same server and path is already saved.</source>
        <translation>Một tài nguyên chia sẻ có cùng máy chủ và đường dẫn đã được lưu.</translation>
    </message>
    <message>
        <source>An earlier entry of the file names the same share.</source>
        <translation>Một mục trước đó trong tệp đã nêu cùng tài nguyên chia sẻ này.</translation>
    </message>
</context>
<context>
    <name>NetworkShareMounter</name>
    <message>
        <source>A previous connection attempt to “%1” is still in progress.</source>
        <comment>Network share mount error</comment>
        <translation>Lần thử kết nối trước tới “%1” vẫn đang diễn ra.</translation>
    </message>
    <message>
        <source>“%1” cannot be mounted at “%2” because another share (%3) is already mounted there.</source>
        <comment>Network share mount error: mount point used by another share</comment>
        <translation>Không thể gắn “%1” tại “%2” vì một tài nguyên chia sẻ khác (%3) đã được gắn ở đó.</translation>
    </message>
    <message>
        <source>Invalid share configuration</source>
        <comment>Network share mount error</comment>
        <translation>Cấu hình tài nguyên chia sẻ không hợp lệ</translation>
    </message>
    <message>
        <source>“%1” is already mounted at “%2”.</source>
        <comment>Network share mount error: the share itself is mounted at its folder</comment>
        <translation>“%1” đã được gắn tại “%2”.</translation>
    </message>
</context>
<context>
    <name>NetworkSharePasswordSync</name>
    <message>
        <source>Larkspire could not save the password: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and save again.</source>
        <extracomment>Network share save error: no Secret Service (password store) answers on this desktop</extracomment>
        <translation>Larkspire không thể lưu mật khẩu: không có kho mật khẩu nào đang chạy. Hãy khởi động kho mật khẩu của môi trường màn hình (ví dụ GNOME Keyring hoặc KWallet) rồi lưu lại.</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and save again.</source>
        <extracomment>Network share save error: no Secret Service (password store) answers on this desktop</extracomment>
        <translation>Larkspire không thể xóa mật khẩu đã lưu: không có kho mật khẩu nào đang chạy. Hãy khởi động kho mật khẩu của môi trường màn hình (ví dụ GNOME Keyring hoặc KWallet) rồi lưu lại.</translation>
    </message>
    <message>
        <source>Larkspire could not save the password to the keyring (%1).</source>
        <extracomment>Network share save error</extracomment>
        <translation>Larkspire không thể lưu mật khẩu vào kho mật khẩu (%1).</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password from the keyring (%1).</source>
        <extracomment>Network share save error</extracomment>
        <translation>Larkspire không thể xóa mật khẩu đã lưu khỏi kho mật khẩu (%1).</translation>
    </message>
</context>
<context>
    <name>NetworkShareRow</name>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Tháo gắn không thành công</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <translation>Gắn không thành công</translation>
    </message>
</context>
<context>
    <name>NetworkShareRowRules</name>
    <message>
        <source>Mounted</source>
        <comment>Status</comment>
        <extracomment>Status</extracomment>
        <translation>Đã gắn</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <comment>Keep-alive reconnect status</comment>
        <translation>Đang kết nối lại…</translation>
    </message>
    <message>
        <source>Not Mounted</source>
        <comment>Status</comment>
        <translation>Chưa gắn</translation>
    </message>
    <message>
        <source>Deprecated</source>
        <comment>Badge for deprecated share protocol</comment>
        <translation>Đã lỗi thời</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Chỉ đọc</translation>
    </message>
    <message>
        <source>Eject</source>
        <comment>Action</comment>
        <translation>Đẩy ra</translation>
    </message>
    <message>
        <source>Mount</source>
        <comment>Action</comment>
        <translation>Gắn</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>Kết nối lại ngay</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Sao chép đường dẫn</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>Mở trong Terminal</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <comment>Alert title</comment>
        <translation>Gắn không thành công</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <comment>Alert title</comment>
        <translation>Tháo gắn không thành công</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Mở trong trình quản lý tệp</translation>
    </message>
</context>
<context>
    <name>NetworkShareValidation</name>
    <message>
        <source>This share is already saved as “%1”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Tài nguyên chia sẻ này đã được lưu với tên “%1”.</translation>
    </message>
    <message>
        <source>The mount point “%1” is already used by the share “%2”. Choose a different display name or custom mount point.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Điểm gắn “%1” đã được tài nguyên chia sẻ “%2” sử dụng. Hãy chọn tên hiển thị hoặc điểm gắn tùy chỉnh khác.</translation>
    </message>
</context>
<context>
    <name>NetworkSharesSettingsView</name>
    <message numerus="yes">
        <source>shares.backup.exported</source>
        <translation>
            <numerusform>Đã xuất %n tài nguyên chia sẻ.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasswordStoreFailure</name>
    <message>
        <source>no keyring service is running</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>không có dịch vụ kho mật khẩu nào đang chạy</translation>
    </message>
    <message>
        <source>the keyring is locked</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>kho mật khẩu đang bị khóa</translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>yêu cầu đã bị hủy</translation>
    </message>
    <message>
        <source>error %1</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses; %1 is a status number</extracomment>
        <translation>lỗi %1</translation>
    </message>
</context>
<context>
    <name>PersistenceManager</name>
    <message>
        <source>Custom Mount Point Volume Blocked</source>
        <comment>This volume is blocked from mounting. Unblock it before giving it a custom mount point.</comment>
        <extracomment>Custom mount point blocked-volume error</extracomment>
        <translation>Ổ này bị chặn gắn. Hãy bỏ chặn trước khi đặt điểm gắn tùy chỉnh cho ổ.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Save Error</source>
        <comment>The system mount rules could not be saved: %1</comment>
        <extracomment>Custom mount point system configuration error; %1 = the system&apos;s description</extracomment>
        <translation>Không thể lưu quy tắc gắn của hệ thống: %1</translation>
    </message>
    <message>
        <source>Custom Mount Point Requires UUID</source>
        <comment>This volume has no stable UUID, so the system cannot mount it at a custom folder.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>Ổ này không có UUID ổn định nên hệ thống không thể gắn ổ tại một thư mục tùy chỉnh.</translation>
    </message>
    <message>
        <source>Custom Mount Point Unsupported File System</source>
        <comment>The volume&apos;s file system could not be determined, so no custom mount point was set.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>Không xác định được hệ thống tệp của ổ nên chưa đặt điểm gắn tùy chỉnh nào.</translation>
    </message>
    <message>
        <source>Fstab Rule Changed Meanwhile</source>
        <comment>These lines are no longer in /etc/fstab as shown; the list now shows the file as it is.</comment>
        <extracomment>The lines the user chose to remove from /etc/fstab were changed or removed meanwhile</extracomment>
        <translation>Các dòng này không còn trong /etc/fstab như đã hiển thị; danh sách giờ hiển thị tệp như hiện tại.</translation>
    </message>
</context>
<context>
    <name>PrivilegedShell</name>
    <message>
        <source>Incorrect administrator password.</source>
        <extracomment>sudo failed three times</extracomment>
        <translation>Mật khẩu quản trị viên không đúng.</translation>
    </message>
    <message>
        <source>Administrator Password Needed</source>
        <extracomment>Title of Larkspire&apos;s own admin password prompt</extracomment>
        <translation>Cần mật khẩu quản trị viên</translation>
    </message>
    <message>
        <source>The password was incorrect. Try again.</source>
        <extracomment>Admin password prompt retry</extracomment>
        <translation>Mật khẩu không đúng. Hãy thử lại.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Software Update</source>
        <translation>Cập nhật phần mềm</translation>
    </message>
    <message>
        <source>Larkspire %1 is available.</source>
        <translation>Đã có Larkspire %1.</translation>
    </message>
    <message>
        <source>Install it with your package manager. The release page tells what changed.</source>
        <translation>Hãy cài đặt bằng trình quản lý gói của bạn. Trang phát hành cho biết những thay đổi.</translation>
    </message>
    <message>
        <source>View Release Page</source>
        <translation>Xem trang phát hành</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Để sau</translation>
    </message>
    <message>
        <source>Larkspire is up to date.</source>
        <translation>Larkspire đã là bản mới nhất.</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>Không thể kiểm tra cập nhật.</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>Tệp JSON (*.json)</translation>
    </message>
    <message>
        <source>Export Shares</source>
        <translation>Xuất tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>Import Shares from File</source>
        <translation>Nhập tài nguyên chia sẻ từ tệp</translation>
    </message>
    <message>
        <source>Select custom mount directory</source>
        <extracomment>Open panel message</extracomment>
        <translation>Chọn thư mục gắn tùy chỉnh</translation>
    </message>
</context>
<context>
    <name>ReconnectStatusLine</name>
    <message>
        <source>retry.in.seconds</source>
        <comment>Next attempt in %1&#xa0;s</comment>
        <translation>Lần thử tiếp theo sau %1&#xa0;giây</translation>
    </message>
    <message>
        <source>retry.in.minutes</source>
        <comment>Next attempt in %1&#xa0;min</comment>
        <translation>Lần thử tiếp theo sau %1&#xa0;phút</translation>
    </message>
</context>
<context>
    <name>ShareSectionHeaderRules</name>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Đẩy ra không thành công</translation>
    </message>
    <message>
        <source>Could not eject: %1</source>
        <extracomment>Bulk eject failure; list of share names</extracomment>
        <translation>Không thể đẩy ra: %1</translation>
    </message>
</context>
<context>
    <name>ShortcutsClient</name>
    <message>
        <source>Larkspire is not running. Start it and try again.</source>
        <translation>Larkspire chưa chạy. Hãy mở ứng dụng rồi thử lại.</translation>
    </message>
    <message>
        <source>Unknown option “%1”. Put an identifier that begins with “-” after “--”.</source>
        <translation>Tùy chọn không xác định “%1”. Hãy đặt mã định danh bắt đầu bằng “-” sau “--”.</translation>
    </message>
    <message>
        <source>Could not connect to the session bus (%1), over which Larkspire takes its actions. Run this in the desktop session where Larkspire runs.</source>
        <translation>Không thể kết nối với bus phiên (%1), qua đó Larkspire nhận các tác vụ. Hãy chạy lệnh này trong phiên màn hình nền nơi Larkspire đang chạy.</translation>
    </message>
    <message>
        <source>The session bus did not say whether Larkspire is running: %1</source>
        <translation>Bus phiên không cho biết Larkspire có đang chạy hay không: %1</translation>
    </message>
    <message>
        <source>Larkspire is running but did not answer within %1 seconds. It may be stopped or hung: end process %2, then start Larkspire again.</source>
        <translation>Larkspire đang chạy nhưng không phản hồi trong %1 giây. Có thể ứng dụng đã bị dừng hoặc bị treo: hãy kết thúc tiến trình %2 rồi mở lại Larkspire.</translation>
    </message>
    <message>
        <source>Larkspire is running but did not answer within %1 seconds.</source>
        <translation>Larkspire đang chạy nhưng không phản hồi trong %1 giây.</translation>
    </message>
    <message>
        <source>Larkspire is running but could not be reached: %1</source>
        <translation>Larkspire đang chạy nhưng không thể liên lạc được: %1</translation>
    </message>
    <message>
        <source>“%1” needs the id of a volume. Choose one of these:</source>
        <translation>“%1” cần mã định danh của một ổ. Hãy chọn một trong số sau:</translation>
    </message>
    <message>
        <source>“%1” needs the id of a saved network share. Choose one of these:</source>
        <translation>“%1” cần mã định danh của một tài nguyên chia sẻ mạng đã lưu. Hãy chọn một trong số sau:</translation>
    </message>
    <message>
        <source>Larkspire has no action titled “%1”.</source>
        <translation>Larkspire không có tác vụ nào tên “%1”.</translation>
    </message>
    <message>
        <source>“%1” takes no ID.</source>
        <translation>“%1” không nhận mã định danh.</translation>
    </message>
    <message>
        <source>“%1” takes one ID only.</source>
        <translation>“%1” chỉ nhận một mã định danh.</translation>
    </message>
    <message>
        <source>Larkspire quit before the action finished; the action may have been done only in part.</source>
        <translation>Larkspire đã thoát trước khi tác vụ hoàn tất; tác vụ có thể chỉ được thực hiện một phần.</translation>
    </message>
    <message>
        <source>Larkspire did not answer in time; the action may still be running.</source>
        <translation>Larkspire không phản hồi kịp; tác vụ có thể vẫn đang chạy.</translation>
    </message>
    <message>
        <source>The action could not be run: %1</source>
        <translation>Không thể chạy tác vụ: %1</translation>
    </message>
    <message>
        <source>usage:</source>
        <translation>cách dùng:</translation>
    </message>
    <message>
        <source>ACTION TITLE</source>
        <translation>TÊN TÁC VỤ</translation>
    </message>
    <message>
        <source>run an action of the running Larkspire</source>
        <translation>chạy một tác vụ của Larkspire đang chạy</translation>
    </message>
    <message>
        <source>the volumes an action may name, as JSON</source>
        <translation>các ổ mà một tác vụ có thể chỉ định, dạng JSON</translation>
    </message>
    <message>
        <source>the saved network shares, as JSON</source>
        <translation>các tài nguyên chia sẻ mạng đã lưu, dạng JSON</translation>
    </message>
    <message>
        <source>actions:</source>
        <translation>tác vụ:</translation>
    </message>
    <message>
        <source>The option “%1” goes with “%2” only.</source>
        <translation>Tùy chọn “%1” chỉ dùng với “%2”.</translation>
    </message>
    <message>
        <source>list the ready-made App Shortcuts (with their symbols&apos; names)</source>
        <translation>liệt kê các phím tắt ứng dụng có sẵn (kèm tên biểu tượng của chúng)</translation>
    </message>
    <message>
        <source>No session bus runs here (DBUS_SESSION_BUS_ADDRESS is not set and XDG_RUNTIME_DIR holds no bus), and Larkspire takes its actions over it. Run this in the desktop session where Larkspire runs.</source>
        <translation>Không có bus phiên nào đang chạy ở đây (DBUS_SESSION_BUS_ADDRESS chưa được đặt và XDG_RUNTIME_DIR không chứa bus nào), mà Larkspire nhận các tác vụ qua đó. Hãy chạy lệnh này trong phiên màn hình nền nơi Larkspire đang chạy.</translation>
    </message>
</context>
<context>
    <name>SimulatedPlatform</name>
    <message>
        <source>The simulated Mac’s machine file “%1” is damaged or missing, so no disks can be shown. To set the machine up anew, quit Larkspire, remove the folder “%2” and run “%3” in a terminal; for the default folder, starting Larkspire again does the same.</source>
        <extracomment>Refresh error; %1 is the machine file, %2 the simulated Mac&apos;s folder, %3 the command that sets the machine up anew (to be typed in a terminal as it stands).</extracomment>
        <translation>Tệp máy của máy Mac mô phỏng “%1” bị hỏng hoặc bị thiếu, nên không thể hiển thị ổ đĩa nào. Để thiết lập lại máy, hãy thoát Larkspire, xóa thư mục “%2” và chạy “%3” trong cửa sổ dòng lệnh; với thư mục mặc định, chỉ cần mở lại Larkspire.</translation>
    </message>
</context>
<context>
    <name>StartupBlockCoordinator</name>
    <message>
        <source>The system mount rules are not available.</source>
        <translation>Không có quy tắc gắn của hệ thống.</translation>
    </message>
    <message>
        <source>System Mount Rule Not Updated</source>
        <comment>System Mount Rule Not Updated</comment>
        <extracomment>Alert title</extracomment>
        <translation>Chưa cập nhật quy tắc gắn của hệ thống</translation>
    </message>
    <message>
        <source>System Mount Rule Update Cancelled</source>
        <comment>The administrator prompt was cancelled, so /etc/fstab was not changed.</comment>
        <extracomment>Alert message when the admin prompt for a startup block rule was cancelled</extracomment>
        <translation>Lời nhắc quản trị viên đã bị hủy nên /etc/fstab không bị thay đổi.</translation>
    </message>
    <message>
        <source>System Mount Rule Update Failed</source>
        <comment>/etc/fstab could not be updated: %1</comment>
        <translation>Không thể cập nhật /etc/fstab: %1</translation>
    </message>
</context>
<context>
    <name>SystemFstabAccess</name>
    <message>
        <source>The file “fstab” couldn’t be opened because the text encoding of its contents can’t be determined.</source>
        <extracomment>/etc/fstab holds bytes that are not UTF-8 text</extracomment>
        <translation>Không thể mở tệp “fstab” vì không xác định được bảng mã nội dung của nó.</translation>
    </message>
</context>
<context>
    <name>UnsupportedCustomMountRulesView</name>
    <message>
        <source>Unsafe Custom Mount Rules Explanation</source>
        <comment>These custom mount rules in /etc/fstab name a file system that Larkspire never writes into its rules. The system may mount such a volume in an unexpected way at startup. Remove the rules you did not make on purpose.</comment>
        <translation>Các quy tắc gắn tùy chỉnh này trong /etc/fstab nêu một hệ thống tệp mà Larkspire không bao giờ ghi vào quy tắc của mình. Hệ thống có thể gắn ổ như vậy theo cách không mong muốn khi khởi động. Hãy xóa các quy tắc mà bạn không cố ý tạo.</translation>
    </message>
</context>
<context>
    <name>VolumeContextMenu</name>
    <message>
        <source>Action Failed</source>
        <comment>Alert title</comment>
        <translation>Thao tác không thành công</translation>
    </message>
    <message>
        <source>Could not save settings for “%1” because it does not have a unique identifier (UUID).</source>
        <comment>Persistence error message</comment>
        <translation>Không thể lưu cài đặt cho “%1” vì nó không có mã định danh duy nhất (UUID).</translation>
    </message>
    <message>
        <source>Unmount When Idle (Off While Kept Mounted)</source>
        <comment>Volume context menu: idle unmount unavailable for keep-alive volumes</comment>
        <translation>Tháo gắn khi không dùng (tắt khi đang giữ gắn)</translation>
    </message>
    <message>
        <source>Unmount When Idle (Off While Protected)</source>
        <comment>Volume context menu: idle unmount unavailable for protected volumes</comment>
        <translation>Tháo gắn khi không dùng (tắt khi đang được bảo vệ)</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <comment>Volume context menu: idle unmount submenu</comment>
        <translation>Tháo gắn khi không dùng</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>Kết nối lại ngay</translation>
    </message>
    <message>
        <source>Unmount</source>
        <translation>Tháo gắn</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Sao chép đường dẫn</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>Mở trong Terminal</translation>
    </message>
    <message>
        <source>Cancel Verify</source>
        <comment>Volume context menu: stop the running verification</comment>
        <translation>Hủy kiểm tra</translation>
    </message>
    <message>
        <source>Verify Volume</source>
        <comment>Volume context menu: verify volume action</comment>
        <translation>Kiểm tra ổ</translation>
    </message>
    <message>
        <source>Rename Volume…</source>
        <comment>Volume context menu: rename volume action</comment>
        <translation>Đổi tên ổ…</translation>
    </message>
    <message>
        <source>Unprotect from “Unmount All”</source>
        <translation>Bỏ bảo vệ khỏi “Tháo gắn tất cả”</translation>
    </message>
    <message>
        <source>Protect from “Unmount All”</source>
        <translation>Bảo vệ khỏi “Tháo gắn tất cả”</translation>
    </message>
    <message>
        <source>Mount</source>
        <translation>Gắn</translation>
    </message>
    <message>
        <source>Mount Read-Only</source>
        <translation>Gắn chỉ đọc</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Bỏ ghim</translation>
    </message>
    <message>
        <source>Pin to Top</source>
        <translation>Ghim lên đầu</translation>
    </message>
    <message>
        <source>Warn About Free Space on This Volume</source>
        <translation>Cảnh báo về dung lượng trống trên ổ này</translation>
    </message>
    <message>
        <source>Don&apos;t Warn About Free Space on This Volume</source>
        <translation>Không cảnh báo về dung lượng trống trên ổ này</translation>
    </message>
    <message>
        <source>Disable Keep Mounted</source>
        <translation>Tắt Giữ gắn</translation>
    </message>
    <message>
        <source>Keep Mounted (Auto-Reconnect)</source>
        <translation>Giữ gắn (tự động kết nối lại)</translation>
    </message>
    <message>
        <source>Don&apos;t Auto-Mount This Volume</source>
        <translation>Không tự động gắn ổ này</translation>
    </message>
    <message>
        <source>Forget Saved Password</source>
        <comment>Volume context menu: delete the saved APFS password</comment>
        <translation>Quên mật khẩu đã lưu</translation>
    </message>
    <message>
        <source>Ignore This Volume</source>
        <translation>Bỏ qua ổ này</translation>
    </message>
    <message>
        <source>Custom Mount Point Menu</source>
        <comment>Custom Mount Point…</comment>
        <extracomment>Volume context menu custom mount point action</extracomment>
        <translation>Điểm gắn tùy chỉnh…</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Mở trong trình quản lý tệp</translation>
    </message>
</context>
<context>
    <name>VolumeMenuRules</name>
    <message>
        <source>Off</source>
        <extracomment>Unmount When Idle: disabled</extracomment>
        <translation>Tắt</translation>
    </message>
    <message>
        <source>After %1&#xa0;min Without Use</source>
        <extracomment>Unmount When Idle choice; minutes</extracomment>
        <translation>Sau %1&#xa0;phút không dùng</translation>
    </message>
</context>
<context>
    <name>VolumeRenameRules</name>
    <message>
        <source>Enter a name.</source>
        <extracomment>Rename Volume: the new name is empty</extracomment>
        <translation>Hãy nhập tên.</translation>
    </message>
    <message>
        <source>A volume name cannot contain “/” or “:”.</source>
        <extracomment>Rename Volume: the new name has a forbidden character</extracomment>
        <translation>Tên ổ không được chứa “/” hoặc “:”.</translation>
    </message>
    <message>
        <source>FAT volume names can only use English letters, digits and basic symbols.</source>
        <extracomment>Rename Volume: the new name has accents or other non-ASCII characters on a FAT volume</extracomment>
        <translation>Tên ổ FAT chỉ được dùng chữ cái tiếng Anh, chữ số và ký hiệu cơ bản.</translation>
    </message>
    <message>
        <source>Use at most %1 characters.</source>
        <extracomment>Rename Volume: the new name is too long; maximum number of characters</extracomment>
        <translation>Dùng tối đa %1 ký tự.</translation>
    </message>
    <message>
        <source>Failed to rename “%1” because it is currently in use by another application.</source>
        <extracomment>Rename Volume error message</extracomment>
        <translation>Không thể đổi tên “%1” vì một ứng dụng khác đang sử dụng nó.</translation>
    </message>
    <message>
        <source>“%1” could not be renamed. Its file system may not support renaming from macOS (for example NTFS), or the disk may be read-only.</source>
        <extracomment>Rename Volume error message</extracomment>
        <translation>Không thể đổi tên “%1”. Có thể hệ thống tệp của nó không hỗ trợ đổi tên từ macOS (ví dụ NTFS) hoặc ổ đĩa chỉ đọc.</translation>
    </message>
    <message>
        <source>Rename Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Đổi tên không thành công</translation>
    </message>
    <message>
        <source>Details:</source>
        <extracomment>Error details prefix, before the tool&apos;s own output on the next line (French puts a space before the colon)</extracomment>
        <translation>Chi tiết:</translation>
    </message>
</context>
<context>
    <name>VolumeRowView</name>
    <message>
        <source>Verifying…</source>
        <extracomment>Volume status: verification in progress</extracomment>
        <translation>Đang kiểm tra…</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Chỉ đọc</translation>
    </message>
    <message>
        <source>Almost Full</source>
        <translation>Gần đầy</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <extracomment>Keep-alive reconnect tooltip</extracomment>
        <translation>Đang kết nối lại…</translation>
    </message>
    <message>
        <source>Unmounted</source>
        <translation>Đã tháo gắn</translation>
    </message>
    <message>
        <source>Same UUID as another volume. Use the disk or device name to tell them apart.</source>
        <extracomment>Tooltip and VoiceOver value: two volumes share one VolumeUUID</extracomment>
        <translation>Trùng UUID với một ổ khác. Hãy dùng tên ổ đĩa hoặc tên thiết bị để phân biệt.</translation>
    </message>
    <message>
        <source>Custom Mount Point Summary</source>
        <comment>Mounts at %1</comment>
        <extracomment>Volume row custom mount point summary</extracomment>
        <translation>Gắn tại %1</translation>
    </message>
    <message>
        <source>Unmount</source>
        <extracomment>Unmount volume action
----------
Unmount volume tooltip</extracomment>
        <translation>Tháo gắn</translation>
    </message>
    <message>
        <source>Mount</source>
        <extracomment>Mount volume action
----------
Mount volume tooltip</extracomment>
        <translation>Gắn</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>Kết nối lại ngay</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Sao chép đường dẫn</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>Mở trong Terminal</translation>
    </message>
    <message>
        <source>Verify Volume</source>
        <translation>Kiểm tra ổ</translation>
    </message>
    <message>
        <source>Rename Volume…</source>
        <extracomment>Volume context menu: rename volume action</extracomment>
        <translation>Đổi tên ổ…</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Mở trong trình quản lý tệp</translation>
    </message>
</context>
<context>
    <name>VolumeVerificationRules</name>
    <message>
        <source>The volume is in use by another app. Close it and try again.</source>
        <extracomment>Could not verify reason: volume busy</extracomment>
        <translation>Một ứng dụng khác đang dùng ổ này. Hãy đóng ứng dụng đó và thử lại.</translation>
    </message>
    <message>
        <source>macOS cannot check this file system (for example NTFS).</source>
        <extracomment>Could not verify reason: file system not supported</extracomment>
        <translation>macOS không thể kiểm tra hệ thống tệp này (ví dụ NTFS).</translation>
    </message>
    <message>
        <source>The volume is no longer mounted.</source>
        <extracomment>Could not verify reason: volume unmounted or unplugged</extracomment>
        <translation>Ổ không còn được gắn.</translation>
    </message>
    <message>
        <source>macOS did not allow the check.</source>
        <extracomment>Could not verify reason: permission denied</extracomment>
        <translation>macOS không cho phép kiểm tra.</translation>
    </message>
    <message>
        <source>diskutil stopped before the check finished. Details are in Copy Diagnostics.</source>
        <extracomment>Could not verify reason: unknown failure</extracomment>
        <translation>diskutil đã dừng trước khi kiểm tra xong. Chi tiết có trong Sao chép chẩn đoán.</translation>
    </message>
    <message>
        <source>Volume Verified</source>
        <extracomment>Alert title: volume verification succeeded</extracomment>
        <translation>Đã kiểm tra ổ</translation>
    </message>
    <message>
        <source>No problems were found on “%1”.</source>
        <extracomment>Alert message: volume verification succeeded</extracomment>
        <translation>Không tìm thấy sự cố nào trên “%1”.</translation>
    </message>
    <message>
        <source>Volume Verification Failed</source>
        <extracomment>Alert title: volume verification timed out or failed</extracomment>
        <translation>Kiểm tra ổ không thành công</translation>
    </message>
    <message>
        <source>Could Not Verify Volume</source>
        <extracomment>Alert title: verification did not run to the end; nothing is known about damage</extracomment>
        <translation>Không thể kiểm tra ổ</translation>
    </message>
    <message>
        <source>“%1” was not checked. %2</source>
        <extracomment>Alert message: volume not verified; 1 = volume name, 2 = reason</extracomment>
        <translation>Chưa kiểm tra “%1”. %2</translation>
    </message>
    <message>
        <source>Verification of “%1” did not finish in time. You can check it with a disk utility such as GNOME Disks, or with fsck.</source>
        <extracomment>Alert message: volume verification timed out</extracomment>
        <translation>Việc kiểm tra “%1” không hoàn tất kịp thời. Bạn có thể kiểm tra bằng một tiện ích đĩa như GNOME Disks, hoặc bằng fsck.</translation>
    </message>
    <message>
        <source>Problems were found on “%1”. Repair this volume while it is unmounted, with a disk utility such as GNOME Disks, or with fsck.</source>
        <extracomment>Alert message: volume verification found errors</extracomment>
        <translation>Đã tìm thấy sự cố trên “%1”. Hãy sửa ổ này khi nó đã được tháo gắn, bằng một tiện ích đĩa như GNOME Disks, hoặc bằng fsck.</translation>
    </message>
</context>
<context>
    <name>XdgLoginItem</name>
    <message>
        <source>Larkspire cannot start at login because the path of its program contains a line break.</source>
        <translation>Larkspire không thể khởi động khi đăng nhập vì đường dẫn chương trình của nó chứa dấu xuống dòng.</translation>
    </message>
    <message>
        <source>The path of the Larkspire program is unknown.</source>
        <translation>Không rõ đường dẫn của chương trình Larkspire.</translation>
    </message>
    <message>
        <source>The folder “%1” could not be created.</source>
        <translation>Không thể tạo thư mục “%1”.</translation>
    </message>
</context>
<context>
    <name>larkspire::AboutSettingsSection</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>App version and build number</extracomment>
        <translation>Phiên bản %1 (%2)</translation>
    </message>
    <message>
        <source>About &amp; Updates</source>
        <translation>Giới thiệu &amp; Cập nhật</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Trang chủ</translation>
    </message>
    <message>
        <source>Support Email</source>
        <translation>Email hỗ trợ</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Quyên góp</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Tự động kiểm tra cập nhật</translation>
    </message>
    <message>
        <source>Nothing on this computer opens %1. Copy the address and open it yourself.</source>
        <extracomment>Shown when no browser opens an About link; %1 is the web address</extracomment>
        <translation>Không có ứng dụng nào trên máy tính này mở được %1. Hãy sao chép địa chỉ và tự mở.</translation>
    </message>
    <message>
        <source>This build has no update feed, so Larkspire does not check for updates. Updates come from where you installed it, such as your package manager or its source code.</source>
        <extracomment>About settings: this build was made without an update feed (the address it would read updates from)</extracomment>
        <translation>Bản dựng này không có nguồn cập nhật, nên Larkspire không kiểm tra cập nhật. Bản cập nhật đến từ nơi bạn đã cài đặt ứng dụng, chẳng hạn trình quản lý gói hoặc mã nguồn của nó.</translation>
    </message>
    <message>
        <source>No mail program on this computer writes to %1. Copy the address into the e-mail service you use.</source>
        <translation>Không có chương trình thư nào trên máy tính này để viết tới %1. Hãy sao chép địa chỉ vào dịch vụ email bạn dùng.</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Kiểm tra cập nhật…</translation>
    </message>
</context>
<context>
    <name>larkspire::AdminPasswordDialog</name>
    <message>
        <source>Password</source>
        <extracomment>Password placeholder</extracomment>
        <translation>Mật khẩu</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>OK button</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>Hủy</translation>
    </message>
</context>
<context>
    <name>larkspire::AlertDialog</name>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Rename button</extracomment>
        <translation>Đổi tên</translation>
    </message>
    <message>
        <source>Unlock</source>
        <extracomment>Unlock button</extracomment>
        <translation>Mở khóa</translation>
    </message>
    <message>
        <source>Force Eject</source>
        <extracomment>Force Eject button</extracomment>
        <translation>Buộc đẩy ra</translation>
    </message>
    <message>
        <source>Force Unmount</source>
        <extracomment>Force Unmount button</extracomment>
        <translation>Buộc tháo gắn</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>Button: leave the Time Machine volume</extracomment>
        <translation>Bỏ qua</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>OK button</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Password placeholder</extracomment>
        <translation>Mật khẩu</translation>
    </message>
    <message>
        <source>Forget the saved password</source>
        <extracomment>Checkbox: the saved password was rejected</extracomment>
        <translation>Quên mật khẩu đã lưu</translation>
    </message>
    <message>
        <source>Remember password in the keyring</source>
        <extracomment>Checkbox</extracomment>
        <translation>Ghi nhớ mật khẩu trong kho mật khẩu</translation>
    </message>
</context>
<context>
    <name>larkspire::BehaviorSettingsSection</name>
    <message>
        <source>Behavior</source>
        <translation>Hành vi</translation>
    </message>
    <message>
        <source>Start Larkspire at Login</source>
        <translation>Mở Larkspire khi đăng nhập</translation>
    </message>
    <message>
        <source>Block USB Auto-Mount</source>
        <translation>Chặn tự động gắn USB</translation>
    </message>
    <message>
        <source>Allow Other Apps to Mount Blocked Disks</source>
        <translation>Cho phép ứng dụng khác gắn ổ đĩa bị chặn</translation>
    </message>
    <message>
        <source>Blocked disks are only stopped from mounting automatically when plugged in or at login. Apps such as backup tools can still mount them when needed.</source>
        <translation>Ổ đĩa bị chặn chỉ không được tự động gắn khi cắm vào hoặc khi đăng nhập. Các ứng dụng như công cụ sao lưu vẫn có thể gắn chúng khi cần.</translation>
    </message>
    <message>
        <source>Also Block at Startup (Requires Admin Password)</source>
        <translation>Chặn cả khi khởi động (cần mật khẩu quản trị viên)</translation>
    </message>
    <message>
        <source>Adds a system rule (/etc/fstab) for each blocked disk so macOS never mounts it at startup, even before Larkspire opens. You can still mount it yourself. Rules are added while the disk is connected.</source>
        <translation>Thêm một quy tắc hệ thống (/etc/fstab) cho mỗi ổ đĩa bị chặn để macOS không bao giờ gắn ổ đĩa đó khi khởi động, kể cả trước khi Larkspire mở. Bạn vẫn có thể tự gắn. Quy tắc được thêm khi ổ đĩa đang kết nối.</translation>
    </message>
    <message>
        <source>Unmount All Disks on Sleep</source>
        <translation>Tháo gắn tất cả ổ đĩa khi ngủ</translation>
    </message>
    <message>
        <source>Unmounts every external disk before the computer sleeps. Protected volumes and volumes in use stay mounted. Nothing is forced. Time Machine disks and disk images stay mounted.</source>
        <translation>Tháo gắn mọi ổ đĩa ngoài trước khi máy tính ngủ. Các ổ được bảo vệ và các ổ đang được dùng vẫn được gắn. Không buộc tháo gắn bất kỳ thứ gì. Ổ đĩa Time Machine và ảnh đĩa vẫn được gắn.</translation>
    </message>
    <message>
        <source>Unmount All Disks When the Screen Locks</source>
        <translation>Tháo gắn tất cả ổ đĩa khi khóa màn hình</translation>
    </message>
    <message>
        <source>Unmounts every removable disk when the screen locks, so no drive stays open while you are away. Protected volumes, volumes kept mounted by Keep Alive and volumes in use stay mounted. Nothing is forced. Time Machine disks and disk images stay mounted.</source>
        <translation>Tháo gắn mọi ổ đĩa rời khi màn hình khóa để không ổ nào còn mở khi bạn vắng mặt. Các ổ được bảo vệ, các ổ được Duy trì kết nối giữ gắn và các ổ đang được dùng vẫn được gắn. Không buộc tháo gắn bất kỳ thứ gì. Ổ đĩa Time Machine và ảnh đĩa vẫn được gắn.</translation>
    </message>
    <message>
        <source>Also Unmount Network Shares</source>
        <translation>Tháo gắn cả tài nguyên chia sẻ mạng</translation>
    </message>
    <message>
        <source>Also unmounts your network shares when the computer sleeps or the screen locks, so none goes stale across sleep or a Wi-Fi change. Shares kept mounted by Keep Alive and shares in use stay mounted. Nothing is forced. Works with the two settings above.</source>
        <translation>Tháo gắn cả các tài nguyên chia sẻ mạng khi máy tính ngủ hoặc màn hình khóa để không tài nguyên nào bị treo sau khi ngủ hoặc khi đổi Wi-Fi. Các tài nguyên chia sẻ được Duy trì kết nối giữ gắn và các tài nguyên đang được dùng vẫn được gắn. Không buộc tháo gắn bất kỳ thứ gì. Hoạt động cùng hai cài đặt ở trên.</translation>
    </message>
    <message>
        <source>Mount Again on Wake</source>
        <translation>Gắn lại khi thức dậy</translation>
    </message>
    <message>
        <source>Mounts the disks and shares that were unmounted before sleep or when the screen locked again when the computer wakes up or you unlock it. Ones you unmounted yourself, disks that are not connected and blocked disks stay unmounted.</source>
        <translation>Gắn lại các ổ đĩa và tài nguyên chia sẻ đã được tháo gắn trước khi ngủ hoặc khi màn hình khóa, khi máy tính thức dậy hoặc khi bạn mở khóa. Những mục bạn tự tháo gắn, ổ đĩa không kết nối và ổ đĩa bị chặn vẫn không được gắn.</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Thông báo</translation>
    </message>
    <message>
        <source>Notifies you when Keep Alive cannot reconnect a mount and when it is back, when a blocked disk could not be unmounted, when unmounting before sleep took too long, and when a volume is unmounted because it was idle.</source>
        <translation>Thông báo cho bạn khi Duy trì kết nối không thể kết nối lại một mục gắn và khi mục đó trở lại, khi không thể tháo gắn một ổ đĩa bị chặn, khi việc tháo gắn trước khi ngủ mất quá lâu và khi một ổ được tháo gắn vì không được dùng.</translation>
    </message>
    <message>
        <source>Notify when a disk is disconnected without ejecting</source>
        <translation>Thông báo khi ổ đĩa bị ngắt kết nối mà không đẩy ra</translation>
    </message>
    <message>
        <source>Tells you when a USB drive or memory card is pulled out while one of its volumes is still mounted, so you can check that copies finished. Disk images, internal disks and Time Machine volumes are not watched.</source>
        <translation>Báo cho bạn khi ổ USB hoặc thẻ nhớ bị rút ra trong khi một trong các ổ của nó vẫn đang gắn, để bạn kiểm tra việc sao chép đã xong chưa. Ảnh đĩa, ổ đĩa trong và ổ Time Machine không được theo dõi.</translation>
    </message>
    <message>
        <source>Warn when a volume is almost full</source>
        <translation>Cảnh báo khi ổ gần đầy</translation>
    </message>
    <message>
        <source>Marks a mounted volume that is nearly full, and with Notifications on tells you once each time it is mounted. Nothing is unmounted or deleted.</source>
        <translation>Đánh dấu ổ đang gắn gần đầy và, khi Thông báo đang bật, báo cho bạn một lần mỗi khi ổ được gắn. Không có gì bị tháo gắn hay xóa.</translation>
    </message>
    <message>
        <source>Open Notification Settings</source>
        <translation>Mở cài đặt Thông báo</translation>
    </message>
    <message>
        <source>Almost full from</source>
        <translation>Gần đầy từ mức</translation>
    </message>
    <message>
        <source>Could Not Open Notification Settings</source>
        <extracomment>Alert title: the desktop&apos;s notification settings could not be opened</extracomment>
        <translation>Không thể mở cài đặt thông báo</translation>
    </message>
    <message>
        <source>No notification service answers on this desktop. Start the desktop’s notification service (such as the one of GNOME, KDE Plasma, dunst or mako), then turn Notifications off and on again.</source>
        <extracomment>Alert message: no notification server answers on the desktop</extracomment>
        <translation>Không có dịch vụ thông báo nào phản hồi trên màn hình nền này. Hãy khởi động dịch vụ thông báo của màn hình nền (chẳng hạn của GNOME, KDE Plasma, dunst hoặc mako), rồi tắt và bật lại Thông báo.</translation>
    </message>
    <message>
        <source>Larkspire cannot open this desktop’s notification settings. Open the desktop’s settings and allow notifications for Larkspire.</source>
        <extracomment>Alert message: the desktop&apos;s notification settings could not be opened</extracomment>
        <translation>Larkspire không thể mở cài đặt thông báo của màn hình nền này. Hãy mở cài đặt của màn hình nền và cho phép thông báo của Larkspire.</translation>
    </message>
    <message>
        <source>No notification service is running on this desktop, so Larkspire cannot show notifications.</source>
        <extracomment>Behaviour settings hint: no notification server answers on the desktop</extracomment>
        <translation>Không có dịch vụ thông báo nào đang chạy trên màn hình nền này, vì vậy Larkspire không thể hiển thị thông báo.</translation>
    </message>
    <message>
        <source>Notifications for Larkspire are turned off in the desktop’s notification settings.</source>
        <extracomment>Behaviour settings hint: the desktop refuses the app&apos;s notifications</extracomment>
        <translation>Thông báo của Larkspire đã bị tắt trong cài đặt thông báo của màn hình nền.</translation>
    </message>
    <message>
        <source>Open in File Manager after mounting</source>
        <translation>Mở trong trình quản lý tệp sau khi gắn</translation>
    </message>
    <message>
        <source>Opens a file manager window when a volume or share you mount from the menu, with Mount All or with a Shortcuts action is ready. Disks mounted automatically, by Keep Alive or after wake do not open a window.</source>
        <translation>Mở cửa sổ trình quản lý tệp khi một ổ hoặc tài nguyên chia sẻ mà bạn gắn từ menu, bằng Gắn tất cả hoặc bằng tác vụ Phím tắt đã sẵn sàng. Các ổ đĩa được gắn tự động, bởi Duy trì kết nối hoặc sau khi thức dậy sẽ không mở cửa sổ.</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>A percentage in the almost-full picker; %1 is the number in the language&apos;s digits (French: &quot;90 %&quot;)</extracomment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Allow Larkspire among the desktop’s autostart applications to start it at login.</source>
        <translation>Cho phép Larkspire trong danh sách ứng dụng tự khởi động của màn hình nền để ứng dụng mở khi đăng nhập.</translation>
    </message>
    <message>
        <source>Open Autostart Folder</source>
        <translation>Mở thư mục tự khởi động</translation>
    </message>
    <message>
        <source>No system bus answers on this computer, so Larkspire cannot tell when it goes to sleep or the screen locks, and unmounts nothing then.</source>
        <extracomment>Behaviour settings hint under the sleep and screen-lock switches: no system D-Bus on this computer</extracomment>
        <translation>Không có bus hệ thống nào phản hồi trên máy tính này, nên Larkspire không biết khi nào máy chuyển sang chế độ ngủ hoặc màn hình bị khóa, và khi đó sẽ không tháo gắn gì.</translation>
    </message>
    <message>
        <source>The login manager (logind) is not running, so Larkspire cannot tell when the computer goes to sleep or the screen locks, and unmounts nothing then.</source>
        <extracomment>Behaviour settings hint under the sleep and screen-lock switches: systemd-logind is not running</extracomment>
        <translation>Trình quản lý đăng nhập (logind) không chạy, nên Larkspire không biết khi nào máy tính chuyển sang chế độ ngủ hoặc màn hình bị khóa, và khi đó sẽ không tháo gắn gì.</translation>
    </message>
</context>
<context>
    <name>larkspire::DiskHeaderRow</name>
    <message>
        <source>Ignore This Disk</source>
        <translation>Bỏ qua ổ đĩa này</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Đẩy ra</translation>
    </message>
</context>
<context>
    <name>larkspire::DisplaySettingsSection</name>
    <message>
        <source>Display</source>
        <translation>Hiển thị</translation>
    </message>
    <message>
        <source>Show Count on the Tray Icon</source>
        <translation>Hiện số lượng trên biểu tượng ở khay hệ thống</translation>
    </message>
    <message>
        <source>Show Internal Disks</source>
        <translation>Hiện ổ đĩa trong</translation>
    </message>
    <message>
        <source>Show Only Volumes</source>
        <translation>Chỉ hiện các ổ</translation>
    </message>
    <message>
        <source>Hide EFI Partitions</source>
        <translation>Ẩn phân vùng EFI</translation>
    </message>
</context>
<context>
    <name>larkspire::EditNetworkShareSheet</name>
    <message>
        <source>Edit Network Share</source>
        <translation>Sửa tài nguyên chia sẻ mạng</translation>
    </message>
    <message>
        <source>Add Network Share</source>
        <translation>Thêm tài nguyên chia sẻ mạng</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Chung</translation>
    </message>
    <message>
        <source>Optional (Defaults to share name)</source>
        <translation>Tùy chọn (mặc định là tên tài nguyên chia sẻ)</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>Tên hiển thị</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Kết nối</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Giao thức</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <extracomment>Deprecated share protocol warning</extracomment>
        <translation>Apple đã ngừng hỗ trợ AFP trong các phiên bản macOS mới. Hãy cân nhắc chuyển tài nguyên chia sẻ này sang SMB hoặc NFS.</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Địa chỉ máy chủ</translation>
    </message>
    <message>
        <source>Use HTTPS</source>
        <translation>Dùng HTTPS</translation>
    </message>
    <message>
        <source>Plain HTTP sends the password unencrypted. Use it only on a network you trust.</source>
        <translation>HTTP thường gửi mật khẩu không mã hóa. Chỉ dùng trên mạng bạn tin cậy.</translation>
    </message>
    <message>
        <source>Share Name/Path</source>
        <translation>Tên/đường dẫn tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>Credentials</source>
        <translation>Thông tin đăng nhập</translation>
    </message>
    <message>
        <source>NFS mounts use host-based access; no credentials are required.</source>
        <translation>Gắn NFS dùng quyền truy cập theo máy chủ; không cần thông tin đăng nhập.</translation>
    </message>
    <message>
        <source>Optional (Guest)</source>
        <translation>Tùy chọn (Khách)</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Tên người dùng</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mật khẩu</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Tùy chọn</translation>
    </message>
    <message>
        <source>Mount at Login</source>
        <translation>Gắn khi đăng nhập</translation>
    </message>
    <message>
        <source>Keep Mounted</source>
        <translation>Giữ gắn</translation>
    </message>
    <message>
        <source>Mount Read-Only</source>
        <translation>Gắn chỉ đọc</translation>
    </message>
    <message>
        <source>Files on the share can be opened and copied but not changed or deleted. Applies the next time the share mounts.</source>
        <translation>Có thể mở và sao chép tệp trên tài nguyên chia sẻ nhưng không thể thay đổi hay xóa. Áp dụng vào lần gắn tới.</translation>
    </message>
    <message>
        <source>Don’t Wait for an Unreachable Server (Soft Mount)</source>
        <translation>Không chờ máy chủ không truy cập được (gắn mềm)</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <translation>Điểm gắn tùy chỉnh</translation>
    </message>
    <message>
        <source>Leave empty to use default location</source>
        <translation>Để trống để dùng vị trí mặc định</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Lưu</translation>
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
        <translation>Xem trước: %1</translation>
    </message>
    <message>
        <source>Could Not Save Share</source>
        <translation>Không thể lưu tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>Browse Network…</source>
        <translation>Duyệt mạng…</translation>
    </message>
    <message>
        <source>Find servers on this network</source>
        <translation>Tìm máy chủ trên mạng này</translation>
    </message>
    <message>
        <source>Enter a username to use a password. Without one, Larkspire connects as a guest.</source>
        <translation>Nhập tên người dùng để dùng mật khẩu. Nếu không có, Larkspire kết nối với tư cách khách.</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Chọn…</translation>
    </message>
    <message>
        <source>If the server stops responding, the file manager and apps get an error instead of freezing until it is back, and the share is disconnected after about 30&#xa0;seconds. A file being saved at that moment may not be saved. Applies the next time the share mounts.</source>
        <translation>Nếu máy chủ ngừng phản hồi, trình quản lý tệp và các ứng dụng sẽ nhận lỗi thay vì bị treo cho đến khi máy chủ hoạt động lại, và tài nguyên chia sẻ bị ngắt sau khoảng 30&#xa0;giây. Tệp đang được lưu vào lúc đó có thể không được lưu. Áp dụng vào lần gắn tới.</translation>
    </message>
</context>
<context>
    <name>larkspire::ErrorBannerView</name>
    <message>
        <source>Retry</source>
        <translation>Thử lại</translation>
    </message>
</context>
<context>
    <name>larkspire::FeedUpdater</name>
    <message>
        <source>The update feed is not a secure address.</source>
        <translation>Nguồn cập nhật không phải là địa chỉ bảo mật.</translation>
    </message>
    <message>
        <source>The update feed could not be read.</source>
        <translation>Không thể đọc nguồn cập nhật.</translation>
    </message>
    <message>
        <source>The update feed names no valid version.</source>
        <translation>Nguồn cập nhật không nêu phiên bản hợp lệ nào.</translation>
    </message>
    <message>
        <source>The update feed names no release page on its own secure site.</source>
        <translation>Nguồn cập nhật không nêu trang phát hành trên trang web bảo mật của chính nó.</translation>
    </message>
    <message>
        <source>The update feed is too large.</source>
        <translation>Nguồn cập nhật quá lớn.</translation>
    </message>
    <message>
        <source>Updates cannot be checked: a part of Larkspire is missing or damaged (%1).</source>
        <extracomment>An update check failed: the module that reads the feed could not be opened; %1 says why.</extracomment>
        <translation>Không thể kiểm tra bản cập nhật: một phần của Larkspire bị thiếu hoặc bị hỏng (%1).</translation>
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
        <translation>Đường dẫn thư mục</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <extracomment>Choose folder button</extracomment>
        <translation>Chọn thư mục</translation>
    </message>
    <message>
        <source>Default Path</source>
        <extracomment>Default path button</extracomment>
        <translation>Đường dẫn mặc định</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Saving…</source>
        <extracomment>Custom mount point save in progress</extracomment>
        <translation>Đang lưu…</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Save button</extracomment>
        <translation>Lưu</translation>
    </message>
    <message>
        <source>“%1” will mount at its default location again.</source>
        <extracomment>Custom mount point removed; %1 = the volume&apos;s name</extracomment>
        <translation>“%1” sẽ lại được gắn tại vị trí mặc định.</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Create button</extracomment>
        <translation>Tạo</translation>
    </message>
    <message>
        <source>Use Folder</source>
        <extracomment>Use folder button</extracomment>
        <translation>Dùng thư mục</translation>
    </message>
</context>
<context>
    <name>larkspire::KeepAliveSettingsSection</name>
    <message>
        <source>Keep Alive</source>
        <translation>Duy trì kết nối</translation>
    </message>
    <message>
        <source>Keep Mounts Alive</source>
        <translation>Duy trì kết nối cho các mục gắn</translation>
    </message>
    <message>
        <source>Retry Interval</source>
        <translation>Khoảng thời gian thử lại</translation>
    </message>
    <message>
        <source>Remount on Network Change</source>
        <translation>Gắn lại khi mạng thay đổi</translation>
    </message>
    <message>
        <source>Reconnect After Sleep</source>
        <translation>Kết nối lại sau khi ngủ</translation>
    </message>
</context>
<context>
    <name>larkspire::LarkspireApp</name>
    <message>
        <source>Open Larkspire</source>
        <translation>Mở Larkspire</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Cài đặt…</translation>
    </message>
    <message>
        <source>Quit Larkspire</source>
        <translation>Thoát Larkspire</translation>
    </message>
</context>
<context>
    <name>larkspire::LoadingView</name>
    <message>
        <source>Loading Disks…</source>
        <extracomment>Initial loading text</extracomment>
        <translation>Đang tải ổ đĩa…</translation>
    </message>
</context>
<context>
    <name>larkspire::LogsSettingsSection</name>
    <message>
        <source>Logs</source>
        <translation>Nhật ký</translation>
    </message>
    <message>
        <source>Copies Larkspire&apos;s version, macOS version, your on/off settings and the last hour of its log. Paste it into a bug report. It has no passwords, paths or disk and share names.</source>
        <translation>Sao chép phiên bản Larkspire, phiên bản macOS, các cài đặt bật/tắt của bạn và nhật ký trong một giờ gần nhất. Hãy dán vào báo cáo lỗi. Nội dung không chứa mật khẩu, đường dẫn hay tên ổ đĩa và tài nguyên chia sẻ.</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Chẩn đoán</translation>
    </message>
    <message>
        <source>Copy Diagnostics</source>
        <translation>Sao chép chẩn đoán</translation>
    </message>
    <message>
        <source>Collecting…</source>
        <translation>Đang thu thập…</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Đã sao chép</translation>
    </message>
    <message>
        <source>Could not copy to the clipboard</source>
        <extracomment>Copy Diagnostics status: the clipboard did not take the report</extracomment>
        <translation>Không thể sao chép vào bảng nhớ tạm</translation>
    </message>
</context>
<context>
    <name>larkspire::MainView</name>
    <message>
        <source>No Drives Found</source>
        <extracomment>Empty state title</extracomment>
        <translation>Không tìm thấy ổ đĩa</translation>
    </message>
    <message>
        <source>Connect a USB drive, SD card, or mount a disk image to see it here.</source>
        <extracomment>Empty state description</extracomment>
        <translation>Kết nối ổ USB, thẻ SD hoặc gắn ảnh đĩa để thấy nó ở đây.</translation>
    </message>
</context>
<context>
    <name>larkspire::ManagedEntryRow</name>
    <message>
        <source>Remove</source>
        <extracomment>Remove saved entry button</extracomment>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>Remove “%1”</source>
        <extracomment>Accessibility label of a saved entry&apos;s remove button</extracomment>
        <translation>Xóa “%1”</translation>
    </message>
</context>
<context>
    <name>larkspire::ManagementSettingsView</name>
    <message>
        <source>Ignored Volumes</source>
        <translation>Ổ bị bỏ qua</translation>
    </message>
    <message>
        <source>No Ignored Volumes</source>
        <translation>Không có ổ nào bị bỏ qua</translation>
    </message>
    <message>
        <source>Right-click a volume to ignore it. Useful for system partitions like “EFI” that you don&apos;t need to manage.</source>
        <translation>Bấm chuột phải vào một ổ để bỏ qua ổ đó. Hữu ích cho các phân vùng hệ thống như “EFI” mà bạn không cần quản lý.</translation>
    </message>
    <message>
        <source>Protected Volumes</source>
        <translation>Ổ được bảo vệ</translation>
    </message>
    <message>
        <source>No Protected Volumes</source>
        <translation>Không có ổ nào được bảo vệ</translation>
    </message>
    <message>
        <source>Right-click a volume to protect it from “Unmount All” and sleep actions.</source>
        <translation>Bấm chuột phải vào một ổ để bảo vệ ổ đó khỏi “Tháo gắn tất cả” và các tác vụ khi ngủ.</translation>
    </message>
    <message>
        <source>Blocked from Auto-Mounting</source>
        <translation>Bị chặn tự động gắn</translation>
    </message>
    <message>
        <source>No Volumes Blocked from Auto-Mounting</source>
        <translation>Không có ổ nào bị chặn tự động gắn</translation>
    </message>
    <message>
        <source>Right-click a volume to prevent it from mounting automatically while Larkspire is running.</source>
        <translation>Bấm chuột phải vào một ổ để ngăn ổ đó tự động gắn khi Larkspire đang chạy.</translation>
    </message>
    <message>
        <source>Kept Mounted Volumes</source>
        <translation>Ổ được giữ gắn</translation>
    </message>
    <message>
        <source>No Volumes Kept Mounted</source>
        <translation>Không có ổ nào được giữ gắn</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Keep Mounted (Auto-Reconnect)” to remount it automatically when it drops.</source>
        <translation>Bấm chuột phải vào một ổ và chọn “Giữ gắn (tự động kết nối lại)” để tự động gắn lại ổ khi ổ bị ngắt.</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <translation>Tháo gắn khi không dùng</translation>
    </message>
    <message>
        <source>No Volumes Unmounted When Idle</source>
        <translation>Không có ổ nào được tháo gắn khi không dùng</translation>
    </message>
    <message>
        <source>Right-click a volume on an external drive and choose “Unmount When Idle” to unmount it after some minutes without reads or writes. A volume still in use stays mounted and is tried again later. Time Machine disks stay mounted.</source>
        <translation>Bấm chuột phải vào một ổ trên ổ đĩa ngoài và chọn “Tháo gắn khi không dùng” để tháo gắn ổ sau vài phút không đọc hoặc ghi. Ổ vẫn đang được dùng sẽ vẫn được gắn và được thử lại sau. Ổ đĩa Time Machine vẫn được gắn.</translation>
    </message>
    <message>
        <source>Pinned Volumes</source>
        <translation>Ổ đã ghim</translation>
    </message>
    <message>
        <source>No Pinned Volumes</source>
        <translation>Không có ổ nào được ghim</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Pin to Top” to list it first.</source>
        <translation>Bấm chuột phải vào một ổ và chọn “Ghim lên đầu” để liệt kê ổ đó đầu tiên.</translation>
    </message>
    <message>
        <source>Custom Mount Points</source>
        <translation>Điểm gắn tùy chỉnh</translation>
    </message>
    <message>
        <source>No Custom Mount Points</source>
        <translation>Không có điểm gắn tùy chỉnh nào</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Custom Mount Point…” to mount it in a folder of your choice. Removing an entry also removes its system mount rule (/etc/fstab) and may ask for your admin password.</source>
        <translation>Bấm chuột phải vào một ổ và chọn “Điểm gắn tùy chỉnh…” để gắn ổ vào thư mục bạn chọn. Xóa một mục cũng xóa quy tắc gắn hệ thống (/etc/fstab) của mục đó và có thể yêu cầu mật khẩu quản trị viên.</translation>
    </message>
    <message>
        <source>Not Tracked by Larkspire</source>
        <extracomment>A custom mount point rule in /etc/fstab that Larkspire has no saved entry for</extracomment>
        <translation>Larkspire không theo dõi</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <extracomment>Alert title</extracomment>
        <translation>Điểm gắn tùy chỉnh</translation>
    </message>
    <message>
        <source>Not Written by Larkspire</source>
        <extracomment>A line in /etc/fstab that looks like Larkspire&apos;s own but that Larkspire did not write</extracomment>
        <translation>Không do Larkspire ghi</translation>
    </message>
    <message>
        <source>Rule in /etc/fstab</source>
        <translation>Quy tắc trong /etc/fstab</translation>
    </message>
</context>
<context>
    <name>larkspire::ManualSharesSectionHeader</name>
    <message>
        <source>Manually Connected Shares</source>
        <extracomment>Section header</extracomment>
        <translation>Tài nguyên chia sẻ kết nối thủ công</translation>
    </message>
    <message>
        <source>Eject All Manually Connected Shares</source>
        <translation>Đẩy tất cả tài nguyên chia sẻ kết nối thủ công ra</translation>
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
        <translation>Mã lỗi: %1 (%2)</translation>
    </message>
    <message>
        <source>Error code: %1</source>
        <comment>Network share mount error</comment>
        <translation>Mã lỗi: %1</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <comment>Network share mount error</comment>
        <translation>Apple đã ngừng hỗ trợ AFP trong các phiên bản macOS mới. Hãy cân nhắc chuyển tài nguyên chia sẻ này sang SMB hoặc NFS.</translation>
    </message>
    <message>
        <source>Larkspire tried to sign in as “%1” in the domain “%2”.</source>
        <comment>Network share mount error</comment>
        <translation>Larkspire đã thử đăng nhập với tên “%1” trong miền “%2”.</translation>
    </message>
    <message>
        <source>If it stopped working after a server update, ask the administrator whether the server still accepts SMB 2 or SMB 3 with NTLMv2 sign-in.</source>
        <comment>Network share mount error</comment>
        <translation>Nếu sự cố xuất hiện sau khi cập nhật máy chủ, hãy hỏi quản trị viên xem máy chủ còn chấp nhận SMB 2 hoặc SMB 3 với đăng nhập NTLMv2 không.</translation>
    </message>
    <message>
        <source>Access to the share “%1” was denied by the server.</source>
        <comment>Network share mount error</comment>
        <translation>Máy chủ đã từ chối truy cập vào tài nguyên chia sẻ “%1”.</translation>
    </message>
    <message>
        <source>Check that this account is allowed to use the share.</source>
        <comment>Network share mount error</comment>
        <translation>Hãy kiểm tra tài khoản này có được phép dùng tài nguyên chia sẻ không.</translation>
    </message>
    <message>
        <source>Could not mount “%1” at “%2”.

The mount location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%1) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error</comment>
        <translation>Không thể gắn “%1” tại “%2”.

Vị trí gắn này yêu cầu quyền quản trị viên. Hãy dùng đường dẫn trong thư mục nhà của bạn (ví dụ ~/larkspire/%1) hoặc để trống Điểm gắn tùy chỉnh để dùng vị trí mặc định.</translation>
    </message>
    <message>
        <source>The share “%1” was not found on the server “%2”.</source>
        <comment>Network share mount error</comment>
        <translation>Không tìm thấy tài nguyên chia sẻ “%1” trên máy chủ “%2”.</translation>
    </message>
    <message>
        <source>Check the spelling of the share name; it is the name the server shares, not a folder path on its disk.</source>
        <comment>Network share mount error</comment>
        <translation>Hãy kiểm tra chính tả tên tài nguyên chia sẻ; đó là tên máy chủ chia sẻ, không phải đường dẫn thư mục trên ổ đĩa của nó.</translation>
    </message>
    <message>
        <source>Another volume is already mounted at “%1”.</source>
        <comment>Network share mount error</comment>
        <translation>Một ổ khác đã được gắn tại “%1”.</translation>
    </message>
    <message>
        <source>The file-sharing protocol is not supported by this Mac.</source>
        <comment>Network share mount error</comment>
        <translation>Máy Mac này không hỗ trợ giao thức chia sẻ tệp.</translation>
    </message>
    <message>
        <source>Could not connect to the server “%1”. Check that it is turned on and reachable from this network.</source>
        <comment>Network share mount error</comment>
        <translation>Không thể kết nối tới máy chủ “%1”. Hãy kiểm tra máy chủ đã bật và truy cập được từ mạng này.</translation>
    </message>
    <message>
        <source>Mounting “%1” timed out. Check that the server is reachable and try again.</source>
        <comment>Network share mount error</comment>
        <translation>Gắn “%1” đã hết thời gian. Hãy kiểm tra máy chủ có truy cập được không rồi thử lại.</translation>
    </message>
    <message>
        <source>The server “%1” refused the connection. Check that file sharing (%2) is turned on on the server.</source>
        <comment>Network share mount error</comment>
        <translation>Máy chủ “%1” đã từ chối kết nối. Hãy kiểm tra chia sẻ tệp (%2) đã bật trên máy chủ.</translation>
    </message>
    <message>
        <source>Authentication failed for “%1”. Check the username and password.</source>
        <comment>Network share mount error</comment>
        <translation>Xác thực không thành công cho “%1”. Hãy kiểm tra tên người dùng và mật khẩu.</translation>
    </message>
    <message>
        <source>The server “%1” requires a username and password. Enter them in the share’s settings.</source>
        <comment>Network share mount error</comment>
        <translation>Máy chủ “%1” yêu cầu tên người dùng và mật khẩu. Hãy nhập chúng trong cài đặt của tài nguyên chia sẻ.</translation>
    </message>
    <message>
        <source>The password for “%1” has expired or must be changed. Change it on the server (for example by signing in on a Windows PC of the domain), then enter the new password in Larkspire.</source>
        <comment>Network share mount error</comment>
        <translation>Mật khẩu cho “%1” đã hết hạn hoặc phải được đổi. Hãy đổi trên máy chủ (ví dụ đăng nhập trên một PC Windows của miền), rồi nhập mật khẩu mới vào Larkspire.</translation>
    </message>
    <message>
        <source>The server rejected the password for “%1” because of its password policy. Ask the server’s administrator.</source>
        <comment>Network share mount error</comment>
        <translation>Máy chủ đã từ chối mật khẩu cho “%1” do chính sách mật khẩu của nó. Hãy hỏi quản trị viên máy chủ.</translation>
    </message>
    <message>
        <source>The server “%1” supports no protocol version this Mac can use.</source>
        <comment>Network share mount error</comment>
        <translation>Máy chủ “%1” không hỗ trợ phiên bản giao thức nào mà máy Mac này dùng được.</translation>
    </message>
    <message>
        <source>The server “%1” supports no protocol version this Mac can use. For SMB, ask its administrator to enable SMB 2 or SMB 3.</source>
        <comment>Network share mount error</comment>
        <translation>Máy chủ “%1” không hỗ trợ phiên bản giao thức nào mà máy Mac này dùng được. Với SMB, hãy nhờ quản trị viên bật SMB 2 hoặc SMB 3.</translation>
    </message>
    <message>
        <source>The server “%1” offers no sign-in method this Mac supports. Ask its administrator to allow NTLMv2 or Kerberos sign-in.</source>
        <comment>Network share mount error</comment>
        <translation>Máy chủ “%1” không cung cấp phương thức đăng nhập nào mà máy Mac này hỗ trợ. Hãy nhờ quản trị viên cho phép đăng nhập NTLMv2 hoặc Kerberos.</translation>
    </message>
    <message>
        <source>The server “%1” has no shares available to this account.</source>
        <comment>Network share mount error</comment>
        <translation>Máy chủ “%1” không có tài nguyên chia sẻ nào dành cho tài khoản này.</translation>
    </message>
    <message>
        <source>The account for “%1” is restricted: it may be locked, disabled or not allowed to sign in at this time. Ask the server’s administrator.</source>
        <comment>Network share mount error</comment>
        <translation>Tài khoản cho “%1” bị hạn chế: có thể đã bị khóa, bị vô hiệu hóa hoặc không được phép đăng nhập vào lúc này. Hãy hỏi quản trị viên máy chủ.</translation>
    </message>
    <message>
        <source>Could not mount “%1”: %2</source>
        <comment>Network share mount error</comment>
        <translation>Không thể gắn “%1”: %2</translation>
    </message>
    <message>
        <source>Could not mount “%1”.</source>
        <comment>Network share mount error</comment>
        <translation>Không thể gắn “%1”.</translation>
    </message>
    <message>
        <source>Could not mount “%1”: %2 (error %3).</source>
        <comment>Network share mount error</comment>
        <translation>Không thể gắn “%1”: %2 (lỗi %3).</translation>
    </message>
    <message>
        <source>Could not mount “%1” (error %2).</source>
        <comment>Network share mount error</comment>
        <translation>Không thể gắn “%1” (lỗi %2).</translation>
    </message>
    <message>
        <source>“%1” is already connected, probably under a different server name (for example by another app). Disconnect it there and try again.</source>
        <comment>Network share mount error</comment>
        <translation>“%1” đã được kết nối, có thể dưới một tên máy chủ khác (ví dụ bởi một ứng dụng khác). Hãy ngắt kết nối ở đó rồi thử lại.</translation>
    </message>
    <message>
        <source>If the account belongs to a Windows domain, enter the username as DOMAIN;user, the domain and the user name separated by a semicolon.</source>
        <comment>Network share mount error</comment>
        <translation>Nếu tài khoản thuộc một miền Windows, hãy nhập tên người dùng theo dạng MIỀN;người-dùng, tức là miền và tên người dùng cách nhau bằng dấu chấm phẩy.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkMountPlan</name>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <comment>Deprecated share protocol hint</comment>
        <translation>Apple đã ngừng hỗ trợ AFP trong các phiên bản macOS mới. Hãy cân nhắc chuyển tài nguyên chia sẻ này sang SMB hoặc NFS.</translation>
    </message>
    <message>
        <source>Could not mount “%1” at “%2”.

The mount location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%1) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error</comment>
        <translation>Không thể gắn “%1” tại “%2”.

Vị trí gắn này yêu cầu quyền quản trị viên. Hãy dùng đường dẫn trong thư mục nhà của bạn (ví dụ ~/larkspire/%1) hoặc để trống Điểm gắn tùy chỉnh để dùng vị trí mặc định.</translation>
    </message>
    <message>
        <source>“%1” was not mounted: its server address “%2” is not a valid host name or IP address. Correct it in the share’s settings.</source>
        <comment>Network share mount error: 1 = share name, 2 = server address</comment>
        <translation>Chưa gắn “%1”: địa chỉ máy chủ “%2” không phải là tên máy chủ hoặc địa chỉ IP hợp lệ. Hãy sửa trong cài đặt của tài nguyên chia sẻ.</translation>
    </message>
    <message>
        <source>“%1” was not mounted: its name cannot be used as the name of its mount folder (it is empty, “.” or “..”, or holds “/”). Rename the share or give it a custom mount point.</source>
        <comment>Network share mount error: 1 = share name</comment>
        <translation>Chưa gắn “%1”: không thể dùng tên của nó làm tên thư mục gắn (tên trống, là “.” hoặc “..”, hoặc chứa “/”). Hãy đổi tên tài nguyên chia sẻ hoặc đặt điểm gắn tùy chỉnh.</translation>
    </message>
    <message>
        <source>“%1” was not mounted at “%2” because that folder is not empty: mounting there would hide its files until the share is unmounted. Choose an empty folder as the mount point.</source>
        <comment>Network share mount error: 1 = share name, 2 = mount point path</comment>
        <translation>Chưa gắn “%1” tại “%2” vì thư mục đó không trống: gắn vào đó sẽ ẩn các tệp của nó cho đến khi tháo gắn. Hãy chọn một thư mục trống làm điểm gắn.</translation>
    </message>
    <message>
        <source>Mounting “%1” timed out. Check that the server is reachable and try again.</source>
        <comment>Network share mount error</comment>
        <translation>Gắn “%1” đã hết thời gian. Hãy kiểm tra máy chủ có truy cập được không rồi thử lại.</translation>
    </message>
    <message>
        <source>Cannot create mount point at “%1”.

This location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%2) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error: 1 = mount point path, 2 = share name</comment>
        <translation>Không thể tạo điểm gắn tại “%1”.

Vị trí này yêu cầu quyền quản trị viên. Hãy dùng đường dẫn trong thư mục nhà của bạn (ví dụ ~/larkspire/%2) hoặc để trống Điểm gắn tùy chỉnh để dùng vị trí mặc định.</translation>
    </message>
    <message>
        <source>Failed to create mount point at “%1”: %2</source>
        <comment>Network share mount error: 1 = mount point path, 2 = system error</comment>
        <translation>Không thể tạo điểm gắn tại “%1”: %2</translation>
    </message>
    <message>
        <source>Unmounting “%1” timed out.</source>
        <comment>Network share unmount error</comment>
        <translation>Tháo gắn “%1” đã hết thời gian.</translation>
    </message>
    <message>
        <source>“%1” is no longer mounted.</source>
        <comment>Network share unmount error</comment>
        <translation>“%1” không còn được gắn.</translation>
    </message>
    <message>
        <source>“%1” is busy: a file on it is still in use.</source>
        <comment>Network share unmount error</comment>
        <translation>“%1” đang bận: một tệp trên đó vẫn đang được dùng.</translation>
    </message>
    <message>
        <source>Could not unmount “%1”: %2</source>
        <comment>Network share unmount error</comment>
        <translation>Không thể tháo gắn “%1”: %2</translation>
    </message>
    <message>
        <source>Could not unmount “%1” (code %2).</source>
        <comment>Network share unmount error</comment>
        <translation>Không thể tháo gắn “%1” (mã %2).</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and try again.</source>
        <comment>Network share mount error: no Secret Service (password store) answers on this desktop</comment>
        <translation>Larkspire không thể đọc mật khẩu đã lưu cho “%1”: không có kho mật khẩu nào đang chạy. Hãy khởi động kho mật khẩu của môi trường màn hình (ví dụ GNOME Keyring hoặc KWallet) rồi thử lại.</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: the password store is locked. Unlock the desktop&apos;s keyring and try again.</source>
        <comment>Network share mount error: the password store is locked</comment>
        <translation>Larkspire không thể đọc mật khẩu đã lưu cho “%1”: kho mật khẩu đang bị khóa. Hãy mở khóa kho mật khẩu của môi trường màn hình rồi thử lại.</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1” from the password store.</source>
        <comment>Network share mount error: password store read failed</comment>
        <translation>Larkspire không thể đọc mật khẩu đã lưu cho “%1” từ kho mật khẩu.</translation>
    </message>
    <message>
        <source>No saved password was found for “%1”, and the server did not accept the user name without one. Enter the password in Settings → Network Shares and connect again.</source>
        <comment>Network share mount error: the share has a user name but no saved password</comment>
        <translation>Không tìm thấy mật khẩu đã lưu cho “%1”, và máy chủ không chấp nhận tên người dùng khi không có mật khẩu. Hãy nhập mật khẩu trong Cài đặt → Tài nguyên chia sẻ mạng rồi kết nối lại.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkServicePickerSheet</name>
    <message>
        <source>Shared Servers on This Network</source>
        <translation>Máy chủ chia sẻ trên mạng này</translation>
    </message>
    <message>
        <source>Only servers announcing SMB or NFS on this network are listed.</source>
        <translation>Chỉ liệt kê các máy chủ thông báo SMB hoặc NFS trên mạng này.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>Server picker row: the server&apos;s address, then its protocol</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Local network access was denied, so no servers can be listed. Type the server address by hand.</source>
        <extracomment>Network browser permission-denied message</extracomment>
        <translation>Quyền truy cập mạng cục bộ đã bị từ chối nên không thể liệt kê máy chủ nào. Hãy nhập địa chỉ máy chủ thủ công.</translation>
    </message>
    <message>
        <source>Looking for shared servers…</source>
        <extracomment>Network browser searching message</extracomment>
        <translation>Đang tìm máy chủ chia sẻ…</translation>
    </message>
    <message>
        <source>No shared servers found. Type the server address by hand.</source>
        <translation>Không tìm thấy máy chủ chia sẻ nào. Hãy nhập địa chỉ máy chủ thủ công.</translation>
    </message>
    <message>
        <source>Servers on this network cannot be listed: the network discovery service is not running. Type the server address by hand.</source>
        <translation>Không thể liệt kê máy chủ trong mạng này: dịch vụ khám phá mạng không chạy. Hãy nhập địa chỉ máy chủ theo cách thủ công.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkShareMainRow</name>
    <message>
        <source>Mounts read-only: files on the share cannot be changed or deleted</source>
        <translation>Gắn chỉ đọc: không thể thay đổi hay xóa tệp trên tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>Almost Full</source>
        <translation>Gần đầy</translation>
    </message>
    <message>
        <source>Eject</source>
        <comment>Tooltip</comment>
        <extracomment>Tooltip</extracomment>
        <translation>Đẩy ra</translation>
    </message>
    <message>
        <source>Mount</source>
        <comment>Tooltip</comment>
        <translation>Gắn</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkShareRow</name>
    <message>
        <source>Auto-mount</source>
        <translation>Tự động gắn</translation>
    </message>
    <message>
        <source>Auto-mounts at login</source>
        <translation>Tự động gắn khi đăng nhập</translation>
    </message>
    <message>
        <source>Keep Alive</source>
        <translation>Duy trì kết nối</translation>
    </message>
    <message>
        <source>Reconnects automatically when the share drops</source>
        <translation>Tự động kết nối lại khi tài nguyên chia sẻ bị ngắt</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Chỉ đọc</translation>
    </message>
    <message>
        <source>Mounts read-only: files on the share cannot be changed or deleted</source>
        <translation>Gắn chỉ đọc: không thể thay đổi hay xóa tệp trên tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>Password Rejected</source>
        <extracomment>Badge: the server rejected the share&apos;s password</extracomment>
        <translation>Mật khẩu bị từ chối</translation>
    </message>
    <message>
        <source>The server rejected the saved password, so Larkspire stopped reconnecting this share. Edit the share to enter the new password.</source>
        <extracomment>Tooltip for the Password Rejected badge</extracomment>
        <translation>Máy chủ đã từ chối mật khẩu đã lưu nên Larkspire đã ngừng kết nối lại tài nguyên chia sẻ này. Hãy sửa tài nguyên chia sẻ để nhập mật khẩu mới.</translation>
    </message>
    <message>
        <source>Deprecated</source>
        <extracomment>Badge for deprecated share protocol</extracomment>
        <translation>Đã lỗi thời</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <extracomment>Tooltip for deprecated share protocol</extracomment>
        <translation>Apple đã ngừng hỗ trợ AFP trong các phiên bản macOS mới. Hãy cân nhắc chuyển tài nguyên chia sẻ này sang SMB hoặc NFS.</translation>
    </message>
    <message>
        <source>Edit Share</source>
        <translation>Sửa tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>Delete Share</source>
        <translation>Xóa tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>Unmount Share</source>
        <translation>Tháo gắn tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>Mount Share</source>
        <translation>Gắn tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>Delete “%1”?</source>
        <extracomment>Delete network share confirmation</extracomment>
        <translation>Xóa “%1”?</translation>
    </message>
    <message>
        <source>The share will be unmounted and removed from Larkspire, along with its saved password.</source>
        <translation>Tài nguyên chia sẻ sẽ được tháo gắn và xóa khỏi Larkspire cùng với mật khẩu đã lưu.</translation>
    </message>
    <message>
        <source>The share will be removed from Larkspire, along with its saved password.</source>
        <translation>Tài nguyên chia sẻ sẽ bị xóa khỏi Larkspire cùng với mật khẩu đã lưu.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>“%1” could not be unmounted, so it stays mounted. You can still remove it from Larkspire; no files on the share are touched.

%2</source>
        <extracomment>Remove Anyway alert message</extracomment>
        <translation>Không thể tháo gắn “%1” nên nó vẫn được gắn. Bạn vẫn có thể xóa nó khỏi Larkspire; không tệp nào trên tài nguyên chia sẻ bị ảnh hưởng.

%2</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Remove a network share that could not be unmounted</extracomment>
        <translation>Tháo gắn không thành công</translation>
    </message>
    <message>
        <source>Remove Anyway</source>
        <translation>Vẫn xóa</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Mở trong trình quản lý tệp</translation>
    </message>
    <message>
        <source>No Saved Password</source>
        <extracomment>Badge: no password is saved for the share and the server refused its user name without one</extracomment>
        <translation>Không có mật khẩu đã lưu</translation>
    </message>
    <message>
        <source>No password is saved for this share and the server did not accept its user name without one, so Larkspire stopped reconnecting it. Edit the share to enter the password.</source>
        <extracomment>Tooltip for the No Saved Password badge</extracomment>
        <translation>Không có mật khẩu nào được lưu cho tài nguyên chia sẻ này và máy chủ không chấp nhận tên người dùng khi không có mật khẩu, nên Larkspire đã ngừng kết nối lại. Hãy sửa tài nguyên chia sẻ để nhập mật khẩu.</translation>
    </message>
    <message>
        <source>No Password Store</source>
        <extracomment>Badge: the share&apos;s saved password cannot be read because no password store (keyring) is running</extracomment>
        <translation>Không có kho mật khẩu</translation>
    </message>
    <message>
        <source>No password store is running, so the saved password of this share cannot be read. Larkspire stopped reconnecting it until one is. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet).</source>
        <extracomment>Tooltip for the No Password Store badge</extracomment>
        <translation>Không có kho mật khẩu nào đang chạy nên không thể đọc mật khẩu đã lưu của tài nguyên chia sẻ này. Larkspire đã ngừng kết nối lại cho đến khi có một kho chạy. Hãy khởi động kho mật khẩu của màn hình nền (ví dụ GNOME Keyring hoặc KWallet).</translation>
    </message>
    <message>
        <source>Server Unreachable</source>
        <extracomment>Badge: the last mount of the share did not reach its server</extracomment>
        <translation>Không kết nối được máy chủ</translation>
    </message>
    <message>
        <source>The last attempt to mount this share did not reach its server. Check that the server is on and that this computer is on its network.</source>
        <extracomment>Tooltip for the Server Unreachable badge</extracomment>
        <translation>Lần gắn tài nguyên chia sẻ này gần nhất không kết nối được tới máy chủ. Hãy kiểm tra máy chủ đang bật và máy tính này đang ở trong mạng của nó.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkSharesSettingsView</name>
    <message>
        <source>Network Shares</source>
        <translation>Tài nguyên chia sẻ mạng</translation>
    </message>
    <message>
        <source>Import Mounted</source>
        <translation>Nhập các mục đang gắn</translation>
    </message>
    <message>
        <source>Export or Import Shares</source>
        <translation>Xuất hoặc nhập tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>Export your saved shares to a file, or import them on another computer</source>
        <translation>Xuất các tài nguyên chia sẻ đã lưu ra tệp, hoặc nhập chúng trên máy tính khác</translation>
    </message>
    <message>
        <source>Export Shares…</source>
        <translation>Xuất tài nguyên chia sẻ…</translation>
    </message>
    <message>
        <source>Import Shares from File…</source>
        <translation>Nhập tài nguyên chia sẻ từ tệp…</translation>
    </message>
    <message>
        <source>Add Share</source>
        <translation>Thêm tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>No Network Shares Configured</source>
        <translation>Chưa cấu hình tài nguyên chia sẻ mạng nào</translation>
    </message>
    <message>
        <source>Add your SMB, NFS, AFP or WebDAV network shares here to mount them automatically or on demand.</source>
        <translation>Thêm tài nguyên chia sẻ mạng SMB, NFS, AFP hoặc WebDAV vào đây để gắn tự động hoặc khi cần.</translation>
    </message>
    <message>
        <source>Add Network Share</source>
        <translation>Thêm tài nguyên chia sẻ mạng</translation>
    </message>
    <message>
        <source>Larkspire can automatically mount these SMB, NFS, AFP or WebDAV shares at login.</source>
        <translation>Larkspire có thể tự động gắn các tài nguyên chia sẻ SMB, NFS, AFP hoặc WebDAV này khi đăng nhập.</translation>
    </message>
    <message>
        <source>Could Not Export Shares</source>
        <extracomment>Alert title</extracomment>
        <translation>Không thể xuất tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>Could Not Import Shares</source>
        <extracomment>Alert title</extracomment>
        <translation>Không thể nhập tài nguyên chia sẻ</translation>
    </message>
    <message>
        <source>Import SMB, NFS or AFP shares that are currently mounted</source>
        <translation>Nhập tài nguyên chia sẻ SMB, NFS hoặc AFP đang được gắn</translation>
    </message>
    <message>
        <source>Passwords are not exported. They stay in your keyring.</source>
        <extracomment>Network share export panel message</extracomment>
        <translation>Mật khẩu không được xuất. Chúng vẫn nằm trong kho mật khẩu của bạn.</translation>
    </message>
</context>
<context>
    <name>larkspire::NotificationManager</name>
    <message>
        <source>Reconnect Now</source>
        <extracomment>Notification button</extracomment>
        <translation>Kết nối lại ngay</translation>
    </message>
    <message>
        <source>Reconnected</source>
        <comment>Notification title</comment>
        <extracomment>Notification: keep-alive reconnected a mount</extracomment>
        <translation>Đã kết nối lại</translation>
    </message>
    <message>
        <source>“%1” is mounted again.</source>
        <translation>“%1” đã được gắn lại.</translation>
    </message>
    <message>
        <source>Cannot Reconnect</source>
        <comment>Notification title</comment>
        <extracomment>Notification: keep-alive reconnect failed</extracomment>
        <translation>Không thể kết nối lại</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t reconnect “%1”. It will keep trying.</source>
        <translation>Larkspire không thể kết nối lại “%1”. Ứng dụng sẽ tiếp tục thử.</translation>
    </message>
    <message>
        <source>Password Rejected</source>
        <comment>Notification title</comment>
        <extracomment>Notification: share password rejected; share name</extracomment>
        <translation>Mật khẩu bị từ chối</translation>
    </message>
    <message>
        <source>The server rejected the password for “%1”. Larkspire stopped reconnecting it so the account doesn&apos;t get locked. Update the password in Settings → Network Shares.</source>
        <translation>Máy chủ đã từ chối mật khẩu cho “%1”. Larkspire đã ngừng kết nối lại để tài khoản không bị khóa. Hãy cập nhật mật khẩu trong Cài đặt → Tài nguyên chia sẻ mạng.</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <comment>Notification title</comment>
        <translation>Tháo gắn khi không dùng</translation>
    </message>
    <message>
        <source>Blocked Disk Still Mounted</source>
        <comment>Notification title</comment>
        <extracomment>Notification: blocked volume could not be unmounted at startup</extracomment>
        <translation>Ổ đĩa bị chặn vẫn đang gắn</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t unmount the blocked volume “%1”, probably because it is in use.</source>
        <translation>Larkspire không thể tháo gắn ổ bị chặn “%1”, có thể vì nó đang được dùng.</translation>
    </message>
    <message>
        <source>Disk Is Failing</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a disk&apos;s SMART status is failing</extracomment>
        <translation>Ổ đĩa sắp hỏng</translation>
    </message>
    <message>
        <source>“%1” reports a failing SMART status. Back up its data now.</source>
        <translation>“%1” báo trạng thái SMART sắp hỏng. Hãy sao lưu dữ liệu ngay.</translation>
    </message>
    <message>
        <source>Disconnected Without Ejecting</source>
        <comment>Notification title</comment>
        <translation>Đã ngắt kết nối mà không đẩy ra</translation>
    </message>
    <message>
        <source>“%1” was disconnected without being ejected. Check your files.</source>
        <extracomment>Notification: a disk was pulled out while its volume was mounted</extracomment>
        <translation>“%1” đã bị ngắt kết nối mà không được đẩy ra. Hãy kiểm tra các tệp của bạn.</translation>
    </message>
    <message>
        <source>Volume Almost Full</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a volume is almost full</extracomment>
        <translation>Ổ gần đầy</translation>
    </message>
    <message>
        <source>“%1” is %2% full. Free up space before copies and backups start failing.</source>
        <translation>“%1” đã đầy %2%. Hãy giải phóng dung lượng trước khi việc sao chép và sao lưu bắt đầu thất bại.</translation>
    </message>
    <message>
        <source>Network Share Almost Full</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a volume is almost full</extracomment>
        <translation>Tài nguyên chia sẻ mạng gần đầy</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <extracomment>Fallback error message</extracomment>
        <translation>Lỗi không xác định</translation>
    </message>
    <message>
        <source>Could Not Mount at Login</source>
        <comment>Notification title</comment>
        <extracomment>Notification: login share given up; share name, error</extracomment>
        <translation>Không thể gắn khi đăng nhập</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t mount “%1” after several tries: %2</source>
        <translation>Larkspire không thể gắn “%1” sau nhiều lần thử: %2</translation>
    </message>
    <message>
        <source>Unmount Before Sleep Unfinished</source>
        <comment>Notification title</comment>
        <extracomment>Notification: unmount on sleep timed out</extracomment>
        <translation>Chưa tháo gắn xong trước khi ngủ</translation>
    </message>
    <message>
        <source>Some disks were still unmounting when the computer went to sleep. Check that they are unmounted before disconnecting them.</source>
        <translation>Một số ổ đĩa vẫn đang được tháo gắn khi máy tính chuyển sang chế độ ngủ. Hãy kiểm tra chúng đã được tháo gắn trước khi ngắt kết nối.</translation>
    </message>
    <message>
        <source>Disks Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>Các ổ đĩa chưa được tháo gắn trước khi ngủ</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these disks before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of volume names</extracomment>
        <translation>Larkspire không thể tháo gắn các ổ đĩa này trước khi máy tính chuyển sang chế độ ngủ: %1.</translation>
    </message>
    <message numerus="yes">
        <source>wake.notRemounted</source>
        <translation>
            <numerusform>%n mục chưa được gắn lại sau khi thức dậy: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Disks Were Not Mounted Again</source>
        <comment>Notification title</comment>
        <translation>Các ổ đĩa chưa được gắn lại</translation>
    </message>
    <message>
        <source>No Saved Password</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a share with a user name has no saved password; share name</extracomment>
        <translation>Không có mật khẩu đã lưu</translation>
    </message>
    <message>
        <source>No saved password was found for “%1”, and the server did not accept the user name without one. Larkspire stopped reconnecting it. Enter the password in Settings → Network Shares.</source>
        <translation>Không tìm thấy mật khẩu đã lưu cho “%1”, và máy chủ không chấp nhận tên người dùng khi không có mật khẩu. Larkspire đã ngừng kết nối lại. Hãy nhập mật khẩu trong Cài đặt → Tài nguyên chia sẻ mạng.</translation>
    </message>
    <message>
        <source>No Password Store</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a share&apos;s saved password cannot be read because no password store runs; share name</extracomment>
        <translation>Không có kho mật khẩu</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: no password store is running. It stopped reconnecting the share until one is. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet).</source>
        <translation>Larkspire không thể đọc mật khẩu đã lưu cho “%1”: không có kho mật khẩu nào đang chạy. Larkspire đã ngừng kết nối lại tài nguyên chia sẻ cho đến khi có một kho chạy. Hãy khởi động kho mật khẩu của màn hình nền (ví dụ GNOME Keyring hoặc KWallet).</translation>
    </message>
    <message>
        <source>Enter Password…</source>
        <extracomment>Notification button: opens the saved network shares in Settings</extracomment>
        <translation>Nhập mật khẩu…</translation>
    </message>
    <message>
        <source>Shares Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>Các tài nguyên chia sẻ chưa được tháo gắn trước khi ngủ</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these network shares before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of network share names</extracomment>
        <translation>Larkspire không thể tháo gắn các tài nguyên chia sẻ mạng này trước khi máy tính chuyển sang chế độ ngủ: %1.</translation>
    </message>
    <message>
        <source>Disks and Shares Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>Các ổ đĩa và tài nguyên chia sẻ chưa được tháo gắn trước khi ngủ</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these disks and network shares before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of volume names, then of network share names</extracomment>
        <translation>Larkspire không thể tháo gắn các ổ đĩa và tài nguyên chia sẻ mạng này trước khi máy tính chuyển sang chế độ ngủ: %1.</translation>
    </message>
    <message>
        <source>Some network shares were still unmounting when the computer went to sleep. They may have stayed mounted.</source>
        <extracomment>Notification: unmount on sleep timed out while only network shares were still being handled</extracomment>
        <translation>Một số tài nguyên chia sẻ mạng vẫn đang được tháo gắn khi máy tính chuyển sang chế độ ngủ. Có thể chúng vẫn còn được gắn.</translation>
    </message>
    <message>
        <source>Some disks and network shares were still unmounting when the computer went to sleep. Check that the disks are unmounted before disconnecting them.</source>
        <extracomment>Notification: unmount on sleep timed out while both disks and network shares were still being handled</extracomment>
        <translation>Một số ổ đĩa và tài nguyên chia sẻ mạng vẫn đang được tháo gắn khi máy tính chuyển sang chế độ ngủ. Hãy kiểm tra các ổ đĩa đã được tháo gắn trước khi ngắt kết nối.</translation>
    </message>
</context>
<context>
    <name>larkspire::PermissionsSettingsSection</name>
    <message>
        <source>Permissions</source>
        <translation>Quyền</translation>
    </message>
    <message>
        <source>Full Disk Access lets Larkspire see every disk type and read storage details. On this computer, Larkspire has it when your user may read the folder %1: allow that in your file manager or with chmod u+rx.</source>
        <translation>Quyền truy cập toàn bộ ổ đĩa cho phép Larkspire thấy mọi loại ổ đĩa và đọc chi tiết dung lượng. Trên máy tính này, Larkspire có quyền đó khi người dùng của bạn đọc được thư mục %1: hãy cho phép trong trình quản lý tệp hoặc bằng lệnh chmod u+rx.</translation>
    </message>
    <message>
        <source>Full Disk Access</source>
        <translation>Quyền truy cập toàn bộ ổ đĩa</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Mở thư mục</translation>
    </message>
    <message>
        <source>Granted</source>
        <translation>Đã cấp</translation>
    </message>
    <message>
        <source>Not Granted</source>
        <translation>Chưa cấp</translation>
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
        <translation>Kết nối lại ngay</translation>
    </message>
</context>
<context>
    <name>larkspire::SavedSharesSectionHeader</name>
    <message>
        <source>Saved Network Shares</source>
        <extracomment>Section header</extracomment>
        <translation>Tài nguyên chia sẻ mạng đã lưu</translation>
    </message>
    <message>
        <source>Mount All Saved Shares</source>
        <translation>Gắn tất cả tài nguyên chia sẻ đã lưu</translation>
    </message>
    <message>
        <source>Unmount All Saved Shares</source>
        <translation>Tháo gắn tất cả tài nguyên chia sẻ đã lưu</translation>
    </message>
</context>
<context>
    <name>larkspire::SettingsView</name>
    <message>
        <source>Larkspire Settings</source>
        <translation>Cài đặt Larkspire</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Chung</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>Quản lý</translation>
    </message>
    <message>
        <source>Network Shares</source>
        <translation>Tài nguyên chia sẻ mạng</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutRecorderButton</name>
    <message>
        <source>Press Shortcut…</source>
        <comment>Keyboard shortcut recorder prompt</comment>
        <translation>Nhấn phím tắt…</translation>
    </message>
    <message>
        <source>Not Set</source>
        <comment>Keyboard shortcut recorder: no shortcut assigned</comment>
        <translation>Chưa đặt</translation>
    </message>
    <message>
        <source>Shortcut for “%1”</source>
        <extracomment>Accessibility label of a keyboard shortcut recorder; %1 is the action</extracomment>
        <translation>Phím tắt cho “%1”</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutRow</name>
    <message>
        <source>Clear Shortcut</source>
        <comment>Tooltip</comment>
        <translation>Xóa phím tắt</translation>
    </message>
    <message>
        <source>Already used by %1. Choose a different shortcut.</source>
        <comment>Duplicate keyboard shortcut warning; %1 = the other action&apos;s name</comment>
        <translation>Đã được %1 sử dụng. Hãy chọn phím tắt khác.</translation>
    </message>
    <message>
        <source>This shortcut needs ⌘ or ⌃. Click it to record a new one.</source>
        <translation>Phím tắt này cần có ⌘ hoặc ⌃. Bấm vào để ghi phím tắt mới.</translation>
    </message>
    <message>
        <source>This shortcut is used by another app. Choose a different one.</source>
        <translation>Phím tắt này đang được một ứng dụng khác sử dụng. Hãy chọn phím tắt khác.</translation>
    </message>
    <message>
        <source>This shortcut needs Super or Ctrl. Click it to record a new one.</source>
        <translation>Phím tắt này cần có Super hoặc Ctrl. Bấm vào để ghi phím tắt mới.</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutsLanguageSettingsSection</name>
    <message>
        <source>System Default</source>
        <translation>Mặc định hệ thống</translation>
    </message>
    <message>
        <source>Shortcuts &amp; Language</source>
        <translation>Phím tắt &amp; Ngôn ngữ</translation>
    </message>
    <message>
        <source>Enable Keyboard Shortcuts</source>
        <translation>Bật phím tắt bàn phím</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Ngôn ngữ</translation>
    </message>
    <message>
        <source>Click a shortcut to record a new key combination. It must include ⌘ or ⌃. Some shortcuts may be reserved by macOS or another app.</source>
        <translation>Bấm vào một phím tắt để ghi tổ hợp phím mới. Tổ hợp phải có ⌘ hoặc ⌃. Một số phím tắt có thể đã được macOS hoặc ứng dụng khác dành riêng.</translation>
    </message>
    <message>
        <source>Shortcut Already Assigned</source>
        <translation>Phím tắt đã được gán</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Restart Required</source>
        <translation>Cần khởi động lại</translation>
    </message>
    <message>
        <source>Please restart Larkspire for the language change to take effect.</source>
        <translation>Vui lòng khởi động lại Larkspire để áp dụng thay đổi ngôn ngữ.</translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation>Khởi động lại ngay</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Để sau</translation>
    </message>
    <message>
        <source>Could Not Restart</source>
        <translation>Không thể khởi động lại</translation>
    </message>
    <message>
        <source>Click a shortcut to record a new key combination. It must include Super or Ctrl. Some shortcuts may be reserved by the desktop or another app.</source>
        <translation>Bấm vào một phím tắt để ghi tổ hợp phím mới. Tổ hợp phải có Super hoặc Ctrl. Một số phím tắt có thể đã được môi trường màn hình hoặc ứng dụng khác dành riêng.</translation>
    </message>
    <message>
        <source>Larkspire could not restart itself. Start it again from the desktop’s application menu.</source>
        <translation>Larkspire không thể tự khởi động lại. Hãy mở lại ứng dụng từ menu ứng dụng của màn hình nền.</translation>
    </message>
</context>
<context>
    <name>larkspire::SingleInstance</name>
    <message>
        <source>Larkspire is already running; its Settings window was opened.</source>
        <translation>Larkspire đang chạy; cửa sổ Cài đặt của ứng dụng đã được mở.</translation>
    </message>
    <message>
        <source>Larkspire is already running; its popover was opened.</source>
        <translation>Larkspire đang chạy; cửa sổ bật lên của ứng dụng đã được mở.</translation>
    </message>
    <message>
        <source>Larkspire is already running but did not answer within %1 seconds (%2). It may be stopped or hung: end process %3, then start Larkspire again.</source>
        <translation>Larkspire đang chạy nhưng không phản hồi trong %1 giây (%2). Có thể ứng dụng đã bị dừng hoặc bị treo: hãy kết thúc tiến trình %3 rồi mở lại Larkspire.</translation>
    </message>
    <message>
        <source>Larkspire is already running but did not answer within %1 seconds (%2).</source>
        <translation>Larkspire đang chạy nhưng không phản hồi trong %1 giây (%2).</translation>
    </message>
    <message>
        <source>no answer</source>
        <extracomment>Why a running Larkspire did not take a later start&apos;s request: it sent nothing back.</extracomment>
        <translation>không có phản hồi</translation>
    </message>
</context>
<context>
    <name>larkspire::UnsupportedCustomMountRulesView</name>
    <message>
        <source>Unsafe Custom Mount Rules</source>
        <translation>Quy tắc gắn tùy chỉnh không an toàn</translation>
    </message>
    <message>
        <source>File System: %1</source>
        <extracomment>File system type of an /etc/fstab rule</extracomment>
        <translation>Hệ thống tệp: %1</translation>
    </message>
    <message>
        <source>Remove Rule</source>
        <extracomment>Removes an /etc/fstab rule</extracomment>
        <translation>Xóa quy tắc</translation>
    </message>
    <message>
        <source>Remove “%1”</source>
        <extracomment>Accessibility label of a saved entry&apos;s remove button</extracomment>
        <translation>Xóa “%1”</translation>
    </message>
</context>
<context>
    <name>larkspire::UpdateAvailableBanner</name>
    <message>
        <source>View…</source>
        <extracomment>Button: open the update window</extracomment>
        <translation>Xem…</translation>
    </message>
    <message>
        <source>Larkspire %1 is available</source>
        <extracomment>Popover</extracomment>
        <translation>Đã có Larkspire %1</translation>
    </message>
</context>
<context>
    <name>larkspire::VolumeRowView</name>
    <message>
        <source>Snapshots</source>
        <extracomment>Snapshots section label</extracomment>
        <translation>Bản chụp nhanh</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <translation>Đang kiểm tra…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Đang kết nối lại…</translation>
    </message>
</context>
</TS>
