// Tells the viewer's window, as Windows does when the window reaches a
// monitor of another scale, that its DPI is now the one given:
//   send-dpi-change.exe DPI
// Under Wine every monitor has the one DPI of the prefix, so the window
// tests send the message themselves. The window is the visible one whose
// caption starts with the program's name. The suggested rectangle keeps
// the window's size in pixels (as Windows suggests to a program that asks
// for that, which SDL does) and puts it at the screen's top-left corner, as
// though that were the other monitor's, so that the window grown to a
// larger scale stays on the screen. Ends with 0 once the window has
// handled the message.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kCaptionStart[] = L"DornavelVVA";

BOOL CALLBACK FindViewer(HWND hwnd, LPARAM found) {
  wchar_t caption[128] = {};
  GetWindowTextW(hwnd, caption, static_cast<int>(std::size(caption)));
  if (IsWindowVisible(hwnd) != 0 &&
      std::wcsncmp(caption, kCaptionStart, std::size(kCaptionStart) - 1) == 0) {
    // EnumWindows hands its caller's pointer through as an integer.
    *reinterpret_cast<HWND*>(found) = hwnd;  // NOLINT(performance-no-int-to-ptr)
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const int dpi = argc == 2 ? std::atoi(argv[1]) : 0;
  if (dpi <= 0 || dpi > 0xffff) {
    std::fputs("usage: send-dpi-change DPI\n", stderr);
    return 2;
  }
  HWND viewer = nullptr;
  EnumWindows(&FindViewer, reinterpret_cast<LPARAM>(&viewer));
  if (viewer == nullptr) {
    std::fputs("send-dpi-change: no viewer window\n", stderr);
    return 1;
  }
  RECT suggested = {};
  GetWindowRect(viewer, &suggested);
  OffsetRect(&suggested, -suggested.left, -suggested.top);
  // The rectangle travels by address. Whether the message's pointer reaches
  // the window's process as it is or copied, it must name the rectangle
  // there: the same address is taken in both processes, and the rectangle
  // written into both.
  DWORD process_id = 0;
  GetWindowThreadProcessId(viewer, &process_id);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id);
  if (process == nullptr) {
    std::fputs("send-dpi-change: cannot open the viewer's process\n", stderr);
    return 1;
  }
  // The viewer's process has the more in use: a place is found there, and
  // the same address taken here, where little is.
  void* at = nullptr;
  void* there = nullptr;
  for (int attempt = 0; attempt < 8 && at == nullptr; ++attempt) {
    there = VirtualAllocEx(process, nullptr, sizeof suggested,
                           MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE);
    if (there == nullptr) break;
    at = VirtualAlloc(there, sizeof suggested, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (at == nullptr) VirtualFreeEx(process, there, 0, MEM_RELEASE);
  }
  if (at == nullptr ||
      WriteProcessMemory(process, there, &suggested, sizeof suggested, nullptr) == 0) {
    std::fputs("send-dpi-change: cannot place the rectangle in the viewer's process\n", stderr);
    return 1;
  }
  *static_cast<RECT*>(at) = suggested;
  const auto word = static_cast<WORD>(dpi);
  SendMessageW(viewer, WM_DPICHANGED, MAKEWPARAM(word, word), reinterpret_cast<LPARAM>(at));
  CloseHandle(process);
  return 0;
}
