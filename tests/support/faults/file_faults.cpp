// Makes one file-system call of a program fail as a failing disk would, for the tests that run
// the program or a helper under LD_PRELOAD. Set in the environment:
//   VEXALINE_FAULT_PATH    the calls on files whose path contains this text are counted
//   VEXALINE_FAULT_CALLS   the kinds counted, separated by commas: read, write, sync, open,
//                          openw (an open for writing), rename, link, unlink, truncate
//                          (default: all of them)
//   VEXALINE_FAULT_NTH     the counted call that fails (1 the first); 0 or unset: none fails
//   VEXALINE_FAULT_SPAN    how many counted calls fail from the NTH on (default 1; 0: all)
//   VEXALINE_FAULT_ERRNO   the error they fail with: EIO (default), ENOSPC, EACCES, EROFS
//   VEXALINE_FAULT_REPORT  a file that gets a line for each counted call, "n kind path", and
//                          at the end "calls n", the number counted
//   VEXALINE_FAULT_CUT     1: the NTH counted call ends the process at once instead (a kill),
//                          so the files are as the calls before it left them
// A call that fails is not made: the file is as it was before it.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <signal.h>
#include <unistd.h>

enum kind { K_READ, K_WRITE, K_SYNC, K_OPEN, K_OPENW, K_RENAME, K_LINK, K_UNLINK, K_TRUNCATE,
            K_KINDS };
static const char *const kind_names[K_KINDS] = {"read", "write", "sync", "open", "openw",
                                                "rename", "link", "unlink", "truncate"};

#define MOST_FDS 4096
#define MOST_LOGGED 20000
static unsigned char watched[MOST_FDS];
static char watched_path[MOST_FDS][256];
static const char *match;
static int counted_kinds[K_KINDS];
static long nth, span = 1;
static int fault_errno = EIO;
static long calls;
static int ready;
static int cut;
static FILE *report;

static void read_settings(void)
{
    if (ready)
        return;
    ready = 1;
    match = getenv("VEXALINE_FAULT_PATH");
    const char *kinds = getenv("VEXALINE_FAULT_CALLS");
    for (int k = 0; k < K_KINDS; ++k) {
        if (!kinds || !*kinds) {
            counted_kinds[k] = 1;
            continue;
        }
        const size_t len = strlen(kind_names[k]);
        for (const char *p = kinds; p && *p; p = strchr(p, ',') ? strchr(p, ',') + 1 : NULL) {
            if (strncmp(p, kind_names[k], len) == 0 && (p[len] == ',' || p[len] == '\0'))
                counted_kinds[k] = 1;
        }
    }
    const char *n = getenv("VEXALINE_FAULT_NTH");
    nth = n ? atol(n) : 0;
    const char *s = getenv("VEXALINE_FAULT_SPAN");
    if (s)
        span = atol(s);
    const char *e = getenv("VEXALINE_FAULT_ERRNO");
    if (e && strcmp(e, "ENOSPC") == 0)
        fault_errno = ENOSPC;
    else if (e && strcmp(e, "EACCES") == 0)
        fault_errno = EACCES;
    else if (e && strcmp(e, "EROFS") == 0)
        fault_errno = EROFS;
    const char *c = getenv("VEXALINE_FAULT_CUT");
    cut = c && strcmp(c, "1") == 0;
    const char *r = getenv("VEXALINE_FAULT_REPORT");
    if (r && *r)
        report = fopen(r, "we");
}

static int matches(const char *path)
{
    read_settings();
    return match && *match && path && strstr(path, match) != NULL;
}

/* Counts a call of `kind` on `path` and tells whether it is to fail (errno then set). */
static int fails(enum kind kind, const char *path)
{
    if (!counted_kinds[kind])
        return 0;
    const long n = __atomic_add_fetch(&calls, 1, __ATOMIC_SEQ_CST);
    if (report && n <= MOST_LOGGED)
        fprintf(report, "%ld %s %s\n", n, kind_names[kind], path);
    if (nth <= 0 || n < nth || (span > 0 && n >= nth + span))
        return 0;
    if (cut) {
        if (report)
            fflush(report);
        kill(getpid(), SIGKILL);
    }
    errno = fault_errno;
    return 1;
}

static int fd_fails(enum kind kind, int fd)
{
    read_settings();
    if (fd < 0 || fd >= MOST_FDS || !watched[fd])
        return 0;
    return fails(kind, watched_path[fd]);
}

static void watch(int fd, const char *path)
{
    if (fd < 0 || fd >= MOST_FDS)
        return;
    watched[fd] = matches(path) ? 1 : 0;
    if (watched[fd]) {
        strncpy(watched_path[fd], path, sizeof watched_path[fd] - 1);
        watched_path[fd][sizeof watched_path[fd] - 1] = '\0';
    }
}

