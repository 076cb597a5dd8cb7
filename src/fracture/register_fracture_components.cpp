#include "fracture/register_fracture_components.h"

#include "fracture/components/fracture.h"
#include "fracture/components/prefracture.h"
#include "fracture/components/slice.h"
#include "fracture/components/unfreeze_fragment.h"
#include "fracture/demo/demo_components.h"
#include "fracture/utilities/fracture_log.h"
#include "platform/core/component_registry.h"
#include "platform/core/handlers.h"
#include "platform/core/log.h"

namespace fracture {

void registerFractureComponents() {
  // The library's own warnings go to the platform log.
  FractureLog::SetWarningSink([](std::string_view message) { platform::log::warning(message); });

  auto& components = platform::ComponentRegistry::global();
  components.add<Fracture>("Fracture");
  components.add<Prefracture>("Prefracture");
  components.add<UnfreezeFragment>("UnfreezeFragment");
  components.add<Slice>("Slice");

  // The editing commands ("Prefracture", "Print Mesh Info") and the call scene data may bind.
  auto& handlers = platform::HandlerRegistry::global();
  handlers.add<Prefracture>("ComputeFracture", &Prefracture::ComputeFracture);
  handlers.add<Fracture>("CauseFracture", &Fracture::CauseFracture);
  handlers.add<Fracture>("PrintMeshInfo", &Fracture::PrintMeshInfo);

  registerDemoComponents();
}

}  // namespace fracture
