// The end-to-end run's eyes and hands inside the Wine prefix: what orrery.exe's window holds as
// the system sees it, and what the desktop may do to it.
//   probe controls            the client area's origin on the screen, the outer rectangle and the
//                             client size, then a line per control:
//                             class, text, left top width height in the client area, visible,
//                             focused, and the accessible name, role, value and description
//   probe invalidate L T R B  asks the paint box to repaint that part (the system's repaint)
//   probe close               the system menu's Close
//   probe measure TEXT        TEXT's width and the line height in MS Sans Serif, height -11
// Lines are UTF-8, fields separated by tabs; status 1 when there is no window named Form1.

#include <windows.h>
// after windows.h, which it needs
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Narrow(const wchar_t* text, int length = -1) {
    if (!text) return "";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, narrow.data(), size, nullptr, nullptr);
    if (length < 0 && !narrow.empty()) narrow.pop_back();
    return narrow;
}

std::string Take(BSTR text) {
    std::string narrow = text ? Narrow(text, static_cast<int>(SysStringLen(text))) : "-";
    SysFreeString(text);
    return narrow;
}

void Print(const std::string& line) {
    const std::string out = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written,
              nullptr);
}

// name, role, value, description as the window's accessible object gives them
std::string Accessible(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))) {
        return "-\t-\t-\t-";
    }
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr, value = nullptr, description = nullptr;
    VARIANT role;
    VariantInit(&role);
    object->get_accName(self, &name);
    object->get_accValue(self, &value);
    object->get_accDescription(self, &description);
    object->get_accRole(self, &role);
    object->Release();
    const std::string roleText = role.vt == VT_I4 ? std::to_string(role.lVal) : "-";
    return Take(name) + "\t" + roleText + "\t" + Take(value) + "\t" + Take(description);
}

BOOL CALLBACK AddChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

int Controls(HWND form) {
    POINT origin{0, 0};
    ClientToScreen(form, &origin);
    RECT outer;
    GetWindowRect(form, &outer);
    RECT client;
    GetClientRect(form, &client);
    Print("origin\t" + std::to_string(origin.x) + " " + std::to_string(origin.y) + "\touter\t" +
          std::to_string(outer.left) + " " + std::to_string(outer.top) + " " +
          std::to_string(outer.right - outer.left) + " " +
          std::to_string(outer.bottom - outer.top) + "\tclient\t" + std::to_string(client.right) +
          " " + std::to_string(client.bottom));
    std::vector<HWND> children;
    EnumChildWindows(form, AddChild, reinterpret_cast<LPARAM>(&children));
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread);
    for (HWND child : children) {
        wchar_t className[64] = {};
        GetClassNameW(child, className, 64);
        wchar_t text[256] = {};
        SendMessageW(child, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
        RECT rect;
        GetWindowRect(child, &rect);
        MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&rect), 2);
        Print(Narrow(className) + "\t" + Narrow(text) + "\t" + std::to_string(rect.left) + " " +
              std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) + " " +
              std::to_string(rect.bottom - rect.top) + "\t" +
              (IsWindowVisible(child) ? "visible" : "hidden") + "\t" +
              (thread.hwndFocus == child ? "focused" : "-") + "\t" + Accessible(child));
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const HWND form = FindWindowW(nullptr, L"Form1");
    if (!form) {
        Print("no window named Form1");
        return 1;
    }
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"controls") {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const int status = Controls(form);
        CoUninitialize();
        return status;
    }
    if (command == L"invalidate" && argc == 6) {
        const HWND box = FindWindowExW(form, nullptr, L"OrreryPaintBox", nullptr);
        const RECT part{_wtoi(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5])};
        return box && InvalidateRect(box, &part, FALSE) ? 0 : 1;
    }
    if (command == L"measure" && argc == 3) {
        const HDC dc = GetDC(nullptr);
        const HFONT font = CreateFontW(
            -11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
        const HGDIOBJ before = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, argv[2], static_cast<int>(wcslen(argv[2])), &size);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        wchar_t face[64] = {};
        GetTextFaceW(dc, 64, face);
        SelectObject(dc, before);
        DeleteObject(font);
        ReleaseDC(nullptr, dc);
        Print(std::to_string(size.cx) + " " + std::to_string(metrics.tmHeight) + "\t" +
              Narrow(face));
        return 0;
    }
    if (command == L"close") {
        return PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    }
    Print("usage: probe controls | invalidate L T R B | measure TEXT | close");
    return 2;
}
