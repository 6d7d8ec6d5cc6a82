#pragma once

namespace larkspire {

/// The value of an ASCII hexadecimal digit, either case; -1 for anything else
/// (no other script's digits).
constexpr int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace larkspire
