<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AccessibilityLabels</name>
    <message>
        <source>Eject “%1”</source>
        <extracomment>Accessibility label of the Eject button</extracomment>
        <translation>Éjecter «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Mount “%1”</source>
        <extracomment>Accessibility label of the Mount button</extracomment>
        <translation>Monter «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Unmount “%1”</source>
        <extracomment>Accessibility label of the Unmount button</extracomment>
        <translation>Démonter «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Edit “%1”</source>
        <extracomment>Accessibility label of the Edit button</extracomment>
        <translation>Modifier «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Delete “%1”</source>
        <extracomment>Accessibility label of the Delete button</extracomment>
        <translation>Supprimer «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Accessibility Busy</source>
        <comment>Busy</comment>
        <translation>Occupé</translation>
    </message>
    <message>
        <source>Open in File Manager “%1”</source>
        <extracomment>Accessibility label of the Open in File Manager button</extracomment>
        <translation>Ouvrir dans le gestionnaire de fichiers «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>ActionTitles</name>
    <message>
        <source>Mount All Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>Monter tous les volumes</translation>
    </message>
    <message>
        <source>Unmount All Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>Démonter tous les volumes</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <comment>Shortcuts action title</comment>
        <translation>Éjecter tous les disques externes</translation>
    </message>
    <message>
        <source>Mount All Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>Monter tous les partages réseau</translation>
    </message>
    <message>
        <source>Unmount All Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>Démonter tous les partages réseau</translation>
    </message>
    <message>
        <source>Get Mounted Volumes</source>
        <comment>Shortcuts action title</comment>
        <translation>Obtenir les volumes montés</translation>
    </message>
    <message>
        <source>Get Network Shares</source>
        <comment>Shortcuts action title</comment>
        <translation>Obtenir les partages réseau</translation>
    </message>
    <message>
        <source>Mount Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>Monter un volume</translation>
    </message>
    <message>
        <source>Unmount Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>Démonter un volume</translation>
    </message>
    <message>
        <source>Eject Volume</source>
        <comment>Shortcuts action title</comment>
        <translation>Éjecter un volume</translation>
    </message>
    <message>
        <source>Is Volume Mounted</source>
        <comment>Shortcuts action title</comment>
        <translation>Vérifier si le volume est monté</translation>
    </message>
    <message>
        <source>Mount Network Share</source>
        <comment>Shortcuts action title</comment>
        <translation>Monter un partage réseau</translation>
    </message>
    <message>
        <source>Unmount Network Share</source>
        <comment>Shortcuts action title</comment>
        <translation>Démonter un partage réseau</translation>
    </message>
    <message>
        <source>Mount all volumes with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Monter tous les volumes avec %1</translation>
    </message>
    <message>
        <source>Mount all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Monter tous les lecteurs avec %1</translation>
    </message>
    <message>
        <source>Unmount all volumes with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Démonter tous les volumes avec %1</translation>
    </message>
    <message>
        <source>Unmount all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Démonter tous les lecteurs avec %1</translation>
    </message>
    <message>
        <source>Eject all external disks with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Éjecter tous les disques externes avec %1</translation>
    </message>
    <message>
        <source>Eject all drives with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Éjecter tous les lecteurs avec %1</translation>
    </message>
    <message>
        <source>Mount a network share with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Monter un partage réseau avec %1</translation>
    </message>
    <message>
        <source>Unmount a network share with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Démonter un partage réseau avec %1</translation>
    </message>
    <message>
        <source>Mount all network shares with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Monter tous les partages réseau avec %1</translation>
    </message>
    <message>
        <source>Unmount all network shares with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Démonter tous les partages réseau avec %1</translation>
    </message>
    <message>
        <source>Mount a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Monter un volume avec %1</translation>
    </message>
    <message>
        <source>Unmount a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Démonter un volume avec %1</translation>
    </message>
    <message>
        <source>Eject a volume with %1</source>
        <comment>App Shortcut phrase</comment>
        <translation>Éjecter un volume avec %1</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Settings Could Not Be Read</source>
        <extracomment>Alert title</extracomment>
        <translation>Impossible de lire les réglages</translation>
    </message>
    <message>
        <source>The settings file was damaged, so Larkspire started with default settings. The damaged file was kept as:

%1</source>
        <extracomment>Alert message; %1 is the path of the kept copy</extracomment>
        <translation>Le fichier de réglages était endommagé&#x202f;; Larkspire a donc démarré avec les réglages par défaut. Le fichier endommagé a été conservé ici&#xa0;:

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
        <translation>Accès complet au disque recommandé</translation>
    </message>
    <message>
        <source>To ensure Larkspire can see all disk types and prevent errors, please grant Full Disk Access.

On this computer, Larkspire has it when your user may read the folder %1. Click “Open Folder” to show it in your file manager, then allow reading it, or run chmod u+rx on it.</source>
        <extracomment>Alert message</extracomment>
        <translation>Pour que Larkspire puisse voir tous les types de disques et éviter des erreurs, accordez-lui l’accès complet au disque.

Sur cet ordinateur, Larkspire l’a lorsque votre utilisateur peut lire le dossier %1. Cliquez sur «&#xa0;Ouvrir le dossier&#xa0;» pour l’afficher dans votre gestionnaire de fichiers, puis autorisez sa lecture, ou exécutez chmod u+rx sur ce dossier.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <extracomment>Button title</extracomment>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Button title</extracomment>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Could Not Open the Settings</source>
        <translation>Impossible d’ouvrir les réglages</translation>
    </message>
</context>
<context>
    <name>BehaviorSettingsSection</name>
    <message>
        <source>Updating startup rules…</source>
        <translation>Mise à jour des règles de démarrage…</translation>
    </message>
    <message numerus="yes">
        <source>startup.blocked.count</source>
        <translation>
            <numerusform>%n disque a une règle de démarrage.</numerusform>
            <numerusform>%n disques ont une règle de démarrage.</numerusform>
        </translation>
    </message>
    <message>
        <source>No disk has a startup rule yet. Blocked disks get one the next time they&apos;re connected.</source>
        <translation>Aucun disque n’a encore de règle de démarrage. Les disques bloqués en reçoivent une à leur prochaine connexion.</translation>
    </message>
    <message>
        <source>Login Item Error</source>
        <comment>Larkspire could not change its login item: %1</comment>
        <extracomment>Login item failure</extracomment>
        <translation>Larkspire n’a pas pu modifier son élément d’ouverture&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>BlockingProcessNames</name>
    <message>
        <source>Spotlight indexing</source>
        <extracomment>Blocking process: Spotlight is indexing the disk</extracomment>
        <translation>Indexation Spotlight</translation>
    </message>
    <message>
        <source>Terminal shell</source>
        <extracomment>Blocking process: a shell (zsh, bash) open on the disk</extracomment>
        <translation>Shell du Terminal</translation>
    </message>
    <message>
        <source>macOS file tracking</source>
        <extracomment>Blocking process: fseventsd, records file changes</extracomment>
        <translation>Suivi des fichiers de macOS</translation>
    </message>
    <message>
        <source>Malware scan</source>
        <extracomment>Blocking process: XProtect scanning the disk</extracomment>
        <translation>Analyse antimalware</translation>
    </message>
    <message>
        <source>Disk check</source>
        <extracomment>Blocking process: fsck checking the disk</extracomment>
        <translation>Vérification du disque</translation>
    </message>
</context>
<context>
    <name>BulkVolumeActions</name>
    <message>
        <source>Failed to eject “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Impossible d’éjecter «&#xa0;%1&#xa0;», car il est actuellement utilisé par «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Impossible d’éjecter «&#xa0;%1&#xa0;», car il est actuellement utilisé par une autre application.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because one of its volumes is busy or in use.</source>
        <extracomment>Error message</extracomment>
        <translation>Impossible d’éjecter «&#xa0;%1&#xa0;», car l’un de ses volumes est occupé ou utilisé.</translation>
    </message>
    <message>
        <source>diskutil exited with code %1.</source>
        <extracomment>Disk operation error; process exit code</extracomment>
        <translation>diskutil s’est terminé avec le code %1.</translation>
    </message>
    <message>
        <source>The operation timed out after %1&#xa0;seconds.</source>
        <extracomment>Disk operation error; number of seconds</extracomment>
        <translation>L’opération a expiré après %1&#xa0;secondes.</translation>
    </message>
</context>
<context>
    <name>BusFailureCause</name>
    <message>
        <source>the session bus gave no reason</source>
        <translation>le bus de session n’a donné aucune raison</translation>
    </message>
    <message>
        <source>the session bus answered with the error %1</source>
        <translation>le bus de session a répondu par l’erreur %1</translation>
    </message>
    <message>
        <source>no address</source>
        <translation>aucune adresse</translation>
    </message>
    <message>
        <source>no session bus answers at %1</source>
        <translation>aucun bus de session ne répond à l’adresse %1</translation>
    </message>
    <message>
        <source>%1 is not the address of a bus</source>
        <translation>%1 n’est pas l’adresse d’un bus</translation>
    </message>
    <message>
        <source>the session bus at %1 refused this user</source>
        <translation>le bus de session à l’adresse %1 a refusé cet utilisateur</translation>
    </message>
    <message>
        <source>the session bus at %1 did not answer in time</source>
        <translation>le bus de session à l’adresse %1 n’a pas répondu à temps</translation>
    </message>
    <message>
        <source>no answer came in time</source>
        <translation>aucune réponse n’est arrivée à temps</translation>
    </message>
    <message>
        <source>only the user who runs Larkspire may run its actions</source>
        <translation>seul l’utilisateur qui a ouvert Larkspire peut exécuter ses actions</translation>
    </message>
    <message>
        <source>the session bus is out of resources</source>
        <translation>le bus de session est saturé</translation>
    </message>
    <message>
        <source>the connection to the session bus was lost</source>
        <translation>la connexion au bus de session a été perdue</translation>
    </message>
</context>
<context>
    <name>CircularProgressRing</name>
    <message>
        <source>Accessibility Percent Used</source>
        <comment>%1% used</comment>
        <translation>%1&#x202f;% utilisé</translation>
    </message>
</context>
<context>
    <name>CustomMountPointValidator</name>
    <message>
        <source>Custom Mount Point Empty Path</source>
        <comment>Enter a folder for the mount point.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Indiquez un dossier comme point de montage.</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Absolute</source>
        <comment>The mount point must be a full path starting with “/”.</comment>
        <translation>Le point de montage doit être un chemin complet commençant par «&#xa0;/&#xa0;».</translation>
    </message>
    <message>
        <source>Custom Mount Point Cannot Be Root</source>
        <comment>The mount point cannot be the root folder “/”.</comment>
        <translation>Le point de montage ne peut pas être le dossier racine «&#xa0;/&#xa0;».</translation>
    </message>
    <message>
        <source>Custom Mount Point Control Characters</source>
        <comment>The folder or the volume holds a line break or another control character that /etc/fstab cannot hold.</comment>
        <translation>Le dossier ou le volume contient un saut de ligne ou un autre caractère de contrôle que /etc/fstab ne peut pas contenir.</translation>
    </message>
    <message>
        <source>Custom Mount Point In Use</source>
        <comment>“%1” is already mounted at this folder.</comment>
        <extracomment>Custom mount point validation; %1 = the name of the volume mounted there</extracomment>
        <translation>«&#xa0;%1&#xa0;» est déjà monté dans ce dossier.</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Folder</source>
        <comment>The mount point must be a folder, not a file.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Le point de montage doit être un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>Custom Mount Point Symbolic Link</source>
        <comment>“%1” is a symbolic link. Choose the folder it points to, or another folder.</comment>
        <extracomment>Custom mount point validation; %1 = the path of the symbolic link in it</extracomment>
        <translation>«&#xa0;%1&#xa0;» est un lien symbolique. Choisissez le dossier vers lequel il pointe, ou un autre dossier.</translation>
    </message>
    <message>
        <source>Custom Mount Point Part Not Folder</source>
        <comment>“%1” is a file, not a folder, so the mount point cannot lie inside it. Choose another folder.</comment>
        <extracomment>Custom mount point validation; %1 = the part of the path that is a file, not a folder</extracomment>
        <translation>«&#xa0;%1&#xa0;» est un fichier, pas un dossier&#xa0;: le point de montage ne peut pas s’y trouver. Choisissez un autre dossier.</translation>
    </message>
    <message>
        <source>Mount Point Dot Folder</source>
        <comment>“%1” passes through “.” or “..”. Enter the folder’s full path without them.</comment>
        <extracomment>Mount point validation; %1 = the folder path as stored</extracomment>
        <translation>«&#xa0;%1&#xa0;» passe par «&#xa0;.&#xa0;» ou «&#xa0;..&#xa0;». Saisissez le chemin complet du dossier, sans eux.</translation>
    </message>
    <message>
        <source>You may not create folders there.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Vous n’avez pas le droit de créer des dossiers à cet endroit.</translation>
    </message>
    <message>
        <source>The disk that would hold it is read-only.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Le disque qui le contiendrait est en lecture seule.</translation>
    </message>
    <message>
        <source>The disk that would hold it is full.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Le disque qui le contiendrait est plein.</translation>
    </message>
    <message>
        <source>A folder on its path is missing.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Un dossier de son chemin est introuvable.</translation>
    </message>
    <message>
        <source>A part of its path is a file, not a folder.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Une partie de son chemin est un fichier, pas un dossier.</translation>
    </message>
    <message>
        <source>A name in its path is too long.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Un nom de son chemin est trop long.</translation>
    </message>
    <message>
        <source>A part of its path is a symbolic link.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Une partie de son chemin est un lien symbolique.</translation>
    </message>
    <message>
        <source>The disk that would hold it did not respond correctly.</source>
        <extracomment>Why a mount point folder could not be created</extracomment>
        <translation>Le disque qui le contiendrait n’a pas répondu correctement.</translation>
    </message>
    <message>
        <source>The system refused it (error %1).</source>
        <extracomment>Why a mount point folder could not be created; %1 = the system&apos;s error number</extracomment>
        <translation>Le système l’a refusé (erreur %1).</translation>
    </message>
</context>
<context>
    <name>DiskAndVolumesView</name>
    <message>
        <source>APFS Container • %1</source>
        <extracomment>APFS container row; %1 is its device name</extracomment>
        <translation>Conteneur APFS • %1</translation>
    </message>
</context>
<context>
    <name>DiskHeaderRow</name>
    <message>
        <source>SMART status: failing — back up this disk</source>
        <translation>État SMART&#xa0;: défaillant — sauvegardez ce disque</translation>
    </message>
    <message>
        <source>A volume on this disk is protected. Turn off Protect to eject it.</source>
        <extracomment>Tooltip</extracomment>
        <translation>Un volume de ce disque est protégé. Désactivez la protection pour l’éjecter.</translation>
    </message>
    <message>
        <source>Eject</source>
        <extracomment>Tooltip</extracomment>
        <translation>Éjecter</translation>
    </message>
    <message>
        <source>Accessibility Expanded</source>
        <comment>Expanded</comment>
        <extracomment>Accessibility value of a disk row whose volumes are shown</extracomment>
        <translation>Déplié</translation>
    </message>
    <message>
        <source>Accessibility Collapsed</source>
        <comment>Collapsed</comment>
        <extracomment>Accessibility value of a disk row whose volumes are hidden</extracomment>
        <translation>Replié</translation>
    </message>
</context>
<context>
    <name>DiskListParser</name>
    <message>
        <source>Unknown</source>
        <extracomment>Unknown connection type</extracomment>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Apple RAID</source>
        <extracomment>Apple RAID</extracomment>
        <translation>RAID Apple</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <extracomment>Disk Image</extracomment>
        <translation>Image disque</translation>
    </message>
    <message>
        <source>Could not read storage details.</source>
        <extracomment>Shown when a volume&apos;s used/free space cannot be read</extracomment>
        <translation>Impossible de lire les détails du stockage.</translation>
    </message>
</context>
<context>
    <name>DiskUsage</name>
    <message>
        <source>DiskUsageUsedFree</source>
        <comment>%1 / %2 (%3 free)</comment>
        <translation>%1 / %2 (%3 libres)</translation>
    </message>
</context>
<context>
    <name>DiskUtilErrorClassifier</name>
    <message>
        <source>An unknown error occurred while trying to mount “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>Une erreur inconnue s’est produite lors du montage de «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>An unknown error occurred while trying to unmount “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>Une erreur inconnue s’est produite lors du démontage de «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>An unknown error occurred while trying to eject “%1”.</source>
        <extracomment>Error message</extracomment>
        <translation>Une erreur inconnue s’est produite lors de l’éjection de «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Failed to mount “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Impossible de monter «&#xa0;%1&#xa0;», car il est actuellement utilisé par «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>Failed to unmount “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Impossible de démonter «&#xa0;%1&#xa0;», car il est actuellement utilisé par «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by “%2”.</source>
        <extracomment>Error message</extracomment>
        <translation>Impossible d’éjecter «&#xa0;%1&#xa0;», car il est actuellement utilisé par «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>Failed to mount “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Impossible de monter «&#xa0;%1&#xa0;», car il est actuellement utilisé par une autre application.</translation>
    </message>
    <message>
        <source>Failed to unmount “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Impossible de démonter «&#xa0;%1&#xa0;», car il est actuellement utilisé par une autre application.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because it is currently in use by another application.</source>
        <extracomment>Error message</extracomment>
        <translation>Impossible d’éjecter «&#xa0;%1&#xa0;», car il est actuellement utilisé par une autre application.</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Échec du montage</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Échec du démontage</translation>
    </message>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Échec de l’éjection</translation>
    </message>
    <message>
        <source>The “EFI” partition cannot be mounted directly. This is a special system partition and this behavior is normal.</source>
        <extracomment>Error message</extracomment>
        <translation>La partition «&#xa0;EFI&#xa0;» ne peut pas être montée directement. Il s’agit d’une partition système spéciale, et ce comportement est normal.</translation>
    </message>
    <message>
        <source>Failed to eject “%1” because one of its volumes is busy or in use.</source>
        <extracomment>Error message</extracomment>
        <translation>Impossible d’éjecter «&#xa0;%1&#xa0;», car l’un de ses volumes est occupé ou utilisé.</translation>
    </message>
    <message>
        <source>diskutil exited with code %1.</source>
        <extracomment>Disk operation error; process exit code</extracomment>
        <translation>diskutil s’est terminé avec le code %1.</translation>
    </message>
    <message>
        <source>Details:</source>
        <extracomment>Error details prefix, before the tool&apos;s own output on the next line (French puts a space before the colon)</extracomment>
        <translation>Détails&#xa0;:</translation>
    </message>
    <message>
        <source>The operation timed out after %1&#xa0;seconds.</source>
        <extracomment>Disk operation error; number of seconds</extracomment>
        <translation>L’opération a expiré après %1&#xa0;secondes.</translation>
    </message>
</context>
<context>
    <name>DriveListView</name>
    <message>
        <source>Pinned</source>
        <translation>Épinglés</translation>
    </message>
    <message>
        <source>Internal Disks</source>
        <translation>Disques internes</translation>
    </message>
    <message>
        <source>External Disks</source>
        <translation>Disques externes</translation>
    </message>
    <message>
        <source>Disk Images</source>
        <translation>Images disque</translation>
    </message>
