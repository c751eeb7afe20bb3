#include "batch/plot/PictureRendering.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace ldfo::batch {

namespace {

constexpr double kPngScale = 2;               // 192 dpi
constexpr double kPointsPerPixel = 72.0 / 96;  // a CSS pixel is 1/96 inch, a point 1/72

struct HandleUnref {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDestroy {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleUnref>;
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
using Context = std::unique_ptr<cairo_t, ContextDestroy>;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

[[noreturn]] void Fail(const std::string& what, GError* error) {
  const std::string message = what + (error != nullptr ? std::string(": ") + error->message : "");
  if (error != nullptr) g_error_free(error);
  throw std::runtime_error(message);
}

void Check(cairo_status_t status, const char* what) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string(what) + ": " + cairo_status_to_string(status));
  }
}

void Draw(RsvgHandle* handle, cairo_surface_t* surface, double scale, double width,
          double height) {
  const Context cr(cairo_create(surface));
  cairo_scale(cr.get(), scale, scale);
  const RsvgRectangle viewport{0, 0, width, height};
  GError* error = nullptr;
  if (!rsvg_handle_render_document(handle, cr.get(), &viewport, &error)) {
    Fail("cannot draw the picture", error);
  }
  Check(cairo_status(cr.get()), "cannot draw the picture");
}

}  // namespace

std::string RenderedPicture(std::string_view svg, PictureKind kind) {
  if (kind == PictureKind::kSvg) return std::string(svg);
  GError* error = nullptr;
  const Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()),
                                                svg.size(), &error));
  if (!handle) Fail("cannot read the picture's document", error);
  double width = 0;
  double height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
    throw std::runtime_error("the picture's document has no size in pixels");
  }
  std::string out;
  if (kind == PictureKind::kPng) {
    const Surface surface(cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width * kPngScale)),
        static_cast<int>(std::ceil(height * kPngScale))));
    Check(cairo_surface_status(surface.get()), "cannot make the picture's image");
    Draw(handle.get(), surface.get(), kPngScale, width, height);
    Check(cairo_surface_write_to_png_stream(surface.get(), Append, &out),
          "cannot write the picture as PNG");
  } else {
    const Surface surface(cairo_pdf_surface_create_for_stream(
        Append, &out, width * kPointsPerPixel, height * kPointsPerPixel));
    Check(cairo_surface_status(surface.get()), "cannot make the picture's page");
    Draw(handle.get(), surface.get(), kPointsPerPixel, width, height);
    cairo_surface_finish(surface.get());
    Check(cairo_surface_status(surface.get()), "cannot write the picture as PDF");
  }
  return out;
}

}  // namespace ldfo::batch
