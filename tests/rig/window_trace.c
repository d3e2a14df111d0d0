/* A recorder of the real-window tests, loaded with LD_PRELOAD into a program
   of the game (it stays through the hand-overs, which keep the environment).
   It lets a headless run repeat what the window did: a game that keeps real
   time by the refresh ticks tick for tick, and the key waits poll for poll.

   - VARTOLA_TRACE_LOG names a file that gets a line for each program start
     ("start PATH"), for each key the program takes ("key POLL TICK NAME",
     NAME as the key scripts write it, POLL counted from 1 in this program,
     TICK the refresh tick the window gives the key by its event's time), for
     each time the program asks for the refresh tick ("tick POLL TICK", POLL
     the polls so far, TICK the tick under way), and for each stop ("stop POLL TICK NAME
     PID", TICK the last the program was told: what it has drawn is of the
     ticks before it).
   - VARTOLA_TRACE_STOP names a file: when it exists at the end of a poll, it
     is removed and the program stops itself (SIGSTOP) there, so that the
     window can be photographed at a known poll; SIGCONT goes on. The word in
     the file names the stop in the log. The time it stood still is hidden
     from the program's monotonic clocks, so that a game keeping real time
     does not make up for it.
   - VARTOLA_TRACE_CLOCK, seconds since midnight (UTC), holds the wall clock
     at that moment, so that the game's generator is seeded as a headless run
     with --clock seeds it. Only the wall clock: the refresh keeps its pace.

   A poll is one call of the keyboard's key taking, which ends in a
   SDL_PeepEvents for the key events (and a gamepad's buttons) that finds
   none. The refresh ticks are those of the window's back end: counted on
   SDL's millisecond clock, which stamps the events, and told the program
   through its only call of SDL_GetTicks64. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

static FILE* g_log = NULL;
static const char* g_stop_file = NULL;
static long g_polls = 0;
static int g_clock_fixed = 0;
static time_t g_clock_seconds = 0;
static long long g_tick = -1;      /* the last refresh tick the program was told */
static long long g_stopped_ns = 0; /* how long the program stood still at stops */

/* The window back end's refresh tick of a time on SDL's clock. */
static long long TickAt(Uint64 sdl_ms) {
  return (long long)sdl_ms * 70 / 1000;
}

/* The real function, copied into a function pointer with memcpy: POSIX
   allows the conversion, ISO C does not know it. */
#define REAL(name, type)                    \
  static type* real = NULL;                 \
  if (!real) {                              \
    void* symbol = dlsym(RTLD_NEXT, #name); \
    memcpy(&real, &symbol, sizeof real);    \
  }

typedef int PeepEventsFn(SDL_Event*, int, SDL_eventaction, Uint32, Uint32);
typedef int ClockGettimeFn(clockid_t, struct timespec*);
typedef int GettimeofdayFn(struct timeval* restrict, void* restrict);
typedef time_t TimeFn(time_t*);
typedef Uint64 GetTicks64Fn(void);

__attribute__((constructor)) static void StartTrace(void) {
  const char* log = getenv("VARTOLA_TRACE_LOG");
  if (log) g_log = fopen(log, "a");
  g_stop_file = getenv("VARTOLA_TRACE_STOP");
  const char* clock = getenv("VARTOLA_TRACE_CLOCK");
  if (clock) {
    g_clock_fixed = 1;
    /* A day far from any change of the clocks; TZ=UTC0 makes it local. */
    g_clock_seconds = (time_t)1767139200 + (time_t)atol(clock);
  }
  if (g_log) {
    char exe[256] = "";
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) exe[n] = '\0';
    fprintf(g_log, "start %s\n", exe);
    fflush(g_log);
  }
}

/* The keys that the window's key map knows without a character. */
static const struct {
  SDL_Scancode scancode;
  const char* name;
} kKeys[] = {
    {SDL_SCANCODE_RETURN, "ENTER"},
    {SDL_SCANCODE_KP_ENTER, "ENTER"},
    {SDL_SCANCODE_BACKSPACE, "BACKSPACE"},
    {SDL_SCANCODE_ESCAPE, "ESC"},
    {SDL_SCANCODE_TAB, "TAB"},
    {SDL_SCANCODE_HOME, "HOME"},
    {SDL_SCANCODE_UP, "UP"},
    {SDL_SCANCODE_PAGEUP, "PGUP"},
    {SDL_SCANCODE_LEFT, "LEFT"},
    {SDL_SCANCODE_RIGHT, "RIGHT"},
    {SDL_SCANCODE_END, "END"},
    {SDL_SCANCODE_DOWN, "DOWN"},
    {SDL_SCANCODE_PAGEDOWN, "PGDN"},
    {SDL_SCANCODE_INSERT, "INS"},
    {SDL_SCANCODE_DELETE, "DEL"},
};

/* A gamepad's buttons that stand for keys. */
static const struct {
  Uint8 button;
  const char* name;
} kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "SPACE"},          {SDL_CONTROLLER_BUTTON_B, "ESC"},
    {SDL_CONTROLLER_BUTTON_START, "ENTER"},      {SDL_CONTROLLER_BUTTON_DPAD_UP, "UP"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DOWN"},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "LEFT"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "RIGHT"},
};

