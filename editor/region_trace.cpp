#include "editor/region_trace.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// Asks keepGoing after every so much work: often enough to stop soon, seldom enough to cost
// nothing.
class CancelCheck {
public:
    explicit CancelCheck(const std::function<bool()>& keepGoing)
        : keepGoing_(keepGoing)
    {
    }

    // Counts the work done; false once the trace is to stop.
    bool spend(std::int64_t work)
    {
        budget_ -= work;
        if (budget_ > 0)
            return true;
        budget_ = interval;
        if (keepGoing_ && !keepGoing_())
            cancelled_ = true;
        return !cancelled_;
    }

private:
    static constexpr std::int64_t interval = 4096;
    const std::function<bool()>& keepGoing_;
    std::int64_t budget_ = interval;
    bool cancelled_ = false;
};

// Whether each channel of a pixel is within the tolerance of the seed's. One pixel's four
// channels are spread to 16-bit lanes of one word and compared all at once: a lane's top bit
// survives the additions and subtractions below only when its channel is within the bounds.
// Along a run, four pixels at a time are compared byte by byte in vector registers: a channel
// is within the bounds when its distance above the low bound, wrapped to a byte, is at most the
// bounds' width. The bytes are laid out as a little-endian machine holds the pixels.
class ColourWindow {
    static_assert(std::endian::native == std::endian::little);

public:
    ColourWindow(QRgb seed, int tolerance, bool withAlpha)
    {
        for (int lane = 0; lane < 4; ++lane) {
            const int value = static_cast<int>(seed >> (8 * lane) & 0xFF);
            const bool ignored = lane == 3 && !withAlpha;
            const int low = ignored ? 0 : std::max(0, value - tolerance);
            const int high = ignored ? 255 : std::min(255, value + tolerance);
            aboveLow_ |= std::uint64_t(0x8000 - low) << (16 * lane);
            belowHigh_ |= std::uint64_t(0x8000 + high) << (16 * lane);
            for (int pixel = 0; pixel < 4; ++pixel) {
                lowBytes_[4 * pixel + lane] = static_cast<std::uint8_t>(low);
                widthBytes_[4 * pixel + lane] = static_cast<std::uint8_t>(high - low);
            }
        }
    }

    bool holds(QRgb pixel) const
    {
        const std::uint64_t lanes = spread(pixel);
        return ((lanes + aboveLow_) & (belowHigh_ - lanes) & topBits) == topBits;
    }

    // The first pixel from x on (up to the end) whose colour is outside the bounds.
    int firstOutside(const QRgb* row, int x, int end) const
    {
        for (; x + 4 <= end; x += 4) {
            Bytes pixels;
            std::memcpy(&pixels, row + x, sizeof pixels);
            const auto outside = reinterpret_cast<Halves>(pixels - lowBytes_ > widthBytes_);
            if (outside[0] != 0)
                return x + std::countr_zero(outside[0]) / 32;
            if (outside[1] != 0)
                return x + 2 + std::countr_zero(outside[1]) / 32;
        }
        while (x < end && holds(row[x]))
            ++x;
        return x;
    }

private:
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using Halves = std::uint64_t __attribute__((vector_size(16)));

    static constexpr std::uint64_t topBits = 0x8000800080008000;

    static std::uint64_t spread(QRgb pixel)
    {
        std::uint64_t lanes = pixel;
        lanes = (lanes | lanes << 16) & 0x0000FFFF0000FFFF;
        return (lanes | lanes << 8) & 0x00FF00FF00FF00FF;
    }

    std::uint64_t aboveLow_ = 0;
    std::uint64_t belowHigh_ = 0;
    Bytes lowBytes_{};
    Bytes widthBytes_{};
};

