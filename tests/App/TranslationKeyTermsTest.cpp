// One word per idea: each catalogue names a volume, a share, a disk, the
// mount, the unmount, the eject and the password store one way, and the
// desktop entry says what the application does in the same words.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

QString checkoutRoot()
{
    return QDir::cleanPath(QStringLiteral(LARKSPIRE_FIXTURES_DIR "/../.."));
}

struct Shown {
    QString name;    // context / source, for failure messages
    QString english; // the English wording: the source, a symbolic key's comment, its English plural forms
    QStringList translations;
};

QList<Shown> readCatalogue(const QString &language)
{
    QFile file(checkoutRoot() + QStringLiteral("/resources/translations/larkspire_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    QList<Shown> messages;
    QXmlStreamReader xml(&file);
    QString context;
    bool counted = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.append({context, {}, {}});
            counted = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (xml.name() == u"source") {
            messages.last().name = context + QStringLiteral(" / ") + xml.readElementText();
            messages.last().english = messages.last().name;
        } else if (xml.name() == u"comment") {
            messages.last().english += u'\n' + xml.readElementText();
        } else if (xml.name() == u"translation" && !counted) {
            messages.last().translations.append(xml.readElementText());
        } else if (xml.name() == u"numerusform") {
            messages.last().translations.append(xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << file.fileName().toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

/// The English wording of counted texts, kept in the English catalogue (their
/// sources in the others are symbolic keys).
QHash<QString, QString> englishCountedTexts()
{
    QHash<QString, QString> english;
    for (const Shown &message : readCatalogue(QStringLiteral("en")))
        english.insert(message.name, message.translations.join(u'\n'));
    return english;
}

/// A word that names one of the key ideas in a catalogue that names it
/// otherwise (the catalogue's majority word is the one kept), unless the
/// English of the same text says `unlessEnglishSays` (where the word is the
/// catalogue's own for that other idea).
struct Alternate {
    const char *language;
    const char *idea;
    const char *pattern;
    const char *unlessEnglishSays = nullptr;
};

const Alternate alternates[] = {
    {"fr", "share (partage)", "ressources? (réseau|partagées?)|lecteurs? réseau"},
    {"fr", "eject (éjecter)", "expuls"},
    {"fr", "password store (trousseau)", "porte-clés|trousseau d’accès"},
    {"ru", "mount, unmount (подключить, отключить)", "монтир|монтаж"},
    {"ru", "share (сетевой ресурс)", "общ\\w* ресурс"},
    {"ru", "share (сетевой ресурс)", "общ\\w* папк", "shared folder"},
    {"ru", "eject (извлечь)", "выброс|выталк"},
    {"ru", "password store (связка ключей, хранилище паролей)", "брелок"},
    {"uk", "mount, unmount (підключити, відключити)", "монтув|монтован|монтаж"},
    {"uk", "share (мережевий ресурс)", "спільн\\w* ресурс"},
    {"uk", "share (мережевий ресурс)", "спільн\\w* пап", "shared folder"},
    {"uk", "eject (вийняти)", "витяг|видобу"},
    {"uk", "password store (в’язка ключів, сховище паролів)", "брелок"},
    {"vi", "volume (ổ)", "ổ đĩa ảo"},
    {"vi", "volume (ổ), where the English names no disk", "ổ đĩa", "disk|drive"},
    {"vi", "share (tài nguyên chia sẻ)", "(?<!thư )mục chia sẻ|(?<!tài nguyên )chia sẻ mạng"},
    {"vi", "unmount (tháo gắn)", "tháo(?! gắn)"},
    {"vi", "password store (kho mật khẩu)", "chuỗi khóa|chùm khóa"},
    {"zh_Hans", "volume (宗卷)", "卷宗"},
    {"zh_Hans", "share (共享)", "分享"},
    {"zh_Hans", "disk (磁盘)", "硬盘"},
    {"zh_Hans", "mount (装载)", "挂载"},
    {"zh_Hans", "unmount (卸载)", "卸除"},
    {"zh_Hans", "eject (推出)", "弹出(?!窗口)"},
    {"zh_Hans", "password store (密钥环)", "钥匙串"},
    {"zh_Hant", "volume (宗卷)", "卷宗"},
    {"zh_Hant", "share (共享)", "分享"},
    {"zh_Hant", "disk (磁碟)", "硬碟|磁盘"},
    {"zh_Hant", "mount (裝載)", "掛載"},
    {"zh_Hant", "unmount (卸載)", "卸除"},
    // Quit is 結束 here, the popover 彈出式視窗.
    {"zh_Hant", "eject (推出)", "退出|彈出(?!式視窗)"},
    {"zh_Hant", "folder (檔案夾)", "資料夾"},
    {"zh_Hant", "file manager (檔案管理員)", "檔案管理器"},
    {"zh_Hant", "export (輸出)", "匯出"},
};

QRegularExpression patternOf(const char *pattern)
{
    return QRegularExpression(QString::fromUtf8(pattern),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

/// What `text` says in another word for one of the key ideas of `language`
/// (English wording `english`); empty when nothing.
QStringList alternatesIn(const QString &language, const QString &text, const QString &english)
{
    QStringList found;
    for (const Alternate &alternate : alternates) {
        if (language != QLatin1String(alternate.language))
            continue;
        if (alternate.unlessEnglishSays && patternOf(alternate.unlessEnglishSays).match(english).hasMatch())
            continue;
        const QRegularExpressionMatch match = patternOf(alternate.pattern).match(text);
        if (match.hasMatch())
            found.append(QStringLiteral("“%1” for %2").arg(match.captured(), QString::fromUtf8(alternate.idea)));
    }
    return found;
}

const QStringList &catalogueLanguages()
{
    static const QStringList languages{QStringLiteral("fr"), QStringLiteral("ru"),      QStringLiteral("uk"),
                                       QStringLiteral("vi"), QStringLiteral("zh_Hans"), QStringLiteral("zh_Hant")};
    return languages;
}

} // namespace

TEST(TranslationKeyTerms, EachCatalogueNamesEachKeyIdeaOneWay)
{
    const QHash<QString, QString> counted = englishCountedTexts();
    for (const QString &language : catalogueLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const QList<Shown> messages = readCatalogue(language);
        ASSERT_GT(messages.size(), 300);
        for (const Shown &message : messages) {
            const QString english = message.english + u'\n' + counted.value(message.name);
            for (const QString &translation : message.translations) {
                const QStringList found = alternatesIn(language, translation, english);
                EXPECT_TRUE(found.isEmpty()) << message.name.toStdString() << " says "
                                             << found.join(QStringLiteral(", ")).toStdString() << ": "
                                             << translation.toStdString();
            }
        }
    }
}

// The table catches what it is for: a split of each kind named above, put
// back into a text that has none.
TEST(TranslationKeyTerms, TheTableOfAlternatesCatchesTheSplitsThatWereMended)
{
    const struct {
        const char *language;
        const char *text;
        const char *english;
    } splits[] = {
        {"zh_Hant", "「%1」需要卷宗的 ID。", "“%1” needs the id of a volume."},
        {"zh_Hant", "已儲存的網路分享，以 JSON 格式列出", "the saved network shares, as JSON"},
        {"zh_Hant", "並裝載、卸載和退出它們。", "and mounts, unmounts and ejects them."},
        {"zh_Hant", "請在此宗卷退出後修復它。", "Repair this volume while it is unmounted."},
        {"vi", "“%1” cần mã định danh của một ổ đĩa.", "“%1” needs the id of a volume."},
        {"vi", "các mục chia sẻ mạng đã lưu", "the saved network shares"},
        {"vi", "Hãy khởi động chùm khóa của màn hình nền.", "Start the desktop's keyring."},
        {"vi", "khi nó đã được tháo", "while it is unmounted"},
        {"zh_Hans", "请在该宗卷卸除后修复它。", "Repair this volume while it is unmounted."},
    };
    for (const auto &split : splits) {
        EXPECT_FALSE(alternatesIn(QString::fromUtf8(split.language), QString::fromUtf8(split.text),
                                  QString::fromUtf8(split.english))
                         .isEmpty())
            << split.text;
    }
    // Where the English names a disk, Vietnamese says "ổ đĩa" for it.
    EXPECT_TRUE(alternatesIn(QStringLiteral("vi"), QStringLiteral("Đẩy tất cả ổ đĩa ngoài ra"),
                             QStringLiteral("Eject All External Disks"))
                    .isEmpty());
}

namespace {

/// The keys of the desktop entry's main group, as desktops read them.
QHash<QString, QString> desktopEntry()
{
    QFile file(checkoutRoot() + QStringLiteral("/resources/com.tarnwick.larkspire.desktop"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    QHash<QString, QString> keys;
    bool inMainGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'[')) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || line.startsWith(u'#') || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        EXPECT_FALSE(keys.contains(key)) << "twice: " << key.toStdString();
        keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

/// Whether every word of `text` is a word the catalogue itself uses.
QStringList wordsNotInCatalogue(const QString &text, const QList<Shown> &catalogue)
{
    QString all;
    for (const Shown &message : catalogue)
        all += message.translations.join(u'\n') + u'\n';
    // Words between blanks and punctuation; Chinese terms between its list marks.
    static const QRegularExpression separators(QStringLiteral("[\\s,.、，和与與]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QStringList missing;
    for (const QString &word : text.split(separators, Qt::SkipEmptyParts)) {
        if (!all.contains(word, Qt::CaseInsensitive))
            missing.append(word);
    }
    return missing;
}

} // namespace

// A desktop in any of the application's languages lists it with a name and
// a description in that language, in the words of that language's catalogue.
TEST(DesktopEntry, EveryLanguageOfTheApplicationHasItsNameAndComment)
{
    const QHash<QString, QString> entry = desktopEntry();
    ASSERT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Larkspire"));
    const QString english = entry.value(QStringLiteral("Comment"));
    ASSERT_FALSE(english.isEmpty());
    // The desktops' locale names of the catalogues' languages.
    const QHash<QString, QString> locales{{QStringLiteral("fr"), QStringLiteral("fr")},
                                          {QStringLiteral("ru"), QStringLiteral("ru")},
                                          {QStringLiteral("uk"), QStringLiteral("uk")},
                                          {QStringLiteral("vi"), QStringLiteral("vi")},
                                          {QStringLiteral("zh_Hans"), QStringLiteral("zh_CN")},
                                          {QStringLiteral("zh_Hant"), QStringLiteral("zh_TW")}};
    for (const QString &language : catalogueLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const QString locale = locales.value(language);
        ASSERT_FALSE(locale.isEmpty());
        const QString name = entry.value(QStringLiteral("Name[%1]").arg(locale));
        const QString comment = entry.value(QStringLiteral("Comment[%1]").arg(locale));
        // The product's name is the same in every catalogue.
        EXPECT_EQ(name, QStringLiteral("Larkspire"));
        ASSERT_FALSE(comment.isEmpty());
        EXPECT_NE(comment, english);
        EXPECT_EQ(wordsNotInCatalogue(comment, readCatalogue(language)), QStringList{}) << comment.toStdString();
        EXPECT_EQ(alternatesIn(language, comment, english), QStringList{}) << comment.toStdString();
    }
}
