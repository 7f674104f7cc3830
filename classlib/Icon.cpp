#include "classlib/Icon.h"

namespace {

SIZE IconSize(HICON icon) {
    SIZE size{0, 0};
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info))
        return size;
    // GetIconInfo hands out copies of both bitmaps: they are ours to delete.
    UniqueBitmap colour(info.hbmColor);
    UniqueBitmap mask(info.hbmMask);
    BITMAP bitmap{};
    if (colour && ::GetObjectW(colour.get(), sizeof(bitmap), &bitmap)) {
        size = {bitmap.bmWidth, bitmap.bmHeight};
    } else if (mask && ::GetObjectW(mask.get(), sizeof(bitmap), &bitmap)) {
        size = {bitmap.bmWidth, bitmap.bmHeight / 2};  // monochrome: AND mask above XOR mask
    }
    return size;
}

}  // namespace

int TIconHandle::Width() const {
    return IconSize(handle_).cx;
}

int TIconHandle::Height() const {
    return IconSize(handle_).cy;
}
