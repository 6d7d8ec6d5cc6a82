/*
 * Edits the folder at which a volume mounts, in a form within the volume's row. The widgets write
 * to the shared CustomMountPointEditorState, whose signals lead to apply(), which brings the
 * widgets in line with it. save() normalises the path and has it checked; continueSave() then
 * shows an error, asks a question or goes on to commitPendingSave(), and finishUpdate() deals with
 * the outcome. A volume's ID stands in savingVolumeIDs() during each asynchronous step and is
 * removed in its callback. Those callbacks hold a copy of Context, not the widget, so they can
 * finish after the editor is gone.
 */
#include "Views/Main/InlineCustomMountPointEditor.h"

#include "Managers/CreatedMountPointFolders.h"
#include "Managers/DriveManager.h"
#include "Managers/MountPointClaims.h"
#include "Managers/NetworkMountTable.h"
#include "Models/CustomMountPointEditorState.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/AppAlert.h"
#include "Utilities/SymbolicText.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/FeedbackHUD.h"
#include "Views/Components/SystemColors.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace larkspire {
namespace {

/// A folder of this machine as the Mac sees it: inside the simulated folder
/// the folder's own prefix goes.
QString macPath(const QString &local)
{
    // Paths are changed only for a simulated root; with no platform installed or no path service
    // there is no prefix to remove.
    if (!Platform::isInstalled() || !Platform::current().paths || !Platform::current().paths->isSimulated())
        return local;
    const QString root = Platform::current().paths->simulatedRoot();
    // Cutting the prefix off the root itself would leave an empty string, so it is mapped to "/"
    // first.
    if (local == root)
        return QStringLiteral("/");
    // The added slash keeps a sibling with the same beginning out. With the root /tmp/sim,
    // /tmp/sim/Volumes/A becomes /Volumes/A, while /tmp/simple stays as it is.
    if (local.startsWith(root + u'/'))
        return local.mid(root.size());
    return local;
}

// Uses the validator's own default, so the shortened paths and the share claims in save() start
// from the same home folder.
QString homeDirectory() { return CustomMountPointValidator::defaultHomeDirectory(); }

/// The path with the home folder written as "~".
QString abbreviatingHome(const QString &path)
{
    const QString home = QDir::cleanPath(homeDirectory());
    // With an empty home the prefix tested below would be "/", and /mnt/a would come out as
    // ~/mnt/a.
    if (home.isEmpty() || home == QLatin1String("/"))
        return path;
    if (path == home)
        return QStringLiteral("~");
    // For the home /home/ann, /home/ann/Disk becomes ~/Disk; the slash in the test leaves
    // /home/anna/Disk alone.
    if (path.startsWith(home + u'/'))
        return u'~' + path.mid(home.size());
    return path;
}

// The factor applies to the size the font has now, so repeated calls multiply. Bold is set either
// way: leaving the argument out makes a bold font regular.
QFont smaller(QFont font, qreal factor, bool bold = false)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

QLabel *wrappingLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Paths and volume names are outside text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(smaller(label->font(), 0.85));
    return label;
}

/// Turns a popup window into a tool window while a dialog over it is open: a
/// popup takes every click and closes on one outside it, which would close the
/// popover under the dialog. The returned function puts the popup back.
std::function<void()> holdPopupOpen(QWidget *window)
{
    // A window that is no popup, or isn't showing, needs no holding. The caller still gets a
    // function it can call without a test.
    if (!window || window->windowType() != Qt::Popup || !window->isVisible())
        return [] {};
    // Both are saved before the change, because setWindowFlags() hides the window and may move it;
    // that is also why geometry and show() follow it here and in the returned function.
    const Qt::WindowFlags flags = window->windowFlags();
    const QRect geometry = window->geometry();
    window->setWindowFlags((flags & ~Qt::WindowType_Mask) | Qt::Tool | Qt::FramelessWindowHint
                           | Qt::WindowStaysOnTopHint);
    window->setGeometry(geometry);
    window->show();
    // The window may be destroyed while the dialog is open, so the returned function holds a
    // guarded pointer to it.
    const QPointer<QWidget> guard(window);
    return [guard, flags, geometry] {
        // A window closed or hidden in the meantime stays that way; showing it here would reopen
        // it.
        if (!guard || !guard->isVisible())
            return;
        guard->setWindowFlags(flags);
        guard->setGeometry(geometry);
        guard->show();
        guard->raise();
        guard->activateWindow();
    };
}

