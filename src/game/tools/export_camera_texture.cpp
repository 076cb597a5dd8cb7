/*
 * Checks step by step that there is a camera, a target texture and a folder, then reads the pixels
 * back and writes them as a PNG. Each failed check logs its own reason and ends the export.
 */
#include "game/tools/export_camera_texture.h"

#include <string>

#include "game/tools/open_folder.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/texture.h"

namespace DefaultNamespace {

void ExportCameraTexture2PNG::ExportCameraTexture() {
  // Cleared first, so that an early return never leaves the result of an earlier export standing.
  lastWritten_ = false;
  platform::Camera* camera = platform::mainCamera(world());
  platform::RenderTexture* target = camera ? camera->target() : nullptr;
  if (!target) {
    platform::log::error(camera ? "ExportCameraTexture2PNG: the main camera renders to the screen, not into a texture"
                                : "ExportCameraTexture2PNG: there is no main camera",
                         this);
    return;
  }
  const std::string data = platform::paths::applicationDataPath();
  const std::string folder = data + kFolder;
  if (!platform::files::isDirectory(folder)) {
    platform::log::error("ExportCameraTexture2PNG: the folder " + folder + " does not exist; nothing was written", this);
    return;
  }
  // Both constants begin with a slash and are appended to the same data path; kFile must stay
  // inside kFolder for the check above to cover it.
  const std::string file = data + kFile;
  if (!platform::writePngBottomUp(file, target->width(), target->height(), target->readPixels(), 4)) {
    platform::log::error("ExportCameraTexture2PNG: " + file + " could not be written", this);
    return;
  }
  // Set before the folder is opened, whose result is ignored: a machine without a display still
  // reports a written file.
  lastWritten_ = true;
  platform::log::info("ExportCameraTexture2PNG: wrote " + file);
  OpenFolderOnDesktop(folder);
}

}  // namespace DefaultNamespace
