// The shipped translation catalogues: complete, in step with the code, and
// loaded before the interface is built.

#include "App/InterfaceLanguage.h"
#include "Managers/NetworkMountPlan.h"
#include "Models/CustomMountPointEditorState.h"
#include "Models/NetworkShare.h"
#include "Platform/UserDefaults.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/ReconnectStatusLine.h"
#include "Views/Components/UsageText.h"
#include "Utilities/FullDiskAccessChecker.h"
#include "Views/Settings/FullDiskAccessStatus.h"
#include "Views/Settings/PermissionsSettingsSection.h"
#include "Views/Settings/SettingsView.h"
#include "Views/Main/InlineCustomMountPointEditor.h"
#include "support/TestWaiting.h"
#include "support/TranslationLookups.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <optional>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

struct Message {
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
    QString type; // "unfinished", "vanished", "obsolete" or empty
    QStringList translations;
    /// What the code's `//:` comment tells the translator.
    QString extraComment;

    QString id() const
    {
        return context + u'\x1f' + source + u'\x1f' + comment + (numerus ? QStringLiteral("\x1fN") : QString());
    }
    QString name() const { return context + QStringLiteral(" / ") + source; }
};

QString sourceRoot()
{
    return QDir::cleanPath(QStringLiteral(LARKSPIRE_FIXTURES_DIR "/../.."));
}

QString cataloguesDir()
{
    return sourceRoot() + QStringLiteral("/resources/translations");
}

const QStringList &translatedLanguages()
{
    static const QStringList languages{QStringLiteral("fr"), QStringLiteral("uk"), QStringLiteral("ru"),
                                       QStringLiteral("vi"), QStringLiteral("zh_Hans"), QStringLiteral("zh_Hant")};
    return languages;
}

QList<Message> catalogue(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    std::optional<Message> current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"message" && current) {
            messages.append(*current);
            current.reset();
        }
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            current = Message{context, {}, {}, xml.attributes().value(QStringLiteral("numerus")) == u"yes", {}, {}};
        } else if (!current) {
            continue;
        } else if (name == u"source") {
            current->source = xml.readElementText();
        } else if (name == u"comment") {
            current->comment = xml.readElementText();
        } else if (name == u"extracomment") {
            current->extraComment = xml.readElementText();
        } else if (name == u"translation") {
            current->type = xml.attributes().value(QStringLiteral("type")).toString();
            if (!current->numerus)
                current->translations = {xml.readElementText()};
        } else if (name == u"numerusform") {
            current->translations.append(xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QString cataloguePath(const QString &language)
{
    return cataloguesDir() + QStringLiteral("/larkspire_%1.ts").arg(language);
}

QSet<QString> ids(const QList<Message> &messages)
{
    QSet<QString> set;
    for (const Message &message : messages)
        set.insert(message.id());
    return set;
}

/// Texts that stay the same in every language: the product's name, a file
/// filter, example paths shown as field placeholders, a key cap, and words that
/// French or Vietnamese spell as English does.
bool mayEqualEnglish(const QString &text)
{
    static const QSet<QString> allowed{QStringLiteral("Larkspire"),         QStringLiteral("OK"),
                                       QStringLiteral("JSON (*.json)"),     QStringLiteral("exports/public"),
                                       QStringLiteral("remote.php/dav/files/me"), QStringLiteral("public"),
                                       QStringLiteral("Options"),           QStringLiteral("SMB"),
                                       QStringLiteral("NFS"),               QStringLiteral("AFP"),
                                       QStringLiteral("WebDAV"),
                                       QStringLiteral("Esc"),
                                       // Key-cap labels that desktops keep in every language.
                                       QStringLiteral("Super"),             QStringLiteral("Ctrl"),
                                       QStringLiteral("Alt"),               QStringLiteral("Shift"),
                                       QStringLiteral("Tab"),               QStringLiteral("Home"),
                                       QStringLiteral("End"),
                                       QStringLiteral("Notifications"),     QStringLiteral("Diagnostics"),
                                       QStringLiteral("Version %1 (%2)")};
    static const QRegularExpression placeholdersOnly(QStringLiteral(R"(^[\s%\d@n/:•·,()–-]*$)"));
    return allowed.contains(text) || placeholdersOnly.match(text).hasMatch();
}

QStringList placeholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(%(\d+|@|L?n))"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    found.sort();
    return found;
}

/// The placeholders standing in quotes: “ ”, « » as French, Ukrainian and
/// Russian write them (French with a no-break space inside), or 「」 as
/// Traditional Chinese does.
QSet<QString> quotedPlaceholders(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:“|「|«[\x{00a0}\x{202f}]?)(%(\d+|@|L?n))(?:”|」|[\x{00a0}\x{202f}]?»))"));
    QSet<QString> found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured(1));
    return found;
}

bool hasQuotes(const QString &text)
{
    return text.contains(u'“') || text.contains(u'”');
}

/// The English wording a translation answers to: a counted text's English
/// forms; a symbolic key's wording (its disambiguation, recognised by the
/// placeholders or quotes the key itself lacks); else the source.
QStringList englishWording(const Message &message, const QHash<QString, QStringList> &englishPlurals)
{
    if (englishPlurals.contains(message.id()))
        return englishPlurals.value(message.id());
    const bool keyIsBare = placeholders(message.source).isEmpty() && !hasQuotes(message.source);
    if (keyIsBare && (!placeholders(message.comment).isEmpty() || hasQuotes(message.comment)))
        return {message.comment};
    return {message.source};
}

QHash<QString, QStringList> englishPlurals()
{
    QHash<QString, QStringList> plurals;
    for (const Message &message : catalogue(cataloguePath(QStringLiteral("en"))))
        plurals.insert(message.id(), message.translations);
    return plurals;
}

