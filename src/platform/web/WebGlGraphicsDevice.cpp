// WebGL drawing: one shader (texture × tint), straight alpha blended normally.
#include "platform/web/WebGlGraphicsDevice.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Screen.h"

namespace platform::web {
namespace {

// Quads per draw call; the index buffer is built once for this many.
constexpr size_t MAX_QUADS = 4096;

// Turns game-area pixels, counted from the top left, into clip space, where y points up. With
// uScreen 800 x 600, (0, 0) becomes (-1, 1), (400, 300) becomes (0, 0) and (800, 600) becomes (1,
// -1).
const char* VERTEX_SHADER = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aTint;
uniform vec2 uScreen;
varying vec2 vUv;
varying vec4 vTint;
void main() {
    vUv = aUv;
    vTint = aTint;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// GLSL ES has no default float precision in fragment shaders, so the precision line is required.
const char* FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vTint;
void main() { gl_FragColor = texture2D(uTexture, vUv) * vTint; }
)";

// Returns the shader even when it does not compile; the failure shows only in `error`, which is
// left untouched on success.
GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        *error = std::string("shader: ") + log;
    }
    return shader;
}

}  // namespace

// Sets up all GL state that stays fixed: program, both buffers, vertex layout, blending. Later
// methods rely on it and do not set it again. Failures are not thrown but kept in _error for
// Ready.
WebGlGraphicsDevice::WebGlGraphicsDevice() {
    const GLuint vs = Compile(GL_VERTEX_SHADER, VERTEX_SHADER, &_error);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER, &_error);
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    // Locations take effect at the link, so they are bound before it; they must match the indices
    // given to glVertexAttribPointer below.
    glBindAttribLocation(_program, 0, "aPosition");
    glBindAttribLocation(_program, 1, "aUv");
    glBindAttribLocation(_program, 2, "aTint");
    glLinkProgram(_program);
    // Only marks the shaders: GL keeps them while they are attached to the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    // A compile error is kept in preference to the link error that follows from it, as it says
    // more.
    if (!linked && _error.empty()) _error = "shader program does not link";
    glUseProgram(_program);
    _screenSizeLocation = glGetUniformLocation(_program, "uScreen");
    glUniform1i(glGetUniformLocation(_program, "uTexture"), 0);

    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // Storage for a full batch, reserved once. _Flush only overwrites its start, so a batch may
    // never exceed MAX_QUADS * 4 vertices; Draw sees to that.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(MAX_QUADS * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    std::vector<uint16_t> indices;
    indices.reserve(MAX_QUADS * 6);
    // Two triangles for each quad's four corners: quad 1 gets 4, 5, 6 and 4, 6, 7. Indices are
    // 16-bit, so the second condition would stop the loop before they overflow if MAX_QUADS were
    // raised past 16384; Draw's limit would have to follow.
    for (size_t q = 0; q < MAX_QUADS && q * 4 + 3 < 65536; ++q) {
        const auto b = static_cast<uint16_t>(q * 4);
        indices.insert(indices.end(), {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), b,
                                       static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)});
    }
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // The offsets mirror the order of Vertex's floats as Draw fills them: two for position, two
    // for texture coordinates, four for tint.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glEnable(GL_BLEND);
    // Straight alpha: colour blends by alpha, the canvas's own alpha stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

WebGlGraphicsDevice::~WebGlGraphicsDevice() {
    for (const auto& entry : _textures) glDeleteTextures(1, &entry.second.handle);
    glDeleteBuffers(1, &_buffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteProgram(_program);
}

bool WebGlGraphicsDevice::Ready(std::string* error) const {
    if (_error.empty()) return true;
    *error = _error;
    return false;
}

// Keeps both sizes at 1 or more. The shader gets the size of the game area, not of the canvas,
// because the viewport already places that area within the canvas.
void WebGlGraphicsDevice::Resize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    _area = engine::Screen::FitGameArea(_width, _height);
    _AreaViewport();
    glUniform2f(_screenSizeLocation, static_cast<float>(_area.w), static_cast<float>(_area.h));
}

