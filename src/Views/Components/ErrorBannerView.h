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

    /// The banner's plate: an orange dark enough for its white text and symbols
    /// (the warning orange itself gives white text a contrast of only about 2:1).
    static QColor plateColor();
    /// The colour of the banner's text and symbols.
    static QColor textColor();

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
