#pragma once

#include "Utilities/AlertPresenting.h"

#include <QList>
#include <deque>
#include <functional>

namespace larkspire {

/// Answers alerts in place of the user: each alert takes the next scripted
/// answer (or the default one) and is recorded. Main thread.
class ScriptedAlertPresenter : public AlertPresenting {
public:
    struct Question {
        QString title;
        QString message;
        AppAlert::Style style = AppAlert::Style::warning;
        QStringList buttons;
    };

    /// Answers to `present`, used in order; when none is left, `defaultAnswer`.
    QList<AlertAnswer> answers;
    AlertAnswer defaultAnswer;
    /// Answers to `ask`, used in order; when none is left, `defaultChoice`.
    std::deque<int> choices;
    int defaultChoice = -1;
    /// Runs while an alert is "on screen", before it is answered.
    std::function<void(const AppAlert &)> whileShown;

    QList<AppAlert> shown;
    QList<Question> asked;
    /// How many alerts are on screen now, and the most at once.
    int depth = 0;
    int maxDepth = 0;

    AlertAnswer present(const AppAlert &alert) override;
    int ask(const QString &title, const QString &message, AppAlert::Style style, const QStringList &buttons) override;
};

} // namespace larkspire
