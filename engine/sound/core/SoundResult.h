#pragma once
// Results of the sound-buffer operations; 0 is success everywhere.
enum SoundResult {
    SOUND_OK = 0,
    SOUND_NO_BUFFER = 1,          // no DirectSound buffer; not initialised; stream cannot be opened
    SOUND_ALREADY_PLAYING = 2,    // Play; also: memory file cannot be opened, GetStatus failed
    SOUND_NO_FMT = 4,             // WAVE without a usable "fmt " chunk
    SOUND_NO_DATA = 5,            // WAVE without a usable "data" chunk
    SOUND_UNSUPPORTED_FORMAT = 6, // the ACM cannot convert the WAVE format to PCM
    SOUND_CREATE_FAILED = 7,      // CreateSoundBuffer failed also with the reduced capabilities
    SOUND_LOCK_FAILED = 8,
    SOUND_CONVERT_FAILED = 9,
    SOUND_UNLOCK_FAILED = 10,
    SOUND_PAUSED = 13,            // refill of a paused buffer
    SOUND_LOST_AFTER_REGION = 14,
    SOUND_NULL_BUFFER = 15,       // refill found no buffer
    SOUND_NOT_RUNNING = 16,       // refill: both cursors 0
    SOUND_END = 99,               // the decoder reached the end and filled the rest with silence
};
