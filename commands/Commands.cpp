#include "commands/Commands.h"

#include "commands/MenuModel.h"

bool CommandEnabled(Command command, const MenuLook& look) {
    if (command == Command::Showcursor1)
        return look.ShowCursorEnabled;
    if (command >= Command::N101 && command <= Command::N601)
        return look.CaptureSpeedEnabled;
    return true;
}

std::optional<Command> CommandForKey(KeyAction action, const MagnifierState& state) {
    // The menu never runs a command during a drag (the release that would open it ends the drag
    // first): neither does a key.
    if (state.Moving || state.Sizing)
        return std::nullopt;
    switch (action) {
        case KeyAction::ZoomIn:
            if (state.ZoomFactor >= kMaxZoom)
                return std::nullopt;
            return ZoomCommand(state.ZoomFactor + 1);
        case KeyAction::ZoomOut:
            if (state.ZoomFactor <= kMinZoom)
                return std::nullopt;
            return ZoomCommand(state.ZoomFactor - 1);
        case KeyAction::HideShow:
            return Command::Hide1;
        case KeyAction::View:
            return state.ViewMode == vmOutside ? Command::InsideFreezed1 : Command::Outside1;
        case KeyAction::FollowTextCursor:
            return Command::FollowTextCursor;
    }
    return std::nullopt;
}