// The region's pixels, a bit each. The fill sets them as it reaches pixels, so they are also its
// record of where it has been.
class RegionBits {
public:
    RegionBits(int width, int height)
        : width_(width),
          height_(height),
          wordsPerRow_((width + 63) / 64),
          words_(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height))
    {
    }

    // Pixels outside the picture are outside the region.
    bool holds(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && (row(y)[x / 64] >> (x % 64) & 1);
    }

    void setRun(int y, int left, int right)
    {
        std::uint64_t* words = row(y);
        const int first = left / 64;
        const int last = right / 64;
        const std::uint64_t fromLeft = ~std::uint64_t{0} << (left % 64);
        const std::uint64_t toRight = ~std::uint64_t{0} >> (63 - right % 64);
        if (first == last) {
            words[first] |= fromLeft & toRight;
            return;
        }
        words[first] |= fromLeft;
        std::fill(words + first + 1, words + last, ~std::uint64_t{0});
        words[last] |= toRight;
    }

    // The first pixel from x to last that is not in the region, or last + 1; whole words of
    // pixels already in it are passed over at once.
    int nextOutside(int y, int x, int last) const
    {
        const std::uint64_t* words = row(y);
        while (x <= last) {
            const std::uint64_t outside = ~words[x / 64] >> (x % 64);
            if (outside != 0)
                return std::min(last + 1, x + std::countr_zero(outside));
            x = (x / 64 + 1) * 64;
        }
        return last + 1;
    }

private:
    std::uint64_t* row(int y) { return words_.data() + static_cast<std::size_t>(y) * wordsPerRow_; }
    const std::uint64_t* row(int y) const { return words_.data() + static_cast<std::size_t>(y) * wordsPerRow_; }

    int width_;
    int height_;
    std::size_t wordsPerRow_;
    std::vector<std::uint64_t> words_;
};

struct Span {
    int y;
    int left;
    int right;
};

struct FilledRegion {
    RegionBits bits;
    QPoint topLeft; // the first pixel of the region's top row
};

// A scanline fill whose spans are whole runs of matching pixels: a run is then either all in
// the region already or not at all, so the fill tests each pixel's colour about once and skips
// the rows it has been over by whole words of bits. Nothing when cancelled.
std::optional<FilledRegion> fillRegion(const QImage& pixels, QPoint seed, const ColourWindow& window,
                                       CancelCheck& check)
{
    const int width = pixels.width();
    const int height = pixels.height();
    FilledRegion region{RegionBits(width, height), seed};
    const auto runAround = [&](int y, int x) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int left = x;
        while (left > 0 && window.holds(row[left - 1]))
            --left;
        const int right = window.firstOutside(row, x + 1, width) - 1;
        region.bits.setRun(y, left, right);
        if (y < region.topLeft.y() || (y == region.topLeft.y() && left < region.topLeft.x()))
            region.topLeft = QPoint(left, y);
        return Span{y, left, right};
    };

    std::vector<Span> pending{runAround(seed.y(), seed.x())};
    while (!pending.empty()) {
        const Span span = pending.back();
        pending.pop_back();
        for (const int y : {span.y - 1, span.y + 1}) {
            if (y < 0 || y >= height)
                continue;
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            int x = region.bits.nextOutside(y, span.left, span.right);
            while (x <= span.right) {
                if (window.holds(row[x])) {
                    const Span found = runAround(y, x);
                    pending.push_back(found);
                    // The pixel after the run does not match.
                    x = found.right + 2;
                } else {
                    ++x;
                }
                x = region.bits.nextOutside(y, x, span.right);
            }
        }
        if (!check.spend(span.right - span.left + 1))
            return std::nullopt;
    }
    return region;
}