</context>
<context>
    <name>DriveManager</name>
    <message>
        <source>Larkspire could not get disk information. The system may be busy, a disk may be unresponsive, or permissions may be incorrect.</source>
        <extracomment>Final refresh error message</extracomment>
        <translation>Larkspire n’a pas pu obtenir les informations des disques. Le système est peut-être occupé, un disque ne répond peut-être pas ou les autorisations sont peut-être incorrectes.</translation>
    </message>
    <message>
        <source>Could not eject: %1</source>
        <extracomment>Bulk eject failure; list of disk names</extracomment>
        <translation>Impossible d’éjecter&#xa0;: %1</translation>
    </message>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Échec de l’éjection</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Échec du démontage</translation>
    </message>
    <message>
        <source>Could not unmount: %1</source>
        <extracomment>Bulk unmount failure; list of volume names</extracomment>
        <translation>Impossible de démonter&#xa0;: %1</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Échec du montage</translation>
    </message>
    <message>
        <source>Could not mount: %1</source>
        <extracomment>Bulk mount failure; list of volume names</extracomment>
        <translation>Impossible de monter&#xa0;: %1</translation>
    </message>
    <message>
        <source>This disk is already being ejected.</source>
        <extracomment>Mount error message</extracomment>
        <translation>Ce disque est déjà en cours d’éjection.</translation>
    </message>
    <message>
        <source>Larkspire could not determine whether “%1” is an external disk, so it was not ejected. Try again in a moment.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Larkspire n’a pas pu déterminer si «&#xa0;%1&#xa0;» est un disque externe&#x202f;; il n’a donc pas été éjecté. Réessayez dans un instant.</translation>
    </message>
    <message>
        <source>“%1” is locked</source>
        <extracomment>Alert title</extracomment>
        <translation>«&#xa0;%1&#xa0;» est verrouillé</translation>
    </message>
    <message>
        <source>Enter the password to unlock “%1”</source>
        <extracomment>Alert message</extracomment>
        <translation>Saisissez le mot de passe pour déverrouiller «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Another operation on this volume is running.</source>
        <extracomment>Mount error message</extracomment>
        <translation>Une autre opération est en cours sur ce volume.</translation>
    </message>
    <message>
        <source>Unmount Anyway</source>
        <extracomment>Button: unmount during a Time Machine backup</extracomment>
        <translation>Démonter quand même</translation>
    </message>
    <message>
        <source>Eject Anyway</source>
        <extracomment>Button: eject during a Time Machine backup</extracomment>
        <translation>Éjecter quand même</translation>
    </message>
    <message>
        <source>Time Machine is backing up to “%1”</source>
        <extracomment>Alert title before unmounting or ejecting a volume a backup is writing to</extracomment>
        <translation>Time Machine sauvegarde sur «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Unmounting it now stops the backup. Time Machine tries again at its next backup.</source>
        <extracomment>Alert message: Time Machine backup in progress</extracomment>
        <translation>Le démonter maintenant arrête la sauvegarde. Time Machine réessaiera lors de sa prochaine sauvegarde.</translation>
    </message>
    <message>
        <source>Rename Volume</source>
        <extracomment>Alert title</extracomment>
        <translation>Renommer le volume</translation>
    </message>
    <message>
        <source>Enter a new name for “%1”.</source>
        <extracomment>Rename Volume prompt; current volume name</extracomment>
        <translation>Saisissez un nouveau nom pour «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The disk tool said: %1</source>
        <extracomment>Follows the final refresh error; %1 is the message the disk tool printed</extracomment>
        <translation>L’outil de disque a répondu&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>EncryptedVolumeUnlocker</name>
    <message>
        <source>Action Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Échec de l’action</translation>
    </message>
    <message>
        <source>“%1” is locked</source>
        <extracomment>Alert title</extracomment>
        <translation>«&#xa0;%1&#xa0;» est verrouillé</translation>
    </message>
    <message>
        <source>That password didn’t work. Enter the password to unlock “%1”</source>
        <extracomment>Alert message after a wrong or outdated saved password</extracomment>
        <translation>Ce mot de passe n’a pas fonctionné. Saisissez le mot de passe pour déverrouiller «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Enter the password to unlock “%1”</source>
        <extracomment>Alert message</extracomment>
        <translation>Saisissez le mot de passe pour déverrouiller «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Could not unlock “%1”</source>
        <extracomment>Alert title: too many wrong passwords</extracomment>
        <translation>Impossible de déverrouiller «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Password Not Saved</source>
        <extracomment>Alert title</extracomment>
        <translation>Mot de passe non enregistré</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password from the keyring (%1).</source>
        <extracomment>Keychain delete error</extracomment>
        <translation>Larkspire n’a pas pu supprimer le mot de passe enregistré du trousseau de clés (%1).</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password from the keyring (%1). Enter the password to unlock “%2”</source>
        <extracomment>Alert message: Keychain locked or access denied when reading the saved APFS password</extracomment>
        <translation>Larkspire n’a pas pu lire le mot de passe enregistré dans le trousseau de clés (%1). Saisissez le mot de passe pour déverrouiller «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>“%1” is unlocked, but Larkspire could not save its password to the keyring (%2).</source>
        <extracomment>Alert message: APFS unlock succeeded, Keychain save failed</extracomment>
        <translation>«&#xa0;%1&#xa0;» est déverrouillé, mais Larkspire n’a pas pu enregistrer son mot de passe dans le trousseau de clés (%2).</translation>
    </message>
    <message>
        <source>The password was not accepted %1 times. Check that Caps Lock is off and the keyboard layout is the one you used when you set the password, then mount the volume again to enter the password once more.</source>
        <extracomment>Alert message after repeated wrong passwords</extracomment>
        <translation>Le mot de passe a été refusé %1 fois. Vérifiez que le verrouillage des majuscules est désactivé et que la disposition du clavier est celle utilisée lors de la définition du mot de passe, puis montez à nouveau le volume pour saisir le mot de passe une nouvelle fois.</translation>
    </message>
</context>
<context>
    <name>FeedTransportModule</name>
    <message>
        <source>not a module of this version of Larkspire</source>
        <extracomment>Why the update feed&apos;s network module was refused; after the module&apos;s path.</extracomment>
        <translation>pas un module de cette version de Larkspire</translation>
    </message>
</context>
<context>
    <name>FstabRules</name>
    <message>
        <source>Custom Mount Point Control Characters</source>
        <comment>The folder or the volume holds a line break or another control character that /etc/fstab cannot hold.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Le dossier ou le volume contient un saut de ligne ou un autre caractère de contrôle que /etc/fstab ne peut pas contenir.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Error</source>
        <comment>The system mount table could not be updated because of an internal error.</comment>
        <extracomment>Fallback custom mount point system configuration error</extracomment>
        <translation>La table de montage du système n’a pas pu être mise à jour en raison d’une erreur interne.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Conflict</source>
        <comment>/etc/fstab already has an entry for this volume that Larkspire does not manage.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>/etc/fstab contient déjà pour ce volume une entrée que Larkspire ne gère pas.</translation>
    </message>
    <message>
        <source>Custom Mount Point File System Not Allowed</source>
        <comment>Larkspire manages mount points only for APFS, Mac OS Extended, ExFAT and MS-DOS volumes, not for %1.</comment>
        <extracomment>Custom mount point refused for a file system such as NTFS; %1 = its name</extracomment>
        <translation>Larkspire gère les points de montage uniquement pour les volumes APFS, Mac OS étendu, ExFAT et MS-DOS, pas pour %1.</translation>
    </message>
    <message>
        <source>Block at Startup is on. Blocked disks get their startup rule the next time they&apos;re connected.</source>
        <extracomment>Startup blocking on, nothing to write yet</extracomment>
        <translation>Le blocage au démarrage est activé. Les disques bloqués reçoivent leur règle de démarrage à leur prochaine connexion.</translation>
    </message>
    <message>
        <source>“%1” is now blocked at startup.</source>
        <extracomment>Startup rule added for one disk; %1 = the disk&apos;s name</extracomment>
        <translation>«&#xa0;%1&#xa0;» est désormais bloqué au démarrage.</translation>
    </message>
    <message numerus="yes">
        <source>startup.blocked.added</source>
        <extracomment>Startup rules added; %n = how many disks</extracomment>
        <translation>
            <numerusform>%n disque est désormais bloqué au démarrage.</numerusform>
            <numerusform>%n disques sont désormais bloqués au démarrage.</numerusform>
        </translation>
    </message>
    <message>
        <source>Startup blocking updated.</source>
        <extracomment>Startup rules changed</extracomment>
        <translation>Blocage au démarrage mis à jour.</translation>
    </message>
    <message>
        <source>Startup block removed.</source>
        <extracomment>Startup rule removed</extracomment>
        <translation>Blocage au démarrage supprimé.</translation>
    </message>
    <message>
        <source>Block at Startup is off. All startup rules were removed.</source>
        <extracomment>Startup blocking turned off</extracomment>
        <translation>Le blocage au démarrage est désactivé. Toutes les règles de démarrage ont été supprimées.</translation>
    </message>
</context>
<context>
    <name>FstabWriter</name>
    <message>
        <source>System Mount Rule Changed During Update</source>
        <comment>/etc/fstab was changed by something else while Larkspire was updating it.</comment>
        <extracomment>Error when /etc/fstab changed while Larkspire was updating it</extracomment>
        <translation>/etc/fstab a été modifié par autre chose pendant que Larkspire le mettait à jour.</translation>
    </message>
    <message>
        <source>Staged Fstab File Changed</source>
        <comment>The prepared copy of /etc/fstab changed before it could be installed.</comment>
        <extracomment>Error when a staged copy changed before the privileged write used it</extracomment>
        <translation>La copie préparée de /etc/fstab a changé avant de pouvoir être installée.</translation>
    </message>
    <message>
        <source>Administrator Prompt Cancelled</source>
        <comment>The administrator password prompt was cancelled.</comment>
        <extracomment>Error when the administrator password prompt was cancelled</extracomment>
        <translation>La demande du mot de passe administrateur a été annulée.</translation>
    </message>
    <message>
        <source>System Mount Rule Blocked By macOS</source>
        <comment>macOS did not allow Larkspire to change /etc/fstab.</comment>
        <extracomment>Error when macOS refuses to let Larkspire change /etc/fstab</extracomment>
        <translation>macOS n’a pas autorisé Larkspire à modifier /etc/fstab.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Error</source>
        <comment>The system mount table could not be updated because of an internal error.</comment>
        <extracomment>Fallback custom mount point system configuration error</extracomment>
        <translation>La table de montage du système n’a pas pu être mise à jour en raison d’une erreur interne.</translation>
    </message>
    <message>
        <source>System Mount Rule Host Fstab Refused</source>
        <comment>Larkspire does not change this computer&apos;s own /etc/fstab.</comment>
        <translation>Larkspire ne modifie pas le fichier /etc/fstab propre à cet ordinateur.</translation>
    </message>
    <message>
        <source>System Mount Rule Admin Prompt</source>
        <comment>Larkspire wants to update the system mount table /etc/fstab.</comment>
        <extracomment>Administrator password prompt for /etc/fstab</extracomment>
        <translation>Larkspire souhaite mettre à jour la table de montage du système /etc/fstab.</translation>
    </message>
    <message>
        <source>System Mount Rule NUL Byte</source>
        <comment>/etc/fstab holds a NUL byte, which Larkspire will not rewrite. Remove it from the file, then try again.</comment>
        <extracomment>Error when /etc/fstab holds a NUL byte, which the privileged write cannot carry</extracomment>
        <translation>/etc/fstab contient un octet NUL, que Larkspire ne réécrira pas. Supprimez-le du fichier, puis réessayez.</translation>
    </message>
    <message>
        <source>System Mount Rule Earlier Update Running</source>
        <comment>An earlier update of /etc/fstab is still running. Try again once it has ended.</comment>
        <extracomment>Error when an earlier update of /etc/fstab (one a quit or killed Larkspire started) still runs</extracomment>
        <translation>Une mise à jour précédente de /etc/fstab est encore en cours. Réessayez une fois qu’elle sera terminée.</translation>
    </message>
</context>
<context>
    <name>FullDiskAccessChecker</name>
    <message>
        <source>Larkspire could not open the Full Disk Access settings nor the folder %1. On this system, Full Disk Access means that your user may read that folder: allow it in your file manager or with chmod u+rx, then check again.</source>
        <extracomment>Shown when neither the Full Disk Access settings nor the folder it guards could be opened; %1 is that folder</extracomment>
        <translation>Larkspire n’a pu ouvrir ni les réglages d’accès complet au disque ni le dossier %1. Sur ce système, l’accès complet au disque signifie que votre utilisateur peut lire ce dossier&#xa0;: autorisez-le dans votre gestionnaire de fichiers ou avec chmod u+rx, puis vérifiez à nouveau.</translation>
    </message>
</context>
<context>
    <name>HeaderActionsView</name>
    <message>
        <source>Expand All</source>
        <extracomment>Tooltip</extracomment>
        <translation>Tout déplier</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <extracomment>Tooltip</extracomment>
        <translation>Tout replier</translation>
    </message>
    <message>
        <source>Unmount All</source>
        <extracomment>Tooltip</extracomment>
        <translation>Tout démonter</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <extracomment>Tooltip</extracomment>
        <translation>Éjecter tous les disques externes</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Tooltip</extracomment>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Refresh Drives</source>
        <extracomment>Tooltip</extracomment>
        <translation>Actualiser les disques</translation>
    </message>
    <message>
        <source>Quit Larkspire</source>
        <extracomment>Tooltip</extracomment>
        <translation>Quitter Larkspire</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <extracomment>Tooltip</extracomment>
        <translation>Rechercher des mises à jour…</translation>
    </message>
</context>
<context>
    <name>HotkeyAction</name>
    <message>
        <source>Unmount All Volumes</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Démonter tous les volumes</translation>
    </message>
    <message>
        <source>Mount All Volumes</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Monter tous les volumes</translation>
    </message>
    <message>
        <source>Eject All External Disks</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Éjecter tous les disques externes</translation>
    </message>
    <message>
        <source>Mount All Network Shares</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Monter tous les partages réseau</translation>
    </message>
    <message>
        <source>Unmount All Network Shares</source>
        <comment>Keyboard shortcut action</comment>
        <translation>Démonter tous les partages réseau</translation>
    </message>
</context>
<context>
    <name>HotkeyFeedback</name>
    <message numerus="yes">
        <source>hotkey.unmounted</source>
        <translation>
            <numerusform>%n volume démonté</numerusform>
            <numerusform>%n volumes démontés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.unmount.failed</source>
        <translation>
            <numerusform>Impossible de démonter %n volume</numerusform>
            <numerusform>Impossible de démonter %n volumes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mounted</source>
        <translation>
            <numerusform>%n volume monté</numerusform>
            <numerusform>%n volumes montés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.mount.failed</source>
        <translation>
            <numerusform>Impossible de monter %n volume</numerusform>
            <numerusform>Impossible de monter %n volumes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.ejected</source>
        <translation>
            <numerusform>%n disque éjecté</numerusform>
            <numerusform>%n disques éjectés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.eject.failed</source>
        <translation>
            <numerusform>Impossible d’éjecter %n disque</numerusform>
            <numerusform>Impossible d’éjecter %n disques</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mounted</source>
        <translation>
            <numerusform>%n partage réseau monté</numerusform>
            <numerusform>%n partages réseau montés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.mount.failed</source>
        <translation>
            <numerusform>Impossible de monter %n partage réseau</numerusform>
            <numerusform>Impossible de monter %n partages réseau</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmounted</source>
        <translation>
            <numerusform>%n partage réseau démonté</numerusform>
            <numerusform>%n partages réseau démontés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.shares.unmount.failed</source>
        <translation>
            <numerusform>Impossible de démonter %n partage réseau</numerusform>
            <numerusform>Impossible de démonter %n partages réseau</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>hotkey.failed</source>
        <translation>
            <numerusform>%n échec</numerusform>
            <numerusform>%n échecs</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to unmount</source>
        <translation>Rien à démonter</translation>
    </message>
    <message>
        <source>Nothing to mount</source>
        <translation>Rien à monter</translation>
    </message>
    <message>
        <source>Nothing to eject</source>
        <translation>Rien à éjecter</translation>
    </message>
    <message>
        <source>No network shares to mount</source>
        <translation>Aucun partage réseau à monter</translation>
    </message>
    <message>
        <source>No network shares to unmount</source>
        <translation>Aucun partage réseau à démonter</translation>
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
        <translation>%1 est réservé par macOS. Choisissez un autre raccourci.</translation>
    </message>
    <message>
        <source>Shortcut %1 is off: it needs ⌘ or ⌃. Record a new one in Settings → General → Keyboard Shortcuts.</source>
        <translation>Le raccourci %1 est désactivé&#xa0;: il doit comporter ⌘ ou ⌃. Enregistrez-en un nouveau dans Réglages → Général → Raccourcis clavier.</translation>
    </message>
    <message>
        <source>%1 is reserved by the desktop. Choose another shortcut.</source>
        <comment>HUD: the recorded shortcut is a system shortcut such as Super+C</comment>
        <translation>%1 est réservé par le bureau. Choisissez un autre raccourci.</translation>
    </message>
    <message>
        <source>Shortcut %1 is off: it needs Super or Ctrl. Record a new one in Settings → General → Keyboard Shortcuts.</source>
        <translation>Le raccourci %1 est désactivé&#xa0;: il doit comporter Super ou Ctrl. Enregistrez-en un nouveau dans Réglages → Général → Raccourcis clavier.</translation>
    </message>
</context>
<context>
    <name>HotkeyShortcut</name>
    <message>
        <source>Key %1</source>
        <comment>Shortcut label for an unnamed key code</comment>
        <translation>Touche %1</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>Shortcut label: Space bar</comment>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Esc</source>
        <comment>Shortcut label: Escape key</comment>
        <translation>Échap</translation>
    </message>
    <message>
        <source>Keypad Clear</source>
        <comment>Shortcut label: keypad Clear key</comment>
        <translation>Effacer (pavé numérique)</translation>
    </message>
    <message>
        <source>Keypad Enter</source>
        <comment>Shortcut label: keypad Enter key</comment>
        <translation>Entrée (pavé numérique)</translation>
    </message>
    <message>
        <source>Help</source>
        <comment>Shortcut label: Help key</comment>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Keypad %1</source>
        <comment>Shortcut label: a keypad key, e.g. Keypad 5</comment>
        <translation>%1 (pavé numérique)</translation>
    </message>
    <message>
        <source>Return</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Tab</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Backspace</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Suppr</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Down</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Up</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Home</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Page Up</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Page préc.</translation>
    </message>
    <message>
        <source>Page Down</source>
        <comment>Key name in a shortcut on the Linux desktop</comment>
        <translation>Page suiv.</translation>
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
        <translation>Maj</translation>
    </message>
