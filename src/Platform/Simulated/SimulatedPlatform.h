#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace larkspire {

struct Platform;
class SimulatedDiskArbitration;
class SimulatedNetFS;
class SimulatedMountTable;
class SimulatedStatFS;
class SimulatedIORegistry;
class SimulatedWorkspace;
class SimulatedMountedVolumes;

/// The storage services of a simulated Mac in one folder (made by `simmac
/// init`): DiskArbitration, NetFS, the mount table, statfs, the I/O registry and
/// the workspace notifications and the mounted-volume list, all reading and changing the folder's state.
/// Create it on the main thread and keep it alive while installed.
class SimulatedPlatform {
public:
    /// `simmacProgram`: the path of the `simmac` tool that made the folder (it
    /// is on no PATH when run from a build tree); empty when none was found.
    explicit SimulatedPlatform(const QString &root, const QString &simmacProgram = {});
    ~SimulatedPlatform();
    SimulatedPlatform(const SimulatedPlatform &) = delete;
    SimulatedPlatform &operator=(const SimulatedPlatform &) = delete;

    /// The macOS major version the machine in `root` declares; absent when its
    /// state cannot be read.
    static std::optional<int> systemVersion(const QString &root);

    /// What the user is told when the machine file in `root` cannot be read
    /// (damaged or missing): the file, and how to set the machine up anew with
    /// `simmacProgram` (a command to paste into a shell); nothing when it reads.
    static std::optional<QString> machineFault(const QString &root, const QString &simmacProgram = {});

    /// The command that sets the machine in `root` up anew: `simmacProgram init
    /// root`, each word quoted for a POSIX shell where it needs it, so that a
    /// folder's name is never read as anything but that name.
    static QString initCommand(const QString &root, const QString &simmacProgram);

    /// Puts the seven services and the machine-file check into `platform`.
    void install(Platform &platform);

    const QString &root() const { return m_root; }
    SimulatedDiskArbitration &diskArbitration() { return *m_diskArbitration; }
    SimulatedNetFS &netFS() { return *m_netFS; }
    SimulatedMountTable &mountTable() { return *m_mountTable; }
    SimulatedStatFS &statfs() { return *m_statfs; }
    SimulatedIORegistry &ioRegistry() { return *m_ioRegistry; }
    SimulatedWorkspace &workspace() { return *m_workspace; }
    SimulatedMountedVolumes &mountedVolumes() { return *m_mountedVolumes; }

private:
    QString m_root;
    QString m_simmacProgram;
    std::unique_ptr<SimulatedDiskArbitration> m_diskArbitration;
    std::unique_ptr<SimulatedNetFS> m_netFS;
    std::unique_ptr<SimulatedMountTable> m_mountTable;
    std::unique_ptr<SimulatedStatFS> m_statfs;
    std::unique_ptr<SimulatedIORegistry> m_ioRegistry;
    std::unique_ptr<SimulatedWorkspace> m_workspace;
    std::unique_ptr<SimulatedMountedVolumes> m_mountedVolumes;
};

} // namespace larkspire
