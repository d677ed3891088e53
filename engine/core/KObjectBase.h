#pragma once

// Empty root of the engine's object classes (windows, pictures, batches, text faces, the game).
class KObjectBase {};