</context>
<context>
    <name>IdleUnmountManager</name>
    <message numerus="yes">
        <source>idle.unmounted</source>
        <translation>
            <numerusform>«&#xa0;%1&#xa0;» démonté après %n&#xa0;minute sans activité du disque.</numerusform>
            <numerusform>«&#xa0;%1&#xa0;» démonté après %n&#xa0;minutes sans activité du disque.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InlineCustomMountPointEditor</name>
    <message>
        <source>Choose</source>
        <extracomment>Choose button</extracomment>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>Custom Mount Point System Helper</source>
        <comment>The volume mounts at this folder from now on. The rule is written to /etc/fstab, which asks for an administrator password. Leave the field empty to use the default location.</comment>
        <extracomment>Custom mount point helper text</extracomment>
        <translation>Le volume se monte désormais dans ce dossier. La règle est écrite dans /etc/fstab, ce qui demande un mot de passe administrateur. Laissez le champ vide pour utiliser l’emplacement par défaut.</translation>
    </message>
    <message>
        <source>Create Folder Title</source>
        <comment>Create the Folder?</comment>
        <extracomment>Create folder alert title</extracomment>
        <translation>Créer le dossier&#x202f;?</translation>
    </message>
    <message>
        <source>Create Folder Message</source>
        <comment>The folder does not exist yet. Create it and use it as the mount point?</comment>
        <extracomment>Create folder alert message</extracomment>
        <translation>Le dossier n’existe pas encore. Le créer et l’utiliser comme point de montage&#x202f;?</translation>
    </message>
    <message>
        <source>Folder Not Empty Title</source>
        <comment>The Folder Is Not Empty</comment>
        <extracomment>Non-empty folder alert title</extracomment>
        <translation>Le dossier n’est pas vide</translation>
    </message>
    <message>
        <source>Folder Not Empty Message</source>
        <comment>While the volume is mounted there, the folder&apos;s contents are hidden under it. Use it anyway?</comment>
        <extracomment>Non-empty folder alert message</extracomment>
        <translation>Tant que le volume y est monté, le contenu du dossier est masqué par celui-ci. L’utiliser quand même&#x202f;?</translation>
    </message>
    <message>
        <source>Custom Mount Point Inspect Error</source>
        <comment>The folder could not be read: %1</comment>
        <extracomment>Custom mount point validation; %1 = the system&apos;s description</extracomment>
        <translation>Le dossier n’a pas pu être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>Custom Mount Point Check Timed Out</source>
        <comment>Checking the folder took too long. The disk that holds it may not be responding.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>La vérification du dossier a pris trop de temps. Le disque qui le contient ne répond peut-être pas.</translation>
    </message>
    <message>
        <source>Custom Mount Point Must Be Folder</source>
        <comment>The mount point must be a folder, not a file.</comment>
        <extracomment>Custom mount point validation</extracomment>
        <translation>Le point de montage doit être un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>“%1” will now mount at %2.</source>
        <extracomment>Custom mount point saved; %1 = the volume&apos;s name, %2 = the folder</extracomment>
        <translation>«&#xa0;%1&#xa0;» sera désormais monté à %2.</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <extracomment>Alert title</extracomment>
        <translation>Point de montage personnalisé</translation>
    </message>
    <message>
        <source>Custom Mount Point Path Prompt</source>
        <comment>/home/you/Mounts/Volume</comment>
        <extracomment>Custom mount point path placeholder</extracomment>
        <translation>/home/vous/Montages/Volume</translation>
    </message>
    <message>
        <source>Custom Mount Point Create Error</source>
        <comment>The folder could not be created. %1 Choose a folder you may write to, such as one in your home folder.</comment>
        <extracomment>Custom mount point validation; %1 = why, one sentence</extracomment>
        <translation>Le dossier n’a pas pu être créé. %1 Choisissez un dossier où vous pouvez écrire, par exemple dans votre dossier personnel.</translation>
    </message>
</context>
<context>
    <name>IntentMessages</name>
    <message>
        <source>Network shares mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Partages réseau montés.</translation>
    </message>
    <message>
        <source>Could not mount “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Impossible de monter «&#xa0;%@&#xa0;»&#xa0;: %@</translation>
    </message>
    <message>
        <source>Could not mount “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Impossible de monter «&#xa0;%@&#xa0;».</translation>
    </message>
    <message>
        <source>Could not mount: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Impossible de monter&#xa0;: %@</translation>
    </message>
    <message>
        <source>Network shares unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Partages réseau démontés.</translation>
    </message>
    <message>
        <source>Could not unmount: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Impossible de démonter&#xa0;: %@</translation>
    </message>
    <message>
        <source>Volumes mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Volumes montés.</translation>
    </message>
    <message>
        <source>Volumes unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Volumes démontés.</translation>
    </message>
    <message>
        <source>Disks ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Disques éjectés.</translation>
    </message>
    <message>
        <source>Could not eject: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Impossible d’éjecter&#xa0;: %@</translation>
    </message>
    <message>
        <source>That network share is no longer saved in Larkspire.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Ce partage réseau n’est plus enregistré dans Larkspire.</translation>
    </message>
    <message>
        <source>Could not unmount “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Impossible de démonter «&#xa0;%@&#xa0;»&#xa0;: %@</translation>
    </message>
    <message>
        <source>Could not unmount “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Impossible de démonter «&#xa0;%@&#xa0;».</translation>
    </message>
    <message>
        <source>Could not eject “%@”: %@</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Impossible d’éjecter «&#xa0;%@&#xa0;»&#xa0;: %@</translation>
    </message>
    <message>
        <source>Could not eject “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Impossible d’éjecter «&#xa0;%@&#xa0;».</translation>
    </message>
    <message>
        <source>The disk holding “%@” has a protected volume, so it was not ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Le disque qui contient «&#xa0;%@&#xa0;» a un volume protégé&#x202f;; il n’a donc pas été éjecté.</translation>
    </message>
    <message>
        <source>Larkspire could not determine whether “%@” is an external disk, so it was not ejected. Try again in a moment.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Larkspire n’a pas pu déterminer si «&#xa0;%@&#xa0;» est un disque externe&#x202f;; il n’a donc pas été éjecté. Réessayez dans un instant.</translation>
    </message>
    <message>
        <source>No volume named “%@”.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Aucun volume nommé «&#xa0;%@&#xa0;».</translation>
    </message>
    <message>
        <source>More than one volume is named “%@”. Choose the volume again in the shortcut.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Plusieurs volumes sont nommés «&#xa0;%@&#xa0;». Choisissez à nouveau le volume dans le raccourci.</translation>
    </message>
    <message>
        <source>“%@” is protected and cannot be unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«&#xa0;%@&#xa0;» est protégé et ne peut pas être démonté.</translation>
    </message>
    <message>
        <source>The disk holding “%1” has a protected volume, so it was not ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>Le disque qui contient «&#xa0;%1&#xa0;» a un volume protégé&#x202f;; il n’a donc pas été éjecté.</translation>
    </message>
    <message>
        <source>“%1” is still being mounted, unmounted or unlocked. Try again when it is done.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«&#xa0;%1&#xa0;» est encore en cours de montage, de démontage ou de déverrouillage. Réessayez une fois l’opération terminée.</translation>
    </message>
    <message>
        <source>“%@” mounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«&#xa0;%@&#xa0;» monté.</translation>
    </message>
    <message>
        <source>“%@” unmounted.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«&#xa0;%@&#xa0;» démonté.</translation>
    </message>
    <message>
        <source>“%@” ejected.</source>
        <extracomment>Shortcuts result</extracomment>
        <translation>«&#xa0;%@&#xa0;» éjecté.</translation>
    </message>
</context>
<context>
    <name>KeepAliveManager</name>
    <message>
        <source>Timed out waiting for the mount to finish.</source>
        <comment>Mount error message</comment>
        <translation>Délai dépassé en attendant la fin du montage.</translation>
    </message>
</context>
<context>
    <name>KeepAliveSettingsSection</name>
    <message numerus="yes">
        <source>retry.seconds</source>
        <translation>
            <numerusform>%n&#xa0;s</numerusform>
            <numerusform>%n&#xa0;s</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>retry.minutes</source>
        <translation>
            <numerusform>%n&#xa0;min</numerusform>
            <numerusform>%n&#xa0;min</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep Alive Footer</source>
        <comment>Remounts the network shares and volumes marked Keep Mounted when they drop, after network changes, on wake and at login.</comment>
        <extracomment>Keep Alive settings explanation: automatically remounts network shares marked Keep Mounted and volumes marked Keep Mounted when they drop, after network changes, on wake, and at login.</extracomment>
        <translation>Remonte les partages réseau et les volumes marqués «&#xa0;Garder monté&#xa0;» lorsqu’ils se déconnectent, après un changement de réseau, à la sortie de veille et à l’ouverture de session.</translation>
    </message>
</context>
<context>
    <name>LaunchOptions</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Affiche cette aide et quitte.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Affiche la version et quitte.</translation>
    </message>
    <message>
        <source>Run on the simulated Mac in &lt;folder&gt; instead of the default one.</source>
        <translation>Utilise le Mac simulé du &lt;dossier&gt; au lieu de celui par défaut.</translation>
    </message>
    <message>
        <source>folder</source>
        <extracomment>The value name of --simulate in the help; &quot;&lt;folder&gt;&quot; above names it.</extracomment>
        <translation>dossier</translation>
    </message>
    <message>
        <source>Open the popover window at start.</source>
        <translation>Ouvre la fenêtre contextuelle au démarrage.</translation>
    </message>
    <message>
        <source>Open the Settings window at start, or in the running Larkspire when one runs already.</source>
        <translation>Ouvre la fenêtre Réglages au démarrage, ou celle du Larkspire déjà ouvert s’il y en a un.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Argument inattendu&#xa0;: %1</translation>
    </message>
    <message>
        <source>--simulate was given more than once.</source>
        <translation>--simulate a été donné plus d’une fois.</translation>
    </message>
    <message>
        <source>--simulate needs a folder.</source>
        <translation>--simulate demande un dossier.</translation>
    </message>
    <message>
        <source>Shows the disks, volumes and network shares of the simulated Mac that this Linux build runs on in the desktop&apos;s tray, and mounts, unmounts and ejects them. One Larkspire runs per user: a second start opens the running one&apos;s popover and exits.</source>
        <translation>Affiche dans la zone de notification du bureau les disques, volumes et partages réseau du Mac simulé sur lequel tourne cette version Linux, et les monte, démonte et éjecte. Un seul Larkspire tourne par utilisateur&#xa0;: un second lancement ouvre la fenêtre de celui qui tourne déjà et se termine.</translation>
    </message>
    <message>
        <source>Unknown option “%1”.</source>
        <extracomment>On the command line; %1 is the option as it was typed, dashes included.</extracomment>
        <translation>Option inconnue «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <extracomment>The help&apos;s first line; %1 is the program&apos;s name. &quot;[options]&quot; stands for any of the options listed below.</extracomment>
        <translation>Utilisation&#xa0;: %1 [options]</translation>
    </message>
    <message>
        <source>Options:</source>
        <extracomment>The heading of the list of options in the help.</extracomment>
        <translation>Options&#xa0;:</translation>
    </message>
</context>
<context>
    <name>LowSpaceRules</name>
    <message>
        <source>Almost full: %1% used, %2 free</source>
        <extracomment>Low space warning tooltip: percent used, free space</extracomment>
        <translation>Presque plein&#xa0;: %1&#x202f;% utilisé, %2 libres</translation>
    </message>
    <message>
        <source>Almost full: %1% used</source>
        <extracomment>Low space warning tooltip when the free space is unknown</extracomment>
        <translation>Presque plein&#xa0;: %1&#x202f;% utilisé</translation>
    </message>
</context>
<context>
    <name>ManagementSettingsView</name>
    <message>
        <source>Volume Not Connected</source>
        <comment>Name shown for a disconnected volume</comment>
        <translation>Volume non connecté</translation>
    </message>
    <message>
        <source>Vol: %1</source>
        <comment>Saved volume&apos;s volume UUID</comment>
        <translation>Vol.&#xa0;: %1</translation>
    </message>
    <message>
        <source>Disk: %1</source>
        <comment>Saved volume&apos;s disk UUID</comment>
        <translation>Disque&#xa0;: %1</translation>
    </message>
    <message>
        <source>“%1” will mount at its default location again.</source>
        <comment>Custom mount point removed</comment>
        <translation>«&#xa0;%1&#xa0;» sera de nouveau monté à son emplacement par défaut.</translation>
    </message>
    <message>
        <source>Custom mount rule removed.</source>
        <comment>Unsafe fstab rule removed</comment>
        <translation>Règle de montage personnalisée supprimée.</translation>
    </message>
    <message>
        <source>The lines were removed from /etc/fstab.</source>
        <comment>Lines Larkspire did not write removed at the user&apos;s request</comment>
        <translation>Les lignes ont été retirées de /etc/fstab.</translation>
    </message>
</context>
<context>
    <name>MenuBarIcon</name>
    <message>
        <source>Accessibility Busy</source>
        <comment>Busy</comment>
        <translation>Occupé</translation>
    </message>
    <message>
        <source>Accessibility Reconnecting</source>
        <comment>Reconnecting</comment>
        <translation>Reconnexion</translation>
    </message>
    <message>
        <source>Accessibility Error</source>
        <comment>Needs attention</comment>
        <translation>Nécessite votre attention</translation>
    </message>
    <message>
        <source>Accessibility Update Available</source>
        <comment>Update available</comment>
        <translation>Mise à jour disponible</translation>
    </message>
    <message numerus="yes">
        <source>menubar.mounted.count</source>
        <translation>
            <numerusform>%n monté</numerusform>
            <numerusform>%n montés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MountPointActions</name>
    <message>
        <source>Could Not Open Terminal</source>
        <extracomment>Alert title: Open in Terminal failed</extracomment>
        <translation>Impossible d’ouvrir le Terminal</translation>
    </message>
    <message>
        <source>Could Not Open Folder</source>
        <extracomment>Alert title: Open in File Manager failed</extracomment>
        <translation>Impossible d’ouvrir le dossier</translation>
    </message>
    <message>
        <source>Larkspire could not open “%1” in a file manager. Check that a file manager is installed and set to open folders.</source>
        <extracomment>Alert message: Open in File Manager failed; %1 is the folder path</extracomment>
        <translation>Larkspire n’a pas pu ouvrir «&#xa0;%1&#xa0;» dans un gestionnaire de fichiers. Vérifiez qu’un gestionnaire de fichiers est installé et choisi pour ouvrir les dossiers.</translation>
    </message>
    <message>
        <source>Larkspire could not open a terminal window in “%1”. Check that the folder still exists and that a terminal emulator is installed (such as the one x-terminal-emulator starts, or the one the TERMINAL variable names).</source>
        <extracomment>Alert message: Open in Terminal failed; %1 is the folder path. Keep x-terminal-emulator and TERMINAL as they are.</extracomment>
        <translation>Larkspire n’a pas pu ouvrir de fenêtre de terminal dans «&#xa0;%1&#xa0;». Vérifiez que le dossier existe encore et qu’un émulateur de terminal est installé (celui que lance x-terminal-emulator, ou celui que nomme la variable TERMINAL).</translation>
    </message>
</context>
<context>
    <name>MountPointClaims</name>
    <message>
        <source>Mount Point Used By Share</source>
        <comment>The saved network share “%1” already uses this folder as its mount point.</comment>
        <extracomment>Mount point validation: saved network share</extracomment>
        <translation>Le partage réseau enregistré «&#xa0;%1&#xa0;» utilise déjà ce dossier comme point de montage.</translation>
    </message>
    <message>
        <source>Mount Point Used By Volume</source>
        <comment>The volume “%1” already uses this folder as its custom mount point.</comment>
        <extracomment>Mount point validation: saved volume rule</extracomment>
        <translation>Le volume «&#xa0;%1&#xa0;» utilise déjà ce dossier comme point de montage personnalisé.</translation>
    </message>
</context>
<context>
    <name>NetworkMountManager</name>
    <message>
        <source>Could not mount “%1”: %2</source>
        <comment>Shortcuts result</comment>
        <translation>Impossible de monter «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not mount “%1”.</source>
        <comment>Shortcuts result</comment>
        <translation>Impossible de monter «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Could not mount: %1</source>
        <comment>Bulk mount failure; list of share names</comment>
        <translation>Impossible de monter&#xa0;: %1</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <comment>Alert title</comment>
        <translation>Échec du montage</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <comment>Alert title</comment>
        <translation>Échec du démontage</translation>
    </message>
    <message>
        <source>Could not unmount: %1</source>
        <comment>Bulk unmount failure; list of share names</comment>
        <translation>Impossible de démonter&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>NetworkMountTable</name>
    <message>
        <source>Unknown Server</source>
        <extracomment>Imported network share</extracomment>
        <translation>Serveur inconnu</translation>
    </message>
    <message>
        <source>Shared Folder</source>
        <extracomment>Imported network share</extracomment>
        <translation>Dossier partagé</translation>
    </message>
</context>
<context>
    <name>NetworkShare</name>
    <message>
        <source>The server port must be a number from 1 to 65535.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Le port du serveur doit être un nombre compris entre 1 et 65535.</translation>
    </message>
    <message>
        <source>The server address is not valid. Enter a host name or IP address, optionally followed by “:port”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>L’adresse du serveur n’est pas valide. Saisissez un nom d’hôte ou une adresse IP, éventuellement suivi de «&#xa0;:port&#xa0;».</translation>
    </message>
    <message>
        <source>The display name cannot contain “/”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Le nom affiché ne peut pas contenir «&#xa0;/&#xa0;».</translation>
    </message>
    <message>
        <source>The display name cannot be “.” or “..”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Le nom affiché ne peut pas être «&#xa0;.&#xa0;» ni «&#xa0;..&#xa0;».</translation>
    </message>
</context>
<context>
    <name>NetworkShareBackup</name>
    <message>
        <source>This file was exported by a newer version of Larkspire. Update Larkspire to import it.</source>
        <extracomment>Network share import error</extracomment>
        <translation>Ce fichier a été exporté par une version plus récente de Larkspire. Mettez Larkspire à jour pour l’importer.</translation>
    </message>
    <message>
        <source>This file is not a Larkspire network share export.</source>
        <extracomment>Network share import error</extracomment>
        <translation>Ce fichier n’est pas un export de partages réseau de Larkspire.</translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.imported</source>
        <translation>
            <numerusform>%n partage importé.</numerusform>
            <numerusform>%n partages importés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.skipped</source>
        <translation>
            <numerusform>%n partage ignoré.</numerusform>
            <numerusform>%n partages ignorés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>shares.backup.mountPointReset</source>
        <translation>
            <numerusform>%n point de montage personnalisé a été réinitialisé au dossier par défaut.</numerusform>
            <numerusform>%n points de montage personnalisés ont été réinitialisés au dossier par défaut.</numerusform>
        </translation>
    </message>
    <message>
        <source>Passwords are not exported. Add them by editing each share.</source>
        <translation>Les mots de passe ne sont pas exportés. Ajoutez-les en modifiant chaque partage.</translation>
    </message>
    <message numerus="yes">
        <source>shares.imported</source>
        <translation>
            <numerusform>%n partage monté importé.</numerusform>
            <numerusform>%n partages montés importés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Those mounted shares are already in Larkspire.</source>
        <translation>Ces partages montés sont déjà dans Larkspire.</translation>
    </message>
    <message>
        <source>No mounted SMB, NFS or AFP shares were found.</source>
        <translation>Aucun partage SMB, NFS ou AFP monté n’a été trouvé.</translation>
    </message>
    <message>
        <source>Share Not Added Mount Point In Use</source>
        <comment>“%1” was not added: %2</comment>
        <extracomment>Share import result: share name, then why its mount point is taken</extracomment>
        <translation>«&#xa0;%1&#xa0;» n’a pas été ajouté&#xa0;: %2</translation>
    </message>
    <message>
        <source>It names no server.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>Elle ne nomme aucun serveur.</translation>
    </message>
    <message>
        <source>Its field “%1” holds a value of the wrong type.</source>
        <extracomment>Share import: why an entry was skipped; %1 is a field name of the file (keep it as it is)</extracomment>
        <translation>Son champ «&#xa0;%1&#xa0;» contient une valeur du mauvais type.</translation>
    </message>
    <message>
        <source>It is not a share entry.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>Ce n’est pas une entrée de partage.</translation>
    </message>
    <message>
        <source>It names no protocol.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>Elle ne nomme aucun protocole.</translation>
    </message>
    <message>
        <source>Its protocol “%1” is none Larkspire mounts (SMB, NFS, AFP or WebDAV).</source>
        <extracomment>Share import: why an entry was skipped; %1 is the protocol the file names (such as ftp)</extracomment>
        <translation>Son protocole «&#xa0;%1&#xa0;» n’est pas de ceux que Larkspire monte (SMB, NFS, AFP ou WebDAV).</translation>
    </message>
    <message>
        <source>Entry %1 was not added: %2</source>
        <extracomment>Share import result: an entry of the file without a name or server; %1 is its position (1 = the first), %2 why it was skipped</extracomment>
        <translation>L’entrée %1 n’a pas été ajoutée&#xa0;: %2</translation>
    </message>
    <message>
        <source>“%1” was not added: %2</source>
        <extracomment>Share import result: the entry&apos;s name (or server) as the file gives it, then why it was skipped</extracomment>
        <translation>«&#xa0;%1&#xa0;» n’a pas été ajouté&#xa0;: %2</translation>
    </message>
    <message>
        <source>It names no share path.</source>
        <extracomment>Share import: why an entry was skipped</extracomment>
        <translation>Elle ne nomme aucun chemin de partage.</translation>
    </message>
    <message>
        <source>A share with the same server and path is already saved.</source>
        <translation>Un partage avec le même serveur et le même chemin est déjà enregistré.</translation>
    </message>
    <message>
        <source>An earlier entry of the file names the same share.</source>
        <translation>Une entrée précédente du fichier nomme le même partage.</translation>
    </message>
