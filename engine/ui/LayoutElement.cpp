/*
 * Registers the override sizes under names without the trailing underscore; sizes left at the
 * negative default are passed over by the lookup in LayoutUtility, which leaves the decision to
 * other elements.
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

TY_REGISTER(LayoutElement) {
    type.Base<Behaviour>();
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout_);
    type.Field("minWidth", &LayoutElement::minWidth_);
    type.Field("minHeight", &LayoutElement::minHeight_);
    type.Field("preferredWidth", &LayoutElement::preferredWidth_);
    type.Field("preferredHeight", &LayoutElement::preferredHeight_);
    type.Field("flexibleWidth", &LayoutElement::flexibleWidth_);
    type.Field("flexibleHeight", &LayoutElement::flexibleHeight_);
    type.Field("layoutPriority", &LayoutElement::layoutPriority_);
}

}  // namespace engine
