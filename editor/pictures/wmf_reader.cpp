#include "editor/pictures/readers.h"

#include "editor/pictures/picture_limits.h"
#include "toolkit/app_error.h"
#include "toolkit/isolated_child.h"

#include <cstring>

#include <libwmf/api.h>
#include <libwmf/gd.h>

// libwmf plays the metafile with its gd back end onto a white page of the metafile's size.
// libwmf crashes on some damaged files, so it runs in a child process (toolkit/isolated_child.h),
// which hands back the page's size and its pixels as gd keeps them, one 0xAARRGGBB word each.

namespace {

// The size a metafile is shown at on a screen of the usual resolution.
constexpr double screenDpi = 96;

struct DestroyApi {
    void operator()(wmfAPI* api) const { wmf_api_destroy(api); }
};

struct PageSize {
    std::uint32_t width;
    std::uint32_t height;
};

void require(wmf_error_t result)
{
    if (result != wmf_E_None)
        throw AppError("Unreadable WMF file");
}

// Runs in the child: no Qt here.
std::string playPage(std::string& bytes)
{
    wmfAPI_Options options {};
    options.function = wmf_gd_function;
    wmfAPI* created = nullptr;
    const wmf_error_t result = wmf_api_create(
        &created, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG, &options);
    const std::unique_ptr<wmfAPI, DestroyApi> api(created);
    require(result);
    require(wmf_mem_open(api.get(), reinterpret_cast<unsigned char*>(bytes.data()), static_cast<long>(bytes.size())));
    wmfD_Rect box {};
    require(wmf_scan(api.get(), 0, &box));
    unsigned int width = 0;
    unsigned int height = 0;
    require(wmf_display_size(api.get(), &width, &height, screenDpi, screenDpi));
    // Before the page is drawn: drawing it is what takes the time.
    requireSaneSize(width, height, largestMetafileArea);

    wmf_gd_t& device = *WMF_GD_GetData(api.get());
    device.type = wmf_gd_image;
    device.bbox = box;
    device.width = width;
    device.height = height;
    require(wmf_play(api.get(), 0, &box));
    const int* pixels = wmf_gd_image_pixels(device.gd_image);
    if (!pixels)
        throw AppError("Unreadable WMF file");
    const PageSize size{width, height};
    std::string page(sizeof size + std::size_t(width) * height * sizeof(int), '\0');
    std::memcpy(page.data(), &size, sizeof size);
    std::memcpy(page.data() + sizeof size, pixels, page.size() - sizeof size);
    return page;
}


} // namespace

QImage readWmf(std::string& bytes)
{
    const std::string page = decodeIsolated([&bytes] { return playPage(bytes); },
                                            metafileDecodeLimits, "Unreadable WMF file");
    PageSize size{};
    if (page.size() < sizeof size)
        throw AppError("Unreadable WMF file");
    std::memcpy(&size, page.data(), sizeof size);
    requireSaneSize(size.width, size.height, largestMetafileArea);
    if (page.size() != sizeof size + std::size_t(size.width) * size.height * sizeof(QRgb))
        throw AppError("Unreadable WMF file");
    QImage image(static_cast<int>(size.width), static_cast<int>(size.height), QImage::Format_RGB32);
    if (image.isNull())
        throw AppError("Not enough memory for the WMF picture");
    // gd's alpha runs the other way, 0 for opaque; the page is opaque, so it is set to 0xff.
    const char* pixels = page.data() + sizeof size;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb pixel = 0;
            std::memcpy(&pixel, pixels + (std::size_t(y) * size.width + x) * sizeof pixel, sizeof pixel);
            row[x] = 0xff000000 | pixel;
        }
    }
    return image;
}
