/*
 * Runs the bathtub close-up. Init sets up three half flacons and clicks pick them up by name
 * prefix. The parchment zone adds the flacon task and shows the parchment, which a click hides
 * again. A lost game only brings a failure line.
 */
#include "game/locations/house/Scene_House_Bathroom_Tub.h"

#include "game/locations/house/UpstairsSteps.h"
#include "game/player/EGlobalBank.h"

namespace {
// Pairs an object-name prefix with the inventory part it yields.
struct Half {
    const char* szPrefix;
    const char* szItem;
};
const Half kHalves[] = {
    {"house_bathroom_flacon_red[", "inv_bath_flacon_red_part"},
    {"house_bathroom_flacon_green[", "inv_bath_flacon_green_part"},
    {"house_bathroom_flacon_blue[", "inv_bath_flacon_blue_part"},
};
constexpr char kParchment[] = "house_bathroom_tub_parchment";
}  // namespace

void Scene_House_Bathroom_Tub::Init() {
    for (const char* szHalf :
         {"house_bathroom_flacon_blue[1]", "house_bathroom_flacon_red[1]", "house_bathroom_flacon_green[2]"})
        SetupItem(szHalf);
}

bool Scene_House_Bathroom_Tub::ObjectClicked(const std::string& szObjectName, float, float) {
    for (const Half& half : kHalves) {
        // The first matching prefix wins; the click then still runs the checks below.
        if (szObjectName.rfind(half.szPrefix, 0) != 0) continue;
        PickupItemDirect(szObjectName, half.szItem, 2);
        break;
    }
    if (szObjectName == "house_bathroom_parchment_zone") {
        EGlobalBank::AddTask("task_house_bathroom_disposeflacon");
        SetVisible(kParchment, true);
        return true;
    }
    if (szObjectName == kParchment) {
        SetVisible(kParchment, false);
        return true;
    }
    return false;
}

void Scene_House_Bathroom_Tub::MiniGameDone(const std::string&, bool bIsResolved) {
    if (!bIsResolved) upstairs::heroineAside(*this, "MIDDLEAGE_MONK_GATHERFAILED");
}
