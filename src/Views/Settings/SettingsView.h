#pragma once

#include <QWidget>

class QTabWidget;

namespace larkspire {

/// The Settings window: the tabs General, Management and Network Shares. The
/// application keeps one instance and shows it again on every request.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    explicit SettingsView(QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }

private:
    QTabWidget *m_tabs = nullptr;
};

} // namespace larkspire
