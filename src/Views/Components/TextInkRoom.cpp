#include "Views/Components/TextInkRoom.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QVariant>
#include <cmath>

namespace larkspire::TextInkRoom {
namespace {

// The tallest marks over capitals and small letters, the deepest marks below
// the baseline, and the letters whose ink starts left of their origin, in the
// shipped languages.
const QString tallLetters = QStringLiteral("ỔẪỂẤỆỠỰỲẴẶÉÈÊÀÂÎÏÔÛÙÇŸЙЇЁÅẫổễ");
const QString deepLetters = QStringLiteral("ợựậệọỵỹgjpqyçşцщдҐ");
const QString leftLetters = QStringLiteral("JjfƒÀÁ");

// The margins already given to a label, so that a second pass replaces them.
const char *const givenProperty = "larkspireTextInkRoom";

class LabelInkRoom : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) {
            if (auto *label = qobject_cast<QLabel *>(watched))
                fit(label);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void fit(QLabel *label)
    {
        if (label->textFormat() == Qt::RichText || !label->pixmap().isNull())
            return;
        const QMargins given = label->property(givenProperty).value<QMargins>();
        const QMargins wanted = of(label->font());
        if (given == wanted)
            return;
        label->setContentsMargins(label->contentsMargins() - given + wanted);
        label->setProperty(givenProperty, QVariant::fromValue(wanted));
    }
};

} // namespace

QMargins of(const QFont &font)
{
    static QHash<QString, QMargins> cache;
    const QString key = font.key();
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    const QFontMetrics metrics(font);
    const QRect tall = metrics.tightBoundingRect(tallLetters);
    const QRect deep = metrics.tightBoundingRect(deepLetters);
    int left = 0;
    for (const QChar letter : leftLetters)
        left = std::max(left, -metrics.leftBearing(letter));
    // A pixel more where anything reaches out: anti-aliasing inks the next row.
    const int top = std::max(0, -tall.top() - metrics.ascent());
    const int bottom = std::max(0, deep.bottom() + 1 - metrics.descent());
    const QMargins margins(left ? left + 1 : 0, top ? top + 1 : 0, 0, bottom ? bottom + 1 : 0);
    cache.insert(key, margins);
    return margins;
}

void install(QApplication *application)
{
    application->installEventFilter(new LabelInkRoom(application));
}

} // namespace larkspire::TextInkRoom
