// Replays a fuzz target's committed inputs (its seeds and the findings kept
// among them) without libFuzzer, so an ordinary build and test run catches a
// target that turns red. Each argument is a folder of inputs or one input; an
// empty input runs first, as libFuzzer runs one. A finding aborts the program,
// after the name of the input that found it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

void replay(const QString &name, const QByteArray &bytes)
{
    std::fprintf(stderr, "replay: %s (%lld bytes)\n", qPrintable(name), static_cast<long long>(bytes.size()));
    std::fflush(stderr);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
}

} // namespace

int main(int argc, char **argv)
{
    replay(QStringLiteral("(empty input)"), QByteArray());
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo given(QFile::decodeName(argv[i]));
        QStringList files;
        if (given.isDir()) {
            for (const QString &name : QDir(given.filePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name))
                files.append(QDir(given.filePath()).filePath(name));
        } else {
            files.append(given.filePath());
        }
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "replay: cannot read %s\n", qPrintable(path));
                return 2;
            }
            replay(path, file.readAll());
            ++inputs;
        }
    }
    if (inputs == 0) {
        std::fprintf(stderr, "replay: no inputs found\n");
        return 2;
    }
    std::fprintf(stderr, "replay: %d input(s), no finding\n", inputs);
    return 0;
}
