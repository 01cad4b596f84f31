// Text measuring and rasterising with SDL2_ttf: one open face whose size follows the text asked
// for (a face per size held megabytes of tables and shaping data each).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/IFontService.h"
#include "platform/FontLocator.h"

struct _TTF_Font;

namespace platform {

class SdlFontService : public engine::IFontService {
public:
    // The game font (GAME_FONT_FAMILY with the game's characters); null with the reason in error.
    static std::unique_ptr<SdlFontService> OpenGameFont(std::string& error);
    static std::unique_ptr<SdlFontService> Open(const FontFace& face, std::string& error);
    ~SdlFontService() override;
    SdlFontService(const SdlFontService&) = delete;
    SdlFontService& operator=(const SdlFontService&) = delete;

    engine::FontMetrics Metrics(int pixelSize) override;
    float MeasureWidth(std::string_view utf8, int pixelSize) override;
    engine::Bitmap Rasterise(std::string_view utf8, int pixelSize) override;

    const FontFace& face() const { return _face; }

private:
    explicit SdlFontService(FontFace face) : _face(std::move(face)) {}
    _TTF_Font* _Font(int pixelSize);

    FontFace _face;
    _TTF_Font* _font = nullptr;
    int _size = 0;
    std::map<int, engine::FontMetrics> _metrics;  // by pixel size
};

}  // namespace platform
