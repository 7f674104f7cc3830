// Opens the built Quorvindale.exe as a data file and checks what the shell, Explorer's properties
// page and the program itself read from it: the version information, the three icon groups (the
// program loads MAINICON and ICON_2 by name) and the manifest that selects common controls 6 and
// per-monitor DPI awareness; and that the About texts and the web address are not among its plain
// strings.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Owns a module loaded with LoadLibraryExW.
class ScopedModule {
  public:
    explicit ScopedModule(HMODULE module) : module_(module) {}
    ScopedModule(ScopedModule&& other) noexcept : module_(std::exchange(other.module_, nullptr)) {}
    ScopedModule& operator=(ScopedModule&& other) noexcept {
        std::swap(module_, other.module_);
        return *this;
    }
    ScopedModule(const ScopedModule&) = delete;
    ScopedModule& operator=(const ScopedModule&) = delete;
    ~ScopedModule() {
        if (module_)
            FreeLibrary(module_);
    }
    HMODULE get() const { return module_; }

  private:
    HMODULE module_;
};

// Owns an icon from LoadImageW without LR_SHARED.
class ScopedIcon {
  public:
    explicit ScopedIcon(HICON icon) : icon_(icon) {}
    ScopedIcon(const ScopedIcon&) = delete;
    ScopedIcon& operator=(const ScopedIcon&) = delete;
    ~ScopedIcon() {
        if (icon_)
            DestroyIcon(icon_);
    }
    HICON get() const { return icon_; }

  private:
    HICON icon_;
};

// Owns a GDI bitmap handed out by GetIconInfo.
class ScopedBitmap {
  public:
    explicit ScopedBitmap(HBITMAP bitmap) : bitmap_(bitmap) {}
    ScopedBitmap(const ScopedBitmap&) = delete;
    ScopedBitmap& operator=(const ScopedBitmap&) = delete;
    ~ScopedBitmap() {
        if (bitmap_)
            DeleteObject(bitmap_);
    }
    HBITMAP get() const { return bitmap_; }

  private:
    HBITMAP bitmap_;
};

// The program is built into the same bin/ folder as this test.
std::filesystem::path ProgramPath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    const std::filesystem::path folder = std::filesystem::path(buffer).parent_path();
    for (const auto& candidate : {folder / L"Quorvindale.exe", folder / L".." / L"bin" / L"Quorvindale.exe"}) {
        if (std::filesystem::exists(candidate))
            return candidate;
    }
    return folder / L"Quorvindale.exe";
}

std::span<const std::byte> ResourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type) {
    HRSRC info = FindResourceW(module, name, type);
    if (!info)
        return {};
    HGLOBAL loaded = LoadResource(module, info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return {static_cast<const std::byte*>(data), SizeofResource(module, info)};
}

template <typename T>
T ReadAt(std::span<const std::byte> bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// One entry of an icon group resource (GRPICONDIRENTRY, 14 bytes, packed).
struct GroupEntry {
    int width;
    int height;
    int bitCount;
    std::uint32_t bytes;
    std::uint16_t id;
};

constexpr size_t kGroupHeaderSize = 6;
constexpr size_t kGroupEntrySize = 14;

std::vector<GroupEntry> ParseIconGroup(std::span<const std::byte> group) {
    std::vector<GroupEntry> entries;
    if (group.size() < kGroupHeaderSize)
        return entries;
    const auto type = ReadAt<std::uint16_t>(group, 2);
    const auto count = ReadAt<std::uint16_t>(group, 4);
    if (type != 1 || group.size() < kGroupHeaderSize + count * kGroupEntrySize)
        return entries;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kGroupHeaderSize + i * kGroupEntrySize;
        const auto size = [](std::uint8_t b) { return b == 0 ? 256 : int{b}; };
        entries.push_back({size(ReadAt<std::uint8_t>(group, at)), size(ReadAt<std::uint8_t>(group, at + 1)),
                           ReadAt<std::uint16_t>(group, at + 6), ReadAt<std::uint32_t>(group, at + 8),
                           ReadAt<std::uint16_t>(group, at + 12)});
    }
    return entries;
}

class ResourcesTest : public ::testing::Test {
  protected:
    // Loaded once for the suite; as a data file, so none of the program's code runs.
    static void SetUpTestSuite() {
        path_ = ProgramPath();
        module_.emplace(
            LoadLibraryExW(path_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    }
    static void TearDownTestSuite() { module_.reset(); }
    void SetUp() override { ASSERT_NE(module_->get(), nullptr) << "cannot load " << path_.wstring(); }

    static HMODULE Module() { return module_->get(); }

    std::vector<GroupEntry> Group(const wchar_t* name) {
        return ParseIconGroup(ResourceBytes(Module(), name, RT_GROUP_ICON));
    }

    // The image bytes of each icon of a group, in the group's order.
    std::vector<std::vector<std::byte>> Images(const wchar_t* name) {
        std::vector<std::vector<std::byte>> images;
        for (const GroupEntry& entry : Group(name)) {
            const auto bytes = ResourceBytes(Module(), MAKEINTRESOURCEW(entry.id), RT_ICON);
            images.emplace_back(bytes.begin(), bytes.end());
        }
        return images;
    }

    static inline std::filesystem::path path_;
    static inline std::optional<ScopedModule> module_;
};

// --- Version information -------------------------------------------------------------------

class VersionInfoTest : public ResourcesTest {
  protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path_.c_str(), &ignored);
        ASSERT_GT(size, 0u) << "no version resource";
        data_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path_.c_str(), 0, size, data_.data()));
    }

    std::span<const std::byte> Query(const std::wstring& subBlock) {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), subBlock.c_str(), &value, &length) || !value)
            return {};
        return {static_cast<const std::byte*>(value), length};
    }

    std::vector<std::byte> data_;
};

