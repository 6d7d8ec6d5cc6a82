#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace larkspire::test {

/// Every text shown in `window` (its visible descendants) that is not given
/// the room it needs, one line each naming the widget, its text and the fault:
/// - a label, check box, radio button, push or tool button, combo box or tab
///   whose text needs more width or height than it has (cut);
/// - a label (plain or eliding) whose text, drawn as the label draws it but
///   unclipped, puts ink outside the label's rectangle: marks stacked over
///   capitals or descenders that font metrics leave out (ink cut);
/// - an eliding label or a badge shortened while a horizontal row it sits in
///   (up to the window) still has free room;
/// - an eliding label whose lines part a word ("Apple_APFS_Recov" / "ery");
/// - a shown horizontal scroll bar;
/// - a widget reaching past the right or left edge of the window or of the
///   scroll area that shows it.
/// Long outside names that are shortened in a row without free room are fine.
QStringList clippedTexts(QWidget *window);

/// Where `lines`, shown one under the other, part a word of `text` (letters or
/// digits on both sides of the break), as "end of one line / start of the
/// next"; empty when every break falls between words.
QString partedWord(const QString &text, const QStringList &lines);

} // namespace larkspire::test
