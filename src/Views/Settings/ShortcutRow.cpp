/*
 * Works as a thin view over two outside states: the combinations held by the hot-key manager and
 * the recording action shared through the binding. User input goes outward, from the recorder's
 * callbacks through `setRecording` and `store`, and from the clear button straight to the manager.
 * It comes back through `refresh`, which reads both states again and sets the recorder, the clear
 * button and the warning line. `refresh` runs at the end of construction and on three manager
 * signals, and it must also be called by whoever changes the shared recording action.
 */
#include "Views/Settings/ShortcutRow.h"

#include "Managers/HotkeyManager.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"
#include "Views/Settings/ShortcutRecorderButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace larkspire {
namespace {

// The two actions excluded here never show the clear button, even while they hold a combination.
bool isOptional(HotkeyAction action)
{
    return action != HotkeyAction::unmountAll && action != HotkeyAction::mountAll;
}

// Scales relative to the label's own font, so a 10 pt font gives 8.5 pt.
QFont shortcutCaptionFont(QFont font)
{
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

} // namespace

// `hotkeysEnabled` is kept as given and not updated later, so a change of the setting needs new
// rows; the section's `buildRows` creates them.
ShortcutRow::ShortcutRow(const QString &description, HotkeyAction action, RecordingBinding recordingShortcut,
                         bool hotkeysEnabled, std::function<void(const QString &)> onConflict,
                         HotkeyManager &hotkeyManager, QWidget *parent)
    : QWidget(parent), m_description(description), m_action(action),
      m_recordingShortcut(std::move(recordingShortcut)), m_hotkeysEnabled(hotkeysEnabled),
      m_onConflict(std::move(onConflict)), m_hotkeyManager(hotkeyManager)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    auto *title = new QLabel(description, this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(shortcutCaptionFont(title->font()));
    QPalette secondary = title->palette();
    secondary.setColor(QPalette::WindowText, SystemColors::secondary(this));
    title->setPalette(secondary);
    line->addWidget(title);
    line->addStretch(1);
    line->addSpacing(8);

    m_recorder = new ShortcutRecorderButton(this);
    m_recorder->setFixedSize(150, 26);
    m_recorder->setRecorderLabel(description);
    // Both callbacks only report. The recorder's look changes later, when `refresh` sets the
    // resulting state on it.
    m_recorder->onShortcut = [this](const HotkeyShortcut &shortcut) { store(shortcut); };
    m_recorder->onRecordingChanged = [this](bool recording) { setRecording(recording); };
    line->addWidget(m_recorder, 0, Qt::AlignVCenter);

    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("clearShortcut"));
    m_clear->setAutoRaise(true);
    m_clear->setIcon(SymbolIcon::symbolIcon(QStringLiteral("xmark.circle.fill"), SystemColors::secondary(this)));
    const QString clearText = tr("Clear Shortcut", "Tooltip");
    m_clear->setToolTip(clearText);
    m_clear->setAccessibleName(clearText);
    // No `refresh` here: the row follows when the manager signals the change.
    connect(m_clear, &QToolButton::clicked, this, [this] { m_hotkeyManager.clearShortcut(m_action); });
    line->addWidget(m_clear);
    column->addLayout(line);

    m_warning = new QWidget(this);
    auto *warningLine = new QHBoxLayout(m_warning);
    warningLine->setContentsMargins(0, 0, 0, 0);
    warningLine->setSpacing(4);
    auto *symbol = new QLabel(m_warning);
    symbol->setPixmap(SymbolIcon::symbol(QStringLiteral("exclamationmark.triangle.fill"), 12, SystemColors::orange(),
                                         devicePixelRatioF()));
    symbol->setAccessibleName(QString());
    warningLine->addWidget(symbol);
    m_warningText = new QLabel(m_warning);
    m_warningText->setTextFormat(Qt::PlainText);
    m_warningText->setFont(shortcutCaptionFont(m_warningText->font()));
    m_warningText->setWordWrap(true);
    warningLine->addWidget(m_warningText, 1);
    column->addWidget(m_warning, 0, Qt::AlignRight);