TEST_F(VersionInfoTest, FixedPartIsVersion8Application) {
    const auto bytes = Query(L"\\");
    ASSERT_GE(bytes.size(), sizeof(VS_FIXEDFILEINFO));
    const auto info = ReadAt<VS_FIXEDFILEINFO>(bytes, 0);
    EXPECT_EQ(info.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(info.dwFileVersionMS, 0x00080000u) << "file version 8.0";
    EXPECT_EQ(info.dwFileVersionLS, 0u) << "file version .0.0";
    EXPECT_EQ(info.dwProductVersionMS, 0x00080000u) << "product version 8.0";
    EXPECT_EQ(info.dwProductVersionLS, 0u) << "product version .0.0";
    EXPECT_EQ(info.dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionInfoTest, OneTranslationUsEnglishCodePage1252) {
    const auto bytes = Query(L"\\VarFileInfo\\Translation");
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(ReadAt<std::uint16_t>(bytes, 0), 0x0409);
    EXPECT_EQ(ReadAt<std::uint16_t>(bytes, 2), 1252);
}

TEST_F(VersionInfoTest, StringFields) {
    const std::pair<const wchar_t*, std::wstring_view> fields[] = {
        {L"CompanyName", L"TARNIVELLE"},
        {L"FileDescription", L"Quorvindale screen magnifier"},
        {L"FileVersion", L"8.0.0.0"},
        {L"InternalName", L"Quorvindale"},
        {L"OriginalFilename", L"Quorvindale.exe"},
        {L"ProductName", L"Quorvindale"},
        {L"ProductVersion", L"8.0.0.0"},
    };
    for (const auto& [name, expected] : fields) {
        SCOPED_TRACE(testing::Message() << "field " << name);
        const auto bytes = Query(std::wstring(L"\\StringFileInfo\\040904E4\\") + name);
        ASSERT_FALSE(bytes.empty()) << "missing from block 040904E4";
        // The value is a NUL-terminated wide string; its reported length counts characters.
        const std::wstring value(reinterpret_cast<const wchar_t*>(bytes.data()));
        EXPECT_EQ(value, expected);
    }
}

// --- Icons ---------------------------------------------------------------------------------

const wchar_t* const kIconGroups[] = {L"MAINICON", L"ICON_1", L"ICON_2"};

TEST_F(ResourcesTest, EachIconGroupHolds48And32And16At32Bits) {
    for (const wchar_t* name : kIconGroups) {
        SCOPED_TRACE(testing::Message() << name);
        const auto entries = Group(name);
        ASSERT_EQ(entries.size(), 3u);
        std::vector<int> sizes;
        for (const GroupEntry& entry : entries) {
            EXPECT_EQ(entry.width, entry.height);
            EXPECT_EQ(entry.bitCount, 32);
            const auto image = ResourceBytes(Module(), MAKEINTRESOURCEW(entry.id), RT_ICON);
            EXPECT_EQ(image.size(), entry.bytes) << "icon " << entry.id;
            sizes.push_back(entry.width);
        }
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));
    }
}

TEST_F(ResourcesTest, Icon1RepeatsTheApplicationIconAndIcon2IsAnother) {
    const auto main = Images(L"MAINICON");
    const auto icon1 = Images(L"ICON_1");
    const auto icon2 = Images(L"ICON_2");
    ASSERT_EQ(main.size(), 3u);
    ASSERT_EQ(icon1.size(), 3u);
    ASSERT_EQ(icon2.size(), 3u);
    // Compared as booleans: a byte dump of whole images would bury the message.
    for (size_t i = 0; i < main.size(); ++i) {
        EXPECT_TRUE(icon1[i] == main[i]) << "ICON_1 image " << i << " differs from MAINICON";
        EXPECT_FALSE(icon2[i] == main[i]) << "ICON_2 image " << i << " is the MAINICON image";
    }
}

