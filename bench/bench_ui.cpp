// Costs of the user interface on the CPU: a frame's layout and batching, a rich-text layout,
// and a new Chinese glyph rasterised into the atlas.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/register_components.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/text/font_library.h"
#include "platform/ui/text/text_layout.h"
#include "platform/ui/ui_service.h"

using namespace platform;

// One frame of 500 widgets with text (an image and a label each, texts unchanged between
// frames as most are): layout and the draw list.
static void BM_UiLayoutAndBatch500(benchmark::State& state) {
  registerPlatformComponents();
  World world;
  SceneObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  for (int i = 0; i < 500; ++i) {
    SceneObject& o = world.createObject("Widget" + std::to_string(i), &canvas.transform());
    UiRect& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 1};
    r.anchoredPosition = {static_cast<float>(i % 10) * 125.0f, -static_cast<float>(i / 10) * 14.0f};
    r.sizeDelta = {120, 14};
    o.addComponent<Image>().color = Color(0.2f, 0.3f, 0.4f, 1.0f);
    Label& label = o.addComponent<Label>();
    label.text = "金币 " + std::to_string(i * 37);
    label.fontSize = 12;
  }
  UiService& ui = world.service<UiService>();
  ui.layout();
  ui.buildDrawList();
  for (auto _ : state) {
    ui.layout();
    benchmark::DoNotOptimize(ui.buildDrawList().vertices.data());
  }
  state.counters["quads"] = static_cast<double>(ui.drawList().quadCount());
  state.counters["batches"] = static_cast<double>(ui.drawList().batches.size());
}
BENCHMARK(BM_UiLayoutAndBatch500)->Unit(benchmark::kMicrosecond);

// A 200-character rich text, as the score log writes it, laid out afresh (glyphs already in
// the atlas).
static void BM_RichTextLayout200(benchmark::State& state) {
  FontLibrary fonts;
  std::string text;
  while (text.size() < 200) text += "<size=30><color=#FF8000>摧毁Car +100 * 1.5</color></size>\n";
  TextLayoutRequest request;
  request.text = text;
  request.color = Color::white();
  request.fontSize = 24;
  request.box = {600, 400};
  benchmark::DoNotOptimize(layoutText(request, fonts).quads.size());
  std::size_t characters = 0;
  for (auto _ : state) {
    TextLayout layout = layoutText(request, fonts);
    characters = layout.quads.size();
    benchmark::DoNotOptimize(layout.quads.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["glyphs"] = static_cast<double>(characters);
}
BENCHMARK(BM_RichTextLayout200)->Unit(benchmark::kMicrosecond);

// A Chinese glyph never used before: rasterised as a distance field and packed into the atlas.
static void BM_NewChineseGlyph(benchmark::State& state) {
  auto fonts = std::make_unique<FontLibrary>();
  fonts->ready();
  char32_t next = 0x4E00;
  for (auto _ : state) {
    if (next > 0x9FA5) {  // every common ideograph used: start again with empty fonts
      state.PauseTiming();
      fonts = std::make_unique<FontLibrary>();
      fonts->ready();
      next = 0x4E00;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(fonts->glyph(next++));
  }
  state.counters["atlas"] = fonts->atlas().size();
}
BENCHMARK(BM_NewChineseGlyph)->Unit(benchmark::kMicrosecond);
