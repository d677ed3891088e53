#pragma once
// The way back from a world to the house once the world is solved: the resolved flag, the
// house room preloaded, the world's music faded out (for the worlds that do it), then the
// black picture, the reversed tunnel and the room with "backfrombeyond".
class EDirectorItems;
class EDirectorNavigation;

namespace location {

struct WorldReturn {
    const char* szWorld;
    const char* szResolvedFlag;
    const char* szHouseRoom;
    bool bStopMusic;          // the music fades out before the tunnel
    const char* szTunnelTrack;  // the sound track of the reversed tunnel
};

// The row of a world ("island", "japan", "middleage", "inca", "egypt"), or null.
const WorldReturn* findWorldReturn(const char* szWorld);
// Sets the flag, preloads the room, stops the music when the row says so and queues the
// passage. An unknown world does nothing.
void queueWorldReturn(EDirectorNavigation& navigation, EDirectorItems& items, const char* szWorld);

}  // namespace location
