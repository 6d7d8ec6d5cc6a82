/*
 * Turns a secret into a salted digest string and checks one by hashing it again with the salt read
 * from that string. Both directions go through digest(), so changing its input order or encoding
 * would invalidate every stored value.
 */
#include "state/Secrets.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace larkspire::simmac::Secrets {
namespace {

QByteArray digest(const QByteArray &salt, const QString &secret)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    h.addData(secret.toUtf8());
    return h.result();
}

} // namespace

QString hash(const QString &secret)
{
    QByteArray salt(16, '\0');
    // Fills the 16 bytes as four 32-bit words, so the salt's size has to stay a multiple of four.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    return QStringLiteral("sha256:%1:%2")
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(digest(salt, secret).toHex()));
}

bool matches(const QString &secret, const QString &stored)
{
    const QStringList parts = stored.split(u':');
    if (parts.size() != 3 || parts[0] != QLatin1String("sha256"))
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[1].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray actual = digest(salt, secret);
    // Keeps expected[i] in range below when the stored digest is shorter than 32 bytes.
    if (expected.size() != actual.size())
        return false;
    // Compare every byte so the time taken does not depend on where they differ.
    unsigned char diff = 0;
    for (int i = 0; i < actual.size(); ++i)
        diff |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    return diff == 0;
}

} // namespace larkspire::simmac::Secrets
