// The end-to-end run's eyes and hands inside the Wine prefix: what orrery.exe's window holds as
// the system sees it, and what the desktop may do to it.
//   probe controls            the window's client origin on the screen, then a line per control:
//                             class, text, left top width height in the client area, visible,
//                             focused, and the accessible name, role, value and description
//   probe colors RGB RGB      sets the scheme's 3D light and inactive caption text (hex RRGGBB)
//   probe invalidate L T R B  asks the paint box to repaint that part (the system's repaint)
//   probe close               the system menu's Close
// Lines are UTF-8, fields separated by tabs; status 1 when there is no window named Form1.

#include <oleacc.h>
#include <windows.h>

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

COLORREF Hex(const wchar_t* text) {
    const unsigned long rgb = std::wcstoul(text, nullptr, 16);
    return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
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
    if (command == L"colors" && argc == 4) {
        const int elements[] = {COLOR_3DLIGHT, COLOR_INACTIVECAPTIONTEXT};
        const COLORREF colors[] = {Hex(argv[2]), Hex(argv[3])};
        return SetSysColors(2, elements, colors) ? 0 : 1;
    }
    if (command == L"invalidate" && argc == 6) {
        const HWND box = FindWindowExW(form, nullptr, L"OrreryPaintBox", nullptr);
        const RECT part{_wtoi(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5])};
        return box && InvalidateRect(box, &part, FALSE) ? 0 : 1;
    }
    if (command == L"close") {
        return PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    }
    Print("usage: probe controls | colors RRGGBB RRGGBB | invalidate L T R B | close");
    return 2;
}