// Walks the region's outer outline along pixel edges, the region on the right, from the top
// left corner of its top row, and gives the corners where the walk turns. Where two pixels of
// the region touch only at a corner the walk turns before the diagonal one, as the fill did not
// join them there. Nothing when cancelled.
std::optional<std::vector<OutlinePoint>> outerCorners(const RegionBits& region, QPoint start, CancelCheck& check)
{
    // Headings east, south, west and north: a right turn is the next one.
    static constexpr int stepX[] = {1, 0, -1, 0};
    static constexpr int stepY[] = {0, 1, 0, -1};
    // The two pixels ahead of a corner point, left and right of the heading, from the point.
    static constexpr int aheadLeftX[] = {0, 0, -1, -1};
    static constexpr int aheadLeftY[] = {-1, 0, 0, -1};
    static constexpr int aheadRightX[] = {0, -1, -1, 0};
    static constexpr int aheadRightY[] = {0, 0, -1, -1};

    std::vector<OutlinePoint> corners{{start.x(), start.y()}};
    int x = start.x();
    int y = start.y();
    int heading = 0;
    for (;;) {
        x += stepX[heading];
        y += stepY[heading];
        // The start has one region pixel around it: the walk comes back to it only at the end.
        if (x == start.x() && y == start.y())
            return corners;
        int next = heading;
        if (!region.holds(x + aheadRightX[heading], y + aheadRightY[heading]))
            next = (heading + 1) % 4;
        else if (region.holds(x + aheadLeftX[heading], y + aheadLeftY[heading]))
            next = (heading + 3) % 4;
        if (next != heading) {
            corners.push_back({x, y});
            heading = next;
        }
        if (!check.spend(1))
            return std::nullopt;
    }
}

double squaredDistanceToSegment(OutlinePoint p, OutlinePoint a, OutlinePoint b)
{
    const std::int64_t abX = std::int64_t{b.x} - a.x;
    const std::int64_t abY = std::int64_t{b.y} - a.y;
    const std::int64_t apX = std::int64_t{p.x} - a.x;
    const std::int64_t apY = std::int64_t{p.y} - a.y;
    const std::int64_t along = abX * apX + abY * apY;
    const std::int64_t length = abX * abX + abY * abY;
    if (along <= 0)
        return static_cast<double>(apX * apX + apY * apY);
    if (along >= length) {
        const std::int64_t bpX = std::int64_t{p.x} - b.x;
        const std::int64_t bpY = std::int64_t{p.y} - b.y;
        return static_cast<double>(bpX * bpX + bpY * bpY);
    }
    // Exact in integers, so that corners equally far, as along a staircase, compare equal.
    const auto across = static_cast<double>(abX * apY - abY * apX);
    return across * across / static_cast<double>(length);
}