/// The folder dialog: folders only, one, new folders allowed, "Choose".
void chooseFolderWithDialog(QWidget *host, const QString &startFolder,
                            std::function<void(const std::optional<QString> &)> done)
{
    // The popup is changed before the dialog exists, so it is already a tool window when the
    // dialog takes the clicks.
    const std::function<void()> release = holdPopupOpen(host ? host->window() : nullptr);
    auto *dialog = new QFileDialog(host);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    //: Choose button
    dialog->setLabelText(QFileDialog::Accept, QCoreApplication::translate("InlineCustomMountPointEditor", "Choose"));
    // The editor's paths are in the form macPath() returns, the dialog works on local ones: the
    // start folder is translated here and the chosen one back in the handler.
    if (!startFolder.isEmpty())
        dialog->setDirectory(Platform::localPath(startFolder));
    dialog->setWindowModality(host ? Qt::WindowModal : Qt::ApplicationModal);
    // finished arrives for acceptance and for dismissal, so done runs in both cases, with no value
    // after a dismissal.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, release, done](int outcome) {
        std::optional<QString> chosen;
        if (outcome == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            chosen = macPath(QDir::cleanPath(dialog->selectedFiles().constFirst()));
        // The popup is put back before done is called, because done activates the host window.
        release();
        done(chosen);
    });
    // open() returns at once; the result comes through the handler above.
    dialog->open();
}

} // namespace

void InlineCustomMountPointEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Opened on a row near the bottom, the editor lies below the visible part
    // of the list. The list learns its new height in the same pass, so the
    // scroll waits for the next turn of the loop.
    if (m_awaitsSight && height() > 0)
        QTimer::singleShot(0, this, &InlineCustomMountPointEditor::bringIntoSight);
}

// Several resizes may each queue a call before the first one runs. That one clears the flag and
// the later ones return, so the list is scrolled once and not again when the form grows later.
void InlineCustomMountPointEditor::bringIntoSight()
{
    if (!m_awaitsSight)
        return;
    m_awaitsSight = false;
    // Takes the nearest scroll area above the editor and leaves 8 pixels above or below it.
    // Without such an ancestor nothing is scrolled.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(ancestor)) {
            area->ensureWidgetVisible(this, 0, 8);
            return;
        }
    }
}

InlineCustomMountPointEditor::InlineCustomMountPointEditor(const Volume &volume, const QString &rowID,
                                                           std::shared_ptr<const PopoverServices> services,
                                                           QWidget *parent)
    : QWidget(parent), m_context{volume, rowID, std::move(services), &CustomMountPointEditorState::shared()}
{
    // After this m_context.services is not null and is used unchecked below; its members may still
    // be unset.
    if (!m_context.services)
        m_context.services = std::make_shared<PopoverServices>();
    setObjectName(QStringLiteral("InlineCustomMountPointEditor"));
    // The widgets have to exist before the signals are connected and before apply() runs, since
    // apply() uses them without null tests.
    build();
    CustomMountPointEditorState *state = m_context.state;
    for (auto signal : {&CustomMountPointEditorState::mountPointPathChanged,
                        &CustomMountPointEditorState::inlineErrorChanged,
                        &CustomMountPointEditorState::showCreateDirectoryAlertChanged,
                        &CustomMountPointEditorState::showNonEmptyDirectoryAlertChanged,
                        &CustomMountPointEditorState::isChoosingFolderChanged,
                        &CustomMountPointEditorState::savingVolumeIDsChanged})
        connect(state, signal, this, &InlineCustomMountPointEditor::apply);
    // Brings the new form in line with state that was set before it was connected, such as a path
    // or an open question.
    apply();
}

