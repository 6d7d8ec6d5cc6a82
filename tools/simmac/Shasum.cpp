/*
 * Prints SHA-256 digests of named files or standard input, once a possible fault has been applied.
 * The arguments are fully parsed and the algorithm is checked before a file is opened, so a usage
 * error prints no digest. Each input is read whole into memory, and one that cannot be opened sets
 * the exit code to 1 without stopping the rest.
 */
#include "Tools.h"

#include "ToolContext.h"

#include <QCryptographicHash>
#include <QFile>

namespace larkspire::simmac {

// shasum as the privileged /etc/fstab command uses it: "-a 256", standard
// input or files, one "<digest>  <name>" line each ("-" for standard input).
int runShasum(ToolContext &ctx)
{
    if (const std::optional<int> code = ctx.applyFault(QString()))
        return *code;
    QStringList args = ctx.args();
    // Without -a the algorithm stays "1", which the check below rejects, so callers have to ask
    // for 256.
    QString algorithm = QStringLiteral("1");
    QStringList files;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("-a") && !args.isEmpty()) {
            algorithm = args.takeFirst();
        } else if (arg.startsWith(QLatin1String("-a")) && arg.size() > 2) {
            // The joined form: "-a256" leaves "256". A final "-a" without a value falls through to
            // the usage text.
            algorithm = arg.mid(2);
        } else if (arg == QLatin1String("--")) {
            files << args;
            break;
        } else if (arg.startsWith(u'-') && arg != QLatin1String("-")) {
            ctx.err(QStringLiteral("Usage: shasum [-a 256] [FILE]...\n"));
            return 1;
        } else {
            files << arg;
        }
    }
    if (algorithm != QLatin1String("256")) {
        ctx.err(QStringLiteral("shasum: Unrecognized algorithm\n"));
        return 1;
    }
    if (files.isEmpty())
        files << QStringLiteral("-");
    int code = 0;
    for (const QString &name : files) {
        QByteArray data;
        if (name == QLatin1String("-")) {
            data = ToolContext::readStdin();
        } else {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly)) {
                ctx.err(QStringLiteral("shasum: %1: No such file or directory\n").arg(name));
                code = 1;
                continue;
            }
            data = file.readAll();
        }
        const QByteArray digest = QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
        ctx.out(QString::fromLatin1(digest) + QStringLiteral("  ") + name + u'\n');
    }
    return code;
}

} // namespace larkspire::simmac
