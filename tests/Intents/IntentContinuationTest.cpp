#include "Intents/IntentContinuation.h"

#include "Utilities/Log.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace larkspire;

TEST(IntentContinuationTest, ResumesOnceAndLogsASecondCompletionInsteadOfEndingTheApplication)
{
    Log::clearEntries();
    QStringList received;
    const auto completion =
        resumeOnce<const QStringList &>(QStringLiteral("mountAllVolumes"), [&](const QStringList &names) {
            received.append(names);
        });
    completion({QStringLiteral("Photos")});
    EXPECT_EQ(received, QStringList{QStringLiteral("Photos")});

    // Debug builds stop at the programming error; release builds log and go on.
    EXPECT_DEBUG_DEATH(completion({QStringLiteral("Data")}), "a completion ran a second time");
    EXPECT_EQ(received, QStringList{QStringLiteral("Photos")});
#ifdef NDEBUG
    bool logged = false;
    for (const LogEntry &entry : Log::entries())
        logged |= entry.level == LogLevel::Fault && entry.message.contains(QStringLiteral("mountAllVolumes"));
    EXPECT_TRUE(logged);
#endif
}

TEST(IntentContinuationTest, ACompletionCalledFromInsideItsOwnResumeIsIgnored)
{
    int runs = 0;
    std::function<void()> completion;
    completion = resumeOnce<>(QStringLiteral("refreshDrives"), [&] {
        ++runs;
        // The call from inside is a second completion: a debug build stops at
        // it (in a child process here), a release build logs and ignores it.
        // Had the resume still been pending, it would have run again instead.
        if (runs == 1) {
            EXPECT_DEBUG_DEATH(completion(), "a completion ran a second time");
        }
    });
    completion();
    EXPECT_EQ(runs, 1);
}
