#pragma once
// A tappable widget with an on/off state: a tap plays Click, flips the state, shows it and reports
// it on the widget's event. SetState changes the state silently; ClearSelection turns it off and
// always reports. The kinds differ in where they keep the state, how they show it and what their
// event is called.
#include "engine/ui/UIEvent.h"
#include "game/UI/Components/TapWidget.h"

namespace UI::Components {

class ToggleButton : public TapWidget {
public:
    void ClearSelection();

protected:
    // The reflected field that holds the state (isSelected, isOn).
    virtual bool& State() = 0;
    virtual void ShowState() = 0;
    // The event that reports the state with the widget's name.
    virtual engine::UIEvent<bool>& Changed() = 0;
    void SetState(bool on);

private:
    void OnClick() final;
};

}  // namespace UI::Components