/// Calls `check(message, shown)` for every text the app shows in `language`,
/// looked up through the compiled catalogue it loads (counted ones at 1 and 5);
/// `fallback(message)` stands in where the catalogue has no translation.
template <typename Fallback, typename Check>
void forEachShownText(const QString &language, Fallback fallback, Check check)
{
    QTranslator compiled;
    ASSERT_TRUE(compiled.load(InterfaceLanguage::cataloguePath(QString(language).replace(u'_', u'-'))));
    // The English texts are the keys of every other catalogue.
    for (const Message &message :
         catalogue(cataloguePath(language == QLatin1String("en") ? QStringLiteral("fr") : language))) {
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        const QByteArray comment = message.comment.toUtf8();
        for (const int count : {-1, 1, 5}) {
            if ((count < 0) == message.numerus)
                continue;
            const QString shown = compiled.translate(context.constData(), source.constData(),
                                                     comment.isEmpty() ? nullptr : comment.constData(), count);
            check(message, shown.isEmpty() ? fallback(message) : shown);
        }
    }
}

} // namespace

TEST(TranslationCatalogues, EveryLanguageTranslatesEveryMessageOfTheEnglishSet)
{
    const QSet<QString> reference = ids(catalogue(cataloguePath(QStringLiteral("fr"))));
    ASSERT_GT(reference.size(), 300);
    for (const QString &language : translatedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const QList<Message> messages = catalogue(cataloguePath(language));
        EXPECT_EQ(ids(messages), reference);
        for (const Message &message : messages) {
            SCOPED_TRACE(message.name().toStdString());
            EXPECT_TRUE(message.type.isEmpty()) << "marked " << message.type.toStdString();
            ASSERT_FALSE(message.translations.isEmpty());
            for (const QString &translation : message.translations)
                EXPECT_FALSE(translation.trimmed().isEmpty());
        }
    }
}

TEST(TranslationCatalogues, TranslationsKeepPlaceholdersAndQuotedNamesAndDifferFromEnglish)
{
    const QHash<QString, QStringList> plurals = englishPlurals();
    for (const QString &language : translatedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        for (const Message &message : catalogue(cataloguePath(language))) {
            SCOPED_TRACE(message.name().toStdString());
            const QStringList english = englishWording(message, plurals);
            const QString englishText = english.last();
            for (const QString &translation : message.translations) {
                EXPECT_EQ(placeholders(translation), placeholders(englishText)) << translation.toStdString();
                // A name the English quotes stays quoted; a translation may quote more.
                for (const QString &quoted : quotedPlaceholders(englishText))
                    EXPECT_TRUE(quotedPlaceholders(translation).contains(quoted)) << translation.toStdString();
                EXPECT_EQ(translation.count(u'“'), translation.count(u'”')) << translation.toStdString();
                EXPECT_EQ(translation.count(u'«'), translation.count(u'»')) << translation.toStdString();
                EXPECT_EQ(translation.count(u'「'), translation.count(u'」')) << translation.toStdString();
                // French, Ukrainian and Russian quote with « » throughout, names included.
                if (language == QLatin1String("fr") || language == QLatin1String("uk") || language == QLatin1String("ru")) {
                    EXPECT_FALSE(translation.contains(u'“')) << translation.toStdString();
                }
                if (!mayEqualEnglish(translation)) {
                    EXPECT_FALSE(english.contains(translation) || translation == message.source
                                 || translation == message.comment)
                        << "left in English: " << translation.toStdString();
                }
            }
        }
    }
}

// On Linux the folder opens in the desktop's file manager and passwords live in
// its keyring: no language names the Mac's Finder or Keychain (texts about the
// simulated Mac itself say "this Mac" or "macOS", never these). Every message is
// looked up through the compiled catalogue the app loads, counted ones at 1 and 5.
TEST(TranslationCatalogues, NoLanguageNamesTheMacFileManagerOrPasswordStore)
{
    // The Mac's own names and their translations in Apple's wording
    // (capitalised where the desktops' "keyring" is a common noun).
    static const QStringList macNames{QStringLiteral("Finder"),     QStringLiteral("Keychain"),
                                      QStringLiteral("访达"),       QStringLiteral("钥匙串"),
                                      QStringLiteral("Chuỗi khóa"), QStringLiteral("Связк"),
                                      QStringLiteral("В’язк")};
    const auto macNameIn = [](const QString &text) {
        for (const QString &name : macNames)
            if (text.contains(name, Qt::CaseSensitive))
                return name;
        return QString();
    };
    for (const QString &language : QStringList{QStringLiteral("en")} + translatedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        ASSERT_NO_FATAL_FAILURE(forEachShownText(
            language, [](const Message &message) { return message.source + u'\n' + message.comment; },
            [&](const Message &message, const QString &shown) {
                EXPECT_EQ(macNameIn(shown), QString()) << message.name().toStdString() << " shows " << shown.toStdString();
            }));
    }
}

