#pragma once

#include <QByteArray>
#include <QVariant>

namespace larkspire::simmac {

/// Writes a QVariant tree as an XML property list in the layout Apple's tools
/// print (tab indentation, keys in sorted order, empty containers as <array/>
/// and <dict/>). Maps are dictionaries, lists arrays, strings strings, bools
/// Booleans, integers integers, doubles reals, byte arrays data.
namespace PlistWriter {
QByteArray toXml(const QVariant &root);
}

} // namespace larkspire::simmac
