#pragma once

#include "Utilities/AlertPresenting.h"
#include "Utilities/AppAlert.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace larkspire {

/// A modal alert: a headline, an explanation, what the alert's kind asks for
/// (a name field, a password field with its check boxes) and its buttons, the
/// first one the default. Outside text is shown as plain text.
///
/// Rename: the field holds the current name; under it the reason the typed
/// name is refused, in red; Rename is enabled only for an accepted name that,
/// trimmed, differs from the current one. Locked volume: Unlock is enabled
/// only while the password field is not empty; "Remember" starts off, "Forget"
/// (when offered) on.
class AlertDialog : public QDialog {
    Q_OBJECT
public:
    /// `icon` replaces the style's icon when not null; `iconDescription` is
    /// its accessible description.
    explicit AlertDialog(const AppAlert &alert, const QIcon &icon = {}, const QString &iconDescription = {},
                         QWidget *parent = nullptr);
    /// A plain question with `buttons` in order.
    AlertDialog(const QString &title, const QString &message, AppAlert::Style style, const QStringList &buttons,
                QWidget *parent = nullptr);

    /// The buttons in the alert's order (the first is the default).
    const QList<QPushButton *> &buttons() const { return m_buttons; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    QLabel *iconLabel() const { return m_icon; }
    /// Rename: the name field and the reason label; null for other kinds.
    QLineEdit *nameField() const { return m_nameField; }
    QLabel *errorLabel() const { return m_errorLabel; }
    /// Locked volume: the password field and the check boxes; null for other kinds.
    QLineEdit *passwordField() const { return m_passwordField; }
    QCheckBox *rememberBox() const { return m_rememberBox; }
    QCheckBox *forgetBox() const { return m_forgetBox; }
    /// The accessory area (null when the kind has none).
    QWidget *accessory() const { return m_accessory; }

    /// What the user answered; the button is -1 until one was pressed.
    AlertAnswer answer() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build(const QString &title, const QString &message, AppAlert::Style style, const QStringList &buttons,
               const QIcon &icon, const QString &iconDescription);
    void addRenameAccessory(const RenameVolumeAppAlert &rename);
    void addLockedAccessory(const LockedVolumeAppAlert &locked);
    void validateName();
    void choose(int index);

    RenameVolumeAppAlert m_rename;
    bool m_isRename = false;
    bool m_isLocked = false;
    int m_chosen = -1;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
    QVBoxLayout *m_texts = nullptr;
    QWidget *m_accessory = nullptr;
    QLineEdit *m_nameField = nullptr;
    QLabel *m_errorLabel = nullptr;
    QLineEdit *m_passwordField = nullptr;
    QCheckBox *m_rememberBox = nullptr;
    QCheckBox *m_forgetBox = nullptr;
    QList<QPushButton *> m_buttons;
    QWidget *m_initialFocus = nullptr;
};

} // namespace larkspire
