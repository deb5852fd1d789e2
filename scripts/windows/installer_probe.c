/* installer_probe.c: what the open windows of Кубырка's installer show, for
 * scripts/windows/installer_test.sh under wine. "installer_probe components" prints whether the
 * list of components shows a scroll bar ("horizontal 0 vertical 0"); "installer_probe texts"
 * prints, in UTF-8, the texts of every window of the installer, a line each. */
/* SPDX-License-Identifier: GPL-3.0-or-later */
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

static const wchar_t Caption[] = L"Установка Кубырки";

static BOOL CALLBACK FindList(HWND window, LPARAM found) {
  wchar_t name[64];
  GetClassNameW(window, name, 64);
  if (wcscmp(name, L"SysTreeView32") == 0 && IsWindowVisible(window)) {
    *(HWND *)found = window;
    return FALSE;
  }
  return TRUE;
}

static BOOL CALLBACK PrintText(HWND window, LPARAM unused) {
  wchar_t text[1024];
  char utf8[4096];
  (void)unused;
  if (!IsWindowVisible(window) || GetWindowTextW(window, text, 1024) == 0) return TRUE;
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
  for (char *c = utf8; *c; ++c)
    if (*c == '\r' || *c == '\n') *c = ' ';
  printf("%s\n", utf8);
  return TRUE;
}

static BOOL CALLBACK Visit(HWND window, LPARAM arg) {
  wchar_t title[128];
  GetWindowTextW(window, title, 128);
  if (!IsWindowVisible(window) || wcsncmp(title, Caption, wcslen(Caption)) != 0) return TRUE;
  if (arg) {
    EnumChildWindows(window, FindList, arg);
    return *(HWND *)arg == NULL;
  }
  EnumChildWindows(window, PrintText, 0);
  return TRUE;
}

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "texts") == 0) {
    EnumWindows(Visit, 0);
    return 0;
  }
  HWND list = NULL;
  EnumWindows(Visit, (LPARAM)&list);
  if (!list) {
    fprintf(stderr, "no installer window with a list of components\n");
    return 1;
  }
  LONG style = GetWindowLongW(list, GWL_STYLE);
  printf("horizontal %d vertical %d\n", (style & WS_HSCROLL) != 0, (style & WS_VSCROLL) != 0);
  return 0;
}