void InlineCustomMountPointEditor::build()
{
    auto *frame = new QFrame(this);
    // The name is the selector of the style sheet below. A plain QFrame selector would also reach
    // the labels and the confirmation boxes inside, which are frames themselves, and give each a
    // border.
    frame->setObjectName(QStringLiteral("editorFrame"));
    // The control background, rounded, with a faint outline.
    frame->setStyleSheet(QStringLiteral("QFrame#editorFrame { background: palette(base); border-radius: 8px;"
                                        " border: 1px solid rgba(128, 128, 128, 40); }"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto *stack = new QVBoxLayout(frame);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(8);

    m_field = new QLineEdit(frame);
    m_field->setObjectName(QStringLiteral("pathField"));
    //: Custom mount point path field
    m_field->setAccessibleName(tr("Folder Path"));
    //: Custom mount point path placeholder
    m_field->setPlaceholderText(SymbolicText::localized("InlineCustomMountPointEditor", "Custom Mount Point Path Prompt",
                                                        "/home/you/Mounts/Volume"));
    m_field->setClearButtonEnabled(true);
    stack->addWidget(m_field);
    // The state holds the path and the field mirrors it. apply() closes the circle by writing back
    // a differing text only.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_context.state)
            m_context.state->setMountPointPath(text);
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { save(); });

    // The two buttons share a container, so apply() can disable both at once and ask whether the
    // keyboard focus is on either.
    m_folderButtons = new QWidget(frame);
    auto *folderRow = new QHBoxLayout(m_folderButtons);
    folderRow->setContentsMargins(0, 0, 0, 0);
    folderRow->setSpacing(8);
    //: Choose folder button
    m_choose = new QPushButton(tr("Choose Folder"), m_folderButtons);
    m_choose->setObjectName(QStringLiteral("chooseFolderButton"));
    //: Default path button
    m_defaultPath = new QPushButton(tr("Default Path"), m_folderButtons);
    m_defaultPath->setObjectName(QStringLiteral("defaultPathButton"));
    for (QPushButton *button : {m_choose, m_defaultPath}) {
        button->setFont(smaller(button->font(), 0.85));
        folderRow->addWidget(button);
    }
    folderRow->addStretch(1);
    stack->addWidget(m_folderButtons);
    connect(m_choose, &QPushButton::clicked, this, &InlineCustomMountPointEditor::chooseFolder);
    // Only the form is reset here. The stored mount point goes when Save is pressed, where an
    // empty path means removal. The error and the pending path belonged to the old text and go
    // with it.
    connect(m_defaultPath, &QPushButton::clicked, this, [this] {
        if (!m_context.state)
            return;
        m_context.state->setMountPointPath(QString());
        m_context.state->setInlineError(std::nullopt);
        m_context.state->setPendingSavePath(std::nullopt);
    });

    QLabel *helper = wrappingLabel(QStringLiteral("helperText"), frame);
    //: Custom mount point helper text
    helper->setText(SymbolicText::localized(
        "InlineCustomMountPointEditor", "Custom Mount Point System Helper",
        "The volume mounts at this folder from now on. The rule is written to /etc/fstab, which asks for an "
        "administrator password. Leave the field empty to use the default location."));
    // The label's own palette is copied and changed in one role, which leaves its other colours as
    // they were.
    QPalette helperPalette = helper->palette();
    helperPalette.setColor(QPalette::WindowText, SystemColors::secondary(this));
    helper->setPalette(helperPalette);
    stack->addWidget(helper);

    m_error = wrappingLabel(QStringLiteral("inlineError"), frame);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, SystemColors::red());
    m_error->setPalette(errorPalette);
    stack->addWidget(m_error);

    // The confirmations stand inside the form: a dialog would take the popover's
    // clicks away and close it.
    const auto confirmation = [&](const QString &name, const QString &title, const QString &message,
                                  const QString &confirmTitle, QPushButton *&confirm, QPushButton *&cancel) {
        // Builds one box and hands its two buttons back through the reference parameters. Each box
        // is added to the form at the time of the call, so both stand between the error text and
        // the Cancel and Save row.
        auto *box = new QFrame(frame);
        box->setObjectName(name);
        box->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->setSpacing(4);
        QLabel *titleLabel = wrappingLabel(QStringLiteral("title"), box);
        // wrappingLabel() has already scaled the font by 0.85. Dividing by 0.85 undoes that and
        // 0.9 is then the real factor: 10 points became 8.5 and end at 9.
        titleLabel->setFont(smaller(titleLabel->font(), 1.0 / 0.85 * 0.9, true));
        titleLabel->setText(title);
        layout->addWidget(titleLabel);
        QLabel *messageLabel = wrappingLabel(QStringLiteral("message"), box);
        messageLabel->setText(message);
        layout->addWidget(messageLabel);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        //: Cancel button
        cancel = new QPushButton(tr("Cancel"), box);
        cancel->setObjectName(QStringLiteral("cancel"));
        confirm = new QPushButton(confirmTitle, box);
        confirm->setObjectName(QStringLiteral("confirm"));
        confirm->setDefault(true);
        buttons->addWidget(cancel);
        buttons->addWidget(confirm);
        layout->addLayout(buttons);
        stack->addWidget(box);
        return box;
    };
    // The buttons' texts are looked up in statements of their own: inside the
    // calls below, after SymbolicText::, the message extractor would file them
    // under that namespace instead of this class.
    //: Create button
    const QString createTitle = tr("Create");
    //: Use folder button
    const QString useFolderTitle = tr("Use Folder");
    m_createConfirmation = confirmation(
        QStringLiteral("createConfirmation"),
        //: Create folder alert title
        SymbolicText::localized("InlineCustomMountPointEditor", "Create Folder Title", "Create the Folder?"),
        //: Create folder alert message
        SymbolicText::localized("InlineCustomMountPointEditor", "Create Folder Message",
                                "The folder does not exist yet. Create it and use it as the mount point?"),
        createTitle, m_create, m_createCancel);
    m_nonEmptyConfirmation = confirmation(
        QStringLiteral("nonEmptyConfirmation"),
        //: Non-empty folder alert title
        SymbolicText::localized("InlineCustomMountPointEditor", "Folder Not Empty Title", "The Folder Is Not Empty"),
        //: Non-empty folder alert message
        SymbolicText::localized("InlineCustomMountPointEditor", "Folder Not Empty Message",
                                "While the volume is mounted there, the folder's contents are hidden under it. "
                                "Use it anyway?"),
        useFolderTitle, m_useFolder, m_nonEmptyCancel);
    // The question is closed before the work starts. The state's signal lets apply() move the
    // keyboard off the button before its box is hidden.
    connect(m_create, &QPushButton::clicked, this, [this] {
        if (m_context.state)
            m_context.state->setShowCreateDirectoryAlert(false);
        createPendingDirectoryAndSave();
    });
    // The check has already found an existing folder, so there is nothing to create and the
    // pending path can be committed directly.
    connect(m_useFolder, &QPushButton::clicked, this, [this] {
        if (m_context.state)
            m_context.state->setShowNonEmptyDirectoryAlert(false);
        commitPendingSave();
    });
    // Dismissing keeps the pending path; the next answer or opening replaces it.
    connect(m_createCancel, &QPushButton::clicked, this, [this] {
        if (m_context.state)
            m_context.state->setShowCreateDirectoryAlert(false);
    });
    connect(m_nonEmptyCancel, &QPushButton::clicked, this, [this] {
        if (m_context.state)
            m_context.state->setShowNonEmptyDirectoryAlert(false);
    });

    auto *actions = new QHBoxLayout;
    //: Cancel button
    m_cancel = new QPushButton(tr("Cancel"), frame);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // Framed like Save beside it, in the same smaller type.
    m_cancel->setFont(smaller(m_cancel->font(), 0.85, false));
    actions->addWidget(m_cancel);
    actions->addStretch(1);
    m_spinner = new ActivityIndicator(ActivityIndicator::small, frame);
    m_spinner->setObjectName(QStringLiteral("savingIndicator"));
    //: Custom mount point save in progress
    m_spinner->setAccessibleName(tr("Saving…"));
    actions->addWidget(m_spinner);
    //: Save button
    m_save = new QPushButton(tr("Save"), frame);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setFont(smaller(m_save->font(), 0.85, true));
    actions->addWidget(m_save);
    stack->addLayout(actions);
    // Cancel stays enabled during a save. Collapsing doesn't stop the work under way; its
    // callbacks compare the expanded row with their own to decide whether the form may still be
    // changed.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_context.state)
            m_context.state->collapse();
    });
    connect(m_save, &QPushButton::clicked, this, &InlineCustomMountPointEditor::save);
}

