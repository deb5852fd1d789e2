// screen_probe_win32.cpp: the screen asked of Windows: the work area of the monitor the window
// opens on, and that monitor's display scale.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/screen_probe.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

// Loaded by name: Windows 10 1607 and later have them; older ones, and a wine without them,
// answer for an unaware program, which Windows shows at 96 DPI.
using TSetThreadContext = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
using TDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int EffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

template <class T>
T Function(const wchar_t* module, const char* name) {
  HMODULE library = ::GetModuleHandleW(module);
  if (!library) library = ::LoadLibraryW(module);
  // The documented way to call what GetProcAddress finds.
  return library ? reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(library, name)))
                 : nullptr;
}

// Windows gives a program the sizes it is aware of: Qt makes the program per-monitor aware when
// it starts, so the probe asks as such a program, in the monitor's own pixels.
class TAwareThread {
public:
  TAwareThread() : FSet(Function<TSetThreadContext>(L"user32.dll", "SetThreadDpiAwarenessContext")) {
    if (FSet) FOld = FSet(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  }
  ~TAwareThread() {
    if (FSet && FOld) FSet(FOld);
  }
  TAwareThread(const TAwareThread&) = delete;
  TAwareThread& operator=(const TAwareThread&) = delete;

private:
  TSetThreadContext FSet;
  DPI_AWARENESS_CONTEXT FOld = nullptr;
};

UINT MonitorDpi(HMONITOR monitor) {
  UINT x = 0, y = 0;
  if (const auto dpiFor = Function<TDpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
      dpiFor && dpiFor(monitor, EffectiveDpi, &x, &y) == S_OK && y > 0) {
    return y;
  }
  const HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

// A new window opens on the primary monitor, whose corner is (0, 0). The frame is not asked for:
// the window's size does not come into it.
std::optional<TScreenInfo> ProbeScreen(QSize) {
  const TAwareThread aware;
  const HMONITOR monitor = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !::GetMonitorInfoW(monitor, &info)) return std::nullopt;
  const RECT& work = info.rcWork;
  TScreenInfo screen;
  screen.Available = QRect(work.left, work.top, work.right - work.left, work.bottom - work.top);
  const RECT& whole = info.rcMonitor;
  screen.Monitor = QRect(whole.left, whole.top, whole.right - whole.left, whole.bottom - whole.top);
  screen.DesktopScale = MonitorDpi(monitor) / double(USER_DEFAULT_SCREEN_DPI);
  if (screen.Available.isEmpty()) return std::nullopt;
  return screen;
}

std::optional<TScreenInfo> ProbeX11Screen(const QByteArray&, QSize) { return std::nullopt; }

void CloseScreenProbe() {}
