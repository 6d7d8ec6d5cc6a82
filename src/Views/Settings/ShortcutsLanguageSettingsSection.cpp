/*
 * Ties the hot-key switch, the recorder rows and the language picker to stored settings. The
 * switch only writes its setting; the change signal then comes back to `hotkeysEnabledChanged`,
 * which corrects the switch and rebuilds the rows, so a change made elsewhere takes the same path.
 * All rows share one recording action kept here, and each change to it refreshes every row. The
 * language is read once, written on each choice and followed by a restart offer. Alerts, process
 * start and quit go through the services, of which the functions may be absent.
 */
#include "Views/Settings/FormToggle.h"
#include "Views/Settings/ShortcutsLanguageSettingsSection.h"

#include "Managers/HotkeyManager.h"
#include "Platform/UserDefaults.h"
#include "Utilities/LanguageSelection.h"
#include "Utilities/Log.h"
#include "Views/Components/AlertDialog.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/CaptionLabel.h"
#include "Views/Settings/ShortcutRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QVBoxLayout>

namespace larkspire {
namespace {

// Holds a one-element list for a chosen language and is absent for the system default.
const QString kAppleLanguages = QStringLiteral("AppleLanguages");

// The picker's texts by code: each language in its own name, the same in every language.
QString languageTitle(const QString &code)
{
    // The only translated title. `tr` is qualified with the class because a free function has no
    // translation context of its own.
    if (code == QLatin1String("system"))
        return ShortcutsLanguageSettingsSection::tr("System Default");
    if (code == QLatin1String("en"))
        return QStringLiteral("English");
    if (code == QLatin1String("fr"))
        return QStringLiteral("Français");
    if (code == QLatin1String("uk"))
        return QStringLiteral("Українська");
    if (code == QLatin1String("ru"))
        return QStringLiteral("Русский");
    if (code == QLatin1String("vi"))
        return QStringLiteral("Tiếng Việt");
    if (code == QLatin1String("zh-Hans"))
        return QStringLiteral("中文（简体）");
    if (code == QLatin1String("zh-Hant"))
        return QStringLiteral("中文（繁體）");
    // A picker code without a title above still gets an entry, shown as the bare code.
    return code;
}

} // namespace

ShortcutsLanguageSettingsSection::Services ShortcutsLanguageSettingsSection::Services::standard()
{
    Services services;
    // Blocks in `exec` until the dialog closes, so callers can use the answer on the next line.
    services.ask = [](QWidget *parent, const QString &title, const QString &message, const QStringList &buttons) {
        AlertDialog dialog(title, message, AppAlert::Style::informational, buttons, parent);
        dialog.exec();
        return dialog.answer().button;
    };
    // `error` is written without a check when the start fails, so callers must pass a valid
    // pointer; on success it stays untouched.
    services.startDetached = [](const QString &program, const QStringList &arguments, QString *error) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        if (process.startDetached())
            return true;
        *error = process.errorString();
        return false;
    };
    // Queued, so the quit runs once control is back in the event loop and `relaunchApp` and its
    // callers have returned.
    services.quit = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    services.program = QCoreApplication::applicationFilePath();
    // The first argument is the program name, which `program` already covers: "app --x" leaves
    // just "--x".
    services.arguments = QCoreApplication::arguments().mid(1);
    return services;
}

ShortcutsLanguageSettingsSection::ShortcutsLanguageSettingsSection(UserDefaults &defaults,
                                                                   HotkeyManager &hotkeyManager, QWidget *parent)
    : ShortcutsLanguageSettingsSection(defaults, hotkeyManager, Services::standard(), parent)
{
}

