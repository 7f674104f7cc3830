/*
 * Finds a process's open popup menus among the X root's children, turns a menu screenshot into
 * item bands, and checks window pictures against a per-pixel rule. ReadMenuPicture takes the
 * commonest colour as background, cuts the rows into bands of ink and sets each band's flags from
 * its pixels. The caption functions then work on those bands, so their results depend on its row
 * and column bounds. ComparePicture stands apart and also builds the expected picture for failure
 * reports.
 */
#include "MenuScreen.h"

#include <X11/Xatom.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace e2e {
namespace {

// Returns 0 when the property can't be read or has another type, so such a window matches no real
// pid.
long WindowPid(const XDisplay& display, ::Window window) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom netPid = XInternAtom(display.Get(), "_NET_WM_PID", False);
    if (XGetWindowProperty(display.Get(), window, netPid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &remaining,
                           &data) != Success) {
        return 0;
    }
    // Takes ownership before the checks below, so that their early return frees the buffer too. A
    // window without the property still gives Success, with type None and no items.
    std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
    if (type != XA_CARDINAL || format != 32 || items < 1)
        return 0;
    // Xlib delivers format 32 items as C longs, even where long has 64 bits.
    return *reinterpret_cast<const long*>(data);
}

}  // namespace

std::vector<MenuWindow> MenuWindows(const XDisplay& display, long pid) {
    std::set<::Window> titled;
    for (const auto& w : ListTitledWindows(display))
        titled.insert(w.Id);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<MenuWindow> menus;
    if (!XQueryTree(display.Get(), display.Root(), &root, &parent, &children, &count))
        return menus;
    std::unique_ptr<::Window, XFreeDeleter> owned(children);
    for (unsigned i = 0; i < count; ++i) {
        const ::Window w = children[i];
        // The local set lookup comes first and spares titled windows the calls that follow.
        if (titled.count(w) != 0 || !IsWindowViewable(display, w) || WindowPid(display, w) != pid)
            continue;
        if (const auto area = WindowArea(display, w); area && area->Width > 8 && area->Height > 8)
            menus.push_back({w, *area});
    }
    return menus;
}

// Needs at least one pixel, since the result is read from a map entry. On a tie the numerically
// smallest colour wins, because the map is ordered and max_element keeps the first maximum.
std::uint32_t MostFrequentColour(const Screenshot& shot) {
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t p : shot.Pixels())
        ++counts[p];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

