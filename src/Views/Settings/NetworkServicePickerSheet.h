#pragma once

#include "Managers/BrowsedShareService.h"
#include "Managers/NetworkShareBrowser.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace larkspire {

class MainScheduler;
class ServiceBrowser;

/// The sheet of the share editor's "Browse Network…": it browses for SMB and
/// NFS servers while it is shown, lists them, and hands the one clicked to
/// `onPick` before it closes. Every way of closing stops browsing.
class NetworkServicePickerSheet : public QDialog {
    Q_OBJECT
public:
    /// Where the sheet's browser browses and keeps time; null: the platform's
    /// Bonjour service and the main loop's timers.
    struct Services {
        ServiceBrowser *serviceBrowser = nullptr;
        MainScheduler *scheduler = nullptr;
    };

    NetworkServicePickerSheet(std::function<void(const BrowsedShareService &)> onPick, const Services &services,
                              QWidget *parent = nullptr);
    ~NetworkServicePickerSheet() override;

    NetworkShareBrowser &browser() { return *m_browser; }
    /// The status text shown in place of the list (when it is shown).
    QLabel *statusText() const { return m_statusText; }
    /// The status symbol's name ("exclamationmark.triangle" or "magnifyingglass").
    QString statusSymbol() const { return m_statusSymbol; }
    bool isShowingList() const;
    /// One button per listed service, in list order.
    QList<QPushButton *> rows() const { return m_rows; }

    /// The secondary line of a row: the address and the protocol label.
    static QString detailLine(const BrowsedShareService &service);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void render();
    void rebuildRows();
    QPushButton *makeRow(const BrowsedShareService &service);
    void pick(const BrowsedShareService &service);

    std::function<void(const BrowsedShareService &)> m_onPick;
    std::unique_ptr<NetworkShareBrowser> m_browser;
    QStackedWidget *m_content = nullptr;
    QWidget *m_statusPage = nullptr;
    QLabel *m_statusIcon = nullptr;
    QLabel *m_statusText = nullptr;
    QString m_statusSymbol;
    QWidget *m_listPage = nullptr;
    QVBoxLayout *m_listRows = nullptr;
    QList<QPushButton *> m_rows;
};

} // namespace larkspire
