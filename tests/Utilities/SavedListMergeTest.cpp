#include "Utilities/SavedListMerge.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// "id=name": a record whose identity is before the "=".
QString mergeIdOf(const QString &record) { return record.section(u'=', 0, 0); }

QStringList mergedList(const QStringList &base, const QStringList &theirs, const QStringList &ours)
{
    return SavedListMerge::merged(base, theirs, ours, mergeIdOf);
}

} // namespace

TEST(SavedListMerge, BothChangesStayAndTheirRemovalsWin)
{
    struct Case {
        const char *what;
        QStringList base, theirs, ours, expected;
    };
    const Case cases[] = {
        {"they changed nothing", {"a=1", "b=1"}, {"a=1", "b=1"}, {"b=1", "c=1"}, {"b=1", "c=1"}},
        {"both added", {"a=1"}, {"a=1", "x=1"}, {"a=1", "y=1"}, {"a=1", "x=1", "y=1"}},
        {"we removed, they added", {"a=1", "b=1"}, {"a=1", "b=1", "x=1"}, {"b=1"}, {"b=1", "x=1"}},
        {"they removed what we renamed", {"a=1", "b=1"}, {"b=1"}, {"a=2", "b=1"}, {"b=1"}},
        {"we removed what they renamed", {"a=1", "b=1"}, {"a=2", "b=1"}, {"b=1"}, {"b=1"}},
        {"they renamed, we added", {"a=1"}, {"a=2"}, {"a=1", "y=1"}, {"a=2", "y=1"}},
        {"both renamed one: ours", {"a=1"}, {"a=2"}, {"a=3"}, {"a=3"}},
        {"both added one identity: ours, once", {"a=1"}, {"a=1", "n=theirs"}, {"a=1", "n=ours"}, {"a=1", "n=ours"}},
        {"their order stays", {"a=1", "b=1"}, {"b=1", "a=1"}, {"a=1", "b=1", "y=1"}, {"b=1", "a=1", "y=1"}},
        {"they emptied it", {"a=1", "b=1"}, {}, {"a=1", "b=1", "y=1"}, {"y=1"}},
        {"an empty start", {}, {"x=1"}, {"y=1"}, {"x=1", "y=1"}},
        {"our change is made in their place", {"a=1", "b=1"}, {"a=1", "b=1", "x=1"}, {"b=1", "a=5"},
         {"a=5", "b=1", "x=1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mergedList(c.base, c.theirs, c.ours).join(u' ').toStdString(), c.expected.join(u' ').toStdString());
    }
}
