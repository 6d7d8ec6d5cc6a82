// The check behind the every-window test: it must see each kind of clipped
// text, and leave texts that fit (or names shortened in a full row) alone.

#include "Views/Components/ElidedLabel.h"
#include "Views/Components/StatusBadge.h"
#include "support/ClippedTexts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace larkspire;

namespace {

// Far wider on one line than the 100, 120 and 150 pixel boxes it is put in below, so those cases
// do not hang on the exact font.
const QString sentence = QStringLiteral("Add your network shares here to mount them automatically or on demand.");

// One window to build and what the checker should say of it. Whatever `build` creates ends up
// below the window, which deletes it.
struct Case {
    const char *name;
    /// Fills a 300 × 200 window.
    std::function<void(QWidget *window)> build;
    /// A word every finding must hold; empty: nothing may be found.
    QString expected;
};

// Brings the window to its final geometry before it is checked. Widgets placed by a layout have no
// real size until that layout has run, and one layout's pass can post a request for another, so
// the requests are sent and the events processed three times over.
void settleFixture(QWidget *window)
{
    window->show();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

} // namespace

TEST(ClippedTexts, FindsEachKindOfClippedTextAndNothingElse)
{
    // Cases that must be found stand beside near twins that must not, so a checker that reports
    // too much fails here as surely as one that reports too little.
    const QList<Case> cases{
        {"a label that fits",
         [](QWidget *w) { (new QVBoxLayout(w))->addWidget(new QLabel(QStringLiteral("Short"), w)); }, {}},
        {"a label in a box too narrow",
         [](QWidget *w) {
             auto *label = new QLabel(sentence, w);
             // Set by hand with no layout in the window, so nothing widens the label to its text.
             label->setGeometry(0, 0, 120, 30);
         },
         QStringLiteral("cut")},
        {"a wrapped label given one line",
         [](QWidget *w) {
             auto *label = new QLabel(sentence, w);
             label->setWordWrap(true);
             // Wide enough to wrap in but only one line tall: the text is lost in height, not in
             // width.
             label->setGeometry(0, 0, 150, label->fontMetrics().height());
         },
         QStringLiteral("top or bottom")},
        {"a wrapped label given its lines",
         [](QWidget *w) {
             auto *label = new QLabel(sentence, w);
             label->setWordWrap(true);
             // Polished before it is measured, so the height is worked out with the font the label
             // is drawn in. It is asked for at the same 150 pixels the label then gets.
             label->ensurePolished();
             label->setGeometry(0, 0, 150, label->heightForWidth(150));
         },
         {}},
        // Vietnamese stacks a second mark over a capital's first: the ink rises
        // above the font's ascent, past a label one line's height tall.
        // Without the room the application keeps for such marks, the label's
        // metrics say it fits: only its ink shows the cut.
        {"stacked marks over capitals in a label one line tall",
         [](QWidget *w) {
             auto *label = new QLabel(QStringLiteral("Ổ đĩa ngoài · Ẫ Ể"), w);
             // Polishing comes first, so anything it sets is already in place when the margins are
             // zeroed and the metrics are read.
             label->ensurePolished();
             label->setContentsMargins(0, 0, 0, 0);
             // Placed 20 pixels down, so it is the label's own top that cuts the marks and not the
             // window's.
             label->setGeometry(0, 20, 280, label->fontMetrics().height());
         },
         QStringLiteral("ink cut")},
        {"stacked marks over capitals in an eliding label one line tall",
         [](QWidget *w) {
             auto *name = new ElidedLabel(Qt::ElideRight, w);
             name->setText(QStringLiteral("Ổ đĩa ngoài · Ẫ Ể"));
             name->setGeometry(0, 20, 280, name->fontMetrics().height());
         },
         QStringLiteral("cut")},
        {"stacked marks over capitals with room above them",
         [](QWidget *w) {
             auto *label = new QLabel(QStringLiteral("Ổ đĩa ngoài · Ẫ Ể"), w);
             // A label centres its text vertically by default, so two line heights leave about
             // half a line free above the capitals.
             label->setGeometry(0, 20, 280, 2 * label->fontMetrics().height());
         },
         {}},
        {"a check box narrower than its text",
         [](QWidget *w) { (new QCheckBox(sentence, w))->setGeometry(0, 0, 100, 24); }, QStringLiteral("cut")},
        {"a button narrower than its text",
         [](QWidget *w) { (new QPushButton(QStringLiteral("Import Mounted Shares"), w))->setGeometry(0, 0, 60, 30); },
         QStringLiteral("cut")},
        {"a badge shortened beside free room",
         [](QWidget *w) {
             auto *row = new QHBoxLayout(w);
             auto *badge = new StatusBadge(Qt::blue, 0.12, w);
             badge->setText(QStringLiteral("Keep Alive"));
             // Too narrow for "Keep Alive", while the stretch beside it holds the rest of the 300
             // pixels: the badge is shortened without need.
             badge->setMaximumWidth(30);
             row->addWidget(badge);
             row->addStretch(1);
         },
         QStringLiteral("shortened")},
        {"a long name shortened in a full row",
         [](QWidget *w) {
             auto *row = new QHBoxLayout(w);
             auto *name = new ElidedLabel(Qt::ElideRight, w);
             // Twice the sentence cannot fit in 300 pixels even without the button. The name
             // already takes all the room the button leaves, so its shortening is no finding.
             name->setText(sentence + sentence);
             row->addWidget(name, 1);
             row->addWidget(new QPushButton(QStringLiteral("Eject"), w));
         },
         {}},
        {"a name shortened though its row has room",
         [](QWidget *w) {
             auto *row = new QHBoxLayout(w);
             auto *name = new ElidedLabel(Qt::ElideRight, w);
             name->setText(QStringLiteral("Transfer Disk"));
             // The cap, not the row, shortens this name: the stretch after it has room to give.
             name->setMaximumWidth(40);
             row->addWidget(name);
             row->addStretch(1);
         },
         QStringLiteral("shortened")},
        {"a scroll area scrolling sideways",
         [](QWidget *w) {
             auto *scroll = new QScrollArea(w);
             scroll->setGeometry(0, 0, 200, 150);
             auto *wide = new QWidget;
             // A minimum of 600 pixels in an area 200 wide cannot be squeezed in, so the sideways
             // scroll bar has to appear.
             wide->setMinimumSize(600, 50);
             scroll->setWidget(wide);
         },
         QStringLiteral("horizontal scroll bar")},
        {"a button past the window's right edge",
         [](QWidget *w) { (new QPushButton(QStringLiteral("Add"), w))->setGeometry(260, 0, 80, 30); },
         QStringLiteral("past the edge")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a window of its own, gone with all its children before the next one, so
        // no finding carries over.
        auto window = std::make_unique<QWidget>();
        window->resize(300, 200);
        c.build(window.get());
        settleFixture(window.get());
        const QStringList found = test::clippedTexts(window.get());
        // With no word expected, a finding of any kind fails the case.
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
        } else {
            // One finding with the word is enough. Others may stand beside it, since a single
            // fault can show in more than one way.
            EXPECT_TRUE(std::any_of(found.cbegin(), found.cend(),
                                    [&](const QString &finding) { return finding.contains(c.expected); }))
                << qPrintable(found.join(u'\n'));
        }
    }
}

TEST(ClippedTexts, ALineBreakInsideAWordIsFoundAndOneBetweenWordsIsNot)
{
    // `partedWord` gets the whole text and the lines it was laid out in. It answers with the two
    // lines around a break inside a word, joined by " / ", or with an empty string.
    const QString name = QStringLiteral("Apple_APFS_Recovery of the disk");
    EXPECT_EQ(test::partedWord(name, {QStringLiteral("Apple_APFS_Recov"), QStringLiteral("ery of the disk")}),
              QStringLiteral("Apple_APFS_Recov / ery of the disk"));
    // The space at the break is in neither line, so the lines joined together are not the name,
    // and that alone must not count as a parted word.
    EXPECT_EQ(test::partedWord(name, {QStringLiteral("Apple_APFS_Recovery"), QStringLiteral("of the disk")}), QString());
    // The last line may end in an ellipsis instead of the rest of the name; the break before "the"
    // is still one between words.
    EXPECT_EQ(test::partedWord(name, {QStringLiteral("Apple_APFS_Recovery of"), QStringLiteral("the…")}), QString());
    // A break after a hyphen or a slash is one the text offers.
    EXPECT_EQ(test::partedWord(QStringLiteral("Macintosh HD-Data"), {QStringLiteral("Macintosh HD-"), QStringLiteral("Data")}),
              QString());
    // A single line has no break to judge.
    EXPECT_EQ(test::partedWord(name, {name}), QString());
}
