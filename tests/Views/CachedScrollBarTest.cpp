#include "Views/Components/CachedScrollBar.h"
#include "support/WidgetImage.h"

#include <gtest/gtest.h>

using namespace larkspire;
using larkspire::test::paintedAlone;

// The bar kept from the last paint is the one the style draws, and every
// change of range, position, size or state draws it anew.
TEST(CachedScrollBar, DrawsWhatTheStyleDrawsAfterEveryChange)
{
    CachedScrollBar cached(Qt::Vertical);
    QScrollBar plain(Qt::Vertical);
    struct Step {
        int maximum;
        int value;
        int height;
        bool enabled;
    };
    const Step steps[] = {
        {600, 0, 400, true}, {600, 300, 400, true}, {2400, 300, 400, true}, {2400, 300, 300, true},
        {2400, 300, 300, false}, {600, 0, 400, true},
    };
    for (const Step &step : steps) {
        for (QScrollBar *bar : {static_cast<QScrollBar *>(&cached), &plain}) {
            bar->setRange(0, step.maximum);
            bar->setPageStep(400);
            bar->setValue(step.value);
            bar->resize(14, step.height);
            bar->setEnabled(step.enabled);
        }
        EXPECT_EQ(paintedAlone(cached), paintedAlone(plain)) << step.maximum << " " << step.value << " " << step.height;
    }
}