static long long RealNanos(void) {
  REAL(clock_gettime, ClockGettimeFn);
  struct timespec t;
  real(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void LogKey(const SDL_Event* event) {
  if (!g_log) return;
  const long long tick = TickAt(event->common.timestamp);
  if (event->type == SDL_CONTROLLERBUTTONDOWN) {
    for (size_t i = 0; i < sizeof kButtons / sizeof kButtons[0]; ++i) {
      if (kButtons[i].button == event->cbutton.button) {
        fprintf(g_log, "key %ld %lld %s\n", g_polls + 1, tick, kButtons[i].name);
      }
    }
  } else if (event->type == SDL_TEXTINPUT) {
    for (const char* c = event->text.text; *c; ++c) {
      if (*c == ' ') {
        fprintf(g_log, "key %ld %lld SPACE\n", g_polls + 1, tick);
      } else {
        fprintf(g_log, "key %ld %lld %c\n", g_polls + 1, tick, *c);
      }
    }
  } else if (event->type == SDL_KEYDOWN) {
    const SDL_Scancode scancode = event->key.keysym.scancode;
    if (scancode == SDL_SCANCODE_RETURN && (event->key.keysym.mod & KMOD_ALT)) return;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
      fprintf(g_log, "key %ld %lld F%d\n", g_polls + 1, tick,
              (int)(scancode - SDL_SCANCODE_F1) + 1);
    }
    for (size_t i = 0; i < sizeof kKeys / sizeof kKeys[0]; ++i) {
      if (kKeys[i].scancode == scancode) {
        fprintf(g_log, "key %ld %lld %s\n", g_polls + 1, tick, kKeys[i].name);
      }
    }
  }
  fflush(g_log);
}

int SDL_PeepEvents(SDL_Event* events, int count, SDL_eventaction action, Uint32 min_type,
                   Uint32 max_type) {
  REAL(SDL_PeepEvents, PeepEventsFn);
  const int result = real(events, count, action, min_type, max_type);
  /* The keys are taken with the gamepad's buttons that come among them. */
  if (action != SDL_GETEVENT || min_type != SDL_KEYDOWN || max_type != SDL_CONTROLLERBUTTONDOWN) {
    return result;
  }
  for (int i = 0; i < result; ++i) LogKey(&events[i]);
  if (result > 0) return result;
  ++g_polls;
  if (g_stop_file && access(g_stop_file, F_OK) == 0) {
    /* The file names the moment, for the log. */
    char name[64] = "";
    FILE* stop = fopen(g_stop_file, "r");
    if (stop) {
      if (fscanf(stop, "%63s", name) != 1) name[0] = '\0';
      fclose(stop);
    }
    /* A file caught before its name was written is taken at a later poll. */
    if (name[0] == '\0') return result;
    unlink(g_stop_file);
    if (g_log) {
      fprintf(g_log, "stop %ld %lld %s %d\n", g_polls, g_tick, name, (int)getpid());
      fflush(g_log);
    }
    const long long before = RealNanos();
    raise(SIGSTOP);
    g_stopped_ns += RealNanos() - before;
  }
  return result;
}

Uint64 SDL_GetTicks64(void) {
  REAL(SDL_GetTicks64, GetTicks64Fn);
  const Uint64 ms = real();
  g_tick = TickAt(ms);
  if (g_log) {
    fprintf(g_log, "tick %ld %lld\n", g_polls, g_tick);
    fflush(g_log);
  }
  return ms;
}

static void FixedTime(struct timespec* t) {
  t->tv_sec = g_clock_seconds;
  t->tv_nsec = 0;
}

int clock_gettime(clockid_t id, struct timespec* t) {
  REAL(clock_gettime, ClockGettimeFn);
  if (g_clock_fixed && (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE)) {
    FixedTime(t);
    return 0;
  }
  const int result = real(id, t);
  if (result == 0 && g_stopped_ns > 0 &&
      (id == CLOCK_MONOTONIC || id == CLOCK_MONOTONIC_RAW || id == CLOCK_MONOTONIC_COARSE)) {
    /* The stops never happened, as far as the program can tell. */
    long long ns = (long long)t->tv_sec * 1000000000LL + t->tv_nsec - g_stopped_ns;
    t->tv_sec = (time_t)(ns / 1000000000LL);
    t->tv_nsec = (long)(ns % 1000000000LL);
  }
  return result;
}

int gettimeofday(struct timeval* restrict t, void* restrict zone) {
  REAL(gettimeofday, GettimeofdayFn);
  if (g_clock_fixed) {
    t->tv_sec = g_clock_seconds;
    t->tv_usec = 0;
    return 0;
  }
  return real(t, zone);
}

time_t time(time_t* out) {
  REAL(time, TimeFn);
  if (!g_clock_fixed) return real(out);
  if (out) *out = g_clock_seconds;
  return g_clock_seconds;
}