</context>
<context>
    <name>NetworkShareMounter</name>
    <message>
        <source>A previous connection attempt to “%1” is still in progress.</source>
        <comment>Network share mount error</comment>
        <translation>Une tentative de connexion précédente à «&#xa0;%1&#xa0;» est toujours en cours.</translation>
    </message>
    <message>
        <source>“%1” cannot be mounted at “%2” because another share (%3) is already mounted there.</source>
        <comment>Network share mount error: mount point used by another share</comment>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être monté à «&#xa0;%2&#xa0;», car un autre partage (%3) y est déjà monté.</translation>
    </message>
    <message>
        <source>Invalid share configuration</source>
        <comment>Network share mount error</comment>
        <translation>Configuration du partage non valide</translation>
    </message>
    <message>
        <source>“%1” is already mounted at “%2”.</source>
        <comment>Network share mount error: the share itself is mounted at its folder</comment>
        <translation>«&#xa0;%1&#xa0;» est déjà monté sur «&#xa0;%2&#xa0;».</translation>
    </message>
</context>
<context>
    <name>NetworkSharePasswordSync</name>
    <message>
        <source>Larkspire could not save the password: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and save again.</source>
        <extracomment>Network share save error: no Secret Service (password store) answers on this desktop</extracomment>
        <translation>Larkspire n’a pas pu enregistrer le mot de passe&#xa0;: aucun trousseau de mots de passe n’est en cours d’exécution. Démarrez le trousseau du bureau (par exemple GNOME Keyring ou KWallet) et enregistrez à nouveau.</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and save again.</source>
        <extracomment>Network share save error: no Secret Service (password store) answers on this desktop</extracomment>
        <translation>Larkspire n’a pas pu supprimer le mot de passe enregistré&#xa0;: aucun trousseau de mots de passe n’est en cours d’exécution. Démarrez le trousseau du bureau (par exemple GNOME Keyring ou KWallet) et enregistrez à nouveau.</translation>
    </message>
    <message>
        <source>Larkspire could not save the password to the keyring (%1).</source>
        <extracomment>Network share save error</extracomment>
        <translation>Larkspire n’a pas pu enregistrer le mot de passe dans le trousseau de clés (%1).</translation>
    </message>
    <message>
        <source>Larkspire could not remove the saved password from the keyring (%1).</source>
        <extracomment>Network share save error</extracomment>
        <translation>Larkspire n’a pas pu supprimer le mot de passe enregistré du trousseau de clés (%1).</translation>
    </message>
</context>
<context>
    <name>NetworkShareRow</name>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Échec du démontage</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <translation>Échec du montage</translation>
    </message>
</context>
<context>
    <name>NetworkShareRowRules</name>
    <message>
        <source>Mounted</source>
        <comment>Status</comment>
        <extracomment>Status</extracomment>
        <translation>Monté</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <comment>Keep-alive reconnect status</comment>
        <translation>Reconnexion…</translation>
    </message>
    <message>
        <source>Not Mounted</source>
        <comment>Status</comment>
        <translation>Non monté</translation>
    </message>
    <message>
        <source>Deprecated</source>
        <comment>Badge for deprecated share protocol</comment>
        <translation>Obsolète</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Lecture seule</translation>
    </message>
    <message>
        <source>Eject</source>
        <comment>Action</comment>
        <translation>Éjecter</translation>
    </message>
    <message>
        <source>Mount</source>
        <comment>Action</comment>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>Reconnecter maintenant</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Copier le chemin</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>Ouvrir dans le Terminal</translation>
    </message>
    <message>
        <source>Mount Failed</source>
        <comment>Alert title</comment>
        <translation>Échec du montage</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <comment>Alert title</comment>
        <translation>Échec du démontage</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Ouvrir dans le gestionnaire de fichiers</translation>
    </message>
</context>
<context>
    <name>NetworkShareValidation</name>
    <message>
        <source>This share is already saved as “%1”.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Ce partage est déjà enregistré sous le nom «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The mount point “%1” is already used by the share “%2”. Choose a different display name or custom mount point.</source>
        <extracomment>Network share validation error</extracomment>
        <translation>Le point de montage «&#xa0;%1&#xa0;» est déjà utilisé par le partage «&#xa0;%2&#xa0;». Choisissez un autre nom affiché ou un autre point de montage personnalisé.</translation>
    </message>
</context>
<context>
    <name>NetworkSharesSettingsView</name>
    <message numerus="yes">
        <source>shares.backup.exported</source>
        <translation>
            <numerusform>%n partage exporté.</numerusform>
            <numerusform>%n partages exportés.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PasswordStoreFailure</name>
    <message>
        <source>no keyring service is running</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>aucun service de trousseau de clés n’est lancé</translation>
    </message>
    <message>
        <source>the keyring is locked</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>le trousseau de clés est verrouillé</translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses</extracomment>
        <translation>la demande a été annulée</translation>
    </message>
    <message>
        <source>error %1</source>
        <extracomment>Why the keyring failed, inside a message&apos;s parentheses; %1 is a status number</extracomment>
        <translation>erreur %1</translation>
    </message>
</context>
<context>
    <name>PersistenceManager</name>
    <message>
        <source>Custom Mount Point Volume Blocked</source>
        <comment>This volume is blocked from mounting. Unblock it before giving it a custom mount point.</comment>
        <extracomment>Custom mount point blocked-volume error</extracomment>
        <translation>Le montage de ce volume est bloqué. Débloquez-le avant de lui attribuer un point de montage personnalisé.</translation>
    </message>
    <message>
        <source>Custom Mount Point System Save Error</source>
        <comment>The system mount rules could not be saved: %1</comment>
        <extracomment>Custom mount point system configuration error; %1 = the system&apos;s description</extracomment>
        <translation>Les règles de montage du système n’ont pas pu être enregistrées&#xa0;: %1</translation>
    </message>
    <message>
        <source>Custom Mount Point Requires UUID</source>
        <comment>This volume has no stable UUID, so the system cannot mount it at a custom folder.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>Ce volume n’a pas d’UUID stable&#x202f;; le système ne peut donc pas le monter dans un dossier personnalisé.</translation>
    </message>
    <message>
        <source>Custom Mount Point Unsupported File System</source>
        <comment>The volume&apos;s file system could not be determined, so no custom mount point was set.</comment>
        <extracomment>Custom mount point system configuration error</extracomment>
        <translation>Le système de fichiers du volume n’a pas pu être déterminé&#x202f;; aucun point de montage personnalisé n’a donc été défini.</translation>
    </message>
    <message>
        <source>Fstab Rule Changed Meanwhile</source>
        <comment>These lines are no longer in /etc/fstab as shown; the list now shows the file as it is.</comment>
        <extracomment>The lines the user chose to remove from /etc/fstab were changed or removed meanwhile</extracomment>
        <translation>Ces lignes ne figurent plus dans /etc/fstab telles qu’affichées&#x202f;; la liste montre maintenant le fichier tel qu’il est.</translation>
    </message>
</context>
<context>
    <name>PrivilegedShell</name>
    <message>
        <source>Incorrect administrator password.</source>
        <extracomment>sudo failed three times</extracomment>
        <translation>Mot de passe administrateur incorrect.</translation>
    </message>
    <message>
        <source>Administrator Password Needed</source>
        <extracomment>Title of Larkspire&apos;s own admin password prompt</extracomment>
        <translation>Mot de passe administrateur requis</translation>
    </message>
    <message>
        <source>The password was incorrect. Try again.</source>
        <extracomment>Admin password prompt retry</extracomment>
        <translation>Le mot de passe est incorrect. Réessayez.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Software Update</source>
        <translation>Mise à jour de logiciels</translation>
    </message>
    <message>
        <source>Larkspire %1 is available.</source>
        <translation>Larkspire %1 est disponible.</translation>
    </message>
    <message>
        <source>Install it with your package manager. The release page tells what changed.</source>
        <translation>Installez-la avec votre gestionnaire de paquets. La page de la version décrit les changements.</translation>
    </message>
    <message>
        <source>View Release Page</source>
        <translation>Voir la page de la version</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Larkspire is up to date.</source>
        <translation>Larkspire est à jour.</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>Impossible de rechercher des mises à jour.</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>Export Shares</source>
        <translation>Exporter les partages</translation>
    </message>
    <message>
        <source>Import Shares from File</source>
        <translation>Importer des partages depuis un fichier</translation>
    </message>
    <message>
        <source>Select custom mount directory</source>
        <extracomment>Open panel message</extracomment>
        <translation>Sélectionner un dossier de montage personnalisé</translation>
    </message>
</context>
<context>
    <name>ReconnectStatusLine</name>
    <message>
        <source>retry.in.seconds</source>
        <comment>Next attempt in %1&#xa0;s</comment>
        <translation>Prochaine tentative dans %1&#xa0;s</translation>
    </message>
    <message>
        <source>retry.in.minutes</source>
        <comment>Next attempt in %1&#xa0;min</comment>
        <translation>Prochaine tentative dans %1&#xa0;min</translation>
    </message>
</context>
<context>
    <name>ShareSectionHeaderRules</name>
    <message>
        <source>Eject Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Échec de l’éjection</translation>
    </message>
    <message>
        <source>Could not eject: %1</source>
        <extracomment>Bulk eject failure; list of share names</extracomment>
        <translation>Impossible d’éjecter&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>ShortcutsClient</name>
    <message>
        <source>Larkspire is not running. Start it and try again.</source>
        <translation>Larkspire n’est pas ouvert. Ouvrez-le, puis réessayez.</translation>
    </message>
    <message>
        <source>Unknown option “%1”. Put an identifier that begins with “-” after “--”.</source>
        <translation>Option inconnue «&#xa0;%1&#xa0;». Placez un identifiant qui commence par «&#xa0;-&#xa0;» après «&#xa0;--&#xa0;».</translation>
    </message>
    <message>
        <source>Could not connect to the session bus (%1), over which Larkspire takes its actions. Run this in the desktop session where Larkspire runs.</source>
        <translation>Impossible de se connecter au bus de session (%1), par lequel Larkspire reçoit ses actions. Exécutez cette commande dans la session de bureau où Larkspire est ouvert.</translation>
    </message>
    <message>
        <source>The session bus did not say whether Larkspire is running: %1</source>
        <translation>Le bus de session n’a pas indiqué si Larkspire est ouvert&#xa0;: %1</translation>
    </message>
    <message>
        <source>Larkspire is running but did not answer within %1 seconds. It may be stopped or hung: end process %2, then start Larkspire again.</source>
        <translation>Larkspire est ouvert mais n’a pas répondu en %1&#xa0;secondes. Il est peut-être arrêté ou bloqué&#xa0;: mettez fin au processus %2, puis rouvrez Larkspire.</translation>
    </message>
    <message>
        <source>Larkspire is running but did not answer within %1 seconds.</source>
        <translation>Larkspire est ouvert mais n’a pas répondu en %1&#xa0;secondes.</translation>
    </message>
    <message>
        <source>Larkspire is running but could not be reached: %1</source>
        <translation>Larkspire est ouvert mais n’a pas pu être joint&#xa0;: %1</translation>
    </message>
    <message>
        <source>“%1” needs the id of a volume. Choose one of these:</source>
        <translation>«&#xa0;%1&#xa0;» a besoin de l’identifiant d’un volume. Choisissez-en un parmi ceux-ci&#xa0;:</translation>
    </message>
    <message>
        <source>“%1” needs the id of a saved network share. Choose one of these:</source>
        <translation>«&#xa0;%1&#xa0;» a besoin de l’identifiant d’un partage réseau enregistré. Choisissez-en un parmi ceux-ci&#xa0;:</translation>
    </message>
    <message>
        <source>Larkspire has no action titled “%1”.</source>
        <translation>Larkspire n’a aucune action intitulée «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>“%1” takes no ID.</source>
        <translation>«&#xa0;%1&#xa0;» ne prend pas d’identifiant.</translation>
    </message>
    <message>
        <source>“%1” takes one ID only.</source>
        <translation>«&#xa0;%1&#xa0;» ne prend qu’un seul identifiant.</translation>
    </message>
    <message>
        <source>Larkspire quit before the action finished; the action may have been done only in part.</source>
        <translation>Larkspire a quitté avant la fin de l’action&#x202f;; l’action n’a peut-être été faite qu’en partie.</translation>
    </message>
    <message>
        <source>Larkspire did not answer in time; the action may still be running.</source>
        <translation>Larkspire n’a pas répondu à temps&#x202f;; l’action est peut-être encore en cours.</translation>
    </message>
    <message>
        <source>The action could not be run: %1</source>
        <translation>L’action n’a pas pu être exécutée&#xa0;: %1</translation>
    </message>
    <message>
        <source>usage:</source>
        <translation>utilisation&#xa0;:</translation>
    </message>
    <message>
        <source>ACTION TITLE</source>
        <translation>TITRE DE L’ACTION</translation>
    </message>
    <message>
        <source>run an action of the running Larkspire</source>
        <translation>exécute une action de Larkspire ouvert</translation>
    </message>
    <message>
        <source>the volumes an action may name, as JSON</source>
        <translation>les volumes qu’une action peut nommer, en JSON</translation>
    </message>
    <message>
        <source>the saved network shares, as JSON</source>
        <translation>les partages réseau enregistrés, en JSON</translation>
    </message>
    <message>
        <source>actions:</source>
        <translation>actions&#xa0;:</translation>
    </message>
    <message>
        <source>The option “%1” goes with “%2” only.</source>
        <translation>L’option «&#xa0;%1&#xa0;» ne s’emploie qu’avec «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>list the ready-made App Shortcuts (with their symbols&apos; names)</source>
        <translation>liste les raccourcis d’app prêts à l’emploi (avec le nom de leurs symboles)</translation>
    </message>
    <message>
        <source>No session bus runs here (DBUS_SESSION_BUS_ADDRESS is not set and XDG_RUNTIME_DIR holds no bus), and Larkspire takes its actions over it. Run this in the desktop session where Larkspire runs.</source>
        <translation>Aucun bus de session ne tourne ici (DBUS_SESSION_BUS_ADDRESS n’est pas défini et XDG_RUNTIME_DIR ne contient aucun bus), or c’est par lui que Larkspire reçoit ses actions. Exécutez cette commande dans la session de bureau où Larkspire est ouvert.</translation>
    </message>
</context>
<context>
    <name>SimulatedPlatform</name>
    <message>
        <source>The simulated Mac’s machine file “%1” is damaged or missing, so no disks can be shown. To set the machine up anew, quit Larkspire, remove the folder “%2” and run “%3” in a terminal; for the default folder, starting Larkspire again does the same.</source>
        <extracomment>Refresh error; %1 is the machine file, %2 the simulated Mac&apos;s folder, %3 the command that sets the machine up anew (to be typed in a terminal as it stands).</extracomment>
        <translation>Le fichier de machine du Mac simulé «&#xa0;%1&#xa0;» est endommagé ou absent&#xa0;: aucun disque ne peut être affiché. Pour remettre la machine en place, quittez Larkspire, supprimez le dossier «&#xa0;%2&#xa0;» et lancez «&#xa0;%3&#xa0;» dans un terminal&#x202f;; pour le dossier par défaut, il suffit de relancer Larkspire.</translation>
    </message>
</context>
<context>
    <name>StartupBlockCoordinator</name>
    <message>
        <source>The system mount rules are not available.</source>
        <translation>Les règles de montage du système ne sont pas disponibles.</translation>
    </message>
    <message>
        <source>System Mount Rule Not Updated</source>
        <comment>System Mount Rule Not Updated</comment>
        <extracomment>Alert title</extracomment>
        <translation>Règle de montage du système non mise à jour</translation>
    </message>
    <message>
        <source>System Mount Rule Update Cancelled</source>
        <comment>The administrator prompt was cancelled, so /etc/fstab was not changed.</comment>
        <extracomment>Alert message when the admin prompt for a startup block rule was cancelled</extracomment>
        <translation>La demande administrateur a été annulée&#x202f;; /etc/fstab n’a donc pas été modifié.</translation>
    </message>
    <message>
        <source>System Mount Rule Update Failed</source>
        <comment>/etc/fstab could not be updated: %1</comment>
        <translation>/etc/fstab n’a pas pu être mis à jour&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>SystemFstabAccess</name>
    <message>
        <source>The file “fstab” couldn’t be opened because the text encoding of its contents can’t be determined.</source>
        <extracomment>/etc/fstab holds bytes that are not UTF-8 text</extracomment>
        <translation>Le fichier «&#xa0;fstab&#xa0;» n’a pas pu être ouvert, car l’encodage de son contenu ne peut pas être déterminé.</translation>
    </message>
</context>
<context>
    <name>UnsupportedCustomMountRulesView</name>
    <message>
        <source>Unsafe Custom Mount Rules Explanation</source>
        <comment>These custom mount rules in /etc/fstab name a file system that Larkspire never writes into its rules. The system may mount such a volume in an unexpected way at startup. Remove the rules you did not make on purpose.</comment>
        <translation>Ces règles de montage personnalisées de /etc/fstab indiquent un système de fichiers que Larkspire n’écrit jamais dans ses règles. Le système risque de monter un tel volume de façon inattendue au démarrage. Supprimez les règles que vous n’avez pas créées volontairement.</translation>
    </message>
