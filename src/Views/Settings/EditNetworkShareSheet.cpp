/*
 * Runs the dialog that adds or edits a network share: it builds the form, checks it as the user
 * types and stores the result. Field signals lead to refresh, which has makeShare build a
 * candidate share, validates it and sets the rows, preview, error text and Save button to match.
 * The password is read from and written to the keychain off the main thread, and the results come
 * back through the main queue. Meanwhile m_loadingPassword or m_saving holds Save back. A
 * successful save ends in SaveWrites::commit, called by finishSave while the sheet is open and by
 * the task itself once it was closed.
 */
#include "Views/Settings/FormToggle.h"
#include "Views/Settings/EditNetworkShareSheet.h"

#include "Managers/CustomMountPointValidator.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/MountPointClaims.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/NetworkMountPlan.h"
#include "Managers/NetworkSharePasswordSync.h"
#include "Managers/NetworkShareValidation.h"
#include "Managers/PersistenceManager.h"
#include "Utilities/AlertPresenting.h"
#include "Utilities/Dispatch.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/UUIDText.h"
#include "Views/Components/MonospaceFont.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/CaptionLabel.h"
#include "Views/Components/SheetPlacement.h"
#include "Views/Components/SystemColors.h"
#include "Views/Settings/SettingsSection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <atomic>

