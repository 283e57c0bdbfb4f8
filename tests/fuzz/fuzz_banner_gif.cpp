#include "tests/fuzz/fuzz_support.h"

#include "banner/gif_animator.h"
#include "toolkit/app_error.h"

#include <QApplication>

// The banner control shows a downloaded GIF: it is loaded, painted and stepped through every
// frame, forwards and back to the first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    startApplication<QApplication>();
    static GifAnimator animator(nullptr);
    try {
        animator.loadFromBytes(bytesOf(data, size));
    } catch (const AppError&) {
        return 0;
    }
    animator.resize(animator.pictureSize());
    animator.grab();
    for (int frame = 1; frame < animator.frameCount(); ++frame)
        animator.setFrameIndex(frame);
    animator.setFrameIndex(0);
    animator.grab();
    return 0;
}
