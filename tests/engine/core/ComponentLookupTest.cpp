// Looking components up by type, base type and interface gives what dynamic_cast gives, the first
// time and every later time (the answers are cached by the component's dynamic type), also for an
// interface that sits past the start of the component and for a type derived from another.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using namespace engine;

class IProbe {
public:
    virtual ~IProbe() = default;
    virtual int Value() const = 0;
};

class LookupPlain : public Behaviour {
    TY_TYPE(LookupPlain)
};

// The interface comes second, so its part is not at the component's address.
class LookupProbed : public Behaviour, public IProbe {
    TY_TYPE(LookupProbed)
public:
    int value = 0;
    int Value() const override { return value; }
};

class LookupMoreProbed : public LookupProbed {
    TY_TYPE(LookupMoreProbed)
public:
    double padding = 0;
};

TY_REGISTER(LookupPlain) {
    type.Base<Behaviour>();
}
TY_REGISTER(LookupProbed) {
    type.Base<Behaviour>();
}
TY_REGISTER(LookupMoreProbed) {
    type.Base<LookupProbed>();
}

TEST(ComponentLookup, ByTypeBaseAndInterfaceAsDynamicCastSays) {
    Runtime rt;
    for (int round = 0; round < 3; ++round) {  // the first round fills the cache, the others read it
        GameObject* go = GameObject::Create("holder");
        Component* plain = go->AddComponent<LookupPlain>();
        auto* probed = go->AddComponent<LookupProbed>();
        auto* more = go->AddComponent<LookupMoreProbed>();
        probed->value = 10 + round;
        more->value = 20 + round;
        for (Component* c : {static_cast<Component*>(plain), static_cast<Component*>(probed),
                             static_cast<Component*>(more), static_cast<Component*>(go->transform())}) {
            EXPECT_EQ(ComponentCast<IProbe>(c), dynamic_cast<IProbe*>(c)) << round;
            EXPECT_EQ(ComponentCast<LookupProbed>(c), dynamic_cast<LookupProbed*>(c)) << round;
            EXPECT_EQ(ComponentCast<Behaviour>(c), dynamic_cast<Behaviour*>(c)) << round;
            EXPECT_EQ(ComponentCast<LookupMoreProbed>(c), dynamic_cast<LookupMoreProbed*>(c)) << round;
        }
        EXPECT_EQ(go->GetComponent<IProbe>()->Value(), 10 + round) << "the first that implements it";
        std::vector<IProbe*> all = go->GetComponents<IProbe>();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1]->Value(), 20 + round);
        EXPECT_EQ(go->GetComponent<LookupMoreProbed>(), more);
        EXPECT_EQ(go->GetComponent<LookupPlain>(), plain);
        EXPECT_EQ(ComponentCast<IProbe>(static_cast<Component*>(nullptr)), nullptr);
        Object::DestroyImmediate(go);
    }
}

}  // namespace
