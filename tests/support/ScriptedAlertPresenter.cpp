/*
 * Records each alert or question and answers it from the front of its script, or with the default
 * once the script is empty.
 */
#include "support/ScriptedAlertPresenter.h"

#include <algorithm>

namespace larkspire {

AlertAnswer ScriptedAlertPresenter::present(const AppAlert &alert)
{
    shown << alert;
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    // Runs with depth still raised, so an alert presented from inside it makes maxDepth 2 and
    // takes its scripted answer before the outer one does.
    if (whileShown)
        whileShown(alert);
    --depth;
    if (answers.isEmpty())
        return defaultAnswer;
    return answers.takeFirst();
}

int ScriptedAlertPresenter::ask(const QString &title, const QString &message, AppAlert::Style style,
                                const QStringList &buttons)
{
    asked << Question{title, message, style, buttons};
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    --depth;
    if (choices.empty())
        return defaultChoice;
    const int choice = choices.front();
    choices.pop_front();
    return choice;
}

} // namespace larkspire
