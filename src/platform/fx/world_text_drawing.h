// Draws the effects' world-space texts (floating damage numbers) with the UI's text drawing: each
// text is placed at the screen point of its world position, at the pixel height its world height
// has at that depth, under the widgets. Texts behind the camera are left out.
#pragma once

#include <vector>

#include "platform/math/vec2.h"
#include "platform/render/camera_math.h"
#include "platform/render/effects_drawing.h"

namespace platform {

class UiBatcher;
class FontLibrary;

void drawWorldTexts(UiBatcher& batcher, FontLibrary& fonts, const std::vector<WorldText>& texts,
                    const CameraView& view, Vec2 screen);

}  // namespace platform
