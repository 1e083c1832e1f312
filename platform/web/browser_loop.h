// The browser's side of the frame loop: the page calls us once per animation frame instead of
// the desktop's blocking loop, and may read the running game's state from outside.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Hands `frame` to the browser, which calls it before every repaint until it returns false.
// Never returns: the caller's stack stays alive under the browser's loop, as a desktop loop
// would keep it. `state` answers the page's shelfsort.state() (the dump's JSON); may be empty.
[[noreturn]] void RunInBrowser(std::function<bool()> frame, std::function<std::string()> state);

// Shows `text` to the player on the page, over the game, for a few seconds.
void ShowPageNotice(const std::string& text);

}  // namespace engine
