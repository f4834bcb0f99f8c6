#include "platform/posix/ProcessStart.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::posix {

namespace {

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_loopRunning = 0;
volatile sig_atomic_t g_deadlineSet = 0;

extern "C" void forwardSignal(int sig) {
    const int saved = errno;
    if ((sig == SIGTERM || sig == SIGINT) && g_loopRunning && !g_deadlineSet) {
        g_deadlineSet = 1;
        ::alarm(kStuckDeadlineSeconds);
    }
    const auto b = static_cast<unsigned char>(sig);
    [[maybe_unused]] auto n = ::write(g_pipe[1], &b, 1);
    errno = saved;
}

extern "C" void endStuck(int) { ::_exit(kStuckExitStatus); }

void OpenMissingStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        // open takes the lowest free number, which is fd; anything else is put there.
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

void Catch(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sig, &sa, nullptr);
}

}  // namespace

void PrepareProcess() {
    if (g_pipe[0] >= 0) return;
    OpenMissingStandardDescriptors();
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) return;
    for (int s : {SIGPIPE, SIGTTIN, SIGTTOU}) Catch(s, SIG_IGN);
    Catch(SIGALRM, endStuck);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) Catch(s, forwardSignal);
    // A mask inherited from the parent would hold them back for good; one that came before
    // this point is delivered now, into the pipe.
    sigset_t caught;
    sigemptyset(&caught);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGALRM}) sigaddset(&caught, s);
    ::sigprocmask(SIG_UNBLOCK, &caught, nullptr);
}

void LoopIsRunning() { g_loopRunning = 1; }

void EndingInOrder() {
    g_deadlineSet = 1;
    ::alarm(kOrderlyEndSeconds);
}

int SignalPipe() {
    PrepareProcess();
    return g_pipe[0];
}

}  // namespace platform::posix