__attribute__((destructor)) static void write_report(void)
{
    if (!report)
        return;
    fprintf(report, "calls %ld\n", calls);
    fclose(report);
    report = NULL;
}

#define NEXT(name)                                                                         \
    static decltype(&name) next;                                                           \
    if (!next)                                                                             \
    next = reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name))

static int opened(const char *path, int flags)
{
    if (!matches(path))
        return 0;
    const int writing = (flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT);
    if (fails(K_OPEN, path))
        return 1;
    if (writing && fails(K_OPENW, path))
        return 1;
    return 0;
}

static mode_t mode_of(int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0;
}

// Opens `path` through `call`, unless that open is to fail; the file it gives is watched when
// its path is counted.
template <typename Call>
static int faulty_open(const char *path, int flags, Call call)
{
    if (opened(path, flags))
        return -1;
    const int fd = call();
    watch(fd, path);
    return fd;
}

#define MODE_OF_OPEN                                                                       \
    va_list args;                                                                          \
    va_start(args, flags);                                                                 \
    const mode_t mode = mode_of(flags, args);                                              \
    va_end(args)

// What the program calls, in place of the C library's.
extern "C" {

int open(const char *path, int flags, ...)
{
    NEXT(open);
    MODE_OF_OPEN;
    return faulty_open(path, flags, [&] { return next(path, flags, mode); });
}

int open64(const char *path, int flags, ...)
{
    NEXT(open64);
    MODE_OF_OPEN;
    return faulty_open(path, flags, [&] { return next(path, flags, mode); });
}

int openat(int dir, const char *path, int flags, ...)
{
    NEXT(openat);
    MODE_OF_OPEN;
    return faulty_open(path, flags, [&] { return next(dir, path, flags, mode); });
}

int openat64(int dir, const char *path, int flags, ...)
{
    NEXT(openat64);
    MODE_OF_OPEN;
    return faulty_open(path, flags, [&] { return next(dir, path, flags, mode); });
}

int close(int fd)
{
    NEXT(close);
    if (fd >= 0 && fd < MOST_FDS)
        watched[fd] = 0;
    return next(fd);
}

ssize_t read(int fd, void *buffer, size_t size)
{
    NEXT(read);
    return fd_fails(K_READ, fd) ? -1 : next(fd, buffer, size);
}

ssize_t pread(int fd, void *buffer, size_t size, off_t offset)
{
    NEXT(pread);
    return fd_fails(K_READ, fd) ? -1 : next(fd, buffer, size, offset);
}

ssize_t pread64(int fd, void *buffer, size_t size, off64_t offset)
{
    NEXT(pread64);
    return fd_fails(K_READ, fd) ? -1 : next(fd, buffer, size, offset);
}

ssize_t write(int fd, const void *buffer, size_t size)
{
    NEXT(write);
    return fd_fails(K_WRITE, fd) ? -1 : next(fd, buffer, size);
}

ssize_t pwrite(int fd, const void *buffer, size_t size, off_t offset)
{
    NEXT(pwrite);
    return fd_fails(K_WRITE, fd) ? -1 : next(fd, buffer, size, offset);
}

ssize_t pwrite64(int fd, const void *buffer, size_t size, off64_t offset)
{
    NEXT(pwrite64);
    return fd_fails(K_WRITE, fd) ? -1 : next(fd, buffer, size, offset);
}

int fsync(int fd)
{
    NEXT(fsync);
    return fd_fails(K_SYNC, fd) ? -1 : next(fd);
}

int fdatasync(int fd)
{
    NEXT(fdatasync);
    return fd_fails(K_SYNC, fd) ? -1 : next(fd);
}

int ftruncate(int fd, off_t length)
{
    NEXT(ftruncate);
    return fd_fails(K_TRUNCATE, fd) ? -1 : next(fd, length);
}

int ftruncate64(int fd, off64_t length)
{
    NEXT(ftruncate64);
    return fd_fails(K_TRUNCATE, fd) ? -1 : next(fd, length);
}

int rename(const char *from, const char *to)
{
    NEXT(rename);
    if ((matches(to) && fails(K_RENAME, to)) || (!matches(to) && matches(from)
                                                  && fails(K_RENAME, from)))
        return -1;
    return next(from, to);
}

// The rename that replaces nothing.
int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    NEXT(renameat2);
    if ((matches(to) && fails(K_RENAME, to)) || (!matches(to) && matches(from)
                                                  && fails(K_RENAME, from)))
        return -1;
    return next(fromDir, from, toDir, to, flags);
}

int link(const char *from, const char *to)
{
    NEXT(link);
    if (matches(to) && fails(K_LINK, to))
        return -1;
    return next(from, to);
}

int unlink(const char *path)
{
    NEXT(unlink);
    if (matches(path) && fails(K_UNLINK, path))
        return -1;
    return next(path);
}

} // extern "C"
