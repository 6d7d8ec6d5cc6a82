#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace larkspire {

/// The popover's content: the header with the application's name and its
/// buttons, and the list of disks below it. Until the disk inventory feeds it,
/// the list shows its empty state.
class MainView : public QWidget {
    Q_OBJECT
public:
    explicit MainView(QWidget *parent = nullptr);

    /// The popover's fixed width.
    static constexpr int preferredWidth = 350;

    QToolButton *settingsButton() const { return m_settingsButton; }
    QToolButton *quitButton() const { return m_quitButton; }
    /// The empty state's title and description.
    QLabel *emptyTitle() const { return m_emptyTitle; }
    QLabel *emptyDescription() const { return m_emptyDescription; }
    /// The area the disk list fills; it holds the empty state while there are no disks.
    QWidget *listArea() const { return m_listArea; }

Q_SIGNALS:
    void settingsRequested();
    void quitRequested();

private:
    QWidget *makeHeader();
    QWidget *makeEmptyState();

    QToolButton *m_settingsButton = nullptr;
    QToolButton *m_quitButton = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyDescription = nullptr;
    QWidget *m_listArea = nullptr;
};

} // namespace larkspire