</context>
<context>
    <name>VolumeContextMenu</name>
    <message>
        <source>Action Failed</source>
        <comment>Alert title</comment>
        <translation>Échec de l’action</translation>
    </message>
    <message>
        <source>Could not save settings for “%1” because it does not have a unique identifier (UUID).</source>
        <comment>Persistence error message</comment>
        <translation>Impossible d’enregistrer les réglages de «&#xa0;%1&#xa0;», car il ne possède pas d’identifiant unique (UUID).</translation>
    </message>
    <message>
        <source>Unmount When Idle (Off While Kept Mounted)</source>
        <comment>Volume context menu: idle unmount unavailable for keep-alive volumes</comment>
        <translation>Démonter en cas d’inactivité (désactivé tant qu’il reste monté)</translation>
    </message>
    <message>
        <source>Unmount When Idle (Off While Protected)</source>
        <comment>Volume context menu: idle unmount unavailable for protected volumes</comment>
        <translation>Démonter en cas d’inactivité (désactivé tant qu’il est protégé)</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <comment>Volume context menu: idle unmount submenu</comment>
        <translation>Démonter en cas d’inactivité</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>Reconnecter maintenant</translation>
    </message>
    <message>
        <source>Unmount</source>
        <translation>Démonter</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Copier le chemin</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>Ouvrir dans le Terminal</translation>
    </message>
    <message>
        <source>Cancel Verify</source>
        <comment>Volume context menu: stop the running verification</comment>
        <translation>Annuler la vérification</translation>
    </message>
    <message>
        <source>Verify Volume</source>
        <comment>Volume context menu: verify volume action</comment>
        <translation>Vérifier le volume</translation>
    </message>
    <message>
        <source>Rename Volume…</source>
        <comment>Volume context menu: rename volume action</comment>
        <translation>Renommer le volume…</translation>
    </message>
    <message>
        <source>Unprotect from “Unmount All”</source>
        <translation>Ne plus protéger de «&#xa0;Tout démonter&#xa0;»</translation>
    </message>
    <message>
        <source>Protect from “Unmount All”</source>
        <translation>Protéger de «&#xa0;Tout démonter&#xa0;»</translation>
    </message>
    <message>
        <source>Mount</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Mount Read-Only</source>
        <translation>Monter en lecture seule</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Désépingler</translation>
    </message>
    <message>
        <source>Pin to Top</source>
        <translation>Épingler en haut</translation>
    </message>
    <message>
        <source>Warn About Free Space on This Volume</source>
        <translation>Avertir de l’espace libre sur ce volume</translation>
    </message>
    <message>
        <source>Don&apos;t Warn About Free Space on This Volume</source>
        <translation>Ne pas avertir de l’espace libre sur ce volume</translation>
    </message>
    <message>
        <source>Disable Keep Mounted</source>
        <translation>Désactiver «&#xa0;Garder monté&#xa0;»</translation>
    </message>
    <message>
        <source>Keep Mounted (Auto-Reconnect)</source>
        <translation>Garder monté (reconnexion automatique)</translation>
    </message>
    <message>
        <source>Don&apos;t Auto-Mount This Volume</source>
        <translation>Ne pas monter automatiquement ce volume</translation>
    </message>
    <message>
        <source>Forget Saved Password</source>
        <comment>Volume context menu: delete the saved APFS password</comment>
        <translation>Oublier le mot de passe enregistré</translation>
    </message>
    <message>
        <source>Ignore This Volume</source>
        <translation>Ignorer ce volume</translation>
    </message>
    <message>
        <source>Custom Mount Point Menu</source>
        <comment>Custom Mount Point…</comment>
        <extracomment>Volume context menu custom mount point action</extracomment>
        <translation>Point de montage personnalisé…</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Ouvrir dans le gestionnaire de fichiers</translation>
    </message>
</context>
<context>
    <name>VolumeMenuRules</name>
    <message>
        <source>Off</source>
        <extracomment>Unmount When Idle: disabled</extracomment>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>After %1&#xa0;min Without Use</source>
        <extracomment>Unmount When Idle choice; minutes</extracomment>
        <translation>Après %1&#xa0;min sans utilisation</translation>
    </message>
</context>
<context>
    <name>VolumeRenameRules</name>
    <message>
        <source>Enter a name.</source>
        <extracomment>Rename Volume: the new name is empty</extracomment>
        <translation>Saisissez un nom.</translation>
    </message>
    <message>
        <source>A volume name cannot contain “/” or “:”.</source>
        <extracomment>Rename Volume: the new name has a forbidden character</extracomment>
        <translation>Un nom de volume ne peut pas contenir «&#xa0;/&#xa0;» ni «&#xa0;:&#xa0;».</translation>
    </message>
    <message>
        <source>FAT volume names can only use English letters, digits and basic symbols.</source>
        <extracomment>Rename Volume: the new name has accents or other non-ASCII characters on a FAT volume</extracomment>
        <translation>Les noms de volumes FAT ne peuvent utiliser que des lettres non accentuées, des chiffres et des symboles simples.</translation>
    </message>
    <message>
        <source>Use at most %1 characters.</source>
        <extracomment>Rename Volume: the new name is too long; maximum number of characters</extracomment>
        <translation>Utilisez au plus %1 caractères.</translation>
    </message>
    <message>
        <source>Failed to rename “%1” because it is currently in use by another application.</source>
        <extracomment>Rename Volume error message</extracomment>
        <translation>Impossible de renommer «&#xa0;%1&#xa0;», car il est actuellement utilisé par une autre application.</translation>
    </message>
    <message>
        <source>“%1” could not be renamed. Its file system may not support renaming from macOS (for example NTFS), or the disk may be read-only.</source>
        <extracomment>Rename Volume error message</extracomment>
        <translation>«&#xa0;%1&#xa0;» n’a pas pu être renommé. Son système de fichiers ne permet peut-être pas le changement de nom depuis macOS (par exemple NTFS), ou le disque est peut-être en lecture seule.</translation>
    </message>
    <message>
        <source>Rename Failed</source>
        <extracomment>Alert title</extracomment>
        <translation>Échec du changement de nom</translation>
    </message>
    <message>
        <source>Details:</source>
        <extracomment>Error details prefix, before the tool&apos;s own output on the next line (French puts a space before the colon)</extracomment>
        <translation>Détails&#xa0;:</translation>
    </message>
</context>
<context>
    <name>VolumeRowView</name>
    <message>
        <source>Verifying…</source>
        <extracomment>Volume status: verification in progress</extracomment>
        <translation>Vérification…</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Lecture seule</translation>
    </message>
    <message>
        <source>Almost Full</source>
        <translation>Presque plein</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <extracomment>Keep-alive reconnect tooltip</extracomment>
        <translation>Reconnexion…</translation>
    </message>
    <message>
        <source>Unmounted</source>
        <translation>Démonté</translation>
    </message>
    <message>
        <source>Same UUID as another volume. Use the disk or device name to tell them apart.</source>
        <extracomment>Tooltip and VoiceOver value: two volumes share one VolumeUUID</extracomment>
        <translation>Même UUID qu’un autre volume. Utilisez le nom du disque ou de l’appareil pour les distinguer.</translation>
    </message>
    <message>
        <source>Custom Mount Point Summary</source>
        <comment>Mounts at %1</comment>
        <extracomment>Volume row custom mount point summary</extracomment>
        <translation>Monté à %1</translation>
    </message>
    <message>
        <source>Unmount</source>
        <extracomment>Unmount volume action
----------
Unmount volume tooltip</extracomment>
        <translation>Démonter</translation>
    </message>
    <message>
        <source>Mount</source>
        <extracomment>Mount volume action
----------
Mount volume tooltip</extracomment>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Reconnect Now</source>
        <translation>Reconnecter maintenant</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Copier le chemin</translation>
    </message>
    <message>
        <source>Open in Terminal</source>
        <translation>Ouvrir dans le Terminal</translation>
    </message>
    <message>
        <source>Verify Volume</source>
        <translation>Vérifier le volume</translation>
    </message>
    <message>
        <source>Rename Volume…</source>
        <extracomment>Volume context menu: rename volume action</extracomment>
        <translation>Renommer le volume…</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Ouvrir dans le gestionnaire de fichiers</translation>
    </message>
</context>
<context>
    <name>VolumeVerificationRules</name>
    <message>
        <source>The volume is in use by another app. Close it and try again.</source>
        <extracomment>Could not verify reason: volume busy</extracomment>
        <translation>Le volume est utilisé par une autre app. Fermez-la et réessayez.</translation>
    </message>
    <message>
        <source>macOS cannot check this file system (for example NTFS).</source>
        <extracomment>Could not verify reason: file system not supported</extracomment>
        <translation>macOS ne peut pas vérifier ce système de fichiers (par exemple NTFS).</translation>
    </message>
    <message>
        <source>The volume is no longer mounted.</source>
        <extracomment>Could not verify reason: volume unmounted or unplugged</extracomment>
        <translation>Le volume n’est plus monté.</translation>
    </message>
    <message>
        <source>macOS did not allow the check.</source>
        <extracomment>Could not verify reason: permission denied</extracomment>
        <translation>macOS n’a pas autorisé la vérification.</translation>
    </message>
    <message>
        <source>diskutil stopped before the check finished. Details are in Copy Diagnostics.</source>
        <extracomment>Could not verify reason: unknown failure</extracomment>
        <translation>diskutil s’est arrêté avant la fin de la vérification. Les détails figurent dans Copier les diagnostics.</translation>
    </message>
    <message>
        <source>Volume Verified</source>
        <extracomment>Alert title: volume verification succeeded</extracomment>
        <translation>Volume vérifié</translation>
    </message>
    <message>
        <source>No problems were found on “%1”.</source>
        <extracomment>Alert message: volume verification succeeded</extracomment>
        <translation>Aucun problème n’a été détecté sur «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Volume Verification Failed</source>
        <extracomment>Alert title: volume verification timed out or failed</extracomment>
        <translation>Échec de la vérification du volume</translation>
    </message>
    <message>
        <source>Could Not Verify Volume</source>
        <extracomment>Alert title: verification did not run to the end; nothing is known about damage</extracomment>
        <translation>Impossible de vérifier le volume</translation>
    </message>
    <message>
        <source>“%1” was not checked. %2</source>
        <extracomment>Alert message: volume not verified; 1 = volume name, 2 = reason</extracomment>
        <translation>«&#xa0;%1&#xa0;» n’a pas été vérifié. %2</translation>
    </message>
    <message>
        <source>Verification of “%1” did not finish in time. You can check it with a disk utility such as GNOME Disks, or with fsck.</source>
        <extracomment>Alert message: volume verification timed out</extracomment>
        <translation>La vérification de «&#xa0;%1&#xa0;» ne s’est pas terminée à temps. Vous pouvez le vérifier avec un utilitaire de disques comme GNOME Disques, ou avec fsck.</translation>
    </message>
    <message>
        <source>Problems were found on “%1”. Repair this volume while it is unmounted, with a disk utility such as GNOME Disks, or with fsck.</source>
        <extracomment>Alert message: volume verification found errors</extracomment>
        <translation>Des problèmes ont été détectés sur «&#xa0;%1&#xa0;». Réparez ce volume pendant qu’il est démonté, avec un utilitaire de disques comme GNOME Disques, ou avec fsck.</translation>
    </message>
</context>
<context>
    <name>XdgLoginItem</name>
    <message>
        <source>Larkspire cannot start at login because the path of its program contains a line break.</source>
        <translation>Larkspire ne peut pas démarrer à l’ouverture de session, car le chemin de son programme contient un saut de ligne.</translation>
    </message>
    <message>
        <source>The path of the Larkspire program is unknown.</source>
        <translation>Le chemin du programme Larkspire est inconnu.</translation>
    </message>
    <message>
        <source>The folder “%1” could not be created.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» n’a pas pu être créé.</translation>
    </message>
</context>
<context>
    <name>larkspire::AboutSettingsSection</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>App version and build number</extracomment>
        <translation>Version %1 (%2)</translation>
    </message>
    <message>
        <source>About &amp; Updates</source>
        <translation>À propos et mises à jour</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Page d’accueil</translation>
    </message>
    <message>
        <source>Support Email</source>
        <translation>E-mail d’assistance</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>Faire un don</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Rechercher automatiquement les mises à jour</translation>
    </message>
    <message>
        <source>Nothing on this computer opens %1. Copy the address and open it yourself.</source>
        <extracomment>Shown when no browser opens an About link; %1 is the web address</extracomment>
        <translation>Rien sur cet ordinateur n’ouvre %1. Copiez l’adresse et ouvrez-la vous-même.</translation>
    </message>
    <message>
        <source>This build has no update feed, so Larkspire does not check for updates. Updates come from where you installed it, such as your package manager or its source code.</source>
        <extracomment>About settings: this build was made without an update feed (the address it would read updates from)</extracomment>
        <translation>Cette version n’a pas de flux de mises à jour&#xa0;: Larkspire ne recherche donc pas de mises à jour. Les mises à jour viennent de là où vous l’avez installé, par exemple votre gestionnaire de paquets ou son code source.</translation>
    </message>
    <message>
        <source>No mail program on this computer writes to %1. Copy the address into the e-mail service you use.</source>
        <translation>Aucun programme de messagerie de cet ordinateur n’écrit à %1. Copiez l’adresse dans le service de messagerie que vous utilisez.</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Rechercher des mises à jour…</translation>
    </message>
</context>
<context>
    <name>larkspire::AdminPasswordDialog</name>
    <message>
        <source>Password</source>
        <extracomment>Password placeholder</extracomment>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>OK button</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>larkspire::AlertDialog</name>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Rename button</extracomment>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Unlock</source>
        <extracomment>Unlock button</extracomment>
        <translation>Déverrouiller</translation>
    </message>
    <message>
        <source>Force Eject</source>
        <extracomment>Force Eject button</extracomment>
        <translation>Forcer l’éjection</translation>
    </message>
    <message>
        <source>Force Unmount</source>
        <extracomment>Force Unmount button</extracomment>
        <translation>Forcer le démontage</translation>
    </message>
    <message>
        <source>Skip</source>
        <extracomment>Button: leave the Time Machine volume</extracomment>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>OK button</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Password placeholder</extracomment>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Forget the saved password</source>
        <extracomment>Checkbox: the saved password was rejected</extracomment>
        <translation>Oublier le mot de passe enregistré</translation>
    </message>
    <message>
        <source>Remember password in the keyring</source>
        <extracomment>Checkbox</extracomment>
        <translation>Mémoriser le mot de passe dans le trousseau de clés</translation>
    </message>
</context>
<context>
    <name>larkspire::BehaviorSettingsSection</name>
    <message>
        <source>Behavior</source>
        <translation>Comportement</translation>
    </message>
    <message>
        <source>Start Larkspire at Login</source>
        <translation>Lancer Larkspire à l’ouverture de session</translation>
    </message>
    <message>
        <source>Block USB Auto-Mount</source>
        <translation>Bloquer le montage automatique USB</translation>
    </message>
    <message>
        <source>Allow Other Apps to Mount Blocked Disks</source>
        <translation>Autoriser les autres apps à monter les disques bloqués</translation>
    </message>
    <message>
        <source>Blocked disks are only stopped from mounting automatically when plugged in or at login. Apps such as backup tools can still mount them when needed.</source>
        <translation>Les disques bloqués sont seulement empêchés de se monter automatiquement lors du branchement ou à l’ouverture de session. Les apps comme les outils de sauvegarde peuvent toujours les monter au besoin.</translation>
    </message>
    <message>
        <source>Also Block at Startup (Requires Admin Password)</source>
        <translation>Bloquer aussi au démarrage (mot de passe administrateur requis)</translation>
    </message>
    <message>
        <source>Adds a system rule (/etc/fstab) for each blocked disk so macOS never mounts it at startup, even before Larkspire opens. You can still mount it yourself. Rules are added while the disk is connected.</source>
        <translation>Ajoute une règle système (/etc/fstab) pour chaque disque bloqué afin que macOS ne le monte jamais au démarrage, même avant l’ouverture de Larkspire. Vous pouvez toujours le monter vous-même. Les règles sont ajoutées pendant que le disque est connecté.</translation>
    </message>
    <message>
        <source>Unmount All Disks on Sleep</source>
        <translation>Démonter tous les disques lors de la mise en veille</translation>
    </message>
    <message>
        <source>Unmounts every external disk before the computer sleeps. Protected volumes and volumes in use stay mounted. Nothing is forced. Time Machine disks and disk images stay mounted.</source>
        <translation>Démonte tous les disques externes avant la mise en veille de l’ordinateur. Les volumes protégés et les volumes utilisés restent montés. Rien n’est forcé. Les disques Time Machine et les images disque restent montés.</translation>
    </message>
    <message>
        <source>Unmount All Disks When the Screen Locks</source>
        <translation>Démonter tous les disques au verrouillage de l’écran</translation>
    </message>
    <message>
        <source>Unmounts every removable disk when the screen locks, so no drive stays open while you are away. Protected volumes, volumes kept mounted by Keep Alive and volumes in use stay mounted. Nothing is forced. Time Machine disks and disk images stay mounted.</source>
        <translation>Démonte tous les disques amovibles lorsque l’écran se verrouille, afin qu’aucun disque ne reste ouvert en votre absence. Les volumes protégés, les volumes gardés montés par «&#xa0;Garder actif&#xa0;» et les volumes utilisés restent montés. Rien n’est forcé. Les disques Time Machine et les images disque restent montés.</translation>
    </message>
    <message>
        <source>Also Unmount Network Shares</source>
        <translation>Démonter aussi les partages réseau</translation>
    </message>
    <message>
        <source>Also unmounts your network shares when the computer sleeps or the screen locks, so none goes stale across sleep or a Wi-Fi change. Shares kept mounted by Keep Alive and shares in use stay mounted. Nothing is forced. Works with the two settings above.</source>
        <translation>Démonte aussi vos partages réseau lorsque l’ordinateur se met en veille ou que l’écran se verrouille, afin qu’aucun ne devienne inutilisable après la veille ou un changement de réseau Wi-Fi. Les partages gardés montés par «&#xa0;Garder actif&#xa0;» et les partages utilisés restent montés. Rien n’est forcé. Fonctionne avec les deux réglages ci-dessus.</translation>
    </message>
    <message>
        <source>Mount Again on Wake</source>
        <translation>Remonter à la sortie de veille</translation>
    </message>
    <message>
        <source>Mounts the disks and shares that were unmounted before sleep or when the screen locked again when the computer wakes up or you unlock it. Ones you unmounted yourself, disks that are not connected and blocked disks stay unmounted.</source>
        <translation>Remonte, lorsque l’ordinateur sort de veille ou que vous le déverrouillez, les disques et partages démontés avant la veille ou au verrouillage de l’écran. Ceux que vous avez démontés vous-même, les disques non connectés et les disques bloqués restent démontés.</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Notifies you when Keep Alive cannot reconnect a mount and when it is back, when a blocked disk could not be unmounted, when unmounting before sleep took too long, and when a volume is unmounted because it was idle.</source>
        <translation>Vous avertit lorsque «&#xa0;Garder actif&#xa0;» ne parvient pas à reconnecter un montage et lorsqu’il est rétabli, lorsqu’un disque bloqué n’a pas pu être démonté, lorsque le démontage avant la mise en veille a pris trop de temps et lorsqu’un volume est démonté pour inactivité.</translation>
    </message>
    <message>
        <source>Notify when a disk is disconnected without ejecting</source>
        <translation>Avertir lorsqu’un disque est déconnecté sans avoir été éjecté</translation>
    </message>
    <message>
        <source>Tells you when a USB drive or memory card is pulled out while one of its volumes is still mounted, so you can check that copies finished. Disk images, internal disks and Time Machine volumes are not watched.</source>
        <translation>Vous prévient lorsqu’une clé USB ou une carte mémoire est retirée alors qu’un de ses volumes est encore monté, pour que vous puissiez vérifier que les copies sont terminées. Les images disque, les disques internes et les volumes Time Machine ne sont pas surveillés.</translation>
    </message>
    <message>
        <source>Warn when a volume is almost full</source>
        <translation>Avertir lorsqu’un volume est presque plein</translation>
    </message>
    <message>
        <source>Marks a mounted volume that is nearly full, and with Notifications on tells you once each time it is mounted. Nothing is unmounted or deleted.</source>
        <translation>Signale un volume monté presque plein et, si les notifications sont activées, vous prévient une fois à chaque montage. Rien n’est démonté ni supprimé.</translation>
    </message>
    <message>
        <source>Open Notification Settings</source>
        <translation>Ouvrir les réglages des notifications</translation>
    </message>
    <message>
        <source>Almost full from</source>
        <translation>Presque plein à partir de</translation>
    </message>
    <message>
        <source>Could Not Open Notification Settings</source>
        <extracomment>Alert title: the desktop&apos;s notification settings could not be opened</extracomment>
        <translation>Impossible d’ouvrir les réglages des notifications</translation>
    </message>
    <message>
        <source>No notification service answers on this desktop. Start the desktop’s notification service (such as the one of GNOME, KDE Plasma, dunst or mako), then turn Notifications off and on again.</source>
        <extracomment>Alert message: no notification server answers on the desktop</extracomment>
        <translation>Aucun service de notifications ne répond sur ce bureau. Démarrez le service de notifications du bureau (comme celui de GNOME, de KDE Plasma, dunst ou mako), puis désactivez et réactivez les notifications.</translation>
    </message>
    <message>
        <source>Larkspire cannot open this desktop’s notification settings. Open the desktop’s settings and allow notifications for Larkspire.</source>
        <extracomment>Alert message: the desktop&apos;s notification settings could not be opened</extracomment>
        <translation>Larkspire ne peut pas ouvrir les réglages des notifications de ce bureau. Ouvrez les réglages du bureau et autorisez les notifications de Larkspire.</translation>
    </message>
    <message>
        <source>No notification service is running on this desktop, so Larkspire cannot show notifications.</source>
        <extracomment>Behaviour settings hint: no notification server answers on the desktop</extracomment>
        <translation>Aucun service de notifications ne fonctionne sur ce bureau&#x202f;; Larkspire ne peut donc pas afficher de notifications.</translation>
    </message>
    <message>
        <source>Notifications for Larkspire are turned off in the desktop’s notification settings.</source>
        <extracomment>Behaviour settings hint: the desktop refuses the app&apos;s notifications</extracomment>
        <translation>Les notifications de Larkspire sont désactivées dans les réglages des notifications du bureau.</translation>
    </message>
    <message>
        <source>Open in File Manager after mounting</source>
        <translation>Ouvrir dans le gestionnaire de fichiers après le montage</translation>
    </message>
    <message>
        <source>Opens a file manager window when a volume or share you mount from the menu, with Mount All or with a Shortcuts action is ready. Disks mounted automatically, by Keep Alive or after wake do not open a window.</source>
        <translation>Ouvre une fenêtre du gestionnaire de fichiers lorsqu’un volume ou un partage que vous montez depuis le menu, avec «&#xa0;Tout monter&#xa0;» ou avec une action Raccourcis est prêt. Les disques montés automatiquement, par «&#xa0;Garder actif&#xa0;» ou à la sortie de veille n’ouvrent pas de fenêtre.</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>A percentage in the almost-full picker; %1 is the number in the language&apos;s digits (French: &quot;90 %&quot;)</extracomment>
        <translation>%1&#x202f;%</translation>
    </message>
    <message>
        <source>Allow Larkspire among the desktop’s autostart applications to start it at login.</source>
        <translation>Autorisez Larkspire parmi les applications lancées automatiquement par le bureau pour qu’il démarre à l’ouverture de session.</translation>
    </message>
    <message>
        <source>Open Autostart Folder</source>
        <translation>Ouvrir le dossier de démarrage automatique</translation>
    </message>
    <message>
        <source>No system bus answers on this computer, so Larkspire cannot tell when it goes to sleep or the screen locks, and unmounts nothing then.</source>
        <extracomment>Behaviour settings hint under the sleep and screen-lock switches: no system D-Bus on this computer</extracomment>
        <translation>Aucun bus système ne répond sur cet ordinateur&#xa0;: Larkspire ne peut donc pas savoir quand il se met en veille ou quand l’écran se verrouille, et ne démonte alors rien.</translation>
    </message>
    <message>
        <source>The login manager (logind) is not running, so Larkspire cannot tell when the computer goes to sleep or the screen locks, and unmounts nothing then.</source>
        <extracomment>Behaviour settings hint under the sleep and screen-lock switches: systemd-logind is not running</extracomment>
        <translation>Le gestionnaire de sessions (logind) ne fonctionne pas&#xa0;: Larkspire ne peut donc pas savoir quand l’ordinateur se met en veille ou quand l’écran se verrouille, et ne démonte alors rien.</translation>
    </message>
