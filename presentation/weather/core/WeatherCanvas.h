#pragma once
// What the weather particles draw each frame, handed to whoever paints them: the tasks draw onto
// the back buffer, tests record the calls.
class CWeatherCanvas {
public:
    virtual ~CWeatherCanvas() = default;
    // A brightening line (rain).
    virtual void Line(int x0, int y0, int x1, int y1, int level) {}
    // Image slot `slot` stretched to size x size at (x, y) and added (snow).
    virtual void Flake(int slot, int x, int y, int size) {}
    // A frame of image slot `slot` ((sx, 0), sw x sh) rotated (1024ths of a turn) and zoomed
    // (1024 = 100 %) about (x, y) (leaves).
    virtual void Leaf(int slot, int x, int y, int sx, int sw, int sh, int angle, float zoom) {}
};
