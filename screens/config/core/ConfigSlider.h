#pragma once
// The configuration screen's eight sliders: fixed rectangles (not layout rows), each setting one
// settings field from where its knob is let go. Sliders are numbered 1-8; 0 is none.
#include <cstdint>

struct ConfigSlider {
    static constexpr int kCount = 8;
    static constexpr int kKnobWidth = 8;
    static constexpr int kKnobHeight = 14;
    // The knob's picture in the parts sheet.
    static constexpr int kKnobSourceX = 560;
    static constexpr int kKnobSourceY = 87;

    int field;  // the settings field (the selected character's for slider 8: field + tab)
    int x, y, width;

    // Slider n (1-8); null for any other n.
    static const ConfigSlider* Get(int n);
    // The first slider whose grab rectangle (x, y, width + 4, 14, edges included) holds the
    // point, or 0.
    static int At(int px, int py);
    int Field(int tab) const;
    // The value for a knob let go at mouse x: the offset into the slider, bounded to 0 ... width.
    int ValueAt(int mouseX) const;
    // Where the knob of a value is drawn.
    int KnobX(int value) const;
    // Where the knob of a dragged slider is drawn: under the mouse, within the slider.
    int DragKnobX(int mouseX) const;
};