// Replaces the form's copy of the volume. A save in progress keeps the one it started with, as it
// holds its own Context.
void InlineCustomMountPointEditor::setVolume(const Volume &volume)
{
    m_context.volume = volume;
    apply();
}

// Goes by the volume's ID, so saving one volume doesn't lock the form of another, though all of
// them share the state.
bool InlineCustomMountPointEditor::isSaving() const
{
    return m_context.state && m_context.state->savingVolumeIDs().contains(m_context.volume.id);
}

// Brings all widgets in line with the state and may be called at any time. The order is fixed:
// note what is new, move the focus off controls about to go, update the widgets, then place the
// focus.
void InlineCustomMountPointEditor::apply()
{
    CustomMountPointEditorState *state = m_context.state;
    if (!state)
        return;
    const bool saving = isSaving();
    const bool folderButtons = !saving && !state->isChoosingFolder();
    const bool asksCreate = state->showCreateDirectoryAlert();
    const bool asksNonEmpty = state->showNonEmptyDirectoryAlert();
    // Has to be worked out before the boxes are shown below, as afterwards a new question looks
    // like an old one. isVisibleTo() asks about the box within the form, whatever the visibility
    // of the form itself.
    const bool newQuestion = (asksCreate && !m_createConfirmation->isVisibleTo(this))
        || (asksNonEmpty && !m_nonEmptyConfirmation->isVisibleTo(this));

    // A focused control that is disabled or hidden hands the keyboard on to the
    // next one in the window, out of the form: to the header's tiles, where Space
    // collapses every section, the open question with them. The form holds it
    // meanwhile.
    QWidget *focus = window()->focusWidget();
    const bool focusInside = focus && isAncestorOf(focus);
    // If an earlier pass already gave the form itself the keyboard, there is nothing to move.
    if (focusInside && focus != this) {
        // One case for each way a control is about to go: field and Save lock during a save, the
        // folder buttons also while a folder is being chosen, and each box with its question.
        const bool losing = (saving && (focus == m_field || focus == m_save))
            || (!folderButtons && m_folderButtons->isAncestorOf(focus))
            || (!asksCreate && m_createConfirmation->isAncestorOf(focus))
            || (!asksNonEmpty && m_nonEmptyConfirmation->isAncestorOf(focus));
        if (losing)
            setFocus(Qt::OtherFocusReason);
    }

    // setText() puts the cursor at the end, so writing back an equal text would make it jump while
    // the user types in the middle.
    if (m_field->text() != state->mountPointPath())
        m_field->setText(state->mountPointPath());
    // Enabled before the focus is placed below, because a disabled field can't take the keyboard.
    m_field->setEnabled(!saving);
    m_folderButtons->setEnabled(folderButtons);
    m_save->setEnabled(!saving);
    m_spinner->setVisible(saving);
    m_error->setVisible(state->inlineError().has_value());
    m_error->setText(state->inlineError().value_or(QString()));
    m_createConfirmation->setVisible(asksCreate);
    m_nonEmptyConfirmation->setVisible(asksNonEmpty);

    // If the keyboard was elsewhere in the window, a change of state must not pull it into the
    // form.
    if (!focusInside)
        return;
    // A question takes the keyboard on its answer, as a dialog's default button
    // does; once the form works again the keyboard goes back to the field.
    if (newQuestion)
        (asksCreate ? m_create : m_useFolder)->setFocus(Qt::OtherFocusReason);
    else if (window()->focusWidget() == this && !saving)
        m_field->setFocus(Qt::OtherFocusReason);
}

