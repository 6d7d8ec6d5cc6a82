/*
 * Stores the editor's fields and emits a field's own signal when its value really changes. The
 * single-value setters share one template, while the set of saving volumes reports changes of
 * membership. Loading and closing the editor are sequences of these setters, so a slot may run
 * while later fields still hold their old values. The shared object sits behind a global pointer
 * without a lock, which is why the code belongs to one thread.
 */
#include "Models/CustomMountPointEditorState.h"

namespace larkspire {
namespace {

// Not an owning pointer: replacing it deletes nothing.
CustomMountPointEditorState *g_sharedCustomMountPointEditorState = nullptr;

// Stores the value before emitting, so a slot reads the new one. The comparison keeps unchanged
// values silent, and a slot that writes the same value back ends there instead of looping.
template <typename T, typename Signal>
void assign(CustomMountPointEditorState *state, T &field, const T &value, Signal changed)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT(state->*changed)();
}

} // namespace

CustomMountPointEditorState::CustomMountPointEditorState(QObject *parent) : QObject(parent) {}

CustomMountPointEditorState &CustomMountPointEditorState::shared()
{
    // Also true after setShared was given null; the next call then creates a new object.
    if (!g_sharedCustomMountPointEditorState)
        g_sharedCustomMountPointEditorState = new CustomMountPointEditorState; // lives for the rest of the process
    return *g_sharedCustomMountPointEditorState;
}

// Swaps the pointer only. The caller stays responsible for the lifetime of the object it installs
// and can pass the returned pointer back later to restore the earlier state.
CustomMountPointEditorState *CustomMountPointEditorState::setShared(CustomMountPointEditorState *state)
{
    CustomMountPointEditorState *previous = g_sharedCustomMountPointEditorState;
    g_sharedCustomMountPointEditorState = state;
    return previous;
}

void CustomMountPointEditorState::setExpandedRowID(const std::optional<QString> &rowID)
{
    assign(this, m_expandedRowID, rowID, &CustomMountPointEditorState::expandedRowIDChanged);
}

void CustomMountPointEditorState::setMountPointPath(const QString &path)
{
    assign(this, m_mountPointPath, path, &CustomMountPointEditorState::mountPointPathChanged);
}

void CustomMountPointEditorState::setInlineError(const std::optional<QString> &error)
{
    assign(this, m_inlineError, error, &CustomMountPointEditorState::inlineErrorChanged);
}

void CustomMountPointEditorState::setPendingSavePath(const std::optional<QString> &path)
{
    assign(this, m_pendingSavePath, path, &CustomMountPointEditorState::pendingSavePathChanged);
}

void CustomMountPointEditorState::setShowCreateDirectoryAlert(bool shown)
{
    assign(this, m_showCreateDirectoryAlert, shown, &CustomMountPointEditorState::showCreateDirectoryAlertChanged);
}

void CustomMountPointEditorState::setShowNonEmptyDirectoryAlert(bool shown)
{
    assign(this, m_showNonEmptyDirectoryAlert, shown, &CustomMountPointEditorState::showNonEmptyDirectoryAlertChanged);
}

void CustomMountPointEditorState::setIsChoosingFolder(bool choosing)
{
    assign(this, m_isChoosingFolder, choosing, &CustomMountPointEditorState::isChoosingFolderChanged);
}

void CustomMountPointEditorState::insertSavingVolumeID(const QString &volumeID)
{
    // The ids form a set, not a count: after two inserts of the same id a single remove clears it.
    if (m_savingVolumeIDs.contains(volumeID))
        return;
    m_savingVolumeIDs.insert(volumeID);
    Q_EMIT savingVolumeIDsChanged();
}

void CustomMountPointEditorState::removeSavingVolumeID(const QString &volumeID)
{
    // Removing an id that is not in the set returns false and stays silent.
    if (m_savingVolumeIDs.remove(volumeID))
        Q_EMIT savingVolumeIDsChanged();
}

// Goes through the setters so that each prompt that was set emits its signal; on an already clear
// state nothing is emitted.
void CustomMountPointEditorState::clearPrompts()
{
    setInlineError(std::nullopt);
    setPendingSavePath(std::nullopt);
    setShowCreateDirectoryAlert(false);
    setShowNonEmptyDirectoryAlert(false);
    setIsChoosingFolder(false);
}

// Leaves the open row as it is. No path becomes a null string, which Qt treats as equal to an
// empty one, so an already empty field emits no signal.
void CustomMountPointEditorState::sync(const std::optional<QString> &path)
{
    setMountPointPath(path.value_or(QString()));
    clearPrompts();
}

void CustomMountPointEditorState::collapse()
{
    setExpandedRowID(std::nullopt);
    clearPrompts();
}

void CustomMountPointEditorState::recordCreatedFolders(const QStringList &folders, const QString &volumeID)
{
    // Without this return the subscript below would create an empty entry for the volume.
    if (folders.isEmpty())
        return;
    // Adds behind earlier folders: recording x and y, then z, leaves x, y, z.
    createdFolders[volumeID].append(folders);
}

} // namespace larkspire
