#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace larkspire {

/// One section of a settings form: a header (symbol and title) over a framed
/// group of rows.
class SettingsSection : public QWidget {
    Q_OBJECT
public:
    SettingsSection(const QString &title, const QString &symbol, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString symbol() const { return m_symbol; }
    /// Where the section's rows go.
    QVBoxLayout *rows() const { return m_rows; }

    /// A label with a symbol in front, as the rows and headers use.
    static QWidget *symbolLabel(const QString &title, const QString &symbol, QWidget *parent, bool bold = false);

private:
    QString m_title;
    QString m_symbol;
    QVBoxLayout *m_rows = nullptr;
};

} // namespace larkspire