void InlineCustomMountPointEditor::save()
{
    CustomMountPointEditorState *state = m_context.state;
    PersistenceManager *persistence = m_context.services->persistence;
    if (!state || !persistence || isSaving())
        return;
    // An error from the previous attempt would otherwise stay on show beside the running check.
    state->setInlineError(std::nullopt);
    const QString path = CustomMountPointValidator::normalizedPath(state->mountPointPath());
    // The normalised path goes back into the state, so the field shows the text that is being
    // checked and stored.
    state->setMountPointPath(path);
    // Copied because the callbacks can outlive this widget, and because setVolume() may change
    // m_context meanwhile. The reference below points into the copy.
    const Context context = m_context;
    const Volume &volume = context.volume;

    // An empty path asks for the default location. There is no folder to check, so this goes
    // straight to the removal and on to finishUpdate().
    if (path.isEmpty()) {
        state->insertSavingVolumeID(volume.id);
        //: Custom mount point removed; %1 = the volume's name
        const QString message = tr("“%1” will mount at its default location again.").arg(volume.name);
        persistence->removeCustomMountPoint(volume, [context, message](const auto &result) {
            finishUpdate(result, context, message);
        });
        return;
    }

    // Locks the form before the check begins; a second Return or click is then turned away by
    // isSaving() above.
    state->insertSavingVolumeID(volume.id);
    // Collects the folders already assigned, those of volumes and those of network shares, for the
    // validator to hold the path against.
    QList<MountPointClaims::Claim> claims = MountPointClaims::volumeClaims(persistence->customMountPoints());
    const QString home = homeDirectory();
    claims.append(MountPointClaims::shareClaims(persistence->networkShares(), [&home](const NetworkShare &share) {
        return NetworkMountTable::configuredMountPoint(share, home);
    }));
    // The disk's UUID, or its device identifier where it has none, joined to the volume's ID:
    // without a UUID, disk4 and disk4s1 give "disk4-disk4s1".
    const QString claimKey = volume.diskUUID.value_or(volume.deviceIdentifier) + u'-' + volume.id;
    CustomMountPointValidator::check(path, volume, claims, claimKey, checkTimeout,
                                     [context, path](const CustomMountPointValidator::Check &check) {
                                         if (!context.state)
                                             return;
                                         // Removed before continueSave(), because
                                         // commitPendingSave() refuses to start while the ID is in
                                         // the set. It also comes before the row test, so that a
                                         // closed editor doesn't leave its volume locked.
                                         context.state->removeSavingVolumeID(context.volume.id);
                                         // Closed, or another row's editor opened meanwhile.
                                         if (context.state->expandedRowID() != context.rowID)
                                             return;
                                         continueSave(context, check, path);
                                     });
}