namespace larkspire {
namespace {

QCheckBox *symbolToggle(const QString &title, const char *symbol, QWidget *parent)
{
    return new FormToggle(title, QString::fromLatin1(symbol), parent);
}

/// A field under its label (symbol and title), as a form of the desktop's
/// settings shows them; the field's row is handed back for buttons beside it.
QHBoxLayout *labelledField(const char *symbol, const QString &title, QWidget *field, QVBoxLayout *rows,
                           QWidget *parent)
{
    QWidget *label = SettingsSection::symbolLabel(title, QString::fromLatin1(symbol), parent);
    // The label may hold several QLabels; those without text are passed over, and the rest get the
    // field as buddy, so a shortcut in the title moves the focus to the field.
    for (QLabel *text : label->findChildren<QLabel *>()) {
        if (!text->text().isEmpty())
            text->setBuddy(field);
    }
    rows->addWidget(label);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    // The field takes the spare width, so buttons the caller adds to the returned row keep their
    // own size beside it.
    row->addWidget(field, 1);
    rows->addLayout(row);
    return row;
}

} // namespace

EditNetworkShareSheet::EditNetworkShareSheet(const Services &services, const std::optional<NetworkShare> &shareToEdit,
                                             QWidget *parent)
    : QDialog(parent), m_services(services), m_shareToEdit(shareToEdit)
{
    setObjectName(QStringLiteral("EditNetworkShareSheet"));
    setWindowModality(Qt::WindowModal);
    // Its own size at least; over the Settings window it covers the whole window.
    setMinimumSize(460, 580);
    resize(minimumSize());
    new SheetPlacement(this);
    const bool editing = m_shareToEdit.has_value();
    setWindowTitle(editing ? tr("Edit Network Share") : tr("Add Network Share"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 18, 0, 0);
    outer->setSpacing(0);
    auto *title = SettingsSection::symbolLabel(windowTitle(), QStringLiteral("externaldrive.connected.to.line.below"),
                                               this, true);
    title->setObjectName(QStringLiteral("title"));
    outer->addWidget(title, 0, Qt::AlignHCenter);
    outer->addSpacing(12);

    // Only the form scrolls. The title and the button row sit in the outer layout, so the error
    // text and Save stay in view however tall the form grows.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *form = new QWidget(scroll);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(14);

    auto *general = new SettingsSection(tr("General"), QStringLiteral("pencil"), form);
    m_name = new QLineEdit(general);
    m_name->setPlaceholderText(tr("Optional (Defaults to share name)"));
    m_name->setAccessibleName(tr("Display Name"));
    labelledField("pencil", tr("Display Name"), m_name, general->rows(), general);
    layout->addWidget(general);

    auto *connection = new SettingsSection(tr("Connection"), QStringLiteral("network"), form);
    m_protocol = new QComboBox(connection);
    m_protocol->setAccessibleName(tr("Protocol"));
    labelledField("network", tr("Protocol"), m_protocol, connection->rows(), connection);
    //: Deprecated share protocol warning
    m_afpWarning = makeCaptionLabel(tr("Apple has removed support for AFP in modern macOS versions. Consider switching "
                                   "this share to SMB or NFS."),
                                connection);
    connection->rows()->addWidget(m_afpWarning);
    m_server = new QLineEdit(connection);
    m_server->setPlaceholderText(QStringLiteral("192.168.1.100"));
    m_server->setAccessibleName(tr("Server Address"));
    QHBoxLayout *serverRow = labelledField("server.rack", tr("Server Address"), m_server, connection->rows(), connection);
    m_browse = new QPushButton(tr("Browse Network…"), connection);
    // Push buttons in a QDialog are auto-default, so Return could press this one instead of Save
    // while it has the focus.
    m_browse->setAutoDefault(false);
    m_browse->setToolTip(tr("Find servers on this network"));
    connect(m_browse, &QPushButton::clicked, this, [this] { showServerPicker(); });
    serverRow->addWidget(m_browse);
    m_secure = symbolToggle(tr("Use HTTPS"), "lock.shield", connection);
    connection->rows()->addWidget(m_secure);
    m_plainHTTPWarning = makeCaptionLabel(
        tr("Plain HTTP sends the password unencrypted. Use it only on a network you trust."), connection);
    connection->rows()->addWidget(m_plainHTTPWarning);
    m_path = new QLineEdit(connection);
    m_path->setAccessibleName(tr("Share Name/Path"));
    labelledField("folder", tr("Share Name/Path"), m_path, connection->rows(), connection);
    m_preview = makeCaptionLabel(QString(), connection);
    // The preview is made from typed text; as plain text, characters such as < are shown and not
    // read as markup.
    m_preview->setTextFormat(Qt::PlainText);
    m_preview->setFont(MonospaceFont::font());
    connection->rows()->addWidget(m_preview);
    layout->addWidget(connection);

    auto *credentials = new SettingsSection(tr("Credentials"), QStringLiteral("lock"), form);
    m_nfsNote = makeCaptionLabel(tr("NFS mounts use host-based access; no credentials are required."), credentials);
    credentials->rows()->addWidget(m_nfsNote);
    // User name, password and guest hint share one container, so refresh swaps them for the NFS
    // note with a single call. The soft mount switch and its caption are grouped for the same
    // reason.
    m_credentials = new QWidget(credentials);
    auto *credentialRows = new QVBoxLayout(m_credentials);
    credentialRows->setContentsMargins(0, 0, 0, 0);
    m_username = new QLineEdit(m_credentials);
    m_username->setPlaceholderText(tr("Optional (Guest)"));
    m_username->setAccessibleName(tr("Username"));
    labelledField("person", tr("Username"), m_username, credentialRows, m_credentials);
    m_password = new QLineEdit(m_credentials);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setAccessibleName(tr("Password"));
    labelledField("key", tr("Password"), m_password, credentialRows, m_credentials);
    m_guestHint = makeCaptionLabel(tr("Enter a username to use a password. Without one, Larkspire connects as a guest."),
                               m_credentials);
    credentialRows->addWidget(m_guestHint);
    credentials->rows()->addWidget(m_credentials);
    layout->addWidget(credentials);

    auto *options = new SettingsSection(tr("Options"), QStringLiteral("slider.horizontal.3"), form);
    m_mountAtLogin = symbolToggle(tr("Mount at Login"), "arrow.right.circle", options);
    // The ticks set while building are the defaults for a new share: mount at login, keep mounted
    // and soft mount on, the others off. For an edited share loadExistingData replaces them with
    // the stored values.
    m_mountAtLogin->setChecked(true);
    options->rows()->addWidget(m_mountAtLogin);
    m_keepMounted = symbolToggle(tr("Keep Mounted"), "arrow.triangle.2.circlepath", options);
    m_keepMounted->setChecked(true);
    options->rows()->addWidget(m_keepMounted);
    m_readOnly = symbolToggle(tr("Mount Read-Only"), "lock.circle", options);
    options->rows()->addWidget(m_readOnly);
    options->rows()->addWidget(makeCaptionLabel(tr("Files on the share can be opened and copied but not changed or "
                                               "deleted. Applies the next time the share mounts."),
                                            options));
    m_softMountBox = new QWidget(options);
    auto *soft = new QVBoxLayout(m_softMountBox);
    soft->setContentsMargins(0, 0, 0, 0);
    m_softMount = symbolToggle(tr("Don’t Wait for an Unreachable Server (Soft Mount)"), "bolt.horizontal.circle",
                               m_softMountBox);
    m_softMount->setChecked(true);
    soft->addWidget(m_softMount);
    soft->addWidget(makeCaptionLabel(tr("If the server stops responding, the file manager and apps get an error instead of "
                                    "freezing until it is back, and the share is disconnected after about 30\u00a0seconds. A file "
                                    "being saved at that moment may not be saved. Applies the next time the share "
                                    "mounts."),
                                 m_softMountBox));
    options->rows()->addWidget(m_softMountBox);
    m_customMountPoint = new QLineEdit(options);
    m_customMountPoint->setPlaceholderText(QStringLiteral("~/larkspire/MyShare"));
    m_customMountPoint->setAccessibleName(tr("Custom Mount Point"));
    QHBoxLayout *mountRow = labelledField("folder.badge.gearshape", tr("Custom Mount Point"), m_customMountPoint,
                                          options->rows(), options);
    auto *choose = new QPushButton(tr("Choose…"), options);
    connect(choose, &QPushButton::clicked, this, &EditNetworkShareSheet::selectCustomMountFolder);
    mountRow->addWidget(choose);
    options->rows()->addWidget(makeCaptionLabel(tr("Leave empty to use default location"), options));
    layout->addWidget(options);
    layout->addStretch(1);
    scroll->setWidget(form);
    outer->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 10, 16, 12);
    m_cancel = new QPushButton(tr("Cancel"), this);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    m_error = new QLabel(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, SystemColors::red());
    m_error->setPalette(errorPalette);
    // The message shares the spare width 3 to 1 with the stretch before it, and wraps when that is
    // not enough.
    buttons->addWidget(m_error, 3);
    m_save = new QPushButton(tr("Save"), this);
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &EditNetworkShareSheet::saveShare);
    buttons->addWidget(m_save);
    outer->addLayout(buttons);

