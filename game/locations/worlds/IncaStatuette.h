#pragma once
// The statuette of the Inca world: its two symbol slots, the wonder each pair works, and the
// steps every Inca place shares when the statuette is used on it.
#include <string>

class ELocation;

namespace inca {

constexpr char kStatuette[] = "inv_inca_statuette";
constexpr char kSlot1[] = "inca_statuette_slot1";
constexpr char kSlot2[] = "inca_statuette_slot2";

// The effect of the symbols shown in the slots (the slot variables as they stand).
const char* currentEffect();
// The effect of a pair of symbols; null for a pair that is no pair of the statuette.
const char* effectOf(const std::string& szSymbol1, const std::string& szSymbol2);
// The name is one of the statuette's effects (the close-up sends them as held items).
bool isEffect(const std::string& szName);
// The statuette used on a place's target: the close-up opens over the place, the target
// named as its additional name, so the wonder comes back to that object.
void openStatuette(ELocation& room, const char* szTarget);
// A wonder sent to a place or an object where it works nothing.
void noEffect(ELocation& room);

}  // namespace inca
