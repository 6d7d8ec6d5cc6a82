/*
 * Draws an orange warning box with a fixed header and explanation above a list of mount rules,
 * each with a remove button or a progress indicator. The view holds copies of the rules, the saved
 * entries and the identifiers being removed, and changes none of them itself: a click only passes
 * the rule to the callback. The owner answers with `setContents`, which replaces all three and
 * builds every row anew through `rebuild` and `row`. Header and explanation are made once, in the
 * constructor.
 */
#include "Views/Settings/UnsupportedCustomMountRulesView.h"

#include "Utilities/SymbolicText.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/MonospaceFont.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"
#include "Views/Components/TextFit.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace larkspire {
namespace {

// Margin between the painted border and the content, on all four sides.
constexpr int inset = 14;
constexpr qreal cornerRadius = 10;

// A plain `HLine` frame is drawn in the palette's `WindowText` colour, so fading that colour to 15
// % gives a faint line that still follows the theme's text colour at creation.
QFrame *ruleDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("ruleDivider"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, SystemColors::withOpacity(palette.color(QPalette::WindowText), 0.15));
    line->setPalette(palette);
    return line;
}

} // namespace

UnsupportedCustomMountRulesView::UnsupportedCustomMountRulesView(QList<FstabRules::CustomMountRule> rules,
                                                                 QList<VolumeCustomMountPoint> savedEntries,
                                                                 QSet<QString> removingIDs, RemoveAction onRemove,
                                                                 QWidget *parent)
    : QWidget(parent), m_rules(std::move(rules)), m_savedEntries(std::move(savedEntries)),
      m_removingIDs(std::move(removingIDs)), m_onRemove(std::move(onRemove))
{
    setObjectName(QStringLiteral("UnsupportedCustomMountRulesView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    const QFont headline = TextFit::scaled(font(), 1.0, true);
    auto *symbol = new QLabel(this);
    symbol->setObjectName(QStringLiteral("warningSymbol"));
    symbol->setTextFormat(Qt::PlainText);
    // As tall as a line of the headline font, so symbol and title match at any font size; the
    // pixel ratio keeps it sharp on high-density screens.
    symbol->setPixmap(SymbolIcon::symbol(QStringLiteral("exclamationmark.triangle.fill"),
                                         QFontMetrics(headline).height(), SystemColors::orange(), devicePixelRatioF()));
    // Decoration only: the title says it.
    symbol->setAccessibleName(QString());
    header->addWidget(symbol, 0, Qt::AlignVCenter);
    auto *title = new QLabel(tr("Unsafe Custom Mount Rules"), this);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(headline);
    header->addWidget(title, 1, Qt::AlignVCenter);
    column->addLayout(header);

    auto *explanation = new QLabel(this);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    explanation->setFont(TextFit::scaled(font(), 0.92, false));
    explanation->setText(SymbolicText::localized(
        "UnsupportedCustomMountRulesView", "Unsafe Custom Mount Rules Explanation",
        "These custom mount rules in /etc/fstab name a file system that Larkspire never writes into its rules. "
        "The system may mount such a volume in an unexpected way at startup. Remove the rules you did not make "
        "on purpose."));
    column->addWidget(explanation);
    column->addWidget(ruleDivider(this));

    // The rules get a container and layout of their own, so `rebuild` can empty it without
    // touching the header, the explanation or the divider above.
    auto *list = new QWidget(this);
    list->setObjectName(QStringLiteral("ruleList"));
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(8);
    column->addWidget(list);

    // Must come last, since it fills `m_list`.
    rebuild();
}

// Takes the whole new state, not a difference. All three values are set before the single rebuild,
// because a row depends on its rule, the saved names and the removal set together. Widgets of
// earlier rows are deleted, so pointers to them must not be kept.
void UnsupportedCustomMountRulesView::setContents(QList<FstabRules::CustomMountRule> rules,
                                                  QList<VolumeCustomMountPoint> savedEntries,
                                                  QSet<QString> removingIDs)
{
    m_rules = std::move(rules);
    m_savedEntries = std::move(savedEntries);
    m_removingIDs = std::move(removingIDs);
    rebuild();
}

// Gives a rule the name of the saved entry it belongs to, or its mount point when no entry
// matches.
QString UnsupportedCustomMountRulesView::name(const FstabRules::CustomMountRule &rule,
                                              const QList<VolumeCustomMountPoint> &savedEntries)
{
    for (const VolumeCustomMountPoint &entry : savedEntries) {
        // A rule's identifier is compared with disk and volume joined by a hyphen: "disk3" and
        // "ABCD" match the identifier "disk3-ABCD". The first matching entry wins.
        if (entry.backingDiskIdentifier + u'-' + entry.volumeUUID == rule.identifier)
            return entry.name;
    }
    return rule.mountPoint;
}

void UnsupportedCustomMountRulesView::rebuild()
{
    // Removes rows and dividers alike. Taking an item out of the layout leaves its widget alive
    // under the container, so the widget is deleted separately.
    while (QLayoutItem *item = m_list->takeAt(0)) {
        if (QWidget *widget = item->widget())
            delete widget;
        delete item;
    }
    // Three different rules give row, divider, row, divider, row. With no rules the body never
    // runs, so `last` is not called on an empty list.
    for (const FstabRules::CustomMountRule &rule : std::as_const(m_rules)) {
        m_list->addWidget(row(rule));
        // Compared field by field with the last rule, so a rule written twice
        // like the last one gets no ruleDivider either.
        if (rule != m_rules.last())
            m_list->addWidget(ruleDivider(m_list->parentWidget()));
    }
}

// Builds one row as a child of the list container and leaves adding it to the layout to `rebuild`.
QWidget *UnsupportedCustomMountRulesView::row(const FstabRules::CustomMountRule &rule)
{
    const QString displayName = name(rule, m_savedEntries);
    auto *rowWidget = new QWidget(m_list->parentWidget());
    rowWidget->setObjectName(QStringLiteral("ruleRow"));
    // Lets a row widget be matched to its rule, as all rows share one object name.
    rowWidget->setProperty("ruleIdentifier", rule.identifier);
    auto *layout = new QHBoxLayout(rowWidget);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);

    auto *texts = new QWidget(rowWidget);
    texts->setObjectName(QStringLiteral("ruleTexts"));
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *nameLabel = new QLabel(texts);
    nameLabel->setObjectName(QStringLiteral("ruleName"));
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setFont(TextFit::scaled(font(), 1.0, true));
    nameLabel->setText(displayName);
    column->addWidget(nameLabel);

    auto *details = new QHBoxLayout;
    details->setSpacing(8);
    QFont mono = MonospaceFont::font();
    // Sized from the view's font, not the monospace font's own size: a view font of 10 pt gives 8
    // pt.
    mono.setPointSizeF(font().pointSizeF() * 0.8);
    //: File system type of an /etc/fstab rule
    const QString fileSystem = tr("File System: %1").arg(rule.fileSystemType);
    // Mount point and file system differ only in object name and text, so one loop makes both
    // labels.
    for (const auto &[objectName, text] : {std::pair{"ruleMountPoint", rule.mountPoint},
                                           std::pair{"ruleFileSystem", fileSystem}}) {
        // Cutting in the middle keeps both the start and the end of a long mount path readable.
        auto *label = new ElidedLabel(Qt::ElideMiddle, texts);
        label->setObjectName(QString::fromLatin1(objectName));
        label->setFont(mono);
        label->setColor(SystemColors::secondary(this));
        label->setText(text);
        details->addWidget(label);
    }
    // Takes up the spare width, so the two labels stay together on the left.
    details->addStretch(1);
    column->addLayout(details);
    // Read as one element: the name and its detail line together.
    texts->setAccessibleName(QStringList{displayName, rule.mountPoint, fileSystem}.join(QStringLiteral(", ")));
    layout->addWidget(texts, 1);

    // While a removal runs, the indicator stands in place of the button, so the same rule can't be
    // requested twice. The button returns when `setContents` brings a set without this identifier.
    if (m_removingIDs.contains(rule.identifier)) {
        auto *progress = new ActivityIndicator(ActivityIndicator::small, rowWidget);
        progress->setObjectName(QStringLiteral("removeRuleProgress"));
        layout->addWidget(progress, 0, Qt::AlignVCenter);
    } else {
        //: Removes an /etc/fstab rule
        auto *button = new QPushButton(tr("Remove Rule"), rowWidget);
        // The button text is the same in every row, so the accessible name adds which rule it
        // removes.
        button->setObjectName(QStringLiteral("removeRuleButton"));
        //: Accessibility label of a saved entry's remove button
        button->setAccessibleName(tr("Remove “%1”").arg(displayName));
        // The rule is captured by value: the parameter refers to an element of `m_rules`, which
        // `setContents` replaces.
        connect(button, &QPushButton::clicked, this, [this, rule] {
            if (m_onRemove)
                m_onRemove(rule);
        });
        layout->addWidget(button, 0, Qt::AlignVCenter);
    }
    return rowWidget;
}

// Paints only the box behind the content; the labels and buttons are child widgets and draw
// themselves on top.
void UnsupportedCustomMountRulesView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-wide pen is centred on the path. In a view 200 wide the box runs from 0.5 to 199.5, so
    // the border covers 0 to 1 and 199 to 200: whole pixels, with nothing cut off at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    // Filled first, so the stronger border lies over the tint.
    painter.fillPath(shape, SystemColors::withOpacity(SystemColors::orange(), 0.08));
    painter.setPen(QPen(SystemColors::withOpacity(SystemColors::orange(), 0.40), 1));
    // The painter has no brush set, so this draws the outline alone and leaves the fill as it is.
    painter.drawPath(shape);
}

} // namespace larkspire
