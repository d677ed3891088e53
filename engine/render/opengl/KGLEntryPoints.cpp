/*
 * Keeps the single entry-point table, constructed on first call as a function-local static.
 */
#include "engine/render/opengl/KGLEntryPoints.h"

namespace kgl {

EntryPoints& entryPoints() {
    static EntryPoints table;
    return table;
}

}  // namespace kgl
