#include "Views/Settings/SettingsView.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace larkspire {

SettingsView::SettingsView(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SettingsView"));
    setWindowTitle(tr("Larkspire Settings"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/larkspire.svg")));

    m_tabs = new QTabWidget(this);
    m_tabs->setDocumentMode(true);
    const QString tabObjectNames[] = {QStringLiteral("GeneralSettingsView"), QStringLiteral("ManagementSettingsView"),
                                      QStringLiteral("NetworkSharesSettingsView")};
    const QString titles[] = {tr("General"), tr("Management"), tr("Network Shares")};
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget(m_tabs);
        page->setObjectName(tabObjectNames[i]);
        m_tabs->addTab(page, titles[i]);
    }
    m_tabs->setCurrentIndex(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);

    // Resizable only within the bounds the tab contents are laid out for.
    setMinimumSize(460, 540);
    setMaximumSize(520, 800);
    resize(480, 640);
}

} // namespace larkspire