    // Both calls come before the connections, so filling the fields does not run refresh on a
    // half-filled form, and a stored server text does not pass through serverEdited, which could
    // change the protocol. The box must also have its items before the first refresh reads the
    // current protocol. The refresh at the end of the constructor then sets up the initial state
    // in one go.
    loadExistingData();
    fillProtocols();
    for (QLineEdit *field : {m_name, m_path, m_username, m_password, m_customMountPoint})
        connect(field, &QLineEdit::textChanged, this, &EditNetworkShareSheet::refresh);
    // The server field has its own slot because a pasted address can change the protocol and the
    // HTTPS switch too; that slot ends in refresh itself.
    connect(m_server, &QLineEdit::textChanged, this, &EditNetworkShareSheet::serverEdited);
    for (QCheckBox *box : {m_secure, m_mountAtLogin, m_keepMounted, m_readOnly, m_softMount})
        connect(box, &QCheckBox::toggled, this, &EditNetworkShareSheet::refresh);
    // A new choice can change the list itself: when a new share moves from AFP to SMB, the refill
    // drops the AFP entry. The refill blocks the box's signals, so this handler does not call
    // itself.
    connect(m_protocol, &QComboBox::currentIndexChanged, this, [this] {
        fillProtocols();
        refresh();
    });
    refresh();
}

ShareProtocol EditNetworkShareSheet::shareProtocol() const
{
    // Each item carries its protocol as an int in its data. An empty box gives an invalid variant,
    // which toInt turns into 0, so callers that may run before the box is filled test count()
    // first.
    return ShareProtocol(m_protocol->currentData().toInt());
}

// Selects a protocol even if the list lacks it. For a new share the list holds SMB, NFS and
// WebDAV; when an AFP service is picked, findData gives -1, the entry is appended and made
// current, and fillProtocols then rebuilds the list as the full set with AFP still selected.
void EditNetworkShareSheet::setShareProtocol(ShareProtocol shareProtocol)
{
    const int index = m_protocol->findData(int(shareProtocol));
    if (index >= 0)
        m_protocol->setCurrentIndex(index);
    else {
        m_protocol->addItem(ShareProtocols::label(shareProtocol), int(shareProtocol));
        m_protocol->setCurrentIndex(m_protocol->count() - 1);
        fillProtocols();
    }
}

