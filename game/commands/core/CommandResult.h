#pragma once
// What a script command tells the step loop.
enum CommandResult : int {
    CMD_CONTINUE = 0,        // read the next unit
    CMD_WAIT = 1,            // lay the page out and wait
    CMD_STOP_FRAME = 2,      // a transition or screen runs now, or the story was left
    CMD_STOP_SCREEN = 3,     // a menu or a screen: skip and auto end, the choice page shows whole
    CMD_STOP_MASK = 4,       // a mask selection: skip and auto end
    CMD_WINDOW_CHANGED = 5,  // re-apply the current window's text settings, go on
    CMD_MOVIE = 6,           // a movie started: wait for it
    CMD_BAD_SLOT = 7,        // an image slot outside the created ones; go on
};