// Every image is a 32-bit bitmap whose alpha has fully clear corners, an opaque body and
// partly transparent edges: a picture without an alpha channel would fail all three.
TEST_F(ResourcesTest, ImagesAreBitmapsWithSmoothAlpha) {
    for (const wchar_t* name : kIconGroups) {
        for (const GroupEntry& entry : Group(name)) {
            SCOPED_TRACE(testing::Message() << name << " " << entry.width);
            const auto image = ResourceBytes(Module(), MAKEINTRESOURCEW(entry.id), RT_ICON);
            ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
            const auto header = ReadAt<BITMAPINFOHEADER>(image, 0);
            ASSERT_EQ(header.biSize, sizeof(BITMAPINFOHEADER)) << "not a bitmap image";
            EXPECT_EQ(header.biWidth, entry.width);
            EXPECT_EQ(header.biHeight, entry.height * 2) << "colour and mask";
            ASSERT_EQ(header.biBitCount, 32);
            const size_t pixels = static_cast<size_t>(entry.width) * entry.height;
            ASSERT_GE(image.size(), header.biSize + pixels * 4);
            int clear = 0;
            int opaque = 0;
            int partial = 0;
            for (size_t i = 0; i < pixels; ++i) {
                const auto alpha = ReadAt<std::uint8_t>(image, header.biSize + i * 4 + 3);
                (alpha == 0 ? clear : alpha == 255 ? opaque : partial)++;
            }
            EXPECT_GT(clear, 0);
            EXPECT_GT(opaque, 0);
            EXPECT_GT(partial, 0);
            // Rows are stored bottom up: first and last pixel are the bottom corners.
            EXPECT_EQ(ReadAt<std::uint8_t>(image, header.biSize + 3), 0) << "bottom-left corner";
            EXPECT_EQ(ReadAt<std::uint8_t>(image, header.biSize + (pixels - 1) * 4 + 3), 0) << "top-right corner";
        }
    }
}

TEST_F(ResourcesTest, LoadImageGivesEachIconAtEachSize) {
    for (const wchar_t* name : kIconGroups) {
        for (int size : {16, 32, 48}) {
            SCOPED_TRACE(testing::Message() << name << " " << size);
            ScopedIcon icon(static_cast<HICON>(LoadImageW(Module(), name, IMAGE_ICON, size, size, 0)));
            ASSERT_NE(icon.get(), nullptr);
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon.get(), &info));
            ScopedBitmap color(info.hbmColor);
            ScopedBitmap mask(info.hbmMask);
            EXPECT_TRUE(info.fIcon);
            ASSERT_NE(color.get(), nullptr) << "a colour icon";
            BITMAP bitmap{};
            ASSERT_NE(GetObjectW(color.get(), sizeof(bitmap), &bitmap), 0);
            EXPECT_EQ(bitmap.bmWidth, size);
            EXPECT_EQ(bitmap.bmHeight, size);
        }
    }
}

// Names are matched without regard to case: the About window asks for "Icon_2".
TEST_F(ResourcesTest, Icon2IsFoundByMixedCaseName) {
    EXPECT_NE(FindResourceW(Module(), L"Icon_2", RT_GROUP_ICON), nullptr);
}

// --- Manifest ------------------------------------------------------------------------------

// Per-monitor DPI aware: v2 where the system knows it, v1 before (Windows 10 1607 reads
// dpiAwareness and ignores dpiAware), "true/pm" for Windows 8.1 (per-monitor) and older systems
// (system aware). Each element in its own namespace, or the loader ignores it.
TEST_F(ResourcesTest, ManifestAsksForCommonControls6AsInvokerAndPerMonitorDpiAwareness) {
    const auto bytes = ResourceBytes(Module(), MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_FALSE(bytes.empty()) << "no manifest with id 1";
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\""), std::string::npos);
    EXPECT_NE(text.find("version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(text.find("publicKeyToken=\"6595b64144ccf1df\""), std::string::npos);
    EXPECT_NE(text.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(text.find("uiAccess=\"false\""), std::string::npos);
    EXPECT_NE(text.find("<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">"), std::string::npos);
    EXPECT_NE(text.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>"),
              std::string::npos);
    EXPECT_NE(text.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                        "PerMonitorV2, PerMonitor</dpiAwareness>"),
              std::string::npos);
}

// --- Plain strings --------------------------------------------------------------------------

// The About texts and the web address are kept encoded in the program: none of their lines is in
// the file as 8-bit or as UTF-16 characters. "Quorvindale", the first line of the first text, is
// the program's name, which is plain in many places; the error box's text shows that a plain
// string would be found.
TEST(PlainStringsTest, NoLineOfTheAboutTextsOrTheWebAddress) {
    std::ifstream file(ProgramPath(), std::ios::binary);
    ASSERT_TRUE(file) << "cannot read the program";
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto contains = [&](std::string_view text) {
        std::string wide;
        for (const char ch : text) {
            wide.push_back(ch);
            wide.push_back('\0');
        }
        return bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos;
    };
    ASSERT_TRUE(contains("could not start:")) << "the search finds no plain string at all";
    for (const std::string_view line : {"Version 8", "A screen magnifier", "Home page", "Click here for",
                                        "news, tips and updates", "https://www.tarnivelle.example", "tarnivelle"})
        EXPECT_FALSE(contains(line)) << "\"" << line << "\" is in the program in plain characters";
}

}  // namespace
