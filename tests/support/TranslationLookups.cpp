/*
 * Checks translation catalogues against the texts and contexts that the code uses. A recorder
 * among the application's translators notes each distinct look-up made at run time, while a scan
 * of the source tree finds contexts by pattern without running anything. Sets of such contexts
 * feed the two checks: one reads a catalogue file and lists the contexts outside the set, the
 * other replays recorded look-ups against a single catalogue. Both return readable strings, so an
 * empty list means nothing to report.
 */
#include "support/TranslationLookups.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace larkspire::test {

QString TranslationLookup::name() const
{
    return QString::fromUtf8(context) + QStringLiteral(" / ") + QString::fromUtf8(source);
}

TranslationLookupRecorder::TranslationLookupRecorder()
{
    // Qt asks the translator installed last first, so a catalogue installed after this one could
    // answer a text before it is recorded.
    QCoreApplication::installTranslator(this);
}

TranslationLookupRecorder::~TranslationLookupRecorder()
{
    QCoreApplication::removeTranslator(this);
}

QString TranslationLookupRecorder::translate(const char *context, const char *sourceText, const char *disambiguation,
                                             int n) const
{
    // Texts are looked up on worker threads too (messages made off the main thread).
    TranslationLookup lookup{QByteArray(context), QByteArray(sourceText), QByteArray(disambiguation), n};
    std::lock_guard lock(m_mutex);
    // Equality covers all four fields, so one text looked up with counts 1 and 2 makes two
    // entries.
    if (!m_lookups.contains(lookup))
        m_lookups.append(std::move(lookup));
    // A null string tells Qt that this translator has no answer, and the search goes on to the
    // next one.
    return QString();
}

QList<TranslationLookup> TranslationLookupRecorder::lookups() const
{
    std::lock_guard lock(m_mutex);
    return m_lookups;
}

QSet<QString> sourceLookupContexts(const QString &sourceRoot)
{
    // Only a literal first argument is caught: translate("Menu", "Open") yields Menu, while a
    // context passed in a variable yields nothing.
    static const QRegularExpression literalContext(QStringLiteral(
        R"re(\b(?:translate|localized|localizedCount|QT_TRANSLATE_NOOP3?|QT_TRANSLATE_N_NOOP3?)\s*\(\s*"((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression declaredContext(QStringLiteral(R"(\bQ_DECLARE_TR_FUNCTIONS\s*\(\s*([\w:]+)\s*\))"));
    // A class whose body holds Q_OBJECT before any nested brace.
    static const QRegularExpression objectClass(
        QStringLiteral(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::[^{;]*)?\{[^{}]*?\bQ_OBJECT\b)"));
    QSet<QString> contexts;
    QDirIterator files(sourceRoot + QStringLiteral("/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString code = QString::fromUtf8(file.readAll());
        for (auto it = literalContext.globalMatch(code); it.hasNext();)
            contexts.insert(it.next().captured(1));
        for (auto it = declaredContext.globalMatch(code); it.hasNext();)
            contexts.insert(it.next().captured(1));
        // tr() uses the qualified class name, so a Q_OBJECT class MainView in a file with this
        // namespace is entered as larkspire::MainView.
        const QString scope = code.contains(QLatin1String("namespace larkspire")) ? QStringLiteral("larkspire::")
                                                                                 : QString();
        for (auto it = objectClass.globalMatch(code); it.hasNext();)
            contexts.insert(scope + it.next().captured(1));
        if (code.contains(QLatin1String("QObject::tr(")))
            contexts.insert(QStringLiteral("QObject"));
    }
    return contexts;
}

QStringList contextsNeverLookedUp(const QString &path, const QSet<QString> &lookedUp)
{
    QFile file(path);
    // The failure is returned as an entry, so that an unreadable file cannot pass for one with no
    // stray contexts.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + path};
    QStringList never;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"context") {
            // Moves on to the context's own name element; the atEnd() test also ends this loop on
            // broken XML.
            while (!xml.atEnd() && !(xml.isStartElement() && xml.name() == u"name"))
                xml.readNext();
            const QString context = xml.readElementText();
            if (!lookedUp.contains(context) && !never.contains(context))
                never.append(context);
        }
    }
    if (xml.hasError())
        never.append(path + QStringLiteral(": ") + xml.errorString());
    return never;
}

QStringList unansweredLookups(const QTranslator &catalogue, const QList<TranslationLookup> &lookups,
                              const QSet<QString> &ownContexts, bool countedOnly)
{
    QStringList unanswered;
    for (const TranslationLookup &lookup : lookups) {
        if (!ownContexts.contains(QString::fromUtf8(lookup.context)) || (countedOnly && lookup.count < 0))
            continue;
        // Asking the catalogue directly keeps other installed translators, and the fallback to the
        // source text, from hiding a gap.
        const QString found = catalogue.translate(lookup.context.constData(), lookup.source.constData(),
                                                  lookup.disambiguation.isEmpty() ? nullptr
                                                                                  : lookup.disambiguation.constData(),
                                                  lookup.count);
        // name() leaves out the count, so a text that fails for several counts is listed once.
        if (found.isEmpty() && !unanswered.contains(lookup.name()))
            unanswered.append(lookup.name());
    }
    return unanswered;
}

} // namespace larkspire::test
