#pragma once

class KGraphic;

// A picture of the picture bank held by a step or a tutorial box: taken by name (waiting
// for it) and kept in the cache while held, so that no purge after a scene change can free
// it under its holder. Main thread only.
class ESequencePicture {
public:
    // "pictures/" + name, PNG; holds nothing when the picture cannot be loaded.
    explicit ESequencePicture(const char* szName);
    ~ESequencePicture();
    ESequencePicture(const ESequencePicture&) = delete;
    ESequencePicture& operator=(const ESequencePicture&) = delete;

    KGraphic* get() const { return _lpPicture; }

private:
    KGraphic* _lpPicture = nullptr;
};
