/*
 * Turns an SVG document held in memory into the bytes of the chosen format. SVG is copied straight
 * back, while PNG and PDF go through function pointers looked up in librsvg on first use and
 * shared by later calls. The document is read first, because its size sets the surface's
 * dimensions, then rendered onto that surface, and a callback gathers cairo's output in a string.
 */
#include "batch/plot/PictureRendering.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace ldfo::batch {

namespace {

constexpr double kPngScale = 2;                // 192 dpi
constexpr double kPointsPerPixel = 72.0 / 96;  // a CSS pixel is 1/96 inch, a point 1/72

// librsvg, with cairo and GLib under it, is opened when a PNG or PDF is first drawn, not linked
// to the program: loading those libraries at start-up would cost every run, the streamed ones
// above all, some 9 ms and 8 MB of resident memory for nothing.
struct Graphics {
  decltype(&rsvg_handle_new_from_data) newFromData;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSize;
  decltype(&rsvg_handle_render_document) renderDocument;
  decltype(&g_object_unref) objectUnref;
  decltype(&g_error_free) errorFree;
  decltype(&cairo_image_surface_create) imageSurfaceCreate;
  decltype(&cairo_pdf_surface_create_for_stream) pdfSurfaceCreate;
  decltype(&cairo_surface_status) surfaceStatus;
  decltype(&cairo_surface_finish) surfaceFinish;
  decltype(&cairo_surface_destroy) surfaceDestroy;
  decltype(&cairo_surface_write_to_png_stream) writeToPngStream;
  decltype(&cairo_create) create;
  decltype(&cairo_scale) scale;
  decltype(&cairo_status) status;
  decltype(&cairo_destroy) destroy;
  decltype(&cairo_status_to_string) statusToString;
};

// Function is deduced from the member passed in, so the cast gives the pointer the type its header
// declares. Nothing ties the name to the member: a mismatched pair in LoadGraphics could compile
// and then call the wrong function.
template <typename Function>
void Find(void* library, const char* name, Function& function) {
  // A symbol of the library or of the ones it was linked with (cairo, GLib).
  function = reinterpret_cast<Function>(::dlsym(library, name));
  if (function == nullptr) {
    throw std::runtime_error(std::string("librsvg has no ") + name + " (" + ::dlerror() + ")");
  }
}

const Graphics& LoadGraphics() {
  // Initialised once, on the first call, even with several threads calling. When the lambda
  // throws, the static stays uninitialised and the next call tries again. The library is not
  // closed here, so the pointers stay valid.
  static const Graphics graphics = [] {
    // Debian's librsvg2-2 (a dependency of the package, as librsvg2-bin is).
    void* library = ::dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      throw std::runtime_error(std::string("cannot load librsvg to draw the picture: ") +
                               ::dlerror());
    }
    Graphics g{};
    Find(library, "rsvg_handle_new_from_data", g.newFromData);
    Find(library, "rsvg_handle_get_intrinsic_size_in_pixels", g.intrinsicSize);
    Find(library, "rsvg_handle_render_document", g.renderDocument);
    Find(library, "g_object_unref", g.objectUnref);
    Find(library, "g_error_free", g.errorFree);
    Find(library, "cairo_image_surface_create", g.imageSurfaceCreate);
    Find(library, "cairo_pdf_surface_create_for_stream", g.pdfSurfaceCreate);
    Find(library, "cairo_surface_status", g.surfaceStatus);
    Find(library, "cairo_surface_finish", g.surfaceFinish);
    Find(library, "cairo_surface_destroy", g.surfaceDestroy);
    Find(library, "cairo_surface_write_to_png_stream", g.writeToPngStream);
    Find(library, "cairo_create", g.create);
    Find(library, "cairo_scale", g.scale);
    Find(library, "cairo_status", g.status);
    Find(library, "cairo_destroy", g.destroy);
    Find(library, "cairo_status_to_string", g.statusToString);
    return g;
  }();
  return graphics;
}

