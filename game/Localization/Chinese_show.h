#pragma once
// Chinese_show: an object that exists in one display language only (a Chinese title picture, an
// English one). Checked on the first frame and on every enable.
#include "engine/core/Component.h"

namespace Localization {

class Chinese_show : public engine::Behaviour {
    TY_TYPE(Chinese_show)
public:
    enum class showType { chinese_show = 0, english_show = 1 };

    showType chinaShow = showType::chinese_show;

    void Start() override { Apply(); }
    void OnEnable() override { Apply(); }

private:
    void Apply();
};

}  // namespace Localization