// Runs when the check is over and picks one of four ways on: an error, the question about
// creating, the question about contents, or an immediate commit.
void InlineCustomMountPointEditor::continueSave(const Context &context, const CustomMountPointValidator::Check &check,
                                                const QString &path)
{
    CustomMountPointEditorState &state = *context.state;
    using Kind = CustomMountPointValidator::Check::Kind;
    switch (check.kind) {
    case Kind::invalid:
        state.setInlineError(check.text);
        return;
    case Kind::inspectFailed:
        //: Custom mount point validation; %1 = the system's description
        state.setInlineError(SymbolicText::localized("InlineCustomMountPointEditor", "Custom Mount Point Inspect Error",
                                                     "The folder could not be read: %1")
                                 .arg(check.text));
        return;
    case Kind::timedOut:
        //: Custom mount point validation
        state.setInlineError(SymbolicText::localized(
            "InlineCustomMountPointEditor", "Custom Mount Point Check Timed Out",
            "Checking the folder took too long. The disk that holds it may not be responding."));
        return;
    // This kind covers a missing path and a plain file as well; the fields of the check tell them
    // apart below.
    case Kind::directory:
        break;
    }
    // Set before the branches, since commitPendingSave() and the handlers of both questions take
    // the path from here and not from the field, which can be edited while a question is open.
    state.setPendingSavePath(path);
    if (!check.exists) {
        state.setShowCreateDirectoryAlert(true);
    } else if (!check.isDirectory) {
        //: Custom mount point validation
        state.setInlineError(SymbolicText::localized("InlineCustomMountPointEditor", "Custom Mount Point Must Be Folder",
                                                     "The mount point must be a folder, not a file."));
    } else if (check.isEmpty) {
        commitPendingSave(context);
    } else {
        state.setShowNonEmptyDirectoryAlert(true);
    }
}