// fillProtocols builds the list by the same AFP test, so a change to this rule has to be made in
// both places.
QList<ShareProtocol> EditNetworkShareSheet::availableProtocols() const
{
    const bool afp = (m_shareToEdit && m_shareToEdit->shareProtocol == ShareProtocol::afp)
                     || (m_protocol->count() > 0 && shareProtocol() == ShareProtocol::afp);
    if (afp)
        return ShareProtocols::all();
    // A new share never chooses AFP: it is kept only for shares saved with it.
    return {ShareProtocol::smb, ShareProtocol::nfs, ShareProtocol::webdav};
}

void EditNetworkShareSheet::fillProtocols()
{
    // The selection is carried over the rebuild. On the first call the box is still empty, so the
    // protocol comes from the edited share, or is SMB for a new one.
    const ShareProtocol current =
        m_protocol->count() > 0 ? shareProtocol() : (m_shareToEdit ? m_shareToEdit->shareProtocol : ShareProtocol::smb);
    // clear and addItem move the current index, and unblocked signals would lead straight back
    // into this method. It also means that no refresh follows by itself; callers that need one run
    // it afterwards.
    QSignalBlocker blocker(m_protocol);
    m_protocol->clear();
    const bool afp = (m_shareToEdit && m_shareToEdit->shareProtocol == ShareProtocol::afp)
                     || current == ShareProtocol::afp;
    const QList<ShareProtocol> protocols =
        afp ? ShareProtocols::all() : QList<ShareProtocol>{ShareProtocol::smb, ShareProtocol::nfs, ShareProtocol::webdav};
    for (ShareProtocol p : protocols)
        m_protocol->addItem(ShareProtocols::label(p), int(p));
    // findData gives -1 when the protocol is not in the list; max turns that into 0, the first
    // entry.
    m_protocol->setCurrentIndex(std::max(0, m_protocol->findData(int(current))));
}

// The path field wins. When it cleans to nothing, the path found in the server text stands in, so
// one full address in the server field can be enough for both.
QString EditNetworkShareSheet::cleanedSharePath() const
{
    const QString path = NetworkShare::cleanedSharePathInput(m_path->text());
    if (!path.isEmpty())
        return path;
    return NetworkShare::cleanedServerInput(m_server->text()).sharePath;
}

QString EditNetworkShareSheet::cleanedUsername() const
{
    // A password typed into the user name goes, as one in the server does.
    const QString user = NetworkShare::cleanedUsernameInput(m_username->text());
    // For NFS the server text is not searched for a user name: whatever the field gives is
    // returned, even if empty.
    if (!user.isEmpty() || shareProtocol() == ShareProtocol::nfs)
        return user;
    return NetworkShare::cleanedServerInput(m_server->text()).username;
}

NetworkShare EditNetworkShareSheet::makeShare() const
{
    NetworkShare share;
    // An edited share keeps its id, under which its password is looked up and by which
    // validationError leaves out its stored copy. A new share takes m_newID, so repeated calls
    // from refresh and saveShare describe the same share.
    share.id = m_shareToEdit ? m_shareToEdit->id : m_newID;
    const QString path = cleanedSharePath();
    share.name = NetworkShare::resolvedDisplayName(m_name->text(), path);
    share.server = NetworkShare::cleanedServerInput(m_server->text()).server;
    share.sharePath = path;
    share.username = cleanedUsername();
    share.mountAtLogin = m_mountAtLogin->isChecked();
    share.keepMounted = m_keepMounted->isChecked();
    share.shareProtocol = shareProtocol();
    share.readOnly = m_readOnly->isChecked();
    const QString mountPoint = m_customMountPoint->text().trimmed();
    // A folder typed with "." or ".." is kept resolved, so the path saved is
    // the folder checked and the one mounted at.
    if (!mountPoint.isEmpty() && CustomMountPointValidator::namesDotFolder(mountPoint)) {
        const QString home = m_services.homeDirectory.isEmpty() ? CustomMountPointValidator::defaultHomeDirectory()
                                                                : m_services.homeDirectory;
        // A path that starts at neither the root nor "~" counts from the home folder: with home
        // /home/me, "a/../b" is passed on as /home/me/a/../b before it is normalized. Paths
        // without a dot folder skip this and are stored as typed, apart from trimmed spaces.
        const bool anchored = mountPoint.startsWith(u'/') || mountPoint == u'~' || mountPoint.startsWith(QLatin1String("~/"));
        share.customMountPoint = CustomMountPointValidator::normalizedPath(anchored ? mountPoint : home + u'/' + mountPoint, home);
    } else if (!mountPoint.isEmpty()) {
        share.customMountPoint = mountPoint;
    }
    // The hidden switches must not leak into the share. Soft mount is kept only for NFS, and
    // secure is true for everything but WebDAV, whatever the boxes hold; an NFS share changed to
    // SMB is therefore stored with softMount false.
    share.softMount = share.shareProtocol == ShareProtocol::nfs && m_softMount->isChecked();
    share.secure = share.shareProtocol != ShareProtocol::webdav || m_secure->isChecked();
    // Checked and saved as it will be kept: no message echoes a password
    // typed into the name, the path or the server.
    return share.withoutServerPassword();
}