MenuPicture ReadMenuPicture(Screenshot shot) {
    MenuPicture menu{std::move(shot), {}, {}};
    const Screenshot& s = menu.Shot;
    const int width = s.Width();
    const std::uint32_t background = MostFrequentColour(s);
    // Inside the one-pixel frame.
    const int left = 1, right = width - 1;
    std::vector<int> ink(static_cast<std::size_t>(s.Height()), 0);
    for (int y = 1; y + 1 < s.Height(); ++y)
        for (int x = left; x < right; ++x)
            ink[static_cast<std::size_t>(y)] += s.At(x, y) != background ? 1 : 0;

    int group = 0;
    // The loop header doesn't advance y: a blank row steps it by one, and a band moves it to the
    // first row after its ink.
    for (int y = 1; y + 1 < s.Height();) {
        if (ink[static_cast<std::size_t>(y)] == 0) {
            ++y;
            continue;
        }
        const int top = y;
        int widest = 0;
        while (y + 1 < s.Height() && ink[static_cast<std::size_t>(y)] > 0)
            widest = std::max(widest, ink[static_cast<std::size_t>(y++)]);
        const int bottom = y;
        // In a menu 200 pixels wide the inner width is 198, so a band of one or two rows is a
        // separator from 119 ink pixels in its widest row (1190 >= 1188).
        if (bottom - top <= 2 && widest * 10 >= (right - left) * 6) {  // a separator line
            menu.GroupSizes.push_back(group);
            group = 0;
            continue;
        }
        MenuItemBand item{top, bottom};
        std::map<std::uint32_t, int> colours;
        for (int yy = top; yy < bottom; ++yy)
            for (int x = left; x < right; ++x)
                ++colours[s.At(x, yy)];
        const auto fill = std::max_element(colours.begin(), colours.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        // The fill must cover more than half the band: over 1584 pixels for 16 rows of 198. A
        // highlight counts as ink itself, so a highlighted band spans the whole fill, while a
        // plain one spans only its text and marks.
        item.Highlighted = fill->first != background && fill->second * 2 > (bottom - top) * (right - left);
        item.Fill = item.Highlighted ? fill->first : background;
        if (item.Highlighted) {
            // The highlight leaves a narrow margin of the menu's background at each side.
            item.FillLeft = right;
            item.FillRight = left;
            for (int yy = top; yy < bottom; ++yy) {
                for (int x = left; x < right; ++x) {
                    if (s.At(x, yy) == item.Fill) {
                        item.FillLeft = std::min(item.FillLeft, x);
                        item.FillRight = std::max(item.FillRight, x + 1);
                    }
                }
            }
        } else {
            item.FillLeft = left;
            item.FillRight = right;
        }
        // Wine's menu text is black, on the highlight white; a greyed item has neither.
        const std::uint32_t text = item.Highlighted ? kWhite : kBlack;
        // One pixel in the normal text colour clears Greyed. The scan keeps to the fill's columns,
        // because the background margin beside a highlight would otherwise count as ink and set
        // Checked.
        item.Greyed = true;
        for (int yy = top; yy < bottom; ++yy) {
            for (int x = item.FillLeft; x < item.FillRight; ++x) {
                const std::uint32_t p = s.At(x, yy);
                if (p == item.Fill)
                    continue;
                item.Greyed = item.Greyed && p != text;
                item.Checked = item.Checked || x < kCheckMargin;
                item.Submenu = item.Submenu || x >= width - kArrowMargin;
            }
        }
        menu.Items.push_back(item);
        ++group;
    }
    // Closes the last group, which no separator follows, so there is always one more group than
    // separators.
    menu.GroupSizes.push_back(group);
    return menu;
}

// Ink is whatever differs from the item's own fill, so highlighted and plain captions are read
// alike. Blank rows between inked ones stay, and a bad index throws from at().
std::vector<std::string> CaptionGlyphs(const MenuPicture& menu, int index) {
    const MenuItemBand& item = menu.Items.at(static_cast<std::size_t>(index));
    std::vector<std::string> rows;
    for (int y = item.Top; y < item.Bottom; ++y) {
        std::string row;
        for (int x = std::max(kCheckMargin, item.FillLeft);
             x < std::min(menu.Shot.Width() - kArrowMargin, item.FillRight); ++x)
            row += menu.Shot.At(x, y) != item.Fill ? '#' : '.';
        if (row.find('#') != std::string::npos || !rows.empty())
            rows.push_back(row);
    }
    while (!rows.empty() && rows.back().find('#') == std::string::npos)
        rows.pop_back();
    return rows;
}

bool ReadsFirstWordOf(const MenuPicture& menu, int index, int other) {
    const auto word = CaptionGlyphs(menu, index);
    const auto caption = CaptionGlyphs(menu, other);
    if (word.empty() || word.size() != caption.size())
        return false;
    std::size_t end = 0;
    // A blank row adds nothing, as npos + 1 wraps to 0.
    for (const auto& row : word)
        end = std::max(end, row.find_last_of('#') + 1);
    for (std::size_t r = 0; r < word.size(); ++r) {
        // Comparing one column past the word's last ink demands the gap: for "#.#." end is 3, so
        // "#.#.##" matches over four columns and "#.####" doesn't.
        if (word[r].compare(0, end + 1, caption[r], 0, end + 1) != 0)
            return false;
    }
    return true;
}

std::string Glyphs(const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& row : rows)
        text += "\n    " + row.substr(0, row.find_last_of('#') + 1);
    return text;
}

std::string Hex(std::uint32_t c) {
    std::ostringstream s;
    s << "0x" << std::hex << c;
    return s.str();
}

PictureComparison ComparePicture(const Screenshot& window, const PixelRule& rule) {
    PictureComparison result;
    // Pixels the rule leaves open, and the border ring, keep kNotKnown in the expected picture.
    std::vector<std::uint32_t> expected(window.Pixels().size(), kNotKnown);
    std::ostringstream differences;
    for (int y = 1; y + 1 < window.Height(); ++y) {
        for (int x = 1; x + 1 < window.Width(); ++x) {
            const ExpectedPixel e = rule(x, y);
            const std::uint32_t actual = window.At(x, y);
            bool matches = true;
            if (e.Kind == PixelKind::Colour) {
                expected[static_cast<std::size_t>(y) * window.Width() + x] = e.Colour;
                matches = actual == e.Colour;
            } else if (e.Kind == PixelKind::BlackOrWhite) {
                // Either colour is accepted here, so the expected picture shows a grey that is
                // neither.
                expected[static_cast<std::size_t>(y) * window.Width() + x] = 0x404040;
                matches = actual == kBlack || actual == kWhite;
            } else {
                // Skipped pixels stay out of Compared, which lets ExpectWindowPicture insist that
                // more than half the inner pixels were checked.
                continue;  // under the cursor or hidden by another window
            }
            ++result.Compared;
            // The increment runs on every mismatch, so Different is the full count while the text
            // stops after eight.
            if (!matches && result.Different++ < 8) {
                differences << "window pixel (" << x << ", " << y << ") is " << Hex(actual) << ", expected "
                            << (e.Kind == PixelKind::Colour ? Hex(e.Colour) : "black or white") << "; ";
            }
        }
    }
    result.FirstDifferences = differences.str();
    result.Expected.emplace(window.Area(), std::move(expected));
    return result;
}

}  // namespace e2e