// Answers the question about creating: makes the pending folder with any missing parents, then
// commits. Without a pending path, or during a save, it does nothing.
void InlineCustomMountPointEditor::createPendingDirectoryAndSave()
{
    CustomMountPointEditorState *state = m_context.state;
    if (!state || !state->pendingSavePath() || isSaving())
        return;
    const QString path = *state->pendingSavePath();
    // Listed before anything is created, as afterwards the new folders can't be told from old
    // ones. If only /a exists, /a/b/c gives /a/b/c and /a/b, the deepest first.
    QStringList missing;
    if (path.startsWith(u'/')) {
        QString current = path;
        while (current != QLatin1String("/") && current.startsWith(u'/') && !QFileInfo::exists(Platform::localPath(current))) {
            missing.append(current);
            // Steps to the parent. For /b the last slash is at 0, and the left part would be
            // empty, so "/" is used and ends the loop.
            const qsizetype slash = current.lastIndexOf(u'/');
            current = slash <= 0 ? QStringLiteral("/") : current.left(slash);
        }
    }
    // Made as the folder rules walk it (no link followed from their trusted
    // start), so the folder checked is the one made, inside the simulated
    // root or anywhere else the rules allow.
    const CustomMountPointValidator::CreatedFolders made = CustomMountPointValidator::createFolders(path);
    // Creation can fail halfway, with some parents already made. The list names just those folders
    // that were absent before, so one that stood there earlier isn't handed over for removal.
    if (made.error) {
        CreatedMountPointFolders::removeInBackground(missing);
        // A link met on the way is refused with the validator's own message;
        // any other failure gets its cause in the user's language and a way out.
        if (made.throughLink) {
            state->setInlineError(*made.error);
            return;
        }
        //: Custom mount point validation; %1 = why, one sentence
        state->setInlineError(SymbolicText::localized("InlineCustomMountPointEditor", "Custom Mount Point Create Error",
                                                      "The folder could not be created. %1 Choose a folder you may "
                                                      "write to, such as one in your home folder.")
                                  .arg(CustomMountPointValidator::folderCreationCause(made.errorNumber)));
        return;
    }
    // Recorded under the volume's ID before the commit, because finishUpdate() looks there for the
    // folders to remove if the update fails or is cancelled.
    state->recordCreatedFolders(missing, m_context.volume.id);
    commitPendingSave();
}

// For the handlers that run inside the widget; continueSave() has just a Context and calls the
// other form.
void InlineCustomMountPointEditor::commitPendingSave()
{
    commitPendingSave(m_context);
}

void InlineCustomMountPointEditor::commitPendingSave(const Context &context)
{
    CustomMountPointEditorState *state = context.state;
    PersistenceManager *persistence = context.services->persistence;
    // Needs an ID that isn't in the saving set, which is why the check's callback takes it out
    // first. A second confirmation during the update stops here.
    if (!state || !persistence || !state->pendingSavePath() || state->savingVolumeIDs().contains(context.volume.id))
        return;
    // Copied out of the state, so the message and the stored rule name the same folder even if the
    // pending path changes. Only the message gets the shortened form with "~".
    const QString path = *state->pendingSavePath();
    state->insertSavingVolumeID(context.volume.id);
    //: Custom mount point saved; %1 = the volume's name, %2 = the folder
    const QString message = QCoreApplication::translate("InlineCustomMountPointEditor", "“%1” will now mount at %2.")
                                .arg(context.volume.name, abbreviatingHome(path));
    persistence->applyCustomMountPoint(path, context.volume, [context, message](const auto &result) {
        finishUpdate(result, context, message);
    });
}

