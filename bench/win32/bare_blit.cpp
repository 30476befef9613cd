// The floor that orrery.exe's window is measured against: a bare Win32 window that puts a whole
// 705 x 705 picture on the screen with SetDIBitsToDevice on every WM_TIMER of a 10 ms window
// timer, with nothing drawn and no control. Its title is "bare blit".

#include <windows.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kSide = 705;
std::vector<std::uint32_t> picture(kSide* kSide, 0x00202020);

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_TIMER: {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = kSide;
            info.bmiHeader.biHeight = -kSide;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            const HDC dc = GetDC(window);
            SetDIBitsToDevice(dc, 0, 0, kSide, kSide, 0, 0, 0, kSide, picture.data(), &info,
                              DIB_RGB_COLORS);
            ReleaseDC(window, dc);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, w, l);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"BareBlit";
    RegisterClassExW(&windowClass);
    RECT outer{0, 0, kSide, kSide};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND window = CreateWindowExW(0, L"BareBlit", L"bare blit", WS_OVERLAPPEDWINDOW, 0, 0,
                                        outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                        nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    SetTimer(window, 1, 10, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