ShortcutsLanguageSettingsSection::ShortcutsLanguageSettingsSection(UserDefaults &defaults,
                                                                   HotkeyManager &hotkeyManager, Services services,
                                                                   QWidget *parent)
    : SettingsSection(tr("Shortcuts & Language"), QStringLiteral("slider.horizontal.below.rectangle"), parent),
      m_defaults(defaults), m_hotkeyManager(hotkeyManager), m_services(std::move(services))
{
    setObjectName(QStringLiteral("ShortcutsLanguageSettingsSection"));

    m_toggle = new FormToggle(tr("Enable Keyboard Shortcuts"), QStringLiteral("keyboard"), this);
    m_toggle->setObjectName(HotkeyManager::enabledKey);
    // Set before `toggled` is connected, so showing the stored value writes nothing back.
    m_toggle->setChecked(m_defaults.boolValue(HotkeyManager::enabledKey, false));
    // Only the setting is written: the hot-key manager follows it by itself.
    connect(m_toggle, &QCheckBox::toggled, this, [this](bool on) {
        // An absent key reads as false, so the second test lets an explicit "off" be stored too. A
        // value already stored is not written again.
        if (m_defaults.boolValue(HotkeyManager::enabledKey, false) != on
            || !m_defaults.contains(HotkeyManager::enabledKey))
            m_defaults.setValue(HotkeyManager::enabledKey, on);
    });
    rows()->addWidget(m_toggle);

    m_rowsBox = new QWidget(this);
    m_rowsBox->setObjectName(QStringLiteral("shortcutRows"));
    auto *rowsLayout = new QVBoxLayout(m_rowsBox);
    rowsLayout->setContentsMargins(0, 2, 0, 2);
    rowsLayout->setSpacing(8);
    rows()->addWidget(m_rowsBox);
    // Needs `m_rowsBox` and its layout, both set up just above.
    buildRows();

    auto *languageLine = new QHBoxLayout;
    languageLine->addWidget(symbolLabel(tr("Language"), QStringLiteral("globe"), this), 1);
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("languagePicker"));
    m_language->setAccessibleName(tr("Language"));
    for (const QString &code : LanguageSelection::pickerCodes())
        m_language->addItem(languageTitle(code), code);
    // Read once: afterwards the picker is the only source.
    const QString current = LanguageSelection::selectionFromStored(m_defaults.value(kAppleLanguages));
    // `findData` gives -1 for a code the picker does not list; `max` turns that into 0, the first
    // entry.
    m_language->setCurrentIndex(std::max(0, m_language->findData(current)));
    // Connected after the initial selection, which would otherwise write the language and ask for
    // a restart each time the section is created.
    connect(m_language, &QComboBox::currentIndexChanged, this,
            [this](int index) { languageChanged(m_language->itemData(index).toString()); });
    languageLine->addWidget(m_language);
    rows()->addLayout(languageLine);

    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (key == HotkeyManager::enabledKey)
            hotkeysEnabledChanged();
    });
}

QString ShortcutsLanguageSettingsSection::selectedLanguage() const
{
    return m_language->currentData().toString();
}

// Rebuilds from nothing: the old rows and the hint go, and new ones are made only while hot keys
// are on. The constructor and `hotkeysEnabledChanged` call it.
void ShortcutsLanguageSettingsSection::buildRows()
{
    auto *layout = static_cast<QVBoxLayout *>(m_rowsBox->layout());
    // `takeAt` hands over the layout item but not its widget, so both are deleted here.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_rows.clear();
    const bool enabled = m_defaults.boolValue(HotkeyManager::enabledKey, false);
    // Remembers which state the rows stand for, so `hotkeysEnabledChanged` can tell a real change
    // from a repeated one.
    m_rowsBuiltEnabled = enabled;
    m_rowsBox->setVisible(enabled);
    if (!enabled)
        return;
    // Each row gets a copy of these two functions, but all of them reach the same
    // `m_recordingShortcut`, so at most one action records at a time.
    const ShortcutRow::RecordingBinding binding{
        [this] { return m_recordingShortcut; },
        [this](std::optional<HotkeyAction> action) { setRecordingShortcut(action); }};
    for (HotkeyAction action : HotkeyActions::allCases()) {
        auto *row = new ShortcutRow(HotkeyActions::localizedName(action), action, binding, enabled,
                                    [this](const QString &message) { showConflict(message); }, m_hotkeyManager,
                                    m_rowsBox);
        layout->addWidget(row);
        m_rows.append(row);
    }
    const QString hintText = HotkeyShortcut::systemNotation() == KeyNotation::desktopNames
                                 ? tr("Click a shortcut to record a new key combination. It must include Super or "
                                      "Ctrl. Some shortcuts may be reserved by the desktop or another app.")
                                 : tr("Click a shortcut to record a new key combination. It must include ⌘ or ⌃. "
                                      "Some shortcuts may be reserved by macOS or another app.");
    QLabel *hint = makeCaptionLabel(hintText, m_rowsBox);
    hint->setObjectName(QStringLiteral("shortcutHint"));
    layout->addWidget(hint);
}