// On a canvas 700 high, an area at y 40 with height 600 ends 60 rows above the bottom, so the
// viewport starts at 60.
void WebGlGraphicsDevice::_AreaViewport() {
    // GL counts rows from the bottom.
    glViewport(_area.x, _height - (_area.y + _area.h), _area.w, _area.h);
}

// Same size: the existing storage is overwritten. Otherwise new storage is allocated under the
// same handle, so the texture's id stays valid. Callers flush first, as quads waiting in the batch
// must be drawn with the old content.
void WebGlGraphicsDevice::_Upload(Texture& texture, const engine::Bitmap& bitmap) {
    glBindTexture(GL_TEXTURE_2D, texture.handle);
    if (texture.width == bitmap.width && texture.height == bitmap.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        bitmap.pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap.pixels.data());
    }
    texture.width = bitmap.width;
    texture.height = bitmap.height;
    _batchTexture = 0;  // the binding changed under the batch
}

// An empty bitmap gives id 0, for which no texture is made. The flush comes before the new
// binding, because waiting quads are drawn with whatever texture is bound at that moment.
engine::TextureId WebGlGraphicsDevice::CreateTexture(const engine::Bitmap& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return 0;
    _Flush();
    Texture texture;
    glGenTextures(1, &texture.handle);
    glBindTexture(GL_TEXTURE_2D, texture.handle);
    // Any size: no mipmaps, clamped edges (WebGL 1 demands both for sizes other than powers of two).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _Upload(texture, bitmap);
    const engine::TextureId id = _next++;
    _textures[id] = texture;
    return id;
}

// An unknown id or an empty bitmap leaves everything as it was. The new bitmap may have another
// size; Draw then divides by the new width and height.
void WebGlGraphicsDevice::UpdateTexture(engine::TextureId id, const engine::Bitmap& bitmap) {
    auto it = _textures.find(id);
    if (it == _textures.end() || bitmap.width <= 0 || bitmap.height <= 0) return;
    _Flush();
    _Upload(it->second, bitmap);
}

// Quads already queued with this texture are drawn before it goes. Resetting _batchTexture makes
// the next Draw bind its texture anew.
void WebGlGraphicsDevice::DestroyTexture(engine::TextureId id) {
    auto it = _textures.find(id);
    if (it == _textures.end()) return;
    _Flush();
    glDeleteTextures(1, &it->second.handle);
    _textures.erase(it);
    _batchTexture = 0;
}

// Starts a frame afresh: quads not yet flushed are thrown away and open clips forgotten. The
// scissor must be off, since glClear obeys it and would leave the rest of the canvas uncleared.
void WebGlGraphicsDevice::Clear(engine::Color color) {
    _batch.clear();
    _clips.clear();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _width, _height);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);  // the whole canvas: the bars take the backdrop colour
    _AreaViewport();
}

