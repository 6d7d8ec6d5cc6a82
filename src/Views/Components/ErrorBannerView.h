#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace larkspire {

/// The orange banner that reports a failed refresh of the disk list, with a
/// Retry button. Retry hides the banner at once and emits `retryRequested`;
/// the popover then clears the disk inventory's refresh error and asks the disk
/// inventory and the share manager for fresh state (a new failure brings the
/// banner back).
class ErrorBannerView : public QWidget {
    Q_OBJECT
public:
    explicit ErrorBannerView(const QString &message, QWidget *parent = nullptr);

    QString message() const;
    void setMessage(const QString &message);

    QLabel *messageLabel() const { return m_message; }
    QToolButton *retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_box;
    QLabel *m_message;
    QToolButton *m_retry;
};

} // namespace larkspire