void ShortcutsLanguageSettingsSection::hotkeysEnabledChanged()
{
    const bool enabled = m_defaults.boolValue(HotkeyManager::enabledKey, false);
    if (m_toggle->isChecked() != enabled) {
        // Without the blocker, removing the key while the switch is on would restore it: the value
        // reads false, the switch goes off, and its handler would find the key missing and write
        // it.
        QSignalBlocker blocker(m_toggle);
        m_toggle->setChecked(enabled);
    }
    // A signal that brings no new value keeps the rows, and with them a recording in progress.
    if (enabled != m_rowsBuiltEnabled) {
        // Cleared before the rebuild because new rows read it in their constructor and would
        // otherwise show a recording that has ended.
        m_recordingShortcut.reset();
        buildRows();
    }
}

void ShortcutsLanguageSettingsSection::setRecordingShortcut(std::optional<HotkeyAction> action)
{
    // Stored before the loop, since each row reads it back through the binding. All rows refresh,
    // not just the one concerned, because a recording also hides the others' warnings.
    m_recordingShortcut = action;
    for (ShortcutRow *row : std::as_const(m_rows))
        row->refresh();
}

void ShortcutsLanguageSettingsSection::showConflict(const QString &message)
{
    if (m_services.ask)
        m_services.ask(this, tr("Shortcut Already Assigned"), message, {tr("OK")});
}

void ShortcutsLanguageSettingsSection::languageChanged(const QString &code)
{
    // "system" drops the key instead of storing the word; "fr" is stored as the list ["fr"].
    if (code == QLatin1String("system"))
        m_defaults.remove(kAppleLanguages);
    else
        m_defaults.setValue(kAppleLanguages, QStringList{code});
    // The choice is already saved here, so without an alert function it simply waits for the next
    // launch.
    if (!m_services.ask)
        return;
    const int answer = m_services.ask(this, tr("Restart Required"),
                                      tr("Please restart Larkspire for the language change to take effect."),
                                      {tr("Restart Now"), tr("Later")});
    // 0 is the first button, Restart Now. Later (1) and a dialog closed without a choice (-1)
    // leave the application running.
    if (answer == 0)
        relaunchApp();
}

void ShortcutsLanguageSettingsSection::relaunchApp()
{
    QString error;
    // A missing start function counts as a failed start, with an empty error text.
    const bool started = m_services.startDetached
        && m_services.startDetached(m_services.program, m_services.arguments, &error);
    // Quits only after the new process has started, so a failure leaves the user with the running
    // one.
    if (started) {
        if (m_services.quit)
            m_services.quit();
        return;
    }
    Log::app().error("Could not relaunch Larkspire: %{public}s", {error});
    if (m_services.ask)
        m_services.ask(this, tr("Could Not Restart"),
                       tr("Larkspire could not restart itself. Start it again from the desktop’s application menu."), {tr("OK")});
}

} // namespace larkspire
