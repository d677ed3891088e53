#pragma once
#include <string>

#include "game/locations/ELocation.h"

class EFont;

// "house_incabook": the Inca book laid on the living-room table, six pages turned with two
// arrows, the page number in a corner. The page shown is kept in "house_book_page", so the
// book opens where it was left; its first opening gives the objective of the statuette's base.
class Scene_House_IncaBook : public ELocation {
public:
    explicit Scene_House_IncaBook(ESceneDirectorServices* lpSceneDirector);
    ~Scene_House_IncaBook() override;

    void Init() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;

    // Shows page n (0 to 5) and stores it.
    void ShowPage(int nPage);
    // The stored page: the decimal value of the value's leading digits, 0 without any, and
    // held within the book's six pages (a damaged value never opens a page that is not there).
    static int StoredPage(const std::string& szValue);

    static constexpr int kPages = 6;
    int _nPage = 0;

private:
    EFont* _lpFont = nullptr;  // owned
};