// On Linux, Full Disk Access is a folder the user may read, not a pane of the
// Mac's settings; the icon stands in the desktop's tray (its panel), not a menu
// bar; and the computer sleeps, not "the Mac". No text of any language, as the
// app shows it, says otherwise.
TEST(TranslationCatalogues, NoTextSendsTheUserToTheMacSettingsCallsTheTrayAMenuBarOrPutsTheMacToSleep)
{
    const auto pattern = [](const QString &alternatives) {
        return QRegularExpression(alternatives, QRegularExpression::CaseInsensitiveOption);
    };
    // Apple's wording, and each language's translation of it.
    const QHash<QString, QRegularExpression> macWords{
        {QStringLiteral("en"), pattern(QStringLiteral("System Settings|Privacy & Security|menu ?bar|"
                                                      "Mac (sleeps|wakes|went to sleep)"))},
        {QStringLiteral("fr"), pattern(QStringLiteral("Réglages Système|Confidentialité et sécurité|barre des menus|"
                                                      "veille du Mac|Mac (se met|s’est mis|sort) "))},
        {QStringLiteral("ru"), pattern(QStringLiteral("Системные настройки|Конфиденциальность и безопасность|"
                                                      "строк[аеи] меню|Mac (переходит|перешёл|выходит)|перехода Mac"))},
        {QStringLiteral("uk"), pattern(QStringLiteral("Системні параметри|Приватність і безпека|смуз[іа] меню|"
                                                      "Mac (переходить|перейшов|виходить)|переходом Mac"))},
        {QStringLiteral("vi"), pattern(QStringLiteral("Cài đặt hệ thống|Quyền riêng tư|thanh menu|"
                                                      "máy Mac (ngủ|thức|chuyển sang chế độ ngủ)"))},
        {QStringLiteral("zh_Hans"), pattern(QStringLiteral("系统设置|隐私与安全性|菜单栏|Mac\\s*(进入睡眠|唤醒)"))},
        {QStringLiteral("zh_Hant"), pattern(QStringLiteral("系統設定|隱私權與安全性|選單列|Mac\\s*(進入睡眠|喚醒)"))},
    };
    for (const QString &language : QStringList{QStringLiteral("en")} + translatedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const QRegularExpression &forbidden = macWords[language];
        int looked = 0;
        ASSERT_NO_FATAL_FAILURE(forEachShownText(
            language,
            // English shows a symbolic key's text from its comment.
            [](const Message &message) {
                return message.source.contains(u' ') || message.comment.isEmpty() ? message.source : message.comment;
            },
            [&](const Message &message, const QString &shown) {
                ++looked;
                const QRegularExpressionMatch found = forbidden.match(shown);
                EXPECT_FALSE(found.hasMatch()) << message.name().toStdString() << " says “"
                                               << found.captured().toStdString() << "”: " << shown.toStdString();
            }));
        EXPECT_GT(looked, 500);
    }
}

// The Mac's disk utility, its First Aid, its Login Items, its Applications
// folder and its Terminal with the permission to control it do not exist on
// this desktop: no text of any language sends the user to them.
TEST(TranslationCatalogues, NoTextSendsTheUserToAMacToolThatIsNotHere)
{
    // Apple's names of its tools, as each language writes them (capitalised:
    // "a disk utility" or "the disk tool" is no Mac's application).
    const auto pattern = [](const QString &alternatives) { return QRegularExpression(alternatives); };
    const QHash<QString, QRegularExpression> macTools{
        // The terminal itself is the desktop's too: only the Mac's permission to control it is not.
        {QStringLiteral("en"), pattern(QStringLiteral("Disk Utility|First Aid|Login Items|from Applications|"
                                                      "Terminal is installed|may control it"))},
        {QStringLiteral("fr"), pattern(QStringLiteral("Utilitaire de disque|S\\.O\\.S\\.|éléments d’ouverture|"
                                                      "dossier Applications|autorisé à le contrôler"))},
        {QStringLiteral("ru"), pattern(QStringLiteral("в Дисковой утилите|Первую помощь|[Оо]бъект(ы|ах) входа|"
                                                      "папки «Программы»|разрешено управлять"))},
        {QStringLiteral("uk"), pattern(QStringLiteral("в Дисковій утиліті|Першою допомогою|[Оо]б’єкт(и|ах) входу|"
                                                      "папки «Програми»|дозвіл керувати"))},
        {QStringLiteral("vi"), pattern(QStringLiteral("Tiện ích ổ đĩa|Sơ cứu|Mục đăng nhập|thư mục Ứng dụng|"
                                                      "được phép điều khiển"))},
        {QStringLiteral("zh_Hans"), pattern(QStringLiteral("磁盘工具中|急救|“登录项”|打开登录项|“应用程序”|有权控制"))},
        {QStringLiteral("zh_Hant"), pattern(QStringLiteral("磁碟工具程式|急救|“登入項目”|打開登入項目|“應用程式”|有權控制"))},
    };
    for (const QString &language : QStringList{QStringLiteral("en")} + translatedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const QRegularExpression &forbidden = macTools[language];
        ASSERT_NO_FATAL_FAILURE(forEachShownText(
            language,
            [](const Message &message) {
                return message.source.contains(u' ') || message.comment.isEmpty() ? message.source : message.comment;
            },
            [&](const Message &message, const QString &shown) {
                const QRegularExpressionMatch found = forbidden.match(shown);
                EXPECT_FALSE(found.hasMatch()) << message.name().toStdString() << " says “"
                                               << found.captured().toStdString() << "”: " << shown.toStdString();
            }));
    }
}

