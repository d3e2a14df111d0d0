/* A measuring aid of the window benchmarks, loaded with LD_PRELOAD: logs the
   moment of every picture that a program hands to the window (each
   SDL_UpdateWindowSurface(Rects), or SDL_RenderPresent on the renderer's way),
   with the process id, to the file named by VARTOLA_PRESENT_LOG. It survives
   the hand-over from one program to the next, which keeps the process and its
   environment. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

/* The real functions, copied into function pointers with memcpy: POSIX
   allows the conversion, ISO C does not know it. */
static void* Real(const char* name) {
  return dlsym(RTLD_NEXT, name);
}

static void LogPresent(void) {
  static FILE* log = NULL;
  if (!log) {
    const char* name = getenv("VARTOLA_PRESENT_LOG");
    if (!name) return;
    log = fopen(name, "a");
    if (!log) return;
  }
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  char exe[256] = "";
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) exe[n] = '\0';
  fprintf(log, "%lld %d %s\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, (int)getpid(),
          exe);
  fflush(log);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*) = NULL;
  if (!real) {
    void* symbol = Real("SDL_RenderPresent");
    memcpy(&real, &symbol, sizeof real);
  }
  real(renderer);
  LogPresent();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static int (*real)(SDL_Window*) = NULL;
  if (!real) {
    void* symbol = Real("SDL_UpdateWindowSurface");
    memcpy(&real, &symbol, sizeof real);
  }
  const int result = real(window);
  LogPresent();
  return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static int (*real)(SDL_Window*, const SDL_Rect*, int) = NULL;
  if (!real) {
    void* symbol = Real("SDL_UpdateWindowSurfaceRects");
    memcpy(&real, &symbol, sizeof real);
  }
  const int result = real(window, rects, count);
  LogPresent();
  return result;
}
