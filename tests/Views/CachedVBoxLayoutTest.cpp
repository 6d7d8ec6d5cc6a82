#include "Views/Components/CachedVBoxLayout.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// A widget as tall as 1000 divided by the width, counting how often it is asked.
class WrappingText : public QWidget {
public:
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        ++asked;
        return m_area / std::max(width, 1);
    }
    void setArea(int area)
    {
        m_area = area;
        updateGeometry();
    }
    mutable int asked = 0;

private:
    int m_area = 1000;
};

} // namespace

TEST(CachedVBoxLayoutTest, AnswersRepeatedWidthsFromItsCacheUntilAChildChanges)
{
    QWidget outer;
    auto *section = new QWidget(&outer);
    auto *layout = new CachedVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *text = new WrappingText;
    layout->addWidget(text);
    auto *outerLayout = new CachedVBoxLayout(&outer);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->addWidget(section);
    outer.show();
    QCoreApplication::processEvents();
    text->asked = 0;

    // A scroll area asks at the body's natural width and at the viewport's, over and over.
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(outerLayout->heightForWidth(100), 10);
        EXPECT_EQ(outerLayout->minimumHeightForWidth(100), 10);
        EXPECT_EQ(outerLayout->heightForWidth(50), 20);
        EXPECT_EQ(outerLayout->minimumHeightForWidth(50), 20);
    }
    const int askedOnce = text->asked;
    EXPECT_LE(askedOnce, 4);

    // A changed child is measured again, and so is every layout above it.
    text->setArea(2000);
    EXPECT_EQ(layout->heightForWidth(100), 20);
    EXPECT_EQ(layout->minimumHeightForWidth(50), 40);
    EXPECT_GT(text->asked, askedOnce);
}
