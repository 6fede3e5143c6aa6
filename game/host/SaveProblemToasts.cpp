/*
 * Connects the store's problem reports to the host's toasts: install() registers a listener, which
 * ignores the report's second argument and shows the wording picked by textFor(). JavaCall drops
 * the toast while no bridge is installed.
 */
#include "game/host/SaveProblemToasts.h"

#include "game/host/JavaCall.h"

void SaveProblemToasts::install() {
    ke::UserDefault::setProblemListener([](ke::UserDefault::Problem problem, const std::string&) {
        JavaCall::androidToast(textFor(problem));
    });
}

std::string SaveProblemToasts::textFor(ke::UserDefault::Problem problem) {
    switch (problem) {
        case ke::UserDefault::Problem::CannotSave:
            return CANNOT_SAVE;
        case ke::UserDefault::Problem::DamagedSaveMovedAside:
            return DAMAGED_SAVE;
    }
    // Reached only by a value outside the cases above; the function must still return a text.
    return CANNOT_SAVE;
}