// cairo hands over its output in pieces; closure is the std::string given along with this
// function, and the pieces are joined in order of arrival.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Owns the document handle, the surface and the context. The pointers start out null, so the
// destructor can tell which were made when a step throws halfway. Copying is deleted because two
// owners would release the same objects twice.
class Drawing {
 public:
  explicit Drawing(const Graphics& g) : g_(g) {}
  ~Drawing() {
    if (context_ != nullptr) g_.destroy(context_);
    if (surface_ != nullptr) g_.surfaceDestroy(surface_);
    if (handle_ != nullptr) g_.objectUnref(handle_);
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  // The document's size in px.
  void Read(std::string_view svg, double& width, double& height) {
    GError* error = nullptr;
    handle_ = g_.newFromData(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (handle_ == nullptr) Fail("cannot read the picture's document", error);
    if (!g_.intrinsicSize(handle_, &width, &height)) {
      throw std::runtime_error("the picture's document has no size in pixels");
    }
  }

  // Draws the document onto the surface (taken over) at this scale.
  void Draw(cairo_surface_t* surface, double scale, double width, double height) {
    // Stored before the check, so that the destructor releases the surface when the check throws.
    // cairo reports a failed creation through the surface's status, not through a null pointer.
    surface_ = surface;
    Check(g_.surfaceStatus(surface_), "cannot make the picture's surface");
    context_ = g_.create(surface_);
    g_.scale(context_, scale, scale);
    const RsvgRectangle viewport{0, 0, width, height};
    GError* error = nullptr;
    if (!g_.renderDocument(handle_, context_, &viewport, &error)) {
      Fail("cannot draw the picture", error);
    }
    // A cairo context keeps its first error, so this one check also covers the scaling above.
    Check(g_.status(context_), "cannot draw the picture");
  }

  cairo_surface_t* Surface() const { return surface_; }

  void Check(cairo_status_t status, const char* what) const {
    if (status != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(std::string(what) + ": " + g_.statusToString(status));
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& what, GError* error) const {
    // The message belongs to the GError, so it is copied out before the error is freed.
    const std::string message = what + (error != nullptr ? std::string(": ") + error->message : "");
    if (error != nullptr) g_.errorFree(error);
    throw std::runtime_error(message);
  }

  const Graphics& g_;
  RsvgHandle* handle_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* context_ = nullptr;
};

}  // namespace

std::string RenderedPicture(std::string_view svg, PictureKind kind) {
  if (kind == PictureKind::kSvg) return std::string(svg);
  const Graphics& g = LoadGraphics();
  Drawing drawing(g);
  double width = 0;
  double height = 0;
  drawing.Read(svg, width, height);
  std::string out;
  // Sizes are rounded up to whole pixels so that a fractional edge is kept: a width of 400.3 px
  // gives 800.6 and so 801.
  if (kind == PictureKind::kPng) {
    // Opaque: the document paints its own white ground.
    drawing.Draw(g.imageSurfaceCreate(CAIRO_FORMAT_RGB24,
                                      static_cast<int>(std::ceil(width * kPngScale)),
                                      static_cast<int>(std::ceil(height * kPngScale))),
                 kPngScale, width, height);
    drawing.Check(g.writeToPngStream(drawing.Surface(), Append, &out),
                  "cannot write the picture as PNG");
  } else {
    // cairo measures PDF surfaces in points, so one factor both sizes the page and scales the
    // drawing: 400 by 300 px become 300 by 225 points.
    drawing.Draw(g.pdfSurfaceCreate(Append, &out, width * kPointsPerPixel,
                                    height * kPointsPerPixel),
                 kPointsPerPixel, width, height);
    // Finishing writes the rest of the PDF through Append, so it must come before the string is
    // returned, and before the status check, which would otherwise miss an error in that last
    // writing.
    g.surfaceFinish(drawing.Surface());
    drawing.Check(g.surfaceStatus(drawing.Surface()), "cannot write the picture as PDF");
  }
  return out;
}

bool KindIsDrawn(PictureKind) { return true; }

}  // namespace ldfo::batch