// Gives the message to show, or nothing. An unfinished form, with no server or no path, also gives
// nothing, so that a blank sheet does not open with an error. An empty result alone therefore does
// not mean the share can be saved; isValid tests the two fields again.
std::optional<QString> EditNetworkShareSheet::validationError() const
{
    if (NetworkShare::cleanedServerInput(m_server->text()).server.isEmpty() || cleanedSharePath().isEmpty())
        return std::nullopt;
    const NetworkShare candidate = makeShare();
    QList<NetworkShare> others;
    for (const NetworkShare &share : m_services.persistence->networkShares()) {
        // The stored copy of the share being edited is left out, or the share would be checked
        // against itself.
        if (share.id != candidate.id)
            others.append(share);
    }
    NetworkMountManager *manager = m_services.networkManager;
    return NetworkShareValidation::error(
        candidate, m_shareToEdit, others, [manager](const NetworkShare &s) { return manager->configuredMountPoint(s); },
        MountPointClaims::volumeClaims(m_services.persistence->customMountPoints()), m_services.homeDirectory);
}

bool EditNetworkShareSheet::isValid() const
{
    return !NetworkShare::cleanedServerInput(m_server->text()).server.isEmpty() && !cleanedSharePath().isEmpty()
           && !validationError();
}

void EditNetworkShareSheet::serverEdited(const QString &text)
{
    // The condition asks whether the optional is filled, not what it holds: a filled false also
    // selects WebDAV, with HTTPS switched off.
    if (const auto secure = NetworkShare::pastedWebDAVSecurity(text)) {
        // The switch's own signal would run refresh while the old protocol is still selected. The
        // call at the end covers both changes, also when WebDAV was already current and the box
        // emits nothing.
        QSignalBlocker blocker(m_secure);
        m_secure->setChecked(*secure);
        setShareProtocol(ShareProtocol::webdav);
    }
    refresh();
}

// Derives the whole visible state from the fields as they stand, so any signal may call it and in
// any order. It changes only labels, placeholders, visibility and enabled states, never a value
// whose change signal leads back here.
void EditNetworkShareSheet::refresh()
{
    const ShareProtocol current = shareProtocol();
    const bool nfs = current == ShareProtocol::nfs;
    const bool webdav = current == ShareProtocol::webdav;
    m_afpWarning->setVisible(current == ShareProtocol::afp);
    m_secure->setVisible(webdav);
    m_browse->setVisible(!webdav);
    m_plainHTTPWarning->setVisible(webdav && !m_secure->isChecked());
    //: NFS share path prompt
    m_path->setPlaceholderText(nfs ? tr("exports/public")
                                   //: WebDAV share path prompt
                                   : webdav ? tr("remote.php/dav/files/me")
                                            //: Share path prompt
                                            : tr("public"));
    m_nfsNote->setVisible(nfs);
    m_credentials->setVisible(!nfs);
    const bool hasUser = !cleanedUsername().isEmpty();
    // Locked while the stored password is being read, because applyLoadedPassword replaces the
    // field's text and would overwrite anything typed in the meantime.
    m_password->setEnabled(hasUser && !m_loadingPassword);
    m_guestHint->setVisible(!hasUser);
    m_softMountBox->setVisible(nfs);
    m_preview->setText(tr("Preview: %1").arg(NetworkMountPlan::connectionPreview(makeShare())));
    const auto error = validationError();
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    m_save->setEnabled(isValid() && !m_loadingPassword && !m_saving);
}

