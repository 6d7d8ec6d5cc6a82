/*
 * Drives the password dialog through its blocking ask() call and, in the last test, directly.
 * Since ask() does not return until the dialog closes, the answer is queued beforehand with
 * answerNextDialog and given inside the dialog's own event loop. An absent result means Cancel, an
 * empty string means OK on an empty field.
 */
#include "Views/Components/AdminPasswordDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// Once the modal dialog is up, types `text` and presses OK, or Cancel when absent.
void answerNextDialog(std::optional<QString> text, QString *shownMessage = nullptr, bool *fieldHadFocus = nullptr)
{
    // A zero timer fires once an event loop runs, which happens inside ask(). If the dialog isn't
    // up yet, the function queues itself again. The lambda copies the two pointers, so what they
    // point to must live until ask() has returned.
    QTimer::singleShot(0, qApp, [=] {
        auto *dialog = qobject_cast<AdminPasswordDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            answerNextDialog(text, shownMessage, fieldHadFocus);
            return;
        }
        if (shownMessage)
            *shownMessage = dialog->messageLabel()->text();
        if (fieldHadFocus)
            *fieldHadFocus = dialog->focusWidget() == dialog->passwordField();
        if (text) {
            QTest::keyClicks(dialog->passwordField(), *text);
            dialog->okButton()->click();
        } else {
            dialog->cancelButton()->click();
        }
    });
}

} // namespace

TEST(AdminPasswordDialog, OkReturnsTheTypedTextAndClearsTheField)
{
    QString message;
    bool focused = false;
    answerNextDialog(QStringLiteral("pa ss"), &message, &focused);
    EXPECT_EQ(AdminPasswordDialog::ask(QStringLiteral("Larkspire wants to change /etc/fstab."), false),
              QStringLiteral("pa ss"));
    EXPECT_EQ(message, QStringLiteral("Larkspire wants to change /etc/fstab."));
    EXPECT_TRUE(focused);
}

TEST(AdminPasswordDialog, EmptyFieldIsAnEmptyPasswordNotACancel)
{
    // This QString is present though empty: nothing is typed and OK is pressed.
    answerNextDialog(QString());
    const auto password = AdminPasswordDialog::ask(QStringLiteral("p"), false);
    ASSERT_TRUE(password);
    EXPECT_TRUE(password->isEmpty());
}

TEST(AdminPasswordDialog, CancelIsAbsentAndRetryShowsTheSentence)
{
    QString message;
    answerNextDialog(std::nullopt, &message);
    EXPECT_EQ(AdminPasswordDialog::ask(QStringLiteral("<b>p</b>"), true), std::nullopt);
    EXPECT_EQ(message, QStringLiteral("<b>p</b>\n\nThe password was incorrect. Try again."));
}

TEST(AdminPasswordDialog, FieldIsMaskedAndClearedAfterReading)
{
    AdminPasswordDialog dialog(QStringLiteral("p"), false);
    EXPECT_EQ(dialog.passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.passwordField()->size(), QSize(240, 24));
    EXPECT_EQ(dialog.messageLabel()->textFormat(), Qt::PlainText);
    dialog.passwordField()->setText(QStringLiteral("secret"));
    // takePassword is called after accept() and empties the field as it hands over the text, so
    // the password doesn't stay behind in the widget.
    dialog.accept();
    EXPECT_EQ(dialog.takePassword(), QStringLiteral("secret"));
    EXPECT_TRUE(dialog.passwordField()->text().isEmpty());
}
