#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace larkspire {

/// The application's own administrator password prompt (used from macOS 27 on,
/// where the privileged shell runs sudo): an informational alert with a masked
/// field, OK and Cancel.
class AdminPasswordDialog : public QDialog {
    Q_OBJECT
public:
    AdminPasswordDialog(const QString &prompt, bool retry, QWidget *parent = nullptr);

    /// After the dialog closed: the typed text when OK was pressed (empty when
    /// nothing was typed), absent for any other way out. The field is cleared.
    std::optional<QString> takePassword();

    QLineEdit *passwordField() const { return m_field; }
    QLabel *messageLabel() const { return m_message; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    /// Brings the application to the front and runs the dialog modally.
    static std::optional<QString> ask(const QString &prompt, bool retry);
    /// Makes `ask` the privileged shell's password dialog.
    static void installAsPasswordDialog();

private:
    QLabel *m_message = nullptr;
    QLineEdit *m_field = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace larkspire
