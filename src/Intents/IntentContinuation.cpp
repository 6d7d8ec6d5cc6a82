/*
 * Logs before asserting, since a failed assertion ends a debug build by default and the fault
 * would go unrecorded.
 */
#include "Intents/IntentContinuation.h"

#include "Utilities/Log.h"

#include <QtGlobal>

namespace larkspire::IntentContinuationDetail {

void reportSecondResume(const QString &operation)
{
    Log::app().fault("The completion of %{public}s ran a second time; the extra call is ignored", {operation});
    Q_ASSERT_X(false, "resumeOnce", "a completion ran a second time");
}

} // namespace larkspire::IntentContinuationDetail
