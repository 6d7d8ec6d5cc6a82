#pragma once

#include <QWidget>

class QLabel;

namespace larkspire {

class ActivityIndicator;

/// What the popover shows until the disk inventory's first refresh has ended:
/// a progress indicator over "Loading Disks…".
class LoadingView : public QWidget {
    Q_OBJECT
public:
    static constexpr int preferredWidth = 350;
    static constexpr int preferredHeight = 200;

    explicit LoadingView(QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    ActivityIndicator *indicator() const { return m_indicator; }

private:
    ActivityIndicator *m_indicator;
    QLabel *m_label;
};

} // namespace larkspire
