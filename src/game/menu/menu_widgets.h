// The widgets and effect players the menu and the gacha drive, in one place.
#pragma once

#include "platform/fx/feedback_player.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/ui_rect.h"

namespace DefaultNamespace::MenuWidgets {

using TextLabel = platform::Label;
using ProgressBar = platform::ProgressBar;
using TouchButton = platform::Button;
using LayoutRect = platform::UiRect;
using FeedbackPlayer = platform::FeedbackPlayer;

}  // namespace DefaultNamespace::MenuWidgets
