#pragma once

class CreepingSmokeEmitter;
class KEasedValue;

// A small flame flying from one point of the screen to another: its own emitter loaded from
// "particles/pirateflame.cse", carried by two eased values. The flames live in
// g_EnergyFlameList, appended by AddEnergyFlame; everything runs on the main thread.
class EEnergyFlame {
public:
    // The flame's preset, under the data folder.
    static constexpr const char* kPresetFile = "particles/pirateflame.cse";

    // Starts at (x1, y1) and reaches (x2, y2) after fDuration milliseconds, on the ease-in
    // curve. The emitter draws in the current game window (KPlatform::getCurrentWindow).
    EEnergyFlame(float x1, float y1, float x2, float y2, float fDuration);
    ~EEnergyFlame();
    EEnergyFlame(const EEnergyFlame&) = delete;
    EEnergyFlame& operator=(const EEnergyFlame&) = delete;

    // Once per frame: both movers advance by the window's frame time, the emitter follows
    // and is drawn.
    void Update();
    bool isArrived() const;

    EEnergyFlame* _lpNext = nullptr;
    EEnergyFlame* _lpPrevious = nullptr;
    CreepingSmokeEmitter* _lpEmitter = nullptr;  // owned
    KEasedValue* _lpMoverX = nullptr;            // owned
    KEasedValue* _lpMoverY = nullptr;            // owned
};

// The global list of flames, in the order they were added.
struct EEnergyFlameList {
    EEnergyFlame* lpFirst = nullptr;
    EEnergyFlame* lpLast = nullptr;
    int nCount = 0;
};
extern EEnergyFlameList g_EnergyFlameList;

// Adds a flame flying from (x1, y1) to (x2, y2) in fDuration milliseconds.
void AddEnergyFlame(float x1, float y1, float x2, float y2, float fDuration);
// The director, once per logic tick: one step (CreepingSmokeEmitter::Update) of every flame.
void StepEnergyFlames();
// The director, once per frame while drawing: moves and draws the flames; a flame stops
// emitting in the frame it arrives and is removed once its last particle has died.
void UpdateEnergyFlames();
// True when every flame has reached its end point (also with no flames).
bool EnergyFlamesArrived();
// Deletes every flame at once (game shutdown).
void ClearEnergyFlames();

// Destroys a heap eased value and clears the pointer.
void DeleteCounter(KEasedValue*& lpCounter);