// Queues one quad as four vertices; nothing reaches GL until _Flush. Quads under an empty clip or
// with an unknown texture are skipped.
void WebGlGraphicsDevice::Draw(const engine::Quad& q) {
    if (!_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0)) return;
    auto it = _textures.find(q.texture);
    if (it == _textures.end()) return;
    // One draw call can use one texture, so a change of texture ends the batch, as does a full one
    // of 16384 vertices. Drawing quads of the same texture in a row therefore saves calls.
    if (q.texture != _batchTexture || _batch.size() >= MAX_QUADS * 4) {
        _Flush();
        glBindTexture(GL_TEXTURE_2D, it->second.handle);
        _batchTexture = q.texture;
    }
    // Source rectangles are in texels and the shader wants fractions: x 32 and width 16 in a
    // texture 64 wide give u from 0.5 to 0.75.
    const float tw = static_cast<float>(it->second.width);
    const float th = static_cast<float>(it->second.height);
    float u0 = q.source.x / tw;
    float v0 = q.source.y / th;
    float u1 = (q.source.x + q.source.w) / tw;
    float v1 = (q.source.y + q.source.h) / th;
    // Flipping swaps the texture coordinates only; the corners stay put, so it is independent of
    // the rotation.
    if (q.flipX) std::swap(u0, u1);
    if (q.flipY) std::swap(v0, v1);
    // Degrees to radians. At 90 degrees, a corner 10 to the right of the centre moves to 10 below
    // it.
    const double rad = q.angle * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(rad));
    const float s = static_cast<float>(std::sin(rad));
    const engine::Color t = q.tint;
    auto corner = [&](float x, float y, float u, float v) {
        // Clockwise on screen (y down), as the renderer's angle says.
        const float dx = x - q.centre.x;
        const float dy = y - q.centre.y;
        _batch.push_back({q.centre.x + dx * c - dy * s, q.centre.y + dx * s + dy * c, u, v, t.r, t.g, t.b, t.a});
    };
    const engine::RectF& d = q.dest;
    // Top left, top right, bottom right, bottom left: the index buffer's 0, 1, 2 and 0, 2, 3 count
    // on this order around the quad.
    corner(d.x, d.y, u0, v0);
    corner(d.x + d.w, d.y, u1, v0);
    corner(d.x + d.w, d.y + d.h, u1, v1);
    corner(d.x, d.y + d.h, u0, v1);
}

// Draws the batch with the texture, clip and viewport in force now. So whatever changes one of
// these for later quads has to call this first.
void WebGlGraphicsDevice::_Flush() {
    if (_batch.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_batch.size() * sizeof(Vertex)), _batch.data());
    // Four vertices become six indices: 8 queued vertices draw 12. The null pointer is an offset
    // of 0 into the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_batch.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    _batch.clear();
}

// Quads queued so far belong to the previous clip and are drawn under it first. A nested clip can
// only shrink the one around it.
void WebGlGraphicsDevice::PushClip(engine::RectI rect) {
    _Flush();
    if (!_clips.empty()) {
        const engine::RectI& top = _clips.back();
        const int x0 = std::max(rect.x, top.x);
        const int y0 = std::max(rect.y, top.y);
        const int x1 = std::min(rect.x + rect.w, top.x + top.w);
        const int y1 = std::min(rect.y + rect.h, top.y + top.h);
        // Clip (0, 0, 100, 100) with (50, 80, 100, 100) leaves (50, 80, 50, 20). Rectangles that
        // do not meet get size 0 instead of a negative one, and Draw skips quads under them.
        rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    _clips.push_back(rect);
    _ApplyClip();
}

// Restores the clip beneath, already intersected when it was pushed; with none left, drawing is
// unclipped.
void WebGlGraphicsDevice::PopClip() {
    _Flush();
    if (!_clips.empty()) _clips.pop_back();
    _ApplyClip();
}

void WebGlGraphicsDevice::_ApplyClip() {
    if (_clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const engine::RectI& r = _clips.back();
    // Sizes are held at 0 or more below, because glScissor rejects negative ones and would keep
    // the old box.
    glEnable(GL_SCISSOR_TEST);
    // Clips are in game-area pixels; the scissor box is in canvas pixels from the bottom.
    glScissor(_area.x + r.x, _height - (_area.y + r.y + r.h), std::max(0, r.w), std::max(0, r.h));
}

void WebGlGraphicsDevice::Present() { _Flush(); }

// Returns the whole canvas, bars included, top row first. GL delivers the bottom row first, so
// rows are copied in reverse: with height 3, row 0 goes to row 2.
engine::Bitmap WebGlGraphicsDevice::ReadPixels() {
    _Flush();
    engine::Bitmap out(_width, _height);
    std::vector<uint32_t> rows(out.pixels.size());
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    for (int y = 0; y < _height; ++y) {
        std::copy_n(rows.begin() + static_cast<long>(y) * _width, _width,
                    out.pixels.begin() + static_cast<long>(_height - 1 - y) * _width);
    }
    return out;
}

}  // namespace platform::web
