#include "editor/pictures/readers.h"

#include "editor/pictures/picture_limits.h"
#include "toolkit/app_error.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

// libwmf plays the metafile with its gd back end onto a white page of the metafile's size. The
// page comes back as PNG: libwmf hands a raw gd page to its caller without any way to free it.

namespace {

// The size a metafile is shown at on a screen of the usual resolution.
constexpr double screenDpi = 96;

struct DestroyApi {
    void operator()(wmfAPI* api) const { wmf_api_destroy(api); }
};

void require(wmf_error_t result)
{
    if (result != wmf_E_None)
        throw AppError("Unreadable WMF file");
}

int appendTo(void* png, char* bytes, int length)
{
    static_cast<QByteArray*>(png)->append(bytes, length);
    return length;
}

} // namespace

QImage readWmf(std::string& bytes)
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
    requireSaneSize(width, height);

    QByteArray png;
    wmf_gd_t& device = *WMF_GD_GetData(api.get());
    device.type = wmf_gd_png;
    device.flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    device.sink.context = &png;
    device.sink.function = appendTo;
    device.bbox = box;
    device.width = width;
    device.height = height;
    require(wmf_play(api.get(), 0, &box));
    const QImage image = QImage::fromData(png, "PNG");
    if (image.isNull())
        throw AppError("Unreadable WMF file");
    return image;
}
