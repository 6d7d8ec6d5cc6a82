/*
 * Turns a QVariant tree into XML by recursion: toXml adds the fixed header and footer, and write
 * emits one value, with its children one tab deeper. The type held by the variant alone picks the
 * element, so a number stored as text comes out as a string. Output is appended to a single buffer
 * that is passed down the recursion.
 */
#include "PlistWriter.h"

#include <QVariantList>
#include <QVariantMap>

namespace larkspire::simmac::PlistWriter {
namespace {

// The ampersand must go first, or those brought in by the other two replacements would be escaped
// a second time.
QByteArray escaped(const QString &text)
{
    QByteArray out = text.toUtf8();
    out.replace('&', "&amp;");
    out.replace('<', "&lt;");
    out.replace('>', "&gt;");
    return out;
}

void write(QByteArray &out, const QVariant &value, int depth)
{
    const QByteArray indent(depth, '\t');
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        if (map.isEmpty()) {
            out += indent + "<dict/>\n";
            return;
        }
        out += indent + "<dict>\n";
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            out += indent + "\t<key>" + escaped(it.key()) + "</key>\n";
            write(out, it.value(), depth + 1);
        }
        out += indent + "</dict>\n";
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList list = value.toList();
        if (list.isEmpty()) {
            out += indent + "<array/>\n";
            return;
        }
        out += indent + "<array>\n";
        for (const QVariant &item : list)
            write(out, item, depth + 1);
        out += indent + "</array>\n";
        return;
    }
    case QMetaType::Bool:
        out += indent + (value.toBool() ? "<true/>\n" : "<false/>\n");
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
        out += indent + "<integer>" + QByteArray::number(value.toLongLong()) + "</integer>\n";
        return;
    // Unsigned values take their own path because those above the signed 64-bit maximum would not
    // survive toLongLong.
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        out += indent + "<integer>" + QByteArray::number(value.toULongLong()) + "</integer>\n";
        return;
    case QMetaType::Double:
        // Seventeen significant digits let a double be read back exactly, at the price of 0.1
        // printing as 0.10000000000000001.
        out += indent + "<real>" + QByteArray::number(value.toDouble(), 'g', 17) + "</real>\n";
        return;
    case QMetaType::QByteArray:
        out += indent + "<data>\n" + indent + value.toByteArray().toBase64() + "\n" + indent + "</data>\n";
        return;
    default:
        // An invalid variant also lands here and becomes an empty string element.
        out += indent + "<string>" + escaped(value.toString()) + "</string>\n";
        return;
    }
}

} // namespace

QByteArray toXml(const QVariant &root)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                     "<plist version=\"1.0\">\n";
    write(out, root, 0);
    out += "</plist>\n";
    return out;
}

} // namespace larkspire::simmac::PlistWriter
