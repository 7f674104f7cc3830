// Small types shared by the class layer: colours, shift state, points, the enumerations of form
// properties and the event signatures that forms and components call.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "base/Colors.h"
#include "base/MouseButton.h"

// 0x00BBGGRR, or 0x80000000 | a GetSysColor index for the system colours.
using TColor = std::uint32_t;
constexpr TColor clBtnFace = 0x80000000 | COLOR_BTNFACE;
constexpr TColor clWindowText = 0x80000000 | COLOR_WINDOWTEXT;

// Resolves a system colour to the current RGB value; other colours pass through.
TColor ColorToRGB(TColor color);

class TObject {
  public:
    virtual ~TObject() = default;
};

struct TShiftState {
    bool Shift = false, Alt = false, Ctrl = false, Left = false, Right = false, Middle = false, Double = false;
};

struct TPoint {
    int X = 0;
    int Y = 0;
};

enum TCursor { crDefault, crHandPoint, crSizeAll, crArrow };
// The system cursor shown for a cursor property (shared: never destroyed).
HCURSOR CursorHandle(TCursor cursor);
enum TBorderStyle { bsNone, bsDialog, bsSizeable };
enum TFormStyle { fsNormal, fsStayOnTop };
// poScreenCenter: centred on the primary monitor's work area at the first show. poPointerMonitorCenter:
// made on the monitor under the pointer (so that it has that monitor's DPI from the start) and
// centred on that monitor's work area at the first show.
enum TPosition { poDesigned, poScreenCenter, poPointerMonitorCenter };
enum TCloseAction { caNone, caHide, caFree };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
