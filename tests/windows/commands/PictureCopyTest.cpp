// "Copy to clipboard": a bitmap of exactly the window's size, equal to the window's picture,
// the same twice; and the clipboard held open by another window: the error reaches the caller,
// the program goes on and the next copy works.
#include <vector>

#include "ColourWindow.h"
#include "ViewFixture.h"
#include "classlib/Errors.h"
#include "commands/MenuCommands_win.h"
#include "magnifier/ZoomAndSize.h"

namespace {

struct ClipboardPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top-down
};

ClipboardPicture ReadClipboard() {
    ClipboardPicture picture;
    if (!OpenClipboard(nullptr))
        return picture;
    if (auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
        BITMAP info{};
        GetObjectW(bitmap, sizeof(info), &info);
        picture.width = info.bmWidth;
        picture.height = info.bmHeight;
        BITMAPINFO request{};
        request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        request.bmiHeader.biWidth = info.bmWidth;
        request.bmiHeader.biHeight = -info.bmHeight;
        request.bmiHeader.biPlanes = 1;
        request.bmiHeader.biBitCount = 32;
        request.bmiHeader.biCompression = BI_RGB;
        picture.pixels.resize(static_cast<std::size_t>(info.bmWidth) * info.bmHeight);
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, bitmap, 0, info.bmHeight, picture.pixels.data(), &request, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        for (auto& p : picture.pixels)
            p &= 0x00FFFFFF;
    }
    CloseClipboard();
    return picture;
}

class PictureCopyTest : public ViewFixture {
  protected:
    // What "Copy to clipboard" does with the window's picture.
    void Copy() { CopyPictureToClipboard(renderer.CopyOfPicture().get()); }
};

TEST_F(PictureCopyTest, CopyIsTheWindowPictureTwice) {
    FillSnapshot([](int x, int y) { return static_cast<std::uint32_t>((x * 7) ^ (y * 13)) & 0xFFFFFF; });
    state.WindowWidth = 263;
    state.WindowHeight = 241;
    ApplyZoom(state, 3);
    renderer.Flip();
    Copy();
    const ClipboardPicture first = ReadClipboard();
    ASSERT_EQ(first.width, 263);
    ASSERT_EQ(first.height, 241);
    for (int y = 0; y < 241; ++y)
        for (int x = 0; x < 263; ++x)
            ASSERT_EQ(first.pixels[y * 263 + x], OutputAt(x, y)) << "at " << x << "," << y;

    Copy();
    const ClipboardPicture second = ReadClipboard();
    EXPECT_EQ(second.pixels, first.pixels);
}

TEST_F(PictureCopyTest, HeldByAnotherWindowRaisesThenTheNextCopyWorks) {
    ColourWindow other(RECT{0, 0, 10, 10}, RGB(1, 2, 3));
    ASSERT_TRUE(OpenClipboard(other.Handle()));
    EXPECT_THROW(Copy(), EClipboardException);
    CloseClipboard();

    Copy();
    const ClipboardPicture picture = ReadClipboard();
    EXPECT_EQ(picture.width, state.WindowWidth);
    EXPECT_EQ(picture.height, state.WindowHeight);
}

}  // namespace
