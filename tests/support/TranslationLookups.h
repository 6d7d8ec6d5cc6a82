#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <mutex>

namespace larkspire::test {

/// One look-up of a text, as the code makes it: the context, the source text,
/// the disambiguation and the count (-1 for none).
struct TranslationLookup {
    QByteArray context;
    QByteArray source;
    QByteArray disambiguation;
    int count = -1;

    QString name() const;
    friend bool operator==(const TranslationLookup &, const TranslationLookup &) = default;
};

/// Sees every text the process looks up while it lives, without answering any:
/// installed in front of the catalogues, it records the look-up and lets the
/// next catalogue answer.
class TranslationLookupRecorder : public QTranslator {
public:
    TranslationLookupRecorder();
    ~TranslationLookupRecorder() override;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

    /// Each look-up once, in the order first made.
    QList<TranslationLookup> lookups() const;

private:
    mutable std::mutex m_mutex;
    mutable QList<TranslationLookup> m_lookups;
};

/// The contexts the code under `sourceRoot`/src looks its texts up in: the
/// classes with Q_OBJECT (namespace-qualified, as `tr()` names them), the
/// contexts of Q_DECLARE_TR_FUNCTIONS, the literal first arguments of
/// `translate`, `localized`, `localizedCount` and the QT_TRANSLATE_* markers,
/// and "QObject" where `QObject::tr` is called.
QSet<QString> sourceLookupContexts(const QString &sourceRoot);

/// The contexts of the catalogue file (.ts) at `path` that are none of `lookedUp`:
/// texts filed there are never found by the code.
QStringList contextsNeverLookedUp(const QString &path, const QSet<QString> &lookedUp);

/// The look-ups in one of `ownContexts` that `catalogue` does not answer
/// (only the counted ones when `countedOnly`), each named "context / source".
QStringList unansweredLookups(const QTranslator &catalogue, const QList<TranslationLookup> &lookups,
                              const QSet<QString> &ownContexts, bool countedOnly = false);

} // namespace larkspire::test
