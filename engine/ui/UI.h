#pragma once
// The UI toolkit, in one include.
//
// A screen-space Canvas (scaled from 1920 x 1080 by a CanvasScaler) holds a tree of elements, each
// with a RectTransform beside its Transform (anchors, pivot, anchored position, size). Graphics
// (UIImage, RawImage, Text) draw over the world in hierarchy order; CanvasGroup fades subtrees and
// turns interaction and raycasts off; RectMask2D clips. Controls (Button, Slider, ScrollRect)
// answer pointer events that the EventSystem raises from engine::Input, bubbling to the nearest
// handler (EventInterfaces.h); what the UI does not take reaches the world. Layout groups
// (Horizontal/Vertical/Grid), LayoutElement and ContentSizeFitter size and place elements every
// frame before drawing. Text uses a CJK font found through fontconfig. DebugGUI draws
// immediate-mode developer widgets on top.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DebugGUI.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
