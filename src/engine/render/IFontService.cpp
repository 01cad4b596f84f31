// The font service slot, filled by the platform layer.
#include "engine/render/IFontService.h"

namespace engine {
namespace {
IFontService* g_fonts = nullptr;
}  // namespace

IFontService* Fonts::Service() { return g_fonts; }
void Fonts::SetService(IFontService* service) { g_fonts = service; }

}  // namespace engine
