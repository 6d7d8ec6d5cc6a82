// The one reading of a password in a share's texts: what the path cleaning
// takes out (an address at the head of the text, only) and what a label hides
// (that, and anything shaped like user info anywhere) read the same password.
#include "Models/NetworkShare.h"
#include "Models/SharePasswordText.h"

#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// Runs of three characters of `secret`, the pieces a label may never show.
QStringList passwordPiecesOf(const QString &secret)
{
    QStringList pieces;
    for (qsizetype i = 0; i + 3 <= secret.size(); ++i)
        pieces.append(secret.mid(i, 3));
    return pieces;
}

bool labelShowsAPieceOf(const QString &shown, const QString &secret)
{
    const QString decoded = QUrl::fromPercentEncoding(QUrl::fromPercentEncoding(shown.toUtf8()).toUtf8());
    for (const QString &piece : passwordPiecesOf(secret)) {
        if (shown.contains(piece) || decoded.contains(piece))
            return true;
    }
    return false;
}

} // namespace

// A path with no address at its head is the user's text: only an address at
// the head gives up its user info (with the scheme and host), never a ":" and
// "@" that stand anywhere else.
TEST(SharePasswordText, PathCleaningTakesOnlyAnAddressAtTheHead)
{
    struct Case {
        const char *path;
        const char *cleaned;
        bool carries;
    };
    const Case cases[] = {
        // The issue's two: no address at the head.
        {"Projects:2024@x", "Projects:2024@x", false},
        {"a/b:c@d/e", "a/b:c@d/e", false},
        // One component is a folder's name, whatever it holds.
        {"x:y@z", "x:y@z", false},
        {"/Projects:2024@x/", "Projects:2024@x", false},
        {"home/alex:Qz57pw@x", "home/alex:Qz57pw@x", false},
        // A server with a port at the head is no user info.
        {"Projects:2024/photos@home", "Projects:2024/photos@home", false},
        {"nas:445/a@b", "nas:445/a@b", false},
        {"photos@2020", "photos@2020", false},
        {"//nas/x:y@z", "nas/x:y@z", false},
        // An address at the head: only its path is kept.
        {"alice:pw@nas/export", "export", true},
        {" /alice:pw@nas/export/ ", "export", true},
        {"nfs://alice:pw@nas/export/media", "export/media", true},
        {"SMB://alice:pw@nas/share@x", "share@x", true},
        {"//alice:pw@nas", "", true},
        {"\\\\alice:pw@nas\\share", "share", true},
        {"alice:wonder/land@nas/x", "x", true},
        {"alice%3Apw%40nas/export", "export", true},
        {"alice%253Apw%2540nas/export", "export", true},
        {"alice:wonder%2Fland@nas/x", "x", true},
        {"alice:pw@nas/", "alice:pw@nas", false},
        // After the address, the path is the user's again.
        {"alice:pw@nas/home/bob:x@y", "home/bob:x@y", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromUtf8(c.path);
        const QString cleaned = NetworkShare::cleanedSharePathInput(path);
        EXPECT_EQ(cleaned, QString::fromUtf8(c.cleaned));
        EXPECT_EQ(NetworkShare::sharePathCarriesPassword(path), c.carries);
        // Cleaning again changes nothing, and what is kept carries none.
        EXPECT_EQ(NetworkShare::cleanedSharePathInput(cleaned), cleaned);
        EXPECT_FALSE(NetworkShare::sharePathCarriesPassword(cleaned));
    }
}

// Whatever a path, name or server holds, its label hides every password the
// cleaning takes out and every piece that may be one; a real user:pass@host
// form leaks from neither.
TEST(SharePasswordText, LabelsHideWhatTheCleaningTakesAndEveryLookAlike)
{
    struct Case {
        const char *text;
        const char *secret;
        const char *shown;
    };
    const Case cases[] = {
        {"alex:Qz56pw@x", "Qz56pw", "alex:***@x"},
        {"home/alex:Qz57pw@x", "Qz57pw", "home/alex:***@x"},
        {"Projects:2024@x", "2024", "Projects:***@x"},
        {"a/b:cde@d/e", "cde", "a/b:***@d/e"},
        {"alice:s3cret@nas/export", "s3cret", "alice:***@nas/export"},
        {"smb://alice:s3cret@nas/photos@2020", "s3cret", "smb://alice:***@nas/photos@2020"},
        {"nfs://alice:s3cret@nas/home/bob:t0ken@y", "t0ken", "nfs://alice:***@nas/home/bob:***@y"},
        {"alice%3As3cret%40nas/x", "s3cret", "alice%3A***%40nas/x"},
        {"alice%253As3cret%2540nas", "s3cret", "alice%253A***%2540nas"},
        {"alice:wo/nd@er@nas/x", "wo/nd@er", "alice:***@nas/x"},
        {"a:b@c:d3f@e", "d3f", "a:***@e"},
        {"//alice:s3cret@nas", "s3cret", "//alice:***@nas"},
        {"\\\\alice:s3cret@nas\\x", "s3cret", "\\\\alice:***@nas\\x"},
        {"no password here", "", "no password here"},
        {"photos@2020", "", "photos@2020"},
        {"nas:445/share", "", "nas:445/share"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const QString shown = SharePasswordText::shownText(text);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_FALSE(labelShowsAPieceOf(shown, QString::fromUtf8(c.secret)));
        // Shown again, nothing more is hidden.
        EXPECT_EQ(SharePasswordText::shownText(shown), shown);
        // What the cleaning takes out as a password, the label hides too: the
        // same reading finds it.
        const SharePasswordText::DecodedView view(text);
        if (const auto address = SharePasswordText::addressSpan(view.decoded)) {
            const QString password = view.decoded.mid(address->colon + 1, address->at - address->colon - 1);
            EXPECT_FALSE(labelShowsAPieceOf(shown, password));
            EXPECT_FALSE(NetworkShare::cleanedSharePathInput(text).contains(password));
        }
    }
}
