// The live board as the app's drivers see it: the solver's model of it, where its slots and
// goods are on the screen, and whether everything on it has come to rest.
#pragma once

#include "board/board_snapshot.h"
#include "content/assist/board_watch.h"
#include "platform/math.h"
#include "solver/board_state.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

class GoodsItem;
class LevelController;
class RackSlot;

namespace app {

// The board's own reading of itself into the solver's model (board/board_snapshot.h), which
// the tools share.
using ::KindMap;
using ::ReadBoard;

// Front slots by rack and slot, and whether the board has come to rest, as the game's own
// board help reads them (content/assist/board_watch.h).
using assist::FrontSlot;

// A world object's place on the logical screen (origin bottom-left, y up), through the main
// camera; the object's own world position when there is no camera.
engine::Vec2 ScreenOf(engine::Engine& engine, const engine::Object& object);

// Where to press a goods item so the press reaches it: its centre, or when other colliders
// overlap the centre (racks drawn close together), the point of its own box nearest the centre
// that no other enabled collider covers. Logical screen pixels.
engine::Vec2 PressPointOf(engine::Engine& engine, const GoodsItem& goods);

// Where to release a drag of `goods`, pressed at `pressAt`, so that it drops into `target`: the
// slot's place offset by the grip (the item keeps where it was grabbed). A drag back onto the
// item's own slot ends a little off the press point, so the release is a drop (the landing and
// its rack checks run), not a tap. Logical screen pixels.
engine::Vec2 ReleasePointFor(engine::Engine& engine, const GoodsItem& goods, engine::Vec2 pressAt,
                             const RackSlot& target);

inline bool BoardAtRest(engine::Engine& engine, const LevelController& level) {
  return assist::BoardAtRest(engine, level);
}

}  // namespace app
