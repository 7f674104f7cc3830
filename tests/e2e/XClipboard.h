// The X clipboard as another X program reads it, and the Windows bitmap (BMP) that Wine offers
// there for a bitmap put on the clipboard (target image/bmp).
#pragma once

// First: it brings GoogleTest, which Xlib's macros (None, Bool) would break.
#include "MenuScreen.h"

#include <X11/Xlib.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Geometry.h"
#include "Screenshot.h"
#include "Wait.h"
#include "XDisplay.h"

namespace e2e {

class ClipboardReader {
  public:
    ClipboardReader()
        : window_(XCreateSimpleWindow(display_.Get(), display_.Root(), 0, 0, 1, 1, 0, 0, 0)),
          property_(XInternAtom(display_.Get(), "QV_E2E_CLIPBOARD", False)) {
        XSelectInput(display_.Get(), window_, PropertyChangeMask);
    }
    ~ClipboardReader() { XDestroyWindow(display_.Get(), window_); }
    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    // The CLIPBOARD selection converted to target; nullopt with the reason in why when there is
    // no owner, the owner refuses the target or does not answer.
    std::optional<std::vector<unsigned char>> Read(const char* target, std::string& why) {
        ::Display* dpy = display_.Get();
        XDeleteProperty(dpy, window_, property_);
        XConvertSelection(dpy, XInternAtom(dpy, "CLIPBOARD", False), XInternAtom(dpy, target, False), property_,
                          window_, CurrentTime);
        XFlush(dpy);
        XEvent event{};
        if (!WaitUntil([&] { return XCheckTypedWindowEvent(dpy, window_, SelectionNotify, &event) == True; }, 5s)) {
            why = "no answer to the conversion request";
            return std::nullopt;
        }
        if (event.xselection.property == None) {
            why = std::string("the clipboard has no owner or refuses ") + target;
            return std::nullopt;
        }
        Atom type = None;
        std::vector<unsigned char> data = TakeProperty(type);
        if (type != XInternAtom(dpy, "INCR", False))
            return data;
        // Large data comes in chunks: each deletion of the property asks for the next one, and an
        // empty chunk ends the transfer.
        std::vector<unsigned char> all;
        while (true) {
            const bool more = WaitUntil(
                [&] {
                    while (XCheckTypedWindowEvent(dpy, window_, PropertyNotify, &event)) {
                        if (event.xproperty.atom == property_ && event.xproperty.state == PropertyNewValue)
                            return true;
                    }
                    return false;
                },
                5s);
            if (!more) {
                why = "the incremental transfer stopped";
                return std::nullopt;
            }
            const auto chunk = TakeProperty(type);
            if (chunk.empty())
                return all;
            all.insert(all.end(), chunk.begin(), chunk.end());
        }
    }

    // Names of the targets the owner offers, for failure messages.
    std::string Targets() {
        std::string why;
        const auto data = Read("TARGETS", why);
        if (!data)
            return why;
        std::string names;
        for (std::size_t i = 0; i + sizeof(long) <= data->size(); i += sizeof(long)) {
            long atom = 0;
            std::memcpy(&atom, data->data() + i, sizeof atom);
            std::unique_ptr<char, XFreeDeleter> name(XGetAtomName(display_.Get(), static_cast<Atom>(atom)));
            names += std::string(name ? name.get() : "?") + " ";
        }
        return names;
    }

  private:
    // Reads and deletes the property.
    std::vector<unsigned char> TakeProperty(Atom& type) {
        int format = 0;
        unsigned long items = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_.Get(), window_, property_, 0, 0x1FFFFFFF, True, AnyPropertyType, &type, &format,
                               &items, &remaining, &data) != Success) {
            return {};
        }
        std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
        if (data == nullptr)
            return {};
        const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
        return std::vector<unsigned char>(data, data + items * unit);
    }

    XDisplay display_;  // a connection of its own, as another program has
    ::Window window_;
    Atom property_;
};

// A BMP file of 24 or 32 bits per pixel as 0x00RRGGBB pixels placed at placeAt, whose size it
// must have; nullopt with the reason in why otherwise.
std::optional<Screenshot> DecodeBmp(const std::vector<unsigned char>& b, const Rect& placeAt, std::string& why);

}  // namespace e2e