    // With the row as receiver, these connections end when it is deleted. That matters because the
    // section deletes its rows while the manager lives on.
    connect(&m_hotkeyManager, &HotkeyManager::shortcutsChanged, this, &ShortcutRow::refresh);
    connect(&m_hotkeyManager, &HotkeyManager::unavailableShortcutsChanged, this, &ShortcutRow::refresh);
    connect(&m_hotkeyManager, &HotkeyManager::duplicateShortcutsChanged, this, &ShortcutRow::refresh);
    refresh();
}

QString ShortcutRow::alreadyUsedMessage(HotkeyAction by)
{
    return tr("Already used by %1. Choose a different shortcut.",
              "Duplicate keyboard shortcut warning; %1 = the other action's name")
        .arg(HotkeyActions::localizedName(by));
}

// Asks `isHidden`, not `isVisible`, so the text is also returned while a parent widget is not on
// screen.
QString ShortcutRow::warningText() const
{
    return m_warning->isHidden() ? QString() : m_warningText->text();
}

void ShortcutRow::refresh()
{
    const std::optional<HotkeyShortcut> shortcut = m_hotkeyManager.shortcut(m_action);
    const std::optional<HotkeyAction> recording = m_recordingShortcut.get();
    m_recorder->setShortcut(shortcut);
    // With no recording the optional is empty and equals no action, so the recorder is set to not
    // recording.
    m_recorder->setRecording(recording == m_action);
    m_clear->setVisible(isOptional(m_action) && shortcut.has_value());
    // Tests whether any action records, not just this one, so one recording clears the warnings of
    // all rows sharing the binding.
    const std::optional<QString> warning = recording ? std::nullopt : currentWarning();
    m_warningText->setText(warning.value_or(QString()));
    m_warning->setVisible(warning.has_value());
}

// The first match wins: a combination without ⌘ or ⌃ that is also a duplicate gets only the
// modifier message.
std::optional<QString> ShortcutRow::currentWarning() const
{
    if (const std::optional<HotkeyShortcut> shortcut = m_hotkeyManager.shortcut(m_action);
        shortcut && !shortcut->hasCommandOrControl())
        return HotkeyShortcut::systemNotation() == KeyNotation::desktopNames
                   ? tr("This shortcut needs Super or Ctrl. Click it to record a new one.")
                   : tr("This shortcut needs ⌘ or ⌃. Click it to record a new one.");
    // The value found under this action is the other action, whose name goes into the message.
    if (const auto other = m_hotkeyManager.duplicateShortcuts().constFind(m_action);
        other != m_hotkeyManager.duplicateShortcuts().cend())
        return alreadyUsedMessage(*other);
    if (m_hotkeyManager.unavailableShortcuts().contains(m_action))
        return tr("This shortcut is used by another app. Choose a different one.");
    return std::nullopt;
}

// Starting claims the shared recording for this action and stops the manager's listening. Ending
// gives up both, but only while this action still holds the recording.
void ShortcutRow::setRecording(bool recording)
{
    if (recording) {
        m_recordingShortcut.set(m_action);
        m_hotkeyManager.stopListening();
        return;
    }
    // A recorder that loses the focus to another row's recording leaves that one alone.
    if (m_recordingShortcut.get() != m_action)
        return;
    m_recordingShortcut.set(std::nullopt);
    // Listening resumes only if hot keys were on when the row was built, so ending a recording
    // can't turn on what the setting keeps off.
    if (m_hotkeysEnabled)
        m_hotkeyManager.startListening();
}

void ShortcutRow::store(const HotkeyShortcut &shortcut)
{
    // A returned action is the one already holding the combination. An empty result means no
    // conflict, and nothing is shown.
    if (const std::optional<HotkeyAction> holder = m_hotkeyManager.setShortcut(shortcut, m_action)) {
        if (m_onConflict)
            m_onConflict(alreadyUsedMessage(*holder));
    }
    // The recording ends either way, as the recorder's own end would.
    setRecording(false);
}

} // namespace larkspire
