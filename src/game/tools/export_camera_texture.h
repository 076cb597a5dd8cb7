// A developer's tool: writes what the main camera rendered into its target texture to
// <application data>/ShotExport/CameraTexture.png and opens that folder.
#pragma once

#include "platform/core/component.h"

namespace DefaultNamespace {

class ExportCameraTexture2PNG : public platform::ComponentOf<ExportCameraTexture2PNG> {
 public:
  static constexpr const char* kFile = "/ShotExport/CameraTexture.png";
  static constexpr const char* kFolder = "/ShotExport/";

  // Called by scene data (a button). Creates no folder: without "ShotExport" under the
  // application's data folder, or without a main camera that renders into a texture, it logs
  // an error and writes nothing.
  void ExportCameraTexture();

  // Whether the last export wrote the file (the folder's opening does not count).
  bool LastExportWritten() const { return lastWritten_; }

 private:
  bool lastWritten_ = false;
};

}  // namespace DefaultNamespace
