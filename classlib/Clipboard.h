// The system clipboard, for bitmaps.
#pragma once

class TBitmap;

class TClipboard {
  public:
    // Replaces the clipboard's content with a device-dependent copy of the bitmap (CF_BITMAP).
    // Throws EClipboardException when the clipboard cannot be opened (another program still holds
    // it after half a second) or written.
    void Assign(TBitmap& bitmap);
};

TClipboard& Clipboard();