</context>
<context>
    <name>larkspire::DiskHeaderRow</name>
    <message>
        <source>Ignore This Disk</source>
        <translation>Ignorer ce disque</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Éjecter</translation>
    </message>
</context>
<context>
    <name>larkspire::DisplaySettingsSection</name>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Show Count on the Tray Icon</source>
        <translation>Afficher le nombre sur l’icône de la zone de notification</translation>
    </message>
    <message>
        <source>Show Internal Disks</source>
        <translation>Afficher les disques internes</translation>
    </message>
    <message>
        <source>Show Only Volumes</source>
        <translation>Afficher uniquement les volumes</translation>
    </message>
    <message>
        <source>Hide EFI Partitions</source>
        <translation>Masquer les partitions EFI</translation>
    </message>
</context>
<context>
    <name>larkspire::EditNetworkShareSheet</name>
    <message>
        <source>Edit Network Share</source>
        <translation>Modifier le partage réseau</translation>
    </message>
    <message>
        <source>Add Network Share</source>
        <translation>Ajouter un partage réseau</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Optional (Defaults to share name)</source>
        <translation>Facultatif (nom du partage par défaut)</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>Nom affiché</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocole</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <extracomment>Deprecated share protocol warning</extracomment>
        <translation>Apple a supprimé la prise en charge d’AFP dans les versions récentes de macOS. Envisagez de passer ce partage en SMB ou NFS.</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Adresse du serveur</translation>
    </message>
    <message>
        <source>Use HTTPS</source>
        <translation>Utiliser HTTPS</translation>
    </message>
    <message>
        <source>Plain HTTP sends the password unencrypted. Use it only on a network you trust.</source>
        <translation>Le HTTP simple envoie le mot de passe sans chiffrement. Ne l’utilisez que sur un réseau de confiance.</translation>
    </message>
    <message>
        <source>Share Name/Path</source>
        <translation>Nom/chemin du partage</translation>
    </message>
    <message>
        <source>Credentials</source>
        <translation>Identifiants</translation>
    </message>
    <message>
        <source>NFS mounts use host-based access; no credentials are required.</source>
        <translation>Les montages NFS utilisent un accès basé sur l’hôte&#x202f;; aucun identifiant n’est requis.</translation>
    </message>
    <message>
        <source>Optional (Guest)</source>
        <translation>Facultatif (invité)</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nom d’utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Mount at Login</source>
        <translation>Monter à l’ouverture de session</translation>
    </message>
    <message>
        <source>Keep Mounted</source>
        <translation>Garder monté</translation>
    </message>
    <message>
        <source>Mount Read-Only</source>
        <translation>Monter en lecture seule</translation>
    </message>
    <message>
        <source>Files on the share can be opened and copied but not changed or deleted. Applies the next time the share mounts.</source>
        <translation>Les fichiers du partage peuvent être ouverts et copiés, mais pas modifiés ni supprimés. S’applique au prochain montage du partage.</translation>
    </message>
    <message>
        <source>Don’t Wait for an Unreachable Server (Soft Mount)</source>
        <translation>Ne pas attendre un serveur injoignable (montage souple)</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <translation>Point de montage personnalisé</translation>
    </message>
    <message>
        <source>Leave empty to use default location</source>
        <translation>Laisser vide pour utiliser l’emplacement par défaut</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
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
        <translation>Aperçu&#xa0;: %1</translation>
    </message>
    <message>
        <source>Could Not Save Share</source>
        <translation>Impossible d’enregistrer le partage</translation>
    </message>
    <message>
        <source>Browse Network…</source>
        <translation>Parcourir le réseau…</translation>
    </message>
    <message>
        <source>Find servers on this network</source>
        <translation>Rechercher des serveurs sur ce réseau</translation>
    </message>
    <message>
        <source>Enter a username to use a password. Without one, Larkspire connects as a guest.</source>
        <translation>Saisissez un nom d’utilisateur pour utiliser un mot de passe. Sans nom, Larkspire se connecte en tant qu’invité.</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>If the server stops responding, the file manager and apps get an error instead of freezing until it is back, and the share is disconnected after about 30&#xa0;seconds. A file being saved at that moment may not be saved. Applies the next time the share mounts.</source>
        <translation>Si le serveur cesse de répondre, le gestionnaire de fichiers et les apps reçoivent une erreur au lieu de se figer jusqu’à son retour, et le partage est déconnecté après environ 30&#xa0;secondes. Un fichier en cours d’enregistrement à ce moment-là risque de ne pas être enregistré. S’applique au prochain montage du partage.</translation>
    </message>
</context>
<context>
    <name>larkspire::ErrorBannerView</name>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>larkspire::FeedUpdater</name>
    <message>
        <source>The update feed is not a secure address.</source>
        <translation>Le flux de mises à jour n’est pas une adresse sécurisée.</translation>
    </message>
    <message>
        <source>The update feed could not be read.</source>
        <translation>Le flux de mises à jour n’a pas pu être lu.</translation>
    </message>
    <message>
        <source>The update feed names no valid version.</source>
        <translation>Le flux de mises à jour n’indique aucune version valide.</translation>
    </message>
    <message>
        <source>The update feed names no release page on its own secure site.</source>
        <translation>Le flux de mises à jour n’indique aucune page de version sur son propre site sécurisé.</translation>
    </message>
    <message>
        <source>The update feed is too large.</source>
        <translation>Le flux de mises à jour est trop volumineux.</translation>
    </message>
    <message>
        <source>Updates cannot be checked: a part of Larkspire is missing or damaged (%1).</source>
        <extracomment>An update check failed: the module that reads the feed could not be opened; %1 says why.</extracomment>
        <translation>Impossible de rechercher les mises à jour&#xa0;: une partie de Larkspire est absente ou endommagée (%1).</translation>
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
        <translation>Chemin du dossier</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <extracomment>Choose folder button</extracomment>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Default Path</source>
        <extracomment>Default path button</extracomment>
        <translation>Chemin par défaut</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Saving…</source>
        <extracomment>Custom mount point save in progress</extracomment>
        <translation>Enregistrement…</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Save button</extracomment>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>“%1” will mount at its default location again.</source>
        <extracomment>Custom mount point removed; %1 = the volume&apos;s name</extracomment>
        <translation>«&#xa0;%1&#xa0;» sera de nouveau monté à son emplacement par défaut.</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Create button</extracomment>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Use Folder</source>
        <extracomment>Use folder button</extracomment>
        <translation>Utiliser le dossier</translation>
    </message>
</context>
<context>
    <name>larkspire::KeepAliveSettingsSection</name>
    <message>
        <source>Keep Alive</source>
        <translation>Garder actif</translation>
    </message>
    <message>
        <source>Keep Mounts Alive</source>
        <translation>Garder les montages actifs</translation>
    </message>
    <message>
        <source>Retry Interval</source>
        <translation>Intervalle entre les tentatives</translation>
    </message>
    <message>
        <source>Remount on Network Change</source>
        <translation>Remonter lors d’un changement de réseau</translation>
    </message>
    <message>
        <source>Reconnect After Sleep</source>
        <translation>Reconnecter après la veille</translation>
    </message>
</context>
<context>
    <name>larkspire::LarkspireApp</name>
    <message>
        <source>Open Larkspire</source>
        <translation>Ouvrir Larkspire</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Réglages…</translation>
    </message>
    <message>
        <source>Quit Larkspire</source>
        <translation>Quitter Larkspire</translation>
    </message>
</context>
<context>
    <name>larkspire::LoadingView</name>
    <message>
        <source>Loading Disks…</source>
        <extracomment>Initial loading text</extracomment>
        <translation>Chargement des disques…</translation>
    </message>
</context>
<context>
    <name>larkspire::LogsSettingsSection</name>
    <message>
        <source>Logs</source>
        <translation>Journaux</translation>
    </message>
    <message>
        <source>Copies Larkspire&apos;s version, macOS version, your on/off settings and the last hour of its log. Paste it into a bug report. It has no passwords, paths or disk and share names.</source>
        <translation>Copie la version de Larkspire, la version de macOS, vos réglages activés ou désactivés et la dernière heure de son journal. Collez le tout dans un rapport de bogue. Aucun mot de passe, chemin ni nom de disque ou de partage n’y figure.</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Copy Diagnostics</source>
        <translation>Copier les diagnostics</translation>
    </message>
    <message>
        <source>Collecting…</source>
        <translation>Collecte…</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>Could not copy to the clipboard</source>
        <extracomment>Copy Diagnostics status: the clipboard did not take the report</extracomment>
        <translation>Impossible de copier dans le presse-papiers</translation>
    </message>
</context>
<context>
    <name>larkspire::MainView</name>
    <message>
        <source>No Drives Found</source>
        <extracomment>Empty state title</extracomment>
        <translation>Aucun disque trouvé</translation>
    </message>
    <message>
        <source>Connect a USB drive, SD card, or mount a disk image to see it here.</source>
        <extracomment>Empty state description</extracomment>
        <translation>Branchez une clé USB ou une carte SD, ou montez une image disque pour la voir ici.</translation>
    </message>
</context>
<context>
    <name>larkspire::ManagedEntryRow</name>
    <message>
        <source>Remove</source>
        <extracomment>Remove saved entry button</extracomment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Remove “%1”</source>
        <extracomment>Accessibility label of a saved entry&apos;s remove button</extracomment>
        <translation>Supprimer «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>larkspire::ManagementSettingsView</name>
    <message>
        <source>Ignored Volumes</source>
        <translation>Volumes ignorés</translation>
    </message>
    <message>
        <source>No Ignored Volumes</source>
        <translation>Aucun volume ignoré</translation>
    </message>
    <message>
        <source>Right-click a volume to ignore it. Useful for system partitions like “EFI” that you don&apos;t need to manage.</source>
        <translation>Cliquez avec le bouton droit sur un volume pour l’ignorer. Utile pour les partitions système comme «&#xa0;EFI&#xa0;» que vous n’avez pas besoin de gérer.</translation>
    </message>
    <message>
        <source>Protected Volumes</source>
        <translation>Volumes protégés</translation>
    </message>
    <message>
        <source>No Protected Volumes</source>
        <translation>Aucun volume protégé</translation>
    </message>
    <message>
        <source>Right-click a volume to protect it from “Unmount All” and sleep actions.</source>
        <translation>Cliquez avec le bouton droit sur un volume pour le protéger de «&#xa0;Tout démonter&#xa0;» et des actions de mise en veille.</translation>
    </message>
    <message>
        <source>Blocked from Auto-Mounting</source>
        <translation>Montage automatique bloqué</translation>
    </message>
    <message>
        <source>No Volumes Blocked from Auto-Mounting</source>
        <translation>Aucun volume bloqué au montage automatique</translation>
    </message>
    <message>
        <source>Right-click a volume to prevent it from mounting automatically while Larkspire is running.</source>
        <translation>Cliquez avec le bouton droit sur un volume pour l’empêcher de se monter automatiquement tant que Larkspire est ouvert.</translation>
    </message>
    <message>
        <source>Kept Mounted Volumes</source>
        <translation>Volumes gardés montés</translation>
    </message>
    <message>
        <source>No Volumes Kept Mounted</source>
        <translation>Aucun volume gardé monté</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Keep Mounted (Auto-Reconnect)” to remount it automatically when it drops.</source>
        <translation>Cliquez avec le bouton droit sur un volume et choisissez «&#xa0;Garder monté (reconnexion automatique)&#xa0;» pour le remonter automatiquement lorsqu’il se déconnecte.</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <translation>Démonter en cas d’inactivité</translation>
    </message>
    <message>
        <source>No Volumes Unmounted When Idle</source>
        <translation>Aucun volume démonté en cas d’inactivité</translation>
    </message>
    <message>
        <source>Right-click a volume on an external drive and choose “Unmount When Idle” to unmount it after some minutes without reads or writes. A volume still in use stays mounted and is tried again later. Time Machine disks stay mounted.</source>
        <translation>Cliquez avec le bouton droit sur un volume d’un disque externe et choisissez «&#xa0;Démonter en cas d’inactivité&#xa0;» pour le démonter après quelques minutes sans lecture ni écriture. Un volume encore utilisé reste monté, et une nouvelle tentative a lieu plus tard. Les disques Time Machine restent montés.</translation>
    </message>
    <message>
        <source>Pinned Volumes</source>
        <translation>Volumes épinglés</translation>
    </message>
    <message>
        <source>No Pinned Volumes</source>
        <translation>Aucun volume épinglé</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Pin to Top” to list it first.</source>
        <translation>Cliquez avec le bouton droit sur un volume et choisissez «&#xa0;Épingler en haut&#xa0;» pour l’afficher en premier.</translation>
    </message>
    <message>
        <source>Custom Mount Points</source>
        <translation>Points de montage personnalisés</translation>
    </message>
    <message>
        <source>No Custom Mount Points</source>
        <translation>Aucun point de montage personnalisé</translation>
    </message>
    <message>
        <source>Right-click a volume and choose “Custom Mount Point…” to mount it in a folder of your choice. Removing an entry also removes its system mount rule (/etc/fstab) and may ask for your admin password.</source>
        <translation>Cliquez avec le bouton droit sur un volume et choisissez «&#xa0;Point de montage personnalisé…&#xa0;» pour le monter dans le dossier de votre choix. Supprimer une entrée supprime aussi sa règle de montage système (/etc/fstab) et peut demander votre mot de passe administrateur.</translation>
    </message>
    <message>
        <source>Not Tracked by Larkspire</source>
        <extracomment>A custom mount point rule in /etc/fstab that Larkspire has no saved entry for</extracomment>
        <translation>Non suivi par Larkspire</translation>
    </message>
    <message>
        <source>Custom Mount Point</source>
        <extracomment>Alert title</extracomment>
        <translation>Point de montage personnalisé</translation>
    </message>
    <message>
        <source>Not Written by Larkspire</source>
        <extracomment>A line in /etc/fstab that looks like Larkspire&apos;s own but that Larkspire did not write</extracomment>
        <translation>Non écrit par Larkspire</translation>
    </message>
    <message>
        <source>Rule in /etc/fstab</source>
        <translation>Règle dans /etc/fstab</translation>
    </message>
</context>
<context>
    <name>larkspire::ManualSharesSectionHeader</name>
    <message>
        <source>Manually Connected Shares</source>
        <extracomment>Section header</extracomment>
        <translation>Partages connectés manuellement</translation>
    </message>
    <message>
        <source>Eject All Manually Connected Shares</source>
        <translation>Éjecter tous les partages connectés manuellement</translation>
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
        <translation>Code d’erreur&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <source>Error code: %1</source>
        <comment>Network share mount error</comment>
        <translation>Code d’erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <comment>Network share mount error</comment>
        <translation>Apple a supprimé la prise en charge d’AFP dans les versions récentes de macOS. Envisagez de passer ce partage en SMB ou NFS.</translation>
    </message>
    <message>
        <source>Larkspire tried to sign in as “%1” in the domain “%2”.</source>
        <comment>Network share mount error</comment>
        <translation>Larkspire a essayé de se connecter en tant que «&#xa0;%1&#xa0;» dans le domaine «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>If it stopped working after a server update, ask the administrator whether the server still accepts SMB 2 or SMB 3 with NTLMv2 sign-in.</source>
        <comment>Network share mount error</comment>
        <translation>Si le problème est apparu après une mise à jour du serveur, demandez à l’administrateur si le serveur accepte toujours SMB 2 ou SMB 3 avec une connexion NTLMv2.</translation>
    </message>
    <message>
        <source>Access to the share “%1” was denied by the server.</source>
        <comment>Network share mount error</comment>
        <translation>L’accès au partage «&#xa0;%1&#xa0;» a été refusé par le serveur.</translation>
    </message>
    <message>
        <source>Check that this account is allowed to use the share.</source>
        <comment>Network share mount error</comment>
        <translation>Vérifiez que ce compte est autorisé à utiliser le partage.</translation>
    </message>
    <message>
        <source>Could not mount “%1” at “%2”.

