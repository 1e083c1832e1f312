// The settings popup, the same in every scene that offers it: sound and music switches and a
// rate-us link; and the gear button that opens it.
#pragma once

#include "platform/math.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine
class Setting;

namespace content {

// The panel, switched off, under `canvas`.
Setting& BuildSettingsPanel(engine::Engine& engine, engine::Object& canvas);
// A gear button at `at` in `parent` that opens `settings`.
engine::Object& BuildSettingsButton(engine::Engine& engine, engine::Object& parent, engine::Vec2 at,
                                    Setting& settings);

}  // namespace content
