// Script commands of image slots, zoom slots. Not part of the game yet: each does what an unknown name
// does.
#include "game/commands/win32/CommandTable.h"

namespace {
const CommandEntry kImageEntries[] = {
    {"ImageCreate", IgnoreCommand},
    {"ImageInit", IgnoreCommand},
    {"BgInit", IgnoreCommand},
    {"ChrInit", IgnoreCommand},
    {"Image", IgnoreCommand},
    {"ImageLoad", IgnoreCommand},
    {"ImageLoadInit", IgnoreCommand},
    {"ImageLoadEye", IgnoreCommand},
    {"ImagePos", IgnoreCommand},
    {"ImageVisible", IgnoreCommand},
    {"ImageRGBA", IgnoreCommand},
    {"ImageReverse", IgnoreCommand},
    {"ImageNegaposi", IgnoreCommand},
    {"ImageRate", IgnoreCommand},
    {"ImageMove", IgnoreCommand},
    {"ImageFade", IgnoreCommand},
    {"ImageShake", IgnoreCommand},
    {"ImageShake2", IgnoreCommand},
    {"ImagePry", IgnoreCommand},
    {"ImageParts", IgnoreCommand},
    {"ImagePartsDel", IgnoreCommand},
    {"ImageMoveRate", IgnoreCommand},
    {"ImageMono", IgnoreCommand},
    {"ImageMoveRotate", IgnoreCommand},
    {"ImageScroll", IgnoreCommand},
};
}  // namespace

const CommandFamily kImageCommands = MakeFamily(kImageEntries);

namespace {
const CommandEntry kZoomEntries[] = {
    {"ZoomCreate", IgnoreCommand},
    {"ZoomInit", IgnoreCommand},
    {"ZoomVisible", IgnoreCommand},
    {"ZoomDst", IgnoreCommand},
    {"ZoomSrc", IgnoreCommand},
    {"ZoomMove", IgnoreCommand},
    {"ZoomFade", IgnoreCommand},
};
}  // namespace

const CommandFamily kZoomCommands = MakeFamily(kZoomEntries);
