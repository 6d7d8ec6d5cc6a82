#pragma once

#include <QWidget>

class QLabel;

namespace larkspire {

/// The label over a section of the drive list: a symbol and a title
/// ("Pinned" with "pin.fill" …).
class SectionHeaderView : public QWidget {
    Q_OBJECT
public:
    SectionHeaderView(const QString &title, const QString &symbol, QWidget *parent = nullptr);

    QString title() const;
    QString symbol() const { return m_symbol; }

private:
    QString m_symbol;
    QLabel *m_title;
};

} // namespace larkspire
