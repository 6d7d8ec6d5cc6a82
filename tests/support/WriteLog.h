#pragma once

#include "Platform/UserDefaults.h"

#include <QObject>
#include <QStringList>
#include <utility>

namespace larkspire::test {

/// Records which keys of the user defaults were written.
class WriteLog {
public:
    explicit WriteLog(UserDefaults &defaults)
    {
        QObject::connect(&defaults, &UserDefaults::changed, &m_context, [this](const QString &key) { m_keys.append(key); });
    }
    QStringList take() { return std::exchange(m_keys, {}); }

private:
    QObject m_context;
    QStringList m_keys;
};

} // namespace larkspire::test
