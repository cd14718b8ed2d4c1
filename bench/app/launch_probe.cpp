// launch_probe PROGRAM [ARGS...]: starts PROGRAM on the X display of $DISPLAY and prints, in
// one line,
//   map_us wall_us cpu_us maxrss_kib
// map_us: process start to the first top-level window mapped (MapNotify on the root window),
//         -1 if none was mapped;
// wall_us: process start to its exit;
// cpu_us: user + system CPU time of the process and its threads (wait4's rusage);
// maxrss_kib: its peak resident memory.
// The program is expected to exit by itself (SKYGLASS_EXIT_AT_FIRST_PAINT); after 30 s it is
// killed and the probe fails.

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static long long now_us(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: launch_probe PROGRAM [ARGS...]\n");
        return 64;
    }
    int screen_number = 0;
    xcb_connection_t* c = xcb_connect(NULL, &screen_number);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "launch_probe: cannot open the display\n");
        return 69;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen_number; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t ck = xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_generic_error_t* err = xcb_request_check(c, ck);
    if (err) {
        fprintf(stderr, "launch_probe: cannot watch the root window\n");
        return 69;
    }

    const long long start = now_us();
    const pid_t pid = fork();
    if (pid < 0) return 71;
    if (pid == 0) {
        close(xcb_get_file_descriptor(c));
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        kill(pid, SIGKILL);
        return 71;
    }

    long long mapped = -1;
    for (;;) {
        xcb_generic_event_t* ev;
        while ((ev = xcb_poll_for_event(c))) {
            if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY && mapped < 0) {
                const xcb_map_notify_event_t* m = (const xcb_map_notify_event_t*)ev;
                if (m->event == root && !m->override_redirect) mapped = now_us() - start;
            }
            free(ev);
        }
        struct pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {pidfd, POLLIN, 0}};
        const int left_ms = (int)(30000 - (now_us() - start) / 1000);
        if (left_ms <= 0) {
            kill(pid, SIGKILL);
            waitpid(pid, NULL, 0);
            fprintf(stderr, "launch_probe: %s did not exit within 30 s\n", argv[1]);
            return 1;
        }
        if (poll(fds, 2, left_ms) < 0 && errno != EINTR) return 71;
        if (fds[1].revents & POLLIN) break;
    }
    struct rusage ru;
    int status = 0;
    if (wait4(pid, &status, 0, &ru) < 0) return 71;
    const long long wall = now_us() - start;
    // A map that arrived just before the exit was reported is still read.
    xcb_generic_event_t* ev;
    while (mapped < 0 && (ev = xcb_poll_for_event(c))) {
        if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY &&
            ((const xcb_map_notify_event_t*)ev)->event == root)
            mapped = wall;
        free(ev);
    }
    const long long cpu = (long long)(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000000 +
                          ru.ru_utime.tv_usec + ru.ru_stime.tv_usec;
    printf("%lld %lld %lld %ld\n", mapped, wall, cpu, ru.ru_maxrss);
    xcb_disconnect(c);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
