// art_preview: draws every generated picture onto one contact sheet PNG for a quick look.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/art/board_art.h"
#include "content/art/goods_art.h"
#include "content/art/interface_art.h"
#include "content/art/tools/png_writer.h"

namespace {

// Lays generated pictures out on a chequered sheet and saves them as PNG files. Sheet works like a
// typewriter: Next places a picture at the cursor and wraps when the row is full, while Put blends
// at a given place and leaves the cursor alone. The default run fills one sheet with goods, icons,
// interface parts and rack scenes, and a second with enlarged goods. With `--app-icon` it draws a
// single rack scene at the asked size instead.
constexpr float kPixelsPerUnit = 180;

struct Sheet {
  engine::Picture picture;
  int cursorX = 16, cursorY = 16, rowHeight = 0;

  Sheet(int w, int h) {
    picture.name = "contact sheet";
    picture.width = w;
    picture.height = h;
    picture.pixels.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Light squares show where pictures are see-through.
        const bool light = ((x / 16) + (y / 16)) % 2 == 0;
        picture.At(x, y) = light ? 0xFFE8ECF2u : 0xFFDCE1EAu;
      }
    }
  }

  // Blends `src` over the sheet at (x, y); `shade` darkens it as the board does the back row.
  void Put(const engine::Picture& src, int x, int y, float shade = 1) {
    for (int sy = 0; sy < src.height; ++sy) {
      for (int sx = 0; sx < src.width; ++sx) {
        const int dx = x + sx, dy = y + sy;
        if (dx < 0 || dy < 0 || dx >= picture.width || dy >= picture.height) continue;
        const std::uint32_t s = src.At(sx, sy);
        const float a = float(s >> 24) / 255.0f;
        if (a <= 0) continue;
        std::uint32_t& d = picture.At(dx, dy);
        std::uint32_t out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
          const float sc = float((s >> shift) & 0xFF) * shade;
          const float dc = float((d >> shift) & 0xFF);
          // Adding 0.5 rounds to nearest: 200 at alpha 128 over 100 comes to about 150.2 and is
          // stored as 150.
          out |= std::uint32_t(sc * a + dc * (1 - a) + 0.5f) << shift;
        }
        d = out;
      }
    }
  }

  void Next(const engine::PictureRef& p) {
    // Wraps before drawing, keeping a 16 pixel margin on the right. On the 1320 wide sheet a row
    // holds nine pictures of 128 pixels: the ninth ends at 1264, a tenth would end at 1404.
    if (cursorX + p->width > picture.width - 16) NewRow();
    Put(*p, cursorX, cursorY);
    cursorX += p->width + 12;
    rowHeight = std::max(rowHeight, p->height);
  }

  // Moves down by the tallest picture of the row just ended. Call it after a group so that the
  // next group, or a Put at `cursorY`, starts below it.
  void NewRow() {
    cursorX = 16;
    cursorY += rowHeight + 16;
    rowHeight = 0;
  }
};

// A rack as the board shows it: back row goods darker and higher, the front row on the shelf.
void PutRackScene(Sheet& sheet, int x, int y, int goodsSize, int firstKind) {
  const int w = goodsSize * 3 + goodsSize / 3, h = goodsSize * 2;
  const engine::PictureRef rack = art::Rack(w, h, kPixelsPerUnit);
  sheet.Put(*rack, x, y);
  const int step = goodsSize;
  const int left = x + (w - 3 * step) / 2;
  const int back = goodsSize * 3 / 4;
  for (int i = 0; i < 3; ++i) {
    const auto g = art::Goods(firstKind + 3 + i, back, kPixelsPerUnit);
    sheet.Put(*g, left + i * step + (step - back) / 2, y + h / 10, 0.55f);
  }
  for (int i = 0; i < 3; ++i) {
    const auto slot = art::SlotMarker(goodsSize, kPixelsPerUnit);
    const int sx = left + i * step, sy = y + h - goodsSize - h * 3 / 20;
    sheet.Put(*slot, sx, sy);
    if (i == 1) sheet.Put(*art::SelectedGlow(goodsSize, kPixelsPerUnit), sx, sy);
    if (i < 2)
      sheet.Put(*art::Goods(firstKind + i, goodsSize * 9 / 10, kPixelsPerUnit), sx + goodsSize / 20,
                sy);
  }
}

}  // namespace

