#pragma once
// What the program writes to the standard error stream while one piece of a test runs.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

// Runs action with file descriptor 2 redirected into a pipe and returns what arrived there.
// The pipe holds at least 4096 bytes, far more than the few lines a test provokes.
inline std::string CaptureStandardError(const std::function<void()>& action) {
  int ends[2];
  if (pipe(ends) != 0) return "<no pipe>";
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(ends[1], STDERR_FILENO);
  close(ends[1]);
  action();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string captured;
  char buffer[512];
  fcntl(ends[0], F_SETFL, O_NONBLOCK);
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
    captured.append(buffer, static_cast<std::size_t>(n));
  close(ends[0]);
  return captured;
}
