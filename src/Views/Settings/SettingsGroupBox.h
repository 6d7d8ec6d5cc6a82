#pragma once

#include <QFrame>

namespace larkspire {

/// The one kind of group box of the Settings window: a card in the base
/// colour with rounded corners and a hairline edge, holding a section's rows.
/// The section's title stands above it and its footnote below it.
class SettingsGroupBox : public QFrame {
    Q_OBJECT
public:
    explicit SettingsGroupBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace larkspire