void EditNetworkShareSheet::loadExistingData()
{
    if (!m_shareToEdit)
        return;
    const NetworkShare &share = *m_shareToEdit;
    m_name->setText(share.name);
    m_server->setText(share.server);
    m_path->setText(share.sharePath);
    m_username->setText(share.username);
    m_mountAtLogin->setChecked(share.mountAtLogin);
    m_keepMounted->setChecked(share.keepMounted);
    m_readOnly->setChecked(share.readOnly);
    m_softMount->setChecked(share.softMount);
    m_secure->setChecked(share.secure);
    m_customMountPoint->setText(share.customMountPoint.value_or(QString()));
    // NFS uses no credentials, so the keychain is not asked. Returning before m_loadingPassword is
    // set leaves Save available at once.
    if (share.shareProtocol == ShareProtocol::nfs)
        return;
    // The Secret Service may wait on an unlock prompt or answer slowly: read it
    // off the main thread; the password field and Save wait for the answer.
    m_loadingPassword = true;
    KeychainManager *keychain = m_services.keychain;
    const QString account = UUIDText::upper(share.id);
    // The sheet may be gone before the read ends. The pointer is tested on the main thread, where
    // widgets are also destroyed, so it cannot become null between the test and the call. The
    // keychain manager is a raw pointer and has to outlive the task.
    const QPointer<EditNetworkShareSheet> sheet(this);
    Dispatch::global(
        [keychain, account, sheet] {
            const auto result = keychain->read(account);
            std::optional<QString> password;
            // Any other kind of result reaches the sheet as an empty optional, so the loading flag
            // is cleared after a failed read too.
            if (result.kind == KeychainManager::ReadResult::Kind::found)
                password = result.password;
            MainQueue::perform([sheet, password] {
                if (sheet)
                    sheet->applyLoadedPassword(password);
            });
        },
        QoS::UserInitiated);
}

void EditNetworkShareSheet::applyLoadedPassword(const std::optional<QString> &password)
{
    m_loadingPassword = false;
    // Not found, or a failed read: the field stays empty and nothing is shown.
    if (password) {
        // Kept apart from the field, so that the save can compare the password as it was stored
        // with the one now entered.
        m_loadedPassword = password;
        m_password->setText(*password);
    }
    // setText leads to refresh only if the text changes, so this call is what frees Save when the
    // password is missing or empty.
    refresh();
    // Sent after a missing or failed read as well, once the fields have settled.
    Q_EMIT passwordLoaded();
}

void EditNetworkShareSheet::selectCustomMountFolder()
{
    // The folder chooser is an optional callback: without one the button does nothing, and a
    // chooser that returns no folder leaves the field as it was.
    if (!m_services.chooseFolder)
        return;
    if (const auto folder = m_services.chooseFolder(this))
        m_customMountPoint->setText(*folder);
}

NetworkServicePickerSheet *EditNetworkShareSheet::showServerPicker()
{
    if (m_picker)
        return m_picker;
    m_picker = new NetworkServicePickerSheet([this](const BrowsedShareService &service) { applyPickedService(service); },
                                             m_services.picker, this);
    // The picker deletes itself on closing. open() returns at once, so the chosen service arrives
    // later through the callback and not as a result here.
    m_picker->setAttribute(Qt::WA_DeleteOnClose);
    m_picker->open();
    return m_picker;
}

// The order matters: setting the server text can run serverEdited, which may select WebDAV from
// the address. The protocol is set last so that the service's own one wins.
void EditNetworkShareSheet::applyPickedService(const BrowsedShareService &service)
{
    m_server->setText(service.address());
    setShareProtocol(service.shareProtocol);
}

// Held through a shared_ptr by both the sheet and the background task, so it lives until the later
// of the two lets go. The stage is atomic because two threads compete for it, and it leaves
// waiting only once, as both sides change it by compare-exchange from that value.
struct EditNetworkShareSheet::PendingSave {
    enum Stage { waiting, atStore, dropped };
    /// The task moves it to `atStore` as it reaches the store, Cancel to
    /// `dropped` before that; whichever comes first wins.
    std::atomic<int> stage{waiting};
    /// The sheet was closed meanwhile (main thread only).
    bool sheetClosed = false;
};

