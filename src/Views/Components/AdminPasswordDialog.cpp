/*
 * Asks for the administrator password in a modal dialog and hands the typed text back to the
 * privileged shell. The static ask function is registered with PrivilegedShell as its password
 * callback; it builds a dialog on the stack, runs it until it closes and collects the answer
 * through takePassword. That last call must come after the dialog has closed, because the answer
 * depends on its result code.
 */
#include "Views/Components/AdminPasswordDialog.h"

#include "Utilities/PrivilegedShell.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace larkspire {

AdminPasswordDialog::AdminPasswordDialog(const QString &prompt, bool retry, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(PrivilegedShell::passwordDialogTitle());
    setModal(true);

    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    auto *title = new QLabel(PrivilegedShell::passwordDialogTitle(), this);
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    // The prompt comes from the caller; never interpret it as markup.
    m_message = new QLabel(PrivilegedShell::passwordDialogMessage(prompt, retry), this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);

    m_field = new QLineEdit(this);
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setFixedSize(240, 24);
    //: Password placeholder
    m_field->setPlaceholderText(tr("Password"));

    auto *buttons = new QDialogButtonBox(this);
    //: OK button
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    //: Cancel button
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(m_message);
    text->addWidget(m_field);
    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addLayout(text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);

    m_field->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> AdminPasswordDialog::takePassword()
{
    // Stays absent unless OK was pressed, so the caller can tell a cancelled prompt from an empty
    // password, which comes back as an empty string.
    std::optional<QString> password;
    if (result() == QDialog::Accepted)
        password = m_field->text();
    // Runs on both paths, after the text was copied out, so the field keeps nothing once the
    // answer is taken; a second call after OK would give an empty string.
    m_field->clear();
    return password;
}

std::optional<QString> AdminPasswordDialog::ask(const QString &prompt, bool retry)
{
    AdminPasswordDialog dialog(prompt, retry);
    // Shown before exec so that raise, activateWindow and the focus request act on a visible
    // window; exec then runs the event loop until the dialog closes.
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    dialog.m_field->setFocus(Qt::OtherFocusReason);
    dialog.exec();
    return dialog.takePassword();
}

void AdminPasswordDialog::installAsPasswordDialog()
{
    PrivilegedShell::setPasswordDialog(&AdminPasswordDialog::ask);
}

} // namespace larkspire
