#pragma once

#include <QMargins>

class QApplication;
class QFont;

namespace larkspire {

/// The room text needs beyond its font's metrics. Metrics stop at the ascent
/// and descent, but marks stacked over capitals (Vietnamese "Ổ", "Ảnh"), an
/// accent over a capital (French "É"), a breve (Ukrainian "Ї", Russian "Й")
/// or a hook left of the origin ("J" in bold) can reach past them, and a
/// widget's painting cuts whatever lies outside its rectangle.
namespace TextInkRoom {

/// The margins text in `font` needs, around the rectangle its metrics give,
/// for the letters of every shipped language (outside names in any of them
/// can appear whatever the interface language). Cached per font.
QMargins of(const QFont &font);

/// Gives every QLabel of `application` those margins in addition to its own,
/// when it is first shown and whenever its font changes. Plain labels only:
/// rich text, pixmaps and movies are left as they are.
void install(QApplication *application);

} // namespace TextInkRoom
} // namespace larkspire
