#pragma once

#include <QByteArray>

namespace larkspire::test {

/// The bytes of a settings file whose only value is the interface language
/// chosen in Settings (`code`, e.g. "fr" or "zh-Hant").
inline QByteArray plistWithLanguage(const char *code)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<plist version=\"1.0\"><dict><key>AppleLanguages</key><array><string>")
           + code + "</string></array></dict></plist>\n";
}

} // namespace larkspire::test
