#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace larkspire {

/// The blue strip that announces a new version of Larkspire: "Larkspire 2.1 is
/// available" (shortened in the middle when it does not fit) and a "View…"
/// button that emits `viewRequested`; the popover starts the update check then.
class UpdateAvailableBanner : public QWidget {
    Q_OBJECT
public:
    explicit UpdateAvailableBanner(const QString &version, QWidget *parent = nullptr);

    QString version() const { return m_version; }
    void setVersion(const QString &version);

    /// The full text, before shortening.
    QString text() const;
    QLabel *textLabel() const { return m_text; }
    QPushButton *viewButton() const { return m_view; }

Q_SIGNALS:
    void viewRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateElidedText();

    QString m_version;
    QLabel *m_text;
    QPushButton *m_view;
};

} // namespace larkspire
