/*
 * Wraps one FreeType face and turns its fixed-point, size-dependent results into plain pixels.
 * Open creates the face from the shared library object; Render, Ascender and LineHeight each
 * select their pixel size on it first, because FreeType keeps a single current size per face.
 * These const methods therefore change shared state, and calls on one font must not overlap.
 */
#include "engine/text/Font.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <stdexcept>

namespace Engine {

namespace {

// One FreeType library for the process; faces are used on the main thread only, but
// opening may happen anywhere, so creation is guarded.
FT_Library Library() {
    static std::once_flag once;
    static FT_Library library = nullptr;
    // If the initialisation throws, call_once leaves the flag unset, so the next call tries again.
    std::call_once(once, [] {
        if (FT_Init_FreeType(&library) != 0) {
            throw std::runtime_error("FreeType could not start");
        }
    });
    return library;
}

}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    mutable int pixelSize = 0;
    ~Face() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
    void Size(int size) const {
        // Remembers the size last set, so rendering a run of glyphs at one size sets it only once.
        // Any other code changing the face's size must update pixelSize too.
        if (size != pixelSize) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
            pixelSize = size;
        }
    }
};

std::shared_ptr<Font> Font::Open(const std::filesystem::path& file) {
    auto face = std::make_unique<Face>();
    if (FT_New_Face(Library(), file.c_str(), 0, &face->face) != 0) {
        throw std::runtime_error(fmt::format("{0}: not a font FreeType can read", file.string()));
    }
    return std::shared_ptr<Font>(new Font(file, std::move(face)));
}

// family_ is read from the face before face_ takes it over; this relies on file_, family_ and
// face_ being declared in that order.
Font::Font(std::filesystem::path file, std::unique_ptr<Face> face)
    : file_(std::move(file)), family_(face->face->family_name ? face->face->family_name : ""),
      face_(std::move(face)) {}

Font::~Font() = default;

bool Font::HasGlyph(char32_t codePoint) const {
    // Index 0 is the missing-glyph box.
    return FT_Get_Char_Index(face_->face, codePoint) != 0;
}

GlyphBitmap Font::Render(char32_t codePoint, int pixelSize) const {
    face_->Size(pixelSize);
    const FT_UInt index = FT_Get_Char_Index(face_->face, codePoint);
    GlyphBitmap glyph;
    if (FT_Load_Glyph(face_->face, index, FT_LOAD_RENDER) != 0) {
        // A glyph that fails to load comes back empty, with no pixels and an advance of 0.
        return glyph;
    }
    const FT_GlyphSlot slot = face_->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
    glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
    // FreeType counts in 1/64 pixel: an advance of 640 is 10 pixels.
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.coverage.resize(static_cast<std::size_t>(glyph.size.x) * static_cast<std::size_t>(glyph.size.y));
    for (int row = 0; row < glyph.size.y; ++row) {
        // Rows in the source are `pitch` bytes apart, which can be more than the width, while
        // coverage is packed without gaps.
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        std::copy(source, source + glyph.size.x, glyph.coverage.begin() + row * glyph.size.x);
    }
    return glyph;
}

float Font::Ascender(int pixelSize) const {
    face_->Size(pixelSize);
    return static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
}

float Font::LineHeight(int pixelSize) const {
    face_->Size(pixelSize);
    return static_cast<float>(face_->face->size->metrics.height) / 64.0f;
}

}  // namespace Engine
