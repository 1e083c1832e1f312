// Runs the game from its command line: in a window, or headless when asked or when there is no
// display; autoplay, scenario scripts, recording and replaying runs, screenshots.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_session.h"
#include "app/options.h"

namespace app {

// Headless autoplay without --frames gives up on a level after this many frames.
inline constexpr long kAutoplayFrameCap = 60L * 60 * 20;

// The whole program after main: parse, then help, a usage error (exit 2) or a run.
int Main(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
         const GameContent& content);
// The web page's start: `args` are its address query (see ParseAddressOptions). Unknown keys
// are logged once; each refused value is logged as an error and handed to `tell`, which shows
// it to the player; then the game runs with what was good.
int MainFromAddress(const std::vector<std::string_view>& args, std::ostream& out,
                    std::ostream& err, const GameContent& content,
                    const std::function<void(const std::string&)>& tell);
// 0 when the run went as asked; 1 when it could not do what was asked (a screenshot or a
// recording not saved, autoplay without a win); 2 for a script or replay file it cannot use.
// Feeds `recording`'s events before the frames they were recorded in and steps its frame
// lengths; with its seed and level set up beforehand, the run ends as the recorded one did.
int RunReplay(GameSession& session, const Recording& recording);

int Run(const Options& options, std::ostream& out, std::ostream& err, const GameContent& content);

}  // namespace app