// Ends a removal as well as a change. The volume is unlocked for each kind of result, while the
// form is touched only if its row is still the expanded one.
void InlineCustomMountPointEditor::finishUpdate(const PersistenceManager::CustomMountPointUpdateResult &result,
                                                const Context &context, const QString &successMessage)
{
    CustomMountPointEditorState *state = context.state;
    QStringList created;
    bool isCurrentRow = false;
    if (state) {
        state->removeSavingVolumeID(context.volume.id);
        isCurrentRow = state->expandedRowID() == context.rowID;
        // take() also empties the entry. After a success the folders are in use and simply drop
        // out of the record; the other two results remove them.
        created = state->createdFolders.take(context.volume.id);
    }
    DriveManager *drives = context.services->driveManager;
    using Kind = PersistenceManager::CustomMountPointUpdateResult::Kind;
    switch (result.kind) {
    case Kind::success: {
        FeedbackHUD::show(successMessage, QStringLiteral("checkmark.circle.fill"), HUDTint::success);
        // The listed volume, as it is now: only a mounted one moves to its new place.
        if (drives && drives->physicalDisks() && context.services->remountVolume) {
            // The volume in the context dates from the start of the save and may have been mounted
            // or unmounted since, so the current one is looked up by its ID.
            for (const PhysicalDisk &disk : *drives->physicalDisks()) {
                bool found = false;
                for (const Volume &volume : disk.allVolumes()) {
                    if (volume.id != context.volume.id)
                        continue;
                    found = true;
                    if (volume.isMounted)
                        context.services->remountVolume(volume);
                    // Leaves the inner loop only; the found flag ends the outer one, so at most
                    // one volume is remounted.
                    break;
                }
                if (found)
                    break;
            }
        }
        if (state && isCurrentRow)
            state->collapse();
        return;
    }
    // The folders made for this attempt are taken back. The message goes into the form if it is
    // still open on this row, otherwise into an alert, so that it isn't lost with the closed
    // editor.
    case Kind::failure:
        CreatedMountPointFolders::removeInBackground(created);
        if (state && isCurrentRow) {
            state->setInlineError(result.message);
        } else if (drives) {
            //: Alert title
            drives->setUserActionError(AppAlert::basic(
                QCoreApplication::translate("InlineCustomMountPointEditor", "Custom Mount Point"), result.message));
        }
        return;
    // A cancelled update shows no message, and the form stays open with its path for another try.
    case Kind::cancelled:
        CreatedMountPointFolders::removeInBackground(created);
        return;
    }
}

void InlineCustomMountPointEditor::chooseFolder()
{
    CustomMountPointEditorState *state = m_context.state;
    // One choice at a time: isChoosingFolder() stays true until the callback below runs.
    if (!state || isSaving() || state->isChoosingFolder())
        return;
    const QString start = CustomMountPointValidator::normalizedPath(state->mountPointPath());
    state->setIsChoosingFolder(true);
    // The state can name a window for the dialog. If it is gone or is no widget, the editor's own
    // window serves.
    QWidget *host = qobject_cast<QWidget *>(state->hostWindow.data());
    if (!host)
        host = window();
    // The choice may come back after the editor or the window has been destroyed, so the callback
    // holds guarded pointers and doesn't capture this.
    const QPointer<CustomMountPointEditorState> guard = state;
    auto done = [guard, host = QPointer<QWidget>(host)](const std::optional<QString> &folder) {
        if (guard) {
            if (folder) {
                guard->setMountPointPath(*folder);
                guard->setInlineError(std::nullopt);
            }
            // Cleared after a dismissal too, otherwise the folder buttons would stay disabled. The
            // path is changed only when a folder was chosen, and saving it remains a step of its
            // own.
            guard->setIsChoosingFolder(false);
        }
        if (host)
            host->activateWindow();
    };
    // A chooser supplied by the services replaces the dialog. It has to call done in the same way,
    // with no value on dismissal, as nothing else here resets the choosing flag.
    if (m_context.services->chooseFolder)
        m_context.services->chooseFolder(host, start, done);
    else
        chooseFolderWithDialog(host, start, done);
}

} // namespace larkspire
