/*
 * Assembles the Settings window from a bundle of pointers and callbacks. Services::shared() fills
 * that bundle with the shared managers and real file dialogs; the constructor takes any such
 * bundle, fills some gaps from its own members and builds the three tab pages. A page whose
 * required services are absent is replaced by an empty widget with the same object name, so the
 * tabs keep their number and order while the matching accessor returns null.
 */
#include "Views/Settings/SettingsView.h"

#include "Managers/DiskMounter.h"
#include "Managers/DriveManager.h"
#include "Managers/HotkeyManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Platform/SystemInfo.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/KeychainManager.h"
#include "Views/Components/DialogAlertPresenter.h"
#include "Views/Settings/EditNetworkShareSheet.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Settings/GeneralSettingsView.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace larkspire {

SettingsView::Services SettingsView::Services::shared()
{
    Services services;
    services.defaults = &UserDefaults::standard();
    services.hotkeys = &HotkeyManager::shared();
    // Static because the services keep its address: it has to outlive this call, and the bundles
    // returned by later calls share it.
    static DialogAlertPresenter alerts;
    services.shares.rows = {&NetworkMountManager::shared(), &KeepAliveManager::shared(), &PersistenceManager::shared(),
                            &alerts, {}};
    services.shares.homeDirectory = Platform::current().paths->homeDirectory();
    // The dialog callbacks capture this text by value, since they run long after this function has
    // returned.
    const QString filter = QObject::tr("JSON (*.json)");
    services.shares.chooseExportFile = [filter](QWidget *parent, const QString &message) -> std::optional<QString> {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QFileDialog dialog(parent, QObject::tr("Export Shares"),
                           folder + u'/' + NetworkSharesSettingsView::exportFileName(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts a name that does not exist yet, which an export normally needs.
        dialog.setFileMode(QFileDialog::AnyFile);
        // Added only to a name typed without a suffix: "shares" becomes "shares.json", while
        // "shares.txt" stays as it is.
        dialog.setDefaultSuffix(QStringLiteral("json"));
        // A desktop's own save dialog has no place for a message: this one shows it under the file fields.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Qt's own dialog lays its fields out in a grid. Were the layout of another kind, the cast
        // would give null and the dialog would open without the note.
        if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
            auto *note = new QLabel(message, &dialog);
            note->setObjectName(QStringLiteral("exportPanelMessage"));
            note->setTextFormat(Qt::PlainText);
            note->setWordWrap(true);
            // Rows count from 0, so rowCount() is the index of a new row below the last: with 4
            // rows in use the note goes to row 4. It spans all columns.
            grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
    services.shares.chooseImportFile = [filter](QWidget *parent) -> std::optional<QString> {
        const QString path = QFileDialog::getOpenFileName(parent, QObject::tr("Import Shares from File"), QString(),
                                                          filter);
        // Qt reports a cancelled dialog as an empty path, which becomes the absent value the
        // callers expect.
        if (path.isEmpty())
            return std::nullopt;
        return path;
    };
    // Copies the manager pointers and the home directory out of services.shares, so those must be
    // filled before this line.
    EditNetworkShareSheet::Services editor{services.shares.rows.persistence, services.shares.rows.networkManager,
                                           services.shares.rows.keepAlive, &KeychainManager::shared(), &alerts,
                                           {}, services.shares.homeDirectory};
    // Must be set before the openEditor lambda below, which takes its own copy of editor; a later
    // change would not reach the sheets.
    editor.chooseFolder = [](QWidget *parent) -> std::optional<QString> {
        //: Open panel message
        const QString folder = QFileDialog::getExistingDirectory(parent, QObject::tr("Select custom mount directory"));
        if (folder.isEmpty())
            return std::nullopt;
        return folder;
    };
    services.shares.openEditor = [editor](QWidget *parent, const std::optional<NetworkShare> &share) {
        auto *sheet = new EditNetworkShareSheet(editor, share, parent);
        // open() returns at once while the sheet stays up, so the sheet has to live on the heap.
        // Deleting it on close keeps closed sheets from piling up under the parent.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    };

    Platform &platform = Platform::current();
    GeneralSettingsView::Services &general = services.general;
    general.defaults = services.defaults;
    general.diskMounter = DiskMounter::shared();
    general.persistence = &PersistenceManager::shared();
    general.keepAlive = &KeepAliveManager::shared();
    general.drives = &DriveManager::shared();
    general.shares = &NetworkMountManager::shared();
    general.desktop = platform.desktop;
    general.power = platform.power;
    general.alerts = &alerts;
    // Without platform information general.info keeps its default value.
    if (platform.info)
        general.info = *platform.info;
    general.homeDirectory = services.shares.homeDirectory;
    services.management = ManagementSettingsView::Services::shared(nullptr);
    return services;
}

// Qt::Window makes this a window of its own even when a parent is given.
SettingsView::SettingsView(const Services &services, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SettingsView"));
    setWindowTitle(tr("Larkspire Settings"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/larkspire.svg")));

    m_tabs = new QTabWidget(this);
    m_tabs->setDocumentMode(true);

    // Works on a copy because the services come in const. A value set in the general services
    // wins; the window-wide one only fills a gap.
    GeneralSettingsView::Services general = services.general;
    if (!general.defaults)
        general.defaults = services.defaults;
    if (!general.hotkeys)
        general.hotkeys = services.hotkeys;
    // The presenter is a member, so the address handed to the pages stays valid while the window
    // lives. Its parent is set before a page can use it.
    m_windowAlerts.parentWindow = this;
    if (!general.alerts)
        general.alerts = &m_windowAlerts;
    m_general = new GeneralSettingsView(general, new FullDiskAccessStatus(services.fullDiskAccessProbe, this), m_tabs);
    QWidget *management = nullptr;
    // Both are required: with only one of them m_management stays null and the tab gets an empty
    // page.
    if (services.management.persistence && services.management.drives) {
        ManagementSettingsView::Services managementServices = services.management;
        if (!managementServices.alerts) {
            m_windowAlerts.parentWindow = this;
            managementServices.alerts = &m_windowAlerts;
        }
        m_management = new ManagementSettingsView(managementServices, m_tabs);
        management = m_management;
    } else {
        management = new QWidget(m_tabs);
        management->setObjectName(QStringLiteral("ManagementSettingsView"));
    }
    QWidget *shares = nullptr;
    // The settings store alone decides here; the other services of the rows are not checked.
    if (services.shares.rows.persistence) {
        m_shares = new NetworkSharesSettingsView(services.shares, m_tabs);
        shares = m_shares;
    } else {
        shares = new QWidget(m_tabs);
        shares->setObjectName(QStringLiteral("NetworkSharesSettingsView"));
    }

    struct Tab {
        QWidget *page;
        QString title;
        const char *symbol;
    };
    // The order of this array is the order of the tabs, so index 0, selected below, is General.
    const Tab tabs[] = {{m_general, tr("General"), "gear"},
                        {management, tr("Management"), "slider.horizontal.3"},
                        {shares, tr("Network Shares"), "server.rack"}};
    const QColor ink = palette().color(QPalette::WindowText);
    for (const Tab &tab : tabs) {
        const QString symbol = QString::fromLatin1(tab.symbol);
        const int index = m_tabs->addTab(tab.page, SymbolIcon::symbolIcon(symbol, ink), tab.title);
        // An icon cannot be asked for its symbol, so the tab carries the name as its data.
        m_tabs->tabBar()->setTabData(index, symbol);
    }
    m_tabs->setCurrentIndex(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);

    // Resizable only within the bounds the tab contents are laid out for.
    setMinimumSize(460, 540);
    setMaximumSize(520, 800);
    resize(480, 640);

    // Closes as desktop windows do. A control that needs the key itself (a
    // shortcut being recorded) claims it first.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        // Each sequence gets its own QShortcut. With the window as parent and Qt's default window
        // context it works whichever control in the window has the focus.
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

} // namespace larkspire
