/*
 * Cuts blits, rectangles and lines down to what fits their surfaces, working in 64 bits so that
 * far-off corners do not overflow. Blits are cut as one range of offsets shared by source and
 * destination, which keeps the two aligned; rectangles reuse that path with a source too large to
 * matter. Lines are cut end by end. Results are written only on success, so a false return leaves
 * the caller's values alone.
 */
#include "engine/pixels/core/PixelClip.h"

#include <algorithm>

bool ClipBlt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t dstW,
             int32_t dstH, int32_t srcW, int32_t srcH, BlitRect* out) {
    if (w <= 0 || h <= 0 || dstW <= 0 || dstH <= 0 || srcW <= 0 || srcH <= 0) return false;
    // 64-bit: corners far outside must not wrap around.
    int64_t i0 = std::max<int64_t>({0, -int64_t(x), -int64_t(sx)});
    // With x = -5, w = 20, sx = 0, dstW = 10 and srcW = 100, i0 is 5 and i1 is 15: the blit lands
    // at x = 0, reads from sx = 5 and is 10 wide.
    int64_t i1 = std::min<int64_t>({w, int64_t(dstW) - x, int64_t(srcW) - sx});
    int64_t j0 = std::max<int64_t>({0, -int64_t(y), -int64_t(sy)});
    int64_t j1 = std::min<int64_t>({h, int64_t(dstH) - y, int64_t(srcH) - sy});
    if (i1 <= i0 || j1 <= j0) return false;
    out->x = static_cast<int32_t>(x + i0);
    out->y = static_cast<int32_t>(y + j0);
    out->sx = static_cast<int32_t>(sx + i0);
    out->sy = static_cast<int32_t>(sy + j0);
    out->w = static_cast<int32_t>(i1 - i0);
    out->h = static_cast<int32_t>(j1 - j0);
    return true;
}

bool ClipRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t dstW, int32_t dstH,
              BlitRect* out) {
    if (!ClipBlt(x, y, w, h, 0, 0, dstW, dstH, INT32_MAX, INT32_MAX, out)) return false;
    out->sx = out->sy = 0;
    return true;
}

namespace {

enum : int { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

int OutCode(int64_t x, int64_t y, int64_t w, int64_t h) {
    int c = 0;
    if (x < 0)
        c |= kLeft;
    else if (x > w - 1)
        c |= kRight;
    if (y < 0)
        c |= kTop;
    else if (y > h - 1)
        c |= kBottom;
    return c;
}

// Moves (x, y) onto the first edge of `code` whose crossing with the line towards (ox, oy) lies
// within the window; only the edges the end lies beyond are tried, so the division never meets a
// zero span.
bool MoveOntoEdge(int64_t* x, int64_t* y, int64_t ox, int64_t oy, int code, int64_t w, int64_t h) {
    // An end beyond two edges may cross the first one outside the window. From (-10, -20) towards
    // (30, 20), the left edge is met at y = -10 and rejected, then the top edge at x = 10 is
    // taken.
    const int order[4] = {kLeft, kRight, kTop, kBottom};
    for (int edge : order) {
        if (!(code & edge)) continue;
        int64_t nx, ny;
        if (edge == kLeft || edge == kRight) {
            nx = edge == kLeft ? 0 : w - 1;
            ny = *y + (oy - *y) * (nx - *x) / (ox - *x);
            if (ny < 0 || ny > h - 1) continue;
        } else {
            ny = edge == kTop ? 0 : h - 1;
            nx = *x + (ox - *x) * (ny - *y) / (oy - *y);
            if (nx < 0 || nx > w - 1) continue;
        }
        *x = nx;
        *y = ny;
        return true;
    }
    return false;
}

}  // namespace

bool ClipLine(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return false;
    int64_t ax = *x0, ay = *y0, bx = *x1, by = *y1;
    int ca = OutCode(ax, ay, width, height), cb = OutCode(bx, by, width, height);
    // Both ends beyond the same edge: nothing can be visible. Passing this test also guarantees
    // the nonzero spans that MoveOntoEdge divides by.
    if (ca & cb) return false;
    if (ca) {
        // The moved end is kept apart until the other end has been cut, since that cut still needs
        // the original ax and ay.
        int64_t nx = ax, ny = ay;
        if (!MoveOntoEdge(&nx, &ny, bx, by, ca, width, height)) return false;
        if (cb) {
            // The other end moves along the original line, not the cut one.
            if (!MoveOntoEdge(&bx, &by, ax, ay, cb, width, height)) return false;
        }
        ax = nx;
        ay = ny;
    } else if (cb) {
        if (!MoveOntoEdge(&bx, &by, ax, ay, cb, width, height)) return false;
    }
    *x0 = static_cast<int32_t>(ax);
    *y0 = static_cast<int32_t>(ay);
    *x1 = static_cast<int32_t>(bx);
    *y1 = static_cast<int32_t>(by);
    return true;
}
