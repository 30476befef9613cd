/*
 * Checks the icon, version block and manifest built into the running test executable itself: a
 * null module handle or the process's own path leads the lookups back to it. The icon tests look
 * at the stored directory and at what the system loads from it. The version test compares the
 * block with the ORRERY_VERSION macros, and the manifest tests ask the process which settings took
 * effect. No test leaves state for another, so their order is free.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The icon group as the resource compiler stores it.
#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width;  // 0 for 256
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    // Ends the entry at 14 bytes under the packing of 2; natural alignment would pad it to 16, and
    // every entry after the first would be read from the wrong offset.
    WORD id;
};
struct GroupIconHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

TEST(Icon, HoldsEverySizeTheShellAsksForInFullColour) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // group icon
    ASSERT_NE(found, nullptr);
    const auto* header =
        static_cast<const GroupIconHeader*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_NE(header, nullptr);
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
    std::set<int> sizes;
    for (int i = 0; i < header->count; ++i) {
        const int width = entries[i].width == 0 ? 256 : entries[i].width;
        EXPECT_EQ(entries[i].bitCount, 32) << width;
        EXPECT_EQ(entries[i].height == 0 ? 256 : entries[i].height, width);
        sizes.insert(width);
    }
    // Being a set, it ignores order and duplicates, but a missing size fails as surely as an extra
    // one.
    EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 64, 256}));
}

TEST(Icon, LoadsAtEachSizeWithoutScaling) {
    for (const int size : {16, 32, 48, 256}) {
        auto* icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        // GetIconInfo makes new bitmaps for the caller, which DestroyIcon does not free.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// An empty block stands for either failure, no version resource (size 0) or a failed read, so
// callers need one check.
std::vector<BYTE> OwnVersionInfo() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<BYTE> block(GetFileVersionInfoSizeW(path, nullptr));
    if (block.empty() ||
        !GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data())) {
        block.clear();
    }
    return block;
}

TEST(Version, IsTheProjectsInNumbersAndInText) {
    std::vector<BYTE> block = OwnVersionInfo();
    ASSERT_FALSE(block.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The pointers VerQueryValueW gives lead into `block`, which must outlive them.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Major in the high word, minor in the low: 1.2.3 gives 0x00010002 here and 0x00030000 below,
    // where the fourth number must be 0.
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD{ORRERY_VERSION_MAJOR << 16 | ORRERY_VERSION_MINOR});
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD{ORRERY_VERSION_PATCH << 16});
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    for (const wchar_t* key : {L"\\StringFileInfo\\040904B0\\ProductVersion",
                               L"\\StringFileInfo\\040904B0\\FileVersion"}) {
        wchar_t* text = nullptr;
        ASSERT_TRUE(VerQueryValueW(block.data(), key, reinterpret_cast<void**>(&text), &length));
        const std::wstring expected = [] {
            const std::string version = ORRERY_VERSION;
            // Widens byte by byte, which holds only while the version is plain ASCII.
            return std::wstring(version.begin(), version.end());
        }();
        EXPECT_EQ(std::wstring(text), expected);
    }
}

// What the manifest asks of the system, as the started program finds it.
// Wine 8 calls every program per-monitor aware, whatever its manifest says; the setting is read
// as Windows reads it, from the process's activation context.
TEST(Manifest, MakesTheProgramSystemDpiAware) {
    wchar_t value[16] = {};
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxSettingsW(0, nullptr,
                                     L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                                     L"dpiAware", value, 16, &written))
        << "error " << GetLastError();
    // Compared whole, since "true/pm" would ask for per-monitor awareness instead.
    EXPECT_EQ(std::wstring(value), L"true");
}

TEST(Manifest, MakesUtf8TheAnsiCodePage) {
    EXPECT_EQ(GetACP(), UINT{CP_UTF8});
}

// Wine 8's comctl32 tells version 5 from DllGetVersion whichever is bound, so the test asks the
// process's activation context, which the loader follows, where it sends comctl32.dll.
TEST(Manifest, SendsTheCommonControlsToVersion6) {
    ACTCTX_SECTION_KEYED_DATA data{};
    data.cbSize = sizeof data;
    // The flag makes the call return the context with a reference added, hence the ReleaseActCtx
    // at the end.
    ASSERT_TRUE(FindActCtxSectionStringW(FIND_ACTCTX_SECTION_KEY_RETURN_HACTCTX, nullptr,
                                         ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                         L"comctl32.dll", &data))
        << "no redirection of comctl32.dll: error " << GetLastError();
    std::vector<BYTE> buffer(4096);
    SIZE_T written = 0;
    // The assembly that gives comctl32.dll.
    ACTIVATION_CONTEXT_QUERY_INDEX index{data.ulAssemblyRosterIndex, 0};
    ASSERT_TRUE(QueryActCtxW(0, data.hActCtx, &index,
                             AssemblyDetailedInformationInActivationContext, buffer.data(),
                             buffer.size(), &written));
    const auto* assembly =
        reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
    // The identity string lies inside `buffer`, so it is copied while that lives.
    const std::wstring identity(assembly->lpAssemblyEncodedAssemblyIdentity);
    EXPECT_NE(identity.find(L"Microsoft.Windows.Common-Controls"), std::wstring::npos)
        << identity.size();
    // The dot after 6 admits any 6.x but not a major version such as 60.
    EXPECT_NE(identity.find(L"version=\"6."), std::wstring::npos);
    ReleaseActCtx(data.hActCtx);
}

}  // namespace
