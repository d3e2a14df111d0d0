/* A measuring aid of the window benchmarks, loaded with LD_PRELOAD: logs the
   moment of every picture that a program hands to the window (each
   SDL_RenderPresent), with the process id, to the file named by
   VARTOLA_PRESENT_LOG. It survives the hand-over from one program to the next,
   which keeps the process and its environment. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*) = NULL;
  static FILE* log = NULL;
  if (!real) {
    /* POSIX allows this conversion; ISO C does not know it. */
    void* symbol = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    memcpy(&real, &symbol, sizeof real);
  }
  real(renderer);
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
