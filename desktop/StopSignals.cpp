/*
 * Records the first stop signal in a flag that the program can poll.
 */
#include "desktop/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace kelvane {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int signal) {
    if (stopSignal != 0) {
        // The signal is blocked while its handler runs, so the raised one takes its default action
        // once the handler returns.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopSignal = signal;
}

}  // namespace

void StopSignals::install() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls that can be restarted carry on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool StopSignals::requested() {
    return stopSignal != 0;
}

int StopSignals::received() {
    return stopSignal;
}

}  // namespace kelvane