// Typography that stays the same across a language's texts: one kind of
// quotation marks (curly in English, Vietnamese and Simplified Chinese, corner
// brackets in Traditional Chinese as Taiwan and Hong Kong write them,
// guillemets in French, Russian and Ukrainian; no straight ones around a name)
// and one way of writing a percentage (French: a narrow no-break space before "%").
TEST(TranslationCatalogues, EachLanguageQuotesOneWayAndWritesPercentagesOneWay)
{
    const QRegularExpression straightPair(QStringLiteral("(^|[\\s(])(['\"])[^'\"\\n]+\\2([\\s.,:;)]|$)"));
    const QRegularExpression percentage(QStringLiteral("%\\d(\\s?)%"), QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpression frenchLooseGuillemet(QStringLiteral("«(?!\\x{00a0}\\S)|(?<!\\S\\x{00a0})»"));
    const QString guillemets = QStringLiteral("«»");
    const QString curly = QStringLiteral("“”");
    const QHash<QString, QString> otherMarks{
        {QStringLiteral("en"), guillemets + QStringLiteral("「」„")},
        {QStringLiteral("fr"), curly + QStringLiteral("「」„")},
        {QStringLiteral("ru"), curly + QStringLiteral("「」„")},
        {QStringLiteral("uk"), curly + QStringLiteral("「」„")},
        {QStringLiteral("vi"), guillemets + QStringLiteral("「」„")},
        {QStringLiteral("zh_Hans"), guillemets + QStringLiteral("「」„")},
        {QStringLiteral("zh_Hant"), guillemets + curly + QStringLiteral("„")},
    };
    for (const QString &language : QStringList{QStringLiteral("en")} + translatedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const bool english = language == QLatin1String("en");
        QSet<QString> percentForms;
        for (const Message &message : catalogue(cataloguePath(english ? QStringLiteral("fr") : language))) {
            const QStringList texts = english ? QStringList{message.source} : message.translations;
            for (const QString &text : texts) {
                for (const QChar mark : otherMarks[language])
                    EXPECT_FALSE(text.contains(mark)) << message.name().toStdString() << ": " << text.toStdString();
                EXPECT_FALSE(straightPair.match(text).hasMatch())
                    << message.name().toStdString() << ": " << text.toStdString();
                // French guillemets hold their text apart with one no-break space.
                if (language == QLatin1String("fr")) {
                    EXPECT_FALSE(frenchLooseGuillemet.match(text).hasMatch())
                        << message.name().toStdString() << ": " << text.toStdString();
                }
                for (auto it = percentage.globalMatch(text); it.hasNext();)
                    percentForms.insert(it.next().captured(1));
            }
        }
        EXPECT_LE(percentForms.size(), 1) << QStringList(percentForms.values()).join(u'|').toStdString();
        if (language == QLatin1String("fr")) {
            EXPECT_EQ(percentForms, QSet<QString>{QStringLiteral("\u202f")});
        }
    }
}

// French sets its high marks apart: a no-break space (U+00A0) before ":", a
// narrow no-break space (U+202F) before ";", "!" and "?", so that a line never
// breaks before the mark. A colon inside a word or address ("10:30",
// "smb://") is no punctuation and stands as it is. scripts/fix-typography
// applies the same rules to the catalogue.
TEST(TranslationCatalogues, FrenchPutsNoBreakSpacesBeforeItsHighPunctuation)
{
    // A mark that ends a clause: after a character, before a blank, a closing
    // mark or the end; with whatever spaces stand before it.
    static const QRegularExpression mark(
        QStringLiteral(R"((?<=[^\s\x{00a0}\x{202f}\x{2009}])([\s\x{00a0}\x{202f}\x{2009}]*)([:;!?])(?=[\s\x{00a0}\x{202f}»)]|$))"));
    int marks = 0;
    for (const Message &message : catalogue(cataloguePath(QStringLiteral("fr")))) {
        for (const QString &text : message.translations) {
            for (auto it = mark.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch found = it.next();
                ++marks;
                const QString expected = found.captured(2) == u":" ? QStringLiteral("\u00a0") : QStringLiteral("\u202f");
                EXPECT_EQ(found.captured(1), expected)
                    << message.name().toStdString() << ": before “" << found.captured(2).toStdString() << "” in "
                    << text.toStdString() << "\nrun scripts/fix-typography";
            }
        }
    }
    EXPECT_GT(marks, 50);
}

// A count is said through the language's plural forms (tr(…, n)), never as
// "monté(s)" or "раз(а)": in no language and in no English text.
TEST(TranslationCatalogues, NoTextCountsWithAParenthesisedEnding)
{
    static const QRegularExpression parenthesisedEnding(QStringLiteral(R"(\p{L}\(\p{Ll}{1,3}\))"),
                                                        QRegularExpression::UseUnicodePropertiesOption);
    for (const QString &language : QStringList{QStringLiteral("en")} + translatedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const bool english = language == QLatin1String("en");
        for (const Message &message : catalogue(cataloguePath(english ? QStringLiteral("fr") : language))) {
            for (const QString &text : english ? QStringList{message.source, message.comment} : message.translations) {
                const QRegularExpressionMatch found = parenthesisedEnding.match(text);
                EXPECT_FALSE(found.hasMatch()) << message.name().toStdString() << ": “" << found.captured().toStdString()
                                               << "” in " << text.toStdString();
            }
        }
    }
    // The tray's tool tip among them: counted through plural forms.
    const auto mounted = [](const QString &language) {
        for (const Message &message : catalogue(cataloguePath(language))) {
            if (message.source == QLatin1String("menubar.mounted.count"))
                return message.numerus;
        }
        return false;
    };
    for (const QString &language : QStringList{QStringLiteral("en")} + translatedLanguages())
        EXPECT_TRUE(mounted(language)) << language.toStdString();
}

// An ellipsis is one character ("…"), in the English wording as in every
// translation, as the menus and buttons that open a window write it.
TEST(TranslationCatalogues, EveryEllipsisIsOneCharacter)
{
    for (const QString &language : QStringList{QStringLiteral("en")} + translatedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const bool english = language == QLatin1String("en");
        for (const QString &path : english ? QStringList{cataloguePath(QStringLiteral("fr")), cataloguePath(language)}
                                           : QStringList{cataloguePath(language)}) {
            for (const Message &message : catalogue(path)) {
                const bool wording = english && path != cataloguePath(language);
                for (const QString &text : wording ? QStringList{message.source, message.comment} : message.translations)
                    EXPECT_FALSE(text.contains(QLatin1String("..."))) << message.name().toStdString() << ": "
                                                                       << text.toStdString();
            }
        }
    }
}

// A number and its unit stay on one line ("через 3" / "с" read as two
// things): a no-break space parts them, in the English wording and in every
// language. Texts printed to a terminal, which breaks lines by columns, are
// not laid out by the app.
TEST(TranslationCatalogues, ANumberAndItsUnitAreNeverParted)
{
    // Each language's units, the word ones ending where the word does; Chinese
    // writes its units against the words that follow.
    const auto word = [](const char *alternatives) {
        return QStringLiteral("(?:%1)(?![\\p{L}\\p{N}])").arg(QString::fromUtf8(alternatives));
    };
    const QHash<QString, QString> units{
        {QStringLiteral("en"), word("s|sec|seconds?|min|minutes?|hours?|h|days?|ms|[KMGT]B")},
        {QStringLiteral("fr"), word("s|secondes?|min|minutes?|heures?|h|jours?|ms|[KMGT]o")},
        // "с" is also the preposition "with" ("3 с ошибкой"): a unit only when no word follows.
        {QStringLiteral("ru"),
         word("с(?!\\s+\\p{L})|сек|секунд[аы]?|мин|минут[аы]?|час(а|ов)?|ч|дн(я|ей)|день|мс|[КМГТ]Б")},
        {QStringLiteral("uk"),
         word("с(?!\\s+\\p{L})|сек|секунд[аи]?|хв|хвилин[аи]?|годин[аи]?|год|дн(і|ів)|день|мс|[КМГТ]Б")},
        {QStringLiteral("vi"), word("giây|phút|giờ|ngày|ms|[KMGT]B")},
        {QStringLiteral("zh_Hans"), QStringLiteral("秒|分钟|小时|天|毫秒")},
        {QStringLiteral("zh_Hant"), QStringLiteral("秒|分鐘|小時|天|毫秒")},
    };
    const QSet<QString> printedToATerminal{QStringLiteral("ShortcutsClient"), QStringLiteral("larkspire::SingleInstance"),
                                           QStringLiteral("LaunchOptions")};
    int unitsSeen = 0;
    for (const QString &language : QStringList{QStringLiteral("en")} + translatedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const QRegularExpression parted(
            QStringLiteral("(%L?\\d|%n|\\b\\d+)(\\s*)(%1)").arg(units[language]),
            QRegularExpression::UseUnicodePropertiesOption);
        const bool english = language == QLatin1String("en");
        const auto check = [&](const Message &message, const QString &text) {
            for (auto it = parted.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch found = it.next();
                ++unitsSeen;
                const QString space = found.captured(2);
                EXPECT_TRUE(space == u"\u00a0" || space == u"\u202f" || (space.isEmpty() && !english))
                    << message.name().toStdString() << ": “" << found.captured().toStdString() << "” in "
                    << text.toStdString();
            }
        };
        for (const Message &message : catalogue(cataloguePath(english ? QStringLiteral("fr") : language))) {
            if (printedToATerminal.contains(message.context))
                continue;
            for (const QString &text : english ? QStringList{message.source, message.comment} : message.translations)
                check(message, text);
        }
        if (english) {
            for (const Message &message : catalogue(cataloguePath(language)))
                for (const QString &text : message.translations)
                    check(message, text);
        }
    }
    EXPECT_GT(unitsSeen, 40);
}

TEST(TranslationCatalogues, EnglishHoldsTheSingularAndPluralOfEveryCountedText)
{
    const QList<Message> english = catalogue(cataloguePath(QStringLiteral("en")));
    ASSERT_FALSE(english.isEmpty());
    for (const Message &message : english) {
        SCOPED_TRACE(message.source.toStdString());
        EXPECT_TRUE(message.numerus);
        EXPECT_TRUE(message.type.isEmpty()) << "marked " << message.type.toStdString();
        ASSERT_EQ(message.translations.size(), 2);
        // "%n failed" and "%n mounted" read the same for one and for many.
        if (message.source != QLatin1String("hotkey.failed") && message.source != QLatin1String("menubar.mounted.count")) {
            EXPECT_NE(message.translations[0], message.translations[1]);
        }
        for (const QString &form : message.translations) {
            EXPECT_TRUE(form.contains(QLatin1String("%n"))) << form.toStdString();
            EXPECT_FALSE(form.contains(message.source)) << form.toStdString();
        }
    }
    // Every counted text of the translated catalogues has its English forms.
    const QHash<QString, QStringList> plurals = englishPlurals();
    for (const Message &message : catalogue(cataloguePath(QStringLiteral("fr")))) {
        if (message.numerus) {
            EXPECT_TRUE(plurals.contains(message.id())) << message.source.toStdString();
        }
    }
}

TEST(TranslationCatalogues, TextsReachTranslatorsWithTheCommentsTheirCodeGives)
{
    struct Case {
        const char *context;
        const char *source;
        const char *comment;
    };
    const Case cases[] = {
        // Both reasons of a failed rename, not only the first of a choice between them.
        {"VolumeRenameRules", "Failed to rename “%1” because it is currently in use by another application.",
         "Rename Volume error message"},
        {"VolumeRenameRules",
         "“%1” could not be renamed. Its file system may not support renaming from macOS (for example NTFS), or the "
         "disk may be read-only.",
         "Rename Volume error message"},
        // The bulk unmount's alert.
        {"DriveManager", "Unmount Failed", "Alert title"},
    };
    const QList<Message> messages = catalogue(cataloguePath(QStringLiteral("fr")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        const auto found = std::find_if(messages.begin(), messages.end(), [&c](const Message &m) {
            return m.context == QLatin1String(c.context) && m.source == QString::fromUtf8(c.source) && m.comment.isEmpty();
        });
        ASSERT_NE(found, messages.end());
        EXPECT_EQ(found->extraComment, QString::fromUtf8(c.comment));
    }
    // Every Shortcuts result.
    int results = 0;
    for (const Message &message : messages) {
        if (message.context != QLatin1String("IntentMessages"))
            continue;
        ++results;
        EXPECT_EQ(message.extraComment, QStringLiteral("Shortcuts result")) << message.name().toStdString();
    }
    EXPECT_GT(results, 20);
}

TEST(TranslationCatalogues, LupdateOverTheTreeAddsNothing)
{
    const bool haveLupdate = QFile::exists(QStringLiteral("/usr/lib/qt6/bin/lupdate"))
        || !QStandardPaths::findExecutable(QStringLiteral("lupdate")).isEmpty();
    if (!haveLupdate)
        GTEST_SKIP() << "lupdate is not installed (Debian package qt6-l10n-tools)";
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    QProcess update;
    update.start(QStringLiteral("bash"), {sourceRoot() + QStringLiteral("/scripts/update-translations"), copy.path()});
    ASSERT_TRUE(update.waitForFinished(240000));
    // lupdate's remarks on the code go to its error output; shown only on failure.
    ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
    for (const QString &language : translatedLanguages() + QStringList{QStringLiteral("en")}) {
        SCOPED_TRACE(language.toStdString());
        const QList<Message> updated = catalogue(copy.path() + QStringLiteral("/larkspire_%1.ts").arg(language));
        const QSet<QString> shipped = ids(catalogue(cataloguePath(language)));
        QStringList added;
        for (const Message &message : updated) {
            if (!shipped.contains(message.id()))
                added.append(message.name());
        }
        EXPECT_TRUE(added.isEmpty()) << "not in the catalogue: " << added.join(u"; ").toStdString()
                                     << "\nrun scripts/update-translations and translate them";
        EXPECT_EQ(ids(updated), shipped) << "the catalogue holds texts the code no longer has";
    }
}

// The code finds a text only under the context it looks it up in (its class,
// or the context it names). Every context of every catalogue is one the code
// looks texts up in: a text the message extractor filed elsewhere (it once
// filed two buttons of a class under "larkspire::SymbolicText::SymbolicText",
// read off a call beside them) is never shown in any language.
TEST(TranslationCatalogues, EveryContextIsOneTheCodeLooksTextsUpIn)
{
    const QSet<QString> lookedUp = test::sourceLookupContexts(sourceRoot());
    ASSERT_TRUE(lookedUp.contains(QStringLiteral("larkspire::InlineCustomMountPointEditor")));
    ASSERT_TRUE(lookedUp.contains(QStringLiteral("IntentMessages")));
    for (const QString &language : translatedLanguages() + QStringList{QStringLiteral("en")}) {
        SCOPED_TRACE(language.toStdString());
        EXPECT_EQ(test::contextsNeverLookedUp(cataloguePath(language), lookedUp).join(u'\n').toStdString(), "");
    }
    // The check finds the misfiled context of a catalogue in that old shape.
    EXPECT_EQ(test::contextsNeverLookedUp(QStringLiteral(LARKSPIRE_FIXTURES_DIR "/translations/larkspire_fr_misfiled.ts"),
                                          lookedUp)
                  .join(u'\n')
                  .toStdString(),
              "larkspire::SymbolicText::SymbolicText");
}

// The inline editor's confirmations in French: its buttons as built, and the
// look-ups they make answered by the catalogue the app loads, not by one that
// holds the same texts under another context.
TEST(InterfaceLanguage, TheInlineEditorsConfirmationsAnswerInFrench)
{
    InterfaceLanguage language;
    ASSERT_EQ(language.install(QStringList{QStringLiteral("fr")}, {}), QStringLiteral("fr"));
    std::optional<test::TranslationLookupRecorder> recorder(std::in_place);
    Volume volume;
    volume.id = QStringLiteral("6F0A1B2C-3D4E-4F60-8182-93A4B5C6D7E8");
    volume.name = QStringLiteral("Transfer");
    InlineCustomMountPointEditor editor(volume, QStringLiteral("disk:") + volume.id, nullptr);
    const QList<test::TranslationLookup> lookups = recorder->lookups();
    recorder.reset();
    EXPECT_EQ(editor.createButton()->text().toStdString(), "Créer");
    EXPECT_EQ(editor.useFolderButton()->text().toStdString(), "Utiliser le dossier");
    EXPECT_EQ(editor.createCancelButton()->text().toStdString(), "Annuler");
    EXPECT_EQ(editor.nonEmptyCancelButton()->text().toStdString(), "Annuler");

    // The two buttons' look-ups, as the editor makes them.
    QList<test::TranslationLookup> buttons;
    for (const test::TranslationLookup &lookup : lookups)
        if (lookup.source == "Create" || lookup.source == "Use Folder")
            buttons.append(lookup);
    ASSERT_EQ(buttons.size(), 2);
    const QSet<QString> own = test::sourceLookupContexts(sourceRoot());
    QTranslator shipped;
    ASSERT_TRUE(shipped.load(InterfaceLanguage::cataloguePath(QStringLiteral("fr"))));
    EXPECT_EQ(test::unansweredLookups(shipped, lookups, own).join(u'\n').toStdString(), "");

    // A catalogue holding both texts under another context answers neither.
    const QString lrelease = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
    if (!QFile::exists(lrelease))
        GTEST_SKIP() << "lrelease is not installed (Debian package qt6-l10n-tools)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString compiled = folder.filePath(QStringLiteral("misfiled.qm"));
    QProcess release;
    release.start(lrelease, {QStringLiteral("-silent"),
                             QStringLiteral(LARKSPIRE_FIXTURES_DIR "/translations/larkspire_fr_misfiled.ts"),
                             QStringLiteral("-qm"), compiled});
    ASSERT_TRUE(release.waitForFinished(60000));
    ASSERT_EQ(release.exitCode(), 0) << release.readAllStandardError().toStdString();
    QTranslator misfiled;
    ASSERT_TRUE(misfiled.load(compiled));
    EXPECT_EQ(misfiled.translate("larkspire::SymbolicText::SymbolicText", "Create"), QStringLiteral("Créer"));
    EXPECT_EQ(test::unansweredLookups(misfiled, buttons, own).join(u'\n').toStdString(),
              "larkspire::InlineCustomMountPointEditor / Create\n"
              "larkspire::InlineCustomMountPointEditor / Use Folder");
}

// "Create" that fails says why in the interface language and what to do,
// never the system's English ("Not a directory").
TEST(InterfaceLanguage, AFolderTheInlineEditorCannotCreateIsExplainedInFrench)
{
    InterfaceLanguage language;
    ASSERT_EQ(language.install(QStringList{QStringLiteral("fr")}, {}), QStringLiteral("fr"));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QFile file(home.filePath(QStringLiteral("un fichier")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    CustomMountPointEditorState state;
    CustomMountPointEditorState *previous = CustomMountPointEditorState::setShared(&state);
    {
        Volume volume;
        volume.id = QStringLiteral("6F0A1B2C-3D4E-4F60-8182-93A4B5C6D7E8");
        volume.name = QStringLiteral("Transfer");
        const QString rowID = QStringLiteral("disk:") + volume.id;
        state.setExpandedRowID(rowID);
        InlineCustomMountPointEditor editor(volume, rowID, nullptr);
        const struct {
            QString path;
            const char *cause;
        } cases[] = {
            {file.fileName() + QStringLiteral("/Montages"), "Une partie de son chemin est un fichier, pas un dossier."},
            {home.filePath(QString(300, u'n')), "Un nom de son chemin est trop long."},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.cause);
            state.setPendingSavePath(c.path);
            editor.createPendingDirectoryAndSave();
            EXPECT_EQ(state.inlineError().value_or(QString()).toStdString(),
                      std::string("Le dossier n’a pas pu être créé. ") + c.cause
                          + " Choisissez un dossier où vous pouvez écrire, par exemple dans votre dossier personnel.");
            EXPECT_EQ(editor.errorLabel()->text(), state.inlineError().value_or(QString()));
        }
    }
    CustomMountPointEditorState::setShared(previous);
    // The field's example is a home of this desktop, not of a Mac.
    InlineCustomMountPointEditor editor(Volume(), QStringLiteral("disk:x"), nullptr);
    EXPECT_EQ(editor.pathField()->placeholderText().toStdString(), "/home/vous/Montages/Volume");
}

// The countdown under a reconnecting share, in Russian and Ukrainian, at every
// width it may be given: the seconds stay on the line of their number.
TEST(InterfaceLanguage, TheCountdownKeepsItsNumberWithItsUnitAtEveryWidth)
{
    for (const char *code : {"ru", "uk"}) {
        SCOPED_TRACE(code);
        InterfaceLanguage language;
        ASSERT_EQ(language.install(QStringList{QLatin1String(code)}, {}), QLatin1String(code));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        ReconnectStatusLine line([now] { return std::optional<QDateTime>(now.addMSecs(2'500)); }, [] {});
        line.setClock([now] { return now; });
        line.show();
        const QString text = line.countdownLabel()->text();
        ASSERT_TRUE(text.contains(u'3') && text.endsWith(u'с')) << text.toStdString();
        for (int width = line.countdownLabel()->sizeHint().width(); width >= 30; --width) {
            const QStringList lines = line.countdownLabel()->linesForWidth(width);
            for (const QString &shown : lines)
                EXPECT_FALSE(shown.endsWith(u'3') || shown == QStringLiteral("с"))
                    << width << " px: " << lines.join(QStringLiteral(" / ")).toStdString();
        }
    }
}

TEST(InterfaceLanguage, CountedEnglishTextsUseTheirPluralForms)
{
    // "hotkey.unmounted" where it is in the catalogue; the startup-block count
    // stands in for it until then.
    QByteArray context("FstabRules");
    QByteArray key("startup.blocked.added");
    QByteArray disambiguation;
    for (const Message &message : catalogue(cataloguePath(QStringLiteral("en")))) {
        if (message.source == QLatin1String("hotkey.unmounted")) {
            context = message.context.toUtf8();
            key = message.source.toUtf8();
            disambiguation = message.comment.toUtf8();
        }
    }
    InterfaceLanguage language;
    EXPECT_EQ(language.install(QStringList{QStringLiteral("en-GB")}, {}), QStringLiteral("en"));
    const char *comment = disambiguation.isEmpty() ? nullptr : disambiguation.constData();
    const QString one = QCoreApplication::translate(context.constData(), key.constData(), comment, 1);
    const QString three = QCoreApplication::translate(context.constData(), key.constData(), comment, 3);
    EXPECT_NE(one, three);
    EXPECT_FALSE(one.contains(QLatin1String(key)));
    EXPECT_FALSE(three.contains(QLatin1String(key)));
    EXPECT_TRUE(one.contains(u'1'));
    EXPECT_TRUE(three.contains(u'3'));
}

TEST(InterfaceLanguage, StartedInFrenchTheSettingsWindowIsFrench)
{
    InterfaceLanguage language;
    EXPECT_EQ(language.install(QStringList{QStringLiteral("fr")}, {QStringLiteral("de-DE")}), QStringLiteral("fr"));
    EXPECT_EQ(QLocale().language(), QLocale::French);

    UserDefaults defaults;
    SettingsView view({&defaults, [] { return false; }});
    QTabWidget *tabs = view.tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Général"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Gestion"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Partages réseau"));

    // Texts found through other lookups: a symbolic key, a rule with an injected
    // localizer, a counted text with the English catalogue beneath.
    EXPECT_EQ(UsageText::usedTotalFree(QStringLiteral("1 Go"), QStringLiteral("2 Go"), QStringLiteral("1 Go")),
              QStringLiteral("1 Go / 2 Go (1 Go libres)"));
    NetworkShare share;
    share.name = QStringLiteral("Media");
    EXPECT_TRUE(NetworkMountPlan::timeoutMessage(share).startsWith(QStringLiteral("Le montage de «\u00a0Media\u00a0» a expiré.")));
    EXPECT_EQ(QCoreApplication::translate("FstabRules", "startup.blocked.added", nullptr, 2),
              QStringLiteral("2 disques sont désormais bloqués au démarrage."));
}

// Qt's own dialogs speak the interface language too: Qt's catalogue of it
// (Debian's qt6-translations-l10n) is loaded beside the app's.
TEST(InterfaceLanguage, QtsFileChooserSpeaksTheInterfaceLanguage)
{
    const struct {
        const char *code;
        const char *open;
        const char *cancel;
        const char *lookIn;
    } languages[] = {{"fr", "Ouvrir", "Annuler", "Voir dans :"}, {"zh-Hant", "開啟(O)", "取消", nullptr}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.code);
        InterfaceLanguage installed;
        ASSERT_EQ(installed.install(QStringList{QLatin1String(language.code)}, {}), QLatin1String(language.code));
        QFileDialog dialog(nullptr, QStringLiteral("Import"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        QStringList texts;
        for (QAbstractButton *button : buttons->buttons())
            texts.append(button->text().remove(u'&'));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(language.open))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(language.cancel))) << texts.join(u'|').toStdString();
        if (language.lookIn) {
            auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
            ASSERT_NE(lookIn, nullptr);
            EXPECT_EQ(lookIn->text(), QString::fromUtf8(language.lookIn));
        }
    }
    // English again once the language object is gone.
    QFileDialog dialog(nullptr, QStringLiteral("Import"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), QStringLiteral("Look in:"));
}

TEST(InterfaceLanguage, TheSystemLanguageDecidesWithoutAStoredChoiceAndGoesBackAfterwards)
{
    const QLocale before;
    {
        InterfaceLanguage language;
        EXPECT_EQ(language.install(QVariant(), {QStringLiteral("zh-TW"), QStringLiteral("fr")}),
                  QStringLiteral("zh-Hant"));
        EXPECT_EQ(QLocale().script(), QLocale::TraditionalChineseScript);
        EXPECT_EQ(QCoreApplication::translate("larkspire::SettingsView", "General"), QStringLiteral("一般"));
    }
    EXPECT_EQ(QLocale(), before);
    EXPECT_EQ(QCoreApplication::translate("larkspire::SettingsView", "General"), QStringLiteral("General"));
}

TEST(InterfaceLanguage, OnlyTheFixedCodesNameACatalogue)
{
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("uk"), QStringLiteral("ru"),
                                QStringLiteral("vi"), QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant")}) {
        const QString path = InterfaceLanguage::cataloguePath(code);
        EXPECT_TRUE(QFile::exists(path)) << code.toStdString() << " -> " << path.toStdString();
    }
    for (const QString &code : {QStringLiteral("de"), QStringLiteral("../fr"), QStringLiteral("fr/../../etc"),
                                QStringLiteral("system"), QString()})
        EXPECT_TRUE(InterfaceLanguage::cataloguePath(code).isEmpty()) << code.toStdString();

    // A stored value that is no language of the table falls back to English.
    InterfaceLanguage language;
    EXPECT_EQ(language.install(QStringList{QStringLiteral("../../tmp/evil")}, {}), QStringLiteral("en"));
}

// The Permissions section as a French and a Vietnamese user see it: the folder
// the check reads and what to do there, in their words, and a button that opens
// that folder. Pictures in test-artifacts/permissions/.
TEST(InterfaceLanguage, ThePermissionsSectionNamesTheFolderTheCheckReadsInFrenchAndVietnamese)
{
    const QString folder = QStringLiteral(LARKSPIRE_TEST_ARTIFACTS_DIR "/permissions/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char *code;
        const char *button;
        const char *words; // the tool tip's "chmod u+rx" sentence, in the language
    } languages[] = {{"fr", "Ouvrir le dossier", "dans votre gestionnaire de fichiers ou avec chmod u+rx"},
                     {"vi", "Mở thư mục", "trong trình quản lý tệp hoặc bằng lệnh chmod u+rx"}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.code);
        InterfaceLanguage installed;
        ASSERT_EQ(installed.install(QStringList{QLatin1String(language.code)}, {}), QLatin1String(language.code));
        FullDiskAccessStatus status([] { return false; });
        PermissionsSettingsSection section(status, [] { return std::optional<QString>(); });
        section.resize(520, section.sizeHint().height());
        section.show();
        status.refresh();
        ASSERT_TRUE(test::spinUntil([&] { return status.granted().has_value(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(section.openSettingsButton()->text(), QString::fromUtf8(language.button));
        EXPECT_TRUE(section.openSettingsButton()->isVisible());
        const QString tip = section.openSettingsButton()->parentWidget()->toolTip();
        EXPECT_TRUE(tip.contains(FullDiskAccessChecker::protectedFolder())) << tip.toStdString();
        EXPECT_TRUE(tip.contains(QString::fromUtf8(language.words))) << tip.toStdString();
        section.resize(520, section.sizeHint().height());
        EXPECT_TRUE(section.grab().save(folder + QStringLiteral("permissions-%1.png").arg(QLatin1String(language.code))));
    }
}
