#pragma once

#include "Managers/CustomMountPointValidator.h"
#include "Managers/PersistenceManager.h"
#include "Models/DiskModels.h"
#include "Views/Main/PopoverServices.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace larkspire {

class ActivityIndicator;
class CustomMountPointEditorState;

/// The small form under a volume row that sets, changes or removes the
/// volume's custom mount point. Save checks the folder off the main thread
/// within 2 seconds, asks (inside the form, so the popover stays open) before
/// creating a missing folder or using one that is not empty, hands the change
/// to the settings store and shows the outcome in the form, in an alert or on
/// the feedback panel. All its state lives in the shared editor state, so a
/// re-rendered row keeps it; one editor is open in the whole popover.
class InlineCustomMountPointEditor : public QWidget {
    Q_OBJECT
public:
    /// The time limit of the folder check, in seconds.
    static constexpr double checkTimeout = 2.0;

    /// `services` gives the settings store, the disk inventory, the remount and
    /// the folder chooser; the state is the shared one.
    InlineCustomMountPointEditor(const Volume &volume, const QString &rowID,
                                 std::shared_ptr<const PopoverServices> services, QWidget *parent = nullptr);

    /// The volume as the latest render lists it.
    void setVolume(const Volume &volume);
    const Volume &volume() const { return m_context.volume; }

    /// Save: removes the custom mount point for an empty field, else checks the folder.
    void save();
    /// "Choose Folder".
    void chooseFolder();
    /// "Create" of the create-folder confirmation.
    void createPendingDirectoryAndSave();
    /// "Use Folder" of the non-empty-folder confirmation, and an empty folder's save.
    void commitPendingSave();

    QLineEdit *pathField() const { return m_field; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *chooseButton() const { return m_choose; }
    QPushButton *defaultPathButton() const { return m_defaultPath; }
    QLabel *errorLabel() const { return m_error; }
    /// The create-folder confirmation and its buttons.
    QFrame *createConfirmation() const { return m_createConfirmation; }
    QPushButton *createButton() const { return m_create; }
    QPushButton *createCancelButton() const { return m_createCancel; }
    /// The non-empty-folder confirmation and its buttons.
    QFrame *nonEmptyConfirmation() const { return m_nonEmptyConfirmation; }
    QPushButton *useFolderButton() const { return m_useFolder; }
    QPushButton *nonEmptyCancelButton() const { return m_nonEmptyCancel; }
    ActivityIndicator *savingIndicator() const { return m_spinner; }

    /// What a change needs once the form may be gone: the shared state, the
    /// volume, the row and the services.
    struct Context {
        Volume volume;
        QString rowID;
        std::shared_ptr<const PopoverServices> services;
        QPointer<CustomMountPointEditorState> state;
    };

    /// Ends a change: the feedback panel and a remount after success, the
    /// message in the form (or an alert when the form was closed) after a
    /// failure, and the clean-up of folders made for a change that did not happen.
    static void finishUpdate(const PersistenceManager::CustomMountPointUpdateResult &result, const Context &context,
                             const QString &successMessage);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    /// Scrolls the list it is in so the whole editor can be seen, once laid out.
    void bringIntoSight();
    void build();
    void apply();
    bool isSaving() const;
    static void continueSave(const Context &context, const CustomMountPointValidator::Check &check,
                             const QString &path);
    static void commitPendingSave(const Context &context);

    Context m_context;
    bool m_awaitsSight = true;

    QLineEdit *m_field = nullptr;
    QWidget *m_folderButtons = nullptr;
    QPushButton *m_choose = nullptr;
    QPushButton *m_defaultPath = nullptr;
    QLabel *m_error = nullptr;
    QFrame *m_createConfirmation = nullptr;
    QPushButton *m_create = nullptr;
    QPushButton *m_createCancel = nullptr;
    QFrame *m_nonEmptyConfirmation = nullptr;
    QPushButton *m_useFolder = nullptr;
    QPushButton *m_nonEmptyCancel = nullptr;
    QPushButton *m_cancel = nullptr;
    ActivityIndicator *m_spinner = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace larkspire