The mount location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%1) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error</comment>
        <translation>Impossible de monter «&#xa0;%1&#xa0;» à «&#xa0;%2&#xa0;».

Cet emplacement de montage nécessite des privilèges administrateur. Utilisez un chemin dans votre dossier personnel (par exemple ~/larkspire/%1) ou laissez le point de montage personnalisé vide pour utiliser l’emplacement par défaut.</translation>
    </message>
    <message>
        <source>The share “%1” was not found on the server “%2”.</source>
        <comment>Network share mount error</comment>
        <translation>Le partage «&#xa0;%1&#xa0;» est introuvable sur le serveur «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>Check the spelling of the share name; it is the name the server shares, not a folder path on its disk.</source>
        <comment>Network share mount error</comment>
        <translation>Vérifiez l’orthographe du nom du partage&#x202f;; c’est le nom que le serveur partage, pas un chemin de dossier sur son disque.</translation>
    </message>
    <message>
        <source>Another volume is already mounted at “%1”.</source>
        <comment>Network share mount error</comment>
        <translation>Un autre volume est déjà monté à «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The file-sharing protocol is not supported by this Mac.</source>
        <comment>Network share mount error</comment>
        <translation>Le protocole de partage de fichiers n’est pas pris en charge par ce Mac.</translation>
    </message>
    <message>
        <source>Could not connect to the server “%1”. Check that it is turned on and reachable from this network.</source>
        <comment>Network share mount error</comment>
        <translation>Impossible de se connecter au serveur «&#xa0;%1&#xa0;». Vérifiez qu’il est allumé et joignable depuis ce réseau.</translation>
    </message>
    <message>
        <source>Mounting “%1” timed out. Check that the server is reachable and try again.</source>
        <comment>Network share mount error</comment>
        <translation>Le montage de «&#xa0;%1&#xa0;» a expiré. Vérifiez que le serveur est joignable et réessayez.</translation>
    </message>
    <message>
        <source>The server “%1” refused the connection. Check that file sharing (%2) is turned on on the server.</source>
        <comment>Network share mount error</comment>
        <translation>Le serveur «&#xa0;%1&#xa0;» a refusé la connexion. Vérifiez que le partage de fichiers (%2) est activé sur le serveur.</translation>
    </message>
    <message>
        <source>Authentication failed for “%1”. Check the username and password.</source>
        <comment>Network share mount error</comment>
        <translation>Échec de l’authentification pour «&#xa0;%1&#xa0;». Vérifiez le nom d’utilisateur et le mot de passe.</translation>
    </message>
    <message>
        <source>The server “%1” requires a username and password. Enter them in the share’s settings.</source>
        <comment>Network share mount error</comment>
        <translation>Le serveur «&#xa0;%1&#xa0;» exige un nom d’utilisateur et un mot de passe. Saisissez-les dans les réglages du partage.</translation>
    </message>
    <message>
        <source>The password for “%1” has expired or must be changed. Change it on the server (for example by signing in on a Windows PC of the domain), then enter the new password in Larkspire.</source>
        <comment>Network share mount error</comment>
        <translation>Le mot de passe de «&#xa0;%1&#xa0;» a expiré ou doit être changé. Changez-le sur le serveur (par exemple en vous connectant sur un PC Windows du domaine), puis saisissez le nouveau mot de passe dans Larkspire.</translation>
    </message>
    <message>
        <source>The server rejected the password for “%1” because of its password policy. Ask the server’s administrator.</source>
        <comment>Network share mount error</comment>
        <translation>Le serveur a refusé le mot de passe de «&#xa0;%1&#xa0;» en raison de sa politique de mots de passe. Contactez l’administrateur du serveur.</translation>
    </message>
    <message>
        <source>The server “%1” supports no protocol version this Mac can use.</source>
        <comment>Network share mount error</comment>
        <translation>Le serveur «&#xa0;%1&#xa0;» ne prend en charge aucune version de protocole utilisable par ce Mac.</translation>
    </message>
    <message>
        <source>The server “%1” supports no protocol version this Mac can use. For SMB, ask its administrator to enable SMB 2 or SMB 3.</source>
        <comment>Network share mount error</comment>
        <translation>Le serveur «&#xa0;%1&#xa0;» ne prend en charge aucune version de protocole utilisable par ce Mac. Pour SMB, demandez à son administrateur d’activer SMB 2 ou SMB 3.</translation>
    </message>
    <message>
        <source>The server “%1” offers no sign-in method this Mac supports. Ask its administrator to allow NTLMv2 or Kerberos sign-in.</source>
        <comment>Network share mount error</comment>
        <translation>Le serveur «&#xa0;%1&#xa0;» ne propose aucune méthode de connexion prise en charge par ce Mac. Demandez à son administrateur d’autoriser la connexion NTLMv2 ou Kerberos.</translation>
    </message>
    <message>
        <source>The server “%1” has no shares available to this account.</source>
        <comment>Network share mount error</comment>
        <translation>Le serveur «&#xa0;%1&#xa0;» n’a aucun partage disponible pour ce compte.</translation>
    </message>
    <message>
        <source>The account for “%1” is restricted: it may be locked, disabled or not allowed to sign in at this time. Ask the server’s administrator.</source>
        <comment>Network share mount error</comment>
        <translation>Le compte pour «&#xa0;%1&#xa0;» est restreint&#xa0;: il est peut-être verrouillé, désactivé ou non autorisé à se connecter pour le moment. Contactez l’administrateur du serveur.</translation>
    </message>
    <message>
        <source>Could not mount “%1”: %2</source>
        <comment>Network share mount error</comment>
        <translation>Impossible de monter «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not mount “%1”.</source>
        <comment>Network share mount error</comment>
        <translation>Impossible de monter «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Could not mount “%1”: %2 (error %3).</source>
        <comment>Network share mount error</comment>
        <translation>Impossible de monter «&#xa0;%1&#xa0;»&#xa0;: %2 (erreur %3).</translation>
    </message>
    <message>
        <source>Could not mount “%1” (error %2).</source>
        <comment>Network share mount error</comment>
        <translation>Impossible de monter «&#xa0;%1&#xa0;» (erreur %2).</translation>
    </message>
    <message>
        <source>“%1” is already connected, probably under a different server name (for example by another app). Disconnect it there and try again.</source>
        <comment>Network share mount error</comment>
        <translation>«&#xa0;%1&#xa0;» est déjà connecté, probablement sous un autre nom de serveur (par exemple par une autre app). Déconnectez-le là-bas et réessayez.</translation>
    </message>
    <message>
        <source>If the account belongs to a Windows domain, enter the username as DOMAIN;user, the domain and the user name separated by a semicolon.</source>
        <comment>Network share mount error</comment>
        <translation>Si le compte appartient à un domaine Windows, saisissez le nom d’utilisateur sous la forme DOMAINE;utilisateur, le domaine et le nom d’utilisateur séparés par un point-virgule.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkMountPlan</name>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <comment>Deprecated share protocol hint</comment>
        <translation>Apple a supprimé la prise en charge d’AFP dans les versions récentes de macOS. Envisagez de passer ce partage en SMB ou NFS.</translation>
    </message>
    <message>
        <source>Could not mount “%1” at “%2”.

The mount location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%1) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error</comment>
        <translation>Impossible de monter «&#xa0;%1&#xa0;» à «&#xa0;%2&#xa0;».

Cet emplacement de montage nécessite des privilèges administrateur. Utilisez un chemin dans votre dossier personnel (par exemple ~/larkspire/%1) ou laissez le point de montage personnalisé vide pour utiliser l’emplacement par défaut.</translation>
    </message>
    <message>
        <source>“%1” was not mounted: its server address “%2” is not a valid host name or IP address. Correct it in the share’s settings.</source>
        <comment>Network share mount error: 1 = share name, 2 = server address</comment>
        <translation>«&#xa0;%1&#xa0;» n’a pas été monté&#xa0;: son adresse de serveur «&#xa0;%2&#xa0;» n’est pas un nom d’hôte ni une adresse IP valide. Corrigez-la dans les réglages du partage.</translation>
    </message>
    <message>
        <source>“%1” was not mounted: its name cannot be used as the name of its mount folder (it is empty, “.” or “..”, or holds “/”). Rename the share or give it a custom mount point.</source>
        <comment>Network share mount error: 1 = share name</comment>
        <translation>«&#xa0;%1&#xa0;» n’a pas été monté&#xa0;: son nom ne peut pas servir de nom pour son dossier de montage (il est vide, vaut «&#xa0;.&#xa0;» ou «&#xa0;..&#xa0;», ou contient «&#xa0;/&#xa0;»). Renommez le partage ou attribuez-lui un point de montage personnalisé.</translation>
    </message>
    <message>
        <source>“%1” was not mounted at “%2” because that folder is not empty: mounting there would hide its files until the share is unmounted. Choose an empty folder as the mount point.</source>
        <comment>Network share mount error: 1 = share name, 2 = mount point path</comment>
        <translation>«&#xa0;%1&#xa0;» n’a pas été monté à «&#xa0;%2&#xa0;», car ce dossier n’est pas vide&#xa0;: un montage à cet endroit masquerait ses fichiers jusqu’au démontage du partage. Choisissez un dossier vide comme point de montage.</translation>
    </message>
    <message>
        <source>Mounting “%1” timed out. Check that the server is reachable and try again.</source>
        <comment>Network share mount error</comment>
        <translation>Le montage de «&#xa0;%1&#xa0;» a expiré. Vérifiez que le serveur est joignable et réessayez.</translation>
    </message>
    <message>
        <source>Cannot create mount point at “%1”.

This location requires administrator privileges. Please use a path within your home folder (e.g., ~/larkspire/%2) or leave the Custom Mount Point empty to use the default location.</source>
        <comment>Network share mount error: 1 = mount point path, 2 = share name</comment>
        <translation>Impossible de créer le point de montage à «&#xa0;%1&#xa0;».

Cet emplacement nécessite des privilèges administrateur. Utilisez un chemin dans votre dossier personnel (par exemple ~/larkspire/%2) ou laissez le point de montage personnalisé vide pour utiliser l’emplacement par défaut.</translation>
    </message>
    <message>
        <source>Failed to create mount point at “%1”: %2</source>
        <comment>Network share mount error: 1 = mount point path, 2 = system error</comment>
        <translation>Impossible de créer le point de montage à «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Unmounting “%1” timed out.</source>
        <comment>Network share unmount error</comment>
        <translation>Le démontage de «&#xa0;%1&#xa0;» a expiré.</translation>
    </message>
    <message>
        <source>“%1” is no longer mounted.</source>
        <comment>Network share unmount error</comment>
        <translation>«&#xa0;%1&#xa0;» n’est plus monté.</translation>
    </message>
    <message>
        <source>“%1” is busy: a file on it is still in use.</source>
        <comment>Network share unmount error</comment>
        <translation>«&#xa0;%1&#xa0;» est occupé&#xa0;: un de ses fichiers est encore utilisé.</translation>
    </message>
    <message>
        <source>Could not unmount “%1”: %2</source>
        <comment>Network share unmount error</comment>
        <translation>Impossible de démonter «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not unmount “%1” (code %2).</source>
        <comment>Network share unmount error</comment>
        <translation>Impossible de démonter «&#xa0;%1&#xa0;» (code %2).</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: no password store is running. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet) and try again.</source>
        <comment>Network share mount error: no Secret Service (password store) answers on this desktop</comment>
        <translation>Larkspire n’a pas pu lire le mot de passe enregistré de «&#xa0;%1&#xa0;»&#xa0;: aucun trousseau de mots de passe n’est en cours d’exécution. Démarrez le trousseau du bureau (par exemple GNOME Keyring ou KWallet) et réessayez.</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: the password store is locked. Unlock the desktop&apos;s keyring and try again.</source>
        <comment>Network share mount error: the password store is locked</comment>
        <translation>Larkspire n’a pas pu lire le mot de passe enregistré de «&#xa0;%1&#xa0;»&#xa0;: le trousseau de mots de passe est verrouillé. Déverrouillez le trousseau du bureau et réessayez.</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1” from the password store.</source>
        <comment>Network share mount error: password store read failed</comment>
        <translation>Larkspire n’a pas pu lire le mot de passe enregistré de «&#xa0;%1&#xa0;» dans le trousseau de mots de passe.</translation>
    </message>
    <message>
        <source>No saved password was found for “%1”, and the server did not accept the user name without one. Enter the password in Settings → Network Shares and connect again.</source>
        <comment>Network share mount error: the share has a user name but no saved password</comment>
        <translation>Aucun mot de passe enregistré n’a été trouvé pour «&#xa0;%1&#xa0;», et le serveur n’a pas accepté le nom d’utilisateur sans mot de passe. Saisissez le mot de passe dans Réglages → Partages réseau et connectez-vous à nouveau.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkServicePickerSheet</name>
    <message>
        <source>Shared Servers on This Network</source>
        <translation>Serveurs partagés sur ce réseau</translation>
    </message>
    <message>
        <source>Only servers announcing SMB or NFS on this network are listed.</source>
        <translation>Seuls les serveurs annonçant SMB ou NFS sur ce réseau sont affichés.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>Server picker row: the server&apos;s address, then its protocol</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Local network access was denied, so no servers can be listed. Type the server address by hand.</source>
        <extracomment>Network browser permission-denied message</extracomment>
        <translation>L’accès au réseau local a été refusé&#x202f;; aucun serveur ne peut donc être affiché. Saisissez l’adresse du serveur manuellement.</translation>
    </message>
    <message>
        <source>Looking for shared servers…</source>
        <extracomment>Network browser searching message</extracomment>
        <translation>Recherche de serveurs partagés…</translation>
    </message>
    <message>
        <source>No shared servers found. Type the server address by hand.</source>
        <translation>Aucun serveur partagé trouvé. Saisissez l’adresse du serveur manuellement.</translation>
    </message>
    <message>
        <source>Servers on this network cannot be listed: the network discovery service is not running. Type the server address by hand.</source>
        <translation>Impossible d’afficher les serveurs de ce réseau&#xa0;: le service de découverte du réseau n’est pas en cours d’exécution. Saisissez l’adresse du serveur manuellement.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkShareMainRow</name>
    <message>
        <source>Mounts read-only: files on the share cannot be changed or deleted</source>
        <translation>Monté en lecture seule&#xa0;: les fichiers du partage ne peuvent être ni modifiés ni supprimés</translation>
    </message>
    <message>
        <source>Almost Full</source>
        <translation>Presque plein</translation>
    </message>
    <message>
        <source>Eject</source>
        <comment>Tooltip</comment>
        <extracomment>Tooltip</extracomment>
        <translation>Éjecter</translation>
    </message>
    <message>
        <source>Mount</source>
        <comment>Tooltip</comment>
        <translation>Monter</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkShareRow</name>
    <message>
        <source>Auto-mount</source>
        <translation>Montage auto</translation>
    </message>
    <message>
        <source>Auto-mounts at login</source>
        <translation>Monté automatiquement à l’ouverture de session</translation>
    </message>
    <message>
        <source>Keep Alive</source>
        <translation>Garder actif</translation>
    </message>
    <message>
        <source>Reconnects automatically when the share drops</source>
        <translation>Se reconnecte automatiquement quand le partage se déconnecte</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Lecture seule</translation>
    </message>
    <message>
        <source>Mounts read-only: files on the share cannot be changed or deleted</source>
        <translation>Monté en lecture seule&#xa0;: les fichiers du partage ne peuvent être ni modifiés ni supprimés</translation>
    </message>
    <message>
        <source>Password Rejected</source>
        <extracomment>Badge: the server rejected the share&apos;s password</extracomment>
        <translation>Mot de passe refusé</translation>
    </message>
    <message>
        <source>The server rejected the saved password, so Larkspire stopped reconnecting this share. Edit the share to enter the new password.</source>
        <extracomment>Tooltip for the Password Rejected badge</extracomment>
        <translation>Le serveur a refusé le mot de passe enregistré&#x202f;; Larkspire a donc cessé de reconnecter ce partage. Modifiez le partage pour saisir le nouveau mot de passe.</translation>
    </message>
    <message>
        <source>Deprecated</source>
        <extracomment>Badge for deprecated share protocol</extracomment>
        <translation>Obsolète</translation>
    </message>
    <message>
        <source>Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.</source>
        <extracomment>Tooltip for deprecated share protocol</extracomment>
        <translation>Apple a supprimé la prise en charge d’AFP dans les versions récentes de macOS. Envisagez de passer ce partage en SMB ou NFS.</translation>
    </message>
    <message>
        <source>Edit Share</source>
        <translation>Modifier le partage</translation>
    </message>
    <message>
        <source>Delete Share</source>
        <translation>Supprimer le partage</translation>
    </message>
    <message>
        <source>Unmount Share</source>
        <translation>Démonter le partage</translation>
    </message>
    <message>
        <source>Mount Share</source>
        <translation>Monter le partage</translation>
    </message>
    <message>
        <source>Delete “%1”?</source>
        <extracomment>Delete network share confirmation</extracomment>
        <translation>Supprimer «&#xa0;%1&#xa0;»&#x202f;?</translation>
    </message>
    <message>
        <source>The share will be unmounted and removed from Larkspire, along with its saved password.</source>
        <translation>Le partage sera démonté et supprimé de Larkspire, avec son mot de passe enregistré.</translation>
    </message>
    <message>
        <source>The share will be removed from Larkspire, along with its saved password.</source>
        <translation>Le partage sera supprimé de Larkspire, avec son mot de passe enregistré.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>“%1” could not be unmounted, so it stays mounted. You can still remove it from Larkspire; no files on the share are touched.

%2</source>
        <extracomment>Remove Anyway alert message</extracomment>
        <translation>«&#xa0;%1&#xa0;» n’a pas pu être démonté&#x202f;; il reste donc monté. Vous pouvez quand même le supprimer de Larkspire&#x202f;; aucun fichier du partage n’est modifié.

%2</translation>
    </message>
    <message>
        <source>Unmount Failed</source>
        <extracomment>Remove a network share that could not be unmounted</extracomment>
        <translation>Échec du démontage</translation>
    </message>
    <message>
        <source>Remove Anyway</source>
        <translation>Supprimer quand même</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Ouvrir dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>No Saved Password</source>
        <extracomment>Badge: no password is saved for the share and the server refused its user name without one</extracomment>
        <translation>Aucun mot de passe enregistré</translation>
    </message>
    <message>
        <source>No password is saved for this share and the server did not accept its user name without one, so Larkspire stopped reconnecting it. Edit the share to enter the password.</source>
        <extracomment>Tooltip for the No Saved Password badge</extracomment>
        <translation>Aucun mot de passe n’est enregistré pour ce partage et le serveur n’a pas accepté son nom d’utilisateur sans mot de passe&#x202f;; Larkspire a donc cessé de le reconnecter. Modifiez le partage pour saisir le mot de passe.</translation>
    </message>
    <message>
        <source>No Password Store</source>
        <extracomment>Badge: the share&apos;s saved password cannot be read because no password store (keyring) is running</extracomment>
        <translation>Aucun trousseau de mots de passe</translation>
    </message>
    <message>
        <source>No password store is running, so the saved password of this share cannot be read. Larkspire stopped reconnecting it until one is. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet).</source>
        <extracomment>Tooltip for the No Password Store badge</extracomment>
        <translation>Aucun trousseau de mots de passe n’est en cours d’exécution&#xa0;: le mot de passe enregistré de ce partage ne peut donc pas être lu. Larkspire a cessé de le reconnecter jusqu’à ce qu’un trousseau fonctionne. Démarrez le trousseau du bureau (par exemple GNOME Keyring ou KWallet).</translation>
    </message>
    <message>
        <source>Server Unreachable</source>
        <extracomment>Badge: the last mount of the share did not reach its server</extracomment>
        <translation>Serveur injoignable</translation>
    </message>
    <message>
        <source>The last attempt to mount this share did not reach its server. Check that the server is on and that this computer is on its network.</source>
        <extracomment>Tooltip for the Server Unreachable badge</extracomment>
        <translation>La dernière tentative de montage de ce partage n’a pas atteint son serveur. Vérifiez que le serveur est allumé et que cet ordinateur est sur son réseau.</translation>
    </message>
