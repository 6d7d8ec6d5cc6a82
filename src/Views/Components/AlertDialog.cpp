/*
 * Builds a modal alert from an AppAlert or from plain texts, and reports what the user pressed and
 * typed. Both constructors go through build, which creates the icon, texts and buttons; the alert
 * constructor then adds a rename or a password area, which needs the text column and the buttons
 * that build left in the members. While the alert is open, edits in the field enable or disable
 * the first button. A pressed button stores its index and closes the dialog, after which answer
 * gathers the index and the field contents.
 */
#include "Views/Components/AlertDialog.h"

#include "Views/Components/SystemColors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace larkspire {
namespace {

constexpr int iconSize = 48;
constexpr int textWidth = 300;
// The widest the texts grow to show a long word (a path, a file name) whole.
constexpr int widestTextWidth = 640;

// Room for the widest unbreakable word of the texts: a label wraps at spaces
// only, and cuts a word longer than its line.
int widthForWords(const QFontMetrics &metrics, const QStringList &texts)
{
    // Starts at the normal width, so short or empty texts give 300. A word 420 pixels wide gives
    // 422, the 2 being slack so the word does not touch the limit, and one of 900 pixels is held
    // at 640.
    int width = textWidth;
    for (const QString &text : texts)
        for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            width = std::max(width, metrics.horizontalAdvance(word) + 2);
    return std::min(width, widestTextWidth);
}

QString cancelTitle()
{
    //: Cancel button
    return AlertDialog::tr("Cancel");
}

// The order is a contract: index 0 becomes the default button and the one the accessories enable
// and disable, and the index is what answer reports. In the two-button alerts the action therefore
// comes first and the way out second. A kind not tested here gets a single OK.
QStringList buttonTitles(const AppAlert &alert)
{
    const auto &kind = alert.kind.value;
    if (std::holds_alternative<RenameVolumeAppAlert>(kind))
        //: Rename button
        return {AlertDialog::tr("Rename"), cancelTitle()};
    if (std::holds_alternative<LockedVolumeAppAlert>(kind))
        //: Unlock button
        return {AlertDialog::tr("Unlock"), cancelTitle()};
    if (std::holds_alternative<AppAlertKind::ForceEject>(kind))
        //: Force Eject button
        return {AlertDialog::tr("Force Eject"), cancelTitle()};
    if (std::holds_alternative<AppAlertKind::ForceUnmount>(kind))
        //: Force Unmount button
        return {AlertDialog::tr("Force Unmount"), cancelTitle()};
    if (const auto *backup = std::get_if<TimeMachineBackupAppAlert>(&kind))
        //: Button: leave the Time Machine volume
        return {backup->proceedTitle, AlertDialog::tr("Skip")};
    //: OK button
    return {AlertDialog::tr("OK")};
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Volume, share and process names come from outside: never markup.
    label->setTextFormat(Qt::PlainText);
    // Set after the format, so the text is never examined for markup, as QLabel's automatic format
    // would do.
    label->setText(text);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

AlertDialog::AlertDialog(const AppAlert &alert, const QIcon &icon, const QString &iconDescription, QWidget *parent)
    : QDialog(parent)
{
    build(alert.title, alert.message, alert.style, buttonTitles(alert), icon, iconDescription);
    if (const auto *rename = std::get_if<RenameVolumeAppAlert>(&alert.kind.value))
        addRenameAccessory(*rename);
    else if (const auto *locked = std::get_if<LockedVolumeAppAlert>(&alert.kind.value))
        addLockedAccessory(*locked);
}

AlertDialog::AlertDialog(const QString &title, const QString &message, AppAlert::Style style,
                         const QStringList &buttons, QWidget *parent)
    : QDialog(parent)
{
    build(title, message, style, buttons, {}, {});
}

void AlertDialog::build(const QString &title, const QString &message, AppAlert::Style style,
                        const QStringList &buttons, const QIcon &icon, const QString &iconDescription)
{
    setObjectName(QStringLiteral("AlertDialog"));
    setWindowTitle(QStringLiteral("Larkspire"));
    setModal(true);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("alertIcon"));
    // Any style other than informational gets the warning icon. It is used only when the caller
    // gave no icon of its own.
    const QIcon styleIcon = style == AppAlert::Style::informational
                                ? this->style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                : this->style()->standardIcon(QStyle::SP_MessageBoxWarning);
    m_icon->setPixmap((icon.isNull() ? styleIcon : icon).pixmap(iconSize, iconSize));
    m_icon->setFixedSize(iconSize, iconSize);
    if (!icon.isNull() && !iconDescription.isEmpty())
        m_icon->setAccessibleDescription(iconDescription);

    m_title = plainLabel(title, this);
    m_title->setObjectName(QStringLiteral("alertTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_message = plainLabel(message, this);
    m_message->setObjectName(QStringLiteral("alertMessage"));
    // A hidden label takes no room in the layout, so an alert without a message leaves no gap
    // under its title.
    m_message->setVisible(!message.isEmpty());
    // Measured after the title was made bold, since bold words are wider. Both labels share the
    // larger width, so a long path in the message widens the title too and their edges stay
    // aligned.
    const int width = std::max(widthForWords(m_title->fontMetrics(), {title}),
                               widthForWords(m_message->fontMetrics(), {message}));
    m_title->setFixedWidth(width);
    m_message->setFixedWidth(width);

    m_texts = new QVBoxLayout;
    m_texts->setSpacing(8);
    m_texts->addWidget(m_title);
    m_texts->addWidget(m_message);

    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(m_icon, 0, Qt::AlignTop);
    top->addLayout(m_texts, 1);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (int i = 0; i < buttons.size(); ++i) {
        auto *button = new QPushButton(buttons.at(i), this);
        button->setObjectName(QStringLiteral("alertButton%1").arg(i));
        // An auto-default button would become the default when it gets the focus; with this off,
        // Enter in a text field keeps going to the first button.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        m_buttons << button;
    }
    // The first button, the default, sits where the eye ends: on the right.
    for (auto it = m_buttons.crbegin(); it != m_buttons.crend(); ++it)
        row->addWidget(*it);
    if (!m_buttons.isEmpty())
        m_buttons.constFirst()->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);
    layout->addLayout(top);
    layout->addLayout(row);
    // Ties the dialog to its size hint: it grows when an accessory is added after build or when a
    // longer rename error wraps onto more lines, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AlertDialog::addRenameAccessory(const RenameVolumeAppAlert &rename)
{
    m_isRename = true;
    // Kept as a copy because validateName needs the current name and the validator at each later
    // edit, long after the constructor's alert argument may be gone.
    m_rename = rename;
    m_accessory = new QWidget(this);
    m_accessory->setObjectName(QStringLiteral("renameAccessory"));
    m_accessory->setFixedWidth(250);
    auto *stack = new QVBoxLayout(m_accessory);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    m_nameField = new QLineEdit(m_accessory);
    m_nameField->setObjectName(QStringLiteral("nameField"));
    m_nameField->setText(rename.currentName);
    m_nameField->setFixedWidth(250);
    m_errorLabel = plainLabel(QString(), m_accessory);
    m_errorLabel->setObjectName(QStringLiteral("nameError"));
    QFont small = m_errorLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_errorLabel->setFont(small);
    QPalette palette = m_errorLabel->palette();
    palette.setColor(QPalette::WindowText, SystemColors::red());
    m_errorLabel->setPalette(palette);
    m_errorLabel->setFixedWidth(250);
    // Reserves a line while there is no error, so that the dialog does not jump in height each
    // time a short reason appears or goes.
    m_errorLabel->setMinimumHeight(16);
    stack->addWidget(m_nameField);
    stack->addWidget(m_errorLabel);
    m_texts->addWidget(m_accessory);
    m_initialFocus = m_nameField;
    // The signal is connected only afterwards, so this call sets the first state: the field still
    // holds the current name and Rename starts disabled. It needs the name field, the error label
    // and the buttons to exist already.
    validateName();
    connect(m_nameField, &QLineEdit::textChanged, this, &AlertDialog::validateName);
}

void AlertDialog::addLockedAccessory(const LockedVolumeAppAlert &locked)
{
    m_isLocked = true;
    m_accessory = new QWidget(this);
    m_accessory->setObjectName(QStringLiteral("lockedAccessory"));
    m_accessory->setFixedWidth(250);
    auto *stack = new QVBoxLayout(m_accessory);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    m_passwordField = new QLineEdit(m_accessory);
    m_passwordField->setObjectName(QStringLiteral("passwordField"));
    m_passwordField->setEchoMode(QLineEdit::Password);
    //: Password placeholder
    m_passwordField->setPlaceholderText(tr("Password"));
    m_passwordField->setFixedWidth(200);
    //: Checkbox
    m_rememberBox = new QCheckBox(tr("Remember password in the keyring"), m_accessory);
    m_rememberBox->setObjectName(QStringLiteral("rememberPassword"));
    m_rememberBox->setChecked(false);
    stack->addWidget(m_passwordField);
    stack->addWidget(m_rememberBox);
    if (locked.offersForgetSavedPassword) {
        //: Checkbox: the saved password was rejected
        m_forgetBox = new QCheckBox(tr("Forget the saved password"), m_accessory);
        m_forgetBox->setObjectName(QStringLiteral("forgetSavedPassword"));
        m_forgetBox->setChecked(true);
        stack->addWidget(m_forgetBox);
    }
    m_texts->addWidget(m_accessory);
    m_initialFocus = m_passwordField;
    // The field starts empty and textChanged fires only on a change, so the disabled state has to
    // be set by hand here.
    if (!m_buttons.isEmpty())
        m_buttons.constFirst()->setEnabled(false);
    connect(m_passwordField, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_buttons.isEmpty())
            m_buttons.constFirst()->setEnabled(!text.isEmpty());
    });
}

// Runs the alert's validator on the text as typed and shows its reason, or clears the label when
// there is none. Without a validator no name is refused. The comparison with the current name uses
// the trimmed text: for a volume called "Backup", typing "Backup " leaves Rename disabled, while
// "Backup 2" enables it if the validator accepts it.
void AlertDialog::validateName()
{
    const QString text = m_nameField ? m_nameField->text() : QString();
    const std::optional<QString> reason = m_rename.validate ? m_rename.validate(text) : std::nullopt;
    if (m_errorLabel)
        m_errorLabel->setText(reason.value_or(QString()));
    if (!m_buttons.isEmpty())
        m_buttons.constFirst()->setEnabled(!reason && text.trimmed() != m_rename.currentName);
}

// Every button ends in accept, Cancel included, so the dialog's result code does not tell them
// apart; callers have to look at the index in answer. Escape goes through reject instead and
// leaves the index at -1.
void AlertDialog::choose(int index)
{
    m_chosen = index;
    accept();
}

// The text and password are filled in whichever button was pressed, even Cancel or none, so check
// the button before using them. The name is returned as typed, not trimmed.
AlertAnswer AlertDialog::answer() const
{
    AlertAnswer result;
    result.button = m_chosen;
    if (m_isRename && m_nameField)
        result.text = m_nameField->text();
    // The forget box exists only when the alert offered it; without it the third value is false.
    if (m_isLocked && m_passwordField && m_rememberBox)
        result.password = AlertAnswer::Password{m_passwordField->text(), m_rememberBox->isChecked(),
                                                m_forgetBox && m_forgetBox->isChecked()};
    return result;
}

void AlertDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The alert comes forward over whatever the user is doing.
    raise();
    activateWindow();
    // Null for alerts without a field, where the focus is left to Qt.
    if (m_initialFocus)
        m_initialFocus->setFocus(Qt::OtherFocusReason);
}

} // namespace larkspire
