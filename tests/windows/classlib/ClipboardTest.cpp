// Bitmaps to the clipboard: the content read back pixel by pixel, the copy that waits for another
// window that holds the clipboard open for a moment, and the error while it holds on.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "ClasslibFixture.h"
#include "classlib/Bitmap.h"
#include "classlib/Clipboard.h"
#include "classlib/Errors.h"

namespace {

std::vector<std::uint32_t> ReadClipboardBitmap(int& width, int& height) {
    std::vector<std::uint32_t> pixels;
    if (!OpenClipboard(nullptr))
        return pixels;
    auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP info{};
    if (bitmap && GetObjectW(bitmap, sizeof(info), &info)) {
        width = info.bmWidth;
        height = info.bmHeight;
        BITMAPINFO request{};
        request.bmiHeader.biSize = sizeof(request.bmiHeader);
        request.bmiHeader.biWidth = width;
        request.bmiHeader.biHeight = -height;
        request.bmiHeader.biPlanes = 1;
        request.bmiHeader.biBitCount = 32;
        request.bmiHeader.biCompression = BI_RGB;
        pixels.resize(static_cast<size_t>(width) * height);
        HDC screen = GetDC(nullptr);
        if (GetDIBits(screen, bitmap, 0, height, pixels.data(), &request, DIB_RGB_COLORS) != height)
            pixels.clear();
        ReleaseDC(nullptr, screen);
    }
    CloseClipboard();
    return pixels;
}

TEST_F(ClasslibTest, AssignPutsACopyOfTheBitmapOnTheClipboard) {
    TBitmap bitmap;
    bitmap.SetSize(7, 5);
    for (int i = 0; i < 7 * 5; ++i)
        bitmap.Bits()[i] = static_cast<std::uint32_t>(i * 0x070503 + 0x102030) & 0xFFFFFF;
    Clipboard().Assign(bitmap);
    bitmap.Bits()[0] = 0;  // the clipboard holds a copy, not the bitmap itself

    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = ReadClipboardBitmap(width, height);
    ASSERT_EQ(width, 7);
    ASSERT_EQ(height, 5);
    ASSERT_EQ(pixels.size(), 35u);
    for (int i = 0; i < 7 * 5; ++i)
        EXPECT_EQ(pixels[i] & 0xFFFFFF, static_cast<std::uint32_t>(i * 0x070503 + 0x102030) & 0xFFFFFF)
            << "pixel " << i % 7 << "," << i / 7;
}

// Holds the clipboard open from a window of another thread until told to let go, or for a while.
class ClipboardHolder {
  public:
    explicit ClipboardHolder(DWORD holdMs = 10000)
        : opened_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), letGo_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        thread_ = std::thread([this, holdMs] {
            HWND window =
                CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
            held_ = OpenClipboard(window) != FALSE;
            SetEvent(opened_);
            WaitForSingleObject(letGo_, holdMs);
            if (held_)
                CloseClipboard();
            DestroyWindow(window);
        });
        WaitForSingleObject(opened_, 10000);
    }
    ~ClipboardHolder() {
        SetEvent(letGo_);
        thread_.join();
        CloseHandle(opened_);
        CloseHandle(letGo_);
    }
    bool held() const { return held_; }

  private:
    HANDLE opened_;
    HANDLE letGo_;
    bool held_ = false;
    std::thread thread_;
};

// A program that reads the clipboard as it changes holds it for a moment: the copy waits for it.
TEST_F(ClasslibTest, AssignWaitsForAWindowThatHoldsTheClipboardForAMoment) {
    TBitmap bitmap;
    bitmap.SetSize(3, 1);
    bitmap.Bits()[2] = 0x00FF00;
    ClipboardHolder holder(100);
    ASSERT_TRUE(holder.held());
    EXPECT_NO_THROW(Clipboard().Assign(bitmap));
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = ReadClipboardBitmap(width, height);
    ASSERT_EQ(pixels.size(), 3u);
    EXPECT_EQ(pixels[2] & 0xFFFFFF, 0x00FF00u);
}

// One that holds on for longer than the copy waits: the error reaches the user.
TEST_F(ClasslibTest, AssignFailsWithAClipboardErrorWhileAnotherWindowHoldsTheClipboard) {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    bitmap.Bits()[0] = 0xFFFFFF;
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.held());
        try {
            Clipboard().Assign(bitmap);
            ADD_FAILURE() << "no error while the clipboard is held";
        } catch (const EClipboardException& e) {
            EXPECT_EQ(e.Message(), L"Cannot open clipboard");
        }
    }
    Clipboard().Assign(bitmap);  // free again: the clipboard was closed after the failure too
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = ReadClipboardBitmap(width, height);
    ASSERT_EQ(pixels.size(), 4u);
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
