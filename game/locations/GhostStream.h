#pragma once
// The murmur of a room's ghost: the music bank's stream "ghost_longvoice_<world>", looping at
// volume 0 for the whole stay; the talk steps of the ghost's lines raise it with their bubble.
// The room stops it when the player leaves, so the murmur never follows the player into
// another place. The music bank keeps the stream.
class KSound;

namespace location {

class GhostStream {
public:
    GhostStream() = default;
    ~GhostStream();
    GhostStream(const GhostStream&) = delete;
    GhostStream& operator=(const GhostStream&) = delete;

    // Starts the world's stream silently, looping ("island", "japan", ...).
    void open(const char* szWorld);
    // Stops the stream (idempotent); the room's Close and the destructor call it.
    void stop();
    // What the ghost's lines are given (null before open and after stop).
    KSound* get() const { return _lpStream; }

private:
    KSound* _lpStream = nullptr;
};

}  // namespace location
