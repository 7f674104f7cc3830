#include "commands/KeyTable.h"

#include <algorithm>

namespace {

constexpr wchar_t kHintShown[] = L"Tarnivelle\r\nQuorvindale v8";
constexpr wchar_t kHintHidden[] =
    L"Tarnivelle\r\nQuorvindale v8\r\n\r\nIt is now hidden!\r\nClick on tray icon to show it.";
constexpr wchar_t kModifiers[] = L"Ctrl+Shift";

const KeyName& NameOf(KeyAction action) {
    return *std::find_if(kKeyNames.begin(), kKeyNames.end(), [&](const KeyName& k) { return k.Action == action; });
}

}  // namespace

std::wstring TrayHint(bool shown, bool followingTextCursor, const std::vector<KeyAction>& inForce) {
    const auto held = [&](KeyAction a) { return std::find(inForce.begin(), inForce.end(), a) != inForce.end(); };
    if (!shown) {
        std::wstring hint = kHintHidden;
        if (held(KeyAction::HideShow))
            hint += std::wstring(L"\r\n") + kModifiers + L"+" + NameOf(KeyAction::HideShow).Key + L" shows it";
        return hint;
    }
    std::wstring hint = kHintShown;
    hint += followingTextCursor ? L"\r\nText cursor followed" : L"\r\nText cursor not followed";
    if (held(KeyAction::FollowTextCursor))
        hint += std::wstring(L" (") + kModifiers + L"+" + NameOf(KeyAction::FollowTextCursor).Key + L")";
    std::wstring keys;
    for (const KeyName& k : kKeyNames) {
        if (k.Action == KeyAction::FollowTextCursor || !held(k.Action))
            continue;
        keys += (keys.empty() ? L"" : L", ") + std::wstring(k.Key) + L" " + k.Does;
    }
    if (!keys.empty())
        hint += std::wstring(L"\r\n") + kModifiers + L": " + keys;
    return hint;
}