</context>
<context>
    <name>larkspire::NetworkSharesSettingsView</name>
    <message>
        <source>Network Shares</source>
        <translation>Partages réseau</translation>
    </message>
    <message>
        <source>Import Mounted</source>
        <translation>Importer les partages montés</translation>
    </message>
    <message>
        <source>Export or Import Shares</source>
        <translation>Exporter ou importer des partages</translation>
    </message>
    <message>
        <source>Export your saved shares to a file, or import them on another computer</source>
        <translation>Exportez vos partages enregistrés dans un fichier, ou importez-les sur un autre ordinateur</translation>
    </message>
    <message>
        <source>Export Shares…</source>
        <translation>Exporter les partages…</translation>
    </message>
    <message>
        <source>Import Shares from File…</source>
        <translation>Importer des partages depuis un fichier…</translation>
    </message>
    <message>
        <source>Add Share</source>
        <translation>Ajouter un partage</translation>
    </message>
    <message>
        <source>No Network Shares Configured</source>
        <translation>Aucun partage réseau configuré</translation>
    </message>
    <message>
        <source>Add your SMB, NFS, AFP or WebDAV network shares here to mount them automatically or on demand.</source>
        <translation>Ajoutez ici vos partages réseau SMB, NFS, AFP ou WebDAV pour les monter automatiquement ou à la demande.</translation>
    </message>
    <message>
        <source>Add Network Share</source>
        <translation>Ajouter un partage réseau</translation>
    </message>
    <message>
        <source>Larkspire can automatically mount these SMB, NFS, AFP or WebDAV shares at login.</source>
        <translation>Larkspire peut monter automatiquement ces partages SMB, NFS, AFP ou WebDAV à l’ouverture de session.</translation>
    </message>
    <message>
        <source>Could Not Export Shares</source>
        <extracomment>Alert title</extracomment>
        <translation>Impossible d’exporter les partages</translation>
    </message>
    <message>
        <source>Could Not Import Shares</source>
        <extracomment>Alert title</extracomment>
        <translation>Impossible d’importer les partages</translation>
    </message>
    <message>
        <source>Import SMB, NFS or AFP shares that are currently mounted</source>
        <translation>Importer les partages SMB, NFS ou AFP actuellement montés</translation>
    </message>
    <message>
        <source>Passwords are not exported. They stay in your keyring.</source>
        <extracomment>Network share export panel message</extracomment>
        <translation>Les mots de passe ne sont pas exportés. Ils restent dans votre trousseau de clés.</translation>
    </message>
</context>
<context>
    <name>larkspire::NotificationManager</name>
    <message>
        <source>Reconnect Now</source>
        <extracomment>Notification button</extracomment>
        <translation>Reconnecter maintenant</translation>
    </message>
    <message>
        <source>Reconnected</source>
        <comment>Notification title</comment>
        <extracomment>Notification: keep-alive reconnected a mount</extracomment>
        <translation>Reconnecté</translation>
    </message>
    <message>
        <source>“%1” is mounted again.</source>
        <translation>«&#xa0;%1&#xa0;» est de nouveau monté.</translation>
    </message>
    <message>
        <source>Cannot Reconnect</source>
        <comment>Notification title</comment>
        <extracomment>Notification: keep-alive reconnect failed</extracomment>
        <translation>Reconnexion impossible</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t reconnect “%1”. It will keep trying.</source>
        <translation>Larkspire n’a pas pu reconnecter «&#xa0;%1&#xa0;». Il va continuer d’essayer.</translation>
    </message>
    <message>
        <source>Password Rejected</source>
        <comment>Notification title</comment>
        <extracomment>Notification: share password rejected; share name</extracomment>
        <translation>Mot de passe refusé</translation>
    </message>
    <message>
        <source>The server rejected the password for “%1”. Larkspire stopped reconnecting it so the account doesn&apos;t get locked. Update the password in Settings → Network Shares.</source>
        <translation>Le serveur a refusé le mot de passe de «&#xa0;%1&#xa0;». Larkspire a cessé de le reconnecter pour éviter le verrouillage du compte. Mettez à jour le mot de passe dans Réglages → Partages réseau.</translation>
    </message>
    <message>
        <source>Unmount When Idle</source>
        <comment>Notification title</comment>
        <translation>Démonter en cas d’inactivité</translation>
    </message>
    <message>
        <source>Blocked Disk Still Mounted</source>
        <comment>Notification title</comment>
        <extracomment>Notification: blocked volume could not be unmounted at startup</extracomment>
        <translation>Disque bloqué toujours monté</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t unmount the blocked volume “%1”, probably because it is in use.</source>
        <translation>Larkspire n’a pas pu démonter le volume bloqué «&#xa0;%1&#xa0;», probablement parce qu’il est utilisé.</translation>
    </message>
    <message>
        <source>Disk Is Failing</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a disk&apos;s SMART status is failing</extracomment>
        <translation>Disque défaillant</translation>
    </message>
    <message>
        <source>“%1” reports a failing SMART status. Back up its data now.</source>
        <translation>«&#xa0;%1&#xa0;» signale un état SMART défaillant. Sauvegardez ses données dès maintenant.</translation>
    </message>
    <message>
        <source>Disconnected Without Ejecting</source>
        <comment>Notification title</comment>
        <translation>Déconnecté sans éjection</translation>
    </message>
    <message>
        <source>“%1” was disconnected without being ejected. Check your files.</source>
        <extracomment>Notification: a disk was pulled out while its volume was mounted</extracomment>
        <translation>«&#xa0;%1&#xa0;» a été déconnecté sans avoir été éjecté. Vérifiez vos fichiers.</translation>
    </message>
    <message>
        <source>Volume Almost Full</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a volume is almost full</extracomment>
        <translation>Volume presque plein</translation>
    </message>
    <message>
        <source>“%1” is %2% full. Free up space before copies and backups start failing.</source>
        <translation>«&#xa0;%1&#xa0;» est plein à %2&#x202f;%. Libérez de l’espace avant que les copies et les sauvegardes n’échouent.</translation>
    </message>
    <message>
        <source>Network Share Almost Full</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a volume is almost full</extracomment>
        <translation>Partage réseau presque plein</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <extracomment>Fallback error message</extracomment>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Could Not Mount at Login</source>
        <comment>Notification title</comment>
        <extracomment>Notification: login share given up; share name, error</extracomment>
        <translation>Montage impossible à l’ouverture de session</translation>
    </message>
    <message>
        <source>Larkspire couldn&apos;t mount “%1” after several tries: %2</source>
        <translation>Larkspire n’a pas pu monter «&#xa0;%1&#xa0;» après plusieurs tentatives&#xa0;: %2</translation>
    </message>
    <message>
        <source>Unmount Before Sleep Unfinished</source>
        <comment>Notification title</comment>
        <extracomment>Notification: unmount on sleep timed out</extracomment>
        <translation>Démontage avant la suspension inachevé</translation>
    </message>
    <message>
        <source>Some disks were still unmounting when the computer went to sleep. Check that they are unmounted before disconnecting them.</source>
        <translation>Certains disques étaient encore en cours de démontage lorsque l’ordinateur s’est mis en veille. Vérifiez qu’ils sont démontés avant de les déconnecter.</translation>
    </message>
    <message>
        <source>Disks Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>Disques non démontés avant la suspension</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these disks before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of volume names</extracomment>
        <translation>Larkspire n’a pas pu démonter ces disques avant la mise en veille de l’ordinateur&#xa0;: %1.</translation>
    </message>
    <message numerus="yes">
        <source>wake.notRemounted</source>
        <translation>
            <numerusform>%n élément n’a pas été remonté après la sortie de veille&#xa0;: %1.</numerusform>
            <numerusform>%n éléments n’ont pas été remontés après la sortie de veille&#xa0;: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Disks Were Not Mounted Again</source>
        <comment>Notification title</comment>
        <translation>Disques non remontés</translation>
    </message>
    <message>
        <source>No Saved Password</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a share with a user name has no saved password; share name</extracomment>
        <translation>Aucun mot de passe enregistré</translation>
    </message>
    <message>
        <source>No saved password was found for “%1”, and the server did not accept the user name without one. Larkspire stopped reconnecting it. Enter the password in Settings → Network Shares.</source>
        <translation>Aucun mot de passe enregistré n’a été trouvé pour «&#xa0;%1&#xa0;», et le serveur n’a pas accepté le nom d’utilisateur sans mot de passe. Larkspire a cessé de le reconnecter. Saisissez le mot de passe dans Réglages → Partages réseau.</translation>
    </message>
    <message>
        <source>No Password Store</source>
        <comment>Notification title</comment>
        <extracomment>Notification: a share&apos;s saved password cannot be read because no password store runs; share name</extracomment>
        <translation>Aucun trousseau de mots de passe</translation>
    </message>
    <message>
        <source>Larkspire could not read the saved password for “%1”: no password store is running. It stopped reconnecting the share until one is. Start the desktop&apos;s keyring (such as GNOME Keyring or KWallet).</source>
        <translation>Larkspire n’a pas pu lire le mot de passe enregistré de «&#xa0;%1&#xa0;»&#xa0;: aucun trousseau de mots de passe n’est en cours d’exécution. Il a cessé de reconnecter le partage jusqu’à ce qu’un trousseau fonctionne. Démarrez le trousseau du bureau (par exemple GNOME Keyring ou KWallet).</translation>
    </message>
    <message>
        <source>Enter Password…</source>
        <extracomment>Notification button: opens the saved network shares in Settings</extracomment>
        <translation>Saisir le mot de passe…</translation>
    </message>
    <message>
        <source>Shares Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>Partages non démontés avant la suspension</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these network shares before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of network share names</extracomment>
        <translation>Larkspire n’a pas pu démonter ces partages réseau avant la mise en veille de l’ordinateur&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Disks and Shares Were Not Unmounted Before Sleep</source>
        <comment>Notification title</comment>
        <translation>Disques et partages non démontés avant la suspension</translation>
    </message>
    <message>
        <source>Larkspire could not unmount these disks and network shares before the computer went to sleep: %1.</source>
        <extracomment>Notification after wake; list of volume names, then of network share names</extracomment>
        <translation>Larkspire n’a pas pu démonter ces disques et partages réseau avant la mise en veille de l’ordinateur&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Some network shares were still unmounting when the computer went to sleep. They may have stayed mounted.</source>
        <extracomment>Notification: unmount on sleep timed out while only network shares were still being handled</extracomment>
        <translation>Certains partages réseau étaient encore en cours de démontage lorsque l’ordinateur s’est mis en veille. Ils sont peut-être restés montés.</translation>
    </message>
    <message>
        <source>Some disks and network shares were still unmounting when the computer went to sleep. Check that the disks are unmounted before disconnecting them.</source>
        <extracomment>Notification: unmount on sleep timed out while both disks and network shares were still being handled</extracomment>
        <translation>Certains disques et partages réseau étaient encore en cours de démontage lorsque l’ordinateur s’est mis en veille. Vérifiez que les disques sont démontés avant de les déconnecter.</translation>
    </message>
</context>
<context>
    <name>larkspire::PermissionsSettingsSection</name>
    <message>
        <source>Permissions</source>
        <translation>Autorisations</translation>
    </message>
    <message>
        <source>Full Disk Access lets Larkspire see every disk type and read storage details. On this computer, Larkspire has it when your user may read the folder %1: allow that in your file manager or with chmod u+rx.</source>
        <translation>L’accès complet au disque permet à Larkspire de voir tous les types de disques et de lire les détails du stockage. Sur cet ordinateur, Larkspire l’a lorsque votre utilisateur peut lire le dossier %1&#xa0;: autorisez-le dans votre gestionnaire de fichiers ou avec chmod u+rx.</translation>
    </message>
    <message>
        <source>Full Disk Access</source>
        <translation>Accès complet au disque</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Granted</source>
        <translation>Accordé</translation>
    </message>
    <message>
        <source>Not Granted</source>
        <translation>Non accordé</translation>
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
        <translation>Reconnecter maintenant</translation>
    </message>
</context>
<context>
    <name>larkspire::SavedSharesSectionHeader</name>
    <message>
        <source>Saved Network Shares</source>
        <extracomment>Section header</extracomment>
        <translation>Partages réseau enregistrés</translation>
    </message>
    <message>
        <source>Mount All Saved Shares</source>
        <translation>Monter tous les partages enregistrés</translation>
    </message>
    <message>
        <source>Unmount All Saved Shares</source>
        <translation>Démonter tous les partages enregistrés</translation>
    </message>
</context>
<context>
    <name>larkspire::SettingsView</name>
    <message>
        <source>Larkspire Settings</source>
        <translation>Réglages de Larkspire</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>Gestion</translation>
    </message>
    <message>
        <source>Network Shares</source>
        <translation>Partages réseau</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutRecorderButton</name>
    <message>
        <source>Press Shortcut…</source>
        <comment>Keyboard shortcut recorder prompt</comment>
        <translation>Appuyez sur le raccourci…</translation>
    </message>
    <message>
        <source>Not Set</source>
        <comment>Keyboard shortcut recorder: no shortcut assigned</comment>
        <translation>Non défini</translation>
    </message>
    <message>
        <source>Shortcut for “%1”</source>
        <extracomment>Accessibility label of a keyboard shortcut recorder; %1 is the action</extracomment>
        <translation>Raccourci pour «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutRow</name>
    <message>
        <source>Clear Shortcut</source>
        <comment>Tooltip</comment>
        <translation>Effacer le raccourci</translation>
    </message>
    <message>
        <source>Already used by %1. Choose a different shortcut.</source>
        <comment>Duplicate keyboard shortcut warning; %1 = the other action&apos;s name</comment>
        <translation>Déjà utilisé par %1. Choisissez un autre raccourci.</translation>
    </message>
    <message>
        <source>This shortcut needs ⌘ or ⌃. Click it to record a new one.</source>
        <translation>Ce raccourci doit comporter ⌘ ou ⌃. Cliquez dessus pour en enregistrer un nouveau.</translation>
    </message>
    <message>
        <source>This shortcut is used by another app. Choose a different one.</source>
        <translation>Ce raccourci est utilisé par une autre app. Choisissez-en un autre.</translation>
    </message>
    <message>
        <source>This shortcut needs Super or Ctrl. Click it to record a new one.</source>
        <translation>Ce raccourci doit comporter Super ou Ctrl. Cliquez dessus pour en enregistrer un nouveau.</translation>
    </message>
</context>
<context>
    <name>larkspire::ShortcutsLanguageSettingsSection</name>
    <message>
        <source>System Default</source>
        <translation>Par défaut du système</translation>
    </message>
    <message>
        <source>Shortcuts &amp; Language</source>
        <translation>Raccourcis et langue</translation>
    </message>
    <message>
        <source>Enable Keyboard Shortcuts</source>
        <translation>Activer les raccourcis clavier</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Click a shortcut to record a new key combination. It must include ⌘ or ⌃. Some shortcuts may be reserved by macOS or another app.</source>
        <translation>Cliquez sur un raccourci pour enregistrer une nouvelle combinaison de touches. Elle doit comporter ⌘ ou ⌃. Certains raccourcis peuvent être réservés par macOS ou par une autre app.</translation>
    </message>
    <message>
        <source>Shortcut Already Assigned</source>
        <translation>Raccourci déjà attribué</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Restart Required</source>
        <translation>Redémarrage requis</translation>
    </message>
    <message>
        <source>Please restart Larkspire for the language change to take effect.</source>
        <translation>Veuillez redémarrer Larkspire pour que le changement de langue prenne effet.</translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation>Redémarrer maintenant</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Could Not Restart</source>
        <translation>Impossible de redémarrer</translation>
    </message>
    <message>
        <source>Click a shortcut to record a new key combination. It must include Super or Ctrl. Some shortcuts may be reserved by the desktop or another app.</source>
        <translation>Cliquez sur un raccourci pour enregistrer une nouvelle combinaison de touches. Elle doit comporter Super ou Ctrl. Certains raccourcis peuvent être réservés par le bureau ou par une autre app.</translation>
    </message>
    <message>
        <source>Larkspire could not restart itself. Start it again from the desktop’s application menu.</source>
        <translation>Larkspire n’a pas pu redémarrer. Relancez-le depuis le menu des applications du bureau.</translation>
    </message>
</context>
<context>
    <name>larkspire::SingleInstance</name>
    <message>
        <source>Larkspire is already running; its Settings window was opened.</source>
        <translation>Larkspire est déjà ouvert&#x202f;; sa fenêtre Réglages a été ouverte.</translation>
    </message>
    <message>
        <source>Larkspire is already running; its popover was opened.</source>
        <translation>Larkspire est déjà ouvert&#x202f;; sa fenêtre contextuelle a été ouverte.</translation>
    </message>
    <message>
        <source>Larkspire is already running but did not answer within %1 seconds (%2). It may be stopped or hung: end process %3, then start Larkspire again.</source>
        <translation>Larkspire est déjà ouvert mais n’a pas répondu en %1&#xa0;secondes (%2). Il est peut-être arrêté ou bloqué&#xa0;: mettez fin au processus %3, puis rouvrez Larkspire.</translation>
    </message>
    <message>
        <source>Larkspire is already running but did not answer within %1 seconds (%2).</source>
        <translation>Larkspire est déjà ouvert mais n’a pas répondu en %1&#xa0;secondes (%2).</translation>
    </message>
    <message>
        <source>no answer</source>
        <extracomment>Why a running Larkspire did not take a later start&apos;s request: it sent nothing back.</extracomment>
        <translation>aucune réponse</translation>
    </message>
</context>
<context>
    <name>larkspire::UnsupportedCustomMountRulesView</name>
    <message>
        <source>Unsafe Custom Mount Rules</source>
        <translation>Règles de montage personnalisées non sûres</translation>
    </message>
    <message>
        <source>File System: %1</source>
        <extracomment>File system type of an /etc/fstab rule</extracomment>
        <translation>Système de fichiers&#xa0;: %1</translation>
    </message>
    <message>
        <source>Remove Rule</source>
        <extracomment>Removes an /etc/fstab rule</extracomment>
        <translation>Supprimer la règle</translation>
    </message>
    <message>
        <source>Remove “%1”</source>
        <extracomment>Accessibility label of a saved entry&apos;s remove button</extracomment>
        <translation>Supprimer «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>larkspire::UpdateAvailableBanner</name>
    <message>
        <source>View…</source>
        <extracomment>Button: open the update window</extracomment>
        <translation>Afficher…</translation>
    </message>
    <message>
        <source>Larkspire %1 is available</source>
        <extracomment>Popover</extracomment>
        <translation>Larkspire %1 est disponible</translation>
    </message>
</context>
<context>
    <name>larkspire::VolumeRowView</name>
    <message>
        <source>Snapshots</source>
        <extracomment>Snapshots section label</extracomment>
        <translation>Instantanés</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <translation>Vérification…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Reconnexion…</translation>
    </message>
</context>
</TS>