// The app's icon for a home screen: a stocked rack on the game's backdrop, filling the square.
static int WriteAppIcon(const std::string& sizeText, const std::string& path) {
  // Text that is not a number gives 0 here, which the range check turns away.
  const int size = std::atoi(sizeText.c_str());
  if (size < 48 || size > 1024) {
    std::fprintf(stderr, "art_preview: --app-icon: '%s' is not a size from 48 to 1024\n",
                 sizeText.c_str());
    return 2;
  }
  Sheet icon(size, size);
  icon.Put(*art::Background(size, size, kPixelsPerUnit), 0, 0);
  // The rack is 10/3 goods wide, so 26% goods fill about 87% of the side: at 1024 the goods are
  // 266 and the rack 886 pixels, leaving 69 on each side.
  const int goods = size * 26 / 100;
  const int w = goods * 3 + goods / 3, h = goods * 2;
  PutRackScene(icon, (size - w) / 2, (size - h) / 2, goods, 0);
  std::string error;
  if (!art::WritePng(icon.picture, path, error)) {
    std::fprintf(stderr, "art_preview: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  // Exit codes: 2 for bad arguments, 1 when a file can't be written, 0 on success.
  if (argc == 4 && std::string(argv[1]) == "--app-icon") return WriteAppIcon(argv[2], argv[3]);
  if (argc > 2) {
    std::fprintf(stderr,
                 "usage: art_preview [output.png]  (default /tmp/sheet.png)\n"
                 "       art_preview --app-icon SIZE output.png\n");
    return 2;
  }
  const std::string path = argc == 2 ? argv[1] : "/tmp/sheet.png";

  Sheet sheet(1320, 1640);
  for (int k = 0; k < art::GoodsKindCount(); ++k) sheet.Next(art::Goods(k, 128, kPixelsPerUnit));
  sheet.NewRow();
  for (int k = 0; k < art::GoodsKindCount(); ++k) sheet.Next(art::Goods(k, 64, kPixelsPerUnit));
  sheet.NewRow();
  for (int k = 0; k < art::GoodsKindCount(); ++k) sheet.Next(art::Goods(k, 40, kPixelsPerUnit));
  sheet.NewRow();

  // Every icon, then the effect particles.
  for (int size : {128, 64}) {
    // The cast needs the Icon values to run from 0 without gaps, with Cross last, since the count
    // comes from it.
    for (int i = 0; i < art::kIconCount; ++i)
      sheet.Next(art::IconPicture(art::Icon(i), size, kPixelsPerUnit));
    sheet.Next(art::Particle(size, kPixelsPerUnit));
    sheet.Next(art::StarParticle(size, kPixelsPerUnit));
    sheet.NewRow();
  }

  sheet.Next(art::Panel(360, 240, kPixelsPerUnit));
  for (auto color : {art::ButtonColor::Green, art::ButtonColor::Blue, art::ButtonColor::Orange,
                     art::ButtonColor::Red, art::ButtonColor::Purple, art::ButtonColor::Gray}) {
    sheet.Next(art::Button(color, 220, 90, kPixelsPerUnit));
  }
  sheet.NewRow();

  const auto background = art::Background(270, 480, kPixelsPerUnit);
  // Put doesn't move the cursor, so the backdrop and the racks share one top line. Their x
  // positions are fixed by hand: the backdrop ends at 286 and the first rack at 736, short of the
  // next ones at 310 and 780.
  sheet.Put(*background, 16, sheet.cursorY);
  PutRackScene(sheet, 310, sheet.cursorY, 128, 0);
  PutRackScene(sheet, 780, sheet.cursorY, 96, 6);
  PutRackScene(sheet, 780, sheet.cursorY + 220, 64, 9);

  // Small goods blown up two to one, to judge their edges pixel by pixel.
  Sheet zoom(960, 600);
  for (int k = 0; k < art::GoodsKindCount(); ++k) {
    const auto g = art::Goods(k, 64, kPixelsPerUnit);
    engine::Picture big;
    big.width = g->width * 2;
    big.height = g->height * 2;
    big.pixels.resize(std::size_t(big.width) * std::size_t(big.height));
    for (int y = 0; y < big.height; ++y) {
      // Halving the coordinates repeats each source pixel as a 2x2 block, with no smoothing to
      // hide the edges.
      for (int x = 0; x < big.width; ++x) big.At(x, y) = g->At(x / 2, y / 2);
    }
    zoom.Next(std::make_shared<const engine::Picture>(std::move(big)));
  }
  zoom.NewRow();
  for (int k = 0; k < art::GoodsKindCount(); ++k) zoom.Next(art::Goods(k, 48, kPixelsPerUnit));

  std::string error;
  // "/tmp/sheet.png" becomes "/tmp/sheet_zoom.png"; a path with no dot keeps its whole text before
  // the suffix.
  const std::string zoomPath = path.substr(0, path.rfind('.')) + "_zoom.png";
  // The zoom sheet is written first, so if it fails the main sheet isn't written either.
  if (!art::WritePng(zoom.picture, zoomPath, error)) {
    std::fprintf(stderr, "art_preview: %s\n", error.c_str());
    return 1;
  }
  if (!art::WritePng(sheet.picture, path, error)) {
    std::fprintf(stderr, "art_preview: %s\n", error.c_str());
    return 1;
  }
  std::printf("art_preview: wrote %s (%dx%d)\n", path.c_str(), sheet.picture.width,
              sheet.picture.height);
  return 0;
}
