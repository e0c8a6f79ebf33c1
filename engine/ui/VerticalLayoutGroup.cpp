/*
 * Registers the column layout under its base, without fields of its own.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

TY_REGISTER(VerticalLayoutGroup) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace engine
