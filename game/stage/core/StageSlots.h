#pragma once
// The stage of the in-game state object: its image slots, zoom slots and their drawing order.
// The arrays are made and freed, with the slots' image objects, by the in-game state object.
#include <cstdint>
#include <memory>

#include "game/stage/core/DrawOrder.h"
#include "game/stage/core/ImageSlot.h"
#include "game/stage/core/ZoomSlot.h"

struct StageSlots {
    std::unique_ptr<ImageSlot[]> images;
    int32_t imageCount = 0;
    std::unique_ptr<ZoomSlot[]> zooms;
    int32_t zoomCount = 0;
    CDrawOrder order;

    // The slot of that number, or null outside the created ones.
    ImageSlot* Image(int32_t n) { return n >= 0 && n < imageCount ? &images[size_t(n)] : nullptr; }
    ZoomSlot* Zoom(int32_t n) { return n >= 0 && n < zoomCount ? &zooms[size_t(n)] : nullptr; }
    void BuildOrder() { order.Build(images.get(), imageCount); }
    // The slot drawn at the draw position: the one that holds it, else the slot of that number.
    ImageSlot* AtDrawPosition(int32_t position) {
        const int32_t s = order.SlotAt(position);
        return Image(s >= 0 ? s : position);
    }
};
