// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Child processes, a private X server (Xvfb) and the host-check program
// in a window, for the window host's smoke test and the idle benchmark.
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define TINTAMO_HAVE_XLIB 1
#endif

#include "host/window/sdl_host.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "shell/host_check.h"

// A child process that is ended when the test is over.
struct Child {
  pid_t pid = -1;
  ~Child() { Stop(); }
  // Asks the process to end, so that an X server removes its lock file and
  // socket, and kills it when it has not ended within a second.
  void Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (WaitFor(std::chrono::milliseconds(1000)) != -1) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  // The exit status, or -1 when it has not ended within `limit`.
  int WaitFor(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
};

// Starts Xvfb on a free display once; returns the display number or -1.
inline int StartXvfbOnce(Child* server, const std::filesystem::path& fbDirectory) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  server->pid = fork();
  if (server->pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const std::string dir = fbDirectory.string();
    if (dir.empty())
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
    else
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-fbdir", dir.c_str(),
             "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  pollfd p{fds[0], POLLIN, 0};
  std::string number;
  if (poll(&p, 1, 10000) == 1) {
    char buffer[16] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    if (n > 0) number.assign(buffer, size_t(n));
  }
  close(fds[0]);
  return number.empty() ? -1 : std::atoi(number.c_str());
}

// Starts Xvfb on a free display; returns the display number or -1. With
// `fbDirectory`, Xvfb keeps its screen there as an XWD file (Xvfb_screen0).
// Servers started at the same moment by other programs can take the display
// an Xvfb has just named, which then ends at once; it is started again.
inline int StartXvfb(Child* server, const std::filesystem::path& fbDirectory = {}) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int number = StartXvfbOnce(server, fbDirectory);
    if (number >= 0 && server->WaitFor(std::chrono::milliseconds(400)) == -1) return number;
    server->Stop();
  }
  return -1;
}

// Asks `window` to close as a window manager's close button does
// (WM_DELETE_WINDOW). Xlib is loaded at run time, as SDL loads it. False
// when that cannot be done here.
inline bool SendWindowClose(const std::string& display, unsigned long window) {
#ifdef TINTAMO_HAVE_XLIB
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!xlib) return false;
  auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(xlib, "XOpenDisplay"));
  auto atom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(xlib, "XInternAtom"));
  auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(xlib, "XSendEvent"));
  auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(xlib, "XFlush"));
  auto close = reinterpret_cast<int (*)(Display*)>(dlsym(xlib, "XCloseDisplay"));
  Display* d = open && atom && send && flush && close ? open(display.c_str()) : nullptr;
  bool sent = false;
  if (d) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = atom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(atom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    sent = send(d, window, False, NoEventMask, &e) != 0;
    flush(d);
    close(d);
  }
  dlclose(xlib);
  return sent;
#else
  (void)display;
  (void)window;
  return false;
#endif
}

[[noreturn]] inline void EndChild(int status) {
  CurrentHost().Shutdown();
  _exit(status);
}

// The child: the host-check program in a window, its standard error into
// `stderrPath`; with `virtualGamepad`, SDL's virtual gamepad is plugged in
// and its A button held; `audioDriver` is SDL's sound driver.
[[noreturn]] inline void RunWindowedHostCheck(const std::string& display, const std::filesystem::path& book,
                                              const std::filesystem::path& stderrPath,
                                              bool virtualGamepad = false,
                                              const char* audioDriver = "dummy") {
  if (FILE* f = std::freopen(stderrPath.c_str(), "w", stderr)) std::setvbuf(f, nullptr, _IONBF, 0);
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_AUDIODRIVER", audioDriver, 1);
  SdlHostOptions options;
  options.bookDirectory = book.string();
  options.printerOutputs.fill("none");
  // Joystick A is asked for, as "--joystick a" does; the virtual gamepad
  // comes only after the start, which finds none.
  options.joystickAuto = !virtualGamepad;
  options.joystickA = virtualGamepad;
  std::string error;
  auto host = SdlHost::Create(options, &error);
  if (!host) {
    std::fprintf(stderr, "%s\n", error.c_str());
    _exit(10);
  }
  machine::MachineConfig config;
  config.joystickA = virtualGamepad;
  static machine::Machine m(config);
  if (virtualGamepad) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    SDL_Joystick* pad = device < 0 ? nullptr : SDL_JoystickOpen(device);
    if (!pad) {
      std::fprintf(stderr, "no virtual gamepad: %s\n", SDL_GetError());
      _exit(11);
    }
    // The host opens the pad as it arrives; then its A button goes down.
    host->Pump(m);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  }
  InstallPlatform(&m, host.release(), book.string());
  SetExitFinalStep(&EndChild);
  RunHostCheck();
}