void EditNetworkShareSheet::saveShare()
{
    // Without the loaded password the sync could not tell a kept password from a new one.
    if (!isValid() || m_loadingPassword || m_saving)
        return;
    // Everything the task needs is copied here on the main thread. Widgets must not be read from
    // another thread, and the sheet may be gone before the task ends.
    const NetworkShare share = makeShare();
    m_saving = true;
    // With m_saving set this disables Save, so a second click cannot start another save.
    refresh();
    const NetworkSharePasswordSync sync{m_services.keychain};
    const std::optional<NetworkShare> original = m_shareToEdit;
    const QString password = m_password->text();
    const std::optional<QString> loadedPassword = m_loadedPassword;
    const QPointer<EditNetworkShareSheet> sheet(this);
    // Carries the managers and the original share by itself, so the task can complete the save
    // without the sheet.
    const SaveWrites writes{m_services.persistence, m_services.networkManager, m_services.keepAlive, m_shareToEdit};
    const auto pending = std::make_shared<PendingSave>();
    m_pendingSave = pending;
    const QString mountFolder = m_services.networkManager->configuredMountPoint(share);
    Dispatch::global(
        [sync, share, original, password, loadedPassword, sheet, writes, pending, mountFolder] {
            int expected = PendingSave::waiting;
            if (!pending->stage.compare_exchange_strong(expected, PendingSave::atStore))
                return; // cancelled before it reached the store: nothing is written
            // The folder rules read the disk (a link on the way, a file at the
            // end): here, off the main thread, before anything is stored.
            std::optional<QString> message = CustomMountPointValidator::folderError(mountFolder);
            // A folder error skips the keychain, so a refused folder leaves the stored password
            // untouched. The share's record comes last, in commit, and only if there is no
            // message; a failed password write therefore leaves the list of shares as it was.
            if (!message)
                message = sync.sync(share, original, password, loadedPassword);
            MainQueue::perform([sheet, share, message, writes, pending] {
                // Both tests are needed: a rejected dialog can still exist as an object, so the
                // pointer alone does not tell that the user has closed it.
                if (sheet && !pending->sheetClosed) {
                    sheet->finishSave(share, message);
                    return;
                }
                // The sheet was closed while the store was written: the save
                // ends as it would have with the sheet open.
                if (message) {
                    Log::network().error("A share could not be saved after its editor closed: %{public}s",
                                         {*message});
                    return;
                }
                // The password is already written at this point. Storing the share as well keeps
                // the two in agreement, although Cancel was pressed in between.
                writes.commit(share);
            });
        },
        QoS::UserInitiated);
}

// Escape and closing the window also come through here, as QDialog turns both into a reject. With
// no save running it just closes the dialog.
void EditNetworkShareSheet::reject()
{
    if (m_pendingSave) {
        int expected = PendingSave::waiting;
        // The result is not needed. If the task is still waiting it will now stop before writing
        // anything; if it has reached the store the exchange fails, the stage stays atStore and
        // the task finishes the save without the sheet.
        m_pendingSave->stage.compare_exchange_strong(expected, PendingSave::dropped);
        m_pendingSave->sheetClosed = true;
        m_pendingSave.reset();
        m_saving = false;
    }
    QDialog::reject();
}

// Second half of a save, run on the main thread by both callers after the password was stored. The
// original share decides the course: if there is none the share is added, otherwise its record is
// updated and the keep-alive manager is told.
void EditNetworkShareSheet::SaveWrites::commit(const NetworkShare &share) const
{
    // A mount of the old endpoint must no longer count as this share.
    if (original && !original->hasSameEndpoint(share))
        networkManager->forgetAdoption(share.id);
    if (!original) {
        persistence->addNetworkShare(share);
    } else {
        persistence->updateNetworkShare(share);
        keepAlive->shareWasEdited(share.id);
    }
}

// After a failure the sheet stays open with its fields as typed. m_saving is cleared before
// refresh, which would otherwise keep Save disabled, and the pending save is dropped so that a
// later Cancel finds nothing to stop.
void EditNetworkShareSheet::finishSave(const NetworkShare &share, const std::optional<QString> &message)
{
    m_saving = false;
    m_pendingSave.reset();
    if (message) {
        refresh();
        m_services.alerts->present(AppAlert::basic(tr("Could Not Save Share"), *message));
        return;
    }
    SaveWrites{m_services.persistence, m_services.networkManager, m_services.keepAlive, m_shareToEdit}.commit(share);
    accept();
}

} // namespace larkspire