// Douglas-Peucker on the closed outline, split at its first corner (the top row's left end,
// always a true corner) and the corner farthest from it. Each corner gets the squared tolerance
// below which the simplification keeps it: the least of its own distance and those of the
// splits above it. The tolerance that keeps to the cap is then read off these, without
// simplifying again. Of equally far corners the one nearest the middle of its range splits it,
// which keeps the splitting balanced along staircases. Nothing when cancelled.
std::optional<std::vector<OutlinePoint>> simplifyOutline(const std::vector<OutlinePoint>& corners, double tolerance,
                                                         int cap, CancelCheck& check)
{
    const std::size_t count = corners.size();
    const auto corner = [&](std::size_t i) { return corners[i % count]; };
    constexpr double always = std::numeric_limits<double>::infinity();
    std::vector<double> keptBelow(count, -1.0);
    std::size_t farthest = 0;
    std::int64_t farthestDistance = -1;
    for (std::size_t i = 1; i < count; ++i) {
        const std::int64_t dx = corners[i].x - corners[0].x;
        const std::int64_t dy = corners[i].y - corners[0].y;
        if (dx * dx + dy * dy > farthestDistance) {
            farthestDistance = dx * dx + dy * dy;
            farthest = i;
        }
    }
    keptBelow[0] = always;
    keptBelow[farthest] = always;

    const double squaredTolerance = tolerance * tolerance;
    struct Range {
        std::size_t from;
        std::size_t to; // up to count, which stands for the first corner again
        double limit;
    };
    std::vector<Range> ranges{{0, farthest, always}, {farthest, count, always}};
    while (!ranges.empty()) {
        const Range range = ranges.back();
        ranges.pop_back();
        if (range.to - range.from < 2)
            continue;
        const std::size_t middle = (range.from + range.to) / 2;
        const auto offMiddle = [middle](std::size_t i) { return i > middle ? i - middle : middle - i; };
        std::size_t split = range.from + 1;
        double splitDistance = -1.0;
        for (std::size_t i = range.from + 1; i < range.to; ++i) {
            const double distance = squaredDistanceToSegment(corners[i], corner(range.from), corner(range.to));
            if (distance > splitDistance || (distance == splitDistance && offMiddle(i) < offMiddle(split))) {
                split = i;
                splitDistance = distance;
            }
        }
        keptBelow[split] = std::min(range.limit, splitDistance);
        if (keptBelow[split] > squaredTolerance) {
            ranges.push_back({range.from, split, keptBelow[split]});
            ranges.push_back({split, range.to, keptBelow[split]});
        }
        if (!check.spend(static_cast<std::int64_t>(range.to - range.from)))
            return std::nullopt;
    }

    // Raised, when there are more corners above it than the cap leaves room for, to the
    // highest of those that must go.
    double threshold = squaredTolerance;
    std::vector<double> above;
    for (const double value : keptBelow) {
        if (value > threshold && value != always)
            above.push_back(value);
    }
    const std::size_t room = static_cast<std::size_t>(cap) - 2;
    if (above.size() > room) {
        std::nth_element(above.begin(), above.begin() + static_cast<std::ptrdiff_t>(room), above.end(),
                         std::greater<>());
        threshold = above[room];
    }
    std::size_t kept = 2;
    std::optional<std::size_t> standsOutMost;
    for (std::size_t i = 1; i < count; ++i) {
        if (keptBelow[i] == always)
            continue;
        if (keptBelow[i] > threshold)
            ++kept;
        if (!standsOutMost || keptBelow[i] > keptBelow[*standsOutMost])
            standsOutMost = i;
    }
    // Two corners make no polygon: the one that stands out most comes back.
    if (kept < 3 && standsOutMost)
        keptBelow[*standsOutMost] = always;

    std::vector<OutlinePoint> points;
    for (std::size_t i = 0; i < count; ++i) {
        if (keptBelow[i] > threshold)
            points.push_back(corners[i]);
    }
    return points;
}

// The pixels as 32-bit words, as the editor mostly holds them already; other formats are
// converted once, premultiplied ones too, whose channels are not the colours seen.
QImage asWords(const QImage& picture)
{
    if (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32)
        return picture;
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

} // namespace

TracedPolygon traceRegion(const QImage& picture, QPoint seed, const TraceSettings& settings,
                          const std::function<bool()>& keepGoing)
{
    if (picture.isNull() || !picture.rect().contains(seed))
        return {};
    const QImage pixels = asWords(picture);
    const QRgb seedColour = reinterpret_cast<const QRgb*>(pixels.constScanLine(seed.y()))[seed.x()];
    const ColourWindow window(seedColour, std::clamp(settings.colourTolerance, 0, 255), pixels.hasAlphaChannel());
    CancelCheck check(keepGoing);
    const TracedPolygon cancelled{{}, true};

    const std::optional<FilledRegion> region = fillRegion(pixels, seed, window, check);
    if (!region)
        return cancelled;
    const std::optional<std::vector<OutlinePoint>> corners = outerCorners(region->bits, region->topLeft, check);
    if (!corners)
        return cancelled;
    std::optional<std::vector<OutlinePoint>> points =
        simplifyOutline(*corners, std::max(0.0, settings.simplifyTolerance), std::max(3, settings.pointCap), check);
    if (!points)
        return cancelled;
    return {std::move(*points), false};
}
