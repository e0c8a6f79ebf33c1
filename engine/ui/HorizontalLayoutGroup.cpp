/*
 * Registers the row group, which adds no fields to its base.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

TY_REGISTER(HorizontalLayoutGroup) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace engine
